// The employee list: the current company's insured persons, searched by five columns, with extra
// columns on demand; it opens the master form on a detail page, deletes a person with all its links
// (reactivating a transferred one) and holds the record report's options.
#include "support/Cadastros.h"
#include "support/FormTest.h"

#include <QClipboard>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "employees/UnitFuncionarioCon.h"
#include "employees/UnitFuncionarioDesligamento.h"
#include "employees/UnitFuncionarioSADEReajusteSalarial.h"
#include "employees/UnitFuncionarioSADETransferencia.h"
#include "forms/UnitPadraoCad.h"
#include "forms/UnitPadraoCodigos.h"
#include "registry/ClassRegistry.h"
#include "support/FormNaTela.h"

using namespace testsupport;

namespace {

// Stands for the master form while its own unit is not in the package: records what the list
// hands it.
class TCadastroGravador : public TfrmPadraoCad, public IPaginaInicialFuncionario {
public:
    using TfrmPadraoCad::TfrmPadraoCad;
    void SetPaginaInicial(TPaginaFuncionario pagina) override { paginas().push_back(pagina); }
    static std::vector<TPaginaFuncionario>& paginas()
    {
        static std::vector<TPaginaFuncionario> p;
        return p;
    }
    static QStringList& chaves()
    {
        static QStringList c;
        return c;
    }

protected:
    void FormShow() override
    {
        chaves() = Datalink.GetKeyParamsValues();
        QMetaObject::invokeMethod(this, [this] { done(0); }, Qt::QueuedConnection);
    }
};

class FuncionarioConTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        empresa = insereEmpresa(db(), QStringLiteral("0001"), QStringLiteral("EMPRESA TESTE LTDA"));
        SetEmpresaAtual(empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA TESTE LTDA"));
    }

    qint64 funcionario(const QString& codigo, const QString& nome, const QString& tipoSade = QStringLiteral("0"),
                       qint64 idEmpresa = -1)
    {
        NovoFuncionario n;
        n.idEmpresa = idEmpresa < 0 ? empresa : idEmpresa;
        n.codigo = codigo;
        n.nomeRed = nome;
        n.tipoSade = tipoSade;
        return insereFuncionario(db(), n);
    }

    TfrmFuncionarioCon* lista()
    {
        auto* l = abre<TfrmFuncionarioCon>(QStringLiteral("TfrmFuncionarioCon"));
        EXPECT_NE(l, nullptr);
        return l;
    }

    // Runs acao while any dialog opened over the list is closed at once; true when one opened.
    static bool abreDialogo(QWidget* lista, const std::function<void()>& acao)
    {
        bool abriu = false;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()); d && d != lista) {
                abriu = true;
                d->done(QDialog::Rejected);
            }
        });
        vigia.start(20);
        acao();
        QTest::qWait(200);
        return abriu;
    }

    QStringList codigos(TfrmFuncionarioCon* l)
    {
        QStringList c;
        for (l->tab.first(); !l->tab.eof(); l->tab.next())
            c << l->tab.fieldByName("CODIGO").asString();
        return c;
    }

    // The grid's column titles as the clerk reads them, left to right.
    static QStringList titulos(TfrmFuncionarioCon* l)
    {
        QStringList t;
        QAbstractItemModel* m = l->rxdbgrdConsulta->model();
        for (int c = 0; c < m->columnCount(); ++c)
            t << m->headerData(c, Qt::Horizontal).toString();
        return t;
    }

    int colunasVisiveis(TfrmFuncionarioCon* l)
    {
        int n = 0;
        for (int i = 0; i < l->tab.fieldCount(); ++i)
            n += l->tab.field(i).visible() ? 1 : 0;
        return n;
    }

    qint64 empresa = -1;
};

