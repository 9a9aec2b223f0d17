// Two clerks of one office on one database, each on an attachment of their own (through the
// server on loopback when the tests run against it): clerk A in the monthly wizard, driven by keys;
// clerk B storing ANA's payroll meanwhile, as the entry, the vacation screen, the batch and the
// time-card import store it; and clerk A in the vacation screen while B stores. Neither undoes the other's store unseen: the later store is refused
// with the question to reload, and what A typed comes back on top of what B stored.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTreeWidget>

#include "../screens/LancamentoDeTeste.h"
#include "controls/CurrencyEdit.h"
#include "controls/DBControls.h"
#include "controls/MonthEdit.h"
#include "dataset/RecordChangedError.h"
#include "ponto/UnitCartaoPonto.h"
#include "screens/UnitLancamentoCalculoPadrao.h"
#include "screens/UnitLancamentoFerias.h"
#include "screens/UnitLancamentoFeriasEventoCon.h"
#include "screens/UnitLancamentoFeriasPeriodoAquisitivo.h"
#include "screens/UnitLancamentoFeriasPeriodoAquisitivoCAD.h"
#include "screens/UnitPadraoLancamentoEventoCAD.h"
#include "engine/UnitCalculos.h"
#include "support/TestDatabase.h"
#include "support/FormNaTela.h"

namespace {

using namespace testelancamento;

const char* const Pergunta = "Registro não encontrado ou alterado por outro usuário.\nDeseja recarregar o registro ? "
                             "Os lançamentos digitados serão mantidos.";
const char* const PerguntaDaRescisao = "A rescisão de ANA, com desligamento em 20/06/2024, paga o mês 06/2024: este "
                                       "calculo mensal não será gravado.\rDeseja lançar estes eventos na rescisão e "
                                       "calculá-la de novo?";

// Watches, while it lives, for a modal window of class T: each one that opens goes to drive (none
// given: it is closed at once, with no question) and is counted. Safe to outlive what drive refers
// to only while alive: the watch stops with it.
template <class T>
class Vigia {
public:
    explicit Vigia(std::function<void(T*)> drive = {}) : m_estado(std::make_shared<Estado>())
    {
        m_estado->drive = std::move(drive);
        auto estado = m_estado;
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [estado, fraco = std::weak_ptr<std::function<void()>>(poll)] {
            if (!estado->ativo)
                return;
            if (auto* t = qobject_cast<T*>(QApplication::activeModalWidget());
                t && t->isVisible() && t != estado->ultimo.data()) {
                estado->ultimo = t;
                ++estado->vezes;
                if (estado->drive)
                    estado->drive(t);
                else
                    t->done(QDialog::Rejected);
                // closed by drive: a dialog shown again is another showing
                if (!t->isVisible())
                    estado->ultimo = nullptr;
            } else if (t == nullptr || !t->isVisible()) {
                estado->ultimo = nullptr;
            }
            if (auto p = fraco.lock())
                QTimer::singleShot(10, [p] { (*p)(); });
        };
        QTimer::singleShot(0, [poll] { (*poll)(); });
    }
    ~Vigia() { m_estado->ativo = false; }
    int vezes() const { return m_estado->vezes; }

private:
    struct Estado {
        bool ativo = true;
        int vezes = 0;
        QPointer<T> ultimo;
        std::function<void(T*)> drive;
    };
    std::shared_ptr<Estado> m_estado;
};

class DoisUsuarios : public LancamentoDeTeste {
protected:
    void SetUp() override
    {
        LancamentoDeTeste::SetUp();
        outra.open(testDatabase().params());
    }
    void TearDown() override
    {
        clerkB.reset();
        outra.close();
        LancamentoDeTeste::TearDown();
    }

    // Clerk A: the monthly wizard by its registered name, on the employees of June 2024.
    TfrmLancamentoCalculoPadrao* mensal()
    {
        auto* f = abre<TfrmLancamentoCalculoPadrao>(u("TfrmLancamentoCalculoMensal"));
        EXPECT_NE(f, nullptr);
        f->dteMesRef->setDate(QDate(2024, 6, 1));
        digita(f->dtePagamento, u("28/06/2024"));
        clica(f->BtnAvancar);
        EXPECT_TRUE(f->PanelFuncionario->isEnabled());
        return f;
    }
    static QStringList linhas(TfrmPadraoLancamentoEventoCon* e) { return linhasDoLancamento(e, false); }
    Clerk& clerk(qint64 funcionario)
    {
        clerkB = std::make_unique<Clerk>(outra, empresa, funcionario);
        return *clerkB;
    }
    // Clerk B's bonus of 500.00 in the person's June launch, imported from the time card on B's
    // attachment.
    void premioPeloCartao(qint64 funcionario)
    {
        vcl::Transaction t(outra);
        TLancamentoCartaoPonto l;
        l.linha = 1;
        l.dataRef = QDate(2024, 6, 1);
        l.idFuncionario = funcionario;
        l.tpPagamento = 1090;
        l.sequencia = u("1");
        l.complemento = u("N");
        l.idEvento = premio;
        l.valor = c("500.00");
        GravaLancamentosCartaoPonto(t, empresa, {l});
        t.commit();
    }
    // BIA's vacation from 1 to 20 June 2024 as the vacation screen stores it, by clerk B: the
    // enjoyment and its movement (kind 6) with the vacation pay, in one transaction.
    void feriasDeBia()
    {
        vcl::Transaction t(outra);
        const auto sql = [&](const char* texto, const QVariantMap& p) {
            vcl::Query q(t, u(texto));
            for (auto it = p.begin(); it != p.end(); ++it)
                q.setParam(it.key(), it.value());
            q.execute();
        };
        sql("insert into FP_FUNCIONARIO_SADE_FERIAS (ID, ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
            "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (9001, :F, '2023-01-01', '2023-12-31', 0, 'N')",
            {{"F", bia}});
        sql("insert into FP_FUNC_SADE_FERIAS_GOZO (ID, ID_FERIAS, GOZO_INI, GOZO_FIM, DIAS_PAGOS, MEDIA_CALCULAR, "
            "MEDIA_DISCRIMINAR, ABONO_PECUNIARIO, PARCELA_13, COLETIVA, SEQUENCIA_GOZO, ATIVO) values (9002, 9001, "
            "'2024-06-01', '2024-06-20', 20, 'N', 'S', 'N', 'N', 'N', 1, 'S')",
            {});
        sql("insert into FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, "
            "DATAPAGAMENTO) values (9100, :F, 1094, '1', 'N', '2024-06-01', '2024-05-30')",
            {{"F", bia}});
        sql("insert into FP_MOVIMENTO_EVENTOS (ID, ID_MOVIMENTO, ID_EVENTO, VALOR) values (9101, 9100, :E, 1466.67)",
            {{"E", ferias}});
        t.commit();
    }
    // The stored monthly salary (event 50) of an employee for June 2024; empty when none.
    QString salarioDeJunho(qint64 funcionario)
    {
        const QVariant v = valor(u("select cast(e.VALOR as varchar(20)) from FP_MOVIMENTO m join FP_MOVIMENTO_EVENTOS e on e.ID_MOVIMENTO = "
                                   "m.ID where m.ID_FUNC_SADE = :F and m.ID_TP_PAGAMENTO = 1090 and e.ID_EVENTO = (select "
                                   "IDEVENTO from FP_EVENTOS_SISTEMA_CONFIG where IDEVENTOSISTEMA = 50)"),
                                 {{"F", funcionario}});
        return v.toString();
    }
    // BIA, employee 00002, earning 2200.00 from her admission (yyyy-mm-dd).
    void admiteBia(const char* admissao)
    {
        bia = testsupport::insereFuncionario(db(), empresa, QStringLiteral("00002"), QStringLiteral("BIA"));
        const QDate data = QDate::fromString(QLatin1String(admissao), Qt::ISODate);
        executa(u("update FP_FUNCIONARIO_SADE set DATA_ADMISSAO = :D, DATA_OPC_FGTS = :O where ID = :ID"),
                {{"ID", bia}, {"D", data}, {"O", data}});
        testefolha::salarioDoFuncionario(db(), bia, admissao, "2200.00", "1");
    }
    // BIA, earning 2200.00, on the month's list of the wizard with a launch of hers.
    void contrataBia()
    {
        admiteBia("2001-02-01");
        ferias = evento("2500", "FERIAS", '1', 'V');
        testefolha::eventoDoSistema(db(), 3050, evento("3050", "LIQUIDO DE FERIAS", '3', 'V'));
    }

