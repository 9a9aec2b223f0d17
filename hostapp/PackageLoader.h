#pragma once

#include <QLibrary>
#include <QStringList>

#include <memory>
#include <vector>

// Loads the runtime packages from a folder; loading runs each package's form registrations and
// unloading (in reverse order) their unregistrations.
class PackageLoader {
public:
    static const QStringList& packageNames();  // regpak, calcpak, reppak, xchgpak

    ~PackageLoader();
    // Loads every package found in the folder; returns the error texts of those that failed.
    QStringList load(const QString& folder);
    void unload();

private:
    std::vector<std::unique_ptr<QLibrary>> m_libraries;
};
