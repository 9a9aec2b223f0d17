#include "lookups/UnitConsultasRescisao.h"

bool ConsultaCausAfast(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                       int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar)
{
    if (processamento == pvPreenche)
        return ConsultaHelp(controles, colunas, bFlag, iModo, processamento, Datalink, cadastroAuxiliar, "chave=101");
    return ConsultaHelp(controles, colunas, bFlag, iModo, processamento, Datalink, cadastroAuxiliar,
                        "chave=101 and ativo='S'");
}
