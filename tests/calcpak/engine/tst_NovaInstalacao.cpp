// A new installation's database calculates with nothing typed in: the standard events answer every
// system event the calculation kinds ask for, and the official tables give the law's figures for
// every month from January 2011 on. Over a copy of the database a first start creates.
#include <gtest/gtest.h>

#include "FolhaDeTeste.h"
#include "calculo/UnitHoje.h"
#include "dataset/RecordChangedError.h"
#include "base/UnitArquivoExportacao.h"
#include "dirf/UnitArquivoDIRF2011.h"
#include "employees/UnitFuncionarioSADEReajusteSalarial.h"
#include "engine/UnitCalculos.h"
#include "engine/UnitProcessoCalculo.h"
#include "payroll/UnitGuiaGPSFolha.h"
#include "db/FbDatabase.h"
#include "sefip/UnitRegistrosSEFIP.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using testsupport::executaSql;
using testsupport::valorSql;
using testsupport::valoresSql;
using testsupport::valoresSqlComListas;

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
        dependenteDoImposto(9001, "001", "FILHO");
    }
    // A dependant of ANA's income tax from her admission on.
    void dependenteDoImposto(int id, const char* codigo, const char* nome)
    {
        const qint64 pessoa = valorSql(db(), "select ID_PESSOAS from FP_FUNCIONARIO_SADE where ID = :F", {{"F", f}}).toLongLong();
        executaSql(db(), "insert into GE_PESSOAS (ID, NOME_RED, NOME) values (:I, :N, :C)",
                   {{"I", id}, {"N", nome}, {"C", QString::fromUtf8(nome) + QStringLiteral(" DE ANA")}});
        executaSql(db(), "insert into FP_DEPENDENTES (ID, CODIGO, ID_PESSOA_RESP, ID_PESSOA_DEP) values (:I, :C, :P, :I)",
                   {{"I", id}, {"C", codigo}, {"P", pessoa}});
        executaSql(db(), "insert into FP_DEPENDENTES_EMPRESA (ID, ID_DEPENDENTES, ID_FUNCSADE, DATA_INICIAL, FLAG, TIPO) "
                         "values (:I, :I, :F, '2020-01-02', 'S', 'I')",
                   {{"I", id}, {"F", f}});
    }
    static vcl::Currency c(const char* texto) { return *vcl::Currency::parse(QString::fromUtf8(texto)); }
    // ANA's termination with the clerk's word on her vacation periods, none recorded since 2020,
    // as the termination screen asks it: these runs are the screen's after its Yes.
    static TCalculo& confirmada(TCalculo& calc)
    {
        if (TDigitacaoRescisao* entrada = calc.Funcionario->DigitacaoRescisao)
            entrada->FeriasSemPeriodoConfirmadas = true;
        return calc;
    }
    // The employee's calculation of the kind and month, calculated; the run's errors, if any.
    TCalculo& calculado(TTipoPagamento tipo, const TDateTime& mes, int sequencia = 1, qint64 idGozo = NaoDefinido,
                        qint64 idFerias = NaoDefinido)
    {
        pagamento.reset();
        folha.reset();
        paga(tipo, tplNenhum, -1, mes, sequencia);
        TFuncionario* ana = idFerias == NaoDefinido ? pagamento->GetFuncionario(f, false, nullptr)
                                                    : pagamento->GetFuncionario(idGozo, idFerias, f);
        TCalculo& calc = confirmada(*ana->GetCalculo());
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
    // The thirty days from 1 June of the year, of the acquisition period that ended on 1 January,
    // calculated.
    TCalculo& feriasDeJunho(int ano) { return ferias(QDate(ano, 6, 1), QDate(ano, 6, 30)); }
    // The vacation of those days, of the acquisition period that ended on 1 January of the year it
    // starts in, calculated.
    TCalculo& ferias(const QDate& inicio, const QDate& fim)
    {
        const int ano = inicio.year();
        executaSql(db(), "insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                         "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:F, :I, :T, 0, 'S')",
                   {{"F", f}, {"I", QDate(ano - 1, 1, 2)}, {"T", QDate(ano, 1, 1)}});
        const qint64 periodo = valorSql(db(), "select max(ID) from FP_FUNCIONARIO_SADE_FERIAS").toLongLong();
        executaSql(db(), "insert into FP_FUNC_SADE_FERIAS_GOZO (ID_FERIAS, GOZO_INI, GOZO_FIM, DIAS_PAGOS, MEDIA_CALCULAR, "
                         "MEDIA_DISCRIMINAR, ABONO_PECUNIARIO, PARCELA_13, COLETIVA, SEQUENCIA_GOZO, ATIVO) values "
                         "(:P, :I, :T, 0, 'N', 'S', 'N', 'N', 'N', 1, 'S')",
                   {{"P", periodo}, {"I", inicio}, {"T", fim}});
        const qint64 gozo = valorSql(db(), "select max(ID) from FP_FUNC_SADE_FERIAS_GOZO").toLongLong();
        return calculado(tpFerias, TDateTime(inicio), 1, gozo, periodo);
    }
    // The office's termination configuration 101 (apart from the shipped ones), paying the
    // proportional vacation and the 13th salary, with or without the indemnity of Lei 7.238/84.
    void configuracaoDaRescisao(const char* descricao, const char* lei7238)
    {
        executaSql(db(), "insert into FP_RESCISAO_CONFIG (ID, CODIGO, DESCRICAO, ID_HELP_RAIS, ID_HELP_SEFIP, "
                         "ID_HELP_CAGED, FERIAS_PROP, DEC_TERC, ARTIGO479, ARTIGO480, LEI7238_84, DEST_FGTS) values (101, "
                         "'101', :D, (select min(ID) from GE_HELP where CHAVE = 101), (select min(ID) from GE_HELP "
                         "where CHAVE = 202), (select min(ID) from GE_HELP where CHAVE = 300), 'S', 'S', 'N', 'N', :L, '1')",
                   {{"D", QString::fromUtf8(descricao)}, {"L", lei7238}});
    }
    // The employee resigning on the day, the notice not deducted, the averages calculated ("1")
    // or not ("2").
    void pedeDemissao(const QDate& dia, const char* medias)
    {
        configuracaoDaRescisao("PEDIDO DE DEMISSÃO", "N");
        altera(f, QStringLiteral("DATA_DESLIGAMENTO = '%1'").arg(dia.toString(Qt::ISODate)));
        executaSql(db(), "insert into FP_LANCAMENTO_RESCISAO (ID_FUNC_SADE, ID_RESC_CONFIG, COMPLEMENTO, DATADESLIG, "
                         "DESCONTARAVISO, CALCULAR_MEDIA) values (:F, 101, 'N', :D, 'N', :M)",
                   {{"F", f}, {"D", dia}, {"M", medias}});
    }
    // ANA dismissed without cause on 20 September 2024, her notice of 39 days paid; the entry's
    // averages option ('2' without, '3' with).
    void demiteEm20DeSetembro(const char* medias = "2")
    {
        configuracaoDaRescisao("SEM JUSTA CAUSA", "S");
        altera(f, QStringLiteral("DATA_DESLIGAMENTO = '2024-09-20'"));
        executaSql(db(), "insert into FP_LANCAMENTO_RESCISAO (ID_FUNC_SADE, ID_RESC_CONFIG, COMPLEMENTO, DATAAVISO, TIPOAVISO, "
                         "DIASAVISO, DATADESLIG, DESCONTARAVISO, CALCULAR_MEDIA) values (:F, 101, 'N', '2024-09-20', '1', 39, "
                         "'2024-09-20', 'N', :M)",
                   {{"F", f}, {"M", medias}});
    }
    QStringList erros()
    {
        QStringList lista;
        for (int i = 0; i < run().Critica->Erros().recordCount(); ++i)
            lista << erro(i);
        return lista;
    }
    // ANA's acquisition periods from her admission up to the one starting on Ate, each recorded
    // and enjoyed, thirty days from the day after its end: nothing of them is owed.
    void periodosGozadosAte(const QDate& Ate)
    {
        for (QDate inicio = valorSql(db(), "select DATA_ADMISSAO from FP_FUNCIONARIO_SADE where ID = :F", {{"F", f}}).toDate();
             inicio < Ate; inicio = inicio.addYears(1)) {
            const QDate fim = inicio.addYears(1).addDays(-1);
            executaSql(db(), "insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                             "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:F, :I, :T, 0, 'S')",
                       {{"F", f}, {"I", inicio}, {"T", fim}});
            executaSql(db(), "insert into FP_FUNC_SADE_FERIAS_GOZO (ID_FERIAS, GOZO_INI, GOZO_FIM, DIAS_PAGOS, MEDIA_CALCULAR, "
                             "MEDIA_DISCRIMINAR, ABONO_PECUNIARIO, PARCELA_13, COLETIVA, SEQUENCIA_GOZO, ATIVO) values "
                             "((select max(ID) from FP_FUNCIONARIO_SADE_FERIAS), :I, :T, 30, 'N', 'S', 'N', 'N', 'N', 1, 'S')",
                       {{"I", fim.addDays(1)}, {"T", fim.addDays(30)}});
        }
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

    TCalculo& ferias = feriasDeJunho(2024);
    EXPECT_EQ(soma(ferias, 2500), c("3000.00"));
    EXPECT_EQ(doCodigo(ferias, "0041"), c("1000.00"));  // the third
    EXPECT_EQ(soma(ferias, 3100), c("378.82"));  // 4000 x 12 % - 101.1804

    // the periods before 2023's enjoyed too: only the running one is owed
    periodosGozadosAte(QDate(2023, 1, 2));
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

// ANA's 13th salary of 2026 paid in both instalments, November's first (half) and December's
// second (the whole less the first), before she resigns on 31/12/2026: the termination's 13th
// (0068, 12/12) is the year's less both instalments (0231, the whole 13th; Lei 4.749/65 arts. 1-2),
// and its INSS (0201) and income tax (0211) on the 13th are the whole base's less what the second
// withheld, on the base the second did not declare: nothing more (Lei 8.212/91 art. 28 par. 7; the 13th taxed at source exclusively, once).
// At 3.000,00 the second withheld INSS of 248,60 (3.000,00 x 12 % - 111,40) and no income tax; at
// 9.000,00, both.
TEST_F(NovaInstalacao, aThirteenthPaidBeforeTheTerminationIsNotPaidAgain)
{
    pedeDemissao(QDate(2026, 12, 31), "2");
    for (const char* salarioDe : {"3000.00", "9000.00"}) {
        SCOPED_TRACE(salarioDe);
        executaSql(db(), "delete from FP_MOVIMENTO");
        executaSql(db(), "update FP_FUNCIONARIO_SADE set DATA_DESLIGAMENTO = null where ID = :F", {{"F", f}});
        executaSql(db(), "update FP_FUNCIONARIO_SADE_SALARIO set VALOR = :V where ID_FUNC_SADE = :F",
                   {{"V", salarioDe}, {"F", f}});
        calculado(tp13Salario, TDateTime(2026, 11, 1), 1).SaveEventosMovimentoToDB(nullptr);
        TCalculo& segunda = calculado(tp13Salario, TDateTime(2026, 12, 1), 2);
        EXPECT_EQ(doCodigo(segunda, "0231"), c(salarioDe) / 2);
        if (c(salarioDe) == c("3000.00")) {
            EXPECT_EQ(doCodigo(segunda, "0201"), c("248.60"));
        } else {
            EXPECT_GT(doCodigo(segunda, "0211"), vcl::Currency());
        }
        segunda.SaveEventosMovimentoToDB(nullptr);

        executaSql(db(), "update FP_FUNCIONARIO_SADE set DATA_DESLIGAMENTO = '2026-12-31' where ID = :F", {{"F", f}});
        TCalculo& rescisao = calculado(tpRescisao, TDateTime(2026, 12, 1));
        EXPECT_EQ(doCodigo(rescisao, "0068"), c(salarioDe));
        EXPECT_EQ(doCodigo(rescisao, "0231"), c(salarioDe));
        EXPECT_EQ(doCodigo(rescisao, "0201"), c("0.00"));
        EXPECT_EQ(doCodigo(rescisao, "0211"), c("0.00"));
        // and declares no part of the 13th's base the second declared
        EXPECT_EQ(rescisao.FindEventos(201).front()->ReadFvalorBaseEvento(), c("0.00"));
    }
}

// The same 13th of 9.000,00 with a court order of 20 % of it less its INSS (0236): the second instalment
// withheld the alimony on the whole 13th and deducted it from the tax's base; the termination's 13th
// is taxed on the whole base less the INSS and the alimony that instalment withheld (Lei 9.250/95
// art. 4 II), so nothing more is withheld, neither alimony nor tax.
TEST_F(NovaInstalacao, theTerminationsThirteenthDeductsTheAlimonyTheSecondInstalmentWithheld)
{
    executaSql(db(), "insert into FP_CONFIG_PENSAO (ID, CODIGO, DESCRICAO, TIPO, EVENTO_MENSAL, EVENTO_13) values (1, '001', "
                     "'SOBRE O BRUTO', 'P', 235, 236)");
    executaSql(db(), "insert into FP_PENSAO_FUNCIONARIO (ID, CODIGO, ID_FUNC_SADE, ID_CONFIG_PENSAO, PERC_VALOR_TOTAL, "
                     "DATA_INICIAL) values (1, '001', :F, 1, 20, '2020-01-02')",
               {{"F", f}});
    executaSql(db(), "update FP_FUNCIONARIO_SADE_SALARIO set VALOR = 9000 where ID_FUNC_SADE = :F", {{"F", f}});
    pedeDemissao(QDate(2026, 12, 31), "2");
    executaSql(db(), "update FP_FUNCIONARIO_SADE set DATA_DESLIGAMENTO = null where ID = :F", {{"F", f}});
    calculado(tp13Salario, TDateTime(2026, 11, 1), 1).SaveEventosMovimentoToDB(nullptr);
    TCalculo& segunda = calculado(tp13Salario, TDateTime(2026, 12, 1), 2);
    EXPECT_EQ(doCodigo(segunda, "0236"), c("1602.38"));  // 20 % of 9.000,00 less its INSS, 988,10
    EXPECT_GT(doCodigo(segunda, "0211"), vcl::Currency());
    segunda.SaveEventosMovimentoToDB(nullptr);

    executaSql(db(), "update FP_FUNCIONARIO_SADE set DATA_DESLIGAMENTO = '2026-12-31' where ID = :F", {{"F", f}});
    TCalculo& rescisao = calculado(tpRescisao, TDateTime(2026, 12, 1));
    EXPECT_EQ(doCodigo(rescisao, "0068"), c("9000.00"));
    EXPECT_EQ(doCodigo(rescisao, "0236"), c("0.00"));
    EXPECT_EQ(doCodigo(rescisao, "0211"), c("0.00"));
}

// ANA's vacation of 01/07 to 20/07/2026 paid the 13th's first instalment, 1.500,00, with its FGTS
// of 120,00 (0403); she resigns on 31/07/2026. The termination pays July, the vacation's lines with
// it, and its 13th of 7/12, 1.750,00, less the instalment (0231): the 13th's deposits are 8 % of
// the 1.750,00, 140,00 (Lei 8.036/90 art. 15), of which the vacation deposited 120,00 on the
// instalment it paid; the termination deposits on the rest, 250,00: 20,00 (not 140,00 again).
TEST_F(NovaInstalacao, theTerminationsThirteenthDepositsItsOwnFgtsAfterAVacationPaidTheFirstInstalment)
{
    periodosGozadosAte(QDate(2025, 1, 2));
    executaSql(db(), "insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                     "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:F, '2025-01-02', '2026-01-01', 0, 'S')",
               {{"F", f}});
    const qint64 periodo = valorSql(db(), "select max(ID) from FP_FUNCIONARIO_SADE_FERIAS").toLongLong();
    executaSql(db(), "insert into FP_FUNC_SADE_FERIAS_GOZO (ID_FERIAS, GOZO_INI, GOZO_FIM, DIAS_PAGOS, MEDIA_CALCULAR, "
                     "MEDIA_DISCRIMINAR, ABONO_PECUNIARIO, PARCELA_13, COLETIVA, SEQUENCIA_GOZO, ATIVO) values "
                     "(:P, '2026-07-01', '2026-07-20', 0, 'N', 'S', 'N', 'S', 'N', 1, 'S')",
               {{"P", periodo}});
    const qint64 gozo = valorSql(db(), "select max(ID) from FP_FUNC_SADE_FERIAS_GOZO").toLongLong();
    TCalculo& ferias = calculado(tpFerias, TDateTime(2026, 7, 1), 1, gozo, periodo);
    EXPECT_EQ(doCodigo(ferias, "0051"), c("1500.00"));
    EXPECT_EQ(doCodigo(ferias, "0403"), c("120.00"));
    ferias.SaveEventosMovimentoToDB(nullptr);

    pedeDemissao(QDate(2026, 7, 31), "2");
    TCalculo& rescisao = calculado(tpRescisao, TDateTime(2026, 7, 1));
    EXPECT_EQ(doCodigo(rescisao, "0068"), c("1750.00"));
    EXPECT_EQ(doCodigo(rescisao, "0231"), c("1500.00"));
    EXPECT_EQ(doCodigo(rescisao, "0403"), c("20.00"));
}

// ANA's vacation of 11/04 to 30/04/2026 and April's payroll paid at 3.000,00; a raise agreed
// later takes her salary to 3.300,00 from 01/03/2026. April's complement pays the difference of the
// ten days the month paid, 100,00, and names the vacation whose twenty days it leaves at the old
// salary, so that the clerk pays the vacation's complement, rather than say the month is done.
TEST_F(NovaInstalacao, aMonthsComplementNamesTheVacationARaiseReaches)
{
    ferias(QDate(2026, 4, 11), QDate(2026, 4, 30)).SaveEventosMovimentoToDB(nullptr);
    calculado(tpMensal, TDateTime(2026, 4, 1)).SaveEventosMovimentoToDB(nullptr);
    salario(f, "2026-03-01", "3300.00", "1");
    TCalculo& complemento = calculado(tpComplementoMensal, TDateTime(2026, 4, 1));
    EXPECT_EQ(doCodigo(complemento, "0001"), c("100.00"));
    QStringList avisos;
    for (int i = 0; i < run().Critica->QuantidadeAlertas(); ++i)
        avisos << alerta(i).section(u'\r', -1);
    EXPECT_TRUE(avisos.contains(QStringLiteral("Este complemento não paga a diferença dos dias de 11/04/2026 a 30/04/2026: as "
                                               "férias de 11/04/2026 a 30/04/2026, paga em %1, os pagaram com o salário de "
                                               "3.000,00, e o salário em vigor é 3.300,00. Calcule o complemento dessas férias.")
                                    .arg(valorSql(db(), "select DATAPAGAMENTO from FP_MOVIMENTO where ID_TP_PAGAMENTO = 1094")
                                             .toDate()
                                             .toString(QStringLiteral("dd/MM/yyyy")))))
        << avisos.join(u'|').toStdString();
}

