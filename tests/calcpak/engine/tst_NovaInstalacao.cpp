// A new installation's database calculates with nothing typed in: the standard events answer every
// system event the calculation kinds ask for, and the official tables give the law's figures for
// every month from January 2011 on. Over a copy of the database a first start creates.
#include <gtest/gtest.h>

#include "FolhaDeTeste.h"
#include "engine/UnitCalculos.h"

#include <QDate>

#include <functional>
#include <string>
#include <utility>
#include <vector>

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
    // Termination configuration 001, paying the proportional vacation and the 13th salary, with or
    // without the indemnity of Lei 7.238/84.
    void configuracaoDaRescisao(const char* descricao, const char* lei7238)
    {
        executaSql(db(), "insert into FP_RESCISAO_CONFIG (ID, CODIGO, DESCRICAO, ID_HELP_RAIS, ID_HELP_SEFIP, "
                         "ID_HELP_CAGED, FERIAS_PROP, DEC_TERC, ARTIGO479, ARTIGO480, LEI7238_84, DEST_FGTS) values (1, "
                         "'001', :D, (select min(ID) from GE_HELP where CHAVE = 101), (select min(ID) from GE_HELP "
                         "where CHAVE = 202), (select min(ID) from GE_HELP where CHAVE = 300), 'S', 'S', 'N', 'N', :L, '1')",
                   {{"D", QString::fromUtf8(descricao)}, {"L", lei7238}});
    }
    // ANA dismissed without cause on 20 September 2024, her notice of 39 days paid.
    void demiteEm20DeSetembro()
    {
        configuracaoDaRescisao("SEM JUSTA CAUSA", "S");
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
    // on the 13th and the notice's twelfth of it, 13th salary too: 2500 x 9 % - 21.18
    EXPECT_EQ(soma(rescisao, 3500), c("203.82"));
    EXPECT_EQ(soma(rescisao, 750), c("472.00"));    // on the balance and the notice
    EXPECT_EQ(soma(rescisao, 3600), c("200.00"));   // on the 13th and its indemnified twelfth
    EXPECT_EQ(soma(rescisao, 7500), c("333.33"));   // the notice's twelfth of vacation with its third
    EXPECT_EQ(soma(rescisao, 4750), c("11370.69"));
}

