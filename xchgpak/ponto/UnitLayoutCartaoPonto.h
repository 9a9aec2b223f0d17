#pragma once

#include "forms/UnitPadraoSelecaoEmpresaFila.h"

// "Layout do Cartão de Ponto": prints the time-card line's layout for whoever sets up the time
// clock. It chooses nothing: "Imprimir" previews the sheet, from which it is printed.
class TfrmLayoutCartaoPonto : public TfrmPadraoSelecaoEmpresaFila {
    Q_OBJECT
public:
    explicit TfrmLayoutCartaoPonto(QWidget* parent = nullptr);

    void bbtnOkRelClick() override;

protected:
    void FormShow() override;
};
