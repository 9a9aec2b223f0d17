// The figures the law gives for vacation, the 13th salary and the termination, one case a row: each
// run as the screens run it (the calculation the employee gives, its launches, Calcula, the store)
// and read back from the stored movement. Over a real database; the company counts months of 30
// days as a new database ships it.
#include <gtest/gtest.h>

#include "MensalDeTeste.h"
#include "db/FbDatabase.h"
#include "engine/UnitCalculos.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

using testsupport::executaSql;
using testsupport::valorSql;

class CalculoDaLei;

// One case: how it is run (its movement's id) and, by event code, the stored "reference value".
struct Caso {
    const char* nome;
    std::function<qint64(CalculoDaLei&)> roda;
    std::vector<std::pair<const char*, const char*>> gravados;
};

void PrintTo(const Caso& Caso, std::ostream* Saida)
{
    *Saida << Caso.nome;
}

// The termination entry as the termination screen stores it.
struct Entrada {
    const char* desligamento;
    const char* tipoAviso = nullptr;  // '1' indemnified
    const char* diasAviso = nullptr;
    const char* saldoFgts = nullptr;
};

class CalculoDaLei : public testefolha::Mensal, public testing::WithParamInterface<Caso> {
public:
    using Mensal::db;
    using Mensal::id;
    using Mensal::salarioDe;
    void SetUp() override
    {
        Mensal::SetUp();
        for (int n : {2400, 2500, 2550, 2600, 3250, 3350, 3650, 3700, 3750, 3800, 3850, 3900, 3950, 4000, 4050, 4900, 7500})
            sistema(n, evento(codigo(n), '1'));
        sistema(4350, evento(codigo(4350), '3'));
        for (int n : {3300, 3200, 2150})
            sistema(n, evento(codigo(n), '2'));
        // the third of the vacation pay
        const qint64 terco = evento("0500", '1');
        sistema(1500, terco);
        compoe(terco, id(2500));
        executaSql(db(), "update FP_EVENTOS set TIPOINDICE = 'F', NUMERADOR = 1, DENOMINADOR = 3 where ID = :E",
                   {{"E", terco}});
        // the FGTS deposit on what the termination pays of salary, notice and 13th, and its fine
        const qint64 fgts = evento("0750", '3');
        sistema(750, fgts);
        for (int n : {3650, 3750, 3950, 4000})
            compoe(fgts, id(n));
        executaSql(db(), "update FP_EVENTOS set INDICE = 0.08 where ID = :E", {{"E", fgts}});
        multa = evento("0600", '3');
        executaSql(db(), "update FP_EVENTOS set INDICE = 0.40 where ID = :E", {{"E", multa}});
        executaSql(db(), "insert into FP_RESCISAO_CONFIG (ID, CODIGO, DESCRICAO, ID_HELP_RAIS, ID_HELP_SEFIP, "
                         "ID_HELP_CAGED, FERIAS_PROP, DEC_TERC, ARTIGO479, ARTIGO480, LEI7238_84, DEST_FGTS, "
                         "ID_EVENTO_MULTA) values (1, '001', 'SEM JUSTA CAUSA', (select min(ID) from GE_HELP where CHAVE "
                         "= 101), (select min(ID) from GE_HELP where CHAVE = 202), (select min(ID) from GE_HELP where "
                         "CHAVE = 300), 'S', 'S', 'N', 'N', 'N', '1', :M)",
                   {{"M", multa}});
        salarioDe("3000.00", "1");
    }

    void admissao(const char* data) { altera(f, QStringLiteral("DATA_ADMISSAO = '%1'").arg(QLatin1String(data))); }
    // A movement stored by hand (an earlier month's payroll) with its lines (event, reference, value).
    void movimento(int id, int tipo, int sequencia, const QDate& mes, qint64 evento, const char* referencia,
                   const char* valor)
    {
        executaSql(db(), "insert into FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, "
                         "DATAPAGAMENTO) values (:I, :F, :T, :S, 'N', :D, :D)",
                   {{"I", id}, {"F", f}, {"T", tipo}, {"S", QString::number(sequencia)}, {"D", mes}});
        executaSql(db(), "insert into FP_MOVIMENTO_EVENTOS (ID, ID_MOVIMENTO, ID_EVENTO, REFERENCIA, VALOR) values (:I, "
                         ":M, :E, :R, :V)",
                   {{"I", id * 10}, {"M", id}, {"E", evento},
                    {"R", referencia ? QVariant::fromValue(c(referencia)) : QVariant()}, {"V", QVariant::fromValue(c(valor))}});
    }

