#include "IBRestMain.h"

#include "ConnectionSettings.h"
#include "Interaction.h"
#include "PastaPrivada.h"
#include "PrimeiroAnexo.h"
#include "RunStop.h"
#include "Sinais.h"
#include "Unitlog.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStyle>

#include <csignal>
#include <cstdio>
#include <exception>
#include <unistd.h>

namespace {

std::function<void(int)>& haltHandler()
{
    static std::function<void(int)> h;
    return h;
}

// The window the run's outcome is told in; none before it exists or after it closed.
TIBRestMainForm*& outcomeWindow()
{
    static TIBRestMainForm* form = nullptr;
    return form;
}

QString& failureReason() { return RunState().FailureReason; }

QString messageOf(const std::exception& e) { return QString::fromLocal8Bit(e.what()); }

QLabel* picture(QWidget* parent, QStyle::StandardPixmap which, const QRect& where)
{
    auto* label = new QLabel(parent);
    label->setGeometry(where);
    label->setPixmap(parent->style()->standardIcon(which).pixmap(where.size()).scaled(where.size(), Qt::KeepAspectRatio,
                                                                                       Qt::SmoothTransformation));
    return label;
}

}  // namespace

TRunState& RunState()
{
    static TRunState state;
    return state;
}

void NoteFailure(const QString& reason)
{
    if (failureReason().isEmpty())
        failureReason() = reason;
}

void SetHaltHandler(std::function<void(int)> handler) { haltHandler() = std::move(handler); }

void ShutdownLog()
{
    auto& run = RunState();
    if (run.RunFailed) {
        LogGeneratedScript(run.GeneratedScript);
    } else {
        LogLine(QStringLiteral("Execução concluída com sucesso."));
    }
    run.GeneratedScript.clear();
    CloseLog();
}

void HaltRun(int exitCode)
{
    QString reason = failureReason().isEmpty() ? LastLogLine() : failureReason();
    const bool forced = ForcedEnd();
    if (forced) {
        // Whatever failure the engine's end caused, the user reads why the run ended and what the
        // next start does, and the caller gets the signal's code.
        TellingForcedEnd();
        exitCode = 128 + StopSignal();
        reason = ForcedEndLine();
    } else if (StopSignal() != 0) {
        // Whatever ended the run after a stop was asked, the user reads that it was asked.
        RunEnding();
        if (!reason.startsWith(StopLine())) {
            LogLine(StopLine());
            reason = StopLine() + u'\n' + reason;
        }
        // stopped in order: the caller reads the signal in the code, as after any ended program
        if (exitCode != 0)
            exitCode = 128 + StopSignal();
    }
    failureReason().clear();
    ShutdownLog();
    // The user is told, not only the log: the window closes right after.
    if (TIBRestMainForm* form = outcomeWindow(); form && exitCode != 0)
        form->Interaction().ShowError(form,
                                      QStringLiteral("A atualização da base de dados não foi concluída:\n%1\n\n%2")
                                          .arg(reason, LogNotWritten().isEmpty()
                                                           ? QStringLiteral("O registro desta execução está em %1.").arg(LogFilePath())
                                                           : LogNotWritten()),
                                      QStringLiteral("Erro"));
    if (haltHandler() && !forced)
        haltHandler()(exitCode);
    // Open services and connections are left to the end of the process.
    std::fflush(nullptr);
    ::_exit(exitCode);
}

