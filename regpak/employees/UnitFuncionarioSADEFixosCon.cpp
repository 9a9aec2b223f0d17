/*
 * Lists the fixed events of one insured person and opens the edit form to include or change one.
 * The person arrives through SetContextoFuncionario, which narrows the filter before FormShow
 * loads the list. Searching works by event code, by description or by a period of start dates, and
 * closing the search panel restores the full list. After the edit form closes, the list is read
 * again.
 */
#include "employees/UnitFuncionarioSADEFixosCon.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

#include "controls/MaskEdit.h"
#include "employees/UnitFuncionarioSADEFixosCad.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmFuncionarioSADEFixosCon, "Eventos fixos", Funcionarios);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

TfrmFuncionarioSADEFixosCon::TfrmFuncionarioSADEFixosCon(QWidget* parent) : TfrmPadraoCon(parent)
{
    setWindowTitle(s("Eventos fixos"));
    // The joined text is for display only. Code and description are also selected separately for
    // the searches, and the id columns for the key.
    Datalink.SetSQL(s("select codigo_evento || ' - ' || desc_evento as evento, id_func_sade, id_evento, data_inicial, "
                      "data_final, codigo_func_sade, codigo_evento, referencia, valor, desc_evento from func_sade_fixos_view"));
    // No person yet: nothing to list until one is handed over.
    Datalink.SetFiltro(s("id_func_sade = :ID_FUNC_SADE"), {{s("ID_FUNC_SADE"), qint64(-1)}});
    Datalink.SetOrdem(s("id_evento, data_inicial"));
    // Rows are read from a view, while updates are directed to the underlying table by its three
    // key columns.
    DataSetProvider.setUpdateTable(s("FP_FUNCIONARIO_SADE_FIXOS"));
    DataSetProvider.setKeyFields(s("ID_FUNC_SADE;ID_EVENTO;DATA_INICIAL"));
    tab.afterOpen = [](vcl::RecordSet& rs) {
        rs.fieldByName(s("REFERENCIA")).setDisplayFormat(s("##0.00"));
        rs.fieldByName(s("VALOR")).setDisplayFormat(s("########0.00"));
    };
    DefineColunasGrade({{s("EVENTO"), s("Código/Descrição Evento")},
                        {s("DATA_INICIAL"), s("Data Inicial"), Qt::AlignCenter},
                        {s("DATA_FINAL"), s("Data Final"), Qt::AlignCenter},
                        {s("REFERENCIA"), s("Referência"), Qt::AlignRight},
                        {s("VALOR"), s("Valor"), Qt::AlignRight}});

    rbtnCodigo->setText(s("Códig&o Evento"));
    rbtnDesc->setText(s("De&scrição Evento"));
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Zeros,
                       .digitos = 4,
                       .colunaCodigo = s("codigo_evento"),
                       .colunaDescricao = s("desc_evento"),
                       .tamanhoDescricao = 30,
                       .mascaraCodigo = s("9999;0;_")});
    rbtnData = new QRadioButton(s("&Data Inicial"), PnlProcura);
    rbtnData->setObjectName(s("rbtnData"));
    // The cast is unchecked: the first item of the search layout has to be a QHBoxLayout, and
    // position 2 puts the date option third in it.
    static_cast<QHBoxLayout*>(layoutProcura()->itemAt(0)->layout())->insertWidget(2, rbtnData);
    connect(rbtnData, &QRadioButton::clicked, this, [this] { AtivaPesquisaPeriodo(s("data_inicial")); });
    CriaPesquisaPeriodo(s("codigo_evento"));
    SemRelatorio();
    resize(640, 420);
}

// Replaces the filter of person -1 set in the constructor. It does not load anything itself, so it
// belongs before the form is shown.
void TfrmFuncionarioSADEFixosCon::SetContextoFuncionario(const TContextoFuncionario& contexto)
{
    TComFuncionario::SetContextoFuncionario(contexto);
    Datalink.SetFiltro(s("id_func_sade = :ID_FUNC_SADE"), {{s("ID_FUNC_SADE"), contexto.IDFuncSADE}});
}

void TfrmFuncionarioSADEFixosCon::FormShow()
{
    if (!ExigeFuncionario(this))
        return;
    const TContextoFuncionario& f = ContextoFuncionario();
    setWindowTitle(s("Cadastro de Fixos: ") + f.Codigo + s(" - ") + f.NomeRed);
    TfrmPadraoCon::FormShow();
}

// The period search is switched off first, so the base class starts its code search without it.
void TfrmFuncionarioSADEFixosCon::rbtnCodigoClick()
{
    DesativaPesquisaPeriodo();
    TfrmPadraoCon::rbtnCodigoClick();
}

void TfrmFuncionarioSADEFixosCon::rbtnDescClick()
{
    DesativaPesquisaPeriodo();
    TfrmPadraoCon::rbtnDescClick();
}

void TfrmFuncionarioSADEFixosCon::ProcuraExibida(bool visivel)
{
    TfrmPadraoCon::ProcuraExibida(visivel);
    if (visivel)
        return;
    // Closed: the person's whole list again.
    Datalink.GetKeyParams() = {s("codigo_evento")};
    Datalink.GetKeyParamsValues() = {QString()};
    Datalink.SetOrdem(s("id_evento, data_inicial"));
    Reload();
}

// Database, person and key must all be set before exec(), because the form uses them as it opens.
void TfrmFuncionarioSADEFixosCon::abreCadastro(const QStringList& chave)
{
    auto cadastro = std::make_unique<TfrmFuncionarioSADEFixosCad>(this);
    cadastro->IBTransaction.setDatabase(IBTransaction.database());
    cadastro->SetContextoFuncionario(ContextoFuncionario());
    cadastro->Datalink.GetKeyParamsValues() = chave;
    cadastro->exec();
    // The edit form is destroyed before the list reloads, so its transaction object no longer
    // exists by then.
    cadastro.reset();
    PostReload();
}

// Three empty key values open the form on a new row.
void TfrmFuncionarioSADEFixosCon::mnuIncluirClick() { abreCadastro({QString(), QString(), QString()}); }

void TfrmFuncionarioSADEFixosCon::mnuAlterarClick()
{
    if (!tab.isActive() || tab.isEmpty())
        return;
    // Same order as the key parameters of the edit form, with the date passed as text, for example
    // 01/06/2024.
    abreCadastro({tab.fieldByName(s("ID_FUNC_SADE")).asString(), tab.fieldByName(s("ID_EVENTO")).asString(),
                  tab.fieldByName(s("DATA_INICIAL")).asDate().toString(s("dd/MM/yyyy"))});
}
