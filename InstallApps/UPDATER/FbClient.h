#pragma once
// The Updater's own small road to Firebird over the client library's OO API: whole databases
// (attach, create, one statement at a time) and the services (backup, restore, access mode,
// shutdown, the attached databases). Names and passwords always travel as DPB/SPB items.

#include <QString>
#include <QStringList>

#include <QByteArray>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <variant>
#include <vector>

namespace Firebird {
class IAttachment;
class IService;
class ITransaction;
}  // namespace Firebird

// A failure reported by Firebird: its text and the error codes of its status vector.
class TFbError : public std::runtime_error {
public:
    TFbError(const QString& message, std::vector<long> codes);
    QString Message() const { return m_message; }
    bool Has(long code) const;

private:
    QString m_message;
    std::vector<long> m_codes;
};

// isc_io_error: the database file cannot be opened (it does not exist).
constexpr long FbIoError = 335544344;
// isc_insufficient_svc_privileges: a service only the server's administrator may ask for.
constexpr long FbServiceAdminOnly = 335544790;
// isc_shutdown: the database is shut down.
constexpr long FbShutdown = 335544528;
// isc_wrong_ods: the file is of an on-disk structure this engine does not open (an older Firebird's).
constexpr long FbWrongOds = 335544379;
// isc_already_opened: another program's engine has the database file open (the embedded engine of
// the payroll program left running).
constexpr long FbAlreadyOpened = 335545107;

// isc_adm_task_denied: the login may not keep the database's own triggers from running, and the
// Updater never attaches without (the refusal's words say so).
constexpr long FbNoDbTriggersDenied = 335544788;

struct TFbLogin {
    QString User;
    QString Password;
};

// How a restore lays the new file out.
struct TRestoreLayout {
    int PageSize = 0;          // 0: the backed-up database's
    bool SpaceReserve = true;  // false: data pages filled up, no room kept for later row versions
};

class TFbAttachment {
public:
    TFbAttachment() = default;
    TFbAttachment(TFbAttachment&& other) noexcept;
    TFbAttachment& operator=(TFbAttachment&& other) noexcept;
    ~TFbAttachment();

    // SQL dialect 3, connection character set ISO8859_1.
    static TFbAttachment Attach(const QString& database, const TFbLogin& login);
    // Page size 4096, default character set ISO8859_1; left attached.
    static TFbAttachment Create(const QString& database, const TFbLogin& login);

    bool IsOpen() const { return m_att != nullptr; }
    // Runs one statement in a transaction of its own and commits it.
    void Execute(const QString& sql);
    // The first column of the first row as text; empty when there is no row or it is NULL.
    QString Text(const QString& sql);
    void Detach();
    // Deletes the attached database.
    void Drop();

private:
    friend class TFbTransaction;
    Firebird::IAttachment* m_att = nullptr;
};

// A value bound to a statement's parameter: text, a 64-bit integer, or the bytes of a blob.
using TFbValue = std::variant<QString, qint64, QByteArray>;

// Several statements in one transaction, their values always bound to `?` parameters.
class TFbTransaction {
public:
    explicit TFbTransaction(TFbAttachment& db);
    ~TFbTransaction();  // rolls back what was not committed
    TFbTransaction(const TFbTransaction&) = delete;
    TFbTransaction& operator=(const TFbTransaction&) = delete;

    // Runs one statement with the values bound in order; true when it returned a row.
    bool Execute(const QString& sql, const std::vector<TFbValue>& values = {});
    void Commit();

private:
    Firebird::IAttachment* m_att;
    Firebird::ITransaction* m_tra = nullptr;
};

class TFbService {
public:
    // Attaches the service manager ("service_mgr" locally, "host/port:service_mgr" remotely).
    TFbService(const QString& serviceManager, const TFbLogin& login);
    ~TFbService();
    TFbService(const TFbService&) = delete;
    TFbService& operator=(const TFbService&) = delete;

    // Called between polls of a running service (the caller keeps its window painted).
    std::function<void()> OnPoll;
    // Called once while the next service run works, its output read meanwhile on another thread:
    // the caller's own work beside the service. What it raises is raised again once the service
    // ended.
    std::function<void()> WhileRunning;
    // A service run that has not ended after this long is given up with a message naming it; the
    // server may go on with it.
    static constexpr std::chrono::milliseconds LimitePadrao = std::chrono::hours(8);
    std::chrono::milliseconds Limite = LimitePadrao;

    // The databases the server has attached now.
    QStringList AttachedDatabases();

    // Each returns after the service ended; a failure (also one that gbak only writes in its
    // output) raises TFbError with gbak's message.
    void Backup(const QString& database, const QString& backupFile);
    // One relation at a time, laid out as `layout` says; the new file takes writes, whatever the
    // backed-up database's access mode. `replace` lets it write over an existing file.
    void Restore(const QString& backupFile, const QString& database, bool replace, const TRestoreLayout& layout = {});
    void SetReadOnly(const QString& database, bool readOnly);
    // Whether a page write waits until it is on the disk.
    void SetForcedWrites(const QString& database, bool on);
    // Full shutdown, attachments forced off after `seconds`.
    void Shutdown(const QString& database, int seconds);
    void BringOnline(const QString& database);
    // Online validation: the lines that report errors; empty for a sound database.
    QStringList Validate(const QString& database);

    struct Item;  // one item of a service request

private:
    QStringList Run(int action, const std::vector<Item>& items);
    QStringList Drain(const QString& tarefa, bool poll);

    Firebird::IService* m_svc = nullptr;
};
