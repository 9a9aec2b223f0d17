#pragma once
// "Crítica do calculo": the errors and alerts a batch calculation logged, as a tree of companies,
// their employees and, under each employee, its alerts and then its errors. It works on a copy of
// the run's log: closing it changes nothing of the run. Imprimir prints the tree; the popup menu
// copies the focused line.

#include "forms/UnitFormPadrao.h"

#include <QVariantMap>

#include <vector>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TCritica;

// The four lists of a calculation log, copied: companies (ID, DESCRICAO), employees (ID,
// DESCRICAO, IDEMP), alerts and errors (IDFUNC, OCORRENCIA), each in the order logged.
struct TCopiaCritica {
    std::vector<QVariantMap> Empresas;
    std::vector<QVariantMap> Funcionarios;
    std::vector<QVariantMap> Alertas;
    std::vector<QVariantMap> Erros;
};
TCopiaCritica CopiaCritica(TCritica& Critica);

class TfrmCalculoLogView : public TFormPadrao {
    Q_OBJECT
public:
    // DoLancamentoLote: opened by the batch launch, an ordinary window; otherwise a window of the
    // host's main window. Either way it is shown and frees itself when closed.
    TfrmCalculoLogView(QWidget* Owner, bool DoLancamentoLote, const QString& Titulo, TCopiaCritica Critica);

    QTreeWidget* dxMasterView;
    QPushButton* BtnImprimir;
    QPushButton* bbtnCancelRel;

    // The values of the focused line, each followed by a carriage return, on the clipboard.
    void Copiarparareadetransferncia1Click();
    void BtnImprimirClick();

protected:
    void FormShow() override;

private:
    void montaArvore();

    TCopiaCritica m_critica;
};
