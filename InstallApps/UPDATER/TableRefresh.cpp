#include "TableRefresh.h"

#include "Unitlog.h"

#include "compare/Connection.h"
#include "compare/ReservedWords.h"
#include "compare/TableDataComparer.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>

const QString TableListFile = QStringLiteral("tabelas.tsv");
const QString TableListHeader = QStringLiteral("seq\tTABELA\tGERADOR\tCHAVES\tIDFIELDS\tOVERRIDE\tAPENASDBNOVO");

namespace {

[[noreturn]] void badLine(int line, const QString& why)
{
    throw std::runtime_error(QStringLiteral("%1, linha %2: %3").arg(TableListFile).arg(line).arg(why).toStdString());
}

bool flag(const QString& text, int line, const char* column)
{
    if (text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("0"))
        return false;
    badLine(line, QStringLiteral("%1 deve ser 0 ou 1").arg(QLatin1String(column)));
}

// One name of a list: a double-quoted name keeps its case (without the quotes), any other is upper-cased.
QString nameOf(const QString& item)
{
    const QString t = item.trimmed();
    if (t.size() >= 2 && t.startsWith(u'"') && t.endsWith(u'"'))
        return t.mid(1, t.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    return UpperIfLetter(t);
}

QString quoted(const QString& name) { return cmp::quoteIdentifier(name, cmp::ServerVersion::FireBird15, 3); }

// A statement with its values bound, not yet run.
std::unique_ptr<cmp::Query> statement(cmp::Connection& c, const QString& sql, const QVariantMap& params)
{
    std::unique_ptr<cmp::Query> q = c.createQuery();
    q->sql() = QStringList{sql};
    for (auto it = params.begin(); it != params.end(); ++it)
        q->setParam(it.key(), it.value());
    return q;
}

// Runs a select with its values bound and returns the first column of the first row (null: none).
QVariant firstValue(cmp::Connection& c, const QString& sql, const QVariantMap& params = {})
{
    std::unique_ptr<cmp::Query> q = statement(c, sql, params);
    q->open();
    const QVariant v = q->eof() ? QVariant() : q->value(0);
    q->close();
    return v;
}

}  // namespace

QString UpperIfLetter(const QString& text)
{
    if (!text.isEmpty() && text.at(0).unicode() < 128 && text.at(0).isLetter())
        return text.toUpper();
    return text;
}

QStringList SplitFieldList(const QString& text)
{
    QStringList out;
    for (const QString& item : text.split(u','))
        if (!item.trimmed().isEmpty())
            out << nameOf(item);
    return out;
}

std::vector<TTableListRow> ParseTableList(const QByteArray& bytes)
{
    QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    for (QString& l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    if (lines.isEmpty() || lines.first() != TableListHeader)
        badLine(1, QStringLiteral("cabecalho esperado: ") + QString(TableListHeader).replace(u'\t', u' '));
    std::vector<TTableListRow> rows;
    for (int i = 1; i < lines.size(); ++i) {
        const int line = i + 1;
        if (lines.at(i).isEmpty())
            continue;
        const QStringList cols = lines.at(i).split(u'\t');
        if (cols.size() != 7)
            badLine(line, QStringLiteral("esperadas 7 colunas, ha %1").arg(cols.size()));
        TTableListRow r;
        bool ok = false;
        r.seq = cols.at(0).trimmed().toInt(&ok);
        if (!ok)
            badLine(line, QStringLiteral("seq deve ser um numero"));
        r.Tabela = cols.at(1).trimmed();
        if (r.Tabela.isEmpty())
            badLine(line, QStringLiteral("TABELA vazia"));
        r.Gerador = cols.at(2).trimmed();
        r.Chaves = cols.at(3);
        r.IdFields = cols.at(4);
        r.Override = flag(cols.at(5).trimmed(), line, "OVERRIDE");
        r.ApenasDbNovo = flag(cols.at(6).trimmed(), line, "APENASDBNOVO");
        rows.push_back(r);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.seq < b.seq; });
    return rows;
}

QByteArray TableListText(const std::vector<TTableListRow>& rows)
{
    QString text = TableListHeader + u'\n';
    for (const TTableListRow& r : rows)
        text += QStringList{QString::number(r.seq), r.Tabela, r.Gerador, r.Chaves, r.IdFields,
                            r.Override ? QStringLiteral("1") : QStringLiteral("0"),
                            r.ApenasDbNovo ? QStringLiteral("1") : QStringLiteral("0")}
                    .join(u'\t') +
                u'\n';
    return text.toUtf8();
}

void SetGeneratorToMax(cmp::Connection& target, const QString& table, const QString& gerador)
{
    const qsizetype comma = gerador.indexOf(u',');
    const QString generator = nameOf(comma < 0 ? gerador : gerador.left(comma));
    const QString field = comma < 0 ? QString() : nameOf(gerador.mid(comma + 1).left(100));
    const QString tableName = nameOf(table);
    // Every name must be a user object of the database before it reaches a statement.
    if (generator.isEmpty() ||
        firstValue(target, QStringLiteral("select 1 from rdb$generators where rdb$generator_name = :N "
                                          "and (rdb$system_flag = 0 or rdb$system_flag is null)"),
                   {{QStringLiteral("N"), generator}})
            .isNull())
        throw std::runtime_error(QStringLiteral("Gerador inexistente: '%1' (%2)").arg(generator, gerador).toStdString());
    if (field.isEmpty() ||
        firstValue(target, QStringLiteral("select 1 from rdb$relation_fields f join rdb$relations r on "
                                          "r.rdb$relation_name = f.rdb$relation_name where f.rdb$relation_name = :T "
                                          "and f.rdb$field_name = :F and (r.rdb$system_flag = 0 or r.rdb$system_flag is null)"),
                   {{QStringLiteral("T"), tableName}, {QStringLiteral("F"), field}})
            .isNull())
        throw std::runtime_error(QStringLiteral("Campo inexistente: %1.%2").arg(tableName, field).toStdString());
    const qint64 top = firstValue(target, QStringLiteral("select max(%1) ID from %2").arg(quoted(field), quoted(tableName)))
                           .toLongLong();
    const qint64 current =
        firstValue(target, QStringLiteral("select gen_id(%1, 0) ID from rdb$database").arg(quoted(generator))).toLongLong();
    // A generator ahead of the keys stays where it is: lowering it would hand out keys again.
    const QString sql = QStringLiteral("set generator %1 to %2").arg(quoted(generator)).arg(std::max(top, current));
    LogLine(sql + u'\n');
    std::unique_ptr<cmp::Query> q = target.createQuery();
    q->sql() = QStringList{sql};
    q->execSql();
    q->close();
    target.commit();
}

namespace {

// The rows of a select with its values bound, each as its columns' texts, trimmed.
std::vector<QStringList> rowsOf(cmp::Connection& c, const QString& sql, const QVariantMap& params = {})
{
    std::unique_ptr<cmp::Query> q = statement(c, sql, params);
    std::vector<QStringList> out;
    for (q->open(); !q->eof(); q->next()) {
        QStringList row;
        for (int i = 0; i < q->columnCount(); ++i)
            row << q->value(i).toString().trimmed();
        out.push_back(row);
    }
    q->close();
    return out;
}

// The second column of a select's rows by the first.
std::map<QString, std::set<QString>> pairsOf(cmp::Connection& c, const QString& sql)
{
    std::map<QString, std::set<QString>> out;
    for (const QStringList& r : rowsOf(c, sql))
        out[r.value(0)].insert(r.value(1));
    return out;
}

QString quotedList(const QStringList& names)
{
    QStringList out;
    for (const QString& n : names)
        out << (!n.isEmpty() && n == UpperIfLetter(n) && n.at(0).isLetter() && !n.contains(u'"') && !n.contains(u',')
                    ? n
                    : u'"' + QString(n).replace(QLatin1String("\""), QLatin1String("\"\"")) + u'"');
    return out.join(QStringLiteral(", "));
}

}  // namespace

const std::set<QString>& SystemCatalogues()
{
    static const std::set<QString> catalogues{
        QStringLiteral("FP_EVENTOS_SISTEMA"), QStringLiteral("FP_EVENTOS_SISTEMA_GRUPOS"),
        QStringLiteral("FP_EVENTOS_SISTEMA_SUBGRUPO"), QStringLiteral("GE_HELP"), QStringLiteral("FP_PARAMETRO"),
        QStringLiteral("FP_PARAMETRO_GRUPO"), QStringLiteral("FP_PARAMETRO_SUBGRUPO"), QStringLiteral("FP_PARAMETRO_OPCOES")};
    return catalogues;
}

const std::set<qint64>& CarriedSystemEvents()
{
    // 820: the monthly reduction of the income tax, whose dated rows are the law's, not the office's
    static const std::set<qint64> carried{820};
    return carried;
}

const std::vector<TShippedValue>& EarlierShippedValues()
{
    // every release before shipped "Alíquota SADE" 0,00 in each FPAS row, the employer's share on
    // partners and the self-employed then missing from the guide (Lei 8.212/91 art. 22 III)
    static const std::vector<TShippedValue> values{{QStringLiteral("FP_FPAS"), QStringLiteral("PERC_SADE"), QVariant(0)}};
    return values;
}

QStringList ExpressionColumns(const QString& expression, const std::set<QString>& tableColumns)
{
    QString text = expression;
    text.remove(QRegularExpression(QStringLiteral("'[^']*'")));
    QStringList out;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("[A-Za-z_][A-Za-z0-9_$]*")).globalMatch(text);
    while (it.hasNext()) {
        const QString name = it.next().captured(0).toUpper();
        if (tableColumns.count(name) && !out.contains(name))
            out << name;
    }
    return out;
}

