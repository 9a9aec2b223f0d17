// The lookups of the small code registers, CBO and fiscal CNAE codes, FPAS codes and work
// schedules: one description per table and its thin entry (declared in UnitConsultas.h).

#include "lookups/UnitConsultas.h"

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

const TDescricaoConsulta& DescricaoBancos()
{
    static const TDescricaoConsulta d{
        .tabela = s("GE_BANCOS"),
        .titulo = s("Consulta de Bancos"),
        .colunaCodigo = s("CODIGO"),
        .colunaDescricao = s("NOME"),
        .colunaId = s("ID"),
        .colunas = {s("CODIGO"), s("NOME"), s("ID")},
        .colunasGrade = {s("CODIGO"), s("NOME")},
        .titulosGrade = {s("Código"), s("Nome")},
        .codigoComZeros = true,
        .larguraCodigo = 3,
        .formularioCadastro = s("TfrmBancosCad"),
    };
    return d;
}

const TDescricaoConsulta& DescricaoMotivoReajuste()
{
    static const TDescricaoConsulta d{
        .tabela = s("FP_MOTIVO_REAJUSTE"),
        .titulo = s("Consulta de Motivos de Reajuste"),
        .colunaCodigo = s("CODIGO"),
        .colunaDescricao = s("DESCRICAO"),
        .colunaId = s("ID"),
        .colunas = {s("CODIGO"), s("DESCRICAO"), s("ID")},
        .colunasGrade = {s("CODIGO"), s("DESCRICAO")},
        .titulosGrade = {s("Código"), s("Descrição")},
        .codigoComZeros = true,
        .larguraCodigo = 2,
        .formularioCadastro = s("TfrmMotivosReajusteCad"),
    };
    return d;
}

const TDescricaoConsulta& DescricaoNatJuridica()
{
    static const TDescricaoConsulta d{
        .tabela = s("GE_NATJUR"),
        .titulo = s("Consulta de Natureza Jurídica"),
        .colunaCodigo = s("CODIGO"),
        .colunaDescricao = s("DESCRICAO"),
        .colunaId = s("ID"),
        .colunas = {s("CODIGO"), s("DESCRICAO"), s("ID")},
        .colunasGrade = {s("CODIGO"), s("DESCRICAO")},
        .titulosGrade = {s("Código"), s("Descrição")},
        .codigoComZeros = true,
        .larguraCodigo = 4,
        .formularioCadastro = s("TfrmNatJuridicaCad"),
    };
    return d;
}

// The long texts of the activity and occupation lists are searched by their 80-character key.
const TDescricaoConsulta& DescricaoCNAE()
{
    static const TDescricaoConsulta d{
        .tabela = s("FP_CNAE"),
        .titulo = s("Consulta de C.N.A.E."),
        .colunaCodigo = s("CODIGO"),
        .colunaDescricao = s("CHAVE_DESCRICAO"),
        .colunaId = s("ID"),
        .colunas = {s("CODIGO"), s("DESCRICAO"), s("CHAVE_DESCRICAO"), s("ID")},
        .colunasGrade = {s("CODIGO"), s("DESCRICAO")},
        .titulosGrade = {s("Código"), s("Descrição")},
        .codigoComZeros = true,
        .larguraCodigo = 7,
        .formularioCadastro = s("TfrmCNAECad"),
    };
    return d;
}

const TDescricaoConsulta& DescricaoCNAEF()
{
    static const TDescricaoConsulta d{
        .tabela = s("FP_CNAEF"),
        .titulo = s("Consulta de C.N.A.E. Fiscal"),
        .colunaCodigo = s("CODIGO"),
        .colunaDescricao = s("CHAVE_DESCRICAO"),
        .colunaId = s("ID"),
        .colunas = {s("CODIGO"), s("DESCRICAO"), s("CHAVE_DESCRICAO"), s("ID")},
        .colunasGrade = {s("CODIGO"), s("CHAVE_DESCRICAO")},
        .titulosGrade = {s("Código"), s("Descrição")},
        .codigoComZeros = true,
        .larguraCodigo = 7,
        .formularioCadastro = s("TfrmCNAEFCad"),
    };
    return d;
}

