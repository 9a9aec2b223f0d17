#pragma once

#include <QString>

#include "controls/ControlsFwd.h"
#include "personnel/UnitFaixasFuncionarioSADE.h"

class QComboBox;
class TMesAnoReferencia;

// "Relatório de Folha de Ponto Individual": a blank time sheet of the month for each active
// person of the code ranges, with the employer (or the service taker the person works for), the
// person's schedule and 31 days to fill in; its legal note lets it stand for the table of hours.
class TfrmFolhaPontoIndividualRel : public TfrmFaixasRel {
    Q_OBJECT
public:
    explicit TfrmFolhaPontoIndividualRel(QWidget* parent = nullptr);

    TMesAnoReferencia* mesAno;
    QComboBox* cboxMes;
    vcl::MaskEdit* rxcedtAno;

    void bbtnOkRelClick() override;

    // "DE 01 A 28 DE FEVEREIRO DE 2009".
    static QString Periodo(int mes, const QString& nomeMes, int ano);
    // "0012345/00123/SP": booklet number in seven digits, series in five, and its state.
    static QString CTPS(const QString& numero, const QString& serie, const QString& uf);

protected:
    void FormShow() override;
};
