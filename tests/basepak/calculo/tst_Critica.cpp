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
    EXPECT_EQ(linhas(critica.Erros()), QStringList({"7|Mensal (Ref:01/2021 Seq:1)\rFuncionário sem salário definido.",
                                                    "20|erro na outra empresa"}));
    EXPECT_EQ(critica.QuantidadeErros(), 2);
    EXPECT_EQ(critica.QuantidadeAlertas(), 2);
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
