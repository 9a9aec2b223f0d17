/*
 * Runs a searchable list on top of a Datalink that holds the key columns, their values, the order
 * and any date range. The search radios and boxes write those settings, then Reload runs the
 * Datalink's query to refill tab, which the grid displays. Editing goes through a separate form
 * built by CriaCadastro, and deleting goes from tab through DataSetProvider; both end in a fresh
 * load. Reports run their own select and do not touch tab. A derived list supplies its search,
 * columns and edit SQL before the form shows, because FormShow does the first load.
 */
#include "forms/UnitPadraoCon.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "Mensagens.h"
#include "controls/ExitHook.h"
#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"
#include "controls/MonthEdit.h"
#include "core/GlobalDataModule.h"
#include "forms/UnitErroGravacao.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitPadraoCad.h"
#include "helpers/UnitFuncoes.h"
#include "impressao/UnitImpressao.h"
#include "report/Report.h"

// Members are built in the order the header declares them (IBTransaction, tab, DataSetProvider,
// Datalink), whatever order is written here. Datalink takes the other three, so it has to stay
// declared after them.
TfrmPadraoCon::TfrmPadraoCon(QWidget* parent)
    : TFormPadrao(parent),
      IBTransaction(GlobalDataModule.IBGeral),
      DataSetProvider(IBTransaction),
      Datalink(IBTransaction, tab, DataSetProvider)
{
    // The list only reads; its deletes are written in a transaction of their own.
    IBTransaction.setReadOnly(true);
    // The handlers connected in here call the virtual click methods from lambdas. They run after
    // construction, so a derived list's overrides are the ones reached.
    montaTela();
    DataSetProvider.setKeyFields(QStringLiteral("ID"));
    // Goes through a lambda so that the virtual tabReconcileError is looked up when a row is
    // refused, which lets a derived list replace the message.
    tab.onReconcileError = [this](const vcl::ReconcileError& e) { tabReconcileError(e); };
}

TfrmPadraoCon::~TfrmPadraoCon() = default;

