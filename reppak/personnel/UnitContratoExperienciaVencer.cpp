#include "personnel/UnitContratoExperienciaVencer.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>

#include "controls/DBControls.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmContratoExperienciaVencer, "Contrato Experiência a vencer", Documentos);

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

TfrmContratoExperienciaVencer::TfrmContratoExperienciaVencer(QWidget* parent)
    : TfrmRelatorioSelecao(s("Contrato Experiência a vencer"), parent)
{
    lblDtRef->setText(s("Mês/Ano Referência"));
    Dica(dtRef, s("Data Referência|Informe Mês/Ano de referência."));
    // every insured person of the companies and cost centres
    gbFuncionarios->hide();
    cbOrdem->setItems({s("Alfabética"), s("Código de Funcionário")});
    Dica(cbOrdem, s("Ordem|Informe a ordem de impressão dos dados."));
    DefineOpcao(tabOpcoes, "ORDEM", QStringLiteral("A"));
    SeparacaoOrdenaPorCentro();
}

QString TfrmContratoExperienciaVencer::Statement(QVariantMap& valores) const
{
    TSQLCondicoes c = CondicaoEmpresas(QStringLiteral("funcionarios_sade_view.id_empresa"));
    c.e(QStringLiteral("contrato.mes_contrato_vencer = :MES_ANO"), {{QStringLiteral("MES_ANO"), MesReferencia()}});
    c.e(CondicaoCentros(QStringLiteral("funcionarios_sade_view.id_centro_custo")));
    valores = c.parametros();
    // the salary and the job title at the month's end
    valores.insert(QStringLiteral("DATA_REFERENCIA"), get_Periodo().Fim);
    return QStringLiteral(
               "select ge_empresas.codigo as COD_EMP, ge_empresas.nome_red as NOME_EMP,"
               " case ge_empresas.tipo_doc when '3' then 'C.N.P.J' when '2' then 'C.E.I.' when '1' then 'C.P.F.' end"
               " as TIPO_DOC,"
               " ge_empresas.num_doc, ge_empresas.endereco, ge_empresas.numero, ge_empresas.complemento,"
               " ge_cidades.nome, ge_cidades.uf,"
               " funcionarios_sade_view.codigo as CODIGO_FUNC, ge_pessoas.nome_red as NOME_FUNC,"
               " fp_centro_custo.c_custo as CODIGO_CC, fp_centro_custo.nome as CENTROCUSTO,"
               " (select busca_salario.salario from busca_salario(:DATA_REFERENCIA, funcionarios_sade_view.id)) as SALARIO,"
               " (select busca_salario.nome_cargo from busca_salario(:DATA_REFERENCIA, funcionarios_sade_view.id)) as CARGO,"
               " funcionarios_sade_view.data_admissao, contrato.data_contrato_vencer, contrato.data_contrato_prorrogacao"
               " from funcionarios_sade_view"
               " inner join ge_empresas on ge_empresas.id = funcionarios_sade_view.id_empresa"
               // a company whose city is not yet registered still prints
               " left join ge_cidades on ge_cidades.id = ge_empresas.id_cidade"
               " inner join ge_pessoas on ge_pessoas.id = funcionarios_sade_view.id_pessoas"
               " left join fp_centro_custo on fp_centro_custo.id = funcionarios_sade_view.id_centro_custo"
               " left join get_contrato_experiencia_vencer(funcionarios_sade_view.id) contrato on 1 = 1"
               " where ")
           + c.texto() + QStringLiteral(" order by ge_empresas.codigo, ")
           + (ordenaCC() || separaCC() ? QStringLiteral("fp_centro_custo.c_custo nulls first, ") : QString())
           + (ordemAlfabetica() ? QStringLiteral("ge_pessoas.nome_red, ") : QString())
           + QStringLiteral("funcionarios_sade_view.codigo");
}

void TfrmContratoExperienciaVencer::Variaveis(vcl::Report& relatorio) const
{
    relatorio.setVariable(QStringLiteral("mesAnoReferencia"), MesReferencia());
}
