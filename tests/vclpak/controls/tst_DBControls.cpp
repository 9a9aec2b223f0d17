// Data-aware controls over a record set: they show the current row, follow scrolling and state
// changes, and typing writes into the record set, which goes into edit state as in Delphi.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QRadioButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "controls/Refusal.h"
#include "controls/ReadOnlyGrid.h"
#include "dataset/RecordSet.h"
#include "dataset/RecordSetModel.h"

using namespace vcl;

namespace {

// Two cities, as the city edit form holds them.
struct Cities {
    RecordSet rs;
    RecordSet states;
    Cities()
    {
        rs.addField("CODIGO", FieldType::String, 7);
        rs.addField("NOME", FieldType::String, 50);
        rs.addField("ID_UF", FieldType::BigInt);
        rs.addField("ISENTO", FieldType::String, 1);
        rs.addField("DATA", FieldType::Date);
        rs.addField("VALOR", FieldType::Currency);
        rs.createDataSet();
        rs.appendLoadedRow({"3304557", "RIO DE JANEIRO", qint64(1), "S", QDate(2024, 1, 2),
                            QVariant::fromValue(*Currency::parse("1234.56"))});
        rs.appendLoadedRow({"3550308", QStringLiteral("SÃO PAULO"), qint64(2), "N", QVariant(), QVariant()});
        rs.endLoad();

        states.addField("ID", FieldType::BigInt);
        states.addField("SIGLA", FieldType::String, 2);
        states.createDataSet();
        states.appendLoadedRow({qint64(1), "RJ"});
        states.appendLoadedRow({qint64(2), "SP"});
        states.endLoad();
    }

