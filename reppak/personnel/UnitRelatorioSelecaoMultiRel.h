#pragma once
// The documents printed over the selection of companies, cost centres and insured persons with a
// template of the report manager: OK checks the choice and the form's inputs, lets the form lay
// out the persons the template walks (their order, who is left out, the copies), prints the
// chosen template, and puts the selection back in its own order (company, cost centre, person)
// however the print ends.

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <vector>

#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"

class TfrmRelatorioSelecaoMultiRel : public TfrmPadraoSelecaoEmpFilaCCFuncCadastroMultiRel {
    Q_OBJECT
public:
    // titulo: caption and title; modelo: the shipped default template (":/reports/<modelo>.json").
    TfrmRelatorioSelecaoMultiRel(const QString& titulo, const QString& modelo, QWidget* parent = nullptr);

    void bbtnOkRelClick() override;

    // The rows ordered by these columns, each compared as the selection holds it (texts, dates,
    // ids); the order of equal rows kept.
    static void Ordena(std::vector<QVariantMap>& linhas, const QStringList& colunas);

protected:
    void FormShow() override;
    // The label of the check that persons were chosen.
    virtual QString RotuloPessoas() const { return QStringLiteral("Funcionário."); }
    // The form's checks, after the choice's.
    virtual void Valida(TErrosBotaoOk& erros) { Q_UNUSED(erros); }
    // The persons the template walks, once the checks passed; false stops without printing (the
    // form has said why).
    virtual bool Prepara() = 0;
    // The persons by company code, then (when asked) cost centre, then name or code as cbOrdem says.
    void OrdenaPessoas(std::vector<QVariantMap>& linhas, bool porCentro) const;
};
