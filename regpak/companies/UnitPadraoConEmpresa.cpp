/*
 * Ties a list dialog to one company: DefineEmpresa fills the header label and sets a standing
 * condition on the company column named in the constructor, so it must run before the dialog is
 * shown. AbreListaEmpresa calls it once SemEmpresaEscolhida has let the id pass.
 */
#include "companies/UnitPadraoConEmpresa.h"

#include <QLabel>
#include <QVBoxLayout>

#include "Mensagens.h"

TfrmPadraoConEmpresa::TfrmPadraoConEmpresa(const QString& colunaEmpresa, QWidget* parent)
    : TfrmPadraoCon(parent), m_colunaEmpresa(colunaEmpresa)
{
    lblEmpresa = new QLabel(this);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    // static_cast does not check the type, so the base form's layout must be a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, lblEmpresa);
    SemRelatorio();
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint);
}

void TfrmPadraoConEmpresa::DefineEmpresa(qint64 id, const QString& codigo, const QString& nomeReduzido)
{
    IdEmpresa = id;
    CodigoEmpresa = codigo;
    NomeEmpresa = nomeReduzido;
    lblEmpresa->setText(QStringLiteral("EMPRESA:  ") + codigo + QStringLiteral("  -  ") + nomeReduzido);
    // A fixed condition, so that no search or reload leaves the company.
    Datalink.SetFiltro(m_colunaEmpresa + QStringLiteral(" = :ID_EMPRESA_LISTA"),
                       {{QStringLiteral("ID_EMPRESA_LISTA"), id}});
}

void TfrmPadraoConEmpresa::mnuAlterarClick()
{
    if (!tab.isActive() || tab.isEmpty())
        return;
    AbreCadastroEmpresa(false);
}

bool SemEmpresaEscolhida(qint64 idEmpresa, QWidget* parent)
{
    // Zero, the initial IdEmpresa, and negative ids both count as no company.
    if (idEmpresa > 0)
        return false;
    MsgInformacao(QStringLiteral("Nenhuma empresa cadastrada!"), parent);
    return true;
}
