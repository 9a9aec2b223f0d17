/*
 * Finds dependants in DEPENDENTES_VIEW in two ways. One hands the description to the general
 * lookup, with a condition that FiltroDependentes can build for one responsible person. The other
 * skips that lookup and loads a form's record set straight from the code and the person's id.
 */
#include "lookups/UnitConsultasDependentes.h"

#include "datalink/UnitDatalink.h"

const TDescricaoConsulta& DescricaoDependentes()
{
    static const TDescricaoConsulta d{
        .tabela = QStringLiteral("DEPENDENTES_VIEW"),
        .titulo = QStringLiteral("Consulta de Dependentes"),
        .colunaCodigo = QStringLiteral("CODIGO"),
        .colunaDescricao = QStringLiteral("NOME"),
        .colunaId = QStringLiteral("ID"),
        .colunas = {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("ID"), QStringLiteral("ID_PESSOAS")},
        .colunasGrade = {QStringLiteral("CODIGO"), QStringLiteral("NOME")},
        .titulosGrade = {QStringLiteral("Código"), QStringLiteral("Nome")},
        .codigoComZeros = true,
        .larguraCodigo = 3,
    };
    return d;
}

bool ConsultaDependentes(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                         int processamento, TFuncCadastroAuxiliar cadastroAuxiliar, const TFiltroConsulta& condicao)
{
    return Consulta(DescricaoDependentes(), controles, colunas, bFlag, iModo, processamento, nullptr, cadastroAuxiliar,
                    condicao);
}

TFiltroConsulta FiltroDependentes(qint64 idPessoaResp)
{
    return TFiltroConsulta{"ID_PESSOAS = :ID_PESSOAS", {{QStringLiteral("ID_PESSOAS"), idPessoaResp}}};
}

bool ConsultaDependentes(TDatalinkCAD& Datalink, qint64 idPessoaResp, const QString& codigo)
{
    // Both keys are needed, since a code identifies a dependant only together with the responsible
    // person.
    if (idPessoaResp <= 0 || codigo.trimmed().isEmpty())
        return false;
    // The values stand in key order, code first and person second. The code is trimmed but not
    // zero-filled here.
    const QStringList valores{codigo.trimmed(), QString::number(idPessoaResp)};
    if (!Datalink.Existe(valores))
        return false;
    Datalink.GetKeyParamsValues() = valores;
    return Datalink.LoadQuery();
}
