// The payroll register, opened by name and printed over the sample month: each person's blocks
// per cost centre with the footers of the stored totals, the company's footer as their sum, the
// unified kind, the summaries by cost-centre level, hours as hours and minutes, large amounts, the
// checks before printing, and each group's totals by event and INSS summary.
#include "support/Cadastros.h"
#include "support/FolhaCalculada.h"
#include "support/FormNaTela.h"
#include "support/FormTest.h"
#include "support/MovimentoExemplo.h"
#include "support/ReportText.h"

#include <tuple>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "UnitTreeComboEmpresas.h"
#include "controls/CurrencyEdit.h"
#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "helpers/UnitFuncoes.h"
#include "impressao/UnitImpressao.h"
#include "payroll/UnitRelatorioFolha.h"
#include "report/ReportFormat.h"

using namespace testsupport;
namespace ex = testsupport::exemplo;

namespace {

class RelatorioFolha : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ids = insereMovimentoExemplo(db());
        SetReportOutputFile(pasta.filePath(QStringLiteral("folha.pdf")));
    }
    void TearDown() override
    {
        SetReportOutputFile(QString());
        FormTest::TearDown();
    }

    // The register of March 2010 for the sample's company, monthly payroll.
    TfrmRelatorioFolha* abreFolha()
    {
        auto* f = abreComEmpresa0001<TfrmRelatorioFolha>(QStringLiteral("TfrmRelatorioFolha"));
        if (!f)
            return nullptr;
        f->dtMesRef->setDate(QDate(2010, 3, 15));
        return f;
    }

    static void alterna(QWidget* caixa)
    {
        caixa->setFocus();
        QTest::keyClick(caixa, Qt::Key_Space);
    }

    QString imprime(QWidget* f)
    {
        QFile::remove(pasta.filePath(QStringLiteral("folha.pdf")));
        teclaOk(f);
        return pdfText(pasta.filePath(QStringLiteral("folha.pdf")));
    }

    // The register with the summaries of each cost centre and department.
    QString imprimePorCentroEDepartamento()
    {
        auto* f = abreFolha();
        if (!f)
            return QString();
        alterna(f->cbResumoSecao);
        alterna(f->cbResumoDept);
        const QString texto = imprime(f);
        EXPECT_TRUE(semMensagens());
        return texto;
    }

    // The amounts after a caption, in the order printed.
    static QStringList valores(const QString& texto, const QString& rotulo)
    {
        QStringList v;
        // "F.G.T.S.:" is not the end of "BASE F.G.T.S.:"
        const QRegularExpression re(QStringLiteral("(?<!BASE )") + QRegularExpression::escape(rotulo)
                                    + QStringLiteral(R"(\s+(-?[\d.]+,\d\d))"));
        for (auto it = re.globalMatch(texto); it.hasNext();)
            v << it.next().captured(1);
        return v;
    }

    // A stored figure of the sample's monthly payroll: the sum of VALOR (or VALOR_BASE) of the
    // lines of these system events of a person in a cost centre (every person: nullopt).
    static vcl::Currency figura(std::optional<std::pair<ex::Pessoa, ex::Centro>> bloco, const QList<int>& sistemas, bool base)
    {
        vcl::Currency soma;
        for (const ex::Linha& l : ex::Linhas)
            if (l.tipo == ex::Mensal && sistemas.contains(l.sistema)
                && (!bloco || (l.pessoa == bloco->first && l.centro == bloco->second))) {
                const vcl::Currency v = base ? l.base : l.valor;
                if (v != ex::SemValor)
                    soma = soma + v;
            }
        return soma;
    }
    static QString reais(vcl::Currency c) { return vcl::formatFloat(QStringLiteral("#,##0.00"), c); }

    // The sample company's INSS settings: industry (507) with 2 % SAT and 20 % on partners and the
    // self-employed, this Simples option, 2,5 % third parties of the self-employed person and Ana's
    // exposure at 6 %.
    void configuraINSS(const char* simples)
    {
        executa("UPDATE FP_FPAS SET PERC_SAT = 2, PERC_SADE = 20 WHERE ID = 1");
        // the company's own RAT of 2 % (no FAP before 2010's)
        executa("INSERT INTO GE_EMPRESAS_SIMPLES (ID_EMPRESA, DATA, SIMPLES, ID_FPAS, RAT) VALUES (:E, '2010-01-01', :S, 1, 2)",
                {{"E", ids.empresa}, {"S", QString::fromLatin1(simples)}});
        executa("UPDATE FP_FUNCIONARIO_SADE SET AUT_TERC = 2.5 WHERE ID = :F", {{"F", ids.pessoas.at(ex::Pessoa::Autonomo)}});
        const qint64 vinteCinco = idHelp(db(), 203, QStringLiteral("04"));
        executa("INSERT INTO FP_ADIC_SAT (ID_OCORRENCIA, DATA, PERCENTUAL) VALUES (:O, '2010-01-01', 6)", {{"O", vinteCinco}});
        executa("INSERT INTO FP_FUNC_SADE_OCORRENCIA (ID_FUNC_SADE, ID_HELP, DATA) VALUES (:F, :O, '2009-01-01')",
                {{"F", ids.pessoas.at(ex::Pessoa::Ana)}, {"O", vinteCinco}});
    }
    // The text from a caption (a pattern), up to the next caption of a group's summary or the end.
    static QString secao(const QString& texto, const QString& titulo)
    {
        const QRegularExpressionMatch m = QRegularExpression(titulo).match(texto);
        if (!m.hasMatch())
            return QString();
        const qsizetype fim = texto.indexOf(QRegularExpression(QStringLiteral("Resumo (por|Geral|da Fila)")), m.capturedEnd());
        return texto.mid(m.capturedStart(), fim < 0 ? -1 : fim - m.capturedStart());
    }
    // A figure of the INSS summary (the PDF's text keeps the words of its caption, not their spacing).
    static QString inss(const QString& texto, const char* rotulo)
    {
        QStringList palavras;
        for (const QString& p : QString::fromLatin1(rotulo).split(u' ', Qt::SkipEmptyParts))
            palavras << QRegularExpression::escape(p);
        const QRegularExpression re(palavras.join(QStringLiteral(R"(\s*)")) + QStringLiteral(R"(\s+(\S+))"));
        return re.match(texto).captured(1);
    }

    QTemporaryDir pasta;
    ex::Ids ids;
};

struct Rotulo {
    const char* rotulo;
    QList<int> sistemas;
    bool base;
};
const Rotulo Rotulos[] = {
    {"TOTAL DE VENCIMENTOS:", {4500}, false},
    {"TOTAL DE DESCONTOS:", {4550}, false},
    {"VALOR LIQUIDO:", {4750}, false},
    {"BASE INSS EMPRESA:", {900, 5400, 5450, 3100, 5500, 5550, 450, 3500, 5700}, true},
    {"BASE F.G.T.S.:", {750, 3600}, true},
    {"F.G.T.S.:", {750, 3600}, false},
    {"BASE I.R.R.F.:", {800, 3550, 5750, 5350, 5100, 5200, 5150, 850, 5300, 3000, 5900, 5950, 6000, 5850, 5800, 4400}, true},
};

