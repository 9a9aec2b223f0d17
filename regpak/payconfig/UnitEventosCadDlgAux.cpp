/*
 * Fills the composition and incidence lists of the event being edited, either line by line or by
 * copying them from another event. Both dialogs hold a reference to the event form and write
 * straight into its record sets, so that form has to outlive them. In the line dialog, leaving the
 * code field looks the event up, refuses unsuitable ones and settles the operation; confirming or
 * concluding then makes the last checks and posts. What gets stored is the id from the lookup, not
 * the typed code. The copy dialog reads its lines first and appends them afterwards.
 */
#include "payconfig/UnitEventosCadDlgAux.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QStatusBar>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "db/FbDatabase.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "payconfig/UnitEventosCad.h"

namespace {

QString s(const char* texto) { return QString::fromUtf8(texto); }

// Column holding the other event's id. Both lists use this name, even the incidences, where the
// database keeps that id in ID_EVENTOS; the copy query below renames it to match.
const QString CampoOutro = QStringLiteral("ID_EVENTOS_COMPOSICAO");

// The row of the layout that holds a button, so that a dialog can add its own beside it.
QBoxLayout* linhaDoBotao(QWidget* dialogo, QWidget* botao)
{
    // findChildren also reaches nested layouts, while indexOf answers -1 unless the button sits
    // directly in that layout, so the innermost row is the one returned.
    for (QBoxLayout* l : dialogo->findChildren<QBoxLayout*>())
        if (l->indexOf(botao) >= 0)
            return l;
    return nullptr;
}

}  // namespace

// ---- the line dialog ----

TfrmEventosCadDlgAux::TfrmEventosCadDlgAux(TfrmEventosCad& evento, bool composicao, bool inclusao, QWidget* parent)
    : TfrmPadraoCadDlgAux(parent),
      m_evento(evento),
      m_linhas(composicao ? *evento.cdsComposicao : *evento.cdsIncide),
      m_composicao(composicao),
      m_inclusao(inclusao)
{
    setWindowTitle(composicao ? s("Composição") : s("Incidência "));
    grpConfiguracao =
        new QGroupBox(composicao ? s("Configuração da Composição") : s("Configuração da Incidência"), pnlCampos);
    auto* campos = new QFormLayout(grpConfiguracao);
    TMontador m(grpConfiguracao, campos, &m_linhas);
    dbEdtEvComposicao = Dica(Largura(m.chave("dbEdtEvComposicao", "CODIGO", QStringLiteral("9999;0;_")), 70),
                             s("Código do evento. F2 - Consulta."));
    dbEdtDescricao = SomenteLeitura(m.edit("dbEdtDescricao", "DESCRICAO", 0, QString(), false));
    dbEdtDescricao->setFocusPolicy(Qt::NoFocus);
    // The stored values are the multipliers 1 and -1, the same ones dbEdtEvComposicaoExit sets
    // from the class.
    dbcbOpComposicao = m.combo("dbcbOpComposicao", "SINAL", {QStringLiteral("Adicionar"), QStringLiteral("Deduzir")},
                               {QStringLiteral("1"), QStringLiteral("-1")});
    // Stays closed until an accepted event leaves the choice to the user; see the end of
    // dbEdtEvComposicaoExit.
    dbcbOpComposicao->setEnabled(false);
    m.poe(QStringLiteral("Evento"), dbEdtEvComposicao);
    m.poe(s("Descrição"), dbEdtDescricao);
    m.poe(s("Operação"), dbcbOpComposicao);
    layoutCampos()->addWidget(grpConfiguracao);

    bbtnOk->setText(QStringLiteral("C&oncluir"));
    bbtnConfirma = new QPushButton(QStringLiteral("Co&nfirma"), this);
    bbtnConfirma->setObjectName(QStringLiteral("bbtnConfirma"));
    // Keeps Enter from triggering this button just because it is an auto-default button of the
    // dialog.
    bbtnConfirma->setAutoDefault(false);
    if (QBoxLayout* botoes = linhaDoBotao(this, bbtnOk))
        botoes->insertWidget(botoes->indexOf(bbtnOk), bbtnConfirma);
    ConectaBotao(bbtnConfirma, [this] { bbtnConfirmaClick(); });

    // Arrival at the field is caught by the filter, departure by onExit; the two handlers work as
    // a pair.
    dbEdtEvComposicao->installEventFilter(this);
    connect(dbEdtEvComposicao, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbEdtEvComposicaoExit(p); });
    connect(dbEdtEvComposicao, &vcl::ComboEdit::buttonClicked, this, [this] {
        // The lookup writes into fields of the current record, so it must not open unless that
        // record is being inserted or edited.
        if (!editando())
            return;
        // Never shown: it only receives the ID column, as the targets and the column names of the
        // lookup are paired by position.
        QLineEdit id;
        if (ConsultaEventos({dbEdtEvComposicao, &m_linhas.fieldByName(QStringLiteral("DESCRICAO")),
                             &m_linhas.fieldByName(QStringLiteral("CLASSE")), &id},
                            {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("CLASSE"),
                             QStringLiteral("ID")},
                            true, 1, pvConsulta, nullptr, nullptr))
            m_idEscolhido = id.text().toLongLong();
    });
    connect(dbcbOpComposicao, &vcl::DBComboBox::onExit, this, [this](QWidget* p) { dbcbOpComposicaoExit(p); });
    resize(440, 200);
}

