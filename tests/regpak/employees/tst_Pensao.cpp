// The alimonies of one insured person with their beneficiaries: opened from the employee list,
// typed and saved with their dependants' shares (exactly 100 %, summed in thousandths), refused
// when a dependant's periods meet another alimony's, changed only in their final date and lines,
// deleted with their beneficiaries.
#include "support/Cadastros.h"
#include "support/FormTest.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitContextoFuncionario.h"
#include "employees/UnitFuncionarioCon.h"
#include "employees/UnitPensaoCad.h"
#include "employees/UnitPensaoCadDlgAux.h"
#include "employees/UnitPensaoCon.h"
#include "employees/UnitPensaoRegras.h"
#include "forms/UnitFormFuncionario.h"
#include "forms/UnitGradeDetalhe.h"
#include "registry/ClassRegistry.h"
#include "support/FormNaTela.h"

using namespace testsupport;

namespace {
// Turns the UTF-8 literals of this test into QString, so that accented messages compare equal to
// the ones the forms show.
QString u(const char* t) { return QString::fromUtf8(t); }

// The dialog and the edit form word the open-period refusal with different capitals, and the tests
// compare whole texts. Which of the two appears therefore tells which form refused; the
// closed-period text below is expected from both.
const QString MsgAbertoDialogo = u("Já existe uma Configuração para seu Dependente ou mais de um período em aberto.");
const QString MsgAbertoCadastro = u("Já existe uma configuração para seu dependente ou mais de um período em aberto.");
const QString MsgFechado = u("Já existe uma Configuração para seu Dependente ou há um período em aberto.");

// The fixture stores one insured person, two alimony configurations and three dependants, and the
// tests then work either through the forms or by writing alimonies straight into the tables with
// pensao. A typical path is cadastro, cabecalho, adiciona and OK, after which the rows are counted
// in the database. The message recorder is shared by all of these steps, so a test clears it
// before the action whose messages it checks.
class Pensao : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        empresa = insereEmpresa(db(), u("0001"));
        SetEmpresaAtual(empresa, u("0001"), u("EMPRESA TESTE LTDA"));
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = u("00007");
        n.nomeRed = u("ANA LIMA");
        // The start-date cases depend on this day: an alimony from 01/03/2020 is refused as
        // earlier than the admission, one from 02/03/2020 is not.
        n.admissao = QDate(2020, 3, 2);
        ana = insereFuncionario(db(), n);
        // Dependants hang on the person and not on the engagement, so the rows below need the
        // person's ID. That is also why a second engagement of the same person shares them.
        pessoa = valor(u("select ID_PESSOAS from FP_FUNCIONARIO_SADE where ID = :F"), {{"F", ana}}).toLongLong();
        // Type P makes the amount a percentage, which may not pass 100; type F makes it a fixed
        // value without that limit. The tests pick them by typing "1" or "2", which the form
        // completes to 001 or 002.
        executa(u("insert into FP_CONFIG_PENSAO (ID, CODIGO, DESCRICAO, TIPO) values (501, '001', 'PERCENTUAL', 'P')"));
        executa(u("insert into FP_CONFIG_PENSAO (ID, CODIGO, DESCRICAO, TIPO) values (502, '002', 'FIXA', 'F')"));
        // Gives the dependants the IDs 801 to 803 and their persons 90001 to 90003. Later queries
        // and the default of pensao name 801 and 802 directly, so these offsets must stay as they
        // are.
        for (auto [id, codigo, nome] : {std::tuple{1, "001", "JOAO LIMA"}, {2, "002", "MARIA LIMA"}, {3, "003", "PEDRO LIMA"}}) {
            executa(u("insert into GE_PESSOAS (ID, NOME_RED, NOME) values (:ID, :N, :N)"), {{"ID", 90000 + id}, {"N", u(nome)}});
            executa(u("insert into FP_DEPENDENTES (ID, CODIGO, ID_PESSOA_RESP, ID_PESSOA_DEP) values (:ID, :C, :R, :P)"),
                    {{"ID", 800 + id}, {"C", u(codigo)}, {"R", pessoa}, {"P", 90000 + id}});
        }
    }

    // The edit form opened by its registered name with the person handed over, as the host does.
    TfrmPensaoCad* cadastro()
    {
        QWidget* w = CreateRegisteredForm(u("TfrmPensaoCad"));
        EXPECT_NE(w, nullptr);
        forms.emplace_back(w);
        // The person is handed over before the form shows, since its checks need to know whose
        // alimony is being typed.
        EXPECT_TRUE(EntregaContextoFuncionario(w, CarregaContextoFuncionario(db(), ana)));
        w->show();
        QApplication::processEvents();
        w->activateWindow();
        return qobject_cast<TfrmPensaoCad*>(w);
    }

    // Mnemonics reach the active window only.
    static void ativa(QWidget* janela)
    {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(janela));
        janela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela));
    }

    // Code, configuration, amount and dates, each edit left as Tab leaves it.
    void cabecalho(TfrmPensaoCad* f, const char* codigo, const char* config, const char* valor, const char* inicio,
                   const char* fim = "")
    {
        // The exit handlers are called directly, with the next control as the one receiving the
        // focus. They complete and check what was typed, for example "1" to "001", so the calls
        // have to follow the typing. Dates are typed as day, month and year without separators.
        digita(f->dbedtCodigo, u(codigo));
        f->dbedtCodigoExit(f->cbeConfiguracao);
        digita(f->cbeConfiguracao, u(config));
        f->cbeConfiguracaoExit(f->dbedtValor);
        digita(f->dbedtValor, u(valor));
        digita(f->dbdtInicial, u(inicio));
        // An empty final date is left untouched, which makes the alimony open-ended.
        if (*fim)
            digita(f->dbdtFinal, u(fim));
    }

    // Empties an edit as the user does: all selected, then Delete.
    static void apaga(QLineEdit* edit)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
    }

    // "&Adicionar" with the dependant and the share typed into the dialog and its OK pressed; the
    // dialog, when it refused, is cancelled. Returns the messages the dialog showed.
    QStringList adiciona(TfrmPensaoCad* f, const char* dependente, const char* rateio)
    {
        // Only the messages of this one dialog may reach the caller, which compares the returned
        // list as a whole.
        mensagens().limpar();
        QStringList mostradas;
        comModal([&] { f->grdDependentes->bbtnAdicionar->click(); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmPensaoCadDlgAux*>(w);
                     ASSERT_NE(d, nullptr);
                     digita(d->cbeCodigo, u(dependente));
                     d->cbeCodigoExit(d->dbedtRateio);
                     digita(d->dbedtRateio, u(rateio));
                     // teclaOk presses the dialog's mnemonic, which would go astray if another
                     // window were still active.
                     ativa(d);
                     teclaOk(d);
                     // Copied before the cancel below, whose confirmation would otherwise end up
                     // among the returned messages.
                     mostradas = mensagens().textos();
                     // A dialog still visible here has refused its input. It has to be closed,
                     // with the Yes queued beforehand for its question, or the click that opened
                     // it would not return.
                     if (d->isVisible()) {
                         mensagens().responder(mbYes);
                         d->bbtnCancelaClick();
                     }
                 });
        return mostradas;
    }

    // An alimony of an insured person written straight into the database, naming one dependant.
    void pensao(qint64 idPensao, qint64 funcionario, const char* codigo, const QDate& inicio, const QVariant& fim,
                int dependente = 801)
    {
        // Goes past the checks of the forms, so a test can set up any stored period. A null final
        // date stands for an open alimony. The configuration is 501 and the one dependant takes
        // the whole share of 100.
        executa(u("insert into FP_PENSAO_FUNCIONARIO (ID, CODIGO, ID_FUNC_SADE, ID_CONFIG_PENSAO, PERC_VALOR_TOTAL, "
                  "DATA_INICIAL, DATA_FINAL) values (:ID, :C, :F, 501, 30, :I, :FIM)"),
                {{"ID", idPensao}, {"C", u(codigo)}, {"F", funcionario}, {"I", inicio}, {"FIM", fim}});
        executa(u("insert into FP_DEPENDENTES_PENSAO (ID_DEPENDENTES, ID_PENSAO_FUNCIONARIO, RATEIO) values (:D, :P, 100)"),
                {{"D", dependente}, {"P", idPensao}});
    }

    // Counts the alimonies of every person, so rows written by pensao are included in the expected
    // numbers.
    int pensoes() { return conta(u("select count(*) from FP_PENSAO_FUNCIONARIO")); }

    void TearDown() override
    {
        // The guarded pointers turn null when a form has already been destroyed, and deleting null
        // does nothing. The forms go before the base class takes down the rest.
        for (auto& w : forms)
            delete w.data();
        forms.clear();
        FormTest::TearDown();
    }

    std::vector<QPointer<QWidget>> forms;
    qint64 empresa = -1, ana = -1, pessoa = -1;
};

