// The current company the host offers: every company by code, and the chosen one shared.
#include <gtest/gtest.h>

#include "core/GlobalDataModule.h"
#include "support/FormTest.h"

namespace {

class EmpresaAtual : public testsupport::FormTest {};

TEST_F(EmpresaAtual, CompaniesAreListedByCodeAndTheChosenOneIsShared)
{
    EXPECT_TRUE(ListaEmpresas().isEmpty());
    executa(QStringLiteral("insert into GE_EMPRESAS (ID, CODIGO, NOME, NOME_RED) values (5000000000, '0002', "
                           "'SEGUNDA LTDA', 'SEGUNDA')"));
    executa(QStringLiteral("insert into GE_EMPRESAS (CODIGO, NOME, NOME_RED) values ('0001', 'AÇÃO S.A.', 'AÇÃO')"));

    const QList<TEmpresaResumo> empresas = ListaEmpresas();
    ASSERT_EQ(empresas.size(), 2);
    EXPECT_EQ(empresas[0].codigo, QStringLiteral("0001"));
    EXPECT_EQ(empresas[0].nome, QStringLiteral("AÇÃO"));
    EXPECT_EQ(empresas[1].id, 5000000000LL);  // beyond 32 bits

    SetEmpresaAtual(empresas[1].id, empresas[1].codigo, empresas[1].nome);
    EXPECT_EQ(iIDEmp, 5000000000LL);
    EXPECT_EQ(sCodEmp, QStringLiteral("0002"));
    EXPECT_EQ(sNomeEmp, QStringLiteral("SEGUNDA"));
}

}  // namespace
