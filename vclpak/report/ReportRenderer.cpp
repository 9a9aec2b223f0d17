/*
 * Paints prepared report pages through QPainter and turns reports into PDF, text or printer bytes,
 * or sends raw bytes to a print queue. reportPdf and printReport both work out pixels per
 * millimetre from their device's resolution and call paintReportPage for one page after another,
 * so both outputs share the same drawing code. Page geometry is kept in millimetres and scaled
 * only at the moment of drawing. Dot matrix reports are painted as rows of text on a character
 * grid instead of as objects. sendRawToPrinter stands apart from the painting and feeds ready
 * bytes to the lp command.
 */
#include "report/ReportRenderer.h"

#include "report/ReportText.h"

#include "EsperaProcesso.h"
#include "Sinais.h"

#include <QFile>
#include <QFontDatabase>
#include <QPageSize>
#include <QPainter>
#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>

#include <cmath>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace vcl {

namespace {

// Taken off both sides of a box: a 20 x 5 mm memo leaves 19 x 4.5 mm for its text.
constexpr double kPadXMm = 0.5, kPadYMm = 0.25;  // inside a memo's frame, as the layout reckons

// Line widths are in points: 1 pt at 600 dpi (23.62 px per mm) gives a pen of about 8.3 px, and no
// pen is thinner than 1 px. A double line gets a solid pen here, because drawLine makes the second
// stroke.
QPen penFor(const PreparedObject& o, double pxPerMm)
{
    QPen pen(o.color);
    pen.setWidthF(qMax(1.0, o.lineWidth / 72.0 * 25.4 * pxPerMm));
    switch (o.lineStyle) {
    case ReportLineStyle::Dash: pen.setStyle(Qt::DashLine); break;
    case ReportLineStyle::Dot: pen.setStyle(Qt::DotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    return pen;
}

// The line runs from the top left to the bottom right of the rectangle, so zero height gives a
// horizontal line and zero width a vertical one. The pen set here stays on the painter.
void drawLine(QPainter& p, const PreparedObject& o, const QRectF& r, double pxPerMm)
{
    const QPen pen = penFor(o, pxPerMm);
    p.setPen(pen);
    const QLineF line(r.topLeft(), r.bottomRight());
    p.drawLine(line);
    if (o.lineStyle == ReportLineStyle::Double) {
        // The strokes' centres lie two pen widths apart, which leaves one pen width of blank
        // between them. The second stroke falls below a horizontal line and to the right of a
        // vertical one.
        const double gap = pen.widthF() * 2;
        const bool horizontal = std::fabs(r.height()) < std::fabs(r.width());
        p.drawLine(line.translated(horizontal ? 0 : gap, horizontal ? gap : 0));
    }
}

// The fill goes first so that the sides are drawn over it.
void drawFrame(QPainter& p, const PreparedObject& o, const QRectF& r, double pxPerMm)
{
    if (o.fill.isValid()) p.fillRect(r, o.fill);
    auto side = [&](QPointF a, QPointF b) {
        PreparedObject l = o;
        drawLine(p, l, QRectF(a, b), pxPerMm);
    };
    if (o.frame & FrameTop) side(r.topLeft(), r.topRight());
    if (o.frame & FrameBottom) side(r.bottomLeft(), r.bottomRight());
    if (o.frame & FrameLeft) side(r.topLeft(), r.bottomLeft());
    if (o.frame & FrameRight) side(r.topRight(), r.bottomRight());
}

// The font size follows from the cell width: a cell of 2.54 mm gives 2.54 / 0.602 / 25.4 * 72,
// about 11.96 pt.
QFont monospaceFor(double cellWidthMm)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setStyleHint(QFont::Monospace);
    f.setFamily("DejaVu Sans Mono");
    // advance of a monospace glyph is about 0.6 em
    f.setPointSizeF(cellWidthMm / 0.602 / 25.4 * 72.0);
    return f;
}

// A memo's text inside its box (device units), laid out to show whole: the lines come from the
// same measures the page was laid out with, so no device wraps or cuts them differently.
void drawText(QPainter& p, const PreparedObject& o, const QRectF& box, double pxPerMm)
{
    const QRectF r = box.adjusted(kPadXMm * pxPerMm, kPadYMm * pxPerMm, -kPadXMm * pxPerMm, -kPadYMm * pxPerMm);
    // The fit works in millimetres, hence the division. Drawing and measuring below use the font
    // it returns, not the object's own.
    const ReportFittedText fit = reportFitText(o.font, o.text, r.size() / pxPerMm, o.wordWrap);
    QFont font = reportQFont(fit.font);
    p.setFont(font);
    // fitted already: Qt need not clip (a clip around every text cost a third of the PDF's time)
    const int horizontal = int(o.align & Qt::AlignHorizontal_Mask);
    // A single line needs no block placement, so Qt applies both alignments itself.
    if (fit.lines.size() == 1) {
        p.drawText(r, int(o.align) | Qt::TextDontClip, fit.lines.front());
        return;
    }
    const double lineHeight = reportLineHeightMm(fit.font) * pxPerMm;
    const double height = lineHeight * double(fit.lines.size());
    double top = r.top();
    // Places the lines as one block: three lines of 4 in a box 20 high start 8 below the top when
    // bottom aligned, 4 when centred.
    if (o.align & Qt::AlignBottom) top = r.bottom() - height;
    else if (o.align & Qt::AlignVCenter) top = r.top() + (r.height() - height) / 2;
    for (qsizetype i = 0; i < fit.lines.size(); ++i) {
        const QString& line = fit.lines[i];
        const QRectF lineRect(r.left(), top + double(i) * lineHeight, r.width(), lineHeight);
        const qsizetype blanks = line.count(' ');
        // Only a line that continues into the next is stretched, so a paragraph's last line keeps
        // its natural spacing. The test for blanks also prevents a division by zero below.
        if ((horizontal & Qt::AlignJustify) && fit.continued[i] && blanks > 0) {
            // a justified line ends at the right edge: the room left goes between its words
            const double room = r.width() - reportTextWidthMm(fit.font, line) * pxPerMm;
            QFont spaced = font;
            // With 30 px left and 3 blanks, each blank grows by 10 px.
            spaced.setWordSpacing(room / double(blanks));
            p.setFont(spaced);
            p.drawText(lineRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, line);
            p.setFont(font);
            continue;
        }
        const int lineAlign = horizontal & Qt::AlignJustify ? Qt::AlignLeft : horizontal;
        p.drawText(lineRect, lineAlign | Qt::AlignTop | Qt::TextDontClip, line);
    }
}

}  // namespace

// In a dot matrix report the page size counts characters and lines, and positive settings of the
// report take precedence over it. 80 columns of 2.54 mm make a page 203.2 mm wide.
QSizeF reportPageSizeMm(const PreparedReport& report, int page)
{
    const QSizeF size = report.pages.at(size_t(page)).size;
    if (!report.isDotMatrix()) return size;
    const QSizeF cell = report.unitSize();
    const int columns = report.dotMatrix.columns > 0 ? report.dotMatrix.columns : int(size.width());
    const int lines = report.dotMatrix.lines > 0 ? report.dotMatrix.lines : int(size.height());
    return QSizeF(columns * cell.width(), lines * cell.height());
}

// The scale must match the painter's device, since fonts sized in points follow the device's
// resolution while positions follow pxPerMm. The painter's state is saved and restored around the
// page.
void paintReportPage(QPainter& p, const PreparedReport& report, int pageIndex, double pxPerMm)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    if (report.isDotMatrix()) {
        const QSizeF cell = report.unitSize();
        QFont font = monospaceFor(cell.width());
        p.setFont(font);
        p.setPen(Qt::black);
        const QStringList lines = report.pageLines(pageIndex);
        for (int i = 0; i < lines.size(); ++i) {
            const QRectF r(0, i * cell.height() * pxPerMm, lines[i].size() * cell.width() * pxPerMm, cell.height() * pxPerMm);
            p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, lines[i]);
        }
        p.restore();
        return;
    }
    const PreparedPage& page = report.pages.at(size_t(pageIndex));
    for (const PreparedObject& o : page.objects) {
        const QRectF r(o.rect.left() * pxPerMm, o.rect.top() * pxPerMm, o.rect.width() * pxPerMm, o.rect.height() * pxPerMm);
        switch (o.kind) {
        case PreparedObject::Kind::Line:
            drawLine(p, o, r, pxPerMm);
            break;
        case PreparedObject::Kind::Rect:
            drawFrame(p, o, r, pxPerMm);
            break;
        case PreparedObject::Kind::Picture:
            if (!o.image.isNull()) {
                QRectF target = r;
                if (o.keepAspect) {
                    // The picture keeps its proportions and sits at the top left: 200 x 100 in a
                    // 300 x 300 box is drawn 300 x 150.
                    QSizeF s = QSizeF(o.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                    target = QRectF(r.topLeft(), s);
                }
                p.drawImage(target, o.image);
            }
            if (o.frame) drawFrame(p, o, r, pxPerMm);
            break;
        case PreparedObject::Kind::Text: {
            if (o.fill.isValid() || o.frame) drawFrame(p, o, r, pxPerMm);
            if (o.text.isEmpty())
                break;  // a blank line of a table: nothing to lay out
            // Must come after drawFrame, which leaves the pen of the frame on the painter.
            p.setPen(o.color);
            if (o.rotation != 0) {
                p.save();
                // Qt's positive angles turn clockwise, so the minus sign turns the text
                // counterclockwise. At 90 degrees the text runs upwards from the bottom left
                // corner, which is why the box is passed with width and height swapped.
                p.translate(r.bottomLeft());
                p.rotate(-o.rotation);
                drawText(p, o, QRectF(0, 0, r.height(), r.width()), pxPerMm);
                p.restore();
            } else {
                drawText(p, o, r, pxPerMm);
            }
            break;
        }
        }
    }
    p.restore();
}