// True while a line is open for typing. The handlers test it before they touch fields, because a
// cancel or a post leaves the list without an open line.
bool TfrmEventosCadDlgAux::editando() const
{
    return m_linhas.state() == vcl::DataSetState::Insert || m_linhas.state() == vcl::DataSetState::Edit;
}

QString TfrmEventosCadDlgAux::nomeLista() const { return m_composicao ? s("Composição") : s("Incidência"); }

void TfrmEventosCadDlgAux::FormShow()
{
    stbCadastro->showMessage(m_inclusao ? s("Modo : Inclusão") : s("Modo : Alteração"));
    if (m_inclusao) {
        novaLinha();
        return;
    }
    // Only lines of class '3' are altered: their event stays, their operation may change.
    m_linhas.edit();
    // gravaLinha writes m_idEscolhido back into the line, so it must be loaded here; left at 0, an
    // alteration would overwrite the other event's id.
    m_idEscolhido = m_linhas.fieldByName(CampoOutro).asInt64();
    m_ultimoCodigo = m_linhas.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
    dbEdtEvComposicao->setEnabled(false);
    dbcbOpComposicao->setEnabled(true);
    dbcbOpComposicao->setFocus();
}

// Opens an empty line, dropping one still in progress. The zero id marks that no event has been
// accepted yet; m_ultimoCodigo keeps its old value, but dbEdtEvComposicaoEnter ignores it while
// the id is 0.
void TfrmEventosCadDlgAux::novaLinha()
{
    if (editando())
        m_linhas.cancel();
    m_linhas.append();
    // Ties the line to its owner from the start; gravaLinha sets the same key again just before
    // posting.
    m_linhas.fieldByName(QStringLiteral("ID_EVENTOS")).setValue(m_evento.tab.fieldByName(QStringLiteral("ID_EVENTOS")).value());
    m_idEscolhido = 0;
    dbcbOpComposicao->setEnabled(false);
    dbEdtEvComposicao->setFocus();
}

bool TfrmEventosCadDlgAux::eventFilter(QObject* objeto, QEvent* evento)
{
    // Acts before the field handles the focus, then passes the event on so that normal focus
    // handling still takes place.
    if (objeto == dbEdtEvComposicao && evento->type() == QEvent::FocusIn)
        dbEdtEvComposicaoEnter();
    return TfrmPadraoCadDlgAux::eventFilter(objeto, evento);
}

// Works only while the line's stored id equals the last id looked up. After picking another event
// with the lookup button the two differ until the exit check accepts it, so the old code is not
// put back over the new one.
void TfrmEventosCadDlgAux::dbEdtEvComposicaoEnter()
{
    // Back on the code of a line that still holds the accepted event: that event's code.
    if (editando() && !m_ultimoCodigo.isEmpty() && m_idEscolhido != 0
        && m_linhas.fieldByName(CampoOutro).asInt64() == m_idEscolhido)
        dbEdtEvComposicao->setFieldText(m_ultimoCodigo);
}

