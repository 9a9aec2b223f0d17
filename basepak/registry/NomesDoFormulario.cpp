/*
 * Maps a class name to the list of extra names its form is known by, behind a mutex. A static
 * TRegistroNomes fills the entry when it is constructed and removes it when destroyed;
 * NamesOfClass hands out a copy.
 */
#include "registry/NomesDoFormulario.h"

#include <QHash>
#include <QMutex>

namespace {
struct Nomes {
    QMutex mutex;
    QHash<QString, QStringList> porClasse;
};

// Function-local: packages register from their static initialisers, whatever the load order.
Nomes& nomes()
{
    static Nomes n;
    return n;
}
}  // namespace

void RegisterNamesOfClass(const QString& className, const QStringList& names)
{
    QMutexLocker lock(&nomes().mutex);
    // Replaces the whole list of a class already present; lists are not merged.
    nomes().porClasse.insert(className, names);
}

void UnRegisterNamesOfClass(const QString& className)
{
    QMutexLocker lock(&nomes().mutex);
    nomes().porClasse.remove(className);
}

QStringList NamesOfClass(const QString& className)
{
    QMutexLocker lock(&nomes().mutex);
    return nomes().porClasse.value(className);
}

TRegistroNomes::TRegistroNomes(const char* className, std::initializer_list<const char*> lista)
    : m_name(QString::fromLatin1(className))
{
    QStringList todos;
    // The names keep the order they were given in and are decoded as UTF-8, so accents survive.
    for (const char* nome : lista)
        todos.append(QString::fromUtf8(nome));
    RegisterNamesOfClass(m_name, todos);
}

TRegistroNomes::~TRegistroNomes() { UnRegisterNamesOfClass(m_name); }
