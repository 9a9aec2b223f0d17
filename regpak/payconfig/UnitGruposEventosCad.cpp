#include "payconfig/UnitGruposEventosCad.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitListasTransferencia.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmGruposEventosCad, "Grupos de Eventos", Folha);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
const QString Itens = QStringLiteral("ITENS");

// A key or focus event of a control that runs an action of the form.
class AoEvento : public QObject {
public:
    AoEvento(QObject* parent, std::function<bool(QEvent*)> quando, std::function<void()> acao)
        : QObject(parent), m_quando(std::move(quando)), m_acao(std::move(acao))
    {
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (!m_quando(e))
            return false;
        m_acao();
        return e->type() == QEvent::KeyPress;
    }

private:
    std::function<bool(QEvent*)> m_quando;
    std::function<void()> m_acao;
};

bool enter(QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}
}  // namespace

QString TfrmGruposEventosCad::SqlPadrao() { return s("Select id  ,CODIGO, DESCRICAO from  FP_EVENTOS_GRUPOS"); }

TfrmGruposEventosCad::TfrmGruposEventosCad(QWidget* parent)
    : TfrmPadraoCadCodigo(parent), IBTransactionDisp(GlobalDataModule.IBGeral), m_dispProvider(IBTransactionDisp)
{
    setWindowTitle(s("Grupos de Eventos"));
    DefineCodigo(s("CODIGO"), 5, QString(), s("Código"));
    dbedtCodigo->setFixedWidth(80);
    regra.exigeCodigo = true;
    dbedtDescricao = DefineDescricao(s("DESCRICAO"), 40);

    // The events are a nested set of the group, written under the id drawn for a new group.
    tab.addDataSetField(Itens);
    cdsItens = &tab.detail(Itens);
    vcl::DataSetProvider& itens = DataSetProvider.addDetail(Itens, s("ID_GRUPO"), s("ID"));
    itens.setSelectSql(s("select i.id as id_grupo, i.ideventos as id_evento, e.codigo as codigo_evento, "
                         "e.descricao as nome_evento from fp_eventos_grupos_itens i left outer join fp_eventos e "
                         "on e.id = i.ideventos where i.id = :id"));
    DataSetProvider.setUpdateTable(s("FP_EVENTOS_GRUPOS"));
    DataSetProvider.setKeyFields(s("ID"));
    DataSetProvider.beforeUpdateRecord = [](vcl::UpdateRecord& r) {
        if (r.level() == 0) {
            if (r.kind() == vcl::UpdateKind::Insert && r.value(s("ID")).toLongLong() < 1)
                r.setValue(s("ID"), vcl::generatorValue(r.transaction(), s("GEN_FP_EVENTOS_GRUPOS_ID")));
            return;
        }
        // An item is only added or taken out: two columns under other names.
        if (r.kind() == vcl::UpdateKind::Modify)
            return;
        const bool insere = r.kind() == vcl::UpdateKind::Insert;
        vcl::Query q(r.transaction(), insere ? s("insert into fp_eventos_grupos_itens (id, ideventos) values (:g, :e)")
                                             : s("delete from fp_eventos_grupos_itens where id = :g and ideventos = :e"));
        q.setParam(s("g"), insere ? r.value(s("ID_GRUPO")) : r.oldValue(s("ID_GRUPO")));
        q.setParam(s("e"), insere ? r.value(s("ID_EVENTO")) : r.oldValue(s("ID_EVENTO")));
        q.execute();
        r.applied = true;
    };
    Datalink.SetSQL(SqlPadrao());
    Datalink.GetKeyParams() = QStringList{s("codigo")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};
    IBTransactionDisp.setReadOnly(true);
    m_dispProvider.setSelectSql(s("select distinct id, codigo, descricao from fp_eventos where id not in "
                                  "(select ideventos from fp_eventos_grupos_itens where id = :ID) order by codigo"));

    auto* g = new QGridLayout;
    layoutCampos()->addLayout(g, 1);
    auto grade = [this](const char* nome, const char* titulo, vcl::RecordSet* rs) {
        auto* caixa = new QGroupBox(s(titulo), pnlCampos);
        auto* d = new vcl::DBGrid(caixa);
        d->setObjectName(s(nome));
        d->setDataSet(rs);
        d->setSelectionMode(QAbstractItemView::ExtendedSelection);
        d->setSelectionBehavior(QAbstractItemView::SelectRows);
        (new QVBoxLayout(caixa))->addWidget(d);
        return std::pair{caixa, d};
    };
    QGroupBox* caixa;
    std::tie(caixa, dbgDisponiveis) = grade("dbgDisponiveis", "  Eventos  ", &cdsDisponiveis);
    g->addWidget(caixa, 0, 0);
    std::tie(caixa, dbgItens) = grade("dbgItens", "  Itens dos Eventos  ", cdsItens);
    g->addWidget(caixa, 0, 2);
    lblDisponiveis = new QLabel(pnlCampos);
    lblDisponiveis->setObjectName(s("lblDisponiveis"));
    lblSelecionados = new QLabel(pnlCampos);
    lblSelecionados->setObjectName(s("lblSelecionados"));
    g->addWidget(lblDisponiveis, 1, 0);
    g->addWidget(lblSelecionados, 1, 2);
    auto* meio = new QVBoxLayout;
    auto botao = [this, meio](const char* nome, const char* texto, const char* dica, bool paraGrupo, bool todos) {
        auto* b = new QPushButton(s(texto), pnlCampos);
        b->setObjectName(s(nome));
        b->setToolTip(s(dica));
        b->setFixedWidth(40);
        meio->addWidget(b);
        connect(b, &QPushButton::clicked, this, Protegido(this, [this, b, paraGrupo, todos] {
                    b->setEnabled(false);
                    Move(paraGrupo, todos);
                    b->setEnabled(true);
                }));
        return b;
    };
    meio->addStretch();
    btnIncluir = botao("btnIncluir", ">", "Incluir evento", true, false);
    btnIncluirTodos = botao("btnIncluirTodos", ">>", "Inclui todos os eventos.", true, true);
    btnExcluir = botao("btnExcluir", "<", "Exclui evento.", false, false);
    btnExcluirTodos = botao("btnExcluirTodos", "<<", "Exclui todos os eventos.", false, true);
    meio->addStretch();
    g->addLayout(meio, 0, 1);

    auto* grpPesquisa = new QGroupBox(s(" Pesquisa "), pnlCampos);
    auto* pesquisa = new QHBoxLayout(grpPesquisa);
    rbtnPesqCodigo = new QRadioButton(s("&Código"), grpPesquisa);
    rbtnPesqCodigo->setObjectName(s("rbtnPesqCodigo"));
    rbtnPesqCodigo->setChecked(true);
    rbtnPesqDescricao = new QRadioButton(s("&Descrição"), grpPesquisa);
    rbtnPesqDescricao->setObjectName(s("rbtnPesqDescricao"));
    edtPesquisa = new vcl::MaskEdit(grpPesquisa);
    edtPesquisa->setObjectName(s("edtPesquisa"));
    edtPesquisa->setEditMask(s("9999;0;_"));
    edtPesquisa->setProperty(TFormPadrao::EnterProprio, true);
    pesquisa->addWidget(rbtnPesqCodigo);
    pesquisa->addWidget(rbtnPesqDescricao);
    pesquisa->addWidget(edtPesquisa, 1);
    g->addWidget(grpPesquisa, 2, 0, 1, 3);

    m_listas = std::make_unique<TListasTransferencia>(
        TListasTransferencia::Lado{dbgDisponiveis, &cdsDisponiveis, {s("ID"), s("CODIGO"), s("DESCRICAO")}},
        TListasTransferencia::Lado{dbgItens, cdsItens, {s("ID_EVENTO"), s("CODIGO_EVENTO"), s("NOME_EVENTO")}});
    m_listas->completaEscolhido = [this](vcl::RecordSet& item) {
        item.fieldByName(s("ID_GRUPO")).setValue(tab.fieldByName(s("ID")).value());
    };
    connect(dbgDisponiveis, &QAbstractItemView::doubleClicked, this, [this] { Move(true, false); });
    connect(dbgItens, &QAbstractItemView::doubleClicked, this, [this] { Move(false, false); });
    dbgDisponiveis->installEventFilter(new AoEvento(this, enter, [this] { Move(true, false); }));
    dbgItens->installEventFilter(new AoEvento(this, enter, [this] { Move(false, false); }));
    connect(dbedtDescricao, &vcl::MaskEdit::onExit, this,
            Protegido(this, [this](QWidget* p) { dbedtDescricaoExit(p); }));
    for (QRadioButton* r : {rbtnPesqCodigo, rbtnPesqDescricao})
        connect(r, &QRadioButton::clicked, this, [this] {
            const bool codigo = rbtnPesqCodigo->isChecked();
            edtPesquisa->clear();
            edtPesquisa->setEditMask(codigo ? s("9999;0;_") : QString());
            edtPesquisa->setMaxLength(codigo ? 4 : 40);
            edtPesquisa->setFocus();
        });
    connect(edtPesquisa, &QLineEdit::textEdited, this, [this] { edtPesquisaChange(); });
    connect(edtPesquisa, &QLineEdit::returnPressed, this, [this] { dbgDisponiveis->setFocus(); });
    connect(edtPesquisa, &vcl::MaskEdit::onExit, this, [this](QWidget*) {
        const QString texto = TiraMask(edtPesquisa->fieldText()).trimmed();
        if (rbtnPesqCodigo->isChecked() && !texto.isEmpty())
            edtPesquisa->setFieldText(Strzero(texto, 4));
    });
    // Entering the search sorts the available events by what it searches.
    edtPesquisa->installEventFilter(new AoEvento(
        this, [](QEvent* e) { return e->type() == QEvent::FocusIn; }, [this] { edtPesquisaEnter(); }));
    resize(760, 520);
}

