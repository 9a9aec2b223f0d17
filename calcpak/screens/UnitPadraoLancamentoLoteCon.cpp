/*
 * Collects a batch of launches (events, each with an optional cost centre) and the employees they
 * go to, then hands both to the calculation dialog that processes them for one payment. The
 * launches live in two record sets, events and cost centres; the tree is only a drawing of them,
 * so handlers change the sets, rebuild the tree and put the current node back where it was. The
 * cost centres chosen below the tree narrow the choice of employees and are independent of the
 * cost centre of a launch. The opener has to set the payment, company and payroll objects before
 * showing, since the selections, the reference texts and the run read them.
 */
#include "screens/UnitPadraoLancamentoLoteCon.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "calculo/UnitCritica.h"
#include "calculo/UnitNaoDefinido.h"
#include "calculo/Unitclasseerros.h"
#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "core/UnitTrataErros.h"
#include "engine/UnitEmpresa.h"
#include "engine/UnitFolha.h"
#include "engine/UnitFuncionario.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"
#include "screens/UnitCalculoProcesso.h"
#include "screens/UnitPadraoLancamentoEventoCAD.h"
#include "screens/UnitGradeLancamentos.h"
#include "screens/UnitPadraoLancamentoEventoCCCAD.h"

using namespace CamposLancamento;

namespace {

// The literals of the screen carry accents in UTF-8; fromLatin1 would show each accented letter as
// two wrong ones.
QString s(const char* t) { return QString::fromUtf8(t); }

// The name is set as objectName so the button can be found by it, and the hint goes in the status
// tip, which Qt announces when the mouse enters the button.
QToolButton* botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setStatusTip(dica);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFocusPolicy(Qt::NoFocus);  // the keys act on the grid's current node
    return b;
}

}  // namespace

