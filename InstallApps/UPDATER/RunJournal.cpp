#include "RunJournal.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
const char kMark[] = "travada\n";
}

QString TRunJournal::PathFor(const QString& liveDatabase) { return liveDatabase + QStringLiteral(".atualizacao"); }

TRunJournal::~TRunJournal()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool TRunJournal::Acquire(const QString& liveDatabase, QString* error)
{
    const int fd = ::open(QFile::encodeName(PathFor(liveDatabase)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (error)
            *error = errno == EWOULDBLOCK ? QString() : QString::fromLocal8Bit(std::strerror(errno));
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

bool TRunJournal::Marked() const
{
    char c = 0;
    return m_fd >= 0 && ::pread(m_fd, &c, 1, 0) == 1;
}

void TRunJournal::Mark()
{
    const ssize_t size = ssize_t(sizeof kMark - 1);
    if (::ftruncate(m_fd, 0) != 0 || ::pwrite(m_fd, kMark, size_t(size), 0) != size || ::fsync(m_fd) != 0)
        throw std::runtime_error(std::strerror(errno));
}

void TRunJournal::Clear()
{
    if (m_fd >= 0 && ::ftruncate(m_fd, 0) == 0)
        ::fsync(m_fd);
}
