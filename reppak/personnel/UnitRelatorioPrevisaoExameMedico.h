#pragma once

#include "personnel/UnitRelatorioSelecao.h"

class QCheckBox;

// "Previsão de Exame Médico": the chosen persons whose periodic medical exam is due in the month
// of the reference date ("Do Mês") or overdue ("Vencidos"), with the months of delay.
class TfrmRelatorioPrevisaoExameMedico : public TfrmRelatorioSelecao {
    Q_OBJECT
public:
    explicit TfrmRelatorioPrevisaoExameMedico(QWidget* parent = nullptr);

    QGroupBox* gbTipoExame;
    QCheckBox* CboxVencidos;
    QCheckBox* CboxDomes;

protected:
    void Valida(TErrosBotaoOk& erros) override;
    QString Modelo() const override { return QStringLiteral(":/reports/RelatorioPrevisaoExameMedico.json"); }
    QString Statement(QVariantMap& valores) const override;
};
