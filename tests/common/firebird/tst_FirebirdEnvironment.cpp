// The embedded engine's lock folder: another local user who made the folder first, or planted a
// link in its place, must not get the programs' engine files written where they point.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <unistd.h>

#include "CaminhosDaBuild.h"
#include "FirebirdEnvironment.h"
#include "support/TestDatabase.h"
#include "support/processo/ProcessoDeTeste.h"

namespace {

const uid_t OutroUsuario = 65534;  // nobody

QString pastaBloqueio(const QString& tmp) { return tmp + QStringLiteral("/folha-fb-lock-%1").arg(getuid()); }

mode_t modo(const QString& caminho)
{
    struct stat st {};
    ::lstat(QFile::encodeName(caminho).constData(), &st);
    return st.st_mode & 07777;
}

// Runs this process's own check with TMPDIR pointing at tmp.
QString verifica(const QString& tmp, QString* erro)
{
    const QByteArray antes = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp));
    const QString pasta = firebirdLockFolder(erro);
    qputenv("TMPDIR", antes);
    return pasta;
}

TEST(PastaBloqueio, IsCreatedForThisUserAlone)
{
    QTemporaryDir tmp;
    QString erro;
    EXPECT_EQ(verifica(tmp.path(), &erro), pastaBloqueio(tmp.path())) << qPrintable(erro);
    EXPECT_EQ(modo(pastaBloqueio(tmp.path())), mode_t(0700));
}

TEST(PastaBloqueio, AnOwnFolderLeftOpenIsClosedToOthers)
{
    QTemporaryDir tmp;
    const QString pasta = pastaBloqueio(tmp.path());
    ASSERT_EQ(::mkdir(QFile::encodeName(pasta).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), 0777), 0);
    QString erro;
    EXPECT_EQ(verifica(tmp.path(), &erro), pasta) << qPrintable(erro);
    EXPECT_EQ(modo(pasta), mode_t(0700));
}

QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ilegível)");
}

void escreve(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// An older release left the folder 0777: what another user planted in it meanwhile goes when it is
// closed, what this user's engine made stays.
TEST(PastaBloqueio, AFolderLeftOpenIsEmptiedOfWhatOthersPlanted)
{
    QTemporaryDir tmp, vitima;
    const QString pasta = pastaBloqueio(tmp.path());
    ASSERT_EQ(::mkdir(QFile::encodeName(pasta).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), 0777), 0);
    const QString segredo = vitima.filePath(QStringLiteral("segredo"));
    escreve(segredo, "conteudo do usuario");
    ASSERT_TRUE(QFile::link(segredo, pasta + QStringLiteral("/fb_trace")));
    ASSERT_TRUE(QFile::link(segredo, pasta + QStringLiteral("/fb_init")));
    ASSERT_TRUE(QFile::link(vitima.filePath(QStringLiteral("novo")), pasta + QStringLiteral("/fb_snap")));
    escreve(pasta + QStringLiteral("/fb_lock_mgr"), "do motor");

    QString erro;
    EXPECT_EQ(verifica(tmp.path(), &erro), pasta) << qPrintable(erro);
    EXPECT_EQ(modo(pasta), mode_t(0700));
    EXPECT_EQ(QDir(pasta).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System),
              QStringList{QStringLiteral("fb_lock_mgr")});
    EXPECT_EQ(conteudo(segredo), QByteArray("conteudo do usuario"));
    EXPECT_FALSE(QFileInfo::exists(vitima.filePath(QStringLiteral("novo"))));
}

TEST(PastaBloqueio, AFolderLeftOpenWithWhatCannotBeRemovedIsRefused)
{
    QTemporaryDir tmp;
    const QString pasta = pastaBloqueio(tmp.path());
    ASSERT_EQ(::mkdir(QFile::encodeName(pasta).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), 0777), 0);
    ASSERT_TRUE(QDir(pasta).mkpath(QStringLiteral("plantada/dentro")));
    QString erro;
    EXPECT_EQ(verifica(tmp.path(), &erro), QString());
    EXPECT_EQ(erro, QStringLiteral("A pasta de bloqueio do banco de dados %1 estava aberta a outros usuários e guarda o que "
                                   "não pôde ser removido; remova-a ou defina FIREBIRD_LOCK com uma pasta sua.")
                        .arg(pasta));
}

