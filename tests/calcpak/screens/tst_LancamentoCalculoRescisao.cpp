// The termination screen as the clerk uses it: ANA's entry added from the list, its options
// checked, its termination calculated in the event entry and stored with her dismissal, the entry
// moved to another month and deleted, over a real database.
#include <gtest/gtest.h>

#include <QLabel>

#include <QComboBox>
#include <QDir>
#include <QSignalSpy>

#include "LancamentoDeTeste.h"
#include "controls/CurrencyEdit.h"
#include "payconfig/UnitRescisaoConfigCad.h"
#include "screens/UnitLancamentoCalculoPadrao.h"
#include "screens/UnitLancamentoCalculoRescisao.h"
#include "support/FormNaTela.h"

namespace {

using namespace testelancamento;

struct Entrada {
    const char* desligamento = "20/03/2024";
    const char* aviso = "20/03/2024";
    const char* tipoAviso = "2 - INDENIZADO";
    const char* homologacao = "";
};

class LancamentoCalculoRescisao : public LancamentoDeTeste {
protected:
    void SetUp() override
    {
        LancamentoDeTeste::SetUp();
        rescisaoConfigurada();
    }
    void TearDown() override
    {
        std::vector<QPointer<QWidget>> telas;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmLancamentoCalculoRescisao*>(w))
                telas.emplace_back(w);
        for (const QPointer<QWidget>& w : telas)
            delete w.data();
        LancamentoDeTeste::TearDown();
    }

    TfrmLancamentoCalculoRescisao* abreTela()
    {
        auto* f = abre<TfrmLancamentoCalculoRescisao>(u("TfrmLancamentoCalculoRescisao"));
        EXPECT_NE(f, nullptr);
        return f;
    }
    // Insert on the list and ANA chosen in the lookup.
    void adicionaAna(TfrmLancamentoCalculoRescisao* f)
    {
        f->DBGridRescisao->setFocus();
        consulta([&] { QTest::keyClick(f->DBGridRescisao, Qt::Key_Insert); }, u("00001"));
    }
    // The editor filled as the clerk does: dates typed, lists chosen with the arrow keys.
    void preenche(TfrmLancamentoCalculoRescisao* f, const Entrada& e)
    {
        digita(f->dedtDATAAVISO, u(e.aviso));
        digita(f->dedtDATADESLIG, u(e.desligamento));
        if (*e.tipoAviso)
            escolhe(f->cbTIPOAVISO, u(e.tipoAviso));
        f->edtCOD_RESCISAO->setFocus();
        QTest::keyClicks(f->edtCOD_RESCISAO, u("1"));
        f->edtCOD_RESCISAO->triggerExit(f->cbDESCONTARAVISO);
        escolhe(f->cbDESCONTARAVISO, u("2 - NÃO"));
        escolhe(f->cbCALCULAR_MEDIA, u("2 - SEM MÉDIAS"));
        for (QComboBox* c : {f->cbINSSAVISOINDENIZADO, f->cbINSS13INDENIZADO, f->cbIRSOBFERIAS, f->cbREP_VAGA,
                             f->cbFALTA_FERIAS})
            if (c->isEnabled())
                escolhe(c, u("2 - NÃO"));
        if (*e.homologacao)
            digita(f->dedtDATA_HOMOL, u(e.homologacao));
    }
    // "Calcular" by its mnemonic; drive works in the event entry when one opens.
    bool calcula(TfrmLancamentoCalculoRescisao* f, const std::function<void(TfrmPadraoLancamentoEventoCon*)>& drive)
    {
        // the watch for the event entry ends with the click: an entry that never opened is not
        // taken for one opened later
        struct Vigia {
            bool visto = false;
            bool ativo = true;
        };
        auto vigia = std::make_shared<Vigia>();
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [this, vigia, drive, fraco = std::weak_ptr<std::function<void()>>(poll)] {
            if (!vigia->ativo)
                return;
            if (auto* e = qobject_cast<TfrmPadraoLancamentoEventoCon*>(QApplication::activeModalWidget());
                e && e->isVisible()) {
                vigia->visto = true;
                vigia->ativo = false;
                const std::string erros = errosDaEntrada(e);
                drive(e);
                // a drive that left the entry open (its OK refused) fails here rather than wait on it
                if (saiDaEntrada(e))
                    ADD_FAILURE() << "the event entry stayed open; critique: " << erros
                                  << "; messages: " << mensagens().textos().join(u("|")).toStdString();
                return;
            }
            if (auto p = fraco.lock())
                QTimer::singleShot(10, [p] { (*p)(); });
        };
        QTimer::singleShot(0, [poll] { (*poll)(); });
        // Alt+C as the clerk presses it, on the control being edited
        QSignalSpy clicado(f->BtnCalcular, &QPushButton::clicked);
        tecla(f, Qt::Key_C, Qt::AltModifier);
        if (clicado.isEmpty())
            clicado.wait(2000);
        EXPECT_EQ(clicado.count(), 1) << "Alt+C did not click Calcular";
        vigia->ativo = false;
        return vigia->visto;
    }
    // Calcular, then OK in the event entry: whether the entry stayed open (it is then left with Esc).
    bool okDeixaAberta(TfrmLancamentoCalculoRescisao* f)
    {
        bool aberta = false;
        EXPECT_TRUE(calcula(f, [&](TfrmPadraoLancamentoEventoCon* g) {
            teclaOk(g);
            aberta = g->isVisible();
            if (aberta)
                QTest::keyClick(g, Qt::Key_Escape);
        }));
        return aberta;
    }
    // ANA added, filled and stored through the event entry's OK.
    void gravaAna(TfrmLancamentoCalculoRescisao* f, const Entrada& e = {})
    {
        adicionaAna(f);
        preenche(f, e);
        EXPECT_TRUE(calcula(f, [](TfrmPadraoLancamentoEventoCon* g) { teclaOk(g); }));
    }
    // ANA's month calculated by "Calculo": what its payroll pays of the event.
    QString mensalPelaTela(const QDate& Mes, qint64 Evento)
    {
        calculaNaTela(u("0001"), Mes, {u("00001")});
        return valor(u("select cast(sum(e.VALOR) as varchar(20)) from FP_MOVIMENTO m join FP_MOVIMENTO_EVENTOS e on "
                       "e.ID_MOVIMENTO = m.ID where m.ID_FUNC_SADE = :F and m.ID_TP_PAGAMENTO = 1090 and m.DATA_REF "
                       "between :I and :T and e.ID_EVENTO = :E"),
                     {{"F", ana}, {"I", Mes}, {"T", Mes.addMonths(1).addDays(-1)}, {"E", Evento}})
            .toString();
    }
    // Delete on the list, the question answered Yes.
    void excluiComSim(TfrmLancamentoCalculoRescisao* f)
    {
        f->DBGridRescisao->setFocus();
        mensagens().limpar();
        mensagens().responder(mbYes);
        QTest::keyClick(f->DBGridRescisao, Qt::Key_Delete);
    }
    QString entrada()
    {
        vcl::Transaction tr(db());
        tr.setReadOnly(true);
        vcl::Query q(tr, u("select r.DATADESLIG, r.TIPOAVISO, r.ID_RESC_CONFIG, r.COMPLEMENTO, m.ID_TP_PAGAMENTO, "
                           "m.DATA_REF, f.DATA_DESLIGAMENTO from FP_LANCAMENTO_RESCISAO r left join FP_MOVIMENTO m on "
                           "m.ID = r.ID_MOVIMENTO join FP_FUNCIONARIO_SADE f on f.ID = r.ID_FUNC_SADE"));
        q.open();
        QStringList l;
        while (q.next())
            l << q.asDate(u("DATADESLIG")).toString(Qt::ISODate) + u(" ") + q.asString(u("TIPOAVISO")) + u(" ")
                     + q.asString(u("ID_RESC_CONFIG")) + q.asString(u("COMPLEMENTO")) + u(" mov ")
                     + q.asString(u("ID_TP_PAGAMENTO")) + u(" ") + q.asDate(u("DATA_REF")).toString(Qt::ISODate)
                     + u(" func ") + q.asDate(u("DATA_DESLIGAMENTO")).toString(Qt::ISODate);
        return l.join(u("|"));
    }
    int movimentos(int tipo) { return conta(u("select count(*) from FP_MOVIMENTO where ID_TP_PAGAMENTO = :T"), {{"T", tipo}}); }
};

