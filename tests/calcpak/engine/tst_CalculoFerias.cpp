// The vacation calculation: which enjoyment and acquisition period it takes, the entitlement, the
// bonus, the balance, the paid days, the payment date and the days in double, the events it loads
// and why it refuses to calculate. Over a real database, with the law's figures.
#include <gtest/gtest.h>

#include "MensalDeTeste.h"
#include "calculo/Unitclasseerros.h"
#include "engine/UnitEventosSistema.h"
#include "engine/UnitFontesCalculo.h"

#include <functional>
#include <memory>
#include <set>

namespace {

using testsupport::executaSql;
using testsupport::valorSql;

// An enjoyment row as the vacation screens store it.
struct Gozo {
    const char* inicio;
    const char* fim;
    const char* abono = "N";
    const char* coletiva = "N";
    QVariant sequencia = 1;
    QVariant licenca = QVariant();
    const char* parcela13 = "N";
    const char* medias = "N";
    const char* discrimina = "S";
};

class CalculoFerias : public testefolha::Mensal {
protected:
    void SetUp() override
    {
        Mensal::SetUp();
        salarioDe("3000.00", "1");
    }
    // An acquisition period of the employee with its absences (discounted or not); a case's own:
    // one the previous case left with the same start goes first, as a person has one per start.
    qint64 periodo(const char* inicio, const char* fim, const char* faltas = "0", const char* desconta = "S")
    {
        executaSql(db(), "delete from FP_FUNCIONARIO_SADE_FERIAS where ID_FUNC_SADE = :F and PERIODO_AQUIS_INI = :I",
                   {{"F", f}, {"I", inicio}});
        executaSql(db(),
                   "insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                   "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:F, :I, :T, :A, :D)",
                   {{"F", f}, {"I", inicio}, {"T", fim}, {"A", faltas}, {"D", desconta}});
        return valorSql(db(), "select max(ID) from FP_FUNCIONARIO_SADE_FERIAS").toLongLong();
    }
    qint64 gozo(qint64 ferias, const Gozo& g)
    {
        executaSql(db(),
                   "insert into FP_FUNC_SADE_FERIAS_GOZO (ID_FERIAS, GOZO_INI, GOZO_FIM, DIAS_PAGOS, MEDIA_CALCULAR, "
                   "MEDIA_DISCRIMINAR, ABONO_PECUNIARIO, PARCELA_13, COLETIVA, COLETIVA_TIPO_LIC_REMUN, SEQUENCIA_GOZO, "
                   "ATIVO) values (:P, :I, :F, 0, :M, :D, :A, :T, :C, :L, :S, 'S')",
                   {{"P", ferias}, {"I", g.inicio}, {"F", g.fim}, {"A", g.abono}, {"T", g.parcela13},
                    {"C", g.coletiva}, {"L", g.licenca}, {"S", g.sequencia}, {"M", g.medias}, {"D", g.discrimina}});
        return valorSql(db(), "select max(ID) from FP_FUNC_SADE_FERIAS_GOZO").toLongLong();
    }
    // The vacation calculation the screens ask for: the ids handed on the employee.
    TCalculoFerias& ferias(qint64 idFerias, qint64 idGozo = NaoDefinido)
    {
        novaRodada();
        paga(tpFerias, tplNenhum, -1, TDateTime(2024, 6, 1));
        ana = pagamento->GetFuncionario(idGozo, idFerias, f);
        return dynamic_cast<TCalculoFerias&>(*ana->GetCalculo());
    }
    // The system events of the vacation, each an event coded by its number.
    void eventosDasFerias()
    {
        for (int n : {2500, 2501, 2550, 2551, 2600, 3250, 1500})
            sistema(n, evento(codigo(n), '1'));
        for (int n : {750, 3600})
            sistema(n, evento(codigo(n), '3'));
        // the vacation INSS (3100) comes with the month's events
        for (int n : {3200, 5500, 5600, 5550, 5650, 2150})
            sistema(n, evento(codigo(n), '2'));
        novaRodada();
    }
    // The system numbers of the events loaded in the calculation.
    std::set<int> sistemas(TCalculo& calculo)
    {
        std::set<int> numeros;
        for (int i = 0; i < calculo.Count(); ++i)
            for (int j = 0; j < calculo.GetItems(i)->Count(); ++j)
                numeros.insert(int(calculo.GetItems(i)->GetItems(j)->IDEventoSistema()));
        return numeros;
    }
    // The alerts' messages, after the line break.
    QStringList alertas()
    {
        QStringList lista;
        for (int i = 0; i < run().Critica->Alertas().recordCount(); ++i)
            lista << alerta(i).section(QLatin1Char('\r'), -1);
        return lista;
    }
    // The message of the calculation's error, after the line break; empty when it logged none.
    QString recusa()
    {
        if (run().Critica->Erros().recordCount() == 0)
            return QString();
        return erro().section(QLatin1Char('\r'), -1);
    }
};

// Twelve months give 30 days, less by the absences discounted; nine months 22.50; the months of
// an unpaid leave do not count, those of a sick leave do.
TEST_F(CalculoFerias, theEntitlementByMonthsAndAbsences)
{
    struct Caso {
        const char* inicio;
        const char* fim;
        const char* faltas;
        const char* desconta;
        const char* afastamento;  // two months from 1 March 2023, back on 1 May
        const char* direito;
    };
    const Caso casos[] = {
        {"2023-01-01", "2023-12-31", "5", "S", nullptr, "30.00"},
        {"2023-01-01", "2023-12-31", "6", "S", nullptr, "24.00"},
        {"2023-01-01", "2023-12-31", "23", "S", nullptr, "18.00"},
        {"2023-01-01", "2023-12-31", "33", "S", nullptr, "0.00"},
        {"2023-01-01", "2023-12-31", "33", "N", nullptr, "30.00"},
        {"2023-03-01", "2024-02-29", "0", "S", nullptr, "30.00"},
        {"2023-01-01", "2023-09-30", "0", "S", nullptr, "22.50"},
        {"2023-01-01", "2023-12-31", "0", "S", "X", "25.00"},
        {"2023-01-01", "2023-12-31", "0", "S", "P1", "30.00"},
    };
    for (const Caso& k : casos) {
        executaSql(db(), "delete from FP_FUNCIONARIO_SADE_AFAST");
        if (k.afastamento)
            afastamento(k.afastamento, "2023-03-01", "2023-05-01");
        TCalculoFerias& calc = ferias(periodo(k.inicio, k.fim, k.faltas, k.desconta));
        SCOPED_TRACE(std::string(k.inicio) + " " + k.faltas + " " + (k.afastamento ? k.afastamento : "-"));
        EXPECT_TRUE(calc.PeriodoAquisitivoValido) << qPrintable(calc.MensagemPeriodoAquisitivo);
        EXPECT_EQ(calc.DiasDireito, c(k.direito));
        EXPECT_EQ(calc.DiasSaldo, c(k.direito));
    }
    TCalculoFerias& treze = ferias(periodo("2023-01-01", "2024-01-31"));
    EXPECT_FALSE(treze.PeriodoAquisitivoValido);
    EXPECT_EQ(treze.MensagemPeriodoAquisitivo, QStringLiteral("O periodo aquisitivo contém mais de 12 meses de direito"));
}

// A third of the entitlement is sold: 30 days give 10.00 and 20.00 to enjoy, 12 days (30 absences)
// 4.00 and 8.00; never in a collective vacation.
TEST_F(CalculoFerias, theCashBonus)
{
    struct Caso {
        const char* faltas;
        const char* abono;
        const char* liquido;
    };
    for (const Caso& k : {Caso{"0", "10.00", "20.00"}, Caso{"30", "4.00", "8.00"}}) {
        const qint64 p = periodo("2023-01-01", "2023-12-31", k.faltas);
        TCalculoFerias& calc = ferias(p, gozo(p, {"2024-07-01", "2024-07-08", "S"}));
        EXPECT_TRUE(calc.PeriodoGozoValido) << qPrintable(calc.MensagemPeriodoGozo);
        EXPECT_EQ(calc.DiasAbono, c(k.abono));
        EXPECT_EQ(calc.DiasDireitoLiquido, c(k.liquido));
    }
    const qint64 p = periodo("2023-01-01", "2023-12-31");
    TCalculoFerias& coletiva = ferias(p, gozo(p, {"2024-07-01", "2024-07-10", "N", "S"}));
    EXPECT_TRUE(coletiva.PeriodoGozoValido) << qPrintable(coletiva.MensagemPeriodoGozo);
    coletiva.SetFeriasAbonoPecuniario(true);
    EXPECT_FALSE(coletiva.PeriodoGozoValido);
    EXPECT_EQ(coletiva.MensagemPeriodoGozo, QStringLiteral("Não é possivel usar o abono pecuniário em férias coletivas!"));
}

