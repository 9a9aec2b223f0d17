// A new installation's database calculates with nothing typed in: the standard events answer every
// system event the calculation kinds ask for, and the official tables give the law's figures for
// every month from January 2011 on. Over a copy of the database a first start creates.
#include <gtest/gtest.h>

#include "FolhaDeTeste.h"
#include "engine/UnitCalculos.h"

#include <QDate>

namespace {

using testsupport::executaSql;
using testsupport::valorSql;
using testsupport::valoresSql;

class NovaInstalacao : public testefolha::FolhaDeTeste {
protected:
    testsupport::TestDatabase::Modelo modeloDoBanco() const override { return testsupport::TestDatabase::Modelo::NovaInstalacao; }
    void SetUp() override
    {
        FolhaDeTeste::SetUp();
        centro = testsupport::insereCentroCusto(db(), empresa, QStringLiteral("0000000001"), QStringLiteral("ADMINISTRAÇÃO"));
        f = funcionario(QStringLiteral("00001"), QStringLiteral("ANA"));
        altera(f, QStringLiteral("DATA_ADMISSAO = '2020-01-02', DATA_OPC_FGTS = '2020-01-02', ID_CENTRO_CUSTO = %1").arg(centro));
        salario(f, "2020-01-02", "3000.00", "1");
        const qint64 pessoa = valorSql(db(), "select ID_PESSOAS from FP_FUNCIONARIO_SADE where ID = :F", {{"F", f}}).toLongLong();
        executaSql(db(), "insert into GE_PESSOAS (ID, NOME_RED, NOME) values (9001, 'FILHO', 'FILHO DE ANA')");
        executaSql(db(), "insert into FP_DEPENDENTES (ID, CODIGO, ID_PESSOA_RESP, ID_PESSOA_DEP) values (9001, '001', :P, 9001)",
                   {{"P", pessoa}});
        executaSql(db(), "insert into FP_DEPENDENTES_EMPRESA (ID, ID_DEPENDENTES, ID_FUNCSADE, DATA_INICIAL, FLAG, TIPO) "
                         "values (9001, 9001, :F, '2020-01-02', 'S', 'I')",
                   {{"F", f}});
    }
    static vcl::Currency c(const char* texto) { return *vcl::Currency::parse(QString::fromUtf8(texto)); }
    // The employee's calculation of the kind and month, calculated; the run's errors, if any.
    TCalculo& calculado(TTipoPagamento tipo, const TDateTime& mes, int sequencia = 1, qint64 idGozo = NaoDefinido,
                        qint64 idFerias = NaoDefinido)
    {
        pagamento.reset();
        folha.reset();
        paga(tipo, tplNenhum, -1, mes, sequencia);
        TFuncionario* ana = idFerias == NaoDefinido ? pagamento->GetFuncionario(f, false, nullptr)
                                                    : pagamento->GetFuncionario(idGozo, idFerias, f);
        TCalculo& calc = *ana->GetCalculo();
        EXPECT_TRUE(calc.Calcula()) << qPrintable(erros().join(u'\n'));
        EXPECT_EQ(erros(), QStringList());
        return calc;
    }
    // The value of the plan's event of that code over the cost centres (a grouping system event
    // has no one event to ask for).
    vcl::Currency doCodigo(TCalculo& calc, const char* codigo)
    {
        const qint64 id = valorSql(db(), "select ID from FP_EVENTOS where CODIGO = :C", {{"C", codigo}}).toLongLong();
        vcl::Currency total;
        for (TEvento* e : calc.FindEventos(id))
            total += e->ReadFValor();
        return total;
    }
    // ANA dismissed without cause on 20 September 2024, her notice of 39 days paid.
    void demiteEm20DeSetembro()
    {
        executaSql(db(), "insert into FP_RESCISAO_CONFIG (ID, CODIGO, DESCRICAO, ID_HELP_RAIS, ID_HELP_SEFIP, ID_HELP_CAGED, "
                         "FERIAS_PROP, DEC_TERC, ARTIGO479, ARTIGO480, LEI7238_84, DEST_FGTS) values (1, '001', "
                         "'SEM JUSTA CAUSA', (select min(ID) from GE_HELP where CHAVE = 101), (select min(ID) from GE_HELP "
                         "where CHAVE = 202), (select min(ID) from GE_HELP where CHAVE = 300), 'S', 'S', 'N', 'N', 'S', '1')");
        altera(f, QStringLiteral("DATA_DESLIGAMENTO = '2024-09-20'"));
        executaSql(db(), "insert into FP_LANCAMENTO_RESCISAO (ID_FUNC_SADE, ID_RESC_CONFIG, COMPLEMENTO, DATAAVISO, TIPOAVISO, "
                         "DIASAVISO, DATADESLIG, DESCONTARAVISO, CALCULAR_MEDIA) values (:F, 1, 'N', '2024-09-20', '1', 39, "
                         "'2024-09-20', 'N', '2')",
                   {{"F", f}});
    }
    QStringList erros()
    {
        QStringList lista;
        for (int i = 0; i < run().Critica->Erros().recordCount(); ++i)
            lista << erro(i);
        return lista;
    }