// What an attacker leaves at the folder's name before the program starts; vitima is a folder
// with a file of the program's user that the attack aims at.
struct Armadilha {
    const char* nome;
    std::function<bool(const QString& pasta, const QString& vitima)> planta;
    const char* motivo;
};

void PrintTo(const Armadilha& a, std::ostream* os) { *os << a.nome; }

const Armadilha Armadilhas[] = {
    {"link_to_a_folder_of_the_user",
     [](const QString& pasta, const QString& vitima) { return QFile::link(vitima, pasta); },
     "é um link simbólico"},
    {"folder_of_another_user_with_links_to_the_users_files",
     [](const QString& pasta, const QString& vitima) {
         const QByteArray p = QFile::encodeName(pasta);
         if (::mkdir(p.constData(), 0777) != 0 || ::chmod(p.constData(), 0777) != 0)
             return false;
         // The engine's lock and trace files, each a link to the user's own file.
         for (const char* nome : {"fb_lock_mgr", "fb_trace", "fb_init", "fb_snap"})
             if (!QFile::link(vitima + QStringLiteral("/segredo"), pasta + QLatin1Char('/') + QLatin1String(nome)))
                 return false;
         return ::lchown(p.constData(), OutroUsuario, OutroUsuario) == 0;
     },
     "pertence a outro usuário"},
    {"plain_file", [](const QString& pasta, const QString&) {
         QFile f(pasta);
         return f.open(QIODevice::WriteOnly);
     },
     "não é uma pasta"},
};

struct Programa {
    const char* nome;
    QStringList argumentos;
};

class Armado : public ::testing::TestWithParam<std::tuple<Armadilha, Programa>> {};

