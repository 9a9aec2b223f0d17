// Delphi edit masks read as the forms write them, turned into Qt input masks and field texts.
#include <gtest/gtest.h>

#include "core/EditMask.h"

using vcl::EditMask;

namespace {

struct TranslationCase {
    const char* delphi;
    const char* qt;
    bool savesLiterals;
    char blank;
    int inputWidth;
};

// Delphi's '0' (digit required) and '9' (digit optional) are Qt's '9' and '0'.
const std::vector<TranslationCase> kTranslations = {
    {"99\\-99999;0;_", "00-00000;_", false, '_', 7},
    {"999\\.999\\.999\\-99;0;_", "000.000.000-00;_", false, '_', 11},
    {"99\\.999\\.999\\/9999\\-99;0;_", "00.000.000/0000-00;_", false, '_', 14},
    {"99\\.999\\.99999\\/99;0;_", "00.000.00000/00;_", false, '_', 12},
    {"999\\.99999\\.99\\.9;0;_", "000.00000.00.0;_", false, '_', 11},
    {"!99/99/9999;1;_", "00/00/0000;_", true, '_', 8},
    {"!9999;0;_", "0000;_", false, '_', 4},
    {">LL", ">AA;_", true, '_', 2},
    {"9999-9/99", "0000-0/00;_", true, '_', 7},
    {"00:00;1; ", "99:99; ", true, ' ', 4},
    {"<ll>LL<>cC", "<aa>AA!xX;_", true, '_', 6},
    {"Aa#;1;*", "Nn#;*", true, '*', 3},
    {"\\A\\9_0", "\\A\\9 9;_", true, '_', 1},   // escaped codes and '_' are literals
    {"", "", true, '_', 0},
};

TEST(EditMask, TranslatesDelphiMasksToQt)
{
    for (const auto& c : kTranslations) {
        const EditMask mask{QString::fromLatin1(c.delphi)};
        EXPECT_EQ(mask.qtInputMask(), QString::fromLatin1(c.qt)) << c.delphi;
        EXPECT_EQ(mask.savesLiterals(), c.savesLiterals) << c.delphi;
        EXPECT_EQ(mask.blank(), QChar::fromLatin1(c.blank)) << c.delphi;
        EXPECT_EQ(mask.inputWidth(), c.inputWidth) << c.delphi;
    }
}

struct TextCase {
    const char* delphi;
    const char* editText;   // as the edit shows it
    const char* fieldText;  // as the field stores it
};

const std::vector<TextCase> kTexts = {
    {"99\\-99999;0;_", "12-34567", "1234567"},
    {"99\\-99999;0;_", "12-345__", "12345"},
    {"99\\-99999;0;_", "__-_____", ""},
    {"99\\-99999;0;_", "1_-34567", "1 34567"},
    {"!99/99/9999;1;_", "01/02/2024", "01/02/2024"},
    {"!99/99/9999;1;_", "__/__/____", ""},
    {"999\\.999\\.999\\-99;0;_", "529.982.247-25", "52998224725"},
    {"9999-9/99", "2024-1/02", "2024-1/02"},
};

TEST(EditMask, FieldTextDropsLiteralsOnlyWhenTheMaskSaysSo)
{
    for (const auto& c : kTexts) {
        const EditMask mask{QString::fromLatin1(c.delphi)};
        EXPECT_EQ(mask.fieldText(QString::fromLatin1(c.editText)), QString::fromLatin1(c.fieldText))
            << c.delphi << " " << c.editText;
    }
}

TEST(EditMask, EditTextPutsTheStoredTextBackThroughTheMask)
{
    for (const auto& c : kTexts) {
        const EditMask mask{QString::fromLatin1(c.delphi)};
        EXPECT_EQ(mask.editText(QString::fromLatin1(c.fieldText)), QString::fromLatin1(c.editText))
            << c.delphi << " " << c.fieldText;
    }
    // A stored text with the literals in a mask that does not keep them, and the other way round.
    EXPECT_EQ(EditMask("99\\-99999;0;_").editText("12-34567"), "12-34567");
    EXPECT_EQ(EditMask("!99/99/9999;1;_").editText("01022024"), "01/02/2024");
    EXPECT_EQ(EditMask(">LL").editText("sp"), "SP");
}

TEST(EditMask, FormatMaskTextShowsStoredCodesForPrinting)
{
    EXPECT_EQ(vcl::FormatMaskText("99\\-99999;0;_", "1234567"), "12-34567");
    EXPECT_EQ(vcl::FormatMaskText("99\\-99999;0;_", "123"), "12-3    ");
    EXPECT_EQ(vcl::FormatMaskText("", "abc"), "abc");
}

}  // namespace
