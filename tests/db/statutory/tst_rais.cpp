// What the yearly RAIS file reads of its establishments: every company of the run in the list's
// order, its codes in the file's coding, the Simples option and food programme of the year, the
// employers' union with the employer's contributions, and the service takers that had employees
// in the year, one per inscription.
#include "support/Cadastros.h"
#include "support/FolhaCalculada.h"
#include "support/RaisExemplo.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace vcl;
using namespace testsupport;
using namespace testsupport::exemplo;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class RaisDbTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ids = insereRaisExemplo(db());
    }
    // The establishments of a run over the companies of empresas ("id|id|"), each row its columns
    // joined by "|".
    QStringList estabelecimentos(const QString& colunas, const QString& empresas, int ano)
    {
        return linhasSqlComListas(db(), s("SELECT %1 FROM RAIS_REGISTRO1_EMPRESA_NTOMADOR(:I, :F)").arg(colunas),
                                  {{QStringLiteral("I"), QDate(ano, 1, 1)}, {QStringLiteral("F"), QDate(ano, 12, 31)}},
                                  {{QStringLiteral("EMPRESAS"), empresas}});
    }
    QStringList estabelecimentos(const QString& colunas, const std::vector<qint64>& empresas, int ano)
    {
        QString lista;
        for (qint64 e : empresas)
            lista += QString::number(e) + u'|';
        return estabelecimentos(colunas, lista, ano);
    }
    QStringList tomadores(const QString& colunas, int ano)
    {
        return linhasSql(db(), s("SELECT %1 FROM RAIS_REGISTRO1_EMPRESA_TOMADOR(:E, :I, :F)").arg(colunas),
                         {{QStringLiteral("E"), ids.movimento.empresa}, {QStringLiteral("I"), QDate(ano, 1, 1)},
                          {QStringLiteral("F"), QDate(ano, 12, 31)}});
    }
    // A cost centre of the company, a service taker when inscricao is given, of the registry's
    // kind tipo ('2' CEI, '3' CNPJ, '1' CPF).
    qint64 centro(const char* codigo, const char* inscricao, const char* tipo = "2")
    {
        const qint64 c = insereCentroCusto(db(), ids.movimento.empresa, QString::fromLatin1(codigo), QStringLiteral("OBRA"));
        executaSql(db(), s("UPDATE FP_CENTRO_CUSTO SET TOMADOR = :T, TIPO_DOC = :K, NUM_DOC = :D WHERE ID = :C"),
                   {{QStringLiteral("T"), inscricao ? QStringLiteral("S") : QStringLiteral("N")},
                    {QStringLiteral("K"), QString::fromLatin1(tipo)},
                    {QStringLiteral("D"), inscricao ? QVariant(QString::fromLatin1(inscricao)) : QVariant()},
                    {QStringLiteral("C"), c}});
        return c;
    }
    // A person of the company registered in a cost centre.
    void pessoa(const char* codigo, const char* tipoSade, qint64 centro, QDate admissao, QDate desligamento = {})
    {
        NovoFuncionario n;
        n.idEmpresa = ids.movimento.empresa;
        n.codigo = QString::fromLatin1(codigo);
        n.tipoSade = QString::fromLatin1(tipoSade);
        n.admissao = admissao;
        const qint64 f = insereFuncionario(db(), n);
        executaSql(db(), s("UPDATE FP_FUNCIONARIO_SADE SET ID_CENTRO_CUSTO = :C, DATA_DESLIGAMENTO = :D WHERE ID = :F"),
                   {{QStringLiteral("C"), centro},
                    {QStringLiteral("D"), desligamento.isValid() ? QVariant(desligamento) : QVariant()},
                    {QStringLiteral("F"), f}});
    }

    IdsRais ids;
};

