#pragma once
// The components that tie the engine together: a structure container holds the object collection
// of one database, an extractor fills it, and a comparer links a master and a target structure
// with their extractors and an executor. References between them clear themselves when the other
// component goes away.

#include "compare/MessageStore.h"
#include "compare/ObjectCollection.h"
#include "compare/Options.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <memory>

namespace cmp {

class Extractor;
class ScriptExecutor;

class DatabaseStructure : public QObject {
    Q_OBJECT
public:
    explicit DatabaseStructure(QObject* parent = nullptr);
    ~DatabaseStructure() override;

    ObjectCollection& objs() { return *m_objs; }
    Extractor* extractor() const { return m_extractor; }
    void clear() { m_objs->clear(); }

private:
    friend class Extractor;
    std::unique_ptr<ObjectCollection> m_objs;
    QPointer<Extractor> m_extractor;  // the extractor that fills it
};

class Extractor : public QObject {
    Q_OBJECT
public:
    explicit Extractor(QObject* parent = nullptr) : QObject(parent) {}

    ProgressHandler onProgressUpdate;
    LogHandler onLogNextLine;
    ErrorHandler onErrorMessage;
    StageHandler onExtractStage;  // nothing in the program listens; raised all the same
    bool showFullLog = true;
    Categories compareObjects;

    DatabaseStructure* structure() const { return m_structure; }
    void setStructure(DatabaseStructure* structure);
    MessageStore& messages() { return m_messages; }

    void progressUpdate(int value, int maximum);
    void extractStage(int code, const QString& text, int maximum, int position);
    // To the handler, and kept as an error message.
    void errorMessage(const QString& text);
    // Reads the database into the structure; false after reporting failures.
    virtual bool extractDatabase();

private:
    QPointer<DatabaseStructure> m_structure;
    MessageStore m_messages;
};

class Comparer : public QObject {
    Q_OBJECT
public:
    explicit Comparer(QObject* parent = nullptr);
    ~Comparer() override;

    LogHandler onLogNextLine;
    ProgressHandler onProgressUpdate;
    ErrorHandler onErrorMessage;
    Categories compareObjects;
    // One line per data-changing conversion the domain and column steps wrote.
    QStringList conversions;
    // The target's tables ("T") and columns ("T.C") the master lacks that may go with their values:
    // any other one that holds a value is refused, not dropped.
    QSet<QString> discardable;
    // One line per discardable table or column that held values, which the script drops with them:
    // "tabela T (n linhas)", "coluna C da tabela T (n linhas com valor)".
    QStringList discarded;
    // One line per column the master lacks that the script drops without the discard list naming
    // it, since it held nothing: "coluna C da tabela T (vazia)", or "(calculada)".
    QStringList removedWithoutValues;

    DatabaseStructure* masterStructure() const { return m_master; }
    DatabaseStructure* targetStructure() const { return m_target; }
    void setMasterStructure(DatabaseStructure* structure);
    void setTargetStructure(DatabaseStructure* structure);
    Extractor* masterExtractor() const { return m_masterExtractor; }
    Extractor* targetExtractor() const { return m_targetExtractor; }
    void setMasterExtractor(Extractor* e) { m_masterExtractor = e; }
    void setTargetExtractor(Extractor* e) { m_targetExtractor = e; }

    // The assigned executor, or one of the comparer's own when none is assigned.
    ScriptExecutor* executor();
    void setExecutor(ScriptExecutor* executor);

    bool showFullLog() const { return m_showFullLog; }
    void setShowFullLog(bool on);

    ConnectionOptions& connectionOptions() { return m_connection; }
    ServerOptions& serverOptions() { return m_server; }

    ObjectCollection* masterObjs() const { return m_master ? &m_master->objs() : nullptr; }
    ObjectCollection* targetObjs() const { return m_target ? &m_target->objs() : nullptr; }
    void linkStructures();
    // A step of that category runs: it is compared and both structures are there.
    bool compares(Category category) const { return compareObjects.has(category) && masterObjs() && targetObjs(); }

    // Extracts both structures; compares only when that succeeded.
    bool extractAndCompare();
    virtual bool extractStructures() { return false; }
    virtual void compareStructures() {}

    QString quoteName(const QString& name) const;
    void logNextLine(const QString& text);
    void errorMessage(const QString& text);

private:
    void setStructure(QPointer<DatabaseStructure>& slot, DatabaseStructure* structure, Side side);

    QPointer<DatabaseStructure> m_master, m_target;
    QPointer<Extractor> m_masterExtractor, m_targetExtractor;
    QPointer<ScriptExecutor> m_executor;
    std::unique_ptr<ScriptExecutor> m_ownExecutor;
    bool m_showFullLog = true;
    ConnectionOptions m_connection;
    ServerOptions m_server;
};

// A drop step: every target object of the list that the master lacks and that still exists is
// dropped (what depends on it first), under the heading.
void dropTargetOnly(Comparer& comparer, ObjectList ObjectCollection::*list, const QString& heading);
// A create step: every master object of the list that the target lacks and that does not exist
// yet is created (what it needs first), under the heading, with its description.
void createMasterOnly(Comparer& comparer, ObjectList ObjectCollection::*list, const QString& heading);

}  // namespace cmp