TfrmGruposEventosCad::~TfrmGruposEventosCad() = default;

bool TfrmGruposEventosCad::ConsultaPropria()
{
    return ConsultaGrupos({dbedtCodigo, dbedtDescricao}, {s("CODIGO"), s("DESCRICAO")}, false, 3, 2, &Datalink, nullptr);
}

bool TfrmGruposEventosCad::ConsultaEscolha()
{
    ConsultaGrupos({dbedtCodigo}, {s("CODIGO")}, true, 1, 0, nullptr, nullptr);
    return true;
}

void TfrmGruposEventosCad::tabAfterInsert() { tab.fieldByName(s("ID")).setValue(qint64(-1)); }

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

void TfrmGruposEventosCad::CodigoCarregado()
{
    m_novo = false;
    abreDisponiveis();
}

void TfrmGruposEventosCad::abreDisponiveis()
{
    // An event is in a group once.
    cdsItens->addIndex({s("evento_grupo"), {s("ID_EVENTO"), s("ID_GRUPO")}, true, false, {}});
    cdsItens->setIndexFieldNames(s("CODIGO_EVENTO"));
    for (const char* campo : {"ID_GRUPO", "ID_EVENTO"})
        cdsItens->fieldByName(s(campo)).setVisible(false);
    cdsItens->fieldByName(s("CODIGO_EVENTO")).setDisplayLabel(s("Código"));
    cdsItens->fieldByName(s("NOME_EVENTO")).setDisplayLabel(s("Descrição"));
    dbgItens->setDataSet(cdsItens);
    cdsDisponiveis.close();
    m_dispProvider.open(cdsDisponiveis, {{s("ID"), tab.fieldByName(s("ID")).value()}});
    cdsDisponiveis.setIndexFieldNames(s("CODIGO"));
    cdsDisponiveis.fieldByName(s("ID")).setVisible(false);
    cdsDisponiveis.fieldByName(s("CODIGO")).setDisplayLabel(s("Código"));
    cdsDisponiveis.fieldByName(s("DESCRICAO")).setDisplayLabel(s("Descrição"));
    dbgDisponiveis->setDataSet(&cdsDisponiveis);
    atualizaTotais();
}

