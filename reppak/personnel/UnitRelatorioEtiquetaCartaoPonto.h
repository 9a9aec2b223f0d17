#pragma once

#include <memory>

#include "personnel/UnitRelatorioSelecaoMultiRel.h"

class QComboBox;

namespace vcl {
class ReportTable;
}

// "Cartão de Ponto": the time-card labels of the chosen persons in one to four columns, with the
// company's or the cost centre's address and, on the last line, the working hours or the cost
// centre's name. The template walks "Cartoes": the persons in print order with what a label shows.
class TfrmRelatorioEtiquetaCartaoPonto : public TfrmRelatorioSelecaoMultiRel {
    Q_OBJECT
public:
    explicit TfrmRelatorioEtiquetaCartaoPonto(QWidget* parent = nullptr);

    QComboBox* edtNumeroCarreiras;
    QComboBox* comboEndereco;
    QComboBox* comboUltimaLinha;

    void ReportParametersLoad(vcl::Report& report) override;

protected:
    bool Prepara() override;

private:
    std::shared_ptr<vcl::ReportTable> m_cartoes;
};
