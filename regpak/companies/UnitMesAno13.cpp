/*
 * Converts a competence, including month 13, between typed text, month controls and stored dates,
 * and checks the end of a compensation period. The Do and Da functions return a default TMesAno
 * (0/0) for unusable input, so callers test valido() instead of handling errors. Month 13 is no
 * calendar month, which is why dates carry it as a special December day or with a flag.
 */
#include "companies/UnitMesAno13.h"

#include "Mensagens.h"
#include "controls/MonthEdit.h"
#include "dataset/RecordSet.h"
#include "helpers/UnitFuncoes.h"

TMesAno TMesAno::DoTexto(const QString& texto)
{
    const QString d = ApenasNumerosStr(texto);
    if (d.size() != 6)
        return {};
    // "132023" splits into 13 and 2023; "142023" has six digits too but fails valido().
    TMesAno m{d.left(2).toInt(), d.mid(2).toInt()};
    return m.valido() ? m : TMesAno{};
}

TMesAno TMesAno::DoMes(const vcl::MonthEdit* edit)
{
    // read from the text: the month shown may not have been left yet
    const QString t = edit->text();
    const int barra = t.indexOf(u'/');
    if (edit->isEmpty() || !edit->refusal().isEmpty() || barra < 0)
        return {};
    const QString mes = t.left(barra).trimmed();
    // 13 is recognised before parseMonth is asked. A year that is not a number becomes 0, which
    // valido() rejects.
    TMesAno m{mes == QLatin1String("13") ? 13 : vcl::MonthEdit::parseMonth(mes), t.mid(barra + 1).trimmed().toInt()};
    return m.valido() ? m : TMesAno{};
}

TMesAno TMesAno::DaData(const QDate& data, const QString& flag13)
{
    if (!data.isValid())
        return {};
    // The flag counts only in December: 1 December with flag "1" is month 13, with "0" it is month
    // 12.
    if (data.month() == 12 && (flag13.trimmed() == QLatin1String("1") || data.day() == 13))
        return {13, data.year()};
    return {data.month(), data.year()};
}

QString TMesAno::texto() const
{
    return valido() ? QStringLiteral("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano, 4, 10, QLatin1Char('0'))
                    : QString();
}

QString TMesAno::digitos() const { return QString(texto()).remove(QLatin1Char('/')); }

QDate TMesAno::competencia() const
{
    if (!valido())
        return {};
    return decimoTerceiro() ? QDate(ano, 12, 13) : QDate(ano, mes, 1);
}

QDate TMesAno::periodo() const
{
    if (!valido())
        return {};
    // This date is also the first day of December itself, so only the flag stored beside it lets
    // DaData tell the two apart.
    return decimoTerceiro() ? QDate(ano, 12, 1) : QDate(ano, mes, 1);
}

vcl::MonthEdit* NovoMesGPS(QWidget* parent, const char* nome)
{
    auto* e = new vcl::MonthEdit(QDate(), parent);
    e->setObjectName(QString::fromLatin1(nome));
    e->setEmptyAllowed(true);
    e->setThirteenthAllowed(true);
    e->setFixedWidth(e->minimumWidth());
    return e;
}

void MostraMes(vcl::MonthEdit* edit, const TMesAno& mes)
{
    // The invalid case comes first, and 13 is handled apart because QDate has no such month.
    if (!mes.valido())
        edit->setDate(QDate());
    else if (mes.decimoTerceiro())
        edit->setThirteenth(mes.ano);
    else
        edit->setDate(QDate(mes.ano, mes.mes, 1));
}

void SaidaPeriodoFinalCompensacao(vcl::MonthEdit* edit, vcl::RecordSet& linha, const TMesAno& inicio,
                                  const TMesAno& competencia, QWidget* parent)
{
    const TMesAno fim = TMesAno::DoMes(edit);
    if (!fim.valido()) {
        MsgAviso(QStringLiteral("Final do período da compensação inválido, verificar !"), parent);
        edit->setFocus();
        return;
    }
    linha.fieldByName(QStringLiteral("PER_FINAL")).setValue(fim.periodo());
    linha.fieldByName(QStringLiteral("FLAG_PER_FINAL_13")).setValue(fim.flag());
    const char* erro = nullptr;
    // ordem() makes 13/2023 into 202313, between 202312 and 202401, so plain integers compare
    // correctly. An invalid start or competence sets no limit.
    if (inicio.valido() && fim.ordem() < inicio.ordem())
        erro = "O fim do período não pode ser inferior ao início do período.";
    else if (competencia.valido() && fim.ordem() > competencia.ordem())
        erro = "O fim do período não pode ser superior à competência.";
    if (!erro)
        return;
    MsgAviso(QString::fromUtf8(erro), parent);
    if (edit->isEnabled()) {
        edit->setFocus();
        linha.fieldByName(QStringLiteral("PER_FINAL")).clear();
    }
}
