#pragma once

#include "companies/UnitPadraoConEmpresa.h"

// "Cadastro de PAT": the yearly PAT data of one company, outside the company edit form.
class TfrmEmpresasPATCon : public TfrmPadraoConEmpresa {
    Q_OBJECT
public:
    explicit TfrmEmpresasPATCon(QWidget* parent = nullptr);

    // An empty list opens a new year.
    void mnuAlterarClick() override { AbreCadastroEmpresa(!tab.isActive() || tab.isEmpty()); }

protected:
    void AbreCadastroEmpresa(bool novo) override;
};

// Opens the PAT list of a company ("Nenhuma empresa cadastrada!" without one).
bool AbreEmpresaPAT(QWidget* parent, qint64 idEmpresa, const QString& codigo, const QString& nome);