// With 20.00 days left (30 with the bonus), the 1st to the 20th pays 20 days, to the 21st is one
// day too many, to the 15th pays 15; another enjoyment of the period takes its days off the balance
// and may not be crossed.
TEST_F(CalculoFerias, theBalanceOfDays)
{
    struct Caso {
        const char* fim;
        const char* mensagem;
        const char* dias;
    };
    const Caso casos[] = {
        {"2024-07-20", "", "20.00"},
        {"2024-07-21", "Periodo de gozo inválido! 1 dias além do de direito", nullptr},
        {"2024-07-15", "", "15.00"},
    };
    for (const Caso& k : casos) {
        const qint64 p = periodo("2023-01-01", "2023-12-31");
        TCalculoFerias& calc = ferias(p, gozo(p, {"2024-07-01", k.fim, "S"}));
        SCOPED_TRACE(k.fim);
        EXPECT_EQ(calc.DiasSaldo, c("20.00"));
        EXPECT_EQ(calc.MensagemPeriodoGozo, QString::fromUtf8(k.mensagem));
        EXPECT_EQ(calc.PeriodoGozoValido, k.dias != nullptr);
        if (k.dias) {
            EXPECT_EQ(calc.DiasTrabalhados, c(k.dias));
            EXPECT_EQ(calc.DataReferencia, TDateTime(2024, 7, 1));
        }
    }
    const qint64 p = periodo("2023-01-01", "2023-12-31");
    gozo(p, {"2024-03-01", "2024-03-10", "N", "N", 1});
    TCalculoFerias& segundo = ferias(p, gozo(p, {"2024-07-01", "2024-07-20", "N", "N", 2}));
    EXPECT_EQ(segundo.DiasOutrosGozos, 10);
    EXPECT_EQ(segundo.DiasSaldo, c("20.00"));
    EXPECT_TRUE(segundo.PeriodoGozoValido) << qPrintable(segundo.MensagemPeriodoGozo);
    TCalculoFerias& cruza = ferias(p, gozo(p, {"2024-03-05", "2024-03-20", "N", "N", 3}));
    EXPECT_EQ(cruza.MensagemPeriodoGozo, QStringLiteral("Este periodo de gozo intercepta outro já existente!"));
}

// Inside a termination the enjoyment is the termination's own, thirty days from the dismissal
// notice: the leave and balance checks do not apply and the balance of 15 days is paid.
TEST_F(CalculoFerias, inATerminationTheBalanceIsPaidOverTheThirtyDays)
{
    const qint64 p = periodo("2023-01-01", "2023-12-31");
    gozo(p, {"2024-02-01", "2024-02-15"});
    TCalculoFerias& calc = ferias(p);
    calc.NaRescisao = true;
    calc.SetDataInicioReferencia(TDateTime(2024, 7, 1));
    calc.SetDataFimReferencia(TDateTime(2024, 7, 30));
    EXPECT_TRUE(calc.PeriodoGozoValido) << qPrintable(calc.MensagemPeriodoGozo);
    EXPECT_EQ(calc.DiasSaldo, c("15.00"));
    EXPECT_EQ(calc.DiasTrabalhados, c("15.00"));
}

// A vacation starting on Monday 8 July 2024 is paid on Friday the 5th; with a holiday of the
// company's city that Friday, on Thursday the 4th. A collective vacation of someone admitted less
// than a year before may not pass 30 days.
TEST_F(CalculoFerias, thePaymentDateAndTheCollectiveVacationOfANewcomer)
{
    const qint64 p = periodo("2023-01-01", "2023-12-31");
    const qint64 g = gozo(p, {"2024-07-08", "2024-07-17"});
    EXPECT_EQ(ferias(p, g).DataPagamento, TDateTime(2024, 7, 5));
    executaSql(db(), "insert into FP_FERIADOS (DATA, TIPO, ID_MUNICIPIO, DESCRICAO) values ('2024-07-05', 3, "
                     "(select ID from GE_CIDADES where CODIGO = '3550308'), 'FERIADO DA CIDADE')");
    EXPECT_EQ(ferias(p, g).DataPagamento, TDateTime(2024, 7, 4));

    altera(f, QStringLiteral("DATA_ADMISSAO = '2024-01-01'"));
    const qint64 novo = periodo("2024-01-01", "2024-12-31");
    TCalculoFerias& coletiva = ferias(novo, gozo(novo, {"2024-07-01", "2024-08-04", "N", "S"}));
    EXPECT_EQ(coletiva.MensagemPeriodoGozo, QStringLiteral("Periodo de gozo inválido! 5 dias além do de direito"));
}

// The concession deadline is a year after the acquisition period, moved by the leaves between the
// period and the enjoyment: 10 days past it are paid in double, as event 2600.
TEST_F(CalculoFerias, theDaysPaidInDouble)
{
    eventosDasFerias();
    struct Caso {
        const char* inicio;
        const char* fim;
        bool afastamento;  // 20 days of sick leave in June 2023, back on the 21st
        const char* dobro;
    };
    const Caso casos[] = {
        {"2023-12-22", "2024-01-10", false, "10.00"},
        {"2024-01-02", "2024-01-11", false, "10.00"},
        {"2023-12-12", "2023-12-31", false, "0.00"},
        {"2024-01-02", "2024-01-20", true, "0.00"},
        {"2024-01-11", "2024-01-30", true, "10.00"},
    };
    for (const Caso& k : casos) {
        executaSql(db(), "delete from FP_FUNCIONARIO_SADE_AFAST");
        if (k.afastamento)
            afastamento("P1", "2023-06-01", "2023-06-21");
        const qint64 p = periodo("2022-01-01", "2022-12-31");
        TCalculoFerias& calc = ferias(p, gozo(p, {k.inicio, k.fim}));
        SCOPED_TRACE(k.inicio);
        ASSERT_TRUE(calc.PeriodoGozoValido) << qPrintable(calc.MensagemPeriodoGozo);
        calc.CarregaEventosParaCalculo(true, true);
        EXPECT_EQ(calc.DiasFeriasEmDobro, c(k.dobro));
        TEvento* dobro = de(calc, 2600);
        EXPECT_EQ(dobro != nullptr, k.dobro != std::string("0.00"));
        if (dobro) {
            dobro->GetValor();  // its days, valued in the salary's unit
            EXPECT_EQ(dobro->Referencia(), c(k.dobro));
        }
    }
}

// The options of the stored enjoyment; a handed acquisition period that does not exist stops the
// construction; without handed ids, the enjoyment that starts on the reference date.
TEST_F(CalculoFerias, theEnjoymentItTakes)
{
    const qint64 p = periodo("2023-01-01", "2023-12-31");
    TCalculoFerias& semSequencia = ferias(p, gozo(p, {"2024-07-01", "2024-07-10", "N", "N", QVariant(), QVariant()}));
    EXPECT_EQ(semSequencia.Sequencia, 1);
    EXPECT_EQ(semSequencia.FeriasColetivasTipoLicencaRemunerada, 0);
    EXPECT_FALSE(semSequencia.CalcularMedias);
    EXPECT_TRUE(semSequencia.DescriminarCalculoMedias);
    TCalculoFerias& segunda = ferias(p, gozo(p, {"2024-08-01", "2024-08-10", "N", "S", 2, "2"}));
    EXPECT_EQ(segunda.Sequencia, 2);
    EXPECT_EQ(segunda.FeriasColetivasTipoLicencaRemunerada, 2);
    EXPECT_TRUE(segunda.FeriasColetivas);

    novaRodada();
    paga(tpFerias, tplNenhum, -1, TDateTime(2024, 6, 1));
    ana = pagamento->GetFuncionario(NaoDefinido, 999999, f);
    try {
        ana->GetCalculo();
        ADD_FAILURE() << "constructed";
    } catch (const ECalculoCreateError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Periodo aquisitivo não existe!"));
    }
    EXPECT_EQ(ana->CalculosFerias, 0);

    std::unique_ptr<TCalculo> procurado(TCalculo::CreateCalculo(ana, tpFerias, TDateTime(2024, 8, 1), 1, MinDateTime,
                                                                MinDateTime, nullptr, nullptr, nullptr, nullptr, false));
    auto& achado = dynamic_cast<TCalculoFerias&>(*procurado);
    EXPECT_EQ(achado.IDFerias, p);
    EXPECT_EQ(achado.DataInicioReferencia, TDateTime(2024, 8, 1));
    EXPECT_EQ(achado.DataFimReferencia, TDateTime(2024, 8, 10));
    EXPECT_TRUE(achado.PeriodoAquisitivoValido);
    EXPECT_FALSE(achado.PeriodoGozoValido);  // not checked until a setter runs

    std::unique_ptr<TCalculo> nenhum(TCalculo::CreateCalculo(ana, tpFerias, TDateTime(2024, 9, 1), 1, MinDateTime,
                                                             MinDateTime, nullptr, nullptr, nullptr, nullptr, false));
    EXPECT_FALSE(nenhum->Calcula());
    EXPECT_EQ(recusa(), QStringLiteral("Periodo de gozo não definido !"));
}

// While any vacation calculation of the employee lives, the admission is the record's own, not the
// RAIS date; freeing one of two leaves it so.
TEST_F(CalculoFerias, theRecordsAdmissionWhileAnyVacationLives)
{
    altera(f, QStringLiteral("RAIS_DATA_ADM = '2000-05-01'"));
    const qint64 p = periodo("2023-01-01", "2023-12-31");
    gozo(p, {"2024-07-01", "2024-07-10"});
    gozo(p, {"2024-08-01", "2024-08-10", "N", "N", 2});
    novaRodada();
    paga(tpMensal, tplNenhum, -1, TDateTime(2024, 6, 1));
    ana = pagamento->GetFuncionario(f, false, nullptr);
    EXPECT_EQ(ana->GetDataAdmissao(), TDateTime(2000, 5, 1));
    const auto cria = [&](const TDateTime& inicio) {
        return std::unique_ptr<TCalculo>(TCalculo::CreateCalculo(ana, tpFerias, inicio, 1, MinDateTime, MinDateTime,
                                                                 nullptr, nullptr, nullptr, nullptr, false));
    };
    auto julho = cria(TDateTime(2024, 7, 1));
    auto agosto = cria(TDateTime(2024, 8, 1));
    EXPECT_EQ(ana->GetDataAdmissao(), TDateTime(2001, 2, 1));
    julho.reset();
    EXPECT_EQ(ana->GetDataAdmissao(), TDateTime(2001, 2, 1));
    agosto.reset();
    EXPECT_EQ(ana->GetDataAdmissao(), TDateTime(2000, 5, 1));
}

