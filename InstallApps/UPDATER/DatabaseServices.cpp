#include "DatabaseServices.h"

#include <QRegularExpression>

#include "EsperaProcesso.h"
#include "EstruturaOds.h"
#include "GravaTudo.h"
#include "IBRestMain.h"
#include "Interaction.h"
#include "PrivateFiles.h"
#include "RunJournal.h"
#include "RunStop.h"
#include "Sinais.h"
#include "UpdateRun.h"
#include "Unitlog.h"

#include <QFile>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QScopeGuard>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

const QString SafetyBackupPrefix = QStringLiteral("folha-seguranca");
const QString WorkingCopyFile = QStringLiteral("folha-atualizacao.fdb");
const QString UpgradedBackupFile = QStringLiteral("folha-atualizada.fbk");
const QString PartialSuffix = QStringLiteral(".parcial");

namespace {
std::chrono::milliseconds& stallLimit()
{
    static std::chrono::milliseconds limit = std::chrono::minutes(10);
    return limit;
}
std::optional<std::pair<QString, std::chrono::milliseconds>>& restoreStallLimit()
{
    static std::optional<std::pair<QString, std::chrono::milliseconds>> limit;
    return limit;
}
}  // namespace

void SetCopyStallLimit(std::chrono::milliseconds limit)
{
    stallLimit() = limit;
    restoreStallLimit().reset();
}
void SetRestoreStallLimit(std::chrono::milliseconds limit, const QString& copy) { restoreStallLimit() = {{copy, limit}}; }

namespace {

QString messageOf(const std::exception& e) { return QString::fromLocal8Bit(e.what()); }

// The activity band runs while a step works; stopped on every way out.
class TMarquee {
public:
    explicit TMarquee(TIBRestMainForm& form) : m_form(form) { m_form.StartMarquee(); }
    ~TMarquee() { m_form.StopMarquee(); }

private:
    TIBRestMainForm& m_form;
};

}  // namespace

TPathSearch FindDatabasePath(const QStringList& attached, const QString& mainFileName, QString& path, QString* file)
{
    const QString wanted = mainFileName.toUpper();
    bool found = false;
    for (const QString& name : attached) {
        if (!name.toUpper().contains(wanted))
            continue;
        if (found)
            return TPathSearch::Duplicate;
        qsizetype cut = -1;
        for (QChar separator : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':')})
            cut = std::max(cut, name.lastIndexOf(separator));
        path = name.left(cut + 1);
        if (file)
            *file = name;
        found = true;
    }
    return found ? TPathSearch::Found : TPathSearch::NotFound;
}

TDatabaseServices::TDatabaseServices(TIBRestMainForm& form)
    : LimiteSemProgresso(stallLimit()), LimiteSemProgressoRestauracao(restoreStallLimit()), m_form(form)
{
}

QString MissingDatabaseRefusal(const QString& database)
{
    return QStringLiteral("A base de dados %1 não foi encontrada nesse lugar. O Atualizador não cria a base de dados do "
                          "escritório: confira se ela foi movida ou renomeada, ou se a pasta em que ela fica não está "
                          "montada, corrija o caminho configurado e execute a atualização novamente. Nada foi feito.")
        .arg(database);
}

QString UnlistedDatabaseRefusal(const QString& database, const QString& fileName)
{
    return QStringLiteral("A base de dados %1 foi aberta, mas não apareceu entre as bases de dados em uso com o nome de "
                          "arquivo %2, pelo qual o Atualizador a procura. Confira o nome do arquivo da base de dados nas "
                          "configurações do Atualizador e execute a atualização novamente. Nada foi feito.")
        .arg(database, fileName);
}

QString NotServerAdministratorRefusal(const QString& user, const QString& server)
{
    return QStringLiteral("Pelo servidor do Firebird (%2), quem executa a atualização é o administrador do servidor (o "
                          "usuário SYSDBA): só a ele o servidor mostra as bases de dados em uso e deixa copiar e restaurar a "
                          "base de dados de qualquer dono. O usuário %1 não é o administrador deste servidor. Peça ao "
                          "administrador do servidor que execute a atualização. Nada foi feito.")
        .arg(user.toUpper(), server);
}