    // BIA, earning 2200.00, with the vacation's events configured and her period of 2023 open.
    void biaComPeriodoAberto()
    {
        admiteBia("2001-02-01");
        testefolha::eventosDeFerias(db());
        executa(u("insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                  "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:F, '2023-01-01', '2023-12-31', 0, 'N')"),
                {{"F", bia}});
    }
    // BIA, earning 2200.00 from her admission on 1 May 2023, with the vacation's events configured
    // and no acquisition period stored yet.
    void biaSemPeriodo()
    {
        admiteBia("2023-05-01");
        testefolha::eventosDeFerias(db());
    }
    // "Calculo de Férias" by its registered name, listing from BIA's code on.
    TfrmLancamentoFerias* listaDeBia()
    {
        auto* lista = abre<TfrmLancamentoFerias>(u("TfrmLancamentoFerias"));
        if (lista)
            digita(lista->edtCodigo, u("2"));
        return lista;
    }
    // Clerk B pays BIA's vacation in the period from inicio to fim on B's own attachment, as the
    // vacation screen's OK stores it: the enjoyment and its movement, calculated by the engine.
    void feriasPagasPorB(qint64 periodo, const QDate& inicio, const QDate& fim)
    {
        vcl::Transaction leitura(outra);
        leitura.setReadOnly(true);
        TFolha folha(leitura);
        TPagamento pagamento(&folha, tpFerias, MinDateTime, MinDateTime, 1, tplNenhum, -1, MinDateTime, MinDateTime);
        TFuncionario* funcionario = pagamento.GetFuncionario(NaoDefinido, periodo, bia);
        auto* calculo = dynamic_cast<TCalculoFerias*>(funcionario->GetCalculo());
        ASSERT_NE(calculo, nullptr);
        calculo->SetDataInicioReferencia(TDateTime(inicio));
        calculo->SetDataFimReferencia(TDateTime(fim));
        ASSERT_TRUE(calculo->Calcula());
        vcl::Transaction grava(outra);
        grava.start();
        calculo->SaveLancamentosEMovimentoToDB(&grava);
        grava.commit();
        funcionario->CalculoFree();
    }

    // BIA's acquisition period from 1 May 2023, as "Novo Periodo" stores it, by clerk B.
    qint64 periodoPorB()
    {
        vcl::Transaction t(outra);
        vcl::Query q(t, u("insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                          "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:F, '2023-05-01', '2024-04-30', 0, 'N') "
                          "returning ID"));
        q.setParam(u("F"), bia);
        q.open();
        q.next();
        const qint64 id = q.asInt64(u("ID"));
        q.close();
        t.commit();
        return id;
    }
    // Clerk B deletes the enjoyment as "Excluir Gozo" does: its payment and dependants, then it.
    void gozoExcluidoPorB(qint64 gozo)
    {
        vcl::Transaction t(outra);
        vcl::Query dep(t, u("execute procedure DELETA_DEPENDENCIA_FERIAS(:G, :F)"));
        dep.setParam(u("G"), gozo);
        dep.setParam(u("F"), bia);
        dep.execute();
        vcl::Query apaga(t, u("delete from FP_FUNC_SADE_FERIAS_GOZO where ID = :G"));
        apaga.setParam(u("G"), gozo);
        apaga.execute();
        t.commit();
    }
    int periodosDeBia() { return conta(u("select count(*) from FP_FUNCIONARIO_SADE_FERIAS where ID_FUNC_SADE = :F"), {{"F", bia}}); }
    // BIA's vacation payments that have no enjoyment of theirs (the enjoyment's first day, sequence).
    int pagamentosSemGozo()
    {
        return conta(u("select count(*) from FP_MOVIMENTO m where m.ID_FUNC_SADE = :F and m.ID_TP_PAGAMENTO = 1094 and "
                       "not exists (select 1 from FP_FUNC_SADE_FERIAS_GOZO g join FP_FUNCIONARIO_SADE_FERIAS p on p.ID "
                       "= g.ID_FERIAS where p.ID_FUNC_SADE = m.ID_FUNC_SADE and g.GOZO_INI = m.DATA_REF and "
                       "coalesce(g.SEQUENCIA_GOZO, 1) = m.SEQUENCIA)"),
                     {{"F", bia}});
    }

    // The clerk's OK on an entry the store refuses in words: is the entry still open after it? Then
    // Escape (and Yes to the cancel question) closes it.
    bool okFicaAberta(TfrmPadraoLancamentoEventoCon* e)
    {
        mensagens().limpar();
        teclaOk(e);
        const bool aberta = e->isVisible();
        mensagens().responder(mbYes);
        QTest::keyClick(e, Qt::Key_Escape);
        if (e->isVisible())
            e->done(QDialog::Rejected);
        return aberta;
    }

    // The person's full name and sex, as the refusals name the person.
    void nomeCompleto(qint64 funcionario, const char* nome, const char* sexo)
    {
        executa(u("update GE_PESSOAS set NOME = :N, SEXO = :S where ID = (select ID_PESSOAS from FP_FUNCIONARIO_SADE "
                  "where ID = :F)"),
                {{"N", u(nome)}, {"S", u(sexo)}, {"F", funcionario}});
    }
    // Clerk B's writes, in one transaction on B's attachment (:F the person).
    void escreveB(qint64 funcionario, std::initializer_list<const char*> comandos)
    {
        vcl::Transaction t(outra);
        for (const char* sql : comandos) {
            vcl::Query q(t, u(sql));
            if (QString::fromUtf8(sql).contains(u(":F")))
                q.setParam(u("F"), funcionario);
            q.execute();
        }
        t.commit();
    }
    // The person's termination, dismissed on the day given (yyyy-mm-dd), as the termination screen
    // stores it by clerk B: the entry, its movement (9300) and the dismissal, in one transaction.
    void rescisaoPorB(qint64 funcionario, const char* desligamento)
    {
        vcl::Transaction t(outra);
        const QDate data = QDate::fromString(QLatin1String(desligamento), Qt::ISODate);
        for (const char* sql :
             {"insert into FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF) values "
              "(9300, :F, 1095, '1', 'N', :D)",
              "insert into FP_LANCAMENTO_RESCISAO (ID_FUNC_SADE, COMPLEMENTO, DATAAVISO, TIPOAVISO, DATADESLIG, "
              "ID_MOVIMENTO) values (:F, 'N', :D, '1', :D, 9300)",
              "update FP_FUNCIONARIO_SADE set DATA_DESLIGAMENTO = :D where ID = :F"}) {
            vcl::Query q(t, u(sql));
            q.setParam(u("F"), funcionario);
            q.setParam(u("D"), data);
            q.execute();
        }
        t.commit();
    }

    vcl::Database outra;
    std::unique_ptr<Clerk> clerkB;
    qint64 bia = 0, ferias = 0;
};

// Both clerks ask for BIA's first acquisition period, which the database proposes to both alike;
// B stores it, with a vacation paid in it, while A's dialog is open. A's OK is refused in words
// naming the period and that another user stored it: no second period, no vacation screen for A,
// and A's tree shows B's period with B's enjoyment.
TEST_F(DoisUsuarios, aPeriodAnotherClerkStoredMeanwhileIsNeverStoredTwice)
{
    biaSemPeriodo();
    TfrmLancamentoFerias* lista = listaDeBia();
    ASSERT_NE(lista, nullptr);
    int periodosNaArvore = -1, gozosNaArvore = -1;
    QString proposta;
    Vigia<TfrmLancamentoFeriasEventoCon> telaDeA;
    periodosDoPrimeiro(lista, [&](TfrmLancamentoFeriasPeriodoAquisitivo* p) {
        comModal([&] { clica(p->btnNovoPeriodo); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmLancamentoFeriasPeriodoAquisitivoCAD*>(w);
                     ASSERT_NE(d, nullptr);
                     proposta = d->PERIODO_AQUIS_INI->text() + u(" ") + d->PERIODO_AQUIS_FIM->text();
                     feriasPagasPorB(periodoPorB(), QDate(2024, 6, 3), QDate(2024, 6, 22));
                     teclaOk(d);
                 });
        periodosNaArvore = p->cxGrid->topLevelItemCount();
        if (periodosNaArvore > 0)
            gozosNaArvore = p->cxGrid->topLevelItem(0)->childCount();
    });
    lista->close();
    EXPECT_EQ(proposta, u("01/05/2023 30/04/2024"));
    EXPECT_EQ(mensagens().textos(),
              QStringList{u("O período aquisitivo 01/05/2023 a 30/04/2024 de BIA já está cadastrado por outro usuário.")});
    EXPECT_EQ(telaDeA.vezes(), 0) << "a vacation screen opened on a second period";
    EXPECT_EQ(periodosDeBia(), 1);
    EXPECT_EQ(periodosNaArvore, 1);
    EXPECT_EQ(gozosNaArvore, 1);
    EXPECT_EQ(conta(u("select count(*) from FP_MOVIMENTO where ID_FUNC_SADE = :F and ID_TP_PAGAMENTO = 1094"),
                    {{"F", bia}}),
              1);
}

