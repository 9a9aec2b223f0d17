#include "screens/UnitCalculo.h"

#include <QDateEdit>
#include <QLabel>

#include "registry/ClassRegistry.h"

// the selection over the stored movement: its own caption beside the screen that calculates
FOLHA_REGISTRA_CLASSE(TfrmCalculo, "Cálculo - Centros de custo do movimento", Calculo);

TfrmCalculo::TfrmCalculo(QWidget* parent) : TfrmPadraoSelecaoEmpFilaCCFunc(parent)
{
    setWindowTitle(QStringLiteral("Cálculo - Centros de custo do movimento"));
    lblTituloRelatorio->setText(QStringLiteral("Cálculo - Centros de custo do movimento"));
    lblDtRef->setText(QString::fromUtf8("Data de Referência"));
    dtRef->hide();
    pnlOrdem->hide();
}

QString TfrmCalculo::set_SQL_CCusto_Cabecalho() const
{
    return QStringLiteral(
        "select  fp_movimento_eventos.id_centro_custo as ID,  fp_centro_custo.c_custo,  fp_centro_custo.nome,  "
        "fp_funcionario_sade.id_empresa,  ge_empresas.nome_red as NOME_EMPRESA,  ge_empresas.codigo as COD_EMPRESA "
        "from  fp_movimento inner join  fp_movimento_eventos on fp_movimento_eventos.id_movimento = fp_movimento.id "
        "left join  fp_centro_custo on fp_centro_custo.id = fp_movimento_eventos.id_centro_custo inner join  "
        "fp_funcionario_sade on fp_funcionario_sade.id = fp_movimento.id_func_sade inner join  ge_empresas on "
        "ge_empresas.id = fp_funcionario_sade.id_empresa");
}

TSQLCondicoes TfrmCalculo::set_SQL_CCusto_Condicao() const
{
    const TPeriodoIniFin p = get_Periodo();
    TSQLCondicoes c(QStringLiteral("fp_movimento.data_ref between :DATA_INI and :DATA_FIM"),
                    {{QStringLiteral("DATA_INI"), p.Inicio}, {QStringLiteral("DATA_FIM"), p.Fim}});
    c.e(set_SQL_CCusto_Condicao_Empresa());
    c.e(set_SQL_Complemento(QStringLiteral("fp_movimento.complemento")));
    c.e(SQL_TipoPgto(QStringLiteral("fp_movimento.id_tp_pagamento")));
    return c;
}

TSQLCondicoes TfrmCalculo::set_SQL_CCusto_Condicao_Empresa() const
{
    if (EmpresasClientDataSet.empty())
        return {};
    return CondicaoEmpresas(QStringLiteral("fp_funcionario_sade.id_empresa"));
}

QString TfrmCalculo::set_SQL_CCusto_GroupBy() const
{
    return QStringLiteral(
        " group by  fp_movimento_eventos.id_centro_custo, fp_centro_custo.id,  fp_centro_custo.c_custo,  "
        "fp_centro_custo.nome ,fp_funcionario_sade.id_empresa,  ge_empresas.nome_red, ge_empresas.codigo  order by  "
        "fp_centro_custo.c_custo");
}

QString TfrmCalculo::SQL_CCusto() const
{
    return set_SQL_CCusto_Cabecalho() + QStringLiteral(" where ") + set_SQL_CCusto_Condicao().texto() +
           set_SQL_CCusto_GroupBy();
}
