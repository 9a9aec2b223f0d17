#include "personnel/UnitRelatorioAcordoProrrogacaoHoras.h"

#include <QHash>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "controls/CurrencyEdit.h"
#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioAcordoProrrogacaoHoras, "Acordo de prorrogação de horas", Documentos);

// "hora" is feminine: "duas horas", "uma", "duzentas"; a word before "milhão" keeps its gender.
QString Feminino(const QString& extenso)
{
    static const QHash<QString, QString> femininos{
        {QStringLiteral("um"), QStringLiteral("uma")},
        {QStringLiteral("dois"), QStringLiteral("duas")},
        {QStringLiteral("duzentos"), QStringLiteral("duzentas")},
        {QStringLiteral("trezentos"), QStringLiteral("trezentas")},
        {QStringLiteral("quatrocentos"), QStringLiteral("quatrocentas")},
        {QStringLiteral("quinhentos"), QStringLiteral("quinhentas")},
        {QStringLiteral("seiscentos"), QStringLiteral("seiscentas")},
        {QStringLiteral("setecentos"), QStringLiteral("setecentas")},
        {QStringLiteral("oitocentos"), QStringLiteral("oitocentas")},
        {QStringLiteral("novecentos"), QStringLiteral("novecentas")}};
    QStringList palavras = extenso.split(u' ');
    for (qsizetype i = 0; i < palavras.size(); ++i) {
        const QString proxima = i + 1 < palavras.size() ? palavras[i + 1] : QString();
        if (proxima.startsWith(QStringLiteral("milh")) || proxima.startsWith(QStringLiteral("bilh")))
            continue;
        palavras[i] = femininos.value(palavras[i], palavras[i]);
    }
    return palavras.join(u' ');
}

QString HorasExtenso(const QString& horas)
{
    // hours are no money: the number alone, without "reais"
    const qint64 centesimos = vcl::CurrencyEdit::parseBrazilian(horas).value_or(vcl::Currency()).toScaled(2);
    QString t = Feminino(NumeroExtenso(centesimos / 100));
    if (centesimos % 100)
        t += QString::fromUtf8(" vírgula ") + NumeroExtenso(centesimos % 100);
    return t;
}

TfrmRelatorioAcordoProrrogacaoHoras::TfrmRelatorioAcordoProrrogacaoHoras(QWidget* parent)
    : TfrmDocumentoFuncionario(QString::fromUtf8("Acordo de prorrogação de horas"), QStringLiteral("AcordoProrrogacaoHoras"), Vias::Sim,
                               parent)
{
    DateEditReferencia = CampoData("DateEditReferencia", QString::fromUtf8("Data de referência :"));
    QGroupBox* g = Grupo(QString::fromUtf8(" Nº. Horas "));
    auto* grade = new QGridLayout(g);
    TMontador m(g, grade, nullptr);
    auto horas = [&](const char* nome, const QString& rotulo) {
        auto* e = Largura(comNome(new vcl::CurrencyEdit(g), nome), 90);
        e->setMaxLength(10);
        m.poe(rotulo, e);
        return e;
    };
    CurrencyEditNormal = horas("CurrencyEditNormal", QStringLiteral("Normal        :"));
    CurrencyEditExtra = horas("CurrencyEditExtra", QStringLiteral("Extra   :"));
    m.quebra();
    MaskEditProrroga = Largura(m.mascara("MaskEditProrroga", QString()), 90);
    m.poe(QString::fromUtf8("Prorrogação :"), MaskEditProrroga);
    MaskEditPrazo = Largura(m.mascara("MaskEditPrazo", QString()), 90);
    m.poe(QStringLiteral("Prazo :"), MaskEditPrazo);
    grade->setColumnStretch(4, 1);
    MemoNovoHorario = CampoMemo("MemoNovoHorario", QString::fromUtf8(" Novo horário "), 500);
    MemoClausula = CampoMemo("MemoClausula", QString::fromUtf8("4ª Cláusula"), 500);
}

void TfrmRelatorioAcordoProrrogacaoHoras::Valida(TErrosBotaoOk& erros)
{
    ExigeData(erros, DateEditReferencia, QString::fromUtf8("Data de referência"));
    if (CurrencyEditNormal->value() == vcl::Currency())
        SetaErroBotaoOk(erros, QStringLiteral("Normal."), -1, CurrencyEditNormal);
    if (CurrencyEditExtra->value() == vcl::Currency())
        SetaErroBotaoOk(erros, QStringLiteral("Extra."), -1, CurrencyEditExtra);
    // CLT art. 59: at most two extra hours a day
    else if (CurrencyEditExtra->value() > vcl::Currency::fromInt(2))
        SetaErroBotaoOk(erros, QString::fromUtf8("Extra: no máximo 2 (duas) horas diárias."), -1, CurrencyEditExtra);
    if (MaskEditProrroga->fieldText().trimmed().isEmpty())
        SetaErroBotaoOk(erros, QString::fromUtf8("Prorrogação."), -1, MaskEditProrroga);
    if (MaskEditPrazo->fieldText().trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Prazo."), -1, MaskEditPrazo);
    // the agreement states the schedule it sets: its third clause is never printed empty
    if (MemoNovoHorario->toPlainText().trimmed().isEmpty())
        SetaErroBotaoOk(erros, QString::fromUtf8("Novo horário."), -1, MemoNovoHorario);
}

void TfrmRelatorioAcordoProrrogacaoHoras::ReportParametersLoad(vcl::Report& report)
{
    report.setVariable(QStringLiteral("DataProrrogaHoras"), DateEditReferencia->editText());
    report.setVariable(QStringLiteral("Normal"), CurrencyEditNormal->text());
    report.setVariable(QStringLiteral("NormExtenso"), HorasExtenso(CurrencyEditNormal->text()));
    report.setVariable(QStringLiteral("Extra"), CurrencyEditExtra->text());
    report.setVariable(QStringLiteral("ExtraExtenso"), HorasExtenso(CurrencyEditExtra->text()));
    report.setVariable(QStringLiteral("Prorrogacao"), MaskEditProrroga->text());
    report.setVariable(QStringLiteral("Prazo"), MaskEditPrazo->text());
    report.setVariable(QStringLiteral("NovoHorario"), MemoNovoHorario->toPlainText());
    report.setVariable(QStringLiteral("Clausula"), MemoClausula->toPlainText());
}
