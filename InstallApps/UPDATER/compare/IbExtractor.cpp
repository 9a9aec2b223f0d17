#include "compare/IbExtractor.h"

#include "compare/Exception.h"
#include "compare/Generator.h"
#include "compare/Grant.h"
#include "compare/Index.h"
#include "compare/Table.h"

#include <QCoreApplication>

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
    " select cast(1 as integer) Typ, cast(d.rdb$character_set_name as varchar(64)) Val1, cast(c.rdb$default_collate_name as varchar(64)) Val2  from rdb$database d left join rdb$character_sets c ON (d.rdb$character_set_name = c.rdb$character_set_name) union select cast(2 as integer),  cast(rdb$relation_name as varchar(64)), cast(rdb$field_name as varchar(64)) from rdb$relation_fields where (rdb$relation_name = 'RDB$FIELDS') and (rdb$field_name = 'RDB$FIELD_PRECISION') union select cast(6 as integer),  cast(rdb$relation_name as varchar(64)), cast(rdb$field_name as varchar(64)) from rdb$relation_fields where (rdb$relation_name = 'RDB$RELATIONS') and (rdb$field_name = 'RDB$RELATION_TYPE') union select cast(7 as integer), cast(rdb$relation_name as varchar(64)), cast(rdb$field_name as varchar(64))  from rdb$relation_fields where (rdb$relation_name = 'RDB$GENERATORS') and (rdb$field_name = 'RDB$DESCRIPTION') union select cast(8 as integer), cast(rdb$relation_name as varchar(64)), cast(rdb$field_name as varchar(64))  from rdb$relation_fields where (rdb$relation_name = 'RDB$ROLES') and (rdb$field_name = 'RDB$DESCRIPTION') union select cast(9 as integer), cast(rdb$relation_name as varchar(64)), cast(rdb$field_name as varchar(64))  from rdb$relation_fields where (rdb$relation_name = 'RDB$ROLES') and (rdb$field_name = 'RDB$SYSTEM_FLAG') union select cast(10 as integer), cast(rdb$relation_name as varchar(64)), cast(' ' as varchar(64))  from rdb$relations where (rdb$relation_name = 'RDB$ROLES') union select cast(11 as integer), cast(rdb$relation_name as varchar(64)), cast(rdb$field_name as varchar(64))  from rdb$relation_fields where (rdb$relation_name = 'RDB$REF_CONSTRAINTS') and (rdb$field_name = 'RDB$UPDATE_RULE') union select cast(12 as integer), cast(rdb$relation_name as varchar(64)), cast(rdb$field_name as varchar(64))  from rdb$relation_fields where (rdb$relation_name = 'RDB$REF_CONSTRAINTS') and (rdb$field_name = 'RDB$DELETE_RULE') union select cast(14 as integer), cast(rdb$relation_name as varchar(64)), cast(rdb$field_name as varchar(64))  from rdb$relation_fields where (rdb$relation_name = 'RDB$PROCEDURE_PARAMETERS') and (rdb$field_name = 'RDB$PARAMETER_MECHANISM') union select cast(13 as integer),  cast(rdb$relation_name as varchar(64)), cast(rdb$field_name as varchar(64)) from rdb$relation_fields where (rdb$relation_name = 'RDB$FUNCTION_ARGUMENTS') and (rdb$field_name = 'RDB$FIELD_PRECISION')";

const QString kIbeLine = QStringLiteral(" and %1 not like 'IBE$%' ");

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

void IbExtractor::logLine(const QString& text)
{
    if (onLogNextLine)
        onLogNextLine(text);
}

void IbExtractor::logObject(const QString& name)
{
    if (showFullLog)
        logLine(QStringLiteral("---") + name);
    letEventsRun();
}

bool IbExtractor::ignoreIbeObjects() { return objs().serverOptions().compare().ignoreIbeObjects; }

