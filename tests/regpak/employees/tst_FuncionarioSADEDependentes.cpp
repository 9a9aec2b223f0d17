// The dependants of the insured-person form, as the user keeps them: the dependant dialog with its
// code, person, kinship and dates, the income-tax and family-allowance period dialog, Cancel
// giving the dependants back, and the save writing the dependants' persons with the insured
// person in one transaction.
#include "support/Cadastros.h"
#include "support/FormNaTela.h"
#include "support/FormTest.h"

#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "companies/UnitCadastroAuxiliar.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "controls/LookupComboBox.h"
#include "core/GlobalDataModule.h"
#include "employees/UnitFuncionarioCad.h"
#include "employees/UnitFuncionarioSADEDepEmpresaCadDlgAux.h"
#include "employees/UnitFuncionarioSADEDependentesCadDlgAux.h"
#include "forms/UnitGradeDetalhe.h"
#include "lookups/UnitDlgConsulta.h"
#include "registry/ClassRegistry.h"

using namespace testsupport;

namespace {

using Dialogo = TfrmFuncionarioSADEDependentesCadDlgAux;
using Periodo = TfrmFuncionarioSADEDepEmpresaCadDlgAux;

// A stored employee (admitted 02/03/2020) of a person with a stored dependant "001" born 10/05/2015.
class Dependentes : public FormTest {
protected:
    // Builds the rows in the order they refer to each other: company, employee with its person,
    // the child's person, then the dependant linking the two persons.
    void SetUp() override
    {
        FormTest::SetUp();
        empresa = insereEmpresa(db(), QStringLiteral("0001"));
        // Makes the new company the current one before any form is created, as the form is opened
        // on an employee of that same company.
        SetEmpresaAtual(empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA TESTE LTDA"));
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = QStringLiteral("00009");
        n.nomeRed = QStringLiteral("MARIA DAS DORES");
        id = insereFuncionario(db(), n);
        executa("UPDATE FP_FUNCIONARIO_SADE SET JORNADA_SEMANAL = 44, QUANTIDADE_SEMANAS = 5 WHERE ID = :F", {{"F", id}});
        pessoa = valor("SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F", {{"F", id}}).toLongLong();
        // One fixed number serves as both the child's person ID and the ID of its dependant row,
        // so filho can be used wherever either is asked for.
        filho = 800001;
        executa("INSERT INTO GE_PESSOAS (ID, NOME_RED, NOME, SEXO, DATA_NASCIMENTO) "
                "VALUES (:P, 'JOAO FILHO', 'JOAO FILHO', 'M', '2015-05-10')",
                {{"P", filho}});
        // :D fills both ID and ID_PESSOA_DEP. The kinship is looked up by its key and code, so the
        // test does not depend on the ID that row has in GE_HELP.
        executa("INSERT INTO FP_DEPENDENTES (ID, CODIGO, ID_PESSOA_RESP, ID_PESSOA_DEP, ID_HELP_GRAU_PARENTESCO) "
                "VALUES (:D, '001', :R, :D, (SELECT ID FROM GE_HELP WHERE CHAVE = 104 AND CODIGO = '03'))",
                {{"D", filho}, {"R", pessoa}});
    }

    // Creates the form by its registered name and opens it on the employee's dependants page. The
    // fixture takes ownership before the form is used, so it is freed even when a later check ends
    // the test early; the tests keep only a plain pointer.
    TfrmFuncionarioCad* abre()
    {
        auto* f = qobject_cast<TfrmFuncionarioCad*>(CreateRegisteredForm(QStringLiteral("TfrmFuncionarioCad")));
        m_proprios.emplace_back(f);
        f->AbreFuncionario(empresa, QStringLiteral("00009"), QStringLiteral("F"), TfrmFuncionarioCad::pgDependentes);
        f->show();
        QApplication::processEvents();
        return f;
    }

    // Stores a period directly, without the dialogs. An empty QVariant for fim stores null, which
    // is an open period. Without funcionario the period belongs to the fixture's employee. The
    // tests call it before abre(), so the form loads the period with the rest.
    void periodo(const char* tipo, const QDate& ini, const QVariant& fim, qint64 funcionario = -1)
    {
        executa("INSERT INTO FP_DEPENDENTES_EMPRESA (ID, ID_DEPENDENTES, ID_FUNCSADE, DATA_INICIAL, DATA_FINAL, FLAG, TIPO, "
                "ID_HELP_GRAU_PARENTESCO) VALUES (GEN_ID(GEN_FP_DEPENDENTES_EMPRESA_ID, 1), :D, :F, :I, :FIM, 'S', :T, "
                "(SELECT ID FROM GE_HELP WHERE CHAVE = 104 AND CODIGO = '03'))",
                {{"D", filho}, {"F", funcionario > 0 ? funcionario : id}, {"I", ini}, {"FIM", fim},
                 {"T", QString::fromLatin1(tipo)}});
    }

    // Runs acao, which opens the dependant dialog, and passo on it.
    static void noDependente(const std::function<void()>& acao, const std::function<void(Dialogo*)>& passo)
    {
        comModal(acao, [&](QWidget* w) {
            auto* d = qobject_cast<Dialogo*>(w);
            ASSERT_NE(d, nullptr);
            // A failed ASSERT inside passo returns only from passo, so the reject() below still
            // runs. It is needed because a dialog left open would keep its modal loop, and with it
            // the test, from ending.
            passo(d);
            if (d->isVisible())
                d->reject();
        });
    }

    // Types a new dependant's own data (no OK).
    static void preenche(Dialogo* d, const QString& codigo, const QString& nome)
    {
        // The exit handlers are called by hand after the typing, each with the control that would
        // get the focus next. They do the work of leaving the field, such as turning "2" into
        // "002". The date is typed as day, month and year without separators: 01012018 is
        // 01/01/2018.
        digita(d->dbedtCodigo, codigo);
        d->dbedtCodigoExit(d->dbedtNome);
        digita(d->dbedtNome, nome);
        digita(d->cbedtParentesco, QStringLiteral("3"));
        d->cbedtParentescoExit(d->dbdtNascimento);
        digita(d->dbdtNascimento, QStringLiteral("01012018"));
    }

    // Adds or changes a period through its dialog; returns whether the dialog took it.
    bool configura(Dialogo* d, QChar tipo, bool novo, const QString& ini, const QString& fim)
    {
        bool aceito = false;
        // 'I' picks the income-tax grid and any other letter the family-allowance grid.
        TGradeDetalhe* grade = tipo == QLatin1Char('I') ? d->grdIR : d->grdSF;
        // Alterar() works on the grid's current row, so a caller that changes a period has to move
        // to it first.
        comModal([&] { novo ? grade->Adicionar() : grade->Alterar(); },
                 [&](QWidget* w) {
                     auto* p = qobject_cast<Periodo*>(w);
                     ASSERT_NE(p, nullptr);
                     digita(p->dbdtInicial, ini);
                     digita(p->dbdtFinal, fim);
                     // The kinship is typed only when the dialog shows none, so a changed period
                     // keeps the one it already has.
                     if (p->cbedtParentesco->fieldText().trimmed().isEmpty()) {
                         digita(p->cbedtParentesco, QStringLiteral("03"));
                         p->cbedtParentescoExit(p->rgFlag);
                     }
                     p->rgFlag->button(0)->click();
                     p->bbtnOkClick();
                     // bbtnOkClick() returns nothing to test, so acceptance is read from the
                     // window: a refused period leaves it open. It is then rejected, or the modal
                     // loop would not end.
                     aceito = !p->isVisible();
                     if (!aceito)
                         p->reject();
                 });
        return aceito;
    }

    // The window an Alt letter pressed in the dependant dialog opens over it, "class: title (new or
    // changed)", closed again at once; empty when none opens within two seconds. The dialog itself is
    // the active modal window until then, so only another one counts.
    static QString abertaPelaTecla(Dialogo* d, Qt::Key letra)
    {
        // Shared by the polling timer and this function. It is held by shared_ptr because a timer
        // still pending can fire after the function has returned.
        struct Vigia {
            QString vista;
            bool ativo = true;
        };
        auto vigia = std::make_shared<Vigia>();
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [d, vigia, fraco = std::weak_ptr<std::function<void()>>(poll)] {
            if (!vigia->ativo)
                return;
            // The dependant dialog is itself the active modal window before the key works, so it
            // is passed over until another one covers it.
            if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget()); w && w != d && w->isVisible()) {
                auto* p = qobject_cast<Periodo*>(w);
                // Builds the text the caller compares, for example the class name, ": ", the title
                // and " (novo)". The text is taken before reject(), while the window is still as
                // it was opened.
                vigia->vista = QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(": ") + w->windowTitle() +
                               (p && p->novo() ? QStringLiteral(" (novo)") : QStringLiteral(" (alterado)"));
                vigia->ativo = false;
                w->reject();
                return;
            }
            // Looks again after 10 ms until a window is seen or ativo is cleared.
            if (auto p = fraco.lock())
                QTimer::singleShot(10, [p] { (*p)(); });
        };
        // The first look is queued before the key is sent. The window the key opens runs its own
        // event loop, and a timer already queued is served there, so it can close the window from
        // inside.
        QTimer::singleShot(0, [poll] { (*poll)(); });
        tecla(d, letra, Qt::AltModifier);
        // a mnemonic clicks after the button's short press animation
        const bool abriu = QTest::qWaitFor([&] { return !vigia->ativo; }, 2000);
        // Stops the polling after a timeout too; otherwise it could close a window that a later
        // step opens.
        vigia->ativo = false;
        return abriu ? vigia->vista : QString();
    }