    qint64 centro = 0, f = 0;
};

// June 2024 of 3000.00 with a dependant: INSS progressive (Portaria Interministerial MPS/MF
// 2/2024), 8 % of FGTS; the income tax on the base less the simplified discount of 564.80, lower
// than the tax on the base less the INSS and the dependant's 189.59 (2551.59: 21.93).
TEST_F(NovaInstalacao, theMonthlyPayrollOfJune2024)
{
    TCalculo& calc = calculado(tpMensal, TDateTime(2024, 6, 1));
    EXPECT_EQ(soma(calc, 50), c("3000.00"));
    EXPECT_EQ(soma(calc, 900), c("258.82"));
    EXPECT_EQ(calc.FindEventoBySistema(900).front()->Referencia(), c("12"));
    EXPECT_EQ(soma(calc, 750), c("240.00"));
    EXPECT_EQ(soma(calc, 2150), c("189.59"));
    EXPECT_EQ(calc.FindEventoBySistema(800).front()->ReadFvalorBaseEvento(), c("2435.20"));
    EXPECT_EQ(soma(calc, 800), c("13.20"));
    // the net pay rounded up to the unit, as the company asks
    EXPECT_EQ(soma(calc, 2300), c("0.02"));
    EXPECT_EQ(soma(calc, 4750), c("2728.00"));
}

// The INSS of the same salary over the years: flat rates until February 2020, progressive after.
TEST_F(NovaInstalacao, theInssOfEachPeriod)
{
    struct Caso {
        TDateTime mes;
        const char* inss;
    };
    const Caso casos[] = {
        {TDateTime(2011, 6, 1), "330.00"},   // 11 % (Portaria 568/2010)
        {TDateTime(2019, 6, 1), "330.00"},   // 11 % (Portaria ME 9/2019)
        {TDateTime(2020, 2, 1), "270.00"},   // 9 % (Portaria SEPRT/ME 3.659/2020)
        {TDateTime(2020, 3, 1), "281.64"},   // progressive: 3000 x 12 % - 78.3630
        {TDateTime(2025, 6, 1), "253.41"},   // 3000 x 12 % - 106.5864
        {TDateTime(2026, 6, 1), "248.60"},   // 3000 x 12 % - 111.4002
    };
    altera(f, QStringLiteral("DATA_ADMISSAO = '2010-01-04'"));
    executaSql(db(), "update FP_FUNCIONARIO_SADE_SALARIO set DATA = '2010-01-04' where ID_FUNC_SADE = :F", {{"F", f}});
    for (const Caso& k : casos) {
        TCalculo& calc = calculado(tpMensal, k.mes);
        EXPECT_EQ(soma(calc, 900), c(k.inss)) << k.mes.toString().toStdString();
    }
}

// The 13th salary, the vacation and the termination of the same employee find every system event
// they ask for.
TEST_F(NovaInstalacao, theThirteenthTheVacationAndTheTermination)
{
    TCalculo& decimo = calculado(tp13Salario, TDateTime(2024, 12, 1), 2);
    EXPECT_EQ(soma(decimo, 3350), c("3000.00"));
    EXPECT_EQ(soma(decimo, 3500), c("258.82"));
    EXPECT_EQ(soma(decimo, 3600), c("240.00"));

    executaSql(db(), "insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                     "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:F, '2023-01-02', '2024-01-01', 0, 'S')",
               {{"F", f}});
    const qint64 periodo = valorSql(db(), "select max(ID) from FP_FUNCIONARIO_SADE_FERIAS").toLongLong();
    executaSql(db(), "insert into FP_FUNC_SADE_FERIAS_GOZO (ID_FERIAS, GOZO_INI, GOZO_FIM, DIAS_PAGOS, MEDIA_CALCULAR, "
                     "MEDIA_DISCRIMINAR, ABONO_PECUNIARIO, PARCELA_13, COLETIVA, SEQUENCIA_GOZO, ATIVO) values "
                     "(:P, '2024-06-01', '2024-06-30', 0, 'N', 'S', 'N', 'N', 'N', 1, 'S')",
               {{"P", periodo}});
    const qint64 gozo = valorSql(db(), "select max(ID) from FP_FUNC_SADE_FERIAS_GOZO").toLongLong();
    TCalculo& ferias = calculado(tpFerias, TDateTime(2024, 6, 1), 1, gozo, periodo);
    EXPECT_EQ(soma(ferias, 2500), c("3000.00"));
    EXPECT_EQ(doCodigo(ferias, "0041"), c("1000.00"));  // the third
    EXPECT_EQ(soma(ferias, 3100), c("378.82"));  // 4000 x 12 % - 101.1804

