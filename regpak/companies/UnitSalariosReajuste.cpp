/*
 * Raises or cuts the salaries of a range of job titles by one percentage, writing a new row per
 * title at a reference date. The dialog parses the percentage into an exact integer, runs
 * PrevisaoReajuste to collect warnings, asks for confirmation and only then calls
 * ReajustaSalarios. Both go through novosSalarios, so the preview and the real run follow the same
 * rules for skipping, rounding and the upper limit. The salary is calculated with all six decimals
 * of the percentage, while the row keeps it with two.
 */
#include "companies/UnitSalariosReajuste.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "core/Currency.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitSalarioMaximo.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmSalariosReajuste, "Reajuste Automático de Salários", Empresas);

namespace {
// Percentages travel as whole millionths of one percent, so 5,5 % is 5500000 and no floating point
// is involved.
constexpr qint64 Milionesimos = 1000000;
// The stored percentage keeps two decimals, up to 9.999.999,99.
constexpr qint64 PercentualMaximo = Q_INT64_C(9999999994999);
}

// Reads a percentage written the Brazilian way, or returns nullopt. "5", ",5", "1.234,5" and
// "-3,25 %" are accepted; "12.34" is not, because a point must be followed by groups of three
// digits.
std::optional<qint64> PercentualReajuste(const QString& texto)
{
    // The whole part plain or in groups of three after thousands points.
    static const QRegularExpression numero(
        QStringLiteral("^\\s*([-+]?)(\\d{1,3}(?:\\.\\d{3})+|\\d*)(?:,(\\d{0,6}))?\\s*%?\\s*$"));
    const auto m = numero.match(texto);
    QString parteInteira = m.captured(2);
    parteInteira.remove(QLatin1Char('.'));
    // Both number parts are optional in the pattern, so an empty text, a lone sign or a lone "%"
    // also matches and has to be refused here. At most nine whole digits keep the product below
    // well inside 64 bits.
    if (!m.hasMatch() || (parteInteira.isEmpty() && m.captured(3).isEmpty()) || parteInteira.size() > 9)
        return std::nullopt;
    const qint64 inteiro = parteInteira.isEmpty() ? 0 : parteInteira.toLongLong();
    // Zeros are added on the right because the digits are decimals: "5" means 0,500000 and becomes
    // 500000, not 5.
    const qint64 fracao = m.captured(3).leftJustified(6, u'0').toLongLong();
    const qint64 valor = inteiro * Milionesimos + fracao;
    // The sign is applied to the finished sum, so that it covers the fraction too: "-1.234,5"
    // gives -1234500000.
    return m.captured(1) == QLatin1String("-") ? -valor : valor;
}

// Writes the percentage back with all six decimals: -1234500000 becomes "-1.234,500000".
QString PercentualEscrito(qint64 milionesimos)
{
    const qint64 absoluto = milionesimos < 0 ? -milionesimos : milionesimos;
    QString inteiro = QString::number(absoluto / Milionesimos);
    // Points go in from the right, every three digits. Stopping at zero avoids a leading point, so
    // "123" stays as it is.
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char('.'));
    return (milionesimos < 0 ? QStringLiteral("-") : QString()) + inteiro + QLatin1Char(',')
        + QString::number(absoluto % Milionesimos).rightJustified(6, QLatin1Char('0'));
}

vcl::Currency PercentualGuardado(qint64 milionesimos)
{
    // Dividing by 100 goes from six decimals to the four of the money type, and the rest is then
    // rounded to two: 5,126789 % is 5126789, then 51267 (5,1267), and is kept as 5,13.
    return vcl::Currency::fromRaw(milionesimos / 100).roundedTo(2);
}

