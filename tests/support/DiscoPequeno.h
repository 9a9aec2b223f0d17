#pragma once
// A disk of a few kilobytes of its own, mounted over a temporary folder for one test (it takes the
// administrator's right; a test skips without it) and unmounted when it goes: where a write
// finds the disk full.

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class DiscoPequeno {
public:
    explicit DiscoPequeno(int kilobytes = 64);
    ~DiscoPequeno();
    DiscoPequeno(const DiscoPequeno&) = delete;
    DiscoPequeno& operator=(const DiscoPequeno&) = delete;

    bool montado() const { return m_montado; }
    QString pasta() const { return m_ponto.path(); }
    // Fills it with a file "ocupado" to its last block.
    void enche() const;

private:
    QTemporaryDir m_ponto;
    bool m_montado = false;
};

}  // namespace testsupport
