#include "report/Report.h"

#include "core/Currency.h"
#include "core/EditMask.h"
#include "report/ReportExpression.h"
#include "report/ReportFormat.h"
#include "report/ReportText.h"

#include <QDate>
#include <QFile>
#include <QImageReader>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vcl {

namespace {

constexpr double kPadX = 0.5;   // mm inside a memo's frame
constexpr double kPadY = 0.25;
constexpr double kEps = 0.001;

// What one preparation may lay out. A template passes its load within its limits and may still
// multiply them (three nested bands of a thousand rows, a band of thousands of objects on every
// row): far beyond any real report, and it would run the program out of time and memory.
constexpr int kMaxPaginas = 10000;
constexpr int kMaxLinhas = 1000000;
constexpr qint64 kMaxObjetos = 1000000;

// Thrown through the layout to stop it: a bound passed, or the clerk cancelled.
struct Interrupcao {
    QString motivo;
    bool cancelado = false;
};

QString milhares(qint64 n) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n); }

using AccKey = QPair<const void*, const void*>;  // aggregate call, band where it prints

struct Accumulator {
    QString function;
    ReportExprPtr argument;
    const ReportBand* feed = nullptr;
    qint64 count = 0;
    qint64 fed = 0;  // rows seen, nulls included
    bool currency = false, real = false;
    Currency csum;
    double dsum = 0;
    qint64 isum = 0;
    QVariant min, max;

    void reset()
    {
        count = fed = 0; currency = real = false; csum = Currency(); dsum = 0; isum = 0;
        min = max = QVariant();
    }
    void add(const QVariant& v)
    {
        if (function == "COUNT") { ++count; return; }
        ++fed;
        if (!v.isValid() || v.isNull()) return;
        ++count;
        if (function == "MIN" || function == "MAX") {
            if (!min.isValid() || reportCompare(v, min) < 0) min = v;
            if (!max.isValid() || reportCompare(v, max) > 0) max = v;
            return;
        }
        double d = 0; Currency c; bool isCur = false;
        if (!reportNumber(v, &d, &c, &isCur)) return;
        if (isCur) { currency = true; csum += c; }
        else if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float) { real = true; dsum += d; }
        else isum += qint64(d);
    }
    QVariant value() const
    {
        if (function == "COUNT") return count;
        if (function == "MIN") return min;
        if (function == "MAX") return max;
        // rows that held no value at all add up to no value, as in SQL: a total nobody
        // calculated prints blank, not 0,00 (no rows at all still sum to 0)
        if (fed > 0 && count == 0) return QVariant();
        QVariant sum;
        if (currency) sum = QVariant::fromValue(csum + Currency::fromInt(isum) + Currency::fromDouble(dsum));
        else if (real) sum = dsum + double(isum);
        else sum = isum;
        if (function != "AVG") return sum;
        if (count == 0) return QVariant();
        if (currency) return QVariant::fromValue(sum.value<Currency>() / count);
        return sum.toDouble() / double(count);
    }
};

struct Built {
    double height = 0;
    std::vector<PreparedObject> objects;  // band coordinates
};

struct ActiveRow {
    const ReportBand* band = nullptr;
    ReportDataSourcePtr source;
    int row = 0;
    // multi-column bands: the column of the next row and the current line of labels
    int column = 0;
    double lineTop = 0;
    double lineHeight = 0;
};

// A picture a template names: one of the program's own, or a regular file. The file is opened
// without blocking and looked at before it is read: a named pipe or a device at that name would
// hold the print for ever.
QImage figura(const QString& caminho, QString* erro)
{
    QImage img;
    if (caminho.startsWith(QLatin1String(":/"))) {
        img = QImage(caminho);
    } else {
        const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(fd);
            *erro = QString("figura não é um arquivo comum: %1").arg(caminho);
            return {};
        }
        if (fd >= 0) {
            QFile arquivo;
            if (arquivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
                QImageReader leitor(&arquivo);
                img = leitor.read();
            } else {
                ::close(fd);
            }
        }
    }
    if (img.isNull())
        *erro = QString("figura não encontrada: %1").arg(caminho);
    return img;
}

bool isAggregate(const QString& f)
{
    return f == "SUM" || f == "COUNT" || f == "AVG" || f == "MIN" || f == "MAX";
}

}  // namespace

class ReportEngine : public ReportExprContext {
public:
    explicit ReportEngine(Report& report) : m_report(report), m_tpl(report.m_template) {}

    void run(PreparedReport& out, int knownTotalPages)
    {
        m_out = &out;
        m_totalPages = knownTotalPages;
        out = PreparedReport();
        out.name = m_tpl.name;
        out.title = m_tpl.title;
        out.unit = m_tpl.unit;
        out.dotMatrix = m_tpl.dotMatrix;
        out.copies = m_tpl.copies;
        m_chars = m_tpl.isDotMatrix();
        // datasets stand on their first row until a band walks them (page headers read them)
        for (auto it = m_report.m_sources.cbegin(); it != m_report.m_sources.cend(); ++it)
            if (*it && (*it)->rowCount() > 0) m_cursors.insert(it.key(), {*it, 0});
        registerAggregates();
        try {
            for (const ReportPage& page : m_tpl.pages) {
                if (page.subreport || !page.visible || (!page.visibleIf.isEmpty() && !truth(page.visibleIf)))
                    continue;
                runPage(page);
            }
            if (m_hasPage)
                finishPage(true);
        } catch (const Interrupcao& i) {
            out.pages.clear();
            out.pages.shrink_to_fit();
            out.dataRows = 0;
            out.stopped = i.motivo;
            out.cancelled = i.cancelado;
        }
        out.messages = m_messages;
    }

