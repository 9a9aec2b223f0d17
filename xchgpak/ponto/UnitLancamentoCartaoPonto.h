#pragma once
// The time-card import: a time clock's file of 115 columns becomes the month's launches of the
// chosen company, or, when any line is refused, nothing is written and the refused lines with
// their reasons can be previewed.

#include "forms/UnitPadraoSelecaoEmpresaFila.h"
#include "ponto/UnitCartaoPonto.h"

class QLineEdit;
class QPushButton;

class TfrmLancamentoCartaoPonto : public TfrmPadraoSelecaoEmpresaFila {
    Q_OBJECT
public:
    explicit TfrmLancamentoCartaoPonto(QWidget* parent = nullptr);

    QLineEdit* FilenameEditCartaoPonto;
    QPushButton* btnArquivoCartaoPonto;

    // The refused lines of the last run (NUM_LINHA, CRITICA).
    std::vector<TCriticaCartaoPonto> cdsCritica;

    void bbtnOkRelClick() override;

private:
    // The file's bytes; false, after its message, when it cannot be read.
    bool AberturaArquivotexto(QByteArray& conteudo);
    void RelatorioInconsistencias();
};
