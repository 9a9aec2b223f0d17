// The launch wizards of the payment kinds as the clerk opens them by name: their captions, kinds
// and titles, the employees of the payment, the store of launches and movement with its retry
// while another user holds them, and the 13th salary's instalments and averages.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "LancamentoDeTeste.h"
#include "UnitTreeComboEmpresas.h"
#include "controls/CurrencyEdit.h"
#include "controls/DBControls.h"
#include "controls/MonthEdit.h"
#include "controls/LookupComboBox.h"
#include "screens/UnitCalculoSimples.h"
#include "screens/UnitLancamentoCalculo13Salario.h"
#include "screens/UnitLancamentoCalculoPadrao.h"
#include "screens/UnitPadraoLancamentoEventoCAD.h"

namespace {

using namespace testelancamento;

class LancamentoCalculo : public LancamentoDeTeste {
protected:
    TfrmLancamentoCalculoPadrao* abreAssistente(const char* nome)
    {
        auto* f = abre<TfrmLancamentoCalculoPadrao>(u(nome));
        EXPECT_NE(f, nullptr) << nome;
        return f;
    }
    // On the employees of June 2024 paid on the 28th, with or without the complement.
    void avanca(TfrmLancamentoCalculoPadrao* f, bool complemento = false)
    {
        f->dteMesRef->setDate(QDate(2024, 6, 1));
        digita(f->dtePagamento, u("28/06/2024"));
        if (complemento != f->cbComplemento->isChecked())
            clica(f->cbComplemento);
        clica(f->BtnAvancar);
    }
    TfrmLancamentoCalculoPadrao* abreNaLista(const char* nome)
    {
        TfrmLancamentoCalculoPadrao* f = abreAssistente(nome);
        avanca(f);
        EXPECT_TRUE(f->PanelFuncionario->isEnabled());
        return f;
    }
    static QStringList lista(TfrmPadraoLancamento* f)
    {
        QStringList l;
        for (int i = 0; i < f->CDSFuncionarios.recordCount(); ++i)
            l << f->CDSFuncionarios.valueAt(i, 1).toString();
        return l;
    }
    void lancaPremio(TfrmPadraoLancamentoEventoCon* e, const char* valor) { lanca(e, "0012", "", valor, Qt::Key_Plus); }
    // Another user storing ANA's launch or movement of June 2024, until rolled back.
    void outroUsuarioGrava(vcl::Transaction& outro, const char* procedimento)
    {
        vcl::Query q(outro, procedimento == std::string("lancamento")
                                ? u("SELECT ID FROM INIT_GRAVACAO_LANCAMENTO(1, '2', 1, 'N', :F, '2024-06-01', null)")
                                : u("SELECT ID FROM INIT_GRAVACAO_MOVIMENTO(1, '2', 1, 'N', :F, '2024-06-01', "
                                    "'2024-06-28', 'S', null)"));
        q.setParam(u("F"), ana);
        q.open();
        ASSERT_TRUE(q.next());
        q.close();
    }
    void grava(const char* nome, const QString& arquivo, QWidget* w)
    {
        w->resize(1024, 768);
        QApplication::processEvents();
        if (const QByteArray dir = qgetenv("FOLHA_TELAS"); !dir.isEmpty())
            w->grab().save(QString::fromLocal8Bit(dir) + u("/") + arquivo);
        Q_UNUSED(nome);
    }
};

// Each wizard by its registered name: its captions, title label and the kind of its payment with
// the complement box off and on.
TEST_F(LancamentoCalculo, theFourKindsWithTheirCaptionsAndTitles)
{
    struct Caso {
        const char* nome;
        const char* caption;
        const char* titulo;
        const char* segunda;
        const char* voltar;
        TTipoPagamento tipo, complemento;
    };
    const Caso casos[] = {
        {"TfrmLancamentoCalculoMensal", "Lançamento: Pagamento mensal", "Lançamento: Pagamento mensal",
         "Lançamento: Pagamento mensal » ", "Lançamento: Pagamento mensal", tpMensal, tpComplementoMensal},
        {"TfrmLancamentoCalculoAdiantamento", "Lançamento Adiantamento", "Cálculo do Adiantamento",
         "Lançamento: Adiantamento » ", "Lançamento: Adiantamento", tpAdiantamento, tpComplementoAdiantamento},
        {"TfrmLancamentoCalculo13Salario", "Lançamento: 13º Salário", "13º Salário", "Lançamento: 13º Salário » ", "Lançamento: 13º Salário",
         tp13Salario, tpComplemento13Salario},
        {"TfrmLancamentoCalculoAvulso", "Lançamento: Pagamento avulso", "Lançamento: Pagamento Avulso",
         "Lançamento: Pagamento avulso » ", "Lançamento: Pagamento Avulso", tpAvulso, tpComplementoAvulso},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TfrmLancamentoCalculoPadrao* f = abreAssistente(k.nome);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), u(k.caption));
        EXPECT_EQ(f->lblTitulo->text(), u(k.titulo));
        grava(k.nome, u(k.nome) + u("-1.png"), f);
        avanca(f);
        ASSERT_NE(f->Pagamento(), nullptr);
        EXPECT_EQ(f->Pagamento()->Tipo, k.tipo);
        EXPECT_EQ(f->Pagamento()->Sequencia, 1);
        EXPECT_EQ(f->windowTitle(), u(k.segunda) + u("0001 - EMPRESA TESTE LTDA"));
        grava(k.nome, u(k.nome) + u("-2.png"), f);
        clica(f->BtnVoltar);
        EXPECT_EQ(f->Pagamento(), nullptr);
        EXPECT_EQ(f->windowTitle(), u(k.voltar));
        // back and forth: one payment at a time, of the complement now
        avanca(f, true);
        ASSERT_NE(f->Pagamento(), nullptr);
        EXPECT_EQ(f->Pagamento()->Tipo, k.complemento);
        clica(f->BtnVoltar);
        avanca(f, true);
        EXPECT_EQ(f->Pagamento()->Tipo, k.complemento);
        EXPECT_TRUE(semMensagens());
        delete f;
    }
}

