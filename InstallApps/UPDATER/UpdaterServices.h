#pragma once
// The database work of the modes, as the program does it.

#include "IBRestMain.h"
#include "UpdateRun.h"

#include <QSet>

#include <memory>

class TEngineRun;

// The comparison engine's part of the run, as far as the engine offers it.
class TEngineSchemaUpgrade : public TSchemaUpgrade {
public:
    TEngineSchemaUpgrade();
    ~TEngineSchemaUpgrade() override;
    // Empties the procedure and trigger bodies of the database named (all when `names` is empty);
    // a selectable procedure keeps a SUSPEND.
    void EmptyBodies(const QString& database, const TFbLogin& login, const QSet<QString>& names = {});
    bool Upgrade(const QString& reference, const QString& target, const TFbLogin& login, QStringList& script) override;
    bool Matches(const QString& reference, const QString& target, const TFbLogin& login) override;
    void ReadReferenceAhead(const QString& reference, const TFbLogin& login) override;
    void ReadTargetAhead(const QString& source, const TFbLogin& login) override;
    void ForgetTargetAhead() override;

private:
    // A run over the reference and the target: the one read ahead when it read that reference.
    std::unique_ptr<TEngineRun> NewRun(const QString& reference, const QString& target, const TFbLogin& login, bool followed);

    std::unique_ptr<TEngineRun> m_ahead;
};

class TUpdaterServices : public TUpdaterOperations {
public:
    void CheckService(TIBRestMainForm& form) override;
    void RunUpdate(TIBRestMainForm& form) override;
    QString SearchServer(TIBRestMainForm& form) override;

private:
    TEngineSchemaUpgrade m_upgrade;
};