    // Binds a control to a field of the cities, as a form does when it builds its controls.
    template <typename Control>
    void bind(Control& control, const char* field)
    {
        control.setDataSet(&rs);
        control.setFieldName(field);
    }
};

TEST(DBEdit, ShowsTheCurrentRowAndFollowsScrolling)
{
    Cities db;
    DBEdit nome;
    db.bind(nome, "NOME");
    EXPECT_EQ(nome.text(), "RIO DE JANEIRO");
    db.rs.next();
    EXPECT_EQ(nome.text(), QStringLiteral("SÃO PAULO"));
    EXPECT_EQ(nome.maxLength(), 50);
    db.rs.close();
    EXPECT_EQ(nome.text(), "");
    EXPECT_TRUE(nome.isReadOnly());
}

TEST(DBEdit, TypingPutsTheRecordSetInEditAndWritesTheField)
{
    Cities db;
    DBEdit nome;
    db.bind(nome, "NOME");
    nome.selectAll();
    for (const QChar c : QStringLiteral("NITÉ"))  // one key at a time, the accent among them
        QTest::sendKeyEvent(QTest::Click, &nome, Qt::Key_unknown, QString(c), Qt::NoModifier);
    EXPECT_EQ(db.rs.state(), DataSetState::Edit);
    EXPECT_EQ(db.rs.fieldByName("NOME").asString(), QStringLiteral("NITÉ"));
    EXPECT_EQ(nome.text(), QStringLiteral("NITÉ"));  // the record set's signals did not undo the typing
    db.rs.post();
    db.rs.next();
    db.rs.prior();
    EXPECT_EQ(nome.text(), QStringLiteral("NITÉ"));
}

TEST(DBEdit, CancelShowsTheStoredValueAgain)
{
    Cities db;
    DBEdit nome;
    db.bind(nome, "NOME");
    nome.end(false);
    QTest::keyClicks(&nome, "X");
    EXPECT_EQ(db.rs.fieldByName("NOME").asString(), "RIO DE JANEIROX");
    db.rs.cancel();
    EXPECT_EQ(nome.text(), "RIO DE JANEIRO");
}

TEST(DBEdit, MaskedCodeIsStoredWithoutLiterals)
{
    Cities db;
    DBEdit codigo;
    codigo.setEditMask(QStringLiteral("99\\-99999;0;_"));
    db.bind(codigo, "CODIGO");
    EXPECT_EQ(codigo.editText(), "33-04557");
    db.rs.append();
    EXPECT_EQ(codigo.fieldText(), "");
    codigo.setCursorPosition(0);
    QTest::keyClicks(&codigo, "1234567");
    EXPECT_EQ(db.rs.state(), DataSetState::Insert);
    EXPECT_EQ(db.rs.fieldByName("CODIGO").asString(), "1234567");
}

TEST(DBEdit, TakesTheMaskOfItsFieldWhenItHasNone)
{
    Cities db;
    db.rs.fieldByName("CODIGO").setEditMask(QStringLiteral("99\\-99999;0;_"));
    DBEdit codigo;
    db.bind(codigo, "CODIGO");
    EXPECT_EQ(codigo.editMask(), "99\\-99999;0;_");
    EXPECT_EQ(codigo.editText(), "33-04557");
}

TEST(DBEdit, WithoutAutoEditABrowsingRecordSetIsReadOnly)
{
    Cities db;
    DBEdit nome;
    db.bind(nome, "NOME");
    EXPECT_FALSE(nome.isReadOnly());
    nome.link()->setAutoEdit(false);
    EXPECT_TRUE(nome.isReadOnly());
    QTest::keyClicks(&nome, "X");
    EXPECT_EQ(db.rs.state(), DataSetState::Browse);
    EXPECT_EQ(db.rs.fieldByName("NOME").asString(), "RIO DE JANEIRO");
    db.rs.edit();
    EXPECT_FALSE(nome.isReadOnly());
}

TEST(DBDateEdit, WritesWholeDatesAndClearsOnEmpty)
{
    Cities db;
    DBDateEdit data;
    db.bind(data, "DATA");
    EXPECT_EQ(data.editText(), "02/01/2024");
    data.selectAll();
    QTest::keyClick(&data, Qt::Key_Delete);
    EXPECT_EQ(db.rs.state(), DataSetState::Edit);
    EXPECT_TRUE(db.rs.fieldByName("DATA").isNull());
    data.setCursorPosition(0);
    QTest::keyClicks(&data, "3112");
    EXPECT_TRUE(db.rs.fieldByName("DATA").isNull());  // half a date is not written
    QTest::keyClicks(&data, "2023");
    EXPECT_EQ(db.rs.fieldByName("DATA").asDate(), QDate(2023, 12, 31));
}

TEST(DBDateEdit, KeepsATextThatIsNoDateWhileTheRowChangesUntilItScrolls)
{
    Cities db;
    DBDateEdit data;
    db.bind(data, "DATA");
    data.selectAll();
    QTest::keyClicks(&data, "29022021");
    EXPECT_EQ(db.rs.fieldByName("DATA").asDate(), QDate(2024, 1, 2));  // not a date: not written
    // Another field of the row changes, as an exit rule does: the text stays for OK to name.
    db.rs.fieldByName("NOME").setValue("NITEROI");
    EXPECT_EQ(data.editText(), "29/02/2021");
    EXPECT_FALSE(data.isValidDate());
    // The field itself set by code is shown.
    db.rs.fieldByName("DATA").setValue(QDate(2024, 5, 6));
    EXPECT_EQ(data.editText(), "06/05/2024");
    data.selectAll();
    QTest::keyClicks(&data, "31022021");
    db.rs.cancel();
    EXPECT_EQ(data.editText(), "02/01/2024");
}

TEST(DBCurrencyEdit, ShowsAndWritesMoneyInPortuguese)
{
    Cities db;
    DBCurrencyEdit valor;
    db.bind(valor, "VALOR");
    EXPECT_EQ(valor.text(), "1.234,56");
    valor.selectAll();
    QTest::keyClicks(&valor, "2.000,5");
    EXPECT_EQ(db.rs.fieldByName("VALOR").asCurrency().toString(), "2000.5000");
    db.rs.post();
    db.rs.next();
    EXPECT_EQ(valor.text(), "");
}

TEST(DBCheckBox, StoresSOrN)
{
    Cities db;
    DBCheckBox isento;
    db.bind(isento, "ISENTO");
    EXPECT_TRUE(isento.isChecked());
    isento.show();
    QTest::mouseClick(&isento, Qt::LeftButton);
    EXPECT_EQ(db.rs.fieldByName("ISENTO").asString(), "N");
    db.rs.post();
    db.rs.next();
    EXPECT_FALSE(isento.isChecked());
}

TEST(DBRadioGroupAndComboBox, StoreTheValueOfTheChosenItem)
{
    Cities db;
    DBRadioGroup group;
    group.setItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    group.setValues({"S", "N"});
    db.bind(group, "ISENTO");
    EXPECT_EQ(group.itemIndex(), 0);
    group.show();
    QTest::mouseClick(group.button(1), Qt::LeftButton);
    EXPECT_EQ(db.rs.fieldByName("ISENTO").asString(), "N");
    db.rs.cancel();
    EXPECT_EQ(group.itemIndex(), 0);

    DBComboBox combo;
    combo.setItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    combo.setValues({"S", "N"});
    db.bind(combo, "ISENTO");
    EXPECT_EQ(combo.currentText(), "Sim");
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(db.rs.fieldByName("ISENTO").asString(), "N");
}

TEST(DBLookupComboBox, ShowsTheListTextAndStoresTheKey)
{
    Cities db;
    DBLookupComboBox uf;
    db.bind(uf, "ID_UF");
    uf.setListSource(&db.states, "ID", "SIGLA");  // the list may arrive after the binding
    EXPECT_EQ(uf.currentText(), "RJ");
    db.rs.next();
    EXPECT_EQ(uf.currentText(), "SP");
    EXPECT_EQ(db.states.recNo(), 0);  // the list's cursor is not moved
    QTest::keyClick(&uf, Qt::Key_Up);
    EXPECT_EQ(db.rs.state(), DataSetState::Edit);
    EXPECT_EQ(db.rs.fieldByName("ID_UF").asInt64(), 1);
}

TEST(DBMemo, WritesTheText)
{
    Cities db;
    DBMemo memo;
    db.bind(memo, "NOME");
    EXPECT_EQ(memo.toPlainText(), "RIO DE JANEIRO");
    EXPECT_EQ(db.rs.state(), DataSetState::Browse);  // showing is not editing
    memo.moveCursor(QTextCursor::End);
    QTest::keyClicks(&memo, " RJ");
    EXPECT_EQ(db.rs.fieldByName("NOME").asString(), "RIO DE JANEIRO RJ");
}

// A text pasted past the column's length is refused whole with the limit said, never cut; one
// that fits is pasted. The line edit and the memo alike.
TEST(DBEdit, APasteLongerThanTheColumnIsRefusedWithTheLimit)
{
    QStringList recusas;
    setRefusalHandler([&](QWidget*, const QString& m) { recusas << m; });
    Cities db;
    DBEdit codigo;  // 7 characters
    DBMemo memo;
    db.bind(codigo, "CODIGO");
    db.bind(memo, "CODIGO");
    const QString limite = QString::fromUtf8("O texto ficaria com 12 caracteres; o campo aceita no máximo 7.\rNada foi colado.");
    for (QWidget* w : {static_cast<QWidget*>(&codigo), static_cast<QWidget*>(&memo)}) {
        SCOPED_TRACE(w->metaObject()->className());
        recusas.clear();
        if (w == &codigo)
            codigo.selectAll();
        else
            memo.selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("123456789012"));
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(recusas, QStringList{limite});
        EXPECT_EQ(db.rs.fieldByName("CODIGO").asString(), "3304557");  // nothing cut into the field
        QGuiApplication::clipboard()->setText(QStringLiteral("3300100"));
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(recusas.size(), 1);
        EXPECT_EQ(db.rs.fieldByName("CODIGO").asString(), "3300100");
        db.rs.cancel();
    }
    setRefusalHandler({});
}