TEST_F(Pensao, typedFromTheEmployeeListAndSavedWithItsBeneficiaries)
{
    auto* l = abre<TfrmFuncionarioCon>(u("TfrmFuncionarioCon"));
    ASSERT_NE(l, nullptr);
    // Ctrl+O works on the current row of the employee list, so the cursor is put on ANA first.
    ASSERT_TRUE(l->tab.locate("ID_FUNC_SADE", ana));
    l->rxdbgrdConsulta->setFocus();
    comModal([&] { QTest::keyClick(l->rxdbgrdConsulta, Qt::Key_O, Qt::ControlModifier); }, [&](QWidget* w) {
        auto* lista = qobject_cast<TfrmPensaoCon*>(w);
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->windowTitle(), u("Cadastro de Pensão"));
        EXPECT_EQ(lista->lblFuncionario->text(), u("FUNC : 00007 - ANA LIMA"));
        // A second modal inside the first: the edit form runs on top of the alimony list, and each
        // has to close before the call that opened it returns.
        comModal([&] { lista->mnuIncluirClick(); }, [&](QWidget* c) {
            auto* f = qobject_cast<TfrmPensaoCad*>(c);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->windowTitle(), u("Cadastro de Pensão: 00007 - ANA LIMA"));
            cabecalho(f, "1", "1", "30", "01042020");
            EXPECT_EQ(f->dbedtCodigo->fieldText(), u("001"));
            EXPECT_EQ(f->edtDescConfiguracao->text(), u("PERCENTUAL"));
            EXPECT_EQ(f->lblValor->text(), u("Percentual (%)"));
            EXPECT_TRUE(adiciona(f, "1", "50").isEmpty());
            EXPECT_TRUE(adiciona(f, "2", "50").isEmpty());
            EXPECT_EQ(f->tabDependentes->recordCount(), 2);
            EXPECT_EQ(f->lblSomaRateio->text(), u("Total do Rateio: 100,000 %"));
            testsupport::GuardaImagem(f, u("emplist-pensao-cad.png"));
            // The beneficiary dialogs have taken the activation in the meantime, and the OK
            // mnemonic needs this form to be the active window again.
            ativa(f);
            teclaOk(f);
            EXPECT_TRUE(semMensagens());
            EXPECT_FALSE(f->isVisible());  // closes after the save
            // Reached only when the save failed. Closing the form by hand lets the nested calls
            // return, so the test ends with its failures reported instead of hanging.
            if (f->isVisible()) {
                mensagens().responder(mbYes);
                f->bbtnCancelaClick();
            }
        });
        QApplication::processEvents();
        EXPECT_EQ(lista->tab.recordCount(), 1);
        EXPECT_EQ(lista->tab.fieldByName(u("VALOR_PERC")).asString(), u("30,00 %"));
        EXPECT_EQ(lista->tab.fieldByName(u("CONFIGPENSAO")).asString(), u("001 - PERCENTUAL"));
        testsupport::GuardaImagem(lista, u("emplist-pensao-lista.png"));
        // Ends the outer modal; the queries below then read what was really stored, apart from the
        // lists in the forms.
        lista->reject();
    });
    // One string holds the whole row. coalesce is needed because joining a null final date would
    // make the entire result null; "-" shows that the alimony was stored open.
    EXPECT_EQ(valor(u("select CODIGO || '|' || ID_CONFIG_PENSAO || '|' || PERC_VALOR_TOTAL || '|' || DATA_INICIAL || '|' "
                      "|| coalesce(DATA_FINAL, '-') from FP_PENSAO_FUNCIONARIO where ID_FUNC_SADE = :F"),
                    {{"F", ana}})
                  .toString(),
              u("001|501|30.00|2020-04-01|-"));
    EXPECT_EQ(conta(u("select count(*) from FP_DEPENDENTES_PENSAO dp join FP_PENSAO_FUNCIONARIO p "
                      "on p.ID = dp.ID_PENSAO_FUNCIONARIO where p.CODIGO = '001' and dp.RATEIO = 50 "
                      "and dp.ID_DEPENDENTES in (801, 802)")),
              2);
}