// Qt's PDF writer takes buffers of tens of megabytes for every page it compresses. With glibc's
// default thresholds each page mapped them afresh and gave them back, and the page faults cost more
// than the drawing: a thousand payslips took twice as long. They stay in the heap instead.
static void keepPdfBuffersInHeap()
{
#ifdef __GLIBC__
    // The static initializer runs once per process, however many reports are written; the
    // thresholds apply to the whole process.
    static const bool once = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
        return true;
    }();
    Q_UNUSED(once);
#endif
}

// Copies are written out as repeated pages, in collated order: 2 copies of 3 pages give 1 2 3 1 2
// 3. Fewer than one copy counts as one, and a progress callback returning false ends the work with
// an empty result.
QByteArray reportPdf(const PreparedReport& report, int copies, const ReportWriteProgress& progress)
{
    keepPdfBuffersInHeap();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block makes the painter and then the writer go away before the buffer is read,
        // because the end of the PDF is written only when painting finishes.
        QPdfWriter writer(&buffer);
        writer.setTitle(report.title);
        writer.setCreator("Folha");
        writer.setResolution(600);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        if (report.pageCount() > 0)
            writer.setPageSize(QPageSize(reportPageSizeMm(report, 0), QPageSize::Millimeter));
        QPainter painter(&writer);
        const double pxPerMm = writer.resolution() / 25.4;
        const int total = report.pageCount() * qMax(1, copies);
        for (int n = 0; n < total; ++n) {
            // Without pages the total is zero and the loop never runs, so this never divides by
            // zero.
            const int i = n % report.pageCount();
            if (n > 0) {
                // The size has to be set before newPage, as it takes effect from the next page
                // started.
                writer.setPageSize(QPageSize(reportPageSizeMm(report, i), QPageSize::Millimeter));
                writer.newPage();
            }
            paintReportPage(painter, report, i, pxPerMm);
            if (progress && !progress(n + 1, total)) {
                painter.end();
                return {};
            }
        }
    }
    return buffer.data();
}

