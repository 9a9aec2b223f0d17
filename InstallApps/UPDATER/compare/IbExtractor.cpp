#include "compare/IbExtractor.h"

#include "compare/BodyParser.h"
#include "compare/Constraint.h"
#include "compare/Domain.h"
#include "compare/Exception.h"
#include "compare/Function.h"
#include "compare/Generator.h"
#include "compare/Grant.h"
#include "compare/Index.h"
#include "compare/Procedure.h"
#include "compare/Table.h"
#include "compare/Trigger.h"
#include "compare/View.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace cmp {

namespace {

const char* const kPhases[IbExtractor::kPhaseCount][2] = {
    {"Functions", "Extracting functions..."},
    {"Domains", "Extracting domains..."},
    {"Tables", "Extracting tables..."},
    {"Views", "Extracting views..."},
    {"Generators", "Extracting generators..."},
    {"Procedures", "Extracting procedures..."},
    {"Triggers", "Extracting triggers..."},
    {"Indexes", "Extracting indices..."},
    {"Exceptions", "Extracting exceptions..."},
    {"Unique's", "Extracting unique constraints..."},
    {"Primary keys", "Extracting primary keys..."},
    {"Foreign keys", "Extracting foreign keys..."},
    {"Checks", "Extracting check constraints..."},
    {"Roles", "Extracting roles..."},
    {"Grants", "Extracting grants..."},
    {"Parsing bodies", "Parsing bodies..."},
};

const Category kPhaseCategories[IbExtractor::kPhaseCount - 1] = {
    Category::Function, Category::Domain, Category::Table, Category::View, Category::Generator,
    Category::Procedure, Category::Trigger, Category::Index, Category::Exception, Category::Unique,
    Category::PrimaryKey, Category::ForeignKey, Category::Check, Category::Role, Category::Grant,
};

const char kFeatureProbe[] =
    " select cast(1 as integer) Typ, cast(d.rdb$character_set_name as varchar(64)) Val1, cast(c.rdb$default_collate_name as varchar(64)) Val2  from rdb$database d left join rdb$character_sets c ON (d.rdb$character_set_name = c.rdb$character_set_name) union select cast(2 as integer),  cast(rdb$relation_name as varchar(64)), cast(rdb$field_name as varchar(64)) from rdb$relation_fields where (rdb$relation_name = 'RDB$FIELDS') and (rdb$field_name = 'RDB$FIELD_PRECISION') union select cast(6 as integer),  cast(rdb$relation_name as varchar(64)), cast(rdb$field_name as varchar(64)) from rdb$relation_fields where (rdb$relation_name = 'RDB$RELATIONS') and (rdb$field_name = 'RDB$RELATION_TYPE') union select cast(7 as integer), cast(rdb$relation_name as varchar(64)), cast(rdb$field_name as varchar(64))  from rdb$relation_fields where (rdb$relation_name = 'RDB$GENERATORS') and (rdb$field_name = 'RDB$DESCRIPTION') union select cast(8 as integer), cast(rdb$relation_name as varchar(64)), cast(rdb$field_name as varchar(64))  from rdb$relation_fields where (rdb$relation_name = 'RDB$ROLES') and (rdb$field_name = 'RDB$DESCRIPTION') union select cast(9 as integer), cast(rdb$relation_name as varchar(64)), cast(rdb$field_name as varchar(64))  from rdb$relation_fields where (rdb$relation_name = 'RDB$ROLES') and (rdb$field_name = 'RDB$SYSTEM_FLAG') union select cast(10 as integer), cast(rdb$relation_name as varchar(64)), cast(' ' as varchar(64))  from rdb$relations where (rdb$relation_name = 'RDB$ROLES') union select cast(11 as integer), cast(rdb$relation_name as varchar(64)), cast(rdb$field_name as varchar(64))  from rdb$relation_fields where (rdb$relation_name = 'RDB$REF_CONSTRAINTS') and (rdb$field_name = 'RDB$UPDATE_RULE') union select cast(12 as integer), cast(rdb$relation_name as varchar(64)), cast(rdb$field_name as varchar(64))  from rdb$relation_fields where (rdb$relation_name = 'RDB$REF_CONSTRAINTS') and (rdb$field_name = 'RDB$DELETE_RULE') union select cast(14 as integer), cast(rdb$relation_name as varchar(64)), cast(rdb$field_name as varchar(64))  from rdb$relation_fields where (rdb$relation_name = 'RDB$PROCEDURE_PARAMETERS') and (rdb$field_name = 'RDB$PARAMETER_MECHANISM') union select cast(13 as integer),  cast(rdb$relation_name as varchar(64)), cast(rdb$field_name as varchar(64)) from rdb$relation_fields where (rdb$relation_name = 'RDB$FUNCTION_ARGUMENTS') and (rdb$field_name = 'RDB$FIELD_PRECISION')"
    // Firebird 3 gives sequences and exceptions owners, and usage privileges on them.
    " union select cast(15 as integer), cast(rdb$relation_name as varchar(64)), cast(rdb$field_name as varchar(64)) from rdb$relation_fields where (rdb$relation_name = 'RDB$GENERATORS') and (rdb$field_name = 'RDB$OWNER_NAME')";

const QString kIbeLine = QStringLiteral(" and %1 not like 'IBE$%' ");
// Firebird 3 declares keys on its own system tables; those are never extracted.
const QString kUserRelation = QStringLiteral(
    " and (select S.rdb$system_flag from rdb$relations S where S.rdb$relation_name = %1) is distinct from 1 ");

bool isCharType(DataType t) { return t == DataType::Char || t == DataType::Varchar || t == DataType::CString; }

// The precision an integer-like storage type holds at most.
int precisionOf(int systemType, int fallback)
{
    switch (systemType) {
    case 7: return 4;
    case 8: return 9;
    case 16: return 18;
    case 27: return 15;
    default: return fallback;
    }
}

void letEventsRun() { QCoreApplication::processEvents(); }

// A name as the server compares it, without the spaces that pad a CHAR value.
QString storedName(const QVariant& value);

}  // namespace

// The rows of a statement kept to be read later, by the names the statement gave its columns.
namespace KeptRows {

Names namesOf(const Query& q)
{
    Names names;
    for (int i = 0; i < q.columnCount(); ++i)
        names.emplace(q.columnInfo(i).name.toUpper(), i);  // the first of a name stays, as in a query
    return names;
}

ByOwner readByOwner(Query& q, const QString& ownerColumn)
{
    ByOwner kept;
    q.open();
    kept.names = namesOf(q);
    for (; !q.eof(); q.next()) {
        Row row;
        row.reserve(std::size_t(q.columnCount()));
        for (int i = 0; i < q.columnCount(); ++i)
            row.push_back(q.value(i));
        kept.rows[storedName(q.field(ownerColumn))].push_back(std::move(row));
    }
    q.close();
    return kept;
}

QVariant Reader::field(const QString& name) const
{
    auto it = names.constFind(name);  // callers name columns in upper case
    if (it == names.cend())
        it = names.constFind(name.toUpper());
    if (it == names.cend())
        throw EngineError(QStringLiteral("Field '%1' not found").arg(name));
    return row.at(std::size_t(*it));
}

namespace {

// Two names in the server's order of its metadata names: their bytes, the shorter padded with spaces.
int compareNames(const QString& a, const QString& b)
{
    QByteArray x = a.toUtf8(), y = b.toUtf8();
    const qsizetype length = std::max(x.size(), y.size());
    x.append(length - x.size(), ' ');
    y.append(length - y.size(), ' ');
    return std::memcmp(x.constData(), y.constData(), std::size_t(length));
}

}  // namespace

void sortColumns(std::vector<Row>& rows, const Names& names)
{
    // By position, an unset one first, then by name: the order a column query asks for.
    const int position = names.value(QStringLiteral("RDB$FIELD_POSITION")), name = names.value(QStringLiteral("RDB$FIELD_NAME"));
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        const QVariant& pa = a.at(std::size_t(position));
        const QVariant& pb = b.at(std::size_t(position));
        if (pa.isNull() != pb.isNull())
            return pa.isNull();
        if (!pa.isNull() && pa.toLongLong() != pb.toLongLong())
            return pa.toLongLong() < pb.toLongLong();
        return compareNames(a.at(std::size_t(name)).toString(), b.at(std::size_t(name)).toString()) < 0;
    });
}

void sortByNumbers(std::vector<Row>& rows, const Names& names, const QString& first, const QString& second)
{
    const int a = names.value(first), b = names.value(second);
    const auto before = [](const QVariant& x, const QVariant& y) {
        if (x.isNull() != y.isNull())
            return x.isNull();  // an unset one first, as the server orders
        return !x.isNull() && x.toLongLong() < y.toLongLong();
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& x, const Row& y) {
        const QVariant &xa = x.at(std::size_t(a)), &ya = y.at(std::size_t(a));
        if (before(xa, ya) || before(ya, xa))
            return before(xa, ya);
        return before(x.at(std::size_t(b)), y.at(std::size_t(b)));
    });
}

}  // namespace KeptRows

