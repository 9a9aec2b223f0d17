#include "datalink/UnitDatalink.h"

#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

using vcl::FieldType;

namespace {

const QRegularExpression& identifierPattern()
{
    static const QRegularExpression re(QStringLiteral("^([A-Za-z_][A-Za-z0-9_$]*\\.)?[A-Za-z_][A-Za-z0-9_$]*$"));
    return re;
}

QString bareName(const QString& column)
{
    const int dot = column.lastIndexOf(u'.');
    return (dot < 0 ? column : column.mid(dot + 1)).toUpper();
}

// Position of the first top-level occurrence of a keyword, -1 when absent.
int topLevelKeyword(const QString& sql, const QString& keyword, int from = 0)
{
    int depth = 0;
    bool quoted = false;
    for (int i = from; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'\'') quoted = !quoted;
        if (quoted) continue;
        if (c == u'(') ++depth;
        else if (c == u')') --depth;
        else if (depth == 0 && sql.mid(i, keyword.size()).compare(keyword, Qt::CaseInsensitive) == 0) {
            auto wordChar = [](QChar ch) { return ch.isLetterOrNumber() || ch == u'_' || ch == u'$'; };
            const int end = i + int(keyword.size());
            if ((i == 0 || !wordChar(sql[i - 1])) && (end >= sql.size() || !wordChar(sql[end]))) return i;
        }
    }
    return -1;
}

bool isText(FieldType t) { return t == FieldType::String || t == FieldType::TextBlob; }

