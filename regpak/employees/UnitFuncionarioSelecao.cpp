/*
 * Lets the user pick employees by moving rows between two in-memory lists: tab, loaded from the
 * active people of the company, and tabSelecao, the selection. Buttons, double clicks, Enter on a
 * grid and the code range all end in move(), which copies a row to one list and then deletes it
 * from the other. Changing the kind reloads the left list and empties the selection, so the lists
 * do not overlap. After rows change, ordena() puts a list back in code order and atualizaTotais()
 * refreshes both counters. Confirming writes the selection to a file in the program's folder;
 * cancelling leaves that file as it was.
 */
#include "employees/UnitFuncionarioSelecao.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

#include "Mensagens.h"
#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"
#include "core/UnitArquivosDoUsuario.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitFuncoesForm.h"
#include "helpers/UnitFuncoes.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmFuncionarioSelecao, "Seleção de Funcionários", Funcionarios);

namespace {
// Position matters: titulos() addresses the fields by index, and btnInverterClick() stores and
// restores its rows in this order. Both record sets must carry all four names, since move() copies
// exactly these.
const QString Campos[] = {QStringLiteral("ID_FUNC_SADE"), QStringLiteral("CODIGO"), QStringLiteral("TIPO"),
                          QStringLiteral("NOME")};

// Enter on a grid moves its chosen rows, as its double click does.
class TEnterGrade : public QObject {
public:
    TEnterGrade(QObject* pai, std::function<void()> acao) : QObject(pai), m_acao(std::move(acao)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Anything but a key press goes on to the grid untouched.
        if (e->type() != QEvent::KeyPress)
            return false;
        // Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so both are
        // tested.
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
            return false;
        m_acao();
        // Returning true consumes the key, so the grid does not handle it as well.
        return true;
    }

private:
    std::function<void()> m_acao;
};
// Both grids show code, kind and name.
void titulos(vcl::RecordSet& rs)
{
    // The id is hidden but has to stay in the set, because moveEscolhidos() finds its rows by it.
    rs.fieldByName(Campos[0]).setVisible(false);
    rs.fieldByName(Campos[1]).setDisplayLabel(QStringLiteral("Código"));
    rs.fieldByName(Campos[2]).setDisplayLabel(QStringLiteral("Tipo"));
    rs.fieldByName(Campos[3]).setDisplayLabel(QStringLiteral("Nome"));
}
}  // namespace

// Returns an empty string when there is no program folder. Callers must test for that before using
// the path, as bbtnOkClick() does.
QString ArquivoFuncionariosSelecionados()
{
    const QString pasta = PastaDoPrograma();
    return pasta.isEmpty() ? QString() : QDir(pasta).filePath(QStringLiteral("Funcionarios_Selec.cds"));
}

TfrmFuncionarioSelecao::TfrmFuncionarioSelecao(QWidget* parent) : TfrmPadraoCad(parent)
{
    setWindowTitle(QStringLiteral("Seleção de Funcionários"));
    // The selection has no query behind it, so its fields are declared by hand. They mirror the
    // columns that abreFuncionarios() selects, and the 4 characters of the kind match the char(4)
    // cast there.
    tabSelecao.addField(Campos[0], vcl::FieldType::BigInt);
    tabSelecao.addField(Campos[1], vcl::FieldType::String, 5);
    tabSelecao.addField(Campos[2], vcl::FieldType::String, 4);
    tabSelecao.addField(Campos[3], vcl::FieldType::String, 70);
    titulos(tabSelecao);
    // The left list is reopened on each change of kind, so its captions are applied after every
    // open instead of once.
    tab.afterOpen = [](vcl::RecordSet& rs) { titulos(rs); };
    montaTela();
    bSelecaoConfirmada = false;
}