TEST(DBGrid, SelectsWholeRowsAndFollowsTheRecordSet)
{
    Cities db;
    DBGrid grid;
    grid.setDataSet(&db.rs);
    EXPECT_EQ(grid.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    ASSERT_EQ(grid.model()->rowCount(), 2);
    db.rs.next();
    EXPECT_EQ(grid.currentIndex().row(), 1);
    grid.selectRow(0);
    EXPECT_EQ(db.rs.recNo(), 0);
    grid.setFieldAlignment("CODIGO", Qt::AlignCenter);
    EXPECT_NE(grid.itemDelegateForColumn(grid.recordSetModel()->columnOfField("CODIGO")), nullptr);
}

// A grid of rows does not keep Tab: Tab from any cell goes on to the next control and Shift+Tab
// back to the one before, while the arrows walk the cells and the record set follows the row.
TEST(DBGrid, TabLeavesTheGridAndTheArrowsWalkIt)
{
    Cities db;
    QWidget form;
    auto* antes = new QLineEdit(&form);
    auto* grid = new DBGrid(&form);
    auto* depois = new QPushButton(QStringLiteral("OK"), &form);
    auto* layout = new QVBoxLayout(&form);
    for (QWidget* w : {static_cast<QWidget*>(antes), static_cast<QWidget*>(grid), static_cast<QWidget*>(depois)})
        layout->addWidget(w);
    grid->setDataSet(&db.rs);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->currentIndex().column(), 1);
    EXPECT_EQ(db.rs.recNo(), 1);
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), depois);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), antes);
    EXPECT_EQ(grid->currentIndex().row(), 1);
}

// The same rule for a plain read-only table of the forms.
TEST(DBGrid, TheRuleOfTheReadOnlyGrids)
{
    QTableWidget tabela(3, 2);
    setReadOnlyGrid(&tabela);
    EXPECT_FALSE(tabela.tabKeyNavigation());
    EXPECT_EQ(tabela.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(tabela.selectionBehavior(), QAbstractItemView::SelectRows);
}

}  // namespace
