/*
 * Links one payroll event to one system event, in two modes chosen by m_unico. In both, the caller
 * owns the record set and the dialog keeps its current row in insert or edit state while the user
 * types. The code typed is turned into IDEVENTO when the field is left, and OK repeats that step
 * before saving. A unique system event is applied to the database at once and leaves its new text
 * in textoNo(). A row of the list dialog is just posted in memory, and after a new row the dialog
 * stays open for the next.
 */
#include "payconfig/UnitEventosConfigCadDlgAux.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/MaskEdit.h"
#include "forms/UnitErrosBotaoOk.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

// The label returned belongs to the group box, which belongs to pai, so the caller keeps the
// pointer without deleting it.
QLabel* MontaGrupoEventoSistema(QWidget* pai, QVBoxLayout* layout, const QString& descricaoSistema)
{
    auto* grpSistema = new QGroupBox(s("Eventos do Sistema"), pai);
    auto* sistemaLayout = new QVBoxLayout(grpSistema);
    auto* rotulo = new QLabel(descricaoSistema, grpSistema);
    rotulo->setObjectName(QStringLiteral("lblEventoSistema"));
    sistemaLayout->addWidget(rotulo);
    layout->addWidget(grpSistema);
    return rotulo;
}

// The rows are held by reference and must outlive the dialog. The provider may be null when unico
// is false, since that path posts without applying.
TfrmEventosConfigCadDlgAux::TfrmEventosConfigCadDlgAux(vcl::RecordSet& associacoes, vcl::DataSetProvider* provider,
                                                       qint64 sistema, const QString& descricaoSistema, bool unico,
                                                       QWidget* parent)
    : TfrmPadraoCadDlgAux(parent), m_cds(associacoes), m_provider(provider), m_sistema(sistema), m_unico(unico)
{
    setWindowTitle(s("Configuração dos Eventos do Sistema"));
    lblEventoSistema = MontaGrupoEventoSistema(pnlCampos, layoutCampos(), descricaoSistema);

    auto* grpEventos = new QGroupBox(s("Eventos"), pnlCampos);
    auto* eventos = new QFormLayout(grpEventos);
    cbEdtCodigo = new vcl::ComboEdit(grpEventos);
    cbEdtCodigo->setObjectName(QStringLiteral("cbEdtCodigo"));
    // Four digit positions, the width to which cbEdtCodigoExit pads the code.
    cbEdtCodigo->setEditMask(QStringLiteral("9999;0;_"));
    cbEdtCodigo->setFixedWidth(70);
    edtDescricao = new vcl::MaskEdit(grpEventos);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setReadOnly(true);
    eventos->addRow(s("Código  Evento"), cbEdtCodigo);
    eventos->addRow(s("Descrição"), edtDescricao);
    layoutCampos()->addWidget(grpEventos);

    connect(cbEdtCodigo, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { cbEdtCodigoExit(p); });
    connect(cbEdtCodigo, &vcl::ComboEdit::buttonClicked, this, [this] {
        // The lookup writes IDEVENTO straight into the row, which has to be in insert or edit
        // state to take it. Targets and source columns pair by position: code, description, id.
        if (m_cds.state() == vcl::DataSetState::Insert || m_cds.state() == vcl::DataSetState::Edit)
            ConsultaEventos({cbEdtCodigo, edtDescricao, &m_cds.fieldByName(QStringLiteral("IDEVENTO"))},
                            {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("ID")}, true, 1,
                            pvConsulta, nullptr, nullptr);
    });
    connect(bbtnOk, &QPushButton::clicked, this, [this] { bbtnOkClick(); });
    connect(bbtnCancela, &QPushButton::clicked, this, [this] { bbtnCancelaClick(); });
    resize(460, 220);
}

