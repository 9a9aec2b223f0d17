/*
 * Edits a group of fixed payroll items: the group form holds the master row and its nested items,
 * and a second dialog edits one item directly in that nested set. The grid's hooks join them:
 * podeAdicionar checks the group before an item is created, and abreItem opens the dialog. Items
 * stay in memory until the group is saved, when the provider draws the real ids. The pair of event
 * and start date identifies an item within the group, so it is checked on leaving the fields,
 * again on OK, and by a unique index.
 */
#include "payconfig/UnitGruposFixosCad.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitGradeDetalhe.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "payconfig/UnitCodigoEvento.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmGruposFixosCad, "Fixos Empresa", Folha);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }

// Column name first, caption second. The column names are written without accents and must match
// the table.
const char* const Meses[12][2] = {{"JANEIRO", "Jan"}, {"FEVEREIRO", "Fev"}, {"MARCO", "Mar"}, {"ABRIL", "Abr"},
                                  {"MAIO", "Mai"},    {"JUNHO", "Jun"},     {"JULHO", "Jul"}, {"AGOSTO", "Ago"},
                                  {"SETEMBRO", "Set"}, {"OUTUBRO", "Out"},  {"NOVEMBRO", "Nov"},
                                  {"DEZEMBRO", "Dez"}};
// "Calcular para": the kinds of insured person, in the order the dialog shows them.
const char* const Calcular[5][2] = {{"CALC_FUNCIONARIO", "Funcionários"}, {"CALC_SOCIO", "Sócios"},
                                    {"CALC_DOMESTICA", "Domésticas"},     {"CALC_ESTAGIARIO", "Estagiários"},
                                    {"CALC_AUTONOMO", "Autônomos"}};
// Radio choices that start at "0", which the item dialog shows as "Não".
const char* const OpcoesZero[] = {"CALC_MENSAL_ADMISSAO", "CALC_MENSAL_MESFERIAS", "CALC_MENSAL_AFASTAMENTO",
                                  "CALC_RESCISAO", "CALC_13", "TIPO_CALC_13_SALARIO", "TIPO_CALC_13_INDENIZADO",
                                  "TIPO_CALC_FERIAS", "TIPO_CALC_FERIAS_RESCISAO", "TIPO_CALC_AVISO_INDENIZADO"};

// The order pairs with the targets of the lookups below: code edit, description edit, id field.
const QStringList ColunasEvento{QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("ID")};

// Blanks count as empty, since a text column may hold spaces where no choice was made.
bool vazio(const vcl::Field& f) { return f.isNull() || f.asString().trimmed().isEmpty(); }
}  // namespace

// ---- the group ----

QString TfrmGruposFixosCad::SqlPadrao() { return s("select codigo, descricao, id as id_grupo_fixos from fp_grupos_fixos"); }