QString OlderFirebirdRefusal(const QString& database, const QString& message, const QString& localFile)
{
    // the structure of the file, as the program says it: its header read when it is on this machine
    const EstruturaRecusada structure = AvaliaEstruturaRecusada(message, localFile);
    const QString ods = structure.versao.isEmpty() ? QString() : QStringLiteral(" (estrutura ODS %1)").arg(structure.versao);
    if (structure.tipo == EstruturaRecusada::Tipo::NaoEDoFirebird)
        return QStringLiteral("O arquivo da base de dados %1 não é um banco de dados do Firebird: o seu cabeçalho não traz a "
                              "estrutura de nenhuma versão dele (é de outro programa ou está danificado).")
            .arg(database);
    if (structure.tipo == EstruturaRecusada::Tipo::MaisNova)
        return QStringLiteral("A base de dados %1 é de uma versão mais nova do Firebird%2, que este servidor não abre. Atualize "
                              "o Firebird deste servidor e execute a atualização novamente.")
            .arg(database, ods);
    return QStringLiteral("A base de dados %1 é de uma versão mais antiga do Firebird%2, que este servidor não abre. Faça o "
                          "backup dela com o gbak da versão do Firebird em que ela foi usada, restaure-o com o gbak deste "
                          "Firebird e execute a atualização novamente.")
        .arg(database, ods);
}

TFbLogin TDatabaseServices::Login() const
{
    const auto& s = RunState().Settings;
    return {s.User, s.Password};
}

std::unique_ptr<TFbService> TDatabaseServices::Service()
{
    auto service = std::make_unique<TFbService>(ConnectionTarget(RunState().Settings.Server).ServiceManager(), Login());
    service->OnPoll = [this] { m_form.ProcessMessages(); };
    return service;
}

void TDatabaseServices::CheckService()
{
    auto& run = RunState();
    auto& settings = run.Settings;
    try {
        Service();
    } catch (const std::exception& e) {
        LogLine(QStringLiteral("CheckService R1 ") + messageOf(e));
        settings.Server.clear();
        return;
    }
    if (settings.Server.isEmpty())
        return;
    const TConnectionTarget target = ConnectionTarget(settings.Server);
    const bool updateRunning = !GiveBackInterruptedLock();
    if (updateRunning) {
        // Another run holds the live database: this one could not take it, whatever the server says.
        run.RunFailed = true;
        NoteFailure(UpdateInProgressRefusal(settings.MainDatabase));
        HaltRun(1);
    }

    const QString main = target.Database(settings.MainDatabase);
    for (;;) {
        try {
            TFbAttachment db = AttachLive(main, updateRunning);
            if (!GetDatabasePath()) {
                run.RunFailed = true;
                const QString refusal = m_adminOnly ? NotServerAdministratorRefusal(settings.User, settings.Server)
                                                    : UnlistedDatabaseRefusal(settings.MainDatabase, settings.MainDatabaseFile);
                LogLine(refusal);
                NoteFailure(refusal);
                HaltRun(1);
            }
        } catch (const TFbError& e) {
            if (e.Has(FbAlreadyOpened)) {
                // The program open on this machine holds the file: the user closes it, or the run ends
                // as it does when the server's database stays in use.
                if (AskRetryBusy())
                    continue;
                run.RunFailed = true;
                LogLine(QStringLiteral("A base de dados está em uso: ") + e.Message());
                NoteFailure(QStringLiteral("A base de dados está em uso."));
                HaltRun(1);
            }
            if (e.Has(FbWrongOds)) {
                // Not the server's address: the file is of another Firebird, which this one does not open.
                run.RunFailed = true;
                const QString refusal = OlderFirebirdRefusal(settings.MainDatabase, e.Message(), target.Local ? main : QString());
                LogLine(QStringLiteral("Abertura da base de dados ") + e.Message());
                LogLine(refusal);
                NoteFailure(refusal);
                HaltRun(1);
            }
            if (!e.Has(FbIoError) || (IsLocalServer(settings.Server) && QFileInfo::exists(settings.MainDatabase))) {
                // The live database is there but cannot be opened: nothing later could work on it.
                LogLine(QStringLiteral("Abertura da base de dados ") + e.Message());
                settings.Server.clear();
                return;
            }
            // Moved, renamed, on a share not mounted: the office's database is never made anew
            // here, where an empty one would take its name.
            run.RunFailed = true;
            LogLine(QStringLiteral("Abertura da base de dados ") + e.Message());
            const QString refusal = MissingDatabaseRefusal(settings.MainDatabase);
            LogLine(refusal);
            NoteFailure(refusal);
            HaltRun(1);
        }
        break;
    }

    const QString updates = target.Database(settings.UpdatesDatabase);
    try {
        TFbAttachment::Attach(updates, Login());
    } catch (const TFbError& e) {
        if (e.Has(FbIoError))
            CreateUpdatesDatabase(updates);
    }
}

// A live database left shut down by an interrupted update comes back online: its content was never
// touched. One that a running update shut down stays so.
TFbAttachment TDatabaseServices::AttachLive(const QString& address, bool updateRunning)
{
    try {
        return TFbAttachment::Attach(address, Login());
    } catch (const TFbError& e) {
        if (!e.Has(FbShutdown) || updateRunning)
            throw;
        LogLine(QStringLiteral("Base de dados desligada por uma atualizacao interrompida; religando."));
        Service()->BringOnline(RunState().Settings.MainDatabase);
        return TFbAttachment::Attach(address, Login());
    }
}

