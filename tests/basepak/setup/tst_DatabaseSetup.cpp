// A new database is built from the scripts of db/ in the order scripts.txt gives.
#include "CaminhosDaBuild.h"
#include "support/TestDatabase.h"

#include "DatabaseSetup.h"
#include "db/FbDatabase.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

using namespace vcl;

namespace {

// Tables and their columns with type, size, scale and nullability, in a stable order.
QStringList schemaListing(const ConnectionParams& params)
{
    Database db;
    db.open(params);
    Transaction tr(db);
    Query q(tr, "SELECT R.RDB$RELATION_NAME AS TABELA, RF.RDB$FIELD_NAME AS CAMPO, RF.RDB$FIELD_POSITION AS POS,"
                " F.RDB$FIELD_TYPE AS TIPO, F.RDB$FIELD_LENGTH AS TAM, F.RDB$FIELD_SCALE AS ESCALA,"
                " RF.RDB$NULL_FLAG AS NAO_NULO, RF.RDB$DEFAULT_SOURCE AS PADRAO"
                " FROM RDB$RELATIONS R"
                " JOIN RDB$RELATION_FIELDS RF ON RF.RDB$RELATION_NAME = R.RDB$RELATION_NAME"
                " JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
                " WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0"
                " ORDER BY 1, 3");
    q.open();
    QStringList lines;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.columnCount(); ++i)
            cells << q.value(i).toString().trimmed();
        lines << cells.join(u'|');
    }
    Query c(tr, "SELECT RDB$CONSTRAINT_NAME, RDB$CONSTRAINT_TYPE, RDB$RELATION_NAME FROM RDB$RELATION_CONSTRAINTS"
                " WHERE RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'UNIQUE', 'FOREIGN KEY') ORDER BY 1");
    c.open();
    while (c.next())
        lines << QStringLiteral("%1|%2|%3").arg(c.value(0).toString().trimmed(), c.value(1).toString().trimmed(),
                                                c.value(2).toString().trimmed());
    return lines;
}

class DatabaseSetupTest : public testsupport::DatabaseTest {};

}  // namespace

TEST_F(DatabaseSetupTest, theScriptListRunsSchemaBeforeData)
{
    const QStringList scripts = folhaDatabaseScripts();
    ASSERT_GE(scripts.size(), 2);
    EXPECT_LT(scripts.indexOf("schema/010_registry.sql"), scripts.indexOf("data/010_uf.sql"));
    for (const QString& s : scripts)
        EXPECT_FALSE(s.startsWith(u'#') || s.trimmed().isEmpty()) << qPrintable(s);
}

TEST_F(DatabaseSetupTest, buildingTwiceGivesTheSameSchema)
{
    const ConnectionParams first = testDatabase().paramsFor("first.fdb");
    const ConnectionParams second = testDatabase().paramsFor("second.fdb");
    createFolhaDatabase(first);
    createFolhaDatabase(second);
    const QStringList a = schemaListing(first);
    EXPECT_EQ(a, schemaListing(second));
    EXPECT_TRUE(a.contains("GE_CIDADES|CODIGO|1|14|7|0|1|")) << qPrintable(a.join(u'\n'));
    EXPECT_TRUE(a.contains("FK_GE_CIDADES_ID_UF|FOREIGN KEY|GE_CIDADES"));
    EXPECT_TRUE(a.contains("UQ_GE_UF_SIGLA|UNIQUE|GE_UF"));
    // and the template the tests copy is that same schema
    EXPECT_EQ(a, schemaListing(testDatabase().params()));
}

