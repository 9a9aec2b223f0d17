/*
 * Edits an income statement layout as a tree of four levels: layout, groups, lines and events. The
 * levels are nested record sets of the main form, and each dialog works on one row of the set that
 * the level above hands it, so nothing reaches the database until the main form saves. Groups and
 * lines share one base dialog, which checks its row and posts it before the first child is added.
 * New rows may carry ids below 1 until the save, when beforeUpdateRecord draws the real ones from
 * generators.
 */
#include "payconfig/UnitInformeRendimentoCad.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitGradeDetalhe.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmInformeRendimentoCad, "Cadastro de layout Informe de Rendimentos", Folha);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }

// The columns a grid shows, with their titles; the others are hidden.
void MostraColunas(vcl::RecordSet& rs, std::initializer_list<std::pair<const char*, const char*>> colunas)
{
    // Hiding everything first means a column added later to a select stays out of the grid until
    // it is listed here, while its value can still be read from the record set.
    for (int i = 0; i < rs.fieldCount(); ++i)
        rs.field(i).setVisible(false);
    for (const auto& [campo, titulo] : colunas) {
        rs.fieldByName(s(campo)).setVisible(true);
        rs.fieldByName(s(campo)).setDisplayLabel(s(titulo));
    }
}

TGradeDetalhe* grade(vcl::RecordSet* rs, const char* sufixo, const char* dica, QWidget* pai)
{
    auto* g = new TGradeDetalhe(rs, s(sufixo), pai);
    g->grade->setToolTip(s(dica));
    return g;
}
}  // namespace

// ---- the layout ----

QString TfrmInformeRendimentoCad::SqlPadrao()
{
    // The alias ID_LAYOUT is relied on by the provider key, the link to the groups and the
    // numbering of new rows, so it must change in all of them together.
    return s("SELECT FP_INFR_LAYOUT.ID as ID_LAYOUT, CODIGO, DESCRICAO FROM FP_INFR_LAYOUT");
}

