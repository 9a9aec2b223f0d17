/*
 * Builds the two-column tree, status bar and popup menu that configuration forms share, and the
 * folder and item nodes that fill the tree. MontaArvoreCatalogo comes first, since the nodes need
 * its tree, and the form owns the widgets it returns. The menu is handed back empty for the form
 * to add its actions.
 */
#include "payconfig/UnitArvoreCatalogo.h"

#include <QApplication>
#include <QBrush>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QColor VerdeDinheiro(0xC0, 0xDC, 0xC0);
QIcon icone(QStyle::StandardPixmap p) { return QApplication::style()->standardIcon(p); }
}  // namespace

TArvoreCatalogo MontaArvoreCatalogo(QWidget* form, QVBoxLayout* layout, const QString& nome, const QString& mensagem)
{
    auto* arvore = new QTreeWidget(form);
    arvore->setObjectName(nome);
    arvore->setColumnCount(2);
    arvore->setHeaderHidden(true);
    arvore->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    arvore->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Without this policy Qt does not emit customContextMenuRequested, and the popup menu would
    // not open.
    arvore->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(arvore, 1);
    auto* status = new QStatusBar(form);
    status->setSizeGripEnabled(false);
    status->addWidget(new QLabel(QStringLiteral("Modo : Menu"), status));
    status->addWidget(new QLabel(mensagem, status), 1);
    layout->addWidget(status);
    auto* menu = new QMenu(form);
    // Scroll areas give the position in viewport coordinates, so it is mapped from the viewport
    // and not from the tree itself.
    QObject::connect(arvore, &QWidget::customContextMenuRequested, form,
                     [arvore, menu](const QPoint& p) { menu->popup(arvore->viewport()->mapToGlobal(p)); });
    QObject::connect(arvore, &QTreeWidget::itemExpanded, form,
                     [](QTreeWidgetItem* no) { no->setIcon(0, icone(QStyle::SP_DirOpenIcon)); });
    QObject::connect(arvore, &QTreeWidget::itemCollapsed, form,
                     [](QTreeWidgetItem* no) { no->setIcon(0, icone(QStyle::SP_DirClosedIcon)); });
    return {arvore, status, menu};
}

// A null pai makes a top-level group in arvore; otherwise the node hangs under pai and arvore is
// not used. The closed icon matches a new node, which starts collapsed.
QTreeWidgetItem* NoPastaCatalogo(QTreeWidgetItem* pai, QTreeWidget* arvore, const QString& texto)
{
    auto* no = pai ? new QTreeWidgetItem(pai, {texto}) : new QTreeWidgetItem(arvore, {texto});
    no->setIcon(0, icone(QStyle::SP_DirClosedIcon));
    return no;
}

// The item joins the tree only through pai, which must therefore not be null.
QTreeWidgetItem* NoItemCatalogo(QTreeWidgetItem* pai, const QString& texto, const QString& configuracao, int linha)
{
    auto* no = new QTreeWidgetItem(pai, {texto, configuracao});
    no->setIcon(0, icone(QStyle::SP_FileIcon));
    // Odd rows are green and even rows white, so the caller has to advance linha from item to
    // item.
    const QBrush fundo(linha % 2 ? VerdeDinheiro : QColor(Qt::white));
    for (int c = 0; c < 2; ++c) {
        no->setBackground(c, fundo);
        // The text is fixed to black because the backgrounds are fixed too; a light text colour
        // from a dark theme would be hard to read on them.
        no->setForeground(c, QBrush(Qt::black));
    }
    return no;
}
