#include "PackageLoader.h"

#include <QDir>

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
