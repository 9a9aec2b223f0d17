#include "report/ReportText.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <memory>

namespace vcl {

namespace {

constexpr double kDpi = 720.0;  // metrics device: fine enough for hinting not to matter

bool haveGui()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QString fontKey(const ReportFont& f)
{
    return QString("%1|%2|%3%4%5").arg(f.family).arg(f.size).arg(f.bold).arg(f.italic).arg(f.underline);
}

const QFontMetricsF* metrics(const ReportFont& f)
{
    if (!haveGui())
        return nullptr;
    static QHash<QString, std::shared_ptr<QFontMetricsF>> cache;
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        img.setDotsPerMeterX(int(kDpi / 0.0254));
        img.setDotsPerMeterY(int(kDpi / 0.0254));
        return img;
    }();
    const QString key = fontKey(f);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, std::make_shared<QFontMetricsF>(reportQFont(f), &device));
    return it->get();
}

}  // namespace

QString reportFontFace(const QString& family)
{
    // Arial's and Courier New's metrics in free faces (fonts-liberation2): left to fontconfig, a
    // missing family became whatever face the machine preferred that day, and texts ran out of
    // their boxes on one machine and not on another
    static const QHash<QString, QString> faces{{"arial", "Liberation Sans"}, {"courier new", "Liberation Mono"}};
    return faces.value(family.trimmed().toLower(), QStringLiteral("Liberation Sans"));
}

QFont reportQFont(const ReportFont& f)
{
    QFont font(reportFontFace(f.family));
    font.setStyleHint(font.family() == QLatin1String("Liberation Mono") ? QFont::Monospace : QFont::SansSerif);
    // unhinted, the advances scale with the device: what was measured is what is drawn
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPointSizeF(f.size > 0 ? f.size : 8);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

double reportLineHeightMm(const ReportFont& f)
{
    if (const QFontMetricsF* m = metrics(f))
        return m->lineSpacing() / kDpi * 25.4;
    return f.size * 1.2 / 72.0 * 25.4;
}

double reportTextWidthMm(const ReportFont& f, const QString& text)
{
    if (const QFontMetricsF* m = metrics(f))
        return m->horizontalAdvance(text) / kDpi * 25.4;
    return text.size() * f.size * 0.6 / 72.0 * 25.4;
}

namespace {

// Longest start of `text` that fits `widthMm`, at least one character. Probes double then halve,
// so breaking a long unbroken word costs n log n instead of measuring every shorter prefix.
qsizetype fittingPrefix(const ReportFont& font, QStringView text, double widthMm)
{
    auto fits = [&](qsizetype n) { return reportTextWidthMm(font, text.left(n).toString()) <= widthMm; };
    qsizetype lo = 1, hi = 2;
    while (hi < text.size() && fits(hi)) { lo = hi; hi *= 2; }
    if (hi >= text.size()) {
        if (fits(text.size())) return text.size();
        hi = text.size();
    }
    while (hi - lo > 1) {
        const qsizetype mid = lo + (hi - lo) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

}  // namespace

QStringList reportWrapText(const ReportFont& font, const QString& text, double widthMm)
{
    QStringList out;
    for (const QString& paragraph : text.split('\n')) {
        if (widthMm <= 0 || reportTextWidthMm(font, paragraph) <= widthMm) {
            out << paragraph;
            continue;
        }
        QString line;
        for (const QString& word : paragraph.split(' ')) {
            const QString candidate = line.isEmpty() ? word : line + ' ' + word;
            if (reportTextWidthMm(font, candidate) <= widthMm) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                out << line;
            for (qsizetype at = 0;;) {
                const qsizetype n = fittingPrefix(font, QStringView(word).mid(at), widthMm);
                if (at + n >= word.size()) {
                    line = word.mid(at);
                    break;
                }
                out << word.mid(at, n);
                at += n;
            }
        }
        out << line;
    }
    return out;
}

QStringList reportWrapChars(const QString& text, int width)
{
    QStringList out;
    for (const QString& paragraph : text.split('\n')) {
        if (width <= 0 || paragraph.size() <= width) {
            out << paragraph;
            continue;
        }
        QString line;
        for (const QString& word : paragraph.split(' ')) {
            const QString candidate = line.isEmpty() ? word : line + ' ' + word;
            if (candidate.size() <= width) { line = candidate; continue; }
            if (!line.isEmpty()) out << line;
            qsizetype at = 0;
            for (; word.size() - at > width; at += width) out << word.mid(at, width);
            line = word.mid(at);
        }
        out << line;
    }
    return out;
}

namespace {

constexpr double kFitEps = 1e-6;

bool isFigure(const QString& text)
{
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
}

ReportFittedText layOut(const ReportFont& font, const QString& text, double widthMm, bool wrap)
{
    ReportFittedText out{font, {}, {}};
    for (const QString& paragraph : text.split('\n')) {
        // the same breaks the page's layout reckoned a stretching memo's height with
        const QStringList lines = wrap ? reportWrapText(font, paragraph, widthMm) : QStringList{paragraph};
        out.lines << lines;
        for (qsizetype i = 0; i < lines.size(); ++i)
            out.continued << (i + 1 < lines.size());
    }
    return out;
}

bool fitsBox(const ReportFittedText& t, const QSizeF& box)
{
    // one line is always room enough: a short box shows its line whole, past its edges if need be
    const int room = qMax(1, int(std::floor(box.height() / reportLineHeightMm(t.font) + kFitEps)));
    if (t.lines.size() > room)
        return false;
    return std::all_of(t.lines.cbegin(), t.lines.cend(),
                       [&](const QString& l) { return reportTextWidthMm(t.font, l) <= box.width() + kFitEps; });
}

}  // namespace

ReportFittedText reportFitText(const ReportFont& templateFont, const QString& text, const QSizeF& boxMm, bool wordWrap)
{
    ReportFont font = templateFont;
    if (font.size <= 0)
        font.size = 8;  // as reportQFont draws it
    // most texts are one line that fits: measured once
    if (!text.contains('\n') && reportTextWidthMm(font, text) <= boxMm.width() + kFitEps)
        return ReportFittedText{font, {text}, {false}};
    const bool wrap = wordWrap && !isFigure(text);
    ReportFittedText fitted = layOut(font, text, boxMm.width(), wrap);
    if (boxMm.width() <= 0 || fitsBox(fitted, boxMm))
        return fitted;
    // the largest size, in tenths of a point, at which it fits
    ReportFont smaller = font;
    int lo = 1, hi = int(std::ceil(font.size * 10)) - 1;
    ReportFittedText best;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        smaller.size = mid / 10.0;
        ReportFittedText tried = layOut(smaller, text, boxMm.width(), wrap);
        if (fitsBox(tried, boxMm)) {
            best = std::move(tried);
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (best.lines.isEmpty()) {  // not even at a tenth of a point: the smallest there is
        smaller.size = 0.1;
        best = layOut(smaller, text, boxMm.width(), wrap);
    }
    return best;
}

}  // namespace vcl
