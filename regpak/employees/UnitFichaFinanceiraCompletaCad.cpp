/*
 * Edits one payroll movement: a header row in FP_MOVIMENTO and its event lines in
 * FP_MOVIMENTO_EVENTOS, held as a nested set. The header controls are partly bound to tab and
 * partly copied into it by exit handlers, by the sequence combo's signal and by bbtnOkClick. Lines
 * are added and changed in a dialog that works on the nested set, and adding one requires a header
 * that passes checaCabecalho. OK repeats that check, also demands a line, and then leaves the
 * saving to the base form. For an existing movement, SetMovimento must supply the id before the
 * data is loaded.
 */
#include "employees/UnitFichaFinanceiraCompletaCad.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "controls/MonthEdit.h"
#include "controls/DBGrid.h"
#include "controls/ExitHook.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "employees/UnitFichaFinanceiraCompletaCadDlgAux.h"
#include "employees/UnitMovimento.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmFichaFinanceiraCompletaCad, "Ficha Financeira Completa", Funcionarios);

namespace {
// Names the nested set in both the dataset and the provider; the two must agree.
const QString Linhas = QStringLiteral("LINHAS");

QLabel* descricao(QWidget* parent, int largura)
{
    auto* l = new QLabel(parent);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(largura);
    return l;
}
}  // namespace

// Left joins keep the movement in the result even when the person, the employee row or the payment
// type is not found. The joined columns are for display: FormShow reads COD_TP_PAGAMENTO from here
// to fill the type's code.
QString TfrmFichaFinanceiraCompletaCad::SqlPadrao()
{
    return QStringLiteral("select m.id, m.id_func_sade, m.id_tp_pagamento, m.sequencia, m.complemento, m.data_ref, "
                          "m.datapagamento, f.codigo, f.tipo, p.nome_red, h.codigo as cod_tp_pagamento "
                          "from fp_movimento m left join fp_funcionario_sade f on f.id = m.id_func_sade "
                          "left join ge_pessoas p on p.id = f.id_pessoas "
                          "left join ge_help h on h.id = m.id_tp_pagamento");
}

