// Versions of shipped program files: Windows images built here byte by byte, and XML files.
#include <gtest/gtest.h>

#include "FileVersion.h"
#include "support/PeImage.h"

#include <QtEndian>

#include <stdexcept>

namespace {

using updatertest::image;
using updatertest::put16;
using updatertest::put32;

// Packs four 16-bit parts with the first on top, so versions compare as plain numbers: ver(1, 2,
// 3, 4) is 0x0001000200030004. Nothing is masked, so a part above 65535 would spill into the one
// before it.
constexpr quint64 ver(quint64 a, quint64 b, quint64 c, quint64 d) { return a << 48 | b << 32 | c << 16 | d; }

TEST(FileVersion, WindowsImages)
{
    EXPECT_EQ(PeFileVersion(image(false, ver(1, 2, 3, 4))), ver(1, 2, 3, 4));
    EXPECT_EQ(PeFileVersion(image(true, ver(10, 0, 5, 7))), ver(10, 0, 5, 7));
    // An image without a version is a normal answer, 0; only a damaged one throws, as the cases
    // below require.
    EXPECT_EQ(PeFileVersion(image(false, std::nullopt)), 0u);  // no version resource
    EXPECT_EQ(PeFileVersion(image(true, std::nullopt)), 0u);

    struct Broken {
        const char* what;
        std::function<void(QByteArray&)> damage;
    };
    // The offsets fit the layout that image(false, ...) builds, so a change to that builder means
    // working them out again.
    const Broken broken[] = {
        {"truncated in the resource data", [](QByteArray& b) { b.truncate(0x220); }},
        {"truncated in the headers", [](QByteArray& b) { b.truncate(0x60); }},
        {"PE header offset out of range", [](QByteArray& b) { put32(b, 0x3C, 0x7FFFFFF0u); }},
        {"not an image", [](QByteArray& b) { put16(b, 0, 0x4B50); }},
        {"resource outside every section", [](QByteArray& b) { put32(b, 0x58 + 96 + 16, 0x9000); }},
        {"subdirectory offset past the resources", [](QByteArray& b) { put32(b, 0x200 + 20, 0x8000FFF0u); }},
        {"version data pointing past the file", [](QByteArray& b) { put32(b, 0x200 + 0x48, 0x1000 + 0x5000); }},
        {"section table past the end", [](QByteArray& b) { put16(b, 0x46, 0x7FFF); }},
    };
    for (const Broken& c : broken) {
        // Each case damages a fresh image, so one fault cannot hide behind the previous one.
        QByteArray b = image(false, ver(1, 2, 3, 4));
        c.damage(b);
        EXPECT_THROW(PeFileVersion(b), std::runtime_error) << c.what;
    }
}

TEST(FileVersion, XmlVerAttribute)
{
    EXPECT_EQ(XmlFileVersion("<?xml version=\"1.0\"?><pacote VER=\"1.2.3.4\"><x/></pacote>"),
              1ull * (1ull << 48) + 2ull * (1ull << 32) + 3ull * (1ull << 16) + 4ull);
    // These are the largest parts accepted: the first and third stop at 32767, the second and
    // fourth at 65535. The list below has 32768 refused in both narrower places.
    EXPECT_EQ(XmlFileVersion("<a VER=\"32767.65535.32767.65535\"/>"), ver(32767, 65535, 32767, 65535));
    // Too few parts, letters, hexadecimal, a minus sign, a missing attribute and an empty document
    // all throw; none is read as version 0.
    for (const char* bad : {"<a VER=\"1.2.3\"/>", "<a VER=\"1.2.x.4\"/>", "<a VER=\"1.2.0x3.4\"/>", "<a/>",
                            "<a VER=\"32768.0.0.0\"/>", "<a VER=\"1.0.32768.0\"/>", "<a VER=\"1.-2.3.4\"/>", ""})
        EXPECT_THROW(XmlFileVersion(bad), std::runtime_error) << bad;
}

}  // namespace
