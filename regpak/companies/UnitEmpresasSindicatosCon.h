#pragma once

#include "companies/UnitPadraoConEmpresa.h"

// "Cadastro de Sindicatos": the unions one company deals with (employers' and employees'), with
// the company's contributions to each. Opened by the company list for its current company.
class TfrmEmpresasSindicatosCon : public TfrmPadraoConEmpresa {
    Q_OBJECT
public:
    explicit TfrmEmpresasSindicatosCon(QWidget* parent = nullptr);

    static QString SqlPadrao();

protected:
    void AbreCadastroEmpresa(bool novo) override;
    void rbtnCodigoClick() override;
    void rbtnDescClick() override;
    void medtProcEnter() override {}
    void ProcuraExibida(bool visivel) override;
};

// The company list's "Si&ndicato" command.
bool AbreSindicatosEmpresa(QWidget* parent, qint64 idEmpresa, const QString& codigo, const QString& nomeReduzido);