// Walks the list with a separate cursor, so the line open in the dialog keeps its place. An empty
// list gives false.
bool TfrmEventosCadDlgAux::naLista(const vcl::RecordSet& lista, qint64 idEvento) const
{
    // A clone sees the stored lines only, not the one being typed.
    vcl::RecordSet linhas;
    linhas.cloneCursor(const_cast<vcl::RecordSet&>(lista));
    for (linhas.first(); !linhas.eof(); linhas.next())
        if (linhas.fieldByName(CampoOutro).asInt64() == idEvento)
            return true;
    return false;
}

// Validates the typed code and completes the line from it. The order matters: the id and the
// accepted code are recorded only after every refusal has been passed, and the operation is worked
// out last, from the class the lookup brought.
void TfrmEventosCadDlgAux::dbEdtEvComposicaoExit(QWidget* proximo)
{
    // Cancelling must not be held up by a message about a half-typed code, and closing the dialog
    // also moves the focus.
    if (proximo == bbtnCancela || m_encerrando || !editando())
        return;
    QString codigo = TiraMask(dbEdtEvComposicao->fieldText()).trimmed();
    // An empty code heading for Ok is let through, since bbtnOkClick treats it as the end of the
    // typing; any other way out restarts the line and brings the focus back.
    if (codigo.isEmpty()) {
        if (proximo == bbtnOk)
            return;
        // The new line starts again: what is typed next never lands on a stored line.
        novaLinha();
        return;
    }
    // Brings the code to four digits, 12 becoming 0012, so that the text comparisons below match
    // the stored form.
    codigo = Strzero(codigo, 4);
    vcl::Field& fCodigo = m_linhas.fieldByName(QStringLiteral("CODIGO"));
    vcl::Field& fDescricao = m_linhas.fieldByName(QStringLiteral("DESCRICAO"));
    fCodigo.setValue(codigo);
    dbEdtEvComposicao->setFieldText(codigo);
    QLineEdit id;
    // Same lookup as the button's, but in checking mode for a typed code. On failure the code is
    // cleared and the focus returns.
    if (!ConsultaEventos({dbEdtEvComposicao, &fDescricao, &m_linhas.fieldByName(QStringLiteral("CLASSE")), &id},
                         {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("CLASSE"),
                          QStringLiteral("ID")},
                         false, 1, pvVerifica, nullptr, nullptr)) {
        fCodigo.clear();
        dbEdtEvComposicao->setFocus();
        return;
    }
    const qint64 idOutro = id.text().toLongLong();
    // Shared ending of the refusals. With limpa the code and description are emptied; without it
    // the typed code stays for correction. The id column is not written in either case.
    auto recusa = [&](const QString& texto, bool limpa) {
        MsgInformacao(texto, this);
        if (limpa) {
            fCodigo.clear();
            fDescricao.clear();
        }
        dbEdtEvComposicao->setFocus();
    };
    if (codigo == m_evento.tab.fieldByName(QStringLiteral("CODIGO")).asString().trimmed())
        return recusa(s("Evento principal!"), false);
    // An event already used as an average may not be a line too. These codes come from the form's
    // edit fields, so unsaved ones count, and they need the same padding: 15 in a slot equals 0015
    // here.
    for (const TfrmEventosCad::TSlotMedia& slot : m_evento.medias) {
        const QString media = TiraMask(slot.codigo->fieldText()).trimmed();
        if (!media.isEmpty() && Strzero(media, 4) == codigo)
            return recusa(s("Código já foi informado como média."), true);
    }
    // Only the list being edited is searched at this point; the opposite list is checked by
    // gravaLinha.
    if (naLista(m_linhas, idOutro))
        return recusa(s("Evento já existe na ") + nomeLista() + QLatin1Char('!'), true);

    m_linhas.fieldByName(CampoOutro).setValue(idOutro);
    m_idEscolhido = idOutro;
    m_ultimoCodigo = codigo;
    // The operation follows the component's class in the composition and the edited event's
    // class in the incidences; any other class is the user's choice.
    const QString classeOutro = m_linhas.fieldByName(QStringLiteral("CLASSE")).asString().trimmed();
    // A class 2 event added to the composition gets -1. In the incidences of a class 1 event the
    // line gets 1, whichever event was chosen.
    const QString classe =
        m_composicao ? classeOutro : m_evento.tab.fieldByName(QStringLiteral("CLASSE")).asString().trimmed();
    vcl::Field& sinal = m_linhas.fieldByName(QStringLiteral("SINAL"));
    if (classe == QLatin1String("1"))
        sinal.setValue(1);
    else if (classe == QLatin1String("2"))
        sinal.setValue(-1);
    // An operation nobody set stays open to the user, whatever the chosen event's class.
    const bool escolhe = classeOutro == QLatin1String("3") || sinal.isNull();
    // A new component of class 3 has no operation yet, so the field opens. A class 3 event among
    // the incidences may already have one from the edited event, yet stays open to change. When
    // open, the field takes the focus even if the user was heading for Ok.
    dbcbOpComposicao->setEnabled(escolhe);
    if (escolhe)
        dbcbOpComposicao->setFocus();
    else if (proximo != bbtnOk)
        bbtnConfirma->setFocus();
}