// Every form that launches or calculates a company's month opens, by its registered name, on the
// company in use and on the month the office calculated last, paid on its last day; before any
// calculation, on this month.
TEST_F(LancamentoCalculo, theLaunchAndCalculationFormsOpenOnTheLastCalculatedMonth)
{
    const char* assistentes[] = {"TfrmLancamentoCalculoMensal", "TfrmLancamentoCalculoAdiantamento",
                                 "TfrmLancamentoCalculo13Salario", "TfrmLancamentoCalculoAvulso"};
    const auto abremEm = [&](const QDate& mes) {
        for (const char* nome : assistentes) {
            SCOPED_TRACE(nome);
            TfrmLancamentoCalculoPadrao* f = abreAssistente(nome);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->dteMesRef->date(), mes);
            EXPECT_EQ(f->dtePagamento->date(), mes.addMonths(1).addDays(-1));
            EXPECT_EQ(f->IDEmpresa, empresa);
            delete f;
        }
        SCOPED_TRACE("TfrmCalculoSimples");
        auto* c = abre<TfrmCalculoSimples>(u("TfrmCalculoSimples"));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->dteMesRef->date(), mes);
        EXPECT_EQ(c->dtePagamento->date(), mes.addMonths(1).addDays(-1));
        EXPECT_EQ(c->ComboEditSelecaoEmpresaFila->fieldText(), u("0001"));
        delete c;
    };
    ASSERT_EQ(conta(u("select count(*) from FP_MOVIMENTO")), 0);
    const QDate hoje = QDate::currentDate();
    abremEm(QDate(hoje.year(), hoje.month(), 1));

    // June 2024 calculated through the monthly wizard
    TfrmLancamentoCalculoPadrao* f = abreNaLista("TfrmLancamentoCalculoMensal");
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        lancaPremio(e, "100,00");
        teclaOk(e);
    });
    delete f;
    ASSERT_EQ(conta(u("select count(*) from FP_MOVIMENTO where DATA_REF = '2024-06-01'")), 1);
    abremEm(QDate(2024, 6, 1));
    EXPECT_TRUE(semMensagens());
}