// The events by the kind of insured person: the vacation pay (the recess for an intern), the
// one-third events, the contract salaries and the taxes of the vacation.
TEST_F(CalculoFerias, theEventsByKind)
{
    eventosDasFerias();
    struct Caso {
        int tipoSade;
        std::set<int> esperados;
    };
    const Caso casos[] = {
        {0, {2500, 1500, 1950, 1955, 750, 3200, 3100, 4500, 4550, 4750}},
        {4, {2501, 1950, 1955, 3200, 2150, 4500, 4550, 4750}},
    };
    const qint64 pessoa =
        valorSql(db(), "select ID_PESSOAS from FP_FUNCIONARIO_SADE where ID = :F", {{"F", f}}).toLongLong();
    executaSql(db(), "insert into GE_PESSOAS (ID, NOME_RED, NOME) values (9001, 'FILHO', 'FILHO')");
    executaSql(db(), "insert into FP_DEPENDENTES (ID, CODIGO, ID_PESSOA_RESP, ID_PESSOA_DEP) values (9001, '001', :P, 9001)",
               {{"P", pessoa}});
    for (const Caso& k : casos) {
        altera(f, QStringLiteral("TIPO_SADE = '%1', TIPO = '%2', DATA_OPC_FGTS = '2001-02-01'")
                      .arg(k.tipoSade)
                      .arg(k.tipoSade == 0 ? 'F' : 'S'));
        executaSql(db(), "delete from FP_DEPENDENTES_EMPRESA");
        if (k.tipoSade == 4)
            executaSql(db(), "insert into FP_DEPENDENTES_EMPRESA (ID, ID_DEPENDENTES, ID_FUNCSADE, DATA_INICIAL, FLAG, "
                             "TIPO) values (9001, 9001, :F, '2020-01-01', 'S', 'I')",
                       {{"F", f}});
        // late enough to be paid in double, which an intern never is
        const qint64 p = periodo("2022-01-01", "2022-12-31");
        TCalculoFerias& calc = ferias(p, gozo(p, {"2023-12-22", "2024-01-10"}));
        ASSERT_TRUE(calc.PeriodoGozoValido) << qPrintable(calc.MensagemPeriodoGozo);
        calc.CarregaEventosParaCalculo(true, true);
        std::set<int> esperados = k.esperados;
        if (k.tipoSade == 0)
            esperados.insert(2600);
        EXPECT_EQ(sistemas(calc), esperados) << "TIPO_SADE " << k.tipoSade;
    }
}

// Salary types 6 and 7 load no contract salary and say so once; a salary type missing stops.
TEST_F(CalculoFerias, theContractSalaryBySalaryType)
{
    eventosDasFerias();
    const qint64 p = periodo("2023-01-01", "2023-12-31");
    const qint64 g = gozo(p, {"2024-07-01", "2024-07-10"});
    for (const char* tipo : {"6", "7"}) {
        salarioDe("3000.00", tipo);
        TCalculoFerias& calc = ferias(p, g);
        calc.CarregaEventosParaCalculo(true, true);
        const std::set<int> numeros = sistemas(calc);
        EXPECT_FALSE(numeros.count(1950) || numeros.count(1955)) << tipo;
        EXPECT_TRUE(numeros.count(2500)) << tipo;
        ASSERT_EQ(run().Critica->Alertas().recordCount(), 1) << tipo;
        EXPECT_EQ(alerta().section(QLatin1Char('\r'), -1), QStringLiteral("Funcionário sem salário contratual definido."));
    }
}

// Calcula stops with a logged error: two cost centres, or a first 13th parcel already paid in
// another calculation of the year when this one pays it too.
TEST_F(CalculoFerias, refusesWhatItCannotCalculate)
{
    eventosDasFerias();
    altera(f, QStringLiteral("ID_CENTRO_CUSTO = %1").arg(centros[0]));
    const qint64 p = periodo("2023-01-01", "2023-12-31");
    const qint64 g = gozo(p, {"2024-07-01", "2024-07-10", "N", "N", 1, QVariant(), "S"});
    TCalculoFerias& dois = ferias(p, g);
    lanca(dois, 0, outros, nullptr, "1.00");
    lanca(dois, 1, outros, nullptr, "1.00");
    EXPECT_FALSE(dois.Calcula());
    EXPECT_EQ(recusa(), QStringLiteral("O calculo de ferias não pode ter mais de um centro de custo!"));

    executaSql(db(), "insert into FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, "
                     "DATAPAGAMENTO) values (9200, :F, 1090, '1', 'N', '2024-03-01', '2024-04-05')",
               {{"F", f}});
    executaSql(db(), "insert into FP_MOVIMENTO_EVENTOS (ID, ID_MOVIMENTO, ID_EVENTO, VALOR) values (9201, 9200, :E, 1500)",
               {{"E", id(3250)}});
    TCalculoFerias& parcela = ferias(p, g);
    EXPECT_FALSE(parcela.Calcula());
    EXPECT_TRUE(parcela.PrimeiraParcela13Paga);
    EXPECT_EQ(recusa(), QStringLiteral("Primeira parcela do 13º já foi paga!"));
}

// A negative net is logged as an error and nothing is added to cover it (the monthly kinds add
// 2400). Evaluated as Calcula does before it splits the vacation by month.
TEST_F(CalculoFerias, aNegativeNetIsLogged)
{
    sistema(2500, evento("2500", '1'));
    sistema(2400, evento("2400", '1'));
    const qint64 desconto = evento("0299", '2');
    salarioDe("3000.00", "6");  // no contract salary: only what was launched counts
    const qint64 p = periodo("2023-01-01", "2023-12-31");
    TCalculoFerias& calc = ferias(p, gozo(p, {"2024-07-01", "2024-07-10"}));
    lanca(calc, -1, id(2500), nullptr, "100.00");
    lanca(calc, -1, desconto, nullptr, "300.00");
    calc.CarregaEventosParaCalculo(true, true);
    calc.CalculaEventos(true, true, true, false);
    EXPECT_EQ(soma(calc, 4750), c("-200.00"));
    EXPECT_EQ(recusa(), QStringLiteral("Calculo de férias não pode ter saldo negativo!"));
    EXPECT_FALSE(calc.HaveEventosBySistema(2400));
}

}  // namespace

