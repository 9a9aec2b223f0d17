/*
 * Finds a database server by trying the addresses of one IPv4 network in turn, while a small
 * frameless dialog shows the progress. Showing the dialog picks the network and starts Sweep on a
 * worker thread, which reports through queued signals. Each way of closing passes through done,
 * which cancels, joins the worker and only then publishes the address, so FoundServer stays empty
 * when no host answered.
 */
#include "ProcuraIP.h"

#include "Unitlog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

QString LocalIPv4Address()
{
    // Not by resolving the host name: Debian resolves it to 127.0.1.1.
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return {};
    QString found;
    for (ifaddrs* a = list; a && found.isEmpty(); a = a->ifa_next) {
        // An interface can come without an address, so the pointer is tested before its family is
        // read.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || !(a->ifa_flags & IFF_UP) || (a->ifa_flags & IFF_LOOPBACK))
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text))
            found = QString::fromLatin1(text);
    }
    freeifaddrs(list);
    return found;
}

bool ProbeHost(const QString& address, quint16 port, int timeoutMs)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    // inet_pton takes dotted IPv4 text only; a host name or an empty address ends here as false.
    if (inet_pton(AF_INET, address.toLatin1().constData(), &to.sin_addr) != 1)
        return false;
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0)
        return false;
    // On a non-blocking socket connect normally returns at once with EINPROGRESS, and the wait
    // moves to poll, where the time-out applies.
    bool connected = ::connect(s, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0;
    if (!connected && errno == EINPROGRESS) {
        pollfd p{s, POLLOUT, 0};
        if (::poll(&p, 1, timeoutMs) == 1) {
            // Writable also means refused on Linux: only a connection without error counts.
            int error = -1;
            socklen_t length = sizeof error;
            connected = ::getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
    }
    ::close(s);
    return connected;
}

TFrmProcura::TFrmProcura(QWidget* parent, TServerSearch search) : QDialog(parent), m_search(std::move(search))
{
    LogLine(QStringLiteral("lista de ips"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(316, 63);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(212, 208, 200));
    setPalette(p);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    setFont(f);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Procurando servidor ..."), this));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 255);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    layout->addWidget(ProgressBar1);
    // Both signals are emitted on the worker. They must be queued: a direct call of accept would
    // run done there, and the thread would try to join itself.
    connect(this, &TFrmProcura::HostReached, ProgressBar1, &QProgressBar::setValue, Qt::QueuedConnection);
    connect(this, &TFrmProcura::SearchEnded, this, &QDialog::accept, Qt::QueuedConnection);
    LogLine(QStringLiteral("create"));
}

TFrmProcura::~TFrmProcura()
{
    // Destroying a std::thread that is still joinable ends the program, so the worker is told to
    // stop and waited for first.
    m_cancelled = true;
    Join();
}

void TFrmProcura::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_started)
        return;
    // A dialog can be shown more than once; assigning a second thread over a joinable one would
    // also end the program.
    m_started = true;
    LogLine(QStringLiteral("formshow"));
    QString prefix = m_search.Prefix;
    if (prefix.isEmpty()) {
        const QString local = m_search.LocalAddress ? m_search.LocalAddress() : QString();
        if (!local.isEmpty())
            prefix = local.left(local.lastIndexOf(u'.') + 1);
    }
    if (prefix.isEmpty()) {
        // No address of our own: nothing to sweep, the window goes at once.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    m_worker = std::thread([this, prefix] { Sweep(prefix); });
}

void TFrmProcura::Sweep(const QString& prefix)
{
    // With the defaults a silent network costs up to 255 probes of 30 ms, about 7.7 seconds.
    for (int host = m_search.FirstHost; host <= m_search.LastHost; ++host) {
        emit HostReached(host);
        const QString address = prefix + QString::number(host);
        // The answer is taken before the cancel flag is read, so a host found while Esc was
        // pressed still counts.
        if (m_search.Probe(address, m_search.Port, m_search.ConnectTimeoutMs)) {
            m_found = address;
            break;
        }
        if (m_cancelled)
            break;
    }
    emit SearchEnded();
}

void TFrmProcura::keyPressEvent(QKeyEvent* event)
{
    // Esc stops the sweep after the host in progress; the window closes when the worker ends.
    if (event->key() == Qt::Key_Escape) {
        // The key is not passed on, since QDialog would close the window at once.
        m_cancelled = true;
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmProcura::Join()
{
    if (m_worker.joinable())
        m_worker.join();
}

void TFrmProcura::done(int result)
{
    // Joining waits for at most the probe in progress, and after it m_found has no writer left.
    // FoundServer is set before QDialog::done, which lets a caller waiting in exec go on.
    m_cancelled = true;
    Join();
    FoundServer = m_found;
    QDialog::done(result);
}