// Tab reads the "Folha" group before the groups beside it and passes its kinds without choosing
// any; Shift+Tab walks back through each of its boxes.
TEST_F(RelatorioFolha, tabReadsTheFolhaGroupFirstAndShiftTabSkipsNoneOfItsBoxes)
{
    auto* f = abreFolha();
    ASSERT_NE(f, nullptr);
    const QList<QWidget*> ida = testsupport::CaminhoDoTab(f, f->cbMensal);
    const QList<QWidget*> folha = {f->cbMensal, f->cbAdiantamento, f->cbAvulsa, f->cbSemanal, f->cbQuinzenal,
                                   f->cb13Sal, f->cbUnificado, f->cbComplemento};
    ASSERT_GE(ida.size(), folha.size() + 2);
    EXPECT_EQ(ida.mid(0, folha.size()), folha);
    EXPECT_LT(ida.indexOf(f->cbOrdem), ida.indexOf(f->cbSocio));
    EXPECT_LT(ida.indexOf(f->cbSocio), ida.indexOf(f->cbSeparaVencDesc));
    EXPECT_EQ(f->RetornaID_TP_Folha(), 1090);  // still the monthly payroll
    QList<QWidget*> volta = testsupport::CaminhoDoTab(f, f->cbComplemento, true);
    EXPECT_EQ(volta.mid(0, folha.size()), QList<QWidget*>(folha.rbegin(), folha.rend()));
    EXPECT_EQ(f->RetornaID_TP_Folha(), 1090);
    testsupport::GuardaImagem(f, QStringLiteral("h185a-relatorio-folha.png"));
}

TEST_F(RelatorioFolha, eachPersonsFooterIsItsStoredTotalsAndTheCompanysFooterTheirSum)
{
    auto* f = abreFolha();
    ASSERT_NE(f, nullptr);
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    testsupport::GuardaImagem(f, QStringLiteral("i87/form.png"));
    testsupport::GuardaCopia(pasta.filePath(QStringLiteral("folha.pdf")), QStringLiteral("i87/folha.pdf"));
    EXPECT_TRUE(texto.contains(QStringLiteral("FOLHA DE PAGAMENTO MENSAL"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Periodo : 01/03/2010 a 31/03/2010")));
    EXPECT_TRUE(texto.contains(QStringLiteral("0001 - EMPRESA EXEMPLO LTDA")));
    // Ana in both cost centres, then Bruno, Carla, the partner and the self-employed person
    const std::pair<ex::Pessoa, ex::Centro> blocos[] = {
        {ex::Pessoa::Ana, ex::Centro::Producao}, {ex::Pessoa::Ana, ex::Centro::Administracao},
        {ex::Pessoa::Bruno, ex::Centro::Administracao}, {ex::Pessoa::Carla, ex::Centro::Producao},
        {ex::Pessoa::Socio, ex::Centro::Nenhum}, {ex::Pessoa::Autonomo, ex::Centro::Nenhum}};
    for (const Rotulo& r : Rotulos) {
        QStringList esperado;
        for (const auto& b : blocos)
            esperado << reais(figura(b, r.sistemas, r.base));
        esperado << reais(figura(std::nullopt, r.sistemas, r.base));  // "Resumo Geral da Empresa"
        EXPECT_EQ(valores(texto, QString::fromLatin1(r.rotulo)), esperado) << r.rotulo;
    }
    EXPECT_EQ(texto.count(QStringLiteral("00001-ANA")), 2);
    EXPECT_EQ(texto.count(QStringLiteral("Resumo Geral da Empresa")), 1);
    // every value chosen is bound, none written into a statement
    for (auto it = f->SqlImpressos.cbegin(); it != f->SqlImpressos.cend(); ++it)
        for (const QString& v : {QStringLiteral("2010"), QStringLiteral("1090"), QStringLiteral("complemento = '")})
            EXPECT_FALSE(it.value().texto.contains(v)) << it.key().toStdString() << " " << v.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("C.C.: 001.000.0001")));
    EXPECT_TRUE(texto.contains(QStringLiteral("SAL BASE: 3.000,00")));
    // the lines printed are the stored ones, INSS shown on its own line
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("0101 INSS\\s+11,00\\s+198,00")))) << texto.toStdString();
}

// A total the movement does not hold (older data: a calculation that failed stored a null net pay,
// or no total of deductions) prints blank in the person's footer, never 0,00.
TEST_F(RelatorioFolha, aTotalTheMovementDoesNotHoldPrintsBlankNotZero)
{
    executa("UPDATE FP_MOVIMENTO_EVENTOS SET VALOR = NULL WHERE ID_EVENTO = :E AND ID_MOVIMENTO IN (SELECT ID FROM "
            "FP_MOVIMENTO WHERE ID_FUNC_SADE = :F AND ID_TP_PAGAMENTO = 1090)",
            {{"E", ids.eventos.at(4750)}, {"F", ids.pessoas.at(ex::Pessoa::Bruno)}});
    executa("DELETE FROM FP_MOVIMENTO_EVENTOS WHERE ID_EVENTO = :E AND ID_MOVIMENTO IN (SELECT ID FROM FP_MOVIMENTO "
            "WHERE ID_FUNC_SADE = :F AND ID_TP_PAGAMENTO = 1090)",
            {{"E", ids.eventos.at(4550)}, {"F", ids.pessoas.at(ex::Pessoa::Carla)}});
    auto* f = abreFolha();
    ASSERT_NE(f, nullptr);
    const QString texto = imprime(f);
    const std::pair<ex::Pessoa, ex::Centro> blocos[] = {
        {ex::Pessoa::Ana, ex::Centro::Producao}, {ex::Pessoa::Ana, ex::Centro::Administracao},
        {ex::Pessoa::Bruno, ex::Centro::Administracao}, {ex::Pessoa::Carla, ex::Centro::Producao},
        {ex::Pessoa::Socio, ex::Centro::Nenhum}, {ex::Pessoa::Autonomo, ex::Centro::Nenhum}};
    for (const auto& [rotulo, sistema, falta] :
         {std::tuple{"VALOR LIQUIDO:", 4750, ex::Pessoa::Bruno}, std::tuple{"TOTAL DE DESCONTOS:", 4550, ex::Pessoa::Carla}}) {
        QStringList esperado;
        for (const auto& b : blocos)
            if (b.first != falta)
                esperado << reais(figura(b, {sistema}, false));
        // the company's footer after the five that print
        const QStringList impressos = valores(texto, QString::fromLatin1(rotulo));
        EXPECT_EQ(impressos.size(), esperado.size() + 1) << rotulo;
        EXPECT_EQ(impressos.mid(0, esperado.size()), esperado) << rotulo;
        EXPECT_EQ(texto.count(QString::fromLatin1(rotulo)), 7) << rotulo;  // six blocks and the company
    }
}

TEST_F(RelatorioFolha, theUnifiedKindPrintsOneBlockPerPersonAndCostCentreWithItsFourKinds)
{
    // a one-off payment of Ana's in production beside her monthly one
    executa("INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF)"
            " VALUES (GEN_ID(GEN_FP_MOVIMENTO_ID, 1), :F, 1096, '1', 'N', '2010-03-01')",
            {{"F", ids.pessoas.at(ex::Pessoa::Ana)}});
    executa("INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO) VALUES (9001, '0040', 'GRATIFICAÇÃO', '1', 'V')");
    executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, VALOR)"
            " SELECT ID, :C, 9001, 250 FROM FP_MOVIMENTO WHERE ID_TP_PAGAMENTO = 1096",
            {{"C", ids.centros.at(ex::Centro::Producao)}});
    auto* f = abreFolha();
    ASSERT_NE(f, nullptr);
    alterna(f->cbUnificado);
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(f->cbSequencia->count(), 1);
    EXPECT_EQ(f->cbSequencia->currentText(), QStringLiteral("1; 2; 3; 4; 5"));
    EXPECT_FALSE(f->cbSequencia->isEnabled());
    for (QCheckBox* c : {f->cbMensal, f->cbSemanal, f->cbQuinzenal, f->cbAvulsa}) {
        EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    }
    EXPECT_FALSE(f->cb13Sal->isChecked());
    EXPECT_EQ(f->RetornaID_TP_Folha(), 1098);
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(texto.contains(QStringLiteral("FOLHA DE PAGAMENTO UNIFICADO"))) << texto.toStdString();
    EXPECT_EQ(f->SqlImpressos.value("sSQL_Cabecalho").parametros.value("TIPOS_PGTO"), QStringLiteral("1090|1091|1092|1096|1095|"));
    // Ana: two blocks, the one-off line once among her production lines
    EXPECT_EQ(texto.count(QStringLiteral("00001-ANA")), 2);
    EXPECT_EQ(texto.count(QString::fromUtf8("0040 GRATIFICAÇÃO")), 1);
    EXPECT_EQ(texto.count(QStringLiteral("0001 SALÁRIO")), 4) << texto.toStdString();  // Ana twice, Bruno, Carla
    // choosing the 13th salary leaves the unified kind and frees the four boxes
    alterna(f->cb13Sal);
    tecla(f, Qt::Key_Tab);
    EXPECT_FALSE(f->cbUnificado->isChecked());
    for (QCheckBox* c : {f->cbMensal, f->cbSemanal, f->cbQuinzenal, f->cbAvulsa}) {
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    }
    EXPECT_EQ(f->RetornaID_TP_Folha(), 1093);
}

