#pragma once

#include <QDate>

#include "companies/UnitPadraoConEmpresa.h"

// "Cadastro de Simples": the Simples periods of one company outside the company edit form, each
// edited in the company form's Simples dialog and written at once.
class TfrmEmpresasSimplesCon : public TfrmPadraoConEmpresa {
    Q_OBJECT
public:
    explicit TfrmEmpresasSimplesCon(QWidget* parent = nullptr);

    // The date a new period starts with.
    QDate DataSimples;

protected:
    void AbreCadastroEmpresa(bool novo) override;

private:
    qint64 m_idProvisorio = 0;
};

// Opens the Simples list of a company ("Nenhuma empresa cadastrada!" without one).
bool AbreEmpresaSimples(QWidget* parent, qint64 idEmpresa, const QString& codigo, const QString& nome,
                        const QDate& data);