// The program refuses to start, says why in Portuguese, and the user's file is as it was.
TEST_P(Armado, TheProgramRefusesTheFolderAndTouchesNothingOfTheUser)
{
    const auto& [armadilha, programa] = GetParam();
    if (QByteArray(armadilha.nome).startsWith("folder_of_another_user") && ::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    testsupport::TestDatabase banco(testsupport::TestDatabase::Mode::EmbeddedOnly);
    banco.db().close();
    QTemporaryDir tmp, vitima;
    const QString segredo = vitima.filePath(QStringLiteral("segredo"));
    {
        QFile f(segredo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("conteudo do usuario");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(segredo).constData(), 0600), 0);
    const QString pasta = pastaBloqueio(tmp.path());
    ASSERT_TRUE(armadilha.planta(pasta, vitima.path()));

    QProcess p;
    p.setProgram(buildpaths::binDir(u"/") + QLatin1String(programa.nome));
    QStringList argumentos = programa.argumentos;
    argumentos.replaceInStrings(QStringLiteral("{banco}"), banco.filePath());
    p.setArguments(argumentos);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TMPDIR"), tmp.path());
    env.insert(QStringLiteral("FOLHA_UPDATER_LOG_DIR"), tmp.filePath(QStringLiteral("log")));
    env.remove(QStringLiteral("FIREBIRD_LOCK"));
    p.setProcessEnvironment(env);
    p.start();
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1) << qPrintable(err);
    EXPECT_TRUE(err.contains(QStringLiteral("A pasta de bloqueio do banco de dados %1 %2").arg(pasta, QString::fromUtf8(armadilha.motivo))))
        << qPrintable(err);

    QFile f(segredo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("conteudo do usuario"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(segredo).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0600));
    EXPECT_EQ(st.st_gid, ::getegid());
    EXPECT_EQ(QDir(vitima.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{QStringLiteral("segredo")});
}

// A lock folder the user set (FIREBIRD_LOCK) is checked as the default one is, and its real fault
// said before any database is touched, instead of the engine's refusal of the database. A folder
// others may write (or a link, which another user may turn elsewhere) is where they would plant
// links at the engine's file names: the user's file they aim at stays as it was.
struct PastaDefinida {
    const char* nome;
    std::function<bool(const QString& pasta)> prepara;
    const char* motivo;  // empty: accepted
    const char* conselho;
    bool precisaRoot;
};

void PrintTo(const PastaDefinida& c, std::ostream* os) { *os << c.nome; }


// The user's file beside the folder, what a link planted in the folder aims at.
QString segredoAoLado(const QString& pasta) { return QFileInfo(pasta).path() + QStringLiteral("/segredo"); }

// A folder made with that mode (and group), holding links at the engine's file names to the user's
// file beside it, as another user who may write there plants them.
bool pastaComLinks(const QString& pasta, mode_t modo, gid_t grupo = gid_t(-1))
{
    const QByteArray p = QFile::encodeName(pasta);
    QFile segredo(segredoAoLado(pasta));
    if (!segredo.open(QIODevice::WriteOnly) || segredo.write("conteudo do usuario") < 0)
        return false;
    segredo.close();
    if (::chmod(QFile::encodeName(segredo.fileName()).constData(), 0600) != 0 || ::mkdir(p.constData(), 0700) != 0
        || ::chown(p.constData(), gid_t(-1) == grupo ? uid_t(-1) : ::geteuid(), grupo) != 0 || ::chmod(p.constData(), modo) != 0)
        return false;
    for (const char* nome : {"fb12_trace", "fb_init", "fb_lock_0", "fb12_monitor_0"})
        if (!QFile::link(segredo.fileName(), pasta + QLatin1Char('/') + QLatin1String(nome)))
            return false;
    return true;
}

const PastaDefinida PastasDefinidas[] = {
    {"missing_is_made_for_this_user_alone", [](const QString&) { return true; }, "", "", false},
    {"plain_file", [](const QString& pasta) {
         QFile f(pasta);
         return f.open(QIODevice::WriteOnly);
     },
     "não é uma pasta", "defina FIREBIRD_LOCK com uma pasta sua.", false},
    {"under_a_plain_file",
     [](const QString& pasta) {
         const QString acima = QFileInfo(pasta).path();
         QFile f(acima);
         return QDir().rmdir(acima) && f.open(QIODevice::WriteOnly);
     },
     "não existe e não pôde ser criada", "defina FIREBIRD_LOCK com uma pasta sua.", false},
    {"folder_of_another_user",
     [](const QString& pasta) {
         const QByteArray p = QFile::encodeName(pasta);
         return ::mkdir(p.constData(), 0700) == 0 && ::chown(p.constData(), OutroUsuario, OutroUsuario) == 0;
     },
     "pertence a outro usuário (nobody)", "defina FIREBIRD_LOCK com uma pasta sua.", true},
    {"open_to_every_user", [](const QString& pasta) { return pastaComLinks(pasta, 0777); },
     "pode ser gravada por outros usuários", "esvazie-a e feche-a (chmod 700) ou defina FIREBIRD_LOCK com uma pasta nova só sua.", false},
    {"sticky_and_open_to_every_user", [](const QString& pasta) { return pastaComLinks(pasta, 01777); },
     "pode ser gravada por outros usuários", "esvazie-a e feche-a (chmod 700) ou defina FIREBIRD_LOCK com uma pasta nova só sua.", false},
    {"open_to_another_group", [](const QString& pasta) { return pastaComLinks(pasta, 0770, gid_t(OutroUsuario)); },
     "pode ser gravada por outros usuários", "esvazie-a e feche-a (chmod 700) ou defina FIREBIRD_LOCK com uma pasta nova só sua.", true},
    // Another user who may rename in a folder above it could swap the folder while the engine works.
    {"inside_a_folder_open_to_every_user",
     [](const QString& pasta) {
         return pastaComLinks(pasta, 0700) && ::chmod(QFile::encodeName(QFileInfo(pasta).path()).constData(), 0777) == 0;
     },
     "está dentro da pasta", "(chmod go-w) ou defina FIREBIRD_LOCK com uma pasta sua.", false},
    {"inside_a_folder_open_to_another_group",
     [](const QString& pasta) {
         const QByteArray acima = QFile::encodeName(QFileInfo(pasta).path());
         return ::mkdir(QFile::encodeName(pasta).constData(), 0700) == 0
             && ::chown(acima.constData(), uid_t(-1), OutroUsuario) == 0 && ::chmod(acima.constData(), 0775) == 0;
     },
     "está dentro da pasta", "(chmod go-w) ou defina FIREBIRD_LOCK com uma pasta sua.", true},
    {"inside_a_sticky_folder_open_to_every_user",
     [](const QString& pasta) {
         return ::mkdir(QFile::encodeName(pasta).constData(), 0700) == 0
             && ::chmod(QFile::encodeName(QFileInfo(pasta).path()).constData(), 01777) == 0;
     },
     "", "", false},
    {"link_to_a_closed_folder_of_the_user",
     [](const QString& pasta) {
         const QString real = QFileInfo(pasta).path() + QStringLiteral("/real");
         return QDir().mkdir(real) && QFile::setPermissions(real, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)
             && QFile::link(real, pasta);
     },
     "é um link simbólico", "defina FIREBIRD_LOCK com o caminho da própria pasta, que deve ser só sua (chmod 700).", false},
    {"link_to_a_folder_open_to_every_user",
     [](const QString& pasta) {
         const QString real = QFileInfo(pasta).path() + QStringLiteral("/real");
         return pastaComLinks(real, 01777) && QFile::link(real, pasta);
     },
     "é um link simbólico", "defina FIREBIRD_LOCK com o caminho da própria pasta, que deve ser só sua (chmod 700).", false},
};

class PastaDefinidaPeloUsuario : public ::testing::TestWithParam<std::tuple<PastaDefinida, const char*>> {};

TEST_P(PastaDefinidaPeloUsuario, IsCheckedAndItsFaultSaidBeforeAnyDatabase)
{
    const auto& [caso, programa] = GetParam();
    if (caso.precisaRoot && ::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    QTemporaryDir tmp;
    const QString pasta = tmp.filePath(QStringLiteral("dentro/travas"));
    ASSERT_TRUE(QDir().mkpath(tmp.filePath(QStringLiteral("dentro"))));
    ASSERT_TRUE(caso.prepara(pasta));
    testsupport::TestDatabase banco(testsupport::TestDatabase::Mode::EmbeddedOnly);
    banco.db().close();
    const bool recusada = !QByteArray(caso.motivo).isEmpty();

    QProcess p;
    p.setProgram(buildpaths::binDir(u"/") + QLatin1String(programa));
    // A mode the Updater does not know: it ends right after the lock folder is accepted. The host
    // is given a database to open when the folder must be refused, so that an accepted one would
    // have the engine write there.
    const QStringList doHost = recusada ? QStringList{QStringLiteral("--database"), banco.filePath(), QStringLiteral("--open"),
                                                      QStringLiteral("TfrmCidadesCon")}
                                        : QStringList{QStringLiteral("--list-forms")};
    p.setArguments(QByteArray(programa) == "folha" ? doHost : QStringList{QStringLiteral("A")});
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("FOLHA_UPDATER_LOG_DIR"), tmp.filePath(QStringLiteral("log")));
    env.insert(QStringLiteral("FIREBIRD_LOCK"), pasta);
    p.setProcessEnvironment(env);
    p.start();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(10000);
        FAIL() << "the program did not end";
    }
    const QString err = QString::fromUtf8(p.readAllStandardError());
    if (!recusada) {
        EXPECT_FALSE(err.contains(QStringLiteral("pasta de bloqueio"))) << qPrintable(err);
        EXPECT_EQ(modo(pasta), mode_t(0700));
        return;
    }
    EXPECT_EQ(p.exitCode(), 1) << qPrintable(err);
    EXPECT_TRUE(err.contains(QStringLiteral("A pasta de bloqueio do banco de dados %1 (FIREBIRD_LOCK) %2")
                                 .arg(pasta, QString::fromUtf8(caso.motivo))))
        << qPrintable(err);
    EXPECT_TRUE(err.contains(QString::fromUtf8(caso.conselho))) << qPrintable(err);
    // the user's folder is theirs to keep: refused, never changed
    for (const QString& segredo : {segredoAoLado(pasta), segredoAoLado(QFileInfo(pasta).path() + QStringLiteral("/real"))})
        if (QFileInfo::exists(segredo)) {
            EXPECT_EQ(conteudo(segredo), QByteArray("conteudo do usuario"));
            EXPECT_EQ(modo(segredo), mode_t(0600));
        }
}

