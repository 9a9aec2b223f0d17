// The payroll's GPS guides, opened by name and printed over the sample month with the register's
// INSS settings: the guide's values against the register's summary, the total only when paid on
// time and without a negative INSS, the 13th salary's competence, a company list per company and
// cost centre, the checks before printing, the buttons back after a failure, and the amounts as
// the guide writes them.
#include "calcpak/engine/FolhaDeTeste.h"
#include "support/Cadastros.h"
#include "support/FolhaCalculada.h"
#include "support/FormTest.h"
#include "support/MovimentoExemplo.h"
#include "support/ReportText.h"

#include <QDateEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "controls/DBControls.h"
#include "core/GlobalDataModule.h"
#include "impressao/UnitImpressao.h"
#include "payroll/UnitGuiaGPSFolha.h"
#include "payroll/UnitRelatorioFolha.h"
#include "report/ReportDataSource.h"
#include "support/FormNaTela.h"

using namespace testsupport;
namespace ex = testsupport::exemplo;

namespace {

class GuiaGPSFolha : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ids = insereMovimentoExemplo(db());
        // industry (507) with the company's own RAT of 2 % and 20 % on partners, 2,5 % third parties of the
        // self-employed person, Ana's exposure at 6 %, GPS code 2100
        executa("UPDATE FP_FPAS SET PERC_SAT = 2, PERC_SADE = 20 WHERE ID = 1");
        executa("INSERT INTO GE_EMPRESAS_SIMPLES (ID_EMPRESA, DATA, SIMPLES, ID_FPAS, ID_GPS, RAT) VALUES (:E, '2010-01-01', '0', 1, :G, 2)",
                {{"E", ids.empresa}, {"G", idHelp(db(), 4, QStringLiteral("2100"))}});
        executa("UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '12345678000195', DDD = '11', TELEFONE = '32104567',"
                " ENDERECO = 'AV. PAULISTA', NUMERO = '1000', CEP = '01310100' WHERE ID = :E",
                {{"E", ids.empresa}});
        executa("UPDATE FP_FUNCIONARIO_SADE SET AUT_TERC = 2.5 WHERE ID = :F", {{"F", ids.pessoas.at(ex::Pessoa::Autonomo)}});
        const qint64 vinteCinco = idHelp(db(), 203, QStringLiteral("04"));
        executa("INSERT INTO FP_ADIC_SAT (ID_OCORRENCIA, DATA, PERCENTUAL) VALUES (:O, '2010-01-01', 6)", {{"O", vinteCinco}});
        executa("INSERT INTO FP_FUNC_SADE_OCORRENCIA (ID_FUNC_SADE, ID_HELP, DATA) VALUES (:F, :O, '2009-01-01')",
                {{"F", ids.pessoas.at(ex::Pessoa::Ana)}, {"O", vinteCinco}});
        SetReportOutputFile(pasta.filePath(QStringLiteral("guia.pdf")));
    }
    void TearDown() override
    {
        SetReportOutputFile(QString());
        FormTest::TearDown();
    }

    // The guides of March 2010 for the sample's company, monthly payroll, separated and paid as
    // chosen.
    TfrmGuiaGPSFolha* abreGuia(const char* separar = "1 -  Não separar", const char* vencimento = "1 -  SIM")
    {
        auto* f = abre<TfrmGuiaGPSFolha>(QStringLiteral("TfrmGuiaGPSFolha"));
        EXPECT_NE(f, nullptr);
        if (!f)
            return nullptr;
        digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
        tecla(f, Qt::Key_Tab);
        f->dtRef->setDate(QDate(2010, 3, 15));
        if (separar)
            escolhe(f->cbSeparaCCusto, QString::fromUtf8(separar));
        if (vencimento)
            escolhe(f->ComboBoxVencGuia, QString::fromUtf8(vencimento));
        return f;
    }

    QString imprime(QWidget* f, const char* arquivo = "guia.pdf")
    {
        QFile::remove(pasta.filePath(QString::fromLatin1(arquivo)));
        teclaOk(f);
        return pdfText(pasta.filePath(QString::fromLatin1(arquivo)));
    }

    // The figure each copy of each guide last printed shows in a box, in the order printed ("" when
    // empty).
    QStringList campo(const char* rotulo) const
    {
        return valoresDoCampo(PaginasPdf(pasta.filePath(QStringLiteral("guia.pdf"))), rotulo);
    }

    QTemporaryDir pasta;
    ex::Ids ids;
};