// A person transferred to another company of the office after the month keeps the month's
// register of the company that paid it: March printed again after ANA left for company 0002 on
// 30/04 is the register printed before, her salary type and amounts as they were.
TEST_F(RelatorioFolha, aTransferAfterTheMonthLeavesTheOriginsRegisterOfTheMonthAsItWas)
{
    auto* f = abreFolha();
    ASSERT_NE(f, nullptr);
    const QString antes = imprime(f);
    ASSERT_FALSE(antes.isEmpty());
    const qint64 destino = insereEmpresa(db(), QStringLiteral("0002"), QStringLiteral("EMPRESA DO GRUPO LTDA"));
    transfere(db(), ids.pessoas.at(ex::Pessoa::Ana), destino, QStringLiteral("00001"), QDate(2010, 4, 30));
    f = abreFolha();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(imprime(f).toStdString(), antes.toStdString());
}

// Her son counts for income tax and family allowance since 2000: March's register of the company
// that paid it prints "DEP SF: 1  DEP IR: 1" on her line, and prints it the same after she left
// for company 0002 on 30/04, which counts him from then on its own copy of his periods.
TEST_F(RelatorioFolha, aTransferAfterTheMonthLeavesTheOriginsDependantsOnTheRegisterOfTheMonth)
{
    const qint64 ana = ids.pessoas.at(ex::Pessoa::Ana);
    const qint64 filho = valorSql(db(), QStringLiteral("select GEN_ID(GEN_GE_PESSOAS_ID, 1) from RDB$DATABASE")).toLongLong();
    executaSql(db(), QStringLiteral("insert into GE_PESSOAS (ID, NOME_RED, NOME) values (:P, 'PEDRO', 'PEDRO')"), {{"P", filho}});
    executaSql(db(),
               QStringLiteral("insert into FP_DEPENDENTES (ID, CODIGO, ID_PESSOA_RESP, ID_PESSOA_DEP) values (1, '001', "
                              "(select ID_PESSOAS from FP_FUNCIONARIO_SADE where ID = :F), :P)"),
               {{"F", ana}, {"P", filho}});
    for (const char* tipo : {"I", "S"})
        executaSql(db(),
                   QStringLiteral("insert into FP_DEPENDENTES_EMPRESA (ID_DEPENDENTES, ID_FUNCSADE, DATA_INICIAL, FLAG, TIPO) "
                                  "values (1, :F, '2000-01-01', 'S', :T)"),
                   {{"F", ana}, {"T", QString::fromLatin1(tipo)}});
    auto* f = abreFolha();
    ASSERT_NE(f, nullptr);
    const QString antes = imprime(f);
    ASSERT_TRUE(antes.simplified().contains(QStringLiteral("DEP SF: 1 DEP IR: 1"))) << antes.toStdString();
    const qint64 destino = insereEmpresa(db(), QStringLiteral("0002"), QStringLiteral("EMPRESA DO GRUPO LTDA"));
    const qint64 vinculo = transfere(db(), ana, destino, QStringLiteral("00001"), QDate(2010, 4, 30));
    f = abreFolha();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(imprime(f).toStdString(), antes.toStdString());
    EXPECT_EQ(valorSql(db(), QStringLiteral("select QTD_DEP_IR from DEPENDENTES_IR(:F, '2010-05-01')"), {{"F", vinculo}}).toInt(), 1);
}

TEST_F(RelatorioFolha, aSummaryByDepartmentSeparatesAndOrdersByCostCentre)
{
    auto* f = abreFolha();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->cbSeparaCCusto->currentIndex(), 1);
    alterna(f->cbResumoDept);
    EXPECT_EQ(f->cbSeparaCCusto->currentIndex(), 0);
    EXPECT_FALSE(f->cbSeparaCCusto->isEnabled());
    EXPECT_TRUE(f->cbOrdenarCCusto->isChecked());
    EXPECT_FALSE(f->cbOrdenarCCusto->isEnabled());
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(f->SqlImpressos.value("sSQL_Cabecalho").texto.contains(
        QStringLiteral("order by fp_funcionario_sade.id_empresa, fp_centro_custo.c_custo")));
    // the persons without cost centre, then production, then administration, each summarised
    qsizetype antes = texto.indexOf(QRegularExpression(QStringLiteral("Resumo por Departamento :\\s+\\.\\s+\\.")));
    EXPECT_GE(antes, 0) << texto.toStdString();
    for (const char* t : {"PRODUÇÃO - 001", "ADMINISTRAÇÃO - 002"}) {
        const qsizetype onde = texto.indexOf(QString::fromUtf8("Resumo por Departamento : ") + QString::fromUtf8(t));
        EXPECT_GT(onde, antes) << t;
        antes = onde;
    }
    // production's footer sums Ana's and Carla's production blocks
    EXPECT_EQ(valores(texto, QStringLiteral("TOTAL DE VENCIMENTOS:")).mid(3, 3),
              (QStringList{"1.800,00", "900,00", "2.700,00"}))
        << texto.toStdString();
}