QStringList SchemaObjects(cmp::Connection& database)
{
    const bool wasConnected = database.isConnected();
    database.setConnected(true);
    if (!database.isConnected())
        throw std::runtime_error("base de dados inacessivel");
    static const char* const sql =
        "select iif(rdb$view_blr is null, 'TABLE', 'VIEW'), rdb$relation_name from rdb$relations "
        "where coalesce(rdb$system_flag, 0) = 0 "
        "union all select 'PROCEDURE', rdb$procedure_name from rdb$procedures where coalesce(rdb$system_flag, 0) = 0 "
        "union all select 'TRIGGER', rdb$trigger_name from rdb$triggers where coalesce(rdb$system_flag, 0) = 0 "
        "  and rdb$trigger_name not in (select rdb$trigger_name from rdb$check_constraints) "
        "union all select 'DOMAIN', rdb$field_name from rdb$fields where coalesce(rdb$system_flag, 0) = 0 "
        "  and rdb$field_name not starting with 'RDB$' "
        "union all select 'EXCEPTION', rdb$exception_name from rdb$exceptions where coalesce(rdb$system_flag, 0) = 0 "
        "union all select 'SEQUENCE', rdb$generator_name from rdb$generators where coalesce(rdb$system_flag, 0) = 0 "
        "  and rdb$generator_name not starting with 'RDB$' "
        "union all select 'INDEX', i.rdb$index_name from rdb$indices i where coalesce(i.rdb$system_flag, 0) = 0 "
        "  and i.rdb$index_name not starting with 'RDB$' and not exists (select 1 from rdb$relation_constraints c "
        "  where c.rdb$index_name = i.rdb$index_name) "
        "union all select 'CONSTRAINT', rdb$constraint_name from rdb$relation_constraints "
        "  where rdb$constraint_name not starting with 'INTEG_' and rdb$constraint_name not starting with 'RDB$' "
        "  and rdb$constraint_type <> 'NOT NULL' "
        "union all select 'ROLE', rdb$role_name from rdb$roles where coalesce(rdb$system_flag, 0) = 0 "
        "union all select 'FUNCTION', rdb$function_name from rdb$functions where coalesce(rdb$system_flag, 0) = 0";
    QStringList objects;
    for (const QStringList& r : rowsOf(database, QString::fromLatin1(sql)))
        objects << r.value(0) + u' ' + r.value(1);
    objects.sort();
    objects.removeDuplicates();
    if (!wasConnected)
        database.setConnected(false);
    return objects;
}

QString ObjectsInWords(const QStringList& objects)
{
    static const QHash<QString, QString> nouns{
        {QStringLiteral("TABLE"), QStringLiteral("tabela")},         {QStringLiteral("VIEW"), QStringLiteral("visão")},
        {QStringLiteral("PROCEDURE"), QStringLiteral("procedimento")}, {QStringLiteral("TRIGGER"), QStringLiteral("gatilho")},
        {QStringLiteral("DOMAIN"), QStringLiteral("domínio")},         {QStringLiteral("EXCEPTION"), QStringLiteral("exceção")},
        {QStringLiteral("SEQUENCE"), QStringLiteral("sequência")},     {QStringLiteral("INDEX"), QStringLiteral("índice")},
        {QStringLiteral("CONSTRAINT"), QStringLiteral("regra")},       {QStringLiteral("ROLE"), QStringLiteral("papel")},
        {QStringLiteral("FUNCTION"), QStringLiteral("função")}};
    QStringList words;
    for (const QString& object : objects)
        words << nouns.value(object.section(u' ', 0, 0), object.section(u' ', 0, 0)) + u' ' + object.section(u' ', 1);
    return words.join(QStringLiteral(", "));
}

const QString ShippedListFile = QStringLiteral("entregues.txt");

std::vector<TShippedObject> ParseShippedList(const QByteArray& text)
{
    static const QRegularExpression line(
        QStringLiteral("^(TABLE|VIEW|PROCEDURE|TRIGGER|DOMAIN|EXCEPTION|SEQUENCE|INDEX|CONSTRAINT|ROLE|FUNCTION) ([A-Z][A-Z0-9_$]*)"
                       "(?: desde ([^ ]+))?(?: ate ([^ ]+))?$"));
    std::vector<TShippedObject> objects;
    int number = 0;
    for (const QByteArray& raw : text.split('\n')) {
        ++number;
        const QString item = QString::fromUtf8(raw).simplified();
        if (item.isEmpty() || item.startsWith(u'#'))
            continue;
        const QRegularExpressionMatch m = line.match(item);
        if (!m.hasMatch())
            throw std::runtime_error(QStringLiteral("lista do que as versoes entregaram, linha %1: %2").arg(number).arg(item).toStdString());
        objects.push_back({m.captured(1), m.captured(2), m.captured(3), m.captured(4)});
    }
    return objects;
}

namespace {

// A release's place among `releases` (the history, then this release): by its name, else by its
// number (a build named as the history names it), else -1.
qsizetype placeAmong(const QStringList& releases, const QString& r)
{
    const auto number = [](const QString& x) { return x.trimmed().section(u'+', 0, 0); };
    const qsizetype exact = releases.indexOf(r.trimmed());
    if (exact >= 0)
        return exact;
    for (qsizetype i = 0; i < releases.size(); ++i)
        if (number(releases.at(i)) == number(r))
            return i;
    return -1;
}

}  // namespace

std::vector<QStringList> ObjectsOfReleases(const std::vector<TShippedObject>& list, const QStringList& releases)
{
    std::vector<QStringList> objects(releases.size());
    if (releases.isEmpty())
        return objects;
    for (const TShippedObject& o : list) {
        const qsizetype since = o.Since.isEmpty() ? 0 : releases.indexOf(o.Since);
        const qsizetype until = o.Until.isEmpty() ? releases.size() - 1 : releases.indexOf(o.Until);
        if (since < 0 || until < 0)
            throw std::runtime_error(QStringLiteral("lista do que as versoes entregaram: %1 %2 nomeia uma versao que o "
                                                    "historico nao tem (%3)")
                                         .arg(o.Kind, o.Name, since < 0 ? o.Since : o.Until)
                                         .toStdString());
        for (qsizetype i = since; i <= until; ++i)
            objects[size_t(i)] << o.Kind + u' ' + o.Name;
    }
    for (QStringList& names : objects) {
        names.sort();
        names.removeDuplicates();
    }
    return objects;
}