namespace {

// A stored text (a body, a view's query, a default) as two columns: a short text of plain ASCII
// as its bytes, which every client character set reads alike, and any other as the text blob.
// The server converts a text blob to the client's character set at a high price per blob;
// bytes cost it nothing. A sort carries the bytes' full room in every row: a statement with many
// rows gives short texts only that room. storedText() reads the pair back.
QString textColumns(const QString& column, const QString& alias, int room = 32000)
{
    return QStringLiteral("case when octet_length(%1) <= %3 and char_length(%1) = octet_length(%1) "
                          "then cast(cast(%1 as blob sub_type 0) as varchar(%3) character set octets) end %2_ASCII, "
                          "case when octet_length(%1) > %3 or char_length(%1) <> octet_length(%1) then %1 end %2")
        .arg(column, alias)
        .arg(room);
}

template <typename Rows>
QVariant storedText(const Rows& q, const QString& alias)
{
    if (!q.fieldIsNull(alias))
        return q.field(alias);
    return q.field(alias + QStringLiteral("_ASCII"));
}

// A name as the server compares it, without the spaces that pad a CHAR value.
QString storedName(const QVariant& value)
{
    QString name = value.toString();
    while (name.endsWith(u' '))
        name.chop(1);
    return name;
}

// A key depends on its table and on each of its columns there.
void linkKey(ObjectCollection& o, DbObject* key, const QString& tableName, const QStringList& columns)
{
    if (DbObject* table = o.findTable(tableName)) {
        addDependency(&o, key, table);
        for (const QString& column : columns)
            addDependency(&o, key, table, column);
    }
}

// Every line break as CR LF.
QString crLf(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    return text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
}

// Names the server made up (INTEG_n) are kept as the system name; the constraint then has none.
void setConstraintName(Constraint& c, const QString& name)
{
    if (name.startsWith(QLatin1String("INTEG_")))
        c.systemName = name;
    else
        c.name = name;
}

// The index behind a key is named only when it is not the one the server would make anyway.
void setConstraintIndex(Constraint& c, const QString& indexName, int indexType)
{
    if (indexName.startsWith(QLatin1String("RDB$")) || (indexName == c.name && indexType == 0))
        return;
    c.indexName = indexName;
    c.descending = indexType != 0;
}

Constraint::Rule ruleFromText(const QString& text, Constraint::Rule fallback)
{
    if (text == QLatin1String("CASCADE"))
        return Constraint::Cascade;
    if (text == QLatin1String("SET DEFAULT"))
        return Constraint::SetDefault;
    if (text == QLatin1String("SET NULL"))
        return Constraint::SetNull;
    return fallback;
}

}  // namespace

QString IbExtractor::cleanDefaultSource(const QString& text)
{
    QString s = text.trimmed();
    if (s.toUpper().startsWith(QLatin1String("DEFAULT ")))
        s.remove(0, 8);
    if (s.toUpper().startsWith(QLatin1String("= ")))
        s.remove(0, 2);
    return s.trimmed();
}

void IbExtractor::parseBodies()
{
    // What every body uses, read from its source; a body that does not parse fails the extraction.
    BodyParser parser(&objs());
    parser.serverOptions().assign(objs().serverOptions());
    parser.showProgress = false;
    parser.onErrorMessage = onErrorMessage;
    parser.onLogNextLine = [this](const QString& text) { logLine(text); };
    parser.parseStoredBodies();
    messages().addFrom(&parser.messages());
}

void IbExtractor::logLine(const QString& text)
{
    if (onLogNextLine)
        onLogNextLine(text);
}

void IbExtractor::logText(const QString& text)
{
    if (showFullLog)
        logLine(text);
    letEventsRun();
}

bool IbExtractor::ignoreIbeObjects() { return objs().serverOptions().compare().ignoreIbeObjects; }

bool IbExtractor::extractDatabase()
{
    messages().clear();
    m_phasePosition = 0;
    progressUpdate(0, kPhaseCount);
    extractStage(0, QStringLiteral("Starting"), kPhaseCount, 0);
    if (!m_connection) {
        errorMessage(QStringLiteral("TIBDBExtract.ExtractDatabase(): Connection property not assigned."));
        return false;
    }
    if (m_connection->connectionType() == ConnectionType::Abstract) {
        errorMessage(QStringLiteral("TIBDBExtract.ExtractDatabase(): ConnectionType in Connection not specified."));
        return false;
    }
    if (!structure()) {
        errorMessage(QStringLiteral("TIBDBExtract.ExtractDatabase(): DBStructure not assigned."));
        return false;
    }
    ObjectCollection& o = objs();
    o.clear();
    o.extracted = true;
    o.connectionOptions() = m_connection->options();
    m_query = m_connection->createQuery();
    m_segmentsRead = m_dimensionsRead = m_charSetsRead = false;
    m_segments.clear();
    m_dimensions.clear();
    m_charSetNames.clear();
    m_collationNames.clear();
    bool ok = true;
    try {
        letEventsRun();
        m_connection->setConnected(false);
        m_connection->serverOptions().setSqlDialect(o.serverOptions().sqlDialect());
        m_connection->setConnected(true);
        if (!m_connection->isConnected())
            throw EngineError(QStringLiteral("Could not connect to the database."));
        o.takeFactsOf(*m_connection);
        letEventsRun();
        extractObjects();
        m_phasePosition = kPhaseCount;
        progressUpdate(kPhaseCount, kPhaseCount);
        ok = !messages().hasErrors();  // a column without its domain was reported, not thrown
    } catch (const std::exception& e) {
        const auto* engine = dynamic_cast<const EngineError*>(&e);
        errorMessage(engine ? engine->message() : QString::fromLocal8Bit(e.what()));
        ok = false;
    }
    m_query.reset();
    m_segments.clear();
    m_dimensions.clear();
    m_connection->setConnected(false);
    return ok;
}

void IbExtractor::extractObjects()
{
    detectServerFeatures();
    letEventsRun();
    for (int phase = 0; phase < kPhaseCount; ++phase) {
        const bool last = phase == kPhaseCount - 1;
        m_phase = QString::fromLatin1(kPhases[phase][0]);
        extractStage(0, m_phase, kPhaseCount, m_phasePosition);
        if (last || (compareObjects.has(kPhaseCategories[phase])
                     && (kPhaseCategories[phase] != Category::Role || m_features.roles))) {
            logLine(QString::fromLatin1(kPhases[phase][1]));
            switch (last ? Category::Description : kPhaseCategories[phase]) {
            case Category::Function: extractFunctions(); break;
            case Category::Domain: extractDomains(); break;
            case Category::Table: extractTables(); break;
            case Category::View: extractViews(); break;
            case Category::Generator: extractGenerators(); break;
            case Category::Procedure: extractProcedures(); break;
            case Category::Trigger: extractTriggers(); break;
            case Category::Index: extractIndexes(); break;
            case Category::Exception: extractExceptions(); break;
            case Category::Unique: extractUniques(); break;
            case Category::PrimaryKey: extractPrimaryKeys(); break;
            case Category::ForeignKey: extractForeignKeys(); break;
            case Category::Check: extractChecks(); break;
            case Category::Role: extractRoles(); break;
            case Category::Grant: extractGrants(); break;
            default: parseBodies(); break;
            }
        }
        ++m_phasePosition;
        progressUpdate(m_phasePosition, kPhaseCount);
    }
    extractStage(0, QStringLiteral("Finished"), kPhaseCount, kPhaseCount);
}

void IbExtractor::countObjects(const QStringList& list)
{
    m_stageCount = m_stageDone = 0;
    if (!onExtractStage)
        return;
    std::unique_ptr<Query> q = m_connection->createQuery();
    q->sql() = QStringList{QStringLiteral("select count(*) from (")} + list + QStringList{QStringLiteral(")")};
    q->open();
    m_stageCount = q->eof() ? 0 : q->value(0).toInt();
    q->close();
    extractStage(1, m_phase, m_stageCount, 0);
}

void IbExtractor::objectRead(const QString& name, const QString& line)
{
    extractStage(1, name, m_stageCount, ++m_stageDone);
    logText(line);
}

void IbExtractor::detectServerFeatures()
{
    m_features = {};
    Query& q = *m_query;
    q.sql() = QStringList{QString::fromLatin1(kFeatureProbe)};
    bool Features::*flags[16] = {};
    flags[2] = &Features::fieldPrecision;
    flags[6] = &Features::relationType;
    flags[7] = &Features::generatorDescription;
    flags[8] = &Features::roleDescription;
    flags[9] = &Features::roleSystemFlag;
    flags[10] = &Features::roles;
    flags[11] = &Features::updateRule;
    flags[12] = &Features::deleteRule;
    flags[13] = &Features::argumentPrecision;
    flags[14] = &Features::parameterMechanism;
    flags[15] = &Features::usagePrivileges;
    for (q.open(); !q.eof(); q.next()) {
        const int kind = q.field(QStringLiteral("TYP")).toInt();
        if (kind == 1)
            objs().serverOptions().setDbCharSet(q.fieldText(QStringLiteral("VAL1")));
        else if (kind >= 2 && kind <= 15 && flags[kind])
            m_features.*flags[kind] = true;
    }
    q.close();
    q.sql().clear();
}

void IbExtractor::setNumericPrecision(int systemType, int subType, const QVariant& precisionValue,
                                      const QVariant& scaleValue, Field& f, bool precisionAvailable) const
{
    const bool ib6 = structure()->objs().serverOptions().isIB6Compatible();
    const bool integerLike = systemType == 7 || systemType == 8 || systemType == 27 || (ib6 && systemType == 16);
    int p = precisionValue.isNull() ? 0 : precisionValue.toInt();
    const int c = scaleValue.isNull() ? 0 : scaleValue.toInt();
    f.precision = precisionAvailable ? p : 0;
    if (precisionAvailable && integerLike && p > 0) {
        p = std::min(p, precisionOf(systemType, p));
        if (subType == 1 || subType == 2) {
            f.numericBaseType = f.dataType;
            f.dataType = subType == 1 ? DataType::Numeric : DataType::Decimal;
            f.precision = p;
            f.scale = -c;
            return;
        }
    }
    if (c < 0) {
        f.precision = precisionOf(systemType, f.precision);
        f.scale = -c;
        if (subType == 0) {
            f.numericBaseType = f.dataType;
            f.dataType = DataType::Numeric;
        }
    }
}

