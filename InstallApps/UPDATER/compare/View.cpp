#include "compare/View.h"

#include "compare/Grant.h"
#include "compare/ObjectCollection.h"
#include "compare/ScriptExecutor.h"
#include "compare/Structure.h"
#include "compare/Trigger.h"

#include <exception>

namespace cmp {

namespace {

bool isViewOrDomain(const DbObject* o)
{
    return o && (o->kindCode == kind::View || o->kindCode == kind::Domain);
}

}  // namespace

View::View(ObjectCollection* objs) : DbObject(kind::View)
{
    collection = objs;
}

QString View::normalizedSource(const QString& text)
{
    static const QString withCheck = QStringLiteral("WITH CHECK");
    static const QString option = QStringLiteral("WITH CHECK OPTION");
    if (text.endsWith(withCheck, Qt::CaseInsensitive))
        return text.left(text.size() - withCheck.size()) + option;
    if (text.endsWith(option, Qt::CaseInsensitive))
        return text.left(text.size() - option.size()) + option;
    return text;
}

Field* View::addColumn(std::unique_ptr<Field> column)
{
    column->attachTo(this);
    m_columns.push_back(std::move(column));
    return m_columns.back().get();
}

QString View::columnList() const
{
    if (m_columns.empty())
        return {};
    QStringList names;
    for (const auto& col : m_columns)
        names << kCrLf + quoteName(col->name);
    return u'(' + names.join(u',') + u')';
}

void View::setAltered(bool value)
{
    m_altered = value;
    if (counterpart && counterpart->kindCode == kind::View)
        static_cast<View*>(counterpart)->m_altered = value;
}

QString View::ddl() const
{
    return QStringLiteral("CREATE VIEW ") + quotedName() + columnList() + kCrLf + QStringLiteral(" AS ") + kCrLf + source;
}

DbObject* View::findField(const QString& fieldName) const
{
    for (const auto& col : m_columns)
        if (col->name == fieldName)
            return col.get();
    return nullptr;
}

std::vector<DbObject*> View::fieldObjects() const
{
    std::vector<DbObject*> out;
    for (const auto& col : m_columns)
        out.push_back(col.get());
    return out;
}

void View::createObject()
{
    if (getExists())
        return;
    createDependencies();
    addComment(makeComment(QStringLiteral("Create view: ") + name + QStringLiteral(" (ViwData.CreateDependDef)")));
    addStatement(createSql(), StatementKind::Statement, Operation::Create, ObjectKind::View, name);
    setExists(true);
    // A view made again, wherever the script does it (its own step, or for what depends on it),
    // takes its comments and its columns' back.
    if (compareObjects().has(Category::Description)) {
        if (!description.isEmpty())
            addDescriptionOf(this);
        for (const auto& col : m_columns)
            if (!col->description.isEmpty())
                addDescriptionOf(col.get());
    }
    // Its triggers come back at once, empty; the trigger step writes their bodies.
    ObjectCollection* master = collection ? collection->masterObjs() : nullptr;
    for (DbObject* o : master ? master->triggers.items() : std::vector<DbObject*>{}) {
        auto* trg = static_cast<Trigger*>(o);
        if (trg->relationName != name || trg->getExists())
            continue;
        const QString empty = trg->emptyDefinition();
        addStatement(empty, StatementKind::Trigger, Operation::EmptyCreate, ObjectKind::Trigger, trg->name);
        trg->setEmptied(true);
        trg->setExists(true);
        if (trg->counterpart)
            trg->counterpart->currentDdl = empty;
    }
    markCreated();
}

void View::createDependencies()
{
    DbObject::createDependencies();
    ObjectCollection* target = collection ? collection->targetObjs() : nullptr;
    for (std::size_t i = 0; i < dependsOn.size(); ++i) {
        Dependency& d = *dependsOn[i];
        DbObject* ref = d.ref;
        if (!ref)
            continue;
        if (ref->kindCode == kind::View) {
            createUsedView(*this, *ref, QStringLiteral(" for view: "));
        } else if (ref->kindCode == kind::Table && !d.fieldName.isEmpty()) {
            DbObject* dropped = target ? target->findTableField(ref->name, d.fieldName) : nullptr;
            if (dropped && !dropped->getExists()) {
                DbObject* field = ref->findField(d.fieldName);
                if (field && field->dependsOn.empty()) {
                    field->createObject();
                    field->setExists(true);
                    dropped->setExists(true);
                }
            }
        } else if (ref->kindCode == kind::Generator) {
            ref->createObject();
        }
    }
}

void View::markCreated()
{
    DbObject::markCreated();
    // A later drop of this view must handle the views and domains around it again.
    for (auto& d : dependents) {
        if (!isViewOrDomain(d->ref))
            continue;
        d->active = true;
        for (auto& back : d->ref->dependsOn)
            if (back->ref == this)
                back->active = true;
    }
}

void View::dropDependents()
{
    for (auto& d : dependents) {
        if (d->ref == this)
            d->active = false;
        if (!d->active || !d->ref)
            continue;
        DbObject* ref = d->ref;
        if (ref->kindCode == kind::Trigger || ref->kindCode == kind::Procedure)
            ref->makeEmpty();
        else if (kind::isConstraint(ref->kindCode))
            ref->dropObject();
        else
            continue;
        d->active = false;
    }
    ObjectCollection* target = collection ? collection->targetObjs() : nullptr;
    for (DbObject* o : target ? target->triggers.items() : std::vector<DbObject*>{})
        if (static_cast<Trigger*>(o)->relationName == name && o->getExists())
            o->dropObject();
    DbObject::dropDependents();
}

void View::markDropped()
{
    DbObject::markDropped();
    // Its grants go with it: they are issued again once it is re-created.
    ObjectCollection* master = collection ? collection->masterObjs() : nullptr;
    for (DbObject* o : master ? master->grants.items() : std::vector<DbObject*>{})
        if (static_cast<Grant*>(o)->object == name)
            o->setExists(false);
}

void createUsedView(const DbObject& user, DbObject& view, const QString& forWhat)
{
    ObjectCollection* objs = user.collection;
    ScriptExecutor* exec = objs ? objs->executor.data() : nullptr;
    auto comment = [exec](const QString& text) {
        if (exec)
            exec->addComment(text);
    };
    const QString forThis = view.name + forWhat + user.name;
    if (!view.getExists()) {
        comment(QStringLiteral("Create view: ") + forThis);
        view.createObject();
    }
    DbObject* masterView = objs && objs->masterObjs() ? objs->masterObjs()->findView(view.name) : nullptr;
    DbObject* targetView = objs && objs->targetObjs() ? objs->targetObjs()->findView(view.name) : nullptr;
    if (masterView && targetView && masterView->currentDdl != targetView->currentDdl) {
        comment(DbObject::makeComment(QStringLiteral("Alter view (drop/create): ") + forThis));
        comment(DbObject::makeComment(QStringLiteral("Alter view (drop): ") + forThis));
        targetView->dropObject();
        comment(DbObject::makeComment(QStringLiteral("Alter view (create): ") + forThis));
        masterView->createObject();
        targetView->currentDdl = masterView->currentDdl;
    }
}

// --- steps -------------------------------------------------------------------------------------------

void dropViews(Comparer& c)
{
    if (!c.compares(Category::View))
        return;
    ScriptSection section(c.executor(), DbObject::makeComment(QStringLiteral("Drop View...")));
    for (DbObject* t : c.targetObjs()->views.items()) {
        if (t->counterpart || !t->getExists())
            continue;
        section.touch();
        t->dropObject();
        t->currentDdl.clear();
    }
}

bool createViews(Comparer& c)
{
    if (!c.compares(Category::View))
        return true;
    ScriptSection section(c.executor(), DbObject::makeComment(QStringLiteral("Create Views...")));
    try {
        for (DbObject* o : c.masterObjs()->views.items()) {
            auto* v = static_cast<View*>(o);
            if (v->counterpart && v->getExists())
                continue;
            section.touch();
            v->createObject();
            v->setAltered(false);
            if (v->counterpart)
                v->counterpart->currentDdl = v->currentDdl;
        }
    } catch (const std::exception& e) {
        c.errorMessage(QString::fromLocal8Bit(e.what()));
        return false;
    }
    return true;
}

void alterViews(Comparer& c)
{
    if (!c.compares(Category::View))
        return;
    const bool describe = c.compareObjects.has(Category::Description);
    auto note = [&c](const QString& text) { c.executor()->addComment(DbObject::makeComment(text)); };
    bool headed = false;
    for (DbObject* o : c.masterObjs()->views.items()) {
        auto* v = static_cast<View*>(o);
        auto* t = static_cast<View*>(v->counterpart);
        if (!t)
            continue;
        if (v->currentDdl == t->currentDdl && !v->altered()) {
            if (!describe)
                continue;
            if (v->description != t->description) {
                c.executor()->addDescription(*v);
                c.executor()->addComment(kCrLf);
            }
            for (const auto& col : v->columns())
                if (DbObject* other = t->findField(col->name); other && other->description != col->description)
                    c.executor()->addDescription(*col);
            continue;
        }
        if (!headed)
            note(QStringLiteral("Alter View (Drop, Create)..."));
        headed = true;
        const QString again = v->altered() ? QStringLiteral(" (recreate)") : QString();
        note(QStringLiteral("Drop altered view: ") + t->name + again);
        t->dropObject();
        t->currentDdl.clear();
        v->setExists(false);
        note(QStringLiteral("Create altered view: ") + t->name + again);
        v->createObject();
        t->currentDdl = v->currentDdl;
        v->setAltered(false);
    }
}

}  // namespace cmp
