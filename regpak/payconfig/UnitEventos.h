#pragma once

#include "dataset/DataSetProvider.h"
#include "db/FbDatabase.h"
#include "forms/UnitFormPadrao.h"

class QMenu;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

// "Configuração dos Eventos do Sistema": the catalogue of system events as a tree of groups,
// subgroups and system events, each system event showing its configured payroll event (unique)
// or how many it has (grouping). Choosing one opens its association dialog.
class TfrmEventos : public TFormPadrao {
    Q_OBJECT
public:
    explicit TfrmEventos(QWidget* parent = nullptr);

    QTreeWidget* tvEventos;
    QStatusBar* stbStatus;
    QMenu* pmnu;

    vcl::Transaction IBTransaction;
    vcl::RecordSet tabGrupos, tabSubGrupos, tabSistema, tabConfig;
    // The single association of the chosen unique system event.
    vcl::RecordSet cdsConfigUnico;
    vcl::DataSetProvider providerConfigUnico;

    // The chosen system event.
    qint64 iCodSistema = 0;
    QString sDescSistema;
    QString sUnico;

    // The node of a system event (nullptr when the tree has none).
    QTreeWidgetItem* NoDoSistema(qint64 codigo) const;
    // Double click or Enter on a system-event node.
    void EscolheEvento(QTreeWidgetItem* no);
    void AbreRelatorio();

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void montaArvore();
    QString textoConfiguracao(qint64 codigo, bool unico) const;
};