TEST_F(FuncionarioConTest, listsOnlyTheCurrentCompanysPersonsByKindAndCode)
{
    funcionario(QStringLiteral("00002"), QStringLiteral("BETO"));
    funcionario(QStringLiteral("00001"), QStringLiteral("SOCIO"), QStringLiteral("1"));
    funcionario(QStringLiteral("00001"), QStringLiteral("ANA"));
    funcionario(QStringLiteral("00003"), QStringLiteral("OUTRA"), QStringLiteral("0"),
                insereEmpresa(db(), QStringLiteral("0002")));
    auto* l = lista();
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Cadastro de Funcionários e Segurados: 0001 - EMPRESA TESTE LTDA"));
    EXPECT_EQ(codigos(l), (QStringList{"00001", "00002", "00001"}));
    l->tab.last();
    EXPECT_EQ(l->tab.fieldByName("TIPO_TXT").asString(), QStringLiteral("Sócio"));
    EXPECT_EQ(colunasVisiveis(l), 9);
    // the kind first, as the list is designed, though it is computed after the select's columns
    EXPECT_EQ(titulos(l), (QStringList{"Tipo", "Código", "Nome", "C.P.F.", "R.G.", "P.I.S.", "Situação", "Data Admissão",
                                       "Data Desligamento"}));
    testsupport::GuardaImagem(l, QStringLiteral("h160c/lista-funcionarios.png"));
}

TEST_F(FuncionarioConTest, theCodeSearchZeroFillsWhatIsTypedAndEnterSearchesItAsTyped)
{
    funcionario(QStringLiteral("00012"), QStringLiteral("ANA"));
    funcionario(QStringLiteral("00120"), QStringLiteral("BETO"));
    auto* l = lista();
    l->mnuProcurarClick();
    ASSERT_TRUE(l->rbtnCodigo->isChecked());
    QTest::keyClicks(l->medtProc, QStringLiteral("12"));
    EXPECT_EQ(l->Datalink.LastParams().values().contains(QVariant(QStringLiteral("00012"))), true)
        << l->Datalink.LastSQL().toStdString();
    EXPECT_EQ(codigos(l), QStringList{"00012"});
    QTest::keyClick(l->medtProc, Qt::Key_Return);
    EXPECT_TRUE(l->Datalink.LastParams().values().contains(QVariant(QStringLiteral("12"))));
    EXPECT_TRUE(l->rxdbgrdConsulta->hasFocus());
}

TEST_F(FuncionarioConTest, thePisSearchListsPersonsWithoutPisFirstThenByName)
{
    const qint64 carlos = funcionario(QStringLiteral("00001"), QStringLiteral("CARLOS"));
    funcionario(QStringLiteral("00002"), QStringLiteral("BRUNO"));
    funcionario(QStringLiteral("00003"), QStringLiteral("ALICE"));
    executa("UPDATE GE_PESSOAS SET PIS = '12345678901' WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)",
            {{"F", carlos}});
    auto* l = lista();
    l->mnuProcurarClick();
    l->rbtnPIS->click();
    EXPECT_EQ(codigos(l), (QStringList{"00003", "00002", "00001"}));
    EXPECT_EQ(l->medtProc->editMask(), QStringLiteral("999\\.99999\\.99\\.9;0;_"));
    // a typed PIS finds its person
    QTest::keyClicks(l->medtProc, QStringLiteral("123"));
    EXPECT_EQ(codigos(l), QStringList{"00001"});
}