TEST_F(Pensao, sharesMustAddUpToExactlyOneHundredInThousandths)
{
    struct Caso {
        std::vector<const char*> rateios;
        QString mensagem;  // empty: saved
    };
    const QString inferior = u("A soma do rateio está inferior a 100%. Verifique os valores !");
    const QString ultrapassa = u("A soma do rateio está ultrapassando 100%. Verifique os valores !");
    // Counted in thousandths, 33,333 three times gives 99999 and is refused, while 33,334 as the
    // last share gives 100000 and is saved. No tolerance or rounding may let the first of these
    // through.
    const std::vector<Caso> casos = {
        {{"50", "50"}, {}},
        {{"33,333", "33,333", "33,334"}, {}},
        {{"33,333", "33,333", "33,333"}, inferior},
        {{"60", "50"}, ultrapassa},
        {{"100,5"}, ultrapassa},
        {{"0,001", "99,999"}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringList(c.rateios.begin(), c.rateios.end()).join('+').toStdString());
        // Every case types the code 001 again, which a row left by the case before would make a
        // duplicate. The beneficiary lines have to go along with their alimony too, as their table
        // is counted whole after the save.
        executa(u("delete from FP_PENSAO_FUNCIONARIO"));
        auto* f = cadastro();
        cabecalho(f, "1", "2", "500", "01042020");
        const char* dependentes[] = {"1", "2", "3"};
        // No share is refused while it is being added, not even 100,5 alone: the total is judged
        // only when the form is confirmed.
        for (size_t i = 0; i < c.rateios.size(); ++i)
            EXPECT_TRUE(adiciona(f, dependentes[i], c.rateios[i]).isEmpty());
        mensagens().limpar();
        // The handler tells whether the alimony was saved, so no window activation is needed here.
        const bool salvo = f->bbtnOkClick();
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(salvo) << qPrintable(mensagens().textos().join('|'));
            EXPECT_EQ(conta(u("select count(*) from FP_DEPENDENTES_PENSAO")), int(c.rateios.size()));
            EXPECT_EQ(valor(u("select cast(sum(RATEIO) as varchar(12)) from FP_DEPENDENTES_PENSAO")).toString(), u("100.000"));
        } else {
            EXPECT_FALSE(salvo);
            EXPECT_EQ(mensagens().textos(), QStringList{c.mensagem});
            // The lines exist but their shares are wrong, so the focus goes to the button that
            // changes a line and not to the one that adds another.
            EXPECT_EQ(f->focusWidget(), f->grdDependentes->bbtnAlterar);
            EXPECT_EQ(pensoes(), 0);
            mensagens().responder(mbYes);
            f->bbtnCancelaClick();
        }
    }
}

