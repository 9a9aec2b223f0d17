/*
 * Asks which catalogue groups to print and runs the report of system events with their payroll
 * events. The constructor turns the group list into check boxes that keep their group id, and the
 * OK handler turns the ticked ones into the report's group table. Subgroups, system events and
 * payroll events are read whole in one transaction, so the ticks narrow the group table alone. The
 * four tables then go to the report model under fixed names, and the ticks are cleared once the
 * attempt is over.
 */
#include "payconfig/UnitRelConfigParamEventos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "core/GlobalDataModule.h"
#include "forms/UnitErroGravacao.h"
#include "forms/UnitFuncoesForm.h"
#include "impressao/UnitImpressao.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmRelConfigParamEventos, "Relatório de Configuração de Parametros", Relatorios);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }

// Caption and id of each group, in screen order. The "&" marks the shortcut letter and may stand
// inside a word; bbtnOkClick strips it, so "Adiantam&entos" reaches the report as "Adiantamentos".
const std::pair<const char*, qint64> Grupos[] = {
    {"&Salario", 10},          {"&Afastamentos", 20},  {"Adiantam&entos", 30},
    {"&Impostos Mensais", 40}, {"A&grupadores", 50},   {"&Deduções", 60},
    {"Arredondamento e saldo negati&vo", 70},          {"&Férias", 80},
    {"13 º Sa&lário", 90},     {"&Rescisão", 100},     {"Totali&zadores", 110},
    {"I&ntegrações", 120},     {"Agrupadores de &média", 130}};

// Runs the select inside the caller's transaction, so that the three reads of one report share it.
std::shared_ptr<vcl::ReportTable> tabela(vcl::Transaction& tr, const QString& sql)
{
    vcl::Query q(tr, sql);
    return vcl::ReportTable::fromQuery(q);
}
}  // namespace

TfrmRelConfigParamEventos::TfrmRelConfigParamEventos(QWidget* parent) : TFormPadrao(parent)
{
    setWindowTitle(s("Relatório de Configuração de Parametros"));
    auto* root = new QVBoxLayout(this);
    auto* grp = new QGroupBox(s(" Imprimir Grupo"), this);
    auto* grade = new QGridLayout(grp);
    int i = 0;
    for (const auto& [texto, id] : Grupos) {
        auto* c = new QCheckBox(s(texto), grp);
        // Two boxes to a row, filled left to right: box 0 goes to row 0, column 0, and box 3 to
        // row 1, column 1.
        grade->addWidget(c, i / 2, i % 2);
        caixas.push_back({c, id});
        ++i;
    }
    chkTodos = new QCheckBox(s("&TODOS"), grp);
    chkTodos->setObjectName(QStringLiteral("chkTodos"));
    // Placed below the last group: with 13 boxes, the last one is in row 6 and this one goes to 13
    // / 2 + 1 = row 7.
    grade->addWidget(chkTodos, i / 2 + 1, 0);
    root->addWidget(grp);
    MontaBotoesOkCancela(root, bbtnOk, bbtnCancela);
    // The clicked signal answers to the user and not to setChecked, so the unticking at the end of
    // bbtnOkClick does not run this handler.
    connect(chkTodos, &QCheckBox::clicked, this, [this] { chkTodosClick(); });
    connect(bbtnOk, &QPushButton::clicked, this, [this] { bbtnOkClick(); });
    connect(bbtnCancela, &QPushButton::clicked, this, [this] { close(); });
}

void TfrmRelConfigParamEventos::chkTodosClick()
{
    // Copies the state both ways: ticking marks all groups, unticking clears them. Changing one
    // group afterwards leaves chkTodos as it was.
    for (const TCaixaGrupo& c : caixas)
        c.caixa->setChecked(chkTodos->isChecked());
}