namespace {

// old + old * percent / 100, to the currency's four decimals (half away from zero), in integers
// wide enough for any percentage the edit takes.
__int128 reajusta(vcl::Currency antigo, qint64 percentual)
{
    // The salary counts ten-thousandths and the percentage millionths of a percent. Dividing by
    // 100 times a million leaves the increase in ten-thousandths: 1.000,00 (10000000) at 5,5 %
    // (5500000) gives 550000, which is 55,00.
    const __int128 produto = static_cast<__int128>(antigo.raw()) * percentual;
    const __int128 divisor = static_cast<__int128>(100) * Milionesimos;
    __int128 acrescimo = produto / divisor;
    const __int128 resto = produto % divisor;
    // Integer division cuts toward zero and leaves a remainder with the sign of the product. A
    // remainder of half the divisor or more moves the result one step away from zero, so raises
    // and cuts round alike.
    if (2 * (resto < 0 ? -resto : resto) >= divisor)
        acrescimo += produto < 0 ? -1 : 1;
    return antigo.raw() + acrescimo;
}

// A non-negative amount in the money type's four decimals, written "1.234,56" even when the money
// type cannot hold it.
QString escrito(__int128 bruto)
{
    // Goes from four decimals to cents, with half a cent rounded up: 12345678 (1234,5678) becomes
    // 123457 and is written "1.234,57".
    __int128 centavos = (bruto + 50) / 100;
    QString centavosTexto = QString::number(static_cast<int>(centavos % 100)).rightJustified(2, QLatin1Char('0'));
    __int128 inteiro = centavos / 100;
    QString digitos;
    // Digits are taken from the right, one at a time, out of the 128-bit number. The loop runs at
    // least once, so an amount below one still gets its "0" before the comma.
    do {
        digitos.prepend(QChar(u'0' + static_cast<int>(inteiro % 10)));
        inteiro /= 10;
    } while (inteiro > 0);
    for (qsizetype i = digitos.size() - 3; i > 0; i -= 3)
        digitos.insert(i, QLatin1Char('.'));
    return digitos + QLatin1Char(',') + centavosTexto;
}

// The mode is the position in the dialog's list, counted from one: 2 rounds to cents, 3 to whole
// units, and 1 or any other number takes the default branch.
vcl::Currency arredonda(vcl::Currency valor, int arredondamento)
{
    switch (arredondamento) {
    case 2:
        return ArredondaValor(valor, 1, true);
    case 3:
        return ArredondaValor(valor, 2, true);
    default:
        // The column keeps cents: without rounding the rest is cut off.
        return ArredondaValor(valor, 1, false);
    }
}

}  // namespace

namespace {

// One result of the calculation: the id is used to write the row, the code to name the title in
// messages.
struct NovoSalario {
    qint64 cargo;
    QString codigo;
    vcl::Currency valor;
};

// The salary each job title of the range takes at the reference date, in the order of the codes;
// pulados gets the titles skipped for a salary below 10.00.
QList<NovoSalario> novosSalarios(vcl::Transaction& tr, const QString& codigoInicial, const QString& codigoFinal,
                                 const QDate& referencia, qint64 percentualMilionesimos, int arredondamento,
                                 QStringList* pulados = nullptr)
{
    const vcl::Currency minimo = vcl::Currency::fromInt(10);
    QList<std::pair<qint64, QString>> cargos;
    {
        // The bounds go in as text, and the dialog pads them to four digits so that "0002" comes
        // before "0010". If the first is above the last, BETWEEN finds no title and nothing is
        // adjusted.
        vcl::Query q(tr, QStringLiteral("SELECT ID, CODIGO FROM FP_CARGOS WHERE CODIGO BETWEEN :INICIAL AND :FINAL "
                                        "ORDER BY CODIGO"));
        q.setParam(QStringLiteral("INICIAL"), codigoInicial);
        q.setParam(QStringLiteral("FINAL"), codigoFinal);
        q.open();
        while (q.next())
            cargos.append({q.asInt64(QStringLiteral("ID")), q.asString(QStringLiteral("CODIGO")).trimmed()});
    }
    // Takes the latest salary strictly before the reference date. Running the adjustment again for
    // the same date therefore starts from the same old salary and does not add one raise to
    // another: 1.000,00 at 10 % gives 1.100,00 both times.
    vcl::Query anterior(tr, QStringLiteral("SELECT FIRST 1 VALOR FROM FP_SALARIOS WHERE ID_CARGO = :ID_CARGO "
                                           "AND DATA < :DATA ORDER BY DATA DESC"));
    QList<NovoSalario> novos;
    for (const auto& [cargo, codigo] : cargos) {
        anterior.setParam(QStringLiteral("ID_CARGO"), cargo);
        anterior.setParam(QStringLiteral("DATA"), referencia);
        anterior.open();
        const bool tem = anterior.next();
        const vcl::Currency antigo = tem ? anterior.asCurrency(QStringLiteral("VALOR")) : vcl::Currency();
        // The query is closed before the next title's parameters are set, since one prepared
        // search serves the whole loop.
        anterior.close();
        // Only titles with too low a salary are reported. Those without any earlier salary are
        // passed over silently by the next test.
        if (tem && antigo < minimo && pulados)
            *pulados << codigo;
        if (!tem || antigo < minimo)
            continue;
        const __int128 bruto = reajusta(antigo, percentualMilionesimos);
        // Compared while still 128 bits wide, before the conversion to 64 bits below: a huge
        // percentage may give an amount the money type cannot hold, which is also why the message
        // text comes from escrito.
        if (bruto > SalarioMaximo().raw())
            throw TSalarioAcimaDoMaximo{codigo, escrito(bruto)};
        const vcl::Currency novo = arredonda(vcl::Currency::fromRaw(static_cast<int64_t>(bruto)), arredondamento);
        // Checked again because rounding to cents or units can lift an amount that was just within
        // the limit above it.
        if (novo > SalarioMaximo())
            throw TSalarioAcimaDoMaximo{codigo, novo.toBrazilian(2)};
        novos.append({cargo, codigo, novo});
    }
    return novos;
}

}  // namespace