TEST_F(GuiaGPSFolha, theCompanysGuideIsTheRegistersTotalPlusItsRatPrintedTwice)
{
    // the register's summary of the same company, month and kind
    auto* folha = abre<TfrmRelatorioFolha>(QStringLiteral("TfrmRelatorioFolha"));
    ASSERT_NE(folha, nullptr);
    digita(folha->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
    tecla(folha, Qt::Key_Tab);
    folha->dtMesRef->setDate(QDate(2010, 3, 15));
    const QString registro = imprime(folha, "guia.pdf");
    const auto figura = [&](const char* rotulo) {
        const QRegularExpression re(QString::fromLatin1(rotulo) + QStringLiteral(R"(\s*:\s+([\d.]+,\d\d))"));
        return vcl::Currency::parse(re.match(registro).captured(1)).value_or(vcl::Currency::fromInt(-1));
    };
    const vcl::Currency total = figura("Total\\s+a\\s+Recolher"), rat = figura("RAT\\s+Adicional");
    ASSERT_EQ(total, vcl::Currency::fromInt(3019) + vcl::Currency::fromRaw(7000)) << registro.toStdString();
    folha->close();

    auto* f = abreGuia();
    ASSERT_NE(f, nullptr);
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(texto.count(QStringLiteral("GUIA DA PREVIDÊNCIA SOCIAL - GPS")), 2) << texto.toStdString();
    EXPECT_EQ(texto.count(u'\f') + (texto.endsWith(u'\f') ? 0 : 1), 1) << "both copies on one sheet";
    const QStringList inss = campo("VALOR DO INSS"), outras = campo("ENTIDADES"), soma = campo("TOTAL");
    EXPECT_EQ(inss, QStringList({"2.905,00", "2.905,00"}));
    EXPECT_EQ(outras, QStringList({"294,70", "294,70"}));
    EXPECT_EQ(soma, QStringList({"3.199,70", "3.199,70"}));
    EXPECT_EQ(*vcl::Currency::parse(inss.value(0)) + *vcl::Currency::parse(outras.value(0)), total + rat);
    for (const char* t : {"2100", "03/2010", "12.345.678/0001-95", "EMPRESA EXEMPLO LTDA", "Tel.:(11) 3210-4567",
                          "AV. PAULISTA, 1000 - CEP.:01.310-100", "ATENÇÃO:", "AUTENTICAÇÃO MECÂNICA", "(Uso exclusivo INSS)"})
        EXPECT_EQ(texto.count(QString::fromUtf8(t)), 2) << t << texto.toStdString();
}

TEST_F(GuiaGPSFolha, aNegativeInssPrintsEmptyAndCountsNothingAndNotOnTimeLeavesTheTotalEmpty)
{
    // a deduction of 5.000,00 leaves the INSS below zero: the total is the other entities alone
    ex::Linha deducao{ex::Pessoa::Ana, ex::Mensal, ex::Centro::Producao, 2100, ex::SemValor, ex::reais(500000), ex::SemValor};
    insereLinhaExemplo(db(), ids, deducao);
    const struct {
        const char* vencimento;
        QStringList total;
    } casos[] = {{"1 -  SIM", {"294,70", "294,70"}}, {"2 -  NÃO", {"", ""}}};
    for (const auto& c : casos) {
        auto* f = abreGuia("1 -  Não separar", c.vencimento);
        ASSERT_NE(f, nullptr);
        const QString texto = imprime(f);
        EXPECT_EQ(campo("VALOR DO INSS"), QStringList({"", ""})) << c.vencimento << texto.toStdString();
        EXPECT_EQ(campo("ENTIDADES"), QStringList({"294,70", "294,70"})) << c.vencimento;
        EXPECT_EQ(campo("TOTAL"), c.total) << c.vencimento;
        f->close();
    }
}

TEST_F(GuiaGPSFolha, theThirteenthSalarysGuideIsOfCompetenceThirteenInSequenceTwo)
{
    auto* f = abreGuia();
    ASSERT_NE(f, nullptr);
    f->cbMensal->setFocus();
    QTest::keyClick(f->cbMensal, Qt::Key_Space);
    f->cb13Sal->setFocus();
    QTest::keyClick(f->cb13Sal, Qt::Key_Space);
    EXPECT_EQ(f->cbSequencia->currentText(), QStringLiteral("2"));
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(texto.count(QStringLiteral("13/2010")), 2) << texto.toStdString();
    // Ana's 60,00 insured + 750,00 at 22 % + 750,00 at 6 % of RAT; 750,00 at 5,8 %
    EXPECT_EQ(campo("VALOR DO INSS"), QStringList({"270,00", "270,00"}));
    EXPECT_EQ(campo("ENTIDADES"), QStringList({"43,50", "43,50"}));
}

TEST_F(GuiaGPSFolha, aCompanyListPrintsEachCompanysGuidesByCostCentreEachTwice)
{
    // a second company with one employee whose INSS is 100,00 on 1.000,00
    const qint64 segunda = insereEmpresa(db(), QStringLiteral("0002"), QStringLiteral("SEGUNDA EMPRESA"));
    executa("UPDATE GE_EMPRESAS SET ENDERECO = 'DAS FLORES' WHERE ID = :E", {{"E", segunda}});
    executa("INSERT INTO GE_EMPRESAS_SIMPLES (ID_EMPRESA, DATA, SIMPLES, ID_FPAS) VALUES (:E, '2010-01-01', '2', 1)", {{"E", segunda}});
    const qint64 felipe = insereFuncionario(db(), segunda, QStringLiteral("00001"), QStringLiteral("FELIPE"));
    executa("INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF)"
            " VALUES (GEN_ID(GEN_FP_MOVIMENTO_ID, 1), :F, 1090, '1', 'N', '2010-03-01')",
            {{"F", felipe}});
    executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_EVENTO, VALOR, VALOR_BASE)"
            " SELECT ID, :E, 100, 1000 FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :F",
            {{"E", ids.eventos.at(900)}, {"F", felipe}});
    executa("INSERT INTO GE_FILAS (ID, NOME) VALUES (1, 'FILA TESTE')");
    executa("INSERT INTO GE_EMPRESAS_FILAS VALUES (1, :B)", {{"B", segunda}});
    executa("INSERT INTO GE_EMPRESAS_FILAS VALUES (1, :A)", {{"A", ids.empresa}});

    auto* f = abreGuia("2 -  Por centro de custo");
    ASSERT_NE(f, nullptr);
    f->rbSelecaoFila->setFocus();
    QTest::keyClick(f->rbSelecaoFila, Qt::Key_Space);
    digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
    tecla(f, Qt::Key_Tab);
    ASSERT_EQ(f->EmpresasClientDataSet.size(), 2u);
    f->cbImprimeNomeCC->setFocus();
    QTest::keyClick(f->cbImprimeNomeCC, Qt::Key_Space);
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    // by company, then cost centre: the lines without one, production, administration
    EXPECT_EQ(campo("VALOR DO INSS"),
              QStringList({"1.240,00", "1.240,00", "972,00", "972,00", "693,00", "693,00", "100,00", "100,00"}))
        << texto.toStdString();
    const qsizetype producao = texto.indexOf(QString::fromUtf8("001.000.0001-PRODUÇÃO"));
    const qsizetype administracao = texto.indexOf(QString::fromUtf8("002.000.0001-ADMINISTRAÇÃO"));
    EXPECT_GE(producao, 0);
    EXPECT_GT(administracao, producao);
    EXPECT_EQ(texto.count(QString::fromUtf8("001.000.0001-PRODUÇÃO")), 2);
    EXPECT_EQ(texto.count(QStringLiteral("SEGUNDA EMPRESA")), 2);
    EXPECT_GT(texto.indexOf(QStringLiteral("SEGUNDA EMPRESA")), administracao);
}