void TDatabaseServices::CreateUpdatesDatabase(const QString& address)
{
    TFbAttachment db;
    const auto& settings = RunState().Settings;
    const bool local = ConnectionTarget(settings.Server).Local;
    try {
        // The engine follows a link at the name and makes the file open to its group: made new, and
        // then this user's alone, beside a database that is.
        if (local && !ClearName(settings.UpdatesDatabase))
            throw TFbError(
                QStringLiteral("Removendo %1: %2").arg(settings.UpdatesDatabase, QString::fromLocal8Bit(std::strerror(errno))), {});
        db = TFbAttachment::Create(address, Login());
        if (local)
            ::close(OpenPrivateFile(settings.UpdatesDatabase));
    } catch (const TFbError& e) {
        LogLine(QStringLiteral("Criacao da base de updates ") + e.Message());
        RunState().Settings.Server.clear();
        return;
    }
    try {
        db.Execute(QStringLiteral("CREATE TABLE ARQUIVOS (\r\n"
                                  "NOMES    VARCHAR(255),\r\n"
                                  "VERSAO   BIGINT,\r\n"
                                  "BINARIO  BLOB SUB_TYPE 0 SEGMENT SIZE 4096)"));
    } catch (const TFbError& e) {
        LogLine(QStringLiteral("Criacao da Tabela de updates ") + e.Message());
        RunState().Settings.Server.clear();
    }
}

bool TDatabaseServices::GetDatabasePath()
{
    auto& run = RunState();
    QString path;
    QString file;
    TPathSearch result = TPathSearch::NotFound;
    try {
        const QStringList attached = Service()->AttachedDatabases();
        result = FindDatabasePath(attached, run.Settings.MainDatabaseFile, path, &file);
    } catch (const std::exception& e) {
        const auto* refused = dynamic_cast<const TFbError*>(&e);
        m_adminOnly = refused && refused->Has(FbServiceAdminOnly);
        LogLine(QStringLiteral("GetDatabasePath ") + messageOf(e));
        run.DatabasePath = path;
        return false;
    }
    if (result == TPathSearch::Duplicate) {
        m_form.Interaction().ShowError(
            &m_form,
            QStringLiteral("Foi encontrada uma duplicidade de banco de dados, por favor entre en contato com nosso suporte."),
            QStringLiteral("Erro"));
        return false;
    }
    run.DatabasePath = path;
    run.LiveDatabaseFile = file;
    LogLine(QStringLiteral("DatabasePath ----> ") + path);
    return result == TPathSearch::Found;
}

bool TDatabaseServices::AskRetryBusy()
{
    try {
        return m_form.Interaction().AskRetryBusy(&m_form);
    } catch (const std::exception&) {
        RunState().RunFailed = true;
        LogLine(QStringLiteral("Nao foi possivel travar a base de dados"));
        HaltRun(1);
    }
}

QString NotLockedRefusal(const QStringList& attached)
{
    return QStringLiteral("A base de dados não foi travada para a atualização: %1. Peça que todos saiam do Folha (e de "
                          "qualquer programa que use a base de dados) e execute a atualização novamente; a base de dados não "
                          "foi alterada.")
        .arg(attached.isEmpty() ? QStringLiteral("ela continua em uso")
             : attached.size() == 1 ? QStringLiteral("está em uso pelo usuário ") + attached.first()
                                    : QStringLiteral("está em uso pelos usuários ") + attached.join(QStringLiteral("; ")));
}

QStringList TDatabaseServices::AttachedUsers(const QString& database)
{
    // Read by the run's own login (the server's administrator sees every attachment), itself left out.
    QStringList users;
    try {
        TFbAttachment db = TFbAttachment::Attach(ConnectionTarget(RunState().Settings.Server).Database(database), Login());
        const QString list = db.Text(QStringLiteral(
            "SELECT LIST(TRIM(MON$USER) || ' (' || COALESCE('do endereço ' || TRIM(MON$REMOTE_ADDRESS) || ', ', '') || "
            "COALESCE('programa ' || TRIM(MON$REMOTE_PROCESS), 'programa desconhecido') || "
            "COALESCE(', processo ' || MON$REMOTE_PID, '') || ')', ASCII_CHAR(10)) FROM MON$ATTACHMENTS "
            "WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"));
        db.Detach();
        users = list.split(u'\n', Qt::SkipEmptyParts);
    } catch (const std::exception& e) {
        LogLine(QStringLiteral("Usuários conectados à base de dados: ") + messageOf(e));
    }
    return users;
}

