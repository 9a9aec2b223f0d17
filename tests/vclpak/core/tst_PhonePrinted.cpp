// A telephone on paper: the area code of its own column, or the one stored in front of the number,
// in parentheses; the number with the hyphen before the last four.
#include "core/PhonePrinted.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct PhoneCase {
    const char* areaCode;
    const char* stored;
    const char* printed;
};

TEST(PhonePrinted, PrintsTheAreaCodeOnceWhereverItWasStored)
{
    const std::vector<PhoneCase> cases = {
        // the number apart from its area code, as the forms store it
        {"11", "31415926", "(11) 3141-5926"},
        {"011 ", "987654321", "(11) 98765-4321"},
        {"", "31415926", "3141-5926"},
        {"  ", "987654321", "98765-4321"},
        {"11", "3141-5926", "(11) 3141-5926"},
        {"11", "3141592", "(11) 314-1592"},
        {"11", "", ""},
        {"11", "   ", ""},
        // the area code stored inside the number: ten digits, a mobile's eleven
        {"11", "1131415926", "(11) 3141-5926"},
        {"", "1131415926", "(11) 3141-5926"},
        {"011", "11931415926", "(11) 93141-5926"},
        {"", "11931415926", "(11) 93141-5926"},
        {"", "(11) 3141-5926", "(11) 3141-5926"},
        {"", "1187654321", "(11) 8765-4321"},
        // the number's own area code is the one it is reached at
        {"21", "1131415926", "(11) 3141-5926"},
        // no area code in front: a toll-free number, a zero where an area code has none
        {"", "08001234567", "0800123-4567"},
        {"", "1031415926", "103141-5926"},
        {"11", "1101234567", "(11) 110123-4567"},
        {"", "11831415926", "1183141-5926"},
    };
    for (const PhoneCase& c : cases)
        EXPECT_EQ(vcl::phonePrinted(QString::fromUtf8(c.areaCode), QString::fromUtf8(c.stored)),
                  QString::fromUtf8(c.printed))
            << '"' << c.areaCode << "\", \"" << c.stored << '"';
}

}  // namespace
