#pragma once

#include "controls/DBControls.h"
#include "forms/UnitPadraoCadDlgAux.h"

class QLabel;
class TfrmCentroCustoCad;


// "Configuração G.P.S": one compensation (sequence 00, with the period of the excess) or one
// numbered retention (with the rate on the invoice) of a competence of the cost centre being
// edited. Posts into the edit form's nested lines; the key of a stored line never changes.
class TfrmCentroCustoCadDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    explicit TfrmCentroCustoCadDlgAux(QWidget* parent = nullptr);

    vcl::MonthEdit* medtMesAno;
    vcl::DBComboBox* cboTipo;
    QLabel* lblSequencia;
    vcl::DBEdit* dbedtSequencia;
    vcl::DBCurrencyEdit* RxDBCalcEditValor;
    QLabel* lblAliquota;
    vcl::DBCurrencyEdit* RxDBCalcEditAliquota;
    QLabel* lblPeriodoInicial;
    vcl::MonthEdit* medtPeriodoInicial;
    QLabel* lblPeriodoFinal;
    vcl::MonthEdit* medtPeriodoFinal;
    vcl::DBEdit* dbedtObs;

    // Inserts a new line (novo) or edits the current one of the form's GPS lines.
    void Prepara(TfrmCentroCustoCad* cadastro, bool novo);

    void bbtnOkClick();
    void bbtnCancelaClick();
    void cboTipoExit(QWidget* proximo);
    void medtPeriodoInicialExit(QWidget* proximo);
    void medtPeriodoFinalExit(QWidget* proximo);
    void RxDBCalcEditValorExit(QWidget* proximo);

protected:
    void FormShow() override;
    bool FormCloseQuery() override;

private:
    bool editando() const;
    bool retencao() const { return cboTipo->currentIndex() == 1; }
    void ajustaTipo(bool foco);
    TfrmCentroCustoCad* m_cadastro = nullptr;
    vcl::RecordSet* m_gps = nullptr;
    bool m_novo = true;
    bool m_fechando = false;
};