void IbExtractor::extractTables()
{
    ObjectCollection& o = objs();
    QStringList filter{QStringLiteral(" where (T.rdb$system_flag <> 1 or T.Rdb$System_Flag is null) "),
                       QStringLiteral(" and T.Rdb$View_BLR is null ")};
    if (ignoreIbeObjects())
        filter << kIbeLine.arg(QStringLiteral("T.rdb$relation_name"));
    QStringList list{QStringLiteral("select T.rdb$Relation_Name, T.Rdb$Description, T.rdb$External_File")};
    if (m_features.relationType)
        list << QStringLiteral(", T.rdb$Relation_Type");
    list << QStringLiteral("from rdb$relations T") << filter << QStringLiteral("order by T.rdb$relation_name");

    // The columns of every table in one statement, in no order: the server would sort every wide
    // row; each table's few columns are put in order here instead.
    // A column's own collation; one without it takes its implicit field's (a column that left a
    // domain keeps the domain's collation there), never a user domain's, which the domain carries.
    const QString collationId =
        QStringLiteral("coalesce(R.Rdb$collation_ID, case when F.Rdb$field_name starting with 'RDB$' then F.Rdb$collation_ID end)");
    QStringList columns{
        QStringLiteral("Select R.rdb$Relation_Name, R.Rdb$Field_Name, R.rdb$field_position,"),
        // Whether the column has a default of its own (the compiled default itself is not needed).
        QStringLiteral("case when R.Rdb$default_Value is not null then 1 end RDB$DEFAULT_VALUE, ") +
            textColumns(QStringLiteral("R.Rdb$default_source"), QStringLiteral("RDB$DEFAULT_SOURCE")) + QStringLiteral(","),
        QStringLiteral(" R.Rdb$null_flag, ") + collationId + QStringLiteral(" Rdb$collation_ID,"),
        QStringLiteral("F.Rdb$Character_Set_ID F_Character_Set_ID,"),
        QStringLiteral("R.Rdb$DESCRIPTION,"),
        QStringLiteral("F.Rdb$field_name F_Fld_Name,"),
        QStringLiteral("F.Rdb$field_type,"),
        QStringLiteral("F.Rdb$field_length F_Fld_length,"),
        QStringLiteral("F.Rdb$character_length F_chr_length,"),
        QStringLiteral("F.Rdb$field_sub_type F_Fld_sub_type,"),
        QStringLiteral("F.Rdb$Segment_Length F_Segment_Length,"),
        // A domain's check and default are the domain's: only a column's implicit field gives them.
        QStringLiteral("case when F.Rdb$field_name starting with 'RDB$' then F.Rdb$VALIDATION_Source end F_VALIDATION_SOURCE,"),
        QStringLiteral("case when F.Rdb$field_name starting with 'RDB$' and R.Rdb$default_Value is null then F.Rdb$default_Source end F_DEFAULT_SOURCE,"),
        QStringLiteral("F.Rdb$COMPUTED_Source,")};
    if (m_features.fieldPrecision)
        columns << QStringLiteral("F.RDB$FIELD_PRECISION,");
    columns << QStringLiteral("F.Rdb$Field_Scale F_Field_Scale,") << QStringLiteral("F.Rdb$Dimensions")
            << QStringLiteral("from rdb$relations T")
            << QStringLiteral("join rdb$Relation_Fields R on R.Rdb$Relation_Name = T.Rdb$Relation_Name")
            << QStringLiteral("join RDB$FIELDS F on F.rdb$field_name = R.Rdb$field_source") << filter;

    // An identity column reads as a plain column; its generator is the server's own.
    warnOutsideModel({QStringLiteral("select rdb$relation_name N1, rdb$field_name N2 from rdb$relation_fields"),
                      QStringLiteral("where rdb$identity_type is not null order by 1, 2")},
                     QStringLiteral("Column: %1(%2) is an identity column; its identity is left alone."));

    Query& cq = *m_query;
    cq.sql() = columns;
    KeptRows::ByOwner columnsOf = KeptRows::readByOwner(cq, QStringLiteral("RDB$RELATION_NAME"));
    cq.sql().clear();
    const KeptRows::Names& names = columnsOf.names;

    std::unique_ptr<Query> tq = m_connection->createQuery();
    tq->sql() = list;
    countObjects(tq->sql());
    for (tq->open(); !tq->eof(); tq->next()) {
        auto owned = std::make_unique<Table>(&o);
        owned->name = tq->fieldText(QStringLiteral("RDB$RELATION_NAME"));
        owned->description = tq->field(QStringLiteral("RDB$DESCRIPTION")).toString();
        owned->externalFile = tq->field(QStringLiteral("RDB$EXTERNAL_FILE")).toString();
        if (m_features.relationType) {
            // Firebird 3 keeps the type as a number: 4 and 5 are the two global temporary kinds.
            const int type = tq->field(QStringLiteral("RDB$RELATION_TYPE")).toInt();
            if (type == 4 || type == 5) {
                owned->temporary = true;
                owned->onCommit = type == 4 ? Table::OnCommit::PreserveRows : Table::OnCommit::DeleteRows;
            }
        }
        auto* table = static_cast<Table*>(o.tables.add(std::move(owned)));
        if (!table)
            continue;
        std::vector<KeptRows::Row>& rows = columnsOf.rows[storedName(tq->field(QStringLiteral("RDB$RELATION_NAME")))];
        KeptRows::sortColumns(rows, names);
        int ordinal = 0;
        for (const KeptRows::Row& row : rows) {
            const KeptRows::Reader cr{names, row};
            readColumn(*table, cr, ordinal++);
        }
        logObject(table->name);
    }
    tq->close();
}

void IbExtractor::readColumn(Table& table, const KeptRows::Reader& cq, int ordinal)
{
    ObjectCollection& o = objs();
    auto f = std::make_unique<Field>(&o);
    f->name = cq.fieldText(QStringLiteral("RDB$FIELD_NAME"));
    f->systemName = cq.fieldText(QStringLiteral("F_FLD_NAME"));
    f->owner = table.name;
    f->position = cq.field(QStringLiteral("RDB$FIELD_POSITION")).toInt();
    f->ordinal = ordinal;
    setSystemType(*f, cq.field(QStringLiteral("RDB$FIELD_TYPE")).toInt(), table.name);
    f->description = cq.field(QStringLiteral("RDB$DESCRIPTION")).toString();
    const bool ownDefault = !cq.fieldIsNull(QStringLiteral("RDB$DEFAULT_VALUE"));
    const bool userDomain = !f->systemName.startsWith(QLatin1String("RDB$"));
    DbObject* domain = userDomain ? o.findDomain(f->systemName) : nullptr;
    // A column that takes its domain's default is left with none: the domain carries it.
    if (ownDefault)
        f->defaultSource = cleanDefaultSource(storedText(cq, QStringLiteral("RDB$DEFAULT_SOURCE")).toString());
    else if (!userDomain)
        f->defaultSource = cleanDefaultSource(cq.field(QStringLiteral("F_DEFAULT_SOURCE")).toString());
    else if (!domain)
        f->defaultSource = cleanDefaultSource(domainDefault(cq.field(QStringLiteral("F_FLD_NAME"))));
    f->nullable = cq.field(QStringLiteral("RDB$NULL_FLAG")).toInt() == 0;
    const int subType = cq.field(QStringLiteral("F_FLD_SUB_TYPE")).toInt();
    setNumericPrecision(f->systemFieldType, subType,
                        m_features.fieldPrecision ? cq.field(QStringLiteral("RDB$FIELD_PRECISION")) : QVariant(),
                        cq.field(QStringLiteral("F_FIELD_SCALE")), *f, m_features.fieldPrecision);
    f->checkSource = cq.fieldText(QStringLiteral("F_VALIDATION_SOURCE"));
    f->source = cq.fieldText(QStringLiteral("RDB$COMPUTED_SOURCE"));
    f->subType = subType;
    f->segmentSize = cq.field(QStringLiteral("F_SEGMENT_LENGTH")).toInt();
    const QVariant charSet = cq.field(QStringLiteral("F_CHARACTER_SET_ID"));
    const QVariant collation = cq.field(QStringLiteral("RDB$COLLATION_ID"));
    f->setCharSetAndCollation(charSet.toInt(), charSetName(charSet), collationName(charSet, collation), collation.toInt());
    f->fieldLength = cq.field(QStringLiteral("F_FLD_LENGTH")).toInt();
    const int charLength = cq.field(QStringLiteral("F_CHR_LENGTH")).toInt();
    f->charLength = isCharType(f->dataType) && charLength == 0 ? f->fieldLength : charLength;
    if (f->checkSource.size() > 5)
        f->checkSource = f->checkSource.mid(5).trimmed();
    if (userDomain) {
        f->domainName = f->systemName;
        if (domain) {
            if (!f->defaultText().isEmpty() && f->defaultText() == domain->defaultValue())
                f->defaultSource.clear();
        } else {
            errorMessage(QStringLiteral("Domain: %1 not found for: %2(%3).").arg(f->domainName, table.name, f->name));
        }
        f->dataType = DataType::Domain;
        f->checkSource.clear();
    }
    if (!cq.fieldIsNull(QStringLiteral("RDB$DIMENSIONS")))
        readFieldDimensions(*f, cq.field(QStringLiteral("F_FLD_NAME")).toString());
    table.addField(std::move(f));
}

const QStringList& IbExtractor::segmentsOf(const QVariant& indexName)
{
    if (!m_segmentsRead) {
        m_segmentsRead = true;
        // In no order: each index's few columns are put in the order of their positions here.
        std::unique_ptr<Query> q = m_connection->createQuery();
        q->sql() = QStringList{QStringLiteral("select rdb$index_name, rdb$field_name, rdb$field_position from rdb$index_segments")};
        KeptRows::ByOwner rows = KeptRows::readByOwner(*q, QStringLiteral("RDB$INDEX_NAME"));
        const KeptRows::Names& names = rows.names;
        const int name = names.value(QStringLiteral("RDB$FIELD_NAME"));
        for (auto it = rows.rows.begin(); it != rows.rows.end(); ++it) {
            KeptRows::sortByNumbers(*it, names, QStringLiteral("RDB$FIELD_POSITION"), QStringLiteral("RDB$FIELD_POSITION"));
            QStringList& columns = m_segments[it.key()];
            for (const KeptRows::Row& row : *it)
                columns << row.at(std::size_t(name)).toString().trimmed();
        }
    }
    static const QStringList none;
    const auto it = m_segments.constFind(storedName(indexName));
    return it == m_segments.cend() ? none : *it;
}