void TfrmGruposEventosCad::atualizaTotais()
{
    lblDisponiveis->setText(s("Nº de eventos disponíveis: ")
                            + QString::number(cdsDisponiveis.isActive() ? cdsDisponiveis.recordCount() : 0));
    lblSelecionados->setText(s("Nº de eventos selecionados: ")
                             + QString::number(cdsItens->isActive() ? cdsItens->recordCount() : 0));
}

void TfrmGruposEventosCad::Move(bool paraGrupo, bool todos)
{
    if (tab.state() == vcl::DataSetState::Browse)
        tab.edit();
    if (paraGrupo) {
        m_listas->Escolhe(todos);
        cdsItens->setIndexFieldNames(s("CODIGO_EVENTO"));
    } else {
        m_listas->Devolve(todos);
        cdsDisponiveis.setIndexFieldNames(s("CODIGO"));
    }
    atualizaTotais();
}

void TfrmGruposEventosCad::edtPesquisaEnter()
{
    cdsDisponiveis.setIndexFieldNames(rbtnPesqCodigo->isChecked() ? s("CODIGO") : s("DESCRICAO"));
}

void TfrmGruposEventosCad::edtPesquisaChange()
{
    const QString texto = TiraMask(edtPesquisa->fieldText()).trimmed();
    if (texto.isEmpty() || !cdsDisponiveis.isActive())
        return;
    if (rbtnPesqCodigo->isChecked())
        cdsDisponiveis.locatePrefix(s("CODIGO"), Strzero(texto, 4));
    else
        cdsDisponiveis.locatePrefix(s("DESCRICAO"), texto);
}

void TfrmGruposEventosCad::dbedtDescricaoExit(QWidget* proximo)
{
    if (proximo != bbtnCancela && m_novo && dbedtDescricao->text().trimmed().isEmpty())
        dbedtDescricao->setFocus();
}

void TfrmGruposEventosCad::ChecaCampos(TErrosBotaoOk& erros)
{
    if (dbedtDescricao->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, s("Descrição."), -1, dbedtDescricao);
}

bool TfrmGruposEventosCad::bbtnOkClick()
{
    bbtnOk->setEnabled(false);
    edtPesquisa->clear();
    const bool salvo = Grava();
    // A new group saved: the next one starts with every event available.
    if (salvo && emInclusao()) {
        m_novo = true;
        abreDisponiveis();
    }
    bbtnOk->setEnabled(true);
    return salvo;
}
