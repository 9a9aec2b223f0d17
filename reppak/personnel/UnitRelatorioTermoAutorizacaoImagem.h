#pragma once

#include "controls/ControlsFwd.h"
#include "personnel/UnitRelatorioSelecao.h"


// "Termo de Autorização de Uso de Imagem": each chosen person's free authorisation of the use of
// his or her image in the company's advertising, signed at the company's city on the date of
// issue, in the number of copies typed. Dismissed persons may be chosen too.
class TfrmRelatorioTermoAutorizacaoImagem : public TfrmRelatorioSelecaoVias {
    Q_OBJECT
public:
    explicit TfrmRelatorioTermoAutorizacaoImagem(QWidget* parent = nullptr);
    // The reference is a day here, typed where the base asks for the month.
    vcl::DateEdit* dtRef;

    vcl::DateEdit* dtEmissao;

protected:
    void FormShow() override;
    bool SomenteAtivos() const override { return false; }
    // the cost centres choose the persons printed
    bool ExigeCentros() const override { return true; }
    void Valida(TErrosBotaoOk& erros) override;
    QString Modelo() const override { return QStringLiteral(":/reports/RelatorioTermoAutorizacaoImagem.json"); }
    QString Statement(QVariantMap& valores) const override;
    void Variaveis(vcl::Report& relatorio) const override;
    void CompletaLinhas(vcl::ReportTable& linhas) override;
};