void TDatabaseServices::SetDatabaseReadOnly(const QString& database, bool readOnly)
{
    auto& run = RunState();
    for (;;) {
        try {
            Service()->SetReadOnly(database, readOnly);
            return;
        } catch (const std::exception&) {
            // in use: the user decides below
        }
        const bool retry = AskRetryBusy();
        if (!retry) {
            run.RunFailed = true;
            const QString refusal = NotLockedRefusal(AttachedUsers(database));
            LogLine(refusal);
            NoteFailure(refusal);
            HaltRun(1);
        }
    }
}

void TDatabaseServices::ShutdownMainDatabase(const QString& label)
{
    TMarquee marquee(m_form);
    m_form.LabelProcesso->setText(label);
    m_form.ProcessMessages();
    struct TClearLabel {
        QLabel* label;
        ~TClearLabel() { label->clear(); }
    } clear{m_form.LabelProcesso};
    Service()->Shutdown(RunState().Settings.MainDatabase, 5);
}

void TDatabaseServices::GiveBackLiveDatabase(bool readOnly)
{
    const QString main = RunState().Settings.MainDatabase;
    try {
        Service()->BringOnline(main);
    } catch (const TFbError&) {
        // it was not shut down
    }
    if (!readOnly)
        Service()->SetReadOnly(main, false);
}

bool TDatabaseServices::ReopenLiveDatabase(bool readOnly)
{
    bool reopened = false;
    try {
        GiveBackLiveDatabase(readOnly);
        LogLine(QStringLiteral("Base de dados original mantida, sem alteracoes."));
        reopened = true;
    } catch (const std::exception& e) {
        LogLine(QStringLiteral("Reabrindo a base de dados original: ") + messageOf(e));
    }
    return reopened;
}

bool TDatabaseServices::GiveBackInterruptedLock()
{
    const auto& s = RunState().Settings;
    // The note lies beside the live file: only where the files are.
    if (!IsLocalServer(s.Server) || !QFileInfo::exists(TRunJournal::PathFor(s.MainDatabase)))
        return true;
    TRunJournal journal;
    if (!journal.Acquire(s.MainDatabase)) {
        LogLine(QStringLiteral("Uma atualizacao da base de dados esta em andamento."));
        return false;
    }
    if (!journal.Marked())
        return true;
    LogLine(QStringLiteral("Base de dados travada por uma atualizacao interrompida; destravando."));
    try {
        GiveBackLiveDatabase(journal.ReadOnlyBefore());
        journal.Clear();
        LogLine(QStringLiteral("Base de dados destravada."));
    } catch (const std::exception& e) {
        LogLine(QStringLiteral("Destravando a base de dados: ") + messageOf(e));
    }
    return true;
}

void TDatabaseServices::Backup(const QString& database, const QString& backupFile)
{
    TMarquee marquee(m_form);
    Service()->Backup(database, backupFile);
}

void TDatabaseServices::Restore(const QString& backupFile, const QString& database, bool replace,
                                const TRestoreLayout& layout, std::function<void()> meanwhile)
{
    TMarquee marquee(m_form);
    if (ConnectionTarget(RunState().Settings.Server).Local) {
        RestoreInGbak(backupFile, database, replace, layout, meanwhile);
        return;
    }
    const auto service = Service();
    service->WhileRunning = std::move(meanwhile);
    service->Restore(backupFile, database, replace, layout);
}

namespace {

QString gbakProgram() { return qEnvironmentVariable("FOLHA_GBAK", QStringLiteral("gbak")); }

QString errnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

// A whole backup takes its own name.
void nameWholeBackup(const QString& backupFile)
{
    if (std::rename(QFile::encodeName(backupFile + PartialSuffix).constData(), QFile::encodeName(backupFile).constData()) != 0)
        throw TBackupFailure(TFbError(QStringLiteral("Renomeando %1: %2").arg(backupFile + PartialSuffix, errnoText()), {}));
}

// The arguments of a restore into `database` (written over when `replace`), laid out as `layout` says.
QStringList restoreArguments(const QString& backupFile, const QString& database, bool replace, const TRestoreLayout& layout)
{
    QStringList args{replace ? QStringLiteral("-rep") : QStringLiteral("-c"), QStringLiteral("-mo"), QStringLiteral("read_write"),
                     QStringLiteral("-o")};
    if (layout.PageSize > 0)
        args << QStringLiteral("-p") << QString::number(layout.PageSize);
    if (!layout.SpaceReserve)
        args << QStringLiteral("-use_all_space");
    return args << backupFile << database;
}

// Starts a gbak of the Updater's own for `task` (said in the message when it does not start). The
// login travels in its environment, never on a command line others can read. A killed Updater
// takes its gbak along, asked to end as the Updater itself would ask: left running, it would go on
// writing its file. `input` and `output`, when
// given, are open pipe ends that become the child's standard input and output; its messages are
// read apart from those.
void startGbak(QProcess& gbak, const TFbLogin& login, const QStringList& args, const QString& task, int input = -1,
               int output = -1)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ISC_USER"), login.User);
    if (login.Password.isEmpty())
        environment.remove(QStringLiteral("ISC_PASSWORD"));
    else
        environment.insert(QStringLiteral("ISC_PASSWORD"), login.Password);
    gbak.setProcessEnvironment(environment);
    // The process takes its channels by name, opened anew from this process's own ends.
    const auto ownEnd = [](int fd) { return QStringLiteral("/proc/self/fd/%1").arg(fd); };
    if (input >= 0)
        gbak.setStandardInputFile(ownEnd(input));
    if (output >= 0)
        gbak.setStandardOutputFile(ownEnd(output));
    else
        gbak.setProcessChannelMode(QProcess::MergedChannels);
    const pid_t updater = ::getpid();
    gbak.setChildProcessModifier([updater] {
        DesbloqueiaSinaisNoFilho();  // the Updater reads them on a thread of its own
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != updater)  // killed before the line above took effect
            ::_exit(127);
    });
    const QString program = gbakProgram();
    gbak.start(program, args);
    if (!gbak.waitForStarted(30000)) {
        EncerraProcesso(gbak);
        throw TFbError(QStringLiteral("Não foi possível iniciar o %1 para %2: %3").arg(program, task, gbak.errorString()), {});
    }
}

