#pragma once
// The database work of the modes, as the program does it.

#include "IBRestMain.h"
#include "UpdateRun.h"

#include <QSet>

// The comparison engine's part of the run, as far as the engine offers it.
class TEngineSchemaUpgrade : public TSchemaUpgrade {
public:
    // Empties the procedure and trigger bodies of the database named (all when `names` is empty);
    // a selectable procedure keeps a SUSPEND.
    void EmptyBodies(const QString& database, const TFbLogin& login, const QSet<QString>& names = {});
    bool Upgrade(const QString& reference, const QString& target, const TFbLogin& login, QStringList& script) override;
    bool Matches(const QString& reference, const QString& target, const TFbLogin& login) override;
};

class TUpdaterServices : public TUpdaterOperations {
public:
    void CheckService(TIBRestMainForm& form) override;
    void RunUpdate(TIBRestMainForm& form) override;
    QString SearchServer(TIBRestMainForm& form) override;

private:
    TEngineSchemaUpgrade m_upgrade;
};
