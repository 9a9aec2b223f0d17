/*
 * Turns a template's JSON into pages, bands and objects, or refuses it with a message and leaves
 * the target template as it was. loadFile reads the bytes and loadJson does the rest: leModelo
 * parses them and folds the chain of parents into one object, then a Loader walks it from the
 * pages down to the objects. The Loader reads on after a fault and keeps the first message, which
 * loadJson checks once the walk is done. Last, and only when nothing failed so far, Subrelatorios
 * follows the pages that subreport objects name, finding them through pageIndex.
 */
#include "report/ReportTemplate.h"

#include "report/ReportExpression.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vcl {

namespace {

// What a template may hold: a template is imported by any user and printed by all, so one that
// would take the printing down (a grid of billions of characters, a band of billions of rows, an
// expression nested beyond the stack) is refused when it is loaded, naming the field.
constexpr double kCoordenada = 5000;     // mm, or characters and lines on dot-matrix templates
constexpr double kPapel = 5000;          // mm
// Bounds the form's own columns and lines and also, on dot-matrix templates, each side of a page's
// "paper", which is counted in characters there.
constexpr double kGradeMatricial = 500;  // columns and lines of a dot-matrix page
constexpr double kMargem = 1000;
constexpr double kLinhasVazias = 1000;   // rowCount
constexpr double kColunas = 100;
constexpr double kCopias = 100;
constexpr double kFonte = 500;           // points
constexpr double kEspessura = 100;       // points
constexpr double kPassoMatricial = 60;   // characters or lines per inch

// Carries two things from call to call: the first fault found and the unit of the coordinates. The
// reading methods do not stop at a fault but return some value, so the result may be used only
// when error is still empty at the end.
struct Loader {
    QString error;
    ReportUnit unit = ReportUnit::Millimetre;

    // The first message wins, since later faults may only follow from the first. An empty text
    // leaves error empty, so a check that found nothing may be passed straight in.
    void fail(const QString& what)
    {
        if (error.isEmpty())
            error = what;
    }

    // A number of the template within its limits; a value out of them (or not finite) fails
    // naming where and which field.
    double numero(const QJsonValue& v, double padrao, double min, double max, const QString& onde, const char* campo)
    {
        // A missing field or one that is not a number gives the default, which is checked too. A
        // default outside the limits therefore makes the field compulsory: the paper sides default
        // to 0 with a minimum of 1, so a side written as text is refused.
        const double d = v.toDouble(padrao);
        // Written as a negated "inside" test because every comparison with NaN is false: "d < min
        // || d > max" would let NaN through.
        if (!(d >= min && d <= max))
            fail(QString("%1: \"%2\" fora dos limites (%3 a %4): %5")
                     .arg(onde, QLatin1String(campo)).arg(min).arg(max).arg(QString::number(d, 'g', 12)));
        // An out-of-range value is still returned; it does no harm here because the recorded fault
        // makes loadJson drop the whole template.
        return d;
    }
    int inteiro(const QJsonValue& v, int padrao, double min, double max, const QString& onde, const char* campo)
    {
        // The limits are tested again before the cast, as converting a double that does not fit an
        // int is undefined behaviour. Inside them the fraction is cut off, so 2.9 copies become 2.
        const double d = numero(v, padrao, min, max, onde, campo);
        return d >= min && d <= max ? int(d) : padrao;
    }

    // Every expression of a text or a condition, refused when nested too deep to work through.
    void expressoes(const QString& texto, bool memo, const QString& onde, const char* campo)
    {
        if (texto.isEmpty())
            return;
        // Only the depth flag is looked at here. A memo is parsed as literal text with expressions
        // in it, a condition as one whole expression.
        bool fundo = false;
        if (memo) parseReportText(texto, nullptr, &fundo);
        else parseReportExpression(texto, nullptr, &fundo);
        if (fundo)
            fail(QString("%1: \"%2\" tem uma expressão aninhada em mais de %3 níveis")
                     .arg(onde, QLatin1String(campo)).arg(kReportExpressionMaxDepth));
    }

