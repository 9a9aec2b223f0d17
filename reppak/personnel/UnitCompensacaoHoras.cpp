#include "personnel/UnitCompensacaoHoras.h"

#include <QLabel>

#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmCompensacaoHoras, "Acordo de compensação de horas de Trabalho", Documentos);

TfrmCompensacaoHoras::TfrmCompensacaoHoras(QWidget* parent)
    : TfrmDocumentoFuncionario(QString::fromUtf8("Acordo de compensação de horas de Trabalho"), QStringLiteral("CompensacaoHoras"),
                               Vias::Sim, parent)
{
    lblTituloRelatorio->setText(QString::fromUtf8("Acordo de compensação de horas de \nTrabalho"));
    DateEditRef = CampoData("DateEditRef", QString::fromUtf8("Data de referência:"));
    EditPrazo = Largura(entradas().mascara("EditPrazo", QString()), 300);
    EditPrazo->setMaxLength(40);
    entradas().poe(QStringLiteral("Prazo :"), EditPrazo, 3);
    MemoHorarioTrab = CampoMemo("MemoHorarioTrab", QString::fromUtf8(" Horário de Trabalho "), 440, true);
}

void TfrmCompensacaoHoras::Valida(TErrosBotaoOk& erros)
{
    ExigeData(erros, DateEditRef, QString::fromUtf8("Data de referência."));
}

void TfrmCompensacaoHoras::ReportParametersLoad(vcl::Report& report)
{
    report.setVariable(QStringLiteral("DataRef"), DateEditRef->editText());
    report.setVariable(QStringLiteral("Prazo"), EditPrazo->text());
    report.setVariable(QStringLiteral("HorarioTrabalho"), MemoHorarioTrab->toPlainText());
}
