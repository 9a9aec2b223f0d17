#pragma once

#include "forms/UnitPadraoCodigos.h"

class TEscolhaEventos;

namespace vcl {
class DBEdit;
}

// What the internal and the external Homolognet rubric forms share: a rubric with the payroll
// events that map to it, moved in from the events it may still take. OK writes the rubric and the
// events' rubric column in one transaction; taking an event out clears only that column.
class TfrmHomolognetRubricasCad : public TfrmPadraoCadCodigo {
    Q_OBJECT
public:
    vcl::DBEdit* dbedtDescricao;
    TEscolhaEventos* escolha;
    vcl::RecordSet* TabCDS;               // the events mapped to the rubric, nested in its row
    vcl::Transaction IBTransactionEventos;
    vcl::RecordSet ClientDataSetEventos;  // the events it may take (never saved)

    bool bbtnOkClick() override;

protected:
    // tabela: the rubrics' table; coluna: the events' column that points to them.
    TfrmHomolognetRubricasCad(QWidget* parent, const QString& tabela, const QString& coluna);

    void FormShow() override;
    void FormClose() override;
    void tabAfterInsert() override;
    void CodigoCarregado() override;
    void ChecaCampos(TErrosBotaoOk& erros) override;

    // The select of the events the rubric may take (ID, CODIGO, DESCRICAO); free events by default.
    virtual QString SqlDisponiveis() const;
    // Whether the rubric's row is written by OK (the internal rubrics are Homolognet's own).
    virtual bool GravaRubrica() const = 0;
    // Reads the events the rubric may take again, leaving out those already moved in.
    void AbreDisponiveis();

private:
    vcl::DataSetProvider m_dispProvider;
};
