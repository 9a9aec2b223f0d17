// The launch wizard's common part as the clerk drives it: the company, month and payment date of
// the first page, "Avançar" to the payment's employees, and the list's keys that add, open and
// remove an employee.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QStackedWidget>

#include "LancamentoDeTeste.h"
#include "UnitTreeComboEmpresas.h"
#include "support/FormNaTela.h"

namespace {

using namespace testelancamento;

class PadraoLancamento : public LancamentoDeTeste {
protected:
    // The codes the employee lookup offers for the month.
    QStringList oferecidos(TfrmLancamentoDeTeste* f)
    {
        QStringList codigos;
        comModal([&] { QTest::keyClick(f->DBGridFuncionarios, Qt::Key_Plus); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmDlgConsulta*>(w);
                     ASSERT_NE(d, nullptr);
                     for (int i = 0; i < d->tab.recordCount(); ++i) {
                         d->tab.moveTo(i);
                         codigos << d->tab.fieldByName(u("CODIGO")).asString();
                     }
                     QTest::keyClick(d->edtProcura, Qt::Key_Escape);
                 });
        return codigos;
    }
    static QStringList lista(TfrmLancamentoDeTeste* f)
    {
        QStringList l;
        for (int i = 0; i < f->CDSFuncionarios.recordCount(); ++i)
            l << f->CDSFuncionarios.valueAt(i, 1).toString();
        return l;
    }
};

// Shown on the current company with the current month paid on its last day; the pictures of both pages.
TEST_F(PadraoLancamento, opensOnTheCurrentCompanyAndMonthAndShowsBothPages)
{
    TfrmLancamentoDeTeste* f = abreAssistente();
    EXPECT_EQ(f->odTCBEmpresasFilas->codigoEscolhido(), u("0001"));
    EXPECT_EQ(f->IDEmpresa, empresa);
    EXPECT_EQ(f->DescricaoEmpresa, u("0001 - EMPRESA TESTE LTDA"));
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(f->dteMesRef->date(), QDate(hoje.year(), hoje.month(), 1));
    EXPECT_EQ(f->dtePagamento->date(), QDate(hoje.year(), hoje.month(), 1).addMonths(1).addDays(-1));
    EXPECT_FALSE(f->SegundaPaginaAtiva());
    EXPECT_FALSE(f->cbSequencia->isEnabled());
    EXPECT_TRUE(f->CheckBoxGerarComplementoRetroativo->isChecked());
    EXPECT_LE(f->width(), 1024);
    EXPECT_LE(f->height(), 768);
    testsupport::GuardaImagem(f, u("h80/assistente-1.png"));

    // a month chosen moves the payment date to its last day
    f->dteMesRef->setDate(QDate(2010, 2, 1));
    EXPECT_EQ(f->dtePagamento->date(), QDate(2010, 2, 28));
    // before October 1998 the month goes back to the current one
    f->dteMesRef->setDate(QDate(1998, 9, 1));
    EXPECT_EQ(f->dteMesRef->date(), QDate(hoje.year(), hoje.month(), 1));

    f->dteMesRef->setDate(QDate(2024, 6, 1));
    clica(f->BtnAvancar);
    ASSERT_TRUE(f->SegundaPaginaAtiva());
    EXPECT_EQ(f->paginas->currentWidget(), f->PanelFuncionario);
    EXPECT_EQ(f->lblIdentificacaoEmpresa->text(), u("0001 - EMPRESA TESTE LTDA"));
    testsupport::GuardaImagem(f, u("h80/assistente-2.png"));
    clica(f->BtnVoltar);
    EXPECT_FALSE(f->SegundaPaginaAtiva());
    EXPECT_EQ(f->paginas->currentWidget(), f->PanelCalculo);
    EXPECT_TRUE(semMensagens());
}

// January 2010 pays from its first day to the last of February; a date before October 1998 is no date.
TEST_F(PadraoLancamento, thePaymentDateLiesInTheMonthOrTheNext)
{
    struct Caso {
        const char* data;
        const char* mensagem;  // nullptr: accepted
    };
    const Caso casos[] = {
        {"01/01/2010", nullptr},
        {"28/02/2010", nullptr},
        {"31/12/2009", "Data de pagamento inválida!"},
        {"01/03/2010", "Data de pagamento inválida!"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.data);
        TfrmLancamentoDeTeste* f = abreAssistente();
        f->dteMesRef->setDate(QDate(2010, 1, 1));
        digita(f->dtePagamento, u(k.data));
        clica(f->BtnAvancar);
        EXPECT_EQ(f->SegundaPaginaAtiva(), k.mensagem == nullptr);
        if (k.mensagem) {
            ASSERT_EQ(mensagens().mostradas().size(), 1u);
            EXPECT_EQ(mensagens().mostradas()[0].text, u(k.mensagem));
            EXPECT_EQ(mensagens().mostradas()[0].caption, QString());
            EXPECT_EQ(mensagens().mostradas()[0].icon, TMsgIcone::Erro);
            EXPECT_TRUE(f->dtePagamento->hasFocus());
        } else {
            EXPECT_TRUE(semMensagens());
        }
        mensagens().limpar();
        f->close();
    }

    TfrmLancamentoDeTeste* f = abreAssistente();
    digita(f->dtePagamento, u("30/09/1998"));
    tecla(f, Qt::Key_Tab);
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, u("Data inválida!"));
    EXPECT_EQ(mensagens().mostradas()[0].caption, u("Erro"));
    EXPECT_TRUE(f->dtePagamento->hasFocus());
}