TEST_F(FuncionarioConTest, febrabanAloneShowsTheEighteenCommonColumns)
{
    funcionario(QStringLiteral("00001"), QStringLiteral("ANA"));
    funcionario(QStringLiteral("00001"), QStringLiteral("OUTRA"), QStringLiteral("0"),
                insereEmpresa(db(), QStringLiteral("0002")));
    auto* l = lista();
    l->mnuConsultaClick();
    ASSERT_TRUE(l->pnlColunas->isVisible());
    struct Caso {
        QCheckBox* caixa;
        int colunas;
    };
    // each box adds its columns to the eighteen; unticked again, the nine of the plain list
    for (const Caso& c : {Caso{l->chkFebraban, 18}, Caso{l->chkCaged, 22}, Caso{l->chkRais, 31}, Caso{l->chkSefip, 41}}) {
        c.caixa->click();
        EXPECT_EQ(colunasVisiveis(l), c.colunas) << c.caixa->text().toStdString();
        EXPECT_EQ(l->tab.recordCount(), 1);
    }
    testsupport::GuardaImagem(l, QStringLiteral("emplist-colunas.png"));
    for (QCheckBox* c : {l->chkFebraban, l->chkCaged, l->chkRais, l->chkSefip})
        c->click();
    EXPECT_EQ(colunasVisiveis(l), 9);
    EXPECT_EQ(l->tab.fieldByName("TIPO_SADE_DESC").displayLabel(), "Tipo");
    EXPECT_EQ(titulos(l), (QStringList{"Tipo", "Código", "Nome", "R.G.", "C.P.F.", "PIS", "Situação", "Data Admissão",
                                       "Data Desligamento"}));
}

TEST_F(FuncionarioConTest, commandsOnAPersonRefuseAnEmptyList)
{
    auto* l = lista();
    for (QAction* a : {l->mnuFerias, l->mnuPensao, l->mnuDesligamento, l->mnuTransferencias, l->mnuReajuste, l->mnuExcluir}) {
        mensagens().limpar();
        a->trigger();
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Nenhum funcionário cadastrado!")}) << a->text().toStdString();
    }
    mensagens().limpar();
    l->mnuAlterarClick();
    EXPECT_TRUE(semMensagens());
}

class FuncionarioConExclusaoTest : public FuncionarioConTest {
protected:
    void SetUp() override
    {
        FuncionarioConTest::SetUp();
        const qint64 outra = insereEmpresa(db(), QStringLiteral("0009"), QStringLiteral("ORIGEM SA"));
        origem = funcionario(QStringLiteral("00004"), QStringLiteral("ANA"), QStringLiteral("0"), outra);
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = QStringLiteral("00001");
        n.idPessoa = valor("SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F", {{"F", origem}}).toLongLong();
        transferido = insereFuncionario(db(), n);
        executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2024-05-31', FLAG_TRANSFERIDO = 'S' WHERE ID = :F",
                {{"F", origem}});
        executa("INSERT INTO FP_HIST_TRANSFERENCIA (ID_ORIGEM, ID_EMPRESA_ORIGEM, ID_DESTINO, ID_EMPRESA_DESTINO)"
                " VALUES (:O, :EO, :D, :ED)",
                {{"O", origem}, {"EO", outra}, {"D", transferido}, {"ED", empresa}});
        comum = funcionario(QStringLiteral("00002"), QStringLiteral("BETO"));
    }
    int existe(qint64 f) { return conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE WHERE ID = :F", {{"F", f}}); }
    QString desligamento(qint64 f)
    {
        return valor("SELECT DATA_DESLIGAMENTO FROM FP_FUNCIONARIO_SADE WHERE ID = :F", {{"F", f}}).toString();
    }
    qint64 origem = -1, transferido = -1, comum = -1;
};

TEST_F(FuncionarioConExclusaoTest, aTransferredPersonIsDeletedAfterTwoQuestionsAndReactivatedAtTheOrigin)
{
    auto* l = lista();
    ASSERT_TRUE(l->tab.locate("ID_FUNC_SADE", transferido));
    mensagens().responder(mbYes);
    mensagens().responder(mbNo);
    l->mnuExcluirClick();
    ASSERT_EQ(mensagens().textos().size(), 2);
    EXPECT_EQ(mensagens().textos()[1], QStringLiteral("O Funcionário/SADE foi transferido da empresa:\r0009 - ORIGEM SA\r"
                                                      "Ele será reativado na empresa de origem. Deseja continuar ?"));
    EXPECT_EQ(existe(transferido), 1);
    EXPECT_FALSE(desligamento(origem).isEmpty());

    mensagens().limpar();
    mensagens().responder(mbYes);
    mensagens().responder(mbYes);
    l->mnuExcluirClick();
    EXPECT_EQ(mensagens().textos().size(), 2);
    EXPECT_EQ(existe(transferido), 0);
    EXPECT_TRUE(desligamento(origem).isEmpty());  // REATIVA 'S'
    EXPECT_EQ(codigos(l), QStringList{"00002"});
}

