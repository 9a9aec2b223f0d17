/*
 * Renders stored procedures as SQL and carries the target's procedures over to the master's
 * definitions. Procedures may call each other in any pattern, so bodies are emptied first, which
 * cuts the dependencies, and filled again once the signatures fit. The emptied flag, kept equal on
 * both linked procedures, tells the last pass of alterProcedures which bodies are still owed,
 * while currentDdl on a target procedure tracks the text the script has left there so far.
 * createProcedures writes empty bodies only, so alterProcedures must run after it.
 */
#include "compare/Procedure.h"

#include "compare/ObjectCollection.h"
#include "compare/ScriptExecutor.h"
#include "compare/SqlTokenizer.h"
#include "compare/Structure.h"
#include "compare/View.h"

namespace cmp {

namespace {

void note(Comparer& c, const QString& text)
{
    c.executor()->addComment(DbObject::makeComment(text));
}

void addProcedureStatement(Comparer& c, const QString& sql, Operation operation, const QString& name)
{
    c.executor()->addStatement(sql, StatementKind::Procedure, {}, {}, operation, ObjectKind::Procedure, name);
}

Procedure* procedureIn(const ObjectCollection* objs, const QString& name)
{
    // The cast relies on the procedures list holding only Procedure objects; an absent collection
    // or an unknown name gives nullptr.
    return objs ? static_cast<Procedure*>(objs->findProcedure(name)) : nullptr;
}

void addParamDescriptions(Comparer& c, const Procedure& p)
{
    if (!c.compareObjects.has(Category::Description))
        return;
    for (DbObject* param : p.parameters())
        if (!param->description.isEmpty())
            c.executor()->addDescription(*param);
}

}  // namespace

Procedure::Procedure(ObjectCollection* objs) : DbObject(kind::Procedure)
{
    collection = objs;
}

Field* Procedure::addParam(std::vector<std::unique_ptr<Field>>& list, std::unique_ptr<Field> param)
{
    param->attachTo(this);
    list.push_back(std::move(param));
    // The vector holds pointers, so the returned Field keeps its address when the list grows;
    // clearParams() ends its life.
    return list.back().get();
}

void Procedure::clearParams()
{
    m_inputs.clear();
    m_outputs.clear();
}

std::vector<DbObject*> Procedure::parameters() const
{
    std::vector<DbObject*> out;
    for (const auto* list : {&m_inputs, &m_outputs})
        for (const auto& p : *list)
            out.push_back(p.get());
    return out;
}

// Inputs A and B with output C give a bracketed list of A and B, one definition per line, followed
// by RETURNS with C in brackets. A list without entries leaves out its brackets altogether, so a
// procedure without parameters yields an empty text.
QString Procedure::paramsText() const
{
    auto joined = [](const std::vector<std::unique_ptr<Field>>& list) {
        QStringList defs;
        for (const auto& p : list)
            defs << p->ddl();
        return defs.join(u',' + kCrLf);
    };
    QString s;
    if (!m_inputs.empty())
        s += u'(' + joined(m_inputs) + u')' + kCrLf;
    if (!m_outputs.empty())
        s += QStringLiteral(" RETURNS(") + joined(m_outputs) + u')' + kCrLf;
    return s;
}

QString Procedure::procedureText(const QString& body) const
{
    return QStringLiteral("PROCEDURE ") + quotedName() + paramsText() + QStringLiteral(" AS") + kCrLf + body;
}

QString Procedure::emptyCreateSql() const
{
    return QStringLiteral("CREATE ") + procedureText(emptyBody());
}

QString Procedure::emptyAlterText() const
{
    return QStringLiteral("ALTER ") + procedureText(emptyBody());
}

bool Procedure::selectable() const
{
    // The answer is cached with the source it was found in and worked out again once the source
    // differs. Scanning tokens stops at the first SUSPEND.
    if (m_scannedSource.isNull() || m_scannedSource != source) {
        SqlTokenizer tokens;
        tokens.showProgress = false;
        tokens.setSource(source);
        m_selectable = false;
        for (int t = tokens.nextToken(); t != tok::Eof && !m_selectable; t = tokens.nextToken())
            m_selectable = tokens.at("SUSPEND");
        // A null m_scannedSource marks a procedure never scanned, so a null source is remembered
        // in non-null form; otherwise each call would scan again.
        m_scannedSource = source.isNull() ? QString(QLatin1String("")) : source;
    }
    return m_selectable;
}

void Procedure::setEmptied(bool value)
{
    emptied = value;
    // Both linked procedures carry the flag, so it can be set or cleared from either side. The
    // kind is checked before the cast.
    if (counterpart && counterpart->kindCode == kind::Procedure)
        static_cast<Procedure*>(counterpart)->emptied = value;
}

void Procedure::makeEmpty(bool addAlter)
{
    // A dropped or already empty procedure is left alone, which also keeps a second ALTER from
    // being written when several others ask for the same emptying.
    if (!getExists() || source == emptyBody())
        return;
    source = emptyBody();
    // An empty body uses nothing, so none of its dependencies hold any longer.
    for (auto& d : dependsOn)
        d->active = false;
    // The master's procedure is marked because its source is the body to be put back later.
    if (Procedure* master = procedureIn(collection ? collection->masterObjs() : nullptr, name))
        master->setEmptied(true);
    // Without addAlter only the state changes here; the caller has to write the statement and
    // bring currentDdl up to date.
    if (addAlter) {
        addStatement(alterSql(), StatementKind::Procedure, Operation::Empty, ObjectKind::Procedure, name);
        currentDdl = ddl();
    }
}

void Procedure::dropDependents()
{
    DbObject::dropDependents();
    for (auto& d : dependents) {
        if (!d->active || !d->ref)
            continue;
        // A computed field that calls this procedure blocks its drop. The dependent may be the
        // field itself, or its table together with a field name, in which case the field is looked
        // up first.
        DbObject* computed = d->ref->isComputedField() ? d->ref : nullptr;
        if (!computed && d->ref->kindCode == kind::Table && !d->fieldName.isEmpty() && collection) {
            DbObject* f = collection->findTableField(d->ref->name, d->fieldName);
            computed = f && f->isComputedField() ? f : nullptr;
        }
        if (computed) {
            computed->dropObject();
            d->active = false;
        }
    }
}

void Procedure::createDependencies()
{
    DbObject::createDependencies();
    // Indexing with a fresh size each turn stays valid should dependsOn grow while a view is
    // created, where iterators could break.
    for (std::size_t i = 0; i < dependsOn.size(); ++i)
        if (DbObject* view = dependsOn[i]->ref; view && view->kindCode == kind::View)
            createUsedView(*this, *view, QStringLiteral(" for procedure: "));
}

// --- steps -------------------------------------------------------------------------------------------

void dropProcedures(Comparer& c)
{
    if (!c.compares(Category::Procedure))
        return;
    std::vector<Procedure*> doomed;
    for (DbObject* o : c.targetObjs()->procedures.items())
        if (!o->counterpart)
            doomed.push_back(static_cast<Procedure*>(o));

    // Emptying every doomed procedure first lets them go in any order, even calling each other.
    {
        ScriptSection section(c.executor(), DbObject::makeComment(QStringLiteral("Alter Procedure (Before Drop)...")));
        for (Procedure* t : doomed) {
            const bool uses = std::any_of(t->dependsOn.begin(), t->dependsOn.end(), [](const auto& d) { return d->active; });
            if (!uses)
                continue;
            // A procedure whose body is empty already needs no ALTER; blanks and line ends around
            // the text do not count as a difference.
            if (t->currentDdl.trimmed() != t->emptyCreateSql().trimmed()) {
                section.touch();
                t->makeEmpty(true);
            }
            for (auto& d : t->dependsOn)
                d->active = false;
        }
    }
    ScriptSection section(c.executor(), DbObject::makeComment(QStringLiteral("Drop Procedure...")));
    for (Procedure* t : doomed)
        if (t->getExists()) {
            section.touch();
            t->dropObject();
        }
}

void createProcedures(Comparer& c)
{
    if (!c.compares(Category::Procedure))
        return;
    ScriptSection section(c.executor(), DbObject::makeComment(QStringLiteral("Create Procedure...")));
    for (DbObject* o : c.masterObjs()->procedures.items()) {
        auto* p = static_cast<Procedure*>(o);
        if (p->counterpart || p->getExists())
            continue;
        section.touch();
        // The empty body lets new procedures be created in any order, even when they call each
        // other.
        addProcedureStatement(c, p->emptyCreateSql(), Operation::EmptyCreate, p->quotedName());
        // This flag makes the last pass of alterProcedures write the real body; a new procedure
        // has no counterpart, so pass 3 does not alter it.
        p->setEmptied(true);
        p->setExists(true);
        if (c.compareObjects.has(Category::Description) && !p->description.isEmpty())
            c.executor()->addDescription(*p);
        addParamDescriptions(c, *p);
    }
}

bool alterProcedures(Comparer& c)
{
    // Nothing to compare counts as success; false is returned only when a dependent procedure
    // cannot be found in the target.
    if (!c.compares(Category::Procedure))
        return true;
    ObjectCollection* master = c.masterObjs();
    ObjectCollection* target = c.targetObjs();
    ScriptExecutor* exec = c.executor();
    const bool describe = c.compareObjects.has(Category::Description);
    auto targetOf = [](Procedure* p) { return static_cast<Procedure*>(p->counterpart); };

    // Pass 1: what uses a procedure whose parameter list changes is emptied.
    for (DbObject* o : master->procedures.items()) {
        auto* p = static_cast<Procedure*>(o);
        Procedure* t = targetOf(p);
        // Only a changed signature matters here. If P (A) becomes P (A, B), the procedures and
        // triggers calling P with one argument would stop it from being altered, so they lose
        // their bodies first.
        if (!t || p->paramsText() == t->paramsText() || p->currentDdl == t->currentDdl)
            continue;
        for (auto& d : t->dependents) {
            if (!d->active || !d->ref)
                continue;
            DbObject* q = d->ref;
            if (q->kindCode == kind::Procedure && q->source != q->emptyBody()) {
                note(c, QStringLiteral(" Empty ") + q->name + QStringLiteral(" for ") + t->name +
                            QStringLiteral("(param list change) "));
                q->makeEmpty();
                q->currentDdl = q->ddl();
                d->active = false;
            } else if (q->kindCode == kind::Trigger) {
                q->makeEmpty();
                q->currentDdl = q->ddl();
                d->active = false;
            }
        }
    }

    // Pass 2: a changed parameter list that master procedures call comes first, with an empty body.
    for (DbObject* o : target->procedures.items()) {
        auto* t = static_cast<Procedure*>(o);
        auto* p = static_cast<Procedure*>(t->counterpart);
        if (!p || p->paramsText() == t->paramsText() || p->currentDdl == t->currentDdl)
            continue;
        // Callers are judged on the master side: their new bodies will need the new parameter list
        // to be in place when they are written.
        const bool called = std::any_of(p->dependents.begin(), p->dependents.end(),
                                        [](const auto& d) { return d->ref && d->ref->kindCode == kind::Procedure; });
        if (!called)
            continue;
        note(c, QStringLiteral("Alter empty procedure ") + p->name + QStringLiteral(" with new param-list"));
        addProcedureStatement(c, p->emptyAlterText(), Operation::Empty, p->name);
        // No statement is wanted from the target object, as the ALTER just queued already empties
        // the procedure and carries the new parameters.
        t->makeEmpty(false);
        // The master's body is swapped out for a moment so that ddl() yields what the target now
        // holds: new parameters with an empty body. Putting it back leaves a difference from
        // currentDdl, which makes pass 3 write the full body.
        const QString body = p->source;
        p->source = p->emptyBody();
        t->currentDdl = p->ddl();
        p->source = body;
        addParamDescriptions(c, *p);
    }

    // Pass 3: alteration.
    bool headed = false;
    for (DbObject* o : master->procedures.items()) {
        auto* p = static_cast<Procedure*>(o);
        Procedure* t = targetOf(p);
        // New procedures enter as well, so that the views, tables and procedures they use are made
        // ready; their own body waits for pass 4.
        if (!t || p->ddl() != t->currentDdl) {
            if (!headed)
                note(c, QStringLiteral("Alter Procedure..."));
            headed = true;
            if (t) {
                // What T calls may change its parameters: T is emptied first.
                for (auto& d : t->dependsOn) {
                    if (!d->ref || d->ref->kindCode != kind::Procedure)
                        continue;
                    Procedure* usedMaster = procedureIn(master, d->ref->name);
                    Procedure* usedTarget = procedureIn(target, d->ref->name);
                    // The old body still calls the used procedure with its old arguments, so it
                    // has to go before that procedure changes.
                    if (usedMaster && usedTarget && usedMaster->paramsText() != usedTarget->paramsText() &&
                        t->source != t->emptyBody()) {
                        note(c, QStringLiteral("Params list changed into ") + c.quoteName(d->ref->name) + QStringLiteral("... "));
                        note(c, QStringLiteral("Empty: ") + t->name);
                        t->makeEmpty(true);
                        t->currentDdl = t->ddl();
                    }
                }
                // What calls T is emptied before T changes.
                for (auto& d : t->dependents) {
                    if (!d->ref || d->ref->kindCode != kind::Procedure)
                        continue;
                    // The caller is looked up in the target's own list. If it is missing, the
                    // whole step stops, and statements queued before that stay in the script.
                    Procedure* caller = procedureIn(target, d->ref->key());
                    if (!caller) {
                        c.errorMessage(QStringLiteral("Procedure not found: ") + d->ref->name);
                        return false;
                    }
                    // A caller the master lacks is not emptied here, since there would be no
                    // master body to restore.
                    if (procedureIn(master, caller->name) && caller->source != caller->emptyBody()) {
                        note(c, QStringLiteral("empty dependent procedure body"));
                        note(c, QStringLiteral("Clear: ") + caller->name + QStringLiteral(" for: ") + p->name);
                        caller->makeEmpty(true);
                        caller->currentDdl = caller->ddl();
                    }
                }
            }
            // What P uses, as the master has it.
            for (auto& d : p->dependsOn) {
                if (!d->active || !d->ref)
                    continue;
                DbObject* used = d->ref;
                if (used->kindCode == kind::View && !used->getExists())
                    used->createObject();
                if (d->active && !used->getExists() && used->kindCode == kind::Table)
                    used->createObject();
                if (d->active && used->kindCode == kind::Procedure) {
                    auto* q = static_cast<Procedure*>(used);
                    Procedure* qt = procedureIn(target, q->name);
                    // The used procedure is altered ahead of its user. Recording the master's text
                    // on the target keeps the next user of the same procedure from writing it
                    // again.
                    if (qt && qt->paramsText() != q->paramsText() && qt->currentDdl != q->currentDdl) {
                        addProcedureStatement(c, q->alterSql(), Operation::Alter, q->name);
                        qt->currentDdl = q->currentDdl;
                    }
                }
            }
            // The texts are compared again, because the steps above may have emptied the target
            // or, for a procedure that uses itself, altered it already.
            if (t && p->ddl() != t->currentDdl) {
                // Missing views and other objects the body refers to must exist before the ALTER
                // that names them.
                p->createDependencies();
                note(c, QStringLiteral("Alter (") + p->name + u')');
                addProcedureStatement(c, p->alterSql(), Operation::Alter, p->name);
                t->currentDdl = p->ddl();
                // The full body is now written, so pass 4 has nothing to restore unless a later
                // procedure in this loop empties it again.
                p->setEmptied(false);
                p->setExists(true);
            }
            addParamDescriptions(c, *p);
        }
        if (t && describe) {
            if (t->description != p->description)
                exec->addDescription(*p);
            auto compareDescriptions = [exec](const auto& mine, const auto& theirs) {
                // Parameters are matched by name, inputs with inputs and outputs with outputs, so
                // a mere change of position writes no description.
                for (const auto& param : mine)
                    for (const auto& other : theirs)
                        if (other->name == param->name && other->description != param->description)
                            exec->addDescription(*param);
            };
            compareDescriptions(p->inputs(), t->inputs());
            compareDescriptions(p->outputs(), t->outputs());
        }
    }

    // Pass 4: bodies emptied on the way are put back.
    for (DbObject* o : master->procedures.items()) {
        auto* p = static_cast<Procedure*>(o);
        // Suppose A calls B and only the body of B differs. On its turn in pass 3, A matches and
        // is skipped; then B's turn empties A as a caller. A is behind the loop by then, so its
        // body comes back here.
        if (!p->emptied)
            continue;
        Procedure* t = targetOf(p);
        // A target that already holds the master's text needs no second ALTER.
        if (t && t->currentDdl == p->ddl())
            continue;
        note(c, QStringLiteral("Restore proc. body: ") + p->name);
        addProcedureStatement(c, p->alterSql(), Operation::Restore, p->name);
        p->setEmptied(false);
        addParamDescriptions(c, *p);
    }
    return true;
}

}  // namespace cmp
