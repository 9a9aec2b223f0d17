// The VER attribute of XML program files over any bytes: a version or a refusal.
#include "FuzzInput.h"

#include "FileVersion.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        XmlFileVersion(fuzz::bytes(data, size));
    } catch (const std::runtime_error&) {
        // no usable VER: refused
    }
    return 0;
}