// A court order of 12 % of the pay for ANA, 5.500,00, and her vacation of 10/03 to 08/04/2025: each
// payment withholds the alimony of its own amount, once. The vacation 794,11; March's payroll
// 151,36 on its own nine days, beside the vacation's March share it carries (577,83, withheld by the
// vacation); April 424,62 on its own 22 days; the income tax of each month deducts the month's own
// alimony alone, what the month withheld (Lei 9.250/95 art. 4 II). On the standard plan's one event
// for the month and the vacation (0235), and with a vacation alimony event of the office's own; and
// a vacation across the year's end.
TEST_F(NovaInstalacao, theAlimonyOfAMonthAVacationTouchesIsWithheldOnceByEachPayment)
{
    executaSql(db(), "update FP_FUNCIONARIO_SADE_SALARIO set VALOR = 5500 where ID_FUNC_SADE = :F", {{"F", f}});
    executaSql(db(), "insert into FP_CONFIG_PENSAO (ID, CODIGO, DESCRICAO, TIPO, EVENTO_MENSAL, EVENTO_FERIAS, EVENTO_13) "
                     "values (1, '001', 'SOBRE O SALÁRIO', 'P', 235, 235, 236)");
    executaSql(db(), "insert into FP_PENSAO_FUNCIONARIO (ID, CODIGO, ID_FUNC_SADE, ID_CONFIG_PENSAO, PERC_VALOR_TOTAL, "
                     "DATA_INICIAL) values (1, '001', :F, 1, 12, '2020-01-02')",
               {{"F", f}});
    // the office's vacation alimony: on the vacation's pay less its INSS, deducted by its income tax
    const qint64 propria = testsupport::insereEvento(db(), QStringLiteral("0250"), QStringLiteral("PENSÃO S/ FÉRIAS"));
    executaSql(db(), "update FP_EVENTOS set CLASSE = '2' where ID = :E", {{"E", propria}});
    executaSql(db(), "insert into FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) values (1700, :E)", {{"E", propria}});
    for (const auto& [evento, parte, sinal] : {std::tuple{propria, 40, 1}, std::tuple{propria, 41, 1},
                                               std::tuple{propria, 44, 1}, std::tuple{propria, 202, -1},
                                               std::tuple{qint64(212), int(propria), -1}})
        executaSql(db(), "insert into FP_EVENTOS_COMPOSICAO (ID_EVENTOS, ID_EVENTOS_COMPOSICAO, SINAL) values (:E, :P, :S)",
                   {{"E", evento}, {"P", parte}, {"S", sinal}});
    // the stored line of the plan's event in the movement
    const auto guardado = [&](qint64 movimento, const char* codigo) {
        return valorSql(db(),
                        "select cast(cast(coalesce(sum(M.VALOR), 0) as numeric(18, 2)) as varchar(20)) from "
                        "FP_MOVIMENTO_EVENTOS M join FP_EVENTOS E on E.ID = M.ID_EVENTO where M.ID_MOVIMENTO = :M and "
                        "E.CODIGO = :C",
                        {{"M", movimento}, {"C", codigo}})
            .toString()
            .toStdString();
    };
    for (const qint64 eventoFerias : {qint64(235), propria}) {
        SCOPED_TRACE(eventoFerias == 235 ? "one event" : "a vacation event of its own");
        const char* daFerias = eventoFerias == 235 ? "0235" : "0250";
        executaSql(db(), "delete from FP_MOVIMENTO");
        executaSql(db(), "delete from FP_FUNC_SADE_FERIAS_GOZO");
        executaSql(db(), "delete from FP_FUNCIONARIO_SADE_FERIAS");
        executaSql(db(), "update FP_CONFIG_PENSAO set EVENTO_FERIAS = :V where ID = 1", {{"V", eventoFerias}});
        TCalculo& vacation = ferias(QDate(2025, 3, 10), QDate(2025, 4, 8));
        vacation.SaveEventosMovimentoToDB(nullptr);
        EXPECT_EQ(guardado(vacation.ID, daFerias), "794.11");
        struct Mes {
            int mes;
            const char *proprio, *daFerias, *juntos;
        };
        for (const Mes& m : {Mes{3, "151.36", "577.83", "729.19"}, Mes{4, "424.62", "216.28", "640.90"}}) {
            SCOPED_TRACE(m.mes);
            TCalculo& mensal = calculado(tpMensal, TDateTime(2025, m.mes, 1));
            mensal.SaveEventosMovimentoToDB(nullptr);
            if (eventoFerias == 235) {
                EXPECT_EQ(guardado(mensal.ID, "0235"), m.juntos);
            } else {
                EXPECT_EQ(guardado(mensal.ID, "0235"), m.proprio);
                EXPECT_EQ(guardado(mensal.ID, "0250"), m.daFerias);
            }
            // the month's income tax deducts what the month withheld, and its net pays the rest
            EXPECT_EQ(doCodigo(mensal, "0235"), c(m.proprio));
        }
        // the year's papers count each payment's alimony once: the vacation's and each month's own
        EXPECT_EQ(valorSql(db(), "select cast(sum(VALOR) as varchar(20)) from PAGAMENTOS_PESSOA(:F, '2025-03-01', "
                                 "'2025-04-30', 'S') where ID_EVENTO in (235, :E)",
                           {{"F", f}, {"E", propria}})
                      .toString(),
                  QStringLiteral("1370.09"));
    }

    // 20 % and a vacation of 22/12/2025 to 20/01/2026 (its days of 2026 doubled, the period's
    // concession over) on the one event: each month withholds 20 % of its own days less its INSS,
    // December 20 % of (3.666,67 - 467,92) = 639,75 and January 20 % of (1.833,33 - 256,67) = 315,33,
    // as the year's papers count them; January's income tax base deducts that alone, 1.833,33 -
    // 256,67 - 189,59 - 315,33 = 1.071,74
    executaSql(db(), "delete from FP_MOVIMENTO");
    executaSql(db(), "delete from FP_FUNC_SADE_FERIAS_GOZO");
    executaSql(db(), "delete from FP_FUNCIONARIO_SADE_FERIAS");
    executaSql(db(), "update FP_CONFIG_PENSAO set EVENTO_FERIAS = 235");
    executaSql(db(), "update FP_PENSAO_FUNCIONARIO set PERC_VALOR_TOTAL = 20");
    ferias(QDate(2025, 12, 22), QDate(2026, 1, 20)).SaveEventosMovimentoToDB(nullptr);
    for (const auto& [mes, proprio] : {std::pair{QDate(2025, 12, 1), "639.75"}, std::pair{QDate(2026, 1, 1), "315.33"}}) {
        SCOPED_TRACE(mes.toString(Qt::ISODate).toStdString());
        TCalculo& mensal = calculado(tpMensal, TDateTime(mes));
        mensal.SaveEventosMovimentoToDB(nullptr);
        if (mes.month() == 1) {
            EXPECT_EQ(mensal.FindEventoBySistema(800).front()->ReadFvalorBaseEvento(), c("1071.74"));
        }
        EXPECT_EQ(valorSql(db(), "select cast(sum(VALOR) as varchar(20)) from PAGAMENTOS_PESSOA(:F, :I, :T, 'S') where "
                                 "ID_EVENTO = 235 and ID_TP_PAGAMENTO = 1090",
                           {{"F", f}, {"I", mes}, {"T", mes.addMonths(1).addDays(-1)}})
                      .toString(),
                  QString::fromLatin1(proprio));
    }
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
    pedeDemissao(QDate(2024, 6, 20), "1");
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

// Lei 15.270/2025: from January 2026 the income tax found (the table of May 2025, the lower of the
// legal deductions and the simplified discount of 607.20) is lowered by the monthly reduction of the
// gross taxable income: up to 5,000.00, up to 312.89; to 7,350.00, 978.62 less 0.133145 of the
// income; never more than the tax. The Receita Federal's examples are paid in January 2026 for
// December 2025, so that the INSS is the one they give (Portaria Interministerial MPS/MF 6/2025),
// computed; an intern pays no INSS, her income less the simplified discount is her base. The bounds
// of the brackets come last. No employee has a dependant.
TEST_F(NovaInstalacao, theMonthlyReductionOf2026OnTheGrossIncome)
{
    struct Caso {
        const char* salario;
        char tipoSade;
        const char* inss;
        const char* reducao;
        const char* irrf;
    };
    const Caso casos[] = {
        {"3036.00", '0', "257.73", "0.00", "0.00"},      // the table exempts it already
        {"4000.00", '0', "373.41", "114.76", "0.00"},    // 3,392.80 by the discount: 114.76, all of it
        {"5000.00", '0', "509.60", "312.89", "0.00"},    // 4,392.80 by the discount: 312.89
        {"6000.00", '0', "649.60", "179.75", "382.88"},  // 5,350.40 by the deductions: 562.63; 978.62 - 798.87
        {"7607.20", '4', "0.00", "0.00", "1016.27"},     // 7,000.00: the income, not the base, is above 7,350.00
        {"5000.00", '4', "0.00", "312.89", "0.00"},      // the end of the first bracket
        {"5000.01", '4', "0.00", "312.89", "0.00"},      // 978.62 - 665.73 (665.726...)
        {"7350.00", '4', "0.00", "0.00", "945.54"},      // 978.62 - 978.62 (978.61575)
        {"7350.01", '4', "0.00", "0.00", "945.54"},      // above the last bracket
    };
    int n = 10;
    for (const Caso& k : casos) {
        f = funcionario(QStringLiteral("000%1").arg(n++), QStringLiteral("PESSOA"));
        altera(f, QStringLiteral("DATA_ADMISSAO = '2020-01-02', DATA_OPC_FGTS = '2020-01-02', ID_CENTRO_CUSTO = %1, "
                                 "TIPO_SADE = '%2', TIPO = '%3'")
                      .arg(centro)
                      .arg(QLatin1Char(k.tipoSade))
                      .arg(QLatin1Char(k.tipoSade == '0' ? 'F' : 'S')));
        salario(f, "2020-01-02", k.salario, "1");
        TCalculo& calc = calculado(tpMensal, TDateTime(2025, 12, 1));
        const std::string caso = std::string(k.salario) + " " + k.tipoSade;
        EXPECT_EQ(soma(calc, 900), c(k.inss)) << caso;
        EXPECT_EQ(soma(calc, 820), c(k.reducao)) << caso;
        EXPECT_EQ(soma(calc, 800), c(k.irrf)) << caso;
        // the reduction shows the gross income it was found on, none when there is no reduction
        EXPECT_EQ(calc.FindEventoBySistema(820).front()->ReadFvalorBaseEvento(),
                  c(k.reducao) > vcl::Currency() ? c(k.salario) : vcl::Currency())
            << caso;
    }
}

// The same salary of 6,000.00 over the turn of the year: paid in December 2025 the tax of the table
// is withheld whole and no reduction is stored, as before the law; the 13th salary of 2026 and a
// vacation of 2026 (4,500.00 and its third) each take the reduction on their own gross, taxed by the
// legal deductions with the INSS of 2026 (Portaria Interministerial MPS/MF 13/2026): 6,000.00 less
// 641.51 is 5,358.49, 564.85, less 179.75.
TEST_F(NovaInstalacao, theReductionOnlyFrom2026AndOnTheThirteenthAndTheVacation)
{
    f = funcionario(QStringLiteral("00010"), QStringLiteral("PESSOA"));
    altera(f, QStringLiteral("DATA_ADMISSAO = '2020-01-02', DATA_OPC_FGTS = '2020-01-02', ID_CENTRO_CUSTO = %1").arg(centro));
    salario(f, "2020-01-02", "6000.00", "1");

    TCalculo& novembro = calculado(tpMensal, TDateTime(2025, 11, 1));  // paid on 05/12/2025
    EXPECT_EQ(soma(novembro, 900), c("649.60"));
    EXPECT_EQ(soma(novembro, 800), c("562.63"));
    EXPECT_EQ(soma(novembro, 820), c("0.00"));
    novembro.SaveEventosMovimentoToDB(nullptr);
    EXPECT_EQ(valorSql(db(), "select count(*) from FP_MOVIMENTO_EVENTOS where ID_MOVIMENTO = :M and ID_EVENTO = 219",
                       {{"M", qint64(novembro.ID)}})
                  .toInt(),
              0);

    TCalculo& decimo = calculado(tp13Salario, TDateTime(2026, 12, 1), 2);
    EXPECT_EQ(soma(decimo, 3350), c("6000.00"));
    EXPECT_EQ(soma(decimo, 3500), c("641.51"));
    EXPECT_EQ(soma(decimo, 820), c("179.75"));
    EXPECT_EQ(soma(decimo, 3550), c("385.10"));

    salario(f, "2026-01-01", "4500.00", "1");
    TCalculo& ferias = feriasDeJunho(2026);
    EXPECT_EQ(soma(ferias, 2500), c("4500.00"));
    EXPECT_EQ(doCodigo(ferias, "0041"), c("1500.00"));
    EXPECT_EQ(soma(ferias, 3100), c("641.51"));
    EXPECT_EQ(soma(ferias, 820), c("179.75"));
    EXPECT_EQ(soma(ferias, 3200), c("385.10"));
}

// A termination of 2026 taxes its monthly items and its 13th salary apart, each taking the reduction
// on its own gross, and shows their sum. 9,000.00 a month, resigning on 20/06/2026 without notice:
// - 20 days of balance, 6,000.00; INSS 641.51; by the legal deductions 564.85, less 179.75: 385.10;
// - 6/12 of the 13th salary, 4,500.00; INSS 431.51; 4,068.49 taxed 239.92, all of it reduced;
// - the vacation, indemnified, owes no income tax.
TEST_F(NovaInstalacao, eachTaxOfATerminationTakesTheReductionOnItsOwnGross)
{
    f = funcionario(QStringLiteral("00010"), QStringLiteral("PESSOA"));
    altera(f, QStringLiteral("DATA_ADMISSAO = '2020-01-02', DATA_OPC_FGTS = '2020-01-02', ID_CENTRO_CUSTO = %1").arg(centro));
    salario(f, "2020-01-02", "9000.00", "1");
    pedeDemissao(QDate(2026, 6, 20), "2");
    TCalculo& rescisao = calculado(tpRescisao, TDateTime(2026, 6, 1));
    EXPECT_EQ(soma(rescisao, 3650), c("6000.00"));
    EXPECT_EQ(soma(rescisao, 900), c("641.51"));
    EXPECT_EQ(soma(rescisao, 800), c("385.10"));
    EXPECT_EQ(soma(rescisao, 3950), c("4500.00"));
    EXPECT_EQ(soma(rescisao, 3500), c("431.51"));
    EXPECT_EQ(soma(rescisao, 3550), c("0.00"));
    EXPECT_EQ(soma(rescisao, 4400), c("0.00"));
    EXPECT_EQ(soma(rescisao, 820), c("419.67"));
}

// Each system event the calculation kinds add or look up resolves to one event of the plan.
TEST_F(NovaInstalacao, theSystemEventsTheCalculationAsksForAreLinked)
{
    const int numeros[] = {50,   100,  150,  200,  250,  300,  350,  600,  650,  750,  800,  820,  900,  1000, 1500, 1550,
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
        TCalculo& calc = confirmada(*pagamento->GetFuncionario(f, false, nullptr)->GetCalculo());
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
class RescisaoNaNovaInstalacao : public NovaInstalacao {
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
                         "INSS13INDENIZADO) values (:F, 101, 'N', :D, '1', :A, :D, 'N', '2', :I, :T)",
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
        TCalculo& calc = confirmada(*pagamento->GetFuncionario(f, false, nullptr)->GetCalculo());
        for (size_t i = 0; i < dias.size(); ++i) {
            calc.EventosLancados->AddEvento(rateio(), centroDeCusto(int(i)), NaoDefinidoCurrency, c("0.00"),
                                            NaoDefinidoCurrency, NaoDefinidoCurrency);
            calc.EventosLancados->FindCentroCusto(centroDeCusto(int(i)))->setReferencia(c(dias[i]));
        }
        return calculaEGrava(calc);
    }
    // The calculation run and stored, its id; 0 with its errors in falhas when it failed.
    qint64 calculaEGrava(TCalculo& calc)
    {
        const bool calculado = calc.Calcula();
        falhas = erros();
        if (!calculado || !falhas.isEmpty())
            return 0;
        calc.SaveEventosMovimentoToDB(nullptr);
        return calc.ID;
    }
    // The vacation of the acquisition period enjoyed between the dates, calculated and stored, with
    // its averages ("S") or not.
    qint64 ferias(const char* aquisicao, const char* fimAquisicao, const char* inicio, const char* fim,
                  const char* medias = "N", const char* abono = "N")
    {
        executaSql(db(), "insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                         "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:F, :A, :B, 0, 'S')",
                   {{"F", f}, {"A", aquisicao}, {"B", fimAquisicao}});
        const qint64 periodo = valorSql(db(), "select max(ID) from FP_FUNCIONARIO_SADE_FERIAS").toLongLong();
        executaSql(db(), "insert into FP_FUNC_SADE_FERIAS_GOZO (ID_FERIAS, GOZO_INI, GOZO_FIM, DIAS_PAGOS, MEDIA_CALCULAR, "
                         "MEDIA_DISCRIMINAR, ABONO_PECUNIARIO, PARCELA_13, COLETIVA, SEQUENCIA_GOZO, ATIVO) values "
                         "(:P, :I, :T, 0, :M, 'S', :A, 'N', 'N', 1, 'S')",
                   {{"P", periodo}, {"I", inicio}, {"T", fim}, {"M", medias}, {"A", abono}});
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
        return calculaEGrava(calc);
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
    // A court order of that percentage of her net pay (kind L) from 2020 on, by the plan's alimony
    // events of the monthly items and of the 13th salary.
    void pensaoSobreOLiquido(const char* percentual)
    {
        executaSql(db(), "insert into FP_CONFIG_PENSAO (ID, CODIGO, DESCRICAO, TIPO, EVENTO_MENSAL, EVENTO_13) values (1, "
                         "'001', 'SOBRE O LÍQUIDO', 'L', 235, 236)");
        executaSql(db(), "insert into FP_PENSAO_FUNCIONARIO (ID, CODIGO, ID_FUNC_SADE, ID_CONFIG_PENSAO, PERC_VALOR_TOTAL, "
                         "DATA_INICIAL) values (1, '001', :F, 1, :P, '2020-01-02')",
                   {{"F", f}, {"P", percentual}});
    }
    // 4,200.00 from 02/01/2020 without dependants, paying 30 % of her net pay as alimony,
    // dismissed on 20/06/2024 with 57 days of notice: the termination stored.
    qint64 rescisaoComPensao()
    {
        contrato("2020-01-02", "4200.00");
        semDependentes();
        pensaoSobreOLiquido("30");
        demite("2024-06-20", "57");
        return rescisao();
    }
    // The DIRF of the year written for ANA (CPF 111.444.777-35) from the movements the engine stored:
    // by record, the value of its thirteenth month, the 13th salary ("-" without the record).
    std::function<std::string(const char*)> decimoTerceiroNaDirf(int ano)
    {
        executaSql(db(), "update GE_PESSOAS set DOCUMENTO = '11144477735' where ID = (select ID_PESSOAS from "
                         "FP_FUNCIONARIO_SADE where ID = :F)",
                   {{"F", f}});
        executaSql(db(), "update GE_EMPRESAS set TIPO_DOC = '3', NUM_DOC = '11222333000181' where ID = :E", {{"E", empresa}});
        executaSql(db(), "update or insert into GE_RESPONSAVEIS (ID, CODIGO, NOME, TIPO_DOC, NUM_DOC, DDD, TELEFONE) values "
                         "(2, '0002', 'JOSE CONTATO', '1', '12345678909', '11', '32145678') matching (ID)");
        executaSql(db(), "update GE_EMPRESAS_FOLHA set ID_RESP_CONTATO_DIRF = 2, ID_RESP_EMPRESAS = 2 where ID_EMPRESA = :E",
                   {{"E", empresa}});
        // written in a folder of this case alone, read back whole before it goes
        QTemporaryDir pasta;
        EXPECT_TRUE(pasta.isValid()) << qPrintable(pasta.errorString());
        const QString caminho = pasta.filePath(QStringLiteral("DIRF-%1.txt").arg(ano));
        {
            vcl::Transaction tr(db());
            tr.setReadOnly(true);
            TOpcoesDIRF2011 opcoes;
            opcoes.ano = ano;
            opcoes.natureza = 0;
            QStringList linhas;
            MontaArquivoDIRF2011(
                opcoes, ResponsavelDIRF(tr, empresa, true), DeclarantesDIRF(tr, {empresa}, ano),
                BeneficiariosDIRF(tr, empresa, false, ano, Receita0561, true), {},
                [&](const QVariantMap& declarante, const QVariantMap& beneficiario) {
                    return ValoresMensaisDIRF(tr, ano, beneficiario.value(QStringLiteral("DOC_FUNC")).toString(), false,
                                              declarante.value(QStringLiteral("ID_EMPRESA")).toLongLong());
                },
                [](const QVariantMap&) {}, linhas);
            GravaArquivo(caminho, linhas, TFimLinha::EntreLinhas);
        }
        QFile arquivo(caminho);
        EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
        const QList<QByteArray> linhas = arquivo.readAll().split('\n');
        // the field before the closing bar
        return [linhas](const char* registro) -> std::string {
            for (QByteArray linha : linhas) {
                linha = linha.trimmed();
                if (linha.startsWith(QByteArray(registro) + '|')) {
                    const QList<QByteArray> campos = linha.split('|');
                    return campos.size() == 15 ? campos.at(13).toStdString() : "campos: " + linha.toStdString();
                }
            }
            return "-";
        };
    }
    // The vacations up to 2023's period enjoyed, that one in February 2024: the termination owes the
    // periods after it.
    void feriasDe2023Gozadas()
    {
        periodosGozadosAte(QDate(2023, 1, 2));
        executaSql(db(), "insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                         "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:F, '2023-01-02', '2024-01-01', 0, 'S')",
                   {{"F", f}});
        executaSql(db(), "insert into FP_FUNC_SADE_FERIAS_GOZO (ID_FERIAS, GOZO_INI, GOZO_FIM, DIAS_PAGOS, MEDIA_CALCULAR, "
                         "MEDIA_DISCRIMINAR, ABONO_PECUNIARIO, PARCELA_13, COLETIVA, SEQUENCIA_GOZO, ATIVO) values "
                         "((select max(ID) from FP_FUNCIONARIO_SADE_FERIAS), '2024-02-01', '2024-03-01', 30, 'N', 'S', "
                         "'N', 'N', 'N', 1, 'S')");
    }

    // Dismissed on the date by the shipped configuration 001 (without cause, the fine of 40 %),
    // without notice, the FGTS balance typed: the termination run as the "Calculo" screen runs it
    // and stored.
    qint64 semAvisoPeloCalculo(const char* data, const char* saldoFgts = "0")
    {
        altera(f, QStringLiteral("DATA_DESLIGAMENTO = '%1'").arg(QLatin1String(data)));
        executaSql(db(), "insert into FP_LANCAMENTO_RESCISAO (ID_FUNC_SADE, ID_RESC_CONFIG, COMPLEMENTO, TIPOAVISO, "
                         "DIASAVISO, DATADESLIG, DESCONTARAVISO, CALCULAR_MEDIA, SALDOFGTS) values (:F, 1, 'N', '3', 0, :D, "
                         "'N', '2', :S)",
                   {{"F", f}, {"D", data}, {"S", saldoFgts}});
        return pelaTelaDeCalculo(QDate::fromString(QLatin1String(data), Qt::ISODate));
    }
    // Dismissed on the date by the shipped configuration of that id, the notice of those days
    // indemnified: the termination run as the "Calculo" screen runs it and stored.
    qint64 avisoPeloCalculo(int configuracao, const char* data, const char* diasAviso)
    {
        altera(f, QStringLiteral("DATA_DESLIGAMENTO = '%1'").arg(QLatin1String(data)));
        executaSql(db(), "insert into FP_LANCAMENTO_RESCISAO (ID_FUNC_SADE, ID_RESC_CONFIG, COMPLEMENTO, DATAAVISO, TIPOAVISO, "
                         "DIASAVISO, DATADESLIG, DESCONTARAVISO, CALCULAR_MEDIA, INSSAVISOINDENIZADO, INSS13INDENIZADO) values "
                         "(:F, :C, 'N', :D, '1', :A, :D, 'N', '2', 'N', 'N')",
                   {{"F", f}, {"C", configuracao}, {"D", data}, {"A", diasAviso}});
        return pelaTelaDeCalculo(QDate::fromString(QLatin1String(data), Qt::ISODate));
    }
    // The termination of the dismissal's month through the batch route of "Calculo"; its stored
    // movement, 0 with the run's errors in falhas when none was stored.
    qint64 pelaTelaDeCalculo(const QDate& desligado)
    {
        periodosRegistrados();
        TOpcoesProcessoCalculo o;
        o.Conexao = db().params();
        o.TipoPagamento = tpRescisao;
        o.DataReferencia = QDate(desligado.year(), desligado.month(), 1);
        o.DataPagamento = desligado;
        o.Funcionarios.push_back({{"ID_FUNCIONARIO", f}, {"ID_EMPRESA", empresa}, {"COD_EMPRESA", QStringLiteral("0001")},
                                  {"NOME_EMPRESA", QStringLiteral("EMPRESA")}, {"COD_FUNCIONARIO", QStringLiteral("00001")},
                                  {"NOME_FUNCIONARIO", QStringLiteral("ANA")}});
        TProcessoCalculo processo(o);
        processo.Executa();
        falhas.clear();
        avisos.clear();
        vcl::RecordSet& a = processo.Critica().Alertas();
        for (int i = 0; i < a.recordCount(); ++i) {
            a.moveTo(i);
            avisos << a.fieldByName(QStringLiteral("OCORRENCIA")).asString().section(QLatin1Char('\r'), -1).trimmed();
        }
        vcl::RecordSet& r = processo.Critica().Erros();
        for (int i = 0; i < r.recordCount(); ++i) {
            r.moveTo(i);
            falhas << r.fieldByName(QStringLiteral("OCORRENCIA")).asString();
        }
        return valorSql(db(), "select coalesce(max(ID), 0) from FP_MOVIMENTO where ID_FUNC_SADE = :F and DATA_REF = :R",
                        {{"F", f}, {"R", o.DataReferencia}})
            .toLongLong();
    }

    // The office recorded her complete acquisition periods up to the dismissal (none when it
    // recorded any), so a run nobody confirms pays the periods owed.
    void periodosRegistrados()
    {
        if (valorSql(db(), "select count(*) from FP_FUNCIONARIO_SADE_FERIAS where ID_FUNC_SADE = :F", {{"F", f}}).toInt() > 0)
            return;
        const QDate desligado =
            valorSql(db(), "select DATA_DESLIGAMENTO from FP_FUNCIONARIO_SADE where ID = :F", {{"F", f}}).toDate();
        for (QDate inicio = valorSql(db(), "select DATA_ADMISSAO from FP_FUNCIONARIO_SADE where ID = :F", {{"F", f}}).toDate();
             inicio.addYears(1).addDays(-1) <= desligado; inicio = inicio.addYears(1))
            executaSql(db(), "insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                             "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:F, :I, :T, 0, 'N')",
                       {{"F", f}, {"I", inicio}, {"T", inicio.addYears(1).addDays(-1)}});
    }

    QStringList falhas, avisos;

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

class LeiNaNovaInstalacao : public RescisaoNaNovaInstalacao, public testing::WithParamInterface<CasoDaLei> {};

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
        // the same paying 30 % of her net pay as alimony: the alimony on the 13th takes the notice's
        // 13th too. Net of the 13th 2,800.00 - 234.82 = 2,565.18; A = 30 % of (2,565.18 - T), T the
        // income tax of the 13th on 2,565.18 - A: at A = 769.55 that base, 1,795.63, is under the
        // 2,259.20 of Lei 14.848/2024, T = 0 and A = 769.554, 769.55 (without the notice's 13th
        // 30 % of 1,865.18, 559.55)
        {"the_alimony_on_the_13th_takes_the_notices_13th",
         [](LeiNaNovaInstalacao& t) { return t.rescisaoComPensao(); },
         {{"0068", "2100.00"}, {"0069", "700.00"}, {"0201", "234.82"}, {"0236", "769.55"}, {"0211", "0.00"}}},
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
        // The monthly worker's day is 1/30 of the month and a whole month worked is the month's
        // salary (CLT arts. 64 sole paragraph and 459), the 30 days the monthly payroll counts: 3,000.00
        // dismissed on the month's last day is paid 3,000.00 whatever the month's days (not 2,900.00
        // in February 2024 nor 3,100.00 in March); the INSS on it 3,000.00 x 12 % - 101.18 =
        // 258.82, the FGTS 240.00; the fine 40 % of every deposit (Lei 8.036/90 art. 18 par. 1): the
        // balance 10,000.00 + 240.00 + the 13th's 8 % of 3/12, 60.00, = 10,300.00: 4,120.00
        {"a_whole_february_is_the_months_salary",
         [](LeiNaNovaInstalacao& t) { return t.semAvisoPeloCalculo("2024-02-29"); },
         {{"0060", "3000.00"}, {"0200", "258.82"}, {"0402", "240.00"}}},
        {"a_whole_month_of_31_days_is_the_months_salary",
         [](LeiNaNovaInstalacao& t) { return t.semAvisoPeloCalculo("2024-03-31", "10000.00"); },
         {{"0060", "3000.00"}, {"0200", "258.82"}, {"0402", "240.00"}, {"0403", "60.00"}, {"0406", "4120.00"}}},
        {"a_whole_month_of_30_days_is_the_months_salary",
         [](LeiNaNovaInstalacao& t) { return t.semAvisoPeloCalculo("2024-04-30"); },
         {{"0060", "3000.00"}}},
        {"a_whole_february_of_28_days_is_the_months_salary",
         [](LeiNaNovaInstalacao& t) { return t.semAvisoPeloCalculo("2025-02-28"); },
         {{"0060", "3000.00"}}},
        // dismissed on the 15th: 15 days, 3,000.00 / 30 x 15 = 1,500.00; on the 27th of February,
        // 27 days: 2,700.00
        {"dismissed_within_the_month_pays_its_days",
         [](LeiNaNovaInstalacao& t) { return t.semAvisoPeloCalculo("2024-03-15"); },
         {{"0060", "1500.00"}}},
        {"dismissed_before_februarys_end_pays_its_days",
         [](LeiNaNovaInstalacao& t) { return t.semAvisoPeloCalculo("2024-02-27"); },
         {{"0060", "2700.00"}}},
        // admitted on the 10th and dismissed on the month's last day: the 10th to the 30th, 21 days,
        // as the monthly payroll of an admission counts them: 2,100.00 in January and in February
        {"admitted_on_the_10th_of_january_dismissed_on_its_last_day",
         [](LeiNaNovaInstalacao& t) {
             t.contrato("2024-01-10", "3000.00");
             return t.semAvisoPeloCalculo("2024-01-31");
         },
         {{"0060", "2100.00"}}},
        {"admitted_on_the_10th_of_february_dismissed_on_its_last_day",
         [](LeiNaNovaInstalacao& t) {
             t.contrato("2024-02-10", "3000.00");
             return t.semAvisoPeloCalculo("2024-02-29");
         },
         {{"0060", "2100.00"}}},
        // The agreement of CLT art. 484-A (the shipped 006) pays half the indemnified notice (I a):
        // of 33 days, 16,5: 3.000,00 / 30 x 16,5 = 1.650,00, projected 16 days from 20/06/2024 to
        // 06/07/2024, where July has no 15 days: no twelfth of 13th (Lei 4.090/62 art. 1 par. 2) nor
        // of vacation beyond the 6/12 of the dismissal (1.500,00 and 1.500,00). Dismissed without
        // cause (001) the same 33 days are paid whole, 3.300,00, and project to 23/07/2024: July's
        // twelfth of 13th, 250,00, and of vacation with its third, 333,33
        {"the_agreement_of_art_484a_pays_half_the_notice",
         [](LeiNaNovaInstalacao& t) { return t.avisoPeloCalculo(6, "2024-06-20", "33"); },
         {{"0062", "1650.00"}, {"0068", "1500.00"}, {"0069", "-"}, {"0064", "1500.00"}, {"0074", "-"}}},
        {"dismissed_without_cause_the_whole_notice",
         [](LeiNaNovaInstalacao& t) { return t.avisoPeloCalculo(1, "2024-06-20", "33"); },
         {{"0062", "3300.00"}, {"0068", "1500.00"}, {"0069", "250.00"}, {"0064", "1500.00"}, {"0074", "333.33"}}},
        // 9,000.00 without dependants, thirty days from 14/12/2026 to 12/01/2027 (18 + 12): the
        // vacation with its third, 12,000.00, is December's remuneration for 7,200.00 and January's
        // for 4,800.00, each with its month's table and ceiling (Lei 8.212/91 art. 28 par. 5,
        // Decreto 3.048/99 art. 214 par. 14): 7,200.00 x 14 % - 198.49 = 809.51 and 4,800.00 x 14 %
        // - 198.49 = 473.51, 1,283.02 (not one ceiling of 988.09 shared); the income tax
        // (12,000.00 - 1,283.02) x 27.5 % - 908.73 = 2,038.44
        {"a_vacation_over_two_months_has_each_months_ceiling",
         [](LeiNaNovaInstalacao& t) {
             t.contrato("2025-06-01", "9000.00");
             t.semDependentes();
             return t.ferias("2025-06-01", "2026-05-31", "2026-12-14", "2027-01-12");
         },
         {{"0040", "9000.00"}, {"0041", "3000.00"}, {"0202", "1283.02"}, {"0212", "2038.44"}}},
        // The notice's twelfth of vacation with its third rounded once, (salary + averages) / 12 x
        // 4/3 (CLT art. 487 par. 1, CF art. 7 XVII): admitted on 01/02/2026 and dismissed without
        // cause on 10/06/2026 with 30 days of notice (to 10/07/2026), 4/12 at the dismissal and
        // the notice's one more: 3,520.00 / 9 = 391.11 (391.12 when the 5/12 and the 4/12 are each
        // rounded and subtracted), 4,573.00 / 9 = 508.11 (not 508.12)
        {"the_notices_vacation_twelfth_rounded_once_3520",
         [](LeiNaNovaInstalacao& t) { return t.rescisaoDe("2026-02-01", "3520.00", "2026-06-10", "30"); },
         {{"0064", "1173.33"}, {"0074", "391.11"}}},
        {"the_notices_vacation_twelfth_rounded_once_4573",
         [](LeiNaNovaInstalacao& t) { return t.rescisaoDe("2026-02-01", "4573.00", "2026-06-10", "30"); },
         {{"0064", "1524.33"}, {"0074", "508.11"}}},
        // 5,200.00 / 9 = 577.78 and 3,500.00 / 9 = 388.89
        {"the_notices_vacation_twelfth_rounded_once_5200",
         [](LeiNaNovaInstalacao& t) { return t.rescisaoDe("2026-02-01", "5200.00", "2026-06-10", "30"); },
         {{"0074", "577.78"}}},
        {"the_notices_vacation_twelfth_rounded_once_3500",
         [](LeiNaNovaInstalacao& t) { return t.rescisaoDe("2026-02-01", "3500.00", "2026-06-10", "30"); },
         {{"0074", "388.89"}}},
        // A vacation granted after its concession (CLT art. 134) is paid in double, its remuneration
        // (art. 137) with the third that is part of it (CF art. 7 XVII, TST Súmula 328): 9,800.00
        // from 01/03/2024, the period to 28/02/2025 enjoyed from 02/03/2026, past 28/02/2026: the
        // thirty days 9,800.00 and their double 9,800.00, a third of each, 3,266.67 and 3,266.67;
        // the termination's double of the same period (0067) is the same 9,800.00, whose third its
        // 0065 takes with the others
        {"a_vacation_in_double_doubles_its_third",
         [](LeiNaNovaInstalacao& t) {
             t.contrato("2024-03-01", "9800.00");
             return t.ferias("2024-03-01", "2025-02-28", "2026-03-02", "2026-03-31");
         },
         {{"0040", "9800.00"}, {"0045", "9800.00"}, {"0041", "3266.67"}, {"0049", "3266.67"}}},
        {"the_terminations_double_is_the_vacations",
         [](LeiNaNovaInstalacao& t) { return t.rescisaoDe("2024-03-01", "9800.00", "2026-03-02", "30"); },
         {{"0063", "19600.00"}, {"0067", "9800.00"}}},
    };
    return casos;
}

// ANA's 4 hours of overtime launched in December 2026's monthly payroll, not yet calculated, before
// she is dismissed on 31/12/2026: her termination run by the "Calculo" screen takes them in (4 h of
// 3.000,00 / 220 at 50 %: 81,82) and its store takes the month's launch away, so the month is paid
// once, by the termination (a payroll already stored refuses it, a row of the sequences).
TEST_F(RescisaoNaNovaInstalacao, theRunsTerminationTakesInTheMonthsLaunchedLines)
{
    const qint64 horas = valorSql(db(), "select ID from FP_EVENTOS where CODIGO = '0010'").toLongLong();
    testsupport::insereLancamento(db(), f, 1090, QStringLiteral("1"), QStringLiteral("N"), QDate(2026, 12, 1),
                                  {{QVariant(), horas, 4, QVariant()}});
    const qint64 movimento = semAvisoPeloCalculo("2026-12-31");
    ASSERT_GT(movimento, 0) << qPrintable(falhas.join(QLatin1Char('|')));
    EXPECT_EQ(valorSql(db(), "select cast(sum(E.VALOR) as varchar(20)) from FP_MOVIMENTO_EVENTOS E join FP_EVENTOS V on "
                             "V.ID = E.ID_EVENTO where E.ID_MOVIMENTO = :M and V.CODIGO = '0010'",
                       {{"M", movimento}})
                  .toString(),
              QStringLiteral("81.82"));
    for (const char* sql : {"select count(*) from FP_MOVIMENTO where ID_FUNC_SADE = :F and ID_TP_PAGAMENTO = 1090",
                            "select count(*) from FP_LANCAMENTO where ID_FUNC_SADE = :F and TP_PAGAMENTO = 1090"})
        EXPECT_EQ(valorSql(db(), sql, {{"F", f}}).toInt(), 0) << sql;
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

// One person with an engagement in each of the office's two companies, June 2026 (INSS of
// Portaria Interministerial MPS/MF 13/2026: 7,5 % to 1.621,00, 9 % to 2.902,84, 12 % to 4.354,27,
// 14 % to the ceiling of 8.475,55, 988,09): one ceiling over all the insured's remunerations (Lei
// 8.212/91 art. 28 I and par. 5). The first engagement calculated withholds as if alone; the one
// calculated later, the table on the sum less what the first withheld. The 13th salary has its own
// ceiling over both bonds' 13th, apart from the month's (Decreto 3.048/99 art. 214 par. 6 and 7).
struct CasoDosVinculos {
    const char* nome;
    const char* primeiro;  // the salary of the engagement calculated first, in company 0001
    const char* segundo;   // and of the one calculated later, in company 0002
    bool mesmaLinha;       // one person row for both, else two rows of one CPF (masks apart)
    const char* inssPrimeiro;
    const char* inssSegundo;
    bool decimo = false;   // the 13th's second instalment of December, after both bonds' June
};

void PrintTo(const CasoDosVinculos& Caso, std::ostream* Saida)
{
    *Saida << Caso.nome;
}

// ANA with a second engagement in company 0002, June 2026 calculated through "Calculo".
class VinculosDaPessoa : public RescisaoNaNovaInstalacao {
protected:
    void SetUp() override
    {
        RescisaoNaNovaInstalacao::SetUp();
        // June's payroll is calculated again before its payment date: not yet paid
        FixaHoje(QDate(2026, 6, 25));
    }
    void TearDown() override
    {
        FixaHoje(QDate());
        RescisaoNaNovaInstalacao::TearDown();
    }
    // ANA's second engagement, in company 0002 from 02/01/2020 with that salary: her own person row,
    // or a row of its own under her CPF typed with another mask.
    void segundoVinculo(const char* valor, bool mesmaLinha)
    {
        empresa2 = novaEmpresa(QStringLiteral("0002"));
        const qint64 centro2 = testsupport::insereCentroCusto(db(), empresa2, QStringLiteral("0000000002"), QStringLiteral("LOJA"));
        const qint64 pessoa = valorSql(db(), "select ID_PESSOAS from FP_FUNCIONARIO_SADE where ID = :F", {{"F", f}}).toLongLong();
        testsupport::NovoFuncionario n;
        n.idEmpresa = empresa2;
        n.codigo = QStringLiteral("00001");
        n.nomeRed = QStringLiteral("ANA");
        n.admissao = QDate(2020, 1, 2);
        n.idPessoa = mesmaLinha ? pessoa : -1;
        f2 = testsupport::insereFuncionario(db(), n);
        altera(f2, QStringLiteral("DATA_OPC_FGTS = '2020-01-02', ID_CENTRO_CUSTO = %1").arg(centro2));
        salario(f2, "2020-01-02", valor, "1");
        executaSql(db(), "update GE_PESSOAS set DOCUMENTO = '111.444.777-35', PIS = '12034567899', DATA_NASCIMENTO = "
                         "'1980-05-15' where ID = :P",
                   {{"P", pessoa}});
        if (!mesmaLinha)
            executaSql(db(), "update GE_PESSOAS set DOCUMENTO = '11144477735', PIS = '12034567899', DATA_NASCIMENTO = "
                             "'1980-05-15' where ID = (select ID_PESSOAS from FP_FUNCIONARIO_SADE where ID = :F)",
                       {{"F", f2}});
    }
    // June 2026's payroll of the engagement through the batch route of "Calculo", stored; the INSS
    // (the plan's 0200, or the event of that code) it withheld, "-" when nothing was stored. Of
    // the 13th (decimo), the second instalment of December 2026 and its INSS (0201).
    std::string junho(qint64 funcionario, qint64 idEmpresa, bool decimo = false, const char* inss = nullptr)
    {
        TOpcoesProcessoCalculo o =
            decimo ? testefolha::opcoesDoCalculo(db(), funcionario, idEmpresa, tp13Salario, QDate(2026, 12, 1),
                                                 QDate(2026, 12, 18), 2)
                   : testefolha::opcoesDoCalculo(db(), funcionario, idEmpresa, tpMensal, QDate(2026, 6, 1), QDate(2026, 7, 3));
        TProcessoCalculo processo(o);
        processo.Executa();
        vcl::RecordSet& r = processo.Critica().Erros();
        for (int i = 0; i < r.recordCount(); ++i) {
            r.moveTo(i);
            ADD_FAILURE() << r.fieldByName(QStringLiteral("OCORRENCIA")).asString().toStdString();
        }
        const qint64 movimento = valorSql(db(), "select coalesce(max(ID), 0) from FP_MOVIMENTO where ID_FUNC_SADE = :F and "
                                                "DATA_REF = :R",
                                          {{"F", funcionario}, {"R", decimo ? QDate(2026, 12, 1) : QDate(2026, 6, 1)}})
                                     .toLongLong();
        return guardado(movimento, inss ? inss : decimo ? "0201" : "0200");
    }
    qint64 empresa2 = 0, f2 = 0;
};

class DoisVinculos : public VinculosDaPessoa, public testing::WithParamInterface<CasoDosVinculos> {};

TEST_P(DoisVinculos, theLaterEngagementWithholdsTheRestOfOneCeiling)
{
    const CasoDosVinculos& k = GetParam();
    contrato("2020-01-02", k.primeiro);
    segundoVinculo(k.segundo, k.mesmaLinha);
    // the 13th's ceiling is its own: the month's payrolls stored before count nothing in it
    if (k.decimo) {
        junho(f, empresa);
        junho(f2, empresa2);
    }
    EXPECT_EQ(junho(f, empresa, k.decimo), k.inssPrimeiro);
    EXPECT_EQ(junho(f2, empresa2, k.decimo), k.inssSegundo);
    // the first calculated again keeps its share: the second's withholding stands
    EXPECT_EQ(junho(f, empresa, k.decimo), k.inssPrimeiro);
    // each declares its own base
    EXPECT_EQ(valorSql(db(), "select cast(sum(E.VALOR_BASE) as varchar(20)) from FP_MOVIMENTO_EVENTOS E join FP_MOVIMENTO M on "
                             "M.ID = E.ID_MOVIMENTO join FP_EVENTOS V on V.ID = E.ID_EVENTO where M.ID_FUNC_SADE = :F and "
                             "V.CODIGO = :C",
                       {{"F", f2}, {"C", QString::fromLatin1(k.decimo ? "0201" : "0200")}})
                  .toString()
                  .toStdString(),
              k.segundo);

    // SEFIP: a worker the office pays in two bonds declares occurrence 05 (none typed on the
    // record) and what this bond withheld
    executaSql(db(), "update GE_EMPRESAS set TIPO_DOC = '3', NUM_DOC = '12345678000195' where ID = :E", {{"E", empresa2}});
    executaSql(db(), "update FP_FUNCIONARIO_SADE set CATEGORIA_TRABALHADOR = :K, MATRICULA = '2' where ID = :F",
               {{"K", testsupport::idHelp(db(), 200, QStringLiteral("01"))}, {"F", f2}});
    executaSql(db(), "update GE_PESSOAS set NUMERO_CARTEIRA = '1234567', SERIE_CARTEIRA = '00012' where ID = "
                     "(select ID_PESSOAS from FP_FUNCIONARIO_SADE where ID = :F)",
               {{"F", f2}});
    executaSql(db(), "update FP_CARGOS set CBO = (select min(ID) from FP_CBO where CODIGO starting with '4110') where ID = 71");
    TParametrosSEFIP p;
    p.mes = k.decimo ? 13 : 6;
    p.ano = 2026;
    p.codigo = QStringLiteral("115");
    p.mensal = !k.decimo;
    p.segundaParcela = k.decimo;
    TSelecaoSEFIP selecao;
    selecao.empresas = {empresa2};
    selecao.funcionarios = {f2};
    vcl::Transaction tr(db());
    const std::vector<TTrabalhadorSEFIP> linhas = SelecionaCentroCustoReg30(tr, p, selecao);
    ASSERT_EQ(linhas.size(), 1u);
    const QString registro = registroTipo30(p, linhas.front(), {});
    const QString centavos = QString::number(vcl::Currency::parse(QString::fromLatin1(k.inssSegundo))->toScaled(2))
                                 .rightJustified(15, u'0');
    EXPECT_EQ(registro.mid(199, 2).toStdString(), "05");
    EXPECT_EQ(registro.mid(201, 15).toStdString(), centavos.toStdString());
}

class DoisVinculosDeDoisEscriturarios : public DoisVinculos {};

// Two clerks: A calculates ANA's June in company 0002 before her June in company 0001 is stored;
// meanwhile B's run stores that one (445,51). A's OK is refused naming it, and the engagement
// calculated again withholds the rest of the ceiling (542,58), never the whole ceiling beside it.
TEST_F(DoisVinculosDeDoisEscriturarios, aStoreReadBeforeTheOtherEngagementsIsRefusedNamingIt)
{
    contrato("2020-01-02", "4600.00");
    segundoVinculo("10000.00", true);
    pagamento.reset();
    folha.reset();
    paga(tpMensal, tplNenhum, -1, TDateTime(2026, 6, 1), 1);
    TCalculo& segundo = *pagamento->GetFuncionario(f2, false, nullptr)->GetCalculo();
    ASSERT_TRUE(segundo.Calcula());
    EXPECT_EQ(soma(segundo, 900), c("988.09"));
    EXPECT_EQ(junho(f, empresa), "445.51");
    try {
        segundo.SaveEventosMovimentoToDB(nullptr);
        ADD_FAILURE() << "stored over the other engagement it did not read";
    } catch (const vcl::RecordChangedError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("O cálculo de ANA na empresa 0001 foi gravado por outro usuário."));
    }
    EXPECT_EQ(junho(f2, empresa2), "542.58");
}