TfrmGruposFixosCad::TfrmGruposFixosCad(QWidget* parent) : TfrmPadraoCadCodigo(parent)
{
    setWindowTitle(s("Fixos Empresa"));
    // Saving a group closes the form, a new one as an existing one.
    bFechaAposIncluir = true;
    dbedtCodigo->setObjectName(s("dbcboxCodigo"));
    DefineCodigo(s("CODIGO"), 4, QString(), s("Código "));
    dbedtCodigo->setFixedWidth(80);
    regra.exigeCodigo = true;
    regra.recusaZero = true;
    dbedtDescricao = DefineDescricao(s("DESCRICAO"), 50);
    DefineConsulta(ConsultaGruposFixos, dbedtDescricao, QStringLiteral("DESCRICAO"));

    tab.addDataSetField(s("ITENS"));
    // The nested set belongs to tab; this pointer is what the grid and the item dialog work on.
    cdsItens = &tab.detail(s("ITENS"));
    Datalink.SetSQL(SqlPadrao());
    Datalink.GetKeyParams() = QStringList{s("codigo")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};
    DataSetProvider.setUpdateTable(s("FP_GRUPOS_FIXOS"));
    DataSetProvider.setKeyFields(s("ID_GRUPO_FIXOS"));
    vcl::DataSetProvider& itens = DataSetProvider.addDetail(s("ITENS"), s("ID_GRUPO_FIXOS"), s("ID_GRUPO_FIXOS"));
    // The event's code and description come along for the grid; only the item's columns are written.
    itens.setSelectSql(s("select e.codigo as codigo_evento, e.descricao as descricao_evento, i.* "
                         "from fp_grupos_fixos_itens i left join fp_eventos e on e.id = i.id_evento "
                         "where i.id_grupo_fixos = :id_grupo_fixos"));
    itens.setUpdateTable(s("FP_GRUPOS_FIXOS_ITENS"));
    itens.setKeyFields(s("ID"));
    // The group's id is drawn once per save; its new items take it through the link.
    DataSetProvider.beforeUpdateRecord = [](vcl::UpdateRecord& r) {
        // Altered and deleted rows already have their ids.
        if (r.kind() != vcl::UpdateKind::Insert)
            return;
        if (r.level() == 0 && r.value(s("ID_GRUPO_FIXOS")).toLongLong() < 1)
            r.setValue(s("ID_GRUPO_FIXOS"), vcl::generatorValue(r.transaction(), s("GEN_FP_GRUPOS_FIXOS")));
        else if (r.level() == 1)
            r.setValue(s("ID"), vcl::generatorValue(r.transaction(), s("GEN_FP_GRUPOS_FIXOS_ITENS_ID")));
    };
    // A new item gets a value in its flags and choices at once, because OK in the item dialog
    // refuses choices left empty. Months and kinds of insured person start included.
    cdsItens->onNewRecord = [this](vcl::RecordSet& rs) {
        // Copies the group's id, which is still -1 in a group not yet saved.
        rs.fieldByName(s("ID_GRUPO_FIXOS")).setValue(tab.fieldByName(s("ID_GRUPO_FIXOS")).value());
        rs.fieldByName(s("ZERA_LANCAMENTO")).setValue(s("N"));
        rs.fieldByName(s("CALC_ADIANTAMENTO")).setValue(s("N"));
        for (const auto& mes : Meses)
            rs.fieldByName(s(mes[0])).setValue(s("S"));
        for (const auto& tipo : Calcular)
            rs.fieldByName(s(tipo[0])).setValue(s("S"));
        for (const char* campo : OpcoesZero)
            rs.fieldByName(s(campo)).setValue(s("0"));
    };
    tab.afterOpen = [this](vcl::RecordSet&) {
        // For one event of the group no two items start on the same day.
        cdsItens->addIndex({s("evento_data"), {s("ID_EVENTO"), s("DATA_INICIAL")}, true, false, {}});
        // Groups the grid by event, with the periods of one event in order of start date.
        cdsItens->setIndexFieldNames(s("CODIGO_EVENTO;DATA_INICIAL"));
        // The query brings the whole item row, so the columns are hidden first and the six for the
        // user shown again.
        for (int i = 0; i < cdsItens->fieldCount(); ++i)
            cdsItens->field(i).setVisible(false);
        const std::pair<const char*, const char*> colunas[] = {
            {"CODIGO_EVENTO", "Código"}, {"DESCRICAO_EVENTO", "Descrição"}, {"DATA_INICIAL", "Data Inicial"},
            {"DATA_FINAL", "Data Final"}, {"REFERENCIA", "Referência"},     {"VALOR", "Valor"}};
        for (const auto& [campo, titulo] : colunas) {
            vcl::Field& f = cdsItens->fieldByName(s(campo));
            f.setVisible(true);
            f.setDisplayLabel(s(titulo));
        }
        cdsItens->fieldByName(s("REFERENCIA")).setDisplayFormat(s("##0.00"));
        cdsItens->fieldByName(s("VALOR")).setDisplayFormat(s("###,###,##0.00"));
    };

    dbgItens = new TGradeDetalhe(cdsItens, s("Itens"), pnlCampos);
    dbgItens->grade->setObjectName(s("dbgItens"));
    dbgItens->grade->setToolTip(s("Duplo clique altera."));
    dbgItens->bbtnAdicionar->setText(s("Adicionar"));
    dbgItens->bbtnAlterar->setText(s("Alterar"));
    dbgItens->bbtnExcluir->setText(s("Excluir"));
    // The grid asks here before it adds an item, and false stops it before the dialog opens.
    dbgItens->podeAdicionar = [this] { return podeAdicionar(); };
    dbgItens->abreDialogo = [this](bool novo) { abreItem(novo); };
    layoutCampos()->addWidget(dbgItens, 1);
    connect(dbedtDescricao, &vcl::MaskEdit::onExit, this,
            Protegido(this, [this](QWidget* p) { dbedtDescricaoExit(p); }));
    resize(640, 420);
}

