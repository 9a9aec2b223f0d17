// Declaring a form's fields: each line makes a bound control, the builder lays label and control
// side by side (or as a row of a form layout), the user tabs through them in declaration order
// and a save error names a field by the label it was declared with.
#include <gtest/gtest.h>

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QWidget>

#include "controls/DBControls.h"
#include "dataset/RecordSet.h"
#include "forms/UnitErroGravacao.h"
#include "forms/UnitMontador.h"

namespace {

// Gives an empty string for an empty cell or a cell without a label, so a misplaced field shows up
// as a text mismatch instead of a null dereference.
QString rotuloEm(QGridLayout* g, int linha, int coluna)
{
    QLayoutItem* item = g->itemAtPosition(linha, coluna);
    auto* l = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    return l ? l->text() : QString();
}

// The focus chain is a ring, so the walk starts after raiz and ends on coming back to it. Widgets
// that Tab skips and widgets without an object name are left out.
QStringList ordemTab(QWidget* raiz)
{
    QStringList nomes;
    for (QWidget* w = raiz->nextInFocusChain(); w != raiz; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty())
            nomes << w->objectName();
    return nomes;
}

TEST(Montador, ADeclaredPageLaysLabelAndControlPairsAndTabsInDeclarationOrder)
{
    QWidget pagina;
    vcl::RecordSet tab;
    TMontador m(&pagina, &tab);
    QLineEdit* cidadeDesc = nullptr;
    auto* nome = m.edit("dbedtNome", "NOME", 40);
    // Largura hands the control back, so the width can be set inside the declaration.
    auto* ddd = Largura(m.digitos("dbedtDDD", "DDD", 2), 40);
    auto* cep = m.edit("dbedtCEP", "CEP", 0, QStringLiteral("99999\\-999;0;_"));
    // One call makes two controls: the code field is returned and the description comes back
    // through the pointer, which poeCodigo needs afterwards.
    auto* cidade = m.codigo("cbedtCidade", QStringLiteral("99\\-99999;0;_"), &cidadeDesc, "edtCidadeDesc");
    auto* email = m.edit("dbedtEmail", "EMAIL", 80, {}, false);
    // A pair takes one label column and then the control's columns: a span of 3 after the label in
    // column 0 covers columns 1 to 3, the width of the two pairs in the next row.
    m.poe(QStringLiteral("Nome"), nome, 3); m.quebra();
    m.poe(QStringLiteral("DDD"), ddd); m.poe(QStringLiteral("CEP"), cep); m.quebra();
    m.poeCodigo(QStringLiteral("Cidade"), cidade, cidadeDesc, 2); m.quebra();
    m.poe(QStringLiteral("E-mail"), email, 3);
    m.fim();

    QGridLayout* g = m.grade();
    EXPECT_EQ(rotuloEm(g, 0, 0), QStringLiteral("Nome"));
    // itemAtPosition also finds an item by a cell it merely covers, so column 3 proves the span.
    EXPECT_EQ(g->itemAtPosition(0, 3)->widget(), nome);  // spans three columns
    EXPECT_EQ(rotuloEm(g, 1, 2), QStringLiteral("CEP"));
    EXPECT_EQ(g->itemAtPosition(1, 3)->widget(), cep);
    EXPECT_EQ(g->itemAtPosition(2, 1)->widget(), cidade);
    EXPECT_EQ(g->itemAtPosition(2, 2)->widget(), cidadeDesc);

    EXPECT_EQ(nome->maxLength(), 40);
    EXPECT_TRUE(nome->upperCase());
    EXPECT_FALSE(email->upperCase());
    EXPECT_EQ(cep->editMask(), QStringLiteral("99999\\-999;0;_"));
    EXPECT_EQ(ddd->width(), 40);
    EXPECT_EQ(ddd->maximumWidth(), 40);
    // validate takes both arguments by non-const reference, hence the named variables. Invalid,
    // unlike Intermediate, makes a line edit refuse the keystroke.
    QString letra = QStringLiteral("1a");
    int pos = 0;
    EXPECT_EQ(ddd->validator()->validate(letra, pos), QValidator::Invalid);
    EXPECT_TRUE(cidadeDesc->isReadOnly());
    // Without focus the description stays out of the tab ring, so the order below goes from the
    // city code straight to the e-mail.
    EXPECT_EQ(cidadeDesc->focusPolicy(), Qt::NoFocus);

    EXPECT_EQ(ordemTab(&pagina),
              (QStringList{"dbedtNome", "dbedtDDD", "dbedtCEP", "cbedtCidade", "dbedtEmail"}));
    // The lookup goes by the bound field, not the object name. EMAIL giving "E-mail" shows that
    // the declared label is returned and not the field name.
    EXPECT_EQ(RotuloDoCampo(&pagina, QStringLiteral("CEP")), QStringLiteral("CEP"));
    EXPECT_EQ(RotuloDoCampo(&pagina, QStringLiteral("EMAIL")), QStringLiteral("E-mail"));
}

TEST(Montador, InAFormLayoutEachControlIsARowAndAPeriodSharesOne)
{
    QWidget pagina;
    auto* campos = new QFormLayout(&pagina);
    vcl::RecordSet tab;
    TMontador m(&pagina, campos, &tab);
    auto* valor = m.numero("dbedtValor", "VALOR", 3);
    m.poe(QStringLiteral("Valor"), valor);
    // periodo both creates and places its two controls, so no poe follows.
    auto [inicio, fim] = m.periodo(QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                                   {"dbdtInicial", "dbdtFinal"}, {"DATA_INICIAL", "DATA_FINAL"});

    // Three controls give two rows: the value in row 0 and both dates in row 1. The assertion
    // stops the test before itemAt(1) is dereferenced.
    ASSERT_EQ(campos->rowCount(), 2);
    EXPECT_EQ(valor->decimals(), 3);
    EXPECT_EQ(inicio->maximumWidth(), TMontador::LarguraData);
    EXPECT_EQ(fim->maximumWidth(), TMontador::LarguraData);
    EXPECT_EQ(ordemTab(&pagina), (QStringList{"dbedtValor", "dbdtInicial", "dbdtFinal"}));
    EXPECT_EQ(RotuloDoCampo(&pagina, QStringLiteral("VALOR")), QStringLiteral("Valor"));
    // The row's own label is the first of the two texts given to periodo.
    auto* rotuloPeriodo = qobject_cast<QLabel*>(campos->itemAt(1, QFormLayout::LabelRole)->widget());
    ASSERT_NE(rotuloPeriodo, nullptr);
    EXPECT_EQ(rotuloPeriodo->text(), QStringLiteral("Data Inicial"));
}

}  // namespace