    // ReportExprContext
    QVariant resolveName(const QString& name, bool* found) override;
    QVariant callFunction(const ReportExpr& call, bool* found) override;
    void reportError(const QString& message) override
    {
        if (!m_messages.contains(message))
            m_messages << message;
    }

private:
    Report& m_report;
    const ReportTemplate& m_tpl;
    PreparedReport* m_out = nullptr;
    bool m_chars = false;
    int m_totalPages = 0;
    QStringList m_messages;

    const ReportPage* m_page = nullptr;
    bool m_hasPage = false;
    bool m_titleDone = false;
    double m_left = 0, m_cursor = 0, m_bottom = 0, m_freshTop = 0;
    std::vector<const ReportBand*> m_reprint;
    std::vector<ActiveRow> m_stack;
    QHash<QString, QPair<ReportDataSourcePtr, int>> m_cursors;  // dataset -> current row
    const ReportBand* m_printing = nullptr;  // band whose objects are being evaluated
    PreparedPage* m_region = nullptr;        // subreport target, laid out without pages
    int m_subNivel = 0;                      // subreports being laid out inside one another

    QHash<AccKey, Accumulator> m_acc;
    QMultiHash<const void*, AccKey> m_feeds;   // data band -> its aggregates
    QMultiHash<const void*, AccKey> m_resets;  // data band start, group open or page -> aggregates
    const void* const kPageScope = &m_acc;
    QHash<QString, std::shared_ptr<std::vector<ReportTextPart>>> m_texts;
    QHash<QString, ReportExprPtr> m_exprs;
    QHash<QString, QImage> m_images;
    int m_linhas = 0;       // rows laid out, those laid out again included
    qint64 m_objetos = 0;   // objects built, likewise
    unsigned m_passos = 0;

    // ---- bounds and progress

    void avisa()
    {
        if (m_report.m_progress && !m_report.m_progress(int(m_out->pages.size()), m_linhas))
            throw Interrupcao{QStringLiteral("Impressão cancelada."), true};
    }

    // A step of the layout: the caller is told now and then, so a long print can be cancelled.
    void passo()
    {
        if ((++m_passos & 1023) == 0)
            avisa();
    }

    void contaLinha()
    {
        if (++m_linhas > kMaxLinhas)
            throw Interrupcao{QString("O relatório passa de %1 linhas").arg(milhares(kMaxLinhas))};
        passo();
    }

    void contaObjeto()
    {
        if (++m_objetos > kMaxObjetos)
            throw Interrupcao{QString("O relatório passa de %1 objetos").arg(milhares(kMaxObjetos))};
        passo();
    }

    // ---- expressions

    ReportExprPtr expr(const QString& text)
    {
        auto it = m_exprs.find(text);
        if (it != m_exprs.end()) return *it;
        QString err;
        ReportExprPtr e = parseReportExpression(text, &err);
        if (!e) reportError(err);
        m_exprs.insert(text, e);
        return e;
    }
    QVariant eval(const QString& text)
    {
        ReportExprPtr e = expr(text);
        return e ? evaluate(*e) : QVariant();
    }
    bool truth(const QString& text) { return reportTruth(eval(text)); }

    const std::vector<ReportTextPart>& textParts(const QString& text)
    {
        auto it = m_texts.find(text);
        if (it == m_texts.end()) {
            QString err;
            auto parts = std::make_shared<std::vector<ReportTextPart>>(parseReportText(text, &err));
            if (!err.isEmpty()) reportError(err);
            it = m_texts.insert(text, parts);
        }
        return **it;
    }

    QString memoText(const ReportObject& o)
    {
        QString out;
        for (const ReportTextPart& part : textParts(o.text)) {
            if (!part.expr) { out += part.literal; continue; }
            const QVariant v = evaluate(*part.expr);
            if (o.hideZeros) {
                double d = 0;
                if (reportNumber(v, &d) && d == 0) continue;
            }
            if (!o.mask.isEmpty()) out += EditMask(o.mask).printText(displayText(v));
            else if (!o.format.isEmpty()) out += formatValue(v, o.format);
            else out += displayText(v);
        }
        return o.upperCase ? out.toUpper() : out;
    }

    // ---- aggregates

    void collectAggregates(const ReportExpr& e, const ReportBand* owner, const ReportBand* feed, const void* reset)
    {
        if (e.kind == ReportExpr::Kind::Call && isAggregate(e.name)) {
            Accumulator a;
            a.function = e.name;
            if (!e.args.empty()) a.argument = e.args[0];
            a.feed = feed;
            if (e.args.size() > 1 && e.args[1]->kind == ReportExpr::Kind::Name) {
                if (const ReportBand* b = findDataBand(e.args[1]->name)) a.feed = b;
                else reportError(QString("banda desconhecida em %1: %2").arg(e.name, e.args[1]->name));
            }
            if (!a.feed) {
                reportError(QString("%1 fora de uma banda de dados").arg(e.name));
                return;
            }
            const AccKey key(&e, owner);
            if (!m_acc.contains(key)) {
                m_acc.insert(key, a);
                m_feeds.insert(a.feed, key);
                if (reset) m_resets.insert(reset, key);
            }
            return;
        }
        for (const auto& arg : e.args) collectAggregates(*arg, owner, feed, reset);
    }

    void collectBand(const ReportBand& b, const ReportBand* feed, const void* reset)
    {
        for (const ReportObject& o : b.objects) {
            if (o.type == ReportObjectType::Memo)
                for (const ReportTextPart& p : textParts(o.text))
                    if (p.expr) collectAggregates(*p.expr, &b, feed, reset);
            if (!o.visibleIf.isEmpty())
                if (ReportExprPtr e = expr(o.visibleIf)) collectAggregates(*e, &b, feed, reset);
        }
        if (!b.visibleIf.isEmpty())
            if (ReportExprPtr e = expr(b.visibleIf)) collectAggregates(*e, &b, feed, reset);
        for (const ReportBand& c : b.child) collectBand(c, feed, reset);
    }