// Provisional id of a group not yet saved; beforeUpdateRecord draws the real one for ids below 1.
void TfrmGruposFixosCad::tabAfterInsert() { tab.fieldByName(s("ID_GRUPO_FIXOS")).setValue(qint64(-1)); }

// A new group starts with its items blocked and its description open; an existing one the other
// way round, with the focus on Adicionar.
void TfrmGruposFixosCad::FormShow()
{
    m_idItem = 0;
    TfrmPadraoCadCodigo::FormShow();
    const bool novo = emInclusao();
    dbedtDescricao->setEnabled(novo);
    habilitaItens(!novo);
    if (!novo)
        dbgItens->bbtnAdicionar->setFocus();
}

// A code that loads a group opens both parts, the description included, whatever state FormShow
// left them in.
void TfrmGruposFixosCad::CodigoCarregado()
{
    dbedtDescricao->setEnabled(true);
    habilitaItens(true);
    dbedtDescricao->setFocus();
}

void TfrmGruposFixosCad::habilitaItens(bool habilita)
{
    for (QPushButton* b : {dbgItens->bbtnAdicionar, dbgItens->bbtnAlterar, dbgItens->bbtnExcluir})
        b->setEnabled(habilita);
}

// In a new group, leaving the description releases the item buttons. The text is not checked here;
// podeAdicionar does that when an item is asked for.
void TfrmGruposFixosCad::dbedtDescricaoExit(QWidget* proximo)
{
    if (proximo != bbtnCancela && emInclusao())
        habilitaItens(true);
}

// Prepares the group to receive an item and returns true when code and description are both
// filled. The errors are gathered first and shown together.
bool TfrmGruposFixosCad::podeAdicionar()
{
    // The items are part of the group's row, so that row has to be in edit before they change.
    if (tab.state() == vcl::DataSetState::Browse)
        tab.edit();
    vcl::Field& id = tab.fieldByName(s("ID_GRUPO_FIXOS"));
    // New items copy this id, so it must not be null when the first one is created.
    if (id.isNull())
        id.setValue(qint64(-1));
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (TiraMask(dbedtCodigo->fieldText()).trimmed().isEmpty())
        SetaErroBotaoOk(erros, s("Código."), -1, dbedtCodigo);
    if (dbedtDescricao->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, s("Descrição."), -1, dbedtDescricao);
    return !ExibeErrosBotaoOk(erros, nullptr, this);
}

void TfrmGruposFixosCad::abreItem(bool novo)
{
    TfrmGruposFixoItemCadDlgAux dialogo(*this, novo, this);
    dialogo.exec();
}

bool TfrmGruposFixosCad::bbtnOkClick()
{
    // A group without items is not saved. The button is enabled as well as focused, because in a
    // new group it may still be blocked.
    if (cdsItens->isEmpty()) {
        MsgAviso(s("Adicione pelo menos um evento ao grupo."), this);
        dbgItens->bbtnAdicionar->setEnabled(true);
        dbgItens->bbtnAdicionar->setFocus();
        return false;
    }
    // A failed save is shown by the base and keeps the group with its items for another try.
    return Grava();
}

// ---- one item ----