// A court order of 30 % of the net pay (kind L) reaches each part of a termination apart, each
// solved with the income tax it lowers. Admitted on 01/02/2023 at 8,500.00 with one dependant,
// leaving on 20/06/2024 with the notice waived; June 2024's INSS (progressive) and the income tax
// of Lei 14.848/2024 (189.59 a dependant, deducted from the monthly items and from the 13th):
// - monthly items: 20 days of balance, 5,666.67; INSS 612.15; net before the tax 5,054.52; tax
//   base before the alimony 5,054.52 - 189.59 = 4,864.93 (the simplified discount of 564.80
//   would tax 5,101.87: 507.01, more than the legal deductions leave). Alimony A = 30 % of
//   (5,054.52 - T), T = 15 % of (4,864.93 - A) - 381.44: T = 126.5404, A = 1,478.3939; base
//   3,386.54, tax 126.54, alimony 1,478.39.
// - 13th salary, taxed apart at source with the legal deductions only: 6/12, 4,250.00; INSS
//   413.82; net 3,836.18; base before the alimony 3,836.18 - 189.59 = 3,646.59; T = 7.5 % of
//   (3,646.59 - A) - 169.44: T = 18.1485, A = 1,145.4094; base 2,501.18, tax 18.15, alimony
//   1,145.41.
// - vacation: the period of 2023/2024, 8,500.00, 5/12 of the next, 3,541.67, and their third,
//   4,013.89, all indemnified, free of INSS and income tax: 30 % of 16,055.56, 4,816.67.
// Net: 25,972.23 - 8,611.13 = 17,361.10.
TEST_F(NovaInstalacao, theAlimonyOnTheNetPayOfEachPartOfTheTermination)
{
    altera(f, QStringLiteral("DATA_ADMISSAO = '2023-02-01', DATA_OPC_FGTS = '2023-02-01'"));
    executaSql(db(), "update FP_FUNCIONARIO_SADE_SALARIO set DATA = '2023-02-01', VALOR = 8500 where ID_FUNC_SADE = :F",
               {{"F", f}});
    // the vacation paid on termination takes an alimony event of its own
    const qint64 feriasNaRescisao = testsupport::insereEvento(db(), QStringLiteral("0250"),
                                                              QStringLiteral("PENSÃO S/ FÉRIAS NA RESCISÃO"));
    executaSql(db(), "update FP_EVENTOS set CLASSE = '2' where ID = :E", {{"E", feriasNaRescisao}});
    executaSql(db(), "insert into FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) values (1700, :E)",
               {{"E", feriasNaRescisao}});
    for (const char* parte : {"0063", "0064", "0065", "0066", "0067"})
        executaSql(db(), "insert into FP_EVENTOS_COMPOSICAO (ID_EVENTOS, ID_EVENTOS_COMPOSICAO, SINAL) values (:E, "
                         "(select ID from FP_EVENTOS where CODIGO = :C), 1)",
                   {{"E", feriasNaRescisao}, {"C", parte}});
    executaSql(db(), "insert into FP_CONFIG_PENSAO (ID, CODIGO, DESCRICAO, TIPO, EVENTO_MENSAL, EVENTO_FERIAS, EVENTO_13, "
                     "EVENTO_FERIAS_RESCISAO) values (1, '001', 'SOBRE O LÍQUIDO', 'L', 235, 235, 236, :R)",
               {{"R", feriasNaRescisao}});
    executaSql(db(), "insert into FP_PENSAO_FUNCIONARIO (ID, CODIGO, ID_FUNC_SADE, ID_CONFIG_PENSAO, PERC_VALOR_TOTAL, "
                     "DATA_INICIAL) values (1, '001', :F, 1, 30, '2023-02-01')",
               {{"F", f}});
    configuracaoDaRescisao("PEDIDO DE DEMISSÃO", "N");
    altera(f, QStringLiteral("DATA_DESLIGAMENTO = '2024-06-20'"));
    executaSql(db(), "insert into FP_LANCAMENTO_RESCISAO (ID_FUNC_SADE, ID_RESC_CONFIG, COMPLEMENTO, DATADESLIG, "
                     "DESCONTARAVISO, CALCULAR_MEDIA) values (:F, 1, 'N', '2024-06-20', 'N', '1')",
               {{"F", f}});
    TCalculo& rescisao = calculado(tpRescisao, TDateTime(2024, 6, 1));
    rescisao.SaveEventosMovimentoToDB(nullptr);
    ASSERT_GT(rescisao.ID, 0);

    // the stored lines of the plan's event: their value and their base
    const auto guardado = [&](const char* codigo, const char* coluna) {
        return valorSql(db(),
                        QStringLiteral("select cast(cast(coalesce(sum(M.%1), 0) as numeric(18, 2)) as varchar(20)) "
                                       "from FP_MOVIMENTO_EVENTOS M join FP_EVENTOS E on E.ID = M.ID_EVENTO where "
                                       "M.ID_MOVIMENTO = :M and E.CODIGO = :C")
                            .arg(QLatin1String(coluna)),
                        {{"M", qint64(rescisao.ID)}, {"C", codigo}})
            .toString()
            .toStdString();
    };
    struct Linha {
        const char* codigo;
        const char* valor;
        const char* base;  // nullptr: not asked
    };
    const Linha linhas[] = {
        {"0407", "189.59", nullptr},  // the dependant, on the monthly items and on the 13th
        {"0408", "189.59", nullptr},
        {"0060", "5666.67", nullptr},  // the balance
        {"0200", "612.15", "5666.67"},
        {"0235", "1478.39", "4927.98"},  // 30 % of 5,054.52 less the tax
        {"0210", "126.54", "3386.54"},
        {"0068", "4250.00", nullptr},  // the 13th salary
        {"0201", "413.82", "4250.00"},
        {"0236", "1145.41", "3818.03"},
        {"0211", "18.15", "2501.18"},
        {"0063", "8500.00", nullptr},  // the vacation
        {"0064", "3541.67", nullptr},
        {"0065", "4013.89", nullptr},
        {"0250", "4816.67", "16055.56"},
        {"0213", "0.00", nullptr},  // indemnified vacation owes no income tax nor INSS
        {"0202", "0.00", nullptr},
        {"0410", "25972.23", nullptr},
        {"0411", "8611.13", nullptr},
        {"0412", "17361.10", nullptr},
    };
    for (const Linha& l : linhas) {
        EXPECT_EQ(guardado(l.codigo, "VALOR"), l.valor) << l.codigo;
        if (l.base) {
            EXPECT_EQ(guardado(l.codigo, "VALOR_BASE"), l.base) << l.codigo;
        }
    }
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

namespace {

class LeiNaNovaInstalacao;

// One case of the law on the shipped plan: how it is run (its stored movement) and, by the plan's
// event code, the value stored, summed over the cost centres ("-" when nothing is stored).
struct CasoDaLei {
    const char* nome;
    std::function<qint64(LeiNaNovaInstalacao&)> roda;
    std::vector<std::pair<const char*, const char*>> gravados;
};

void PrintTo(const CasoDaLei& Caso, std::ostream* Saida)
{
    *Saida << Caso.nome;
}

// ANA on the shipped plan and tables, her termination, vacation and payroll run as their screens
// run them (the employee's calculation, the cost centres' days launched, Calcula, the store).
class LeiNaNovaInstalacao : public NovaInstalacao, public testing::WithParamInterface<CasoDaLei> {
public:
    // Her salary from her admission on, and her admission.
    void contrato(const char* admissao, const char* valor)
    {
        altera(f, QStringLiteral("DATA_ADMISSAO = '%1', DATA_OPC_FGTS = '%1'").arg(QLatin1String(admissao)));
        executaSql(db(), "update FP_FUNCIONARIO_SADE_SALARIO set DATA = :D, VALOR = :V where ID_FUNC_SADE = :F",
                   {{"D", admissao}, {"V", valor}, {"F", f}});
        executaSql(db(), "update FP_DEPENDENTES_EMPRESA set DATA_INICIAL = :D where ID_FUNCSADE = :F",
                   {{"D", admissao}, {"F", f}});
    }
    void semDependentes() { executaSql(db(), "delete from FP_DEPENDENTES_EMPRESA where ID_FUNCSADE = :F", {{"F", f}}); }
    // Dismissed without cause on the date, the notice of those days paid ("1" on the choices of
    // INSS on the notice and on its 13th as the clerk answers them).
    void demite(const char* data, const char* diasAviso, const char* inssAviso = "N", const char* inss13 = "N")
    {
        configuracaoDaRescisao("SEM JUSTA CAUSA", "N");
        altera(f, QStringLiteral("DATA_DESLIGAMENTO = '%1'").arg(QLatin1String(data)));
        executaSql(db(), "insert into FP_LANCAMENTO_RESCISAO (ID_FUNC_SADE, ID_RESC_CONFIG, COMPLEMENTO, DATAAVISO, "
                         "TIPOAVISO, DIASAVISO, DATADESLIG, DESCONTARAVISO, CALCULAR_MEDIA, INSSAVISOINDENIZADO, "
                         "INSS13INDENIZADO) values (:F, 1, 'N', :D, '1', :A, :D, 'N', '2', :I, :T)",
                   {{"F", f}, {"D", data}, {"A", diasAviso}, {"I", inssAviso}, {"T", inss13}});
        desligamento = QDate::fromString(QLatin1String(data), Qt::ISODate);
    }
    // The termination calculated and stored; with days, the launch of the termination's screen on
    // cost centres 0000000001, 0000000002, 0000000003 with those days. Its errors in erros.
    qint64 rescisao(const std::vector<const char*>& dias = {})
    {
        pagamento.reset();
        folha.reset();
        paga(tpRescisao, tplNenhum, -1, TDateTime(desligamento.year(), desligamento.month(), 1), 1);
        TCalculo& calc = *pagamento->GetFuncionario(f, false, nullptr)->GetCalculo();
        for (size_t i = 0; i < dias.size(); ++i) {
            calc.EventosLancados->AddEvento(rateio(), centroDeCusto(int(i)), NaoDefinidoCurrency, c("0.00"),
                                            NaoDefinidoCurrency, NaoDefinidoCurrency);
            calc.EventosLancados->FindCentroCusto(centroDeCusto(int(i)))->setReferencia(c(dias[i]));
        }
        const bool calculado = calc.Calcula();
        falhas = erros();
        if (!calculado || !falhas.isEmpty())
            return 0;
        calc.SaveEventosMovimentoToDB(nullptr);
        return calc.ID;
    }
    // The vacation of the acquisition period enjoyed between the dates, calculated and stored.
    qint64 ferias(const char* aquisicao, const char* fimAquisicao, const char* inicio, const char* fim)
    {
        executaSql(db(), "insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                         "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:F, :A, :B, 0, 'S')",
                   {{"F", f}, {"A", aquisicao}, {"B", fimAquisicao}});
        const qint64 periodo = valorSql(db(), "select max(ID) from FP_FUNCIONARIO_SADE_FERIAS").toLongLong();
        executaSql(db(), "insert into FP_FUNC_SADE_FERIAS_GOZO (ID_FERIAS, GOZO_INI, GOZO_FIM, DIAS_PAGOS, MEDIA_CALCULAR, "
                         "MEDIA_DISCRIMINAR, ABONO_PECUNIARIO, PARCELA_13, COLETIVA, SEQUENCIA_GOZO, ATIVO) values "
                         "(:P, :I, :T, 0, 'N', 'S', 'N', 'N', 'N', 1, 'S')",
                   {{"P", periodo}, {"I", inicio}, {"T", fim}});
        const qint64 gozo = valorSql(db(), "select max(ID) from FP_FUNC_SADE_FERIAS_GOZO").toLongLong();
        const QDate d = QDate::fromString(QLatin1String(inicio), Qt::ISODate);
        TCalculo& calc = calculado(tpFerias, TDateTime(d.year(), d.month(), 1), 1, gozo, periodo);
        calc.SaveEventosMovimentoToDB(nullptr);
        return calc.ID;
    }
    // June 2024's payroll calculated; its errors in erros.
    qint64 mensal()
    {
        pagamento.reset();
        folha.reset();
        paga(tpMensal, tplNenhum, -1, TDateTime(2024, 6, 1), 1);
        TCalculo& calc = *pagamento->GetFuncionario(f, false, nullptr)->GetCalculo();
        const bool calculado = calc.Calcula();
        falhas = erros();
        if (!calculado || !falhas.isEmpty())
            return 0;
        calc.SaveEventosMovimentoToDB(nullptr);
        return calc.ID;
    }
    // The run's alerts, "|" between them.
    std::string alertas()
    {
        QStringList l;
        for (int i = 0; i < run().Critica->QuantidadeAlertas(); ++i)
            l << alerta(i);
        return l.join(u'|').toStdString();
    }
    void desliga(int sistema)
    {
        executaSql(db(), "delete from FP_EVENTOS_SISTEMA_CONFIG where IDEVENTOSISTEMA = :S", {{"S", sistema}});
    }
    // A new event of the plan that answers the system event and enters the bases of those codes.
    void novoEvento(const char* codigo, int sistema, std::initializer_list<const char*> bases)
    {
        const qint64 id = evento(codigo, '1');
        executaSql(db(), "update FP_EVENTOS set TIPO = 'D', TIPOINDICE = 'I', INDICE = 1, EMITE_REFER = 'S' where ID = :E",
                   {{"E", id}});
        NovaInstalacao::sistema(sistema, id);
        for (const char* base : bases)
            executaSql(db(), "insert into FP_EVENTOS_COMPOSICAO (ID_EVENTOS, ID_EVENTOS_COMPOSICAO, SINAL) values "
                             "((select ID from FP_EVENTOS where CODIGO = :B), :E, 1)",
                       {{"B", base}, {"E", id}});
    }
    // "code value" of each event stored in the movement, its value summed over the cost centres.
    QStringList linhas(qint64 movimento)
    {
        return valoresSql(db(), "select v.CODIGO || ' ' || cast(sum(e.VALOR) as numeric(18, 2)) from "
                                "FP_MOVIMENTO_EVENTOS e join FP_EVENTOS v on v.ID = e.ID_EVENTO where e.ID_MOVIMENTO = :M "
                                "group by v.CODIGO order by v.CODIGO",
                          {{"M", movimento}});
    }
    std::string guardado(qint64 movimento, const char* codigo)
    {
        const QString prefixo = QString::fromLatin1(codigo) + u' ';
        for (const QString& linha : linhas(movimento))
            if (linha.startsWith(prefixo))
                return linha.mid(prefixo.size()).toStdString();
        return "-";
    }
    // Admitted with the salary, dismissed on the date with those days of notice: the termination
    // stored.
    qint64 rescisaoDe(const char* admissao, const char* salario, const char* data, const char* diasAviso)
    {
        contrato(admissao, salario);
        demite(data, diasAviso);
        return rescisao();
    }
    // The office's event 0075 of 7550 in the bases of INSS and FGTS; dismissed on 20/06/2024 with
    // 42 days of notice, the clerk's answer to INSS on it: the termination stored.
    qint64 avisoComEvento7550(const char* inssAviso)
    {
        novoEvento("0075", 7550, {"0200", "0402"});
        demite("2024-06-20", "42", inssAviso);
        return rescisao();
    }
    // 9,000.00 from 02/01/2020, 2023's vacation enjoyed, dismissed on 20/04/2024 with 42 days of
    // notice: the termination over the cost centres of the days, stored.
    qint64 rescisaoDe9000(const std::vector<const char*>& dias = {})
    {
        contrato("2020-01-02", "9000.00");
        feriasDe2023Gozadas();
        demite("2024-04-20", "42");
        return rescisao(dias);
    }
    // The vacation of 2023's period enjoyed in February 2024: the termination owes the periods
    // after it.
    void feriasDe2023Gozadas()
    {
        executaSql(db(), "insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                         "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:F, '2023-01-02', '2024-01-01', 0, 'S')",
                   {{"F", f}});
        executaSql(db(), "insert into FP_FUNC_SADE_FERIAS_GOZO (ID_FERIAS, GOZO_INI, GOZO_FIM, DIAS_PAGOS, MEDIA_CALCULAR, "
                         "MEDIA_DISCRIMINAR, ABONO_PECUNIARIO, PARCELA_13, COLETIVA, SEQUENCIA_GOZO, ATIVO) values "
                         "((select max(ID) from FP_FUNCIONARIO_SADE_FERIAS), '2024-02-01', '2024-03-01', 30, 'N', 'S', "
                         "'N', 'N', 'N', 1, 'S')");
    }

    QStringList falhas;

private:
    qint64 rateio()
    {
        if (!idRateio)
            idRateio = evento("0990", '3');
        return idRateio;
    }
    qint64 centroDeCusto(int i)
    {
        if (i == 0)
            return centro;
        while (int(outros.size()) < i)
            outros.push_back(testsupport::insereCentroCusto(db(), empresa, QStringLiteral("000000000%1").arg(outros.size() + 2),
                                                            QStringLiteral("CC %1").arg(outros.size() + 2)));
        return outros[size_t(i - 1)];
    }

    QDate desligamento;
    qint64 idRateio = 0;
    std::vector<qint64> outros;
};

