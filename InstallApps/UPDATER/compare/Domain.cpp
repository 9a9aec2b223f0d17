#include "compare/Domain.h"

#include "compare/ColumnCompare.h"
#include "compare/ObjectCollection.h"
#include "compare/ScriptExecutor.h"
#include "compare/Structure.h"
#include "compare/View.h"

namespace cmp {

Domain::Domain(ObjectCollection* objs) : DbObject(kind::Domain), m_definition(std::make_unique<Field>(objs))
{
    collection = objs;
    m_definition->parentObject = this;
}

QString Domain::ddl() const
{
    return QStringLiteral("CREATE DOMAIN ") + quotedName() + QStringLiteral(" AS ") + m_definition->definition();
}

void Domain::dropDependents()
{
    DbObject::dropDependents();
    const ObjectCollection* target = collection ? collection->targetObjs() : nullptr;
    for (std::size_t i = 0; i < dependents.size(); ++i) {
        Dependency& d = *dependents[i];
        if (!d.active || !d.ref)
            continue;
        DbObject* ref = d.ref;
        if (ref->kindCode == kind::Domain || ref->kindCode == kind::View) {
            ref->dropObject();
            d.active = false;
        } else if (ref->kindCode == kind::Table && !d.fieldName.isEmpty()) {
            if (DbObject* f = target ? target->findTableField(ref->name, d.fieldName) : nullptr)
                f->dropDependents();
        } else if (ref->kindCode == kind::Field) {
            ref->dropDependents();
        }
    }
}

void Domain::createDependencies()
{
    DbObject::createDependencies();
    for (auto& d : dependsOn)
        if (d->active && d->ref && d->ref->kindCode == kind::Domain) {
            d->ref->createObject();
            d->active = false;
        }
}

// --- steps -------------------------------------------------------------------------------------------

namespace {

void addDomainStatement(Comparer& c, const QString& sql, const QString& name)
{
    c.executor()->addStatement(sql, StatementKind::Statement, {}, {}, Operation::Alter, ObjectKind::Domain, name);
}

// The Firebird 3 form of the domain alterations; false when a change was refused.
bool compareDomain(Comparer& c, Domain& m, Domain& t)
{
    const Field& md = m.definition();
    const Field& td = t.definition();
    const QString qn = c.quoteName(m.name);
    const bool sets = c.serverOptions().compare().fldCharsetCompare;
    // Two BLOBs differ in type only by sub-type (refused): the segment size is a client hint.
    const bool typeChange = md.typeText() != td.typeText() && !(md.dataType == DataType::Blob && td.dataType == DataType::Blob);
    QString refused = unsupportedChange(md, td, sets);
    if (refused.isEmpty() && typeChange)
        refused = refusedConversion(md, td);
    if (!refused.isEmpty()) {
        c.executor()->addComment(DbObject::makeComment(QStringLiteral("DataType conversion not supported: ") + kCrLf +
                                                       QStringLiteral("ALTER DOMAIN ") + qn + QStringLiteral(" TYPE ") +
                                                       md.typeText()));
        c.errorMessage(QStringLiteral("Domínio ") + m.name + QStringLiteral(": ") + refused);
        return false;
    }
    if (!md.nullable && td.nullable) {
        // The server refuses the domain while a column based on it holds no value in some row.
        bool rows = false;
        for (DbObject* o : c.targetObjs()->tables.items())
            for (const auto& f : static_cast<Table*>(o)->fields())
                if (f->dataType == DataType::Domain && f->domainName == t.name)
                    if (const QString why = nullRows(c, o->name, f->name); !why.isEmpty()) {
                        refuseColumn(c, o->name, f->name, why);
                        rows = true;
                    }
        if (rows)
            return false;
    }
    if (md.definition() != td.definition()) {
        t.dropDependents();
        if (typeChange) {
            addDomainStatement(c, QStringLiteral("ALTER DOMAIN ") + qn + QStringLiteral(" TYPE ") + md.typeText(), m.name);
            c.conversions << QStringLiteral("Domain ") + qn + QStringLiteral(": DataType conversion ") + td.definition() +
                                 QStringLiteral(" -> ") + md.typeText();
        }
    }
    if (md.checkSource != td.checkSource) {
        c.executor()->addComment(DbObject::makeComment(QStringLiteral("Alter Domain: ") + qn + QStringLiteral(" - Check(...)")));
        if (!td.checkSource.isEmpty())
            addDomainStatement(c, QStringLiteral("ALTER DOMAIN ") + qn + QStringLiteral(" DROP CONSTRAINT"), m.name);
        if (!md.checkSource.isEmpty())
            addDomainStatement(c, QStringLiteral("ALTER DOMAIN ") + qn + QStringLiteral(" ADD CHECK") + md.checkSource, m.name);
    }
    if (md.defaultText() != td.defaultText())
        addDomainStatement(c, QStringLiteral("ALTER DOMAIN ") + qn +
                                  (md.defaultText().isEmpty() ? QStringLiteral(" DROP DEFAULT")
                                                              : QStringLiteral(" SET DEFAULT ") + md.defaultText()),
                           m.name);
    if (md.nullable != td.nullable) {
        // The server checks every row of every column based on the domain.
        addDomainStatement(c, QStringLiteral("ALTER DOMAIN ") + qn +
                                  (md.nullable ? QStringLiteral(" DROP NOT NULL") : QStringLiteral(" SET NOT NULL")),
                           m.name);
        c.conversions << QStringLiteral("Domain ") + qn + QStringLiteral(": Nullable difference");
    }
    return true;
}

}  // namespace

void createDomains(Comparer& c)
{
    if (!c.compares(Category::Domain))
        return;
    createMasterOnly(c, &ObjectCollection::domains, QStringLiteral("/* Create Domains... */"));
}

bool alterDomains(Comparer& c)
{
    if (!c.compares(Category::Domain))
        return true;
    bool ok = true;
    for (DbObject* m : c.masterObjs()->domains.items()) {
        if (!m->counterpart)
            continue;
        ok = compareDomain(c, static_cast<Domain&>(*m), static_cast<Domain&>(*m->counterpart)) && ok;
        if (c.compareObjects.has(Category::Description) && m->description != m->counterpart->description)
            c.executor()->addDescription(*m);
    }
    return ok;
}

void dropDomains(Comparer& c)
{
    if (!c.compares(Category::Domain))
        return;
    ObjectCollection* master = c.masterObjs();
    std::vector<DbObject*> doomed;
    for (DbObject* t : c.targetObjs()->domains.items())
        if (!t->counterpart && t->getExists())
            doomed.push_back(t);
    for (DbObject* t : doomed)
        for (auto& d : t->dependents)
            if (d->ref && d->ref->kindCode == kind::View && master->findView(d->ref->name))
                static_cast<View*>(d->ref)->setAltered(true);
    {
        ScriptSection section(c.executor(), QStringLiteral("/* Drop domains... */"));
        for (DbObject* t : doomed) {
            section.touch();
            t->dropObject();
        }
    }
    for (DbObject* o : c.targetObjs()->views.items()) {
        auto* v = static_cast<View*>(o);
        if (!v->altered())
            continue;
        v->dropObject();
        if (auto* m = static_cast<View*>(v->counterpart)) {
            m->createObject();
            v->currentDdl = m->currentDdl;
            m->setAltered(false);
        }
        v->setAltered(false);
    }
}

}  // namespace cmp
