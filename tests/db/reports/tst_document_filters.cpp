// What the per-person documents ask of each person before printing for them: the dependants that
// count for income tax and family allowance at a date, the month's contribution bases, the working
// schedule and the vacation acquisition period to forecast.
#include "support/Cadastros.h"
#include "support/MovimentoExemplo.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

QDate iso(const char* d) { return QDate::fromString(QLatin1String(d), Qt::ISODate); }

class FiltrosDocumentosTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        empresa = insereEmpresa(db(), QStringLiteral("0001"));
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = QStringLiteral("00001");
        funcionario = insereFuncionario(db(), n);
        pessoa = valorSql(db(), "SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F", {{"F", funcionario}}).toLongLong();
    }
    void executa(const QString& sql, const QVariantMap& params = {}) { executaSql(db(), sql, params); }

    // A dependant of the employee, born on nascimento; fim: end of dependency (or null).
    qint64 dependente(const char* codigo, const char* nome, const char* nascimento, const QVariant& fim = QVariant())
    {
        const qint64 p = ++proximo;
        executa("INSERT INTO GE_PESSOAS (ID, NOME_RED, NOME, SEXO, DATA_NASCIMENTO, DOCUMENTO) "
                "VALUES (:P, 'DEP', :N, 'M', :D, '12345678909')",
                {{"P", p}, {"N", QString::fromLatin1(nome)}, {"D", iso(nascimento)}});
        executa("INSERT INTO FP_DEPENDENTES (ID, CODIGO, ID_PESSOA_RESP, ID_PESSOA_DEP, DATA_FIM_DEPENDENCIA, "
                "ID_HELP_GRAU_PARENTESCO) VALUES (:P, :C, :R, :P, :F, (SELECT MIN(ID) FROM GE_HELP WHERE CHAVE = 104))",
                {{"P", p}, {"C", QString::fromLatin1(codigo)}, {"R", pessoa}, {"F", fim}});
        return p;
    }
    void periodo(qint64 dep, const char* tipo, const char* ini, const QVariant& fim, const char* flag = "S")
    {
        executa("INSERT INTO FP_DEPENDENTES_EMPRESA (ID, ID_DEPENDENTES, ID_FUNCSADE, DATA_INICIAL, DATA_FINAL, FLAG, TIPO) "
                "VALUES (:I, :D, :F, :INI, :FIM, :FLAG, :T)",
                {{"I", ++proximo}, {"D", dep}, {"F", funcionario}, {"INI", iso(ini)}, {"FIM", fim},
                 {"FLAG", QString::fromLatin1(flag)}, {"T", QString::fromLatin1(tipo)}});
    }
    QString dependentes(const char* procedimento, const char* data)
    {
        return valoresSql(db(), QStringLiteral("SELECT NOME FROM %1(:F, :D)").arg(QLatin1String(procedimento)),
                          {{"F", funcionario}, {"D", iso(data)}})
            .join(QStringLiteral(", "));
    }
    void admissao(const char* data)
    {
        executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_ADMISSAO = :D WHERE ID = :F", {{"D", iso(data)}, {"F", funcionario}});
    }
    // A registered acquisition period with its absences, and the enjoyments taken from it.
    qint64 aquisitivo(const char* ini, const char* fim, int faltas = 0, const char* desconta = "N")
    {
        const qint64 id = ++proximo;
        executa("INSERT INTO FP_FUNCIONARIO_SADE_FERIAS (ID, ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM,"
                " FALTA_NO_PERIODO, DESCONTA_FALTAS) VALUES (:I, :F, :INI, :FIM, :FALTAS, :D)",
                {{"I", id}, {"F", funcionario}, {"INI", iso(ini)}, {"FIM", iso(fim)}, {"FALTAS", faltas},
                 {"D", QString::fromLatin1(desconta)}});
        return id;
    }
    void gozo(qint64 ferias, const char* ini, const char* fim, const char* abono = "N")
    {
        executa("INSERT INTO FP_FUNC_SADE_FERIAS_GOZO (ID, ID_FERIAS, GOZO_INI, GOZO_FIM, DIAS_PAGOS, ABONO_PECUNIARIO)"
                " VALUES (:I, :P, :INI, :FIM, :DIAS, :A)",
                {{"I", ++proximo}, {"P", ferias}, {"INI", iso(ini)}, {"FIM", iso(fim)},
                 {"DIAS", int(iso(ini).daysTo(iso(fim))) + 1}, {"A", QString::fromLatin1(abono)}});
    }
    QString periodoAquisitivo()
    {
        return linhasSql(db(), "SELECT PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM FROM CALCPERAQ(:F)", {{"F", funcionario}})
            .join(QStringLiteral(" / "));
    }

    qint64 empresa = -1;
    qint64 funcionario = -1;
    qint64 pessoa = -1;
    qint64 proximo = 900000;
};

