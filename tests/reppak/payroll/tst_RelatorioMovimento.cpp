// The listings of income tax, social security and net pay, opened by name and printed over the
// sample month (with vacation income tax and two more months of Ana added): the rows of the
// events chosen, the subtotals per month or per person, the situation at the month, the totals
// against the stored lines.
#include "support/Cadastros.h"
#include "support/FolhaCalculada.h"
#include "support/RelatorioTest.h"
#include "support/ListagensExemplo.h"
#include "support/MovimentoExemplo.h"
#include "support/ReportText.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <optional>

#include "UnitTreeComboEmpresas.h"
#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "impressao/UnitImpressao.h"
#include "payroll/UnitRelatorioFolha.h"
#include "payroll/UnitRelatorioIRRF.h"
#include "payroll/UnitRelatorioINSS.h"
#include "payroll/UnitRelatorioInformeRendimentos.h"
#include "payroll/UnitRelatorioRelacaoBancaria.h"
#include "payroll/UnitRelatorioSindicais.h"
#include "payroll/UnitRelatorioValorLiquido.h"
#include "support/FormNaTela.h"

using namespace testsupport;
namespace ex = testsupport::exemplo;

namespace {

class RelatorioMovimento : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        ids = insereMovimentoExemplo(db());
        // the income tax of March's vacations, withheld on their own payment (kind 1094): Ana's, the
        // partner's and the self-employed's; the monthly payroll carries a copy of Ana's, which is
        // not its own tax
        executa("INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO) VALUES (9001, '0211', 'IRRF FÉRIAS', '2', 'V')");
        executa("INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) VALUES (3200, 9001)");
        linhaDeFerias(ex::Pessoa::Ana, ids.centros.at(ex::Centro::Producao), 9001, "50.00", "900.00");
        linhaDeFerias(ex::Pessoa::Socio, QVariant(), ids.eventos.at(5600), "30.00", "500.00");
        linhaDeFerias(ex::Pessoa::Autonomo, QVariant(), ids.eventos.at(5650), "20.00", "400.00");
        linha(ex::Pessoa::Ana, ex::Mensal, ids.centros.at(ex::Centro::Producao), 9001, "50.00", "900.00");
        // Ana's April and May
        for (const auto& [mes, irrf, base] : {std::tuple{4, "100.00", "1500.00"}, std::tuple{5, "110.00", "1600.00"}}) {
            executa("INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF,"
                    " DATAPAGAMENTO, CALCULA_COMPLEMENTOS) VALUES (GEN_ID(GEN_FP_MOVIMENTO_ID, 1), :F, 1090, '1', 'N', :R, :R, 'N')",
                    {{"F", ids.pessoas.at(ex::Pessoa::Ana)}, {"R", QDate(2010, mes, 1)}});
            const qint64 m = valor("SELECT ID FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :F AND DATA_REF = :R",
                                   {{"F", ids.pessoas.at(ex::Pessoa::Ana)}, {"R", QDate(2010, mes, 1)}})
                                 .toLongLong();
            executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, VALOR, VALOR_BASE)"
                    " VALUES (:M, :C, :E, :V, :B)",
                    {{"M", m}, {"C", ids.centros.at(ex::Centro::Producao)}, {"E", ids.eventos.at(800)}, {"V", irrf}, {"B", base}});
        }
    }

    // A line of the person's vacation paid in March, its movement made on the first.
    void linhaDeFerias(ex::Pessoa p, const QVariant& centro, qint64 evento, const char* v, const char* b)
    {
        const QVariantMap pessoa{{"F", ids.pessoas.at(p)}, {"R", QDate(2010, 3, 1)}};
        if (valor("SELECT COUNT(*) FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :F AND ID_TP_PAGAMENTO = 1094 AND DATA_REF = :R",
                  pessoa)
                .toInt()
            == 0) {
            insereGozo(db(), ids.pessoas.at(p), QDate(2010, 3, 1));
            executa("INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF,"
                    " DATAPAGAMENTO, CALCULA_COMPLEMENTOS) VALUES (GEN_ID(GEN_FP_MOVIMENTO_ID, 1), :F, 1094, '1', 'N', :R, :R, 'N')",
                    pessoa);
        }
        const qint64 m =
            valor("SELECT ID FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :F AND ID_TP_PAGAMENTO = 1094 AND DATA_REF = :R", pessoa)
                .toLongLong();
        executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, VALOR, VALOR_BASE)"
                " VALUES (:M, :C, :E, :V, :B)",
                {{"M", m}, {"C", centro}, {"E", evento}, {"V", v}, {"B", b}});
    }

    void linha(ex::Pessoa p, int tipo, const QVariant& centro, qint64 evento, const char* v, const char* b)
    {
        executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, VALOR, VALOR_BASE)"
                " VALUES (:M, :C, :E, :V, :B)",
                {{"M", ids.movimentos.at({p, tipo})}, {"C", centro}, {"E", evento}, {"V", v}, {"B", b}});
    }

    template <class F>
    F* abreForm(const char* nome, QDate de, QDate ate = QDate())
    {
        auto* f = abre<F>(QString::fromLatin1(nome));
        EXPECT_NE(f, nullptr);
        if (!f)
            return nullptr;
        f->dtRef->setDate(de);
        if constexpr (std::is_base_of_v<TfrmRelatorioImposto, F>)
            f->dtRefim->setDate(ate.isValid() ? ate : de);
        escolheEmpresa(f, de);
        return f;
    }

    void todasPessoas(TfrmPadraoSelecaoEmpFilaCCFunc* f) { pessoas(f); }

    // The amounts after each caption in the listing, in order (its blanks as the PDF keeps them).
    static QStringList valores(const QString& texto, const QString& rotulo)
    {
        QStringList v;
        const QRegularExpression re(QRegularExpression::escape(rotulo.simplified()).replace(QStringLiteral("\\ "), QStringLiteral("\\s+")) + QStringLiteral(R"(\s+([\d.]+,\d\d)(?:\s+([\d.]+,\d\d))?)"));
        for (auto it = re.globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            v << (m.captured(2).isEmpty() ? m.captured(1) : m.captured(1) + u'/' + m.captured(2));
        }
        return v;
    }

    ex::Ids ids;
};

TEST_F(RelatorioMovimento, incomeTaxOfVacationAloneListsOnlyTheVacationEvents)
{
    auto* f = abreForm<TfrmRelatorioIRRF>("TfrmRelatorioIRRF", ex::referencia());
    ASSERT_NE(f, nullptr);
    alterna(f->CheckBoxSalario);
    alterna(f->CheckBoxCompFerias);
    alterna(f->CheckBoxRescisao);
    todasPessoas(f);
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(texto.contains(QStringLiteral("I.R.R.F"))) << texto.toStdString();
    // one subtotal per kind of person in March: Ana, the partner, the self-employed
    EXPECT_EQ(valores(texto, QStringLiteral("TOTAL :")), (QStringList{"900,00/50,00", "500,00/30,00", "400,00/20,00"}))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("71,74")));  // Ana's monthly income tax
    for (const char* tipo : {"FUNC.", "SÓCIO", "AUT."})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(tipo))) << tipo;
    // every system event is bound, none written into the statement
    for (const char* n : {"3200", "5650", "5600", "800"})
        EXPECT_FALSE(f->SQLRelatorio.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QLatin1String(n))))) << n;
}

TEST_F(RelatorioMovimento, incomeTaxOverThreeMonthsSubtotalsPerMonthOrPerPerson)
{
    auto* f = abreForm<TfrmRelatorioIRRF>("TfrmRelatorioIRRF", QDate(2010, 3, 1), QDate(2010, 5, 1));
    ASSERT_NE(f, nullptr);
    alterna(f->CheckBoxFerias);
    todasPessoas(f);
    QString texto = imprime(f);
    // March of the employees (Ana's 71,74 + 47,82), then Ana's April and May
    EXPECT_EQ(valores(texto, QStringLiteral("TOTAL :")).mid(0, 3),
              (QStringList{"4.188,00/119,56", "1.500,00/100,00", "1.600,00/110,00"}))
        << texto.toStdString();

    // per person: Ana's three months in one subtotal, Bruno's and Carla's of their own
    alterna(f->cbFuncSade);
    EXPECT_FALSE(f->cbMes->isChecked());
    texto = imprime(f);
    EXPECT_EQ(valores(texto, QStringLiteral("TOTAL :")).mid(0, 3),
              (QStringList{"5.770,00/329,56", "690,00/0,00", "828,00/0,00"}))
        << texto.toStdString();
    // unticking the ticked one keeps it
    alterna(f->cbFuncSade);
    EXPECT_TRUE(f->cbFuncSade->isChecked());
}

