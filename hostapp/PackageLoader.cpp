#include "PackageLoader.h"

#include <QDir>
#include <QFile>

#include <cstring>
#include <elf.h>

namespace {
// A package file cut short (an interrupted copy or update) must not reach the loader, which maps
// what its headers promise and crashes on the missing part: the headers and every segment they
// name must lie inside the file. Returns why the file is refused, or nothing.
QString verificaArquivo(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return QStringLiteral("arquivo não encontrado ou ilegível");
    const quint64 tamanho = quint64(arquivo.size());
    Elf64_Ehdr cabecalho;
    if (arquivo.read(reinterpret_cast<char*>(&cabecalho), sizeof cabecalho) != qint64(sizeof cabecalho)
        || std::memcmp(cabecalho.e_ident, ELFMAG, SELFMAG) != 0 || cabecalho.e_ident[EI_CLASS] != ELFCLASS64)
        return QStringLiteral("não é uma biblioteca válida");
    const QString incompleto = QStringLiteral("arquivo incompleto ou danificado");
    auto dentro = [&](quint64 inicio, quint64 comprimento) { return inicio <= tamanho && comprimento <= tamanho - inicio; };
    if (!dentro(cabecalho.e_phoff, quint64(cabecalho.e_phnum) * cabecalho.e_phentsize)
        || !dentro(cabecalho.e_shoff, quint64(cabecalho.e_shnum) * cabecalho.e_shentsize)
        || cabecalho.e_phentsize != sizeof(Elf64_Phdr))
        return incompleto;
    arquivo.seek(qint64(cabecalho.e_phoff));
    for (int i = 0; i < cabecalho.e_phnum; ++i) {
        Elf64_Phdr segmento;
        if (arquivo.read(reinterpret_cast<char*>(&segmento), sizeof segmento) != qint64(sizeof segmento))
            return incompleto;
        if (segmento.p_type == PT_LOAD && !dentro(segmento.p_offset, segmento.p_filesz))
            return incompleto;
    }
    return {};
}
}  // namespace

const QStringList& PackageLoader::packageNames()
{
    static const QStringList names{QStringLiteral("regpak"), QStringLiteral("calcpak"), QStringLiteral("reppak"),
                                   QStringLiteral("xchgpak")};
    return names;
}

PackageLoader::~PackageLoader() { unload(); }

QStringList PackageLoader::load(const QString& folder)
{
    QStringList errors;
    for (const QString& name : packageNames()) {
        auto lib = std::make_unique<QLibrary>(QDir(folder).filePath(name));
        // QLibrary finds the file name with the platform's suffix: check that very file first.
        const QString arquivo = QDir(folder).filePath(QStringLiteral("lib%1.so").arg(name));
        if (QFile::exists(arquivo)) {
            if (const QString motivo = verificaArquivo(arquivo); !motivo.isEmpty()) {
                errors << QStringLiteral("Pacote %1 não carregado: %2 (%3)").arg(name, motivo, arquivo);
                continue;
            }
        }
        if (!lib->load()) {
            errors << QStringLiteral("Pacote %1 não carregado: %2").arg(name, lib->errorString());
            continue;
        }
        m_libraries.push_back(std::move(lib));
    }
    return errors;
}

void PackageLoader::unload()
{
    while (!m_libraries.empty()) {
        m_libraries.back()->unload();
        m_libraries.pop_back();
    }
}
