#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCadDlgAux.h"

class QCheckBox;
class QGroupBox;
class TfrmEventosCad;

// One line of the composition ("Composição") or of the incidences ("Incidência ") of the event
// being edited: the other event and the operation. Lines go into the event form's nested lists;
// nothing reaches the database before the event's own save.
class TfrmEventosCadDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    // composicao: the list edited; inclusao: a new line (else the current one, altered).
    TfrmEventosCadDlgAux(TfrmEventosCad& evento, bool composicao, bool inclusao, QWidget* parent = nullptr);

    QGroupBox* grpConfiguracao;
    vcl::DBComboEdit* dbEdtEvComposicao;
    vcl::DBEdit* dbEdtDescricao;
    vcl::DBComboBox* dbcbOpComposicao;
    QPushButton* bbtnConfirma;   // stores the line and starts another
    // bbtnOk is "C&oncluir": stores the line and closes.

    void dbEdtEvComposicaoEnter();
    void dbEdtEvComposicaoExit(QWidget* proximo);
    void dbcbOpComposicaoExit(QWidget* proximo);
    void bbtnConfirmaClick();
    void bbtnOkClick() override;
    void bbtnCancelaClick() override;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Stores the line: stored, refused (the line was dropped) or incomplete (it stays).
    enum class TGravacao { Gravada, Recusada, Incompleta };
    TGravacao gravaLinha();
    void novaLinha();
    bool editando() const;
    bool naLista(const vcl::RecordSet& lista, qint64 idEvento) const;
    QString nomeLista() const;

    TfrmEventosCad& m_evento;
    vcl::RecordSet& m_linhas;
    bool m_composicao;
    bool m_inclusao;
    qint64 m_idEscolhido = 0;   // the event of the last lookup
    QString m_ultimoCodigo;     // the last code accepted
    bool m_encerrando = false;  // concluding or cancelling: no exit check runs
};

// "Seleção Importação das Configurações": copies into the edited event the composition and
// incidences of another event, skipping lines already present and the edited event itself.
class TfrmEventosSelecaoCopiaConfigCadDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    explicit TfrmEventosSelecaoCopiaConfigCadDlgAux(TfrmEventosCad& evento, QWidget* parent = nullptr);

    vcl::ComboEdit* cbEdtCodigo;
    vcl::MaskEdit* edtDescricao;
    QCheckBox* chkComposicao;
    QCheckBox* chkIncidencia;

    void cbEdtCodigoExit(QWidget* proximo);
    void bbtnOkClick() override;

private:
    TfrmEventosCad& m_evento;
    qint64 m_idOrigem = 0;
};
