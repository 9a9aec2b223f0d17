#include "lookups/UnitConsultas.h"

const TDescricaoConsulta& DescricaoCidades()
{
    static const TDescricaoConsulta d{
        .tabela = QStringLiteral("GE_CIDADES"),
        .titulo = QStringLiteral("Consulta de Cidades"),
        .colunaCodigo = QStringLiteral("CODIGO"),
        .colunaDescricao = QStringLiteral("NOME"),
        .colunaId = QStringLiteral("ID"),
        .colunas = {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("ID_UF"), QStringLiteral("UF"),
                    QStringLiteral("ID"), QStringLiteral("COD_DIPJ"), QStringLiteral("COD_EST"),
                    QStringLiteral("ISENTO_ICM")},
        .colunasGrade = {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("UF")},
        .titulosGrade = {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("UF")},
        .codigoComZeros = true,
        .larguraCodigo = 7,
        .formularioCadastro = QStringLiteral("TfrmCidadesCad"),
    };
    return d;
}

const TDescricaoConsulta& DescricaoEstados()
{
    static const TDescricaoConsulta d{
        .tabela = QStringLiteral("GE_UF"),
        .titulo = QStringLiteral("Consulta de Estados"),
        .colunaCodigo = QStringLiteral("SIGLA"),
        .colunaDescricao = QStringLiteral("NOME"),
        .colunaId = QStringLiteral("ID"),
        .colunas = {QStringLiteral("SIGLA"), QStringLiteral("ID"), QStringLiteral("NOME")},
        .colunasGrade = {QStringLiteral("SIGLA"), QStringLiteral("NOME")},
        .titulosGrade = {QStringLiteral("Sigla"), QStringLiteral("Nome")},
        .formularioCadastro = QStringLiteral("TfrmEstadosCad"),
    };
    return d;
}

const TDescricaoConsulta& DescricaoHelp()
{
    static const TDescricaoConsulta d{
        .tabela = QStringLiteral("GE_HELP"),
        .titulo = QStringLiteral("Consulta de Códigos"),
        .colunaCodigo = QStringLiteral("CODIGO"),
        .colunaDescricao = QStringLiteral("DESCRICAO"),
        .colunaId = QStringLiteral("ID"),
        .colunas = {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("ID"), QStringLiteral("ATIVO"),
                    QStringLiteral("CHAVE")},
        .colunasGrade = {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
        .titulosGrade = {QStringLiteral("Código"), QStringLiteral("Descrição")},
        .colunaAtivo = QStringLiteral("ATIVO"),
        .larguraCodigo = 5,
        .zerosDaCategoria = true,
    };
    return d;
}

bool ConsultaCidade(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                    int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar)
{
    return Consulta(DescricaoCidades(), controles, colunas, bFlag, iModo, processamento, Datalink, cadastroAuxiliar);
}

bool ConsultaCidade_UF(const TControles& controles, const QStringList& colunas, const QString& sUF, bool bFlag,
                       int iModo, int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar)
{
    const QString uf = sUF.trimmed().toUpper();
    if (uf.isEmpty())
        return ConsultaCidade(controles, colunas, bFlag, iModo, processamento, Datalink, cadastroAuxiliar);
    return Consulta(DescricaoCidades(), controles, colunas, bFlag, iModo, processamento, Datalink, cadastroAuxiliar,
                    TFiltroConsulta{"UF = :UF", {{QStringLiteral("UF"), uf}}});
}

bool ConsultaEstados(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                     int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar)
{
    return Consulta(DescricaoEstados(), controles, colunas, bFlag, iModo, processamento, Datalink, cadastroAuxiliar);
}

bool ConsultaHelp(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                  int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar,
                  TTextoSQL filtro, int iOpcao)
{
    // Long official lists are searched by name.
    const int modo = iOpcao == 3 ? 0 : iModo;
    return Consulta(DescricaoHelp(), controles, colunas, bFlag, modo, processamento, Datalink, cadastroAuxiliar,
                    TFiltroConsulta{filtro, {}});
}
