// The union's contributions in each kind of calculation (validity, months of service, months of
// the year, the multiplier of the accumulated months, the 13th salary's average) and the annual
// union dues. Over a real database.
#include <gtest/gtest.h>

#include "MensalDeTeste.h"
#include "calculo/Unitclasseerros.h"
#include "engine/UnitCalculos.h"
#include "engine/UnitFolha.h"
#include "engine/UnitFontesCalculo.h"

#include <map>

namespace {

using testsupport::executaSql;

class Sindicatos : public testefolha::Mensal {
protected:
    void SetUp() override
    {
        Mensal::SetUp();
        for (int n : {3250, 3350, 3950, 4000, 4800, 4950, 5050, 6100})
            sistema(n, evento(codigo(n), '1'));
        sistema(3300, evento(codigo(3300), '2'));
        executaSql(db(), "insert into FP_SINDICATOS (ID, CODIGO, NOME, TIPO) values (81, '001', 'COMERCIARIOS', 'F')");
        executaSql(db(), "insert into FP_SIND_FUNCIONARIOS (ID_SINDICATOS, MES_DISSIDIO, PERMEDFER, PERMEDCOM, "
                         "MES_CONTRIB_SINDICAL) values (81, '05', '1', '2', '03')");
        executaSql(db(), "delete from FP_FUNCIONARIO_SADE_SALARIO");
        salario(f, "2001-02-01", "3000.00", "1", "1", 81);
        assistencial = evento("0140", '2');
        sistema(1250, assistencial);
    }
    void admissao(const char* data)
    {
        altera(f, QStringLiteral("DATA_ADMISSAO = '%1'").arg(QLatin1String(data)));
        executaSql(db(), "update FP_FUNCIONARIO_SADE_SALARIO set DATA = :D", {{"D", QString::fromLatin1(data)}});
    }
    // A contribution row of the union: every month and the defaults of the table unless said.
    void contribuicao(qint64 idEvento, const char* inicio, QVariant fim, std::map<QString, QVariant> colunas = {})
    {
        colunas[QStringLiteral("ID_SINDICATOS")] = 81;
        colunas[QStringLiteral("ID_EVENTO")] = idEvento;
        colunas[QStringLiteral("DATAINI")] = QString::fromLatin1(inicio);
        colunas[QStringLiteral("DATAFIM")] = fim;
        QStringList nomes, marcas;
        QVariantMap params;
        for (const auto& [k, v] : colunas) {
            nomes << k;
            marcas << QLatin1Char(':') + k;
            params[k] = v;
        }
        executaSql(db(), QStringLiteral("insert into FP_SIND_CAS (%1) values (%2)").arg(nomes.join(','), marcas.join(',')),
                   params);
        novaRodada();
    }
    TCalculo& carregado(TTipoPagamento tipo, const TDateTime& referencia, int sequencia = 1)
    {
        TCalculo& calc = calculo(tipo, referencia, sequencia);
        calc.CarregaEventosParaCalculo(false, true);
        return calc;
    }