// Calcular on an empty entry lists every missing field in the screen's order; "1 - MAIOR
// REMUNERAÇÃO" is refused by name.
TEST_F(LancamentoCalculoRescisao, theValidationListsTheMissingFieldsInOrder)
{
    TfrmLancamentoCalculoRescisao* f = abreTela();
    adicionaAna(f);
    ASSERT_TRUE(f->EditorAtivo());
    EXPECT_EQ(f->lblFuncionario->text(), u("00001 - ANA"));
    // the usual answers are there already: the vacancy not replaced, no income tax on the vacation,
    // no notice deducted, the averages as the plan's 13th salary pays them (this plan: none, so no
    // way of paying them to choose)
    EXPECT_EQ(f->cbREP_VAGA->currentText(), u("2 - NÃO"));
    EXPECT_EQ(f->cbIRSOBFERIAS->currentText(), u("2 - NÃO"));
    EXPECT_EQ(f->cbDESCONTARAVISO->currentText(), u("2 - NÃO"));
    EXPECT_EQ(f->cbCALCULAR_MEDIA->currentText(), u("2 - SEM MÉDIAS"));
    EXPECT_EQ(f->cbDISCRIMINAR_MEDIA->currentIndex(), -1);
    EXPECT_FALSE(f->cbDISCRIMINAR_MEDIA->isEnabled());
    // with averages, they are paid embedded in their items
    escolhe(f->cbCALCULAR_MEDIA, u("3 - COM MÉDIAS"));
    EXPECT_EQ(f->cbDISCRIMINAR_MEDIA->currentText(), u("1 - EMBUTIDAS NAS VERBAS"));
    EXPECT_TRUE(f->cbDISCRIMINAR_MEDIA->isEnabled());
    // the averages' choice says what it is, its hint how each option pays
    QLabel* rotuloMedias = nullptr;
    for (QLabel* l : f->findChildren<QLabel*>())
        if (l->buddy() == f->cbCALCULAR_MEDIA)
            rotuloMedias = l;
    ASSERT_NE(rotuloMedias, nullptr);
    EXPECT_EQ(rotuloMedias->text(), u("Cálculo férias/13º/aviso:"));
    EXPECT_TRUE(f->cbCALCULAR_MEDIA->toolTip().contains(u("férias, 13º salário e aviso prévio")));
    testsupport::GravaImagemSePedida(f, u("TfrmLancamentoCalculoRescisao-editor"));
    digita(f->dedtDATAAVISO, u("01/03/2024"));
    EXPECT_FALSE(calcula(f, [](TfrmPadraoLancamentoEventoCon*) {}));
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text,
              u("Preencha corretamente os campos abaixo:\n\nData do desligamento.\nCódigo rescisao.\nTipo aviso."));
    mensagens().limpar();

    escolhe(f->cbCALCULAR_MEDIA, u("1 - MAIOR REMUNERAÇÃO"));
    EXPECT_FALSE(calcula(f, [](TfrmPadraoLancamentoEventoCon*) {}));
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_TRUE(mensagens().mostradas()[0].text.contains(u("Cálculo férias/13º/aviso - Opção não suportada")));
    EXPECT_EQ(movimentos(1095), 0);
}

// A dismissal in 2008 answers income tax on vacation and social security on the indemnified
// notice by itself; from 2009 the clerk chooses.
TEST_F(LancamentoCalculoRescisao, aDismissalIn2008ForcesTheTaxChoices)
{
    TfrmLancamentoCalculoRescisao* f = abreTela();
    adicionaAna(f);
    digita(f->dedtDATAAVISO, u("10/05/2008"));
    escolhe(f->cbTIPOAVISO, u("2 - INDENIZADO"));
    digita(f->dedtDATADESLIG, u("10/06/2008"));
    EXPECT_EQ(f->cbIRSOBFERIAS->currentText(), u("1 - SIM"));
    EXPECT_FALSE(f->cbIRSOBFERIAS->isEnabled());
    for (QComboBox* c : {f->cbINSSAVISOINDENIZADO, f->cbINSS13INDENIZADO}) {
        EXPECT_EQ(c->currentText(), u("2 - NÃO"));
        EXPECT_FALSE(c->isEnabled());
    }
    digita(f->dedtDATADESLIG, u("10/06/2009"));
    EXPECT_TRUE(f->cbIRSOBFERIAS->isEnabled());
    EXPECT_TRUE(f->cbINSSAVISOINDENIZADO->isEnabled());
    EXPECT_TRUE(f->edtDIASAVISO->isEnabled());
}

// The dates' order: a homologation in the month after the dismissal (January after December) is
// accepted, two months later refused; a dismissal before the notice refused. Nothing is stored.
TEST_F(LancamentoCalculoRescisao, theDatesMustFollowEachOther)
{
    struct Caso {
        Entrada entrada;
        const char* mensagem;  // nullptr: the event entry opens
    };
    const Caso casos[] = {
        {{"20/12/2023", "20/12/2023", "1 - TRABALHADO", "05/01/2024"}, nullptr},
        {{"20/12/2023", "20/12/2023", "1 - TRABALHADO", "05/02/2024"},
         "A data de homologação deve estar no intervalo entre o mês de desligamento e o mes seguinte!"},
        {{"20/12/2023", "21/12/2023", "1 - TRABALHADO", ""},
         "A data de desligamento deve ser igual ou maior que a data do aviso!"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.entrada.homologacao);
        TfrmLancamentoCalculoRescisao* f = abreTela();
        adicionaAna(f);
        preenche(f, k.entrada);
        mensagens().limpar();
        const bool abriu = calcula(f, [](TfrmPadraoLancamentoEventoCon* g) { QTest::keyClick(g->GridLancamento, Qt::Key_Escape); });
        EXPECT_EQ(abriu, k.mensagem == nullptr);
        if (k.mensagem) {
            ASSERT_FALSE(mensagens().mostradas().empty());
            EXPECT_EQ(mensagens().mostradas().back().text, u(k.mensagem));
        }
        // cancelling the event entry stores nothing and keeps the editor
        EXPECT_TRUE(f->EditorAtivo());
        EXPECT_EQ(conta(u("select count(*) from FP_LANCAMENTO_RESCISAO")), 0);
        EXPECT_EQ(movimentos(1095), 0);
        delete f;
    }
}