    // Lays the given keys over an inherited font, taken by value so that the caller's stays
    // unchanged. With a base of Arial 8, {"bold": true} gives Arial 8 bold. Fonts pass down this
    // way from template to page, band, nested band and object.
    ReportFont font(const QJsonValue& v, ReportFont base)
    {
        if (!v.isObject())
            return base;
        const QJsonObject o = v.toObject();
        if (o.contains("family")) base.family = o["family"].toString();
        if (o.contains("size")) base.size = numero(o["size"], base.size, 1, kFonte, QStringLiteral("fonte"), "size");
        if (o.contains("bold")) base.bold = o["bold"].toBool();
        if (o.contains("italic")) base.italic = o["italic"].toBool();
        if (o.contains("underline")) base.underline = o["underline"].toBool();
        return base;
    }

    // Reads the two directions apart and joins them as flags. A word it does not know counts as
    // left or top and is not a fault.
    Qt::Alignment align(const QJsonObject& o)
    {
        Qt::Alignment a;
        const QString h = o["align"].toString("left");
        a |= h == "center" ? Qt::AlignHCenter : h == "right" ? Qt::AlignRight : h == "justify" ? Qt::AlignJustify : Qt::AlignLeft;
        const QString v = o["valign"].toString("top");
        a |= v == "center" ? Qt::AlignVCenter : v == "bottom" ? Qt::AlignBottom : Qt::AlignTop;
        return a;
    }

    // An empty style means solid, while an unknown word fails the load, unlike unknown words in
    // align and frame, which are passed over.
    ReportLineStyle lineStyle(const QString& s)
    {
        if (s == "dash" || s == "dashed") return ReportLineStyle::Dash;
        if (s == "dot" || s == "dotted") return ReportLineStyle::Dot;
        if (s == "double") return ReportLineStyle::Double;
        if (!s.isEmpty() && s != "solid") fail(QString("estilo de linha desconhecido: %1").arg(s));
        return ReportLineStyle::Solid;
    }

    // Accepts a boolean, one side's name or a list of names, and returns ReportFrameSide bits:
    // ["left", "right"] gives 1 | 4 = 5. Unknown names add nothing, and a missing value gives
    // FrameNone.
    int frame(const QJsonValue& v)
    {
        if (v.isBool()) return v.toBool() ? FrameAll : FrameNone;
        // A single name is wrapped in a list and read again by the loop below; the second call
        // gets an array, so the recursion ends there.
        if (v.isString()) return v.toString() == "all" ? FrameAll : frame(QJsonArray{v});
        int f = FrameNone;
        for (const QJsonValue& side : v.toArray()) {
            const QString s = side.toString();
            f |= s == "left" ? FrameLeft : s == "top" ? FrameTop : s == "right" ? FrameRight
               : s == "bottom" ? FrameBottom : s == "all" ? FrameAll : 0;
        }
        return f;
    }

