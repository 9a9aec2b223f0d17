// The dependants as the database gives them: the view of each dependant with its person, and the
// monthly counts of income-tax and family-allowance dependants of an insured person.
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace testsupport;

namespace {

// The fixture gives each test one insured person in company 0001, and the helpers hang dependants
// and their periods below him. The tests then query the database's own procedures and view, so the
// rules under test are in SQL and nothing here recomputes them.
class DependantsDbTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        // The base set-up comes before the first use of db(), through which all the following rows
        // are written.
        DatabaseTest::SetUp();
        const qint64 empresa = insereEmpresa(db(), QStringLiteral("0001"));
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = QStringLiteral("00001");
        funcionario = insereFuncionario(db(), n);
        // The insert returns the id of the insured person's record, while dependants are linked to
        // the person behind it, so that id is read back here.
        pessoa = valor("SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F", {{"F", funcionario}}).toLongLong();
    }

    QVariant valor(const QString& sql, const QVariantMap& params = {}) { return valorSql(db(), sql, params); }
    void executa(const QString& sql, const QVariantMap& params = {}) { executaSql(db(), sql, params); }

    // A dependant with its own person; fim: end of dependency (or null).
    qint64 dependente(const char* codigo, const QVariant& fim = QVariant())
    {
        // One number serves as the id of both the person and the dependant. The first call takes
        // 900001, and a test may therefore compare ID_PESSOA_DEP with the value returned here.
        const qint64 p = ++proximo;
        executa("INSERT INTO GE_PESSOAS (ID, NOME_RED, NOME, SEXO, DATA_NASCIMENTO, DOCUMENTO) "
                "VALUES (:P, 'FILHO', :N, 'M', '2015-01-01', '12345678909')",
                {{"P", p}, {"N", QStringLiteral("FILHO %1").arg(QLatin1String(codigo))}});
        // The degree of kinship is just the lowest GE_HELP id with key 104; the tests need a valid
        // one, not a particular one. A null fim leaves the dependency open.
        executa("INSERT INTO FP_DEPENDENTES (ID, CODIGO, ID_PESSOA_RESP, ID_PESSOA_DEP, DATA_FIM_DEPENDENCIA, "
                "ID_HELP_GRAU_PARENTESCO) VALUES (:P, :C, :R, :P, :F, (SELECT MIN(ID) FROM GE_HELP WHERE CHAVE = 104))",
                {{"P", p}, {"C", QString::fromLatin1(codigo)}, {"R", pessoa}, {"F", fim}});
        return p;
    }
    // Adds one period of the dependant in the fixture's insured person. A null fim means no end
    // date, and tipo is "I" for the income-tax count or "S" for the family-allowance count.
    void periodo(qint64 dep, const char* tipo, const char* ini, const QVariant& fim, const char* flag = "S")
    {
        executa("INSERT INTO FP_DEPENDENTES_EMPRESA (ID, ID_DEPENDENTES, ID_FUNCSADE, DATA_INICIAL, DATA_FINAL, FLAG, TIPO) "
                "VALUES (:I, :D, :F, :INI, :FIM, :FLAG, :T)",
                {{"I", ++proximo}, {"D", dep}, {"F", funcionario}, {"INI", QDate::fromString(QLatin1String(ini), Qt::ISODate)},
                 {"FIM", fim}, {"FLAG", QString::fromLatin1(flag)}, {"T", QString::fromLatin1(tipo)}});
    }
    // The tests pass the last day of a month, and the procedure answers for that whole month.
    int ir(const char* data)
    {
        return valor("SELECT QTD_DEP_IR FROM DEPENDENTES_IR(:F, :D)",
                     {{"F", funcionario}, {"D", QDate::fromString(QLatin1String(data), Qt::ISODate)}})
            .toInt();
    }
    int sf(const char* data)
    {
        return valor("SELECT QTD_DEP_SF FROM DEPENDENTES_SF(:F, :D)",
                     {{"F", funcionario}, {"D", QDate::fromString(QLatin1String(data), Qt::ISODate)}})
            .toInt();
    }

    qint64 funcionario = -1;
    qint64 pessoa = -1;
    // Shared by persons, dependants and periods and incremented before use, so no two calls get
    // the same id.
    qint64 proximo = 900000;
};

