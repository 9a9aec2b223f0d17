// A stored code shown in a grid, printed on a report and typed back, all through one edit mask.
#include "core/EditMask.h"

#include <gtest/gtest.h>

#include <vector>

using vcl::EditMask;

namespace {

struct ShowCase {
    const char* delphi;
    const char* stored;
    const char* display;  // laid on the positions as stored, empty positions as spaces
    const char* print;    // each position takes the next character it accepts
};

const std::vector<ShowCase> kShows = {
    {"99\\-99999;0;_", "3550308", "35-50308", "35-50308"},
    {"99\\-99999;0;_", "35-50308", "35-50308", "35-50308"},  // the literal is taken over
    {"99\\-99999;0;_", "35.50308", "35-.5030", "35-50308"},  // a stray separator
    {"99\\-99999;0;_", "123", "12-3    ", "12-3    "},
    {"99\\-99999;0;_", "", "  -     ", ""},
    {"99\\-99999;0;_", "   ", "  -     ", ""},
    {"999\\.999\\.999\\-99;0;_", "529.982.247-25", "529.982.247-25", "529.982.247-25"},
    {">LL;0;_", "s1p", "S1", "SP"},
    {"#999;0;_", "-12a3", "-12a", "-123"},
    {"AA;0;_", "a-1", "a-", "a1"},
    {"", "abc", "abc", "abc"},
};

TEST(EditMask, DisplayKeepsTheStoredLayoutWhilePrintingSkipsWhatDoesNotFit)
{
    for (const auto& c : kShows) {
        const EditMask mask{QString::fromLatin1(c.delphi)};
        const QString stored = QString::fromLatin1(c.stored);
        EXPECT_EQ(mask.displayText(stored), QString::fromLatin1(c.display)) << c.delphi << " " << c.stored;
        EXPECT_EQ(mask.printText(stored), QString::fromLatin1(c.print)) << c.delphi << " " << c.stored;
    }
}

struct StripCase {
    const char* delphi;
    const char* typed;
    const char* stored;
};

TEST(EditMask, StrippedTextDropsLiteralsAndBlanksWhereverTheyAre)
{
    const std::vector<StripCase> cases = {
        {"99\\-99999;0;_", "33-04558", "3304558"},
        {"99\\-99999;0;_", "3304558", "3304558"},  // typed without the separator
        {"99\\-99999;0;_", "12-345__", "12345"},
        {"999\\.999\\.999\\-99;0;_", " 529.982.247-25 ", "52998224725"},
        {"", " abc_ ", "abc_"},  // no mask: only the outer blanks go
    };
    for (const auto& c : cases) {
        const EditMask mask{QString::fromLatin1(c.delphi)};
        EXPECT_EQ(mask.strippedText(QString::fromLatin1(c.typed)), QString::fromLatin1(c.stored))
            << c.delphi << " " << c.typed;
    }
}

}  // namespace
