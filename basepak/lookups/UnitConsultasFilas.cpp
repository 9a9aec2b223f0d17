#include "lookups/UnitConsultas.h"

#include <QDate>

#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"

const TDescricaoConsulta& DescricaoFilas()
{
    static const TDescricaoConsulta d{
        .tabela = QStringLiteral("GE_FILAS"),
        .titulo = QStringLiteral("Consulta de Filas"),
        .colunaCodigo = QStringLiteral("NOME"),
        .colunaDescricao = QStringLiteral("NOME"),
        .colunaId = QStringLiteral("ID"),
        .colunas = {QStringLiteral("ID"), QStringLiteral("NOME")},
        .colunasGrade = {QStringLiteral("NOME")},
        .titulosGrade = {QStringLiteral("Nome")},
    };
    return d;
}

const TDescricaoConsulta& DescricaoCentroCusto()
{
    static const TDescricaoConsulta d{
        .tabela = QStringLiteral("FP_CENTRO_CUSTO"),
        .titulo = QStringLiteral("Consulta de Centros de Custo"),
        .colunaCodigo = QStringLiteral("C_CUSTO"),
        .colunaDescricao = QStringLiteral("NOME"),
        .colunaId = QStringLiteral("ID"),
        .colunas = {QStringLiteral("C_CUSTO"), QStringLiteral("ID_EMPRESA"), QStringLiteral("NOME"),
                    QStringLiteral("ID")},
        .colunasGrade = {QStringLiteral("C_CUSTO"), QStringLiteral("NOME")},
        .titulosGrade = {QStringLiteral("Código"), QStringLiteral("Nome")},
        .codigoComZeros = true,
        .larguraCodigo = 10,
        .formularioCadastro = QStringLiteral("TfrmCentroCustoCad"),
        .colunasCadastroAuxiliar = {QStringLiteral("C_CUSTO")},
    };
    return d;
}

bool ConsultaFilas(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo, int processamento,
                   TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar)
{
    return Consulta(DescricaoFilas(), controles, colunas, bFlag, iModo, processamento, Datalink, cadastroAuxiliar);
}

bool ConsultaCentroCusto(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                         int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar,
                         qint64 idEmpresa)
{
    return Consulta(DescricaoCentroCusto(), controles, colunas, bFlag, iModo, processamento, Datalink,
                    cadastroAuxiliar,
                    TFiltroConsulta{"ID_EMPRESA = :ID_EMPRESA", {{QStringLiteral("ID_EMPRESA"), idEmpresa}}});
}

bool ConsultaFeriados(const QDate& dia, int tipo, qint64 idUf, qint64 idMunicipio)
{
    if (!dia.isValid() || tipo < 1 || tipo > 3)
        return false;
    QString sql = QStringLiteral("SELECT FIRST 1 FERIADO_ID FROM FERIADOS_VIEW WHERE FERIADO_DATA = :DIA "
                                 "AND FERIADO_TIPO = :TIPO");
    if (tipo == 2)
        sql += QStringLiteral(" AND FERIADO_ID_UF = :ID_UF");
    else if (tipo == 3)
        sql += QStringLiteral(" AND FERIADO_ID_MUNICIPIO = :ID_MUNICIPIO");
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    vcl::Query q(tr, sql);
    q.setParam(QStringLiteral("DIA"), dia);
    q.setParam(QStringLiteral("TIPO"), tipo);
    if (tipo == 2)
        q.setParam(QStringLiteral("ID_UF"), idUf);
    else if (tipo == 3)
        q.setParam(QStringLiteral("ID_MUNICIPIO"), idMunicipio);
    q.open();
    return q.next();
}
