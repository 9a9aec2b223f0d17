/*
 * Drives an edit form for a code and a long description from one settings record, so a new table
 * needs new values and no new logic. The constructor keeps the record, builds the fields from it
 * and points the dataset at the table; the two lookup methods later call the function stored in
 * it. On OK the description is checked, the search key is derived from it and Grava saves the
 * record.
 */
#include "companies/UnitCBOCad.h"

#include <QFormLayout>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "forms/UnitMontador.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmCBOCad, "Cadastro de C.B.O.", Empresas);

namespace {
// Equals the tamanhoPesquisa that the CBO and fiscal CNAE lists set for searching this column;
// keep them in step.
constexpr int TamanhoChaveDescricao = 80;
}

TfrmCodigosOficiaisCad::TfrmCodigosOficiaisCad(TCadastroCodigosOficiais cadastro, QWidget* parent)
    : TfrmPadraoCadCodigo(parent), m_cadastro(std::move(cadastro))
{
    // The parameter was moved from in the initializer list, so the body reads m_cadastro only.
    setWindowTitle(m_cadastro.titulo);
    TMontador m(pnlCampos, campos(), &tab);
    dbMemoDescricao = m.memo("dbMemoDescricao", m_cadastro.campoDescricao);
    m.poe(QStringLiteral("Descrição "), dbMemoDescricao);
    DefineCodigo(QStringLiteral("CODIGO"), m_cadastro.largura, m_cadastro.mascara, QStringLiteral("Código "));
    dbedtCodigo->setUpperCase(m_cadastro.codigoMaiusculo);
    edicaoDescricao = dbMemoDescricao;

    Datalink.SetSQL(m_cadastro.sql);
    Datalink.GetKeyParams() = QStringList{QStringLiteral("CODIGO")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};
    DataSetProvider.setUpdateTable(m_cadastro.tabela);
    DataSetProvider.setKeyFields(QStringLiteral("CODIGO"));
    resize(480, 220);
}

bool TfrmCodigosOficiaisCad::ConsultaPropria()
{
    // This check passes the form's own Datalink, while the pick below passes none.
    return m_cadastro.consulta({dbedtCodigo}, {QStringLiteral("CODIGO")}, m_cadastro.flagPropria, 3, 2, &Datalink,
                               nullptr);
}

bool TfrmCodigosOficiaisCad::ConsultaEscolha()
{
    return m_cadastro.consulta({dbedtCodigo}, {QStringLiteral("CODIGO")}, true, 1, 0, nullptr, nullptr);
}

bool TfrmCodigosOficiaisCad::bbtnOkClick()
{
    const QString descricao = dbMemoDescricao->toPlainText();
    // Trimming serves the test only: a text of blanks is refused, but the key below is cut from
    // the untrimmed text.
    if (descricao.trimmed().isEmpty()) {
        if (m_cadastro.mensagemAviso)
            MsgAviso(m_cadastro.mensagemDescricao, this);
        else
            MsgInformacao(m_cadastro.mensagemDescricao, this);
        dbMemoDescricao->setFocus();
        return false;
    }
    // An insert or edit already under way is left as it is; only a browsing dataset has to be
    // switched before a field is set.
    if (tab.state() == vcl::DataSetState::Browse)
        tab.edit();
    // The description is kept whole; its first characters are the search key.
    tab.fieldByName(QStringLiteral("CHAVE_DESCRICAO")).setValue(descricao.left(TamanhoChaveDescricao));
    return Grava();
}

// Six digits with a hyphen that is shown but not stored: 123456 appears as 1234-56.
TfrmCBOCad::TfrmCBOCad(QWidget* parent)
    : TfrmCodigosOficiaisCad({.titulo = QStringLiteral("Cadastro de C.B.O."),
                              .tabela = QStringLiteral("FP_CBO"),
                              .sql = QStringLiteral("SELECT CODIGO, DESCRI_CBO, CHAVE_DESCRICAO FROM FP_CBO"),
                              .mascara = QStringLiteral("9999\\-99;0;_"),
                              .largura = 6,
                              .campoDescricao = QStringLiteral("DESCRI_CBO"),
                              .mensagemDescricao = QStringLiteral("Informar uma descrição válida para o C.B.O."),
                              .mensagemAviso = true,
                              .consulta = ConsultaCBO,
                              .flagPropria = true},
                             parent)
{
}
