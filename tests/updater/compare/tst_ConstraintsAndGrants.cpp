// Constraints, roles and grants as DDL, and the steps that drop, revoke, create and grant them.
#include "EngineDatabase.h"
#include "LinkedStructures.h"
#include "QtPrinters.h"

#include "compare/Constraint.h"
#include "compare/Grant.h"
#include "compare/Table.h"

#include <gtest/gtest.h>

using namespace cmp;
using namespace enginetest;

namespace {

class Ctr : public LinkedStructures {
protected:
    Constraint* constraint(ObjectCollection& objs, const QString& name, Constraint::Type type, const QString& table,
                           QStringList columns)
    {
        auto c = std::make_unique<Constraint>(&objs);
        c->name = name;
        c->setType(type);
        c->table = table;
        c->columns = columns;
        return static_cast<Constraint*>(objs.addObject(std::move(c)));
    }
    Grant* grant(ObjectCollection& objs, const QString& grantee, const QString& object, std::initializer_list<Privilege> ps,
                 int objectType = Grant::TableType)
    {
        auto g = std::make_unique<Grant>(&objs);
        g->grantee = grantee;
        g->object = object;
        g->objectType = objectType;
        for (Privilege p : ps)
            g->add(p);
        return static_cast<Grant*>(objs.addGrant(std::move(g)));
    }
};

}  // namespace

TEST_F(Ctr, ASystemNamedPrimaryKey)
{
    Constraint* pk = constraint(master(), QString(), Constraint::PrimaryKey, QStringLiteral("FP_EVENTOS"), {"ID"});
    pk->systemName = QStringLiteral("INTEG_12");
    EXPECT_EQ(pk->ddl(), QStringLiteral("ALTER TABLE FP_EVENTOS ADD PRIMARY KEY (ID)"));
    EXPECT_EQ(pk->dropSql(), QStringLiteral("ALTER TABLE FP_EVENTOS DROP CONSTRAINT INTEG_12"));
    EXPECT_EQ(pk->displayName(), QStringLiteral("INTEG_12"));
    EXPECT_EQ(pk->key(), QStringLiteral("ALTER TABLE FP_EVENTOS ADD PRIMARY KEY (ID)"));
    pk->systemName.clear();
    EXPECT_FALSE(pk->dropSql().contains(QStringLiteral("Rdb$"), Qt::CaseInsensitive));
}

TEST_F(Ctr, ForeignKeyRulesAndIndexes)
{
    Constraint* fk = constraint(master(), QStringLiteral("FK_ORDERS_CUSTOMER"), Constraint::ForeignKey,
                                QStringLiteral("ORDERS"), {"CUSTOMER_ID"});
    fk->referencedTable = QStringLiteral("CUSTOMERS");
    fk->referencedColumns = QStringList{"ID"};
    fk->deleteRule = Constraint::Cascade;
    EXPECT_EQ(fk->ddl(), QStringLiteral("ALTER TABLE ORDERS ADD CONSTRAINT FK_ORDERS_CUSTOMER FOREIGN KEY (CUSTOMER_ID) "
                                        "REFERENCES CUSTOMERS (ID) ON DELETE CASCADE"));
    fk->deleteRule = Constraint::SetNull;
    EXPECT_TRUE(fk->ddl().endsWith(QStringLiteral("REFERENCES CUSTOMERS (ID) ON DELETE SET NULL")));
    target().serverOptions().facts().odsMajor = 8;
    EXPECT_TRUE(fk->ddl().endsWith(QStringLiteral("REFERENCES CUSTOMERS (ID)")));
    target().serverOptions().facts().odsMajor = 12;
    fk->updateRule = Constraint::Restrict;
    EXPECT_TRUE(fk->ddl().endsWith(QStringLiteral(" ON UPDATE RESTRICT ON DELETE SET NULL")));

    Constraint* uq = constraint(master(), QStringLiteral("UQ_NOME"), Constraint::Unique, QStringLiteral("Pessoas"), {"NOME", "USER"});
    uq->indexName = QStringLiteral("IDX_NOME_DESC");
    uq->descending = true;
    EXPECT_EQ(uq->ddl(), QStringLiteral("ALTER TABLE \"Pessoas\" ADD CONSTRAINT UQ_NOME UNIQUE (NOME, \"USER\")\r\n"
                                        "USING DESC INDEX IDX_NOME_DESC"));
    Constraint* ck = constraint(master(), QStringLiteral("CK_SN"), Constraint::Check, QStringLiteral("T"), {});
    ck->source = QStringLiteral("(ATIVO IN ('S','N'))");
    EXPECT_EQ(ck->ddl(), QStringLiteral("ALTER TABLE T ADD CONSTRAINT CK_SN CHECK(ATIVO IN ('S','N'))"));
}

