#pragma once
// "RAIS.txt": the yearly RAIS declaration of a company or a company list. A worker thread reads
// and writes it while the form shows its progress; the run may be stopped, and closing the form
// during a run asks first.

#include <QThread>

#include <atomic>

#include "base/UnitPadraoSelecaoEmpFilaCCFuncIntegracao.h"
#include "db/FbDatabase.h"
#include "rais/UnitArquivoRais.h"

class QGroupBox;
class QLabel;
class QProgressBar;

namespace vcl {
class DateEdit;
}

// What a run takes from the form, read once on the form's thread before it starts.
struct TParametrosRais {
    vcl::ConnectionParams conexao;
    std::vector<qint64> empresas;  // the chosen companies' ids, in the selection's order
    QString codResp;
    QString codRespRais;
    TOpcoesRais opcoes;
    QDate movimento;   // 1 January of the movement year
    QString caminho;
};

// One run. It reads through an attachment and a read-only transaction of its own, so the form's
// connection is never shared between threads, and tells the form how it goes by signals. The
// file is written whole at the end of a complete run: a stopped or failed run writes nothing
// and leaves the previous file as it was.
class TProcessThread : public QThread {
    Q_OBJECT
public:
    explicit TProcessThread(TParametrosRais parametros, QObject* parent = nullptr);

    // Asks the run to stop at its next check.
    void Interrompe() { m_parar = true; }
    bool Interrompido() const { return m_parar; }
    // After the run: whether the file was written, and the message of what stopped it.
    bool Concluido() const { return m_concluido; }
    const QString& Erro() const { return m_erro; }

signals:
    void Mensagem(const QString& texto);
    void InicializaProgresso(int maximo);
    void AvancaProgresso();

protected:
    void run() override;

private:
    void GeraRAISEmpFila(vcl::Transaction& tr);
    // The records 2 of the employees under the last record 1; false when asked to stop.
    bool registros2(vcl::Transaction& tr, TArquivoRais& arquivo, const std::vector<QVariantMap>& funcionarios,
                    TCargosSemCbo& semCbo);

    TParametrosRais m_parametros;
    std::atomic<bool> m_parar{false};
    bool m_concluido = false;
    QString m_erro;
};

class TfrmIntegracaoRAIS : public TfrmPadraoSelecaoEmpFilaCCFuncIntegracao {
    Q_OBJECT
public:
    explicit TfrmIntegracaoRAIS(QWidget* parent = nullptr);
    ~TfrmIntegracaoRAIS() override;

    QGroupBox* GroupBoxRecebimento;
    QComboBox* ComBoxRetificaDecl;
    QComboBox* ComBoxEncerraAtiv;
    QLabel* lblAnoMovimento;
    QLabel* lblAnoBase;  // the base year the form writes, and who declares the later ones
    QGroupBox* GroupBoxCrea;
    QLineEdit* EditCrea;
    vcl::DateEdit* DateRetificacao;
    QGroupBox* GroupBoxGeracaoArquivo;
    vcl::DateEdit* DateGeracaoArquivo;
    QProgressBar* ProgressBar;

    // "1 -  SIM": the company ends its activity and declares the current year's movement.
    QDate DataMovimento() const;
    void bbtnOkRelClick() override;
    // The worker's end, on the form's thread.
    void ExportacaoTerminada();
    bool EmExecucao() const { return m_emExecucao; }

protected:
    void FormShow() override;
    bool FormCloseQuery() override;

private:
    void ComBoxRetificaDeclChange();
    void ComBoxEncerraAtivChange();
    // The controls a run must not see change, disabled while it goes.
    void habilitaExecucao(bool livre);

    TProcessThread* m_worker = nullptr;
    bool m_emExecucao = false;
};