TEST_F(RelatorioMovimento, theTotalsOfTheListingsAreTheSumsOfTheStoredLines)
{
    const struct {
        const char* form;
        QList<int> sistemas;
    } casos[] = {
        {"TfrmRelatorioIRRF", {800, 5300, 5350, 3200, 5600, 5650}},
        {"TfrmRelatorioINSS", {900, 5400, 5450}},
    };
    for (const auto& c : casos) {
        auto* f = abreForm<TfrmRelatorioImposto>(c.form, ex::referencia());
        ASSERT_NE(f, nullptr);
        todasPessoas(f);
        const QString texto = imprime(f);
        vcl::Currency listado;
        for (const QString& t : valores(texto, QStringLiteral("TOTAL :")))
            listado += vcl::Currency::parse(t.section(u'/', 1)).value_or(vcl::Currency());
        vcl::Currency guardado;
        for (int s : c.sistemas)
            guardado += vcl::Currency::parse(
                valor("SELECT CAST(COALESCE(SUM(L.VALOR), 0) AS VARCHAR(30)) FROM FP_MOVIMENTO_EVENTOS L JOIN FP_MOVIMENTO M ON M.ID = L.ID_MOVIMENTO"
                      // the vacation's tax from the vacation's payment, not the monthly's copy
                      " WHERE (M.ID_TP_PAGAMENTO = 1090 AND NOT (L.ID_EVENTO IN (SELECT IDEVENTO FROM FP_EVENTOS_SISTEMA_CONFIG"
                      " WHERE IDEVENTOSISTEMA IN (3200, 5600, 5650))) OR M.ID_TP_PAGAMENTO = 1094) AND M.DATA_REF = '2010-03-01'"
                      " AND L.ID_EVENTO IN (SELECT IDEVENTO FROM FP_EVENTOS_SISTEMA_CONFIG WHERE IDEVENTOSISTEMA = :S)",
                      {{"S", s}})
                    .toString()).value_or(vcl::Currency());
        EXPECT_EQ(listado, guardado) << c.form << texto.toStdString();
        EXPECT_GT(listado, vcl::Currency()) << c.form;
        f->close();
    }
}

TEST_F(RelatorioMovimento, theSituationAtTheMonthChoosesThePersons)
{
    // Bruno dismissed before March, Carla transferred away before it
    executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2010-02-20' WHERE ID = :F",
            {{"F", ids.pessoas.at(ex::Pessoa::Bruno)}});
    executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2010-02-20', FLAG_TRANSFERIDO = 'S' WHERE ID = :F",
            {{"F", ids.pessoas.at(ex::Pessoa::Carla)}});
    const struct {
        const char* situacao;
        QStringList listados;
    } casos[] = {
        {"Ativos", {"ANA", "DANIEL"}},
        {"Demitidos", {"BRUNO"}},
        {"Ambos", {"ANA", "BRUNO", "DANIEL"}},
    };
    auto* f = abreForm<TfrmRelatorioINSS>("TfrmRelatorioINSS", ex::referencia());
    ASSERT_NE(f, nullptr);
    todasPessoas(f);
    for (const auto& c : casos) {
        escolhe(f->ComboBoxSituacao, QString::fromUtf8(c.situacao));
        const QString texto = imprime(f);
        for (const char* nome : {"ANA", "BRUNO", "CARLA", "DANIEL"})
            EXPECT_EQ(texto.contains(QLatin1String(nome)), c.listados.contains(QLatin1String(nome)))
                << c.situacao << " " << nome << texto.toStdString();
    }
}

TEST_F(RelatorioMovimento, okChecksTheChoiceTheGroupsAndTheMonths)
{
    auto* f = abreForm<TfrmRelatorioIRRF>("TfrmRelatorioIRRF", QDate(2010, 3, 1));
    ASSERT_NE(f, nullptr);
    for (QWidget* c : {f->CheckBoxSalario, f->CheckBoxFerias, f->CheckBoxCompFerias, f->CheckBoxRescisao})
        alterna(c);
    EXPECT_EQ(imprime(f), QString());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_TRUE(mensagens().textos().front().contains(QStringLiteral("Funcionário.")));
    EXPECT_TRUE(mensagens().textos().front().contains(QStringLiteral("IRRF.")));
    mensagens().limpar();

    alterna(f->CheckBoxFerias);
    todasPessoas(f);
    f->dtRefim->setDate(QDate(2010, 2, 28));
    EXPECT_EQ(imprime(f), QString());
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Data final deve ser maior ou igual à data inicial.")});
    EXPECT_EQ(QApplication::focusWidget(), f->dtRefim);
    mensagens().limpar();

    // no row: the month without movement
    f->dtRef->setDate(QDate(2011, 3, 1));
    f->dtRefim->setDate(QDate(2011, 3, 1));
    EXPECT_EQ(imprime(f), QString());
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Não há dados compatíveis com a opção informada !")});
}

TEST_F(RelatorioMovimento, netPayPerKindOfPersonAndPerCostCentreWithTheGrandTotal)
{
    auto* f = abreForm<TfrmRelatorioValorLiquido>("TfrmRelatorioValorLiquido", ex::referencia());
    ASSERT_NE(f, nullptr);
    todasPessoas(f);
    EXPECT_FALSE(f->cbTotalizarClasse->isEnabled());
    QString texto = imprime(f);
    // employees, the partner, the self-employed
    const vcl::Currency empregados = ex::soma(ex::Mensal, 4750) - ex::soma(ex::Mensal, 4750, ex::Centro::Nenhum);
    EXPECT_EQ(valores(texto, QStringLiteral("TOTAL PÁGINA :")),
              (QStringList{empregados.toBrazilian(2, true), "2.550,44", "890,00"}))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("FOLHA : MENSAL")));
    EXPECT_TRUE(texto.contains(QStringLiteral("001.000.0001")));

    escolhe(f->cbSeparaCCusto, QStringLiteral("1 - SIM"));
    EXPECT_TRUE(f->cbTotalizarClasse->isEnabled());
    EXPECT_TRUE(f->cbOrdenarCCusto->isChecked());
    alterna(f->cbTotalizarClasse);
    texto = imprime(f);
    // no cost centre (partner, self-employed), production, administration
    EXPECT_EQ(valores(texto, QStringLiteral("TOTAL PÁGINA :")),
              (QStringList{"2.550,44", "890,00", ex::soma(ex::Mensal, 4750, ex::Centro::Producao).toBrazilian(2, true),
                           ex::soma(ex::Mensal, 4750, ex::Centro::Administracao).toBrazilian(2, true)}))
        << texto.toStdString();
    EXPECT_EQ(valores(texto, QStringLiteral("TOTAL GERAL  :")), QStringList{ex::soma(ex::Mensal, 4750).toBrazilian(2, true)})
        << texto.toStdString();
}

