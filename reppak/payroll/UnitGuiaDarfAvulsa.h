#pragma once
// "DARF Avulso": a federal collection document (DARF) of one company whose revenue code,
// reference number, dates and values the user types; name, document and telephone come from the
// company's registry. The page holds two copies of the guide.

#include <QString>

#include <memory>

#include "controls/ControlsFwd.h"
#include "dataset/RecordSet.h"
#include "forms/UnitPadraoSelecaoEmpresaFila.h"

namespace vcl {
class ReportTable;
}

class TfrmGuiaDarfAvulsa : public TfrmPadraoSelecaoEmpresaFila {
    Q_OBJECT
public:
    explicit TfrmGuiaDarfAvulsa(QWidget* parent = nullptr);

    vcl::DBEdit* MaskEditTelefone;
    vcl::DBEdit* EditCodigoReceita;
    vcl::DateEdit* dbeDataApuracao;
    vcl::DateEdit* dbeDataVencimento;
    vcl::DBEdit* EditNumeroReferencia;
    vcl::DBCurrencyEdit* CurrencyEditValorPrincipal;
    vcl::DBCurrencyEdit* CurrencyEditValorMulta;
    vcl::DBCurrencyEdit* CurrencyEditValorJuros;
    vcl::DBCurrencyEdit* CurrencyEditValorTotal;
    vcl::DBEdit* EditObserv;

    // The copies handed to the template by the last Ok.
    std::shared_ptr<vcl::ReportTable> Vias;

    void bbtnOkRelClick() override;
    void odTreeComboBoxEmpresasFilasChange() override;
    void ComboEditSelecaoEmpresaFilaExit() override;

protected:
    void FormShow() override;

private:
    // The company's name, document and telephone, when a company is chosen.
    void leEmpresa();

    vcl::RecordSet tabGuia;
    QString m_nome, m_tipoDoc, m_documento, m_ddd;
};