TEST_F(Ctr, EqualConstraintsAreLeftAloneEvenWithOtherDescriptions)
{
    Constraint* m = constraint(master(), QStringLiteral("PK_T"), Constraint::PrimaryKey, QStringLiteral("T"), {"ID"});
    Constraint* t = constraint(target(), QStringLiteral("PK_T"), Constraint::PrimaryKey, QStringLiteral("T"), {"ID"});
    m->description = QStringLiteral("nova");
    pair(m, t);
    dropConstraints(comparer);
    createConstraints(comparer);
    EXPECT_EQ(exec.statementCount(), 0);
}

TEST_F(Ctr, AChangedPrimaryKeyTakesItsForeignKeysAlong)
{
    Constraint* mpk = constraint(master(), QStringLiteral("PK_CLIENTES"), Constraint::PrimaryKey, QStringLiteral("CLIENTES"), {"ID", "EMPRESA"});
    Constraint* tpk = constraint(target(), QStringLiteral("PK_CLIENTES"), Constraint::PrimaryKey, QStringLiteral("CLIENTES"), {"ID"});
    Constraint* mfk = constraint(master(), QStringLiteral("FK_PEDIDOS"), Constraint::ForeignKey, QStringLiteral("PEDIDOS"), {"CLIENTE", "EMPRESA"});
    mfk->referencedTable = QStringLiteral("CLIENTES");
    Constraint* tfk = constraint(target(), QStringLiteral("FK_PEDIDOS"), Constraint::ForeignKey, QStringLiteral("PEDIDOS"), {"CLIENTE"});
    tfk->referencedTable = QStringLiteral("CLIENTES");
    pair(mpk, tpk);
    pair(mfk, tfk);
    addDependency(&target(), tfk, tpk);
    // The foreign key changes too; with its key only the drop order matters here.
    tfk->columns = mfk->columns;

    dropConstraints(comparer);
    createConstraints(comparer);
    EXPECT_EQ(texts(), (QStringList{"RECONNECT", "ALTER TABLE PEDIDOS DROP CONSTRAINT FK_PEDIDOS",
                                    "ALTER TABLE CLIENTES DROP CONSTRAINT PK_CLIENTES",
                                    "/* Create Primary Key... */",
                                    "ALTER TABLE CLIENTES ADD CONSTRAINT PK_CLIENTES PRIMARY KEY (ID, EMPRESA)",
                                    "/* Create Foreign Key... */", "RECONNECT",
                                    "ALTER TABLE PEDIDOS ADD CONSTRAINT FK_PEDIDOS FOREIGN KEY (CLIENTE, EMPRESA) REFERENCES CLIENTES"}));
}

TEST_F(Ctr, WithoutForeignKeysSelectedTheyStay)
{
    Constraint* tfk = constraint(target(), QStringLiteral("FK_X"), Constraint::ForeignKey, QStringLiteral("T"), {"A"});
    tfk->referencedTable = QStringLiteral("U");
    Constraint* mfk = constraint(master(), QStringLiteral("FK_Y"), Constraint::ForeignKey, QStringLiteral("T"), {"A"});
    mfk->referencedTable = QStringLiteral("U");
    mfk->exists = false;
    comparer.compareObjects.remove(Category::ForeignKey);
    dropConstraints(comparer);
    createConstraints(comparer);
    EXPECT_EQ(exec.statementCount(), 0);
}