// Creates the widgets first and connects them last, so filling the controls does not start a
// handler. It has to run before FormShow(), which reads cmbTipo and writes the total labels.
void TfrmFuncionarioSelecao::montaTela()
{
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Tipo"), pnlCampos));
    cmbTipo = new QComboBox(pnlCampos);
    // The order is a contract: abreFuncionarios() and btnGerarClick() test the index, 0 for both
    // kinds, 1 for 'F' and 2 for 'S'.
    cmbTipo->addItems({QStringLiteral("Todos"), QStringLiteral("Funcionário"), QStringLiteral("S.A.D.E.")});
    topo->addWidget(cmbTipo);

    auto* pesquisa = new QGroupBox(QStringLiteral(" Pesquisa: "), pnlCampos);
    auto* linhaPesquisa = new QHBoxLayout(pesquisa);
    edtCodigo = new vcl::MaskEdit(pesquisa);
    edtCodigo->setMaxLength(5);
    edtCodigo->setFixedWidth(70);
    edtNome = new QLineEdit(pesquisa);
    edtNome->setMaxLength(50);
    auto* lblCodigo = new QLabel(QStringLiteral("Có&digo"), pesquisa);
    lblCodigo->setBuddy(edtCodigo);
    auto* lblNome = new QLabel(QStringLiteral("&Nome "), pesquisa);
    lblNome->setBuddy(edtNome);
    linhaPesquisa->addWidget(lblCodigo);
    linhaPesquisa->addWidget(edtCodigo);
    linhaPesquisa->addWidget(lblNome);
    linhaPesquisa->addWidget(edtNome, 1);
    topo->addWidget(pesquisa, 1);

    auto* faixa = new QGroupBox(QStringLiteral(" Faixa: "), pnlCampos);
    auto* linhaFaixa = new QHBoxLayout(faixa);
    edtInicial = new vcl::MaskEdit(faixa);
    edtFinal = new vcl::MaskEdit(faixa);
    // Five characters is the width of the CODIGO field, so a limit can be at most 99999.
    for (QLineEdit* e : {edtInicial, edtFinal}) {
        e->setMaxLength(5);
        e->setFixedWidth(60);
    }
    auto* lblInicial = new QLabel(QStringLiteral("&Inicial"), faixa);
    lblInicial->setBuddy(edtInicial);
    auto* lblFinal = new QLabel(QStringLiteral("&Final"), faixa);
    lblFinal->setBuddy(edtFinal);
    rbtnIncluir = new QRadioButton(QStringLiteral("Incluir na Seleção"), faixa);
    rbtnExcluir = new QRadioButton(QStringLiteral("Excluir da Seleção"), faixa);
    rbtnIncluir->setChecked(true);
    btnGerar = new QPushButton(QStringLiteral("&Gerar"), faixa);
    btnGerar->setToolTip(QStringLiteral("Gerar|Gera processamento conforme parâmetros passados."));
    linhaFaixa->addWidget(lblInicial);
    linhaFaixa->addWidget(edtInicial);
    linhaFaixa->addWidget(lblFinal);
    linhaFaixa->addWidget(edtFinal);
    linhaFaixa->addWidget(rbtnIncluir);
    linhaFaixa->addWidget(rbtnExcluir);
    linhaFaixa->addWidget(btnGerar);

    // Codes take digits (and blanks) only.
    auto* digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), this);
    for (QLineEdit* e : {edtCodigo, edtInicial, edtFinal})
        e->setValidator(digitos);

    // Builds one side of the screen: a titled box with a grid over the given set and a total below
    // it. The total label goes back through the reference parameter, box and grid as a pair. Rows
    // can be selected in groups but not edited in place, so the lists change through the form's
    // own actions.
    auto grade = [this](const QString& titulo, vcl::RecordSet* rs, QLabel*& total) {
        auto* caixa = new QGroupBox(titulo, pnlCampos);
        auto* v = new QVBoxLayout(caixa);
        auto* g = new vcl::DBGrid(caixa);
        g->setDataSet(rs);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::ExtendedSelection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->addWidget(g);
        auto* rodape = new QHBoxLayout;
        rodape->addStretch();
        rodape->addWidget(new QLabel(QStringLiteral("Total:"), caixa));
        total = new QLabel(QStringLiteral("0"), caixa);
        rodape->addWidget(total);
        v->addLayout(rodape);
        return std::make_pair(caixa, g);
    };
    auto [caixaEsq, gEsq] = grade(QStringLiteral(" Cadastro Geral de Funcionários "), &tab, lblTotal);
    auto [caixaDir, gDir] = grade(QStringLiteral(" Funcionarios Selecionados "), &tabSelecao, lblTotalSelecao);
    grdFuncionarios = gEsq;
    grdSelecionados = gDir;

    auto* botoes = new QVBoxLayout;
    botoes->addStretch();
    // Creates a button into the member passed by reference and appends it to the column, so the
    // order of the calls below is the order on screen.
    auto botao = [&](QPushButton*& b, const QString& texto, const QString& dica) {
        b = new QPushButton(texto, pnlCampos);
        b->setToolTip(dica);
        b->setFixedWidth(40);
        botoes->addWidget(b);
    };
    botao(btnDir_Um, QStringLiteral(">"), QStringLiteral("Inclui Funcionário na Seleção|Inclui funcionário na seleção."));
    botao(btnDir_Todos, QStringLiteral(">>"),
          QStringLiteral("Inclui Todos os Funcionários na Seleção|Inclui todos os funcionários na seleção."));
    botao(btnEsq_Um, QStringLiteral("<"), QStringLiteral("Exclui Funcionário da Seleção|Exclui funcionário da seleção."));
    botao(btnEsq_Todos, QStringLiteral("<<"),
          QStringLiteral("Exclui Todos os Funcionários da Seleção|Exclui todos os funcionários da seleção."));
    botao(btnInverter, QStringLiteral("<>"), QStringLiteral("Inverte Seleção|Inverte seleção."));
    botoes->addStretch();

    auto* listas = new QHBoxLayout;
    listas->addWidget(caixaEsq, 1);
    listas->addLayout(botoes);
    listas->addWidget(caixaDir, 1);
    layoutCampos()->addLayout(topo);
    layoutCampos()->addWidget(faixa);
    layoutCampos()->addLayout(listas, 1);
    resize(900, 600);

    // Connected after addItems() on purpose: filling an empty combo box changes its index from -1
    // to 0, which would otherwise load the list while the form is still being built.
    connect(cmbTipo, &QComboBox::currentIndexChanged, this, Protegido(this, [this] { cmbTipoChange(); }));
    connect(btnDir_Um, &QPushButton::clicked, this, Protegido(this, [this] { btnDir_UmClick(); }));
    connect(btnEsq_Um, &QPushButton::clicked, this, Protegido(this, [this] { btnEsq_UmClick(); }));
    connect(btnDir_Todos, &QPushButton::clicked, this, Protegido(this, [this] { btnDir_TodosClick(); }));
    connect(btnEsq_Todos, &QPushButton::clicked, this, Protegido(this, [this] { btnEsq_TodosClick(); }));
    connect(btnInverter, &QPushButton::clicked, this, Protegido(this, [this] { btnInverterClick(); }));
    connect(btnGerar, &QPushButton::clicked, this, Protegido(this, [this] { btnGerarClick(); }));
    connect(grdFuncionarios, &QAbstractItemView::doubleClicked, this, Protegido(this, [this] { btnDir_UmClick(); }));
    connect(grdSelecionados, &QAbstractItemView::doubleClicked, this, Protegido(this, [this] { btnEsq_UmClick(); }));
    grdFuncionarios->installEventFilter(new TEnterGrade(this, [this] { btnDir_UmClick(); }));
    grdSelecionados->installEventFilter(new TEnterGrade(this, [this] { btnEsq_UmClick(); }));
    grdFuncionarios->setProperty(TFormPadrao::EnterProprio, true);
    grdSelecionados->setProperty(TFormPadrao::EnterProprio, true);

    // Searching the left list: entering an edit orders by its column and empties the other one;
    // each change goes to the first row that begins with the text.
    auto pesquisa_ = [this](QLineEdit* edit, QLineEdit* outro, const QString& campo) {
        // textEdited fires for typing only, not for clear() or setText(), so emptying the other
        // edit in eventFilter() does not move the current row. The field name is captured by value
        // because the parameter is gone when the signal arrives.
        connect(edit, &QLineEdit::textEdited, this, [this, edit, campo] {
            if (tab.isActive() && !tab.isEmpty())
                tab.locatePrefix(campo, edit->text().trimmed());
        });
        // eventFilter() reads these two properties back when the edit gets the focus: the column
        // to order by and the edit to clear.
        edit->installEventFilter(this);
        edit->setProperty("campoPesquisa", campo);
        edit->setProperty("outroPesquisa", QVariant::fromValue(static_cast<QObject*>(outro)));
    };
    pesquisa_(edtCodigo, edtNome, QStringLiteral("CODIGO"));
    pesquisa_(edtNome, edtCodigo, QStringLiteral("NOME"));
    // Enter after a code search goes to the left grid, where another Enter moves the row that was
    // found.
    connect(edtCodigo, &QLineEdit::returnPressed, this, [this] { grdFuncionarios->setFocus(); });
    edtCodigo->setProperty(TFormPadrao::EnterProprio, true);

    // The range edits are zero-filled when left and select their text when entered.
    for (QLineEdit* e : {edtInicial, edtFinal}) {
        // A limit typed as 42 becomes 00042, the form in which btnGerarClick() looks codes up. A
        // blank one stays blank, so that the missing limit is still noticed there.
        connect(e, &QLineEdit::editingFinished, this, [e] {
            if (!e->text().trimmed().isEmpty())
                e->setText(Strzero(e->text().trimmed(), 5));
        });
    }
    // Puts in code order the list that the range will take its rows from: the left one to include,
    // the selection to exclude.
    connect(rbtnIncluir, &QRadioButton::clicked, this, [this] { ordena(tab); });
    connect(rbtnExcluir, &QRadioButton::clicked, this, [this] { ordena(tabSelecao); });

    for (vcl::RecordSet* rs : {&tab, &tabSelecao})
        connect(rs, &vcl::RecordSet::rowsReset, this, [this] { atualizaTotais(); });
}