TEST_F(FuncionarioConExclusaoTest, anyOtherPersonIsDeletedAfterOneQuestion)
{
    auto* l = lista();
    ASSERT_TRUE(l->tab.locate("ID_FUNC_SADE", comum));
    mensagens().responder(mbNo);
    l->mnuExcluirClick();
    EXPECT_EQ(existe(comum), 1);
    mensagens().limpar();
    mensagens().responder(mbYes);
    l->mnuExcluirClick();
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("Confirma a exclusão do Funcionário/SADE e todos os seus vínculos ?")});
    EXPECT_EQ(existe(comum), 0);
    EXPECT_FALSE(desligamento(origem).isEmpty());
}

TEST_F(FuncionarioConTest, vacationOpensTheMasterFormOnItsPageAndALaterAlterarOnTheFirst)
{
    if (IsClassRegistered(QStringLiteral("TfrmFuncionarioCad")))
        GTEST_SKIP() << "the master form's own tests check the page it opens on";
    RegisterClass(QStringLiteral("TfrmFuncionarioCad"), QStringLiteral("regpak"), QStringLiteral("Teste"),
                  TGrupoFormulario::Funcionarios,
                  [](QWidget* parent) -> QWidget* { return new TCadastroGravador(parent); });
    TCadastroGravador::paginas().clear();
    const qint64 f = funcionario(QStringLiteral("00007"), QStringLiteral("ANA"));
    auto* l = lista();
    ASSERT_TRUE(l->tab.locate("ID_FUNC_SADE", f));
    l->rxdbgrdConsulta->setFocus();
    teclaNoMenu(l->rxdbgrdConsulta, Qt::Key_F);  // "&Férias" on the menu: Ctrl+F is the search's
    EXPECT_EQ(TCadastroGravador::chaves(), (QStringList{QString::number(empresa), "00007", "F"}));
    l->mnuAlterarClick();
    l->mnuIncluirClick();
    EXPECT_EQ(TCadastroGravador::chaves(), (QStringList{QString(), QString(), QString()}));
    UnRegisterClass(QStringLiteral("TfrmFuncionarioCad"));
    EXPECT_EQ(TCadastroGravador::paginas(), (std::vector<TPaginaFuncionario>{TPaginaFuncionario::Ferias,
                                                                             TPaginaFuncionario::Principal,
                                                                             TPaginaFuncionario::Principal}));
}

