#pragma once
// The dialog of one launched event (event code, cost centre, reference, value), working on its
// owner's row, which the owner has put in insert or edit state and posts or cancels afterwards.

#include "controls/ControlsFwd.h"
#include "forms/UnitFormPadrao.h"

class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TEvento;
class TEventosCache;

// What the launch screens give the event and cost-centre dialogs: their two launch grids, the
// company of the cost centres, the event definitions and how hour references are typed.
class TDonoLancamento {
public:
    virtual ~TDonoLancamento() = default;
    // IDEvento, CODEvento, Evento, IDCentroCusto, CODCentroCusto, CentroCusto, Referencia, Valor.
    virtual vcl::RecordSet& LancamentosEventos() = 0;
    // IDCentroCusto, CODCentroCusto, CentroCusto, Referencia (the days worked).
    virtual vcl::RecordSet& LancamentosCentrosCusto() = 0;
    virtual qint64 EmpresaDosLancamentos() const = 0;
    virtual TEventosCache* EventosDosLancamentos() = 0;
    // Hour references as decimal fractions (true) or as hours and minutes.
    virtual bool FracaoDeHorasDosLancamentos() const = 0;
    virtual bool OcultaCentroCustoDosLancamentos() const = 0;
};

class TfrmPadraoLancamentoEventoCad : public TFormPadrao {
    Q_OBJECT
public:
    TfrmPadraoLancamentoEventoCad(TDonoLancamento& Dono, QWidget* parent);

    QLabel* lblEvento;
    vcl::DBComboEdit* edtEvento;
    QLabel* dbtEvento;
    QLabel* lblCentroCusto;
    vcl::DBComboEdit* EdtCentroCusto;
    QLabel* dbtCentroCusto;
    QLabel* lblReferencia;
    vcl::CurrencyEdit* edtReferencia;
    QLabel* lblValor;
    vcl::DBCurrencyEdit* edtValor;
    QPushButton* bbtnOk;
    QPushButton* bbtnCancela;

    // Set by the owner before showing: its current cost-centre row holds the launches without cost centre.
    bool SemCentroCusto = false;

    void bbtnOkClick();
    void edtEventoButtonClick();
    // False when the typed code was refused (the focus went back to it).
    bool edtEventoExit(QWidget* Proximo);
    void EdtCentroCustoButtonClick();
    bool EdtCentroCustoExit(QWidget* Proximo);

protected:
    void FormShow() override;

private:
    // The event of the row, when the definitions know it.
    TEvento* EventoDaLinha() const;
    // The reference edit reads the hours of an hours event: with their minutes unless the
    // company uses fractions of hours.
    void AjustaReferencia();
    void erro(const QString& Mensagem, QWidget* Foco);

    TDonoLancamento& m_dono;
};

// The launch dialogs' raised frame filling the dialog, with the grid of its fields; the frame is
// the fields' parent. Its OK and Cancel go below the fields, created last to come last on Tab.
struct TMolduraLancamento {
    QFrame* Moldura = nullptr;
    QVBoxLayout* Coluna = nullptr;
    QGridLayout* Campos = nullptr;
};
TMolduraLancamento MolduraLancamento(QDialog* Dialogo);
void BotoesLancamento(QDialog* Dialogo, const TMolduraLancamento& Moldura, QPushButton*& Ok, QPushButton*& Cancela);
// The cost-centre code of the row, as both dialogs edit it.
vcl::DBComboEdit* EditCentroCustoLancamento(QWidget* pai, vcl::RecordSet& Linha);
// The fields of the launch record sets the entry and the batch screens edit: events by cost
// centre, and the cost centres with their days.
void DefineLancamentos(vcl::RecordSet& Eventos, vcl::RecordSet& CentrosCusto);
// A label showing a field of the current row, as a data-bound text does.
QLabel* TextoDoCampoLancamento(QWidget* pai, const char* nome, vcl::RecordSet& dados, const QString& campo, int largura);
// A code edit's text without its mask's literals and blanks: empty when nothing was typed.
QString CodigoDigitado(const vcl::MaskEdit* Edit);

// Leaving the cost-centre code of a launch row (either dialog): an empty code clears the edit and
// the row's cost centre; another is zero-filled and looked up among the company's cost centres.
// A code not found clears the row's cost centre when LimpaIdQuandoFalha and, unless the user is
// leaving for Cancela, takes the focus back (false).
bool SaidaCentroCustoLancamento(vcl::RecordSet& Linha, vcl::DBComboEdit* Edit, QWidget* Cancela, QWidget* Proximo,
                                qint64 IDEmpresa, bool LimpaIdQuandoFalha);
// The cost-centre pick dialog (F2, the edit's button) over the row.
void EscolheCentroCustoLancamento(vcl::RecordSet& Linha, qint64 IDEmpresa);