TfrmInformeRendimentoCad::TfrmInformeRendimentoCad(QWidget* parent) : TfrmPadraoCadCodigo(parent)
{
    setWindowTitle(s("Cadastro de layout Informe de Rendimentos"));
    bFechaAposIncluir = true;
    DefineCodigo(s("CODIGO"), 2, QString(), s("Código"));
    dbedtCodigo->setFixedWidth(60);
    regra.exigeCodigo = true;
    regra.recusaZero = true;
    dbedtDescricao = DefineDescricao(s("DESCRICAO"), 50);
    DefineConsulta(ConsultaInfRend, dbedtDescricao, QStringLiteral("DESCRICAO"));

    // Three nested levels under the layout, applied depth first in one go.
    tab.addDataSetField(s("GRUPOS"));
    cdsGrupos = &tab.detail(s("GRUPOS"));
    vcl::DataSetProvider& grupos = DataSetProvider.addDetail(s("GRUPOS"), s("ID_LAYOUT"), s("ID_LAYOUT"));
    // Each level renames its id (id_grupo, id_linha) so that the key of a parent and the link
    // column of its children have the same name, as the addDetail calls expect.
    grupos.setSelectSql(s("select id as id_grupo, id_layout, codigo, descricao, inf_complementar from fp_infr_grupos "
                          "where id_layout = :id_layout"));
    grupos.setUpdateTable(s("FP_INFR_GRUPOS"));
    grupos.setKeyFields(s("ID_GRUPO"));
    vcl::DataSetProvider& linhas = grupos.addDetail(s("LINHAS"), s("ID_GRUPO"), s("ID_GRUPO"));
    linhas.setSelectSql(s("select id as id_linha, id_grupo, codigo, descricao, id_layout_rendimentos from fp_infr_linha "
                          "where id_grupo = :id_grupo"));
    linhas.setUpdateTable(s("FP_INFR_LINHA"));
    linhas.setKeyFields(s("ID_LINHA"));
    vcl::DataSetProvider& eventos = linhas.addDetail(s("EVENTOS"), s("ID_LINHA"), s("ID_LINHA"));
    // The left join keeps a linked event in the list even when its row in fp_eventos is not found;
    // its code and description are then null.
    eventos.setSelectSql(s("select ie.id_evento, ie.id_linha, e.codigo as codigo_evento, e.descricao as "
                           "descricao_evento from fp_infr_eventos ie left join fp_eventos e on e.id = ie.id_evento "
                           "where ie.id_linha = :id_linha"));
    eventos.setUpdateTable(s("FP_INFR_EVENTOS"));
    // An event row has no id of its own: the pair of event and line is its key, so it needs no
    // generator.
    eventos.setKeyFields(s("ID_EVENTO;ID_LINHA"));
    DataSetProvider.setUpdateTable(s("FP_INFR_LAYOUT"));
    DataSetProvider.setKeyFields(s("ID_LAYOUT"));
    DataSetProvider.beforeUpdateRecord = [](vcl::UpdateRecord& r) {
        if (r.kind() != vcl::UpdateKind::Insert)
            return;
        // Indexed by level: 0 is the layout, 1 a group, 2 a line. Each pair holds the key field
        // and the generator that numbers it.
        static const char* const Nivel[3][2] = {{"ID_LAYOUT", "GEN_INFORME_REND_ID"},
                                                {"ID_GRUPO", "GEN_FP_INFR_GRUPOS_ID"},
                                                {"ID_LINHA", "GEN_FP_INFR_LINHA_ID"}};
        // The level test has to come first, because an event row (level 3) would index past the
        // end of Nivel. An id of 1 or more is kept. A layout inserted with -1 gets the next value
        // of GEN_INFORME_REND_ID, and a null id counts as 0 and is numbered as well.
        if (r.level() > 2 || r.value(s(Nivel[r.level()][0])).toLongLong() >= 1)
            return;
        r.setValue(s(Nivel[r.level()][0]), vcl::generatorValue(r.transaction(), s(Nivel[r.level()][1])));
    };
    Datalink.SetSQL(SqlPadrao());
    Datalink.GetKeyParams() = QStringList{s("CODIGO")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};
    tab.afterOpen = [this](vcl::RecordSet&) {
        // Indexes and column settings belong to the opened set, so they are made in afterOpen. The
        // grid then lists the groups by code.
        cdsGrupos->addIndex({s("codigo_grupo"), {s("ID_LAYOUT"), s("CODIGO")}, true, false, {}});
        cdsGrupos->setIndexFieldNames(s("CODIGO"));
        cdsGrupos->addCalculatedField(s("INFORMACAO"), vcl::FieldType::String, 3);
        MostraColunas(*cdsGrupos,
                      {{"CODIGO", "  Código"}, {"DESCRICAO", "Descrição do Grupo"}, {"INFORMACAO", " Informação complementar "}});
    };

    dbgGrupos = grade(cdsGrupos, "Grupos", "Duplo clique altera", pnlCampos);
    // A group can be added only once the layout has a code and a description; validaLayout also
    // puts the layout in edit mode.
    dbgGrupos->podeAdicionar = [this] { return validaLayout(); };
    dbgGrupos->abreDialogo = [this](bool novo) {
        TfrmInformeRendimentoGrupoCadDlgAux dialogo(*this, novo, this);
        dialogo.exec();
    };
    layoutCampos()->addWidget(dbgGrupos, 1);
    resize(640, 420);
}

// The value is below 1, so beforeUpdateRecord replaces it on saving. Until then it gives new
// groups an ID_LAYOUT to copy.
void TfrmInformeRendimentoCad::tabAfterInsert() { tab.fieldByName(s("ID_LAYOUT")).setValue(qint64(-1)); }

void TfrmInformeRendimentoCad::FormShow()
{
    // Both go back to 0 before the base form shows the record, so that no count from an earlier
    // showing is carried over.
    m_idGrupo = 0;
    m_idLinha = 0;
    TfrmPadraoCadCodigo::FormShow();
}

bool TfrmInformeRendimentoCad::validaLayout()
{
    // Missing fields are collected first and shown together, so the user sees the code and the
    // description in one message.
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (TiraMask(dbedtCodigo->fieldText()).trimmed().isEmpty())
        SetaErroBotaoOk(erros, s("Código."), -1, dbedtCodigo);
    ChecaCampos(erros);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return false;
    // A layout that is being inserted or already edited keeps its state; only one in Browse needs
    // edit() before its groups change.
    if (tab.state() == vcl::DataSetState::Browse)
        tab.edit();
    return true;
}