TfrmFichaFinanceiraCompletaCad::TfrmFichaFinanceiraCompletaCad(QWidget* parent) : TfrmPadraoCad(parent)
{
    setWindowTitle(QStringLiteral("Ficha Financeira Completa"));
    bFechaAposIncluir = true;

    // The lines are a nested set of the header, written with it under the id drawn for it.
    tab.addDataSetField(Linhas);
    tabLinhas = &tab.detail(Linhas);
    // Ties ID_MOVIMENTO of each line to ID of the header; the :ID parameter of the select below is
    // that same header id.
    vcl::DataSetProvider& linhas = DataSetProvider.addDetail(Linhas, QStringLiteral("ID_MOVIMENTO"), QStringLiteral("ID"));
    linhas.setSelectSql(QStringLiteral(
        "select e.id, e.id_movimento, e.id_centro_custo, e.id_evento, cc.c_custo, cc.nome, ev.codigo, ev.descricao, "
        "cast(ev.codigo || ' - ' || ev.descricao as varchar(37)) as evento, e.referencia, e.valor, e.valor_base "
        "from fp_movimento_eventos e left join fp_centro_custo cc on cc.id = e.id_centro_custo "
        "left join fp_eventos ev on ev.id = e.id_evento where e.id_movimento = :ID"));
    // The select joins three tables, so the one to be written has to be named, along with its key.
    // The cost centre and event columns are there for reading.
    linhas.setUpdateTable(QStringLiteral("FP_MOVIMENTO_EVENTOS"));
    linhas.setKeyFields(QStringLiteral("ID"));
    DataSetProvider.setUpdateTable(QStringLiteral("FP_MOVIMENTO"));
    DataSetProvider.setKeyFields(QStringLiteral("ID"));
    // Gives new rows their keys while they are being written. A new header arrives with the -1 set
    // by tabAfterInsert; if the generator yields 501, the header gets 501 and m_idSorteado keeps
    // it, and a new line whose ID_MOVIMENTO is below 1 gets 501 too. This relies on the header
    // being handled before its lines.
    DataSetProvider.beforeUpdateRecord = [this](vcl::UpdateRecord& r) {
        if (r.kind() != vcl::UpdateKind::Insert)
            return;
        if (r.level() == 0) {
            // An id of 1 or more is left as it is, so no number is drawn for it.
            if (r.value(QStringLiteral("ID")).toLongLong() < 1) {
                m_idSorteado = vcl::generatorValue(r.transaction(), QStringLiteral("GEN_FP_MOVIMENTO_ID"));
                r.setValue(QStringLiteral("ID"), m_idSorteado);
            }
            return;
        }
        // A line that already carries a header id keeps it, as when lines are added to a stored
        // movement.
        if (r.value(QStringLiteral("ID_MOVIMENTO")).toLongLong() < 1)
            r.setValue(QStringLiteral("ID_MOVIMENTO"), m_idSorteado);
    };
    Datalink.SetSQL(SqlPadrao());
    // SetMovimento later fills the single value that goes with this key.
    Datalink.GetKeyParams() = QStringList{QStringLiteral("m.id")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};

    auto* g = new QGridLayout;
    layoutCampos()->addLayout(g);
    auto rotulo = [this](const QString& t) { return new QLabel(t, pnlCampos); };
    cbTipoSADE = new QComboBox(pnlCampos);
    cbTipoSADE->setObjectName(QStringLiteral("cbTipoSADE"));
    // The positions matter: tipoFuncionario and FormShow take index 1 as "S" and index 0 as the
    // plain employee.
    cbTipoSADE->addItems({QStringLiteral("Funcionário"), QStringLiteral("S.A.D.E")});
    cbFuncionario = new vcl::ComboEdit(pnlCampos);
    cbFuncionario->setObjectName(QStringLiteral("cbFuncionario"));
    cbFuncionario->setEditMask(QStringLiteral("99999;0;_"));
    cbFuncionario->setFixedWidth(90);
    edtFuncionario = descricao(pnlCampos, 260);
    g->addWidget(rotulo(QStringLiteral("Tipo")), 0, 0);
    g->addWidget(cbTipoSADE, 1, 0);
    g->addWidget(rotulo(QStringLiteral("Código Funcionário")), 0, 1);
    g->addWidget(cbFuncionario, 1, 1);
    g->addWidget(edtFuncionario, 1, 2, 1, 3);

    cbTipoPagamento = new vcl::ComboEdit(pnlCampos);
    cbTipoPagamento->setObjectName(QStringLiteral("cbTipoPagamento"));
    cbTipoPagamento->setEditMask(QStringLiteral("9;0; "));
    cbTipoPagamento->setFixedWidth(50);
    edtTipoPagamento = descricao(pnlCampos, 160);
    Label8 = rotulo(QStringLiteral("Sequência"));
    dbSequencia = new QComboBox(pnlCampos);
    dbSequencia->setObjectName(QStringLiteral("dbSequencia"));
    TMontador m(pnlCampos, nullptr, &tab);  // laid in the grid below
    // The two lists match by position: Não is stored as N and Sim as S.
    dbComplemento = m.combo("dbComplemento", "COMPLEMENTO", {QStringLiteral("Não"), QStringLiteral("Sim")},
                            {QStringLiteral("N"), QStringLiteral("S")});
    // a new entry's month starts unknown; OK asks for it
    dbDataReferencia = comNome(new vcl::MonthEdit(QDate(), pnlCampos), "dbDataReferencia");
    dbDataReferencia->setEmptyAllowed(true);
    dbDataReferencia->setFixedWidth(dbDataReferencia->minimumWidth());
    dbDataPagamento = Largura(m.data("dbDataPagamento", "DATAPAGAMENTO"), TMontador::LarguraData);
    g->addWidget(rotulo(QStringLiteral("Tipo de Pagamento")), 2, 0, 1, 2);
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(cbTipoPagamento);
    tipo->addWidget(edtTipoPagamento);
    g->addLayout(tipo, 3, 0, 1, 2);
    g->addWidget(Label8, 2, 2);
    g->addWidget(dbSequencia, 3, 2);
    g->addWidget(rotulo(QStringLiteral("Complemento")), 2, 3);
    g->addWidget(dbComplemento, 3, 3);
    g->addWidget(rotulo(QStringLiteral("Data Referência")), 4, 0);
    g->addWidget(dbDataReferencia, 5, 0);
    g->addWidget(rotulo(QStringLiteral("Data Pagamento")), 4, 1);
    g->addWidget(dbDataPagamento, 5, 1);
    g->setColumnStretch(4, 1);

    dbgLinhas = new vcl::DBGrid(pnlCampos);
    dbgLinhas->setObjectName(QStringLiteral("dbgLinhas"));
    dbgLinhas->setDataSet(tabLinhas);
    layoutCampos()->addWidget(dbgLinhas, 1);
    auto* botoes = new QHBoxLayout;
    auto botao = [this, botoes](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, pnlCampos);
        b->setObjectName(QString::fromLatin1(nome));
        // Keeps Enter in another field of a dialog from pressing one of these buttons.
        b->setAutoDefault(false);
        botoes->addWidget(b);
        return b;
    };
    btnAdicionar = botao("btnAdicionar", QStringLiteral("&Adicionar"));
    btnAlterar = botao("btnAlterar", QStringLiteral("Al&terar"));
    btnExcluir = botao("btnExcluir", QStringLiteral("E&xcluir"));
    botoes->addStretch();
    layoutCampos()->addLayout(botoes);
    resize(720, 520);

    connect(btnAdicionar, &QPushButton::clicked, this, [this] { btnAdicionarClick(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
    connect(dbgLinhas, &QAbstractItemView::doubleClicked, this, [this] { btnAlterarClick(); });
    // Lets eventFilter see the grid's keys before the grid does.
    dbgLinhas->installEventFilter(this);
    connect(cbFuncionario, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { cbFuncionarioExit(p); });
    connect(cbFuncionario, &vcl::ComboEdit::buttonClicked, this, [this] {
        // Targets and columns pair up by position: CODIGO goes to the code, NOME_RED to the label
        // and ID_FUNC_SADE to the field of tab. The filter follows the type chosen in cbTipoSADE
        // at the moment of the search.
        ConsultaFuncionario_SADE({cbFuncionario, edtFuncionario, &tab.fieldByName(QStringLiteral("ID_FUNC_SADE"))},
                                 {QStringLiteral("CODIGO"), QStringLiteral("NOME_RED"), QStringLiteral("ID_FUNC_SADE")},
                                 false, 1, pvConsulta, nullptr, nullptr, FiltroFuncionariosDaEmpresa(iIDEmp, tipoFuncionario()));
    });
    connect(cbTipoPagamento, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { cbTipoPagamentoExit(p); });
    connect(cbTipoPagamento, &vcl::ComboEdit::buttonClicked, this, [this] {
        cbTipoPagamento->setFieldText(QStringLiteral("0"));
        // The sequence list depends on the payment type, so it is rebuilt only once a type has
        // been chosen.
        if (ConsultaHelp({cbTipoPagamento, edtTipoPagamento, &tab.fieldByName(QStringLiteral("ID_TP_PAGAMENTO"))},
                         {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("ID")}, false, 3,
                         pvConsulta, nullptr, nullptr, "chave=10 and ativo='S'"))
            montaSequencias(codigoTipo());
    });
    connect(dbDataPagamento, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbDataPagamentoExit(p); });
    // The combo is not bound to tab, so its text is copied here, and an empty text becomes null.
    // Code that fills or clears the combo fires this too, which means montaSequencias can
    // overwrite SEQUENCIA while tab is being edited. Outside insert and edit the field is left
    // alone.
    connect(dbSequencia, &QComboBox::currentTextChanged, this, [this](const QString& texto) {
        if (tab.state() == vcl::DataSetState::Insert || tab.state() == vcl::DataSetState::Edit)
            tab.fieldByName(QStringLiteral("SEQUENCIA")).setValue(texto.isEmpty() ? QVariant() : QVariant(texto));
    });
}

// Enter changes the current line, Insert adds one and Delete removes one. Returning true consumes
// the key, so the grid does not act on it as well; other keys take the base form's path.
bool TfrmFichaFinanceiraCompletaCad::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbgLinhas && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            btnAlterarClick();
            return true;
        case Qt::Key_Insert:
            btnAdicionarClick();
            return true;
        case Qt::Key_Delete:
            btnExcluirClick();
            return true;
        default:
            break;
        }
    }
    return TfrmPadraoCad::eventFilter(watched, event);
}

