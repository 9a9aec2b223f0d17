#pragma once

#include <vector>

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCodigos.h"

class QLineEdit;

// "Configuração de Rescisão": one kind of dismissal with its official codes, what it pays and
// where its FGTS goes. Also the quick-add target of the termination screen's lookup.
class TfrmRescisaoConfigCad : public TfrmPadraoCadCodigo {
    Q_OBJECT
public:
    explicit TfrmRescisaoConfigCad(QWidget* parent = nullptr);

    static QString SqlPadrao();

    vcl::DBEdit* dbedtDescricao;
    vcl::ComboEdit* cbeRais;
    QLineEdit* edtRais;
    vcl::ComboEdit* cbeSefip;
    QLineEdit* edtSefip;
    vcl::ComboEdit* cbeCaged;
    QLineEdit* edtCaged;
    vcl::ComboEdit* cbeMulta;
    QLineEdit* edtMulta;
    vcl::ComboEdit* cbeCSoc;
    QLineEdit* edtCSoc;
    vcl::DBComboBox* dbcbFerias;
    vcl::DBComboBox* dbcb13;
    vcl::DBComboBox* dbcbLei;
    vcl::DBComboBox* dbcbArtigo479;
    vcl::DBComboBox* dbcbArtigo480;
    vcl::DBComboBox* dbcbDestino;
    vcl::DBComboBox* dbcbAvisoMetade;
    vcl::DBEdit* dbedtSaque;

    bool bbtnOkClick() override;
    // Articles 479 and 480 are never both paid: "SIM" in one sets the other to "NÃO" and locks it.
    void RegraArtigos();

    // One official code or event typed by the user: the edit, its description and the id column.
    struct TCodigo {
        vcl::ComboEdit* edit;
        QLineEdit* descricao;
        QString campoId;
        QString campoCodigo;     // of the select, shown when the form opens
        QString campoDescricao;
        int chave = 0;           // GE_HELP category; 0 for an event
    };
    void CodigoExit(const TCodigo& c, QWidget* proximo);
    const std::vector<TCodigo>& codigos() const { return m_codigos; }

protected:
    void FormShow() override;
    void tabAfterInsert() override;
    void CodigoCarregado() override;
    void ChecaCampos(TErrosBotaoOk& erros) override;

private:
    bool consulta(const TCodigo& c, int processamento, bool escolha);
    void mostraCodigos();
    std::vector<TCodigo> m_codigos;
};
