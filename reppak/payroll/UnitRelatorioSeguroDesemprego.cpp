#include "payroll/UnitRelatorioSeguroDesemprego.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "Mensagens.h"
#include "UnitTreeComboEmpresas.h"
#include "controls/MaskEdit.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitSQLCondicoes.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioSeguroDesemprego, "Seguro Desemprego", Relatorios);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

}  // namespace

TfrmRelatorioSeguroDesemprego::TfrmRelatorioSeguroDesemprego(QWidget* parent)
    : TfrmDocumentoFuncionario(QStringLiteral("Seguro Desemprego"), QStringLiteral("SeguroDesemprego"), Vias::Nao, parent)
{
    dbeDataRef = CampoData("dbeDataRef", s("Referência"));
    dbeDataEmis = CampoData("dbeDataEmis", s("Emissão"));
    entradas().quebra();
    MaskEditBanco = Largura(entradas().mascara("MaskEditBanco", QStringLiteral("!999;1; ")), 50);
    entradas().poe(s("Banco"), MaskEditBanco);
    MaskEditAgencia = Largura(entradas().mascara("MaskEditAgencia", QStringLiteral("!9999-9;1; ")), 70);
    entradas().poe(s("Agência"), MaskEditAgencia);
    entradas().quebra();

    auto* linha = new QHBoxLayout;
    auto* gbVinculo = comNome(new QGroupBox(s(" Vínculo "), this), "gbVinculo");
    {
        auto* grade = new QGridLayout(gbVinculo);
        TMontador m(gbVinculo, grade, nullptr);
        MaskEditVinculo = Dica(Largura(m.mascara("MaskEditVinculo", QStringLiteral("!99;1; ")), 40),
                               s("Vínculo|Meses trabalhados com vínculo empregatício nos últimos 36 meses."));
        grade->addWidget(MaskEditVinculo, 0, 0);
        grade->addWidget(new QLabel(s("Mes(es)"), gbVinculo), 0, 1);
    }
    auto* gbSalario = comNome(new QGroupBox(s(" Salário "), this), "gbSalario");
    {
        cbSalario = Dica(comNome(new QComboBox(gbSalario), "cbSalario"),
                         s("Salário|Recebeu salário em cada um dos últimos seis meses."));
        cbSalario->addItems({s("1 -  SIM"), s("2 -  NÃO")});
        cbSalario->setCurrentIndex(0);
        (new QHBoxLayout(gbSalario))->addWidget(cbSalario);
    }
    linha->addWidget(gbVinculo);
    linha->addWidget(gbSalario);
    linha->addStretch();
    layoutCorpo()->addLayout(linha);

    connect(dbeDataRef, &QLineEdit::textEdited, this, Protegido(this, [this] { dbeDataRefChange(); }));
    connect(dbeDataRef, &vcl::MaskEdit::onExit, this, Protegido(this, [this] { dbeDataRefExit(); }));
}

void TfrmRelatorioSeguroDesemprego::dbeDataRefChange()
{
    dbeDataEmis->setFieldText(dbeDataRef->fieldText());
    LimpaSelecao();
}

void TfrmRelatorioSeguroDesemprego::dbeDataRefExit()
{
    if (!dbeDataRef->isEmptyDate())
        dbeDataEmis->setFieldText(dbeDataRef->fieldText());
}

bool TfrmRelatorioSeguroDesemprego::SelecaoFuncionarioLoadParams(TfrmPadraoMultiselecaoFuncionariosDlgAux& d)
{
    if (!dbeDataRef->isValidDate()) {
        MessageBox(s("Informe a data de referência!"), ApplicationTitle(), TMsgIcone::Aviso, mbOK, mbOK, this);
        dbeDataRef->setFocus();
        return false;
    }
    if (!TfrmDocumentoFuncionario::SelecaoFuncionarioLoadParams(d))
        return false;
    // the month of the reference date, bound
    const QDate ref = dbeDataRef->date();
    const QDate inicio(ref.year(), ref.month(), 1);
    d.Filtro = TSQLCondicoes(QStringLiteral("DATADESLIGAMENTO BETWEEN :DESLIGADO_DE AND :DESLIGADO_ATE"),
                             {{QStringLiteral("DESLIGADO_DE"), inicio}, {QStringLiteral("DESLIGADO_ATE"), inicio.addMonths(1).addDays(-1)}});
    return true;
}

void TfrmRelatorioSeguroDesemprego::Valida(TErrosBotaoOk& erros)
{
    ExigeData(erros, dbeDataRef, s("Data de referência."));
    ExigeData(erros, dbeDataEmis, s("Data de emissão."));
    if (cbSalario->currentIndex() < 0)
        SetaErroBotaoOk(erros, s("Salário."), -1, cbSalario);
}

int TfrmRelatorioSeguroDesemprego::vias() const
{
    // a company's forms in two copies; a list's, once each
    return odTreeComboBoxEmpresasFilas->filaEscolhida() ? 1 : 2;
}

void TfrmRelatorioSeguroDesemprego::ReportParametersLoad(vcl::Report& report)
{
    report.setVariable(QStringLiteral("DataReferencia"), dbeDataRef->editText());
    report.setVariable(QStringLiteral("DataEmissao"), dbeDataEmis->editText());
    report.setVariable(QStringLiteral("Salario"), cbSalario->currentIndex() == 0 ? QStringLiteral("1") : QStringLiteral("2"));
    report.setVariable(QStringLiteral("Vinculo"), MaskEditVinculo->fieldText().trimmed());
    report.setVariable(QStringLiteral("Banco"), MaskEditBanco->fieldText().trimmed());
    report.setVariable(QStringLiteral("Agencia"), MaskEditAgencia->fieldText().replace(u'-', u' ').trimmed());
}
