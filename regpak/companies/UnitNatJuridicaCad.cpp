/*
 * Provides a ready-made edit form for tables of code and description, and the legal-nature form
 * built on it. What differs between tables (title, SQL, mask, sizes, lookup) arrives in a
 * TCadastroCodigoDescricao, which the form keeps because its lookups are called long after
 * construction.
 */
#include "companies/UnitNatJuridicaCad.h"

#include <QFormLayout>

#include "controls/DBControls.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmNatJuridicaCad, "Cadastro de Natureza Jurídica", Empresas);

TfrmCodigoDescricaoCad::TfrmCodigoDescricaoCad(TCadastroCodigoDescricao cadastro, QWidget* parent)
    : TfrmPadraoCadCodigo(parent), m_cadastro(std::move(cadastro))
{
    // The parameter was moved from above, so everything from here on reads m_cadastro.
    setWindowTitle(m_cadastro.titulo);
    dbedtDescricao = DefineDescricao(QStringLiteral("DESCRICAO"), m_cadastro.tamanhoDescricao, QStringLiteral("Descrição "));
    DefineCodigo(QStringLiteral("CODIGO"), m_cadastro.largura, m_cadastro.mascara, QStringLiteral("Código "));

    Datalink.SetSQL(m_cadastro.sql);
    Datalink.GetKeyParams() = QStringList{QStringLiteral("CODIGO")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};
    DataSetProvider.setUpdateTable(m_cadastro.tabela);
    DataSetProvider.setKeyFields(QStringLiteral("CODIGO"));
    resize(520, 150);
}

// Passes this form's Datalink to the lookup, whereas ConsultaEscolha passes null and uses the
// configured processamentoEscolha.
bool TfrmCodigoDescricaoCad::ConsultaPropria() { return m_cadastro.consulta(dbedtCodigo, false, 3, 2, &Datalink); }

bool TfrmCodigoDescricaoCad::ConsultaEscolha()
{
    return m_cadastro.consulta(dbedtCodigo, true, 1, m_cadastro.processamentoEscolha, nullptr);
}

TfrmNatJuridicaCad::TfrmNatJuridicaCad(QWidget* parent)
    : TfrmCodigoDescricaoCad(
          {.titulo = QStringLiteral("Cadastro de Natureza Jurídica"),
           .tabela = QStringLiteral("GE_NATJUR"),
           .sql = QStringLiteral("SELECT CODIGO, DESCRICAO FROM GE_NATJUR"),
           .mascara = QStringLiteral("999\\-9;0;_"),
           .largura = 4,
           .tamanhoDescricao = 68,
           .consulta =
               [](vcl::DBComboEdit* e, bool flag, int modo, int processamento, TDatalinkCAD* link) {
                   // Adapts ConsultaNatJuridica to the signature the base form expects, fixing the
                   // CODIGO column. processamentoEscolha is not set here and stays 0.
                   return ConsultaNatJuridica({e}, {QStringLiteral("CODIGO")}, flag, modo, processamento, link,
                                              nullptr, "");
               }},
          parent)
{
}
