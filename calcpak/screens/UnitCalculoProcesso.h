#pragma once
// "Calculando": the batch calculation's progress. Shown modally by the screen that chose the
// employees and the payment; runs the calculation on a worker thread, shows the counters after
// each employee and stops after the employee at hand on "Parar" or Esc. A lost connection asks the
// forms' question once: Yes goes on, No ends the run. When the run ends it offers the calculation
// log (errors first, then alerts), or says how many were calculated when nothing was logged, and
// closes.

#include "engine/UnitProcessoCalculo.h"
#include "forms/UnitFormPadrao.h"

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QThread;

class TfrmCalculoProcesso : public TFormPadrao {
    Q_OBJECT
public:
    explicit TfrmCalculoProcesso(QWidget* Owner);
    ~TfrmCalculoProcesso() override;

    // Set by the caller before showing; the connection is the program's unless given.
    TOpcoesProcessoCalculo Opcoes;
    // Opened by the batch launch: its log view is then an ordinary window.
    bool DoLancamentoLote = false;

    QProgressBar* ProgressBar;
    QLabel* lblCalculados;
    QLabel* lblTotal;
    QLabel* lblErrorCount;
    QLabel* lblAlertCount;
    QPushButton* BitBtnParar;

    void BitBtnPararClick();
    // Where the run ended (counters in employees), once the dialog closed.
    TSituacaoProcessoCalculo Situacao() const { return m_situacao; }
    // The log view's title: "Crítica do calculo: ", the kind, " - Ref: " and the month.
    static QString TituloCritica(TTipoPagamento Tipo, int Sequencia, const QDate& Referencia);
    // What a run with nothing logged ends with: "Cálculo concluído: 3 de 3 funcionários calculados."
    static QString ResumoCalculados(const TSituacaoProcessoCalculo& Situacao);

protected:
    void FormShow() override;
    // Esc stops the run rather than closing the dialog.
    void reject() override;

private:
    void AtualizaStatus(const TSituacaoProcessoCalculo& Situacao);
    void MyTerminate();

    std::unique_ptr<TProcessoCalculo> m_processo;
    QThread* m_thread = nullptr;
    TSituacaoProcessoCalculo m_situacao;
    QString m_falha;  // why the run could not start
    bool m_terminado = false;
};
