#pragma once
// Reads the metadata of a Firebird database from its system tables into a structure, phase by
// phase in a fixed order (domains before the columns that use them, tables before constraints).
// Every value a query needs is a bound parameter.

#include "compare/Connection.h"
#include "compare/Structure.h"

#include <QHash>
#include <QPointer>

namespace cmp {

class Field;
class Table;

// The rows of a statement kept to be read again later, in an order of the reader's choosing.
namespace KeptRows {
using Names = QHash<QString, int>;  // upper-case column name -> place in a row
using Row = std::vector<QVariant>;
Names namesOf(const Query& q);
// Every row of the query's statement, kept by the stored name its owner column holds.
struct ByOwner {
    Names names;
    QHash<QString, std::vector<Row>> rows;
};
ByOwner readByOwner(Query& q, const QString& ownerColumn);
// Columns of one table in the order of their position, then of their name.
void sortColumns(std::vector<Row>& rows, const Names& names);
// Rows in the order of two numeric columns, an unset value first.
void sortByNumbers(std::vector<Row>& rows, const Names& names, const QString& first, const QString& second);
// One kept row read by name, as a query's current row is.
struct Reader {
    const Names& names;
    const Row& row;
    QVariant field(const QString& name) const;
    QString fieldText(const QString& name) const { return field(name).toString().trimmed(); }
    bool fieldIsNull(const QString& name) const { return field(name).isNull(); }
};
}  // namespace KeptRows

class IbExtractor : public Extractor {
    Q_OBJECT
public:
    static constexpr int kPhaseCount = 16;

    explicit IbExtractor(QObject* parent = nullptr) : Extractor(parent) {}

    Connection* connection() const { return m_connection; }
    void setConnection(Connection* connection) { m_connection = connection; }

    // The features the attached server's system tables offer, as the last run found them.
    struct Features {
        bool fieldPrecision = false, relationType = false, generatorDescription = false, roleDescription = false,
             roleSystemFlag = false, roles = false, updateRule = false, deleteRule = false,
             argumentPrecision = false, parameterMechanism = false, usagePrivileges = false;
    };
    const Features& features() const { return m_features; }

    bool extractDatabase() override;

    // A stored default clause without its DEFAULT keyword (and a leading "= "), trimmed.
    static QString cleanDefaultSource(const QString& text);

private:
    void extractObjects();
    void detectServerFeatures();
    void extractFunctions();
    void extractDomains();
    void extractTables();
    void extractViews();
    void extractGenerators();
    void extractProcedures();
    void extractTriggers();
    void extractIndexes();
    void extractExceptions();
    void parseBodies();
    void extractUniques();
    void extractPrimaryKeys();
    void extractForeignKeys();
    void extractChecks();
    void extractRoles();
    void extractGrants();
    // Firebird 3 objects the model has no place for: each gets a warning and stays out of the structure.
    void warnOutsideModel(const QStringList& sql, const QString& format);
    void warning(const QString& text);
    // The system type and the type code it stands for; an unknown code stops the run.
    void setSystemType(Field& f, int systemType, const QString& ownerName);
    void readColumn(Table& table, const KeptRows::Reader& row, int ordinal);
    void readFieldDimensions(Field& field, const QString& systemName);
    // The names of a character set and of a collation by their numbers, read once (empty for none).
    void readCharSets();
    QString charSetName(const QVariant& charSet);
    QString collationName(const QVariant& charSet, const QVariant& collation);
    // The stored default of a domain the structure does not hold.
    QString domainDefault(const QVariant& domainName);
    void setNumericPrecision(int systemType, int subType, const QVariant& precision, const QVariant& scale,
                             Field& field, bool precisionAvailable) const;
    // One full-log line (when asked for), then the window's pending events.
    void logText(const QString& text);
    void logObject(const QString& name) { objectRead(name, QStringLiteral("---") + name); }
    // Before a phase's objects, when stages are listened to: how many its list holds.
    void countObjects(const QStringList& list);
    // One object of the phase read: its stage, then its full-log line.
    void objectRead(const QString& name, const QString& line);
    void logLine(const QString& text);
    ObjectCollection& objs() { return structure()->objs(); }
    // The lines that drop IBE$ objects, when the structure asks for that.
    bool ignoreIbeObjects();

    // The columns of an index, by its stored name, read once for every phase that needs them.
    const QStringList& segmentsOf(const QVariant& indexName);

    QPointer<Connection> m_connection;
    std::unique_ptr<Query> m_query;
    Features m_features;
    int m_phasePosition = 0;
    QString m_phase;  // the text of the phase running
    int m_stageCount = 0, m_stageDone = 0;
    bool m_segmentsRead = false, m_dimensionsRead = false, m_charSetsRead = false;
    QHash<int, QString> m_charSetNames;
    QHash<std::pair<int, int>, QString> m_collationNames;  // by character set and collation
    QHash<QString, QStringList> m_segments;
    QHash<QString, std::vector<std::pair<int, int>>> m_dimensions;  // array bounds by field name
};

}  // namespace cmp
