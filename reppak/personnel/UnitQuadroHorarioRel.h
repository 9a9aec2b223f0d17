#pragma once

#include <QObject>
#include <QString>

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoRel.h"

class QBoxLayout;
class QGroupBox;
class QLabel;

// What the two tables of working hours ask besides the choice: the Saturday hours and the
// observation printed under each group of employees.
class THorarioSabado : public QObject {
    Q_OBJECT
public:
    THorarioSabado(QWidget* form, QBoxLayout* layout, const QString& rotuloObservacao);

    QGroupBox* gbSabado;
    vcl::MaskEdit* mskedtEntrada;     // "hh:mm", "  :  " when empty
    vcl::MaskEdit* mskedtSaida;
    vcl::MaskEdit* calcedtIntervalo;  // minutes, "0" rather than nothing
    vcl::MaskEdit* MemoObservacao;    // one line, in capitals

    // "O horário aos sábados é das 08:00 as 12:00 com intervalo de 0 minutos."
    QString Mensagem() const;
};

// The columns of a person's daily schedule in a table of working hours: the person's own (alias
// proprio) when it has an entry time, else the company's default (alias empresa); ENTRADA,
// INTERVALO ("hh:mm-hh:mm") and SAIDA as "hh:mm", DESCANSO the weekly rest day in words.
QString SQLHorarioQuadro(const QString& proprio, const QString& empresa);

// "Relatório - Quadro de Horário": the table of working hours an employer keeps posted, per
// company or per cost centre: every employee with job title, section, work booklet and daily
// schedule, the Saturday hours, the observation, place and date and the signature line.
class TfrmQuadroHorarioRel : public TfrmPadraoRel {
    Q_OBJECT
public:
    explicit TfrmQuadroHorarioRel(QWidget* parent = nullptr);

    vcl::DateEdit* dtpDataRelatorio;
    THorarioSabado* sabado;
    vcl::RadioGroup* rgDemitidos;
    vcl::RadioGroup* rgSepararCC;
    QGroupBox* gbCentroCusto;
    QLabel* lblCodigoCCIni;
    QLabel* lblCodigoCCFin;
    vcl::ComboEdit* cbCodigoCCIni;
    vcl::ComboEdit* cbCodigoCCFin;

    // The statements of the last print and the values of each company's detail.
    QString SQLRelatorio;
    QString SQLDetalhe;

    void bbtnOkRelClick() override;
    // The cost-centre range serves a single company separated by cost centre; any change of
    // those empties it.
    void rgSepararCCClick();

protected:
    void FormShow() override;

private:
    qint64 idEmpresaEscolhida() const;
};

// "0001234/00012": the booklet's number and series as numbers (0 when not one), zero-filled.
QString NumeroSerieCTPS(const QString& numero, const QString& serie);