INSTANTIATE_TEST_SUITE_P(Casos, PastaDefinidaPeloUsuario,
                         ::testing::Combine(::testing::ValuesIn(PastasDefinidas), ::testing::Values("folha", "Updater")),
                         [](const auto& i) { return std::string(std::get<0>(i.param).nome) + "_" + std::get<1>(i.param); });

// Another user's folder at the default name cannot be removed by this user in a sticky temporary
// folder: the advice names who can, and the way that is always open.
TEST(PastaBloqueio, AnotherUsersFolderIsSaidAsTheirsWithAdviceTheUserCanFollow)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    QTemporaryDir tmp;
    const QString pasta = pastaBloqueio(tmp.path());
    const QByteArray p = QFile::encodeName(pasta);
    ASSERT_EQ(::mkdir(p.constData(), 0700), 0);
    ASSERT_EQ(::chown(p.constData(), OutroUsuario, OutroUsuario), 0);
    QString erro;
    EXPECT_EQ(verifica(tmp.path(), &erro), QString());
    EXPECT_EQ(erro, QStringLiteral("A pasta de bloqueio do banco de dados %1 pertence a outro usuário (nobody); só nobody ou o "
                                   "administrador pode removê-la; defina FIREBIRD_LOCK com uma pasta sua.")
                        .arg(pasta));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Armado,
    ::testing::Combine(::testing::ValuesIn(Armadilhas),
                       ::testing::Values(Programa{"folha", {QStringLiteral("--database"), QStringLiteral("{banco}"),
                                                            QStringLiteral("--open"), QStringLiteral("TfrmCidadesCon")}},
                                         Programa{"Updater", {QStringLiteral("A")}})),
    [](const auto& i) { return std::string(std::get<0>(i.param).nome) + "_" + std::get<1>(i.param).nome; });

}  // namespace

