#pragma once
// Reading a file the user named, or one in a folder others share (a time card, an accounting
// table, a data set saved by the program), and saying in the clerk's words why it was not.

#include <QByteArray>
#include <QString>

#include <optional>

namespace vcl {

// Opened without blocking (a pipe at the name would hold the program for good), taken only when
// the open handle is a plain file of at most `limit` bytes (the most its format can hold).
// ownOnly: the program's own file, taken only when it is this user's, not a link, with no other
// name. The bytes, or nothing with the refusal in *error (in Portuguese, naming the file).
std::optional<QByteArray> readPlainFile(const QString& path, qint64 limit, QString* error, bool ownOnly = false);

// The system's reason (errno) in the clerk's language: the C library says it in English whatever
// the locale the program runs under.
QString systemReason(int error);

// A size as the clerk reads it: "512 bytes", "40,0 KB", "1,5 MB", "2,3 GB".
QString readableSize(quint64 bytes);

}  // namespace vcl