// Each cost centre's guide is cut to the cent on its own: the last one takes what the cuts left, so
// the guides add up to the company's one guide.
TEST_F(GuiaGPSFolha, theCostCentresGuidesAddUpToTheCompanysToTheCent)
{
    // bases of a few cents in each cost centre, whose employer share is a fraction of a cent
    for (const ex::Centro c : {ex::Centro::Producao, ex::Centro::Administracao})
        insereLinhaExemplo(db(), ids, {ex::Pessoa::Ana, ex::Mensal, c, 450, ex::SemValor, ex::reais(0), ex::reais(3)});
    QStringList empresa, centros;
    for (const char* separar : {"1 -  Não separar", "2 -  Por centro de custo"}) {
        auto* f = abreGuia(separar);
        ASSERT_NE(f, nullptr);
        const QString texto = imprime(f);
        EXPECT_TRUE(semMensagens()) << separar;
        (empresa.isEmpty() ? empresa : centros) = campo("VALOR DO INSS") + campo("ENTIDADES");
        f->close();
    }
    ASSERT_EQ(empresa.size(), 4);
    ASSERT_EQ(centros.size(), 12);
    const auto soma = [](const QStringList& v, qsizetype de, qsizetype ate) {
        vcl::Currency t;
        for (qsizetype i = de; i < ate; i += 2)  // each guide's first copy
            t += vcl::Currency::parse(v[i]).value_or(vcl::Currency());
        return t;
    };
    EXPECT_EQ(soma(centros, 0, 6), soma(empresa, 0, 2)) << centros.join(u' ').toStdString() << " / " << empresa.join(u' ').toStdString();
    EXPECT_EQ(soma(centros, 6, 12), soma(empresa, 2, 4)) << centros.join(u' ').toStdString();
}