    // Reads one object of a band. The band's font is the starting point for its own, and where
    // names the band in messages. The unit must already be set, since it decides whether "col" is
    // accepted and what wordWrap defaults to.
    ReportObject object(const QJsonObject& o, const ReportFont& baseFont, const QString& where)
    {
        ReportObject obj;
        const QString type = o["type"].toString("memo");
        static const QHash<QString, ReportObjectType> types{
            {"memo", ReportObjectType::Memo}, {"text", ReportObjectType::Memo},
            {"line", ReportObjectType::Line}, {"rect", ReportObjectType::Rect}, {"box", ReportObjectType::Rect},
            {"picture", ReportObjectType::Picture}, {"crosstab", ReportObjectType::CrossTab},
            {"subreport", ReportObjectType::SubReport}};
        if (!types.contains(type))
            fail(QString("%1: tipo de objeto desconhecido: %2").arg(where, type));
        // For an unknown type, value() gives the zero enumerator, Memo, so the remaining fields
        // can still be read after the fault is noted.
        obj.type = types.value(type);
        obj.name = o["name"].toString();
        const QString onde = QString("%1: objeto %2").arg(where, obj.name);
        auto coordenada = [&](const QJsonValue& v, double padrao, const char* campo) {
            return numero(v, padrao, -kCoordenada, kCoordenada, onde, campo);
        };
        const QJsonArray r = o["rect"].toArray();
        // A "rect" of exactly four entries (left, top, width, height) wins in either unit. The
        // character keys are tried only without it, and there the height defaults to one line
        // while line and width default to 0.
        if (r.size() == 4) {
            obj.x = coordenada(r[0], 0, "rect"); obj.y = coordenada(r[1], 0, "rect");
            obj.width = coordenada(r[2], 0, "rect"); obj.height = coordenada(r[3], 0, "rect");
        } else if (unit == ReportUnit::Character && o.contains("col")) {
            // dot matrix: column, line, width (characters) and lines
            obj.x = coordenada(o["col"], 0, "col"); obj.y = coordenada(o["line"], 0, "line");
            obj.width = coordenada(o["width"], 0, "width"); obj.height = coordenada(o["lines"], 1, "lines");
        } else {
            fail(QString("%1: objeto %2 sem \"rect\"").arg(where, obj.name));
        }
        obj.visible = o["visible"].toBool(true);
        obj.visibleIf = o["visibleIf"].toString();
        obj.text = o["text"].toString();
        obj.format = o["format"].toString();
        obj.mask = o["mask"].toString();
        obj.font = font(o["font"], baseFont);
        obj.align = align(o);
        obj.wordWrap = o["wordWrap"].toBool(unit == ReportUnit::Millimetre);
        // "stretch" may be a boolean or a word: true means the same as "text", and any word other
        // than "band" or "text" means none.
        const QJsonValue st = o["stretch"];
        obj.stretch = st.isBool() ? (st.toBool() ? ReportStretch::Text : ReportStretch::None)
                    : st.toString() == "band" ? ReportStretch::Band
                    : st.toString() == "text" ? ReportStretch::Text : ReportStretch::None;
        obj.upperCase = o["upperCase"].toBool();
        obj.hideZeros = o["hideZeros"].toBool();
        obj.rotation = o["rotation"].toInt();
        if (o.contains("color")) obj.color = QColor(o["color"].toString());
        if (o.contains("fill")) obj.fill = QColor(o["fill"].toString());
        // Only a rectangle gets all four sides by default; other objects have no frame unless they
        // ask for one. An explicit "frame" replaces the default, so false gives a rectangle
        // without sides.
        obj.frame = o.contains("frame") ? frame(o["frame"]) : (obj.type == ReportObjectType::Rect ? FrameAll : FrameNone);
        obj.lineWidth = numero(o["lineWidth"], 0.5, 0, kEspessura, onde, "lineWidth");
        obj.lineStyle = lineStyle(o["style"].toString());
        const QString ch = o["char"].toString();
        // Has to come after lineStyle is read, because the default character depends on it. Of a
        // longer "char" only the first character is kept.
        obj.lineChar = ch.isEmpty() ? (obj.lineStyle == ReportLineStyle::Double ? QChar('=') : QChar('-')) : ch[0];
        obj.picture = o["picture"].toString();
        obj.pictureField = o["field"].toString();
        obj.keepAspect = o["keepAspect"].toBool(true);
        obj.cellWidth = numero(o["cellWidth"], 20, 0, kCoordenada, onde, "cellWidth");
        obj.cellHeight = numero(o["cellHeight"], 5, 0, kCoordenada, onde, "cellHeight");
        obj.subreport = o["page"].toString();
        // Object texts and conditions are checked while loading, so that the message can name the
        // object and field and printing never meets an expression nested beyond the limit in them.
        expressoes(obj.text, true, onde, "text");
        expressoes(obj.visibleIf, false, onde, "visibleIf");
        return obj;
    }

