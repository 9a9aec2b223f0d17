/*
 * Shows the system events in a tree of groups and subgroups, and opens the dialog that ties each
 * one to payroll events. FormShow has montaArvore load four record sets and build the nodes from
 * them, with the second column describing the current association. EscolheEvento later finds the
 * chosen event in those loaded rows, runs one of two dialogs and writes the text it returns back
 * into the node, without rebuilding the tree. A single transaction serves the loading and the
 * unique associations; it is committed after the dialog or rolled back on a database error.
 */
#include "payconfig/UnitEventos.h"

#include <QBrush>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

#include "Mensagens.h"
#include "core/GlobalDataModule.h"
#include "forms/UnitErroGravacao.h"
#include "forms/UnitFuncoesForm.h"
#include "payconfig/UnitArvoreCatalogo.h"
#include "payconfig/UnitEventosConfigCadDlgAux.h"
#include "payconfig/UnitEventosConfigConDlgAux.h"
#include "payconfig/UnitRelConfigParamEventos.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmEventos, "Configuração dos Eventos do Sistema", Folha);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
// montaArvore stores the code on system-event nodes only. NoDoSistema and EscolheEvento skip a
// node that does not carry it, which is how folders are told apart.
constexpr int PapelCodigo = Qt::UserRole;
constexpr int PapelUnico = Qt::UserRole + 1;

// The provider lasts only for this call; the rows stay in rs and are walked afterwards.
void abre(vcl::Transaction& tr, vcl::RecordSet& rs, const QString& sql)
{
    vcl::DataSetProvider p(tr);
    p.setSelectSql(sql);
    p.open(rs);
}
}  // namespace

TfrmEventos::TfrmEventos(QWidget* parent)
    : TFormPadrao(parent), IBTransaction(GlobalDataModule.IBGeral), providerConfigUnico(IBTransaction)
{
    setWindowTitle(s("Configuração dos Eventos do Sistema"));
    // The window deletes itself on closing, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    IBTransaction.setCommitOnStop(true);
    auto* root = new QVBoxLayout(this);
    const TArvoreCatalogo arvore =
        MontaArvoreCatalogo(this, root, QStringLiteral("tvEventos"), s("Mensagem : Selecione um Evento do Sistema."));
    tvEventos = arvore.arvore;
    stbStatus = arvore.status;
    pmnu = arvore.menu;
    pmnu->addAction(s("Relatório de Configuração de Parametros"), this, [this] { AbreRelatorio(); });
    connect(tvEventos, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* no) { EscolheEvento(no); });

    // Code and description come from the join for display, while updates go to the association
    // table alone, keyed by both ids.
    providerConfigUnico.setSelectSql(QStringLiteral(
        "SELECT FP_EVENTOS_SISTEMA_CONFIG.IDEVENTOSISTEMA, FP_EVENTOS_SISTEMA_CONFIG.IDEVENTO, FP_EVENTOS.CODIGO, "
        "FP_EVENTOS.DESCRICAO FROM FP_EVENTOS_SISTEMA_CONFIG INNER JOIN FP_EVENTOS "
        "ON FP_EVENTOS.ID = FP_EVENTOS_SISTEMA_CONFIG.IDEVENTO "
        "WHERE FP_EVENTOS_SISTEMA_CONFIG.IDEVENTOSISTEMA = :IDEVENTOSISTEMA"));
    providerConfigUnico.setUpdateTable(QStringLiteral("FP_EVENTOS_SISTEMA_CONFIG"));
    providerConfigUnico.setKeyFields(QStringLiteral("IDEVENTOSISTEMA;IDEVENTO"));
    // Applying the changes does not commit them; EscolheEvento does that once the dialog has
    // closed.
    providerConfigUnico.setCommitOnApply(false);
    providerConfigUnico.onReconcileError = [this](const vcl::ReconcileError& e) {
        ExibeErroGravacao(e.error().className(), TraduzErroGravacao(e, &IBTransaction.database(), {}), this);
    };
    resize(760, 560);
}

