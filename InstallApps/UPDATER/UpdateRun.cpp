#include "UpdateRun.h"

#include "DatabaseServices.h"
#include "IBRestMain.h"
#include "FileVersion.h"
#include "Interaction.h"
#include "OfficeCode.h"
#include "PastaPrivada.h"
#include "PrivateFiles.h"
#include "ProgramFiles.h"
#include "ScriptArchives.h"
#include "TableRefresh.h"
#include "Unitlog.h"

#include "compare/FbConnection.h"
#include "compare/TableDataComparer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QDate>
#include <QStorageInfo>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#include <optional>
#include <utility>
#include <vector>

const QString ReferenceDatabaseFile = QStringLiteral("folha-referencia.fdb");
const QString NewDatabaseFile = QStringLiteral("folha-nova.fdb");

namespace {

QString messageOf(const std::exception& e) { return QString::fromLocal8Bit(e.what()); }

// Said of the office's body the run wrote back from the text the database keeps of it.
const QString WrittenBackWords =
    QStringLiteral(" (escrito de novo pela atualização a partir do texto que a base de dados guarda dele)");

// The hourglass while the run works, on every way out.
struct TBusyCursor {
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
};

// Both files stay, under each other's names, in one step of the file system.
bool exchangeFiles(const QString& a, const QString& b)
{
    return ::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD, QFile::encodeName(b).constData(),
                       RENAME_EXCHANGE) == 0;
}

// The programs of this machine that have the file open, as far as this user may see them:
// "folha (processo 4242)".
QStringList programsHolding(const QString& file)
{
    QStringList holders;
    const QByteArray target = QFile::encodeName(QFileInfo(file).canonicalFilePath());
    if (target.isEmpty())
        return holders;
    const QString own = QString::number(::getpid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (pid == own || pid.isEmpty() || !std::all_of(pid.begin(), pid.end(), [](QChar c) { return c.isDigit(); }))
            continue;
        const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
        for (const QString& fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            char link[4096];
            const ssize_t n = ::readlink(QFile::encodeName(fds + u'/' + fd).constData(), link, sizeof link);
            if (n != target.size() || std::memcmp(link, target.constData(), std::size_t(n)) != 0)
                continue;
            QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
            const QString name = comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed() : QString();
            holders << QStringLiteral("%1 (processo %2)").arg(name.isEmpty() ? QStringLiteral("programa") : name, pid);
            break;
        }
    }
    return holders;
}

std::function<void(const QString&)>& checkpointHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

std::function<qint64(const QString&)>& freeSpaceHook()
{
    static std::function<qint64(const QString&)> hook;
    return hook;
}

}  // namespace

QString ShippedFolder()
{
    const QString configured = qEnvironmentVariable("FOLHA_UPDATER_SHIPPED_DIR");
    return configured.isEmpty() ? QCoreApplication::applicationDirPath() : configured;
}

int CompareReleases(const QString& a, const QString& b)
{
    const QStringList x = a.trimmed().section(QLatin1Char('+'), 0, 0).split(QLatin1Char('.'));
    const QStringList y = b.trimmed().section(QLatin1Char('+'), 0, 0).split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i) {
        const QString p = x.value(i), q = y.value(i);
        bool okP = false, okQ = false;
        const qlonglong n = p.toLongLong(&okP), m = q.toLongLong(&okQ);
        const int c = okP && okQ ? (n < m ? -1 : n > m ? 1 : 0) : p.compare(q);
        if (c != 0)
            return c;
    }
    return 0;
}

TReleaseOrder OrderOfReleases(const QString& database, const QString& release, const QStringList& history)
{
    const QString d = database.trimmed(), r = release.trimmed();
    if (d == r)
        return TReleaseOrder::Same;
    if (d.isEmpty())
        return TReleaseOrder::Earlier;  // a database from before releases were written down
    if (CompareReleases(d, r) > 0)
        return TReleaseOrder::Later;
    if (history.contains(d))
        return TReleaseOrder::Earlier;
    // A bare number, as every build wrote before the structure's release named its scripts: one of
    // the history's releases of that number.
    const bool bare = !d.contains(u'+') && std::any_of(history.begin(), history.end(), [&](const QString& h) {
        return h.contains(u'+') && h.section(u'+', 0, 0) == d;
    });
    return bare ? TReleaseOrder::Earlier : TReleaseOrder::Unknown;
}

QStringList ParseReleaseHistory(const QByteArray& text)
{
    QStringList releases;
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            releases << line;
    }
    return releases;
}

QString SafetyBackupName(const QString& folder, const QString& release, const QDate& day)
{
    // The release as a part of a file name: what could not be one becomes "_".
    QString part;
    for (const QChar c : release.trimmed())
        part += c.isLetterOrNumber() || c == u'.' || c == u'+' || c == u'_' ? c : u'_';
    const QString stem = SafetyBackupPrefix + (part.isEmpty() ? QString() : u'-' + part) + u'-' +
                         day.toString(QStringLiteral("yyyy-MM-dd"));
    const QDir dir(folder);
    for (int n = 1;; ++n) {
        const QString name = stem + (n == 1 ? QString() : QStringLiteral("-%1").arg(n)) + QStringLiteral(".fbk");
        struct stat st {};
        if (::lstat(QFile::encodeName(dir.filePath(name)).constData(), &st) != 0 && errno == ENOENT)
            return name;
    }
}

QString RowsInWords(qlonglong rows)
{
    return rows < 0    ? QStringLiteral("linhas não contadas")
           : rows == 0 ? QStringLiteral("vazia")
           : rows == 1 ? QStringLiteral("1 linha")
                       : QStringLiteral("%1 linhas").arg(rows);
}

QStringList SafetyBackups(const QString& folder)
{
    QStringList names;
    for (const QFileInfo& file : QDir(folder).entryInfoList({SafetyBackupPrefix + QStringLiteral("-*.fbk")}, QDir::Files | QDir::System,
                                                          QDir::Time | QDir::Reversed))
        if (!file.isSymLink())
            names << file.fileName();
    return names;
}

bool IsLocalServer(const QString& server)
{
    if (ConnectionTarget(server).Local)
        return true;
    const QString host = server.section(QLatin1Char('/'), 0, 0).toLower();
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost") || host == QLatin1String("::1");
}