bool IbExtractor::extractDatabase()
{
    messages().clear();
    m_phasePosition = 0;
    progressUpdate(0, kPhaseCount);
    if (!m_connection) {
        errorMessage(QStringLiteral("TIBDBExtract.ExtractDatabase(): Connection property not assigned."));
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
    bool ok = true;
    try {
        letEventsRun();
        m_connection->setConnected(false);
        m_connection->serverOptions().setSqlDialect(o.serverOptions().sqlDialect());
        m_connection->setConnected(true);
        if (!m_connection->isConnected())
            throw EngineError(QStringLiteral("Could not connect to the database."));
        o.connectionOptions() = m_connection->options();
        o.serverOptions().facts() = m_connection->serverOptions().facts();
        o.serverOptions().setDbCharSet(m_connection->serverOptions().dbCharSet());
        o.serverOptions().setSqlDialect(m_connection->serverOptions().sqlDialect());
        letEventsRun();
        extractObjects();
        m_phasePosition = kPhaseCount;
        progressUpdate(kPhaseCount, kPhaseCount);
    } catch (const std::exception& e) {
        const auto* engine = dynamic_cast<const EngineError*>(&e);
        errorMessage(engine ? engine->message() : QString::fromLocal8Bit(e.what()));
        ok = false;
    }
    m_query.reset();
    m_connection->setConnected(false);
    return ok;
}

void IbExtractor::extractObjects()
{
    detectServerFeatures();
    letEventsRun();
    for (int phase = 0; phase < kPhaseCount; ++phase) {
        const bool last = phase == kPhaseCount - 1;
        if (last || (compareObjects.has(kPhaseCategories[phase])
                     && (kPhaseCategories[phase] != Category::Role || m_features.roles))) {
            logLine(QString::fromLatin1(kPhases[phase][1]));
            switch (last ? Category::Description : kPhaseCategories[phase]) {
            case Category::Table: extractTables(); break;
            case Category::Generator: extractGenerators(); break;
            case Category::Index: extractIndexes(); break;
            case Category::Role: extractRoles(); break;
            case Category::Exception: extractExceptions(); break;
            default: break;  // read by later work; the phase still reports its progress
            }
        }
        ++m_phasePosition;
        progressUpdate(m_phasePosition, kPhaseCount);
    }
}

void IbExtractor::detectServerFeatures()
{
    m_features = {};
    Query& q = *m_query;
    q.sql() = QStringList{QString::fromLatin1(kFeatureProbe)};
    bool Features::*flags[15] = {};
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
    for (q.open(); !q.eof(); q.next()) {
        const int kind = q.field(QStringLiteral("TYP")).toInt();
        if (kind == 1)
            objs().serverOptions().setDbCharSet(q.fieldText(QStringLiteral("VAL1")));
        else if (kind >= 2 && kind <= 14 && flags[kind])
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
    const bool ibe = ignoreIbeObjects();
    QStringList list{QStringLiteral(" select rdb$Relation_Name, Rdb$Description, rdb$External_File,")};
    if (m_features.relationType)
        list << QStringLiteral(" rdb$Relation_Type, ");
    list << QStringLiteral(" rdb$System_Flag, rdb$View_BLR") << QStringLiteral(" from rdb$relations ")
         << QStringLiteral(" where (rdb$system_flag <> 1 or Rdb$System_Flag is null) ")
         << QStringLiteral(" and Rdb$View_BLR is null ");
    if (ibe)
        list << kIbeLine.arg(QStringLiteral("rdb$relation_name"));
    list << QStringLiteral(" order by rdb$relation_name ");

    QStringList columns{
        QStringLiteral("Select R.Rdb$Field_Name, R.rdb$field_position,"),
        QStringLiteral("R.Rdb$default_Value,R.Rdb$default_source,"),
        QStringLiteral(" R.Rdb$null_flag, R.Rdb$collation_ID,"),
        QStringLiteral("F.Rdb$Character_Set_ID F_Character_Set_ID,"),
        QStringLiteral("R.Rdb$DESCRIPTION,"),
        QStringLiteral("F.Rdb$field_name F_Fld_Name,"),
        QStringLiteral("F.Rdb$field_type,"),
        QStringLiteral("F.Rdb$field_length F_Fld_length,"),
        QStringLiteral("F.Rdb$character_length F_chr_length,"),
        QStringLiteral("F.Rdb$field_sub_type F_Fld_sub_type,"),
        QStringLiteral("F.Rdb$Segment_Length F_Segment_Length,"),
        QStringLiteral("F.Rdb$VALIDATION_Source F_VALIDATION_SOURCE,"),
        QStringLiteral("F.Rdb$default_Value F_DEFAULT_VALUE,"),
        QStringLiteral("F.Rdb$default_Source F_DEFAULT_SOURCE,"),
        QStringLiteral("F.Rdb$COMPUTED_Source,")};
    if (m_features.fieldPrecision)
        columns << QStringLiteral("F.RDB$FIELD_PRECISION,");
    columns << QStringLiteral("F.Rdb$Field_Scale F_Field_Scale,") << QStringLiteral("F.Rdb$Dimensions,")
            << QStringLiteral("(Select C1.Rdb$Collation_Name from Rdb$Collations C1")
            << QStringLiteral("where C1.Rdb$Collation_ID=R.Rdb$Collation_ID")
            << QStringLiteral("and C1.Rdb$Character_Set_ID=F.Rdb$Character_Set_ID) Rdb$Collation_Name,")
            << QStringLiteral("(Select C2.Rdb$Character_Set_Name from Rdb$Character_Sets C2")
            << QStringLiteral("where C2.Rdb$Character_Set_ID=F.Rdb$Character_Set_ID) Rdb$Character_Set_Name")
            << QStringLiteral("from rdb$Relation_Fields R, RDB$FIELDS F")
            << QStringLiteral("where R.Rdb$Relation_Name = :NAME and F.rdb$field_name=R.Rdb$field_source")
            << QStringLiteral("order by R.rdb$field_position, R.rdb$field_name");

    std::unique_ptr<Query> tq = m_connection->createQuery();
    Query& cq = *m_query;
    tq->sql() = list;
    cq.sql() = columns;
    const int dialect = o.serverOptions().sqlDialect();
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
        cq.clearParams();
        cq.setParam(QStringLiteral("NAME"), table->name);
        int ordinal = 0;
        for (cq.open(); !cq.eof(); cq.next()) {
            auto f = std::make_unique<Field>(&o);
            f->name = cq.fieldText(QStringLiteral("RDB$FIELD_NAME"));
            f->systemName = cq.fieldText(QStringLiteral("F_FLD_NAME"));
            f->owner = table->name;
            f->position = cq.field(QStringLiteral("RDB$FIELD_POSITION")).toInt();
            f->ordinal = ordinal++;
            f->systemFieldType = cq.field(QStringLiteral("RDB$FIELD_TYPE")).toInt();
            const std::optional<DataType> type = Field::typeFromSystemType(f->systemFieldType, dialect);
            if (!type)
                throw EngineError(QStringLiteral("Unknown field type %1 of %2(%3).")
                                      .arg(f->systemFieldType).arg(table->name, f->name));
            f->dataType = *type;
            f->description = cq.field(QStringLiteral("RDB$DESCRIPTION")).toString();
            f->defaultSource = cleanDefaultSource(
                cq.field(QStringLiteral("RDB$DEFAULT_VALUE")).isNull()
                    ? cq.field(QStringLiteral("F_DEFAULT_SOURCE")).toString()
                    : cq.field(QStringLiteral("RDB$DEFAULT_SOURCE")).toString());
            f->nullable = cq.field(QStringLiteral("RDB$NULL_FLAG")).toInt() == 0;
            const int subType = cq.field(QStringLiteral("F_FLD_SUB_TYPE")).toInt();
            setNumericPrecision(f->systemFieldType, subType,
                                m_features.fieldPrecision ? cq.field(QStringLiteral("RDB$FIELD_PRECISION")) : QVariant(),
                                cq.field(QStringLiteral("F_FIELD_SCALE")), *f, m_features.fieldPrecision);
            f->checkSource = cq.fieldText(QStringLiteral("F_VALIDATION_SOURCE"));
            f->source = cq.fieldText(QStringLiteral("RDB$COMPUTED_SOURCE"));
            f->subType = subType;
            f->segmentSize = cq.field(QStringLiteral("F_SEGMENT_LENGTH")).toInt();
            f->setCharSetAndCollation(cq.field(QStringLiteral("F_CHARACTER_SET_ID")).toInt(),
                                      cq.fieldText(QStringLiteral("RDB$CHARACTER_SET_NAME")),
                                      cq.fieldText(QStringLiteral("RDB$COLLATION_NAME")),
                                      cq.field(QStringLiteral("RDB$COLLATION_ID")).toInt());
            f->fieldLength = cq.field(QStringLiteral("F_FLD_LENGTH")).toInt();
            const int charLength = cq.field(QStringLiteral("F_CHR_LENGTH")).toInt();
            f->charLength = isCharType(f->dataType) && charLength == 0 ? f->fieldLength : charLength;
            if (f->checkSource.size() > 5)
                f->checkSource = f->checkSource.mid(5).trimmed();
            if (!f->systemName.startsWith(QLatin1String("RDB$"))) {
                f->domainName = f->systemName;
                if (DbObject* domain = o.findDomain(f->domainName)) {
                    const auto* d = static_cast<const Field*>(domain);
                    if (!f->defaultText().isEmpty() && f->defaultText() == d->defaultText())
                        f->defaultSource.clear();
                } else {
                    errorMessage(QStringLiteral("Domain: %1 not found for: %2(%3).")
                                     .arg(f->domainName, table->name, f->name));
                }
                f->dataType = DataType::Domain;
                f->checkSource.clear();
            }
            if (!cq.field(QStringLiteral("RDB$DIMENSIONS")).isNull())
                readFieldDimensions(*f, cq.field(QStringLiteral("F_FLD_NAME")).toString());
            table->addField(std::move(f));
        }
        cq.close();
        logObject(table->name);
    }
    tq->close();
    cq.sql().clear();
}

void IbExtractor::readFieldDimensions(Field& field, const QString& systemName)
{
    field.dimensions.clear();
    std::unique_ptr<Query> q = m_connection->createQuery();
    q->sql() = QStringList{QStringLiteral("Select dm.*"), QStringLiteral("from rdb$field_dimensions dm"),
                           QStringLiteral("where dm.rdb$field_name = :field_name"),
                           QStringLiteral("order by dm.rdb$dimension")};
    q->setParam(QStringLiteral("FIELD_NAME"), systemName);
    for (q->open(); !q->eof(); q->next())
        field.dimensions.emplace_back(q->field(QStringLiteral("RDB$LOWER_BOUND")).toInt(),
                                      q->field(QStringLiteral("RDB$UPPER_BOUND")).toInt());
    q->close();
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
    for (q.open(); !q.eof(); q.next()) {
        auto g = std::make_unique<Generator>(&o);
        g->name = q.fieldText(QStringLiteral("RDB$GENERATOR_NAME"));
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
    iq->sql() = QStringList{QStringLiteral("Select I.* from RDB$Indices I "), QStringLiteral("where Not Exists "),
                            QStringLiteral("(select RC.Rdb$Constraint_Name from Rdb$Relation_Constraints RC "),
                            QStringLiteral("where RC.Rdb$Index_Name=I.Rdb$Index_Name) "),
                            QStringLiteral("and I.rdb$index_name not like 'RDB$%' ")};
    if (ignoreIbeObjects())
        iq->sql() << kIbeLine.arg(QStringLiteral("I.rdb$index_name"));
    iq->sql() << QStringLiteral("Order By I.rdb$index_name ");
    Query& sq = *m_query;
    sq.sql() = QStringList{QStringLiteral("select * from rdb$index_segments"),
                           QStringLiteral("where rdb$index_name=:RDB$INDEX_NAME"),
                           QStringLiteral("order by rdb$field_position")};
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
        const QString storedName = iq->field(QStringLiteral("RDB$INDEX_NAME")).toString();
        auto* index = static_cast<Index*>(o.indexes.add(std::move(owned)));
        if (!index)
            continue;
        if (index->segmentCount > 0) {
            sq.clearParams();
            sq.setParam(QStringLiteral("RDB$INDEX_NAME"), storedName);
            for (sq.open(); !sq.eof(); sq.next())
                index->segments << sq.fieldText(QStringLiteral("RDB$FIELD_NAME"));
            sq.close();
        }
        logObject(index->name);
    }
    iq->close();
    sq.sql().clear();
}

void IbExtractor::extractRoles()
{
    ObjectCollection& o = objs();
    Query& q = *m_query;
    q.sql() = QStringList{QStringLiteral("Select R.* from RDB$Roles R")};
    if (m_features.roleSystemFlag)
        q.sql() << QStringLiteral("where (Rdb$System_Flag <> 1 or Rdb$System_Flag is Null)");
    q.sql() << QStringLiteral("Order By R.Rdb$Role_Name");
    for (q.open(); !q.eof(); q.next()) {
        auto r = std::make_unique<Role>(&o);
        r->name = q.fieldText(QStringLiteral("RDB$ROLE_NAME"));
        r->owner = q.fieldText(QStringLiteral("RDB$OWNER_NAME"));
        if (m_features.roleDescription)
            r->description = q.field(QStringLiteral("RDB$DESCRIPTION")).toString();
        const QString name = r->name;
        o.addObject(std::move(r));
        if (showFullLog)
            logLine(QStringLiteral("--- ") + name);
        letEventsRun();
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
