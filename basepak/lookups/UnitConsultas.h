#pragma once
// The lookups the forms call, one per table, each a thin entry over Consulta (UnitConsulta.h,
// where the arguments and call shapes are described). A table gets its entry with the issue that
// builds it: a description (UnitConsultas.cpp) and a function of a few lines here.

#include <QDate>

#include <optional>

#include "lookups/UnitConsulta.h"

class QDate;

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

// ---- Small code registers, CBO / fiscal CNAE, FPAS and work schedules (UnitConsultasCodigos.cpp) ----
// Codes are digits zero-filled to their width; the typed code is read without mask literals.

// Banks (GE_BANCOS): CODIGO (3 digits), NOME, ID. The own code of TfrmBancosCad.
bool ConsultaBancos(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                    int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar);

// Salary-adjustment reasons (FP_MOTIVO_REAJUSTE): CODIGO (2 digits), DESCRICAO, ID. The own code
// of TfrmMotivosReajusteCad; its quick-add callback is CadastroAuxiliarMotivoReajuste.
bool ConsultaMotivoReajuste(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                            int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar);

// Legal natures (GE_NATJUR): CODIGO (4 digits, shown 999-9), DESCRICAO, ID. The own code of
// TfrmNatJuridicaCad. The filter is a condition written in code; the forms pass "".
bool ConsultaNatJuridica(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                         int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar,
                         TTextoSQL filtro = {});

// CNAE activity codes (FP_CNAE): CODIGO (7 digits, shown 9999-9/99), DESCRICAO, CHAVE_DESCRICAO,
// ID; the dialog searches the description by CHAVE_DESCRICAO. The own code of TfrmCNAECad.
bool ConsultaCNAE(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                  int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar);

// Fiscal CNAE codes (FP_CNAEF): CODIGO (7 digits, shown 9999-9/99), DESCRICAO, CHAVE_DESCRICAO,
// ID (what GE_EMPRESAS.ID_CNAEF stores). The own code of TfrmCNAEFCad.
bool ConsultaCNAEF(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                   int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar);

// CBO occupation codes (FP_CBO): CODIGO (6 digits, shown 9999-99), DESCRI_CBO, CHAVE_DESCRICAO,
// ID (what FP_CARGOS.CBO stores). The own code of TfrmCBOCad.
bool ConsultaCBO(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                 int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar);

// FPAS codes (FP_FPAS): CODIGO (6 digits, shown 999-999), DESCRICAO, ID, PERC_EMPRES, ISENFILAN,
// COD_TERC, PERC_TERC, PERC_SAT, PERC_SADE. The own code of TfrmFPASCad; quick-add
// CadastroAuxiliarFPAS.
bool ConsultaFPAS(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                  int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar);

// Work schedules (FP_HORARIOS): CODIGO (4 digits), DESCRICAO, ID, ENTRADA, INI_INTERVALO,
// FIM_INTERVALO, SAIDA, DIA_DESC. The own code of TfrmHorariosCad; quick-add
// CadastroAuxiliarHorarios.
bool ConsultaHorarios(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                      int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar);

// Job titles (FP_CARGOS): CODIGO (4 digits), NOME, ID, DESCRICAO, CBO. The own code of
// TfrmCargosCad; quick-add CadastroAuxiliarCargos.
bool ConsultaCargos(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                    int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar);

// Transport-voucher operators (FP_VT_EMPRESAS): CODIGO (4 digits), NOME, ID. The own code of
// TfrmEmpresaValeTransporteCad; quick-add CadastroEmpresaValeTransp.
bool ConsultaEmpresaValeTransporte(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                                   int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar);
// Transport perimeters (FP_VT_PERIMETRO): CODIGO (4 digits), DESCRICAO, ID, PERIMETRO, ID_EMP_VT.
// The own code of TfrmPerimetrosCad; quick-add CadastroAuxiliarPerimetro.
bool ConsultaPerimetros(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                        int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar);
// True when the occurrence of this code already has an additional SAT rate for the month of dData.
bool ConsultaAdicionalSAT(const QString& sCodigoOcorrencia, const QDate& dData);

// True when the job title of this code already has a salary dated dData (FP_SALARIOS).
bool ConsultaSalarios(const QString& sCodigoCargo, const QDate& dData);

