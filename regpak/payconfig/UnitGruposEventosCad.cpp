/*
 * Edits a group of events as a master row in tab with its events nested in cdsItens, beside a
 * second list of the events not in the group. The selection control moves rows between the two
 * lists, and the save writes the group and its items together. A new group carries the provisional
 * id -1 until the provider draws the real one. The available list depends on the group's id, so it
 * is reopened when the form shows, when a code loads another group and after a new group is saved.
 */
#include "payconfig/UnitGruposEventosCad.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitErroGravacao.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitEscolhaEventos.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmGruposEventosCad, "Grupos de Eventos", Folha);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
const QString Itens = QStringLiteral("ITENS");

}  // namespace

QString TfrmGruposEventosCad::SqlPadrao() { return s("Select id  ,CODIGO, DESCRICAO from  FP_EVENTOS_GRUPOS"); }

// The available events are read through a transaction and provider of their own, apart from those
// that save the group.
TfrmGruposEventosCad::TfrmGruposEventosCad(QWidget* parent)
    : TfrmPadraoCadCodigo(parent), IBTransactionDisp(GlobalDataModule.IBGeral), m_dispProvider(IBTransactionDisp)
{
    setWindowTitle(s("Grupos de Eventos"));
    DefineCodigo(s("CODIGO"), 5, QString(), s("Código"));
    dbedtCodigo->setFixedWidth(80);
    regra.exigeCodigo = true;
    dbedtDescricao = DefineDescricao(s("DESCRICAO"), 40);
    DefineConsulta(ConsultaGrupos, dbedtDescricao, QStringLiteral("DESCRICAO"));

    // The events are a nested set of the group, written under the id drawn for a new group.
    tab.addDataSetField(Itens);
    cdsItens = &tab.detail(Itens);
    vcl::DataSetProvider& itens = DataSetProvider.addDetail(Itens, s("ID_GRUPO"), s("ID"));
    itens.setSelectSql(s("select i.id as id_grupo, i.ideventos as id_evento, e.codigo as codigo_evento, "
                         "e.descricao as nome_evento from fp_eventos_grupos_itens i left outer join fp_eventos e "
                         "on e.id = i.ideventos where i.id = :id"));
    DataSetProvider.setUpdateTable(s("FP_EVENTOS_GRUPOS"));
    DataSetProvider.setKeyFields(s("ID"));
    // Level 0 is the group and the level below its items. The group row is left to the provider
    // once it has an id; the items are written here by hand.
    DataSetProvider.beforeUpdateRecord = [](vcl::UpdateRecord& r) {
        if (r.level() == 0) {
            // The provisional -1 and an unset id both fall below 1 and draw from the generator; an
            // id already drawn is kept.
            if (r.kind() == vcl::UpdateKind::Insert && r.value(s("ID")).toLongLong() < 1)
                r.setValue(s("ID"), vcl::generatorValue(r.transaction(), s("GEN_FP_EVENTOS_GRUPOS_ID")));
            return;
        }
        // An item is only added or taken out: two columns under other names.
        if (r.kind() == vcl::UpdateKind::Modify)
            return;
        // A removed row is identified by its old values, an added one by its new values.
        const bool insere = r.kind() == vcl::UpdateKind::Insert;
        vcl::Query q(r.transaction(), insere ? s("insert into fp_eventos_grupos_itens (id, ideventos) values (:g, :e)")
                                             : s("delete from fp_eventos_grupos_itens where id = :g and ideventos = :e"));
        q.setParam(s("g"), insere ? r.value(s("ID_GRUPO")) : r.oldValue(s("ID_GRUPO")));
        q.setParam(s("e"), insere ? r.value(s("ID_EVENTO")) : r.oldValue(s("ID_EVENTO")));
        q.execute();
        // Marks the row as written, so the provider does not write it again.
        r.applied = true;
    };
    Datalink.SetSQL(SqlPadrao());
    Datalink.GetKeyParams() = QStringList{s("codigo")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};
    IBTransactionDisp.setReadOnly(true);
    // For a new group the id -1 matches no item, so the subquery is empty and the whole event
    // table is offered.
    m_dispProvider.setSelectSql(s("select distinct id, codigo, descricao from fp_eventos where id not in "
                                  "(select ideventos from fp_eventos_grupos_itens where id = :ID) order by codigo"));

    escolha = new TEscolhaEventos(&cdsDisponiveis, cdsItens, pnlCampos);
    layoutCampos()->addWidget(escolha, 1);
    // A row moved into the group takes the group's current id, which may still be -1; the link
    // replaces it on saving.
    escolha->completaEscolhido = [this](vcl::RecordSet& item) {
        item.fieldByName(s("ID_GRUPO")).setValue(tab.fieldByName(s("ID")).value());
    };
    // Moving an event changes the group, so its row enters edit first. The move itself is not
    // refused here.
    escolha->antesDeMover = [this] {
        if (tab.state() == vcl::DataSetState::Browse)
            tab.edit();
        return true;
    };
    connect(dbedtDescricao, &vcl::MaskEdit::onExit, this,
            Protegido(this, [this](QWidget* p) { dbedtDescricaoExit(p); }));
    resize(760, 520);
}

// Stands for "not saved yet" and is what beforeUpdateRecord tests.
void TfrmGruposEventosCad::tabAfterInsert() { tab.fieldByName(s("ID")).setValue(qint64(-1)); }

// The base runs first: it settles whether the form is inserting and which group is loaded.
void TfrmGruposEventosCad::FormShow()
{
    TfrmPadraoCadCodigo::FormShow();
    m_novo = emInclusao();
    abreDisponiveis();
}

void TfrmGruposEventosCad::FormClose()
{
    TfrmPadraoCadCodigo::FormClose();
    cdsDisponiveis.close();
}

// The code typed belongs to an existing group, so the rule about naming a new group first no
// longer applies and the available list is that of another id.
void TfrmGruposEventosCad::CodigoCarregado()
{
    m_novo = false;
    abreDisponiveis();
}

void TfrmGruposEventosCad::abreDisponiveis()
{
    // An event is in a group once.
    cdsItens->addIndex({s("evento_grupo"), {s("ID_EVENTO"), s("ID_GRUPO")}, true, false, {}});
    // Closed and opened again because the id parameter may have changed.
    cdsDisponiveis.close();
    m_dispProvider.open(cdsDisponiveis, {{s("ID"), tab.fieldByName(s("ID")).value()}});
    escolha->Exibe();
}

void TfrmGruposEventosCad::Move(bool paraGrupo, bool todos) { escolha->Move(paraGrupo, todos); }

void TfrmGruposEventosCad::dbedtDescricaoExit(QWidget* proximo)
{
    // a new group is named before its events are chosen: says why; Shift+Tab goes back
    if (proximo != bbtnCancela && m_novo && dbedtDescricao->text().trimmed().isEmpty())
        RecusaCodigo(dbedtDescricao, QString(), this);
}

void TfrmGruposEventosCad::ChecaCampos(TErrosBotaoOk& erros)
{
    if (dbedtDescricao->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, s("Descrição."), -1, dbedtDescricao);
}

bool TfrmGruposEventosCad::bbtnOkClick()
{
    // Disabled during the save so that a second click cannot start another; enabled again whether
    // it succeeds or fails.
    bbtnOk->setEnabled(false);
    escolha->edtPesquisa->clear();
    const bool salvo = Grava();
    // A new group saved: the next one starts with every event available.
    if (salvo && emInclusao()) {
        m_novo = true;
        abreDisponiveis();
    }
    bbtnOk->setEnabled(true);
    return salvo;
}