    // Being static it cannot record a fault, so it reports an unknown word through ok and returns
    // Data. "data", "master" and "detail" all mean one type; where the band lies in the tree tells
    // them apart.
    static ReportBandType bandType(const QString& s, bool* ok)
    {
        static const QHash<QString, ReportBandType> types{
            {"reportTitle", ReportBandType::ReportTitle}, {"reportSummary", ReportBandType::ReportSummary},
            {"pageHeader", ReportBandType::PageHeader}, {"pageFooter", ReportBandType::PageFooter},
            {"data", ReportBandType::Data}, {"master", ReportBandType::Data}, {"detail", ReportBandType::Data},
            {"header", ReportBandType::Header}, {"footer", ReportBandType::Footer},
            {"groupHeader", ReportBandType::GroupHeader}, {"groupFooter", ReportBandType::GroupFooter},
            {"child", ReportBandType::Child}};
        *ok = types.contains(s);
        return types.value(s, ReportBandType::Data);
    }

    // nivel: how many bands deep this one lies (a page's own bands are the first)
    ReportBand band(const QJsonObject& o, ReportBandType defaultType, ReportFont baseFont, int nivel = 1)
    {
        ReportBand b;
        bool ok = true;
        // The place where a band is found gives its type (Header under "header", Data under
        // "details"), but a "type" key in the band itself takes precedence.
        b.type = o.contains("type") ? bandType(o["type"].toString(), &ok) : defaultType;
        b.name = o["name"].toString();
        const QString where = b.name.isEmpty() ? o["type"].toString() : b.name;
        const QString banda = QString("banda %1").arg(where);
        // Must come before anything that descends: returning here is what bounds the recursion.
        // The page's bands are level 1, so with a limit of 32 a band at level 33 is refused and
        // nothing beneath it is read.
        if (nivel > kReportBandLevels) {
            fail(QString("%1: bandas aninhadas em mais de %2 níveis").arg(banda).arg(kReportBandLevels));
            return b;
        }
        if (!ok)
            fail(QString("banda %1: tipo desconhecido: %2").arg(b.name, o["type"].toString()));
        // The parameter is overwritten on purpose: from here on the band's objects, its child,
        // header, footer, groups and details all inherit the band's font.
        baseFont = font(o["font"], baseFont);
        b.height = numero(o["height"], 0, 0, kCoordenada, banda, "height");
        b.visible = o["visible"].toBool(true);
        b.visibleIf = o["visibleIf"].toString();
        b.startNewPage = o["startNewPage"].toBool();
        b.allowSplit = o["allowSplit"].toBool();
        b.reprintOnNewPage = o["reprintOnNewPage"].toBool();
        b.printOnFirstPage = o["printOnFirstPage"].toBool(true);
        b.printOnLastPage = o["printOnLastPage"].toBool(true);
        b.keepTogether = o["keepTogether"].toBool();
        expressoes(b.visibleIf, false, banda, "visibleIf");
        for (const QJsonValue& ov : o["objects"].toArray())
            b.objects.push_back(object(ov.toObject(), baseFont, where));
        if (o["child"].isObject())
            b.child.push_back(band(o["child"].toObject(), ReportBandType::Child, baseFont, nivel + 1));
        b.dataset = o["dataset"].toString();
        // -1 stands for "not given", whereas 0 is a valid count. The check at the end of this
        // method relies on that difference.
        b.rowCount = inteiro(o["rowCount"], -1, -1, kLinhasVazias, banda, "rowCount");
        const QJsonObject link = o["masterLink"].toObject();
        for (auto it = link.begin(); it != link.end(); ++it)
            b.masterLink.insert(it.key(), it.value().toString());
        if (o["columns"].isObject()) {
            const QJsonObject c = o["columns"].toObject();
            b.columns = qMax(1, inteiro(c["count"], 1, 1, kColunas, banda, "columns.count"));
            b.columnWidth = numero(c["width"], 0, 0, kCoordenada, banda, "columns.width");
            b.columnGap = numero(c["gap"], 0, 0, kCoordenada, banda, "columns.gap");
        }
        if (o["header"].isObject())
            b.header.push_back(band(o["header"].toObject(), ReportBandType::Header, baseFont, nivel + 1));
        if (o["footer"].isObject())
            b.footer.push_back(band(o["footer"].toObject(), ReportBandType::Footer, baseFont, nivel + 1));
        // A group is no band level of its own: its header and footer count one level below the
        // data band that holds the group.
        for (const QJsonValue& gv : o["groups"].toArray()) {
            const QJsonObject go = gv.toObject();
            ReportGroup g;
            g.name = go["name"].toString();
            g.condition = go["condition"].toString();
            expressoes(g.condition, false, QString("grupo %1").arg(g.name), "condition");
            g.startNewPage = go["startNewPage"].toBool();
            g.keepTogether = go["keepTogether"].toBool();
            g.reprintOnNewPage = go["reprintOnNewPage"].toBool();
            if (go["header"].isObject())
                g.header.push_back(band(go["header"].toObject(), ReportBandType::GroupHeader, baseFont, nivel + 1));
            if (go["footer"].isObject())
                g.footer.push_back(band(go["footer"].toObject(), ReportBandType::GroupFooter, baseFont, nivel + 1));
            b.groups.push_back(std::move(g));
        }
        for (const QJsonValue& dv : o["details"].toArray())
            b.details.push_back(band(dv.toObject(), ReportBandType::Data, baseFont, nivel + 1));
        // A data band needs a source of rows. A band of unknown type also arrives here as Data,
        // but its earlier message is the one kept.
        if (b.type == ReportBandType::Data && b.dataset.isEmpty() && b.rowCount < 0)
            fail(QString("banda %1: sem \"dataset\" nem \"rowCount\"").arg(where));
        return b;
    }
};

// The pages a page's subreport objects name, in any of its bands.
void subrelatoriosDe(const std::vector<ReportBand>& bandas, QStringList& nomes)
{
    for (const ReportBand& b : bandas) {
        for (const ReportObject& o : b.objects)
            if (o.type == ReportObjectType::SubReport)
                nomes << o.subreport;
        for (const auto* lista : {&b.child, &b.header, &b.footer, &b.details})
            subrelatoriosDe(*lista, nomes);
        for (const ReportGroup& g : b.groups) {
            subrelatoriosDe(g.header, nomes);
            subrelatoriosDe(g.footer, nomes);
        }
    }
}

// A subreport is laid out inside the band that holds it: one that reaches its own page again
// would lay itself out for ever, and a chain of them too deep would exhaust the stack. Both are
// refused when the template is loaded, naming the page.
class Subrelatorios {
public:
    // Holds a reference to the template, which must outlive this object and keep its pages
    // unchanged. The vectors run parallel to the pages, one entry for each index.
    explicit Subrelatorios(const ReportTemplate& t) : m_t(t), m_chama(t.pages.size()),
        m_estado(t.pages.size(), Novo), m_altura(t.pages.size(), 0)
    {
        for (size_t i = 0; i < t.pages.size(); ++i)
            subrelatoriosDe(t.pages[i].bands, m_chama[i]);
    }

