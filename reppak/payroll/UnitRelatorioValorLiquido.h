#pragma once

#include "payroll/UnitRelatorioMovimento.h"

// "Valor Liquido": the net pay of the movement of one month per person, with totals per kind of
// insured person (per cost centre when separated), optionally a grand total, and at the end how
// many persons chosen the movement holds no net pay for.
class TfrmRelatorioValorLiquido : public TfrmRelatorioMovimento {
    Q_OBJECT
public:
    explicit TfrmRelatorioValorLiquido(QWidget* parent = nullptr);

    vcl::DBCheckBox* cbTotalizarClasse;

    void cbSeparaCCustoClick() override;

    // The name of the payment kind on the listing: the last kind ticked, in the order one-off,
    // advance, monthly, weekly, fortnightly, 13th salary.
    static QString NomeFolha(const QList<qint64>& tipos);

protected:
    QString Select() const override;
    TSQLCondicoes Condicoes() const override;
    QString Ordem() const override;
    QString Modelo() const override;
    void Variaveis(vcl::Report& relatorio) const override;
    // The summary says how many persons of the choice the movement holds no net pay for.
    bool Imprime(vcl::Report& relatorio, const std::shared_ptr<vcl::ReportTable>& linhas) override;

private:
    // The system events of the net pay listed.
    static const QList<int> SistemasLiquido;
    // The persons and payments chosen, without the net's events.
    TSQLCondicoes selecao() const;
};