TEST_F(RaisDbTest, everyCompanyOfTheListByItsCodeWithItsCodesInTheFilesCoding)
{
    const QString colunas = s("NOMEMP, TIPODOCEMP, NUMDOCEMP, INSCEMPRESA, ENDERECO, NUMERO, COD_CIDADE, NOM_CIDADE, UF,"
                              " COD_CNAE, COD_NAT_JUR, RAIS_QT_SOCIOS, RAIS_MES_DATABASE, DATA_ENCERRAMENTO,"
                              " EMPRESA_FILIADA_SINDICATO, DATAINI, DATAFIM");
    const QString emp = QString::number(ids.movimento.empresa), seg = QString::number(ids.segundaEmpresa);
    // the writer puts them in the clerk's order (Seleciona01)
    EXPECT_EQ(estabelecimentos(colunas, seg + u'|' + emp + u'|', 2010),
              (QStringList{s("EMPRESA EXEMPLO LTDA|1|12345678000195|12345678000195|RUA DAS  FLORES|1 23|3550308|SÃO PAULO|SP|"
                             "4711302|2062|2|5|-|S|2010-01-01|2010-12-31"),
                           s("OUTRA EMPRESA S.A.|3|%1|%1|XV DE NOVEMBRO|-|3304557|RIO DE JANEIRO|RJ|4711302|-|-|-|"
                             "2010-10-31|N|2010-01-01|2010-12-31").arg(CeiSegunda)}));
    EXPECT_EQ(estabelecimentos(QStringLiteral("NOMEMP"), emp + u'|', 2010), QStringList{s("EMPRESA EXEMPLO LTDA")});
    EXPECT_EQ(estabelecimentos(QStringLiteral("NOMEMP"), QString(), 2010), QStringList{});
    // a company whose id only ends like a listed one is not listed
    EXPECT_EQ(estabelecimentos(QStringLiteral("NOMEMP"), QStringLiteral("9") + emp + u'|', 2010), QStringList{});
}

TEST_F(RaisDbTest, theSimplesOptionTheFoodProgrammeAndTheEmployersUnionOfTheYear)
{
    const QString colunas =
        s("SIMPLES, RAIS_PAT, MENOR5SM, MAIOR5SM, SERVICO_PROPRIO, ADM_COZINHA, REFEICOES_CONVENIO, REFEICOES_TRANSP,"
          " CESTA_ALIMENTOS, ALIM_CONVENIO, NUM_DOC_SIND, CAST(ASSOCIATIVA AS VARCHAR(20)), CAST(VALOR_CONTRIB AS VARCHAR(20)),"
          " CAST(ASSISTENCIAL AS VARCHAR(20)), CAST(CONFEDERATIVA AS VARCHAR(20)), OUT_ESTABELEC, CNPJ_CENTRA");
    // 2010: the option dated July 2010 (not the one of 2011), the programme of 2010
    EXPECT_EQ(estabelecimentos(colunas, ids.empresas, 2010),
              (QStringList{s("1|S|12|3|40|0|30|0|30|0|11222333000181|123.45|250.00|80.10|40.99|0|-"),
                           s("-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|0|-")}));
    // 2009: no dated option yet, so the company's older single one, and the programme of 2009
    EXPECT_EQ(estabelecimentos(colunas, ids.empresas, 2009).first(),
              s("2|N|1|1|1|1|1|1|1|1|11222333000181|123.45|250.00|80.10|40.99|0|-"));
    // a contribution centralised in another establishment of the firm
    executaSql(db(), s("UPDATE FP_EMPRESAS_SINDICATOS SET OUT_ESTABELEC = 'S', CNPJ_CENTRA = '12345678000276'"
                       " WHERE ID_SINDICATOS = :S"),
               {{QStringLiteral("S"), ids.sindicatoPatronal}});
    EXPECT_EQ(estabelecimentos(QStringLiteral("OUT_ESTABELEC, CNPJ_CENTRA"), ids.empresas, 2010).first(),
              s("1|12345678000276"));
}