TfrmPadraoLancamentoLoteCon::TfrmPadraoLancamentoLoteCon(QWidget* parent) : TFormPadrao(parent)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setModal(true);
    setMinimumSize(620, 400);

    // The fields are laid out first because the grid below is built over these two sets and reads
    // them by field name.
    DefineLancamentos(cdsLancamentosEventos, cdsLancamentosCCs);

    auto* v = new QVBoxLayout(this);
    lblTituloRelatorio = new QLabel(this);
    lblTituloRelatorio->setObjectName(QStringLiteral("lblTituloRelatorio"));
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPointSize(21);
    titulo.setBold(true);
    lblTituloRelatorio->setFont(titulo);
    v->addWidget(lblTituloRelatorio);

    auto* meio = new QHBoxLayout;
    GridLancamento = new QTreeView(this);
    GridLancamento->setObjectName(QStringLiteral("GridLancamento"));
    // The text function reads FracaoDeHoras and the events cache at each call, not at
    // construction, so the value FormShow obtains later still reaches the references drawn after
    // it.
    m_grade = std::make_unique<TGradeLancamentos>(
        GridLancamento, cdsLancamentosEventos, cdsLancamentosCCs, [this](qint64 evento, const QVariant& referencia) {
            return TextoReferenciaLancamento(EventosDosLancamentos(), FracaoDeHoras, evento, referencia);
        });
    m_modelo = m_grade->Modelo();
    // The filter sees the keys before the tree does; without it the tree would handle plus, minus
    // and Enter in its own way.
    GridLancamento->installEventFilter(this);
    meio->addWidget(GridLancamento, 1);
    auto* botoes = new QVBoxLayout;
    sbtAddEvento = botao(this, "sbtAddEvento", s("E&vento"), s("Adicionar evento [ ins + ]"));
    sbtAddCentroCusto = botao(this, "sbtAddCentroCusto", s("C.C&usto"), QString());
    sbtDeleteEvento = botao(this, "sbtDeleteEvento", s("E&xcluir"), s("Excluir [ del - ]"));
    for (QToolButton* b : {sbtAddEvento, sbtAddCentroCusto, sbtDeleteEvento})
        botoes->addWidget(b);
    botoes->addStretch();
    meio->addLayout(botoes);
    v->addLayout(meio, 1);

    auto* g = new QGridLayout;
    lblCC = new QLabel(s("&Centro de Custo (cadastro)"), this);
    lblCC->setObjectName(QStringLiteral("lblCC"));
    ComboEditSelecaoCentroCusto = new vcl::ComboEdit(this);
    ComboEditSelecaoCentroCusto->setObjectName(QStringLiteral("ComboEditSelecaoCentroCusto"));
    ComboEditSelecaoCentroCusto->setStatusTip(s("Seleção de Centro de Custo"));
    // The text is only a count of what was chosen; the choice itself is kept in tabCCusto, so
    // typing here could not mean anything.
    ComboEditSelecaoCentroCusto->setReadOnly(true);
    lblCC->setBuddy(ComboEditSelecaoCentroCusto);
    lblFunc = new QLabel(s("Funcionários"), this);
    lblFunc->setObjectName(QStringLiteral("lblFunc"));
    ComboEditSelecaoFuncionario = new vcl::ComboEdit(this);
    ComboEditSelecaoFuncionario->setObjectName(QStringLiteral("ComboEditSelecaoFuncionario"));
    ComboEditSelecaoFuncionario->setStatusTip(s("Seleção de funcionários"));
    ComboEditSelecaoFuncionario->setReadOnly(true);
    lblFunc->setBuddy(ComboEditSelecaoFuncionario);
    CheckBoxSubstEventos = new QCheckBox(s("Substituir eventos já existentes"), this);
    CheckBoxSubstEventos->setObjectName(QStringLiteral("CheckBoxSubstEventos"));
    CheckBoxRecalcular = new QCheckBox(s("Recalcular calculos já existentes"), this);
    CheckBoxRecalcular->setObjectName(QStringLiteral("CheckBoxRecalcular"));
    g->addWidget(lblCC, 0, 0);
    g->addWidget(ComboEditSelecaoCentroCusto, 0, 1);
    g->addWidget(lblFunc, 1, 0);
    g->addWidget(ComboEditSelecaoFuncionario, 1, 1);
    g->addWidget(CheckBoxSubstEventos, 2, 0, 1, 2);
    g->addWidget(CheckBoxRecalcular, 3, 0, 1, 2);
    v->addLayout(g);

    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    bbtnOkRel = new QPushButton(s("&Adicionar e Calcular"), this);
    bbtnOkRel->setObjectName(QStringLiteral("bbtnOkRel"));
    bbtnOkRel->setStatusTip(s("Calcular"));
    // Buttons in a QDialog are auto-default unless told otherwise, and an Enter pressed in another
    // control could then start the calculation.
    bbtnOkRel->setAutoDefault(false);
    bbtnCancel = new QPushButton(s("&Fechar"), this);
    bbtnCancel->setObjectName(QStringLiteral("bbtnCancel"));
    bbtnCancel->setStatusTip(s("Fechar"));
    bbtnCancel->setAutoDefault(false);
    baixo->addWidget(bbtnOkRel);
    baixo->addWidget(bbtnCancel);
    v->addLayout(baixo);
    stbCadastro = new QStatusBar(this);
    stbCadastro->setObjectName(QStringLiteral("stbCadastro"));
    stbCadastro->setSizeGripEnabled(false);
    PainelHint(stbCadastro);
    v->addWidget(stbCadastro);

    connect(bbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ConectaBotao(bbtnOkRel, [this] { bbtnOkRelClick(); });
    connect(sbtAddEvento, &QToolButton::clicked, this, Protegido(this, [this] { sbtAddEventoClick(); }));
    connect(sbtAddCentroCusto, &QToolButton::clicked, this, Protegido(this, [this] { sbtAddCentroCustoClick(); }));
    connect(sbtDeleteEvento, &QToolButton::clicked, this, Protegido(this, [this] { sbtDeleteEventoClick(); }));
    connect(GridLancamento, &QAbstractItemView::doubleClicked, this, Protegido(this, [this] { GridLancamentoDblClick(); }));
    connect(ComboEditSelecaoCentroCusto, &vcl::ComboEdit::buttonClicked, this,
            Protegido(this, [this] { ComboEditSelecaoCentroCustoButtonClick(); }));
    connect(ComboEditSelecaoFuncionario, &vcl::ComboEdit::buttonClicked, this,
            Protegido(this, [this] { ComboEditSelecaoFuncionarioButtonClick(); }));
    // Both selection boxes share one key rule in eventFilter, which tells them from the grid by
    // the watched object.
    for (QWidget* w : {static_cast<QWidget*>(ComboEditSelecaoCentroCusto), static_cast<QWidget*>(ComboEditSelecaoFuncionario)})
        w->installEventFilter(this);

    resize(620, 384);
    MontaGrade();
    QApplication::restoreOverrideCursor();
}