// Without a company or a payment date the wizard stays on its first page.
TEST_F(LancamentoCalculo, aCompanyAndAPaymentDateAreNeeded)
{
    TfrmLancamentoCalculoPadrao* f = abreAssistente("TfrmLancamentoCalculoAvulso");
    f->dtePagamento->clear();
    clica(f->BtnAvancar);
    ASSERT_EQ(mensagens().textos(), QStringList{u("Data de referência inválida !")});
    EXPECT_EQ(mensagens().mostradas()[0].caption, QString());
    EXPECT_EQ(mensagens().mostradas()[0].icon, TMsgIcone::Aviso);
    EXPECT_FALSE(f->PanelFuncionario->isEnabled());
    mensagens().limpar();
    f->odTCBEmpresasFilas->setCurrentIndex(-1);
    tecla(f, Qt::Key_A, Qt::AltModifier);  // "&Avançar", clicked after its short press animation
    QTest::qWait(300);
    EXPECT_EQ(mensagens().textos(), QStringList{u("Empresa não selecionada !")});
    EXPECT_FALSE(f->PanelFuncionario->isEnabled());
}

// The second instalment: sequence 2, and the entry's title names it; cancelling the entry of the
// employee just added removes his row.
TEST_F(LancamentoCalculo, theSecondInstalmentOfThe13thSalary)
{
    auto* f = qobject_cast<TfrmLancamentoCalculo13Salario*>(abreAssistente("TfrmLancamentoCalculo13Salario"));
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->CheckBoxGerarComplementoRetroativo->isVisible());
    EXPECT_FALSE(f->CalcEditDiasUteisVT->isVisible());
    clica(f->RG13SalarioParcelas->button(1));
    EXPECT_EQ(f->cbSequencia->currentText(), u("2"));
    avanca(f);
    ASSERT_NE(f->Pagamento(), nullptr);
    EXPECT_EQ(f->Pagamento()->Sequencia, 2);
    QString titulo;
    bool semCentros = false;
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        titulo = e->lblTitulo->text();
        semCentros = e->OcultaCentroCusto;
        QTest::keyClick(e, Qt::Key_Escape);
    });
    EXPECT_EQ(titulo, u("Lançamento: 13º Salário - 2ª Parcela 06/2024"));
    EXPECT_TRUE(semCentros);
    EXPECT_EQ(lista(f), QStringList{});
}

