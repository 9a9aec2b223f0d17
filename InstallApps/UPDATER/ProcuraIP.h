#pragma once
// The search for the database server on the local network: the hosts of this machine's /24 network
// are tried one by one on the server's port until one accepts a connection. The sweep runs on one
// worker thread; the window shows how far it got, Esc stops it after the host in progress.

#include <QDialog>

#include <atomic>
#include <functional>
#include <thread>

class QProgressBar;

// The first IPv4 address of an interface that is up and not loopback; empty when there is none.
QString LocalIPv4Address();
// True only when a TCP connection to the address and port completes within the time-out (a refused
// connection, which also makes the socket writable, is not an answer).
bool ProbeHost(const QString& address, quint16 port, int timeoutMs);

struct TServerSearch {
    QString Prefix;  // "192.168.0."; empty: the network of the local address
    int FirstHost = 1;
    int LastHost = 255;
    quint16 Port = 3055;
    int ConnectTimeoutMs = 30;
    std::function<QString()> LocalAddress = LocalIPv4Address;
    std::function<bool(const QString&, quint16, int)> Probe = ProbeHost;
};

class TFrmProcura : public QDialog {
    Q_OBJECT
public:
    explicit TFrmProcura(QWidget* parent = nullptr, TServerSearch search = {});
    ~TFrmProcura() override;

    QString FoundServer;  // the address that answered; read once the window has closed
    QProgressBar* ProgressBar1 = nullptr;

signals:
    void HostReached(int host);
    void SearchEnded();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    void Sweep(const QString& prefix);  // on the worker thread
    void Join();

    TServerSearch m_search;
    std::thread m_worker;
    std::atomic<bool> m_cancelled{false};
    QString m_found;  // written by the worker before it signals the end
    bool m_started = false;
};