bool TfrmFuncionarioSelecao::eventFilter(QObject* objeto, QEvent* evento)
{
    // The prefix search works on the column the list is ordered by, so the order is switched as
    // soon as the edit is entered, before any typing. The event still goes on to the base class.
    if (evento->type() == QEvent::FocusIn && (objeto == edtCodigo || objeto == edtNome)) {
        auto* edit = static_cast<QLineEdit*>(objeto);
        if (tab.isActive() && !tab.isEmpty())
            tab.setIndexFieldNames(edit->property("campoPesquisa").toString());
        static_cast<QLineEdit*>(edit->property("outroPesquisa").value<QObject*>())->clear();
    }
    if (evento->type() == QEvent::FocusIn && (objeto == edtInicial || objeto == edtFinal))
        QMetaObject::invokeMethod(objeto, [objeto] { static_cast<QLineEdit*>(objeto)->selectAll(); }, Qt::QueuedConnection);
    return TfrmPadraoCad::eventFilter(objeto, evento);
}

// A set that is not open counts as 0, so this can be called at any stage, even before the first
// load.
void TfrmFuncionarioSelecao::atualizaTotais()
{
    lblTotal->setText(tab.isActive() ? QString::number(tab.recordCount()) : QStringLiteral("0"));
    lblTotalSelecao->setText(tabSelecao.isActive() ? QString::number(tabSelecao.recordCount()) : QStringLiteral("0"));
}