// Writes the new salaries in one transaction, so either the whole range changes or none of it, and
// returns how many rows were written. Errors are passed on to the caller after the rollback.
int ReajustaSalarios(vcl::Database& banco, const QString& codigoInicial, const QString& codigoFinal,
                     const QDate& referencia, qint64 percentualMilionesimos, int arredondamento)
{
    const vcl::Currency percentual = PercentualGuardado(percentualMilionesimos);
    vcl::Transaction tr(banco);
    tr.start();
    try {
        // Every salary is calculated before the first is written, so a title that goes over the
        // maximum ends the run with no row touched.
        const QList<NovoSalario> novos = novosSalarios(tr, codigoInicial, codigoFinal, referencia, percentualMilionesimos,
                                                       arredondamento);
        // A salary already stored for the title at the reference date is overwritten instead of
        // causing a key error, so a run can be repeated for the same date with another percentage.
        vcl::Query grava(tr, QStringLiteral("UPDATE OR INSERT INTO FP_SALARIOS (ID_CARGO, DATA, VALOR, PERCENTUAL) "
                                            "VALUES (:ID_CARGO, :DATA, :VALOR, :PERCENTUAL) MATCHING (ID_CARGO, DATA)"));
        for (const NovoSalario& n : novos) {
            grava.setParam(QStringLiteral("ID_CARGO"), n.cargo);
            grava.setParam(QStringLiteral("DATA"), referencia);
            grava.setParam(QStringLiteral("VALOR"), QVariant::fromValue(n.valor));
            grava.setParam(QStringLiteral("PERCENTUAL"), QVariant::fromValue(percentual));
            grava.execute();
        }
        tr.commit();
        return int(novos.size());
    } catch (...) {
        // The transaction may already have ended when the error arrives, so it is rolled back only
        // if still active. The plain rethrow keeps the exception's type, which the dialog uses to
        // choose its message.
        if (tr.isActive())
            tr.rollback();
        throw;
    }
}

// Works out what the adjustment would do without writing anything, and sorts the results that
// deserve a warning. A salary over the maximum throws here just as it does in ReajustaSalarios.
TPrevisaoReajuste PrevisaoReajuste(vcl::Database& banco, const QString& codigoInicial, const QString& codigoFinal,
                                   const QDate& referencia, qint64 percentualMilionesimos, int arredondamento)
{
    vcl::Transaction tr(banco);
    // Set before the start, because a transaction's access mode is fixed when it begins.
    tr.setReadOnly(true);
    tr.start();
    TPrevisaoReajuste p;
    // the minimum wage is the value of the plan's event linked to system event 1900
    const QVariant minimo = vcl::selectValue(
        tr, QStringLiteral("SELECT FIRST 1 F.VR_ADISUB FROM FP_VALORES V JOIN FP_VALORES_FAIXA F ON F.ID_VALORES = V.ID"
                           " WHERE V.ID_EVENTO = (SELECT FIRST 1 IDEVENTO FROM FP_EVENTOS_SISTEMA_CONFIG WHERE IDEVENTOSISTEMA = 1900)"
                           " AND V.DATA <= :DATA ORDER BY V.DATA DESC, F.FAIXA"),
        {{QStringLiteral("DATA"), referencia}});
    // If no value is found for the date, the minimum stays unset and the comparison with it is
    // left out.
    if (!minimo.isNull())
        p.minimo = minimo.value<vcl::Currency>();
    const vcl::Currency dez = vcl::Currency::fromInt(10);
    for (const NovoSalario& n : novosSalarios(tr, codigoInicial, codigoFinal, referencia, percentualMilionesimos,
                                              arredondamento, &p.pulados)) {
        // A title lands in one of the two lists at most. Salaries under 10,00 were skipped
        // beforehand, so a result under it comes from a cut, such as 12,00 at -50 % giving 6,00,
        // and is not also listed as below the minimum wage.
        if (n.valor < dez)
            p.abaixoDeDez.append({n.codigo, n.valor});
        else if (p.minimo && n.valor < *p.minimo)
            p.abaixoDoMinimo.append({n.codigo, n.valor});
    }
    tr.commit();
    return p;
}

