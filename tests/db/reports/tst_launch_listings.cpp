// What the blank entry sheet and the listing of typed launches read, over the sample month: the
// active persons with salary and cost centre, the launch lines of a kind, complement and sequence,
// the events a calculation adds on its own by the month's rules, and the persons with launches.
#include "support/Cadastros.h"
#include "support/MovimentoExemplo.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace testsupport;
namespace ex = testsupport::exemplo;

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

class LaunchListingsTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ids = insereMovimentoExemplo(db());
    }

    qint64 pessoa(ex::Pessoa p) const { return ids.pessoas.at(p); }
    qint64 centro(ex::Centro c) const { return ids.centros.at(c); }
    QString empresas() const { return QString::number(ids.empresa) + u'|'; }
    QString lista(std::initializer_list<ex::Pessoa> pessoas) const
    {
        QString l;
        for (ex::Pessoa p : pessoas)
            l += QString::number(pessoa(p)) + u'|';
        return l;
    }
    std::string coluna(const QString& sql, const QVariantMap& params = {}, const QVariantMap& listas = {})
    {
        return valoresSqlComListas(db(), sql, params, listas).join(u' ').toStdString();
    }

    ex::Ids ids;
};

TEST_F(LaunchListingsTest, theEntrySheetHasThePersonsActiveInTheMonthWithSalaryAndCostCentre)
{
    executaSql(db(), "DELETE FROM FP_FUNCIONARIO_SADE_SALARIO WHERE ID_FUNC_SADE = :F", {{"F", pessoa(ex::Pessoa::Socio)}});
    const QString todas = lista({ex::Pessoa::Ana, ex::Pessoa::Bruno, ex::Pessoa::Carla, ex::Pessoa::Socio, ex::Pessoa::Autonomo});
    const struct {
        const char* inicio;
        const char* fim;
        QString pessoas;
        const char* esperado;  // code/cost centre/salary/salary type, in code order
    } casos[] = {
        // Bruno dismissed on the 15th, the self-employed admitted on the 1st, the partner without salary
        {"2010-03-01", "2010-03-31", todas,
         "00001/0010000001/3000.00/1 00002/0020000001/1500.00/1 00003/0010000001/1800.00/1 00004/-/0.00/- 00005/-/1000.00/1"},
        {"2010-02-01", "2010-02-28", todas, "00001/0010000001/3000.00/1 00002/0020000001/1500.00/1 00003/0010000001/1800.00/1 00004/-/0.00/-"},
        {"2010-04-01", "2010-04-30", todas, "00001/0010000001/3000.00/1 00003/0010000001/1800.00/1 00004/-/0.00/- 00005/-/1000.00/1"},
        {"2010-03-01", "2010-03-31", lista({ex::Pessoa::Carla}), "00003/0010000001/1800.00/1"},
        {"2010-03-01", "2010-03-31", QString(), ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(coluna("SELECT CODIGO_FUNC || '/' || TRIM(COALESCE(CODIGO_CC, '-')) || '/' || SALARIO || '/' || COALESCE(TIPO_SALARIO, '-')"
                         " FROM PLANILHA_LANCAMENTOS(:I, :M) ORDER BY CODIGO_FUNC",
                         {{"I", u(c.inicio)}, {"M", u(c.fim)}}, {{"EMPRESAS", empresas()}, {"FUNCIONARIOS", c.pessoas}}),
                  std::string(c.esperado))
            << c.inicio;
}

class TypedLaunchesTest : public LaunchListingsTest {
protected:
    void SetUp() override
    {
        LaunchListingsTest::SetUp();
        const QDate marco = ex::referencia();
        const qint64 salario = ids.eventos.at(50), adiantamento = ids.eventos.at(600), desconto = ids.eventos.at(650);
        // Ana's monthly: a line of her own cost centre and one in administration; a second sequence
        insereLancamento(db(), pessoa(ex::Pessoa::Ana), ex::Mensal, "1", "N", marco,
                         {{QVariant(), salario, QStringLiteral("30.00"), QVariant()},
                          {centro(ex::Centro::Administracao), desconto, QVariant(), QStringLiteral("100.00")}});
        insereLancamento(db(), pessoa(ex::Pessoa::Ana), ex::Mensal, "2", "N", marco, {{QVariant(), desconto, QVariant(), QStringLiteral("50.00")}});
        insereLancamento(db(), pessoa(ex::Pessoa::Bruno), ex::Adiantamento, "1", "N", marco,
                         {{QVariant(), adiantamento, QVariant(), QStringLiteral("600.00")}});
        insereLancamento(db(), pessoa(ex::Pessoa::Carla), ex::Mensal, "1", "S", marco, {{QVariant(), desconto, QVariant(), QStringLiteral("10.00")}});
        insereLancamento(db(), pessoa(ex::Pessoa::Socio), ex::Mensal, "1", "N", marco, {{QVariant(), desconto, QVariant(), QStringLiteral("20.00")}});
        // April's is not March's
        insereLancamento(db(), pessoa(ex::Pessoa::Carla), ex::Mensal, "1", "N", QDate(2010, 4, 1), {{QVariant(), desconto, QVariant(), QStringLiteral("5.00")}});
    }
};

TEST_F(TypedLaunchesTest, theLinesOfTheKindComplementAndSequenceWithThePersonsOwnCostCentre)
{
    const QString todas = lista({ex::Pessoa::Ana, ex::Pessoa::Bruno, ex::Pessoa::Carla, ex::Pessoa::Socio});
    const struct {
        int tipo;
        const char* complemento;
        const char* seq;
        QString pessoas;
        const char* esperado;
    } casos[] = {
        {ex::Mensal, "N", "1", todas,
         "00001/0010000001/0001 - SALÁRIO/VENC/VALOR/30.00/- 00001/0020000001/0011 - DESCONTO ADIANTAMENTO/DESC/VALOR/-/100.00 "
         "00004/-/0011 - DESCONTO ADIANTAMENTO/DESC/VALOR/-/20.00"},
        {ex::Mensal, "N", "2", todas, "00001/0010000001/0011 - DESCONTO ADIANTAMENTO/DESC/VALOR/-/50.00"},
        {ex::Adiantamento, "N", "1", todas, "00002/0020000001/0010 - ADIANTAMENTO SALARIAL/VENC/VALOR/-/600.00"},
        {ex::Mensal, "S", "1", todas, "00003/0010000001/0011 - DESCONTO ADIANTAMENTO/DESC/VALOR/-/10.00"},
        {ex::Mensal, "N", "1", lista({ex::Pessoa::Socio}), "00004/-/0011 - DESCONTO ADIANTAMENTO/DESC/VALOR/-/20.00"},
        {ex::DecimoTerceiro, "N", "1", todas, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(coluna("SELECT CODIGO_FUNCIONARIO || '/' || TRIM(COALESCE(CODIGO_CC, '-')) || '/' || EVENTO || '/' || CLASSE || '/'"
                         " || TIPO || '/' || COALESCE(REFERENCIA, '-') || '/' || COALESCE(VALOR, '-')"
                         " FROM RELATORIO_LANCAMENTOS_DIGITADOS(:T, :C, '2010-03-01', '2010-03-31', :S)"
                         " ORDER BY CODIGO_FUNCIONARIO, CODIGO_CC NULLS FIRST, EVENTO",
                         {{"T", c.tipo}, {"C", u(c.complemento)}, {"S", u(c.seq)}},
                         {{"EMPRESAS", empresas()}, {"FUNCIONARIOS", c.pessoas}}),
                  std::string(c.esperado))
            << c.tipo << " " << c.complemento << " " << c.seq;
}

TEST_F(TypedLaunchesTest, thePersonsWithLaunchesPerCostCentreForTheSelectionDialog)
{
    auto sel = [&](const char* procedimento, const char* pagamentos, const char* seq, const QString& centros = {},
                   const QString& semCentro = {}) {
        const bool porCentro = qstrcmp(procedimento, "GET_FUNC_DO_LAN") == 0;
        return coluna(QStringLiteral("SELECT COD_FUNCIONARIO%2 FROM %1('2010-03-01', '2010-03-31', :P, '', 'N', :S, '', '')")
                          .arg(QLatin1String(procedimento),
                               porCentro ? QStringLiteral(" || COALESCE('/' || CENTROCUSTO, '/-')") : QString()),
                      {{"P", u(pagamentos)}, {"S", u(seq)}},
                      {{"EMPRESAS", empresas()}, {"CENTROS", centros}, {"SEM_CENTRO", semCentro}});
    };
    EXPECT_EQ(sel("GET_FUNC_DO_LAN", "1090|", "1"), "00001/0010000001 00001/0020000001 00004/-");
    EXPECT_EQ(sel("GET_FUNC_DO_LAN", "1090|", "2"), "00001/0010000001");
    EXPECT_EQ(sel("GET_FUNC_DO_LAN", "1089|1090|", "%"), "00001/0010000001 00001/0020000001 00002/0020000001 00004/-");
    EXPECT_EQ(sel("GET_FUNC_DO_LAN", "1090|", "1", {}, empresas()), "00004/-");
    EXPECT_EQ(sel("GET_FUNC_DO_LAN", "1090|", "1", QStringLiteral("%1|").arg(centro(ex::Centro::Administracao))),
              "00001/0020000001");
    EXPECT_EQ(sel("GET_FUNC_DO_LAN_DIST", "1089|1090|", "%"), "00001 00002 00004");
}

// The events a calculation adds without a launch: fixed events of the person and of the company's
// groups, the union's automatic codes.
class AutomaticEventsTest : public LaunchListingsTest {
protected:
    void SetUp() override
    {
        LaunchListingsTest::SetUp();
        for (const auto& [codigo, nome] : {std::pair{"0501", "GRATIFICAÇÃO"}, {"0502", "PRÊMIO"}, {"0503", "AJUDA DE CUSTO"},
                                           {"0504", "INSALUBRIDADE"}, {"0505", "PERICULOSIDADE"}, {"0601", "CESTA BÁSICA"},
                                           {"0602", "RETIRADA EXTRA"}, {"0701", "CONTRIB. ASSISTENCIAL"},
                                           {"0702", "CONTRIB. CONFEDERATIVA"}, {"0703", "MENSALIDADE SINDICAL"}})
            eventos[codigo] = insereEvento(db(), u(codigo), u(nome));

        // Ana: a raise of 0501 in February, 0502 not in March, 0503 zeroed and paid in the advance too
        fixo(ex::Pessoa::Ana, "0501", "2009-01-01", {{"VALOR", "100.00"}});
        fixo(ex::Pessoa::Ana, "0501", "2010-02-01", {{"VALOR", "150.00"}, {"REFERENCIA", "10.00"}});
        fixo(ex::Pessoa::Ana, "0502", "2009-01-01", {{"VALOR", "70.00"}, {"MARCO", "N"}});
        fixo(ex::Pessoa::Ana, "0503", "2009-01-01", {{"VALOR", "80.00"}, {"ZERA_LANCAMENTO", "S"}, {"CALC_ADIANTAMENTO", "S"}});
        // an ended period no longer holds
        fixo(ex::Pessoa::Ana, "0504", "2009-01-01", {{"VALOR", "40.00"}, {"DATA_FINAL", "2010-02-28"}});
        // Carla, on leave from the 16th: not paid in a month of leave, proportional in it
        fixo(ex::Pessoa::Carla, "0504", "2009-01-01", {{"VALOR", "40.00"}, {"CALC_MENSAL_AFASTAMENTO", "0"}});
        fixo(ex::Pessoa::Carla, "0505", "2009-01-01", {{"VALOR", "60.00"}, {"CALC_MENSAL_AFASTAMENTO", "2"}});
        // Bruno is dismissed in March: the termination pays him
        fixo(ex::Pessoa::Bruno, "0501", "2009-01-01", {{"VALOR", "100.00"}});

        // the company's group: one item for employees and the self-employed but not in the admission
        // month, one for partners
        executaSql(db(), "INSERT INTO FP_GRUPOS_FIXOS (ID, CODIGO, DESCRICAO) VALUES (1, '0001', 'BENEFÍCIOS')");
        executaSql(db(), "INSERT INTO FP_GRUPOS_FIXOS_EMPRESA (ID_GRUPOS_FIXOS, ID_EMPRESAS) VALUES (1, :E)", {{"E", ids.empresa}});
        item("0601", 1, {{"VALOR", "90.00"}, {"CALC_FUNCIONARIO", "S"}, {"CALC_AUTONOMO", "S"}, {"CALC_MENSAL_ADMISSAO", "0"}});
        item("0602", 2, {{"VALOR", "500.00"}, {"CALC_SOCIO", "S"}});

        // the union of the salary lines: 0701 after a year of service, 0702 not in March, 0703 in the
        // advance too; none paid in a month of leave or of admission (the rows' defaults)
        executaSql(db(), "INSERT INTO FP_SINDICATOS (ID, CODIGO, NOME, TIPO) VALUES (1, '001', 'SINDICATO DOS COMERCIÁRIOS', 'F')");
        executaSql(db(), "UPDATE FP_FUNCIONARIO_SADE_SALARIO SET ID_SINDICATOFUNC = 1");
        executaSql(db(), "INSERT INTO FP_SIND_CAS (ID_SINDICATOS, ID_EVENTO, DATAINI, MINMESTRAB) VALUES (1, :E, '2009-01-01', 12)",
                   {{"E", eventos.at("0701")}});
        executaSql(db(), "INSERT INTO FP_SIND_CAS (ID_SINDICATOS, ID_EVENTO, DATAINI, INCID_MAR) VALUES (1, :E, '2009-01-01', 'N')",
                   {{"E", eventos.at("0702")}});
        executaSql(db(), "INSERT INTO FP_SIND_CAS (ID_SINDICATOS, ID_EVENTO, DATAINI, CALC_ADIANTAMENTO) VALUES (1, :E, '2009-01-01', 'S')",
                   {{"E", eventos.at("0703")}});
    }

    // A row with every month ticked, whole in every situation, changed by the columns given.
    void fixo(ex::Pessoa p, const char* evento, const char* inicio, const std::map<QString, QString>& colunas)
    {
        insere("FP_FUNCIONARIO_SADE_FIXOS", {{"ID_FUNC_SADE", pessoa(p)}, {"ID_EVENTO", eventos.at(evento)}, {"DATA_INICIAL", u(inicio)}},
               colunas);
    }
    void item(const char* evento, int id, std::map<QString, QString> colunas)
    {
        for (const char* c : {"CALC_FUNCIONARIO", "CALC_SOCIO", "CALC_AUTONOMO", "CALC_DOMESTICA", "CALC_ESTAGIARIO"})
            colunas.emplace(u(c), QStringLiteral("N"));
        insere("FP_GRUPOS_FIXOS_ITENS", {{"ID", id}, {"ID_GRUPO_FIXOS", 1}, {"ID_EVENTO", eventos.at(evento)}, {"DATA_INICIAL", "2009-01-01"}},
               colunas);
    }
    void insere(const char* tabela, QVariantMap valores, const std::map<QString, QString>& colunas)
    {
        for (const char* m : {"JANEIRO", "FEVEREIRO", "MARCO", "ABRIL", "MAIO", "JUNHO", "JULHO", "AGOSTO", "SETEMBRO", "OUTUBRO",
                              "NOVEMBRO", "DEZEMBRO"})
            valores.insert(u(m), QStringLiteral("S"));
        for (const char* c : {"ZERA_LANCAMENTO", "CALC_ADIANTAMENTO"})
            valores.insert(u(c), QStringLiteral("N"));
        for (const char* c : {"CALC_MENSAL_ADMISSAO", "CALC_MENSAL_MESFERIAS", "CALC_MENSAL_AFASTAMENTO", "CALC_RESCISAO"})
            valores.insert(u(c), QStringLiteral("1"));
        for (const auto& [c, v] : colunas)
            valores.insert(c, v);
        QStringList nomes, parametros;
        for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
            nomes << it.key();
            parametros << u':' + it.key();
        }
        executaSql(db(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(QLatin1String(tabela), nomes.join(u", "), parametros.join(u", ")),
                   valores);
    }

    // "origin:event code:reference:value" per row, in the listing's order.
    std::string automaticos(ex::Pessoa p, int tipo, const char* fixosFuncionario = "S", const char* fixosEmpresa = "S",
                        const char* cas = "S")
    {
        return coluna("SELECT ORIGEM || ':' || SUBSTRING(EVENTO FROM 1 FOR 4) || ':' || COALESCE(REFERENCIA, '-') || ':'"
                      " || COALESCE(VALOR, '-') FROM EVENTOS_AUTOMATICOS(:E, :F, '2010-03-31', :T, 'N', :FF, :FE, :C)"
                      " ORDER BY ORIGEM DESC, EVENTO",
                      {{"E", ids.empresa}, {"F", pessoa(p)}, {"T", tipo}, {"FF", u(fixosFuncionario)}, {"FE", u(fixosEmpresa)},
                       {"C", u(cas)}});
    }

    std::map<std::string, qint64> eventos;
};

TEST_F(AutomaticEventsTest, theMonthsRulesChooseTheFixedEventsAndTheUnionCodes)
{
    const struct {
        ex::Pessoa pessoa;
        int tipo;
        const char* esperado;
    } casos[] = {
        {ex::Pessoa::Ana, ex::Mensal,
         "FUNC.:0501:10.00:150.00 FUNC.:0503:-:0.00 EMPRESA:0601:-:90.00 C.A.S:0701:-:- C.A.S:0703:-:-"},
        {ex::Pessoa::Ana, ex::Adiantamento, "FUNC.:0503:-:0.00 C.A.S:0703:-:-"},
        // on leave: the fixed event not paid in a month of leave and the union's codes are left out
        {ex::Pessoa::Carla, ex::Mensal, "FUNC.:0505:-:60.00 EMPRESA:0601:-:90.00"},
        {ex::Pessoa::Socio, ex::Mensal, "EMPRESA:0602:-:500.00 C.A.S:0701:-:- C.A.S:0703:-:-"},
        // admitted on the 1st: neither the company's item nor the union's codes
        {ex::Pessoa::Autonomo, ex::Mensal, ""},
        {ex::Pessoa::Bruno, ex::Mensal, ""},
        {ex::Pessoa::Ana, ex::DecimoTerceiro, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(automaticos(c.pessoa, c.tipo), std::string(c.esperado)) << int(c.pessoa) << " " << c.tipo;
}

TEST_F(AutomaticEventsTest, eachOriginHasItsSwitch)
{
    EXPECT_EQ(automaticos(ex::Pessoa::Ana, ex::Mensal, "N", "S", "N"), "EMPRESA:0601:-:90.00");
    EXPECT_EQ(automaticos(ex::Pessoa::Ana, ex::Mensal, "S", "N", "N"), "FUNC.:0501:10.00:150.00 FUNC.:0503:-:0.00");
    EXPECT_EQ(automaticos(ex::Pessoa::Ana, ex::Mensal, "N", "N", "S"), "C.A.S:0701:-:- C.A.S:0703:-:-");
    EXPECT_EQ(automaticos(ex::Pessoa::Ana, ex::Mensal, "N", "N", "N"), "");
    // a person of another company is none of this company's
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM EVENTOS_AUTOMATICOS(-1, :F, '2010-03-31', 1090, 'N', 'S', 'S', 'S')",
                     {{"F", pessoa(ex::Pessoa::Ana)}}),
              "0");
}

}  // namespace
