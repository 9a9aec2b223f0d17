#pragma once

#include "controls/ControlsFwd.h"
#include "dataset/DataSetProvider.h"
#include "forms/UnitPadraoCadDlgAux.h"

class QLabel;
class QVBoxLayout;

// "Configuração dos Eventos do Sistema": the payroll event of one association. It edits either
// the single association of a unique system event (applied at once, through the tree form's
// provider) or one row of the list dialog of a grouping system event (posted into its list).
class TfrmEventosConfigCadDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    // The rows edited, their provider (unique system events only), the system event.
    TfrmEventosConfigCadDlgAux(vcl::RecordSet& associacoes, vcl::DataSetProvider* provider, qint64 sistema,
                               const QString& descricaoSistema, bool unico, QWidget* parent = nullptr);

    QLabel* lblEventoSistema;
    vcl::ComboEdit* cbEdtCodigo;
    vcl::MaskEdit* edtDescricao;

    void cbEdtCodigoExit(QWidget* proximo);
    void bbtnOkClick();
    void bbtnCancelaClick();

    // The tree's text of a unique system event after a successful save ("" when nothing was saved).
    QString textoNo() const { return m_textoNo; }

protected:
    void FormShow() override;
    bool FormCloseQuery() override;

private:
    void novaLinha();
    bool duplicadaNaLista(qint64 idEvento) const;

    vcl::RecordSet& m_cds;
    vcl::DataSetProvider* m_provider;
    qint64 m_sistema;
    bool m_unico;
    QString m_codigoInicial;
    QString m_textoNo;
    bool m_fechando = false;
};

// The group "Eventos do Sistema" with the system event's description, as both dialogs show it.
QLabel* MontaGrupoEventoSistema(QWidget* pai, QVBoxLayout* layout, const QString& descricaoSistema);
