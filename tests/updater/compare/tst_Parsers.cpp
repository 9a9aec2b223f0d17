// The SQL readers: tokens, the statements of a DDL script with their classification and the
// objects they define, what stored bodies use, and the link pass.
#include "QtPrinters.h"

#include "compare/BodyParser.h"
#include "compare/Constraint.h"
#include "compare/Domain.h"
#include "compare/Grant.h"
#include "compare/Index.h"
#include "compare/ObjectCollection.h"
#include "compare/Procedure.h"
#include "compare/ScriptExecutor.h"
#include "compare/Statement.h"
#include "compare/Table.h"
#include "compare/Trigger.h"
#include "compare/View.h"

#include <gtest/gtest.h>

using namespace cmp;

namespace {

// --- tokenizer ----------------------------------------------------------------------------------------

struct TokenCase {
    const char* text;
    // Codes stay as plain numbers, so a renumbered token constant shows up as a failing case.
    // Keywords are the exception, see tokenize().
    QStringList tokens;  // "kind:text" per token
    const char* terminator = ";";
    // Decides what double quotes mean: under dialect 3 "Mixed Case" is an identifier (code 1),
    // under dialect 1 it is a string (code 3).
    int dialect = 1;
    ServerVersion version = ServerVersion::FireBird3;
};

// Runs a tokenizer set up from the case until the end of its text and renders what it returns, so
// that one list comparison checks kinds, texts and order together.
QStringList tokenize(const TokenCase& c)
{
    SqlTokenizer t;
    t.setTerminator(QString::fromLatin1(c.terminator));
    t.serverOptions().setSqlDialect(c.dialect);
    t.serverOptions().setServerVersion(c.version);
    t.setSource(QString::fromUtf8(c.text));
    QStringList out;
    while (t.nextToken() != tok::Eof) {
        QString text;
        switch (t.token()) {
        case tok::Ident: text = t.ident(); break;
        // The quote character is part of the rendering because 'x' and "x" can both arrive as
        // strings; the suffix tells them apart.
        case tok::String: text = t.literal() + QStringLiteral(" (") + t.quoteChar() + u')'; break;
        case tok::Integer: text = QString::number(t.intValue()); break;
        case tok::Float: text = t.literal(); break;
        case tok::Introducer: text = t.ident(); break;
        // Punctuation has no text of its own, so it leaves an empty part after the colon, as in
        // "15:" for the dot.
        default: text = t.token() >= tok::FirstKeyword ? QStringLiteral("kw ") + t.ident() : QString(); break;
        }
        // Keyword codes are folded into 30, so the table need not follow the number of a
        // particular keyword. The introducer is exempt and keeps its own code, 1000.
        out << QString::number(t.token() >= tok::FirstKeyword && t.token() != tok::Introducer ? 30 : t.token()) +
                   u':' + text;
        // Stops a tokenizer that never reports the end: the list breaks off at 51 entries and the
        // comparison fails instead of the test hanging.
        if (out.size() > 50)
            break;
    }
    return out;
}

TEST(Tokenizer, TableOfCases)
{
    // Code 12 marks the current terminator, whichever character that is: with "^" set, "a;b^"
    // gives 13 for the semicolon and 12 for the caret, while with the default the semicolon itself
    // gives 12. An unclosed literal runs to the end of the text, and an empty pair of double
    // quotes stays a string even in dialect 3. The "action" and "describe" rows show that the
    // server version decides whether a word is a keyword.
    const TokenCase cases[] = {
        {"a -- note\nb", {"1:A"}},  // a line comment ends only at CR LF
        {"a -- note\r\nb", {"1:A", "1:B"}},
        {"/**/x", {"1:X"}},
        {"a;b^", {"1:A", "13:", "1:B", "12:"}, "^"},
        {"a;b", {"1:A", "12:", "1:B"}},
        {"'it''s'", {"3:it's (')"}},
        {"'open", {"3:open (')"}},
        {"\"Mixed Case\"", {"1:Mixed Case"}, ";", 3},
        {"\"Mixed Case\"", {"3:Mixed Case (\")"}, ";", 1},
        {"\"\"", {"3: (\")"}, ";", 3},
        {"_ISO8859_1 'x'", {"1000:_ISO8859_1", "3:x (')"}},
        {"12 12.5 .5 1E5", {"4:12", "2:12.5", "2:.5", "4:1"}},
        {"a.b", {"1:A", "15:", "1:B"}},
        {"!= <> == || < <= > >=", {"22:", "22:", "23:", "17:", "18:", "20:", "19:", "21:"}},
        {"action", {"1:ACTION"}, ";", 1, ServerVersion::FireBird2x},
        {"action", {"30:kw action"}, ";", 1, ServerVersion::InterBase6x},
        {"describe", {"30:kw describe"}, ";", 1, ServerVersion::InterBase75},
        {"select", {"30:kw select"}},
    };
    for (const TokenCase& c : cases)
        EXPECT_EQ(tokenize(c), c.tokens) << c.text;
}

// Both bars are recorded in messages(), but the callback fires for the first one alone, so a user
// sees one message however many follow.
TEST(Tokenizer, LoneBarIsAnInvalidCharacterShownOnce)
{
    SqlTokenizer t;
    QStringList shown;
    t.onErrorMessage = [&](const QString& m) { shown << m; };
    t.setSource(QStringLiteral("a | b\r\n| c"));
    // Ten calls are more than the text has tokens. A loop that waited for Eof would stop at the
    // first bar and never reach the second one on the next line.
    for (int i = 0; i < 10; ++i)
        t.nextToken();  // an invalid character reads as the end; the reader goes on past it
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Invalid char in source text: \"|\".")));
    ASSERT_EQ(t.messages().count(), 2);
    EXPECT_EQ(t.messages().at(0).line, 1);
    // Columns count from 1: in "a | b" the letter is column 1, the blank 2 and the bar 3.
    EXPECT_EQ(t.messages().at(0).column, 3);
    EXPECT_EQ(t.messages().count(), 2);
}

