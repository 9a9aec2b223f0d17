/*
 * Adds to the shared union list what only employees' unions have: the C.A.S. and stability
 * commands, a deletion that takes the dependent rows along, and the report. The two commands and
 * the deletion work on the current line and do nothing on an empty list. The stability command
 * speaks to the edit form made by CriaCadastro through the global bEstabilidade. The report joins
 * the code range and the two check boxes of the options page into one main query and two detail
 * sources.
 */
#include "payconfig/UnitSindicatoFuncionarioCon.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

#include "Mensagens.h"
#include "controls/MaskEdit.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitErroGravacao.h"
#include "lookups/UnitConsultas.h"
#include "payconfig/UnitCodigoAutomaticoSindicatoCon.h"
#include "payconfig/UnitSindicatoFuncionarioCad.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmSindicatoFuncionarioCon, "Cadastro de Sindicato Funcionários", Folha);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }

// "01 - Janeiro" ... "12 - Dezembro" of a stored month column, written by the program.
QString nomeDoMes(const char* coluna)
{
    static const char* const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    QString caso = QStringLiteral("case %1").arg(QString::fromLatin1(coluna));
    // For m = 2 this adds when '03' then '03 - Março'. A value outside '01' to '12', such as the
    // '00' of a blank contribution month, or a null, falls to the empty text.
    for (int m = 0; m < 12; ++m)
        caso += QStringLiteral(" when '%1' then '%1 - %2'").arg(m + 1, 2, 10, QLatin1Char('0')).arg(s(nomes[m]));
    return caso + QStringLiteral(" else '' end");
}
// The codes '1' and '2' and their texts repeat those of the averages combos in the edit form, so a
// new choice there needs a branch here. A null gives the empty text.
QString nomeDaMedia(const char* coluna)
{
    return QStringLiteral("case %1 when '1' then '1 - Período aquisitivo' when '2' then '2 - Últimos meses' else '' end")
        .arg(QString::fromLatin1(coluna));
}
}  // namespace

TfrmSindicatoFuncionarioCon::TfrmSindicatoFuncionarioCon(QWidget* parent) : TfrmSindicatoCon(QStringLiteral("F"), parent)
{
    setWindowTitle(s("Cadastro de Sindicato Funcionários"));
    tlbtnCAS = TlBar->addAction(s("C.A.S."), this, Protegido(this, [this] { mnuCASClick(); }));
    tlbtnCAS->setStatusTip(s("Cadastrar C.A.S. <C>|Cadastrar C.A.S. para este sindicato."));
    tlbtnEstabilidade = TlBar->addAction(s("Es&tabilidade"), this, Protegido(this, [this] { mnuEstabilidadeClick(); }));
    mnuCAS = pmnu->addAction(s("&C.A.S."), this, Protegido(this, [this] { mnuCASClick(); }));
    mnuCAS->setShortcut(Qt::Key_C);
    mnuEstabilidade = pmnu->addAction(s("Es&tabilidade"), this, Protegido(this, [this] { mnuEstabilidadeClick(); }));
    mnuEstabilidade->setShortcut(Qt::Key_T);

    MontaFaixa({.mascara = s("999;0;_"),
                .largura = 3,
                .rotuloInicial = s("Código &inicial:"),
                .rotuloFinal = s("Código &final:"),
                .consulta =
                    [](vcl::ComboEdit* e) {
                        // The lookup is held to kind F, like the list, so the range is not filled
                        // with the code of an employers' union.
                        ConsultaSindicatos({e}, {s("CODIGO")}, false, 1, pvConsulta, nullptr, nullptr, "tipo='F'");
                    }},
               {s("Código"), s("Nome")});
    auto* caixas = new QHBoxLayout;
    chkMaiorRemuneracao = new QCheckBox(s("Eventos de Maior Remuneração"), grpOpcoes);
    chkEstabilidade = new QCheckBox(s("Estabilidade"), grpOpcoes);
    for (QCheckBox* c : {chkMaiorRemuneracao, chkEstabilidade}) {
        c->setChecked(true);
        caixas->addWidget(c);
    }
    caixas->addStretch();
    layoutOpcoes()->addLayout(caixas);
}

TfrmPadraoCad* TfrmSindicatoFuncionarioCon::CriaCadastro() { return new TfrmSindicatoFuncionarioCad(this); }

// Both sections are ticked again whenever the report page is shown, so a section left out of one
// report is not silently missing from the next.
void TfrmSindicatoFuncionarioCon::shtRelatorioShow()
{
    TfrmSindicatoCon::shtRelatorioShow();
    chkMaiorRemuneracao->setChecked(true);
    chkEstabilidade->setChecked(true);
}

void TfrmSindicatoFuncionarioCon::mnuEstabilidadeClick()
{
    if (!tab.isActive() || tab.isEmpty())
        return;
    // The flag is raised only around the opening of the edit form. The form clears it when shown;
    // clearing it here too covers a form that was never shown, which would otherwise leave the
    // next ordinary edit opening on the stability page.
    bEstabilidade = true;
    mnuAlterarClick();
    bEstabilidade = false;
}

void TfrmSindicatoFuncionarioCon::mnuCASClick()
{
    if (!tab.isActive() || tab.isEmpty())
        return;
    auto lista = std::make_unique<TfrmCodigoAutomaticoSindicatoCon>(this);
    // The C.A.S. list works on the same database but through its own transaction. It is destroyed
    // before PostReload asks for this list to be read again.
    lista->IBTransaction.setDatabase(IBTransaction.database());
    lista->DefineSindicato(tab.fieldByName(s("ID_SINDICATOS")).asInt64(), tab.fieldByName(s("CODIGO")).asString(),
                           tab.fieldByName(s("NOME")).asString());
    lista->exec();
    lista.reset();
    PostReload();
}