TEST_F(Ctr, GrantTexts)
{
    Grant* all = grant(master(), QStringLiteral("RH"), QStringLiteral("FP_EVENTOS"),
                       {Privilege::Insert, Privilege::Update, Privilege::Delete, Privilege::Select, Privilege::References});
    EXPECT_EQ(all->ddl(), QStringLiteral("GRANT ALL ON FP_EVENTOS TO RH"));
    EXPECT_EQ(all->dropSql(), QStringLiteral("REVOKE ALL ON FP_EVENTOS FROM RH"));
    Grant* view = grant(master(), QStringLiteral("RH"), QStringLiteral("V_EVENTOS"),
                        {Privilege::Insert, Privilege::Update, Privilege::Delete, Privilege::Select, Privilege::References},
                        Grant::ViewType);
    EXPECT_EQ(view->ddl(), QStringLiteral("GRANT ALL ON V_EVENTOS TO RH"));
    EXPECT_EQ(view->dropSql(), QStringLiteral("REVOKE DELETE, INSERT, SELECT, UPDATE, REFERENCES ON V_EVENTOS FROM RH"));
    Grant* cols = grant(master(), QStringLiteral("U"), QStringLiteral("T"), {Privilege::Update});
    cols->columns = QStringList{"A", "B"};
    EXPECT_EQ(cols->ddl(), QStringLiteral("GRANT UPDATE (A, B) ON T TO U"));
    Grant* two = grant(master(), QStringLiteral("R"), QStringLiteral("T2"), {Privilege::Select, Privilege::Insert});
    EXPECT_EQ(two->ddl(), QStringLiteral("GRANT INSERT, SELECT ON T2 TO R"));
    Grant* exec1 = grant(master(), QStringLiteral("TR"), QStringLiteral("P"), {Privilege::Execute}, Grant::ProcedureType);
    exec1->granteeType = Grant::TriggerType;
    exec1->grantOption = true;
    EXPECT_EQ(exec1->ddl(), QStringLiteral("GRANT EXECUTE ON PROCEDURE P TO TRIGGER TR WITH GRANT OPTION"));
    EXPECT_EQ(exec1->dropSql(), QStringLiteral("REVOKE GRANT OPTION FOR EXECUTE ON PROCEDURE P FROM TRIGGER TR"));
    Grant* toProc = grant(master(), QStringLiteral("P_CALC"), QStringLiteral("FP_MOVIMENTO"), {Privilege::Select});
    toProc->granteeType = Grant::ProcedureType;
    EXPECT_EQ(toProc->ddl(), QStringLiteral("GRANT SELECT ON FP_MOVIMENTO TO PROCEDURE P_CALC"));
    Grant* member = grant(master(), QStringLiteral("Maria"), QStringLiteral("RH"), {}, Grant::RoleType);
    member->grantOption = true;
    EXPECT_EQ(member->ddl(), QStringLiteral("GRANT RH TO \"Maria\" WITH ADMIN OPTION"));
    EXPECT_EQ(member->dropSql(), QStringLiteral("REVOKE RH FROM \"Maria\""));
    EXPECT_EQ(member->key(), QStringLiteral("GRANT RH TO Maria WITH ADMIN OPTION"));

    Role role(&master());
    role.name = QStringLiteral("RH");
    role.owner = QStringLiteral("SYSDBA");
    EXPECT_EQ(role.ddl(), QStringLiteral("CREATE ROLE RH"));
    EXPECT_EQ(role.key(), QStringLiteral("Role: RH"));
}

TEST_F(Ctr, PrivilegesOutsideTheModelAreNotMapped)
{
    for (QChar c : QStringLiteral("DIRSUXG"))
        EXPECT_TRUE(Grant::privilegeFromLetter(c).has_value()) << c.toLatin1();
    for (QChar c : QStringLiteral("CLOM"))  // the DDL privileges of Firebird 3
        EXPECT_FALSE(Grant::privilegeFromLetter(c).has_value()) << c.toLatin1();
}

TEST_F(Ctr, AGrantOptionChangeRevokesThenGrants)
{
    Grant* m = grant(master(), QStringLiteral("RH"), QStringLiteral("T"), {Privilege::Select});
    m->grantOption = true;
    Grant* t = grant(target(), QStringLiteral("RH"), QStringLiteral("T"), {Privilege::Select});
    m->exists = false;  // no counterpart: their texts differ
    revokeGrants(comparer);
    createGrants(comparer);
    EXPECT_EQ(texts(), (QStringList{"/* DROP: -- GRANT SELECT ON T TO RH */", "REVOKE SELECT ON T FROM RH",
                                    "/* Create(Add) Crant */", "GRANT SELECT ON T TO RH WITH GRANT OPTION", "\r\n"}));
    EXPECT_EQ(exec.statement(1)->objectName, t->ddl());
}

