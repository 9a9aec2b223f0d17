#pragma once

#include "homolognet/UnitHomolognetRubricasCad.h"

class QLabel;

namespace vcl {
class DBComboBox;
}

// "Rubricas Externas Homolognet": a rubric the employer declares (code from 100, a type) and the
// events that map to it. A product rubric ("1 - Produto") takes only the events of the internal
// rubric "Produção" that have no external rubric yet. New rubrics are taken one after another.
class TfrmHomolognetRubricasExternasCad : public TfrmHomolognetRubricasCad {
    Q_OBJECT
public:
    explicit TfrmHomolognetRubricasExternasCad(QWidget* parent = nullptr);

    static QString SqlPadrao();

    vcl::DBComboBox* dbTipo;
    QLabel* lblAtencao;

    void dbTipoExit(QWidget* proximo);

protected:
    void FormShow() override;
    bool ConsultaPropria() override;
    bool ConsultaEscolha() override;
    void CodigoCarregado() override;
    bool GravaRubrica() const override { return true; }
    QString SqlDisponiveis() const override;

private:
    void codigoSaiu(QWidget* proximo);
};
