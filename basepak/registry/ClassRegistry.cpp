/*
 * Keeps two process-wide tables behind one mutex: form classes by name, with their factory and
 * listing details, and exported function pointers by name. Registrations fill them and lookups
 * return copies, so nothing handed out points into a table. CreateRegisteredForm runs a registered
 * factory and marks the new widget with its class name and tag, which are later read back from the
 * widget without touching the tables.
 */
#include "registry/ClassRegistry.h"

#include <QHash>
#include <QMutex>
#include <QWidget>

namespace {
struct Entry {
    QString package;
    QString caption;
    TGrupoFormulario group = TGrupoFormulario::Empresas;
    TFormFactory factory;
    QList<TEntradaClasse> entries;
    QString title;
};

struct Registry {
    QMutex mutex;
    QHash<QString, Entry> classes;
    QHash<QString, void*> exports;
};

// Function-local: packages register from their static initialisers, whatever the load order.
Registry& registry()
{
    // Built inside the first registrar's constructor, so it is destroyed after that registrar and
    // can still serve its unregistration.
    static Registry r;
    return r;
}
}  // namespace

void RegisterClass(const QString& className, const QString& package, const QString& caption, TGrupoFormulario group,
                   TFormFactory factory, const QList<TEntradaClasse>& entries, const QString& title)
{
    QMutexLocker lock(&registry().mutex);
    // Registering a name again replaces its earlier entry.
    registry().classes.insert(className, Entry{package, caption, group, std::move(factory), entries, title});
}

void UnRegisterClass(const QString& className)
{
    QMutexLocker lock(&registry().mutex);
    registry().classes.remove(className);
}

bool IsClassRegistered(const QString& className)
{
    QMutexLocker lock(&registry().mutex);
    return registry().classes.contains(className);
}

QStringList RegisteredClasses()
{
    QMutexLocker lock(&registry().mutex);
    // QHash returns its keys in no fixed order, hence the sort.
    QStringList names = registry().classes.keys();
    names.sort();
    return names;
}

QString PackageOfClass(const QString& className)
{
    QMutexLocker lock(&registry().mutex);
    return registry().classes.value(className).package;
}

QString CaptionOfClass(const QString& className)
{
    QMutexLocker lock(&registry().mutex);
    return registry().classes.value(className).caption;
}

QString TitleOfClass(const QString& className)
{
    QMutexLocker lock(&registry().mutex);
    return registry().classes.value(className).title;
}

TGrupoFormulario GroupOfClass(const QString& className)
{
    QMutexLocker lock(&registry().mutex);
    // An unregistered name reads a default Entry and so gives Empresas; IsClassRegistered tells
    // the two cases apart.
    return registry().classes.value(className).group;
}

QList<TEntradaClasse> EntriesOfClass(const QString& className)
{
    QMutexLocker lock(&registry().mutex);
    return registry().classes.value(className).entries;
}

QWidget* CreateRegisteredForm(const QString& className, QWidget* parent, int tag)
{
    TFormFactory factory;
    {
        QMutexLocker lock(&registry().mutex);
        auto it = registry().classes.constFind(className);
        if (it == registry().classes.cend())
            return nullptr;
        // The factory is copied here and run after the lock is released: QMutex is not recursive,
        // so a form whose constructor queries the registry would otherwise deadlock.
        factory = it->factory;
    }
    QWidget* w = factory(parent);
    // The marks are set once the factory has returned, so the form's constructor still reads tag
    // 0.
    if (w) {
        w->setProperty("folhaClasse", className);
        DefineTagDoFormulario(w, tag);
    }
    return w;
}

int TagDoFormulario(const QWidget* form) { return form->property("folhaTag").toInt(); }

void DefineTagDoFormulario(QWidget* form, int tag) { form->setProperty("folhaTag", tag); }

QString ClasseDoFormulario(const QWidget* form)
{
    const QString registrada = form->property("folhaClasse").toString();
    return registrada.isEmpty() ? QString::fromLatin1(form->metaObject()->className()) : registrada;
}

void RegisterExport(const QString& name, void* function)
{
    QMutexLocker lock(&registry().mutex);
    registry().exports.insert(name, function);
}

void UnRegisterExport(const QString& name)
{
    QMutexLocker lock(&registry().mutex);
    registry().exports.remove(name);
}

void* FindExport(const QString& name)
{
    QMutexLocker lock(&registry().mutex);
    return registry().exports.value(name, nullptr);
}