// Shortens an alteration: once the operation is filled, leaving the field leads to Ok. New lines
// keep the normal order, which passes through bbtnConfirma.
void TfrmEventosCadDlgAux::dbcbOpComposicaoExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !editando())
        return;
    if (!m_linhas.fieldByName(QStringLiteral("SINAL")).isNull() && !m_inclusao)
        bbtnOk->setFocus();
}

// Last checks and posting, shared by both buttons. Incompleta leaves the line open for the user to
// finish; after the other two results no line is open any more.
TfrmEventosCadDlgAux::TGravacao TfrmEventosCadDlgAux::gravaLinha()
{
    if (m_linhas.fieldByName(QStringLiteral("SINAL")).isNull()) {
        MsgInformacao(s("Um tipo de Operação deve ser informado"), this);
        // A disabled field cannot take the focus, so it is left where it is.
        if (dbcbOpComposicao->isEnabled())
            dbcbOpComposicao->setFocus();
        return TGravacao::Incompleta;
    }
    // An event is either a component or a receiver of the edited event, never both.
    if (m_inclusao) {
        // Looks in both lists, whichever one is being edited. Alterations skip this, because their
        // own stored line would be found and refused.
        const char* recusa = naLista(*m_evento.cdsComposicao, m_idEscolhido) ? "Evento já cadastrado na Composição."
                             : naLista(*m_evento.cdsIncide, m_idEscolhido) ? "Evento já cadastrado na Incidência."
                                                                             : nullptr;
        if (recusa) {
            MsgInformacao(s(recusa), this);
            m_linhas.cancel();
            return TGravacao::Recusada;
        }
    }
    m_linhas.fieldByName(QStringLiteral("ID_EVENTOS")).setValue(m_evento.tab.fieldByName(QStringLiteral("ID_EVENTOS")).value());
    m_linhas.fieldByName(CampoOutro).setValue(m_idEscolhido);
    m_linhas.post();
    return TGravacao::Gravada;
}

// Stores and goes on. A refused line is treated like a stored one, so the user gets an empty line
// in both cases.
void TfrmEventosCadDlgAux::bbtnConfirmaClick()
{
    if (!editando() || TiraMask(dbEdtEvComposicao->fieldText()).trimmed().isEmpty()) {
        dbEdtEvComposicao->setFocus();
        return;
    }
    if (gravaLinha() == TGravacao::Incompleta)
        return;
    if (!m_inclusao) {
        // An altered line has no next one.
        m_encerrando = true;
        accept();
        return;
    }
    novaLinha();
}

// Stores and closes. With nothing pending, or a new line still blank, it leaves through the cancel
// path; lines confirmed earlier were already posted and remain in the list.
void TfrmEventosCadDlgAux::bbtnOkClick()
{
    if (!editando() || (m_inclusao && TiraMask(dbEdtEvComposicao->fieldText()).trimmed().isEmpty())) {
        bbtnCancelaClick();
        return;
    }
    // Set before storing, so that focus changes caused by a message or by closing do not start the
    // exit check. It is taken back when the line is incomplete and the dialog stays open.
    m_encerrando = true;
    if (gravaLinha() == TGravacao::Incompleta) {
        m_encerrando = false;
        return;
    }
    // Reached after a refusal as well: the message has been shown and the line dropped.
    accept();
}

void TfrmEventosCadDlgAux::bbtnCancelaClick()
{
    m_encerrando = true;
    reject();
}

