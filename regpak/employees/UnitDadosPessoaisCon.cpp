/*
 * Lists the people of GE_PESSOAS with a count of their engagements and offers searches by name,
 * C.P.F., R.G. and P.I.S. on top of the base list form. The constructor hands the base its query,
 * order, grid columns and search buttons, and gives it the statement and key with which
 * TfrmDadosPessoaisCad opens one person. Deletion does not go through the base: it runs in a
 * transaction of its own, after a fresh count of engagements, and the list is reloaded afterwards.
 */
#include "employees/UnitDadosPessoaisCon.h"

#include <QRadioButton>

#include "Mensagens.h"
#include "controls/MaskEdit.h"
#include "core/UnitTrataErros.h"
#include "employees/UnitDadosPessoaisCad.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmDadosPessoaisCon, "Dados Pessoais", Funcionarios);

namespace {
// In this mask syntax the 0 of the second part keeps the punctuation out of the value, so
// 12345678901 is held as digits and shown as 123.456.789-01.
const QString MascaraCPF = QStringLiteral("999\\.999\\.999\\-99;0;_");
const QString MascaraPIS = QStringLiteral("999\\.99999\\.99\\.9;0;_");
}  // namespace

TfrmDadosPessoaisCon::TfrmDadosPessoaisCon(QWidget* parent) : TfrmPadraoCon(parent)
{
    setObjectName(QStringLiteral("frmDadosPessoaisCon"));
    setWindowTitle(QStringLiteral("Dados Pessoais"));
    Datalink.SetSQL(QStringLiteral(
        "SELECT P.ID, P.NOME_RED, P.PIS, P.DOCUMENTO, P.RG, P.RG_NAOFORMATADO, "
        "CAST((SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE F WHERE F.ID_PESSOAS = P.ID) AS INTEGER) AS VINCULOS "
        "FROM GE_PESSOAS P"));
    Datalink.SetOrdem(QStringLiteral("NOME_RED"));
    SetCadastro(TfrmDadosPessoaisCad::SqlPadrao(),
                {QStringLiteral("P.id")});
    DataSetProvider.setUpdateTable(QStringLiteral("GE_PESSOAS"));
    // The masks belong to the fields of the opened record set, so they are set again after each
    // opening.
    tab.afterOpen = [](vcl::RecordSet& rs) {
        rs.fieldByName(QStringLiteral("PIS")).setEditMask(MascaraPIS);
        rs.fieldByName(QStringLiteral("DOCUMENTO")).setEditMask(MascaraCPF);
    };
    DefineColunasGrade({{QStringLiteral("NOME_RED"), QStringLiteral("Nome")},
                        {QStringLiteral("PIS"), QStringLiteral("P.I.S.")},
                        {QStringLiteral("DOCUMENTO"), QStringLiteral("C.P.F.")},
                        {QStringLiteral("RG"), QStringLiteral("R.G.")},
                        {QStringLiteral("VINCULOS"), QStringLiteral("Vínculos"), Qt::AlignCenter}});

    // The base's code search serves here as the name search; the description search would look in
    // the same NOME_RED column and is hidden.
    rbtnCodigo->setText(QStringLiteral("&Nome"));
    rbtnDesc->hide();
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Simples, .colunaCodigo = QStringLiteral("NOME_RED"),
                       .colunaDescricao = QStringLiteral("NOME_RED")});
    rbtnCPF = AdicionaPesquisaTexto(QStringLiteral("C.P.&F."), QStringLiteral("rbtnCPF"), QStringLiteral("DOCUMENTO"), 15,
                                    120, MascaraCPF);
    // Searches the unformatted column, while the grid shows RG as it was entered.
    rbtnRG = AdicionaPesquisaTexto(QStringLiteral("R.&G."), QStringLiteral("rbtnRG"), QStringLiteral("RG_NAOFORMATADO"), 15, 120);
    rbtnPIS = AdicionaPesquisaTexto(QStringLiteral("P.&I.S."), QStringLiteral("rbtnPIS"), QStringLiteral("PIS"), 11, 120,
                                    MascaraPIS);
    medtProc->setUpperCase(true);
    SemRelatorio();
}

TfrmPadraoCad* TfrmDadosPessoaisCon::CriaCadastro() { return new TfrmDadosPessoaisCad(this); }

void TfrmDadosPessoaisCon::rbtnCodigoClick()
{
    // The base goes first, as its own setup of the edit would otherwise undo the width and length
    // a name needs.
    TfrmPadraoCon::rbtnCodigoClick();
    medtProc->setMaxLength(50);
    medtProc->setFixedWidth(250);
}

void TfrmDadosPessoaisCon::mnuExcluirClick()
{
    if (!tab.isActive() || tab.isEmpty())
        return;
    const qint64 id = tab.fieldByName(QStringLiteral("ID")).asInt64();
    try {
        // Counts again in the database rather than reading VINCULOS from the grid, which is only
        // as recent as the last load.
        vcl::Transaction tr(IBTransaction.database());
        vcl::Query conta(tr, QStringLiteral("select count(*) quantidade from fp_funcionario_sade where id_pessoas = :ID"));
        conta.setParam(QStringLiteral("ID"), id);
        conta.open();
        const int vinculos = conta.next() ? conta.value(0).toInt() : 0;
        conta.close();
        if (vinculos > 0) {
            tr.rollback();
            MsgInformacao(QStringLiteral("Este cadastro não pode ser excluído, pois o mesmo, possui vínculo com uma ou mais "
                                         "empresas !"),
                          this);
        } else if (MessageBox(QStringLiteral("Deseja realmente exluir este registro ?"), QStringLiteral("Confirmação !"),
                              TMsgIcone::Pergunta, mbYes | mbNo, mbNo, this)
                   == mbYes) {
            vcl::Query apaga(tr, QStringLiteral("delete from ge_pessoas where id = :ID"));
            apaga.setParam(QStringLiteral("ID"), id);
            apaga.execute();
            tr.commit();
        } else {
            tr.rollback();
        }
    } catch (const vcl::ConnectionLostError&) {
        TrataExcecao(this);
    } catch (const vcl::DatabaseError&) {
        MessageBox(QStringLiteral("Falha na exclusão do registro da tabela: GE_PESSOAS"), ApplicationTitle(),
                   TMsgIcone::Erro, mbOK, mbOK, this);
    }
    // Reached after a deletion, a refusal, a "No" and a handled error alike; only the early return
    // for an empty list skips it.
    Reload();
}