TEST_F(RelatorioMovimento, theCostCentresChosenIncludingNoneSelectTheLines)
{
    auto* f = abreForm<TfrmRelatorioValorLiquido>("TfrmRelatorioValorLiquido", ex::referencia());
    ASSERT_NE(f, nullptr);
    // administration and the lines without cost centre (the partner's, the self-employed's)
    comModal([&] { QTest::keyClick(f->ComboEditSelecaoCentroCusto, Qt::Key_F2); },
             [&](QWidget* w) {
                 auto* d = qobject_cast<TfrmPadraoSelecaoDlgAux*>(w);
                 ASSERT_NE(d, nullptr);
                 d->Marca({QString(), QStringLiteral("0020000001")});
                 QTest::keyClick(d->bbtnOk, Qt::Key_Space);
             });
    ASSERT_EQ(f->tabCCusto.size(), 2u);
    todasPessoas(f);
    const QString texto = imprime(f);
    EXPECT_EQ(valores(texto, QStringLiteral("TOTAL PÁGINA :")),
              (QStringList{ex::soma(ex::Mensal, 4750, ex::Centro::Administracao).toBrazilian(2, true), "2.550,44", "890,00"}))
        << texto.toStdString();
    // the chosen cost centres and persons go through the run's lists, never into the statement
    EXPECT_TRUE(f->SQLRelatorio.contains(QStringLiteral("'CENTROS'")));
    EXPECT_FALSE(f->SQLRelatorio.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(ids.centros.at(ex::Centro::Administracao)))));

    // ten thousand more persons and cost centres than exist (a joined text of far more than
    // 32000 characters) print the same rows
    const std::vector<QVariantMap> pessoas = f->FuncionariosClientDataSet;
    const std::vector<QVariantMap> centros = f->tabCCusto;
    for (qint64 id = 1000000; id < 1010000; ++id) {
        f->FuncionariosClientDataSet.push_back({{QStringLiteral("ID_FUNCIONARIO"), id}});
        f->tabCCusto.push_back({{QStringLiteral("ID"), id}, {QStringLiteral("ID_EMPRESA"), ids.empresa}});
    }
    ASSERT_GT(f->FuncionariosParaSQL().size(), 32000);
    const QString muitos = imprime(f);
    EXPECT_EQ(valores(muitos, QStringLiteral("TOTAL PÁGINA :")), valores(texto, QStringLiteral("TOTAL PÁGINA :")))
        << muitos.toStdString();
    EXPECT_EQ(muitos.count(QStringLiteral("001.000.0001")), texto.count(QStringLiteral("001.000.0001")));
    // without the "none" cost centre the partner's and the self-employed's lines drop out
    f->FuncionariosClientDataSet = pessoas;
    f->tabCCusto.clear();
    for (const QVariantMap& c : centros)
        if (!c.value(QStringLiteral("ID")).isNull())
            f->tabCCusto.push_back(c);
    EXPECT_EQ(valores(imprime(f), QStringLiteral("TOTAL PÁGINA :")),
              QStringList{ex::soma(ex::Mensal, 4750, ex::Centro::Administracao).toBrazilian(2, true)});
}

// The bank list: the employees and the self-employed person paid through branch 00001 of bank
// 001, Ana's account with its check digit, the partner without branch.
class RelacaoBancaria : public RelatorioMovimento {
protected:
    void SetUp() override
    {
        RelatorioMovimento::SetUp();
        executa("INSERT INTO GE_AGENCIAS (ID, CODIGO, DESCRICAO, ID_BANCO) SELECT 9001, '00001', 'CENTRO', ID FROM GE_BANCOS"
                " WHERE CODIGO = '001'");
        const struct {
            ex::Pessoa pessoa;
            const char* conta;
            QVariant digito;
        } contas[] = {{ex::Pessoa::Ana, "1234", QStringLiteral("7")},
                      {ex::Pessoa::Bruno, "5678", QStringLiteral(" ")},
                      {ex::Pessoa::Carla, "9012", QVariant()},
                      {ex::Pessoa::Autonomo, "3456", QVariant()}};
        for (const auto& c : contas)
            executa("UPDATE FP_FUNCIONARIO_SADE SET ID_AGENCIA = 9001, CONTA_PAGAMENTO = :C, DIGITO_CONTA = :D WHERE ID = :F",
                    {{"C", c.conta}, {"D", c.digito}, {"F", ids.pessoas.at(c.pessoa)}});
    }

    TfrmRelatorioRelacaoBancaria* abreBanco()
    {
        return abreForm<TfrmRelatorioRelacaoBancaria>("TfrmRelatorioRelacaoBancaria", ex::referencia());
    }

    // Two rides a day at 2,50 from March and the discount's percentage.
    void vale(ex::Pessoa p, const char* percentual)
    {
        if (!conta("SELECT COUNT(*) FROM FP_VT_PERIMETRO WHERE ID = 9001")) {
            executa("INSERT INTO FP_VT_PERIMETRO (ID, CODIGO, DESCRICAO) VALUES (9001, '0001', 'URBANO')");
            executa("INSERT INTO FP_VT_PRECOS (ID_PERIMETRO, DATA, VALOR) VALUES (9001, '2010-01-01', 2.50)");
        }
        executa("INSERT INTO FP_FUNCIONARIO_CONDUCOES (ID_FUNC_SADE, ID_PERIMETRO, DATA_INICIAL, QUANTIDADE_DIARIA)"
                " VALUES (:F, 9001, '2010-03-01', 2)",
                {{"F", ids.pessoas.at(p)}});
        executa("UPDATE FP_FUNCIONARIO_SADE SET VALE_TRANSPORTE = :V WHERE ID = :F", {{"V", percentual}, {"F", ids.pessoas.at(p)}});
    }
    void salario(ex::Pessoa p, const char* valor)
    {
        executa("INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, VALOR, ID_TIPO_SALARIO, ID_CARGO)"
                " SELECT :F, '2010-03-01', :V, :T, ID FROM FP_CARGOS WHERE CODIGO = '0001'",
                {{"F", ids.pessoas.at(p)}, {"V", valor}, {"T", idHelp(db(), 5, QStringLiteral("1"))}});
    }
};

TEST_F(RelacaoBancaria, theAccountWithItsDigitTheChequesOverTheWholeListAndTheBranchRequired)
{
    auto* f = abreBanco();
    ASSERT_NE(f, nullptr);
    // the partner has no branch: listed by the dialog, not by the list
    EXPECT_TRUE(pessoas(f, {"00002", "00003", "00004", "00005"}).contains(QStringLiteral("00004")));
    digita(f->EditCheque, QStringLiteral("100"));
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    QStringList linhas;
    for (const QString& l : texto.split(u'\n'))
        if (l.contains(QStringLiteral("00001  ")) || l.contains(QRegularExpression(QStringLiteral("^\\s*0000[2-5]\\s"))))
            linhas << l.simplified();
    ASSERT_EQ(linhas.size(), 3) << texto.toStdString();
    // Bruno, Carla, then the self-employed person's page: one numbering
    EXPECT_TRUE(linhas[0].contains(QStringLiteral("BRUNO 00001 5678 100 90,00"))) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[1].contains(QStringLiteral("CARLA 00001 9012 101 108,00"))) << linhas[1].toStdString();
    EXPECT_TRUE(linhas[2].contains(QStringLiteral("3456 102 890,00"))) << linhas[2].toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("DANIEL")));
}

TEST_F(RelacaoBancaria, itsTotalIsTheNetPayListingsForTheSameChoice)
{
    auto* banco = abreBanco();
    ASSERT_NE(banco, nullptr);
    pessoas(banco, {"00001", "00002", "00003"});
    const QString texto = imprime(banco);
    EXPECT_TRUE(texto.contains(QStringLiteral("1234-7"))) << texto.toStdString();
    const QStringList totais = valores(texto, QStringLiteral("TOTAL :"));
    banco->close();

    auto* liquido = abreForm<TfrmRelatorioValorLiquido>("TfrmRelatorioValorLiquido", ex::referencia());
    ASSERT_NE(liquido, nullptr);
    pessoas(liquido, {"00001", "00002", "00003"});
    EXPECT_EQ(totais, valores(imprime(liquido), QStringLiteral("TOTAL PÁGINA :")));
    EXPECT_EQ(totais, QStringList{QStringLiteral("1.548,44")});
}

// A person whose movement holds no net line cannot be listed: the bank list says how many, as the
// payroll register does, and nothing when everyone has one.
TEST_F(RelacaoBancaria, theListSaysHowManyPersonsTheMovementHoldsNoNetFor)
{
    const char* const aviso = "1 pessoa sem líquido no movimento";
    for (const bool semLiquido : {false, true}) {
        if (semLiquido)
            executa("DELETE FROM FP_MOVIMENTO_EVENTOS WHERE ID_EVENTO = :E"
                    " AND ID_MOVIMENTO IN (SELECT ID FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :F)",
                    {{"E", ids.eventos.at(4750)}, {"F", ids.pessoas.at(ex::Pessoa::Carla)}});
        auto* banco = abreBanco();
        ASSERT_NE(banco, nullptr);
        pessoas(banco, {"00001", "00002", "00003"});
        const QString lista = imprime(banco);
        EXPECT_TRUE(semMensagens());
        EXPECT_EQ(lista.count(QString::fromUtf8(aviso)), semLiquido ? 1 : 0) << lista.toStdString();
        EXPECT_EQ(lista.contains(QStringLiteral("CARLA")), !semLiquido);
        banco->close();
    }
}