namespace {

const QString WorkFolderPrefix = QStringLiteral("folha-atualizacao-");

QFileInfoList unfinishedSafetyBackups(const QString& folder)
{
    return QDir(folder).entryInfoList({SafetyBackupPrefix + QStringLiteral("-*.fbk") + PartialSuffix}, QDir::Files | QDir::System);
}

// Removes the leftovers of runs killed before they removed their folder: named for their process
// id and a suffix ("<pid>-XXXXXX"), removed once that process is gone, and only when the folder is
// this user's (checked on the open folder); nothing in them is followed. In a shared temporary
// folder another user may have put a folder, or a link, at such a name: it is left as it is. A
// user's own folder of runs ("folha-atualizacao-<uid>", no suffix) is no run's leftover, whatever
// process has that number: removing it took the folders of the user's runs still going.
void removeLeftovers(const QString& folder, const QString& prefix)
{
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0)
        return;
    for (const QString& name : QDir(folder).entryList({prefix + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString run = name.mid(prefix.size());
        if (!run.contains(u'-'))
            continue;
        bool ok = false;
        const pid_t pid = pid_t(run.section(u'-', 0, 0).toLongLong(&ok));
        if (ok && pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH)
            RemovePastaPropria(dir, QFile::encodeName(name));
    }
    ::close(dir);
}

// The run's private folder (the reference's copy) lies in a folder of this user alone under the
// temporary one, made as the engine's lock folder is, and carries its process id: a run killed
// before it removed the folder leaves it to the next run. Empty, with the reason in *why, when that
// folder is refused.
QString workFolderTemplate(QString* why)
{
    const QString temp = QDir::tempPath();
    removeLeftovers(temp, WorkFolderPrefix);  // where older releases kept them
    const QString parent = temp + u'/' + WorkFolderPrefix + QString::number(::geteuid());
    QString reason;
    if (!PreparaPastaPrivada(parent, &reason)) {
        *why = QStringLiteral("A pasta de trabalho %1 %2; remova-a ou defina TMPDIR com uma pasta sua.").arg(parent, reason);
        return {};
    }
    removeLeftovers(parent, QString());
    return parent + u'/' + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX");
}

// The engine's online validation attaches with the database's own triggers on: it would run the
// office's triggers on connecting and disconnecting with the administrator's rights. Those active
// are made inactive around it, on the new file before it takes the live one's place, and given
// back as they were. The trigger names, each on its own line.
QStringList setDatabaseTriggers(const QString& database, const TFbLogin& login, const QStringList& active)
{
    TFbAttachment db = TFbAttachment::Attach(database, login);
    QStringList names = active;
    if (names.isEmpty()) {
        const QString listed = db.Text(QStringLiteral("SELECT LIST(TRIM(RDB$TRIGGER_NAME), ASCII_CHAR(10)) FROM RDB$TRIGGERS "
                                                      "WHERE RDB$RELATION_NAME IS NULL AND RDB$TRIGGER_INACTIVE = 0"));
        names = listed.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    for (const QString& name : std::as_const(names))
        db.Execute(QStringLiteral("ALTER TRIGGER \"%1\" %2")
                       .arg(QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")),
                            active.isEmpty() ? QStringLiteral("INACTIVE") : QStringLiteral("ACTIVE")));
    db.Detach();
    return names;
}

}  // namespace

TUpdateRun::TUpdateRun(TIBRestMainForm& form, TSchemaUpgrade& upgrade) : m_form(form), m_upgrade(upgrade)
{
    const QString work = workFolderTemplate(&m_workError);
    if (!work.isEmpty())
        m_work.emplace(work);
}

QString TUpdateRun::ServerFile(const QString& name) const { return RunState().DatabasePath + name; }

QString TUpdateRun::Address(const QString& file) const { return ConnectionTarget(RunState().Settings.Server).Database(file); }

void TUpdateRun::Banner(const QString& title)
{
    for (const QString& line : {QStringLiteral(" "), QStringLiteral(" "), title, QStringLiteral(" "), QStringLiteral(" ")})
        LogLine(line);
}

// A full disk, as gbak and the engine say it in English (a server's services without the system's
// reason), said to the user with what to do.
QString TUpdateRun::InUsersWords(const QString& line) const
{
    static const QString full[] = {QStringLiteral("No space left on device"), QStringLiteral("free disk space exhausted")};
    static const QString writeFailed = QStringLiteral("I/O error during \"write\"");
    const QString folder = RunState().DatabasePath.isEmpty() ? QFileInfo(RunState().Settings.MainDatabase).absolutePath()
                                                             : RunState().DatabasePath;
    QString said = line;
    for (const QString& words : full)
        said.replace(words, QStringLiteral("não há mais espaço livre no disco"), Qt::CaseInsensitive);
    if (said != line)
        return said + QStringLiteral("\nO disco de %1 ficou cheio durante a atualização: libere espaço nele e execute a "
                                     "atualização novamente.")
                          .arg(folder);
    if (!line.contains(writeFailed, Qt::CaseInsensitive))
        return line;
    said.replace(writeFailed, QStringLiteral("erro de gravação (\"write\")"), Qt::CaseInsensitive);
    return said + QStringLiteral("\nO disco de %1 não pôde ser gravado durante a atualização: veja se há espaço livre nele (e "
                                 "se o usuário do servidor do Firebird pode gravar ali) e execute a atualização novamente.")
                      .arg(folder);
}

void TUpdateRun::Fail(const QString& line)
{
    auto& run = RunState();
    run.RunFailed = true;
    LogLine(line);
    NoteFailure(InUsersWords(line));
    if (!GiveBack() && !ForcedEnd() && m_journal.Marked()) {
        // Held by another program, say: its note lets the next start give it back.
        const QString later = m_exchanged ? QStringLiteral("A base de dados não pôde ser liberada agora; a próxima abertura do "
                                                           "Folha ou do Atualizador a libera, já atualizada.")
                                          : QStringLiteral("A base de dados não pôde ser devolvida agora; a próxima abertura do "
                                                           "Folha ou do Atualizador a devolve como estava.");
        LogLine(later);
        run.FailureReason += u'\n' + later;
        // The live file was never written: the copies beside it would only take the next run's room.
        if (!m_exchanged)
            RemoveWhatTheRunMade();
    }
    NameSafetyBackup();
    HaltRun(1);
}

bool TUpdateRun::GiveBack()
{
    if (ForcedEnd())
        return false;  // the engine is down: the journal lets the next start do it
    if (!TDatabaseServices(m_form).ReopenLiveDatabase(m_liveReadOnly))
        return false;
    m_journal.Clear();
    RemoveWhatTheRunMade();
    m_journal.Remove(RunState().Settings.MainDatabase);
    return true;
}

void TUpdateRun::Stopped()
{
    auto& run = RunState();
    run.RunFailed = true;
    LogLine(StopLine());
    QString outcome = QStringLiteral("A base de dados não foi alterada.");
    if (!m_journal.Marked())
        m_journal.Remove(run.Settings.MainDatabase);  // the live database was never taken out of use
    else if (GiveBack())
        outcome = QStringLiteral("A base de dados foi devolvida como estava, sem alterações.");
    else
        outcome = QStringLiteral("A base de dados não pôde ser devolvida agora; a próxima abertura do Folha ou do "
                                 "Atualizador a devolve como estava.");
    LogLine(outcome);
    NoteFailure(StopLine() + u' ' + outcome);
    NameSafetyBackup();
    HaltRun(1);
}

// A safety backup is offered only as what it is: this run's, written whole and kept, or else the
// newest an earlier run left.
void TUpdateRun::NameSafetyBackup()
{
    if (!m_safetyBackup.isEmpty() && m_made.contains(m_safetyBackup) && QFileInfo::exists(ServerFile(m_safetyBackup))) {
        LogLine(QStringLiteral("Backup de seguranca: ") + ServerFile(m_safetyBackup) +
                QStringLiteral(" (para voltar a ele: gbak -c, num arquivo novo)"));
        return;
    }
    const QStringList earlier = SafetyBackups(RunState().DatabasePath);
    if (earlier.isEmpty())
        return;
    const QFileInfo backup(ServerFile(earlier.last()));
    LogLine(QStringLiteral("Backup de seguranca de uma execucao anterior (nao desta): %1, de %2")
                .arg(backup.filePath(), backup.lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm"))));
}

// What the office added to its database stays, and the office reads which, as it reads the backups.
void TUpdateRun::NoteOwnObjects()
{
    if (!m_upgrade.Shipped.BroughtBack.isEmpty()) {
        const QString notice = QStringLiteral("Objetos do sistema que a versão desta base de dados trazia e que faltavam nela "
                                              "foram criados de novo pela atualização: %1.")
                                   .arg(ObjectsInWords(m_upgrade.Shipped.BroughtBack));
        LogLine(notice);
        RunState().Notices << notice;
    }
    for (const QString& notice : std::as_const(m_upgrade.Changes)) {
        LogLine(notice);
        RunState().Notices << notice;
    }
    if (m_upgrade.Kept.isEmpty())
        return;
    // Said as they are in the new file: the rows its tables hold now, the bodies written back as such.
    QStringList kept = m_upgrade.Kept;
    if (!m_upgrade.KeptTables.isEmpty()) {
        const auto& s = RunState().Settings;
        try {
            TFbAttachment live = TFbAttachment::Attach(Address(s.MainDatabase), {s.User, s.Password});
            for (const QString& table : std::as_const(m_upgrade.KeptTables)) {
                const QString named = QStringLiteral("tabela %1 (").arg(table);
                const QString rows = live.Text(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString(table).replace(u'"', QStringLiteral("\"\""))));
                for (QString& entry : kept)
                    if (entry.startsWith(named))
                        entry = named + RowsInWords(rows.toLongLong()) + u')';
            }
        } catch (const std::exception& e) {
            LogLine(QStringLiteral("Contando as linhas das tabelas próprias: ") + messageOf(e));
        }
    }
    for (QString& entry : kept)
        if (m_upgrade.WrittenBack.contains(entry))
            entry += WrittenBackWords;
    const QString notice = QStringLiteral("Objetos próprios desta base de dados, que a versão não tem nem descarta, "
                                          "ficaram na base de dados atualizada: %1.")
                               .arg(kept.join(QStringLiteral(", ")));
    LogLine(notice);
    RunState().Notices << notice;
}

// After success the backups stay beside the database: the user is told which, and their room.
void TUpdateRun::NoteKeptBackups()
{
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    // This run's first, then those of earlier runs, newest first: each the database before a run.
    std::vector<std::pair<QString, QString>> backups;
    QStringList earlier = SafetyBackups(RunState().DatabasePath);
    earlier.removeAll(m_safetyBackup);
    std::reverse(earlier.begin(), earlier.end());
    if (!m_safetyBackup.isEmpty())
        backups.emplace_back(m_safetyBackup, QStringLiteral("a base de dados antes desta atualização"));
    for (const QString& name : std::as_const(earlier))
        backups.emplace_back(name, QStringLiteral("a base de dados antes de uma atualização anterior"));
    backups.emplace_back(UpgradedBackupFile, QStringLiteral("a base de dados atualizada"));
    QStringList kept;
    for (const auto& [name, what] : backups) {
        const QFileInfo file(ServerFile(name));
        if (file.exists())
            kept << QStringLiteral("%1 (%2, %3)").arg(name, what, brazil.formattedDataSize(file.size(), 1, QLocale::DataSizeTraditionalFormat));
    }
    if (kept.isEmpty())
        return;
    const QString notice = QStringLiteral("Ficam ao lado da base de dados, em %1, as cópias de segurança: %2.")
                               .arg(RunState().DatabasePath, kept.join(QStringLiteral("; ")));
    LogLine(notice);
    RunState().Notices << notice;
}

// The live file was never written, so nothing the run wrote is needed any more; left behind, the
// files would only take the room the next run needs.
void TUpdateRun::RemoveWhatTheRunMade()
{
    if (m_exchanged)
        return;  // the old live file lies under the new one's name
    LetGo(m_referenceOpen);
    LetGo(m_freshOpen);
    if (m_made.contains(WorkingCopyFile) && QFileInfo::exists(ServerFile(WorkingCopyFile))) {
        try {
            DropWorkingCopy();
        } catch (const std::exception& e) {
            LetGo(m_workingOpen);
            LogLine(QStringLiteral("Apagando base temporária ") + messageOf(e));
        }
    }
    QStringList removed;
    for (const QString& name : std::as_const(m_made))
        if (QFile::remove(ServerFile(name)) || name == WorkingCopyFile)
            removed << name;
    m_made.clear();
    if (m_work)
        m_work->remove();
    if (!removed.isEmpty())
        LogLine(QStringLiteral("Arquivos desta execucao removidos: ") + removed.join(QStringLiteral(", ")));
}

void TUpdateRun::RunUpdate()
{
    TBusyCursor busy;
    m_clock.start();
    auto& run = RunState();
    if (!IsLocalServer(run.Settings.Server)) {
        // The new file takes the live one's place by renaming: only where the files are.
        run.RunFailed = true;
        LogLine(QStringLiteral("Atualizacao somente no servidor: execute o modo S no proprio servidor."));
        HaltRun(1);
    }
    try {
        VerifyShipped();
        Acquire();
        CheckOfficeCode(Address(run.Settings.MainDatabase));
        CheckFreeSpace();
        Lock();
        Checkpoint("travada");
        // what the clerks committed while the lock waited for them is what the copy takes
        CheckOfficeCode(Address(run.Settings.MainDatabase));
        CopyLive();
        CheckOfficeCode(Address(ServerFile(WorkingCopyFile)));
        // before the run's first write into the copy: the migration, the comparison, the rows, VERSAO
        SetOfficeTableTriggers(false);
        Checkpoint("copia");
        Banner(QStringLiteral("3° passo comparacao de base de dados"));
        CompareAndApply();
        Checkpoint("comparada");
        RebuildProceduresAndTriggers();
        Checkpoint("procedimentos");
        Banner(QStringLiteral("5° passo atualizacao de tabelas"));
        RefreshTables();
        WriteRelease();
        SetOfficeTableTriggers(true);
        Checkpoint("tabelas");
        ReplaceLive();
        Checkpoint("substituida");
        UploadProgramFiles();
        m_journal.Remove(run.Settings.MainDatabase);
        NoteOwnObjects();
        NoteKeptBackups();
        Checkpoint("fim");
    } catch (const TRunStopped&) {
        Stopped();
    }
    if (StopSignal() != 0) {
        const QString notice = QStringLiteral("O pedido para terminar chegou quando a base de dados nova já tomava o lugar "
                                              "da anterior, o que não se desfaz: a atualização foi concluída.");
        LogLine(notice);
        run.Notices << notice;
    }
    m_form.close();
    LogLine(QStringLiteral("fim do update"));
}

// The whole release is the supplier's, before the first step: nothing runs from a release that
// would fail, or that someone else made, halfway through.
void TUpdateRun::VerifyShipped()
{
    try {
        m_shipped = VerifyRelease(ShippedFolder());
        m_history = ParseReleaseHistory(m_shipped.at(ReleaseHistoryFile));
    } catch (const std::exception& e) {
        RunState().RunFailed = true;
        const QString line = QStringLiteral("Os arquivos da versão foram recusados: %1.").arg(messageOf(e));
        LogLine(line);
        NoteFailure(line);
        HaltRun(1);
    }
}

// One run at a time on a live database: a second one would work on the first one's copy and give
// the live database back to its users while the first still copies it.
void TUpdateRun::Acquire()
{
    auto& run = RunState();
    m_serverUser = ServerUser();
    // The server writes the copies as its own user; only that user or root may keep them private
    // and put the new file in the live one's place: another user's run would fail at the swap.
    QString refusal;
    if (m_serverUser && *m_serverUser != ::geteuid() && ::geteuid() != 0)
        refusal = QStringLiteral("O servidor do Firebird roda como o usuário %1 e o Atualizador como %2: só o usuário %1 (ou o "
                                 "root) pode gravar as cópias da base de dados só para si e trocar a base pela atualizada. "
                                 "Execute o Atualizador como o usuário %1 (ou como root); nada foi feito.")
                      .arg(DonoDaPasta(*m_serverUser), DonoDaPasta(::geteuid()));
    else
        refusal = DatabaseFolderRefusal(run.Settings.MainDatabase, m_serverUser);
    if (!refusal.isEmpty()) {
        run.RunFailed = true;
        LogLine(refusal);
        NoteFailure(refusal);
        HaltRun(1);
    }
    if (const QString live = LiveDatabaseRefusal(); !live.isEmpty()) {
        run.RunFailed = true;
        LogLine(live);
        NoteFailure(live);
        HaltRun(1);
    }
    if (const QString planted = PlantedFolderRefusal(); !planted.isEmpty()) {
        run.RunFailed = true;
        LogLine(planted);
        NoteFailure(planted);
        HaltRun(1);
    }
    QString error;
    if (!m_journal.Acquire(run.Settings.MainDatabase, &error)) {
        run.RunFailed = true;
        LogLine(error.isEmpty() ? QStringLiteral("Outra atualizacao desta base de dados esta em andamento.")
                                : QStringLiteral("Criando ") + TRunJournal::PathFor(run.Settings.MainDatabase) +
                                      QStringLiteral(": ") + error);
        if (error.isEmpty())
            NoteFailure(UpdateInProgressRefusal(run.Settings.MainDatabase));
        HaltRun(1);
    }
}

// A piece of the office's code that reaches outside its database would run with the administrator's
// rights at the run's first write (a table trigger on VERSAO, say) or read (a view over a
// procedure): the run stops before its first statement, naming each piece and whose file it is.
void TUpdateRun::CheckOfficeCode(const QString& database)
{
    auto& run = RunState();
    const auto& s = run.Settings;
    QString refusal;
    try {
        cmp::FbConnection judged;
        judged.settings() = {database, s.User, s.Password, {}, QStringLiteral("ISO8859_1"), 3};
        refusal = OfficeCodeRefusal(judged, s.MainDatabase);
        judged.setConnected(false);
    } catch (const std::exception& e) {
        refusal = QStringLiteral("Lendo o código da base de dados %1: %2").arg(s.MainDatabase, messageOf(e));
    }
    if (refusal.isEmpty())
        return;
    if (m_journal.Marked())
        Fail(refusal);  // locked: given back as it was, the copy removed
    run.RunFailed = true;
    LogLine(refusal);
    NoteFailure(refusal);
    HaltRun(1);
}

// The Updater runs with the administrator's rights, and a trigger whose body is not the release's
// is the office's code, whatever its name says: it fires at none of the run's writes. A failure in
// between throws the working copy away with them.
void TUpdateRun::SetOfficeTableTriggers(bool active)
{
    const auto& s = RunState().Settings;
    if (!active) {
        m_pausedTriggers.clear();
        if (m_reference.isEmpty())
            return;  // the comparison says why
        try {
            cmp::FbConnection copy, reference;
            copy.settings() = {Address(ServerFile(WorkingCopyFile)), s.User, s.Password, {}, QStringLiteral("ISO8859_1"), 3};
            reference.settings() = {m_reference, s.User, s.Password, {}, QStringLiteral("ISO8859_1"), 3};
            m_pausedTriggers = OfficeTableTriggers(copy, reference);
            copy.setConnected(false);
            reference.setConnected(false);
        } catch (const std::exception& e) {
            Fail(QStringLiteral("Lendo os gatilhos próprios da base de dados: ") + messageOf(e));
        }
    }
    if (m_pausedTriggers.isEmpty())
        return;
    QStringList named;
    try {
        TFbAttachment db = TFbAttachment::Attach(Address(ServerFile(WorkingCopyFile)), {s.User, s.Password});
        // given back only where the run left them (a release's script may have made one of its own)
        const QStringList inactive =
            active ? db.Text(QStringLiteral("SELECT LIST(TRIM(RDB$TRIGGER_NAME), ASCII_CHAR(10)) FROM RDB$TRIGGERS WHERE "
                                            "RDB$TRIGGER_INACTIVE = 1"))
                         .split(u'\n', Qt::SkipEmptyParts)
                   : QStringList();
        for (const QString& trigger : std::as_const(m_pausedTriggers)) {
            const QString name = trigger.section(u'\t', 0, 0);
            if (active && !inactive.contains(name))
                continue;
            db.Execute(QStringLiteral("ALTER TRIGGER \"%1\" %2")
                           .arg(QString(name).replace(u'"', QStringLiteral("\"\"")),
                                active ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")));
            named << QStringLiteral("gatilho %1 da tabela %2").arg(name, trigger.section(u'\t', 1)) +
                         (active && m_upgrade.WrittenBack.contains(QStringLiteral("gatilho ") + name) ? WrittenBackWords
                                                                                                      : QString());
        }
        db.Detach();
    } catch (const std::exception& e) {
        Fail((active ? QStringLiteral("Reativando") : QStringLiteral("Desativando")) +
             QStringLiteral(" os gatilhos próprios da base de dados: ") + messageOf(e));
    }
    if (!active) {
        // the structure read ahead has them active: the comparison reads the copy itself
        m_upgrade.ForgetTargetAhead();
        LogLine(QStringLiteral("Gatilhos próprios desta base desativados durante toda a atualização: ") +
                named.join(QStringLiteral(", ")));
        return;
    }
    if (named.isEmpty())
        return;
    const QString notice = QStringLiteral("Gatilhos próprios desta base de dados não foram executados pela atualização: ficaram "
                                          "desativados enquanto ela gravava na base de dados e foram reativados depois: %1.")
                               .arg(named.join(QStringLiteral(", ")));
    LogLine(notice);
    RunState().Notices << notice;
}

// A folder at a name the run writes is not the run's to remove: the run stops before its first
// step, saying whose folder it is and what to do, instead of failing at that name after the copy.
QString TUpdateRun::PlantedFolderRefusal() const
{
    const QString live = RunState().Settings.MainDatabase;
    std::vector<std::pair<QString, QString>> names{
        {TRunJournal::PathFor(live), QStringLiteral("a anotação da atualização em andamento")},
        {ServerFile(WorkingCopyFile), QStringLiteral("a cópia de trabalho da base de dados")},
        {ServerFile(UpgradedBackupFile) + PartialSuffix, QStringLiteral("a cópia de segurança da base atualizada, enquanto é gravada")},
        {ServerFile(UpgradedBackupFile), QStringLiteral("a cópia de segurança da base atualizada")},
        {ServerFile(NewDatabaseFile), QStringLiteral("a base de dados nova")}};
    const QString folder = RunState().DatabasePath.isEmpty() ? QFileInfo(live).absolutePath() : RunState().DatabasePath;
    for (const QFileInfo& partial :
         QDir(folder).entryInfoList({SafetyBackupPrefix + QStringLiteral("-*.fbk") + PartialSuffix}, QDir::Dirs | QDir::NoDotAndDotDot))
        names.emplace_back(partial.filePath(), QStringLiteral("a cópia de segurança da base de dados antes da atualização, enquanto é gravada"));
    for (const auto& [path, what] : names) {
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            continue;
        return QStringLiteral("Há uma pasta de %1 em %2, nome em que a atualização grava %3. A atualização não apaga nem "
                              "grava pastas que não fez: mova-a ou renomeie-a e execute a atualização novamente.")
            .arg(DonoDaPasta(st.st_uid), QDir::cleanPath(path), what);
    }
    return {};
}

// What the live database is that the run cannot keep, before the first step: its SQL dialect,
// when not the system's 3 (the comparison and the release's scripts are dialect 3's), and its
// owner, when another login than the run's. The new file is the restore's login's: the local
// engine restores it in the owner's name (`m_liveOwner`); a server restores in the name of the
// login attached to it, and would ask for the owner's password, which the run does not have (and
// the owner may not read the release's reference): through a server such a database is refused.
QString TUpdateRun::LiveDatabaseRefusal()
{
    const auto& s = RunState().Settings;
    QStringList facts;
    try {
        TFbAttachment live = TFbAttachment::Attach(Address(s.MainDatabase), {s.User, s.Password});
        facts = live.Text(QStringLiteral("SELECT MON$SQL_DIALECT || ' ' || TRIM(MON$OWNER) FROM MON$DATABASE"))
                    .trimmed()
                    .split(u' ');
        live.Detach();
    } catch (const TFbError& e) {
        if (e.Has(FbNoDbTriggersDenied))
            return e.Message();
        LogLine(QStringLiteral("Dialeto e dono da base de dados: ") + e.Message());
        return {};  // what keeps the database from opening is said by the step that opens it
    } catch (const std::exception& e) {
        LogLine(QStringLiteral("Dialeto e dono da base de dados: ") + messageOf(e));
        return {};
    }
    if (facts.size() == 2 && facts.at(0) != QLatin1String("3"))
        return QStringLiteral("A base de dados %1 está no dialeto %2 do SQL, e o Folha trabalha só no dialeto 3, o das bases "
                              "que ele cria: a atualização não a converte, e nada foi feito. Se ela foi convertida ou "
                              "restaurada por outra ferramenta, restaure o último backup dela feito pelo Folha; senão, peça "
                              "ao suporte para passá-la ao dialeto 3 (gfix -sql_dialect 3, conferindo as colunas de data e "
                              "hora) e execute a atualização novamente.")
            .arg(s.MainDatabase, facts.at(0));
    m_liveOwner = facts.value(1);
    if (m_liveOwner.compare(s.User, Qt::CaseInsensitive) == 0)
        m_liveOwner.clear();
    if (m_liveOwner.isEmpty() || ConnectionTarget(s.Server).Local)
        return {};
    return QStringLiteral("A base de dados %1 é do usuário %2 do Firebird, que é o dono dela. Pelo servidor, a base atualizada "
                          "seria restaurada em nome de quem executa a atualização (%3), e %2 perderia o acesso de dono: a "
                          "atualização não a faz assim, e nada foi feito. Para atualizar mantendo o dono, feche o Folha em "
                          "todas as estações e execute a atualização no próprio servidor pelo motor local (modo M).")
        .arg(s.MainDatabase, m_liveOwner, s.User.toUpper());
}

// Through a server, the user its process runs as (it owns the files it writes, and may own their
// folder); none on this machine's own engine, or when the server does not say.
std::optional<uid_t> TUpdateRun::ServerUser()
{
    const auto& s = RunState().Settings;
    if (ConnectionTarget(s.Server).Local)
        return std::nullopt;
    try {
        TFbAttachment live = TFbAttachment::Attach(Address(s.MainDatabase), {s.User, s.Password});
        const QString pid =
            live.Text(QStringLiteral("SELECT MON$SERVER_PID FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
        live.Detach();
        struct stat st {};
        if (!pid.isEmpty() && ::stat(QFile::encodeName(QStringLiteral("/proc/") + pid.trimmed()).constData(), &st) == 0)
            return st.st_uid;
    } catch (const TFbError& e) {
        // a login the engine does not let keep the database's triggers from running is refused in
        // its own words here, at the run's first attachment, not by what the folder looks like
        if (e.Has(FbNoDbTriggersDenied)) {
            RunState().RunFailed = true;
            LogLine(e.Message());
            NoteFailure(e.Message());
            HaltRun(1);
        }
        LogLine(QStringLiteral("Usuario do servidor: ") + e.Message());
    } catch (const std::exception& e) {
        LogLine(QStringLiteral("Usuario do servidor: ") + messageOf(e));
    }
    return std::nullopt;
}

// The safety backup, the working copy, its backup and the new file lie beside the live one for a
// while: about three times its size.
void TUpdateRun::CheckFreeSpace()
{
    auto& run = RunState();
    const qint64 size = QFileInfo(run.LiveDatabaseFile.isEmpty() ? run.Settings.MainDatabase : run.LiveDatabaseFile).size();
    const QString folder = run.DatabasePath.isEmpty() ? QFileInfo(run.Settings.MainDatabase).absolutePath() : run.DatabasePath;
    qint64 free = freeSpaceHook() ? freeSpaceHook()(folder) : QStorageInfo(folder).bytesAvailable();
    // What an earlier run left under the names this one writes is replaced, not added to.
    for (const QString& name : {WorkingCopyFile, UpgradedBackupFile, NewDatabaseFile, UpgradedBackupFile + PartialSuffix})
        free += QFileInfo(ServerFile(name)).size();
    for (const QFileInfo& partial : unfinishedSafetyBackups(folder))
        free += partial.isSymLink() ? 0 : partial.size();
    const qint64 needed = 3 * size;
    if (free >= 0 && free < needed) {
        run.RunFailed = true;
        LogLine(QStringLiteral("Espaço livre insuficiente em %1: %2 MB livres, %3 MB necessários.")
                    .arg(folder)
                    .arg((free + (1 << 20) - 1) >> 20)
                    .arg((needed + (1 << 20) - 1) >> 20));
        HaltRun(1);
    }
}

void TUpdateRun::Lock()
{
    Banner(QStringLiteral("1° passo travamento do banco de dados (torna-lo readonly)"));
    m_form.labelProcessoGeral->setText(QStringLiteral("Travando base de dados..."));
    m_form.ProcessMessages();
    // A database the office keeps read-only is given back so, whatever way the run ends.
    const auto& s = RunState().Settings;
    try {
        TFbAttachment live = TFbAttachment::Attach(Address(s.MainDatabase), {s.User, s.Password});
        m_liveReadOnly = live.Text(QStringLiteral("SELECT MON$READ_ONLY FROM MON$DATABASE")).trimmed() == QLatin1String("1");
    } catch (const std::exception& e) {
        RunState().RunFailed = true;
        LogLine(QStringLiteral("Lendo o modo de acesso da base de dados: ") + messageOf(e));
        HaltRun(1);
    }
    if (m_liveReadOnly)
        LogLine(QStringLiteral("A base de dados e somente leitura e volta assim ao fim da atualizacao."));
    try {
        m_journal.NoteReadOnly(m_liveReadOnly);
        m_journal.Mark();
    } catch (const std::exception& e) {
        RunState().RunFailed = true;
        LogLine(QStringLiteral("Anotando a atualizacao em andamento: ") + messageOf(e));
        HaltRun(1);
    }
    TDatabaseServices(m_form).SetDatabaseReadOnly(RunState().Settings.MainDatabase, true);
}

void TUpdateRun::CopyLive()
{
    TDatabaseServices services(m_form);
    services.ServerUser = m_serverUser;
    Banner(QStringLiteral("2° passo base de dados temporaria"));
    m_form.labelProcessoGeral->setText(QStringLiteral("Criando base de dados temporária..."));
    m_form.ProgressBarGeral->setRange(0, 100);
    m_form.ProgressBarGeral->setValue(0);
    m_form.ProcessMessages();

    LogLine(QStringLiteral("CRIANDO BACKUP DA BASE ATUAL!"));
    m_form.LabelProcesso->setText(QStringLiteral("Backup da base de dados atual..."));
    m_form.ProcessMessages();
    // The copy is restored from the safety backup as it is written.
    m_made << WorkingCopyFile;
    try {
        ReadLiveLayout();
        m_safetyBackup = SafetyBackupName(RunState().DatabasePath, LiveRelease(), QDate::currentDate());
        m_made << m_safetyBackup + PartialSuffix;
        // A killed run's safety backup never became whole: it goes (what lies at this run's own
        // name is replaced as the backup is made).
        for (const QFileInfo& partial : unfinishedSafetyBackups(RunState().DatabasePath))
            if (partial.fileName() != m_safetyBackup + PartialSuffix)
                QFile::remove(partial.filePath());
        services.BackupAndRestore(RunState().Settings.MainDatabase, ServerFile(m_safetyBackup), ServerFile(WorkingCopyFile), {},
                                  [this] {
                                      m_made << m_safetyBackup;
                                      Checkpoint("backup");
                                      m_form.ProgressBarGeral->setValue(50);
                                      LogLine(QStringLiteral("RESTAURANDO BACKUP DA BASE ATUAL PARA O TEMPORARIO!"));
                                      m_form.LabelProcesso->setText(QStringLiteral("Restaurando para base de dados temporária..."));
                                      m_form.ProcessMessages();
                                      ReadLiveStructure();
                                      PrepareReference();
                                  });
        LogLine(QStringLiteral("TRAVANDO A BASE TEMPORARIA!"));
        // The copy is built without waiting on the disk at every page: any failure throws it away,
        // and the new file takes the live one's setting back.
        if (m_liveForcedWrites)
            services.Service()->SetForcedWrites(ServerFile(WorkingCopyFile), false);
    } catch (const TBackupFailure& e) {
        Fail(QStringLiteral("Backup do original: ") + e.Message());
    } catch (const std::exception& e) {
        Fail(QStringLiteral("Restore p/ temporario: ") + messageOf(e));
    }
    HoldOpen(m_workingOpen, Address(ServerFile(WorkingCopyFile)));
    m_form.ProgressBarGeral->setValue(100);
    m_form.LabelProcesso->clear();
    m_form.ProcessMessages();
}

// The new file is laid out and written to disk as the live one is.
void TUpdateRun::ReadLiveLayout()
{
    const auto& s = RunState().Settings;
    TFbAttachment live = TFbAttachment::Attach(Address(s.MainDatabase), {s.User, s.Password});
    const QStringList layout =
        live.Text(QStringLiteral("SELECT MON$PAGE_SIZE || ' ' || MON$RESERVE_SPACE || ' ' || MON$FORCED_WRITES FROM MON$DATABASE"))
            .split(QLatin1Char(' '));
    live.Detach();
    if (layout.size() != 3)
        throw std::runtime_error("MON$DATABASE ilegivel");
    m_liveLayout.PageSize = layout.at(0).toInt();
    m_liveLayout.SpaceReserve = layout.at(1) != QLatin1String("0");
    m_liveForcedWrites = layout.at(2) != QLatin1String("0");
}

// The live database's release, which names its backup; empty when it has none to say.
QString TUpdateRun::LiveRelease()
{
    const auto& s = RunState().Settings;
    try {
        TFbAttachment live = TFbAttachment::Attach(Address(s.MainDatabase), {s.User, s.Password});
        return live.Text(QStringLiteral("SELECT FIRST 1 VERSAO FROM VERSAO")).trimmed();
    } catch (const std::exception&) {
        return {};  // a database from before releases were written down
    }
}

QString TUpdateRun::GimmeVersion(const QString& address)
{
    const auto& s = RunState().Settings;
    TFbAttachment db = TFbAttachment::Attach(address, {s.User, s.Password});
    try {
        return db.Text(QStringLiteral("select versao from versao")).trimmed();
    } catch (const std::exception& e) {
        LogLine(QStringLiteral("GimmeVersion ") + messageOf(e));
        return {};
    }
}

// While the working copy is restored: the structure of the live database, read-only since the lock
// and backed up whole, which the copy restored from that backup has too. Read beside the backup
// itself, a server was seen to show a reading without a procedure committed just before the lock.
// A failure only costs the comparison a reading of the copy.
void TUpdateRun::ReadLiveStructure()
{
    const auto& s = RunState().Settings;
    try {
        m_upgrade.ReadTargetAhead(Address(s.MainDatabase), {s.User, s.Password});
    } catch (const std::exception& e) {
        m_upgrade.ForgetTargetAhead();
        LogLine(QStringLiteral("Lendo a estrutura da base de dados: ") + messageOf(e));
    }
}

// While the working copy is restored: the engine's private copy of the reference, made from the
// bytes the manifest vouched for, and its structure read ahead. A failure waits for the comparison.
void TUpdateRun::PrepareReference()
{
    const auto& s = RunState().Settings;
    if (!m_work) {
        m_referenceError = m_workError;
        return;
    }
    QFile copy(m_work->filePath(ReferenceDatabaseFile));
    const QByteArray bytes = std::exchange(m_shipped[ReferenceDatabaseFile], {});
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.flush()) {
        m_referenceError = copy.errorString();
        return;
    }
    copy.close();
    m_reference = copy.fileName();
    HoldOpen(m_referenceOpen, m_reference);
    try {
        m_upgrade.ReadReferenceAhead(m_reference, {s.User, s.Password});
    } catch (const std::exception& e) {
        LogLine(QStringLiteral("Lendo a base de referencia: ") + messageOf(e));
    }
}

void TUpdateRun::CompareAndApply()
{
    auto& run = RunState();
    const auto& s = run.Settings;
    const TFbLogin login{s.User, s.Password};
    const QString target = Address(ServerFile(WorkingCopyFile));
    if (m_reference.isEmpty())
        Fail(QStringLiteral("Falha ao carregar os parametros dos bancos de dados! ") + m_referenceError);
    const QString& reference = m_reference;

    for (const QString& line : {QStringLiteral(" "), QStringLiteral("  Iniciando a comparacao"), QStringLiteral(" ")})
        LogLine(line);

    try {
        m_release = GimmeVersion(reference);
    } catch (const std::exception& e) {
        LogLine(QStringLiteral("GimmeVersion ") + messageOf(e));
    }
    if (m_release.isEmpty())
        Fail(QStringLiteral("Versao do instalador nao encontrada em ") + ReferenceDatabaseFile);
    run.Release = m_release;
    QString current;
    try {
        current = GimmeVersion(target);
    } catch (const std::exception& e) {
        Fail(QStringLiteral("GimmeVersion ") + messageOf(e));
    }
    LogLine(QStringLiteral("        Versao atual:     ") + current);
    LogLine(QStringLiteral("        Versao instalador: ") + m_release);
    const TReleaseOrder order = OrderOfReleases(current, m_release, m_history);
    if (order == TReleaseOrder::Later || order == TReleaseOrder::Unknown) {
        // Which release the database is in, and which this update comes from: older or newer.
        const QString releases = QStringLiteral("esta atualização leva à versão %1 a partir %2").arg(
            m_release, m_history.isEmpty() ? QStringLiteral("de nenhuma outra")
                       : m_history.size() == 1 ? QStringLiteral("da versão ") + m_history.first()
                                               : QStringLiteral("das versões ") + m_history.join(QStringLiteral(", ")));
        const QString where =
            order == TReleaseOrder::Later
                ? QStringLiteral("O banco de dados está na versão %1, mais nova que a desta atualização").arg(current)
                : QStringLiteral("O banco de dados está na versão %1, de que esta atualização não parte").arg(current);
        m_form.Interaction().ShowError(&m_form, QStringLiteral("%1: %2. A operação não será realizada!").arg(where, releases),
                                       QStringLiteral("Erro"));
        try {
            DropWorkingCopy();
        } catch (const std::exception& e) {
            LogLine(QStringLiteral("Apagando base temporária ") + messageOf(e));
        }
        Fail((order == TReleaseOrder::Later ? QStringLiteral("Erro: Versao do instalador inferior a que esta instalada. ")
                                            : QStringLiteral("Erro: Versao do banco de dados fora das versoes do instalador. ")) +
             where + QStringLiteral("; ") + releases + u'.');
    }

    QSet<QString> discardable;
    try {
        discardable = ParseDiscardList(m_shipped.at(DiscardListFile));
    } catch (const std::exception& e) {
        Fail(QStringLiteral("Lista de descartes: ") + messageOf(e));
    }
    // The migration moves what the discard list then lets go: both run on a database before the
    // release, neither on one already at it (that run did both).
    m_upgrade.Discardable.clear();
    m_upgrade.Shipped = {};
    if (const auto list = m_shipped.find(ShippedListFile); list != m_shipped.end()) {
        try {
            // Read only where VERSAO does not tell the database's release apart (every release before
            // the structure's release was derived from its scripts wrote the bare number).
            const auto objects = [&] {
                cmp::FbConnection copy;
                copy.settings() = {target, s.User, s.Password, {}, QStringLiteral("ISO8859_1"), 3};
                const TDatabaseObjects held = ObjectsAndTheirBodies(copy);
                copy.setConnected(false);
                return held;
            };
            m_upgrade.Shipped = ShippedNamesOf(ParseShippedList(list->second), m_history, current, m_release, objects, ShippedCode());
            if (m_upgrade.Shipped.PlacedAt.size() > 1 || m_upgrade.Shipped.PlacedAt.value(0) != current)
                LogLine(QStringLiteral("        Versao pelos objetos: ") + m_upgrade.Shipped.PlacedAt.join(QStringLiteral(", ")));
            if (!m_upgrade.Shipped.BroughtBack.isEmpty())
                LogLine(QStringLiteral("        Objetos do sistema que faltam nesta base de dados (a atualização os cria de novo): ") +
                        ObjectsInWords(m_upgrade.Shipped.BroughtBack));
        } catch (const std::exception& e) {
            Fail(QStringLiteral("Lista do que as versoes entregaram: ") + messageOf(e));
        }
    }
    if (order == TReleaseOrder::Earlier) {
        m_upgrade.Discardable = discardable;
        RunMigration();
    }

    run.SchemaCompared = true;
    m_form.ProgressBarGeral->setRange(0, 8);
    m_form.ProgressBarGeral->setValue(0);
    m_form.labelProcessoGeral->setText(QStringLiteral("Analisando as estruturas da base de dados..."));
    m_form.ProcessMessages();
    // The bars follow the engine; the window repaints now and then, not at every step it reports.
    QElapsedTimer repainted;
    repainted.start();
    const auto follow = [this, &repainted](QProgressBar* bar) {
        return [this, bar, &repainted](int value, int maximum) {
            bar->setRange(0, std::max(maximum, 1));
            bar->setValue(std::clamp(value, 0, std::max(maximum, 1)));
            if (repainted.elapsed() >= 50) {
                m_form.Poll();
                repainted.restart();
            }
        };
    };
    m_upgrade.OnOverallProgress = follow(m_form.ProgressBarGeral);
    m_upgrade.OnDetailProgress = follow(m_form.ProgressBarProcesso);
    QStringList script;
    bool upgraded = false;
    {
        // also when a stop asked meanwhile leaves the engine through its progress
        const auto unfollow = qScopeGuard([this] {
            m_upgrade.OnOverallProgress = nullptr;
            m_upgrade.OnDetailProgress = nullptr;
        });
        try {
            upgraded = m_upgrade.Upgrade(reference, target, login, script);
        } catch (const std::exception& e) {
            LogLine(QStringLiteral("DBcomparer Exception: ") + messageOf(e));
        }
    }
    run.GeneratedScript = script;
    if (!upgraded)
        Fail(QStringLiteral("Falha ao atualizar as estruturas da base de dados."));
    m_form.labelProcessoGeral->setText(QStringLiteral("Analisando as estruturas da base de dados."));
    m_form.LabelProcesso->clear();
    m_form.ProgressBarProcesso->setValue(0);
    m_form.ProcessMessages();
}

void TUpdateRun::RefreshTables()
{
    auto& run = RunState();
    if (!run.SchemaCompared)
        return;
    const auto& s = run.Settings;
    std::vector<TTableListRow>& rows = m_tableRows;
    try {
        rows = ParseTableList(m_shipped.at(TableListFile));
    } catch (const std::exception& e) {
        Fail(QStringLiteral("Atualização de tabelas: ") + messageOf(e));
    }
    m_form.labelProcessoGeral->setText(QStringLiteral("Atualizando tabelas..."));
    m_form.ProgressBarGeral->setRange(0, int(rows.size()));
    m_form.ProgressBarGeral->setValue(0);
    m_form.ProgressBarProcesso->setValue(0);
    m_form.ProcessMessages();

    cmp::FbConnection master, target;
    master.settings() = {m_reference, s.User, s.Password, {}, QStringLiteral("ISO8859_1"), 3};
    target.settings() = {Address(ServerFile(WorkingCopyFile)), s.User, s.Password, {}, QStringLiteral("ISO8859_1"), 3};
    cmp::TableDataComparer comparer;
    comparer.setConnectionMaster(&master);
    comparer.setConnectionTarget(&target);
    comparer.setUpdateImmediately(true);
    comparer.scriptOptions.floatFormat = QStringLiteral("0.0000");
    const auto report = [](const QString& text) { LogLine(QStringLiteral("DataComparer error: ") + text); };
    comparer.onErrorMessage = report;
    master.onErrorMessage = report;
    target.onErrorMessage = report;
    try {
        // The copy stays attached for the whole step: the generators are moved on it between tables.
        target.setConnected(true);
        if (!target.isConnected())
            throw std::runtime_error("base temporaria inacessivel");
        master.setConnected(true);
        if (!master.isConnected())
            throw std::runtime_error("base de referencia inacessivel");
        m_refreshed = BeginReferenceRefresh(target);
        int done = 0;
        for (const TTableListRow& row : RefreshOrder(rows)) {
            LogLine(QStringLiteral("update da tabela: ") + row.Tabela);
            // The run works on the office's existing database, never one it made: rows for new
            // databases alone stay out.
            LogLine(QStringLiteral("->banco ja existente"));
            if (row.ApenasDbNovo) {
                LogLine(QStringLiteral("-->Pulando tabela: ") + row.Tabela);
                m_form.ProgressBarGeral->setValue(++done);
                continue;
            }
            m_form.LabelProcesso->setText(row.Tabela);
            m_form.Poll();
            RefreshReferenceTable(comparer, row, m_refreshed);
            m_form.ProgressBarGeral->setValue(++done);
        }
        run.Notices = m_refreshed.Notices;
        int refused = 0;
        for (const auto& [table, count] : m_refreshed.Refused)
            refused += count;
        if (refused > 0)
            LogLine(QStringLiteral("Atualização de tabelas: %1 linha(s) da referência recusada(s) pela base de dados, ditas acima.").arg(refused));
    } catch (const std::exception& e) {
        Fail(QStringLiteral("Atualização de tabelas: ") + messageOf(e));
    }
    m_form.LabelProcesso->clear();
    m_form.ProgressBarProcesso->setValue(0);
}

QStringList TUpdateRun::MissingRows(const QString& database)
{
    const auto& run = RunState();
    if (!run.SchemaCompared || m_tableRows.empty())
        return {};
    cmp::FbConnection master, target;
    master.settings() = {m_reference, run.Settings.User, run.Settings.Password, {}, QStringLiteral("ISO8859_1"), 3};
    target.settings() = {database, run.Settings.User, run.Settings.Password, {}, QStringLiteral("ISO8859_1"), 3};
    QStringList problems;
    const auto report = [&problems](const QString& text) { problems << text; };
    master.onErrorMessage = report;
    target.onErrorMessage = report;
    problems << MissingReferenceRows(master, target, m_tableRows, false, m_refreshed);
    master.setConnected(false);
    target.setConnected(false);
    return problems;
}

// The copy now has the reference's structure and data: it takes the reference's release, which
// the comparison (structure only) and the table refresh (rows added beside the old one) never write.
void TUpdateRun::WriteRelease()
{
    const auto& s = RunState().Settings;
    LogLine(QStringLiteral("    Gravando a versao ") + m_release);
    try {
        TFbAttachment db = TFbAttachment::Attach(Address(ServerFile(WorkingCopyFile)), {s.User, s.Password});
        TFbTransaction transaction(db);
        // One row: a refresh of the table may have added the release's row beside the old one.
        if (transaction.Execute(QStringLiteral("SELECT FIRST 1 VERSAO FROM VERSAO WHERE VERSAO = ?"), {m_release}))
            transaction.Execute(QStringLiteral("DELETE FROM VERSAO WHERE VERSAO IS DISTINCT FROM ?"), {m_release});
        else if (transaction.Execute(QStringLiteral("SELECT FIRST 1 VERSAO FROM VERSAO")))
            transaction.Execute(QStringLiteral("UPDATE VERSAO SET VERSAO = ?"), {m_release});
        else
            transaction.Execute(QStringLiteral("INSERT INTO VERSAO (VERSAO) VALUES (?)"), {m_release});
        transaction.Commit();
    } catch (const std::exception& e) {
        Fail(QStringLiteral("Gravando a versao: ") + messageOf(e));
    }
}

void TUpdateRun::RebuildProceduresAndTriggers()
{
    m_form.labelProcessoGeral->setText(QStringLiteral("Reconstruindo estruturas de procedimentos..."));
    m_form.LabelProcesso->clear();
    m_form.ProgressBarGeral->setRange(0, 100);
    m_form.ProgressBarGeral->setValue(0);
    m_form.ProcessMessages();
    m_form.StartMarquee();
    m_form.LabelProcesso->setText(QStringLiteral("Procedimentos..."));
    m_form.ProcessMessages();
    RunArchive(ProcedureArchive, QStringLiteral("Recontruindo procedures: "));
    m_form.ProgressBarGeral->setValue(33);
    m_form.LabelProcesso->setText(QStringLiteral("Gatilhos..."));
    m_form.ProcessMessages();
    RunArchive(TriggerArchive, QStringLiteral("Recontruindo triggers: "));
    m_form.ProgressBarGeral->setValue(66);
    m_form.StopMarquee();
    m_form.ProcessMessages();
}

// What the comparison cannot do alone (a renamed column, values moved between tables) the release
// does before it, on the working copy.
void TUpdateRun::RunMigration()
{
    for (const QString& line : {QStringLiteral(" "), QStringLiteral("  Migracao da versao"), QStringLiteral(" ")})
        LogLine(line);
    m_form.LabelProcesso->setText(QStringLiteral("Migrando dados da versão anterior..."));
    m_form.ProcessMessages();
    // What the migration changes in the structure the live database's reading does not have.
    if (RunArchive(MigrationArchive, QStringLiteral("Migracao da versao: "), false) > 0)
        m_upgrade.ForgetTargetAhead();
    m_form.LabelProcesso->clear();
}

// One archive's script against the working copy, statement by statement; the first failing
// statement ends the run.
int TUpdateRun::RunArchive(const QString& archive, const QString& failure, bool fromAlter)
{
    int executed = 0;
    const auto& s = RunState().Settings;
    QStringList lines;
    try {
        const QByteArray script = ExtractScriptEntry(m_shipped.at(archive), ArchivePassword());
        lines = QString::fromLatin1(script).split(QLatin1Char('\n'));
    } catch (const std::exception& e) {
        Fail(QStringLiteral("Atualz do banco - desalocao1 ") + messageOf(e));
    }
    if (fromAlter)
        DropLinesBeforeAlter(lines);
    TFbAttachment db;
    try {
        db = TFbAttachment::Attach(Address(ServerFile(WorkingCopyFile)), {s.User, s.Password});
    } catch (const std::exception& e) {
        Fail(QStringLiteral("GetDatabasePath ") + messageOf(e));
    }
    for (const QString& statement : SplitScript(lines.join(QLatin1Char('\n')))) {
        try {
            if (!fromAlter)
                LogLine(QStringLiteral("        ->  ") + statement);
            db.Execute(statement);
            ++executed;
        } catch (const TFbError& e) {
            LogLine(QStringLiteral("ScriptExecuteError") + QString(21, QLatin1Char('=')));
            LogLine(statement);
            LogLine(e.Message());
            LogLine(QString(39, QLatin1Char('=')));
            Fail(failure + QStringLiteral("Script executive: ") + e.Message());
        }
        m_form.Poll();
    }
    return executed;
}

void TUpdateRun::ReplaceLive()
{
    auto& run = RunState();
    TDatabaseServices services(m_form);
    services.ServerUser = m_serverUser;
    const TFbLogin login{run.Settings.User, run.Settings.Password};
    Banner(QStringLiteral("6° passo backup/ restore p/ base de dados"));
    m_form.labelProcessoGeral->setText(QStringLiteral("Criando base de dados definitiva..."));
    m_form.ProgressBarGeral->setRange(0, 100);
    m_form.ProgressBarGeral->setValue(0);
    m_form.ProcessMessages();

    m_form.LabelProcesso->setText(QStringLiteral("Backup da base de dados temporária..."));
    LogLine(QStringLiteral("    Backup da base de dados temporária"));
    m_form.ProcessMessages();
    const QString fresh = ServerFile(NewDatabaseFile);
    // Another program may have taken the room since the start: the new file needs about the
    // working copy's.
    const qint64 needed = QFileInfo(ServerFile(WorkingCopyFile)).size();
    const qint64 free = freeSpaceHook() ? freeSpaceHook()(run.DatabasePath) : QStorageInfo(run.DatabasePath).bytesAvailable();
    if (free >= 0 && free < needed)
        Fail(QStringLiteral("Espaço livre insuficiente em %1 para a base de dados definitiva: %2 MB livres, %3 MB necessários.")
                 .arg(run.DatabasePath)
                 .arg((free + (1 << 20) - 1) >> 20)
                 .arg((needed + (1 << 20) - 1) >> 20));
    m_made << UpgradedBackupFile + PartialSuffix << NewDatabaseFile;
    services.RestoreOwner = m_liveOwner;
    // On the local engine a program of its own backs the copy up, and finds it free.
    LetGo(m_workingOpen);
    try {
        services.BackupAndRestore(ServerFile(WorkingCopyFile), ServerFile(UpgradedBackupFile), fresh, m_liveLayout, [&] {
            m_made << UpgradedBackupFile;
            Checkpoint("backup-final");
            m_form.ProgressBarGeral->setValue(50);
            m_form.LabelProcesso->setText(QStringLiteral("Restaurando para base de dados definitiva..."));
            LogLine(QStringLiteral("    Restaurando para base de dados definitiva"));
            m_form.ProcessMessages();
            m_upgrade.ReadReferenceAhead(m_reference, login);
        });
        if (m_liveForcedWrites)
            services.Service()->SetForcedWrites(fresh, true);
    } catch (const TBackupFailure& e) {
        Fail(QStringLiteral("Erro no backup da base de dados temporária: ") + e.Message());
    } catch (const std::exception& e) {
        Fail(QStringLiteral("Erro restaurando base de dados definitiva: ") + messageOf(e));
    }
    Checkpoint("restaurada");

    // The new file takes the live one's place only when it is the release, sound and equal to the
    // reference.
    LogLine(QStringLiteral("    Conferindo a base de dados definitiva"));
    HoldOpen(m_freshOpen, Address(fresh));
    try {
        const QString release = GimmeVersion(Address(fresh));
        if (release != m_release || release.isEmpty())
            throw std::runtime_error(QStringLiteral("versao %1 em vez de %2").arg(release, m_release).toStdString());
        // The structure and the listed tables' rows are compared while the server validates the pages.
        bool matches = false;
        QStringList missing;
        const auto validation = services.Service();
        validation->WhileRunning = [&] {
            matches = m_upgrade.Matches(m_reference, Address(fresh), login);
            missing = MissingRows(Address(fresh));
        };
        const QStringList paused = setDatabaseTriggers(Address(fresh), login, {});
        const QStringList problems = validation->Validate(fresh);
        if (!paused.isEmpty())
            setDatabaseTriggers(Address(fresh), login, paused);
        if (!problems.isEmpty())
            throw std::runtime_error(problems.join(QLatin1Char(' ')).toStdString());
        if (!matches)
            throw std::runtime_error("a estrutura difere da base de referencia");
        if (!missing.isEmpty())
            throw std::runtime_error(missing.join(QStringLiteral("; ")).toStdString());
    } catch (const std::exception& e) {
        Fail(QStringLiteral("Base de dados definitiva nao confere: ") + messageOf(e));
    }

    LetGo(m_referenceOpen);
    LetGo(m_freshOpen);
    if (m_liveReadOnly) {
        try {
            services.Service()->SetReadOnly(fresh, true);
        } catch (const std::exception& e) {
            Fail(QStringLiteral("Tornando a base de dados definitiva somente leitura, como a anterior: ") + messageOf(e));
        }
    }
    // Only the run's own plain file takes the live one's place, readable by those who read it.
    const QString refused = TakeLiveFilesPlace(fresh, run.LiveDatabaseFile, m_serverUser);
    if (!refused.isEmpty())
        Fail(QStringLiteral("Substituindo a base de dados: ") + refused);
    Checkpoint("nova");
    Swap(run.LiveDatabaseFile, fresh);

    LogLine(QStringLiteral("    Apagando base de dados temporaria"));
    try {
        DropWorkingCopy();
    } catch (const std::exception& e) {
        run.RunFailed = true;
        LogLine(QStringLiteral("Apagando base temporária ") + messageOf(e));
        HaltRun(1);
    }
    m_form.ProgressBarGeral->setValue(100);
    m_form.LabelProcesso->clear();
    m_form.ProcessMessages();
}

// The live file and the new one change places in one step, so the live name never points at
// nothing; they change back when the new one does not open with the release. Only then does the
// old file (now under the new one's name) go.
void TUpdateRun::Swap(const QString& live, const QString& fresh)
{
    auto& run = RunState();
    LogLine(QStringLiteral("    Substituindo a base de dados"));
    try {
        TDatabaseServices(m_form).ShutdownMainDatabase(QStringLiteral("Substituindo a base de dados..."));
    } catch (const TFbError& e) {
        if (!e.Has(FbAlreadyOpened))
            Fail(QStringLiteral("Desligando a base de dados: ") + e.Message());
        // Another program's own engine has the file open (the payroll program on this machine,
        // opened during the run): the server cannot take it out of use.
        LogLine(QStringLiteral("Desligando a base de dados: ") + e.Message());
        const QStringList holders = programsHolding(live);
        Fail(QStringLiteral("A base de dados não pôde ser substituída pela atualizada: está aberta por %1, que a usa sem o "
                            "servidor. Feche esse programa e execute a atualização novamente.")
                 .arg(holders.isEmpty() ? QStringLiteral("outro programa desta máquina (o Folha, por exemplo)")
                                        : QStringLiteral("um programa desta máquina: ") + holders.join(QStringLiteral(", "))));
    } catch (const std::exception& e) {
        Fail(QStringLiteral("Desligando a base de dados: ") + messageOf(e));
    }
    Checkpoint("desligada");
    m_finishing.emplace();  // once the files change places, the run is finished before a stop
    if (!exchangeFiles(fresh, live))
        Fail(QStringLiteral("Substituindo a base de dados: ") + QString::fromLocal8Bit(std::strerror(errno)));
    m_exchanged = true;
    try {
        m_journal.MarkSwapped();
    } catch (const std::exception& e) {
        LogLine(QStringLiteral("Anotando a troca da base de dados: ") + messageOf(e));
    }
    Checkpoint("trocada");
    QString release;
    try {
        release = GimmeVersion(Address(run.Settings.MainDatabase));
    } catch (const std::exception& e) {
        LogLine(QStringLiteral("Abrindo a base de dados nova: ") + messageOf(e));
    }
    if (release.isEmpty() || release != m_release) {
        if (exchangeFiles(fresh, live)) {
            m_exchanged = false;
            try {
                m_journal.Mark();
            } catch (const std::exception& e) {
                LogLine(QStringLiteral("Anotando a troca da base de dados: ") + messageOf(e));
            }
        }
        Fail(QStringLiteral("A base de dados nova nao abriu; a anterior foi mantida."));
    }
    m_journal.Clear();  // the new file is online, in the old one's access mode
    QFile::remove(fresh);
}

void TUpdateRun::UploadProgramFiles()
{
    auto& run = RunState();
    const auto& s = run.Settings;
    // The live database is already the new one: a failure here ends the run and leaves it so.
    const auto halt = [&run](const QString& line) {
        run.RunFailed = true;
        LogLine(line);
        HaltRun(1);
    };
    LogLine(QStringLiteral("update de arquivos binarios"));
    m_form.labelProcessoGeral->setText(QStringLiteral("Realizando updates de arquivos binários..."));
    m_form.ProgressBarGeral->setValue(0);
    m_form.ProcessMessages();

    const QString folder = ShippedFolder() + QLatin1Char('/') + ProgramFilesFolder;
    QStringList names;
    for (const QString& pattern : ProgramFilePatterns) {
        LogLine(folder + QLatin1Char('/') + pattern);
        names << ProgramFileNames(folder, pattern);
    }
    LogLine(CommaText(names));
    m_form.ProgressBarGeral->setRange(0, int(names.size()));
    m_form.ProgressBarGeral->setValue(0);
    m_form.ProcessMessages();

    // Only files the release vouches for reach the workstations, and either all of them or none.
    std::vector<QByteArray> files;
    try {
        for (const QString& name : names)
            files.push_back(ReadShippedFile(ShippedFolder(), ProgramFilesFolder + QLatin1Char('/') + name));
    } catch (const std::exception& e) {
        halt(QStringLiteral("Upload de binarios: ") + messageOf(e));
    }

    m_form.StartMarquee();
    TFbAttachment db;
    try {
        db = TFbAttachment::Attach(ConnectionTarget(s.Server).Database(s.UpdatesDatabase), {s.User, s.Password});
    } catch (const std::exception&) {
        m_form.StopMarquee();
        halt(QStringLiteral("Falha com a base de dados dos binarios."));
    }
    std::optional<TFbTransaction> transaction;
    try {
        transaction.emplace(db);
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QString& name = names.at(i);
            m_form.LabelProcesso->setText(name);
            m_form.ProcessMessages();
            const qint64 version = qint64(FileVersion64(name, files[size_t(i)]));
            if (transaction->Execute(QStringLiteral("SELECT NOMES FROM ARQUIVOS WHERE NOMES=?"), {name}))
                transaction->Execute(QStringLiteral("UPDATE ARQUIVOS SET VERSAO=?,BINARIO=? WHERE NOMES=?"),
                                     {version, files[size_t(i)], name});
            else
                transaction->Execute(QStringLiteral("INSERT INTO ARQUIVOS (NOMES,VERSAO,BINARIO) VALUES (?,?,?)"),
                                     {name, version, files[size_t(i)]});
            m_form.ProgressBarGeral->setValue(int(i + 1));
            m_form.ProcessMessages();
        }
        m_form.StopMarquee();
        transaction->Commit();
    } catch (const std::exception& e) {
        m_form.StopMarquee();
        try {
            if (transaction)
                transaction->Commit();  // the rows stored before the failure stay
        } catch (const std::exception& committing) {
            LogLine(QStringLiteral("Upload de binarios: ") + messageOf(committing));
        }
        halt(QStringLiteral("Upload de binarios: ") + messageOf(e));
    }
    try {
        db.Detach();
    } catch (const std::exception&) {
        halt(QStringLiteral("Falha com a base de dados dos binarios."));
    }
}

// Through the attachment held to it: the engine neither closes the file nor opens it again first.
void TUpdateRun::DropWorkingCopy()
{
    const auto& s = RunState().Settings;
    if (!m_workingOpen.IsOpen())
        m_workingOpen = TFbAttachment::Attach(Address(ServerFile(WorkingCopyFile)), {s.User, s.Password});
    m_workingOpen.Drop();
}

// Each step's time goes to the log: where an office's run spends its time is read there.
void TUpdateRun::Checkpoint(const char* name)
{
    const qint64 now = m_clock.elapsed();
    LogLine(QStringLiteral("    Etapa %1: %2 s (total %3 s)")
                .arg(QString::fromLatin1(name))
                .arg(double(now - m_lastCheckpoint) / 1000.0, 0, 'f', 1)
                .arg(double(now) / 1000.0, 0, 'f', 1));
    m_lastCheckpoint = now;
    if (checkpointHook())
        checkpointHook()(QString::fromLatin1(name));
    CheckStop();
}

void TUpdateRun::HoldOpen(TFbAttachment& holder, const QString& address)
{
    const auto& s = RunState().Settings;
    try {
        holder = TFbAttachment::Attach(address, {s.User, s.Password});
    } catch (const std::exception&) {
    }
}

void TUpdateRun::LetGo(TFbAttachment& holder)
{
    try {
        holder.Detach();
    } catch (const std::exception& e) {
        LogLine(QStringLiteral("Liberando a base de dados: ") + messageOf(e));
    }
}

void SetRunCheckpointHook(std::function<void(const QString&)> hook) { checkpointHook() = std::move(hook); }

void SetFreeSpaceHook(std::function<qint64(const QString&)> hook) { freeSpaceHook() = std::move(hook); }