// A gbak that had to be killed may have left the engine's shared memory held: the log says which.
void noteEnding(TEncerramento ending, const QString& task)
{
    if (ending == TEncerramento::Morto)
        LogLine(QStringLiteral("O %1 (%2) não terminou em %3 depois de pedido o seu fim e foi morto (SIGKILL).")
                    .arg(gbakProgram(), task, DuracaoLegivel(PrazoEncerramento)));
}

// Ends a gbak on a way out that did not wait for it, in order.
void endChild(QProcess& child, const QString& task) { noteEnding(EncerraProcesso(child), task); }

// Waits for a gbak's end, calling `poll` meanwhile; `task` names its work in the messages. A failure
// raises gbak's own words.
void finishGbak(QProcess& gbak, std::chrono::milliseconds limit, const std::function<void()>& poll, const QString& task)
{
    const QString program = gbakProgram();
    // gbak may well have ended while the caller worked.
    TEncerramento ending = TEncerramento::JaTinhaTerminado;
    if (!EsperaFimProcesso(gbak, limit, poll, &ending)) {
        noteEnding(ending, task);
        throw TFbError(MensagemEsperaEsgotada(program, limit, task), {});
    }
    // Its messages: with its output, or apart where the output is its work.
    const QByteArray said = gbak.processChannelMode() == QProcess::MergedChannels ? gbak.readAll() : gbak.readAllStandardError();
    const QString output = QString::fromLocal8Bit(said)
                               .trimmed()
                               .split(QLatin1Char('\n'))
                               .join(QLatin1Char(' '));
    if (gbak.exitStatus() != QProcess::NormalExit)
        throw TFbError(QStringLiteral("O %1 foi interrompido durante a %2.").arg(program, task) +
                           (output.isEmpty() ? QString() : QLatin1Char(' ') + output),
                       {});
    if (gbak.exitCode() != 0)
        throw TFbError(output.isEmpty() ? QStringLiteral("O %1 terminou com o código %2 na %3.").arg(program).arg(gbak.exitCode()).arg(task)
                                        : output,
                       {});
}

