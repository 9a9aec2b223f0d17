// The calculation log: companies, their employees, and the errors and alerts of each employee.
#include <gtest/gtest.h>

#include "calculo/UnitCritica.h"

namespace {

QStringList linhas(vcl::RecordSet& rs)
{
    QStringList out;
    for (rs.first(); !rs.eof(); rs.next()) {
        QStringList campos;
        for (int i = 0; i < rs.fieldCount(); ++i)
            campos << rs.field(i).asString();
        out << campos.join('|');
    }
    return out;
}

TEST(TCritica, groupsEntriesUnderEmployeesAndCompanies)
{
    TCritica critica;
    critica.Erro("Mensal (Ref:01/2021 Seq:1)\rFuncionário sem salário definido.", 7, "00007 - ANA", 1,
                 "0001 - EMPRESA A");
    critica.Aviso("Mensal (Ref:01/2021 Seq:1)\rValor mínimo de retenção para o IRRF não definido!", 7,
                  "00007 - ANA", 1, "0001 - EMPRESA A");
    critica.Aviso("outro alerta", 8, "00008 - BETO", 1, "0001 - EMPRESA A");
    critica.Erro("erro na outra empresa", 20, "00001 - CAIO", 2, "0002 - EMPRESA B");

    EXPECT_EQ(linhas(critica.Empresas()), QStringList({"1|0001 - EMPRESA A", "2|0002 - EMPRESA B"}));
    EXPECT_EQ(linhas(critica.Funcionarios()),
              QStringList({"7|00007 - ANA|1", "8|00008 - BETO|1", "20|00001 - CAIO|2"}));
    EXPECT_EQ(linhas(critica.Erros()),
              QStringList({"7|Mensal (Ref:01/2021 Seq:1)\rFuncionário sem salário definido.|"
                           "Mensal (Ref:01/2021 Seq:1): Funcionário sem salário definido.",
                           "20|erro na outra empresa|erro na outra empresa"}));
    EXPECT_EQ(critica.QuantidadeErros(), 2);
    EXPECT_EQ(critica.QuantidadeAlertas(), 2);
}

// What one employee's calculations meet again (a termination evaluates its vacation and 13th
// salary too; the entry recalculates on every change) is one line, in the words of the first.
TEST(TCritica, anEmployeesEntryIsKeptOnceWhicheverCalculationMetIt)
{
    TCritica critica;
    const char* tabela = "\rTabela de IRRF não encontrada.";
    for (const char* calculo : {"Rescisão (Ref:03/2024 Seq:1)", "13° (Ref:03/2024 Seq:1)", "Férias (Ref:03/2024 Seq:1)",
                                "Rescisão (Ref:03/2024 Seq:1)"}) {
        critica.Erro(QString::fromUtf8(calculo) + QString::fromUtf8(tabela), 7, "00007 - ANA", 1, "0001 - EMPRESA A");
        critica.Aviso(QString::fromUtf8(calculo) + "\rConflito entre a data de pagamento e o regime.", 7, "00007 - ANA",
                      1, "0001 - EMPRESA A");
    }
    // another employee's same error is his own
    critica.Erro(QString::fromUtf8("Rescisão (Ref:03/2024 Seq:1)") + QString::fromUtf8(tabela), 8, "00008 - BETO", 1,
                 "0001 - EMPRESA A");
    EXPECT_EQ(critica.QuantidadeErros(), 2);
    EXPECT_EQ(critica.QuantidadeAlertas(), 1);
    critica.Erros().first();
    EXPECT_EQ(critica.Erros().fieldByName(TCritica::CampoLinha).asString(),
              QString::fromUtf8("Rescisão (Ref:03/2024 Seq:1): Tabela de IRRF não encontrada."));

    // the alerts taken out for a calculation done again come back when it meets them again
    EXPECT_TRUE(critica.RetiraAlertas(7));
    critica.Aviso("Mensal (Ref:03/2024 Seq:1)\rConflito entre a data de pagamento e o regime.", 7, "00007 - ANA", 1,
                  "0001 - EMPRESA A");
    EXPECT_EQ(critica.QuantidadeAlertas(), 1);
}

// A message of several lines reads as one: the calculation, ": ", the lines joined by blanks.
TEST(TCritica, anEntryOnOneLine)
{
    struct Caso {
        const char* logado;
        const char* linha;
    };
    for (const Caso& k : {Caso{"Mensal (Ref:06/2024 Seq:1)\rO evento: 0010 - HE\rCentro de custo: 01 - ADM\r tem "
                               "complemento negativo.",
                               "Mensal (Ref:06/2024 Seq:1): O evento: 0010 - HE Centro de custo: 01 - ADM tem complemento "
                               "negativo."},
                          Caso{"Calculo: Outro usuário está criando ou alterando este calculo!",
                               "Calculo: Outro usuário está criando ou alterando este calculo!"}})
        EXPECT_EQ(TCritica::EmUmaLinha(QString::fromUtf8(k.logado)), QString::fromUtf8(k.linha));
}

TEST(TCritica, limpaEmptiesEveryList)
{
    TCritica critica;
    critica.Erro("e", 7, "ANA", 1, "A");
    critica.Limpa();
    for (vcl::RecordSet* rs : {&critica.Empresas(), &critica.Funcionarios(), &critica.Erros(), &critica.Alertas()})
        EXPECT_EQ(rs->recordCount(), 0);
    critica.Aviso("a", 7, "ANA", 1, "A");  // the company and employee come back with the next entry
    EXPECT_EQ(critica.Empresas().recordCount(), 1);
    EXPECT_EQ(critica.Funcionarios().recordCount(), 1);
    EXPECT_EQ(critica.QuantidadeAlertas(), 1);
}

}  // namespace