namespace {

// A lock folder the user set that is theirs but read-only is told to be made writable, not to be
// replaced by "a folder of theirs" it already is. Run as another local user (nobody): root may
// write any folder.
TEST(PastaBloqueio, ASetReadOnlyFolderOfTheUsersOwnIsToldToBeMadeWritable)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "running the program as another user needs root";
    QTemporaryDir tmp;
    ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 0755), 0);
    if (const QString fora = testsupport::ForaDoAlcanceDe(buildpaths::binDir(u"/folha"), OutroUsuario, OutroUsuario,
                                                         {tmp.path()});
        !fora.isEmpty())
        GTEST_SKIP() << "the program cannot be run as another user here: " << qPrintable(fora);
    const QString pasta = tmp.filePath(QStringLiteral("travas"));
    const QByteArray p = QFile::encodeName(pasta);
    ASSERT_EQ(::mkdir(p.constData(), 0500), 0);
    ASSERT_EQ(::chown(p.constData(), OutroUsuario, OutroUsuario), 0);
    QProcess programa;
    programa.setProgram(buildpaths::binDir(u"/folha"));
    programa.setArguments({QStringLiteral("--list-forms")});
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), tmp.path());
    env.insert(QStringLiteral("TMPDIR"), tmp.path());
    env.insert(QStringLiteral("FIREBIRD_LOCK"), pasta);
    programa.setProcessEnvironment(env);
    programa.setChildProcessModifier([] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(OutroUsuario) != 0 || ::setuid(OutroUsuario) != 0)
            ::_exit(99);
    });
    programa.start();
    ASSERT_TRUE(programa.waitForFinished(60000));
    const QString err = QString::fromUtf8(programa.readAllStandardError());
    EXPECT_EQ(programa.exitCode(), 1) << qPrintable(err);
    EXPECT_TRUE(err.contains(QStringLiteral("A pasta de bloqueio do banco de dados %1 (FIREBIRD_LOCK) não aceita escrita "
                                            "deste usuário; dê-lhe permissão de escrita (chmod u+w) ou defina "
                                            "FIREBIRD_LOCK com outra pasta só sua.")
                                 .arg(pasta)))
        << qPrintable(err);
}

}  // namespace