TfrmGruposFixoItemCadDlgAux::TfrmGruposFixoItemCadDlgAux(TfrmGruposFixosCad& grupo, bool novo, QWidget* parent)
    : TfrmPadraoCadDlgAux(parent), m_grupo(grupo)
{
    setWindowTitle(s("Fixos Empresa - Eventos"));
    DefineLinha(grupo.cdsItens, novo);
    vcl::RecordSet* itens = grupo.cdsItens;

    auto* topo = new QGridLayout;
    layoutCampos()->addLayout(topo);
    cbeCodigo = new vcl::ComboEdit(pnlCampos);
    cbeCodigo->setObjectName(s("cbeCodigo"));
    cbeCodigo->setEditMask(s("9999;0;_"));
    cbeCodigo->setFixedWidth(80);
    cbeCodigo->setStatusTip(s("Código do evento. F2 - Consulta."));
    edtDescricao = new QLineEdit(pnlCampos);
    edtDescricao->setObjectName(s("edtDescricao"));
    edtDescricao->setReadOnly(true);
    // The description is filled by the lookup and just shown, so the Tab order passes over it.
    edtDescricao->setFocusPolicy(Qt::NoFocus);
    topo->addWidget(new QLabel(s("Código  evento"), pnlCampos), 0, 0);
    topo->addWidget(cbeCodigo, 0, 1);
    topo->addWidget(edtDescricao, 0, 2, 1, 4);
    TMontador m(pnlCampos, nullptr, itens);  // laid in the grid and the groups below
    dbdtInicio = Largura(m.data("dbdtInicio", "DATA_INICIAL"), TMontador::LarguraData);
    dbdtFim = Largura(m.data("dbdtFim", "DATA_FINAL"), TMontador::LarguraData);
    topo->addWidget(new QLabel(s("Início validade"), pnlCampos), 1, 0);
    topo->addWidget(dbdtInicio, 1, 1);
    topo->addWidget(new QLabel(s("Fim validade"), pnlCampos), 1, 2);
    topo->addWidget(dbdtFim, 1, 3);

    // Builds a radio group bound to one column of the item. Captions and stored values pair by
    // position, so the two lists must have the same length and order.
    auto radio = [&](QWidget* pai, const char* nome, const char* titulo, const char* campo, const QStringList& itensRadio,
                     const QStringList& valores) {
        return TMontador(pai, nullptr, itens).opcoes(nome, campo, s(titulo), itensRadio, valores);
    };
    const QStringList simNao{s("Sim"), s("Não")}, sn{s("S"), s("N")};
    const QStringList tipos{s("Não"), s("Integral"), s("Proporcional")};
    const QStringList medias{s("Não"), s("Integral"), s("Média")};
    // Shared by the lists of three choices: "Integral" stores 1, and 2 is "Proporcional" for
    // payments but "Média" for averages.
    const QStringList zeroUmDois{s("0"), s("1"), s("2")};

    // The amounts on the lines of the dates, the zeroing choice beside them: the groups below
    // keep the room they need on a 1024×768 screen.
    TMontador valores(pnlCampos, nullptr, itens);
    dbeReferencia = Largura(Tamanho(valores.numero("dbeReferencia", "REFERENCIA"), 6), 120);
    dbeValor = Largura(Tamanho(valores.numero("dbeValor", "VALOR"), 11), 120);
    topo->addWidget(new QLabel(s("Referência"), pnlCampos), 2, 0);
    topo->addWidget(dbeReferencia, 2, 1);
    topo->addWidget(new QLabel(s("Valor"), pnlCampos), 2, 2);
    topo->addWidget(dbeValor, 2, 3);
    rgZerar = radio(pnlCampos, "rgZerar", " Zerar Valor ", "ZERA_LANCAMENTO", simNao, sn);
    // The direction can be changed if the group uses a box layout; with another kind the cast
    // gives null and the layout stays as it is.
    if (auto* opcoes = qobject_cast<QBoxLayout*>(rgZerar->layout()))
        opcoes->setDirection(QBoxLayout::LeftToRight);  // "Sim" and "Não" side by side
    // Spans the lines of the dates and of the amounts, beside both.
    topo->addWidget(rgZerar, 1, 4, 2, 1);
    topo->setColumnStretch(5, 1);

    auto* grpMensal = new QGroupBox(s(" Cálculo mensal "), pnlCampos);
    auto* mensal = new QVBoxLayout(grpMensal);
    auto* grpMeses = new QGroupBox(s(" Meses de Incidência "), grpMensal);
    auto* linhaMeses = new QGridLayout(grpMeses);
    // A box per flag column, named after its caption or column, in a grid of porLinha a line.
    auto caixas = [&](QWidget* pai, QGridLayout* layout, const auto& colunas, int nome, int porLinha,
                      std::vector<vcl::DBCheckBox*>& lista) {
        for (const auto& coluna : colunas) {
            auto* k = TMontador(pai, nullptr, itens).caixa(nullptr, s(coluna[0]), s(coluna[1]));
            // The parameter nome picks which text of the pair forms the name: the months use the
            // caption, as in chkJan, and the other boxes the column, as in chkCALC_SOCIO.
            k->setObjectName(s("chk") + s(coluna[nome]));
            const int i = int(lista.size());
            lista.push_back(k);
            layout->addWidget(k, i / porLinha, i % porLinha);
        }
    };
    // Twelve a line puts the whole year in one row.
    caixas(grpMeses, linhaMeses, Meses, 1, 12, chkMeses);
    auto* popup = new QMenu(grpMeses);
    popup->addAction(s("&Marcar Todos"), this, [this] { marcaMeses(true); });
    popup->addAction(s("&Desmarcar todos"), this, [this] { marcaMeses(false); });
    // Needed for the group box to send the request that opens the menu. The position arrives in
    // the box's own coordinates and is converted to the screen's.
    grpMeses->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grpMeses, &QWidget::customContextMenuRequested, this,
            [popup, grpMeses](const QPoint& p) { popup->popup(grpMeses->mapToGlobal(p)); });
    mensal->addWidget(grpMeses);
    auto* grpOcorrencias = new QGroupBox(s(" Tipos de ocorrência "), grpMensal);
    auto* ocorrencias = new QHBoxLayout(grpOcorrencias);
    rgAdmissao = radio(grpOcorrencias, "rgAdmissao", " Admissão ", "CALC_MENSAL_ADMISSAO", tipos, zeroUmDois);
    rgMesFerias = radio(grpOcorrencias, "rgMesFerias", " Mês das férias ", "CALC_MENSAL_MESFERIAS", tipos, zeroUmDois);
    rgAfastamento =
        radio(grpOcorrencias, "rgAfastamento", " Com afastamento ", "CALC_MENSAL_AFASTAMENTO", tipos, zeroUmDois);
    for (auto* r : {rgAdmissao, rgMesFerias, rgAfastamento})
        ocorrencias->addWidget(r);
    mensal->addWidget(grpOcorrencias);
    layoutCampos()->addWidget(grpMensal);

    auto* baixo = new QHBoxLayout;
    auto* grpOutros = new QGroupBox(s(" Outros Pagamentos "), pnlCampos);
    auto* outros = new QHBoxLayout(grpOutros);
    rgAdiantamento = radio(grpOutros, "rgAdiantamento", " Adiantamento ", "CALC_ADIANTAMENTO", simNao, sn);
    rgRescisao = radio(grpOutros, "rgRescisao", " Rescisão ", "CALC_RESCISAO", tipos, zeroUmDois);
    rg13Salario = radio(grpOutros, "rg13Salario", "13° Salário ", "CALC_13", tipos, zeroUmDois);
    for (auto* r : {rgAdiantamento, rgRescisao, rg13Salario})
        outros->addWidget(r);
    baixo->addWidget(grpOutros);
    auto* grpCalcular = new QGroupBox(s(" Calcular para : "), pnlCampos);
    // two a line: the line of the other payments keeps the height of its options
    auto* calcular = new QGridLayout(grpCalcular);
    // Five boxes, two a line, take three lines.
    caixas(grpCalcular, calcular, Calcular, 0, 2, chkCalcular);
    baixo->addWidget(grpCalcular);
    layoutCampos()->addLayout(baixo);

    auto* grpMedias = new QGroupBox(s(" Médias "), pnlCampos);
    auto* linhaMedias = new QHBoxLayout(grpMedias);
    rgMedia13 = radio(grpMedias, "rgMedia13", " 13º Salário ", "TIPO_CALC_13_SALARIO", medias, zeroUmDois);
    rgMedia13Indenizado =
        radio(grpMedias, "rgMedia13Indenizado", " 13ºIndeniz. ", "TIPO_CALC_13_INDENIZADO", medias, zeroUmDois);
    rgMediaFerias = radio(grpMedias, "rgMediaFerias", " Férias ", "TIPO_CALC_FERIAS", medias, zeroUmDois);
    rgMediaFeriasRescisao =
        radio(grpMedias, "rgMediaFeriasRescisao", " Férias Resc. ", "TIPO_CALC_FERIAS_RESCISAO", medias, zeroUmDois);
    rgMediaAviso = radio(grpMedias, "rgMediaAviso", " Aviso Indeniz. ", "TIPO_CALC_AVISO_INDENIZADO", medias, zeroUmDois);
    for (auto* r : {rgMedia13, rgMedia13Indenizado, rgMediaFerias, rgMediaFeriasRescisao, rgMediaAviso})
        linhaMedias->addWidget(r);
    layoutCampos()->addWidget(grpMedias);

    connect(cbeCodigo, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { cbeCodigoExit(p); }));
    connect(cbeCodigo, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this] {
                // The lookup writes ID_EVENTO into the row, so the row must be in edit. With the
                // code disabled, as in an alteration, the event cannot be exchanged.
                if (!digitando() || !cbeCodigo->isEnabled())
                    return;
                ConsultaEventos({cbeCodigo, edtDescricao, &m_grupo.cdsItens->fieldByName(s("ID_EVENTO"))},
                                ColunasEvento, true, 1, pvConsulta, nullptr, nullptr);
            }));
    connect(dbdtInicio, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { dbdtInicioExit(p); }));
    resize(760, 560);
}