// Opens only what is not open yet, so showing the form again keeps the selection and the rows
// already moved.
void TfrmFuncionarioSelecao::FormShow()
{
    if (!tabSelecao.isActive())
        tabSelecao.createDataSet();
    if (!tab.isActive())
        abreFuncionarios();
    stbCadastro->showMessage(QStringLiteral("Modo: Seleção"));
    atualizaTotais();
}

// Reloads the left list for the kind chosen in cmbTipo; any index other than 1 or 2 adds no
// filter. The rows come fresh from the database, including people who are already in the
// selection, so a caller that reloads must deal with the selection too. Errors are left to the
// caller.
void TfrmFuncionarioSelecao::abreFuncionarios()
{
    static const QString Sql = QStringLiteral(
        "select id_func_sade, codigo, cast(case when tipo = 'S' then 'SADE' when tipo = 'F' then 'FUNC' end as char(4)) "
        "as tipo, nome from funcionarios_view where id_empresa = :ID_EMPRESA and situacao = 'ATIVO'");
    QString sql = Sql;
    if (cmbTipo->currentIndex() == 1)
        sql += QStringLiteral(" and tipo = 'F'");
    else if (cmbTipo->currentIndex() == 2)
        sql += QStringLiteral(" and tipo = 'S'");
    tab.close();
    // The order clause is added last because the filter on the kind has to extend the where clause
    // before it.
    DataSetProvider.setSelectSql(sql + QStringLiteral(" order by codigo, tipo"));
    DataSetProvider.open(tab, {{QStringLiteral("ID_EMPRESA"), IDEmpresa}});
    atualizaTotais();
}

// The reload brings back everyone of the kind, also those moved to the right, so the selection is
// emptied afterwards; otherwise a person would stand in both lists. If the load fails there is no
// list to choose from, and the form closes as cancelled.
void TfrmFuncionarioSelecao::cmbTipoChange()
{
    try {
        abreFuncionarios();
    } catch (const std::exception&) {
        MsgErro(QStringLiteral("Falha na abertura do arquivo de funcionários."), this);
        reject();
        return;
    }
    if (tabSelecao.isActive())
        tabSelecao.emptyDataSet();
    atualizaTotais();
}