// The month's guide and the termination's term open on the company in use, as the register and
// the calculation do; on none without one.
TEST_F(GuiaGPSFolha, theGuideAndTheTerminationTermOpenOnTheCompanyInUse)
{
    for (const char* classe : {"TfrmGuiaGPSFolha", "TfrmRelatorioTermoRescisao"})
        for (const bool emUso : {true, false}) {
            SCOPED_TRACE(std::string(classe) + (emUso ? " in use" : " none"));
            if (emUso)
                SetEmpresaAtual(ids.empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA EXEMPLO LTDA"));
            else
                SetEmpresaAtual(0, {}, {});
            auto* f = abre<TfrmPadraoSelecaoEmpresaFila>(QString::fromLatin1(classe));
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->get_Empresa(), emUso ? ids.empresa : -1);
            EXPECT_EQ(f->ComboEditSelecaoEmpresaFila->fieldText().trimmed(), emUso ? QStringLiteral("0001") : QString());
            if (emUso)
                GuardaImagem(f, QString::fromLatin1(classe) + QStringLiteral(".png"));
            f->close();
        }
    EXPECT_TRUE(semMensagens());
}

TEST_F(GuiaGPSFolha, okListsWhatIsMissingAndNoGuideSaysSo)
{
    auto* f = abre<TfrmGuiaGPSFolha>(QStringLiteral("TfrmGuiaGPSFolha"));
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->ProgressBar->isVisible());
    // the choices with a usual answer start on it: one guide a company, paid on its due date
    EXPECT_EQ(f->cbSeparaCCusto->currentText(), QString::fromUtf8("1 -  Não separar"));
    EXPECT_EQ(f->ComboBoxVencGuia->currentText(), QString::fromUtf8("1 -  SIM"));
    f->cbMensal->setFocus();
    QTest::keyClick(f->cbMensal, Qt::Key_Space);
    teclaOk(f);
    const QString texto = mensagens().textos().join(u'\n');
    for (const char* item : {"Empresa.", "Folha."})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(item))) << item << texto.toStdString();
    for (const char* item : {"Pago no vencimento.", "Separar."})
        EXPECT_FALSE(texto.contains(QString::fromUtf8(item))) << item << texto.toStdString();
    mensagens().limpar();

    // the advance of the month holds no INSS
    f->close();
    f = abreGuia();
    ASSERT_NE(f, nullptr);
    executa("DELETE FROM FP_MOVIMENTO_EVENTOS WHERE ID_MOVIMENTO IN (SELECT ID FROM FP_MOVIMENTO WHERE ID_TP_PAGAMENTO = 1090)");
    teclaOk(f);
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, QString::fromUtf8("Não há dados compatíveis com a opção informada !"));
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
}

TEST_F(GuiaGPSFolha, aFailureWhileGatheringLeavesOkAndCancelEnabledAndTheBarHidden)
{
    auto* f = abreGuia();
    ASSERT_NE(f, nullptr);
    executa("ALTER PROCEDURE RAT_OCORRENCIAS (ID_FUN BIGINT, DATA DATE) RETURNS (PERCENTUAL NUMERIC(9,2))"
            " AS BEGIN PERCENTUAL = 1 / 0; SUSPEND; END");
    teclaOk(f);
    ASSERT_FALSE(mensagens().mostradas().empty());
    EXPECT_TRUE(mensagens().mostradas().back().text.contains(QStringLiteral("Exce"))) << mensagens().textos().join(u'\n').toStdString();
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
    EXPECT_TRUE(f->bbtnCancelRel->isEnabled());
    EXPECT_FALSE(f->ProgressBar->isVisible());
    EXPECT_EQ(f->CdsGpsFolha ? f->CdsGpsFolha->rowCount() : 0, 0);
}

