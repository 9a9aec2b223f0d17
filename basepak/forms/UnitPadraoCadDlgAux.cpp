#include "forms/UnitPadraoCadDlgAux.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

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