class DoisVinculosNumaRodada : public DoisVinculos {};

// "Calculo" over every company with both engagements ticked: the second, calculated after the
// first was stored in the same run (not yet committed), withholds the rest of the ceiling.
TEST_F(DoisVinculosNumaRodada, theSecondEngagementOfTheRunReadsTheFirstsStore)
{
    contrato("2020-01-02", "4600.00");
    segundoVinculo("10000.00", true);
    TOpcoesProcessoCalculo o = testefolha::opcoesDoCalculo(db(), f, empresa, tpMensal, QDate(2026, 6, 1), QDate(2026, 7, 3));
    QVariantMap segunda = o.Funcionarios.front();
    segunda[QStringLiteral("ID_FUNCIONARIO")] = f2;
    segunda[QStringLiteral("ID_EMPRESA")] = empresa2;
    segunda[QStringLiteral("COD_EMPRESA")] = QStringLiteral("0002");
    o.Funcionarios.push_back(segunda);
    TProcessoCalculo processo(o);
    processo.Executa();
    EXPECT_EQ(processo.Critica().Erros().recordCount(), 0);
    const auto inss = [this](qint64 funcionario) {
        return guardado(valorSql(db(), "select ID from FP_MOVIMENTO where ID_FUNC_SADE = :F and DATA_REF = '2026-06-01'",
                                 {{"F", funcionario}})
                            .toLongLong(),
                        "0200");
    };
    EXPECT_EQ(inss(f), "445.51");
    EXPECT_EQ(inss(f2), "542.58");
}

// A partner's pro-labore (0203) and a self-employed person's pay (0204) withhold 11 % up to the
// ceiling of 8.475,55 (Lei 8.212/91 art. 21; Lei 10.666/2003 art. 4), an employee the progressive
// table: with bonds of any two kinds in the office's two companies, each calculated later takes
// its rates on the brackets the others' bases left under the one ceiling (Lei 8.212/91 art. 28 I
// and par. 5; IN RFB 971/2009 arts. 64, 65 and 67). 11 % x min(base, 8.475,55 - the others'):
// 11 % of 2.475,55 = 272,3105, of 3.475,55 = 382,3105, of 4.475,55 = 492,3105.
struct CasoDosTipos {
    const char* nome;
    char tipoPrimeiro;  // TIPO_SADE: '0' employee, '1' partner, '2' self-employed; company 0001
    const char* primeiro;
    char tipoSegundo;   // the one calculated later, in company 0002
    const char* segundo;
    const char* inssPrimeiro;
    const char* inssSegundo;
};

void PrintTo(const CasoDosTipos& Caso, std::ostream* Saida)
{
    *Saida << Caso.nome;
}

class TiposDosVinculos : public VinculosDaPessoa, public testing::WithParamInterface<CasoDosTipos> {
protected:
    void tipo(qint64 funcionario, char t)
    {
        if (t != '0')
            altera(funcionario, QStringLiteral("TIPO_SADE = '%1', TIPO = 'S'").arg(QLatin1Char(t)));
    }
    static const char* inss(char t) { return t == '0' ? "0200" : t == '1' ? "0203" : "0204"; }
};

TEST_P(TiposDosVinculos, theLaterBondWithholdsItsRatesOnWhatTheCeilingLeft)
{
    const CasoDosTipos& k = GetParam();
    contrato("2020-01-02", k.primeiro);
    segundoVinculo(k.segundo, true);
    tipo(f, k.tipoPrimeiro);
    tipo(f2, k.tipoSegundo);
    EXPECT_EQ(junho(f, empresa, false, inss(k.tipoPrimeiro)), k.inssPrimeiro);
    EXPECT_EQ(junho(f2, empresa2, false, inss(k.tipoSegundo)), k.inssSegundo);
    // the first calculated again keeps its share
    EXPECT_EQ(junho(f, empresa, false, inss(k.tipoPrimeiro)), k.inssPrimeiro);
}

// Alone: 3.000,00 x 12 % - 111,4002 = 248,60; 6.000,00 x 14 % - 198,4856 = 641,51; 2.000,00 x 11 %
// = 220,00, 5.000,00 x 11 % = 550,00, 6.000,00 x 11 % = 660,00, 4.000,00 x 11 % = 440,00; 9.000,00
// above the ceiling, 932,31. An employee after a contributor: the table on the sum less the table
// on the contributor's base, 5.000,00 x 14 % - 198,4856 = 501,51 less 2.000,00 x 9 % - 24,315 =
// 155,68: 345,83; 988,09 less 501,51: 486,58.
INSTANTIATE_TEST_SUITE_P(
    Inss, TiposDosVinculos,
    testing::Values(CasoDosTipos{"employee_then_partner", '0', "3000.00", '1', "2000.00", "248.60", "220.00"},
                    CasoDosTipos{"partner_then_employee", '1', "2000.00", '0', "3000.00", "220.00", "345.83"},
                    CasoDosTipos{"employee_then_partner_above", '0', "6000.00", '1', "5000.00", "641.51", "272.31"},
                    CasoDosTipos{"partner_then_employee_above", '1', "5000.00", '0', "6000.00", "550.00", "486.58"},
                    CasoDosTipos{"partner_then_self_employed", '1', "5000.00", '2', "6000.00", "550.00", "382.31"},
                    CasoDosTipos{"self_employed_then_partner", '2', "6000.00", '1', "5000.00", "660.00", "272.31"},
                    CasoDosTipos{"self_employed_in_two_companies", '2', "4000.00", '2', "6000.00", "440.00", "492.31"},
                    CasoDosTipos{"self_employed_in_two_companies_reversed", '2', "6000.00", '2', "4000.00", "660.00",
                                 "272.31"},
                    CasoDosTipos{"partners_both_above", '1', "9000.00", '1', "9500.00", "932.31", "0.00"},
                    CasoDosTipos{"employee_above_then_self_employed", '0', "9000.00", '2', "1000.00", "988.09", "0.00"}),
    [](const testing::TestParamInfo<CasoDosTipos>& i) { return std::string(i.param.nome); });

// 2.000,00 alone: 2.000,00 x 9 % - 24,315 = 155,685, 155,68; the sum 3.500,00: x 12 % - 111,4002
// = 308,60, less 155,68: 152,92 (1.500,00 alone: 112,50). 4.600,00 alone: x 14 % - 198,4856 =
// 445,51; with 10.000,00 the ceiling's 988,09, less 445,51: 542,58 (alone 988,09: 1.433,60 in all).
// Above the ceiling first, the later withholds nothing; both above, the same.
// The 13th of December, 12/12 of each salary: 2.000,00 and 1.500,00 as the month's, 155,68 and
// 152,92. 3.000,00 alone: x 12 % - 111,4002 = 248,60; the sum 9.000,00 is above the ceiling:
// 988,09 less 248,60, 739,49 (6.000,00 alone: x 14 % - 198,4856 = 641,51, 890,11 in all). Both
// above: 988,09 and nothing. Two rows of one CPF: 445,51 and 542,58 as the month's.
INSTANTIATE_TEST_SUITE_P(
    Inss, DoisVinculos,
    testing::Values(CasoDosVinculos{"both_under_the_ceiling", "2000.00", "1500.00", true, "155.68", "152.92"},
                    CasoDosVinculos{"one_above_calculated_later", "4600.00", "10000.00", true, "445.51", "542.58"},
                    CasoDosVinculos{"one_above_calculated_first", "10000.00", "4600.00", true, "988.09", "0.00"},
                    CasoDosVinculos{"both_above", "9000.00", "9500.00", true, "988.09", "0.00"},
                    CasoDosVinculos{"two_rows_of_one_cpf", "4600.00", "10000.00", false, "445.51", "542.58"},
                    CasoDosVinculos{"thirteenth_both_under_the_ceiling", "2000.00", "1500.00", true, "155.68", "152.92", true},
                    CasoDosVinculos{"thirteenth_above_only_summed", "3000.00", "6000.00", true, "248.60", "739.49", true},
                    CasoDosVinculos{"thirteenth_both_above", "9000.00", "9500.00", true, "988.09", "0.00", true},
                    CasoDosVinculos{"thirteenth_two_rows_of_one_cpf", "4600.00", "10000.00", false, "445.51", "542.58",
                                    true}),
    [](const testing::TestParamInfo<CasoDosVinculos>& i) { return std::string(i.param.nome); });

class TerminoNaNovaInstalacao : public LeiNaNovaInstalacao {};

// The run's log says what the agreement of CLT art. 484-A paid of the notice, and that the notice's
// half adds no twelfth of 13th, where it said "sem direito a 13 salario" while paying 6/12.
TEST_F(TerminoNaNovaInstalacao, theAgreementsLogSaysWhatItPaidOfTheNotice)
{
    ASSERT_GT(avisoPeloCalculo(6, "2024-06-20", "33"), 0) << qPrintable(falhas.join(u'\n'));
    EXPECT_TRUE(avisos.contains(QStringLiteral("Acordo do art. 484-A da CLT: aviso indenizado pela metade, 16,5 de 33 dias.")))
        << qPrintable(avisos.join(u'|'));
    EXPECT_TRUE(avisos.contains(QStringLiteral("Aviso indenizado de 16,5 dias sem avo de 13 salario a mais.")))
        << qPrintable(avisos.join(u'|'));
    EXPECT_FALSE(avisos.contains(QStringLiteral("Func/SADE sem direito a 13 salario."))) << qPrintable(avisos.join(u'|'));
}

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

// The DIRF of 2024 written from that termination, as the engine stored it, declares the notice's
// 13th with the 13th salary: the 13th column of the taxable income holds 2,100.00 + 700.00, that
// of the official social security its INSS 234.82 and that of the alimony 769.55.
TEST_F(TerminoNaNovaInstalacao, theDirfDeclaresTheNoticesThirteenthWithTheThirteenth)
{
    const qint64 movimento = rescisaoComPensao();
    ASSERT_GT(movimento, 0) << qPrintable(falhas.join(u'\n'));
    const auto decimoTerceiro = decimoTerceiroNaDirf(2024);
    EXPECT_EQ(decimoTerceiro("RTRT"), "280000");
    EXPECT_EQ(decimoTerceiro("RTPO"), "23482");
    EXPECT_EQ(decimoTerceiro("RTPA"), "76955");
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
        // the payments before their enjoyments
        executaSql(db(), "delete from FP_MOVIMENTO_EVENTOS");
        executaSql(db(), "delete from FP_MOVIMENTO");
        executaSql(db(), "delete from FP_FUNC_SADE_FERIAS_GOZO");
        executaSql(db(), "delete from FP_FUNCIONARIO_SADE_FERIAS");
        contrato(k.admissao, "3000.00");
        EXPECT_GT(ferias(k.admissao, k.fimAquisicao, "2024-07-01", "2024-07-30"), 0);
        EXPECT_EQ(alertas().find(aviso) != std::string::npos, k.avisa) << k.admissao << ": " << alertas();
    }
}

// What the law asks and the plan cannot give is an error naming the system event: the notice's
// twelfths of vacation without 7500, a payroll without the salary (50), the INSS the clerk asked
// on the notice without its event (7550), the payroll and the termination of an employee without
// the INSS (900).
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
        {900, "INSS - INSS", [](LeiNaNovaInstalacao& t) { return t.mensal(); }},
        {900, "INSS - INSS",
         [](LeiNaNovaInstalacao& t) {
             t.demite("2024-06-20", "42");
             return t.rescisao();
         }},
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

// The rest pay on variable earnings (Lei 605/49 art. 7, Súmula 172 TST) comes with them: overtime
// or the night premium launched alone brings the plan's 0012, worked out over the month's working
// days and its Sundays and national holidays. ANA at 7,500.00 (220 hours a month, 34.0909 an
// hour) with two dependants of the income tax (189.59 each from May 2023):
// - June 2024 (25 working days, 5 Sundays): 10 hours at 50 %, 511.36; rest 511.36 / 25 x 5 =
//   102.27; INSS over the ceiling 908.86 (Portaria Interministerial MPS/MF 2/2024: 1,412.00 x
//   7.5 % + 1,254.68 x 9 % + 1,333.35 x 12 % + 3,785.99 x 14 %); FGTS 8 % of 8,113.63, 649.09;
//   income tax on 8,113.63 - 908.86 - 379.18 = 6,825.59: x 27.5 % - 896.00 = 981.04 (Lei
//   14.848/2024); net 6,223.73, rounded up to the unit as the company asks.
// - the night premium of 20 % on 10 hours, 68.18: rest 68.18 / 25 x 5 = 13.64.
// - May 2025 (26 working days; 4 Sundays and 1 May, Lei 662/49): rest 511.36 / 26 x 5 = 98.34;
//   FGTS 8 % of 8,109.70, 648.78.
TEST_F(NovaInstalacao, theRestPayComesWithTheVariableEarningsOverTheMonthsHolidays)
{
    executaSql(db(), "update FP_FUNCIONARIO_SADE_SALARIO set VALOR = 7500 where ID_FUNC_SADE = :F", {{"F", f}});
    dependenteDoImposto(9002, "002", "FILHA");
    struct Caso {
        const char* nome;
        TDateTime mes;
        const char* evento;  // launched with 10 hours
        std::vector<std::pair<const char*, const char*>> esperados;  // event code, value
    };
    const Caso casos[] = {
        {"overtime in June 2024", TDateTime(2024, 6, 1), "0010",
         {{"0010", "511.36"}, {"0012", "102.27"}, {"0200", "908.86"}, {"0210", "981.04"}, {"0402", "649.09"},
          {"0080", "0.27"}, {"0412", "6224.00"}}},
        {"night premium in June 2024", TDateTime(2024, 6, 1), "0013", {{"0013", "68.18"}, {"0012", "13.64"}}},
        {"overtime in May 2025", TDateTime(2025, 5, 1), "0010",
         {{"0010", "511.36"}, {"0012", "98.34"}, {"0402", "648.78"}}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        pagamento.reset();
        folha.reset();
        paga(tpMensal, tplNenhum, -1, k.mes, 1);
        TCalculo& calc = *pagamento->GetFuncionario(f, false, nullptr)->GetCalculo();
        const qint64 evento = valorSql(db(), "select ID from FP_EVENTOS where CODIGO = :C", {{"C", k.evento}}).toLongLong();
        calc.EventosLancados->AddEvento(evento, NaoDefinido, c("10"), NaoDefinidoCurrency, NaoDefinidoCurrency,
                                        NaoDefinidoCurrency);
        ASSERT_TRUE(calc.Calcula()) << qPrintable(erros().join(u'\n'));
        calc.SaveEventosMovimentoToDB(nullptr);
        for (const auto& [codigo, valor] : k.esperados)
            EXPECT_EQ(valorSql(db(), "select cast(cast(sum(M.VALOR) as numeric(18, 2)) as varchar(20)) from "
                                     "FP_MOVIMENTO_EVENTOS M join FP_EVENTOS E on E.ID = M.ID_EVENTO where "
                                     "M.ID_MOVIMENTO = :M and E.CODIGO = :C",
                               {{"M", qint64(calc.ID)}, {"C", codigo}})
                          .toString()
                          .toStdString(),
                      valor)
                << codigo;
    }
}

// A plan whose rest pay does not take an overtime event pays that overtime without rest and says
// so in the run's log.
TEST_F(NovaInstalacao, overtimeNoRestPayTakesIsSaid)
{
    executaSql(db(), "delete from FP_EVENTOS_COMPOSICAO where ID_EVENTOS = 12 and ID_EVENTOS_COMPOSICAO = 11");
    paga(tpMensal, tplNenhum, -1, TDateTime(2024, 6, 1), 1);
    TCalculo& calc = *pagamento->GetFuncionario(f, false, nullptr)->GetCalculo();
    calc.EventosLancados->AddEvento(11, NaoDefinido, c("10"), NaoDefinidoCurrency, NaoDefinidoCurrency,
                                    NaoDefinidoCurrency);
    ASSERT_TRUE(calc.Calcula());
    EXPECT_EQ(doCodigo(calc, "0011"), c("272.73"));  // 3,000.00 / 220 x 2 x 10
    EXPECT_EQ(doCodigo(calc, "0012"), c("0.00"));
    QStringList alertas;
    for (int i = 0; i < run().Critica->QuantidadeAlertas(); ++i)
        alertas << alerta(i);
    EXPECT_TRUE(alertas.contains(calc.GetDescricao() + u'\r'
                                 + QStringLiteral("O evento 0011 - HORAS EXTRAS 100% não faz parte da base de nenhum "
                                                  "evento de DSR sobre variáveis (evento de sistema 1650): o descanso "
                                                  "semanal remunerado sobre ele não foi pago.")))
        << qPrintable(alertas.join(u'\n'));
}

// The national fixed holidays ship for every year the official tables cover: Lei 662/49 with the
// wording of Lei 10.607/2002 (seven days), Lei 6.802/80 (12 October) and, from 2024, Lei
// 14.759/2023 (20 November). The state's and the city's are the office's to add.
TEST_F(NovaInstalacao, theNationalHolidaysOfEachYearShip)
{
    for (int ano = 2011; ano <= 2026; ++ano) {
        const QStringList dias = valoresSql(db(), "select lpad(extract(month from DATA), 2, '0') || '-' || "
                                                  "lpad(extract(day from DATA), 2, '0') from FP_FERIADOS where TIPO = 1 "
                                                  "and extract(year from DATA) = :A order by DATA",
                                            {{"A", ano}});
        QStringList esperados = {"01-01", "04-21", "05-01", "09-07", "10-12", "11-02", "11-15", "12-25"};
        if (ano >= 2024)
            esperados.insert(7, QStringLiteral("11-20"));
        EXPECT_EQ(dias, esperados) << ano;
    }
    const qint64 enviados = valorSql(db(), "select max(ID) from FP_FERIADOS").toLongLong();
    EXPECT_GE(valorSql(db(), "select gen_id(GEN_FP_FERIADOS_ID, 1) from RDB$DATABASE").toLongLong(), 10 * enviados);
}

}  // namespace

namespace {

// The usual kinds of dismissal ship with their official codes: RAIS cause, SEFIP movement, CAGED
// movement and FGTS withdrawal, what each pays and where its FGTS goes. A just cause and a
// resignation free no withdrawal (Lei 8.036/90 art. 20).
TEST_F(NovaInstalacao, theUsualDismissalsShipWithTheirOfficialCodes)
{
    const QStringList configuracoes = valoresSql(
        db(), "select COD_CONFIG || ' ' || trim(COD_RAIS) || '/' || trim(COD_SEFIP) || '/' || trim(COD_CAGED) || '/' || "
              "coalesce(trim(SAQUE_FGTS), '-') || ' ' || FERIAS_PROP || DEC_TERC || ARTIGO479 || ARTIGO480 || "
              "LEI7238_84 || DEST_FGTS || AVISO_METADE || ' ' || coalesce(COD_MULTA, '-') from RESCISAO_CONFIG_VIEW order "
              "by COD_CONFIG");
    EXPECT_EQ(configuracoes, (QStringList{
                                 "001 11/I1/31/01 SSNNS1N 0406",  // without cause: fine of 40 %
                                 "002 10/H/32/- NNNNN2N -",       // with cause
                                 "003 21/J/40/- SSNNN2N -",       // resignation
                                 "004 12/I3/45/04 SSNNN2N -",     // end of the experience contract
                                 "005 12/I3/43/04 SSNNN2N -",     // end of a fixed-term contract
                                 // agreement, CLT art. 484-A: half the indemnified notice (I a), fine of 20 % (I b)
                                 "006 90/I5/90/07 SSNNN1S 0414",
                                 "007 60/S2/60/23 SSNNN2N -",  // death
                                 // a fixed-term contract ended early by the employer: CLT art. 479,
                                 // the fine of 40 % (Decreto 99.684/90 art. 14)
                                 "008 11/I1/31/01 SSSNN1N 0406",
                             }));
    EXPECT_EQ(valorSql(db(), "select cast(INDICE * 100 as integer) from FP_EVENTOS where CODIGO = '0414'").toInt(), 20);
}

}  // namespace

namespace {

// The averages of variable pay in the 13th salary on the shipped plan, each valued as its source
// is. ANA at 3,000.00 (13.6364 an hour, 20.4545 at 50 %) works 7 hours of overtime each month from
// January to November 2024, 77 hours, and 12 in December:
// - December's 13th, paid on 20 December, averages the months up to November (Decreto 57.155/65
//   art. 2): 77 / 11 = 7 hours, 143.18;
// - its revision, paid on 10 January with December's overtime (the article's sole paragraph):
//   89 / 12 = 7.4167 hours, 151.71, a complement of 8.53.
class MediasNaNovaInstalacao : public NovaInstalacao {
protected:
    // The employee's calculation of the kind, reference and payment date, with its launch of hours
    // of an event, calculated with averages and stored.
    TCalculo& grava(TTipoPagamento tipo, const TDateTime& mes, const TDateTime& pago, int sequencia,
                    const char* evento = nullptr, const char* horas = nullptr)
    {
        pagamento.reset();
        folha.reset();
        run().CalcularMedia = true;
        pagamento = std::make_unique<TPagamento>(&run(), tipo, mes, pago, sequencia, tplNenhum, -1, MinDateTime,
                                                 MinDateTime);
        TCalculo& calc = confirmada(*pagamento->GetFuncionario(f, false, nullptr)->GetCalculo());
        if (evento) {
            const qint64 id = valorSql(db(), "select ID from FP_EVENTOS where CODIGO = :C", {{"C", evento}}).toLongLong();
            calc.EventosLancados->AddEvento(id, NaoDefinido, c(horas), NaoDefinidoCurrency, NaoDefinidoCurrency,
                                            NaoDefinidoCurrency);
        }
        EXPECT_TRUE(calc.Calcula()) << qPrintable(erros().join(u'\n'));
        calc.SaveEventosMovimentoToDB(nullptr);
        return calc;
    }
    // "reference value" of the stored line of the event in the movement.
    std::string guardado(const TCalculo& calc, const char* codigo)
    {
        return valorSql(db(), "select cast(cast(M.REFERENCIA as numeric(18, 4)) as varchar(20)) || ' ' || "
                              "cast(cast(M.VALOR as numeric(18, 2)) as varchar(20)) from FP_MOVIMENTO_EVENTOS M join "
                              "FP_EVENTOS E on E.ID = M.ID_EVENTO where M.ID_MOVIMENTO = :M and E.CODIGO = :C",
                        {{"M", qint64(calc.ID)}, {"C", codigo}})
            .toString()
            .toStdString();
    }
    void onzeMesesDeHorasExtras(const char* evento, const char* horas)
    {
        for (int mes = 1; mes <= 11; ++mes)
            grava(tpMensal, TDateTime(2024, mes, 1), TDateTime(2024, mes, 28), 1, evento, horas);
    }
};

TEST_F(MediasNaNovaInstalacao, decembersThirteenthAveragesUpToNovemberAndJanuaryRevisesIt)
{
    onzeMesesDeHorasExtras("0010", "7");
    TCalculo& dezembro = grava(tp13Salario, TDateTime(2024, 12, 1), TDateTime(2024, 12, 20), 2);
    EXPECT_EQ(guardado(dezembro, "0101"), "7.0000 143.18");  // MÉD.13º H.E. 50%
    grava(tpMensal, TDateTime(2024, 12, 1), TDateTime(2024, 12, 28), 1, "0010", "12");
    TCalculo& revisao = grava(tpComplemento13Salario, TDateTime(2024, 12, 1), TDateTime(2025, 1, 10), 2);
    EXPECT_EQ(valorSql(db(), "select cast(cast(sum(M.VALOR) as numeric(18, 2)) as varchar(20)) from FP_MOVIMENTO_EVENTOS M "
                             "join FP_EVENTOS E on E.ID = M.ID_EVENTO where M.ID_MOVIMENTO = :M and E.CODIGO = '0101'",
                       {{"M", qint64(revisao.ID)}})
                  .toString(),
              QStringLiteral("8.53"));
}

// An hours event averaged into a value event is refused, naming both: the value event would pay
// its base, the whole salary, whatever hours were averaged.
TEST_F(MediasNaNovaInstalacao, anHoursEventAveragedIntoAValueEventIsRefused)
{
    onzeMesesDeHorasExtras("0010", "7");
    executaSql(db(), "update FP_EVENTOS_MEDIAS set ID_EVENTOS_MEDIA = 52 where ID_EVENTO = 10 and TP_MEDIA = '2'");
    pagamento.reset();
    folha.reset();
    run().CalcularMedia = true;
    pagamento = std::make_unique<TPagamento>(&run(), tp13Salario, TDateTime(2024, 12, 1), TDateTime(2024, 12, 20), 2,
                                             tplNenhum, -1, MinDateTime, MinDateTime);
    TCalculo& calc = *pagamento->GetFuncionario(f, false, nullptr)->GetCalculo();
    EXPECT_FALSE(calc.Calcula());
    EXPECT_TRUE(erros().join(u'\n').contains(
        QStringLiteral("O evento 0010 - HORAS EXTRAS 50% é em horas, dias ou referência e sua média 0052 - MÉDIAS DE "
                       "13º SALÁRIO é em valor: a média não tem como ser valorizada. Associe ao evento uma média do "
                       "mesmo tipo.")))
        << qPrintable(erros().join(u'\n'));
}

// A termination with averages of an employee whose variable pay has no average configured pays
// none of it and says so, naming the employee and the event.
TEST_F(MediasNaNovaInstalacao, aVariablePayWithoutAverageIsSaidNamingTheEmployee)
{
    executaSql(db(), "delete from FP_EVENTOS_MEDIAS where ID_EVENTO = 14");
    for (int mes = 1; mes <= 8; ++mes) {
        pagamento.reset();
        folha.reset();
        pagamento = std::make_unique<TPagamento>(&run(), tpMensal, TDateTime(2024, mes, 1), TDateTime(2024, mes, 28), 1,
                                                 tplNenhum, -1, MinDateTime, MinDateTime);
        TCalculo& calc = *pagamento->GetFuncionario(f, false, nullptr)->GetCalculo();
        calc.EventosLancados->AddEvento(14, NaoDefinido, NaoDefinidoCurrency, c("500.00"), NaoDefinidoCurrency,
                                        NaoDefinidoCurrency);
        ASSERT_TRUE(calc.Calcula()) << qPrintable(erros().join(u'\n'));
        calc.SaveEventosMovimentoToDB(nullptr);
    }
    demiteEm20DeSetembro("3");
    TCalculo& rescisao = grava(tpRescisao, TDateTime(2024, 9, 1), TDateTime(2024, 9, 30), 1);
    QStringList alertas;
    for (int i = 0; i < run().Critica->QuantidadeAlertas(); ++i)
        alertas << alerta(i);
    EXPECT_TRUE(alertas.join(u'\n').contains(QStringLiteral("Funcionário 00001 - ANA: o evento 0014 - COMISSÕES é "
                                                            "pagamento variável e não tem média configurada para "
                                                            "este cálculo; a sua média não foi paga.")))
        << qPrintable(alertas.join(u'\n'));
    EXPECT_EQ(doCodigo(rescisao, "0014"), c("0.00"));
}

}  // namespace

namespace {

// The averages of variable pay through "Calculo", the batch run the calculation screen starts
// (TProcessoCalculo), on the shipped plan. ANA at 3,000.00 works overtime at 50 % (0010): an hour
// is 3,000.00 / 220 x 1.5 = 20.4545..., so 6 hours are 122.73, 5 hours 102.27, 4.5 hours 92.05 and
// half an hour 10.23.
class MediasPeloCalculo : public RescisaoNaNovaInstalacao {
public:
    // The cases of the hours' averages read them alone: the plan's averages of the rest pay on
    // them (0012 into 0120 to 0124) are left out unless a case asks for them (ReflexoDoDescanso).
    void SetUp() override
    {
        RescisaoNaNovaInstalacao::SetUp();
        if (!comReflexoDoDescanso)
            executaSql(db(), "delete from FP_EVENTOS_MEDIAS where ID_EVENTO = 12");
    }
    bool comReflexoDoDescanso = false;
    // The monthly payrolls of the months from de to ate, each with those hours of 0010 (none
    // without), stored.
    void horasExtras(int de, int ate, const char* horas, int ano = 2024)
    {
        mensais(de, ate, ano, 10, horas, nullptr);
    }
    // The monthly payrolls of the months from de to ate, each with that value of 0014 (commissions).
    void comissoes(int ano, int de, int ate, const char* valor) { mensais(de, ate, ano, 14, nullptr, valor); }
    // The monthly payrolls of the months from de to ate of the year, each with the event launched
    // by reference or value (nothing when neither is given), stored.
    void mensais(int de, int ate, int ano, qint64 evento, const char* referencia, const char* valor)
    {
        for (int mes = de; mes <= ate; ++mes) {
            pagamento.reset();
            folha.reset();
            pagamento = std::make_unique<TPagamento>(&run(), tpMensal, TDateTime(ano, mes, 1), TDateTime(ano, mes, 28), 1,
                                                     tplNenhum, -1, MinDateTime, MinDateTime);
            TCalculo& calc = *pagamento->GetFuncionario(f, false, nullptr)->GetCalculo();
            if (referencia || valor)
                calc.EventosLancados->AddEvento(evento, NaoDefinido, referencia ? c(referencia) : NaoDefinidoCurrency,
                                                valor ? c(valor) : NaoDefinidoCurrency, NaoDefinidoCurrency,
                                                NaoDefinidoCurrency);
            ASSERT_TRUE(calc.Calcula()) << qPrintable(erros().join(u'\n'));
            calc.SaveEventosMovimentoToDB(nullptr);
        }
        pagamento.reset();
        folha.reset();
        tr.reset();
    }
    // The termination's launch of the dismissal month, as its screen stores it: those hours of 0010.
    void horasNaRescisao(const QDate& mes, const char* horas) { lancamento(tpRescisao, mes, 10, horas); }
    // The launch of the kind and month, as its screen stores it: the event with that reference.
    void lancamento(TTipoPagamento tipo, const QDate& mes, qint64 evento, const char* referencia)
    {
        pagamento.reset();
        folha.reset();
        pagamento = std::make_unique<TPagamento>(&run(), tipo, TDateTime(mes.year(), mes.month(), 1),
                                                 TDateTime(mes.year(), mes.month(), 28), 1, tplNenhum, -1, MinDateTime,
                                                 MinDateTime);
        TCalculo& calc = *pagamento->GetFuncionario(f, false, nullptr)->GetCalculo();
        calc.EventosLancados->AddEvento(evento, NaoDefinido, c(referencia), NaoDefinidoCurrency, NaoDefinidoCurrency,
                                        NaoDefinidoCurrency);
        calc.EventosLancados->SaveEventosLancamentoToDB();
        pagamento.reset();
        folha.reset();
        tr.reset();
    }
    // Dismissed on the date with those days of notice, the entry's averages: "3 - COM MÉDIAS" (or
    // "2 - SEM MÉDIAS" without), itemised ('2') or in one event ('3').
    void demiteComMedias(const char* data, const char* diasAviso, const char* calcular = "3", const char* discriminar = "2")
    {
        demite(data, diasAviso);
        executaSql(db(), "update FP_LANCAMENTO_RESCISAO set CALCULAR_MEDIA = :C, DISCRIMINAR_MEDIA = :D where ID_FUNC_SADE = :F",
                   {{"C", calcular}, {"D", discriminar}, {"F", f}});
    }
    // ANA calculated and stored by "Calculo" for the kind, month and payment date, with the screen's
    // "Calcular Média" and "Discriminar Média"; the stored movement's id (0 when none). The run's
    // log, "|" between its entries, in critica.
    qint64 calculo(TTipoPagamento tipo, const QDate& mes, const QDate& pago, int sequencia = 1, bool medias = false,
                   bool discriminar = true)
    {
        pagamento.reset();
        folha.reset();
        tr.reset();
        if (tipo == tpRescisao)
            periodosRegistrados();
        TOpcoesProcessoCalculo o = testefolha::opcoesDoCalculo(db(), f, empresa, tipo, mes, pago, sequencia);
        o.CalcularMedia = medias;
        o.DiscriminarMedia = discriminar;
        TProcessoCalculo processo(o);
        processo.Executa();
        QStringList log;
        for (vcl::RecordSet* r : {&processo.Critica().Erros(), &processo.Critica().Alertas()})
            for (int i = 0; i < r->recordCount(); ++i) {
                r->moveTo(i);
                log << r->field(1).asString();
            }
        critica = log.join(u'|').toStdString();
        const bool complemento = EhComplemento(tipo);
        const TTipoPagamento complementado = tipo == tpComplemento13Salario ? tp13Salario
                                             : tipo == tpComplementoRescisao ? tpRescisao
                                                                             : tipo;
        return valorSql(db(), "select ID from FP_MOVIMENTO where ID_FUNC_SADE = :F and ID_TP_PAGAMENTO = :T and "
                              "COMPLEMENTO = :C and DATA_REF = :M",
                        {{"F", f}, {"T", qint64(GetIDFromTipoPagamento(complemento ? complementado : tipo))},
                         {"C", complemento ? "S" : "N"}, {"M", mes}})
            .toLongLong();
    }