// "Calcular Média" Não disables "Discriminar Média" and chooses its Não; Sim enables and chooses Sim.
TEST_F(LancamentoCalculo, theAveragesOfThe13thSalary)
{
    auto* f = qobject_cast<TfrmLancamentoCalculo13Salario*>(abreAssistente("TfrmLancamentoCalculo13Salario"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->RGCalcularMedia->itemIndex(), 1);
    EXPECT_FALSE(f->RGDiscriminarMedia->isEnabled());
    EXPECT_EQ(f->RGDiscriminarMedia->itemIndex(), 1);
    clica(f->RGCalcularMedia->button(0));
    EXPECT_TRUE(f->RGDiscriminarMedia->isEnabled());
    EXPECT_EQ(f->RGDiscriminarMedia->itemIndex(), 0);
    avanca(f);
    EXPECT_TRUE(f->Folha()->CalcularMedia);
    EXPECT_FALSE(f->Folha()->DiscriminarMedia);  // itemised: not grouped
    clica(f->BtnVoltar);
    clica(f->RGCalcularMedia->button(1));
    EXPECT_FALSE(f->RGDiscriminarMedia->isEnabled());
    EXPECT_EQ(f->RGDiscriminarMedia->itemIndex(), 1);
    avanca(f);
    EXPECT_FALSE(f->Folha()->CalcularMedia);
    EXPECT_TRUE(f->Folha()->DiscriminarMedia);
}

// The list holds the employees with launches; the box adds those with only a stored calculation,
// and takes them away again. The entry of a listed employee cancelled keeps his row.
TEST_F(LancamentoCalculo, employeesWithACalculationButNoLaunches)
{
    const qint64 bia = testsupport::insereFuncionario(db(), empresa, u("00002"), u("BIA"));
    executa(u("update FP_FUNCIONARIO_SADE set DATA_ADMISSAO = '2001-02-01' where ID = :ID"), {{"ID", bia}});
    testefolha::salarioDoFuncionario(db(), bia, "2001-02-01", "2000.00", "1");
    TfrmLancamentoCalculoPadrao* f = abreNaLista("TfrmLancamentoCalculoMensal");
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        EXPECT_EQ(e->lblTitulo->text(), u("Lançamento: Calculo Mensal - 06/2024"));
        EXPECT_EQ(e->lblNome->text(), u("00001-ANA"));
        EXPECT_TRUE(e->PanelDataPagamento->isVisible());
        lancaPremio(e, "100,00");
        teclaOk(e);
    });
    adiciona(f, u("00002"), [&](QWidget* e) { teclaOk(e); });
    EXPECT_EQ(lancamento(), "0012:- -/100,00");
    // BIA keeps her calculation without launches
    executa(u("delete from FP_LANCAMENTO_EVENTOS where ID_LANCAMENTO in (select ID from FP_LANCAMENTO where "
              "ID_FUNC_SADE = :F)"),
            {{"F", bia}});
    executa(u("delete from FP_LANCAMENTO_CENTROSCUSTO where ID_LANCAMENTO in (select ID from FP_LANCAMENTO where "
              "ID_FUNC_SADE = :F)"),
            {{"F", bia}});
    executa(u("delete from FP_LANCAMENTO where ID_FUNC_SADE = :F"), {{"F", bia}});
    ASSERT_EQ(conta(u("select count(*) from FP_MOVIMENTO where ID_FUNC_SADE = :F"), {{"F", bia}}), 1);

    clica(f->BtnVoltar);
    clica(f->BtnAvancar);
    EXPECT_EQ(lista(f), QStringList{u("00001")});
    clica(f->CheckBoxIncluiSemLancamento);
    EXPECT_EQ(lista(f), (QStringList{u("00001"), u("00002")}));
    clica(f->CheckBoxIncluiSemLancamento);
    EXPECT_EQ(lista(f), QStringList{u("00001")});

    // a listed employee's entry cancelled: the row stays
    comModal([&] { QTest::keyClick(f->DBGridFuncionarios, Qt::Key_Return); },
             [&](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(lista(f), QStringList{u("00001")});
    EXPECT_TRUE(semMensagens());
}

// Another user holding the launch: the question, and No leaves launch and movement as they were,
// with the entry open on what was typed; once the other user let go, OK stores it. Holding the
// movement (and with it the employee's payroll): asked again on Yes, and on No nothing is stored,
// the launch no more than the movement, which are stored together; Esc then leaves the entry.
TEST_F(LancamentoCalculo, lockConflictsWhileStoringAskToTryAgain)
{
    TfrmLancamentoCalculoPadrao* f = abreNaLista("TfrmLancamentoCalculoMensal");
    vcl::Database outra;
    outra.open(testDatabase().params());
    {
        vcl::Transaction outroUsuario(outra);
        outroUsuarioGrava(outroUsuario, "lancamento");
        mensagens().responder(mbNo);
        entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
            lancaPremio(e, "100,00");
            teclaOk(e);
            EXPECT_TRUE(e->isVisible());
            EXPECT_EQ(linhasDoLancamento(e, false), QStringList{u("0012 -/100,00")});
            EXPECT_EQ(lancamento(), "");
            EXPECT_EQ(movimento(), "");
            outroUsuario.rollback();
            teclaOk(e);
        });
        ASSERT_EQ(mensagens().mostradas().size(), 1u);
        const TMensagem& m = mensagens().mostradas()[0];
        EXPECT_EQ(m.text, u("Outro usuário está modificando o lançamento!\rDeseja tentar novamente?"));
        EXPECT_EQ(m.caption, u("Erro"));
        EXPECT_EQ(m.icon, TMsgIcone::Erro);
        EXPECT_EQ(m.buttons, mbYes | mbNo);
        EXPECT_EQ(m.defaultButton, mbNo);
    }
    EXPECT_EQ(lancamento(), "0012:- -/100,00");
    const std::string armazenado = movimento();
    EXPECT_NE(armazenado.find("0012:-=100,00"), std::string::npos) << armazenado;
    mensagens().limpar();
    {
        vcl::Transaction outroUsuario(outra);
        outroUsuarioGrava(outroUsuario, "movimento");
        mensagens().responder(mbYes);
        mensagens().responder(mbNo);
        comModal([&] { QTest::keyClick(f->DBGridFuncionarios, Qt::Key_Return); },
                 [&](QWidget* w) {
                     auto* e = qobject_cast<TfrmPadraoLancamentoEventoCon*>(w);
                     ASSERT_NE(e, nullptr);
                     lanca(e, "20", "10", "");
                     teclaOk(e);
                     EXPECT_TRUE(e->isVisible());
                     mensagens().responder(mbYes);
                     QTest::keyClick(e, Qt::Key_Escape);
                 });
        EXPECT_EQ(mensagens().textos(),
                  (QStringList{u("Outro usuário está modificando o lançamento!\rDeseja tentar novamente?"),
                               u("Outro usuário está modificando o lançamento!\rDeseja tentar novamente?"),
                               u("O calculo foi alterado!\rDeseja mesmo cancelar?")}));
        outroUsuario.rollback();
    }
    EXPECT_EQ(lancamento(), "0012:- -/100,00");
    EXPECT_EQ(movimento(), armazenado);
}