    void collectData(const ReportBand& d)
    {
        collectBand(d, &d, &d);
        for (const ReportBand& h : d.header) collectBand(h, &d, &d);
        for (const ReportBand& f : d.footer) collectBand(f, &d, &d);
        for (const ReportGroup& g : d.groups) {
            for (const ReportBand& h : g.header) collectBand(h, &d, &g);
            for (const ReportBand& f : g.footer) collectBand(f, &d, &g);
        }
        for (const ReportBand& det : d.details) collectData(det);
    }

    void registerAggregates()
    {
        for (const ReportPage& p : m_tpl.pages) {
            const ReportBand* firstData = nullptr;
            for (const ReportBand& b : p.bands)
                if (b.type == ReportBandType::Data && !firstData) firstData = &b;
            for (const ReportBand& b : p.bands) {
                switch (b.type) {
                case ReportBandType::Data: collectData(b); break;
                case ReportBandType::PageHeader:
                case ReportBandType::PageFooter: collectBand(b, firstData, kPageScope); break;
                default: collectBand(b, firstData, nullptr); break;
                }
            }
        }
    }

    const ReportBand* findDataBand(const QString& name) const
    {
        std::function<const ReportBand*(const ReportBand&)> walk = [&](const ReportBand& b) -> const ReportBand* {
            if (b.type == ReportBandType::Data && b.name.compare(name, Qt::CaseInsensitive) == 0) return &b;
            for (const ReportBand& d : b.details) if (auto f = walk(d)) return f;
            return nullptr;
        };
        for (const ReportPage& p : m_tpl.pages)
            for (const ReportBand& b : p.bands)
                if (auto f = walk(b)) return f;
        return nullptr;
    }

    void resetAggregates(const void* scope)
    {
        for (auto it = m_resets.constFind(scope); it != m_resets.cend() && it.key() == scope; ++it)
            m_acc[it.value()].reset();
    }

    void feedAggregates(const ReportBand* band)
    {
        for (auto it = m_feeds.constFind(band); it != m_feeds.cend() && it.key() == band; ++it) {
            Accumulator& a = m_acc[it.value()];
            a.add(a.argument ? evaluate(*a.argument) : QVariant(true));
        }
    }

    // ---- building bands

    ReportRow currentRow() const
    {
        if (m_stack.empty()) return ReportRow();
        return ReportRow(m_stack.back().source.get(), m_stack.back().row);
    }

    bool bandVisible(const ReportBand& b)
    {
        auto cb = m_report.m_beforePrint.constFind(b.name.toUpper());
        if (!b.name.isEmpty() && cb != m_report.m_beforePrint.cend() && *cb)
            (*cb)(m_report, currentRow());
        if (!b.visible) return false;
        if (b.visibleIf.isEmpty()) return true;
        const ReportBand* saved = m_printing;
        m_printing = &b;
        const bool v = truth(b.visibleIf);
        m_printing = saved;
        return v;
    }

    QImage pictureOf(const ReportObject& o)
    {
        if (!o.image.isNull()) return o.image;
        if (!o.pictureField.isEmpty()) {
            const QVariant v = eval(o.pictureField);
            QImage img;
            if (v.metaType().id() == QMetaType::QImage) return v.value<QImage>();
            img.loadFromData(v.toByteArray());
            return img;
        }
        if (o.picture.isEmpty()) return QImage();
        auto it = m_images.find(o.picture);
        if (it == m_images.end()) {
            QString erro;
            const QImage img = figura(o.picture, &erro);
            if (!erro.isEmpty()) reportError(erro);
            it = m_images.insert(o.picture, img);
        }
        return *it;
    }

    PreparedObject base(const ReportObject& o, PreparedObject::Kind kind)
    {
        PreparedObject p;
        p.kind = kind;
        p.name = o.name;
        p.rect = QRectF(o.x, o.y, o.width, o.height);
        p.font = o.font;
        p.align = o.align;
        p.wordWrap = o.wordWrap;
        p.rotation = o.rotation;
        p.color = o.color;
        p.fill = o.fill;
        p.frame = o.frame;
        p.lineWidth = o.lineWidth;
        p.lineStyle = o.lineStyle;
        p.lineChar = o.lineChar;
        p.keepAspect = o.keepAspect;
        return p;
    }

    // Height a memo's text needs, and its text broken into lines where that matters.
    double memoHeight(PreparedObject& p, bool stretch)
    {
        if (m_chars) {
            QStringList lines = p.wordWrap ? reportWrapChars(p.text, int(std::lround(p.rect.width())))
                                           : p.text.split('\n');
            p.text = lines.join('\n');
            return stretch ? double(lines.size()) : p.rect.height();
        }
        if (!stretch) return p.rect.height();
        const QStringList lines = p.wordWrap ? reportWrapText(p.font, p.text, p.rect.width() - 2 * kPadX)
                                             : p.text.split('\n');
        return lines.size() * reportLineHeightMm(p.font) + 2 * kPadY;
    }

