// The server search on loopback only: listeners on 127.0.0.N stand for servers of the network.
#include <gtest/gtest.h>

#include "ProcuraIP.h"

#include <QProgressBar>
#include <QThread>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A TCP listener on one loopback address, on a port the system picks.
class Listener {
public:
    explicit Listener(const char* address)
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        inet_pton(AF_INET, address, &a.sin_addr);
        socklen_t length = sizeof a;
        ok = ::bind(m_socket, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(m_socket, 8) == 0 &&
             ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&a), &length) == 0;
        port = ntohs(a.sin_port);
    }
    ~Listener() { ::close(m_socket); }
    bool ok = false;
    quint16 port = 0;

private:
    int m_socket = -1;
};

// A port nothing listens on: one a listener held a moment ago.
quint16 freePort()
{
    Listener l("127.0.0.1");
    EXPECT_TRUE(l.ok);
    return l.port;
}

TServerSearch loopback(quint16 port, int last = 12)
{
    TServerSearch s;
    s.Prefix = QStringLiteral("127.0.0.");
    s.LastHost = last;
    s.Port = port;
    return s;
}

TEST(ServerSearch, AListenerIsFoundAndTheBarStandsAtItsHost)
{
    Listener server("127.0.0.7");
    ASSERT_TRUE(server.ok);
    TFrmProcura search(nullptr, loopback(server.port));
    search.exec();
    EXPECT_EQ(search.FoundServer, QStringLiteral("127.0.0.7"));
    QTest::qWait(50);  // the queued bar updates
    EXPECT_EQ(search.ProgressBar1->value(), 7);
}

TEST(ServerSearch, ARefusedPortIsNeverTaken)
{
    const quint16 port = freePort();
    EXPECT_FALSE(ProbeHost(QStringLiteral("127.0.0.1"), port, 30));
    TFrmProcura search(nullptr, loopback(port, 5));
    search.exec();
    EXPECT_TRUE(search.FoundServer.isEmpty());
}

TEST(ServerSearch, EscStopsAfterTheHostInProgress)
{
    TServerSearch s = loopback(freePort(), 255);
    std::atomic<int> probes{0};
    s.Probe = [&](const QString& a, quint16 p, int t) {
        ++probes;
        QThread::msleep(10);  // a host that takes its time to refuse
        return ProbeHost(a, p, t);
    };
    TFrmProcura search(nullptr, s);
    QTimer::singleShot(60, &search, [&] { QTest::keyClick(&search, Qt::Key_Escape); });
    search.exec();
    EXPECT_TRUE(search.FoundServer.isEmpty());
    QTest::qWait(50);
    EXPECT_LT(probes, 255);
    EXPECT_EQ(search.ProgressBar1->value(), probes.load());  // the bar at the last host tried
}

TEST(ServerSearch, WithoutALocalAddressTheWindowClosesAtOnce)
{
    TServerSearch s;
    s.LocalAddress = [] { return QString(); };
    TFrmProcura search(nullptr, s);
    EXPECT_EQ(search.exec(), QDialog::Rejected);
    EXPECT_TRUE(search.FoundServer.isEmpty());
    EXPECT_EQ(search.ProgressBar1->value(), 0);
}

TEST(ServerSearch, TheLocalAddressIsNeverLoopback)
{
    const QString local = LocalIPv4Address();
    EXPECT_FALSE(local.startsWith(QStringLiteral("127."))) << local.toStdString();
}

}  // namespace