TEST_F(GuiaGPSFolha, theCostCentresNameIsOfferedOnlyForAGuideOfItsOwn)
{
    auto* f = abreGuia("2 -  Por centro de custo");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->cbImprimeNomeCC->isEnabled());
    f->cbImprimeNomeCC->setFocus();
    QTest::keyClick(f->cbImprimeNomeCC, Qt::Key_Space);
    ASSERT_TRUE(f->cbImprimeNomeCC->isChecked());
    escolhe(f->cbSeparaCCusto, QStringLiteral("4 -  Unifica Tomadores"));
    EXPECT_FALSE(f->cbImprimeNomeCC->isEnabled());
    EXPECT_FALSE(f->cbImprimeNomeCC->isChecked());
    escolhe(f->cbSeparaCCusto, QStringLiteral("3 -  Por Obra"));
    EXPECT_TRUE(f->cbImprimeNomeCC->isEnabled());
}

// Three companies of FPAS 515 with the same June 2024, calculated by the engine and stored: 1.800,00,
// 3.000,00 with a dependant and 9.000,00. The insured's INSS is 140,82 + 258,82 + 908,86 (the
// ceiling's) = 1.308,50; the employer's base is the whole 13.800,00 (Lei 8.212/91 art. 22 I: 20 %,
// 2.760,00), and the RAT of art. 22 II is the company's own, adjusted by its FAP (Decreto 3.048/99
// art. 202-A):
// - 0001, RAT 3 % and FAP 0,5000: 1,5 % of 13.800,00 = 207,00; field 6 = 1.308,50 + 2.760,00 +
//   207,00 = 4.275,50;
// - 0002, RAT 2 % and FAP 1,2345: 2,469 % = 340,722, cut with the employer's share as the register
//   cuts it: 1.308,50 + 3.100,72 = 4.409,22;
// - 0003, no RAT typed nor FAP: its FPAS's rate (3 % here, as offices typed it there) and a FAP of
//   1, the figure such data always gave: 1.308,50 + 2.760,00 + 414,00 = 4.482,50; named before
//   printing, as a RAT nobody typed is no rate to pay silently.
// The other entities of 515 are 5,8 % of 13.800,00 = 800,40 for each.
// Guides printed from a June 2024 the engine calculated and stored over the shipped plan.
class GuiaGPSJunho : public FormTest {
protected:
    TestDatabase::Modelo modeloDoBanco() const override { return TestDatabase::Modelo::NovaInstalacao; }
    void TearDown() override
    {
        SetReportOutputFile(QString());
        FormTest::TearDown();
    }
    // The persons' June calculated and stored, the guides printed to the folder.
    void calculaJunho(const QList<qint64>& pessoas)
    {
        ASSERT_EQ(calculaMensal(db(), pessoas, QDate(2024, 6, 1)), QStringList());
        SetReportOutputFile(pasta.filePath(QStringLiteral("guia.pdf")));
    }
    // Company 0001 with the address a guide prints, not an optant since 2024 at the FPAS of that
    // code with its own RAT of 3 % and the FAP, GPS code 2100.
    qint64 empresaDaGuia(const char* fpas, const char* fap)
    {
        const qint64 empresa = empresaCalculada(db(), QStringLiteral("0001"), QStringLiteral("EMPRESA CALCULADA LTDA"));
        executa("UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '12345678000195', ENDERECO = 'AV. PAULISTA', NUMERO = '1000',"
                " CEP = '01310100', DDD = '11', TELEFONE = '32104567' WHERE ID = :E",
                {{"E", empresa}});
        executa("INSERT INTO GE_EMPRESAS_SIMPLES (ID_EMPRESA, DATA, SIMPLES, ID_FPAS, ID_GPS, RAT, FAP) VALUES (:E, '2024-01-01',"
                " '0', (SELECT ID FROM FP_FPAS WHERE CODIGO = :F), :G, 3, :P)",
                {{"E", empresa}, {"F", QString::fromLatin1(fpas)}, {"G", idHelp(db(), 4, QStringLiteral("2100"))},
                 {"P", QString::fromLatin1(fap)}});
        return empresa;
    }
    // The company's guides of the month separated as chosen, paid on time, printed; the text printed.
    QString guias(const QDate& mes, const char* separar)
    {
        auto* f = abre<TfrmGuiaGPSFolha>(QStringLiteral("TfrmGuiaGPSFolha"));
        EXPECT_NE(f, nullptr);
        if (!f)
            return QString();
        digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
        tecla(f, Qt::Key_Tab);
        f->dtRef->setDate(mes);
        escolhe(f->cbSeparaCCusto, QString::fromUtf8(separar));
        escolhe(f->ComboBoxVencGuia, QString::fromUtf8("1 -  SIM"));
        QFile::remove(pasta.filePath(QStringLiteral("guia.pdf")));
        teclaOk(f);
        EXPECT_TRUE(semMensagens()) << mensagens().textos().join(u'|').toStdString();
        f->close();
        return pdfText(pasta.filePath(QStringLiteral("guia.pdf")));
    }

