/*
 * Keeps a test program's process under control from outside its cases: private engine locks, a
 * time limit, and children that act as another user. The signal choice and the lock folder belong
 * at the start of main(), before threads or the engine exist; the watchdog follows once gtest is
 * initialised. From then on a gtest listener records the running case in a string shared under a
 * mutex, and the watchdog thread reads it when time runs out. The remaining helpers are called by
 * the tests themselves and mostly fork a child, taking its answer from a pipe or its exit status.
 */
#include "support/processo/ProcessoDeTeste.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "PastaPrivada.h"
#include "Sinais.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <atomic>
#include <chrono>
#include <mutex>
#include <pthread.h>
#include <string>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testsupport {

QProcessEnvironment AmbienteDaCopia()
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // Removing a variable that is not set does nothing, so a program started by hand gets its
    // environment back unchanged.
    for (const char* nome : {"GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_STATUS_FILE"})
        ambiente.remove(QString::fromLatin1(nome));
    return ambiente;
}

namespace {

// Guards casoAtual, which the gtest thread writes and the watchdog thread reads.
std::mutex casoMutex;
std::string casoAtual = "(nenhum caso começou)";

class MarcaCaso : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override
    {
        std::lock_guard<std::mutex> trava(casoMutex);
        casoAtual = std::string(info.test_suite_name()) + '.' + info.name();
    }
    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        std::lock_guard<std::mutex> trava(casoMutex);
        // The last case stays named between cases, so a stall after its end can still be placed.
        casoAtual = std::string("(entre casos; o último foi ") + info.test_suite_name() + '.' + info.name() + ')';
    }
};

// gdb prints every thread's stack with the names of the functions; bounded, as it may itself stall.
bool pilhasPeloGdb()
{
    // Read before the fork, since gdb must attach to the parent. Where the kernel lets a process
    // trace only its descendants, a child could not attach to its parent without the
    // PR_SET_PTRACER call.
    const pid_t alvo = ::getpid();
    ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    const std::string pid = std::to_string(alvo);
    const pid_t gdb = ::fork();
    if (gdb == 0) {
        ::dup2(2, 1);
        ::execlp("gdb", "gdb", "-batch", "-nx", "-p", pid.c_str(), "-ex", "thread apply all bt 30", nullptr);
        ::_exit(127);
    }
    if (gdb < 0)
        return false;
    int status = 0;
    for (int i = 0; i < 1200; ++i) {  // 2 min
        const pid_t r = ::waitpid(gdb, &status, WNOHANG);
        // 127 is what the child exits with when gdb could not be executed; the false sends the
        // caller on to /proc.
        if (r == gdb)
            return WIFEXITED(status) && WEXITSTATUS(status) != 127;
        ::usleep(100 * 1000);
    }
    ::kill(gdb, SIGKILL);
    ::waitpid(gdb, &status, 0);
    // A gdb killed for taking too long still counts as done: what it printed has already gone to
    // stderr.
    return true;
}

// Without gdb: where each thread waits in the kernel, which still tells a lock from a loop.
void pilhasPeloProc()
{
    QDir tarefas(QStringLiteral("/proc/self/task"));
    for (const QString& t : tarefas.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // A file that cannot be opened gives an empty text, so one refused entry does not cost the
        // rest of the line.
        auto le = [&](const char* nome) {
            QFile f(tarefas.filePath(t) + u'/' + QLatin1String(nome));
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
        };
        std::fprintf(stderr, "thread %s (%s): wchan %s, syscall %s\n", qPrintable(t), qPrintable(le("comm")),
                     qPrintable(le("wchan")), qPrintable(le("syscall")));
    }
}

int sinaisDoTeste = -1;

}  // namespace

void BloqueiaSinaisSePedido()
{
    if (qEnvironmentVariableIsSet("FOLHA_TESTE_SINAIS"))
        sinaisDoTeste = BloqueiaSinais();
}