void TfrmPadraoCon::montaTela()
{
    auto* root = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    root->addWidget(PageControl);

    shtConsulta = new QWidget;
    auto* consulta = new QVBoxLayout(shtConsulta);
    TlBar = new QToolBar(shtConsulta);
    TlBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tlbtnIncluir = TlBar->addAction(QStringLiteral("&Incluir"), this, Protegido(this, [this] { mnuIncluirClick(); }));
    tlbtnAlterar = TlBar->addAction(QStringLiteral("&Alterar"), this, Protegido(this, [this] { mnuAlterarClick(); }));
    tlbtnExcluir = TlBar->addAction(QStringLiteral("&Excluir"), this, Protegido(this, [this] { mnuExcluirClick(); }));
    tlbtnProcurar = TlBar->addAction(QStringLiteral("&Procurar"), this, Protegido(this, [this] { tlbtnProcurarClick(); }));
    consulta->addWidget(TlBar);

    PnlProcura = new QFrame(shtConsulta);
    PnlProcura->setFrameShape(QFrame::StyledPanel);
    m_procuraLayout = new QVBoxLayout(PnlProcura);
    auto* radios = new QHBoxLayout;
    rbtnCodigo = new QRadioButton(QStringLiteral("&Código"), PnlProcura);
    rbtnDesc = new QRadioButton(QStringLiteral("&Descrição"), PnlProcura);
    radios->addWidget(rbtnCodigo);
    radios->addWidget(rbtnDesc);
    radios->addStretch();
    m_procuraLayout->addLayout(radios);
    m_linhaProcura = new QHBoxLayout;
    medtProc = new vcl::MaskEdit(PnlProcura);
    medtProc->setProperty(TFormPadrao::EnterProprio, true);
    medtProc->hide();
    // The box stays hidden and disabled until a search radio gives it a mask, a width and a column
    // to search.
    medtProc->setEnabled(false);
    m_linhaProcura->addWidget(medtProc);
    // The stretch stays last on the line: period boxes are inserted by index ahead of it, so they
    // sit beside medtProc at the left.
    m_linhaProcura->addStretch();
    m_procuraLayout->addLayout(m_linhaProcura);
    PnlProcura->hide();
    consulta->addWidget(PnlProcura);

    rxdbgrdConsulta = new vcl::DBGrid(shtConsulta);
    rxdbgrdConsulta->setDataSet(&tab);
    consulta->addWidget(rxdbgrdConsulta);
    PageControl->addTab(shtConsulta, QStringLiteral("Consulta"));

    shtRelatorio = new QWidget;
    auto* relatorio = new QVBoxLayout(shtRelatorio);
    grpOpcoes = new QGroupBox(QStringLiteral(" Opções "), shtRelatorio);
    m_opcoesLayout = new QVBoxLayout(grpOpcoes);
    relatorio->addWidget(grpOpcoes);
    relatorio->addStretch();
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    bbtnOkRel = new QPushButton(QStringLiteral("&Ok"), shtRelatorio);
    bbtnCancelRel = new QPushButton(QStringLiteral("&Cancelar"), shtRelatorio);
    vcl::markCancelButton(bbtnCancelRel);
    botoes->addWidget(bbtnOkRel);
    botoes->addWidget(bbtnCancelRel);
    relatorio->addLayout(botoes);
    PageControl->addTab(shtRelatorio, QStringLiteral("Relatório"));

    pmnu = new QMenu(this);
    mnuIncluir = pmnu->addAction(QStringLiteral("Incluir"), this, Protegido(this, [this] { mnuIncluirClick(); }));
    mnuAlterar = pmnu->addAction(QStringLiteral("Alterar"), this, Protegido(this, [this] { mnuAlterarClick(); }));
    mnuExcluir = pmnu->addAction(QStringLiteral("Excluir"), this, Protegido(this, [this] { mnuExcluirClick(); }));
    mnuProcurar = pmnu->addAction(QStringLiteral("Procurar"), this, Protegido(this, [this] { mnuProcurarClick(); }));
    mnuIncluir->setShortcut(Qt::Key_Insert);
    mnuExcluir->setShortcut(Qt::CTRL | Qt::Key_Delete);
    mnuProcurar->setShortcut(Qt::CTRL | Qt::Key_F);
    // A shortcut on an action that lives only in a popup menu does not fire while the menu is
    // closed. Adding the actions to the form makes Insert, Ctrl+Delete and Ctrl+F work from the
    // window itself. Alterar has no shortcut, so it is not added.
    addActions({mnuIncluir, mnuExcluir, mnuProcurar});
    rxdbgrdConsulta->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates, so it is mapped from the
    // viewport; mapping from the grid would shift the menu by the header's size.
    connect(rxdbgrdConsulta, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmnu->popup(rxdbgrdConsulta->viewport()->mapToGlobal(p)); });
    connect(rxdbgrdConsulta, &QAbstractItemView::doubleClicked, this, Protegido(this, [this] { mnuAlterarClick(); }));

    connect(rbtnCodigo, &QRadioButton::clicked, this, Protegido(this, [this] { rbtnCodigoClick(); }));
    connect(rbtnDesc, &QRadioButton::clicked, this, Protegido(this, [this] { rbtnDescClick(); }));
    // textEdited fires for the user's typing but not for setText, so the handlers below can empty
    // or reset the box without starting a search for each change.
    connect(medtProc, &QLineEdit::textEdited, this, Protegido(this, [this] { medtProcChange(); }));
    connect(medtProc, &QLineEdit::returnPressed, this, Protegido(this, [this] { medtProcEnter(); }));
    ConectaBotao(bbtnOkRel, [this] { bbtnOkRelClick(); });
    connect(bbtnCancelRel, &QPushButton::clicked, this, Protegido(this, [this] { close(); }));
    // Connected after both pages were added, so building the tabs does not call shtRelatorioShow.
    connect(PageControl, &QTabWidget::currentChanged, this, Protegido(this, [this](int) {
        if (PageControl->currentWidget() == shtRelatorio)
            shtRelatorioShow();
    }));
    resize(640, 460);
}

void TfrmPadraoCon::FormShow()
{
    // A list with many commands widens to show them all, as far as the screen allows.
    if (const int falta = TlBar->sizeHint().width() - TlBar->width(); falta > 0 && screen())
        resize(std::min(width() + falta, screen()->availableGeometry().width()), height());
    // The first load happens here and not in the constructor, which leaves a derived constructor
    // time to set its SQL, columns and search.
    PageControl->setCurrentWidget(shtConsulta);
    Reload();
    rxdbgrdConsulta->setFocus();
}