TEST_F(Pensao, theAlimonyIsCheckedBeforeABeneficiaryIsAdded)
{
    auto* f = cadastro();
    // Nothing typed: one box with every field, the dialog stays closed.
    f->grdDependentes->Adicionar();
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    const QString todos = mensagens().textos().front();
    for (const char* rotulo : {"Código.", "Configuração de Pensão.", "Perc./Valor", "Data Inicial."})
        EXPECT_TRUE(todos.contains(u(rotulo))) << rotulo << " in " << qPrintable(todos);
    EXPECT_EQ(f->tabDependentes->recordCount(), 0);

    struct Caso {
        const char* config;
        const char* valor;
        const char* inicio;
        const char* fim;
        QString mensagem;  // empty: the dialog opens
    };
    // The cases sit on the limits: 100 passes and 100,01 does not, but only for a percentage, as
    // the fixed 12345,67 shows. Zero counts as not filled in, and the message names the field
    // after the type of the configuration. The dates fail one day before the admission, one day
    // before the start, and on a 31st of February.
    const std::vector<Caso> casos = {
        {"1", "100", "01042020", "", {}},
        {"1", "100,01", "01042020", "", u("O Percentual está ultrapassando 100%, verificar !")},
        {"2", "12345,67", "01042020", "", {}},
        {"2", "0", "01042020", "", u("Valor.")},
        {"1", "0", "01042020", "", u("Percentual.")},
        {"2", "100", "01032020", "", u("A data inicial da pensão não pode ser menor do que a data de admissão do funcionário !")},
        {"2", "100", "02032020", "01032020", u("A data final não pode ser menor do que a data inicial. Verifique!")},
        {"2", "100", "02032020", "31022021", u("Data inválida. Verifique!")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.config) + " " + c.valor + " " + c.inicio + " " + c.fim);
        auto* g = cadastro();
        cabecalho(g, "1", c.config, c.valor, c.inicio, c.fim);
        mensagens().limpar();
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(adiciona(g, "1", "100").isEmpty());
            EXPECT_EQ(g->tabDependentes->recordCount(), 1);
        } else {
            g->grdDependentes->Adicionar();
            // Stops the test when the list is empty, because the next line reads its first
            // element.
            ASSERT_EQ(mensagens().textos().size(), 1);
            EXPECT_TRUE(mensagens().textos().front().contains(c.mensagem)) << qPrintable(mensagens().textos().front());
            EXPECT_EQ(g->tabDependentes->recordCount(), 0);
        }
    }
}

