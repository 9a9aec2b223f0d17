// The dependants of one insured person's person kept outside the master form: the dependant is a
// person of its own, and a period of the form is one income-tax and one family-allowance period of
// that insured person, which the master form shows.
#include "support/Cadastros.h"
#include "support/FormNaTela.h"
#include "support/FormTest.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "core/GlobalDataModule.h"
#include "employees/UnitDependentesCad.h"
#include "employees/UnitDependentesCon.h"
#include "employees/UnitFuncionarioCad.h"
#include "forms/UnitFormFuncionario.h"
#include "registry/ClassRegistry.h"

using namespace testsupport;

namespace {
// The expected captions and messages hold accented letters, so the literals are decoded as UTF-8
// before they are compared.
QString u(const char* t) { return QString::fromUtf8(t); }

// Each test starts from one current company with one employee, ana. Dependants get in either
// through the forms (lista() opens the list, noCadastro() its edit form) or straight into the
// tables with dependente() and periodoGravado(). The results are then read back from the tables,
// so a test does not rely on what the form itself shows as saved.
class DependentesAvulsos : public FormTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before db() is used for the inserts below.
        FormTest::SetUp();
        empresa = insereEmpresa(db(), u("0001"));
        // The stored company is also made the current one, under the same id and code, so the
        // forms and the tables agree on it.
        SetEmpresaAtual(empresa, u("0001"), u("EMPRESA TESTE LTDA"));
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = u("00007");
        n.nomeRed = u("ANA LIMA");
        ana = insereFuncionario(db(), n);
        // A dependant hangs on the person, its periods on the employee. Both ids are therefore
        // kept: pessoaAna goes into ID_PESSOA_RESP and ana into ID_FUNCSADE.
        pessoaAna = valor(u("select ID_PESSOAS from FP_FUNCIONARIO_SADE where ID = :F"), {{"F", ana}}).toLongLong();
        // The lowest active code is taken from the table instead of being written here, so the
        // tests do not depend on a fixed list. It is trimmed because preenche() types it as a user
        // would.
        parentesco = valor(u("select first 1 CODIGO from GE_HELP where CHAVE = 104 and ATIVO = 'S' order by CODIGO")).toString().trimmed();
    }

    // Opens the list by its registered class name with ana as its person. The returned pointer is
    // borrowed: formas owns the form, and the cast gives null if the registry made another class.
    TfrmDependentesCon* lista()
    {
        QWidget* w = CreateRegisteredForm(u("TfrmDependentesCon"));
        // Ownership is taken before anything is checked, so the form is freed with the fixture
        // even when an expectation fails.
        formas.emplace_back(w);
        // The person must be handed over before show(); a form without one reports it and refuses,
        // as the last test of this fixture checks.
        EXPECT_TRUE(EntregaContextoFuncionario(w, CarregaContextoFuncionario(GlobalDataModule.IBGeral, ana)));
        w->show();
        QApplication::processEvents();
        return qobject_cast<TfrmDependentesCon*>(w);
    }

    // Opens the edit form from the list, for a new dependant or for the list's current one, and
    // runs `drive` while it is open. The menu click returns only when the form has closed, so code
    // after this call sees the finished save or cancel.
    void noCadastro(TfrmDependentesCon* l, bool incluir, const std::function<void(TfrmDependentesCad*)>& drive)
    {
        comModal([&] { incluir ? l->mnuIncluirClick() : l->mnuAlterarClick(); }, [&](QWidget* w) {
            auto* f = qobject_cast<TfrmDependentesCad*>(w);
            // A failed ASSERT leaves this lambda only; the test goes on after comModal.
            ASSERT_NE(f, nullptr);
            // The list's own activation may come after its edit form opened; mnemonics reach the
            // active window only.
            for (int i = 0; i < 50 && QApplication::activeWindow() != f; ++i) {
                f->activateWindow();
                // qWait keeps events running, which the activation needs to take effect. The loop
                // gives up after 50 rounds of 10 ms, about half a second, and the drive then runs
                // all the same.
                QTest::qWait(10);
            }
            drive(f);
            // A drive that saved has closed the form and skips this. Otherwise the form is
            // cancelled, with Yes ready for its question, because the modal call would not return
            // while it stays open.
            if (f->isVisible()) {
                mensagens().responder(mbYes);
                f->bbtnCancelaClick();
            }
        });
        QApplication::processEvents();
    }

    // Types into a control and then leaves it towards `proximo`, so that the control's exit checks
    // run as they do for a user. Being a template, it takes edits, combos and date fields alike.
    template <class E>
    static void sai(E* e, const char* texto, QWidget* proximo)
    {
        digita(e, u(texto));
        // The exit is called by name through the meta-object, so the controls need no common base
        // here. A misspelt name would still compile and only give a warning at run time.
        QMetaObject::invokeMethod(e, "triggerExit", Q_ARG(QWidget*, proximo));
    }

    // The dependant's own data as the user types it.
    void preenche(TfrmDependentesCad* f, const char* codigo, const char* nome)
    {
        // The code goes first because leaving it decides which dependant is edited: a new code is
        // padded and kept, while a stored one loads that dependant's data over the form.
        sai(f->dbedtCodigo, codigo, f->dbedtNome);
        digita(f->dbedtNome, u(nome));
        sai(f->cbeParentesco, qPrintable(parentesco), f->dbdtNascimento);
        // Dates are typed as day, month, year without separators: "10052015" is stored as
        // 2015-05-10.
        sai(f->dbdtNascimento, "10052015", f->dbedtCPF);
    }

    // A period through "Adicionar": dates as typed, then the flags.
    static void periodo(TfrmDependentesCad* f, const char* inicio, const char* fim, bool sf, bool ir)
    {
        // The button starts a new period record; the dates and flags below go into that record, so
        // it has to be clicked first.
        f->bbtnAdicionar->click();
        sai(f->dbdtInicial, inicio, f->dbdtFinal);
        // An empty `fim` leaves the period open, which is stored as a null DATA_FINAL.
        sai(f->dbdtFinal, fim, f->rgSalarioFamilia);
        // Button 0 is Sim and button 1 is Não, hence the inverted index: true clicks button 0 and
        // stores FLAG 'S', false stores 'N'.
        f->rgSalarioFamilia->button(sf ? 0 : 1)->click();
        f->rgImpostoRenda->button(ir ? 0 : 1)->click();
    }

    // Stores a dependant without the forms: first the person, then the link from pessoaAna to it.
    // Returns the id of the link, which is what the periods refer to, not the id of the person.
    qint64 dependente(const char* codigo, const char* nome)
    {
        executa(u("insert into GE_PESSOAS (ID, NOME, NOME_RED, DATA_NASCIMENTO) values (0, :N, :N, '2015-05-10')"), {{"N", u(nome)}});
        // The insert does not tell the id it was given, so the highest one is read straight after
        // it. This holds as long as nothing else inserts in between.
        const qint64 p = valor(u("select max(ID) from GE_PESSOAS")).toLongLong();
        executa(u("insert into FP_DEPENDENTES (ID, CODIGO, ID_PESSOA_RESP, ID_PESSOA_DEP) values (0, :C, :R, :P)"),
                {{"C", u(codigo)}, {"R", pessoaAna}, {"P", p}});
        return valor(u("select max(ID) from FP_DEPENDENTES")).toLongLong();
    }
    // Stores one row of a period, for one `tipo` with its flag set. A full period as the form
    // saves it takes two calls with the same dates, one with "I" and one with "S". A null `fim`
    // stores an open period.
    void periodoGravado(qint64 dep, const QDate& inicio, const QVariant& fim, const char* tipo)
    {
        executa(u("insert into FP_DEPENDENTES_EMPRESA (ID, ID_DEPENDENTES, ID_FUNCSADE, DATA_INICIAL, DATA_FINAL, FLAG, TIPO) "
                  "values (0, :D, :F, :I, :FIM, 'S', :T)"),
                {{"D", dep}, {"F", ana}, {"I", inicio}, {"FIM", fim}, {"T", u(tipo)}});
    }

    // Owns the forms made by lista() and the master form, which have no parent to free them.
    std::vector<std::unique_ptr<QWidget>> formas;
    qint64 empresa = -1, ana = -1, pessoaAna = -1;
    QString parentesco;
};