// Requests made before the event loop runs are merged: the first sets m_reloadPending and starts
// the timer, and the others return at once. Three calls in one handler give one Reload.
void TfrmPadraoCon::PostReload()
{
    if (m_reloadPending)
        return;
    m_reloadPending = true;
    // With this as the timer's context, a form destroyed before the timer fires gets no call.
    QTimer::singleShot(0, this, [this] {
        // Cleared before Reload, so that a PostReload made while the list is loading schedules
        // another pass instead of being dropped.
        m_reloadPending = false;
        Reload();
    });
}

// Loads the list again with whatever the Datalink holds at that moment. Database errors end here
// in a message, so callers go on after a failed load and get no result telling them of it.
void TfrmPadraoCon::Reload()
{
    try {
        Datalink.LoadQuery();
    } catch (const vcl::ConnectionLostError&) {
        TrataExcecao(this);
    } catch (const vcl::DatabaseError& e) {
        MostraErroBanco(e);
    }
}

void TfrmPadraoCon::MostraErroBanco(const vcl::DatabaseError& erro)
{
    if (dynamic_cast<const vcl::EncodingError*>(&erro)) {
        // only what was searched for reaches a list's statement: say which character, in words
        QString recusa;
        // Keeps the first refusal found: once recusa has text, the remaining values are not
        // checked. If no value is refused, the general sentence below is used.
        for (const QString& valor : Datalink.GetKeyParamsValues())
            if (recusa.isEmpty())
                recusa = CaractereRecusado(QStringLiteral("de procura"), valor);
        MsgAviso(recusa.isEmpty() ? QStringLiteral("O texto procurado tem um caractere que o banco de dados não aceita.") : recusa,
                 this);
        return;
    }
    ExibeErroGravacao(erro.className(), TraduzErroGravacao(erro, &IBTransaction.database(), {}), this);
}

// The keys are matched by position with the values handed to AbreCadastro, so both lists need the
// same order and length.
void TfrmPadraoCon::SetCadastro(const QString& sql, const QStringList& chaves)
{
    m_sqlCadastro = sql;
    m_chavesCadastro = chaves;
}

// Does nothing, not even a reload, when the list has no edit form. Otherwise it blocks in exec
// until the form closes.
void TfrmPadraoCon::AbreCadastro(const QStringList& valoresChave)
{
    std::unique_ptr<TfrmPadraoCad> cadastro(CriaCadastro());
    if (!cadastro)
        return;
    cadastro->IBTransaction.setDatabase(IBTransaction.database());
    // With no SQL from SetCadastro, the edit form keeps the query and keys it set for itself, and
    // valoresChave is not used.
    if (!m_sqlCadastro.isEmpty()) {
        cadastro->Datalink.SetSQL(m_sqlCadastro);
        cadastro->Datalink.GetKeyParams() = m_chavesCadastro;
        cadastro->Datalink.GetKeyParamsValues() = valoresChave;
    }
    // Called after the SQL and keys are in place and just before exec, so an override can still
    // change them.
    PreparaCadastro(cadastro.get());
    cadastro->exec();
    // The edit form is destroyed before the reload is requested, so it is gone when the list reads
    // again.
    cadastro.reset();
    // Saved or not, the list shows what the database holds now.
    PostReload();
}

void TfrmPadraoCon::mnuIncluirClick()
{
    // One empty value for each key tells the edit form to start a new record: two keys in
    // m_chavesCadastro give a list of two empty strings.
    QStringList vazios;
    for (int i = 0; i < m_chavesCadastro.size(); ++i)
        vazios << QString();
    AbreCadastro(vazios);
}

void TfrmPadraoCon::mnuAlterarClick()
{
    if (!tab.isActive() || tab.isEmpty())
        return;
    // Collected in the order of m_chavesCadastro, since the edit form pairs values with keys by
    // position. A key without a dot is used whole as the field name.
    QStringList valores;
    for (const QString& chave : m_chavesCadastro)
        valores << tab.fieldByName(chave.section(QLatin1Char('.'), -1)).asString();  // "P.id" reads ID
    AbreCadastro(valores);
}

