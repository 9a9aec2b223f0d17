#include "lookups/UnitConsultas.h"

#include "datalink/UnitDatalink.h"

const TDescricaoConsulta& DescricaoFuncionario_SADE()
{
    static const TDescricaoConsulta d{
        .tabela = QStringLiteral("FUNCIONARIOS_VIEW"),
        .titulo = QStringLiteral("Consulta de Funcionários e Segurados"),
        .colunaCodigo = QStringLiteral("CODIGO"),
        .colunaDescricao = QStringLiteral("NOME_RED"),
        .colunaId = QStringLiteral("ID_FUNC_SADE"),
        .colunas = {QStringLiteral("CODIGO"), QStringLiteral("NOME_RED"), QStringLiteral("ID_FUNC_SADE"),
                    QStringLiteral("ID_EMPRESA"), QStringLiteral("TIPO"), QStringLiteral("TIPO_SADE"),
                    QStringLiteral("NOME"), QStringLiteral("ID_PESSOAS"), QStringLiteral("DATA_ENTRADA"),
                    QStringLiteral("TIPO_SADE_DESC")},
        .colunasGrade = {QStringLiteral("CODIGO"), QStringLiteral("NOME_RED"), QStringLiteral("TIPO_SADE_DESC")},
        .titulosGrade = {QStringLiteral("Código"), QStringLiteral("Nome Abreviado"), QStringLiteral("Tipo")},
        .codigoComZeros = true,
        .larguraCodigo = 5,
        .formularioCadastro = QStringLiteral("TfrmFuncionarioCad"),
    };
    return d;
}

TFiltroConsulta FiltroFuncionariosDaEmpresa(qint64 idEmpresa, const QString& tipo)
{
    if (tipo.isEmpty())
        return TFiltroConsulta{"ID_EMPRESA = :ID_EMPRESA", {{QStringLiteral("ID_EMPRESA"), idEmpresa}}};
    return TFiltroConsulta{"ID_EMPRESA = :ID_EMPRESA AND TIPO = :TIPO",
                           {{QStringLiteral("ID_EMPRESA"), idEmpresa}, {QStringLiteral("TIPO"), tipo}}};
}

bool ConsultaFuncionario_SADE(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                              int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar,
                              const TFiltroConsulta& condicao)
{
    return Consulta(DescricaoFuncionario_SADE(), controles, colunas, bFlag, iModo, processamento, Datalink,
                    cadastroAuxiliar, condicao);
}

const TDescricaoConsulta& DescricaoPessoas()
{
    static const TDescricaoConsulta d{
        .tabela = QStringLiteral("GE_PESSOAS"),
        .titulo = QStringLiteral("Consulta de Pessoas"),
        .colunaCodigo = QStringLiteral("ID"),
        .colunaDescricao = QStringLiteral("NOME_RED"),
        .colunaId = QStringLiteral("ID"),
        .colunas = {QStringLiteral("ID"), QStringLiteral("NOME_RED"), QStringLiteral("NOME"), QStringLiteral("DOCUMENTO"),
                    QStringLiteral("DATA_NASCIMENTO")},
        .colunasGrade = {QStringLiteral("NOME_RED"), QStringLiteral("NOME"), QStringLiteral("DOCUMENTO")},
        .titulosGrade = {QStringLiteral("Nome Abreviado"), QStringLiteral("Nome"), QStringLiteral("CPF")},
    };
    return d;
}

bool ConsultaPessoas(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                     int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar)
{
    return Consulta(DescricaoPessoas(), controles, colunas, bFlag, iModo, processamento, Datalink, cadastroAuxiliar);
}

bool ConsultaFuncSADEFerias(TDatalinkCAD& Datalink, qint64 idFuncSade, const QDate& inicio)
{
    if (idFuncSade <= 0 || !inicio.isValid())
        return false;
    const QStringList chaves = Datalink.GetKeyParams();
    const QStringList busca{QString::number(idFuncSade), inicio.toString(QStringLiteral("dd/MM/yyyy"))};
    Datalink.GetKeyParams() = {QStringLiteral("id_func_sade"), QStringLiteral("periodo_aquis_ini")};
    const bool existe = Datalink.Existe(busca);
    if (existe) {
        Datalink.GetKeyParamsValues() = busca;
        Datalink.LoadQuery();
    }
    Datalink.GetKeyParams() = chaves;
    return existe;
}

bool ConsultaFuncSadeFixos(TDatalinkCAD& Datalink, qint64 idFuncSade, qint64 idEvento, const QDate& dataInicial)
{
    return CarregaChaveComData(Datalink, idFuncSade, idEvento, dataInicial);
}
