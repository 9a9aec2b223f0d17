#include "dbf/UnitTabelaDBF.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/PlainFile.h"

#include <shapefil.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// ---- The upper halves of the code pages a dBASE header may mark ----

const char16_t Cp437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
const char16_t Cp850[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};
const char16_t Cp860[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E3, 0x00E0, 0x00C1, 0x00E7, 0x00EA, 0x00CA, 0x00E8, 0x00CD,
    0x00D4, 0x00EC, 0x00C3, 0x00C2, 0x00C9, 0x00C0, 0x00C8, 0x00F4, 0x00F5, 0x00F2, 0x00DA, 0x00F9,
    0x00CC, 0x00D5, 0x00DC, 0x00A2, 0x00A3, 0x00D9, 0x20A7, 0x00D3, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00D2, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
const char16_t Cp1252[128] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
    0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3,
    0x00A4, 0x00A5, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB,
    0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3,
    0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB,
    0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

// The language-driver byte of the header ("LDID/n" as shapelib reports it); null for Latin-1,
// which is also what a mark this reader does not know gives.
const char16_t* paginaDaMarca(const char* marca)
{
    if (!marca || std::strncmp(marca, "LDID/", 5) != 0)
        return nullptr;
    switch (std::atoi(marca + 5)) {
    case 0x01:
        return Cp437;
    case 0x02:
        return Cp850;
    case 0x24:
        return Cp860;
    case 0x03:
    case 0x57:
    case 0x58:
    case 0x59:
        return Cp1252;
    default:
        return nullptr;
    }
}

// ---- shapelib's file hooks over bytes in memory ----
// shapelib opens the table through FOpen and then reads through the handle it got; the bytes
// being opened are handed over in a variable of the opening thread, since the hooks carry no
// data of their own. Nothing is ever written or removed.

struct ArquivoMemoria {
    QByteArray bytes;
    SAOffset posicao = 0;
};

thread_local const QByteArray* g_abrindo = nullptr;

ArquivoMemoria* arquivo(SAFile f) { return reinterpret_cast<ArquivoMemoria*>(f); }

SAFile abre(const char* nome, const char* modo)
{
    // Only the table itself: no code-page side file, no writing.
    const size_t n = std::strlen(nome);
    const bool cpg = n >= 4 && (std::strcmp(nome + n - 4, ".cpg") == 0 || std::strcmp(nome + n - 4, ".CPG") == 0);
    if (!g_abrindo || cpg || std::strchr(modo, 'w') || std::strchr(modo, '+') || std::strchr(modo, 'a'))
        return nullptr;
    auto* f = new ArquivoMemoria{*g_abrindo, 0};
    g_abrindo = nullptr;  // one table per opening
    return reinterpret_cast<SAFile>(f);
}

SAOffset le(void* destino, SAOffset tamanho, SAOffset quantos, SAFile f)
{
    ArquivoMemoria* a = arquivo(f);
    if (tamanho == 0)
        return 0;
    const SAOffset total = SAOffset(a->bytes.size());
    const SAOffset resta = a->posicao < total ? total - a->posicao : 0;
    const SAOffset lidos = std::min(quantos, resta / tamanho);
    std::memcpy(destino, a->bytes.constData() + a->posicao, lidos * tamanho);
    a->posicao += lidos * tamanho;
    return lidos;
}

SAOffset escreve(void*, SAOffset, SAOffset, SAFile) { return 0; }

SAOffset posiciona(SAFile f, SAOffset deslocamento, int origem)
{
    ArquivoMemoria* a = arquivo(f);
    const SAOffset total = SAOffset(a->bytes.size());
    SAOffset nova = 0;
    if (origem == SEEK_SET)
        nova = deslocamento;
    else if (origem == SEEK_CUR)
        nova = a->posicao + deslocamento;
    else if (origem == SEEK_END)
        nova = total + deslocamento;
    else
        return SAOffset(-1);
    a->posicao = nova;
    return 0;
}

SAOffset posicao(SAFile f) { return arquivo(f)->posicao; }
int descarrega(SAFile) { return 0; }
int fecha(SAFile f)
{
    delete arquivo(f);
    return 0;
}
int apaga(const char*) { return -1; }
void erro(const char*) {}  // a table that does not read is said by the caller
double numero(const char* texto) { return std::atof(texto); }

SAHooks ganchos()
{
    SAHooks h{};
    h.FOpen = abre;
    h.FRead = le;
    h.FWrite = escreve;
    h.FSeek = posiciona;
    h.FTell = posicao;
    h.FFlush = descarrega;
    h.FClose = fecha;
    h.Remove = apaga;
    h.Error = erro;
    h.Atof = numero;
    return h;
}

template <class Ponteiro>
DBFHandle handle(const Ponteiro& p)
{
    return static_cast<DBFHandle>(p.get());
}

}  // namespace