    Built build(const ReportBand& band, double width)
    {
        Built built;
        built.height = band.height;
        const ReportBand* saved = m_printing;
        m_printing = &band;
        struct Placed { size_t first, count; double origY, origBottom, delta; double x, w; bool followBand; };
        std::vector<Placed> placed;
        for (const ReportObject& o : band.objects) {
            if (!o.visible || (!o.visibleIf.isEmpty() && !truth(o.visibleIf)))
                continue;
            const size_t first = built.objects.size();
            double newHeight = o.height;
            switch (o.type) {
            case ReportObjectType::Memo: {
                PreparedObject p = base(o, PreparedObject::Kind::Text);
                p.text = memoText(o);
                newHeight = qMax(o.height, memoHeight(p, o.stretch == ReportStretch::Text));
                p.rect.setHeight(newHeight);
                built.objects.push_back(std::move(p));
                break;
            }
            case ReportObjectType::Line:
                built.objects.push_back(base(o, PreparedObject::Kind::Line));
                break;
            case ReportObjectType::Rect:
                built.objects.push_back(base(o, PreparedObject::Kind::Rect));
                break;
            case ReportObjectType::Picture: {
                PreparedObject p = base(o, PreparedObject::Kind::Picture);
                p.image = pictureOf(o);
                built.objects.push_back(std::move(p));
                break;
            }
            case ReportObjectType::CrossTab: {
                for (size_t r = 0; r < o.cells.size(); ++r) {
                    for (int c = 0; c < o.cells[r].size(); ++c) {
                        PreparedObject p = base(o, PreparedObject::Kind::Text);
                        p.name = QString("%1.%2.%3").arg(o.name).arg(r).arg(c);
                        p.rect = QRectF(o.x + c * o.cellWidth, o.y + double(r) * o.cellHeight, o.cellWidth, o.cellHeight);
                        p.text = o.cells[r][c];
                        p.frame = o.frame == FrameNone ? FrameAll : o.frame;
                        p.font.bold = o.font.bold || r == 0 || c == 0;
                        built.objects.push_back(std::move(p));
                    }
                }
                newHeight = qMax(o.height, double(o.cells.size()) * o.cellHeight);
                break;
            }
            case ReportObjectType::SubReport: {
                Built sub = layoutSubreport(o);
                for (PreparedObject& p : sub.objects) {
                    p.rect.translate(o.x, o.y);
                    built.objects.push_back(std::move(p));
                }
                newHeight = qMax(o.height, sub.height);
                break;
            }
            }
            placed.push_back({first, built.objects.size() - first, o.y, o.y + o.height, newHeight - o.height, o.x, o.width,
                              o.stretch == ReportStretch::Band});
            for (size_t k = first; k < built.objects.size(); ++k)
                contaObjeto();
        }
        // objects under a stretched one move down with it, and with what moved that one down when
        // it stretched too
        std::vector<size_t> ordem(placed.size());
        for (size_t i = 0; i < ordem.size(); ++i) ordem[i] = i;
        std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) { return placed[a].origY < placed[b].origY; });
        std::vector<double> shifts(placed.size(), 0);
        std::vector<size_t> esticados;  // only these move others: a band of thousands of objects stays linear
        for (size_t j = 0; j < placed.size(); ++j)
            if (placed[j].delta > kEps) esticados.push_back(j);
        for (size_t i : ordem) {
            double shift = 0;
            for (size_t j : esticados) {
                if (i == j) continue;
                const bool below = placed[j].origBottom <= placed[i].origY + kEps;
                const bool overlaps = placed[j].x < placed[i].x + placed[i].w - kEps && placed[i].x < placed[j].x + placed[j].w - kEps;
                if (below && overlaps) shift = qMax(shift, shifts[j] + placed[j].delta);
            }
            shifts[i] = shift;
            for (size_t k = placed[i].first; k < placed[i].first + placed[i].count; ++k)
                built.objects[k].rect.translate(0, shift);
        }
        for (const PreparedObject& p : built.objects)
            built.height = qMax(built.height, p.rect.bottom());
        // lines and boxes that follow the band's height
        for (const Placed& pl : placed)
            if (pl.followBand)
                for (size_t m = pl.first; m < pl.first + pl.count; ++m)
                    built.objects[m].rect.setBottom(built.height);
        Q_UNUSED(width);
        m_printing = saved;
        return built;
    }

    // ---- pages

    PreparedPage& target() { return m_region ? *m_region : m_out->pages.back(); }

    const ReportBand* pageBand(ReportBandType type) const
    {
        for (const ReportBand& b : m_page->bands)
            if (b.type == type) return &b;
        return nullptr;
    }

    void emitBuilt(const Built& built, double x, double y)
    {
        PreparedPage& page = target();
        for (const PreparedObject& o : built.objects) {
            page.objects.push_back(o);
            page.objects.back().rect.translate(x, y);
        }
    }

    void finishPage(bool last)
    {
        const ReportBand* footer = pageBand(ReportBandType::PageFooter);
        const bool first = m_out->pages.size() == 1;
        if (footer && (!first || footer->printOnFirstPage) && (!last || footer->printOnLastPage) && bandVisible(*footer)) {
            const Built b = build(*footer, contentWidth());
            emitBuilt(b, m_left, m_page->size().height() - m_page->marginBottom - footer->height);
        }
    }

    double contentWidth() const { return m_page->size().width() - m_page->marginLeft - m_page->marginRight; }

    void newPage()
    {
        // every copy is printed, or written to the file in the printer's place, page by page
        if (qint64(m_out->pages.size()) * qMax(1, m_tpl.copies) >= kMaxPaginas)
            throw Interrupcao{m_tpl.copies > 1 ? QString("O relatório passa de %1 páginas em %2 cópias")
                                                     .arg(milhares(kMaxPaginas)).arg(m_tpl.copies)
                                               : QString("O relatório passa de %1 páginas").arg(milhares(kMaxPaginas))};
        avisa();
        if (m_hasPage) finishPage(false);
        m_hasPage = true;
        PreparedPage page;
        page.size = m_page->size();
        if (m_page->frame) {
            PreparedObject box;
            box.kind = PreparedObject::Kind::Rect;
            box.name = QStringLiteral("frame");
            box.frame = FrameAll;
            box.rect = QRectF(m_page->marginLeft, m_page->marginTop, contentWidth(),
                              page.size.height() - m_page->marginTop - m_page->marginBottom);
            page.objects.push_back(box);
        }
        m_out->pages.push_back(std::move(page));
        m_left = m_page->marginLeft;
        m_cursor = m_page->marginTop;
        const ReportBand* footer = pageBand(ReportBandType::PageFooter);
        m_bottom = m_page->size().height() - m_page->marginBottom - (footer ? footer->height : 0);
        resetAggregates(kPageScope);
        if (!m_titleDone) {
            m_titleDone = true;
            if (const ReportBand* title = pageBand(ReportBandType::ReportTitle))
                if (bandVisible(*title)) place(*title);
        }
        if (const ReportBand* header = pageBand(ReportBandType::PageHeader))
            if ((m_out->pages.size() > 1 || header->printOnFirstPage) && bandVisible(*header)) place(*header);
        for (const ReportBand* b : m_reprint)
            if (bandVisible(*b)) place(*b);
        m_freshTop = m_cursor;
    }

    bool fresh() const { return m_cursor <= m_freshTop + kEps; }

    // Prints a band at the cursor without looking at the space left.
    void place(const ReportBand& band)
    {
        const Built b = build(band, contentWidth());
        emitBuilt(b, m_left, m_cursor);
        m_cursor += b.height;
    }

    // Splits a built band at a height: what fits stays in `built`, the rest is returned.
    Built split(Built& built, double cut)
    {
        Built rest;
        std::vector<PreparedObject> keep;
        for (PreparedObject& o : built.objects) {
            if (o.rect.bottom() <= cut + kEps) { keep.push_back(o); continue; }
            if (o.rect.top() >= cut - kEps) { o.rect.translate(0, -cut); rest.objects.push_back(o); continue; }
            if (o.kind == PreparedObject::Kind::Text && !m_chars) {
                const QStringList lines = o.wordWrap ? reportWrapText(o.font, o.text, o.rect.width() - 2 * kPadX) : o.text.split('\n');
                const double lh = reportLineHeightMm(o.font);
                const int fit = int(std::floor((cut - o.rect.top() - 2 * kPadY) / lh + kEps));
                if (fit > 0 && fit < lines.size()) {
                    PreparedObject head = o, tail = o;
                    head.text = lines.mid(0, fit).join('\n');
                    head.rect.setHeight(fit * lh + 2 * kPadY);
                    tail.text = lines.mid(fit).join('\n');
                    tail.rect = QRectF(o.rect.left(), 0, o.rect.width(), (lines.size() - fit) * lh + 2 * kPadY);
                    keep.push_back(head);
                    rest.objects.push_back(tail);
                    continue;
                }
            } else if (o.kind == PreparedObject::Kind::Text && m_chars) {
                const QStringList lines = o.text.split('\n');
                const int fit = int(cut - o.rect.top());
                if (fit > 0 && fit < lines.size()) {
                    PreparedObject head = o, tail = o;
                    head.text = lines.mid(0, fit).join('\n');
                    head.rect.setHeight(fit);
                    tail.text = lines.mid(fit).join('\n');
                    tail.rect = QRectF(o.rect.left(), 0, o.rect.width(), lines.size() - fit);
                    keep.push_back(head);
                    rest.objects.push_back(tail);
                    continue;
                }
            } else if ((o.kind == PreparedObject::Kind::Rect || o.kind == PreparedObject::Kind::Line) && o.rect.width() > 0 && o.rect.height() > 0) {
                PreparedObject head = o, tail = o;
                head.rect.setBottom(cut);
                tail.rect = QRectF(o.rect.left(), 0, o.rect.width(), o.rect.bottom() - cut);
                keep.push_back(head);
                rest.objects.push_back(tail);
                continue;
            }
            o.rect.moveTop(0);
            rest.objects.push_back(o);
        }
        built.objects = std::move(keep);
        built.height = cut;
        for (const PreparedObject& o : rest.objects) rest.height = qMax(rest.height, o.rect.bottom());
        return rest;
    }

    // Prints a band where it fits: on this page, on the next, or split over pages.
    void show(const ReportBand& band, double x = 0, bool advance = true, double* heightOut = nullptr)
    {
        if (!bandVisible(band)) return;
        if (band.startNewPage && !m_region && !fresh()) newPage();
        Built b = build(band, contentWidth());
        if (heightOut) *heightOut = b.height;
        if (!m_region && m_cursor + b.height > m_bottom + kEps) {
            const double pageRoom = m_bottom - m_freshTop;
            if (!band.allowSplit && b.height <= pageRoom + kEps) {
                newPage();
            } else {
                while (m_cursor + b.height > m_bottom + kEps) {
                    const double room = m_bottom - m_cursor;
                    const bool atTop = fresh();
                    Built rest = split(b, qMax(0.0, room));
                    if (b.objects.empty() && atTop) {
                        // nothing can be cut at the top of a page: let it run over the bottom
                        b = std::move(rest);
                        break;
                    }
                    emitBuilt(b, m_left + x, m_cursor);
                    newPage();
                    b = std::move(rest);
                }
            }
        }
        emitBuilt(b, m_left + x, m_cursor);
        if (advance) m_cursor += b.height;
        for (const ReportBand& child : band.child) show(child);
    }

    // ---- data bands

    ReportDataSourcePtr sourceFor(const ReportBand& band)
    {
        if (band.dataset.isEmpty()) {
            auto t = std::make_shared<ReportTable>(QStringList{});
            for (int i = 0; i < band.rowCount; ++i) t->append({});
            return t;
        }
        const QString key = band.dataset.toUpper();
        const ReportRow master = currentRow();
        auto q = m_report.m_detailQueries.constFind(key);
        if (q != m_report.m_detailQueries.cend() && *q)
            return (*q)(master);
        ReportDataSourcePtr src = m_report.m_sources.value(key);
        if (!src) {
            reportError(QString("fonte de dados desconhecida: %1").arg(band.dataset));
            return nullptr;
        }
        if (!band.masterLink.isEmpty() && master.isValid()) {
            QHash<QString, QVariant> values;
            for (auto it = band.masterLink.begin(); it != band.masterLink.end(); ++it)
                values.insert(it.key(), master.value(it.value()));
            return std::make_shared<ReportFilteredSource>(src, values);
        }
        return src;
    }

    void setRow(int row)
    {
        ActiveRow& a = m_stack.back();
        a.row = row;
        if (!a.band->dataset.isEmpty())
            m_cursors.insert(a.band->dataset.toUpper(), {a.source, row});
    }

    void flushColumns()
    {
        ActiveRow& a = m_stack.back();
        if (a.column > 0) {
            m_cursor = a.lineTop + a.lineHeight;
            a.column = 0;
            a.lineHeight = 0;
        }
    }

    void showRow(const ReportBand& band)
    {
        contaLinha();
        ++m_out->dataRows;
        ActiveRow& a = m_stack.back();
        if (band.columns > 1) {
            if (!bandVisible(band)) { feedAggregates(&band); return; }
            Built b = build(band, band.columnWidth);
            if (a.column == 0) {
                if (!m_region && m_cursor + b.height > m_bottom + kEps && !fresh()) newPage();
                a.lineTop = m_cursor;
                a.lineHeight = 0;
            }
            const double step = band.columnWidth + band.columnGap;
            emitBuilt(b, m_left + a.column * step, a.lineTop);
            a.lineHeight = qMax(a.lineHeight, b.height);
            if (++a.column >= band.columns) flushColumns();
            feedAggregates(&band);
            return;
        }
        if (band.keepTogether && !m_region) {
            const Snapshot s = snapshot();
            show(band);
            feedAggregates(&band);
            for (const ReportBand& d : band.details) runData(d);
            if (m_out->pages.size() != s.pages && !s.fresh) {
                restore(s);
                newPage();
                show(band);
                feedAggregates(&band);
                for (const ReportBand& d : band.details) runData(d);
            }
            return;
        }
        show(band);
        feedAggregates(&band);
        for (const ReportBand& d : band.details) runData(d);
    }

    struct Snapshot {
        size_t pages = 0, objects = 0, reprint = 0;
        double cursor = 0, bottom = 0, freshTop = 0;
        bool fresh = false;
        int dataRows = 0;
        QHash<AccKey, Accumulator> acc;
        QHash<QString, QPair<ReportDataSourcePtr, int>> cursors;
    };

    Snapshot snapshot() const
    {
        Snapshot s;
        s.pages = m_out->pages.size();
        s.objects = m_out->pages.empty() ? 0 : m_out->pages.back().objects.size();
        s.reprint = m_reprint.size();
        s.cursor = m_cursor; s.bottom = m_bottom; s.freshTop = m_freshTop;
        s.fresh = fresh();
        s.dataRows = m_out->dataRows;
        s.acc = m_acc;
        s.cursors = m_cursors;
        return s;
    }

    void restore(const Snapshot& s)
    {
        m_out->pages.resize(s.pages);
        if (!m_out->pages.empty()) m_out->pages.back().objects.resize(s.objects);
        m_reprint.resize(qMin(m_reprint.size(), s.reprint));
        m_cursor = s.cursor; m_bottom = s.bottom; m_freshTop = s.freshTop;
        m_out->dataRows = s.dataRows;
        m_acc = s.acc;
        m_cursors = s.cursors;
    }

    struct GroupRun {
        QVariant value;
        int startRow = 0;
        bool retried = false;
        bool reprinting = false;
        Snapshot snap;
    };

    QVariant groupValue(const ReportGroup& g) { return g.condition.trimmed().isEmpty() ? QVariant() : eval(g.condition); }

    void openGroup(const ReportGroup& g, GroupRun& run, int row)
    {
        flushColumns();
        run.value = groupValue(g);
        run.startRow = row;
        if (g.startNewPage && !m_region && !fresh()) newPage();
        if (g.keepTogether && !m_region) run.snap = snapshot();
        resetAggregates(&g);
        for (const ReportBand& h : g.header) {
            show(h);
            if (g.reprintOnNewPage || h.reprintOnNewPage) {
                m_reprint.push_back(&h);
                run.reprinting = true;
            }
        }
    }

    // Closes a group; true when a kept-together group had to move to a new page and must run again.
    bool closeGroup(const ReportGroup& g, GroupRun& run)
    {
        flushColumns();
        if (run.reprinting) { m_reprint.pop_back(); run.reprinting = false; }
        for (const ReportBand& f : g.footer) show(f);
        if (g.keepTogether && !m_region && !run.retried && m_out->pages.size() != run.snap.pages && !run.snap.fresh) {
            restore(run.snap);
            m_hasPage = true;
            newPage();
            run.retried = true;
            return true;
        }
        run.retried = false;
        return false;
    }

    void runData(const ReportBand& band)
    {
        ReportDataSourcePtr src = sourceFor(band);
        const int rows = src ? src->rowCount() : 0;
        if (rows == 0) return;
        m_stack.push_back({&band, src, 0});
        setRow(0);
        resetAggregates(&band);
        bool headerReprint = false;
        for (const ReportBand& h : band.header) {
            show(h);
            if (h.reprintOnNewPage) { m_reprint.push_back(&h); headerReprint = true; }
        }
        const int n = int(band.groups.size());
        std::vector<GroupRun> runs(static_cast<size_t>(n));
        int row = 0;
        for (;;) {
            int changed = 0;  // first row opens every group, the end closes every group
            if (row > 0 && row < rows) {
                changed = n;
                setRow(row);
                for (int i = 0; i < n; ++i)
                    if (!reportValuesEqual(groupValue(band.groups[size_t(i)]), runs[size_t(i)].value)) { changed = i; break; }
            }
            int reopen = changed;
            if (row > 0 && changed < n) {
                setRow(row - 1);
                for (int i = n - 1; i >= changed; --i) {
                    if (closeGroup(band.groups[size_t(i)], runs[size_t(i)])) {
                        // a kept-together group moved to a new page: print it again from its first row
                        row = runs[size_t(i)].startRow;
                        reopen = i;
                        break;
                    }
                }
            }
            if (row >= rows) break;
            setRow(row);
            for (int i = reopen; i < n; ++i)
                openGroup(band.groups[size_t(i)], runs[size_t(i)], row);
            showRow(band);
            ++row;
        }
        flushColumns();
        setRow(rows - 1);
        if (headerReprint) m_reprint.pop_back();
        for (const ReportBand& f : band.footer) show(f);
        m_stack.pop_back();
    }

    // ---- pages and subreports

    void runPage(const ReportPage& page)
    {
        // every template page starts on a sheet of its own
        if (m_hasPage) finishPage(false);
        m_hasPage = false;
        m_page = &page;
        m_titleDone = false;
        const int rowsBefore = m_out->dataRows;
        const Snapshot s = snapshot();
        newPage();
        for (const ReportBand& b : page.bands)
            if (b.type == ReportBandType::Data) runData(b);
        if (const ReportBand* summary = pageBand(ReportBandType::ReportSummary))
            show(*summary);
        if (!page.printIfEmpty && m_out->dataRows == rowsBefore) {
            restore(s);
            m_hasPage = false;
        }
    }

    Built layoutSubreport(const ReportObject& o)
    {
        Built out;
        const int indice = m_tpl.pageIndex(o.subreport);
        if (indice < 0) {
            reportError(QString("sub-relatório desconhecido: %1").arg(o.subreport));
            return out;
        }
        // whatever the load check let through, a page reached again this deep is laid out no more
        if (m_subNivel >= kReportSubreportLevels) {
            reportError(QString("sub-relatório %1 chama a si mesmo").arg(o.subreport));
            return out;
        }
        const ReportPage* sub = &m_tpl.pages[size_t(indice)];
        ++m_subNivel;
        PreparedPage region;
        PreparedPage* savedRegion = m_region;
        const ReportPage* savedPage = m_page;
        const double savedLeft = m_left, savedCursor = m_cursor, savedBottom = m_bottom, savedFresh = m_freshTop;
        const auto savedReprint = m_reprint;
        m_region = &region;
        m_page = sub;
        m_left = 0;
        m_cursor = 0;
        m_bottom = std::numeric_limits<double>::max();
        m_freshTop = 0;
        m_reprint.clear();
        for (const ReportBand& b : sub->bands) {
            if (b.type == ReportBandType::ReportTitle && bandVisible(b)) place(b);
            else if (b.type == ReportBandType::Data) runData(b);
        }
        for (const ReportBand& b : sub->bands)
            if (b.type == ReportBandType::ReportSummary) show(b);
        out.height = m_cursor;
        out.objects = std::move(region.objects);
        m_region = savedRegion;
        m_page = savedPage;
        m_left = savedLeft; m_cursor = savedCursor; m_bottom = savedBottom; m_freshTop = savedFresh;
        m_reprint = savedReprint;
        --m_subNivel;
        return out;
    }
};