const std::vector<CasoDaLei>& casosDaLei()
{
    static const std::vector<CasoDaLei> casos = {
        // 9,000.00 dismissed on 20/04/2024, 42 days of notice (30 and 3 for each of 4 years) up to
        // 01/06/2024. The 13th: 4/12, 3,000.00, and the notice's May, 750.00 (Lei 4.090/62 art. 1
        // par. 2, CLT art. 487 par. 1); both are 13th salary for the INSS (Lei 8.212/91 art. 28
        // par. 7): 3,750.00 x 12 % - 101.18 = 348.82; the income tax of the 13th apart, with its
        // own dependant: 3,750.00 - 348.82 - 189.59 = 3,211.59 x 15 % - 381.44 = 100.30; FGTS 8 %
        // of 3,750.00, 300.00. The proportional vacation 4/12, 3,000.00, and its third 1,000.00;
        // the notice's twelfth of vacation with its third, 1,000.00.
        {"termination_on_one_cost_centre",
         [](LeiNaNovaInstalacao& t) { return t.rescisaoDe9000(); },
         {{"0068", "3000.00"},
          {"0069", "750.00"},
          {"0201", "348.82"},
          {"0211", "100.30"},
          {"0403", "300.00"},
          {"0064", "3000.00"},
          {"0065", "1000.00"},
          {"0074", "1000.00"}}},
        // the same over two and three cost centres: each tax worked out once on the whole base
        {"termination_over_two_cost_centres",
         [](LeiNaNovaInstalacao& t) { return t.rescisaoDe9000({"10", "10"}); },
         {{"0068", "3000.00"}, {"0069", "750.00"}, {"0201", "348.82"}, {"0211", "100.30"}, {"0403", "300.00"}, {"0065", "1000.00"}}},
        {"termination_over_three_cost_centres",
         [](LeiNaNovaInstalacao& t) { return t.rescisaoDe9000({"7", "7", "6"}); },
         {{"0068", "3000.00"}, {"0069", "750.00"}, {"0201", "348.82"}, {"0211", "100.30"}, {"0403", "300.00"}, {"0065", "1000.00"}}},
        // 4,200.00 without dependants, dismissed on 20/06/2024 with 57 days of notice (to
        // 16/08/2024): the 13th 6/12, 2,100.00, and the notice's July and August, 700.00; INSS
        // on 2,800.00: x 12 % - 101.18 = 234.82; income tax (2,800.00 - 234.82) x 7.5 % - 169.44
        // = 22.95
        {"the_notices_13th_is_13th_salary_for_the_taxes",
         [](LeiNaNovaInstalacao& t) {
             t.contrato("2020-01-02", "4200.00");
             t.semDependentes();
             t.demite("2024-06-20", "57");
             return t.rescisao();
         },
         {{"0068", "2100.00"}, {"0069", "700.00"}, {"0201", "234.82"}, {"0211", "22.95"}, {"0403", "224.00"}}},
        // 45 and 54 days from 20/06/2024 end on 04/08 and 13/08: July is the notice's only month
        // with 15 days of service, one twelfth of 4,200.00
        {"the_notices_13th_by_calendar_months_45_days",
         [](LeiNaNovaInstalacao& t) { return t.rescisaoDe("2020-01-02", "4200.00", "2024-06-20", "45"); },
         {{"0069", "350.00"}}},
        {"the_notices_13th_by_calendar_months_54_days",
         [](LeiNaNovaInstalacao& t) { return t.rescisaoDe("2020-01-02", "4200.00", "2024-06-20", "54"); },
         {{"0069", "350.00"}}},
        // dismissed on the 10th: June had 10 days; the notice of 30 days to 10/07 makes it a month
        {"the_notices_13th_takes_the_dismissal_month",
         [](LeiNaNovaInstalacao& t) { return t.rescisaoDe("2020-01-02", "4200.00", "2024-06-10", "30"); },
         {{"0068", "1750.00"}, {"0069", "350.00"}}},
        // admitted on 25/07/2015, 54 days from 20/06/2024 to 13/08/2024: the period of 25/07/2023
        // completes (11/12 at the dismissal, 3,850.00) and the next runs 20 days, one twelfth:
        // 2/12 of 4,200.00 with the third, 933.33
        {"the_notices_vacation_across_acquisition_periods",
         [](LeiNaNovaInstalacao& t) { return t.rescisaoDe("2015-07-25", "4200.00", "2024-06-20", "54"); },
         {{"0064", "3850.00"}, {"0074", "933.33"}}},
        // the clerk answers "1 - SIM" to INSS on the notice: it is paid by the office's event of
        // 7550, 42 days of 3,000.00, in the INSS base with the balance of 20 days: 6,200.00 x 14 %
        // - 181.18 = 686.82 (without it the balance alone: 2,000.00 x 9 % - 21.18 = 158.82)
        {"inss_on_the_notice_when_the_clerk_asks",
         [](LeiNaNovaInstalacao& t) { return t.avisoComEvento7550("S"); },
         {{"0075", "4200.00"}, {"0062", "-"}, {"0200", "686.82"}}},
        {"no_inss_on_the_notice_when_the_clerk_says_no",
         [](LeiNaNovaInstalacao& t) { return t.avisoComEvento7550("N"); },
         {{"0075", "-"}, {"0062", "4200.00"}, {"0200", "158.82"}}},
        // and to INSS on the notice's 13th: paid by the office's event of 7600, July's twelfth of
        // 3,000.00; INSS of the 13th on 1,500.00 + 250.00: x 9 % - 21.18 = 136.32
        {"inss_on_the_notices_13th_by_the_offices_event",
         [](LeiNaNovaInstalacao& t) {
             t.novoEvento("0076", 7600, {"0201", "0211", "0403"});
             t.demite("2024-06-20", "42", "N", "S");
             return t.rescisao();
         },
         {{"0076", "250.00"}, {"0069", "-"}, {"0201", "136.32"}}},
    };
    return casos;
}

