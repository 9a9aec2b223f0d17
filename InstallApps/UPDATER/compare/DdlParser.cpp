#include "compare/DdlParser.h"

#include "compare/Constraint.h"
#include "compare/Domain.h"
#include "compare/Exception.h"
#include "compare/Function.h"
#include "compare/Generator.h"
#include "compare/Grant.h"
#include "compare/Index.h"
#include "compare/ObjectCollection.h"
#include "compare/Procedure.h"
#include "compare/Statement.h"
#include "compare/Table.h"
#include "compare/Trigger.h"
#include "compare/View.h"

#include <stdexcept>

namespace cmp {

namespace {

bool isIbeName(const QString& name)
{
    return name.startsWith(QLatin1StringView("IBE$"));
}

}  // namespace

DdlParser::DdlParser(ObjectCollection* objs) : SqlTokenizer(objs) {}

void DdlParser::parseScript(const QString& script, ObjectCollection* objs)
{
    if (objs)
        m_objs = objs;
    m_server.setSqlDialect(1);
    setSource(script);
    lineCount = int(script.count(u'\n')) + 1;
    doProgress();
    logLine(QStringLiteral("Parse Script: ") + scriptName);
    parseStatements();
    setSource({});
    if (m_objs) {
        ConnectionOptions& c = m_objs->connectionOptions();
        c.databaseName = m_connection.databaseName;
        c.userName = m_connection.userName;
        c.password = m_connection.password;
        c.roleName = m_connection.roleName;
        m_objs->serverOptions().setSqlDialect(m_server.sqlDialect());
        m_objs->serverOptions().setDbCharSet(m_server.dbCharSet());
    }
}

bool DdlParser::nextIs(const char* word)
{
    const ReaderState before = saveState();
    nextToken();
    if (at(word))
        return true;
    restoreState(before);
    return false;
}

void DdlParser::skipStatement()
{
    skipTo({tok::Terminator});
    if (token() == tok::Terminator)
        nextToken();
}

void DdlParser::addObject(std::unique_ptr<DbObject> object)
{
    if (m_objs)
        m_objs->addObject(std::move(object));
}

void DdlParser::storeCreated(std::unique_ptr<DbObject> object, ObjectKind kind)
{
    const QString name = object->name;
    addObject(std::move(object));
    reportStatement(StatementKind::Statement, name, Operation::Create, kind);
    endStatement();
}

void DdlParser::parseStatements()
{
    nextToken();
    while (token() != tok::Eof) {
        m_statementStart = tokenStart();
        if (at("CONNECT")) {
            nextToken();
            accept("DATABASE");
            databaseClause(StatementKind::Connect);
        } else if (at("CREATE")) {
            createStatement();
        } else if (at("RECONNECT")) {
            nextToken();
            reportStatement(StatementKind::Reconnect, {});
            endStatement();
        } else if (at("REINSERT")) {
            skipTo({tok::Terminator});
            endStatement();
        } else if (at("DESCRIBE")) {
            describeClause();
        } else if (at("COMMENT")) {
            commentClause();
        } else if (at("COMMIT")) {
            nextToken();
            accept("WORK");
            endStatement();
        } else if (at("SELECT")) {
            skipTo({tok::Terminator});
            reportStatement(StatementKind::Select, {});
            if (token() == tok::Terminator)
                nextToken();
        } else if (at("INSERT") || at("UPDATE") || at("DELETE")) {
            const bool insert = at("INSERT"), update = at("UPDATE");
            if (!update)
                nextExpectKw(insert ? "INTO" : "FROM");
            nextExpect(tok::Ident);
            const QString table = ident();
            skipTo({tok::Terminator});
            reportStatement(insert ? StatementKind::Insert : update ? StatementKind::Update : StatementKind::Delete,
                            table, insert ? Operation::Insert : update ? Operation::Update : Operation::Delete,
                            ObjectKind::Table);
            if (token() == tok::Terminator)
                nextToken();
        } else if (at("ALTER")) {
            alterStatement();
        } else if (at("DECLARE")) {
            functionClause();
        } else if (at("DROP")) {
            dropClause();
        } else if (at("GRANT")) {
            grantClause();
        } else if (at("REVOKE")) {
            skipTo({tok::Terminator});
            reportStatement(StatementKind::Statement, {}, Operation::Drop, ObjectKind::Grant);
            if (token() == tok::Terminator)
                nextToken();
        } else if (at("SET")) {
            setClause();
        } else if (at("EXECUTE") && nextIs("BLOCK")) {
            executeBlock();
        } else {
            if (token() == tok::Ident)
                error(QStringLiteral("Unknown statement: ") + tokenName(tok::Ident));
            else
                error(QStringLiteral("Missing/unknown: DDL-statement: ") + tokenName(token()));
            nextToken();
        }
    }
}

void DdlParser::createStatement()
{
    nextToken();
    if (at("DATABASE")) {
        nextToken();
        databaseClause(StatementKind::CreateDb);
    } else if (at("TABLE")) {
        createTable(false);
    } else if (at("GLOBAL")) {
        nextExpectKw("TEMPORARY");
        nextExpectKw("TABLE");
        createTable(true);
    } else if (atAny({"UNIQUE", "ASC", "ASCENDING", "DESC", "DESCENDING", "INDEX"})) {
        createIndex();
    } else if (at("DOMAIN")) {
        createDomain();
    } else if (at("EXCEPTION")) {
        nextToken();
        exceptionClause({});
    } else if (at("GENERATOR") || at("SEQUENCE")) {
        nextExpect(tok::Ident);
        const QString name = ident();
        auto g = std::make_unique<Generator>(m_objs);
        g->name = name;
        nextToken();
        // [START WITH n] [INCREMENT [BY] n]: the start is a value, the increment structure.
        const auto signedInteger = [this] {
            int sign = 1;
            if (token() == tok::Minus || token() == tok::Plus) {
                sign = token() == tok::Minus ? -1 : 1;
                nextToken();
            }
            expect(tok::Integer);
            const qint64 v = sign * intValue();
            nextToken();
            return v;
        };
        if (at("START")) {
            nextExpectKw("WITH");
            nextToken();
            signedInteger();
        }
        if (at("INCREMENT")) {
            nextToken();
            if (at("BY"))
                nextToken();
            g->increment = int(signedInteger());
        }
        storeCreated(std::move(g), ObjectKind::Generator);
    } else if (at("ROLE")) {
        nextExpect(tok::Ident);
        const QString name = ident();
        auto r = std::make_unique<Role>(m_objs);
        r->name = name;
        nextToken();
        storeCreated(std::move(r), ObjectKind::Role);
    } else if (at("VIEW")) {
        createView();
    } else if (at("PROCEDURE")) {
        procedureClause(true);
    } else if (at("TRIGGER")) {
        triggerClause(true);
    } else if (token() == tok::Ident) {
        error(QStringLiteral("Unknown CREATE statement."));
        skipStatement();
    } else {
        error(QStringLiteral("Unknown CREATE-statement"));
        skipStatement();
    }
}

void DdlParser::alterStatement()
{
    nextToken();
    if (at("EXCEPTION")) {
        nextExpect(tok::Ident);
        exceptionClause(ident());
    } else if (at("PROCEDURE")) {
        procedureClause(false);
    } else if (at("TRIGGER")) {
        triggerClause(false);
    } else if (at("TABLE")) {
        alterTable();
    } else if (at("INDEX")) {
        alterIndex();
    } else if (at("DOMAIN") || at("SEQUENCE")) {
        const bool domain = at("DOMAIN");
        nextExpect(tok::Ident);
        const QString name = ident();
        skipTo({tok::Terminator});
        reportStatement(StatementKind::Statement, name, Operation::Alter,
                        domain ? ObjectKind::Domain : ObjectKind::Generator);
        if (token() == tok::Terminator)
            nextToken();
    } else {
        error(token() == tok::Ident ? QStringLiteral("Unknown ALTER-statement.") : QStringLiteral("Unknown ALTER statement."));
        skipStatement();
    }
}

// --- types and columns ------------------------------------------------------------------------------

bool DdlParser::isTypeWord() const
{
    return atAny({"BLOB", "CHAR", "CHARACTER", "CSTRING", "DATE", "DECIMAL", "DEC", "DOUBLE", "FLOAT", "INTEGER",
                  "INT", "NUMERIC", "REAL", "SMALLINT", "TIME", "TIMESTAMP", "VARCHAR", "NCHAR", "BIGINT",
                  "BOOLEAN"});
}

void DdlParser::readIntegerPair(int& first, int& second)
{
    nextExpect(tok::Integer);
    first = int(intValue());
    nextToken();
    if (token() == tok::Comma) {
        nextExpect(tok::Integer);
        second = int(intValue());
        nextToken();
    }
    expectNext(tok::RParen);
}

void DdlParser::readPrecision(Field& field)
{
    nextToken();
    if (token() == tok::LParen) {
        readIntegerPair(field.precision, field.scale);
    } else {
        field.precision = 9;
        field.scale = 0;
    }
}

void DdlParser::parseDataType(Field& f, bool domain)
{
    auto lengthOf = [&] {
        nextToken();
        int n = 1;
        if (token() == tok::LParen) {
            nextExpect(tok::Integer);
            n = int(intValue());
            nextToken();
            expectNext(tok::RParen);
        }
        f.fieldLength = n;
        f.charLength = n;
    };
    auto simple = [&](DataType t) {
        f.dataType = t;
        nextToken();
    };
    if (at("INTEGER") || at("INT")) {
        simple(DataType::Integer);
    } else if (at("BIGINT")) {
        simple(DataType::BigInt);
    } else if (at("SMALLINT")) {
        simple(DataType::SmallInt);
    } else if (at("FLOAT") || at("REAL")) {
        simple(DataType::Float);
    } else if (at("DOUBLE")) {
        f.dataType = DataType::DoublePrecision;
        nextToken();
        accept("PRECISION");
    } else if (at("DATE")) {
        simple(DataType::Date);
    } else if (at("TIME")) {
        simple(DataType::Time);
    } else if (at("TIMESTAMP")) {
        simple(DataType::Timestamp);
    } else if (at("BOOLEAN")) {
        simple(DataType::Boolean);
    } else if (at("VARCHAR")) {
        f.dataType = DataType::Varchar;
        lengthOf();
    } else if (at("CHAR") || at("CHARACTER") || at("NCHAR") || at("NATIONAL")) {
        const bool national = at("NCHAR") || at("NATIONAL");
        accept("NATIONAL");  // NATIONAL CHARACTER
        f.dataType = DataType::Char;
        if (nextIs("VARYING"))
            f.dataType = DataType::Varchar;
        lengthOf();
        if (national)
            f.charSet = QStringLiteral("ISO8859_1");
    } else if (at("CSTRING")) {
        f.dataType = DataType::CString;
        lengthOf();
    } else if (at("DECIMAL") || at("DEC") || at("NUMERIC")) {
        f.dataType = at("NUMERIC") ? DataType::Numeric : DataType::Decimal;
        readPrecision(f);
    } else if (at("BLOB")) {
        f.dataType = DataType::Blob;
        f.segmentSize = 80;
        nextToken();
        if (token() == tok::LParen)
            readIntegerPair(f.segmentSize, f.subType);
        for (;;) {
            if (at("SUB_TYPE")) {
                nextToken();
                int sign = 1;
                if (token() == tok::Minus) {
                    sign = -1;
                    nextToken();
                }
                if (at("BINARY"))
                    f.subType = 0;
                else if (at("TEXT"))
                    f.subType = 1;
                else if (at("BLR"))
                    f.subType = 2;
                else if (token() == tok::Integer)
                    f.subType = sign * int(intValue());
                else
                    expect(tok::Integer);
                nextToken();
            } else if (at("SEGMENT")) {
                nextExpectKw("SIZE");
                nextExpect(tok::Integer);
                f.segmentSize = int(intValue());
                nextToken();
            } else {
                break;
            }
        }
    } else if (at("TYPE")) {
        nextExpectKw("OF");
        nextToken();
        f.typeOf = true;
        if (at("COLUMN")) {  // TYPE OF COLUMN table.column: the column's domain is not known here
            nextExpect(tok::Ident);
            f.typeOfTable = ident();
            nextExpect(tok::Dot);
            nextExpect(tok::Ident);
            f.typeOfColumn = ident();
        }
        f.dataType = DataType::Domain;
        f.domainName = token() == tok::String ? literal() : ident();
        nextToken();
    } else if (at("COMPUTED")) {
        nextToken();
        accept("BY");
        readBody(f, tokenStart());
    } else if (token() == tok::Ident || token() == tok::String) {
        f.dataType = DataType::Domain;
        f.domainName = token() == tok::String ? literal() : ident();
        nextToken();
    }
    if (token() == tok::LBracket) {  // array bounds
        nextToken();
        while (token() == tok::Integer || token() == tok::Minus) {
            auto bound = [&] {
                int sign = 1;
                if (token() == tok::Minus) {
                    sign = -1;
                    nextToken();
                }
                expect(tok::Integer);
                const int v = sign * int(intValue());
                nextToken();
                return v;
            };
            const int first = bound();
            if (token() == tok::Colon) {
                nextToken();
                f.dimensions.emplace_back(first, bound());
            } else {
                f.dimensions.emplace_back(first, 0);
            }
            if (token() != tok::Comma)
                break;
            nextToken();
        }
        expectNext(tok::RBracket);
    }
    if (at("CHARACTER")) {
        nextExpectKw("SET");
        nextExpect(tok::Ident);
        f.charSet = ident().toUpper();
        if (f.charSet == m_server.dbCharSet())
            f.charSet.clear();
        nextToken();
    }
    parseAttributes(f, domain);
}

void DdlParser::parseAttributes(Field& f, bool domain)
{
    for (;;) {
        if (at("DEFAULT") || token() == tok::Equal) {
            nextToken();
            f.defaultSource = readDefault();
            if (f.dataType == DataType::Domain && m_objs)
                if (const DbObject* d = m_objs->findDomain(f.domainName))
                    if (d->defaultValue() == f.defaultText())
                        f.defaultSource.clear();
        } else if (at("NOT")) {
            nextExpectKw("NULL");
            f.nullable = false;
            nextToken();
        } else if (at("NULL")) {
            nextToken();
        } else if (at("COLLATE")) {
            nextExpect(tok::Ident);
            f.collation = ident();
            nextToken();
        } else if (at("BY")) {
            nextToken();
            if (at("DESCRIPTOR"))
                f.byDescriptor = true;
            else if (at("VALUE"))
                f.byValue = true;
            else
                error(QStringLiteral("Must be: BY DESCRIPTOR / BY VALUE"));
            if (f.byDescriptor || f.byValue)
                nextToken();
        } else if (domain && (at("CONSTRAINT") || at("CHECK"))) {
            if (at("CONSTRAINT")) {
                nextToken();
                if (token() == tok::Ident && !at("CHECK"))
                    nextToken();  // the constraint's name
                expectKw("CHECK");
            }
            f.checkSource = readParenthesized();
            nextToken();
        } else if (!domain && atAny({"CONSTRAINT", "CHECK", "PRIMARY", "FOREIGN", "UNIQUE", "REFERENCES"})) {
            constraintClause(f.owner, &f, false);
        } else {
            break;
        }
    }
}

QString DdlParser::readDefault()
{
    const int start = tokenStart();
    const int t = token();
    if (t == tok::Minus || t == tok::Plus) {
        nextToken();
    } else if (t == tok::Introducer) {
        nextExpect(tok::String);
    } else if (at("CURRENT_TIME") || at("CURRENT_TIMESTAMP")) {
        const ReaderState s = saveState();
        nextToken();
        if (token() == tok::LParen)
            readParenthesized();  // precision
        else
            restoreState(s);
    } else if (!(t == tok::Ident || t == tok::Integer || t == tok::Float || t == tok::String ||
                 atAny({"CURRENT_DATE", "NULL", "USER", "CURRENT_USER", "CURRENT_ROLE", "TRUE", "FALSE"}))) {
        error(QStringLiteral("DEFAUT <value> error..."));
    }
    nextToken();
    return textFrom(start);
}

void DdlParser::readBody(DbObject& object, int start)
{
    // Without the body parser the code is kept as text up to the terminator.
    if (start < 0)
        start = position() - 1;
    skipTo({tok::Terminator});
    object.source = textFrom(start);
}

void DdlParser::parseNameList(QStringList& names)
{
    expectNext(tok::LParen);
    commaSeparated([&] {
        expect(tok::Ident);
        names << ident();
        nextToken();
    });
    expectNext(tok::RParen);
}

std::unique_ptr<Field> DdlParser::parseColumn(DbObject* owner)
{
    expect(tok::Ident);
    auto f = std::make_unique<Field>(m_objs);
    f->name = ident();
    if (owner)
        f->attachTo(owner);
    else
        f->owner = m_tableName;
    m_fieldName = f->name;
    nextToken();
    parseDataType(*f);
    return f;
}

// --- tables, constraints, indexes -------------------------------------------------------------------

void DdlParser::createTable(bool temporary)
{
    expectKw("TABLE");
    nextExpect(tok::Ident);
    const QString name = ident();
    logLine(QStringLiteral("Table: ") + name);
    m_tableName = name;
    auto owned = std::make_unique<Table>(m_objs);
    owned->name = name;
    owned->temporary = temporary;
    // Stored at once, so its constraints can refer to it; a second table of the name is read and dropped.
    std::unique_ptr<Table> scratch;
    Table* t = nullptr;
    if (m_objs && !(m_objs->serverOptions().compare().ignoreIbeObjects && isIbeName(name)))
        t = static_cast<Table*>(m_objs->addObject(std::move(owned)));
    if (!t) {
        scratch = std::make_unique<Table>(m_objs);
        scratch->name = name;
        scratch->temporary = temporary;
        t = scratch.get();
        m_scratchTable = true;
        m_recording = false;
    }
    nextToken();
    if (at("EXTERNAL")) {
        nextToken();
        accept("FILE");
        expect(tok::String);
        t->externalFile = literal();
        nextToken();
    }
    expectNext(tok::LParen);
    int ordinal = 0;
    while (token() != tok::Eof) {
        if (atAny({"CONSTRAINT", "PRIMARY", "UNIQUE", "FOREIGN", "CHECK"})) {
            constraintClause(name, nullptr, false);
        } else {
            std::unique_ptr<Field> f = parseColumn(t);
            f->ordinal = ordinal++;
            Field* stored = t->addField(std::move(f));
            stored->ordinal = ordinal - 1;
            if (stored->dataType == DataType::Domain && m_objs && !m_scratchTable)
                addDepend(stored, m_objs->findDomain(stored->domainName));
        }
        if (token() != tok::Comma)
            break;
        nextToken();
    }
    expectNext(tok::RParen);
    if (at("ON")) {
        nextExpectKw("COMMIT");
        nextToken();
        if (at("DELETE"))
            t->onCommit = Table::OnCommit::DeleteRows;
        else if (at("PRESERVE"))
            t->onCommit = Table::OnCommit::PreserveRows;
        else
            error(QStringLiteral("Must be: DELETE ROWS / PRESERVE ROWS."));
        nextExpectKw("ROWS");
        nextToken();
    }
    reportStatement(StatementKind::Statement, name, Operation::Create, ObjectKind::Table);
    endStatement();
    m_tableName.clear();
    m_fieldName.clear();
    m_scratchTable = false;
    m_recording = true;
}

void DdlParser::usingClause(Constraint& c)
{
    if (!at("USING"))
        return;
    nextToken();
    if (at("DESC") || at("DESCENDING")) {
        c.descending = true;
        nextToken();
    } else if (at("ASC") || at("ASCENDING")) {
        nextToken();
    }
    expectKw("INDEX");
    nextExpect(tok::Ident);
    c.indexName = ident();
    nextToken();
}

void DdlParser::constraintClause(const QString& tableName, Field* column, bool report)
{
    auto c = std::make_unique<Constraint>(m_objs);
    c->table = tableName;
    if (at("CONSTRAINT")) {
        nextExpect(tok::Ident);
        c->name = ident();
        nextToken();
    }
    if (column)
        c->columns << column->name;
    DbObject* table = m_objs && !m_scratchTable ? m_objs->findTable(tableName) : nullptr;
    ObjectKind reported = ObjectKind::Constraint;
    if (at("CHECK")) {
        c->setType(Constraint::Check);
        // Not stored yet (it may be refused): the condition records nothing; a structure's checks
        // are read again after extraction.
        const bool recording = m_recording;
        m_recording = false;
        readBody(*c, -1);
        m_recording = recording;
        logLine(QStringLiteral("Check: ") + c->definitionSql());
        reported = ObjectKind::Check;
    } else if (at("FOREIGN") || at("REFERENCES")) {
        c->setType(Constraint::ForeignKey);
        if (at("FOREIGN")) {
            nextExpectKw("KEY");
            nextToken();
            if (token() == tok::LParen) {
                c->columns.clear();
                parseNameList(c->columns);
            }
            expectKw("REFERENCES");
        }
        nextExpect(tok::Ident);
        c->referencedTable = ident();
        nextToken();
        if (token() == tok::LParen)
            parseNameList(c->referencedColumns);
        while (at("ON")) {
            nextToken();
            const bool update = at("UPDATE");
            if (!update && !at("DELETE"))
                error(QStringLiteral("Missing: UPDATE/DELETE"));
            nextToken();
            Constraint::Rule rule = Constraint::NoRule;
            if (at("NO")) {
                nextToken();
                if (!at("ACTION"))
                    error(QStringLiteral("Must be: ACTION"));
            } else if (at("CASCADE")) {
                rule = Constraint::Cascade;
            } else if (at("SET")) {
                nextToken();
                if (at("DEFAULT"))
                    rule = Constraint::SetDefault;
                else if (at("NULL"))
                    rule = Constraint::SetNull;
                else
                    error(QStringLiteral("Missing: DEFAULT/NULL"));
            } else {
                error(QStringLiteral("Unknown action into UPDATE/DELETE rule."));
            }
            (update ? c->updateRule : c->deleteRule) = rule;
            nextToken();
        }
        usingClause(*c);
        logLine(QStringLiteral("Foreign key 1: ") + c->definitionSql());
        if (m_objs && m_objs->constraints.find(c->key()))
            for (const QString& w : {QStringLiteral("Duplicate Foreign Key:"), c->definitionSql(), QString()})
                warning(w);
        logLine(QStringLiteral("Foreign key 2: ") + c->definitionSql());
        reported = ObjectKind::FKey;
    } else if (at("PRIMARY") || at("UNIQUE")) {
        const bool primary = at("PRIMARY");
        c->setType(primary ? Constraint::PrimaryKey : Constraint::Unique);
        if (primary)
            nextExpectKw("KEY");
        nextToken();
        if (token() == tok::LParen) {
            c->columns.clear();
            parseNameList(c->columns);
        }
        usingClause(*c);
        reported = primary ? ObjectKind::PKey : ObjectKind::Unique;
        if (primary && m_objs) {
            for (DbObject* o : m_objs->constraints.items()) {
                auto* other = static_cast<Constraint*>(o);
                if (other->type() != Constraint::PrimaryKey || other->table != tableName)
                    continue;
                const QString before = c->definitionSql();
                warning(QStringLiteral("Duplicate Primary Key, Table: ") + quoteName(tableName) +
                        QStringLiteral(" (convert to Unique)"));
                warning(other->definitionSql());
                warning(before);
                c->setType(Constraint::Unique);
                warning(c->definitionSql());
                warning({});
                c.reset();  // the duplicate is dropped
                break;
            }
        }
        if (c)
            logLine((primary ? QStringLiteral("Primary key: ") : QStringLiteral("Unique: ")) + c->definitionSql());
    } else {
        error(QStringLiteral("Missing: PRIMARY... or UNIQUE..."));
        return;
    }
    if (report)
        reportStatement(StatementKind::Statement, c ? c->name : QString(), Operation::Create, reported, tableName);
    if (!c || m_scratchTable || !m_objs)
        return;
    if (m_objs->serverOptions().compare().ignoreIbeObjects && (isIbeName(c->name) || isIbeName(c->table)))
        return;
    const bool foreign = c->type() == Constraint::ForeignKey;
    const QString referenced = c->referencedTable;
    if (DbObject* stored = m_objs->addObject(std::move(c))) {
        addDepend(stored, table);
        if (foreign)
            addDepend(stored, m_objs->findTable(referenced));
    }
}

void DdlParser::alterTable()
{
    expectKw("TABLE");
    nextExpect(tok::Ident);
    const QString name = ident();
    m_tableName = name;
    Table* table = m_objs ? static_cast<Table*>(m_objs->findTable(name)) : nullptr;
    while (token() != tok::Terminator && token() != tok::Eof) {
        nextToken();
        if (at("ADD")) {
            nextToken();
            if (atAny({"CONSTRAINT", "CHECK", "FOREIGN", "PRIMARY", "UNIQUE"})) {
                constraintClause(name, nullptr, true);
            } else {
                std::unique_ptr<Field> f = parseColumn(table);
                const QString column = f->name;
                if (table) {
                    f->ordinal = int(table->fields().size());
                    table->addField(std::move(f));
                }
                reportStatement(StatementKind::Statement, column, Operation::Create, ObjectKind::Field, name);
            }
            expect(tok::Terminator);
        } else if (at("ALTER")) {
            nextToken();
            if (at("COLUMN"))
                nextToken();
            else
                expectKw("COLUMN");
            const QString column = ident();
            skipTo({tok::Terminator});
            reportStatement(StatementKind::Statement, column, Operation::Alter, ObjectKind::Field, name);
            expect(tok::Terminator);
        } else if (at("DROP")) {
            nextToken();
            if (at("CONSTRAINT")) {
                nextExpect(tok::Ident);
                const QString constraint = ident();
                nextToken();
                reportStatement(StatementKind::Statement, constraint, Operation::Drop, ObjectKind::Constraint, name);
            } else if (token() == tok::Ident) {
                const QString column = ident();
                nextToken();
                reportStatement(StatementKind::Statement, column, Operation::Drop, ObjectKind::Field, name);
            } else {
                error(QStringLiteral("Unknown ALTER TABLE <table-name> DROP statement"));
            }
            expect(tok::Terminator);
        } else {
            error(QStringLiteral("Unknown symbol"));
        }
    }
    nextToken();
    m_tableName.clear();
    m_fieldName.clear();
}

void DdlParser::createIndex()
{
    auto idx = std::make_unique<Index>(m_objs);
    if (at("UNIQUE")) {
        idx->unique = true;
        nextToken();
    }
    acceptAny({"ASC", "ASCENDING"});
    if (at("DESC") || at("DESCENDING")) {
        idx->descending = true;
        nextToken();
    }
    if (!at("INDEX"))
        error(QStringLiteral("Bad INDEX definition"));
    expectKw("INDEX");
    nextExpect(tok::Ident);
    idx->name = ident();
    nextExpectKw("ON");
    nextExpect(tok::Ident);
    idx->table = ident();
    nextToken();
    if (at("COMPUTED")) {
        nextToken();
        expectKw("BY");
        idx->source = readParenthesized();
        nextToken();
    } else {
        parseNameList(idx->segments);
    }
    idx->segmentCount = int(idx->segments.size());
    logLine(QStringLiteral("Index: ") + idx->ddl());
    storeCreated(std::move(idx), ObjectKind::Index);
}

void DdlParser::alterIndex()
{
    expectKw("INDEX");
    nextExpect(tok::Ident);
    const QString name = ident();
    nextToken();
    if (at("ACTIVE") || at("INACTIVE")) {
        if (m_objs)
            if (auto* idx = static_cast<Index*>(m_objs->findIndex(name)))
                idx->active = at("ACTIVE");
    } else {
        error(QStringLiteral("Must be: ACTIVE/INACTIVE (ALTER INDEX... declaration)"));
    }
    nextExpect(tok::Terminator);
    // Reported, so that a loaded script carries it to the executor.
    reportStatement(StatementKind::Statement, name, Operation::Alter, ObjectKind::Index);
    nextToken();
}

void DdlParser::createDomain()
{
    nextExpect(tok::Ident);
    auto d = std::make_unique<Domain>(m_objs);
    d->name = ident();
    nextToken();
    accept("AS");
    try {
        parseDataType(d->definition(), true);
    } catch (const std::exception& e) {
        error(QString::fromLocal8Bit(e.what()));
    }
    storeCreated(std::move(d), ObjectKind::Domain);
}

// --- views, procedures, triggers, exceptions, functions ----------------------------------------------

void DdlParser::createView()
{
    expectKw("VIEW");
    nextExpect(tok::Ident);
    auto v = std::make_unique<View>(m_objs);
    v->name = ident();
    nextToken();
    if (token() == tok::LParen) {
        QStringList names;
        parseNameList(names);
        for (const QString& n : names) {
            auto f = std::make_unique<Field>(m_objs);
            f->name = n;
            v->addColumn(std::move(f));
        }
    }
    logLine(QStringLiteral("View: ") + v->name);
    expectKw("AS");
    View* raw = v.get();
    const QString name = v->name;
    // Stored first: the body's own name lookups then see it as the object being read.
    DbObject* stored = m_objs ? m_objs->addObject(std::move(v)) : nullptr;
    std::unique_ptr<View> scratch;
    if (!stored) {
        scratch = std::make_unique<View>(m_objs);
        scratch->name = name;
        raw = scratch.get();
    }
    m_recording = stored != nullptr;
    readBody(*raw, -1);
    m_recording = true;
    raw->setSource(raw->source);
    reportStatement(StatementKind::Statement, name, Operation::Create, ObjectKind::View);
    endStatement();
}

void DdlParser::procedureClause(bool create)
{
    expectKw("PROCEDURE");
    nextExpect(tok::Ident);
    const QString name = ident();
    Procedure* p = nullptr;
    std::unique_ptr<Procedure> scratch;
    if (!create && m_objs)
        p = static_cast<Procedure*>(m_objs->findProcedure(name));
    if (p) {
        p->source.clear();
    } else {
        auto owned = std::make_unique<Procedure>(m_objs);
        owned->name = name;
        p = m_objs ? static_cast<Procedure*>(m_objs->addObject(std::move(owned))) : nullptr;
        if (!p) {
            scratch = std::make_unique<Procedure>(m_objs);
            scratch->name = name;
            p = scratch.get();
        }
    }
    logLine(QStringLiteral("Procedure: ") + name);
    m_recording = !scratch;
    nextToken();
    p->clearParams();
    parameterClause(*p);
    m_fieldName.clear();
    expectKw("AS");
    readBody(*p, -1);
    m_recording = true;
    reportStatement(StatementKind::Statement, name, create ? Operation::Create : Operation::Alter,
                    ObjectKind::Procedure);
    endStatement();
}

void DdlParser::parameterClause(Procedure& p)
{
    auto params = [&](bool output) {
        expectNext(tok::LParen);
        commaSeparated([&] {
            std::unique_ptr<Field> f = parseColumn(&p);
            output ? p.addOutput(std::move(f)) : p.addInput(std::move(f));
        });
        expectNext(tok::RParen);
    };
    if (token() == tok::LParen)
        params(false);
    if (accept("RETURNS"))
        params(true);
}

void DdlParser::triggerClause(bool create)
{
    expectKw("TRIGGER");
    nextExpect(tok::Ident);
    const QString name = ident();
    Trigger* t = nullptr;
    std::unique_ptr<Trigger> scratch;
    Operation op = create ? Operation::Create : Operation::Alter;
    if (!create && m_objs)
        t = static_cast<Trigger*>(m_objs->findTrigger(name));
    if (!t) {
        if (!create)
            op = Operation::Create;
        scratch = std::make_unique<Trigger>(m_objs);
        scratch->name = name;
        t = scratch.get();
        // A second trigger of the name is read but not stored: nothing may point at it.
        m_recording = !(m_objs && m_objs->findTrigger(name));
    }
    nextToken();
    if (create) {
        if (at("FOR")) {
            nextExpect(tok::Ident);
            t->setRelation(ident());
            if (t->relation)
                addDepend(t, t->relation);
            nextToken();
        } else {
            t->relationName = QStringLiteral("DATABASE");
        }
    }
    if (at("ACTIVE") || at("INACTIVE")) {
        t->active = at("ACTIVE");
        nextToken();
    }
    if (at("ON")) {
        nextToken();
        if (at("CONNECT") || at("DISCONNECT")) {
            nextToken();
        } else if (at("TRANSACTION")) {
            nextToken();
            if (atAny({"START", "COMMIT", "ROLLBACK"}))
                nextToken();
            else
                error(QStringLiteral("Unknown event for database trigger"));
        } else {
            error(QStringLiteral("Unknown event for database trigger"));
            nextToken();
        }
    } else if (create || at("BEFORE") || at("AFTER")) {
        int type = 0;
        if (at("BEFORE"))
            type = 0;
        else if (at("AFTER"))
            type = 1;
        else
            error(QStringLiteral("Must be: BEFORE / AFTER"));
        nextToken();
        int k = 0;
        while (k < 3 && atAny({"INSERT", "UPDATE", "DELETE"})) {
            const int code = at("INSERT") ? 1 : at("UPDATE") ? 2 : 3;
            type += code << (2 * k + 1);
            ++k;
            nextToken();
            accept("OR");
        }
        t->triggerType = type - 1;
    }
    if (at("POSITION")) {
        nextExpect(tok::Integer);
        t->position = int(intValue());
        nextToken();
    }
    logLine(QStringLiteral("Trigger: ") + name);
    if (at("AS"))
        readBody(*t, tokenStart());
    t->extractedSource = t->source;
    reportStatement(StatementKind::Statement, name, op, ObjectKind::Trigger);
    if (scratch && m_objs && m_recording)
        m_objs->addObject(std::move(scratch));
    m_recording = true;
    endStatement();
}

void DdlParser::exceptionClause(const QString& altered)
{
    expect(tok::Ident);
    const QString name = ident();
    DbException* e = altered.isEmpty() || !m_objs ? nullptr : static_cast<DbException*>(m_objs->findException(name));
    std::unique_ptr<DbException> owned;
    if (!e) {
        owned = std::make_unique<DbException>(m_objs);
        owned->name = name;
        e = owned.get();
    }
    nextExpect(tok::String);
    e->message = literal();
    nextToken();
    logLine(QStringLiteral("Exception: ") + name);
    reportStatement(StatementKind::Statement, name, Operation::Create, ObjectKind::Exception);
    if (owned)
        addObject(std::move(owned));
    endStatement();
}

void DdlParser::functionClause()
{
    nextExpectKw("EXTERNAL");
    nextExpectKw("FUNCTION");
    auto fn = std::make_unique<ExternalFunction>(m_objs);
    nextExpect(tok::Ident);
    fn->name = ident();
    nextToken();
    while (isTypeWord()) {
        auto arg = std::make_unique<Field>(m_objs);
        arg->attachTo(fn.get());
        parseDataType(*arg);
        fn->addArgument(std::move(arg));
        if (token() == tok::Comma)
            nextToken();
    }
    expectKwNext("RETURNS");
    if (at("PARAMETER")) {
        nextExpect(tok::Integer);
        fn->result().returnArgument = int(intValue());
        nextToken();
    } else if (isTypeWord()) {
        parseDataType(fn->result());
    }
    if (at("FREE_IT")) {
        fn->freeIt = true;
        nextToken();
    }
    expectKwNext("ENTRY_POINT");
    expect(tok::String);
    fn->entryPoint = literal();
    nextToken();
    expectKwNext("MODULE_NAME");
    expect(tok::String);
    fn->moduleName = literal();
    nextToken();
    logLine(QStringLiteral("External function: ") + fn->name);
    storeCreated(std::move(fn), ObjectKind::Function);
}

void DdlParser::executeBlock()
{
    // EXECUTE BLOCK: its code is read like a procedure's, as an object of no structure.
    Procedure block(m_objs);
    m_recording = false;
    nextToken();
    parameterClause(block);
    expectKw("AS");
    readBody(block, -1);
    m_recording = true;
    reportStatement(StatementKind::Statement, {}, Operation::Unknown, ObjectKind::Unknown);
    endStatement();
}

// --- drop, grant, describe, comment -----------------------------------------------------------------

void DdlParser::dropClause()
{
    nextToken();
    ObjectKind kind = ObjectKind::Unknown;
    if (at("DOMAIN"))
        kind = ObjectKind::Domain;
    else if (at("EXTERNAL")) {
        nextExpectKw("FUNCTION");
        kind = ObjectKind::Function;
    } else if (at("EXCEPTION"))
        kind = ObjectKind::Exception;
    else if (at("INDEX"))
        kind = ObjectKind::Index;
    else if (at("PROCEDURE"))
        kind = ObjectKind::Procedure;
    else if (at("ROLE"))
        kind = ObjectKind::Role;
    else if (at("TABLE"))
        kind = ObjectKind::Table;
    else if (at("TRIGGER"))
        kind = ObjectKind::Trigger;
    else if (at("VIEW"))
        kind = ObjectKind::View;
    else if (at("GENERATOR") || at("SEQUENCE"))
        kind = ObjectKind::Generator;
    else
        error(QStringLiteral("Unknown DROP statement"));
    nextExpect(tok::Ident);
    const QString name = ident();
    nextToken();
    reportStatement(StatementKind::Statement, name, Operation::Drop, kind);
    endStatement();
}

void DdlParser::grantClause()
{
    auto g = std::make_unique<Grant>(m_objs);
    nextToken();
    const bool privileged = atAny({"ALL", "SELECT", "INSERT", "UPDATE", "DELETE", "REFERENCES", "EXECUTE"});
    if (privileged) {
        while (token() != tok::Eof) {
            if (at("ALL")) {
                for (Privilege p : {Privilege::Insert, Privilege::Update, Privilege::Delete, Privilege::Select,
                                    Privilege::References})
                    g->add(p);
                nextToken();
                accept("PRIVILEGES");
            } else if (at("SELECT") || at("INSERT") || at("DELETE") || at("UPDATE") || at("REFERENCES")) {
                g->add(at("SELECT") ? Privilege::Select : at("INSERT") ? Privilege::Insert
                       : at("DELETE") ? Privilege::Delete : at("UPDATE") ? Privilege::Update
                                        : Privilege::References);
                nextToken();
                if (token() == tok::LParen)
                    parseNameList(g->columns);
            } else if (at("EXECUTE")) {
                g->add(Privilege::Execute);
                nextToken();
            } else {
                break;
            }
            if (token() != tok::Comma)
                break;
            nextToken();
        }
        expectKwNext("ON");
        if (at("TABLE")) {
            g->objectType = Grant::TableType;
            nextToken();
        } else if (at("VIEW")) {
            g->objectType = Grant::ViewType;
            nextToken();
        } else if (at("TRIGGER")) {
            g->objectType = Grant::TriggerType;
            nextToken();
        } else if (at("PROCEDURE")) {
            g->objectType = Grant::ProcedureType;
            nextToken();
        }
        expect(tok::Ident);
        g->object = ident();
        if (g->objectType < 0 && m_objs) {
            if (m_objs->findTable(g->object))
                g->objectType = Grant::TableType;
            else if (m_objs->findView(g->object))
                g->objectType = Grant::ViewType;
            else if (g->object.left(4).toUpper() == QLatin1StringView("RDB$") && g->has(Privilege::Select))
                g->objectType = Grant::TableType;
        }
        nextToken();
    } else {
        expect(tok::Ident);
        g->object = ident();
        g->objectType = Grant::RoleType;
        nextToken();
    }
    expectKwNext("TO");
    bool typed = true;
    if (at("PROCEDURE")) {
        g->granteeType = Grant::ProcedureType;
        g->category = Category::ObjGrant;
    } else if (at("TRIGGER")) {
        g->granteeType = Grant::TriggerType;
        g->category = Category::ObjGrant;
    } else if (at("VIEW")) {
        g->granteeType = Grant::ViewType;
        g->category = Category::ObjGrant;
    } else if (at("USER")) {
        g->granteeType = Grant::UserType;
        g->category = Category::UserGrant;
    } else {
        typed = false;
    }
    if (typed)
        nextToken();
    expect(tok::Ident);
    g->grantee = ident();
    if (!typed)
        g->granteeType = m_objs && m_objs->roles.find(QStringLiteral("Role: ") + g->grantee) ? Grant::RoleType
                                                                                              : Grant::UserType;
    nextToken();
    if (at("WITH")) {
        nextToken();
        if (at("GRANT") || at("ADMIN")) {
            g->grantOption = true;
            nextExpectKw("OPTION");
            nextToken();
        } else {
            error(QStringLiteral("Must be: with GRANT/ADMIN option"));
        }
    }
    logLine(QStringLiteral("Grant: ") + g->ddl());
    // Reported, so that a loaded script carries it to the executor.
    reportStatement(StatementKind::Statement, g->object, Operation::Create, ObjectKind::Grant);
    endStatement();
    if (m_objs && !(m_objs->serverOptions().compare().ignoreIbeObjects && isIbeName(g->object)))
        m_objs->addGrant(std::move(g));
}

namespace {

struct NamedKind {
    const char* word;
    ObjectKind kind;
    DbObject* (ObjectCollection::*find)(const QString&) const;
};

// The object kinds DESCRIBE and COMMENT ON name by one word and a name.
const NamedKind kNamedKinds[] = {
    {"DOMAIN", ObjectKind::Domain, &ObjectCollection::findDomain},
    {"EXCEPTION", ObjectKind::Exception, &ObjectCollection::findException},
    {"FUNCTION", ObjectKind::Function, &ObjectCollection::findFunction},
    {"GENERATOR", ObjectKind::Generator, &ObjectCollection::findGenerator},
    {"SEQUENCE", ObjectKind::Generator, &ObjectCollection::findGenerator},
    {"INDEX", ObjectKind::Index, &ObjectCollection::findIndex},
    {"PROCEDURE", ObjectKind::Procedure, &ObjectCollection::findProcedure},
    {"TABLE", ObjectKind::Table, &ObjectCollection::findTable},
    {"TRIGGER", ObjectKind::Trigger, &ObjectCollection::findTrigger},
    {"VIEW", ObjectKind::View, &ObjectCollection::findView},
    {"ROLE", ObjectKind::Role, nullptr},
};

}  // namespace

bool DdlParser::namedObject(ObjectKind& kind, QString& name, DbObject*& object)
{
    for (const NamedKind& k : kNamedKinds) {
        if (!at(k.word))
            continue;
        kind = k.kind;
        nextExpect(tok::Ident);
        name = ident();
        if (m_objs)
            object = k.find ? (m_objs->*k.find)(name) : m_objs->roles.find(QStringLiteral("Role: ") + name);
        return true;
    }
    return false;
}

void DdlParser::describeClause()
{
    nextToken();
    ObjectKind kind = ObjectKind::Unknown;
    QString name, parent;
    DbObject* object = nullptr;
    if (at("FIELD")) {
        kind = ObjectKind::Field;
        nextExpect(tok::Ident);
        name = ident();
        nextToken();
        const bool table = at("TABLE");
        if (!table && !at("VIEW"))
            error(QStringLiteral("Unknown DESCRIBE statement."));
        nextExpect(tok::Ident);
        parent = ident();
        if (m_objs)
            object = table ? m_objs->findTableField(parent, name) : m_objs->findViewField(parent, name);
    } else if (at("PARAMETER")) {
        kind = ObjectKind::Param;
        nextExpect(tok::Ident);
        name = ident();
        nextExpectKw("PROCEDURE");
        nextExpect(tok::Ident);
        parent = ident();
        if (m_objs)
            object = m_objs->findProcParam(parent, name);
    } else if (!namedObject(kind, name, object)) {
        error(QStringLiteral("Unknown DESCRIBE statement."));
    }
    nextExpect(tok::String);
    const QString description = literal();
    nextToken();
    reportDescription(kind, name, parent, object, description);
}

void DdlParser::reportDescription(ObjectKind kind, const QString& name, const QString& parent, DbObject* object,
                                  const QString& description)
{
    if (object)
        object->description = description;
    if (Statement* st = reportStatement(StatementKind::Description, name, Operation::Description, kind, parent))
        st->description = description;
    endStatement();
}

void DdlParser::commentClause()
{
    expectWord("COMMENT");
    nextExpectKw("ON");
    nextToken();
    ObjectKind kind = ObjectKind::Unknown;
    QString name, parent;
    DbObject* object = nullptr;
    const bool column = at("COLUMN"), parameter = at("PARAMETER");
    if (column || parameter) {
        kind = column ? ObjectKind::Field : ObjectKind::Param;
        nextExpect(tok::Ident);
        parent = ident();
        nextExpect(tok::Dot);
        nextExpect(tok::Ident);
        name = ident();
        if (m_objs && column) {
            object = m_objs->findTableField(parent, name);
            if (!object)
                object = m_objs->findViewField(parent, name);
        } else if (m_objs) {
            object = m_objs->findProcParam(parent, name);
        }
    } else if (at("EXTERNAL")) {
        nextExpectKw("FUNCTION");
        namedObject(kind, name, object);
    } else if (at("FUNCTION") || !namedObject(kind, name, object)) {
        error(QStringLiteral("Unknown Comment-statement"));
    }
    nextExpectKw("IS");
    nextToken();
    QString description;
    if (token() == tok::String)
        description = literal();
    else if (!at("NULL"))
        error(QStringLiteral("Invalid comment text"));
    nextToken();
    // Reported as a description, so that a loaded script carries it to the executor.
    reportDescription(kind, name, parent, object, description);
}

// --- directives -------------------------------------------------------------------------------------

void DdlParser::databaseClause(StatementKind kind)
{
    expect(tok::String);
    m_connection.databaseName = literal();
    logLine(QStringLiteral("Database connect: ") + literal());
    for (;;) {
        nextToken();
        if (token() == tok::Eof)
            break;
        if (at("PAGE_SIZE")) {
            nextToken();
            if (token() == tok::Equal)
                nextToken();
            expect(tok::Integer);
            m_server.facts().pageSize = int(intValue());
        } else if (at("DEFAULT")) {
            nextExpectKw("CHARACTER");
            nextExpectKw("SET");
            nextExpect(tok::Ident);
            m_server.setDbCharSet(ident());
        } else if (at("USER") || at("PASSWORD") || at("ROLE")) {
            QString& slot = at("USER") ? m_connection.userName
                            : at("PASSWORD") ? m_connection.password : m_connection.roleName;
            nextExpect(tok::String);
            slot = literal();
        } else if (token() == tok::Terminator) {
            reportStatement(kind, m_connection.databaseName, Operation::Set, ObjectKind::Unknown);
            break;
        } else {
            error(QStringLiteral("Unknown token in DB-declaration."));
            break;
        }
    }
    nextToken();
}

void DdlParser::setClause()
{
    nextToken();
    if (at("AUTODDL")) {
        nextToken();
        if (!at("ON") && !at("OFF"))
            error(QStringLiteral("Missing: ON/OFF in \"SET AUTODDL...\""));
        nextToken();
        reportStatement(StatementKind::Set, {}, Operation::Set);
        endStatement();
    } else if (at("SQL")) {
        nextToken();
        expectWord("DIALECT");
        nextToken();
        if (token() == tok::Equal)
            nextToken();
        expect(tok::Integer);
        const qint64 dialect = intValue();
        if (dialect < 1 || dialect > 3) {
            // An unknown dialect would change how every later name reads: the parse stops here.
            error(QStringLiteral("Invalid SQL dialect: ") + QString::number(dialect));
            skipTo({});
            return;
        }
        m_server.setSqlDialect(int(dialect));
        nextToken();
        reportStatement(StatementKind::SqlDialect, QString::number(dialect), Operation::Set);
        endStatement();
    } else if (at("BLOBFILE")) {
        nextExpect(tok::String);
        const QString file = literal();
        nextToken();
        reportStatement(StatementKind::SetBlobFile, file, Operation::Set);
        endStatement();
    } else if (at("TERM")) {
        skipBlanks();
        const QString old = terminator();
        QString term;
        while (!curChar().isNull() && curChar() != u'\t' && curChar() != u'\n' && curChar() != u'\r' &&
               curChar() != u' ' && (old.isEmpty() || curChar() != old.front())) {
            term += curChar();
            nextChar();
        }
        nextExpect(tok::Terminator);
        nextToken();
        setTerminator(term);
    } else if (at("GENERATOR")) {
        nextExpect(tok::Ident);
        const QString name = ident();
        logLine(QStringLiteral("Generator: ") + name);
        nextExpectKw("TO");
        nextToken();
        if (token() == tok::Plus || token() == tok::Minus)
            nextToken();
        expect(tok::Integer);
        nextToken();
        reportStatement(StatementKind::Statement, name, Operation::Alter, ObjectKind::Generator);
        endStatement();
    } else if (at("NAMES")) {
        nextExpect(tok::Ident);
        const QString charSet = ident();
        m_server.setDbCharSet(charSet);
        nextToken();
        reportStatement(StatementKind::SetNames, charSet, Operation::Set);
        endStatement();
    } else if (at("STATISTICS")) {
        nextExpectKw("INDEX");
        nextExpect(tok::Ident);
        const QString name = ident();
        nextToken();
        reportStatement(StatementKind::Statement, name, Operation::Set, ObjectKind::Index);
        endStatement();
    } else {
        skipTo({tok::Terminator});
        reportStatement(StatementKind::Set, {}, Operation::Set);
        if (token() == tok::Terminator)
            nextToken();
    }
}

}  // namespace cmp