void TfrmInformeRendimentoCad::ChecaCampos(TErrosBotaoOk& erros)
{
    if (dbedtDescricao->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, s("Descrição"), -1, dbedtDescricao);
}

bool TfrmInformeRendimentoCad::bbtnOkClick()
{
    // The code is padded before the search because it is compared in its two-digit form: a typed 7
    // is looked up as 07. An existing layout skips this test, since it would find itself.
    if (registroNovo() && Datalink.Existe({Strzero(TiraMask(dbedtCodigo->fieldText()).trimmed(), 2)})) {
        MsgAviso(s("Código já cadastrado!"), this);
        dbedtCodigo->setFocus();
        return false;
    }
    // The missing group is reported only when code and description are both filled in. If either
    // is blank, control goes straight on to Grava().
    if (!TiraMask(dbedtCodigo->fieldText()).trimmed().isEmpty() && !dbedtDescricao->text().trimmed().isEmpty()
        && cdsGrupos->isEmpty()) {
        MsgAviso(s("Favor adicionar um grupo."), this);
        dbgGrupos->bbtnAdicionar->setFocus();
        return false;
    }
    return Grava();
}

// ---- one level ----

TfrmInformeRendimentoNivelDlgAux::TfrmInformeRendimentoNivelDlgAux(vcl::RecordSet* linhas, bool novo,
                                                                   const Nivel& nivel, QWidget* parent)
    : TfrmPadraoCadDlgAux(parent), m_def(nivel)
{
    // In this class linhas means the rows of the level being edited: groups in the group dialog,
    // lines in the line dialog. filhos is the set nested under the current row, found by the field
    // name in nivel.campoFilhos.
    setWindowTitle(s(nivel.titulo));
    DefineLinha(linhas, novo);
    auto* f = new QFormLayout;
    layoutCampos()->addLayout(f);
    TMontador m(pnlCampos, f, linhas);
    dbedtCodigo = Largura(m.digitos("dbedtCodigo", "CODIGO", 2), 60);
    dbedtDescricao = m.edit("dbedtDescricao", "DESCRICAO", nivel.tamanhoDescricao);
    m.poe(s("Código "), dbedtCodigo);
    m.poe(s("Descrição"), dbedtDescricao);
    // Stays empty here, between the description and the child grid, as the place for controls that
    // only one level has.
    m_nivel = new QVBoxLayout;
    layoutCampos()->addLayout(m_nivel);
    filhos = &linhas->detail(s(nivel.campoFilhos));
    dbgFilhos = grade(filhos, nivel.campoFilhos, "Duplo Clique Altera", pnlCampos);
    // The row itself is checked and posted before it takes its first child.
    dbgFilhos->podeAdicionar = [this] {
        if (!validaNivel())
            return false;
        // Only the first child finds the row in Insert; after that it is in edit mode and is not
        // posted again. m_postadoNovo records the early post for validaNivel and FormCloseQuery.
        // The accessor needs this-> because the constructor parameter has the same name.
        if (this->linhas()->state() == vcl::DataSetState::Insert) {
            this->linhas()->post();
            m_postadoNovo = true;
        }
        // Reopens the posted row so that the user can go on changing it after the child dialog
        // closes.
        this->linhas()->edit();
        return true;
    };
    dbgFilhos->abreDialogo = [this](bool novoFilho) { abreFilho(novoFilho); };
    layoutCampos()->addWidget(new QLabel(s(nivel.tituloFilhos), pnlCampos));
    layoutCampos()->addWidget(dbgFilhos, 1);
    connect(dbedtCodigo, &vcl::MaskEdit::onExit, this, [this](QWidget* proximo) {
        // Leaving for the cancel button must not pull the focus back, or a dialog with an empty
        // code would be hard to cancel.
        if (proximo == bbtnCancela || !editando())
            return;
        const QString codigo = dbedtCodigo->text().trimmed();
        if (codigo.isEmpty())
            dbedtCodigo->setFocus();
        else
            this->linhas()->fieldByName(s("CODIGO")).setValue(Strzero(codigo, 2));
    });
    resize(560, 400);
}