TShippedNames ShippedNamesOf(const std::vector<TShippedObject>& list, const QStringList& history, const QString& databaseRelease,
                             const QString& release, const std::function<TDatabaseObjects()>& databaseObjects, const TShippedCode& code)
{
    // The releases in order: those before this one, then this one; a build of the same number stands
    // where its number does. One the history does not know comes after every one.
    const QStringList releases = history + QStringList{release.trimmed()};
    const auto place = [&](const QString& r) -> qsizetype {
        const qsizetype at = placeAmong(releases, r);
        return at >= 0 ? at : releases.size();
    };
    const QString version = databaseRelease.trimmed();
    const auto number = [](const QString& x) { return x.trimmed().section(u'+', 0, 0); };
    // A bare number that several releases of the history wrote (every one before releases were told
    // apart), or none at all, places the database at no one release.
    QList<qsizetype> candidates;
    if (!releases.contains(version) && !version.contains(u'+'))
        for (qsizetype i = 0; i < history.size(); ++i)
            if (version.isEmpty() || number(history.at(i)) == version)
                candidates << i;
    TShippedNames names;
    names.Known = true;
    if (candidates.size() < 2 || !databaseObjects) {
        const qsizetype database = version.isEmpty() ? -1 : place(version);
        names.AtThisRelease = database == history.size();
        if (database >= 0)
            names.PlacedAt << releases.value(database, version);
        for (const TShippedObject& o : list) {
            names.Listed.insert(o.Name);
            if ((o.Since.isEmpty() || place(o.Since) <= database) && (o.Until.isEmpty() || database <= place(o.Until)))
                names.OfDatabase.insert(o.Name);
        }
        return names;
    }
    for (const TShippedObject& o : list)
        names.Listed.insert(o.Name);
    // Each candidate's objects, by the list; the database's own.
    std::vector<TShippedObject> exact;
    for (TShippedObject o : list) {
        if (!o.Since.isEmpty() && place(o.Since) >= releases.size())
            continue;  // first shipped by a release after every one here
        if (!o.Since.isEmpty())
            o.Since = releases.at(place(o.Since));
        if (!o.Until.isEmpty())
            o.Until = place(o.Until) < releases.size() ? releases.at(place(o.Until)) : QString();
        exact.push_back(o);
    }
    const std::vector<QStringList> shipped = ObjectsOfReleases(exact, releases);
    const TDatabaseObjects database = databaseObjects();
    std::vector<QSet<QString>> sets;  // what each release shipped
    for (const QStringList& objects : shipped)
        sets.emplace_back(objects.begin(), objects.end());
    // The objects of the database that vouch for each candidate: of a kind and name it shipped, each
    // body and the definition the one it had. An object known by its name alone (a sequence, a role)
    // vouches for none the code list read: anyone may have made it.
    const auto vouching = [&](qsizetype i) {
        const QSet<QString>& of = sets[size_t(i)];
        const qsizetype at = code.Releases.value(releases.at(i).section(u'+', 1), -1);
        QSet<QString> vouch;
        for (const QString& object : database.Objects) {
            if (!of.contains(object))
                continue;
            const QStringList bodies = database.Bodies.value(object);
            bool its = at < 0 || !bodies.isEmpty();
            if (at >= 0)
                for (const QString& body : bodies)
                    its = its && code.AtRelease(body, at);
            if (its)
                vouch.insert(object);
        }
        return vouch;
    };
    // A compiled body no one writes by chance; a table's shape and its keys, an exception's message
    // or a name alone the office may have made as the release makes its own.
    const auto compiled = [&](const QString& object) {
        for (const QString& body : database.Bodies.value(object))
            if (!body.startsWith(QLatin1String("TABLE ")) && !body.startsWith(QLatin1String("EXCEPTION ")))
                return true;
        return false;
    };
    // Of `among`, those every object of `vouched` that vouches for any of them vouches for; else
    // those whose vouching objects no other's include.
    const auto consistent = [](const QList<qsizetype>& among, const std::vector<QSet<QString>>& vouched) {
        QSet<QString> every;
        for (const qsizetype a : among)
            every.unite(vouched[size_t(a)]);
        QList<qsizetype> kept;
        for (const qsizetype a : among)
            if (vouched[size_t(a)].contains(every))
                kept << a;
        if (kept.isEmpty())
            for (const qsizetype a : among) {
                bool within = false;
                for (const qsizetype b : among)
                    within = within || (vouched[size_t(b)].size() > vouched[size_t(a)].size() && vouched[size_t(b)].contains(vouched[size_t(a)]));
                if (!within)
                    kept << a;
            }
        return kept;
    };
    std::vector<QSet<QString>> byBody, byShape;
    QList<qsizetype> all;
    for (qsizetype a = 0; a < candidates.size(); ++a) {
        byBody.emplace_back();
        byShape.emplace_back();
        for (const QString& object : vouching(candidates.at(a)))
            (compiled(object) ? byBody.back() : byShape.back()).insert(object);
        all << a;
    }
    const QSet<QString> here(database.Objects.begin(), database.Objects.end());
    // Where the code list puts each release of the history; and, of the bodies and definitions the
    // database holds, where each was first shipped.
    const auto codePlace = [&](qsizetype r) { return code.Releases.value(releases.at(r).section(u'+', 1), -1); };
    QList<qsizetype> firstShipped;
    for (const QStringList& bodies : std::as_const(database.Bodies))
        for (const QString& body : bodies)
            firstShipped << code.FirstShipped.value(body, -1);
    // First by the compiled bodies, which only a release's own code has. From the earliest of those,
    // a later release is the database's only where every release on the way that added objects left
    // something here: one of them, or a body or definition it wrote (an office drops one object,
    // not everything a release brought); then by the shapes.
    const QList<qsizetype> byCode = consistent(all, byBody);
    QList<qsizetype> reached;
    for (const qsizetype a : byCode) {
        const qsizetype i = candidates.at(a);
        bool traced = true;
        for (qsizetype r = candidates.at(byCode.first()) + 1; r <= i && traced; ++r) {
            bool added = false, left = false;
            const qsizetype from = codePlace(r - 1), to = codePlace(r);
            for (const qsizetype f : std::as_const(firstShipped))
                left = left || (from >= 0 && to >= 0 && f > from && f <= to);
            for (const QString& object : shipped[size_t(r)])
                if (!sets[size_t(r - 1)].contains(object) && sets[size_t(i)].contains(object)) {
                    added = true;
                    left = left || here.contains(object);
                }
            traced = !added || left;
        }
        if (traced)
            reached << a;
    }
    const QList<qsizetype> placed = consistent(reached, byShape);
    QSet<QString> every;  // "KIND NAME" every one of them shipped
    bool first = true;
    for (const qsizetype a : std::as_const(placed)) {
        const qsizetype i = candidates.at(a);
        names.PlacedAt << releases.at(i);
        const QSet<QString>& objects = sets[size_t(i)];
        QSet<QString> of;
        for (const QString& object : objects)
            of.insert(object.section(u' ', 1));
        if (first) {
            names.OfDatabase = of;
            every = objects;
        } else {
            names.OfDatabase.intersect(of);
            every.intersect(objects);
        }
        first = false;
    }
    for (const QString& object : shipped.back())
        if (every.contains(object) && !here.contains(object))
            names.BroughtBack << object;
    return names;
}

TShippedCode ParseShippedCode(const QByteArray& text)
{
    std::vector<QStringList> lines;
    for (const QByteArray& raw : text.split('\n'))
        if (QStringList fields = QString::fromUtf8(raw).split(u' ', Qt::SkipEmptyParts);
            !fields.isEmpty() && !fields.first().startsWith(u'#'))
            lines.push_back(std::move(fields));
    TShippedCode code;
    for (const QStringList& fields : lines)
        if (fields.first() == QLatin1String("VERSAO") && fields.size() >= 2 && !code.Releases.contains(fields.at(1)))
            code.Releases.insert(fields.at(1), code.Releases.size());
    // a body whose release the list never read is no release's
    for (const QStringList& fields : lines)
        if (fields.size() == 6 && fields.first() != QLatin1String("VERSAO")) {
            const qsizetype first = code.Releases.value(fields.at(5), std::numeric_limits<qsizetype>::max());
            code.FirstShipped.insert(fields.mid(0, 5).join(u' '), first);
            code.Changed[fields.mid(0, 4).join(u' ')] << first;
        }
    return code;
}

bool TShippedCode::AtRelease(const QString& line, qsizetype at) const
{
    const qsizetype first = FirstShipped.value(line, std::numeric_limits<qsizetype>::max());
    if (first > at)
        return false;
    for (const qsizetype change : Changed.value(line.section(u' ', 0, 3)))
        if (change > first && change <= at)
            return false;  // a later release changed it before `at`
    return true;
}

