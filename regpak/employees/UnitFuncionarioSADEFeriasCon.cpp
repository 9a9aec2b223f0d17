/*
 * Lists the vacation periods of one person and works out, for each, the days due, taken and still
 * to take. The query brings the stored values and the sum of the enjoyment lines, and
 * tab.onCalcFields derives the rest through the vacation helpers. SetContextoFuncionario narrows
 * the list to a person and has to come before the form is shown; the same context is passed on to
 * the editing form.
 */
#include "employees/UnitFuncionarioSADEFeriasCon.h"

#include <QRadioButton>

#include "controls/MaskEdit.h"
#include "employees/UnitFuncionarioSADEFeriasCad.h"
#include "helpers/UnitFuncoesFerias.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmFuncionarioSADEFeriasCon, "Cadastro de Férias", Funcionarios);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }

// Used for the first listing, for the search by period and again when that search closes, so all
// three agree.
const QString OrdemRecentes = s("periodo_aquis_ini desc");
}  // namespace

// Shared by this list and the editing form; the name is cut to 40 characters.
QString TituloFerias(const TContextoFuncionario& funcionario)
{
    return s("Cadastro de Férias: ") + funcionario.Codigo + s(" - ") + funcionario.NomeRed.left(40);
}

TfrmFuncionarioSADEFeriasCon::TfrmFuncionarioSADEFeriasCon(QWidget* parent) : TfrmPadraoCon(parent)
{
    setWindowTitle(s("Cadastro de Férias"));
    // Each enjoyment line counts both ends, so 1 to 20 May adds 20, and a period without lines
    // gives 0 rather than null. The discount flag leaves the query as SIM or NÃO, and the
    // calculation below compares with SIM, so the two must change together.
    Datalink.SetSQL(s("select f.id as id_ferias, f.id_func_sade, f.periodo_aquis_ini, f.periodo_aquis_fim, "
                      "coalesce(f.falta_no_periodo, 0) as falta_no_periodo, "
                      "iif(f.desconta_faltas = 'S', 'SIM', 'NÃO') as desconta_faltas, "
                      "coalesce((select sum(g.gozo_fim - g.gozo_ini + 1) from fp_func_sade_ferias_gozo g "
                      "where g.id_ferias = f.id), 0) as gozados from fp_funcionario_sade_ferias f"));
    // No person yet: nothing to list until one is handed over.
    Datalink.SetFiltro(s("f.id_func_sade = :ID_FUNC_SADE"), {{s("ID_FUNC_SADE"), qint64(-1)}});
    Datalink.SetOrdem(OrdemRecentes);
    DataSetProvider.setUpdateTable(s("FP_FUNCIONARIO_SADE_FERIAS"));
    DataSetProvider.setKeyFields(s("ID_FERIAS"));
    // Calculated in the order the grid shows them.
    tab.addCalculatedField(s("DIAS_TOTAL_GOZAR"), vcl::FieldType::Integer);
    tab.addCalculatedField(s("DIAS_GOZADOS"), vcl::FieldType::Integer);
    tab.addCalculatedField(s("DIAS_A_GOZAR"), vcl::FieldType::Double);
    // The days due follow the counted absences only when they are discounted; the days still to
    // take grow with the months the period has run.
    tab.onCalcFields = [](vcl::RecordSet& rs) {
        const bool desconta = rs.fieldByName(s("DESCONTA_FALTAS")).asString() == s("SIM");
        // With 8 absences and the flag at NÃO, the helper receives 0.0; with SIM it receives 8.0.
        const int total = FeriasDiasRetirar(desconta ? rs.fieldByName(s("FALTA_NO_PERIODO")).asDouble() : 0.0);
        const int gozados = rs.fieldByName(s("GOZADOS")).asInt();
        rs.fieldByName(s("DIAS_TOTAL_GOZAR")).setValue(total);
        rs.fieldByName(s("DIAS_GOZADOS")).setValue(gozados);
        rs.fieldByName(s("DIAS_A_GOZAR"))
            .setValue(FeriasDiasAGozarProporcional(rs.fieldByName(s("PERIODO_AQUIS_INI")).asDate(),
                                                   rs.fieldByName(s("PERIODO_AQUIS_FIM")).asDate(), total,
                                                   gozados));
    };
    tab.afterOpen = [](vcl::RecordSet& rs) {
        rs.fieldByName(s("FALTA_NO_PERIODO")).setDisplayFormat(s("##0.00"));
        rs.fieldByName(s("DIAS_A_GOZAR")).setDisplayFormat(s("##0.00"));
    };
    DefineColunasGrade({{s("PERIODO_AQUIS_INI"), s("Data Inicial"), Qt::AlignCenter},
                        {s("PERIODO_AQUIS_FIM"), s("Data Final"), Qt::AlignCenter},
                        {s("FALTA_NO_PERIODO"), s("Faltas Período"), Qt::AlignRight},
                        {s("DESCONTA_FALTAS"), s("Desconta Faltas"), Qt::AlignCenter},
                        {s("DIAS_TOTAL_GOZAR"), s("Dias Total Gozar"), Qt::AlignRight},
                        {s("DIAS_GOZADOS"), s("Dias Gozados"), Qt::AlignRight},
                        {s("DIAS_A_GOZAR"), s("Dias a Gozar"), Qt::AlignRight}});

    // One search: a period of start dates.
    rbtnCodigo->setText(s("Data Inicial Aq&uisição"));
    rbtnDesc->hide();
    CriaPesquisaPeriodo(s("periodo_aquis_ini"), false, OrdemRecentes);
    // The editing form opens with its own select and is keyed by id, the single value that
    // mnuAlterarClick supplies.
    SetCadastro(TfrmFuncionarioSADEFeriasCad::SqlPadrao(), {s("id")});
    SemRelatorio();
    resize(840, 420);
}