TEST_F(DependantsDbTest, countOnlyFlaggedPeriodsOfTheirKindOverlappingTheMonthOfDependantsStillDependent)
{
    const qint64 aberto = dependente("001");
    periodo(aberto, "I", "2020-01-01", QVariant());
    periodo(aberto, "S", "2020-01-01", QDate(2020, 6, 30));
    const qint64 fechado = dependente("002");
    periodo(fechado, "I", "2020-03-15", QDate(2020, 4, 10));
    // The dependency ends on 2020-05-20 although both periods stay open: he still counts in May
    // and is gone from June on.
    const qint64 encerrado = dependente("003", QDate(2020, 5, 20));
    periodo(encerrado, "I", "2020-01-01", QVariant());
    periodo(encerrado, "S", "2020-01-01", QVariant());
    const qint64 semFlag = dependente("004");
    periodo(semFlag, "I", "2020-01-01", QVariant(), "N");
    periodo(semFlag, "S", "2020-01-01", QVariant(), "N");

    struct Caso {
        const char* mes;
        int ir, sf;
    };
    // March has three for income tax: 001, 002 (from the 15th) and 003. April keeps three because
    // 002 ran until the 10th. May loses 002, June loses 003, and in July the family-allowance
    // period of 001 has ended too, leaving 1 and 0. Dependant 004 never counts, its flag being
    // "N".
    const Caso casos[] = {{"2019-12-31", 0, 0}, {"2020-01-31", 2, 2}, {"2020-03-31", 3, 2},
                          {"2020-04-30", 3, 2}, {"2020-05-31", 2, 2}, {"2020-06-30", 1, 1},
                          {"2020-07-31", 1, 0}};
    for (const Caso& c : casos) {
        EXPECT_EQ(ir(c.mes), c.ir) << c.mes;
        EXPECT_EQ(sf(c.mes), c.sf) << c.mes;
    }
    // Another insured person of the same person counts none of these periods.
    EXPECT_EQ(valor("SELECT QTD_DEP_IR FROM DEPENDENTES_IR(-5, '2020-03-31')").toInt(), 0);
}

TEST_F(DependantsDbTest, theViewShowsEachDependantOnceWithItsPersonHoweverManyEngagementsTheResponsibleHas)
{
    NovoFuncionario outro;
    outro.idEmpresa = insereEmpresa(db(), QStringLiteral("0002"));
    outro.codigo = QStringLiteral("00009");
    // Reusing the person makes this a second engagement of the same responsible person, not a new
    // person.
    outro.idPessoa = pessoa;
    const qint64 segundo = insereFuncionario(db(), outro);
    const qint64 filho = dependente("007");
    dependente("008");

    // A view that went through the engagements would give four rows here, two dependants times two
    // engagements.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM DEPENDENTES_VIEW WHERE ID_PESSOA_RESP = :P", {{"P", pessoa}}).toInt(), 2);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM DEPENDENTES_VIEW WHERE ID_PESSOAS = :P", {{"P", pessoa}}).toInt(), 2);
    EXPECT_EQ(valor("SELECT ID_PESSOA_DEP FROM DEPENDENTES_VIEW WHERE CODIGO = '007'").toLongLong(), filho);
    EXPECT_EQ(valor("SELECT NOME FROM DEPENDENTES_VIEW WHERE ID = :D", {{"D", filho}}).toString().trimmed(),
              QStringLiteral("FILHO 007"));
    EXPECT_EQ(valor("SELECT CPF FROM DEPENDENTES_VIEW WHERE CODIGO = '007'").toString().trimmed(),
              QStringLiteral("12345678909"));
    // In SQL a null operand makes the whole concatenation null, which reads as an empty string, so
    // this one check fails if either column is null.
    EXPECT_FALSE(valor("SELECT CODIGO_GRAU_PARENTESCO || ' - ' || DESC_GRAU_PARENTESCO FROM DEPENDENTES_VIEW "
                       "WHERE ID = :D", {{"D", filho}})
                     .toString()
                     .isEmpty());
    // By insured person: each engagement of the responsible person sees his two dependants.
    for (const qint64 f : {funcionario, segundo})
        EXPECT_EQ(valor("SELECT COUNT(*) FROM DEPENDENTES_VIEW D JOIN FP_FUNCIONARIO_SADE F "
                        "ON F.ID_PESSOAS = D.ID_PESSOA_RESP WHERE F.ID = :F", {{"F", f}})
                      .toInt(),
                  2);
}

}  // namespace