TEST_F(RelatorioFolha, aCompanyListPrintsEachCompanyWithItsOwnHoursAndTheListsFooter)
{
    // a second company, whose hours print as hours and minutes, with one employee
    const qint64 segunda = insereEmpresa(db(), QStringLiteral("0002"), QStringLiteral("SEGUNDA EMPRESA"));
    const qint64 felipe = insereFuncionario(db(), segunda, QStringLiteral("00001"), QStringLiteral("FELIPE"));
    executa("INSERT INTO FP_PARAMETRO_VALORES (ID_PARAMETRO, ID_EMPRESA, VALOR) VALUES (30, :E, '1')", {{"E", segunda}});
    executa("INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF)"
            " VALUES (GEN_ID(GEN_FP_MOVIMENTO_ID, 1), :F, 1090, '1', 'N', '2010-03-01')",
            {{"F", felipe}});
    executa("INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO) VALUES (9002, '0060', 'HORAS EXTRAS', '1', 'H')");
    const struct {
        qint64 movimento;
        qint64 evento;
        const char* referencia;
        const char* valor;
    } linhas[] = {
        {ids.movimentos.at({ex::Pessoa::Ana, ex::Mensal}), 9002, "7.5", "100"},
        {-1, 9002, "7.5", "100"},
        {-1, ids.eventos.at(50), "30", "2000"},
        {-1, ids.eventos.at(4500), nullptr, "2000"},
        {-1, ids.eventos.at(4750), nullptr, "2000"},
    };
    for (const auto& l : linhas)
        executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_EVENTO, REFERENCIA, VALOR)"
                " SELECT ID, :E, :R, :V FROM FP_MOVIMENTO WHERE ID = :M OR (:M = -1 AND ID_FUNC_SADE = :F)",
                {{"M", l.movimento}, {"F", felipe}, {"E", l.evento},
                 {"R", l.referencia ? QVariant(QString::fromLatin1(l.referencia)) : QVariant()}, {"V", QString::fromLatin1(l.valor)}});
    executa("INSERT INTO GE_FILAS (ID, NOME) VALUES (1, 'FILA TESTE')");
    executa("INSERT INTO GE_EMPRESAS_FILAS VALUES (1, :A)", {{"A", ids.empresa}});
    executa("INSERT INTO GE_EMPRESAS_FILAS VALUES (1, :B)", {{"B", segunda}});

    auto* f = abreFolha();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->cbGeralFila->isEnabled());
    alterna(f->rbSelecaoFila);
    digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
    tecla(f, Qt::Key_Tab);
    ASSERT_EQ(f->EmpresasClientDataSet.size(), 2u);
    // the list's companies have cost centres
    EXPECT_TRUE(f->cbGeralFila->isEnabled());
    EXPECT_TRUE(f->ComboEditSelecaoIndividual->isEnabled());
    EXPECT_TRUE(f->cbResumoDept->isEnabled());
    EXPECT_FALSE(f->cbCCNulo->isEnabled());
    alterna(f->cbGeralFila);
    alterna(f->cbImprimirAfastamento);
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    const qsizetype primeira = texto.indexOf(QStringLiteral("0001 - EMPRESA EXEMPLO LTDA"));
    const qsizetype segundaEmpresa = texto.indexOf(QStringLiteral("0002 - SEGUNDA EMPRESA"));
    const qsizetype fila = texto.indexOf(QStringLiteral("Resumo da Fila"));
    EXPECT_TRUE(primeira >= 0 && primeira < segundaEmpresa && segundaEmpresa < fila) << texto.toStdString();
    const QRegularExpression horas(QStringLiteral("0060 HORAS EXTRAS\\s+(7,\\d\\d)"));
    EXPECT_EQ(horas.match(texto.mid(primeira, segundaEmpresa - primeira)).captured(1), QStringLiteral("7,50"));
    EXPECT_EQ(horas.match(texto.mid(segundaEmpresa)).captured(1), QStringLiteral("7,30"));
    EXPECT_EQ(texto.count(QStringLiteral("Resumo Geral da Empresa")), 2);
    // the list's footer: both companies' totals
    EXPECT_EQ(valores(texto.mid(fila), QStringLiteral("TOTAL DE VENCIMENTOS:")),
              QStringList{reais(figura(std::nullopt, {4500}, false) + vcl::Currency::fromInt(2000))});
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Afastado em 16/03/2010 por \\S+")))) << texto.toStdString();
    // the list's totals by event: both companies' lines
    EXPECT_TRUE(texto.mid(fila).contains(QRegularExpression(QStringLiteral("0060-HORAS EXTRAS\\s+[\\d,]+\\s+200,00"))))
        << texto.mid(fila).toStdString();
}

TEST_F(RelatorioFolha, onlySummariesGroupTheSituationsAsTheyStandInThePeriod)
{
    // Carla leaves in April: active in March, after Bruno's dismissal in the order of dates
    executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2010-04-10' WHERE ID = :F",
            {{"F", ids.pessoas.at(ex::Pessoa::Carla)}});
    auto* f = abreFolha();
    ASSERT_NE(f, nullptr);
    alterna(f->cbTotalizarSituacao);
    EXPECT_TRUE(f->cbSepararSituacao->isChecked());
    EXPECT_FALSE(f->cbSepararSituacao->isEnabled());
    alterna(f->cbSomenteResumo);
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_FALSE(texto.contains(QStringLiteral("00001-ANA"))) << texto.toStdString();
    EXPECT_EQ(texto.count(QString::fromUtf8("Resumo por Situação : Ativos")), 1) << texto.toStdString();
    EXPECT_EQ(texto.count(QString::fromUtf8("Resumo por Situação : Desligados")), 1);
    const auto bloco = [](ex::Pessoa p, ex::Centro c) { return std::optional(std::pair{p, c}); };
    const vcl::Currency ativos = figura(bloco(ex::Pessoa::Ana, ex::Centro::Producao), {4500}, false)
                                 + figura(bloco(ex::Pessoa::Ana, ex::Centro::Administracao), {4500}, false)
                                 + figura(bloco(ex::Pessoa::Carla, ex::Centro::Producao), {4500}, false)
                                 + figura(bloco(ex::Pessoa::Socio, ex::Centro::Nenhum), {4500}, false)
                                 + figura(bloco(ex::Pessoa::Autonomo, ex::Centro::Nenhum), {4500}, false);
    EXPECT_EQ(valores(texto, QStringLiteral("TOTAL DE VENCIMENTOS:")),
              (QStringList{reais(ativos), reais(figura(bloco(ex::Pessoa::Bruno, ex::Centro::Administracao), {4500}, false)),
                           reais(figura(std::nullopt, {4500}, false))}));
}

TEST_F(RelatorioFolha, aFortnightPrintsThePaymentOfItsSequence)
{
    // Ana's two fortnights of March, both stored under the month
    executa("INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO) VALUES (9003, '0070', 'QUINZENA', '1', 'V')");
    for (const auto& [sequencia, valor] : {std::pair{"1", "900"}, std::pair{"2", "950"}}) {
        executa("INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF)"
                " VALUES (GEN_ID(GEN_FP_MOVIMENTO_ID, 1), :F, 1092, :S, 'N', '2010-03-01')",
                {{"F", ids.pessoas.at(ex::Pessoa::Ana)}, {"S", QString::fromLatin1(sequencia)}});
        executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, VALOR)"
                " SELECT ID, :C, 9003, :V FROM FP_MOVIMENTO WHERE ID_TP_PAGAMENTO = 1092 AND SEQUENCIA = :S",
                {{"C", ids.centros.at(ex::Centro::Producao)}, {"V", QString::fromLatin1(valor)}, {"S", QString::fromLatin1(sequencia)}});
    }
    auto* f = abreFolha();
    ASSERT_NE(f, nullptr);
    alterna(f->cbQuinzenal);
    tecla(f, Qt::Key_Tab);
    EXPECT_FALSE(f->cbMensal->isChecked());
    ASSERT_EQ(f->cbSequencia->count(), 2);
    EXPECT_TRUE(f->cbSequencia->isEnabled());
    escolhe(f->cbSequencia, QStringLiteral("2"));
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(texto.contains(QStringLiteral("FOLHA DE PAGAMENTO QUINZENAL"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Periodo : 16/03/2010 a 31/03/2010")));
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("0070 QUINZENA\\s+950,00"))));
    EXPECT_FALSE(texto.contains(QStringLiteral("900,00")));
}

TEST_F(RelatorioFolha, anHourReferencePrintsAsHoursAndMinutesWhenTheCompanySaysSo)
{
    executa("INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO) VALUES (9002, '0060', 'HORAS EXTRAS', '1', 'H')");
    executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, REFERENCIA, VALOR) VALUES (:M, :C, 9002, 7.5, 100)",
            {{"M", ids.movimentos.at({ex::Pessoa::Ana, ex::Mensal})}, {"C", ids.centros.at(ex::Centro::Producao)}});
    // a salary past a million
    executa("UPDATE FP_FUNCIONARIO_SADE_SALARIO SET VALOR = 1234567.5 WHERE ID_FUNC_SADE = :F",
            {{"F", ids.pessoas.at(ex::Pessoa::Ana)}});
    const struct {
        const char* parametro;  // parameter 30 of the company; null: none
        const char* referencia;
    } casos[] = {{"1", "7,30"}, {"2", "7,50"}, {nullptr, "7,50"}};
    for (const auto& c : casos) {
        executa("DELETE FROM FP_PARAMETRO_VALORES WHERE ID_PARAMETRO = 30");
        if (c.parametro)
            executa("INSERT INTO FP_PARAMETRO_VALORES (ID_PARAMETRO, ID_EMPRESA, VALOR) VALUES (30, :E, :V)",
                    {{"E", ids.empresa}, {"V", QString::fromLatin1(c.parametro)}});
        auto* f = abreFolha();
        ASSERT_NE(f, nullptr);
        const QString texto = imprime(f);
        EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("0060 HORAS EXTRAS\\s+%1\\s+100,00").arg(c.referencia))))
            << (c.parametro ? c.parametro : "-") << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("SAL BASE: 1.234.567,50"))) << texto.toStdString();
        // the company's total adds the stored hours and prints them as the line does
        EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("0060-HORAS EXTRAS\\s+%1\\s+100,00").arg(c.referencia))))
            << (c.parametro ? c.parametro : "-");
        f->close();
    }
}

