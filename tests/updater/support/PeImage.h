#pragma once
// Windows images built byte by byte, for the version reader and the program-file upload.

#include <QByteArray>

#include <optional>

namespace updatertest {

void put16(QByteArray& b, int at, quint16 v);
void put32(QByteArray& b, int at, quint32 v);

// A minimal image (PE32+ when `plus`) with one resource section; with a version, a version
// resource holding it.
QByteArray image(bool plus, std::optional<quint64> version);

}  // namespace updatertest