TEST_P(LeiNaNovaInstalacao, theStoredMovementHoldsTheLawsFigure)
{
    const CasoDaLei& k = GetParam();
    const qint64 movimento = k.roda(*this);
    ASSERT_GT(movimento, 0) << qPrintable(falhas.join(u'\n'));
    for (const auto& [codigo, figura] : k.gravados)
        EXPECT_EQ(guardado(movimento, codigo), std::string(figura)) << codigo;
}

INSTANTIATE_TEST_SUITE_P(Lei, LeiNaNovaInstalacao, testing::ValuesIn(casosDaLei()),
                         [](const testing::TestParamInfo<CasoDaLei>& i) { return std::string(i.param.nome); });

class TerminoNaNovaInstalacao : public LeiNaNovaInstalacao {};

// Every figure of a termination shared over two or three cost centres adds up to the termination
// on one, to the cent: 9,000.00 and 9,100.00 (whose shares do not divide evenly).
TEST_F(TerminoNaNovaInstalacao, theCostCentresAddUpToTheWholeTermination)
{
    // the contract salary (0400) is a reference that stands whole in each cost centre
    const auto pagos = [this](qint64 movimento) {
        QStringList l = linhas(movimento);
        l.removeIf([](const QString& linha) { return linha.startsWith(QLatin1String("0400 ")); });
        return l.join(u'\n').toStdString();
    };
    for (const char* salario : {"9000.00", "9100.00"}) {
        contrato("2020-01-02", salario);
        if (salario == std::string("9000.00"))
            feriasDe2023Gozadas();
        executaSql(db(), "delete from FP_LANCAMENTO_RESCISAO");
        executaSql(db(), "delete from FP_RESCISAO_CONFIG");
        demite("2024-04-20", "42");
        const std::string um = pagos(rescisao({"20"}));
        ASSERT_FALSE(um.empty()) << qPrintable(falhas.join(u'\n'));
        EXPECT_EQ(pagos(rescisao({"10", "10"})), um) << salario;
        EXPECT_EQ(pagos(rescisao({"7", "7", "6"})), um) << salario;
    }
}