TEST_F(RelacaoBancaria, theVoucherInCashIsTheRideCostWhenTheDiscountFallsShort)
{
    salario(ex::Pessoa::Ana, "1000.00");
    salario(ex::Pessoa::Carla, "2000.00");
    vale(ex::Pessoa::Ana, "6");
    vale(ex::Pessoa::Carla, "6");
    auto* f = abreBanco();
    ASSERT_NE(f, nullptr);
    pessoas(f, {"00001", "00003"});
    escolhe(f->cbImprimirVale, QStringLiteral("1 -  SIM"));
    EXPECT_EQ(imprime(f), QString());
    ASSERT_EQ(mensagens().textos().size(), 1);
    EXPECT_TRUE(mensagens().textos().front().contains(QStringLiteral("Nº de Dias.")));
    EXPECT_EQ(QApplication::focusWidget(), f->EditDias);
    mensagens().limpar();
    digita(f->EditDias, QStringLiteral("22"));
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    // Ana: 2 x 2,50 x 22 = 110,00 over a ceiling of 60,00, once; Carla's ceiling 120,00 covers it
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("ANA .*810,26\\s+110,00\\s+920,26")))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("ANA .*540,18\\s+0,00\\s+540,18")))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("CARLA .*108,00\\s+0,00\\s+108,00")))) << texto.toStdString();
    EXPECT_EQ(valores(texto, QStringLiteral("TOTAL :")), QStringList{QStringLiteral("1.568,44")});

    // nobody with a percentage
    executa("UPDATE FP_FUNCIONARIO_SADE SET VALE_TRANSPORTE = 0");
    EXPECT_EQ(imprime(f), QString());
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("Funcionário/SADE selecionados não têm percentual de desconto no cadastro !")});
}

// A net pay the movement does not hold (older data: a calculation that failed stored it null)
// leaves the person's amount and final amount blank, never 0,00 or the voucher alone; the total
// adds up the others, and is blank when nobody's net pay is known.
TEST_F(RelacaoBancaria, aNetPayTheMovementDoesNotHoldPrintsBlankAndStaysOutOfTheTotal)
{
    salario(ex::Pessoa::Ana, "1000.00");
    vale(ex::Pessoa::Ana, "6");
    const auto semLiquido = [this](ex::Pessoa p) {
        executa("UPDATE FP_MOVIMENTO_EVENTOS SET VALOR = NULL WHERE ID_EVENTO = :E"
                " AND ID_MOVIMENTO IN (SELECT ID FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :F)",
                {{"E", ids.eventos.at(4750)}, {"F", ids.pessoas.at(p)}});
    };
    semLiquido(ex::Pessoa::Carla);
    auto* f = abreBanco();
    ASSERT_NE(f, nullptr);
    pessoas(f, {"00001", "00003"});
    escolhe(f->cbImprimirVale, QStringLiteral("1 -  SIM"));
    digita(f->EditDias, QStringLiteral("22"));
    QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("ANA .*810,26\\s+110,00\\s+920,26")))) << texto.toStdString();
    QString carla;
    for (const QString& l : texto.split(u'\n'))
        if (l.contains(QStringLiteral("CARLA")))
            carla = l.simplified();
    EXPECT_TRUE(carla.endsWith(QStringLiteral("9012 0,00"))) << carla.toStdString();
    EXPECT_EQ(valores(texto, QStringLiteral("TOTAL :")), QStringList{QStringLiteral("1.460,44")});

    semLiquido(ex::Pessoa::Ana);
    texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL :"))) << texto.toStdString();
    EXPECT_EQ(valores(texto, QStringLiteral("TOTAL :")), QStringList()) << texto.toStdString();
}

// The longest short name the register keeps (30 letters) wraps in its column and a whole CPF keeps
// its own: both read back whole, nothing cut and nothing in the branch's column.
TEST_F(RelacaoBancaria, theLongestNameAndAWholeCpfPrintWhole)
{
    const QString nome = QString::fromUtf8("PEDRO HENRIQUE MÜLLER DE MOURA");
    ASSERT_EQ(nome.size(), 30);
    executa("UPDATE GE_PESSOAS SET NOME_RED = :N, DOCUMENTO = '52998224725'"
            " WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)",
            {{"N", nome}, {"F", ids.pessoas.at(ex::Pessoa::Bruno)}});
    auto* f = abreBanco();
    ASSERT_NE(f, nullptr);
    pessoas(f, {"00002"});
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    const PaginasPdf lido(pdf());
    const auto [pagina, cpf] = palavra(lido, QStringLiteral("529.982.247-25"));
    ASSERT_GE(pagina, 0) << texto.toStdString();
    const auto [mesma, codigo] = palavra(lido, QStringLiteral("00002"));
    ASSERT_EQ(mesma, pagina);
    const auto [daAgencia, agencia] = palavra(lido, QStringLiteral("00001"));
    ASSERT_EQ(daAgencia, pagina);
    // the name's column: between the code and the CPF, from the row's line down
    const QRectF coluna(QPointF(codigo.right(), cpf.top() - 1), QPointF(cpf.left(), cpf.bottom() + 4 * cpf.height()));
    EXPECT_EQ(textoEm(lido, pagina, coluna), nome) << texto.toStdString();
    // and the CPF's, up to the branch
    const QRectF colunaCpf(QPointF(cpf.left() - 1, cpf.top() - 1), QPointF(agencia.left(), cpf.bottom() + 4 * cpf.height()));
    EXPECT_EQ(textoEm(lido, pagina, colunaCpf), QStringLiteral("529.982.247-25"));
}

TEST(CusteioEmpresa, theMonthOfAnHourlySalaryTakesTheExactWeeklyHours)
{
    using V = TfrmRelatorioRelacaoBancaria::Vale;
    auto c = [](const char* t) { return *vcl::Currency::parse(QString::fromLatin1(t)); };
    const struct {
        V vale;
        vcl::Currency mensal, custeio;
    } casos[] = {
        {{c("1000"), false, c("44"), c("5"), c("6"), c("5")}, c("1000"), c("110")},
        {{c("2000"), false, c("44"), c("5"), c("6"), c("5")}, c("2000"), c("0")},
        {{c("10"), true, c("42.5"), c("5"), c("6"), c("5")}, c("2125"), c("0")},
        // 8,60 x 42,5 x 5 = 1.827,50, a ceiling of 109,65: with 43 hours it would cover the 110,00
        {{c("8.60"), true, c("42.5"), c("5"), c("6"), c("5")}, c("1827.50"), c("110")},
    };
    for (const auto& k : casos) {
        EXPECT_EQ(TfrmRelatorioRelacaoBancaria::SalarioMensal(k.vale), k.mensal) << k.mensal.toString().toStdString();
        EXPECT_EQ(TfrmRelatorioRelacaoBancaria::CusteioEmpresa(k.vale, 22), k.custeio) << k.mensal.toString().toStdString();
    }
}

TEST_F(RelacaoBancaria, theThirteenthTakesBothInstalments)
{
    executa("INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, DATAPAGAMENTO,"
            " CALCULA_COMPLEMENTOS) VALUES (9001, :F, 1093, '2', 'N', '2010-03-01', '2010-03-31', 'N')",
            {{"F", ids.pessoas.at(ex::Pessoa::Ana)}});
    executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, VALOR) VALUES (9001, :C, :E, 500)",
            {{"C", ids.centros.at(ex::Centro::Producao)}, {"E", ids.eventos.at(4750)}});
    auto* f = abreBanco();
    ASSERT_NE(f, nullptr);
    alterna(f->cbMensal);
    alterna(f->cb13Sal);
    EXPECT_EQ(f->cbSequencia->currentText(), QStringLiteral("1-2"));
    EXPECT_EQ(pessoas(f), (QStringList{"00001", "00001"}));
    const QString texto = imprime(f);
    // 414,00 and 276,00 of the first instalment, 500,00 of the second
    EXPECT_EQ(valores(texto, QStringLiteral("TOTAL :")), QStringList{QStringLiteral("1.190,00")}) << texto.toStdString();
    EXPECT_FALSE(f->SQLRelatorio.contains(QStringLiteral(":SEQUENCIA")));
}