TIBRestMainForm::TIBRestMainForm(const QStringList& args, TUpdaterOperations& operations,
                                 TUpdaterInteraction& interaction, QWidget* parent)
    : QDialog(parent), m_args(args), m_operations(operations), m_interaction(interaction)
{
    setObjectName(QStringLiteral("IBRestMainForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);
    setFixedSize(492, 376);

    auto* band = new QWidget(this);
    band->setGeometry(0, 0, 492, 60);
    band->setAutoFillBackground(true);
    QPalette white = band->palette();
    white.setColor(QPalette::Window, Qt::white);
    band->setPalette(white);
    auto* title = new QLabel(QStringLiteral("Banco de dados"), band);
    QFont bold = tahoma;
    bold.setBold(true);
    title->setFont(bold);
    title->setGeometry(16, 10, 300, 16);
    auto* subtitle = new QLabel(QStringLiteral("Instalando/Atualizando base de dados"), band);
    subtitle->setGeometry(32, 30, 340, 16);
    picture(band, QStyle::SP_DriveHDIcon, QRect(436, 10, 40, 40));

    auto* body = new QWidget(this);
    body->setGeometry(0, 61, 492, 255);
    picture(body, QStyle::SP_ComputerIcon, QRect(24, 40, 96, 96));
    picture(body, QStyle::SP_BrowserReload, QRect(48, 150, 48, 48));

    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(15);
    labelProcessoGeral = new QLabel(body);
    labelProcessoGeral->setObjectName(QStringLiteral("labelProcessoGeral"));
    labelProcessoGeral->setFont(arial);
    labelProcessoGeral->setGeometry(157, 48, 320, 22);
    ProgressBarGeral = new QProgressBar(body);
    ProgressBarGeral->setObjectName(QStringLiteral("ProgressBarGeral"));
    ProgressBarGeral->setGeometry(157, 76, 320, 18);
    LabelProcesso = new QLabel(body);
    LabelProcesso->setObjectName(QStringLiteral("LabelProcesso"));
    LabelProcesso->setGeometry(157, 120, 320, 16);
    ProgressBarProcesso = new QProgressBar(body);
    ProgressBarProcesso->setObjectName(QStringLiteral("ProgressBarProcesso"));
    ProgressBarProcesso->setGeometry(157, 140, 320, 18);
    for (QProgressBar* bar : {ProgressBarGeral, ProgressBarProcesso}) {
        bar->setTextVisible(false);
        bar->hide();  // until a step shows it
    }

    outcomeWindow() = this;
    ApplyGeometry();
    // Words 7 on make the caption, each followed by a blank.
    QString caption;
    for (int i = 6; i < m_args.size(); ++i)
        caption += m_args.at(i) + QLatin1Char(' ');
    setWindowTitle(caption);
}

TIBRestMainForm::~TIBRestMainForm()
{
    if (outcomeWindow() == this)
        outcomeWindow() = nullptr;
}

// Arguments 3 to 6: top, left, height and width; text that is not a number leaves the design's.
void TIBRestMainForm::ApplyGeometry()
{
    auto number = [this](int index, int current) {
        bool ok = false;
        const int value = m_args.value(index).toInt(&ok);
        return ok ? value : current;
    };
    const int top = number(2, y());
    const int left = number(3, x());
    const int height = number(4, this->height());
    const int width = number(5, this->width());
    if (height != this->height() || width != this->width())
        setFixedSize(width, height);
    if (top != y() || left != x())
        move(left, top);
}

void TIBRestMainForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    // A platform without windows (offscreen) has none to raise, and says so on stderr, which the
    // caller shows with the run's own words.
    if (const QString platform = QGuiApplication::platformName();
        platform != QLatin1String("offscreen") && platform != QLatin1String("minimal")) {
        raise();
        activateWindow();
    }
    QMetaObject::invokeMethod(this, &TIBRestMainForm::RunMode, Qt::QueuedConnection);
    ApplyGeometry();
}

void TIBRestMainForm::ProcessMessages() { QCoreApplication::processEvents(); }

void TIBRestMainForm::Poll()
{
    ProcessMessages();
    CheckStop();
}

void TIBRestMainForm::StartMarquee()
{
    ProgressBarProcesso->setRange(0, 0);
}

void TIBRestMainForm::StopMarquee()
{
    ProgressBarProcesso->setRange(0, 100);
    ProgressBarProcesso->reset();
}

void TIBRestMainForm::RunMode()
{
    auto& run = RunState();
    try {
        run.Settings = TConnectionSettings::Defaults();
        AddLogSecret(run.Settings.Password);
        run.RunFailed = true;
        run.Mode = m_args.value(0).toUpper();
        LogLine(run.Mode);
        LogLine(m_args.value(1));
        const char16_t letter = run.Mode.isEmpty() ? u'\0' : run.Mode.at(0).unicode();
        switch (letter) {
        case 'C': ModeConfigure(); break;
        case 'M': ModeLocal(); break;
        case 'S': ModeServer(); break;
        case 'U': ModeUpdate(); break;
        default: NoteFailure(QStringLiteral("Modo de execução desconhecido: \"%1\".").arg(run.Mode)); break;
        }
    } catch (const TRunHalted&) {
        throw;
    } catch (const TRunStopped&) {
        run.RunFailed = true;
        LogLine(StopLine());
        NoteFailure(StopLine());
        HaltRun(1);
    } catch (...) {
        // Whatever escaped a mode leaves RunFailed set: the end below reports it.
    }
    FinishMode();
}

void TIBRestMainForm::FinishMode()
{
    if (RunState().RunFailed) {
        NoteFailure(LastLogLine());
        LogLine(QStringLiteral("Evento 456"));
        HaltRun(1);
    }
    accept();
}

// A mode's steps: an exception is logged after the mode's prefix and ends the run.
void TIBRestMainForm::Guarded(char mode, const std::function<void()>& steps)
{
    try {
        steps();
    } catch (const std::exception& e) {
        LogLine(QStringLiteral("Processo de update opcao %1 ").arg(QLatin1Char(mode)) + messageOf(e));
        HaltRun(1);
    }
}

void TIBRestMainForm::UpdateLogged(const QString& before, const QString& after)
{
    LogLine(before);
    m_operations.RunUpdate(*this);
    LogLine(after);
    RunState().RunFailed = false;
    const QString release = RunState().Release;
    QString text = release.isEmpty() ? QStringLiteral("A base de dados foi atualizada com sucesso.")
                                     : QStringLiteral("A base de dados foi atualizada com sucesso para a versão %1.").arg(release);
    // what the run could not do for the office is told with its result, not left in the log alone
    for (const QString& notice : RunState().Notices)
        text += QStringLiteral("\n\n") + notice;
    if (!LogNotWritten().isEmpty())
        text += QStringLiteral("\n\n") + LogNotWritten();
    // A request to stop that came once the run had nothing left to stop at is still told: the
    // update stands, and the user reads why the program closes.
    const auto tellLateStop = [this, &text] {
        if (StopSignal() == 0 || text.contains(QStringLiteral("pedido para terminar")))
            return false;
        const QString notice = QStringLiteral("O pedido para terminar (%1) chegou com a atualização já concluída: ela fica "
                                              "como está.")
                                   .arg(NomeDoSinal(StopSignal()));
        LogLine(notice);
        text += QStringLiteral("\n\n") + notice;
        return true;
    };
    tellLateStop();
    if (StopSignal() != 0)
        RunEnding();
    m_interaction.ShowMessage(this, text, QStringLiteral("Atualização concluída"));
    tellLateStop();  // during the box: the log says it
}

void TIBRestMainForm::ModeConfigure()
{
    auto& run = RunState();
    SearchAndConfigure();
    if (!run.Settings.Server.isEmpty()) {
        Guarded('C', [&run] {
            LogLine(QStringLiteral("registro salvo"));
            SaveSettings(run.Settings);
            run.RunFailed = false;
        });
    }
    close();
}

void TIBRestMainForm::ModeLocal()
{
    auto& run = RunState();
    run.Settings.Server = QStringLiteral("localhost");
    // the embedded engine opens the file itself: the program's database, or the one named
    run.Settings.MainDatabase = LocalDatabase();
    // found among the engine's attachments by its own name, whatever it is
    run.Settings.MainDatabaseFile = QFileInfo(run.Settings.MainDatabase).fileName();
    run.Settings.UpdatesDatabase = QFileInfo(run.Settings.MainDatabase).absolutePath() + QStringLiteral("/updates.fdb");
    SaveSettings(run.Settings);
    CheckServiceWithProgress();
    Guarded('M', [this] { UpdateLogged(QStringLiteral("Chamando update"), QStringLiteral("update ok")); });
}

void TIBRestMainForm::ModeServer()
{
    // Caught as in the other modes, so the log says why the run failed.
    Guarded('S', [this] {
        auto& run = RunState();
        LogLine(QStringLiteral("Opcao Servidor"));
        run.Settings.Server = QStringLiteral("127.0.0.1");
        CheckServiceWithProgress();
        SaveSettings(run.Settings);
        UpdateLogged(QStringLiteral("Realizando update do DB"), QStringLiteral("Update OK"));
    });
}

void TIBRestMainForm::ModeUpdate()
{
    auto& run = RunState();
    LoadSettings(run.Settings);
    AddLogSecret(run.Settings.Password);
    CheckServiceWithProgress();
    if (run.Settings.Server.isEmpty())
        SearchAndConfigure();
    if (run.Settings.Server.isEmpty())
        return;
    SaveSettings(run.Settings);
    Guarded('U', [this] { UpdateLogged(QStringLiteral("chamando o update"), QStringLiteral("update ok")); });
}

void TIBRestMainForm::CheckServiceWithProgress()
{
    LogLine(QStringLiteral("Checando servico..."));
    ProgressBarProcesso->show();
    ProgressBarGeral->hide();
    labelProcessoGeral->clear();
    LabelProcesso->setText(QStringLiteral("Verificando serviços de banco de dados..."));
    ProcessMessages();
    StartMarquee();
    // The embedded engine is asked once, bounded, before the run's first attachment: a lock folder
    // a killed process left held would otherwise stop the run without a word.
    static bool motorRespondeu = false;
    if (!motorRespondeu && ConnectionTarget(RunState().Settings.Server).Local) {
        if (!MotorEmbutidoResponde(PrazoPrimeiroAnexo, [this] { ProcessMessages(); })) {
            RunState().RunFailed = true;
            LogLine(MensagemMotorNaoRespondeu(PastaTravasAtual()));
            HaltRun(1);
        }
        motorRespondeu = true;
    }
    try {
        m_operations.CheckService(*this);
    } catch (...) {
        StopMarquee();
        throw;
    }
    StopMarquee();
    ProgressBarProcesso->show();
    ProgressBarGeral->show();
    labelProcessoGeral->clear();
    LabelProcesso->clear();
    LogLine(QStringLiteral("Ok"));
    CheckStop();
}

void TIBRestMainForm::SearchAndConfigure()
{
    auto& settings = RunState().Settings;
    settings.Server = m_operations.SearchServer(*this);
    CheckServiceWithProgress();
    while (settings.Server.isEmpty()) {
        TConnectionSettings typed;
        if (!m_interaction.AskConnection(this, typed)) {
            RunState().RunFailed = true;
            LogLine(QStringLiteral("Falha ao configurar/procurar IP do servidor."));
            HaltRun(1);
        }
        AddLogSecret(typed.Password);
        settings.TakeFilled(typed);
        CheckServiceWithProgress();
    }
}

QString UpdaterUsage()
{
    return QStringLiteral(
        "Uso: Updater MODO 0 [--database ARQUIVO]\n"
        "Traz o banco de dados da Folha à versão deste Atualizador: as tabelas oficiais novas, a estrutura e o\n"
        "código da versão. Feche antes todas as janelas da Folha.\n"
        "\n"
        "MODO:\n"
        "  M  o banco de dados embutido deste computador, sem servidor: o do programa\n"
        "     (%1), ou o arquivo que --database nomeia\n"
        "  S  o banco de dados no servidor Firebird deste computador\n"
        "  U  o banco de dados no servidor configurado (na primeira vez pergunta o servidor)\n"
        "  C  só configura o servidor\n"
        "0: a janela de quem o chama (0 quando iniciado à mão).\n"
        "\n"
        "Exemplo, o banco de dados do programa: Updater M 0\n"
        "O registro da execução fica em %2.\n")
        .arg(CaminhoBancoPadrao(), LogFolder() + QStringLiteral("/FolhaInstall.log"));
}

bool UpdaterRunsAMode(const QStringList& args)
{
    bool mode = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == u"--help" || args.at(i) == u"-h")
            return false;
        if (args.at(i) == u"--database")
            ++i;
        else if (!args.at(i).startsWith(u"--database="))
            mode = true;
    }
    return mode;
}

