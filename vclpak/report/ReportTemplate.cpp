#include "report/ReportTemplate.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vcl {

namespace {

struct Loader {
    QString error;
    ReportUnit unit = ReportUnit::Millimetre;

    void fail(const QString& what)
    {
        if (error.isEmpty())
            error = what;
    }

    ReportFont font(const QJsonValue& v, ReportFont base)
    {
        if (!v.isObject())
            return base;
        const QJsonObject o = v.toObject();
        if (o.contains("family")) base.family = o["family"].toString();
        if (o.contains("size")) base.size = o["size"].toDouble();
        if (o.contains("bold")) base.bold = o["bold"].toBool();
        if (o.contains("italic")) base.italic = o["italic"].toBool();
        if (o.contains("underline")) base.underline = o["underline"].toBool();
        return base;
    }

    Qt::Alignment align(const QJsonObject& o)
    {
        Qt::Alignment a;
        const QString h = o["align"].toString("left");
        a |= h == "center" ? Qt::AlignHCenter : h == "right" ? Qt::AlignRight : h == "justify" ? Qt::AlignJustify : Qt::AlignLeft;
        const QString v = o["valign"].toString("top");
        a |= v == "center" ? Qt::AlignVCenter : v == "bottom" ? Qt::AlignBottom : Qt::AlignTop;
        return a;
    }

    ReportLineStyle lineStyle(const QString& s)
    {
        if (s == "dash" || s == "dashed") return ReportLineStyle::Dash;
        if (s == "dot" || s == "dotted") return ReportLineStyle::Dot;
        if (s == "double") return ReportLineStyle::Double;
        if (!s.isEmpty() && s != "solid") fail(QString("estilo de linha desconhecido: %1").arg(s));
        return ReportLineStyle::Solid;
    }

    int frame(const QJsonValue& v)
    {
        if (v.isBool()) return v.toBool() ? FrameAll : FrameNone;
        if (v.isString()) return v.toString() == "all" ? FrameAll : frame(QJsonArray{v});
        int f = FrameNone;
        for (const QJsonValue& side : v.toArray()) {
            const QString s = side.toString();
            f |= s == "left" ? FrameLeft : s == "top" ? FrameTop : s == "right" ? FrameRight
               : s == "bottom" ? FrameBottom : s == "all" ? FrameAll : 0;
        }
        return f;
    }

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
        obj.type = types.value(type);
        obj.name = o["name"].toString();
        const QJsonArray r = o["rect"].toArray();
        if (r.size() == 4) {
            obj.x = r[0].toDouble(); obj.y = r[1].toDouble();
            obj.width = r[2].toDouble(); obj.height = r[3].toDouble();
        } else if (unit == ReportUnit::Character && o.contains("col")) {
            // dot matrix: column, line, width (characters) and lines
            obj.x = o["col"].toDouble(); obj.y = o["line"].toDouble();
            obj.width = o["width"].toDouble(); obj.height = o["lines"].toDouble(1);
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
        const QJsonValue st = o["stretch"];
        obj.stretch = st.isBool() ? (st.toBool() ? ReportStretch::Text : ReportStretch::None)
                    : st.toString() == "band" ? ReportStretch::Band
                    : st.toString() == "text" ? ReportStretch::Text : ReportStretch::None;
        obj.upperCase = o["upperCase"].toBool();
        obj.hideZeros = o["hideZeros"].toBool();
        obj.rotation = o["rotation"].toInt();
        if (o.contains("color")) obj.color = QColor(o["color"].toString());
        if (o.contains("fill")) obj.fill = QColor(o["fill"].toString());
        obj.frame = o.contains("frame") ? frame(o["frame"]) : (obj.type == ReportObjectType::Rect ? FrameAll : FrameNone);
        obj.lineWidth = o["lineWidth"].toDouble(0.5);
        obj.lineStyle = lineStyle(o["style"].toString());
        const QString ch = o["char"].toString();
        obj.lineChar = ch.isEmpty() ? (obj.lineStyle == ReportLineStyle::Double ? QChar('=') : QChar('-')) : ch[0];
        obj.picture = o["picture"].toString();
        obj.pictureField = o["field"].toString();
        obj.keepAspect = o["keepAspect"].toBool(true);
        obj.cellWidth = o["cellWidth"].toDouble(20);
        obj.cellHeight = o["cellHeight"].toDouble(5);
        obj.subreport = o["page"].toString();
        return obj;
    }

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