    qint64 empresa = -1;
    qint64 id = -1;
    qint64 pessoa = -1;
    qint64 filho = -1;
    // Owns the forms made by abre() until the fixture is destroyed.
    std::vector<std::unique_ptr<QWidget>> m_proprios;
};

TEST_F(Dependentes, theCodeIsZeroFilledNeverZerosAndNotOneTheDependantsAlreadyHave)
{
    auto* f = abre();
    noDependente([&] { f->grdDependentes->Adicionar(); },
                 [&](Dialogo* d) {
                     testsupport::GuardaImagem(d, QStringLiteral("dependente.png"));
                     EXPECT_EQ(d->stbCadastro->currentMessage(), QStringLiteral("Modo : Inclusão"));
                     EXPECT_TRUE(d->dbedtCodigo->isEnabled());
                     EXPECT_EQ(d->rgSexo->value(), QStringLiteral("M"));
                     // "7" is padded to "007" and is free, so no message appears. "0" is refused
                     // as invalid. "1" becomes "001", which the stored dependant already has, so
                     // it is refused and the field is emptied.
                     digita(d->dbedtCodigo, QStringLiteral("7"));
                     d->dbedtCodigoExit(d->dbedtNome);
                     EXPECT_EQ(d->linhas()->fieldByName(QStringLiteral("CODIGO")).asString(), QStringLiteral("007"));
                     EXPECT_TRUE(semMensagens());
                     digita(d->dbedtCodigo, QStringLiteral("0"));
                     d->dbedtCodigoExit(d->dbedtNome);
                     EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Código inválido!")});
                     mensagens().limpar();
                     digita(d->dbedtCodigo, QStringLiteral("1"));
                     d->dbedtCodigoExit(d->dbedtNome);
                     EXPECT_EQ(mensagens().textos(),
                               QStringList{QStringLiteral("Código já cadastrado, selecione outro código")});
                     EXPECT_TRUE(d->linhas()->fieldByName(QStringLiteral("CODIGO")).isNull());
                     mensagens().limpar();
                     // A C.P.F. of 8 digits is too short; the dialog's own OK lists what is missing.
                     digita(d->dbedtCPF, QStringLiteral("12345678"));
                     d->dbedtCPFExit(d->dbdtNascimento);
                     EXPECT_EQ(mensagens().textos(),
                               QStringList{QStringLiteral("A quantidade de dígitos do CPF deve ser superior a 9")});
                     mensagens().limpar();
                     // The OK gathers everything missing into one message. The code is among it
                     // because the refused duplicate above left that field null.
                     d->bbtnOkClick();
                     ASSERT_EQ(mensagens().textos().size(), 1);
                     for (const char* rotulo : {"Código.", "Nome.", "Parentesco.", "Data de nascimento."})
                         EXPECT_TRUE(mensagens().textos().front().contains(QString::fromUtf8(rotulo))) << rotulo;
                     // Leaves a Yes ready for whatever the dialog asks when noDependente() rejects
                     // it.
                     mensagens().responder(mbYes);
                 });
    // The rejected dialog leaves only the stored dependant in the form.
    EXPECT_EQ(f->tabDependentes->recordCount(), 1);
}

