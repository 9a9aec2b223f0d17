#include "report/ReportText.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>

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

QFont reportQFont(const ReportFont& f)
{
    QFont font(f.family);
    const QString fam = f.family.toLower();
    if (fam.contains("courier") || fam.contains("mono"))
        font.setStyleHint(QFont::Monospace);
    else if (fam.contains("times"))
        font.setStyleHint(QFont::Serif);
    else
        font.setStyleHint(QFont::SansSerif);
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

}  // namespace vcl
