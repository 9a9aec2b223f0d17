#pragma once

#include "payconfig/UnitSindicatoCon.h"

class QAction;
class QCheckBox;

// "Cadastro de Sindicato Funcionários": the employees' unions, their automatic event codes
// (C.A.S.) and stability page, the delete of a union with its settings, events and stability
// rows as one unit, and the report with the union's events and stability rows.
class TfrmSindicatoFuncionarioCon : public TfrmSindicatoCon {
    Q_OBJECT
public:
    explicit TfrmSindicatoFuncionarioCon(QWidget* parent = nullptr);

    QAction* tlbtnCAS;
    QAction* tlbtnEstabilidade;
    QAction* mnuCAS;
    QAction* mnuEstabilidade;
    QCheckBox* chkMaiorRemuneracao;
    QCheckBox* chkEstabilidade;

    void mnuExcluirClick() override;
    void mnuCASClick();
    void mnuEstabilidadeClick();
    void bbtnOkRelClick() override;

protected:
    TfrmPadraoCad* CriaCadastro() override;
    void shtRelatorioShow() override;
};