// Follows one dependant from typing to the tables, then back to the list and to the master form.
// The period is typed while the dependant has no id yet, so the save has to give it one.
TEST_F(DependentesAvulsos, aNewDependantIsAPersonOfItsOwnAndItsPeriodTakesItsId)
{
    TfrmDependentesCon* l = lista();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->windowTitle(), u("Cadastro de Dependentes: 00007 - ANA LIMA"));
    noCadastro(l, true, [&](TfrmDependentesCad* f) {
        EXPECT_EQ(f->windowTitle(), u("Cadastro de Dependentes: 00007 - ANA LIMA"));
        // Periods cannot be entered until the dependant's own data is there; the group is enabled
        // once preenche() has filled it.
        EXPECT_FALSE(f->grpConfig->isEnabled());
        preenche(f, "7", "PEDRO LIMA");
        // The typed "7" is padded to three digits when the field is left.
        EXPECT_EQ(f->tab.fieldByName("CODIGO").asString(), u("007"));
        EXPECT_TRUE(f->grpConfig->isEnabled());
        EXPECT_FALSE(f->edtParentescoDesc->text().isEmpty());
        sai(f->dbedtCPF, "52998224725", f->bbtnAdicionar);
        EXPECT_TRUE(semMensagens());
        // An open period with family allowance Sim and income tax Não, so that the two flags can
        // be told apart in the tables.
        periodo(f, "01012020", "", true, false);
        EXPECT_TRUE(semMensagens());
        testsupport::GuardaImagem(f, u("solo2-dependentes-cad.png"));
        teclaOk(f);
        EXPECT_TRUE(semMensagens());
    });
    // The form gave out the id, so the dependant is found by its responsible person and its padded
    // code.
    const qint64 dep = valor(u("select ID from FP_DEPENDENTES where ID_PESSOA_RESP = :R and CODIGO = '007'"), {{"R", pessoaAna}})
                           .toLongLong();
    ASSERT_GT(dep, 0);
    // SEXO is never typed here, so the 'M' is a default. The kinship is only checked for being
    // filled, because its code was taken from the table.
    EXPECT_EQ(conta(u("select count(*) from FP_DEPENDENTES D join GE_PESSOAS P on P.ID = D.ID_PESSOA_DEP where D.ID = :D "
                      "and P.NOME = 'PEDRO LIMA' and P.SEXO = 'M' and P.DATA_NASCIMENTO = '2015-05-10' "
                      "and P.DOCUMENTO = '52998224725' and D.ID_HELP_GRAU_PARENTESCO is not null"),
                  {{"D", dep}}),
              1);
    // One period on the form is two rows in the table, one for each TIPO, with the same dates and
    // their own FLAG.
    EXPECT_EQ(conta(u("select count(*) from FP_DEPENDENTES_EMPRESA where ID_DEPENDENTES = :D and ID_FUNCSADE = :F "
                      "and DATA_INICIAL = '2020-01-01' and DATA_FINAL is null and ((TIPO = 'S' and FLAG = 'S') "
                      "or (TIPO = 'I' and FLAG = 'N'))"),
                  {{"D", dep}, {"F", ana}}),
              2);
    // The list already shows the new dependant although the test never asks it to reload.
    ASSERT_EQ(l->tab.recordCount(), 1);
    EXPECT_EQ(l->tab.fieldByName("NOME").asString(), u("PEDRO LIMA"));
    testsupport::GuardaImagem(l, u("solo2-dependentes-con.png"));

    // The master form's dependants page shows the dependant with its periods.
    auto* m = qobject_cast<TfrmFuncionarioCad*>(CreateRegisteredForm(u("TfrmFuncionarioCad")));
    formas.emplace_back(m);
    m->AbreFuncionario(empresa, u("00007"), u("F"), TfrmFuncionarioCad::pgDependentes);
    m->show();
    QApplication::processEvents();
    ASSERT_EQ(m->tabDependentes->recordCount(), 1);
    EXPECT_EQ(m->tabDependentes->fieldByName("NOME").asString(), u("PEDRO LIMA"));
    // The master form lists the stored rows, so the single period counts as two here, while the
    // edit form's tabConfig joins them into one.
    EXPECT_EQ(m->tabDepEmpresa->recordCount(), 2);
}

