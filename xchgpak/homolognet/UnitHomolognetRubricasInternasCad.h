#pragma once

#include "homolognet/UnitHomolognetRubricasCad.h"

// "Rubricas Internas Homolognet": one of Homolognet's own rubrics, shown, and the events that map
// to it.
class TfrmHomolognetRubricasInternasCad : public TfrmHomolognetRubricasCad {
    Q_OBJECT
public:
    explicit TfrmHomolognetRubricasInternasCad(QWidget* parent = nullptr);

    static QString SqlPadrao();

protected:
    bool ConsultaPropria() override;
    bool ConsultaEscolha() override;
    bool GravaRubrica() const override { return false; }
};