QByteArray ShippedListText(const std::vector<TReleaseObjects>& releases)
{
    std::map<QString, std::vector<bool>> shipped;  // "KIND NAME": shipped by each release
    for (size_t i = 0; i < releases.size(); ++i)
        for (const QString& object : releases[i].Objects) {
            std::vector<bool>& by = shipped[object];
            by.resize(releases.size());
            by[i] = true;
        }
    QByteArray text;
    for (const auto& [object, by] : shipped)
        for (size_t i = 0; i < by.size(); ++i) {
            if (!by[i] || (i > 0 && by[i - 1]))
                continue;
            size_t last = i;
            while (last + 1 < by.size() && by[last + 1])
                ++last;
            text += (object + QStringLiteral(" desde ") + releases[i].Release +
                     (last + 1 == by.size() ? QString() : QStringLiteral(" ate ") + releases[last].Release))
                        .toUtf8() +
                    '\n';
        }
    return text;
}

QStringList NoLongerShipped(const QByteArray& shippedList, const QStringList& referenceObjects)
{
    const QSet<QString> shipped(referenceObjects.begin(), referenceObjects.end());
    QSet<QString> names;
    for (const TShippedObject& o : ParseShippedList(shippedList))
        if (!shipped.contains(o.Kind + u' ' + o.Name))
            names.insert(o.Name);
    // A name the reference still ships under another kind is the release's still: not let go.
    for (const QString& object : referenceObjects)
        names.remove(object.section(u' ', 1));
    QStringList out(names.begin(), names.end());
    out.sort();
    return out;
}

std::vector<TTableListRow> ReferenceTableList(cmp::Connection& reference)
{
    const bool wasConnected = reference.isConnected();
    reference.setConnected(true);
    if (!reference.isConnected())
        throw std::runtime_error("base de referencia inacessivel");
    // Tables of our own, not temporary (relation type 0), not VERSAO.
    std::vector<QString> tables;
    for (const QStringList& r : rowsOf(reference, QStringLiteral("select rdb$relation_name from rdb$relations where "
                                                                 "coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is null "
                                                                 "and coalesce(rdb$relation_type, 0) = 0 order by 1")))
        if (r.value(0) != QLatin1String("VERSAO") &&
            !firstValue(reference, QStringLiteral("select first 1 1 from %1").arg(quoted(r.value(0)))).isNull())
            tables.push_back(r.value(0));
    // The unique keys of each table, the primary one first, each by its columns (a computed unique
    // index by the columns its expression reads).
    std::map<QString, std::set<QString>> columns =
        pairsOf(reference, QStringLiteral("select rdb$relation_name, rdb$field_name from rdb$relation_fields"));
    std::map<QString, std::vector<QStringList>> uniques;
    {
        QString table, index;
        for (const QStringList& r : rowsOf(
                 reference,
                 QStringLiteral("select i.rdb$relation_name, i.rdb$index_name, s.rdb$field_name, i.rdb$expression_source, "
                                "c.rdb$constraint_type from rdb$indices i left join rdb$index_segments s on "
                                "s.rdb$index_name = i.rdb$index_name left join rdb$relation_constraints c on "
                                "c.rdb$index_name = i.rdb$index_name where i.rdb$unique_flag = 1 and "
                                "coalesce(i.rdb$system_flag, 0) = 0 and coalesce(i.rdb$index_inactive, 0) = 0 "
                                "order by i.rdb$relation_name, iif(c.rdb$constraint_type = 'PRIMARY KEY', 0, "
                                "iif(c.rdb$constraint_type = 'UNIQUE', 1, 2)), i.rdb$index_name, s.rdb$field_position"))) {
            std::vector<QStringList>& keys = uniques[r.value(0)];
            if (r.value(0) != table || r.value(1) != index) {
                table = r.value(0);
                index = r.value(1);
                keys.emplace_back();
            }
            if (!r.value(2).isEmpty())
                keys.back() << r.value(2);
            else
                keys.back() = ExpressionColumns(r.value(3), columns[table]);
        }
    }
    // The generator a table's insert trigger draws from, when there is exactly one.
    std::map<QString, std::set<QString>> generators =
        pairsOf(reference, QStringLiteral("select t.rdb$relation_name, d.rdb$depended_on_name from rdb$triggers t join "
                                          "rdb$dependencies d on d.rdb$dependent_name = t.rdb$trigger_name and "
                                          "d.rdb$dependent_type = 2 and d.rdb$depended_on_type = 14 where "
                                          "coalesce(t.rdb$system_flag, 0) = 0 and t.rdb$trigger_type = 1"));
    // Parents first: a row is inserted after the rows its foreign keys name.
    std::map<QString, std::set<QString>> parents =
        pairsOf(reference, QStringLiteral("select c.rdb$relation_name, p.rdb$relation_name from rdb$relation_constraints c "
                                          "join rdb$ref_constraints f on f.rdb$constraint_name = c.rdb$constraint_name "
                                          "join rdb$relation_constraints p on p.rdb$constraint_name = f.rdb$const_name_uq "
                                          "where c.rdb$constraint_type = 'FOREIGN KEY' and c.rdb$relation_name <> p.rdb$relation_name"));
    std::vector<QString> ordered;
    std::set<QString> placed, visiting;
    const std::set<QString> listed(tables.begin(), tables.end());
    std::function<void(const QString&)> place = [&](const QString& t) {
        if (placed.count(t) || visiting.count(t))
            return;  // a cycle is left as the names order it
        visiting.insert(t);
        for (const QString& p : parents[t])
            if (listed.count(p))
                place(p);
        visiting.erase(t);
        placed.insert(t);
        ordered.push_back(t);
    };
    for (const QString& t : tables)
        place(t);

    std::vector<TTableListRow> out;
    int seq = 0;
    for (const QString& t : ordered) {
        TTableListRow row;
        row.seq = ++seq;
        row.Tabela = quotedList({t});
        const std::vector<QStringList>& keys = uniques[t];
        QStringList key = keys.empty() ? QStringList() : keys.front();
        // A key of one column that the insert trigger's generator feeds is a number of this
        // database only: the rows are matched by a unique key of what they mean, and the id follows.
        if (key.size() == 1 && generators[t].size() == 1) {
            row.Gerador = quotedList({*generators[t].begin()}) + u',' + quotedList(key);
            for (const QStringList& natural : keys)
                if (!natural.isEmpty() && !natural.contains(key.first())) {
                    key = natural;
                    break;
                }
        }
        row.Chaves = quotedList(key);
        row.Override = SystemCatalogues().count(t) > 0;
        out.push_back(row);
    }
    if (!wasConnected)
        reference.setConnected(false);
    return out;
}

