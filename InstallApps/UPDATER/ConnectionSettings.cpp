#include "ConnectionSettings.h"

#include "GravaTudo.h"
#include "PastaPrivada.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

const QString DefaultUser = QStringLiteral("SYSDBA");
const QString DefaultPassword = QStringLiteral("tulipgrow");
const QString DefaultMainDatabaseFile = QStringLiteral("FOLHA.FDB");

namespace {

const char PasswordFileName[] = "Folha.pass";

QString settingsFile(const QString& folder) { return folder + QStringLiteral("/Folha.conf"); }

const QString KeyServer = QStringLiteral("SERVIDOR");
const QString KeyUser = QStringLiteral("USER");
const QString KeyMain = QStringLiteral("DATABASEPRINCIPAL");
const QString KeyUpdates = QStringLiteral("DATABASEUPDATE");
const QString KeyMainFile = QStringLiteral("ARQUIVOPRINCIPAL");

// An open folder descriptor that never follows a symbolic link; closed on scope exit.
struct TFolder {
    int fd;
    explicit TFolder(const QString& path)
        : fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC))
    {
    }
    ~TFolder()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

[[noreturn]] void writeFailed(const QString& file)
{
    throw std::runtime_error(QStringLiteral("Nao foi possivel gravar %1: %2")
                                 .arg(file, QString::fromLocal8Bit(std::strerror(errno)))
                                 .toStdString());
}

// Written under a temporary name created for the owner alone, then renamed over the old file, so
// the password is never readable by others, not even for a moment, and never half written.
void writeOwnerOnly(const QString& folder, const QByteArray& bytes)
{
    const QString shown = folder + QLatin1Char('/') + QLatin1String(PasswordFileName);
    TFolder dir(folder);
    if (dir.fd < 0)
        writeFailed(shown);
    const QByteArray temp = QByteArray(PasswordFileName) + ".new";
    ::unlinkat(dir.fd, temp.constData(), 0);
    const int fd = ::openat(dir.fd, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        writeFailed(shown);
    bool ok = ::fchmod(fd, 0600) == 0 && GravaTudo(fd, bytes.constData(), bytes.size());
    ok = ok && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::renameat(dir.fd, temp.constData(), dir.fd, PasswordFileName) != 0) {
        const int saved = errno;
        ::unlinkat(dir.fd, temp.constData(), 0);
        errno = saved;
        writeFailed(shown);
    }
}

QString readPassword(const QString& folder)
{
    TFolder dir(folder);
    if (dir.fd < 0)
        return {};
    const int fd = ::openat(dir.fd, PasswordFileName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {};
    QFile file;
    QByteArray bytes;
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        bytes = file.readAll();
    else
        ::close(fd);
    return QString::fromUtf8(bytes);
}

// The settings folder as the original registry key: opened, or created when missing, for this user
// alone whatever the umask.
bool openFolder(const QString& folder)
{
    return QFileInfo(folder).isDir() || CriaPastasSoDoUsuario(folder);
}

}  // namespace

TConnectionSettings TConnectionSettings::Defaults()
{
    return {QString(), DefaultUser, DefaultPassword, QStringLiteral("principal"), QStringLiteral("updates"),
            DefaultMainDatabaseFile};
}

void TConnectionSettings::TakeFilled(const TConnectionSettings& typed)
{
    auto take = [](QString& setting, const QString& value) {
        if (!value.isEmpty())
            setting = value;
    };
    take(Server, typed.Server);
    take(User, typed.User);
    take(Password, typed.Password);
    take(MainDatabase, typed.MainDatabase);
    take(UpdatesDatabase, typed.UpdatesDatabase);
    take(MainDatabaseFile, typed.MainDatabaseFile);
}

namespace {
QString& localDatabase()
{
    static QString path;
    return path;
}
}  // namespace

void SetLocalDatabase(const QString& path) { localDatabase() = path; }

QString LocalDatabase()
{
    return localDatabase().isEmpty() ? CaminhoBancoPadrao() : QFileInfo(localDatabase()).absoluteFilePath();
}

QString SettingsFolder()
{
    const QString configured = qEnvironmentVariable("FOLHA_UPDATER_CONFIG_DIR");
    if (!configured.isEmpty())
        return configured;
    // Where the rest of the system keeps its machine-wide settings.
    const QSettings machine(QSettings::SystemScope, QStringLiteral("Tavoris"), QStringLiteral("Folha"));
    return QFileInfo(machine.fileName()).absolutePath();
}

void SaveSettings(const TConnectionSettings& settings, const QString& folder)
{
    if (!openFolder(folder))
        return;
    QSettings s(settingsFile(folder), QSettings::IniFormat);
    s.setValue(KeyServer, settings.Server);
    s.setValue(KeyUser, settings.User);
    s.setValue(KeyMain, settings.MainDatabase);
    s.setValue(KeyUpdates, settings.UpdatesDatabase);
    s.setValue(KeyMainFile, settings.MainDatabaseFile);
    s.sync();
    if (s.status() != QSettings::NoError) {
        errno = EACCES;
        writeFailed(s.fileName());
    }
    writeOwnerOnly(folder, settings.Password.toUtf8());
}

void LoadSettings(TConnectionSettings& settings, const QString& folder)
{
    if (!openFolder(folder))
        return;
    const QSettings s(settingsFile(folder), QSettings::IniFormat);
    auto read = [&s](const QString& key, const QString& fallback) {
        const QString value = s.value(key).toString();
        return value.isEmpty() ? fallback : value;
    };
    settings.Server = read(KeyServer, QString());
    settings.User = read(KeyUser, DefaultUser);
    const QString password = readPassword(folder);
    settings.Password = password.isEmpty() ? DefaultPassword : password;
    settings.MainDatabase = read(KeyMain, settings.MainDatabase);
    settings.UpdatesDatabase = read(KeyUpdates, settings.UpdatesDatabase);
    settings.MainDatabaseFile = read(KeyMainFile, DefaultMainDatabaseFile);
}

TConnectionTarget ConnectionTarget(const QString& server)
{
    TConnectionTarget target;
    if (server.toUpper() == QLatin1String("LOCALHOST")) {
        target.Local = true;
        return target;
    }
    target.ServerName = server.contains(QLatin1Char('/')) ? server : server + QStringLiteral("/3055");
    return target;
}

QString TConnectionTarget::Database(const QString& nameOrPath) const
{
    return Local ? nameOrPath : ServerName + QLatin1Char(':') + nameOrPath;
}

QString TConnectionTarget::ServiceManager() const { return Database(QStringLiteral("service_mgr")); }
