/*
 * Splits SQL script text into statements and runs them in order in the caller's Firebird
 * transaction. The splitting is done on the client because a script can change its own terminator
 * partway through, and those directives are consumed rather than sent to the server. The whole
 * script is split before the first statement executes. COMMIT and ROLLBACK become calls on the
 * transaction object, and a statement or COMMIT that fails is reported with its script line.
 */
#include "db/FbInternal.h"

#include <QRegularExpression>

using namespace Firebird;

namespace vcl {

namespace fb {

namespace {

// The statement without its comments, trimmed: what decides whether it is a client directive.
QString withoutComments(const QString& text)
{
    QString out;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            // A doubled quote is an escaped one, so both characters are stepped over: 'it''s' ends
            // at its last quote. An unterminated literal runs to the end of the text, where mid()
            // clips the length.
            while (j < n && !(text[j] == c && !(j + 1 < n && text[j + 1] == c)))
                j += text[j] == c ? 2 : 1;
            out += text.mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && text[i + 1] == u'-') {
            const qsizetype end = text.indexOf(u'\n', i);
            i = end < 0 ? n : end;
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            out += u' ';
        } else {
            out += c;
            ++i;
        }
    }
    return out.trimmed();
}

}  // namespace

std::vector<ScriptStatement> splitScript(const QString& script)
{
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    std::vector<ScriptStatement> out;
    QString terminator = QStringLiteral(";");
    QString current;
    int line = 1;
    int startLine = 0;  // line of the first non-blank character of the statement
    const qsizetype n = script.size();

    // With ; in force, "SET TERM ^ ;" arrives here as "SET TERM ^ " and makes ^ the terminator; a
    // later "SET TERM ; ^" restores it. Pieces holding nothing but blanks or comments are dropped,
    // so ";;" yields no empty statement.
    auto finish = [&]() {
        const QString bare = withoutComments(current);
        if (!bare.isEmpty()) {
            const auto m = setTerm.match(bare);
            if (m.hasMatch())
                terminator = m.captured(1);
            else
                out.push_back({current.trimmed(), startLine});
        }
        current.clear();
        startLine = 0;
    };
    // Newlines are counted as text is added, so a statement after two blank lines gets startLine
    // 3.
    auto append = [&](const QString& piece) {
        for (QChar c : piece) {
            if (startLine == 0 && !c.isSpace())
                startLine = line;
            if (c == u'\n')
                ++line;
        }
        current += piece;
    };

    for (qsizetype i = 0; i < n;) {
        const QChar c = script[i];
        // Literals and comments are tested before the terminator, so a ; inside them does not
        // split the statement.
        if (c == u'\'' || c == u'"') {
            const qsizetype j = quotedEnd(script, i);
            append(script.mid(i, j + 1 - i));
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            const qsizetype end = script.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? n : end;
            // a comment before a statement starts is not part of it
            if (startLine != 0)
                append(script.mid(i, stop - i));
            // Stops on the newline, not after it, so that the next pass counts it.
            i = stop;
        } else if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            const qsizetype end = script.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            const QString comment = script.mid(i, stop - i);
            if (startLine != 0) {
                append(comment);
            } else {
                // A skipped comment bypasses append(), so its newlines are counted here.
                line += int(comment.count(u'\n'));
            }
            i = stop;
        } else if (script.mid(i, terminator.size()).compare(terminator, Qt::CaseInsensitive) == 0) {
            finish();
            i += terminator.size();
        } else {
            append(QString(c));
            ++i;
        }
    }
    // The last statement may lack a terminator.
    finish();
    return out;
}

}  // namespace fb

// On normal return a transaction is still open, even for an empty script: the caller must commit
// whatever follows the last COMMIT. An error ends the run at once, but work already committed
// stays.
void runScript(Transaction& tr, const QString& script)
{
    static const QRegularExpression commit(QStringLiteral("^COMMIT(\\s+WORK)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rollback(QStringLiteral("^ROLLBACK(\\s+WORK)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    // isql settings that mean nothing here
    static const QRegularExpression clientSetting(
        QStringLiteral("^SET\\s+(AUTODDL|SQL\\s+DIALECT|NAMES|ECHO|LIST|STATS|PLAN|COUNT|HEADING|BAIL|WARNINGS)\\b"),
        QRegularExpression::CaseInsensitiveOption);

    tr.start();
    for (const fb::ScriptStatement& s : fb::splitScript(script)) {
        const QString head = s.text.section(u'\n', 0, 0).trimmed();
        // The SQL goes in last, so a "%1" inside it is not taken for a placeholder.
        const QString context = QStringLiteral("Script line %1: %2").arg(s.line).arg(head);
        if (commit.match(s.text).hasMatch()) {
            try {
                tr.commit();
            } catch (const DatabaseError& e) {
                // deferred work (DDL) fails here: name the statement
                throw DatabaseError(e.message() + QStringLiteral("\n") + context, e.codes(), e.sqlCode());
            }
            tr.start();
            continue;
        }
        if (rollback.match(s.text).hasMatch()) {
            tr.rollback();
            tr.start();
            continue;
        }
        // The word boundary matters: "SET STATS ON" is skipped, while "SET STATISTICS INDEX" still
        // reaches the server.
        if (clientSetting.match(s.text).hasMatch())
            continue;
        const QByteArray sql = fb::toLatin1(s.text, context);
        fb::Status st;
        try {
            // SQL dialect 3 makes double-quoted text an identifier. The null arguments mean no
            // parameters and no output row.
            tr.database().impl()->att->execute(&st, tr.impl()->tra, unsigned(sql.size()), sql.constData(), 3,
                                               nullptr, nullptr, nullptr, nullptr);
        } catch (const FbException& e) {
            fb::raise(e, &tr.database(), context);
        }
    }
}

}  // namespace vcl
