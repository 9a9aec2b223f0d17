#pragma once
// Data links of the base forms: they build the form's select from its parts and reopen the
// form's record set (tab) through its provider. The form owns the transaction, the record set
// and the provider; a link only uses them.
//
// TDatalinkCON (list forms). LoadQuery runs
//     SQL [WHERE (filtro) AND cond1 AND cond2 ...] [ORDER BY ordem]
// with one condition per search column whose value is not empty, every value bound:
//   - empty or blank value: no condition;
//   - a range given by SetFaixa(i, lo, hi): lo <= column <= hi, each side typed like the
//     column (dates written dd/mm/yyyy); an empty side leaves that end open. A range always comes
//     as two values, so no character typed into a search ever splits it;
//   - text columns (CHAR/VARCHAR): prefix, ignoring case and accents ("sao" finds "SÃO PAULO"):
//     column COLLATE PT_BR STARTING WITH :v (text columns are ISO8859_1, the database's
//     character set); a zero-filled full code therefore finds exactly that code, and a value
//     longer than the column, or with a character ISO8859_1 cannot hold, matches no row;
//   - numeric and date columns: equality (a timestamp column matches the whole day); a value
//     that is not a number or date of that column matches no row.
// A column's type comes from the select's metadata (also for a column the select does not
// show). Values are trimmed. Column names and the order come
// only from code; they must be plain identifiers (an optional "alias." and ASC/DESC and NULLS FIRST/LAST allowed),
// otherwise std::invalid_argument.
//
// TDatalinkCAD (edit forms). LoadQuery opens tab on the key at once:
//   - every key value empty: no row is read, the fields are typed from the select, and tab is
//     put into insert state (a new record);
//   - otherwise the row whose key columns equal the values (equality, bound) is loaded and tab
//     is put into edit state; when no row has that key, tab is put into insert state with the
//     key values written into the new record.
// The SQL may carry the key parameters itself (":CODIGO"); otherwise "WHERE key = :value" is
// appended. LoadQuery may be called again with new key values (the quick-add own-code check:
// a typed code that exists turns the new record into the edit of that record); whatever tab
// held is discarded. It returns whether a stored row was found. When the provider has no key
// fields, the key columns become its key fields.

#include "dataset/DataSetProvider.h"
#include "dataset/RecordSet.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <map>

class TDatalinkBase {
public:
    TDatalinkBase(vcl::Transaction& tr, vcl::RecordSet& tab, vcl::DataSetProvider& provider);
    virtual ~TDatalinkBase() = default;

    void SetSQL(const QString& sql);
    QString GetSQL() const { return m_sql; }
    QStringList& GetKeyParams() { return m_keys; }
    QStringList& GetKeyParamsValues() { return m_values; }

    // The statement and parameters of the last LoadQuery.
    QString LastSQL() const { return m_lastSql; }
    QVariantMap LastParams() const { return m_lastParams; }

protected:
    vcl::FieldType columnType(const QString& column, int* size = nullptr);
    static void checkIdentifier(const QString& name);
    void open(const QString& sql, const QVariantMap& params);

    vcl::Transaction& m_tr;
    vcl::RecordSet& m_tab;
    vcl::DataSetProvider& m_provider;
    QString m_sql;
    QStringList m_keys;
    QStringList m_values;
    QString m_lastSql;
    QVariantMap m_lastParams;

private:
    std::map<QString, std::pair<vcl::FieldType, int>> m_types;  // type and size by column, for m_sql
};

class TDatalinkCON : public TDatalinkBase {
public:
    using TDatalinkBase::TDatalinkBase;

    void SetOrdem(const QString& ordem);
    QString GetOrdem() const { return m_ordem; }
    // A fixed condition written in code; its :PARAMS take the values given (bound).
    void SetFiltro(const QString& filtro, const QVariantMap& valores = {})
    {
        m_filtro = filtro;
        m_filtroValores = valores;
    }
    QString GetFiltro() const { return m_filtro; }

    // New search values end any range search.
    QStringList& GetKeyParamsValues()
    {
        m_faixas.clear();
        return m_values;
    }
    // Search column i between inicio and fim (either may be empty: that end stays open).
    void SetFaixa(int i, const QString& inicio, const QString& fim);

    void LoadQuery();

private:
    QString m_ordem;
    QString m_filtro;
    QVariantMap m_filtroValores;
    std::map<int, std::pair<QString, QString>> m_faixas;
};

class TDatalinkCAD : public TDatalinkBase {
public:
    using TDatalinkBase::TDatalinkBase;

    bool LoadQuery();
    bool IsNewRecord() const { return m_new; }
    // Whether a stored row has these key values (read in the form's transaction; tab untouched):
    // the duplicate-code check of OK.
    bool Existe(const QStringList& values);

private:
    // The select of the key values; true when every value is empty.
    bool keySelect(const QStringList& values, QString& sql, QVariantMap& params, QStringList& keyNames);
    bool m_new = true;
};