// A vacation enjoyed before its acquisition period ends (CLT arts. 130 and 134) is calculated with
// an alert naming the twelfths acquired up to its start (admitted on 01/01/2024, from 01/07/2024:
// 6/12); the vacation of a complete period says nothing.
TEST_F(TerminoNaNovaInstalacao, aVacationBeforeItsPeriodEndsSaysTheTwelfthsAcquired)
{
    const std::string aviso = "Férias antes do fim do período aquisitivo: 6/12 avos adquiridos até o início do gozo.";
    struct Caso {
        const char* admissao;
        const char* fimAquisicao;
        bool avisa;
    };
    for (const Caso& k : {Caso{"2024-01-01", "2024-12-31", true}, Caso{"2023-07-01", "2024-06-30", false}}) {
        executaSql(db(), "delete from FP_FUNC_SADE_FERIAS_GOZO");
        executaSql(db(), "delete from FP_FUNCIONARIO_SADE_FERIAS");
        executaSql(db(), "delete from FP_MOVIMENTO_EVENTOS");
        executaSql(db(), "delete from FP_MOVIMENTO");
        contrato(k.admissao, "3000.00");
        EXPECT_GT(ferias(k.admissao, k.fimAquisicao, "2024-07-01", "2024-07-30"), 0);
        EXPECT_EQ(alertas().find(aviso) != std::string::npos, k.avisa) << k.admissao << ": " << alertas();
    }
}