bool TfrmGruposFixoItemCadDlgAux::digitando() const { return editando(); }

// Fills what is not bound to the row and decides what may be changed. Event and start date
// identify the item, so they are open for a new one alone; an alteration begins at the end date.
void TfrmGruposFixoItemCadDlgAux::FormShow()
{
    vcl::RecordSet& itens = *m_grupo.cdsItens;
    const bool inclusao = novo();
    if (inclusao) {
        marcaMeses(true);
        for (auto* k : chkCalcular)
            k->setChecked(true);
    } else {
        // Code and description edits are not tied to columns and have to be loaded by hand.
        cbeCodigo->setFieldText(itens.fieldByName(s("CODIGO_EVENTO")).asString());
        edtDescricao->setText(itens.fieldByName(s("DESCRICAO_EVENTO")).asString());
    }
    // The reference field depends on the event, so cbeCodigoExit repeats this call after another
    // event is found.
    ReferenciaDoEvento(dbeReferencia, itens.fieldByName(s("ID_EVENTO")).asInt64());
    cbeCodigo->setEnabled(inclusao);
    edtDescricao->setEnabled(inclusao);
    dbdtInicio->setEnabled(inclusao);
    if (inclusao)
        cbeCodigo->setFocus();
    else
        dbdtFim->setFocus();
}