    // 3,300.00 from 10/03/2026, 10 hours of overtime a month from April to July, the payrolls of
    // March to August stored; dismissed on the date with 36 days of notice, with itemised averages.
    void admitidaEmMarcoDe2026(const char* desligamento)
    {
        contrato("2026-03-10", "3300.00");
        horasExtras(3, 3, nullptr, 2026);
        horasExtras(4, 7, "10", 2026);
        horasExtras(8, 8, nullptr, 2026);
        demiteComMedias(desligamento, "36");
    }

    std::string critica;
};

// One termination through "Calculo": how its months were paid and its entry typed, and by the
// plan's event code the value stored ("-" when nothing is).
struct CasoDeMedias {
    const char* nome;
    std::function<void(MediasPeloCalculo&)> prepara;
    std::vector<std::pair<const char*, const char*>> gravados;
    QDate mes{2024, 10, 1}, pago{2024, 11, 8};  // the termination's month and payment
};

void PrintTo(const CasoDeMedias& Caso, std::ostream* Saida)
{
    *Saida << Caso.nome;
}

class MediasNaRescisao : public MediasPeloCalculo, public testing::WithParamInterface<CasoDeMedias> {};

// ANA from 02/01/2020 works 6 hours of overtime every month from January to October 2024, 60
// hours, and is dismissed without cause on 31/10/2024 with 42 days of notice (to 12/12/2024).
// Averages inside a termination divide by the months worked, not by 12:
// - the 13th (Decreto 57.155/65 art. 2, Súmula 347 TST): 60 / 10 months = 6 h, times 10/12, 5 h,
//   102.27 (by 12: 4.1667 h, 85.23);
// - the notice's 13th, November (CLT art. 487 par. 1): 6 h x 1/12, 10.23;
// - the notice (CLT art. 487 par. 3), over the last 12 months of service, the dismissal's
//   included: 60 / 12 = 5 h x 42 / 30 = 7 h, 143.18;
// - the proportional vacation of 02/01/2024 to 31/10/2024, 10/12 (CLT art. 146 sole par.), over
//   the period's months (CLT art. 142): 6 h x 25 / 30 = 5 h, 102.27; the vacation due of the
//   period to 01/01/2024 averages January to December 2023 (January 2024, 30 days of the running
//   period, is that one's), no overtime: 102.27 in all (not 112.50 with January counted twice);
// - the notice's twelfth of vacation (7500), 11/12 with the projection: 250.00 of salary and
//   5.5 h - 5 h of average, 10.2273, with the third (CLT art. 7 XVII): 260.2273 x 4/3 = 346.97.
// The 13th's INSS and IRRF take the notice's 13th's average (Lei 8.212/91 art. 28 par. 7):
// 2,500.00 + 250.00 + 102.27 + 10.23 = 2,862.50; INSS x 12 % - 101.18 = 242.32; IRRF (2,862.50 -
// 242.32 - 189.59) x 7.5 % - 169.44 = 12.85; FGTS 8 %, 229.00.
// October's 6 hours go in the termination, which pays the dismissal month: a payroll stored in it
// would refuse the termination.
void anoInteiro(MediasPeloCalculo& t, const char* calcular = "3", const char* discriminar = "2")
{
    t.horasExtras(1, 9, "6");
    t.demiteComMedias("2024-10-31", "42", calcular, discriminar);
    t.horasNaRescisao(QDate(2024, 10, 1), "6");
}

const std::vector<CasoDeMedias>& casosDeMedias()
{
    static const std::vector<CasoDeMedias> casos = {
        {"a_year_worked_to_the_end_of_october",
         [](MediasPeloCalculo& t) { anoInteiro(t); },
         {{"0101", "102.27"},
          {"0104", "10.23"},
          {"0102", "143.18"},
          {"0103", "102.27"},
          {"0074", "346.97"},
          {"0068", "2500.00"},
          {"0069", "250.00"},
          {"0201", "242.32"},
          {"0211", "12.85"},
          {"0403", "229.00"}}},
        // the same with October's 6 hours in the termination alone, without October's payroll:
        // the dismissal month is a month of service and its pay the termination's, the same figures
        {"the_dismissal_months_overtime_paid_in_the_termination",
         [](MediasPeloCalculo& t) {
             t.horasExtras(1, 9, "6");
             t.demiteComMedias("2024-10-31", "42");
             t.horasNaRescisao(QDate(2024, 10, 1), "6");
         },
         {{"0010", "122.73"}, {"0101", "102.27"}, {"0104", "10.23"}, {"0102", "143.18"}, {"0103", "102.27"},
          {"0074", "346.97"}}},
        // admitted on 05/02/2024, 6 hours from February to September, 48 hours, dismissed on
        // 31/10/2024 with 30 days of notice, October without overtime: the months of service are
        // February to October, 9 (Lei 4.090/62 art. 1 par. 2), so 5.3333 h an average month. The
        // 13th 9/12: 4 h, 81.82; the notice's 13th, November, 0.4444 h, 9.09; the notice 5.3333 h x
        // 30 / 30, 109.09; the vacation 9/12 (22.5 days), 4 h, 81.82, and the notice's twelfth
        // (10/12, 25 days): 250.00 + 90.91 - 81.82 = 259.09, with the third 345.45. The 13th's INSS
        // on 2,250.00 + 250.00 + 81.82 + 9.09 = 2,590.91: x 9 % - 21.18 = 212.00.
        {"admitted_within_the_year",
         [](MediasPeloCalculo& t) {
             t.contrato("2024-02-05", "3000.00");
             t.horasExtras(2, 9, "6");
             t.demiteComMedias("2024-10-31", "30");
         },
         {{"0101", "81.82"},
          {"0104", "9.09"},
          {"0102", "109.09"},
          {"0103", "81.82"},
          {"0074", "345.45"},
          {"0068", "2250.00"},
          {"0201", "212.00"}}},
        // 3,300.00 admitted on 10/03/2026 (an hour at 50 %: 3,300.00 / 220 x 1.5 = 22.50), 10 hours
        // from April to July, payrolls from March to August, dismissed on 17/09/2026 with 36 days of
        // notice (to 23/10/2026). March (22 days) and September (17) are months of service (Lei
        // 4.090/62 art. 1 par. 2): 7, and 40 h / 7 = 5.7143 h an average month. The 13th 7/12,
        // 1,925.00, its average 3.3333 h, 75.00; the notice's 13th, October, 0.4762 h, 10.71; the
        // notice 5.7143 h x 36 / 30 = 6.8572 h, 154.29 (CLT art. 487 par. 3). The vacation's
        // average is its period's: 10/03 to 09/09 earned 6/12 (CLT art. 146 sole paragraph), and
        // 40 h / 6 = 6.6667 h x 15 / 30, 75.00 (art. 142 par. 6), not 40 h / 7, 64.29; the
        // notice's twelfth (7/12, 17.5 days, art. 487 par. 1) the same 6.6667 h x 17.5 / 30, 87.50,
        // with 3,300.00 / 12: 275.00 + 12.50 = 287.50, with the third (CF art. 7 XVII) 383.33.
        {"a_dismissal_month_of_15_days_or_more_divides",
         [](MediasPeloCalculo& t) { t.admitidaEmMarcoDe2026("2026-09-17"); },
         {{"0068", "1925.00"}, {"0101", "75.00"}, {"0104", "10.71"}, {"0102", "154.29"}, {"0103", "75.00"},
          {"0074", "383.33"}},
         QDate(2026, 9, 1),
         QDate(2026, 9, 25)},
        // the same with 10 hours in September paid by the termination (225.00): 50 h / 7 =
        // 7.1429 h; the 13th 4.1667 h, 93.75; its notice's 0.5952 h, 13.39; the notice 8.5715 h,
        // 192.86
        {"the_dismissal_months_own_overtime_enters",
         [](MediasPeloCalculo& t) {
             t.admitidaEmMarcoDe2026("2026-09-17");
             t.horasNaRescisao(QDate(2026, 9, 1), "10");
         },
         {{"0010", "225.00"}, {"0101", "93.75"}, {"0104", "13.39"}, {"0102", "192.86"}},
         QDate(2026, 9, 1),
         QDate(2026, 9, 25)},
        // dismissed on 10/09/2026, 10 days of September: no month of service, nor its overtime
        // paid by the termination; March to August, 6: 6.6667 h. The 13th 6/12, 3.3333 h, 75.00;
        // the notice's (to 16/10/2026) two twelfths, September and October, 1.1111 h, 25.00; the
        // notice 8 h, 180.00
        {"a_dismissal_month_under_15_days_does_not",
         [](MediasPeloCalculo& t) {
             t.admitidaEmMarcoDe2026("2026-09-10");
             t.horasNaRescisao(QDate(2026, 9, 1), "10");
         },
         {{"0068", "1650.00"}, {"0101", "75.00"}, {"0104", "25.00"}, {"0102", "180.00"}},
         QDate(2026, 9, 1),
         QDate(2026, 9, 20)},
        // "3 - DISCRIMINADAS EM UM EVENTO": each kind's averages in its one event, the same sums
        {"the_averages_in_one_event",
         [](MediasPeloCalculo& t) { anoInteiro(t, "3", "3"); },
         {{"0052", "102.27"},
          {"0071", "10.23"},
          {"0070", "143.18"},
          {"0066", "102.27"},
          {"0101", "-"},
          {"0201", "242.32"}}},
        // "2 - SEM MÉDIAS": none, and the notice's twelfth of vacation its salary alone
        {"the_entry_without_averages",
         [](MediasPeloCalculo& t) { anoInteiro(t, "2"); },
         {{"0101", "-"}, {"0104", "-"}, {"0102", "-"}, {"0103", "-"}, {"0074", "333.33"}}},
    };
    return casos;
}

TEST_P(MediasNaRescisao, theStoredTerminationHoldsTheLawsAverages)
{
    const CasoDeMedias& k = GetParam();
    k.prepara(*this);
    const qint64 movimento = calculo(tpRescisao, k.mes, k.pago);
    ASSERT_GT(movimento, 0) << critica;
    for (const auto& [codigo, figura] : k.gravados)
        EXPECT_EQ(guardado(movimento, codigo), std::string(figura)) << codigo << "\n" << critica;
}

INSTANTIATE_TEST_SUITE_P(Medias, MediasNaRescisao, testing::ValuesIn(casosDeMedias()),
                         [](const testing::TestParamInfo<CasoDeMedias>& i) { return std::string(i.param.nome); });

// December's 13th and its January revision, both through "Calculo" with "Calcular Média": 77
// hours of overtime from January to November (7 a month) and 12 in December. December's 13th
// averages the months up to November, 77 / 11 = 7 h, 143.18 (Decreto 57.155/65 art. 2); the
// revision, paid on 10 January, takes December, 89 / 12 = 7.4167 h, 151.71, and pays the
// difference, 8.53 (its sole paragraph), whether December's and January's averages were itemised
// (0101) or grouped (0052) alike or not.
struct CasoDaRevisao {
    const char* nome;
    bool dezembroDiscriminado, janeiroDiscriminado;
    const char* itemizada;  // 0101 stored by the revision
    const char* agrupada;   // 0052
};

void PrintTo(const CasoDaRevisao& Caso, std::ostream* Saida)
{
    *Saida << Caso.nome;
}

class RevisaoDo13 : public MediasPeloCalculo, public testing::WithParamInterface<CasoDaRevisao> {};

TEST_P(RevisaoDo13, januaryRevisesDecembersAveragesToTwelfths)
{
    const CasoDaRevisao& k = GetParam();
    horasExtras(1, 11, "7");
    const qint64 dezembro = calculo(tp13Salario, QDate(2024, 12, 1), QDate(2024, 12, 20), 2, true, k.dezembroDiscriminado);
    ASSERT_GT(dezembro, 0) << critica;
    EXPECT_EQ(guardado(dezembro, k.dezembroDiscriminado ? "0101" : "0052"), "143.18");
    horasExtras(12, 12, "12");
    const qint64 revisao =
        calculo(tpComplemento13Salario, QDate(2024, 12, 1), QDate(2025, 1, 10), 2, true, k.janeiroDiscriminado);
    ASSERT_GT(revisao, 0) << critica;
    EXPECT_EQ(guardado(revisao, "0101"), k.itemizada) << critica;
    EXPECT_EQ(guardado(revisao, "0052"), k.agrupada) << critica;
    EXPECT_EQ(critica.find("diferença negativa"), std::string::npos) << critica;
}

INSTANTIATE_TEST_SUITE_P(Medias, RevisaoDo13,
                         testing::Values(CasoDaRevisao{"itemised_both_times", true, true, "8.53", "-"},
                                         CasoDaRevisao{"grouped_both_times", false, false, "-", "8.53"},
                                         CasoDaRevisao{"grouped_in_december_itemised_in_january", false, true, "8.53", "-"},
                                         CasoDaRevisao{"itemised_in_december_grouped_in_january", true, false, "-", "8.53"}),
                         [](const testing::TestParamInfo<CasoDaRevisao>& i) { return std::string(i.param.nome); });

// The 13th of a worker admitted within the year, through "Calculo" with "Calcular Média": 3,300.00
// from 01/04/2026 (an hour at 50 %: 3,300.00 / 220 x 1.5 = 22.50), 10 hours of overtime in May, July
// and September, 30 hours (675.00). The 13th pays 9/12, 2,475.00 (Lei 4.090/62 art. 1 par. 2); its
// variable part is the average of the months of service, then taken in the twelfths earned
// (Decreto 57.155/65 art. 2), never diluted by the months before the admission:
// - December's 13th, paid in December, over April to November, 8 months: 30 / 8 = 3.75 h x 9/12 =
//   2.8125 h, 63.28 (divided by 11 it was 46.02);
// - its first instalment, paid in November, over the months worked up to the one before its
//   payment (art. 3 par. 1), whatever later month parameter 80 closes the window at (unset:
//   December), April to October, 7 months: 30 / 7 = 4.2857 h x 9/24 = 1.6071 h, 36.16 (over April
//   to December, with two months not yet worked, it was 28.12);
// - the January revision, with 10 hours more in December (40 hours, 900.00): 1/12 of the year's
//   variable pay, 75.00 (the article's sole paragraph), April to December: 4.4444 h x 9/12 =
//   3.3333 h; December paid 63.28, the revision pays 11.72.
// One case calculated through a route and stored: by the plan's event code the value stored ("-"
// when nothing is).
struct CasoCalculado {
    const char* nome;
    std::function<qint64(MediasPeloCalculo&)> calcula;  // the stored movement
    std::vector<std::pair<const char*, const char*>> gravados;
};

void PrintTo(const CasoCalculado& Caso, std::ostream* Saida)
{
    *Saida << Caso.nome;
}

class DecimoDoAdmitidoNoAno : public MediasPeloCalculo, public testing::WithParamInterface<CasoCalculado> {
public:
    qint64 dezembro(bool discriminar = true)
    {
        return calculo(tp13Salario, QDate(2026, 12, 1), QDate(2026, 12, 18), 2, true, discriminar);
    }
};

TEST_P(DecimoDoAdmitidoNoAno, theAverageIsOverTheMonthsOfServiceInTheTwelfthsEarned)
{
    const CasoCalculado& k = GetParam();
    contrato("2026-04-01", "3300.00");
    for (int mes : {5, 7, 9})
        horasExtras(mes, mes, "10", 2026);
    const qint64 movimento = k.calcula(*this);
    ASSERT_GT(movimento, 0) << critica;
    for (const auto& [codigo, figura] : k.gravados)
        EXPECT_EQ(guardado(movimento, codigo), std::string(figura)) << codigo << "\n" << critica;
    EXPECT_EQ(critica.find("diferença negativa"), std::string::npos) << critica;
}

INSTANTIATE_TEST_SUITE_P(
    Medias, DecimoDoAdmitidoNoAno,
    testing::Values(
        CasoCalculado{"december_itemised",
                       [](MediasPeloCalculo& t) { return static_cast<DecimoDoAdmitidoNoAno&>(t).dezembro(); },
                       {{"0050", "2475.00"}, {"0101", "63.28"}}},
        CasoCalculado{"december_grouped",
                       [](MediasPeloCalculo& t) { return static_cast<DecimoDoAdmitidoNoAno&>(t).dezembro(false); },
                       {{"0052", "63.28"}, {"0101", "-"}}},
        CasoCalculado{"the_first_instalment",
                       [](MediasPeloCalculo& t) {
                           return t.calculo(tp13Salario, QDate(2026, 11, 1), QDate(2026, 11, 30), 1, true, true);
                       }, {{"0101", "36.16"}}},
        CasoCalculado{"the_january_revision",
                       [](MediasPeloCalculo& t) {
                           if (static_cast<DecimoDoAdmitidoNoAno&>(t).dezembro() == 0)
                               return qint64(0);
                           t.horasExtras(12, 12, "10", 2026);
                           return t.calculo(tpComplemento13Salario, QDate(2026, 12, 1), QDate(2027, 1, 8), 2, true,
                                            true);
                       }, {{"0101", "11.72"}}}),
    [](const testing::TestParamInfo<CasoCalculado>& i) { return std::string(i.param.nome); });

// The rest pay increased by habitual overtime (0012) repercusses on the 13th, the vacation and the
// notice for the overtime worked from 20/03/2023 (TST IRR 10169-57.2013.5.05.0024, OJ 394 SDI-1 as
// revised); a month counts when 15 of its days or more are from then, so March 2023 does not. ANA
// at 3,000.00 works 10 hours at 50 % in some months (204.55); each month's rest pay is the
// overtime over its working days times its Sundays and national holidays (Lei 605/49 art. 7):
// - 2024: March 204.55 / 26 x 5 = 39.34, June / 25 x 5 = 40.91, September (7 September a
//   Saturday) / 24 x 6 = 51.14;
// - 2023: February / 24 x 4 = 34.09, March / 27 x 4 = 30.30, June / 26 x 4 = 31.47.
// The hours average as ever: 30 hours over 11 months, 2.7273 h, 55.79 (Decreto 57.155/65 art. 2).
// A figure ending in half a cent goes to the even cent: 2.6225, 2.62.
class ReflexoDoDescanso : public MediasPeloCalculo, public testing::WithParamInterface<CasoCalculado> {
public:
    ReflexoDoDescanso() { comReflexoDoDescanso = true; }
};

TEST_P(ReflexoDoDescanso, theRestPayOfHabitualOvertimeEntersTheAveragesFromItsDate)
{
    const CasoCalculado& k = GetParam();
    const qint64 movimento = k.calcula(*this);
    ASSERT_GT(movimento, 0) << critica << qPrintable(falhas.join(u'\n'));
    for (const auto& [codigo, figura] : k.gravados)
        EXPECT_EQ(guardado(movimento, codigo), std::string(figura)) << codigo << "\n" << critica;
}

// February, March and June 2023 with overtime: only June's rest pay is from 20/03/2023.
void horasDe2023(MediasPeloCalculo& t)
{
    for (int mes : {2, 3, 6})
        t.horasExtras(mes, mes, "10", 2023);
}

INSTANTIATE_TEST_SUITE_P(
    Medias, ReflexoDoDescanso,
    testing::Values(
        // December 2024's 13th over January to November: 131.39 / 11 = 11.94
        CasoCalculado{"a_thirteenth_of_months_after_the_date",
                      [](MediasPeloCalculo& t) {
                          for (int mes : {3, 6, 9})
                              t.horasExtras(mes, mes, "10", 2024);
                          return t.calculo(tp13Salario, QDate(2024, 12, 1), QDate(2024, 12, 20), 2, true);
                      },
                      {{"0101", "55.79"}, {"0121", "11.94"}}},
        // December 2023's 13th: June alone, 31.47 / 11 = 2.86 (all three would be 8.71)
        CasoCalculado{"a_thirteenth_straddling_the_date",
                      [](MediasPeloCalculo& t) {
                          horasDe2023(t);
                          return t.calculo(tp13Salario, QDate(2023, 12, 1), QDate(2023, 12, 20), 2, true);
                      },
                      {{"0101", "55.79"}, {"0121", "2.86"}}},
        // the 30 days of June 2024 of the period from 02/01/2023, over its 12 months (CLT art. 142
        // par. 5 and 6): 30 h / 12 = 2.5 h, 51.14; June's rest pay alone, 31.47 / 12 = 2.62
        CasoCalculado{"a_vacation",
                      [](MediasPeloCalculo& t) {
                          horasDe2023(t);
                          return t.ferias("2023-01-02", "2024-01-01", "2024-06-01", "2024-06-30", "S");
                      },
                      {{"0100", "51.14"}, {"0120", "2.62"}}},
        // dismissed without cause on 31/10/2023 with 39 days of notice, over the last 12 months (CLT
        // art. 487 par. 3): 2.5 h x 39 / 30 = 3.25 h, 66.48, and 31.47 / 12 x 39 / 30 = 3.41; the
        // 13th over the 10 months of 2023, 31.47 / 10 x 10/12 = 2.62, the notice's 1/12, 0.26
        CasoCalculado{"a_termination_notice",
                      [](MediasPeloCalculo& t) {
                          horasDe2023(t);
                          t.demiteComMedias("2023-10-31", "39");
                          return t.calculo(tpRescisao, QDate(2023, 10, 1), QDate(2023, 11, 8));
                      },
                      {{"0102", "66.48"}, {"0122", "3.41"}, {"0121", "2.62"}, {"0124", "0.26"}}},
        // 2024's March, June and September, 131.39 of rest pay, dismissed on 31/10/2024 with 39
        // days of notice: each average is worked out on the exact average, rounded once at the
        // value. The notice over 12 months (CLT art. 487 par. 3): 131.39 / 12 x 39 / 30 = 14.2339,
        // 14.23 (not 10.95 x 39 / 30 = 14.235, 14.24); the notice's 13th, November, over the 10
        // months of 2024 (Decreto 57.155/65 art. 2): 131.39 / 10 / 12 = 1.0949, 1.09 (not 13.14 /
        // 12 = 1.095, 1.10); the 13th 10/12, 131.39 / 10 x 10 / 12 = 10.9492, 10.95
        CasoCalculado{"a_termination_rounds_each_average_once",
                      [](MediasPeloCalculo& t) {
                          for (int mes : {3, 6, 9})
                              t.horasExtras(mes, mes, "10", 2024);
                          t.demiteComMedias("2024-10-31", "39");
                          return t.calculo(tpRescisao, QDate(2024, 10, 1), QDate(2024, 11, 8));
                      },
                      {{"0122", "14.23"}, {"0124", "1.09"}, {"0121", "10.95"}}},
        // 3,300.00 from 10/03/2026, 10 hours at 50 % (22.50 an hour) from April to July, each
        // month's rest pay on them (Lei 605/49 art. 7), dismissed on 17/09/2026 with 36 days of
        // notice: the proportional vacation is 6/12, 10/03 to 09/09 (CLT art. 146 sole paragraph),
        // and its averages divide by those 6 months (art. 142 par. 6): the hours 40 / 6 x 15 / 30
        // = 3.3333 h, 75.00; the rest pay R / 6 x 15 / 30 = R / 12, 13.91 (by the 7 calendar
        // months, 11.92). The notice's twelfth (7/12, 17.5 days, art. 487 par. 1) takes the same
        // averages, rounded once with the salary: (3,300.00 + 40 h / 6 x 22.50 + R / 6) / 12 x 4/3,
        // R the 166.95 of rest pay from April to July: 3,477.825 / 9 = 386.425, to the even cent
        // 386.42 (not 383.60; 386.43 adding the averages of 17.5 and 15 days each rounded, 12.50
        // and 2.32)
        CasoCalculado{"a_terminations_vacation_over_the_twelfths_it_earned",
                      [](MediasPeloCalculo& t) {
                          t.admitidaEmMarcoDe2026("2026-09-17");
                          return t.calculo(tpRescisao, QDate(2026, 9, 1), QDate(2026, 9, 25));
                      },
                      {{"0103", "75.00"}, {"0123", "13.91"}, {"0074", "386.42"}}}),
    [](const testing::TestParamInfo<CasoCalculado>& i) { return std::string(i.param.nome); });

// A vacation calculated without its averages names the person whose acquisition period holds pay
// the plan averages into the vacation (CLT art. 142 par. 5 and 6), as the 13th does. ANA, 3,000.00
// (3,000.00 / 220 x 1.5 = 20.4545 an hour at 50 %), enjoys 30 days of the year after each period:
// - 2022 without overtime: nothing to average, nothing said;
// - 2023 with 10 hours in February, March and June, with averages: 30 h / 12 = 2.5 h, 51.14, and
//   June's rest pay, the only one from 20/03/2023, 31.47 / 12 = 2.62; nothing said;
// - 2024 with 10 hours in March, June and September, without averages: none paid, and said.
// Each vacation is enjoyed in August, a month without a payroll of its own.
class FeriasSemMedias : public MediasPeloCalculo {
public:
    FeriasSemMedias() { comReflexoDoDescanso = true; }
};

TEST_F(FeriasSemMedias, aVacationWithoutAveragesNamesWhoHadVariablePay)
{
    const std::string aviso = "Funcionário 00001 - ANA: tem pagamento variável no período aquisitivo e as férias foram "
                              "calculadas sem médias; as médias não foram pagas.";
    for (int mes : {2, 3, 6})
        horasExtras(mes, mes, "10", 2023);
    for (int mes : {3, 6, 9})
        horasExtras(mes, mes, "10", 2024);
    struct Caso {
        const char* aquisicao;
        const char* fimAquisicao;
        const char* inicio;
        const char* fim;
        const char* medias;
        const char* horas;     // 0100
        const char* descanso;  // 0120
        bool avisado;
    };
    const Caso casos[] = {
        {"2022-01-02", "2023-01-01", "2023-08-01", "2023-08-30", "N", "-", "-", false},
        {"2023-01-02", "2024-01-01", "2024-08-01", "2024-08-30", "S", "51.14", "2.62", false},
        {"2024-01-02", "2025-01-01", "2025-08-01", "2025-08-30", "N", "-", "-", true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.aquisicao);
        const qint64 movimento = ferias(k.aquisicao, k.fimAquisicao, k.inicio, k.fim, k.medias);
        ASSERT_GT(movimento, 0) << alertas();
        EXPECT_EQ(guardado(movimento, "0100"), k.horas);
        EXPECT_EQ(guardado(movimento, "0120"), k.descanso);
        EXPECT_EQ(alertas().find(aviso) != std::string::npos, k.avisado) << alertas();
    }
}

// An hourly worker of 15,00 an hour and 44 hours a week (220 a month, 7 h 20 min a day), no hours
// typed, calculated by "Calculo": each day is its 7 h 20 min, valued and rounded once (Lei 605/49
// art. 7 b, the rest day paid as the normal day, 7 h 20 min x 15,00 = 110,00):
// - November 2026: 5 Sundays, 02/11 and 20/11 (Lei 14.759/2023), 7 days of rest, 770,00; 23 days
//   worked, 2.530,00 (not 51,33 h and 168,67 h, 769,95 and 2.530,05);
// - December 2026: 4 Sundays and 25/12, 5 days of rest, 550,00; 26 worked, 2.860,00 (not 2.859,90
//   and 550,05);
// - January 2027: 5 Sundays and 01/01, 6 days of rest, 660,00; 25 worked, 2.750,00 (not 2.749,95).
TEST_F(MediasPeloCalculo, anHourlyWorkersDayIsValuedWholeAndRoundedOnce)
{
    executaSql(db(), "update FP_FUNCIONARIO_SADE_SALARIO set VALOR = 15.00, ID_TIPO_SALARIO = (select ID from GE_HELP "
                     "where CHAVE = 5 and CODIGO = '5') where ID_FUNC_SADE = :F",
               {{"F", f}});
    struct Caso {
        QDate mes, pago;
        const char* trabalhados;  // 0002
        const char* descanso;     // 0003
    };
    const Caso casos[] = {
        {QDate(2026, 11, 1), QDate(2026, 12, 4), "2530.00", "770.00"},
        {QDate(2026, 12, 1), QDate(2027, 1, 6), "2860.00", "550.00"},
        {QDate(2027, 1, 1), QDate(2027, 2, 4), "2750.00", "660.00"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mes.toString(Qt::ISODate).toStdString());
        const qint64 movimento = calculo(tpMensal, k.mes, k.pago);
        ASSERT_GT(movimento, 0) << critica;
        EXPECT_EQ(guardado(movimento, "0002"), k.trabalhados);
        EXPECT_EQ(guardado(movimento, "0003"), k.descanso);
    }
}

// 3.300,00 from 01/08/2025 with commissions (300,00 a month from August to November 2025, 500,00
// in January and May 2026, 900,00 from August to October 2026, 950,00 in November 2026), the
// period 01/08/2025 to 31/07/2026 enjoyed from 21/12/2026, 20 days and 10 sold, with averages,
// no union: commissions are averaged over the twelve months before the vacation is granted (CLT
// art. 142 par. 3), December 2025 to November 2026, 4.650,00 / 12 = 387,50 (not the period's
// 2.200,00 / 12, 183,33). The sold days are paid with their share of the averages (art. 143),
// outside the contributions and the tax (Lei 8.212/91 art. 28 par. 9 e 6): the 20 days take
// 387,50 x 20 / 30 = 258,33 (0115), the 10 sold 129,17 (0048), each with its third: (2.200,00 +
// 258,33) / 3 = 819,44 (0041) and (1.100,00 + 129,17) / 3 = 409,72 (0043); the FGTS 8 % of
// 2.200,00 + 258,33 + 819,44 = 3.277,77, 262,22.
TEST_F(MediasPeloCalculo, commissionsAveragedOverTheYearBeforeTheVacationAndTheSoldDaysUntaxed)
{
    contrato("2025-08-01", "3300.00");
    semDependentes();
    comissoes(2025, 8, 11, "300.00");
    comissoes(2026, 1, 1, "500.00");
    comissoes(2026, 5, 5, "500.00");
    comissoes(2026, 8, 10, "900.00");
    comissoes(2026, 11, 11, "950.00");
    const qint64 movimento = ferias("2025-08-01", "2026-07-31", "2026-12-21", "2027-01-09", "S", "S");
    ASSERT_GT(movimento, 0);
    EXPECT_EQ(guardado(movimento, "0040"), "2200.00");
    EXPECT_EQ(guardado(movimento, "0042"), "1100.00");
    EXPECT_EQ(guardado(movimento, "0115"), "258.33");
    EXPECT_EQ(guardado(movimento, "0048"), "129.17");
    EXPECT_EQ(guardado(movimento, "0041"), "819.44");
    EXPECT_EQ(guardado(movimento, "0043"), "409.72");
    EXPECT_EQ(guardado(movimento, "0402"), "262.22");
    EXPECT_EQ(alertas().find("médias de abono"), std::string::npos) << alertas();
}

// A monthly worker admitted on 31/12/2026 on 3.000,00 works one day of the month, which the 30-day
// month counts as its 30th (CLT art. 64 sole paragraph), as the termination does: 3.000,00 / 30 =
// 100,00, its INSS 7,5 %, 7,50, and FGTS 8 %, 8,00 (not 0,00 for 1 - (31 - 30) days).
TEST_F(MediasPeloCalculo, aMonthlyWorkerAdmittedOnThe31stIsPaidTheDay)
{
    contrato("2026-12-31", "3000.00");
    const qint64 movimento = calculo(tpMensal, QDate(2026, 12, 1), QDate(2027, 1, 6));
    ASSERT_GT(movimento, 0) << critica;
    EXPECT_EQ(guardado(movimento, "0001"), "100.00");
    EXPECT_EQ(guardado(movimento, "0200"), "7.50");
    EXPECT_EQ(guardado(movimento, "0402"), "8.00");
}

// An hourly worker of 12,50 an hour and 44 hours a week misses one day in January 2027: the day
// she loses is her day's hours, 7 h 20 min (Lei 605/49 art. 7 b), 91,67, as the month pays each of
// her days; not a 31st of her 220-hour month, 88,71. A monthly worker's day is 1/30: 100,00 of
// 3.000,00.
TEST_F(MediasPeloCalculo, aDayOfAbsenceIsTheWorkersOwnDay)
{
    struct Caso {
        const char* tipo;
        const char* salario;
        const char* falta;
    };
    const Caso casos[] = {{"5", "12.50", "91.67"}, {"1", "3000.00", "100.00"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tipo);
        executaSql(db(), "delete from FP_MOVIMENTO where ID_FUNC_SADE = :F", {{"F", f}});
        executaSql(db(), "update FP_FUNCIONARIO_SADE_SALARIO set VALOR = :V, ID_TIPO_SALARIO = (select ID from GE_HELP "
                         "where CHAVE = 5 and CODIGO = :T) where ID_FUNC_SADE = :F",
                   {{"V", k.salario}, {"T", k.tipo}, {"F", f}});
        lancamento(tpMensal, QDate(2027, 1, 1), 232, "1");
        const qint64 movimento = calculo(tpMensal, QDate(2027, 1, 1), QDate(2027, 2, 4));
        ASSERT_GT(movimento, 0) << critica;
        EXPECT_EQ(guardado(movimento, "0232"), k.falta);
    }
}

// A person admitted on 18/12/2026 has no month of 15 days in the year (Lei 4.090/62 art. 1 par. 2):
// the 13th's run owes her nothing, which is lawful: an information line, the run without errors and
// nothing stored, while ANA's own 13th is stored.
TEST_F(MediasPeloCalculo, aThirteenthWithNothingDueIsInformation)
{
    const qint64 bia = funcionario(QStringLiteral("00002"), QStringLiteral("BIA"));
    altera(bia, QStringLiteral("DATA_ADMISSAO = '2026-12-18', DATA_OPC_FGTS = '2026-12-18', ID_CENTRO_CUSTO = %1").arg(centro));
    salario(bia, "2026-12-18", "3000.00", "1");
    TOpcoesProcessoCalculo o = testefolha::opcoesDoCalculo(db(), f, empresa, tp13Salario, QDate(2026, 12, 1), QDate(2026, 12, 18), 2);
    QVariantMap outra = o.Funcionarios.front();
    outra[QStringLiteral("ID_FUNCIONARIO")] = bia;
    outra[QStringLiteral("COD_FUNCIONARIO")] = QStringLiteral("00002");
    o.Funcionarios.push_back(outra);
    TProcessoCalculo processo(o);
    processo.Executa();
    EXPECT_EQ(processo.Critica().QuantidadeErros(), 0);
    QStringList alertas;
    vcl::RecordSet& a = processo.Critica().Alertas();
    for (int i = 0; i < a.recordCount(); ++i) {
        a.moveTo(i);
        alertas << a.fieldByName(QStringLiteral("OCORRENCIA")).asString();
    }
    EXPECT_TRUE(alertas.contains(QStringLiteral("Calculo: Func/SADE sem direito a 13 Salario."))) << qPrintable(alertas.join(u'|'));
    EXPECT_EQ(valorSql(db(), "select count(*) from FP_MOVIMENTO where ID_FUNC_SADE = :F", {{"F", bia}}).toInt(), 0);
    EXPECT_EQ(valorSql(db(), "select count(*) from FP_MOVIMENTO where ID_FUNC_SADE = :F", {{"F", f}}).toInt(), 1);
}

// A month of a year after the last INSS and minimum-wage tables is calculated with them, as the
// law stands until the year's acts are out, and said: January 2027 on the tables of 01/01/2026
// (Portaria Interministerial MPS/MF 13/2026, Decreto 12.797/2025) is stored, its INSS 3.000,00 x
// 12 % - 111,4002 = 248,60, with one alert for each table; December 2026, in their year, says
// nothing.
TEST_F(MediasPeloCalculo, aMonthAfterTheLastTablesYearIsCalculatedWithThemAndSaid)
{
    const std::string inss = "Calculado com a tabela de INSS de 01/01/2026, a última cadastrada: a de 2027 ainda não "
                             "está no banco de dados. Quando o Atualizador trouxer a tabela nova, calcule o mês novamente.";
    const std::string minimo = "Calculado com a tabela de salário mínimo de 01/01/2026, a última cadastrada: a de 2027";
    struct Caso {
        QDate mes, pago;
        bool avisado;
    };
    for (const Caso& k : {Caso{QDate(2026, 12, 1), QDate(2027, 1, 6), false}, Caso{QDate(2027, 1, 1), QDate(2027, 2, 4), true}}) {
        SCOPED_TRACE(k.mes.toString(Qt::ISODate).toStdString());
        const qint64 movimento = calculo(tpMensal, k.mes, k.pago);
        ASSERT_GT(movimento, 0) << critica;
        EXPECT_EQ(guardado(movimento, "0200"), "248.60");
        EXPECT_EQ(critica.find(inss) != std::string::npos, k.avisado) << critica;
        EXPECT_EQ(critica.find(minimo) != std::string::npos, k.avisado) << critica;
    }
}

// A 13th calculated without averages names the person whose months hold variable pay, whose
// average was due (Decreto 57.155/65 art. 2): ANA with 6 hours from January to October 2024 and
// no average paid; without overtime nothing is said.
TEST_F(MediasPeloCalculo, aThirteenthWithoutAveragesNamesWhoHadVariablePay)
{
    const std::string aviso = "Funcionário 00001 - ANA: tem pagamento variável no período e o 13º salário foi calculado "
                              "sem médias; as médias não foram pagas.";
    // both runs before the instalment's payment date: it is not yet paid and is calculated again
    FixaHoje(QDate(2024, 11, 20));
    struct TDevolveHoje {
        ~TDevolveHoje() { FixaHoje(QDate()); }
    } devolve;
    ASSERT_GT(calculo(tp13Salario, QDate(2024, 11, 1), QDate(2024, 11, 29), 1, false), 0) << critica;
    EXPECT_EQ(critica.find(aviso), std::string::npos) << critica;
    horasExtras(1, 10, "6");
    const qint64 movimento = calculo(tp13Salario, QDate(2024, 11, 1), QDate(2024, 11, 29), 1, false);
    ASSERT_GT(movimento, 0) << critica;
    EXPECT_NE(critica.find(aviso), std::string::npos) << critica;
    EXPECT_EQ(guardado(movimento, "0101"), "-");
}

// The DIRF declares the 13th paid (Lei 7.713/88 art. 26), whatever events carry its averages and
// whichever instalment paid them: ANA at 3,000.00 with 6 hours of overtime from January to
// October 2024 is paid her first instalment in November with its averages, and December's 13th
// with them again, which takes the first instalment back: 3,000.00 and 60 / 11 = 5.4545 h, 111.57
// (Decreto 57.155/65 art. 2), 3,111.57, itemised (0101) or grouped (0052).
TEST_F(MediasPeloCalculo, theDirfDeclaresTheThirteenthPaidWithItsAverages)
{
    horasExtras(1, 10, "6");
    for (const bool discriminar : {true, false}) {
        SCOPED_TRACE(discriminar ? "itemised" : "grouped");
        executaSql(db(), "delete from FP_MOVIMENTO_EVENTOS where ID_MOVIMENTO in (select ID from FP_MOVIMENTO where "
                         "ID_TP_PAGAMENTO = 1093)");
        executaSql(db(), "delete from FP_MOVIMENTO where ID_TP_PAGAMENTO = 1093");
        ASSERT_GT(calculo(tp13Salario, QDate(2024, 11, 1), QDate(2024, 11, 29), 1, true, discriminar), 0) << critica;
        const qint64 dezembro = calculo(tp13Salario, QDate(2024, 12, 1), QDate(2024, 12, 20), 2, true, discriminar);
        ASSERT_GT(dezembro, 0) << critica;
        EXPECT_EQ(guardado(dezembro, discriminar ? "0101" : "0052"), "111.57");
        EXPECT_EQ(decimoTerceiroNaDirf(2024)("RTRT"), "311157");
    }
}

}  // namespace

