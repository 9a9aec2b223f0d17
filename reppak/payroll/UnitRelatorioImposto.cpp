/*
 * Gives the tax listings their common form, query, order and heading over a range of whole months.
 * The constructor sets a last-month field beside the parent's first one and adds two subtotal
 * boxes that exclude each other. The two months feed get_Periodo and ConfereDatas, while the
 * ticked subtotal decides both the sort order and the variables handed to the report. A derived
 * listing supplies its event conditions through CondicoesImposto and may widen TiposDoMovimento,
 * which the heading follows.
 */
#include "payroll/UnitRelatorioImposto.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitMontador.h"
#include "report/Report.h"

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
QDate primeiroDia(QDate d) { return QDate(d.year(), d.month(), 1); }
}  // namespace

TfrmRelatorioImposto::TfrmRelatorioImposto(const QString& titulo, const QString& cabecalho, const QString& mensagemDatas,
                                           const QStringList& opcoes, QWidget* parent)
    : TfrmRelatorioMovimento(titulo, QStringList{QStringLiteral("TOTAL_MES"), QStringLiteral("TOTAL_FUNC")} + opcoes, parent),
      m_cabecalho(cabecalho), m_mensagemDatas(mensagemDatas)
{
    // One subtotal starts ticked, the state totalizar then keeps up.
    DefineOpcao(tabRelatorio, "TOTAL_MES", QStringLiteral("S"));
    // the last month beside the first
    dtRefim = new vcl::MonthEdit(grpEmpresa);
    dtRefim->setObjectName(QStringLiteral("dtRefim"));
    // Relies on grpEmpresa having a grid layout that already holds dtRef. With dtRef in column 1
    // spanning one column, the label lands in column 2 and dtRefim in column 3.
    auto* g = qobject_cast<QGridLayout*>(grpEmpresa->layout());
    int linha = 0, coluna = 0, linhas = 0, colunas = 0;
    g->getItemPosition(g->indexOf(dtRef), &linha, &coluna, &linhas, &colunas);
    g->addWidget(new QLabel(s("Até :"), grpEmpresa), linha, coluna + colunas, Qt::AlignRight);
    g->addWidget(dtRefim, linha, coluna + colunas + 1);
    setTabOrder(dtRef, dtRefim);
    grupo(s(" Totalizar "), [this](TMontador& m) {
        cbMes = m.caixa("cbMes", "TOTAL_MES", s("Por Mês"));
        m.poe(cbMes, 1);
        cbFuncSade = m.caixa("cbFuncSade", "TOTAL_FUNC", s("Por Func./Sade"));
        m.poe(cbFuncSade, 1);
    });
    // The clicked signal comes from the user's action and not from a box changed by code, so the
    // DefineOpcao calls in totalizar don't set off the other box's handler.
    connect(cbMes, &QCheckBox::clicked, this, Protegido(this, [this] { totalizar("TOTAL_MES", "TOTAL_FUNC"); }));
    connect(cbFuncSade, &QCheckBox::clicked, this, Protegido(this, [this] { totalizar("TOTAL_FUNC", "TOTAL_MES"); }));
}

void TfrmRelatorioImposto::totalizar(const char* caixa, const char* outra)
{
    // Ticking TOTAL_FUNC sets TOTAL_MES to N. Clicking TOTAL_FUNC again finds it unticked and puts
    // it back to S, leaving TOTAL_MES at N.
    if (opcao(caixa))
        DefineOpcao(tabRelatorio, outra, QStringLiteral("N"));
    else
        DefineOpcao(tabRelatorio, caixa, QStringLiteral("S"));
}

void TfrmRelatorioImposto::FormShow()
{
    TfrmRelatorioMovimento::FormShow();
    const QDate hoje = primeiroDia(QDate::currentDate());
    // Set after the parent's FormShow so that these dates prevail; equal months make a valid range
    // of one month.
    dtRef->setDate(hoje);
    dtRefim->setDate(hoje);
}

TPeriodoIniFin TfrmRelatorioImposto::get_Periodo() const
{
    // With 15/01/2024 and 10/02/2024 the period is 01/01/2024 to 29/02/2024: the last month's
    // first day, plus a month, less a day, whatever the month's length.
    return {primeiroDia(dtRef->date()), primeiroDia(dtRefim->date()).addMonths(1).addDays(-1)};
}

bool TfrmRelatorioImposto::ConfereDatas()
{
    // Months are compared, not days: 20/03 to 05/03 of the same year passes.
    if (primeiroDia(dtRefim->date()) >= primeiroDia(dtRef->date()))
        return true;
    MsgAviso(m_mensagemDatas, this);
    dtRefim->setFocus();
    return false;
}