// Serves both the context menu and the start of a new item.
void TfrmGruposFixoItemCadDlgAux::marcaMeses(bool marcar)
{
    for (auto* k : chkMeses)
        k->setChecked(marcar);
}

// Looks for another item of the same event that also meets the condition given; the callers ask
// about the same start date and about an open end.
bool TfrmGruposFixoItemCadDlgAux::outroItem(const std::function<bool(vcl::RecordSet&)>& igual) const
{
    vcl::RecordSet& itens = *m_grupo.cdsItens;
    const QString codigo = TiraMask(cbeCodigo->fieldText()).trimmed();
    // In an alteration the row being edited is remembered so that it is not compared with itself.
    // An insertion has no stored row to leave out.
    const vcl::Row* atual = itens.state() == vcl::DataSetState::Edit ? itens.currentRow() : nullptr;
    vcl::RecordSet outros;
    // The clone moves its own cursor, so the open edit in the group's items is not disturbed.
    outros.cloneCursor(itens);
    for (outros.first(); !outros.eof(); outros.next()) {
        // Compares the row itself, not its values, which relies on the clone sharing its rows with
        // the original.
        if (outros.currentRow() == atual)
            continue;
        // The codes are compared as text, so both need the same zero padding: 12 would not match
        // 0012.
        if (outros.fieldByName(s("CODIGO_EVENTO")).asString().trimmed() == codigo && igual(outros))
            return true;
    }
    return false;
}