// Each grid's Adicionar, Alterar and Excluir answer to Alt letters no other control of the dialog
// has, and each letter acts on its own grid: Alt+D adds a family-allowance period, Alt+A an
// income-tax one.
TEST_F(Dependentes, eachGridsCommandsHaveAltKeysOfTheirOwn)
{
    // One period of each kind, so that the change and delete commands of both grids have a row to
    // work on.
    periodo("I", QDate(2020, 1, 1), QDate(2020, 12, 31));
    periodo("S", QDate(2021, 1, 1), QDate(2021, 12, 31));
    auto* f = abre();
    // Return in the focused grid opens the dialog on the current dependant, so this route is
    // tested as well as the buttons.
    f->grdDependentes->grade->setFocus();
    noDependente([&] { tecla(f, Qt::Key_Return); },
                 [&](Dialogo* d) {
                     // Both helpers return the clashes they find as a list, so an empty text means
                     // there are none and a failure prints the letters concerned.
                     EXPECT_EQ(MnemonicosRepetidos(d).join(u'|').toStdString(), "");
                     EXPECT_EQ(AtalhosEmConflito(d).join(u'|').toStdString(), "");
                     const QString ir = QStringLiteral("TfrmFuncionarioSADEDepEmpresaCadDlgAux: Configuração Imposto de Renda");
                     const QString sf = QStringLiteral("TfrmFuncionarioSADEDepEmpresaCadDlgAux: Configuração Salário Família");
                     struct Caso {
                         Qt::Key letra;
                         QString aberta;
                     };
                     // A and T belong to the income-tax grid, D and R to the family-allowance one.
                     // The title tells the grid and the suffix tells add from change, so a letter
                     // reaching the wrong grid or command gives a different text.
                     for (const Caso& c : {Caso{Qt::Key_A, ir + QStringLiteral(" (novo)")},
                                           Caso{Qt::Key_T, ir + QStringLiteral(" (alterado)")},
                                           Caso{Qt::Key_D, sf + QStringLiteral(" (novo)")},
                                           Caso{Qt::Key_R, sf + QStringLiteral(" (alterado)")}}) {
                         SCOPED_TRACE(QKeySequence(c.letra).toString().toStdString());
                         EXPECT_EQ(abertaPelaTecla(d, c.letra).toStdString(), c.aberta.toStdString());
                         EXPECT_TRUE(d->isVisible());
                     }
                     // Every window opened in the loop was rejected, so neither grid may have
                     // gained a row.
                     EXPECT_EQ(d->periodos(QLatin1Char('I')).recordCount(), 1);
                     EXPECT_EQ(d->periodos(QLatin1Char('S')).recordCount(), 1);
                     testsupport::GuardaImagem(d, QStringLiteral("h185b-dependente.png"));
                     // Excluir asks, then deletes from its own grid only
                     mensagens().limpar();
                     // The old texts are cleared and the answer set before the key is pressed: the
                     // wait below ends at the first text it finds, and the question needs its
                     // answer as soon as it appears.
                     mensagens().responder(mbYes);
                     tecla(d, Qt::Key_L, Qt::AltModifier);
                     EXPECT_TRUE(QTest::qWaitFor([&] { return !mensagens().textos().isEmpty(); }, 2000));
                     EXPECT_EQ(mensagens().textos().join(u'|').toStdString(), "Deseja realmente excluir este registro ?");
                     // Alt+L removes the family-allowance period and leaves the income-tax one,
                     // which is why both counts are checked. Alt+X then does the same for the
                     // income-tax grid.
                     EXPECT_EQ(d->periodos(QLatin1Char('I')).recordCount(), 1);
                     EXPECT_EQ(d->periodos(QLatin1Char('S')).recordCount(), 0);
                     mensagens().limpar();
                     mensagens().responder(mbYes);
                     tecla(d, Qt::Key_X, Qt::AltModifier);
                     EXPECT_TRUE(QTest::qWaitFor([&] { return !mensagens().textos().isEmpty(); }, 2000));
                     EXPECT_EQ(d->periodos(QLatin1Char('I')).recordCount(), 0);
                     mensagens().limpar();
                 });
    // the dialog cancelled gives both periods back
    EXPECT_EQ(f->tabDepEmpresa->recordCount(), 2);
}