QVariant ReportEngine::resolveName(const QString& rawName, bool* found)
{
    *found = true;
    const QString name = rawName.toUpper();
    if (name == "PAGE#" || name == "PAGE") return qint64(m_region ? 1 : qMax<size_t>(1, m_out->pages.size()));
    if (name == "TOTALPAGES#" || name == "TOTALPAGES") return qint64(m_totalPages);
    if (name == "DATE") return QDate::currentDate();
    if (name == "TIME") return QTime::currentTime().toString("hh:mm:ss");
    if (name == "LINE#" || name == "LINE") return qint64(m_stack.empty() ? 0 : m_stack.back().row + 1);
    const int dot = name.indexOf('.');
    if (dot > 0) {
        const QString ds = name.left(dot), col = name.mid(dot + 1);
        // a column the source lacks falls through to "unknown name" rather than printing blank
        for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it)
            if (it->band->dataset.toUpper() == ds && it->source->columnIndex(col) >= 0)
                return it->source->value(it->row, col);
        auto c = m_cursors.constFind(ds);
        if (c != m_cursors.cend() && c->first->columnIndex(col) >= 0) return c->first->value(c->second, col);
        ReportDataSourcePtr src = m_report.m_sources.value(ds);
        if (src && src->columnIndex(col) >= 0) return src->rowCount() ? src->value(0, col) : QVariant();
    }
    auto v = m_report.m_variables.constFind(name);
    if (v != m_report.m_variables.cend()) return *v;
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it)
        if (it->source->columnIndex(name) >= 0) return it->source->value(it->row, name);
    for (auto it = m_cursors.cbegin(); it != m_cursors.cend(); ++it)
        if (it->first->columnIndex(name) >= 0) return it->first->value(it->second, name);
    *found = false;
    return {};
}