void TfrmSindicatoFuncionarioCon::mnuExcluirClick()
{
    if (!tab.isActive() || tab.isEmpty())
        return;
    if (MessageBox(s("Confirma a exclusão ?"), s("Confirmação !"), TMsgIcone::Pergunta, mbYes | mbNo, mbNo, this)
        != mbYes)
        return;
    // The settings, events and stability rows go with the union in one transaction: a union the
    // database keeps (employees, companies or automatic codes still use it) keeps them too.
    const qint64 id = tab.fieldByName(s("ID_SINDICATOS")).asInt64();
    // A transaction of its own holds all four deletions, dependent rows first and the union last,
    // so a refusal at any step undoes the earlier ones.
    vcl::Transaction tr(IBTransaction.database());
    try {
        for (const char* sql : {"delete from fp_sind_funcionarios where id_sindicatos = :ID",
                                "delete from fp_sind_maior_remun where id_sindicatos = :ID",
                                "delete from fp_sind_estabilidade where id_sindicatos = :ID"}) {
            vcl::Query q(tr, s(sql));
            q.setParam(s("ID"), id);
            q.execute();
        }
    } catch (const vcl::ConnectionLostError&) {
        // A lost connection is caught ahead of other database errors, and no rollback is attempted
        // on it.
        TrataExcecao(this);
        return;
    } catch (const vcl::DatabaseError&) {
        tr.rollback();
        MsgErro(s("Erro na exclusão dos registros vinculados nas tabelas: \"FP_SIND_FUNCIONARIOS\" e "
                  "\"FP_SIND_MAIOR_REMUN\""),
                this);
        return;
    }
    try {
        vcl::Query q(tr, s("delete from fp_sindicatos where id = :ID"));
        q.setParam(s("ID"), id);
        q.execute();
        // The commit is inside the try, so an error raised only at that point is also rolled back
        // and shown. After such a refusal the list is still reloaded below.
        tr.commit();
    } catch (const vcl::ConnectionLostError&) {
        TrataExcecao(this);
        return;
    } catch (const vcl::DatabaseError& e) {
        tr.rollback();
        // Names the table that still uses the union.
        ExibeErroGravacao(e.className(), TraduzErroGravacao(e, &IBTransaction.database(), {}, {}, true), this);
    }
    Reload();
}

void TfrmSindicatoFuncionarioCon::bbtnOkRelClick()
{
    QString faixa;
    QVariantMap params;
    // A false result ends the report before any statement is built; faixa and params are filled by
    // this call and used further down.
    if (!FiltroFaixa(faixa, params))
        return;
    QString sql = s("select id, codigo, nome, tipo, endereco, numero, complemento, bairro, cep, ddd, telefone, num_doc, "
                    "cod_entidade, codigo_cidade, nome_cidade, estado_cidade, ");
    // Adds the twenty count columns, mes_med_FER_1 to mes_med_AVIND_4, with the same five keys as
    // the edit form's LinhasMeses.
    for (const char* k : {"FER", "COM", "13", "MOR", "AVIND"})
        for (int i = 1; i <= 4; ++i)
            sql += QStringLiteral("mes_med_%1_%2, ").arg(QString::fromLatin1(k)).arg(i);
    // The fixed tipo='F' gives the statement its where, which is why the range goes through
    // FaixaDoTipo to become an "and" condition. An empty range adds nothing and all employees'
    // unions are printed.
    sql += nomeDoMes("mes_dissidio") + s(" as desc_dissidio, ") + nomeDoMes("mes_contrib_sindical")
           + s(" as desc_contrib, ") + nomeDaMedia("permedfer") + s(" as desc_permedfer, ") + nomeDaMedia("permedcom")
           + s(" as desc_permedcom from sind_funcionarios_view where tipo='F'") + FaixaDoTipo(faixa)
           + OrdemRelatorio({s("codigo"), s("nome")});
    const bool eventos = chkMaiorRemuneracao->isChecked(), estabilidade = chkEstabilidade->isChecked();
    ImprimeRelatorio(s(":/reports/SindicatoFuncionarioCon.json"), sql, params, [&](vcl::Report& r) {
        vcl::Transaction tr(IBTransaction.database());
        tr.setCommitOnStop(true);
        // A section left out reads no rows.
        auto tabela = [&](bool incluir, const char* select, const char* ordem) {
            // With 1 = 0 the query still runs and gives a table with its columns and no rows, so
            // the report finds both sources whatever is ticked.
            vcl::Query q(tr, s(select) + (incluir ? QString() : s(" where 1 = 0")) + s(ordem));
            return vcl::ReportTable::fromQuery(q);
        };
        // The code range does not apply to the two detail sources: they read the rows of every
        // union, and id_sindicatos tells whose they are.
        r.setDataSource(s("MaiorRemun"), tabela(eventos,
                                                "select id_sindicatos, codigo_evento, descricao_evento "
                                                "from sindicato_maior_remun_view",
                                                " order by codigo_evento"));
        // The order by goes by position, 2 for the date and 4 for the code from ge_help, so moving
        // a column in the select changes the order.
        r.setDataSource(s("Estabilidade"),
                        tabela(estabilidade,
                               "select e.id_sindicatos, e.data, e.dias_estabilidade, h.codigo, "
                               "cast(substring(h.descricao from 1 for 80) as varchar(80)) as descricao "
                               "from fp_sind_estabilidade e join ge_help h on h.id = e.id_help_afast",
                               " order by 2, 4"));
        // The section's header is hidden along with its rows, so no title is printed over an empty
        // section.
        r.setBandVisible(s("HeaderMaiorRemun"), eventos);
        r.setBandVisible(s("HeaderEstabilidade"), estabilidade);
    });
}
