#include "Unitlog.h"

#include "GravaTudo.h"
#include "PastaPrivada.h"

#include <QDir>
#include <QStringDecoder>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char LogFileName[] = "FolhaInstall.log";
const int KeptLogs = 5;  // earlier runs' logs kept beside the last one
const QString Masked = QStringLiteral("******");

struct TLogFile {
    int dir = -1;
    int file = -1;
    QString folder;
    QString notWritten;  // why the last OpenLog left it closed
};

TLogFile& logFile()
{
    static TLogFile f;
    return f;
}

QStringList& secrets()
{
    static QStringList s;
    return s;
}

void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

}  // namespace

QString LogFolder()
{
    const QString configured = qEnvironmentVariable("FOLHA_UPDATER_LOG_DIR");
    if (!configured.isEmpty())
        return configured;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Tavoris/InstallError");
}

QString LogFilePath()
{
    const QString folder = logFile().folder.isEmpty() ? LogFolder() : logFile().folder;
    return folder + QLatin1Char('/') + QLatin1String(LogFileName);
}

bool OpenLog(const QString& folder)
{
    CloseLog();
    auto& log = logFile();
    log.notWritten.clear();
    const QString file = QDir::cleanPath(folder) + QLatin1Char('/') + QLatin1String(LogFileName);
    const auto unwritten = [&](const QString& why) {
        log.notWritten = QStringLiteral("O registro desta execução não pôde ser gravado em %1: %2.").arg(file, why);
        return false;
    };
    const auto errnoWords = [] { return QString::fromLocal8Bit(std::strerror(errno)); };
    const QByteArray path = QFile::encodeName(QDir::cleanPath(folder));
    // Parents as usual; the folder itself only for this user.
    QDir().mkpath(QFileInfo(folder).absolutePath());
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return unwritten(errnoWords());
    log.dir = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (log.dir < 0)
        return unwritten(errnoWords());
    // The folder found at the name is checked on its handle: another user's would get the log (the
    // server's address, what failed) and could lay links at its names; one of this user's an older
    // release left open to others is closed.
    struct stat st {};
    if (::fstat(log.dir, &st) != 0 || st.st_uid != ::geteuid()) {
        closeFd(log.dir);
        return unwritten(QStringLiteral("a pasta %1 %2; mova-a ou renomeie-a para que o registro das próximas execuções seja "
                                        "gravado numa pasta sua")
                             .arg(QDir::cleanPath(folder), MotivoPastaAlheia(st.st_uid)));
    }
    if ((st.st_mode & 077) != 0 && ::fchmod(log.dir, 0700) != 0) {
        closeFd(log.dir);
        return unwritten(errnoWords());
    }
    // The logs of the last runs stay beside it, the newest as ".1": a run that failed is still there
    // to read after the next one.
    if (::fstatat(log.dir, LogFileName, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) {
        for (int i = KeptLogs; i >= 1; --i) {
            const QByteArray to = QByteArray(LogFileName) + '.' + QByteArray::number(i);
            const QByteArray from = i == 1 ? QByteArray(LogFileName) : QByteArray(LogFileName) + '.' + QByteArray::number(i - 1);
            ::renameat(log.dir, from.constData(), log.dir, to.constData());
        }
    }
    // Always a new file: what stands at the name now (the last log moved away) was not made by a run.
    log.file = ::openat(log.dir, LogFileName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (log.file >= 0)
        ::fchmod(log.file, 0600);
    if (log.file < 0) {
        const int error = errno;
        const bool there = ::fstatat(log.dir, LogFileName, &st, AT_SYMLINK_NOFOLLOW) == 0;
        closeFd(log.dir);
        errno = error;
        // What the program did not make is never removed: the user moves it.
        return unwritten(there && S_ISDIR(st.st_mode)
                             ? QStringLiteral("há uma pasta com esse nome; mova-a ou renomeie-a para que o registro das "
                                              "próximas execuções seja gravado")
                         : there ? QStringLiteral("há %1 com esse nome; mova-o ou renomeie-o para que o registro das próximas "
                                                  "execuções seja gravado")
                                       .arg(Plantado(st).isEmpty() ? QStringLiteral("um arquivo") : Plantado(st))
                                 : errnoWords());
    }
    log.folder = QDir::cleanPath(folder);
    return true;
}

QString LogNotWritten() { return logFile().notWritten; }

bool LogIsOpen() { return logFile().file >= 0; }

namespace {
QString& lastLine()
{
    static QString line;
    return line;
}
}  // namespace

QByteArray LogBytes(const QString& text)
{
    QByteArray locale = qgetenv("LC_ALL");
    if (locale.isEmpty())
        locale = qgetenv("LC_CTYPE");
    if (locale.isEmpty())
        locale = qgetenv("LANG");
    locale = locale.toLower();
    return locale.contains("utf-8") || locale.contains("utf8") ? text.toUtf8() : text.toLatin1();
}

QString LogText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

void LogLine(const QString& text)
{
    lastLine() = MaskSecrets(text);
    if (!LogIsOpen())
        return;
    const QByteArray line = LogBytes(lastLine()) + "\r\n";
    GravaTudo(logFile().file, line.constData(), line.size());  // the log never reports its own failures
}

QString LastLogLine() { return lastLine(); }

void LogLineAside(const QString& text)
{
    if (!LogIsOpen())
        return;
    const QByteArray line = LogBytes(text) + "\r\n";
    GravaTudo(logFile().file, line.constData(), line.size());
}

void AddLogSecret(const QString& secret)
{
    if (!secret.isEmpty() && !secrets().contains(secret))
        secrets().append(secret);
}

void ClearLogSecrets() { secrets().clear(); }

QString MaskSecrets(const QString& text)
{
    static const QRegularExpression clause(QStringLiteral("(PASSWORD\\s*)'(?:[^']|'')*'"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString masked = text;
    masked.replace(clause, QStringLiteral("\\1'") + Masked + QLatin1Char('\''));
    for (const QString& s : secrets())
        masked.replace(s, Masked);
    return masked;
}

void LogGeneratedScript(const QStringList& script)
{
    const QString separator(86, QLatin1Char('='));
    for (int i = 0; i < 6; ++i)
        LogLine(QStringLiteral(" "));
    LogLine(QStringLiteral("Script completo gerado pela comparacao ") + QString(47, QLatin1Char('=')));
    LogLine(separator);
    LogLine(QStringLiteral(" "));
    for (const QString& line : script)
        LogLine(line);
    LogLine(separator);
    LogLine(separator);
}

void CloseLog()
{
    closeFd(logFile().file);
    closeFd(logFile().dir);
}
