#pragma once

#include "forms/UnitPadraoCodigos.h"

class QCheckBox;

// "Cadastro de Eventos": the payroll events class by class, their edit form, the delete with
// the explanation of what still uses an event, and the events report with, per event, its
// averages, composition and incidences.
class TfrmEventosCon : public TfrmPadraoConFaixa<TfrmPadraoCon> {
    Q_OBJECT
public:
    explicit TfrmEventosCon(QWidget* parent = nullptr);

    QCheckBox* chkVencimento;
    QCheckBox* chkDesconto;
    QCheckBox* chkOutros;
    QCheckBox* chkMedias;
    QCheckBox* chkComposicao;
    QCheckBox* chkIncidencias;

    void bbtnOkRelClick() override;
    // Any of the three detail sections is printed.
    bool bImprimir() const;

protected:
    TfrmPadraoCad* CriaCadastro() override;
    void tabReconcileError(const vcl::ReconcileError& erro) override;
    void RelatorioSemDados() override;
    void shtRelatorioShow() override;
};
