// The lookup of payroll events (declared in UnitConsultas.h).

#include "lookups/UnitConsultas.h"

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

const TDescricaoConsulta& DescricaoEventos()
{
    static const TDescricaoConsulta d{
        .tabela = s("FP_EVENTOS"),
        .titulo = s("Consulta de Eventos"),
        .colunaCodigo = s("CODIGO"),
        .colunaDescricao = s("DESCRICAO"),
        .colunaId = s("ID"),
        .colunas = {s("CODIGO"), s("DESCRICAO"), s("ID"), s("CLASSE"), s("TIPO"), s("TIPOINDICE"), s("INDICE"),
                    s("PROPORCIONAL"), s("EMITE_REFER")},
        .colunasGrade = {s("CODIGO"), s("DESCRICAO")},
        .titulosGrade = {s("Código"), s("Descrição")},
        .codigoComZeros = true,
        .larguraCodigo = 4,
        .formularioCadastro = s("TfrmEventosCad"),
    };
    return d;
}

bool ConsultaEventos(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                     int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar)
{
    return Consulta(DescricaoEventos(), controles, colunas, bFlag, iModo, processamento, Datalink, cadastroAuxiliar);
}