TEST_F(FiltrosDocumentosTest, theDependantsListedAreThoseTheMonthCountsForEachBenefit)
{
    const qint64 filho = dependente("001", "JOAO FILHO", "2015-04-10");
    periodo(filho, "I", "2020-01-01", QVariant());
    periodo(filho, "S", "2020-01-01", QDate(2020, 6, 30));
    const qint64 filha = dependente("002", "MARIA FILHA", "2018-02-20");
    periodo(filha, "S", "2020-03-15", QVariant());
    const qint64 encerrado = dependente("003", "PEDRO ENCERRADO", "2001-01-01", QDate(2020, 5, 20));
    periodo(encerrado, "I", "2020-01-01", QVariant());
    const qint64 semFlag = dependente("004", "ANA SEM FLAG", "2016-01-01");
    periodo(semFlag, "I", "2020-01-01", QVariant(), "N");
    periodo(semFlag, "S", "2020-01-01", QVariant(), "N");

    const struct {
        const char* data;
        const char* ir;
        const char* sf;
    } casos[] = {
        {"2019-12-31", "", ""},
        // the family-allowance period begun on the 15th counts for the whole month
        {"2020-03-01", "JOAO FILHO, PEDRO ENCERRADO", "JOAO FILHO, MARIA FILHA"},
        // the dependency ended on the 20th of May still counts in May
        {"2020-05-31", "JOAO FILHO, PEDRO ENCERRADO", "JOAO FILHO, MARIA FILHA"},
        {"2020-07-10", "JOAO FILHO", "MARIA FILHA"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(dependentes("VERIFICA_DEP_IR", c.data), QString::fromLatin1(c.ir)) << c.data;
        EXPECT_EQ(dependentes("VERIFICA_DEP_SF", c.data), QString::fromLatin1(c.sf)) << c.data;
        // the same persons the monthly counts count
        EXPECT_EQ(valorSql(db(), "SELECT QTD_DEP_IR FROM DEPENDENTES_IR(:F, :D)", {{"F", funcionario}, {"D", iso(c.data)}}).toInt(),
                  QString::fromLatin1(c.ir).isEmpty() ? 0 : QString::fromLatin1(c.ir).split(QStringLiteral(", ")).size());
    }
    // with its kinship and birth date
    EXPECT_EQ(linhasSql(db(), "SELECT NOME, IIF(DESC_PARENTESCO IS NULL, 'N', 'S'), DATA_NASCIMENTO FROM VERIFICA_DEP_SF(:F, '2020-07-10')",
                        {{"F", funcionario}}),
              QStringList{QStringLiteral("MARIA FILHA|S|2018-02-20")});
}

TEST_F(FiltrosDocumentosTest, theScheduleIsThePersonsOwnElseTheCompanys)
{
    executa("INSERT INTO FP_HORARIOS (ID, CODIGO, DESCRICAO, ENTRADA, INI_INTERVALO, FIM_INTERVALO, SAIDA, DIA_DESC)"
            " VALUES (801, '0801', 'COMERCIAL', '08:00', '12:00', '13:00', '17:48', '1')");
    executa("INSERT INTO FP_HORARIOS (ID, CODIGO, DESCRICAO, ENTRADA, INI_INTERVALO, FIM_INTERVALO, SAIDA, DIA_DESC)"
            " VALUES (802, '0802', 'NOTURNO', '22:00', '02:00', '03:00', '05:00', '1')");
    const auto horario = [&] {
        return linhasSql(db(), "SELECT ENTRADA, INI_INTERVALO, FIM_INTERVALO, SAIDA FROM HORARIO_TRABALHO(:F, :E)",
                         {{"F", funcionario}, {"E", empresa}})
            .join(QStringLiteral(" / "));
    };
    EXPECT_EQ(horario(), QString());
    executa("UPDATE GE_EMPRESAS_FOLHA SET ID_HORTRAB = 801 WHERE ID_EMPRESA = :E", {{"E", empresa}});
    EXPECT_EQ(horario(), QStringLiteral("08:00|12:00|13:00|17:48"));
    executa("UPDATE FP_FUNCIONARIO_SADE SET ID_HORARIO_TRABALHO = 802 WHERE ID = :F", {{"F", funcionario}});
    EXPECT_EQ(horario(), QStringLiteral("22:00|02:00|03:00|05:00"));
}

TEST_F(FiltrosDocumentosTest, theAcquisitionPeriodIsTheOldestNotUsedUpElseTheCurrentOne)
{
    // nothing enjoyed: the first year from the admission
    admissao("2009-06-01");
    EXPECT_EQ(periodoAquisitivo(), QStringLiteral("2009-06-01|2010-05-31"));
    // thirty days enjoyed: the second year
    gozo(aquisitivo("2009-06-01", "2010-05-31"), "2010-07-01", "2010-07-30");
    EXPECT_EQ(periodoAquisitivo(), QStringLiteral("2010-06-01|2011-05-31"));
    // twenty days and ten sold use the period up; twenty alone do not
    const qint64 segundo = aquisitivo("2010-06-01", "2011-05-31");
    gozo(segundo, "2011-07-01", "2011-07-20");
    EXPECT_EQ(periodoAquisitivo(), QStringLiteral("2010-06-01|2011-05-31"));
    executa("UPDATE FP_FUNC_SADE_FERIAS_GOZO SET ABONO_PECUNIARIO = 'S' WHERE ID_FERIAS = :P", {{"P", segundo}});
    EXPECT_EQ(periodoAquisitivo(), QStringLiteral("2011-06-01|2012-05-31"));
    // ten absences deducted give 24 days, which 24 enjoyed use up
    gozo(aquisitivo("2011-06-01", "2012-05-31", 10, "S"), "2012-07-01", "2012-07-24");
    EXPECT_EQ(periodoAquisitivo(), QStringLiteral("2012-06-01|2013-05-31"));

    // every period used up: the current one
    const QDate hoje = QDate::currentDate();
    QDate ini(hoje.year() - 1, 1, 1);
    admissao(qPrintable(ini.toString(Qt::ISODate)));
    executa("DELETE FROM FP_FUNC_SADE_FERIAS_GOZO");
    executa("DELETE FROM FP_FUNCIONARIO_SADE_FERIAS");
    gozo(aquisitivo(qPrintable(ini.toString(Qt::ISODate)), qPrintable(ini.addYears(1).addDays(-1).toString(Qt::ISODate))),
         qPrintable(ini.addYears(1).toString(Qt::ISODate)), qPrintable(ini.addYears(1).addDays(29).toString(Qt::ISODate)));
    EXPECT_EQ(periodoAquisitivo(),
              ini.addYears(1).toString(Qt::ISODate) + u'|' + ini.addYears(2).addDays(-1).toString(Qt::ISODate));

    // no admission: no period
    executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_ADMISSAO = NULL WHERE ID = :F", {{"F", funcionario}});
    EXPECT_EQ(periodoAquisitivo(), QString());
}

class SalarioContribuicaoTest : public DatabaseTest {};

TEST_F(SalarioContribuicaoTest, eachMonthCarriesTheBasesOfItsInssLinesBesideThe13thSalarys)
{
    using namespace exemplo;
    Ids ids = insereMovimentoExemplo(db());
    const auto bases = [&](Pessoa p, const char* ini, const char* fim) {
        return linhasSql(db(), "SELECT DATA_REF, IIF(ID_FUNC_SADE = :F, 'S', 'N'), CAST(VALOR_BASE AS VARCHAR(20)) FROM GET_SALARIO_CONTRIBUICAO(:F, :I, :M)",
                         {{"F", ids.pessoas.at(p)}, {"I", iso(ini)}, {"M", iso(fim)}})
            .join(QStringLiteral(" / "));
    };
    // Ana: the INSS of both cost centres, not the 13th salary's, nothing of the advance
    EXPECT_EQ(bases(Pessoa::Ana, "2010-03-01", "2010-03-31"), QStringLiteral("2010-03-01|S|3000.00"));
    EXPECT_EQ(bases(Pessoa::Socio, "2010-01-01", "2010-12-31"), QStringLiteral("2010-03-01|S|3000.00"));
    EXPECT_EQ(bases(Pessoa::Autonomo, "2010-03-01", "2010-03-31"), QStringLiteral("2010-03-01|S|1000.00"));
    EXPECT_EQ(bases(Pessoa::Ana, "2010-04-01", "2010-12-31"), QString());
    // April paid without INSS carries 0, first; the vacation INSS adds its base
    insereLinhaExemplo(db(), ids, {Pessoa::Bruno, Mensal, Centro::Administracao, 50, reais(100), reais(5000), SemValor},
                       QDate(2010, 2, 1));
    insereGozo(db(), ids.pessoas.at(Pessoa::Ana), QDate(2010, 3, 1));
    insereLinhaExemplo(db(), ids, {Pessoa::Ana, 1094, Centro::Producao, 3100, reais(800), reais(8000), reais(100000)},
                       QDate(2010, 3, 1));
    EXPECT_EQ(bases(Pessoa::Bruno, "2010-02-01", "2010-03-31"), QStringLiteral("2010-02-01|S|0.00 / 2010-03-01|S|750.00"));
    EXPECT_EQ(bases(Pessoa::Ana, "2010-03-01", "2010-03-31"), QStringLiteral("2010-03-01|S|4000.00"));
}

}  // namespace