// OK in the event entry stores the termination movement, the entry naming it and ANA's dismissal
// together; the list then shows the entry. The form fits the screen.
TEST_F(LancamentoCalculoRescisao, theEntryIsStoredWithItsMovementAndTheDismissal)
{
    TfrmLancamentoCalculoRescisao* f = abreTela();
    EXPECT_LE(f->width(), 1024);
    EXPECT_LE(f->height(), 768);
    adicionaAna(f);
    preenche(f, {});
    testsupport::GuardaImagem(f, u("h83/editor.png"));
    EXPECT_TRUE(calcula(f, [](TfrmPadraoLancamentoEventoCon* g) { teclaOk(g); }));
    EXPECT_TRUE(semMensagens()) << qPrintable(mensagens().textos().join(u("|")));
    EXPECT_EQ(entrada(), u("2024-03-20 1 1N mov 1095 2024-03-20 func 2024-03-20"));
    EXPECT_EQ(conta(u("select count(*) from FP_FUNCIONARIO_SADE where RAIS_TIPO_DESLIGAMENTO is not null and "
                      "SEFIP_TIPO_DESLIGAMENTO is not null and CAGED_MOV_SAI is not null")),
              1);
    // a refused store leaves the editor, where Enter would calculate again
    ASSERT_FALSE(f->EditorAtivo());
    EXPECT_EQ(f->tabRescisao.recordCount(), 1);
    testsupport::GuardaImagem(f, u("h83/lista.png"));

    // Enter edits it; adding ANA again offers the same
    f->DBGridRescisao->setFocus();
    QTest::keyClick(f->DBGridRescisao, Qt::Key_Return);
    ASSERT_TRUE(f->EditorAtivo());
    EXPECT_EQ(f->edtCOD_RESCISAO->text(), u("001"));
    EXPECT_EQ(f->cbTIPOAVISO->currentText(), u("2 - INDENIZADO"));
    clica(f->BtnVoltar);
    EXPECT_FALSE(f->EditorAtivo());
    mensagens().responder(mbYes);
    adicionaAna(f);
    ASSERT_FALSE(mensagens().mostradas().empty());
    EXPECT_EQ(mensagens().mostradas().back().text, u("Func/SADE: 00001-ANA já tem rescisão cadastrada. Deseja editar ?"));
    EXPECT_TRUE(f->EditorAtivo());
}

// An entry of ANA stored by someone else while the clerk typed hers: refused before anything is
// calculated; the editor stays open.
TEST_F(LancamentoCalculoRescisao, aDuplicateIsRefusedBeforeCalculating)
{
    TfrmLancamentoCalculoRescisao* f = abreTela();
    adicionaAna(f);
    preenche(f, {});
    executa(u("insert into FP_LANCAMENTO_RESCISAO (ID_FUNC_SADE, ID_RESC_CONFIG, COMPLEMENTO, DATADESLIG) values (:F, 1, "
              "'N', '2024-03-20')"),
            {{"F", ana}});
    mensagens().limpar();
    EXPECT_FALSE(calcula(f, [](TfrmPadraoLancamentoEventoCon* g) { teclaOk(g); }));
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, u("Já existe o cálculo cadastrado para este funcionario."));
    EXPECT_EQ(movimentos(1095), 0);
    EXPECT_EQ(conta(u("select count(*) from FP_LANCAMENTO")), 0);
    EXPECT_TRUE(f->EditorAtivo());
}

// A failure while writing the entry's consequences leaves neither entry, movement nor dismissal;
// the clerk reads the database's reason in its own words, in the event entry still open.
TEST_F(LancamentoCalculoRescisao, aFailedStoreLeavesNothingAndSaysWhy)
{
    executa(u("create exception E_TESTE_DESLIGAMENTO 'Desligamento recusado pelo teste'"));
    executa(u("create trigger TESTE_DESLIGAMENTO for FP_FUNCIONARIO_SADE before update as begin if (new.DATA_DESLIGAMENTO "
              "is not null) then exception E_TESTE_DESLIGAMENTO; end"));
    TfrmLancamentoCalculoRescisao* f = abreTela();
    adicionaAna(f);
    preenche(f, {});
    mensagens().limpar();
    EXPECT_TRUE(okDeixaAberta(f));
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, u("Desligamento recusado pelo teste"));
    EXPECT_EQ(conta(u("select count(*) from FP_LANCAMENTO_RESCISAO")), 0);
    EXPECT_EQ(movimentos(1095), 0);
    EXPECT_EQ(conta(u("select count(*) from FP_FUNCIONARIO_SADE where DATA_DESLIGAMENTO is not null")), 0);
    EXPECT_TRUE(f->EditorAtivo());
}

// Deleting asks first; No keeps everything, Yes takes the entry, its termination movement and its
// launches together.
TEST_F(LancamentoCalculoRescisao, deletingTakesTheEntryItsMovementAndLaunches)
{
    TfrmLancamentoCalculoRescisao* f = abreTela();
    gravaAna(f);
    ASSERT_EQ(movimentos(1095), 1);
    // a launch of the termination, as the event entry stores one
    executa(u("insert into FP_LANCAMENTO (ID, TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, ID_FUNC_SADE, DATA_REF) values (9001, "
              "1095, '1', 'N', :F, '2024-03-20')"),
            {{"F", ana}});
    mensagens().limpar();
    f->DBGridRescisao->setFocus();
    mensagens().responder(mbNo);
    QTest::keyClick(f->DBGridRescisao, Qt::Key_Delete);
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text,
              u("Esta operação vai apagar o lançamento e o calculo do funcionário.\rDeseja continuar?"));
    EXPECT_EQ(mensagens().mostradas()[0].defaultButton, mbNo);
    EXPECT_EQ(conta(u("select count(*) from FP_LANCAMENTO_RESCISAO")), 1);
    EXPECT_EQ(movimentos(1095), 1);

    mensagens().responder(mbYes);
    QTest::keyClick(f->DBGridRescisao, Qt::Key_Delete);
    EXPECT_EQ(conta(u("select count(*) from FP_LANCAMENTO_RESCISAO")), 0);
    EXPECT_EQ(movimentos(1095), 0);
    EXPECT_EQ(conta(u("select count(*) from FP_LANCAMENTO where TP_PAGAMENTO = 1095")), 0);
    EXPECT_EQ(f->tabRescisao.recordCount(), 0);
}

