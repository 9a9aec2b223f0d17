/*
 * Adds and changes child rows of the union open in the edit form, through two dialogs: one for
 * events, one for stability after a leave. Both bind their edits to a record set that the edit
 * form owns, so each post lands in that form's rows. A typed code is resolved into an id when the
 * focus leaves it; OK then validates, looks for duplicates in a set of keys kept in memory, posts,
 * and opens the next blank row. The stability dialog depends on Prepara having run before it is
 * shown, because that call hands it the rows.
 */
#include "payconfig/UnitSindicatoFuncionarioDlg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTimer>

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/DBControls.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "payconfig/UnitSindicatoFuncionarioCad.h"
#include "registry/ClassRegistry.h"

// Creation by name passes only a parent and skips Prepara, which is the case FormShow handles
// through a null m_linhas.
FOLHA_REGISTRA_CLASSE(TfrmSindicatoEstabilidadeCadDlgAux, "Estabilidade", Folha);

namespace {
// Captions hold accented letters, so the literals are decoded as UTF-8; read as Latin-1, each
// accented letter would come out as two characters.
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

// ---- Maior Remuneração ----

TfrmMaiorRemuneracao::TfrmMaiorRemuneracao(TfrmSindicatoFuncionarioCad* cadastro)
    : TfrmPadraoCadDlgAux(cadastro),
      m_linhas(cadastro->cdsMaiorRemuneracao),
      m_idSindicato(cadastro->tab.fieldByName(s("ID_SINDICATOS")).asInt64())
{
    setWindowTitle(s("Maior Remuneração"));
    LblCabecalho->setText(cadastro->Cabecalho());
    LblCabecalho->show();
    auto* linhas = new QFormLayout;
    layoutCampos()->addLayout(linhas);
    TMontador m(pnlCampos, linhas, nullptr);  // bound to the line by DefineLinha
    dbedtCodigoEvento = Largura(Tamanho(m.chave("dbedtCodigoEvento", "CODIGO_EVENTO", QString()), 4), 70);
    // Only digits get in, in any number up to the length limit; padding waits for the exit
    // handler, so 12 is accepted here and turned into 0012 there.
    dbedtCodigoEvento->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), dbedtCodigoEvento));
    edtDescricaoEvento = SomenteLeitura(m.mascara("edtDescricaoEvento", QString()));
    edtDescricaoEvento->setFocusPolicy(Qt::NoFocus);
    auto* linha = new QHBoxLayout;
    linha->addWidget(dbedtCodigoEvento);
    linha->addWidget(edtDescricaoEvento, 1);
    m.poe(s("Evento"), linha);
    // The handler receives the widget that takes the focus, which is how it can tell a move to
    // Cancel from any other move.
    connect(dbedtCodigoEvento, &vcl::MaskEdit::onExit, this,
            Protegido(this, [this](QWidget* p) { dbedtCodigoEventoExit(p); }));
    connect(dbedtCodigoEvento, &vcl::ComboEdit::buttonClicked, this,
            Protegido(this, [this] { dbedtCodigoEventoButtonClick(); }));
    DefineLinha(m_linhas, true);
    // Loads the duplicate test with the events the rows already hold. Rows are read by number, so
    // the loop issues no navigation on the shared record set.
    for (int i = 0; i < m_linhas->recordCount(); ++i)
        m_eventos.insert(m_linhas->valueAt(i, m_linhas->fieldIndex(s("ID_EVENTO"))).toLongLong());
    resize(460, 160);
}

// Opens a blank insert row and gives it the union's id, which the user never types. The
// description edit has no field behind it, so it is emptied by hand; otherwise the previous
// event's text would stay on screen beside an empty code.
void TfrmMaiorRemuneracao::novaLinha()
{
    m_linhas->append();
    m_linhas->fieldByName(s("ID_SINDICATOS")).setValue(m_idSindicato);
    edtDescricaoEvento->clear();
    stbCadastro->showMessage(s("Modo : Inclusão"));
    dbedtCodigoEvento->setFocus();
}

void TfrmMaiorRemuneracao::FormShow()
{
    novaLinha();
}

