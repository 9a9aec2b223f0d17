#pragma once

#include "forms/UnitPadraoCon.h"

class QLabel;

// A list of one company's rows (GPS settings, unions, fixed-event groups), opened only by the
// company list for its current company: a fixed-size dialog without report whose header names the
// company, and every reload stays within that company.
class TfrmPadraoConEmpresa : public TfrmPadraoCon {
    Q_OBJECT
public:
    // colunaEmpresa: the list's column of the company id.
    TfrmPadraoConEmpresa(const QString& colunaEmpresa, QWidget* parent = nullptr);

    // The company whose rows the list keeps: "EMPRESA:  code  -  short name".
    void DefineEmpresa(qint64 id, const QString& codigo, const QString& nomeReduzido);

    // Incluir and Alterar (this one on a row) open the form of one row of the company.
    void mnuIncluirClick() override { AbreCadastroEmpresa(true); }
    void mnuAlterarClick() override;

    qint64 IdEmpresa = 0;
    QString CodigoEmpresa;
    QString NomeEmpresa;
    QLabel* lblEmpresa;

protected:
    // Opens the form of a new row or of the current one; the list reloads afterwards.
    virtual void AbreCadastroEmpresa(bool novo) = 0;

private:
    QString m_colunaEmpresa;
};

// The company list's command for one of these lists: "Nenhuma empresa cadastrada!" without a
// company, else the list of that company, modal. Returns whether it was shown.
bool SemEmpresaEscolhida(qint64 idEmpresa, QWidget* parent);
template <class Lista>
bool AbreListaEmpresa(QWidget* parent, qint64 idEmpresa, const QString& codigo, const QString& nomeReduzido)
{
    if (SemEmpresaEscolhida(idEmpresa, parent))
        return false;
    Lista lista(parent);
    lista.DefineEmpresa(idEmpresa, codigo, nomeReduzido);
    lista.exec();
    return true;
}
