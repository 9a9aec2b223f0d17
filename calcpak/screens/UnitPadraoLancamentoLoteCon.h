#pragma once
// Adds the same events, per cost centre with reference and value, to the launches of many
// employees of one company and recalculates them in the batch calculation. The monthly wizard
// opens it for its company and payment.

#include <memory>
#include <vector>

#include <QVariantMap>

#include "controls/ControlsFwd.h"
#include "dataset/RecordSet.h"
#include "forms/UnitFormPadrao.h"
#include "screens/UnitPadraoLancamentoEventoCAD.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QStatusBar;
class QToolButton;
class QTreeView;
class TFolha;
class TGradeLancamentos;
class TPagamento;
class TfrmPadraoSelecaoEmpFilaCCFuncDlgAux;
class TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux;

class TfrmPadraoLancamentoLoteCon : public TFormPadrao, public TDonoLancamento {
    Q_OBJECT
public:
    explicit TfrmPadraoLancamentoLoteCon(QWidget* parent = nullptr);
    ~TfrmPadraoLancamentoLoteCon() override;

    QLabel* lblTituloRelatorio;
    QTreeView* GridLancamento;
    QToolButton* sbtAddEvento;
    QToolButton* sbtAddCentroCusto;
    QToolButton* sbtDeleteEvento;
    QLabel* lblCC;
    vcl::ComboEdit* ComboEditSelecaoCentroCusto;
    QLabel* lblFunc;
    vcl::ComboEdit* ComboEditSelecaoFuncionario;
    QCheckBox* CheckBoxSubstEventos;
    QCheckBox* CheckBoxRecalcular;
    QPushButton* bbtnOkRel;
    QPushButton* bbtnCancel;
    QStatusBar* stbCadastro;

    // The events to add (IDEvento, CODEvento, Evento, IDCentroCusto, CODCentroCusto, CentroCusto,
    // Referencia, Valor) and the cost centres of the grid.
    vcl::RecordSet cdsLancamentosEventos;
    vcl::RecordSet cdsLancamentosCCs;
    // The company offered to the selection (ID_EMPRESA, CODIGO_EMPRESA, NOME_EMPRESA), filled by the opener.
    std::vector<QVariantMap> tabEmpresas;
    // The cost centres and the employees chosen (the selection procedures' columns).
    std::vector<QVariantMap> tabCCusto;
    std::vector<QVariantMap> FuncionariosClientDataSet;

    // Set by the opener before showing.
    qint64 IDEmpresa = -1;
    TFolha* Folha = nullptr;
    TPagamento* Pagamento = nullptr;
    bool FracaoDeHoras = false;
    bool OcultaCentroCusto = false;

    virtual bool SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& Dialogo);
    virtual bool SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& Dialogo);

    void ComboEditSelecaoCentroCustoButtonClick();
    void ComboEditSelecaoFuncionarioButtonClick();
    virtual void sbtAddEventoClick();
    void sbtAddCentroCustoClick();
    virtual void sbtDeleteEventoClick();
    virtual void GridLancamentoDblClick();
    virtual void bbtnOkRelClick();

    // TDonoLancamento
    vcl::RecordSet& LancamentosEventos() override { return cdsLancamentosEventos; }
    vcl::RecordSet& LancamentosCentrosCusto() override { return cdsLancamentosCCs; }
    qint64 EmpresaDosLancamentos() const override { return IDEmpresa; }
    TEventosCache* EventosDosLancamentos() override;
    bool FracaoDeHorasDosLancamentos() const override { return FracaoDeHoras; }
    bool OcultaCentroCustoDosLancamentos() const override { return OcultaCentroCusto; }

protected:
    void FormShow() override;
    void HintAlterado() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The events' layout: the removal shows a flat list of events.
    virtual void MontaGrade();
    // The batch run over the chosen employees with these lists.
    void Executa(bool Adiciona);
    // The cost centre of a posted event row, once, in the grid's cost centres.
    void RegistraCentroDoEvento();
    // the launch grid over cdsLancamentosEventos and cdsLancamentosCCs, and its model
    std::unique_ptr<TGradeLancamentos> m_grade;
    QStandardItemModel* m_modelo;
};
