#pragma once

#include "personnel/UnitRelatorioSelecao.h"

class QComboBox;
class THorarioSabado;

// "Quadro de Horário de Trabalho": the table of working hours of the chosen companies (and cost
// centres), a page per company or per company and cost centre, printed straight to the printer.
class TfrmRelatorioQuadroHorarios : public TfrmRelatorioSelecao {
    Q_OBJECT
public:
    explicit TfrmRelatorioQuadroHorarios(QWidget* parent = nullptr);
    // The reference is a day here, typed where the base asks for the month.
    vcl::DateEdit* dtRef;

    THorarioSabado* sabado;
    QGroupBox* gbSituacao;
    QComboBox* ComboBoxSituacao;

protected:
    QString Modelo() const override { return QStringLiteral(":/reports/RelatorioQuadroHorarios.json"); }
    QString Statement(QVariantMap& valores) const override;
    void Variaveis(vcl::Report& relatorio) const override;
    bool Previsualiza() const override { return false; }
};
