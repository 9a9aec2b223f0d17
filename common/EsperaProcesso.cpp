#include "EsperaProcesso.h"

#include <QDeadlineTimer>
#include <QProcess>

#include <csignal>

TEncerramento EncerraProcesso(QProcess& processo, std::chrono::milliseconds prazo)
{
    if (processo.state() == QProcess::NotRunning)
        return TEncerramento::JaTinhaTerminado;
    // A child blocked writing to us, or reading from us, sees its pipe end; then it is asked to
    // end, which lets the engine end its attachment.
    processo.closeWriteChannel();
    processo.closeReadChannel(QProcess::StandardOutput);
    processo.closeReadChannel(QProcess::StandardError);
    const qint64 pid = processo.processId();
    if (pid > 0) {
        ::kill(pid_t(pid), SIGTERM);
        ::kill(pid_t(pid), SIGCONT);
    }
    const QDeadlineTimer prazoFim(prazo);
    while (processo.state() != QProcess::NotRunning && !prazoFim.hasExpired())
        processo.waitForFinished(int(std::min<qint64>(100, std::max<qint64>(1, prazoFim.remainingTime()))));
    if (processo.state() == QProcess::NotRunning)
        return TEncerramento::Terminou;
    processo.kill();
    processo.waitForFinished(5000);
    return TEncerramento::Morto;
}

bool EsperaFimProcesso(QProcess& processo, std::chrono::milliseconds limite, const std::function<void()>& enquanto,
                       TEncerramento* encerramento)
{
    // waitForFinished also answers false for a child that has already ended, so the state, not
    // its answer, says when to stop.
    const QDeadlineTimer prazo(limite);
    while (processo.state() != QProcess::NotRunning) {
        if (prazo.hasExpired()) {
            const TEncerramento fim = EncerraProcesso(processo);
            if (encerramento)
                *encerramento = fim;
            return false;
        }
        processo.waitForFinished(int(std::min<qint64>(100, std::max<qint64>(1, prazo.remainingTime()))));
        if (enquanto)
            enquanto();
    }
    return true;
}

QString DuracaoLegivel(std::chrono::milliseconds duracao)
{
    using namespace std::chrono;
    if (duracao >= hours(1) && duracao % hours(1) == milliseconds(0))
        return QStringLiteral("%1 h").arg(duration_cast<hours>(duracao).count());
    if (duracao >= minutes(1) && duracao % minutes(1) == milliseconds(0))
        return QStringLiteral("%1 min").arg(duration_cast<minutes>(duracao).count());
    if (duracao >= seconds(1) && duracao % seconds(1) == milliseconds(0))
        return QStringLiteral("%1 s").arg(duration_cast<seconds>(duracao).count());
    return QStringLiteral("%1 ms").arg(duracao.count());
}

QString MensagemEsperaEsgotada(const QString& programa, std::chrono::milliseconds limite, const QString& tarefa)
{
    return QStringLiteral("O %1 não terminou em %2 (%3) e foi encerrado.").arg(programa, DuracaoLegivel(limite), tarefa);
}

QString MensagemSemProgresso(const QString& programa, std::chrono::milliseconds limite, const QString& tarefa)
{
    return QStringLiteral("O %1 ficou %2 sem avançar (%3) e foi encerrado.").arg(programa, DuracaoLegivel(limite), tarefa);
}