TEST_F(RaisDbTest, theWorksRegisteredByCeiWithEmployeesInTheYearOnePerCei)
{
    // by the registry: a person of the year; by the movement: Ana's March lines; one CEI kept by
    // two cost centres is one work; a former employee, a cost centre that is no taker and takers
    // identified by a CNPJ or a CPF do not make one; a partner's work is given as any kind's, the
    // file's writer leaving out a work of none it declares
    const qint64 sul = centro("0040000001", "600000000001");
    executaSql(db(), s("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, VALOR) VALUES (:M, :C, :E, 10)"),
               {{QStringLiteral("M"), ids.movimento.movimentos.at({Pessoa::Ana, Mensal})},
                {QStringLiteral("C"), sul},
                {QStringLiteral("E"), ids.movimento.eventos.at(50)}});
    pessoa("00011", "0", centro("0035000001", "700000000001"), QDate(2010, 11, 3));
    pessoa("00012", "0", centro("0060000001", "700000000001"), QDate(2004, 2, 2));
    pessoa("00013", "0", centro("0070000001", "800000000001"), QDate(2004, 2, 2), QDate(2009, 6, 30));
    pessoa("00014", "1", centro("0080000001", "900000000001"), QDate(2004, 2, 2));
    pessoa("00015", "0", centro("0090000001", nullptr), QDate(2004, 2, 2));
    pessoa("00016", "0", centro("0095000001", "55666777000181", "3"), QDate(2004, 2, 2));
    pessoa("00017", "0", centro("0096000001", "12345678909", "1"), QDate(2004, 2, 2));

    const QString colunas = s("ID, NOMEMP, TIPODOCEMP, NUMDOCEMP, CC_NUM_DOC, ENDERECO, NUMERO, BAIRRO, CEP, COD_CIDADE, UF,"
                              " COD_CNAE, DATAINI");
    const QString emp = QString::number(ids.movimento.empresa);
    // the establishment's inscription and kind, the work's CEI beside them
    EXPECT_EQ(tomadores(colunas, 2010),
              (QStringList{emp + s("|EMPRESA EXEMPLO LTDA|1|12345678000195|%1|AVENIDA RIO BRANCO|-|CENTRO|20040002|"
                                   "3304557|RJ|4711302|2010-01-01").arg(CeiObra),
                           emp + s("|EMPRESA EXEMPLO LTDA|1|12345678000195|700000000001|RUA DAS  FLORES|1 23|CENTRO|01310100|"
                                   "3550308|SP|4711302|2010-01-01"),
                           emp + s("|EMPRESA EXEMPLO LTDA|1|12345678000195|600000000001|RUA DAS  FLORES|1 23|CENTRO|01310100|"
                                   "3550308|SP|4711302|2010-01-01"),
                           emp + s("|EMPRESA EXEMPLO LTDA|1|12345678000195|900000000001|RUA DAS  FLORES|1 23|CENTRO|01310100|"
                                   "3550308|SP|4711302|2010-01-01")}));
    // in 2009 the former employee still counts, the person admitted in November 2010 not yet
    EXPECT_EQ(tomadores(QStringLiteral("CC_NUM_DOC"), 2009),
              (QStringList{CeiObra, QStringLiteral("700000000001"), QStringLiteral("800000000001"), QStringLiteral("900000000001")}));
}

// The employees' procedures over the sample's employees of the year (insereEmpregadosRaisExemplo).
class RaisEmpregadosDbTest : public RaisDbTest {
protected:
    void SetUp() override
    {
        RaisDbTest::SetUp();
        insereEmpregadosRaisExemplo(db(), ids);
    }
    QVariantMap ano(qint64 funcionario) const
    {
        return {{QStringLiteral("I"), QDate(2010, 1, 1)}, {QStringLiteral("F"), QDate(2010, 12, 31)},
                {QStringLiteral("P"), funcionario}, {QStringLiteral("E"), ids.movimento.empresa},
                {QStringLiteral("D"), CeiObra}};
    }
    qint64 pessoa(Pessoa p) const { return ids.movimento.pessoas.at(p); }
    // The rows of sql, given those of the parameters it names: its columns joined by "|", amounts
    // with their two decimals, "-" for null.
    QStringList consulta(const QString& sql, const QVariantMap& parametros)
    {
        vcl::Transaction tr(db());
        vcl::Query q(tr, sql);
        for (auto it = parametros.begin(); it != parametros.end(); ++it)
            if (sql.contains(u':' + it.key()))
                q.setParam(it.key(), it.value());
        q.open();
        QStringList linhas;
        while (q.next()) {
            QStringList campos;
            for (int i = 0; i < q.columnCount(); ++i) {
                const QVariant v = q.value(i);
                if (v.isNull())
                    campos << QStringLiteral("-");
                else if (v.metaType() == QMetaType::fromType<vcl::Currency>())
                    campos << v.value<vcl::Currency>().toBrazilian(2, false).replace(u',', u'.');
                else
                    campos << v.toString();
            }
            linhas << campos.join(u'|');
        }
        return linhas;
    }
};

