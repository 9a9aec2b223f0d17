#pragma once

#include "companies/UnitPadraoConEmpresa.h"

// "Fixos empresa": the fixed-event groups one company takes. Each link is edited in a small
// dialog over this list's own rows and written at once. Opened by the company list.
class TfrmEmpresaGrupoFixoCon : public TfrmPadraoConEmpresa {
    Q_OBJECT
public:
    explicit TfrmEmpresaGrupoFixoCon(QWidget* parent = nullptr);

    static QString SqlPadrao();

protected:
    void AbreCadastroEmpresa(bool novo) override;

private:
    // Provisional ids of the new links: -1, -2, ... while the list stays open.
    qint64 m_idProvisorio = 0;
};

// The company list's "&Fixos empresa" command.
bool AbreGruposFixosEmpresa(QWidget* parent, qint64 idEmpresa, const QString& codigo, const QString& nomeReduzido);
