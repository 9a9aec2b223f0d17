#pragma once
// One enjoyment of an acquisition period entered and calculated: its dates, payment date and
// options, the vacation's launched events and the result for the whole vacation and, when it spans
// two or three months, month by month. OK confirms what stored calculations the store removes.

#include <QWidget>

#include <memory>

#include "dataset/RecordSet.h"
#include "screens/UnitPadraoLancamentoEventoCon.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QTreeWidget;
class TCalculoFerias;

namespace vcl {
class Transaction;
}

// What the clerk set in an enjoyment whose store was refused: its dates and options.
struct TGozoDigitado {
    TDateTime Inicio;
    TDateTime Fim;
    bool CalcularMedias = false;
    bool DiscriminarMedias = false;
    bool AbonoPecuniario = false;
    bool Parcela13 = false;
    bool FeriasColetivas = false;
    uint8_t TipoLicenca = 0;
    TDateTime Pagamento;  // the payment date typed; not set when the proposed one stands
    TDateTime Proposta;   // the payment date the screen proposed for these dates
};

class TfrmLancamentoFeriasEventoCon : public TfrmPadraoLancamentoEventoCon {
    Q_OBJECT
public:
    explicit TfrmLancamentoFeriasEventoCon(QWidget* parent = nullptr);
    ~TfrmLancamentoFeriasEventoCon() override;

    QGroupBox* gbParams;
    vcl::DateEdit* dedtInicioGozo;
    vcl::DateEdit* dedtFimGozo;
    vcl::DateEdit* dedtDataPagamento;
    QCheckBox* cbCalcularMedia;
    QCheckBox* cbDiscriminarMedia;
    QCheckBox* cbAbonoPecuniario;
    QCheckBox* cbParcela13;
    QCheckBox* cbFeriasColetivas;
    QComboBox* cbOpcaoLicenca;
    QWidget* TabSheetCalculoMes[3];
    QTreeWidget* GridCalculoMes[3];
    vcl::RecordSet cdsCalculoMes[3];
    vcl::RecordSet CDSCentrosCustoMes[3];

    // The transaction the store runs in: started by OK, committed by the opener's store only.
    std::unique_ptr<vcl::Transaction> Transacao;

    // Binds the calculation to the screen: an existing enjoyment shows its stored movement (or
    // is calculated when none is stored); a new one waits for its dates. Given what the clerk
    // typed before a refused store (launches, dates and options), it goes back on top of what is
    // stored now and the enjoyment is calculated anew.
    void PreparaGozo(const TLancamentoDigitado* Digitado = nullptr, const TGozoDigitado* Gozo = nullptr);
    // The dates and options as the calculation now holds them.
    TGozoDigitado GozoDigitado() const;

    void UpdateDisplay(bool first) override;
    // The title with the acquisition period and the days still to enjoy.
    void UpdateGozoDisplay();
    // The options as the boxes show them, then the calculation redone and shown.
    void Recalcula();
    void cbCalcularMediaClick();
    void cbDiscriminarMediaClick();
    void cbAbonoPecuniarioClick();
    void cbParcela13Click();
    void cbFeriasColetivasClick();
    void cbOpcaoLicencaChange();
    // Exit of a date: not a date empties it; a new date is set and, with both dates, recalculated.
    void dedtInicioGozoExit();
    void dedtFimGozoExit();
    // Exit of the payment date: a date typed is the date paid, kept and calculated with (the
    // income tax's table is the payment date's); emptied, the proposed date comes back.
    void dedtDataPagamentoExit();
    void bbtnOkFeriasClick();

    TCalculoFerias* CalculoFerias() const;

protected:
    void FormShow() override;

private:
    void SaiData(vcl::DateEdit* Editor, bool Inicio);
    void MostraMes(int Pagina, TCalculo* Mes);
    // "BIA LIMA foi desligada em 31/12/2026 por outro usuário." when the person has a dismissal
    // stored, read in the store's transaction; empty otherwise.
    QString DesligamentoGravado(vcl::Transaction& Transacao) const;
    // The boxes' options into the calculation.
    void AplicaOpcoes();
    int64_t m_id750 = -1, m_id3600 = -1, m_id4500 = -1, m_id4550 = -1, m_id4750 = -1;
    bool m_ligado = false;  // the option handlers act only after the show filled the boxes
};