// A typed search value as the column's type; null QVariant when it is not one.
QVariant typedValue(FieldType type, const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    switch (type) {
    case FieldType::Integer: {
        const int n = t.toInt(&ok);
        return ok ? QVariant(n) : QVariant();
    }
    case FieldType::BigInt: {
        const qint64 n = t.toLongLong(&ok);
        return ok ? QVariant(n) : QVariant();
    }
    case FieldType::Currency: {
        auto c = vcl::Currency::parse(t);
        return c ? QVariant::fromValue(*c) : QVariant();
    }
    case FieldType::Double: {
        double d = t.toDouble(&ok);
        if (!ok) d = QString(t).remove(u'.').replace(u',', u'.').toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
    }
    case FieldType::Date:
    case FieldType::DateTime: {
        for (const char* f : {"dd/MM/yyyy", "dd.MM.yyyy", "yyyy-MM-dd"}) {
            const QDate d = QDate::fromString(t, QLatin1String(f));
            if (d.isValid()) return d;
        }
        return {};
    }
    default:
        return t;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------

TDatalinkBase::TDatalinkBase(vcl::Transaction& tr, vcl::RecordSet& tab, vcl::DataSetProvider& provider)
    : m_tr(tr), m_tab(tab), m_provider(provider)
{
}

void TDatalinkBase::SetSQL(const QString& sql)
{
    if (sql != m_sql) m_types.clear();
    m_sql = sql;
}

void TDatalinkBase::checkIdentifier(const QString& name)
{
    if (!identifierPattern().match(name.trimmed()).hasMatch())
        throw std::invalid_argument("Datalink: invalid column name: " + name.toStdString());
}

FieldType TDatalinkBase::columnType(const QString& column, int* size)
{
    const QString key = column.trimmed().toUpper();
    if (auto it = m_types.find(key); it != m_types.end()) {
        if (size) *size = it->second.second;
        return it->second.first;
    }
    FieldType type = FieldType::String;
    int width = 0;
    bool found = false;
    {
        vcl::Query q(m_tr, m_sql);
        q.prepare();
        for (int i = 0; i < q.columnCount() && !found; ++i) {
            const vcl::ColumnInfo& c = q.column(i);
            if (c.name.compare(bareName(key), Qt::CaseInsensitive) == 0
                || (c.origin.compare(bareName(key), Qt::CaseInsensitive) == 0 && !c.relation.isEmpty())) {
                type = c.type;
                width = c.size;
                found = true;
            }
        }
    }
    if (!found) {
        // A search column the list does not show: ask the database for its type over the same FROM.
        const int from = topLevelKeyword(m_sql, QStringLiteral("FROM"));
        if (from >= 0) {
            try {
                vcl::Query probe(m_tr, QStringLiteral("SELECT ") + key + u' ' + m_sql.mid(from));
                probe.prepare();
                if (probe.columnCount() > 0) {
                    type = probe.column(0).type;
                    width = probe.column(0).size;
                }
            } catch (const vcl::DatabaseError&) {
                // Not a column of that FROM (a parameter name of the edit form's select): text.
            }
        }
    }
    m_types[key] = {type, width};
    if (size) *size = width;
    return type;
}

void TDatalinkBase::open(const QString& sql, const QVariantMap& params)
{
    m_lastSql = sql;
    m_lastParams = params;
    m_provider.setTransaction(m_tr);
    m_provider.setSelectSql(sql);
    if (m_tab.isActive()) m_tab.cancel();
    m_provider.open(m_tab, params);
}

// ---------------------------------------------------------------------------------------------

void TDatalinkCON::SetOrdem(const QString& ordem)
{
    static const QRegularExpression item(
        QStringLiteral("^(([A-Za-z_][A-Za-z0-9_$]*\\.)?[A-Za-z_][A-Za-z0-9_$]*|[0-9]+)(\\s+(ASC|DESC|ASCENDING|DESCENDING))?(\\s+NULLS\\s+(FIRST|LAST))?$"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& part : ordem.split(u',', Qt::SkipEmptyParts))
        if (!item.match(part.trimmed()).hasMatch())
            throw std::invalid_argument("Datalink: invalid order: " + ordem.toStdString());
    m_ordem = ordem.trimmed();
}

void TDatalinkCON::SetFaixa(int i, const QString& inicio, const QString& fim)
{
    while (m_values.size() <= i)
        m_values << QString();
    m_values[i].clear();
    if (inicio.trimmed().isEmpty() && fim.trimmed().isEmpty())
        m_faixas.erase(i);
    else
        m_faixas[i] = {inicio, fim};
}

void TDatalinkCON::LoadQuery()
{
    QStringList conditions;
    QVariantMap params;
    if (!m_filtro.trimmed().isEmpty()) conditions << u'(' + m_filtro.trimmed() + u')';
    params = m_filtroValores;
    for (int i = 0; i < m_keys.size(); ++i) {
        const QString column = m_keys[i].trimmed();
        checkIdentifier(column);
        const QString value = i < m_values.size() ? m_values[i] : QString();
        const auto faixa = m_faixas.find(i);
        if (faixa == m_faixas.end() && value.trimmed().isEmpty()) continue;
        int size = 0;
        const FieldType type = columnType(column, &size);
        const QString p = QStringLiteral("V%1").arg(i);

        if (faixa != m_faixas.end()) {
            const QString loText = faixa->second.first.trimmed(), hiText = faixa->second.second.trimmed();
            QVariant lo = loText.isEmpty() ? QVariant() : typedValue(type, loText);
            QVariant hi = hiText.isEmpty() ? QVariant() : typedValue(type, hiText);
            if ((!loText.isEmpty() && lo.isNull()) || (!hiText.isEmpty() && hi.isNull())) {
                conditions << QStringLiteral("1 = 0");
                continue;
            }
            if (!lo.isNull()) {
                conditions << column + QStringLiteral(" >= :") + p + QStringLiteral("_LO");
                params.insert(p + QStringLiteral("_LO"), lo);
            }
            if (!hi.isNull()) {
                if (type == FieldType::DateTime) {
                    conditions << column + QStringLiteral(" < :") + p + QStringLiteral("_HI");
                    hi = hi.toDate().addDays(1);
                } else {
                    conditions << column + QStringLiteral(" <= :") + p + QStringLiteral("_HI");
                }
                params.insert(p + QStringLiteral("_HI"), hi);
            }
            continue;
        }

        if (isText(type)) {
            // PT_BR (of ISO8859_1, the database's character set) ignores case and accents.
            const QString text = value.trimmed();
            const bool latin1 = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
            if ((size > 0 && text.size() > size) || !latin1) {
                // Longer than anything the column holds, or a character it cannot hold: no row.
                conditions << QStringLiteral("1 = 0");
            } else {
                conditions << column + QStringLiteral(" COLLATE PT_BR STARTING WITH :") + p;
                params.insert(p, text);
            }
            continue;
        }
        const QVariant v = typedValue(type, value);
        if (v.isNull()) {
            conditions << QStringLiteral("1 = 0");
        } else if (type == FieldType::DateTime) {
            conditions << column + QStringLiteral(" >= :") + p + QStringLiteral(" AND ") + column
                              + QStringLiteral(" < :") + p + QStringLiteral("_NEXT");
            params.insert(p, v);
            params.insert(p + QStringLiteral("_NEXT"), v.toDate().addDays(1));
        } else {
            conditions << column + QStringLiteral(" = :") + p;
            params.insert(p, v);
        }
    }
    QString sql = m_sql.trimmed();
    if (!conditions.isEmpty()) sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    if (!m_ordem.isEmpty()) sql += QStringLiteral(" ORDER BY ") + m_ordem;
    open(sql, params);
}

// ---------------------------------------------------------------------------------------------

bool TDatalinkCAD::keySelect(const QStringList& values, QString& sql, QVariantMap& params, QStringList& keyNames)
{
    sql = m_sql.trimmed();
    const QStringList ownParams = vcl::Query(m_tr, sql).paramNames();
    QStringList conditions;
    bool allEmpty = true;
    for (int i = 0; i < m_keys.size(); ++i) {
        const QString column = m_keys[i].trimmed();
        const QString value = i < values.size() ? values[i].trimmed() : QString();
        if (!value.isEmpty()) allEmpty = false;
        if (ownParams.contains(column.toUpper())) {
            // The select names the key parameter itself.
            params.insert(column.toUpper(), value.isEmpty() ? QVariant() : typedValue(columnType(column), value));
            keyNames << bareName(column);
            continue;
        }
        checkIdentifier(column);
        keyNames << bareName(column);
        const QString p = QStringLiteral("K%1").arg(i);
        conditions << column + QStringLiteral(" = :") + p;
        params.insert(p, value.isEmpty() ? QVariant() : typedValue(columnType(column), value));
    }
    if (!conditions.isEmpty()) {
        const int from = topLevelKeyword(sql, QStringLiteral("FROM"));
        const bool hasWhere = topLevelKeyword(sql, QStringLiteral("WHERE"), std::max(0, from)) >= 0;
        sql += (hasWhere ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + conditions.join(QStringLiteral(" AND "));
    }
    return allEmpty;
}

bool TDatalinkCAD::Existe(const QStringList& values)
{
    QString sql;
    QVariantMap params;
    QStringList keyNames;
    if (keySelect(values, sql, params, keyNames))
        return false;
    vcl::Query q(m_tr, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    const bool found = q.next();
    q.close();
    return found;
}

bool TDatalinkCAD::LoadQuery()
{
    QString sql;
    QVariantMap params;
    QStringList keyNames;
    const bool allEmpty = keySelect(m_values, sql, params, keyNames);
    if (m_provider.keyFields().isEmpty()) m_provider.setKeyFields(keyNames.join(u';'));

    if (allEmpty) {
        // A new record: nothing to read, but the fields are typed from the select.
        for (auto it = params.begin(); it != params.end(); ++it) it.value() = QVariant();
    }
    open(sql, params);
    const bool found = !allEmpty && !m_tab.isEmpty();
    m_new = !found;
    if (found) {
        m_tab.first();
        m_tab.edit();
    } else {
        m_tab.append();
        if (!allEmpty) {
            for (int i = 0; i < m_keys.size(); ++i) {
                const QString value = i < m_values.size() ? m_values[i].trimmed() : QString();
                vcl::Field* f = m_tab.findField(bareName(m_keys[i]));
                if (f && !value.isEmpty()) f->setValue(typedValue(f->type(), value));
            }
        }
    }
    return found;
}
