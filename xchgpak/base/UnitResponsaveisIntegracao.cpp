/*
 * Holds the choice of one responsible person as three fields that change together: the code, the
 * name and a hidden id. For a single company Seleciona fills them from the database; for a list
 * the user types a code, which Exit checks on leaving the field, or picks one through ButtonClick.
 * The owning form drives Habilita and Seleciona when its selection changes. Whatever finds no
 * person ends with the three fields empty, so that an id does not remain beside another code.
 */
#include "base/UnitResponsaveisIntegracao.h"

#include <QLineEdit>

#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoesEdit.h"
#include "lookups/UnitConsultas.h"

namespace {

// In the same order as the controls handed to ConsultaSocContResp: code, name, id. Changing one
// order without the other would mix the fields.
const QStringList ColunasResponsavel{QStringLiteral("codigo"), QStringLiteral("nome"), QStringLiteral("id")};

}  // namespace

TResponsaveisIntegracao::TResponsaveisIntegracao(const QString& titulo, QWidget* cancela, QWidget* parent,
                                                 TTipoResponsavel tipo)
    : QGroupBox(titulo, parent), m_cancela(cancela), m_tipo(tipo)
{
    setObjectName(QStringLiteral("gpbResponsaveis"));
    TMontador m(this, nullptr);
    // This call also creates the name field through the pointer passed to it, so it has to precede
    // any use of edtResponsaveisDescricaoIntegracoes.
    cbResponsaveisIntegracoes = Largura(m.codigo("cbResponsaveisIntegracoes", QStringLiteral("9999;0;_"),
                                                 &edtResponsaveisDescricaoIntegracoes,
                                                 "edtResponsaveisDescricaoIntegracoes"),
                                        70);
    Dica(cbResponsaveisIntegracoes, QString::fromUtf8("Código Responsável Integrações|Informe o código do responsável pelas "
                                                      "integrações. F2 - Consulta."));
    cbResponsaveisIntegracoes->setMaxLength(4);
    edtResponsaveisDescricaoIntegracoes->setEnabled(false);
    edtResponsaveisIdIntegracoes = m.descricao("edtResponsaveisIdIntegracoes");
    edtResponsaveisIdIntegracoes->hide();
    m.poeCodigo(QString(), cbResponsaveisIntegracoes, edtResponsaveisDescricaoIntegracoes);
    m.fim();
    connect(cbResponsaveisIntegracoes, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this] { ButtonClick(); }));
    // The signal carries the control about to receive the focus, which Exit needs to recognise the
    // cancel button.
    connect(cbResponsaveisIntegracoes, &vcl::MaskEdit::onExit, this,
            Protegido(this, [this](QWidget* proximo) { Exit(proximo); }));
}

void TResponsaveisIntegracao::Habilita(bool fila)
{
    setEnabled(fila);
    // The code field's own state is set besides the group's, and Exit reads it to know whether the
    // code was open to typing.
    cbResponsaveisIntegracoes->setEnabled(fila);
}

void TResponsaveisIntegracao::limpa()
{
    cbResponsaveisIntegracoes->setFieldText(QString());
    edtResponsaveisDescricaoIntegracoes->clear();
    edtResponsaveisIdIntegracoes->clear();
}

void TResponsaveisIntegracao::Seleciona(qint64 idEmpresa)
{
    // Emptied before anything else, so that a list, or a company with no person configured, does
    // not keep the previous company's person.
    limpa();
    if (idEmpresa < 0)
        return;
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    // Both queries name their columns alike, the contact's id being returned as
    // ID_RESP_INTEGRACOES, so the reading below serves both kinds; a change of alias must be made
    // in both. The inner join gives no row when the company names nobody, and distinct folds rows
    // naming the same person into one.
    vcl::Query q(tr, m_tipo == TTipoResponsavel::Integracoes
                         ? QStringLiteral("select distinct GE_EMPRESAS_FOLHA.ID_RESP_INTEGRACOES, GE_RESPONSAVEIS.CODIGO as COD_RESP,"
                                          " GE_RESPONSAVEIS.NOME as NOM_RESP from GE_EMPRESAS_FOLHA"
                                          " inner join GE_RESPONSAVEIS on GE_RESPONSAVEIS.ID = GE_EMPRESAS_FOLHA.ID_RESP_INTEGRACOES"
                                          " where GE_EMPRESAS_FOLHA.ID_EMPRESA = :id_empresa")
                         : QStringLiteral("select distinct GE_EMPRESAS_FOLHA.ID_RESP_CONTATO_DIRF as ID_RESP_INTEGRACOES,"
                                          " GE_RESPONSAVEIS.CODIGO as COD_RESP, GE_RESPONSAVEIS.NOME as NOM_RESP from GE_EMPRESAS_FOLHA"
                                          " inner join GE_RESPONSAVEIS on GE_RESPONSAVEIS.ID = GE_EMPRESAS_FOLHA.ID_RESP_CONTATO_DIRF"
                                          " where GE_EMPRESAS_FOLHA.ID_EMPRESA = :id_empresa"));
    q.setParam(QStringLiteral("id_empresa"), idEmpresa);
    q.open();
    // Only the first row is used.
    if (!q.next())
        return;  // no person configured for the company
    cbResponsaveisIntegracoes->setFieldText(q.asString(QStringLiteral("COD_RESP")));
    edtResponsaveisDescricaoIntegracoes->setText(q.asString(QStringLiteral("NOM_RESP")));
    edtResponsaveisIdIntegracoes->setText(q.asString(QStringLiteral("ID_RESP_INTEGRACOES")));
}

// Passes the same controls and columns as Exit, but in pure lookup mode, and leaves the fields as
// they are when the lookup returns.
void TResponsaveisIntegracao::ButtonClick()
{
    ConsultaSocContResp({cbResponsaveisIntegracoes, edtResponsaveisDescricaoIntegracoes, edtResponsaveisIdIntegracoes},
                        ColunasResponsavel, false, 3, pvConsulta, nullptr, nullptr);
}

void TResponsaveisIntegracao::Exit(QWidget* proximo)
{
    // Leaving for the cancel button must not open a lookup or a message over a form being
    // abandoned. The pointer is only compared, so a null one simply goes on to the check.
    if (proximo == m_cancela)
        return;
    // A disabled field holds what Seleciona put there, so it is not reformatted.
    if (cbResponsaveisIntegracoes->isEnabled())
        cbResponsaveisIntegracoes->setFieldText(Str0Mask(cbResponsaveisIntegracoes));
    // A code that ends without a person is removed, and the name and id with it.
    if (!ConsultaSocContResp({cbResponsaveisIntegracoes, edtResponsaveisDescricaoIntegracoes, edtResponsaveisIdIntegracoes},
                             ColunasResponsavel, false, 5, pvVerificaOuConsulta, nullptr, nullptr))
        limpa();
}
