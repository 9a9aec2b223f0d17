#pragma once

#include "forms/UnitFormFuncionario.h"
#include "forms/UnitPadraoCon.h"

// "Cadastro de Férias: ": the vacation acquisition periods of one insured person with the days due,
// taken and still to take of each, searched by a period of start dates; no report.
class TfrmFuncionarioSADEFeriasCon : public TfrmPadraoCon, public TComFuncionario {
    Q_OBJECT
public:
    explicit TfrmFuncionarioSADEFeriasCon(QWidget* parent = nullptr);

    void SetContextoFuncionario(const TContextoFuncionario& contexto) override;
    void mnuAlterarClick() override;

protected:
    void FormShow() override;
    void rbtnCodigoClick() override;
    void ProcuraExibida(bool visivel) override;
    TfrmPadraoCad* CriaCadastro() override;
    void PreparaCadastro(TfrmPadraoCad* cadastro) override;
};

// The caption of the vacation forms of one person: the title, the code and up to 40 letters of the name.
QString TituloFerias(const TContextoFuncionario& funcionario);
