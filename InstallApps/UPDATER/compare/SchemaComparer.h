#pragma once
// The comparer the Updater runs: extracts the target (the working copy) and then the master (the
// shipped reference), pairs their objects by key and writes the upgrade script through the kinds'
// steps in one fixed order, so that what an object needs is created before it and what depends on
// an object is dropped or emptied before it goes.

#include "compare/Structure.h"

namespace cmp {

class SchemaComparer : public Comparer {
    Q_OBJECT
public:
    explicit SchemaComparer(QObject* parent = nullptr);

    bool extractStructures() override;
    void compareStructures() override;
    // Reads the master before the target is known (its database must not change until then): the
    // next extractStructures() reads only the target. False when the comparer is not set up.
    bool extractMasterAhead();
    // Reads the target from the database its connection names now, before the comparison: the
    // next extractStructures() takes that reading as the target's. The caller points the
    // connection at the database compared (a copy of the one read, unchanged since) and has the
    // target structure adopt its facts first. False when the comparer is not set up.
    bool extractTargetAhead();

    // The extractors' messages of the last extraction; an error means it failed.
    MessageStore& messages() { return m_messages; }
    bool extractSucceeded() const { return m_extractSucceeded; }
    // False when the last comparison refused a change or a step failed: the script must not run.
    bool compareSucceeded() const { return m_compareSucceeded; }

    // Pairs every object (and table and view column) with the same-key object of the other side.
    void pairObjects();
    // Before the steps: an object exists when the target database has it.
    void markExisting();

private:
    bool extractSide(Extractor* extractor, DatabaseStructure* structure, const char* extractorName,
                     const char* structureName);
    bool checkSetup(Extractor* extractor, DatabaseStructure* structure, const char* extractorName,
                    const char* structureName);
    void writeScriptHeader();
    void compareDatabaseCharset();
    void runSteps();
    void fail() { m_compareSucceeded = false; }

    MessageStore m_messages;
    bool m_extractSucceeded = true;
    bool m_compareSucceeded = true;
    bool m_masterAhead = false;
    bool m_targetAhead = false;
};

}  // namespace cmp