QString TfrmRelatorioImposto::Select() const
{
    // The aliases are a contract with the code that finds columns by name, such as
    // TfrmRelatorioINSS::BasesDoSegurado.
    return SelectMovimento(QStringLiteral(
        "ge_empresas.codigo as COD_EMP, ge_empresas.nome_red as NOME_RED_EMP, fp_movimento.id_func_sade as ID_FUNC_SADE,"
        " fp_funcionario_sade.codigo as COD_FUNC, fp_funcionario_sade.tipo_sade as TIPO_SADE, fp_funcionario_sade.tipo as TIPO,"
        " ge_pessoas.nome_red as NOME_RED, fp_movimento.data_ref as DATA_REF, fp_movimento.id_tp_pagamento as ID_TP_PAGAMENTO,"
        " ge_help.codigo as COD_PAG, cast(substring(ge_help.descricao from 1 for 40) as varchar(40)) as DESC_PAG,"
        " fp_movimento.complemento as COMPLEMENTO, fp_movimento.sequencia as SEQUENCIA,"
        " fp_movimento_eventos.id_evento as ID_EVENTO, fp_movimento_eventos.valor as VALOR,"
        " fp_movimento_eventos.valor_base as VALOR_BASE, fp_movimento_eventos.id_centro_custo as ID_CENTRO_CUSTO,"
        " fp_centro_custo.c_custo as C_CUSTO, fp_centro_custo.nome as NOM_CENTRO"));
}

TSQLCondicoes TfrmRelatorioImposto::CondicoesImposto(const TSQLCondicoes& eventos) const
{
    TSQLCondicoes c(eventos);
    // Passes both the person and the cost-centre column, so a listing shows the chosen centres
    // only.
    c.e(CondicaoSelecao(QStringLiteral("fp_funcionario_sade.id"), QStringLiteral("fp_centro_custo.id")));
    c.e(CondicaoPagamento());
    return c;
}

QString TfrmRelatorioImposto::Ordem() const
{
    // a person's lines stay together when two persons share a name
    const bool alfabetica = ordemAlfabetica();
    const QString pessoa = alfabetica ? QStringLiteral("ge_pessoas.nome_red, fp_funcionario_sade.codigo")
                                      : QStringLiteral("fp_funcionario_sade.codigo");
    // The subtotalled key must sort before the other, or its lines would be scattered: month then
    // person for TOTAL_MES, person then month otherwise.
    return QStringLiteral("ge_empresas.codigo, ")
           + (ordenaCC() ? QStringLiteral("fp_centro_custo.c_custo nulls first, ") : QString()) + OrdemTipo()
           + (opcao("TOTAL_MES") ? QStringLiteral(", fp_movimento.data_ref, ") + pessoa
                                 : QStringLiteral(", ") + pessoa + QStringLiteral(", fp_movimento.data_ref"));
}

QString TfrmRelatorioImposto::Modelo() const { return QStringLiteral(":/reports/RelatorioImposto.json"); }

void TfrmRelatorioImposto::Variaveis(vcl::Report& relatorio) const
{
    TfrmRelatorioMovimento::Variaveis(relatorio);
    relatorio.setVariable(QStringLiteral("Titulo"), m_cabecalho);
    // the payrolls listed, each named, so that a kind the listing adds to those ticked is said
    QStringList folhas;
    vcl::Query q(GlobalTransaction(), QStringLiteral("select DESCRICAO from GE_HELP where ID = :ID"));
    for (const qint64 tipo : TiposDoMovimento()) {
        // One query serves each kind in turn; a kind without a GE_HELP row is left out of the
        // heading.
        q.setParam(QStringLiteral("ID"), tipo);
        q.open();
        if (q.next())
            folhas << q.value(0).toString().trimmed();
        q.close();
    }
    relatorio.setVariable(QStringLiteral("Folha"), folhas.join(QStringLiteral(" + ")));
    relatorio.setVariable(QStringLiteral("TotalizaMes"), opcao("TOTAL_MES") ? QStringLiteral("SIM") : QStringLiteral("NAO"));
    relatorio.setVariable(QStringLiteral("TotalizaFuncSade"), opcao("TOTAL_FUNC") ? QStringLiteral("SIM") : QStringLiteral("NAO"));
    // kinds of insured person share a page unless they are separated
    if (vcl::ReportGroup* g = relatorio.findGroup(QStringLiteral("GrupoEmpresaTipo")))
        g->startNewPage = opcao("SEPARA_TIPO");
}