const TDescricaoConsulta& DescricaoBancos();
const TDescricaoConsulta& DescricaoEmpresaValeTransporte();
const TDescricaoConsulta& DescricaoPerimetros();
const TDescricaoConsulta& DescricaoMotivoReajuste();
const TDescricaoConsulta& DescricaoNatJuridica();
const TDescricaoConsulta& DescricaoCNAE();
const TDescricaoConsulta& DescricaoCNAEF();
const TDescricaoConsulta& DescricaoCBO();
const TDescricaoConsulta& DescricaoFPAS();
const TDescricaoConsulta& DescricaoHorarios();
const TDescricaoConsulta& DescricaoCargos();
// ---- end of the code registers' lookups ----

// ---- Companies (UnitConsultasEmpresas.cpp) ----
// Companies (GE_EMPRESAS): CODIGO (4 digits), NOME_RED, ID, NOME, TIPO_DOC, NUM_DOC. The own code
// of TfrmEmpresasCad; no quick-add points to it.
bool ConsultaEmpresas(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                      int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar);

const TDescricaoConsulta& DescricaoEmpresas();
// ---- end of the companies' lookups ----

// ---- Bank branches, responsible persons and bank-file layouts (UnitConsultasAgencias.cpp) ----

// Bank branches (CONSULTA_AGENCIAS_VIEW): CODIGO_BANCO, BANCO, CODIGO (branch number and check
// character, "1234X"), DESCRICAO, ID_BANCO, ID, ENDERECO, ID_CIDADE. A branch code repeats across
// banks: callers restrict it with the bank (FiltroAgenciasDoBanco) or pass {} for every bank.
// A quick-add (CadastroAuxiliarAgencias) needs CODIGO_BANCO, BANCO, CODIGO and ID_BANCO among
// the columns. The own code of TfrmAgenciasCad.
bool ConsultaAgencias(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                      int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar,
                      const TFiltroConsulta& condicao = {});
// "ID_BANCO = :ID_BANCO" with the bank's id bound.
TFiltroConsulta FiltroAgenciasDoBanco(qint64 idBanco);

// Partners, accountants and responsible persons (GE_RESPONSAVEIS): CODIGO (4 digits), NOME, ID,
// QUALIFICACAO, QUALIFICACAO_CONTADOR, SOCIO, CONTADOR, RESPONSAVEL. The own code of
// TfrmSocContRespCad; quick-add CadastroAuxiliarSocContResp.
bool ConsultaSocContResp(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                         int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar);

const TDescricaoConsulta& DescricaoAgencias();

// Bank-file layouts a company may use (FP_FEBRABAN_LAYOUTS_VIEW): CODIGO (4 digits), DESCRICAO,
// ID, ID_EMPRESA; only the layouts of the banks where the company keeps an account.
bool ConsultaFebrabanLayout(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                            int processamento, qint64 idEmpresa);
const TDescricaoConsulta& DescricaoSocContResp();
// ---- end of the branches' and responsible persons' lookups ----

// ---- Company lists, holidays and cost centres (UnitConsultasFilas.cpp) ----

// Company lists (GE_FILAS): ID, NOME; the name is what the user types.
bool ConsultaFilas(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo, int processamento,
                   TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar);

// Cost centres of one company (FP_CENTRO_CUSTO): C_CUSTO (10 digits, shown 999.999.9999),
// ID_EMPRESA, NOME, ID. The own code of TfrmCentroCustoCad (keys C_CUSTO and ID_EMPRESA);
// quick-add CadastroAuxiliarCentroCusto. The company is a bound value.
bool ConsultaCentroCusto(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                         int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar,
                         qint64 idEmpresa);

// Whether a holiday of this kind is registered on that day: federal (1) by day, state (2) by day
// and state, municipal (3) by day and city.
bool ConsultaFeriados(const QDate& dia, int tipo, qint64 idUf, qint64 idMunicipio);

const TDescricaoConsulta& DescricaoFilas();
const TDescricaoConsulta& DescricaoCentroCusto();
// ---- end of the lists', holidays' and cost centres' lookups ----