// A store the database refuses for a reason of its own (a rule of the office's, a trigger) keeps
// the entry open on what was typed and says the reason in words; OK stores once the rule lets it.
TEST_F(LancamentoCalculo, aRefusedStoreKeepsTheEntryAndSaysWhy)
{
    executa(u("create table TESTE_RECUSA (X integer)"));
    executa(u("create exception E_TESTE_RECUSA 'Movimento recusado pela regra do escritório'"));
    executa(u("create trigger TESTE_RECUSA_MOVIMENTO for FP_MOVIMENTO before insert as begin if (exists(select 1 "
              "from TESTE_RECUSA)) then exception E_TESTE_RECUSA; end"));
    executa(u("insert into TESTE_RECUSA values (1)"));
    TfrmLancamentoCalculoPadrao* f = abreNaLista("TfrmLancamentoCalculoMensal");
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        lancaPremio(e, "100,00");
        teclaOk(e);
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(linhasDoLancamento(e, false), QStringList{u("0012 -/100,00")});
        executa(u("delete from TESTE_RECUSA"));
        teclaOk(e);
    });
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, u("Movimento recusado pela regra do escritório"));
    EXPECT_EQ(mensagens().mostradas()[0].caption, u("Erro"));
    EXPECT_EQ(lancamento(), "0012:- -/100,00");
    EXPECT_NE(movimento().find("0012:-=100,00"), std::string::npos) << movimento();
}

// Deleting an employee while another user holds his movement: asked again, and No deletes nothing.
TEST_F(LancamentoCalculo, deletingWhileAnotherUserHoldsTheMovement)
{
    TfrmLancamentoCalculoPadrao* f = abreNaLista("TfrmLancamentoCalculoAvulso");
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        EXPECT_EQ(e->lblTitulo->text(), u("Lançamento: Calculo Avulso - 06/2024"));
        EXPECT_FALSE(e->PanelDataPagamento->isVisible());
        teclaOk(e);
    });
    const int movimentos = conta(u("select count(*) from FP_MOVIMENTO where ID_FUNC_SADE = :F"), {{"F", ana}});
    ASSERT_EQ(movimentos, 1);
    vcl::Database outra;
    outra.open(testDatabase().params());
    vcl::Transaction outroUsuario(outra);
    {
        vcl::Query q(outroUsuario, u("SELECT ID FROM INIT_GRAVACAO_MOVIMENTO(1, '8', 1, 'N', :F, '2024-06-01', "
                                     "'2024-06-28', 'S', null)"));
        q.setParam(u("F"), ana);
        q.open();
        ASSERT_TRUE(q.next());
    }
    mensagens().responder(mbYes);
    mensagens().responder(mbYes);
    mensagens().responder(mbNo);
    QTest::keyClick(f->DBGridFuncionarios, Qt::Key_Delete);
    EXPECT_EQ(mensagens().textos(),
              (QStringList{u("Esta operação vai apagar o lançamento e o calculo do funcionário.\rDeseja continuar?"),
                           u("Outro usuário está modificando o calculo ou lançamento!\rDeseja tentar novamente?"),
                           u("Outro usuário está modificando o calculo ou lançamento!\rDeseja tentar novamente?")}));
    outroUsuario.rollback();
    EXPECT_EQ(lista(f), QStringList{u("00001")});
    EXPECT_EQ(conta(u("select count(*) from FP_MOVIMENTO where ID_FUNC_SADE = :F"), {{"F", ana}}), 1);
    // free again: deleted
    mensagens().limpar();
    mensagens().responder(mbYes);
    QTest::keyClick(f->DBGridFuncionarios, Qt::Key_Delete);
    EXPECT_EQ(lista(f), QStringList{});
    EXPECT_EQ(conta(u("select count(*) from FP_MOVIMENTO where ID_FUNC_SADE = :F"), {{"F", ana}}), 0);
}

