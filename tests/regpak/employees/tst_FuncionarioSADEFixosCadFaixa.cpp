// One fixed event given to many persons: by a cost-centre range (dismissed persons too) or by a
// selection of active employees; persons with an open row of the event are left out, and rows the
// database refuses are named instead of being reported as saved.
#include "support/Cadastros.h"
#include "support/FormTest.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "controls/CurrencyEdit.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "employees/UnitFuncionarioCon.h"
#include "employees/UnitFuncionarioSADEFixosCadFaixa.h"
#include "employees/UnitFuncionarioSelecao.h"
#include "employees/UnitOpcoesFixos.h"
#include "helpers/UnitFuncoes.h"
#include "support/FormNaTela.h"
#include "support/processo/ProcessoDeTeste.h"

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

namespace {
// Decodes the literals as UTF-8, which the accented messages compared below need to match the
// form's text exactly.
QString u(const char* t) { return QString::fromUtf8(t); }

// Four persons tell the rules apart: ANA is active in the range, BETO is in it but dismissed, CAIO
// is active outside it, and DUDA is in it with an open row. A batch by range should therefore
// write ANA and BETO, and one by selection ANA and CAIO. The tests drive the form inside noLote,
// filling it with faixa and evento0200, then read the outcome from the table with comFixo once the
// form is closed.
class FixosFaixa : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        empresa = insereEmpresa(db(), u("0001"));
        SetEmpresaAtual(empresa, u("0001"), u("EMPRESA TESTE LTDA"));
        evento = insereEvento(db(), u("0200"), u("CESTA BASICA"));
        cc1 = insereCentroCusto(db(), empresa, u("0010010001"), u("ADMINISTRACAO"));
        cc2 = insereCentroCusto(db(), empresa, u("0010010002"), u("PRODUCAO"));
        cc9 = insereCentroCusto(db(), empresa, u("0090090009"), u("VENDAS"));
        ana = pessoa("00001", "ANA", cc1);
        beto = pessoa("00002", "BETO", cc2);
        // The dismissal falls the day before the start date the tests type, so BETO is already
        // gone when the event begins.
        executa(u("update FP_FUNCIONARIO_SADE set DATA_DESLIGAMENTO = '2023-12-31' where ID = :F"), {{"F", beto}});
        caio = pessoa("00003", "CAIO", cc9);
        duda = pessoa("00004", "DUDA", cc1);
        // With no DATA_FINAL the row stays open. It starts in 2022, so comFixo, which looks for
        // 2024-01-01, does not count it as written by a batch.
        executa(u("insert into FP_FUNCIONARIO_SADE_FIXOS (ID_FUNC_SADE, ID_EVENTO, DATA_INICIAL) values (:F, :E, '2022-01-01')"),
                {{"F", duda}, {"E", evento}});
    }

    // Inserts the person first and sets the cost centre by a second statement, since it needs the
    // new ID, which is returned for later updates.
    qint64 pessoa(const char* codigo, const char* nome, qint64 cc)
    {
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = u(codigo);
        n.nomeRed = u(nome);
        const qint64 id = insereFuncionario(db(), n);
        executa(u("update FP_FUNCIONARIO_SADE set ID_CENTRO_CUSTO = :C where ID = :F"), {{"C", cc}, {"F", id}});
        return id;
    }

    // The form opened from the employee list by "Fi&xos Por Faixa"; drive runs on it.
    void noLote(const std::function<void(TfrmFuncionarioSADEFixosCadFaixa*)>& drive)
    {
        auto* l = abre<TfrmFuncionarioCon>(u("TfrmFuncionarioCon"));
        ASSERT_NE(l, nullptr);
        l->rxdbgrdConsulta->setFocus();
        comModal([&] { teclaNoMenu(l->rxdbgrdConsulta, Qt::Key_X); },  // Ctrl+X cuts: X on the menu
                 [&](QWidget* w) {
                     auto* f = qobject_cast<TfrmFuncionarioSADEFixosCadFaixa*>(w);
                     ASSERT_NE(f, nullptr);
                     drive(f);
                     // An ASSERT that fails in drive returns only from drive, so this line still
                     // closes the modal form and the test does not hang in it.
                     f->reject();
                 });
    }

    // Types the code without its leading zero, then runs each field's exit handler by hand with
    // the next control as its target. The date typed as 01012024 is the 2024-01-01 that comFixo
    // searches for.
    void evento0200(TfrmFuncionarioSADEFixosCadFaixa* f)
    {
        digita(f->cbCodigoEvento, u("200"));
        f->cbCodigoEvento->triggerExit(f->dtInicial);
        digita(f->dtInicial, u("01012024"));
        f->dtInicial->triggerExit(f->dtFinal);
    }
    // Empties each field before typing, so a range left by an earlier batch or case cannot mix
    // with the new one. An empty text leaves that end of the range blank.
    void faixa(TfrmFuncionarioSADEFixosCadFaixa* f, const char* ini, const char* fim)
    {
        for (auto [e, t] : {std::pair{f->cbCentroCustoIni, ini}, std::pair{f->cbCentroCustoFin, fim}}) {
            apaga(e);
            digita(e, u(t));
        }
    }
    // The user empties an edit: selects all and deletes.
    static void apaga(QLineEdit* e)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
    }

    // Returns the codes of the persons with a row starting on 2024-01-01. The order makes the list
    // comparable with a literal one, and a person written twice would appear twice and fail the
    // comparison.
    QStringList comFixo()
    {
        QStringList c;
        vcl::Transaction tr(db());
        vcl::Query q(tr, u("select F.CODIGO from FP_FUNCIONARIO_SADE_FIXOS X join FP_FUNCIONARIO_SADE F on F.ID = X.ID_FUNC_SADE"
                           " where X.DATA_INICIAL = '2024-01-01' order by F.CODIGO"));
        q.open();
        while (q.next())
            c << q.asString(u("CODIGO"));
        return c;
    }

    qint64 empresa = -1, evento = -1, cc1 = -1, cc2 = -1, cc9 = -1, ana = -1, beto = -1, caio = -1, duda = -1;
};

