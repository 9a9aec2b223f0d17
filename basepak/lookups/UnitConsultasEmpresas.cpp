#include "lookups/UnitConsultas.h"

const TDescricaoConsulta& DescricaoEmpresas()
{
    static const TDescricaoConsulta d{
        .tabela = QStringLiteral("GE_EMPRESAS"),
        .titulo = QStringLiteral("Consulta de Empresas"),
        .colunaCodigo = QStringLiteral("CODIGO"),
        .colunaDescricao = QStringLiteral("NOME_RED"),
        .colunaId = QStringLiteral("ID"),
        .colunas = {QStringLiteral("CODIGO"), QStringLiteral("NOME_RED"), QStringLiteral("ID"), QStringLiteral("NOME"),
                    QStringLiteral("TIPO_DOC"), QStringLiteral("NUM_DOC")},
        .colunasGrade = {QStringLiteral("CODIGO"), QStringLiteral("NOME_RED")},
        .titulosGrade = {QStringLiteral("Código"), QStringLiteral("Nome Abreviado")},
        .codigoComZeros = true,
        .larguraCodigo = 4,
        .formularioCadastro = QStringLiteral("TfrmEmpresasCad"),
    };
    return d;
}

bool ConsultaEmpresas(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                      int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar)
{
    return Consulta(DescricaoEmpresas(), controles, colunas, bFlag, iModo, processamento, Datalink,
                    cadastroAuxiliar);
}
