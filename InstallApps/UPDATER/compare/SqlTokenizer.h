#pragma once
// Cuts SQL text into tokens for the script and body parsers: comments, the statement terminator
// that SET TERM changes, string literals with doubled quotes, double-quoted names in dialect 3,
// character-set introducers and the keywords of the server version. It also keeps the parse's
// messages (the first error shown, every one recorded with line and column) and records the
// dependencies the parsers find.

#include "compare/EngineTypes.h"
#include "compare/MessageStore.h"
#include "compare/Options.h"

#include <QString>

#include <functional>
#include <initializer_list>

namespace cmp {

class DbObject;
class ObjectCollection;
class Statement;

// Token kinds: the tokenizer's own below 30; keywords from 30 (their reserved-word kind).
namespace tok {
enum : int {
    Eof = 0, Ident, Float, String, Integer, LParen, RParen, Comma, Minus, Plus, Star, Slash, Terminator, Semicolon,
    Equal, Dot, Colon, Concat, Less, Greater, LessEqual, GreaterEqual, NotEqual, DoubleEqual, LBracket, RBracket,
    At, Backslash, Percent, Ampersand,
    FirstKeyword = 30,
    Introducer = 1000  // "_ISO8859_1" before a string
};
}

// Where the parsers look a referenced name up (database object types and engine kind codes).
namespace look {
enum : int {
    Table = 0, View = 1, Trigger = 2, Procedure = 5, Exception = 7, Index = 10, Generator = 14, Function = 15,
    Domain = 100, TableCode = 101, ViewCode = 103, IndexCode = 104, GeneratorCode = 107, FunctionCode = 109
};
}

// The text with every line break as CR LF: a line comment ends only at CR LF, so a script read
// from a file with bare line feeds is turned into this form before it is parsed.
QString withCrLf(const QString& text);

// What the statement sink gets for each statement a script parse recognises.
using StatementSink = std::function<Statement*(const QString& text, const QString& objectName,
                                               const QString& parentName, Operation operation,
                                               ObjectKind objectKind, StatementKind statementKind)>;

class SqlTokenizer {
public:
    explicit SqlTokenizer(ObjectCollection* objs = nullptr);
    virtual ~SqlTokenizer();
    SqlTokenizer(const SqlTokenizer&) = delete;
    SqlTokenizer& operator=(const SqlTokenizer&) = delete;

    // --- settings -------------------------------------------------------------------------------
    void setTerminator(const QString& text) { m_terminator = text; }
    QString terminator() const { return m_terminator; }
    void setSource(const QString& text);
    void setCollection(ObjectCollection* objs) { m_objs = objs; }
    ObjectCollection* collection() const { return m_objs; }
    ServerOptions& serverOptions() { return m_server; }
    const ServerOptions& serverOptions() const { return m_server; }

    QString scriptName;
    bool showProgress = true;
    int lineCount = 0;
    LogHandler onLogNextLine;
    ErrorHandler onErrorMessage;
    ProgressHandler onProgressUpdate;
    StatementSink onStatement;

    MessageStore& messages() { return m_messages; }

    // --- reading --------------------------------------------------------------------------------
    int nextToken();
    int token() const { return m_token; }
    // The last word: upper-cased for an identifier, as written for a keyword.
    QString ident() const { return m_ident; }
    QString literal() const { return m_literal; }
    qint64 intValue() const { return m_intValue; }
    QChar quoteChar() const { return m_quoteChar; }
    int line() const { return m_line; }
    int column() const { return m_column - 1; }
    int tokenStart() const { return m_tokenStart; }
    // The name of a token kind as messages write it.
    QString tokenName(int kind) const;
    // True when the current token is that word, a keyword or an identifier alike.
    bool at(const char* word) const;
    bool atAny(std::initializer_list<const char*> words) const;

    // Records that the object uses the object of that name in the lists the kinds select.
    void linkDepend(DbObject* dependent, const QString& name, std::initializer_list<int> kinds);
    // Records once that the dependent uses the object (through the field when named).
    void addDepend(DbObject* dependent, DbObject* object, const QString& fieldName = {});

protected:
    QChar nextChar();
    QChar peekChar() const { return charAt(m_pos); }
    QChar peekChar2() const { return charAt(m_pos + 1); }
    QChar curChar() const { return m_cur; }
    void setToken(int kind) { m_token = kind; }
    QChar charAt(int position) const;  // 1-based; null beyond the text
    bool atEnd() const { return m_pos > m_src.size(); }
    int position() const { return m_pos; }

    virtual void scanToken();
    bool skipBlanks();
    bool readComment();
    bool checkTerminator();
    qint64 readNumber();
    QString readAlternativeString();
    QString readString();
    void readIdent();
    int lookupWord() const;
    // The text from the opening parenthesis at the reader to its matching closing one.
    QString readParenthesized();
    // The trimmed source from a 1-based position up to the current token.
    QString textFrom(int position) const;
    QString textBetween(int from, int to) const;

    void expect(int kind);
    void expectNext(int kind) { expect(kind); nextToken(); }
    void nextExpect(int kind) { nextToken(); expect(kind); }
    // A keyword that may scan as an identifier in this version: "Missing: WORD" when absent.
    void expectKw(const char* word);
    void expectKwNext(const char* word) { expectKw(word); nextToken(); }
    void nextExpectKw(const char* word) { nextToken(); expectKw(word); }
    // "Must be: WORD" when absent.
    void expectWord(const char* word);
    // Moves past the word when it is the current token.
    bool accept(const char* word);
    bool acceptAny(std::initializer_list<const char*> words);
    // Items separated by commas, each read by the function.
    void commaSeparated(const std::function<void()>& item);
    // Reads on until one of the kinds (the end of the text always stops).
    void skipTo(std::initializer_list<int> kinds);

    virtual void error(const QString& text);
    void warning(const QString& text);
    void logLine(const QString& text);
    void doErrorMessage(const QString& text);
    void doProgress();
    virtual QString positionText() const;
    // Hands the statement from its first token to the current one to the sink.
    Statement* reportStatement(StatementKind statementKind, const QString& objectName,
                               Operation operation = Operation::Unknown, ObjectKind objectKind = ObjectKind::Unknown,
                               const QString& parentName = {});
    QString quoteName(const QString& name) const;

    // The reader at a token, to read a query twice.
    struct ReaderState {
        int line, column, position, token, tokenStart;
        QChar cur;
        QString ident, word;
    };
    ReaderState saveState() const;
    void restoreState(const ReaderState& state);

    // Off while an object that the collection refused is read: nothing may point at it.
    bool m_recording = true;
    ObjectCollection* m_objs = nullptr;
    ServerOptions m_server;
    MessageStore m_messages;
    int m_statementStart = 1;
    Statement* m_lastStatement = nullptr;

private:
    QString m_src;
    QString m_terminator = QStringLiteral(";");
    QChar m_cur;
    int m_pos = 1;
    int m_line = 1;
    int m_column = 1;
    int m_token = tok::Eof;
    int m_tokenStart = 1;
    QString m_ident;
    QString m_word;  // the upper-case text of a keyword token
    QString m_literal;
    qint64 m_intValue = 0;
    QChar m_quoteChar;

};

}  // namespace cmp