TEST_F(Pensao, anAlimonyWithoutBeneficiariesOrWithAStoredCodeIsRefused)
{
    pensao(70, ana, "001", QDate(2020, 4, 1), QDate(2020, 12, 31));
    auto* f = cadastro();
    // Completed to 001 on leaving the edit, the code meets the stored one and is refused right
    // there, with the focus back on it, long before OK.
    digita(f->dbedtCodigo, u("1"));
    f->dbedtCodigoExit(f->cbeConfiguracao);
    EXPECT_EQ(mensagens().textos(), QStringList{u("Código de Pensão já cadastrado")});
    EXPECT_EQ(f->focusWidget(), f->dbedtCodigo);
    mensagens().limpar();
    // Starts on the day after the stored alimony ends, so the periods do not meet and the missing
    // beneficiary is the only reason left to refuse.
    cabecalho(f, "2", "2", "300", "01012021");
    EXPECT_TRUE(semMensagens());
    EXPECT_FALSE(f->bbtnOkClick());
    EXPECT_EQ(mensagens().textos(), QStringList{u("Adicione um Dependente.")});
    EXPECT_EQ(f->focusWidget(), f->grdDependentes->bbtnAdicionar);
    // A dependant is named once per alimony.
    EXPECT_TRUE(adiciona(f, "2", "50").isEmpty());
    // The duplicate is found within the lines not yet saved, since nothing of this alimony is in
    // the database at that point.
    EXPECT_EQ(adiciona(f, "2", "50"), QStringList{u("Beneficiário lançado em duplicidade. Verifique !")});
    EXPECT_EQ(f->tabDependentes->recordCount(), 1);
    EXPECT_EQ(pensoes(), 1);
}