TEST(Tokenizer, ProgressOnEveryLineFeed)
{
    SqlTokenizer t;
    QList<std::pair<int, int>> events;
    t.onProgressUpdate = [&](int v, int m) { events << std::pair{v, m}; };
    // The total is supplied by the caller. The expected second value of 3 also requires that
    // setSource() leaves it alone.
    t.lineCount = 3;
    t.setSource(QStringLiteral("a\nb\nc"));
    while (t.nextToken() != tok::Eof) {
    }
    EXPECT_EQ(events, (QList<std::pair<int, int>>{{2, 3}, {3, 3}}));
}

// --- statements -------------------------------------------------------------------------------------

struct Loaded {
    // Declared before the parser, which is built with a pointer to it. Members are destroyed in
    // reverse order, so the parser goes first.
    ObjectCollection objs;
    std::unique_ptr<BodyParser> parser;
    ScriptExecutor exec;
    QStringList shown;

    // Parses the whole script during construction, so a test finds the objects, statements and
    // messages ready. The callbacks capture this, so a Loaded has to stay where it was built.
    explicit Loaded(const QString& script, bool ibe = true)
    {
        objs.serverOptions().setServerVersion(ServerVersion::FireBird3);
        objs.serverOptions().compare().ignoreIbeObjects = ibe;
        parser = std::make_unique<BodyParser>(&objs);
        // The parser has server options of its own next to those of the collection; both are set
        // to the same version before parsing.
        parser->serverOptions().setServerVersion(ServerVersion::FireBird3);
        parser->onErrorMessage = [this](const QString& m) { shown << m; };
        parser->onStatement = [this](const QString& sql, const QString& name, const QString& parent, Operation op,
                                     ObjectKind kind, StatementKind statementKind) {
            // The order of the arguments differs between the two sides: the callback receives name
            // and parent early, addStatement() takes the parent before the operation and the name
            // last. Both are strings, so a swap would compile and only show in the captions.
            return exec.addStatement(sql, statementKind, {}, parent, op, kind, name);
        };
        parser->parseScript(script);
    }
    // Flattens the recorded statements into the form that st() builds for the expected side. The
    // two formats have to change together.
    QStringList captions() const
    {
        QStringList out;
        for (int i = 0; i < exec.statementCount(); ++i) {
            const Statement* s = exec.statement(i);
            // Name and parent go in through one two-argument arg() call, which replaces both
            // places in a single pass, so a percent sign in a name is not taken for a placeholder.
            out << QStringLiteral("%1/%2/%3/%4/%5")
                       .arg(int(s->kind))
                       .arg(int(s->operation))
                       .arg(int(s->objectKind))
                       .arg(s->objectName, s->parentName);
        }
        return out;
    }
    // Messages of other kinds are skipped, and an empty string means the script had no error. The
    // table relies on that by leaving the error column at its default.
    QString firstError() const
    {
        for (const Message& m : parser->messages().messages())
            if (m.kind == MessageKind::Error)
                return m.text;
        return {};
    }
};

// Builds an expected caption. Without name and parent it ends in two slashes; a column X of T ends
// in "/X/T".
QString st(StatementKind k, Operation op, ObjectKind o, const QString& name = {}, const QString& parent = {})
{
    return QStringLiteral("%1/%2/%3/%4/%5").arg(int(k)).arg(int(op)).arg(int(o)).arg(name, parent);
}