// Closed or empty sets are left alone. A left list ordered by name for a search returns to code
// order here.
void TfrmFuncionarioSelecao::ordena(vcl::RecordSet& rs)
{
    if (rs.isActive() && !rs.isEmpty())
        rs.setIndexFieldNames(QStringLiteral("CODIGO"));
}

// Moves the current row of the source, so the caller must position it first. The source row is
// deleted only after the copy is posted: when the copy fails, the half-made row is cancelled, the
// person stays where they were and the result is false. Values are copied by field name, so the
// two sets need not have the same field order.
bool TfrmFuncionarioSelecao::move(vcl::RecordSet& de, vcl::RecordSet& para)
{
    try {
        para.append();
        for (const QString& campo : Campos)
            para.fieldByName(campo).setValue(de.fieldByName(campo).value());
        para.post();
    } catch (const std::exception&) {
        para.cancel();
        return false;
    }
    de.remove();
    return true;
}

// Serves both directions; the caller passes the source grid with its set, the target set and the
// button to block meanwhile. Row numbers are turned into ids before anything moves, since each
// deletion shifts the rows below it. With rows 2 and 5 chosen, moving row 2 makes the old row 5
// row 4, but its id still finds it.
void TfrmFuncionarioSelecao::moveEscolhidos(vcl::DBGrid* grade, vcl::RecordSet& de, vcl::RecordSet& para,
                                            QPushButton* botao)
{
    if (!de.isActive() || de.isEmpty())
        return;
    botao->setEnabled(false);
    // The grid takes the focus after the button is disabled, because Qt passes the focus on when
    // the widget holding it is disabled.
    grade->setFocus();
    // The chosen rows, with the current one, by their person (rows move, so positions do not hold).
    std::set<int> linhas;
    // The set drops the duplicate when the current row is also selected, and yields the rows from
    // top to bottom.
    for (const QModelIndex& i : grade->selectionModel()->selectedRows())
        linhas.insert(i.row());
    if (de.recNo() >= 0)
        linhas.insert(de.recNo());
    std::vector<qint64> ids;
    for (int linha : linhas)
        ids.push_back(de.valueAt(linha, de.fieldIndex(Campos[0])).toLongLong());
    // A row that cannot be moved stays in its list, and the loop goes on with the next id.
    for (qint64 id : ids)
        if (de.locate(Campos[0], id))
            move(de, para);
    ordena(para);
    grade->clearSelection();
    // Selects the row that is now current, so that pressing the button or Enter again goes on from
    // there. An emptied list has no row to select.
    if (de.recNo() >= 0)
        grade->selectRow(de.recNo());
    botao->setEnabled(true);
    atualizaTotais();
}

// Moves what it can and ends even when some rows refuse.
void TfrmFuncionarioSelecao::moveTodos(vcl::RecordSet& de, vcl::RecordSet& para, QPushButton* botao)
{
    if (!de.isActive() || de.isEmpty())
        return;
    botao->setEnabled(false);
    de.first();
    int falhas = 0;
    // Rows that failed stay at the top, so falhas is both their count and the position of the next
    // untried row. With 3 rows of which the second fails: the first moves, leaving 2; the failing
    // row, now at 0, raises falhas to 1; the row at 1 moves, leaving 1, and the loop ends because
    // 1 is not greater than 1.
    while (de.recordCount() > falhas) {
        de.moveTo(falhas);
        if (!move(de, para))
            ++falhas;
    }
    ordena(para);
    botao->setEnabled(true);
    atualizaTotais();
}

void TfrmFuncionarioSelecao::btnDir_UmClick() { moveEscolhidos(grdFuncionarios, tab, tabSelecao, btnDir_Um); }

void TfrmFuncionarioSelecao::btnEsq_UmClick()
{
    moveEscolhidos(grdSelecionados, tabSelecao, tab, btnEsq_Um);
    ordena(tab);
}

void TfrmFuncionarioSelecao::btnDir_TodosClick()
{
    if (!tabSelecao.isActive())
        tabSelecao.createDataSet();
    moveTodos(tab, tabSelecao, btnDir_Todos);
    grdFuncionarios->setFocus();
}

void TfrmFuncionarioSelecao::btnEsq_TodosClick()
{
    moveTodos(tabSelecao, tab, btnEsq_Todos);
    ordena(tab);
    grdSelecionados->setFocus();
}

