#pragma once
// A report template as data: pages, bands and objects read from a declarative JSON file (see
// docs of the report engine). Positions are millimetres from the band's top left, or columns and
// lines on dot-matrix templates. The Report works on its own copy, so code may change bands,
// groups and memos by name before printing without touching the loaded template.

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace vcl {

enum class ReportUnit { Millimetre, Character };

struct ReportFont {
    QString family = "Arial";
    double size = 8;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const ReportFont&) const = default;
};

enum class ReportObjectType { Memo, Line, Rect, Picture, CrossTab, SubReport };
enum class ReportLineStyle { Solid, Dash, Dot, Double };
enum ReportFrameSide { FrameNone = 0, FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };
enum class ReportStretch { None, Text, Band };

struct ReportObject {
    ReportObjectType type = ReportObjectType::Memo;
    QString name;
    double x = 0, y = 0, width = 0, height = 0;
    bool visible = true;
    QString visibleIf;  // expression; hidden when false

    // memo
    QString text;        // "[FIELD]", "[VAR]", "[FUNC(args)]" between literal text
    QString format;      // display format of every expression of the memo
    QString mask;        // Delphi edit mask applied to every expression of the memo
    ReportFont font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
    ReportStretch stretch = ReportStretch::None;
    bool upperCase = false;
    bool hideZeros = false;
    int rotation = 0;  // 90: vertical side titles
    QColor color = Qt::black;
    QColor fill;  // invalid: transparent

    // frames, lines and boxes
    int frame = FrameNone;
    double lineWidth = 0.5;  // points
    ReportLineStyle lineStyle = ReportLineStyle::Solid;
    QChar lineChar;  // dot-matrix rules: '-' or '=' (default by style)

    // picture: a resource or file path, a column holding the image bytes, or an image set by code
    QString picture;
    QString pictureField;
    QImage image;
    bool keepAspect = true;

    // cross table filled by code: first row and column are headings
    std::vector<QStringList> cells;
    double cellWidth = 20, cellHeight = 5;

    // subreport: the name of a page marked "subreport"
    QString subreport;
};

enum class ReportBandType {
    ReportTitle, ReportSummary, PageHeader, PageFooter,
    Data, Header, Footer, GroupHeader, GroupFooter, Child
};

struct ReportGroup;

struct ReportBand {
    ReportBandType type = ReportBandType::Data;
    QString name;
    double height = 0;
    std::vector<ReportObject> objects;
    bool visible = true;
    QString visibleIf;
    bool startNewPage = false;
    bool allowSplit = false;        // may split across pages when taller than the space left
    bool reprintOnNewPage = false;  // data headers: printed again at the top of each page
    bool printOnFirstPage = true;   // page header and footer
    bool printOnLastPage = true;
    std::vector<ReportBand> child;  // zero or one child band, printed right after this one

    // data bands
    QString dataset;
    int rowCount = -1;                   // a band of N empty rows when no dataset is given
    QHash<QString, QString> masterLink;  // detail column -> master column
    int columns = 1;                     // labels across: width and gap of each column
    double columnWidth = 0;
    double columnGap = 0;
    bool keepTogether = false;           // a row with its details is not split over two pages
    std::vector<ReportBand> header;      // zero or one
    std::vector<ReportBand> footer;      // zero or one
    std::vector<ReportGroup> groups;     // outermost first
    std::vector<ReportBand> details;     // data bands printed for each row of this one

    ReportBand* childBand() { return child.empty() ? nullptr : &child.front(); }
};

struct ReportGroup {
    QString name;
    QString condition;  // expression; empty: one group over all rows
    bool startNewPage = false;
    bool keepTogether = false;
    bool reprintOnNewPage = false;
    std::vector<ReportBand> header;  // zero or one
    std::vector<ReportBand> footer;  // zero or one
};

struct ReportPage {
    QString name;
    QSizeF paper{210, 297};  // mm; columns x lines on dot-matrix templates
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    bool landscape = false;
    bool printIfEmpty = true;  // false: left out when its data bands print no row
    bool subreport = false;    // laid out only inside a subreport object
    bool frame = false;        // a box drawn around the page within its margins
    bool visible = true;
    QString visibleIf;
    std::vector<ReportBand> bands;

    QSizeF size() const { return landscape ? QSizeF(paper.height(), paper.width()) : paper; }
};

struct ReportDotMatrix {
    int columns = 0;     // 120 or 132
    int lines = 66;      // form length
    double cpi = 12;     // characters per inch, for preview and PDF
    double lpi = 6;      // lines per inch
    QByteArray init;     // printer control codes sent before the first page
    QByteArray finish;   // sent after the last page
    bool formFeed = false;  // form feed after each page instead of relying on the form length
    bool latin1 = false;    // default: plain ASCII, accents removed
};

struct ReportVariable {
    enum class Type { Text, Number, Date, Boolean, Any };
    QString name;
    Type type = Type::Any;
    QVariant value;
};

// How many subreports inside subreports a template may hold; the printing stops there too.
constexpr int kReportSubreportLevels = 8;
// How many bands inside bands (a child, a header or footer, a detail) a template may hold: loading
// and printing walk them by recursion.
constexpr int kReportBandLevels = 32;

struct ReportTemplate {
    QString name;
    QString title;
    ReportUnit unit = ReportUnit::Millimetre;
    ReportDotMatrix dotMatrix;
    int copies = 1;
    int tag = 0;
    std::vector<ReportVariable> variables;
    std::vector<ReportPage> pages;

    bool isDotMatrix() const { return unit == ReportUnit::Character; }

    // The page a subreport or a script names: the last one of that name, letters compared by their
    // case folding (so "k" and the Kelvin sign are one name); -1 for an empty name or none.
    // The load check and the printing find pages only through here.
    int pageIndex(const QString& name) const;

    // Reads a template; on failure returns false and tells why in error. A template that names a
    // "parent" (one of the program's own, ":/reports/...") is that template with its own values
    // over it: pages, bands, objects and variables matched by name, the others added.
    bool loadJson(const QByteArray& json, QString* error = nullptr);
    // A file or a Qt resource (":/reports/CidadesCon.json").
    bool loadFile(const QString& path, QString* error = nullptr);
};

}  // namespace vcl