TEST_F(RelatorioFolha, amountsGroupTheirThousandsHoweverLong)
{
    const struct {
        const char *numero, *texto;
    } casos[] = {{"0", "0,00"}, {"12,5", "12,50"}, {"1234,5", "1.234,50"}, {"123456,78", "123.456,78"},
                 {"1234567,5", "1.234.567,50"}, {"1234567890,12", "1.234.567.890,12"}, {"-1234,5", "-1.234,50"}};
    for (const auto& c : casos)
        EXPECT_EQ(FormataFloat(QString::fromLatin1(c.numero)), QString::fromLatin1(c.texto)) << c.numero;
    EXPECT_DOUBLE_EQ(DecToMin(7.5), 7.30);
    EXPECT_DOUBLE_EQ(DecToMin(8.25), 8.15);
    EXPECT_DOUBLE_EQ(DecToMin(2.0), 2.0);
}

// (A payment kind is always chosen: every touch of a kind's box ticks it.)
TEST_F(RelatorioFolha, theChecksBeforePrintingSayWhatIsMissing)
{
    const struct {
        std::function<void(TfrmRelatorioFolha*)> prepara;
        const char* mensagem;
    } casos[] = {
        {[](TfrmRelatorioFolha* f) { alterna(f->cbAtivos); alterna(f->cbDemitidos); }, "Selecione uma situação válida."},
        {[](TfrmRelatorioFolha* f) {
             for (QCheckBox* c : {f->cbSocio, f->cbAutonomo, f->cbEstagiario, f->cbFuncionario})
                 alterna(c);
         },
         "Selecione uma classe válida."},
        {[](TfrmRelatorioFolha* f) {
             // the code deleted: no company (a code of none is refused and keeps the one chosen)
             f->ComboEditSelecaoEmpresaFila->setFocus();
             f->ComboEditSelecaoEmpresaFila->selectAll();
             QTest::keyClick(f->ComboEditSelecaoEmpresaFila, Qt::Key_Delete);
             tecla(f, Qt::Key_Tab);
         },
         "Selecione uma empresa válida."},
        {[](TfrmRelatorioFolha* f) { f->dtMesRef->setDate(QDate(2010, 4, 15)); }, "Empresa sem movimento no período selecionado."},
    };
    for (const auto& c : casos) {
        auto* f = abreFolha();
        ASSERT_NE(f, nullptr);
        c.prepara(f);
        mensagens().limpar();
        EXPECT_TRUE(imprime(f).isEmpty()) << c.mensagem;
        EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8(c.mensagem)});
        f->close();
    }
}

TEST_F(RelatorioFolha, theCompanysSummaryTotalsItsPrintedLinesByEventWithItsInssSummary)
{
    configuraINSS("0");
    auto* f = abreFolha();
    ASSERT_NE(f, nullptr);
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    testsupport::GuardaCopia(pasta.filePath(QStringLiteral("folha.pdf")), QStringLiteral("i88/resumo.pdf"));
    const QString resumo = secao(texto, QStringLiteral("Resumo Geral da Empresa"));
    ASSERT_FALSE(resumo.isEmpty()) << texto.toStdString();
    // every event printed on the payslips of the month, once, with the sums of its lines (an INSS
    // line prints even at zero, another only above it)
    const QList<int> inssSistemas{900, 5400, 5450, 3100, 5500, 5550, 450, 3500, 5700};
    for (const ex::Evento& e : ex::Eventos) {
        if (e.classe == '3')
            continue;
        vcl::Currency valor, referencia;
        bool impresso = false;
        for (const ex::Linha& l : ex::Linhas)
            if (l.tipo == ex::Mensal && l.sistema == e.sistema && (l.valor > vcl::Currency() || inssSistemas.contains(l.sistema))) {
                impresso = true;
                valor += l.valor;
                referencia += l.referencia == ex::SemValor ? vcl::Currency() : l.referencia;
            }
        const QString rotulo = QString::fromLatin1(e.codigo) + u'-' + QString::fromUtf8(e.descricao);
        const QRegularExpression re(QRegularExpression::escape(rotulo) + QStringLiteral(R"(\s+([\d.]+,\d\d)\s+([\d.]+,\d\d))"));
        const QRegularExpressionMatch m = re.match(resumo);
        EXPECT_EQ(m.hasMatch(), impresso) << e.codigo << resumo.toStdString();
        if (impresso) {
            EXPECT_EQ(m.captured(1), reais(referencia)) << e.codigo;
            EXPECT_EQ(m.captured(2), reais(valor)) << e.codigo;
        }
        EXPECT_EQ(resumo.count(rotulo), impresso ? 1 : 0) << e.codigo;
    }
    // employees' bases 4.650,00 at 20 % + 2 % and third parties 5,8 %; partner's and self-employed
    // person's 4.000,00 at 20 %, the self-employed person's third parties 2,5 % of 1.000,00; Ana's
    // 3.000,00 at 6 % of additional RAT; the company's RAT of 2 % (93,00) inside the employer share
    // printed with its rate
    const struct {
        const char *rotulo, *valor;
    } figuras[] = {
        {"Total de Ativos   :", "3"},          {"Total Desligados  :", "1"},         {"Total Afastados   :", "1"},
        {"Codigo FPAS       :", "507"},        {"Pro-Labore        :", "3.000,00"},  {"Aut - Remuneracao :", "1.000,00"},
        {"FGTS              :", "372,00"},     {"Segurados         :", "902,00"},    {"Parte Empresa     :", "1.823,00"},
        {"Outras Entidades  :", "294,70"},     {"Deducao INSS      :", "0,00"},      {"Total a Recolher  :", "3.019,70"},
        {"PIS sobre Folha   :", "0,00"},       {"RAT x FAP 2,0000% :", "93,00"},    {"RAT Adicional     :", "180,00"},
    };
    ASSERT_TRUE(resumo.contains(QStringLiteral("RESUMO DO INSS"))) << resumo.toStdString();
    for (const auto& c : figuras)
        EXPECT_EQ(inss(resumo, c.rotulo), QString::fromLatin1(c.valor)) << c.rotulo << resumo.toStdString();
}

TEST_F(RelatorioFolha, aSimplesCompanyPrintsTheShortSummaryWhoseCostCentreStillShowsTheOtherEntities)
{
    configuraINSS("2");
    auto* f = abreFolha();
    ASSERT_NE(f, nullptr);
    alterna(f->cbResumoSecao);
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    const QString empresa = secao(texto, QStringLiteral("Resumo Geral da Empresa"));
    const QString producao = secao(texto, QString::fromUtf8("Resumo por Centro de Custo : PRODUÇÃO"));
    ASSERT_FALSE(empresa.isEmpty()) << texto.toStdString();
    ASSERT_FALSE(producao.isEmpty()) << texto.toStdString();
    for (const char* rotulo : {"Parte Empresa", "Outras Entidades", "RAT "})
        EXPECT_FALSE(empresa.contains(QString::fromLatin1(rotulo))) << rotulo;
    EXPECT_EQ(inss(empresa, "Total a Recolher  :"), QStringLiteral("902,00"));
    EXPECT_FALSE(producao.contains(QStringLiteral("Parte Empresa")));
    // production: Ana's 1.800,00 and Carla's 900,00 at 5,8 %
    EXPECT_EQ(inss(producao, "Outras Entidades  :"), QStringLiteral("156,60")) << producao.toStdString();
    EXPECT_EQ(inss(producao, "Segurados         :"), QStringLiteral("270,00"));
    EXPECT_EQ(inss(producao, "Total Afastados   :"), QStringLiteral("1"));
    // the summaries of each section and of the company
    EXPECT_EQ(texto.count(QStringLiteral("RESUMO DO INSS")), 4);
}