namespace {

// The vacation pay and the cash bonus of one enjoyment, evaluated in its calculation.
class PagamentoFerias : public CalculoFerias {
protected:
    void SetUp() override
    {
        CalculoFerias::SetUp();
        sistema(2500, evento("2500", '1'));
        sistema(2550, evento("2550", '1'));
        novaRodada();
    }
    // The calculation of the enjoyment with its events loaded; the launch, when given, first.
    TCalculoFerias& carregada(const Gozo& g, const std::function<void(TCalculoFerias&)>& lancamento = {})
    {
        const qint64 p = periodo("2023-01-01", "2023-12-31");
        TCalculoFerias& calc = ferias(p, gozo(p, g));
        EXPECT_TRUE(calc.PeriodoGozoValido) << qPrintable(calc.MensagemPeriodoGozo);
        if (lancamento)
            lancamento(calc);
        calc.CarregaEventosParaCalculo(true, true);
        return calc;
    }
    TEventoFerias& pagamentoDe(TCalculoFerias& calc) { return dynamic_cast<TEventoFerias&>(*de(calc, 2500)); }
    static std::vector<vcl::Currency> lista(std::initializer_list<const char*> valores)
    {
        std::vector<vcl::Currency> l;
        for (const char* v : valores)
            l.push_back(c(v));
        return l;
    }
};

// By the salary type and the company's month: each calendar month's share of the days and of the
// pay, the vacation paying their sum.
TEST_F(PagamentoFerias, theVacationPayAndItsMonths)
{
    struct Caso {
        const char* nome;
        const char* salario;
        const char* tipo;
        const char* modo;      // the company's monthly mode
        bool trintaDias;       // parameter 490: months of 30 days
        Gozo gozo;
        const char* referenciaLancada;  // nullptr: none
        const char* valorLancado;       // nullptr: none
        const char* referencia;
        std::vector<vcl::Currency> referencias, valores;
        const char* valor;
    };
    const Caso casos[] = {
        {"30-day months", "3000.00", "1", "D", true, {"2024-07-20", "2024-08-18"}, nullptr, nullptr, "30.00",
         lista({"12.00", "18.00"}), lista({"1200.00", "1800.00"}), "3000.00"},
        // the calendar's days do not count: a vacation day is the salary over 30 (CLT arts. 64, 142)
        {"calendar days", "3000.00", "1", "D", false, {"2024-07-20", "2024-08-18"}, nullptr, nullptr, "30.00",
         lista({"12.00", "18.00"}), lista({"1200.00", "1800.00"}), "3000.00"},
        {"one month", "3000.00", "1", "D", false, {"2024-07-01", "2024-07-10"}, nullptr, nullptr, "10.00",
         lista({"10.00"}), lista({"1000.00"}), "1000.00"},
        {"a share that rounds", "3000.00", "1", "D", true, {"2024-07-22", "2024-08-11"}, "20", nullptr, "20.00",
         lista({"9.52", "10.48"}), lista({"952.00", "1048.00"}), "2000.00"},
        {"daily", "100.00", "4", "D", false, {"2024-07-01", "2024-07-15"}, nullptr, nullptr, "15.00",
         lista({"15.00"}), lista({"1500.00"}), "1500.00"},
        {"fortnightly", "1500.00", "2", "D", false, {"2024-07-10", "2024-07-24"}, nullptr, nullptr, "15.00",
         lista({"15.00"}), lista({"1500.00"}), "1500.00"},
        {"hours", "3000.00", "1", "H", true, {"2024-07-20", "2024-08-18"}, nullptr, nullptr, "220.00",
         lista({"88.00", "132.00"}), lista({"1200.00", "1800.00"}), "3000.00"},
        {"a set value by calendar days", "3000.00", "1", "D", true, {"2024-07-20", "2024-08-18"}, nullptr, "2100.00",
         "30.00", lista({"12.00", "18.00"}), lista({"840.00", "1260.00"}), "2100.00"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        executaSql(db(), "delete from FP_PARAMETRO_VALORES where ID_PARAMETRO = 490");
        if (k.trintaDias)
            parametro(490, "2");
        modo(k.modo, "0");
        salarioDe(k.salario, k.tipo);
        TCalculoFerias& calc = carregada(k.gozo, [&](TCalculoFerias& c) {
            if (k.referenciaLancada || k.valorLancado)
                lanca(c, -1, id(2500), k.referenciaLancada, k.valorLancado);
        });
        TEventoFerias& pagamento = pagamentoDe(calc);
        EXPECT_EQ(pagamento.GetValor(), c(k.valor));
        EXPECT_EQ(pagamento.Referencia(), c(k.referencia));
        EXPECT_EQ(pagamento.QuantidadeMeses, int(k.valores.size()));
        EXPECT_EQ(pagamento.MesesReferencia, k.referencias);
        EXPECT_EQ(pagamento.MesesValor, k.valores);
        ASSERT_FALSE(pagamento.MesesInicio.empty());
        EXPECT_EQ(pagamento.MesesInicio.front(), TDateTime(QDate::fromString(QLatin1String(k.gozo.inicio), Qt::ISODate)));
        EXPECT_EQ(pagamento.MesesFim.back(), TDateTime(QDate::fromString(QLatin1String(k.gozo.fim), Qt::ISODate)));
    }
}

// Inside a termination the pay is the salary for the days, with no months; a salary type without a
// rule pays 0 and says so, unless a value was launched.
TEST_F(PagamentoFerias, inATerminationAndWithoutARule)
{
    TCalculoFerias& rescisao = ferias(periodo("2023-01-01", "2023-12-31"));
    rescisao.NaRescisao = true;
    rescisao.CalcularMedias = false;
    rescisao.SetDataInicioReferencia(TDateTime(2024, 7, 1));
    rescisao.SetDataFimReferencia(TDateTime(2024, 7, 30));
    rescisao.CarregaEventosParaCalculo(true, true);
    EXPECT_EQ(pagamentoDe(rescisao).GetValor(), c("3000.00"));
    EXPECT_EQ(pagamentoDe(rescisao).QuantidadeMeses, 0);

    for (const char* tipo : {"6", "7"}) {
        salarioDe("3000.00", tipo);
        TCalculoFerias& calc = carregada({"2024-07-01", "2024-07-10"});
        EXPECT_EQ(pagamentoDe(calc).GetValor(), c("0.00")) << tipo;
        EXPECT_EQ(pagamentoDe(calc).QuantidadeMeses, 0);
        ASSERT_EQ(run().Critica->Alertas().recordCount(), 2);  // the contract salary's, then this
        EXPECT_EQ(alerta(1).section(QLatin1Char('\r'), -1), QStringLiteral("Férias não calculadas para este tipo de salário."));
        TCalculoFerias& lancada = carregada({"2024-07-01", "2024-07-10"}, [&](TCalculoFerias& c) {
            lanca(c, -1, id(2500), nullptr, "500.00");
        });
        EXPECT_EQ(pagamentoDe(lancada).GetValor(), c("500.00")) << tipo;
    }
}

// The cash bonus: only in a vacation; an hourly worker's hours of the bonus days; a monthly
// salary over the calculation's days of the month, the vacation back at 30 days afterwards.
TEST_F(PagamentoFerias, theCashBonus)
{
    TCalculo& mensal = calculo();
    mensal.CarregaEventosParaCalculo(true, true);
    mensal.GetItems(0)->AddEventobySISTEMA(2550);
    mensal.CalculaEventos(false, false, false, false);
    // said at each read of it, the totals' included
    QStringList ditos = alertas();
    ditos.removeDuplicates();
    EXPECT_EQ(ditos, QStringList{QStringLiteral("Evento de abono pecuniario so pode ser calculado em férias!")});
    EXPECT_NE(de(mensal, 2550)->EstadoEvento(), ecCalculado);

    salarioDe("10.00", "5");
    TCalculoFerias& horista = carregada({"2024-07-01", "2024-07-20", "S"});
    EXPECT_EQ(de(horista, 2550)->GetValor(), c("733.33"));
    EXPECT_EQ(de(horista, 2550)->Referencia(), c("73.3333"));

    salarioDe("3000.00", "1");
    // the bonus days are days of 30 whatever the company's months count (CLT art. 143)
    for (const auto& [trinta, valor] : {std::pair{false, "1000.00"}, std::pair{true, "1000.00"}}) {
        executaSql(db(), "delete from FP_PARAMETRO_VALORES where ID_PARAMETRO = 490");
        if (trinta)
            parametro(490, "2");
        novaRodada();
        TCalculoFerias& calc = carregada({"2024-07-01", "2024-07-20", "S"});
        EXPECT_EQ(de(calc, 2550)->GetValor(), c(valor)) << trinta;
        EXPECT_EQ(calc.GetDiasNoMes(), 30);
    }
    for (const char* tipo : {"6", "7"}) {
        salarioDe("3000.00", tipo);
        TCalculoFerias& calc = carregada({"2024-07-01", "2024-07-20", "S"});
        EXPECT_EQ(de(calc, 2550)->GetValor(), c("0.00"));
        EXPECT_EQ(alerta(run().Critica->Alertas().recordCount() - 1).section(QLatin1Char('\r'), -1),
                  QStringLiteral("Abono pecuniário não calculado para este tipo de salário."));
    }
}

}  // namespace

namespace {

// The averages of a commission paid 300.00 a month over 2023, the acquisition period.
class MediasFerias : public CalculoFerias {
protected:
    void SetUp() override
    {
        CalculoFerias::SetUp();
        sistema(2500, evento("2500", '1'));
        sistema(2550, evento("2550", '1'));
        sistema(2650, evento("2650", '1'));
        sistema(4850, evento("4850", '1'));
        comissao = evento("0700", '1');
        media = evento("0701", '1');
        executaSql(db(), "insert into FP_EVENTOS_MEDIAS (ID_EVENTO, ID_EVENTOS_MEDIA, TP_MEDIA) values (:E, :M, '1')",
                   {{"E", comissao}, {"M", media}});
        for (int mes = 1; mes <= 12; ++mes) {
            executaSql(db(), "insert into FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, "
                             "DATA_REF, DATAPAGAMENTO) values (:I, :F, 1090, '1', 'N', :D, :D)",
                       {{"I", 9300 + mes}, {"F", f}, {"D", QDate(2023, mes, 1)}});
            executaSql(db(), "insert into FP_MOVIMENTO_EVENTOS (ID, ID_MOVIMENTO, ID_EVENTO, VALOR) values (:I, :M, :E, 300)",
                       {{"I", 9400 + mes}, {"M", 9300 + mes}, {"E", comissao}});
        }
        novaRodada();
    }
    // 20 days from 1 July 2024 and 10 sold, evaluated with the adjustments; the alerts' texts.
    TCalculoFerias& avaliada(const char* discrimina = "S", const char* inicio = "2023-01-01", const char* fim = "2023-12-31")
    {
        const qint64 p = periodo(inicio, fim);
        TCalculoFerias& calc = ferias(p, gozo(p, {"2024-07-01", "2024-07-20", "S", "N", 1, {}, "N", "S", discrimina}));
        EXPECT_EQ(calc.DiasTrabalhados, c("20.00"));
        EXPECT_EQ(calc.DiasAbono, c("10.00"));
        calc.CarregaEventosParaCalculo(true, true);
        calc.CalculaEventos(false, false, true, false);
        return calc;
    }
    vcl::Currency valor(TCalculo& calc, qint64 evento)
    {
        TEvento* e = calc.FindEvento(evento);
        return e ? e->GetValor() : NaoDefinidoCurrency;
    }

