#pragma once
// "GRRF": the collection guide of the FGTS and the social contribution on a termination, one
// full page per chosen employee and termination movement of the month whose termination sends the
// FGTS through the GRRF, with the amounts to collect worked out from the stored termination.

#include <QString>

#include <memory>

#include "controls/ControlsFwd.h"
#include "core/Currency.h"
#include "dataset/RecordSet.h"
#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"

class QGroupBox;

namespace vcl {
class ReportTable;
}

class TfrmRelatorioGRFC : public TfrmPadraoSelecaoEmpFilaCCFunc {
    Q_OBJECT
public:
    explicit TfrmRelatorioGRFC(QWidget* parent = nullptr);

    vcl::DBDateEdit* dbeDataEmissao;
    QGroupBox* gbRescisao;
    vcl::DBComboBox* ComboBoxRescisao;
    QGroupBox* gbVencimento;
    vcl::DBComboBox* ComboBoxVencimento;
    QGroupBox* gbContato;
    vcl::DBEdit* EditContatoResp;
    QGroupBox* gbTelefone;
    vcl::MaskEdit* MaskEditTelefone;

    // The guides the last OK printed: the procedure's columns and the amounts the guide adds up.
    std::shared_ptr<vcl::ReportTable> Guias;

    // What a guide collects: each of fields 30 to 32 an amount times the rate, rounded to cents once
    // (half to even), and box 34 the sum of those printed fields and the fine.
    struct TValoresRecolher {
        vcl::Currency mesAnterior, mesRescisao, avisoIndenizado, total;
    };
    static TValoresRecolher ValoresRecolher(vcl::Currency fgtsMesAnterior, vcl::Currency remuneracaoMesRescisao,
                                            vcl::Currency avisoIndenizado, vcl::Currency indice, vcl::Currency multa);

    void bbtnOkRelClick() override;
    // The dismissed employees of the month whose termination sends the FGTS through this guide.
    bool SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo) override;
    bool SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& dialogo) override;

protected:
    void FormShow() override;

private:
    vcl::RecordSet tabGuia;
};