// The id serves twice: as the key value that loads the movement, and as the last argument of
// ExisteMovimento when checaCabecalho looks for a movement with the same key.
void TfrmFichaFinanceiraCompletaCad::SetMovimento(qint64 idMovimento)
{
    m_idMovimento = idMovimento;
    Datalink.GetKeyParamsValues() = QStringList{QString::number(idMovimento)};
}

void TfrmFichaFinanceiraCompletaCad::tabAfterInsert()
{
    // Any id below 1 tells beforeUpdateRecord to draw the real one at saving time.
    tab.fieldByName(QStringLiteral("ID")).setValue(-1);
    tab.fieldByName(QStringLiteral("COMPLEMENTO")).setValue(QStringLiteral("N"));
}

// Prepares the grid's columns, then the header in one of three ways: everything open when the
// opener gave no person, the person locked for a new movement, or the person and most of the
// movement's key locked for a correction. The base FormShow comes first, as the code after it
// works on the fields of tab and tabLinhas.
void TfrmFichaFinanceiraCompletaCad::FormShow()
{
    TfrmPadraoCad::FormShow();
    tabLinhas->setIndexFieldNames(QStringLiteral("C_CUSTO;CODIGO"));
    // The escaped dots are literals that are not part of the stored value: 1234567890 is shown as
    // 123.456.7890.
    tabLinhas->fieldByName(QStringLiteral("C_CUSTO")).setEditMask(QStringLiteral("999\\.999\\.9999;0;_"));
    tabLinhas->fieldByName(QStringLiteral("REFERENCIA")).setDisplayFormat(QStringLiteral("####,##0.00"));
    for (const char* c : {"VALOR", "VALOR_BASE"})
        tabLinhas->fieldByName(QLatin1String(c)).setDisplayFormat(QStringLiteral("###,###,##0.00"));
    // Hidden but still needed: the ids are written with the line, and CODIGO is part of the sort
    // order set above. EVENTO already shows the event's code and description together.
    for (const char* c : {"ID", "ID_MOVIMENTO", "ID_CENTRO_CUSTO", "ID_EVENTO", "CODIGO", "DESCRICAO"})
        tabLinhas->fieldByName(QLatin1String(c)).setVisible(false);
    const std::pair<const char*, QString> titulos[] = {
        {"C_CUSTO", QStringLiteral("Centro de Custo")}, {"NOME", QStringLiteral("Nome")},
        {"EVENTO", QStringLiteral("Evento")},           {"REFERENCIA", QStringLiteral("Referência")},
        {"VALOR", QStringLiteral("Valor")},             {"VALOR_BASE", QStringLiteral("Valor Base")}};
    for (const auto& [campo, titulo] : titulos)
        tabLinhas->fieldByName(QLatin1String(campo)).setDisplayLabel(titulo);
    dbgLinhas->setDataSet(tabLinhas);  // the columns as the fields now say
    const TContextoFuncionario& f = ContextoFuncionario();
    if (!f.Vinculado()) {
        cbTipoSADE->setFocus();
        return;
    }
    // the person is fixed by the opener
    cbTipoSADE->setCurrentIndex(f.Tipo == QLatin1String("S") ? 1 : 0);
    cbFuncionario->setFieldText(f.Codigo);
    edtFuncionario->setText(f.NomeRed);
    // Filled only when null, so a stored movement keeps its own person.
    if (tab.fieldByName(QStringLiteral("ID_FUNC_SADE")).isNull())
        tab.fieldByName(QStringLiteral("ID_FUNC_SADE")).setValue(f.IDFuncSADE);
    cbTipoSADE->setEnabled(false);
    cbFuncionario->setEnabled(false);
    if (!correcao()) {
        cbTipoPagamento->setFocus();
        return;
    }
    const QDate ref = tab.fieldByName(QStringLiteral("DATA_REF")).asDate();
    dbDataReferencia->setDate(ref);
    cbTipoPagamento->setFieldText(tab.fieldByName(QStringLiteral("COD_TP_PAGAMENTO")).asString().trimmed());
    // Unlike the search and the exit check, this filter leaves out ativo='S', so a movement whose
    // type is no longer active still shows its description.
    ConsultaHelp({cbTipoPagamento, edtTipoPagamento}, {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")}, false, 3,
                 pvPreenche, nullptr, nullptr, "chave=10");
    // Must be read before montaSequencias, which selects the first sequence and through the
    // combo's signal may replace the stored one in tab.
    const QString sequencia = tab.fieldByName(QStringLiteral("SEQUENCIA")).asString().trimmed();
    montaSequencias(codigoTipo());
    const int item = dbSequencia->findText(sequencia);
    // Index 0 is the blank entry. A stored sequence missing from the list gives -1 and ends up on
    // the blank, which checaCabecalho then reports as missing.
    dbSequencia->setCurrentIndex(item > 0 ? item : 0);
    dbSequencia->setEnabled(SequenciaEscolhida(codigoTipo()));
    cbTipoPagamento->setEnabled(false);
    dbDataReferencia->setEnabled(false);
    dbComplemento->setEnabled(false);
    // Comes last because montaSequencias moves the focus itself.
    dbDataPagamento->setFocus();
}

// Gives 0 when the code is empty or not a number.
int TfrmFichaFinanceiraCompletaCad::codigoTipo() const { return cbTipoPagamento->fieldText().trimmed().toInt(); }

QString TfrmFichaFinanceiraCompletaCad::tipoFuncionario() const
{
    return cbTipoSADE->currentIndex() == 1 ? QStringLiteral("S") : QStringLiteral("F");
}

// Rebuilds the sequence list and its caption for a payment type. A code that SequenciasDoTipo does
// not accept leaves the previous list, caption and focus untouched.
void TfrmFichaFinanceiraCompletaCad::montaSequencias(int codigo)
{
    QStringList itens;
    QString texto;
    if (!SequenciasDoTipo(codigo, itens, texto))
        return;
    Label8->setText(texto);
    dbSequencia->clear();
    dbSequencia->addItem(QString());
    dbSequencia->addItems(itens);
    // Entry 0 is the blank added above, so 1 is the type's first sequence. Types without a choice
    // keep this one, with the combo disabled and the focus passed to the complement.
    dbSequencia->setCurrentIndex(1);
    const bool escolhida = SequenciaEscolhida(codigo);
    dbSequencia->setEnabled(escolhida);
    (escolhida ? static_cast<QWidget*>(dbSequencia) : dbComplemento)->setFocus();
}

// Parsed from the typed text on each call, so the checks see what is on screen. Test isValid()
// before using the result.
QDate TfrmFichaFinanceiraCompletaCad::referencia() const
{
    // none while the month is empty or cannot be read
    return vcl::MonthEdit::parse(dbDataReferencia->text()).value_or(QDate());
}

// Verifies a typed employee code when the field is left. Going to Cancel skips the check, so the
// user can leave with a wrong code in place, and a locked field has nothing to verify.
void TfrmFichaFinanceiraCompletaCad::cbFuncionarioExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !cbFuncionario->isEnabled())
        return;
    vcl::Field& id = tab.fieldByName(QStringLiteral("ID_FUNC_SADE"));
    // An empty code is not looked up. Code, name and id are cleared together: checaCabecalho tests
    // only the code's text, so a code left behind without its id would pass as filled in.
    if (cbFuncionario->fieldText().trimmed().isEmpty()
        || !ConsultaFuncionario_SADE({cbFuncionario, edtFuncionario, &id},
                                     {QStringLiteral("CODIGO"), QStringLiteral("NOME_RED"), QStringLiteral("ID_FUNC_SADE")},
                                     false, 1, pvVerifica, nullptr, nullptr,
                                     FiltroFuncionariosDaEmpresa(iIDEmp, tipoFuncionario()))) {
        cbFuncionario->setFieldText(QString());
        edtFuncionario->clear();
        id.clear();
    }
}