// One clerk alone: over a period whose thirty days are enjoyed, "Novo Periodo" proposes the next
// one; dates typed over it that are a stored period, or overlap one, are refused in words naming
// the stored period, and the dialog stays for the clerk to mend or cancel. Nothing is stored.
TEST_F(DoisUsuarios, aTypedPeriodThatIsStoredOrOverlapsOneIsRefused)
{
    biaSemPeriodo();
    const qint64 periodo = periodoPorB();
    feriasPagasPorB(periodo, QDate(2024, 7, 1), QDate(2024, 7, 30));
    struct Caso {
        const char* inicio;
        const char* fim;
        const char* mensagem;
    };
    const std::vector<Caso> casos = {
        {"01/05/2023", "30/04/2024", "O período aquisitivo 01/05/2023 a 30/04/2024 de BIA já está cadastrado."},
        {"01/11/2023", "31/10/2024",
         "O período aquisitivo 01/11/2023 a 31/10/2024 intercepta o período 01/05/2023 a 30/04/2024 de BIA, já "
         "cadastrado."},
    };
    TfrmLancamentoFerias* lista = listaDeBia();
    ASSERT_NE(lista, nullptr);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.inicio);
        mensagens().limpar();
        QString proposta;
        int dialogos = 0;
        Vigia<TfrmLancamentoFeriasEventoCon> tela;
        periodosDoPrimeiro(lista, [&](TfrmLancamentoFeriasPeriodoAquisitivo* p) {
            // shown again after the refusal: cancelled
            Vigia<TfrmLancamentoFeriasPeriodoAquisitivoCAD> denovo([&](TfrmLancamentoFeriasPeriodoAquisitivoCAD* d) {
                if (++dialogos == 1) {
                    proposta = d->PERIODO_AQUIS_INI->text() + u(" ") + d->PERIODO_AQUIS_FIM->text();
                    digita(d->PERIODO_AQUIS_INI, u(caso.inicio));
                    tecla(d, Qt::Key_Tab);
                    digita(d->PERIODO_AQUIS_FIM, u(caso.fim));
                    tecla(d, Qt::Key_Tab);
                    teclaOk(d);
                } else {
                    clica(d->bbtnCancela);
                }
            });
            clica(p->btnNovoPeriodo);
        });
        EXPECT_EQ(proposta, u("01/05/2024 30/04/2025"));
        EXPECT_EQ(dialogos, 2) << "the dialog did not stay";
        EXPECT_EQ(mensagens().textos(), QStringList{u(caso.mensagem)});
        EXPECT_EQ(tela.vezes(), 0);
        EXPECT_EQ(periodosDeBia(), 1);
    }
    lista->close();
}

// A edits BIA's stored vacation and adds a bonus; B deletes that enjoyment meanwhile, with its
// payment. A's OK is refused; reopened, A is told the enjoyment was deleted by another user and
// that it would be stored as a new one; A's OK stores it so: an enjoyment with its payment, never
// a payment with no vacation.
TEST_F(DoisUsuarios, aPaymentIsNeverStoredForAnEnjoymentAnotherClerkDeleted)
{
    biaSemPeriodo();
    const qint64 periodo = periodoPorB();
    feriasPagasPorB(periodo, QDate(2024, 6, 3), QDate(2024, 6, 22));
    const qint64 gozo = valor(u("select ID from FP_FUNC_SADE_FERIAS_GOZO")).toLongLong();
    TfrmLancamentoFerias* lista = listaDeBia();
    ASSERT_NE(lista, nullptr);
    std::shared_ptr<bool> reaberta;
    QStringList datas, lancadas;
    periodosDoPrimeiro(lista, [&](TfrmLancamentoFeriasPeriodoAquisitivo* p) {
        ASSERT_EQ(p->cxGrid->topLevelItemCount(), 1);
        ASSERT_EQ(p->cxGrid->topLevelItem(0)->childCount(), 1);
        p->cxGrid->setCurrentItem(p->cxGrid->topLevelItem(0)->child(0));
        comModal([&] { clica(p->btnEditarGozo); },
                 [&](QWidget* w) {
                     auto* t = qobject_cast<TfrmLancamentoFeriasEventoCon*>(w);
                     ASSERT_NE(t, nullptr);
                     lanca(t, "12", "", "150,00");
                     gozoExcluidoPorB(gozo);
                     reaberta = okRecusado(t, [&](TfrmPadraoLancamentoEventoCon* denovo) {
                         auto* t2 = qobject_cast<TfrmLancamentoFeriasEventoCon*>(denovo);
                         ASSERT_NE(t2, nullptr);
                         datas = QStringList{t2->dedtInicioGozo->text(), t2->dedtFimGozo->text()};
                         lancadas = linhas(t2);
                         mensagens().responder(mbYes);  // the monthly calculation the vacation replaces, if asked
                         teclaOk(t2);
                         if (t2->isVisible()) {
                             ADD_FAILURE() << "the screen stayed open: " << mensagens().textos().join(u("|")).toStdString();
                             t2->done(QDialog::Rejected);
                         }
                     });
                 });
    });
    lista->close();
    ASSERT_TRUE(reaberta && *reaberta) << mensagens().textos().join(u("|")).toStdString();
    const QStringList textos = mensagens().textos();
    ASSERT_GE(textos.size(), 2) << textos.join(u("|")).toStdString();
    EXPECT_EQ(textos[1], u("O gozo de férias foi excluído por outro usuário; gravado agora, ele será gravado como um "
                           "novo gozo."));
    EXPECT_EQ(datas, (QStringList{u("03/06/2024"), u("22/06/2024")}));
    EXPECT_EQ(lancadas, QStringList{u("0012 -/150,00")});
    EXPECT_EQ(pagamentosSemGozo(), 0);
    EXPECT_EQ(valor(u("select list(GOZO_INI || ' ' || GOZO_FIM) from FP_FUNC_SADE_FERIAS_GOZO")).toString(),
              u("2024-06-03 2024-06-22"));
    EXPECT_NE(valor(u("select ID from FP_FUNC_SADE_FERIAS_GOZO")).toLongLong(), gozo);
    EXPECT_EQ(conta(u("select count(*) from FP_MOVIMENTO where ID_FUNC_SADE = :F and ID_TP_PAGAMENTO = 1094"),
                    {{"F", bia}}),
              1);
}

// "Excluir Gozo" names every payment it removes, the vacation's own first; answered Yes, the
// enjoyment and its payment go together.
TEST_F(DoisUsuarios, deletingAnEnjoymentNamesItsOwnPayment)
{
    biaSemPeriodo();
    feriasPagasPorB(periodoPorB(), QDate(2024, 6, 3), QDate(2024, 6, 22));
    const QString ferias = valor(u("select DESCRICAO from GE_HELP where CHAVE = 10 and CODIGO = '6'")).toString();
    TfrmLancamentoFerias* lista = listaDeBia();
    ASSERT_NE(lista, nullptr);
    periodosDoPrimeiro(lista, [&](TfrmLancamentoFeriasPeriodoAquisitivo* p) {
        ASSERT_EQ(p->cxGrid->topLevelItemCount(), 1);
        ASSERT_EQ(p->cxGrid->topLevelItem(0)->childCount(), 1);
        p->cxGrid->setCurrentItem(p->cxGrid->topLevelItem(0)->child(0));
        mensagens().responder(mbYes);
        mensagens().responder(mbYes);
        clica(p->btnExcluirGozo);
    });
    lista->close();
    EXPECT_EQ(mensagens().textos(),
              (QStringList{u("Deseja apagar o gozo ?"), u("Os seguintes calculos serão apagados do movimento:\r\r  - ") +
                                                             ferias + u(" Ref: 06/2024\r\rDeseja continuar ?")}));
    EXPECT_EQ(conta(u("select count(*) from FP_FUNC_SADE_FERIAS_GOZO")), 0);
    EXPECT_EQ(conta(u("select count(*) from FP_MOVIMENTO where ID_FUNC_SADE = :F"), {{"F", bia}}), 0);
}