// A file descriptor closed when its holder goes.
class TFd {
public:
    TFd() = default;
    explicit TFd(int fd) : m_fd(fd) {}
    ~TFd() { Close(); }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return m_fd; }
    void Reset(int fd)
    {
        Close();
        m_fd = fd;
    }
    int Release() { return std::exchange(m_fd, -1); }
    // False when the system reported a failure (for a written file: what it could not write).
    bool Close()
    {
        const int fd = std::exchange(m_fd, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd = -1;
};

// Both ends of a pipe, room for a megabyte in it: the backup does not wait on the restore for every
// few pages.
struct TPipe {
    TFd Read, Write;
    explicit TPipe(bool roomy = true)
    {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            throw TFbError(QStringLiteral("Criando a ligação entre o backup e a restauração: ") + errnoText(), {});
        Read.Reset(ends[0]);
        Write.Reset(ends[1]);
        if (roomy)
            ::fcntl(ends[1], F_SETPIPE_SZ, 1 << 20);
    }
};

// The backup's bytes, carried to its file and to the restore as they come, on a thread of their own
// while the window is kept painted. The restore lags behind the backup (it builds each table as its
// definition comes, each index at the end): up to `Ahead` bytes wait in memory for it, so the
// backup goes on at its own pace and is whole long before the restore ends, instead of the two
// taking as long as one after the other. A restore that ended takes no more, and the file is still
// written whole; a file that cannot be written ends the carrying, and so the backup. The thread
// never blocks on either gbak: it waits in poll, which Stop also wakes, so the copy's limits can
// end both halves and then join it.
struct TBackupCarrier {
    size_t Ahead = 0;
    TFd From, File, To;
    TPipe StopSignal{false};
    QString FileError;
    std::atomic<qint64> Moved{0};             // bytes read from the backup and written to the restore
    std::atomic<bool> WaitingOnRestore{false};  // holding all it may, the backup kept waiting on the restore
    std::atomic<bool> BackupRead{false};        // the backup's end came and its file is whole
    std::atomic<bool> Done{false};
    std::thread Thread;

    void Start()
    {
        for (int fd : {From.Get(), To.Get()})
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        Thread = std::thread([this] {
            // A restore that ended makes a write fail instead of ending the Updater.
            sigset_t pipeSignal;
            sigemptyset(&pipeSignal);
            sigaddset(&pipeSignal, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
            std::vector<char> buffer(1 << 20);
            std::deque<std::vector<char>> ahead;  // read, not yet taken by the restore
            size_t held = 0, offset = 0;          // bytes in `ahead`; taken of its first piece
            bool reading = true;
            for (;;) {
                const bool canRead = reading && held < std::max<size_t>(Ahead, 1);
                const bool writing = held > 0 && To.Get() >= 0;
                if (!canRead && !writing && !reading)
                    break;  // the backup ended and the restore has every byte (or ended)
                WaitingOnRestore = reading && !canRead;
                pollfd ready[3];
                int count = 0, readAt = -1, writeAt = -1;
                if (canRead) {
                    readAt = count;
                    ready[count++] = {From.Get(), POLLIN, 0};
                }
                if (writing) {
                    writeAt = count;
                    ready[count++] = {To.Get(), POLLOUT, 0};
                }
                const int stopAt = count;
                ready[count++] = {StopSignal.Read.Get(), POLLIN, 0};
                if (::poll(ready, nfds_t(count), -1) < 0) {
                    if (errno == EINTR)
                        continue;
                    break;
                }
                if (ready[stopAt].revents != 0)
                    break;  // the copy was given up
                if (writeAt >= 0 && ready[writeAt].revents != 0) {
                    const std::vector<char>& piece = ahead.front();
                    const ssize_t n = ::write(To.Get(), piece.data() + offset, piece.size() - offset);
                    if (n > 0) {
                        offset += size_t(n);
                        held -= size_t(n);
                        Moved += n;
                        if (offset == piece.size()) {
                            ahead.pop_front();
                            offset = 0;
                        }
                    } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                        To.Close();  // the restore ended: its own outcome says how
                        ahead.clear();
                        held = offset = 0;
                    }
                }
                if (readAt >= 0 && ready[readAt].revents != 0) {
                    const ssize_t n = ::read(From.Get(), buffer.data(), buffer.size());
                    if (n < 0 && (errno == EAGAIN || errno == EINTR))
                        continue;
                    if (n <= 0) {  // the backup ended (its own outcome says how)
                        reading = false;
                        From.Close();
                        if (!File.Close())
                            FileError = errnoText();
                        if (!FileError.isEmpty())
                            break;
                        BackupRead = true;
                        continue;
                    }
                    Moved += n;
                    if (!GravaTudo(File.Get(), buffer.data(), size_t(n))) {
                        FileError = errnoText();
                        break;
                    }
                    if (To.Get() >= 0) {
                        ahead.emplace_back(buffer.data(), buffer.data() + n);
                        held += size_t(n);
                    }
                }
            }
            WaitingOnRestore = false;
            From.Close();
            To.Close();  // the restore reads to the end
            if (File.Get() >= 0 && !File.Close() && FileError.isEmpty())
                FileError = errnoText();
            Done = true;
        });
    }
    // Ends the carrying at once: each gbak then finds its pipe closed.
    void Stop()
    {
        if (StopSignal.Write.Get() >= 0) {
            const char byte = 0;
            [[maybe_unused]] const ssize_t n = ::write(StopSignal.Write.Get(), &byte, 1);
        }
    }
    void Join()
    {
        if (Thread.joinable())
            Thread.join();
    }
};

// Whether a streamed copy still moves: the bytes carried and each gbak's own reads and writes
// (the restore builds its indexes after the last byte came). No change for the stall limit of the
// half the copy waits on (`stall`, `restoreStall`) is a stall; `total` bounds the whole copy. The
// half named is the one the copy waits on.
class TCopyWatch {
public:
    TCopyWatch(const TBackupCarrier& carrier, std::chrono::milliseconds stall, std::chrono::milliseconds restoreStall,
               std::chrono::milliseconds total)
        : m_carrier(carrier), m_stall(stall), m_restoreStall(restoreStall), m_total(total), m_deadline(total)
    {
        m_still.start();
    }
    // Raises the message of a copy given up; `waited` is the gbak waited on (the restore when alone),
    // `other` the other half.
    void Check(const QProcess& waited, const QString& waitedTask, const QProcess* other, const QString& otherTask)
    {
        const qint64 now = m_carrier.Moved + ioOf(waited) + (other ? ioOf(*other) : 0);
        if (now != m_last) {
            m_last = now;
            m_still.restart();
        }
        const bool onRestore = !other || m_carrier.WaitingOnRestore;
        const QString task = other && m_carrier.WaitingOnRestore ? otherTask : waitedTask;
        const std::chrono::milliseconds stall = onRestore ? m_restoreStall : m_stall;
        if (m_still.hasExpired(stall.count()))
            throw TFbError(MensagemSemProgresso(gbakProgram(), stall, task), {});
        if (m_deadline.hasExpired())
            throw TFbError(MensagemEsperaEsgotada(gbakProgram(), m_total, task), {});
    }

private:
    // What the child read and wrote so far; where the system does not say, a value that always
    // changes, so that only the total limit bounds it.
    qint64 ioOf(const QProcess& child)
    {
        if (child.state() == QProcess::NotRunning)
            return 0;
        QFile io(QStringLiteral("/proc/%1/io").arg(child.processId()));
        if (!io.open(QIODevice::ReadOnly))
            return ++m_unknown;
        qint64 sum = 0;
        for (const QByteArray& line : io.readAll().split('\n'))
            if (line.startsWith("rchar:") || line.startsWith("wchar:"))
                sum += line.mid(6).trimmed().toLongLong();
        return sum;
    }

    const TBackupCarrier& m_carrier;
    std::chrono::milliseconds m_stall, m_restoreStall, m_total;
    QDeadlineTimer m_deadline;
    QElapsedTimer m_still;
    qint64 m_last = -1;
    qint64 m_unknown = 0;
};

// The caller's own work beside a gbak: what it raises waits until the gbak ended.
std::exception_ptr besideGbak(const std::function<void()>& work)
{
    if (work) {
        try {
            work();
        } catch (...) {
            return std::current_exception();
        }
    }
    return {};
}

}  // namespace

