#include "DatabaseServices.h"

#include "EsperaProcesso.h"
#include "IBRestMain.h"
#include "Interaction.h"
#include "RunJournal.h"
#include "UpdateRun.h"
#include "Unitlog.h"

#include <QFileInfo>
#include <QLabel>
#include <QProcess>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

const QString SafetyBackupFile = QStringLiteral("folha-seguranca.fbk");
const QString WorkingCopyFile = QStringLiteral("folha-atualizacao.fdb");
const QString UpgradedBackupFile = QStringLiteral("folha-atualizada.fbk");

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

TDatabaseServices::TDatabaseServices(TIBRestMainForm& form) : m_form(form) {}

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

    const QString main = target.Database(settings.MainDatabase);
    for (;;) {
        try {
            TFbAttachment db = AttachLive(main, updateRunning);
            if (!GetDatabasePath()) {
                LogLine(QStringLiteral("updater 201"));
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
            if (!e.Has(FbIoError)) {
                // The live database is there but cannot be opened: nothing later could work on it.
                LogLine(QStringLiteral("Abertura da base de dados ") + e.Message());
                settings.Server.clear();
                return;
            }
            try {
                TFbAttachment db = TFbAttachment::Create(main, Login());
                run.MainDatabaseCreated = true;
                if (!GetDatabasePath()) {
                    LogLine(QStringLiteral("updater 223"));
                    HaltRun(1);
                }
            } catch (const TFbError& created) {
                LogLine(QStringLiteral("Criacao de base de dados ") + created.Message());
                settings.Server.clear();
                return;
            }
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
    try {
        db = TFbAttachment::Create(address, Login());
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
            LogLine(QStringLiteral("Base de dados nao foi travada."));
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

void TDatabaseServices::GiveBackLiveDatabase()
{
    const QString main = RunState().Settings.MainDatabase;
    try {
        Service()->BringOnline(main);
    } catch (const TFbError&) {
        // it was not shut down
    }
    Service()->SetReadOnly(main, false);
}

bool TDatabaseServices::ReopenLiveDatabase()
{
    auto& run = RunState();
    bool reopened = false;
    try {
        GiveBackLiveDatabase();
        LogLine(QStringLiteral("Base de dados original mantida, sem alteracoes."));
        reopened = true;
    } catch (const std::exception& e) {
        LogLine(QStringLiteral("Reabrindo a base de dados original: ") + messageOf(e));
    }
    LogLine(QStringLiteral("Backup de seguranca: ") + run.DatabasePath + SafetyBackupFile +
            QStringLiteral(" (para voltar a ele: gbak -c, num arquivo novo)"));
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
        GiveBackLiveDatabase();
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

// The local engine's restore runs in a gbak of its own: a full disk, or any failure the engine
// does not survive, ends that process with its message, never the Updater, which then says so and
// gives the live database back.
void TDatabaseServices::RestoreInGbak(const QString& backupFile, const QString& database, bool replace,
                                      const TRestoreLayout& layout, const std::function<void()>& meanwhile)
{
    const TFbLogin login = Login();
    QProcess gbak;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The login travels in the environment, never on a command line others can read.
    environment.insert(QStringLiteral("ISC_USER"), login.User);
    if (login.Password.isEmpty())
        environment.remove(QStringLiteral("ISC_PASSWORD"));
    else
        environment.insert(QStringLiteral("ISC_PASSWORD"), login.Password);
    gbak.setProcessEnvironment(environment);
    gbak.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args{replace ? QStringLiteral("-rep") : QStringLiteral("-c"), QStringLiteral("-mo"), QStringLiteral("read_write"),
                     QStringLiteral("-o")};
    if (layout.PageSize > 0)
        args << QStringLiteral("-p") << QString::number(layout.PageSize);
    if (!layout.SpaceReserve)
        args << QStringLiteral("-use_all_space");
    args << backupFile << database;
    const QString program = qEnvironmentVariable("FOLHA_GBAK", QStringLiteral("gbak"));
    // A killed Updater takes its gbak along: left running, it would go on writing the new file.
    const pid_t updater = ::getpid();
    gbak.setChildProcessModifier([updater] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != updater)  // killed before the line above took effect
            ::_exit(127);
    });
    gbak.start(program, args);
    if (!gbak.waitForStarted(30000)) {
        gbak.kill();
        throw TFbError(QStringLiteral("Não foi possível iniciar o %1 para restaurar %2: %3")
                           .arg(program, database, gbak.errorString()),
                       {});
    }
    std::exception_ptr failed;
    if (meanwhile) {
        try {
            meanwhile();
        } catch (...) {
            failed = std::current_exception();
        }
    }
    // gbak may well have ended while `meanwhile` ran.
    if (!EsperaFimProcesso(gbak, LimiteServico, [this] { m_form.ProcessMessages(); }))
        throw TFbError(MensagemEsperaEsgotada(program, LimiteServico, QStringLiteral("restauração de %1").arg(database)), {});
    const QString output = QString::fromLocal8Bit(gbak.readAll()).trimmed().split(QLatin1Char('\n')).join(QLatin1Char(' '));
    if (gbak.exitStatus() != QProcess::NormalExit)
        throw TFbError(QStringLiteral("O %1 foi interrompido durante a restauração de %2.").arg(program, database) +
                           (output.isEmpty() ? QString() : QLatin1Char(' ') + output),
                       {});
    if (gbak.exitCode() != 0)
        throw TFbError(output.isEmpty() ? QStringLiteral("O %1 terminou com o código %2 na restauração de %3.")
                                              .arg(program)
                                              .arg(gbak.exitCode())
                                              .arg(database)
                                        : output,
                       {});
    if (failed)
        std::rethrow_exception(failed);
}