QVariant ReportEngine::callFunction(const ReportExpr& call, bool* found)
{
    *found = true;
    if (isAggregate(call.name)) {
        auto it = m_acc.constFind(AccKey(&call, m_printing));
        if (it == m_acc.cend()) {
            reportError(QString("%1 fora do lugar").arg(call.name));
            return {};
        }
        return it->value();
    }
    auto f = m_report.m_functions.constFind(call.name);
    if (f != m_report.m_functions.cend() && *f) {
        QVariantList args;
        for (const auto& a : call.args) args << evaluate(*a);
        return (*f)(args);
    }
    *found = false;
    return {};
}

// ---- Report

Report::Report() = default;
Report::Report(ReportTemplate tpl) { setTemplate(std::move(tpl)); }
Report::~Report() = default;

bool Report::loadTemplate(const QString& path)
{
    ReportTemplate t;
    if (!t.loadFile(path, &m_error)) return false;
    setTemplate(std::move(t));
    return true;
}

bool Report::loadTemplateData(const QByteArray& json)
{
    ReportTemplate t;
    if (!t.loadJson(json, &m_error)) return false;
    setTemplate(std::move(t));
    return true;
}

void Report::setTemplate(ReportTemplate tpl)
{
    m_template = std::move(tpl);
    m_error.clear();
    for (const ReportVariable& v : m_template.variables)
        if (!m_variables.contains(v.name.toUpper())) setVariable(v.name, v.value);
}

