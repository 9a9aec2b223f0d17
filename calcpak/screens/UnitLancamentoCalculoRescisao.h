#pragma once
// "Cálculo de Rescisão": the termination entries of a company's insured persons. An entry is added
// or edited in the editor panel, validated, calculated through the event entry and, once its
// movement is stored, written with the person's dismissal columns in the same transaction.

#include <QDate>
#include <QString>
#include <QVariant>

#include "controls/ControlsFwd.h"
#include "dataset/RecordSet.h"
#include "forms/UnitFormPadrao.h"

#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QStatusBar;
class TFolha;
class TPagamento;
class TodTreeComboBox;

namespace vcl {
class Transaction;
}

class TfrmLancamentoCalculoRescisao : public TFormPadrao {
    Q_OBJECT
public:
    explicit TfrmLancamentoCalculoRescisao(QWidget* parent = nullptr);
    ~TfrmLancamentoCalculoRescisao() override;

    TodTreeComboBox* odTreeComboBoxEmpresas;
    QLabel* lblTitulo;
    // what the configuration pays of the notice typed, when it is not the whole (CLT art. 484-A)
    QLabel* lblAvisoMetade;
    // the entry list
    QWidget* PanelFuncionario;
    vcl::DBGrid* DBGridRescisao;
    QPushButton* sbAdicionar;
    QPushButton* sbEditar;
    QPushButton* sbExcluir;
    QPushButton* BtnAvancar;
    // the entry editor
    QWidget* PanelCalculo;
    QLabel* lblFuncionario;
    vcl::DateEdit* dedtDATAAVISO;
    QComboBox* cbTIPOAVISO;
    vcl::CurrencyEdit* edtDIASAVISO;
    vcl::DateEdit* dedtDATADESLIG;
    vcl::ComboEdit* edtCOD_RESCISAO;  // its button and F2 open the lookup
    QLineEdit* edtDESC_RESCISAO;
    QComboBox* cbDESCONTARAVISO;
    vcl::CurrencyEdit* edtDIASDESCONTARAVISO;
    QComboBox* cbCALCULAR_MEDIA;
    QComboBox* cbDISCRIMINAR_MEDIA;
    vcl::CurrencyEdit* edtFGTSMESANTERIOR;
    vcl::CurrencyEdit* edtSALDOFGTS;
    QComboBox* cbFALTA_FERIAS;
    vcl::DateEdit* dedtDATA_HOMOL;
    QComboBox* cbREP_VAGA;
    QComboBox* cbINSSAVISOINDENIZADO;
    QComboBox* cbINSS13INDENIZADO;
    QComboBox* cbIRSOBFERIAS;
    QCheckBox* chkCOMPLEMENTO;
    QPushButton* BtnCalcular;
    QPushButton* BtnVoltar;
    QPushButton* bbtnFechar;
    QStatusBar* stbStatus;

    // The company's entries, as the list statement reads them.
    vcl::RecordSet tabRescisao;
    // The payment's employees (ID, CODIGO, TIPOSADE, NOME), bound to the payment of a calculation.
    vcl::RecordSet CDSFuncionarios;

    void sbAdicionarClick();
    void sbEditarClick();
    void BtnAvancarClick();
    void BtnVoltarClick();
    void sbExcluirClick();
    void BtnCalcularClick();
    void sbConfiguracaoClick();
    bool edtCOD_RESCISAOExit(QWidget* Proximo);
    void odTreeComboBoxEmpresasChange();
    // Reads the company's entries again; with an id, the list stands on that entry.
    void AbreLista(qint64 IDPosicionar = -1);
    bool EditorAtivo() const;

protected:
    void FormShow() override;
    void FormClose() override;
    void HintAlterado() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The entry's termination movement of its previous dismissal date.
    struct TMovimentoAntigo {
        qint64 id = -1;
        QString texto;
    };

    void MostraLista();
    void MostraEditor();
    void LimpaEditor();
    void CarregaEditor();
    QString EstadoEditor() const;
    void AjustaColunas();
    // The reactions of the editor's fields.
    void AvisoAlterado();
    void TipoAvisoAlterado();
    void DesligamentoAlterado();
    void DescontarAvisoAlterado();
    void MediaAlterada();
    // The configuration chosen halves the indemnified notice (CLT art. 484-A).
    bool AvisoPelaMetade();
    void MostraAvisoMetade();
    void ComplementoAlterado();
    // The checks of "Calcular": false when the entry cannot be calculated (the user was told).
    bool Valida();
    // Another entry of the person with the same complement flag.
    bool Duplicado();
    // The entry's termination movement its moved dismissal leaves behind.
    std::vector<TMovimentoAntigo> MovimentosAntigos();
    // The registry's dismissal as the entry's first store found it.
    struct TRegistroAnterior {
        QVariant desligamento, rais, sefip, caged;
    };
    // After an entry is deleted: the registry's dismissal given back as it was before its store,
    // unless another entry of the person still holds it.
    static void RestauraRegistro(vcl::Transaction& Transacao, qint64 IDFuncionario, const QDate& Desligamento,
                                 const std::optional<TRegistroAnterior>& Anterior);
    // Calculates the entry in the event entry and stores it; false when nothing was stored.
    bool LancarEventosFuncionario();
    // The entry, its link to the movement, the dismissal columns and the removal of the old
    // movements, inside the store's transaction.
    void grava(vcl::Transaction& Transacao, qint64 IDMovimento, qint64 IDRais, qint64 IDSefip, qint64 IDCaged,
               const std::vector<TMovimentoAntigo>& Antigos, bool FeriasSemPeriodoConfirmadas);

    qint64 m_idEmpresa = -1;
    // the entry being edited
    bool m_novo = false;
    qint64 m_idLancamento = -1;
    qint64 m_idFuncionario = -1;
    QString m_codigo, m_nome, m_tipo, m_tipoSade;
    qint64 m_idConfiguracao = -1;
    QString m_descConfiguracao;
    QDate m_desligamentoAnterior;  // invalid for a new entry
    qint64 m_idMovimentoAnterior = -1;
    QString m_estadoInicial;
    QString m_tituloBase;

    std::unique_ptr<vcl::Transaction> IBTransaction;  // read-only: the run context only reads
    TFolha* Folha = nullptr;
    std::unique_ptr<TPagamento> m_pagamento;
    QStackedLayout* m_paineis = nullptr;
};