// The union contributions listing over the sample's unions and event groups.
class RelatorioSindicais : public RelatorioMovimento {
protected:
    void SetUp() override
    {
        RelatorioMovimento::SetUp();
        sindicais = insereSindicaisExemplo(db(), ids);
    }

    TfrmRelatorioSindicais* abreSindicais() { return abreForm<TfrmRelatorioSindicais>("TfrmRelatorioSindicais", ex::referencia()); }

    // The space bar on the selector and every row ticked; the codes the dialog listed.
    QStringList marcaTodos(vcl::ComboEdit* selecao) { return marca(selecao, {}, Qt::Key_Space); }

    // The stored contributions of a group and union (and cost centre), as the listing totals them.
    static QString soma(int grupo, const std::vector<ex::Pessoa>& pessoas, std::optional<ex::Centro> centro = {})
    {
        vcl::Currency t;
        for (const ex::Sindical& c : ex::Contribuicoes)
            if (c.grupo == grupo && std::find(pessoas.begin(), pessoas.end(), c.pessoa) != pessoas.end()
                && (!centro || c.centro == *centro))
                t += c.valor;
        return t.toBrazilian(2, true);
    }

    ex::IdsSindicais sindicais;
};

TEST_F(RelatorioSindicais, eachGroupAndUnionListsItsPeopleOncePerCostCentreWithTheStoredTotal)
{
    using P = ex::Pessoa;
    using C = ex::Centro;
    auto* f = abreSindicais();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->gbFuncionarios->isVisible());
    EXPECT_FALSE(f->gbTipoPgto->isVisible());
    // the employees' unions only, not the employers' "001"
    EXPECT_EQ(marcaTodos(f->ComboEditSelecaoSindicatos), (QStringList{"001", "002"}));
    EXPECT_EQ(marcaTodos(f->ComboEditSelecaoGruposEventos).size(), 2);
    EXPECT_EQ(f->ComboEditSelecaoSindicatos->text(), QStringLiteral("2 Sindicatos selecionados"));
    EXPECT_EQ(f->ComboEditSelecaoGruposEventos->text(), QStringLiteral("2 Grupos Eventos selecionados"));

    const struct {
        const char* separa;
        QStringList totais;
    } casos[] = {
        // contribution with the commerce union (Ana in two cost centres, Bruno), with the industry
        // union (Carla), monthly fee (Ana)
        {"2 -  NÃO", {soma(1, {P::Ana, P::Bruno}), soma(1, {P::Carla}), soma(2, {P::Ana})}},
        {"1 - SIM",
         {soma(1, {P::Ana}, C::Producao), soma(1, {P::Ana, P::Bruno}, C::Administracao), soma(1, {P::Carla}), soma(2, {P::Ana})}},
    };
    for (const auto& c : casos) {
        escolhe(f->cbSeparaCCusto, QString::fromUtf8(c.separa));
        const QString texto = imprime(f);
        EXPECT_TRUE(semMensagens());
        EXPECT_EQ(valores(texto, QStringLiteral("TOTAL :")), c.totais) << c.separa << texto.toStdString();
        // Ana's two cost centres are two lines of the contribution
        EXPECT_EQ(texto.count(QRegularExpression(QStringLiteral("\\bANA\\b"))), 3) << c.separa << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("RELAÇÃO DE EMPREGADOS - CONTRIBUIÇÃO SINDICAL"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("SINDICATO : 002 - SIND. TRABALHADORES NA INDUSTRIA"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("REFERÊNCIA : 03/2010"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("BRUNO\\s+ASSISTENTE.*1.500,00\\s+7,50"))))
            << texto.toStdString();
    }
    // the choice travels as bound lists, the companies through the run's list
    for (const char* p : {"'EMPRESAS'", ":GRUPOS", ":SINDICATOS"})
        EXPECT_TRUE(f->SQLRelatorio.contains(QLatin1String(p))) << p;
    for (qint64 id : {sindicais.sindicatoComercio, sindicais.sindicatoIndustria, sindicais.grupoMensalidade})
        EXPECT_FALSE(f->SQLRelatorio.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(id)))) << id;
    EXPECT_EQ(f->ParametrosRelatorio.value("SINDICATOS").toString(),
              QStringLiteral("|%1|%2|").arg(sindicais.sindicatoComercio).arg(sindicais.sindicatoIndustria));
}

TEST_F(RelatorioSindicais, theCostCentresChosenAmongThoseOfAnyPaymentKindSelectTheLines)
{
    // a cost centre whose only movement is a 13th salary
    const qint64 vendas = insereCentroCusto(db(), ids.empresa, QStringLiteral("0030000001"), QStringLiteral("VENDAS"));
    executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, VALOR) VALUES (:M, :C, :E, 1)",
            {{"M", ids.movimentos.at({ex::Pessoa::Ana, ex::DecimoTerceiro})}, {"C", vendas}, {"E", ids.eventos.at(3350)}});
    auto* f = abreSindicais();
    ASSERT_NE(f, nullptr);
    marcaTodos(f->ComboEditSelecaoSindicatos);
    marcaTodos(f->ComboEditSelecaoGruposEventos);
    const QStringList listados = centros(f, {QStringLiteral("0020000001")});
    EXPECT_TRUE(listados.contains(QStringLiteral("0030000001"))) << listados.join(u' ').toStdString();
    // administration alone: Ana's share and Bruno's
    EXPECT_EQ(valores(imprime(f), QStringLiteral("TOTAL :")), QStringList{soma(1, {ex::Pessoa::Ana, ex::Pessoa::Bruno}, ex::Centro::Administracao)});

    // no company: the dialog does not open
    f->odTreeComboBoxEmpresasFilas->Limpa();
    f->odTreeComboBoxEmpresasFilasChange();
    QTest::keyClick(f->ComboEditSelecaoCentroCusto, Qt::Key_F2);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Não há empresa selecionada!")});
}

TEST_F(RelatorioSindicais, theUnionBoxOrdersByNameOrCode)
{
    executa("UPDATE GE_PESSOAS SET NOME_RED = 'ABEL BRUNO' WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)",
            {{"F", ids.pessoas.at(ex::Pessoa::Bruno)}});
    auto* f = abreSindicais();
    ASSERT_NE(f, nullptr);
    marcaTodos(f->ComboEditSelecaoSindicatos);
    marcaTodos(f->ComboEditSelecaoGruposEventos);
    EXPECT_EQ(f->ComboBoxOrdem->currentText(), QStringLiteral("Código "));
    QString texto = imprime(f);
    EXPECT_LT(texto.indexOf(QStringLiteral("ANA")), texto.indexOf(QStringLiteral("ABEL BRUNO"))) << texto.toStdString();
    escolhe(f->ComboBoxOrdem, QStringLiteral("Alfabética"));
    texto = imprime(f);
    EXPECT_GT(texto.indexOf(QStringLiteral("ANA")), texto.indexOf(QStringLiteral("ABEL BRUNO"))) << texto.toStdString();
}

TEST_F(RelatorioSindicais, anotherCompanyEmptiesBothChoicesAndTheNextPrintAsksForThem)
{
    auto* f = abreSindicais();
    ASSERT_NE(f, nullptr);
    marcaTodos(f->ComboEditSelecaoSindicatos);
    marcaTodos(f->ComboEditSelecaoGruposEventos);
    ASSERT_EQ(f->SindicatosClientDataSet.size(), 2u);
    ASSERT_TRUE(f->odTreeComboBoxEmpresasFilas->SelecionaCodigo(QStringLiteral("0001")));
    f->odTreeComboBoxEmpresasFilasChange();
    EXPECT_EQ(f->ComboEditSelecaoSindicatos->text(), QString());
    EXPECT_EQ(f->ComboEditSelecaoGruposEventos->text(), QString());
    EXPECT_EQ(imprime(f), QString());
    ASSERT_EQ(mensagens().textos().size(), 1);
    const QString erros = mensagens().textos().front();
    EXPECT_TRUE(erros.contains(QStringLiteral("Sindicatos."))) << erros.toStdString();
    EXPECT_TRUE(erros.contains(QStringLiteral("Grupos de Eventos."))) << erros.toStdString();
    EXPECT_FALSE(erros.contains(QStringLiteral("Funcionário."))) << erros.toStdString();
    mensagens().limpar();

    // with no company a selector says so and opens nothing
    f->odTreeComboBoxEmpresasFilas->Limpa();
    f->odTreeComboBoxEmpresasFilasChange();
    f->ComboEditSelecaoSindicatos->setFocus();
    QTest::keyClick(f->ComboEditSelecaoSindicatos, Qt::Key_Space);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Selecione uma empresa válida.")});
    EXPECT_TRUE(f->SindicatosClientDataSet.empty());
}