TEST_F(RelatorioFolha, thePisOnPayrollOfASummaryIsItsOwnPayrollsAndCostCentres)
{
    // PIS on payroll: 18,00 on Ana's production lines, 12,00 on administration's, and 5,00 more
    // in a complement of the month
    configuraINSS("0");
    executa("UPDATE GE_EMPRESAS_FOLHA SET PIS_FOLHA = 'S' WHERE ID_EMPRESA = :E", {{"E", ids.empresa}});
    executa("INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO) VALUES (9004, '0400', 'PIS SOBRE FOLHA', '3', 'V')");
    executa("INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) VALUES (4450, 9004)");
    for (const auto& [centro, valor] : {std::pair{ex::Centro::Producao, "18"}, std::pair{ex::Centro::Administracao, "12"}})
        executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, VALOR) VALUES (:M, :C, 9004, :V)",
                {{"M", ids.movimentos.at({ex::Pessoa::Ana, ex::Mensal})}, {"C", ids.centros.at(centro)}, {"V", QString::fromLatin1(valor)}});
    executa("INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF)"
            " VALUES (GEN_ID(GEN_FP_MOVIMENTO_ID, 1), :F, 1090, '1', 'S', '2010-03-01')",
            {{"F", ids.pessoas.at(ex::Pessoa::Ana)}});
    executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, VALOR)"
            " SELECT ID, :C, 9004, 5 FROM FP_MOVIMENTO WHERE COMPLEMENTO = 'S'",
            {{"C", ids.centros.at(ex::Centro::Producao)}});
    const QString texto = imprimePorCentroEDepartamento();
    // the lines without a cost centre are no department's whose code starts with 0
    const struct {
        const char *titulo, *pis;
    } casos[] = {
        {"Resumo Geral da Empresa", "30,00"},
        {"Resumo por Departamento : PRODUÇÃO", "18,00"},
        {"Resumo por Departamento :\\s+\\.\\s+\\.", "0,00"},
        {"Resumo por Centro de Custo : PRODUÇÃO", "18,00"},
        {"Resumo por Centro de Custo : ADMINISTRAÇÃO", "12,00"},
        {"Resumo por Centro de Custo :\\s+\\.\\s+\\.", "0,00"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(inss(secao(texto, QString::fromUtf8(c.titulo)), "PIS sobre Folha   :"), QString::fromLatin1(c.pis))
            << c.titulo << texto.toStdString();
}

// Each group's employer share, other entities and RAT are cut on their own: the last group of a
// level takes what the others' cuts left of the group around it, so the cost centres add up to
// their department's and the departments to the company's, to the cent.
TEST_F(RelatorioFolha, theSummariesOfALevelAddUpToTheGroupAroundThemToTheCent)
{
    configuraINSS("0");
    // 0,07 more of Ana's base in each cost centre: 0,0154 of employer share and 0,0042 of RAT each
    for (const ex::Centro c : {ex::Centro::Producao, ex::Centro::Administracao})
        insereLinhaExemplo(db(), ids, {ex::Pessoa::Ana, ex::Mensal, c, 450, ex::SemValor, ex::reais(0), ex::reais(7)});
    const QString texto = imprimePorCentroEDepartamento();
    const auto figura = [&](const char* titulo, const char* rotulo) {
        return vcl::Currency::parse(inss(secao(texto, QString::fromUtf8(titulo)), rotulo).remove(u'.')).value_or(ex::SemValor);
    };
    const char* const centros[] = {"Resumo por Centro de Custo : PRODUÇÃO", "Resumo por Centro de Custo : ADMINISTRAÇÃO",
                                   "Resumo por Centro de Custo :\\s+\\.\\s+\\."};
    const char* const departamentos[] = {"Resumo por Departamento : PRODUÇÃO", "Resumo por Departamento : ADMINISTRAÇÃO",
                                         "Resumo por Departamento :\\s+\\.\\s+\\."};
    // (a department's lines each at their cost centre's FPAS, else the company's: its third
    // parties add up with the others' too)
    const struct {
        const char *rotulo, *empresa;
        bool departamentos;
    } casos[] = {
        // employees' 4.650,14 at 22 % and the partners' 4.000,00 at 20 %; 5,8 % and 2,5 % of
        // 1.000,00; Ana's 3.000,14 at 6 %
        {"Parte Empresa     :", "1.823,03", true},
        {"Outras Entidades  :", "294,70", true},
        {"RAT Adicional     :", "180,01", true},
        {"Total a Recolher  :", "3.019,73", false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(inss(secao(texto, QStringLiteral("Resumo Geral da Empresa")), c.rotulo), QString::fromLatin1(c.empresa)) << c.rotulo;
        const vcl::Currency empresa = figura("Resumo Geral da Empresa", c.rotulo);
        for (const auto* nivel : {&centros, &departamentos}) {
            if (nivel == &departamentos && !c.departamentos)
                continue;
            vcl::Currency soma;
            for (const char* t : *nivel)
                soma += figura(t, c.rotulo);
            EXPECT_EQ(soma, empresa) << c.rotulo << " " << (*nivel)[0] << texto.toStdString();
        }
    }
    // the administration comes last: the cent the cuts lost is its
    EXPECT_EQ(inss(secao(texto, QString::fromUtf8(centros[0])), "Parte Empresa     :"), QStringLiteral("594,01"));
    EXPECT_EQ(inss(secao(texto, QString::fromUtf8(centros[1])), "Parte Empresa     :"), QStringLiteral("429,02"));
    EXPECT_EQ(inss(secao(texto, QString::fromUtf8(departamentos[1])), "Parte Empresa     :"), QStringLiteral("429,02"));
    EXPECT_EQ(inss(secao(texto, QString::fromUtf8(centros[1])), "RAT Adicional     :"), QStringLiteral("72,01"));
}

// June 2024 of FPAS 515 calculated by the engine and stored: 1.800,00, 3.000,00 with a dependant and
// 9.000,00, in a company whose own RAT of 3 % its FAP of 0,5000 halves.
class RelatorioFolhaCalculada : public FormTest {
protected:
    TestDatabase::Modelo modeloDoBanco() const override { return TestDatabase::Modelo::NovaInstalacao; }
    void SetUp() override
    {
        FormTest::SetUp();
        const qint64 empresa = empresaCalculada(db(), QStringLiteral("0001"), QStringLiteral("EMPRESA CALCULADA LTDA"));
        executa("INSERT INTO GE_EMPRESAS_SIMPLES (ID_EMPRESA, DATA, SIMPLES, ID_FPAS, RAT, FAP) VALUES (:E, '2024-01-01', '0',"
                " (SELECT ID FROM FP_FPAS WHERE CODIGO = '000515'), 3, 0.5)",
                {{"E", empresa}});
        pessoas = pessoasDoMes(empresa);
        ASSERT_EQ(calculaMensal(db(), pessoas, QDate(2024, 6, 1)), QStringList());
        SetReportOutputFile(pasta.filePath(QStringLiteral("folha.pdf")));
    }
    virtual QList<qint64> pessoasDoMes(qint64 empresa) { return mensalistasDoTeto(db(), empresa); }
    void TearDown() override
    {
        SetReportOutputFile(QString());
        FormTest::TearDown();
    }

    // The register of June 2024, monthly payroll, printed by OK; with the cost centres' and the
    // departments' summaries when asked.
    QString imprimeJunho(bool resumos = false)
    {
        auto* f = abreComEmpresa0001<TfrmRelatorioFolha>(QStringLiteral("TfrmRelatorioFolha"));
        if (!f)
            return QString();
        f->dtMesRef->setDate(QDate(2024, 6, 15));
        if (resumos)
            for (QWidget* caixa : {static_cast<QWidget*>(f->cbResumoSecao), static_cast<QWidget*>(f->cbResumoDept)}) {
                caixa->setFocus();
                QTest::keyClick(caixa, Qt::Key_Space);
            }
        QFile::remove(pasta.filePath(QStringLiteral("folha.pdf")));
        teclaOk(f);
        const QString texto = pdfText(pasta.filePath(QStringLiteral("folha.pdf")));
        f->close();
        return texto;
    }
    // The last amount printed after a caption (a pattern): the company's footer or summary.
    static vcl::Currency ultimo(const QString& texto, const char* rotulo)
    {
        const QRegularExpression re(QStringLiteral("(?<!BASE )") + QString::fromUtf8(rotulo)
                                    + QStringLiteral(R"(\s+(-?[\d.]+,\d\d))"));
        QString ultimo;
        for (auto it = re.globalMatch(texto); it.hasNext();)
            ultimo = it.next().captured(1);
        return vcl::CurrencyEdit::parseBrazilian(ultimo).value_or(vcl::Currency::fromInt(-1));
    }

    QList<qint64> pessoas;
    QTemporaryDir pasta;
};

// The company's net is its earnings less its deductions while every person's movement holds a net;
// a person whose movement holds none adds nothing to it, and the company's footer says how many.
TEST_F(RelatorioFolhaCalculada, theNetTotalSaysHowManyPersonsTheMovementHoldsNoNetFor)
{
    const struct {
        int semLiquido;
        const char* aviso;  // nullptr: none printed
    } casos[] = {{0, nullptr}, {1, "1 pessoa sem líquido no movimento"}, {2, "2 pessoas sem líquido no movimento"}};
    for (const auto& c : casos) {
        for (int i = 0; i < c.semLiquido; ++i)
            executa("DELETE FROM FP_MOVIMENTO_EVENTOS WHERE ID_MOVIMENTO IN (SELECT ID FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :F)"
                    " AND ID_EVENTO = (SELECT IDEVENTO FROM FP_EVENTOS_SISTEMA_CONFIG WHERE IDEVENTOSISTEMA = 4750)",
                    {{"F", pessoas[i]}});
        const QString texto = imprimeJunho();
        EXPECT_TRUE(semMensagens());
        const vcl::Currency vencimentos = ultimo(texto, "TOTAL DE VENCIMENTOS:"), descontos = ultimo(texto, "TOTAL DE DESCONTOS:"),
                            liquido = ultimo(texto, "VALOR LIQUIDO:");
        if (!c.aviso) {
            EXPECT_EQ(vencimentos - descontos, liquido) << texto.toStdString();
            EXPECT_FALSE(texto.contains(QStringLiteral("sem líquido no movimento"))) << texto.toStdString();
        } else {
            EXPECT_LT(liquido, vencimentos - descontos);
            EXPECT_EQ(texto.count(QString::fromUtf8(c.aviso)), 1) << texto.toStdString();
        }
        if (c.semLiquido == 2) {
            testsupport::GuardaCopia(pasta.filePath(QStringLiteral("folha.pdf")), QStringLiteral("folha-registro-sem-liquido.pdf"));
        }
    }
}

// A closed month prints as it closed: June 2024's FGTS base is 13.800,00 and its FGTS 1.104,00, and
// stays so when BRUNO is dismissed on 05/07 with June's FGTS (240,00) typed in the termination
// entry: which guide collects June's FGTS is the termination's matter, not the paper's.
TEST_F(RelatorioFolhaCalculada, aClosedMonthPrintsTheSameWhenALaterTerminationCarriesItsFgts)
{
    const auto figuras = [](const QString& texto) {
        return std::pair{ultimo(texto, "BASE F\\.G\\.T\\.S\\.:"), ultimo(texto, "F\\.G\\.T\\.S\\.:")};
    };
    const auto antes = figuras(imprimeJunho());
    EXPECT_EQ(antes.first, *vcl::Currency::parse(QStringLiteral("13800.00")));
    EXPECT_EQ(antes.second, *vcl::Currency::parse(QStringLiteral("1104.00")));
    executa("INSERT INTO FP_RESCISAO_CONFIG (CODIGO, DESCRICAO, ID_HELP_RAIS, ID_HELP_SEFIP, ID_HELP_CAGED, FERIAS_PROP, DEC_TERC,"
            " ARTIGO479, ARTIGO480, DEST_FGTS) SELECT '901', 'SEM JUSTA CAUSA', MIN(ID), MIN(ID), MIN(ID), 'S', 'S', 'N', 'N', '1'"
            " FROM GE_HELP");
    executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2024-07-05' WHERE ID = :F", {{"F", pessoas[1]}});
    executa("INSERT INTO FP_LANCAMENTO_RESCISAO (ID, ID_FUNC_SADE, ID_RESC_CONFIG, DATADESLIG, COMPLEMENTO, FGTSMESANTERIOR)"
            " SELECT GEN_ID(GEN_FP_LANCAMENTO_RESCISAO_ID, 1), :F, ID, '2024-07-05', 'N', 240 FROM FP_RESCISAO_CONFIG"
            " WHERE CODIGO = '901'",
            {{"F", pessoas[1]}});
    const QString depois = imprimeJunho();
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(figuras(depois), antes) << depois.toStdString();
}

// The employer's share is 20 % and the company's RAT adjusted by its FAP, 1,5 %, of the whole
// 13.800,00: 2.967,00, of which RAT x FAP 207,00, printed with its rate; with the insured's
// 1.308,50 and the other entities' 5,8 % (800,40) the register's INSS summary comes to 5.075,90.
// A company with no RAT typed is named in its place, not paid at a rate nobody chose unsaid.
TEST_F(RelatorioFolhaCalculada, theEmployersShareTakesTheCompanysRatAdjustedByItsFap)
{
    const QString texto = imprimeJunho();
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(ultimo(texto, "RAT\\s+x\\s+FAP\\s+1,5000%\\s*:"), *vcl::Currency::parse(QStringLiteral("207.00"))) << texto.toStdString();
    testsupport::GuardaCopia(pasta.filePath(QStringLiteral("folha.pdf")), QStringLiteral("folha-registro-rat-fap.pdf"));
    for (const auto& [rat, fap, alerta] : {std::tuple{"null", "0.5", "RAT não informado"}, std::tuple{"2.5", "0.5", "RAT diferente de 1, 2 ou 3"},
                                           std::tuple{"3", "0.4", "FAP fora de 0,5000 a 2,0000"}}) {
        executa(QStringLiteral("UPDATE GE_EMPRESAS_SIMPLES SET RAT = %1, FAP = %2").arg(QLatin1String(rat), QLatin1String(fap)));
        const QString semRat = imprimeJunho();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("RAT x FAP\\s*:\\s*") + QString::fromUtf8(alerta)).match(semRat).hasMatch())
            << alerta << semRat.toStdString();
    }

    EXPECT_EQ(ultimo(texto, "Segurados\\s*:"), *vcl::Currency::parse(QStringLiteral("1308.50"))) << texto.toStdString();
    EXPECT_EQ(ultimo(texto, "Parte\\s+Empresa\\s*:"), *vcl::Currency::parse(QStringLiteral("2967.00")));
    EXPECT_EQ(ultimo(texto, "Outras\\s+Entidades\\s*:"), *vcl::Currency::parse(QStringLiteral("800.40")));
    EXPECT_EQ(ultimo(texto, "Total\\s+a\\s+Recolher\\s*:"), *vcl::Currency::parse(QStringLiteral("5075.90")));
}

