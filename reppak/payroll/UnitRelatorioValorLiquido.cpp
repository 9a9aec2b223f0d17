/*
 * Sets up the net pay listing of a month's payroll by giving the base form its columns,
 * conditions, sort order and report variables. One selection of persons and payments serves twice:
 * with the net pay events added it picks the rows to print, and without them it yields the number
 * of persons who have no net pay. The grand total option is kept in tabRelatorio and read back
 * through opcao when the variables are set.
 */
#include "payroll/UnitRelatorioValorLiquido.h"

#include "controls/DBControls.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioValorLiquido, "Valor Liquido", Relatorios);

// the net pay of a month's payroll and that of a termination
const QList<int> TfrmRelatorioValorLiquido::SistemasLiquido{4350, 4750};

TfrmRelatorioValorLiquido::TfrmRelatorioValorLiquido(QWidget* parent)
    : TfrmRelatorioMovimento(QStringLiteral("Valor Liquido"), {QStringLiteral("TOTAL_GERAL")}, parent)
{
    grupo(QString(), [this](TMontador& m) {
        cbTotalizarClasse = m.caixa("cbTotalizarClasse", "TOTAL_GERAL", QStringLiteral("Total Geral"));
        m.poe(cbTotalizarClasse, 1);
    });
}

void TfrmRelatorioValorLiquido::cbSeparaCCustoClick()
{
    TfrmRelatorioMovimento::cbSeparaCCustoClick();
    // Index 0 is the choice that separates by cost centre. On another index the stored option is
    // set to N as well, since disabling the box alone would leave an earlier tick in force.
    const bool separa = cbSeparaCCusto->currentIndex() == 0;
    cbTotalizarClasse->setEnabled(separa);
    if (!separa)
        DefineOpcao(tabRelatorio, "TOTAL_GERAL", QStringLiteral("N"));
}

QString TfrmRelatorioValorLiquido::NomeFolha(const QList<qint64>& tipos)
{
    const std::pair<qint64, const char*> nomes[] = {{1096, "AVULSA"},    {1089, "ADIANTAMENTO"}, {1090, "MENSAL"},
                                                    {1091, "SEMANAL"},   {1092, "QUINZENAL"},    {1093, "13ºSALÁRIO"}};
    QString nome;
    // The loop does not stop at a match, so this table's order decides and not that of tipos:
    // {1090, 1096} gives MENSAL, because 1096 is tested first and then overwritten. With no known
    // kind the name stays null.
    for (const auto& [id, texto] : nomes)
        if (tipos.contains(id))
            nome = QString::fromUtf8(texto);
    return nome;
}

QString TfrmRelatorioValorLiquido::Select() const
{
    return SelectMovimento(QStringLiteral(
        "fp_movimento.id_func_sade as ID_FUNC_SADE, fp_movimento_eventos.id_evento as ID_EVENTO,"
        " fp_funcionario_sade.codigo as CODIGO, fp_funcionario_sade.tipo_sade as TIPO_SADE, fp_funcionario_sade.tipo as TIPO,"
        " fp_funcionario_sade.data_desligamento as DATA_DESLIGAMENTO, ge_pessoas.nome_red as NOME_RED,"
        " ge_empresas.codigo as COD_EMP, ge_empresas.nome as NOME_EMP, fp_movimento.id as ID,"
        " fp_movimento.id_tp_pagamento as ID_TP_PAGAMENTO, fp_movimento.sequencia as SEQUENCIA,"
        " fp_movimento.complemento as COMPLEMENTO, fp_movimento.data_ref as DATA_REF,"
        " fp_movimento.datapagamento as DATAPAGAMENTO, fp_movimento_eventos.valor as VALOR,"
        " fp_movimento_eventos.id_centro_custo as ID_CENTRO_CUSTO, fp_centro_custo.c_custo as C_CUSTO,"
        " cast(substring(ge_help.descricao from 1 for 20) as varchar(20)) as DESC_TIPO_PAGAMENTO"));
}

TSQLCondicoes TfrmRelatorioValorLiquido::Condicoes() const
{
    TSQLCondicoes c = selecao();
    c.e(CondicaoEventos(SistemasLiquido));
    return c;
}

TSQLCondicoes TfrmRelatorioValorLiquido::selecao() const
{
    TSQLCondicoes c = CondicaoSelecao(QStringLiteral("fp_movimento.id_func_sade"),
                                      QStringLiteral("fp_movimento_eventos.id_centro_custo"));
    c.e(CondicaoPagamento());
    return c;
}

QString TfrmRelatorioValorLiquido::Ordem() const
{
    // Persons without a cost centre come ahead of the others when centres are sorted, and the
    // person's code breaks ties between equal names.
    return QStringLiteral("ge_empresas.codigo, ")
           + (ordenaCC() ? QStringLiteral("fp_centro_custo.c_custo nulls first, ") : QString()) + OrdemTipo()
           + (ordemAlfabetica() ? QStringLiteral(", ge_pessoas.nome_red, fp_funcionario_sade.codigo")
                                : QStringLiteral(", fp_funcionario_sade.codigo"));
}

QString TfrmRelatorioValorLiquido::Modelo() const { return QStringLiteral(":/reports/RelatorioValorLiquido.json"); }

void TfrmRelatorioValorLiquido::Variaveis(vcl::Report& relatorio) const
{
    TfrmRelatorioMovimento::Variaveis(relatorio);
    relatorio.setVariable(QStringLiteral("TotalGeral"), opcao("TOTAL_GERAL") ? QStringLiteral("SIM") : QStringLiteral("NAO"));
    relatorio.setVariable(QStringLiteral("cFolha"), NomeFolha(TiposPgto()));
    if (vcl::ReportGroup* g = relatorio.findGroup(QStringLiteral("GrupoEmpresaTipo")))
        g->startNewPage = opcao("SEPARA_TIPO");
}

bool TfrmRelatorioValorLiquido::Imprime(vcl::Report& relatorio, const std::shared_ptr<vcl::ReportTable>& linhas)
{
    // The count takes selecao() and not Condicoes(): restricted to the net pay events, the choice
    // would hold just the persons who have one. It is set before the base prints, so that the
    // summary can show it.
    relatorio.setVariable(QStringLiteral("SemLiquido"), PessoasSemLiquido(selecao(), SistemasLiquido));
    return TfrmRelatorioMovimento::Imprime(relatorio, linhas);
}