TEST_F(DatabaseSetupTest, aNewDatabaseHasTheStatesAndTheIdTriggers)
{
    const ConnectionParams params = testDatabase().paramsFor("nova.fdb");
    createFolhaDatabase(params);
    Database db;
    db.open(params);
    Transaction tr(db);
    EXPECT_EQ(selectValue(tr, "SELECT COUNT(*) FROM GE_UF").toInt(), 27);
    EXPECT_EQ(selectValue(tr, "SELECT SIGLA FROM GE_UF WHERE NOME = :NOME", {{"NOME", QStringLiteral("MARANHÃO")}})
                  .toString(),
              "MA");
    Query ins(tr, "INSERT INTO GE_CIDADES (ID, CODIGO, NOME) VALUES (-1, '0000001', 'D''OESTE')"
                  " RETURNING ID, ISENTO_ICM");
    ins.execute();
    EXPECT_GT(ins.asInt64("ID"), 0);
    EXPECT_EQ(ins.asString("ISENTO_ICM"), "N");
    // built without forced writes for speed, it is handed over with them on
    EXPECT_EQ(selectValue(tr, "SELECT MON$FORCED_WRITES FROM MON$DATABASE").toInt(), 1);
    // with the standard payroll configuration, which the tests' template leaves out
    EXPECT_GT(selectValue(tr, "SELECT COUNT(*) FROM FP_EVENTOS").toInt(), 0);
    EXPECT_GT(selectValue(tr, "SELECT COUNT(*) FROM FP_VALORES").toInt(), 0);
    Transaction modelo(this->db());
    EXPECT_EQ(selectValue(modelo, "SELECT COUNT(*) FROM FP_EVENTOS").toInt(), 0);
    const QStringList sem = folhaDatabaseScripts(ConteudoBanco::SemConfiguracaoPadrao);
    QStringList semPadrao = folhaDatabaseScripts();
    semPadrao.removeIf([](const QString& script) { return script.startsWith(QLatin1String("data/padrao/")); });
    EXPECT_EQ(sem, semPadrao);
    EXPECT_LT(sem.size(), folhaDatabaseScripts().size());
    EXPECT_FALSE(sem.contains("data/padrao/610_tabelas_oficiais.sql"));
    EXPECT_FALSE(sem.contains("data/padrao/630_feriados.sql"));
    EXPECT_FALSE(sem.contains("data/padrao/640_rescisao_config.sql"));
}

TEST_F(DatabaseSetupTest, anExistingFileIsNotOverwritten)
{
    EXPECT_THROW(createFolhaDatabase(testDatabase().params()), DatabaseError);
    Transaction tr(db());
    EXPECT_EQ(selectValue(tr, "SELECT COUNT(*) FROM GE_UF").toInt(), 27);
}

// The release of the structure is the schema's own: worked out here again from the scripts in the
// source tree, it must be the one the program carries and the template database holds. A script
// changed without the build deriving the release again fails here.
TEST_F(DatabaseSetupTest, theStructuresReleaseIsDerivedFromTheScriptsItRuns)
{
    const QString folder = buildpaths::sourceDir(u"/db/");
    QFile list(folder + QStringLiteral("scripts.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    QByteArray listing;
    for (const QByteArray& raw : list.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        QFile script(folder + QString::fromUtf8(line));
        ASSERT_TRUE(script.open(QIODevice::ReadOnly)) << line.constData();
        listing += line + ' ' + QCryptographicHash::hash(script.readAll(), QCryptographicHash::Sha256).toHex() + '\n';
    }
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(listing, QCryptographicHash::Sha256).toHex().left(12));
    const QString release = VersaoEsquema();
    EXPECT_EQ(release.section(u'+', 1), digest) << qPrintable(release);
    EXPECT_FALSE(release.section(u'+', 0, 0).isEmpty());
    EXPECT_LE(release.size(), 20);  // VERSAO.VERSAO
    Transaction tr(db());
    EXPECT_EQ(selectValue(tr, "SELECT VERSAO FROM VERSAO").toString(), release);
}

// A refusal whose cause the engine does not name ("database file appears corrupt") says the
// file's size, as the Updater says sizes: a 40 GB file is no database the clerk kept.
TEST(MotivoBancoRecusado, AnUnnamedRefusalOfALocalFileSaysItsSize)
{
    QTemporaryDir dir;
    const QString banco = dir.filePath(QStringLiteral("grande.fdb"));
    {
        QFile f(banco);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(40LL << 30));  // sparse: no disk taken
    }
    constexpr long corrompido = 335544335L;  // isc_db_corrupt
    vcl::ConnectionParams params;
    params.database = banco;
    EXPECT_EQ(MotivoBancoRecusado(vcl::DatabaseError(QStringLiteral("database file appears corrupt"), {corrompido}), params),
              QStringLiteral("O banco de dados %1 (um arquivo de 40960 MB) recusou a abertura.").arg(banco));
    params.database = QStringLiteral("servidor/3050:") + banco;  // a server's file: its size is out of reach
    EXPECT_EQ(MotivoBancoRecusado(vcl::DatabaseError(QStringLiteral("database file appears corrupt"), {corrompido}), params),
              QStringLiteral("O banco de dados %1 recusou a abertura.").arg(params.database));
}
