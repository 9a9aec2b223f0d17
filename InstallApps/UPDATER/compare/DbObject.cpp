#include "compare/DbObject.h"

#include "compare/ObjectCollection.h"
#include "compare/ReservedWords.h"
#include "compare/ScriptExecutor.h"

namespace cmp {

bool kind::isConstraint(int code)
{
    return code == PrimaryKey || code == ForeignKey || code == Unique || code == Check || code == CtrDefault ||
           code == Constraint || code == Constraint7;
}

QString Dependency::displayName() const
{
    if (!fieldName.isEmpty())
        return name + QStringLiteral(" (field: ") + fieldName + u')';
    if (marked)
        return QStringLiteral("(+/-) ") + name;
    return ref ? ref->displayName() : name;
}

DbObject::DbObject(int kindCode) : kindCode(kindCode) {}

DbObject::~DbObject() = default;

void DbObject::setExists(bool value)
{
    exists = value;
    if (counterpart)
        counterpart->exists = value;
}

QString DbObject::displayName() const
{
    if (!name.isEmpty())
        return name;
    if (!systemName.isEmpty())
        return systemName;
    return ddl();
}

QString DbObject::initialOrCurrentDdl() const
{
    return initialDdl.isEmpty() ? ddl() : initialDdl;
}

QString DbObject::alterSql() const
{
    return QStringLiteral("/* Alter ") + displayName() + QStringLiteral(" */");
}

QString DbObject::dropSql() const
{
    QString sql = QStringLiteral("/* Drop: ") + name + QStringLiteral(" (") + typeName() + QStringLiteral(") */") + kCrLf;
    switch (kindCode) {
    case kind::Exception: return sql + QStringLiteral("DROP EXCEPTION ") + quotedName();
    case kind::Field:
        return sql + QStringLiteral("ALTER TABLE ") + quoteName(tableName()) + QStringLiteral(" DROP ") + quotedName();
    case kind::Index: return sql + QStringLiteral("DROP INDEX ") + quotedName();
    case kind::Domain: return sql + QStringLiteral("DROP DOMAIN ") + quotedName();
    case kind::Function: return sql + QStringLiteral("DROP EXTERNAL FUNCTION ") + quotedName();
    default: return sql;
    }
}

QString DbObject::quoteName(const QString& objectName) const
{
    if (!collection)
        return objectName;
    const ServerOptions& o = collection->serverOptions();
    return quoteIdentifier(objectName, o.serverVersion(), o.sqlDialect());
}

Categories DbObject::compareObjects() const
{
    return collection ? collection->compareObjects : Categories();
}

bool DbObject::hasPendingDependencies() const
{
    for (const auto& d : dependsOn)
        if (d->active && d->ref && d->ref != this && !d->ref->getExists())
            return true;
    return false;
}

ObjectKind DbObject::objectKind(bool creating) const
{
    switch (kindCode) {
    case kind::Domain: return ObjectKind::Domain;
    case kind::Table: return ObjectKind::Table;
    case kind::Field: return ObjectKind::Field;
    case kind::View: return ObjectKind::View;
    case kind::Index: return ObjectKind::Index;
    case kind::Procedure: return ObjectKind::Procedure;
    case kind::Trigger: return ObjectKind::Trigger;
    case kind::Generator: return ObjectKind::Generator;
    case kind::Exception: return ObjectKind::Exception;
    case kind::Function: return ObjectKind::Function;
    case kind::Role: return ObjectKind::Role;
    case kind::Grant: return ObjectKind::Grant;
    case kind::Rule: return ObjectKind::Rule;
    case kind::DefaultObject: return ObjectKind::Default;
    case kind::Package: return ObjectKind::Package;
    default: break;
    }
    switch (constraintType()) {
    case 0: return ObjectKind::PKey;
    case 1: return ObjectKind::Unique;
    case 2: return ObjectKind::FKey;
    case 3: return ObjectKind::Check;
    case 5: return creating ? ObjectKind::CtrDefault : ObjectKind::Unknown;
    default: return ObjectKind::Unknown;
    }
}

void DbObject::addStatement(const QString& sql, StatementKind statementKind, Operation operation,
                            ObjectKind objectKind, const QString& objectName, const QString& parentName) const
{
    if (collection && collection->executor)
        collection->executor->addStatement(sql, statementKind, {}, parentName, operation, objectKind, objectName);
}

void DbObject::addDescriptionOf(DbObject* object) const
{
    if (collection && collection->executor)
        collection->executor->addDescription(*object);
}

void DbObject::addComment(const QString& text) const
{
    if (collection && collection->executor)
        collection->executor->addComment(text);
}

// --- creation pass ---------------------------------------------------------------------------------

void DbObject::createObject()
{
    createDependencies();
    if (!getExists()) {
        if (kindCode == kind::Procedure) {
            addStatement(createSql(), StatementKind::Procedure, Operation::Create, ObjectKind::Procedure, name);
        } else if (kindCode == kind::Trigger) {
            addStatement(createSql(), StatementKind::Trigger, Operation::Create, ObjectKind::Trigger, name);
            rememberCreatedSource();
            for (auto& d : dependents)
                d->active = false;
        } else {
            addStatement(createSql(), StatementKind::Statement, Operation::Create, objectKind(true), name,
                         kindCode == kind::Field ? tableName() : QString());
            setExists(true);
        }
        if (compareObjects().has(Category::Description)) {
            if (kindCode == kind::Field && !description.isEmpty())
                addDescriptionOf(this);
            if (kindCode == kind::Procedure) {
                if (!description.isEmpty())
                    addDescriptionOf(this);
                for (DbObject* p : parameters())
                    if (!p->description.isEmpty())
                        addDescriptionOf(p);
            }
        }
        setExists(true);
    }
    markCreated();
}

void DbObject::createDependencies()
{
    if (kindCode == kind::Field)
        for (auto& d : dependsOn)
            if (d->name == tableName())
                d->active = false;

    for (std::size_t i = 0; i < dependsOn.size(); ++i) {
        Dependency& d = *dependsOn[i];
        if (!d.active || !d.ref)
            continue;
        DbObject* ref = d.ref;
        if (ref->kindCode == kind::Table && d.fieldName.isEmpty()) {
            if (isComputedField()) {
                // A computed field may need the table first, without its computed fields, unless it
                // refers to another computed field of that table.
                const bool saved = ref->omitComputed();
                ref->setOmitComputed(true);
                for (const auto& other : dependsOn)
                    if (other->ref && other->ref->isComputedField() && other->ref->tableName() == ref->name)
                        ref->setOmitComputed(false);
                ref->createObject();
                ref->setOmitComputed(saved);
            } else if (kindCode != kind::Table || ref->name != name) {
                ref->createObject();
            }
            d.active = false;
            continue;
        }
        if (ref->getExists())
            continue;
        if (ref->kindCode == kind::Field && kindCode == kind::Table && ref->tableName() == name) {
            d.active = false;
        } else if (ref->kindCode == kind::Field && ref->ownerKind() == kind::Table) {
            ref->createObject();
            d.active = false;
        } else if (ref->kindCode == kind::View && kindCode == kind::Trigger) {
            ref->createObject();
        } else if (ref->kindCode == kind::Procedure) {
            const ObjectCollection* target = collection ? collection->targetObjs() : nullptr;
            if (!target || !target->procedures.find(ref->name)) {
                addStatement(ref->emptyCreateSql(), StatementKind::Procedure, Operation::EmptyCreate,
                             ObjectKind::Procedure, ref->name);
                ref->setCreatedEmpty();
                ref->setExists(true);
                d.active = false;
            }
        } else if (ref->kindCode == kind::View) {
            if (!(kindCode == kind::View && ref->name == name) && !ref->getExists())
                ref->createObject();
            d.active = false;
        }
    }
}

// --- drop pass -------------------------------------------------------------------------------------

void DbObject::dropObject()
{
    if (!getExists())
        return;
    if (kindCode == kind::Table || kindCode == kind::Generator) {
        const ObjectCollection* master = collection ? collection->masterObjs() : nullptr;
        if (master && (kindCode == kind::Table ? master->tables.find(name) : master->generators.find(name)))
            return;
    }
    dropDependents();
    if (getExists()) {
        if (kindCode == kind::Table || kindCode == kind::View)
            for (DbObject* f : fieldObjects())
                f->setExists(false);
        const QString objectName = kind::isConstraint(kindCode) && name.isEmpty() ? systemName : name;
        addStatement(dropSql(), StatementKind::Statement, Operation::Drop, objectKind(false), objectName,
                     kindCode == kind::Field ? tableName() : QString());
        setExists(false);
    }
    markDropped();
}

void DbObject::dropDependents()
{
    for (std::size_t i = 0; i < dependents.size(); ++i) {
        Dependency& d = *dependents[i];
        if (kindCode == kind::Field && d.name == tableName())
            d.active = false;
        if (!d.ref || !d.ref->getExists())
            d.active = false;
        if (!d.active)
            continue;
        DbObject* ref = d.ref;
        if (ref->kindCode == kind::Procedure) {
            if (ref->source != ref->emptyBody())
                ref->makeEmpty();
            d.active = false;
        } else if (ref->isComputedField() && kindCode == kind::View) {
            ref->dropObject();
            d.active = false;
        } else if (ref->kindCode == kind::View) {
            ref->dropObject();
            ref->setExists(false);
            d.active = false;
        } else if (ref->kindCode == kind::Field && d.refField && kindCode == kind::Procedure) {
            d.refField->dropObject();
            d.active = false;
        } else if (ref->kindCode == kind::Trigger) {
            if (ref->source != ref->emptyBody()) {
                ref->source = ref->emptyBody();
                addStatement(ref->alterSql(), StatementKind::Trigger, Operation::Empty, ObjectKind::Trigger, ref->name);
            }
            d.active = false;
        } else if (ref->kindCode == kind::Grant) {
            ref->setExists(false);
            d.active = false;
        }
    }

    if (kindCode != kind::Procedure)
        return;
    if (source != emptyBody()) {
        source = emptyBody();
        for (auto& d : dependsOn)
            d->active = false;
    }
    for (std::size_t i = 0; i < dependents.size(); ++i) {
        Dependency& d = *dependents[i];
        if (!d.active || !d.ref || !d.ref->getExists())
            continue;
        if (d.ref->kindCode == kind::Field && d.refField)
            d.refField->dropObject();
        else
            d.ref->dropObject();
        d.active = false;
    }
}

// --- descriptions ----------------------------------------------------------------------------------

QString DbObject::descriptionSql() const
{
    if (!compareObjects().has(Category::Description) || !collection)
        return {};
    const QString d = quoteLiteral(description);
    const QString n = quotedName();
    const QString owner = quoteName(tableName());
    if (collection->serverOptions().effectiveDescriptionMode() == DescriptionMode::Describe) {
        QString opening;
        switch (kindCode) {
        case kind::Domain: opening = QStringLiteral("DESCRIBE DOMAIN "); break;
        case kind::Table: opening = QStringLiteral("DESCRIBE TABLE "); break;
        case kind::Procedure: opening = QStringLiteral("DESCRIBE PROCEDURE "); break;
        case kind::Trigger: opening = QStringLiteral("DESCRIBE TRIGGER "); break;
        case kind::Exception: opening = QStringLiteral("DESCRIBE EXCEPTION "); break;
        case kind::Index: opening = QStringLiteral("DESCRIBE INDEX "); break;
        case kind::Function: opening = QStringLiteral("DESCRIBE FUNCTION "); break;
        case kind::View: opening = QStringLiteral("DESCRIBE VIEW "); break;
        case kind::Generator: opening = QStringLiteral("DESCRIBE GENERATOR "); break;
        case kind::Role: opening = QStringLiteral("DESCRIBE ROLE "); break;
        case kind::Field:
            if (ownerKind() == kind::Procedure)
                return QStringLiteral("DESCRIBE PARAMETER ") + n + QStringLiteral(" PROCEDURE ") + owner + kCrLf + d;
            return QStringLiteral("DESCRIBE FIELD ") + n +
                   (ownerKind() == kind::View ? QStringLiteral(" VIEW ") : QStringLiteral(" TABLE ")) + owner + kCrLf + d;
        default: return {};
        }
        return opening + n + kCrLf + d;
    }
    QString opening;
    switch (kindCode) {
    case kind::Domain: opening = QStringLiteral("COMMENT ON DOMAIN "); break;
    case kind::Table: opening = QStringLiteral("COMMENT ON TABLE "); break;
    case kind::View: opening = QStringLiteral("COMMENT ON VIEW "); break;
    case kind::Procedure: opening = QStringLiteral("COMMENT ON PROCEDURE "); break;
    case kind::Trigger: opening = QStringLiteral("COMMENT ON TRIGGER "); break;
    case kind::Function: opening = QStringLiteral("COMMENT ON EXTERNAL FUNCTION "); break;
    case kind::Exception: opening = QStringLiteral("COMMENT ON EXCEPTION "); break;
    case kind::Generator: opening = QStringLiteral("COMMENT ON GENERATOR "); break;
    case kind::Index: opening = QStringLiteral("COMMENT ON INDEX "); break;
    case kind::Role: opening = QStringLiteral("COMMENT ON ROLE "); break;
    case kind::Field:
        opening = (ownerKind() == kind::Procedure ? QStringLiteral("COMMENT ON PARAMETER ")
                                                  : QStringLiteral("COMMENT ON COLUMN ")) +
                  owner + u'.';
        break;
    default: return {};
    }
    return opening + n + QStringLiteral(" IS") + kCrLf + d;
}

// --- dependencies ----------------------------------------------------------------------------------

namespace {

bool isTableOrView(const DbObject* o)
{
    return o->kindCode == kind::Table || o->kindCode == kind::View;
}

void addPair(DbObject* object, DbObject* dependedOn, int column, int line)
{
    auto down = std::make_unique<Dependency>();
    down->name = dependedOn->name;
    down->kindCode = dependedOn->kindCode;
    down->ref = dependedOn;
    down->column = column;
    down->line = line;
    object->dependsOn.push_back(std::move(down));
    auto up = std::make_unique<Dependency>();
    up->name = object->name;
    up->kindCode = object->kindCode;
    up->ref = object;
    up->column = column;
    up->line = line;
    dependedOn->dependents.push_back(std::move(up));
}

}  // namespace

void addDependency(ObjectCollection* collection, DbObject* object, DbObject* dependedOn, const QString& fieldName,
                   int column, int line)
{
    if (!object || !dependedOn)
        return;
    QString field = fieldName;
    if (!field.isEmpty()) {
        if (isTableOrView(dependedOn) && dependedOn->findField(field)) {
            dependedOn = dependedOn->findField(field);
            field.clear();
        } else if (object->kindCode == kind::Table &&
                   (kind::isConstraint(dependedOn->kindCode) || dependedOn->kindCode == kind::Domain)) {
            addDependency(collection, object, dependedOn, {}, column, line);
            if (DbObject* f = object->findField(field)) {
                object = f;
                field.clear();
            }
        } else if (dependedOn->kindCode == kind::Procedure) {
            field.clear();
        }
    }
    for (const auto& d : object->dependsOn)
        if (d->ref == dependedOn && d->fieldName == field)
            return;
    if (!field.isEmpty()) {
        // Through a field: only a table or view that has it records anything.
        if (isTableOrView(dependedOn))
            if (DbObject* f = dependedOn->findField(field))
                addPair(object, f, column, line);
        return;
    }
    addPair(object, dependedOn, column, line);
}

}  // namespace cmp
