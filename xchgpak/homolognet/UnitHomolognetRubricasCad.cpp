/*
 * Edits a rubric together with the payroll events mapped to it, where the mapping is not a table
 * but a column of fp_eventos. Events move in memory between the list of available ones and the set
 * nested in the rubric's row, and nothing reaches the database until OK applies the changes. The
 * constructor wires this through callbacks, and the available list is read again on showing the
 * form, on loading a code and after saving a new rubric.
 */
#include "homolognet/UnitHomolognetRubricasCad.h"

#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitEscolhaEventos.h"
#include "forms/UnitMontador.h"

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
const QString Eventos = QStringLiteral("EVENTOS");
}  // namespace

// A column name cannot be a query parameter, so tabela and coluna become part of the SQL and must
// be plain identifiers. GravaRubrica is pure virtual and may be called only from the callbacks,
// never directly in this constructor.
TfrmHomolognetRubricasCad::TfrmHomolognetRubricasCad(QWidget* parent, const QString& tabela, const QString& coluna)
    : TfrmPadraoCadCodigo(parent), IBTransactionEventos(GlobalDataModule.IBGeral), m_dispProvider(IBTransactionEventos)
{
    DefineCodigo(s("CODIGO"), 3, QString(), s("Código"));
    Dica(Largura(dbedtCodigo, 80), s("Código do Grupo| Informe o código do grupo. F2 - Consulta."));
    regra.exigeCodigo = true;
    regra.recusaZero = true;
    dbedtDescricao = DefineDescricao(s("DESCRICAO"), 200);

    // The mapped events are a nested set of the rubric; each one added or taken out becomes an
    // update of the event's column, in the apply that writes the rubric.
    tab.addDataSetField(Eventos);
    // Points into tab's own nested set, so the field has to be added first.
    TabCDS = &tab.detail(Eventos);
    vcl::DataSetProvider& eventos = DataSetProvider.addDetail(Eventos, s("ID_GRUPO"), s("ID"));
    eventos.setSelectSql(s("select e.%1 as id_grupo, e.id as id_evento, e.codigo as codigo_evento, "
                           "e.descricao as nome_evento from fp_eventos e where e.%1 = :id order by e.codigo")
                             .arg(coluna));
    DataSetProvider.setUpdateTable(tabela);
    DataSetProvider.setKeyFields(s("ID"));
    const QString atribui = s("update fp_eventos set %1 = :r where id = :e").arg(coluna);
    // Level 0 is the rubric, and the level below is its events. Setting applied tells the provider
    // that the row is dealt with, which keeps it from writing the row itself.
    DataSetProvider.beforeUpdateRecord = [this, atribui](vcl::UpdateRecord& r) {
        if (r.level() == 0) {
            if (!GravaRubrica())
                r.applied = true;
            else if (r.kind() == vcl::UpdateKind::Insert && r.value(s("ID")).toLongLong() < 1)
                r.setValue(s("ID"), vcl::generatorValue(r.transaction(), s("GEN_FP_HOMNET_RUB_EXT_ID")));
            return;
        }
        r.applied = true;
        if (r.kind() == vcl::UpdateKind::Modify)
            return;
        // Adding event 57 to rubric 9 sets its column to 9; taking it out binds a null QVariant
        // and clears the column. A deleted row is identified by its old value.
        const bool atribuido = r.kind() == vcl::UpdateKind::Insert;
        vcl::Query q(r.transaction(), atribui);
        q.setParam(s("r"), atribuido ? r.value(s("ID_GRUPO")) : QVariant());
        q.setParam(s("e"), atribuido ? r.value(s("ID_EVENTO")) : r.oldValue(s("ID_EVENTO")));
        q.execute();
    };
    IBTransactionEventos.setReadOnly(true);

    escolha = new TEscolhaEventos(&ClientDataSetEventos, TabCDS, pnlCampos,
                                  {.disponiveis = "DBGridEventos",
                                   .itens = "DBGridItens",
                                   .incluir = "btnDir_Um",
                                   .incluirTodos = "btnDir_Todos",
                                   .excluir = "btnEsq_Um",
                                   .excluirTodos = "btnEsq_Todos",
                                   .codigo = "rbtnCodigo",
                                   .descricao = "rbtnNome",
                                   .pesquisa = "medtProc"});
    layoutCampos()->addWidget(escolha, 1);
    // An event is mapped to a rubric once.
    tab.afterOpen = [this](vcl::RecordSet&) {
        TabCDS->addIndex({s("chave_idx"), {s("ID_EVENTO"), s("ID_GRUPO")}, true, false, {}});
    };
    escolha->completaEscolhido = [this](vcl::RecordSet& item) {
        item.fieldByName(s("ID_GRUPO")).setValue(tab.fieldByName(s("ID")).value());
    };
    // Returning false cancels the move. Otherwise a rubric that is only being browsed is put in
    // edit, because the move changes rows nested in it.
    escolha->antesDeMover = [this] {
        if (!GravaRubrica() && registroNovo())
            return false;  // no Homolognet rubric to map to
        if (tab.state() == vcl::DataSetState::Browse)
            tab.edit();
        return true;
    };
    resize(760, 560);
}