void TfrmInformeRendimentoNivelDlgAux::FormShow()
{
    // The code can be typed only for a new row. For an existing one the field is disabled, so the
    // focus goes to the description.
    dbedtCodigo->setEnabled(novo());
    if (novo())
        dbedtCodigo->setFocus();
    else
        dbedtDescricao->setFocus();
}

bool TfrmInformeRendimentoNivelDlgAux::codigoRepetido() const
{
    // The search walks a clone with its own cursor, which leaves the row being edited where it is.
    vcl::RecordSet outros;
    outros.cloneCursor(*linhas());
    const QString codigo = linhas()->fieldByName(s("CODIGO")).asString();
    // The edited row is skipped by its row identity, not by its code. The comparison is on text,
    // so it relies on the padding done on leaving the code field: 07 would not match 7.
    for (outros.first(); !outros.eof(); outros.next())
        if (outros.currentRow() != linhas()->currentRow() && outros.fieldByName(s("CODIGO")).asString() == codigo)
            return true;
    return false;
}

bool TfrmInformeRendimentoNivelDlgAux::validaNivel()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (dbedtCodigo->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, s("Código."), -1, dbedtCodigo);
    if (dbedtDescricao->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, s("Descrição."), -1, dbedtDescricao);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return false;
    // Rows that already existed have a locked code and need no search. Once a new row has been
    // posted for its children the search is skipped too, and a repeat is left to GravaLinha with
    // the m_def.repetido message.
    if (novo() && !m_postadoNovo && codigoRepetido()) {
        MsgAviso(s(m_def.codigoExiste), this);
        dbedtCodigo->setFocus();
        return false;
    }
    return true;
}

void TfrmInformeRendimentoNivelDlgAux::bbtnOkClick()
{
    if (!editando() || !validaNivel())
        return;
    // Whether children are needed is up to the level: a complementary group may be saved without
    // lines.
    if (exigeFilhos() && filhos->isEmpty()) {
        MsgAviso(s("Adicionar Linha Rendimento."), this);
        dbgFilhos->bbtnAdicionar->setFocus();
        return;
    }
    GravaLinha(s(m_def.repetido), dbedtCodigo);
}

bool TfrmInformeRendimentoNivelDlgAux::FormCloseQuery()
{
    // The base class decides first; if it refuses to close, the row must stay because the dialog
    // is still using it.
    if (!TfrmPadraoCadDlgAux::FormCloseQuery())
        return false;
    // A new row posted only to take children, and left without any, goes again.
    if (m_postadoNovo && result() != QDialog::Accepted && linhas()->rowStatus() == vcl::RowStatus::Inserted
        && filhos->isEmpty())
        linhas()->remove();
    return true;
}

// ---- a group ----

TfrmInformeRendimentoGrupoCadDlgAux::TfrmInformeRendimentoGrupoCadDlgAux(TfrmInformeRendimentoCad& layout, bool novo,
                                                                         QWidget* parent)
    : TfrmInformeRendimentoNivelDlgAux(layout.cdsGrupos, novo,
                                       {"Cadastro de Grupos Informe de Rendimentos", "LINHAS", 100,
                                        "Código do grupo já existe!",
                                        "Já existe um Grupo igual neste Informe Rendimento, verificar !", ""},
                                       parent),
      m_layout(layout)
{
    // No form layout is given to TMontador because the radio group is placed by hand in the
    // level's own area.
    rgInfComplementar = TMontador(pnlCampos, nullptr, layout.cdsGrupos)
                            .opcoes("rgInfComplementar", "INF_COMPLEMENTAR", s(" Informação complementar "),
                                    {s("&Sim"), s("&Não")}, {s("S"), s("N")});
    layoutNivel()->addWidget(rgInfComplementar);
    connect(rgInfComplementar, &vcl::RadioGroup::itemClicked, this, [this] { habilitaLinhas(); });
    // Runs for each new line and gives it an id and the link to this group. The group must have
    // its ID_GRUPO by then, which FormShow sees to for a new one.
    filhos->onNewRecord = [this](vcl::RecordSet& linha) {
        linha.fieldByName(s("ID_LINHA")).setValue(m_layout.proximoIdLinha());
        linha.fieldByName(s("ID_GRUPO")).setValue(linhas()->fieldByName(s("ID_GRUPO")).value());
    };
    filhos->addIndex({s("codigo_linha"), {s("ID_GRUPO"), s("CODIGO")}, true, false, {}});
    filhos->setIndexFieldNames(s("CODIGO"));
    MostraColunas(*filhos, {{"CODIGO", "   Código"}, {"DESCRICAO", "Descrição da Linha"}});
}