// Resolves the typed code into an event, filling the description and ID_EVENTO in the open row.
// Leaving towards Cancel skips the lookup, so a half-typed code cannot hold the user back. An
// empty code is let through here because OK refuses it.
void TfrmMaiorRemuneracao::dbedtCodigoEventoExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !editando())
        return;
    const QString digitado = dbedtCodigoEvento->text().trimmed();
    if (digitado.isEmpty())
        return;
    // The padded code has to be in place before the lookup, which takes the edit as its first
    // argument: 12 is searched as 0012.
    m_linhas->fieldByName(s("CODIGO_EVENTO")).setValue(Strzero(digitado, 4));
    if (ConsultaEventos({dbedtCodigoEvento, edtDescricaoEvento, &m_linhas->fieldByName(s("DESCRICAO_EVENTO")),
                         &m_linhas->fieldByName(s("ID_EVENTO"))},
                        {s("CODIGO"), s("DESCRICAO"), s("DESCRICAO"), s("ID")}, false, 1, pvVerifica, nullptr,
                        &CadastroAuxiliarEventos))
        return;
    // The code was refused, so code, description and id are cleared together; an id left from an
    // earlier lookup would otherwise let OK post the wrong event.
    for (const char* campo : {"CODIGO_EVENTO", "DESCRICAO_EVENTO", "ID_EVENTO"})
        m_linhas->fieldByName(s(campo)).clear();
    edtDescricaoEvento->clear();
}

// Picks the event from a list, with the same targets as the exit handler. The result is not
// tested, so nothing is cleared here when no event is chosen.
void TfrmMaiorRemuneracao::dbedtCodigoEventoButtonClick()
{
    if (!editando())
        return;
    ConsultaEventos({dbedtCodigoEvento, edtDescricaoEvento, &m_linhas->fieldByName(s("DESCRICAO_EVENTO")),
                     &m_linhas->fieldByName(s("ID_EVENTO"))},
                    {s("CODIGO"), s("DESCRICAO"), s("DESCRICAO"), s("ID")}, false, 1, pvConsulta, nullptr, nullptr);
}

// Validates the open row, refuses an event the union already has, posts, and goes on to a new row.
// The dialog stays open after a post, so several events can be entered in a run; Cancel ends it.
void TfrmMaiorRemuneracao::bbtnOkClick()
{
    if (!editando())
        return;
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    const vcl::Field& evento = m_linhas->fieldByName(s("ID_EVENTO"));
    // Both conditions count: the text may be filled while the id is null, which means that the
    // code was never resolved.
    if (dbedtCodigoEvento->text().trimmed().isEmpty() || evento.isNull())
        SetaErroBotaoOk(erros, s("Código."), -1, dbedtCodigoEvento);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    // Tested before the post, so the row stays open and the user can just type another code.
    if (m_eventos.contains(evento.asInt64())) {
        MsgAviso(s("Evento já cadastrado."), this);
        dbedtCodigoEvento->setFocus();
        return;
    }
    try {
        m_linhas->post();
    } catch (const vcl::KeyViolation&) {
        // What escaped the test above: the rows' unique index refuses it.
        MsgAviso(s("Já existe uma configuração com este evento, verificar !"), this);
        m_linhas->cancel();
        novaLinha();
        return;
    }
    // Must come before novaLinha, which moves on to a blank row where ID_EVENTO no longer holds
    // the event just posted.
    m_eventos.insert(m_linhas->fieldByName(s("ID_EVENTO")).asInt64());
    novaLinha();
}

// Drops only the row still open; events posted earlier in this dialog remain in the edit form's
// rows.
void TfrmMaiorRemuneracao::bbtnCancelaClick()
{
    if (editando())
        m_linhas->cancel();
    reject();
}

// ---- Estabilidade ----

TfrmSindicatoEstabilidadeCadDlgAux::TfrmSindicatoEstabilidadeCadDlgAux(QWidget* parent) : TfrmPadraoCadDlgAux(parent)
{
    setWindowTitle(s("Estabilidade"));
    auto* linhas = new QFormLayout;
    layoutCampos()->addLayout(linhas);
    TMontador m(pnlCampos, linhas, nullptr);  // bound to the line by DefineLinha
    dbedtCodigoAfast = Largura(Tamanho(m.chave("dbedtCodigoAfast", "CODIGO_AFAST", QString()), 2), 60);
    // Leave codes may contain letters, so the edit turns them into capitals while the validator
    // accepts both cases.
    dbedtCodigoAfast->setUpperCase(true);
    dbedtCodigoAfast->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z]*")), dbedtCodigoAfast));
    edtDescricaoAfast = SomenteLeitura(m.mascara("edtDescricaoAfast", QString()));
    edtDescricaoAfast->setFocusPolicy(Qt::NoFocus);
    dbdtData = Largura(m.data("dbdtData", "DATA"), TMontador::LarguraData);
    dbedtDias = Largura(m.edit("dbedtDias", "DIAS_ESTABILIDADE", 5, QString(), false), 60);
    // A minus sign passes the validator, but anything under 1 is set to 0 on exit and again on OK:
    // -5 ends up as 0.
    dbedtDias->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d*")), dbedtDias));
    lblDias = m.rotulo(s("Dia"));
    auto* linhaAfast = new QHBoxLayout;
    linhaAfast->addWidget(dbedtCodigoAfast);
    linhaAfast->addWidget(edtDescricaoAfast, 1);
    m.poe(s("Afastamento"), linhaAfast);
    m.poe(s("Data Validade"), dbdtData);
    auto* linhaDias = new QHBoxLayout;
    linhaDias->addWidget(dbedtDias);
    linhaDias->addWidget(lblDias);
    linhaDias->addStretch();
    m.poe(s("Estabilidade"), linhaDias);
    connect(dbedtCodigoAfast, &vcl::MaskEdit::onExit, this,
            Protegido(this, [this](QWidget* p) { dbedtCodigoAfastExit(p); }));
    connect(dbedtCodigoAfast, &vcl::ComboEdit::buttonClicked, this,
            Protegido(this, [this] { dbedtCodigoAfastButtonClick(); }));
    connect(dbedtDias, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { dbedtDiasExit(p); }));
    resize(520, 200);
}

