// The faces the pages are drawn in and the texts fitted to their boxes: the same on every machine,
// whichever other fonts it has, and no text cut.
#include <gtest/gtest.h>

#include "support/ImprimeQt.h"
#include "report/ReportRenderer.h"
#include "report/ReportText.h"
#include "support/ReportText.h"

#include <QFontInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace vcl;

namespace {

// Each family the templates name is drawn in the installed face of its metrics, in every style,
// and any other family in the one fallback, never in the machine's preferred face of the day.
TEST(ReportFonts, EachTemplateFamilyIsDrawnInItsInstalledFace)
{
    const struct {
        const char* family;
        const char* face;
        bool fixedPitch;
    } cases[] = {{"Arial", "Liberation Sans", false},
                 {"Courier New", "Liberation Mono", true},
                 {"courier new", "Liberation Mono", true},
                 {"Tahoma", "Liberation Sans", false},
                 {"", "Liberation Sans", false}};
    for (const auto& c : cases) {
        for (const auto& [bold, italic] : {std::pair{false, false}, std::pair{true, false}, std::pair{false, true}}) {
            const QFontInfo info(reportQFont(ReportFont{c.family, 8, bold, italic}));
            EXPECT_EQ(info.family(), c.face) << c.family << " bold " << bold << " italic " << italic
                                             << ": install fonts-liberation2 (scripts/install-deps.sh)";
            EXPECT_EQ(info.fixedPitch(), c.fixedPitch) << c.family;
            EXPECT_EQ(info.bold(), bold) << c.family;
            EXPECT_EQ(info.italic(), italic) << c.family;
        }
    }
}

// The faces' metrics are Arial's and Courier New's: a digit is 0,556 em wide in Arial and every
// letter 0,6 em in Courier New, so a template's columns hold what they were drawn for.
TEST(ReportFonts, TheFacesHaveTheMetricsTheTemplatesWereDrawnFor)
{
    const double em = 10 / 72.0 * 25.4;  // mm at 10 points
    EXPECT_NEAR(reportTextWidthMm(ReportFont{"Arial", 10}, "0123456789"), 10 * 0.556 * em, 0.01);
    EXPECT_NEAR(reportTextWidthMm(ReportFont{"Courier New", 10}, "WiWiWiWiWi"), 10 * 0.6 * em, 0.01);
}

// A text that fits is left alone; a figure too wide keeps its one line in a smaller size; a name
// wraps at its blanks while the lines fit the box's height and shrinks when they do not; a memo
// that does not wrap keeps its line.
TEST(ReportFonts, ATextIsFittedToItsBoxWhole)
{
    const ReportFont arial{"Arial", 8};
    const double line = reportLineHeightMm(arial);
    const struct {
        const char* what;
        QString text;
        QSizeF box;
        bool wordWrap;
        QStringList lines;
        bool smaller;
    } cases[] = {
        {"fits", "SAO PAULO", {40, line}, true, {"SAO PAULO"}, false},
        {"figure", "1.234.567.890,12", {10, 3 * line}, true, {"1.234.567.890,12"}, true},
        {"cpf", "529.982.247-25", {12, line}, false, {"529.982.247-25"}, true},
        {"name wraps", "PEDRO HENRIQUE MULLER", {30, 2 * line}, true, {"PEDRO HENRIQUE", "MULLER"}, false},
        {"name shrinks", "PEDRO HENRIQUE MULLER", {30, line}, true, {"PEDRO HENRIQUE MULLER"}, true},
        {"no wrap", "PEDRO HENRIQUE MULLER", {30, 3 * line}, false, {"PEDRO HENRIQUE MULLER"}, true},
        {"one long word", "PEDROHENRIQUEMULLER", {20, line}, true, {"PEDROHENRIQUEMULLER"}, true},
    };
    for (const auto& c : cases) {
        const ReportFittedText fit = reportFitText(arial, c.text, c.box, c.wordWrap);
        EXPECT_EQ(fit.lines, c.lines) << c.what;
        EXPECT_EQ(fit.font.size < arial.size, c.smaller) << c.what << " " << fit.font.size;
        for (const QString& l : fit.lines)
            EXPECT_LE(reportTextWidthMm(fit.font, l), c.box.width() + 1e-6) << c.what;
        EXPECT_LE(double(fit.lines.size()) * reportLineHeightMm(fit.font), qMax(c.box.height(), line) + 1e-6) << c.what;
        if (c.smaller) {  // as large as fits: a tenth of a point more does not
            ReportFont larger = fit.font;
            larger.size += 0.1;
            const ReportFittedText more = reportFitText(larger, c.text, c.box, c.wordWrap);
            EXPECT_LT(more.font.size, larger.size) << c.what;
        }
    }
}

// The PDF carries the faces it was drawn in, so it reads the same on a machine without them.
TEST(ReportFonts, ThePdfEmbedsTheFacesItWasDrawnIn)
{
    PreparedReport r;
    r.pages.emplace_back();
    r.pages[0].size = QSizeF(100, 30);
    PreparedObject o;
    o.rect = QRectF(10, 5, 80, 6);
    o.font = ReportFont{"Arial", 10};
    o.text = "SAO PAULO";
    r.pages[0].objects.push_back(o);
    o.rect = QRectF(10, 15, 80, 6);
    o.font = ReportFont{"Courier New", 10};
    o.text = "3550308";
    r.pages[0].objects.push_back(o);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("faces.pdf");
    ASSERT_TRUE(testsupport::escrevePdf(r, pdf));

    QProcess p;
    p.start("pdffonts", {pdf});
    ASSERT_TRUE(p.waitForFinished(30000));
    // name  type  encoding  emb sub uni  object ID: two header lines, then one line a face
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).mid(2);
    QStringList faces;
    for (const QString& l : lines) {
        const QStringList cols = l.simplified().split(' ');
        ASSERT_GE(cols.size(), 5) << l.toStdString();
        faces << cols[0].section('+', -1);
        EXPECT_TRUE(l.contains(QRegularExpression(R"(\s(yes)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+\s*$)"))) << l.toStdString();
    }
    faces.sort();
    EXPECT_EQ(faces, (QStringList{"LiberationMono", "LiberationSans"}));
}

}  // namespace