// True when this event already has an item that starts on the day typed.
bool TfrmGruposFixoItemCadDlgAux::mesmaData() const
{
    const QDate inicio = dbdtInicio->date();
    return outroItem([&](vcl::RecordSet& r) { return r.fieldByName(s("DATA_INICIAL")).asDate() == inicio; });
}

// Checks the event and fills its id, then goes on to the start date. It can run with either field
// filled first, so the duplicate check is made here and in dbdtInicioExit.
void TfrmGruposFixoItemCadDlgAux::cbeCodigoExit(QWidget* proximo)
{
    // Nothing is checked while the item or its group is not being edited, nor on the way to
    // Cancel, which would otherwise be blocked by a wrong code.
    if (!digitando() || m_grupo.tab.state() == vcl::DataSetState::Browse || proximo == bbtnCancela)
        return;
    vcl::Field& evento = m_grupo.cdsItens->fieldByName(s("ID_EVENTO"));
    if (novo()) {
        const QString digitado = TiraMask(cbeCodigo->fieldText()).trimmed();
        // An empty code just gets the focus back. 0000 and text that is not a number both convert
        // to 0 and are refused with a message.
        if (digitado.isEmpty() || digitado.toInt() == 0) {
            if (!digitado.isEmpty())
                MsgAviso(s("Código de evento inválido!"), this);
            cbeCodigo->setFocus();
            return;
        }
        cbeCodigo->setFieldText(Strzero(digitado, 4));
    }
    // Besides checking the code, the lookup fills the description and ID_EVENTO. On failure the
    // three are emptied together, so no id remains without its code.
    if (!ConsultaEventos({cbeCodigo, edtDescricao, &evento}, ColunasEvento, false, 1, pvVerifica, nullptr,
                         CadastroAuxiliarEventos)) {
        cbeCodigo->setFieldText(QString());
        edtDescricao->clear();
        evento.clear();
        cbeCodigo->setFocus();
        return;
    }
    ReferenciaDoEvento(dbeReferencia, evento.asInt64());
    // Without a start date there is nothing to compare, so the user is taken there and the check
    // waits for that field.
    if (dbdtInicio->isEmptyDate()) {
        dbdtInicio->setFocus();
        return;
    }
    if (dbdtInicio->isValidDate() && mesmaData()) {
        MsgAviso(s("Este evento já existe com a data informada."), this);
        dbdtInicio->setFocus();
    }
}

// Going back to the event code is allowed with a wrong date, since the event may be what has to
// change. An empty date is left for later too.
void TfrmGruposFixoItemCadDlgAux::dbdtInicioExit(QWidget* proximo)
{
    if (!digitando() || m_grupo.tab.state() == vcl::DataSetState::Browse || proximo == bbtnCancela
        || proximo == cbeCodigo || dbdtInicio->isEmptyDate())
        return;
    if (!dbdtInicio->isValidDate()) {
        MsgAviso(s("Data inicial inválida. Verifique !"), this);
        dbdtInicio->setFocus();
        return;
    }
    // Without a code there is no event to compare with; cbeCodigoExit makes the check once it is
    // filled.
    if (!TiraMask(cbeCodigo->fieldText()).trimmed().isEmpty() && mesmaData()) {
        MsgAviso(s("Já existe este código de evento e data cadastrada."), this);
        dbdtInicio->setFocus();
    }
}

