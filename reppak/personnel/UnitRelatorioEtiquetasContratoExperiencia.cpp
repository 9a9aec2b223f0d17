#include "personnel/UnitRelatorioEtiquetasContratoExperiencia.h"

#include <QDateEdit>
#include <QDateTime>

#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE_TIPOS(TfrmRelatorioEtiquetasContratoExperiencia, "Etiqueta", Documentos,
                            {0, "Etiqueta por funcionário - Contrato de Experiência"});

TfrmRelatorioEtiquetasContratoExperiencia::TfrmRelatorioEtiquetasContratoExperiencia(QWidget* parent)
    : TfrmDocumentoFuncionario(QString::fromUtf8("Contrato de Experiência"), QStringLiteral("EtiquetaContratoExperiencia"), Vias::Nao,
                               parent)
{
    setWindowTitle(QStringLiteral("Etiqueta"));
    dtRef = comNome(new QDateEdit(QDate::currentDate(), this), "dtRef");
    dtRef->setDisplayFormat(QStringLiteral("MMMM/yyyy"));
    dtRef->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    entradas().poe(QString::fromUtf8("Mês/Ano"), dtRef);
}

void TfrmRelatorioEtiquetasContratoExperiencia::ReportParametersLoad(vcl::Report& report)
{
    // the first and the last moment of the month
    const QDate d = dtRef->date();
    report.setVariable(QStringLiteral("Data_ini"), QDate(d.year(), d.month(), 1).startOfDay());
    report.setVariable(QStringLiteral("Data_fim"), QDate(d.year(), d.month(), d.daysInMonth()).endOfDay());
}
