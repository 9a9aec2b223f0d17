/*
 * Shows a two-level tree of lists and companies as one flat run of combo rows, the indent being
 * plain blanks in the text. Each row carries its id, code, name and list flag under its own data
 * roles. Searches and getters read those roles and never parse the shown text. The combo's current
 * index is the only record of the choice, with -1 for none.
 */
#include "UnitTreeComboEmpresas.h"

#include <QStandardItemModel>

#include "controls/ExitHook.h"

namespace {
enum Papel { Id = Qt::UserRole + 1, Codigo, Nome, Fila };

void adiciona(QStandardItemModel* modelo, const TodTreeComboBox::No& no)
{
    auto* item = new QStandardItem(no.codigo + QStringLiteral(" - ") + no.nome);
    item->setData(no.id, Id);
    item->setData(no.codigo, Codigo);
    item->setData(no.nome, Nome);
    item->setData(no.fila, Fila);
    modelo->appendRow(item);
    // the companies of a list follow it, indented
    for (const TodTreeComboBox::No& f : no.filhos) {
        auto* filho = new QStandardItem(QStringLiteral("    ") + f.codigo + QStringLiteral(" - ") + f.nome);
        filho->setData(f.id, Id);
        filho->setData(f.codigo, Codigo);
        filho->setData(f.nome, Nome);
        // A child is stored as a company whatever its own flag says, and its own children are not
        // read: nesting stops here.
        filho->setData(false, Fila);
        modelo->appendRow(filho);
    }
}
}  // namespace

TodTreeComboBox::TodTreeComboBox(QWidget* parent) : QComboBox(parent), m_modelo(new QStandardItemModel(this))
{
    vcl::installExitTracking();
    setModel(m_modelo);
    setMinimumWidth(280);
    connect(this, &QComboBox::activated, this, [this] { emit noEscolhido(); });
}

void TodTreeComboBox::setNos(const QList<No>& nos)
{
    m_modelo->clear();
    for (const No& n : nos)
        adiciona(m_modelo, n);
    // A combo picks its first row by itself when an empty model is filled; this takes that choice
    // back.
    setCurrentIndex(-1);
}

void TodTreeComboBox::Limpa() { setCurrentIndex(-1); }

bool TodTreeComboBox::SelecionaCodigo(const QString& codigo)
{
    for (int i = 0; i < m_modelo->rowCount(); ++i) {
        const QStandardItem* it = m_modelo->item(i);
        // Codes compare as text, so "12" does not find "0012". A company standing under two lists
        // is chosen at its first row.
        if (!it->data(Fila).toBool() && it->data(Codigo).toString() == codigo) {
            setCurrentIndex(i);
            return true;
        }
    }
    setCurrentIndex(-1);
    return false;
}

bool TodTreeComboBox::SelecionaId(qint64 id)
{
    for (int i = 0; i < m_modelo->rowCount(); ++i) {
        const QStandardItem* it = m_modelo->item(i);
        if (!it->data(Fila).toBool() && it->data(Id).toLongLong() == id) {
            setCurrentIndex(i);
            return true;
        }
    }
    setCurrentIndex(-1);
    return false;
}

// A chosen list row gives the list's own id, so a caller that offers lists needs filaEscolhida to
// tell the kinds apart.
qint64 TodTreeComboBox::idEscolhido() const { return temEscolha() ? currentData(Id).toLongLong() : -1; }
QString TodTreeComboBox::codigoEscolhido() const { return temEscolha() ? currentData(Codigo).toString() : QString(); }
QString TodTreeComboBox::nomeEscolhido() const { return temEscolha() ? currentData(Nome).toString() : QString(); }
bool TodTreeComboBox::filaEscolhida() const { return temEscolha() && currentData(Fila).toBool(); }
