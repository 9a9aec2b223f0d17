#include "TableRefresh.h"

#include "Unitlog.h"

#include "compare/Connection.h"
#include "compare/ReservedWords.h"
#include "compare/TableDataComparer.h"

#include <algorithm>
#include <functional>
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

// Runs a select with its values bound and returns the first column of the first row (null: none).
QVariant firstValue(cmp::Connection& c, const QString& sql, const QVariantMap& params = {})
{
    std::unique_ptr<cmp::Query> q = c.createQuery();
    q->sql() = QStringList{sql};
    for (auto it = params.begin(); it != params.end(); ++it)
        q->setParam(it.key(), it.value());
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
    std::unique_ptr<cmp::Query> q = c.createQuery();
    q->sql() = QStringList{sql};
    for (auto it = params.begin(); it != params.end(); ++it)
        q->setParam(it.key(), it.value());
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
    // Keys: the primary key, else the first unique one.
    std::map<QString, QStringList> keys;
    {
        QString table, constraint;
        for (const QStringList& r :
             rowsOf(reference, QStringLiteral("select c.rdb$relation_name, c.rdb$constraint_name, s.rdb$field_name "
                                              "from rdb$relation_constraints c join rdb$index_segments s on "
                                              "s.rdb$index_name = c.rdb$index_name where c.rdb$constraint_type in "
                                              "('PRIMARY KEY', 'UNIQUE') order by c.rdb$relation_name, "
                                              "c.rdb$constraint_type, c.rdb$constraint_name, s.rdb$field_position"))) {
            if (r.value(0) != table) {
                table = r.value(0);
                constraint = r.value(1);
            }
            if (r.value(1) == constraint)
                keys[table] << r.value(2);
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
        const QStringList key = keys.count(t) ? keys[t] : QStringList();
        row.Chaves = quotedList(key);
        if (key.size() == 1 && generators[t].size() == 1)
            row.Gerador = quotedList({*generators[t].begin()}) + u',' + row.Chaves;
        out.push_back(row);
    }
    if (!wasConnected)
        reference.setConnected(false);
    return out;
}

QStringList MissingReferenceRows(cmp::Connection& reference, cmp::Connection& target, const std::vector<TTableListRow>& rows,
                                 bool newDatabase)
{
    QStringList problems;
    cmp::TableDataComparer comparer;
    comparer.setConnectionMaster(&reference);
    comparer.setConnectionTarget(&target);
    comparer.setUpdateImmediately(true);
    comparer.allowedOperations = 0;  // reads only
    comparer.onErrorMessage = [&problems](const QString& text) { problems << text; };
    for (const TTableListRow& row : rows) {
        if (row.ApenasDbNovo && !newDatabase)
            continue;
        const QString table = SplitFieldList(row.Tabela).value(0);
        comparer.setTableNameMaster(table);
        comparer.setTableNameTarget(table);
        comparer.customKeyFields = SplitFieldList(row.Chaves);
        comparer.excludeDataFields = SplitFieldList(row.IdFields);
        if (!comparer.compareTableData()) {
            problems << QStringLiteral("%1: linhas nao comparadas").arg(table);
            continue;
        }
        const int missing = comparer.missingCount() + (row.Override ? comparer.differingCount() : 0);
        if (missing > 0)
            problems << QStringLiteral("%1: %2 linha(s) da referencia faltam").arg(table).arg(missing);
    }
    return problems;
}
