#pragma once
// The DARF of the income tax withheld from the payroll (IRRF) over a range of days of one month,
// one guide per company and revenue code (0561 employees, partners and domestic workers; 0588 the
// self-employed and interns), or per company, revenue code and kind of insured person. Two forms
// print it: one reads the guides ready-made, the other adds up the payment kinds ticked.

#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

#include "controls/ControlsFwd.h"
#include "dataset/RecordSet.h"
#include "forms/UnitPadraoSelecaoEmpresaFila.h"

class QCheckBox;
class QProgressBar;

namespace vcl {
class ReportDataSource;
class ReportTable;
}

// The companies of the guides' ID_EMPRESA, each once.
QList<qint64> EmpresasDasGuias(const vcl::ReportDataSource& guias);

// A DARF falls due after the period it collects: a due date before the period's last day is
// refused ("O vencimento deve ser maior ou igual à data de referência.", the focus on the due
// date). True when refused.
bool VencimentoAntesDoPeriodo(const QDate& vencimento, const QDate& fimPeriodo, QWidget* edit, QWidget* form);

// The range, due date, payment kinds and kinds of insured person both forms ask for, their checks
// and the printing of the guides a form gathers.
class TfrmPadraoDarfIRRF : public TfrmPadraoSelecaoEmpresaFila {
    Q_OBJECT
public:
    vcl::DateEdit* dtApuracaoInicial;
    vcl::DateEdit* dtApuracaoFinal;
    vcl::DateEdit* deVencimento;
    vcl::DBEdit* edtObservacao;
    QCheckBox* cbAdiantamento;
    QCheckBox* cbAvulsa;
    QCheckBox* cbMensal;
    QCheckBox* cbSemanal;
    QCheckBox* cbQuinzenal;
    QCheckBox* cb13Sal;
    QCheckBox* cbRescisao;
    QCheckBox* cbFerias;
    QCheckBox* cbSocio;
    QCheckBox* cbAutonomo;
    vcl::DBComboBox* cbSeparaSocioFunc;
    QProgressBar* ProgressBar1;

    // The guides of the last print, as the template got them.
    std::shared_ptr<vcl::ReportTable> Guias;

    void bbtnOkRelClick() override;

protected:
    TfrmPadraoDarfIRRF(QWidget* parent, const QString& classe, int tamanhoObservacao);
    void FormShow() override;

    // "1 -  SIM": a guide per kind of insured person.
    bool separa() const;
    // The payment kinds ticked (ids of GE_HELP), in the order of the guide procedure's list.
    std::vector<int64_t> pagamentos() const;
    // The guides of the chosen companies in the range: ID_EMPRESA, NOME, DDD, TELEFONE, NUM_DOC,
    // CODIGO_RECEITA, TIPO_SADE and the guide's value in VALOR_GUIA, none of them 0.
    virtual std::shared_ptr<vcl::ReportTable> guias(const QDate& inicio, const QDate& fim) = 0;
    // One more guide gathered: the bar moves and the window stays alive.
    void GeraProgressBar(int posicao);

private:
    QString m_modelo;
    vcl::RecordSet tabGuia;
};

// The guides as the database sums them for the payment kinds and kinds of insured person ticked.
class TfrmRelatorioGuiaDarfIRRF : public TfrmPadraoDarfIRRF {
    Q_OBJECT
public:
    explicit TfrmRelatorioGuiaDarfIRRF(QWidget* parent = nullptr);

protected:
    std::shared_ptr<vcl::ReportTable> guias(const QDate& inicio, const QDate& fim) override;
};

// The guide heads and each person's tax per payment kind, added up here for the kinds ticked.
class TfrmRelatorioDarfIRRF : public TfrmPadraoDarfIRRF {
    Q_OBJECT
public:
    explicit TfrmRelatorioDarfIRRF(QWidget* parent = nullptr);

protected:
    std::shared_ptr<vcl::ReportTable> guias(const QDate& inicio, const QDate& fim) override;
};