// The yearly income statement over the sample's year with the layout "01" (ListagensExemplo.h).
class InformeRendimento : public RelatorioMovimento {
protected:
    void SetUp() override
    {
        RelatorioMovimento::SetUp();
        insereInformeExemplo(db(), ids);
    }

    TfrmInformeRendimento* abreInforme() { return abreForm<TfrmInformeRendimento>("TfrmInformeRendimento", ex::referencia()); }

    // Types the emission date and leaves it with Tab, as the clerk does.
    static void emissao(TfrmInformeRendimento* f, const QString& data)
    {
        digita(f->DateEditEmissao, data);
        tecla(f, Qt::Key_Tab);
    }
    static void layout(TfrmInformeRendimento* f, const QString& codigo)
    {
        digita(f->dbedtCodigo, codigo);
        tecla(f, Qt::Key_Tab);
    }
};

TEST_F(InformeRendimento, theYearBeforeTheEmissionDateDecidesTheVacationBonusAndField07)
{
    auto* f = abreInforme();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->edtAnoRef->isEnabled());
    EXPECT_FALSE(f->dtRef->isVisible());
    const struct {
        const char* emissao;
        const char* ano;
        bool abonoHabilitado;
        const char* abono;
        const char* campo07;
        bool campo07Habilitado;
    } casos[] = {
        {"15032009", "2008", true, "", "Abono Férias", true},
        {"10022005", "2004", false, "1 -  SIM", "Total de Deduções IRRF ( R$ 100,00 ).", false},
        {"20022011", "2010", false, "1 -  SIM", "", true},
    };
    for (const auto& c : casos) {
        emissao(f, QString::fromLatin1(c.emissao));
        EXPECT_EQ(f->edtAnoRef->text(), QString::fromLatin1(c.ano)) << c.emissao;
        EXPECT_FALSE(f->edtAnoRef->isEnabled());
        EXPECT_EQ(f->ComBoxAbonoFerias->isEnabled(), c.abonoHabilitado) << c.emissao;
        EXPECT_EQ(f->ComBoxAbonoFerias->currentText(), QString::fromUtf8(c.abono)) << c.emissao;
        EXPECT_EQ(f->edtCampoOutros->text(), QString::fromUtf8(c.campo07)) << c.emissao;
        EXPECT_EQ(f->edtCampoOutros->isEnabled(), c.campo07Habilitado) << c.emissao;
        const int ano = QByteArray(c.ano).toInt();
        EXPECT_EQ(f->get_Periodo().Inicio, QDate(ano, 1, 1));
        EXPECT_EQ(f->get_Periodo().Fim, QDate(ano, 12, 31));
    }
    // an emission date is required to go on, and Tab says so; one that is no date says which
    f->DateEditEmissao->setFocus();
    f->DateEditEmissao->setDate(QDate());
    mensagens().limpar();
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f->DateEditEmissao);
    EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8("Digite a data de emissão do informe.")});
    mensagens().limpar();
    digita(f->DateEditEmissao, QStringLiteral("31022010"));
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f->DateEditEmissao);
    EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8("\"31/02/2010\" não é uma data: fevereiro de 2010 tem 28 dias.")});
    mensagens().limpar();
}

// Left empty, the emission date lets Shift+Tab go back to the company without a word (Tab still
// keeps the focus, saying why), and printing then asks for it.
TEST_F(InformeRendimento, anEmptyEmissionDateLetsShiftTabGoBackAndIsAskedForOnPrinting)
{
    auto* f = abreInforme();
    ASSERT_NE(f, nullptr);
    digita(f->EditNaturezaRendimento, QStringLiteral("Rendimentos do trabalho assalariado"));
    layout(f, QStringLiteral("1"));
    todasPessoas(f);
    f->DateEditEmissao->setFocus();
    f->DateEditEmissao->setDate(QDate());
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f->DateEditEmissao);
    EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8("Digite a data de emissão do informe.")});
    mensagens().limpar();
    tecla(f, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f->odTreeComboBoxEmpresasFilas);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(imprime(f), QString());
    ASSERT_EQ(mensagens().textos().size(), 1);
    EXPECT_TRUE(mensagens().textos().front().contains(QStringLiteral("Data Emissão.")))
        << mensagens().textos().front().toStdString();
}

TEST_F(InformeRendimento, okAsksForTheNatureTheBonusChoiceAndARealLayout)
{
    auto* f = abreInforme();
    ASSERT_NE(f, nullptr);
    emissao(f, QStringLiteral("15032009"));
    layout(f, QStringLiteral("00"));
    EXPECT_EQ(f->dbedtCodigo->text().trimmed(), QString());
    EXPECT_EQ(imprime(f), QString());
    ASSERT_EQ(mensagens().textos().size(), 1);
    QString erros = mensagens().textos().front();
    for (const char* e : {"Funcionário.", "Natureza dos Rendimentos.", "Abono Férias.", "Layout Informe Rendimento."})
        EXPECT_TRUE(erros.contains(QString::fromUtf8(e))) << e << erros.toStdString();
    mensagens().limpar();

    escolhe(f->ComBoxAbonoFerias, QStringLiteral("2 -  NÃO"));
    digita(f->EditNaturezaRendimento, QStringLiteral("Rendimentos do trabalho assalariado"));
    layout(f, QStringLiteral("1"));
    EXPECT_EQ(f->edtDescLayoutRendimento->text(), QStringLiteral("INFORME PADRAO"));
    EXPECT_EQ(imprime(f), QString());
    EXPECT_EQ(mensagens().textos().size(), 1);
    erros = mensagens().textos().front();
    EXPECT_TRUE(erros.contains(QStringLiteral("Funcionário."))) << erros.toStdString();
    for (const char* e : {"Natureza dos Rendimentos.", "Abono Férias.", "Layout Informe Rendimento."})
        EXPECT_FALSE(erros.contains(QString::fromUtf8(e))) << e << erros.toStdString();
    mensagens().limpar();

    // nobody was paid in 2008: the sample's year
    emissao(f, QStringLiteral("10032011"));
    todasPessoas(f);
    EXPECT_NE(imprime(f), QString());
    EXPECT_TRUE(semMensagens());
}