// The stored INSS base is the employer's, the whole remuneration (Lei 8.212/91 art. 22 I); the
// insured's stops at the ceiling of 7.786,02 (art. 28 §5): CARLA's 9.000,00 is the employer's base
// and 7.786,02 hers; the company's are 13.800,00 and 1.800,00 + 3.000,00 + 7.786,02 = 12.586,02.
TEST_F(RelatorioFolhaCalculada, theEmployersBaseIsTheWholeRemunerationAndTheInsuredsStopsAtTheCeiling)
{
    const QString texto = imprimeJunho();
    EXPECT_TRUE(semMensagens());
    const auto valores = [&](const char* rotulo) {
        QStringList v;
        const QRegularExpression re(QString::fromUtf8(rotulo) + QStringLiteral(R"(\s+(-?[\d.]+,\d\d))"));
        for (auto it = re.globalMatch(texto); it.hasNext();)
            v << it.next().captured(1);
        return v;
    };
    // ANA, BRUNO, CARLA, then the company's footer
    EXPECT_EQ(valores("BASE INSS EMPRESA:"), QStringList({"1.800,00", "3.000,00", "9.000,00", "13.800,00"})) << texto.toStdString();
    EXPECT_EQ(valores("BASE INSS SEGURADO:"), QStringList({"1.800,00", "3.000,00", "7.786,02", "12.586,02"}));
    EXPECT_FALSE(texto.contains(QStringLiteral("BASE I.N.S.S.")));
    testsupport::GuardaCopia(pasta.filePath(QStringLiteral("folha.pdf")), QStringLiteral("folha-registro-bases-inss.pdf"));
}

