/*
 * Lists the general mappings with their events and opens TfrmConfiguracaoGeralCad to edit one. The
 * query here feeds the grid and the search, while the edit form's own SQL, keyed by id_evento,
 * reads the single record.
 */
#include "contabil/UnitConfiguracaoGeralCon.h"

#include <QRadioButton>

#include "contabil/UnitConfiguracaoGeralCad.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmConfiguracaoGeralCon, "Configuração Geral", Arquivos);

namespace {
QString c(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

TfrmConfiguracaoGeralCon::TfrmConfiguracaoGeralCon(QWidget* parent) : TfrmPadraoCon(parent)
{
    setWindowTitle(c("Configuração Geral "));
    // The join supplies the event's code and description, shown together as one column: code 0010
    // and FERIAS give "0010 - FERIAS". A null in either would make the whole text null.
    Datalink.SetSQL(c("select fp_intctb_config_geral.id_evento, fp_eventos.codigo||' - '||fp_eventos.descricao as Evento, "
                      "fp_eventos.codigo, fp_eventos.descricao, fp_intctb_config_geral.deb_normal, "
                      "fp_intctb_config_geral.deb_red_acesso, fp_intctb_config_geral.deb_red_auxiliar, "
                      "fp_intctb_config_geral.deb_outras, fp_intctb_config_geral.cred_normal, "
                      "fp_intctb_config_geral.cred_red_acesso, fp_intctb_config_geral.cred_red_auxiliar, "
                      "fp_intctb_config_geral.cred_outras, fp_intctb_config_geral.cod_historico, "
                      "fp_intctb_config_geral.complemento from fp_intctb_config_geral "
                      "inner join fp_eventos on fp_eventos.id = fp_intctb_config_geral.id_evento"));
    Datalink.SetOrdem(c("fp_eventos.Codigo"));
    // Takes the SQL from the edit form itself, so the two cannot drift apart; the key name must
    // match its parameter.
    SetCadastro(TfrmConfiguracaoGeralCad::SqlPadrao(), {c("id_evento")});
    // The query reads two tables, but changes go to the mapping alone and leave fp_eventos
    // untouched.
    DataSetProvider.setUpdateTable(c("FP_INTCTB_CONFIG_GERAL"));
    DataSetProvider.setKeyFields(c("ID_EVENTO"));
    DefineColunasGrade({{c("EVENTO"), c("Evento")}});
    rbtnCodigo->setText(c("&Código"));
    rbtnDesc->setText(c("&Descrição"));
    // Searching and ordering name the columns of the joined fp_eventos, so they depend on that
    // join staying in the query.
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Zeros,
                       .digitos = 4,
                       .colunaCodigo = c("fp_eventos.codigo"),
                       .colunaDescricao = c("fp_eventos.descricao"),
                       .tamanhoDescricao = 30,
                       .ordemCodigo = c("fp_eventos.Codigo"),
                       .ordemDescricao = c("fp_eventos.descricao")});
    SemRelatorio();
}

// The list is passed as the form's parent.
TfrmPadraoCad* TfrmConfiguracaoGeralCon::CriaCadastro() { return new TfrmConfiguracaoGeralCad(this); }

QString TfrmConfiguracaoGeralCon::PerguntaExclusao() const { return c("Confirma a exclusão desta Configuração Geral?"); }