// Replaces the initial -1 with the real person. The base call stores the context that FormShow and
// PreparaCadastro read later.
void TfrmFuncionarioSADEFeriasCon::SetContextoFuncionario(const TContextoFuncionario& contexto)
{
    TComFuncionario::SetContextoFuncionario(contexto);
    Datalink.SetFiltro(s("f.id_func_sade = :ID_FUNC_SADE"), {{s("ID_FUNC_SADE"), contexto.IDFuncSADE}});
}

void TfrmFuncionarioSADEFeriasCon::FormShow()
{
    // Without a person it returns before the base class shows the list.
    if (!ExigeFuncionario(this))
        return;
    setWindowTitle(TituloFerias(ContextoFuncionario()));
    TfrmPadraoCon::FormShow();
}

void TfrmFuncionarioSADEFeriasCon::rbtnCodigoClick() { AtivaPesquisaPeriodo(s("periodo_aquis_ini")); }

void TfrmFuncionarioSADEFeriasCon::ProcuraExibida(bool visivel)
{
    TfrmPadraoCon::ProcuraExibida(visivel);
    if (visivel)
        return;
    // Closed: every period of the person again, the newest first.
    Datalink.GetKeyParams() = {s("periodo_aquis_ini")};
    Datalink.GetKeyParamsValues() = {QString()};
    Datalink.SetOrdem(OrdemRecentes);
    Reload();
}

// The list is the parent, so Qt destroys the form with it at the latest.
TfrmPadraoCad* TfrmFuncionarioSADEFeriasCon::CriaCadastro() { return new TfrmFuncionarioSADEFeriasCad(this); }

void TfrmFuncionarioSADEFeriasCon::PreparaCadastro(TfrmPadraoCad* cadastro)
{
    // The cast relies on CriaCadastro creating this very class; if one changes, so must the other.
    static_cast<TfrmFuncionarioSADEFeriasCad*>(cadastro)->SetContextoFuncionario(ContextoFuncionario());
}

void TfrmFuncionarioSADEFeriasCon::mnuAlterarClick()
{
    // With no current row there is no id to open.
    if (!tab.isActive() || tab.isEmpty())
        return;
    AbreCadastro({tab.fieldByName(s("ID_FERIAS")).asString()});
}