// Hands over the rows and the mode, and must run before the dialog is shown. With novo false the
// record set has to stand on the row to change already, since FormShow edits the current one. The
// (leave, date) pairs are collected here for the duplicate test in bbtnOkClick.
void TfrmSindicatoEstabilidadeCadDlgAux::Prepara(TfrmSindicatoFuncionarioCad* cadastro, bool novo)
{
    m_linhas = cadastro->cdsEstabilidade;
    m_novo = novo;
    DefineLinha(m_linhas, novo);
    m_idSindicato = cadastro->tab.fieldByName(s("ID_SINDICATOS")).asInt64();
    LblCabecalho->setText(cadastro->Cabecalho());
    LblCabecalho->show();
    const int afast = m_linhas->fieldIndex(s("ID_HELP_AFAST"));
    const int data = m_linhas->fieldIndex(s("DATA"));
    for (int i = 0; i < m_linhas->recordCount(); ++i)
        m_chaves.insert({m_linhas->valueAt(i, afast).toLongLong(), m_linhas->valueAt(i, data).toDate()});
}

void TfrmSindicatoEstabilidadeCadDlgAux::FormShow()
{
    if (!m_linhas) {
        // Opened by name, without the union whose rows it edits.
        MsgInformacao(s("A estabilidade é cadastrada no Cadastro de Sindicato Funcionários."), this);
        // The dialog is still being shown at this point, so the reject is queued for the next pass
        // of the event loop.
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    if (m_novo) {
        novaLinha();
        return;
    }
    m_linhas->edit();
    stbCadastro->showMessage(s("Modo : Alteração"));
    // Leave and date identify the row, so they are locked during a change and only the days can be
    // edited. This is also why bbtnOkClick skips the pair test when m_novo is false.
    dbedtCodigoAfast->setEnabled(false);
    dbdtData->setEnabled(false);
    edtDescricaoAfast->setText(m_linhas->fieldByName(s("DESCRICAO_AFAST")).asString());
    ajustaRotuloDias();
    dbedtDias->setFocus();
}

void TfrmSindicatoEstabilidadeCadDlgAux::novaLinha()
{
    m_linhas->append();
    m_linhas->fieldByName(s("ID_SINDICATOS")).setValue(m_idSindicato);
    // Zero stands for "no leave chosen yet"; bbtnOkClick refuses any id that is not above zero.
    m_linhas->fieldByName(s("ID_HELP_AFAST")).setValue(0);
    m_linhas->fieldByName(s("DIAS_ESTABILIDADE")).setValue(0);
    edtDescricaoAfast->clear();
    stbCadastro->showMessage(s("Modo : Inclusão"));
    dbedtCodigoAfast->setEnabled(true);
    dbdtData->setEnabled(true);
    ajustaRotuloDias();
    dbedtCodigoAfast->setFocus();
}

// Plural from 2 upwards: 1 gives "Dia", 2 gives "Dias". Empty text converts to 0 and so takes the
// singular.
void TfrmSindicatoEstabilidadeCadDlgAux::ajustaRotuloDias()
{
    lblDias->setText(dbedtDias->text().trimmed().toInt() > 1 ? s("Dias") : s("Dia"));
}

// Resolves the leave code into its id and description. Unlike the event dialog, an empty code also
// falls through to the clearing below, so erasing the code erases the leave from the row.
void TfrmSindicatoEstabilidadeCadDlgAux::dbedtCodigoAfastExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !editando())
        return;
    vcl::Field& id = m_linhas->fieldByName(s("ID_HELP_AFAST"));
    // The same condition stands in the button handler. Keep the two equal, or a leave picked from
    // the list could be refused when the focus leaves the edit.
    if (!dbedtCodigoAfast->text().trimmed().isEmpty()
        && ConsultaHelp({dbedtCodigoAfast, edtDescricaoAfast, &id}, {s("codigo"), s("descricao"), s("id")}, false, 1,
                        pvVerifica, nullptr, nullptr, "chave=204 and ativo='S'")) {
        // The lookup fills the edits and the id only; the description reaches the row here, cut to
        // 80 characters.
        m_linhas->fieldByName(s("DESCRICAO_AFAST")).setValue(edtDescricaoAfast->text().left(80));
        return;
    }
    id.setValue(0);
    m_linhas->fieldByName(s("CODIGO_AFAST")).clear();
    m_linhas->fieldByName(s("DESCRICAO_AFAST")).clear();
    edtDescricaoAfast->clear();
}

