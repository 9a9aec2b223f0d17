#include "THostWindow.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QSettings>
#include <QToolBar>
#include <QMap>
#include <QStatusBar>
#include <QTreeWidget>

#include "Mensagens.h"
#include "core/GlobalDataModule.h"
#include "forms/UnitFormFuncionario.h"
#include "registry/ClassRegistry.h"

bool AbreFormulario(const QString& className, QWidget* parent)
{
    QWidget* form = CreateRegisteredForm(className, parent);
    if (!form) {
        MsgErro(QStringLiteral("Formulário não registrado: %1").arg(className));
        return false;
    }
    form->setAttribute(Qt::WA_DeleteOnClose);
    // a form of one insured person gets the person the user picks; picking none, it refuses itself
    PedeFuncionarioParaFormulario(form);
    if (parent)
        form->setWindowFlag(Qt::Window);
    form->show();
    return true;
}

THostWindow::THostWindow(QWidget* parent)
    : QMainWindow(parent), m_tree(new QTreeWidget(this)), m_empresas(new QComboBox(this))
{
    QToolBar* barra = addToolBar(QStringLiteral("Empresa"));
    barra->setMovable(false);
    barra->addWidget(new QLabel(QStringLiteral("Empresa: "), barra));
    m_empresas->setMinimumContentsLength(30);
    barra->addWidget(m_empresas);
    connect(m_empresas, &QComboBox::activated, this, [this](int i) {
        SetEmpresaAtual(m_empresas->itemData(i).toLongLong(), m_empresas->itemData(i, Qt::UserRole + 1).toString(),
                        m_empresas->itemData(i, Qt::UserRole + 2).toString());
        RegistroUsuario()->setValue(QStringLiteral("Host/Empresa"), sCodEmp);
    });
    carregaEmpresas();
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

void THostWindow::carregaEmpresas()
{
    QList<TEmpresaResumo> empresas;
    try {
        empresas = ListaEmpresas();
    } catch (const vcl::DatabaseError& e) {
        MsgErro(e.message(), this);
    }
    const QString atual = sCodEmp.isEmpty() ? RegistroUsuario()->value(QStringLiteral("Host/Empresa")).toString()
                                            : sCodEmp;
    m_empresas->clear();
    int escolhida = empresas.isEmpty() ? -1 : 0;
    for (const TEmpresaResumo& e : empresas) {
        m_empresas->addItem(e.codigo + QStringLiteral(" - ") + e.nome, e.id);
        const int i = m_empresas->count() - 1;
        m_empresas->setItemData(i, e.codigo, Qt::UserRole + 1);
        m_empresas->setItemData(i, e.nome, Qt::UserRole + 2);
        if (e.codigo == atual)
            escolhida = i;
    }
    if (escolhida < 0) {
        SetEmpresaAtual(0, {}, {});
        return;
    }
    m_empresas->setCurrentIndex(escolhida);
    emit m_empresas->activated(escolhida);
}

void THostWindow::changeEvent(QEvent* event)
{
    // Companies registered in a form show up when the user comes back to the host.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        carregaEmpresas();
    QMainWindow::changeEvent(event);
}

void THostWindow::openItem(QTreeWidgetItem* item)
{
    if (item && item->parent())
        AbreFormulario(item->text(0), this);
}
