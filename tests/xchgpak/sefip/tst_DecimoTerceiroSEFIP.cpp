// The 13th salary in the SEFIP of the months it is paid, over a year the engine calculated and
// stored on a new installation: the first instalment in November, the final in December, each
// month's file written through the form's OK as the clerk writes it, its record 30 held against
// the FGTS lines the instalments stored.
#include "sefip/UnitIntegracaoSEFIP.h"

#include "Mensagens.h"
#include "controls/MaskEdit.h"
#include "core/Currency.h"
#include "core/GlobalDataModule.h"
#include "helpers/UnitFuncoes.h"
#include "support/Cadastros.h"
#include "support/FolhaCalculada.h"
#include "support/RelatorioTest.h"
#include "support/SefipExemplo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <vector>

using namespace testsupport;
using namespace testsupport::campos;

namespace {

// ANA of company 0001 at 3.000,00 since 02/01/2020 with what the SEFIP asks of her and of the
// company; her months calculated by each test.
class SefipDaAnaTest : public RelatorioTest {
protected:
    TestDatabase::Modelo modeloDoBanco() const override { return TestDatabase::Modelo::NovaInstalacao; }
    void SetUp() override
    {
        RelatorioTest::SetUp();
        empresa = empresaCalculada(db(), QStringLiteral("0001"), QStringLiteral("SUPERMERCADO CALCULADO LTDA"));
        ana = mensalista(db(), empresa, QStringLiteral("00001"), QStringLiteral("ANA"), "3000.00", QDate(2020, 1, 2));
        // what the SEFIP asks of the company, its responsible person and the worker
        executa("UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '12345678000195', CEP = '01310100',"
                " ENDERECO = 'RUA DAS FLORES 12', BAIRRO = 'CENTRO',"
                " ID_CNAE = (SELECT ID FROM FP_CNAE WHERE CODIGO = '4711302') WHERE ID = :E",
                {{"E", empresa}});
        executa(s("INSERT INTO GE_RESPONSAVEIS (ID, CODIGO, NOME, TIPO_DOC, NUM_DOC, CONTATO, ENDERECO, NUMERO, BAIRRO,"
                  " CEP, ID_MUNICIPIO) VALUES (7, '0007', 'JOSÉ DA SILVA', '1', '12345678909', 'JOSÉ', 'DAS FLORES', '12',"
                  " 'CENTRO', '01001000', (SELECT ID FROM GE_CIDADES WHERE CODIGO = '3550308'))"));
        executa("UPDATE GE_EMPRESAS_FOLHA SET SEFIP_ID_COD_REC_FGTS = :C, ID_RESP_INTEGRACOES = 7, SEFIP_TP_CENTRAL = '0',"
                " ID_GPS = :G WHERE ID_EMPRESA = :E",
                {{"C", idHelp(db(), 201, QStringLiteral("115"))}, {"G", idHelp(db(), 4, QStringLiteral("2100"))},
                 {"E", empresa}});
        executa("UPDATE GE_PESSOAS SET PIS = '12034567899', DATA_NASCIMENTO = '1990-05-15', NUMERO_CARTEIRA = '1234567',"
                " SERIE_CARTEIRA = '00012' WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)",
                {{"F", ana}});
        executa("UPDATE FP_FUNCIONARIO_SADE SET CATEGORIA_TRABALHADOR = :K, MATRICULA = '000123' WHERE ID = :F",
                {{"K", idHelp(db(), 200, QStringLiteral("01"))}, {"F", ana}});
        executa("UPDATE FP_CARGOS SET CBO = (SELECT ID FROM FP_CBO WHERE CODIGO = '521110') WHERE ID = 71");
        RegistroMaquina()->setValue(ChaveCnpjFornecedorSEFIP(), QStringLiteral("99888777000100"));
        SetEmpresaAtual(empresa, QStringLiteral("0001"), QStringLiteral("SUPERMERCADO CALCULADO LTDA"));
    }

    // The stored base of the system event's lines in the instalment of the month.
    vcl::Currency baseDaParcela(const QDate& mes, int parcela, int sistema)
    {
        return *vcl::Currency::parse(
            valor("SELECT CAST(COALESCE(SUM(E.VALOR_BASE), 0) AS VARCHAR(20)) FROM FP_MOVIMENTO M"
                  " JOIN FP_MOVIMENTO_EVENTOS E ON E.ID_MOVIMENTO = M.ID"
                  " JOIN FP_EVENTOS_SISTEMA_CONFIG C ON C.IDEVENTO = E.ID_EVENTO AND C.IDEVENTOSISTEMA = :S"
                  " WHERE M.ID_FUNC_SADE = :F AND M.ID_TP_PAGAMENTO = 1093 AND M.SEQUENCIA = :P AND M.DATA_REF = :R",
                  {{"S", sistema}, {"F", ana}, {"P", QString::number(parcela)}, {"R", mes}})
                .toString());
    }