TfrmSalariosReajuste::TfrmSalariosReajuste(QWidget* parent) : TFormPadrao(parent)
{
    setWindowTitle(QStringLiteral("Reajuste Automático de Salários"));
    auto* raiz = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    // Builds either code box, so that both bounds share the same length, digits-only check and
    // padding.
    auto cargo = [this](const char* nome) {
        auto* e = new vcl::MaskEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(4);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), e));
        e->setText(QStringLiteral("0000"));
        e->setFixedWidth(60);
        // Pads on leaving, so "12" becomes "0012" and compares correctly with the stored codes; an
        // emptied box stays empty.
        connect(e, &vcl::MaskEdit::onExit, this, [e] {
            if (!e->text().trimmed().isEmpty())
                e->setText(Strzero(e->text().trimmed(), 4));
        });
        return e;
    };
    edtCargoIni = cargo("edtCargoIni");
    edtCargoFin = cargo("edtCargoFin");
    campos->addRow(QStringLiteral("Cargo Inicial"), edtCargoIni);
    campos->addRow(QStringLiteral("Cargo Final"), edtCargoFin);
    dtedtDataReferencia = new vcl::DateEdit(this);
    dtedtDataReferencia->setObjectName(QStringLiteral("dtedtDataReferencia"));
    dtedtDataReferencia->setDate(QDate::currentDate());
    dtedtDataReferencia->setFixedWidth(90);
    campos->addRow(QStringLiteral("Data Referência"), dtedtDataReferencia);
    edtPercentual = new vcl::MaskEdit(this);
    edtPercentual->setObjectName(QStringLiteral("edtPercentual"));
    // room for the sign, seven whole digits with their points and the six decimals
    edtPercentual->setMaxLength(19);
    edtPercentual->setPlaceholderText(QStringLiteral("0,000000 %"));
    edtPercentual->setFixedWidth(90);
    campos->addRow(QStringLiteral("Percentual"), edtPercentual);
    cboxArredondamento = new QComboBox(this);
    cboxArredondamento->setObjectName(QStringLiteral("cboxArredondamento"));
    // The order matters: the position plus one is the rounding mode that arredonda receives, so a
    // new entry or another order must be matched there.
    cboxArredondamento->addItems({QStringLiteral("1 - Sem Arredondamento"), QStringLiteral("2 - Centavos"),
                                  QStringLiteral("3 - Unidades")});
    campos->addRow(QStringLiteral("Arredondamento"), cboxArredondamento);
    raiz->addLayout(campos);
    // Sets the two button pointers, so it has to come before they are connected.
    MontaBotoesOkCancela(raiz, bbtnOk, bbtnCancela);
    ConectaBotao(bbtnOk, [this] { bbtnOkClick(); });
    ConectaBotao(bbtnCancela, [this] { reject(); });
}