QString TfrmHomolognetRubricasCad::SqlDisponiveis() const
{
    // An event already mapped in either column is not free, so it is not offered here.
    return s("select distinct id, codigo, descricao from fp_eventos where id_homnet_ri is null and "
             "id_homnet_re is null order by codigo");
}

// A provisional id: the apply replaces any value below 1 with one from the generator.
void TfrmHomolognetRubricasCad::tabAfterInsert() { tab.fieldByName(s("ID")).setValue(qint64(-1)); }

void TfrmHomolognetRubricasCad::FormShow()
{
    TfrmPadraoCadCodigo::FormShow();
    AbreDisponiveis();
}

void TfrmHomolognetRubricasCad::FormClose()
{
    TfrmPadraoCadCodigo::FormClose();
    ClientDataSetEventos.close();
}

void TfrmHomolognetRubricasCad::CodigoCarregado() { AbreDisponiveis(); }

// The database still shows an event as free until OK, so those moved in must be filtered out here.
// With 4, 7 and 9 free and 7 already moved in, the list shows 4 and 9.
void TfrmHomolognetRubricasCad::AbreDisponiveis()
{
    ClientDataSetEventos.close();
    m_dispProvider.setSelectSql(SqlDisponiveis());
    m_dispProvider.open(ClientDataSetEventos);
    // An event already moved into the rubric is not offered twice.
    QSet<qint64> escolhidos;
    const int colEvento = TabCDS->fieldIndex(s("ID_EVENTO"));
    for (int i = 0; i < TabCDS->recordCount(); ++i)
        escolhidos.insert(TabCDS->valueAt(i, colEvento).toLongLong());
    ClientDataSetEventos.first();
    // After a removal the cursor is already on the following row; advancing there as well would
    // skip one.
    while (!ClientDataSetEventos.eof()) {
        if (escolhidos.contains(ClientDataSetEventos.fieldByName(s("ID")).asInt64()))
            ClientDataSetEventos.remove();
        else
            ClientDataSetEventos.next();
    }
    // Makes the filtered list the starting point, so the removals above do not remain as pending
    // changes.
    ClientDataSetEventos.mergeChangeLog();
    escolha->Exibe();
}

void TfrmHomolognetRubricasCad::ChecaCampos(TErrosBotaoOk& erros)
{
    if (dbedtDescricao->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, s("Descrição."), -1, dbedtDescricao);
}

bool TfrmHomolognetRubricasCad::bbtnOkClick()
{
    if (!GravaRubrica() && registroNovo()) {
        // No Homolognet rubric was shown: nothing to assign.
        reject();
        return false;
    }
    // Disabled while saving, so a second click cannot start another save.
    bbtnOk->setEnabled(false);
    escolha->edtPesquisa->clear();
    const bool salvo = Grava();
    if (salvo && emInclusao())
        AbreDisponiveis();  // the next new rubric
    bbtnOk->setEnabled(true);
    return salvo;
}