TEST_F(RaisEmpregadosDbTest, theEmployeesOfTheEstablishmentAndOfItsServiceTaker)
{
    const QString colunas = s("NOMEEMPREGADO, INSCEMPRESA, PIS, NACIONALIDADE, GRAU_INSTRUCAO, DOCUMENTO, RAIS_TIPO_ADM,"
                              " JORNADA_SEMANAL, VINCULO, DATA_DESLIGAMENTO, RACA_COR, DEFICIENCIA, ALVARA, SEXO,"
                              " FUNCIONARIO_FILIADA_SINDICATO, RAISTIPODESLIGAMENTO, INICIO, FIM, TIPO_SADE");
    const QVariantMap p{{QStringLiteral("E"), ids.movimento.empresa}, {QStringLiteral("D"), CeiObra},
                        {QStringLiteral("I"), QDate(2010, 1, 1)}, {QStringLiteral("F"), QDate(2010, 12, 31)}};
    // every kind, with its kind: whom the file declares is the kinds' table's, in the file's writer
    EXPECT_EQ(consulta(s("SELECT %1 FROM RAIS_REGISTRO2_FUNC_NTOMADOR(:E, :I, :F)").arg(colunas), p),
              (QStringList{s("ANA  PAULA DA SILVA|12345678000195|1206123459|10|07|12345678909|2|44.00|10|-|2|0|N|F|"
                             "S|-|2010-01-01|2010-12-31|0"),
                           s("BRUNO COSTA|12345678000195|17065432104|-|-|11144477735|-|8.50|-|2010-03-15|-|-|N|M|N|11|2010-01-01|2010-12-31|0"),
                           s("DANIEL SÓCIO|12345678000195|-|-|-|-|-|44.00|-|-|-|-|N|M|-|-|2010-01-01|2010-12-31|1"),
                           s("EDUARDO AUTÔNOMO|12345678000195|-|-|-|-|-|44.00|-|-|-|-|N|M|-|-|2010-01-01|2010-12-31|2")}));
    // the FGTS option and the category at the year's end, which say whether a partner is a director
    // the RAIS declares
    executaSql(db(), s("UPDATE FP_FUNCIONARIO_SADE SET DATA_OPC_FGTS = '2009-02-01', CATEGORIA_TRABALHADOR = (SELECT ID FROM GE_HELP"
                       " WHERE CHAVE = 200 AND CODIGO = '05') WHERE ID = :F"),
               {{QStringLiteral("F"), pessoa(Pessoa::Socio)}});
    EXPECT_EQ(consulta(s("SELECT TIPO_SADE, DATA_OPC_FGTS, CATEGORIA FROM RAIS_REGISTRO2_FUNC_NTOMADOR(:E, :I, :F)"
                         " WHERE NOMEEMPREGADO STARTING WITH 'DANIEL'"),
                       p),
              QStringList{s("1|2009-02-01|05")});
    EXPECT_EQ(consulta(s("SELECT NOMEEMPREGADO, INSCEMPRESA, CCNUMDOC, ID_EMPRESA FROM RAIS_REGISTRO2_FUNC_TOMADOR(:E, :D, :I, :F)"),
                        p),
              QStringList{s("CARLA DIAS|%1|%2|%3").arg(CnpjEmpresa, CeiObra).arg(ids.movimento.empresa)});
    // a taker's inscription that none of the establishment's cost centres keeps has no one
    EXPECT_EQ(consulta(s("SELECT NOMEEMPREGADO FROM RAIS_REGISTRO2_FUNC_TOMADOR(:E, '999', :I, :F)"), p), QStringList{});
    // in 2011 Bruno is gone
    EXPECT_EQ(consulta(s("SELECT NOMEEMPREGADO FROM RAIS_REGISTRO2_FUNC_NTOMADOR(:E, '2011-01-01', '2011-12-31')"), p),
              (QStringList{s("ANA  PAULA DA SILVA"), s("DANIEL SÓCIO"), s("EDUARDO AUTÔNOMO")}));
    // a taker identified by a CNPJ is no establishment of the file: Carla is the company's own
    executaSql(db(), s("UPDATE FP_CENTRO_CUSTO SET TIPO_DOC = '3', NUM_DOC = '55666777000181' WHERE ID = :C"),
               {{QStringLiteral("C"), ids.obra}});
    EXPECT_EQ(consulta(s("SELECT NOMEEMPREGADO, INSCEMPRESA FROM RAIS_REGISTRO2_FUNC_NTOMADOR(:E, :I, :F)"), p),
              (QStringList{s("ANA  PAULA DA SILVA|") + CnpjEmpresa, s("BRUNO COSTA|") + CnpjEmpresa,
                           s("CARLA DIAS|") + CnpjEmpresa, s("DANIEL SÓCIO|") + CnpjEmpresa, s("EDUARDO AUTÔNOMO|") + CnpjEmpresa}));
    EXPECT_EQ(consulta(s("SELECT NOMEEMPREGADO FROM RAIS_REGISTRO2_FUNC_TOMADOR(:E, '55666777000181', :I, :F)"), p),
              QStringList{});
}

