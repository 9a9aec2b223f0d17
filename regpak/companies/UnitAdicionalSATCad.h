#pragma once

#include <QDate>

#include "controls/ControlsFwd.h"
#include "core/Currency.h"
#include "forms/UnitPadraoCad.h"

class QPlainTextEdit;

// Why a rate cannot be an additional SAT, in words; empty for 6, 9 or 12 points.
QString RecusaAdicionalSAT(vcl::Currency percentual);

// "Cadastro de Adicional SAT": one occurrence's additional SAT rate from a month on. A stored row
// changes only its rate. Opened alone it starts a new row.
class TfrmAdicionalSATCad : public TfrmPadraoCad {
    Q_OBJECT
public:
    explicit TfrmAdicionalSATCad(QWidget* parent = nullptr);

    static QString SqlPadrao();

    vcl::ComboEdit* cbeOcorrencia;
    QPlainTextEdit* memoOcorrencia;
    vcl::MonthEdit* medtMesAno;
    vcl::DBCurrencyEdit* dbedtPercentual;

    bool bbtnOkClick() override;
    void cbeOcorrenciaExit(QWidget* proximo);
    void cbeOcorrenciaButtonClick();
    void medtMesAnoExit(QWidget* proximo);
    void dbedtPercentualExit();

protected:
    void FormShow() override;

private:
    void preparaRegistro();
};
