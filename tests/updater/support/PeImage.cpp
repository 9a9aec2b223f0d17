/*
 * Builds in memory a small Windows image with one resource section. The headers fill the first
 * 0x200 bytes and the section follows them, but is mapped at RVA 0x1000, so a reader must go
 * through the section table to find the version.
 */
#include "PeImage.h"

#include <QtEndian>

namespace updatertest {

// No range check: both bytes from `at` on must already exist in the array.
void put16(QByteArray& b, int at, quint16 v) { qToLittleEndian(v, b.data() + at); }
void put32(QByteArray& b, int at, quint32 v) { qToLittleEndian(v, b.data() + at); }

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
    // Without a version this directory entry stays zero: the resource bytes are still written
    // below, but the headers do not point to them.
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
    // The high bit marks a subdirectory; 0x18 is its offset in the section, after a 16-byte header
    // and one 8-byte entry.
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
    // High half first: 0x0001000200030004 is stored as 0x00010002, then 0x00030004.
    put32(b, v + 48, quint32(version.value_or(0) >> 32));
    put32(b, v + 52, quint32(version.value_or(0)));
    return b;
}

}  // namespace updatertest
