/*
 * Shows a record set as a read-only table, one selected row at a time, and finds rows by typing.
 * setDataSet wraps the record set in a model that the grid owns, and the model's resets and title
 * changes lead to fitColumns, which sizes the columns from their fields. setColumns and
 * setFieldAlignment work through that model, so they do nothing until a data set is given.
 */
#include "controls/DBGrid.h"
#include "controls/ReadOnlyGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyledItemDelegate>

#include "dataset/RecordSet.h"
#include "core/Texto.h"
#include "dataset/RecordSetModel.h"

namespace vcl {

namespace {

class AlignedDelegate : public QStyledItemDelegate {
public:
    AlignedDelegate(Qt::Alignment alignment, QObject* parent)
        : QStyledItemDelegate(parent), m_alignment(alignment) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Set after the base call, which fills in the alignment the model gives and would
        // overwrite this one.
        option->displayAlignment = m_alignment;
    }

private:
    Qt::Alignment m_alignment;
};

}  // namespace

void setReadOnlyGrid(QTableView* grid)
{
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setTabKeyNavigation(false);
}

DBGrid::DBGrid(QWidget* parent) : QTableView(parent)
{
    setReadOnlyGrid(this);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(true);
}

void DBGrid::setDataSet(RecordSet* dataSet)
{
    RecordSetModel* old = m_model;
    m_model = dataSet ? new RecordSetModel(dataSet, this) : nullptr;
    setModel(m_model);
    // Forgotten so that a new data set with the same titles is still measured.
    m_titlesFitted.clear();
    if (m_model) {
        // Must follow setModel, which installs a selection model of its own; the grid then shares
        // the one kept by the record set's model.
        setSelectionModel(m_model->selectionModel());
        connect(m_model, &QAbstractItemModel::modelReset, this, &DBGrid::fitColumns);
        connect(m_model, &QAbstractItemModel::headerDataChanged, this, &DBGrid::fitColumns);
        fitColumns();
    }
    // Deleted last, when the view no longer points to it.
    delete old;
}

void DBGrid::setColumns(const QStringList& fieldNames)
{
    if (m_model) m_model->setColumnFields(fieldNames);
}

void DBGrid::fitColumns()
{
    RecordSet* rs = dataSet();
    if (!rs)
        return;
    // Fitted again when a column or its title changes (a title set after the column was shown).
    QStringList titulos;
    for (int column = 0; column < m_model->columnCount(); ++column)
        titulos << m_model->headerData(column, Qt::Horizontal).toString();
    // With the same titles the widths stay, so a column the user has resized keeps its width when
    // the model resets.
    if (titulos == m_titlesFitted && !titulos.isEmpty())
        return;
    m_titlesFitted = titulos;
    const QFontMetrics fm = fontMetrics();
    const QFontMetrics header = horizontalHeader()->fontMetrics();
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const int index = m_model->fieldIndexOfColumn(column);
        if (index < 0)
            continue;
        const Field& field = rs->field(index);
        int chars = 12;
        switch (field.type()) {
        // A size of 0 gets 2 characters and one of 200 gets 40.
        case FieldType::String: chars = qBound(2, field.size(), 40); break;
        case FieldType::Date: chars = 10; break;
        case FieldType::DateTime: chars = 16; break;
        case FieldType::Integer: chars = 8; break;
        default: break;
        }
        // Only the part before the first semicolon counts, without its backslashes:
        // "00\.000\-000;0;_" leaves 10 characters, so a text field of size 8 gets room for its
        // punctuation.
        if (!field.editMask().isEmpty())
            chars = qMax(chars, int(field.editMask().section(QLatin1Char(';'), 0, 0).remove(QLatin1Char('\\')).size()));
        const int title = header.horizontalAdvance(m_model->headerData(column, Qt::Horizontal).toString()) + 16;
        setColumnWidth(column, qMax(title, fm.horizontalAdvance(QString(chars, QLatin1Char('0'))) + 16));
    }
}

RecordSet* DBGrid::dataSet() const
{
    return m_model ? m_model->recordSet() : nullptr;
}

void DBGrid::setFieldAlignment(const QString& fieldName, Qt::Alignment alignment)
{
    if (!m_model)
        return;
    const int column = m_model->columnOfField(fieldName);
    if (column < 0)
        return;
    // The view does not own its delegates, so the previous one is freed here. They go by column
    // number, not by field: call this after the columns are chosen.
    delete itemDelegateForColumn(column);
    setItemDelegateForColumn(column, new AlignedDelegate(alignment | Qt::AlignVCenter, this));
}

void DBGrid::keyboardSearch(const QString& search)
{
    if (!model() || search.isEmpty())
        return;
    // Keys typed within Qt's input interval add up to one prefix; a longer pause starts a new one.
    if (!m_typedAt.isValid() || m_typedAt.elapsed() > QApplication::keyboardInputInterval())
        m_typed.clear();
    m_typedAt.start();
    m_typed += search;
    // The cells go through the same two conversions, so both sides compare alike.
    const QString procurado = SemAcentos(m_typed).toCaseFolded();
    const int linhas = model()->rowCount();
    const auto primeiraNa = [&](int coluna) {
        for (int r = 0; r < linhas; ++r)
            if (SemAcentos(model()->index(r, coluna).data().toString()).trimmed().toCaseFolded().startsWith(procurado))
                return r;
        return -1;
    };
    // The current column is searched first, then the other visible ones from left to right.
    QList<int> colunas;
    if (currentIndex().isValid())
        colunas << currentIndex().column();
    for (int c = 0; c < model()->columnCount(); ++c)
        if (!isColumnHidden(c) && !colunas.contains(c))
            colunas << c;
    for (int coluna : colunas)
        if (const int linha = primeiraNa(coluna); linha >= 0) {
            // The column stays the current one even when the match was in another, so the next key
            // starts its search in the same place.
            setCurrentIndex(model()->index(linha, currentIndex().isValid() ? currentIndex().column() : coluna));
            return;
        }
}

}  // namespace vcl