TEST_F(RaisEmpregadosDbTest, theYearsMovementBySystemEventComplementsIncluded)
{
    const QString colunas = s("MES01_4600, MES02_4600, MES03_4600, MES12_4600, REFERENCIA01_1400, REFERENCIA03_1400, MES_3750,"
                              " MES_1600, MES_1200, MES_1250, MES_1300, MES_1350, PRIMEIRA_PARCELA13SALARIO,"
                              " MES_PRIMEIRA_PARCELA13SALARIO, SEGUNDA_PARCELA13SALARIO, MES_SEGUNDA_PARCELA13SALARIO");
    const struct {
        Pessoa pessoa;
        const char* linha;
    } casos[] = {
        // January: 3,000.00 salary, 214.77 overtime (10.50 hours) and a complement of 100.00; the
        // March advance is no remuneration; the 13th salary outside the months, all of it final (the
        // March 13th withheld its INSS, so it was no first instalment), in the month of its last payment
        {Pessoa::Ana, "3314.77|0.00|3000.00|0.00|10.50|0.00|0.00|0.00|100.00|30.00|15.50|50.00|0.00|-|3750.00|"
                      "2010-12-01"},
        {Pessoa::Bruno, "0.00|0.00|750.00|0.00|0.00|0.00|1500.00|2000.00|50.00|0.00|0.00|0.00|0.00|-|0.00|-"},
        // no line of those system events: one row of nothing
        {Pessoa::Socio, "-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha);
        const QStringList esperado{QString::fromLatin1(c.linha)};
        EXPECT_EQ(consulta(s("SELECT %1 FROM RAIS_REGISTRO2_FUNC_NTOMADOR_P1(:I, :F, :P)").arg(colunas), ano(pessoa(c.pessoa))),
                  esperado);
        EXPECT_EQ(consulta(s("SELECT %1 FROM RAIS_REGISTRO2_FUNC_TOMADOR_P1(:I, :F, :P, :E, :D)").arg(colunas),
                            ano(pessoa(c.pessoa))),
                  esperado);
    }
    // another year holds none of it
    EXPECT_EQ(consulta(s("SELECT MES01_4600, MES_1350 FROM RAIS_REGISTRO2_FUNC_NTOMADOR_P1('2011-01-01', '2011-12-31', :P)"),
                        ano(pessoa(Pessoa::Ana))),
              QStringList{QStringLiteral("-|-")});
}

// The 13th salary of a termination (events configured for 3950 or 4000) is the final 13th, in the
// dismissal's month, whether or not the office also counts it as RAIS remuneration; the month
// keeps the rest.
TEST_F(RaisEmpregadosDbTest, theThirteenthOfATerminationIsTheFinalThirteenth)
{
    Ids& m = ids.movimento;
    insereLinhaExemplo(db(), m, {Pessoa::Bruno, 1095, Centro::Administracao, 3950, SemValor, reais(75000), SemValor}, QDate(2010, 3, 1));
    insereLinhaExemplo(db(), m, {Pessoa::Bruno, 1095, Centro::Administracao, 4000, SemValor, reais(12500), SemValor}, QDate(2010, 4, 1));
    executaSql(db(), s("INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) VALUES (4600, :E)"),
               {{QStringLiteral("E"), m.eventos.at(3950)}});
    const QString colunas = s("MES03_4600, MES04_4600, PRIMEIRA_PARCELA13SALARIO, SEGUNDA_PARCELA13SALARIO, MES_SEGUNDA_PARCELA13SALARIO");
    EXPECT_EQ(consulta(s("SELECT %1 FROM RAIS_REGISTRO2_FUNC_NTOMADOR_P1(:I, :F, :P)").arg(colunas), ano(pessoa(Pessoa::Bruno))),
              QStringList{QStringLiteral("750.00|0.00|0.00|875.00|2010-03-15")});
    // dismissed after the year: the month of its movement
    executaSql(db(), s("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2011-01-10' WHERE ID = :F"),
               {{QStringLiteral("F"), pessoa(Pessoa::Bruno)}});
    EXPECT_EQ(consulta(s("SELECT %1 FROM RAIS_REGISTRO2_FUNC_NTOMADOR_P1(:I, :F, :P)").arg(colunas), ano(pessoa(Pessoa::Bruno))),
              QStringList{QStringLiteral("750.00|0.00|0.00|875.00|2010-04-01")});
}

TEST_F(RaisEmpregadosDbTest, theFirstThreeLeavesWithARaisCodeAndTheDaysAway)
{
    // a leave without a RAIS code is not the declaration's
    executaSql(db(), s("INSERT INTO FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, DATA_AFASTAMENTO, DATA_RETORNO)"
                       " VALUES (:F, :A, '2010-02-01', '2010-02-20')"),
               {{QStringLiteral("F"), pessoa(Pessoa::Ana)}, {QStringLiteral("A"), idHelp(db(), 204, QStringLiteral("P1"))}});
    const QString colunas = s("PRIMEIRO_COD_AFAST_RAIS, PRIMEIRA_DATA_AFASTAMENTO, PRIMEIRA_DATA_RETORNO, PRIMEIRA_DIAS_AFASTAMENTO,"
                              " SEGUNDO_COD_AFAST_RAIS, SEGUNDA_DATA_AFASTAMENTO, SEGUNDA_DATA_RETORNO, SEGUNDA_DIAS_AFASTAMENTO,"
                              " TERCEIRO_COD_AFAST_RAIS, TERCEIRA_DATA_AFASTAMENTO, TERCEIRA_DATA_RETORNO,"
                              " TERCEIRA_DIAS_AFASTAMENTO, TOTAL_DIAS_AFASTADO");
    const struct {
        Pessoa pessoa;
        QDate inicio, fim;
        const char* linha;
    } casos[] = {
        // begun in 2009: from 1 January; the fourth leave's day counts in the total only
        {Pessoa::Ana, QDate(2010, 1, 1), QDate(2010, 12, 31),
         "10|2010-01-01|2010-01-11|10|40|2010-05-03|2010-05-13|10|40|2010-08-02|2010-08-05|3|24"},
        // in 2009 the same leave runs on past the year's end: no return yet
        {Pessoa::Ana, QDate(2009, 1, 1), QDate(2009, 12, 31), "10|2009-12-01|-|31|-|-|-|-|-|-|-|-|31"},
        {Pessoa::Carla, QDate(2010, 1, 1), QDate(2010, 12, 31), "40|2010-03-16|-|291|-|-|-|-|-|-|-|-|291"},
        {Pessoa::Bruno, QDate(2010, 1, 1), QDate(2010, 12, 31), "-|-|-|-|-|-|-|-|-|-|-|-|0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha);
        QVariantMap p = ano(pessoa(c.pessoa));
        p[QStringLiteral("I")] = c.inicio;
        p[QStringLiteral("F")] = c.fim;
        const QStringList esperado{QString::fromLatin1(c.linha)};
        EXPECT_EQ(consulta(s("SELECT %1 FROM RAIS_REGISTRO2_FUNC_NTOMADOR_P2(:I, :F, :P)").arg(colunas), p), esperado);
        EXPECT_EQ(consulta(s("SELECT %1 FROM RAIS_REGISTRO2_FUNC_TOMADOR_P2(:I, :F, :P)").arg(colunas), p), esperado);
    }
}

TEST_F(RaisEmpregadosDbTest, theContractAtTheYearsEndOrAtTheDismissal)
{
    // a raise in June for Ana, one after his dismissal for Bruno; a person without salary lines
    for (const auto& [p, data, valor] : {std::tuple{Pessoa::Ana, "2010-06-01", "3300.00"},
                                         std::tuple{Pessoa::Bruno, "2010-04-01", "1600.00"}})
        executaSql(db(), s("INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, VALOR, ID_TIPO_SALARIO, ID_CARGO)"
                           " SELECT :F, :D, :V, :T, ID FROM FP_CARGOS WHERE CODIGO = '0001'"),
                   {{QStringLiteral("F"), pessoa(p)}, {QStringLiteral("D"), QString::fromLatin1(data)},
                    {QStringLiteral("V"), QString::fromLatin1(valor)}, {QStringLiteral("T"), idHelp(db(), 5, QStringLiteral("5"))}});
    const qint64 novo = insereFuncionario(db(), ids.movimento.empresa, QStringLiteral("00009"), QStringLiteral("NOVO"));
    const QString colunas = s("SALARIOCONTRATUAL, TIPOSALARIOCONTRATUAL, CBO, NUM_DOC_SINDICATO");
    const struct {
        qint64 funcionario;
        QStringList linhas;
    } casos[] = {{pessoa(Pessoa::Ana), {QStringLiteral("3300.00|5|411010|") + CnpjSindicatoEmpregados}},
                 {pessoa(Pessoa::Bruno), {QStringLiteral("1500.00|1|411010|") + CnpjSindicatoEmpregados}},
                 {novo, {}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.funcionario);
        EXPECT_EQ(consulta(s("SELECT %1 FROM RAIS_REGISTRO2_FUNC_NTOMADOR_P3(:I, :F, :P)").arg(colunas), ano(c.funcionario)),
                  c.linhas);
        EXPECT_EQ(consulta(s("SELECT %1 FROM RAIS_REGISTRO2_FUNC_TOMADOR_P3(:I, :F, :P, :E, :D)").arg(colunas),
                            ano(c.funcionario)),
                  c.linhas);
    }
}

// The 13th salary of 2026 the engine calculated and stored on a new installation: ANA's in two
// instalments, the first in November and the final in December, BRUNO's paid at once in December,
// each in the month it was paid.
// The advance is what the first instalment paid and the final the rest, together the 13th paid;
// a single payment is the final.
class RaisDecimoTerceiroDbTest : public DatabaseTest {
protected:
    TestDatabase::Modelo modeloDoBanco() const override { return TestDatabase::Modelo::NovaInstalacao; }
};

TEST_F(RaisDecimoTerceiroDbTest, theAdvanceIsTheFirstInstalmentAndTheFinalTheRest)
{
    const qint64 empresa = empresaCalculada(db(), QStringLiteral("0001"), QStringLiteral("SUPERMERCADO CALCULADO LTDA"));
    const QDate admissao(2020, 1, 2);
    const qint64 ana = mensalista(db(), empresa, QStringLiteral("00001"), QStringLiteral("ANA"), "3000.00", admissao);
    const qint64 bruno = mensalista(db(), empresa, QStringLiteral("00002"), QStringLiteral("BRUNO"), "2400.00", admissao);
    ASSERT_EQ(calcula13Salario(db(), {ana}, QDate(2026, 11, 1), 1, QDate(2026, 11, 27)), QStringList());
    ASSERT_EQ(calcula13Salario(db(), {ana, bruno}, QDate(2026, 12, 1), 2, QDate(2026, 12, 18)), QStringList());
    const struct {
        qint64 pessoa;
        const char* linha;
    } casos[] = {
        {ana, "1500.00|2026-11-27|1500.00|2026-12-18"},
        {bruno, "0.00|-|2400.00|2026-12-18"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(linhasSql(db(),
                            s("SELECT CAST(PRIMEIRA_PARCELA13SALARIO AS VARCHAR(20)), CAST(MES_PRIMEIRA_PARCELA13SALARIO AS"
                              " VARCHAR(10)), CAST(SEGUNDA_PARCELA13SALARIO AS VARCHAR(20)), CAST(MES_SEGUNDA_PARCELA13SALARIO"
                              " AS VARCHAR(10)) FROM RAIS_REGISTRO2_FUNC_NTOMADOR_P1(:I, :F, :P)"),
                            {{QStringLiteral("I"), QDate(2026, 1, 1)}, {QStringLiteral("F"), QDate(2026, 12, 31)},
                             {QStringLiteral("P"), c.pessoa}}),
                  QStringList{QString::fromLatin1(c.linha)})
            << c.linha;
}

}  // namespace