TEST_F(Dependentes, aNewDependantWithItsPeriodsIsSavedWithItsNewPersonUnderDrawnIds)
{
    auto* f = abre();
    const int pessoas = conta("SELECT COUNT(*) FROM GE_PESSOAS");
    noDependente([&] { f->grdDependentes->Adicionar(); },
                 [&](Dialogo* d) {
                     preenche(d, QStringLiteral("2"), QStringLiteral("ANA FILHA"));
                     // A new dependant starts as "M"; the second button makes it "F", which the
                     // stored person is checked for below.
                     d->rgSexo->button(1)->click();
                     // An empty end date is accepted and leaves the income-tax period open, while
                     // the allowance one runs to 31/12/2020.
                     EXPECT_TRUE(configura(d, QLatin1Char('I'), true, QStringLiteral("01032020"), QString()));
                     EXPECT_TRUE(configura(d, QLatin1Char('S'), true, QStringLiteral("01032020"), QStringLiteral("31122020")));
                     EXPECT_EQ(d->grdIR->grade->model()->rowCount(), 1);
                     EXPECT_EQ(d->grdSF->grade->model()->rowCount(), 1);
                     d->bbtnOkClick();
                     EXPECT_FALSE(d->isVisible());
                 });
    // Up to here the new dependant exists only in the form's sets; the person, the dependant and
    // the periods are written by the form's own OK.
    EXPECT_TRUE(semMensagens());
    ASSERT_EQ(f->tabDependentes->recordCount(), 2);
    f->bbtnOkClick();
    EXPECT_TRUE(semMensagens());
    // Exactly one person more: the insured person and the stored child are not inserted again.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM GE_PESSOAS"), pessoas + 1);
    const qint64 dep = valor("SELECT ID FROM FP_DEPENDENTES WHERE ID_PESSOA_RESP = :R AND CODIGO = '002'", {{"R", pessoa}})
                           .toLongLong();
    // Unsaved rows carry negative IDs, so a positive one shows that a real ID was drawn on saving.
    // The count of periods asks for ID > 0 for the same reason and also checks that they point to
    // the new dependant ID.
    EXPECT_GT(dep, 0);
    EXPECT_EQ(valor("SELECT P.NOME || '|' || P.SEXO || '|' || P.DATA_NASCIMENTO FROM FP_DEPENDENTES D "
                    "JOIN GE_PESSOAS P ON P.ID = D.ID_PESSOA_DEP WHERE D.ID = :D",
                    {{"D", dep}})
                  .toString(),
              QStringLiteral("ANA FILHA|F|2018-01-01"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_DEPENDENTES_EMPRESA WHERE ID_DEPENDENTES = :D AND ID_FUNCSADE = :F AND ID > 0",
                    {{"D", dep}, {"F", id}}),
              2);
    // Each pair is the period's kind followed by its flag: "IS" is the income-tax period and "SS"
    // the family-allowance one, both stored with the flag the first button gives.
    EXPECT_EQ(valor("SELECT LIST(TIPO || FLAG, ',') FROM (SELECT TIPO, FLAG FROM FP_DEPENDENTES_EMPRESA "
                    "WHERE ID_DEPENDENTES = :D ORDER BY TIPO)",
                    {{"D", dep}})
                  .toString(),
              QStringLiteral("IS,SS"));
}

