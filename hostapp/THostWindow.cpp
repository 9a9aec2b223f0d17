#include "THostWindow.h"

#include <QHeaderView>
#include <QMap>
#include <QStatusBar>
#include <QTreeWidget>

#include "Mensagens.h"
#include "core/GlobalDataModule.h"
#include "registry/ClassRegistry.h"

bool AbreFormulario(const QString& className, QWidget* parent)
{
    QWidget* form = CreateRegisteredForm(className, parent);
    if (!form) {
        MsgErro(QStringLiteral("Formulário não registrado: %1").arg(className));
        return false;
    }
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (parent)
        form->setWindowFlag(Qt::Window);
    form->show();
    return true;
}

THostWindow::THostWindow(QWidget* parent) : QMainWindow(parent), m_tree(new QTreeWidget(this))
{
    setWindowTitle(ApplicationTitle());
    m_tree->setHeaderLabels({QStringLiteral("Formulários")});
    m_tree->header()->setStretchLastSection(true);
    setCentralWidget(m_tree);
    connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { openItem(item); });
    statusBar()->showMessage(GlobalDataModule.IBGeral.params().database);
    resize(640, 480);
    refresh();
}

void THostWindow::refresh()
{
    m_tree->clear();
    QMap<QString, QTreeWidgetItem*> packages;
    for (const QString& name : RegisteredClasses()) {
        const QString package = PackageOfClass(name);
        QTreeWidgetItem*& top = packages[package];
        if (!top) {
            top = new QTreeWidgetItem(m_tree, {package});
            top->setExpanded(true);
        }
        new QTreeWidgetItem(top, {name});
    }
}

void THostWindow::openItem(QTreeWidgetItem* item)
{
    if (item && item->parent())
        AbreFormulario(item->text(0), this);
}
