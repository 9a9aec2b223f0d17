/*
 * Edits one GPS line of a cost centre, either a compensation or a retention, directly in the
 * form's tabGPS. Prepara must run before the dialog is shown: it binds the controls and puts the
 * row into insert or edit state, and the later handlers act only while that state lasts. A
 * sequence of 0 marks a compensation, which has a period and no rate; another sequence marks a
 * retention, which has a rate and no period. OK checks everything again and posts the row, while
 * closing in another way cancels it after asking.
 */
#include "companies/UnitCentroCustoDlgAux.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "companies/UnitCentroCustoCad.h"
#include "companies/UnitMesAno13.h"
#include "controls/DBControls.h"
#include "controls/MonthEdit.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmCentroCustoCadDlgAux, "Configuração G.P.S", Empresas);

namespace {
const QString DicaCompensacao = QStringLiteral("Informe o valor da compensação.");
const QString DicaRetencao = QStringLiteral("Informe o valor da retenção.");

// Tells only whether something was typed; the month may still be invalid, which TMesAno::valido()
// decides.
bool digitado(const vcl::MonthEdit* e) { return !e->isEmpty(); }
TMesAno mes(const vcl::MonthEdit* e) { return TMesAno::DoMes(e); }
}  // namespace

TfrmCentroCustoCadDlgAux::TfrmCentroCustoCadDlgAux(QWidget* parent) : TfrmPadraoCadDlgAux(parent)
{
    setWindowTitle(QStringLiteral("Configuração G.P.S"));
    auto* g = new QGridLayout;
    layoutCampos()->addLayout(g);
    // With no record set yet, the bound controls are only laid out here and hold no data until
    // Prepara gives them one.
    TMontador m(pnlCampos, g, nullptr);  // bound to the cost centre's GPS line by Prepara
    auto mascara = [this](const char* nome) { return NovoMesGPS(pnlCampos, nome); };
    medtMesAno = mascara("medtMesAno");
    cboTipo = new vcl::DBComboBox(pnlCampos);
    cboTipo->setObjectName(QStringLiteral("cboTipo"));
    // The order matters: Prepara selects index 1 for a retention and 0 for a compensation.
    cboTipo->setItems({QStringLiteral("Compensação "), QStringLiteral("Retenção")});
    // Starts with no type, so the user has to choose one on a new line; OK refuses a negative
    // index.
    cboTipo->setCurrentIndex(-1);
    lblSequencia = m.rotulo(QStringLiteral("Sequência"));
    dbedtSequencia = Largura(m.edit("dbedtSequencia", "SEQUENCIA", 2, QString(), false), 40);
    RxDBCalcEditValor = m.numero("RxDBCalcEditValor", "VALOR");
    lblAliquota = m.rotulo(QStringLiteral("Alíquota"));
    RxDBCalcEditAliquota = m.numero("RxDBCalcEditAliquota", "ALIQ_REC_NF");
    lblPeriodoInicial = m.rotulo(QStringLiteral("Inicio Período"));
    medtPeriodoInicial = mascara("medtPeriodoInicial");
    lblPeriodoFinal = m.rotulo(QStringLiteral("Fim Período"));
    medtPeriodoFinal = mascara("medtPeriodoFinal");
    dbedtObs = m.edit("dbedtObs", "OBSERVACAO", 60);

    int l = 0;
    g->addWidget(new QLabel(QStringLiteral("Competência"), pnlCampos), l, 0);
    g->addWidget(medtMesAno, l, 1);
    g->addWidget(new QLabel(QStringLiteral("Dedução GPS"), pnlCampos), l, 2);
    g->addWidget(cboTipo, l, 3);
    ++l;
    g->addWidget(lblSequencia, l, 0);
    g->addWidget(dbedtSequencia, l, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor"), pnlCampos), l, 2);
    g->addWidget(RxDBCalcEditValor, l, 3);
    ++l;
    g->addWidget(lblAliquota, l, 0);
    g->addWidget(RxDBCalcEditAliquota, l, 1);
    ++l;
    g->addWidget(lblPeriodoInicial, l, 0);
    g->addWidget(medtPeriodoInicial, l, 1);
    g->addWidget(lblPeriodoFinal, l, 2);
    g->addWidget(medtPeriodoFinal, l, 3);
    ++l;
    g->addWidget(new QLabel(QStringLiteral("Observação"), pnlCampos), l, 0);
    g->addWidget(dbedtObs, l, 1, 1, 3);

    connect(bbtnOk, &QPushButton::clicked, this, [this] { bbtnOkClick(); });
    connect(bbtnCancela, &QPushButton::clicked, this, [this] { bbtnCancelaClick(); });
    connect(cboTipo, &vcl::DBComboBox::onExit, this, [this](QWidget* p) { cboTipoExit(p); });
    // QComboBox::activated fires only on a choice made by the user, not on setCurrentIndex. That
    // is why FormShow sets the hint again for a type selected by Prepara.
    connect(cboTipo, &QComboBox::activated, this, [this] {
        RxDBCalcEditValor->setToolTip(retencao() ? DicaRetencao : DicaCompensacao);
    });
    connect(medtPeriodoInicial, &vcl::MonthEdit::onExit, this, [this](QWidget* p) { medtPeriodoInicialExit(p); });
    connect(medtPeriodoFinal, &vcl::MonthEdit::onExit, this, [this](QWidget* p) { medtPeriodoFinalExit(p); });
    connect(RxDBCalcEditValor, &vcl::CurrencyEdit::onExit, this, [this](QWidget* p) { RxDBCalcEditValorExit(p); });
    resize(460, 240);
}

// Ties the dialog to the cost centre form and starts the edit. For a change, tabGPS must already
// stand on the line to be edited; for a new line, a row is appended.
void TfrmCentroCustoCadDlgAux::Prepara(TfrmCentroCustoCad* cadastro, bool novo)
{
    m_cadastro = cadastro;
    m_gps = cadastro->tabGPS;
    m_novo = novo;
    for (vcl::FieldBound* c : std::initializer_list<vcl::FieldBound*>{dbedtSequencia, RxDBCalcEditValor,
                                                                      RxDBCalcEditAliquota, dbedtObs})
        c->setDataSet(m_gps);
    // The digits are cut 3, 3 and 4 to rebuild the printed form of the code: 0010020003 gives
    // 001.002.0003, followed by the name.
    const QString codigo = TiraMask(cadastro->dbedtCodigo->fieldText()).trimmed();
    LblCabecalho->setText(QStringLiteral("%1.%2.%3 - %4")
                              .arg(codigo.left(3), codigo.mid(3, 3), codigo.mid(6, 4),
                                   cadastro->tab.fieldByName(QStringLiteral("NOME")).asString().trimmed()));
    if (novo) {
        stbCadastro->showMessage(QStringLiteral("Modo : Inclusão"));
        // The row is appended first because the defaults below need a row in insert state. They
        // leave amount, rate and sequence at zero instead of null.
        m_gps->append();
        m_gps->fieldByName(QStringLiteral("VALOR")).setValue(0);
        m_gps->fieldByName(QStringLiteral("ALIQ_REC_NF")).setValue(0);
        m_gps->fieldByName(QStringLiteral("SEQUENCIA")).setValue(0);
        return;
    }
    stbCadastro->showMessage(QStringLiteral("Modo : Alteração"));
    MostraMes(medtMesAno, TMesAno::DaData(m_gps->fieldByName(QStringLiteral("DATA")).asDate(),
                                          m_gps->fieldByName(QStringLiteral("FLAG_DATA_13")).asString()));
    // The type is not stored by itself but derived from the sequence: 0 is a compensation, and 1
    // or more gives a retention.
    const bool ehRetencao = m_gps->fieldByName(QStringLiteral("SEQUENCIA")).asInt() != 0;
    cboTipo->setCurrentIndex(ehRetencao ? 1 : 0);
    // Only a compensation has a period, so for a retention both month boxes stay empty.
    if (!ehRetencao) {
        MostraMes(medtPeriodoInicial, TMesAno::DaData(m_gps->fieldByName(QStringLiteral("PER_INICIAL")).asDate(),
                                                      m_gps->fieldByName(QStringLiteral("FLAG_PER_INICIAL_13")).asString()));
        MostraMes(medtPeriodoFinal, TMesAno::DaData(m_gps->fieldByName(QStringLiteral("PER_FINAL")).asDate(),
                                                    m_gps->fieldByName(QStringLiteral("FLAG_PER_FINAL_13")).asString()));
    }
    // Disables the fields the type does not use, as ajustaTipo does after a choice by the user.
    // Keep the two in step.
    for (QWidget* w : {static_cast<QWidget*>(lblPeriodoInicial), static_cast<QWidget*>(medtPeriodoInicial),
                       static_cast<QWidget*>(lblPeriodoFinal), static_cast<QWidget*>(medtPeriodoFinal)})
        w->setEnabled(!ehRetencao);
    lblAliquota->setEnabled(ehRetencao);
    RxDBCalcEditAliquota->setEnabled(ehRetencao);
    // Comes last, after the boxes are filled. Until then editando() is false for a stored line, so
    // the exit handlers would not write to it.
    m_gps->edit();
}

bool TfrmCentroCustoCadDlgAux::editando() const
{
    // Also false before Prepara, when m_gps is null. The handlers test it before they write to the
    // row.
    return m_gps && (m_gps->state() == vcl::DataSetState::Insert || m_gps->state() == vcl::DataSetState::Edit);
}

void TfrmCentroCustoCadDlgAux::FormShow()
{
    RxDBCalcEditValor->setToolTip(retencao() ? DicaRetencao : DicaCompensacao);
    // On a new line the user starts at the month. On a stored one the key fields are locked and
    // the amount comes first.
    if (m_novo) {
        medtMesAno->setFocus();
        return;
    }
    // The key of a stored line never changes.
    for (QWidget* w : {static_cast<QWidget*>(medtMesAno), static_cast<QWidget*>(cboTipo),
                       static_cast<QWidget*>(lblSequencia), static_cast<QWidget*>(dbedtSequencia)})
        w->setEnabled(false);
    RxDBCalcEditValor->setFocus();
}

// Switches the fields to the chosen type and resets those of the other type, so that values from
// an earlier choice do not linger. foco tells whether the cursor also moves to the next field to
// fill in.
void TfrmCentroCustoCadDlgAux::ajustaTipo(bool foco)
{
    if (retencao()) {
        lblSequencia->setEnabled(true);
        dbedtSequencia->setEnabled(true);
        // A retention has no period. The month boxes are not bound to the row, so they are cleared
        // here, and OK clears the stored fields.
        medtPeriodoInicial->setDate(QDate());
        medtPeriodoFinal->setDate(QDate());
        for (QWidget* w : {static_cast<QWidget*>(lblPeriodoInicial), static_cast<QWidget*>(medtPeriodoInicial),
                           static_cast<QWidget*>(lblPeriodoFinal), static_cast<QWidget*>(medtPeriodoFinal)})
            w->setEnabled(false);
        lblAliquota->setEnabled(true);
        RxDBCalcEditAliquota->setEnabled(true);
        RxDBCalcEditValor->setToolTip(DicaRetencao);
        if (foco)
            dbedtSequencia->setFocus();
        return;
    }
    // The field and the visible text are both reset, because bbtnOkClick takes the sequence from
    // the text. The box is then disabled so that a compensation keeps its 0.
    if (editando())
        m_gps->fieldByName(QStringLiteral("SEQUENCIA")).setValue(0);
    dbedtSequencia->setText(QStringLiteral("00"));
    dbedtSequencia->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(lblPeriodoInicial), static_cast<QWidget*>(medtPeriodoInicial),
                       static_cast<QWidget*>(lblPeriodoFinal), static_cast<QWidget*>(medtPeriodoFinal)})
        w->setEnabled(true);
    lblAliquota->setEnabled(false);
    RxDBCalcEditAliquota->setEnabled(false);
    // A compensation has no rate, so one typed while the line was a retention is dropped.
    if (editando())
        m_gps->fieldByName(QStringLiteral("ALIQ_REC_NF")).setValue(0);
    RxDBCalcEditValor->setToolTip(DicaCompensacao);
    if (foco)
        RxDBCalcEditValor->setFocus();
}

