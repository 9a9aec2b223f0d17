#include "EsperaProcesso.h"

#include <QDeadlineTimer>
#include <QProcess>

bool EsperaFimProcesso(QProcess& processo, std::chrono::milliseconds limite, const std::function<void()>& enquanto)
{
    // waitForFinished also answers false for a child that has already ended, so the state, not
    // its answer, says when to stop.
    const QDeadlineTimer prazo(limite);
    while (processo.state() != QProcess::NotRunning) {
        if (prazo.hasExpired()) {
            processo.kill();
            processo.waitForFinished(5000);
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