// Deleting a stored termination gives the registry back its dismissal as it was before the store:
// none, and then March's payroll by "Calculo" pays her whole month (FGTS 8 % of 3.000,00); or the
// one the clerk had typed in the registry before calculating the termination, codes and all.
TEST_F(LancamentoCalculoRescisao, deletingGivesTheRegistryBackItsDismissalAsBeforeTheStore)
{
    const auto registro = [this] {
        return valor(u("select coalesce(cast(DATA_DESLIGAMENTO as varchar(10)), '-') || ' ' || "
                       "coalesce(cast(RAIS_TIPO_DESLIGAMENTO as varchar(20)), '-') || ' ' || "
                       "coalesce(cast(SEFIP_TIPO_DESLIGAMENTO as varchar(20)), '-') || ' ' || "
                       "coalesce(cast(CAGED_MOV_SAI as varchar(20)), '-') from FP_FUNCIONARIO_SADE where ID = :F"),
                     {{"F", ana}})
            .toString();
    };
    const struct {
        const char* nome;
        const char* digitado;  // the registry's dismissal typed before the termination, "" for none
    } casos[] = {{"not dismissed", ""}, {"dismissal typed in the registry", "2024-03-25"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        if (*k.digitado)
            executa(u("update FP_FUNCIONARIO_SADE set DATA_DESLIGAMENTO = :D, RAIS_TIPO_DESLIGAMENTO = (select max(ID) "
                      "from GE_HELP where CHAVE = 101), SEFIP_TIPO_DESLIGAMENTO = (select max(ID) from GE_HELP where "
                      "CHAVE = 202), CAGED_MOV_SAI = (select max(ID) from GE_HELP where CHAVE = 300) where ID = :F"),
                    {{"D", u(k.digitado)}, {"F", ana}});
        const QString antes = registro();
        TfrmLancamentoCalculoRescisao* f = abreTela();
        gravaAna(f);
        ASSERT_EQ(f->tabRescisao.recordCount(), 1);
        EXPECT_TRUE(registro().startsWith(u("2024-03-20 "))) << qPrintable(registro());
        excluiComSim(f);
        EXPECT_EQ(conta(u("select count(*) from FP_LANCAMENTO_RESCISAO")), 0);
        EXPECT_EQ(registro(), antes);
        delete f;
        if (!*k.digitado) {
            EXPECT_EQ(mensalPelaTela(QDate(2024, 3, 1), fgts), u("240.00"));
        }
        semRescisaoDeAna();
    }
}

// ANA's bonus of 500,00 launched in June goes into her termination of 20/06, whose store removes
// the month's launch: launched before the termination (her days in two cost centres), or typed in
// June's monthly entry after it and put into it. Deleting the termination gives the month its
// launch back as it was launched, and June's payroll by "Calculo" then pays the bonus.
TEST_F(LancamentoCalculoRescisao, deletingGivesTheMonthBackTheLaunchItsStoreTookIn)
{
    const Entrada junho{"20/06/2024", "20/06/2024", "2 - INDENIZADO", ""};
    const auto mes = [this] {
        return valor(u("select list(t, ' ') from (select l.ID || ':' || l.TP_PAGAMENTO || ':' || l.DATA_REF || ':' || "
                       "coalesce(c.ID_CC, 0) || '=' || coalesce(cast(c.REFERENCIA as varchar(20)), '-') as t from "
                       "FP_LANCAMENTO l left join FP_LANCAMENTO_CENTROSCUSTO c on c.ID_LANCAMENTO = l.ID where "
                       "l.ID_FUNC_SADE = :F order by 1)"),
                     {{"F", ana}})
            .toString();
    };
    for (const bool antes : {true, false}) {
        SCOPED_TRACE(antes ? "launched before the termination" : "typed in the month's entry after it");
        QString lancado;
        if (antes) {
            Clerk(db(), empresa, ana).lanca(premio, "500.00");
            // twenty days in her own cost centre, ten in another
            executa(u("update FP_LANCAMENTO_CENTROSCUSTO set REFERENCIA = 20 where ID_CC is null"));
            executa(u("insert into FP_LANCAMENTO_CENTROSCUSTO (ID_LANCAMENTO, ID_CC, REFERENCIA) select ID, :CC, 10 "
                      "from FP_LANCAMENTO where ID_FUNC_SADE = :F"),
                    {{"CC", centros[1]}, {"F", ana}});
            lancado = mes();
        }
        TfrmLancamentoCalculoRescisao* f = abreTela();
        gravaAna(f, junho);
        ASSERT_EQ(f->tabRescisao.recordCount(), 1);
        if (!antes) {
            auto* mensal = abre<TfrmLancamentoCalculoPadrao>(u("TfrmLancamentoCalculoMensal"));
            ASSERT_NE(mensal, nullptr);
            mensal->dteMesRef->setDate(QDate(2024, 6, 1));
            digita(mensal->dtePagamento, u("28/06/2024"));
            clica(mensal->BtnAvancar);
            entradaDeAna(mensal, [&](TfrmPadraoLancamentoEventoCon* e) {
                lanca(e, "12", "", "500,00");
                mensagens().responder(mbYes);  // into the termination
                teclaOk(e);
                if (e->isVisible())
                    e->done(QDialog::Rejected);
            });
            delete mensal;
        }
        EXPECT_EQ(rescisaoDeAna({u("0012")}), u("0012=500.00"));
        EXPECT_EQ(conta(u("select count(*) from FP_LANCAMENTO where TP_PAGAMENTO = 1090")), 0);
        excluiComSim(f);
        EXPECT_EQ(conta(u("select count(*) from FP_LANCAMENTO_RESCISAO")), 0);
        EXPECT_EQ(lancamentosPorTipo(ana), u("1090:0012 -/500.00"));
        if (antes) {
            EXPECT_EQ(mes(), lancado);
        }
        EXPECT_EQ(conta(u("select count(*) from FP_RESCISAO_LANCAMENTO")), 0);
        delete f;

        EXPECT_EQ(mensalPelaTela(QDate(2024, 6, 1), premio), u("500.00"));
        semRescisaoDeAna();
    }
}

// March's payroll stored by "Calculo", then ANA's termination of 20/03 in it: the OK is refused
// naming the payroll, which stays as it was paid, and nothing of the termination is stored (entry,
// movement, dismissal); once the payroll is excluded the same termination stores.
TEST_F(LancamentoCalculoRescisao, aTerminationOverAStoredMonthIsRefusedNamingIt)
{
    calculaNaTela(u("0001"), QDate(2024, 3, 1), {u("00001")});
    const auto mes = [this] {
        return valor(u("select list(m.ID || ':' || cast(e.VALOR as varchar(20)), ' ') from FP_MOVIMENTO m join "
                       "FP_MOVIMENTO_EVENTOS e on e.ID_MOVIMENTO = m.ID where m.ID_FUNC_SADE = :F and m.ID_TP_PAGAMENTO = "
                       "1090 and e.ID_EVENTO = :E"),
                     {{"F", ana}, {"E", fgts}})
            .toString();
    };
    const QString pago = mes();
    ASSERT_TRUE(pago.endsWith(u(":240.00"))) << qPrintable(pago);
    TfrmLancamentoCalculoRescisao* f = abreTela();
    adicionaAna(f);
    preenche(f, {});
    mensagens().limpar();
    EXPECT_TRUE(okDeixaAberta(f));
    EXPECT_EQ(mensagens().textos().join(u("|")),
              u("O cálculo Mensal de 03/2024 de ANA já está gravado no mês do desligamento em 20/03/2024: exclua-o "
                "antes de gravar a rescisão, que paga os dias desse mês."));
    EXPECT_EQ(mes(), pago);
    EXPECT_EQ(conta(u("select count(*) from FP_LANCAMENTO_RESCISAO")), 0);
    EXPECT_EQ(movimentos(1095), 0);
    EXPECT_EQ(conta(u("select count(*) from FP_FUNCIONARIO_SADE where DATA_DESLIGAMENTO is not null")), 0);
    ASSERT_TRUE(f->EditorAtivo());

    // the payroll excluded, as the clerk does before the termination
    executa(u("delete from FP_MOVIMENTO where ID_TP_PAGAMENTO = 1090"));
    mensagens().limpar();
    EXPECT_TRUE(calcula(f, [](TfrmPadraoLancamentoEventoCon* g) { teclaOk(g); }));
    EXPECT_TRUE(semMensagens()) << qPrintable(mensagens().textos().join(u("|")));
    EXPECT_EQ(entrada(), u("2024-03-20 1 1N mov 1095 2024-03-20 func 2024-03-20"));
}

// Moving the dismissal from March to April lists March's termination movement, asks, and on Yes
// removes it, keeping the April termination just stored and March's payroll, a payment made; on No
// nothing is stored and the event entry stays open.
TEST_F(LancamentoCalculoRescisao, movingTheDismissalRemovesTheOldMonthsMovementsAfterAsking)
{
    TfrmLancamentoCalculoRescisao* f = abreTela();
    gravaAna(f);
    executa(u("insert into FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF) values "
              "(9100, :F, 1090, '1', 'N', '2024-03-01')"),
            {{"F", ana}});
    const qint64 marco = valor(u("select ID_MOVIMENTO from FP_LANCAMENTO_RESCISAO")).toLongLong();
    for (int resposta : {mbNo, mbYes}) {
        SCOPED_TRACE(resposta == mbYes ? "yes" : "no");
        f->DBGridRescisao->setFocus();
        QTest::keyClick(f->DBGridRescisao, Qt::Key_Return);
        ASSERT_TRUE(f->EditorAtivo());
        digita(f->dedtDATAAVISO, u("10/04/2024"));
        digita(f->dedtDATADESLIG, u("10/04/2024"));
        escolhe(f->cbTIPOAVISO, u("2 - INDENIZADO"));
        for (QComboBox* c : {f->cbINSSAVISOINDENIZADO, f->cbINSS13INDENIZADO})
            escolhe(c, u("2 - NÃO"));
        mensagens().limpar();
        mensagens().responder(resposta);
        EXPECT_EQ(okDeixaAberta(f), resposta == mbNo);
        ASSERT_FALSE(mensagens().mostradas().empty());
        const QString pergunta = mensagens().mostradas()[0].text;
        EXPECT_TRUE(pergunta.startsWith(u("Os seguintes calculos serão apagados do movimento:"))) << qPrintable(pergunta);
        EXPECT_EQ(pergunta.count(u("Ref: 03/2024")), 1) << qPrintable(pergunta);
        if (resposta == mbNo) {
            EXPECT_TRUE(f->EditorAtivo());
            EXPECT_EQ(entrada(), u("2024-03-20 1 1N mov 1095 2024-03-20 func 2024-03-20"));
            mensagens().responder(mbYes);  // cancel the changes
            clica(f->BtnVoltar);
            continue;
        }
        EXPECT_FALSE(f->EditorAtivo());
        EXPECT_EQ(entrada(), u("2024-04-10 1 1N mov 1095 2024-04-10 func 2024-04-10"));
        EXPECT_EQ(conta(u("select count(*) from FP_MOVIMENTO where ID = :M"), {{"M", marco}}), 0);
        EXPECT_EQ(conta(u("select count(*) from FP_MOVIMENTO where ID = 9100")), 1);
        EXPECT_EQ(movimentos(1095), 1);
    }
}

// The entry names the movement now stored again under its own key: moving the dismissal back to
// that date recalculates it, and the old movements' removal never takes the movement just stored.
TEST_F(LancamentoCalculoRescisao, theMovementJustStoredIsNeverRemoved)
{
    TfrmLancamentoCalculoRescisao* f = abreTela();
    gravaAna(f);
    executa(u("update FP_LANCAMENTO_RESCISAO set DATADESLIG = '2024-02-10'"));
    f->DBGridRescisao->setFocus();
    QTest::keyClick(f->DBGridRescisao, Qt::Key_Return);
    ASSERT_TRUE(f->EditorAtivo());
    EXPECT_EQ(f->dedtDATADESLIG->text(), u("10/02/2024"));
    digita(f->dedtDATADESLIG, u("20/03/2024"));
    mensagens().limpar();
    mensagens().responder(mbYes);
    EXPECT_TRUE(calcula(f, [](TfrmPadraoLancamentoEventoCon* g) { teclaOk(g); }));
    ASSERT_FALSE(mensagens().mostradas().empty());
    EXPECT_TRUE(mensagens().mostradas()[0].text.contains(u("Ref: 03/2024")));
    EXPECT_FALSE(f->EditorAtivo());
    EXPECT_EQ(entrada(), u("2024-03-20 1 1N mov 1095 2024-03-20 func 2024-03-20"));
    EXPECT_EQ(movimentos(1095), 1);
}

// Another user storing the same termination: the clerk is asked whether to try again; Yes tries,
// No gives up, the event entry stays open and nothing of the entry is stored.
TEST_F(LancamentoCalculoRescisao, aLockedMovementAsksToTryAgain)
{
    TfrmLancamentoCalculoRescisao* f = abreTela();
    adicionaAna(f);
    preenche(f, {});
    vcl::Transaction outro(db());
    vcl::Query q(outro, u("insert into FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF) "
                          "values (9200, :F, 1095, '1', 'N', '2024-03-20')"));
    q.setParam(u("F"), ana);
    q.execute();
    mensagens().limpar();
    mensagens().responder(mbYes);
    mensagens().responder(mbNo);
    EXPECT_TRUE(okDeixaAberta(f));
    ASSERT_EQ(mensagens().mostradas().size(), 2u) << qPrintable(mensagens().textos().join(u("|")));
    for (const TMensagem& m : mensagens().mostradas()) {
        EXPECT_EQ(m.text, u("Outro usuário está modificando o calculo!\rDeseja tentar novamente?"));
        EXPECT_EQ(m.caption, u("Erro"));
        EXPECT_EQ(m.defaultButton, mbNo);
    }
    outro.rollback();
    EXPECT_TRUE(f->EditorAtivo());
    EXPECT_EQ(conta(u("select count(*) from FP_LANCAMENTO_RESCISAO")), 0);
    EXPECT_EQ(movimentos(1095), 0);
    EXPECT_EQ(conta(u("select count(*) from FP_FUNCIONARIO_SADE where DATA_DESLIGAMENTO is not null")), 0);
}

// A typed configuration code is zero-filled and looked up on leaving it; an unknown one, whose
// registration the clerk declines, is emptied and the entry cannot be calculated without one.
TEST_F(LancamentoCalculoRescisao, theConfigurationCodeIsLookedUpOnLeavingIt)
{
    TfrmLancamentoCalculoRescisao* f = abreTela();
    adicionaAna(f);
    f->edtCOD_RESCISAO->setFocus();
    QTest::keyClicks(f->edtCOD_RESCISAO, u("1"));
    f->edtCOD_RESCISAO->triggerExit(f->cbDESCONTARAVISO);
    EXPECT_EQ(f->edtCOD_RESCISAO->text(), u("001"));
    EXPECT_EQ(f->edtDESC_RESCISAO->text(), u("SEM JUSTA CAUSA"));

    mensagens().limpar();
    mensagens().responder(mbNo);
    f->edtCOD_RESCISAO->setFocus();
    f->edtCOD_RESCISAO->selectAll();
    QTest::keyClicks(f->edtCOD_RESCISAO, u("7"));
    f->edtCOD_RESCISAO->triggerExit(f->cbDESCONTARAVISO);
    EXPECT_EQ(f->edtCOD_RESCISAO->text(), QString());
    EXPECT_EQ(f->edtDESC_RESCISAO->text(), QString());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, u("Config.rescisão não cadastrado, deseja cadastrar ?"));
    mensagens().limpar();
    EXPECT_FALSE(calcula(f, [](TfrmPadraoLancamentoEventoCon*) {}));
    ASSERT_FALSE(mensagens().mostradas().empty());
    EXPECT_TRUE(mensagens().mostradas().back().text.contains(u("Código rescisao.")));
}