TEST_F(DependentesAvulsos, aCpfNeedsNineDigitsAndRightCheckDigits)
{
    struct Caso {
        const char* cpf;
        QString mensagem;  // empty: passes
        bool foco;         // the CPF takes the focus back
    };
    // Eight digits are too few, nine get their check digits proposed, and eleven right ones pass.
    // For 123456789 the weighted sums are 210 and 255: 210 mod 11 is 1, which gives 0, and 255 mod
    // 11 is 2, which gives 9, hence the proposed ending 09.
    const Caso casos[] = {
        {"12345678", u("A quantidade de dígitos do CPF deve ser superior a 9"), true},
        {"123456789", u("Número do documento inválido !\nProvável: 12345678909\nDeseja corrigir ?"), true},
        {"52998224725", QString(), false},
    };
    TfrmDependentesCon* l = lista();
    noCadastro(l, true, [&](TfrmDependentesCad* f) {
        preenche(f, "1", "PEDRO LIMA");
        for (const Caso& c : casos) {
            // The cases share one open form, so earlier messages are dropped to compare each case
            // with its own. The Yes below is for the question whether to correct the number.
            mensagens().limpar();
            mensagens().responder(mbYes);
            sai(f->dbedtCPF, c.cpf, f->bbtnAdicionar);
            if (c.mensagem.isEmpty())
                EXPECT_TRUE(mensagens().textos().isEmpty()) << c.cpf;
            else
                EXPECT_EQ(mensagens().textos(), QStringList{c.mensagem}) << c.cpf;
            if (c.foco) {
                // The form's own focusWidget() is asked, which does not depend on the form being
                // the active window.
                EXPECT_EQ(f->focusWidget(), f->dbedtCPF) << c.cpf;
            }
        }
    });
}

