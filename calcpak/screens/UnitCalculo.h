#pragma once
// A selection of companies, month, kinds, cost centres and employees over the stored movement;
// it adds the statement of the cost centres that occur in the movement of the choice, built in
// four pieces (head, conditions, company condition, tail) with every chosen value bound.

#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"

class TfrmCalculo : public TfrmPadraoSelecaoEmpFilaCCFunc {
    Q_OBJECT
public:
    explicit TfrmCalculo(QWidget* parent = nullptr);

    virtual QString set_SQL_CCusto_Cabecalho() const;
    // The month, the chosen companies, the complement and the kinds.
    TSQLCondicoes set_SQL_CCusto_Condicao() const;
    // The chosen companies, read from the list 'EMPRESAS': the statement runs in a transaction
    // PreencheEmpresas filled, a choice of any size; no condition when none is chosen.
    TSQLCondicoes set_SQL_CCusto_Condicao_Empresa() const;
    QString set_SQL_CCusto_GroupBy() const;
    // The whole statement with its values.
    QString SQL_CCusto() const;
};