    ReportBand band(const QJsonObject& o, ReportBandType defaultType, ReportFont baseFont)
    {
        ReportBand b;
        bool ok = true;
        b.type = o.contains("type") ? bandType(o["type"].toString(), &ok) : defaultType;
        b.name = o["name"].toString();
        if (!ok)
            fail(QString("banda %1: tipo desconhecido: %2").arg(b.name, o["type"].toString()));
        baseFont = font(o["font"], baseFont);
        b.height = o["height"].toDouble();
        b.visible = o["visible"].toBool(true);
        b.visibleIf = o["visibleIf"].toString();
        b.startNewPage = o["startNewPage"].toBool();
        b.allowSplit = o["allowSplit"].toBool();
        b.reprintOnNewPage = o["reprintOnNewPage"].toBool();
        b.printOnFirstPage = o["printOnFirstPage"].toBool(true);
        b.printOnLastPage = o["printOnLastPage"].toBool(true);
        b.keepTogether = o["keepTogether"].toBool();
        const QString where = b.name.isEmpty() ? o["type"].toString() : b.name;
        for (const QJsonValue& ov : o["objects"].toArray())
            b.objects.push_back(object(ov.toObject(), baseFont, where));
        if (o["child"].isObject())
            b.child.push_back(band(o["child"].toObject(), ReportBandType::Child, baseFont));
        b.dataset = o["dataset"].toString();
        b.rowCount = o["rowCount"].toInt(-1);
        const QJsonObject link = o["masterLink"].toObject();
        for (auto it = link.begin(); it != link.end(); ++it)
            b.masterLink.insert(it.key(), it.value().toString());
        if (o["columns"].isObject()) {
            const QJsonObject c = o["columns"].toObject();
            b.columns = qMax(1, c["count"].toInt(1));
            b.columnWidth = c["width"].toDouble();
            b.columnGap = c["gap"].toDouble();
        }
        if (o["header"].isObject())
            b.header.push_back(band(o["header"].toObject(), ReportBandType::Header, baseFont));
        if (o["footer"].isObject())
            b.footer.push_back(band(o["footer"].toObject(), ReportBandType::Footer, baseFont));
        for (const QJsonValue& gv : o["groups"].toArray()) {
            const QJsonObject go = gv.toObject();
            ReportGroup g;
            g.name = go["name"].toString();
            g.condition = go["condition"].toString();
            g.startNewPage = go["startNewPage"].toBool();
            g.keepTogether = go["keepTogether"].toBool();
            g.reprintOnNewPage = go["reprintOnNewPage"].toBool();
            if (go["header"].isObject())
                g.header.push_back(band(go["header"].toObject(), ReportBandType::GroupHeader, baseFont));
            if (go["footer"].isObject())
                g.footer.push_back(band(go["footer"].toObject(), ReportBandType::GroupFooter, baseFont));
            b.groups.push_back(std::move(g));
        }
        for (const QJsonValue& dv : o["details"].toArray())
            b.details.push_back(band(dv.toObject(), ReportBandType::Data, baseFont));
        if (b.type == ReportBandType::Data && b.dataset.isEmpty() && b.rowCount < 0)
            fail(QString("banda %1: sem \"dataset\" nem \"rowCount\"").arg(where));
        return b;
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
    auto nomeados = [](const QJsonArray& a) {
        for (const QJsonValue& v : a)
            if (!v.isObject() || !v.toObject().contains("name")) return false;
        return true;
    };
    if (pai.isArray() && filho.isArray() && nomeados(pai.toArray()) && nomeados(filho.toArray())) {
        QJsonArray r = pai.toArray();
        for (const QJsonValue& v : filho.toArray()) {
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
    if (!pai.startsWith(":/")) {
        if (error) *error = QString("modelo pai fora dos modelos do programa: %1").arg(pai);
        return {};
    }
    if (nivel >= 4) {
        if (error) *error = QString("modelos pais demais: %1").arg(pai);
        return {};
    }
    QFile f(pai);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QString("Modelo de relatório não encontrado: %1").arg(pai);
        return {};
    }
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
    ReportTemplate t;
    Loader ld;
    t.name = root["name"].toString();
    t.title = root["title"].toString(t.name);
    t.copies = qMax(1, root["copies"].toInt(1));
    t.tag = root["tag"].toInt();
    if (root["dotMatrix"].isObject()) {
        const QJsonObject d = root["dotMatrix"].toObject();
        t.unit = ld.unit = ReportUnit::Character;
        t.dotMatrix.columns = d["columns"].toInt(120);
        t.dotMatrix.lines = d["lines"].toInt(66);
        t.dotMatrix.cpi = d["cpi"].toDouble(12);
        t.dotMatrix.lpi = d["lpi"].toDouble(6);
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
        const QJsonArray paper = po["paper"].toArray();
        if (paper.size() == 2) p.paper = QSizeF(paper[0].toDouble(), paper[1].toDouble());
        else if (chars) p.paper = QSizeF(t.dotMatrix.columns, t.dotMatrix.lines);
        const QJsonArray m = po["margins"].toArray();
        const double defMargin = chars ? 0 : 10;
        p.marginLeft = m.size() == 4 ? m[0].toDouble() : defMargin;
        p.marginTop = m.size() == 4 ? m[1].toDouble() : defMargin;
        p.marginRight = m.size() == 4 ? m[2].toDouble() : defMargin;
        p.marginBottom = m.size() == 4 ? m[3].toDouble() : defMargin;
        p.landscape = po["orientation"].toString() == "landscape";
        p.printIfEmpty = po["printIfEmpty"].toBool(true);
        p.subreport = po["subreport"].toBool();
        p.frame = po["frame"].toBool();
        p.visible = po["visible"].toBool(true);
        p.visibleIf = po["visibleIf"].toString();
        const ReportFont pageFont = ld.font(po["font"], base);
        for (const QJsonValue& bv : po["bands"].toArray())
            p.bands.push_back(ld.band(bv.toObject(), ReportBandType::Data, pageFont));
        t.pages.push_back(std::move(p));
    }
    if (t.pages.empty())
        ld.fail("modelo sem páginas");
    if (!ld.error.isEmpty()) {
        if (error) *error = ld.error;
        return false;
    }
    *this = std::move(t);
    return true;
}

bool ReportTemplate::loadFile(const QString& path, QString* error)
{
    QFile f(path);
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