TEST_F(DependentesAvulsos, onlyOneOpenPeriodAndTheFlagsAreAsked)
{
    const qint64 dep = dependente("001", "PEDRO LIMA");
    // Two rows with the same dates, "I" and "S", make the one open period that the edit form shows
    // below.
    periodoGravado(dep, QDate(2020, 1, 1), QVariant(), "I");
    periodoGravado(dep, QDate(2020, 1, 1), QVariant(), "S");
    TfrmDependentesCon* l = lista();
    ASSERT_EQ(l->tab.recordCount(), 1);
    noCadastro(l, false, [&](TfrmDependentesCad* f) {
        // The code identifies the dependant and is locked once a stored one is edited.
        EXPECT_FALSE(f->dbedtCodigo->isEnabled());
        ASSERT_EQ(f->tabConfig.recordCount(), 1);
        EXPECT_EQ(f->tabConfig.fieldByName("DEPENDENTE_IR").asString(), u("S"));
        // A start after the open period's is refused on leaving it.
        f->bbtnAdicionar->click();
        sai(f->dbdtInicial, "01062020", f->dbdtFinal);
        EXPECT_EQ(mensagens().textos(), QStringList{u("Existe período em aberto, favor verificarr !")});
        EXPECT_EQ(f->focusWidget(), f->dbdtInicial);
        mensagens().limpar();
        // Before it passes the exit, but two open periods do not pass OK.
        sai(f->dbdtInicial, "01062019", f->dbdtFinal);
        EXPECT_TRUE(semMensagens());
        // The new period has no flag answered yet, and that is reported before the open periods
        // are.
        teclaOk(f);
        EXPECT_EQ(mensagens().textos(), QStringList{u("Campo Salário Família  e ou Imposto de Renda deve ser Informado!")});
        mensagens().limpar();
        // Answering one of the two groups is enough to get past the question about the flags, so
        // the next OK reaches the check for open periods.
        f->rgImpostoRenda->button(0)->click();
        teclaOk(f);
        EXPECT_EQ(mensagens().textos(), QStringList{u("Existe mais de um período em aberto, favor verificar !")});
        mensagens().limpar();
        // Closed, it saves beside the open one.
        sai(f->dbdtFinal, "31122019", f->rgSalarioFamilia);
        teclaOk(f);
        EXPECT_TRUE(semMensagens());
    });
    // Two rows although only income tax was answered: the save writes a row for each TIPO. The
    // period ends on 2019-12-31, the day before the open one starts.
    EXPECT_EQ(conta(u("select count(*) from FP_DEPENDENTES_EMPRESA where ID_DEPENDENTES = :D and DATA_INICIAL = '2019-06-01' "
                      "and DATA_FINAL = '2019-12-31'"),
                  {{"D", dep}}),
              2);
    EXPECT_EQ(conta(u("select count(*) from FP_DEPENDENTES_EMPRESA where ID_DEPENDENTES = :D"), {{"D", dep}}), 4);
}

