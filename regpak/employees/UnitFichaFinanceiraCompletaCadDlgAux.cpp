/*
 * Edits one movement line directly in the caller's record set, which the dialog holds only by
 * reference, so that set must outlive it. FormShow puts the set into append or edit mode. The
 * amounts are bound to the current row, while the two codes are loose controls whose exit handlers
 * look them up and store the matching ids. OK validates, copies codes and descriptions into the
 * row and posts it, so the row must already be in append or edit mode by then.
 */
#include "employees/UnitFichaFinanceiraCompletaCadDlgAux.h"

#include <QGridLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QStatusBar>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "dataset/RecordSet.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmFichaFinanceiraCompletaCadDlgAux, "Ficha Financeira Completa", Funcionarios);

namespace {
const QString CentroCusto = QStringLiteral("C_CUSTO");
const QString Evento = QStringLiteral("CODIGO");

// Static because the dialog keeps a reference to the set after its constructor ends. The set is
// not opened here, and FormShow uses that to recognise a dialog opened alone.
vcl::RecordSet& semLinhas()
{
    // registered for the host like every main form; opened alone it has no movement to edit
    static vcl::RecordSet vazio;
    return vazio;
}
}  // namespace

TfrmFichaFinanceiraCompletaCadDlgAux::TfrmFichaFinanceiraCompletaCadDlgAux(vcl::RecordSet& linhas, bool inclusao,
                                                                         QWidget* parent)
    : TfrmPadraoCadDlgAux(parent), m_linhas(linhas), m_inclusao(inclusao)
{
    setWindowTitle(QStringLiteral("Ficha Financeira Completa"));
    auto* g = new QGridLayout;
    layoutCampos()->addLayout(g);
    auto rotulo = [this](const QString& t) { return new QLabel(t, pnlCampos); };
    // These code fields are not bound to the set. FormShow has to load them, novaLinha has to
    // clear them and bbtnOkClick has to copy them back.
    auto codigo = [this](const char* nome, const QString& mascara, int largura) {
        auto* e = new vcl::ComboEdit(pnlCampos);
        e->setObjectName(QString::fromLatin1(nome));
        e->setEditMask(mascara);
        e->setFixedWidth(largura);
        return e;
    };
    auto descricao = [this] {
        auto* l = new QLabel(pnlCampos);
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(240);
        return l;
    };
    // The builder is given m_linhas, so the three amount fields made through it work on the
    // current row without any copying in OK.
    TMontador m(pnlCampos, nullptr, &m_linhas);  // laid in the grid below
    auto valor = [&m](const char* nome, const char* campo) { return Largura(m.numero(nome, campo), 120); };
    // The mask takes groups of 3, 3 and 4 digits with fixed points between them.
    cbCentroCusto = codigo("cbCentroCusto", QStringLiteral("999\\.999\\.9999;0;_"), 110);
    edtCentroCusto = descricao();
    cbEvento = codigo("cbEvento", QStringLiteral("9999;0;_"), 70);
    edtEvento = descricao();
    dbedtReferencia = valor("dbedtReferencia", "REFERENCIA");
    dbedtValor = valor("dbedtValor", "VALOR");
    dbedtValorBase = valor("dbedtValorBase", "VALOR_BASE");
    g->addWidget(rotulo(QStringLiteral("Centro de Custo")), 0, 0);
    g->addWidget(cbCentroCusto, 1, 0);
    g->addWidget(edtCentroCusto, 1, 1, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Evento")), 2, 0);
    g->addWidget(cbEvento, 3, 0);
    g->addWidget(edtEvento, 3, 1, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Referência")), 4, 0);
    g->addWidget(rotulo(QStringLiteral("Valor")), 4, 1);
    g->addWidget(rotulo(QStringLiteral("Valor Base")), 4, 2);
    g->addWidget(dbedtReferencia, 5, 0);
    g->addWidget(dbedtValor, 5, 1);
    g->addWidget(dbedtValorBase, 5, 2);

    // onExit passes the widget that receives the focus, which lets the handlers tell a move to
    // Cancel from any other exit.
    connect(cbCentroCusto, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { cbCentroCustoExit(p); });
    connect(cbEvento, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { cbEventoExit(p); });
    // The button opens the lookup for browsing (pvConsulta), whereas leaving the field only
    // verifies the typed code (pvVerifica). Both hand over the code field, the label and the id
    // field as targets, in the same order as the column names.
    connect(cbCentroCusto, &vcl::ComboEdit::buttonClicked, this, [this] {
        ConsultaCentroCusto({cbCentroCusto, edtCentroCusto, &m_linhas.fieldByName(QStringLiteral("ID_CENTRO_CUSTO"))},
                            {QStringLiteral("C_CUSTO"), QStringLiteral("NOME"), QStringLiteral("ID")}, false, 1,
                            pvConsulta, nullptr, nullptr, iIDEmp);
    });
    connect(cbEvento, &vcl::ComboEdit::buttonClicked, this, [this] {
        ConsultaEventos({cbEvento, edtEvento, &m_linhas.fieldByName(QStringLiteral("ID_EVENTO"))},
                        {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("ID")}, false, 1,
                        pvConsulta, nullptr, nullptr);
    });
    // references and bases are never negative; a value may be (a correction)
    for (const char* campo : {"REFERENCIA", "VALOR_BASE"}) {
        // The first letter tells the two names apart: R for REFERENCIA, V for VALOR_BASE. The
        // lambda may keep the pointer campo, since string literals live as long as the program.
        auto* e = campo[0] == 'R' ? dbedtReferencia : dbedtValorBase;
        connect(e, &vcl::CurrencyEdit::onExit, this, [this, campo](QWidget*) {
            vcl::Field& f = m_linhas.fieldByName(QLatin1String(campo));
            // A typed -5 becomes 0. A blank stays null here and is turned into 0 by OK.
            if (!f.isNull() && f.asCurrency() < vcl::Currency())
                f.setValue(0);
        });
    }
}

TfrmFichaFinanceiraCompletaCadDlgAux::TfrmFichaFinanceiraCompletaCadDlgAux(QWidget* parent)
    : TfrmFichaFinanceiraCompletaCadDlgAux(semLinhas(), false, parent)
{
}

void TfrmFichaFinanceiraCompletaCadDlgAux::FormShow()
{
    // Tested before any field is touched, because the set from semLinhas has no rows or fields to
    // show.
    if (!m_linhas.isActive()) {
        AbertoSemCadastro();
        return;
    }
    if (m_inclusao) {
        stbCadastro->showMessage(QStringLiteral("Modo : Inclusão"));
        novaLinha();
        return;
    }
    stbCadastro->showMessage(QStringLiteral("Modo : Alteração"));
    // Edit mode comes before the focus reaches the amounts, which write to this row.
    m_linhas.edit();
    cbCentroCusto->setFieldText(m_linhas.fieldByName(CentroCusto).asString());
    edtCentroCusto->setText(m_linhas.fieldByName(QStringLiteral("NOME")).asString());
    cbEvento->setFieldText(m_linhas.fieldByName(Evento).asString());
    edtEvento->setText(m_linhas.fieldByName(QStringLiteral("DESCRICAO")).asString());
    // Disabling the codes also makes their exit handlers return at once, so the stored ids stay as
    // they are. OK relies on this when it skips the duplicate check for a changed line.
    cbCentroCusto->setEnabled(false);
    cbEvento->setEnabled(false);
    dbedtReferencia->setFocus();
}

// Runs when the dialog opens for inclusion and again after each posted line. The loose code fields
// and labels would otherwise still show the previous line.
void TfrmFichaFinanceiraCompletaCadDlgAux::novaLinha()
{
    m_linhas.append();
    cbCentroCusto->setFieldText(QString());
    edtCentroCusto->clear();
    cbEvento->setFieldText(QString());
    edtEvento->clear();
    cbCentroCusto->setFocus();
}

void TfrmFichaFinanceiraCompletaCadDlgAux::cbCentroCustoExit(QWidget* proximo)
{
    // Without this test, pressing Cancel with a half-typed code would start a lookup first.
    if (proximo == bbtnCancela || !cbCentroCusto->isEnabled())
        return;
    vcl::Field& id = m_linhas.fieldByName(QStringLiteral("ID_CENTRO_CUSTO"));
    // A blank code skips the lookup, and a code that fails it is treated like a blank one.
    if (cbCentroCusto->fieldText().trimmed().isEmpty()
        || !ConsultaCentroCusto({cbCentroCusto, edtCentroCusto, &id},
                                {QStringLiteral("C_CUSTO"), QStringLiteral("NOME"), QStringLiteral("ID")}, false, 1,
                                pvVerifica, nullptr, BuscaCadastroAuxiliar(QStringLiteral("CadastroAuxiliarCentroCusto")),
                                iIDEmp)) {
        // a line may have no cost centre
        cbCentroCusto->setFieldText(QString());
        edtCentroCusto->clear();
        // The id must go together with the code. If a valid code is typed and then erased, the row
        // would otherwise keep the id of the first one.
        id.clear();
    }
    cbEvento->setFocus();
}

void TfrmFichaFinanceiraCompletaCadDlgAux::cbEventoExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !cbEvento->isEnabled())
        return;
    vcl::Field& id = m_linhas.fieldByName(QStringLiteral("ID_EVENTO"));
    if (cbEvento->fieldText().trimmed().isEmpty()
        || !ConsultaEventos({cbEvento, edtEvento, &id},
                            {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("ID")}, false, 1,
                            pvVerifica, nullptr, nullptr)) {
        // An unknown code is wiped here, so the blank test in bbtnOkClick refuses unknown events
        // as well as missing ones.
        cbEvento->setFieldText(QString());
        edtEvento->clear();
        id.clear();
    }
}