int UpdaterMain(const QStringList& argumentos, TUpdaterOperations& operations, TUpdaterInteraction& interaction)
{
    // The options apart from the mode and its positions; asked for help, or given nothing to do,
    // it says how it is started.
    QStringList args;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString& a = argumentos.at(i);
        if (a == u"--help" || a == u"-h") {
            std::fputs(UpdaterUsage().toLocal8Bit().constData(), stdout);
            return 0;
        }
        if (a == u"--database" && i + 1 < argumentos.size())
            SetLocalDatabase(argumentos.at(++i));
        else if (a.startsWith(u"--database="))
            SetLocalDatabase(a.mid(int(sizeof "--database=") - 1));
        else
            args << a;
    }
    if (args.isEmpty()) {
        std::fputs(UpdaterUsage().toLocal8Bit().constData(), stdout);
        return 0;
    }
    // Argument 2 was the caller's window; the window is ours now, but the number is still checked.
    static const QRegularExpression decimal(QStringLiteral("^[0-9]+$"));
    if (!decimal.match(args.value(1)).hasMatch()) {
        RunState().RunFailed = true;
        const QString message = QStringLiteral("Argumento 2 invalido: \"%1\"").arg(args.value(1));
        LogLine(message);
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        return 1;
    }
    TIBRestMainForm form(args, operations, interaction);
    form.exec();
    return RunState().RunFailed ? 1 : 0;
}