namespace {

// A lock folder that was open while another local user planted things at the engine's file names,
// then closed (chmod 700) as the refusal told: what they planted is still there and the engine
// would follow it. The folder is refused naming what it holds, the default one and one the user
// set alike, and the user's file the links aim at stays as it was.
struct Plantio {
    const char* nome;
    std::function<bool(const QString& pasta, const QString& segredo)> planta;  // run as the other user
    const char* oQue;
};

void PrintTo(const Plantio& c, std::ostream* os) { *os << c.nome; }

const Plantio Plantios[] = {
    {"links_at_the_engines_names",
     [](const QString& pasta, const QString& segredo) {
         for (const char* nome : {"fb12_trace", "fb_init", "fb_lock_0", "fb12_monitor_0"})
             if (!QFile::link(segredo, pasta + QLatin1Char('/') + QLatin1String(nome)))
                 return false;
         return true;
     },
     "um link simbólico"},
    {"a_pipe", [](const QString& pasta, const QString&) {
         return ::mkfifo(QFile::encodeName(pasta + QStringLiteral("/fb_init")).constData(), 0666) == 0;
     },
     "algo que não é um arquivo comum"},
    {"a_file_of_theirs", [](const QString& pasta, const QString&) {
         QFile f(pasta + QStringLiteral("/fb_init"));
         return f.open(QIODevice::WriteOnly) && f.write("deles") == 5;
     },
     "um arquivo de outro usuário (nobody)"},
};

class PastaFechadaDepois : public ::testing::TestWithParam<std::tuple<Plantio, bool, const char*>> {};

TEST_P(PastaFechadaDepois, IsRefusedNamingWhatItHolds)
{
    const auto& [plantio, definida, programa] = GetParam();
    if (const QString sem = testsupport::SemOutroUsuario(); !sem.isEmpty())
        GTEST_SKIP() << qPrintable(sem);
    QTemporaryDir tmp;
    ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 0755), 0);
    if (const QString fechada = testsupport::PastaFechadaAcima(tmp.path()); !fechada.isEmpty())
        GTEST_SKIP() << qPrintable(fechada) << " is closed to other users";
    const QString pasta = definida ? tmp.filePath(QStringLiteral("travas")) : pastaBloqueio(tmp.path());
    const QString segredo = tmp.filePath(QStringLiteral("segredo"));
    escreve(segredo, "conteudo do usuario");
    ASSERT_EQ(::chmod(QFile::encodeName(segredo).constData(), 0600), 0);
    const QByteArray p = QFile::encodeName(pasta);
    ASSERT_EQ(::mkdir(p.constData(), 0700), 0);
    ASSERT_EQ(::chmod(p.constData(), 0777), 0);
    ASSERT_TRUE(testsupport::ComoOutroUsuario([&, &plantio = plantio] { return plantio.planta(pasta, segredo); }));
    ASSERT_EQ(::chmod(p.constData(), 0700), 0);  // as the refusal of the open folder told
    testsupport::TestDatabase banco(testsupport::TestDatabase::Mode::EmbeddedOnly);
    banco.db().close();

    QProcess processo;
    processo.setProgram(buildpaths::binDir(u"/") + QLatin1String(programa));
    processo.setArguments(QByteArray(programa) == "folha"
                              ? QStringList{QStringLiteral("--database"), banco.filePath(), QStringLiteral("--open"),
                                            QStringLiteral("TfrmCidadesCon")}
                              : QStringList{QStringLiteral("A")});
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TMPDIR"), tmp.path());
    env.insert(QStringLiteral("FOLHA_UPDATER_LOG_DIR"), tmp.filePath(QStringLiteral("log")));
    if (definida)
        env.insert(QStringLiteral("FIREBIRD_LOCK"), pasta);
    else
        env.remove(QStringLiteral("FIREBIRD_LOCK"));
    processo.setProcessEnvironment(env);
    processo.start();
    ASSERT_TRUE(processo.waitForFinished(60000));
    const QString err = QString::fromUtf8(processo.readAllStandardError());
    EXPECT_EQ(processo.exitCode(), 1) << qPrintable(err);
    EXPECT_TRUE(err.contains(QStringLiteral("A pasta de bloqueio do banco de dados %1%2 guarda fb")
                                 .arg(pasta, definida ? QStringLiteral(" (FIREBIRD_LOCK)") : QString())))
        << qPrintable(err);
    EXPECT_TRUE(err.contains(QStringLiteral(", %1; remova-o, esvazie a pasta ou defina FIREBIRD_LOCK com uma pasta nova só sua.")
                                 .arg(QString::fromUtf8(plantio.oQue))))
        << qPrintable(err);
    EXPECT_EQ(conteudo(segredo), QByteArray("conteudo do usuario"));
    EXPECT_EQ(modo(segredo), mode_t(0600));
    EXPECT_EQ(modo(pasta), mode_t(0700));
}