namespace {

// A vacation's and a termination's money by the law, each termination stored through "Calculo"
// (the batch run the screen drives) and through the engine's own entry, each vacation as its screen
// calculates it; by the plan's event code the value stored ("-" when nothing is).
class FeriasPelaLei : public MediasPeloCalculo {
public:
    using Figuras = std::vector<std::pair<const char*, const char*>>;
    // The termination of the dismissal month, paid on pago, through both routes, the engine's entry
    // first: the run's store takes the month's monthly payroll away (the termination pays the
    // month), and with it the variable pay of the dismissal month that mensais() stored with no
    // launch to take in, which the averages of the entry after it would then miss.
    void rescisaoPelasDuasRotas(const QDate& mes, const QDate& pago, const Figuras& gravados)
    {
        for (const bool pelaTela : {false, true}) {
            SCOPED_TRACE(pelaTela ? "Calculo" : "engine");
            const qint64 movimento = pelaTela ? calculo(tpRescisao, mes, pago) : rescisao();
            ASSERT_GT(movimento, 0) << critica << qPrintable(falhas.join(u'\n'));
            confere(movimento, gravados);
        }
    }
    // The vacation of the acquisition period enjoyed between the dates, as its screen calculates
    // it with its averages.
    void feriasComMedias(const char* aquisicao, const char* fimAquisicao, const char* inicio, const char* fim,
                         const Figuras& gravados)
    {
        const qint64 movimento = ferias(aquisicao, fimAquisicao, inicio, fim, "S");
        ASSERT_GT(movimento, 0) << alertas();
        confere(movimento, gravados);
    }
    void confere(qint64 movimento, const Figuras& gravados)
    {
        for (const auto& [codigo, figura] : gravados)
            EXPECT_EQ(guardado(movimento, codigo), std::string(figura)) << codigo << "\n" << critica << alertas();
    }
    // Her periods up to the one starting on Ate recorded and enjoyed, and the next recorded, owed.
    void periodoDevido(const QDate& Ate)
    {
        periodosGozadosAte(Ate);
        executaSql(db(), "insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                         "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:F, :I, :T, 0, 'S')",
                   {{"F", f}, {"I", Ate}, {"T", Ate.addYears(1).addDays(-1)}});
    }
};

// CLT art. 142 pars. 5 and 6, art. 146: a period's averages are over its own months, a month
// being the period's where it holds 15 of its days or more, so that the period owed and the
// proportional one never share a month. 3.900,00 from 02/05/2022 (an hour at 50 %: 3.900,00 / 220
// x 1,5 = 26,5909), the period 02/05/2025 to 01/05/2026 owed, overtime of 8, 10, 10 and 8 hours in
// May, August, October and November 2026, dismissed without cause on 07/12/2026 with 42 days of
// notice (to 18/01/2027). The owed period is May 2025 to April 2026, no overtime; the proportional
// one May to November 2026, 7/12 (17,5 days), 36 h / 7 x 17,5 / 30 = 3,00 h, 79,77 (May's 8 hours
// counted in both, June 2025 to May 2026 for the owed one: 3,6667 h, 97,50). The third: (3.900,00
// + 2.275,00 + 79,77) / 3 = 2.084,92. The notice's twelfths (9/12, 22,5 days): (3.900,00 + 36 / 7 x
// 26,5909) x 2 / 12 x 4/3 = 897,06.
TEST_F(FeriasPelaLei, eachPeriodAveragesItsOwnMonthsByTheFifteenDayRule)
{
    contrato("2022-05-02", "3900.00");
    periodoDevido(QDate(2025, 5, 2));
    horasExtras(5, 5, "8", 2026);
    horasExtras(8, 8, "10", 2026);
    horasExtras(10, 10, "10", 2026);
    horasExtras(11, 11, "8", 2026);
    demiteComMedias("2026-12-07", "42");
    rescisaoPelasDuasRotas(QDate(2026, 12, 1), QDate(2026, 12, 17),
                           {{"0103", "79.77"}, {"0063", "3900.00"}, {"0064", "2275.00"}, {"0065", "2084.92"},
                            {"0074", "897.06"}});
}

// The vacation screen alike: 3.300,00 from 02/05/2024 (22,50 an hour at 50 %), 10 hours in May and
// December 2024 and 20 in May 2025; the period 02/05/2024 to 01/05/2025 enjoyed in June 2025 averages
// May 2024 to April 2025: 20 h / 12 = 1,6667 h, 37,50 (June 2024 to May 2025: 2,5 h, 56,25).
TEST_F(FeriasPelaLei, theVacationScreenAveragesThePeriodsOwnMonths)
{
    contrato("2024-05-02", "3300.00");
    horasExtras(5, 5, "10", 2024);
    horasExtras(12, 12, "10", 2024);
    horasExtras(5, 5, "20", 2025);
    feriasComMedias("2024-05-02", "2025-05-01", "2025-06-02", "2025-07-01", {{"0040", "3300.00"}, {"0100", "37.50"}});
}

// A fixed additional (an insalubridade of 324,20, 20 % of the minimum wage of 2026, "integral" for
// the 13th, the vacation and the notice) in a termination takes each amount by its own measure.
// 2.200,00 from 01/02/2024, the period 2025/26 owed, dismissed without cause on 30/11/2026 with 36
// days of notice (to 05/01/2027): the 13th 11/12, 297,18; the vacations 12/12 and 10/12, 324,20 +
// 270,17 = 594,37; the notice 36 days (CLT art. 487 par. 1), 389,04; the notice's twelfth of
// vacation (2.200,00 + 324,20) / 12 x 4/3 = 280,47; the notice's 13th, December, 27,02.
TEST_F(FeriasPelaLei, aFixedAdditionalTakesEachAmountOfATerminationByItsOwnMeasure)
{
    contrato("2024-02-01", "2200.00");
    periodoDevido(QDate(2025, 2, 1));
    const qint64 adicional = evento("0135", '1');
    const char* medias[][2] = {{"0136", "1"}, {"0137", "2"}, {"0138", "3"}, {"0139", "4"}, {"0140", "5"}};
    for (const auto& [codigo, tipo] : medias)
        executaSql(db(), "insert into FP_EVENTOS_MEDIAS (ID_EVENTO, ID_EVENTOS_MEDIA, TP_MEDIA) values (:E, :M, :T)",
                   {{"E", adicional}, {"M", evento(codigo, '1')}, {"T", tipo}});
    executaSql(db(), "insert into FP_FUNCIONARIO_SADE_FIXOS (ID_FUNC_SADE, ID_EVENTO, DATA_INICIAL, VALOR, JANEIRO, "
                     "FEVEREIRO, MARCO, ABRIL, MAIO, JUNHO, JULHO, AGOSTO, SETEMBRO, OUTUBRO, NOVEMBRO, DEZEMBRO, "
                     "CALC_RESCISAO, TIPO_CALC_13_SALARIO, TIPO_CALC_13_INDENIZADO, TIPO_CALC_FERIAS, "
                     "TIPO_CALC_FERIAS_RESCISAO, TIPO_CALC_AVISO_INDENIZADO) values (:F, :E, '2024-02-01', 324.20, 'S', "
                     "'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', '2', '1', '1', '1', '1', '1')",
               {{"F", f}, {"E", adicional}});
    demite("2026-11-30", "36");
    rescisaoPelasDuasRotas(QDate(2026, 11, 1), QDate(2026, 12, 4),
                           {{"0137", "297.18"}, {"0139", "594.37"}, {"0138", "389.04"}, {"0074", "280.47"},
                            {"0140", "27.02"}});
}

// A vacation paid in double (CLT art. 137) is the double of its remuneration, the averages in it
// (art. 142 pars. 5 and 6), its third with them. 3.300,00 from 01/03/2024 (22,50 an hour at 50 %),
// 10 hours in June 2024: the period to 28/02/2025 averages 10 h / 12 = 0,8333 h, 18,75; enjoyed from
// 02/03/2026, past its concession: 3.300,00 + 18,75, 3.318,75, and doubled the same; the thirds
// 1.106,25 each (the double 3.300,00 and 1.100,00 before).
TEST_F(FeriasPelaLei, theDoubleIsTheVacationsRemunerationWithItsAverages)
{
    contrato("2024-03-01", "3300.00");
    horasExtras(6, 6, "10", 2024);
    feriasComMedias("2024-03-01", "2025-02-28", "2026-03-02", "2026-03-31",
                    {{"0040", "3300.00"}, {"0100", "18.75"}, {"0045", "3318.75"}, {"0041", "1106.25"}, {"0049", "1106.25"}});
}

// The termination's double likewise: dismissed without cause on 02/03/2026 with 30 days of notice,
// the period to 28/02/2025 owed in double, 3.318,75 (0067), and the next single.
TEST_F(FeriasPelaLei, theTerminationsDoubleIsTheVacationsRemunerationWithItsAverages)
{
    contrato("2024-03-01", "3300.00");
    horasExtras(6, 6, "10", 2024);
    demiteComMedias("2026-03-02", "30");
    rescisaoPelasDuasRotas(QDate(2026, 3, 1), QDate(2026, 3, 12),
                           {{"0067", "3318.75"}, {"0063", "6600.00"}, {"0103", "18.75"}});
}

// In a termination a commissioned worker's vacation is averaged over the twelve months before the
// dismissal (CLT art. 142 par. 3), as the vacation screen does. 3.300,00 from 01/08/2025 with
// commissions of 300,00 from August to November 2025, 500,00 in January and May 2026, 900,00 from
// August to October 2026 and 950,00 in November 2026, dismissed without cause on 10/12/2026 with 33
// days of notice: December 2025 to November 2026, 4.650,00 / 12 = 387,50, for the period owed
// (01/08/2025 to 31/07/2026) 387,50 and for the proportional 4/12 (10 days) 129,17, 516,67 (by the
// periods' own months 183,33 + 304,17, 487,50).
TEST_F(FeriasPelaLei, aTerminationAveragesCommissionsOverTheYearBeforeTheDismissal)
{
    contrato("2025-08-01", "3300.00");
    semDependentes();
    executaSql(db(), "insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                     "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:F, '2025-08-01', '2026-07-31', 0, 'S')",
               {{"F", f}});
    comissoes(2025, 8, 11, "300.00");
    comissoes(2026, 1, 1, "500.00");
    comissoes(2026, 5, 5, "500.00");
    comissoes(2026, 8, 10, "900.00");
    comissoes(2026, 11, 11, "950.00");
    demiteComMedias("2026-12-10", "33");
    rescisaoPelasDuasRotas(QDate(2026, 12, 1), QDate(2026, 12, 18), {{"0118", "516.67"}, {"0063", "3300.00"}});
}

// A vacation running into a year without its INSS table is calculated with the last one and says
// so, as the month does: thirty days from 18/12/2026 to 16/01/2027 on the tables of 2026; one within
// its tables' year says nothing.
TEST_F(FeriasPelaLei, aVacationIntoAYearWithoutItsTableSaysSo)
{
    const std::string inss = "Calculado com a tabela de INSS de 01/01/2026, a última cadastrada: a de 2027 ainda não "
                             "está no banco de dados. Quando o Atualizador trouxer a tabela nova, calcule o mês novamente.";
    contrato("2024-06-01", "3000.00");
    struct Caso {
        const char* aquisicao;
        const char* fimAquisicao;
        const char* inicio;
        const char* fim;
        bool avisado;
    };
    for (const Caso& k : {Caso{"2024-06-01", "2025-05-31", "2025-11-03", "2025-12-02", false},
                          Caso{"2025-06-01", "2026-05-31", "2026-12-18", "2027-01-16", true}}) {
        SCOPED_TRACE(k.inicio);
        const qint64 movimento = ferias(k.aquisicao, k.fimAquisicao, k.inicio, k.fim);
        ASSERT_GT(movimento, 0) << alertas();
        EXPECT_EQ(alertas().find(inss) != std::string::npos, k.avisado) << alertas();
    }
}

// The notice's twelfths of vacation with their third, rounded once on the exact amounts: (salary +
// averages, each unrounded) / 12 x 4/3 a twelfth (CLT art. 487 par. 1, CF art. 7 XVII). Admitted
// on 02/01/2020, h hours of overtime at 50 % (salary / 220 x 1,5 an hour) each month from January
// to October 2024, dismissed without cause on 31/10/2024 with 42 days of notice (to 12/12/2024): the
// running period earned 10/12 and the notice one more, the average month h hours. Each figure is
// (S + h x S / 220 x 1,5) / 9; the one of the averages each rounded before, where it differs, after it.
struct CasoDoAviso {
    const char* nome;
    const char* salario;
    const char* horas;
    const char* ferias;  // 0074
};

void PrintTo(const CasoDoAviso& Caso, std::ostream* Saida)
{
    *Saida << Caso.nome;
}

class FeriasDoAviso : public FeriasPelaLei, public testing::WithParamInterface<CasoDoAviso> {};

TEST_P(FeriasDoAviso, theNoticesTwelfthIsRoundedOnce)
{
    const CasoDoAviso& k = GetParam();
    contrato("2020-01-02", k.salario);
    horasExtras(1, 10, k.horas);
    demiteComMedias("2024-10-31", "42");
    rescisaoPelasDuasRotas(QDate(2024, 10, 1), QDate(2024, 11, 8), {{"0074", k.ferias}});
}

INSTANTIATE_TEST_SUITE_P(
    Medias, FeriasDoAviso,
    testing::Values(
        // (3.000,00 + 12 x 20,4545) / 9 = 3.245,4545 / 9 = 360,6061 (360,60)
        CasoDoAviso{"s3000_h12", "3000.00", "12", "360.61"},
        // (3.450,00 + 6 x 23,5227) / 9 = 3.591,1364 / 9 = 399,0152 (399,03)
        CasoDoAviso{"s3450_h6", "3450.00", "6", "399.02"},
        // (3.900,00 + 3 x 26,5909) / 9 = 3.979,7727 / 9 = 442,1970 (442,19)
        CasoDoAviso{"s3900_h3", "3900.00", "3", "442.20"},
        // (4.100,00 + 9 x 27,9545) / 9 = 4.351,5909 / 9 = 483,5101 (483,50)
        CasoDoAviso{"s4100_h9", "4100.00", "9", "483.51"},
        // (5.200,00 + 18 x 35,4545) / 9 = 5.838,1818 / 9 = 648,6869 (648,68)
        CasoDoAviso{"s5200_h18", "5200.00", "18", "648.69"},
        // (3.300,00 + 9 x 22,50) / 9 = 389,1667 (389,16)
        CasoDoAviso{"s3300_h9", "3300.00", "9", "389.17"}),
    [](const testing::TestParamInfo<CasoDoAviso>& i) { return std::string(i.param.nome); });

}  // namespace

namespace {

// A fixed additional paid by the days each payment pays, an hour valued on the month's
// remuneration, the twelfth of 15 days, and a termination valued on the remuneration its act
// names. The office's periculosidade (CLT art. 193 par. 1, 30 % of the salary) is its earning 0017
// with its averages 0166 (vacation), 0167 (13th), 0168 (notice), 0169 (termination's vacation) and
// 0170 (notice's 13th): "integral" in each, by its days in the months of admission, vacation and
// dismissal, in the hour's value of overtime and night work (Súmula 132 I TST) and in the
// vacation's third.
class AdicionalPelaLei : public FeriasPelaLei {
public:
    void periculosidade(const char* valor)
    {
        const qint64 adicional = evento("0017", '1');
        const char* medias[][2] = {{"0166", "1"}, {"0167", "2"}, {"0168", "3"}, {"0169", "4"}, {"0170", "5"}};
        for (const auto& [codigo, tipo] : medias)
            executaSql(db(), "insert into FP_EVENTOS_MEDIAS (ID_EVENTO, ID_EVENTOS_MEDIA, TP_MEDIA) values (:E, :M, :T)",
                       {{"E", adicional}, {"M", evento(codigo, '1')}, {"T", tipo}});
        for (const auto& [base, parte] : {std::pair{"0010", "0017"}, {"0011", "0017"}, {"0013", "0017"}, {"0041", "0166"}})
            executaSql(db(), "insert into FP_EVENTOS_COMPOSICAO (ID_EVENTOS, ID_EVENTOS_COMPOSICAO, SINAL) values ((select "
                             "ID from FP_EVENTOS where CODIGO = :B), (select ID from FP_EVENTOS where CODIGO = :P), 1)",
                       {{"B", base}, {"P", parte}});
        executaSql(db(), "insert into FP_FUNCIONARIO_SADE_FIXOS (ID_FUNC_SADE, ID_EVENTO, DATA_INICIAL, VALOR, JANEIRO, "
                         "FEVEREIRO, MARCO, ABRIL, MAIO, JUNHO, JULHO, AGOSTO, SETEMBRO, OUTUBRO, NOVEMBRO, DEZEMBRO, "
                         "CALC_MENSAL_ADMISSAO, CALC_MENSAL_MESFERIAS, CALC_RESCISAO, TIPO_CALC_13_SALARIO, "
                         "TIPO_CALC_13_INDENIZADO, TIPO_CALC_FERIAS, TIPO_CALC_FERIAS_RESCISAO, TIPO_CALC_AVISO_INDENIZADO) "
                         "values (:F, :E, (select DATA_ADMISSAO from FP_FUNCIONARIO_SADE where ID = :F), :V, 'S', 'S', 'S', "
                         "'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', '2', '2', '2', '1', '1', '1', '1', '1')",
                   {{"F", f}, {"E", adicional}, {"V", valor}});
    }
    // The stored movement of the kind and month, 0 when none.
    qint64 movimentoDe(TTipoPagamento tipo, const QDate& mes)
    {
        return valorSql(db(), "select coalesce(max(ID), 0) from FP_MOVIMENTO where ID_FUNC_SADE = :F and "
                              "ID_TP_PAGAMENTO = :T and COMPLEMENTO = 'N' and DATA_REF = :M",
                        {{"F", f}, {"T", qint64(GetIDFromTipoPagamento(tipo))}, {"M", mes}})
            .toLongLong();
    }
};

// One part of a split vacation (CLT art. 134 par. 1) and what its movement holds.
struct ParteDasFerias {
    const char* inicio;
    const char* fim;
    const char* abono;  // "S": this part sells the abono's days (art. 143)
    std::vector<std::pair<const char*, const char*>> gravados;
};

struct CasoDeFeriasRepartidas {
    const char* nome;
    const char* salario;
    const char* adicional;
    std::vector<ParteDasFerias> partes;
};

void PrintTo(const CasoDeFeriasRepartidas& Caso, std::ostream* Saida)
{
    *Saida << Caso.nome;
}

class FeriasRepartidas : public AdicionalPelaLei, public testing::WithParamInterface<CasoDeFeriasRepartidas> {};

// Each vacation, and each part of a split one, takes the additional for its own days (value x
// days / 30) and the abono its sold days' share (arts. 142 and 143), the third on them; the period
// 02/03/2025 to 01/03/2026, each part calculated and stored as the vacation screen does, with its
// averages, none to average.
TEST_P(FeriasRepartidas, eachPartTakesTheFixedAdditionalForItsOwnDays)
{
    const CasoDeFeriasRepartidas& k = GetParam();
    contrato("2025-03-02", k.salario);
    periculosidade(k.adicional);
    executaSql(db(), "insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                     "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:F, '2025-03-02', '2026-03-01', 0, 'S')",
               {{"F", f}});
    const qint64 periodo = valorSql(db(), "select max(ID) from FP_FUNCIONARIO_SADE_FERIAS").toLongLong();
    int sequencia = 0;
    for (const ParteDasFerias& parte : k.partes) {
        SCOPED_TRACE(parte.inicio);
        executaSql(db(), "insert into FP_FUNC_SADE_FERIAS_GOZO (ID_FERIAS, GOZO_INI, GOZO_FIM, DIAS_PAGOS, "
                         "MEDIA_CALCULAR, MEDIA_DISCRIMINAR, ABONO_PECUNIARIO, PARCELA_13, COLETIVA, SEQUENCIA_GOZO, ATIVO) "
                         "values (:P, :I, :T, 0, 'S', 'S', :A, 'N', 'N', :S, 'S')",
                   {{"P", periodo}, {"I", parte.inicio}, {"T", parte.fim}, {"A", parte.abono}, {"S", ++sequencia}});
        const qint64 gozo = valorSql(db(), "select max(ID) from FP_FUNC_SADE_FERIAS_GOZO").toLongLong();
        const QDate d = QDate::fromString(QLatin1String(parte.inicio), Qt::ISODate);
        TCalculo& calc = calculado(tpFerias, TDateTime(d.year(), d.month(), 1), 1, gozo, periodo);
        calc.SaveEventosMovimentoToDB(nullptr);
        ASSERT_GT(calc.ID, 0) << alertas();
        confere(calc.ID, parte.gravados);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Adicional, FeriasRepartidas,
    testing::Values(
        // 2.300,00 and 690,00 enjoyed 14 + 10 + 6 days: 690,00 x 14 / 30 = 322,00, then 230,00 and
        // 138,00, 690,00 in all (not 690,00 each); the thirds (1.073,33 + 322,00) / 3 = 465,11,
        // (766,67 + 230,00) / 3 = 332,22 and (460,00 + 138,00) / 3 = 199,33
        CasoDeFeriasRepartidas{"three_parts",
                               "2300.00",
                               "690.00",
                               {{"2026-05-04", "2026-05-17", "N", {{"0040", "1073.33"}, {"0166", "322.00"}, {"0041", "465.11"}, {"0048", "-"}}},
                                {"2026-07-01", "2026-07-10", "N", {{"0040", "766.67"}, {"0166", "230.00"}, {"0041", "332.22"}, {"0048", "-"}}},
                                {"2026-09-01", "2026-09-06", "N", {{"0040", "460.00"}, {"0166", "138.00"}, {"0041", "199.33"}, {"0048", "-"}}}}},
        // 4.200,00 and 1.260,00, 15 days enjoyed with 10 sold, then 5: the first 1.260,00 x 15 / 30
        // = 630,00 and the abono's 420,00 (not the month's whole 1.260,00), the abono 1.400,00 and
        // its third (1.400,00 + 420,00) / 3 = 606,67; the last 210,00 and no abono again
        CasoDeFeriasRepartidas{"abono_then_the_rest",
                               "4200.00",
                               "1260.00",
                               {{"2026-05-04", "2026-05-18", "S",
                                 {{"0040", "2100.00"}, {"0166", "630.00"}, {"0041", "910.00"}, {"0042", "1400.00"}, {"0048", "420.00"},
                                  {"0043", "606.67"}}},
                                {"2026-07-01", "2026-07-05", "N", {{"0040", "700.00"}, {"0166", "210.00"}, {"0041", "303.33"}, {"0048", "-"}, {"0042", "-"}}}}},
        // twenty days with ten sold: 460,00 and 230,00
        CasoDeFeriasRepartidas{"twenty_days_and_the_abono",
                               "2300.00",
                               "690.00",
                               {{"2026-05-04", "2026-05-23", "S", {{"0040", "1533.33"}, {"0166", "460.00"}, {"0048", "230.00"}, {"0042", "766.67"}}}}},
        // thirty days, the month's whole: 690,00, the third (2.300,00 + 690,00) / 3 = 996,67
        CasoDeFeriasRepartidas{"thirty_days",
                               "2300.00",
                               "690.00",
                               {{"2026-05-04", "2026-06-02", "N", {{"0040", "2300.00"}, {"0166", "690.00"}, {"0041", "996.67"}}}}}),
    [](const testing::TestParamInfo<CasoDeFeriasRepartidas>& i) { return std::string(i.param.nome); });

// The additional the vacation pays is no average left unpaid: a vacation calculated without its
// averages, of a person whose only variable earning is the periculosidade, pays it whole and says
// nothing of variable pay.
TEST_F(AdicionalPelaLei, theFixedAdditionalIsNoVariablePayOfAVacationWithoutAverages)
{
    contrato("2025-03-02", "2300.00");
    periculosidade("690.00");
    mensais(4, 6, 2025, 0, nullptr, nullptr);
    const qint64 movimento = ferias("2025-03-02", "2026-03-01", "2026-05-04", "2026-06-02");
    ASSERT_GT(movimento, 0) << alertas();
    EXPECT_EQ(guardado(movimento, "0166"), "690.00");
    EXPECT_EQ(alertas().find("tem pagamento variável"), std::string::npos) << alertas();
}

// A fixed monthly amount enters an hour's value at its monthly amount, whatever days the month
// pays (Súmula 132 I, OJ 259 SDI-1 TST): 2.300,00 + 690,00 = 2.990,00 over 220 hours, the night
// additional at 20 %.
struct CasoDaHora {
    const char* nome;
    const char* admissao;
    QDate mes;
    const char* horas;  // of 0013
    const char* noturno;
    const char* ferias[2];  // enjoyed in the month, when any
};

void PrintTo(const CasoDaHora& Caso, std::ostream* Saida)
{
    *Saida << Caso.nome;
}

class ValorDaHora : public AdicionalPelaLei, public testing::WithParamInterface<CasoDaHora> {};

TEST_P(ValorDaHora, aFixedAdditionalEntersTheHoursValueAtItsMonthlyAmount)
{
    const CasoDaHora& k = GetParam();
    contrato(k.admissao, "2300.00");
    periculosidade("690.00");
    if (k.ferias[0]) {
        ASSERT_GT(ferias("2025-03-02", "2026-03-01", k.ferias[0], k.ferias[1]), 0) << alertas();
    }
    // through the engine's entry, then through "Calculo" over the launch the screen stores
    mensais(k.mes.month(), k.mes.month(), k.mes.year(), 13, k.horas, nullptr);
    EXPECT_EQ(guardado(movimentoDe(tpMensal, k.mes), "0013"), k.noturno) << "engine";
    lancamento(tpMensal, k.mes, 13, k.horas);
    const qint64 movimento = calculo(tpMensal, k.mes, k.mes.addDays(27));
    ASSERT_GT(movimento, 0) << critica;
    EXPECT_EQ(guardado(movimento, "0013"), k.noturno) << "Calculo\n" << critica;
}

INSTANTIATE_TEST_SUITE_P(
    Adicional, ValorDaHora,
    testing::Values(
        // May 2026 with 14 days of vacation: 168 x 2.990,00 / 220 x 20 % = 456,65 (not 407,48 on
        // 2.300,00 + 368,00, the additional of the 16 days)
        CasoDaHora{"a_month_with_vacation", "2025-03-02", QDate(2026, 5, 1), "168", "456.65", {"2026-05-04", "2026-05-17"}},
        // admitted on 16/03/2026: 100 x 2.990,00 / 220 x 20 % = 271,82 (not 240,45 on 2.300,00 +
        // 345,00, the additional of the month's 15 days)
        CasoDaHora{"the_admission_month", "2026-03-16", QDate(2026, 3, 1), "100", "271.82", {nullptr, nullptr}}),
    [](const testing::TestParamInfo<CasoDaHora>& i) { return std::string(i.param.nome); });

// A fraction of 15 days earns its twelfth, both ends counted (CLT art. 146 sole par.), in the
// vacation as in the 13th: admitted on 01/06/2026 at 2.100,00, dismissed on 15/07/2026, 2/12 of
// each: 350,00, the third 116,67 (not 175,00).
TEST_F(AdicionalPelaLei, aLastFractionOfFifteenDaysEarnsTheVacationsTwelfth)
{
    contrato("2026-06-01", "2100.00");
    demite("2026-07-15", "0");
    rescisaoPelasDuasRotas(QDate(2026, 7, 1), QDate(2026, 7, 24), {{"0064", "350.00"}, {"0065", "116.67"}, {"0068", "350.00"}});
}

// A notice worked is paid as it is worked: no averages of an indemnified notice (CLT art. 487
// par. 3) beside it, the termination's averages on. 3.000,00 from 02/01/2025, 6 hours of overtime
// each month from January to September 2026, the notice worked from 01/10 to the dismissal on
// 30/10/2026: the 30 days of the worked notice, 3.000,00, and no 0102 (the hours' average of
// the notice).
TEST_F(AdicionalPelaLei, aWorkedNoticeTakesNoAveragesOfTheIndemnifiedOne)
{
    contrato("2025-01-02", "3000.00");
    horasExtras(1, 9, "6", 2026);
    demiteComMedias("2026-10-30", "30");
    executaSql(db(), "update FP_LANCAMENTO_RESCISAO set TIPOAVISO = '0', DATAAVISO = '2026-10-01' where ID_FUNC_SADE = :F",
               {{"F", f}});
    rescisaoPelasDuasRotas(QDate(2026, 10, 1), QDate(2026, 11, 6), {{"0061", "3000.00"}, {"0102", "-"}, {"0107", "-"}});
}

// The indemnity of CLT art. 479 is half the remuneration of the days left to the contract's end,
// every fixed additional in it (art. 457 par. 1): an experience contract of 45 + 45 days from
// 02/08/2026 (to 30/10/2026) ended by the employer on 15/09/2026 by the shipped configuration 008,
// 45 days left, 22,5 days of (2.100,00 + 630,00) / 30: 2.047,50 (not 1.575,00 on the salary).
TEST_F(AdicionalPelaLei, theIndemnityOfArticle479IsHalfTheRemunerationWithTheAdditional)
{
    contrato("2026-08-02", "2100.00");
    altera(f, QStringLiteral("DIAS_CONTR_EXP1 = 45, DIAS_CONTR_EXP2 = 45"));
    periculosidade("630.00");
    demite("2026-09-15", "0");
    executaSql(db(), "update FP_LANCAMENTO_RESCISAO set ID_RESC_CONFIG = 8 where ID_FUNC_SADE = :F", {{"F", f}});
    rescisaoPelasDuasRotas(QDate(2026, 9, 1), QDate(2026, 9, 24), {{"0072", "2047.50"}});
}

}  // namespace