    qint64 comissao = 0, media = 0;
    // said once, in one wording, by the averages that use the C.L.T.'s months
    const QString semSindicatoMeses = QStringLiteral("O funcionário não possui sindicato, a C.L.T. será usada nas médias.");
};

// Parameter 130 '1': the average of 300.00 for 20 + 10 days is 300.00, of which 100.00, the bonus
// days' share, goes to 2650; an evaluation again leaves both. Without the parameter the same, the
// sold days' averages being theirs (CLT art. 143) and untaxed, and nothing to say; '2', the
// office's choice, the whole 300.00.
TEST_F(MediasFerias, theBonusDaysShare)
{
    parametro(130, "1");
    novaRodada();
    TCalculoFerias& calc = avaliada();
    EXPECT_EQ(valor(calc, media), c("200.00"));
    EXPECT_EQ(soma(calc, 2650), c("100.00"));
    calc.CalculaEventos(false, false, true, false);
    EXPECT_EQ(valor(calc, media), c("200.00"));
    EXPECT_EQ(soma(calc, 2650), c("100.00"));
    EXPECT_EQ(alertas(), (QStringList{semSindicatoMeses}));

    executaSql(db(), "delete from FP_PARAMETRO_VALORES where ID_PARAMETRO = 130");
    novaRodada();
    TCalculoFerias& semParametro = avaliada();
    EXPECT_EQ(valor(semParametro, media), c("200.00"));
    EXPECT_EQ(soma(semParametro, 2650), c("100.00"));
    EXPECT_EQ(alertas(), (QStringList{semSindicatoMeses}));

    parametro(130, "2");
    novaRodada();
    TCalculoFerias& integradas = avaliada();
    EXPECT_EQ(valor(integradas, media), c("300.00"));
    EXPECT_FALSE(integradas.HaveEventosBySistema(2650));
}

// Not kept apart, the averages of the enjoyed days end in one 4850, the sold days' in 2650; a 4850
// launched takes their place.
TEST_F(MediasFerias, inOneEvent)
{
    TCalculoFerias& calc = avaliada("N");
    EXPECT_EQ(calc.FindEvento(media), nullptr);
    EXPECT_EQ(soma(calc, 4850), c("200.00"));
    EXPECT_EQ(soma(calc, 2650), c("100.00"));  // the sold days' share

    const qint64 p = periodo("2023-01-01", "2023-12-31");
    TCalculoFerias& lancada = ferias(p, gozo(p, {"2024-07-01", "2024-07-20", "S", "N", 1, {}, "N", "S", "N"}));
    lanca(lancada, -1, id(4850), nullptr, "50.00");
    lancada.CarregaEventosParaCalculo(true, true);
    lancada.CalculaEventos(false, false, true, false);
    EXPECT_EQ(lancada.FindEvento(media), nullptr);
    EXPECT_EQ(soma(lancada, 4850), c("50.00"));
}

// The union's window: the acquisition period's whole months, or the twelve months before the
// enjoyment's; no month count configured: no average and one alert.
TEST_F(MediasFerias, theUnionsWindowAndMonths)
{
    parametro(130, "2");
    executaSql(db(), "insert into FP_SINDICATOS (ID, CODIGO, NOME, TIPO) values (81, '001', 'COMERCIARIOS', 'F')");
    executaSql(db(), "insert into FP_SIND_FUNCIONARIOS (ID_SINDICATOS, MES_DISSIDIO, MES_MED_FER_1, PERMEDFER, "
                     "PERMEDCOM) "
                     "values (81, '05', 12, '2', '1')");
    salario(f, "2024-01-01", "3000.00", "1", "1", 81);
    // June 2024 inside the twelve months before July, June 2023 out of them
    executaSql(db(), "insert into FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, "
                     "DATAPAGAMENTO) values (9500, :F, 1090, '1', 'N', '2024-06-01', '2024-07-05')",
               {{"F", f}});
    executaSql(db(), "insert into FP_MOVIMENTO_EVENTOS (ID, ID_MOVIMENTO, ID_EVENTO, VALOR) values (9501, 9500, :E, 1500)",
               {{"E", comissao}});
    novaRodada();
    // July 2023 to June 2024: six months of 300.00 and June's 1500.00 over 12
    EXPECT_EQ(valor(avaliada(), media), c("275.00"));
    EXPECT_TRUE(alertas().isEmpty()) << qPrintable(alertas().join('|'));

    // the period from 15 March 2023 to 14 March 2024: March 2023 to February 2024, ten months of
    // 300.00 over 12
    executaSql(db(), "update FP_SIND_FUNCIONARIOS set PERMEDFER = '1'");
    novaRodada();
    EXPECT_EQ(valor(avaliada("S", "2023-03-15", "2024-03-14"), media), c("250.00"));

    executaSql(db(), "update FP_SIND_FUNCIONARIOS set MES_MED_FER_1 = 0");
    novaRodada();
    TCalculoFerias& nenhuma = avaliada();
    EXPECT_EQ(nenhuma.FindEvento(media), nullptr);
    EXPECT_EQ(alertas(), QStringList{QStringLiteral("Sindicato do funcionário não possui configuração de média de férias, "
                                                    "as médias não serão calculadas!")});
}

}  // namespace

namespace {

// A commission earner with no fixed salary, on vacation from 20 July to 18 August 2024 for the
// acquisition period of 2023: the commission paid 3000.00 a month over 2023 and 4500.00 in June
// 2024, the contract salary's average event 2400.00 in December 2023.
class SalarioVariavelFerias : public CalculoFerias {
protected:
    void SetUp() override
    {
        CalculoFerias::SetUp();
        sistema(2500, evento("2500", '1'));
        comissao = evento("0700", '1');
        sistema(1450, comissao);
        contratual = evento("0710", '1');
        sistema(2000, contratual);
        for (int mes = 1; mes <= 12; ++mes)
            pago(QDate(2023, mes, 1), comissao, "3000");
        pago(QDate(2024, 6, 1), comissao, "4500");
        pago(QDate(2023, 12, 1), contratual, "2400", 2);
        executaSql(db(), "insert into FP_SINDICATOS (ID, CODIGO, NOME, TIPO) values (81, '001', 'COMERCIARIOS', 'F')");
        executaSql(db(), "insert into FP_SIND_FUNCIONARIOS (ID_SINDICATOS, MES_DISSIDIO, PERMEDFER, PERMEDCOM) "
                         "values (81, '05', '1', '1')");
        semSalario("1");
    }
    // A stored monthly payroll of the month paying the event (a second payroll of the month by its sequence).
    void pago(const QDate& mes, qint64 evento, const char* valor, int sequencia = 1)
    {
        const qint64 movimento = valorSql(db(), "select gen_id(GEN_FP_MOVIMENTO_ID, 1) from RDB$DATABASE").toLongLong();
        executaSql(db(), "insert into FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, "
                         "DATAPAGAMENTO) values (:I, :F, 1090, :S, 'N', :D, :D)",
                   {{"I", movimento}, {"F", f}, {"S", QString::number(sequencia)}, {"D", mes}});
        executaSql(db(), "insert into FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_EVENTO, VALOR) values (:M, :E, :V)",
                   {{"M", movimento}, {"E", evento}, {"V", valor}});
    }
    // The salary row of value 0 of the type, in the union or not.
    void semSalario(const char* tipo, bool sindicalizada = false)
    {
        executaSql(db(), "delete from FP_FUNCIONARIO_SADE_SALARIO");
        salario(f, "2001-02-01", "0", tipo, "1", sindicalizada ? QVariant(81) : QVariant());
        novaRodada();
    }
    // The union's windows and commission month counts.
    void sindicato(const char* permedcom, const char* permedfer, int meses)
    {
        executaSql(db(), "update FP_SIND_FUNCIONARIOS set PERMEDCOM = :C, PERMEDFER = :F, MES_MED_COM_1 = :M",
                   {{"C", permedcom}, {"F", permedfer}, {"M", meses}});
        semSalario("1", true);
    }
    TCalculoFerias& gozando(const Gozo& g = {"2024-07-20", "2024-08-18"})
    {
        const qint64 p = periodo("2023-01-01", "2023-12-31");
        TCalculoFerias& calc = ferias(p, gozo(p, g));
        EXPECT_TRUE(calc.PeriodoGozoValido) << qPrintable(calc.MensagemPeriodoGozo);
        return calc;
    }

