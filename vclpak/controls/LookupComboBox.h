#pragma once
// Lists of the forms: the lookup combo (shows one column of a list, keeps its key) and the radio
// group (TRadioGroup: captions, ItemIndex).

#include <QComboBox>
#include <QGroupBox>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <vector>

class QButtonGroup;
class QRadioButton;

namespace vcl {

class RecordSet;

class LookupComboBox : public QComboBox {
    Q_OBJECT
public:
    struct Item {
        QVariant key;
        QString text;
    };

    explicit LookupComboBox(QWidget* parent = nullptr);

    void setItems(const std::vector<Item>& items);
    // The rows of a record set: keyField is kept, listField shown. The list follows the record
    // set when it is reopened or its rows change; its cursor is not moved.
    void setListSource(RecordSet* list, const QString& keyField, const QString& listField);

    QVariant keyValue() const;                // null when nothing is chosen
    void setKeyValue(const QVariant& key);    // a key not in the list leaves nothing chosen

    Q_INVOKABLE void triggerExit(QWidget* next) { emit onExit(next); }

signals:
    void onExit(QWidget* next);
    void keyValueChanged(const QVariant& key);  // the user chose another row
    void listChanged();                          // the items were replaced

private:
    void reloadFromSource();
    QPointer<RecordSet> m_list;
    QString m_keyField;
    QString m_listField;
};

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget* parent = nullptr);

    void setItems(const QStringList& captions);
    QStringList items() const { return m_captions; }
    int itemIndex() const;           // -1 when none is checked
    void setItemIndex(int index);    // -1 unchecks every button
    QRadioButton* button(int index) const;

    Q_INVOKABLE void triggerExit(QWidget* next) { emit onExit(next); }

signals:
    void onExit(QWidget* next);
    void itemClicked(int index);  // the user checked a button

private:
    QStringList m_captions;
    QButtonGroup* m_group;
    std::vector<QRadioButton*> m_buttons;
};

}  // namespace vcl