    demiteEm20DeSetembro();
    TCalculo& rescisao = calculado(tpRescisao, TDateTime(2024, 9, 1));
    EXPECT_EQ(soma(rescisao, 3650), c("2000.00"));  // 20 days of September
    EXPECT_EQ(soma(rescisao, 3750), c("3900.00"));  // 39 days of notice
    EXPECT_EQ(soma(rescisao, 3850), c("2250.00"));  // 9/12 of proportional vacation
    EXPECT_EQ(doCodigo(rescisao, "0065"), c("750.00"));  // and its third
    EXPECT_EQ(soma(rescisao, 3950), c("2250.00"));  // 9/12 of the 13th salary
    EXPECT_EQ(soma(rescisao, 900), c("158.82"));    // on the balance: 2000 x 9 % - 21.18
    EXPECT_EQ(soma(rescisao, 3500), c("181.32"));   // on the 13th: 2250 x 9 % - 21.18
    EXPECT_EQ(soma(rescisao, 750), c("472.00"));    // on the balance and the notice
    EXPECT_EQ(soma(rescisao, 3600), c("200.00"));   // on the 13th and its indemnified twelfth
    EXPECT_EQ(soma(rescisao, 7500), c("333.33"));   // the notice's twelfth of vacation with its third
    EXPECT_EQ(soma(rescisao, 4750), c("11393.19"));
}

// Every month from January 2011 on has its table for each official figure, and a table's brackets
// follow one another to the cent.
TEST_F(NovaInstalacao, everyMonthHasItsTablesWithContiguousBrackets)
{
    const QStringList eventos = {"0200", "0203", "0210", "0407", "0020", "0409"};
    // a table stays in force until the next one: the first must be in force in January 2011
    for (const QString& codigo : eventos)
        EXPECT_EQ(valorSql(db(), "select min(V.DATA) from FP_VALORES V join FP_EVENTOS E on E.ID = V.ID_EVENTO "
                                 "where E.CODIGO = :C",
                           {{"C", codigo}})
                      .toDate(),
                  QDate(2011, 1, 1))
            << qPrintable(codigo);
    const QStringList buracos = valoresSql(
        db(), "select V.ID || ' ' || F.FAIXA from FP_VALORES_FAIXA F join FP_VALORES V on V.ID = F.ID_VALORES "
              "where F.FAIXA > '01' and not exists (select 1 from FP_VALORES_FAIXA A where A.ID_VALORES = F.ID_VALORES "
              "and cast(A.FAIXA as integer) = cast(F.FAIXA as integer) - 1 and A.VALORFIM + 0.01 = F.VALORINI)");
    EXPECT_EQ(buracos, QStringList());
    EXPECT_EQ(valorSql(db(), "select count(*) from FP_VALORES_FAIXA where FAIXA = '01' and VALORINI <> 0").toInt(), 0);
}