    QString erro()
    {
        for (size_t i = 0; i < m_t.pages.size() && m_erro.isEmpty(); ++i) {
            // a subreport object that names no page would find no page, or an unnamed one
            const QString pagina = m_t.pages[i].name.isEmpty() ? QString("página sem nome") : QString("página %1").arg(m_t.pages[i].name);
            // A missing "page" and an empty one both compare equal to QString().
            if (m_chama[i].contains(QString()))
                m_erro = QString("%1: sub-relatório sem \"page\"").arg(pagina);
            else if (m_t.pages[i].subreport && m_t.pages[i].name.isEmpty())
                m_erro = QString("%1: é um sub-relatório que nenhum objeto pode chamar").arg(pagina);
        }
        // Every page is tried as a starting point, not just the ordinary ones, so a loop among
        // subreports that no ordinary page reaches is found too.
        for (size_t i = 0; i < m_t.pages.size() && m_erro.isEmpty(); ++i)
            visita(int(i), 0);
        return m_erro;
    }

private:
    // States of a depth-first walk: not reached yet, on the path now being followed, and finished
    // with its height known. Meeting a page that is on the path means it contains itself.
    enum Estado { Novo, NoCaminho, Visto };
    const ReportTemplate& m_t;
    std::vector<QStringList> m_chama;
    std::vector<Estado> m_estado;
    std::vector<int> m_altura;  // levels of subreports beneath a page already seen
    QString m_erro;