// A configuration registered from the screen's quick-add takes the official codes typed in it as
// the same form opened from the host does: each field typed and left with Tab, OK by Alt+O.
TEST_F(LancamentoCalculoRescisao, aConfigurationTakesItsTypedCodesFromTheQuickAddAndFromTheHost)
{
    const auto preencheConfiguracao = [&](TfrmRescisaoConfigCad* c, const char* descricao) {
        const std::pair<QLineEdit*, const char*> campos[] = {
            {c->dbedtDescricao, descricao}, {c->cbeRais, "11"}, {c->cbeSefip, "I1"}, {c->cbeCaged, "31"},
            {c->dbedtSaque, "01"}};
        for (const auto& [campo, texto] : campos) {
            digita(campo, u(texto));
            tecla(c, Qt::Key_Tab);
        }
        EXPECT_EQ(c->edtRais->text().left(24), u("RESCISÃO DE CONTRATO DE "));
        EXPECT_EQ(c->edtCaged->text(), u("DISPENSA SEM JUSTA CAUSA"));
        mensagens().limpar();
        teclaOk(c);
        EXPECT_FALSE(c->isVisible()) << qPrintable(mensagens().textos().join(u'|'));
    };
    // the fixture's configuration took its id by hand; the form draws the next one
    executa(u("set generator GEN_FP_RESCISAO_CONFIG_ID to 1"));
    // the termination screen: an unknown code, registered as the clerk agrees
    TfrmLancamentoCalculoRescisao* f = abreTela();
    adicionaAna(f);
    f->edtCOD_RESCISAO->setFocus();
    QTest::keyClicks(f->edtCOD_RESCISAO, u("9"));
    mensagens().responder(mbYes);
    comModal([&] { tecla(f, Qt::Key_Tab); },
             [&](QWidget* w) {
                 auto* c = qobject_cast<TfrmRescisaoConfigCad*>(w);
                 ASSERT_NE(c, nullptr);
                 EXPECT_EQ(c->dbedtCodigo->text(), u("009"));
                 preencheConfiguracao(c, "DA RESCISÃO");
                 if (c->isVisible())
                     c->reject();
             });
    EXPECT_EQ(f->edtCOD_RESCISAO->text(), u("009"));
    EXPECT_EQ(f->edtDESC_RESCISAO->text(), u("DA RESCISÃO"));

    // the host
    auto* c = abre<TfrmRescisaoConfigCad>(u("TfrmRescisaoConfigCad"));
    ASSERT_NE(c, nullptr);
    digita(c->dbedtCodigo, u("8"));
    tecla(c, Qt::Key_Tab);
    preencheConfiguracao(c, "DO HOST");
    const QString codigos = u("select list(c.CODIGO || ':' || trim(r.CODIGO) || '/' || trim(s.CODIGO) || '/' || "
                              "trim(g.CODIGO) || '/' || trim(c.SAQUE_FGTS), ' ') from (select * from FP_RESCISAO_CONFIG "
                              "order by CODIGO) c join GE_HELP r on r.ID = c.ID_HELP_RAIS join GE_HELP s on s.ID = "
                              "c.ID_HELP_SEFIP join GE_HELP g on g.ID = c.ID_HELP_CAGED where c.CODIGO <> '001'");
    EXPECT_EQ(valor(codigos).toString(), u("008:11/I1/31/01 009:11/I1/31/01"));
}