QByteArray reportText(const PreparedReport& report) { return report.toText().toUtf8() + '\n'; }

QByteArray reportRaw(const PreparedReport& report) { return report.toPrinterBytes(); }

// Unlike reportPdf, this paints the pages once and leaves the copies to the printer; a count of
// zero or less takes the report's own.
bool printReport(const PreparedReport& report, QPrinter& printer, int copies)
{
    keepPdfBuffersInHeap();  // the print system is handed a PDF too
    // Puts the origin at the corner of the paper instead of the printable area, so positions count
    // from the page's edge.
    printer.setFullPage(true);
    printer.setDocName(report.title);
    printer.setCopyCount(copies > 0 ? copies : report.copies);
    if (report.pageCount() > 0)
        printer.setPageSize(QPageSize(reportPageSizeMm(report, 0), QPageSize::Millimeter));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double pxPerMm = printer.resolution() / 25.4;
    for (int i = 0; i < report.pageCount(); ++i) {
        if (i > 0) printer.newPage();
        paintReportPage(painter, report, i, pxPerMm);
    }
    return painter.end();
}

// The raw option makes the print system pass the bytes on unfiltered, and an empty queue name
// leaves the choice to lp's default. endedWhenAsked is written only when the wait fails, so the
// caller must give it a starting value.
bool sendRawToPrinter(const QByteArray& bytes, const QString& queue, QString* error, std::chrono::milliseconds limit,
                      bool* endedWhenAsked)
{
    QStringList args{"-o", "raw"};
    if (!queue.isEmpty()) args << "-d" << queue;
    QProcess lp;
    // The program reads SIGTERM on a thread of its own, blocked elsewhere: lp must not inherit that.
    lp.setChildProcessModifier(DesbloqueiaSinaisNoFilho);
    lp.start("lp", args);
    if (!lp.waitForStarted(5000)) {
        if (error) *error = "não foi possível iniciar o lp";
        return false;
    }
    lp.write(bytes);
    // lp reads its input to the end, so it would keep waiting if the channel stayed open. Qt still
    // delivers the pending bytes before closing.
    lp.closeWriteChannel();
    TEncerramento ending = TEncerramento::JaTinhaTerminado;
    if (!EsperaFimProcesso(lp, limit, {}, &ending)) {
        if (endedWhenAsked) *endedWhenAsked = ending != TEncerramento::Morto;
        if (error) *error = MensagemEsperaEsgotada("lp", limit, "envio à fila de impressão");
        return false;
    }
    // The exit code means something only after a normal exit, so a crash is tested first.
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        if (error) *error = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        return false;
    }
    return true;
}

}  // namespace vcl
