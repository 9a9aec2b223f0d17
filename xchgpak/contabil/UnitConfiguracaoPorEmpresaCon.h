#pragma once

#include "forms/UnitPadraoCon.h"

// "Configuração Específica": the current company's event-to-account mappings, for the whole
// company or per cost centre. Only a company whose payroll settings choose the specific mapping
// keeps them; the list turns any other away. Searched by event and cost centre; nothing to print.
class TfrmConfiguracaoEspecificaCon : public TfrmPadraoCon {
    Q_OBJECT
public:
    explicit TfrmConfiguracaoEspecificaCon(QWidget* parent = nullptr);

    vcl::MaskEdit* medtCCusto;

protected:
    void FormShow() override;
    TfrmPadraoCad* CriaCadastro() override;
    QString PerguntaExclusao() const override;
    void ProcuraExibida(bool visivel) override;
    void medtProcChange() override;
    void medtProcEnter() override;

private:
    void pesquisa();
};