void TfrmEventosConfigCadDlgAux::FormShow()
{
    // A unique system event without its association starts one; the list dialog started its row.
    if (m_unico && m_cds.isEmpty())
        m_cds.append();
    else if (m_unico || m_cds.state() == vcl::DataSetState::Browse)
        m_cds.edit();
    // Read after the append or edit above, which decide the state.
    const bool inclusao = m_cds.state() == vcl::DataSetState::Insert;
    stbCadastro->showMessage(inclusao ? s("Modo : Inclusão") : s("Modo : Alteração"));
    if (!inclusao) {
        cbEdtCodigo->setFieldText(m_cds.fieldByName(QStringLiteral("CODIGO")).asString());
        edtDescricao->setText(m_cds.fieldByName(QStringLiteral("DESCRICAO")).asString());
    }
    // Kept without mask and spaces, the form in which OK compares it. A new association starts
    // empty here, so whatever code is accepted counts as a change.
    m_codigoInicial = TiraMask(cbEdtCodigo->fieldText()).trimmed();
    cbEdtCodigo->setFocus();
}

// Resolves the code typed into the row's IDEVENTO. An empty code is left for OK to report, so the
// user can move about the form first.
void TfrmEventosConfigCadDlgAux::cbEdtCodigoExit(QWidget* proximo)
{
    // Without this an unknown code would pull the focus back and Cancel could not be reached.
    if (proximo == bbtnCancela)
        return;
    const QString codigo = TiraMask(cbEdtCodigo->fieldText()).trimmed();
    if (codigo.isEmpty())
        return;
    // Codes are looked up with four digits: 12 becomes 0012.
    cbEdtCodigo->setFieldText(Strzero(codigo, 4));
    if (m_cds.state() != vcl::DataSetState::Insert && m_cds.state() != vcl::DataSetState::Edit)
        m_cds.edit();
    const bool achou = ConsultaEventos({cbEdtCodigo, edtDescricao, &m_cds.fieldByName(QStringLiteral("IDEVENTO"))},
                                       {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("ID")},
                                       false, 1, pvVerifica, nullptr, CadastroAuxiliarEventos);
    if (!achou) {
        // The id goes together with the texts, so a code that was not found cannot leave the
        // previous event's id in the row. OK then finds the code empty and refuses.
        m_cds.fieldByName(QStringLiteral("IDEVENTO")).clear();
        cbEdtCodigo->clear();
        edtDescricao->clear();
        cbEdtCodigo->setFocus();
    }
}

// Tells whether another line of the list already has this event.
bool TfrmEventosConfigCadDlgAux::duplicadaNaLista(qint64 idEvento) const
{
    // The search moves a clone's cursor, so the row being edited in m_cds stays current.
    vcl::RecordSet outras;
    outras.cloneCursor(m_cds);
    // The row being altered is seen by the clone with its stored event: it does not count.
    QVariant propria = m_cds.state() == vcl::DataSetState::Edit ? m_cds.fieldByName(QStringLiteral("IDEVENTO")).oldValue()
                                                                 : QVariant();
    for (outras.first(); !outras.eof(); outras.next()) {
        const qint64 id = outras.fieldByName(QStringLiteral("IDEVENTO")).asInt64();
        // One line with the old event is skipped, then the mark is dropped so that a further one
        // would count. With events 10 and 20 in the list, changing 10 to 20 skips the first line
        // and finds the second; keeping 10 finds nothing.
        if (!propria.isNull() && id == propria.toLongLong()) {
            propria = QVariant();
            continue;
        }
        if (id == idEvento)
            return true;
    }
    return false;
}

// Needs the previous row already posted. The two edits are not bound to the set, so they are
// emptied by hand.
void TfrmEventosConfigCadDlgAux::novaLinha()
{
    m_cds.append();
    cbEdtCodigo->clear();
    edtDescricao->clear();
    stbCadastro->showMessage(s("Modo : Inclusão"));
    cbEdtCodigo->setFocus();
}

