#pragma once

#include "forms/UnitPadraoCon.h"

// A list of Homolognet rubrics: code and description, searched by either; nothing to print.
class TfrmHomolognetRubricasCon : public TfrmPadraoCon {
    Q_OBJECT
protected:
    TfrmHomolognetRubricasCon(QWidget* parent, const QString& tabela, const QString& sqlCadastro);
};

// "Cadastro de Rubricas Internas": Homolognet's own rubrics, only changed (their events), never
// added or removed.
class TfrmHomolognetRubricasInternasCon : public TfrmHomolognetRubricasCon {
    Q_OBJECT
public:
    explicit TfrmHomolognetRubricasInternasCon(QWidget* parent = nullptr);

protected:
    TfrmPadraoCad* CriaCadastro() override;
};

// "Cadastro de Rubricas Externas": the rubrics the employer declares.
class TfrmHomolognetRubricasExternasCon : public TfrmHomolognetRubricasCon {
    Q_OBJECT
public:
    explicit TfrmHomolognetRubricasExternasCon(QWidget* parent = nullptr);

protected:
    TfrmPadraoCad* CriaCadastro() override;
};