struct StatementCase {
    const char* script;
    QStringList statements;
    // The first error alone; later ones that follow from it are not compared.
    const char* error = "";
};

// Statements are classified by their effect rather than their first word: ALTER TABLE ... ADD X
// counts as the creation of a field X with parent T. COMMIT and SET TERM leave no statement at
// all, while a missing terminator is an error that still keeps the statement before it. An invalid
// dialect ends the reading, so the CREATE ROLE behind it is not recorded.
TEST(DdlParser, StatementTable)
{
    const auto S = StatementKind::Statement;
    const auto C = Operation::Create;
    const StatementCase cases[] = {
        {"COMMIT WORK;", {}},
        {"SELECT * FROM T;", {st(StatementKind::Select, Operation::Unknown, ObjectKind::Unknown)}},
        {"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30));", {st(S, C, ObjectKind::Table, "T")}},
        {"ALTER TABLE T ADD X INTEGER;", {st(S, C, ObjectKind::Field, "X", "T")}},
        {"ALTER TABLE T DROP CONSTRAINT C;", {st(S, Operation::Drop, ObjectKind::Constraint, "C", "T")}},
        {"ALTER TABLE T ADD CONSTRAINT FK_T FOREIGN KEY (A) REFERENCES U (ID) ON DELETE CASCADE;",
         {st(S, C, ObjectKind::FKey, "FK_T", "T")}},
        // One clause is one statement: after the error the next clause is read as another.
        {"ALTER TABLE T ADD X INTEGER, ADD Y INTEGER;",
         {st(S, C, ObjectKind::Field, "X", "T"), st(S, C, ObjectKind::Field, "Y", "T")}, "Missing: <TERM> (<,>)"},
        {"EXECUTE PROCEDURE P;", {}, "Missing/unknown: DDL-statement: EXECUTE"},
        {"CREATE GENERATOR G", {st(S, C, ObjectKind::Generator, "G")}, "Missing: <TERM> (<EOF>)"},
        {"CREATE DOMAIN D AS INTEGER DEFAULT 0 NOT NULL CHECK (VALUE > 0);", {st(S, C, ObjectKind::Domain, "D")}},
        {"SET TERM ^ ;\r\nCREATE PROCEDURE P AS BEGIN EXIT; END^\r\nSET TERM ; ^\r\nCREATE ROLE R;",
         {st(S, C, ObjectKind::Procedure, "P"), st(S, C, ObjectKind::Role, "R")}},
        {"CONNECT 'db.fdb' USER 'SYSDBA' PASSWORD 'secret';",
         {st(StatementKind::Connect, Operation::Set, ObjectKind::Unknown, "db.fdb")}},
        {"SET SQL DIALECT 3;", {st(StatementKind::SqlDialect, Operation::Set, ObjectKind::Unknown, "3")}},
        {"SET SQL DIALECT 7; CREATE ROLE R;", {}, "Invalid SQL dialect: 7"},
        {"SET NAMES WIN1252;", {st(StatementKind::SetNames, Operation::Set, ObjectKind::Unknown, "WIN1252")}},
        {"DROP TABLE T;", {st(S, Operation::Drop, ObjectKind::Table, "T")}},
        {"DESCRIBE TABLE NOWHERE 'text';",
         {st(StatementKind::Description, Operation::Description, ObjectKind::Table, "NOWHERE")}},
        {"COMMENT ON TABLE T IS 'x';",
         {st(StatementKind::Description, Operation::Description, ObjectKind::Table, "T")}},
        {"GRANT SELECT ON T TO R;", {st(S, C, ObjectKind::Grant, "T")}},
        {"ALTER INDEX I INACTIVE;", {st(S, Operation::Alter, ObjectKind::Index, "I")}},
        {"INSERT INTO T (A) VALUES (1);", {st(StatementKind::Insert, Operation::Insert, ObjectKind::Table, "T")}},
        {"FOO;", {}, "Unknown statement: <Ident>"},
        {"SET TERM ^ ;\r\nEXECUTE BLOCK AS BEGIN INSERT INTO T (A) VALUES (1); END^",
         {st(S, Operation::Unknown, ObjectKind::Unknown)}},
    };
    for (const StatementCase& c : cases) {
        // A new collection and parser per case, so that objects, terminator and dialect of one
        // script cannot influence the next.
        Loaded l(QString::fromUtf8(c.script));
        EXPECT_EQ(l.captions(), c.statements) << c.script;
        EXPECT_EQ(l.firstError(), QString::fromUtf8(c.error)) << c.script;
        // At most one message may reach the user even where the parser goes on and collects more
        // errors.
        EXPECT_LE(l.shown.size(), 1) << c.script;
    }
}