// A types a bonus in ANA's June entry; B stores ANA's termination, dismissed on 20 June, meanwhile
// (its entry and its movement, as the termination screen stores them). A's OK names the
// termination that pays the month and asks whether the lines go into it; No (the default) stores
// nothing and the entry stays for A to leave: the month is never paid by both papers, nor a line
// left beside the termination unseen.
TEST_F(DoisUsuarios, aMonthPaidByATerminationStoredMeanwhileIsNotStoredBesideIt)
{
    TfrmLancamentoCalculoPadrao* f = mensal();
    bool ficouAberta = false;
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        lanca(e, "12", "", "500,00");
        {
            vcl::Transaction t(outra);
            for (const char* sql :
                 {"insert into FP_LANCAMENTO_RESCISAO (ID, ID_FUNC_SADE, COMPLEMENTO, DATAAVISO, TIPOAVISO, DATADESLIG) "
                  "values (gen_id(GEN_FP_LANCAMENTO_RESCISAO_ID, 1), :F, 'N', '2024-06-20', '2', '2024-06-20')",
                  "insert into FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF) "
                  "values (9300, :F, 1095, '1', 'N', '2024-06-20')"}) {
                vcl::Query q(t, u(sql));
                q.setParam(u("F"), ana);
                q.execute();
            }
            t.commit();
        }
        ficouAberta = okFicaAberta(e);
    });
    EXPECT_TRUE(ficouAberta);
    const QStringList textos = mensagens().textos();
    ASSERT_GE(textos.size(), 1) << textos.join(u("|")).toStdString();
    EXPECT_EQ(textos[0], u(PerguntaDaRescisao));
    EXPECT_EQ(mensagens().mostradas()[0].defaultButton, mbNo);
    EXPECT_EQ(lancamento(), "");
    EXPECT_EQ(movimento(), "");
}

// A types a bonus of 500.00 in ANA's June entry; B stores ANA's termination, dismissed on 20 June
// (and, on one attachment, before A opens the entry). A's OK names the termination and asks; Yes
// (after the reload B's store asks for) launches the bonus into the termination, calculated again
// and stored: the termination pays it with the twenty days of salary, and no monthly movement or
// launch of June is left paying beside it.
TEST_F(DoisUsuarios, aMonthsLineGoesIntoTheTerminationThatPaysTheMonth)
{
    rescisaoConfigurada();
    for (const bool antes : {false, true}) {
        SCOPED_TRACE(antes ? "stored before the entry opens" : "stored while the entry is open");
        mensagens().limpar();
        if (antes)
            rescisaoDeAnaPor(db());
        TfrmLancamentoCalculoPadrao* f = mensal();
        std::shared_ptr<bool> reaberta;
        const auto grava = [&](TfrmPadraoLancamentoEventoCon* e) {
            mensagens().responder(mbYes);
            teclaOk(e);
            if (e->isVisible()) {
                ADD_FAILURE() << "the entry stayed open: " << mensagens().textos().join(u("|")).toStdString();
                e->done(QDialog::Rejected);
            }
        };
        entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
            lanca(e, "12", "", "500,00");
            if (antes) {
                grava(e);
                return;
            }
            rescisaoDeAnaPor(outra);
            mensagens().responder(mbYes);  // into the termination: refused, B stored meanwhile
            reaberta = okRecusado(e, [&](TfrmPadraoLancamentoEventoCon* denovo) {
                EXPECT_EQ(linhas(denovo), QStringList{u("0012 -/500,00")});
                grava(denovo);
            });
            if (e->isVisible()) {
                ADD_FAILURE() << "the entry stayed open: " << mensagens().textos().join(u("|")).toStdString();
                e->done(QDialog::Rejected);
            }
        });
        QStringList esperadas{u(PerguntaDaRescisao)};
        if (!antes) {
            ASSERT_TRUE(reaberta && *reaberta) << "the entry did not open again";
            // the refusal names what B stored
            esperadas << u("ANA foi desligado em 20/06/2024 por outro usuário.\nDeseja recarregar o registro ? Os "
                           "lançamentos digitados serão mantidos.")
                      << u(PerguntaDaRescisao);
        }
        EXPECT_EQ(mensagens().textos(), esperadas);
        bonusNaRescisao("500.00");
        delete f;
        semRescisaoDeAna();
    }
}

// ANA's stored termination already pays a bonus of 300.00; one clerk types 500.00 for it in ANA's
// June entry and sends it into the termination. The clash is named with both values and the clerk
// chooses: No keeps the termination's, Yes stores the one typed; never both.
TEST_F(DoisUsuarios, aLineTheTerminationHoldsWithAnotherValueIsNamedWithBoth)
{
    rescisaoConfigurada();
    for (const auto& [resposta, pago] : {std::pair{mbNo, "300.00"}, std::pair{mbYes, "500.00"}}) {
        SCOPED_TRACE(pago);
        mensagens().limpar();
        rescisaoDeAnaPor(db(), "300.00");
        TfrmLancamentoCalculoPadrao* f = mensal();
        entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
            lanca(e, "12", "", "500,00");
            mensagens().responder(mbYes);
            mensagens().responder(resposta);
            teclaOk(e);
            if (e->isVisible()) {
                ADD_FAILURE() << "the entry stayed open: " << mensagens().textos().join(u("|")).toStdString();
                e->done(QDialog::Rejected);
            }
        });
        EXPECT_EQ(mensagens().textos(),
                  (QStringList{u(PerguntaDaRescisao), u("0012 PREMIO: 300,00 gravado na rescisão; o seu: 500,00.\rDeseja "
                                                        "substituir o valor gravado pelo seu?")}));
        bonusNaRescisao(pago);
        delete f;
        semRescisaoDeAna();
    }
}

// A launches event 0777 in ANA's entry; B deletes that event meanwhile. A's OK is refused in words
// naming the event and what to do, never the database's own ("ID_EVENTO não cadastrado..."); the
// entry stays, and nothing is stored.
TEST_F(DoisUsuarios, anEventAnotherClerkDeletedIsNamedInWords)
{
    const qint64 e777 = evento("0777", "BONUS", '1', 'V');
    TfrmLancamentoCalculoPadrao* f = mensal();
    bool ficouAberta = false;
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        lanca(e, "777", "", "100,00");
        {
            vcl::Transaction t(outra);
            vcl::Query q(t, u("delete from FP_EVENTOS where ID = :E"));
            q.setParam(u("E"), e777);
            q.execute();
            t.commit();
        }
        ficouAberta = okFicaAberta(e);
    });
    EXPECT_TRUE(ficouAberta);
    const QStringList textos = mensagens().textos();
    ASSERT_FALSE(textos.isEmpty());
    EXPECT_EQ(textos[0], u("O evento 0777 foi excluído por outro usuário; retire-o do lançamento."));
    EXPECT_EQ(lancamento(), "");
}

// A and B both launch ANA's bonus (and her overtime hours) in her June entry, each a value of
// their own; B stores first. A's OK is refused; reopened, each line both changed is named with
// both values and A chooses: No keeps B's line, Yes stores A's. A line only one of them touched
// is kept without a question.
TEST_F(DoisUsuarios, aLineBothClerksLaunchedIsNamedWithBothValuesAndTheClerkChooses)
{
    struct Caso {
        const char* nome;
        const char* codigo;
        const char* referenciaDeA;
        const char* valorDeA;
        bool horasDeB;  // B launches 5 hours, else a bonus of 500.00
        int resposta;
        const char* pergunta;
        const char* gravado;
    };
    const std::vector<Caso> casos = {
        {"bonus, B's kept", "12", "", "300,00", false, mbNo,
         "0012 PREMIO: 500,00 gravado por outro usuário; o seu: 300,00.\rDeseja substituir o valor gravado pelo seu?",
         "0012:- -/500,00"},
        {"bonus, A's stored", "12", "", "300,00", false, mbYes,
         "0012 PREMIO: 500,00 gravado por outro usuário; o seu: 300,00.\rDeseja substituir o valor gravado pelo seu?",
         "0012:- -/300,00"},
        {"hours, B's kept", "20", "10", "", true, mbNo,
         "0020 HORAS EXTRAS: 5,00 gravado por outro usuário; o seu: 10,00.\rDeseja substituir o valor gravado pelo seu?",
         "0020:- 5,00/-"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        mensagens().limpar();
        TfrmLancamentoCalculoPadrao* f = mensal();
        std::shared_ptr<bool> reaberta;
        entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
            lanca(e, caso.codigo, caso.referenciaDeA, caso.valorDeA);
            if (caso.horasDeB)
                clerk(ana).lancaHorasEGrava(horas, "5.00");
            else
                clerk(ana).lancaEGrava(premio, "500.00");
            reaberta = okRecusado(
                e,
                [this](TfrmPadraoLancamentoEventoCon* denovo) {
                    teclaOk(denovo);
                    if (denovo->isVisible()) {
                        ADD_FAILURE() << "the entry stayed open: " << mensagens().textos().join(u("|")).toStdString();
                        denovo->done(QDialog::Rejected);
                    }
                },
                {caso.resposta});
            if (e->isVisible()) {
                ADD_FAILURE() << "the refused entry stayed open: " << mensagens().textos().join(u("|")).toStdString();
                e->done(QDialog::Rejected);
            }
        });
        ASSERT_TRUE(reaberta && *reaberta) << "the entry did not open again";
        EXPECT_EQ(mensagens().textos(), (QStringList{u(Pergunta), u(caso.pergunta)}));
        EXPECT_EQ(lancamento(), caso.gravado);
        delete f;
        clerkB.reset();
        executa(u("delete from FP_LANCAMENTO"));
        executa(u("delete from FP_MOVIMENTO"));
    }
}