// "Complemento" checked adds " - Complemento" to the title; unchecked takes it away again.
TEST_F(PadraoLancamento, theComplementBoxTwiceLeavesTheTitleAsItWas)
{
    TfrmLancamentoDeTeste* f = abreAssistente();
    f->lblTitulo->setText(u("Lançamento: Pagamento mensal"));
    clica(f->cbComplemento);
    EXPECT_EQ(f->lblTitulo->text(), u("Lançamento: Pagamento mensal - Complemento"));
    clica(f->cbComplemento);
    clica(f->cbComplemento);
    clica(f->cbComplemento);
    EXPECT_EQ(f->lblTitulo->text(), u("Lançamento: Pagamento mensal"));
}

// The lookup offers who was employed at some time in the month: dismissed on 10 March 2010 in
// March and not in April, admitted on 20 March 2010 in March and not in February.
TEST_F(PadraoLancamento, theLookupOffersWhoWasEmployedInTheMonth)
{
    const qint64 demitido = testsupport::insereFuncionario(db(), empresa, u("00002"), u("BRUNO"));
    executa(u("update FP_FUNCIONARIO_SADE set DATA_ADMISSAO = '2005-01-10', DATA_DESLIGAMENTO = '2010-03-10' where ID = :ID"),
            {{"ID", demitido}});
    const qint64 admitido = testsupport::insereFuncionario(db(), empresa, u("00003"), u("CARLA"));
    executa(u("update FP_FUNCIONARIO_SADE set DATA_ADMISSAO = '2010-03-20' where ID = :ID"), {{"ID", admitido}});
    const qint64 outra = testsupport::insereEmpresa(db(), u("0002"));
    testsupport::insereFuncionario(db(), outra, u("00004"), u("DIANA"));

    struct Caso {
        QDate mes;
        QStringList codigos;
    };
    const Caso casos[] = {
        {QDate(2010, 2, 1), {"00001", "00002"}},
        {QDate(2010, 3, 1), {"00001", "00002", "00003"}},
        {QDate(2010, 4, 1), {"00001", "00003"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mes.toString().toStdString());
        TfrmLancamentoDeTeste* f = abreNaLista(k.mes, k.mes.addDays(20));
        QStringList oferta = oferecidos(f);
        oferta.sort();
        EXPECT_EQ(oferta, k.codigos);
        EXPECT_EQ(f->aberturas, 0);
        f->close();
    }
}

// An employee chosen in the lookup is added and opened; chosen again, his row is opened and no
// second row appears; a payroll error while opening removes the row it added.
TEST_F(PadraoLancamento, anEmployeeChosenAgainOpensHisRow)
{
    testsupport::insereFuncionario(db(), empresa, u("00002"), u("BRUNO"));
    TfrmLancamentoDeTeste* f = abreNaLista();
    // the entry opens modally: Esc leaves it unchanged
    adiciona(f, u("00001"), [&](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(f->adicionados, std::vector<bool>{true});
    EXPECT_EQ(lista(f), QStringList{});  // cancelled: the added row goes again

    f->falha = true;
    adiciona(f, u("00002"), nullptr);
    EXPECT_EQ(lista(f), QStringList{});
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, u("Falha ao abrir o funcionário"));
    EXPECT_EQ(mensagens().mostradas()[0].caption, u("Erro"));
    mensagens().limpar();

    // stored once, then chosen again
    f->falha = false;
    adiciona(f, u("00001"), [&](QWidget* w) { teclaOk(w); });
    EXPECT_EQ(lista(f), QStringList{u("00001")});
    adiciona(f, u("00001"), [&](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(lista(f), QStringList{u("00001")});
    EXPECT_EQ(f->adicionados, (std::vector<bool>{true, true, true, false}));
    // Enter opens the current row
    comModal([&] { QTest::keyClick(f->DBGridFuncionarios, Qt::Key_Return); },
             [&](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(f->adicionados.back(), false);
    EXPECT_EQ(f->aberturas, 5);
    EXPECT_TRUE(semMensagens());
}

// Delete asks before it removes an employee's launches and calculation; No keeps him. On the first
// page the key does nothing.
TEST_F(PadraoLancamento, deleteAsksAndRemovesTheEmployee)
{
    TfrmLancamentoDeTeste* f = abreNaLista();
    adiciona(f, u("00001"), [&](QWidget* w) { teclaOk(w); });
    ASSERT_EQ(lista(f), QStringList{u("00001")});
    ASSERT_GT(conta(u("select count(*) from FP_MOVIMENTO where ID_FUNC_SADE = :F"), {{"F", ana}}), 0);

    mensagens().responder(mbNo);
    QTest::keyClick(f->DBGridFuncionarios, Qt::Key_Delete);
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    const TMensagem& pergunta = mensagens().mostradas()[0];
    EXPECT_EQ(pergunta.text, u("Esta operação vai apagar o lançamento e o calculo do funcionário.\rDeseja continuar?"));
    EXPECT_EQ(pergunta.caption, u("Atenção"));
    EXPECT_EQ(pergunta.icon, TMsgIcone::Aviso);
    EXPECT_EQ(pergunta.buttons, mbYes | mbNo);
    EXPECT_EQ(pergunta.defaultButton, mbNo);
    EXPECT_EQ(lista(f), QStringList{u("00001")});
    EXPECT_EQ(f->exclusoes, 0);

    mensagens().responder(mbYes);
    QTest::keyClick(f->DBGridFuncionarios, Qt::Key_Minus);
    EXPECT_EQ(f->exclusoes, 1);
    EXPECT_EQ(lista(f), QStringList{});
    EXPECT_EQ(conta(u("select count(*) from FP_MOVIMENTO where ID_FUNC_SADE = :F"), {{"F", ana}}), 0);
    EXPECT_EQ(conta(u("select count(*) from FP_LANCAMENTO where ID_FUNC_SADE = :F"), {{"F", ana}}), 0);

    mensagens().limpar();
    clica(f->BtnVoltar);
    tecla(f, Qt::Key_Delete);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(f->exclusoes, 1);
}

// Esc closes the wizard.
TEST_F(PadraoLancamento, escapeClosesTheWizard)
{
    QPointer<TfrmLancamentoDeTeste> f = abreNaLista();
    tecla(f, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(f.isNull() || !f->isVisible());
}

// The tree holds the companies and, under each company list, its companies; a list is no company:
// left on it, the tree takes the focus back and the company chosen before stays.
TEST_F(PadraoLancamento, aCompanyListIsNoCompany)
{
    const qint64 outra = testsupport::insereEmpresa(db(), u("0002"), u("OUTRA LTDA"));
    executa(u("insert into GE_FILAS (ID, NOME) values (7, 'CLIENTES')"));
    executa(u("insert into GE_EMPRESAS_FILAS values (7, :E)"), {{"E", outra}});
    TfrmLancamentoDeTeste* f = abreAssistente();
    QStringList nos;
    for (int i = 0; i < f->odTCBEmpresasFilas->count(); ++i)
        nos << f->odTCBEmpresasFilas->itemText(i);
    EXPECT_EQ(nos, (QStringList{u("0001 - EMPRESA TESTE LTDA"), u("0002 - OUTRA LTDA"), u("0007 - CLIENTES"),
                                u("    0002 - OUTRA LTDA")}));
    f->odTCBEmpresasFilas->setCurrentIndex(2);
    f->odTCBEmpresasFilas->triggerExit(f->dteMesRef);
    EXPECT_EQ(f->IDEmpresa, empresa);
    EXPECT_EQ(f->focusWidget(), f->odTCBEmpresasFilas);
    f->odTCBEmpresasFilas->hidePopup();
    f->odTCBEmpresasFilas->setCurrentIndex(3);
    f->odTCBEmpresasFilas->triggerExit(f->dteMesRef);
    EXPECT_EQ(f->IDEmpresa, outra);
    EXPECT_EQ(f->DescricaoEmpresa, u("0002 - OUTRA LTDA"));
}

}  // namespace
