/*
 * Edits a named list of companies by moving rows between two grids: companies still available
 * (tabEmp) and members of the list (tabFila, nested in the list row). Buttons, double click, Enter
 * and the code range all go through incluiEmpresa and excluiEmpresa, which add to one side before
 * removing from the other; inverting appends its members directly. The moves stay in memory until
 * OK, when the provider's update hook writes the list and its members. After each load,
 * preparaMembros must run before abreEmpresas, because the available companies are selected by the
 * list's id.
 */
#include "companies/UnitFilasCad.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

#include "Mensagens.h"
#include "core/GlobalDataModule.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "controls/LookupComboBox.h"
#include "forms/UnitErroGravacao.h"
#include "forms/UnitListasTransferencia.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmFilasCad, "Cadastro de Fila", Empresas);

namespace {
const QString Membros = QStringLiteral("FILA");

// Enter in a grid moves its selection, as a double click does.
class EnterNaGrade : public QObject {
public:
    EnterNaGrade(QObject* parent, std::function<void()> acao) : QObject(parent), m_acao(std::move(acao)) {}
    // Returning true consumes Enter, so the grid does not also act on it. Other events return
    // false and reach the grid as usual.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                m_acao();
                return true;
            }
        }
        return false;
    }

private:
    std::function<void()> m_acao;
};
}  // namespace