TEST_F(InformeRendimento, eachPersonGetsAPageWithTheYearsMovementInTheLayoutsLines)
{
    auto* f = abreInforme();
    ASSERT_NE(f, nullptr);
    emissao(f, QStringLiteral("10032011"));
    digita(f->EditNaturezaRendimento, QStringLiteral("Rendimentos do trabalho assalariado"));
    digita(f->edtCampoOutros, QStringLiteral("Ajuda de custo"));
    layout(f, QStringLiteral("01"));
    pessoas(f, {"00001"});
    // the PDF's text writes "fi" as one letter
    QString texto = imprime(f).normalized(QString::NormalizationForm_KC);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(texto.count(QStringLiteral("COMPROVANTE DE RENDIMENTOS E DE")), 1) << texto.toStdString();
    for (const char* t : {"RETENÇÃO DE IMPOSTO DE RENDA NA FONTE", "Ano Calendário 2010", "EMPRESA EXEMPLO LTDA",
                          "11.222.333/0001-81", "123.456.789-09", "ANA MARIA DA SILVA", "Rendimentos do trabalho assalariado",
                          "MARIA RESPONSÁVEL", "10/03/2011", "Aprovado pela Instrução Normativa RFB nº 2.060, de 13 de dezembro de 2021."})
        EXPECT_TRUE(texto.simplified().contains(QString::fromUtf8(t).normalized(QString::NormalizationForm_KC).simplified()))
            << t << texto.toStdString();
    // Ana's March salary (1.800,00 + 1.200,00) and July's vacation (December's pay came in 2011),
    // INSS (198,00 + 132,00), income tax (71,74 + 47,82 of March, 100,00 of April, 110,00 of May),
    // the 13th (450,00 + 300,00)
    const struct {
        const char* linha;
        vcl::Currency valor;
    } linhas[] = {
        {"01. Total dos rendimentos (inclusive férias)", ex::reais(300000) + ex::FeriasAna},
        {"02. Contribuição previdenciária oficial", ex::reais(33000)},
        {"05. Imposto retido na fonte", ex::reais(32956)},
        {"01. Décimo terceiro salário", ex::reais(75000)},
        // what field 07 says follows the description of the exempt income's line 07
        {"07. Outros - Ajuda de custo", vcl::Currency()},
    };
    for (const auto& l : linhas)
        EXPECT_TRUE(texto.simplified().contains(QString::fromUtf8(l.linha) + u' ' + l.valor.toBrazilian(2, true)))
            << l.linha << texto.toStdString();
    // the complementary information is framed text, without a value or the heading of values
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Rendimentos pagos conforme a folha de pagamento da empresa\\.\\s*\\n"))))
        << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("VALORES EM REAIS")), 3) << texto.toStdString();
    // the company and the person go through the run's lists, never into the statement
    EXPECT_TRUE(f->SQLRelatorio.contains(QStringLiteral("'FUNCIONARIOS'")));
    EXPECT_TRUE(f->SQLRelatorio.contains(QStringLiteral("'EMPRESAS'")));
    EXPECT_FALSE(f->SQLRelatorio.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(ids.pessoas.at(ex::Pessoa::Ana)))));
    EXPECT_FALSE(f->SQLRelatorio.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(ids.empresa))));

    // ten thousand more persons than exist (far more than 32000 characters joined): Ana's page alone
    for (qint64 id = 1000000; id < 1010000; ++id)
        f->FuncionariosClientDataSet.push_back({{QStringLiteral("ID_FUNCIONARIO"), id}});
    ASSERT_GT(f->FuncionariosParaSQL().size(), 32000);
    const QString muitos = imprime(f).normalized(QString::NormalizationForm_KC);
    EXPECT_EQ(muitos.count(QStringLiteral("COMPROVANTE DE RENDIMENTOS E DE")), 1) << muitos.toStdString();
    EXPECT_TRUE(muitos.contains(QStringLiteral("ANA MARIA DA SILVA")));

    // every person paid in the year: a page each
    todasPessoas(f);
    texto = imprime(f);
    EXPECT_EQ(texto.count(QStringLiteral("COMPROVANTE DE RENDIMENTOS E DE")), 5) << texto.toStdString();
}

// June 2026: CARLA's 9.000,00 split 5.400,00 + 3.600,00 over two cost centres; her INSS is
// withheld once on the ceiling of 8.475,55 (Portaria Interministerial MPS/MF 13/2026; Lei
// 8.212/91 art. 28 §5): the first cost centre's line lists 5.400,00, the second's the 3.075,55
// left, as the register caps her, also when only the second is chosen.
using RelatorioINSSDividido = RelatorioJunhoDividido;

TEST_F(RelatorioINSSDividido, theCeilingIsThePersonsOverHerCostCentres)
{
    for (const auto& [escolhidos, bases] :
         {std::pair{QStringList{}, QStringList{"5.400,00", "3.075,55"}},
          std::pair{QStringList{"0000000002"}, QStringList{"3.075,55"}}}) {
        auto* f = abre<TfrmRelatorioINSS>(QStringLiteral("TfrmRelatorioINSS"));
        ASSERT_NE(f, nullptr);
        f->dtRef->setDate(QDate(2026, 6, 1));
        f->dtRefim->setDate(QDate(2026, 6, 1));
        escolheEmpresa(f, QDate(2026, 6, 1));
        centros(f, escolhidos);
        pessoas(f);
        const QString texto = imprime(f);
        EXPECT_TRUE(semMensagens());
        QStringList listadas;
        for (const QString& l : texto.split(u'\n'))
            if (l.contains(QStringLiteral("CARLA")))
                for (const QString& b : {QStringLiteral("5.400,00"), QStringLiteral("3.075,55"), QStringLiteral("3.600,00"),
                                         QStringLiteral("8.475,55")})
                    if (l.contains(b))
                        listadas << b;
        EXPECT_EQ(listadas, bases) << texto.toStdString();
        f->close();
    }
    testsupport::GuardaCopia(pdf(), QStringLiteral("folha-inss-dividido.pdf"));
}

// June 2024 calculated by the engine: ANA 1.800,00, BRUNO 3.000,00 and CARLA 9.000,00, whose INSS of
// 908,86 is withheld on the ceiling of 7.786,02 (Portaria Interministerial MPS/MF 2/2024; Lei
// 8.212/91 art. 28 §5), while her whole 9.000,00 stays the employer's base.
class RelatorioINSSCalculado : public RelatorioTest {
protected:
    TestDatabase::Modelo modeloDoBanco() const override { return TestDatabase::Modelo::NovaInstalacao; }
    void SetUp() override
    {
        RelatorioTest::SetUp();
        ASSERT_EQ(junhoDoTetoCalculado(db()), QStringList());
    }
};

TEST_F(RelatorioINSSCalculado, theBaseListedIsTheInsuredsUpToTheCeiling)
{
    auto* f = abre<TfrmRelatorioINSS>(QStringLiteral("TfrmRelatorioINSS"));
    ASSERT_NE(f, nullptr);
    f->dtRef->setDate(QDate(2024, 6, 1));
    f->dtRefim->setDate(QDate(2024, 6, 1));
    escolheEmpresa(f, QDate(2024, 6, 1));
    pessoas(f);
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    for (const auto& [nome, inss, base] : {std::tuple{"ANA", "140,82", "1.800,00"}, std::tuple{"BRUNO", "258,82", "3.000,00"},
                                           std::tuple{"CARLA", "908,86", "7.786,02"}}) {
        const QString linha = linhaDe(texto, nome);
        EXPECT_TRUE(linha.contains(QString::fromLatin1(inss)) && linha.contains(QString::fromLatin1(base)))
            << nome << ": " << linha.toStdString() << "\n" << texto.toStdString();
    }
    EXPECT_FALSE(texto.contains(QStringLiteral("9.000,00"))) << texto.toStdString();
    testsupport::GuardaCopia(pdf(), QStringLiteral("folha-inss-teto.pdf"));
}

// The final 13th of 2024 paid on 20/12/2024 to the same three, each a whole year's 13th: CARLA's
// 9.000,00 is taxed alone (Lei 8.212/91 art. 28 §7) up to the same ceiling of 7.786,02, which the
// 13th's INSS event takes from the month's table; its listing caps her base as the month's does.
TEST_F(RelatorioINSSCalculado, theThirteenthsBaseListedStopsAtTheCeilingAsTheMonthsDoes)
{
    QList<qint64> tres;
    for (const char* codigo : {"00001", "00002", "00003"})
        tres << valor("SELECT ID FROM FP_FUNCIONARIO_SADE WHERE CODIGO = :C", {{"C", QString::fromLatin1(codigo)}}).toLongLong();
    ASSERT_EQ(calcula13Salario(db(), tres, QDate(2024, 12, 1), 2, QDate(2024, 12, 20)), QStringList());
    auto* f = abre<TfrmRelatorioINSS>(QStringLiteral("TfrmRelatorioINSS"));
    ASSERT_NE(f, nullptr);
    f->dtRef->setDate(QDate(2024, 12, 1));
    f->dtRefim->setDate(QDate(2024, 12, 1));
    escolheEmpresa(f, QDate(2024, 12, 1));
    alterna(f->cb13Sal);
    if (f->cbMensal->isChecked())
        alterna(f->cbMensal);
    ASSERT_TRUE(f->cb13Sal->isChecked());
    pessoas(f);
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    const QString carla = linhaDe(texto, "CARLA");
    EXPECT_TRUE(carla.contains(QStringLiteral("7.786,02"))) << carla.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("9.000,00"))) << texto.toStdString();
}

// The same calculated June on the net listing. The engine always stores the net line; a movement
// without it (older data, a calculation that failed) cannot be listed, so the listing says how many
// persons it leaves out, in the register's words, separated by cost centre or not.
using ValorLiquidoCalculado = RelatorioINSSCalculado;

