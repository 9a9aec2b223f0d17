#pragma once
// The 64-bit version of a shipped program file: major << 48 | minor << 32 | release << 16 | build,
// the layout of a Windows version resource's fixed file information.

#include <QByteArray>
#include <QString>

// The file version of a Windows image (PE32 or PE32+): 0 when it has no version resource; every
// offset and size is checked, and a malformed image raises std::runtime_error.
quint64 PeFileVersion(const QByteArray& image);
// The version in the VER attribute of an XML file's root element ("1.2.3.4"); raises when it is
// missing, has fewer than four numbers, holds a non-decimal one, or a release or major of 32768 or more.
quint64 XmlFileVersion(const QByteArray& xml);
// By the file's extension: XML files by their VER attribute, the others as Windows images.
quint64 FileVersion64(const QString& name, const QByteArray& bytes);
quint64 GetFileVersion64(const QString& path);
