// The lookups of the small code registers, CBO and fiscal CNAE codes, FPAS codes and work
// schedules: one description per table and its thin entry (declared in UnitConsultas.h).

#include "lookups/UnitConsultas.h"

#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }

// All of these are looked up by a zero-filled CODIGO and keyed by ID; the grid shows the code
// and one text column. The long texts of the activity and occupation lists are searched by
// their 80-character key (CHAVE_DESCRICAO) instead of the text shown.
struct TRegistroCodigos {
    const char* tabela;
    const char* titulo;
    const char* formulario;
    // The length to which CODIGO is zero-filled: with 3, as for the banks, code 1 is 001. It has
    // to agree with how the table stores its codes, or typed codes find no row.
    int largura;
    const char* texto = "DESCRICAO";         // shown in the grid
    const char* busca = nullptr;              // searched by text (the shown column when null)
    // A list given here replaces the default one entirely, so it must itself name CODIGO, ID, the
    // shown column and the searched column.
    QStringList colunas{};                    // every column (CODIGO, texto, ID when empty)
};

// Expands a short register entry into a full description. The entry for GE_BANCOS gives only
// "NOME" as its text, so NOME is both shown and searched, the columns become CODIGO, NOME and ID,
// and the grid heading is "Nome". The pointers in r are read only during the call, as the texts
// are copied into QStrings, so a temporary will do as the argument.
TDescricaoConsulta Descreve(const TRegistroCodigos& r)
{
    const QString texto = s(r.texto);
    const QString busca = r.busca ? s(r.busca) : texto;
    // Only a text column called exactly NOME is headed "Nome"; any other, DESCRI_CBO and
    // CHAVE_DESCRICAO included, gets "Descrição".
    return TDescricaoConsulta{
        .tabela = s(r.tabela),
        .titulo = s(r.titulo),
        .colunaCodigo = s("CODIGO"),
        .colunaDescricao = busca,
        .colunaId = s("ID"),
        .colunas = r.colunas.isEmpty() ? QStringList{s("CODIGO"), texto, s("ID")} : r.colunas,
        .colunasGrade = {s("CODIGO"), texto},
        .titulosGrade = {s("Código"), texto == QLatin1String("NOME") ? s("Nome") : s("Descrição")},
        .codigoComZeros = true,
        .larguraCodigo = r.largura,
        .formularioCadastro = s(r.formulario),
    };
}
}  // namespace

const TDescricaoConsulta& DescricaoBancos()
{
    // Descreve runs once, on the first call, and later calls return the same object. The other
    // accessors below work the same way.
    static const auto d = Descreve({"GE_BANCOS", "Consulta de Bancos", "TfrmBancosCad", 3, "NOME"});
    return d;
}

const TDescricaoConsulta& DescricaoMotivoReajuste()
{
    static const auto d = Descreve({"FP_MOTIVO_REAJUSTE", "Consulta de Motivos de Reajuste", "TfrmMotivosReajusteCad", 2});
    return d;
}

const TDescricaoConsulta& DescricaoNatJuridica()
{
    static const auto d = Descreve({"GE_NATJUR", "Consulta de Natureza Jurídica", "TfrmNatJuridicaCad", 4});
    return d;
}

const TDescricaoConsulta& DescricaoCNAE()
{
    // The grid shows DESCRICAO while the search runs on CHAVE_DESCRICAO. The column list is
    // spelled out because the default would hold only CODIGO, DESCRICAO and ID and so miss the
    // searched column.
    static const auto d = Descreve({"FP_CNAE", "Consulta de C.N.A.E.", "TfrmCNAECad", 7, "DESCRICAO", "CHAVE_DESCRICAO",
                                    {s("CODIGO"), s("DESCRICAO"), s("CHAVE_DESCRICAO"), s("ID")}});
    return d;
}

const TDescricaoConsulta& DescricaoCNAEF()
{
    // Here the key column is shown as well as searched, unlike in DescricaoCNAE; DESCRICAO is
    // still among the columns though the grid does not show it.
    static const auto d = Descreve({"FP_CNAEF", "Consulta de C.N.A.E. Fiscal", "TfrmCNAEFCad", 7, "CHAVE_DESCRICAO",
                                    "CHAVE_DESCRICAO", {s("CODIGO"), s("DESCRICAO"), s("CHAVE_DESCRICAO"), s("ID")}});
    return d;
}

const TDescricaoConsulta& DescricaoCBO()
{
    // The text column of this table is DESCRI_CBO, not DESCRICAO, so the default of texto cannot
    // be used.
    static const auto d = Descreve({"FP_CBO", "Consulta de C.B.O.", "TfrmCBOCad", 6, "DESCRI_CBO", "CHAVE_DESCRICAO",
                                    {s("CODIGO"), s("DESCRI_CBO"), s("CHAVE_DESCRICAO"), s("ID")}});
    return d;
}

const TDescricaoConsulta& DescricaoFPAS()
{
    // The nullptr makes the search fall back on DESCRICAO. It has to be written out because the
    // column list comes after it in the aggregate.
    static const auto d = Descreve({"FP_FPAS", "Consulta de F.P.A.S.", "TfrmFPASCad", 6, "DESCRICAO", nullptr,
                                    {s("CODIGO"), s("DESCRICAO"), s("ID"), s("PERC_EMPRES"), s("ISENFILAN"),
                                     s("COD_TERC"), s("PERC_TERC"), s("PERC_SAT"), s("PERC_SADE")}});
    return d;
}

