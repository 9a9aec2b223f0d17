/*
 * Packs a program file's version into one 64-bit number, so that comparing two results as integers
 * compares major first and build last. The path-based entry reads the whole file into memory, the
 * extension then picks the XML or the Windows image reader, and both readers return the same
 * layout. The image reader walks headers, section table and resource tree in that order, since
 * each step supplies the offsets of the next. An image without a version resource yields 0, while
 * input that breaks the expected structure raises std::runtime_error.
 */
#include "FileVersion.h"

#include <QFile>
#include <QXmlStreamReader>

#include <optional>

#include <stdexcept>

namespace {

// Being noreturn lets a value-returning function or lambda end in this call without a return of
// its own.
[[noreturn]] void malformed(const char* what)
{
    throw std::runtime_error(std::string("imagem de programa invalida: ") + what);
}

// Little-endian reads that refuse to leave the image.
class Image {
public:
    // Only a reference is kept, so the byte array must outlive the Image.
    explicit Image(const QByteArray& bytes) : m_bytes(bytes) {}
    quint64 size() const { return quint64(m_bytes.size()); }
    // Testing the offset first keeps the subtraction from wrapping. With 100 bytes, offset 98 and
    // length 4, it compares 4 with 2 and refuses; an offset of 101 never reaches the subtraction.
    bool fits(quint64 offset, quint64 length) const { return offset <= size() && length <= size() - offset; }
    quint32 u16(quint64 offset) const { return quint32(read(offset, 2)); }
    quint32 u32(quint64 offset) const { return quint32(read(offset, 4)); }

private:
    quint64 read(quint64 offset, int n) const
    {
        if (!fits(offset, quint64(n)))
            malformed("leitura fora do arquivo");
        quint64 v = 0;
        // Starts at the highest byte, which is stored last: bytes 34 12 (hex) give 0x12, then
        // 0x1234.
        for (int i = n - 1; i >= 0; --i)
            v = v << 8 | quint8(m_bytes.at(qsizetype(offset) + i));
        return v;
    }
    const QByteArray& m_bytes;
};

}  // namespace

