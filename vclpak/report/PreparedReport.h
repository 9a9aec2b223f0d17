#pragma once
// A prepared report: pages of positioned objects with their final texts. Tests read it; the
// renderers paint it to a QPainter (preview, printer, PDF) or write it as text; dot-matrix
// reports are grids of characters with the printer's control codes.

#include "report/ReportTemplate.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

namespace vcl {

struct PreparedObject {
    enum class Kind { Text, Line, Rect, Picture };
    Kind kind = Kind::Text;
    QString name;      // the template object's name, when it has one
    QRectF rect;       // page coordinates: mm, or columns and lines on dot-matrix pages
    QString text;
    ReportFont font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    int rotation = 0;
    QColor color = Qt::black;
    QColor fill;
    int frame = FrameNone;
    double lineWidth = 0.5;  // points
    ReportLineStyle lineStyle = ReportLineStyle::Solid;
    QChar lineChar = '-';
    QImage image;
    bool keepAspect = true;
};

struct PreparedPage {
    QSizeF size;  // mm, or columns x lines
    std::vector<PreparedObject> objects;

    // Texts of the page's text objects in reading order (top to bottom, left to right).
    QStringList texts() const;
    // The first object with that name, or nullptr.
    const PreparedObject* find(const QString& name) const;
    std::vector<const PreparedObject*> findAll(const QString& name) const;
};

class PreparedReport {
public:
    QString name;
    QString title;
    ReportUnit unit = ReportUnit::Millimetre;
    ReportDotMatrix dotMatrix;
    int copies = 1;
    int dataRows = 0;  // rows printed by data bands: zero means "no data"
    std::vector<PreparedPage> pages;
    QStringList messages;  // problems met while preparing (unknown names, functions)
    // Why the preparation stopped before the end, its pages dropped: a bound the report passed
    // ("O relatório passa de 10.000 páginas"), or the clerk cancelled it (cancelled set).
    QString stopped;
    bool cancelled = false;

    int pageCount() const { return int(pages.size()); }
    bool isDotMatrix() const { return unit == ReportUnit::Character; }
    // Size of one unit in mm: 1 for graphic reports, the character cell for dot-matrix ones.
    QSizeF unitSize() const;

    // Dot-matrix: each page as exactly `lines` lines of `columns` characters.
    QStringList pageLines(int page) const;
    // Plain text: the dot-matrix grid, or graphic pages laid out on a character grid; pages
    // separated by a form feed.
    QString toText() const;
    // Dot-matrix: the bytes for the printer (control codes, pages, CR LF line ends).
    QByteArray toPrinterBytes() const;
};

}  // namespace vcl