TEST_F(Ctr, RolesAreCreatedFirstAndDroppedLast)
{
    auto role = [](ObjectCollection& objs, const QString& name) {
        auto r = std::make_unique<Role>(&objs);
        r->name = name;
        return objs.addObject(std::move(r));
    };
    DbObject* fresh = role(master(), QStringLiteral("FOLHA"));
    fresh->description = QStringLiteral("Usuários da folha");
    role(target(), QStringLiteral("VELHO"));
    Grant* old = grant(target(), QStringLiteral("VELHO"), QStringLiteral("T"), {Privilege::Select});
    Grant* added = grant(master(), QStringLiteral("FOLHA"), QStringLiteral("T"), {Privilege::Select});
    added->exists = false;

    createRoles(comparer);
    alterRoles(comparer);
    revokeGrants(comparer);
    createGrants(comparer);
    dropRoles(comparer);
    EXPECT_EQ(texts(), (QStringList{"/* Creating roles */", "CREATE ROLE FOLHA", "COMMENT ON ROLE FOLHA IS\r\n'Usuários da folha'",
                                    "\r\n", "/* DROP: -- GRANT SELECT ON T TO VELHO */", "REVOKE SELECT ON T FROM VELHO",
                                    "/* Create(Add) Crant */", "GRANT SELECT ON T TO FOLHA", "\r\n", "/* Dropping roles */",
                                    "DROP ROLE VELHO", "\r\n"}));
    EXPECT_TRUE(old->getExists());
}

TEST_F(Ctr, GrantCategories)
{
    Grant* plain = grant(target(), QStringLiteral("A"), QStringLiteral("T"), {Privilege::Select});
    Grant* objGrant = grant(target(), QStringLiteral("B"), QStringLiteral("T"), {Privilege::Select});
    objGrant->category = Category::ObjGrant;
    comparer.compareObjects.remove(Category::ObjGrant);
    comparer.compareObjects.remove(Category::RoleGrant);
    comparer.compareObjects.remove(Category::UserGrant);
    revokeGrants(comparer);
    ASSERT_EQ(exec.statementCount(), 2);
    EXPECT_EQ(exec.statement(1)->text(), plain->dropSql());
}

// The generated order for a changed key runs on a real database.
TEST_F(Ctr, TheKeyChangeRunsOnFirebird)
{
    EngineDatabase db;
    db.exec(QStringLiteral("CREATE TABLE CLIENTES (ID INTEGER NOT NULL, EMPRESA INTEGER NOT NULL, "
                           "CONSTRAINT PK_CLIENTES PRIMARY KEY (ID))"));
    db.exec(QStringLiteral("CREATE TABLE PEDIDOS (CLIENTE INTEGER, EMPRESA INTEGER, "
                           "CONSTRAINT FK_PEDIDOS FOREIGN KEY (CLIENTE) REFERENCES CLIENTES)"));
    Constraint* mpk = constraint(master(), QStringLiteral("PK_CLIENTES"), Constraint::PrimaryKey, QStringLiteral("CLIENTES"), {"ID", "EMPRESA"});
    Constraint* tpk = constraint(target(), QStringLiteral("PK_CLIENTES"), Constraint::PrimaryKey, QStringLiteral("CLIENTES"), {"ID"});
    Constraint* mfk = constraint(master(), QStringLiteral("FK_PEDIDOS"), Constraint::ForeignKey, QStringLiteral("PEDIDOS"), {"CLIENTE", "EMPRESA"});
    mfk->referencedTable = QStringLiteral("CLIENTES");
    mfk->deleteRule = Constraint::Cascade;
    Constraint* tfk = constraint(target(), QStringLiteral("FK_PEDIDOS"), Constraint::ForeignKey, QStringLiteral("PEDIDOS"), {"CLIENTE"});
    tfk->referencedTable = QStringLiteral("CLIENTES");
    pair(mpk, tpk);
    pair(mfk, tfk);
    addDependency(&target(), tfk, tpk);
    // Only the key changes: the foreign key goes with it and comes back as the master has it.
    mfk->columns = QStringList{"CLIENTE", "EMPRESA"};

    dropConstraints(comparer);
    createConstraints(comparer);
    auto connection = db.connect();
    connection->setConnected(false);
    exec.setConnection(connection.get());
    QStringList errors;
    exec.onErrorMessage = [&errors](const QString& t) { errors << t; };
    ASSERT_TRUE(exec.executeScript()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) AS V FROM RDB$INDEX_SEGMENTS S JOIN RDB$RELATION_CONSTRAINTS C "
                                      "ON C.RDB$INDEX_NAME = S.RDB$INDEX_NAME WHERE C.RDB$CONSTRAINT_NAME = 'PK_CLIENTES'"))
                  .toInt(),
              2);
    EXPECT_EQ(db.value(QStringLiteral("SELECT RDB$DELETE_RULE AS V FROM RDB$REF_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = 'FK_PEDIDOS'"))
                  .toString()
                  .trimmed(),
              QStringLiteral("CASCADE"));
}