TEST_F(Dependentes, aPickedPersonIsReusedAndTheSamePersonTwiceIsRefused)
{
    executa("INSERT INTO GE_PESSOAS (ID, NOME_RED, NOME, SEXO, DATA_NASCIMENTO, DOCUMENTO) "
            "VALUES (800050, 'PEDRO NETO', 'PEDRO NETO', 'M', '2016-02-03', '12345678909')");
    auto* f = abre();
    const int pessoas = conta("SELECT COUNT(*) FROM GE_PESSOAS");
    // Picks a person through the lookup beside the name: searches by description, expects a single
    // match and takes it with Return. If the lookup is still open it is cancelled, so that its
    // modal loop ends.
    auto escolhe = [&](Dialogo* d, const QString& nome) {
        comModal([&] { d->dbedtNome->clickButton(); },
                 [&](QWidget* w) {
                     auto* c = qobject_cast<TfrmDlgConsulta*>(w);
                     ASSERT_NE(c, nullptr);
                     QTest::mouseClick(c->rbtnDescricao, Qt::LeftButton);
                     c->edtProcura->setFocus();
                     QTest::keyClicks(c->edtProcura, nome);
                     EXPECT_EQ(c->tab.recordCount(), 1);
                     QTest::keyClick(c->edtProcura, Qt::Key_Return);
                     if (c->isVisible())
                         c->bbtnCancela->click();
                 });
    };
    noDependente([&] { f->grdDependentes->Adicionar(); },
                 [&](Dialogo* d) {
                     // The name is left empty because the lookup supplies it. The birth date typed
                     // here, 01/01/2018, is replaced by the picked person's 03/02/2016.
                     preenche(d, QStringLiteral("2"), QString());
                     escolhe(d, QStringLiteral("PEDRO"));
                     EXPECT_EQ(d->dbedtNome->text().trimmed(), QStringLiteral("PEDRO NETO"));
                     EXPECT_EQ(d->linhas()->fieldByName(QStringLiteral("ID_PESSOA_DEP")).asInt64(), 800050);
                     EXPECT_EQ(d->dbdtNascimento->date(), QDate(2016, 2, 3));
                     d->bbtnOkClick();
                     EXPECT_FALSE(d->isVisible());
                 });
    // The second dependant gets a code of its own, 003, so the only thing that can be refused is
    // the person used twice.
    noDependente([&] { f->grdDependentes->Adicionar(); },
                 [&](Dialogo* d) {
                     preenche(d, QStringLiteral("3"), QString());
                     escolhe(d, QStringLiteral("PEDRO"));
                     mensagens().limpar();
                     d->bbtnOkClick();
                     EXPECT_EQ(mensagens().textos(),
                               QStringList{QStringLiteral("Dependente já existente para esse funcionario!")});
                     EXPECT_TRUE(d->isVisible());
                     mensagens().responder(mbYes);
                 });
    mensagens().limpar();
    f->bbtnOkClick();
    EXPECT_TRUE(semMensagens());
    // The count of persons does not change: the picked person is linked by its ID and no copy of
    // it is inserted.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM GE_PESSOAS"), pessoas);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_DEPENDENTES WHERE ID_PESSOA_RESP = :R AND ID_PESSOA_DEP = 800050",
                    {{"R", pessoa}}),
              1);
}

TEST_F(Dependentes, anEndOfDependencyBeforeAPeriodsEndAsksToClipItNoCancelsTheOk)
{
    // The income-tax period ends on 31/12/2020, after the end of dependency typed below, and is
    // the one to be clipped. The allowance period has no end date.
    periodo("I", QDate(2020, 1, 1), QDate(2020, 12, 31));
    periodo("S", QDate(2020, 1, 1), QVariant());
    auto* f = abre();
    f->tabDependentes->first();
    // No comes first: the OK is called off, the dialog is rejected and its changes are dropped, so
    // the Yes pass starts again from the same stored dates.
    for (const int resposta : {mbNo, mbYes}) {
        noDependente([&] { f->grdDependentes->Alterar(); },
                     [&](Dialogo* d) {
                         // The code can be typed only for a new dependant, so it is disabled when
                         // one is changed.
                         EXPECT_FALSE(d->dbedtCodigo->isEnabled());
                         EXPECT_EQ(d->edtParentescoDesc->text(), QStringLiteral("FILHO(A) OU ENTEADO(A)"));
                         digita(d->dbdtFimDependencia, QStringLiteral("30062020"));
                         mensagens().limpar();
                         mensagens().responder(resposta);
                         d->bbtnOkClick();
                         // The texts are copied before they are examined, and the ASSERT keeps
                         // front() from being called on an empty list.
                         const QStringList textos = mensagens().textos();
                         ASSERT_FALSE(textos.isEmpty());
                         EXPECT_EQ(textos.front(),
                                   QStringLiteral("Existem configurações de IR com data superior a data do fim da "
                                                  "dependência.\n\rDeseja alterar a data final da configuração IR?"));
                         if (resposta == mbNo) {
                             EXPECT_EQ(textos.value(1), QStringLiteral("Operação cancelada!"));
                             EXPECT_TRUE(d->isVisible());
                             mensagens().responder(mbYes);
                         } else {
                             // A single message means the open allowance period raised no question
                             // of its own.
                             EXPECT_EQ(textos.size(), 1);
                             EXPECT_FALSE(d->isVisible());
                         }
                     });
    }
    mensagens().limpar();
    f->bbtnOkClick();
    EXPECT_TRUE(semMensagens());
    // Only the income-tax period is cut, from 31/12/2020 to 30/06/2020. The allowance period stays
    // open, shown as "aberto" because its end date is null.
    EXPECT_EQ(valor("SELECT LIST(TIPO || ':' || COALESCE(DATA_FINAL, 'aberto'), ',') FROM (SELECT TIPO, DATA_FINAL FROM "
                    "FP_DEPENDENTES_EMPRESA WHERE ID_DEPENDENTES = :D ORDER BY TIPO)",
                    {{"D", filho}})
                  .toString(),
              QStringLiteral("I:2020-06-30,S:aberto"));
    EXPECT_EQ(valor("SELECT DATA_FIM_DEPENDENCIA FROM FP_DEPENDENTES WHERE ID = :D", {{"D", filho}}).toDate(),
              QDate(2020, 6, 30));
}