const TDescricaoConsulta& DescricaoCBO()
{
    static const TDescricaoConsulta d{
        .tabela = s("FP_CBO"),
        .titulo = s("Consulta de C.B.O."),
        .colunaCodigo = s("CODIGO"),
        .colunaDescricao = s("CHAVE_DESCRICAO"),
        .colunaId = s("ID"),
        .colunas = {s("CODIGO"), s("DESCRI_CBO"), s("CHAVE_DESCRICAO"), s("ID")},
        .colunasGrade = {s("CODIGO"), s("DESCRI_CBO")},
        .titulosGrade = {s("Código"), s("Descrição")},
        .codigoComZeros = true,
        .larguraCodigo = 6,
        .formularioCadastro = s("TfrmCBOCad"),
    };
    return d;
}

const TDescricaoConsulta& DescricaoFPAS()
{
    static const TDescricaoConsulta d{
        .tabela = s("FP_FPAS"),
        .titulo = s("Consulta de F.P.A.S."),
        .colunaCodigo = s("CODIGO"),
        .colunaDescricao = s("DESCRICAO"),
        .colunaId = s("ID"),
        .colunas = {s("CODIGO"), s("DESCRICAO"), s("ID"), s("PERC_EMPRES"), s("ISENFILAN"), s("COD_TERC"),
                    s("PERC_TERC"), s("PERC_SAT"), s("PERC_SADE")},
        .colunasGrade = {s("CODIGO"), s("DESCRICAO")},
        .titulosGrade = {s("Código"), s("Descrição")},
        .codigoComZeros = true,
        .larguraCodigo = 6,
        .formularioCadastro = s("TfrmFPASCad"),
    };
    return d;
}

const TDescricaoConsulta& DescricaoHorarios()
{
    static const TDescricaoConsulta d{
        .tabela = s("FP_HORARIOS"),
        .titulo = s("Consulta de Horários"),
        .colunaCodigo = s("CODIGO"),
        .colunaDescricao = s("DESCRICAO"),
        .colunaId = s("ID"),
        .colunas = {s("CODIGO"), s("DESCRICAO"), s("ID"), s("ENTRADA"), s("INI_INTERVALO"), s("FIM_INTERVALO"),
                    s("SAIDA"), s("DIA_DESC")},
        .colunasGrade = {s("CODIGO"), s("DESCRICAO")},
        .titulosGrade = {s("Código"), s("Descrição")},
        .codigoComZeros = true,
        .larguraCodigo = 4,
        .formularioCadastro = s("TfrmHorariosCad"),
    };
    return d;
}

bool ConsultaBancos(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                    int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar)
{
    return Consulta(DescricaoBancos(), controles, colunas, bFlag, iModo, processamento, Datalink, cadastroAuxiliar);
}

bool ConsultaMotivoReajuste(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                            int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar)
{
    return Consulta(DescricaoMotivoReajuste(), controles, colunas, bFlag, iModo, processamento, Datalink,
                    cadastroAuxiliar);
}

bool ConsultaNatJuridica(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                         int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar,
                         TTextoSQL filtro)
{
    return Consulta(DescricaoNatJuridica(), controles, colunas, bFlag, iModo, processamento, Datalink,
                    cadastroAuxiliar, TFiltroConsulta{filtro, {}});
}

bool ConsultaCNAE(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                  int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar)
{
    return Consulta(DescricaoCNAE(), controles, colunas, bFlag, iModo, processamento, Datalink, cadastroAuxiliar);
}

bool ConsultaCNAEF(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                   int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar)
{
    return Consulta(DescricaoCNAEF(), controles, colunas, bFlag, iModo, processamento, Datalink, cadastroAuxiliar);
}

bool ConsultaCBO(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                 int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar)
{
    return Consulta(DescricaoCBO(), controles, colunas, bFlag, iModo, processamento, Datalink, cadastroAuxiliar);
}

bool ConsultaFPAS(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                  int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar)
{
    return Consulta(DescricaoFPAS(), controles, colunas, bFlag, iModo, processamento, Datalink, cadastroAuxiliar);
}

bool ConsultaHorarios(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                      int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar)
{
    return Consulta(DescricaoHorarios(), controles, colunas, bFlag, iModo, processamento, Datalink, cadastroAuxiliar);
}