// What the law asks and the plan cannot give is an error naming the system event: the notice's
// twelfths of vacation without 7500, a payroll without the salary (50), the INSS the clerk asked
// on the notice without its event (7550).
TEST_F(TerminoNaNovaInstalacao, aMissingLinkIsAnErrorNamingTheSystemEvent)
{
    struct Caso {
        int sistema;
        const char* descricao;
        std::function<qint64(LeiNaNovaInstalacao&)> roda;
    };
    const Caso casos[] = {
        {7500, "FÉRIAS SOBRE AVISO PRÉVIO INDENIZADO",
         [](LeiNaNovaInstalacao& t) {
             t.demite("2024-06-20", "42");
             return t.rescisao();
         }},
        {7550, "AVISO PRÉVIO INDENIZADO COM INSS",
         [](LeiNaNovaInstalacao& t) {
             t.demite("2024-06-20", "42", "S");
             return t.rescisao();
         }},
        {50, "SALÁRIO MENSAL", [](LeiNaNovaInstalacao& t) { return t.mensal(); }},
    };
    for (const Caso& k : casos) {
        executaSql(db(), "delete from FP_LANCAMENTO_RESCISAO");
        executaSql(db(), "delete from FP_RESCISAO_CONFIG");
        altera(f, QStringLiteral("DATA_DESLIGAMENTO = null"));
        const QVariant ligado = valorSql(db(), "select IDEVENTO from FP_EVENTOS_SISTEMA_CONFIG where IDEVENTOSISTEMA = :S",
                                         {{"S", k.sistema}});
        desliga(k.sistema);
        EXPECT_EQ(k.roda(*this), 0) << k.sistema;
        if (!ligado.isNull())
            sistema(k.sistema, ligado.toLongLong());
        ASSERT_EQ(falhas.size(), 1) << k.sistema << qPrintable(falhas.join(u'\n'));
        EXPECT_TRUE(falhas.front().contains(QStringLiteral("não associado"))
                    && falhas.front().contains(QString::fromUtf8(k.descricao)))
            << qPrintable(falhas.front());
    }
}

}  // namespace