// Dates are typed as day, month and year without separators, and an empty fim means an open
// period.
struct CasoPeriodo {
    const char* inicio;
    const char* fim;
    const char* mensagem;  // "" when taken
};

TEST_F(Dependentes, periodsOfAKindNeitherOverlapNorStartBeforeBirthAndOneOpenPerEngagement)
{
    periodo("I", QDate(2020, 1, 1), QDate(2020, 12, 31));
    periodo("S", QDate(2021, 1, 1), QVariant());
    auto* f = abre();
    f->tabDependentes->first();
    // Against the stored 01/01/2020 to 31/12/2020 both ends are inclusive: starting on 31/12/2020
    // or ending on 01/01/2020 already overlaps. 01/01/2015 is before the birth on 10/05/2015.
    // 01/01/2021 is the first free day, and it is taken although an allowance period starts on
    // that same date, because the kinds are checked apart.
    const CasoPeriodo casos[] = {
        {"31122020", "", "O periodo desta configuração está inciando dentro do periodo de outra configuração."},
        {"01062019", "01012020", "O periodo desta configuração está encerrando dentro do periodo de outra configuração."},
        {"01012015", "31122015", "Data inicial não pode ser inferior a data de nascimento do dependente, verificar !"},
        {"01022019", "01012019", "Data final não pode ser inferior a data inicial, verificar !"},
        {"01012021", "", ""},
    };
    noDependente([&] { f->grdDependentes->Alterar(); },
                 [&](Dialogo* d) {
                     for (const CasoPeriodo& c : casos) {
                         mensagens().limpar();
                         mensagens().responder(mbYes);
                         const bool aceito = configura(d, QLatin1Char('I'), true, QString::fromLatin1(c.inicio),
                                                       QString::fromLatin1(c.fim));
                         // An empty message stands for a period that is taken, so acceptance must
                         // be the opposite of having a message.
                         EXPECT_EQ(aceito, !*c.mensagem) << c.inicio;
                         if (*c.mensagem) {
                             // Only the first text is compared, as rejecting the period dialog may
                             // add others after it.
                             EXPECT_EQ(mensagens().textos().value(0), QString::fromUtf8(c.mensagem)) << c.inicio;
                         }
                     }
                     // The family-allowance period is still open: no second one is started.
                     mensagens().limpar();
                     // Called directly, without a modal step, because the refusal comes before any
                     // period dialog opens. The Browse state checked below shows that no
                     // half-added row is left behind.
                     d->grdSF->Adicionar();
                     EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Existe configuração em aberto.")});
                     EXPECT_EQ(d->periodos(QLatin1Char('S')).state(), vcl::DataSetState::Browse);
                     d->bbtnOkClick();
                     EXPECT_FALSE(d->isVisible());
                 });
    mensagens().limpar();
    f->bbtnOkClick();
    EXPECT_TRUE(semMensagens());
    // The stored period and the one accepted case; none of the refused ones left a row.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_DEPENDENTES_EMPRESA WHERE ID_DEPENDENTES = :D AND TIPO = 'I'", {{"D", filho}}), 2);
}

TEST_F(Dependentes, cancelGivesTheDependantsBackAsTheyWere)
{
    periodo("I", QDate(2020, 1, 1), QDate(2020, 12, 31));
    auto* f = abre();
    f->tabDependentes->first();
    noDependente([&] { f->grdDependentes->Alterar(); },
                 [&](Dialogo* d) {
                     // Changes the person's name and adds a period, so that Cancel has to restore
                     // two different sets and not just the dependant's row.
                     digita(d->dbedtNome, QStringLiteral("OUTRO NOME"));
                     EXPECT_TRUE(configura(d, QLatin1Char('S'), true, QStringLiteral("01032020"), QString()));
                     mensagens().responder(mbYes);
                     d->bbtnCancela->click();
                     EXPECT_FALSE(d->isVisible());
                 });
    // Cancelling an addition has to remove the new dependant, its new person and its new period
    // together.
    noDependente([&] { f->grdDependentes->Adicionar(); },
                 [&](Dialogo* d) {
                     preenche(d, QStringLiteral("5"), QStringLiteral("NINGUEM"));
                     EXPECT_TRUE(configura(d, QLatin1Char('I'), true, QStringLiteral("01032020"), QString()));
                     mensagens().responder(mbYes);
                     d->bbtnCancela->click();
                 });
    ASSERT_EQ(f->tabDependentes->recordCount(), 1);
    f->tabDependentes->first();
    EXPECT_EQ(f->tabDependentes->fieldByName(QStringLiteral("NOME")).asString().trimmed(), QStringLiteral("JOAO FILHO"));
    EXPECT_EQ(f->tabDepEmpresa->recordCount(), 1);
    // The counts alone would not show a change left waiting. With nothing pending in either set, a
    // later OK of the form has nothing of the cancelled edits to write.
    EXPECT_FALSE(f->tabDependentes->hasPendingChanges());
    EXPECT_FALSE(f->tabPessoasDep.hasPendingChanges());
}

