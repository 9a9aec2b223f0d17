#pragma once

#include "forms/UnitPadraoCad.h"

class QLineEdit;
class TCodigosConsulta;

// "Configuração Geral ": the debit and credit accounts (normal, reduced, other) and the standard
// history or complement of one payroll event, for every company alike. The history's name comes
// from the accounting system's table "Cghp.dbf" in the folder of parameter 430; without it the
// mapping is still kept, unchecked.
class TfrmConfiguracaoGeralCad : public TfrmPadraoCad {
    Q_OBJECT
public:
    explicit TfrmConfiguracaoGeralCad(QWidget* parent = nullptr);

    static QString SqlPadrao();

    vcl::ComboEdit* dbedtCodigo;
    QLineEdit* edtDescricao;
    vcl::DBEdit* edtDebNormal;
    vcl::DBEdit* edtDebAcesso;
    vcl::DBEdit* edtDebAuxiliar;
    vcl::DBEdit* edtDebOutras;
    vcl::DBEdit* edtCredNormal;
    vcl::DBEdit* edtCredAcesso;
    vcl::DBEdit* edtCredAuxiliar;
    vcl::DBEdit* edtCredOutras;
    vcl::DBComboEdit* cbCodigoHistorico;
    QLineEdit* edtDescricaoHistorico;
    vcl::DBMemo* meComplemento;

    bool bbtnOkClick() override;
    void bbtnCancelaClick() override;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void MostraErroGravacao(const vcl::DatabaseError& erro) override;
    void MostraErroGravacao(const vcl::ReconcileError& erro) override;
    using TfrmPadraoCad::MostraErroGravacao;

private:
    void mostraMapeamento();
    void verificaParametro();
    void preencheDescHistorico();
    void eventoVerificado();
    void historicoSaiu(QWidget* proximo);
    // A save refused because the event already has a mapping: said in this form's words.
    bool eventoJaMapeado(const vcl::DatabaseError& erro);
    // The first rule of OK the mapping breaks: its message and the control to go to.
    std::pair<QString, QWidget*> regraQuebrada() const;

    TCodigosConsulta* m_codigos;
    QString m_tabAuxCGHP;     // the history table, from parameter 430
    bool m_campoAtivo = false;  // that table reads
};