quint64 PeFileVersion(const QByteArray& bytes)
{
    const Image img(bytes);
    if (img.u16(0) != 0x5A4D)  // "MZ"
        malformed("sem cabecalho MZ");
    const quint64 pe = img.u32(0x3C);
    if (img.u32(pe) != 0x00004550)  // "PE\0\0"
        malformed("sem assinatura PE");
    // Kept in 64 bits, so adding to a 32-bit offset taken from the file cannot wrap past the
    // bounds checks.
    const quint64 coff = pe + 4;
    const quint32 sections = img.u16(coff + 2);
    const quint32 optionalSize = img.u16(coff + 16);
    const quint64 optional = coff + 20;
    const quint32 magic = img.u16(optional);
    if (magic != 0x10B && magic != 0x20B)
        malformed("cabecalho opcional desconhecido");
    // PE32+ has wider fields before the directory count, hence the later position.
    const quint64 dirCountAt = optional + (magic == 0x10B ? 92 : 108);
    const quint64 dirs = dirCountAt + 4;
    if (dirs - optional > optionalSize)
        malformed("cabecalho opcional curto");
    const quint32 dirCount = img.u32(dirCountAt);
    // The resource directory is the third entry, index 2, so three entries of 8 bytes must be both
    // declared and inside the optional header.
    if (dirCount < 3 || dirs + 3 * 8 - optional > optionalSize)
        return 0;  // no resource directory
    const quint32 resourceRva = img.u32(dirs + 2 * 8);
    const quint32 resourceSize = img.u32(dirs + 2 * 8 + 4);
    if (resourceRva == 0 || resourceSize == 0)
        return 0;
    // The section table starts where the declared size of the optional header ends, not after the
    // last field read here.
    const quint64 table = optional + optionalSize;
    if (!img.fits(table, quint64(sections) * 40))
        malformed("tabela de secoes fora do arquivo");
    // An address of the image as an offset of the file, wherever a section holds it.
    auto fileOffset = [&](quint64 rva, quint64 length) -> quint64 {
        for (quint32 i = 0; i < sections; ++i) {
            const quint64 s = table + quint64(i) * 40;
            const quint64 va = img.u32(s + 12), raw = img.u32(s + 16), pointer = img.u32(s + 20);
            // The raw size decides, because only those bytes exist in the file. With va 0x3000,
            // raw 0x400 and pointer 0x1200, address 0x3010 becomes offset 0x1210.
            if (rva >= va && rva - va < raw) {
                if (length > raw - (rva - va) || !img.fits(pointer + (rva - va), length))
                    malformed("dados fora da secao");
                return pointer + (rva - va);
            }
        }
        malformed("endereco fora das secoes");
    };
    const quint64 root = fileOffset(resourceRva, 16);
    // Entry `id` of a resource directory (the first one when id is 0): its offset field, or none.
    auto entry = [&](quint64 dir, quint32 id, bool wantDirectory) -> std::optional<quint64> {
        const quint32 named = img.u16(dir + 12), ids = img.u16(dir + 14);
        for (quint32 i = 0; i < named + ids; ++i) {
            const quint64 e = dir + 16 + quint64(i) * 8;
            const quint32 name = img.u32(e), to = img.u32(e + 4);
            // Named entries come before numbered ones, so a search by number skips the first
            // `named` slots.
            if (id != 0 && (i < named || name != id))
                continue;
            // The high bit of the offset field marks a subdirectory; the remaining 31 bits count
            // from the start of the resource directory.
            if (bool(to & 0x80000000u) != wantDirectory)
                malformed("arvore de recursos invalida");
            const quint64 relative = to & 0x7FFFFFFFu;
            if (relative >= resourceSize)
                malformed("recurso fora do diretorio");
            return fileOffset(resourceRva + relative, wantDirectory ? 16 : 16);
        }
        return std::nullopt;
    };
    const auto type = entry(root, 16, true);  // RT_VERSION
    if (!type)
        return 0;
    // Below the type, the first name and then its first language are taken, whatever their ids.
    const auto name = entry(*type, 0, true);
    if (!name)
        return 0;
    const auto data = entry(*name, 0, false);
    if (!data)
        return 0;
    const quint32 dataRva = img.u32(*data), dataSize = img.u32(*data + 4);
    if (dataSize < 40 + 52)
        malformed("recurso de versao curto");
    const quint64 info = fileOffset(dataRva, dataSize);
    // VS_VERSIONINFO: three words, the key "VS_VERSION_INFO" in UTF-16 with its zero, then aligned.
    static const char16_t key[] = u"VS_VERSION_INFO";
    // Sixteen units: the 15 characters of the key and its closing zero.
    for (int i = 0; i < 16; ++i)
        if (img.u16(info + 6 + quint64(i) * 2) != quint32(key[i]))
            malformed("recurso de versao sem VS_VERSION_INFO");
    // Three words take 6 bytes and the key 32, ending at 38; the next multiple of four is 40.
    const quint64 fixed = info + 40;
    if (img.u32(fixed) != 0xFEEF04BDu)
        malformed("informacao fixa de versao invalida");
    return quint64(img.u32(fixed + 8)) << 32 | img.u32(fixed + 12);
}

quint64 XmlFileVersion(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    // Stops at the root element or at a parse error; what follows the root's start tag is not
    // examined.
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    if (!reader.isStartElement())
        throw std::runtime_error("XML sem elemento raiz");
    const QString ver = reader.attributes().value(QStringLiteral("VER")).toString();
    const QStringList parts = ver.split(u'.');
    if (parts.size() < 4)
        throw std::runtime_error(QStringLiteral("VER invalido: '%1'").arg(ver).toStdString());
    quint64 v = 0;
    // From the right: build, release, minor, major.
    for (int i = 0; i < 4; ++i) {
        // Takes the last four fields, major first, so "9.1.2.3.4" reads as 1.2.3.4.
        const QString& text = parts.at(parts.size() - 4 + i);
        bool ok = !text.isEmpty();
        // Checked digit by digit because toULongLong alone would also accept signs and surrounding
        // blanks.
        for (QChar c : text)
            ok = ok && c >= u'0' && c <= u'9';
        const qulonglong n = ok ? text.toULongLong(&ok) : 0;
        if (!ok || n > 0xFFFF)
            throw std::runtime_error(QStringLiteral("VER invalido: '%1'").arg(ver).toStdString());
        if ((i == 0 || i == 2) && n >= 32768)
            throw std::runtime_error(QStringLiteral("VER fora do limite: '%1'").arg(ver).toStdString());
        v = v << 16 | n;
    }
    return v;
}

quint64 FileVersion64(const QString& name, const QByteArray& bytes)
{
    // Only the text after the last dot counts, in either case; a name without a dot is compared
    // whole.
    if (name.section(u'.', -1).toUpper() == QLatin1String("XML"))
        return XmlFileVersion(bytes);
    return PeFileVersion(bytes);
}

quint64 GetFileVersion64(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("%1: %2").arg(path, f.errorString()).toStdString());
    return FileVersion64(path, f.readAll());
}