    QTemporaryDir pasta;
};

class GuiaGPSCalculada : public GuiaGPSJunho {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        executa("UPDATE FP_FPAS SET PERC_SAT = 3 WHERE CODIGO = '000515'");
        executa("INSERT INTO GE_FILAS (ID, NOME) VALUES (1, 'FILA TESTE')");
        const struct {
            const char *codigo, *rat, *fap;
        } empresas[] = {{"0001", "3", "0.5"}, {"0002", "2", "1.2345"}, {"0003", nullptr, nullptr}};
        QList<qint64> pessoas;
        for (const auto& e : empresas) {
            const QString codigo = QString::fromLatin1(e.codigo);
            const qint64 id = empresaCalculada(db(), codigo, QStringLiteral("EMPRESA ") + codigo);
            executa("UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '12345678000195', ENDERECO = 'AV. PAULISTA', NUMERO = '1000',"
                    " CEP = '01310100', DDD = '11', TELEFONE = '32104567' WHERE ID = :E",
                    {{"E", id}});
            executa("INSERT INTO GE_EMPRESAS_SIMPLES (ID_EMPRESA, DATA, SIMPLES, ID_FPAS, ID_GPS, RAT, FAP) VALUES (:E, '2024-01-01',"
                    " '0', (SELECT ID FROM FP_FPAS WHERE CODIGO = '000515'), :G, :R, :F)",
                    {{"E", id}, {"G", idHelp(db(), 4, QStringLiteral("2100"))}, {"R", e.rat ? QVariant(e.rat) : QVariant()},
                     {"F", e.fap ? QVariant(e.fap) : QVariant()}});
            executa("INSERT INTO GE_EMPRESAS_FILAS VALUES (1, :E)", {{"E", id}});
            pessoas << mensalistasDoTeto(db(), id);
        }
        calculaJunho(pessoas);
    }
};

TEST_F(GuiaGPSCalculada, eachCompanysRatAdjustedByItsFapEntersItsGuide)
{
    auto* f = abre<TfrmGuiaGPSFolha>(QStringLiteral("TfrmGuiaGPSFolha"));
    ASSERT_NE(f, nullptr);
    f->rbSelecaoFila->setFocus();
    QTest::keyClick(f->rbSelecaoFila, Qt::Key_Space);
    digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
    tecla(f, Qt::Key_Tab);
    ASSERT_EQ(f->EmpresasClientDataSet.size(), 3u);
    f->dtRef->setDate(QDate(2024, 6, 15));
    escolhe(f->cbSeparaCCusto, QString::fromUtf8("1 -  Não separar"));
    escolhe(f->ComboBoxVencGuia, QString::fromUtf8("1 -  SIM"));
    // an additional SAT rate stored before its form bounded it (no one here has its occurrence),
    // and the one in force for another occurrence, later raised out of range after June
    executa("INSERT INTO FP_ADIC_SAT (ID_OCORRENCIA, DATA, PERCENTUAL) SELECT ID, '2024-03-01', 250 FROM GE_HELP"
            " WHERE CHAVE = 203 AND CODIGO = '02'");
    executa("INSERT INTO FP_ADIC_SAT (ID_OCORRENCIA, DATA, PERCENTUAL) SELECT ID, D, P FROM GE_HELP,"
            " (SELECT CAST('2024-01-01' AS DATE) D, 12 P FROM RDB$DATABASE UNION ALL SELECT '2024-07-01', 40 FROM RDB$DATABASE)"
            " WHERE CHAVE = 203 AND CODIGO = '03'");
    mensagens().responder(mbYes);
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList({QString::fromUtf8("Empresa com RAT ou FAP inválido no cadastro:\n0003 - "
                                                                   "EMPRESA 0003: RAT não informado\n\n"
                                                                   "Adicional SAT inválido no cadastro:\n"
                                                                   "Adicional SAT da ocorrência 02: 250,00 % diferente de 6, 9 ou 12"
                                                                   "\n\nImprimir assim mesmo?")}));
    mensagens().limpar();
    const PaginasPdf pdf(pasta.filePath(QStringLiteral("guia.pdf")));
    EXPECT_EQ(valoresDoCampo(pdf, "VALOR DO INSS"),
              QStringList({"4.275,50", "4.275,50", "4.409,22", "4.409,22", "4.482,50", "4.482,50"}));
    EXPECT_EQ(valoresDoCampo(pdf, "ENTIDADES"), QStringList({"800,40", "800,40", "800,40", "800,40", "800,40", "800,40"}));
    testsupport::GuardaCopia(pasta.filePath(QStringLiteral("guia.pdf")), QStringLiteral("folha-gps-rat-fap.pdf"));
}