// A types overtime in ANA's entry; B stores a bonus for ANA meanwhile. A's OK is refused with the
// question; reloaded, the entry holds B's bonus and A's overtime, and both are stored.
TEST_F(DoisUsuarios, aLaunchStoredMeanwhileIsKeptAndTheTypedLinesComeBack)
{
    TfrmLancamentoCalculoPadrao* f = mensal();
    std::shared_ptr<bool> reaberta;
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        lanca(e, "20", "10", "");
        clerk(ana).lancaEGrava(premio, "500.00");
        reaberta = okRecusado(e, [](TfrmPadraoLancamentoEventoCon* denovo) {
            EXPECT_EQ(linhas(denovo), (QStringList{u("0012 -/500,00"), u("0020 10,00/-")}));
            teclaOk(denovo);
        });
    });
    ASSERT_TRUE(reaberta && *reaberta) << "the entry did not open again";
    EXPECT_EQ(mensagens().textos(), QStringList{u(Pergunta)});
    EXPECT_EQ(mensagens().mostradas().at(0).defaultButton, mbNo);
    EXPECT_EQ(lancamento(), "0012:- -/500,00 0020:- 10,00/-");
    EXPECT_NE(movimento().find("0012:-=500,00"), std::string::npos) << movimento();
}

// The other order: A stores first, then B's store, made from what B read before, is refused and
// stores nothing; read again, B's bonus goes beside A's overtime.
TEST_F(DoisUsuarios, theLaterStoreIsRefusedInTheOtherOrderToo)
{
    Clerk& b = clerk(ana);
    TfrmLancamentoCalculoPadrao* f = mensal();
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        lanca(e, "20", "10", "");
        teclaOk(e);
    });
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(lancamento(), "0020:- 10,00/-");
    const std::string movimentoDeA = movimento();
    EXPECT_THROW(b.lancaEGrava(premio, "500.00"), vcl::RecordChangedError);
    EXPECT_EQ(lancamento(), "0020:- 10,00/-");
    EXPECT_EQ(movimento(), movimentoDeA);
    clerk(ana).lancaEGrava(premio, "500.00");
    EXPECT_EQ(lancamento(), "0012:- -/500,00 0020:- 10,00/-");
}

// Answered No (the question's default, as Enter answers it), the refused store leaves what B stored
// as it is and stores nothing of A's; the entry stays open with A's lines, and Esc leaves it after
// its own question.
TEST_F(DoisUsuarios, answeringNoStoresNothingAndKeepsTheEntry)
{
    TfrmLancamentoCalculoPadrao* f = mensal();
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        lanca(e, "20", "10", "");
        clerk(ana).lancaEGrava(premio, "500.00");
        teclaOk(e);
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(linhas(e), QStringList{u("0020 10,00/-")});
        EXPECT_EQ(lancamento(), "0012:- -/500,00");
        testsupport::GuardaImagem(e, u("h170/entrada-apos-nao.png"));
        mensagens().responder(mbYes);
        QTest::keyClick(e, Qt::Key_Escape);
    });
    EXPECT_EQ(mensagens().textos(), (QStringList{u(Pergunta), u("O calculo foi alterado!\rDeseja mesmo cancelar?")}));
    EXPECT_EQ(lancamento(), "0012:- -/500,00");
    EXPECT_EQ(movimento().find("0020"), std::string::npos) << movimento();
}

// A adds a bonus in BIA's entry; B stores BIA's vacation from 1 to 20 June meanwhile. Refused and
// reloaded, A's bonus is stored beside the salary of the ten days worked, as when the vacation was
// stored first, never the whole month's salary beside the vacation.
TEST_F(DoisUsuarios, aVacationStoredMeanwhileIsNotPaidTwice)
{
    contrataBia();
    // the single-user order: the vacation first, then the entry
    {
        feriasDeBia();
        TfrmLancamentoCalculoPadrao* f = mensal();
        adiciona(f, u("00002"), [&](QWidget* w) {
            auto* e = qobject_cast<TfrmPadraoLancamentoEventoCon*>(w);
            lanca(e, "12", "", "100,00");
            teclaOk(e);
            if (e->isVisible()) {
                ADD_FAILURE() << mensagens().textos().join(u("|")).toStdString();
                for (int i = 0; i < e->Critica->Erros().recordCount(); ++i)
                    ADD_FAILURE() << e->Critica->Erros().valueAt(i, e->Critica->Erros().fieldIndex(u("OCORRENCIA"))).toString().toStdString();
                mensagens().responder(mbYes);
                QTest::keyClick(e, Qt::Key_Escape);
            }
        });
        delete f;
    }
    const QString sozinho = salarioDeJunho(bia);
    EXPECT_EQ(sozinho, u("733.33"));  // 2200.00 x 10 / 30
    for (const char* t : {"delete from FP_LANCAMENTO", "delete from FP_MOVIMENTO", "delete from FP_FUNC_SADE_FERIAS_GOZO",
                          "delete from FP_FUNCIONARIO_SADE_FERIAS"})
        executa(u(t));

    TfrmLancamentoCalculoPadrao* f = mensal();
    std::shared_ptr<bool> reaberta;
    adiciona(f, u("00002"), [&](QWidget* w) {
        auto* e = qobject_cast<TfrmPadraoLancamentoEventoCon*>(w);
        lanca(e, "12", "", "100,00");
        feriasDeBia();
        reaberta = okRecusado(e, [](TfrmPadraoLancamentoEventoCon* denovo) {
            EXPECT_EQ(linhas(denovo), QStringList{u("0012 -/100,00")});
            teclaOk(denovo);
        });
    });
    ASSERT_TRUE(reaberta && *reaberta) << "the entry did not open again";
    // the refusal says what the other clerk's store changed
    EXPECT_EQ(mensagens().textos(), QStringList{u("As férias foram alteradas por outro usuário.\nDeseja recarregar o "
                                                  "registro ? Os lançamentos digitados serão mantidos.")});
    EXPECT_EQ(salarioDeJunho(bia), sozinho);
}

// The batch launch, run by B while A's entry of ANA is open, and the time-card import against that
// open entry: each stores ANA's launch, and A's OK is refused with the question.
TEST_F(DoisUsuarios, theBatchAndTheTimeCardImportAgainstAnOpenEntry)
{
    for (const char* quem : {"batch", "time card"}) {
        SCOPED_TRACE(quem);
        // the card gives the bonus a reference of 0
        const bool cartao = std::string(quem) == "time card";
        const QString premioDeB = cartao ? u("0012 0,00/500,00") : u("0012 -/500,00");
        mensagens().limpar();
        TfrmLancamentoCalculoPadrao* f = mensal();
        std::shared_ptr<bool> reaberta;
        entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
            lanca(e, "20", "10", "");
            if (!cartao)
                clerk(ana).lancaEGrava(premio, "500.00");
            else
                premioPeloCartao(ana);
            reaberta = okRecusado(e, [premioDeB](TfrmPadraoLancamentoEventoCon* denovo) {
                EXPECT_EQ(linhas(denovo), (QStringList{premioDeB, u("0020 10,00/-")}));
                teclaOk(denovo);
            });
        });
        ASSERT_TRUE(reaberta && *reaberta) << "the entry did not open again";
        EXPECT_EQ(mensagens().textos(), QStringList{u(Pergunta)});
        EXPECT_EQ(lancamento(), cartao ? "0012:- 0,00/500,00 0020:- 10,00/-" : "0012:- -/500,00 0020:- 10,00/-");
        delete f;
        clerkB.reset();
        executa(u("delete from FP_LANCAMENTO"));
        executa(u("delete from FP_MOVIMENTO"));
    }
}

