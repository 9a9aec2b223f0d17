#pragma once
// Output of a prepared report: painting on any QPainter (preview, printer, PDF), the bytes of its
// PDF and text files (written by whoever chose the file), and the raw bytes of dot-matrix pages
// for a printer queue.

#include "report/PreparedReport.h"

#include <QSizeF>
#include <QString>

#include <chrono>
#include <functional>

class QPainter;
class QPrinter;

namespace vcl {

// Page size in millimetres (dot-matrix pages: their character grid at the template's pitch).
QSizeF reportPageSizeMm(const PreparedReport& report, int page);
// Paints one page with its top left at the painter's origin, at the given device pixels per mm.
void paintReportPage(QPainter& painter, const PreparedReport& report, int page, double pixelsPerMm);

// Told after each page written (pages written, pages in all); false stops the writing.
using ReportWriteProgress = std::function<bool(int written, int total)>;

// The PDF of every copy of the report, one after the other; empty when the progress stopped it.
QByteArray reportPdf(const PreparedReport& report, int copies = 1, const ReportWriteProgress& progress = {});
// Plain text in UTF-8 (graphic pages on a character grid, dot-matrix pages as printed, no control
// codes).
QByteArray reportText(const PreparedReport& report);
// Dot-matrix bytes with their control codes, as a file for a raw printer.
QByteArray reportRaw(const PreparedReport& report);
// Prints on a configured printer; copies < 1 takes the report's own number of copies.
bool printReport(const PreparedReport& report, QPrinter& printer, int copies = 0);
// How long `lp` may take to hand the bytes to the queue before it is ended.
inline constexpr std::chrono::milliseconds RawPrinterLimit = std::chrono::seconds(30);

// Sends dot-matrix bytes to a raw CUPS queue (`lp -o raw`); an empty queue name is the default printer.
// An `lp` still running past `limit` is asked to end (SIGTERM), and killed only past a further bound;
// `endedWhenAsked`, when given, is then set to whether it ended when asked.
bool sendRawToPrinter(const QByteArray& bytes, const QString& queue, QString* error = nullptr,
                      std::chrono::milliseconds limit = RawPrinterLimit, bool* endedWhenAsked = nullptr);

}  // namespace vcl