// One script with an object of several kinds, read back from the model. The checks on the domain,
// table, constraints, index, triggers and view depend on the clean parse asserted first.
TEST(DdlParser, ObjectsOfTheStatements)
{
    Loaded l(QStringLiteral(
        "CREATE DOMAIN D_POS AS INTEGER DEFAULT 0 NOT NULL CHECK (VALUE > 0);\r\n"
        "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30), Q D_POS, P NUMERIC(15,2),\r\n"
        "  TOTAL COMPUTED BY (ID * Q), CONSTRAINT CK_T CHECK (Q < 100));\r\n"
        "CREATE UNIQUE DESC INDEX IX_T ON T (NAME, ID);\r\n"
        "SET TERM ^ ;\r\n"
        "CREATE TRIGGER T_BIU FOR T ACTIVE BEFORE INSERT OR UPDATE POSITION 5 AS BEGIN NEW.Q = 1; END^\r\n"
        "CREATE TRIGGER T_AD FOR T AFTER DELETE AS BEGIN END^\r\n"
        "SET TERM ; ^\r\n"
        "CREATE VIEW V (A, B) AS SELECT ID, NAME FROM T;\r\n"
        "CONNECT 'x.fdb' USER 'U' PASSWORD 'P';\r\n"));
    EXPECT_EQ(l.firstError(), QString());
    auto* d = static_cast<Domain*>(l.objs.findDomain(QStringLiteral("D_POS")));
    // The finders return a base pointer that is null when the name is missing, so the assertion
    // has to come before the first dereference.
    ASSERT_TRUE(d);
    EXPECT_EQ(d->definition().dataType, DataType::Integer);
    EXPECT_EQ(d->definition().defaultSource, QStringLiteral("0"));
    EXPECT_FALSE(d->definition().nullable);
    // Expressions are kept as source text with their parentheses but without the keyword in front;
    // the computed column and CK_T below follow the same rule.
    EXPECT_EQ(d->definition().checkSource, QStringLiteral("(VALUE > 0)"));
    auto* t = static_cast<Table*>(l.objs.findTable(QStringLiteral("T")));
    ASSERT_TRUE(t);
    // Five columns, not six: the CONSTRAINT entry in the list goes to the constraints collection.
    ASSERT_EQ(t->fields().size(), 5u);
    EXPECT_EQ(t->field(QStringLiteral("ID"))->dataType, DataType::Integer);
    EXPECT_FALSE(t->field(QStringLiteral("ID"))->nullable);
    EXPECT_EQ(t->field(QStringLiteral("NAME"))->dataType, DataType::Varchar);
    EXPECT_EQ(t->field(QStringLiteral("NAME"))->charLength, 30);
    // Ordinals count from 0, so the second column has 1.
    EXPECT_EQ(t->field(QStringLiteral("NAME"))->ordinal, 1);
    EXPECT_EQ(t->field(QStringLiteral("Q"))->domainName, QStringLiteral("D_POS"));
    EXPECT_EQ(t->field(QStringLiteral("P"))->precision, 15);
    EXPECT_EQ(t->field(QStringLiteral("P"))->scale, 2);
    EXPECT_EQ(t->field(QStringLiteral("TOTAL"))->source, QStringLiteral("(ID * Q)"));
    int primaries = 0;
    // The key was declared on the column without a name, so it is searched by type. Counting the
    // hits makes the test fail when none is found, where the check inside the loop would simply
    // not run.
    for (DbObject* c : l.objs.constraints.items()) {
        auto* k = static_cast<Constraint*>(c);
        if (k->type() == Constraint::PrimaryKey) {
            ++primaries;
            EXPECT_EQ(k->columns, QStringList{QStringLiteral("ID")});
        }
    }
    EXPECT_EQ(primaries, 1);
    auto* check = static_cast<Constraint*>(l.objs.constraints.find(QStringLiteral("CK_T")));
    ASSERT_TRUE(check);
    EXPECT_EQ(check->source, QStringLiteral("(Q < 100)"));
    auto* ix = static_cast<Index*>(l.objs.findIndex(QStringLiteral("IX_T")));
    ASSERT_TRUE(ix);
    EXPECT_TRUE(ix->unique);
    EXPECT_TRUE(ix->descending);
    // Segments keep the order of the index, not that of the table, where ID comes before NAME.
    EXPECT_EQ(ix->segments, (QStringList{QStringLiteral("NAME"), QStringLiteral("ID")}));
    auto* biu = static_cast<Trigger*>(l.objs.findTrigger(QStringLiteral("T_BIU")));
    ASSERT_TRUE(biu);
    // Timing and events are folded into one number: BEFORE INSERT OR UPDATE is 17, and the AFTER
    // DELETE trigger checked below is 6.
    EXPECT_EQ(biu->triggerType, 17);
    EXPECT_EQ(biu->position, 5);
    // A trigger's source starts with its AS, whereas the source of a view, checked below, starts
    // after it.
    EXPECT_TRUE(biu->source.startsWith(QStringLiteral("AS BEGIN")));
    EXPECT_EQ(static_cast<Trigger*>(l.objs.findTrigger(QStringLiteral("T_AD")))->triggerType, 6);
    auto* v = static_cast<View*>(l.objs.findView(QStringLiteral("V")));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->source, QStringLiteral("SELECT ID, NAME FROM T"));
    EXPECT_EQ(v->columns().size(), 2u);
    // CONNECT does not open anything here; its user and password are stored in the options of the
    // collection.
    EXPECT_EQ(l.objs.connectionOptions().userName, QStringLiteral("U"));
    EXPECT_EQ(l.objs.connectionOptions().password, QStringLiteral("P"));
}

