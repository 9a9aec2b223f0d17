#pragma once

#include <vector>

#include "forms/UnitPadraoCodigos.h"

class QCheckBox;

// Set by the company list before it opens the edit form on a detail page (PAT, accounts, Simples,
// salary floors); the edit form goes to that page as it shows and clears the flag.
extern bool bPat;
extern bool bContas;
extern bool bSimples;
extern bool bSalarios;

// The company list ("Cadastro de Empresas"): search by code or short name, the door to the
// company edit form for a new company or the current one, and the full company report.
class TfrmEmpresasCon : public TfrmPadraoConFaixa<TfrmPadraoCon> {
    Q_OBJECT
public:
    explicit TfrmEmpresasCon(QWidget* parent = nullptr);

    QRadioButton* rbtnDocumento;
    // The company's other registers ("&GPS") and the detail pages of its edit form.
    QAction* tlbtnGPS;
    QAction* tlbtnSindicato;
    QAction* tlbtnFixos;
    QAction* tlbtnPAT;
    QAction* tlbtnContas;
    QAction* tlbtnSimples;

    // The report: the document kinds printed (" Imprimir empresas com : ") and the sections
    // (" Imprimir "), in the order of the report's variables; "TODOS" ticks or clears them all.
    QCheckBox* chkCNPJ;
    QCheckBox* chkCEI;
    QCheckBox* chkCPF;
    QCheckBox* chkDados;
    QCheckBox* chkComplemento;
    QCheckBox* chkGoverno;
    QCheckBox* chkFolha;
    QCheckBox* chkGeral;
    QCheckBox* chkGPS;
    QCheckBox* chkPAT;
    QCheckBox* chkContas;
    QCheckBox* chkSimples;
    QCheckBox* chkSindicatos;
    QCheckBox* chkFixos;
    QCheckBox* chkTodos;
    std::vector<QCheckBox*> chkSecoes;

    void mnuAlterarClick() override;
    void bbtnOkRelClick() override;
    void mnuGPSClick();
    void mnuSindicatoClick();
    void mnuFixosClick();
    // Opens the current company's edit form on the page of the flag (bPat, bContas...).
    void AbrePagina(bool& pagina);

protected:
    TfrmPadraoCad* CriaCadastro() override;
    void shtRelatorioShow() override;

private:
    // "Nenhuma empresa cadastrada!" when the list is empty.
    bool SemEmpresa();
    // One of the company's own lists for the current company; the list reloads afterwards.
    void abreListaEmpresa(bool (*abre)(QWidget*, qint64, const QString&, const QString&));
    void montaRelatorio();
};