// Moves every code from the initial to the final limit, both included, to the selection or back
// out of it, as the radio buttons say. Codes of the range that are not in the source list are
// skipped without a message.
void TfrmFuncionarioSelecao::btnGerarClick()
{
    const QString inicial = edtInicial->text().trimmed();
    const QString final_ = edtFinal->text().trimmed();
    if (inicial.isEmpty() || final_.isEmpty()) {
        MsgAviso(QStringLiteral("Informar um valor válido !"), this);
        (inicial.isEmpty() ? edtInicial : edtFinal)->setFocus();
        return;
    }
    // A text that is not a number counts as 0.
    const int de = inicial.toInt();
    const int ate = final_.toInt();
    // Equal limits are accepted and mean a single code.
    if (ate < de) {
        MsgInformacao(QStringLiteral("Valor final não pode ser menor do que o inicial !"), this);
        edtFinal->setFocus();
        return;
    }
    // The left list goes back to code order, so a name typed for the search no longer fits it and
    // is cleared.
    ordena(tab);
    edtNome->clear();
    btnGerar->setEnabled(false);
    vcl::RecordSet& origem = rbtnIncluir->isChecked() ? tab : tabSelecao;
    vcl::RecordSet& destino = rbtnIncluir->isChecked() ? tabSelecao : tab;
    // Under "Todos" an employee and a person of another kind may share a code: a second walk
    // moves the other one.
    const int voltas = cmbTipo->currentIndex() == 0 ? 2 : 1;
    for (int volta = 0; volta < voltas; ++volta)
        for (int n = de; n <= ate; ++n)
            if (origem.isActive() && !origem.isEmpty()
                && origem.locate(Campos[1], QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'))))
                move(origem, destino);
    edtInicial->clear();
    edtFinal->clear();
    btnGerar->setEnabled(true);
    atualizaTotais();
}

// Swaps the two lists. With A and B on the left and C selected, A and B are kept aside, the left
// is emptied, C moves there, and A and B are appended to the selection.
void TfrmFuncionarioSelecao::btnInverterClick()
{
    btnInverter->setEnabled(false);
    if (!tabSelecao.isActive())
        tabSelecao.createDataSet();
    // The left rows wait in memory while the selection moves to the left.
    std::vector<QVariantList> guardados;
    for (tab.first(); !tab.eof(); tab.next()) {
        QVariantList linha;
        for (const QString& campo : Campos)
            linha << tab.fieldByName(campo).value();
        guardados.push_back(linha);
    }
    // The left must be empty before the selection arrives; otherwise its old rows would remain
    // there and also be added to the right.
    while (!tab.isEmpty()) {
        tab.first();
        tab.remove();
    }
    // Returns at once when nothing is selected; the left then stays empty and all its former rows
    // go to the selection.
    moveTodos(tabSelecao, tab, btnInverter);
    try {
        for (const QVariantList& linha : guardados) {
            tabSelecao.append();
            for (int i = 0; i < linha.size(); ++i)
                tabSelecao.fieldByName(Campos[i]).setValue(linha[i]);
            tabSelecao.post();
        }
    } catch (const std::exception&) {
        tabSelecao.cancel();
        MsgErro(QStringLiteral("Falha na inversão dos registros !"), this);
    }
    ordena(tab);
    ordena(tabSelecao);
    btnInverter->setEnabled(true);
    atualizaTotais();
}

// Without a folder to write to, the form stays open and false is returned.
bool TfrmFuncionarioSelecao::bbtnOkClick()
{
    const QString arquivo = ArquivoFuncionariosSelecionados();
    if (arquivo.isEmpty()) {
        MsgErro(RecusaPastaDoPrograma(), this);
        return false;
    }
    bSelecaoConfirmada = true;
    // The earlier file goes first, because an empty selection writes none: confirming with nothing
    // chosen must not leave the previous choice behind.
    QFile::remove(arquivo);
    try {
        if (tabSelecao.isActive() && !tabSelecao.isEmpty())
            tabSelecao.saveToFile(arquivo);
    } catch (const vcl::RecordSetError& e) {
        MsgErro(QString::fromStdString(e.what()), this);
    }
    accept();
    return true;
}

// Leaves the selection file alone, so an earlier confirmed choice remains on disk.
// bSelecaoConfirmada is reset for whoever reads it after the form closes.
void TfrmFuncionarioSelecao::bbtnCancelaClick()
{
    tab.cancel();
    tab.cancelUpdates();
    bSelecaoConfirmada = false;
    reject();
}
