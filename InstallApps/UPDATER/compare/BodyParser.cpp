/*
 * Reads Firebird procedure, trigger and view bodies, computed columns, index expressions and check
 * conditions by recursive descent, reporting syntax errors and recording the objects and columns
 * they use. No tree is built: a method starts at the current token, moves past its construct and
 * leaves the next token current. parseBody() and readBody() set up the reader and hand over to
 * parseObjectBody(), which picks the grammar by kind and sets m_current, the object that
 * dependencies and messages belong to. Queries push a Context with their table names on
 * m_contexts, where resolveColumn() looks columns up from the innermost outwards.
 */
#include "compare/BodyParser.h"

#include "compare/Constraint.h"
#include "compare/Index.h"
#include "compare/ObjectCollection.h"
#include "compare/Procedure.h"
#include "compare/Table.h"
#include "compare/Trigger.h"

namespace cmp {

namespace {

// Words that may stand between the arguments of the functions with their own syntax
// (DATEADD(n DAY TO d), SUBSTRING(s FROM i FOR n), TRIM(BOTH x FROM s), POSITION(a IN b)...).
const std::initializer_list<const char*> kArgumentWords = {
    "FROM", "FOR", "TO", "IN", "PLACING", "LEADING", "TRAILING", "BOTH", "ALL", "DISTINCT", "YEAR", "MONTH",
    "WEEK", "DAY", "HOUR", "MINUTE", "SECOND", "MILLISECOND", "WEEKDAY", "YEARDAY"};

}  // namespace

// Nesting beyond any real code is refused before it exhausts the stack: the rest of the text is skipped.
class BodyParser::Nesting {
public:
    explicit Nesting(BodyParser& p) : m_p(p)
    {
        // The depth counts the live Nesting objects of statement(), condition() and
        // tableReference() together. Each of them returns at once on tooDeep(), so the counter
        // does not climb past the limit. The guard has to be a named local: the destructor takes
        // the level back, and a temporary would do so before the nested call.
        if (++m_p.m_depth == kMaxNesting) {
            m_p.error(QStringLiteral("Code nested too deeply"));
            m_p.skipTo({});
        }
    }
    ~Nesting() { --m_p.m_depth; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
    bool tooDeep() const { return m_p.m_depth >= kMaxNesting; }

private:
    BodyParser& m_p;
};

BodyParser::BodyParser(ObjectCollection* objs) : DdlParser(objs) {}

BodyParser::~BodyParser() = default;

// --- entry points -----------------------------------------------------------------------------------

void BodyParser::parseBody(DbObject& object)
{
    // An empty source is no error. parseStoredBodies() passes every field and index here, and
    // plain ones have no expression to read.
    if (object.source.trimmed().isEmpty())
        return;
    const int k = object.kindCode;
    const bool parsed = k == kind::Procedure || k == kind::Trigger || k == kind::View || k == kind::Index ||
                        k == kind::Field || object.constraintType() == Constraint::Check;
    if (!parsed) {
        error(QStringLiteral("Body parsing for DB-Obj: (") + object.typeName() + QStringLiteral(") not implemented."));
        return;
    }
    // With ^ as the terminator the semicolons inside the body arrive as tok::Semicolon, which the
    // statement methods expect. It has to be set before the first nextToken(), since the reader
    // sorts tokens by it.
    setTerminator(QStringLiteral("^"));
    setSource(object.source);
    nextToken();
    parseObjectBody(object);
}

void BodyParser::parseStoredBodies()
{
    if (!m_objs)
        return;
    ObjectCollection& objs = *m_objs;
    for (ObjectList* list : {&objs.procedures, &objs.triggers, &objs.views, &objs.indexes})
        for (DbObject* o : list->items())
            parseBody(*o);
    for (DbObject* t : objs.tables.items())
        for (DbObject* f : t->fieldObjects())
            parseBody(*f);
    // Constraints of the other types are left out because parseBody() would report any source they
    // carry as not implemented.
    for (DbObject* c : objs.constraints.items())
        if (c->constraintType() == Constraint::Check)
            parseBody(*c);
    // Linking waits until the last body has been read, so it runs once over the whole collection.
    logLine(QStringLiteral("Linking dependencies..."));
    linkAll();
}

void BodyParser::readBody(DbObject& object, int start)
{
    // The start is fixed before nextToken() moves the reader, because the source text is cut out
    // from here at the end. For a field the current token already belongs to the expression, so it
    // is not skipped; for the other kinds it is the word in front of the body.
    if (start < 0)
        start = position() - 1;
    if (object.kindCode != kind::Field)
        nextToken();
    const QString saved = terminator();
    // The statement's own semicolons must not end it.
    const bool swapped = saved == QLatin1StringView(";");
    if (swapped)
        setTerminator(QStringLiteral("^"));
    parseObjectBody(object);
    if (swapped) {
        setTerminator(saved);
        // The token behind the body was read while ^ was the terminator, so a closing semicolon
        // came in as tok::Semicolon. It is relabelled by hand, as the script reader looks for
        // tok::Terminator; putting the old terminator back does not change a token already read.
        if (token() == tok::Semicolon)
            setToken(tok::Terminator);
    }
    // The body is kept as text, and parseBody() can read it again once the whole collection is
    // loaded.
    object.source = textFrom(start);
}

QString BodyParser::readDefault()
{
    // The value is returned as source text, so its start must be noted before condition() moves
    // on. m_current is set only while a body is being read; outside one, a default without
    // parentheses is left to the base class.
    const int start = tokenStart();
    if (token() == tok::LParen || m_current) {
        // A parenthesized value, or a variable's initial value: any expression.
        condition();
        return textFrom(start);
    }
    return DdlParser::readDefault();
}

void BodyParser::error(const QString& text)
{
    if (!m_current) {
        DdlParser::error(text);
        return;
    }
    // The prefix tells the user which object the message is about: an error in the computed column
    // TOTAL of table SALES starts with "Field SALES/TOTAL: ".
    QString prefix;
    switch (m_current->kindCode) {
    case kind::Procedure: prefix = QStringLiteral("Procedure "); break;
    case kind::Trigger: prefix = QStringLiteral("Trigger "); break;
    case kind::View: prefix = QStringLiteral("View "); break;
    case kind::Index: prefix = QStringLiteral("Index "); break;
    case kind::Field: prefix = QStringLiteral("Field ") + m_current->tableName() + u'/'; break;
    default:
        if (m_current->constraintType() == Constraint::Check)
            prefix = QStringLiteral("Check-constraint ");
        break;
    }
    const QString message = prefix + m_current->name + QStringLiteral(": ") + text;
    // Only the first error goes to doErrorMessage(), with its position; the later ones are just
    // stored. The test must come before the message is added below, or it would find that very
    // message and nothing would be shown.
    if (!m_messages.hasErrors())
        doErrorMessage(message + positionText());
    if (!scriptName.isEmpty())
        m_messages.addSourceMessage(message, scriptName, MessageKind::Error, line(), column());
    else
        m_messages.addObjectMessage(message, m_current, MessageKind::Error, line(), column());
}

void BodyParser::parseObjectBody(DbObject& object)
{
    // Local names belong to one body. They are cleared on both sides, so that a variable of one
    // procedure does not hide an equally named generator from the next object.
    m_localNames.clear();
    DbObject* const outer = m_current;
    m_current = &object;
    switch (object.kindCode) {
    case kind::Trigger:
        // A trigger's text may still begin with AS, while a procedure's starts directly with its
        // declarations or BEGIN.
        accept("AS");
        declarations();
        block();
        break;
    case kind::Procedure:
        declarations();
        block();
        break;
    case kind::View:
        if (at("WITH")) {
            withQuery();
        } else {
            expectKwNext("SELECT");
            query();
        }
        break;
    default: {
        // A computed column, an expression index or a check: its columns are the table's.
        pushContext(true);
        innermost()->tables << object.tableName();
        // tables and aliases run in parallel: sourceObject() finds a position in one and reads the
        // name at it in the other. Each table added therefore needs an alias entry too, an empty
        // one when it has none.
        innermost()->aliases << QString();
        condition();
        popContext();
        break;
    }
    }
    m_current = outer;
    m_localNames.clear();
}

// --- PSQL -------------------------------------------------------------------------------------------

void BodyParser::declarations()
{
    while (at("DECLARE")) {
        nextToken();
        if (at("FUNCTION") || at("PROCEDURE")) {
            subroutine();
            continue;
        }
        accept("VARIABLE");
        expect(tok::Ident);
        // Remembered for resolveColumn(), which would otherwise offer a bare variable name as a
        // possible generator. Cursor names go into the same set.
        m_localNames << ident();
        nextToken();
        if (at("SCROLL") || at("NO")) {  // [NO] SCROLL CURSOR
            nextToken();
            accept("SCROLL");
        }
        if (at("CURSOR")) {
            nextExpectKw("FOR");
            nextExpect(tok::LParen);
            nextToken();
            if (at("WITH")) {
                withQuery();
            } else {
                expectKwNext("SELECT");
                query();
            }
            expectNext(tok::RParen);
        } else {
            dataType();
        }
        expectNext(tok::Semicolon);
    }
}

// DECLARE FUNCTION / DECLARE PROCEDURE inside a body: its parameters, its result, and either its
// own declarations and block or, declared ahead of its definition, nothing more.
void BodyParser::subroutine()
{
    const bool function = at("FUNCTION");
    nextExpect(tok::Ident);
    nextToken();
    // The parameter names join the one set that serves the whole outer body, so they stay known
    // after the subroutine has ended. An empty pair of parentheses is accepted, as the loop then
    // does not run.
    const auto parameters = [this] {
        nextToken();
        while (token() == tok::Ident) {
            m_localNames << ident();
            nextToken();
            dataType();
            if (token() != tok::Comma)
                break;
            nextToken();
        }
        expectNext(tok::RParen);
    };
    if (token() == tok::LParen)
        parameters();
    if (at("RETURNS")) {
        nextToken();
        if (function) {
            dataType();
            accept("DETERMINISTIC");
        } else if (token() == tok::LParen) {
            parameters();
        }
    }
    // A semicolon here means a declaration ahead of the definition. The full form with AS and a
    // block comes in a later DECLARE, which declarations() reads like any other.
    if (token() == tok::Semicolon) {
        nextToken();
        return;
    }
    expectKwNext("AS");
    declarations();
    block();
    if (token() == tok::Semicolon)
        nextToken();
}

void BodyParser::dataType()
{
    // The type is read into a throwaway field: what counts is moving past it, since variables,
    // parameters and CAST targets are not kept as objects here.
    Field scratch(m_objs);
    parseDataType(scratch);
}

void BodyParser::block()
{
    expectKwNext("BEGIN");
    // The test for Eof ends the loop when END is missing, and the line after it then reports that.
    // The loop also relies on statement() moving forward on each call, even over text it does not
    // understand.
    while (!at("END") && token() != tok::Eof)
        statement();
    expectKwNext("END");
}

void BodyParser::statement()
{
    Nesting nesting(*this);
    if (nesting.tooDeep())
        return;
    // Simple statements consume their own semicolon. IF, WHILE, FOR, WHEN and IN AUTONOMOUS
    // TRANSACTION end with a nested statement() instead and leave the semicolon to it, so a branch
    // must not ask for a second one.
    if (at("BEGIN")) {
        block();
    } else if (at("BREAK") || at("LEAVE") || at("CONTINUE")) {
        nextToken();
        if (token() == tok::Ident)
            nextToken();
        expectNext(tok::Semicolon);
    } else if (at("IF")) {
        nextToken();
        expectNext(tok::LParen);
        condition();
        expectNext(tok::RParen);
        expectKwNext("THEN");
        statement();
        // An ELSE goes to the nearest IF, because the inner statement() sees it first: in IF (A)
        // THEN IF (B) THEN X = 1; ELSE X = 2; the ELSE belongs to B.
        if (at("ELSE")) {
            nextToken();
            statement();
        }
    } else if (at("WHILE")) {
        nextToken();
        expectNext(tok::LParen);
        condition();
        expectNext(tok::RParen);
        expectKwNext("DO");
        statement();
    } else if (at("FOR")) {
        nextToken();
        if (at("SELECT")) {
            nextToken();
            queryInto();
        } else if (at("WITH")) {
            withQuery();
            expectKwNext("INTO");
            intoList();
        } else {
            expectKwNext("EXECUTE");
            nextToken();  // STATEMENT
            condition();
            // In EXECUTE STATEMENT (:SQL) (:ID) the first parentheses are a factor that
            // condition() has read; a second pair can only be the parameter values.
            if (token() == tok::LParen)
                argumentList();
            expectKwNext("INTO");
            intoList();
        }
        expectKwNext("DO");
        statement();
    } else if (at("SELECT")) {
        nextToken();
        queryInto();
        expectNext(tok::Semicolon);
    } else if (at("WITH")) {
        withQuery();
        expectKwNext("INTO");
        intoList();
        expectNext(tok::Semicolon);
    } else if (at("INSERT")) {
        insertStatement();
        expectNext(tok::Semicolon);
    } else if (at("UPDATE")) {
        updateStatement();
        expectNext(tok::Semicolon);
    } else if (at("DELETE")) {
        deleteStatement();
        expectNext(tok::Semicolon);
    } else if (at("MERGE")) {
        mergeStatement();
        expectNext(tok::Semicolon);
    } else if (at("EXECUTE")) {
        nextToken();
        if (at("PROCEDURE")) {
            nextExpect(tok::Ident);
            linkDepend(m_current, ident(), {look::Procedure});
            nextToken();
            // The arguments may stand in parentheses or bare, or be absent, in which case the
            // semicolon or RETURNING_VALUES follows the name directly.
            if (!at("RETURNING_VALUES") && token() != tok::Semicolon) {
                if (token() == tok::LParen) {
                    argumentList();
                } else {
                    conditionList();
                }
            }
            if (at("RETURNING_VALUES")) {
                nextToken();
                if (token() == tok::LParen) {
                    nextToken();
                    intoList();
                    expectNext(tok::RParen);
                } else {
                    intoList();
                }
            }
        } else if (at("STATEMENT")) {
            nextToken();
            condition();
            if (token() == tok::LParen)
                argumentList();  // the statement's parameter values
            if (at("INTO")) {
                nextToken();
                intoList();
            }
        } else {
            error(QStringLiteral("Must be: PROCEDURE / STATEMENT."));
        }
        expectNext(tok::Semicolon);
    } else if (at("EXCEPTION")) {
        nextToken();
        // The name is optional, since a bare EXCEPTION; inside a handler raises the caught error
        // again. After a name may come USING with its values, or a message expression.
        if (token() == tok::Ident) {
            linkDepend(m_current, ident(), {look::Exception});
            nextToken();
        }
        if (at("USING")) {
            nextToken();
            parenthesizedList();
        } else if (token() != tok::Semicolon) {
            condition();
        }
        expectNext(tok::Semicolon);
    } else if (at("WHEN")) {
        nextToken();
        if (at("ANY")) {
            nextToken();
        } else {
            while (token() != tok::Eof) {
                if (at("EXCEPTION")) {
                    nextExpect(tok::Ident);
                    linkDepend(m_current, ident(), {look::Exception});
                    nextToken();
                } else if (at("GDSCODE") || at("SQLCODE") || at("SQLSTATE")) {
                    nextToken();
                    // arithmetic() is used because a code may carry a sign, as in SQLCODE -803.
                    arithmetic();
                } else {
                    error(QStringLiteral("Must be: EXCEPTION / GDSCODE / SQLCODE"));
                    // The unknown word is skipped so that the list can go on behind it.
                    nextToken();
                }
                if (token() != tok::Comma)
                    break;
                nextToken();
            }
        }
        expectKwNext("DO");
        statement();
    } else if (at("POST_EVENT")) {
        // The event name is skipped unread, so nothing in its expression is recorded as a
        // dependency.
        skipTo({tok::Semicolon});
        expectNext(tok::Semicolon);
    } else if (at("EXIT") || at("SUSPEND")) {
        nextExpect(tok::Semicolon);
        nextToken();
    } else if (at("IN")) {
        nextExpectKw("AUTONOMOUS");
        nextExpectKw("TRANSACTION");
        nextExpectKw("DO");
        nextToken();
        statement();
    } else if (at("RETURN")) {
        nextToken();
        condition();
        expectNext(tok::Semicolon);
    } else if (at("FETCH")) {
        nextToken();
        // a scrollable cursor's direction
        if (atAny({"NEXT", "PRIOR", "FIRST", "LAST"})) {
            nextExpectKw("FROM");
            nextToken();
        } else if (at("ABSOLUTE") || at("RELATIVE")) {
            nextToken();
            arithmetic();
            expectKwNext("FROM");
        }
        expect(tok::Ident);
        nextExpectKw("INTO");
        nextToken();
        intoList();
        expectNext(tok::Semicolon);
    } else if (at("OPEN") || at("CLOSE")) {
        nextExpect(tok::Ident);
        nextExpect(tok::Semicolon);
        nextToken();
    } else if (at("ALTER")) {
        nextToken();
        if (at("SEQUENCE")) {
            nextExpect(tok::Ident);
            linkDepend(m_current, ident(), {look::GeneratorCode});
            nextToken();
            expectWord("RESTART");
            nextExpectKw("WITH");
            nextToken();
            condition();
            expectNext(tok::Semicolon);
        } else {
            error(QStringLiteral("Unknown ALTER-statement"));
            nextToken();
        }
    } else if (at("SET")) {
        nextToken();
        if (at("GENERATOR")) {
            nextExpect(tok::Ident);
            linkDepend(m_current, ident(), {look::GeneratorCode});
            nextExpectKw("TO");
            nextToken();
            condition();
            expectNext(tok::Semicolon);
        } else if (at("STATISTICS")) {
            nextExpectKw("INDEX");
            nextExpect(tok::Ident);
            linkDepend(m_current, ident(), {look::IndexCode});
            nextToken();
            expectNext(tok::Semicolon);
        } else {
            error(QStringLiteral("Unknown SET-statement"));
            nextToken();
            expectNext(tok::Semicolon);
        }
    } else if (token() == tok::Ident && curChar() == u':') {
        nextToken();  // a label; the labelled statement follows
        nextToken();
    } else if (token() == tok::Ident && curChar() == u'(') {
        const QString name = ident();
        linkDepend(m_current, name, {look::Function});
        nextToken();
        argumentList();
        expectNext(tok::Semicolon);
    } else if (token() == tok::Eof || token() == tok::Terminator) {
        // The text ended inside a block. The missing END is reported, and nextToken() steps over a
        // terminator so that the loop in block() gets further.
        expectKw("END");
        nextToken();
    } else {
        assignment(true);
    }
}

void BodyParser::assignment(bool ownStatement)
{
    const QString target = word();
    nextToken();
    // NEW and OLD stand for the row of the trigger's table, so the column is linked to that table.
    // When the table is not found, the assignment is read but nothing is recorded.
    if (token() == tok::Dot && (target == QLatin1StringView("NEW") || target == QLatin1StringView("OLD"))) {
        nextExpect(tok::Ident);
        const QString column = ident();
        if (!m_current || m_current->kindCode != kind::Trigger)
            error(QStringLiteral("NEW./OLD. context variable is not into trigger body."));
        else if (DbObject* relation = relationOf(*m_current))
            addDepend(m_current, relation, column);
        nextToken();
    } else if (token() == tok::Dot) {
        nextExpect(tok::Ident);
        const QString column = ident();
        nextToken();
        resolveColumn(target, column);
    } else if (!m_contexts.empty()) {
        resolveColumn({}, target);
    }
    if (token() == tok::Equal) {
        nextToken();
        condition();
    } else if (token() == tok::Colon) {
        nextToken();
    } else {
        error(QStringLiteral("Invalid statement (? assignment)"));
        // Reading resumes at the semicolon, so one broken assignment does not make the following
        // statements fail as well.
        if (ownStatement)
            skipTo({tok::Semicolon});
    }
    if (ownStatement)
        expectNext(tok::Semicolon);
}

void BodyParser::intoList()
{
    // factor() takes a target with or without its colon. The query before INTO has closed its
    // context by now, so in FOR SELECT ID FROM T INTO ID the second ID is not taken for the column
    // of T.
    commaSeparated([this] { factor(); });
    if (at("AS")) {
        nextExpectKw("CURSOR");
        nextExpect(tok::Ident);
        nextToken();
    }
}

// --- queries ----------------------------------------------------------------------------------------

void BodyParser::queryInto()
{
    query();
    expectKwNext("INTO");
    intoList();
}

void BodyParser::withQuery()
{
    nextToken();  // WITH
    accept("RECURSIVE");
    while (token() == tok::Ident) {
        // The name is not remembered. A later FROM treats it like a table name and, when no stored
        // object bears it, resolves nothing through it; the real tables have been linked by the
        // query() call inside the parentheses.
        nextToken();
        if (token() == tok::LParen) {
            QStringList columns;
            parseNameList(columns);
        }
        expectKwNext("AS");
        expectNext(tok::LParen);
        expectKwNext("SELECT");
        query();
        expectNext(tok::RParen);
        if (token() != tok::Comma)
            break;
        nextToken();
    }
    expectKwNext("SELECT");
    query();
}

void BodyParser::query()
{
    // The current token is the one after SELECT, which callers have consumed. A select list comes
    // before the FROM that gives its columns a meaning, so list and FROM are read twice: first to
    // collect the sources, then to resolve. The clauses behind FROM need one read only.
    acceptAny({"DISTINCT", "ALL"});
    if (accept("FIRST"))
        factor();
    if (accept("SKIP"))
        factor();
    acceptAny({"DISTINCT", "ALL"});
    pushContext(false);
    Context* c = innermost();
    // The second pass rewinds to this point. DISTINCT, FIRST and SKIP lie before it and are not
    // read again.
    c->state = saveState();
    // A query read while its enclosing query's sources are still unknown is read once, as text:
    // the enclosing query reads it again, fully, in its second pass.
    c->full = !m_scanning;
    // While m_scanning is set, a nested query gets a single pass. This keeps the work linear: in
    // select lists nested three deep, the innermost list is read 4 times, where two full passes on
    // each level would make 8.
    const bool scanning = m_scanning;
    m_scanning = true;
    ++m_passes;
    expressionList();
    expectKwNext("FROM");
    fromList();
    m_scanning = scanning;
    // The second pass is left out once any error is stored in m_messages, as rereading would
    // report the same mistakes again. Dependencies of the select list are then not recorded, nor
    // are those of later queries read by the same parser.
    if (c->full && !m_messages.hasErrors()) {
        // Second pass: the sources are known, so the select list's columns resolve.
        c->resolving = true;
        restoreState(c->state);
        ++m_passes;
        expressionList();
        expectKwNext("FROM");
        fromList();
    }
    // Set for the single-pass case too: the sources are collected by now, so WHERE, GROUP BY and
    // the rest can resolve on their first read.
    c->resolving = true;
    if (accept("WHERE"))
        condition();
    if (at("GROUP")) {
        nextExpectKw("BY");
        nextToken();
        expressionList();
    }
    if (accept("HAVING"))
        condition();
    if (at("PLAN"))
        planClause();
    if (at("UNION")) {
        nextToken();
        acceptAny({"ALL", "DISTINCT"});
        expectKwNext("SELECT");
        // Each further member of a UNION is a query with sources of its own. An ORDER BY or ROWS
        // behind the last member is consumed by that innermost call.
        query();
    }
    orderClause();
    if (at("ROWS"))
        rowsClause();
    if (at("OFFSET")) {
        nextToken();
        arithmetic();
        acceptAny({"ROW", "ROWS"});
    }
    if (at("FETCH")) {
        nextToken();
        acceptAny({"FIRST", "NEXT"});
        if (!at("ROW") && !at("ROWS"))
            arithmetic();
        acceptAny({"ROW", "ROWS"});
        accept("ONLY");
    }
    if (at("FOR")) {
        const ReaderState s = saveState();
        nextToken();
        if (at("UPDATE")) {
            nextToken();
            if (at("OF")) {
                nextToken();
                while (token() == tok::Ident) {
                    nextToken();
                    if (token() != tok::Comma)
                        break;
                    nextToken();
                }
            }
        } else {
            restoreState(s);  // the FOR of a following PSQL statement
        }
    }
    if (at("WITH")) {
        nextToken();
        if (at("LOCK")) {
            nextToken();
        } else if (at("CHECK")) {
            nextExpectKw("OPTION");
            nextToken();
        } else {
            error(QStringLiteral("Must be: WITH LOCK / WITH CHECK OPTION"));
            nextToken();
        }
    }
    popContext();
}

void BodyParser::orderClause()
{
    if (!at("ORDER"))
        return;
    nextExpectKw("BY");
    nextToken();
    expressionList();
}

bool BodyParser::isAlias() const
{
    // An alias may come without AS, so any identifier counts as one unless it can open what
    // follows. In FROM T ROWS 5, ROWS must not become the alias of T, or the clause would be lost.
    // A newly supported clause word that the reader delivers as an identifier has to be added
    // here.
    return token() == tok::Ident &&
           !atAny({"ASC", "ASCENDING", "DESC", "DESCENDING", "NULLS", "ROWS", "OFFSET", "FETCH", "LOCK", "DO",
                   "MATCHING", "SKIP", "FIRST", "INTO", "RETURNING", "PLAN", "UNION", "WHERE", "GROUP", "HAVING",
                   "ORDER", "JOIN", "LEFT", "RIGHT", "FULL", "INNER", "CROSS", "NATURAL", "ON", "USING", "WITH"});
}

void BodyParser::expressionList()
{
    // One reader serves select lists, GROUP BY, ORDER BY, RETURNING and the column list of INSERT,
    // so each of them accepts both an alias and a sort direction.
    commaSeparated([this] {
        condition();
        accept("AS");
        if (isAlias())
            nextToken();
        acceptAny({"ASC", "ASCENDING", "DESC", "DESCENDING"});
        if (accept("NULLS") && !acceptAny({"FIRST", "LAST"}))
            error(QStringLiteral("Must be: NULLS FIRST / NULLS LAST (order by clause)."));
    });
}

void BodyParser::argumentList()
{
    nextToken();
    // A call may have no arguments; parenthesizedList(), used for VALUES, MATCHING and USING,
    // demands at least one.
    if (token() != tok::RParen)
        conditionList();
    expectNext(tok::RParen);
}

void BodyParser::parenthesizedList()
{
    expectNext(tok::LParen);
    conditionList();
    expectNext(tok::RParen);
}

void BodyParser::conditionList()
{
    commaSeparated([this] { condition(); });
}

void BodyParser::rowsClause()
{
    nextToken();
    condition();
    if (accept("TO"))
        condition();
    if (accept("BY"))
        condition();
    accept("PERCENT");
    if (at("WITH")) {
        nextExpectKw("TIES");
        nextToken();
    }
}

void BodyParser::fromList()
{
    commaSeparated([this] { tableReference(); });
}

void BodyParser::tableReference()
{
    Nesting nesting(*this);
    if (nesting.tooDeep())
        return;
    Context* c = innermost();
    if (token() == tok::LParen) {
        const int start = tokenStart();
        bool derived = false;
        // derivedEnds maps the position of the opening parenthesis to the reader state behind the
        // closing one. The second pass of the enclosing query jumps there; without it, each level
        // of nested derived tables would double the number of reads.
        if (c && c->resolving && c->derivedEnds.contains(start)) {
            restoreState(c->derivedEnds.value(start));  // read once already, and it sees no outer source
            derived = true;
        } else {
            nextToken();
            if (at("SELECT") || at("WITH")) {
                // A derived table sees no source of the query around it: read fully now, skipped later.
                const bool scanning = m_scanning;
                // The enclosing query may be in its first pass with m_scanning set, but a derived
                // table depends on nothing around it. So it gets both its passes now, unless the
                // enclosing query is itself only being read as text and will be read again later.
                m_scanning = c && !c->full;
                if (at("WITH")) {
                    withQuery();
                } else {
                    nextToken();
                    query();
                }
                m_scanning = scanning;
                expectNext(tok::RParen);
                derived = true;
                if (c)
                    c->derivedEnds.insert(start, saveState());
            } else {
                // Not a query but a join in parentheses, such as (A JOIN B ON ...). Its tables
                // join the sources of the current context like unbracketed ones.
                tableReference();
                expectNext(tok::RParen);
            }
        }
        // The alias of a derived table is skipped, not stored. In SELECT X.ID FROM (SELECT ID FROM
        // T) X, the column of T has been linked by the inner query, and X itself is no object to
        // depend on.
        if (derived) {
            if (at("AS")) {
                nextExpect(tok::Ident);
                nextToken();
            } else if (isAlias()) {
                nextToken();
            }
            if (token() == tok::LParen) {
                QStringList columns;
                parseNameList(columns);
            }
        }
    } else {
        expect(tok::Ident);
        const QString name = ident();
        // A procedure can stand in FROM as well when it is selectable, which is why the name may
        // be followed by arguments.
        linkDepend(m_current, name, {look::Table, look::View, look::Procedure});
        nextToken();
        if (token() == tok::LParen) {
            argumentList();
        }
        accept("AS");
        QString alias;
        if (isAlias()) {
            alias = ident();
            nextToken();
        }
        // Sources are collected in the first pass only; the second one runs with resolving set and
        // would enter each of them again.
        if (c && !c->resolving) {
            c->tables << name;
            c->aliases << alias;
        }
    }
    while (atAny({"FULL", "INNER", "LEFT", "RIGHT", "CROSS", "JOIN", "NATURAL"})) {
        accept("NATURAL");
        acceptAny({"FULL", "INNER", "LEFT", "RIGHT", "CROSS"});
        accept("OUTER");
        expectKwNext("JOIN");
        // The joined source is read by recursion, which settles to which JOIN an ON belongs. In A
        // JOIN B JOIN C ON Y ON X, the inner call takes JOIN C ON Y and the outer one gets ON X;
        // in A JOIN B ON X JOIN C ON Y, the inner call stops at ON and this loop goes on.
        tableReference();
        if (at("ON")) {
            nextToken();
            condition();
        } else if (at("USING")) {
            nextToken();
            QStringList columns;
            parseNameList(columns);
        }
    }
}

void BodyParser::planClause()
{
    nextToken();
    planExpression();
}

void BodyParser::planExpression()
{
    // The leading word is optional: PLAN (T NATURAL) and PLAN JOIN (A NATURAL, B INDEX (I)) both
    // come through here, and the items inside may again be whole plan expressions.
    if (at("JOIN") || at("MERGE")) {
        nextToken();
    } else if (at("SORT")) {
        nextToken();
        accept("MERGE");
    }
    expectNext(tok::LParen);
    while (token() != tok::Eof) {
        if (token() == tok::LParen || atAny({"JOIN", "SORT", "MERGE"})) {
            planExpression();
        } else {
            expectNext(tok::Ident);
            // A second name behind the table is its alias, unless it is one of the words that
            // state the access path.
            if (token() == tok::Ident && !at("NATURAL") && !at("INDEX") && !at("ORDER"))
                nextToken();  // the alias
            auto indexNames = [&] {
                expectNext(tok::LParen);
                while (token() == tok::Ident) {
                    // An index named in a plan is recorded as a dependency of the object, just as
                    // its tables are.
                    if (m_objs)
                        addDepend(m_current, m_objs->findIndex(ident()));
                    nextToken();
                    if (token() != tok::Comma)
                        break;
                    nextToken();
                }
                expectNext(tok::RParen);
            };
            if (at("INDEX")) {
                nextToken();
                indexNames();
            } else if (at("NATURAL")) {
                nextToken();
            } else if (at("ORDER")) {
                // ORDER names a single index for the sorting, and a list of indexes for the filter
                // may follow: T ORDER I1 INDEX (I2).
                nextExpect(tok::Ident);
                if (m_objs)
                    addDepend(m_current, m_objs->findIndex(ident()));
                nextToken();
                if (at("INDEX")) {
                    nextToken();
                    indexNames();
                }
            } else {
                error(QStringLiteral("Invalid symbol in PLAN-expression: ") + tokenName(token()));
                nextToken();
            }
        }
        if (token() != tok::Comma)
            break;
        nextToken();
    }
    expectNext(tok::RParen);
}

// --- data statements --------------------------------------------------------------------------------

DbObject* BodyParser::tableOrView(const QString& name) const
{
    // Without a collection the parser checks syntax only, and no name can be found. Tables are
    // searched before views.
    if (!m_objs)
        return nullptr;
    DbObject* o = m_objs->findTable(name);
    return o ? o : m_objs->findView(name);
}

void BodyParser::insertStatement()
{
    nextToken();  // INSERT
    // The target is the one source and is known before any column is read, so the context resolves
    // from the start and one pass is enough. The names in the column list go through
    // expressionList() and so are linked to this table; a SELECT behind it opens a context of its
    // own.
    pushContext(true);
    expectKwNext("INTO");
    expect(tok::Ident);
    const QString table = ident();
    nextToken();
    accept("AS");
    QString alias;
    if (isAlias()) {
        alias = ident();
        nextToken();
    }
    innermost()->tables << table;
    innermost()->aliases << alias;
    addDepend(m_current, tableOrView(table));
    if (token() == tok::LParen) {
        nextToken();
        expressionList();
        expectNext(tok::RParen);
    }
    if (at("VALUES")) {
        nextToken();
        parenthesizedList();
    } else if (at("SELECT")) {
        nextToken();
        query();
    } else if (at("DEFAULT")) {
        nextExpectKw("VALUES");
        nextToken();
    }
    // MATCHING belongs to UPDATE OR INSERT, which updateStatement() passes on to this method.
    if (at("MATCHING")) {
        nextToken();
        parenthesizedList();
    }
    returningClause();
    popContext();
}

// RETURNING ... [INTO ...], when there.
void BodyParser::returningClause()
{
    if (!at("RETURNING"))
        return;
    nextToken();
    expressionList();
    if (at("INTO")) {
        nextToken();
        intoList();
    }
}

void BodyParser::searchTail()
{
    if (at("WHERE")) {
        nextToken();
        // WHERE CURRENT OF names a cursor, which must not go through condition(), where it would
        // be looked up as a column.
        if (at("CURRENT")) {
            nextExpectKw("OF");
            nextExpect(tok::Ident);
            nextToken();
        } else {
            condition();
        }
    }
    if (at("PLAN"))
        planClause();
    orderClause();
    if (at("ROWS"))
        rowsClause();
    returningClause();
}

void BodyParser::updateStatement()
{
    const ReaderState s = saveState();
    nextToken();
    if (at("OR")) {  // UPDATE OR INSERT INTO ...
        nextExpectKw("INSERT");
        // INSERT is the current token here, which insertStatement() expects, as it starts by
        // skipping it.
        insertStatement();
        return;
    }
    (void)s;
    expect(tok::Ident);
    const QString table = ident();
    nextToken();
    accept("AS");
    QString alias;
    if (isAlias()) {
        alias = ident();
        nextToken();
    }
    pushContext(true);
    innermost()->tables << table;
    innermost()->aliases << alias;
    DbObject* target = tableOrView(table);
    addDepend(m_current, target);
    expectKwNext("SET");
    while (token() != tok::Eof) {
        QString column = word();
        nextToken();
        // In SET T.A = 1 the first word was the table or its alias, so the name behind the dot
        // replaces it. The column is linked straight to the target and not searched for among the
        // sources.
        if (token() == tok::Dot) {
            nextExpect(tok::Ident);
            column = ident();
            nextToken();
        }
        addDepend(m_current, target, column);
        expectNext(tok::Equal);
        condition();
        if (token() != tok::Comma)
            break;
        nextToken();
    }
    searchTail();
    popContext();
}

void BodyParser::deleteStatement()
{
    nextExpectKw("FROM");
    nextExpect(tok::Ident);
    const QString table = ident();
    addDepend(m_current, tableOrView(table));
    nextToken();
    accept("AS");
    QString alias;
    if (isAlias()) {
        alias = ident();
        nextToken();
    }
    // The context must be open before searchTail(), which resolves the columns of WHERE, ORDER BY
    // and RETURNING against this one table.
    pushContext(true);
    innermost()->tables << table;
    innermost()->aliases << alias;
    searchTail();
    popContext();
}

void BodyParser::mergeStatement()
{
    nextExpectKw("INTO");
    nextExpect(tok::Ident);
    const QString table = ident();
    DbObject* target = tableOrView(table);
    nextToken();
    accept("AS");
    if (isAlias())
        nextToken();
    addDepend(m_current, target);
    expectKwNext("USING");
    if (token() == tok::LParen) {
        nextExpectKw("SELECT");
        nextToken();
        query();
        expectNext(tok::RParen);
    } else {
        expectNext(tok::Ident);
    }
    accept("AS");
    if (isAlias())
        nextToken();
    expectKwNext("ON");
    condition();
    while (at("WHEN")) {
        nextToken();
        accept("NOT");
        expectKwNext("MATCHED");
        if (accept("AND"))
            condition();
        expectKwNext("THEN");
        if (at("INSERT")) {
            nextToken();
            if (token() == tok::LParen) {
                nextToken();
                conditionList();
                expectNext(tok::RParen);
            }
            if (at("VALUES")) {
                nextToken();
                parenthesizedList();
            }
        } else if (at("UPDATE")) {
            nextExpectKw("SET");
            nextToken();
            while (token() == tok::Ident) {
                addDepend(m_current, target, ident());
                nextToken();
                if (token() == tok::Dot) {
                    nextExpect(tok::Ident);
                    addDepend(m_current, target, ident());
                    nextToken();
                }
                expectNext(tok::Equal);
                condition();
                if (token() != tok::Comma)
                    break;
                nextToken();
            }
        } else if (at("DELETE")) {
            nextToken();
        }
    }
    returningClause();
}

// --- expressions ------------------------------------------------------------------------------------

void BodyParser::condition()
{
    // Nested expressions come back through this method, be it by parentheses, CASE or call
    // arguments, so counting here bounds the recursion of the whole expression grammar.
    Nesting nesting(*this);
    if (nesting.tooDeep())
        return;
    conditionTerms();
}

void BodyParser::conditionTerms()
{
    // AND and OR are read on one level. Their precedence would matter only for a tree; here just
    // the operands and the names in them count.
    accept("NOT");
    comparison();
    while (at("AND") || at("OR")) {
        nextToken();
        accept("NOT");
        comparison();
    }
}

bool BodyParser::atPredicateTail() const
{
    return atAny({"IS", "IN", "LIKE", "BETWEEN", "STARTING", "STARTS", "CONTAINING", "SIMILAR"});
}

void BodyParser::comparison()
{
    predicate();
    for (;;) {
        const int t = token();
        if (t == tok::Equal || t == tok::Less || t == tok::Greater || t == tok::LessEqual || t == tok::GreaterEqual ||
            t == tok::NotEqual || t == tok::DoubleEqual) {
            nextToken();
            predicate();
            continue;
        }
        if (at("NOT")) {
            // A NOT may belong to a predicate, as in A NOT IN (1, 2), or to whatever follows the
            // expression. In the default (1) NOT NULL the word after it starts no predicate, so
            // the reader goes back to NOT and leaves it to the caller.
            const ReaderState s = saveState();
            nextToken();
            if (!atPredicateTail()) {
                restoreState(s);
                return;
            }
        }
        if (!atPredicateTail())
            return;
        if (at("IS")) {
            nextToken();
            accept("NOT");
            if (at("NULL") || at("TRUE") || at("FALSE") || at("UNKNOWN")) {
                nextToken();
            } else if (at("DISTINCT")) {
                nextExpectKw("FROM");
                nextToken();
                arithmetic();
            } else {
                error(QStringLiteral("Must be: NULL/DISTINCT FROM."));
            }
        } else if (at("IN")) {
            nextToken();
            expectNext(tok::LParen);
            if (at("SELECT")) {
                nextToken();
                query();
            } else {
                conditionList();
            }
            expectNext(tok::RParen);
        } else if (at("LIKE") || at("SIMILAR")) {
            // SIMILAR TO, or SUBSTRING(s SIMILAR pattern ESCAPE c) without the TO
            if (at("SIMILAR")) {
                nextToken();
                accept("TO");
            } else {
                nextToken();
            }
            arithmetic();
            if (at("ESCAPE")) {
                nextToken();
                arithmetic();
            }
        } else if (at("BETWEEN")) {
            // The bounds are read by arithmetic() because condition() would swallow the AND
            // between them. In X BETWEEN 1 AND 5 AND Y = 2 the first AND is consumed here, and the
            // second is left to conditionTerms().
            nextToken();
            arithmetic();
            expectKwNext("AND");
            arithmetic();
        } else {  // STARTING [WITH], STARTS [WITH], CONTAINING
            nextToken();
            accept("WITH");
            arithmetic();
        }
    }
}

void BodyParser::predicate()
{
    if (at("INSERTING") || at("UPDATING") || at("DELETING")) {
        nextToken();
    } else if (at("NOT")) {
        nextToken();
        condition();
    } else if (atAny({"ALL", "ANY", "SOME", "EXISTS", "SINGULAR", "IN"})) {
        // comparison() calls this method for its right side too, so A = ANY (SELECT ...) is
        // covered as well as a leading EXISTS.
        nextToken();
        expectNext(tok::LParen);
        if (at("SELECT")) {
            nextToken();
            query();
        } else {
            conditionList();
        }
        expectNext(tok::RParen);
    } else {
        arithmetic();
    }
}

void BodyParser::arithmetic()
{
    if (token() == tok::Minus || token() == tok::Plus)
        nextToken();
    term();
    // Concatenation shares the level of plus and minus, again because no tree is built.
    while (token() == tok::Plus || token() == tok::Minus || token() == tok::Concat) {
        nextToken();
        term();
    }
}

void BodyParser::term()
{
    factor();
    while (token() == tok::Star || token() == tok::Slash) {
        nextToken();
        factor();
    }
}

void BodyParser::factor()
{
    const int t = token();
    // The words listed have a syntax of their own or are values, so they must not reach
    // identifierFactor(), which would look up NULL or USER as a column. The later branches depend
    // on this test standing first.
    if (t == tok::Ident && !atAny({"CASE", "CAST", "EXTRACT", "CURRENT_DATE", "CURRENT_TIME",
                                    "CURRENT_TIMESTAMP", "USER", "NULL", "LOCALTIME", "LOCALTIMESTAMP"})) {
        identifierFactor();
    } else if (t == tok::Colon) {
        nextToken();
        nextToken();  // a variable or parameter: not a column
    } else if (t == tok::LParen) {
        nextToken();
        if (at("SELECT")) {
            nextToken();
            query();
        } else {
            condition();
        }
        expectNext(tok::RParen);
    } else if (at("CAST")) {
        nextExpect(tok::LParen);
        nextToken();
        // condition() stops at AS, because aliases are accepted by expressionList() and not inside
        // an expression; the AS is therefore still there to be checked.
        condition();
        expectKwNext("AS");
        dataType();
        expectNext(tok::RParen);
    } else if (at("GEN_ID")) {
        nextExpect(tok::LParen);
        nextExpect(tok::Ident);
        linkDepend(m_current, ident(), {look::Generator});
        nextToken();
        if (token() == tok::Comma) {
            nextToken();
            condition();
        }
        expectNext(tok::RParen);
    } else if (at("UPPER")) {
        nextExpect(tok::LParen);
        nextToken();
        condition();
        expectNext(tok::RParen);
    } else if (at("CASE")) {
        nextToken();
        // CASE X WHEN 1 THEN ... has an operand before the first WHEN; CASE WHEN X = 1 THEN ...
        // has none.
        if (!at("WHEN"))
            condition();
        while (at("WHEN")) {
            nextToken();
            condition();
            expectKwNext("THEN");
            condition();
        }
        if (accept("ELSE"))
            condition();
        expectKwNext("END");
    } else if (atAny({"AVG", "COUNT", "MAX", "MIN", "SUM"})) {
        nextExpect(tok::LParen);
        nextToken();
        acceptAny({"ALL", "DISTINCT"});
        // COUNT(*) needs no case of its own: the star is read as a factor.
        condition();
        expectNext(tok::RParen);
        windowTail();
    } else if ((at("DATE") || at("TIME") || at("TIMESTAMP")) && literalFollows()) {
        nextToken();  // DATE '2024-01-31': the type, then its string
        nextToken();
    } else if (at("SELECT")) {
        nextToken();
        query();
    } else if (t == tok::Minus || t == tok::Plus) {
        nextToken();
        factor();
    } else if (t == tok::Star) {
        // A bare star links the object to all sources of the innermost query as a whole, without
        // naming columns.
        resolveColumn({}, QStringLiteral("*"));
        nextToken();
    } else if (at("EXTRACT")) {
        extractForm();
    } else if (atAny({"CURRENT_TIME", "CURRENT_TIMESTAMP", "LOCALTIME", "LOCALTIMESTAMP"})) {
        nextToken();
        if (token() == tok::LParen) {
            nextToken();
            condition();
            expectNext(tok::RParen);
        }
    } else if (t == tok::Introducer || at("DISTINCT")) {
        nextToken();
        condition();
    } else if (t == tok::Integer || t == tok::Float || t == tok::String ||
               atAny({"CURRENT_DATE", "GDSCODE", "NULL", "RDB$DB_KEY", "SQLCODE", "USER"})) {
        nextToken();
    } else if (t >= tok::FirstKeyword && t != tok::Introducer && callFollows()) {
        // A keyword that Firebird also has as a function: POSITION(a IN b), LEFT(s, n)...
        const QString name = word();
        nextToken();
        functionCall(name);
    } else {
        error(QStringLiteral("Invalid factor in expression (") + tokenName(t) + u')');
        // The offending token is skipped, so that list and statement loops around this factor move
        // on after an error.
        nextToken();
    }
    // COLLATE may follow any kind of factor, so it is handled once behind all branches; the
    // collation name is skipped without being recorded.
    if (at("COLLATE")) {
        nextToken();
        nextToken();
    }
}

bool BodyParser::callFollows()
{
    // The blanks are consumed from the reader while the current token stays as it is. That does no
    // harm to the next nextToken(), but callers find curChar() at the first character that is not
    // blank.
    while (curChar() == u' ' || curChar() == u'\t' || curChar() == u'\r' || curChar() == u'\n')
        nextChar();
    return curChar() == u'(';
}

void BodyParser::identifierFactor()
{
    // The word has to be copied before nextToken() replaces it. The order of the tests matters: a
    // call comes first, then NEW and OLD, then the built-in variables, and only what is left can
    // be a column.
    const QString name = word();
    if (callFollows()) {
        if (name == QLatin1StringView("EXTRACT")) {
            extractForm();
            return;
        }
        nextToken();
        functionCall(name);
        return;
    }
    const bool context = name == QLatin1StringView("NEW") || name == QLatin1StringView("OLD");
    if (context && curChar() == u'.' && m_current &&
        (m_current->kindCode == kind::Trigger || m_current->constraintType() == Constraint::Check)) {
        // The table is known directly here, from the trigger or from the check constraint, so the
        // context stack is not consulted.
        nextToken();  // the dot
        nextToken();
        const QString column = word();
        if (token() == tok::Ident) {
            if (m_current->kindCode == kind::Trigger)
                addDepend(m_current, relationOf(*m_current), column);
            else if (m_objs)
                addDepend(m_current, m_objs->findTable(m_current->tableName()), column);
        }
        nextToken();
        if (token() == tok::LBracket)
            subscript();
        return;
    }
    // These are values supplied by the server. Returning here keeps them from resolveColumn(),
    // which would search the sources or the generators for them.
    if (atAny({"CURRENT_USER", "TRANSACTION_ID", "CONNECTION_ID", "CURRENT_ROLE", "ROWS_AFFECTED",
               "CURRENT_CONNECTION", "CURRENT_TRANSACTION", "ROW_COUNT", "SQLSTATE", "TRUE", "FALSE"})) {
        nextToken();
        return;
    }
    nextToken();
    nameTail(name);
}

void BodyParser::nameTail(const QString& name)
{
    // The name has been consumed, and the token after it decides what it was: a qualifier, an
    // array, a function, the start of NEXT VALUE FOR, or a plain column. The parenthesis is tested
    // again by token, for a call that callFollows() did not recognize by its characters.
    if (token() == tok::Dot) {
        nextToken();
        if (token() == tok::Ident) {
            resolveColumn(name, ident());
            nextToken();
            if (token() == tok::LBracket)
                subscript();
        } else if (token() == tok::Star) {
            resolveColumn(name, QStringLiteral("*"));
            nextToken();
        } else if (at("RDB$DB_KEY")) {
            nextToken();
        } else {
            expect(tok::Ident);
        }
    } else if (token() == tok::LBracket) {
        subscript();
    } else if (token() == tok::LParen) {
        functionCall(name);
    } else if (name == QLatin1StringView("NEXT") && at("VALUE")) {
        nextExpectKw("FOR");
        nextToken();
        if (token() == tok::Ident) {
            linkDepend(m_current, ident(), {look::GeneratorCode});
            nextToken();
        } else {
            condition();
        }
    } else {
        resolveColumn({}, name);
    }
}

void BodyParser::functionCall(const QString& name)
{
    // The current token is the opening parenthesis.
    if (m_objs)
        if (DbObject* fn = m_objs->findFunction(name)) {
            // A computed column is part of its table, so the table gets the dependency on the
            // function too, together with the column's name. The table is taken from the parent
            // object or, when that is not set to a table, found by the owner's name. A function
            // missing from the collection, such as a built-in one, records nothing.
            if (m_current && m_current->kindCode == kind::Field) {
                const auto* field = static_cast<const Field*>(m_current);
                DbObject* table = field->parentObject && field->parentObject->kindCode == kind::Table
                                      ? field->parentObject
                                      : m_objs->findTable(field->owner);
                addDepend(table, fn, field->name);
            }
            addDepend(m_current, fn);
        }
    nextToken();
    if (name == QLatin1StringView("POSITION") && token() != tok::RParen) {
        // POSITION(a IN b): the IN is no predicate here.
        arithmetic();
        if (accept("IN"))
            arithmetic();
        else
            callArguments();
    } else if (token() != tok::RParen) {
        callArguments();
    }
    expectNext(tok::RParen);
    // NTH_VALUE(X, 2) FROM FIRST OVER (...): the direction stands between the call and its window,
    // so it must be gone before windowTail() looks for OVER.
    if (name == QLatin1StringView("NTH_VALUE") && at("FROM")) {
        nextToken();
        acceptAny({"FIRST", "LAST"});
    }
    windowTail();
}

void BodyParser::windowTail()
{
    // OVER ([PARTITION BY ...] [ORDER BY ...]): a window function, or an aggregate over a window
    if (!at("OVER"))
        return;
    // The sort order inside the window is read by the same orderClause() as that of a query, and
    // both parts may be missing, as in OVER ().
    nextExpect(tok::LParen);
    nextToken();
    if (at("PARTITION")) {
        nextExpectKw("BY");
        nextToken();
        conditionList();
    }
    orderClause();
    expectNext(tok::RParen);
}

bool BodyParser::literalFollows()
{
    while (curChar() == u' ' || curChar() == u'\t' || curChar() == u'\r' || curChar() == u'\n')
        nextChar();
    return curChar() == u'\'';
}

void BodyParser::callArguments()
{
    auto atWord = [&] {
        for (const char* w : kArgumentWords)
            if (at(w))
                return true;
        return false;
    };
    auto operand = [&] {
        // An operand may be missing between two words or before a comma, and reading one there
        // would raise an error.
        if (token() != tok::RParen && token() != tok::Comma && token() != tok::Eof && !atWord())
            condition();
    };
    for (;;) {
        // Leading words such as BOTH or DAY are skipped, while those that separate operands are
        // left to the loop below. TRIM(BOTH '-' FROM S) skips BOTH, reads '-', passes FROM and
        // reads S. DATEADD(1 DAY TO D) reads 1, passes DAY, finds no operand before TO, passes TO
        // and reads D.
        while (atWord() && !at("FROM") && !at("FOR") && !at("TO") && !at("IN") && !at("PLACING"))
            nextToken();
        operand();
        while (atWord()) {
            nextToken();
            operand();
        }
        if (token() != tok::Comma)
            break;
        nextToken();
    }
}

void BodyParser::extractForm()
{
    nextExpect(tok::LParen);
    nextToken();
    // A wrong part is reported, and reading goes on at FROM, so the value behind it is still
    // checked.
    if (!atAny({"SECOND", "MINUTE", "HOUR", "DAY", "MONTH", "YEAR", "WEEKDAY", "YEARDAY", "WEEK", "MILLISECOND"}))
        error(QStringLiteral("Invalid <part> in EXTRACT(part FROM value) function."));
    nextExpectKw("FROM");
    nextToken();
    arithmetic();
    expectNext(tok::RParen);
}

void BodyParser::subscript()
{
    nextToken();
    conditionList();
    expectNext(tok::RBracket);
}

// --- column resolution ------------------------------------------------------------------------------

DbObject* BodyParser::relationOf(const DbObject& object) const
{
    // The cast is unchecked: the object must be a trigger, and callers test the kind first. The
    // linked table is preferred; the name serves when that link is not set.
    const auto& trigger = static_cast<const Trigger&>(object);
    if (trigger.relation)
        return trigger.relation;
    return m_objs ? tableOrView(trigger.relationName) : nullptr;
}

DbObject* BodyParser::sourceObject(const QString& qualifier) const
{
    for (auto it = m_contexts.rbegin(); it != m_contexts.rend(); ++it) {
        const Context& c = **it;
        // Aliases are tried before table names, so with FROM EMP E both E.ID and EMP.ID lead to
        // EMP. Inner queries come first, which lets a subquery reuse an outer alias for a source
        // of its own.
        qsizetype i = c.aliases.indexOf(qualifier);
        if (i < 0)
            i = c.tables.indexOf(qualifier);
        if (i >= 0) {
            const QString& name = c.tables.at(i);
            if (DbObject* o = tableOrView(name))
                return o;
            // m_objs is used without a test, so this method may only be called with a collection;
            // resolveColumn() returns early when there is none. A match ends the search even if
            // its name belongs to no object, as an outer source must not stand in for it.
            return m_objs->findProcedure(name);
        }
    }
    return nullptr;
}

void BodyParser::resolveColumn(const QString& qualifier, const QString& column)
{
    if (!m_objs)
        return;
    Context* s = innermost();
    // With no sources to search, the name cannot be a column; unless it is a local name, it is
    // offered as a generator.
    if ((!s || (s->resolving && s->tables.isEmpty())) && !m_localNames.contains(column))
        linkDepend(m_current, column, {look::GeneratorCode});
    // In the first pass of a query this return keeps columns from being matched against an
    // incomplete list of sources.
    if (!s || !s->resolving || s->tables.isEmpty() || column.isEmpty())
        return;
    if (column != QLatin1StringView("*") && !qualifier.isEmpty()) {
        if (DbObject* o = sourceObject(qualifier))
            addDepend(m_current, o, column);
        return;
    }
    if (column != QLatin1StringView("*")) {
        for (auto it = m_contexts.rbegin(); it != m_contexts.rend(); ++it)
            for (const QString& name : (*it)->tables) {
                DbObject* o = tableOrView(name);
                // A column without a qualifier goes to the first source that really has it,
                // searching outwards, so a correlated subquery reaches the columns of the outer
                // query. For a procedure in FROM its parameters are searched instead. A name that
                // no source owns, such as a variable used without its colon, records nothing.
                const bool owns = o ? o->findField(column) != nullptr
                                    : m_objs->findProcedure(name) && m_objs->findProcParam(name, column);
                if (!o)
                    o = m_objs->findProcedure(name);
                if (owns) {
                    addDepend(m_current, o, column);
                    return;
                }
            }
        return;
    }
    // X.* links only the source behind X, a bare star each source of the innermost query.
    if (!qualifier.isEmpty()) {
        addDepend(m_current, sourceObject(qualifier));
        return;
    }
    for (const QString& name : s->tables) {
        DbObject* o = tableOrView(name);
        addDepend(m_current, o ? o : m_objs->findProcedure(name));
    }
}

void BodyParser::pushContext(bool resolving)
{
    // The contexts are held by pointer because query() keeps a Context* while nested queries push
    // more of them. When the vector grows only the pointers move, not the contexts.
    auto c = std::make_unique<Context>();
    c->resolving = resolving;
    m_contexts.push_back(std::move(c));
}

void BodyParser::popContext()
{
    if (!m_contexts.empty())
        m_contexts.pop_back();
}

// Works in two rounds with two parsers: the first reads all scripts into the collection, the
// second goes over the stored bodies. A body can therefore refer to an object that is declared in
// a later script. The messages of both rounds end up in the caller's store.
void parseScriptsAndBodies(const std::vector<std::pair<QString, QString>>& scripts, ObjectCollection& objs,
                           MessageStore& messages)
{
    const ServerVersion version = objs.serverOptions().serverVersion();
    BodyParser loader(&objs);
    loader.serverOptions().setServerVersion(version);
    for (const auto& [name, text] : scripts) {
        // Set before the text is parsed, so that errors name the script they come from.
        loader.scriptName = name;
        loader.parseScript(withCrLf(text));
    }
    messages.addFrom(&loader.messages());

    // A fresh parser has a message store of its own. Errors from the scripts thus do not count in
    // query(), where they would switch off the second pass for every body. Its scriptName is not
    // set here, so messages are attached to the object and not to a script.
    BodyParser bodies(&objs);
    bodies.showProgress = false;
    bodies.serverOptions().setServerVersion(version);
    bodies.parseStoredBodies();
    messages.addFrom(&bodies.messages());
}

}  // namespace cmp
