#pragma once

#include <QDate>

#include "controls/ControlsFwd.h"
#include "forms/UnitFormFuncionario.h"
#include "forms/UnitPadraoCadDlgAux.h"

class QLineEdit;

namespace vcl {
class Database;
}

// "Pensão": one beneficiary of an alimony, a dependant of the insured person's person with its
// share. Posts into the alimony form's beneficiary lines; a dependant is named once per alimony
// and not by another alimony whose period meets this one.
class TfrmPensaoCadDlgAux : public TfrmPadraoCadDlgAux, public TComFuncionario {
    Q_OBJECT
public:
    explicit TfrmPensaoCadDlgAux(QWidget* parent = nullptr);

    vcl::ComboEdit* cbeCodigo;
    QLineEdit* edtNome;
    vcl::DBCurrencyEdit* dbedtRateio;

    // The alimony the line belongs to, with its dates as they stand in the edit form.
    void DefinePeriodo(vcl::Database& banco, qint64 idPensao, const QDate& inicio, const QDate& fim);
    void bbtnOkClick() override;
    void cbeCodigoExit(QWidget* proximo);

protected:
    void FormShow() override;
    // Cancel always asks.
    bool alterado() const override { return true; }

private:
    void limpaDependente();
    vcl::Database* m_banco = nullptr;
    qint64 m_idPensao = -1;
    QDate m_inicio;
    QDate m_fim;
};
