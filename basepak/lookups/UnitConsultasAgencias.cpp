// The lookups of bank branches and responsible persons (declared in UnitConsultas.h).

#include "lookups/UnitConsultas.h"

namespace {
// The literals are decoded as UTF-8, so accented titles such as "Consulta de Agências" come out
// right only while the source is saved and compiled as UTF-8.
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

// The description is built on the first call and lives until the program ends, so callers may keep
// the reference. The entries of colunasGrade and titulosGrade pair up by position: CODIGO, third
// in the one, is headed "Agência", third in the other. A column added to the grid needs its title
// at the same place.
const TDescricaoConsulta& DescricaoAgencias()
{
    // The branch code carries its check character, so it is looked up as typed, never zero-filled.
    static const TDescricaoConsulta d{
        .tabela = s("CONSULTA_AGENCIAS_VIEW"),
        .titulo = s("Consulta de Agências"),
        .colunaCodigo = s("CODIGO"),
        .colunaDescricao = s("DESCRICAO"),
        .colunaId = s("ID"),
        .colunas = {s("CODIGO_BANCO"), s("BANCO"), s("CODIGO"), s("DESCRICAO"), s("ID_BANCO"), s("ID"),
                    s("ENDERECO"), s("ID_CIDADE")},
        .colunasGrade = {s("CODIGO_BANCO"), s("BANCO"), s("CODIGO"), s("DESCRICAO")},
        .titulosGrade = {s("Banco"), s("Nome do banco"), s("Agência"), s("Descrição")},
        .formularioCadastro = s("TfrmAgenciasCad"),
        .colunasCadastroAuxiliar = {s("CODIGO_BANCO"), s("BANCO"), s("CODIGO"), s("ID_BANCO")},
    };
    return d;
}

const TDescricaoConsulta& DescricaoSocContResp()
{
    // Unlike the branches, these codes are zero-filled, to 4 characters. QUALIFICACAO_CONTADOR and
    // the columns SOCIO, CONTADOR and RESPONSAVEL are listed in colunas but left out of the grid.
    static const TDescricaoConsulta d{
        .tabela = s("GE_RESPONSAVEIS"),
        .titulo = s("Consulta de Sócios, Contadores e Responsáveis"),
        .colunaCodigo = s("CODIGO"),
        .colunaDescricao = s("NOME"),
        .colunaId = s("ID"),
        .colunas = {s("CODIGO"), s("NOME"), s("ID"), s("QUALIFICACAO"), s("QUALIFICACAO_CONTADOR"), s("SOCIO"),
                    s("CONTADOR"), s("RESPONSAVEL")},
        .colunasGrade = {s("CODIGO"), s("NOME"), s("QUALIFICACAO")},
        .titulosGrade = {s("Código"), s("Nome"), s("Qualificação")},
        .codigoComZeros = true,
        .larguraCodigo = 4,
        .formularioCadastro = s("TfrmSocContRespCad"),
    };
    return d;
}

TFiltroConsulta FiltroAgenciasDoBanco(qint64 idBanco)
{
    // The id travels as a bound value, and its name must equal the placeholder after the colon. An
    // id of 0 is not treated as "no bank": it still yields the condition ID_BANCO = 0.
    return TFiltroConsulta{"ID_BANCO = :ID_BANCO", {{s("ID_BANCO"), idBanco}}};
}

bool ConsultaAgencias(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                      int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar,
                      const TFiltroConsulta& condicao)
{
    // The caller supplies the restriction; FiltroAgenciasDoBanco builds the one that keeps the
    // list to a single bank.
    return Consulta(DescricaoAgencias(), controles, colunas, bFlag, iModo, processamento, Datalink,
                    cadastroAuxiliar, condicao);
}

bool ConsultaSocContResp(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                         int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar)
{
    return Consulta(DescricaoSocContResp(), controles, colunas, bFlag, iModo, processamento, Datalink,
                    cadastroAuxiliar);
}

bool ConsultaFebrabanLayout(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                            int processamento, qint64 idEmpresa)
{
    // Only the description is static. The company changes from call to call, so its filter is
    // built anew each time below and must not move in here.
    static const TDescricaoConsulta d{
        .tabela = s("FP_FEBRABAN_LAYOUTS_VIEW"),
        .titulo = s("Consulta de Layouts FEBRABAN"),
        .colunaCodigo = s("CODIGO"),
        .colunaDescricao = s("DESCRICAO"),
        .colunaId = s("ID"),
        .colunas = {s("CODIGO"), s("DESCRICAO"), s("ID"), s("ID_EMPRESA")},
        .codigoComZeros = true,
        .larguraCodigo = 4,
    };
    // The two nullptr arguments stand where the other entries pass their Datalink and
    // cadastroAuxiliar, as this lookup takes neither from its caller.
    return Consulta(d, controles, colunas, bFlag, iModo, processamento, nullptr, nullptr,
                    TFiltroConsulta{"ID_EMPRESA = :ID_EMPRESA", {{s("ID_EMPRESA"), idEmpresa}}});
}
