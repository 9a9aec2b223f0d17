#pragma once

#include <QDate>

#include <optional>

#include "controls/ControlsFwd.h"
#include "core/Currency.h"
#include "db/FbDatabase.h"
#include "forms/UnitFormPadrao.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// A raise given in percent, written as the user writes numbers ("10", "10,5", "-2,25",
// "1.000,50 %": thousands points, decimal comma, up to six decimals), in millionths of a percent
// ("10,5" is 10500000); nothing when the text is not such a number.
std::optional<qint64> PercentualReajuste(const QString& texto);

// The percentage as the edit shows it: "1.000,500000", six decimals.
QString PercentualEscrito(qint64 milionesimos);

// The percentage as the salary row keeps it: two decimals.
vcl::Currency PercentualGuardado(qint64 milionesimos);

// A new salary above SalarioMaximo(): the run stops and nothing of it stays.
struct TSalarioAcimaDoMaximo {
    QString cargo;      // the job title's code
    QString resultado;  // the salary it would have got, written as the user reads it
};

// Raises the salaries of the job titles with codes from codigoInicial to codigoFinal by the
// percentage as of the reference date: for each, the latest salary before the date (skipped when
// there is none or it is below 10.00) plus the percentage, rounded by arredondamento (1 none: cut
// to cents; 2 cents; 3 whole units), replaces the row at the date or is added there. In fixed
// point and in one transaction: a failure leaves every salary as it was (it rethrows, and throws
// TSalarioAcimaDoMaximo for a salary the system does not take).
// Returns how many job titles were raised.
int ReajustaSalarios(vcl::Database& banco, const QString& codigoInicial, const QString& codigoFinal,
                     const QDate& referencia, qint64 percentualMilionesimos, int arredondamento);

// What the raise would do that the clerk must be told before it is done, job titles in the order
// of their codes. Reads only.
struct TPrevisaoReajuste {
    QList<std::pair<QString, vcl::Currency>> abaixoDeDez;     // left below 10.00, with the new salary
    QList<std::pair<QString, vcl::Currency>> abaixoDoMinimo;  // left below the minimum wage in force
    std::optional<vcl::Currency> minimo;  // the minimum wage at the reference date, when there is one
    QStringList pulados;                  // below 10.00 already: the raise leaves them as they are
};
TPrevisaoReajuste PrevisaoReajuste(vcl::Database& banco, const QString& codigoInicial, const QString& codigoFinal,
                                   const QDate& referencia, qint64 percentualMilionesimos, int arredondamento);

// "Reajuste Automático de Salários": the range of job titles, the reference date, the percentage
// and the rounding.
class TfrmSalariosReajuste : public TFormPadrao {
    Q_OBJECT
public:
    explicit TfrmSalariosReajuste(QWidget* parent = nullptr);

    vcl::MaskEdit* edtCargoIni;
    vcl::MaskEdit* edtCargoFin;
    vcl::DateEdit* dtedtDataReferencia;
    QLineEdit* edtPercentual;
    QComboBox* cboxArredondamento;
    QPushButton* bbtnOk;
    QPushButton* bbtnCancela;

    void bbtnOkClick();
};
