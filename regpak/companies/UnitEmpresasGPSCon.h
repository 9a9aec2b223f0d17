#pragma once

#include "companies/UnitPadraoConEmpresa.h"

// "Configuração de GPS": the GPS settings of one company, by competence. Opened by the company
// list for its current company (AbreConfiguracaoGPS).
class TfrmEmpresasGPSCon : public TfrmPadraoConEmpresa {
    Q_OBJECT
public:
    explicit TfrmEmpresasGPSCon(QWidget* parent = nullptr);

    static QString SqlPadrao();

    void mnuProcurarClick() override;
    void procuraPeriodo();

protected:
    void AbreCadastroEmpresa(bool novo) override;

private:
    void reinicia();
};

// The company list's "GPS" command: "Nenhuma empresa cadastrada!" without a company, else the
// GPS list of that company, modal. Returns whether it was shown.
bool AbreConfiguracaoGPS(QWidget* parent, qint64 idEmpresa, const QString& codigo, const QString& nomeReduzido);
