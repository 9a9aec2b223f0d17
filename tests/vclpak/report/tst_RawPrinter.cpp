// A dot-matrix form handed to the printer queue through `lp`, with a fake `lp` on PATH: the bytes
// it gets, what a failing one says, and one that never ends stopped by the bounded wait, which
// asks it first. The programs block SIGTERM and SIGINT in every thread (they read them on a thread
// of their own); `lp` must take them again, or a logout's SIGTERM, and the wait's own, would leave
// it running until it is killed.
#include <gtest/gtest.h>

#include "report/Report.h"
#include "report/ReportRenderer.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <pthread.h>

using namespace std::chrono_literals;

namespace {

struct LpCase {
    const char* name;
    const char* tail;  // the fake lp's last lines, after it saved its arguments, mask and input
    std::chrono::milliseconds limit;
    bool printed;
    const char* error;
    bool asked;  // the wait gave up and asked it to end
};
void PrintTo(const LpCase& c, std::ostream* os) { *os << c.name; }

class RawPrinter : public ::testing::TestWithParam<LpCase> {};

// Two forms of a receipt, as the dot-matrix printer gets them.
QByteArray receiptForms()
{
    vcl::Report report;
    EXPECT_TRUE(report.loadTemplateData(R"json({"name": "Recibo", "dotMatrix": {"columns": 40, "lines": 6, "init": "\u001bC\u0006"},
      "pages": [{"bands": [{"type": "data", "dataset": "Eventos", "height": 1, "objects": [
        {"col": 0, "line": 0, "width": 4, "text": "[CODIGO]"}, {"col": 5, "line": 0, "width": 30, "text": "[DESCRICAO]"}]}]}]})json"))
        << report.errorString().toStdString();
    auto t = std::make_shared<vcl::ReportTable>(QStringList{"CODIGO", "DESCRICAO"});
    for (int i = 1; i <= 8; ++i)
        t->append({QString::number(i).rightJustified(4, u'0'), QStringLiteral("SALÁRIO %1").arg(i)});
    report.setDataSource("Eventos", t);
    return report.prepare().toPrinterBytes();
}

// Bit n-1 of a /proc status mask ("SigBlk:\t0000000000004002").
bool inMask(const QByteArray& line, int signal)
{
    return (line.mid(line.indexOf('\t') + 1).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
}

TEST_P(RawPrinter, LpTakesTheFormAndTheSignals)
{
    const LpCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile fake(dir.filePath("lp"));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    // bash keeps the signal mask it was started with (dash would clear it and hide the fault). It
    // reads its own mask first, by builtins alone: around each child it starts bash blocks SIGCHLD,
    // SIGINT and SIGTERM itself, so a child reading bash's mask (grep) could find them blocked.
    fake.write("#!/bin/bash\nwhile IFS= read -r linha; do case $linha in SigBlk:*) printf '%s\\n' \"$linha\" > '" +
               QFile::encodeName(dir.filePath("mask")) + "';; esac; done < /proc/$$/status\necho \"$*\" > '" +
               QFile::encodeName(dir.filePath("args")) + "'\ncat > '" + QFile::encodeName(dir.filePath("input")) + "'\n" +
               c.tail + "\n");
    fake.close();
    fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(dir.path()) + ':' + path);
    // As the programs start: the two signals blocked in this thread, which the child is forked from.
    sigset_t taken, before;
    sigemptyset(&taken);
    sigaddset(&taken, SIGTERM);
    sigaddset(&taken, SIGINT);
    pthread_sigmask(SIG_BLOCK, &taken, &before);
    const auto restore = qScopeGuard([&] {
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        qputenv("PATH", path);
    });

    const QByteArray forms = receiptForms();
    QString error;
    bool endedWhenAsked = false;
    EXPECT_EQ(vcl::sendRawToPrinter(forms, QStringLiteral("MATRICIAL"), &error, c.limit, &endedWhenAsked), c.printed);
    EXPECT_EQ(error, QString::fromUtf8(c.error));
    EXPECT_EQ(endedWhenAsked, c.asked) << "an lp that waits ends when asked, not killed 30 s later";
    if (c.asked)
        return;  // asked to end whenever the limit came, maybe before it saved anything

    QFile args(dir.filePath("args")), mask(dir.filePath("mask")), input(dir.filePath("input"));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll(), QByteArray("-o raw -d MATRICIAL\n"));
    ASSERT_TRUE(input.open(QIODevice::ReadOnly));
    EXPECT_EQ(input.readAll(), forms);
    ASSERT_TRUE(mask.open(QIODevice::ReadOnly));
    const QByteArray blocked = mask.readAll();
    EXPECT_FALSE(inMask(blocked, SIGTERM)) << blocked.constData();
    EXPECT_FALSE(inMask(blocked, SIGINT)) << blocked.constData();
}

INSTANTIATE_TEST_SUITE_P(
    Queue, RawPrinter,
    ::testing::Values(LpCase{"Printed", "exit 0", vcl::RawPrinterLimit, true, "", false},
                      LpCase{"RefusedWithItsReason", "echo 'lp: The printer or class does not exist.' >&2; exit 1",
                             vcl::RawPrinterLimit, false, "lp: The printer or class does not exist.", false},
                      // SIGTERM ends it at whatever line it stands, as it would a real lp; a blocked
                      // one would keep it running until the kill past the further bound
                      LpCase{"NeverEndsAndIsAskedToEnd", "exec sleep 600", 100ms, false,
                             "O lp não terminou em 100 ms (envio à fila de impressão) e foi encerrado.", true}),
    [](const ::testing::TestParamInfo<LpCase>& info) { return std::string(info.param.name); });

}  // namespace