void TfrmEventosConfigCadDlgAux::bbtnOkClick()
{
    // OK can be triggered without the code field losing the focus, so the lookup is run here too.
    cbEdtCodigoExit(bbtnOk);
    const QString codigo = TiraMask(cbEdtCodigo->fieldText()).trimmed();
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (codigo.isEmpty())
        SetaErroBotaoOk(erros, s("Código."), -1, cbEdtCodigo);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    // Matches the code on screen, because the lookup above has just filled it or cleared both.
    const qint64 idEvento = m_cds.fieldByName(QStringLiteral("IDEVENTO")).asInt64();

    if (!m_unico) {
        // Taken before post(), which ends the insert state.
        const bool inclusao = m_cds.state() == vcl::DataSetState::Insert;
        if (inclusao)
            m_cds.fieldByName(QStringLiteral("IDEVENTOSISTEMA")).setValue(m_sistema);
        if (duplicadaNaLista(idEvento)) {
            MsgInformacao(s("Esta configuração de evento já está cadastrada."), this);
            return;
        }
        // Code and description are copied into the row for the list's grid; the association itself
        // is the pair of ids.
        m_cds.fieldByName(QStringLiteral("CODIGO")).setValue(codigo);
        m_cds.fieldByName(QStringLiteral("DESCRICAO")).setValue(edtDescricao->text());
        m_cds.post();
        if (inclusao) {
            novaLinha();  // the next event of the list; Cancel ends
            return;
        }
        // Tells FormCloseQuery that the row is settled and must not be cancelled.
        m_fechando = true;
        accept();
        return;
    }

    // With the same code there is nothing to write, and the edit opened by FormShow is dropped
    // below.
    if (codigo != m_codigoInicial) {
        // An event stands for one unique system event only.
        vcl::Transaction tr(m_provider->transaction()->database());
        vcl::Query q(tr, QStringLiteral(
            " Select  fp_eventos_sistema_config.ideventosistema,  fp_eventos_sistema_config.idevento  from  "
            "fp_eventos_sistema_config  inner join  fp_eventos_sistema on fp_eventos_sistema.codigo = "
            "fp_eventos_sistema_config.ideventosistema  where  fp_eventos_sistema_config.idevento = :Id_Evento  and  "
            "fp_eventos_sistema.unico = :Unico"));
        q.setParam(QStringLiteral("Id_Evento"), idEvento);
        q.setParam(QStringLiteral("Unico"), QStringLiteral("S"));
        q.open();
        // One row is enough to refuse. The filter on unico lets an event that belongs to a
        // grouping system event pass.
        const bool usado = q.next();
        q.close();
        if (usado) {
            MsgInformacao(s("Evento já associado."), this);
            return;
        }
        if (m_cds.state() == vcl::DataSetState::Insert)
            m_cds.fieldByName(QStringLiteral("IDEVENTOSISTEMA")).setValue(m_sistema);
        m_cds.fieldByName(QStringLiteral("CODIGO")).setValue(codigo);
        m_cds.fieldByName(QStringLiteral("DESCRICAO")).setValue(edtDescricao->text());
        m_cds.post();
        const vcl::ApplyResult r = m_provider->applyUpdates(m_cds, 0);
        if (!r.ok()) {
            // Takes the refused change out of memory as well; m_textoNo stays empty, which tells
            // the caller that nothing was saved.
            m_cds.cancelUpdates();
            MsgInformacao(s("Falha na Inclusão/Alteração."), this);
        } else {
            // Code 0012 with description FERIAS gives "| 0012 - FERIAS".
            m_textoNo = QStringLiteral("| ") + codigo + QStringLiteral(" - ") + edtDescricao->text();
        }
    } else {
        m_cds.cancel();
    }
    m_fechando = true;
    accept();
}

void TfrmEventosConfigCadDlgAux::bbtnCancelaClick()
{
    if (m_cds.modified() && MessageBox(s("Deseja cancelar operação ?"), s("Confirmação !"), TMsgIcone::Pergunta,
                                       mbYes | mbNo, mbYes, this) != mbYes)
        return;
    // Drops the open row alone; lines posted earlier in the same session of the list stay.
    m_cds.cancel();
    m_fechando = true;
    reject();
}

// Closing by the window frame drops the open row without asking. After OK or Cancel the row is
// already settled.
bool TfrmEventosConfigCadDlgAux::FormCloseQuery()
{
    if (!m_fechando)
        m_cds.cancel();
    return true;
}