TEST_F(DependentesAvulsos, aStoredCodeOpensThatDependantAndADeletedPeriodGoesWithTheSave)
{
    const qint64 dep = dependente("002", "JOANA LIMA");
    periodoGravado(dep, QDate(2020, 1, 1), QDate(2020, 12, 31), "I");
    TfrmDependentesCon* l = lista();
    noCadastro(l, true, [&](TfrmDependentesCad* f) {
        // The form was opened for a new dependant, but "2" becomes "002", which this person
        // already has. The form leaves inclusion and loads that dependant instead of refusing the
        // code.
        sai(f->dbedtCodigo, "2", f->dbedtNome);
        EXPECT_FALSE(f->emInclusao());
        EXPECT_EQ(f->dbedtNome->text(), u("JOANA LIMA"));
        EXPECT_FALSE(f->dbedtCodigo->isEnabled());
        // A period with only its "I" row stored still shows as one.
        ASSERT_EQ(f->tabConfig.recordCount(), 1);
        mensagens().responder(mbYes);
        f->bbtnExcluir->click();
        EXPECT_EQ(mensagens().textos(), QStringList{u("Deseja realmente excluir este registro ?")});
        mensagens().limpar();
        digita(f->dbedtNome, u("JOANA DE LIMA"));
        teclaOk(f);
        EXPECT_TRUE(semMensagens());
    });
    EXPECT_EQ(conta(u("select count(*) from FP_DEPENDENTES_EMPRESA where ID_DEPENDENTES = :D"), {{"D", dep}}), 0);
    // Only the name was typed, yet NOME_RED must follow it.
    EXPECT_EQ(conta(u("select count(*) from FP_DEPENDENTES D join GE_PESSOAS P on P.ID = D.ID_PESSOA_DEP "
                      "where D.ID = :D and P.NOME = 'JOANA DE LIMA' and P.NOME_RED = 'JOANA DE LIMA'"),
                  {{"D", dep}}),
              1);
    // Without periods the dependant may go; its person stays.
    mensagens().responder(mbYes);
    l->mnuExcluirClick();
    EXPECT_EQ(conta(u("select count(*) from FP_DEPENDENTES where ID = :D"), {{"D", dep}}), 0);
    EXPECT_EQ(conta(u("select count(*) from GE_PESSOAS where NOME = 'JOANA DE LIMA'")), 1);
}

// The period's two Sim/Não groups took the same Alt letters: each press only moved the focus.
TEST_F(DependentesAvulsos, eachAltLetterOfTheEditFormHasOneTarget)
{
    TfrmDependentesCon* l = lista();
    ASSERT_NE(l, nullptr);
    noCadastro(l, true, [&](TfrmDependentesCad* f) {
        preenche(f, "8", "LUCAS LIMA");
        // With a period started, the two groups are in use when the letters are compared. Nothing
        // is saved: noCadastro() cancels the form afterwards.
        periodo(f, "01012020", "", true, false);
        EXPECT_EQ(MnemonicosRepetidos(f), QStringList());
    });
}

TEST_F(DependentesAvulsos, theFormsRefuseToShowWithoutAPerson)
{
    for (const char* nome : {"TfrmDependentesCon", "TfrmDependentesCad"}) {
        // abre() gets only the class name, so neither form is handed a person.
        QWidget* w = abre<QWidget>(u(nome));
        ASSERT_NE(w, nullptr);
        // Pending events run first, so that a refusal posted while the form was being shown is
        // counted too.
        QApplication::processEvents();
        EXPECT_EQ(mensagens().textos(), QStringList{MsgFuncionarioNaoVinculado()}) << nome;
        mensagens().limpar();
    }
}

}  // namespace
