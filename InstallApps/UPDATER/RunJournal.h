#pragma once
// A file beside the live database that one update run holds locked from its first step to its
// end, and in which it notes while it has taken the live database out of use (read-only, shut
// down). A second run finds it locked and stops; a run killed before it gave the database back
// leaves the note, and the next start of the Updater or of the program gives the database back.

#include <QString>

class TRunJournal {
public:
    TRunJournal() = default;
    ~TRunJournal();  // the lock goes with the process, the note stays until Clear
    TRunJournal(const TRunJournal&) = delete;
    TRunJournal& operator=(const TRunJournal&) = delete;

    // "<live database>.atualizacao"
    static QString PathFor(const QString& liveDatabase);
    // Takes the lock; false when another process holds it (a run is working: `error` empty) or the
    // file cannot be made (`error` says why).
    bool Acquire(const QString& liveDatabase, QString* error = nullptr);
    // A run took the live database out of use and did not give it back.
    bool Marked() const;
    // The live database was read-only before the run (the office's closed year): the notes say
    // so, and it is given back read-only.
    void NoteReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // What a note left by an earlier run says of that.
    bool ReadOnlyBefore() const;
    // Written to disk before the live database is taken out of use ...
    void Mark();
    // ... and, once the new file took the live one's place, that the database is the new release.
    void MarkSwapped();
    // ... and removed once it is back in use.
    void Clear();
    // The run ended with the live database in use: the file itself goes, with the lock.
    void Remove(const QString& liveDatabase);

private:
    void write(const char* note);

    int m_fd = -1;
    bool m_readOnly = false;
};

// What a run is told while another one holds the database's note (a second administrator, or a
// second window): its own work would wait on the first run's copy.
QString UpdateInProgressRefusal(const QString& liveDatabase);