// A calculates BIA's vacation from 1 to 20 June in the vacation screen, with a bonus of 100.00
// launched in it; B launches a bonus of 500.00 in BIA's June meanwhile. A's OK is refused with the
// question; Yes opens the screen again with A's dates, launch and the payment date it proposed on
// what is stored now, and its OK stores the vacation.
TEST_F(DoisUsuarios, theVacationScreenRefusedKeepsWhatWasTyped)
{
    biaComPeriodoAberto();
    TfrmLancamentoFerias* lista = listaDeBia();
    ASSERT_NE(lista, nullptr);
    std::shared_ptr<bool> reaberta;
    QStringList reabertas, lancadas;
    QString proposta;
    const auto fecha = [&](TfrmPadraoLancamentoEventoCon* t) {
        if (!t->isVisible())
            return;
        ADD_FAILURE() << "the screen stayed open: " << mensagens().textos().join(u("|")).toStdString();
        mensagens().responder(mbYes);
        QTest::keyClick(t, Qt::Key_Escape);
    };
    periodosDoPrimeiro(lista, [&](TfrmLancamentoFeriasPeriodoAquisitivo* p) {
        EXPECT_EQ(p->lblFuncionario->text(), u("00002 - BIA"));
        comModal([&] { clica(p->btnPagarFerias); },
                 [&](QWidget* w) {
                     auto* t = qobject_cast<TfrmLancamentoFeriasEventoCon*>(w);
                     ASSERT_NE(t, nullptr);
                     datas(t, u("01/06/2024"), u("20/06/2024"));
                     lanca(t, "12", "", "100,00");
                     proposta = t->dedtDataPagamento->text();
                     premioPeloCartao(bia);
                     reaberta = okRecusado(t, [&](TfrmPadraoLancamentoEventoCon* denovo) {
                         auto* t2 = qobject_cast<TfrmLancamentoFeriasEventoCon*>(denovo);
                         ASSERT_NE(t2, nullptr);
                         reabertas = QStringList{t2->dedtInicioGozo->text(), t2->dedtFimGozo->text(),
                                             t2->dedtDataPagamento->text()};
                         t2->resize(1024, 768);
                         testsupport::GuardaImagem(t2, u("h170/ferias-reaberta.png"));
                         lancadas = linhas(t2);
                         teclaOk(t2);
                         fecha(t2);
                     });
                     fecha(t);
                 });
    });
    lista->close();
    ASSERT_TRUE(reaberta && *reaberta) << "the screen did not open again: "
                                       << mensagens().textos().join(u("|")).toStdString();
    // the payment date the screen proposed, proposed again
    EXPECT_EQ(proposta, u("30/05/2024"));
    EXPECT_EQ(reabertas, (QStringList{u("01/06/2024"), u("20/06/2024"), proposta}));
    EXPECT_EQ(lancadas, QStringList{u("0012 -/100,00")});
    EXPECT_EQ(mensagens().textos(), QStringList{u(Pergunta)});
    EXPECT_EQ(valor(u("select GOZO_INI || ' ' || GOZO_FIM from FP_FUNC_SADE_FERIAS_GOZO")).toString(),
              u("2024-06-01 2024-06-20"));
    EXPECT_EQ(conta(u("select count(*) from FP_MOVIMENTO where ID_FUNC_SADE = :F and ID_TP_PAGAMENTO = 1094 and "
                      "DATA_REF = '2024-06-01'"),
                    {{"F", bia}}),
              1);
    // B's bonus in the monthly launch as the time card wrote it (its reference 0), A's in the vacation's
    EXPECT_EQ(lancamentosPorTipo(bia).toStdString(), "1090:0012 0.00/500.00 1094:0012 -/100.00");
}

// Clerk A opens BIA's vacation with "Novo Periodo" and leaves the screen open with the dates, the
// cash bonus, a payment date and a launch; clerk B pays 20 days of that period meanwhile. A's OK is
// refused; reloaded, A's screen keeps what A typed, the payment date too, and says why it cannot
// store; A cancels. B's period, enjoyment and movement are all still stored.
TEST_F(DoisUsuarios, aCancelNeverRemovesTheVacationAnotherClerkStored)
{
    biaSemPeriodo();
    TfrmLancamentoFerias* lista = listaDeBia();
    ASSERT_NE(lista, nullptr);
    std::shared_ptr<bool> reaberta;
    bool telaDeA = false;
    QStringList digitadoDeA, errosDeA;
    QString telaDeErro;
    const auto semPeriodos = [&] {
        return conta(u("select count(*) from FP_FUNCIONARIO_SADE_FERIAS where ID_FUNC_SADE = :F"), {{"F", bia}});
    };
    periodosDoPrimeiro(lista, [&](TfrmLancamentoFeriasPeriodoAquisitivo* p) {
        ASSERT_EQ(semPeriodos(), 0);
        comModal([&] { clica(p->btnNovoPeriodo); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmLancamentoFeriasPeriodoAquisitivoCAD*>(w);
                     ASSERT_NE(d, nullptr);
                     agendaModal<TfrmLancamentoFeriasEventoCon>(telaDeA, [&](TfrmLancamentoFeriasEventoCon* t) {
                         // the period is stored before the vacation screen opens
                         EXPECT_EQ(semPeriodos(), 1);
                         datas(t, u("01/06/2024"), u("20/06/2024"));
                         clica(t->cbAbonoPecuniario);
                         digita(t->dedtDataPagamento, u("29/05/2024"));
                         tecla(t, Qt::Key_Tab);
                         lanca(t, "12", "", "100,00");
                         feriasPagasPorB(valor(u("select ID from FP_FUNCIONARIO_SADE_FERIAS")).toLongLong(),
                                         QDate(2024, 6, 3), QDate(2024, 6, 22));
                         if (HasFatalFailure())
                             return;
                         reaberta = okRecusado(t, [&](TfrmPadraoLancamentoEventoCon* denovo) {
                             auto* t2 = qobject_cast<TfrmLancamentoFeriasEventoCon*>(denovo);
                             ASSERT_NE(t2, nullptr);
                             digitadoDeA = QStringList{t2->dedtInicioGozo->text(), t2->dedtFimGozo->text(),
                                                       t2->dedtDataPagamento->text(),
                                                       t2->cbAbonoPecuniario->isChecked() ? u("abono") : u("sem abono")};
                             digitadoDeA << linhas(t2);
                             mensagens().limpar();
                             teclaOk(t2);
                             // the refusal's reason, as the errors page in front shows it
                             if (t2->PageControl->currentWidget() == t2->TabSheetErros)
                                 telaDeErro = u("erros");
                             QAbstractItemModel* erros = t2->DBGridErro->model();
                             for (int i = 0; erros && i < erros->rowCount(); ++i)
                                 errosDeA << erros->index(i, 0).data().toString();
                             testsupport::GuardaImagem(t2, u("ferias-de-a-recarregada.png"));
                             mensagens().responder(mbYes);
                             QTest::keyClick(t2, Qt::Key_Escape);
                         });
                     });
                     teclaOk(d);
                 });
    });
    lista->close();
    ASSERT_TRUE(telaDeA) << "the vacation screen did not open";
    ASSERT_TRUE(reaberta && *reaberta) << "the screen did not open again: "
                                       << mensagens().textos().join(u("|")).toStdString();
    EXPECT_EQ(digitadoDeA,
              (QStringList{u("01/06/2024"), u("20/06/2024"), u("29/05/2024"), u("abono"), u("0012 -/100,00")}));
    EXPECT_EQ(mensagens().textos(),
              (QStringList{u("Existem erros no calculo!"), u("O calculo foi alterado!\rDeseja mesmo cancelar?")}));
    EXPECT_EQ(telaDeErro, u("erros"));
    ASSERT_EQ(errosDeA.size(), 1);
    EXPECT_TRUE(errosDeA[0].endsWith(u(": Este periodo de gozo intercepta outro já existente!"))) << qPrintable(errosDeA[0]);
    // B's vacation as B stored it
    EXPECT_EQ(semPeriodos(), 1);
    EXPECT_EQ(valor(u("select GOZO_INI || ' ' || GOZO_FIM from FP_FUNC_SADE_FERIAS_GOZO")).toString(),
              u("2024-06-03 2024-06-22"));
    EXPECT_EQ(conta(u("select count(*) from FP_MOVIMENTO where ID_FUNC_SADE = :F and ID_TP_PAGAMENTO = 1094"),
                    {{"F", bia}}),
              1);
    EXPECT_EQ(lancamentosPorTipo(bia).toStdString(), "");
}