TEST_F(Dependentes, aPeriodOfAnotherEngagementKeepsItsOwnAndNewPeriodsNeverShareAProvisionalId)
{
    NovoFuncionario n;
    // The same person is given a second engagement, in another company. Dependants hang on the
    // person, so both engagements share the child, while each period names the engagement it
    // belongs to.
    n.idEmpresa = insereEmpresa(db(), QStringLiteral("0002"));
    n.codigo = QStringLiteral("00001");
    n.idPessoa = pessoa;
    const qint64 outro = insereFuncionario(db(), n);
    periodo("I", QDate(2019, 1, 1), QDate(2019, 12, 31), outro);
    auto* f = abre();
    f->tabDependentes->first();
    QList<qint64> provisorios;
    // The dialog is opened twice without saving in between, because the danger is a numbering of
    // provisional IDs that starts again at each opening.
    for (int abertura = 0; abertura < 2; ++abertura)
        noDependente([&] { f->grdDependentes->Alterar(); },
                     [&](Dialogo* d) {
                         if (abertura == 0) {
                             // Moves to the other engagement's period, since configura() changes
                             // the current row.
                             d->periodos(QLatin1Char('I')).first();
                             EXPECT_TRUE(configura(d, QLatin1Char('I'), false, QStringLiteral("01022019"),
                                                   QStringLiteral("30112019")));
                         }
                         // The two allowance periods, 01 to 20/01/2021 and 01 to 20/02/2021, are
                         // closed and apart, so neither the overlap rule nor the rule of one open
                         // period refuses them.
                         EXPECT_TRUE(configura(d, QLatin1Char('S'), true,
                                               abertura == 0 ? QStringLiteral("01012021") : QStringLiteral("01022021"),
                                               abertura == 0 ? QStringLiteral("20012021") : QStringLiteral("20022021")));
                         vcl::RecordSet& sf = d->periodos(QLatin1Char('S'));
                         // The period just added is read as the last row, before the OK closes the
                         // dialog.
                         sf.last();
                         provisorios << sf.fieldByName(QStringLiteral("ID")).asInt64();
                         d->bbtnOkClick();
                     });
    ASSERT_EQ(provisorios.size(), 2);
    // Negative IDs cannot meet drawn ones, and two different values keep the unsaved periods apart
    // as rows; with equal ones the second could be taken for the first.
    EXPECT_LT(provisorios[0], 0);
    EXPECT_NE(provisorios[0], provisorios[1]);
    mensagens().limpar();
    f->bbtnOkClick();
    EXPECT_TRUE(semMensagens());
    // The period was changed through this employee's form but must still point to the other
    // engagement, now with its new end date. The two new periods go to the engagement that is
    // open.
    EXPECT_EQ(valor("SELECT ID_FUNCSADE FROM FP_DEPENDENTES_EMPRESA WHERE ID_DEPENDENTES = :D AND TIPO = 'I'", {{"D", filho}})
                  .toLongLong(),
              outro);
    EXPECT_EQ(valor("SELECT DATA_FINAL FROM FP_DEPENDENTES_EMPRESA WHERE ID_DEPENDENTES = :D AND TIPO = 'I'", {{"D", filho}})
                  .toDate(),
              QDate(2019, 11, 30));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_DEPENDENTES_EMPRESA WHERE ID_DEPENDENTES = :D AND TIPO = 'S' AND ID_FUNCSADE = :F",
                    {{"D", filho}, {"F", id}}),
              2);
}

