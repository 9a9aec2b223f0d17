#pragma once
// The listings of a tax withheld on the movement (income tax, social security) over a range of
// months, with its base, subtotalled per month or per person.

#include "payroll/UnitRelatorioMovimento.h"

class TfrmRelatorioImposto : public TfrmRelatorioMovimento {
    Q_OBJECT
public:
    // titulo: the form's; cabecalho: the listing's title line; mensagemDatas: when the last
    // month comes before the first.
    TfrmRelatorioImposto(const QString& titulo, const QString& cabecalho, const QString& mensagemDatas,
                         const QStringList& opcoes, QWidget* parent);

    vcl::MonthEdit* dtRefim;
    vcl::DBCheckBox* cbMes;
    vcl::DBCheckBox* cbFuncSade;

    // First day of the first month to the last day of the last.
    TPeriodoIniFin get_Periodo() const override;

protected:
    void FormShow() override;
    bool ConfereDatas() override;
    QString Select() const override;
    QString Ordem() const override;
    QString Modelo() const override;
    void Variaveis(vcl::Report& relatorio) const override;
    // The tax's events, with the selection's conditions.
    TSQLCondicoes CondicoesImposto(const TSQLCondicoes& eventos) const;

private:
    // Exactly one of the two subtotals is ticked: unticking the ticked one ticks it again.
    void totalizar(const char* caixa, const char* outra);
    QString m_cabecalho;
    QString m_mensagemDatas;
};