// Defined here, where TGradeLancamentos is a complete type, as the unique_ptr in m_grade needs
// that to delete it.
TfrmPadraoLancamentoLoteCon::~TfrmPadraoLancamentoLoteCon() = default;

void TfrmPadraoLancamentoLoteCon::FormShow()
{
    // the window is named as its title says (the opener sets the title with the kind and month)
    setWindowTitle(lblTituloRelatorio->text());
    // The hour fraction is asked as of the reference date of the payment. With no payroll, payment
    // or company (a negative IDEmpresa), FracaoDeHoras keeps the value it had.
    if (Folha && Folha->EmpresaCache && Pagamento && IDEmpresa >= 0)
        FracaoDeHoras = Folha->EmpresaCache->GetEmpresa(IDEmpresa)->GetFracaodeHoras(Pagamento->DataReferencia);
    // Insert, Delete and Enter are handled only when the grid has the focus, so it gets it at
    // once.
    GridLancamento->setFocus();
}

void TfrmPadraoLancamentoLoteCon::HintAlterado()
{
    MostraHint(stbCadastro);
}

TEventosCache* TfrmPadraoLancamentoLoteCon::EventosDosLancamentos()
{
    // Null while the opener has set no Folha; the reference texts of the grid receive that null
    // too.
    return Folha ? Folha->EventosCache : nullptr;
}

// --- the selection ---

bool TfrmPadraoLancamentoLoteCon::SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& d)
{
    // Prepares the dialog before it is shown; a false result would make the button handler return
    // without opening it or touching the selection.
    d.SQL = SQLSelecaoCentrosCusto(QStringLiteral("GET_CENTROSCUSTO_CADASTRO"));
    d.Empresas = {IDEmpresa};
    // The cost centres already chosen are marked again, because the dialog's answer replaces the
    // whole selection instead of adding to it.
    for (const QVariantMap& l : tabCCusto)
        d.Marcados << l.value(QStringLiteral("ID")).toString();
    if (Pagamento) {
        d.DataIni = Pagamento->DataReferencia.date();
        // Last day of the period: a reference date of 1 February 2023 gives 1 March, less one day,
        // 28 February. The length of the month never has to be known.
        d.DataFim = d.DataIni.addMonths(1).addDays(-1);
    }
    return true;
}

bool TfrmPadraoLancamentoLoteCon::SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& d)
{
    d.SQL = SQLSelecaoFuncionarios(QStringLiteral("GET_FUNC_DO_CADASTRO_ATIVO"));
    d.Empresas = {IDEmpresa};
    // Passes on the cost centres chosen in the other box, which is why a change there clears the
    // employees.
    d.CCustos = tabCCusto;
    // The rows of employees are identified by ID_FUNCIONARIO, while those of cost centres use ID.
    for (const QVariantMap& l : FuncionariosClientDataSet)
        d.Marcados << l.value(QStringLiteral("ID_FUNCIONARIO")).toString();
    if (Pagamento) {
        d.DataIni = Pagamento->DataReferencia.date();
        d.DataFim = d.DataIni.addMonths(1).addDays(-1);
    }
    return true;
}

void TfrmPadraoLancamentoLoteCon::ComboEditSelecaoCentroCustoButtonClick()
{
    TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux d(this);
    if (!SelecaoCentroCustoLoadParams(d) || d.exec() != QDialog::Accepted)
        return;  // cancel undoes the visit
    std::vector<QVariantMap> escolhidos = d.Escolhidos();
    const auto ids = [](const std::vector<QVariantMap>& l) {
        QSet<QString> r;
        for (const QVariantMap& m : l)
            r.insert(m.value(QStringLiteral("ID")).toString());
        return r;
    };
    // Compared as sets, so order does not matter: 3, 7 against 7, 3 is no change and the employees
    // stay. It has to be computed before the move below, which overwrites the old selection.
    const bool mudou = ids(escolhidos) != ids(tabCCusto);
    tabCCusto = std::move(escolhidos);
    const auto n = tabCCusto.size();
    // No choice leaves the box empty; 1 takes the singular text and 2 or more the plural.
    ComboEditSelecaoCentroCusto->setText(n == 0   ? QString()
                                         : n > 1 ? QString::number(n) + s(" Centro de Custos selecionados")
                                                 : QString::number(n) + s(" Centro de Custo selecionado"));
    // the employees were chosen among the cost centres of before
    if (mudou) {
        FuncionariosClientDataSet.clear();
        ComboEditSelecaoFuncionario->clear();
    }
}