void TfrmPadraoCon::mnuExcluirClick()
{
    if (!tab.isActive() || tab.isEmpty())
        return;
    // No is the default button, and any answer other than Yes leaves the row alone.
    if (MessageBox(PerguntaExclusao(), QStringLiteral("Confirmação !"), TMsgIcone::Pergunta, mbYes | mbNo, mbNo,
                   this)
        != mbYes)
        return;
    // Takes the row out of tab only; the database is changed by applyUpdates below. That is why a
    // failure has to be undone with cancelUpdates.
    tab.remove();
    vcl::Transaction gravacao(IBTransaction.database());
    // Stays false when applyUpdates throws, so an exception and a refused row both lead to
    // cancelUpdates.
    bool excluido = false;
    try {
        excluido = DataSetProvider.applyUpdates(tab, gravacao, -1).ok();
    } catch (...) {
        TrataExcecao(this);
    }
    if (!excluido)
        tab.cancelUpdates();  // the refused row stays in the list
    Reload();
}

void TfrmPadraoCon::tabReconcileError(const vcl::ReconcileError& erro)
{
    // A refused delete names the table that still uses the row (DescricaoTabela).
    ExibeErroGravacao(erro.error().className(), TraduzErroGravacao(erro, &IBTransaction.database(), {}), this);
}

void TfrmPadraoCon::mnuProcurarClick()
{
    const bool visivel = !PnlProcura->isVisible();
    PnlProcura->setVisible(visivel);
    ProcuraExibida(visivel);
}

// Each call adds one more box to the report options. The widgets belong to their Qt parents, so
// the caller uses the returned pointers but must not delete them.
std::pair<vcl::DateEdit*, vcl::DateEdit*> TfrmPadraoCon::CriaPeriodoRelatorio(const QString& titulo,
                                                                          const QString& rotulo)
{
    auto* periodo = new QGroupBox(titulo, grpOpcoes);
    auto* p = new QHBoxLayout(periodo);
    p->addWidget(new QLabel(rotulo, periodo));
    auto* inicio = new vcl::DateEdit(periodo);
    inicio->setObjectName(QStringLiteral("dtedtInicio"));
    auto* fim = new vcl::DateEdit(periodo);
    fim->setObjectName(QStringLiteral("dtedtFim"));
    p->addWidget(inicio);
    p->addWidget(new QLabel(QStringLiteral("e"), periodo));
    p->addWidget(fim);
    p->addStretch();
    layoutOpcoes()->addWidget(periodo);
    return {inicio, fim};
}

