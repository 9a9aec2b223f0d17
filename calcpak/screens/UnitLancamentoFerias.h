#pragma once
// "Calculo de Férias": the active employees of a company at a reference date, each with the
// acquisition period whose vacation is still open; from one of them (or any employee of the
// company) the form of its acquisition periods and enjoyments opens.

#include <QDate>
#include <QString>

#include "controls/ControlsFwd.h"
#include "dataset/RecordSet.h"
#include "forms/UnitFormPadrao.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class TFolha;
class TodTreeComboBox;

namespace vcl {
class Transaction;
}

class TfrmLancamentoFerias : public TFormPadrao {
    Q_OBJECT
public:
    explicit TfrmLancamentoFerias(QWidget* parent = nullptr);
    ~TfrmLancamentoFerias() override;

    TodTreeComboBox* odTreeComboBoxEmpresas;
    QLineEdit* edtCodigo;
    QLineEdit* edtNome;
    vcl::DateEdit* dedtReferencia;
    vcl::DBGrid* GridFuncionarios;
    QPushButton* bbtnPeriodo;
    QPushButton* bbtnOutro;
    QPushButton* bbtnFechar;
    QStatusBar* stbStatus;

    // ID, DATA_ADMISSAO, CODIGO, NOME_RED, DATA_DESLIGAMENTO and the computed periodo, afastado,
    // status of each row.
    vcl::RecordSet CDSFuncionarios;

    // The run context of the enjoyments' calculations, created when the first periods form opens.
    TFolha* Folha = nullptr;

    // Reads the list again when the company, code, name or reference changed since the last read.
    void updatedata();
    // The periods form of the current employee; afterwards its row is computed again.
    void bbtnPeriodoClick();
    // The periods form of an employee of the company picked in the lookup.
    void bbtnOutroClick();
    // False, after "Data inválida!", for a text that is no date or one before October 1998.
    bool dedtReferenciaExit(QWidget* Proximo);
    void odTreeComboBoxEmpresasChange();

protected:
    void FormShow() override;
    void HintAlterado() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void AbrePeriodos(qint64 ID, const QString& Codigo, const QString& Nome);
    // The open period, leave and status of the current row, from LISTA_PREVISAO_FERIAS_RED.
    void CalculaLinha(vcl::Transaction& Transacao);

    qint64 m_idEmpresa = -1;
    // The filter of the last read; nothing is read again while it stays the same.
    bool m_lido = false;
    qint64 m_ultimaEmpresa = -1;
    QString m_ultimoCodigo, m_ultimoNome;
    QDate m_ultimaReferencia;
    std::unique_ptr<vcl::Transaction> IBTransactionFolha;
};