void IbExtractor::readCharSets()
{
    if (m_charSetsRead)
        return;
    m_charSetsRead = true;
    std::unique_ptr<Query> q = m_connection->createQuery();
    q->sql() = QStringList{QStringLiteral("select rdb$character_set_id, rdb$character_set_name from rdb$character_sets")};
    for (q->open(); !q->eof(); q->next())
        m_charSetNames.insert(q->field(QStringLiteral("RDB$CHARACTER_SET_ID")).toInt(),
                              q->fieldText(QStringLiteral("RDB$CHARACTER_SET_NAME")));
    q->sql() = QStringList{QStringLiteral("select rdb$character_set_id, rdb$collation_id, rdb$collation_name from rdb$collations")};
    for (q->open(); !q->eof(); q->next())
        m_collationNames.insert({q->field(QStringLiteral("RDB$CHARACTER_SET_ID")).toInt(),
                                 q->field(QStringLiteral("RDB$COLLATION_ID")).toInt()},
                                q->fieldText(QStringLiteral("RDB$COLLATION_NAME")));
    q->close();
}

QString IbExtractor::charSetName(const QVariant& charSet)
{
    readCharSets();
    return charSet.isNull() ? QString() : m_charSetNames.value(charSet.toInt());
}

QString IbExtractor::collationName(const QVariant& charSet, const QVariant& collation)
{
    readCharSets();
    return charSet.isNull() || collation.isNull() ? QString()
                                                  : m_collationNames.value({charSet.toInt(), collation.toInt()});
}

QString IbExtractor::domainDefault(const QVariant& domainName)
{
    std::unique_ptr<Query> q = m_connection->createQuery();
    q->sql() = QStringList{QStringLiteral("select rdb$default_source from rdb$fields where rdb$field_name = :NAME")};
    q->setParam(QStringLiteral("NAME"), domainName);
    q->open();
    const QString text = q->eof() ? QString() : q->field(QStringLiteral("RDB$DEFAULT_SOURCE")).toString();
    q->close();
    return text;
}

void IbExtractor::readFieldDimensions(Field& field, const QString& systemName)
{
    // The bounds of every array field, read the first time one is asked for.
    if (!m_dimensionsRead) {
        m_dimensionsRead = true;
        std::unique_ptr<Query> q = m_connection->createQuery();
        q->sql() = QStringList{QStringLiteral("Select dm.rdb$field_name, dm.rdb$lower_bound, dm.rdb$upper_bound"),
                               QStringLiteral("from rdb$field_dimensions dm"),
                               QStringLiteral("order by dm.rdb$field_name, dm.rdb$dimension")};
        for (q->open(); !q->eof(); q->next())
            m_dimensions[storedName(q->field(QStringLiteral("RDB$FIELD_NAME")))].emplace_back(
                q->field(QStringLiteral("RDB$LOWER_BOUND")).toInt(), q->field(QStringLiteral("RDB$UPPER_BOUND")).toInt());
        q->close();
    }
    field.dimensions = m_dimensions.value(storedName(systemName));
}

void IbExtractor::extractGenerators()
{
    ObjectCollection& o = objs();
    Query& q = *m_query;
    // Identity columns' generators (system flag 6) belong to their columns, not to the model.
    q.sql() = QStringList{QStringLiteral("select * from rdb$generators "),
                          QStringLiteral("where (Rdb$System_Flag = 0 or Rdb$System_Flag is Null) ")};
    if (ignoreIbeObjects())
        q.sql() << kIbeLine.arg(QStringLiteral("rdb$generator_name"));
    q.sql() << QStringLiteral("order by rdb$generator_name ");
    countObjects(q.sql());
    q.open();
    bool increments = false;  // since Firebird 3
    for (int i = 0; i < q.columnCount(); ++i)
        increments |= q.columnInfo(i).name.trimmed().compare(QLatin1String("RDB$GENERATOR_INCREMENT"), Qt::CaseInsensitive) == 0;
    for (; !q.eof(); q.next()) {
        auto g = std::make_unique<Generator>(&o);
        g->name = q.fieldText(QStringLiteral("RDB$GENERATOR_NAME"));
        if (increments && !q.field(QStringLiteral("RDB$GENERATOR_INCREMENT")).isNull())
            g->increment = q.field(QStringLiteral("RDB$GENERATOR_INCREMENT")).toInt();
        if (m_features.generatorDescription)
            g->description = q.field(QStringLiteral("RDB$DESCRIPTION")).toString();
        const QString name = g->name;
        o.generators.add(std::move(g));
        logObject(name);
    }
    q.close();
    q.sql().clear();
}

void IbExtractor::extractIndexes()
{
    ObjectCollection& o = objs();
    std::unique_ptr<Query> iq = m_connection->createQuery();
    iq->sql() = QStringList{QStringLiteral("Select I.Rdb$Index_Name, I.Rdb$Unique_Flag, I.Rdb$Relation_Name, I.Rdb$Description, "),
                            QStringLiteral("I.Rdb$Index_Inactive, I.Rdb$Index_Type, I.Rdb$Expression_Source, I.Rdb$Segment_Count "),
                            QStringLiteral("from RDB$Indices I "), QStringLiteral("where Not Exists "),
                            QStringLiteral("(select RC.Rdb$Constraint_Name from Rdb$Relation_Constraints RC "),
                            QStringLiteral("where RC.Rdb$Index_Name=I.Rdb$Index_Name) "),
                            QStringLiteral("and I.rdb$index_name not like 'RDB$%' ")};
    if (ignoreIbeObjects())
        iq->sql() << kIbeLine.arg(QStringLiteral("I.rdb$index_name"));
    iq->sql() << QStringLiteral("Order By I.rdb$index_name ");
    countObjects(iq->sql());
    for (iq->open(); !iq->eof(); iq->next()) {
        auto owned = std::make_unique<Index>(&o);
        owned->name = iq->fieldText(QStringLiteral("RDB$INDEX_NAME"));
        owned->unique = iq->field(QStringLiteral("RDB$UNIQUE_FLAG")).toInt() != 0;
        owned->table = iq->fieldText(QStringLiteral("RDB$RELATION_NAME"));
        owned->description = iq->field(QStringLiteral("RDB$DESCRIPTION")).toString();
        owned->active = iq->field(QStringLiteral("RDB$INDEX_INACTIVE")).toInt() == 0;
        owned->descending = iq->field(QStringLiteral("RDB$INDEX_TYPE")).toInt() == 1;
        owned->source = iq->fieldText(QStringLiteral("RDB$EXPRESSION_SOURCE"));
        owned->segmentCount = iq->field(QStringLiteral("RDB$SEGMENT_COUNT")).toInt();
        const QVariant storedIndexName = iq->field(QStringLiteral("RDB$INDEX_NAME"));
        auto* index = static_cast<Index*>(o.indexes.add(std::move(owned)));
        if (!index)
            continue;
        if (index->segmentCount > 0)
            index->segments = segmentsOf(storedIndexName);
        logObject(index->name);
    }
    iq->close();
}

void IbExtractor::extractRoles()
{
    ObjectCollection& o = objs();
    Query& q = *m_query;
    q.sql() = QStringList{QStringLiteral("Select R.* from RDB$Roles R")};
    if (m_features.roleSystemFlag)
        q.sql() << QStringLiteral("where (Rdb$System_Flag <> 1 or Rdb$System_Flag is Null)");
    q.sql() << QStringLiteral("Order By R.Rdb$Role_Name");
    countObjects(q.sql());
    for (q.open(); !q.eof(); q.next()) {
        auto r = std::make_unique<Role>(&o);
        r->name = q.fieldText(QStringLiteral("RDB$ROLE_NAME"));
        r->owner = q.fieldText(QStringLiteral("RDB$OWNER_NAME"));
        if (m_features.roleDescription)
            r->description = q.field(QStringLiteral("RDB$DESCRIPTION")).toString();
        const QString name = r->name;
        o.addObject(std::move(r));
        objectRead(name, QStringLiteral("--- ") + name);
    }
    q.close();
    q.sql().clear();
}

void IbExtractor::extractExceptions()
{
    // Read with the connection's own character set: Firebird 3 stores messages in the
    // metadata character set and transliterates them, so a reconnect with NONE would garble them.
    ObjectCollection& o = objs();
    Query& q = *m_query;
    q.sql() = QStringList{QStringLiteral("select * from rdb$exceptions"),
                          QStringLiteral("where (rdb$system_flag = 0 or rdb$system_flag is null)"),
                          QStringLiteral("order by rdb$exception_name")};
    countObjects(q.sql());
    for (q.open(); !q.eof(); q.next()) {
        auto e = std::make_unique<DbException>(&o);
        e->name = q.fieldText(QStringLiteral("RDB$EXCEPTION_NAME"));
        e->message = q.field(QStringLiteral("RDB$MESSAGE")).toString();
        e->description = q.field(QStringLiteral("RDB$DESCRIPTION")).toString();
        const QString name = e->name;
        o.addObject(std::move(e));
        logObject(name);
    }
    q.close();
    q.sql().clear();
}

}  // namespace cmp