TEST_F(Pensao, aDependantsPeriodsMayNotMeetAnotherAlimonysPeriods)
{
    NovoFuncionario n;
    n.idEmpresa = empresa;
    n.codigo = u("00008");
    // Sharing the person gives both engagements the same dependants, which lets the cases below
    // compare periods across engagements.
    n.idPessoa = pessoa;  // another engagement of the same person
    const qint64 outro = insereFuncionario(db(), n);
    struct Outra {
        qint64 funcionario;
        QDate inicio;
        QVariant fim;
    };
    struct Caso {
        const char* nome;
        Outra outra;
        const char* inicio;
        const char* fim;
        QString mensagem;  // empty: accepted
    };
    // Within one engagement, an open alimony elsewhere blocks a new one whatever the dates: a
    // period closed in 2021 is refused beside one open from 2023. Two closed periods are refused
    // only when they meet, so 01/01/2021 after 31/12/2020 is accepted. Across engagements a
    // meeting of closed periods is still refused, but two open ones may stand side by side.
    const std::vector<Caso> casos = {
        {"open beside another open one", {ana, {2021, 1, 1}, {}}, "01012022", "", MsgAbertoDialogo},
        {"open after a closed earlier one", {ana, {2020, 4, 1}, QDate(2020, 12, 31)}, "01012021", "", {}},
        {"open before a later one", {ana, {2022, 1, 1}, QDate(2022, 12, 31)}, "01012021", "", MsgAbertoDialogo},
        {"closed over the start of another", {ana, {2021, 1, 1}, QDate(2021, 12, 31)}, "01062021", "01062022", MsgFechado},
        {"closed around another", {ana, {2021, 3, 1}, QDate(2021, 4, 30)}, "01012021", "31122021", MsgFechado},
        {"closed beside an open one", {ana, {2023, 1, 1}, {}}, "01012021", "31122021", MsgFechado},
        {"closed after a closed earlier one", {ana, {2020, 4, 1}, QDate(2020, 12, 31)}, "01012021", "31122021", {}},
        {"closed over another engagement's", {outro, {2021, 1, 1}, QDate(2021, 12, 31)}, "01062021", "01062022", MsgFechado},
        {"open beside another engagement's", {outro, {2021, 1, 1}, {}}, "01012022", "", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa(u("delete from FP_PENSAO_FUNCIONARIO"));
        pensao(70, c.outra.funcionario, "009", c.outra.inicio, c.outra.fim);
        auto* f = cadastro();
        cabecalho(f, "1", "2", "300", c.inicio, c.fim);
        const QStringList mostradas = adiciona(f, "1", "100");
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(mostradas.isEmpty()) << qPrintable(mostradas.join('|'));
            // An accepted case is saved as well, because the edit form checks the periods again on
            // OK and could still refuse what the dialog let through.
            EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
            EXPECT_EQ(pensoes(), 2);
        } else {
            EXPECT_EQ(mostradas, QStringList{c.mensagem});
            EXPECT_EQ(f->tabDependentes->recordCount(), 0);
        }
    }
}