void TTabelaDBF::Fechador::operator()(void* dbf) const { DBFClose(static_cast<DBFHandle>(dbf)); }

TTabelaDBF::TTabelaDBF() = default;
TTabelaDBF::~TTabelaDBF() = default;
TTabelaDBF::TTabelaDBF(TTabelaDBF&&) noexcept = default;
TTabelaDBF& TTabelaDBF::operator=(TTabelaDBF&&) noexcept = default;

bool TTabelaDBF::Abre(const QString& arquivo)
{
    Fecha();
    m_recusa.clear();
    // The accounting system's folder may be shared: a pipe or a device put at a table's name is
    // refused, never waited on nor read without end. A table is read whole, and a record counter
    // beyond what this reader holds in memory is no table it can read anyway.
    const std::optional<QByteArray> bytes = vcl::readPlainFile(arquivo, LimiteDBF, &m_recusa);
    if (!bytes) {
        if (!QFileInfo::exists(arquivo) && !QFileInfo(arquivo).isSymLink())
            m_recusa.clear();  // a missing table is no refusal
        return false;
    }
    return AbreConteudo(*bytes);
}

bool TTabelaDBF::AbreConteudo(const QByteArray& conteudo)
{
    Fecha();
    SAHooks h = ganchos();
    g_abrindo = &conteudo;
    DBFHandle dbf = DBFOpenLL("tabela.dbf", "rb", &h);
    g_abrindo = nullptr;
    if (!dbf)
        return false;
    m_dbf.reset(dbf);
    m_pagina = paginaDaMarca(DBFGetCodePage(dbf));
    // The header's count, but no record beyond the bytes there are: a broken header would have
    // every caller walk millions of records that are not there.
    const qsizetype dados = conteudo.size() - dbf->nHeaderLength;
    const qsizetype cabem = dbf->nRecordLength > 0 && dados > 0 ? dados / dbf->nRecordLength : 0;
    m_registros = int(std::min<qsizetype>(std::max(dbf->nRecords, 0), cabem));
    return true;
}

void TTabelaDBF::Fecha()
{
    m_dbf.reset();
    m_pagina = nullptr;
    m_registros = 0;
}

int TTabelaDBF::Registros() const { return m_registros; }

int TTabelaDBF::Coluna(const char* nome) const { return m_dbf ? DBFGetFieldIndex(handle(m_dbf), nome) : -1; }

bool TTabelaDBF::Apagado(int registro) const
{
    return m_dbf && registro >= 0 && registro < Registros() && DBFIsRecordDeleted(handle(m_dbf), registro);
}

QString TTabelaDBF::Texto(int registro, int coluna) const
{
    if (!m_dbf || registro < 0 || registro >= Registros() || coluna < 0 || coluna >= DBFGetFieldCount(handle(m_dbf)))
        return {};
    const char* bruto = DBFReadStringAttribute(handle(m_dbf), registro, coluna);
    if (!bruto)
        return {};
    QString texto;
    for (const char* c = bruto; *c; ++c) {
        const auto b = static_cast<unsigned char>(*c);
        texto += b >= 0x80 && m_pagina ? QChar(m_pagina[b - 0x80]) : QChar(b);
    }
    return texto.trimmed();
}

QString CaminhoContabil(const QString& pasta, const QStringList& partes)
{
    static const QRegularExpression separadores(QStringLiteral("[\\\\/]+"));
    QString caminho = QString(pasta).trimmed().replace(separadores, QStringLiteral("/"));
    for (const QString& parte : partes) {
        if (!caminho.isEmpty() && !caminho.endsWith(QLatin1Char('/')))
            caminho += QLatin1Char('/');
        caminho += parte;
    }
    return caminho;
}
