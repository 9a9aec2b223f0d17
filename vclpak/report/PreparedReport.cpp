#include "report/PreparedReport.h"

#include <algorithm>
#include <cmath>

namespace vcl {

namespace {

std::vector<const PreparedObject*> readingOrder(const PreparedPage& page)
{
    std::vector<const PreparedObject*> out;
    for (const PreparedObject& o : page.objects)
        if (o.kind == PreparedObject::Kind::Text)
            out.push_back(&o);
    std::stable_sort(out.begin(), out.end(), [](const PreparedObject* a, const PreparedObject* b) {
        if (std::fabs(a->rect.top() - b->rect.top()) > 0.01)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    return out;
}

// A position or size in whole cells, whatever the coordinate (a template's, or one code computed):
// within +-limite, NaN as 0.
int celula(double v, int limite)
{
    if (!(v == v)) return 0;
    return int(std::lround(std::clamp(v, -double(limite), double(limite))));
}

// Writes text into a row of the grid from a column, clipped to the row.
void put(QString& row, int col, const QString& text)
{
    for (int i = 0; i < text.size(); ++i) {
        const int c = col + i;
        if (c >= 0 && c < row.size())
            row[c] = text[i];
    }
}

QString aligned(const QString& text, int width, Qt::Alignment align)
{
    if (width <= 0) return text;
    QString t = text.left(width);
    if (align & Qt::AlignRight) return t.rightJustified(width);
    if (align & Qt::AlignHCenter) {
        const int pad = (width - t.size()) / 2;
        return (QString(pad, ' ') + t).leftJustified(width);
    }
    return t.leftJustified(width);
}

QByteArray encode(const QString& text, bool latin1)
{
    if (latin1)
        return text.toLatin1();
    QByteArray out;
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    for (QChar c : decomposed) {
        if (c.unicode() < 128) out += char(c.unicode());
        else if (c.category() == QChar::Mark_NonSpacing) continue;
        else out += '?';
    }
    return out;
}

}  // namespace

QStringList PreparedPage::texts() const
{
    QStringList out;
    for (const PreparedObject* o : readingOrder(*this))
        out << o->text;
    return out;
}

const PreparedObject* PreparedPage::find(const QString& name) const
{
    for (const PreparedObject& o : objects)
        if (o.name.compare(name, Qt::CaseInsensitive) == 0)
            return &o;
    return nullptr;
}

std::vector<const PreparedObject*> PreparedPage::findAll(const QString& name) const
{
    std::vector<const PreparedObject*> out;
    for (const PreparedObject& o : objects)
        if (o.name.compare(name, Qt::CaseInsensitive) == 0)
            out.push_back(&o);
    return out;
}

QSizeF PreparedReport::unitSize() const
{
    if (!isDotMatrix())
        return QSizeF(1, 1);
    return QSizeF(25.4 / dotMatrix.cpi, 25.4 / dotMatrix.lpi);
}

QStringList PreparedReport::pageLines(int pageIndex) const
{
    const PreparedPage& page = pages.at(size_t(pageIndex));
    const int columns = dotMatrix.columns > 0 ? dotMatrix.columns : int(page.size.width());
    const int lines = dotMatrix.lines > 0 ? dotMatrix.lines : int(page.size.height());
    QStringList grid;
    for (int i = 0; i < lines; ++i)
        grid << QString(columns, ' ');
    auto row = [&](int r) -> QString* { return r >= 0 && r < lines ? &grid[r] : nullptr; };
    // nothing drawn reaches beyond the grid, however far its coordinates go
    const int limite = qMax(columns, lines) + 1;
    for (const PreparedObject& o : page.objects) {
        const int x = celula(o.rect.left(), limite);
        const int y = celula(o.rect.top(), limite);
        const int w = celula(o.rect.width(), limite);
        const int h = qMax(1, celula(o.rect.height(), limite));
        switch (o.kind) {
        case PreparedObject::Kind::Text: {
            const QStringList textLines = o.text.split('\n');
            for (int i = 0; i < textLines.size() && i < h; ++i)
                if (QString* r = row(y + i))
                    put(*r, x, aligned(textLines[i], w, o.align));
            break;
        }
        case PreparedObject::Kind::Line:
            if (w > 0) {
                if (QString* r = row(y)) put(*r, x, QString(w, o.lineChar));
            } else {
                for (int i = 0; i < h; ++i)
                    if (QString* r = row(y + i)) put(*r, x, "|");
            }
            break;
        case PreparedObject::Kind::Rect:
            if (o.frame & FrameTop) if (QString* r = row(y)) put(*r, x, QString(w, o.lineChar));
            if (o.frame & FrameBottom) if (QString* r = row(y + h - 1)) put(*r, x, QString(w, o.lineChar));
            for (int i = 0; i < h; ++i) {
                if (QString* r = row(y + i)) {
                    if (o.frame & FrameLeft) put(*r, x, "|");
                    if (o.frame & FrameRight) put(*r, x + w - 1, "|");
                }
            }
            break;
        case PreparedObject::Kind::Picture:
            break;
        }
    }
    return grid;
}

QString PreparedReport::toText() const
{
    QStringList out;
    for (int p = 0; p < pageCount(); ++p) {
        QStringList lines;
        if (isDotMatrix()) {
            lines = pageLines(p);
        } else {
            // graphic page on a character grid: one text line per distinct top, columns of 1.9 mm
            const double cell = 1.9;
            const PreparedPage& page = pages[size_t(p)];
            std::vector<const PreparedObject*> items;
            for (const PreparedObject& o : page.objects)
                if ((o.kind == PreparedObject::Kind::Text && !o.text.isEmpty())
                    || (o.kind == PreparedObject::Kind::Line && o.rect.height() < 0.01 && o.rect.width() > 0))
                    items.push_back(&o);
            std::stable_sort(items.begin(), items.end(), [](auto a, auto b) {
                return a->rect.top() < b->rect.top() - 0.01;
            });
            // rows: objects whose tops lie within 1 mm of the row's first top
            std::vector<std::vector<const PreparedObject*>> rows;
            double rowTop = 0;
            for (const PreparedObject* o : items) {
                if (rows.empty() || o->rect.top() - rowTop > 1.0) {
                    rows.emplace_back();
                    rowTop = o->rect.top();
                }
                rows.back().push_back(o);
            }
            for (auto& r : rows) {
                std::stable_sort(r.begin(), r.end(), [](auto a, auto b) { return a->rect.left() < b->rect.left(); });
                QString current;
                for (const PreparedObject* o : r) {
                    // a line of text is a page wide at most, wherever an object claims to be
                    constexpr int larguraMaxima = 1000;
                    const int col = qMax(0, celula(o->rect.left() / cell, larguraMaxima));
                    const int width = qMax(0, celula(o->rect.width() / cell, larguraMaxima));
                    QString text = o->kind == PreparedObject::Kind::Line ? QString(width, o->lineChar)
                                                                         : o->text.split('\n').join(' ');
                    if (o->kind == PreparedObject::Kind::Text && width > text.size()) {
                        if (o->align & Qt::AlignRight) text = text.rightJustified(width);
                        else if (o->align & Qt::AlignHCenter) text = QString((width - text.size()) / 2, ' ') + text;
                    }
                    while (current.endsWith(' ')) current.chop(1);
                    // never write over the text before: keep one blank after it
                    const int start = qMax(col, current.isEmpty() ? 0 : current.size() + 1);
                    current = current.leftJustified(start) + text;
                }
                lines << current;
            }
            for (QString& l : lines) while (l.endsWith(' ')) l.chop(1);
        }
        out << lines.join('\n');
    }
    return out.join("\n\f");
}

QByteArray PreparedReport::toPrinterBytes() const
{
    // a thousand payslips make megabytes: grown line by line, the buffer was copied and remapped
    // over and over
    qsizetype total = dotMatrix.init.size() + dotMatrix.finish.size();
    for (const PreparedPage& page : pages) {
        const qsizetype columns = dotMatrix.columns > 0 ? dotMatrix.columns : qsizetype(page.size.width());
        const qsizetype lines = dotMatrix.lines > 0 ? dotMatrix.lines : qsizetype(page.size.height());
        total += lines * (columns + 2) + 1;
    }
    QByteArray out;
    out.reserve(total);
    out += dotMatrix.init;
    for (int p = 0; p < pageCount(); ++p) {
        for (const QString& line : pageLines(p)) {
            out += encode(line, dotMatrix.latin1);
            out += "\r\n";
        }
        if (dotMatrix.formFeed)
            out += '\f';
    }
    out += dotMatrix.finish;
    return out;
}

}  // namespace vcl