namespace {

// A closed month calculated again after the person moved keeps the cost centre of its own days
// (her centres have dates, as her salary has), and so its guides by centre: ANA, 3.000,00 in
// ADMINISTRAÇÃO (0000000001), her March 2026 calculated and its GPS by centre read; moved to
// VIGILÂNCIA (0000000002) by her record, the move dated 01/07/2026; March calculated again by the
// engine and by "Calculo" gives the same guides, July goes to the new centre.
TEST_F(FeriasPelaLei, aClosedMonthCalculatedAgainAfterAMoveKeepsItsCostCentre)
{
    contrato("2025-01-02", "3000.00");
    executaSql(db(), "update GE_EMPRESAS set TIPO_DOC = '3', NUM_DOC = '11222333000181' where ID = :E", {{"E", empresa}});
    executaSql(db(), "insert into GE_EMPRESAS_SIMPLES (ID_EMPRESA, DATA, SIMPLES, ID_FPAS, ID_GPS) values (:E, '2020-01-01', "
                     "'0', (select min(ID) from FP_FPAS), (select min(ID) from GE_HELP where CHAVE = 4 and CODIGO = '2100'))",
               {{"E", empresa}});
    const qint64 vigilancia = testsupport::insereCentroCusto(db(), empresa, QStringLiteral("0000000002"), QStringLiteral("VIGILÂNCIA"));
    // "centre|field 6|field 9" of each guide by centre of the month's payroll
    const auto guias = [&](const QDate& mes) {
        QVariantMap parametros = TiposDaGuiaGPS();  // the kinds the company's guide carries
        parametros.insert(QStringLiteral("I"), mes);
        parametros.insert(QStringLiteral("F"), mes.addMonths(1).addDays(-1));
        return valoresSqlComListas(db(),
                                   QStringLiteral("select trim(C_CUSTO) || '|' || VALOR_CAMPO6 || '|' || VALOR_CAMPO9 from "
                                                  "GPS_POR_CCUSTO('N', :I, :F, 1090, 'N', '1', :TIPOS_NA_GUIA, "
                                                  ":TIPOS_ADICIONAL) where VALOR_CAMPO6 <> 0 or VALOR_CAMPO9 <> 0 order "
                                                  "by C_CUSTO"),
                                   parametros,
                                   {{"EMPRESAS", QString::number(empresa) + u'|'}})
            .join(u' ')
            .toStdString();
    };
    const QDate marco(2026, 3, 1), julho(2026, 7, 1);
    mensais(3, 3, 2026, 0, nullptr, nullptr);
    const std::string antes = guias(marco);
    ASSERT_EQ(antes.rfind("0000000001|", 0), 0u) << antes;

    altera(f, QStringLiteral("ID_CENTRO_CUSTO = %1").arg(vigilancia));
    executaSql(db(), "update FP_FUNCIONARIO_SADE_CCUSTO set DATA = '2026-07-01' where ID_FUNC_SADE = :F and "
                     "ID_CENTRO_CUSTO = :C",
               {{"F", f}, {"C", vigilancia}});
    mensais(3, 3, 2026, 0, nullptr, nullptr);
    EXPECT_EQ(guias(marco), antes) << "engine";
    ASSERT_GT(calculo(tpMensal, marco, QDate(2026, 3, 31)), 0) << critica;
    EXPECT_EQ(guias(marco), antes) << "Calculo\n" << critica;
    mensais(7, 7, 2026, 0, nullptr, nullptr);
    const std::string depois = guias(julho);
    EXPECT_EQ(depois.rfind("0000000002|", 0), 0u) << depois;
}

}  // namespace

namespace {

// ANA's November and December of 2026, 3.000,00 a month with a dependant and a court order of 20 %
// of her pay (the month's 0235 and the 13th's 0236 on the pay less its INSS): two payments of hers,
// each stored before the next as the office pays them, the company's runs through the "Calculo"
// screen's route, the vacation through the engine as its screen calls it. Her periods up to 2024's
// enjoyed; the period of 02/01/2025 recorded, enjoyed (when a row asks) from 01/12 to 20/12/2026
// and paid on 27/11; dismissed without cause on 31/12/2026.
class DoisPagamentos : public RescisaoNaNovaInstalacao {
public:
    enum class Pagamento {
        Adiantamento, Mensal, Ferias, FeriasCom13, Primeira, Segunda, AvisoTrabalhado, AvisoIndenizado, ComplementoDo13,
        ComplementoDoMes
    };

    void SetUp() override
    {
        RescisaoNaNovaInstalacao::SetUp();
        altera(f, QStringLiteral("PER_ADIANTAMENTO = 40"));
        executaSql(db(), "insert into FP_CONFIG_PENSAO (ID, CODIGO, DESCRICAO, TIPO, EVENTO_MENSAL, EVENTO_FERIAS, EVENTO_13) "
                         "values (1, '001', 'SOBRE O SALÁRIO', 'P', 235, 235, 236)");
        executaSql(db(), "insert into FP_PENSAO_FUNCIONARIO (ID, CODIGO, ID_FUNC_SADE, ID_CONFIG_PENSAO, PERC_VALOR_TOTAL, "
                         "DATA_INICIAL) values (1, '001', :F, 1, 20, '2020-01-02')",
                   {{"F", f}});
        periodosGozadosAte(QDate(2025, 1, 2));
        executaSql(db(), "insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                         "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:F, '2025-01-02', '2026-01-01', 0, 'S')",
                   {{"F", f}});
        periodo = valorSql(db(), "select max(ID) from FP_FUNCIONARIO_SADE_FERIAS").toLongLong();
        configuracaoDaRescisao("SEM JUSTA CAUSA", "N");
    }

    // The payment calculated and stored as its screen does; what the run said in palavras.
    void paga(Pagamento p)
    {
        switch (p) {
        case Pagamento::Adiantamento: peloCalculo(tpAdiantamento, QDate(2026, 12, 1), 1, QDate(2026, 12, 20)); break;
        case Pagamento::Mensal: peloCalculo(tpMensal, QDate(2026, 12, 1), 1, QDate(2027, 1, 5)); break;
        case Pagamento::Ferias: ferias(false); break;
        case Pagamento::FeriasCom13: ferias(true); break;
        case Pagamento::Primeira: peloCalculo(tp13Salario, QDate(2026, 11, 1), 1, QDate(2026, 11, 30)); break;
        case Pagamento::Segunda: peloCalculo(tp13Salario, QDate(2026, 12, 1), 2, QDate(2026, 12, 18)); break;
        case Pagamento::ComplementoDo13:
            peloCalculo(tpComplemento13Salario, QDate(2026, 12, 1), 2, QDate(2026, 12, 28));
            break;
        case Pagamento::ComplementoDoMes:
            peloCalculo(tpComplementoMensal, QDate(2026, 12, 1), 1, QDate(2027, 1, 8));
            break;
        case Pagamento::AvisoTrabalhado:
        case Pagamento::AvisoIndenizado:
            lancaRescisao(p == Pagamento::AvisoTrabalhado);
            peloCalculo(tpRescisao, QDate(desligamento.year(), desligamento.month(), 1), 1, desligamento);
            break;
        }
    }
    // The termination's entry of her engagement as its screen stores it: the notice worked from the
    // dismissal month's 2nd, or 30 days indemnified (from 31/12 to 30/01/2027).
    void lancaRescisao(bool trabalhado)
    {
        const qint64 quem = vinculo ? vinculo : f;
        altera(quem, QStringLiteral("DATA_DESLIGAMENTO = '%1'").arg(desligamento.toString(Qt::ISODate)));
        executaSql(db(), "insert into FP_LANCAMENTO_RESCISAO (ID_FUNC_SADE, ID_RESC_CONFIG, COMPLEMENTO, DATAAVISO, "
                         "TIPOAVISO, DIASAVISO, DATADESLIG, DESCONTARAVISO, CALCULAR_MEDIA, INSSAVISOINDENIZADO, "
                         "INSS13INDENIZADO) values (:F, 101, 'N', :A, :T, 30, :D, 'N', '2', 'N', 'N')",
                   {{"F", quem},
                    {"A", trabalhado ? QDate(desligamento.year(), desligamento.month(), 2) : desligamento},
                    {"T", trabalhado ? "0" : "1"},
                    {"D", desligamento}});
    }
    // What her payments of November and December paid of the plan's event of the code, as the
    // year's papers read them (each payment once, a vacation's days not again through the month that
    // carries them, what a take-back took back netted against what it took back): its value
    // ("REFERENCIA": its days) summed, "-" when none holds it. The take-back 0231, which the papers
    // net, as the payments stored it.
    std::string recebido(const char* codigo, const char* coluna = "VALOR")
    {
        if (qstrcmp(codigo, "0231") == 0) {
            const QVariant v = valorSql(db(), "select cast(sum(E.VALOR) as varchar(20)) from FP_MOVIMENTO M join "
                                              "FP_MOVIMENTO_EVENTOS E on E.ID_MOVIMENTO = M.ID where M.ID_FUNC_SADE = :F "
                                              "and M.DATA_REF between '2026-11-01' and '2026-12-31' and E.ID_EVENTO = 231",
                                        {{"F", f}});
            return v.isNull() ? "-" : v.toString().toStdString();
        }
        const QVariant v = valorSql(db(),
                                    QStringLiteral("select cast(cast(sum(P.%1) as numeric(18, 2)) as varchar(20)) from "
                                                   "PAGAMENTOS_PESSOA(:F, '2026-11-01', '2026-12-31', 'S') P join "
                                                   "FP_EVENTOS V on V.ID = P.ID_EVENTO where V.CODIGO = :C")
                                        .arg(QLatin1String(coluna)),
                                    {{"F", f}, {"C", codigo}});
        return v.isNull() ? "-" : v.toString().toStdString();
    }
    // The 13th of 2026 she received: its first instalment, its second and the termination's, what a
    // later payment took back netted against them.
    std::string decimo()
    {
        vcl::Currency total;
        bool algum = false;
        for (const char* codigo : {"0051", "0050", "0068"}) {
            const std::string v = recebido(codigo);
            if (v == "-")
                continue;
            algum = true;
            total += c(v.c_str());
        }
        return algum ? total.toString().chopped(2).toStdString() : "-";
    }
    // The days of December she was paid: the month's salary, the vacation, the balance and the
    // worked notice.
    std::string diasDeDezembro()
    {
        vcl::Currency total;
        for (const char* codigo : {"0001", "0040", "0060", "0061"})
            if (const std::string v = recebido(codigo, "REFERENCIA"); v != "-")
                total += c(v.c_str());
        return total.toString().chopped(2).toStdString();
    }

    QStringList palavras;  // the alerts and errors of the payments, in order
    QDate desligamento{2026, 12, 31};
    const char* gozo1 = "2026-12-01";  // the vacation's enjoyment, when a row types another
    const char* gozo2 = "2026-12-20";
    // her engagement the company runs calculate, and its company: ANA's of 0001 until a transfer
    qint64 vinculo = 0, empresaDoVinculo = 0;

protected:
    void peloCalculo(TTipoPagamento tipo, const QDate& mes, int sequencia, const QDate& pago)
    {
        TOpcoesProcessoCalculo o = testefolha::opcoesDoCalculo(db(), vinculo ? vinculo : f,
                                                               empresaDoVinculo ? empresaDoVinculo : empresa, tipo, mes,
                                                               pago, sequencia);
        TProcessoCalculo processo(o);
        processo.Executa();
        for (vcl::RecordSet* r : {&processo.Critica().Alertas(), &processo.Critica().Erros()})
            for (int i = 0; i < r->recordCount(); ++i) {
                r->moveTo(i);
                palavras << r->fieldByName(QStringLiteral("OCORRENCIA")).asString().section(QLatin1Char('\r'), -1).trimmed();
            }
    }

private:
    // The vacation of 01/12 to 20/12/2026 paid on 27/11, with the 13th's first instalment or not.
    void ferias(bool parcela13)
    {
        if (TCalculo* calc = feriasAberta(parcela13)) {
            calc->SaveEventosMovimentoToDB(nullptr);
            feriasGravada = true;
        } else if (!feriasGravada) {  // the screen keeps no enjoyment of a vacation it never stored
            executaSql(db(), "delete from FP_FUNC_SADE_FERIAS_GOZO where ID = :G", {{"G", gozo}});
        }
    }

protected:
    // That vacation typed and calculated on the test's attachment, as its screen holds it before
    // the OK; nullptr when the calculation refused (its words in palavras).
    TCalculo* feriasAberta(bool parcela13)
    {
        if (!gozo) {
            executaSql(db(), "insert into FP_FUNC_SADE_FERIAS_GOZO (ID_FERIAS, GOZO_INI, GOZO_FIM, DIAS_PAGOS, "
                             "MEDIA_CALCULAR, MEDIA_DISCRIMINAR, ABONO_PECUNIARIO, PARCELA_13, COLETIVA, SEQUENCIA_GOZO, "
                             "ATIVO) values (:P, :I, :T, 0, 'N', 'S', 'N', :D, 'N', 1, 'S')",
                       {{"P", periodo}, {"I", gozo1}, {"T", gozo2}, {"D", parcela13 ? "S" : "N"}});
            gozo = valorSql(db(), "select max(ID) from FP_FUNC_SADE_FERIAS_GOZO").toLongLong();
        }
        pagamento.reset();
        folha.reset();
        // the month of its first day, paid four days before that month
        const QDate inicio = QDate::fromString(QLatin1String(gozo1), Qt::ISODate);
        const QDate mes(inicio.year(), inicio.month(), 1);
        pagamento = std::make_unique<TPagamento>(&run(), tpFerias, TDateTime(mes), TDateTime(mes.addDays(-4)), 1,
                                                 tplNenhum, -1, MinDateTime, MinDateTime);
        TCalculo& calc = *pagamento->GetFuncionario(gozo, periodo, f)->GetCalculo();
        const bool calculado = calc.Calcula();
        for (int i = 0; i < run().Critica->QuantidadeAlertas(); ++i)
            palavras << alerta(i).section(QLatin1Char('\r'), -1).trimmed();
        for (int i = 0; i < run().Critica->QuantidadeErros(); ++i)
            palavras << erro(i).section(QLatin1Char('\r'), -1).trimmed();
        return calculado && run().Critica->QuantidadeErros() == 0 ? &calc : nullptr;
    }

private:
    qint64 gozo = 0;
    bool feriasGravada = false;

    qint64 periodo = 0;
};

using P = DoisPagamentos::Pagamento;

// One ordered pair: what she received of each thing after both, by the law, and words the run said.
struct CasoDoPar {
    const char* nome;
    P primeiro, segundo;
    const char* dias;       // the days of December paid
    const char* decimo;     // the 13th of 2026 received
    const char* inss13;     // the INSS on the 13th (0201)
    const char* pensao13;   // the alimony on the 13th (0236)
    std::vector<std::pair<const char*, const char*>> eventos;  // other events' totals by code
    const char* palavras;   // said by the run, or nullptr
};

void PrintTo(const CasoDoPar& Caso, std::ostream* Saida)
{
    *Saida << Caso.nome;
}

class ParDePagamentos : public DoisPagamentos, public testing::WithParamInterface<CasoDoPar> {};

// By hand, 2026's tables: the 13th of 12/12 is 3.000,00, its INSS 3.000,00 x 12 % - 111,40 = 248,60
// and its alimony 20 % x (3.000,00 - 248,60) = 550,28; with the indemnified notice's twelfth
// (0069, 250,00) the 13th's base is 3.250,00: INSS 278,60, alimony 20 % x 2.971,40 = 594,28. A
// first instalment is half, 1.500,00, with no INSS nor alimony. December has 30 days, paid once by
// whichever payments pay them (CLT art. 64); the vacation pays 20 of them. The vacation with and
// without the instalment are one enjoyment, and the two notices one termination entry: each of
// those pairs is the same payment calculated again, not a second one.
TEST_P(ParDePagamentos, eachThingIsReceivedOnceWhateverTheOrder)
{
    const CasoDoPar& k = GetParam();
    paga(k.primeiro);
    paga(k.segundo);
    SCOPED_TRACE(palavras.join(QLatin1Char('|')).toStdString());
    EXPECT_EQ(diasDeDezembro(), k.dias);
    EXPECT_EQ(decimo(), k.decimo);
    EXPECT_EQ(recebido("0201"), k.inss13);
    EXPECT_EQ(recebido("0236"), k.pensao13);
    for (const auto& [codigo, valor] : k.eventos)
        EXPECT_EQ(recebido(codigo), valor) << codigo;
    if (k.palavras) {
        EXPECT_TRUE(palavras.join(QLatin1Char('|')).contains(QString::fromUtf8(k.palavras)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pares, ParDePagamentos,
    testing::Values(
        // the worked notice from 02/12 pays the 10 days the vacation leaves (CLT arts. 129, 487),
        // 1.000,00, and the 13th's INSS is on the 13th alone (Lei 8.212/91 art. 28 par. 7)
        CasoDoPar{"vacation_then_worked_notice", P::Ferias, P::AvisoTrabalhado, "30.00", "3000.00", "248.60", "550.28",
                  {{"0061", "1000.00"}, {"0060", "-"}},
                  "Aviso prévio trabalhado com início em 02/12/2026, dentro das férias de 01/12/2026 a 20/12/2026"},
        CasoDoPar{"vacation_then_indemnified_notice", P::Ferias, P::AvisoIndenizado, "30.00", "3000.00", "278.60",
                  "594.28", {{"0060", "1000.00"}, {"0069", "250.00"}}, nullptr},
        // the second instalment withheld the 13th's INSS and alimony: the termination, which takes
        // the 13th back whole, withholds neither again
        CasoDoPar{"second_instalment_then_termination", P::Segunda, P::AvisoTrabalhado, "30.00", "3000.00", "248.60",
                  "550.28", {{"0231", "3000.00"}}, nullptr},
        CasoDoPar{"termination_then_second_instalment", P::AvisoTrabalhado, P::Segunda, "30.00", "3000.00", "248.60",
                  "550.28", {}, "Mes da rescisão"},
        CasoDoPar{"second_instalment_then_indemnified_notice", P::Segunda, P::AvisoIndenizado, "30.00", "3000.00",
                  "278.60", "594.28", {{"0069", "250.00"}}, nullptr},
        // the vacation's first instalment, then the second takes it back
        CasoDoPar{"vacation_with_instalment_then_second", P::FeriasCom13, P::Segunda, "20.00", "3000.00", "248.60",
                  "550.28", {{"0231", "1500.00"}}, nullptr},
        CasoDoPar{"second_then_vacation_with_instalment", P::Segunda, P::FeriasCom13, "0.00", "3000.00", "248.60",
                  "550.28", {{"0040", "-"}}, "O 13º salário de 2026 já foi pago (2ª parcela em 12/2026)"},
        CasoDoPar{"vacation_with_instalment_then_first", P::FeriasCom13, P::Primeira, "20.00", "1500.00", "-", "-", {},
                  "já recebeu a PRIMEIRA parcela do 13 Salário nas férias de 01/12/2026 a 20/12/2026, paga em 27/11/2026"},
        CasoDoPar{"first_then_vacation_with_instalment", P::Primeira, P::FeriasCom13, "0.00", "1500.00", "-", "-",
                  {{"0040", "-"}}, "Primeira parcela do 13º já foi paga!"},
        CasoDoPar{"first_then_second", P::Primeira, P::Segunda, "0.00", "3000.00", "248.60", "550.28",
                  {{"0231", "1500.00"}}, nullptr},
        CasoDoPar{"second_then_first", P::Segunda, P::Primeira, "0.00", "3000.00", "248.60", "550.28", {},
                  "já recebeu o 13 Salário inteiro em 12/2026"},
        CasoDoPar{"first_then_termination", P::Primeira, P::AvisoTrabalhado, "30.00", "3000.00", "248.60", "550.28",
                  {{"0231", "1500.00"}}, nullptr},
        CasoDoPar{"termination_then_first", P::AvisoTrabalhado, P::Primeira, "30.00", "3000.00", "248.60", "550.28", {},
                  "já recebeu o 13 Salário inteiro em 12/2026"},
        // the month's payroll stored is a payment made: a termination in its month is refused
        // naming it, and the month stays as it was paid
        CasoDoPar{"month_then_termination", P::Mensal, P::AvisoTrabalhado, "30.00", "-", "-", "-",
                  {{"0001", "3000.00"}, {"0061", "-"}},
                  "O cálculo Mensal de 12/2026 de ANA já está gravado no mês do desligamento em 31/12/2026"},
        CasoDoPar{"termination_then_month", P::AvisoTrabalhado, P::Mensal, "30.00", "3000.00", "248.60", "550.28",
                  {{"0001", "-"}}, nullptr},
        // 40 % of the month in advance, taken back by the termination; none after it
        CasoDoPar{"advance_then_termination", P::Adiantamento, P::AvisoTrabalhado, "30.00", "3000.00", "248.60",
                  "550.28", {{"0030", "1200.00"}, {"0230", "1200.00"}}, nullptr},
        CasoDoPar{"termination_then_advance", P::AvisoTrabalhado, P::Adiantamento, "30.00", "3000.00", "248.60",
                  "550.28", {{"0030", "-"}}, "no mês da rescisão: o desligamento em 31/12/2026 paga o mês na rescisão"},
        CasoDoPar{"vacation_then_month", P::Ferias, P::Mensal, "30.00", "-", "-", "-", {{"0040", "2000.00"}}, nullptr},
        CasoDoPar{"vacation_with_instalment_then_worked_notice", P::FeriasCom13, P::AvisoTrabalhado, "30.00", "3000.00",
                  "248.60", "550.28", {{"0061", "1000.00"}, {"0231", "1500.00"}}, nullptr},
        CasoDoPar{"indemnified_notice_then_second", P::AvisoIndenizado, P::Segunda, "30.00", "3000.00", "278.60", "594.28",
                  {{"0060", "3000.00"}}, "Mes da rescisão"},
        CasoDoPar{"first_then_indemnified_notice", P::Primeira, P::AvisoIndenizado, "30.00", "3000.00", "278.60", "594.28",
                  {{"0231", "1500.00"}}, nullptr},
        CasoDoPar{"vacation_then_second", P::Ferias, P::Segunda, "20.00", "3000.00", "248.60", "550.28", {}, nullptr},
        CasoDoPar{"second_then_vacation", P::Segunda, P::Ferias, "20.00", "3000.00", "248.60", "550.28",
                  {{"0040", "2000.00"}}, nullptr},
        CasoDoPar{"advance_then_month", P::Adiantamento, P::Mensal, "30.00", "-", "-", "-",
                  {{"0030", "1200.00"}, {"0230", "1200.00"}}, nullptr},
        CasoDoPar{"month_then_advance", P::Mensal, P::Adiantamento, "30.00", "-", "-", "-", {{"0030", "-"}},
                  "Já existe calculo mensal, não é possível calcular adiantamento!"},
        CasoDoPar{"month_then_second", P::Mensal, P::Segunda, "30.00", "3000.00", "248.60", "550.28", {}, nullptr},
        // a complement with nothing new to pay withholds nothing more: the alimony it takes anew is
        // on the pay less its INSS, as the payment it complements withheld it (20 % x (3.000,00 -
        // 248,60) = 550,28 on the 13th and on the month)
        CasoDoPar{"second_then_its_complement", P::Segunda, P::ComplementoDo13, "0.00", "3000.00", "248.60", "550.28",
                  {}, nullptr},
        CasoDoPar{"month_then_its_complement", P::Mensal, P::ComplementoDoMes, "30.00", "-", "-", "-",
                  {{"0235", "550.28"}, {"0200", "248.60"}}, nullptr},
        // nothing is paid after the termination: it paid the month's days and the vacation owed,
        // and it stays as it was stored
        CasoDoPar{"worked_notice_then_vacation", P::AvisoTrabalhado, P::Ferias, "30.00", "3000.00", "248.60", "550.28",
                  {{"0061", "3000.00"}, {"0040", "-"}},
                  "A rescisão de ANA, com desligamento em 31/12/2026, já está gravada e paga as férias devidas: as "
                  "férias de 01/12/2026 a 20/12/2026 não são pagas depois dela. Exclua a rescisão para calcular estas "
                  "férias."},
        CasoDoPar{"worked_notice_then_vacation_with_instalment", P::AvisoTrabalhado, P::FeriasCom13, "30.00", "3000.00",
                  "248.60", "550.28", {{"0061", "3000.00"}, {"0051", "-"}},
                  "A rescisão de ANA, com desligamento em 31/12/2026, já está gravada"},
        CasoDoPar{"indemnified_notice_then_vacation", P::AvisoIndenizado, P::Ferias, "30.00", "3000.00", "278.60",
                  "594.28", {{"0060", "3000.00"}, {"0040", "-"}},
                  "A rescisão de ANA, com desligamento em 31/12/2026, já está gravada"},
        CasoDoPar{"indemnified_notice_then_advance", P::AvisoIndenizado, P::Adiantamento, "30.00", "3000.00", "278.60",
                  "594.28", {{"0030", "-"}}, "o desligamento em 31/12/2026 paga o mês na rescisão; nenhum adiantamento é devido"},
        CasoDoPar{"indemnified_notice_then_month", P::AvisoIndenizado, P::Mensal, "30.00", "3000.00", "278.60", "594.28",
                  {{"0001", "-"}}, "A rescisão de ANA, com desligamento em 31/12/2026, paga o mês 12/2026"},
        CasoDoPar{"indemnified_notice_then_first", P::AvisoIndenizado, P::Primeira, "30.00", "3000.00", "278.60",
                  "594.28", {{"0051", "-"}}, "já recebeu o 13 Salário inteiro em 12/2026"},
        CasoDoPar{"worked_notice_then_13th_complement", P::AvisoTrabalhado, P::ComplementoDo13, "30.00", "3000.00",
                  "248.60", "550.28", {}, "Não há calculo a complementar!"},
        CasoDoPar{"worked_notice_then_month_complement", P::AvisoTrabalhado, P::ComplementoDoMes, "30.00", "3000.00",
                  "248.60", "550.28", {{"0001", "-"}}, "A rescisão de ANA, com desligamento em 31/12/2026, paga o mês 12/2026"},
        // a vacation stored after the month's advance leaves it for the month to take back; one
        // over the stored month is refused naming it, and the month stays as it was paid
        CasoDoPar{"advance_then_vacation", P::Adiantamento, P::Ferias, "20.00", "-", "-", "-",
                  {{"0040", "2000.00"}, {"0030", "1200.00"}}, nullptr},
        CasoDoPar{"vacation_then_advance", P::Ferias, P::Adiantamento, "20.00", "-", "-", "-",
                  {{"0040", "2000.00"}, {"0030", "1200.00"}}, nullptr},
        CasoDoPar{"month_then_vacation", P::Mensal, P::Ferias, "30.00", "-", "-", "-", {{"0040", "-"}, {"0001", "3000.00"}},
                  "O cálculo Mensal de 12/2026 de ANA já está gravado e paga dias das férias de 01/12/2026 a 20/12/2026"},
        CasoDoPar{"month_then_vacation_with_instalment", P::Mensal, P::FeriasCom13, "30.00", "-", "-", "-",
                  {{"0051", "-"}, {"0001", "3000.00"}}, "O cálculo Mensal de 12/2026 de ANA já está gravado"},
        CasoDoPar{"vacation_with_instalment_then_month", P::FeriasCom13, P::Mensal, "30.00", "1500.00", "-", "-",
                  {{"0001", "1000.00"}, {"0040", "2000.00"}}, nullptr},
        CasoDoPar{"vacation_with_instalment_then_advance", P::FeriasCom13, P::Adiantamento, "20.00", "1500.00", "-", "-",
                  {{"0030", "1200.00"}}, nullptr},
        // the 13th's instalments and the month's payments pay different things: each whole
        CasoDoPar{"first_then_advance", P::Primeira, P::Adiantamento, "0.00", "1500.00", "-", "-", {{"0030", "1200.00"}},
                  nullptr},
        CasoDoPar{"advance_then_first", P::Adiantamento, P::Primeira, "0.00", "1500.00", "-", "-", {{"0030", "1200.00"}},
                  nullptr},
        CasoDoPar{"first_then_month", P::Primeira, P::Mensal, "30.00", "1500.00", "-", "-",
                  {{"0001", "3000.00"}, {"0200", "248.60"}, {"0235", "550.28"}}, nullptr},
        CasoDoPar{"month_then_first", P::Mensal, P::Primeira, "30.00", "1500.00", "-", "-",
                  {{"0001", "3000.00"}, {"0200", "248.60"}, {"0235", "550.28"}}, nullptr},
        CasoDoPar{"second_then_month", P::Segunda, P::Mensal, "30.00", "3000.00", "248.60", "550.28",
                  {{"0001", "3000.00"}, {"0231", "-"}}, nullptr},
        CasoDoPar{"advance_then_second", P::Adiantamento, P::Segunda, "0.00", "3000.00", "248.60", "550.28",
                  {{"0030", "1200.00"}}, nullptr},
        CasoDoPar{"second_then_advance", P::Segunda, P::Adiantamento, "0.00", "3000.00", "248.60", "550.28",
                  {{"0030", "1200.00"}}, nullptr},
        CasoDoPar{"vacation_then_first", P::Ferias, P::Primeira, "20.00", "1500.00", "-", "-", {{"0040", "2000.00"}},
                  nullptr},
        CasoDoPar{"first_then_vacation", P::Primeira, P::Ferias, "20.00", "1500.00", "-", "-", {{"0040", "2000.00"}},
                  nullptr},
        CasoDoPar{"advance_then_indemnified_notice", P::Adiantamento, P::AvisoIndenizado, "30.00", "3000.00", "278.60",
                  "594.28", {{"0030", "1200.00"}, {"0230", "1200.00"}}, nullptr},
        CasoDoPar{"month_then_indemnified_notice", P::Mensal, P::AvisoIndenizado, "30.00", "-", "-", "-",
                  {{"0001", "3000.00"}, {"0060", "-"}},
                  "O cálculo Mensal de 12/2026 de ANA já está gravado no mês do desligamento em 31/12/2026"},
        CasoDoPar{"vacation_with_instalment_then_indemnified_notice", P::FeriasCom13, P::AvisoIndenizado, "30.00",
                  "3000.00", "278.60", "594.28", {{"0060", "1000.00"}, {"0231", "1500.00"}}, nullptr},
        // a complement of nothing stored is refused; what was paid stays
        CasoDoPar{"first_then_13th_complement", P::Primeira, P::ComplementoDo13, "0.00", "1500.00", "-", "-", {},
                  "Não há calculo a complementar!"},
        CasoDoPar{"advance_then_month_complement", P::Adiantamento, P::ComplementoDoMes, "0.00", "-", "-", "-",
                  {{"0030", "1200.00"}}, "Não há calculo a complementar!"},
        CasoDoPar{"vacation_then_month_complement", P::Ferias, P::ComplementoDoMes, "20.00", "-", "-", "-",
                  {{"0040", "2000.00"}}, "Não há calculo a complementar!"},
        CasoDoPar{"month_complement_then_month", P::ComplementoDoMes, P::Mensal, "30.00", "-", "-", "-",
                  {{"0001", "3000.00"}}, "Não há calculo a complementar!"},
        CasoDoPar{"month_complement_then_advance", P::ComplementoDoMes, P::Adiantamento, "0.00", "-", "-", "-",
                  {{"0030", "1200.00"}}, "Não há calculo a complementar!"},
        CasoDoPar{"13th_complement_then_first", P::ComplementoDo13, P::Primeira, "0.00", "1500.00", "-", "-", {},
                  "Não há calculo a complementar!"},
        CasoDoPar{"13th_complement_then_second", P::ComplementoDo13, P::Segunda, "0.00", "3000.00", "248.60", "550.28",
                  {}, "Não há calculo a complementar!"},
        CasoDoPar{"month_complement_then_worked_notice", P::ComplementoDoMes, P::AvisoTrabalhado, "30.00", "3000.00",
                  "248.60", "550.28", {{"0061", "3000.00"}}, "Não há calculo a complementar!"},
        CasoDoPar{"month_complement_then_indemnified_notice", P::ComplementoDoMes, P::AvisoIndenizado, "30.00",
                  "3000.00", "278.60", "594.28", {{"0060", "3000.00"}}, "Não há calculo a complementar!"},
        CasoDoPar{"month_complement_then_vacation", P::ComplementoDoMes, P::Ferias, "20.00", "-", "-", "-",
                  {{"0040", "2000.00"}}, "Não há calculo a complementar!"},
        CasoDoPar{"13th_complement_then_vacation_with_instalment", P::ComplementoDo13, P::FeriasCom13, "20.00",
                  "1500.00", "-", "-", {{"0051", "1500.00"}}, "Não há calculo a complementar!"},
        CasoDoPar{"vacation_with_instalment_then_13th_complement", P::FeriasCom13, P::ComplementoDo13, "20.00",
                  "1500.00", "-", "-", {{"0051", "1500.00"}}, "Não há calculo a complementar!"},
        CasoDoPar{"advance_then_vacation_with_instalment", P::Adiantamento, P::FeriasCom13, "20.00", "1500.00", "-", "-",
                  {{"0030", "1200.00"}, {"0051", "1500.00"}}, nullptr},
        CasoDoPar{"indemnified_notice_then_vacation_with_instalment", P::AvisoIndenizado, P::FeriasCom13, "30.00",
                  "3000.00", "278.60", "594.28", {{"0060", "3000.00"}, {"0051", "-"}},
                  "A rescisão de ANA, com desligamento em 31/12/2026, já está gravada"},
        CasoDoPar{"indemnified_notice_then_month_complement", P::AvisoIndenizado, P::ComplementoDoMes, "30.00",
                  "3000.00", "278.60", "594.28", {{"0001", "-"}},
                  "A rescisão de ANA, com desligamento em 31/12/2026, paga o mês 12/2026"}),
    [](const testing::TestParamInfo<CasoDoPar>& i) { return std::string(i.param.nome); });

// Dismissed on 10/12/2026, inside the vacation of 01/12 to 20/12 stored before: the termination is
// refused naming the vacation and what to do, and nothing is stored of it.
TEST_F(DoisPagamentos, aDismissalInsideAStoredVacationNamesTheVacation)
{
    paga(P::Ferias);
    desligamento = QDate(2026, 12, 10);
    paga(P::AvisoIndenizado);
    EXPECT_TRUE(palavras.join(QLatin1Char('|')).contains(
        QStringLiteral("O desligamento em 10/12/2026 cai dentro ou antes das férias já gravadas de 01/12/2026 a "
                       "20/12/2026: desligue depois do fim dessas férias, ou exclua-as na tela de férias antes de "
                       "calcular a rescisão.")))
        << palavras.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valorSql(db(), "select count(*) from FP_MOVIMENTO where ID_FUNC_SADE = :F and ID_TP_PAGAMENTO = 1095",
                       {{"F", f}})
                  .toInt(),
              0);
}

// The clerk's December payroll of ANA is calculated; meanwhile the company's advance run stores her
// advance of December on its own attachment: the payroll's store is refused naming the advance,
// which the payroll read before it existed.
TEST_F(DoisPagamentos, aStoreReadBeforeAnotherClerksAdvanceNamesTheAdvance)
{
    pagamento.reset();
    folha.reset();
    RescisaoNaNovaInstalacao::paga(tpMensal, tplNenhum, -1, TDateTime(2026, 12, 1), 1);
    TCalculo& mensal = *pagamento->GetFuncionario(f, false, nullptr)->GetCalculo();
    ASSERT_TRUE(mensal.Calcula());
    paga(P::Adiantamento);
    ASSERT_EQ(recebido("0030"), "1200.00");
    try {
        mensal.SaveEventosMovimentoToDB(nullptr);
        ADD_FAILURE() << "stored over the advance it did not read";
    } catch (const vcl::RecordChangedError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("O adiantamento de 12/2026 de ")));
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral(" foi calculado por outro usuário."))) << e.what();
    }
}