int SinaisDoTeste() { return sinaisDoTeste; }

QString PastaFechadaAcima(const QString& pasta)
{
    // Goes from the nearest folder upwards and stops before the root: for /tmp/a/b it looks at
    // /tmp/a, then /tmp. Only the execute bit for others counts, and a folder that cannot be
    // examined is reported as closed.
    for (QString acima = QFileInfo(pasta).path(); acima.size() > 1; acima = QFileInfo(acima).path()) {
        struct stat st {};
        if (::stat(QFile::encodeName(acima).constData(), &st) != 0 || !(st.st_mode & S_IXOTH))
            return acima;
    }
    return {};
}

QString ForaDoAlcanceDe(const QString& programa, uid_t uid, gid_t gid, const QStringList& outros)
{
    struct Alvo {
        QByteArray caminho;
        int modo;
    };
    std::vector<Alvo> alvos;
    QSet<QByteArray> vistos;
    // Adds the folders from the root down and then the file, so the first refusal is the outermost
    // obstacle: /opt/x/prog gives /, /opt, /opt/x, prog. The climb ends when the root yields
    // itself again. A path met twice keeps its first place and mode.
    const auto acrescenta = [&](const QString& caminho, int modo) {
        QStringList acima;
        for (QString p = QFileInfo(caminho).absolutePath(); !acima.contains(p); p = QFileInfo(p).path())
            acima.prepend(p);
        for (const QString& pasta : acima)
            if (const QByteArray c = QFile::encodeName(pasta); !vistos.contains(c)) {
                vistos.insert(c);
                alvos.push_back({c, X_OK});
            }
        if (const QByteArray c = QFile::encodeName(QFileInfo(caminho).absoluteFilePath()); !vistos.contains(c)) {
            vistos.insert(c);
            alvos.push_back({c, modo});
        }
    };
    acrescenta(programa, X_OK);
    for (const QFileInfo& biblioteca : QDir(QFileInfo(programa).absolutePath())
                                           .entryInfoList({QStringLiteral("*.so"), QStringLiteral("*.so.*")}, QDir::Files))
        acrescenta(biblioteca.filePath(), R_OK);
    QFile mapas(QStringLiteral("/proc/self/maps"));
    if (mapas.open(QIODevice::ReadOnly))
        for (const QByteArray& linha : mapas.readAll().split('\n')) {
            // A mapping's path starts at the first " /"; anonymous mappings have none and are
            // passed over.
            const int inicio = linha.indexOf(" /");
            const QByteArray caminho = inicio < 0 ? QByteArray() : linha.mid(inicio + 1).trimmed();
            if (caminho.endsWith(".so") || caminho.contains(".so."))
                acrescenta(QFile::decodeName(caminho), R_OK);
        }
    for (const QString& outro : outros)
        acrescenta(outro, QFileInfo(outro).isDir() ? X_OK : R_OK);

    // The child becomes that user and asks; it only calls what is safe after a fork.
    int canal[2];
    // The list is complete before the fork, so the child allocates nothing.
    if (::pipe2(canal, O_CLOEXEC) != 0)
        return QStringLiteral("(no pipe to ask through: %1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
    const pid_t filho = ::fork();
    if (filho == 0) {
        // The answer is -2 when the child could not change user, -1 when nothing is in the way,
        // else the index in alvos of the first refusal. The parent's own -3 stands for no answer.
        int resposta = -2;
        // The user goes last: once root is given up, the groups can no longer be changed.
        if (::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0) {
            resposta = -1;
            for (size_t i = 0; i < alvos.size() && resposta == -1; ++i)
                if (::access(alvos[i].caminho.constData(), alvos[i].modo) != 0)
                    resposta = int(i);
        }
        [[maybe_unused]] const ssize_t n = ::write(canal[1], &resposta, sizeof resposta);
        ::_exit(0);
    }
    ::close(canal[1]);
    int resposta = -3;
    if (filho > 0) {
        // The parent has closed its writing end by now, so a child that dies without answering
        // makes this read end short instead of waiting.
        if (::read(canal[0], &resposta, sizeof resposta) != ssize_t(sizeof resposta))
            resposta = -3;
        int status = 0;
        ::waitpid(filho, &status, 0);
    }
    ::close(canal[0]);
    if (resposta == -1)
        return {};
    if (resposta == -2)
        return QStringLiteral("(this process could not become user %1)").arg(uid);
    if (resposta < 0 || size_t(resposta) >= alvos.size())
        return QStringLiteral("(the child that asked as user %1 did not answer)").arg(uid);
    const Alvo& a = alvos[size_t(resposta)];
    const QString caminho = QFile::decodeName(a.caminho);
    return QFileInfo(caminho).isDir() ? QStringLiteral("the folder %1, closed to user %2").arg(caminho).arg(uid)
                                      : QStringLiteral("%1, which user %2 cannot %3")
                                            .arg(caminho)
                                            .arg(uid)
                                            .arg(a.modo == X_OK ? QStringLiteral("run") : QStringLiteral("read"));
}

void PastaTravasPropria()
{
    // QTemporaryDir replaces the XXXXXX with characters that make the name unique.
    const QString nome = QStringLiteral("folha-fb-lock-%1-XXXXXX").arg(QString::fromLocal8Bit(program_invocation_short_name));
    // Made 0700 under a name nobody could have taken before; removed when the program ends.
    static QTemporaryDir pasta(QDir::temp().filePath(nome));
    QString motivo;
    if (!pasta.isValid() || !PreparaPastaPrivada(pasta.path(), &motivo))
        qFatal("No lock folder of its own for this program: %s %s", qPrintable(pasta.errorString()), qPrintable(motivo));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(pasta.path()));
}