    qint64 comissao = 0, contratual = 0;
    const QString semSindicato = QStringLiteral("O funcionário não possui sindicato, a C.L.T. será usada na comissão.");
};

// The commission's average over the union's window and month counts, else over the acquisition
// period's 12 months; a union counting no month gives 0 without looking further.
TEST_F(SalarioVariavelFerias, theCommissionsAverageByTheUnion)
{
    struct Caso {
        const char* nome;
        const char* permedcom;  // nullptr: no union
        int meses;
        const char* salario;
        QStringList alertas;
    };
    const Caso casos[] = {
        {"no union: 2023 over 12", nullptr, 0, "3000.00", {semSindicato}},
        {"the acquisition period", "1", 12, "3000.00", {}},
        {"July 2023 to June 2024 over 12", "2", 12, "1875.00", {}},
        {"April to June 2024 over 3", "2", 3, "1500.00", {}},
        {"no month counted", "2", 0, "0.00", {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        if (k.permedcom)
            sindicato(k.permedcom, "1", k.meses);
        else
            semSalario("1");
        TCalculoFerias& calc = gozando();
        EXPECT_EQ(calc.GetValorSalarioVariavel(), c(k.salario));
        EXPECT_EQ(calc.CacheSalarioVariavel, c(k.salario));
        EXPECT_EQ(alertas(), k.alertas);
        // an averaged commission stays out of the vacation's own averages
        EXPECT_EQ(calc.ListaEventosAssociados->FindEvento(comissao), k.meses > 0 || !k.permedcom);
    }
}

// The vacation pay of the variable salary: a month's salary over the days of each month, or the
// fortnightly salary type's V × days / 30.
TEST_F(SalarioVariavelFerias, paysTheVacation)
{
    parametro(490, "2");
    semSalario("1");
    TCalculoFerias& mensal = gozando();
    mensal.CarregaEventosParaCalculo(true, true);
    const auto& pagamento = dynamic_cast<TEventoFerias&>(*de(mensal, 2500));
    EXPECT_EQ(de(mensal, 2500)->GetValor(), c("3000.00"));
    EXPECT_EQ(pagamento.MesesValor, (std::vector<vcl::Currency>{c("1200.00"), c("1800.00")}));

    semSalario("2");
    TCalculoFerias& quinzenal = gozando({"2024-07-10", "2024-07-24"});
    quinzenal.CarregaEventosParaCalculo(true, true);
    EXPECT_EQ(de(quinzenal, 2500)->GetValor(), c("1500.00"));
}

// Commissions netting 0 give way to the contract salary's average over 12 months of the vacation
// averages' window; a net below 0 is 0; a failed evaluation is said and gives 0, once.
TEST_F(SalarioVariavelFerias, theContractSalaryThenZero)
{
    executaSql(db(), "delete from FP_MOVIMENTO_EVENTOS where ID_EVENTO = :E", {{"E", comissao}});
    struct Caso {
        const char* mes;        // the contract salary's month
        const char* permedfer;  // nullptr: no union
        const char* salario;
    };
    // 2400.00 over 12 months of 2023, or of July 2023 to June 2024
    const Caso casos[] = {
        {"2023-12-01", nullptr, "200.00"},
        {"2024-02-01", nullptr, "0.00"},
        {"2024-02-01", "1", "0.00"},
        {"2024-02-01", "2", "200.00"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.mes) + " " + (k.permedfer ? k.permedfer : "-"));
        executaSql(db(), "update FP_MOVIMENTO set DATA_REF = :D where SEQUENCIA = '2'", {{"D", k.mes}});
        if (k.permedfer)
            sindicato("1", k.permedfer, 12);
        else
            semSalario("1");
        EXPECT_EQ(gozando().GetValorSalarioVariavel(), c(k.salario));
    }

    // a deduction among the commission events: below 0, so 0
    const qint64 estorno = evento("0720", '2');
    sistema(1450, estorno);
    pago(QDate(2023, 6, 1), estorno, "1200", 3);
    semSalario("1");
    EXPECT_EQ(gozando().GetValorSalarioVariavel(), c("0.00"));

    // an hours commission of someone with no monthly hours cannot be evaluated: said, and 0 kept
    executaSql(db(), "update FP_EVENTOS set TIPO = 'H' where ID = :E", {{"E", estorno}});
    executaSql(db(), "update FP_MOVIMENTO_EVENTOS set REFERENCIA = 10 where ID_EVENTO = :E", {{"E", estorno}});
    altera(f, QStringLiteral("JORNADA_SEMANAL = 0"));
    semSalario("1");
    TCalculoFerias& falha = gozando();
    EXPECT_EQ(falha.GetValorSalarioVariavel(), c("0.00"));
    EXPECT_EQ(falha.CacheSalarioVariavel, c("0.00"));
    EXPECT_EQ(alertas(), (QStringList{semSindicato, QStringLiteral("Salario variavel - Calculo intermediario nao realizado!")}));
    EXPECT_EQ(falha.GetValorSalarioVariavel(), c("0.00"));
    EXPECT_EQ(alertas().size(), 2);
}

}  // namespace

namespace {

// A vacation of the 2023 acquisition period split by calendar month, 30-day months: vacation pay,
// its INSS on the 2024 table, a deduction and the income tax launched.
class DivisaoFerias : public CalculoFerias {
protected:
    void SetUp() override
    {
        CalculoFerias::SetUp();
        parametro(490, "2");
        sistema(2500, evento("2500", '1'));
        sistema(2501, evento("2501", '1'));
        sistema(2400, evento("2400", '1'));
        inss = id(3100);
        compoe(inss, id(2500));
        testefolha::insereTabela(db(), inss, QDate(2024, 1, 1), testefolha::Inss2024);
        irrf = evento("3200", '2');
        sistema(3200, irrf);
        sistema(2150, evento("2150", '2'));
        desconto = evento("0600", '2');
        novaRodada();
    }
    // The enjoyment's calculation, its launches made and calculated, or only loaded and evaluated.
    TCalculoFerias& calculada(const Gozo& g, const std::function<void(TCalculoFerias&)>& lancamento = {})
    {
        const qint64 p = periodo("2023-01-01", "2023-12-31");
        TCalculoFerias& calc = ferias(p, gozo(p, g));
        if (lancamento)
            lancamento(calc);
        EXPECT_TRUE(calc.Calcula()) << qPrintable(erro());
        EXPECT_EQ(run().Critica->QuantidadeErros(), 0) << qPrintable(erro());
        return calc;
    }
    // The values of the event in each month.
    static std::vector<vcl::Currency> nosMeses(TCalculoFerias& calc, qint64 evento)
    {
        std::vector<vcl::Currency> valores;
        for (int i = 0; calc.Intermediarios && i < calc.Intermediarios->count(); ++i) {
            TEvento* e = calc.Intermediarios->GetItems(i)->FindEvento(evento);
            valores.push_back(e ? e->GetValor() : NaoDefinidoCurrency);
        }
        return valores;
    }
    static std::vector<vcl::Currency> lista(std::initializer_list<const char*> valores)
    {
        std::vector<vcl::Currency> l;
        for (const char* v : valores)
            l.push_back(c(v));
        return l;
    }