TEST_F(FuncionarioConTest, dismissalOpensOnTheCurrentPersonAndTheListShowsTheSavedDate)
{
    funcionario(QStringLiteral("00001"), QStringLiteral("ANA"));
    const qint64 beto = funcionario(QStringLiteral("00002"), QStringLiteral("BETO"));
    auto* l = lista();
    ASSERT_TRUE(l->tab.locate("ID_FUNC_SADE", beto));
    l->rxdbgrdConsulta->setFocus();
    comModal([&] { QTest::keyClick(l->rxdbgrdConsulta, Qt::Key_L, Qt::ControlModifier); },  // Ctrl and "Des&ligamento"'s key
             [&](QWidget* w) {
                 auto* d = qobject_cast<TfrmFuncionarioDesligamento*>(w);
                 ASSERT_NE(d, nullptr);
                 // a failed check must not leave the dialog up
                 auto fecha = qScopeGuard([d] { if (d->isVisible()) d->reject(); });
                 EXPECT_EQ(d->windowTitle(), QStringLiteral("Desligamento de Funcionário"));
                 EXPECT_EQ(d->lblCodigo->text(), "00002");
                 EXPECT_EQ(d->lblNome->text(), "BETO");
                 digita(d->dbedtDataDesligamento, QStringLiteral("15012024"));
                 d->dbedtDataDesligamentoExit(d->cbRais);
                 digita(d->cbRais, QStringLiteral("11"));
                 d->cbRais->triggerExit(d->cbSefip);
                 digita(d->cbSefip,
                        valor("SELECT FIRST 1 TRIM(CODIGO) FROM GE_HELP WHERE CHAVE = 202 AND ATIVO = 'S'").toString());
                 d->cbSefip->triggerExit(d->cbCaged);
                 digita(d->cbCaged, QStringLiteral("31"));
                 d->cbCaged->triggerExit(d->bbtnOk);
                 QTest::mouseClick(d->bbtnOk, Qt::LeftButton);
             });
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(valor("SELECT DATA_DESLIGAMENTO FROM FP_FUNCIONARIO_SADE WHERE ID = :F", {{"F", beto}}).toDate(),
              QDate(2024, 1, 15));
    QApplication::processEvents();  // the reload the list posted itself
    ASSERT_TRUE(l->tab.locate("ID_FUNC_SADE", beto));
    EXPECT_EQ(l->tab.fieldByName("DATA_SAIDA").asDate(), QDate(2024, 1, 15));
}

TEST_F(FuncionarioConTest, transferAndAdjustmentOpenForTheListsCompany)
{
    funcionario(QStringLiteral("00001"), QStringLiteral("ANA"));
    auto* l = lista();
    struct Caso {
        QAction* comando;
        QString titulo;
        std::function<QString(QWidget*)> empresa;  // the company code the form received
    };
    const Caso casos[] = {
        {l->mnuTransferencias, QStringLiteral("Transferência de Funcionário(s)"),
         [](QWidget* w) {
             auto* f = qobject_cast<TfrmFuncionarioSADETransferencia*>(w);
             return f ? f->sCodEmpresa : QStringLiteral("?");
         }},
        {l->mnuReajuste, QStringLiteral("Reajuste Salarial"),
         [](QWidget* w) {
             auto* f = qobject_cast<TfrmFuncionarioSADEReajusteSalarial*>(w);
             return f ? f->sCodEmpresa : QStringLiteral("?");
         }},
    };
    for (const Caso& c : casos) {
        comModal([&] { c.comando->trigger(); },
                 [&](QWidget* w) {
                     EXPECT_EQ(w->windowTitle(), c.titulo);
                     EXPECT_EQ(c.empresa(w), QStringLiteral("0001")) << c.titulo.toStdString();
                     qobject_cast<QDialog*>(w)->reject();
                 });
    }
    EXPECT_TRUE(semMensagens());
}

TEST_F(FuncionarioConTest, uncheckingAllTypesChecksEmployeeAgainAndEnablesItsRange)
{
    auto* l = lista();
    l->PageControl->setCurrentWidget(l->shtRelatorio);
    EXPECT_TRUE(l->grpFaixaFuncionario->isEnabled());
    EXPECT_FALSE(l->grpFaixaSADE->isEnabled());
    l->chkTodos->click();
    EXPECT_TRUE(l->grpFaixaSADE->isEnabled());
    EXPECT_FALSE(l->chkSocio->isEnabled());
    l->faixaFuncionario->cbCodIni->setText(QStringLiteral("12"));
    l->chkFuncionario->setChecked(false);
    l->chkTodos->click();
    EXPECT_TRUE(l->chkFuncionario->isChecked());
    EXPECT_TRUE(l->chkFuncionario->isEnabled());
    EXPECT_TRUE(l->grpFaixaFuncionario->isEnabled());
    EXPECT_TRUE(l->grpFaixaSADE->isEnabled());  // the other kinds stay ticked
    l->chkSocio->click();
    l->chkAutonomo->click();
    l->chkDomestico->click();
    l->chkEstagiario->click();
    EXPECT_FALSE(l->grpFaixaSADE->isEnabled());
    // "Situação": "Todos" disables the period
    l->cmbSituacao->setCurrentText(QStringLiteral("Demitidos"));
    EXPECT_EQ(l->lblPeriodo->text(), QStringLiteral("Demitidos entre :"));
    l->cmbSituacao->setCurrentText(QStringLiteral("Todos"));
    EXPECT_TRUE(l->lblPeriodo->text().isEmpty());
    EXPECT_FALSE(l->dtInicial->isEnabled());
    l->chkTodasSecoes->click();
    for (QCheckBox* c : l->chkSecoes)
        EXPECT_FALSE(c->isChecked());
    testsupport::GuardaImagem(l, QStringLiteral("emplist-relatorio.png"));
}

