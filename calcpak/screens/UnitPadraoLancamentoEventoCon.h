#pragma once
// The launches of one employee for one payment, grouped by cost centre with the days worked in
// each, beside the employee's calculation for that payment, redone at every change: each event
// per cost centre with reference, earning, deduction and base, the totals, and the errors and
// alerts of the calculation. OK runs the opener's store while the entry is still open, so a store
// refused or declined leaves the clerk where the typing is; Cancel discards.

#include "controls/ControlsFwd.h"
#include "dataset/RecordSet.h"
#include "engine/UnitFontesCalculo.h"
#include "forms/UnitFormPadrao.h"
#include "screens/UnitPadraoLancamentoEventoCAD.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QModelIndex;
class QPushButton;
class QSplitter;
class QStandardItem;
class QStandardItemModel;
class QTabWidget;
class QToolButton;
class QTreeView;
class QWidget;
class TCalculo;
class TCritica;
class TFuncionario;
class TGradeLancamentos;
namespace vcl {
class ForeignKeyError;
}

// The refusal of a store whose calculation refers to a row another clerk deleted, in words: the
// table the row was in (the acquisition periods, the enjoyments, the events) and, for an event,
// its code. Empty for a table the clerk has no words for.
QString TextoExcluidoPorOutroUsuario(const QString& Tabela, const QString& Codigo = {});

// What a clerk typed in an entry whose store was refused: the launch as read, as left, and the
// payment date chosen.
struct TLancamentoDigitado {
    TLinhasLancamento Lido;
    TLinhasLancamento Digitado;
    TDateTime DataPagamento;
};

class TfrmPadraoLancamentoEventoCon : public TFormPadrao, public TDonoLancamento {
    Q_OBJECT
public:
    explicit TfrmPadraoLancamentoEventoCon(QWidget* parent = nullptr);
    ~TfrmPadraoLancamentoEventoCon() override;

    QLabel* lblNome;
    QLabel* lblTitulo;
    QWidget* PanelLancamentos;
    QTreeView* GridLancamento;
    QToolButton* sbtAddEvento;
    QToolButton* sbtDeleteEvento;
    QToolButton* sbtAddCentroCusto;
    QToolButton* sbAtualizar;
    QWidget* PanelDataPagamento;
    vcl::DateEdit* DateEditDataPagamento;
    QSplitter* Splitter;
    QTabWidget* PageControl;
    QWidget* TabSheetCalculo;
    QTreeView* GridCalculo;
    vcl::CurrencyEdit* edtVencimentos;
    vcl::CurrencyEdit* edtDescontos;
    vcl::CurrencyEdit* edtLiquido;
    vcl::CurrencyEdit* edtFGTS;
    QWidget* TabSheetAlerta;
    vcl::DBGrid* DBGridAlerta;
    QWidget* TabSheetErros;
    vcl::DBGrid* DBGridErro;
    QLabel* lblInfo;
    QPushButton* bbtnOk;
    QPushButton* bbtnCancela;

    // The launched events and cost centres, the result of the calculation and its cost centres.
    vcl::RecordSet cdsLancamentosEventos;
    vcl::RecordSet cdsLancamentosCCs;
    vcl::RecordSet cdsCalculo;
    vcl::RecordSet CDSCentrosCusto;

    // Set by the opener before showing.
    TCritica* Critica = nullptr;
    TFuncionario* Funcionario = nullptr;
    bool OcultaCentroCusto = false;
    // The opener's store of launch and movement, run by OK with the entry open: false when the
    // clerk declined a question of its own (nothing stored); what refused the store is thrown.
    // Without one, OK only closes the entry.
    std::function<bool()> Grava;
    // exec()'s result when another user stored the employee meanwhile and the clerk asked to reload:
    // the opener opens the entry again on what is stored now, with Digitado back on top.
    static constexpr int Recarregar = 2;
    std::optional<TLancamentoDigitado> Digitado;

    // What every opener does before showing, on the employee's calculation: reads the stored launch,
    // binds the four record sets and the log's alerts and errors, and shows the stored movement or,
    // when none is stored, calculates. Given what the clerk typed over an earlier reading (a store
    // refused because another user stored meanwhile), it goes back on top of the launch read now,
    // and the calculation is made anew.
    void AssociaCalculo(const TLancamentoDigitado* Digitado = nullptr);
    // The launch as AssociaCalculo read it, before anything was typed over it.
    TLinhasLancamento LancamentoLido;
    // Unbinds the record sets from the calculation (after the form closed).
    void DesassociaCalculo();
    // The entry shown for an opener that keeps the wait cursor while it works: the cursor lifted
    // while the clerk types, the record sets unbound after; on Recarregar what was typed goes to
    // Destino. Returns exec()'s result.
    int Executa(std::optional<TLancamentoDigitado>& Destino);
    // The payment-date panel (the monthly wizard shows it).
    void MostraDataPagamento();

