#include "screens/UnitCalculoLogView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMainWindow>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "calculo/UnitCritica.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitPadraoSelecaoEmpresaFila.h"
#include "impressao/UnitImpressao.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

std::vector<QVariantMap> copia(vcl::RecordSet& rs)
{
    std::vector<QVariantMap> linhas;
    for (int i = 0; i < rs.recordCount(); ++i) {
        rs.moveTo(i);
        QVariantMap l;
        for (int c = 0; c < rs.fieldCount(); ++c)
            l.insert(rs.field(c).name(), rs.field(c).value());
        linhas.push_back(l);
    }
    return linhas;
}

// The line's text as logged (a carriage return between the calculation and the message), kept
// beside what the tree shows.
constexpr int PapelTexto = Qt::UserRole + 1;

QTreeWidgetItem* no(QTreeWidgetItem* pai, QTreeWidget* arvore, const QString& texto)
{
    auto* item = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(arvore);
    item->setText(0, QString(texto).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    item->setData(0, PapelTexto, texto);
    item->setToolTip(0, item->text(0));  // a long message is elided in the tree
    return item;
}

}  // namespace

TCopiaCritica CopiaCritica(TCritica& Critica)
{
    return {copia(Critica.Empresas()), copia(Critica.Funcionarios()), copia(Critica.Alertas()), copia(Critica.Erros())};
}

TfrmCalculoLogView::TfrmCalculoLogView(QWidget* Owner, bool DoLancamentoLote, const QString& Titulo,
                                       TCopiaCritica Critica)
    : TFormPadrao(nullptr), m_critica(std::move(Critica))
{
    if (!DoLancamentoLote) {
        // a window of the host's main window: it goes when the host goes
        QWidget* host = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow*>(w) && w->isVisible())
                host = w;
        if (host)
            setParent(host, Qt::Window);
    }
    Q_UNUSED(Owner);
    setObjectName(QStringLiteral("frmCalculoLogView"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(Titulo);
    resize(700, 500);

    auto* v = new QVBoxLayout(this);
    dxMasterView = new QTreeWidget(this);
    dxMasterView->setObjectName(QStringLiteral("dxMasterView"));
    dxMasterView->setHeaderHidden(true);
    dxMasterView->setWordWrap(true);
    dxMasterView->setUniformRowHeights(false);
    dxMasterView->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copiar = new QAction(s("Copiar para área de transferência"), dxMasterView);
    copiar->setObjectName(QStringLiteral("Copiarparareadetransferncia1"));
    dxMasterView->addAction(copiar);
    connect(copiar, &QAction::triggered, this, Protegido(this, [this] { Copiarparareadetransferncia1Click(); }));
    v->addWidget(dxMasterView);

    auto* PanelButton = new QWidget(this);
    PanelButton->setObjectName(QStringLiteral("PanelButton"));
    auto* h = new QHBoxLayout(PanelButton);
    h->setContentsMargins(0, 0, 0, 0);
    h->addStretch();
    BtnImprimir = new QPushButton(s("Imprimir"), PanelButton);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    bbtnCancelRel = new QPushButton(s("&Fechar"), PanelButton);
    bbtnCancelRel->setObjectName(QStringLiteral("bbtnCancelRel"));
    h->addWidget(BtnImprimir);
    h->addWidget(bbtnCancelRel);
    v->addWidget(PanelButton);
    ConectaBotao(BtnImprimir, [this] { BtnImprimirClick(); });
    ConectaBotao(bbtnCancelRel, [this] { close(); });

    montaArvore();
    show();
}

void TfrmCalculoLogView::FormShow()
{
    dxMasterView->expandAll();
    dxMasterView->clearSelection();
}

void TfrmCalculoLogView::montaArvore()
{
    QFont negrito = dxMasterView->font();
    negrito.setBold(true);
    const QColor verde(0xC0, 0xDC, 0xC0);  // the money green of the company rows
    const QIcon iconeAlerta = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    const QIcon iconeErro = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const auto ocorrencias = [&](QTreeWidgetItem* pai, qint64 idFuncionario, const std::vector<QVariantMap>& linhas,
                                 const QString& titulo, const QIcon& icone) {
        QTreeWidgetItem* cabecalho = nullptr;
        for (const QVariantMap& l : linhas) {
            if (l.value(QStringLiteral("IDFUNC")).toLongLong() != idFuncionario)
                continue;
            if (!cabecalho) {
                cabecalho = no(pai, nullptr, titulo);
                cabecalho->setIcon(0, icone);
                cabecalho->setBackground(0, QApplication::palette().toolTipBase());
            }
            no(cabecalho, nullptr, l.value(QStringLiteral("OCORRENCIA")).toString());
        }
    };
    for (const QVariantMap& e : m_critica.Empresas) {
        QTreeWidgetItem* empresa = no(nullptr, dxMasterView, e.value(QStringLiteral("DESCRICAO")).toString());
        empresa->setFont(0, negrito);
        empresa->setBackground(0, verde);
        const qint64 idEmpresa = e.value(QStringLiteral("ID")).toLongLong();
        for (const QVariantMap& f : m_critica.Funcionarios) {
            if (f.value(QStringLiteral("IDEMP")).toLongLong() != idEmpresa)
                continue;
            QTreeWidgetItem* funcionario = no(empresa, nullptr, f.value(QStringLiteral("DESCRICAO")).toString());
            funcionario->setFont(0, negrito);
            const qint64 id = f.value(QStringLiteral("ID")).toLongLong();
            ocorrencias(funcionario, id, m_critica.Alertas, s("Alertas"), iconeAlerta);
            ocorrencias(funcionario, id, m_critica.Erros, s("Erros"), iconeErro);
        }
    }
}

void TfrmCalculoLogView::Copiarparareadetransferncia1Click()
{
    const QTreeWidgetItem* item = dxMasterView->currentItem();
    if (!item)
        return;
    QString texto;
    for (int c = 0; c < dxMasterView->columnCount(); ++c)
        texto += item->data(c, PapelTexto).toString() + QLatin1Char('\r');
    QApplication::clipboard()->setText(texto);
}

void TfrmCalculoLogView::BtnImprimirClick()
{
    vcl::Report relatorio;
    if (!CarregaModelo(relatorio, QStringLiteral(":/reports/CalculoCritica.json"), this))
        return;
    relatorio.setVariable(QStringLiteral("Titulo"), windowTitle());
    relatorio.setDataSource(QStringLiteral("frxDBEmpresa"), TabelaRelatorio(m_critica.Empresas, {"ID", "DESCRICAO"}));
    relatorio.setDataSource(QStringLiteral("frxDBFuncionario"),
                            TabelaRelatorio(m_critica.Funcionarios, {"ID", "DESCRICAO", "IDEMP"}));
    relatorio.setDataSource(QStringLiteral("frxDBAlerta"), TabelaRelatorio(m_critica.Alertas, {"IDFUNC", "OCORRENCIA"}));
    relatorio.setDataSource(QStringLiteral("frxDBErro"), TabelaRelatorio(m_critica.Erros, {"IDFUNC", "OCORRENCIA"}));
    ProcessarImpressao(relatorio, nullptr, true);
}