TEST_F(Pensao, aStoredAlimonyChangesOnlyItsFinalDateAndLines)
{
    // Both alimonies name dependant 801 and follow each other without a gap, so any final date of
    // the first past 31/12/2021 runs into the second.
    pensao(70, ana, "001", QDate(2021, 1, 1), QDate(2021, 12, 31));
    pensao(71, ana, "002", QDate(2022, 1, 1), QDate(2022, 12, 31));
    auto* lista = [&] {
        QWidget* w = CreateRegisteredForm(u("TfrmPensaoCon"));
        forms.emplace_back(w);
        EntregaContextoFuncionario(w, CarregaContextoFuncionario(db(), ana));
        w->show();
        QApplication::processEvents();
        return qobject_cast<TfrmPensaoCon*>(w);
    }();
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->tab.recordCount(), 2);
    EXPECT_EQ(lista->tab.fieldByName(u("CODIGO")).asString(), u("002"));  // newest first
    // The list shows the newest first, so its last row is alimony 001, the one that ends before
    // the other starts.
    lista->tab.last();
    comModal([&] { lista->mnuAlterarClick(); }, [&](QWidget* w) {
        auto* f = qobject_cast<TfrmPensaoCad*>(w);
        ASSERT_NE(f, nullptr);
        for (QWidget* fixo : std::initializer_list<QWidget*>{f->dbedtCodigo, f->cbeConfiguracao, f->dbedtValor, f->dbdtInicial})
            EXPECT_FALSE(fixo->isEnabled()) << qPrintable(fixo->objectName());
        EXPECT_TRUE(f->dbdtFinal->isEnabled());
        EXPECT_EQ(f->cbeConfiguracao->fieldText(), u("001"));
        EXPECT_EQ(f->tabDependentes->recordCount(), 1);
        EXPECT_EQ(f->tabDependentes->fieldByName(u("NOME")).asString(), u("JOAO LIMA"));
        // Into the next alimony's period, and open-ended past its start: both refused.
        digita(f->dbdtFinal, u("31032022"));
        EXPECT_FALSE(f->bbtnOkClick());
        EXPECT_EQ(mensagens().textos(), QStringList{MsgFechado});
        mensagens().limpar();
        apaga(f->dbdtFinal);
        // Clearing the edit must leave a null in the field and not some blank date, as null is
        // what makes the alimony open-ended and brings the other message.
        EXPECT_TRUE(f->tab.fieldByName(u("DATA_FINAL")).isNull());
        EXPECT_FALSE(f->bbtnOkClick());
        EXPECT_EQ(mensagens().textos(), QStringList{MsgAbertoCadastro});
        mensagens().limpar();
        // The same form must still accept a valid date after two refusals, which shows that a
        // refused save leaves it usable.
        digita(f->dbdtFinal, u("30062021"));
        EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
        if (f->isVisible()) {
            mensagens().responder(mbYes);
            f->bbtnCancelaClick();
        }
    });
    QApplication::processEvents();
    EXPECT_EQ(valor(u("select DATA_FINAL from FP_PENSAO_FUNCIONARIO where ID = 70")).toDate(), QDate(2021, 6, 30));

    // Deleting an alimony takes its beneficiaries with it.
    ASSERT_TRUE(lista->tab.locate("CODIGO", u("001")));
    mensagens().limpar();
    // The answer is queued before the call, because the question is asked and answered while
    // mnuExcluirClick is running.
    mensagens().responder(mbYes);
    lista->mnuExcluirClick();
    EXPECT_EQ(mensagens().textos(),
              QStringList{u("Todas as configurações de pensão referente a essa pensão será excluída, deseja continuar ?")});
    EXPECT_EQ(pensoes(), 1);
    EXPECT_EQ(conta(u("select count(*) from FP_DEPENDENTES_PENSAO where ID_PENSAO_FUNCIONARIO = 70")), 0);
    EXPECT_EQ(lista->tab.recordCount(), 1);
}

TEST_F(Pensao, theViewsJoinTheConfigurationAndTheDependants)
{
    pensao(70, ana, "001", QDate(2021, 1, 1), QVariant());
    EXPECT_EQ(valor(u("select TIPO || '|' || CODIGO_CONFIG_PENSAO || '|' || DESC_CONFIG_PENSAO || '|' || "
                      "ID_PENSAO_FUNCIONARIO from PENSAO_FUNCIONARIO_VIEW where ID_FUNC_SADE = :F"),
                    {{"F", ana}})
                  .toString(),
              u("P|001|PERCENTUAL|70"));
    // The view puts the dependant's code and name into one column, and the share comes back with
    // its three decimals, so 100 reads as 100.000.
    EXPECT_EQ(valor(u("select DEPENDENTE || '|' || RATEIO from PENSAO_DEPENDENTE_VIEW where ID_PENSAO_FUNCIONARIO = 70"))
                  .toString(),
              u("001 - JOAO LIMA|100.000"));
}

}  // namespace