void TDatabaseServices::BackupAndRestore(const QString& database, const QString& backupFile, const QString& copy,
                                         const TRestoreLayout& layout, const std::function<void()>& backupWhole)
{
    TMarquee marquee(m_form);
    // The restore makes the copy new: the engine follows a link at its name, and writing over a
    // file would write through one.
    if (!ClearName(copy))
        throw TFbError(QStringLiteral("Removendo %1: %2").arg(copy, errnoText()), {});
    if (ConnectionTarget(RunState().Settings.Server).Local) {
        CopyInGbak(database, backupFile, copy, layout, backupWhole);
        return;
    }
    // The server writes the backup itself, into a file the run makes new first (a link or anything
    // else at its name goes), 0600 and the server's user's: the payroll is nobody else's to read
    // while the server writes it. Unknown that user, the server makes the file; the whole backup is
    // then made 0600 where this user may.
    const QString partial = backupFile + PartialSuffix;
    if (ServerUser) {
        const int fd = CreatePrivateFile(partial);
        if (fd < 0 || (*ServerUser != ::geteuid() && ::fchown(fd, *ServerUser, gid_t(-1)) != 0)) {
            const QString reason = errnoText();
            if (fd >= 0) {
                ::close(fd);
                QFile::remove(partial);
            }
            throw TBackupFailure(TFbError(QStringLiteral("Criando %1 para o servidor: %2").arg(partial, reason), {}));
        }
        ::close(fd);
    } else {
        QFile::remove(partial);
    }
    try {
        Service()->Backup(database, partial);
    } catch (const TFbError& e) {
        throw TBackupFailure(e);
    }
    nameWholeBackup(backupFile);
    QFile::setPermissions(backupFile, QFile::ReadOwner | QFile::WriteOwner);
    const auto service = Service();
    service->WhileRunning = backupWhole;
    try {
        service->Restore(backupFile, copy, false, layout);
    } catch (...) {
        // The server may refuse the restore at its start, before its work ran, or say it in the
        // restore's output, after: whichever comes first, the backup is whole, its work runs, and
        // the restore's failure is what the caller gets, as on the local engine.
        if (const auto work = std::exchange(service->WhileRunning, nullptr))
            besideGbak(work);  // what the work raised gives way to the restore's failure
        throw;
    }
}

