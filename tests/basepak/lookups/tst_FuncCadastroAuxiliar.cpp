// What a quick-add callback sees of the lookup: the mapping of its columns onto the lookup's
// controls, and the controls read and written alike whether edits, bound edits or fields.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "controls/DBControls.h"
#include "dataset/RecordSet.h"
#include "lookups/UnitFuncCadastroAuxiliar.h"

namespace {

// Checks what a quick-add callback relies on: MapCheck_CadastroAuxiliar finds which control holds
// each column the callback needs, and GetTexto and SetTexto read and write that control whatever
// its kind. The mapping runs over plain edits built for each case. The bound controls work on a
// record set with one posted row, whose state shows whether a write opened it for editing.
struct CasoMapCheck {
    const char* nome;
    QStringList colunas;          // the lookup's, in step with the controls
    QStringList colunasCadastro;  // what the callback needs
    int controlesVazios;          // index of a control left out (-1: none)
    const char* digitado;         // text of the first needed column's control
    bool oferece;
    // Position of the first control for each needed column, or -1 when there is none.
    std::vector<int> posicoes;
    // Position of the second control where a column is listed twice, otherwise the same as in
    // posicoes: descricao at 1 and 2 gives 1 here above and 2 in this one.
    std::vector<int> posicoes2;
};

TEST(MapCheckCadastroAuxiliar, MapsEachNeededColumnToTheControlThatHoldsIt)
{
    // The branch case skips DESCRICAO at position 3, so ID_BANCO maps to 4. It is offered with
    // only the first control filled, so the text of the others does not count. A column without a
    // control, a blank first text or an empty list of needed columns each turn the offer down.
    const std::vector<CasoMapCheck> casos{
        {"city: the code alone", {"CODIGO", "NOME", "ID_UF", "UF", "ID"}, {"CODIGO"}, -1, "3550308", true, {0}, {0}},
        {"names compared without case or table", {"c.codigo", "descricao", "id"}, {"CODIGO"}, -1, "01", true, {0}, {0}},
        {"branch: four positions",
         {"CODIGO_BANCO", "BANCO", "CODIGO", "DESCRICAO", "ID_BANCO", "ID"},
         {"CODIGO_BANCO", "BANCO", "CODIGO", "ID_BANCO"}, -1, "237", true, {0, 1, 2, 4}, {0, 1, 2, 4}},
        {"a column listed twice", {"codigo", "descricao", "descricao", "id"}, {"codigo", "descricao"}, -1, "0001", true,
         {0, 1}, {0, 2}},
        {"a needed column no control holds", {"CODIGO", "NOME"}, {"CODIGO", "ID_BANCO"}, -1, "1", false, {0, -1}, {0, -1}},
        {"its control left out", {"CODIGO", "NOME"}, {"CODIGO"}, 0, "1", false, {-1}, {-1}},
        {"nothing typed", {"CODIGO", "NOME"}, {"CODIGO"}, -1, "  ", false, {0}, {0}},
        {"nothing needed", {"CODIGO"}, {}, -1, "1", false, {}, {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Owns the edits; controles only points to them, so they must outlive the call.
        std::vector<std::unique_ptr<QLineEdit>> edits;
        TControles controles;
        for (int i = 0; i < caso.colunas.size(); ++i) {
            edits.push_back(std::make_unique<QLineEdit>());
            // An empty control still takes its place, which keeps controls and columns in step.
            controles.push_back(i == caso.controlesVazios ? TControle() : TControle(edits.back().get()));
        }
        const int primeiro = caso.posicoes.empty() ? -1 : caso.posicoes[0];
        if (primeiro >= 0)
            edits[size_t(primeiro)]->setText(QString::fromUtf8(caso.digitado));

        // Starts at a value no list size can have, so a count never written is noticed.
        int count = -1;
        std::vector<int> posicoes, posicoes2;
        EXPECT_EQ(MapCheck_CadastroAuxiliar(count, posicoes, posicoes2, caso.colunas, caso.colunasCadastro, controles),
                  caso.oferece);
        EXPECT_EQ(posicoes, caso.posicoes);
        EXPECT_EQ(posicoes2, caso.posicoes2);
        if (caso.oferece) {
            EXPECT_EQ(count, caso.colunasCadastro.size());
        }
    }
}

class ControlesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tab.addField(QStringLiteral("CODIGO"), vcl::FieldType::String, 7);
        tab.addField(QStringLiteral("ID_UF"), vcl::FieldType::BigInt);
        tab.createDataSet();
        tab.append();
        tab.fieldByName(QStringLiteral("CODIGO")).setValue(QStringLiteral("1234567"));
        // Posting leaves the record in Browse, so a later change to Edit can only come from the
        // test.
        tab.post();
    }
    vcl::RecordSet tab;
};

TEST_F(ControlesTest, ABoundEditWrittenByTheLookupWritesItsFieldAsTypingWould)
{
    vcl::DBComboEdit edit;
    edit.setDataSet(&tab);
    edit.setFieldName(QStringLiteral("CODIGO"));
    ASSERT_EQ(GetTexto(&edit), QStringLiteral("1234567"));

    SetTexto(&edit, QStringLiteral("7654321"));
    // The write went through the data set, which had to leave Browse first, and not just into the
    // text shown.
    EXPECT_EQ(tab.state(), vcl::DataSetState::Edit);
    EXPECT_EQ(tab.fieldByName(QStringLiteral("CODIGO")).asString(), QStringLiteral("7654321"));
    EXPECT_EQ(edit.text(), QStringLiteral("7654321"));
}

TEST_F(ControlesTest, AFieldAlreadyHoldingTheValueIsNotPutIntoEdit)
{
    vcl::DBEdit edit;
    edit.setDataSet(&tab);
    edit.setFieldName(QStringLiteral("CODIGO"));
    SetTexto(&edit, QStringLiteral("1234567"));
    SetTexto(tab.fieldByName(QStringLiteral("CODIGO")), QStringLiteral("1234567"));
    // Neither the bound edit nor the field itself opens the record when the text is the same, so a
    // lookup that confirms a value does not make the record look changed.
    EXPECT_EQ(tab.state(), vcl::DataSetState::Browse);
}

TEST_F(ControlesTest, FieldsTakeTheTextInTheirTypeAndEmptyTextClearsThem)
{
    tab.edit();
    vcl::Field& id = tab.fieldByName(QStringLiteral("ID_UF"));
    SetTexto(id, QStringLiteral("35"));
    // The text 35 must be stored as a 64-bit number, the type of the field.
    EXPECT_EQ(id.value(), QVariant(qint64(35)));
    EXPECT_EQ(GetTexto(id), QStringLiteral("35"));
    SetTexto(id, QString());
    // Empty text means no value: the id becomes null and not 0.
    EXPECT_TRUE(id.isNull());
}

TEST(Controles, EditsWithAMaskGiveTheirTextWithoutItsLiteralsAndLabelsTheirCaption)
{
    vcl::MaskEdit edit;
    // The backslash makes the dash a literal, and the 0 after the first semicolon keeps literals
    // out of the value: 3550308 is shown as 35-50308 and read back without the dash.
    edit.setEditMask(QStringLiteral("99\\-99999;0;_"));
    SetTexto(&edit, QStringLiteral("3550308"));
    EXPECT_EQ(edit.displayText(), QStringLiteral("35-50308"));
    EXPECT_EQ(GetTexto(&edit), QStringLiteral("3550308"));

    QLabel label;
    SetTexto(&label, QStringLiteral("SÃO PAULO"));
    EXPECT_EQ(GetTexto(&label), QStringLiteral("SÃO PAULO"));
    // A control left out reads as empty text, so callers need no check of their own before
    // reading.
    EXPECT_EQ(GetTexto(TControle()), QString());
}

}  // namespace