// Order matters here: the dates and required fields come first, then the ids of a new item, then
// the comparison with the other items, and the row is posted last. Each refusal returns with the
// row still in edit and the values typed kept.
void TfrmGruposFixoItemCadDlgAux::bbtnOkClick()
{
    if (!digitando())
        return;
    vcl::RecordSet& itens = *m_grupo.cdsItens;
    // Compared when both dates are valid, so an open period passes. An end on the same day as the
    // start is accepted.
    if (dbdtInicio->isValidDate() && dbdtFim->isValidDate() && dbdtFim->date() < dbdtInicio->date()) {
        MsgAviso(s("Intervalo de datas inválido. Verifique !"), this);
        dbdtFim->setFocus();
        return;
    }
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    // The text alone is not enough: the id shows that the code was really found.
    if (TiraMask(cbeCodigo->fieldText()).trimmed().isEmpty() || itens.fieldByName(s("ID_EVENTO")).isNull())
        SetaErroBotaoOk(erros, s("Código do evento"), 0, cbeCodigo);
    if (!dbdtInicio->isValidDate())
        SetaErroBotaoOk(erros, s("Data inicial"), 0, dbdtInicio);
    const std::pair<const char*, vcl::DBRadioGroup*> escolhas[] = {
        {"Zerar valor", rgZerar},
        {"Ocorrência / Admissão", rgAdmissao},
        {"Ocorrência / Férias", rgMesFerias},
        {"Ocorrência / Com afastam.", rgAfastamento},
        {"Outros pgtos / Adiantamento", rgAdiantamento},
        {"Outros pgtos / Rescisão", rgRescisao},
        {"Médias / 13º Salário", rgMedia13},
        {"Médias / 13º Indenizado", rgMedia13Indenizado},
        {"Médias / Férias", rgMediaFerias},
        {"Médias / Férias Recisão", rgMediaFeriasRescisao},
        {"Médias / Aviso Indenizado", rgMediaAviso}};
    // The column is taken from the radio's own link, so a choice is added to the check with one
    // line in the table above.
    for (const auto& [rotulo, radio] : escolhas)
        if (vazio(itens.fieldByName(radio->link()->fieldName())))
            SetaErroBotaoOk(erros, s(rotulo), 0, radio);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    if (novo()) {
        // Kept when OK is pressed again after a refusal, so one item does not use up several ids.
        // The provider replaces it with a generated one on saving.
        if (itens.fieldByName(s("ID")).isNull())
            itens.fieldByName(s("ID")).setValue(m_grupo.proximoIdItem());
        itens.fieldByName(s("ID_GRUPO_FIXOS")).setValue(m_grupo.tab.fieldByName(s("ID_GRUPO_FIXOS")).value());
    }
    // Repeated here because the exit handlers only warn and move the focus, and some ways out of a
    // field skip them.
    if (mesmaData()) {
        MsgAviso(s("Este evento já existe com a data informada."), this);
        dbdtInicio->setFocus();
        return;
    }
    // An empty end date means a period still open, and an event may have one such item in the
    // group. With 0012 already open, a second 0012 needs an end date, while another event may be
    // open beside it.
    if (dbdtFim->isEmptyDate()
        && outroItem([](vcl::RecordSet& r) { return r.fieldByName(s("DATA_FINAL")).isNull(); })) {
        MsgAviso(s("Não pode haver mais de uma configuração com \rperíodo em aberto para este evento. Verifique !"),
                 this);
        dbdtFim->setFocus();
        return;
    }
    // The code and description come from the events table and are copied so the grid shows them at
    // once; the item is saved by its ID_EVENTO.
    itens.fieldByName(s("CODIGO_EVENTO")).setValue(cbeCodigo->fieldText());
    itens.fieldByName(s("DESCRICAO_EVENTO")).setValue(edtDescricao->text());
    // The message and the date field go along for a row refused as a duplicate by the index over
    // event and start date.
    GravaLinha(s("Este evento já existe com a data informada."), dbdtInicio);
}
