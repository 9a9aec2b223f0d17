#pragma once
// The lookups the forms call, one per table, each a thin entry over Consulta (UnitConsulta.h,
// where the arguments and call shapes are described). A table gets its entry with the issue that
// builds it: a description (UnitConsultas.cpp) and a function of a few lines here.

#include "lookups/UnitConsulta.h"

// Cities (GE_CIDADES): CODIGO, NOME, ID_UF, UF, ID. The own code of TfrmCidadesCad.
bool ConsultaCidade(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                    int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar);

// The same restricted to one state, given by its abbreviation ("SP"; empty: every state). The
// abbreviation is a bound value.
bool ConsultaCidade_UF(const TControles& controles, const QStringList& colunas, const QString& sUF, bool bFlag,
                       int iModo, int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar);

// States (GE_UF): SIGLA, ID, NOME. The own code of TfrmEstadosCad.
bool ConsultaEstados(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                     int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar);

// Official code lists (GE_HELP): codigo, descricao, id (and ATIVO, CHAVE). The filter names the
// category ("chave=4 and ativo='S'"; a fill of a stored code may pass "chave=4" alone); picks and
// checks accept active codes only whatever the filter says. iOpcao 3 opens the dialog on the
// description search (long lists searched by name), 0 to 2 on the code.
bool ConsultaHelp(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                  int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar,
                  TTextoSQL filtro, int iOpcao = 2);

// The descriptions behind the entries above.
const TDescricaoConsulta& DescricaoCidades();
const TDescricaoConsulta& DescricaoEstados();
const TDescricaoConsulta& DescricaoHelp();
