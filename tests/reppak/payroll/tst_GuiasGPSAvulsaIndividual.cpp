// The manual GPS guide and the individual GPS guides of the partners and the self-employed,
// opened by name and typed into as a clerk does, printed over the sample month: the company's
// guide or one per chosen person with the typed values, the total worked out exactly, the
// telephone as the guide writes it, the question before a guide of 29,00 or less; one guide per
// chosen person with the INSS of the month's movement, the guides of 29,00 or less held back in a
// list the user may let through.
#include "support/Cadastros.h"
#include "support/MovimentoExemplo.h"
#include "support/RelatorioTest.h"
#include "support/ReportText.h"

#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "controls/CurrencyEdit.h"
#include "controls/DBControls.h"
#include "payroll/UnitGuiaGPSAvulsa.h"
#include "payroll/UnitGuiaGPSIndividual.h"
#include "report/ReportDataSource.h"

using namespace testsupport;
namespace ex = testsupport::exemplo;

namespace {

// The tests open one of two guide forms, fill it in, print it, and compare the printed text, the
// fields picked out of it and the messages shown with literal values. The fixture first loads the
// sample month and gives the company, the partner and the self-employed person known documents,
// addresses and telephones. A test that needs other data changes the rows by SQL before it opens
// the form. A reply to a question has to be queued before printing, because the question comes up
// while the print runs. The heading below stands once on a guide, so counting it in the text
// counts the guides.
const char* const Cabecalho = "GUIA DA PREVIDÊNCIA SOCIAL - GPS";

class GuiasGPS : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        // The ids have to be taken before the updates below, which bind them to find the company,
        // the partner and the self-employed person.
        ids = insereMovimentoExemplo(db());
        // Numbers are stored as bare digits, so the punctuation that the tests expect can only
        // come from the program: 12345678000195 has to print as 12.345.678/0001-95 and 01310100 as
        // 01.310-100.
        executa("UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '12345678000195', DDD = '11', TELEFONE = '12345678',"
                " ENDERECO = 'AV. PAULISTA', NUMERO = '1000', CEP = '01310100' WHERE ID = :E",
                {{"E", ids.empresa}});
        // the partner has his INSS registration, the self-employed person only his PIS
        executa("UPDATE GE_PESSOAS SET INSC_INSS = '10987654321', DDD = '21', TELEFONE = '87654321', CEP = '20040002',"
                " ENDERECO = 'RUA DO OUVIDOR' WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)",
                {{"F", ids.pessoas.at(ex::Pessoa::Socio)}});
        // No INSC_INSS is set here, which makes the guide use the PIS; the tests expect
        // 12345678901 to print as 123.45678.90-1, while the partner's registration prints without
        // a mask.
        executa("UPDATE GE_PESSOAS SET PIS = '12345678901', ENDERECO = 'RUA DA ALFÂNDEGA'"
                " WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)",
                {{"F", ids.pessoas.at(ex::Pessoa::Autonomo)}});
    }

    // The manual guide of the company "0001", code 2100 of March 2010, with the values typed.
    TfrmGuiaGPSAvulsa* abreAvulsa(const QString& inss, const QString& outras = {}, const QString& atm = {})
    {
        auto* f = abre<TfrmGuiaGPSAvulsa>(QStringLiteral("TfrmGuiaGPSAvulsa"));
        // A fatal ASSERT can't be used in a function that returns a value, so the failure is
        // recorded here and null is returned; each caller then stops its own test with ASSERT_NE.
        EXPECT_NE(f, nullptr);
        if (!f)
            return nullptr;
        // The form has to open with the focus on the company selector, where a clerk starts
        // typing.
        EXPECT_EQ(QApplication::focusWidget(), f->ComboEditSelecaoEmpresaFila);
        digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
        tecla(f, Qt::Key_Tab);
        digita(f->EditCodigoPagamento, QStringLiteral("2100"));
        // The date is set directly and not typed. The guide shows only its month and year, so the
        // first of March prints as 03/2010.
        f->dbeDataEmissao->setDate(QDate(2010, 3, 1));
        // The pairs stand in the order in which the fields are filled; an amount the caller leaves
        // out arrives as an empty text.
        const std::pair<vcl::DBCurrencyEdit*, QString> valores[] = {
            {f->CurrencyEditValorINSS, inss}, {f->CurrencyEditOutrasEntidades, outras}, {f->CurrencyEditATMultaJuros, atm}};
        for (const auto& [edit, texto] : valores) {
            // With an empty text there is nothing to type, so the Delete key is what clears the
            // field. The Tab afterwards leaves the field, so the last amount too has lost the
            // focus before a caller reads the total.
            digita(edit, texto);
            if (texto.isEmpty())
                QTest::keyClick(edit, Qt::Key_Delete);
            tecla(f, Qt::Key_Tab);
        }
        return f;
    }

    // The individual guides of March 2010 for the persons of those codes (all listed when none).
    TfrmGuiaGPSIndividual* abreIndividual(const char* folha, const char* vencimento, const QStringList& codigos = {})
    {
        // Company and month are chosen first, then kind of payroll and due date, and the persons
        // last, since the form refuses to offer persons while company or kind is missing.
        auto* f = abreNaEmpresa<TfrmGuiaGPSIndividual>("TfrmGuiaGPSIndividual", QDate(2010, 3, 1));
        if (!f)
            return nullptr;
        escolhe(f->ComBoxFolha, QString::fromUtf8(folha));
        escolhe(f->ComboBoxVencGuia, QString::fromUtf8(vencimento));
        // The list returned is that of the persons offered, not of those chosen: it holds both
        // codes even when codigos names just one. The employees of the sample must not appear in
        // it.
        EXPECT_EQ(pessoas(f, codigos), QStringList({"00004", "00005"}));
        return f;
    }

    // An INSS line of the self-employed person in a movement of its own.
    void inssAutonomo(int tipo, const char* sequencia, int centavos)
    {
        // The movement gets its id from the generator and the id isn't read back, so the next
        // statement has to find the row again by person, kind and sequence.
        executa("INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF)"
                " VALUES (GEN_ID(GEN_FP_MOVIMENTO_ID, 1), :F, :T, :S, 'N', '2010-03-01')",
                {{"F", ids.pessoas.at(ex::Pessoa::Autonomo)}, {"T", tipo}, {"S", QString::fromLatin1(sequencia)}});
        // The SELECT adds one event row per movement it matches. Person, kind and sequence must
        // therefore name a single movement, or the amount would be stored more than once and the
        // guide's sum would grow.
        executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_EVENTO, VALOR, VALOR_BASE)"
                " SELECT ID, :E, :V, 0 FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :F AND ID_TP_PAGAMENTO = :T AND SEQUENCIA = :S",
                {{"E", ids.eventos.at(5450)},
                 {"V", QVariant::fromValue(ex::reais(centavos))},
                 {"F", ids.pessoas.at(ex::Pessoa::Autonomo)},
                 {"T", tipo},
                 {"S", QString::fromLatin1(sequencia)}});
    }
    void inssAutonomoMensal(int centavos)
    {
        // The update has no condition on movement or kind: it overwrites every row of event 5450,
        // including one added by inssAutonomo. The amount is in cents, so 2000 stands for 20,00.
        executa("UPDATE FP_MOVIMENTO_EVENTOS SET VALOR = :V WHERE ID_EVENTO = :E", {{"V", QVariant::fromValue(ex::reais(centavos))},
                                                                                   {"E", ids.eventos.at(5450)}});
    }

    // Filled by SetUp. Persons are looked up by their role and events by number, 5400 being the
    // partner's INSS and 5450 that of the self-employed person.
    ex::Ids ids;
};

