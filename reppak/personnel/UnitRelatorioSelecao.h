#pragma once
// The personnel listings printed over the selection of companies, cost centres and insured
// persons, with their template in the form: OK checks the choice (and what the form adds), runs
// one statement of bound conditions, hands its rows to the template as "Relatorio" with the
// variable SeparaCC ("SIM" or "NAO") and previews it; no row says so and the form stays open.
// The templates lay a page per company, and with SeparaCC "SIM" a page per cost centre and kind
// of insured person.

#include <QString>
#include <QVariantMap>

#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"

namespace vcl {
class Report;
class ReportTable;
}

class TfrmRelatorioSelecao : public TfrmPadraoSelecaoEmpFilaCCFunc {
    Q_OBJECT
public:
    explicit TfrmRelatorioSelecao(const QString& titulo, QWidget* parent = nullptr);

    // The statement of the last print, and its values.
    QString SQLRelatorio;
    QVariantMap ParametrosRelatorio;

    // Once a company is chosen, the dialogs list the persons active in the month and the
    // companies' cost centres.
    bool SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo) override;
    bool SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& dialogo) override;
    void bbtnOkRelClick() override;

protected:
    void FormShow() override;
    // The form's own checks, after the company and the persons.
    virtual void Valida(TErrosBotaoOk& erros) { Q_UNUSED(erros); }
    virtual QString Modelo() const = 0;  // the template's resource
    // The statement; valores gets the value of each parameter it names.
    virtual QString Statement(QVariantMap& valores) const = 0;
    virtual void Variaveis(vcl::Report& relatorio) const { Q_UNUSED(relatorio); }
    // False: the report goes straight to the printer rather than to the preview.
    virtual bool Previsualiza() const { return true; }
    // What the form adds to the rows read, before they print.
    virtual void CompletaLinhas(vcl::ReportTable& linhas) { Q_UNUSED(linhas); }
    // Separating by cost centre orders by it: the order box is ticked and locked while "SIM" is
    // chosen, and freed (unticked) with "NÃO".
    void SeparacaoOrdenaPorCentro();
    // The head of the order: the company, then, when ordered or separated by it, the cost centre
    // (rows without one first), and, when separated, the kind of insured person: each page of the
    // separated layout holds all the rows of its cost centre and kind.
    QString OrdemSelecao(const QString& colunaEmpresa, const QString& colunaCentro, const QString& colunaTipo) const;

private:
    void cbSeparaCCustoChange();
    bool m_separacaoOrdena = false;
};