void TfrmCentroCustoCadDlgAux::cboTipoExit(QWidget* proximo)
{
    // On the way to Cancel, or with no type chosen, nothing is changed and the focus is not pulled
    // away.
    if (proximo == bbtnCancela || cboTipo->currentIndex() < 0)
        return;
    ajustaTipo(true);
}

void TfrmCentroCustoCadDlgAux::medtPeriodoInicialExit(QWidget* proximo)
{
    // An empty month is let through so the user can move freely; OK is where a missing one is
    // refused.
    if (proximo == bbtnCancela || !editando() || !digitado(medtPeriodoInicial))
        return;
    const TMesAno inicio = mes(medtPeriodoInicial);
    if (!inicio.valido()) {
        MsgAviso(QStringLiteral("Início do período da compensação inválido, verificar !"), this);
        medtPeriodoInicial->setFocus();
        return;
    }
    // The month goes to the row as a date and a flag, before the comparison with the competence.
    // OK writes both again from the box, so a value corrected later replaces this one.
    m_gps->fieldByName(QStringLiteral("PER_INICIAL")).setValue(inicio.periodo());
    m_gps->fieldByName(QStringLiteral("FLAG_PER_INICIAL_13")).setValue(inicio.flag());
    const TMesAno competencia = mes(medtMesAno);
    // Compared through ordem(), and only once the competence is valid; until then there is nothing
    // to compare with. Equal months are accepted.
    if (competencia.valido() && inicio.ordem() > competencia.ordem()) {
        MsgAviso(QStringLiteral("O inicio do período não pode ser superior à competência informada !"), this);
        medtPeriodoInicial->setFocus();
    }
}