void Report::setDataSource(const QString& name, ReportDataSourcePtr source) { m_sources.insert(name.toUpper(), std::move(source)); }
void Report::setDetailQuery(const QString& name, ReportDetailQuery query) { m_detailQueries.insert(name.toUpper(), std::move(query)); }
ReportDataSourcePtr Report::dataSource(const QString& name) const { return m_sources.value(name.toUpper()); }
void Report::clearDataSources() { m_sources.clear(); m_detailQueries.clear(); }

void Report::setVariable(const QString& name, const QVariant& value)
{
    QVariant v = value;
    for (const ReportVariable& decl : m_template.variables) {
        if (decl.name.compare(name, Qt::CaseInsensitive) != 0) continue;
        switch (decl.type) {
        case ReportVariable::Type::Text:
            v = displayText(value);
            break;
        case ReportVariable::Type::Number: {
            double d = 0; Currency c; bool cur = false;
            if (value.metaType().id() == QMetaType::QString && reportNumber(value, &d, &c, &cur))
                v = cur ? QVariant::fromValue(c) : QVariant(d);
            break;
        }
        case ReportVariable::Type::Date:
            if (value.metaType().id() == QMetaType::QString)
                v = QDate::fromString(value.toString().trimmed(), "dd/MM/yyyy");
            break;
        case ReportVariable::Type::Boolean:
            v = reportTruth(value);
            break;
        case ReportVariable::Type::Any:
            break;
        }
    }
    m_variables.insert(name.toUpper(), v);
}