TfrmFilasCad::TfrmFilasCad(QWidget* parent)
    : TfrmPadraoCad(parent), IBTransactionEmp(GlobalDataModule.IBGeral), m_empProvider(IBTransactionEmp)
{
    setWindowTitle(QStringLiteral("Cadastro de Fila"));

    // The members are a nested set of the list row, applied with it under the id drawn for it.
    tab.addDataSetField(Membros);
    // tabFila points into tab's nested data, so the field must be added first and the members live
    // and are saved with the list row.
    tabFila = &tab.detail(Membros);
    vcl::DataSetProvider& membros = DataSetProvider.addDetail(Membros, QStringLiteral("ID_FILA"), QStringLiteral("ID_FILA"));
    membros.setSelectSql(QStringLiteral("select id_fila, nome_fila, id_empresa, codigo_empresa, nome_empresa "
                                        "from filas_view where id_fila = :ID_FILA"));
    membros.setKeyFields(QStringLiteral("ID_FILA;ID_EMPRESA"));
    DataSetProvider.setUpdateTable(QStringLiteral("GE_FILAS"));
    DataSetProvider.setKeyFields(QStringLiteral("ID_FILA"));
    // Runs for each changed row while saving. Level 0 is the list itself; deeper rows are members.
    // The list must come first, because its insert draws the id that the new members need.
    DataSetProvider.beforeUpdateRecord = [this](vcl::UpdateRecord& r) {
        if (r.level() == 0) {
            // A new list carries -1 until it is saved, so any id below 1 means one must be drawn.
            // If the generator returns 57, the list row gets 57 and m_idSorteado keeps it for the
            // member rows.
            if (r.kind() == vcl::UpdateKind::Insert && r.value(QStringLiteral("ID_FILA")).toLongLong() < 1) {
                m_idSorteado = vcl::generatorValue(r.transaction(), QStringLiteral("gen_ge_filas_id"));
                r.setValue(QStringLiteral("ID_FILA"), m_idSorteado);
            }
            return;
        }
        // Members are only inserted and removed, two columns each.
        const bool insere = r.kind() == vcl::UpdateKind::Insert;
        if (r.kind() == vcl::UpdateKind::Modify)
            return;
        // A deleted member is identified by its old values, an inserted one by its new values.
        // Members of a new list were added with ID_FILA -1, which is replaced by the id just
        // drawn; members added to an existing list already carry the real id.
        qint64 fila = (insere ? r.value(QStringLiteral("ID_FILA")) : r.oldValue(QStringLiteral("ID_FILA"))).toLongLong();
        if (insere && fila < 1) {
            fila = m_idSorteado;
            r.setValue(QStringLiteral("ID_FILA"), fila);
        }
        // The rows are read from filas_view but written to ge_empresas_filas, hence the explicit
        // statements. The insert names no columns, so the table must keep exactly these two
        // columns in this order.
        vcl::Query q(r.transaction(), insere ? QStringLiteral("insert into ge_empresas_filas values (:id_fila,:id_empresa)")
                                             : QStringLiteral("delete from ge_empresas_filas where id_fila = :id_fila "
                                                              "and id_empresa = :id_empresa"));
        q.setParam(QStringLiteral("id_fila"), fila);
        q.setParam(QStringLiteral("id_empresa"),
                   insere ? r.value(QStringLiteral("ID_EMPRESA")) : r.oldValue(QStringLiteral("ID_EMPRESA")));
        q.execute();
        // Marks the row as already written, so that the provider does not produce its own
        // statement for it.
        r.applied = true;
    };
    Datalink.SetSQL(SqlPadrao());
    Datalink.GetKeyParams() = QStringList{QStringLiteral("id")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};

    // Leaves out companies that are already members, so a company starts on only one side. For a
    // new list, ID_FILA is -1, which matches no drawn id, so every company is offered.
    m_empProvider.setSelectSql(QStringLiteral("select distinct E.id, E.codigo, E.nome from  ge_empresas E "
                                              "where E.id not in (select EF.id_empresa from ge_empresas_filas EF "
                                              "where EF.id_fila = :ID_FILA) order by E.codigo"));

    auto* topo = new QHBoxLayout;
    dbedtNome = Largura(TMontador(pnlCampos, nullptr, &tab).chave("dbedtNome", "NOME", QString()), 200);
    dbedtNome->setMaxLength(20);
    dbedtNome->setUpperCase(true);
    topo->addWidget(new QLabel(QStringLiteral("Nome"), pnlCampos));
    topo->addWidget(dbedtNome);
    topo->addStretch();
    layoutCampos()->addLayout(topo);

    auto* g = new QGridLayout;
    layoutCampos()->addLayout(g, 1);
    auto grade = [this](const char* nome, vcl::RecordSet* rs) {
        auto* d = new vcl::DBGrid(pnlCampos);
        d->setObjectName(QString::fromLatin1(nome));
        d->setDataSet(rs);
        // Extended selection of whole rows lets one click on a move button carry several
        // companies.
        d->setSelectionMode(QAbstractItemView::ExtendedSelection);
        d->setSelectionBehavior(QAbstractItemView::SelectRows);
        return d;
    };
    dbgEmpresas = grade("dbgEmpresas", &tabEmp);
    dbgFila = grade("dbgFila", tabFila);
    g->addWidget(new QLabel(QStringLiteral("Cadastro Geral de Empresas"), pnlCampos), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Empresas Selecionadas"), pnlCampos), 0, 2);
    g->addWidget(dbgEmpresas, 1, 0);
    g->addWidget(dbgFila, 1, 2);
    lblTotalEmpresas = new QLabel(QStringLiteral("0"), pnlCampos);
    lblTotalFila = new QLabel(QStringLiteral("0"), pnlCampos);
    auto total = [this](QLabel* l) {
        auto* h = new QHBoxLayout;
        h->addWidget(new QLabel(QStringLiteral("Total:"), pnlCampos));
        h->addWidget(l);
        h->addStretch();
        return h;
    };
    g->addLayout(total(lblTotalEmpresas), 2, 0);
    g->addLayout(total(lblTotalFila), 2, 2);

    auto* meio = new QVBoxLayout;
    auto botao = [this, meio](const QString& texto, const QString& dica) {
        auto* b = new QPushButton(texto, pnlCampos);
        b->setToolTip(dica);
        b->setFixedWidth(40);
        meio->addWidget(b);
        return b;
    };
    meio->addStretch();
    btnIncluir = botao(QStringLiteral(">"), QStringLiteral("Incluir Empresa na Fila"));
    btnIncluirTodas = botao(QStringLiteral(">>"), QStringLiteral("Incluir Todas as Empresas na Fila"));
    btnExcluir = botao(QStringLiteral("<"), QStringLiteral("Excluir Empresa da Fila"));
    btnExcluirTodas = botao(QStringLiteral("<<"), QStringLiteral("Excluir Todas as Empresas da Fila"));
    btnInverter = botao(QStringLiteral("<>"), QStringLiteral("Inverter"));
    btnInverter->setObjectName(QStringLiteral("btnInverter"));
    meio->addStretch();
    g->addLayout(meio, 1, 1);

    auto* baixo = new QHBoxLayout;
    auto rotulo = [this](const QString& texto, QWidget* edit) {
        auto* l = new QLabel(texto, pnlCampos);
        l->setBuddy(edit);
        return l;
    };
    auto* digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), this);
    auto edit = [this](const char* nome, int largura) {
        auto* e = new vcl::MaskEdit(pnlCampos);
        e->setObjectName(QString::fromLatin1(nome));
        e->setFixedWidth(largura);
        return e;
    };
    edtCodigoPesq = edit("edtCodigoPesq", 60);
    edtCodigoPesq->setValidator(digitos);
    edtCodigoPesq->setMaxLength(4);
    edtNomePesq = edit("edtNomePesq", 160);
    baixo->addWidget(rotulo(QStringLiteral("Có&digo"), edtCodigoPesq));
    baixo->addWidget(edtCodigoPesq);
    baixo->addWidget(rotulo(QStringLiteral("&Nome "), edtNomePesq));
    baixo->addWidget(edtNomePesq);
    edtInicial = edit("edtInicial", 50);
    edtFinal = edit("edtFinal", 50);
    for (vcl::MaskEdit* e : {edtInicial, edtFinal}) {
        e->setValidator(digitos);
        e->setMaxLength(4);
        // Pads the code on leaving the field, so 7 becomes 0007, the four-digit form used to look
        // up companies. A blank field stays blank, which btnGerarClick relies on to ask for a
        // value.
        connect(e, &vcl::MaskEdit::onExit, this, [e] {
            if (!e->text().trimmed().isEmpty())
                e->setText(Strzero(e->text().trimmed(), 4));
        });
    }
    baixo->addWidget(rotulo(QStringLiteral("&Inicial"), edtInicial));
    baixo->addWidget(edtInicial);
    baixo->addWidget(rotulo(QStringLiteral("&Final"), edtFinal));
    baixo->addWidget(edtFinal);
    rgAcao = new vcl::RadioGroup(pnlCampos);
    rgAcao->setObjectName(QStringLiteral("rgAcao"));
    rgAcao->setItems({QStringLiteral("Incluir na Fila"), QStringLiteral("Excluir da Fila")});
    rgAcao->setItemIndex(0);
    baixo->addWidget(rgAcao);
    btnGerar = new QPushButton(QStringLiteral("&Gerar"), pnlCampos);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    baixo->addWidget(btnGerar);
    baixo->addStretch();
    layoutCampos()->addLayout(baixo);

    connect(btnIncluir, &QPushButton::clicked, this, [this] { btnIncluirClick(); });
    connect(btnIncluirTodas, &QPushButton::clicked, this, [this] { btnIncluirTodasClick(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
    connect(btnExcluirTodas, &QPushButton::clicked, this, [this] { btnExcluirTodasClick(); });
    connect(btnInverter, &QPushButton::clicked, this, [this] { btnInverterClick(); });
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
    connect(dbgEmpresas, &QAbstractItemView::doubleClicked, this, [this] { btnIncluirClick(); });
    connect(dbgFila, &QAbstractItemView::doubleClicked, this, [this] { btnExcluirClick(); });
    // The filters are children of the form and are freed with it. Each grid's Enter runs the same
    // handler as its double click, so both honour a multiple selection.
    dbgEmpresas->installEventFilter(new EnterNaGrade(this, [this] { btnIncluirClick(); }));
    dbgFila->installEventFilter(new EnterNaGrade(this, [this] { btnExcluirClick(); }));
    connect(dbedtNome, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbedtNomeExit(p); });
    // A name picked from the lookup goes through the same check as leaving the field. dbgEmpresas
    // is passed as the next widget because any widget other than the cancel button lets the check
    // proceed.
    connect(dbedtNome, &vcl::ComboEdit::buttonClicked, this, [this] {
        if (ConsultaFilas({dbedtNome}, {QStringLiteral("NOME")}, true, 0, pvConsulta, nullptr, nullptr))
            dbedtNomeExit(dbgEmpresas);
    });
    for (vcl::MaskEdit* e : {edtCodigoPesq, edtNomePesq}) {
        // textEdited fires only for typing, not for setText. That lets edtPesqChange clear the
        // other search field without starting a second search.
        connect(e, &QLineEdit::textEdited, this, [this, e] { edtPesqChange(e); });
        connect(e, &QLineEdit::returnPressed, this, [this] { dbgEmpresas->setFocus(); });
        e->setProperty(TFormPadrao::EnterProprio, true);
    }
    // Puts the side that the range will take companies from in code order: the available ones for
    // inclusion, the members for exclusion.
    connect(rgAcao, &vcl::RadioGroup::itemClicked, this, [this](int i) {
        if (i == 0)
            tabEmp.setIndexFieldNames(QStringLiteral("CODIGO"));
        else if (i == 1)
            tabFila->setIndexFieldNames(QStringLiteral("CODIGO_EMPRESA"));
    });
    // Moving through the available companies refreshes both totals. tabFila gets no such hook
    // here, so the methods that change the members also call atualizaTotais themselves.
    tabEmp.afterScroll = [this](vcl::RecordSet&) { atualizaTotais(); };
    resize(820, 560);
}

// A null id is reported as -1, the same marker preparaMembros stores for an unsaved list, so
// callers need no separate null case.
qint64 TfrmFilasCad::idFila() const
{
    const QVariant v = tab.fieldByName(QStringLiteral("ID_FILA")).value();
    return v.isNull() ? -1 : v.toLongLong();
}

// m_novaFila records whether the form opened on a new list. The name can be typed only then; for
// an existing list it is locked and the focus goes to the companies.
void TfrmFilasCad::FormShow()
{
    TfrmPadraoCad::FormShow();
    m_novaFila = emInclusao();
    preparaMembros();
    abreEmpresas();
    dbedtNome->setEnabled(m_novaFila);
    if (m_novaFila)
        dbedtNome->setFocus();
    else
        dbgEmpresas->setFocus();
}

void TfrmFilasCad::FormClose()
{
    TfrmPadraoCad::FormClose();
    tabEmp.close();
}

// Gives a new list its temporary id and sets up the member grid. It runs again whenever another
// list is loaded or started, and before members are added, since they copy the id set here.
void TfrmFilasCad::preparaMembros()
{
    if (emInclusao() && tab.fieldByName(QStringLiteral("ID_FILA")).isNull())
        tab.fieldByName(QStringLiteral("ID_FILA")).setValue(-1);
    // A company is a member once: a repeated move fails in memory.
    tabFila->addIndex({QStringLiteral("chave_idx"), {QStringLiteral("ID_FILA;ID_EMPRESA")}, true, false, {}});
    tabFila->setIndexFieldNames(QStringLiteral("CODIGO_EMPRESA"));
    for (const char* f : {"ID_FILA", "NOME_FILA", "ID_EMPRESA"})
        if (vcl::Field* c = tabFila->findField(QString::fromLatin1(f)))
            c->setVisible(false);
    tabFila->fieldByName(QStringLiteral("CODIGO_EMPRESA")).setDisplayLabel(QStringLiteral("Código"));
    tabFila->fieldByName(QStringLiteral("NOME_EMPRESA")).setDisplayLabel(QStringLiteral("Nome"));
    dbgFila->setDataSet(tabFila);
}

// Reloads the companies that are not in the current list according to the database. Moves not yet
// saved are not reflected in that query, so calling this in the middle of editing would offer
// companies already moved to the member side.
void TfrmFilasCad::abreEmpresas()
{
    tabEmp.close();
    m_empProvider.open(tabEmp, {{QStringLiteral("ID_FILA"), idFila()}});
    tabEmp.setIndexFieldNames(QStringLiteral("CODIGO"));
    tabEmp.fieldByName(QStringLiteral("ID")).setVisible(false);
    tabEmp.fieldByName(QStringLiteral("CODIGO")).setDisplayLabel(QStringLiteral("Código"));
    tabEmp.fieldByName(QStringLiteral("NOME")).setDisplayLabel(QStringLiteral("Nome"));
    dbgEmpresas->setDataSet(&tabEmp);
    atualizaTotais();
}

void TfrmFilasCad::atualizaTotais()
{
    lblTotalEmpresas->setText(QString::number(tabEmp.isActive() ? tabEmp.recordCount() : 0));
    lblTotalFila->setText(QString::number(tabFila->isActive() ? tabFila->recordCount() : 0));
}

void TfrmFilasCad::dbedtNomeExit(QWidget* proximo)
{
    // Leaving towards Cancel must not trigger a complaint about the name. A name that is disabled
    // belongs to a list already loaded, and in browse state nothing is being edited.
    if (proximo == bbtnCancela || tab.state() == vcl::DataSetState::Browse || !dbedtNome->isEnabled())
        return;
    if (dbedtNome->text().trimmed().isEmpty()) {
        RecusaCodigo(dbedtNome, QString(), this);
        return;
    }
    // This label is never shown; it only receives the ID found by the lookup. When no list has the
    // typed name, the lookup returns false and the form stays on the new list.
    QLabel id;
    if (!ConsultaFilas({dbedtNome, &id}, {QStringLiteral("NOME"), QStringLiteral("ID")}, false, 1, pvPreenche, nullptr,
                       nullptr))
        return;
    // A list of that name exists: the editor now edits it.
    CarregaRegistro({id.text()});
    // From here OK saves an existing list, so the form will not be prepared for another new one
    // afterwards. Both sides are rebuilt for the loaded id, and the name is locked so that this
    // check does not run again.
    m_novaFila = false;
    preparaMembros();
    abreEmpresas();
    dbedtNome->setEnabled(false);
    dbgEmpresas->setFocus();
}

// Both sides yield company ids, but the column differs: ID among the available companies,
// ID_EMPRESA among the members. The record set's address decides which one to read.
QList<qint64> TfrmFilasCad::selecionadas(vcl::DBGrid* grade, vcl::RecordSet& rs) const
{
    return LinhasSelecionadas(grade, rs, &rs == &tabEmp ? QStringLiteral("ID") : QStringLiteral("ID_EMPRESA"));
}

// Adds a member in memory with the list's current id, which is -1 for an unsaved list. A repeated
// company throws on post, leaving tabFila in the middle of an insert; callers must catch this and
// cancel.
void TfrmFilasCad::anexaMembro(qint64 id, const QVariant& codigo, const QVariant& nome)
{
    tabFila->append();
    tabFila->fieldByName(QStringLiteral("ID_FILA")).setValue(idFila());
    tabFila->fieldByName(QStringLiteral("NOME_FILA")).setValue(tab.fieldByName(QStringLiteral("NOME")).value());
    tabFila->fieldByName(QStringLiteral("ID_EMPRESA")).setValue(id);
    tabFila->fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(codigo);
    tabFila->fieldByName(QStringLiteral("NOME_EMPRESA")).setValue(nome);
    tabFila->post();
}

// Moves one company to the member side. locate must come first, because the code and name are read
// from the current row of tabEmp. The row is removed only after the member was posted, so a
// refused insert leaves the company available.
bool TfrmFilasCad::incluiEmpresa(qint64 id)
{
    if (!tabEmp.locate(QStringLiteral("ID"), id))
        return false;
    try {
        anexaMembro(id, tabEmp.fieldByName(QStringLiteral("CODIGO")).value(),
                    tabEmp.fieldByName(QStringLiteral("NOME")).value());
    } catch (const std::exception&) {
        // Drops the half-made row; otherwise tabFila would remain in insert state and disturb the
        // next move.
        if (tabFila->state() != vcl::DataSetState::Browse)
            tabFila->cancel();
        return false;
    }
    tabEmp.remove();
    return true;
}

// The reverse of incluiEmpresa: the member's data is copied to the available side first, and the
// member is removed only once that row is posted. A failure therefore leaves it in the list.
bool TfrmFilasCad::excluiEmpresa(qint64 id)
{
    if (!tabFila->locate(QStringLiteral("ID_EMPRESA"), id))
        return false;
    try {
        tabEmp.append();
        tabEmp.fieldByName(QStringLiteral("ID")).setValue(id);
        tabEmp.fieldByName(QStringLiteral("CODIGO")).setValue(tabFila->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
        tabEmp.fieldByName(QStringLiteral("NOME")).setValue(tabFila->fieldByName(QStringLiteral("NOME_EMPRESA")).value());
        tabEmp.post();
    } catch (const std::exception&) {
        if (tabEmp.state() != vcl::DataSetState::Browse)
            tabEmp.cancel();
        return false;
    }
    tabFila->remove();
    return true;
}

void TfrmFilasCad::btnIncluirClick()
{
    btnIncluir->setEnabled(false);
    // The selected ids are collected before the first move, since every move removes a row from
    // the grid being read.
    for (qint64 id : selecionadas(dbgEmpresas, tabEmp))
        incluiEmpresa(id);
    dbgEmpresas->clearSelection();
    tabFila->setIndexFieldNames(QStringLiteral("CODIGO_EMPRESA"));
    atualizaTotais();
    btnIncluir->setEnabled(true);
}

void TfrmFilasCad::btnIncluirTodasClick()
{
    btnIncluirTodas->setEnabled(false);
    // Ids are gathered first because incluiEmpresa removes rows: walking tabEmp by index while
    // moving would skip companies. With rows A, B and C, removing A puts B at index 0 while the
    // loop goes on to index 1, which is C.
    QList<qint64> ids;
    for (int i = 0; i < tabEmp.recordCount(); ++i)
        ids << tabEmp.valueAt(i, tabEmp.fieldIndex(QStringLiteral("ID"))).toLongLong();
    for (qint64 id : ids)
        incluiEmpresa(id);
    tabFila->setIndexFieldNames(QStringLiteral("CODIGO_EMPRESA"));
    atualizaTotais();
    btnIncluirTodas->setEnabled(true);
}

void TfrmFilasCad::btnExcluirClick()
{
    btnExcluir->setEnabled(false);
    for (qint64 id : selecionadas(dbgFila, *tabFila))
        excluiEmpresa(id);
    dbgFila->clearSelection();
    // Restores code order on the available side, which a search by name may have left ordered by
    // name.
    tabEmp.setIndexFieldNames(QStringLiteral("CODIGO"));
    atualizaTotais();
    btnExcluir->setEnabled(true);
}

void TfrmFilasCad::btnExcluirTodasClick()
{
    btnExcluirTodas->setEnabled(false);
    // As with including all, the ids are copied before any row is removed, so the shifting indexes
    // do not matter.
    QList<qint64> ids;
    for (int i = 0; i < tabFila->recordCount(); ++i)
        ids << tabFila->valueAt(i, tabFila->fieldIndex(QStringLiteral("ID_EMPRESA"))).toLongLong();
    for (qint64 id : ids)
        excluiEmpresa(id);
    tabEmp.setIndexFieldNames(QStringLiteral("CODIGO"));
    atualizaTotais();
    btnExcluirTodas->setEnabled(true);
}

void TfrmFilasCad::btnInverterClick()
{
    // The two sides swap in memory: nothing is written to disk, so two users or a read-only
    // program folder cannot get in the way.
    btnInverter->setEnabled(false);
    struct Empresa {
        qint64 id;
        QVariant codigo, nome;
    };
    // Keeps id, code and name of the available companies, since their rows are gone by the time
    // they are added as members. With A and B available and C a member, the result is C available
    // and A and B as members.
    QList<Empresa> disponiveis;
    const int id = tabEmp.fieldIndex(QStringLiteral("ID"));
    const int codigo = tabEmp.fieldIndex(QStringLiteral("CODIGO"));
    const int nome = tabEmp.fieldIndex(QStringLiteral("NOME"));
    for (int i = 0; i < tabEmp.recordCount(); ++i)
        disponiveis << Empresa{tabEmp.valueAt(i, id).toLongLong(), tabEmp.valueAt(i, codigo), tabEmp.valueAt(i, nome)};
    try {
        // The available side must be emptied before the members move there; otherwise the old
        // companies would remain mixed with them and appear on both sides.
        while (!tabEmp.isEmpty()) {
            tabEmp.first();
            tabEmp.remove();
        }
        btnExcluirTodasClick();
        for (const Empresa& e : disponiveis)
            anexaMembro(e.id, e.codigo, e.nome);
    } catch (const std::exception&) {
        // Either side may have been left in an unfinished insert, so both are returned to browse
        // state before the message and the re-sorting.
        for (vcl::RecordSet* rs : {&tabEmp, tabFila})
            if (rs->state() != vcl::DataSetState::Browse)
                rs->cancel();
        MessageBox(QStringLiteral("Falha na inversão dos registros !"), ApplicationTitle(), TMsgIcone::Erro, mbOK, mbOK,
                   this);
    }
    tabFila->setIndexFieldNames(QStringLiteral("CODIGO_EMPRESA"));
    tabEmp.setIndexFieldNames(QStringLiteral("CODIGO"));
    atualizaTotais();
    btnInverter->setEnabled(true);
}

// Moves every company whose code lies in a range, both ends included. Codes with no company on the
// source side are passed over without a message.
void TfrmFilasCad::btnGerarClick()
{
    if (edtInicial->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Favor informar um valor válido !"), this);
        edtInicial->setFocus();
        return;
    }
    if (edtFinal->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Favor informar um valor válido !"), this);
        edtFinal->setFocus();
        return;
    }
    const int inicial = edtInicial->text().trimmed().toInt();
    const int final_ = edtFinal->text().trimmed().toInt();
    if (final_ < inicial) {
        MsgInformacao(QStringLiteral("Valor final não pode ser menor do que o inicial !"), this);
        edtFinal->setFocus();
        return;
    }
    tabEmp.setIndexFieldNames(QStringLiteral("CODIGO"));
    // Clears the name search, since the available side has just been put back in code order.
    edtNomePesq->setText(QString());
    btnGerar->setEnabled(false);
    const int acao = rgAcao->itemIndex();
    // No action is selected after a save, because bbtnOkClick resets the choice to -1. The button
    // was already disabled above, so this exit must enable it again.
    if (acao < 0) {
        MsgInformacao(QStringLiteral("Favor informar um opção para operação !"), this);
        rgAcao->setFocus();
        btnGerar->setEnabled(true);
        return;
    }
    for (int k = inicial; k <= final_; ++k) {
        // Builds the stored form of the code: a range of 8 to 11 looks for 0008, 0009, 0010 and
        // 0011.
        const QString codigo = QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0'));
        if (acao == 0) {
            // locate leaves the cursor on the company found, so the ID read next belongs to it.
            if (tabEmp.locate(QStringLiteral("CODIGO"), codigo))
                incluiEmpresa(tabEmp.fieldByName(QStringLiteral("ID")).asInt64());
        } else if (tabFila->locate(QStringLiteral("CODIGO_EMPRESA"), codigo)) {
            excluiEmpresa(tabFila->fieldByName(QStringLiteral("ID_EMPRESA")).asInt64());
        }
    }
    tabFila->setIndexFieldNames(QStringLiteral("CODIGO_EMPRESA"));
    tabEmp.setIndexFieldNames(QStringLiteral("CODIGO"));
    edtInicial->setText(QString());
    edtFinal->setText(QString());
    atualizaTotais();
    btnGerar->setEnabled(true);
}

// Jumps to the first available company starting with the typed text. Only one search field is
// active at a time, and the order follows it: by code or by name. Blank text changes the order but
// leaves the cursor where it is.
void TfrmFilasCad::edtPesqChange(vcl::MaskEdit* edit)
{
    const bool porCodigo = edit == edtCodigoPesq;
    vcl::MaskEdit* outro = porCodigo ? edtNomePesq : edtCodigoPesq;
    if (!outro->text().isEmpty())
        outro->setText(QString());
    const QString coluna = porCodigo ? QStringLiteral("CODIGO") : QStringLiteral("NOME");
    if (tabEmp.indexFieldNames().compare(coluna, Qt::CaseInsensitive) != 0)
        tabEmp.setIndexFieldNames(coluna);
    const QString texto = edit->text().trimmed();
    if (!texto.isEmpty())
        tabEmp.locatePrefix(coluna, texto);
}

// Saves through the base class after settling what is pending on this form, and returns its
// result. The name is checked first, so an unnamed list never reaches the save.
bool TfrmFilasCad::bbtnOkClick()
{
    if (dbedtNome->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Favor informar um nome válido !"), this);
        dbedtNome->setFocus();
        return false;
    }
    bbtnOk->setEnabled(false);
    // A member row still being edited is posted so that it is saved too. If it is refused, for
    // instance as a duplicate, it is dropped and the save continues without it.
    if (tabFila->state() != vcl::DataSetState::Browse) {
        try {
            tabFila->post();
        } catch (const std::exception&) {
            tabFila->cancel();
        }
    }
    for (vcl::MaskEdit* e : {edtCodigoPesq, edtNomePesq, edtInicial, edtFinal})
        e->setText(QString());
    rgAcao->setItemIndex(-1);
    // Remembers what was being saved. The fresh start below needs all three conditions: the save
    // succeeded, the list was new, and the form is again inserting after the base class returns.
    const bool nova = m_novaFila;
    const bool salvo = TfrmPadraoCad::bbtnOkClick();
    bbtnOk->setEnabled(true);
    if (salvo && nova && emInclusao()) {
        // The next list: every company is available again.
        m_novaFila = true;
        // The new row has no id yet, so preparaMembros marks it with -1 before abreEmpresas reads
        // that id to choose the companies.
        preparaMembros();
        abreEmpresas();
        dbedtNome->setEnabled(true);
        dbedtNome->setFocus();
    }
    return salvo;
}