    // The month's SEFIP written through the form with the payrolls ticked, the clerk asked to
    // write the checking copy of a month of the FGTS Digital and saying yes; record 30 of Ana.
    // The form opened by its registered name, the company and the competence typed, the boxes
    // of the payrolls pressed (each toggles what the form ticked), the rest chosen; OK not yet.
    TfrmIntegracaoSEFIP* preenche(const char* mes, const std::vector<QCheckBox* (*)(TfrmIntegracaoSEFIP*)>& aperta)
    {
        QFile::remove(arquivo());
        auto* f = abre<TfrmIntegracaoSEFIP>(QStringLiteral("TfrmIntegracaoSEFIP"));
        EXPECT_NE(f, nullptr);
        if (!f)
            return nullptr;
        digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
        tecla(f, Qt::Key_Tab);
        digita(f->medtMesAno, QString::fromLatin1(mes));
        tecla(f, Qt::Key_Tab);
        for (auto caixaDe : aperta) {
            QCheckBox* caixa = caixaDe(f);
            caixa->setFocus();
            QTest::keyClick(caixa, Qt::Key_Space);
        }
        pessoas(f);
        escolhe(f->ComboBoxTipoFolha, s("1 -  NORMAL"));
        escolhe(f->ComboBoxTipoInss, s("1 -  NO PRAZO"));
        escolhe(f->ComboBoxTipoFGTS, s("1 -  NO PRAZO"));
        f->ComboBoxModalidade->setFocus();
        QTest::keyClick(f->ComboBoxModalidade, Qt::Key_Home);
        escolheArquivoDialogo(f, f->bbtnSelecaoDir, arquivo());
        mensagens().limpar();
        mensagens().responder(mbYes);
        return f;
    }

    QString registro30(const char* mes, const std::vector<QCheckBox* (*)(TfrmIntegracaoSEFIP*)>& aperta)
    {
        auto* f = preenche(mes, aperta);
        if (!f)
            return {};
        for (auto caixaDe : aperta)
            EXPECT_TRUE(caixaDe(f)->isChecked());
        teclaOk(f);
        const QString competencia = QString::fromLatin1(mes);
        EXPECT_EQ(mensagens().textos(),
                  (QStringList{s("A competência %1 não é mais declarada pela SEFIP: desde a competência 03/2024 o FGTS é"
                                 " declarado pelo eSocial e recolhido pelo FGTS Digital; a SEFIP serve até a competência"
                                 " 02/2024.\nGravar o arquivo assim mesmo, só como conferência do mês?")
                                   .arg(competencia),
                               s("Arquivo de conferência da SEFIP gravado. Ele não é declaração: a competência %1 se"
                                 " declara pelo eSocial e se recolhe pelo FGTS Digital.")
                                   .arg(competencia)}))
            << mensagens().textos().join(u'|').toStdString();
        f->close();
        QFile a(arquivo());
        if (!a.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no file for " << mes;
            return {};
        }
        for (const QByteArray& l : a.readAll().split('\n'))
            if (l.startsWith("30"))
                return QString::fromLatin1(l.trimmed());
        ADD_FAILURE() << "no record 30 for " << mes;
        return {};
    }

    QString arquivo() const { return pasta.filePath(QStringLiteral("SEFIP.RE")); }
    static QString centavos(vcl::Currency v) { return QString::number(v.raw() / 100).rightJustified(15, u'0'); }