// The script creates R as a role, and the grant to it gets the role type; PUBLIC1 is not created
// anywhere and counts as a user. Two privileges in one GRANT end up in one object.
TEST(DdlParser, GrantsByKindOfObjectAndGrantee)
{
    Loaded l(QStringLiteral("CREATE TABLE T (A INTEGER);\r\nCREATE ROLE R;\r\n"
                            "GRANT SELECT, UPDATE ON T TO R;\r\nGRANT INSERT ON T TO PUBLIC1 WITH GRANT OPTION;\r\n"));
    ASSERT_EQ(l.objs.grants.count(), 2);
    for (DbObject* o : l.objs.grants.items()) {
        auto* g = static_cast<Grant*>(o);
        EXPECT_EQ(g->objectType, Grant::TableType);
        if (g->grantee == QLatin1StringView("R")) {
            EXPECT_EQ(g->granteeType, Grant::RoleType);
            EXPECT_TRUE(g->has(Privilege::Select) && g->has(Privilege::Update));
        } else {
            EXPECT_EQ(g->granteeType, Grant::UserType);
            EXPECT_TRUE(g->grantOption);
        }
    }
}

// The same parser reads two scripts. The first switches to dialect 3, which makes quoted names
// identifiers. The second sets nothing, so "Other" is a string again and no table comes of it; a
// dialect carried over would create the table.
TEST(DdlParser, DialectStartsAtOneForEveryScript)
{
    ObjectCollection objs;
    BodyParser p(&objs);
    p.parseScript(QStringLiteral("SET SQL DIALECT 3;\r\nCREATE TABLE \"Mixed\" (\"a b\" INTEGER);"));
    EXPECT_TRUE(objs.findTable(QStringLiteral("Mixed")));
    EXPECT_TRUE(objs.findTableField(QStringLiteral("Mixed"), QStringLiteral("a b")));
    p.parseScript(QStringLiteral("CREATE TABLE \"Other\" (A INTEGER);"));
    EXPECT_FALSE(objs.findTable(QStringLiteral("Other")));
}

TEST(DdlParser, SetTermChangesTheTerminatorUntilSetAgain)
{
    Loaded l(QStringLiteral("SET TERM ^ ;\r\nCREATE PROCEDURE P AS BEGIN EXIT; END^\r\nSET TERM ; ^\r\n"));
    // SET TERM is handled by the parser itself and not recorded, so the procedure is the single
    // statement.
    ASSERT_EQ(l.exec.statementCount(), 1);
    // The text excludes the closing "^" but keeps the semicolons inside the body, which were no
    // terminators at that point.
    EXPECT_EQ(l.exec.statement(0)->text(), QStringLiteral("CREATE PROCEDURE P AS BEGIN EXIT; END"));
    EXPECT_EQ(l.parser->terminator(), QStringLiteral(";"));
}

// --- bodies -----------------------------------------------------------------------------------------

// The names an object depends on: "T", "T.A" for a column, sorted.
QStringList dependencies(const DbObject& o)
{
    QStringList out;
    // Entries without a resolved object are skipped, so a name that failed to link appears as a
    // gap in the list.
    for (const auto& d : o.dependsOn) {
        if (d->ref && d->ref->kindCode == kind::Field)
            out << d->ref->tableName() + u'.' + d->ref->name;
        else if (d->ref)
            out << d->ref->name;
    }
    // Sorted because the order of linking is not under test. Duplicates are not removed, so a name
    // linked twice would fail the comparison.
    out.sort();
    return out;
}