QVariant Report::variable(const QString& name) const { return m_variables.value(name.toUpper()); }

void Report::registerFunction(const QString& name, Function function) { m_functions.insert(name.toUpper(), std::move(function)); }

namespace {

template <typename Fn>
ReportBand* walkBands(std::vector<ReportBand>& bands, Fn&& fn)
{
    for (ReportBand& b : bands) {
        if (fn(b)) return &b;
        for (auto* list : {&b.child, &b.header, &b.footer, &b.details})
            if (ReportBand* f = walkBands(*list, fn)) return f;
        for (ReportGroup& g : b.groups) {
            if (ReportBand* f = walkBands(g.header, fn)) return f;
            if (ReportBand* f = walkBands(g.footer, fn)) return f;
        }
    }
    return nullptr;
}

// The first item of a band's list (its objects, its groups) named so, in any band of any page.
template <typename T>
T* findInBands(std::vector<ReportPage>& pages, std::vector<T> ReportBand::*list, const QString& name)
{
    T* found = nullptr;
    for (ReportPage& p : pages) {
        walkBands(p.bands, [&](ReportBand& b) {
            for (T& item : b.*list)
                if (item.name.compare(name, Qt::CaseInsensitive) == 0) { found = &item; return true; }
            return false;
        });
        if (found) return found;
    }
    return nullptr;
}

}  // namespace

ReportBand* Report::findBand(const QString& name)
{
    for (ReportPage& p : m_template.pages)
        if (ReportBand* b = walkBands(p.bands, [&](ReportBand& b) { return b.name.compare(name, Qt::CaseInsensitive) == 0; }))
            return b;
    return nullptr;
}

ReportObject* Report::findObject(const QString& name) { return findInBands(m_template.pages, &ReportBand::objects, name); }

ReportGroup* Report::findGroup(const QString& name) { return findInBands(m_template.pages, &ReportBand::groups, name); }

ReportPage* Report::findPage(const QString& name)
{
    const int i = m_template.pageIndex(name);
    return i < 0 ? nullptr : &m_template.pages[size_t(i)];
}

bool Report::setMemoText(const QString& name, const QString& text)
{
    ReportObject* o = findObject(name);
    if (o) o->text = text;
    return o;
}

bool Report::setBandVisible(const QString& name, bool visible)
{
    if (ReportBand* b = findBand(name)) { b->visible = visible; return true; }
    if (ReportObject* o = findObject(name)) { o->visible = visible; return true; }
    return false;
}

bool Report::setGroupCondition(const QString& name, const QString& condition)
{
    ReportGroup* g = findGroup(name);
    if (g) g->condition = condition;
    return g;
}

bool Report::setPicture(const QString& name, const QImage& image)
{
    ReportObject* o = findObject(name);
    if (o) o->image = image;
    return o;
}

bool Report::setCrossTab(const QString& name, const std::vector<QStringList>& cells)
{
    ReportObject* o = findObject(name);
    if (o) o->cells = cells;
    return o;
}

void Report::onBeforePrint(const QString& bandName, BeforePrint callback) { m_beforePrint.insert(bandName.toUpper(), std::move(callback)); }

const PreparedReport& Report::prepare()
{
    bool twoPasses = false;
    for (const ReportPage& p : m_template.pages) {
        walkBands(const_cast<ReportPage&>(p).bands, [&](ReportBand& b) {
            for (const ReportObject& o : b.objects)
                if (o.text.contains("TOTALPAGES", Qt::CaseInsensitive)) twoPasses = true;
            return twoPasses;
        });
    }
    int total = 0;
    if (twoPasses) {
        PreparedReport first;
        ReportEngine(*this).run(first, 0);
        if (!first.stopped.isEmpty()) {
            m_prepared = std::move(first);
            return m_prepared;
        }
        total = first.pageCount();
    }
    ReportEngine(*this).run(m_prepared, total);
    return m_prepared;
}

}  // namespace vcl
