/*
 * Runs a modal dialog over one line of a record set it is handed and does not own. DefineLinha
 * stores that set and binds the controls to it; it has to run before GravaLinha, which posts
 * through the stored pointer without testing it. A successful post raises m_gravado, and
 * FormCloseQuery reads that flag to tell a finished dialog from an abandoned one, whose line it
 * cancels.
 */
#include "forms/UnitPadraoCadDlgAux.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/FieldLink.h"
#include "dataset/RecordSet.h"
#include "forms/UnitFuncoesForm.h"

TfrmPadraoCadDlgAux::TfrmPadraoCadDlgAux(QWidget* parent) : TFormPadrao(parent)
{
    auto* root = new QVBoxLayout(this);
    LblCabecalho = new QLabel(this);
    QFont negrito = LblCabecalho->font();
    negrito.setBold(true);
    LblCabecalho->setFont(negrito);
    LblCabecalho->hide();
    root->addWidget(LblCabecalho);
    pnlCampos = new QWidget(this);
    m_campos = new QVBoxLayout(pnlCampos);
    m_campos->setContentsMargins(0, 0, 0, 0);
    root->addWidget(pnlCampos, 1);
    MontaBotoesOkCancela(root, bbtnOk, bbtnCancela, &stbCadastro);
    ConectaBotao(bbtnOk, [this] { bbtnOkClick(); });
    connect(bbtnCancela, &QPushButton::clicked, this, [this] { bbtnCancelaClick(); });
}

void TfrmPadraoCadDlgAux::HintAlterado() { MostraHint(stbCadastro); }

void TfrmPadraoCadDlgAux::Identifica_Empresa(const QString& codigo, const QString& nomeReduzido)
{
    LblCabecalho->setText(QStringLiteral("EMPRESA: %1 - %2").arg(codigo, nomeReduzido));
    LblCabecalho->show();
}

void TfrmPadraoCadDlgAux::Identifica_funcSade(const QString& tipo, const QString& codigo, const QString& nomeReduzido)
{
    LblCabecalho->setText(QStringLiteral("%1: %2 - %3").arg(tipo.toUpper(), codigo, nomeReduzido));
    LblCabecalho->show();
}

// Binds just the links that name a column and have no set yet, so a control tied to another set
// keeps it. m_gravado is cleared because a flag left from an earlier line would let FormCloseQuery
// close without cancelling this one.
void TfrmPadraoCadDlgAux::DefineLinha(vcl::RecordSet* linhas, bool novo)
{
    m_linhas = linhas;
    m_novo = novo;
    m_gravado = false;
    // The controls were declared over their columns before the line was known: they edit it now.
    for (auto* link : pnlCampos->findChildren<vcl::FieldLink*>())
        if (!link->dataSet() && !link->fieldName().isEmpty())
            link->setDataSet(linhas);
    stbCadastro->showMessage(novo ? QStringLiteral("Modo : Inclusão") : QStringLiteral("Modo : Alteração"));
}

void TfrmPadraoCadDlgAux::AbertoSemCadastro()
{
    setEnabled(false);
    // The message waits until control is back in the event loop; the timer is tied to this dialog,
    // so nothing runs if it is destroyed first.
    QTimer::singleShot(0, this, [this] {
        MsgInformacao(QStringLiteral("Esta janela é aberta a partir do seu cadastro."), this);
        QDialog::done(QDialog::Rejected);
    });
}

bool TfrmPadraoCadDlgAux::editando() const
{
    return m_linhas
        && (m_linhas->state() == vcl::DataSetState::Insert || m_linhas->state() == vcl::DataSetState::Edit);
}

bool TfrmPadraoCadDlgAux::alterado() const { return m_linhas && m_linhas->modified(); }

bool TfrmPadraoCadDlgAux::GravaLinha(const QString& aviso, QWidget* foco)
{
    try {
        m_linhas->post();
    } catch (const vcl::KeyViolation&) {
        MsgAviso(aviso, this);
        if (foco && foco->isEnabled())
            foco->setFocus();
        return false;
    } catch (const vcl::RecordSetError& e) {
        MessageBox(QString::fromStdString(e.what()), ApplicationTitle(), TMsgIcone::Erro, mbOK, mbOK, this);
        return false;
    }
    // Set before accept(), so a close query raised by the closing finds the line posted and
    // neither asks nor cancels it.
    m_gravado = true;
    accept();
    return true;
}

bool TfrmPadraoCadDlgAux::FormCloseQuery()
{
    if (m_gravado || !m_linhas)
        return true;
    // An untouched new line is cancelled below without a question; any answer but Yes returns
    // false and leaves the line in insert or edit.
    if (editando() && alterado()
        && MessageBox(QStringLiteral("Deseja cancelar operação ?"), QStringLiteral("Confirmação !"),
                      TMsgIcone::Pergunta, mbYes | mbNo, mbYes, this)
               != mbYes)
        return false;
    if (editando())
        m_linhas->cancel();
    return true;
}
