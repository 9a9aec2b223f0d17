#pragma once

#include "personnel/UnitDocumentoFuncionario.h"

class QTableWidget;

// "Ficha Controle de Entrega de EPI": a control sheet per person of the protective equipment
// delivered, whose lines the user types in the grid; every sheet shows the same lines.
class TfrmFichaControleEntregaEPI : public TfrmDocumentoFuncionario {
    Q_OBJECT
public:
    explicit TfrmFichaControleEntregaEPI(QWidget* parent = nullptr);

    vcl::DateEdit* dedtEmissao;
    // Six lines of four columns: equipment, date, certificate number and lot, type or model.
    QTableWidget* stgEquipamentos;

    void ReportParametersLoad(vcl::Report& report) override;

protected:
    void Valida(TErrosBotaoOk& erros) override;
};
