/*
 * Gathers what the experience contract needs beyond the employee selection: the period of the day,
 * four times and the text of a clause. Leaving the selection field refills the times from the
 * stored schedule when one person is chosen, and clears and locks them when there are several.
 * SQLFiltro and Aplica work as a pair that tells whether the current person has an experience
 * period. ReportParametersLoad then passes the fields to the report, with a flag saying whose
 * hours to print.
 */
#include "personnel/UnitRelatorioContratoExperiencia.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>

#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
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
    // No period is preselected, so Valida can tell a deliberate choice from an untouched box.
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
    MemoClausula = CampoMemo("MemoClausula", QString::fromUtf8("Cláusula 3ª"), 500);
    // Runs on leaving the field, not on each keystroke. With one person chosen it overwrites the
    // times from the schedule, so hours typed by hand last only until the field is left again.
    connect(ComboEditSelecaoIndividual, &vcl::MaskEdit::onExit, this,
            Protegido(this, [this] { ComboEditSelecaoIndividualChange(); }));
}

void TfrmRelatorioContratoExperiencia::ComboEditSelecaoIndividualChange()
{
    // The base handler goes first, and the selected rows are counted only afterwards.
    TfrmDocumentoFuncionario::ComboEditSelecaoIndividualChange();
    const std::initializer_list<vcl::MaskEdit*> horas{MaskEditHoraEnt, MaskEditHoraSai, MaskEditHoraEnt2, MaskEditHoraSaida2};
    // Worked out again on every call, because ReportParametersLoad relies on it later: two rows or
    // more count as several.
    VariosFuncionarios = SelectedClientDataSet.recordCount() >= 2;
    if (VariosFuncionarios) {
        for (vcl::MaskEdit* e : horas) {
            e->setFieldText(QString());
            e->setEnabled(false);
        }
        return;
    }
    // Unlocks the times a previous multiple selection may have locked, and blanks them so that no
    // other person's hours stay when nobody is chosen or no schedule is found.
    for (vcl::MaskEdit* e : horas) {
        e->setEnabled(true);
        e->setFieldText(QString());
    }
    if (SelectedClientDataSet.isEmpty())
        return;
    SelectedClientDataSet.first();
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    vcl::Query IBQueryHorario(tr, QStringLiteral("SELECT ENTRADA, INI_INTERVALO, FIM_INTERVALO, SAIDA"
                                                 " FROM HORARIO_TRABALHO(:ID_FUNCIONARIO, :ID_EMPRESA)"));
    IBQueryHorario.setParam(QStringLiteral("ID_FUNCIONARIO"), Atual("ID_FUNCIONARIO"));
    IBQueryHorario.setParam(QStringLiteral("ID_EMPRESA"), Atual("ID_EMPRESA"));
    IBQueryHorario.open();
    if (!IBQueryHorario.next())
        return;
    // The boxes follow the sentence on screen, not the column names: the second time is the start
    // of the break and the third its end. A schedule of 08:00, 12:00, 13:00 and 17:00 reads "Das
    // 08:00 as 12:00 e das 13:00 até 17:00".
    for (const auto& [e, coluna] : {std::pair{MaskEditHoraEnt, "ENTRADA"}, std::pair{MaskEditHoraSai, "INI_INTERVALO"},
                                    std::pair{MaskEditHoraEnt2, "FIM_INTERVALO"}, std::pair{MaskEditHoraSaida2, "SAIDA"}})
        e->setFieldText(IBQueryHorario.asString(QString::fromLatin1(coluna)));
}

QString TfrmRelatorioContratoExperiencia::SQLFiltro() const
{
    return QStringLiteral("SELECT ID_EMPRESA, ID, DIAS_CONTR_EXP1 FROM FP_FUNCIONARIO_SADE WHERE ID = :id_funcionario");
}

bool TfrmRelatorioContratoExperiencia::Aplica(vcl::Query& consulta)
{
    // The same query serves one person after another, so it is closed before the new id is bound.
    // A person without a row is refused before the day count is read.
    consulta.close();
    consulta.setParam(QStringLiteral("id_funcionario"), Atual("ID_FUNCIONARIO"));
    consulta.open();
    return consulta.next() && TemPeriodoExperiencia(consulta, "DIAS_CONTR_EXP1");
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
    // "-1" stands for several persons and "0" for one or none; the hours above are then blank in
    // the first case.
    report.setVariable(QStringLiteral("Horario"), VariosFuncionarios ? QStringLiteral("-1") : QStringLiteral("0"));
}