// The enabled test matters during a change: the row is in edit state then, so editando() alone
// would let the button replace the locked leave.
void TfrmSindicatoEstabilidadeCadDlgAux::dbedtCodigoAfastButtonClick()
{
    if (!editando() || !dbedtCodigoAfast->isEnabled())
        return;
    if (ConsultaHelp({dbedtCodigoAfast, edtDescricaoAfast, &m_linhas->fieldByName(s("ID_HELP_AFAST"))},
                     {s("codigo"), s("descricao"), s("id")}, false, 1, pvConsulta, nullptr, nullptr,
                     "chave=204 and ativo='S'"))
        m_linhas->fieldByName(s("DESCRICAO_AFAST")).setValue(edtDescricaoAfast->text().left(80));
}

void TfrmSindicatoEstabilidadeCadDlgAux::dbedtDiasExit(QWidget*)
{
    if (!editando())
        return;
    if (dbedtDias->text().trimmed().toInt() < 1)
        m_linhas->fieldByName(s("DIAS_ESTABILIDADE")).setValue(0);
    ajustaRotuloDias();
}

// Checks leave and date, refuses a repeated pair, posts, then either closes (a change) or starts
// the next row (an inclusion).
void TfrmSindicatoEstabilidadeCadDlgAux::bbtnOkClick()
{
    if (!editando())
        return;
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    const qint64 afast = m_linhas->fieldByName(s("ID_HELP_AFAST")).asInt64();
    if (dbedtCodigoAfast->text().trimmed().isEmpty() || afast <= 0)
        SetaErroBotaoOk(erros, s("Código."), -1, dbedtCodigoAfast);
    if (dbdtData->isEmptyDate() || !dbdtData->isValidDate())
        SetaErroBotaoOk(erros, s("Data Validade."), -1, dbdtData);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    const QPair<qint64, QDate> chave{afast, dbdtData->date()};
    const QString repetida = s("Já existe esta configuração de estabilidade para este sindicato, verificar !");
    // Limited to new rows, because a changed row would find its own pair in the set and be
    // refused.
    if (m_novo && m_chaves.contains(chave)) {
        MsgAviso(repetida, this);
        dbedtCodigoAfast->setFocus();
        return;
    }
    // Repeats the exit handler's rule, so the posted value does not depend on that handler having
    // run.
    if (dbedtDias->text().trimmed().toInt() < 1)
        m_linhas->fieldByName(s("DIAS_ESTABILIDADE")).setValue(0);
    try {
        m_linhas->post();
    } catch (const vcl::KeyViolation&) {
        // No cancel follows, unlike in the event dialog, so the entry is not thrown away here.
        MsgAviso(repetida, this);
        return;
    }
    if (!m_novo) {
        accept();
        return;
    }
    m_chaves.insert(chave);
    novaLinha();
}

// Asks first when the open row was modified or the record set has pending changes. A yes cancels
// just the open row; stability rows posted before stay with the edit form. Without rows there is
// nothing to lose and the dialog simply closes.
void TfrmSindicatoEstabilidadeCadDlgAux::bbtnCancelaClick()
{
    if (m_linhas) {
        const bool perde = m_linhas->modified() || m_linhas->hasPendingChanges();
        if (perde
            && MessageBox(s("Deseja cancelar operação ?"), s("Confirmação !"), TMsgIcone::Pergunta, mbYes | mbNo, mbYes,
                          this)
                   != mbYes)
            return;
        if (editando())
            m_linhas->cancel();
    }
    reject();
}
