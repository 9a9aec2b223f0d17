#pragma once

#include <QDate>
#include <QList>

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCadDlgAux.h"

class QLabel;

// The acquisition period an enjoyment line is taken from, as its dialog hands it over.
struct TPeriodoDoGozo {
    QDate inicio, fim;
    bool descontaFaltas = false;
    double faltas = 0;
    int diasDireito = 0;  // the entitlement
    int diasAGozar = 0;   // the entitlement less the days paid so far
};

// One enjoyment line of the period as it stood when a dialog opened.
struct TLinhaGozo {
    qint64 id = 0;
    QDate inicio, fim;
    double diasPagos = 0;
    bool abono = false;
    bool parcela13 = false;
};
QList<TLinhaGozo> CopiaLinhasGozo(vcl::RecordSet& gozos);

// Calendar days of an enjoyment, both ends counted.
int DiasGozo(const QDate& inicio, const QDate& fim);
// Whether a line may sell a third of its vacation when base days are left to take: two thirds of
// them must be more than 12 and, once the end is known, hold the line's days.
bool AbonoPermitido(int base, int dias, bool fimConhecido);
// Days of the period used with the line: the days paid of every line plus, per line with the cash
// bonus, a third of the entitlement. The line replaces its own old version among the others.
double DiasUtilizados(const QList<TLinhaGozo>& outras, const TLinhaGozo& linha, int diasDireito);

// "Calcular Média" of a new enjoyment line: "S" where the plan links averages of the vacation to
// variable earnings, as the shipped plan does, since habitual variable pay enters the vacation
// (CLT art. 142 §§ 5 and 6); "N" otherwise.
QString MediaDeFeriasPorPadrao();

// The display texts of the enjoyment lines' choices (MEDIA_CALCULAR_AUX...), declared on the
// insured-person form's enjoyment lines before they open.
void DefineCamposGozo(vcl::RecordSet& gozos);

// "Férias -  Período de Gozo": one enjoyment line of an acquisition period (dates, averages, cash
// bonus, 13th parcel, collective vacation and its kind of paid leave), posted into the period's
// lines. A line fits in its period, in the entitlement and beside the other lines.
class TfrmFuncionarioSadeFeriasGozoCadDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    explicit TfrmFuncionarioSadeFeriasGozoCadDlgAux(QWidget* parent = nullptr);

    QLabel* lblPeriodo;
    QLabel* lblDescontaFaltas;
    QLabel* lblQuantidade;
    vcl::DBDateEdit* dbdtGozoIni;
    vcl::DBDateEdit* dbdtGozoFim;
    vcl::DBRadioGroup* dbrgMediaCalcular;
    vcl::DBRadioGroup* dbrgMediaDiscriminar;
    vcl::DBRadioGroup* dbrgAbono;
    vcl::DBRadioGroup* dbrgParcela13;
    vcl::DBRadioGroup* dbrgColetiva;
    vcl::DBComboBox* dbcboTipoLicenca;

    // The period and the lines it had when the dialog opened (the line edited among them).
    void DefinePeriodo(const TPeriodoDoGozo& periodo, const QList<TLinhaGozo>& linhas);
    // The lines of the person's other acquisition periods: no day is enjoyed twice.
    void DefineLinhasOutrosPeriodos(const QList<TLinhaGozo>& linhas) { m_linhasOutros = linhas; }
    void bbtnOkClick() override;
    void dbdtGozoIniExit(QWidget* proximo);
    void dbdtGozoFimExit(QWidget* proximo);

protected:
    void FormShow() override;

private:
    void escolhasDependentes();
    void limiteAbono(bool descontaAbonos);
    bool confereOutrasLinhas();
    void escreve(const char* campo, const QString& valor);
    TLinhaGozo linhaDigitada() const;

    TPeriodoDoGozo m_periodo;
    QList<TLinhaGozo> m_linhas;
    QList<TLinhaGozo> m_linhasOutros;
};
