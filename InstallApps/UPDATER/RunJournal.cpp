#include "RunJournal.h"

#include "PrivateFiles.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const char kMark[] = "travada\n";
const char kSwapped[] = "trocada\n";  // what basepak's releaseInterruptedUpdate reads as the new release in place
// The second line of a note on a database that was read-only before the run, which basepak's
// releaseInterruptedUpdate gives back read-only.
const char kReadOnly[] = "somente leitura\n";
}

QString TRunJournal::PathFor(const QString& liveDatabase) { return liveDatabase + QStringLiteral(".atualizacao"); }

TRunJournal::~TRunJournal()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool TRunJournal::Acquire(const QString& liveDatabase, QString* error)
{
    const QByteArray caminho = QFile::encodeName(PathFor(liveDatabase));
    // A run that ends removes its journal: a lock taken on the file it removed meanwhile guards
    // nothing, so the name must still be the file locked, else the new one is taken.
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        // A link or another name planted at the journal's name is never written through.
        const int fd = OpenPrivateFile(PathFor(liveDatabase));
        if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (error)
                *error = errno == EWOULDBLOCK ? QString() : QString::fromLocal8Bit(std::strerror(errno));
            if (fd >= 0)
                ::close(fd);
            return false;
        }
        struct stat travado {}, nome {};
        if (::fstat(fd, &travado) == 0 && ::lstat(caminho.constData(), &nome) == 0 && travado.st_dev == nome.st_dev
            && travado.st_ino == nome.st_ino) {
            m_fd = fd;
            return true;
        }
        ::close(fd);
    }
    if (error)
        *error = QStringLiteral("o arquivo %1 foi trocado enquanto era aberto").arg(PathFor(liveDatabase));
    return false;
}

bool TRunJournal::Marked() const
{
    char c = 0;
    return m_fd >= 0 && ::pread(m_fd, &c, 1, 0) == 1;
}

void TRunJournal::write(const char* note)
{
    const QByteArray text = QByteArray(note) + (m_readOnly ? kReadOnly : "");
    if (::ftruncate(m_fd, 0) != 0 || ::pwrite(m_fd, text.constData(), size_t(text.size()), 0) != ssize_t(text.size()) ||
        ::fsync(m_fd) != 0)
        throw std::runtime_error(std::strerror(errno));
}

void TRunJournal::Mark() { write(kMark); }

void TRunJournal::MarkSwapped() { write(kSwapped); }

bool TRunJournal::ReadOnlyBefore() const
{
    char note[64] = {};
    const ssize_t n = m_fd >= 0 ? ::pread(m_fd, note, sizeof note - 1, 0) : -1;
    return n > 0 && QByteArray(note, int(n)).contains(kReadOnly);
}

void TRunJournal::Remove(const QString& liveDatabase)
{
    if (m_fd < 0)
        return;
    ::unlink(QFile::encodeName(PathFor(liveDatabase)).constData());
    ::close(m_fd);
    m_fd = -1;
}

void TRunJournal::Clear()
{
    if (m_fd >= 0 && ::ftruncate(m_fd, 0) == 0)
        ::fsync(m_fd);
}

QString UpdateInProgressRefusal(const QString& liveDatabase)
{
    return QStringLiteral("Outra atualização da base de dados %1 está em andamento (começada em outra janela ou por outro "
                          "administrador): esta não começou, e nada foi feito. Aguarde o fim dela; se ela terminar com "
                          "sucesso, a base de dados já estará atualizada.")
        .arg(liveDatabase);
}