// Does nothing unless the list declared a search through ConfiguraPesquisa, CriaPesquisaPeriodo or
// UsaPesquisaPropria, so the code radio is never clicked with no column behind it.
void TfrmPadraoCon::ProcuraExibida(bool visivel)
{
    if (!m_temPesquisa)
        return;
    if (visivel) {
        rbtnCodigo->setChecked(true);
        // setChecked does not emit clicked, so the handler is called directly to prepare the box
        // and load the list.
        rbtnCodigoClick();
        return;
    }
    medtProc->hide();
    medtProc->setText(QString());
    DesativaPesquisaPeriodo();
    for (QRadioButton* r : PnlProcura->findChildren<QRadioButton*>()) {
        // An auto-exclusive group will not let its ticked radio be unticked. Exclusivity is lifted
        // for the change and restored straight after, so that later clicks still leave a single
        // radio ticked.
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}

// Inserts at positions 0, 1 and 2 of the search line, which moves medtProc to position 3. All
// three start hidden and are shown by AtivaPesquisaPeriodo.
void TfrmPadraoCon::CriaMesesPeriodo(bool decimoTerceiro)
{
    lblAte = new QLabel(QStringLiteral("Até:"), PnlProcura);
    medtMesDe = new vcl::MonthEdit(QDate(), PnlProcura);
    medtMesDe->setObjectName(QStringLiteral("medtMesDe"));
    medtMesAte = new vcl::MonthEdit(QDate(), PnlProcura);
    medtMesAte->setObjectName(QStringLiteral("medtMesAte"));
    int posicao = 0;
    for (QWidget* w : {static_cast<QWidget*>(medtMesDe), static_cast<QWidget*>(lblAte), static_cast<QWidget*>(medtMesAte)}) {
        layoutLinhaProcura()->insertWidget(posicao++, w);
        w->hide();
    }
    for (vcl::MonthEdit* m : {medtMesDe, medtMesAte}) {
        // An empty month must be accepted, because procuraPeriodo takes two empty boxes as a
        // search without a period.
        m->setEmptyAllowed(true);
        m->setThirteenthAllowed(decimoTerceiro);
        m->setFixedWidth(m->minimumWidth());
        m->setProperty(TFormPadrao::EnterProprio, true);
    }
    // Enter goes from the first month to the second, and from the second searches
    connect(medtMesDe, &QLineEdit::returnPressed, medtMesAte, [this] { medtMesAte->setFocus(Qt::TabFocusReason); });
}

void TfrmPadraoCon::CriaPesquisaPeriodo(const QString& colunaVazia, bool mesAno, const QString& ordemVazia)
{
    m_temPesquisa = true;
    m_colunaSemPeriodo = colunaVazia;
    // Order used once the period is emptied: ordemVazia when given, otherwise the column itself.
    m_ordemSemPeriodo = ordemVazia.isEmpty() ? colunaVazia : ordemVazia;
    if (mesAno) {
        CriaMesesPeriodo(false);
        for (vcl::MonthEdit* m : {medtMesDe, medtMesAte})
            connect(m, &vcl::MonthEdit::onExit, this, [this] { procuraPeriodo(); });
        // Enter in the second month searches only when the first one is filled; otherwise focus
        // stays where it is.
        connect(medtMesAte, &QLineEdit::returnPressed, this, [this] {
            if (medtMesDe->isEmpty())
                return;
            procuraPeriodo();
            rxdbgrdConsulta->setFocus();
        });
        return;
    }
    lblAte = new QLabel(QStringLiteral("Até:"), PnlProcura);
    medtAte = new vcl::MaskEdit(PnlProcura);
    medtAte->setObjectName(QStringLiteral("medtAte"));
    medtAte->setEditMask(QStringLiteral("99/99/9999;1;_"));
    medtAte->setFixedWidth(90);
    medtAte->setProperty(TFormPadrao::EnterProprio, true);
    // medtProc is at position 0 and serves as the first date, so the label and the second date go
    // to 1 and 2.
    layoutLinhaProcura()->insertWidget(1, lblAte);
    layoutLinhaProcura()->insertWidget(2, medtAte);
    lblAte->hide();
    medtAte->hide();
    // medtProc also serves the text searches, so leaving it searches a range only while a period
    // is active. medtAte belongs to the period alone and needs no such test.
    connect(medtProc, &vcl::MaskEdit::onExit, this, [this] {
        if (m_periodo)
            procuraPeriodo();
    });
    connect(medtAte, &vcl::MaskEdit::onExit, this, [this] { procuraPeriodo(); });
    connect(medtAte, &QLineEdit::returnPressed, this, [this] {
        if (ChecaVazio(medtProc->text()))
            return;
        procuraPeriodo();
        rxdbgrdConsulta->setFocus();
    });
}

// CriaPesquisaPeriodo must have run first: without month boxes, the code below reads the mask from
// medtAte, which is null until then.
void TfrmPadraoCon::AtivaPesquisaPeriodo(const QString& coluna)
{
    m_periodo = true;
    // Replaces the whole key list with one column, so the period sits at index 0, the index
    // procuraPeriodo passes to SetFaixa.
    Datalink.GetKeyParams() = {coluna};
    Datalink.GetKeyParamsValues() = {QString()};
    Datalink.SetOrdem(coluna);
    if (medtMesDe) {
        // a period of months: its own boxes stand where the search box was
        medtProc->hide();
        for (vcl::MonthEdit* m : {medtMesDe, medtMesAte}) {
            m->setDate(QDate());
            m->show();
        }
        lblAte->show();
        medtMesDe->setFocus();
        Reload();
        return;
    }
    // The first box takes the second one's mask, since an earlier text search may have left it
    // with another mask or none.
    medtProc->setEditMask(medtAte->editMask());
    medtProc->setText(QString());
    medtAte->setText(QString());
    medtProc->setFixedWidth(90);
    medtProc->setEnabled(true);
    medtProc->show();
    lblAte->show();
    medtAte->show();
    medtProc->setFocus();
    Reload();
}

// Clears the flag and the period's own boxes but leaves medtProc and the Datalink as they are; the
// caller sets those for the next search. It may be called on a list with no period, where lblAte
// is null.
void TfrmPadraoCon::DesativaPesquisaPeriodo()
{
    m_periodo = false;
    if (!lblAte)
        return;
    lblAte->hide();
    // A list has either the date box or the month boxes, so some of these pointers are null and
    // each is tested.
    for (QLineEdit* e : {static_cast<QLineEdit*>(medtAte), static_cast<QLineEdit*>(medtMesDe), static_cast<QLineEdit*>(medtMesAte)}) {
        if (e)
            e->hide();
    }
    if (medtAte)
        medtAte->setText(QString());
    for (vcl::MonthEdit* m : {medtMesDe, medtMesAte})
        if (m)
            m->setDate(QDate());
}

void TfrmPadraoCon::AtivaPesquisaTexto(const QString& coluna, int tamanho)
{
    DesativaPesquisaPeriodo();
    Datalink.GetKeyParams() = {coluna};
    Datalink.GetKeyParamsValues() = {QString()};
    Datalink.SetOrdem(coluna);
    // Removes the date mask a period may have left before the length limit and the empty text are
    // set.
    medtProc->setEditMask(QString());
    medtProc->setMaxLength(tamanho);
    medtProc->setText(QString());
    medtProc->setFixedWidth(250);
    medtProc->setEnabled(true);
    medtProc->show();
    medtProc->setFocus();
    Reload();
}

// Decides among three outcomes: both boxes empty restores the column and order without a period,
// two valid dates search the range, and anything else returns with the list unchanged.
void TfrmPadraoCon::procuraPeriodo()
{
    const bool vazio = medtMesDe ? medtMesDe->isEmpty() && medtMesAte->isEmpty()
                                 : ChecaVazio(medtProc->text()) && ChecaVazio(medtAte->text());
    if (vazio) {
        Datalink.GetKeyParams() = {m_colunaSemPeriodo};
        Datalink.GetKeyParamsValues() = {QString()};
        Datalink.SetOrdem(m_ordemSemPeriodo);
        Reload();
        return;
    }
    QString inicio, fim;
    if (medtMesDe) {
        // from the first day of each month; a month not read yet searches nothing
        const std::optional<QDate> de = vcl::MonthEdit::parse(medtMesDe->text());
        const std::optional<QDate> ate = vcl::MonthEdit::parse(medtMesAte->text());
        if (!de || !ate)
            return;
        // Months become the same text form as typed dates, so one check and one SetFaixa serve
        // both kinds: March 2024 becomes 01/03/2024.
        inicio = de->toString(QStringLiteral("dd/MM/yyyy"));
        fim = ate->toString(QStringLiteral("dd/MM/yyyy"));
    } else {
        inicio = medtProc->text();
        fim = medtAte->text();
    }
    if (!ValidaData(inicio) || !ValidaData(fim))
        return;
    Datalink.SetFaixa(0, inicio, fim);
    Reload();
}

// removeTab takes the page out of the tabs without deleting it, so shtRelatorio and its buttons
// remain valid pointers. The page is hidden explicitly, and the tab bar goes too because a single
// page is left.
void TfrmPadraoCon::SemRelatorio()
{
    PageControl->removeTab(PageControl->indexOf(shtRelatorio));
    shtRelatorio->hide();
    PageControl->tabBar()->hide();
}

// The hook on tab.afterOpen is installed once and reads m_colunasGrade each time it runs. A second
// call therefore only swaps the columns, and they appear at the next open.
void TfrmPadraoCon::DefineColunasGrade(std::vector<TColunaGrade> colunas)
{
    m_colunasGrade = std::move(colunas);
    if (m_colunasInstaladas)
        return;
    m_colunasInstaladas = true;
    // The earlier hook is moved into the lambda and runs first, so fields it sets up can be listed
    // as columns. Assigning tab.afterOpen after this call would replace the column setup
    // altogether.
    tab.afterOpen = [this, proprio = std::move(tab.afterOpen)](vcl::RecordSet& rs) {
        if (proprio)
            proprio(rs);
        // Every field is hidden first, so a field of the select that is not listed stays out of
        // the grid.
        for (int i = 0; i < rs.fieldCount(); ++i)
            rs.field(i).setVisible(false);
        QStringList ordem;
        for (const TColunaGrade& coluna : m_colunasGrade) {
            vcl::Field* campo = rs.findField(coluna.campo);
            // A listed column the query does not return is logged and skipped, and the remaining
            // columns still appear.
            if (!campo) {
                qWarning("Coluna %s ausente da lista", qPrintable(coluna.campo));
                continue;
            }
            campo->setVisible(true);
            if (!coluna.titulo.isEmpty())
                campo->setDisplayLabel(coluna.titulo);
            ordem << campo->name();
        }
        // in the order the form lists them, a computed column (the record set keeps those last)
        // included
        rxdbgrdConsulta->setColumns(ordem);
        // The grid knows its columns only once the fields are shown, so the alignments follow.
        for (const TColunaGrade& coluna : m_colunasGrade)
            if (coluna.alinhamento)
                rxdbgrdConsulta->setFieldAlignment(coluna.campo, coluna.alinhamento);
    };
}

// Only stores the settings; they reach the box and the Datalink when a radio is clicked or the
// panel is shown.
void TfrmPadraoCon::ConfiguraPesquisa(const Pesquisa& pesquisa)
{
    m_pesquisa = pesquisa;
    m_temPesquisa = true;
}

// A mask given by the list wins. Otherwise zero-filled codes get one 9 per digit, so 6 digits give
// 999999;0;_ and the plain style, whose digit count is 0, gives an empty mask.
QString TfrmPadraoCon::MascaraPesquisaCodigo() const
{
    const int n = DigitosPesquisaCodigo();
    if (m_pesquisa.mascaraCodigo.isEmpty() && n > 0)
        return QString(n, QLatin1Char('9')) + QStringLiteral(";0;_");
    return m_pesquisa.mascaraCodigo;
}

void TfrmPadraoCon::rbtnCodigoClick()
{
    Datalink.GetKeyParams() = QStringList{m_pesquisa.colunaCodigo};
    Datalink.GetKeyParamsValues() = QStringList{QString()};
    Datalink.SetOrdem(m_pesquisa.ordemCodigo.isEmpty() ? m_pesquisa.colunaCodigo : m_pesquisa.ordemCodigo);
    // Forgets the value of the previous search, which medtProcChange would otherwise pass on as
    // the starting point for the new code.
    preencherCampo.clear();
    const int n = m_pesquisa.digitos;
    medtProc->setEditMask(MascaraPesquisaCodigo());
    if (m_pesquisa.estilo == EstiloPesquisa::Zeros && n > 0)
        medtProc->setMaxLength(n);
    medtProc->setFixedWidth(70);
    medtProc->setText(QStringLiteral("0"));
    medtProc->setText(QString());
    medtProc->setEnabled(true);
    medtProc->show();
    medtProc->setFocus();
    Reload();
}

void TfrmPadraoCon::rbtnDescClick()
{
    Datalink.GetKeyParams() = QStringList{m_pesquisa.colunaDescricao};
    Datalink.GetKeyParamsValues() = QStringList{QString()};
    Datalink.SetOrdem(m_pesquisa.ordemDescricao.isEmpty() ? m_pesquisa.colunaDescricao : m_pesquisa.ordemDescricao);
    preencherCampo.clear();
    // The mask is removed before the length limit is set, because the code search may have left
    // one of a few digits.
    medtProc->setEditMask(QString());
    medtProc->setMaxLength(m_pesquisa.tamanhoDescricao);
    medtProc->setFixedWidth(250);
    medtProc->setText(QString());
    medtProc->setEnabled(true);
    medtProc->show();
    medtProc->setFocus();
    Reload();
}

QRadioButton* TfrmPadraoCon::AdicionaPesquisaTexto(const QString& rotulo, const QString& nome, const QString& coluna,
                                                  int tamanho, int largura, const QString& mascara)
{
    auto* r = new QRadioButton(rotulo, PnlProcura);
    r->setObjectName(nome);
    // Relies on the row of radios being the first item of the panel's layout, as montaTela adds
    // it. Putting anything ahead of that row would make this cast wrong.
    auto* linha = static_cast<QHBoxLayout*>(layoutProcura()->itemAt(0)->layout());
    // Keeps extra radios in the order they were added and before the stretch: with rbtnDesc at 1,
    // the first goes to 2 and the second to 3.
    linha->insertWidget(linha->indexOf(rbtnDesc) + 1 + int(m_radiosTexto.size()), r);
    m_radiosTexto.push_back(r);
    // The texts are captured by value, since the click comes long after the caller's references
    // are gone.
    connect(r, &QRadioButton::clicked, this, Protegido(this, [this, coluna, tamanho, largura, mascara] {
        Datalink.GetKeyParams() = QStringList{coluna};
        Datalink.GetKeyParamsValues() = QStringList{QString()};
        Datalink.SetOrdem(coluna);
        preencherCampo.clear();
        medtProc->setEditMask(mascara);
        // With a mask, the mask sets the length and tamanho has no effect.
        if (mascara.isEmpty())
            medtProc->setMaxLength(tamanho);
        medtProc->setFixedWidth(largura);
        medtProc->setText(QString());
        medtProc->setEnabled(true);
        medtProc->show();
        medtProc->setFocus();
        Reload();
    }));
    return r;
}

QAction* TfrmPadraoCon::AdicionaComando(const QString& texto, const QString& nome, std::function<void()> acao)
{
    // The same action goes on the toolbar and in the menu, so disabling or renaming it changes
    // both.
    QAction* a = TlBar->addAction(texto, this, Protegido(this, std::move(acao)));
    a->setObjectName(nome);
    pmnu->addAction(a);
    return a;
}

void TfrmPadraoCon::medtProcChange()
{
    if (m_periodo)
        return;  // a period is searched when its boxes are left
    const int n = m_pesquisa.digitos;
    // Zero filling applies only while the code radio is ticked; the description and any added
    // radio fall through to the plain search below.
    if (m_pesquisa.estilo == EstiloPesquisa::Zeros && rbtnCodigo->isChecked() && n > 0) {
        // Typing, Backspace and Delete alike: the code as it now stands, zero-filled.
        preencherCampo = procuraInvertida(Datalink, medtProc, preencherCampo, QString(n, QLatin1Char('0')));
        return;
    }
    preencherCampo = medtProc->fieldText().trimmed();
    Datalink.GetKeyParamsValues() = QStringList{preencherCampo};
    Reload();
}

void TfrmPadraoCon::medtProcEnter()
{
    // In a period of dates, Enter only moves to the second date; leaving medtProc is what may
    // start the search.
    if (m_periodo && medtAte) {
        medtAte->setFocus();
        return;
    }
    if (medtProc->fieldText().trimmed().isEmpty()) {
        focusNextChild();
        return;
    }
    // Searches preencherCampo and not the box's text, so a zero-filled code is sent in the form
    // the last keystroke produced.
    Datalink.GetKeyParamsValues() = QStringList{preencherCampo};
    Reload();
    rxdbgrdConsulta->setFocus();
}

bool TfrmPadraoCon::ImprimeRelatorio(const QString& modelo, const QString& sql, const QVariantMap& params,
                                     const std::function<void(vcl::Report&)>& prepara)
{
    vcl::Report relatorio;
    // The template is loaded before the select runs, so a report without its template costs no
    // query.
    if (!CarregaModelo(relatorio, modelo, this))
        return false;
    // Declared outside the try block, so the rows are still there once the transaction and query
    // inside it are destroyed.
    std::shared_ptr<vcl::ReportTable> dados;
    try {
        vcl::Transaction transacao(IBTransaction.database());
        transacao.setCommitOnStop(true);
        vcl::Query consulta(transacao, sql);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            consulta.setParam(it.key(), it.value());
        dados = vcl::ReportTable::fromQuery(consulta);
    } catch (const vcl::ConnectionLostError&) {
        TrataExcecao(this);  // once connected again, the same OK prints
        return false;
    } catch (const vcl::DatabaseError& e) {
        MostraErroBanco(e);
        return false;
    }
    if (dados->rowCount() == 0) {
        RelatorioSemDados();
        return false;
    }
    relatorio.setDataSource(QStringLiteral("frxDBDataset"), dados);
    // Runs with the rows already attached, and only when there are some, so it can count on data
    // being present.
    if (prepara)
        prepara(relatorio);
    return ProcessarImpressao(relatorio, nullptr, true);
}

// Database errors are not caught here, unlike in ImprimeRelatorio, so they pass to the caller. The
// select must have a parameter named ID.
std::shared_ptr<vcl::ReportTable> TfrmPadraoCon::ConsultaDetalhe(const QString& sql, const QVariant& id)
{
    vcl::Transaction t(IBTransaction.database());
    t.setReadOnly(true);
    t.setCommitOnStop(true);
    vcl::Query q(t, sql);
    q.setParam(QStringLiteral("ID"), id);
    return vcl::ReportTable::fromQuery(q);
}

void TfrmPadraoCon::RelatorioSemDados()
{
    MsgInformacao(QStringLiteral("Não há dados compatíveis com a opção informada !"), this);
}