// Works like cbFuncionarioExit for the payment type, but a valid type also rebuilds the sequence
// list. A rejected one empties that list, because its entries belonged to the former type.
void TfrmFichaFinanceiraCompletaCad::cbTipoPagamentoExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !cbTipoPagamento->isEnabled())
        return;
    vcl::Field& id = tab.fieldByName(QStringLiteral("ID_TP_PAGAMENTO"));
    if (!cbTipoPagamento->fieldText().trimmed().isEmpty()
        && ConsultaHelp({cbTipoPagamento, edtTipoPagamento, &id},
                        {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("ID")}, false, 3,
                        pvVerifica, nullptr, nullptr, "chave=10 and ativo='S'")) {
        montaSequencias(codigoTipo());
        return;
    }
    cbTipoPagamento->setFieldText(QString());
    edtTipoPagamento->clear();
    id.clear();
    dbSequencia->clear();
}

// Returns false only after warning the user and moving the focus to the payment date, so callers
// just stop. The permitted range depends on the reference month and the payment type.
bool TfrmFichaFinanceiraCompletaCad::checaFaixaPagamento()
{
    const QDate ref = referencia();
    if (!ref.isValid() || !dbDataPagamento->isValidDate())
        return true;  // the header checks name what is missing
    if (DataPagamentoNaFaixa(ref, dbDataPagamento->date(), codigoTipo()))
        return true;
    MsgAviso(MsgFaixaPagamento(), this);
    dbDataPagamento->setFocus();
    return false;
}

