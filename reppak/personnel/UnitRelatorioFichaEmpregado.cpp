#include "personnel/UnitRelatorioFichaEmpregado.h"

#include <QHBoxLayout>
#include <QRadioButton>

#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioFichaEmpregado, "Ficha de Registro Empregado", Documentos);

TfrmRelatorioFichaEmpregado::TfrmRelatorioFichaEmpregado(QWidget* parent)
    : TfrmDocumentoFuncionario(QStringLiteral("Ficha de Registro Empregado"), QStringLiteral("FichaEmpregado"), Vias::Nao, parent)
{
    auto* linha = new QHBoxLayout;
    RBSim = comNome(new QRadioButton(QStringLiteral("Sim"), this), "RBSim");
    RBNao = comNome(new QRadioButton(QString::fromUtf8("Não"), this), "RBNao");
    RBSim->setChecked(true);
    linha->addWidget(RBSim);
    linha->addWidget(RBNao);
    linha->addStretch();
    auto* botoes = new QWidget(this);
    botoes->setLayout(linha);
    linha->setContentsMargins(0, 0, 0, 0);
    entradas().poe(QStringLiteral("Demitidos"), botoes, 3);
}

void TfrmRelatorioFichaEmpregado::ReportParametersLoad(vcl::Report& report)
{
    report.setVariable(QStringLiteral("Demitidos"), RBSim->isChecked());
}
