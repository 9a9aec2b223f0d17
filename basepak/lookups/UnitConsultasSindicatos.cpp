// The lookups of unions and of their automatic event codes (declared in UnitConsultas.h).

#include "core/GlobalDataModule.h"
#include "datalink/UnitDatalink.h"
#include "db/FbDatabase.h"
#include "lookups/UnitConsultas.h"

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

const TDescricaoConsulta& DescricaoSindicatos()
{
    static const TDescricaoConsulta d{
        .tabela = s("FP_SINDICATOS"),
        .titulo = s("Consulta de Sindicatos"),
        .colunaCodigo = s("CODIGO"),
        .colunaDescricao = s("NOME"),
        .colunaId = s("ID"),
        .colunas = {s("CODIGO"), s("NOME"), s("ID"), s("TIPO")},
        .colunasGrade = {s("CODIGO"), s("NOME")},
        .titulosGrade = {s("Código"), s("Nome")},
        .codigoComZeros = true,
        .larguraCodigo = 3,
        .formularioCadastro = s("TfrmSindicatoFuncionarioCad"),
    };
    return d;
}

bool ConsultaSindicatos(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                        int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar,
                        TTextoSQL filtro)
{
    return Consulta(DescricaoSindicatos(), controles, colunas, bFlag, iModo, processamento, Datalink, cadastroAuxiliar,
                    {filtro, {}});
}

bool ConsultaCodAutomSindicatoFunc(TDatalinkCAD& Datalink, qint64 idSindicato, qint64 idEvento, const QDate& dataIni)
{
    return CarregaChaveComData(Datalink, idSindicato, idEvento, dataIni);
}

bool CarregaChaveComData(TDatalinkCAD& Datalink, qint64 idDono, qint64 idEvento, const QDate& data)
{
    if (idDono <= 0 || idEvento <= 0 || !data.isValid())
        return false;
    const QStringList valores{QString::number(idDono), QString::number(idEvento), data.toString(QStringLiteral("dd/MM/yyyy"))};
    if (!Datalink.Existe(valores))
        return false;
    Datalink.GetKeyParamsValues() = valores;
    return Datalink.LoadQuery();
}

bool ConsultaSindicatosEmpresas(qint64 idEmpresa, qint64 idSindicato)
{
    if (idEmpresa <= 0 || idSindicato <= 0)
        return false;
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    return vcl::selectValue(tr,
                       QStringLiteral("SELECT COUNT(*) FROM FP_EMPRESAS_SINDICATOS "
                                      "WHERE ID_EMPRESA = :ID_EMPRESA AND ID_SINDICATOS = :ID_SINDICATOS"),
                       {{QStringLiteral("ID_EMPRESA"), idEmpresa}, {QStringLiteral("ID_SINDICATOS"), idSindicato}})
               .toInt()
           > 0;
}
