#pragma once

#include <QVariantMap>

#include <memory>
#include <vector>

#include "personnel/UnitRelatorioSelecaoMultiRel.h"

class QCheckBox;
class QProgressBar;

namespace vcl {
class ComboEdit;
class CurrencyEdit;
class MaskEdit;
class ReportTable;
}

// "Recibo Cesta Básica": the basic food basket receipt of the chosen persons, for a value typed
// once for everybody or, when event groups are chosen, the value the month's movement gives each
// person through them (those without one left out), in copies, with the amount in words.
class TFrmRelatorioReciboCestaBasica : public TfrmRelatorioSelecaoMultiRel {
    Q_OBJECT
public:
    explicit TFrmRelatorioReciboCestaBasica(QWidget* parent = nullptr);
    // The reference is a day here, typed where the base asks for the month.
    vcl::DateEdit* dtRef;

    vcl::ComboEdit* ComboEditSelecaoGruposEventos;
    vcl::CurrencyEdit* CurEditValorCestaBasica;
    vcl::MaskEdit* edtQtdVias;
    QCheckBox* cbImprimeNomeCC;
    QCheckBox* checkImprimeDemitido;
    QProgressBar* ProgressBar;
    // The chosen groups: ID, COD_GRUPOSEVENTOS, DESC_GRUPOSEVENTOS, by code and description.
    std::vector<QVariantMap> GruposEventosClientDataSet;

    // The group dialog: a company first.
    void ComboEditSelecaoGruposEventosButtonClick();
    void odTreeComboBoxEmpresasFilasChange() override;
    void ReportParametersLoad(vcl::Report& report) override;

protected:
    void FormShow() override;
    QString RotuloPessoas() const override { return QStringLiteral("Funcionários."); }
    void Valida(TErrosBotaoOk& erros) override;
    bool Prepara() override;
    // A blank typed in the groups' box opens the dialog; nothing else is typed there.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Chosen groups fix the value at zero: the movement gives it.
    void ComboEditSelecaoGruposEventosExit();
    std::shared_ptr<vcl::ReportTable> m_cestas;
    std::shared_ptr<vcl::ReportTable> m_eventos;
};