void TfrmInformeRendimentoGrupoCadDlgAux::FormShow()
{
    // Ids and the default must be set before the rest: lines copy ID_GRUPO, and the N makes a new
    // group start as one that takes lines.
    if (novo()) {
        linhas()->fieldByName(s("ID_GRUPO")).setValue(m_layout.proximoIdGrupo());
        linhas()->fieldByName(s("ID_LAYOUT")).setValue(m_layout.tab.fieldByName(s("ID_LAYOUT")).value());
        linhas()->fieldByName(s("INF_COMPLEMENTAR")).setValue(s("N"));
    }
    TfrmInformeRendimentoNivelDlgAux::FormShow();
    // Comes last because it reads the radio group, which depends on the value of INF_COMPLEMENTAR
    // set above.
    habilitaLinhas();
}

// A complementary group takes no lines.
void TfrmInformeRendimentoGrupoCadDlgAux::habilitaLinhas() { dbgFilhos->setEnabled(exigeFilhos()); }

// Anything but S requires lines, including a group with no option chosen.
bool TfrmInformeRendimentoGrupoCadDlgAux::exigeFilhos() const { return rgInfComplementar->value() != QLatin1String("S"); }

void TfrmInformeRendimentoGrupoCadDlgAux::abreFilho(bool novoFilho)
{
    TfrmInformeRendimentoLinhaCadDlgAux dialogo(m_layout, filhos, novoFilho, this);
    dialogo.exec();
}

// ---- a line ----

TfrmInformeRendimentoLinhaCadDlgAux::TfrmInformeRendimentoLinhaCadDlgAux(TfrmInformeRendimentoCad& layout,
                                                                         vcl::RecordSet* linhas, bool novo,
                                                                         QWidget* parent)
    : TfrmInformeRendimentoNivelDlgAux(linhas, novo,
                                       {"Cadastro de Linhas Informe de Rendimentos", "EVENTOS", 200,
                                        "Código da Linha já existe!", "Já existe uma Linha igual neste Grupo, verificar !",
                                        ""},
                                       parent)
{
    (void)layout;
    // Only the link to the line is filled in here; ID_EVENTO comes from the lookup in the event
    // dialog.
    filhos->onNewRecord = [this](vcl::RecordSet& evento) {
        evento.fieldByName(s("ID_LINHA")).setValue(this->linhas()->fieldByName(s("ID_LINHA")).value());
    };
    // Covers the same two columns as the provider key: an event may be in several lines but once
    // in each.
    filhos->addIndex({s("evento_linha"), {s("ID_EVENTO"), s("ID_LINHA")}, true, false, {}});
    filhos->setIndexFieldNames(s("CODIGO_EVENTO"));
    MostraColunas(*filhos, {{"CODIGO_EVENTO", "Evento"}, {"DESCRICAO_EVENTO", "Descrição do Evento"}});
}

void TfrmInformeRendimentoLinhaCadDlgAux::abreFilho(bool novoFilho)
{
    TfrmInformeRendimentoEventosCadDlgAux dialogo(filhos, novoFilho, this);
    dialogo.exec();
}

// ---- an event of a line ----

