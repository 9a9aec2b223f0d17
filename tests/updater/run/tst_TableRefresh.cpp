// The shipped table list and its field lists, read the one way the refresh step reads them.
#include "TableRefresh.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(SplitFieldList, ItemsAreTrimmedUpperCasedAndQuotedNamesKeepTheirCase)
{
    EXPECT_EQ(SplitFieldList(QStringLiteral(" id , , Nome ")), (QStringList{"ID", "NOME"}));
    EXPECT_EQ(SplitFieldList(QStringLiteral("\"Nome\", cod_1")), (QStringList{"Nome", "COD_1"}));
    EXPECT_EQ(SplitFieldList(QString()), QStringList());
    EXPECT_EQ(UpperIfLetter(QStringLiteral("_x")), QStringLiteral("_x"));
    EXPECT_EQ(UpperIfLetter(QString()), QString());
}

TEST(TableList, RowsComeInSeqOrder)
{
    const QByteArray text = TableListHeader.toUtf8() + "\n"
                            "2\tCIDADES\tG_CIDADES,ID\tID\tDT_ALTERACAO\t1\t0\n"
                            "1\tESTADOS\t\t\t\t0\t1\n";
    const std::vector<TTableListRow> rows = ParseTableList(text);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Tabela, "ESTADOS");
    EXPECT_TRUE(rows[0].ApenasDbNovo);
    EXPECT_FALSE(rows[0].Override);
    EXPECT_EQ(rows[1].Tabela, "CIDADES");
    EXPECT_EQ(rows[1].Gerador, "G_CIDADES,ID");
    EXPECT_EQ(rows[1].IdFields, "DT_ALTERACAO");
    EXPECT_TRUE(rows[1].Override);
    // Written and read back the same.
    const std::vector<TTableListRow> again = ParseTableList(TableListText(rows));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1].Gerador, rows[1].Gerador);
    EXPECT_TRUE(ParseTableList(TableListHeader.toUtf8()).empty());
}

TEST(TableList, ABadLineNamesTheFileAndTheLine)
{
    const std::pair<QByteArray, const char*> cases[] = {
        {"seq\tTABELA\n", "tabelas.tsv, linha 1: cabecalho esperado"},
        {TableListHeader.toUtf8() + "\n1\tCIDADES\t\t\t\t1\n", "tabelas.tsv, linha 2: esperadas 7 colunas, ha 6"},
        {TableListHeader.toUtf8() + "\n\nx\tCIDADES\t\t\t\t1\t0\n", "tabelas.tsv, linha 3: seq deve ser um numero"},
        {TableListHeader.toUtf8() + "\n1\tCIDADES\t\t\t\tsim\t0\n", "tabelas.tsv, linha 2: OVERRIDE deve ser 0 ou 1"},
        {TableListHeader.toUtf8() + "\n1\t \t\t\t\t1\t0\n", "tabelas.tsv, linha 2: TABELA vazia"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            ParseTableList(text);
            ADD_FAILURE() << expected;
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromUtf8(expected))) << e.what();
        }
    }
}

}  // namespace

namespace {

// Whether a database's own release shipped an object, by the list of what each release shipped
// and the release history: each name at each database's release.
TEST(ShippedList, TheDatabasesOwnReleaseDecidesWhatIsTheSystems)
{
    const QByteArray list = "# what each release shipped\n"
                            "TABLE FP_EVENTOS\n"
                            "VIEW CARGOS_VIEW desde 0.3\n"
                            "PROCEDURE DIRF_ANTIGA desde 0.2 ate 0.3\n"
                            "PROCEDURE NOVA desde 1.0\n";
    const QStringList history{QStringLiteral("0.1"), QStringLiteral("0.2+a1b2c3"), QStringLiteral("0.3")};
    const std::vector<TShippedObject> objects = ParseShippedList(list);
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[2].Since, QStringLiteral("0.2"));
    EXPECT_EQ(objects[2].Until, QStringLiteral("0.3"));
    const struct {
        const char* database;
        QStringList shipped;     // of the listed names and UNLISTED, those the database's release shipped
    } cases[] = {
        {"", {"FP_EVENTOS"}},                                    // before releases were written down
        {"0.1", {"FP_EVENTOS"}},                                 // the oldest
        {"0.2+a1b2c3", {"FP_EVENTOS", "DIRF_ANTIGA"}},           // a build, named as the history names it
        {"0.3", {"FP_EVENTOS", "CARGOS_VIEW", "DIRF_ANTIGA"}},   // the last that shipped DIRF_ANTIGA
        {"1.0", {"FP_EVENTOS", "CARGOS_VIEW", "NOVA", "UNLISTED"}},  // at the release: its new ones too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.database);
        const TShippedNames names = ShippedNamesOf(objects, history, QString::fromLatin1(c.database), QStringLiteral("1.0"));
        for (const char* name : {"FP_EVENTOS", "CARGOS_VIEW", "DIRF_ANTIGA", "NOVA", "UNLISTED"})
            EXPECT_EQ(names.ShippedToDatabase(QLatin1String(name)), c.shipped.contains(QLatin1String(name))) << name;
        EXPECT_EQ(names.OnlyOtherReleases(QStringLiteral("DIRF_ANTIGA")), !c.shipped.contains(QStringLiteral("DIRF_ANTIGA")));
        EXPECT_FALSE(names.OnlyOtherReleases(QStringLiteral("UNLISTED")));
    }
    // Without the list every name is taken as every release's.
    EXPECT_TRUE(TShippedNames{}.ShippedToDatabase(QStringLiteral("NOVA")));
    EXPECT_FALSE(TShippedNames{}.OnlyOtherReleases(QStringLiteral("DIRF_ANTIGA")));
    for (const char* malformed : {"PROCEDIMENTO X\n", "VIEW V desde\n", "VIEW V ate 1.0 desde 0.1\n"})
        EXPECT_THROW(ParseShippedList(malformed), std::runtime_error) << malformed;
}