// The local engine's backup and restore each run in a gbak of their own: a full disk, or any
// failure the engine does not survive, ends that process with its message, never the Updater,
// which then says so and gives the live database back.
void TDatabaseServices::RestoreInGbak(const QString& backupFile, const QString& database, bool replace,
                                      const TRestoreLayout& layout, const std::function<void()>& meanwhile)
{
    QProcess gbak;
    const QString task = QStringLiteral("restauração de ") + database;
    const auto end = qScopeGuard([&] { endChild(gbak, task); });  // also on a stop asked meanwhile
    startGbak(gbak, Login(), restoreArguments(backupFile, database, replace, layout), QStringLiteral("restaurar ") + database);
    const std::exception_ptr failed = besideGbak(meanwhile);
    finishGbak(gbak, LimiteServico, [this] { m_form.Poll(); }, task);
    if (failed)
        std::rethrow_exception(failed);
}

// Every half of the copy is bounded: a gbak that stops moving (stopped, hung, never reading) or
// outlasts the limit ends the copy, and both gbaks are ended in order (their pipes closed first)
// before the carrier is joined.
void TDatabaseServices::CopyInGbak(const QString& database, const QString& backupFile, const QString& copy,
                                   const TRestoreLayout& layout, const std::function<void()>& backupWhole)
{
    TBackupCarrier carrier;
    const QString partial = backupFile + PartialSuffix;
    carrier.File.Reset(CreatePrivateFile(partial));  // new, 0600: never through a link planted at its name
    if (carrier.File.Get() < 0)
        throw TBackupFailure(TFbError(QStringLiteral("Criando %1: %2").arg(partial, errnoText()), {}));
    TPipe fromBackup, toRestore;
    QProcess restore, backup;
    const QString backupTask = QStringLiteral("cópia de segurança de ") + database;
    const QString restoreTask = QStringLiteral("restauração de ") + copy;
    const auto endAll = qScopeGuard([&] {
        carrier.Stop();
        endChild(backup, backupTask);
        endChild(restore, restoreTask);
        carrier.Join();
    });
    // the local engine takes the owner's name without a password
    startGbak(restore, RestoreOwner.isEmpty() ? Login() : TFbLogin{RestoreOwner, {}},
              restoreArguments(QStringLiteral("stdin"), copy, false, layout), QStringLiteral("restaurar ") + copy,
              toRestore.Read.Get());
    try {
        // -nodbtriggers: the database's own triggers never run with the administrator's rights; -g:
        // the rows are the same without the garbage collection, which only cleans the source
        startGbak(backup, Login(),
                  {QStringLiteral("-b"), QStringLiteral("-nt"), QStringLiteral("-nodbtriggers"), QStringLiteral("-g"), database,
                   QStringLiteral("stdout")},
                  QStringLiteral("fazer o backup de ") + database, -1, fromBackup.Write.Get());
    } catch (const TFbError& e) {
        throw TBackupFailure(e);
    }
    // The children hold their own ends now: each side sees the other's end.
    fromBackup.Write.Close();
    toRestore.Read.Close();
    carrier.From.Reset(fromBackup.Read.Release());
    carrier.To.Reset(toRestore.Write.Release());
    carrier.Ahead = AdiantamentoDaCopia;
    carrier.Start();

    // A stalled restore while the backup is waited on ends the copy as a restore's failure.
    const auto& proprio = LimiteSemProgressoRestauracao;
    TCopyWatch watch(carrier, LimiteSemProgresso,
                     proprio && QFileInfo(copy).fileName() == proprio->first ? proprio->second : LimiteSemProgresso,
                     LimiteServico);
    bool restoreStalled = false;
    std::exception_ptr backupFailed;
    try {
        finishGbak(
            backup, LimiteServico,
            [&] {
                m_form.Poll();
                restoreStalled = carrier.WaitingOnRestore;
                watch.Check(backup, backupTask, &restore, restoreTask);
            },
            backupTask);
    } catch (...) {
        if (restoreStalled)
            throw;
        backupFailed = std::current_exception();
        carrier.Stop();
        endChild(backup, backupTask);
    }
    // The backup's last bytes reach its file under the same watch; the restore takes what is left
    // of them while the caller's work runs beside it.
    while (!carrier.BackupRead && !carrier.Done) {
        m_form.Poll();
        watch.Check(restore, restoreTask, nullptr, {});
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!carrier.BackupRead)
        carrier.Join();
    if (!carrier.FileError.isEmpty())
        throw TBackupFailure(TFbError(QStringLiteral("Gravando %1: %2").arg(partial, carrier.FileError), {}));
    if (backupFailed) {
        try {
            std::rethrow_exception(backupFailed);
        } catch (const TFbError& e) {
            throw TBackupFailure(e);
        }
    }
    nameWholeBackup(backupFile);

    const std::exception_ptr failed = besideGbak(backupWhole);
    finishGbak(
        restore, LimiteServico,
        [&] {
            m_form.Poll();
            watch.Check(restore, restoreTask, nullptr, {});
        },
        restoreTask);
    if (failed)
        std::rethrow_exception(failed);
}
