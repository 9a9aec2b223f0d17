#include "payroll/UnitRelatorioAcordoJudicial.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "controls/CurrencyEdit.h"
#include "controls/MaskEdit.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultasRescisao.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioAcordoJudicial, "Acordo Judicial", Relatorios);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

const QStringList ColunasCausa{QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("ID")};

}  // namespace

TfrmRelatorioAcordoJudicial::TfrmRelatorioAcordoJudicial(QWidget* parent)
    : TfrmDocumentoFuncionario(QStringLiteral("Acordo Judicial"), QStringLiteral("AcordoJudicial"), Vias::Nao, parent)
{
    // each input in its frame, the way the clerk fills the settlement
    const auto grupo = [this](const QString& titulo) {
        QGroupBox* g = Grupo(titulo);
        auto* grade = new QGridLayout(g);
        grade->setColumnStretch(9, 1);
        return std::pair{g, grade};
    };
    {
        auto [g, grade] = grupo(s("  Maior Remuneração  "));
        CurrencyEditMaiorRemuneracao = Largura(comNome(new vcl::CurrencyEdit(g), "CurrencyEditMaiorRemuneracao"), 120);
        CurrencyEditMaiorRemuneracao->setMaxLength(10);
        grade->addWidget(CurrencyEditMaiorRemuneracao, 0, 0);
    }
    {
        auto [g, grade] = grupo(s(" Datas  "));
        TMontador m(g, grade, nullptr);
        dbeDataAviso = Largura(comNome(new vcl::DateEdit(g), "dbeDataAviso"), TMontador::LarguraData);
        dbeDataAfast = Largura(comNome(new vcl::DateEdit(g), "dbeDataAfast"), TMontador::LarguraData);
        m.poe(s("Aviso"), dbeDataAviso);
        m.poe(s("Afastamento"), dbeDataAfast);
    }
    {
        auto [g, grade] = grupo(s("  Codigo do afastamento  "));
        EditCodigoAfast = Largura(comNome(new vcl::MaskEdit(g), "EditCodigoAfast"), 40);
        EditCodigoAfast->setMaxLength(2);
        EditCodigoAfast->setUpperCase(true);
        grade->addWidget(EditCodigoAfast, 0, 0);
    }
    {
        auto [g, grade] = grupo(s(" Causa do afastamento "));
        TMontador m(g, grade, nullptr);
        ComboBoxCodCausaAfast = Largura(m.codigo("ComboBoxCodCausaAfast", QStringLiteral("999;0;_"), &edtDescricaoCausaAfast,
                                                 "edtDescricaoCausaAfast"),
                                        70);
        grade->addWidget(ComboBoxCodCausaAfast, 0, 0);
        grade->addWidget(edtDescricaoCausaAfast, 0, 1, 1, 9);
    }
    connect(ComboBoxCodCausaAfast, &vcl::ComboEdit::buttonClicked, this,
            Protegido(this, [this] { ComboBoxCodCausaAfastButtonClick(); }));
    connect(ComboBoxCodCausaAfast, &vcl::MaskEdit::onExit, this,
            Protegido(this, [this](QWidget* proximo) { ComboBoxCodCausaAfastExit(proximo); }));
}

void TfrmRelatorioAcordoJudicial::ComboBoxCodCausaAfastButtonClick()
{
    QLabel id;
    ConsultaCausAfast({ComboBoxCodCausaAfast, edtDescricaoCausaAfast, &id}, ColunasCausa, false, 1, pvConsulta, nullptr,
                      nullptr);
}

void TfrmRelatorioAcordoJudicial::ComboBoxCodCausaAfastExit(QWidget* proximo)
{
    if (proximo && proximo == bbtnCancelRel)
        return;
    QLabel id;
    const bool achou = !TiraMask(ComboBoxCodCausaAfast->fieldText()).trimmed().isEmpty() &&
                       ConsultaCausAfast({ComboBoxCodCausaAfast, edtDescricaoCausaAfast, &id}, ColunasCausa, false, 1,
                                         pvVerifica, nullptr, nullptr);
    if (!achou) {
        ComboBoxCodCausaAfast->setFieldText(QString());
        edtDescricaoCausaAfast->clear();
    }
}

void TfrmRelatorioAcordoJudicial::Valida(TErrosBotaoOk& erros)
{
    // the dates are optional, but what is typed must be a date
    if (!dbeDataAviso->isEmptyDate() && !dbeDataAviso->isValidDate())
        SetaErroBotaoOk(erros, s("Data do aviso prévio."), -1, dbeDataAviso);
    if (!dbeDataAfast->isEmptyDate() && !dbeDataAfast->isValidDate())
        SetaErroBotaoOk(erros, s("Data do afastamento."), -1, dbeDataAfast);
    if (TiraMask(ComboBoxCodCausaAfast->fieldText()).trimmed().isEmpty())
        SetaErroBotaoOk(erros, s("Cód.Causas do afastamento."), -1, ComboBoxCodCausaAfast);
}

void TfrmRelatorioAcordoJudicial::ReportParametersLoad(vcl::Report& report)
{
    report.setVariable(QStringLiteral("DataAvisoPrevio"), TextoData(dbeDataAviso));
    report.setVariable(QStringLiteral("DataAfastamento"), TextoData(dbeDataAfast));
    report.setVariable(QStringLiteral("CodigoAfast"), EditCodigoAfast->text().trimmed());
    report.setVariable(QStringLiteral("MaiorRemun"), CurrencyEditMaiorRemuneracao->text());
    report.setVariable(QStringLiteral("CodCausaAfast"),
                       TiraMask(ComboBoxCodCausaAfast->fieldText()).trimmed() + u'-' + edtDescricaoCausaAfast->text());
}
