/*
 * Lists the termination configurations and opens the editing form for them. The rows come from a
 * view, with codes and descriptions joined into one text and the flags turned into words by the
 * select itself. A view row is not deleted directly, so deletion is redirected to the table by id.
 * Editing goes the other way round: the selected row's code is passed to the form, which loads the
 * record with its own select.
 */
#include "payconfig/UnitRescisaoConfigCon.h"

#include "payconfig/UnitRescisaoConfigCad.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmRescisaoConfigCon, "Configuração de Rescisão", Folha);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }

// Both places of %1 are filled, so FERIAS_PROP gives "case FERIAS_PROP when 'S' then 'SIM' else
// 'NÃO' end as DESC_FERIAS_PROP". Null, like any value other than "S", is shown as "NÃO".
QString simNao(const char* coluna)
{
    return QStringLiteral("case %1 when 'S' then 'SIM' else 'NÃO' end as DESC_%1").arg(QString::fromLatin1(coluna));
}
}  // namespace

TfrmRescisaoConfigCon::TfrmRescisaoConfigCon(QWidget* parent) : TfrmPadraoCon(parent)
{
    setWindowTitle(s("Configuração de Rescisão"));
    SemRelatorio();
    // Joining text with null gives null in SQL, so a configuration without an event has an empty
    // MULTA or CSOC column instead of a lone dash. The trim removes the leading blank of
    // one-character CAGED codes.
    Datalink.SetSQL(
        s("select ID_CONFIG, COD_CONFIG, DESCRICAO, FERIAS_PROP, DEC_TERC, ARTIGO479, ARTIGO480, SAQUE_FGTS, DEST_FGTS, "
          "LEI7238_84, COD_RAIS, DESC_RAIS, COD_SEFIP, DESC_SEFIP, COD_CAGED, DESC_CAGED, ID_EVENTO_MULTA, COD_MULTA, "
          "DESC_MULTA, ID_EVENTO_CSOC, COD_CSOC, DESC_CSOC, "
          "trim(COD_RAIS) || ' - ' || DESC_RAIS as RAIS, trim(COD_SEFIP) || ' - ' || DESC_SEFIP as SEFIP, "
          "trim(COD_CAGED) || ' - ' || DESC_CAGED as CAGED, COD_MULTA || ' - ' || DESC_MULTA as MULTA, "
          "COD_CSOC || ' - ' || DESC_CSOC as CSOC, ")
        + QStringList{simNao("FERIAS_PROP"), simNao("DEC_TERC"), simNao("LEI7238_84"), simNao("ARTIGO479"),
                      simNao("ARTIGO480")}
              .join(s(", "))
        + s(", case DEST_FGTS when '1' then 'G.R.R.F.' when '2' then 'S.E.F.I.P.' else 'NENHUM' end as DESC_DEST "
            "from RESCISAO_CONFIG_VIEW"));
    Datalink.SetOrdem(s("cod_config"));
    // The key named here receives the code that mnuAlterarClick passes on; values and keys are
    // matched by position.
    SetCadastro(TfrmRescisaoConfigCad::SqlPadrao(), {s("fp_rescisao_config.codigo")});
    // The list reads the view: a configuration is deleted by its id.
    DataSetProvider.setKeyFields(s("ID_CONFIG"));
    // Deletion is the one change handled here; other kinds of update pass through untouched.
    DataSetProvider.beforeUpdateRecord = [](vcl::UpdateRecord& r) {
        if (r.kind() != vcl::UpdateKind::Delete)
            return;
        vcl::Query q(r.transaction(), s("delete from FP_rescisao_config where (id = :id_config)"));
        // A deleted row has no new values, so the id is taken from the old ones.
        q.setParam(s("id_config"), r.oldValue(s("ID_CONFIG")));
        q.execute();
        // Tells the provider that the row is dealt with, so it does not try its own delete against
        // the view.
        r.applied = true;
    };
    // The names must match the select's aliases: the DESC_ columns of the flags are those composed
    // by simNao, and DESC_DEST comes from the case on DEST_FGTS.
    DefineColunasGrade({{s("COD_CONFIG"), s("  Código  "), Qt::AlignCenter},
                        {s("DESCRICAO"), s("  Descrição  ")},
                        {s("RAIS"), s("  Rais  ")},
                        {s("SEFIP"), s("  Sefip  ")},
                        {s("CAGED"), s("  Caged  ")},
                        {s("MULTA"), s("  Evento de Multa  ")},
                        {s("CSOC"), s("  Evento de Contribuição Social  ")},
                        {s("DESC_FERIAS_PROP"), s("  Férias Prop.  ")},
                        {s("DESC_DEC_TERC"), s("  13º  ")},
                        {s("DESC_LEI7238_84"), s("  Lei 7238-84  ")},
                        {s("DESC_ARTIGO479"), s("  Artigo 479  ")},
                        {s("DESC_ARTIGO480"), s("  Artigo 480 ")},
                        {s("DESC_DEST"), s("  Destino FGTS  ")},
                        {s("SAQUE_FGTS"), s("  Saque FGTS  ")}});
    // Three digits, the same length the editing form gives to the code.
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Zeros,
                       .digitos = 3,
                       .colunaCodigo = s("COD_CONFIG"),
                       .colunaDescricao = s("DESCRICAO"),
                       .tamanhoDescricao = 80,
                       .mascaraCodigo = s("999;0;_")});
}

// The list is the Qt parent of the new form, so the form is destroyed with it at the latest.
TfrmPadraoCad* TfrmRescisaoConfigCon::CriaCadastro() { return new TfrmRescisaoConfigCad(this); }

// Does nothing on a closed or empty list, where there is no current row to take the code from.
void TfrmRescisaoConfigCon::mnuAlterarClick()
{
    if (tab.isActive() && !tab.isEmpty())
        AbreCadastro({tab.fieldByName(s("COD_CONFIG")).asString()});
}