// Two clerks: A types ANA's vacation with the 13th's instalment and calculates it (1.500,00);
// meanwhile B's company run stores her second instalment on its own attachment. A's OK is refused
// naming B's 13th, and the vacation calculated again on what B stored is refused in words: the
// instalment is never paid beside the second (13th of 3.000,00 received once).
TEST_F(DoisPagamentos, aVacationOpenWhileAnotherClerkStoresTheSecondInstalmentDoesNotPayItAgain)
{
    TCalculo* a = feriasAberta(true);
    ASSERT_NE(a, nullptr) << palavras.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(soma(*a, 3250), c("1500.00"));
    paga(P::Segunda);
    ASSERT_EQ(decimo(), "3000.00");
    try {
        a->SaveEventosMovimentoToDB(nullptr);
        ADD_FAILURE() << "stored over the second instalment it did not read";
    } catch (const vcl::RecordChangedError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("foi calculado por outro usuário."))) << e.what();
    }
    palavras.clear();
    EXPECT_EQ(feriasAberta(true), nullptr);
    EXPECT_TRUE(palavras.join(QLatin1Char('|')).contains(QStringLiteral("O 13º salário de 2026 já foi pago (2ª parcela em 12/2026)")))
        << palavras.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(decimo(), "3000.00");
    EXPECT_EQ(recebido("0051"), "-");
}

// Two clerks: after ANA's first instalment, A types her termination of 31/12/2026 (the notice
// worked) and calculates it on the test's attachment; meanwhile B's company run, which read her
// before the dismissal was typed, stores her second instalment on its own, withholding the 13th's
// INSS and alimony (248,60 and 550,28). A's OK is refused, what it read having changed under it;
// calculated again on what B stored, the termination takes the 13th back whole and withholds no
// alimony on it again: 550,28 in all, the 13th of 3.000,00 received once.
TEST_F(DoisPagamentos, aTerminationOpenWhileAnotherClerkStoresTheSecondInstalmentWithholdsTheAlimonyOnce)
{
    paga(P::Primeira);
    lancaRescisao(true);
    const auto aberta = [this]() -> TCalculo& {
        pagamento.reset();
        folha.reset();
        RescisaoNaNovaInstalacao::paga(tpRescisao, tplNenhum, -1, TDateTime(2026, 12, 1), 1);
        return confirmada(*pagamento->GetFuncionario(f, false, nullptr)->GetCalculo());
    };
    TCalculo& a = aberta();
    ASSERT_TRUE(a.Calcula()) << erros().join(QLatin1Char('|')).toStdString();
    altera(f, QStringLiteral("DATA_DESLIGAMENTO = null"));
    paga(P::Segunda);
    altera(f, QStringLiteral("DATA_DESLIGAMENTO = '%1'").arg(desligamento.toString(Qt::ISODate)));
    ASSERT_EQ(recebido("0236"), "550.28");
    try {
        a.SaveEventosMovimentoToDB(nullptr);
        ADD_FAILURE() << "stored over the second instalment it did not read";
    } catch (const vcl::RecordChangedError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("por outro usuário."))) << e.what();
    }
    ASSERT_NE(calculaEGrava(aberta()), 0) << falhas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(recebido("0236"), "550.28");
    EXPECT_EQ(recebido("0201"), "248.60");
    EXPECT_EQ(decimo(), "3000.00");
    EXPECT_EQ(recebido("0231"), "4500.00");
}

// Her court order on her net pay (kind L, 20 %): the second instalment withholds 20 % x (3.000,00 -
// 248,60 - no income tax) = 550,28; the termination after it, whose 13th is the whole year's, takes
// that back like the percentage kind: 550,28 in all, in either order of the month's runs.
TEST_F(DoisPagamentos, theAlimonyOnTheNetPayOfTheThirteenthIsWithheldOnceByTheTermination)
{
    executaSql(db(), "update FP_CONFIG_PENSAO set TIPO = 'L' where ID = 1");
    paga(P::Segunda);
    ASSERT_EQ(recebido("0236"), "550.28") << palavras.join(QLatin1Char('|')).toStdString();
    paga(P::AvisoTrabalhado);
    EXPECT_EQ(recebido("0236"), "550.28") << palavras.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(recebido("0201"), "248.60");
    EXPECT_EQ(decimo(), "3000.00");
}

// Both instalments, then the termination of 31/12/2026 that takes them back (0231, named for what
// it takes back): the year's statement of income, on the office's line of the 13th's events,
// counts the 13th paid once, 3.000,00 (1.500,00 + 3.000,00 + 3.000,00 - 1.500,00 - 3.000,00), not
// the 7.500,00 of its earnings; a termination between the instalments the same.
TEST_F(DoisPagamentos, theIncomeStatementCountsTheThirteenthOnce)
{
    testsupport::insereLayoutInforme(db(), QStringLiteral("01"), QStringLiteral("INFORME"),
                                     {{"05", "RENDIMENTOS SUJEITOS À TRIBUTAÇÃO EXCLUSIVA", "01", "Décimo terceiro salário",
                                       {50, 51, 68}}});
    paga(P::Primeira);
    paga(P::Segunda);
    paga(P::AvisoTrabalhado);
    EXPECT_EQ(testsupport::informeDoAno(db(), f, 2026, QStringLiteral("01")), QStringLiteral("3000.00"));
    EXPECT_EQ(valorSql(db(), "select DESCRICAO from FP_EVENTOS where CODIGO = '0231'").toString(),
              QStringLiteral("DESC. PARCELAS PAGAS DO 13º"));
}

}  // namespace

namespace {

// ANA's months as the office lives them around her payments: a transfer to the office's other
// company, a raise typed back-dated with the month's complement, a move of cost centre, a closed
// month calculated again, a vacation over a stored advance or month. What each company's stored
// payment of each month holds, against the law's figure.
class SequenciaDeAtos : public DoisPagamentos {
public:
    void SetUp() override
    {
        DoisPagamentos::SetUp();
        outra = novaEmpresa(QStringLiteral("0002"));
        centroDaOutra = testsupport::insereCentroCusto(db(), outra, QStringLiteral("0000000001"), QStringLiteral("LOJA"));
    }
    void TearDown() override
    {
        FixaHoje(QDate());
        DoisPagamentos::TearDown();
    }
    // Transferred to company 0002 as the transfer form does it, every box ticked, leaving on the day:
    // the runs then calculate her engagement there, in its cost centre (the form carries none).
    void transfere(const QDate& saida)
    {
        try {
            vinculo = testsupport::transfere(db(), f, outra, QStringLiteral("00001"), saida);
        } catch (const vcl::UserExceptionError& e) {
            palavras << e.message();
            return;
        }
        empresaDoVinculo = outra;
        altera(vinculo, QStringLiteral("ID_CENTRO_CUSTO = %1").arg(centroDaOutra));
    }
    // The clerk types a raise to the value from the day on, after the months it reaches were paid.
    void aumento(const char* dia, const char* valor)
    {
        executaSql(db(), "insert into FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, ORIGEM_SALARIO, VALOR, "
                         "ID_TIPO_SALARIO, ID_CARGO) select ID_FUNC_SADE, :D, ORIGEM_SALARIO, :V, ID_TIPO_SALARIO, ID_CARGO "
                         "from FP_FUNCIONARIO_SADE_SALARIO where ID_FUNC_SADE = :F and DATA = '2020-01-02'",
                   {{"D", dia}, {"V", valor}, {"F", f}});
    }
    // Her record moved to the cost centre from the day on.
    void mudaCentro(const char* dia)
    {
        const qint64 vendas = testsupport::insereCentroCusto(db(), empresa, QStringLiteral("0000000002"), QStringLiteral("VENDAS"));
        altera(f, QStringLiteral("ID_CENTRO_CUSTO = %1").arg(vendas));
        executaSql(db(), "update FP_FUNCIONARIO_SADE_CCUSTO set DATA = :D where ID_FUNC_SADE = :F and ID_CENTRO_CUSTO = :C",
                   {{"D", dia}, {"F", f}, {"C", vendas}});
    }
    void novembro(TTipoPagamento tipo) { peloCalculo(tipo, QDate(2026, 11, 1), 1, QDate(2026, 11, 30)); }
    // The payment of the kind of 2026's month through "Calculo", paid on the day.
    void noMes(TTipoPagamento tipo, int mes, int sequencia, const QDate& pago)
    {
        peloCalculo(tipo, QDate(2026, mes, 1), sequencia, pago);
    }
    // The vacation of 01/03 to 30/03 of the period to 01/01/2026, paid on 25/02, and the 13th's first
    // instalment of June paid on 30/06, both by company 0001; then the transfer on 30/06.
    void feriasEPrimeiraNaOrigem()
    {
        gozo1 = "2026-03-01";
        gozo2 = "2026-03-30";
        paga(P::Ferias);
        noMes(tp13Salario, 6, 1, QDate(2026, 6, 30));
        transfere(QDate(2026, 6, 30));
    }
    // "Complemento de férias" of December through "Calculo", paid on 08/01/2027.
    void complementoDeFerias() { peloCalculo(tpComplementoFerias, QDate(2026, 12, 1), 1, QDate(2027, 1, 8)); }
    // The termination's complement of December through "Calculo", paid on 08/01/2027.
    void complementoDaRescisao() { peloCalculo(tpComplementoRescisao, QDate(2026, 12, 1), 1, QDate(2027, 1, 8)); }
    // "Reajuste Salarial" of 10 % from the month for ANA, reason DISSÍDIO, dismissed persons
    // included, as its OK writes it: a person left out is named in palavras as its report prints her.
    void reajusteSalarial(const QDate& mes)
    {
        vcl::Transaction t(db());
        vcl::Query lista(t, QStringLiteral("insert into GE_LISTA_IDS (LISTA, ID) values ('FUNCIONARIOS', :F)"));
        lista.setParam(QStringLiteral("F"), f);
        lista.execute();
        vcl::Query q(t, QStringLiteral("select NOME, SITUACAO from GET_VALORES_REAJUSTE(:D, 10, 0, :E, :D, 'S', 'S', 1, 4)"));
        q.setParam(QStringLiteral("D"), mes);
        q.setParam(QStringLiteral("E"), empresa);
        q.open();
        while (q.next())
            if (const QString situacao = q.asString(QStringLiteral("SITUACAO")).trimmed(); !situacao.isEmpty())
                palavras << q.asString(QStringLiteral("NOME")).trimmed() + QStringLiteral(": ")
                                + TfrmFuncionarioSADEReajusteSalarial::TextoMotivos(situacao).trimmed();
        t.commit();
    }

    // What the company's (its code) papers of 2026 declare of her: "DIRF|m" the taxable income of
    // the DIRF's month m (13 the 13th salary), "INFORME|13" the income statement's line of the 13th
    // salary (the plan's 0050, 0051 and 0068, as offices type it); "-" when the paper has no row
    // of her.
    std::string declarado(const QString& empresaDoPapel, const QString& papel, int mes)
    {
        const qint64 idEmpresa =
            valorSql(db(), "select ID from GE_EMPRESAS where CODIGO = :C", {{"C", empresaDoPapel}}).toLongLong();
        if (papel == u"DIRF") {
            executaSql(db(), "update GE_PESSOAS set DOCUMENTO = '11144477735' where ID = (select ID_PESSOAS from "
                             "FP_FUNCIONARIO_SADE where ID = :F)",
                       {{"F", f}});
            const QVariant v = valorSql(db(), "select cast(RENDTRIB as varchar(20)) from DIRF_INTEGRA_VALORES_MENSAIS(2026, "
                                              "'11144477735', 'N', :E) where MESES = :M",
                                        {{"E", idEmpresa}, {"M", mes}});
            return v.isNull() ? "-" : v.toString().toStdString();
        }
        if (!layoutDoDecimo) {
            const auto evento = [&](const char* codigo) {
                return valorSql(db(), "select ID from FP_EVENTOS where CODIGO = :C", {{"C", codigo}}).toLongLong();
            };
            testsupport::insereLayoutInforme(db(), QStringLiteral("01"), QStringLiteral("INFORME"),
                                             {{"05", "RENDIMENTOS SUJEITOS À TRIBUTAÇÃO EXCLUSIVA", "01",
                                               "Décimo terceiro salário", {evento("0050"), evento("0051"), evento("0068"), evento("0069")}}});
            layoutDoDecimo = true;
        }
        vcl::Transaction t(db());
        vcl::Query lista(t, QStringLiteral("insert into GE_LISTA_IDS (LISTA, ID) values ('EMPRESAS', :E)"));
        lista.setParam(QStringLiteral("E"), idEmpresa);
        lista.execute();
        vcl::Query q(t, QStringLiteral("select cast(sum(VALOREVENTO) as varchar(20)) from INFORME_RENDIMENTO('2026-01-01', "
                                       "'2026-12-31', 'EMPRESAS', '01') where ID_EMPRESA = :E"));
        q.setParam(QStringLiteral("E"), idEmpresa);
        q.open();
        return q.next() && !q.value(0).isNull() ? q.value(0).toString().toStdString() : "-";
    }

    // What the stored payments of company (its code) of the kind (GE_HELP's code, "C" after it for
    // the complement) and month hold of the plan's event (its code, "@centre" for one cost
    // centre's line), summed; "-" when none holds it. A paper in place of the kind ("DIRF",
    // "INFORME") gives what the company's paper declares (declarado).
    std::string pago(const std::string& chave)
    {
        const QStringList p = QString::fromStdString(chave).split(u'|');
        if (p.value(1) == u"DIRF" || p.value(1) == u"INFORME")
            return declarado(p.value(0), p.value(1), p.value(2).toInt());
        const QStringList evento = p.value(3).split(u'@');
        const QVariant v = valorSql(
            db(),
            "select cast(cast(sum(e.VALOR) as numeric(18, 2)) as varchar(20)) from FP_MOVIMENTO m join "
            "FP_FUNCIONARIO_SADE b on b.ID = m.ID_FUNC_SADE join GE_EMPRESAS x on x.ID = b.ID_EMPRESA join GE_HELP h on "
            "h.ID = m.ID_TP_PAGAMENTO join FP_MOVIMENTO_EVENTOS e on e.ID_MOVIMENTO = m.ID join FP_EVENTOS v on v.ID = "
            "e.ID_EVENTO left join FP_CENTRO_CUSTO c on c.ID = e.ID_CENTRO_CUSTO where b.ID_PESSOAS = (select ID_PESSOAS "
            "from FP_FUNCIONARIO_SADE where ID = :F) and x.CODIGO = :X and trim(h.CODIGO) = :T and m.COMPLEMENTO = :C and "
            "extract(month from m.DATA_REF) = :M and v.CODIGO = :V and (cast(:CC as varchar(10)) = '' or "
            "trim(c.C_CUSTO) = cast(:CC as varchar(10)))",
            {{"F", f}, {"X", p.value(0)}, {"T", p.value(1).left(1)}, {"C", p.value(1).endsWith(u'C') ? "S" : "N"},
             {"M", p.value(2).toInt()}, {"V", evento.value(0)}, {"CC", evento.value(1)}});
        return v.isNull() ? "-" : v.toString().toStdString();
    }

