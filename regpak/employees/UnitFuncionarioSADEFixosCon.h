#pragma once

#include "forms/UnitFormFuncionario.h"
#include "forms/UnitPadraoCon.h"

class QRadioButton;

// "Cadastro de Fixos: ": the fixed events of one insured person, searched by event code,
// description or a period of initial dates; no report.
class TfrmFuncionarioSADEFixosCon : public TfrmPadraoCon, public TComFuncionario {
    Q_OBJECT
public:
    explicit TfrmFuncionarioSADEFixosCon(QWidget* parent = nullptr);

    QRadioButton* rbtnData;

    void SetContextoFuncionario(const TContextoFuncionario& contexto) override;
    void mnuIncluirClick() override;
    void mnuAlterarClick() override;

protected:
    void FormShow() override;
    void rbtnCodigoClick() override;
    void rbtnDescClick() override;
    void ProcuraExibida(bool visivel) override;

private:
    void abreCadastro(const QStringList& chave);
};
