#include "payroll/UnitAvisoPrevioEmpregadoRetirarServico.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/LookupComboBox.h"
#include "controls/MaskEdit.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "personnel/UnitFaixasFuncionarioSADE.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmAvisoPrevioEmpregadoRetirarServico, "Aviso prévio do empregado para retirar-se do serviço",
                      Relatorios);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

}  // namespace

TfrmAvisoPrevioEmpregadoRetirarServico::TfrmAvisoPrevioEmpregadoRetirarServico(QWidget* parent)
    : TfrmDocumentoFuncionario(s("Aviso prévio do empregado para retirar-se do serviço"),
                               QStringLiteral("AvisoPrevioEmpregadoRetirarServico"), Vias::Sim, parent)
{
    lblTituloRelatorio->setText(s("Aviso prévio do empregado para retirar-se \ndo serviço"));
    DateEditRef = CampoData("DateEditRef", s("Data de referência :"));
    entradas().quebra();
    RGTrabalhado = GrupoOpcoes(this, "RGTrabalhado", s(" Aviso Prévio Trabalhado "), {s("Sim"), s("Não")}, 0);
    entradas().poe(RGTrabalhado, 3);
    gbObservacao = Grupo(s(" Observação "));
    EditObs = comNome(new vcl::MaskEdit(gbObservacao), "EditObs");
    EditObs->setMaxLength(22);
    (new QVBoxLayout(gbObservacao))->addWidget(EditObs);
    connect(RGTrabalhado, &vcl::RadioGroup::itemClicked, this, Protegido(this, [this] { RGTrabalhadoClick(); }));
}

void TfrmAvisoPrevioEmpregadoRetirarServico::RGTrabalhadoClick()
{
    const bool trabalhado = RGTrabalhado->itemIndex() == 0;
    gbObservacao->setEnabled(trabalhado);
    if (!trabalhado)
        EditObs->setText(QStringLiteral(" "));
}

void TfrmAvisoPrevioEmpregadoRetirarServico::Valida(TErrosBotaoOk& erros)
{
    ExigeData(erros, DateEditRef, s("Data de referência"));
    if (RGTrabalhado->itemIndex() < 0)
        SetaErroBotaoOk(erros, s("Aviso Prévio Trabalhado."), -1, RGTrabalhado);
}

void TfrmAvisoPrevioEmpregadoRetirarServico::ReportParametersLoad(vcl::Report& report)
{
    report.setVariable(QStringLiteral("DataRef"), DateEditRef->editText());
    report.setVariable(QStringLiteral("Observacao"), EditObs->text());
    report.setVariable(QStringLiteral("Trabalhado"), RGTrabalhado->itemIndex() == 0);
}
