#include "personnel/UnitRelatorioContratoExperiencia.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>

#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioContratoExperiencia, "Contrato de Experiência", Documentos);

TfrmRelatorioContratoExperiencia::TfrmRelatorioContratoExperiencia(QWidget* parent)
    : TfrmDocumentoFuncionario(QString::fromUtf8("Contrato de Experiência"), QStringLiteral("ContratoExperiencia"), Vias::Sim, parent)
{
    ComboBoxPeriodo = comNome(new QComboBox(this), "ComboBoxPeriodo");
    ComboBoxPeriodo->addItems({QStringLiteral("Noturno"), QStringLiteral("Diurno")});
    ComboBoxPeriodo->setCurrentIndex(-1);
    entradas().poe(QString::fromUtf8("Período :"), ComboBoxPeriodo);
    QGroupBox* g = Grupo(QString::fromUtf8(" Horário de Trabalho  "));
    auto* grade = new QGridLayout(g);
    TMontador m(g, grade, nullptr);
    auto hora = [&](const char* nome, const QString& rotulo) {
        auto* e = Dica(Largura(m.mascara(nome, QStringLiteral("!90:00;1;_")), 60),
                       QString::fromUtf8("Horário de Trabalho|Informe o horário de trabalho."));
        m.poe(rotulo, e);
        return e;
    };
    MaskEditHoraEnt = hora("MaskEditHoraEnt", QStringLiteral("Das  "));
    MaskEditHoraSai = hora("MaskEditHoraSai", QStringLiteral("as"));
    MaskEditHoraEnt2 = hora("MaskEditHoraEnt2", QStringLiteral("e das"));
    MaskEditHoraSaida2 = hora("MaskEditHoraSaida2", QString::fromUtf8("até"));
    grade->setColumnStretch(8, 1);
    MemoClausula = CampoMemo("MemoClausula", QString::fromUtf8("Cláusula 9"), 500);
}

void TfrmRelatorioContratoExperiencia::Valida(TErrosBotaoOk& erros)
{
    if (ComboBoxPeriodo->currentIndex() < 0)
        SetaErroBotaoOk(erros, QString::fromUtf8("Período."), -1, ComboBoxPeriodo);
}

void TfrmRelatorioContratoExperiencia::ReportParametersLoad(vcl::Report& report)
{
    report.setVariable(QStringLiteral("Periodo"), ComboBoxPeriodo->currentText());
    report.setVariable(QStringLiteral("HoraEntrada"), MaskEditHoraEnt->editText());
    report.setVariable(QStringLiteral("HoraSaida"), MaskEditHoraSai->editText());
    report.setVariable(QStringLiteral("HoraEntrada2"), MaskEditHoraEnt2->editText());
    report.setVariable(QStringLiteral("HoraSaida2"), MaskEditHoraSaida2->editText());
    report.setVariable(QStringLiteral("Clausula"), MemoClausula->toPlainText());
    report.setVariable(QStringLiteral("Horario"), VariosFuncionarios ? QStringLiteral("-1") : QStringLiteral("0"));
}
