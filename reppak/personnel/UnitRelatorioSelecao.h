#pragma once
// The personnel listings printed over the selection of companies, cost centres and insured
// persons, with their template in the form: OK checks the choice (and what the form adds), runs
// one statement of bound conditions, hands its rows to the template as "Relatorio" with the
// variable SeparaCC ("SIM" or "NAO") and previews it; no row says so and the form stays open.
// The templates lay a page per company, and with SeparaCC "SIM" a page per cost centre and kind
// of insured person. The documents of one person each print in the number of copies the form asks
// for, a person's copies one after the other.

#include <QString>
#include <QVariantMap>

#include "controls/ControlsFwd.h"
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
    // A last check once the list is clean; false stops the print after the form said why.
    virtual bool ValidaFinal() { return true; }
    // How many times each row prints, one copy after another.
    virtual int Vias() const { return 1; }
    // False: the persons' dialog lists every person of the registry, dismissed ones too, whatever
    // the month.
    virtual bool SomenteAtivos() const { return true; }
    // True: OK asks for cost centres too ("Centro Custo.").
    virtual bool ExigeCentros() const { return false; }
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

// The copies of the documents that ask for them as one digit, "Qtd. Vias", 1 to 9.
class TfrmRelatorioSelecaoVias : public TfrmRelatorioSelecao {
    Q_OBJECT
public:
    TfrmRelatorioSelecaoVias(const QString& titulo, const QString& rotuloVias, QWidget* parent = nullptr);

    vcl::MaskEdit* edtQtdVias;

protected:
    // No digit: "Entre com uma quantidade de vias válida." and the edit takes the focus.
    bool ValidaFinal() override;
    int Vias() const override;
};