// Goes through four stages: check the input, preview the result, ask, and write. Every refusal
// returns with the dialog still open, so the user can correct the input and try again.
void TfrmSalariosReajuste::bbtnOkClick()
{
    if (!dtedtDataReferencia->isValidDate()) {
        MsgInformacao(QStringLiteral("Formato de data inválido, favor verificar !"), this);
        dtedtDataReferencia->setFocus();
        return;
    }
    // A raise of -100 % or less leaves no salary.
    const std::optional<qint64> percentual = PercentualReajuste(edtPercentual->text());
    // The salary takes all six decimals; the row keeps the percentage with two. One that the two
    // would turn into no raise at all, or into one that leaves no salary, is refused.
    const vcl::Currency guardado = percentual ? PercentualGuardado(*percentual) : vcl::Currency();
    // The first matching case gives the message, and the test for an empty result must stay first
    // because the others read the value. Examples for the last case: 0,004 % would be kept as
    // 0,00, and -99,999 % as -100,00.
    const QString recusa = !percentual || *percentual > PercentualMaximo
                               ? QStringLiteral("Percentual inválido, favor verificar !")
                           : *percentual <= -100 * Milionesimos
                               ? QStringLiteral("O percentual deve ser maior que -100 %, favor verificar !")
                           : (*percentual != 0 && guardado == vcl::Currency()) || guardado <= vcl::Currency::fromInt(-100)
                               ? QStringLiteral("O percentual %1 % seria guardado como %2 %, pois o salário guarda o percentual "
                                                "com duas casas decimais; favor verificar !")
                                     .arg(PercentualEscrito(*percentual), guardado.toBrazilian(2))
                               : QString();
    if (!recusa.isEmpty()) {
        MsgInformacao(recusa, this);
        edtPercentual->setFocus();
        return;
    }
    const QString ini = edtCargoIni->text().trimmed(), fim = edtCargoFin->text().trimmed();
    const int arredondamento = cboxArredondamento->currentIndex() + 1;
    // Said before it is done: the percentage the rows keep, when it is not the one typed, and a cut
    // that leaves a job title almost without salary.
    QStringList pergunta;
    // Compares the percentage at four decimals with the one kept: 5,126 % would be stored as 5,13,
    // so the user is told, while 5,13 % adds no notice.
    if (vcl::Currency::fromRaw(*percentual / 100) != guardado)
        pergunta << QStringLiteral("O percentual %1 % será guardado como %2 %, pois o salário guarda o percentual com duas "
                                   "casas decimais.")
                        .arg(PercentualEscrito(*percentual), guardado.toBrazilian(2));
    try {
        // Runs before the question, so its warnings become part of the text to confirm. A database
        // failure here ends the attempt without asking.
        const TPrevisaoReajuste previsao = PrevisaoReajuste(GlobalDataModule.IBGeral, ini, fim, dtedtDataReferencia->date(),
                                                            *percentual, arredondamento);
        // a cut names every title it leaves below 10,00 (no later raise reaches them); a cut or a
        // raise too small names every title it leaves below the minimum wage in force (CF art. 7 IV)
        if (*percentual < 0)
            for (const auto& [cargo, valor] : previsao.abaixoDeDez)
                pergunta << QStringLiteral("O salário do cargo %1 passaria a %2.").arg(cargo, valor.toBrazilian(2));
        // Reading the minimum here needs no test of its own, since the list is filled only when a
        // minimum was found.
        for (const auto& [cargo, valor] : previsao.abaixoDoMinimo)
            pergunta << QStringLiteral("O salário do cargo %1 passaria a %2, abaixo do salário mínimo de %3.")
                            .arg(cargo, valor.toBrazilian(2), previsao.minimo->toBrazilian(2));
        if (!previsao.pulados.isEmpty())
            pergunta << QStringLiteral("Cargos com salário abaixo de 10,00, que o reajuste não altera: %1.")
                            .arg(previsao.pulados.join(QStringLiteral(", ")));
    } catch (const TSalarioAcimaDoMaximo&) {
        // asked as any other: the adjustment itself then names the title it would take too far
    } catch (const vcl::DatabaseError&) {
        MsgErro(QStringLiteral("Falha no processo de atualização automática de salário !"), this);
        return;
    }
    // The question itself comes last, below any warnings, and shows the percentage with the six
    // decimals used in the calculation.
    pergunta << QStringLiteral("Confirma o reajuste de %1 % ?").arg(PercentualEscrito(*percentual));
    if (!MsgPergunta(pergunta.join(u'\n'), this))
        return;
    try {
        // Calculates again in its own transaction instead of writing the previewed figures, so
        // salaries changed while the question was open are taken as they now stand.
        ReajustaSalarios(GlobalDataModule.IBGeral, ini, fim, dtedtDataReferencia->date(), *percentual, arredondamento);
    } catch (const TSalarioAcimaDoMaximo& e) {
        MsgInformacao(QStringLiteral("O reajuste levaria o salário do cargo %1 a %2, acima do maior salário aceito "
                                     "(%3). Nenhum salário foi alterado.")
                          .arg(e.cargo, e.resultado, SalarioMaximo().toBrazilian(2)),
                      this);
        // The dialog stays open on the percentage, since a lower one may keep the title within the
        // limit.
        edtPercentual->setFocus();
        return;
    } catch (const vcl::DatabaseError&) {
        MsgErro(QStringLiteral("Falha no processo de atualização automática de salário !"), this);
        return;
    }
    // Reached only after the commit, so an accepted dialog means the adjustment is stored.
    accept();
}