// Compares trimmed codes, not ids. Two lines with the same event and no cost centre are
// duplicates, since a null reads as an empty text; the same event under two cost centres is not.
bool TfrmFichaFinanceiraCompletaCadDlgAux::duplicada(const QString& centroCusto, const QString& evento) const
{
    const int atual = m_linhas.recNo();
    const int cc = m_linhas.fieldIndex(CentroCusto);
    const int ev = m_linhas.fieldIndex(Evento);
    for (int i = 0; i < m_linhas.recordCount(); ++i) {
        // The row being entered is itself part of the set and must not match itself.
        if (i == atual)
            continue;
        if (m_linhas.valueAt(i, cc).toString().trimmed() == centroCusto
            && m_linhas.valueAt(i, ev).toString().trimmed() == evento)
            return true;
    }
    return false;
}

void TfrmFichaFinanceiraCompletaCadDlgAux::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (cbEvento->fieldText().trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Código do Evento."), -1, cbEvento);
    // One non-zero amount is enough: value 0 with base 150 passes, 0 with 0 is refused. A negative
    // value passes too.
    if (dbedtValor->value() == vcl::Currency() && dbedtValorBase->value() == vcl::Currency())
        SetaErroBotaoOk(erros, QStringLiteral("Valor e Valor Base."), -1, dbedtValor);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    const QString centroCusto = cbCentroCusto->fieldText().trimmed();
    const QString evento = cbEvento->fieldText().trimmed();
    if (m_inclusao && duplicada(centroCusto, evento)) {
        MsgAviso(QStringLiteral("Código do evento já existe no movimento deste funcionário."), this);
        cbCentroCusto->setFocus();
        return;
    }
    // A missing cost centre is stored as null, not as an empty text.
    m_linhas.fieldByName(CentroCusto).setValue(centroCusto.isEmpty() ? QVariant() : QVariant(centroCusto));
    m_linhas.fieldByName(QStringLiteral("NOME")).setValue(edtCentroCusto->text());
    m_linhas.fieldByName(Evento).setValue(evento);
    m_linhas.fieldByName(QStringLiteral("DESCRICAO")).setValue(edtEvento->text());
    // EVENTO joins both parts for display: code 0101 with description HORA EXTRA gives "0101 -
    // HORA EXTRA".
    m_linhas.fieldByName(QStringLiteral("EVENTO")).setValue(evento + QStringLiteral(" - ") + edtEvento->text());
    for (const char* c : {"REFERENCIA", "VALOR_BASE"})
        if (m_linhas.fieldByName(QLatin1String(c)).isNull())
            m_linhas.fieldByName(QLatin1String(c)).setValue(0);
    m_linhas.post();
    // Only a change ends with accept. During inclusion the dialog goes on to a fresh row and is
    // left through Cancel, so its result does not tell the caller whether lines were added.
    if (!m_inclusao) {
        accept();
        return;
    }
    novaLinha();
}

void TfrmFichaFinanceiraCompletaCadDlgAux::bbtnCancelaClick()
{
    // Nothing is asked when the set has no changes. Any answer other than Yes keeps the dialog
    // open with the row untouched.
    if ((m_linhas.modified() || m_linhas.hasPendingChanges())
        && MessageBox(QStringLiteral("Deseja cancelar operação ?"), QStringLiteral("Confirmação !"), TMsgIcone::Pergunta,
                      mbYes | mbNo, mbYes, this)
               != mbYes)
        return;
    // Ends the append or edit begun in FormShow or novaLinha, so the caller does not get the set
    // back in the middle of a row.
    m_linhas.cancel();
    reject();
}