    qint64 inss = 0, irrf = 0, desconto = 0;
};

// One intermediate calculation per month, dated its first day, over the enjoyment's days in it; each
// event's month shares add up to the vacation's amount; a launched INSS is shared, not worked out.
TEST_F(DivisaoFerias, oneIntermediateCalculationPerMonth)
{
    TCalculoFerias& julho = calculada({"2024-07-01", "2024-07-10"});
    ASSERT_EQ(julho.Intermediarios->count(), 1);
    const TCalculoIntermediario* unico = julho.Intermediarios->GetItems(0);
    EXPECT_EQ(unico->DataReferencia, TDateTime(2024, 7, 1));
    EXPECT_EQ(unico->DataInicioReferencia, TDateTime(2024, 7, 1));
    EXPECT_EQ(unico->DataFimReferencia.date(), QDate(2024, 7, 10));
    EXPECT_EQ(unico->CalculoFerias, &julho);
    for (int n : {2500, 3100, 4500, 4550, 4750})
        EXPECT_EQ(nosMeses(julho, id(n)), std::vector<vcl::Currency>{de(julho, n)->GetValor()}) << n;

    struct Caso {
        const char* nome;
        qint64 evento;
        std::vector<vcl::Currency> meses;
    };
    TCalculoFerias& calc = calculada({"2024-07-20", "2024-08-18"}, [&](TCalculoFerias& c) {
        lanca(c, -1, desconto, nullptr, "100.00");
        lanca(c, -1, inss, nullptr, "250.00");
    });
    ASSERT_EQ(calc.Intermediarios->count(), 2);
    const TCalculoIntermediario* agosto = calc.Intermediarios->GetItems(1);
    EXPECT_EQ(calc.Intermediarios->GetItems(0)->DataReferencia, TDateTime(2024, 7, 1));
    EXPECT_EQ(calc.Intermediarios->GetItems(0)->DataInicioReferencia, TDateTime(2024, 7, 20));
    EXPECT_EQ(calc.Intermediarios->GetItems(0)->DataFimReferencia.date(), QDate(2024, 7, 31));
    EXPECT_EQ(agosto->DataReferencia, TDateTime(2024, 8, 1));
    EXPECT_EQ(agosto->DataInicioReferencia, TDateTime(2024, 8, 1));
    EXPECT_EQ(agosto->DataFimReferencia.date(), QDate(2024, 8, 18));
    const Caso casos[] = {
        {"vacation pay", id(2500), lista({"1200.00", "1800.00"})},
        {"a launched deduction", desconto, lista({"40.00", "60.00"})},
        {"a launched INSS", inss, lista({"100.00", "150.00"})},
        {"net pay", id(4750), lista({"1060.00", "1590.00"})},
    };
    for (const Caso& k : casos) {
        EXPECT_EQ(nosMeses(calc, k.evento), k.meses) << k.nome;
        EXPECT_EQ(k.meses[0] + k.meses[1], calc.FindEvento(k.evento)->GetValor()) << k.nome;
    }
}

// The INSS of the months: each month's portion with its own table and ceiling (Lei 8.212/91 art. 28
// par. 5), above the ceiling too, the vacation's their sum: 15.000,00 from 20/07/2024 is July's
// 6.000,00, x 14 % - 181,18 = 658,82, and August's 9.000,00, the ceiling's 908,86.
TEST_F(DivisaoFerias, theInssOfTheMonths)
{
    struct Caso {
        const char* salario;
        std::vector<vcl::Currency> meses;
        const char* ferias;
    };
    const Caso casos[] = {
        {"15000.00", lista({"658.82", "908.86"}), "1567.68"},
        {"3000.00", lista({"90.00", "140.82"}), "230.82"},
    };
    for (const Caso& k : casos) {
        salarioDe(k.salario, "1");
        TCalculoFerias& calc = calculada({"2024-07-20", "2024-08-18"});
        EXPECT_EQ(nosMeses(calc, inss), k.meses) << k.salario;
        EXPECT_EQ(de(calc, 3100)->GetValor(), c(k.ferias)) << k.salario;
        EXPECT_EQ(soma(calc, 4750), de(calc, 2500)->GetValor() - c(k.ferias)) << k.salario;
    }
}

// A court order of 30 % of the net pay on a vacation of 9,200.00 in July 2024: the net is the pay
// less its INSS (908.86, the ceiling) and its income tax, which the alimony lowers; solved
// together: 2,258.44 of alimony and 762.99 of tax.
TEST_F(DivisaoFerias, theAlimonyOnTheNetPayOfTheVacation)
{
    salarioDe("9200.00", "1");
    const qint64 pensao = evento("0172", '2');
    sistema(1700, pensao);
    compoe(pensao, id(2500));
    executaSql(db(), "insert into FP_EVENTOS_COMPOSICAO (ID_EVENTOS, ID_EVENTOS_COMPOSICAO, SINAL) values (:E, :C, 1)",
               {{"E", irrf}, {"C", id(2500)}});
    for (qint64 parte : {inss, id(2150), pensao})
        executaSql(db(), "insert into FP_EVENTOS_COMPOSICAO (ID_EVENTOS, ID_EVENTOS_COMPOSICAO, SINAL) values (:E, :C, -1)",
                   {{"E", irrf}, {"C", parte}});
    testefolha::insereTabela(db(), irrf, QDate(2024, 2, 1), testefolha::Irrf2024);
    executaSql(db(), "insert into FP_CONFIG_PENSAO (ID, CODIGO, DESCRICAO, TIPO, EVENTO_FERIAS) values (1, '001', "
                     "'PENSAO', 'L', :E)",
               {{"E", pensao}});
    executaSql(db(), "insert into FP_PENSAO_FUNCIONARIO (ID, CODIGO, ID_FUNC_SADE, ID_CONFIG_PENSAO, PERC_VALOR_TOTAL, "
                     "DATA_INICIAL) values (1, '001', :F, 1, 30, '2020-01-01')",
               {{"F", f}});
    novaRodada();
    TCalculoFerias& calc = calculada({"2024-07-01", "2024-07-30"});
    EXPECT_EQ(de(calc, 2500)->GetValor(), c("9200.00"));
    EXPECT_EQ(soma(calc, 3100), c("908.86"));
    ASSERT_NE(calc.FindEvento(pensao), nullptr);
    EXPECT_EQ(calc.FindEvento(pensao)->GetValor(), c("2258.44"));
    EXPECT_EQ(soma(calc, 3200), c("762.99"));
    EXPECT_EQ(soma(calc, 4750), c("5269.71"));
}

// The income tax of the vacation withheld month by month up to each month's net pay, never below 0;
// what is left goes to the last month. An intern has no INSS to split.
TEST_F(DivisaoFerias, theIncomeTaxMonthByMonth)
{
    // no INSS: it takes in nothing
    executaSql(db(), "delete from FP_EVENTOS_COMPOSICAO where ID_EVENTOS = :E", {{"E", inss}});
    salarioDe("500.00", "1");
    struct Caso {
        const char* irrf;
        const char* descontoEmJulho;  // a deduction of July's alone
        std::vector<vcl::Currency> meses;
    };
    // July's net 200.00, August's 300.00
    const Caso casos[] = {
        {"300.00", nullptr, lista({"200.00", "100.00"})},
        {"300.00", "200.00", lista({"0.00", "300.00"})},
        {"300.00", "250.00", lista({"0.00", "300.00"})},
        {"450.00", "150.00", lista({"50.00", "400.00"})},
    };
    for (const Caso& k : casos) {
        TCalculoFerias& calc =
            calculada({"2024-07-20", "2024-08-18"}, [&](TCalculoFerias& c) { lanca(c, -1, irrf, nullptr, k.irrf); });
        TCalculosIntermediarios meses(&calc);
        meses.EventoFerias = dynamic_cast<TEventoFerias*>(meses.EventosFerias.at(0));
        meses.CarregaEventosDasFerias();
        meses.Calcula();
        if (k.descontoEmJulho)
            meses.GetItems(0)->AddEvento(desconto, ana->ID_CENTRO_CUSTO, NaoDefinidoCurrency,
                                         c(k.descontoEmJulho), NaoDefinidoCurrency, NaoDefinidoCurrency);
        meses.ReprocessaCalculoFeriaseIntermediarios();
        std::vector<vcl::Currency> retido;
        for (int i = 0; i < meses.count(); ++i)
            retido.push_back(meses.GetItems(i)->FindEvento(irrf)->GetValor());
        EXPECT_EQ(retido, k.meses) << k.irrf << " " << (k.descontoEmJulho ? k.descontoEmJulho : "-");
        if (!k.descontoEmJulho) {
            EXPECT_EQ(nosMeses(calc, irrf), k.meses);
        }
    }

    altera(f, QStringLiteral("TIPO_SADE = '4', TIPO = 'S'"));
    novaRodada();
    TCalculoFerias& estagiario =
        calculada({"2024-07-20", "2024-08-18"}, [&](TCalculoFerias& c) { lanca(c, -1, irrf, nullptr, "300.00"); });
    EXPECT_EQ(estagiario.Intermediarios->SistemaINSS, NaoDefinido);
    EXPECT_EQ(nosMeses(estagiario, id(2501)), lista({"200.00", "300.00"}));
    EXPECT_EQ(nosMeses(estagiario, irrf), lista({"200.00", "100.00"}));
}

}  // namespace

namespace {

using testsupport::contaLinhas;
using testsupport::linhasSql;
using testsupport::valoresSql;

// A vacation of 20 July to 18 August 2024 on a salary of 500.00 (200.00 in July, 300.00 in August)
// with 300.00 of income tax launched (200.00 and 100.00), stored and read back.
class FeriasGravadas : public DivisaoFerias {
protected:
    void SetUp() override
    {
        DivisaoFerias::SetUp();
        sistema(3050, evento("3050", '3'));
        executaSql(db(), "delete from FP_EVENTOS_COMPOSICAO where ID_EVENTOS = :E", {{"E", inss}});
        salarioDe("500.00", "1");
        p = periodo("2023-01-01", "2023-12-31");
    }
    // The vacation calculated: a new enjoyment (dates given) or a stored one moved to the dates.
    TCalculoFerias& calculada(qint64 idGozo = NaoDefinido)
    {
        TCalculoFerias& calc = ferias(p, idGozo);
        calc.SetDataInicioReferencia(TDateTime(2024, 7, 20));
        calc.SetDataFimReferencia(TDateTime(2024, 8, 18));
        EXPECT_TRUE(calc.PeriodoGozoValido) << qPrintable(calc.MensagemPeriodoGozo);
        lanca(calc, -1, irrf, nullptr, "300.00");
        lanca(calc, -1, desconto, nullptr, "0.00");
        EXPECT_TRUE(calc.Calcula()) << qPrintable(erro());
        return calc;
    }
    // A stored monthly payroll of the month.
    void mensal(const char* mes)
    {
        executaSql(db(), "insert into FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF) "
                         "values (gen_id(GEN_FP_MOVIMENTO_ID, 1), :F, 1090, '1', 'N', :D)",
                   {{"F", f}, {"D", mes}});
    }
    QStringList mensais() { return valoresSql(db(), "select DATA_REF from FP_MOVIMENTO where ID_TP_PAGAMENTO = 1090 order by 1"); }
    QStringList meses() { return valoresSql(db(), "select DATA_INI || ' ' || DATA_FIM from FP_MOVIMENTO_FERIAS order by DATA_INI"); }
    // The codes of the events stored in the month starting on the day.
    QStringList doMes(const char* inicio)
    {
        return valoresSql(db(), "select E.CODIGO || ' ' || coalesce(M.VALOR, -1) from FP_MOVIMENTO_FERIAS_EVENTOS M join "
                                "FP_EVENTOS E on E.ID = M.ID_EVENTO join FP_MOVIMENTO_FERIAS F on F.ID = "
                                "M.ID_MOVIMENTO_FERIAS where F.DATA_INI = :D order by E.CODIGO",
                          {{"D", inicio}});
    }