// As above, with the payment date left as the screen proposed it: A's dates, refused after the
// reload (B's enjoyment lies over them), still show the date proposed for them, not an empty one;
// A's new dates propose their own.
TEST_F(DoisUsuarios, theProposedPaymentDateComesBackAfterAReload)
{
    biaSemPeriodo();
    const qint64 periodo = periodoPorB();
    TfrmLancamentoFerias* lista = listaDeBia();
    ASSERT_NE(lista, nullptr);
    std::shared_ptr<bool> reaberta;
    QString proposta, aposRecarregar, paraNovasDatas;
    periodosDoPrimeiro(lista, [&](TfrmLancamentoFeriasPeriodoAquisitivo* p) {
        ASSERT_EQ(p->cxGrid->topLevelItemCount(), 1);
        p->cxGrid->setCurrentItem(p->cxGrid->topLevelItem(0));
        comModal([&] { clica(p->btnPagarFerias); },
                 [&](QWidget* w) {
                     auto* t = qobject_cast<TfrmLancamentoFeriasEventoCon*>(w);
                     ASSERT_NE(t, nullptr);
                     datas(t, u("01/06/2024"), u("20/06/2024"));
                     proposta = t->dedtDataPagamento->text();
                     feriasPagasPorB(periodo, QDate(2024, 6, 3), QDate(2024, 6, 22));
                     if (HasFatalFailure())
                         return;
                     reaberta = okRecusado(t, [&](TfrmPadraoLancamentoEventoCon* denovo) {
                         auto* t2 = qobject_cast<TfrmLancamentoFeriasEventoCon*>(denovo);
                         ASSERT_NE(t2, nullptr);
                         aposRecarregar = t2->dedtDataPagamento->text();
                         // passing through the date keeps it a proposal: new dates propose theirs
                         t2->dedtDataPagamento->setFocus();
                         tecla(t2, Qt::Key_Tab);
                         datas(t2, u("01/07/2024"), u("10/07/2024"));
                         paraNovasDatas = t2->dedtDataPagamento->text();
                         mensagens().responder(mbYes);
                         QTest::keyClick(t2, Qt::Key_Escape);
                         if (t2->isVisible())
                             t2->done(QDialog::Rejected);
                     });
                 });
    });
    lista->close();
    ASSERT_TRUE(reaberta && *reaberta) << mensagens().textos().join(u("|")).toStdString();
    EXPECT_EQ(proposta, u("30/05/2024"));
    EXPECT_EQ(aposRecarregar, proposta);
    EXPECT_EQ(paraNovasDatas, u("28/06/2024"));
    // B's vacation alone
    EXPECT_EQ(valor(u("select list(GOZO_INI || ' ' || GOZO_FIM) from FP_FUNC_SADE_FERIAS_GOZO")).toString(),
              u("2024-06-03 2024-06-22"));
}

// Clerk A's tree shows BIA's period without enjoyments; clerk B pays a vacation from it meanwhile.
// A's "Excluir Periodo" confirmed is refused as for a period with enjoyments, the tree shows B's
// enjoyment, and B's period, enjoyment and movement stay.
TEST_F(DoisUsuarios, aPeriodAnotherClerkPaidMeanwhileIsNotDeleted)
{
    biaSemPeriodo();
    executa(u("insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
              "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:F, '2023-05-01', '2024-04-30', 0, 'N')"),
            {{"F", bia}});
    const qint64 periodo = valor(u("select ID from FP_FUNCIONARIO_SADE_FERIAS")).toLongLong();
    TfrmLancamentoFerias* lista = listaDeBia();
    ASSERT_NE(lista, nullptr);
    int gozosNaArvore = -1;
    periodosDoPrimeiro(lista, [&](TfrmLancamentoFeriasPeriodoAquisitivo* p) {
        ASSERT_EQ(p->cxGrid->topLevelItemCount(), 1);
        ASSERT_EQ(p->cxGrid->topLevelItem(0)->childCount(), 0);
        p->cxGrid->setCurrentItem(p->cxGrid->topLevelItem(0));
        feriasPagasPorB(periodo, QDate(2024, 6, 3), QDate(2024, 6, 22));
        mensagens().responder(mbOK);
        clica(p->btnExcluirPeriodo);
        if (p->cxGrid->topLevelItemCount() == 1)
            gozosNaArvore = p->cxGrid->topLevelItem(0)->childCount();
    });
    lista->close();
    EXPECT_EQ(mensagens().textos(), (QStringList{u("Deseja apagar o período aquisitivo ?"),
                                                 u("Não é possivel apagar o período aquisitivo,\r existem gozos associados.")}));
    EXPECT_EQ(gozosNaArvore, 1);
    EXPECT_EQ(conta(u("select count(*) from FP_FUNCIONARIO_SADE_FERIAS where ID = :P"), {{"P", periodo}}), 1);
    EXPECT_EQ(conta(u("select count(*) from FP_FUNC_SADE_FERIAS_GOZO where ID_FERIAS = :P"), {{"P", periodo}}), 1);
    EXPECT_EQ(conta(u("select count(*) from FP_MOVIMENTO where ID_FUNC_SADE = :F and ID_TP_PAGAMENTO = 1094"),
                    {{"F", bia}}),
              1);
}

// A types BIA's vacation from 1 to 20 June; B stores BIA's termination meanwhile, dismissed on 30
// June, its movement paying the month. A's OK says that another user dismissed BIA and stores
// nothing, every question answered Yes as the clerk would: B's termination and its movement stay,
// and no vacation is stored beside them.
TEST_F(DoisUsuarios, aVacationNeverRemovesATerminationAnotherClerkStored)
{
    biaComPeriodoAberto();
    nomeCompleto(bia, "BIA LIMA", "F");
    TfrmLancamentoFerias* lista = listaDeBia();
    ASSERT_NE(lista, nullptr);
    bool reaberta = false;
    bool ficouAberta = false;
    QPointer<QWidget> primeira;
    // the screen opened again after a reload, stored as the clerk would
    Vigia<TfrmLancamentoFeriasEventoCon> denovo([&](TfrmLancamentoFeriasEventoCon* t2) {
        if (t2 == primeira.data())
            return;
        reaberta = true;
        mensagens().responder(mbYes);
        teclaOk(t2);
        if (t2->isVisible())
            t2->done(QDialog::Rejected);
    });
    periodosDoPrimeiro(lista, [&](TfrmLancamentoFeriasPeriodoAquisitivo* p) {
        comModal([&] { clica(p->btnPagarFerias); },
                 [&](QWidget* w) {
                     auto* t = qobject_cast<TfrmLancamentoFeriasEventoCon*>(w);
                     ASSERT_NE(t, nullptr);
                     primeira = t;
                     datas(t, u("01/06/2024"), u("20/06/2024"));
                     rescisaoPorB(bia, "2024-06-30");
                     mensagens().limpar();
                     // every question answered Yes
                     mensagens().responder(mbYes);
                     mensagens().responder(mbYes);
                     teclaOk(t);
                     ficouAberta = t->isVisible();
                     if (ficouAberta) {
                         testsupport::GuardaImagem(t, u("ferias-de-desligada.png"));
                         mensagens().responder(mbYes);
                         QTest::keyClick(t, Qt::Key_Escape);
                         if (t->isVisible())
                             t->done(QDialog::Rejected);
                     }
                 });
    });
    lista->close();
    EXPECT_TRUE(ficouAberta);
    EXPECT_FALSE(reaberta) << "the screen opened again to be stored";
    const QStringList textos = mensagens().textos();
    ASSERT_FALSE(textos.isEmpty());
    EXPECT_EQ(textos[0], u("BIA LIMA foi desligada em 30/06/2024 por outro usuário.")) << textos.join(u("|")).toStdString();
    EXPECT_EQ(mensagens().mostradas()[0].icon, TMsgIcone::Erro);
    EXPECT_EQ(conta(u("select count(*) from FP_MOVIMENTO where ID = 9300 and ID_FUNC_SADE = :F and ID_TP_PAGAMENTO = 1095"),
                    {{"F", bia}}),
              1);
    EXPECT_EQ(conta(u("select count(*) from FP_LANCAMENTO_RESCISAO where ID_FUNC_SADE = :F and ID_MOVIMENTO = 9300"),
                    {{"F", bia}}),
              1);
    EXPECT_EQ(conta(u("select count(*) from FP_MOVIMENTO where ID_FUNC_SADE = :F and ID_TP_PAGAMENTO = 1094"), {{"F", bia}}),
              0);
    EXPECT_EQ(conta(u("select count(*) from FP_FUNC_SADE_FERIAS_GOZO")), 0);
}