void TfrmPadraoLancamentoLoteCon::ComboEditSelecaoFuncionarioButtonClick()
{
    TfrmPadraoSelecaoEmpFilaCCFuncDlgAux d(this);
    if (!SelecaoFuncionarioLoadParams(d) || d.exec() != QDialog::Accepted)
        return;
    FuncionariosClientDataSet = d.Escolhidos();
    // Counts the rows chosen, so an employee picked in two cost centres counts twice here; Executa
    // reduces them to one.
    const auto n = FuncionariosClientDataSet.size();
    ComboEditSelecaoFuncionario->setText(n == 0   ? QString()
                                         : n > 1 ? QString::number(n) + s(" Funcionários selecionados")
                                                 : QString::number(n) + s(" Funcionário selecionado"));
}

// --- the events ---

void TfrmPadraoLancamentoLoteCon::MontaGrade()
{
    // The tree does not follow the record sets by itself: after a row is added, changed or removed
    // it has to be built again, and the current node then set with Posiciona.
    m_grade->Monta();
}

void TfrmPadraoLancamentoLoteCon::RegistraCentroDoEvento()
{
    // Makes sure the cost centre of the current event has a row of its own in cdsLancamentosCCs.
    // It relies on cdsLancamentosEventos standing on the event just entered.
    const QVariant id = cdsLancamentosEventos.fieldByName(cIDCentroCusto).value();
    if (Nulo(id)) {
        // Events without a cost centre share a single row whose fields are all null; it is
        // appended for the first such event and found for the next ones.
        if (cdsLancamentosCCs.locate(cIDCentroCusto, QVariant()))
            return;
        cdsLancamentosCCs.append();
        cdsLancamentosCCs.post();
        return;
    }
    const QString codigo = cdsLancamentosEventos.fieldByName(cCODCentroCusto).asString();
    // The search is by code. Two events entered in centre 010 give one row: the first appends it,
    // the second finds it and returns.
    if (cdsLancamentosCCs.locate(cCODCentroCusto, codigo))
        return;
    cdsLancamentosCCs.append();
    cdsLancamentosCCs.fieldByName(cIDCentroCusto).setValue(id);
    cdsLancamentosCCs.fieldByName(cCODCentroCusto).setValue(codigo);
    cdsLancamentosCCs.fieldByName(cCentroCusto).setValue(cdsLancamentosEventos.fieldByName(cCentroCusto).value());
    cdsLancamentosCCs.post();
}

void TfrmPadraoLancamentoLoteCon::sbtAddEventoClick()
{
    QVariant cc, evento;
    // The new row already exists in the set while its dialog is open, so each answer must settle
    // it: accepted stores it, anything else removes it. cc and evento come back to find the node
    // again after the rebuild.
    const int resposta = m_grade->AbreNovoEvento(*this, this, cc, evento);
    try {
        if (resposta == QDialog::Accepted)
            m_grade->GravaNovo(cdsLancamentosEventos, this, [this] { RegistraCentroDoEvento(); });
        else
            TGradeLancamentos::RemoveLinha(cdsLancamentosEventos);
    } catch (...) {
        // Drawn again before the error goes on, so the tree shows what the sets hold after the
        // failed store.
        MontaGrade();
        throw;
    }
    MontaGrade();
    m_grade->Posiciona(cc, evento);
}

void TfrmPadraoLancamentoLoteCon::sbtAddCentroCustoClick()
{
    QVariant cc;
    const int resposta = m_grade->AbreNovoCentro(*this, this, cc);
    // A negative answer means there is no new row to store or remove, so the tree is left as it
    // is.
    if (resposta < 0)
        return;
    if (resposta == QDialog::Accepted)
        m_grade->GravaNovo(cdsLancamentosCCs, this);
    else
        TGradeLancamentos::RemoveLinha(cdsLancamentosCCs);
    MontaGrade();
    m_grade->Posiciona(cc, QVariant());
}