namespace {

class SelecaoSemDesligamentoTest : public DatabaseTest {};

TEST_F(SelecaoSemDesligamentoTest, theRegistrysPersonsWithoutADismissalWhateverThePeriod)
{
    const qint64 empresa = insereEmpresa(db(), QStringLiteral("0001"));
    const qint64 ana = insereFuncionario(db(), empresa, QStringLiteral("00001"), QStringLiteral("ANA"));
    const qint64 bruno = insereFuncionario(db(), empresa, QStringLiteral("00002"), QStringLiteral("BRUNO"));
    insereFuncionario(db(), empresa, QStringLiteral("00003"), QStringLiteral("CARLA"));
    executaSql(db(), "UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2030-01-10' WHERE ID = :F", {{"F", bruno}});
    executaSql(db(), "UPDATE FP_FUNCIONARIO_SADE SET DATA_ADMISSAO = '2031-01-10' WHERE ID = :F", {{"F", ana}});
    EXPECT_EQ(valoresSqlComListas(db(), "SELECT COD_FUNCIONARIO FROM GET_FUNC_DO_CAD_SEM_DESLIG('2020-01-01', '2020-01-31', '', '',"
                                        " 'N', '%', '', '')",
                                  {}, {{"EMPRESAS", QString::number(empresa) + u'|'}}),
              (QStringList{QStringLiteral("00001"), QStringLiteral("00003")}));
}

}  // namespace
