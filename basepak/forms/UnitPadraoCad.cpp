#include "forms/UnitPadraoCad.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "dataset/RecordChangedError.h"
#include "core/GlobalDataModule.h"
#include "forms/UnitErroGravacao.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "helpers/UnitFuncoes.h"

TfrmPadraoCad::TfrmPadraoCad(QWidget* parent)
    : TFormPadrao(parent),
      IBTransaction(GlobalDataModule.IBGeral),
      DataSetProvider(IBTransaction),
      Datalink(IBTransaction, tab, DataSetProvider)
{
    // Reads hold nothing back; the save writes in a transaction that lives only while it runs.
    IBTransaction.setReadOnly(true);
    auto* root = new QVBoxLayout(this);
    // A form taller than the screen scrolls its fields; OK and Cancel stay in sight below them.
    auto* rolagem = new QScrollArea(this);
    rolagem->setObjectName(QStringLiteral("rolagemCampos"));
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setFocusPolicy(Qt::NoFocus);  // the first focus goes to the first field
    pnlCampos = new QWidget(rolagem);
    m_campos = new QVBoxLayout(pnlCampos);
    m_campos->setContentsMargins(0, 0, 0, 0);
    rolagem->setWidget(pnlCampos);
    root->addWidget(rolagem, 1);
    MontaBotoesOkCancela(root, bbtnOk, bbtnCancela, &stbCadastro);

    ConectaBotao(bbtnOk, [this] { bbtnOkClick(); });
    connect(bbtnCancela, &QPushButton::clicked, this, Protegido(this, [this] { bbtnCancelaClick(); }));
    connect(&tab, &vcl::RecordSet::stateChanged, this, [this] { AtualizaModo(); });
    tab.afterInsert = [this](vcl::RecordSet& rs) {
        // A new record carries the provisional id until the apply draws the real one.
        if (vcl::Field* id = rs.findField(QStringLiteral("ID")); id && id->isNull())
            id->setValue(qint64(-1));
        tabAfterInsert();
    };
}

TfrmPadraoCad::~TfrmPadraoCad() = default;

void TfrmPadraoCad::HintAlterado() { MostraHint(stbCadastro); }

void TfrmPadraoCad::FormShow()
{
    // A caller that already opened the record (a lookup's quick-add, which writes the typed code
    // into the new record before showing) keeps it.
    if (tab.isActive())
        AtualizaModo();
    else
        AbreRegistro();
}

void TfrmPadraoCad::AbreRegistro()
{
    try {
        Datalink.LoadQuery();
    } catch (const vcl::ConnectionLostError&) {
        TrataExcecao(this);
    } catch (const vcl::DatabaseError& e) {
        MostraErroGravacao(e);
    }
    AtualizaModo();
}

void TfrmPadraoCad::CarregaRegistro(const QStringList& valoresChave)
{
    tab.cancel();
    Datalink.GetKeyParamsValues() = valoresChave;
    AbreRegistro();
}

void TfrmPadraoCad::AtualizaModo()
{
    if (tab.state() == vcl::DataSetState::Insert || tab.state() == vcl::DataSetState::Edit)
        stbCadastro->showMessage(registroNovo() ? QStringLiteral("Modo : Inclusão") : QStringLiteral("Modo : Alteração"));
}

QString TfrmPadraoCad::RotuloCampo(const QString& campo) const
{
    return RotuloDoCampo(this, campo);
}

namespace {
// Set while OK runs when the user chose to reload a row another user changed: the reload waits
// until the save is over (the form holds no member for it).
const char* const Recarregar = "folhaRecarregar";

// A save refused because another user changed or removed the row: says so and asks whether to
// reload it. False for any other refusal.
bool ofereceRecarga(TfrmPadraoCad* form, const vcl::DatabaseError& erro)
{
    if (!dynamic_cast<const vcl::RecordChangedError*>(&erro))
        return false;
    // Saving again would meet the same changed row: the way on is the row as it now is.
    const bool recarrega = PerguntaRecarregarRegistro(erro, QStringLiteral("As alterações digitadas serão perdidas."), form);
    form->setProperty(Recarregar, recarrega);
    return true;
}
}  // namespace

void TfrmPadraoCad::MostraErroGravacao(const vcl::DatabaseError& erro)
{
    if (ofereceRecarga(this, erro))
        return;
    ExibeErroGravacao(erro.className(),
                      TraduzErroGravacao(erro, &IBTransaction.database(), [this](const QString& c) { return RotuloCampo(c); }),
                      this);
}

void TfrmPadraoCad::MostraErroGravacao(const vcl::ReconcileError& erro)
{
    if (ofereceRecarga(this, erro.error()))
        return;
    ExibeErroGravacao(erro.error().className(),
                      TraduzErroGravacao(erro, &IBTransaction.database(), [this](const QString& c) { return RotuloCampo(c); }),
                      this);
}

void TfrmPadraoCad::MostraErroGravacao(const QString& classe, const QString& mensagem, const QString& detalhes)
{
    ExibeErroGravacao(classe, {mensagem, detalhes}, this);
}