void TfrmEventos::FormShow()
{
    try {
        // A failed load is reported and the window stays open, possibly with an empty tree, hence
        // the count test before choosing the first node.
        montaArvore();
    } catch (const vcl::DatabaseError& e) {
        ExibeErroGravacao(e.className(), TraduzErroGravacao(e, &IBTransaction.database(), {}), this);
    }
    if (tvEventos->topLevelItemCount() > 0)
        tvEventos->setCurrentItem(tvEventos->topLevelItem(0));
    tvEventos->setFocus();
}

// Describes an association from the rows already in tabConfig. A unique event tied to 0101 reads
// "| 0101 - " and the description, or just the bar when there is none; a grouping one with three
// rows reads "| Configuração possui 3 evento(s) associados". Rows are read by index, so the cursor
// does not move. Were a unique event to have several rows, the last would be shown.
QString TfrmEventos::textoConfiguracao(qint64 codigo, bool unico) const
{
    int total = 0;
    QString texto;
    for (int i = 0; i < tabConfig.recordCount(); ++i) {
        if (tabConfig.valueAt(i, tabConfig.fieldIndex(QStringLiteral("IDEVENTOSISTEMA"))).toLongLong() != codigo)
            continue;
        ++total;
        texto = tabConfig.valueAt(i, tabConfig.fieldIndex(QStringLiteral("CODIGO"))).toString().trimmed()
                + QStringLiteral(" - ")
                + tabConfig.valueAt(i, tabConfig.fieldIndex(QStringLiteral("DESCRICAO"))).toString().trimmed();
    }
    if (unico)
        return QStringLiteral("| ") + (total > 0 ? texto : QStringLiteral(" "));
    return s("| Configuração possui %1 evento(s) associados").arg(total);
}

void TfrmEventos::montaArvore()
{
    // Clearing deletes the nodes, so item pointers kept from before are no longer valid.
    tvEventos->clear();
    abre(IBTransaction, tabGrupos, QStringLiteral("select * from FP_EVENTOS_SISTEMA_GRUPOS order by ID"));
    abre(IBTransaction, tabSubGrupos, QStringLiteral("select * from FP_EVENTOS_SISTEMA_SUBGRUPO order by ID"));
    abre(IBTransaction, tabSistema, QStringLiteral("select * from FP_EVENTOS_SISTEMA order by codigo"));
    abre(IBTransaction, tabConfig,
         QStringLiteral("select FP_EVENTOS_SISTEMA_CONFIG.IDEVENTOSISTEMA, FP_EVENTOS_SISTEMA_CONFIG.IDEVENTO, "
                        "FP_EVENTOS.CODIGO, FP_EVENTOS.DESCRICAO from FP_EVENTOS_SISTEMA_CONFIG "
                        "inner join FP_EVENTOS on FP_EVENTOS.ID = FP_EVENTOS_SISTEMA_CONFIG.IDEVENTO"));
    // Folders count too: the group takes 0 and the subgroup 1, so the first event below them gets
    // 2.
    int linha = 0;
    for (tabGrupos.first(); !tabGrupos.eof(); tabGrupos.next()) {
        const qint64 grupo = tabGrupos.fieldByName(QStringLiteral("ID")).asInt64();
        auto* noGrupo = NoPastaCatalogo(nullptr, tvEventos, tabGrupos.fieldByName(QStringLiteral("DESCRICAO")).asString());
        ++linha;
        // Each inner table is walked again from its start for every parent. A subgroup or event
        // whose parent id matches nothing therefore does not appear.
        for (tabSubGrupos.first(); !tabSubGrupos.eof(); tabSubGrupos.next()) {
            if (tabSubGrupos.fieldByName(QStringLiteral("ID_GRUPO")).asInt64() != grupo)
                continue;
            const qint64 subgrupo = tabSubGrupos.fieldByName(QStringLiteral("ID")).asInt64();
            auto* noSub = NoPastaCatalogo(noGrupo, tvEventos, tabSubGrupos.fieldByName(QStringLiteral("DESCRICAO")).asString());
            ++linha;
            for (tabSistema.first(); !tabSistema.eof(); tabSistema.next()) {
                if (tabSistema.fieldByName(QStringLiteral("ID_SUBGRUPO")).asInt64() != subgrupo)
                    continue;
                const qint64 codigo = tabSistema.fieldByName(QStringLiteral("CODIGO")).asInt64();
                const bool unico = tabSistema.fieldByName(QStringLiteral("UNICO")).asString() == QLatin1String("S");
                auto* no = NoItemCatalogo(noSub, tabSistema.fieldByName(QStringLiteral("DESCRICAO")).asString(),
                                          textoConfiguracao(codigo, unico), linha++);
                no->setData(0, PapelCodigo, codigo);
                no->setData(0, PapelUnico, unico);
            }
        }
    }
}