    qint64 outra = 0, centroDaOutra = 0;
    bool layoutDoDecimo = false;
};

// One sequence of acts and what the payments then hold, by "company|kind|month|event", and words
// the acts said.
struct CasoDaSequencia {
    const char* nome;
    std::vector<std::function<void(SequenciaDeAtos&)>> atos;
    std::vector<std::pair<const char*, const char*>> pagos;
    const char* palavras;
};

void PrintTo(const CasoDaSequencia& Caso, std::ostream* Saida)
{
    *Saida << Caso.nome;
}

// A leave's days are paid by who the law says, each valued on the remuneration (the salary and
// every fixed monthly earning): the office configures its leave codes as an office does, the
// company's first 15 days of a sickness or a work accident by 0901 (in the FGTS's base), a
// maternity's 120 days by 0902 (Lei 8.213/91 arts. 60 par. 3 and 72) and its 13th by 0903, each
// event composed of the contract's salary (0400) and the person's additional (0017); the return is
// the first day back.
class AfastamentoPelaLei : public AdicionalPelaLei {
public:
    void SetUp() override
    {
        AdicionalPelaLei::SetUp();
        const qint64 empresaPaga = diasDoAfastamento("0901", 'D');
        // the company's days are salary, in the FGTS's base as the plan's 0016 is
        compoe(testsupport::valorSql(db(), "select ID from FP_EVENTOS where CODIGO = '0402'").toLongLong(), empresaPaga);
        const qint64 maternidade = diasDoAfastamento("0902", 'D');
        const qint64 decimo = diasDoAfastamento("0903", 'R');
        executaSql(db(), "update FP_EVENTOS set TIPOINDICE = 'F', INDICE = null, NUMERADOR = 1, DENOMINADOR = 12 where "
                         "ID = :E",
                   {{"E", decimo}});
        // the FGTS of the INSS's days is due for an accident and a maternity (Lei 8.036/90 art. 15 par. 5)
        configura("P1", 15, empresaPaga, 0, "N");
        configura("P3", 15, empresaPaga, 0, "N");
        configura("O1", 15, empresaPaga, 0, "S");
        configura("Q1", 120, maternidade, decimo, "S");
    }
    // The office's configuration of the leave code, in force since 2020.
    void configura(const char* codigo, int diasEmpresa, qint64 pagamento, qint64 decimo, const char* fgts)
    {
        const qint64 help = testsupport::idHelp(db(), 204, QString::fromLatin1(codigo));
        executaSql(db(), "delete from FP_CODIGO_AFASTAMENTO_CONF where ID_HELP_AFAST = :H", {{"H", help}});
        executaSql(db(), "insert into FP_CODIGO_AFASTAMENTO_CONF (ID_HELP_AFAST, DATA_INICIAL, DIAS_PAGOS_EMPRESA, "
                         "DIAS_PAGOS_INSS, INCIDE_FGTS, ID_EVENTO_PGTO_EMPRESA, ID_EVENTO_PGTO_13SALARIO, EXIGE_EXAME_RET, "
                         "DIAS_ESTABILIDADE, ALTERA_INICIO_AFASTAMENTO, MEDIAAFASTAMENTO, MEDIAAFASTAMENTOMATERNIDADE) "
                         "values (:H, '2020-01-01', :D, 0, :G, :E, :T, 'N', 0, 'N', 'N', 'N')",
                   {{"H", help}, {"D", diasEmpresa}, {"G", fgts}, {"E", pagamento}, {"T", decimo ? QVariant(decimo) : QVariant()}});
    }
    // ANA's leave of the code from the day, back on the return (open without one).
    void afasta(const char* codigo, const char* inicio, const char* retorno)
    {
        executaSql(db(), "insert into FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, DATA_AFASTAMENTO, "
                         "DATA_RETORNO) values (:F, :H, :I, :R)",
                   {{"F", f}, {"H", testsupport::idHelp(db(), 204, QString::fromLatin1(codigo))}, {"I", inicio},
                    {"R", retorno ? QVariant(retorno) : QVariant()}});
    }
    // 2.300,00 a month and the additional of 690,00 paid by the days of a month with a leave.
    void mensalComAdicional(const char* admissao)
    {
        contrato(admissao, "2300.00");
        periculosidade("690.00");
        executaSql(db(), "update FP_FUNCIONARIO_SADE_FIXOS set CALC_MENSAL_AFASTAMENTO = '2' where ID_FUNC_SADE = :F",
                   {{"F", f}});
        for (const char* codigo : {"0901", "0902", "0903"})
            executaSql(db(), "insert into FP_EVENTOS_COMPOSICAO (ID_EVENTOS, ID_EVENTOS_COMPOSICAO, SINAL) values ((select "
                             "ID from FP_EVENTOS where CODIGO = :C), (select ID from FP_EVENTOS where CODIGO = '0017'), 1)",
                       {{"C", codigo}});
    }
    // 15,00 an hour of 220 a month (44 a week), the weekly rest paid by the plan (0003).
    void horista(const char* admissao)
    {
        contrato(admissao, "15.00");
        executaSql(db(), "update FP_FUNCIONARIO_SADE_SALARIO set ID_TIPO_SALARIO = (select ID from GE_HELP where CHAVE = 5 "
                         "and CODIGO = '5') where ID_FUNC_SADE = :F",
                   {{"F", f}});
    }
    // The acquisition period the rule gives from the date: "start|end".
    std::string periodoDe(const char* data)
    {
        return valoresSql(db(), "select INICIO || '|' || FIM from AUX_LOOP_PERIODO_AQUISITIVO(:F, :D)", {{"F", f}, {"D", data}})
            .join(u' ')
            .toStdString();
    }

private:
    // An office event of the kind paying a leave, composed of the contract's salary and the additional.
    qint64 diasDoAfastamento(const char* codigo, char tipo)
    {
        const qint64 id = evento(codigo, '1');
        executaSql(db(), "update FP_EVENTOS set TIPO = :T, TIPOINDICE = 'I', INDICE = 1, EMITE_REFER = 'S' where ID = :E",
                   {{"T", QString(QLatin1Char(tipo))}, {"E", id}});
        compoe(id, 400);
        return id;
    }
};

// One leave of ANA, from 02/01/2025 monthly at 2.300,00 with the additional of 690,00 (the
// remuneration 2.990,00, a day 99,6667) or hourly at 15,00 (220 hours, 3.300,00, a day 110,00):
// the month's payroll and December's 13th through "Calculo", by the plan's code the value stored
// ("-" when none), and the acquisition period the rule gives from 02/01/2026.
struct CasoDeAfastamento {
    const char* nome;
    bool horista;
    const char* codigo;
    const char* inicio;
    const char* retorno;
    QDate mes;
    std::vector<std::pair<const char*, const char*>> doMes, doDecimo;
    const char* periodo = "2026-01-02|2027-01-01";
    const char* ferias[2] = {nullptr, nullptr};  // a vacation of the period to 01/01/2026 before the leave
};

void PrintTo(const CasoDeAfastamento& Caso, std::ostream* Saida)
{
    *Saida << Caso.nome;
}

class Sequencias : public SequenciaDeAtos, public testing::WithParamInterface<CasoDaSequencia> {};

// By hand, 2026's tables, 3.000,00 a month: the advance is 40 %, 1.200,00, and the month it is part
// of takes it back (CLT art. 462); a vacation pays its days (20 of December, 2.000,00), the month
// the rest. A payment stays with the company and month that paid it: no later act removes or moves
// it; a later one that overlaps it is refused naming it.
TEST_P(Sequencias, eachPaymentStaysWithTheCompanyAndMonthThatPaidIt)
{
    const CasoDaSequencia& k = GetParam();
    for (const auto& ato : k.atos)
        ato(*this);
    SCOPED_TRACE(palavras.join(QLatin1Char('|')).toStdString());
    for (const auto& [chave, valor] : k.pagos)
        EXPECT_EQ(pago(chave), valor) << chave;
    if (k.palavras) {
        EXPECT_TRUE(palavras.join(QLatin1Char('|')).contains(QString::fromUtf8(k.palavras)));
    }
}

using S = SequenciaDeAtos;

INSTANTIATE_TEST_SUITE_P(
    Atos, Sequencias,
    testing::Values(
        // the vacation stored after the month's advance leaves it; the month takes it back
        CasoDaSequencia{"advance_vacation_month",
                        {[](S& t) { t.paga(P::Adiantamento); }, [](S& t) { t.paga(P::Ferias); },
                         [](S& t) { t.paga(P::Mensal); }},
                        {{"0001|1|12|0030", "1200.00"}, {"0001|6|12|0040", "2000.00"}, {"0001|2|12|0230", "1200.00"},
                         {"0001|2|12|0001", "1000.00"}},
                        nullptr},
        // a vacation over the stored month is refused naming it, and the month stays as it was paid
        CasoDaSequencia{"month_vacation",
                        {[](S& t) { t.paga(P::Mensal); }, [](S& t) { t.paga(P::Ferias); }},
                        {{"0001|2|12|0001", "3000.00"}, {"0001|6|12|0040", "-"}},
                        "O cálculo Mensal de 12/2026 de ANA já está gravado e paga dias das férias de 01/12/2026 a "
                        "20/12/2026: exclua-o antes de gravar estas férias e calcule-o de novo depois delas."},
        CasoDaSequencia{"vacation_month_vacation_again",
                        {[](S& t) { t.paga(P::Ferias); }, [](S& t) { t.paga(P::Mensal); }, [](S& t) { t.paga(P::Ferias); }},
                        {{"0001|2|12|0001", "1000.00"}, {"0001|6|12|0040", "2000.00"}},
                        "O cálculo Mensal de 12/2026 de ANA já está gravado e paga dias das férias"},
        CasoDaSequencia{"advance_month_vacation",
                        {[](S& t) { t.paga(P::Adiantamento); }, [](S& t) { t.paga(P::Mensal); },
                         [](S& t) { t.paga(P::Ferias); }},
                        {{"0001|1|12|0030", "1200.00"}, {"0001|2|12|0230", "1200.00"}, {"0001|2|12|0001", "3000.00"},
                         {"0001|6|12|0040", "-"}},
                        "O cálculo Mensal de 12/2026 de ANA já está gravado"},
        // a closed month calculated again replaces itself alone: the advance is taken back once
        CasoDaSequencia{"advance_month_recalculated",
                        {[](S& t) { t.paga(P::Adiantamento); }, [](S& t) { t.paga(P::Mensal); },
                         [](S& t) { t.paga(P::Mensal); }},
                        {{"0001|1|12|0030", "1200.00"}, {"0001|2|12|0230", "1200.00"}, {"0001|2|12|0001", "3000.00"}},
                        nullptr},
        // November paid, then a raise to 3.300,00 from 01/11 typed: November's complement pays the
        // 300,00 of difference and November stays as it was paid; December pays 3.300,00
        CasoDaSequencia{"november_raise_complement_december",
                        {[](S& t) { t.novembro(tpMensal); }, [](S& t) { t.aumento("2026-11-01", "3300.00"); },
                         [](S& t) { t.novembro(tpComplementoMensal); }, [](S& t) { t.paga(P::Mensal); }},
                        {{"0001|2|11|0001", "3000.00"}, {"0001|2C|11|0001", "300.00"}, {"0001|2|12|0001", "3300.00"}},
                        nullptr},
        // moved to VENDAS from 01/12: November calculated again stays in ADMINISTRAÇÃO, December goes
        CasoDaSequencia{"november_move_november_again_december",
                        {[](S& t) { t.novembro(tpMensal); }, [](S& t) { t.mudaCentro("2026-12-01"); },
                         [](S& t) { t.novembro(tpMensal); }, [](S& t) { t.paga(P::Mensal); }},
                        {{"0001|2|11|0001@0000000001", "3000.00"}, {"0001|2|11|0001@0000000002", "-"},
                         {"0001|2|12|0001@0000000002", "3000.00"}},
                        nullptr},
        // transferred on 30/11 to the office's other company: November stays company 0001's
        // payment; the contract goes on (CLT arts. 10 and 448), December is 0002's, and its 13th is
        // the contract's 12/12, 3.000,00, taking back the first instalment 0001 paid in November
        CasoDaSequencia{"first_november_transfer_december_second",
                        {[](S& t) { t.paga(P::Primeira); }, [](S& t) { t.novembro(tpMensal); },
                         [](S& t) { t.transfere(QDate(2026, 11, 30)); }, [](S& t) { t.paga(P::Mensal); },
                         [](S& t) { t.paga(P::Segunda); }},
                        {{"0001|5|11|0051", "1500.00"}, {"0001|2|11|0001", "3000.00"}, {"0002|2|11|0001", "-"},
                         {"0002|2|12|0001", "3000.00"}, {"0002|5|12|0050", "3000.00"}, {"0002|5|12|0231", "1500.00"}},
                        nullptr},
        // November paid on 30/11 (today 10/12), then a raise from 01/11 typed: November calculated
        // again is refused naming the payment and stays as it was paid
        CasoDaSequencia{"november_paid_raise_november_again",
                        {[](S&) { FixaHoje(QDate(2026, 12, 10)); }, [](S& t) { t.novembro(tpMensal); },
                         [](S& t) { t.aumento("2026-11-01", "3300.00"); }, [](S& t) { t.novembro(tpMensal); }},
                        {{"0001|2|11|0001", "3000.00"}},
                        "O cálculo Mensal de 11/2026 de ANA foi pago em 30/11/2026 e não é calculado de novo"},
        // a termination of 31/12 over December's stored payroll is refused naming it: the month
        // stays as it was paid and no termination is stored
        CasoDaSequencia{"month_then_termination_over_it",
                        {[](S& t) { t.paga(P::Mensal); }, [](S& t) { t.paga(P::AvisoIndenizado); }},
                        {{"0001|2|12|0001", "3000.00"}, {"0001|7|12|0001", "-"}, {"0001|7|12|0060", "-"}},
                        "O cálculo Mensal de 12/2026 de ANA já está gravado no mês do desligamento em 31/12/2026"},
        // the vacation of 01/12 to 20/12 and December paid, then a raise to 3.300,00 from 01/12
        // typed: the month's complement through "Calculo" pays its 10 days' 100,00, names the
        // vacation it leaves and complements it in the same run: the vacation's 20 days, 200,00,
        // and what its third lacks, 733,33 - 666,67 = 66,66 (CLT arts. 129, 142: the vacation at
        // the salary due when it is enjoyed; CF art. 7 XVII: a third more)
        CasoDaSequencia{"vacation_december_raise_the_months_complement",
                        {[](S& t) { t.paga(P::Ferias); }, [](S& t) { t.paga(P::Mensal); },
                         [](S& t) { t.aumento("2026-12-01", "3300.00"); }, [](S& t) { t.paga(P::ComplementoDoMes); }},
                        {{"0001|6|12|0040", "2000.00"}, {"0001|2|12|0001", "1000.00"}, {"0001|2C|12|0001", "100.00"},
                         {"0001|6C|12|0040", "200.00"}, {"0001|6C|12|0041", "66.66"}},
                        "O complemento dessas férias é calculado com ele."},
        // the same with the vacation from 07/12 to 26/12, stored under its first day; "Complemento
        // de férias" of December run again after it gives the same figures
        CasoDaSequencia{"vacation_from_the_7th_december_raise_both_complements",
                        {[](S& t) {
                             t.gozo1 = "2026-12-07";
                             t.gozo2 = "2026-12-26";
                         },
                         [](S& t) { t.paga(P::Ferias); }, [](S& t) { t.paga(P::Mensal); },
                         [](S& t) { t.aumento("2026-12-01", "3300.00"); }, [](S& t) { t.paga(P::ComplementoDoMes); },
                         [](S& t) { t.complementoDeFerias(); }},
                        {{"0001|6|12|0040", "2000.00"}, {"0001|2|12|0001", "1000.00"}, {"0001|2C|12|0001", "100.00"},
                         {"0001|6C|12|0040", "200.00"}, {"0001|6C|12|0041", "66.66"}},
                        "O complemento dessas férias é calculado com ele."},
        // a vacation of March and the 13th's first instalment paid by 0001, transferred on 30/06: the
        // destination pays July, withholding the alimony of its own copy of her records (20 % x
        // (3.000,00 - 248,60)), and December's 13th is the contract's 12/12, 3.000,00, taking back
        // the 1.500,00 0001 paid (CLT arts. 10 and 448; Lei 4.749/65 art. 3); each payment stays
        // with the company that paid it; 0002, which paid the final instalment and withheld on it,
        // declares the whole 13th (Lei 7.713/88 art. 26), 0001 none of it
        CasoDaSequencia{"vacation_and_first_at_the_origin_transfer_july_second",
                        {[](S& t) { t.feriasEPrimeiraNaOrigem(); }, [](S& t) { t.noMes(tpMensal, 7, 1, QDate(2026, 8, 5)); },
                         [](S& t) { t.paga(P::Segunda); }},
                        {{"0001|6|3|0040", "3000.00"}, {"0001|6|3|0041", "1000.00"}, {"0001|5|6|0051", "1500.00"},
                         {"0002|2|7|0001", "3000.00"}, {"0002|5|12|0050", "3000.00"}, {"0002|5|12|0231", "1500.00"},
                         {"0002|6|3|0040", "-"}, {"0002|5|6|0051", "-"}, {"0002|2|7|0235", "550.28"},
                         {"0001|INFORME|13", "0.00"}, {"0002|INFORME|13", "3000.00"}, {"0001|DIRF|13", "0.00"},
                         {"0002|DIRF|13", "3000.00"}},
                        nullptr},
        // the same, dismissed by the destination on 31/08 without cause, 30 days of notice
        // indemnified: the balance of August's 30 days; the 13th's 8/12, 2.000,00, less the 1.500,00
        // 0001 paid; the period from 02/01 earns 8/12 of vacation, 2.000,00 and its third (CLT arts.
        // 146 and 147); 0002, which paid the 13th's final part, declares it whole with the notice's
        // 1/12, 2.000,00 + 250,00 (taxed as the 13th), and 0001 none of it
        CasoDaSequencia{"vacation_and_first_at_the_origin_transfer_termination",
                        {[](S& t) { t.feriasEPrimeiraNaOrigem(); }, [](S& t) { t.noMes(tpMensal, 7, 1, QDate(2026, 8, 5)); },
                         [](S& t) {
                             t.desligamento = QDate(2026, 8, 31);
                             t.paga(P::AvisoIndenizado);
                         }},
                        {{"0002|7|8|0060", "3000.00"}, {"0002|7|8|0068", "2000.00"}, {"0002|7|8|0231", "1500.00"},
                         {"0002|7|8|0064", "2000.00"}, {"0002|7|8|0069", "250.00"}, {"0001|7|8|0060", "-"},
                         {"0001|INFORME|13", "0.00"}, {"0002|INFORME|13", "2250.00"}, {"0001|DIRF|13", "0.00"},
                         {"0002|DIRF|13", "2250.00"}},
                        nullptr},
        // the 13th's first instalment paid by 0001 in November, transferred on 30/11, the second
        // instalment paid by 0002 in December: the 13th is taxed whole at its final payment (Lei
        // 7.713/88 art. 26), so 0002, which pays it and withholds, declares the whole 3.000,00 in its
        // DIRF and income statement, and 0001 none of it: the 13th once over both companies
        CasoDaSequencia{"a_transfer_after_the_13ths_first_instalment_at_the_origin",
                        {[](S& t) { t.paga(P::Primeira); }, [](S& t) { t.novembro(tpMensal); },
                         [](S& t) { t.transfere(QDate(2026, 11, 30)); }, [](S& t) { t.paga(P::Mensal); },
                         [](S& t) { t.paga(P::Segunda); }},
                        {{"0001|5|11|0051", "1500.00"}, {"0001|2|11|0001", "3000.00"}, {"0002|5|12|0050", "3000.00"},
                         {"0002|5|12|0231", "1500.00"}, {"0002|2|12|0001", "3000.00"}, {"0001|DIRF|13", "0.00"},
                         {"0002|DIRF|13", "3000.00"}, {"0001|INFORME|13", "0.00"}, {"0002|INFORME|13", "3000.00"},
                         {"0001|DIRF|11", "3000.00"}, {"0002|DIRF|12", "0.00"}},
                        nullptr},
        // October and November paid, a vacation of 01/11 to 20/11 between, then "Reajuste Salarial"
        // of 10 % from October typed in December: the line enters December, due since October, and
        // December's run pays October's 300,00 and November's 100,00 of salary difference (0084),
        // complements the vacation, 200,00 and its third 733,33 - 666,67 = 66,66 (CLT arts. 129,
        // 142), and withholds each competence's INSS by its table (Lei 8.212/91 art. 28 I):
        // October 3.300,00 x 12 % - 111,4002 = 284,60 less the 248,60 withheld, 36,00; November on
        // 1.100,00 + 2.200,00 + 733,33 = 4.033,33, 372,60, less what the month and the vacation
        // withheld on 3.666,67 (328,60: the vacation 2.666,67 x 9 % - 24,315 = 215,69, the month
        // 112,91) and the 24,91 the vacation's complement withholds (2.933,33 x 12 % - 111,4002 -
        // 215,69), 19,09: 55,09 (0225); the months and the vacation stay as paid
        CasoDaSequencia{"raise_since_october_over_a_vacation_in_november",
                        {[](S& t) { t.noMes(tpMensal, 10, 1, QDate(2026, 11, 5)); },
                         [](S& t) {
                             t.gozo1 = "2026-11-01";
                             t.gozo2 = "2026-11-20";
                             t.paga(P::Ferias);
                         },
                         [](S& t) { t.novembro(tpMensal); }, [](S& t) { t.reajusteSalarial(QDate(2026, 10, 1)); },
                         [](S& t) { t.paga(P::Mensal); }},
                        {{"0001|2|10|0001", "3000.00"}, {"0001|2|10|0200", "248.60"}, {"0001|6|11|0040", "2000.00"},
                         {"0001|6|11|0202", "215.69"}, {"0001|2|11|0001", "1000.00"}, {"0001|2|11|0200", "112.91"},
                         {"0001|2|12|0001", "3300.00"}, {"0001|2|12|0084", "400.00"}, {"0001|2|12|0225", "55.09"},
                         {"0001|6C|11|0040", "200.00"}, {"0001|6C|11|0041", "66.66"}, {"0001|6C|11|0202", "24.91"},
                         {"0001|2C|10|0001", "-"}, {"0001|2C|11|0001", "-"}},
                        "O complemento dessas férias é calculado com ele."},
        // dismissed on 31/12 with the termination stored, then "Reajuste Salarial" of 10 % from
        // December: she is left out, named with the route the law leaves (the termination paid the
        // old salary and stays as paid); the raise typed in her salaries, the termination's
        // complement through "Calculo" pays what it lacks, 10 % of each item: the balance, the
        // notice, the vacation due and proportional and their third, the 13th, 300,00 each, the
        // notice's 13th 25,00; the INSS on the balance 3.300,00 x 12 % - 111,4002 - 248,60 = 36,00,
        // the 13th's on 3.575,00, 317,60 - 278,60 = 39,00; the FGTS 8 % of 600,00 and of 325,00
        CasoDaSequencia{"termination_then_raise_of_its_month",
                        {[](S& t) { t.paga(P::AvisoIndenizado); }, [](S& t) { t.reajusteSalarial(QDate(2026, 12, 1)); },
                         [](S& t) { t.aumento("2026-12-01", "3300.00"); },
                         [](S& t) { t.complementoDaRescisao(); }},
                        {{"0001|7|12|0060", "3000.00"}, {"0001|7|12|0062", "3000.00"}, {"0001|7C|12|0060", "300.00"},
                         {"0001|7C|12|0062", "300.00"}, {"0001|7C|12|0063", "300.00"}, {"0001|7C|12|0064", "300.00"},
                         {"0001|7C|12|0065", "300.00"}, {"0001|7C|12|0068", "300.00"}, {"0001|7C|12|0069", "25.00"},
                         {"0001|7C|12|0200", "36.00"}, {"0001|7C|12|0201", "39.00"}, {"0001|7C|12|0402", "48.00"},
                         {"0001|7C|12|0403", "26.00"}},
                        "ANA: Rescisão já gravada com o salário anterior: lance o reajuste no histórico de salários do "
                        "funcionário e calcule o complemento da rescisão."},
        // a transfer dated before a month the origin paid is refused naming it; the month stays
        CasoDaSequencia{"december_then_transfer_on_30_november",
                        {[](S& t) { t.paga(P::Mensal); }, [](S& t) { t.transfere(QDate(2026, 11, 30)); }},
                        {{"0001|2|12|0001", "3000.00"}, {"0002|2|12|0001", "-"}},
                        "MENSAL de 12/2026 pago pela origem até 31/12/2026: a saída não pode ser anterior."}),
    [](const testing::TestParamInfo<CasoDaSequencia>& i) { return std::string(i.param.nome); });

class AfastamentosPelaLei : public AfastamentoPelaLei, public testing::WithParamInterface<CasoDeAfastamento> {};

TEST_P(AfastamentosPelaLei, theMonthTheThirteenthAndThePeriodByTheLaw)
{
    const CasoDeAfastamento& k = GetParam();
    if (k.horista)
        horista("2025-01-02");
    else
        mensalComAdicional("2025-01-02");
    if (k.ferias[0]) {
        ASSERT_GT(ferias("2025-01-02", "2026-01-01", k.ferias[0], k.ferias[1]), 0) << alertas();
    }
    afasta(k.codigo, k.inicio, k.retorno);
    const qint64 mes = calculo(tpMensal, k.mes, k.mes.addDays(27));
    ASSERT_GT(mes, 0) << critica;
    for (const auto& [codigo, figura] : k.doMes)
        EXPECT_EQ(guardado(mes, codigo), std::string(figura)) << "month " << codigo << "\n" << critica;
    const qint64 decimo = calculo(tp13Salario, QDate(2026, 12, 1), QDate(2026, 12, 18), 2);
    ASSERT_GT(decimo, 0) << critica;
    for (const auto& [codigo, figura] : k.doDecimo)
        EXPECT_EQ(guardado(decimo, codigo), std::string(figura)) << "13th " << codigo << "\n" << critica;
    EXPECT_EQ(periodoDe("2026-01-02"), std::string(k.periodo));
}

// Rows: a monthly salary is 30 days in any month (CLT art. 64), the 31st no day of it; the
// company's days at the remuneration's thirtieth; a month of the 13th is one of 15 days of work,
// counted at both ends of the leave (Lei 4.090/62 art. 1 par. 2), the company's 15 days being work.
INSTANTIATE_TEST_SUITE_P(
    Afastamento, AfastamentosPelaLei,
    testing::Values(
        // ten days from 10/06 back on 20/06: 20 days of salary and additional, 10 of the company's
        // (2.990,00 x 10 / 30), the 13th whole
        CasoDeAfastamento{"sickness_up_to_15_days_inside_a_month", false, "P3", "2026-06-10", "2026-06-20", QDate(2026, 6, 1),
                          {{"0001", "1533.33"}, {"0017", "460.00"}, {"0901", "996.67"}},
                          {{"0050", "2300.00"}, {"0167", "690.00"}}},
        // from 20/05, back on 16/07: May's 19 days worked and 11 of the company's (20 to 30), the
        // INSS from 04/06 to 15/07; June leaves 3 days of work (lost), July 16 (kept): 11/12
        CasoDeAfastamento{"sickness_over_15_days_over_a_months_end", false, "P1", "2026-05-20", "2026-07-16", QDate(2026, 5, 1),
                          {{"0001", "1456.67"}, {"0017", "437.00"}, {"0901", "1096.33"}},
                          {{"0050", "2108.33"}, {"0167", "632.50"}, {"0054", "-"}}},
        CasoDeAfastamento{"sickness_the_company_days_of_the_next_month", false, "P1", "2026-05-20", "2026-07-16",
                          QDate(2026, 6, 1), {{"0001", "-"}, {"0017", "-"}, {"0901", "299.00"}}, {{"0050", "2108.33"}}},
        CasoDeAfastamento{"sickness_back_on_the_16th_of_a_31_day_month", false, "P1", "2026-05-20", "2026-07-16",
                          QDate(2026, 7, 1), {{"0001", "1150.00"}, {"0017", "345.00"}, {"0901", "-"}}, {{"0050", "2108.33"}}},
        // back on 17/08: 16 days away, 15 of work (the 31st no day of the month's 30: 14 paid),
        // August kept as July (the INSS from 16/07): 12/12
        CasoDeAfastamento{"sickness_back_on_the_17th_of_a_31_day_month", false, "P1", "2026-07-01", "2026-08-17",
                          QDate(2026, 8, 1), {{"0001", "1073.33"}, {"0017", "322.00"}, {"0901", "-"}},
                          {{"0050", "2300.00"}, {"0167", "690.00"}}},
        // back on 16/09: 15 days of work, September kept
        CasoDeAfastamento{"sickness_back_on_the_16th_of_a_30_day_month", false, "P1", "2026-08-01", "2026-09-16",
                          QDate(2026, 9, 1), {{"0001", "1150.00"}, {"0017", "345.00"}}, {{"0050", "2300.00"}}},
        // back on 17/09: 14 days of work, September lost
        CasoDeAfastamento{"sickness_back_on_the_17th_of_a_30_day_month", false, "P1", "2026-08-01", "2026-09-17",
                          QDate(2026, 9, 1), {{"0001", "1073.33"}, {"0017", "322.00"}}, {{"0050", "2108.33"}}},
        // the INSS from the 16th of a month of 31 (15 days of work kept), from the 15th of one of
        // 30 (14 lost)
        CasoDeAfastamento{"sickness_starting_the_benefit_on_the_16th_of_a_31_day_month", false, "P1", "2026-10-01",
                          "2026-12-01", QDate(2026, 10, 1), {{"0001", "-"}, {"0901", "1495.00"}}, {{"0050", "2108.33"}}},
        CasoDeAfastamento{"sickness_starting_the_benefit_on_the_15th_of_a_30_day_month", false, "P1", "2026-08-31",
                          "2026-11-01", QDate(2026, 9, 1), {{"0001", "-"}, {"0901", "1395.33"}}, {{"0050", "1916.67"}}},
        // 120 days from 16/03, back on 14/07: the company pays them at the remuneration (15 days
        // of March, 2.990,00 in April), the months of maternity (April to June) by the maternity
        // 13th, 2.990,00 x 3 / 12 = 747,50, the rest of the 13th 9/12: 1.725,00 and 517,50
        CasoDeAfastamento{"maternity_from_the_16th", false, "Q1", "2026-03-16", "2026-07-14", QDate(2026, 3, 1),
                          {{"0001", "1150.00"}, {"0017", "345.00"}, {"0902", "1495.00"}},
                          {{"0050", "1725.00"}, {"0167", "517.50"}, {"0903", "747.50"}}},
        CasoDeAfastamento{"maternity_a_whole_month", false, "Q1", "2026-03-16", "2026-07-14", QDate(2026, 5, 1),
                          {{"0001", "-"}, {"0017", "-"}, {"0902", "2990.00"}}, {{"0903", "747.50"}}},
        CasoDeAfastamento{"maternity_back_on_the_14th", false, "Q1", "2026-03-16", "2026-07-14", QDate(2026, 7, 1),
                          {{"0001", "1303.33"}, {"0017", "391.00"}, {"0902", "1295.67"}}, {{"0050", "1725.00"}}},
        // an accident at work from 20/10, back on 21/12: October's 11 company days (20 to 30),
        // November and December (20 days away) lost
        CasoDeAfastamento{"work_accident_over_a_months_end", false, "O1", "2026-10-20", "2026-12-21", QDate(2026, 10, 1),
                          {{"0001", "1456.67"}, {"0017", "437.00"}, {"0901", "1096.33"}}, {{"0050", "1916.67"}}},
        // November of that accident: the company's last 3 days (01 to 03/11), 299,00; the FGTS goes
        // on over the INSS's 27 (Lei 8.036/90 art. 15 par. 5) on the remuneration, 2.990,00 x 27 /
        // 30 = 2.691,00 by the plan's 0415: 8 % of 2.990,00, 239,20
        CasoDeAfastamento{"work_accident_the_fgts_over_the_inss_days", false, "O1", "2026-10-20", "2026-12-21",
                          QDate(2026, 11, 1), {{"0901", "299.00"}, {"0415", "2691.00"}, {"0402", "239.20"}},
                          {{"0050", "1916.67"}}},
        // 20 days of vacation, then sick from 21/12: the month's 30 days are 20 and 10 (not 11)
        CasoDeAfastamento{"sickness_beside_a_vacation", false, "P1", "2026-12-21", nullptr, QDate(2026, 12, 1),
                          {{"0001", "-"}, {"0901", "996.67"}}, {{"0050", "2300.00"}}, "2026-01-02|2027-01-01",
                          {"2026-12-01", "2026-12-20"}},
        // hourly: May 2026 from 20/05, 15 working days (110 h, 1.650,00) and 4 of rest (1/05 and
        // three Sundays, 440,00) worked, the company's 12 calendar days at 110,00 (the hourly
        // worker is paid her days, not a month of 30); June and July lost and kept as the monthly's
        CasoDeAfastamento{"hourly_sickness_over_15_days_over_a_months_end", true, "P1", "2026-05-20", "2026-07-16",
                          QDate(2026, 5, 1), {{"0002", "1650.00"}, {"0003", "440.00"}, {"0901", "1320.00"}},
                          {{"0050", "3025.00"}}},
        CasoDeAfastamento{"hourly_maternity_a_whole_month", true, "Q1", "2026-03-16", "2026-07-14", QDate(2026, 4, 1),
                          {{"0002", "-"}, {"0003", "-"}, {"0902", "3300.00"}}, {{"0050", "2475.00"}, {"0903", "825.00"}}}),
    [](const testing::TestParamInfo<CasoDeAfastamento>& i) { return std::string(i.param.nome); });

// The FGTS over an accident's INSS days needs the event that carries them into its base: an office
// whose plan answers none is told so, and the month is not calculated short.
TEST_F(AfastamentoPelaLei, anAccidentsInssDaysWithoutTheirEventStopTheMonthInWords)
{
    mensalComAdicional("2025-01-02");
    afasta("O1", "2026-10-20", "2026-12-21");
    executaSql(db(), "delete from FP_EVENTOS_SISTEMA_CONFIG where IDEVENTOSISTEMA = 500");
    EXPECT_EQ(calculo(tpMensal, QDate(2026, 11, 1), QDate(2026, 11, 28)), 0);
    EXPECT_NE(critica.find("O afastamento O1 de 20/10/2026 deposita o FGTS pelos dias pagos pelo INSS e nenhum evento "
                           "está associado ao evento do sistema 500 (AFASTAMENTO PAGO PELO INSS)"),
              std::string::npos)
        << critica;
}

// More than six months of sickness benefit in an acquisition period lose it, and the period begins
// again on the return (CLT art. 133 IV and par. 2): 2.200,00 from 02/02/2026, sick from 01/03
// (the INSS from 16/03), back on 21/10/2026, dismissed without cause on 20/12/2026 with no notice:
// the vacation of 21/10 to 20/12, 2/12 = 366,67 and its third 122,22 (not 11/12 from the admission).
TEST_F(AfastamentoPelaLei, moreThanSixMonthsOfSicknessBenefitLoseThePeriod)
{
    contrato("2026-02-02", "2200.00");
    afasta("P1", "2026-03-01", "2026-10-21");
    EXPECT_EQ(periodoDe("2026-02-02"), "2026-10-21|2027-10-20");
    demite("2026-12-20", "0");
    rescisaoPelasDuasRotas(QDate(2026, 12, 1), QDate(2026, 12, 29), {{"0064", "366.67"}, {"0065", "122.22"}});
}

// Six months of benefit or less keep it: back on 13/09, the INSS from 16/03 to 12/09 (181 days
// are more than six months; 16/03 to 11/09, 180, are not).
TEST_F(AfastamentoPelaLei, sixMonthsOfSicknessBenefitKeepThePeriod)
{
    contrato("2026-02-02", "2200.00");
    afasta("P1", "2026-03-01", "2026-09-12");
    EXPECT_EQ(periodoDe("2026-02-02"), "2026-02-02|2027-02-01");
    executaSql(db(), "update FP_FUNCIONARIO_SADE_AFAST set DATA_RETORNO = '2026-09-13' where ID_FUNC_SADE = :F", {{"F", f}});
    EXPECT_EQ(periodoDe("2026-02-02"), "2026-09-13|2027-09-12");
}

// A collective vacation before 12 months of service pays the months served up to it and a new
// acquisition period begins with it (CLT art. 140): 2.300,40 a month, the collective of 01/07 to
// 30/07/2026 calculated and stored as the vacation screen does, then dismissed without cause on
// 31/12/2026 with no notice: the termination pays the period from 01/07/2026, 6/12, 1.150,20 and
// its third 383,40 (not the period after the whole year from the admission, 2/12 or 4/12).
struct CasoDaColetiva {
    const char* nome;
    const char* admissao;
    const char* fimDoPeriodo;
    const char* ferias;
    const char* terco;
};

void PrintTo(const CasoDaColetiva& Caso, std::ostream* Saida)
{
    *Saida << Caso.nome;
}

class ColetivaAntesDoAno : public AfastamentoPelaLei, public testing::WithParamInterface<CasoDaColetiva> {};

TEST_P(ColetivaAntesDoAno, beforeTwelveMonthsPayTheMonthsServedAndBeginANewPeriod)
{
    const CasoDaColetiva& k = GetParam();
    contrato(k.admissao, "2300.40");
    executaSql(db(), "insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                     "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:F, :A, :B, 0, 'S')",
               {{"F", f}, {"A", k.admissao}, {"B", k.fimDoPeriodo}});
    const qint64 periodo = valorSql(db(), "select max(ID) from FP_FUNCIONARIO_SADE_FERIAS").toLongLong();
    executaSql(db(), "insert into FP_FUNC_SADE_FERIAS_GOZO (ID_FERIAS, GOZO_INI, GOZO_FIM, DIAS_PAGOS, MEDIA_CALCULAR, "
                     "MEDIA_DISCRIMINAR, ABONO_PECUNIARIO, PARCELA_13, COLETIVA, SEQUENCIA_GOZO, ATIVO) values "
                     "(:P, '2026-07-01', '2026-07-30', 0, 'N', 'S', 'N', 'N', 'S', 1, 'S')",
               {{"P", periodo}});
    const qint64 gozo = valorSql(db(), "select max(ID) from FP_FUNC_SADE_FERIAS_GOZO").toLongLong();
    TCalculo& calc = calculado(tpFerias, TDateTime(2026, 7, 1), 1, gozo, periodo);
    calc.SaveEventosMovimentoToDB(nullptr);
    ASSERT_GT(calc.ID, 0) << alertas();
    confere(calc.ID, {{"0040", k.ferias}, {"0041", k.terco}});
    EXPECT_EQ(valorSql(db(), "select PERIODO_AQUIS_FIM from FP_FUNCIONARIO_SADE_FERIAS where ID = :P", {{"P", periodo}}).toDate(),
              QDate(2026, 6, 30));
    EXPECT_EQ(periodoDe("2026-07-01"), "2026-07-01|2027-06-30");
    demite("2026-12-31", "0");
    rescisaoPelasDuasRotas(QDate(2026, 12, 1), QDate(2027, 1, 8), {{"0064", "1150.20"}, {"0065", "383.40"}, {"0063", "-"}});
}

INSTANTIATE_TEST_SUITE_P(
    Coletiva, ColetivaAntesDoAno,
    testing::Values(
        // from 02/11/2025, 7 months and 29 days: 8/12, 20 days, 1.533,60 and 511,20 (not 30 days)
        CasoDaColetiva{"eight_twelfths", "2025-11-02", "2026-11-01", "1533.60", "511.20"},
        // from 02/09/2025, 9 months and 29 days: 10/12, 25 days, 1.917,00 and 639,00
        CasoDaColetiva{"ten_twelfths", "2025-09-02", "2026-09-01", "1917.00", "639.00"}),
    [](const testing::TestParamInfo<CasoDaColetiva>& i) { return std::string(i.param.nome); });

// The indemnity of Lei 7.238/84 art. 9 is a month's remuneration (Súmula 242 TST): 2.300,00 and
// the additional of 690,00, a union whose base month is August, dismissed without cause on
// 02/07/2026 with 30 days of notice (to 01/08): 2.990,00 (not the salary alone, 2.300,00).
TEST_F(AfastamentoPelaLei, theIndemnityOfLaw7238IsAMonthsRemuneration)
{
    executaSql(db(), "insert into FP_SINDICATOS (ID, CODIGO, NOME, TIPO) values (81, '001', 'COMERCIARIOS', 'F')");
    executaSql(db(), "insert into FP_SIND_FUNCIONARIOS (ID_SINDICATOS, MES_DISSIDIO, PERMEDFER, PERMEDCOM) values (81, '08', "
                     "'1', '1')");
    mensalComAdicional("2025-01-02");
    executaSql(db(), "update FP_FUNCIONARIO_SADE_SALARIO set ID_SINDICATOFUNC = 81 where ID_FUNC_SADE = :F", {{"F", f}});
    demite("2026-07-02", "30");
    executaSql(db(), "update FP_RESCISAO_CONFIG set LEI7238_84 = 'S' where ID = 101");
    rescisaoPelasDuasRotas(QDate(2026, 7, 1), QDate(2026, 7, 10), {{"0073", "2990.00"}});
}

// The double is owed when the concessive period ran out (CLT arts. 134, 137): the period 02/01/2025
// to 01/01/2026 may be granted until 01/01/2027. 3.000,00 from 02/01/2025, none of it enjoyed,
// dismissed without cause with the notice worked: on 31/12/2026 the period is paid single
// (3.000,00) and nothing in double; on 05/01/2027 it is paid in double too.
TEST_F(AfastamentoPelaLei, theDoubleOnlyWhenTheConcessivePeriodRanOut)
{
    contrato("2025-01-02", "3000.00");
    demite("2026-12-31", "33");
    executaSql(db(), "update FP_LANCAMENTO_RESCISAO set TIPOAVISO = '0', DATAAVISO = '2026-11-28' where ID_FUNC_SADE = :F",
               {{"F", f}});
    rescisaoPelasDuasRotas(QDate(2026, 12, 1), QDate(2027, 1, 8), {{"0063", "3000.00"}, {"0067", "-"}});
}

}  // namespace
