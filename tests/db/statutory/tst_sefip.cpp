// What the SEFIP file reads of the companies: the tax settings in force at a date, the family
// allowance and maternity pay of the movement per person and cost centre, and the additional
// collection data of a month or of the 13th salary; and of the service takers and workers: the
// takers with movement, their compensations, the workers' contribution bases, their leaves and
// dismissals.
#include "support/Cadastros.h"
#include "support/MovimentoExemplo.h"
#include "support/SefipExemplo.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"
#include "sefip/UnitRegistrosSEFIP.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace testsupport;
namespace ex = testsupport::exemplo;

namespace {

QString s(const char* texto) { return QString::fromUtf8(texto); }

class SefipDbTest : public DatabaseTest {
protected:
    QStringList linhas(const QString& sql, const QVariantMap& params) { return valoresSql(db(), sql, params); }
    qint64 fpas(const char* codigo, const char* rat)
    {
        executaSql(db(), QStringLiteral("UPDATE FP_FPAS SET PERC_SAT = :R WHERE CODIGO = :C"),
                   {{"R", QString::fromLatin1(rat)}, {"C", QString::fromLatin1(codigo)}});
        return valorSql(db(), QStringLiteral("SELECT ID FROM FP_FPAS WHERE CODIGO = :C"), {{"C", QString::fromLatin1(codigo)}})
            .toLongLong();
    }
};

TEST_F(SefipDbTest, theSimplesOptionInForceAtTheDateElseTheCompanysSettingsWithItsFpas)
{
    const qint64 e = insereEmpresa(db(), QStringLiteral("0001"));
    executaSql(db(), QStringLiteral("UPDATE GE_EMPRESAS SET SIMPLES = '0' WHERE ID = :E"), {{"E", e}});
    executaSql(db(), QStringLiteral("UPDATE GE_EMPRESAS_FOLHA SET ID_GPS = :G, ID_FPAS = :F WHERE ID_EMPRESA = :E"),
               {{"G", idHelp(db(), 4, QStringLiteral("2100"))}, {"F", fpas("000515", "2.50")}, {"E", e}});
    executaSql(db(), QStringLiteral("INSERT INTO GE_EMPRESAS_SIMPLES (ID_EMPRESA, DATA, SIMPLES, ID_GPS, ID_FPAS)"
                                    " VALUES (:E, '2010-04-01', '1', :G, :F)"),
               {{"E", e}, {"G", idHelp(db(), 4, QStringLiteral("2003"))}, {"F", fpas("000639", "1.00")}});
    executaSql(db(), QStringLiteral("INSERT INTO GE_EMPRESAS_SIMPLES (ID_EMPRESA, DATA, SIMPLES, ID_GPS, ID_FPAS)"
                                    " VALUES (:E, '2010-06-01', '2', :G, :F)"),
               {{"E", e}, {"G", idHelp(db(), 4, QStringLiteral("2003"))}, {"F", fpas("000604", "0")}});
    // the company's own RAT, not adjusted by its FAP: the file's rate is the activity's
    executaSql(db(), QStringLiteral("INSERT INTO GE_EMPRESAS_SIMPLES (ID_EMPRESA, DATA, SIMPLES, ID_GPS, ID_FPAS, RAT, FAP)"
                                    " VALUES (:E, '2011-01-01', '0', :G, :F, 3, 0.5)"),
               {{"E", e}, {"G", idHelp(db(), 4, QStringLiteral("2100"))}, {"F", fpas("000515", "2.50")}});
    const QString sql = QStringLiteral(
        "SELECT COALESCE(SIMPLES, '-') || '|' || COALESCE(DATASIMPLES, '-') || '|' || COALESCE(TRIM(COD_GPS), '-') || '|'"
        " || COALESCE(COD_FPAS, '-') || '|' || COALESCE(ALIQ_RAT, '-') || '|' || COALESCE(TRIM(COD_TERC), '-') || '|'"
        " || COALESCE(ISENFILAN, '-') FROM GETSIMPLES_SEFIP(:E, :D)");
    const struct {
        QDate data;
        const char* esperado;
    } casos[] = {
        // before any dated option: the company's own, with its FPAS's rates and third-party code
        {QDate(2010, 3, 31), "0|-|2100|515|2.50|0115|0.00"},
        // the dated row in force, from its day on, until the next one
        {QDate(2010, 4, 1), "1|2010-04-01|2003|639|1.00|0000|100.00"},
        {QDate(2010, 5, 31), "1|2010-04-01|2003|639|1.00|0000|100.00"},
        {QDate(2010, 12, 31), "2|2010-06-01|2003|604|0.00|0003|0.00"},
        {QDate(2011, 1, 31), "0|2011-01-01|2100|515|3.00|0115|0.00"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(linhas(sql, {{"E", e}, {"D", c.data}}), QStringList{s(c.esperado)}) << c.data.toString().toStdString();

    // a company without settings answers one row of nothing
    const qint64 nova = insereEmpresa(db(), QStringLiteral("0002"));
    EXPECT_EQ(linhas(sql, {{"E", nova}, {"D", QDate(2010, 3, 31)}}), QStringList{"-|-|-|-|-|-|-"});
}

TEST_F(SefipDbTest, theValuesOfASystemEventPerPersonAndCostCentreInTheKindAndPeriod)
{
    ex::Ids ids = insereMovimentoExemplo(db());
    executaSql(db(), QStringLiteral("UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '12345678000195' WHERE ID = :E"),
               {{"E", ids.empresa}});
    // the administration is a service taker
    executaSql(db(), QStringLiteral("UPDATE FP_CENTRO_CUSTO SET TOMADOR = 'S', TIPO_DOC = '3', NUM_DOC = '98765432000198'"
                                    " WHERE ID = :C"),
               {{"C", ids.centros.at(ex::Centro::Administracao)}});
    using P = ex::Pessoa;
    using C = ex::Centro;
    for (const ex::Linha& l : {ex::Linha{P::Ana, ex::Mensal, C::Producao, 2050, ex::SemValor, ex::reais(3000), ex::SemValor},
                               ex::Linha{P::Ana, ex::Mensal, C::Administracao, 2050, ex::SemValor, ex::reais(2000), ex::SemValor},
                               ex::Linha{P::Carla, ex::Mensal, C::Producao, 2050, ex::SemValor, ex::reais(4050), ex::SemValor},
                               ex::Linha{P::Socio, ex::Mensal, C::Nenhum, 2050, ex::SemValor, ex::reais(1000), ex::SemValor},
                               // another kind, another event
                               ex::Linha{P::Ana, ex::DecimoTerceiro, C::Producao, 2050, ex::SemValor, ex::reais(500), ex::SemValor},
                               ex::Linha{P::Carla, ex::Mensal, C::Producao, 6950, ex::SemValor, ex::reais(90000), ex::SemValor},
                               ex::Linha{P::Carla, ex::DecimoTerceiro, C::Producao, 7000, ex::SemValor, ex::reais(1234), ex::SemValor}})
        insereLinhaExemplo(db(), ids, l);
    // April's allowance is not March's; December's 13th-salary maternity pay is the year's
    insereLinhaExemplo(db(), ids, {P::Ana, ex::Mensal, C::Producao, 2050, ex::SemValor, ex::reais(9900), ex::SemValor},
                       QDate(2010, 4, 1));
    insereLinhaExemplo(db(), ids, {P::Carla, ex::DecimoTerceiro, C::Producao, 7000, ex::SemValor, ex::reais(766), ex::SemValor},
                       QDate(2010, 12, 1));

    const QString sql = QStringLiteral(
        "SELECT F.CODIGO || '|' || COALESCE(TRIM(C.C_CUSTO), '-') || '|' || B.TOMADOR || '|' || COALESCE(B.NUM_DOC_CC, '-') || '|'"
        " || B.TIPO_DOC_EMPRESA || B.NUM_DOC_EMPRESA || '|' || B.VALOR"
        " FROM BUSCA_EVENTOS_SALFAMILIA_MATER(:S, :I, :F, :T, '115') B"
        " JOIN FP_FUNCIONARIO_SADE F ON F.ID = B.ID_FUNC_SADE LEFT JOIN FP_CENTRO_CUSTO C ON C.ID = B.ID_CENTRO_CUSTO"
        " WHERE B.ID_EMPRESA = :E ORDER BY F.CODIGO, C.C_CUSTO NULLS FIRST");
    const struct {
        const char* caso;
        int sistema;
        QDate inicio, fim;
        int tipo;
        QStringList esperado;
    } casos[] = {
        {"the month's family allowance", 2050, QDate(2010, 3, 1), QDate(2010, 3, 31), ex::Mensal,
         {"00001|0010000001|N|-|112345678000195|30.00", "00001|0020000001|S|98765432000198|112345678000195|20.00",
          "00003|0010000001|N|-|112345678000195|40.50", "00004|-|N|-|112345678000195|10.00"}},
        {"of the 13th-salary payroll", 2050, QDate(2010, 3, 1), QDate(2010, 3, 31), ex::DecimoTerceiro,
         {"00001|0010000001|N|-|112345678000195|5.00"}},
        {"maternity pay", 6950, QDate(2010, 3, 1), QDate(2010, 3, 31), ex::Mensal, {"00003|0010000001|N|-|112345678000195|900.00"}},
        {"maternity pay of the year's 13th salary", 7000, QDate(2010, 1, 1), QDate(2010, 12, 31), ex::DecimoTerceiro,
         {"00003|0010000001|N|-|112345678000195|20.00"}},
        {"nothing in February", 2050, QDate(2010, 2, 1), QDate(2010, 2, 28), ex::Mensal, {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(linhas(sql, {{"S", c.sistema}, {"I", c.inicio}, {"F", c.fim}, {"T", c.tipo}, {"E", ids.empresa}}), c.esperado)
            << c.caso;
}

TEST_F(SefipDbTest, theAdditionalDataOfTheListsCompaniesForTheMonthOrThe13thSalary)
{
    const qint64 a = insereEmpresa(db(), QStringLiteral("0001"), QStringLiteral("PRIMEIRA LTDA"));
    const qint64 b = insereEmpresa(db(), QStringLiteral("0002"), QStringLiteral("SEGUNDA LTDA"));
    executaSql(db(), QStringLiteral("UPDATE GE_EMPRESAS SET TIPO_DOC = '2', NUM_DOC = '123456789012' WHERE ID = :E"), {{"E", a}});
    const QString insere = QStringLiteral(
        "INSERT INTO FP_EMPRESAS_GPS (ID_EMPRESA, DATA, FLAG_DATA_13, VLCOOP, COMPENSACAO, PER_INICIAL, FLAG_PER_INICIAL_13,"
        " PER_FINAL, FLAG_PER_FINAL_13, VL_EV_DESP, TP_EV_DESP) VALUES (:E, :D, :F, :V, 0, :PI, :FI, :PF, '0', NULL, NULL)");
    executaSql(db(), insere, {{"E", a}, {"D", QDate(2010, 3, 1)}, {"F", "0"}, {"V", "100.00"}, {"PI", QDate(2009, 12, 1)}, {"FI", "1"},
                              {"PF", QDate(2010, 2, 1)}});
    executaSql(db(), insere, {{"E", a}, {"D", QDate(2010, 12, 13)}, {"F", "1"}, {"V", "13.00"}, {"PI", QVariant()}, {"FI", "0"},
                              {"PF", QVariant()}});
    executaSql(db(), insere, {{"E", a}, {"D", QDate(2010, 12, 1)}, {"F", "0"}, {"V", "12.00"}, {"PI", QVariant()}, {"FI", "0"},
                              {"PF", QVariant()}});
    executaSql(db(), insere, {{"E", b}, {"D", QDate(2010, 3, 1)}, {"F", "0"}, {"V", "200.00"}, {"PI", QVariant()}, {"FI", "0"},
                              {"PF", QVariant()}});
    const QString sql = QStringLiteral(
        "SELECT COD_EMPRESA || '|' || NOM_EMPRESA || '|' || COALESCE(TIPO_DOC_EMPRESA, '-') || COALESCE(NUM_DOC, '-') || '|'"
        " || DATA || '|' || VLCOOP || '|' || COALESCE(PER_INICIAL, '-') || FLAG_PER_INICIAL_13 || '|'"
        " || COALESCE(PER_FINAL, '-') || FLAG_PER_FINAL_13 || '|' || COALESCE(VL_EV_DESP, '-')"
        " FROM DADOS_REGSITRO12_SEFIP(:I, :F, :T) ORDER BY COD_EMPRESA");
    const QString ambas = QStringLiteral("%1|%2|").arg(a).arg(b);
    const struct {
        const char* caso;
        QString lista;
        QDate inicio, fim;
        const char* decimo;
        QStringList esperado;
    } casos[] = {
        {"March of both", ambas, QDate(2010, 3, 1), QDate(2010, 3, 31), "N",
         {"0001|PRIMEIRA LTDA|2123456789012|2010-03-01|100.00|2009-12-011|2010-02-010|-", "0002|SEGUNDA LTDA|--|2010-03-01|200.00|-0|-0|-"}},
        {"March of the second", QStringLiteral("%1|").arg(b), QDate(2010, 3, 1), QDate(2010, 3, 31), "N",
         {"0002|SEGUNDA LTDA|--|2010-03-01|200.00|-0|-0|-"}},
        {"the 13th salary, not December", ambas, QDate(2010, 12, 13), QDate(2010, 12, 13), "S",
         {"0001|PRIMEIRA LTDA|2123456789012|2010-12-13|13.00|-0|-0|-"}},
        {"December, not the 13th salary", ambas, QDate(2010, 12, 1), QDate(2010, 12, 31), "N",
         {"0001|PRIMEIRA LTDA|2123456789012|2010-12-01|12.00|-0|-0|-"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(valoresSqlComListas(db(), sql, {{"I", c.inicio}, {"F", c.fim}, {"T", QString::fromLatin1(c.decimo)}},
                                      {{"EMPRESAS", c.lista}}),
                  c.esperado)
            << c.caso;
}

// The sample month with its SEFIP registry data (support/SefipExemplo.h).
class SefipTrabalhadoresDbTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ids = insereMovimentoExemplo(db());
        insereCadastroSefipExemplo(db(), ids);
    }
    QStringList linhas(const QString& sql, const QVariantMap& params) { return valoresSql(db(), sql, params); }
    QString lista(std::initializer_list<ex::Pessoa> pessoas) const
    {
        QString r;
        for (ex::Pessoa p : pessoas)
            r += QString::number(ids.pessoas.at(p)) + u'|';
        return r;
    }
    QString todos() const
    {
        using P = ex::Pessoa;
        return lista({P::Ana, P::Bruno, P::Carla, P::Socio, P::Autonomo});
    }
    QString empresas() const { return QString::number(ids.empresa) + u'|'; }
    // Whether a case names its cost centres (a null: every one).
    static QString soCentros(const QVariant& centros) { return centros.isNull() ? QStringLiteral("N") : QStringLiteral("S"); }

    ex::Ids ids;
};

// The inputs of a file: period, 13th-salary competence and payrolls ticked.
struct Arquivo {
    QDate inicio, fim;
    const char* decimo;
    const char* mensal;
    const char* parcela1;
    const char* parcela2;
};
const Arquivo Marco{QDate(2010, 3, 1), QDate(2010, 3, 31), "N", "S", "N", "N"};
const Arquivo MarcoComPrimeiraParcela{QDate(2010, 3, 1), QDate(2010, 3, 31), "N", "S", "S", "N"};
const Arquivo Fevereiro{QDate(2010, 2, 1), QDate(2010, 2, 28), "N", "S", "N", "N"};
const Arquivo Decimo2010{QDate(2010, 1, 1), QDate(2010, 12, 31), "S", "N", "S", "S"};

QVariantMap parametros(const Arquivo& a)
{
    return {{"I", a.inicio}, {"F", a.fim}, {"T", s(a.decimo)}, {"M", s(a.mensal)}, {"P1", s(a.parcela1)}, {"P2", s(a.parcela2)}};
}

TEST_F(SefipTrabalhadoresDbTest, theServiceTakersWithMovementWithTheirRetentionAndFamilyAllowance)
{
    const QString sql = QStringLiteral(
        "SELECT DATA_REF || '|' || TIPO_DOC_EMPRESA || NUM_DOC_EMPRESA || '|' || TRIM(EMP_REC_FGTS) || '|' || TIPO_DOC_TOMADOR"
        " || NUM_DOC_TOMADOR || '|' || TOMADOR || '|' || NOME || '|' || COALESCE(NOME_SEFIP, '-') || '|' || DESCEND || '|'"
        " || CONTEND || '|' || BAIRRO || '|' || CEP || '|' || TRIM(COD_CIDADE) || '|' || NOM_CIDADE || '|' || UF || '|'"
        " || TRIM(COD_GPS) || '|' || TRIM(CC_REC_FGTS) || '|' || VALORRETENCAO || '|' || ALIQ_REC_NF || '|' || SALARIO_FAMILIA"
        " FROM DADOS_REGSITRO20_SEFIP(:C, :I, :F, '150', :T, :M, :P1, :P2)");
    const QString administracao = QString::number(ids.centros.at(ex::Centro::Administracao)) + u'|';
    const QString producao = QString::number(ids.centros.at(ex::Centro::Producao)) + u'|';
    const QString comum = s("|112345678000195|115|198765432000198|S|CONSTRUTORA  ÁGUA  LTDA|-|RUA|DAS  PALMEIRAS 10|"
                            "JARDIM  AMÉRICA|01420000|3550308|SÃO PAULO|SP|2631|150|");
    const struct {
        const char* caso;
        QVariant centros;
        Arquivo arquivo;
        QStringList esperado;
    } casos[] = {
        {"every cost centre: the invoices of March", QVariant(), Marco, {"2010-03-01" + comum + "1000.00|11.00|50.00"}},
        {"the taker chosen", administracao, Marco, {"2010-03-01" + comum + "1000.00|11.00|50.00"}},
        {"only a cost centre of the company's own", producao, Marco, {}},
        {"only the lines without cost centre", QStringLiteral("|"), Marco, {}},
        {"no movement in February", QVariant(), Fevereiro, {}},
        {"the 13th salary's invoice", QVariant(), Decimo2010, {"2010-01-01" + comum + "2000.00|11.00|50.00"}},
    };
    for (const auto& c : casos) {
        QVariantMap p = parametros(c.arquivo);
        p.insert("C", soCentros(c.centros));
        EXPECT_EQ(valoresSqlComListas(db(), sql, p, {{"EMPRESAS", empresas()}, {"CENTROS", c.centros}}), c.esperado) << c.caso;
    }
}

TEST_F(SefipTrabalhadoresDbTest, aTakersCompensationOfTheMonthOrOfThe13thSalary)
{
    executaSql(db(), QStringLiteral("INSERT INTO FP_CENTRO_CUSTO_GPS (ID_EMPRESA, ID_CUSTO, DATA, SEQUENCIA, VALOR, FLAG_DATA_13)"
                                    " VALUES (:E, :C, '2010-12-13', 0, 80, '1')"),
               {{"E", ids.empresa}, {"C", ids.centros.at(ex::Centro::Administracao)}});
    const QString sql = QStringLiteral(
        "SELECT COD_EMPRESA || '|' || TIPO_DOC_EMPRESA || NUM_DOC || '|' || TIPO_DOC_TOMADOR || NUM_DOC_TOMADOR || '|' || DATA"
        " || '|' || SEQUENCIA || '|' || VALOR || '|' || COALESCE(PER_INICIAL, '-') || FLAG_PER_INICIAL_13 || '|'"
        " || COALESCE(PER_FINAL, '-') || FLAG_PER_FINAL_13 || '|' || COALESCE(OBSERVACAO, '-')"
        " FROM DADOS_REGSITRO21_SEFIP(:C, :I, :F, :T)");
    const struct {
        const char* caso;
        QVariant centros;
        QDate inicio, fim;
        const char* decimo;
        QStringList esperado;
    } casos[] = {
        {"March: the compensation, not the invoices", QVariant(), QDate(2010, 3, 1), QDate(2010, 3, 31), "N",
         {s("0001|112345678000195|198765432000198|2010-03-01|0|250.75|2009-12-011|2010-02-010|COMPENSAÇÃO")}},
        {"the 13th salary's", QVariant(), QDate(2010, 12, 13), QDate(2010, 12, 13), "S",
         {"0001|112345678000195|198765432000198|2010-12-13|0|80.00|-0|-0|-"}},
        {"another cost centre chosen", QString::number(ids.centros.at(ex::Centro::Producao)) + u'|', QDate(2010, 3, 1),
         QDate(2010, 3, 31), "N", {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(valoresSqlComListas(db(), sql,
                                      {{"C", soCentros(c.centros)}, {"I", c.inicio}, {"F", c.fim}, {"T", s(c.decimo)}},
                                      {{"EMPRESAS", empresas()}, {"CENTROS", c.centros}}),
                  c.esperado)
            << c.caso;
}

TEST_F(SefipTrabalhadoresDbTest, theWorkersContributionBasesPerCostCentreByPayrollAndKindOfPerson)
{
    const QString sql = QStringLiteral(
        "SELECT COD_FUNC || '|' || COALESCE(TRIM(C_CUSTO), '-') || '|' || TOMADOR || '|' || TIPO_DOC_TOMADOR || NUM_DOC_TOMADOR"
        " || '|' || COALESCE(PIS, '-') || '|' || COALESCE(INSC_INSS, '-') || '|' || TRIM(COD_CATSEFIP) || '|' || COD_CBO"
        " || '|' || TIPO_SADE || '|' || REMSEMMENSAL || '|' || REMSEMFUNC || '|' || REMSEMAUT || '|' || REMSEMSOC || '|'"
        " || REMSEM13 || '|' || REMSEM13FUNC || '|' || REMSEM13SOCIO || '|' || COALESCE(DATA_DESLIGAMENTO, '-') || '|'"
        " || COALESCE(TRIM(CODOCOR), '-')"
        " FROM DADOS_REGSITRO30_SEFIP(:I, :F, '150', :K, :T, :M, :P1, :P2, :EVENTOS_EMPREGO, :EVENTOS_SOCIO,"
        " :EVENTOS_SERVICO, :EVENTOS_13_EMPREGO, :EVENTOS_13_SOCIO) ORDER BY COD_FUNC, C_CUSTO NULLS FIRST");
    using P = ex::Pessoa;
    const QStringList marco{
        "00001|0010000001|N|112345678000195|12034567899|-|01|411010|0|1800.00|1800.00|0.00|0.00|0.00|0.00|0.00|-|-",
        "00001|0020000001|S|198765432000198|12034567899|-|01|411010|0|1200.00|1200.00|0.00|0.00|0.00|0.00|0.00|-|-",
        "00002|0020000001|S|198765432000198|-|12012345672|01|411010|0|750.00|750.00|0.00|0.00|0.00|187.50|0.00|2010-03-15|05",
        "00003|0010000001|N|112345678000195|17098765439|-|01|411010|0|900.00|900.00|0.00|0.00|0.00|0.00|0.00|-|-",
        "00004|-|N|112345678000195|11223344554|-|11|411010|1|0.00|0.00|0.00|3000.00|0.00|0.00|0.00|-|-",
        "00005|-|N|112345678000195|12345678900|-|13|411010|2|1000.00|0.00|1000.00|0.00|0.00|0.00|0.00|-|-"};
    const struct {
        const char* caso;
        QString pessoas;
        Arquivo arquivo;
        const char* complemento;
        QStringList esperado;
    } casos[] = {
        {"March's monthly and other payrolls", todos(), Marco, "N", marco},
        {"with the first instalment of the 13th salary", lista({P::Ana}), MarcoComPrimeiraParcela, "A",
         {"00001|0010000001|N|112345678000195|12034567899|-|01|411010|0|1800.00|1800.00|0.00|0.00|450.00|450.00|0.00|-|-",
          "00001|0020000001|S|198765432000198|12034567899|-|01|411010|0|1200.00|1200.00|0.00|0.00|300.00|300.00|0.00|-|-"}},
        {"the complementary payrolls only", todos(), Marco, "S", {}},
        {"the 13th-salary competence", lista({P::Ana, P::Bruno}), Decimo2010, "N",
         {"00001|0010000001|N|112345678000195|12034567899|-|01|411010|0|0.00|0.00|0.00|0.00|450.00|450.00|0.00|-|-",
          "00001|0020000001|S|198765432000198|12034567899|-|01|411010|0|0.00|0.00|0.00|0.00|300.00|300.00|0.00|-|-"}},
        {"nobody chosen", QString(), Marco, "N", {}},
    };
    for (const auto& c : casos) {
        QVariantMap p = parametros(c.arquivo);
        p.insert("K", s(c.complemento));
        p.insert(EventosDoRegistro30());  // each column's events, the kinds' table's
        EXPECT_EQ(valoresSqlComListas(db(), sql, p, {{"EMPRESAS", empresas()}, {"FUNCIONARIOS", c.pessoas}}), c.esperado)
            << c.caso;
    }
}

TEST_F(SefipTrabalhadoresDbTest, theLeavesReturnsAndDismissalOfAWorkerInAMonth)
{
    const QString sql = QStringLiteral(
        "SELECT COALESCE(DATA_AFASTAMENTO, '-') || '|' || COALESCE(TRIM(CODIGO_AFAST), '-') || '|'"
        " || COALESCE(DATA_RETORNO, '-') || '|' || COALESCE(TRIM(CODIGO_RETORNO), '-') || '|' || BAFAST || BEMAFAST"
        " || BRETORNO || BDESLIGADO || '|' || COALESCE(TRIM(CODIGO_DESLIGAMENTO), '-') || '|'"
        " || COALESCE(DATA_DESLIGAMENTO, '-') FROM GET_AFASTAMENTO_SEFIP(:P, :I, :F)");
    // Carla's second leave, in April after she came back
    executaSql(db(), QStringLiteral("UPDATE FP_FUNCIONARIO_SADE_AFAST SET DATA_RETORNO = '2010-04-05', ID_COD_RETORNO = :R"
                                    " WHERE ID_FUNC_SADE = :P"),
               {{"R", idHelp(db(), 205, QStringLiteral("Z5"))}, {"P", ids.pessoas.at(ex::Pessoa::Carla)}});
    executaSql(db(), QStringLiteral("INSERT INTO FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, DATA_AFASTAMENTO)"
                                    " VALUES (:P, :A, '2010-04-20')"),
               {{"P", ids.pessoas.at(ex::Pessoa::Carla)}, {"A", idHelp(db(), 204, QStringLiteral("X"))}});
    using P = ex::Pessoa;
    const QDate marco(2010, 3, 1), fimMarco(2010, 3, 31), abril(2010, 4, 1), fimAbril(2010, 4, 30);
    const struct {
        const char* caso;
        P pessoa;
        QDate inicio, fim;
        QStringList esperado;
    } casos[] = {
        {"a leave and its return in the month", P::Ana, marco, fimMarco, {"2010-03-02|P1|2010-03-10|O1|SNSN|-|-"}},
        {"nothing the month after", P::Ana, abril, fimAbril, {}},
        {"a leave begun in the month", P::Carla, marco, fimMarco, {"2010-03-16|P1|2010-04-05|Z5|SNNN|-|-"}},
        {"a leave running since before, and a new one", P::Carla, abril, fimAbril,
         {"2010-03-16|P1|2010-04-05|Z5|NSSN|-|-", "2010-04-20|X|-|-|SNNN|-|-"}},
        {"the dismissal", P::Bruno, marco, fimMarco, {"-|-|-|-|NNNS|I1|2010-03-15"}},
        {"no dismissal outside the month", P::Bruno, abril, fimAbril, {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(linhas(sql, {{"P", ids.pessoas.at(c.pessoa)}, {"I", c.inicio}, {"F", c.fim}}), c.esperado) << c.caso;
}

TEST_F(SefipTrabalhadoresDbTest, theWorkersWithLeavesOrADismissalWithWhereTheirFgtsGoes)
{
    // Bruno's termination also paid February's FGTS, and he had a February payroll
    insereLinhaExemplo(db(), ids, {ex::Pessoa::Bruno, 1095, ex::Centro::Administracao, 4050, ex::SemValor, ex::reais(12000),
                                   ex::SemValor});
    insereLinhaExemplo(db(), ids, {ex::Pessoa::Bruno, ex::Mensal, ex::Centro::Administracao, 50, ex::reais(3000),
                                   ex::reais(150000), ex::SemValor},
                       QDate(2010, 2, 1));
    const QString sql = QStringLiteral(
        "SELECT COD_FUNC || '|' || TOMADOR || '|' || TIPO_DOC_EMPRESA || NUM_DOC_EMPRESA || '|' || TIPO_DOC_TOMADOR"
        " || NUM_DOC_TOMADOR || '|' || COALESCE(PIS, '-') || '|' || COALESCE(INSC_INSS, '-') || '|' || DATA_ADMISSAO || '|'"
        " || COALESCE(DATA_DESLIGAMENTO, '-') || '|' || TRIM(COD_CATSEFIP) || '|' || NOM_FUNC || '|' || DATA_REF || '|'"
        " || FGTSMESANTERIOR || '|' || COALESCE(DEST_FGTS, '-')"
        " FROM DADOS_REGSITRO32_SEFIP(:D, :I, :F, '115', :T, :M, :P1, :P2) ORDER BY COD_FUNC");
    const QString bruno = QStringLiteral("00002|S|112345678000195|198765432000198|-|12012345672|2009-05-04|2010-03-15|01|"
                                         "BRUNO COSTA|%1|120.00|1");
    const struct {
        const char* caso;
        Arquivo arquivo;
        QStringList esperado;
    } casos[] = {
        {"March: Ana's and Carla's leaves, Bruno's dismissal", Marco,
         {s("00001|N|112345678000195|112345678000195|12034567899|-|2008-02-01|-|01|ANA  MARIA DE SÃO JOSÉ|2010-03-01|0.00|-"),
          bruno.arg("2010-03-01"),
          "00003|N|112345678000195|112345678000195|17098765439|-|2007-08-01|-|01|CARLA DIAS|2010-03-01|0.00|-"}},
        {"February: Bruno leaves in the month after", Fevereiro, {bruno.arg("2010-02-01")}},
    };
    for (const auto& c : casos) {
        QVariantMap p = parametros(c.arquivo);
        p.insert("D", c.arquivo.fim);
        EXPECT_EQ(valoresSqlComListas(db(), sql, p, {{"EMPRESAS", empresas()}, {"FUNCIONARIOS", todos()}}), c.esperado)
            << c.caso;
    }
}

}  // namespace