// Shared by the body cases. Column A exists in T and T1 but not in T2, and ID in all three, which
// lets the join case check that a bare A finds its table. The names V, P, T_BU, TOTAL, CK and
// IX_EXPR are left free for the objects the test adds.
const char* const kSchema =
    "CREATE TABLE T (ID INTEGER, A INTEGER, B INTEGER, QTY INTEGER, NAME VARCHAR(20));\r\n"
    "CREATE TABLE T1 (ID INTEGER, A INTEGER);\r\n"
    "CREATE TABLE T2 (ID INTEGER, C INTEGER);\r\n"
    "CREATE TABLE U (K INTEGER);\r\n"
    "CREATE GENERATOR G1;\r\nCREATE GENERATOR G2;\r\nCREATE EXCEPTION E1 'x';\r\n"
    "CREATE INDEX IX_T_A ON T (A);\r\n"
    "SET TERM ^ ;\r\n"
    "CREATE PROCEDURE P2 AS BEGIN EXIT; END^\r\n"
    "CREATE PROCEDURE SP (X INTEGER) RETURNS (OUT1 INTEGER) AS BEGIN SUSPEND; END^\r\n"
    "SET TERM ; ^\r\n";

struct BodyCase {
    const char* kind;  // view, procedure, trigger, field, check, index
    const char* source;
    // Has to be written in sorted order. The dot sorts before digits, so "T.A" comes ahead of
    // "T1".
    QStringList uses;
};

// Each case loads the schema, adds one object of the given kind by hand and has its source parsed
// alone, so the dependencies found come from that source.
TEST(BodyParser, WhatEachBodyUses)
{
    // Aliases resolve to the real table, and a star adds the table but no columns. System tables
    // and context variables add nothing. NEW.A and OLD.B give the columns without the table
    // itself, and a procedure that calls itself is listed as its own dependency.
    const BodyCase cases[] = {
        {"view", "SELECT A, B FROM T", {"T", "T.A", "T.B"}},
        {"view", "SELECT X.A FROM T X", {"T", "T.A"}},
        {"view", "SELECT * FROM T", {"T"}},
        {"view", "SELECT A FROM T1 JOIN T2 ON T1.ID = T2.ID", {"T1", "T1.A", "T1.ID", "T2", "T2.ID"}},
        {"view", "SELECT A FROM T WHERE EXISTS (SELECT 1 FROM U WHERE U.K = T.A)", {"T", "T.A", "U", "U.K"}},
        {"view", "SELECT OUT1 FROM SP(1)", {"SP"}},
        {"view", "SELECT CURRENT_DATE FROM RDB$DATABASE", {}},
        {"view", "SELECT COUNT(*) FROM (SELECT A FROM T) D", {"T", "T.A"}},
        {"procedure",
         "BEGIN EXECUTE PROCEDURE P2; EXCEPTION E1; X = GEN_ID(G1, 1); END", {"E1", "G1", "P2"}},
        {"procedure", "DECLARE VARIABLE V INTEGER; BEGIN V = NEXT VALUE FOR G2; END", {"G2"}},
        {"procedure", "BEGIN EXECUTE PROCEDURE P; END", {"P"}},
        {"procedure",
         "DECLARE VARIABLE V INTEGER; BEGIN FOR SELECT A FROM T WHERE B = :V INTO :V DO BEGIN "
         "UPDATE T1 SET A = :V WHERE ID = 1; DELETE FROM T2 WHERE C = 0; "
         "INSERT INTO U (K) VALUES (:V); END END",
         {"T", "T.A", "T.B", "T1", "T1.A", "T1.ID", "T2", "T2.C", "U", "U.K"}},
        {"procedure", "BEGIN SELECT A FROM T PLAN (T INDEX (IX_T_A)) INTO :X; END", {"IX_T_A", "T", "T.A"}},
        {"trigger", "AS BEGIN NEW.A = 1; IF (OLD.B IS NULL) THEN EXIT; END", {"T.A", "T.B"}},
        {"field", "(A * B)", {"T.A", "T.B"}},
        {"check", "(QTY > 0)", {"T.QTY"}},
        {"index", "(UPPER(NAME))", {"T.NAME"}},
    };
    for (const BodyCase& c : cases) {
        ObjectCollection objs;
        objs.serverOptions().setServerVersion(ServerVersion::FireBird3);
        BodyParser p(&objs);
        p.serverOptions().setServerVersion(ServerVersion::FireBird3);
        p.parseScript(QString::fromLatin1(kSchema));
        // The message is evaluated only when the assertion fails, so at(0) is not reached on an
        // empty list.
        ASSERT_FALSE(p.messages().hasErrors()) << p.messages().at(0).text.toStdString();
        const QString kindName = QString::fromLatin1(c.kind);
        DbObject* o = nullptr;
        std::unique_ptr<DbObject> owned;
        if (kindName == QLatin1StringView("view")) {
            auto v = std::make_unique<View>(&objs);
            v->name = QStringLiteral("V");
            // The collection takes ownership; the returned pointer is what the rest of the loop
            // works with.
            o = objs.addObject(std::move(v));
        } else if (kindName == QLatin1StringView("procedure")) {
            auto pr = std::make_unique<Procedure>(&objs);
            pr->name = QStringLiteral("P");
            o = objs.addObject(std::move(pr));
        } else if (kindName == QLatin1StringView("trigger")) {
            auto t = std::make_unique<Trigger>(&objs);
            t->name = QStringLiteral("T_BU");
            // NEW and OLD have no table name in the source, so the parser needs the relation to
            // turn NEW.A into T.A.
            t->setRelation(QStringLiteral("T"));
            o = objs.addObject(std::move(t));
        } else if (kindName == QLatin1StringView("field")) {
            auto* table = static_cast<Table*>(objs.findTable(QStringLiteral("T")));
            auto f = std::make_unique<Field>(&objs);
            f->name = QStringLiteral("TOTAL");
            // A computed column belongs to its table rather than directly to the collection, and
            // the bare names A and B in its expression are looked up there.
            o = table->addField(std::move(f));
        } else if (kindName == QLatin1StringView("check")) {
            auto k = std::make_unique<Constraint>(&objs);
            k->setType(Constraint::Check);
            k->name = QStringLiteral("CK");
            k->table = QStringLiteral("T");
            o = objs.addObject(std::move(k));
        } else {
            // Reached for "index", and also for a misspelled kind, since the chain has no check of
            // its own.
            auto i = std::make_unique<Index>(&objs);
            i->name = QStringLiteral("IX_EXPR");
            i->table = QStringLiteral("T");
            o = objs.addObject(std::move(i));
        }
        ASSERT_TRUE(o);
        o->source = QString::fromLatin1(c.source);
        p.parseBody(*o);
        // The schema was asserted to be free of errors, so anything reported here comes from the
        // body.
        EXPECT_FALSE(p.messages().hasErrors()) << c.source;
        EXPECT_EQ(dependencies(*o), c.uses) << c.source;
    }
}