// The amounts are chosen to need exact cents: 10,00 + 2,35 + 0,01 = 12,36.
TEST_F(GuiasGPS, theCompanysManualGuidePrintsTheTypedValuesWithTheExactTotalAndItsTelephone)
{
    auto* f = abreAvulsa(QStringLiteral("10"), QStringLiteral("2,35"), QStringLiteral("0,01"));
    ASSERT_NE(f, nullptr);
    // a stored area code of two digits and a telephone of eight
    EXPECT_EQ(f->MaskEditTelefone->text(), QStringLiteral("(0011)12345678"));
    EXPECT_EQ(f->CurrencyEditValorTotal->text(), QStringLiteral("12,36"));
    // The value is compared as well as its text, so a stray fraction hidden by rounding to two
    // places would show. A raw unit is a ten-thousandth, which makes 3600 the 0,36 after the 12.
    EXPECT_EQ(f->CurrencyEditValorTotal->value(), vcl::Currency::fromInt(12) + vcl::Currency::fromRaw(3600));
    f->EditObserv->setFocus();
    // Typed in small letters on purpose: the guide is expected to carry the remark as RECOLHER ATE
    // DIA 20.
    QTest::keyClicks(f->EditObserv, QStringLiteral("recolher ate dia 20"));
    // The total of 12,36 lies under the limit, so printing asks first and needs this reply.
    mensagens().responder(mbYes);
    const QString texto = imprime(f);
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(texto.count(QString::fromUtf8(Cabecalho)), 1) << texto.toStdString();
    EXPECT_EQ(campo("VALOR DO INSS"), QStringList{"10,00"});
    EXPECT_EQ(campo("ENTIDADES"), QStringList{"2,35"});
    EXPECT_EQ(campo("ATM / MULTA E JUROS"), QStringList{"0,01"});
    EXPECT_EQ(campo("TOTAL"), QStringList{"12,36"});
    // field 1 wraps within its box, at a blank: 63 letters of Courier New fill its line
    for (const char* t : {"EMPRESA EXEMPLO LTDA, AV. PAULISTA, 1000, Tel.:(0011)1234-5678,\nCEP.:01.310-100", "2100", "03/2010",
                          "12.345.678/0001-95", "RECOLHER ATE DIA 20", "ATENÇÃO:", "AUTENTICAÇÃO MECÂNICA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << texto.toStdString();
}

TEST_F(GuiasGPS, aManualGuideOf2900OrLessAsksBeforePrinting)
{
    // The cases sit on both sides of the limit: 29,00 itself still asks and 29,01 is the first
    // cent that doesn't. A resposta of 0 means that no question is expected and no reply is
    // queued.
    const struct {
        const char* inss;
        bool pergunta;
        int resposta;
        bool imprime;
    } casos[] = {
        {"29", true, mbYes, true},
        {"29,01", false, 0, true},
        {"", true, mbNo, false},  // an empty value counts 0
    };
    for (const auto& c : casos) {
        auto* f = abreAvulsa(QString::fromLatin1(c.inss));
        ASSERT_NE(f, nullptr);
        mensagens().limpar();
        if (c.resposta)
            mensagens().responder(c.resposta);
        const QString texto = imprime(f);
        EXPECT_EQ(texto.count(QString::fromUtf8(Cabecalho)), c.imprime ? 1 : 0) << c.inss;
        // Fatal because the lines below read the first message, which must exist.
        ASSERT_EQ(mensagens().mostradas().size(), c.pergunta ? 1u : 0u) << c.inss << mensagens().textos().join(u'|').toStdString();
        if (c.pergunta) {
            EXPECT_EQ(mensagens().mostradas()[0].text, QString::fromUtf8("Valor GPS tem que ser maior que R$ 29,00.\nDeseja Imprimir?"));
            EXPECT_EQ(mensagens().mostradas()[0].buttons, mbYes | mbNo);
        }
        // After a No the form has to put the focus back on the INSS amount, ready to be corrected.
        if (!c.imprime) {
            EXPECT_EQ(QApplication::focusWidget(), f->CurrencyEditValorINSS);
        }
        // Closed so that the next case types into a newly opened form and not over the values of
        // this one.
        f->close();
    }
}

TEST_F(GuiasGPS, inSadeModeEachChosenPersonGetsAGuideWithTheSameValues)
{
    auto* f = abreAvulsa(QStringLiteral("150"), QStringLiteral("30"));
    ASSERT_NE(f, nullptr);
    // The group of persons stays disabled until the guide is switched to the SADE mode.
    EXPECT_FALSE(f->gbFuncionarios->isEnabled());
    f->rbSelecaoSADE->setFocus();
    QTest::keyClick(f->rbSelecaoSADE, Qt::Key_Space);
    ASSERT_TRUE(f->gbFuncionarios->isEnabled());
    // Switching to SADE must leave the company choice alone: both radio buttons can be checked
    // together, so they belong to separate groups.
    EXPECT_TRUE(f->rbSelecaoEmpresa->isChecked());
    // none chosen yet
    teclaOk(f);
    // OK with nobody chosen gives a single message that names the missing field, and the form
    // stays open for the choice made next.
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_TRUE(mensagens().mostradas()[0].text.contains(QString::fromUtf8("Funcionário."))) << mensagens().textos().join(u'|').toStdString();
    mensagens().limpar();

    pessoas(f, {QStringLiteral("00004"), QStringLiteral("00005")});
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    ASSERT_NE(f->Guias, nullptr);
    EXPECT_EQ(f->Guias->rowCount(), 2);
    EXPECT_EQ(texto.count(QString::fromUtf8(Cabecalho)), 2) << texto.toStdString();
    EXPECT_EQ(campo("VALOR DO INSS"), QStringList({"150,00", "150,00"}));
    // 150,00 + 30,00 and an empty third amount, which counts as nothing, give 180,00 on each
    // guide.
    EXPECT_EQ(campo("TOTAL"), QStringList({"180,00", "180,00"}));
    // the partner's registration as stored, the self-employed person's PIS in its mask; only the
    // chosen persons
    for (const char* t : {"DANIEL SÓCIO, RUA DO OUVIDOR", "10987654321", "EDUARDO AUTÔNOMO", "123.45678.90-1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << texto.toStdString();
    // The contributor is now the person, so the company's name must not be left in field 1.
    EXPECT_FALSE(texto.contains(QStringLiteral("EMPRESA EXEMPLO")));
}

TEST_F(GuiasGPS, anIndividualGuideIsThePersonsInssOfTheMonth)
{
    auto* f = abreIndividual("1 -  MENSAL", "1 -  SIM");
    ASSERT_NE(f, nullptr);
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(texto.count(QString::fromUtf8(Cabecalho)), 2) << texto.toStdString();
    const QString socio = ex::soma(ex::Mensal, 5400).toString(), autonomo = ex::soma(ex::Mensal, 5450).toString();
    // These two checks pin the sample itself. If its amounts change, the test stops here and not
    // at the printed 330,00 and 110,00, which are written out below.
    ASSERT_EQ(socio, QStringLiteral("330.0000"));
    ASSERT_EQ(autonomo, QStringLiteral("110.0000"));
    EXPECT_EQ(campo("VALOR DO INSS"), QStringList({"330,00", "110,00"}));
    EXPECT_EQ(campo("TOTAL"), QStringList({"330,00", "110,00"}));
    // The payment code and the month are each expected once per guide, hence twice for two
    // persons.
    EXPECT_EQ(texto.count(QStringLiteral("1007")), 2);
    EXPECT_EQ(texto.count(QStringLiteral("03/2010")), 2);
    // the parts of field 1 on file, an empty one (the city) without its separator
    const QString simples = texto.simplified();
    // A separator followed directly by the dash would be the trace of an empty part that was still
    // joined in. The text is simplified first so that line breaks inside the box can't hide it.
    EXPECT_FALSE(simples.contains(QStringLiteral(", -"))) << texto.toStdString();
    for (const char* t : {"DANIEL SÓCIO, RUA DO OUVIDOR, Tel.:(21) 8765-4321, CEP.:", "20.040-002", "10987654321", "123.45678.90-1"})
        EXPECT_TRUE(simples.contains(QString::fromUtf8(t))) << t << texto.toStdString();
}

// The self-employed person made a domestic worker (code 1600): the individual guides of 03/2010
// print hers beside the partner's; of 03/2016, when the eSocial's DAE pays the domestic worker's
// contributions (LC 150/2015 arts. 34 and 35, from 10/2015), hers is refused in words naming her and
// the partner's alone prints.
TEST_F(GuiasGPS, aDomesticWorkersGuideIsRefusedInWordsFromTheDaeOn)
{
    executa("UPDATE FP_FUNCIONARIO_SADE SET TIPO_SADE = '3' WHERE ID = :F", {{"F", ids.pessoas.at(ex::Pessoa::Autonomo)}});
    // A null recusa marks the month in which both guides print; otherwise it holds the start of
    // the refusal, up to the code of the person refused.
    const struct {
        QDate mes;
        int guias;
        const char* recusa;
    } casos[] = {{QDate(2010, 3, 1), 2, nullptr},
                 {QDate(2016, 3, 1), 1,
                  "A GPS do empregado doméstico (código 1600) não é emitida para a competência 03/2016: desde 10/2015 o "
                  "doméstico recolhe pelo DAE do eSocial (LC 150/2015 arts. 34 e 35).\n00005-"}};
    for (const auto& c : casos) {
        // The whole sample movement is moved to the month of the case, since the guides sum the
        // movement of the month chosen. Without this the second case would find nothing to print.
        executa("UPDATE FP_MOVIMENTO SET DATA_REF = :M", {{"M", c.mes}});
        // abreIndividual can't serve here because it fixes the month at 03/2010, so its steps are
        // repeated with the month of the case.
        auto* f = abreNaEmpresa<TfrmGuiaGPSIndividual>("TfrmGuiaGPSIndividual", c.mes);
        ASSERT_NE(f, nullptr);
        escolhe(f->ComBoxFolha, QStringLiteral("1 -  MENSAL"));
        escolhe(f->ComboBoxVencGuia, QStringLiteral("1 -  SIM"));
        // Both persons are still offered in 2016: the refusal comes at printing, not when the
        // persons are listed.
        EXPECT_EQ(pessoas(f), QStringList({"00004", "00005"}));
        mensagens().limpar();
        const QString texto = imprime(f);
        EXPECT_EQ(texto.count(QString::fromUtf8(Cabecalho)), c.guias) << texto.toStdString();
        // Code 1600 belongs to the self-employed person's guide alone, so its count shows whose
        // guide was left out.
        EXPECT_EQ(texto.count(QStringLiteral("1600")), c.recusa ? 0 : 1) << texto.toStdString();
        if (c.recusa) {
            // Only the beginning is compared, which ends at the code 00005- and leaves the name
            // after it open.
            EXPECT_TRUE(mensagens().textos().join(u'|').startsWith(QString::fromUtf8(c.recusa)))
                << mensagens().textos().join(u'|').toStdString();
        } else {
            EXPECT_TRUE(semMensagens());
        }
        f->close();
    }
}

TEST_F(GuiasGPS, theIndividualTotalIsPrintedOnlyWhenPaidOnTime)
{
    // the partner's INSS made 123.456,00
    executa("UPDATE FP_MOVIMENTO_EVENTOS SET VALOR = 123456 WHERE ID_EVENTO = :E", {{"E", ids.eventos.at(5400)}});
    // The second case expects a list with one empty text, not an empty list: the guide prints and
    // has its TOTAL box, but the box is blank.
    const struct {
        const char* vencimento;
        QStringList total;
    } casos[] = {{"1 -  SIM", {"123.456,00"}}, {"2 -  NÃO", {""}}};
    for (const auto& c : casos) {
        auto* f = abreIndividual("1 -  MENSAL", c.vencimento, {QStringLiteral("00004")});
        ASSERT_NE(f, nullptr);
        const QString texto = imprime(f);
        EXPECT_EQ(campo("VALOR DO INSS"), QStringList{"123.456,00"}) << c.vencimento << texto.toStdString();
        EXPECT_EQ(campo("TOTAL"), c.total) << c.vencimento;
        f->close();
    }
}

TEST_F(GuiasGPS, individualGuidesOf2900OrLessAreListedOnceAndPrintOnlyWhenLetThrough)
{
    // the self-employed person's 20,00 of the month and 5,00 of a 13th salary in sequence 2: two
    // rows of movement, one guide of 25,00
    inssAutonomoMensal(2000);
    // This has to follow inssAutonomoMensal, whose update would otherwise turn these 5,00 into
    // 20,00 and lift the sum from 25,00 to 40,00, over the limit.
    inssAutonomo(ex::DecimoTerceiro, "2", 500);
    // Cancel drops only the guide held back, so the partner's still prints; OK prints both; and
    // when the person held back is the only one chosen, Cancel leaves nothing to print.
    const struct {
        QStringList codigos;
        int resposta;
        QStringList impressos;
    } casos[] = {
        {{}, mbCancel, {"330,00"}},
        {{}, mbOK, {"330,00", "25,00"}},
        {{QStringLiteral("00005")}, mbCancel, {}},
    };
    for (const auto& c : casos) {
        // AMBOS takes the monthly and the 13th salary movement together, which is what brings the
        // two amounts into one guide.
        auto* f = abreIndividual("3 -  AMBOS", "1 -  SIM", c.codigos);
        ASSERT_NE(f, nullptr);
        mensagens().limpar();
        mensagens().responder(c.resposta);
        const QString texto = imprime(f);
        ASSERT_EQ(mensagens().mostradas().size(), 1u);
        const TMensagem& m = mensagens().mostradas()[0];
        EXPECT_EQ(m.text, QString::fromUtf8("O seguinte SADE tem valor de GPS menor que R$29,00\n\n00005-EDUARDO AUTÔNOMO"));
        // The reply mbOK stands for the button labelled "Imprimir mesmo assim".
        EXPECT_EQ(m.rotulos, QStringList({"Imprimir mesmo assim", "Cancelar"}));
        EXPECT_EQ(campo("VALOR DO INSS"), c.impressos) << texto.toStdString();
        // The last case follows two that did print, so it holds only if no file of an earlier
        // print is left under this name.
        EXPECT_EQ(QFile::exists(pdf()), !c.impressos.isEmpty());
        f->close();
    }
}

TEST_F(GuiasGPS, twoPersonsHeldBackAreNamedUnderThePluralHeading)
{
    // Both amounts are put exactly on the limit: 29,00 is held back too, although the heading says
    // "menor que".
    executa("UPDATE FP_MOVIMENTO_EVENTOS SET VALOR = 29 WHERE ID_EVENTO IN (:A, :B)",
            {{"A", ids.eventos.at(5400)}, {"B", ids.eventos.at(5450)}});
    auto* f = abreIndividual("1 -  MENSAL", "1 -  SIM");
    ASSERT_NE(f, nullptr);
    const QString texto = imprime(f);
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text,
              QString::fromUtf8("Os seguintes SADE tem valor de GPS menor que R$29,00\n\n00004-DANIEL SÓCIO\n00005-EDUARDO AUTÔNOMO"));
    EXPECT_TRUE(texto.isEmpty());
}

TEST_F(GuiasGPS, theIndividualGuideAsksForCompanyAndKindBeforeItsPersonsAndOkListsWhatIsMissing)
{
    auto* f = abre<TfrmGuiaGPSIndividual>(QStringLiteral("TfrmGuiaGPSIndividual"));
    ASSERT_NE(f, nullptr);
    f->ComboEditSelecaoFuncionario->setFocus();
    // Asking for persons without a company gives the first message; the same key is pressed again
    // once the company is set, and then the kind of payroll is what is missing.
    QTest::keyClick(f->ComboEditSelecaoFuncionario, Qt::Key_F2);
    escolheEmpresa(f, QDate(2010, 3, 1));
    f->ComboEditSelecaoFuncionario->setFocus();
    QTest::keyClick(f->ComboEditSelecaoFuncionario, Qt::Key_F2);
    // The messages aren't cleared between the two tries, so the list also proves their order and
    // that each try gave just one.
    EXPECT_EQ(mensagens().textos(), QStringList({"Informe a empresa.!", "Informe tipo de folha.!"}));
    EXPECT_EQ(QApplication::focusWidget(), f->ComBoxFolha);
    mensagens().limpar();
    teclaOk(f);
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    const QString lista = mensagens().mostradas()[0].text;
    for (const char* item : {"Tipo Folha.", "S.A.D.E.", "Pago no vencimento."})
        EXPECT_TRUE(lista.contains(QString::fromUtf8(item))) << item << lista.toStdString();
    // This form calls its persons S.A.D.E., so the label used by the manual guide must not turn up
    // in the list.
    EXPECT_FALSE(lista.contains(QString::fromUtf8("Funcionário.")));
}

// A contributor without address on file is named before its guide prints, and the guide prints
// nothing of a field left empty.
TEST_F(GuiasGPS, aContributorWithoutAddressIsNamedBeforeItsGuidePrintsAndAnEmptyFieldPrintsNothing)
{
    executa("UPDATE GE_PESSOAS SET ENDERECO = NULL, DDD = NULL, TELEFONE = NULL, CEP = NULL"
            " WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)",
            {{"F", ids.pessoas.at(ex::Pessoa::Autonomo)}});
    executa("UPDATE GE_EMPRESAS SET ENDERECO = NULL, NUMERO = NULL, DDD = NULL, TELEFONE = NULL, CEP = NULL WHERE ID = :E",
            {{"E", ids.empresa}});
    // Builds the whole list of messages expected, so comparing with it also proves that no second
    // question was asked.
    const auto pergunta = [](const char* quem) {
        return QStringList{QString::fromUtf8("Contribuinte sem endereço cadastrado:\n%1\n\nImprimir assim mesmo?").arg(QString::fromUtf8(quem))};
    };
    for (const int resposta : {mbNo, mbYes}) {
        auto* individual = abreIndividual("1 -  MENSAL", "1 -  SIM", {QStringLiteral("00005")});
        ASSERT_NE(individual, nullptr);
        // 100,00 is above the limit, as are the 110,00 of the person's guide, so the missing
        // address is the only reason to ask.
        auto* avulsa = abreAvulsa(QStringLiteral("100"));
        ASSERT_NE(avulsa, nullptr);
        EXPECT_EQ(avulsa->MaskEditTelefone->fieldText().trimmed(), QString());
        const std::pair<QWidget*, const char*> guias[] = {{individual, "00005 - EDUARDO AUTÔNOMO"}, {avulsa, "EMPRESA EXEMPLO LTDA"}};
        for (const auto& [f, quem] : guias) {
            mensagens().limpar();
            mensagens().responder(resposta);
            const QString texto = imprime(f).simplified();
            EXPECT_EQ(mensagens().textos(), pergunta(quem));
            EXPECT_EQ(texto.isEmpty(), resposta == mbNo) << quem;
            if (resposta == mbNo)
                continue;
            // section with -1 takes what follows the last " - ", which turns "00005 - EDUARDO
            // AUTÔNOMO" into the name alone; the company's name has no such separator and is taken
            // whole.
            EXPECT_TRUE(texto.contains(QString::fromUtf8(quem).section(QStringLiteral(" - "), -1))) << texto.toStdString();
            // These are the labels and separators that would remain if an empty telephone,
            // postcode or address part were still written out.
            for (const char* vazio : {"Tel.", "CEP.", ", ,", "()", "(00)"})
                EXPECT_FALSE(texto.contains(QString::fromLatin1(vazio))) << quem << " " << vazio << texto.toStdString();
        }
        individual->close();
        avulsa->close();
    }
}

}  // namespace