// "Avançar" on an empty list asks for the person; Esc closes the screen.
TEST_F(LancamentoCalculoRescisao, anEmptyListAsksForThePersonAndEscCloses)
{
    QPointer<TfrmLancamentoCalculoRescisao> f = abreTela();
    clica(f->BtnAvancar);
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, u("Informe o funcionário!"));
    EXPECT_FALSE(f->EditorAtivo());
    tecla(f, Qt::Key_Escape);
    for (int i = 0; i < 200 && f; ++i)
        QTest::qWait(10);
    EXPECT_TRUE(f.isNull());
}

// Tab goes down the column of dates first: the dismissal date typed after the notice's lands in
// "Desligamento", never in "Tipo aviso", which stays unchosen until Tab reaches it at the top of
// the next column.
TEST_F(LancamentoCalculoRescisao, tabGoesDownTheColumnOfDates)
{
    TfrmLancamentoCalculoRescisao* f = abreTela();
    adicionaAna(f);
    ASSERT_TRUE(f->EditorAtivo());
    ASSERT_EQ(f->focusWidget(), f->dedtDATAAVISO);
    QTest::keyClicks(f->focusWidget(), u("20/03/2024"));
    tecla(f, Qt::Key_Tab);
    ASSERT_EQ(f->focusWidget(), f->dedtDATADESLIG);
    QTest::keyClicks(f->focusWidget(), u("25/03/2024"));
    EXPECT_EQ(f->dedtDATADESLIG->date(), QDate(2024, 3, 25));
    EXPECT_EQ(f->cbTIPOAVISO->currentIndex(), -1);
    QStringList ordem;
    for (int i = 0; i < 12 && f->focusWidget() != f->edtCOD_RESCISAO; ++i) {
        tecla(f, Qt::Key_Tab);
        ordem << (f->focusWidget() ? f->focusWidget()->objectName() : QString());
    }
    EXPECT_EQ(ordem, (QStringList{u("cbDESCONTARAVISO"), u("cbCALCULAR_MEDIA"), u("edtFGTSMESANTERIOR"),
                                  u("cbFALTA_FERIAS"), u("cbTIPOAVISO"), u("edtCOD_RESCISAO")}));
    EXPECT_EQ(f->cbTIPOAVISO->currentIndex(), -1);
    EXPECT_TRUE(semMensagens());
    testsupport::GuardaImagem(f, u("h160b/rescisao-colunas.png"));
}

