#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCodigos.h"

class TEscolhaEventos;

// "Grupos de Eventos": a named set of events, filled by moving events from the available list
// into the group's list; the group is saved with its events in one apply. New groups are taken
// one after another.
class TfrmGruposEventosCad : public TfrmPadraoCadCodigo {
    Q_OBJECT
public:
    explicit TfrmGruposEventosCad(QWidget* parent = nullptr);

    static QString SqlPadrao();

    vcl::DBEdit* dbedtDescricao;
    vcl::RecordSet* cdsItens;       // the group's events, nested in the group row
    vcl::Transaction IBTransactionDisp;
    vcl::RecordSet cdsDisponiveis;  // the events not in the group (never saved)

    bool bbtnOkClick() override;
    void dbedtDescricaoExit(QWidget* proximo);
    TEscolhaEventos* escolha;

    // The move buttons: the selected rows or all of them, into the group or back.
    void Move(bool paraGrupo, bool todos);

    bool NovoGrupo() const { return m_novo; }

protected:
    void FormShow() override;
    void FormClose() override;
    void tabAfterInsert() override;
    void CodigoCarregado() override;
    void ChecaCampos(TErrosBotaoOk& erros) override;

private:
    void abreDisponiveis();
    vcl::DataSetProvider m_dispProvider;
    bool m_novo = false;
};