    void fundo(int pagina)
    {
        m_erro = QString("sub-relatório %1: sub-relatórios aninhados em mais de %2 níveis")
                     .arg(m_t.pages[size_t(pagina)].name).arg(kReportSubreportLevels);
    }

    // nivel: how many subreports deep this page is laid out
    void visita(int pagina, int nivel)
    {
        const size_t i = size_t(pagina);
        if (m_estado[i] == NoCaminho) {
            m_erro = QString("sub-relatório %1 chama a si mesmo").arg(m_t.pages[i].name);
            return;
        }
        // A finished page is not walked again; its stored height is enough. With a limit of 8, a
        // page with 3 levels beneath it is accepted at level 5 (5 + 3 = 8) and refused at level 6
        // (9). This also keeps pages shared by many others from being walked once for each route
        // to them.
        if (m_estado[i] == Visto) {
            if (nivel + m_altura[i] > kReportSubreportLevels) fundo(pagina);
            return;
        }
        // Level 0 is the starting page, so a chain may hold 8 subreports below it and the ninth is
        // refused. The test stands before the loop, which also bounds this method's own recursion.
        if (nivel > kReportSubreportLevels) {
            fundo(pagina);
            return;
        }
        m_estado[i] = NoCaminho;
        int altura = 0;
        for (const QString& nome : m_chama[i]) {
            const int chamada = m_t.pageIndex(nome);
            if (chamada < 0)
                continue;  // said when printing: "sub-relatório desconhecido"
            visita(chamada, nivel + 1);
            // The page stays marked as on the path, which does not matter: once there is an error
            // the loop in erro() visits nothing more.
            if (!m_erro.isEmpty())
                return;
            // The height is that of the longest chain: calling one page of height 0 and another of
            // height 2 gives max(1, 3) = 3.
            altura = qMax(altura, 1 + m_altura[size_t(chamada)]);
        }
        m_altura[i] = altura;
        m_estado[i] = Visto;
    }
};

// The child's values over the parent's: objects key by key, lists of named objects (pages, bands,
// objects, variables) item by item by name, a name the parent lacks added at the end.
QJsonValue herda(const QJsonValue& pai, const QJsonValue& filho)
{
    if (pai.isObject() && filho.isObject()) {
        QJsonObject r = pai.toObject();
        const QJsonObject f = filho.toObject();
        for (auto it = f.begin(); it != f.end(); ++it)
            r[it.key()] = herda(r.value(it.key()), it.value());
        return r;
    }
    // One item without a "name" in either list is enough for the child's list to replace the
    // parent's. An empty list passes as named, so an empty child list leaves the parent's named
    // items in place instead of clearing them.
    auto nomeados = [](const QJsonArray& a) {
        for (const QJsonValue& v : a)
            if (!v.isObject() || !v.toObject().contains("name")) return false;
        return true;
    };
    if (pai.isArray() && filho.isArray() && nomeados(pai.toArray()) && nomeados(filho.toArray())) {
        QJsonArray r = pai.toArray();
        for (const QJsonValue& v : filho.toArray()) {
            // Names match whatever their letter case, and the first match in the list takes the
            // values. The parent's order is kept, which matters for bands and objects, as new
            // items can only go to the end.
            const QString nome = v.toObject()["name"].toString();
            qsizetype i = 0;
            while (i < r.size() && r[i].toObject()["name"].toString().compare(nome, Qt::CaseInsensitive) != 0) ++i;
            if (i < r.size()) r[i] = herda(r[i], v);
            else r.append(v);
        }
        return r;
    }
    return filho;
}

// Parses one template and, if it names a parent, loads that one by recursion and lays this one
// over it. "parent" is taken out on the way, so the merged object no longer carries it. Returns an
// empty object on failure.
QJsonObject leModelo(const QByteArray& json, int nivel, QString* error)
{
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (doc.isNull() || !doc.isObject()) {
        if (error) *error = QString("modelo inválido: %1 (posição %2)").arg(pe.errorString()).arg(pe.offset);
        return {};
    }
    QJsonObject root = doc.object();
    if (!root.contains("parent"))
        return root;
    // A printed form shared by several reports: only one the program carries, a few levels deep.
    const QString pai = root.take("parent").toString();
    // ":/" is the prefix of Qt resources, so a parent is never read from the disk.
    if (!pai.startsWith(":/")) {
        if (error) *error = QString("modelo pai fora dos modelos do programa: %1").arg(pai);
        return {};
    }
    // The template itself is level 0 and levels 0 to 3 may name a parent, which allows four
    // parents in a chain. This also ends a chain in which a template names itself again.
    if (nivel >= 4) {
        if (error) *error = QString("modelos pais demais: %1").arg(pai);
        return {};
    }
    QFile f(pai);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QString("Modelo de relatório não encontrado: %1").arg(pai);
        return {};
    }
    // A failed parent is recognised only by the error text, so error must point to a string that
    // is empty at the start, as loadJson passes.
    const QJsonObject base = leModelo(f.readAll(), nivel + 1, error);
    if (error && !error->isEmpty())
        return {};
    return herda(base, root).toObject();
}

}  // namespace