QTreeWidgetItem* TfrmEventos::NoDoSistema(qint64 codigo) const
{
    // The validity test comes first because a folder's missing value converts to 0 and would match
    // a code of 0.
    for (QTreeWidgetItemIterator it(tvEventos); *it; ++it)
        if ((*it)->data(0, PapelCodigo).isValid() && (*it)->data(0, PapelCodigo).toLongLong() == codigo)
            return *it;
    return nullptr;
}

void TfrmEventos::keyPressEvent(QKeyEvent* event)
{
    // Enter is consumed even on a folder, where EscolheEvento does nothing.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && tvEventos->currentItem()) {
        EscolheEvento(tvEventos->currentItem());
        return;
    }
    TFormPadrao::keyPressEvent(event);
}

// Runs the association dialog of a system event and refreshes its node. The chosen code,
// description and kind stay in members after it ends.
void TfrmEventos::EscolheEvento(QTreeWidgetItem* no)
{
    if (!no || !no->data(0, PapelCodigo).isValid())
        return;
    iCodSistema = no->data(0, PapelCodigo).toLongLong();
    // The search runs over the rows loaded by montaArvore, not the database, and leaves tabSistema
    // on the event whose fields are read next.
    if (!tabSistema.locate(QStringLiteral("CODIGO"), iCodSistema)) {
        MsgInformacao(s("Evento não encontrado."), this);
        return;
    }
    sDescSistema = tabSistema.fieldByName(QStringLiteral("DESCRICAO")).asString();
    sUnico = tabSistema.fieldByName(QStringLiteral("UNICO")).asString();
    QString texto;
    try {
        // A unique event is edited through this window's record set and provider, opened for that
        // code. A grouping event gets only the database, and its dialog does not take part in this
        // transaction.
        if (sUnico == QLatin1String("S")) {
            providerConfigUnico.open(cdsConfigUnico, {{QStringLiteral("IDEVENTOSISTEMA"), iCodSistema}});
            TfrmEventosConfigCadDlgAux dialogo(cdsConfigUnico, &providerConfigUnico, iCodSistema, sDescSistema, true, this);
            dialogo.exec();
            texto = dialogo.textoNo();
        } else {
            TfrmEventosConfigConDlgAux dialogo(IBTransaction.database(), iCodSistema, sDescSistema, this);
            dialogo.exec();
            texto = dialogo.textoNo();
        }
        // Opening or applying may have left the transaction active; it is ended here, so none
        // stays open while the user goes on browsing.
        if (IBTransaction.isActive())
            IBTransaction.commit();
    } catch (const vcl::DatabaseError& e) {
        if (IBTransaction.isActive())
            IBTransaction.rollback();
        ExibeErroGravacao(e.className(), TraduzErroGravacao(e, &IBTransaction.database(), {}), this);
    }
    // An empty text leaves the node as it was.
    if (!texto.isEmpty())
        no->setText(1, texto);
}

void TfrmEventos::AbreRelatorio()
{
    auto* relatorio = new TfrmRelConfigParamEventos(this);
    relatorio->setAttribute(Qt::WA_DeleteOnClose);
    relatorio->show();
}
