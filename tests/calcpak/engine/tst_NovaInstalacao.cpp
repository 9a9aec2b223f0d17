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
    // The thirty days from 1 June of the year, of the acquisition period that ended on 1 January,
    // calculated.
    TCalculo& feriasDeJunho(int ano)
    {
        executaSql(db(), "insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                         "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:F, :I, :T, 0, 'S')",
                   {{"F", f}, {"I", QDate(ano - 1, 1, 2)}, {"T", QDate(ano, 1, 1)}});
        const qint64 periodo = valorSql(db(), "select max(ID) from FP_FUNCIONARIO_SADE_FERIAS").toLongLong();
        executaSql(db(), "insert into FP_FUNC_SADE_FERIAS_GOZO (ID_FERIAS, GOZO_INI, GOZO_FIM, DIAS_PAGOS, MEDIA_CALCULAR, "
                         "MEDIA_DISCRIMINAR, ABONO_PECUNIARIO, PARCELA_13, COLETIVA, SEQUENCIA_GOZO, ATIVO) values "
                         "(:P, :I, :T, 0, 'N', 'S', 'N', 'N', 'N', 1, 'S')",
                   {{"P", periodo}, {"I", QDate(ano, 6, 1)}, {"T", QDate(ano, 6, 30)}});
        const qint64 gozo = valorSql(db(), "select max(ID) from FP_FUNC_SADE_FERIAS_GOZO").toLongLong();
        return calculado(tpFerias, TDateTime(ano, 6, 1), 1, gozo, periodo);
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
    // The employee resigning on the day, the notice not deducted, the averages calculated ("1")
    // or not ("2").
    void pedeDemissao(const QDate& dia, const char* medias)
    {
        configuracaoDaRescisao("PEDIDO DE DEMISSÃO", "N");
        altera(f, QStringLiteral("DATA_DESLIGAMENTO = '%1'").arg(dia.toString(Qt::ISODate)));
        executaSql(db(), "insert into FP_LANCAMENTO_RESCISAO (ID_FUNC_SADE, ID_RESC_CONFIG, COMPLEMENTO, DATADESLIG, "
                         "DESCONTARAVISO, CALCULAR_MEDIA) values (:F, 1, 'N', :D, 'N', :M)",
                   {{"F", f}, {"D", dia}, {"M", medias}});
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

    TCalculo& ferias = feriasDeJunho(2024);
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