TEST_F(FixosFaixa, aCostCentreRangeTakesDismissedPersonsAndSkipsThoseWithAnOpenRow)
{
    noLote([&](TfrmFuncionarioSADEFixosCadFaixa* f) {
        EXPECT_EQ(f->windowTitle(), u("Fixos por Faixa"));
        EXPECT_EQ(f->focusWidget(), f->cbCentroCustoIni);
        faixa(f, "0010010001", "0010010002");
        evento0200(f);
        digita(f->edtValor, u("15"));
        // Departs from the option the form goes back to after saving (index 0), so the row must
        // hold "S" in CALC_ADIANTAMENTO and the reset can be seen.
        f->opcoes->rgAdiantamento->button(1)->click();
        // The click unticks January. FEVEREIRO, left alone, must still be saved as "S", which
        // shows that only the clicked month changed.
        f->opcoes->chkMeses[0]->click();
        testsupport::GuardaImagem(f, u("emplist-fixos-faixa.png"));
        EXPECT_TRUE(f->bbtnOkClick());
        // Comparing the whole list checks the text and also that no second message came up.
        EXPECT_EQ(mensagens().textos(), QStringList{u("Registros incluídos com sucesso !")});
        // ready for the next batch
        EXPECT_TRUE(TiraMask(f->cbCodigoEvento->fieldText()).trimmed().isEmpty());
        EXPECT_TRUE(f->opcoes->chkMeses[0]->isChecked());
        EXPECT_EQ(f->opcoes->rgAdiantamento->itemIndex(), 0);
        // all persons of the range already have an open row now: nothing is written, nothing said
        mensagens().limpar();
        faixa(f, "0010010001", "0010010002");
        evento0200(f);
        // ANA and BETO got open rows from the first batch and DUDA had hers before, so nobody in
        // the range is left to write.
        EXPECT_FALSE(f->bbtnOkClick());
        EXPECT_TRUE(semMensagens());
    });
    EXPECT_EQ(comFixo(), (QStringList{u("00001"), u("00002")}));
    // Each key is used as the select expression itself. Null columns such as DATA_FINAL read as an
    // empty string, and the cast brings VALOR to "15" whatever its decimals. Either person's row
    // will do, since one batch wrote both with the same options.
    const QVariantMap esperado{{"CALC_13", QString()}, {"CALC_ADIANTAMENTO", "S"}, {"JANEIRO", "N"}, {"FEVEREIRO", "S"},
                               {"ZERA_LANCAMENTO", "N"}, {"DATA_FINAL", QString()}, {"CAST(VALOR AS INTEGER)", "15"},
                               {"TIPO_CALC_FERIAS", "0"}, {"CALC_RESCISAO", "0"}};
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
        EXPECT_EQ(valor(u("select first 1 ") + it.key() + u(" from FP_FUNCIONARIO_SADE_FIXOS where DATA_INICIAL = '2024-01-01'"))
                      .toString(),
                  it.value().toString())
            << it.key().toStdString();
}