// A types overtime in ANA's June entry; B gives ANA a fixed bonus of 200.00 meanwhile. A's OK is
// refused, naming what B changed; reloaded, A's overtime is stored and B's fixed bonus paid.
TEST_F(DoisUsuarios, aFixedEventStoredMeanwhileIsNotLeftOut)
{
    TfrmLancamentoCalculoPadrao* f = mensal();
    std::shared_ptr<bool> reaberta;
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        lanca(e, "20", "10", "");
        escreveB(ana, {"insert into FP_FUNCIONARIO_SADE_FIXOS (ID_FUNC_SADE, ID_EVENTO, DATA_INICIAL, VALOR, JANEIRO, "
                       "FEVEREIRO, MARCO, ABRIL, MAIO, JUNHO, JULHO, AGOSTO, SETEMBRO, OUTUBRO, NOVEMBRO, DEZEMBRO) "
                       "values (:F, (select ID from FP_EVENTOS where CODIGO = '0012'), '2024-01-01', 200, 'S', 'S', "
                       "'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S')"});
        reaberta = okRecusado(e, [](TfrmPadraoLancamentoEventoCon* denovo) {
            EXPECT_EQ(linhas(denovo), QStringList{u("0020 10,00/-")});
            teclaOk(denovo);
        });
    });
    ASSERT_TRUE(reaberta && *reaberta) << "the entry did not open again: "
                                       << mensagens().textos().join(u("|")).toStdString();
    EXPECT_EQ(mensagens().textos(), QStringList{u("Os eventos fixos foram alterados por outro usuário.\nDeseja recarregar "
                                                  "o registro ? Os lançamentos digitados serão mantidos.")});
    EXPECT_EQ(lancamento(), "0020:- 10,00/-");
    EXPECT_NE(movimento().find("0012:-=200,00"), std::string::npos) << movimento();
}

// What a calculation reads of a person, changed by clerk B between clerk A's read and A's store:
// A's store is refused, naming what changed in words, and stores nothing.
TEST_F(DoisUsuarios, everythingTheCalculationReadsRefusesAStoreReadBeforeIt)
{
    nomeCompleto(ana, "ANA SOUZA", "F");
    // what the changes below refer to: a dependant of ANA's and an alimony configuration
    executa(u("insert into GE_PESSOAS (ID, NOME_RED, NOME) values (9500, 'LIA', 'LIA SOUZA')"));
    executa(u("insert into FP_DEPENDENTES (ID, CODIGO, ID_PESSOA_RESP, ID_PESSOA_DEP) values (9501, '001', (select "
              "ID_PESSOAS from FP_FUNCIONARIO_SADE where ID = :F), 9500)"),
            {{"F", ana}});
    executa(u("insert into FP_DEPENDENTES_EMPRESA (ID, ID_DEPENDENTES, ID_FUNCSADE, DATA_INICIAL, FLAG, TIPO) values "
              "(9502, 9501, :F, '2020-01-01', 'S', 'I')"),
            {{"F", ana}});
    executa(u("insert into FP_CONFIG_PENSAO (ID, CODIGO, DESCRICAO, TIPO) values (9503, '001', 'PENSAO', 'P')"));
    struct Caso {
        const char* oQue;
        std::vector<const char*> comandos;
        const char* palavras;
    };
    const std::vector<Caso> casos = {
        {"fixed event",
         {"insert into FP_FUNCIONARIO_SADE_FIXOS (ID_FUNC_SADE, ID_EVENTO, DATA_INICIAL, VALOR) values (:F, (select ID "
          "from FP_EVENTOS where CODIGO = '0012'), '2024-01-01', 200)"},
         "Os eventos fixos foram alterados por outro usuário."},
        {"leave",
         {"insert into FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, DATA_AFASTAMENTO) values (:F, "
          "(select min(ID) from GE_HELP), '2024-06-10')"},
         "Um afastamento foi alterado por outro usuário."},
        {"dependant's period",
         {"update FP_DEPENDENTES_EMPRESA set DATA_FINAL = '2024-05-31' where ID = 9502"},
         "Os dependentes foram alterados por outro usuário."},
        {"dependant's end", {"update FP_DEPENDENTES set DATA_FIM_DEPENDENCIA = '2024-05-31' where ID = 9501"},
         "Os dependentes foram alterados por outro usuário."},
        {"alimony",
         {"insert into FP_PENSAO_FUNCIONARIO (ID, CODIGO, ID_FUNC_SADE, ID_CONFIG_PENSAO, PERC_VALOR_TOTAL, "
          "DATA_INICIAL) values (9504, '001', :F, 9503, 20, '2024-01-01')"},
         "A pensão alimentícia foi alterada por outro usuário."},
        {"cost centre's date",
         {"insert into FP_CENTRO_CUSTO (ID_EMPRESA, C_CUSTO, NOME) select ID_EMPRESA, '0000000077', 'VIGILANCIA' from "
          "FP_FUNCIONARIO_SADE where ID = :F",
          "insert into FP_FUNCIONARIO_SADE_CCUSTO (ID_FUNC_SADE, DATA, ID_CENTRO_CUSTO) values (:F, '2024-06-01', (select "
          "ID from FP_CENTRO_CUSTO where C_CUSTO = '0000000077'))"},
         "O centro de custo foi alterado por outro usuário."},
        {"person's record", {"update FP_FUNCIONARIO_SADE set JORNADA_SEMANAL = 40 where ID = :F"},
         "O cadastro de ANA SOUZA foi alterado por outro usuário."},
        {"13th salary",
         {"insert into FP_MOVIMENTO (ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF) values (:F, 1093, "
          "'1', 'N', '2024-06-01')"},
         "O 13º salário de ANA SOUZA foi calculado por outro usuário."},
        {"termination",
         {"insert into FP_LANCAMENTO_RESCISAO (ID_FUNC_SADE, COMPLEMENTO, DATADESLIG) values (:F, 'N', '2024-06-20')",
          "update FP_FUNCIONARIO_SADE set DATA_DESLIGAMENTO = '2024-06-20' where ID = :F"},
         "ANA SOUZA foi desligada em 20/06/2024 por outro usuário."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.oQue);
        Clerk a(db(), empresa, ana);
        {
            vcl::Transaction t(outra);
            for (const char* sql : caso.comandos) {
                vcl::Query q(t, u(sql));
                if (QString::fromUtf8(sql).contains(u(":F")))
                    q.setParam(u("F"), ana);
                q.execute();
            }
            t.commit();
        }
        QString recusa;
        try {
            a.lancaEGrava(premio, "500.00");
        } catch (const vcl::RecordChangedError& e) {
            recusa = e.message();
        }
        EXPECT_EQ(recusa, u(caso.palavras));
        EXPECT_EQ(lancamento(), "");
    }
}

// A's entry of ANA is open; B deletes ANA meanwhile. A's OK says so and the entry closes: there
// is nothing to read again.
TEST_F(DoisUsuarios, anEntryOfAPersonAnotherClerkDeletedSaysSoAndCloses)
{
    nomeCompleto(ana, "ANA SOUZA", "F");
    TfrmLancamentoCalculoPadrao* f = mensal();
    bool fechou = false;
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        lanca(e, "12", "", "500,00");
        escreveB(ana, {"execute procedure TRANSF_DELETA(:F, 'N')"});
        mensagens().limpar();
        teclaOk(e);
        fechou = !e->isVisible();
        if (!fechou) {
            mensagens().responder(mbYes);
            QTest::keyClick(e, Qt::Key_Escape);
            if (e->isVisible())
                e->done(QDialog::Rejected);
        }
    });
    EXPECT_TRUE(fechou);
    ASSERT_FALSE(mensagens().mostradas().empty());
    EXPECT_EQ(mensagens().textos().first(), u("O funcionário ANA SOUZA foi excluído por outro usuário."));
    EXPECT_EQ(mensagens().mostradas()[0].icon, TMsgIcone::Erro);
    EXPECT_EQ(conta(u("select count(*) from FP_LANCAMENTO")), 0);
    EXPECT_EQ(conta(u("select count(*) from FP_MOVIMENTO")), 0);
}

}  // namespace