// ---- Insured persons (UnitConsultasFuncionarios.cpp) ----
// Insured persons (FUNCIONARIOS_VIEW): CODIGO (5 digits), NOME_RED, ID_FUNC_SADE, ID_EMPRESA,
// TIPO ('F' employee, 'S' the others), TIPO_SADE, NOME, ID_PESSOAS, DATA_ENTRADA. The own code of
// TfrmFuncionarioCad. Callers restrict it to one company, and usually to one TIPO.
bool ConsultaFuncionario_SADE(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                              int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar,
                              const TFiltroConsulta& condicao);
// "ID_EMPRESA = :ID_EMPRESA", and with "AND TIPO = :TIPO" when tipo is given; values bound.
TFiltroConsulta FiltroFuncionariosDaEmpresa(qint64 idEmpresa, const QString& tipo = {});

const TDescricaoConsulta& DescricaoFuncionario_SADE();

// Persons (GE_PESSOAS): ID, NOME_RED, NOME, DOCUMENTO, DATA_NASCIMENTO; searched by short name.
// The insured-person form picks one to reuse its personal data.
bool ConsultaPessoas(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                     int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar);

const TDescricaoConsulta& DescricaoPessoas();

// The alimonies of one insured person (PENSAO_FUNCIONARIO_VIEW): CODIGO (3 digits),
// DESC_CONFIG_PENSAO, ID_PENSAO_FUNCIONARIO, ID_FUNC_SADE, ID_CONFIG_PENSAO, DATA_INICIAL,
// DATA_FINAL, CODIGO_CONFIG_PENSAO. The person's id is a bound value.
bool ConsultaPensaoFuncionario(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                               int processamento, qint64 idFuncSade);

const TDescricaoConsulta& DescricaoPensaoFuncionario();
// ---- end of the insured persons' lookups ----

// ---- Payroll events (UnitConsultasEventos.cpp) ----
// Payroll events (FP_EVENTOS): CODIGO (4 digits), DESCRICAO, ID, CLASSE, TIPO, TIPOINDICE, INDICE,
// PROPORCIONAL, EMITE_REFER. The own code of TfrmEventosCad; quick-add CadastroAuxiliarEventos.
bool ConsultaEventos(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                     int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar);

// Fixed-event groups (FP_GRUPOS_FIXOS): CODIGO (4 digits), DESCRICAO, ID. The own code of
// TfrmGruposFixosCad; quick-add CadastroAuxiliarGruposFixos.
bool ConsultaGruposFixos(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                         int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar);

// Event groups (FP_EVENTOS_GRUPOS): CODIGO (5 digits), DESCRICAO, ID. The own code of
// TfrmGruposEventosCad.
bool ConsultaGrupos(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo, int processamento,
                    TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar);

// Homolognet's internal rubrics (FP_HN_RUB_INT) and the employer's external ones (FP_HN_RUB_EXT,
// also TIPO_CODIGO): CODIGO (3 digits), DESCRICAO, ID. The own codes of the rubric forms.
bool ConsultaRubricasInternas(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                              int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar);
bool ConsultaRubricasExternas(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                              int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar);

// Alimony configurations (FP_CONFIG_PENSAO): CODIGO (3 digits), DESCRICAO, ID, TIPO. The own code of
// TfrmConfiguracaoPensaoCad; quick-add CadastroAuxiliarConfiguracaoPensao.
bool ConsultaConfiguracaoPensao(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                                int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar);

// Termination configurations (FP_RESCISAO_CONFIG): CODIGO (3 digits), DESCRICAO, ID. The own code
// of TfrmRescisaoConfigCad; quick-add CadastroAuxiliarRescisao.
bool ConsultaConfigRecisao(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                           int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar);

// Income-statement layouts (FP_INFR_LAYOUT): CODIGO (2 digits), DESCRICAO, ID. The own code of
// TfrmInformeRendimentoCad.
bool ConsultaInfRend(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo, int processamento,
                     TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar);

const TDescricaoConsulta& DescricaoEventos();
const TDescricaoConsulta& DescricaoConfigRecisao();
const TDescricaoConsulta& DescricaoInfRend();
const TDescricaoConsulta& DescricaoConfiguracaoPensao();
const TDescricaoConsulta& DescricaoGruposFixos();
const TDescricaoConsulta& DescricaoGrupos();
// ---- end of the events' lookups ----

