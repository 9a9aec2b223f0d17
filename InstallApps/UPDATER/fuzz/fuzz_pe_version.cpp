// The version reader of Windows images over any bytes: a version, 0, or a refusal.
#include "FuzzInput.h"

#include "FileVersion.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        PeFileVersion(fuzz::bytes(data, size));
    } catch (const std::runtime_error&) {
        // malformed: refused, as it should be
    }
    return 0;
}
