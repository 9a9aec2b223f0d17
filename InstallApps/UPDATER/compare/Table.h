#pragma once
// Tables and their columns. A Field is the engine's one record of a typed value: table and view
// columns, domain definitions, procedure parameters, function arguments and index segments.

#include "compare/DbObject.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace cmp {

// The column types a Firebird database can hold; Domain: based on the user domain DomainName.
enum class DataType : std::uint8_t {
    Unknown, SmallInt, Integer, BigInt, Float, DoublePrecision, Numeric, Decimal, Char, Varchar, CString,
    Date, Time, Timestamp, Blob, Quad, Boolean, Domain
};

QString typeName(DataType type);

class Table;

class Field : public DbObject {
public:
    explicit Field(ObjectCollection* objs = nullptr);

    QString defaultSource;  // the default without the keyword DEFAULT; empty = none
    DataType dataType = DataType::Unknown;
    DataType numericBaseType = DataType::Unknown;  // the storage type of NUMERIC/DECIMAL
    int fieldLength = 0;
    int charLength = 0;
    int systemFieldType = 0;
    int precision = 0;
    int scale = 0;  // digits after the point, positive
    bool nullable = true;
    int ordinal = 0;
    int counterpartOrdinal = -1;
    int position = 0;
    bool compared = false;
    bool equal = false;
    QString domainName;
    QString owner;                  // the table, view or procedure it belongs to
    DbObject* parentObject = nullptr;  // not owned
    QString charSet;
    int charSetId = 0;
    QString checkSource;  // a domain's validation, without the keyword CHECK
    QString collation;
    int collationId = 0;
    int subType = 0;
    int segmentSize = 0;
    bool typeOf = false;  // a parameter declared TYPE OF a domain, or TYPE OF COLUMN
    QString typeOfTable, typeOfColumn;  // the column of a TYPE OF COLUMN parameter
    std::vector<std::pair<int, int>> dimensions;  // array bounds
    bool byValue = false;
    bool byDescriptor = false;
    int returnArgument = 0;

    // The column type of a system type code (RDB$FIELD_TYPE); nothing for a code no Firebird
    // type has, which the extraction must report before any script is written.
    static std::optional<DataType> typeFromSystemType(int systemType, int sqlDialect);

    // Copies the definition (not the array bounds nor the storage type of numerics).
    void assignField(const Field& source);
    // The default; a double-quoted text becomes a single-quoted literal.
    QString defaultText() const;
    // Character set and collation as read: those equal to the defaults are cleared.
    void setCharSetAndCollation(int charSetNumber, const QString& charSetName, const QString& collationName,
                                int collationNumber);
    bool isComputed() const { return !source.isEmpty(); }
    QString typeText() const;
    QString definition() const;
    bool dimensionsDiffer(const Field& other) const;
    // Makes the field belong to its table, view or procedure (and that one's structure).
    void attachTo(DbObject* parent);

    QString tableName() const override { return owner; }
    int ownerKind() const override { return parentObject ? parentObject->kindCode : kind::Table; }
    QString typeName() const override { return QStringLiteral("Field"); }
    QString displayName() const override { return name; }
    QString ddl() const override;
    QString createSql() const override;
    QString dropSql() const override;
    void createDependencies() override;
    void dropDependents() override;
    void markDropped() override;

private:
    int dialect() const;
};

class Table : public DbObject {
public:
    explicit Table(ObjectCollection* objs = nullptr);

    bool positionsChanged = false;
    bool compared = false;
    bool equal = false;
    QString externalFile;
    bool temporary = false;  // a global temporary table
    enum class OnCommit : std::uint8_t { None, DeleteRows, PreserveRows } onCommit = OnCommit::None;

    // Appends a column (its ordinal is its place) and hands it back.
    Field* addField(std::unique_ptr<Field> field);
    const std::vector<std::unique_ptr<Field>>& fields() const { return m_fields; }
    Field* field(const QString& fieldName) const;

    // The create text without its leading "CREATE ".
    QString tableText() const;
    void markPositionsChanged(bool value);

    bool omitComputed() const override { return m_omitComputed; }
    void setOmitComputed(bool on) override { m_omitComputed = on; }
    DbObject* findField(const QString& fieldName) const override { return field(fieldName); }
    std::vector<DbObject*> fieldObjects() const override;
    QString typeName() const override { return QStringLiteral("Table"); }
    QString ddl() const override { return createSql(); }
    QString createSql() const override;
    QString dropSql() const override;
    void createObject() override;
    void createDependencies() override;
    void dropDependents() override;

private:
    bool m_omitComputed = false;
    std::vector<std::unique_ptr<Field>> m_fields;
};

}  // namespace cmp