// A table the office adds takes a number no official table of a later release will have: the
// Updater brings reference rows by their number and leaves a taken one alone.
TEST_F(NovaInstalacao, theOfficesOwnRowsAreNumberedApartFromTheShippedOnes)
{
    for (const char* tabela : {"FP_VALORES", "FP_VALORES_FAIXA", "FP_MOTIVO_REAJUSTE"}) {
        const qint64 enviadas = valorSql(db(), QStringLiteral("select max(ID) from %1").arg(QLatin1String(tabela))).toLongLong();
        const qint64 propria =
            valorSql(db(), QStringLiteral("select gen_id(GEN_%1_ID, 1) from RDB$DATABASE").arg(QLatin1String(tabela))).toLongLong();
        EXPECT_GE(propria, 10 * enviadas) << tabela;
    }
}

// Each system event the calculation kinds add or look up resolves to one event of the plan.
TEST_F(NovaInstalacao, theSystemEventsTheCalculationAsksForAreLinked)
{
    const int numeros[] = {50,   100,  150,  200,  250,  300,  350,  600,  650,  750,  800,  900,  1000, 1500, 1550,
                           1950, 1955, 2150, 2200, 2300, 2400, 2500, 2501, 2550, 2551, 2600, 3050, 3100, 3200, 3250,
                           3300, 3350, 3500, 3550, 3600, 3650, 3700, 3750, 3800, 3850, 3900, 3950, 4000, 4050, 4300,
                           4350, 4400, 4500, 4550, 4750, 4900, 5100, 5300, 5350, 5400, 5450, 5500, 5550, 5600, 5650,
                           6100, 6200};
    for (int n : numeros)
        EXPECT_FALSE(valorSql(db(), "select ID from GET_EVENTOSISTEMA(:S)", {{"S", n}}).isNull()) << n;
}

}  // namespace

namespace {

// The standard overtime with its base changed to the balance of salary, for ANA dismissed on 20
// September: her termination pays the 10 hours on the balance (2000.00 / 220 hours x 1.5), while
// September's payroll, which holds no balance, gives nothing and says why in the run's log.
TEST_F(NovaInstalacao, aLaunchedEventWithoutItsBaseSaysWhyItGaveNothing)
{
    demiteEm20DeSetembro();
    executaSql(db(), "update FP_EVENTOS_COMPOSICAO set ID_EVENTOS_COMPOSICAO = (select IDEVENTO from "
                     "FP_EVENTOS_SISTEMA_CONFIG where IDEVENTOSISTEMA = 3650 and UNICO = 'S') where ID_EVENTOS = 10");
    const QString aviso = QStringLiteral("O lançamento do evento 0010 - HORAS EXTRAS 50% não gerou valor: nenhum evento "
                                         "da sua base (0060 - SALDO DE SALÁRIO) faz parte deste cálculo.");
    struct Caso {
        TTipoPagamento tipo;
        const char* horas;
        bool avisa;
    };
    for (const Caso& k : {Caso{tpRescisao, "136.36", false}, Caso{tpMensal, "0.00", true}}) {
        pagamento.reset();
        folha.reset();
        paga(k.tipo, tplNenhum, -1, TDateTime(2024, 9, 1), 1);
        TCalculo& calc = *pagamento->GetFuncionario(f, false, nullptr)->GetCalculo();
        calc.EventosLancados->AddEvento(10, NaoDefinido, c("10"), NaoDefinidoCurrency, NaoDefinidoCurrency,
                                        NaoDefinidoCurrency);
        ASSERT_TRUE(calc.Calcula());
        EXPECT_EQ(doCodigo(calc, "0010"), c(k.horas));
        QStringList alertas;
        for (int i = 0; i < run().Critica->QuantidadeAlertas(); ++i)
            alertas << alerta(i);
        EXPECT_EQ(alertas.contains(calc.GetDescricao() + u'\r' + aviso), k.avisa) << qPrintable(alertas.join(u'\n'));
    }
}

}  // namespace
