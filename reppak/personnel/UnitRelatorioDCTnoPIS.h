#pragma once

#include <QString>
#include <QStringList>

#include "controls/ControlsFwd.h"
#include "personnel/UnitRelatorioSelecao.h"

// "DCT - PIS": the worker's registration form for the PIS of each chosen person active in the
// month, each in the number of copies typed.
class TfrmRelatorioDCTnoPIS : public TfrmRelatorioSelecao {
    Q_OBJECT
public:
    explicit TfrmRelatorioDCTnoPIS(QWidget* parent = nullptr);

    vcl::MaskEdit* numVias;

    // The voter title as the form's two boxes print it: the number with "-", "." and "/" as
    // blanks, all but its last two characters, and those two, the check digits.
    static QStringList TituloEleitor(const QString& titulo);
    // A phone of the company's, "(11)3214-5678": nothing without a number; the area code's last
    // two characters, or two blanks without one.
    static QString Telefone(const QString& ddd, const QString& numero);

protected:
    void FormShow() override;
    void Valida(TErrosBotaoOk& erros) override;
    int Vias() const override;
    QString Modelo() const override { return QStringLiteral(":/reports/RelatorioDCTnoPIS.json"); }
    QString Statement(QVariantMap& valores) const override;
    void CompletaLinhas(vcl::ReportTable& linhas) override;
};