void TfrmCentroCustoCadDlgAux::medtPeriodoFinalExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !editando() || !digitado(medtPeriodoFinal))
        return;
    // The start and the competence are read from their boxes now, so the end is checked against
    // what is on screen and not against older values in the row.
    SaidaPeriodoFinalCompensacao(medtPeriodoFinal, *m_gps, mes(medtPeriodoInicial), mes(medtMesAno), this);
}

void TfrmCentroCustoCadDlgAux::RxDBCalcEditValorExit(QWidget*)
{
    RxDBCalcEditValor->setToolTip(retencao() ? DicaRetencao : DicaCompensacao);
    if (!editando())
        return;
    // The notice is for compensations only: amount above zero, sequence 0 and a valid start month.
    // It informs and blocks nothing.
    if (m_gps->fieldByName(QStringLiteral("VALOR")).asDouble() > 0
        && m_gps->fieldByName(QStringLiteral("SEQUENCIA")).asInt() == 0 && mes(medtPeriodoInicial).valido())
        MsgInformacao(QStringLiteral("A partir de ABRIL/2004 o valor informado será deduzido integralmente."), this);
}

// Checks the line in two rounds, copies the unbound boxes into the row and posts it. The exit
// handlers may have been skipped or their warnings ignored, so nothing they checked is taken for
// granted.
void TfrmCentroCustoCadDlgAux::bbtnOkClick()
{
    if (!editando())
        return;
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    const TMesAno competencia = mes(medtMesAno);
    if (!competencia.valido())
        SetaErroBotaoOk(erros, QStringLiteral("Competência."), -1, medtMesAno);
    if (cboTipo->currentIndex() < 0)
        SetaErroBotaoOk(erros, QStringLiteral("Dedução GPS."), -1, cboTipo);
    if (dbedtSequencia->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Sequencia."), -1, dbedtSequencia);
    // Stops here because the second round depends on a valid competence and a chosen type. When it
    // passes, erros is empty and can be used again.
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;

    vcl::Field& perInicial = m_gps->fieldByName(QStringLiteral("PER_INICIAL"));
    vcl::Field& perFinal = m_gps->fieldByName(QStringLiteral("PER_FINAL"));
    if (!retencao()) {
        const TMesAno inicio = mes(medtPeriodoInicial);
        const TMesAno fim = mes(medtPeriodoFinal);
        if (!inicio.valido())
            SetaErroBotaoOk(erros, QStringLiteral("Inicio Período."), -1, medtPeriodoInicial);
        if (!fim.valido())
            SetaErroBotaoOk(erros, QStringLiteral("Fim Período."), -1, medtPeriodoFinal);
        if (ExibeErrosBotaoOk(erros, nullptr, this))
            return;
        // With the next test this keeps start <= end <= competence, so the start needs no
        // comparison of its own with the competence. Equal months pass in both tests.
        if (fim.ordem() > competencia.ordem()) {
            MsgInformacao(QStringLiteral("O fim do período não pode ser superior à competência informada."), this);
            medtPeriodoFinal->setFocus();
            return;
        }
        if (inicio.ordem() > fim.ordem()) {
            MsgAviso(QStringLiteral("O início período não pode ser superior ao fim do período informado."), this);
            medtPeriodoFinal->setFocus();
            return;
        }
        perInicial.setValue(inicio.periodo());
        m_gps->fieldByName(QStringLiteral("FLAG_PER_INICIAL_13")).setValue(inicio.flag());
        perFinal.setValue(fim.periodo());
        m_gps->fieldByName(QStringLiteral("FLAG_PER_FINAL_13")).setValue(fim.flag());
    } else {
        // 0 is reserved for compensations. toInt() also gives 0 for text that is not a number, so
        // such text is refused too.
        if (dbedtSequencia->text().trimmed().toInt() == 0)
            SetaErroBotaoOk(erros, QStringLiteral("Sequência."), -1, dbedtSequencia);
        // A rate of zero is accepted; only a negative one is refused.
        if (m_gps->fieldByName(QStringLiteral("ALIQ_REC_NF")).asDouble() < 0)
            SetaErroBotaoOk(erros, QStringLiteral("Alíquota."), -1, RxDBCalcEditAliquota);
        if (ExibeErrosBotaoOk(erros, nullptr, this))
            return;
        // Leaves the period null for a retention and sets both flags to "0", so no month from an
        // earlier type remains in the row.
        perInicial.clear();
        perFinal.clear();
        m_gps->fieldByName(QStringLiteral("FLAG_PER_INICIAL_13")).setValue(QStringLiteral("0"));
        m_gps->fieldByName(QStringLiteral("FLAG_PER_FINAL_13")).setValue(QStringLiteral("0"));
    }
    // The owner and the key are filled in just before the post: the cost centre's id comes from
    // its own record and the company from the form.
    m_gps->fieldByName(QStringLiteral("ID_CUSTO")).setValue(m_cadastro->tab.fieldByName(QStringLiteral("ID_CUSTO")).value());
    m_gps->fieldByName(QStringLiteral("ID_EMPRESA")).setValue(m_cadastro->IdEmpresaCusto);
    m_gps->fieldByName(QStringLiteral("DATA")).setValue(competencia.competencia());
    m_gps->fieldByName(QStringLiteral("FLAG_DATA_13")).setValue(competencia.flag());
    // Taken from the text box, the same source the checks above used; "00" becomes 0.
    m_gps->fieldByName(QStringLiteral("SEQUENCIA")).setValue(dbedtSequencia->text().trimmed().toInt());
    try {
        // Both failures return with the dialog open, so the user can correct the line. A repeated
        // key sends the focus to the month, which is part of that key.
        m_gps->post();
    } catch (const vcl::KeyViolation&) {
        MsgAviso(QStringLiteral("Configuração já existente. Verifique!"), this);
        medtMesAno->setFocus();
        return;
    } catch (const vcl::RecordSetError& e) {
        MessageBox(QString::fromStdString(e.what()), ApplicationTitle(), TMsgIcone::Erro, mbOK, mbOK, this);
        return;
    }
    // Set before accept() so that FormCloseQuery does not ask about a line that has just been
    // posted.
    m_fechando = true;
    accept();
}

void TfrmCentroCustoCadDlgAux::bbtnCancelaClick() { reject(); }

bool TfrmCentroCustoCadDlgAux::FormCloseQuery()
{
    // Cancel, Esc and the window's close box alike: what was typed is not dropped unasked.
    if (m_fechando || !m_gps)
        return true;
    // The month boxes are not bound to the row, so modified() cannot see text typed in them and
    // they are tested separately.
    const bool alterado = digitado(medtMesAno) || digitado(medtPeriodoInicial) || digitado(medtPeriodoFinal)
        || m_gps->modified();
    if (alterado
        && MessageBox(QStringLiteral("Deseja cancelar operação ?"), QStringLiteral("Confirmação !"),
                      TMsgIcone::Pergunta, mbYes | mbNo, mbYes, this)
               != mbYes)
        return false;
    // Drops an appended line or restores the stored values of an edited one, so tabGPS is not left
    // in the middle of an edit.
    if (editando())
        m_gps->cancel();
    return true;
}