TEST_F(FixosFaixa, aSelectionOffersOnlyActiveEmployeesAndItsFileIsReadAndDeleted)
{
    noLote([&](TfrmFuncionarioSADEFixosCadFaixa* f) {
        f->rgSelecao->button(1)->click();
        EXPECT_FALSE(f->cbCentroCustoIni->isEnabled());
        EXPECT_TRUE(f->btnSelecao->isEnabled());
        evento0200(f);
        // With the selection mode on and nobody chosen yet, OK must refuse even though the event
        // and date are filled in.
        EXPECT_FALSE(f->bbtnOkClick());
        EXPECT_EQ(mensagens().textos(), QStringList{u("Nenhum empregado selecionado. Verifique !")});
        mensagens().limpar();
        comModal([&] { f->btnSelecao->click(); },
                 [&](QWidget* w) {
                     auto* s = qobject_cast<TfrmFuncionarioSelecao*>(w);
                     ASSERT_NE(s, nullptr);
                     EXPECT_EQ(s->tab.recordCount(), 3);  // the dismissed person is not offered
                     s->btnDir_TodosClick();
                     s->bbtnOkClick();
                 });
        // The file is already gone before OK is pressed: the form reads it when the dialog closes
        // and keeps the selection itself.
        EXPECT_FALSE(QFile::exists(ArquivoFuncionariosSelecionados()));
        EXPECT_EQ(f->Selecionados(), 3);
        EXPECT_TRUE(f->bbtnOkClick());
        EXPECT_EQ(mensagens().textos(), QStringList{u("Registros incluídos com sucesso !")});
    });
    // Three were selected but two are written: DUDA is offered in the dialog and dropped only when
    // the batch is saved, because of her open row.
    EXPECT_EQ(comFixo(), (QStringList{u("00001"), u("00003")}));
}