    // The calculation stored as its screen stores it; its movement.
    qint64 grava(TCalculo& calc)
    {
        EXPECT_TRUE(calc.Calcula()) << qPrintable(run().Critica->Erros().recordCount() ? erro(0) : QString());
        calc.SaveEventosMovimentoToDB(nullptr);
        return calc.ID;
    }
    // The vacation screens hand the enjoyment and its acquisition period over on the employee.
    qint64 ferias(const char* inicio, const char* fim, const char* abono = "N")
    {
        executaSql(db(), "insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                         "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:F, '2023-01-01', '2023-12-31', 0, 'N')",
                   {{"F", f}});
        const qint64 periodo = valorSql(db(), "select max(ID) from FP_FUNCIONARIO_SADE_FERIAS").toLongLong();
        executaSql(db(), "insert into FP_FUNC_SADE_FERIAS_GOZO (ID_FERIAS, GOZO_INI, GOZO_FIM, DIAS_PAGOS, MEDIA_CALCULAR, "
                         "MEDIA_DISCRIMINAR, ABONO_PECUNIARIO, PARCELA_13, COLETIVA, SEQUENCIA_GOZO, ATIVO) values (:P, :I, "
                         ":T, 0, 'N', 'S', :A, 'N', 'N', 1, 'S')",
                   {{"P", periodo}, {"I", inicio}, {"T", fim}, {"A", abono}});
        const qint64 gozo = valorSql(db(), "select max(ID) from FP_FUNC_SADE_FERIAS_GOZO").toLongLong();
        novaRodada();
        paga(tpFerias, tplNenhum, -1, TDateTime(QDate::fromString(QLatin1String(inicio), Qt::ISODate)));
        ana = pagamento->GetFuncionario(gozo, periodo, f);
        return grava(*ana->GetCalculo());
    }
    // The month's payroll with an earning launched (code "0700", 75.00) and the rest pay on it.
    qint64 mensal(const TDateTime& mes)
    {
        novaRodada();
        TCalculo& calc = calculo(tpMensal, mes);
        lanca(calc, -1, he, nullptr, "75.00");
        lanca(calc, -1, dsr, nullptr, nullptr);
        return grava(calc);
    }
    // The 13th salary of the month: sequence 1 the first instalment; the cost centres' days
    // launched (none: the employee's own cost centre).
    qint64 decimo(int sequencia, const TDateTime& mes, const std::vector<const char*>& dias = {})
    {
        novaRodada();
        run().CalcularMedia = true;
        TCalculo& calc = calculo(tp13Salario, mes, sequencia);
        for (int i = 0; i < int(dias.size()); ++i)
            lanca(calc, i, outros, nullptr, "0.00", dias[i]);
        return grava(calc);
    }
    // The employee dismissed with the entry; its termination, the cost centres' days launched.
    qint64 rescisao(const Entrada& e, const std::vector<const char*>& dias = {})
    {
        altera(f, QStringLiteral("DATA_DESLIGAMENTO = '%1', DATA_OPC_FGTS = DATA_ADMISSAO").arg(QLatin1String(e.desligamento)));
        const auto ou = [](const char* t) { return t ? QVariant(t) : QVariant(); };
        executaSql(db(), "insert into FP_LANCAMENTO_RESCISAO (ID_FUNC_SADE, ID_RESC_CONFIG, COMPLEMENTO, DATAAVISO, "
                         "TIPOAVISO, DIASAVISO, DATADESLIG, DESCONTARAVISO, CALCULAR_MEDIA, SALDOFGTS) values (:F, 1, "
                         "'N', :X, :T, :D, :X, 'N', '2', :S)",
                   {{"F", f}, {"T", ou(e.tipoAviso)}, {"D", ou(e.diasAviso)}, {"X", e.desligamento}, {"S", ou(e.saldoFgts)}});
        novaRodada();
        const QDate d = QDate::fromString(QString::fromLatin1(e.desligamento), Qt::ISODate);
        TCalculo& calc = calculo(tpRescisao, TDateTime(d.year(), d.month(), 1));
        // none of her vacation periods since 2001 is recorded: the clerk confirms paying them, as
        // the termination screen asks
        calc.Funcionario->DigitacaoRescisao->FeriasSemPeriodoConfirmadas = true;
        for (int i = 0; i < int(dias.size()); ++i)
            lanca(calc, i, outros, nullptr, "0.00", dias[i]);
        return grava(calc);
    }

    // "reference value" stored for the event of that code: the first line's reference ("-" when
    // null), the values summed over the cost centres; "-" when nothing is stored.
    QString gravado(qint64 movimento, const char* codigo)
    {
        vcl::Transaction t(db());
        t.setReadOnly(true);
        vcl::Query q(t, QStringLiteral("select e.REFERENCIA, e.VALOR from FP_MOVIMENTO_EVENTOS e join FP_EVENTOS v on "
                                       "v.ID = e.ID_EVENTO where e.ID_MOVIMENTO = :M and v.CODIGO = :C order by e.ID"));
        q.setParam(QStringLiteral("M"), movimento);
        q.setParam(QStringLiteral("C"), QString::fromLatin1(codigo));
        q.open();
        QString referencia;
        vcl::Currency valor;
        bool algum = false;
        while (q.next()) {
            if (!algum)
                referencia = q.isNull(QStringLiteral("REFERENCIA")) ? QStringLiteral("-")
                                                                     : q.asCurrency(QStringLiteral("REFERENCIA")).toString().chopped(2);
            valor += q.asCurrency(QStringLiteral("VALOR"));
            algum = true;
        }
        return algum ? referencia + QLatin1Char(' ') + valor.toString().chopped(2) : QStringLiteral("-");
    }

    // 10 hours of overtime in March 2024 at the hour of 6600.00 over 220 hours (30.00), averaged
    // into the 13th salary through "0701".
    void horasExtras()
    {
        he = evento("0700", '1');
        const qint64 media = evento("0701", '1');
        executaSql(db(), "update FP_EVENTOS set TIPO = 'H' where ID in (:E, :M)", {{"E", he}, {"M", media}});
        compoe(he, id(1950));
        executaSql(db(), "insert into FP_EVENTOS_MEDIAS (ID_EVENTO, ID_EVENTOS_MEDIA, TP_MEDIA) values (:E, :M, '2')",
                   {{"E", he}, {"M", media}});
        salarioDe("6600.00", "1");
        movimento(9301, 1090, 1, QDate(2024, 3, 1), he, "10", "300.00");
    }
    // The rest pay (1650, "0800") on a variable earning ("0700") launched in the month.
    void descansoSobreVariaveis()
    {
        he = evento("0700", '1');
        dsr = evento("0800", '1');
        sistema(1650, dsr);
        compoe(dsr, he);
    }

    qint64 multa = 0, he = 0, dsr = 0;
};

