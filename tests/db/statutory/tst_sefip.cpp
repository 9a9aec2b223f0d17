// What the SEFIP file reads of the companies: the tax settings in force at a date, the family
// allowance and maternity pay of the movement per person and cost centre, and the additional
// collection data of a month or of the 13th salary.
#include "support/Cadastros.h"
#include "support/MovimentoExemplo.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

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
    executaSql(db(), QStringLiteral("UPDATE FP_CENTRO_CUSTO SET TOMADOR = 'S', TIPO_DOC = '3', NUM_DOC = '98765432000110'"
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
         {"00001|0010000001|N|-|112345678000195|30.00", "00001|0020000001|S|98765432000110|112345678000195|20.00",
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
        " FROM DADOS_REGSITRO12_SEFIP(:L, :I, :F, :T) ORDER BY COD_EMPRESA");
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
        EXPECT_EQ(linhas(sql, {{"L", c.lista}, {"I", c.inicio}, {"F", c.fim}, {"T", QString::fromLatin1(c.decimo)}}), c.esperado)
            << c.caso;
}

}  // namespace
