/*
 * Fills a combo with texts that carry keys, and a group box with numbered radio buttons. In the
 * combo, setItems() and the record set's signals end in the same refill, which looks the chosen
 * key up again because its row may have moved. Both classes announce choices through Qt's
 * activated and idClicked signals, which setKeyValue() and setItemIndex() do not trigger.
 */
#include "controls/LookupComboBox.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/ExitHook.h"
#include "dataset/RecordSet.h"

namespace vcl {

LookupComboBox::LookupComboBox(QWidget* parent) : QComboBox(parent)
{
    installExitTracking();
    setEditable(false);
    connect(this, qOverload<int>(&QComboBox::activated), this,
            [this](int) { emit keyValueChanged(keyValue()); });
}

void LookupComboBox::setItems(const std::vector<Item>& items)
{
    // Read before clear() drops it. If the new list lacks this key, nothing is chosen, and a later
    // refill that has it again does not bring it back.
    const QVariant kept = keyValue();
    {
        // Refilling moves the current index about; listeners get one listChanged at the end
        // instead of those passing states.
        const QSignalBlocker block(this);
        clear();
        for (const auto& item : items)
            addItem(item.text, item.key);
        setKeyValue(kept);
    }
    emit listChanged();
}

void LookupComboBox::setListSource(RecordSet* list, const QString& keyField, const QString& listField)
{
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = list;
    m_keyField = keyField;
    m_listField = listField;
    if (list) {
        connect(list, &RecordSet::rowsReset, this, &LookupComboBox::reloadFromSource);
        connect(list, &RecordSet::rowChanged, this, &LookupComboBox::reloadFromSource);
    }
    reloadFromSource();
}

void LookupComboBox::reloadFromSource()
{
    std::vector<Item> items;
    if (m_list && m_list->isActive()) {
        const int key = m_list->fieldIndex(m_keyField);
        const int shown = m_list->fieldIndex(m_listField);
        if (key >= 0 && shown >= 0)
            for (int row = 0; row < m_list->recordCount(); ++row)
                items.push_back({m_list->valueAt(row, key), m_list->valueAt(row, shown).toString()});
    }
    setItems(items);
}

QVariant LookupComboBox::keyValue() const
{
    return currentIndex() >= 0 ? itemData(currentIndex()) : QVariant();
}

void LookupComboBox::setKeyValue(const QVariant& key)
{
    int found = -1;
    // A null key clears the choice even if an item has a null key; with duplicate keys the first
    // row wins.
    if (!key.isNull())
        for (int i = 0; i < count(); ++i)
            if (itemData(i) == key) {
                found = i;
                break;
            }
    setCurrentIndex(found);
}

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent), m_group(new QButtonGroup(this))
{
    installExitTracking();
    new QVBoxLayout(this);
    connect(m_group, &QButtonGroup::idClicked, this, &RadioGroup::itemClicked);
}

void RadioGroup::setItems(const QStringList& captions)
{
    // A deleted button leaves its group and layout by itself, so ids can start from 0 again; the
    // checked state goes with the buttons.
    for (auto* b : m_buttons)
        delete b;
    m_buttons.clear();
    m_captions = captions;
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions[i], this);
        // The id is the position in captions, which lets checkedId() serve as the item index.
        m_group->addButton(b, i);
        layout()->addWidget(b);
        m_buttons.push_back(b);
    }
}

int RadioGroup::itemIndex() const
{
    return m_group->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (index >= 0 && index < int(m_buttons.size())) {
        m_buttons[size_t(index)]->setChecked(true);
        return;
    }
    // A button group keeps one button checked; let it go to uncheck them all.
    m_group->setExclusive(false);
    for (auto* b : m_buttons)
        b->setChecked(false);
    m_group->setExclusive(true);
}

QRadioButton* RadioGroup::button(int index) const
{
    return index >= 0 && index < int(m_buttons.size()) ? m_buttons[size_t(index)] : nullptr;
}

}  // namespace vcl
