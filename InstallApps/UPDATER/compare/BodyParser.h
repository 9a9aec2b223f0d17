#pragma once
// Reads the code stored with database objects (procedure and trigger bodies, view queries,
// computed columns, expression indexes, checks) and records which objects and columns each one
// uses, so the comparer can order its script. It evaluates nothing and checks no types. It is also
// the parser a script is loaded with: the DDL statements' bodies are read through it.

#include "compare/DdlParser.h"

#include <QHash>

#include <memory>
#include <vector>

namespace cmp {

class BodyParser : public DdlParser {
public:
    explicit BodyParser(ObjectCollection* objs = nullptr);
    ~BodyParser() override;

    // Parses the object's stored source (nothing for an empty one).
    void parseBody(DbObject& object);
    // Every stored body of the collection (procedures, triggers, views, expression indexes,
    // computed columns, checks), then the link pass.
    void parseStoredBodies();
    // How many times a select list was read: each query is read twice, a derived table once more
    // only through its own query.
    int queryPasses() const { return m_passes; }

protected:
    void readBody(DbObject& object, int start) override;
    QString readDefault() override;
    void error(const QString& text) override;

private:
    class Nesting;
    struct Context {
        ReaderState state;
        QStringList tables;
        QStringList aliases;
        bool resolving = false;
        bool full = true;  // read twice; false when scanned inside an enclosing query's first pass
        QHash<int, ReaderState> derivedEnds;  // where each derived table's text ends, from the first pass
    };

    void parseObjectBody(DbObject& object);
    void declarations();
    void subroutine();
    void block();
    void statement();
    void assignment(bool ownStatement);
    void intoList();
    void query();
    void queryInto();
    void withQuery();
    void expressionList();
    void conditionList();
    // "(" conditions ")"
    void parenthesizedList();
    // The arguments after an opening parenthesis, which is the current token.
    void argumentList();
    void callArguments();
    void fromList();
    void tableReference();
    void planClause();
    void planExpression();
    void rowsClause();
    void orderClause();
    void insertStatement();
    void updateStatement();
    void deleteStatement();
    void mergeStatement();
    void returningClause();
    void searchTail();
    void condition();
    void conditionTerms();
    void comparison();
    void predicate();
    void arithmetic();
    void term();
    void factor();
    void identifierFactor();
    // Skips blanks after the current word: true when an opening parenthesis follows.
    bool callFollows();
    void nameTail(const QString& name);
    void functionCall(const QString& name);
    void windowTail();
    // Skips blanks after the current word: true when a string literal follows.
    bool literalFollows();
    void extractForm();
    void subscript();
    void dataType();
    bool isAlias() const;
    bool atPredicateTail() const;
    QString word() const { return token() == tok::Ident ? ident() : ident().toUpper(); }

    void resolveColumn(const QString& qualifier, const QString& column);
    DbObject* sourceObject(const QString& qualifier) const;
    DbObject* tableOrView(const QString& name) const;
    DbObject* relationOf(const DbObject& object) const;
    void pushContext(bool resolving);
    void popContext();
    Context* innermost() const { return m_contexts.empty() ? nullptr : m_contexts.back().get(); }

    DbObject* m_current = nullptr;
    QStringList m_localNames;
    std::vector<std::unique_ptr<Context>> m_contexts;
    int m_passes = 0;
    bool m_scanning = false;
    static constexpr int kMaxNesting = 200;
    int m_depth = 0;
};

// Reads scripts (name, text) into the collection and then, as after an extraction, every body they defined on
// its own, and runs the link pass. The errors of both steps go into the store.
void parseScriptsAndBodies(const std::vector<std::pair<QString, QString>>& scripts, ObjectCollection& objs,
                           MessageStore& messages);

}  // namespace cmp
