#pragma once

#include <QString>

#include <utility>

#include "forms/UnitPadraoCad.h"

class QGridLayout;
class QLineEdit;
class TCodigosConsulta;

// What the general and the specific event-to-account mappings share: the event, the boxes
// " Débito " and " Crédito " (normal, reduced access and auxiliary, other), the history box with
// its name read from the accounting system's table "Cghp.dbf", the rules of OK both apply, and a
// new mapping dropped without a question. The forms add their keys, their files and their rules.
class TfrmConfiguracaoContabilCad : public TfrmPadraoCad {
    Q_OBJECT
public:
    vcl::ComboEdit* dbedtCodigo;
    QLineEdit* edtDescricao;
    vcl::DBComboEdit* edtDebNormal;
    vcl::DBComboEdit* edtDebAcesso;
    vcl::DBEdit* edtDebAuxiliar;
    vcl::DBEdit* edtDebOutras;
    vcl::DBComboEdit* edtCredNormal;
    vcl::DBComboEdit* edtCredAcesso;
    vcl::DBEdit* edtCredAuxiliar;
    vcl::DBEdit* edtCredOutras;
    vcl::DBComboEdit* cbCodigoHistorico;
    QLineEdit* edtDescricaoHistorico;
    vcl::DBMemo* meComplemento;

    bool bbtnOkClick() override;
    void bbtnCancelaClick() override;

protected:
    // tituloHistorico: the history box's title; duplicado: said when a save meets a mapping of
    // the same key another user stored meanwhile.
    TfrmConfiguracaoContabilCad(QWidget* parent, const QString& titulo, const QString& tituloHistorico,
                                QString duplicado);

    // The grid of the event's row: a form adds its own key rows below it.
    QGridLayout* gradeChave() const { return m_gradeChave; }
    TCodigosConsulta* codigos() const { return m_codigos; }

    // The first rule of OK the mapping breaks: its message and the control to go to; none: {}.
    virtual std::pair<QString, QWidget*> regraQuebrada() const = 0;
    // A typed event was found (a new mapping may turn into the edit of a stored one).
    virtual void eventoVerificado() {}

    // The folder of the accounting system, parameter 430 (the first value stored); empty: none.
    QString pastaContabil();
    // The history table: its lookup offered when it reads; otherwise its name is unavailable. A
    // new mapping starts without history.
    void verificaHistoricos(const QString& arquivo);
    void ocultaHistoricos();
    // The name of the typed history code; historico() says whether the table knows it.
    void preencheDescHistorico();
    bool campoAtivo() const { return m_campoAtivo; }
    bool historico() const { return m_historico; }

    // The rules both mappings share, each {} when kept: the normal pair incomplete or equal; the
    // reduced access or auxiliary pair incomplete (auxiliaries without access); a reduced pair
    // equal on both sides; the other pair incomplete or equal (focus on the credit or on the debit
    // side); neither history nor complement.
    std::pair<QString, QWidget*> regraNormais() const;
    std::pair<QString, QWidget*> regraReduzidas() const;
    std::pair<QString, QWidget*> regraReduzidasIguais() const;
    std::pair<QString, QWidget*> regraOutras(QWidget* iguais) const;
    std::pair<QString, QWidget*> regraHistorico() const;

    static bool dado(const QLineEdit* e);
    static bool iguais(const QLineEdit* a, const QLineEdit* b);

    bool FormCloseQuery() override;
    void MostraErroGravacao(const vcl::DatabaseError& erro) override;
    void MostraErroGravacao(const vcl::ReconcileError& erro) override;
    using TfrmPadraoCad::MostraErroGravacao;

private:
    void historicoSaiu(QWidget* proximo);
    bool jaMapeado(const vcl::DatabaseError& erro);

    QGridLayout* m_gradeChave;
    TCodigosConsulta* m_codigos;
    QString m_duplicado;
    QString m_arquivoHistoricos;
    bool m_campoAtivo = false;
    bool m_historico = false;
};