void TfrmFichaFinanceiraCompletaCad::dbDataPagamentoExit(QWidget* proximo)
{
    if (proximo == bbtnCancela)
        return;
    if (dbDataPagamento->isEmptyDate()) {
        // Moving backwards past an empty date is allowed; otherwise the user would be held here
        // and could not correct an earlier field.
        if (vcl::exitGoesBack())
            return;  // OK asks for it again
        MsgAviso(QStringLiteral("A Data de Pagamento não deve ser vazia."), this);
        dbDataPagamento->setFocus();
        return;
    }
    // The result is not needed here, since the method itself warns and returns the focus.
    checaFaixaPagamento();
}

// Checks the header from the simplest fault to the costliest: missing fields, collected into one
// message, then the lines, unreadable dates, the payment range and at last the database. Each
// later step relies on the earlier ones, as the duplicate search needs a valid month. Apart from
// the missing fields, the first fault found ends the check.
bool TfrmFichaFinanceiraCompletaCad::checaCabecalho(bool salvando)
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (cbFuncionario->fieldText().trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Código Funcionário."), -1, cbFuncionario);
    if (cbTipoPagamento->fieldText().trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Tipo de Pagamento"), -1, cbTipoPagamento);
    if (dbSequencia->currentText().trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Sequência."), -1, dbSequencia);
    if (dbDataReferencia->isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Data Referência."), -1, dbDataReferencia);
    if (dbDataPagamento->isEmptyDate())
        SetaErroBotaoOk(erros, QStringLiteral("Data Pagamento."), -1, dbDataPagamento);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return false;
    // Asked only on saving; btnAdicionarClick passes false, or the first line could never be
    // added.
    if (salvando && tabLinhas->isEmpty()) {
        MsgAviso(QStringLiteral("Favor adicionar um Evento ."), this);
        btnAdicionar->setFocus();
        return false;
    }
    // The test above catches an empty month; this one catches text that was typed but does not
    // form a month.
    if (!referencia().isValid()) {
        MsgAviso(QStringLiteral("Data de referência inválida, verificar !"), this);
        dbDataReferencia->setFocus();
        return false;
    }
    if (!dbDataPagamento->isValidDate()) {
        MsgAviso(QStringLiteral("Data de Pagamento inválida, verificar !"), this);
        dbDataPagamento->setFocus();
        return false;
    }
    if (!checaFaixaPagamento())
        return false;
    // A local transaction on the same database keeps this query apart from the form's
    // IBTransaction.
    vcl::Transaction tr(IBTransaction.database());
    // Person, type, sequence, complement and reference month identify a movement; the payment date
    // is not passed, so a different date alone does not avoid the clash.
    if (ExisteMovimento(tr, tab.fieldByName(QStringLiteral("ID_FUNC_SADE")).asInt64(),
                        tab.fieldByName(QStringLiteral("ID_TP_PAGAMENTO")).asInt64(), dbSequencia->currentText(),
                        tab.fieldByName(QStringLiteral("COMPLEMENTO")).asString(), referencia(), m_idMovimento)) {
        MsgAviso(MsgMovimentoExistente(), this);
        (ContextoFuncionario().Vinculado() ? static_cast<QWidget*>(dbDataPagamento) : cbTipoSADE)->setFocus();
        return false;
    }
    return true;
}

// The dialog gets tabLinhas by reference and works on the form's own set, so nothing has to be
// copied back when it closes.
void TfrmFichaFinanceiraCompletaCad::abreLinha(bool inclusao)
{
    TfrmFichaFinanceiraCompletaCadDlgAux dialogo(*tabLinhas, inclusao, this);
    dialogo.exec();
}

void TfrmFichaFinanceiraCompletaCad::btnAdicionarClick()
{
    if (!checaCabecalho(false))
        return;
    // Held while the dialog is open and selected again afterwards, so the header keeps the
    // sequence that was just checked.
    const QString sequencia = dbSequencia->currentText();
    abreLinha(true);
    dbSequencia->setCurrentText(sequencia);
}

// Also reached by double click and by Enter in the grid. Only the payment range is checked here,
// not the whole header; OK does the full check before saving.
void TfrmFichaFinanceiraCompletaCad::btnAlterarClick()
{
    if (tabLinhas->isEmpty()) {
        MsgInformacao(QStringLiteral("Não há registros para serem alterados !"), this);
        return;
    }
    if (checaFaixaPagamento())
        abreLinha(false);
}

void TfrmFichaFinanceiraCompletaCad::btnExcluirClick()
{
    if (tabLinhas->isEmpty() || !checaFaixaPagamento())
        return;
    // Any answer other than Yes keeps the line.
    if (MessageBox(QStringLiteral("Deseja realmente excluir este registro ?"), ApplicationTitle(), TMsgIcone::Pergunta,
                   mbYes | mbNo, mbNo, this)
        == mbYes)
        tabLinhas->remove();
}

// The month editor is not bound to tab, so DATA_REF gets its value here, after checaCabecalho has
// proved the month valid. Both fields must be set before the base method, which carries on with
// the saving.
bool TfrmFichaFinanceiraCompletaCad::bbtnOkClick()
{
    if (!checaCabecalho(true))
        return false;
    tab.fieldByName(QStringLiteral("DATA_REF")).setValue(referencia());
    tab.fieldByName(QStringLiteral("SEQUENCIA")).setValue(dbSequencia->currentText());
    return TfrmPadraoCad::bbtnOkClick();
}

// Turns a duplicate key on the header, level 0, into the same message that checaCabecalho gives. A
// duplicate among the lines has another level and goes to the base form with the remaining errors.
void TfrmFichaFinanceiraCompletaCad::MostraErroGravacao(const vcl::ReconcileError& erro)
{
    // the calculation may have stored a movement with this key since the check
    if (dynamic_cast<const vcl::UniqueKeyError*>(&erro.error()) && erro.level() == 0) {
        MsgAviso(MsgMovimentoExistente(), this);
        return;
    }
    TfrmPadraoCad::MostraErroGravacao(erro);
}
