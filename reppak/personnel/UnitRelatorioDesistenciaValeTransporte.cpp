/*
 * Prints the letters declining the transport voucher, dated on a day the user types instead of a
 * month. That one date feeds both the query in Statement and the report variable in Variaveis, so
 * the data and the printed date agree. CompletaLinhas then adds the employer's formatted document
 * to each row.
 */
#include "personnel/UnitRelatorioDesistenciaValeTransporte.h"

#include <QLabel>

#include "controls/MaskEdit.h"
#include "forms/UnitDocumento.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioDesistenciaValeTransporte, "Opção de Desistência de Vale - Transporte", Documentos);

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

TfrmRelatorioDesistenciaValeTransporte::TfrmRelatorioDesistenciaValeTransporte(QWidget* parent)
    : TfrmRelatorioSelecaoVias(s("Opção de Desistência de Vale - Transporte"), s("Qtd Vias"), parent)
{
    // a day, not a month: the letter is dated on the day typed
    lblDtRef->setText(s("Data de Referência"));
    // This edit takes the place of the base's month field, and both Statement and Variaveis read
    // from it.
    dtRef = DataNoLugarDoMes();
}

QString TfrmRelatorioDesistenciaValeTransporte::Statement(QVariantMap& valores) const
{
    valores.insert(QStringLiteral("DATAREFERENCIA"), dtRef->date());
    // Rows are grouped by company first; the alphabetical choice orders only the people within
    // each company, with the code settling equal names.
    return QStringLiteral(
               "select D.CODIGO_EMPRESA, D.NOME_EMPRESA, D.CODIGO_FUNCIONARIO, D.NOME_FUNCIONARIO, D.TIPO_DOC, D.NUM_DOC,"
               " D.ENDERECO, D.NUMERO, D.COMPLEMENTO, D.BAIRRO, D.CIDADE, D.UF, D.CEP, D.RG, D.FUNCAO, D.NUMERO_CARTEIRA,"
               " D.CPF"
               " from DESISTENCIA_VALE_TRANSPORTE(:DATAREFERENCIA) D order by D.CODIGO_EMPRESA, ")
           + (ordemAlfabetica() ? QStringLiteral("D.NOME_FUNCIONARIO, D.CODIGO_FUNCIONARIO")
                                : QStringLiteral("D.CODIGO_FUNCIONARIO, D.NOME_FUNCIONARIO"));
}

void TfrmRelatorioDesistenciaValeTransporte::Variaveis(vcl::Report& relatorio) const
{
    relatorio.setVariable(QStringLiteral("dataReferencia"), dtRef->date());
}

void TfrmRelatorioDesistenciaValeTransporte::CompletaLinhas(vcl::ReportTable& linhas)
{
    // the employer's number on its kind's mask; a person's C.P.F. as employer prints none
    const QStringList colunas = linhas.columns();
    const int tipo = colunas.indexOf(QStringLiteral("TIPO_DOC"));
    const int numero = colunas.indexOf(QStringLiteral("NUM_DOC"));
    linhas.setColumns(colunas + QStringList{QStringLiteral("DOCUMENTO")});
    for (QVariantList& l : linhas.rows()) {
        const QString t = l[tipo].toString().trimmed();
        // A value is appended even when it is blank, so each row keeps as many cells as there are
        // columns.
        l << (t == QLatin1String("2") || t == QLatin1String("3") ? DocumentoFormatado(t, l[numero].toString()) : QString());
    }
}