// June 2024 of a company of FPAS 515 with its own RAT of 3 % and a FAP of 0,5000, whose production
// cost centre has an FPAS of its own (736: 22,5 % employer's share, 2,7 % other entities): ANA
// (1.800,00) and BRUNO (3.000,00) without a cost centre, CARLA (9.000,00) in production, calculated
// by the engine and stored. RAT x FAP is the company's for every cost centre (Decreto 3.048/99 art.
// 202-A): 3 % x 0,5 = 1,5 %; the employer's share and the other entities are each cost centre's
// FPAS's, in its own guide and in the company's one guide alike:
// - production: 908,86 insured + 9.000,00 x (22,5 % + 1,5 %) = 2.160,00, field 6 = 3.068,86; other
//   entities 2,7 % of 9.000,00 = 243,00;
// - the rest: 140,82 + 258,82 insured + 4.800,00 x (20 % + 1,5 %) = 1.032,00, field 6 = 1.431,64;
//   other entities 5,8 % of 4.800,00 = 278,40;
// - the company's one guide, their sum: 4.500,50 and 521,40 (not 13.800,00 at 515's rates, 4.275,50
//   and 800,40).
class GuiaGPSCentroProprio : public GuiaGPSJunho {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        const qint64 empresa = empresaDaGuia("000515", "0.5");
        const qint64 producao = insereCentroCusto(db(), empresa, QStringLiteral("0010000001"), QString::fromUtf8("PRODUÇÃO"));
        executa("UPDATE FP_CENTRO_CUSTO SET ID_FPAS = (SELECT ID FROM FP_FPAS WHERE CODIGO = '000736') WHERE ID = :C",
                {{"C", producao}});
        calculaJunho(mensalistasDoTeto(db(), empresa, producao));
    }
    QString guias(const char* separar) { return GuiaGPSJunho::guias(QDate(2024, 6, 15), separar); }
};

TEST_F(GuiaGPSCentroProprio, eachCostCentreAtItsOwnFpasWithTheCompanysRatAndTheGuidesAddUp)
{
    const QString porCentro = guias("2 -  Por centro de custo");
    const PaginasPdf pdf(pasta.filePath(QStringLiteral("guia.pdf")));
    EXPECT_EQ(valoresDoCampo(pdf, "VALOR DO INSS"), QStringList({"1.431,64", "1.431,64", "3.068,86", "3.068,86"}));
    EXPECT_EQ(valoresDoCampo(pdf, "ENTIDADES"), QStringList({"278,40", "278,40", "243,00", "243,00"}));
    // each guide of a cost centre names it; the lines without one are the company's
    EXPECT_EQ(porCentro.count(QStringLiteral("Centro de Custo: 001.000.0001")), 2) << porCentro.toStdString();
    testsupport::GuardaCopia(pasta.filePath(QStringLiteral("guia.pdf")), QStringLiteral("folha-gps-centro-fap.pdf"));

    const QString inteira = guias("1 -  Não separar");
    const PaginasPdf uma(pasta.filePath(QStringLiteral("guia.pdf")));
    EXPECT_EQ(valoresDoCampo(uma, "VALOR DO INSS"), QStringList({"4.500,50", "4.500,50"}));
    EXPECT_EQ(valoresDoCampo(uma, "ENTIDADES"), QStringList({"521,40", "521,40"}));
    EXPECT_EQ(inteira.count(QStringLiteral("Centro de Custo:")), 0);
}