const TDescricaoConsulta& DescricaoHorarios()
{
    static const auto d = Descreve({"FP_HORARIOS", "Consulta de Horários", "TfrmHorariosCad", 4, "DESCRICAO", nullptr,
                                    {s("CODIGO"), s("DESCRICAO"), s("ID"), s("ENTRADA"), s("INI_INTERVALO"),
                                     s("FIM_INTERVALO"), s("SAIDA"), s("DIA_DESC")}});
    return d;
}

const TDescricaoConsulta& DescricaoCargos()
{
    // The job's NOME is shown and searched; its DESCRICAO is only carried along as a further
    // column.
    static const auto d = Descreve({"FP_CARGOS", "Consulta de Cargos", "TfrmCargosCad", 4, "NOME", nullptr,
                                    {s("CODIGO"), s("NOME"), s("ID"), s("DESCRICAO"), s("CBO")}});
    return d;
}

const TDescricaoConsulta& DescricaoEmpresaValeTransporte()
{
    // This list equals the one Descreve would build by itself from NOME.
    static const auto d = Descreve({"FP_VT_EMPRESAS", "Consulta de Empresas de Vale Transporte",
                                    "TfrmEmpresaValeTransporteCad", 4, "NOME", nullptr,
                                    {s("CODIGO"), s("NOME"), s("ID")}});
    return d;
}

const TDescricaoConsulta& DescricaoPerimetros()
{
    static const auto d = Descreve({"FP_VT_PERIMETRO", "Consulta de Perímetros", "TfrmPerimetrosCad", 4, "DESCRICAO",
                                    nullptr, {s("CODIGO"), s("DESCRICAO"), s("ID"), s("PERIMETRO"), s("ID_EMP_VT")}});
    return d;
}

bool ConsultaAdicionalSAT(const QString& sCodigoOcorrencia, const QDate& dData)
{
    // Without a valid date the answer is false before a transaction is opened, so false means
    // either "no date" or "no row".
    if (!dData.isValid())
        return false;
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    // The date must match exactly: a row dated 1 March does not answer for 2 March. COUNT(*) gives
    // one row even when nothing matches, so toInt() yields 0 and the result is false. The code is
    // trimmed but not zero-filled, so callers pass it in its stored form.
    return selectValue(tr,
                       QStringLiteral("SELECT COUNT(*) FROM ADICIONAL_SAT_VIEW WHERE CODIGO = :CODIGO AND DATA = :DATA"),
                       {{QStringLiteral("CODIGO"), sCodigoOcorrencia.trimmed()}, {QStringLiteral("DATA"), dData}})
               .toInt()
           > 0;
}

bool ConsultaSalarios(const QString& sCodigoCargo, const QDate& dData)
{
    // Follows the same rules as ConsultaAdicionalSAT, with the job code against SALARIOS_VIEW:
    // false for an invalid date, otherwise whether a row exists for exactly that code and day.
    if (!dData.isValid())
        return false;
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    return selectValue(tr,
                       QStringLiteral("SELECT COUNT(*) FROM SALARIOS_VIEW WHERE CODIGO = :CODIGO AND DATA = :DATA"),
                       {{QStringLiteral("CODIGO"), sCodigoCargo.trimmed()}, {QStringLiteral("DATA"), dData}})
               .toInt()
           > 0;
}

// Each entry hands its description to the one lookup; the arguments are the same for all.
#define FOLHA_CONSULTA(Nome, Descricao)                                                                             \
    bool Nome(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo, int processamento,   \
              TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar)                                      \
    {                                                                                                              \
        return Consulta(Descricao(), controles, colunas, bFlag, iModo, processamento, Datalink, cadastroAuxiliar); \
    }

// Each line expands to a complete function definition, so ConsultaBancos becomes a call of
// Consulta with DescricaoBancos(). The signature in the macro must stay equal to the declarations
// in the header. ConsultaNatJuridica is written out below because it takes a filter as well.
FOLHA_CONSULTA(ConsultaBancos, DescricaoBancos)
FOLHA_CONSULTA(ConsultaMotivoReajuste, DescricaoMotivoReajuste)
FOLHA_CONSULTA(ConsultaCNAE, DescricaoCNAE)
FOLHA_CONSULTA(ConsultaCNAEF, DescricaoCNAEF)
FOLHA_CONSULTA(ConsultaCBO, DescricaoCBO)
FOLHA_CONSULTA(ConsultaFPAS, DescricaoFPAS)
FOLHA_CONSULTA(ConsultaHorarios, DescricaoHorarios)
FOLHA_CONSULTA(ConsultaCargos, DescricaoCargos)
FOLHA_CONSULTA(ConsultaEmpresaValeTransporte, DescricaoEmpresaValeTransporte)
FOLHA_CONSULTA(ConsultaPerimetros, DescricaoPerimetros)
#undef FOLHA_CONSULTA

bool ConsultaNatJuridica(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                         int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar,
                         TTextoSQL filtro)
{
    // The filter text is the whole condition. No values are bound with it, so it cannot contain a
    // named placeholder such as :ID.
    return Consulta(DescricaoNatJuridica(), controles, colunas, bFlag, iModo, processamento, Datalink,
                    cadastroAuxiliar, TFiltroConsulta{filtro, {}});
}