namespace cmp {

void IbExtractor::warning(const QString& text)
{
    logLine(text);
    messages().addMessage(text, MessageKind::Warning);
}

void IbExtractor::warnOutsideModel(const QStringList& sql, const QString& format)
{
    std::unique_ptr<Query> q = m_connection->createQuery();
    q->sql() = sql;
    for (q->open(); !q->eof(); q->next())
        warning(format.arg(q->fieldText(QStringLiteral("N1")), q->fieldText(QStringLiteral("N2"))));
    q->close();
}

void IbExtractor::setSystemType(Field& f, int systemType, const QString& ownerName)
{
    f.systemFieldType = systemType;
    const std::optional<DataType> type = Field::typeFromSystemType(systemType, objs().serverOptions().sqlDialect());
    if (!type)
        throw EngineError(QStringLiteral("Unknown field type %1 of %2(%3).").arg(systemType).arg(ownerName, f.name));
    f.dataType = *type;
}

void IbExtractor::extractFunctions()
{
    ObjectCollection& o = objs();
    // Only legacy external functions are in the model; PSQL and packaged functions are reported.
    warnOutsideModel({QStringLiteral("select coalesce(trim(rdb$package_name) || '.', '') N1, rdb$function_name N2"),
                      QStringLiteral("from rdb$functions"),
                      QStringLiteral("where (rdb$system_flag<>1 or rdb$system_flag is null)"),
                      QStringLiteral("and (rdb$legacy_flag is distinct from 1 or rdb$package_name is not null)"),
                      QStringLiteral("order by rdb$package_name, rdb$function_name")},
                     QStringLiteral("Function: %1%2 is not an external function and is left alone."));
    Query& fq = *m_query;
    fq.sql() = QStringList{QStringLiteral(
        "select * from rdb$Functions where (rdb$system_flag<>1 or rdb$system_flag is null) "
        "and rdb$legacy_flag = 1 and rdb$package_name is null order by Rdb$Function_Name ")};
    std::unique_ptr<Query> aq = m_connection->createQuery();
    aq->sql() = QStringList{QStringLiteral("Select A.Rdb$Field_Type, A.Rdb$Field_Length, A.Rdb$Field_Scale,"),
                            QStringLiteral("A.Rdb$Field_Sub_Type, A.Rdb$Character_Set_ID, A.Rdb$Mechanism,"),
                            QStringLiteral("A.Rdb$Argument_Position,")};
    if (m_features.argumentPrecision)
        aq->sql() << QStringLiteral("A.Rdb$Field_Precision,");
    aq->sql() << QStringLiteral("(Select C.RDB$Character_Set_Name from Rdb$Character_Sets C")
              << QStringLiteral("where C.Rdb$Character_Set_ID=A.Rdb$Character_Set_ID) RDB$Character_Set_Name,")
              << QStringLiteral("(Select C.RDB$Bytes_Per_Character from Rdb$Character_Sets C")
              << QStringLiteral("where C.Rdb$Character_Set_ID=A.Rdb$Character_Set_ID) RDB$Bytes_Per_Character")
              << QStringLiteral("from Rdb$Function_Arguments A")
              << QStringLiteral("where A.Rdb$Function_Name = :NAME and A.Rdb$Package_Name is null")
              << QStringLiteral("Order by A.Rdb$Argument_Position");
    countObjects(fq.sql());
    for (fq.open(); !fq.eof(); fq.next()) {
        auto fn = std::make_unique<ExternalFunction>(&o);
        fn->name = fq.fieldText(QStringLiteral("RDB$FUNCTION_NAME"));
        fn->entryPoint = fq.fieldText(QStringLiteral("RDB$ENTRYPOINT"));
        fn->moduleName = fq.fieldText(QStringLiteral("RDB$MODULE_NAME"));
        fn->description = fq.field(QStringLiteral("RDB$DESCRIPTION")).toString();
        fn->result().attachTo(fn.get());
        const int returnArgument = fq.field(QStringLiteral("RDB$RETURN_ARGUMENT")).toInt();
        aq->clearParams();
        aq->setParam(QStringLiteral("NAME"), fq.field(QStringLiteral("RDB$FUNCTION_NAME")));
        for (aq->open(); !aq->eof(); aq->next()) {
            const int position = aq->field(QStringLiteral("RDB$ARGUMENT_POSITION")).toInt();
            const int mechanism = aq->field(QStringLiteral("RDB$MECHANISM")).toInt();
            auto readArgument = [&](Field& f) {
                setSystemType(f, aq->field(QStringLiteral("RDB$FIELD_TYPE")).toInt(), fn->name);
                f.fieldLength = aq->field(QStringLiteral("RDB$FIELD_LENGTH")).toInt();
                f.charLength = isCharType(f.dataType)
                                   ? f.fieldLength / std::max(1, aq->field(QStringLiteral("RDB$BYTES_PER_CHARACTER")).toInt())
                                   : f.fieldLength;
                f.subType = aq->field(QStringLiteral("RDB$FIELD_SUB_TYPE")).toInt();
                setNumericPrecision(f.systemFieldType, f.subType,
                                    m_features.argumentPrecision ? aq->field(QStringLiteral("RDB$FIELD_PRECISION")) : QVariant(),
                                    aq->field(QStringLiteral("RDB$FIELD_SCALE")), f, m_features.argumentPrecision);
                f.setCharSetAndCollation(aq->field(QStringLiteral("RDB$CHARACTER_SET_ID")).toInt(),
                                         aq->fieldText(QStringLiteral("RDB$CHARACTER_SET_NAME")), {}, 0);
            };
            if (position == returnArgument) {
                Field& r = fn->result();
                readArgument(r);
                if (mechanism == -1)
                    fn->freeIt = true;
                r.byValue = mechanism == 0;
                r.byDescriptor = mechanism == 2;
                if (returnArgument != 0)
                    r.returnArgument = returnArgument;
            }
            if (position != 0) {
                auto a = std::make_unique<Field>(&o);
                readArgument(*a);
                a->byDescriptor = mechanism == 2;
                fn->addArgument(std::move(a));
            }
        }
        aq->close();
        const QString name = fn->name;
        o.functions.add(std::move(fn));
        logObject(name);
    }
    fq.close();
    fq.sql().clear();
}

void IbExtractor::extractDomains()
{
    ObjectCollection& o = objs();
    Query& q = *m_query;
    q.sql() = QStringList{QStringLiteral(
        "select F.*, (Select C.Rdb$Character_Set_Name from Rdb$Character_Sets C where "
        "C.Rdb$Character_Set_ID=F.Rdb$Character_Set_ID) RDB$CHARACTER_SET_NAME, (Select C1.Rdb$Collation_Name from "
        "Rdb$Collations C1 where C1.Rdb$Character_Set_ID=F.Rdb$Character_Set_ID and "
        "C1.Rdb$Collation_ID=F.Rdb$Collation_ID) RDB$COLLATION_NAME from RDB$fields F where (F.rdb$system_flag<>1 "
        "or F.rdb$system_flag is null) and (F.rdb$field_name not like 'RDB$%') order by F.rdb$field_name ")};
    countObjects(q.sql());
    for (q.open(); !q.eof(); q.next()) {
        auto d = std::make_unique<Domain>(&o);
        d->name = q.fieldText(QStringLiteral("RDB$FIELD_NAME"));
        Field& f = d->definition();
        f.systemName = d->name;
        setSystemType(f, q.field(QStringLiteral("RDB$FIELD_TYPE")).toInt(), d->name);
        f.defaultSource = cleanDefaultSource(q.field(QStringLiteral("RDB$DEFAULT_SOURCE")).toString());
        f.fieldLength = q.field(QStringLiteral("RDB$FIELD_LENGTH")).toInt();
        f.charLength = q.field(QStringLiteral("RDB$CHARACTER_LENGTH")).toInt();
        f.source = q.fieldText(QStringLiteral("RDB$COMPUTED_SOURCE"));
        f.nullable = q.field(QStringLiteral("RDB$NULL_FLAG")).toInt() == 0;
        f.subType = q.field(QStringLiteral("RDB$FIELD_SUB_TYPE")).toInt();
        setNumericPrecision(f.systemFieldType, f.subType,
                            m_features.fieldPrecision ? q.field(QStringLiteral("RDB$FIELD_PRECISION")) : QVariant(),
                            q.field(QStringLiteral("RDB$FIELD_SCALE")), f, m_features.fieldPrecision);
        f.segmentSize = q.field(QStringLiteral("RDB$SEGMENT_LENGTH")).toInt();
        f.setCharSetAndCollation(q.field(QStringLiteral("RDB$CHARACTER_SET_ID")).toInt(),
                                 q.fieldText(QStringLiteral("RDB$CHARACTER_SET_NAME")),
                                 q.fieldText(QStringLiteral("RDB$COLLATION_NAME")),
                                 q.field(QStringLiteral("RDB$COLLATION_ID")).toInt());
        d->description = q.field(QStringLiteral("RDB$DESCRIPTION")).toString();
        QString check = q.fieldText(QStringLiteral("RDB$VALIDATION_SOURCE"));
        if (check.toUpper().startsWith(QLatin1String("CONSTRAINT")))
            check = check.mid(10).trimmed();
        if (check.toUpper().startsWith(QLatin1String("CHECK")))
            check.remove(0, 5);
        f.checkSource = check.trimmed();
        const QString name = d->name;
        o.domains.add(std::move(d));
        logObject(name);
    }
    q.close();
    q.sql().clear();
}

void IbExtractor::extractViews()
{
    ObjectCollection& o = objs();
    std::unique_ptr<Query> vq = m_connection->createQuery();
    vq->sql() = QStringList{QStringLiteral("select R.Rdb$Relation_Name, ") + textColumns(QStringLiteral("R.Rdb$View_Source"), QStringLiteral("RDB$VIEW_SOURCE")) + QStringLiteral(", R.Rdb$Description "),
                            QStringLiteral("from Rdb$Relations R "),
                            QStringLiteral("where (R.Rdb$System_Flag <> 1 or R.Rdb$System_Flag is Null) "),
                            QStringLiteral("and not R.Rdb$View_BLR is null and R.Rdb$Flags = 1 ")};
    if (ignoreIbeObjects())
        vq->sql() << kIbeLine.arg(QStringLiteral("R.Rdb$relation_name"));
    vq->sql() << QStringLiteral("Order by R.Rdb$Relation_Name ");
    // The columns of every view in one unsorted read, kept by view, each with the first column
    // found on its field row (a table's, when the view takes the column from a table).
    const QString firstOnField = QStringLiteral(
        "case when position('RDB$' in R.Rdb$Field_Source) > 0 then "
        "(select first 1 S.%1 from Rdb$Relation_Fields S where S.Rdb$Field_Source = R.Rdb$Field_Source) end SOURCE_%1");
    Query& cq = *m_query;
    cq.sql() = QStringList{QStringLiteral("Select R.Rdb$Relation_Name, R.Rdb$Field_Name, R.Rdb$Field_Position, R.Rdb$Field_Source, R.Rdb$Description,"),
                           firstOnField.arg(QStringLiteral("Rdb$Relation_Name")) + QStringLiteral(","),
                           firstOnField.arg(QStringLiteral("Rdb$Field_Name")),
                           // Outer, so that the few views lead rather than a scan of every column.
                           QStringLiteral("from Rdb$Relations V left join Rdb$Relation_Fields R on R.Rdb$Relation_Name = V.Rdb$Relation_Name"),
                           QStringLiteral("where (V.Rdb$System_Flag <> 1 or V.Rdb$System_Flag is Null) and V.Rdb$View_BLR is not null")};
    KeptRows::ByOwner columnsOf = KeptRows::readByOwner(cq, QStringLiteral("RDB$RELATION_NAME"));
    cq.sql().clear();
    const KeptRows::Names& names = columnsOf.names;
    countObjects(vq->sql());
    for (vq->open(); !vq->eof(); vq->next()) {
        auto view = std::make_unique<View>(&o);
        view->name = vq->fieldText(QStringLiteral("RDB$RELATION_NAME"));
        view->description = vq->field(QStringLiteral("RDB$DESCRIPTION")).toString();
        view->storedSource = storedText(*vq, QStringLiteral("RDB$VIEW_SOURCE")).toString().trimmed();
        view->setSource(crLf(view->storedSource));
        logObject(view->name);
        std::vector<KeptRows::Row>& columns = columnsOf.rows[storedName(vq->field(QStringLiteral("RDB$RELATION_NAME")))];
        KeptRows::sortColumns(columns, names);
        for (const KeptRows::Row& row : columns) {
            const KeptRows::Reader cq{names, row};
            auto column = std::make_unique<Field>(&o);
            column->name = cq.fieldText(QStringLiteral("RDB$FIELD_NAME"));
            column->description = cq.field(QStringLiteral("RDB$DESCRIPTION")).toString();
            view->addColumn(std::move(column));
            const QString source = cq.fieldText(QStringLiteral("RDB$FIELD_SOURCE"));
            if (source.contains(QLatin1String("RDB$"))) {
                // A column the view takes from a table shares that column's field row.
                if (DbObject* table = o.findTable(cq.fieldText(QStringLiteral("SOURCE_RDB$RELATION_NAME"))))
                    addDependency(&o, view.get(), table, cq.fieldText(QStringLiteral("SOURCE_RDB$FIELD_NAME")));
            } else if (DbObject* domain = o.findDomain(source)) {
                addDependency(&o, view.get(), domain);
            }
        }
        o.views.add(std::move(view));
    }
    vq->close();
}

void IbExtractor::extractProcedures()
{
    ObjectCollection& o = objs();
    const bool ibe = ignoreIbeObjects();
    warnOutsideModel({QStringLiteral("select rdb$package_name N1, cast('' as varchar(1)) N2 from rdb$packages"),
                      QStringLiteral("where (rdb$system_flag <> 1 or rdb$system_flag is null)"),
                      QStringLiteral("order by rdb$package_name")},
                     QStringLiteral("Package: %1%2 is outside the comparison and is left alone."));
    warnOutsideModel({QStringLiteral("select rdb$package_name N1, rdb$procedure_name N2 from rdb$procedures"),
                      QStringLiteral("where (rdb$system_flag <> 1 or rdb$system_flag is null)"),
                      QStringLiteral("and rdb$package_name is not null"),
                      QStringLiteral("order by rdb$package_name, rdb$procedure_name")},
                     QStringLiteral("Procedure: %1.%2 belongs to a package and is left alone."));
    std::unique_ptr<Query> pq = m_connection->createQuery();
    pq->sql() = QStringList{QStringLiteral(" Select rdb$Procedure_Name, rdb$Description, "),
                            textColumns(QStringLiteral("rdb$Procedure_Source"), QStringLiteral("RDB$PROCEDURE_SOURCE")),
                            QStringLiteral(" from rdb$procedures "),
                            QStringLiteral(" where (Rdb$System_Flag <> 1 or Rdb$System_Flag is Null) "),
                            QStringLiteral(" and rdb$package_name is null ")};
    if (ibe)
        pq->sql() << kIbeLine.arg(QStringLiteral("rdb$procedure_name"));
    pq->sql() << QStringLiteral(" order by rdb$procedure_name ");
    // The parameters of every procedure in one unsorted read, kept by procedure.
    Query& aq = *m_query;
    aq.sql() = QStringList{QStringLiteral("select P.RDB$PROCEDURE_NAME, P.RDB$PARAMETER_NAME,"), QStringLiteral("P.RDB$PARAMETER_TYPE,"),
                           QStringLiteral("P.RDB$PARAMETER_NUMBER,"), QStringLiteral("P.RDB$DESCRIPTION,"),
                           QStringLiteral("P.RDB$FIELD_SOURCE,"), QStringLiteral("P.RDB$NULL_FLAG,"),
                           textColumns(QStringLiteral("P.RDB$DEFAULT_SOURCE"), QStringLiteral("RDB$DEFAULT_SOURCE")) + QStringLiteral(","),
                           QStringLiteral("F.RDB$FIELD_TYPE F_FLD_TYPE,"),
                           QStringLiteral("F.RDB$FIELD_LENGTH F_FLD_LENGTH,"),
                           QStringLiteral("F.RDB$CHARACTER_LENGTH F_CHR_LENGTH,"),
                           QStringLiteral("F.RDB$FIELD_SUB_TYPE F_FLD_SUB_TYPE,"),
                           QStringLiteral("F.RDB$SEGMENT_LENGTH F_SEGMENT_LENGTH,")};
    if (m_features.fieldPrecision)
        aq.sql() << QStringLiteral("F.RDB$FIELD_PRECISION F_FLD_PRECISION,");
    if (m_features.parameterMechanism)
        aq.sql() << QStringLiteral("P.Rdb$Parameter_Mechanism, P.Rdb$Relation_Name P_TYPE_TABLE,")
                 << QStringLiteral("P.Rdb$Field_Name P_TYPE_COLUMN,");
    aq.sql() << QStringLiteral("F.RDB$FIELD_SCALE F_FLD_SCALE,") << QStringLiteral("F.RDB$Character_Set_ID,")
             << QStringLiteral("F.RDB$Collation_ID")
             << QStringLiteral("from rdb$procedure_parameters P, rdb$fields F")
             << QStringLiteral("where P.rdb$package_name is null")
             << QStringLiteral("and F.rdb$field_name = P.rdb$field_source");
    KeptRows::ByOwner parametersOf = KeptRows::readByOwner(aq, QStringLiteral("RDB$PROCEDURE_NAME"));
    aq.sql().clear();
    const KeptRows::Names& names = parametersOf.names;
    countObjects(pq->sql());
    for (pq->open(); !pq->eof(); pq->next()) {
        auto p = std::make_unique<Procedure>(&o);
        p->name = pq->fieldText(QStringLiteral("RDB$PROCEDURE_NAME"));
        p->description = pq->field(QStringLiteral("RDB$DESCRIPTION")).toString();
        p->storedSource = storedText(*pq, QStringLiteral("RDB$PROCEDURE_SOURCE")).toString().trimmed();
        p->source = crLf(p->storedSource);
        std::vector<KeptRows::Row>& parameters = parametersOf.rows[storedName(pq->field(QStringLiteral("RDB$PROCEDURE_NAME")))];
        // Inputs before outputs, each in its order.
        KeptRows::sortByNumbers(parameters, names, QStringLiteral("RDB$PARAMETER_TYPE"), QStringLiteral("RDB$PARAMETER_NUMBER"));
        for (const KeptRows::Row& row : parameters) {
            const KeptRows::Reader aq{names, row};
            auto f = std::make_unique<Field>(&o);
            f->name = aq.fieldText(QStringLiteral("RDB$PARAMETER_NAME"));
            f->description = aq.field(QStringLiteral("RDB$DESCRIPTION")).toString();
            setSystemType(*f, aq.field(QStringLiteral("F_FLD_TYPE")).toInt(), p->name);
            f->fieldLength = aq.field(QStringLiteral("F_FLD_LENGTH")).toInt();
            f->charLength = aq.field(QStringLiteral("F_CHR_LENGTH")).toInt();
            f->subType = aq.field(QStringLiteral("F_FLD_SUB_TYPE")).toInt();
            f->segmentSize = aq.field(QStringLiteral("F_SEGMENT_LENGTH")).toInt();
            // Firebird 3 keeps a parameter's default and NOT NULL on the parameter's own row.
            f->defaultSource = cleanDefaultSource(storedText(aq, QStringLiteral("RDB$DEFAULT_SOURCE")).toString());
            f->nullable = aq.field(QStringLiteral("RDB$NULL_FLAG")).toInt() == 0;
            setNumericPrecision(f->systemFieldType, f->subType,
                                m_features.fieldPrecision ? aq.field(QStringLiteral("F_FLD_PRECISION")) : QVariant(),
                                aq.field(QStringLiteral("F_FLD_SCALE")), *f, m_features.fieldPrecision);
            // After the numeric details, which would otherwise turn a domain's NUMERIC back into a type.
            const QString fieldSource = aq.fieldText(QStringLiteral("RDB$FIELD_SOURCE"));
            if (!fieldSource.startsWith(QLatin1String("RDB$"))) {
                f->dataType = DataType::Domain;
                f->domainName = fieldSource;
            }
            const QVariant charSet = aq.field(QStringLiteral("RDB$CHARACTER_SET_ID"));
            const QVariant collation = aq.field(QStringLiteral("RDB$COLLATION_ID"));
            f->setCharSetAndCollation(charSet.toInt(), charSetName(charSet), collationName(charSet, collation),
                                      collation.toInt());
            if (m_features.parameterMechanism) {
                f->typeOf = aq.field(QStringLiteral("RDB$PARAMETER_MECHANISM")).toInt() != 0;
                // TYPE OF COLUMN: the field source is the column's own system domain.
                f->typeOfTable = aq.fieldText(QStringLiteral("P_TYPE_TABLE"));
                f->typeOfColumn = aq.fieldText(QStringLiteral("P_TYPE_COLUMN"));
                if (f->typeOfColumn.isEmpty())
                    f->typeOfTable.clear();
            }
            f->collation.clear();
            f->collationId = 0;
            const int type = aq.field(QStringLiteral("RDB$PARAMETER_TYPE")).toInt();
            if (type == 0)
                p->addInput(std::move(f));
            else if (type == 1)
                p->addOutput(std::move(f));
        }
        const QString name = p->name;
        logObject(name);
        o.procedures.add(std::move(p));
    }
    pq->close();
}

void IbExtractor::extractTriggers()
{
    ObjectCollection& o = objs();
    // Database and DDL triggers have no table: the model has no place for them.
    warnOutsideModel({QStringLiteral("select rdb$trigger_name N1, cast('' as varchar(1)) N2 from rdb$triggers"),
                      QStringLiteral("where rdb$relation_name is null"),
                      QStringLiteral("and (rdb$system_flag = 0 or rdb$system_flag is null)"),
                      QStringLiteral("order by rdb$trigger_name")},
                     QStringLiteral("Trigger: %1%2 is a database or DDL trigger and is left alone."));
    Query& q = *m_query;
    q.sql() = QStringList{
        QStringLiteral(" select T.RDB$TRIGGER_NAME, T.RDB$RELATION_NAME, T.RDB$DESCRIPTION,"),
        QStringLiteral(" T.RDB$TRIGGER_TYPE, T.RDB$TRIGGER_SEQUENCE, T.RDB$TRIGGER_INACTIVE, "),
        textColumns(QStringLiteral("T.RDB$TRIGGER_SOURCE"), QStringLiteral("RDB$TRIGGER_SOURCE")),
        QStringLiteral(" from rdb$triggers T "),
        QStringLiteral(" join rdb$relations R on R.rdb$relation_name = T.rdb$relation_name"),
        QStringLiteral(" where (R.rdb$system_flag <> 1 or R.rdb$system_flag is Null) "),
        QStringLiteral(" and NOT EXISTS (SELECT * FROM RDB$CHECK_CONSTRAINTS CHK WHERE "),
        QStringLiteral(" T.RDB$TRIGGER_NAME = CHK.RDB$TRIGGER_NAME) "),
        QStringLiteral(" and not (R.rdb$view_blr is not null"),
        QStringLiteral(" and T.rdb$trigger_name like 'CHECK_%' "),
        QStringLiteral(" and T.rdb$trigger_source is null)")};
    if (ignoreIbeObjects())
        q.sql() << kIbeLine.arg(QStringLiteral("T.rdb$trigger_name"));
    q.sql() << QStringLiteral(" order by T.rdb$trigger_name ");
    countObjects(q.sql());
    for (q.open(); !q.eof(); q.next()) {
        auto t = std::make_unique<Trigger>(&o);
        t->name = q.fieldText(QStringLiteral("RDB$TRIGGER_NAME"));
        t->setRelation(q.fieldText(QStringLiteral("RDB$RELATION_NAME")));
        t->position = q.field(QStringLiteral("RDB$TRIGGER_SEQUENCE")).toInt();
        t->storedSource = storedText(q, QStringLiteral("RDB$TRIGGER_SOURCE")).toString().trimmed();
        t->source = crLf(t->storedSource);
        t->extractedSource = t->source;
        t->active = q.field(QStringLiteral("RDB$TRIGGER_INACTIVE")).toInt() == 0;
        t->description = q.field(QStringLiteral("RDB$DESCRIPTION")).toString();
        t->triggerType = q.field(QStringLiteral("RDB$TRIGGER_TYPE")).toInt();
        const QString name = t->name;
        o.triggers.add(std::move(t));
        logObject(name);
    }
    q.close();
    q.sql().clear();
}

void IbExtractor::extractUniques()
{
    ObjectCollection& o = objs();
    std::unique_ptr<Query> uq = m_connection->createQuery();
    uq->sql() = QStringList{QStringLiteral("Select C.Rdb$Constraint_Name, C.Rdb$Relation_Name, C.Rdb$Index_Name, "),
                            QStringLiteral("I.Rdb$Index_Type "), QStringLiteral("from Rdb$Relation_Constraints C "),
                            QStringLiteral("left Join rdb$indices I on I.Rdb$Index_Name = C.Rdb$Index_Name "),
                            QStringLiteral("where C.Rdb$Constraint_Type = 'UNIQUE' "),
                            kUserRelation.arg(QStringLiteral("C.Rdb$Relation_Name"))};
    if (ignoreIbeObjects())
        uq->sql() << kIbeLine.arg(QStringLiteral("C.rdb$constraint_name"));
    uq->sql() << QStringLiteral("order by C.Rdb$Constraint_Name");
    countObjects(uq->sql());
    for (uq->open(); !uq->eof(); uq->next()) {
        auto c = std::make_unique<Constraint>(&o);
        c->setType(Constraint::Unique);
        setConstraintName(*c, uq->fieldText(QStringLiteral("RDB$CONSTRAINT_NAME")));
        c->table = uq->fieldText(QStringLiteral("RDB$RELATION_NAME"));
        setConstraintIndex(*c, uq->fieldText(QStringLiteral("RDB$INDEX_NAME")),
                           uq->field(QStringLiteral("RDB$INDEX_TYPE")).toInt());
        c->columns = segmentsOf(uq->field(QStringLiteral("RDB$INDEX_NAME")));
        const QString text = c->definitionSql(), name = c->name;
        o.addObject(std::move(c));
        objectRead(name, text);
    }
    uq->close();
}

void IbExtractor::extractPrimaryKeys()
{
    ObjectCollection& o = objs();
    Query& q = *m_query;
    q.sql() = QStringList{QStringLiteral("Select C.Rdb$Constraint_Name, C.Rdb$Relation_Name, C.Rdb$Index_Name, I.Rdb$Index_Type"),
                          QStringLiteral("from Rdb$Relation_Constraints C"),
                          QStringLiteral("Left Join Rdb$Indices I on I.RDB$Index_Name = C.Rdb$Index_Name"),
                          QStringLiteral("where C.Rdb$Constraint_Type='PRIMARY KEY'"),
                          kUserRelation.arg(QStringLiteral("C.Rdb$Relation_Name"))};
    if (ignoreIbeObjects())
        q.sql() << kIbeLine.arg(QStringLiteral("C.rdb$constraint_name")) << kIbeLine.arg(QStringLiteral("C.rdb$Relation_Name"));
    q.sql() << QStringLiteral("Order by C.rdb$relation_name");
    countObjects(q.sql());
    for (q.open(); !q.eof(); q.next()) {
        auto owned = std::make_unique<Constraint>(&o);
        owned->setType(Constraint::PrimaryKey);
        owned->table = q.fieldText(QStringLiteral("RDB$RELATION_NAME"));
        owned->columns = segmentsOf(q.field(QStringLiteral("RDB$INDEX_NAME")));
        setConstraintName(*owned, q.fieldText(QStringLiteral("RDB$CONSTRAINT_NAME")));
        setConstraintIndex(*owned, q.fieldText(QStringLiteral("RDB$INDEX_NAME")),
                           q.field(QStringLiteral("RDB$INDEX_TYPE")).toInt());
        // Linked once stored: a refused constraint is destroyed and must leave no link behind.
        auto* c = static_cast<Constraint*>(o.addObject(std::move(owned)));
        if (!c)
            continue;
        linkKey(o, c, c->table, c->columns);
        objectRead(c->name, QStringLiteral("---") + c->definitionSql());
    }
    q.close();
    q.sql().clear();
}

void IbExtractor::extractForeignKeys()
{
    ObjectCollection& o = objs();
    QString sql = QStringLiteral(
        "Select C.rdb$constraint_name, C.rdb$constraint_type, C.rdb$relation_name FK_RELATION_NAME, "
        "C.rdb$index_name FK_INDEX_NAME, ");
    if (m_features.updateRule)
        sql += QStringLiteral("R.rdb$UPDATE_RULE, ");
    if (m_features.deleteRule)
        sql += QStringLiteral("R.rdb$DELETE_RULE, ");
    sql += QStringLiteral(
        "I2.rdb$relation_name PK_RELATION_NAME, I2.RDB$Index_Name PK_INDEX_NAME, I1.RDB$Index_Type FK_INDEX_TYPE, "
        "I2.RDB$Index_Type PK_INDEX_TYPE from Rdb$Relation_Constraints C, rdb$ref_constraints R, rdb$indices I1, "
        "rdb$indices I2 where C.Rdb$Constraint_Type='FOREIGN KEY' and I1.Rdb$index_name = C.Rdb$index_name "
        "and I2.Rdb$index_name=I1.Rdb$foreign_key and R.rdb$constraint_name=C.rdb$constraint_name ");
    sql += kUserRelation.arg(QStringLiteral("C.Rdb$Relation_Name"));
    if (ignoreIbeObjects())
        sql += kIbeLine.arg(QStringLiteral("C.rdb$constraint_name"));
    sql += QStringLiteral("Order by C.rdb$relation_name, C.rdb$constraint_name ");
    std::unique_ptr<Query> fq = m_connection->createQuery();
    fq->sql() = QStringList{sql};
    countObjects(fq->sql());
    for (fq->open(); !fq->eof(); fq->next()) {
        auto owned = std::make_unique<Constraint>(&o);
        owned->setType(Constraint::ForeignKey);
        owned->table = fq->fieldText(QStringLiteral("FK_RELATION_NAME"));
        owned->referencedTable = fq->fieldText(QStringLiteral("PK_RELATION_NAME"));
        setConstraintName(*owned, fq->fieldText(QStringLiteral("RDB$CONSTRAINT_NAME")));
        setConstraintIndex(*owned, fq->fieldText(QStringLiteral("FK_INDEX_NAME")),
                           fq->field(QStringLiteral("FK_INDEX_TYPE")).toInt());
        owned->columns = segmentsOf(fq->field(QStringLiteral("FK_INDEX_NAME")));
        // The key it refers to is the index the foreign key's own index names.
        owned->referencedColumns = segmentsOf(fq->field(QStringLiteral("PK_INDEX_NAME")));
        if (m_features.updateRule)
            owned->updateRule = ruleFromText(fq->fieldText(QStringLiteral("RDB$UPDATE_RULE")), owned->updateRule);
        if (m_features.deleteRule)
            owned->deleteRule = ruleFromText(fq->fieldText(QStringLiteral("RDB$DELETE_RULE")), owned->deleteRule);
        auto* c = static_cast<Constraint*>(o.addObject(std::move(owned)));
        if (!c)
            continue;
        linkKey(o, c, c->table, c->columns);
        linkKey(o, c, c->referencedTable, c->referencedColumns);
        objectRead(c->name, QStringLiteral("---") + c->definitionSql());
    }
    fq->close();
}

void IbExtractor::extractChecks()
{
    ObjectCollection& o = objs();
    Query& q = *m_query;
    q.sql() = QStringList{QStringLiteral("select C.Rdb$Constraint_Name, C.Rdb$Trigger_Name, "),
                          textColumns(QStringLiteral("T.Rdb$Trigger_Source"), QStringLiteral("RDB$TRIGGER_SOURCE")) + QStringLiteral(", T.Rdb$Relation_Name "),
                          QStringLiteral("from Rdb$Check_Constraints C, "), QStringLiteral("Rdb$Triggers T "),
                          QStringLiteral("where T.Rdb$Trigger_Name = C.Rdb$Trigger_Name "),
                          QStringLiteral("and T.Rdb$Trigger_Type = 1 "),
                          QStringLiteral("and T.Rdb$Trigger_Name like 'CHECK_%' ")};
    if (ignoreIbeObjects())
        q.sql() << kIbeLine.arg(QStringLiteral("C.rdb$constraint_name")) << kIbeLine.arg(QStringLiteral("T.rdb$Relation_name"));
    q.sql() << QStringLiteral("Order by C.Rdb$Constraint_Name ");
    countObjects(q.sql());
    for (q.open(); !q.eof(); q.next()) {
        auto c = std::make_unique<Constraint>(&o);
        c->setType(Constraint::Check);
        c->table = q.fieldText(QStringLiteral("RDB$RELATION_NAME"));
        c->source = crLf(storedText(q, QStringLiteral("RDB$TRIGGER_SOURCE")).toString().trimmed().mid(5)).trimmed();
        setConstraintName(*c, q.fieldText(QStringLiteral("RDB$CONSTRAINT_NAME")));
        const QString text = c->definitionSql(), name = c->name;
        o.addObject(std::move(c));
        objectRead(name, text);
    }
    q.close();
    q.sql().clear();
}

void IbExtractor::extractGrants()
{
    ObjectCollection& o = objs();
    // Privileges Firebird 3 added (DDL rights, grants on functions and packages) have no grant kind;
    // usage of a sequence or an exception has.
    warnOutsideModel({QStringLiteral("select distinct rdb$user N1, rdb$relation_name N2 from rdb$user_privileges"),
                      QStringLiteral("where ((rdb$privilege not in ('S', 'I', 'U', 'D', 'R', 'X', 'M')"),
                      QStringLiteral("or rdb$object_type not in (0, 1, 5, 13))"),
                      QStringLiteral("and (rdb$privilege <> 'G' or rdb$object_type not in (7, 14)))"),
                      QStringLiteral("and rdb$grantor is not null and rdb$user <> 'SYSDBA'"),
                      QStringLiteral("order by 1, 2")},
                     QStringLiteral("Grant: a privilege of %1 on %2 is of a kind outside the comparison and is left alone."));
    const QString l1 = QStringLiteral(" SELECT PRV.RDB$USER, PRV.RDB$GRANTOR, PRV.RDB$PRIVILEGE,");
    const QString l2 = QStringLiteral(" PRV.RDB$GRANT_OPTION, PRV.RDB$RELATION_NAME, PRV.RDB$FIELD_NAME,");
    const QString l3 = QStringLiteral(" PRV.RDB$USER_TYPE, PRV.RDB$OBJECT_TYPE, Cast(0 as integer) SRT");
    const bool ibe = ignoreIbeObjects();
    const QString ibeLine = kIbeLine.arg(QStringLiteral("PRV.RDB$RELATION_NAME"));
    QStringList sql{l1, l2, l3, QStringLiteral(" FROM RDB$USER_PRIVILEGES PRV"), QStringLiteral(" WHERE "),
                    QStringLiteral("  PRV.RDB$OBJECT_TYPE = 13 AND "), QStringLiteral("  PRV.RDB$USER_TYPE = 8 AND "),
                    QStringLiteral("  PRV.RDB$PRIVILEGE = 'M' ")};
    if (ibe)
        sql << ibeLine;
    sql << QStringLiteral(" UNION") << l1 << l2 << l3 << QStringLiteral(" FROM RDB$USER_PRIVILEGES PRV, RDB$RELATIONS REL")
        << QStringLiteral(" WHERE") << QStringLiteral("  PRV.RDB$RELATION_NAME = REL.RDB$RELATION_NAME and")
        << QStringLiteral("  PRV.RDB$PRIVILEGE <> 'M' AND") << QStringLiteral("  REL.RDB$OWNER_NAME <> PRV.RDB$USER AND")
        << QStringLiteral("  REL.RDB$SECURITY_CLASS STARTING WITH 'SQL$' ")
        // Firebird 3 gives its system tables SQL$ security classes and grants on them to PUBLIC.
        << QStringLiteral("  AND (REL.RDB$SYSTEM_FLAG = 0 OR REL.RDB$SYSTEM_FLAG IS NULL) ");
    if (ibe)
        sql << ibeLine;
    sql << QStringLiteral(" UNION") << l1 << l2 << l3
        << QStringLiteral(" FROM RDB$USER_PRIVILEGES PRV, RDB$PROCEDURES PRC") << QStringLiteral(" WHERE")
        << QStringLiteral("  PRV.RDB$OBJECT_TYPE = 5 AND ")
        << QStringLiteral("  PRV.RDB$RELATION_NAME = PRC.RDB$PROCEDURE_NAME AND ")
        << QStringLiteral("  PRV.RDB$PRIVILEGE = 'X' AND ") << QStringLiteral("  PRC.RDB$OWNER_NAME <> PRV.RDB$USER ");
    if (ibe)
        sql << ibeLine;
    if (m_features.usagePrivileges) {
        for (const auto& [type, table, column] : {std::tuple{14, "RDB$GENERATORS", "RDB$GENERATOR_NAME"},
                                                  std::tuple{7, "RDB$EXCEPTIONS", "RDB$EXCEPTION_NAME"}}) {
            sql << QStringLiteral(" UNION") << l1 << l2 << l3
                << QStringLiteral(" FROM RDB$USER_PRIVILEGES PRV, %1 OBJ").arg(QLatin1String(table))
                << QStringLiteral(" WHERE") << QStringLiteral("  PRV.RDB$OBJECT_TYPE = %1 AND ").arg(type)
                << QStringLiteral("  PRV.RDB$RELATION_NAME = OBJ.%1 AND ").arg(QLatin1String(column))
                << QStringLiteral("  PRV.RDB$PRIVILEGE = 'G' AND PRV.RDB$GRANTOR IS NOT NULL AND ")
                << QStringLiteral("  OBJ.RDB$OWNER_NAME <> PRV.RDB$USER AND COALESCE(OBJ.RDB$SYSTEM_FLAG, 0) = 0 ");
            if (ibe)
                sql << ibeLine;
        }
    }
    sql << QStringLiteral(" ORDER BY  9, 1, 6, 4");
    Query& q = *m_query;
    q.sql() = sql;
    std::unique_ptr<Grant> current;
    auto store = [&] {
        if (current && !current->grantee.isEmpty())
            o.addGrant(std::move(current));
        current.reset();
    };
    for (q.open(); !q.eof(); q.next()) {
        const QString user = q.fieldText(QStringLiteral("RDB$USER"));
        const QString object = q.fieldText(QStringLiteral("RDB$RELATION_NAME"));
        const QString column = q.fieldText(QStringLiteral("RDB$FIELD_NAME"));
        const bool grantOption = q.field(QStringLiteral("RDB$GRANT_OPTION")).toInt() != 0;
        const QString letter = q.fieldText(QStringLiteral("RDB$PRIVILEGE"));
        const std::optional<Privilege> privilege =
            letter.isEmpty() ? std::nullopt : Grant::privilegeFromLetter(letter.at(0));
        const quint8 bits = privilege ? quint8(1u << unsigned(*privilege)) : quint8(0);
        const bool same = current && current->grantee == user && current->object == object &&
                          current->grantOption == grantOption;
        if (same && column.isEmpty() && current->columns.isEmpty()) {
            current->privileges |= bits;
        } else if (same && !column.isEmpty() && current->privileges == bits) {
            if (!current->columns.contains(column))
                current->columns << column;
        } else {
            store();
            current = std::make_unique<Grant>(&o);
            current->grantee = user;
            current->object = object;
            current->granteeType = q.field(QStringLiteral("RDB$USER_TYPE")).toInt();
            current->objectType = q.field(QStringLiteral("RDB$OBJECT_TYPE")).toInt();
            current->grantOption = grantOption;
            if (!column.isEmpty())
                current->columns << column;
            current->privileges = bits;
        }
    }
    store();
    q.close();
    q.sql().clear();
    o.rekeyGrants();
}

}  // namespace cmp