    virtual void sbtAddEventoClick();
    // Refreshes totals and pages; AlertasEmFrente: an alerts-only calculation opens on "Alertas".
    virtual void UpdateDisplay(bool AlertasEmFrente);

    void sbtAddCentroCustoClick();
    void sbtDeleteClick();
    void sbAtualizarClick();
    void GridLancamentoDblClick();
    void bbtnOkClick();
    void bbtnCancelaClick();
    // False, after "Data de pagamento inválida!", for a date outside the reference month and the next.
    bool DateEditDataPagamentoExit(QWidget* Proximo);
    // Ctrl+Alt+O: the events of class others shown or hidden in the result.
    void AlternaEventosOutros();

    // The texts the grids show for a reference, by the event's kind and the company's hours.
    QString TextoReferencia(qint64 IDEvento, const QVariant& Referencia) const;

    // TDonoLancamento
    vcl::RecordSet& LancamentosEventos() override { return cdsLancamentosEventos; }
    vcl::RecordSet& LancamentosCentrosCusto() override { return cdsLancamentosCCs; }
    qint64 EmpresaDosLancamentos() const override;
    TEventosCache* EventosDosLancamentos() override;
    bool FracaoDeHorasDosLancamentos() const override;
    bool OcultaCentroCustoDosLancamentos() const override { return OcultaCentroCusto; }

protected:
    void FormShow() override;
    void FormClose() override;
    // Cancel, Esc and the close box: a changed calculation is left only on Yes.
    bool FormCloseQuery() override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    TCalculo* Calculo() const;
    // The calculation's launches bound to the launch record sets, and the log's alerts and errors
    // to their pages: the last step of binding a calculation to the entry.
    void LigaLancamentos(TCalculo& Calculo);
    // A store refused for a row another clerk deleted, in words; empty when not one of those.
    QString TextoRecusaPorExclusao(const vcl::ForeignKeyError& Erro) const;
    // The employee of the entry is no longer stored: another clerk deleted it.
    bool FuncionarioExcluido() const;
    // Puts what the clerk typed back over the launch read anew; a line another clerk stored over
    // the same event is named with both values and the clerk chooses.
    void ReaplicaDigitado(TCalculo& Calculo, const TLancamentoDigitado& Digitado);
    // Around a change: the grid's updates suspended; then the launch grid rebuilt and expanded.
    void StartUpdate();
    void FinishUpdate();
    // A change of the launches between the two, the result shown however it ends.
    template <class Mudanca>
    void Atualiza(Mudanca&& mudanca)
    {
        StartUpdate();
        try {
            mudanca();
        } catch (...) {
            UpdateDisplay(false);
            FinishUpdate();
            throw;
        }
        UpdateDisplay(false);
        FinishUpdate();
    }
    // The vacation and leave days of the calculation period (the vacation screen shows its own).
    virtual QString InformacaoFeriasAfastamentos() const;
    // Opened again with what the clerk typed before a refused store: leaving it asks first.
    bool m_comDigitado = false;
    // Something the clerk typed outside the launch grids (a date, an option): leaving asks first.
    void MarcaAlterado() { m_alterado = true; }

private:
    void MontaResultado();
    // Grava, with the entry open: a lock held by another user asks to try again, a store made by
    // another user meanwhile asks to reload, any other refusal is said in words. True when stored.
    bool GravaNaEntrada();
    // A new row its dialog closed on: posted, the calculation redone, when accepted; else removed.
    void GravaNovaLinha(int Resposta, vcl::RecordSet& Linhas);
    // Alvo: the control the key was typed in (deleting and Enter act in the launch grid only).
    bool TeclaDoLancamento(QKeyEvent* event, QWidget* Alvo);
    void GuardaGrades();
    void RestauraGrades();

    // the launch grid over cdsLancamentosEventos and cdsLancamentosCCs
    std::unique_ptr<TGradeLancamentos> m_grade;
    QStandardItemModel* m_resultado;
    bool m_alterado = false;
    int m_suspensoes = 0;
    // The events configured for 750, 3600, 4500, 4550 and 4750; -1 when none is.
    int64_t m_idFGTS = -1;
    int64_t m_idFGTS13 = -1;
    int64_t m_idVencimentos = -1;
    int64_t m_idDescontos = -1;
    int64_t m_idLiquido = -1;
};