// The selection is handed over in a file of the clerk's own data folder: the folder and the file
// are theirs alone whatever the umask (a folder an older release left open to the group is closed),
// and what stands at the file's name when it is read and is not the clerk's own plain file (another
// user's file, a link, a pipe) is said, never taken as the selection nor removed.
TEST_F(FixosFaixa, theSelectionIsTheClerksAloneAndAnotherUsersFileIsNotTaken)
{
    QTemporaryDir dados;
    const QByteArray antes = qgetenv("XDG_DATA_HOME");
    // Must come before the first call to ArquivoFuncionariosSelecionados, so that the file name
    // resolves inside the temporary folder and not in the real data folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dados.path()));
    // Under this mask a file created with default modes would come out as 0664 and a folder as
    // 0775, so the 0600 and 0700 checked below must be set by the code on purpose.
    const mode_t mascara = ::umask(002);
    // The mask and the environment belong to the whole process. The guard restores them even when
    // an ASSERT leaves the test early, so later tests are not affected.
    const auto volta = qScopeGuard([&] {
        ::umask(mascara);
        qputenv("XDG_DATA_HOME", antes);
    });
    const QString pasta = QFileInfo(ArquivoFuncionariosSelecionados()).path();
    ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), 0775), 0);  // as an older release left it
    // An empty text means a file can be given to another user here; otherwise that case is skipped
    // in the loop.
    const QString outro = testsupport::SemOutroUsuario();
    const QString alheio = dados.filePath(u("alheio.cds"));
    // planta returns false when the swap could not be set up, which fails the test rather than
    // checking the wrong thing. An empty recusa marks the case that must be accepted; in the
    // others %1 becomes the file's path.
    struct Troca {
        const char* nome;
        std::function<bool(const QString& arquivo)> planta;  // what stands at the name when it is read
        QString recusa;
    };
    const Troca trocas[] = {
        {"nothing", [](const QString&) { return true; }, QString()},
        {"another user's file",
         [&](const QString& arquivo) {
             // The copy gets its new owner before it is renamed over the original, so the name
             // never stands empty. Both paths lie under the same temporary folder, as rename needs
             // a single file system.
             return outro.isEmpty() && QFile::copy(arquivo, alheio)
                 && ::chown(QFile::encodeName(alheio).constData(), testsupport::OutroUsuario(), testsupport::GrupoDoOutroUsuario()) == 0
                 && ::rename(QFile::encodeName(alheio).constData(), QFile::encodeName(arquivo).constData()) == 0;
         },
         u("O arquivo %1 pertence a outro usuário (nobody); o Folha não o lê.")},
        {"a link", [&](const QString& arquivo) {
             // The link leads to the clerk's own valid selection, so the link itself is the only
             // ground for refusing it.
             return QFile::rename(arquivo, alheio) && QFile::link(alheio, arquivo);
         },
         u("O arquivo %1 é um link simbólico; o Folha não o lê.")},
        {"a pipe", [](const QString& arquivo) {
             // mkfifo fails if the name is taken, so the plain file has to go first.
             return QFile::remove(arquivo) && ::mkfifo(QFile::encodeName(arquivo).constData(), 0600) == 0;
         },
         u("%1 é um pipe, não um arquivo comum; o Folha não o lê.")},
    };
    for (const Troca& t : trocas) {
        SCOPED_TRACE(t.nome);
        if (QByteArray(t.nome) == "another user's file" && !outro.isEmpty())
            continue;
        // A refused item is left in place by the form, so each case clears what the one before
        // planted. The second removal matters too: QFile::copy and QFile::rename do not overwrite
        // an existing target.
        QFile::remove(ArquivoFuncionariosSelecionados());
        QFile::remove(alheio);
        // Opening a pipe for reading can block until a writer appears. This helper stands by
        // before the form opens, and soltou() later tells whether it had to free a waiting reader.
        testsupport::SoltaPipe solta(ArquivoFuncionariosSelecionados());
        noLote([&](TfrmFuncionarioSADEFixosCadFaixa* f) {
            f->rgSelecao->button(1)->click();
            mensagens().limpar();
            comModal([&] { f->btnSelecao->click(); },
                     [&](QWidget* w) {
                         auto* s = qobject_cast<TfrmFuncionarioSelecao*>(w);
                         ASSERT_NE(s, nullptr);
                         s->btnDir_TodosClick();
                         // Writes the selection file. The form reads it only after this dialog has
                         // returned, so the mode checks and the swap have to happen here, between
                         // the writing and the reading.
                         s->bbtnOkClick();
                         struct stat st {};
                         // lstat looks at the name itself and would not follow a link, so the mode
                         // checked is that of the file just written.
                         ASSERT_EQ(::lstat(QFile::encodeName(ArquivoFuncionariosSelecionados()).constData(), &st), 0);
                         EXPECT_EQ(st.st_mode & 07777, mode_t(0600));
                         ASSERT_EQ(::stat(QFile::encodeName(pasta).constData(), &st), 0);
                         // The folder was set to 0775 above, so 0700 shows that an existing folder
                         // is tightened, not just a new one.
                         EXPECT_EQ(st.st_mode & 07777, mode_t(0700));
                         ASSERT_TRUE(t.planta(ArquivoFuncionariosSelecionados()));
                     });
            if (t.recusa.isEmpty()) {
                EXPECT_EQ(f->Selecionados(), 3);
                EXPECT_FALSE(QFileInfo::exists(ArquivoFuncionariosSelecionados()));
            } else {
                EXPECT_EQ(f->Selecionados(), 0);
                EXPECT_FALSE(solta.soltou()) << "the form waited on the pipe";
                EXPECT_EQ(mensagens().textos(), QStringList{t.recusa.arg(ArquivoFuncionariosSelecionados())});
                // exists() follows links and is false for one whose target has gone, so isSymLink
                // is asked as well.
                EXPECT_TRUE(QFileInfo::exists(ArquivoFuncionariosSelecionados()) || QFileInfo(ArquivoFuncionariosSelecionados()).isSymLink());
            }
        });
    }
}

