// The five connection settings: stored and read back with their fallbacks, the password apart
// and for its owner alone, and the server setting turned into a connection target.
#include "support/UpdaterTest.h"

#include <QFile>
#include <QSettings>

#include <cctype>

using namespace updatertest;

namespace {

// The two helpers look at the files on disk themselves, so a test can tell what SaveSettings wrote
// from what LoadSettings makes of it.
class ConnectionSettings : public UpdaterTest {
protected:
    QString passwordFile() const { return settingsFolder() + QStringLiteral("/Folha.pass"); }
    QByteArray fileBytes(const QString& path) const
    {
        // A file that cannot be opened reads as empty, so a missing file and an empty one look the
        // same to the caller.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(ConnectionSettings, RoundTripKeepsEveryValue)
{
    // The values follow the member order: server, user, password, main database, updates database,
    // and a sixth left empty and not compared. The password has a space at each end, so trimming
    // it on either path would fail the comparison.
    const TConnectionSettings saved{QStringLiteral("db1/3050"), QStringLiteral("OPERADOR"), QStringLiteral(" senha com brancos "),
                                    QStringLiteral("/dados/tavoris.fdb"), QStringLiteral("atualizacoes"), QString()};
    SaveSettings(saved);
    // Loading starts from the defaults and not from saved, so a value that was not stored shows:
    // User would come back as SYSDBA instead of OPERADOR.
    TConnectionSettings loaded = TConnectionSettings::Defaults();
    LoadSettings(loaded);
    EXPECT_EQ(loaded.Server, saved.Server);
    EXPECT_EQ(loaded.User, saved.User);
    EXPECT_EQ(loaded.Password, saved.Password);
    EXPECT_EQ(loaded.MainDatabase, saved.MainDatabase);
    EXPECT_EQ(loaded.UpdatesDatabase, saved.UpdatesDatabase);
}

TEST_F(ConnectionSettings, APasswordLongerThanFiftyCharactersIsStoredWhole)
{
    TConnectionSettings saved = TConnectionSettings::Defaults();
    // That makes 73 + 3 = 76 characters. The accented ones are at the end, where a cut, or a
    // length counted in bytes instead of characters, would damage them first.
    saved.Password = QString(73, QLatin1Char('k')) + QStringLiteral("ção");
    SaveSettings(saved);
    TConnectionSettings loaded;
    LoadSettings(loaded);
    EXPECT_EQ(loaded.Password, saved.Password);
}

TEST_F(ConnectionSettings, ThePasswordLivesApartInAFileOnlyItsOwnerReads)
{
    TConnectionSettings saved = TConnectionSettings::Defaults();
    saved.Password = QStringLiteral("s3nh@-secreta");
    SaveSettings(saved);
    EXPECT_EQ(permissions(passwordFile()), 0600);
    // The whole content is compared: the file holds the password alone, with no key, quotes or
    // line end around it.
    EXPECT_EQ(fileBytes(passwordFile()), QByteArray("s3nh@-secreta"));
    EXPECT_FALSE(fileBytes(settingsFolder() + QStringLiteral("/Folha.conf")).contains("s3nh@"));
    // Saving again replaces it and keeps it private.
    saved.Password = QStringLiteral("outra");
    // The new password is shorter, 5 bytes against 13, so a file written over without being
    // truncated would still end in part of the old one.
    SaveSettings(saved);
    EXPECT_EQ(permissions(passwordFile()), 0600);
    EXPECT_EQ(fileBytes(passwordFile()), QByteArray("outra"));
}

TEST_F(ConnectionSettings, EmptyOrMissingValuesFallBack)
{
    {
        // The block matters: QSettings writes its pending values at the latest when it is
        // destroyed, and LoadSettings must find them in the file.
        QSettings s(settingsFolder() + QStringLiteral("/Folha.conf"), QSettings::IniFormat);
        // Two keys are present but empty, while the database keys are not written at all; the two
        // situations have different results below.
        s.setValue(QStringLiteral("SERVIDOR"), QString());
        s.setValue(QStringLiteral("USER"), QString());
    }
    // Each starting value differs from its fallback, so the checks can tell a value that was kept
    // from one that was replaced.
    TConnectionSettings loaded{QStringLiteral("antigo"), QStringLiteral("U"), QStringLiteral("P"),
                               QStringLiteral("principal-antes"), QStringLiteral("updates-antes"), QString()};
    LoadSettings(loaded);
    // An empty server is a valid value and replaces "antigo". An empty user becomes SYSDBA, and
    // with no password stored the default one replaces "P". The database names, having no key,
    // keep what the caller had.
    EXPECT_EQ(loaded.Server, QString());
    EXPECT_EQ(loaded.User, QStringLiteral("SYSDBA"));
    EXPECT_EQ(loaded.Password, QStringLiteral("tulipgrow"));
    EXPECT_EQ(loaded.MainDatabase, QStringLiteral("principal-antes"));
    EXPECT_EQ(loaded.UpdatesDatabase, QStringLiteral("updates-antes"));
}

TEST_F(ConnectionSettings, AFolderThatCannotBeMadeWritesNothingAndKeepsEveryValue)
{
    // An ordinary file stands where the path needs a folder, so creating the folder fails even for
    // root, which a folder without write permission would not ensure.
    QFile blocker(folder() + QStringLiteral("/arquivo"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString impossible = blocker.fileName() + QStringLiteral("/settings");
    EXPECT_NO_THROW(SaveSettings(TConnectionSettings::Defaults(), impossible));
    TConnectionSettings kept{QStringLiteral("s"), QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("m"), QStringLiteral("d"),
                             QString()};
    // Without a settings folder the fallbacks do not apply either: the password stays "p", whereas
    // in the test above it turned into the default.
    LoadSettings(kept, impossible);
    EXPECT_EQ(kept.Server, QStringLiteral("s"));
    EXPECT_EQ(kept.Password, QStringLiteral("p"));
}

TEST_F(ConnectionSettings, TypedFieldsReplaceOnlyTheirSettings)
{
    TConnectionSettings settings = TConnectionSettings::Defaults();
    // Starts with every field empty; the three not filled in below stand for fields the user left
    // blank.
    TConnectionSettings typed;
    typed.Server = QStringLiteral("10.1.1.5");
    typed.UpdatesDatabase = QStringLiteral("upd");
    // TakeFilled treats an empty field as "keep the present setting", so it cannot be used to
    // clear one.
    settings.TakeFilled(typed);
    EXPECT_EQ(settings.Server, QStringLiteral("10.1.1.5"));
    EXPECT_EQ(settings.User, QStringLiteral("SYSDBA"));
    EXPECT_EQ(settings.Password, QStringLiteral("tulipgrow"));
    EXPECT_EQ(settings.MainDatabase, QStringLiteral("principal"));
    EXPECT_EQ(settings.UpdatesDatabase, QStringLiteral("upd"));
}

// One server setting and what it must turn into: whether it is local, and the full addresses of a
// database and of the service manager.
struct TargetCase {
    const char* server;
    bool local;
    const char* database;  // how "principal" is addressed
    const char* services;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TargetCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.server; }

class ConnectionTargets : public ::testing::TestWithParam<TargetCase> {};

TEST_P(ConnectionTargets, AddressDatabasesAndServices)
{
    const TargetCase c = GetParam();
    const TConnectionTarget target = ConnectionTarget(QString::fromLatin1(c.server));
    EXPECT_EQ(target.Local, c.local);
    EXPECT_EQ(target.Database(QStringLiteral("principal")), QString::fromLatin1(c.database));
    EXPECT_EQ(target.ServiceManager(), QString::fromLatin1(c.services));
}

// "localhost" in any letter case is local and adds no prefix. Any other server here goes in front
// with a port: "db1" gets 3055 and gives "db1/3055:principal", while "db1/3050" keeps its own
// port.
INSTANTIATE_TEST_SUITE_P(Servers, ConnectionTargets,
                         ::testing::Values(TargetCase{"localhost", true, "principal", "service_mgr"},
                                           TargetCase{"LocalHost", true, "principal", "service_mgr"},
                                           TargetCase{"db1", false, "db1/3055:principal", "db1/3055:service_mgr"},
                                           TargetCase{"db1/3050", false, "db1/3050:principal", "db1/3050:service_mgr"},
                                           TargetCase{"10.1.1.5", false, "10.1.1.5/3055:principal",
                                                      "10.1.1.5/3055:service_mgr"}),
                         [](const ::testing::TestParamInfo<TargetCase>& info) {
                             std::string name;
                             for (const char* c = info.param.server; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

}  // namespace