// ---- Unions (UnitConsultasSindicatos.cpp) ----
// Unions (FP_SINDICATOS): CODIGO (3 digits), NOME, ID, TIPO ('F' employees', 'E' employers'). One
// table holds both kinds and a code repeats across them: callers pass the kind ("tipo='F'"). The
// own code of TfrmSindicatoFuncionarioCad and TfrmSindicatoPatronalCad (keys CODIGO and TIPO).
bool ConsultaSindicatos(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                        int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar,
                        TTextoSQL filtro);

// The automatic union event code (FP_SIND_CAS) of this union, event and start date, through the
// edit form's link (keys ID_SINDICATOS, ID_EVENTO, DATAINI): when it exists the form's record set
// is reopened on it (edit state) -> true; otherwise false and the form keeps its new row.
bool ConsultaCodAutomSindicatoFunc(TDatalinkCAD& Datalink, qint64 idSindicato, qint64 idEvento, const QDate& dataIni);
// A person's fixed event (FP_FUNCIONARIO_SADE_FIXOS) of this person, event and start date, the same
// way (keys ID_FUNC_SADE, ID_EVENTO, DATA_INICIAL).
bool ConsultaFuncSadeFixos(TDatalinkCAD& Datalink, qint64 idFuncSade, qint64 idEvento, const QDate& dataInicial);
// A vacation acquisition period (FP_FUNCIONARIO_SADE_FERIAS) of this person starting on this day:
// when it exists the form's record set is reopened on it (edit state) -> true; the link keeps its
// own key columns (the form puts the loaded id into their values).
bool ConsultaFuncSADEFerias(TDatalinkCAD& Datalink, qint64 idFuncSade, const QDate& inicio);
// Both: the row keyed by an owner's id, an event's id and a date, loaded into the edit form.
bool CarregaChaveComData(TDatalinkCAD& Datalink, qint64 idDono, qint64 idEvento, const QDate& data);

// True when the company already has a link to this union (FP_EMPRESAS_SINDICATOS).
bool ConsultaSindicatosEmpresas(qint64 idEmpresa, qint64 idSindicato);

const TDescricaoConsulta& DescricaoSindicatos();
// ---- end of the unions' lookups ----

// ---- Accounting mappings (UnitConsultasContabeis.cpp) ----
// The general mapping of an event (FP_INTCTB_CONFIG_GERAL, keyed by ID_EVENTO), through the edit
// form's link: when the event has one, the form's record set is reopened on it (edit state) ->
// true; otherwise false and the form keeps its new row.
bool ConsultaConfiguracaoGeral(TDatalinkCAD& Datalink, qint64 idEvento);

// The standard histories of the accounting system, its table "Cghp.dbf" at arquivo (CODIGO,
// NOME): the pick dialog by code and name; the chosen row's code and name fill the controls ->
// true. False when cancelled, or when the table does not read.
bool ConsultaHistPadrao(const QString& arquivo, const TControles& controles);
// The name of a history code in that table (empty when the code is not there); nothing when the
// table does not read.
std::optional<QString> NomeHistPadrao(const QString& arquivo, const QString& codigo);
// The specific mapping of a company's event, for one of its cost centres or (idCentroCusto 0)
// for the whole company (FP_INTCTB_CONFIG_ESPECIFICA), through the edit form's link keyed by the
// mapping's ID: when it exists the form's record set is reopened on it (edit state) -> true.
bool ConsultaConfiguracaoEspecifica(TDatalinkCAD& Datalink, qint64 idEmpresa, qint64 idEvento, qint64 idCentroCusto);

// The company's chart of accounts of the accounting system, its table "Cgpc.dbf" at arquivo
// (ACESSO, CODIGO, AUXILIAR, TIPO): the pick dialog over the analytic accounts (TIPO 'A'); the
// chosen row's columns named in colunas ("CODIGO", "ACESSO", "AUXILIAR") fill the controls ->
// true. False when cancelled, or when the table does not read.
bool ConsultaContas(const QString& arquivo, const TControles& controles, const QStringList& colunas);
// The auxiliary code of the one account with this access code; nothing when none or several
// have it, or when the table does not read.
std::optional<QString> AuxiliarDaConta(const QString& arquivo, const QString& acesso);
// ---- end of the accounting mappings' lookups ----
