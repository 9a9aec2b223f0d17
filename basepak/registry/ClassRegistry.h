#pragma once
// The class registry: each main form registers its class by name when its package loads and
// unregisters when it unloads; the host creates forms through these names. Exported callbacks
// (the quick-add hub's, which calcpak binds by name) live in a registry of the same kind.

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

using TFormFactory = std::function<QWidget*(QWidget* parent)>;

void RegisterClass(const QString& className, const QString& package, TFormFactory factory);
void UnRegisterClass(const QString& className);
bool IsClassRegistered(const QString& className);
QStringList RegisteredClasses();                       // sorted
QString PackageOfClass(const QString& className);      // "" when not registered
// A new instance of the registered class, or nullptr when no package registered that name.
QWidget* CreateRegisteredForm(const QString& className, QWidget* parent = nullptr);

void RegisterExport(const QString& name, void* function);
void UnRegisterExport(const QString& name);
void* FindExport(const QString& name);
template <class F>
F* FindExportAs(const QString& name) { return reinterpret_cast<F*>(FindExport(name)); }

// One static object per form unit: registers on load, unregisters on unload. The counter of the
// unit makes a unit initialised twice register once.
template <class T>
class TRegistroClasse {
public:
    TRegistroClasse(const char* className, const char* package) : m_name(QString::fromLatin1(className))
    {
        if (counter()++ == 0)
            RegisterClass(m_name, QString::fromLatin1(package), [](QWidget* parent) -> QWidget* { return new T(parent); });
    }
    ~TRegistroClasse()
    {
        if (--counter() == 0)
            UnRegisterClass(m_name);
    }

private:
    static int& counter() { static int n = 0; return n; }
    QString m_name;
};

template <class F>
class TRegistroExport {
public:
    TRegistroExport(const char* name, F* function) : m_name(QString::fromLatin1(name))
    {
        RegisterExport(m_name, reinterpret_cast<void*>(function));
    }
    ~TRegistroExport() { UnRegisterExport(m_name); }

private:
    QString m_name;
};

#define FOLHA_REGISTRA_CLASSE(Classe) \
    static const TRegistroClasse<Classe> registroClasse_##Classe(#Classe, FOLHA_PACKAGE)
#define FOLHA_EXPORTA(Funcao) \
    static const TRegistroExport<decltype(Funcao)> registroExport_##Funcao(#Funcao, &Funcao)