// Two clerks, each on an attachment of their own (through the server on loopback when the tests run
// against it): A calculates ANA's termination with an overtime line; B stores a bonus in ANA's June
// meanwhile. A's OK is refused with the reload question; Yes opens the event entry again with A's
// line on what is stored now, and its OK stores the termination beside B's bonus.
TEST_F(LancamentoCalculoRescisao, anotherClerksStoreMeanwhileAsksToReloadAndKeepsTheTypedLine)
{
    vcl::Database outra;
    outra.open(testDatabase().params());
    std::unique_ptr<Clerk> b;
    TfrmLancamentoCalculoRescisao* f = abreTela();
    adicionaAna(f);
    preenche(f, {});
    mensagens().limpar();
    std::shared_ptr<bool> reaberta;
    QStringList lancadas;
    EXPECT_TRUE(calcula(f, [&](TfrmPadraoLancamentoEventoCon* g) {
        lanca(g, "20", "10", "");
        b = std::make_unique<Clerk>(outra, empresa, ana);
        b->lancaEGrava(premio, "500.00");
        reaberta = okRecusado(g, [&](TfrmPadraoLancamentoEventoCon* denovo) {
            lancadas = linhasDoLancamento(denovo, false);
            teclaOk(denovo);
        });
    }));
    b.reset();
    ASSERT_TRUE(reaberta && *reaberta) << "the entry did not open again: " << mensagens().textos().join(u("|")).toStdString();
    EXPECT_EQ(lancadas, QStringList{u("0020 10,00/-")});
    EXPECT_EQ(mensagens().textos(),
              QStringList{u("Registro não encontrado ou alterado por outro usuário.\nDeseja recarregar o registro ? "
                            "Os lançamentos digitados serão mantidos.")});
    EXPECT_FALSE(f->EditorAtivo());
    EXPECT_EQ(entrada(), u("2024-03-20 1 1N mov 1095 2024-03-20 func 2024-03-20"));
    EXPECT_EQ(conta(u("select count(*) from FP_LANCAMENTO where ID_FUNC_SADE = :F"), {{"F", ana}}), 2);
}

// Another clerk launches a bonus of 500.00 in ANA's June payroll, not yet calculated, while A
// calculates her termination, dismissed on 20 June (and once before A opens it, on one attachment).
// A's termination takes the month's line in, names it and stores the bonus with the twenty days of
// salary: no monthly movement of June pays the month beside it, no line is left in the month's
// launch.
TEST_F(LancamentoCalculoRescisao, aLineOfTheDismissalMonthGoesIntoTheTermination)
{
    const Entrada junho{"20/06/2024", "20/06/2024", "2 - INDENIZADO", ""};
    for (const bool antes : {false, true}) {
        SCOPED_TRACE(antes ? "stored before A opens it" : "stored while A has it open");
        vcl::Database outra;
        outra.open(testDatabase().params());
        std::unique_ptr<Clerk> b;
        mensagens().limpar();
        if (antes) {
            Clerk(db(), empresa, ana).lanca(premio, "500.00");
            ASSERT_EQ(mensaisDeJunho(), 0);
        }
        TfrmLancamentoCalculoRescisao* f = abreTela();
        adicionaAna(f);
        preenche(f, junho);
        std::shared_ptr<bool> reaberta;
        QStringList lancadas;
        const auto grava = [&](TfrmPadraoLancamentoEventoCon* g) {
            lancadas = linhasDoLancamento(g, false);
            teclaOk(g);
            if (g->isVisible()) {
                ADD_FAILURE() << "the entry stayed open: " << mensagens().textos().join(u("|")).toStdString();
                g->done(QDialog::Rejected);
            }
        };
        EXPECT_TRUE(calcula(f, [&](TfrmPadraoLancamentoEventoCon* g) {
            if (antes) {
                grava(g);
                return;
            }
            b = std::make_unique<Clerk>(outra, empresa, ana);
            b->lanca(premio, "500.00");
            // the store refused, reloaded, the line told
            reaberta = okRecusado(g, grava, {mbOK});
            if (g->isVisible()) {
                ADD_FAILURE() << "the refused entry stayed open: " << mensagens().textos().join(u("|")).toStdString();
                g->done(QDialog::Rejected);
            }
        }));
        b.reset();
        outra.close();
        if (!antes) {
            ASSERT_TRUE(reaberta && *reaberta) << "the entry did not open again: "
                                               << mensagens().textos().join(u("|")).toStdString();
        }
        QStringList esperadas{u("Os eventos lançados no cálculo mensal de 06/2024 de ANA entram nesta rescisão e saem "
                                "do mensal:\r\r  0012 PREMIO 500,00")};
        if (!antes)
            esperadas = QStringList{u("Registro não encontrado ou alterado por outro usuário.\nDeseja recarregar o "
                                      "registro ? Os lançamentos digitados serão mantidos.")}
                        + esperadas;
        EXPECT_EQ(mensagens().textos().join(u("|")).toStdString(), esperadas.join(u("|")).toStdString());
        EXPECT_EQ(lancadas, QStringList{u("0012 -/500,00")});
        EXPECT_FALSE(f->EditorAtivo());
        bonusNaRescisao("500.00");
        delete f;
        semRescisaoDeAna();
    }
}

// A calculates ANA's termination on her salary of 3000.00; another clerk, on an attachment of
// their own, stores her new salary of 3500.00 from March meanwhile. A's OK is refused with the
// question; reopened, the termination is calculated again on the salary as it stands, and that is
// what is stored: never the figures of a salary no longer in force.
TEST_F(LancamentoCalculoRescisao, aSalaryChangedMeanwhileIsCalculatedAgainBeforeTheStore)
{
    // the stored termination's lines of this value
    const auto linhasDeValor = [&](const char* v) {
        return conta(u("select count(*) from FP_MOVIMENTO m join FP_MOVIMENTO_EVENTOS e on e.ID_MOVIMENTO = m.ID "
                       "where m.ID_TP_PAGAMENTO = 1095 and e.VALOR = :V"),
                     {{"V", u(v)}});
    };
    vcl::Database outra;
    outra.open(testDatabase().params());
    TfrmLancamentoCalculoRescisao* f = abreTela();
    adicionaAna(f);
    preenche(f, {});
    mensagens().limpar();
    std::shared_ptr<bool> reaberta;
    QString antes, depois;
    const auto salario = [](TfrmPadraoLancamentoEventoCon* g) {
        vcl::RecordSet& r = g->cdsCalculo;
        QStringList l;
        for (int i = 0; i < r.recordCount(); ++i)
            l << r.valueAt(i, r.fieldIndex(u("VENCIMENTO"))).value<vcl::Currency>().toBrazilian();
        return l.join(u(" "));
    };
    EXPECT_TRUE(calcula(f, [&](TfrmPadraoLancamentoEventoCon* g) {
        antes = salario(g);
        testefolha::salarioDoFuncionario(outra, ana, "2024-03-01", "3500.00", "1");
        reaberta = okRecusado(g, [&](TfrmPadraoLancamentoEventoCon* denovo) {
            depois = salario(denovo);
            teclaOk(denovo);
        });
    }));
    outra.close();
    ASSERT_TRUE(reaberta && *reaberta) << "the entry did not open again: " << mensagens().textos().join(u("|")).toStdString();
    EXPECT_EQ(mensagens().textos(),
              QStringList{u("O salário foi alterado por outro usuário.\nDeseja recarregar o registro ? "
                            "Os lançamentos digitados serão mantidos.")});
    EXPECT_NE(antes, depois) << "the reopened entry shows the old figures";
    EXPECT_EQ(entrada(), u("2024-03-20 1 1N mov 1095 2024-03-20 func 2024-03-20"));
    // the twenty days worked in March on the salary in force, never on the old one
    EXPECT_EQ(linhasDeValor("2333.33"), 1) << qPrintable(depois);  // 3500.00 x 20 / 30
    EXPECT_EQ(linhasDeValor("2000.00"), 0) << qPrintable(depois);  // 3000.00 x 20 / 30
}

}  // namespace