bool TfrmEventosCadDlgAux::FormCloseQuery()
{
    // Cancel, Esc and the close box: the line being typed is dropped.
    m_encerrando = true;
    // A line already posted is no longer in an editing state, so this cancels unfinished typing
    // and nothing else.
    if (editando())
        m_linhas.cancel();
    return true;
}

// ---- the copy dialog ----

TfrmEventosSelecaoCopiaConfigCadDlgAux::TfrmEventosSelecaoCopiaConfigCadDlgAux(TfrmEventosCad& evento, QWidget* parent)
    : TfrmPadraoCadDlgAux(parent), m_evento(evento)
{
    setWindowTitle(s("Importar Configurações"));
    auto* grupo = new QGroupBox(s("Seleção Importação das Configurações"), pnlCampos);
    auto* campos = new QFormLayout(grupo);
    cbEdtCodigo = new vcl::ComboEdit(grupo);
    cbEdtCodigo->setObjectName(QStringLiteral("cbEdtCodigo"));
    cbEdtCodigo->setEditMask(QStringLiteral("9999;0;_"));
    cbEdtCodigo->setFixedWidth(70);
    cbEdtCodigo->setStatusTip(s("Código do evento de origem. F2 - Consulta."));
    edtDescricao = new vcl::MaskEdit(grupo);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setReadOnly(true);
    edtDescricao->setFocusPolicy(Qt::NoFocus);
    auto* linha = new QHBoxLayout;
    linha->addWidget(cbEdtCodigo);
    linha->addWidget(edtDescricao, 1);
    campos->addRow(s("Código  Evento"), linha);
    chkComposicao = new QCheckBox(s("Importar as Composições"), grupo);
    chkComposicao->setObjectName(QStringLiteral("chkComposicao"));
    chkIncidencia = new QCheckBox(s("Importar as Incidências"), grupo);
    chkIncidencia->setObjectName(QStringLiteral("chkIncidencia"));
    campos->addRow(chkComposicao);
    campos->addRow(chkIncidencia);
    layoutCampos()->addWidget(grupo);

    connect(cbEdtCodigo, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { cbEdtCodigoExit(p); });
    // Picks the origin from the list; the id goes to m_idOrigem and the two fields show its code
    // and description.
    connect(cbEdtCodigo, &vcl::ComboEdit::buttonClicked, this, [this] {
        QLineEdit id;
        if (ConsultaEventos({cbEdtCodigo, edtDescricao, &id},
                            {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("ID")}, true, 1,
                            pvConsulta, nullptr, nullptr))
            m_idOrigem = id.text().toLongLong();
    });
    resize(460, 200);
}

// Resolves the typed origin. A blank code and a failed lookup end alike, with both fields emptied
// and m_idOrigem at 0, which bbtnOkClick reads as no origin chosen.
void TfrmEventosSelecaoCopiaConfigCadDlgAux::cbEdtCodigoExit(QWidget* proximo)
{
    if (proximo == bbtnCancela)
        return;
    const QString codigo = TiraMask(cbEdtCodigo->fieldText()).trimmed();
    QLineEdit id;
    if (!codigo.isEmpty()) {
        cbEdtCodigo->setFieldText(Strzero(codigo, 4));
        if (ConsultaEventos({cbEdtCodigo, edtDescricao, &id},
                            {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("ID")}, false, 1,
                            pvVerifica, nullptr, nullptr)) {
            m_idOrigem = id.text().toLongLong();
            return;
        }
    }
    cbEdtCodigo->clear();
    edtDescricao->clear();
    m_idOrigem = 0;
}

