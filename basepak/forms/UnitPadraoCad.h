#pragma once
// The edit form every register uses: opens its record set in insert or edit state from its data
// link, validates in the derived form, then posts and applies the record with its nested details
// in one transaction. After a new record it starts the next one (continuous entry) unless it was
// opened by a lookup to register a missing code (bCadastroAuxiliar); after an edit it closes.

#include <QString>

#include <utility>

#include "controls/ControlsFwd.h"
#include "dataset/DataSetProvider.h"
#include "dataset/RecordSet.h"
#include "datalink/UnitDatalink.h"
#include "db/FbDatabase.h"
#include "forms/UnitFormPadrao.h"

class QFormLayout;
class QPushButton;
class QStatusBar;
class TErrosBotaoOk;
class QVBoxLayout;
class QWidget;

class TfrmPadraoCad : public TFormPadrao {
    Q_OBJECT
public:
    explicit TfrmPadraoCad(QWidget* parent = nullptr);
    ~TfrmPadraoCad() override;

    QWidget* pnlCampos;    // where the derived form lays its controls
    QPushButton* bbtnOk;
    QPushButton* bbtnCancela;
    QStatusBar* stbCadastro;

    vcl::Transaction IBTransaction;
    vcl::RecordSet tab;
    vcl::DataSetProvider DataSetProvider;
    TDatalinkCAD Datalink;
    bool bCadastroAuxiliar = false;
    // Forms that close after saving a new record as after an edit, instead of starting the next
    // one (continuous entry off).
    bool bFechaAposIncluir = false;

    // Called by OK once the derived checks passed: posts and applies. On success the form starts
    // a new record or closes with OK; on failure everything is rolled back, the error shown and
    // the form keeps what the user typed. Returns whether the record was saved.
    virtual bool bbtnOkClick();
    // "Deseja cancelar operação ?": Yes discards the changes and closes.
    virtual void bbtnCancelaClick();

    // The form is on a new record (insert) rather than on a stored one.
    bool emInclusao() const { return tab.state() == vcl::DataSetState::Insert; }
    // The record is not stored yet: in insert state, or a new record put back into edit after
    // its apply failed (it is still saved as new, and continuous entry follows its save).
    bool registroNovo() const { return tab.isActive() && tab.rowStatus() == vcl::RowStatus::Inserted; }
    // Reopens on the record with these key values (an existing code typed into a new record).
    void CarregaRegistro(const QStringList& valoresChave);

protected:
    // Panel 1 of stbCadastro shows the hint.
    void HintAlterado() override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void showEvent(QShowEvent* event) override;

    // Defaults of a new record, after the provisional id -1.
    virtual void tabAfterInsert() {}
    // Rows the record points to, written first in the same transaction (an insured person's
    // person): false when one was refused (the form said why), and nothing of the save stays.
    // Their providers leave the merge to GravouAntes, so a failed save can write them again.
    virtual bool GravaAntes(vcl::Transaction& gravacao)
    {
        (void)gravacao;
        return true;
    }
    // The save committed: those rows are stored.
    virtual void GravouAntes() {}
    // The box of an apply failure: the sentence in the user's words naming the field, the
    // exception's class and the engine's text behind "Detalhes".
    // Forms whose database refusals carry their own texts (trigger exceptions) override these.
    virtual void MostraErroGravacao(const vcl::DatabaseError& erro);
    virtual void MostraErroGravacao(const vcl::ReconcileError& erro);
    void MostraErroGravacao(const QString& classe, const QString& mensagem, const QString& detalhes);
    // The label of a column on this form ("Nome" beside dbedtNome); empty when none shows it.
    virtual QString RotuloCampo(const QString& campo) const;
    // Opens tab from the data link and puts the form in the matching mode.
    void AbreRegistro();
    void AtualizaModo();

    QVBoxLayout* layoutCampos() const { return m_campos; }
    // OK runs the rules of leaving a new record's own code once more, into the validation list,
    // since the user may have reached OK without leaving the code: a typed code is zero-filled to
    // largura into its field; a code that is not a number, zero when recusaZero, or already
    // stored (the data link's key, with outrasChaves for the key columns after the code) adds
    // rotulo. An empty code is the form's own rule. A code of letters (numerico false) is only
    // looked up.
    void ChecaCodigoNovo(TErrosBotaoOk& erros, const QString& rotulo, int pagina, vcl::MaskEdit* edit,
                         const QString& campo, int largura, bool recusaZero, const QStringList& outrasChaves = {},
                         bool numerico = true);

private:
    // The record's values as the form showed it, defaults and what the form filled in itself
    // included: Escape over them drops nothing the clerk typed, so it asks nothing.
    QVariantList valoresDoRegistro() const;
    QVariantList m_comoMostrado;
    bool m_mostrado = false;
    QVBoxLayout* m_campos;
    bool m_fechando = false;
};