void TfrmPadraoLancamentoLoteCon::GridLancamentoDblClick()
{
    int resposta = QDialog::Rejected;
    QVariant cc, evento;
    // The level tells which set is being edited: 0 a cost centre, 1 an event, negative when there
    // was nothing to edit. The row stays in edition until the post or cancel below.
    const int nivel = m_grade->AbreEdicao(*this, this, resposta, cc, evento);
    if (nivel >= 0) {
        vcl::RecordSet& linhas = nivel == 0 ? cdsLancamentosCCs : cdsLancamentosEventos;
        if (resposta == QDialog::Accepted) {
            try {
                linhas.post();
            } catch (...) {
                TGradeLancamentos::RemoveLinha(linhas);
                MontaGrade();
                throw;
            }
        } else {
            linhas.cancel();
        }
    }
    MontaGrade();
    // Only an event is put back as the current node, by its cost centre and event together.
    if (nivel == 1)
        m_grade->Posiciona(cc, evento);
}

void TfrmPadraoLancamentoLoteCon::sbtDeleteEventoClick()
{
    // Brings the record sets to the row of the grid's current node; the reads and removals below
    // act on that current row. Negative means no node to delete.
    const int nivel = m_grade->Sincroniza();
    if (nivel < 0)
        return;
    try {
        if (nivel == 0) {
            // its events would otherwise be launched into it, though it is gone from the grid
            if (cdsLancamentosEventos.locate(cIDCentroCusto, cdsLancamentosCCs.fieldByName(cIDCentroCusto).value())) {
                MessageBox(s("Centro de custo contém eventos!"), QString(), TMsgIcone::Erro, mbOK, mbOK, this);
                return;
            }
            if (MessageBox(s("Deseja apagar o centro de custo?"), QString(), TMsgIcone::Aviso, mbYes | mbNo, mbNo, this)
                != mbYes)
                return;
            cdsLancamentosCCs.remove();
        } else {
            if (MessageBox(s("Deseja apagar o lançamento?"), QString(), TMsgIcone::Aviso, mbYes | mbNo, mbNo, this)
                != mbYes)
                return;
            // Read before the removal, after which the current row is no longer the deleted one.
            const QVariant cc = cdsLancamentosEventos.fieldByName(cIDCentroCusto).value();
            cdsLancamentosEventos.remove();
            // The row for "no cost centre" goes with its last event: with two such events,
            // deleting the first keeps it and deleting the second removes it. A real cost centre
            // stays when emptied and is deleted on its own.
            if (Nulo(cc) && !cdsLancamentosEventos.locate(cIDCentroCusto, QVariant())
                && cdsLancamentosCCs.locate(cIDCentroCusto, QVariant()))
                cdsLancamentosCCs.remove();
        }
    } catch (const EFolhaError& e) {
        // The refusal is shown and the tree still rebuilt below; the returns above skip the
        // rebuild because nothing was changed.
        MessageBox(e.Message(), s("Erro"), TMsgIcone::Erro, mbOK, mbOK, this);
    }
    MontaGrade();
}

// --- the run ---