// January and February 2026 of a company whose only paid are two partners on pró-labore (9.000,00
// and 6.000,00) and, in February, a self-employed person paid 10.000,00 by RPA, calculated by the
// engine and stored over the shipped plan. Each withholds 11 % to the ceiling of 8.475,55 (932,31;
// 660,00; 932,31) and the company owes its share on all they were paid, with no ceiling, at the
// rate its FPAS ships (Lei 8.212/91 art. 22 III: 20 %; § 1: 22,5 % for a financial institution):
// - not an optant, FPAS 515: January 1.592,31 + 20 % of 15.000,00 = 4.592,31; February 2.524,62 +
//   20 % of 25.000,00 = 7.524,62;
// - FPAS 736: 1.592,31 + 3.375,00 = 4.967,31; 2.524,62 + 5.625,00 = 8.149,62;
// - a micro-enterprise of the Simples Nacional (outside its Annex IV, which records itself as not
//   an optant) owes no employer's share (LC 123/2006 art. 13 § 3): what was withheld, 1.592,31 and
//   2.524,62.
class GuiaGPSIndividuais : public GuiaGPSJunho {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        empresa = empresaDaGuia("000515", "1");
        const qint64 centro = insereCentroCusto(db(), empresa, QStringLiteral("0000000001"), QString::fromUtf8("ADMINISTRAÇÃO"));
        const qint64 socio1 = testefolha::pessoaDesde2020(db(), empresa, centro, "00001", '1', "9000.00");
        const qint64 socio2 = testefolha::pessoaDesde2020(db(), empresa, centro, "00002", '1', "6000.00");
        const qint64 autonomo = testefolha::pessoaDesde2020(db(), empresa, centro, "00003", '2', "10000.00");
        ASSERT_EQ(calculaMensal(db(), {socio1, socio2}, QDate(2026, 1, 1)), QStringList());
        ASSERT_EQ(calculaMensal(db(), {socio1, socio2, autonomo}, QDate(2026, 2, 1)), QStringList());
        SetReportOutputFile(pasta.filePath(QStringLiteral("guia.pdf")));
    }
    // The company's one guide of the month: the figure of its field 6, the same on both copies.
    QString campo6(const QDate& mes)
    {
        guias(mes, "1 -  Não separar");
        const QStringList v = valoresDoCampo(PaginasPdf(pasta.filePath(QStringLiteral("guia.pdf"))), "VALOR DO INSS");
        EXPECT_EQ(v.size(), 2);
        EXPECT_EQ(v.value(0), v.value(1));
        return v.value(0);
    }

    qint64 empresa = 0;
};

TEST_F(GuiaGPSIndividuais, theEmployersShareOnPartnersAndTheSelfEmployedIsTheShippedRateUnlessTheSimplesNacional)
{
    const struct {
        const char* simples;
        const char* fpas;
        const char *janeiro, *fevereiro;
    } casos[] = {
        {"0", "000515", "4.592,31", "7.524,62"},
        {"0", "000736", "4.967,31", "8.149,62"},
        {"1", "000515", "1.592,31", "2.524,62"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.simples) + " " + c.fpas);
        executa("UPDATE GE_EMPRESAS_SIMPLES SET SIMPLES = :S, ID_FPAS = (SELECT ID FROM FP_FPAS WHERE CODIGO = :F) WHERE ID_EMPRESA = :E",
                {{"S", QString::fromLatin1(c.simples)}, {"F", QString::fromLatin1(c.fpas)}, {"E", empresa}});
        EXPECT_EQ(campo6(QDate(2026, 1, 15)), QString::fromLatin1(c.janeiro));
        EXPECT_EQ(campo6(QDate(2026, 2, 15)), QString::fromLatin1(c.fevereiro));
    }
}

TEST(FormataSalario, groupsTheThousandsAndGivesTwoDecimals)
{
    const struct {
        const char *numero, *texto;
    } casos[] = {
        {"1234567,5", "1.234.567,50"}, {"123456", "123.456,00"}, {"123", "123,00"}, {"1234", "1.234,00"},
        {"0,05", "0,05"},              {"12,345", "12,345"},    {"999999,99", "999.999,99"},
        {"-179,75", "-179,75"},        {"-1234,5", "-1.234,50"}, {"-0,00", "0,00"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormataSalario(QString::fromLatin1(c.numero)), QString::fromLatin1(c.texto)) << c.numero;
}

}  // namespace