TEST_F(Dependentes, aFailedSaveOfTheDependantsPersonsWritesNothingKeepsTheLinesAndTheRetrySaves)
{
    auto* f = abre();
    noDependente([&] { f->grdDependentes->Adicionar(); },
                 [&](Dialogo* d) {
                     preenche(d, QStringLiteral("2"), QStringLiteral("ANA FILHA"));
                     d->bbtnOkClick();
                 });
    ASSERT_EQ(f->tabDependentes->recordCount(), 2);
    // A person of the next id is stored meanwhile: the dependant's person cannot take it.
    const qint64 proximo = valor("SELECT GEN_ID(GEN_GE_PESSOAS_ID, 0) + 1 FROM RDB$DATABASE").toLongLong();
    // A step of 0 reads the generator without moving it, so proximo is the ID the next draw will
    // give. Taking it here makes the insert of the dependant's person fail on its key.
    executa("INSERT INTO GE_PESSOAS (ID, NOME_RED, NOME) VALUES (:P, 'INTRUSO', 'INTRUSO')", {{"P", proximo}});
    executa("UPDATE FP_FUNCIONARIO_SADE SET DEPENDENTE_IR = 0 WHERE ID = :F", {{"F", id}});
    mensagens().limpar();
    f->bbtnOkClick();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Falha ao incluir um dependente na tabela ge_pessoas !")});
    EXPECT_TRUE(f->isVisible());
    // The save is one transaction: when the person fails, no dependant row is stored either. The
    // form still holds both lines, so the user loses nothing typed.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_DEPENDENTES WHERE ID_PESSOA_RESP = :R", {{"R", pessoa}}), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM GE_PESSOAS WHERE NOME = 'ANA FILHA'"), 0);
    EXPECT_EQ(f->tabDependentes->recordCount(), 2);
    mensagens().limpar();
    // The same OK now succeeds without any change by the user. Firebird does not take a generator
    // back on rollback, so the second draw is past the ID that was taken.
    f->bbtnOkClick();
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_DEPENDENTES D JOIN GE_PESSOAS P ON P.ID = D.ID_PESSOA_DEP "
                    "WHERE D.ID_PESSOA_RESP = :R AND P.NOME = 'ANA FILHA'",
                    {{"R", pessoa}}),
              1);
}

TEST_F(Dependentes, theQuickAddOpensTheDialogOnlyOverTheOpenInsuredPersonForm)
{
    QLineEdit codigo;
    codigo.setText(QStringLiteral("004"));
    mensagens().responder(mbYes);
    // With no insured-person form open there is nothing to add the dependant to, so the call
    // returns false.
    EXPECT_FALSE(CadastroAuxiliarDependentes(GlobalDataModule.IBGeral, {QStringLiteral("codigo")},
                                             {QStringLiteral("codigo")}, {&codigo}));
    auto* f = abre();
    mensagens().limpar();
    mensagens().responder(mbYes);
    bool aceito = false;
    // The call returns only once the dialog has closed, so its result is stored from inside the
    // action and checked afterwards.
    noDependente(
        [&] {
            aceito = CadastroAuxiliarDependentes(GlobalDataModule.IBGeral, {QStringLiteral("codigo")},
                                                 {QStringLiteral("codigo")}, {&codigo});
        },
        [&](Dialogo* d) {
            // The text already in the caller's edit becomes the code of the new dependant, so only
            // name, kinship and birth date are left to type.
            EXPECT_EQ(d->linhas()->fieldByName(QStringLiteral("CODIGO")).asString(), QStringLiteral("004"));
            digita(d->dbedtNome, QStringLiteral("NOVO NETO"));
            digita(d->cbedtParentesco, QStringLiteral("03"));
            d->cbedtParentescoExit(d->dbdtNascimento);
            digita(d->dbdtNascimento, QStringLiteral("01012019"));
            d->bbtnOkClick();
        });
    EXPECT_TRUE(aceito);
    EXPECT_EQ(codigo.text(), QStringLiteral("004"));
    // The new dependant is counted in the form's set; this test does not save it.
    EXPECT_EQ(f->tabDependentes->recordCount(), 2);
}

TEST_F(Dependentes, aNameTheDatabaseCannotHoldIsSaidInTheDialog)
{
    auto* f = abre();
    noDependente([&] { f->grdDependentes->Adicionar(); },
                 [&](Dialogo* d) {
                     preenche(d, QStringLiteral("2"), QStringLiteral("ANA LUCJA"));
                     // A letter no key of the test's keyboard map has, typed as its text.
                     d->dbedtNome->setFocus();
                     // Position 4 is just before the L of "LUCJA", as "ANA " takes 0 to 3. Delete
                     // removes that L and the next event puts "Ł" in its place.
                     d->dbedtNome->setCursorPosition(4);
                     QTest::keyClick(d->dbedtNome, Qt::Key_Delete);
                     QTest::sendKeyEvent(QTest::Click, d->dbedtNome, Qt::Key_unknown, QStringLiteral("Ł"), Qt::NoModifier);
                     ASSERT_EQ(d->dbedtNome->text(), QStringLiteral("ANA ŁUCJA"));
                     mensagens().limpar();
                     teclaOk(d);
                     // The dialog itself names the field and the character and stays open with the
                     // focus on the name, so the user can correct it there before the form tries
                     // to save.
                     EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("O campo Nome não aceita o caractere \"Ł\".")});
                     EXPECT_TRUE(d->isVisible());
                     EXPECT_EQ(QApplication::focusWidget(), d->dbedtNome);
                     // With the plain letter back the same OK goes through without a message, so
                     // the refusal left nothing behind that blocks the dialog.
                     digita(d->dbedtNome, QStringLiteral("ANA LUCJA"));
                     mensagens().limpar();
                     teclaOk(d);
                     EXPECT_TRUE(semMensagens());
                 });
    mensagens().limpar();
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    // Joins to the person because the name is stored there and not in the dependant row.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_DEPENDENTES D JOIN GE_PESSOAS P ON P.ID = D.ID_PESSOA_DEP "
                    "WHERE D.ID_PESSOA_RESP = :R AND P.NOME = 'ANA LUCJA'",
                    {{"R", pessoa}}),
              1);
}

}  // namespace