bool TfrmRelConfigParamEventos::bbtnOkClick()
{
    // The groups to print, with the boxes' captions as their descriptions.
    auto grupos = std::make_shared<vcl::ReportTable>(QStringList{QStringLiteral("ID"), QStringLiteral("DESCRICAO")});
    // With no box ticked the table has no rows, and the printing still goes ahead.
    for (const TCaixaGrupo& c : caixas)
        if (c.caixa->isChecked())
            grupos->append({c.idGrupo, c.caixa->text().remove(QLatin1Char('&'))});

    vcl::Report relatorio;
    // Leaving here keeps the ticks, unlike the paths below, so the user can try again with the
    // same choice.
    if (!CarregaModelo(relatorio, QStringLiteral(":/reports/RelConfigParamEventos.json"), this))
        return false;
    bool impresso = false;
    try {
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        tr.setCommitOnStop(true);
        auto subgrupos = tabela(tr, QStringLiteral("select ID, ID_GRUPO, DESCRICAO from FP_EVENTOS_SISTEMA_SUBGRUPO "
                                                   "order by ID"));
        // A unique system event prints its event on its own line; a grouping one lists them below.
        auto sistema = tabela(tr, QStringLiteral(
            "select s.CODIGO, s.ID_SUBGRUPO, s.UNICO, s.DESCRICAO || case when s.UNICO = 'S' then ' : ' || "
            "coalesce((select first 1 e.CODIGO || ' ' || e.DESCRICAO from FP_EVENTOS_SISTEMA_CONFIG c "
            "left join FP_EVENTOS e on e.ID = c.IDEVENTO where c.IDEVENTOSISTEMA = s.CODIGO order by e.CODIGO), '') "
            "else '' end as LINHA from FP_EVENTOS_SISTEMA s order by s.CODIGO"));
        // The order by system event is needed by the pairing below, which compares a row with the
        // last line written and no earlier one.
        auto eventos = tabela(tr, QStringLiteral(
            "select c.IDEVENTOSISTEMA, e.CODIGO, e.DESCRICAO from FP_EVENTOS_SISTEMA_CONFIG c "
            "inner join FP_EVENTOS_SISTEMA s on s.CODIGO = c.IDEVENTOSISTEMA "
            "left join FP_EVENTOS e on e.ID = c.IDEVENTO where s.UNICO = 'N' order by c.IDEVENTOSISTEMA, e.CODIGO"));
        // The events of a grouping system event go two to a line.
        auto pares = std::make_shared<vcl::ReportTable>(
            QStringList{QStringLiteral("IDEVENTOSISTEMA"), QStringLiteral("EVENTO1"), QStringLiteral("EVENTO2")});
        // Events A, B and C of system event 5 followed by D of 7 become the lines (5, A, B), (5,
        // C, empty) and (7, D, empty).
        for (int r = 0; r < eventos->rowCount(); ++r) {
            const QVariant sis = eventos->value(r, 0);
            const QString texto = eventos->value(r, 1).toString() + QStringLiteral("  ") + eventos->value(r, 2).toString();
            auto& linhas = pares->rows();
            // An empty third column means the line still has room. The text of an event holds at
            // least its two separating blanks, so a filled column cannot be mistaken for a free
            // one.
            if (!linhas.empty() && linhas.back()[0] == sis && linhas.back()[2].toString().isEmpty())
                linhas.back()[2] = texto;
            else
                pares->append({sis, texto, QString()});
        }
        relatorio.setDataSource(QStringLiteral("Grupos"), grupos);
        relatorio.setDataSource(QStringLiteral("Subgrupos"), subgrupos);
        relatorio.setDataSource(QStringLiteral("Sistema"), sistema);
        relatorio.setDataSource(QStringLiteral("Eventos"), pares);
        // Printed inside the try, while the transaction is still open. A database error leaves
        // impresso false and is shown to the user instead of leaving the form.
        impresso = ProcessarImpressao(relatorio, nullptr, true);
    } catch (const vcl::DatabaseError& e) {
        ExibeErroGravacao(e.className(), TraduzErroGravacao(e, &GlobalDataModule.IBGeral, {}), this);
    }
    // Reached after a printout, a refused one or a database error alike.
    for (const TCaixaGrupo& c : caixas)
        c.caixa->setChecked(false);
    chkTodos->setChecked(false);
    return impresso;
}