// Two broken assignments stand in the body. Both are recorded, but one message is shown, and it
// begins with the kind and name of the object so that the user can find it.
TEST(BodyParser, ErrorsNameTheObject)
{
    ObjectCollection objs;
    BodyParser p(&objs);
    QStringList shown;
    p.onErrorMessage = [&](const QString& m) { shown << m; };
    // Not added to the collection: parseBody() works on the object it is handed.
    Procedure proc(&objs);
    proc.name = QStringLiteral("P");
    proc.source = QStringLiteral("BEGIN X = ; Y = ; END");
    p.parseBody(proc);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Procedure P: Invalid factor in expression"))) << shown[0].toStdString();
    EXPECT_GE(p.messages().count(), 2);
}

TEST(BodyParser, DerivedTablesNestedTwelveDeepAreReadOnce)
{
    ObjectCollection objs;
    BodyParser p(&objs);
    p.parseScript(QStringLiteral("CREATE TABLE T (A INTEGER);"));
    QString query = QStringLiteral("SELECT A FROM T");
    // The aliases D0 to D11 differ per level; arg() applies to the last piece only, not to the
    // query built so far.
    for (int i = 0; i < 12; ++i)
        query = QStringLiteral("SELECT A FROM (") + query + QStringLiteral(") D%1").arg(i);
    View v(&objs);
    v.name = QStringLiteral("V");
    v.source = query;
    p.parseBody(v);
    EXPECT_FALSE(p.messages().hasErrors());
    // The twelve wrappers and the innermost SELECT make 13 queries, hence 26 passes. An exact
    // count catches a rereading of inner queries, which would multiply with the depth.
    EXPECT_EQ(p.queryPasses(), 2 * 13);  // every query twice, none more
}