TEST_F(FixosFaixa, eachMissingEntryIsRefusedInItsOrder)
{
    // Each case leaves out a single entry and keeps the others valid, so the message can come only
    // from that entry: for example, an end of range left blank gives the cost-centre message.
    struct Caso {
        const char* ccIni;
        const char* ccFim;
        bool evento;
        const char* data;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"0010010001", "", true, "01012024", "Código de centro de custo inválido !"},
        {"0010010001", "0010010002", false, "01012024", "Código de evento inválido !"},
        {"0010010001", "0010010002", true, "", "Data inicial inválida !"},
    };
    noLote([&](TfrmFuncionarioSADEFixosCadFaixa* f) {
        for (const Caso& c : casos) {
            mensagens().limpar();
            faixa(f, c.ccIni, c.ccFim);
            apaga(f->cbCodigoEvento);
            if (c.evento)
                digita(f->cbCodigoEvento, u("200"));
            f->cbCodigoEvento->triggerExit(f->dtInicial);
            // Leaving the event field empty may bring up a message of its own. Clearing here means
            // that only what OK says is compared.
            mensagens().limpar();
            apaga(f->dtInicial);
            digita(f->dtInicial, u(c.data));
            EXPECT_FALSE(f->bbtnOkClick());
            EXPECT_EQ(mensagens().textos(), QStringList{u(c.mensagem)}) << c.mensagem;
        }
        EXPECT_EQ(f->focusWidget(), f->dtInicial);
    });
    EXPECT_TRUE(comFixo().isEmpty());
}

TEST_F(FixosFaixa, aRowTheDatabaseRefusesIsNamedAndTheOthersAreWritten)
{
    // BETO already has a closed row of the event starting that same day
    executa(u("insert into FP_FUNCIONARIO_SADE_FIXOS (ID_FUNC_SADE, ID_EVENTO, DATA_INICIAL, DATA_FINAL)"
              " values (:F, :E, '2024-01-01', '2024-06-30')"),
            {{"F", beto}, {"E", evento}});
    noLote([&](TfrmFuncionarioSADEFixosCadFaixa* f) {
        faixa(f, "0010010001", "0010010002");
        evento0200(f);
        // OK still reports success when part of the batch was refused, since ANA's row was
        // written.
        EXPECT_TRUE(f->bbtnOkClick());
        ASSERT_EQ(mensagens().textos().size(), 1);
        const QString texto = mensagens().textos().first();
        // Only the start is compared: the count, then code and name after a carriage return. The
        // reason that follows is not fixed by the test.
        EXPECT_TRUE(texto.startsWith(u("1 registro(s) incluído(s). Não foram incluídos:\r00002 - BETO: "))) << texto.toStdString();
    });
    // 00002 comes from the row inserted at the start of the test, not from the batch; the count
    // below confirms BETO still has just that one.
    EXPECT_EQ(comFixo(), (QStringList{u("00001"), u("00002")}));
    EXPECT_EQ(conta(u("select count(*) from FP_FUNCIONARIO_SADE_FIXOS where ID_FUNC_SADE = :F"), {{"F", beto}}), 1);
}

}  // namespace
