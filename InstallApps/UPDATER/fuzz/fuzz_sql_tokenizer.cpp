// The tokenizer over any text: every call of nextToken ends, and the text ends in Eof.
#include "FuzzInput.h"

#include "compare/SqlTokenizer.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    cmp::SqlTokenizer tokenizer;
    tokenizer.setSource(fuzz::text(data, size));
    // Each token takes at least one character, so more tokens than characters means it is stuck.
    for (std::size_t n = 0; tokenizer.nextToken() != cmp::tok::Eof; ++n)
        if (n > 2 * size + 16)
            std::abort();
    return 0;
}
