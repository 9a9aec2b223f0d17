#include "support/DiscoPequeno.h"

#include <QDir>
#include <QFile>

#include <sys/mount.h>

namespace testsupport {

DiscoPequeno::DiscoPequeno(int kilobytes)
{
    const QByteArray opcoes = "size=" + QByteArray::number(kilobytes) + 'k';
    m_montado = m_ponto.isValid()
                && ::mount("tmpfs", QFile::encodeName(m_ponto.path()).constData(), "tmpfs", 0, opcoes.constData()) == 0;
}

DiscoPequeno::~DiscoPequeno()
{
    if (m_montado)
        ::umount(QFile::encodeName(m_ponto.path()).constData());
}

void DiscoPequeno::enche() const
{
    QFile ocupado(QDir(m_ponto.path()).filePath(QStringLiteral("ocupado")));
    if (!ocupado.open(QIODevice::WriteOnly))
        return;
    const QByteArray bloco(4096, 'x');
    while (ocupado.write(bloco) == bloco.size() && ocupado.flush()) {
    }
}

}  // namespace testsupport