namespace {

// The payroll's tables whose rows are matched by what they mean (see TRefreshOutcome).
const QString EventTable = QStringLiteral("FP_EVENTOS");
const QString ValueTable = QStringLiteral("FP_VALORES");
const QString BracketTable = QStringLiteral("FP_VALORES_FAIXA");
const QString EventGenerator = QStringLiteral("GEN_FP_EVENTOS_ID");
const QString ValueGenerator = QStringLiteral("GEN_FP_VALORES_ID");
const QString BracketGenerator = QStringLiteral("GEN_FP_VALORES_FAIXA_ID");

bool isValueTable(const QString& table) { return table == ValueTable || table == BracketTable; }

QString tableOf(const TTableListRow& row) { return SplitFieldList(row.Tabela).value(0); }

// The id a listed table's generator feeds, when its rows are matched by another key: each
// database numbers its own rows, so the id is translated, never compared.
QString translatedId(const TTableListRow& row)
{
    const QStringList keys = SplitFieldList(row.Chaves);
    const qsizetype comma = row.Gerador.indexOf(u',');
    if (keys.isEmpty() || comma < 0)
        return {};
    const QString field = nameOf(row.Gerador.mid(comma + 1));
    return keys.contains(field) ? QString() : field;
}

// The foreign keys of one column of a table: the column and the table it names.
std::map<QString, QString> referencesOf(cmp::Connection& c, const QString& table)
{
    std::map<QString, QString> out;
    for (const QStringList& r : rowsOf(
             c,
             QStringLiteral("select s.rdb$field_name, p.rdb$relation_name from rdb$relation_constraints c join "
                            "rdb$ref_constraints f on f.rdb$constraint_name = c.rdb$constraint_name join "
                            "rdb$relation_constraints p on p.rdb$constraint_name = f.rdb$const_name_uq join "
                            "rdb$index_segments s on s.rdb$index_name = c.rdb$index_name where c.rdb$constraint_type = "
                            "'FOREIGN KEY' and c.rdb$relation_name = :T and (select count(*) from rdb$index_segments x "
                            "where x.rdb$index_name = c.rdb$index_name) = 1"),
             {{QStringLiteral("T"), table}}))
        out[r.value(0)] = r.value(1);
    return out;
}

// A reference to a row of the release, under the id this database gave that row (as it was
// where the row kept its id, or is not the database's).
QVariant translatedRef(const std::map<qint64, qint64>& ids, const QVariant& v)
{
    if (v.isNull())
        return v;
    const auto it = ids.find(v.toLongLong());
    return it == ids.end() ? v : QVariant(it->second);
}

// Sets the comparer for one listed table: its key, what is left out, its translated id, and the
// references to rows whose ids this database gives other numbers.
void configure(cmp::TableDataComparer& comparer, const TTableListRow& row, const TRefreshOutcome& outcome)
{
    const QString table = tableOf(row);
    comparer.setTableNameMaster(table);
    comparer.setTableNameTarget(table);
    comparer.customKeyFields = SplitFieldList(row.Chaves);
    comparer.excludeDataFields = SplitFieldList(row.IdFields);
    comparer.generatedIdField = translatedId(row);
    comparer.newId = nullptr;
    comparer.onIdPaired = nullptr;
    comparer.masterTranslations.clear();
    for (const auto& [column, parent] : referencesOf(*comparer.connectionMaster(), table)) {
        const auto ids = outcome.Ids.find(parent);
        if (ids == outcome.Ids.end() || ids->second.empty())
            continue;
        const std::map<qint64, qint64>* map = &ids->second;  // the outcome outlives the comparison
        comparer.masterTranslations[column] = [map](const QVariant& v) { return translatedRef(*map, v); };
    }
}

QString refusalText(const cmp::EngineError& e)
{
    switch (e.refusal()) {
    case cmp::Refusal::UniqueKey:
        return QStringLiteral("a base já tem outra linha com o mesmo valor de uma chave única");
    case cmp::Refusal::ForeignKey:
        return QStringLiteral("falta na base a linha a que ela se refere");
    case cmp::Refusal::Rule:
        return QStringLiteral("uma regra da base a recusou");
    case cmp::Refusal::None:
        break;
    }
    return QStringLiteral("recusada pela base");
}

void noteRefused(TRefreshOutcome& outcome, const QString& table, const QString& key, const cmp::EngineError& e)
{
    LogLine(QStringLiteral("-->Linha não trazida: %1 (%2): %3 (%4)")
                .arg(table, key, refusalText(e), e.reason().simplified()));
    ++outcome.Refused[table];
}

// Runs a statement with its values bound.
void execute(cmp::Connection& c, const QString& sql, const QVariantMap& params)
{
    std::unique_ptr<cmp::Query> q = statement(c, sql, params);
    q->execSql();
    q->close();
}

// The columns and values of one row of a table, by id.
QVariantMap rowById(cmp::Connection& c, const QString& table, const QVariant& id)
{
    std::unique_ptr<cmp::Query> q =
        statement(c, QStringLiteral("select * from %1 where ID = :ID").arg(quoted(table)), {{QStringLiteral("ID"), id}});
    q->open();
    QVariantMap row;
    for (int i = 0; !q->eof() && i < q->columnCount(); ++i)
        row.insert(q->columnInfo(i).name, q->value(i));
    q->close();
    return row;
}

// Inserts a row given by its columns.
void insertRow(cmp::Connection& c, const QString& table, const QVariantMap& row)
{
    QStringList names, markers;
    QVariantMap params;
    for (auto it = row.begin(); it != row.end(); ++it) {
        const QString marker = QStringLiteral("P%1").arg(names.size());
        names << quoted(it.key());
        markers << u':' + marker;
        params.insert(marker, it.value());
    }
    execute(c, QStringLiteral("insert into %1 (%2) values (%3)").arg(quoted(table), names.join(u','), markers.join(u',')),
            params);
}

// The id a row brought by what it means takes: the reference's own when the database has no row
// with it, else the next of the table's generator that no row holds.
qint64 freeId(cmp::Connection& target, const QString& table, const QString& generator, qint64 wanted)
{
    const QString taken = QStringLiteral("select 1 from %1 where ID = :ID").arg(quoted(table));
    qint64 id = wanted;
    while (id <= 0 || !firstValue(target, taken, {{QStringLiteral("ID"), id}}).isNull())
        id = firstValue(target, QStringLiteral("select gen_id(%1, 1) from rdb$database").arg(quoted(generator))).toLongLong();
    return id;
}

QString dateText(const QString& iso) { return QDate::fromString(iso.left(10), Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy")); }

// One official value table of the reference and where it stands in the target.
struct TValueTableMatch {
    qint64 ReferenceId = 0;
    QString Date;             // ISO
    qint64 ReferenceEvent = 0;
    qint64 TargetEvent = 0;   // 0: the database lacks the event
    qint64 TargetId = 0;      // 0: the database lacks the table
};

// A reference event that owns tables: what identifies it in any database.
struct TTableEvent {
    QString Code, Description;
    qint64 System = 0;  // the unique system event it answers, if any
    QString SystemName;
    qint64 Target = 0;  // the event that stands for it in the target
    QString Why;        // ... or why none does
};

std::map<qint64, TTableEvent> tableEvents(cmp::Connection& reference, cmp::Connection& target)
{
    std::map<qint64, TTableEvent> events;
    for (const QStringList& r :
         rowsOf(reference, QStringLiteral("select e.ID, e.CODIGO, e.DESCRICAO, "
                                          "(select first 1 c.IDEVENTOSISTEMA from FP_EVENTOS_SISTEMA_CONFIG c join "
                                          "FP_EVENTOS_SISTEMA s on s.CODIGO = c.IDEVENTOSISTEMA where c.IDEVENTO = e.ID "
                                          "and s.UNICO = 'S' order by 1) from FP_EVENTOS e where exists "
                                          "(select 1 from FP_VALORES v where v.ID_EVENTO = e.ID)"))) {
        TTableEvent& e = events[r.value(0).toLongLong()];
        e.Code = r.value(1);
        e.Description = r.value(2);
        e.System = r.value(3).toLongLong();
        if (e.System) {
            e.SystemName = firstValue(reference, QStringLiteral("select DESCRICAO from FP_EVENTOS_SISTEMA where CODIGO = :S"),
                                      {{QStringLiteral("S"), e.System}})
                               .toString()
                               .trimmed();
            e.Target = firstValue(target,
                                  QStringLiteral("select first 1 c.IDEVENTO from FP_EVENTOS_SISTEMA_CONFIG c join FP_EVENTOS_SISTEMA s "
                                                 "on s.CODIGO = c.IDEVENTOSISTEMA where c.IDEVENTOSISTEMA = :S and s.UNICO = 'S'"),
                                  {{QStringLiteral("S"), e.System}})
                           .toLongLong();
            if (!e.Target)
                e.Why = QStringLiteral("a base não tem evento associado ao evento do sistema %1 (%2)").arg(e.System).arg(e.SystemName);
        } else {
            e.Target = firstValue(target, QStringLiteral("select ID from FP_EVENTOS where CODIGO = :C"), {{QStringLiteral("C"), e.Code}})
                           .toLongLong();
            if (!e.Target)
                e.Why = QStringLiteral("a base não tem o evento %1").arg(e.Code);
        }
    }
    return events;
}

std::vector<TValueTableMatch> matchValueTables(cmp::Connection& reference, cmp::Connection& target,
                                               std::map<qint64, TTableEvent>& events)
{
    events = tableEvents(reference, target);
    std::vector<TValueTableMatch> out;
    for (const QStringList& r : rowsOf(reference, QStringLiteral("select ID, DATA, ID_EVENTO from FP_VALORES order by ID"))) {
        TValueTableMatch m;
        m.ReferenceId = r.value(0).toLongLong();
        m.Date = r.value(1);
        m.ReferenceEvent = r.value(2).toLongLong();
        m.TargetEvent = events[m.ReferenceEvent].Target;
        if (m.TargetEvent)
            m.TargetId = firstValue(target, QStringLiteral("select ID from FP_VALORES where ID_EVENTO = :E and DATA = :D"),
                                    {{QStringLiteral("E"), m.TargetEvent}, {QStringLiteral("D"), m.Date}})
                             .toLongLong();
        out.push_back(m);
    }
    return out;
}

// The first event code after `taken` (wrapping round) that no event of the database holds; empty
// when every code is taken.
QString freeEventCode(cmp::Connection& target, const QString& taken)
{
    QSet<int> held;
    for (const QStringList& r : rowsOf(target, QStringLiteral("select CODIGO from FP_EVENTOS")))
        held.insert(r.value(0).toInt());
    const int from = taken.toInt();
    for (int step = 1; step < 10000; ++step) {
        const int code = (from - 1 + step) % 9999 + 1;  // 0001..9999
        if (!held.contains(code))
            return QStringLiteral("%1").arg(code, 4, 10, QLatin1Char('0'));
    }
    return {};
}

// The events of the plan that only carry an official table (CarriedSystemEvents), for a database
// that answers their system event with none of its events: each comes with the release's columns,
// under an id of the database's own, and with its link, both or neither, so that its tables follow.
// An event of the database with the same code is the office's and stays: the carrier takes a free
// code (the engine finds it by its link; the code is a label), and the office is told which.
void bringTableCarriers(cmp::Connection& reference, cmp::Connection& target, TRefreshOutcome& outcome)
{
    target.commit();  // what came before stays, whatever happens to the carriers
    for (const qint64 system : CarriedSystemEvents()) {
        const QVariantMap s{{QStringLiteral("S"), system}};
        const std::vector<QStringList> plan =
            rowsOf(reference, QStringLiteral("select c.IDEVENTO, e.CODIGO, e.DESCRICAO, s.DESCRICAO from FP_EVENTOS_SISTEMA_CONFIG c "
                                             "join FP_EVENTOS e on e.ID = c.IDEVENTO join FP_EVENTOS_SISTEMA s on "
                                             "s.CODIGO = c.IDEVENTOSISTEMA where c.IDEVENTOSISTEMA = :S and s.UNICO = 'S'"),
                   s);
        if (plan.empty() ||
            !firstValue(target, QStringLiteral("select first 1 1 from FP_EVENTOS_SISTEMA_CONFIG where IDEVENTOSISTEMA = :S"), s)
                 .isNull())
            continue;  // the release has no such event, or the database answers it: its tables come under that one
        const QString planCode = plan.front().value(1), description = plan.front().value(2), name = plan.front().value(3);
        QString code = planCode;
        const auto tell = [&](const QString& why) {
            const QString notice =
                QStringLiteral("O evento %1 %2 da versão não foi incluído: %3. Associe um evento desta base ao evento do "
                               "sistema %4 (%5) e execute a atualização novamente, para que as tabelas de valores dele "
                               "sejam trazidas.")
                    .arg(code, description, why)
                    .arg(system)
                    .arg(name);
            LogLine(QStringLiteral("-->") + notice);
            outcome.Notices << notice;
        };
        const std::vector<QStringList> holder = rowsOf(
            target, QStringLiteral("select ID, DESCRICAO from FP_EVENTOS where CODIGO = :C"), {{QStringLiteral("C"), code}});
        QString moved;  // why the carrier is under another code, told with the run's result
        if (!holder.empty()) {
            code = freeEventCode(target, planCode);
            const QString held = QStringLiteral("o código %1 já é do evento \"%2\" desta base").arg(planCode, holder.front().value(1));
            if (code.isEmpty()) {
                tell(held + QStringLiteral(" e nenhum outro código está livre"));
                continue;
            }
            moved = QStringLiteral("O evento %1 da versão foi incluído com o código %2, pois %3; ele traz as tabelas de valores "
                                   "do evento do sistema %4 (%5).")
                        .arg(description, code, held)
                        .arg(system)
                        .arg(name);
        }
        QVariantMap row = rowById(reference, EventTable, plan.front().value(0));
        row[QStringLiteral("CODIGO")] = code;
        row[QStringLiteral("ID")] = freeId(target, EventTable, EventGenerator, plan.front().value(0).toLongLong());
        for (const auto& [column, parent] : referencesOf(reference, EventTable)) {
            if (row.value(column).isNull())
                continue;
            if (parent == EventTable) {
                row[column] = QVariant();  // another event of the plan, which this database does not have
                continue;
            }
            const auto ids = outcome.Ids.find(parent);
            if (ids != outcome.Ids.end())
                row[column] = translatedRef(ids->second, row.value(column));
        }
        try {
            insertRow(target, EventTable, row);
            execute(target,
                    QStringLiteral("insert into FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) values (:S, :E)"),
                    {{QStringLiteral("S"), system}, {QStringLiteral("E"), row.value(QStringLiteral("ID"))}});
            target.commit();
            LogLine(QStringLiteral("-->Evento da versão incluído: %1 %2 (id %3), associado ao evento do sistema %4 (%5), "
                                   "cujas tabelas de valores oficiais ele traz")
                        .arg(code, description, row.value(QStringLiteral("ID")).toString())
                        .arg(system)
                        .arg(name));
            if (!moved.isEmpty()) {
                LogLine(QStringLiteral("-->") + moved);
                outcome.Notices << moved;
            }
        } catch (const cmp::EngineError& e) {
            target.rollback();
            if (e.refusal() == cmp::Refusal::None)
                throw;
            noteRefused(outcome, EventTable, QStringLiteral("evento %1").arg(code), e);
            tell(refusalText(e));
        }
        SetGeneratorToMax(target, EventTable, EventGenerator + QStringLiteral(",ID"));
    }
}

// Whether two rows hold the same values but for the columns named (their ids).
bool sameValues(const QVariantMap& a, const QVariantMap& b, const QStringList& besides)
{
    for (auto it = a.begin(); it != a.end(); ++it)
        if (!besides.contains(it.key()) && (it.value().isNull() != b.value(it.key()).isNull() ||
                                            it.value().toString().trimmed() != b.value(it.key()).toString().trimmed()))
            return false;
    return a.size() == b.size();
}

// Whether the database's table of values of an event and date is not the release's (its values or
// its brackets): what the office typed, which the run keeps.
bool typedByTheOffice(cmp::Connection& reference, cmp::Connection& target, const TValueTableMatch& m)
{
    const QStringList ids{QStringLiteral("ID"), QStringLiteral("ID_EVENTO"), QStringLiteral("ID_VALORES")};
    if (!sameValues(rowById(reference, ValueTable, m.ReferenceId), rowById(target, ValueTable, m.TargetId), ids))
        return true;
    const QString brackets = QStringLiteral("select ID from FP_VALORES_FAIXA where ID_VALORES = :T order by FAIXA");
    const std::vector<QStringList> release = rowsOf(reference, brackets, {{QStringLiteral("T"), m.ReferenceId}});
    const std::vector<QStringList> here = rowsOf(target, brackets, {{QStringLiteral("T"), m.TargetId}});
    if (release.size() != here.size())
        return true;
    for (size_t i = 0; i < here.size(); ++i)
        if (!sameValues(rowById(reference, BracketTable, release[i].value(0).toLongLong()),
                        rowById(target, BracketTable, here[i].value(0).toLongLong()), ids))
            return true;
    return false;
}

// The official tables the target lacks for events it has: inserted with ids of the database's
// own when `apply`, counted otherwise. A table whose event the target lacks is named in the log
// (one line per event) when `apply`, and so is, with the office, each the database already had
// of the release's event and date with values of its own.
int refreshValueTables(cmp::Connection& reference, cmp::Connection& target, TRefreshOutcome& outcome, bool apply)
{
    std::map<qint64, TTableEvent> events;
    const std::vector<TValueTableMatch> matches = matchValueTables(reference, target, events);
    int pending = 0;
    std::map<qint64, QStringList> lacking;  // reference event -> the dates of its tables left out
    QStringList typed;                       // the office's tables of the release's events and dates
    for (const TValueTableMatch& m : matches) {
        if (!m.TargetEvent) {
            lacking[m.ReferenceEvent] << dateText(m.Date);
            continue;
        }
        if (m.TargetId) {
            // the database's own table of that event and date, or one brought before
            if (apply && typedByTheOffice(reference, target, m))
                typed << QStringLiteral("evento %1 %2, de %3").arg(events[m.ReferenceEvent].Code, events[m.ReferenceEvent].Description,
                                                                    dateText(m.Date));
            continue;
        }
        ++pending;
        if (!apply)
            continue;
        QVariantMap row = rowById(reference, ValueTable, m.ReferenceId);
        const qint64 id = freeId(target, ValueTable, ValueGenerator, m.ReferenceId);
        row[QStringLiteral("ID")] = id;
        row[QStringLiteral("ID_EVENTO")] = m.TargetEvent;
        try {
            insertRow(target, ValueTable, row);
            outcome.NewValueTables.insert(id);
        } catch (const cmp::EngineError& e) {
            if (e.refusal() == cmp::Refusal::None)
                throw;
            noteRefused(outcome, ValueTable, QStringLiteral("evento %1, %2").arg(events[m.ReferenceEvent].Code, dateText(m.Date)), e);
        }
    }
    if (apply)
        for (const auto& [event, dates] : lacking) {
            const TTableEvent& e = events[event];
            LogLine(QStringLiteral("-->Tabelas de valores não trazidas: evento %1 %2, de %3: %4")
                        .arg(e.Code, e.Description, dates.join(QStringLiteral(", ")), e.Why));
        }
    if (!typed.isEmpty()) {
        const QString notice = QStringLiteral("Tabelas de valores que a versão traz e que o escritório já tinha digitado nesta "
                                              "base de dados ficaram como o escritório as digitou (as da versão não foram "
                                              "trazidas): %1.")
                                   .arg(typed.join(QStringLiteral("; ")));
        LogLine(QStringLiteral("-->") + notice);
        outcome.Notices << notice;
    }
    return pending;
}

// The brackets of the official tables: those of a table the step created come whole; those of a
// table the database had are brought in line only when the list overwrites (missing ones
// inserted, differing ones updated), else it stays as the office keeps it. Applied or counted.
int refreshBrackets(cmp::Connection& reference, cmp::Connection& target, const TTableListRow& listed,
                    TRefreshOutcome& outcome, bool apply)
{
    std::map<qint64, TTableEvent> events;
    std::map<qint64, qint64> tableOf;  // reference table -> the target's
    for (const TValueTableMatch& m : matchValueTables(reference, target, events))
        tableOf[m.ReferenceId] = m.TargetId;
    int pending = 0;
    for (const QStringList& r :
         rowsOf(reference, QStringLiteral("select ID, ID_VALORES, FAIXA from FP_VALORES_FAIXA order by ID_VALORES, FAIXA"))) {
        const qint64 table = tableOf[r.value(1).toLongLong()];
        if (!table || (!listed.Override && !outcome.NewValueTables.count(table)))
            continue;  // a table left out (its line said so), or the database's own
        QVariantMap row = rowById(reference, BracketTable, r.value(0).toLongLong());
        row[QStringLiteral("ID_VALORES")] = table;
        const QVariant existing =
            firstValue(target, QStringLiteral("select ID from FP_VALORES_FAIXA where ID_VALORES = :T and FAIXA = :F"),
                       {{QStringLiteral("T"), table}, {QStringLiteral("F"), row.value(QStringLiteral("FAIXA"))}});
        QVariantMap changes;
        if (!existing.isNull()) {
            const QVariantMap current = rowById(target, BracketTable, existing);
            for (auto it = row.begin(); it != row.end(); ++it)
                if (it.key() != QLatin1String("ID") &&
                    (it.value().isNull() != current.value(it.key()).isNull() ||
                     it.value().toString().trimmed() != current.value(it.key()).toString().trimmed()))
                    changes.insert(it.key(), it.value());
            if (changes.isEmpty())
                continue;
        }
        ++pending;
        if (!apply)
            continue;
        const QString key = QStringLiteral("tabela %1, faixa %2").arg(table).arg(row.value(QStringLiteral("FAIXA")).toString());
        try {
            if (existing.isNull()) {
                row[QStringLiteral("ID")] = freeId(target, BracketTable, BracketGenerator, r.value(0).toLongLong());
                insertRow(target, BracketTable, row);
            } else {
                QStringList items;
                QVariantMap params{{QStringLiteral("ID"), existing}};
                for (auto it = changes.begin(); it != changes.end(); ++it) {
                    const QString marker = QStringLiteral("P%1").arg(items.size());
                    items << quoted(it.key()) + QStringLiteral(" = :") + marker;
                    params.insert(marker, it.value());
                }
                execute(target, QStringLiteral("update %1 set %2 where ID = :ID").arg(quoted(BracketTable), items.join(u',')), params);
            }
        } catch (const cmp::EngineError& e) {
            if (e.refusal() == cmp::Refusal::None)
                throw;
            noteRefused(outcome, BracketTable, key, e);
        }
    }
    return pending;
}

// The system events' flag is copied onto each association (the association's trigger copies it
// whenever the row is written): associations written before the catalogue had it, or before the
// release changed it, take it now. One the database's rules refuse stays, named in the log.
void carryUniqueFlags(cmp::Connection& target)
{
    const QString links = QStringLiteral("FP_EVENTOS_SISTEMA_CONFIG");
    if (firstValue(target, QStringLiteral("select 1 from rdb$relation_fields where rdb$relation_name = :T and "
                                          "rdb$field_name = 'UNICO'"),
                   {{QStringLiteral("T"), links}})
            .isNull())
        return;
    for (const QStringList& r :
         rowsOf(target, QStringLiteral("select c.IDEVENTOSISTEMA, c.IDEVENTO from FP_EVENTOS_SISTEMA_CONFIG c where "
                                       "c.UNICO is distinct from (select s.UNICO from FP_EVENTOS_SISTEMA s where "
                                       "s.CODIGO = c.IDEVENTOSISTEMA) order by 1, 2"))) {
        try {
            execute(target,
                    QStringLiteral("update FP_EVENTOS_SISTEMA_CONFIG set UNICO = (select s.UNICO from FP_EVENTOS_SISTEMA s "
                                   "where s.CODIGO = :C) where IDEVENTOSISTEMA = :S and IDEVENTO = :E"),
                    {{QStringLiteral("C"), r.value(0).toLongLong()},
                     {QStringLiteral("S"), r.value(0).toLongLong()},
                     {QStringLiteral("E"), r.value(1).toLongLong()}});
        } catch (const cmp::EngineError& e) {
            if (e.refusal() == cmp::Refusal::None)
                throw;
            LogLine(QStringLiteral("-->Associação não atualizada: %1 (IDEVENTOSISTEMA = %2, IDEVENTO = %3): %4 (%5)")
                        .arg(links, r.value(0), r.value(1), refusalText(e), e.reason().simplified()));
        }
    }
    target.commit();
}

}  // namespace

namespace {

// Brings the release's value into each column of EarlierShippedValues of the table in the rows of
// the database that still hold there what the earlier releases shipped, matched by the listed key:
// nobody typed it, so it is the release's to mend. A row holding another value stays as the office
// typed it, and the comparison that follows names it. Returns how many values it brought.
int bringMendedValues(cmp::Connection& reference, cmp::Connection& target, const TTableListRow& row)
{
    const QString table = tableOf(row);
    const QStringList keys = SplitFieldList(row.Chaves);
    int brought = 0;
    for (const TShippedValue& earlier : EarlierShippedValues()) {
        if (earlier.Table != table || keys.isEmpty())
            continue;
        QStringList matches;
        for (const QString& k : keys)
            matches << QStringLiteral("%1 = :K_%2").arg(quoted(k)).arg(matches.size());
        const QString update = QStringLiteral("update %1 set %2 = :NOVO where %3 and %2 = :ANTIGO and %2 <> :NOVO")
                                   .arg(quoted(table), quoted(earlier.Column), matches.join(QStringLiteral(" and ")));
        const QString count = QStringLiteral("select count(*) from %1 where %3 and %2 = :ANTIGO and %2 <> :NOVO")
                                  .arg(quoted(table), quoted(earlier.Column), matches.join(QStringLiteral(" and ")));
        std::unique_ptr<cmp::Query> q = statement(
            reference, QStringLiteral("select %1, %2 from %3 where %2 is not null")
                           .arg(quotedList(keys), quoted(earlier.Column), quoted(table)),
            {});
        std::vector<QVariantMap> releaseRows;
        for (q->open(); !q->eof(); q->next()) {
            QVariantMap params{{QStringLiteral("NOVO"), q->value(int(keys.size()))}, {QStringLiteral("ANTIGO"), earlier.Shipped}};
            for (int i = 0; i < keys.size(); ++i)
                params.insert(QStringLiteral("K_%1").arg(i), q->value(i));
            releaseRows.push_back(params);
        }
        q->close();
        reference.commit();
        int here = 0;
        for (const QVariantMap& params : releaseRows) {
            if (firstValue(target, count, params).toInt() == 0)
                continue;
            execute(target, update, params);
            ++here;
        }
        target.commit();
        if (here > 0)
            LogLine(QStringLiteral("-->Valor da versão trazido: tabela %1, coluna %2, em %3 linha(s) que tinham o valor das "
                                   "versões anteriores (%4)")
                        .arg(table, earlier.Column)
                        .arg(here)
                        .arg(earlier.Shipped.toString()));
        brought += here;
    }
    return brought;
}

}  // namespace

TRefreshOutcome BeginReferenceRefresh(cmp::Connection& target)
{
    TRefreshOutcome outcome;
    if (firstValue(target, QStringLiteral("select 1 from rdb$relations where rdb$relation_name = :T"),
                   {{QStringLiteral("T"), EventTable}})
            .isNull())
        return outcome;
    outcome.OwnEvents = !firstValue(target, QStringLiteral("select first 1 1 from FP_EVENTOS")).isNull();
    outcome.PlanTables.insert(EventTable);
    for (const QStringList& r :
         rowsOf(target, QStringLiteral("select c.rdb$relation_name from rdb$relation_constraints c "
                                       "join rdb$ref_constraints f on f.rdb$constraint_name = c.rdb$constraint_name "
                                       "join rdb$relation_constraints p on p.rdb$constraint_name = f.rdb$const_name_uq "
                                       "where c.rdb$constraint_type = 'FOREIGN KEY' and p.rdb$relation_name = :T"),
                {{QStringLiteral("T"), EventTable}}))
        if (!isValueTable(r.value(0)))
            outcome.PlanTables.insert(r.value(0));
    target.commit();
    return outcome;
}

std::vector<TTableListRow> RefreshOrder(std::vector<TTableListRow> rows)
{
    std::stable_partition(rows.begin(), rows.end(), [](const TTableListRow& r) { return !isValueTable(tableOf(r)); });
    return rows;
}

void RefreshReferenceTable(cmp::TableDataComparer& comparer, const TTableListRow& row, TRefreshOutcome& outcome)
{
    cmp::Connection& reference = *comparer.connectionMaster();
    cmp::Connection& target = *comparer.connectionTarget();
    const QString table = tableOf(row);
    if (outcome.OwnEvents && outcome.PlanTables.count(table)) {
        LogLine(QStringLiteral("-->Pulando tabela: %1 (a base já tem eventos próprios: o plano de eventos padrão não é trazido)")
                    .arg(row.Tabela));
        return;
    }
    if (!row.Gerador.isEmpty())
        SetGeneratorToMax(target, row.Tabela, row.Gerador);
    if (isValueTable(table)) {
        if (table == ValueTable) {
            if (outcome.OwnEvents)
                bringTableCarriers(reference, target, outcome);
            refreshValueTables(reference, target, outcome, true);
        }
        else
            refreshBrackets(reference, target, row, outcome, true);
        target.commit();
        // Ids taken from the reference may lie ahead of the generator the forms draw from.
        SetGeneratorToMax(target, table, (table == ValueTable ? ValueGenerator : BracketGenerator) + QStringLiteral(",ID"));
    } else {
        if (!row.Override)
            bringMendedValues(reference, target, row);
        configure(comparer, row, outcome);
        comparer.allowedOperations =
            unsigned(cmp::DataOperation::Insert) | (row.Override ? unsigned(cmp::DataOperation::Update) : 0u);
        comparer.onRowRefused = [&outcome, &table](const QString& key, const cmp::EngineError& e) {
            noteRefused(outcome, table, key, e);
            return true;
        };
        const QString id = comparer.generatedIdField;
        std::set<qint64> taken;
        qint64 next = 0;
        if (!id.isEmpty()) {
            // A row the database lacks keeps the release's id when no row here has it, else takes one
            // past every id of both, so that the release's other rows keep theirs.
            for (cmp::Connection* c : {&target, &reference})
                for (const QStringList& r : rowsOf(*c, QStringLiteral("select %1 from %2").arg(quoted(id), quoted(table)))) {
                    if (c == &target)
                        taken.insert(r.value(0).toLongLong());
                    next = std::max(next, r.value(0).toLongLong());
                }
            comparer.newId = [&](const QVariant& wanted) -> QVariant {
                const qint64 own = wanted.toLongLong();
                if (own > 0 && taken.insert(own).second)
                    return own;
                while (!taken.insert(++next).second) {
                }
                LogLine(QStringLiteral("-->Linha da versão com outro id: %1: o id %2 já é de outra linha desta base; a linha entra com o id %3")
                            .arg(table)
                            .arg(own)
                            .arg(next));
                return next;
            };
            std::map<qint64, qint64>& ids = outcome.Ids[table];
            comparer.onIdPaired = [&ids](const QVariant& release, const QVariant& here) {
                if (release.toLongLong() != here.toLongLong())
                    ids[release.toLongLong()] = here.toLongLong();
            };
        }
        // The comparer commits the copy's rows at the end of the table: nothing is left to run after it.
        const bool compared = comparer.compareTableData();
        comparer.onRowRefused = nullptr;
        comparer.newId = nullptr;
        comparer.onIdPaired = nullptr;
        if (!compared)
            throw std::runtime_error(QStringLiteral("falha em %1").arg(row.Tabela).toStdString());
        if (!row.Override && comparer.differingCount() > 0) {
            // each named, at most ten, with how many more
            QStringList keys = comparer.differingKeys().mid(0, 10);
            if (comparer.differingCount() > keys.size())
                keys << QStringLiteral("e mais %1").arg(comparer.differingCount() - keys.size());
            const QString notice = QStringLiteral("Linhas que a versão traz e que o escritório já tinha digitado com outros "
                                                  "valores ficaram como o escritório as digitou (as da versão não foram "
                                                  "trazidas): tabela %1, %2 linha(s): %3.")
                                       .arg(table)
                                       .arg(comparer.differingCount())
                                       .arg(keys.join(QStringLiteral("; ")));
            LogLine(QStringLiteral("-->") + notice);
            outcome.Notices << notice;
        }
        if (table == QLatin1String("FP_EVENTOS_SISTEMA"))
            carryUniqueFlags(target);
    }
    if (!row.Gerador.isEmpty())
        SetGeneratorToMax(target, row.Tabela, row.Gerador);
}

QStringList MissingReferenceRows(cmp::Connection& reference, cmp::Connection& target, const std::vector<TTableListRow>& rows,
                                 bool newDatabase, const TRefreshOutcome& outcome)
{
    QStringList problems;
    // Both stay attached for the whole check: the value tables are read through them, not the comparer.
    for (cmp::Connection* c : {&reference, &target}) {
        c->setConnected(true);
        if (!c->isConnected())
            return problems << QStringLiteral("base de dados inacessivel");
    }
    cmp::TableDataComparer comparer;
    comparer.setConnectionMaster(&reference);
    comparer.setConnectionTarget(&target);
    comparer.setUpdateImmediately(true);
    comparer.allowedOperations = 0;  // reads only
    comparer.onErrorMessage = [&problems](const QString& text) { problems << text; };
    TRefreshOutcome counted = outcome;  // the value tables' counting writes nothing into it
    for (const TTableListRow& row : rows) {
        const QString table = tableOf(row);
        if ((row.ApenasDbNovo && !newDatabase) || (outcome.OwnEvents && outcome.PlanTables.count(table)))
            continue;
        int missing = 0;
        if (isValueTable(table)) {
            try {
                missing = table == ValueTable ? refreshValueTables(reference, target, counted, false)
                                              : refreshBrackets(reference, target, row, counted, false);
            } catch (const std::exception& e) {
                problems << QStringLiteral("%1: %2").arg(table, QString::fromUtf8(e.what()));
                continue;
            }
        } else {
            configure(comparer, row, outcome);
            if (!comparer.compareTableData()) {
                problems << QStringLiteral("%1: linhas nao comparadas").arg(table);
                continue;
            }
            missing = comparer.missingCount() + (row.Override ? comparer.differingCount() : 0);
        }
        const auto refused = outcome.Refused.find(table);
        missing -= refused == outcome.Refused.end() ? 0 : refused->second;
        if (missing > 0)
            problems << QStringLiteral("%1: %2 linha(s) da referencia faltam").arg(table).arg(missing);
    }
    return problems;
}
