#include "helpers/UnitGravacaoSegura.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <thread>

namespace {

// The folder moved away while the bytes are written: the file goes with the folder and the path
// the clerk chose holds nothing. The write says so in words, never OK over an empty path.
TEST(GravacaoSegura, aFolderRenamedDuringTheWriteIsSaidNotTakenForTheFileWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pasta = dir.filePath(QStringLiteral("saida"));
    const QString movida = dir.filePath(QStringLiteral("movida"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString caminho = pasta + QStringLiteral("/SEFIP.RE");
    // the moment the temporary file appears the folder is renamed, while the writer still writes
    // the many megabytes that follow
    const int avisos = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(avisos, 0);
    ASSERT_GE(::inotify_add_watch(avisos, QFile::encodeName(pasta).constData(), IN_CREATE), 0);
    bool renomeada = false;
    std::thread mover([&] {
        pollfd p{avisos, POLLIN, 0};
        if (::poll(&p, 1, 30000) == 1)
            renomeada = QDir().rename(pasta, movida);
    });
    QString erro;
    const bool gravado = GravaArquivoSeguro(caminho, QByteArray(64 * 1024 * 1024, 'X'), &erro);
    mover.join();
    ::close(avisos);
    ASSERT_TRUE(renomeada);
    EXPECT_FALSE(gravado);
    EXPECT_FALSE(QFile::exists(caminho));
    EXPECT_EQ(erro.toStdString(),
              QStringLiteral("Erro ao gravar o arquivo: %1\nA pasta %2 foi movida ou renomeada durante a gravação: o arquivo ficou "
                             "nela, com o nome escolhido, e não está nesse caminho. Escolha a pasta de novo e gere o arquivo outra "
                             "vez.")
                  .arg(caminho, pasta)
                  .toStdString());
    // the file went whole with the folder
    EXPECT_EQ(QFile(movida + QStringLiteral("/SEFIP.RE")).size(), 64 * 1024 * 1024);
}

}  // namespace
