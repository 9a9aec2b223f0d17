/*
 * Lists the rows of dependentes_view that belong to one responsible person and opens
 * TfrmDependentesCad on the chosen one. SetContextoFuncionario has to run before the form is
 * shown: it points the filter at the person, and FormShow stops when no person was given. The same
 * context is then passed on to the edit form, so list and form work on the same person.
 */
#include "employees/UnitDependentesCon.h"

#include <QRadioButton>

#include "employees/UnitDependentesCad.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmDependentesCon, "Cadastro de Dependentes", Funcionarios);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }

// The view names the responsible person ID_PESSOAS.
const QString Filtro = s("id_pessoas = :ID_PESSOAS");
}  // namespace

QString TituloDependentes(const TContextoFuncionario& funcionario)
{
    return s("Cadastro de Dependentes: ") + funcionario.Codigo + s(" - ") + funcionario.NomeRed;
}

TfrmDependentesCon::TfrmDependentesCon(QWidget* parent) : TfrmPadraoCon(parent)
{
    setWindowTitle(s("Cadastro de Dependentes"));
    Datalink.SetSQL(s("select id, codigo, id_pessoas, id_pessoa_resp, nome, "
                      "codigo_grau_parentesco || ' - ' || desc_grau_parentesco as parentesco from dependentes_view"));
    // No person yet: nothing to list until one is handed over.
    Datalink.SetFiltro(Filtro, {{s("ID_PESSOAS"), qint64(-1)}});
    Datalink.SetOrdem(s("codigo"));
    // A dependant is deleted only as a dependant of this person; its person stays.
    DataSetProvider.setUpdateTable(s("FP_DEPENDENTES"));
    // The pair limits a delete to the link with this responsible person, so both columns must stay
    // in the select above.
    DataSetProvider.setKeyFields(s("ID;ID_PESSOA_RESP"));
    DefineColunasGrade({{s("CODIGO"), s("Código"), Qt::AlignCenter}, {s("NOME"), s("Nome")}, {s("PARENTESCO"), s("Parentesco")}});
    rbtnCodigo->setText(s("Có&digo"));
    rbtnDesc->setText(s("&Nome"));
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Zeros,
                       .digitos = 3,
                       .colunaCodigo = s("codigo"),
                       .colunaDescricao = s("nome"),
                       .tamanhoDescricao = 50,
                       .mascaraCodigo = s("999;0;_")});
    // mnuAlterarClick passes its values in this order: code first, then responsible person.
    SetCadastro(TfrmDependentesCad::SqlPadrao(), {s("d.codigo"), s("d.id_pessoa_resp")});
    SemRelatorio();
    resize(640, 420);
}

void TfrmDependentesCon::SetContextoFuncionario(const TContextoFuncionario& contexto)
{
    TComFuncionario::SetContextoFuncionario(contexto);
    // Replaces the -1 set by the constructor, so the next load brings this person's rows.
    Datalink.SetFiltro(Filtro, {{s("ID_PESSOAS"), contexto.IDPessoas}});
}

void TfrmDependentesCon::FormShow()
{
    // Without a person the base FormShow is not reached.
    if (!ExigeFuncionario(this))
        return;
    setWindowTitle(TituloDependentes(ContextoFuncionario()));
    TfrmPadraoCon::FormShow();
}

void TfrmDependentesCon::ProcuraExibida(bool visivel)
{
    TfrmPadraoCon::ProcuraExibida(visivel);
    // Key, value and order are all put back before Reload, since a search by name may have changed
    // them.
    if (visivel)
        return;
    // Closed: every dependant of the person again, by code.
    Datalink.GetKeyParams() = {s("codigo")};
    Datalink.GetKeyParamsValues() = {QString()};
    Datalink.SetOrdem(s("codigo"));
    Reload();
}

TfrmPadraoCad* TfrmDependentesCon::CriaCadastro() { return new TfrmDependentesCad(this); }

void TfrmDependentesCon::PreparaCadastro(TfrmPadraoCad* cadastro)
{
    // The cast holds because CriaCadastro creates no other class; change both together.
    static_cast<TfrmDependentesCad*>(cadastro)->SetContextoFuncionario(ContextoFuncionario());
}

void TfrmDependentesCon::mnuAlterarClick()
{
    if (!tab.isActive() || tab.isEmpty())
        return;
    AbreCadastro({tab.fieldByName(s("CODIGO")).asString(), tab.fieldByName(s("ID_PESSOA_RESP")).asString()});
}