namespace {

// ANA's overtime cannot be worked out (no weekly hours to divide by), and the total it enters
// goes without a value: the error page says each in words, on one line, once, however often the
// entry is calculated again; OK refuses to store.
TEST_F(LancamentoCalculoRescisao, theErrorPageSaysEachErrorOnceOnOneLine)
{
    executa(u("update FP_FUNCIONARIO_SADE set JORNADA_SEMANAL = 0 where ID = :F"), {{"F", ana}});
    const auto compoe = [&](const QString& evento, const QString& parte) {
        executa(u("insert into FP_EVENTOS_COMPOSICAO (ID_EVENTOS, ID_EVENTOS_COMPOSICAO, SINAL) values (%1, %2, 1)")
                    .arg(evento, parte));
    };
    const auto sistema = [](int n) {
        return u("(select IDEVENTO from FP_EVENTOS_SISTEMA_CONFIG where IDEVENTOSISTEMA = %1)").arg(n);
    };
    compoe(QString::number(horas), sistema(1950));
    compoe(sistema(4500), QString::number(horas));
    compoe(sistema(4750), sistema(4500));
    TfrmLancamentoCalculoRescisao* f = abreTela();
    adicionaAna(f);
    preenche(f, {});
    QStringList erros;
    bool aba = false;
    EXPECT_TRUE(calcula(f, [&](TfrmPadraoLancamentoEventoCon* g) {
        lanca(g, "20", "10", "");
        // calculated again, with the keys of the entry
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(g->GridLancamento, Qt::Key_Asterisk);
        aba = g->PageControl->currentWidget() == g->TabSheetErros;
        QAbstractItemModel* m = g->DBGridErro->model();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                erros << m->index(r, c).data().toString();
        testsupport::GuardaImagem(g, u("h160c/erros-da-entrada.png"));
        mensagens().limpar();
        teclaOk(g);
        EXPECT_EQ(mensagens().textos(), QStringList{u("Existem erros no calculo!")});
        mensagens().responder(mbYes);
        tecla(g, Qt::Key_Escape);
    }));
    EXPECT_TRUE(aba);
    EXPECT_EQ(erros, QStringList({u("Rescisão (Ref:03/2024 Seq:1): Divisão por zero no cálculo do evento 0020 - HORAS "
                                    "EXTRAS (carga horária mensal)."),
                                  u("Rescisão (Ref:03/2024 Seq:1): O evento 4500 - EVENTO 4500 não foi calculado.")}));
    EXPECT_EQ(movimentos(1095), 0);
}

// The clerk who will not pay unregistered periods is told where they are registered, and nothing
// is calculated.
TEST_F(LancamentoCalculoRescisao, NoToTheUnregisteredPeriodsSaysWhereTheyAreRegistered)
{
    executa(u("delete from FP_FUNCIONARIO_SADE_FERIAS where ID_FUNC_SADE = :F"), {{"F", ana}});
    TfrmLancamentoCalculoRescisao* f = abreTela();
    adicionaAna(f);
    preenche(f, {"20/06/2024", "20/06/2024", "2 - INDENIZADO", ""});
    mensagens().responder(mbNo);
    EXPECT_FALSE(calcula(f, [](TfrmPadraoLancamentoEventoCon* g) { g->done(QDialog::Rejected); }));
    ASSERT_EQ(mensagens().textos().size(), 2) << mensagens().textos().join(u("|")).toStdString();
    EXPECT_TRUE(mensagens().textos().at(0).endsWith(u("Confirma o pagamento desses períodos ?")));
    EXPECT_EQ(mensagens().textos().at(1), u("Os períodos aquisitivos de ANA se registram em \"Cadastro de Férias\" "
                                             "(Cadastros › Funcionários); registrados, calcule a rescisão de novo."));
    EXPECT_EQ(movimentos(1095), 0);
    delete f;
}

// ANA has no vacation period recorded: her termination, dismissed on 20 June, pays the years since
// her admission only on the clerk's word, which the entry keeps. A bonus of 500.00 typed later in
// her June entry goes into that termination on the clerk's Yes: recalculated with the word given,
// never refused for the periods the clerk already confirmed.
TEST_F(LancamentoCalculoRescisao, theConfirmedPeriodsStayConfirmedWhenTheMonthsLinesGoIn)
{
    executa(u("delete from FP_FUNCIONARIO_SADE_FERIAS where ID_FUNC_SADE = :F"), {{"F", ana}});
    TfrmLancamentoCalculoRescisao* f = abreTela();
    adicionaAna(f);
    preenche(f, {"20/06/2024", "20/06/2024", "2 - INDENIZADO", ""});
    mensagens().responder(mbYes);  // the periods paid without a record
    EXPECT_TRUE(calcula(f, [](TfrmPadraoLancamentoEventoCon* g) { teclaOk(g); }));
    ASSERT_FALSE(mensagens().mostradas().empty());
    EXPECT_TRUE(mensagens().textos().first().endsWith(u("Confirma o pagamento desses períodos ?")))
        << mensagens().textos().join(u("|")).toStdString();
    EXPECT_EQ(valor(u("select FERIAS_SEM_PERIODO from FP_LANCAMENTO_RESCISAO where ID_FUNC_SADE = :F"), {{"F", ana}})
                  .toString(),
              u("S"));
    delete f;

    mensagens().limpar();
    auto* mensal = abre<TfrmLancamentoCalculoPadrao>(u("TfrmLancamentoCalculoMensal"));
    ASSERT_NE(mensal, nullptr);
    mensal->dteMesRef->setDate(QDate(2024, 6, 1));
    digita(mensal->dtePagamento, u("28/06/2024"));
    clica(mensal->BtnAvancar);
    bool ficouAberta = true;
    entradaDeAna(mensal, [&](TfrmPadraoLancamentoEventoCon* e) {
        lanca(e, "12", "", "500,00");
        mensagens().responder(mbYes);  // into the termination
        teclaOk(e);
        ficouAberta = e->isVisible();
        if (ficouAberta)
            e->done(QDialog::Rejected);
    });
    EXPECT_FALSE(ficouAberta) << mensagens().textos().join(u("|")).toStdString();
    EXPECT_EQ(mensagens().textos(),
              QStringList{u("A rescisão de ANA, com desligamento em 20/06/2024, paga o mês 06/2024: este calculo mensal "
                            "não será gravado.\rDeseja lançar estes eventos na rescisão e calculá-la de novo?")});
    EXPECT_EQ(rescisaoDeAna({u("0012")}), u("0012=500.00"));
    EXPECT_EQ(mensaisDeJunho(), 0);
    delete mensal;
}

}  // namespace