TEST(BodyParser, SubqueriesNestedTwelveDeepAreReadWithoutExponentialWork)
{
    ObjectCollection objs;
    BodyParser p(&objs);
    p.parseScript(QStringLiteral("CREATE TABLE T (A INTEGER);\r\nCREATE TABLE U (K INTEGER);"));
    QString query = QStringLiteral("SELECT K FROM U WHERE U.K = T.A");
    // After the first round the text is SELECT (SELECT K FROM U WHERE U.K = T.A) FROM T, so T.A
    // can only be resolved in the query around it.
    for (int i = 0; i < 12; ++i)
        query = QStringLiteral("SELECT (") + query + QStringLiteral(") FROM T");
    View v(&objs);
    v.name = QStringLiteral("V");
    v.source = query;
    p.parseBody(v);
    EXPECT_FALSE(p.messages().hasErrors());
    // A ceiling instead of an exact number: the test guards against exponential growth and leaves
    // the precise count open.
    EXPECT_LT(p.queryPasses(), 200);  // two passes per level would be 8,190
    // The innermost correlated reference still resolves through the enclosing query.
    QStringList uses = dependencies(v);
    EXPECT_TRUE(uses.contains(QStringLiteral("T.A"))) << uses.join(u' ').toStdString();
    EXPECT_TRUE(uses.contains(QStringLiteral("U.K")));
}

// --- link pass --------------------------------------------------------------------------------------

TEST(Linking, KeysIndexesGrantsAndDomains)
{
    ObjectCollection objs;
    objs.serverOptions().setServerVersion(ServerVersion::FireBird3);
    QStringList log;
    BodyParser p(&objs);
    p.onLogNextLine = [&](const QString& l) { log << l; };
    // The two indexes share the names of the keys but differ in one point: PK_T has the columns of
    // its key in the same order, FK_F lists Y, X where the key has X, Y.
    p.parseScript(QStringLiteral(
        "CREATE DOMAIN D AS INTEGER;\r\n"
        "CREATE TABLE T (A INTEGER NOT NULL, B INTEGER NOT NULL, C D, CONSTRAINT PK_T PRIMARY KEY (A, B));\r\n"
        "CREATE TABLE F (X INTEGER, Y INTEGER, CONSTRAINT FK_F FOREIGN KEY (X, Y) REFERENCES T (A, B));\r\n"
        "CREATE INDEX PK_T ON T (A, B);\r\nCREATE INDEX FK_F ON F (Y, X);\r\n"
        "CREATE VIEW V AS SELECT C FROM T;\r\n"
        "GRANT SELECT ON T TO USER1;\r\n"));
    ASSERT_FALSE(p.messages().hasErrors());
    // Links the parsed objects to each other, so it runs after the whole script is read and known
    // to be free of errors.
    p.linkAll();
    EXPECT_FALSE(objs.findIndex(QStringLiteral("PK_T")));  // only repeats the key
    EXPECT_TRUE(objs.findIndex(QStringLiteral("FK_F")));   // another column order
    // Exactly one removal is logged, which confirms that FK_F was not dropped and added again.
    EXPECT_TRUE(log.filter(QStringLiteral("Remove index: ")).size() == 1);
    auto* fk = objs.constraints.find(QStringLiteral("FK_F"));
    ASSERT_TRUE(fk);
    // The foreign key names just the table and columns; the link goes to the key of T that covers
    // them.
    EXPECT_TRUE(dependencies(*fk).contains(QStringLiteral("PK_T")));
    auto* g = static_cast<Grant*>(objs.grants.items().front());
    EXPECT_EQ(g->category, Category::UserGrant);
    EXPECT_TRUE(dependencies(*g).contains(QStringLiteral("T")));
    EXPECT_TRUE(dependencies(*objs.findTableField(QStringLiteral("T"), QStringLiteral("C"))).contains(QStringLiteral("D")));
    // The view mentions T and C but not D, so this dependency comes in through the type of the
    // column.
    EXPECT_TRUE(dependencies(*objs.findView(QStringLiteral("V"))).contains(QStringLiteral("D")));
}

TEST(Linking, SystemNamesAndTablesBeforeViews)
{
    ObjectCollection objs;
    BodyParser p(&objs);
    p.parseScript(QStringLiteral("CREATE TABLE T (A INTEGER);\r\nCREATE VIEW T2 AS SELECT A FROM T;"));
    View v(&objs);
    v.name = QStringLiteral("V");
    // A system table adds no dependency, even when written in lower case.
    p.linkDepend(&v, QStringLiteral("rdb$relations"), {look::Table, look::View});
    EXPECT_TRUE(v.dependsOn.empty());
    p.linkDepend(&v, QStringLiteral("T"), {look::Table, look::View, look::Procedure});
    // The second, identical call must not add another entry: the list below holds T once.
    p.linkDepend(&v, QStringLiteral("T"), {look::Table, look::View, look::Procedure});
    EXPECT_EQ(dependencies(v), QStringList{QStringLiteral("T")});
}

}  // namespace
