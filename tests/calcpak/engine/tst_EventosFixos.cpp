// The fixed events of the employee and of the company's groups: which period holds the month, how
// their amounts and options enter each kind of calculation, what they give the 13th salary's
// averages, and who wins over whom. Over a real database.
#include <gtest/gtest.h>

#include "MensalDeTeste.h"
#include "calculo/Unitclasseerros.h"
#include "engine/UnitCalculos.h"
#include "engine/UnitEmpresa.h"
#include "engine/UnitEventosFixos.h"
#include "engine/UnitFolha.h"

#include <map>

namespace {

using testsupport::executaSql;
using testsupport::valorSql;

const char* const Meses[] = {"JANEIRO", "FEVEREIRO", "MARCO", "ABRIL", "MAIO", "JUNHO", "JULHO",
                             "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

class Fixos : public testefolha::Mensal {
protected:
    using Colunas = std::map<QString, QVariant>;

    void SetUp() override
    {
        Mensal::SetUp();
        for (int n : {3250, 3350, 3950, 4000, 4800, 4950, 5050, 6100})
            sistema(n, evento(codigo(n), '1'));
        sistema(3300, evento(codigo(3300), '2'));
        salarioDe("3000.00", "1");
        premio = evento("0120", '1');
    }
    // Every month 'S' unless the columns say otherwise; the values as typed.
    static Colunas linha(const char* inicio, QVariant fim, QVariant referencia, QVariant valor, Colunas extras = {})
    {
        Colunas c;
        for (const char* m : Meses)
            c[QLatin1String(m)] = QStringLiteral("S");
        c[QStringLiteral("DATA_INICIAL")] = QString::fromLatin1(inicio);
        c[QStringLiteral("DATA_FINAL")] = fim;
        c[QStringLiteral("REFERENCIA")] = referencia;
        c[QStringLiteral("VALOR")] = valor;
        for (const auto& [k, v] : extras)
            c[k] = v;
        return c;
    }
    void insere(const QString& tabela, Colunas c)
    {
        QStringList nomes, marcas;
        QVariantMap params;
        for (const auto& [k, v] : c) {
            nomes << k;
            marcas << QLatin1Char(':') + k;
            params[k] = v;
        }
        executaSql(db(), QStringLiteral("insert into %1 (%2) values (%3)").arg(tabela, nomes.join(','), marcas.join(',')),
                   params);
        novaRodada();
    }
    void fixo(qint64 idEvento, Colunas c)
    {
        c[QStringLiteral("ID_FUNC_SADE")] = f;
        c[QStringLiteral("ID_EVENTO")] = idEvento;
        insere(QStringLiteral("FP_FUNCIONARIO_SADE_FIXOS"), c);
    }
    // An item of a group that the company takes.
    void fixoDaEmpresa(qint64 idEvento, Colunas c)
    {
        if (!grupo) {
            grupo = 1;
            executaSql(db(), "insert into FP_GRUPOS_FIXOS (ID, CODIGO, DESCRICAO) values (1, '0001', 'GRUPO')");
            executaSql(db(), "insert into FP_GRUPOS_FIXOS_EMPRESA (ID_GRUPOS_FIXOS, ID_EMPRESAS) values (1, :E)",
                       {{"E", empresa}});
        }
        c[QStringLiteral("ID")] = ++item;
        c[QStringLiteral("ID_GRUPO_FIXOS")] = grupo;
        c[QStringLiteral("ID_EVENTO")] = idEvento;
        for (const char* sn : {"ZERA_LANCAMENTO", "CALC_ADIANTAMENTO", "CALC_FUNCIONARIO", "CALC_SOCIO", "CALC_AUTONOMO",
                               "CALC_DOMESTICA", "CALC_ESTAGIARIO"})
            if (!c.count(QLatin1String(sn)))
                c[QLatin1String(sn)] = QStringLiteral("N");
        for (const char* o : {"CALC_MENSAL_ADMISSAO", "CALC_MENSAL_MESFERIAS", "CALC_MENSAL_AFASTAMENTO", "CALC_RESCISAO",
                              "CALC_13", "TIPO_CALC_13_SALARIO", "TIPO_CALC_13_INDENIZADO", "TIPO_CALC_FERIAS",
                              "TIPO_CALC_FERIAS_RESCISAO", "TIPO_CALC_AVISO_INDENIZADO"})
            if (!c.count(QLatin1String(o)))
                c[QLatin1String(o)] = QStringLiteral("0");
        insere(QStringLiteral("FP_GRUPOS_FIXOS_ITENS"), c);
    }
    // The calculation of the kind with its events loaded (no taxes).
    TCalculo& carregado(TTipoPagamento tipo = tpMensal, const TDateTime& referencia = TDateTime(2024, 6, 1),
                        int sequencia = 1)
    {
        TCalculo& calc = calculo(tipo, referencia, sequencia);
        calc.CarregaEventosParaCalculo(false, true);
        return calc;
    }

    qint64 premio = 0;
    int grupo = 0;
    int item = 0;
};

// The period in force at the end of June decides: an open end stays valid, none holding the date
// gives nothing, the later start wins; zero amounts enter unset, and "zera lançamento" enters 0.
TEST_F(Fixos, thePeriodOfTheMonthAndItsAmounts)
{
    struct Caso {
        const char* nome;
        std::vector<Colunas> periodos;
        bool entra;
        const char* referencia;  // nullptr: unset
        const char* valor;       // nullptr: unset (computed by the event's definition)
    };
    const QVariant aberto;
    const Caso casos[] = {
        {"open end", {linha("2020-01-01", aberto, QVariant(), "150.00")}, true, nullptr, "150.00"},
        {"ended in May", {linha("2020-01-01", "2024-05-31", "1", "150.00")}, false, nullptr, nullptr},
        {"starts in July", {linha("2024-07-01", aberto, "1", "150.00")}, false, nullptr, nullptr},
        {"ends on the last day", {linha("2024-01-01", "2024-06-30", "2.5", "150.00")}, true, "2.50", "150.00"},
        {"the later start wins",
         {linha("2024-01-01", aberto, QVariant(), "100.00"), linha("2024-03-01", aberto, QVariant(), "200.00")},
         true, nullptr, "200.00"},
        {"zero amounts", {linha("2020-01-01", aberto, "0", "0")}, true, nullptr, nullptr},
        {"zeroed launch",
         {linha("2020-01-01", aberto, "5", "150.00", {{QStringLiteral("ZERA_LANCAMENTO"), QStringLiteral("S")}})},
         true, nullptr, "0.00"},
    };
    for (const Caso& k : casos) {
        executaSql(db(), "delete from FP_FUNCIONARIO_SADE_FIXOS");
        for (const Colunas& p : k.periodos)
            fixo(premio, p);
        TCalculo& calc = carregado();
        TEvento* e = calc.FindEvento(premio);
        ASSERT_EQ(e != nullptr, k.entra) << k.nome;
        if (!e)
            continue;
        EXPECT_EQ(e->Referencia(), k.referencia ? c(k.referencia) : NaoDefinidoCurrency) << k.nome;
        if (k.valor) {
            EXPECT_EQ(e->EstadoEvento(), ecCalculado) << k.nome;
            EXPECT_EQ(e->ReadFValor(), c(k.valor)) << k.nome;
        } else {
            EXPECT_EQ(e->EstadoEvento(), ecNaoCalculado) << k.nome;
        }
    }
}

// The month's flag comes first: 'N' gives nothing even with an option for the admission month;
// in the admission month the option decides (whole, proportional or not at all).
TEST_F(Fixos, theMonthlyPayrollByTheMonthFlagAndTheAdmissionOption)
{
    struct Caso {
        const char* nome;
        const char* junho;
        const char* admissao;    // the employee's
        QVariant opcao;          // CALC_MENSAL_ADMISSAO
        bool entra;
        bool proporcional;
    };
    const Caso casos[] = {
        {"flag N in the admission month", "N", "2024-06-11", QStringLiteral("1"), false, false},
        {"flag N", "N", "2001-02-01", QVariant(), false, false},
        {"admission month, whole", "S", "2024-06-11", QStringLiteral("1"), true, false},
        {"admission month, proportional", "S", "2024-06-11", QStringLiteral("2"), true, true},
        {"admission month, not paid", "S", "2024-06-11", QStringLiteral("0"), false, false},
        {"admission month, no option", "S", "2024-06-11", QVariant(), true, false},
    };
    for (const Caso& k : casos) {
        executaSql(db(), "delete from FP_FUNCIONARIO_SADE_FIXOS");
        altera(f, QStringLiteral("DATA_ADMISSAO = '%1'").arg(QLatin1String(k.admissao)));
        fixo(premio, linha("2001-01-01", QVariant(), QVariant(), "300.00",
                           {{QStringLiteral("JUNHO"), QString::fromLatin1(k.junho)},
                            {QStringLiteral("CALC_MENSAL_ADMISSAO"), k.opcao}}));
        TCalculo& calc = carregado();
        TEvento* e = calc.FindEvento(premio);
        ASSERT_EQ(e != nullptr, k.entra) << k.nome;
        if (!e)
            continue;
        EXPECT_EQ(e->Proporcional(), k.proporcional) << k.nome;
        // 20 of June's 30 days worked from the 11th
        EXPECT_EQ(e->ReadFValor(), c(k.proporcional ? "200.00" : "300.00")) << k.nome;
    }
}

// Advance only with its flag; weekly, fortnightly and one-off payments take no fixed event.
TEST_F(Fixos, theKindsThatTakeThem)
{
    fixo(premio, linha("2001-01-01", QVariant(), QVariant(), "300.00",
                       {{QStringLiteral("CALC_ADIANTAMENTO"), QStringLiteral("S")}}));
    const qint64 semAdiantamento = evento("0121", '1');
    fixo(semAdiantamento, linha("2001-01-01", QVariant(), QVariant(), "50.00",
                                {{QStringLiteral("CALC_ADIANTAMENTO"), QStringLiteral("N")}}));
    executaSql(db(), "update FP_FUNCIONARIO_SADE set PER_ADIANTAMENTO = 40 where ID = :F", {{"F", f}});
    const std::pair<TTipoPagamento, bool> casos[] = {
        {tpAdiantamento, true}, {tpMensal, true}, {tpSemanal, false}, {tpQuinzenal, false}, {tpAvulso, false},
    };
    for (const auto& [tipo, entra] : casos) {
        novaRodada();
        TCalculo& calc = carregado(tipo);
        EXPECT_EQ(calc.FindEvento(premio) != nullptr, entra) << int(tipo);
        EXPECT_EQ(calc.FindEvento(semAdiantamento) != nullptr, tipo == tpMensal) << int(tipo);
    }
}

// A launched event beats the employee's fixed event, which beats the company's; a company's item
// reaches only the categories it names.
TEST_F(Fixos, whoWinsAndWhomTheCompanysItemsReach)
{
    const qint64 cesta = evento("0130", '1');
    const qint64 vale = evento("0131", '1');
    fixo(premio, linha("2001-01-01", QVariant(), QVariant(), "300.00"));
    fixoDaEmpresa(premio, linha("2001-01-01", QVariant(), QVariant(), "999.00",
                                {{QStringLiteral("CALC_FUNCIONARIO"), QStringLiteral("S")}}));
    fixoDaEmpresa(cesta, linha("2001-01-01", QVariant(), QVariant(), "80.00",
                               {{QStringLiteral("CALC_FUNCIONARIO"), QStringLiteral("S")}}));
    fixoDaEmpresa(vale, linha("2001-01-01", QVariant(), QVariant(), "40.00",
                              {{QStringLiteral("CALC_SOCIO"), QStringLiteral("S")}}));

    TCalculo& calc = carregado();
    EXPECT_EQ(calc.FindEvento(premio)->ReadFValor(), c("300.00"));
    EXPECT_EQ(calc.FindEvento(cesta)->ReadFValor(), c("80.00"));
    EXPECT_EQ(calc.FindEvento(vale), nullptr);

    TCalculo& lancado = calculo();
    lanca(lancado, -1, premio, nullptr, "50.00");
    lancado.CarregaEventosParaCalculo(false, true);
    EXPECT_EQ(lancado.FindEvento(premio)->ReadFValor(), c("50.00"));

    // a partner: the items with "calcula sócio" only
    altera(f, QStringLiteral("TIPO = 'S', TIPO_SADE = '1'"));
    novaRodada();
    TCalculo& socio = carregado();
    EXPECT_EQ(socio.FindEvento(cesta), nullptr);
    EXPECT_EQ(socio.FindEvento(vale)->ReadFValor(), c("40.00"));
}

// The 13th salary: an earnings event with a 13th-salary average and the option "Integral" enters
// as its average, 300.00 x 8 / 24 in the first instalment and x 8 / 12 in the second, and leaves
// the averages; the event itself only in the second instalment, by its own option. Without either
// average option nothing enters; without an average event the alert says so.
TEST_F(Fixos, theThirteenthSalaryTakesTheAverageOfTheMonthsOfRight)
{
    altera(f, QStringLiteral("DATA_ADMISSAO = '2024-05-01'"));  // May to December: 8 months
    const qint64 media = evento("0122", '1');
    executaSql(db(), "insert into FP_EVENTOS_MEDIAS (ID_EVENTO, ID_EVENTOS_MEDIA, TP_MEDIA) values (:E, :M, '2')",
               {{"E", premio}, {"M", media}});
    fixo(premio, linha("2024-01-01", QVariant(), QVariant(), "300.00",
                       {{QStringLiteral("TIPO_CALC_13_SALARIO"), QStringLiteral("1")},
                        {QStringLiteral("CALC_13"), QStringLiteral("1")}}));
    const qint64 semOpcao = evento("0123", '1');
    fixo(semOpcao, linha("2024-01-01", QVariant(), QVariant(), "70.00", {{QStringLiteral("CALC_13"), QStringLiteral("1")}}));

    struct Caso {
        int sequencia;
        TDateTime referencia;
        const char* media;
        bool oProprio;
    };
    for (const Caso& k : {Caso{1, TDateTime(2024, 11, 1), "100.00", false}, Caso{2, TDateTime(2024, 12, 1), "200.00", true}}) {
        novaRodada();
        TCalculo& calc = calculo(tp13Salario, k.referencia, k.sequencia);
        calc.Calcula();
        ASSERT_EQ(dynamic_cast<TCalculo13Salario&>(calc).MesesDireito, 8);
        ASSERT_NE(calc.FindEvento(media), nullptr) << k.sequencia;
        EXPECT_EQ(calc.FindEvento(media)->ReadFValor(), c(k.media)) << k.sequencia;
        EXPECT_TRUE(calc.ListaEventosAssociados->FindEvento(premio)) << k.sequencia;
        EXPECT_EQ(calc.FindEvento(premio) != nullptr, k.oProprio) << k.sequencia;
        EXPECT_EQ(calc.FindEvento(semOpcao), nullptr) << k.sequencia;
        EXPECT_EQ(run().Critica->QuantidadeAlertas(), 0) << k.sequencia;
    }

    // no average event of the 13th salary
    executaSql(db(), "delete from FP_EVENTOS_MEDIAS");
    novaRodada();
    TCalculo& calc = calculo(tp13Salario, TDateTime(2024, 12, 1), 2);
    calc.Calcula();
    EXPECT_EQ(calc.FindEvento(media), nullptr);
    EXPECT_FALSE(calc.ListaEventosAssociados->FindEvento(premio));
    ASSERT_GE(run().Critica->QuantidadeAlertas(), 1);
    EXPECT_EQ(alerta(), calc.GetDescricao() + QStringLiteral("\rEvento 0120-EVENTO 0120, não tem evento de média de 13º"));
}

}  // namespace
