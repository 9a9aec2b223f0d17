#pragma once
// The one entry point every fuzz target defines: libFuzzer calls it with generated inputs, and
// the replay program with each file of a seed corpus. A target must neither crash nor hang on any
// input; refusing it with an exception of the code's own kind is fine.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

inline QByteArray bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline QString text(const std::uint8_t* data, std::size_t size) { return QString::fromUtf8(bytes(data, size)); }

}  // namespace fuzz