// A database whose VERSAO tells no release apart (the bare number every build wrote before the
// structure's release named its scripts, or none) is placed by what its objects are: an object
// vouches for a release that shipped its name only with the body and definition that release had;
// the database is at the releases every compiled body vouches for, never past a release that left
// nothing in it (neither an object it added nor a body it wrote), and of those where the shapes
// of its tables and keys vouch; where more than one remains, only what all of them shipped is the system's, and what
// all of them shipped that it lacks is brought back. What the tools write from the releases'
// objects reads back the same.
TEST(ShippedList, ABareNumberIsPlacedByWhatTheDatabasesObjectsAre)
{
    const std::vector<TReleaseObjects> releases{
        {QStringLiteral("0.1+a"), QStringLiteral("c1"), {"TABLE A", "PROCEDURE P"}},
        {QStringLiteral("0.1+b"), QStringLiteral("c2"), {"TABLE A", "PROCEDURE P", "TABLE B", "CONSTRAINT PK_B"}},
        {QStringLiteral("0.1+c"), QStringLiteral("c3"), {"TABLE A", "TABLE B", "CONSTRAINT PK_B", "VIEW V", "SEQUENCE S"}},
        {QStringLiteral("0.1+d"), QStringLiteral("c4"), {"TABLE A", "TABLE B", "CONSTRAINT PK_B", "VIEW W"}},
        {QStringLiteral("0.2+e"), QStringLiteral("c5"), {"TABLE A", "TABLE B", "CONSTRAINT PK_B", "VIEW V", "TABLE N"}}};
    const QByteArray text = ShippedListText(releases);
    EXPECT_EQ(text, QByteArray("CONSTRAINT PK_B desde 0.1+b\n"
                               "PROCEDURE P desde 0.1+a ate 0.1+b\n"
                               "SEQUENCE S desde 0.1+c ate 0.1+c\n"
                               "TABLE A desde 0.1+a\n"
                               "TABLE B desde 0.1+b\n"
                               "TABLE N desde 0.2+e\n"
                               "VIEW V desde 0.1+c ate 0.1+c\n"
                               "VIEW V desde 0.2+e\n"
                               "VIEW W desde 0.1+d ate 0.1+d\n"));
    const std::vector<TShippedObject> list = ParseShippedList(text);
    const QStringList history{QStringLiteral("0.1+a"), QStringLiteral("0.1+b"), QStringLiteral("0.1+c"), QStringLiteral("0.1+d")};
    const std::vector<QStringList> shipped = ObjectsOfReleases(list, history + QStringList{QStringLiteral("0.2+e")});
    for (size_t i = 0; i < releases.size(); ++i) {
        QStringList objects = releases[i].Objects;
        objects.sort();
        EXPECT_EQ(shipped[i], objects) << releases[i].Release.toStdString();
    }
    // Where each release put each body and definition, as the list of the releases' code says it:
    // B's definition changed at c, V's body is c's (e's is another).
    const TShippedCode code = ParseShippedCode("# what each release's code was\n"
                                               "VERSAO a 1 2026-12-01\nVERSAO b 2 2026-12-02\nVERSAO c 3 2026-12-03\n"
                                               "VERSAO d 4 2026-12-04\nVERSAO e 5 2026-12-05\n"
                                               "TABLE A - - a1 a\nPROCEDURE P - - p1 a\nTABLE B - - b1 b\nTABLE B - - b2 c\n"
                                               "VIEW V - - v1 c\nVIEW W - - w1 d\nVIEW V - - v2 e\n");
    // The database's objects, each "KIND NAME" or "KIND NAME=BODY": its body or definition; a key
    // takes its table's.
    const auto objectsOf = [](const QStringList& items) {
        TDatabaseObjects database;
        for (const QString& item : items) {
            const QString object = item.section(u'=', 0, 0), body = item.section(u'=', 1);
            database.Objects << object;
            if (!body.isEmpty())
                database.Bodies[object] << QStringLiteral("%1 %2 - - %3").arg(object.section(u' ', 0, 0), object.section(u' ', 1), body);
        }
        if (database.Bodies.contains(QStringLiteral("TABLE B")) && database.Objects.contains(QStringLiteral("CONSTRAINT PK_B")))
            database.Bodies[QStringLiteral("CONSTRAINT PK_B")] = database.Bodies.value(QStringLiteral("TABLE B"));
        return database;
    };
    const struct {
        const char* what;
        QStringList objects;  // the database's
        QStringList placed;
        QStringList system;  // of A, P, B, V, W, N, S: the names its release shipped
        QStringList broughtBack;
        bool bodiesKnown = true;  // false: a list of the releases' code that never read them
    } cases[] = {
        {"the oldest, whole: the next added what it lacks", {"TABLE A=a1", "PROCEDURE P=p1"}, {"0.1+a"}, {"A", "P"}, {}},
        {"the oldest with the office's B, keyed as the next release keys its own",
         {"TABLE A=a1", "PROCEDURE P=p1", "TABLE B=office", "CONSTRAINT PK_B"}, {"0.1+a", "0.1+b"}, {"A", "P"}, {}},
        {"a release that only added to the one before", {"TABLE A=a1", "PROCEDURE P=p1", "TABLE B=b1", "CONSTRAINT PK_B"},
         {"0.1+b"}, {"A", "P", "B"}, {}},
        {"the office dropped a release's key: its table is still the release's",
         {"TABLE A=a1", "PROCEDURE P=p1", "TABLE B=b1"}, {"0.1+b"}, {"A", "P", "B"}, {"CONSTRAINT PK_B"}},
        {"B as c made it, the office dropped c's V and S: c's still", {"TABLE A=a1", "TABLE B=b2", "CONSTRAINT PK_B", "TABLE X=x"},
         {"0.1+c"}, {"A", "B", "V", "S"}, {"VIEW V"}},
        {"B as b made it: c and d, which changed it, are not its release", {"TABLE A=a1", "TABLE B=b1", "CONSTRAINT PK_B", "TABLE X=x"},
         {"0.1+b"}, {"A", "P", "B"}, {}},
        {"the office's own V beside d's W", {"TABLE A=a1", "TABLE B=b2", "CONSTRAINT PK_B", "VIEW W=w1", "VIEW V=office"},
         {"0.1+d"}, {"A", "B", "W"}, {}},
        {"c's V, the office dropped B", {"TABLE A=a1", "VIEW V=v1"}, {"0.1+c"}, {"A", "B", "V", "S"}, {"CONSTRAINT PK_B", "TABLE B"}},
        {"the office's own V on the oldest", {"TABLE A=a1", "PROCEDURE P=p1", "VIEW V=office"}, {"0.1+a"}, {"A", "P"}, {}},
        {"the office's sequence under c's name tells nothing: known by its name alone",
         {"TABLE A=a1", "PROCEDURE P=p1", "VIEW V=office", "SEQUENCE S"}, {"0.1+a"}, {"A", "P"}, {}},
        {"names alone, where the code of the releases was never read", {"TABLE A", "PROCEDURE P", "TABLE B", "CONSTRAINT PK_B"},
         {"0.1+b"}, {"A", "P", "B"}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool asked = false;
        const TShippedNames names = ShippedNamesOf(
            list, history, QStringLiteral("0.1"), QStringLiteral("0.2+e"),
            [&] {
                asked = true;
                return objectsOf(c.objects);
            },
            c.bodiesKnown ? code : TShippedCode{});
        EXPECT_TRUE(asked);
        EXPECT_EQ(names.PlacedAt, c.placed);
        for (const char* name : {"A", "P", "B", "V", "W", "N", "S"})
            EXPECT_EQ(names.ShippedToDatabase(QLatin1String(name)), c.system.contains(QLatin1String(name))) << name;
        QStringList back = names.BroughtBack;
        back.sort();
        EXPECT_EQ(back, c.broughtBack);
    }
    // A VERSAO that names its release is placed by it, the objects never read.
    const TShippedNames named = ShippedNamesOf(list, history, QStringLiteral("0.1+b"), QStringLiteral("0.2+e"), [] {
        ADD_FAILURE() << "objects read";
        return QStringList();
    });
    EXPECT_TRUE(named.ShippedToDatabase(QStringLiteral("B")));
    EXPECT_FALSE(named.ShippedToDatabase(QStringLiteral("V")));
}

}  // namespace