void TfrmPadraoCad::ChecaCodigoNovo(TErrosBotaoOk& erros, const QString& rotulo, int pagina, vcl::MaskEdit* edit,
                                    const QString& campo, int largura, bool recusaZero,
                                    const QStringList& outrasChaves, bool numerico)
{
    if (!registroNovo())
        return;
    const QString digitado = TiraMask(edit->fieldText()).remove(QLatin1Char(' '));
    if (digitado.isEmpty())
        return;
    bool numero = !numerico;
    const qint64 valor = numerico ? digitado.toLongLong(&numero) : 1;
    const QString codigo = largura > 0 ? Strzero(digitado, largura) : digitado;
    if (vcl::Field* f = tab.findField(campo); f && f->asString() != codigo)
        f->setText(codigo);
    bool existe = false;
    try {
        existe = numero && Datalink.Existe(QStringList{codigo} + outrasChaves);
    } catch (const vcl::DatabaseError&) {
        // The apply reports what the database refuses.
    }
    if (!numero || (recusaZero && valor == 0))
        SetaErroBotaoOk(erros, rotulo, pagina, edit);
    else if (existe)
        // stored meanwhile, by another clerk as a rule: said as the key says it
        erros.adicionaFrase(QStringLiteral("Já existe um registro com o mesmo valor em ") + rotulo, pagina, edit);
}

bool TfrmPadraoCad::bbtnOkClick()
{
    setProperty(Recarregar, false);
    const bool gravado = [this] {
        const bool novo = registroNovo();
        try {
            if (tab.state() == vcl::DataSetState::Insert || tab.state() == vcl::DataSetState::Edit)
                tab.post();
        } catch (const vcl::KeyViolation& e) {
            MostraErroGravacao(QStringLiteral("EDBClient"), QStringLiteral("Já existe um registro com esta chave."),
                               e.indexName());
            return false;
        } catch (const vcl::RecordSetError& e) {
            MostraErroGravacao(QStringLiteral("EDatabaseError"), QString::fromStdString(e.what()), QString());
            return false;
        }

        vcl::ApplyResult resultado;
        try {
            vcl::Transaction gravacao(IBTransaction.database());
            if (!GravaAntes(gravacao)) {
                if (!tab.isEmpty())
                    tab.edit();
                return false;
            }
            resultado = DataSetProvider.applyUpdates(tab, gravacao, 0);
        } catch (const vcl::DatabaseError& e) {
            // The record stays as typed: after a reconnection the same OK saves it.
            if (!tab.isEmpty())
                tab.edit();
            if (dynamic_cast<const vcl::ConnectionLostError*>(&e))
                OfereceReconexao(this);
            else
                MostraErroGravacao(e);
            return false;
        }
        if (!resultado.ok()) {
            // Nothing was written: the user's record goes back to its mode to be fixed.
            const auto& erro = resultado.errors.front();
            MostraErroGravacao(erro);
            if (!tab.isEmpty())
                tab.edit();
            return false;
        }

        GravouAntes();
        if (novo && !bCadastroAuxiliar && !bFechaAposIncluir) {
            // Continuous entry: the next new record.
            QStringList vazios;
            for (int i = 0; i < Datalink.GetKeyParams().size(); ++i)
                vazios << QString();
            Datalink.GetKeyParamsValues() = vazios;
            AbreRegistro();
            // what a field keeps for the next record (a bank, a date) is no new typing to ask about
            for (QLineEdit* e : findChildren<QLineEdit*>())
                e->setModified(false);
            return true;
        }
        m_fechando = true;
        accept();
        return true;
    }();
    if (property(Recarregar).toBool()) {
        setProperty(Recarregar, false);
        tab.cancel();
        tab.cancelUpdates();
        AbreRegistro();
    }
    return gravado;
}

void TfrmPadraoCad::bbtnCancelaClick()
{
    if (MessageBox(QStringLiteral("Deseja cancelar operação ?"), QStringLiteral("Confirmação !"), TMsgIcone::Pergunta,
                   mbYes | mbNo, mbYes, this)
        != mbYes)
        return;
    tab.cancel();
    tab.cancelUpdates();
    m_fechando = true;
    QDialog::reject();
}

namespace {
// Text the user typed into an edit of the form that writes no field as it is typed (a code read
// on leaving, a bank chosen by its number): it is lost on closing as much as a field's.
bool textoDigitado(const QWidget* form)
{
    for (const QLineEdit* e : form->findChildren<QLineEdit*>()) {
        if (!e->isModified() || e->isReadOnly() || !e->isEnabled() || !e->isVisible())
            continue;
        const auto* m = qobject_cast<const vcl::MaskEdit*>(e);
        if (!(m ? m->fieldText() : e->text()).trimmed().isEmpty())
            return true;
    }
    return false;
}
}  // namespace

QVariantList TfrmPadraoCad::valoresDoRegistro() const
{
    QVariantList valores;
    if (!tab.isActive())
        return valores;
    for (int i = 0; i < tab.fieldCount(); ++i)
        valores << tab.field(i).value();
    return valores;
}

void TfrmPadraoCad::showEvent(QShowEvent* event)
{
    TFormPadrao::showEvent(event);
    if (!m_mostrado) {
        m_mostrado = true;
        m_comoMostrado = valoresDoRegistro();
    }
}

bool TfrmPadraoCad::FormCloseQuery()
{
    if (m_fechando)
        return true;
    // a record still as it was shown (the form's own defaults and fills) holds nothing to lose
    const bool registroAlterado = tab.modified() && valoresDoRegistro() != m_comoMostrado;
    const bool alterado = registroAlterado || tab.hasPendingChanges() || textoDigitado(this);
    if (alterado
        && MessageBox(QStringLiteral("Deseja cancelar operação ?"), QStringLiteral("Confirmação !"),
                      TMsgIcone::Pergunta, mbYes | mbNo, mbYes, this)
               != mbYes)
        return false;
    tab.cancel();
    tab.cancelUpdates();
    return true;
}

