// The lookup of an insured person's alimonies (declared in UnitConsultas.h).

#include "lookups/UnitConsultas.h"

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

const TDescricaoConsulta& DescricaoPensaoFuncionario()
{
    static const TDescricaoConsulta d{
        .tabela = s("PENSAO_FUNCIONARIO_VIEW"),
        .titulo = s("Consulta de Pensões"),
        .colunaCodigo = s("CODIGO"),
        .colunaDescricao = s("DESC_CONFIG_PENSAO"),
        .colunaId = s("ID_PENSAO_FUNCIONARIO"),
        .colunas = {s("CODIGO"), s("DESC_CONFIG_PENSAO"), s("ID_PENSAO_FUNCIONARIO"), s("ID_FUNC_SADE"),
                    s("ID_CONFIG_PENSAO"), s("DATA_INICIAL"), s("DATA_FINAL"), s("CODIGO_CONFIG_PENSAO")},
        .colunasGrade = {s("CODIGO"), s("CODIGO_CONFIG_PENSAO"), s("DESC_CONFIG_PENSAO"), s("DATA_INICIAL")},
        .titulosGrade = {s("Código"), s("Conf.Pensão"), s("Descrição Conf.Pensão"), s("Data Inicial")},
        .codigoComZeros = true,
        .larguraCodigo = 3,
        .formularioCadastro = s("TfrmPensaoCad"),
    };
    return d;
}

bool ConsultaPensaoFuncionario(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                               int processamento, qint64 idFuncSade)
{
    return Consulta(DescricaoPensaoFuncionario(), controles, colunas, bFlag, iModo, processamento, nullptr, nullptr,
                    TFiltroConsulta{"ID_FUNC_SADE = :ID_FUNC_SADE", {{s("ID_FUNC_SADE"), idFuncSade}}});
}
