#pragma once

#include "forms/UnitFormFuncionario.h"
#include "forms/UnitPadraoCon.h"

// "Cadastro de Dependentes: ": the dependants of the person behind one insured person, searched by
// code or name; no report.
class TfrmDependentesCon : public TfrmPadraoCon, public TComFuncionario {
    Q_OBJECT
public:
    explicit TfrmDependentesCon(QWidget* parent = nullptr);

    void SetContextoFuncionario(const TContextoFuncionario& contexto) override;
    void mnuAlterarClick() override;

protected:
    void FormShow() override;
    void ProcuraExibida(bool visivel) override;
    TfrmPadraoCad* CriaCadastro() override;
    void PreparaCadastro(TfrmPadraoCad* cadastro) override;
};

// The caption of the dependants' forms of one person: the title, the code and the name.
QString TituloDependentes(const TContextoFuncionario& funcionario);
