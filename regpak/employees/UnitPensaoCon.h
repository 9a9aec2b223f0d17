#pragma once

#include "forms/UnitFormFuncionario.h"
#include "forms/UnitPadraoCon.h"

class QLabel;
class QRadioButton;

// "Cadastro de Pensão": the alimonies of one insured person, newest first, searched by their code
// or by their configuration's code or description; no report.
class TfrmPensaoCon : public TfrmPadraoCon, public TComFuncionario {
    Q_OBJECT
public:
    explicit TfrmPensaoCon(QWidget* parent = nullptr);

    QLabel* lblFuncionario;
    QRadioButton* rbtnCodigoConfig;

    void SetContextoFuncionario(const TContextoFuncionario& contexto) override;
    void mnuIncluirClick() override;
    void mnuAlterarClick() override;
    void mnuExcluirClick() override;

protected:
    void FormShow() override;
    void medtProcChange() override;

private:
    void abreCadastro(const QString& codigo);
};