INSTANTIATE_TEST_SUITE_P(Casos, PastaFechadaDepois,
                         ::testing::Combine(::testing::ValuesIn(Plantios), ::testing::Bool(), ::testing::Values("folha", "Updater")),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).nome) + (std::get<1>(i.param) ? "_set_" : "_default_")
                                 + std::get<2>(i.param);
                         });

}  // namespace

namespace {

// The default lock folder under a temporary folder others may write is refused naming that folder,
// unless it is sticky (as /tmp is): no other user can then rename what is the user's in it.
TEST(PastaBloqueio, UnderATemporaryFolderOthersMayWriteIsRefusedUnlessSticky)
{
    for (const mode_t modoTmp : {mode_t(0777), mode_t(01777)}) {
        SCOPED_TRACE(modoTmp);
        QTemporaryDir tmp;
        ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), modoTmp), 0);
        QString erro;
        const QString pasta = verifica(tmp.path(), &erro);
        if (modoTmp & S_ISVTX) {
            EXPECT_EQ(pasta, pastaBloqueio(tmp.path())) << qPrintable(erro);
            continue;
        }
        EXPECT_EQ(pasta, QString());
        EXPECT_EQ(erro, QStringLiteral("A pasta de bloqueio do banco de dados %1 está dentro da pasta %2, que pode ser gravada "
                                       "por todos os usuários: outro usuário poderia trocá-la por uma dele; feche a pasta %2 "
                                       "(chmod go-w) ou defina FIREBIRD_LOCK com uma pasta sua.")
                            .arg(pastaBloqueio(tmp.path()), tmp.path()));
    }
}

// Another local user (nobody) who may rename in the folder above the lock folder swaps it, again
// and again, for a link to a folder of theirs holding links at the engine's file names to a file
// of the user's, while the program starts time after time: every start is refused in words,
// none crashes, and the user's file stays as it was. The default folder and a set one alike; the
// folder renamed away and a link put in its place, or exchanged with the link in one step (the
// name then always holds one or the other, so a look that meets the link is followed by one
// that meets the folder).
enum class Troca { Renomeia, Permuta };

class TrocaDaPasta : public ::testing::TestWithParam<std::tuple<bool, Troca>> {};

