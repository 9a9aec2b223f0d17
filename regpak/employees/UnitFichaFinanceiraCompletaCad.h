#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitFormFuncionario.h"
#include "forms/UnitPadraoCad.h"

class QComboBox;
class QLabel;
class QPushButton;

// "Ficha Financeira Completa": one payroll movement entered or corrected by hand, header and
// lines saved in one apply. Without a person handed over it enters a movement for any person of
// the current company (chosen in the form); with one, for that person; with a movement too
// (SetMovimento), it corrects that movement: payment date, lines and, for weekly, fortnightly and
// 13th-salary movements, the sequence.
class TfrmFichaFinanceiraCompletaCad : public TfrmPadraoCad, public TComFuncionario {
    Q_OBJECT
public:
    explicit TfrmFichaFinanceiraCompletaCad(QWidget* parent = nullptr);

    static QString SqlPadrao();
    void SetMovimento(qint64 idMovimento);

    QComboBox* cbTipoSADE;           // "Funcionário" / "S.A.D.E"
    vcl::ComboEdit* cbFuncionario;
    QLabel* edtFuncionario;
    vcl::ComboEdit* cbTipoPagamento;
    QLabel* edtTipoPagamento;
    QLabel* Label8;                  // "Sequência", "Semana", "Quinzena" or "Parcela"
    QComboBox* dbSequencia;
    vcl::DBComboBox* dbComplemento;
    vcl::MonthEdit* dbDataReferencia;
    vcl::DBDateEdit* dbDataPagamento;
    vcl::DBGrid* dbgLinhas;
    QPushButton* btnAdicionar;
    QPushButton* btnAlterar;
    QPushButton* btnExcluir;
    vcl::RecordSet* tabLinhas;

    bool bbtnOkClick() override;
    void cbFuncionarioExit(QWidget* proximo);
    void cbTipoPagamentoExit(QWidget* proximo);
    void dbDataPagamentoExit(QWidget* proximo);
    void btnAdicionarClick();
    void btnAlterarClick();
    void btnExcluirClick();

protected:
    void FormShow() override;
    void tabAfterInsert() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void MostraErroGravacao(const vcl::ReconcileError& erro) override;

private:
    bool correcao() const { return m_idMovimento > 0; }
    int codigoTipo() const;
    QString tipoFuncionario() const;
    void montaSequencias(int codigo);
    QDate referencia() const;
    // The payment date inside its window; false (after the warning) when not.
    bool checaFaixaPagamento();
    // The header checks before a line is added and before the save.
    bool checaCabecalho(bool salvando);
    void abreLinha(bool inclusao);

    qint64 m_idMovimento = -1;
    qint64 m_idSorteado = -1;
};