// A name typed in the grid opens nothing (the commands' letters go with Ctrl, or on the menu);
// Escape closes the list as every other list does.
TEST_F(FuncionarioConTest, typingANameOpensNothingAndEscClosesTheList)
{
    QPointer<TfrmFuncionarioCon> l = lista();
    l->rxdbgrdConsulta->setFocus();
    EXPECT_FALSE(abreDialogo(l, [&] { QTest::keyClicks(l->rxdbgrdConsulta, QStringLiteral("JOAO LUIZ TOLEDO")); }));
    ASSERT_TRUE(l);
    tecla(l, Qt::Key_Escape);
    for (int i = 0; i < 100 && l && l->isVisible(); ++i)
        QTest::qWait(10);
    EXPECT_TRUE(!l || !l->isVisible());
}

// On the list the editing keys keep their meaning (Ctrl+C copies the cell, Ctrl+A, Ctrl+V and
// Ctrl+X open no page of the person), Ctrl+F opens the search, and a name typed moves to the first
// person it starts, in the list's order, accents and case aside.
TEST_F(FuncionarioConTest, theEditingKeysKeepTheirMeaningAndATypedNameMovesToIt)
{
    funcionario(QStringLiteral("00001"), QStringLiteral("ANA"));
    const qint64 beto = funcionario(QStringLiteral("00002"), QStringLiteral("BÉTO"));
    funcionario(QStringLiteral("00003"), QStringLiteral("BETINA"));
    QPointer<TfrmFuncionarioCon> l = lista();
    vcl::DBGrid* grade = l->rxdbgrdConsulta;
    grade->setFocus();
    EXPECT_FALSE(abreDialogo(l, [&] {
        QTest::keyClicks(grade, QStringLiteral("bet"));
        EXPECT_EQ(l->tab.fieldByName("ID_FUNC_SADE").asInt64(), beto);
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        QTest::keyClicks(grade, QStringLiteral("00003"));
        EXPECT_EQ(l->tab.fieldByName("CODIGO").asString(), QStringLiteral("00003"));

        QGuiApplication::clipboard()->clear();
        QTest::keyClick(grade, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), grade->currentIndex().data().toString());
        for (Qt::Key k : {Qt::Key_A, Qt::Key_V, Qt::Key_X})
            QTest::keyClick(grade, k, Qt::ControlModifier);
    }));
    ASSERT_TRUE(l);
    EXPECT_FALSE(l->PnlProcura->isVisible());
    QTest::keyClick(grade, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(l->PnlProcura->isVisible());
    l->resize(800, 500);
    testsupport::GuardaImagem(l, QStringLiteral("h185a-funcionarios.png"));
}

TEST_F(FuncionarioConTest, withoutACompanyIncluirOpensNothing)
{
    SetEmpresaAtual(0, QString(), QString());
    auto* l = lista();
    bool abriu = false;
    // Were a form to open, it is closed at once so that the test goes on to fail.
    QTimer::singleShot(300, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            abriu = true;
            d->done(QDialog::Rejected);
        }
    });
    mensagens().limpar();
    l->mnuIncluir->trigger();
    QTest::qWait(400);
    EXPECT_FALSE(abriu);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Não há empresa selecionada!")});
}

}  // namespace