TEST_P(TrocaDaPasta, EveryStartIsRefusedInWordsAndNoneCrashes)
{
    const auto [definida, troca] = GetParam();
    if (const QString sem = testsupport::SemOutroUsuario(); !sem.isEmpty())
        GTEST_SKIP() << qPrintable(sem);
    QTemporaryDir tmp;
    ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 0755), 0);
    if (const QString fechada = testsupport::PastaFechadaAcima(tmp.path()); !fechada.isEmpty())
        GTEST_SKIP() << qPrintable(fechada) << " is closed to other users";
    const QString comum = tmp.filePath(QStringLiteral("comum"));
    ASSERT_EQ(::mkdir(QFile::encodeName(comum).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(comum).constData(), 0777), 0);
    const QString pasta = definida ? comum + QStringLiteral("/travas") : pastaBloqueio(comum);
    ASSERT_EQ(::mkdir(QFile::encodeName(pasta).constData(), 0700), 0);
    const QString segredo = tmp.filePath(QStringLiteral("segredo"));
    escreve(segredo, "conteudo do usuario");
    ASSERT_EQ(::chmod(QFile::encodeName(segredo).constData(), 0600), 0);
    // the other user's folder, its links aimed at the user's file
    const QString deles = tmp.filePath(QStringLiteral("deles"));
    ASSERT_TRUE(QDir().mkdir(deles));
    for (const char* nome : {"fb12_trace", "fb_init", "fb_lock_0", "fb12_monitor_0", "fb_snap_0"}) {
        const QString link = deles + QLatin1Char('/') + QLatin1String(nome);
        ASSERT_TRUE(QFile::link(segredo, link));
        ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), OutroUsuario, OutroUsuario), 0);
    }
    ASSERT_EQ(::chown(QFile::encodeName(deles).constData(), OutroUsuario, OutroUsuario), 0);
    testsupport::TestDatabase banco(testsupport::TestDatabase::Mode::EmbeddedOnly);
    testsupport::executaSql(banco.db(), QStringLiteral("UPDATE VERSAO SET VERSAO = '0.0'"));
    banco.db().close();

    // The swapper runs as the other user until the test closes its end of the pipe.
    int fim[2];
    ASSERT_EQ(::pipe2(fim, O_CLOEXEC), 0);
    const QByteArray nome = QFile::encodeName(pasta), guardada = QFile::encodeName(comum + QStringLiteral("/guardada")),
                     alvo = QFile::encodeName(deles);
    const pid_t trocador = ::fork();
    if (trocador == 0) {
        ::close(fim[1]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(OutroUsuario) != 0 || ::setuid(OutroUsuario) != 0)
            ::_exit(99);
        if (troca == Troca::Permuta && ::symlink(alvo.constData(), guardada.constData()) != 0)
            ::_exit(98);
        pollfd p{fim[0], POLLIN, 0};
        while (::poll(&p, 1, 0) == 0) {
            if (troca == Troca::Permuta) {
                if (::renameat2(AT_FDCWD, nome.constData(), AT_FDCWD, guardada.constData(), RENAME_EXCHANGE) != 0)
                    ::_exit(97);
                continue;  // as fast as it can: each look of a start meets either, at random
            }
            if (::rename(nome.constData(), guardada.constData()) == 0) {
                [[maybe_unused]] const int ligou = ::symlink(alvo.constData(), nome.constData());
                ::usleep(3000);
                ::unlink(nome.constData());
                ::rename(guardada.constData(), nome.constData());
            }
            ::usleep(3000);
        }
        ::_exit(0);
    }
    ::close(fim[0]);
    ASSERT_GT(trocador, 0);
    for (int vez = 0; vez < (troca == Troca::Permuta ? 40 : 12); ++vez) {
        SCOPED_TRACE(vez);
        QProcess programa;
        programa.setProgram(buildpaths::binDir(u"/folha"));
        programa.setArguments(
            {QStringLiteral("--database"), banco.filePath(), QStringLiteral("--open"), QStringLiteral("TfrmCidadesCon")});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("TMPDIR"), comum);
        if (definida)
            env.insert(QStringLiteral("FIREBIRD_LOCK"), pasta);
        else
            env.remove(QStringLiteral("FIREBIRD_LOCK"));
        programa.setProcessEnvironment(env);
        programa.start();
        if (!programa.waitForFinished(60000)) {
            programa.terminate();
            programa.waitForFinished(10000);
            ADD_FAILURE() << "the program did not end";
            break;
        }
        const QString err = QString::fromUtf8(programa.readAllStandardError());
        EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit) << qPrintable(err);
        EXPECT_EQ(programa.exitCode(), 1) << qPrintable(err);
        EXPECT_TRUE(err.contains(QStringLiteral("A pasta de bloqueio do banco de dados %1").arg(pasta))) << qPrintable(err);
    }
    ::close(fim[1]);
    int status = 0;
    ::waitpid(trocador, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the swapper could not act as the other user";
    EXPECT_EQ(conteudo(segredo), QByteArray("conteudo do usuario"));
    EXPECT_EQ(modo(segredo), mode_t(0600));
}

INSTANTIATE_TEST_SUITE_P(Casos, TrocaDaPasta, ::testing::Combine(::testing::Bool(), ::testing::Values(Troca::Renomeia, Troca::Permuta)),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param) ? "set" : "default")
                                 + (std::get<1>(i.param) == Troca::Permuta ? "_exchanged_with_a_link" : "_renamed_away");
                         });

}  // namespace