    qint64 assistencial = 0;
};

// Read once with the union: its rows by event in order of start, the dues month, the events of
// the largest remuneration.
TEST_F(Sindicatos, theUnionIsReadWithItsContributions)
{
    const qint64 outro = evento("0141", '2');
    contribuicao(assistencial, "2024-07-01", QVariant(), {{"MINMESTRAB", 6}, {"VALOR_LIMITE", "50.00"}});
    contribuicao(assistencial, "2024-01-01", "2024-06-30", {{"INCID_MAR", "N"}, {"CALC_ADIANTAMENTO", "S"}});
    contribuicao(outro, "2020-01-01", QVariant(), {{"MINMESTRAB", QVariant()}, {"TIPO_CALC_13_SALARIO", "1"}});
    executaSql(db(), "insert into FP_SIND_MAIOR_REMUN (ID_SINDICATOS, ID_EVENTO) values (81, :E)", {{"E", outro}});
    TSindicato* s = run().SindicatoCache->getSindicato(81);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(run().SindicatoCache->findSindicato(81), s);
    EXPECT_EQ(s->MES_CONTRIB_SINDICAL, 3);
    ASSERT_NE(s->MaiorRemuneracao, nullptr);
    EXPECT_TRUE(s->MaiorRemuneracao->FindEvento(outro));
    ASSERT_NE(s->CAS, nullptr);
    ASSERT_EQ(s->CAS->Count(), 2);
    const TCASevento* a = s->CAS->getCASEvento(assistencial);
    ASSERT_EQ(a->Count(), 2);
    EXPECT_EQ(a->GetItems(0)->DATAINI, TDateTime(2024, 1, 1));
    EXPECT_FALSE(a->GetItems(0)->Tem(iCASMarco));
    EXPECT_TRUE(a->GetItems(0)->Tem(iCASAbril));
    EXPECT_TRUE(a->GetItems(0)->Tem(iCASAdiantamentoPagar));
    EXPECT_TRUE(a->GetItems(0)->Tem(iCASSalarioAdmissaoNaoPagar));  // '0' by default
    EXPECT_EQ(a->getCASconfig(TDateTime(2024, 6, 30).endOfDay()), a->GetItems(0));
    EXPECT_EQ(a->getCASconfig(TDateTime(2024, 7, 1)), a->GetItems(1));
    EXPECT_EQ(a->GetItems(1)->MINMESTRAB, 6);
    EXPECT_EQ(a->GetItems(1)->VALOR_LIMITE, c("50.00"));
    EXPECT_TRUE(a->GetItems(1)->Tem(iCASAdiantamentoNaoPagar));
    const TCASevento* b = s->CAS->getCASEvento(outro);
    EXPECT_EQ(b->GetItems(0)->MINMESTRAB, NaoDefinido);
    EXPECT_TRUE(b->GetItems(0)->Tem(iCAS13PagarIntegral));
    EXPECT_EQ(run().SindicatoCache->getSindicato(99), nullptr);
}

// A contribution valid in the first half of the year and flagged for March enters March's
// payroll, not July's; weekly and fortnightly payrolls never take one; the advance takes it with
// its own flag.
TEST_F(Sindicatos, theMonthsAndTheKindsThatTakeIt)
{
    contribuicao(assistencial, "2024-01-01", "2024-06-30",
                 {{"INCID_FEV", "N"}, {"CALC_ADIANTAMENTO", "S"}});
    executaSql(db(), "update FP_FUNCIONARIO_SADE set PER_ADIANTAMENTO = 40 where ID = :F", {{"F", f}});
    struct Caso {
        TTipoPagamento tipo;
        TDateTime mes;
        bool entra;
    };
    const Caso casos[] = {
        {tpMensal, TDateTime(2024, 3, 1), true},       {tpMensal, TDateTime(2024, 7, 1), false},
        {tpMensal, TDateTime(2024, 2, 1), false},      {tpSemanal, TDateTime(2024, 3, 1), false},
        {tpQuinzenal, TDateTime(2024, 3, 1), false},   {tpAdiantamento, TDateTime(2024, 3, 1), true},
        {tpAdiantamento, TDateTime(2024, 2, 1), false}, {tpAvulso, TDateTime(2024, 3, 1), false},
    };
    for (const Caso& k : casos) {
        novaRodada();
        TCalculo& calc = carregado(k.tipo, k.mes);
        TEvento* e = calc.FindEvento(assistencial);
        EXPECT_EQ(e != nullptr, k.entra) << int(k.tipo) << " " << qPrintable(k.mes.toString());
        if (e) {
            EXPECT_EQ(e->Multiplicador(), 1.0);  // the definition's own
        }
    }
}

// Minimum 12 and accumulation 12: 30 months of service give the multiplier 2, 25 give 2 as well,
// 24 give 2, 23 give 1; exactly 12 months adds nothing (the months must exceed the minimum); the
// limit goes with it.
TEST_F(Sindicatos, theMonthsOfServiceAndTheMultiplier)
{
    contribuicao(assistencial, "2020-01-01", QVariant(),
                 {{"MINMESTRAB", 12}, {"ACUM_MESES", 12}, {"VALOR_LIMITE", "35.00"}});
    const std::pair<const char*, double> casos[] = {
        {"2021-12-01", 2.0},  // December 2021 to June 2024: 30 months
        {"2022-06-01", 2.0},  // 24
        {"2022-07-01", 1.0},  // 23
        {"2023-06-01", 0.0},  // exactly 12: none
    };
    for (const auto& [data, multiplicador] : casos) {
        admissao(data);
        novaRodada();
        TCalculo& calc = carregado(tpMensal, TDateTime(2024, 6, 1));
        TEvento* e = calc.FindEvento(assistencial);
        ASSERT_EQ(e != nullptr, multiplicador > 0) << data;
        if (!e)
            continue;
        EXPECT_EQ(e->Multiplicador(), multiplicador) << data;
        EXPECT_EQ(e->ValorLimite(), c("35.00")) << data;
    }
}

// The 13th salary with "Integral" takes the contribution's 13th-salary average event: 8 months of
// right in the first instalment multiply by 8 / 24, in the second by 8 / 12; "Não" leaves it out
// of the averages; without an average event the alert says so.
TEST_F(Sindicatos, theThirteenthSalaryTakesItsAverage)
{
    admissao("2024-05-01");  // May to December: 8 months
    const qint64 media = evento("0142", '2');
    executaSql(db(), "insert into FP_EVENTOS_MEDIAS (ID_EVENTO, ID_EVENTOS_MEDIA, TP_MEDIA) values (:E, :M, '2')",
               {{"E", assistencial}, {"M", media}});
    const qint64 semMedia = evento("0143", '2');
    const qint64 fora = evento("0144", '2');
    contribuicao(assistencial, "2020-01-01", QVariant(), {{"TIPO_CALC_13_SALARIO", "1"}});
    contribuicao(semMedia, "2020-01-01", QVariant(), {{"TIPO_CALC_13_SALARIO", "1"}});
    contribuicao(fora, "2020-01-01", QVariant(), {{"TIPO_CALC_13_SALARIO", "0"}});
    for (const auto& [sequencia, mes, fator] :
         {std::tuple{1, TDateTime(2024, 11, 1), 8.0 / 24}, std::tuple{2, TDateTime(2024, 12, 1), 8.0 / 12}}) {
        novaRodada();
        TCalculo& calc = calculo(tp13Salario, mes, sequencia);
        calc.Calcula();
        ASSERT_EQ(dynamic_cast<TCalculo13Salario&>(calc).MesesDireito, 8);
        TEvento* e = calc.FindEvento(media);
        ASSERT_NE(e, nullptr) << sequencia;
        EXPECT_DOUBLE_EQ(e->Multiplicador(), fator) << sequencia;
        EXPECT_EQ(calc.FindEvento(assistencial), nullptr);
        EXPECT_EQ(calc.FindEvento(semMedia), nullptr);
        EXPECT_TRUE(calc.ListaEventosAssociados->FindEvento(fora));
        bool avisou = false;
        for (int i = 0; i < run().Critica->QuantidadeAlertas(); ++i)
            avisou = avisou || alerta(i) == calc.GetDescricao() + QStringLiteral("\rEvento 0143-EVENTO 0143, não tem evento "
                                                                                 "de média de 13º");
        EXPECT_TRUE(avisou) << sequencia;
    }
}

// The annual dues (1200) are one thirtieth of their base in the union's month, March, for an
// employee admitted in an earlier year; one admitted this year pays in the month of its next
// contribution instead; any other month 0 with no base; without a union 0 and an alert.
TEST_F(Sindicatos, theAnnualDues)
{
    const qint64 contribuicao = evento("0160", '2');
    sistema(1200, contribuicao);
    compoe(contribuicao, id(50));
    executaSql(db(), "update FP_FUNCIONARIO_SADE set PROX_CONTRIB_SINDICAL = '052024' where ID = :F", {{"F", f}});
    struct Caso {
        const char* admissao;
        TDateTime mes;
        const char* valor;
    };
    const Caso casos[] = {
        {"2022-04-01", TDateTime(2024, 3, 1), "100.00"},  // 3000.00 / 30
        {"2022-04-01", TDateTime(2024, 4, 1), "0.00"},
        {"2022-04-01", TDateTime(2024, 5, 1), "0.00"},
        {"2024-01-02", TDateTime(2024, 3, 1), "0.00"},
        {"2024-01-02", TDateTime(2024, 5, 1), "100.00"},
    };
    for (const Caso& k : casos) {
        admissao(k.admissao);
        novaRodada();
        TCalculo& calc = calculo(tpMensal, k.mes);
        lanca(calc, -1, contribuicao, nullptr, nullptr);
        ASSERT_TRUE(calc.Calcula()) << k.admissao;
        TEvento* e = calc.FindEvento(contribuicao);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->ReadFValor(), c(k.valor)) << k.admissao << " " << qPrintable(k.mes.toString());
        EXPECT_EQ(e->ReadFvalorBaseEvento(), k.valor == std::string("0.00") ? vcl::Currency() : c("3000.00"));
    }

    executaSql(db(), "update FP_FUNCIONARIO_SADE_SALARIO set ID_SINDICATOFUNC = null");
    novaRodada();
    TCalculo& calc = calculo(tpMensal, TDateTime(2024, 3, 1));
    lanca(calc, -1, contribuicao, nullptr, nullptr);
    ASSERT_TRUE(calc.Calcula());
    EXPECT_EQ(calc.FindEvento(contribuicao)->ReadFValor(), vcl::Currency());
    // the last alert (the payment date of the fixture gives one of its own before it)
    ASSERT_GE(run().Critica->QuantidadeAlertas(), 1);
    EXPECT_EQ(alerta(run().Critica->QuantidadeAlertas() - 1), calc.GetDescricao() + QStringLiteral("\rFuncionário não possui sindicato cadastrado.\rNão é possivel "
                                                             "calcular o evento: 0160 - EVENTO 0160"));
}

}  // namespace