TfrmInformeRendimentoEventosCadDlgAux::TfrmInformeRendimentoEventosCadDlgAux(vcl::RecordSet* eventos, bool novo,
                                                                             QWidget* parent)
    : TfrmPadraoCadDlgAux(parent)
{
    setWindowTitle(s("Cadastro de Eventos Informe de Rendimentos"));
    DefineLinha(eventos, novo);
    // This field and the description are not bound to the row. FormShow loads them and bbtnOkClick
    // copies them back, while the lookup writes ID_EVENTO straight into the row.
    edtCodEve = new vcl::ComboEdit(pnlCampos);
    edtCodEve->setObjectName(s("edtCodEve"));
    edtCodEve->setEditMask(s("9999;0;_"));
    edtCodEve->setFixedWidth(70);
    edtDescricao = new QLineEdit(pnlCampos);
    edtDescricao->setObjectName(s("edtDescricao"));
    edtDescricao->setReadOnly(true);
    edtDescricao->setFocusPolicy(Qt::NoFocus);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(s("Evento"), pnlCampos));
    h->addWidget(edtCodEve);
    h->addWidget(edtDescricao, 1);
    layoutCampos()->addLayout(h);
    layoutCampos()->addStretch();
    connect(edtCodEve, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { edtCodEveExit(p); }));
    connect(edtCodEve, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this] {
                if (editando())
                    ConsultaEventos({edtCodEve, edtDescricao, &linhas()->fieldByName(s("ID_EVENTO"))},
                                    {s("codigo"), s("descricao"), s("id")}, true, 1, pvConsulta, nullptr, nullptr);
            }));
    resize(460, 140);
}

void TfrmInformeRendimentoEventosCadDlgAux::FormShow()
{
    if (!novo()) {
        edtCodEve->setFieldText(linhas()->fieldByName(s("CODIGO_EVENTO")).asString());
        edtDescricao->setText(linhas()->fieldByName(s("DESCRICAO_EVENTO")).asString());
    }
    edtCodEve->setFocus();
}

void TfrmInformeRendimentoEventosCadDlgAux::edtCodEveExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !editando())
        return;
    const QString digitado = TiraMask(edtCodEve->fieldText()).trimmed();
    // An empty code may be left without a message; bbtnOkClick refuses it later.
    if (digitado.isEmpty())
        return;
    // The lookup gets the code with four digits, so 12 is searched as 0012.
    edtCodEve->setFieldText(Strzero(digitado, 4));
    vcl::Field& id = linhas()->fieldByName(s("ID_EVENTO"));
    if (!ConsultaEventos({edtCodEve, edtDescricao, &id}, {s("codigo"), s("descricao"), s("id")}, false, 1, pvVerifica,
                         nullptr, nullptr)) {
        // The id is cleared along with the visible fields; otherwise the row would keep the event
        // found before under a code that was refused.
        edtCodEve->setFieldText(QString());
        edtDescricao->clear();
        id.clear();
        edtCodEve->setFocus();
    }
}

void TfrmInformeRendimentoEventosCadDlgAux::bbtnOkClick()
{
    if (!editando())
        return;
    // The id is tested besides the text, because a typed code alone does not show that an event
    // was found.
    if (TiraMask(edtCodEve->fieldText()).trimmed().isEmpty() || linhas()->fieldByName(s("ID_EVENTO")).isNull()) {
        MsgInformacao(s("Favor informar um código do Evento válido !"), this);
        edtCodEve->setFocus();
        return;
    }
    // The grid of the line shows these two fields, so they are copied into the row without reading
    // the events again.
    linhas()->fieldByName(s("CODIGO_EVENTO")).setValue(edtCodEve->fieldText());
    linhas()->fieldByName(s("DESCRICAO_EVENTO")).setValue(edtDescricao->text());
    if (!novo()) {
        GravaLinha(s("Já existe um Evento igual nesta Linha, verificar !"), edtCodEve);
        return;
    }
    // New events are taken one after another.
    try {
        // A repeated event raises KeyViolation here. The return comes before append(), so the
        // dialog stays on the same row and the user can choose another code.
        linhas()->post();
    } catch (const vcl::KeyViolation&) {
        MsgAviso(s("Já existe um Evento igual nesta Linha, verificar !"), this);
        edtCodEve->setFocus();
        return;
    }
    // The new row gets its ID_LINHA from the onNewRecord of the line dialog, and the unbound
    // fields are emptied by hand for the next event.
    linhas()->append();
    edtCodEve->setFieldText(QString());
    edtDescricao->clear();
    edtCodEve->setFocus();
}
