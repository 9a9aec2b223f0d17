#include "personnel/UnitRelatorioAvisoAdvertenciaAoEmpregado.h"

#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioAvisoAdvertenciaAoEmpregado, "Aviso de advertência ao empregado", Documentos);

TfrmRelatorioAvisoAdvertenciaAoEmpregado::TfrmRelatorioAvisoAdvertenciaAoEmpregado(QWidget* parent)
    : TfrmDocumentoFuncionario(QString::fromUtf8("Aviso de advertência ao empregado"), QStringLiteral("AvisoAdvertencia"), Vias::Sim,
                               parent)
{
    DateEditAvisoAdvertencia = CampoData("DateEditAvisoAdvertencia", QString::fromUtf8("Data de referência "));
    MemoAdvertencia = Dica(CampoMemo("MemoAdvertencia", QString::fromUtf8("  Discriminação "), 500),
                           QString::fromUtf8("Discriminação|Informe as faltas cometidas pelo funcionário."));
}

void TfrmRelatorioAvisoAdvertenciaAoEmpregado::Valida(TErrosBotaoOk& erros)
{
    ExigeData(erros, DateEditAvisoAdvertencia, QString::fromUtf8("Data de referência."));
}

void TfrmRelatorioAvisoAdvertenciaAoEmpregado::ReportParametersLoad(vcl::Report& report)
{
    report.setVariable(QStringLiteral("DataAvisoAdvertencia"), DateEditAvisoAdvertencia->editText());
    report.setVariable(QStringLiteral("MemoAviso"), MemoAdvertencia->toPlainText());
}
