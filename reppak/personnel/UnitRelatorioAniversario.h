#pragma once

#include "personnel/UnitRelatorioSelecao.h"

class QComboBox;

// "Aniversariantes": the chosen persons born in the month of the reference date, with the day,
// by their situation at the month's end.
class TfrmRelatorioAniversariante : public TfrmRelatorioSelecao {
    Q_OBJECT
public:
    explicit TfrmRelatorioAniversariante(QWidget* parent = nullptr);

    // "Ativo", "Desligado" or "Ambos" (either, never a person transferred away).
    QComboBox* ComboBoxSituacao;

protected:
    QString Modelo() const override { return QStringLiteral(":/reports/RelatorioAniversariante.json"); }
    QString Statement(QVariantMap& valores) const override;
    void Variaveis(vcl::Report& relatorio) const override;
};