const std::vector<Caso>& casos()
{
    static const std::vector<Caso> c = {
        // CLT arts. 142 and 143: salary / 30 x days, whatever months the days fall in
        {"vacation_30_days_from_17_June", [](CalculoDaLei& t) { return t.ferias("2024-06-17", "2024-07-16"); },
         {{"2500", "30.00 3000.00"}, {"0500", "- 1000.00"}}},
        {"vacation_10_days_of_January",
         [](CalculoDaLei& t) {
             t.salarioDe("10936.46", "1");
             return t.ferias("2024-01-08", "2024-01-17");
         },
         {{"2500", "10.00 3645.49"}}},
        {"vacation_15_days_of_February",
         [](CalculoDaLei& t) {
             t.salarioDe("10936.46", "1");
             return t.ferias("2024-02-01", "2024-02-15");
         },
         {{"2500", "15.00 5468.23"}}},
        {"cash_bonus_of_10_days_in_July", [](CalculoDaLei& t) { return t.ferias("2024-07-01", "2024-07-20", "S"); },
         {{"2550", "10.00 1000.00"}, {"2500", "20.00 2000.00"}}},
        // Lei 605/49: the month's own working and rest days, registered holidays included
        {"rest_pay_July",
         [](CalculoDaLei& t) {
             t.descansoSobreVariaveis();
             return t.mensal(TDateTime(2024, 7, 1));
         },
         {{"0800", "- 11.11"}}},
        {"rest_pay_February",
         [](CalculoDaLei& t) {
             t.descansoSobreVariaveis();
             return t.mensal(TDateTime(2024, 2, 1));
         },
         {{"0800", "- 12.00"}}},
        {"rest_pay_July_with_a_holiday",
         [](CalculoDaLei& t) {
             t.descansoSobreVariaveis();
             executaSql(t.db(), "insert into FP_FERIADOS (ID, DATA, DESCRICAO, TIPO) values (901, '2024-07-09', "
                                "'FERIADO', 1)");
             return t.mensal(TDateTime(2024, 7, 1));
         },
         {{"0800", "- 14.42"}}},
        // the averages of hours keep their four decimals until valued: 10 / 12 = 0.8333 h
        {"overtime_average_in_the_13th",
         [](CalculoDaLei& t) {
             t.horasExtras();
             return t.decimo(2, TDateTime(2024, 12, 1));
         },
         {{"0701", "0.83 25.00"}}},
        // the first instalment, paid on 5 December, over the months worked up to November (Decreto
        // 57.155/65 art. 3 par. 1): 10 / 11 = 0.9091 h, half of it 0.4545 h, 13.64
        {"overtime_average_in_the_first_instalment",
         [](CalculoDaLei& t) {
             t.horasExtras();
             return t.decimo(1, TDateTime(2024, 11, 1));
         },
         {{"0701", "0.45 13.64"}}},
        // paid once over the cost centres, by their days
        {"13th_over_two_cost_centres",
         [](CalculoDaLei& t) { return t.decimo(2, TDateTime(2024, 12, 1), {"10", "20"}); },
         {{"3350", "12.00 3000.00"}}},
        // no termination's 13th configured: the 13th of December stands
        {"13th_without_the_terminations_event",
         [](CalculoDaLei& t) {
             executaSql(t.db(), "delete from FP_EVENTOS_SISTEMA_CONFIG where IDEVENTOSISTEMA = 3950");
             return t.decimo(2, TDateTime(2024, 12, 1));
         },
         {{"3350", "12.00 3000.00"}}},
        // CLT art. 487 par. 1: 33 days of notice project the end to 23/07/2024, one more twelfth of
        // vacation and of 13th; Lei 8.036/90 art. 18 par. 1: the fine on every deposit
        {"termination_with_33_days_of_indemnified_notice",
         [](CalculoDaLei& t) {
             t.admissao("2023-03-01");
             return t.rescisao({"2024-06-20", "1", "33", "3360.00"});
         },
         {{"3650", "20.00 2000.00"},
          {"3750", "33.00 3300.00"},
          {"3950", "6.00 1500.00"},
          {"4000", "1.00 250.00"},
          {"3850", "4.00 1000.00"},
          {"7500", "1.00 333.33"},
          {"0750", "8.00 564.00"},
          {"0600", "- 1569.60"}}},
        {"termination_days_over_two_cost_centres",
         [](CalculoDaLei& t) { return t.rescisao({"2024-06-20"}, {"10", "10"}); },
         {{"3650", "20.00 2000.00"}}},
        // dismissed for just cause: the first instalment paid in May is taken back
        {"just_cause_takes_back_the_first_instalment",
         [](CalculoDaLei& t) {
             executaSql(t.db(), "update FP_RESCISAO_CONFIG set FERIAS_PROP = 'N', DEC_TERC = 'N'");
             t.movimento(9302, 1093, 1, QDate(2024, 5, 1), t.id(3250), "6", "1500.00");
             return t.rescisao({"2024-06-20"});
         },
         {{"3300", "- 1500.00"}, {"3950", "-"}}},
    };
    return c;
}

TEST_P(CalculoDaLei, theStoredMovementHoldsTheLawsFigure)
{
    const Caso& k = GetParam();
    const qint64 movimento = k.roda(*this);
    ASSERT_GT(movimento, 0);
    for (const auto& [codigo, figura] : k.gravados)
        EXPECT_EQ(gravado(movimento, codigo).toStdString(), std::string(figura)) << codigo;
}

INSTANTIATE_TEST_SUITE_P(Lei, CalculoDaLei, testing::ValuesIn(casos()),
                         [](const testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

class ErroDaLei : public CalculoDaLei {};

// A division by zero in an event is one error of the employee, however often the totals read it.
TEST_F(ErroDaLei, aDivisionByZeroIsLoggedOnce)
{
    altera(f, QStringLiteral("JORNADA_SEMANAL = 0"));
    const qint64 horas = evento("0710", '1');
    executaSql(db(), "update FP_EVENTOS set TIPO = 'H' where ID = :E", {{"E", horas}});
    novaRodada();
    TCalculo& calc = calculo();
    lanca(calc, -1, horas, "10", nullptr);
    calc.Calcula();
    EXPECT_EQ(run().Critica->QuantidadeErros(), 1);
}

}  // namespace