// Checks the choices, gathers the lines of the ticked kinds, then adds them to the edited event's
// lists. Each failed check leaves the dialog open with nothing copied.
void TfrmEventosSelecaoCopiaConfigCadDlgAux::bbtnOkClick()
{
    const QVariant destino = m_evento.tab.fieldByName(QStringLiteral("ID_EVENTOS")).value();
    const QString codigoDestino = m_evento.tab.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
    const QString origem = TiraMask(cbEdtCodigo->fieldText()).trimmed();
    // Codes are compared only once an origin has been found; a blank field gets the later message
    // instead.
    if (m_idOrigem != 0 && Strzero(origem, 4) == codigoDestino) {
        MsgInformacao(s("O Evento de Origem não pode ser o mesmo do Destino."), this);
        return;
    }
    if (!chkComposicao->isChecked() && !chkIncidencia->isChecked()) {
        MsgInformacao(s("Selecione ao menos das opções"), this);
        return;
    }
    if (m_idOrigem == 0) {
        MsgInformacao(s("Selecione o Evento de Origem"), this);
        return;
    }

    // The lines to copy, by kind: 'C' the origin's components, 'I' the events it falls on; the
    // edited event itself is never copied into its own lists.
    struct TLinhaCopia {
        QChar tipo;
        qint64 outro;
        QVariant codigo, descricao, classe, sinal;
    };
    std::vector<TLinhaCopia> copia;
    // Reads one kind of line. Column de is matched with the origin and column para names the other
    // event. Given a row with ID_EVENTOS 10 and ID_EVENTOS_COMPOSICAO 20, origin 10 read as 'C'
    // yields 20, and origin 20 read as 'I' yields 10.
    auto le = [&](QChar tipo, const char* de, const char* para, const char* semLinhas) {
        vcl::Transaction tr(m_evento.IBTransaction.database());
        tr.setReadOnly(true);
        // The test on fp_eventos.id also drops rows whose event is not found, since a null never
        // satisfies <>.
        vcl::Query q(tr, QStringLiteral(
                             "select fp_eventos_composicao.%1 as id_eventos, fp_eventos_composicao.%2 as "
                             "id_eventos_composicao, fp_eventos_composicao.sinal, fp_eventos.codigo, "
                             "fp_eventos.descricao, fp_eventos.classe from fp_eventos_composicao left outer join "
                             "fp_eventos on fp_eventos.id = fp_eventos_composicao.%2 where "
                             "(fp_eventos_composicao.%1 = :ID_Evento and fp_eventos.id <> :ID_Evento_Destino)")
                             .arg(QString::fromLatin1(de), QString::fromLatin1(para)));
        q.setParam(QStringLiteral("ID_Evento"), m_idOrigem);
        // A new event may have no id yet. Comparing with null would reject every row, so 0 takes
        // its place.
        q.setParam(QStringLiteral("ID_Evento_Destino"), destino.isNull() ? QVariant(qint64(0)) : destino);
        q.open();
        bool algum = false;
        while (q.next()) {
            algum = true;
            copia.push_back({tipo, q.value(QStringLiteral("ID_EVENTOS_COMPOSICAO")).toLongLong(),
                             q.value(QStringLiteral("CODIGO")), q.value(QStringLiteral("DESCRICAO")),
                             q.value(QStringLiteral("CLASSE")), q.value(QStringLiteral("SINAL"))});
        }
        q.close();
        tr.commit();
        // Only informs: the other kind is still copied and the dialog still closes. It also
        // appears when the origin's sole line is the edited event itself.
        if (!algum)
            MsgInformacao(s(semLinhas), this);
    };
    if (chkComposicao->isChecked())
        le(QLatin1Char('C'), "id_eventos", "id_eventos_composicao", "O Evento de origem não possui Composição");
    if (chkIncidencia->isChecked())
        le(QLatin1Char('I'), "id_eventos_composicao", "id_eventos", "O Evento de origem não possui Incidência");

    for (const TLinhaCopia& l : copia) {
        vcl::RecordSet& lista = l.tipo == QLatin1Char('C') ? *m_evento.cdsComposicao : *m_evento.cdsIncide;
        // Keeps existing lines and their operation as they are. Lines posted earlier in this loop
        // are found too, so a repeated event enters once.
        if (lista.locate(QStringLiteral("ID_EVENTOS_COMPOSICAO"), l.outro))
            continue;
        lista.append();
        lista.fieldByName(QStringLiteral("ID_EVENTOS")).setValue(destino);
        lista.fieldByName(QStringLiteral("ID_EVENTOS_COMPOSICAO")).setValue(l.outro);
        lista.fieldByName(QStringLiteral("SINAL")).setValue(l.sinal);
        // Code, description and class come along from the query because the list's lines carry
        // them next to the ids.
        lista.fieldByName(QStringLiteral("CODIGO")).setValue(l.codigo);
        lista.fieldByName(QStringLiteral("DESCRICAO")).setValue(l.descricao);
        lista.fieldByName(QStringLiteral("CLASSE")).setValue(l.classe);
        lista.post();
    }
    accept();
}