void TfrmPadraoLancamentoLoteCon::Executa(bool Adiciona)
{
    // With Adiciona the events of the grid are added to the employees' launches; without it the
    // same events are removed from them. Either way at least one employee is required.
    if (FuncionariosClientDataSet.empty()) {
        MessageBox(s("Não há funcionários selecionados!"), QString(), TMsgIcone::Informacao, mbOK, mbOK, this);
        return;
    }
    TfrmCalculoProcesso processo(this);
    processo.DoLancamentoLote = true;
    TOpcoesProcessoCalculo& o = processo.Opcoes;
    // Pagamento is used without a test from here on, so it must be set before any run.
    o.TipoPagamento = Pagamento->Tipo;
    o.DataReferencia = Pagamento->DataReferencia.date();
    o.DataPagamento = Pagamento->DataPagamento.date();
    o.Sequencia = Pagamento->Sequencia;
    // Emptied before the run so that entries left by an earlier one do not mix with the new ones.
    if (Folha && Folha->Critica)
        Folha->Critica->Limpa();
    // an employee chosen in two cost centres is processed once
    QSet<qint64> escolhidos;
    // The first row of each employee is the one kept, in the order chosen: 12, 40, 12 passes on 12
    // and 40.
    for (const QVariantMap& f : FuncionariosClientDataSet) {
        const qint64 id = f.value(QStringLiteral("ID_FUNCIONARIO")).toLongLong();
        if (!escolhidos.contains(id)) {
            escolhidos.insert(id);
            o.Funcionarios.push_back(f);
        }
    }
    const int eID = cdsLancamentosEventos.fieldIndex(cIDEvento), eCC = cdsLancamentosEventos.fieldIndex(cIDCentroCusto),
              eRef = cdsLancamentosEventos.fieldIndex(cReferencia), eValor = cdsLancamentosEventos.fieldIndex(cValor);
    // An empty reference or value is passed as NaoDefinidoCurrency, which keeps "not informed"
    // apart from a typed zero.
    const auto dinheiroOuNaoDefinido = [](const QVariant& v) {
        return Nulo(v) ? NaoDefinidoCurrency : v.value<vcl::Currency>();
    };
    // Rows are read by index, with the field positions looked up once above, so the loop needs no
    // navigation of the record set.
    for (int r = 0; r < cdsLancamentosEventos.recordCount(); ++r) {
        const QVariant evento = cdsLancamentosEventos.valueAt(r, eID);
        if (Nulo(evento))
            continue;  // a row without event changes nobody's launches
        if (Adiciona) {
            const QVariant cc = cdsLancamentosEventos.valueAt(r, eCC);
            // Without a cost centre the event carries -1. Event 15 with no centre, reference 10
            // and no value becomes 15, -1, 10, NaoDefinidoCurrency.
            o.EventosAdicionar.push_back(TEventoLote{evento.toLongLong(), Nulo(cc) ? -1 : cc.toLongLong(),
                                                     dinheiroOuNaoDefinido(cdsLancamentosEventos.valueAt(r, eRef)),
                                                     dinheiroOuNaoDefinido(cdsLancamentosEventos.valueAt(r, eValor))});
        } else {
            // For a removal only the event counts; its cost centre, reference and value are not
            // passed on.
            o.EventosExcluir.push_back(evento.toLongLong());
        }
    }
    o.Recalcular = CheckBoxRecalcular->isChecked();
    // Replacing makes sense only when adding, so a ticked box is ignored in a removal.
    o.SubstituirEventos = Adiciona && CheckBoxSubstEventos->isChecked();
    o.CalcularMedia = false;
    o.DiscriminarMedia = false;
    // Blocks until the process dialog closes. Launches and selections are kept afterwards, so the
    // same batch can be run again for other employees.
    processo.exec();
}

void TfrmPadraoLancamentoLoteCon::bbtnOkRelClick()
{
    Executa(true);
}

// --- keys ---

bool TfrmPadraoLancamentoLoteCon::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        if (watched == GridLancamento) {
            // Assumed handled; the default case turns it false, and keys such as the arrows then
            // go on to the tree.
            bool tratada = true;
            Protegido(this, [&] {
                switch (tecla->key()) {
                case Qt::Key_Insert:
                // A QTreeView expands and collapses nodes with plus and minus; here they add and
                // delete instead.
                case Qt::Key_Plus: sbtAddEventoClick(); break;
                case Qt::Key_Delete:
                case Qt::Key_Minus: sbtDeleteEventoClick(); break;
                case Qt::Key_Return:
                case Qt::Key_Enter: GridLancamentoDblClick(); break;
                default: tratada = false;
                }
            })();
            return tratada;
        }
        if (watched == ComboEditSelecaoCentroCusto || watched == ComboEditSelecaoFuncionario) {
            // only the space, F2 and the button choose; what is typed is discarded
            if (tecla->key() == Qt::Key_Space) {
                // The cast holds because the test above lets only the two ComboEdits in.
                static_cast<vcl::ComboEdit*>(watched)->clickButton();
                return true;
            }
            // These keep their usual effect: Tab moves the focus, Alt reaches the shortcuts of the
            // labels and buttons, and Escape can travel up to keyPressEvent.
            if (tecla->key() == Qt::Key_F2 || tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab
                || tecla->key() == Qt::Key_Escape || (tecla->modifiers() & Qt::AltModifier))
                return false;
            // A key that produces text is swallowed and one that does not is let through: the
            // letter A stops here, the left arrow still moves the cursor.
            return !tecla->text().isEmpty();
        }
    }
    return TFormPadrao::eventFilter(watched, event);
}

void TfrmPadraoLancamentoLoteCon::keyPressEvent(QKeyEvent* event)
{
    // Escape leaves through the same reject as the close button, whichever control let the key
    // pass.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    TFormPadrao::keyPressEvent(event);
}
