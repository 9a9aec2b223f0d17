#include "personnel/UnitRelatorioEtiquetasContratoExperiencia.h"

#include <QDateTime>

#include <cmath>

#include "db/FbDatabase.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE_TIPOS(TfrmRelatorioEtiquetasContratoExperiencia, "Etiqueta", Documentos,
                            {0, "Etiqueta por funcionário - Contrato de Experiência"});

TfrmRelatorioEtiquetasContratoExperiencia::TfrmRelatorioEtiquetasContratoExperiencia(QWidget* parent)
    : TfrmDocumentoFuncionario(QString::fromUtf8("Contrato de Experiência"), QStringLiteral("EtiquetaContratoExperiencia"), Vias::Nao,
                               parent)
{
    setWindowTitle(QStringLiteral("Etiqueta"));
    dtRef = comNome(new vcl::MonthEdit(QDate::currentDate(), this), "dtRef");
    entradas().poe(QString::fromUtf8("Mês/Ano"), dtRef);
}

QString TfrmRelatorioEtiquetasContratoExperiencia::SQLFiltro() const
{
    // a period typed blank ends on the admission day rather than failing the whole statement
    return QStringLiteral(
        "SELECT F.ID_EMPRESA, F.ID, F.DATA_ADMISSAO, F.DIAS_CONTR_EXP1,"
        " F.DATA_ADMISSAO + IIF(TRIM(COALESCE(F.DIAS_CONTR_EXP1, '')) SIMILAR TO '[0-9]+',"
        " CAST(TRIM(F.DIAS_CONTR_EXP1) AS INTEGER), 0) AS VENCER,"
        " E.ID_CIDADE, C.NOME AS NomeCidade"
        " FROM FP_FUNCIONARIO_SADE F"
        " LEFT JOIN GE_PESSOAS P ON P.ID = F.ID_PESSOAS"
        " LEFT JOIN GE_EMPRESAS E ON E.ID = F.ID_EMPRESA"
        " LEFT JOIN GE_CIDADES C ON C.ID = E.ID_CIDADE"
        " WHERE F.ID_EMPRESA = :id_empresa AND F.ID = :id_funcionario AND F.DATA_ADMISSAO BETWEEN :Data_Ini AND :Data_Fim");
}

bool TfrmRelatorioEtiquetasContratoExperiencia::Aplica(vcl::Query& consulta)
{
    const QDate d = dtRef->date();
    consulta.close();
    consulta.setParam(QStringLiteral("id_empresa"), Atual("ID_EMPRESA"));
    consulta.setParam(QStringLiteral("id_funcionario"), Atual("ID_FUNCIONARIO"));
    consulta.setParam(QStringLiteral("Data_Ini"), QDate(d.year(), d.month(), 1));
    consulta.setParam(QStringLiteral("Data_Fim"), QDate(d.year(), d.month(), d.daysInMonth()));
    consulta.open();
    return consulta.next() && TemPeriodoExperiencia(consulta, "DIAS_CONTR_EXP1");
}

void TfrmRelatorioEtiquetasContratoExperiencia::ReportParametersLoad(vcl::Report& report)
{
    // the days of a period in words: the number taken whole
    report.registerFunction(QStringLiteral("NUMEROEXTENSO"), [](const QVariantList& a) -> QVariant {
        return NumeroExtenso(a.isEmpty() ? 0 : qint64(std::trunc(a.front().toDouble())));
    });
    // the first and the last moment of the month
    const QDate d = dtRef->date();
    report.setVariable(QStringLiteral("Data_ini"), QDate(d.year(), d.month(), 1).startOfDay());
    report.setVariable(QStringLiteral("Data_fim"), QDate(d.year(), d.month(), d.daysInMonth()).endOfDay());
}
