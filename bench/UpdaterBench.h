#pragma once
// What the Updater's benchmarks share: a large schema written as an isql script, databases built
// from it by isql itself, and wall-clock timing of a step.

#include "BenchMain.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>
#include <stdexcept>

namespace updaterbench {

// 500 tables (a BIGINT key, a CHAR(5) domain column with an index, a NUMERIC(18,2) domain column
// defaulting to 0, six VARCHAR(40), a key to the previous table, a generator and a BEFORE INSERT
// trigger), 200 selectable procedures and 100 views over joins. `changed` alters about one object
// in twenty: a column more, another procedure body, another view.
inline QString schemaScript(const QString& database, bool changed, int tables = 500, int procedures = 200, int views = 100)
{
    QStringList s;
    s << QStringLiteral("CONNECT '%1' USER 'SYSDBA';").arg(database)
      << QStringLiteral("CREATE DOMAIN D_CODIGO AS CHAR(5);")
      << QStringLiteral("CREATE DOMAIN D_VALOR AS NUMERIC(18,2) DEFAULT 0;") << QStringLiteral("SET TERM ^ ;");
    const auto t = [](int i) { return QStringLiteral("T%1").arg(i, 3, 10, QLatin1Char('0')); };
    for (int i = 1; i <= tables; ++i) {
        QString columns = QStringLiteral("ID BIGINT NOT NULL PRIMARY KEY, CODIGO D_CODIGO, VALOR D_VALOR");
        for (int c = 1; c <= 6; ++c)
            columns += QStringLiteral(", TEXTO%1 VARCHAR(40)").arg(c);
        columns += QStringLiteral(", PAI BIGINT");
        if (i > 1)
            columns += QStringLiteral(" REFERENCES %1 (ID)").arg(t(i - 1));
        if (changed && i % 20 == 0)
            columns += QStringLiteral(", NOVA VARCHAR(10)");
        s << QStringLiteral("CREATE TABLE %1 (%2)^").arg(t(i), columns)
          << QStringLiteral("CREATE INDEX IX_%1_CODIGO ON %1 (CODIGO)^").arg(t(i))
          << QStringLiteral("CREATE GENERATOR G_%1^").arg(t(i))
          << QStringLiteral("CREATE TRIGGER TR_%1 FOR %1 BEFORE INSERT AS BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = "
                            "GEN_ID(G_%1, 1); END^")
                 .arg(t(i));
    }
    for (int i = 1; i <= procedures; ++i) {
        const QString filter = changed && i % 20 == 0 ? QStringLiteral("PAI = :X AND VALOR > 0") : QStringLiteral("PAI = :X");
        s << QStringLiteral("CREATE PROCEDURE P%1 (X BIGINT) RETURNS (ID BIGINT, VALOR NUMERIC(18,2)) AS BEGIN FOR SELECT "
                            "ID, VALOR FROM %2 WHERE %3 INTO :ID, :VALOR DO SUSPEND; END^")
                 .arg(i, 3, 10, QLatin1Char('0'))
                 .arg(t((i - 1) % tables + 1), filter);
    }
    for (int i = 1; i <= views; ++i) {
        const int a = (i - 1) % (tables - 1) + 1;
        const QString extra = changed && i % 20 == 0 ? QStringLiteral(", B.TEXTO1") : QString();
        s << QStringLiteral("CREATE VIEW V%1 AS SELECT A.ID, A.CODIGO, B.VALOR%2 FROM %3 A JOIN %4 B ON B.PAI = A.ID^")
                 .arg(i, 3, 10, QLatin1Char('0'))
                 .arg(extra, t(a), t(a + 1));
    }
    s << QStringLiteral("SET TERM ; ^") << QStringLiteral("COMMIT;");
    return s.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Runs isql (or another Firebird tool) and returns its output; a failure raises.
inline QByteArray runTool(const QString& program, const QStringList& args, const QByteArray& input = {})
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted())
        throw std::runtime_error((program + QStringLiteral(" did not start")).toStdString());
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const QByteArray out = p.readAllStandardOutput();
    const QByteArray err = p.readAllStandardError();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !err.trimmed().isEmpty())
        throw std::runtime_error((program + QStringLiteral(": ") + QString::fromLocal8Bit(err)).toStdString());
    return out;
}

// Runs a script (that connects where it works) through isql.
inline void runIsql(const QString& script) { runTool(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b")}, script.toUtf8()); }

// Creates the database without forced writes (thousands of DDL commits would wait on the disk
// each), then runs the script in it.
inline void buildWithIsql(const QString& database, const QString& script)
{
    runIsql(QStringLiteral("SET SQL DIALECT 3;\nCREATE DATABASE '%1' USER 'SYSDBA' PAGE_SIZE 8192 DEFAULT CHARACTER SET "
                           "ISO8859_1;\n").arg(database));
    runTool(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("async"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), database});
    runIsql(script);
}

// isql's own extraction of the whole database, as a reference time.
inline QByteArray isqlExtract(const QString& database)
{
    return runTool(QStringLiteral("isql-fb"), {QStringLiteral("-x"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), database});
}

// Seconds a step took.
template <typename F>
double seconds(F&& step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace updaterbench