    qint64 p = 0;
};

// A new enjoyment takes its id from the generator; a stored one moved to other days is written
// over. The payroll of another month stays as it was paid.
TEST_F(FeriasGravadas, theEnjoymentTheMovementAndItsMonths)
{
    struct Caso {
        const char* nome;
        const char* gozoAntes;  // nullptr: a new enjoyment
        QStringList mensaisDepois;
        char medias;  // the averages' option: a new enjoyment's default, else the stored row's
    };
    const Caso casos[] = {
        {"a new enjoyment", nullptr, {"2024-06-01"}, 'S'},
        {"one moved from October", "2024-10-01", {"2024-06-01"}, 'N'},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        executaSql(db(), "delete from FP_MOVIMENTO");
        executaSql(db(), "delete from FP_FUNC_SADE_FERIAS_GOZO");
        mensal("2024-06-01");
        const qint64 antes = k.gozoAntes ? gozo(p, {k.gozoAntes, "2024-10-20"}) : NaoDefinido;
        TCalculoFerias& calc = calculada(antes);
        calc.SaveEventosMovimentoToDB(nullptr);
        const qint64 id = valorSql(db(), "select max(ID) from FP_FUNC_SADE_FERIAS_GOZO").toLongLong();
        EXPECT_EQ(calc.IDGozo, id);
        if (!k.gozoAntes) {
            EXPECT_EQ(id, valorSql(db(), "select gen_id(GEN_FP_FUNC_SADE_FERIAS_GOZO_ID, 0) from RDB$DATABASE").toLongLong());
        }
        EXPECT_EQ(linhasSql(db(), "select GOZO_INI, GOZO_FIM, cast(DIAS_PAGOS as varchar(10)), MEDIA_CALCULAR, "
                                  "MEDIA_DISCRIMINAR, ABONO_PECUNIARIO, PARCELA_13, COLETIVA, COLETIVA_TIPO_LIC_REMUN, "
                                  "SEQUENCIA_GOZO, ATIVO from FP_FUNC_SADE_FERIAS_GOZO"),
                  QStringList{QStringLiteral("2024-07-20|2024-08-18|30.0|%1|S|N|N|N|-|1|S").arg(k.medias)});
        EXPECT_EQ(valorSql(db(), "select ID from FP_MOVIMENTO where ID_TP_PAGAMENTO = 1094 and DATA_REF = '2024-07-20'")
                      .toLongLong(),
                  calc.ID);
        EXPECT_EQ(meses(), (QStringList{"2024-07-20 2024-07-31", "2024-08-01 2024-08-18"}));
        EXPECT_EQ(mensais(), k.mensaisDepois);
    }
    // the month's lines by the movement's filter: the deduction of 0.00 left out; the contract salary,
    // the income tax and the totals in, a net of 0.00 too
    EXPECT_EQ(doMes("2024-07-20"), (QStringList{"1950 200.0000", "2500 200.0000", "3200 200.0000", "4500 200.0000",
                                                "4550 200.0000", "4750 0.0000"}));
    EXPECT_EQ(doMes("2024-08-01"), (QStringList{"1950 300.0000", "2500 300.0000", "3200 100.0000", "4500 300.0000",
                                                "4550 100.0000", "4750 200.0000"}));
}

// A store refused by another user, or failing in a month's line, leaves nothing of itself; inside a
// termination no month is written.
TEST_F(FeriasGravadas, allOrNothing)
{
    mensal("2024-06-01");
    vcl::Database outra;
    outra.open(testDatabase().params());
    {
        vcl::Transaction outroUsuario(outra);
        outroUsuario.start();
        // the other user's vacation of the same days: its enjoyment, then its payment
        vcl::Query gozo(outroUsuario, QStringLiteral("insert into FP_FUNC_SADE_FERIAS_GOZO (ID_FERIAS, GOZO_INI, GOZO_FIM, "
                                                     "SEQUENCIA_GOZO, ATIVO) values (:P, '2024-07-20', '2024-08-18', 1, 'S')"));
        gozo.setParam(QStringLiteral("P"), p);
        gozo.execute();
        vcl::Query q(outroUsuario, QStringLiteral("insert into FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, "
                                                  "COMPLEMENTO, DATA_REF) values (gen_id(GEN_FP_MOVIMENTO_ID, 1), :F, 1094, "
                                                  "'1', 'N', '2024-07-20')"));
        q.setParam(QStringLiteral("F"), f);
        q.execute();
        TCalculoFerias& calc = calculada();
        try {
            calc.SaveEventosMovimentoToDB(nullptr);
            ADD_FAILURE() << "stored over another user";
        } catch (const EGravacaoMovimentoLockError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Outro usuário está criando ou alterando este calculo!"));
        }
        EXPECT_EQ(calc.IDGozo, NaoDefinido);
        EXPECT_EQ(calc.ID, NaoDefinido);
        outroUsuario.rollback();
    }
    executaSql(db(), "create exception E_TESTE 'falha'");
    executaSql(db(), "create trigger FALHA_MES for FP_MOVIMENTO_FERIAS_EVENTOS before insert as begin exception E_TESTE; end");
    TCalculoFerias& falha = calculada();
    EXPECT_ANY_THROW(falha.SaveEventosMovimentoToDB(nullptr));
    EXPECT_EQ(falha.IDGozo, NaoDefinido);
    for (const char* tabela : {"FP_FUNC_SADE_FERIAS_GOZO", "FP_MOVIMENTO_FERIAS"})
        EXPECT_EQ(contaLinhas(db(), QString::fromLatin1(tabela)), 0) << tabela;
    EXPECT_EQ(mensais(), QStringList{"2024-06-01"});
    EXPECT_EQ(contaLinhas(db(), QStringLiteral("FP_MOVIMENTO")), 1);

    // the termination's vacation: its movement, no month
    TCalculoFerias& rescisao = ferias(p);
    rescisao.NaRescisao = true;
    rescisao.SetDataInicioReferencia(TDateTime(2024, 7, 20));
    rescisao.SetDataFimReferencia(TDateTime(2024, 8, 18));
    ASSERT_TRUE(rescisao.Calcula()) << qPrintable(erro());
    EXPECT_EQ(rescisao.Intermediarios, nullptr);
    rescisao.SaveEventosMovimentoToDB(nullptr);
    EXPECT_EQ(valorSql(db(), "select count(*) from FP_MOVIMENTO where ID_TP_PAGAMENTO = 1094").toInt(), 1);
    EXPECT_EQ(contaLinhas(db(), QStringLiteral("FP_MOVIMENTO_FERIAS")), 0);
}

// Read back, the months come in date order with the stored amounts; August's payroll carries
// August's share of the vacation and the income tax withheld in August.
TEST_F(FeriasGravadas, readBackAndCarriedIntoTheMonth)
{
    TCalculoFerias& calc = calculada();
    calc.SaveEventosMovimentoToDB(nullptr);
    const qint64 idGozo = calc.IDGozo;

    TCalculoFerias& lida = ferias(p, idGozo);
    lida.LoadEventosMovimentoFromDB(nullptr);
    ASSERT_NE(lida.Intermediarios, nullptr);
    ASSERT_EQ(lida.Intermediarios->count(), 2);
    EXPECT_EQ(lida.Intermediarios->GetItems(0)->DataInicioReferencia, TDateTime(2024, 7, 20));
    EXPECT_EQ(lida.Intermediarios->GetItems(0)->DataFimReferencia, TDateTime(2024, 7, 31));
    EXPECT_EQ(lida.Intermediarios->GetItems(1)->DataReferencia, TDateTime(2024, 8, 1));
    EXPECT_EQ(lida.Intermediarios->GetItems(1)->DataFimReferencia, TDateTime(2024, 8, 18));
    EXPECT_EQ(nosMeses(lida, id(2500)), lista({"200.00", "300.00"}));
    EXPECT_EQ(nosMeses(lida, irrf), lista({"200.00", "100.00"}));

    novaRodada();
    TCalculo& agosto = calculo(tpMensal, TDateTime(2024, 8, 1));
    ASSERT_TRUE(agosto.Calcula()) << qPrintable(erro());
    EXPECT_EQ(soma(agosto, 2500), c("300.00"));
    EXPECT_EQ(soma(agosto, 3200), c("100.00"));
}

}  // namespace

namespace {

// A vacation pay with no months (a salary type without a rule) splits nothing, and the vacation's
// INSS stays its own.
TEST_F(DivisaoFerias, noMonthsNoSplit)
{
    const qint64 premio = evento("0400", '1');
    compoe(inss, premio);
    salarioDe("3000.00", "6");
    TCalculoFerias& calc = calculada({"2024-07-20", "2024-08-18"},
                                     [&](TCalculoFerias& c) { lanca(c, -1, premio, nullptr, "1000.00"); });
    EXPECT_EQ(calc.Intermediarios->count(), 0);
    EXPECT_EQ(de(calc, 3100)->GetValor(), c("75.00"));
}

// The vacation takes the employee's sources: a fixed event with the vacation option "Integral"
// enters as its vacation average, one with "Não" leaves the averages, the alimony record's vacation
// event with its percentage; the union's contributions add nothing to a vacation.
TEST_F(CalculoFerias, theFixedEventsTheAlimonyAndTheUnionInTheVacation)
{
    eventosDasFerias();
    const auto fixo = [&](qint64 evento, const char* opcao) {
        executaSql(db(), "insert into FP_FUNCIONARIO_SADE_FIXOS (ID_FUNC_SADE, ID_EVENTO, DATA_INICIAL, VALOR, "
                         "TIPO_CALC_FERIAS) values (:F, :E, '2020-01-01', 300, :O)",
                   {{"F", f}, {"E", evento}, {"O", opcao}});
    };
    const qint64 premio = evento("0120", '1'), media = evento("0121", '1'), fora = evento("0122", '1');
    executaSql(db(), "insert into FP_EVENTOS_MEDIAS (ID_EVENTO, ID_EVENTOS_MEDIA, TP_MEDIA) values (:E, :M, '1')",
               {{"E", premio}, {"M", media}});
    fixo(premio, "1");
    fixo(fora, "0");
    const qint64 pensao = evento("0172", '2');
    sistema(1700, pensao);
    executaSql(db(), "insert into FP_CONFIG_PENSAO (ID, CODIGO, DESCRICAO, TIPO, EVENTO_FERIAS) values (1, '001', "
                     "'PENSAO', 'P', :E)",
               {{"E", pensao}});
    executaSql(db(), "insert into FP_PENSAO_FUNCIONARIO (ID, CODIGO, ID_FUNC_SADE, ID_CONFIG_PENSAO, PERC_VALOR_TOTAL, "
                     "DATA_INICIAL) values (1, '001', :F, 1, 30, '2020-01-01')",
               {{"F", f}});
    const qint64 assistencial = evento("0140", '2');
    executaSql(db(), "insert into FP_SINDICATOS (ID, CODIGO, NOME, TIPO) values (81, '001', 'COMERCIARIOS', 'F')");
    executaSql(db(), "update FP_FUNCIONARIO_SADE_SALARIO set ID_SINDICATOFUNC = 81");
    executaSql(db(), "insert into FP_SIND_CAS (ID_SINDICATOS, ID_EVENTO, DATAINI, TIPO_CALC_FERIAS) values (81, :E, "
                     "'2020-01-01', '1')",
               {{"E", assistencial}});

    const qint64 p = periodo("2023-01-01", "2023-12-31");
    TCalculoFerias& calc = ferias(p, gozo(p, {"2024-07-01", "2024-07-30"}));
    calc.CarregaEventosParaCalculo(true, true);
    ASSERT_NE(calc.FindEvento(media), nullptr);
    EXPECT_EQ(calc.FindEvento(media)->ReadFValor(), c("300.00"));
    EXPECT_EQ(calc.FindEvento(premio), nullptr);
    EXPECT_TRUE(calc.ListaEventosAssociados->FindEvento(fora));
    EXPECT_EQ(calc.FindEvento(fora), nullptr);
    ASSERT_NE(calc.FindEvento(pensao), nullptr);
    EXPECT_DOUBLE_EQ(calc.FindEvento(pensao)->Indice(), 0.30);
    EXPECT_EQ(calc.FindEvento(assistencial), nullptr);
}

}  // namespace