TEST_F(ValorLiquidoCalculado, theListingSaysHowManyPersonsTheMovementHoldsNoNetFor)
{
    const QDate junho(2024, 6, 1);
    const auto liquidos = [this](const char* exceto) {
        return vcl::Currency::parse(
                   valor("SELECT CAST(SUM(L.VALOR) AS VARCHAR(30)) FROM FP_MOVIMENTO_EVENTOS L"
                         " JOIN FP_MOVIMENTO M ON M.ID = L.ID_MOVIMENTO JOIN FP_FUNCIONARIO_SADE F ON F.ID = M.ID_FUNC_SADE"
                         " WHERE M.DATA_REF = '2024-06-01' AND F.CODIGO <> :C"
                         " AND L.ID_EVENTO IN (SELECT IDEVENTO FROM FP_EVENTOS_SISTEMA_CONFIG WHERE IDEVENTOSISTEMA = 4750)",
                         {{"C", QString::fromLatin1(exceto)}})
                       .toString())
            .value_or(vcl::Currency());
    };
    const auto total = [](const QString& texto, const char* rotulo) {
        const QRegularExpression re(QString::fromUtf8(rotulo).replace(u' ', QStringLiteral("\\s+"))
                                    + QStringLiteral(R"(\s+([\d.]+,\d\d))"));
        const auto m = re.match(texto);
        return m.hasMatch() ? m.captured(1) : QString();
    };
    const char* const aviso = "1 pessoa sem líquido no movimento";
    for (const bool semLiquido : {false, true}) {
        SCOPED_TRACE(semLiquido ? "CARLA without her net line" : "every net stored");
        if (semLiquido)
            executa("DELETE FROM FP_MOVIMENTO_EVENTOS WHERE ID_MOVIMENTO IN (SELECT M.ID FROM FP_MOVIMENTO M"
                    " JOIN FP_FUNCIONARIO_SADE F ON F.ID = M.ID_FUNC_SADE WHERE F.CODIGO = '00003')"
                    " AND ID_EVENTO IN (SELECT IDEVENTO FROM FP_EVENTOS_SISTEMA_CONFIG WHERE IDEVENTOSISTEMA = 4750)");
        const vcl::Currency listado = liquidos(semLiquido ? "00003" : "");
        ASSERT_GT(listado, vcl::Currency());
        auto* f = abreNaEmpresa<TfrmRelatorioValorLiquido>("TfrmRelatorioValorLiquido", junho);
        ASSERT_NE(f, nullptr);
        pessoas(f);
        QString texto = imprime(f);
        EXPECT_TRUE(semMensagens());
        EXPECT_EQ(total(texto, "TOTAL PÁGINA :"), listado.toBrazilian(2, true)) << texto.toStdString();
        EXPECT_EQ(texto.contains(QStringLiteral("CARLA")), !semLiquido) << texto.toStdString();
        EXPECT_EQ(texto.count(QString::fromUtf8(aviso)), semLiquido ? 1 : 0) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("pessoas sem líquido"))) << texto.toStdString();

        // by cost centre, with and without the grand total: said once, after the last total
        escolhe(f->cbSeparaCCusto, QStringLiteral("1 - SIM"));
        for (const bool geral : {false, true}) {
            if (geral)
                alterna(f->cbTotalizarClasse);
            texto = imprime(f);
            EXPECT_TRUE(semMensagens());
            EXPECT_EQ(texto.count(QString::fromUtf8(aviso)), semLiquido ? 1 : 0) << texto.toStdString();
            EXPECT_EQ(total(texto, "TOTAL GERAL :"), geral ? listado.toBrazilian(2, true) : QString()) << texto.toStdString();
            if (semLiquido) {
                EXPECT_GT(texto.indexOf(QString::fromUtf8(aviso)), texto.lastIndexOf(QStringLiteral("TOTAL")))
                    << texto.toStdString();
            }
            if (semLiquido && geral) {
                testsupport::GuardaCopia(pdf(), QStringLiteral("folha-liquido-sem-liquido.pdf"));
            }
        }
        f->close();
    }
}

// One count of the persons without a net, made by one rule on the three papers that say it: a
// movement of the calculated June whose net line is gone, holds no value (older data) or holds
// zero leaves CARLA without a net; the register, the bank list and the net listing each say "1
// pessoa sem líquido no movimento", separated by cost centre or not.
TEST_F(ValorLiquidoCalculado, theRegisterTheBankListAndTheNetListingCountThePersonsWithoutANetAlike)
{
    const QDate junho(2024, 6, 1);
    executa("INSERT INTO GE_AGENCIAS (ID, CODIGO, DESCRICAO, ID_BANCO) SELECT 9001, '00001', 'CENTRO', ID FROM GE_BANCOS"
            " WHERE CODIGO = '001'");
    executa("UPDATE FP_FUNCIONARIO_SADE SET ID_AGENCIA = 9001, CONTA_PAGAMENTO = '1234'");
    const QString liquido = QStringLiteral(
        " ID_MOVIMENTO IN (SELECT M.ID FROM FP_MOVIMENTO M JOIN FP_FUNCIONARIO_SADE F"
        " ON F.ID = M.ID_FUNC_SADE WHERE F.CODIGO = '00003')"
        " AND ID_EVENTO IN (SELECT IDEVENTO FROM FP_EVENTOS_SISTEMA_CONFIG WHERE IDEVENTOSISTEMA = 4750)");
    const struct {
        const char* caso;
        const char* sql;  // what becomes of CARLA's net line
    } casos[] = {
        {"a net line of zero", "UPDATE FP_MOVIMENTO_EVENTOS SET VALOR = 0 WHERE"},
        {"a net line without a value", "UPDATE FP_MOVIMENTO_EVENTOS SET VALOR = NULL WHERE"},
        {"no net line", "DELETE FROM FP_MOVIMENTO_EVENTOS WHERE"},
    };
    const QString aviso = QString::fromUtf8("1 pessoa sem líquido no movimento");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        executa(QString::fromLatin1(c.sql) + liquido);
        auto* folha = abre<TfrmRelatorioFolha>(QStringLiteral("TfrmRelatorioFolha"));
        ASSERT_NE(folha, nullptr);
        digita(folha->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
        tecla(folha, Qt::Key_Tab);
        folha->dtMesRef->setDate(QDate(2024, 6, 15));
        QString texto = imprime(folha);
        EXPECT_TRUE(semMensagens());
        EXPECT_TRUE(texto.contains(aviso)) << "register: " << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("pessoas sem líquido"))) << texto.toStdString();
        folha->close();
        for (const char* separa : {"1 - SIM", "2 -  NÃO"}) {
            SCOPED_TRACE(separa);
            for (const char* nome : {"TfrmRelatorioRelacaoBancaria", "TfrmRelatorioValorLiquido"}) {
                auto* f = abreNaEmpresa<TfrmRelatorioMovimento>(nome, junho);
                ASSERT_NE(f, nullptr);
                pessoas(f);
                escolhe(f->cbSeparaCCusto, QString::fromUtf8(separa));
                texto = imprime(f);
                EXPECT_TRUE(semMensagens());
                EXPECT_EQ(texto.count(aviso), 1) << nome << ": " << texto.toStdString();
                f->close();
            }
        }
    }
}

// Both months typed as on the calculation screens, each left with Tab: "jun", Tab, its year, and
// "06/2024"; the listing is June's.
TEST_F(RelatorioINSSCalculado, theMonthsAreTypedByNumberOrName)
{
    auto* f = abre<TfrmRelatorioINSS>(QStringLiteral("TfrmRelatorioINSS"));
    ASSERT_NE(f, nullptr);
    escolheEmpresa0001(f);
    entraComTab(f->dtRef);
    teclaTexto(f->dtRef, QStringLiteral("jun"));
    tecla(f, Qt::Key_Tab);
    teclaTexto(f->dtRef, QStringLiteral("2024"));
    tecla(f, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f->dtRefim);
    teclaTexto(f->dtRefim, QStringLiteral("06/2024"));
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(f->dtRef->text(), QStringLiteral("junho/2024"));
    EXPECT_EQ(f->dtRefim->text(), QStringLiteral("junho/2024"));
    pessoas(f);
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    for (const auto& [nome, inss] : {std::pair{"ANA", "140,82"}, std::pair{"BRUNO", "258,82"}, std::pair{"CARLA", "908,86"}})
        EXPECT_TRUE(linhaDe(texto, nome).contains(QString::fromLatin1(inss))) << nome << "\n" << texto.toStdString();
}

}  // namespace
