// Payment kinds and their rows in the code table.
#include <gtest/gtest.h>

#include "calculo/UnitTiposCalculo.h"
#include "calculo/Unitclasseerros.h"
#include "support/TestDatabase.h"

namespace {

// Checks the conversions between payment kinds, their ids, their codes and their complement flag,
// driven by one table. The first test takes each row in both directions, the second feeds kinds
// and codes that have no counterpart and expects errors, and the last compares the ids with the
// rows of GE_HELP in a test database.
struct Tipo {
    TTipoPagamento tipo;
    int64_t id;
    const char* codigo;
    const char* complemento;
    const char* descricao;
};

// A kind and its complement share id and code, so only the flag separates them: 1090 and "2" stand
// for both tpMensal with N and tpComplementoMensal with S.
const Tipo tipos[] = {
    {tpAdiantamento, 1089, "1", "N", "Adiantamento"},
    {tpMensal, 1090, "2", "N", "Mensal"},
    {tpSemanal, 1091, "3", "N", "Semanal"},
    {tpQuinzenal, 1092, "4", "N", "Quinzenal"},
    {tp13Salario, 1093, "5", "N", "13°"},
    {tpFerias, 1094, "6", "N", "Férias"},
    {tpRescisao, 1095, "7", "N", "Rescisão"},
    {tpAvulso, 1096, "8", "N", "Avulso"},
    {tpComplementoAdiantamento, 1089, "1", "S", "Complemento de adiantamento"},
    {tpComplementoMensal, 1090, "2", "S", "Complemento de mensal"},
    {tpComplementoSemanal, 1091, "3", "S", "Complemento de semanal"},
    {tpComplementoQuinzenal, 1092, "4", "S", "Complemento de quinzenal"},
    {tpComplemento13Salario, 1093, "5", "S", "Complemento de 13°"},
    {tpComplementoFerias, 1094, "6", "S", "Complemento de férias"},
    {tpComplementoRescisao, 1095, "7", "S", "Complemento de rescisão"},
    {tpComplementoAvulso, 1096, "8", "S", "Complemento de avulso"},
};

TEST(TipoPagamento, convertsEachKindToItsCodeAndComplementFlag)
{
    for (const Tipo& t : tipos) {
        SCOPED_TRACE(int(t.tipo));
        EXPECT_EQ(GetIDFromTipoPagamento(t.tipo), t.id);
        EXPECT_EQ(GetCodigoFromTipoPagamento(t.tipo), t.codigo);
        EXPECT_EQ(GetCodigoFromTipoPagamentoN(t.tipo), QString(t.codigo).toInt());
        EXPECT_EQ(GetComplementoFromTipoPagamento(t.tipo), t.complemento);
        EXPECT_EQ(GetComplementoFromTipoPagamentoN(t.tipo), QString(t.complemento) == "S" ? 1 : 0);
        // The way back needs both parts, since code "2" alone would fit two kinds.
        EXPECT_EQ(GetTipoPagamentoFromCodigoComplemento(t.codigo, t.complemento), t.tipo);
        EXPECT_EQ(DescricaoPagamento(t.tipo), QString::fromUtf8(t.descricao));
        if (EhComplemento(t.tipo)) {
            // Depends on the enum order: a complement lies eight values above its plain kind, so a
            // kind inserted between them would shift this.
            EXPECT_EQ(GetTipoPagamentoDoComplemento(t.tipo), TTipoPagamento(t.tipo - 8));
        }
    }
}

TEST(TipoPagamento, refusesKindsWithoutACode)
{
    for (TTipoPagamento t : {tpNenhum, tp13SalarioIndenizado, tpFeriasNaRescisao, tpComplementoRetroativo}) {
        EXPECT_THROW(GetIDFromTipoPagamento(t), EFolhaError) << int(t);
        EXPECT_THROW(GetCodigoFromTipoPagamento(t), EFolhaError) << int(t);
        EXPECT_THROW(GetComplementoFromTipoPagamento(t), EFolhaError) << int(t);
        // The description does not throw for these kinds; it comes back empty.
        EXPECT_TRUE(DescricaoPagamento(t).isEmpty()) << int(t);
    }
    EXPECT_THROW(GetTipoPagamentoDoComplemento(tpMensal), EFolhaError);
    EXPECT_THROW(GetTipoPagamentoFromCodigoComplemento("9", "N"), EFolhaError);
    // The code is valid here; the flag, neither S nor N, is what is refused.
    EXPECT_THROW(GetTipoPagamentoFromCodigoComplemento("2", "X"), EFolhaError);
}

TEST(TipoPagamento, idsAreTheShippedPaymentKindRows)
{
    testsupport::TestDatabase banco;
    for (const Tipo& t : tipos)
        EXPECT_EQ(testsupport::valorSql(banco.db(), "select CODIGO from GE_HELP where ID = :ID and CHAVE = 10",
                                        {{"ID", qint64(t.id)}}).toString().trimmed(), t.codigo);
}

}  // namespace
