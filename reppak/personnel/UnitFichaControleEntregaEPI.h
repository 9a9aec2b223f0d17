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
    // Six lines of four columns: equipment (25 characters), date ("dd/mm/yyyy"), certificate
    // number and lot (10 digits), type or model (10). Enter goes to the next line's first column,
    // from the last back to the first; Ctrl+Tab to the next cell; Tab leaves the grid.
    QTableWidget* stgEquipamentos;

    // Every character a digit (an empty text is numeric).
    static bool stringNumerica(const QString& texto);

    void ReportParametersLoad(vcl::Report& report) override;

protected:
    void Valida(TErrosBotaoOk& erros) override;
    // The grid's dates and numbers, one message for the first bad line; then at least one line.
    bool Confirma() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QString celula(int coluna, int linha) const;  // linha 1 to 6
    // Whether any line was typed.
    void stgEquipamentosExit();
    void proximaLinha();
    void proximaCelula(int passo);  // 1 the next cell, -1 the previous
    bool m_equipamentoDigitado = false;
};