// The same June with CARLA (9.000,00) in a production cost centre of FPAS 507 of its own (whose table
// says RAT 2 %): RAT x FAP is the company's for every cost centre (Decreto 3.048/99 art. 202-A), 3 %
// x 0,5, so production's employer share is 9.000,00 x (20 % + 1,5 %) = 1.935,00 (not its FPAS's
// 2 % x 0,5, 1.890,00) and its other entities 5,8 % = 522,00.
class RelatorioFolhaCentroProprio : public RelatorioFolhaCalculada {
protected:
    QList<qint64> pessoasDoMes(qint64 empresa) override
    {
        executa("UPDATE FP_FPAS SET PERC_SAT = 2 WHERE CODIGO = '000507'");
        const qint64 producao = insereCentroCusto(db(), empresa, QStringLiteral("0010000001"), QString::fromUtf8("PRODUÇÃO"));
        executa("UPDATE FP_CENTRO_CUSTO SET ID_FPAS = (SELECT ID FROM FP_FPAS WHERE CODIGO = '000507') WHERE ID = :C",
                {{"C", producao}});
        return mensalistasDoTeto(db(), empresa, producao);
    }
};

TEST_F(RelatorioFolhaCentroProprio, theCompanysFapAdjustsTheRatOfACostCentreOfItsOwnFpas)
{
    const QString texto = imprimeJunho(true);
    EXPECT_TRUE(semMensagens());
    const auto secao = [&](const char* titulo) {
        const QRegularExpressionMatch m = QRegularExpression(QString::fromUtf8(titulo)).match(texto);
        const qsizetype fim = texto.indexOf(QRegularExpression(QStringLiteral("Resumo (por|Geral|da Fila)")), m.capturedEnd());
        return m.hasMatch() ? texto.mid(m.capturedStart(), fim < 0 ? -1 : fim - m.capturedStart()) : QString();
    };
    // the cost centre's summary by its own FPAS; the department's line by line, each line by its
    // cost centre's
    const QString producao = secao("Resumo por Centro de Custo : PRODUÇÃO");
    ASSERT_FALSE(producao.isEmpty()) << texto.toStdString();
    EXPECT_EQ(ultimo(producao, "Parte\\s+Empresa\\s*:"), *vcl::Currency::parse(QStringLiteral("1935.00"))) << producao.toStdString();
    EXPECT_EQ(ultimo(producao, "Outras\\s+Entidades\\s*:"), *vcl::Currency::parse(QStringLiteral("522.00")));
    EXPECT_EQ(ultimo(producao, "Segurados\\s*:"), *vcl::Currency::parse(QStringLiteral("908.86")));
    const QString departamento = secao("Resumo por Departamento : PRODUÇÃO");
    ASSERT_FALSE(departamento.isEmpty()) << texto.toStdString();
    EXPECT_EQ(ultimo(departamento, "Parte\\s+Empresa\\s*:"), *vcl::Currency::parse(QStringLiteral("1935.00")))
        << departamento.toStdString();
    testsupport::GuardaCopia(pasta.filePath(QStringLiteral("folha.pdf")), QStringLiteral("folha-registro-centro-fap.pdf"));
}

}  // namespace

// The chosen cost centres (with "no cost centre" or without) print their blocks alone, the same
// with ten thousand more cost centres than exist (far more than 32000 characters joined); the
// companies and cost centres reach the statements through the run's lists, never as text.
TEST_F(RelatorioFolha, theChosenCostCentresOfAnySizePrintTheirBlocksAlone)
{
    auto* f = abreFolha();
    ASSERT_NE(f, nullptr);
    f->tabCCusto = {{{QStringLiteral("ID"), ids.centros.at(ex::Centro::Producao)}, {QStringLiteral("ID_EMPRESA"), ids.empresa}}};
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    const auto bloco = [](ex::Pessoa p, ex::Centro c) { return std::optional(std::pair{p, c}); };
    const QStringList producao = valores(texto, QStringLiteral("TOTAL DE VENCIMENTOS:"));
    ASSERT_GE(producao.size(), 2) << texto.toStdString();
    EXPECT_EQ(producao.mid(0, 2), (QStringList{reais(figura(bloco(ex::Pessoa::Ana, ex::Centro::Producao), {4500}, false)),
                                               reais(figura(bloco(ex::Pessoa::Carla, ex::Centro::Producao), {4500}, false))}));
    EXPECT_EQ(texto.count(QStringLiteral("00001-ANA")), 1) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("BRUNO")));
    const QString cabecalho = f->SqlImpressos.value(QStringLiteral("sSQL_Cabecalho")).texto;
    EXPECT_TRUE(cabecalho.contains(QStringLiteral("'CENTROS'")));
    EXPECT_FALSE(cabecalho.contains(QStringLiteral(":CCUSTOS")));
    EXPECT_FALSE(f->SqlImpressos.value(QStringLiteral("sSQL_Cabecalho")).parametros.contains(QStringLiteral("CCUSTOS")));

    for (qint64 id = 1000000; id < 1010000; ++id)
        f->tabCCusto.push_back({{QStringLiteral("ID"), id}, {QStringLiteral("ID_EMPRESA"), ids.empresa}});
    std::vector<int64_t> centros;
    for (const QVariantMap& c : f->tabCCusto)
        centros.push_back(c.value(QStringLiteral("ID")).toLongLong());
    ASSERT_GT(MontaListaParaSQL(centros).size(), 32000);
    const QString muitos = imprime(f);
    EXPECT_TRUE(semMensagens());
    for (const Rotulo& r : Rotulos)
        EXPECT_EQ(valores(muitos, QString::fromLatin1(r.rotulo)), valores(texto, QString::fromLatin1(r.rotulo))) << r.rotulo;
    EXPECT_EQ(muitos.count(QStringLiteral("00001-ANA")), 1);

    // "no cost centre" adds the partner's and the self-employed person's blocks
    ASSERT_TRUE(f->cbCCNulo->isEnabled());
    alterna(f->cbCCNulo);
    const QString comNulo = imprime(f);
    const QStringList vencimentos = valores(comNulo, QStringLiteral("TOTAL DE VENCIMENTOS:"));
    ASSERT_GE(vencimentos.size(), 4) << comNulo.toStdString();
    EXPECT_EQ(vencimentos.mid(0, 4), (QStringList{producao.mid(0, 2)} << reais(figura(bloco(ex::Pessoa::Socio, ex::Centro::Nenhum), {4500}, false))
                                                                       << reais(figura(bloco(ex::Pessoa::Autonomo, ex::Centro::Nenhum), {4500}, false))));
    EXPECT_FALSE(comNulo.contains(QStringLiteral("BRUNO")));
}
