// Versions of shipped program files: Windows images built here byte by byte, and XML files.
#include <gtest/gtest.h>

#include "FileVersion.h"

#include <QtEndian>

#include <stdexcept>

namespace {

void put16(QByteArray& b, int at, quint16 v) { qToLittleEndian(v, b.data() + at); }
void put32(QByteArray& b, int at, quint32 v) { qToLittleEndian(v, b.data() + at); }

// A minimal image with one resource section; with a version, a version resource holding it.
QByteArray image(bool plus, std::optional<quint64> version)
{
    const int optionalSize = plus ? 240 : 224;
    const int table = 0x40 + 24 + optionalSize;
    const int rsrcSize = 0x58 + 92;
    QByteArray b(0x200 + rsrcSize, '\0');
    put16(b, 0, 0x5A4D);
    put32(b, 0x3C, 0x40);
    put32(b, 0x40, 0x00004550);
    put16(b, 0x44, plus ? 0x8664 : 0x14C);
    put16(b, 0x46, 1);
    put16(b, 0x54, quint16(optionalSize));
    const int optional = 0x58;
    put16(b, optional, plus ? 0x20B : 0x10B);
    const int dirs = optional + (plus ? 112 : 96);
    put32(b, dirs - 4, 16);
    if (version) {
        put32(b, dirs + 16, 0x1000);
        put32(b, dirs + 20, quint32(rsrcSize));
    }
    b.replace(table, 5, ".rsrc");
    put32(b, table + 8, quint32(rsrcSize));
    put32(b, table + 12, 0x1000);
    put32(b, table + 16, quint32(rsrcSize));
    put32(b, table + 20, 0x200);
    const int r = 0x200;
    put16(b, r + 14, 1);  // root: one id entry, RT_VERSION -> type directory
    put32(b, r + 16, 16);
    put32(b, r + 20, 0x80000018u);
    put16(b, r + 0x18 + 14, 1);  // type directory -> name directory
    put32(b, r + 0x18 + 16, 1);
    put32(b, r + 0x18 + 20, 0x80000030u);
    put16(b, r + 0x30 + 14, 1);  // name directory -> data entry
    put32(b, r + 0x30 + 16, 1046);
    put32(b, r + 0x30 + 20, 0x48);
    put32(b, r + 0x48, 0x1000 + 0x58);
    put32(b, r + 0x4C, 92);
    const int v = r + 0x58;
    put16(b, v, 92);
    put16(b, v + 2, 52);
    const char16_t key[] = u"VS_VERSION_INFO";
    for (int i = 0; i < 16; ++i)
        put16(b, v + 6 + 2 * i, quint16(key[i]));
    put32(b, v + 40, 0xFEEF04BDu);
    put32(b, v + 44, 0x10000);
    put32(b, v + 48, quint32(version.value_or(0) >> 32));
    put32(b, v + 52, quint32(version.value_or(0)));
    return b;
}

constexpr quint64 ver(quint64 a, quint64 b, quint64 c, quint64 d) { return a << 48 | b << 32 | c << 16 | d; }

TEST(FileVersion, WindowsImages)
{
    EXPECT_EQ(PeFileVersion(image(false, ver(1, 2, 3, 4))), ver(1, 2, 3, 4));
    EXPECT_EQ(PeFileVersion(image(true, ver(10, 0, 5, 7))), ver(10, 0, 5, 7));
    EXPECT_EQ(PeFileVersion(image(false, std::nullopt)), 0u);  // no version resource
    EXPECT_EQ(PeFileVersion(image(true, std::nullopt)), 0u);

    struct Broken {
        const char* what;
        std::function<void(QByteArray&)> damage;
    };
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
        QByteArray b = image(false, ver(1, 2, 3, 4));
        c.damage(b);
        EXPECT_THROW(PeFileVersion(b), std::runtime_error) << c.what;
    }
}

TEST(FileVersion, XmlVerAttribute)
{
    EXPECT_EQ(XmlFileVersion("<?xml version=\"1.0\"?><pacote VER=\"1.2.3.4\"><x/></pacote>"),
              1ull * (1ull << 48) + 2ull * (1ull << 32) + 3ull * (1ull << 16) + 4ull);
    EXPECT_EQ(XmlFileVersion("<a VER=\"32767.65535.32767.65535\"/>"), ver(32767, 65535, 32767, 65535));
    for (const char* bad : {"<a VER=\"1.2.3\"/>", "<a VER=\"1.2.x.4\"/>", "<a VER=\"1.2.0x3.4\"/>", "<a/>",
                            "<a VER=\"32768.0.0.0\"/>", "<a VER=\"1.0.32768.0\"/>", "<a VER=\"1.-2.3.4\"/>", ""})
        EXPECT_THROW(XmlFileVersion(bad), std::runtime_error) << bad;
}

}  // namespace