void IniciaVigia()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new MarcaCaso);
    // Unset or not a number reads as 0, which leaves the program without a time limit.
    const int prazo = qEnvironmentVariableIntValue("FOLHA_TESTE_PRAZO_S");
    if (prazo <= 0)
        return;
    std::thread([prazo] {
        std::this_thread::sleep_for(std::chrono::seconds(prazo));
        std::string caso;
        {
            // Copied so that the lock is free again before the slow stack dump begins.
            std::lock_guard<std::mutex> trava(casoMutex);
            caso = casoAtual;
        }
        std::fprintf(stderr, "\n[ VIGIA    ] %s passou de %d s no caso %s; as pilhas das suas threads:\n",
                     program_invocation_short_name, prazo, caso.c_str());
        std::fflush(nullptr);
        if (!pilhasPeloGdb())
            pilhasPeloProc();
        std::fprintf(stderr, "[ VIGIA    ] %s encerrado no caso %s\n", program_invocation_short_name, caso.c_str());
        // Flushed by hand because _exit writes out no buffers. It also skips destructors and exit
        // handlers, which could wait on the very thing that froze the program.
        std::fflush(nullptr);
        ::_exit(3);
    }).detach();
}

bool PrendePastaTravas(const QString& pasta)
{
    const QByteArray arquivo = QFile::encodeName(pasta + QStringLiteral("/fb12_trace"));
    QElapsedTimer tempo;
    tempo.start();
    // A missing file has size 0 and is waited for too. The QFileInfo is made anew each time
    // because it caches the size it read.
    while (QFileInfo(QFile::decodeName(arquivo)).size() < 64 && tempo.elapsed() < 20000)
        QThread::msleep(20);
    const int fd = ::open(arquivo.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    // MAP_SHARED makes the child's lock land in the memory the engine itself uses; the mapping
    // outlives the descriptor closed next.
    void* memoria = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (memoria == MAP_FAILED)
        return false;
    // The engine's shared memory header starts with three 16-bit fields and a timestamp (16
    // bytes), then its process-shared mutex. Taken by a child that then ends holding it.
    auto* mutex = reinterpret_cast<pthread_mutex_t*>(static_cast<char*>(memoria) + 16);
    const pid_t filho = ::fork();
    if (filho == 0)
        ::_exit(::pthread_mutex_lock(mutex) == 0 ? 0 : 1);
    int status = 0;
    // Without the test for a positive pid, a failed fork would have waitpid(-1) wait for some
    // other child.
    const bool preso = filho > 0 && ::waitpid(filho, &status, 0) == filho && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    ::munmap(memoria, 4096);
    return preso;
}

QString PilhasDoProcesso(qint64 pid)
{
    QProcess gdb;
    gdb.setProcessChannelMode(QProcess::MergedChannels);
    gdb.start(QStringLiteral("gdb"), {QStringLiteral("-batch"), QStringLiteral("-nx"), QStringLiteral("-p"),
                                      QString::number(pid), QStringLiteral("-ex"), QStringLiteral("thread apply all bt 30")});
    if (!gdb.waitForFinished(120000)) {
        gdb.kill();
        gdb.waitForFinished(5000);
    }
    return QString::fromLocal8Bit(gdb.readAll());
}

namespace {
// Looked up on each call, as getpwnam returns a pointer to storage that a later call may
// overwrite.
const passwd* outro() { return ::getpwnam("nobody"); }
}  // namespace

QString SemOutroUsuario()
{
    if (::geteuid() != 0)
        return QStringLiteral("acting as another local user needs root");
    if (!outro())
        return QStringLiteral("this machine has no user nobody");
    return {};
}

// Without such a user this is -1, an id the system refuses to switch to; ask SemOutroUsuario
// first.
uid_t OutroUsuario() { return outro() ? outro()->pw_uid : uid_t(-1); }

gid_t GrupoDoOutroUsuario() { return outro() ? outro()->pw_gid : gid_t(-1); }

bool ComoOutroUsuario(const std::function<bool()>& acao)
{
    const uid_t uid = OutroUsuario();
    const gid_t gid = GrupoDoOutroUsuario();
    // Emptied before the fork, or the child would inherit pending text and print it again if acao
    // flushes.
    std::fflush(nullptr);
    const pid_t filho = ::fork();
    if (filho == 0) {
        // 99 tells a failed change of user from an acao that returned false (1), though the caller
        // gets false for both.
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(99);
        ::_exit(acao() ? 0 : 1);
    }
    int status = 0;
    return filho > 0 && ::waitpid(filho, &status, 0) == filho && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Shared by the object and its thread, hence the atomics.
struct SoltaPipe::Estado {
    std::atomic<bool> fim{false}, soltou{false};
    std::thread vigia;
};

SoltaPipe::SoltaPipe(const QString& pipe, int depoisMs) : m_estado(std::make_shared<Estado>())
{
    m_estado->vigia = std::thread([estado = m_estado, nome = QFile::encodeName(pipe), depoisMs] {
        // With depoisMs 5000 the passes for 0 to 4980 only sleep, and the first attempt comes at
        // about 5020 ms. Attempts then go on until the destructor, so a reader that arrives later
        // is released as well.
        for (int ms = 0; !estado->fim; ms += 20) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (ms < depoisMs)
                continue;
            // succeeds only while a reader has it open (or waits in its open)
            const int fd = ::open(nome.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            // An ordinary file at that path would open for writing too, so only a real pipe counts
            // as released.
            struct stat st {};
            if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode))
                estado->soltou = true;
            if (fd >= 0)
                ::close(fd);
        }
    });
}

SoltaPipe::~SoltaPipe()
{
    // The flag comes before the join, or the loop would not end; the thread sees it after its
    // current 20 ms sleep.
    m_estado->fim = true;
    m_estado->vigia.join();
}

bool SoltaPipe::soltou() const { return m_estado->soltou; }

}  // namespace testsupport
