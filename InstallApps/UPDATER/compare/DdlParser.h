#pragma once
// Reads a Firebird DDL script as the server's interactive tool accepts it (SET TERM, CONNECT,
// SET SQL DIALECT, SET NAMES, COMMIT among the statements): builds the objects each statement
// defines into the collection and reports each statement, classified, to the statement sink.

#include "compare/SqlTokenizer.h"

#include <QStringList>

#include <memory>

namespace cmp {

class Constraint;
class Field;
class Procedure;
class Table;

class DdlParser : public SqlTokenizer {
public:
    explicit DdlParser(ObjectCollection* objs = nullptr);

    // Parses the whole script into the collection; the dialect starts at 1 for every script.
    void parseScript(const QString& script, ObjectCollection* objs = nullptr);

    // The type and attributes of a column, parameter, variable or domain definition.
    void parseDataType(Field& field, bool domain = false);
    // The link pass after the bodies of a structure are parsed.
    void linkAll();

    ConnectionOptions& connectionOptions() { return m_connection; }

protected:
    // The code of a procedure, trigger, view, computed column or check, from the start position
    // (-1: the reader's) up to the token that ends it; the object's source becomes that text.
    virtual void readBody(DbObject& object, int start);
    // A default value as written.
    virtual QString readDefault();
    // A parenthesized list of names.
    void parseNameList(QStringList& names);
    std::unique_ptr<Field> parseColumn(DbObject* owner);
    void addObject(std::unique_ptr<DbObject> object);
    // A new object into the collection, its statement reported and ended.
    void storeCreated(std::unique_ptr<DbObject> object, ObjectKind kind);
    // Reads a terminator and the token after it.
    void endStatement() { expectNext(tok::Terminator); }
    void skipStatement();
    // Looks one token ahead: true (and moved on) when the next token is that word.
    bool nextIs(const char* word);

private:
    void parseStatements();
    void createStatement();
    void alterStatement();
    void createTable(bool temporary);
    void alterTable();
    void createIndex();
    void alterIndex();
    void createDomain();
    void createView();
    void procedureClause(bool create);
    void triggerClause(bool create);
    // [(inputs)] [RETURNS (outputs)] of a procedure or an EXECUTE BLOCK.
    void parameterClause(Procedure& procedure);
    void exceptionClause(const QString& name);
    void functionClause();
    void dropClause();
    void grantClause();
    void describeClause();
    void commentClause();
    // A kind word and a name (TABLE T, ROLE R...): the kind, the name and the object when known.
    bool namedObject(ObjectKind& kind, QString& name, DbObject*& object);
    void reportDescription(ObjectKind kind, const QString& name, const QString& parent, DbObject* object,
                           const QString& description);
    void setClause();
    void databaseClause(StatementKind kind);
    void executeBlock();
    void parseAttributes(Field& field, bool domain);
    // A constraint of the table (a column's when given); reported when it is a statement of its own.
    void constraintClause(const QString& tableName, Field* column, bool report);
    void usingClause(Constraint& constraint);
    bool isTypeWord() const;
    void readPrecision(Field& field);
    // "(" n ["," m] ")", the current token being the parenthesis.
    void readIntegerPair(int& first, int& second);

    ConnectionOptions m_connection;
    QString m_tableName;
    QString m_fieldName;
    bool m_scratchTable = false;  // the table being read could not be stored: record nothing on it
};

}  // namespace cmp