bool ReportTemplate::loadJson(const QByteArray& json, QString* error)
{
    QString erro;
    const QJsonObject root = leModelo(json, 0, &erro);
    if (!erro.isEmpty()) {
        if (error) *error = erro;
        return false;
    }
    // Everything is read into a local template that replaces *this only after the last check. On
    // success error is left untouched, so callers should go by the returned value.
    ReportTemplate t;
    Loader ld;
    t.name = root["name"].toString();
    t.title = root["title"].toString(t.name);
    const QString modelo = QStringLiteral("modelo");
    t.copies = ld.inteiro(root["copies"], 1, 1, kCopias, modelo, "copies");
    t.tag = root["tag"].toInt();
    if (root["dotMatrix"].isObject()) {
        const QJsonObject d = root["dotMatrix"].toObject();
        // Both units are set before any page is read, because Loader::object looks at its own
        // copy.
        t.unit = ld.unit = ReportUnit::Character;
        const QString matricial = QStringLiteral("dotMatrix");
        t.dotMatrix.columns = ld.inteiro(d["columns"], 120, 1, kGradeMatricial, matricial, "columns");
        t.dotMatrix.lines = ld.inteiro(d["lines"], 66, 1, kGradeMatricial, matricial, "lines");
        t.dotMatrix.cpi = ld.numero(d["cpi"], 12, 1, kPassoMatricial, matricial, "cpi");
        t.dotMatrix.lpi = ld.numero(d["lpi"], 6, 1, kPassoMatricial, matricial, "lpi");
        t.dotMatrix.init = d["init"].toString().toLatin1();
        t.dotMatrix.finish = d["finish"].toString().toLatin1();
        t.dotMatrix.formFeed = d["formFeed"].toBool();
        t.dotMatrix.latin1 = d["encoding"].toString() == "latin1";
    }
    const bool chars = t.isDotMatrix();
    ReportFont base;
    if (chars) base.family = "Courier New";
    base = ld.font(root["font"], base);
    for (const QJsonValue& vv : root["variables"].toArray()) {
        const QJsonObject vo = vv.toObject();
        ReportVariable v;
        v.name = vo["name"].toString();
        const QString type = vo["type"].toString();
        // A missing or unknown type becomes Any. The value keeps the type it had in the JSON and
        // is not converted to the declared one here.
        v.type = type == "text" ? ReportVariable::Type::Text : type == "number" ? ReportVariable::Type::Number
               : type == "date" ? ReportVariable::Type::Date : type == "bool" || type == "boolean"
               ? ReportVariable::Type::Boolean : ReportVariable::Type::Any;
        v.value = vo["value"].toVariant();
        t.variables.push_back(v);
    }
    for (const QJsonValue& pv : root["pages"].toArray()) {
        const QJsonObject po = pv.toObject();
        ReportPage p;
        p.name = po["name"].toString();
        const QString pagina = QString("página %1").arg(p.name);
        const QJsonArray paper = po["paper"].toArray();
        // Without a "paper" of two entries, a dot-matrix page takes the form's columns and lines,
        // and a millimetre page keeps the 210 x 297 of ReportPage.
        const double maxPapel = chars ? kGradeMatricial : kPapel;
        if (paper.size() == 2)
            p.paper = QSizeF(ld.numero(paper[0], 0, 1, maxPapel, pagina, "paper"), ld.numero(paper[1], 0, 1, maxPapel, pagina, "paper"));
        else if (chars) p.paper = QSizeF(t.dotMatrix.columns, t.dotMatrix.lines);
        const QJsonArray m = po["margins"].toArray();
        const double defMargin = chars ? 0 : 10;
        // The order is left, top, right, bottom. A list of any other length is ignored as a whole,
        // leaving 10 mm on each side, or 0 on dot-matrix pages.
        auto margem = [&](int i) { return m.size() == 4 ? ld.numero(m[i], 0, 0, kMargem, pagina, "margins") : defMargin; };
        p.marginLeft = margem(0);
        p.marginTop = margem(1);
        p.marginRight = margem(2);
        p.marginBottom = margem(3);
        p.landscape = po["orientation"].toString() == "landscape";
        // Comes after the orientation is read, because size() swaps the sides for landscape. Top
        // and bottom margins of 105 each fit a 210 x 297 page upright but are refused in
        // landscape, where the height is 210 and nothing would be left.
        if (p.marginLeft + p.marginRight >= p.size().width() || p.marginTop + p.marginBottom >= p.size().height())
            ld.fail(QString("%1: \"margins\" não deixam espaço no papel").arg(pagina));
        p.printIfEmpty = po["printIfEmpty"].toBool(true);
        p.subreport = po["subreport"].toBool();
        p.frame = po["frame"].toBool();
        p.visible = po["visible"].toBool(true);
        p.visibleIf = po["visibleIf"].toString();
        ld.expressoes(p.visibleIf, false, pagina, "visibleIf");
        const ReportFont pageFont = ld.font(po["font"], base);
        for (const QJsonValue& bv : po["bands"].toArray())
            p.bands.push_back(ld.band(bv.toObject(), ReportBandType::Data, pageFont));
        t.pages.push_back(std::move(p));
    }
    if (t.pages.empty())
        ld.fail("modelo sem páginas");
    // The walk over subreports needs the complete list of pages, since a page may name one that
    // comes later, and band trees whose depth has already been accepted.
    if (ld.error.isEmpty())
        ld.fail(Subrelatorios(t).erro());
    if (!ld.error.isEmpty()) {
        if (error) *error = ld.error;
        return false;
    }
    *this = std::move(t);
    return true;
}

int ReportTemplate::pageIndex(const QString& name) const
{
    if (name.isEmpty())
        return -1;
    const QString chave = name.toCaseFolded();
    // Searching from the end makes the last of several equal names win: with "Itens" at 0 and
    // "ITENS" at 2 the result is 2. The index is an int because the loop ends by going below zero.
    for (int i = int(pages.size()) - 1; i >= 0; --i)
        if (pages[size_t(i)].name.toCaseFolded() == chave)
            return i;
    return -1;
}

bool ReportTemplate::loadFile(const QString& path, QString* error)
{
    QFile f(path);
    // Tested apart from opening so that a missing file gets its own message, worded as for a
    // missing parent, while other failures carry the system's reason.
    if (!f.exists()) {
        if (error) *error = QString("Modelo de relatório não encontrado: %1").arg(path);
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QString("não foi possível abrir o modelo %1: %2").arg(path, f.errorString());
        return false;
    }
    return loadJson(f.readAll(), error);
}

}  // namespace vcl