// Tab leaves the employee list (the arrows walk its rows) for the buttons beside it and reaches
// "Voltar", where Enter goes back to the first page. The advance offers no batch: its batch
// buttons are disabled, Tab passes them by, and Home and End open nothing.
TEST_F(LancamentoCalculo, tabLeavesTheEmployeeListForItsButtonsAndVoltar)
{
    TfrmLancamentoCalculoPadrao* f = abreNaLista("TfrmLancamentoCalculoAdiantamento");
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) { teclaOk(e); });
    ASSERT_EQ(lista(f), QStringList{u("00001")});
    f->DBGridFuncionarios->setFocus();
    f->DBGridFuncionarios->setCurrentIndex(f->DBGridFuncionarios->model()->index(0, 0));
    tecla(f, Qt::Key_Right);
    EXPECT_EQ(f->focusWidget(), f->DBGridFuncionarios);
    EXPECT_FALSE(f->sbEditAddEventosFuncionarios->isEnabled());
    EXPECT_FALSE(f->sbEditExcluiEventos->isEnabled());
    EXPECT_EQ(janelaDaTecla(f, Qt::Key_Home), QString());
    EXPECT_EQ(janelaDaTecla(f, Qt::Key_End), QString());

    QList<QWidget*> ordem;
    for (int i = 0; i < 12 && f->focusWidget() != f->BtnVoltar; ++i) {
        tecla(f, Qt::Key_Tab);
        ordem << f->focusWidget();
    }
    ASSERT_EQ(f->focusWidget(), f->BtnVoltar);
    EXPECT_NE(ordem.first(), f->DBGridFuncionarios);
    for (QWidget* w : {static_cast<QWidget*>(f->sbAddFuncionario), static_cast<QWidget*>(f->sbDelFuncionario),
                       static_cast<QWidget*>(f->sbEditFuncionario)})
        EXPECT_TRUE(ordem.contains(w)) << w->objectName().toStdString();
    EXPECT_FALSE(ordem.contains(f->sbEditAddEventosFuncionarios));
    // Enter on "Voltar" presses it, and opens no employee
    tecla(f, Qt::Key_Return);
    EXPECT_FALSE(f->PanelFuncionario->isEnabled());
    EXPECT_TRUE(f->PanelCalculo->isEnabled());
    EXPECT_EQ(f->windowTitle(), u("Lançamento: Adiantamento"));
    EXPECT_TRUE(semMensagens());
}

// The month typed as the clerk types it: "jun", Tab, the year, Tab to the payment date, which
// follows the month; the launch then stored is June's.
TEST_F(LancamentoCalculo, theMonthTypedByItsNameGoesOnToTheYearAndThePaymentDate)
{
    TfrmLancamentoCalculoPadrao* f = abreAssistente("TfrmLancamentoCalculoMensal");
    f->odTCBEmpresasFilas->setFocus();
    tecla(f, Qt::Key_Tab);
    ASSERT_EQ(f->focusWidget(), f->dteMesRef);
    QTest::keyClicks(f->dteMesRef, u("jun"));
    tecla(f, Qt::Key_Tab);
    ASSERT_EQ(f->focusWidget(), f->dteMesRef);
    QTest::keyClicks(f->dteMesRef, u("2024"));
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(f->focusWidget(), f->dtePagamento);
    EXPECT_EQ(f->dteMesRef->text(), u("junho/2024"));
    EXPECT_EQ(f->dtePagamento->date(), QDate(2024, 6, 30));
    QTest::keyClicks(f->dtePagamento, u("28062024"));
    for (int i = 0; i < 10 && f->focusWidget() != f->BtnAvancar; ++i)
        tecla(f, Qt::Key_Tab);
    ASSERT_EQ(f->focusWidget(), f->BtnAvancar);
    tecla(f, Qt::Key_Return);
    ASSERT_TRUE(f->PanelFuncionario->isEnabled());
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        lancaPremio(e, "100,00");
        teclaOk(e);
    });
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(lancamento(), "0012:- -/100,00");
}

}  // namespace
