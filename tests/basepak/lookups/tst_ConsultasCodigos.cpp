// The lookups of the code registers, as the company and branch forms call them.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "lookups/UnitConsultas.h"
#include "support/FormTest.h"

namespace {

// Sends a typed code through the lookup of each register and compares the description and id
// written to the edits with the stored row. One loop runs all the cases, each with its own lookup
// wrapped in a function. Nothing is inserted, so the cases rely on the rows the registers already
// hold. A last call checks that an unknown code answers false.
class ConsultasCodigos : public testsupport::FormTest {};

TEST_F(ConsultasCodigos, TypedCodesAreZeroFilledAndFillTheirDescriptionAndId)
{
    struct Caso {
        const char* nome;
        // The lookups do not share one signature (ConsultaNatJuridica takes one more argument), so
        // each is wrapped to take just controls and columns.
        std::function<bool(const TControles&, const QStringList&)> consulta;
        const char* digitado;
        const char* coluna;
        const char* descricao;
        const char* sqlId;
    };
    // Each register fills to its own width: 1 is found as 001 and 507 as 000507. The id queries
    // name the full stored code for that reason.
    const std::vector<Caso> casos = {
        {"bancos", [](auto& c, auto& k) { return ConsultaBancos(c, k, false, 3, 2, nullptr, nullptr); }, "1", "NOME",
         "BCO DO BRASIL S.A.", "select ID from GE_BANCOS where CODIGO = '001'"},
        {"natjur", [](auto& c, auto& k) { return ConsultaNatJuridica(c, k, false, 3, 2, nullptr, nullptr, ""); },
         "2062", "DESCRICAO", "SOCIEDADE EMPRESÁRIA LIMITADA", "select ID from GE_NATJUR where CODIGO = '2062'"},
        {"fpas", [](auto& c, auto& k) { return ConsultaFPAS(c, k, false, 3, 2, nullptr, nullptr); }, "507",
         "DESCRICAO", "INDÚSTRIA EM GERAL", "select ID from FP_FPAS where CODIGO = '000507'"},
        {"cbo", [](auto& c, auto& k) { return ConsultaCBO(c, k, false, 3, 3, nullptr, nullptr); }, "252210",
         "DESCRI_CBO", "CONTADOR", "select ID from FP_CBO where CODIGO = '252210'"},
        {"cnaef", [](auto& c, auto& k) { return ConsultaCNAEF(c, k, false, 3, 2, nullptr, nullptr); }, "6204000",
         "CHAVE_DESCRICAO", "CONSULTORIA EM TECNOLOGIA DA INFORMAÇÃO", "select ID from FP_CNAEF where CODIGO = '6204000'"},
    };
    for (const auto& c : casos) {
        // New edits for each case, so no value is carried over from the register before.
        QLineEdit codigo, descricao, id;
        codigo.setText(QString::fromLatin1(c.digitado));
        ASSERT_TRUE(c.consulta({&codigo, &descricao, &id},
                               {QStringLiteral("CODIGO"), QString::fromLatin1(c.coluna), QStringLiteral("ID")}))
            << c.nome;
        EXPECT_EQ(descricao.text(), QString::fromUtf8(c.descricao)) << c.nome;
        EXPECT_EQ(id.text().toLongLong(), valor(QString::fromLatin1(c.sqlId)).toLongLong()) << c.nome;
    }

    QLineEdit codigo, descricao;
    codigo.setText(QStringLiteral("9999"));
    EXPECT_FALSE(ConsultaHorarios({&codigo, &descricao}, {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
                                  false, 3, 2, nullptr, nullptr));
}

}  // namespace