    qint64 empresa = 0, ana = 0;
};

// November's payroll and the 13th's first instalment paid on the 27th; December's payroll and the
// final instalment paid on the 18th.
class DecimoTerceiroSefipTest : public SefipDaAnaTest {
protected:
    void SetUp() override
    {
        SefipDaAnaTest::SetUp();
        ASSERT_EQ(calculaMensal(db(), {ana}, QDate(2026, 11, 1)), QStringList());
        ASSERT_EQ(calcula13Salario(db(), {ana}, QDate(2026, 11, 1), 1, QDate(2026, 11, 27)), QStringList());
        ASSERT_EQ(calculaMensal(db(), {ana}, QDate(2026, 12, 1)), QStringList());
        ASSERT_EQ(calcula13Salario(db(), {ana}, QDate(2026, 12, 1), 2, QDate(2026, 12, 18)), QStringList());
    }
};

// ANA's vacation of 16/06 to 15/07/2026 paid on 12/06 with the 13th's first instalment, then the
// monthly payrolls of June and July, which carry the vacation's days of each month.
class FeriasNoSefipTest : public SefipDaAnaTest {
protected:
    void SetUp() override
    {
        SefipDaAnaTest::SetUp();
        ASSERT_EQ(feriasCalculada(db(), ana, QDate(2020, 1, 2), 2025, QDate(2026, 6, 16), QDate(2026, 7, 15),
                                  QDate(2026, 6, 12), true),
                  QStringList());
        ASSERT_EQ(calculaMensal(db(), {ana}, QDate(2026, 6, 1)), QStringList());
        ASSERT_EQ(calculaMensal(db(), {ana}, QDate(2026, 7, 1)), QStringList());
    }
};

// The FGTS is due on the 13th salary in the month it is paid (Lei 8.036/90 art. 15): record 30's
// "remuneração 13º" (positions 183-197) of November is the first instalment and that of December
// the rest, each the base of its instalment's FGTS lines, together the 13th salary; the 13th's
// INSS base, whole in December, is not what the field holds.
TEST_F(DecimoTerceiroSefipTest, eachMonthDeclaresTheThirteenthPaidInItByItsFgtsLines)
{
    const vcl::Currency primeira = baseDaParcela(QDate(2026, 11, 1), 1, 3600);
    const vcl::Currency final = baseDaParcela(QDate(2026, 12, 1), 2, 3600);
    // the law's figures: half of 3.000,00 in November, the other half in December
    EXPECT_EQ(primeira, vcl::Currency::fromInt(1500));
    EXPECT_EQ(final, vcl::Currency::fromInt(1500));
    EXPECT_EQ(baseDaParcela(QDate(2026, 12, 1), 2, 3500), vcl::Currency::fromInt(3000));

    const struct {
        const char* mes;
        QCheckBox* (*parcela)(TfrmIntegracaoSEFIP*);
        vcl::Currency decimo;
    } casos[] = {
        {"11/2026", [](TfrmIntegracaoSEFIP* f) { return f->CheckBox1Parcela; }, primeira},
        {"12/2026", [](TfrmIntegracaoSEFIP* f) { return f->CheckBox2Parcela; }, final},
    };
    for (const auto& c : casos) {
        const QString r = registro30(c.mes, {c.parcela});
        ASSERT_EQ(r.size(), 360) << c.mes;
        EXPECT_EQ(r.mid(32, 11), "12034567899") << c.mes;
        // the month's salary beside it
        EXPECT_EQ(r.mid(167, 15), centavos(vcl::Currency::fromInt(3000))) << c.mes;
        EXPECT_EQ(r.mid(182, 15), centavos(c.decimo)) << c.mes << " " << r.toStdString();
    }
}

// A month in which an instalment of the 13th salary was paid is declared with it or not at all
// (Lei 8.036/90 art. 15): the form, as it opens ("Mensal" ticked alone), names the payroll left
// out and writes nothing; so does it when the clerk leaves out the month's own payroll.
TEST_F(DecimoTerceiroSefipTest, aMonthIsNotDeclaredWithoutAPayrollCalculatedInIt)
{
    using Caixa = QCheckBox* (*)(TfrmIntegracaoSEFIP*);
    const Caixa mensal = [](TfrmIntegracaoSEFIP* f) { return f->CheckBoxMensal; };
    const Caixa primeira = [](TfrmIntegracaoSEFIP* f) { return f->CheckBox1Parcela; };
    const Caixa segunda = [](TfrmIntegracaoSEFIP* f) { return f->CheckBox2Parcela; };
    const struct {
        const char* mes;
        std::vector<Caixa> aperta;
        const char* falta;
        Caixa foco;
    } casos[] = {
        {"11/2026", {}, "13º Sal - 1º Parcela (folha calculada na competência 11/2026).", primeira},
        {"12/2026", {}, "13º Sal - 2º Parcela (folha calculada na competência 12/2026).", segunda},
        {"11/2026", {primeira, mensal}, "Mensal (folha calculada na competência 11/2026).", mensal},
    };
    for (const auto& c : casos) {
        auto* f = preenche(c.mes, c.aperta);
        ASSERT_NE(f, nullptr);
        teclaOk(f);
        EXPECT_EQ(mensagens().textos(), QStringList{s("Preencha corretamente os campos abaixo:\n\n") + s(c.falta)}) << c.mes;
        EXPECT_EQ(QApplication::focusWidget(), c.foco(f)) << c.mes;
        EXPECT_FALSE(QFile::exists(arquivo())) << c.mes;
        f->close();
    }
}

// The layout takes one FPAS per establishment, its record 10's: a worker of a cost centre of
// FPAS 736 (other entities 2,7 %, the rate its GPS charges) is declared under the company's. The
// file is written, and the clerk is told so, with the cost centre named, before it.
TEST_F(DecimoTerceiroSefipTest, aCostCentreOfAnotherFpasIsNamedBeforeTheFile)
{
    // the company's own settings: FPAS 515 (other entities 5,8 %)
    executa("INSERT INTO GE_EMPRESAS_SIMPLES (ID_EMPRESA, DATA, SIMPLES, ID_FPAS, ID_GPS, RAT) VALUES (:E, '2020-01-01', '0',"
            " (SELECT ID FROM FP_FPAS WHERE CODIGO = '000515'), :G, 1)",
            {{"E", empresa}, {"G", idHelp(db(), 4, QStringLiteral("2100"))}});
    const qint64 padaria = insereCentroCusto(db(), empresa, QStringLiteral("0000000002"), QStringLiteral("PADARIA"));
    executa("UPDATE FP_CENTRO_CUSTO SET ID_FPAS = (SELECT ID FROM FP_FPAS WHERE CODIGO = '000736') WHERE ID = :C",
            {{"C", padaria}});
    const qint64 bruno =
        mensalista(db(), empresa, QStringLiteral("00002"), QStringLiteral("BRUNO"), "2000.00", QDate(2021, 3, 1), 0, padaria);
    executa("UPDATE GE_PESSOAS SET PIS = '17033259504', DATA_NASCIMENTO = '1991-07-20', NUMERO_CARTEIRA = '7654321',"
            " SERIE_CARTEIRA = '00034' WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)",
            {{"F", bruno}});
    executa("UPDATE FP_FUNCIONARIO_SADE SET CATEGORIA_TRABALHADOR = :K, MATRICULA = '000124' WHERE ID = :F",
            {{"K", idHelp(db(), 200, QStringLiteral("01"))}, {"F", bruno}});
    ASSERT_EQ(calculaMensal(db(), {bruno}, QDate(2026, 11, 1)), QStringList());

    auto* f = preenche("11/2026", {[](TfrmIntegracaoSEFIP* f) { return f->CheckBox1Parcela; }});
    ASSERT_NE(f, nullptr);
    teclaOk(f);
    const QStringList textos = mensagens().textos();
    ASSERT_EQ(textos.size(), 3) << textos.join(u'|').toStdString();
    EXPECT_EQ(textos.at(1),
              s("A SEFIP declara um só FPAS por estabelecimento, o da empresa: os trabalhadores destes centros de custo de"
                " FPAS próprio vão declarados no FPAS da empresa, e suas outras entidades diferem das da GPS do centro de"
                " custo.\nEmpresa 0001 - SUPERMERCADO CALCULADO LTDA, FPAS 515: centro de custo 0000000002 - PADARIA, FPAS 736"));
    f->close();
    QFile a(arquivo());
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    int trabalhadores = 0;
    for (const QByteArray& l : a.readAll().split('\n')) {
        if (l.startsWith("10")) {
            EXPECT_EQ(l.mid(218, 3), "515");
        }
        trabalhadores += l.startsWith("30");
    }
    EXPECT_EQ(trabalhadores, 2);
}

// The FGTS is due on the 13th's instalment in the month it is paid (Lei 8.036/90 art. 15): the
// vacation's first instalment, 1.500,00 (half of 3.000,00, Lei 4.749/65 art. 2 par. 2), is June's
// "remuneração 13º" (positions 183-197) once, by the vacation that paid it, and nothing of it is
// July's, though the monthly payrolls of both months show the deposit of their days; each month's
// remuneration is its days worked and of vacation with the vacation's third, 3.500,00.
TEST_F(FeriasNoSefipTest, theVacationsInstalmentIsDeclaredOnceInTheMonthItWasPaid)
{
    const vcl::Currency primeira = *vcl::Currency::parse(
        valor("SELECT CAST(COALESCE(SUM(E.VALOR_BASE), 0) AS VARCHAR(20)) FROM FP_MOVIMENTO M"
              " JOIN FP_MOVIMENTO_EVENTOS E ON E.ID_MOVIMENTO = M.ID"
              " JOIN FP_EVENTOS_SISTEMA_CONFIG C ON C.IDEVENTO = E.ID_EVENTO AND C.IDEVENTOSISTEMA = 3600"
              " WHERE M.ID_FUNC_SADE = :F AND M.ID_TP_PAGAMENTO = 1094",
              {{"F", ana}})
            .toString());
    EXPECT_EQ(primeira, vcl::Currency::fromInt(1500));
    const struct {
        const char* mes;
        vcl::Currency decimo;
    } casos[] = {{"06/2026", primeira}, {"07/2026", vcl::Currency()}};
    for (const auto& c : casos) {
        const QString r = registro30(c.mes, {});
        ASSERT_EQ(r.size(), 360) << c.mes;
        EXPECT_EQ(r.mid(167, 15), centavos(vcl::Currency::fromInt(3500))) << c.mes;
        EXPECT_EQ(r.mid(182, 15), centavos(c.decimo)) << c.mes << " " << r.toStdString();
    }
}

}  // namespace
