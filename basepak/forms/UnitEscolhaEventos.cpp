/*
 * Moves rows between two record sets shown in facing grids, and searches the available one by code
 * or description. The constructor builds the controls and leads the buttons, double click and
 * Enter to Move, which asks antesDeMover, leaves the transfer to m_listas, sorts the receiving set
 * and refreshes the counts. The search edit sorts the available set when it gains the focus and
 * seeks in it as the user types. Exibe looks fields up by name, so both sets must have theirs by
 * then.
 */
#include "forms/UnitEscolhaEventos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"
#include "core/UnitTrataErros.h"
#include "dataset/RecordSet.h"
#include "forms/UnitFormPadrao.h"
#include "forms/UnitListasTransferencia.h"
#include "helpers/UnitFuncoes.h"

namespace {
// Captions such as "Códi&go" carry accents, so the literals are read as UTF-8.
QString s(const char* texto) { return QString::fromUtf8(texto); }

// A key or focus event of a control that runs an action of the form.
class AoEvento : public QObject {
public:
    // installEventFilter takes no ownership: the parent is what deletes the filter.
    AoEvento(QObject* parent, std::function<bool(QEvent*)> quando, std::function<void()> acao)
        : QObject(parent), m_quando(std::move(quando)), m_acao(std::move(acao))
    {
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (!m_quando(e))
            return false;
        m_acao();
        // A key press stops here, so the control does not act on it too; a focus event goes on, or
        // the edit would miss its own FocusIn.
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
    // The cast holds only because the type was checked above. Key_Enter is the one on the numeric
    // pad.
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}
}  // namespace

// The names are copied into QStrings during construction, so nomes need not outlive the call.
TEscolhaEventos::TEscolhaEventos(vcl::RecordSet* disponiveis, vcl::RecordSet* itens, QWidget* parent,
                                 const Nomes& nomes)
    : QWidget(parent), m_disponiveis(disponiveis), m_itens(itens)
{
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    auto grade = [this](const char* nome, const char* titulo, vcl::RecordSet* rs) {
        auto* caixa = new QGroupBox(s(titulo), this);
        auto* d = new vcl::DBGrid(caixa);
        d->setObjectName(s(nome));
        d->setDataSet(rs);
        d->setSelectionMode(QAbstractItemView::ExtendedSelection);
        d->setSelectionBehavior(QAbstractItemView::SelectRows);
        (new QVBoxLayout(caixa))->addWidget(d);
        return std::pair{caixa, d};
    };
    QGroupBox* caixa;
    std::tie(caixa, dbgDisponiveis) = grade(nomes.disponiveis, "  Eventos  ", disponiveis);
    g->addWidget(caixa, 0, 0);
    std::tie(caixa, dbgItens) = grade(nomes.itens, "  Itens dos Eventos  ", itens);
    g->addWidget(caixa, 0, 2);
    lblDisponiveis = new QLabel(this);
    lblDisponiveis->setObjectName(s("lblDisponiveis"));
    lblSelecionados = new QLabel(this);
    lblSelecionados->setObjectName(s("lblSelecionados"));
    g->addWidget(lblDisponiveis, 1, 0);
    g->addWidget(lblSelecionados, 1, 2);
    auto* meio = new QVBoxLayout;
    auto botao = [this, meio](const char* nome, const char* texto, const char* dica, bool paraItens, bool todos) {
        auto* b = new QPushButton(s(texto), this);
        b->setObjectName(s(nome));
        b->setToolTip(s(dica));
        b->setFixedWidth(40);
        meio->addWidget(b);
        connect(b, &QPushButton::clicked, this, Protegido(this, [this, b, paraItens, todos] {
                    b->setEnabled(false);
                    Move(paraItens, todos);
                    b->setEnabled(true);
                }));
        return b;
    };
    meio->addStretch();
    btnIncluir = botao(nomes.incluir, ">", "Incluir evento", true, false);
    btnIncluirTodos = botao(nomes.incluirTodos, ">>", "Inclui todos os eventos.", true, true);
    btnExcluir = botao(nomes.excluir, "<", "Exclui evento.", false, false);
    btnExcluirTodos = botao(nomes.excluirTodos, "<<", "Exclui todos os eventos.", false, true);
    meio->addStretch();
    g->addLayout(meio, 0, 1);

    auto* grpPesquisa = new QGroupBox(s(" Pesquisa "), this);
    auto* pesquisa = new QHBoxLayout(grpPesquisa);
    rbtnPesqCodigo = new QRadioButton(s("Códi&go"), grpPesquisa);
    rbtnPesqCodigo->setObjectName(s(nomes.codigo));
    rbtnPesqCodigo->setChecked(true);
    rbtnPesqDescricao = new QRadioButton(s("&Descrição"), grpPesquisa);
    rbtnPesqDescricao->setObjectName(s(nomes.descricao));
    edtPesquisa = new vcl::MaskEdit(grpPesquisa);
    edtPesquisa->setObjectName(s(nomes.pesquisa));
    // Matches the radio checked above: setChecked emits no clicked, so the handler that swaps
    // masks does not run for this first state.
    edtPesquisa->setEditMask(s("9999;0;_"));
    // Makes TFormPadrao leave Enter alone while the focus is here; returnPressed below decides
    // where it goes.
    edtPesquisa->setProperty(TFormPadrao::EnterProprio, true);
    pesquisa->addWidget(rbtnPesqCodigo);
    pesquisa->addWidget(rbtnPesqDescricao);
    pesquisa->addWidget(edtPesquisa, 1);
    g->addWidget(grpPesquisa, 2, 0, 1, 3);

    // Both lists name matching fields in the same order: ID with ID_EVENTO, CODIGO with
    // CODIGO_EVENTO, DESCRICAO with NOME_EVENTO. Keep them aligned.
    m_listas = std::make_unique<TListasTransferencia>(
        TListasTransferencia::Lado{dbgDisponiveis, disponiveis, {s("ID"), s("CODIGO"), s("DESCRICAO")}},
        TListasTransferencia::Lado{dbgItens, itens, {s("ID_EVENTO"), s("CODIGO_EVENTO"), s("NOME_EVENTO")}});
    // The form can set completaEscolhido only after this constructor, so the member is looked up
    // at each call instead of being copied now, while it is still empty.
    m_listas->completaEscolhido = [this](vcl::RecordSet& item) {
        if (completaEscolhido)
            completaEscolhido(item);
    };
    connect(dbgDisponiveis, &QAbstractItemView::doubleClicked, this, [this] { Move(true, false); });
    connect(dbgItens, &QAbstractItemView::doubleClicked, this, [this] { Move(false, false); });
    dbgDisponiveis->installEventFilter(new AoEvento(this, enter, [this] { Move(true, false); }));
    dbgItens->installEventFilter(new AoEvento(this, enter, [this] { Move(false, false); }));
    for (QRadioButton* r : {rbtnPesqCodigo, rbtnPesqDescricao})
        connect(r, &QRadioButton::clicked, this, [this] {
            // clicked comes after the radios have switched, so this reads the new choice.
            const bool codigo = rbtnPesqCodigo->isChecked();
            // Text typed for one kind of search is not carried into the other.
            edtPesquisa->clear();
            edtPesquisa->setEditMask(codigo ? s("9999;0;_") : QString());
            edtPesquisa->setMaxLength(codigo ? 4 : 40);
            // The FocusIn this causes runs edtPesquisaEnter, which sorts the available events by
            // the field just chosen.
            edtPesquisa->setFocus();
        });
    // textEdited comes from the user's typing and not from clear or setText, so changing the kind
    // of search does not seek.
    connect(edtPesquisa, &QLineEdit::textEdited, this, [this] { edtPesquisaChange(); });
    // Enter leads to the grid, where a further Enter moves the selected events.
    connect(edtPesquisa, &QLineEdit::returnPressed, this, [this] { dbgDisponiveis->setFocus(); });
    connect(edtPesquisa, &vcl::MaskEdit::onExit, this, [this](QWidget*) {
        const QString texto = TiraMask(edtPesquisa->fieldText()).trimmed();
        // A code is shown in full on leaving, "12" as "0012"; an empty edit stays empty rather
        // than becoming "0000".
        if (rbtnPesqCodigo->isChecked() && !texto.isEmpty())
            edtPesquisa->setFieldText(Strzero(texto, 4));
    });
    // Entering the search sorts the available events by what it searches.
    edtPesquisa->installEventFilter(new AoEvento(
        this, [](QEvent* e) { return e->type() == QEvent::FocusIn; }, [this] { edtPesquisaEnter(); }));
}

// Defined here because the header only declares TListasTransferencia, and unique_ptr needs the
// whole type to delete it.
TEscolhaEventos::~TEscolhaEventos() = default;

void TEscolhaEventos::Exibe()
{
    m_itens->setIndexFieldNames(s("CODIGO_EVENTO"));
    // Everything is hidden first and two columns shown again, so a field added to the set later
    // stays out of the grid.
    for (int i = 0; i < m_itens->fieldCount(); ++i)
        m_itens->field(i).setVisible(false);
    for (const auto& [campo, titulo] : {std::pair{"CODIGO_EVENTO", "Código"}, std::pair{"NOME_EVENTO", "Descrição"}}) {
        m_itens->fieldByName(s(campo)).setVisible(true);
        m_itens->fieldByName(s(campo)).setDisplayLabel(s(titulo));
    }
    dbgItens->setDataSet(m_itens);
    m_disponiveis->setIndexFieldNames(s("CODIGO"));
    m_disponiveis->fieldByName(s("ID")).setVisible(false);
    m_disponiveis->fieldByName(s("CODIGO")).setDisplayLabel(s("Código"));
    m_disponiveis->fieldByName(s("DESCRICAO")).setDisplayLabel(s("Descrição"));
    dbgDisponiveis->setDataSet(m_disponiveis);
    atualizaTotais();
}

void TEscolhaEventos::atualizaTotais()
{
    // A closed set counts as 0 and is not asked for its records.
    lblDisponiveis->setText(s("Nº de eventos disponíveis: ")
                            + QString::number(m_disponiveis->isActive() ? m_disponiveis->recordCount() : 0));
    lblSelecionados->setText(s("Nº de eventos selecionados: ")
                             + QString::number(m_itens->isActive() ? m_itens->recordCount() : 0));
}

void TEscolhaEventos::Move(bool paraItens, bool todos)
{
    // An unset antesDeMover lets the move go on.
    if (antesDeMover && !antesDeMover())
        return;
    if (paraItens) {
        m_listas->Escolhe(todos);
        // Set again after the transfer so that the arrived rows fall into code order.
        m_itens->setIndexFieldNames(s("CODIGO_EVENTO"));
    } else {
        m_listas->Devolve(todos);
        // This also drops an order by description left by the search; edtPesquisaEnter restores it
        // when the edit is next entered.
        m_disponiveis->setIndexFieldNames(s("CODIGO"));
    }
    atualizaTotais();
}

void TEscolhaEventos::edtPesquisaEnter()
{
    m_disponiveis->setIndexFieldNames(rbtnPesqCodigo->isChecked() ? s("CODIGO") : s("DESCRICAO"));
}

void TEscolhaEventos::edtPesquisaChange()
{
    const QString texto = TiraMask(edtPesquisa->fieldText()).trimmed();
    // An emptied search leaves the current row where it was.
    if (texto.isEmpty() || !m_disponiveis->isActive())
        return;
    // Codes are compared at full width: typing "1" seeks "0001" and then "12" seeks "0012", while
    // a description is sought by its typed beginning.
    if (rbtnPesqCodigo->isChecked())
        m_disponiveis->locatePrefix(s("CODIGO"), Strzero(texto, 4));
    else
        m_disponiveis->locatePrefix(s("DESCRICAO"), texto);
}
