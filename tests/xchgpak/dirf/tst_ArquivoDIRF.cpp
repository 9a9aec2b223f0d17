// The fixed-width DIRF records built from rows written here as the layout tables describe them:
// record 1 with its year rules, the record 2 lines of a beneficiary before and from 2007, and the
// file's walk over the beneficiaries, matched by CPF with who is declared.
#include "dirf/UnitArquivoDIRF.h"

#include "base/UnitArquivoExportacao.h"
#include "core/Currency.h"
#include "support/RegistroEsperado.h"

#include <QDate>

#include <gtest/gtest.h>

#include <map>

using namespace testsupport;

namespace {

// Literals are read as UTF-8 so that an accented letter becomes one character; leftJustified then
// pads to the field's width in characters, not in bytes.
QString s(const char* t) { return QString::fromUtf8(t); }
QString brancos(int n) { return QString(n, u' '); }
QString zeros(int n) { return QString(n, u'0'); }

// Currency's raw value counts ten-thousandths, so cents are multiplied by 100: 11956 cents become
// raw 1195600, which is 119.56.
QVariant reais(qint64 centavos) { return QVariant::fromValue(vcl::Currency::fromRaw(centavos * 100)); }

// The row holds values that can't go into the record as they are: a blank after the CNPJ, a blank
// inside the telephone, a null closing date. The expected record has 14 digits at position 10,
// 32145678 at 481 and eight blanks at 114.
QVariantMap empresa()
{
    return {{QStringLiteral("NUM_DOC_EMP"), s("12345678000195 ")},
            {QStringLiteral("TIPO_DOC_EMP"), s("3")},
            {QStringLiteral("DATA_ENCERRAMENTO"), QVariant()},
            {QStringLiteral("NOME_EMPRESA"), s("EMPRESA EXEMPLO LTDA")},
            {QStringLiteral("NOME_RESP"), s("JOSÉ CONTATO")},
            {QStringLiteral("NUM_DOC_RESP"), s("12345678909")},
            {QStringLiteral("TIPO_DOC_RESP"), s("1")},
            {QStringLiteral("DDD"), s("11")},
            {QStringLiteral("TELEFONE"), s("3214 5678")},
            {QStringLiteral("RAMAL"), s("12")},
            {QStringLiteral("FAX"), s("32145679")},
            {QStringLiteral("E_MAIL"), s("jose@exemplo.com.br")}};
}

// Only the year is set, so the expected record 1 also rests on the defaults of the other options:
// O at position 32, 1 at 33 and 0 at 35.
TOpcoesDIRF opcoes(int ano)
{
    TOpcoesDIRF o;
    o.ano = ano;
    return o;
}

// Record 1 of an original declaration of 2008 in normal situation by a private company; each
// case changes some fields {position, text}.
std::vector<CampoEsperado> esperado01()
{
    // Positions count from 1 and each field begins where the one before it ends, as in 417 + 60 =
    // 477, up to the single sign at 730. The 2010 at position 37 is in no case's changes: it stays
    // the same for the years 2006 to 2009.
    return {{1, 8, s("00000001")},
            {9, 1, s("1")},
            {10, 14, s("12345678000195")},
            {24, 4, s("DIRF")},
            {28, 4, s("2008")},
            {32, 1, s("O")},
            {33, 1, s("1")},
            {34, 1, s("2")},
            {35, 1, s("0")},
            {36, 1, s("0")},
            {37, 4, s("2010")},
            {41, 1, s("0")},
            {42, 1, s("0")},
            {43, 60, s("EMPRESA EXEMPLO LTDA").leftJustified(60)},
            {103, 11, s("12345678909")},
            {114, 8, brancos(8)},
            {122, 1, s(" ")},
            {123, 42, brancos(42)},
            {165, 12, brancos(12)},
            {177, 229, brancos(229)},
            {406, 11, s("12345678909")},
            {417, 60, s("JOSE CONTATO").leftJustified(60)},
            {477, 4, s("0011")},
            {481, 8, s("32145678")},
            {489, 6, s("000012")},
            {495, 8, s("32145679")},
            {503, 50, s("jose@exemplo.com.br").leftJustified(50)},
            {553, 177, brancos(177)},
            {730, 1, s("9")}};
}

// The list comes by value, so each case changes a copy of its own. The key is the position where a
// field starts; a key that starts no field changes nothing. The text goes in as given, so the case
// must already have padded it to the field's length.
std::vector<CampoEsperado> com(std::vector<CampoEsperado> campos, const std::map<int, QString>& trocas)
{
    for (CampoEsperado& c : campos)
        if (const auto t = trocas.find(c.posicao); t != trocas.end())
            c.texto = t->second;
    return campos;
}

TEST(ArquivoDirfTest, recordOneByYearSituationKindAndContact)
{
    EXPECT_TRUE(RegistroIgual(registroTipo01DIRF(opcoes(2008), empresa()), esperado01()));

    struct Caso {
        const char* caso;
        int ano;
        int situacao;
        bool retificadora;
        // The keys are compared as pointers, not as text. That is enough here because the map is
        // only walked from end to end; looking a column up by its name would not be reliable.
        std::map<const char*, QVariant> linha;
        std::map<int, QString> trocas;
    };
    // Position 33 is 1 for situation 0 and 2 for the situations 1 to 3. Position 42 depends on
    // year and situation together: blank in 2006 and for the extinct company of 2007, 0 for a
    // normal 2007 and for the estate of 2009, 1 for who leaves the country in 2008.
    const Caso casos[] = {
        {"2006: no version", 2006, 0, false, {}, {{28, s("2006")}, {42, s(" ")}}},
        {"2007 extinct: no version", 2007, 1, false, {}, {{28, s("2007")}, {33, s("2")}, {42, s(" ")}}},
        {"2007 normal", 2007, 0, false, {}, {{28, s("2007")}}},
        {"2008 leaving the country", 2008, 3, false, {}, {{33, s("2")}, {42, s("1")}}},
        {"2009 estate", 2009, 2, false, {}, {{28, s("2009")}, {33, s("2")}}},
        {"rectification", 2008, 0, true, {}, {{32, s("R")}, {165, s("ABC123").leftJustified(12)}}},
        {"closed on 31/12/2009", 2008, 0, false, {{"DATA_ENCERRAMENTO", QDate(2009, 12, 31)}}, {{114, s("31122009")}}},
        {"a CPF declarant", 2008, 0, false, {{"TIPO_DOC_EMP", s("1")}, {"NUM_DOC_EMP", s("98765432100")}},
         {{10, s("00098765432100")}, {34, s("1")}}},
        // a contact's document that is no CPF is not the declarant's responsible
        {"contact without CPF", 2008, 0, false, {{"NUM_DOC_RESP", s(" 4567803 ")}, {"DDD", s(" 011")}},
         {{103, brancos(11)}, {406, s("00004567803")}, {477, s("0011")}}},
        // a line break typed into the name or the address would split the record in two
        {"line breaks in the name and the e-mail", 2008, 0, false,
         {{"NOME_EMPRESA", s("EMPRESA\r\nEXEMPLO LTDA")}, {"E_MAIL", s("jose@exemplo.com.br\r\n")}},
         {{43, s("EMPRESA EXEMPLO LTDA").leftJustified(60)}}},
        // names typed in lower case, with accents, the ordinal sign and two blanks: the layout's upper case
        {"names as typed", 2008, 0, false,
         {{"NOME_EMPRESA", s("Padaria  São João nº 5 ltda")}, {"NOME_RESP", s("joão  da conceição")},
          {"E_MAIL", s(" João@Exemplo.com.br")}},
         {{43, s("PADARIA SAO JOAO NO 5 LTDA").leftJustified(60)}, {417, s("JOAO DA CONCEICAO").leftJustified(60)},
          {503, s("Joao@Exemplo.com.br").leftJustified(50)}}},
    };
    for (const Caso& c : casos) {
        TOpcoesDIRF o = opcoes(c.ano);
        o.situacao = c.situacao;
        o.retificadora = c.retificadora;
        // The earlier number is set in every case, but only the rectification expects it at
        // position 165; the others show that it is left out there.
        o.ultimaDeclaracao = s("ABC123");
        QVariantMap e = empresa();
        // insert replaces the value of a column already in the row, so the columns a case doesn't
        // name keep what empresa() gave them.
        for (const auto& [coluna, v] : c.linha)
            e.insert(QString::fromLatin1(coluna), v);
        EXPECT_TRUE(RegistroIgual(registroTipo01DIRF(o, e), com(esperado01(), c.trocas))) << c.caso;
    }
    // the number of the declaration rectified belongs to a rectification only
    TOpcoesDIRF o = opcoes(2008);
    o.ultimaDeclaracao = s("ABC123");
    // mid counts from 0 and the layout from 1, so position 165 is read at 164.
    EXPECT_EQ(registroTipo01DIRF(o, empresa()).mid(164, 12), brancos(12));
    // a nature in its list of ten
    o.natureza = 9;
    EXPECT_EQ(registroTipo01DIRF(o, empresa()).mid(34, 1), s("9"));
}

// The CPF has 11 digits and its field 14, so the record shows three zeros before it. The name
// carries accents and a double blank on purpose, to be compared with the plain form in registro2.
QVariantMap beneficiario(const char* cpf, const char* tipoSade = "0")
{
    return {{QStringLiteral("DOC_EMP"), s("12345678000195")}, {QStringLiteral("DOC_FUNC"), s(cpf)},
            {QStringLiteral("NOME_FUNC"), s("ANA  MARIA DE SÃO JOSÉ")}, {QStringLiteral("TIPO_SADE"), s(tipoSade)}};
}

// Months 1 to 13 of zeros with values {month, column, cents}.
struct Valor {
    // From 1 to 13, where 13 is the thirteenth salary; it is used as an index less one, without a
    // check.
    int mes;
    const char* coluna;
    qint64 centavos;
};
std::vector<QVariantMap> meses(std::initializer_list<Valor> valores = {})
{
    std::vector<QVariantMap> r;
    for (int m = 1; m <= 13; ++m) {
        QVariantMap l{{QStringLiteral("MESES"), m}};
        for (const char* c : {"RENDTRIB", "DEDUCAO", "IRRF", "PREVOFICIAL", "DEPENDENTES", "PENSAO_ALIMENTICIA",
                              "FAPI_PREVPRIVADA"})
            l.insert(QString::fromLatin1(c), reais(0));
        r.push_back(l);
    }
    // The rows were added in order, so month 4 is at index 3. The insert takes the place of the
    // zero put there above.
    for (const Valor& v : valores)
        r[v.mes - 1].insert(QString::fromLatin1(v.coluna), reais(v.centavos));
    return r;
}

// The 13 groups of three values, zeros but those given {month, value 1 to 3, text}.
std::vector<CampoEsperado> grupos(std::initializer_list<std::tuple<int, int, const char*>> valores = {})
{
    std::vector<CampoEsperado> r;
    // Each month takes three fields of 15 digits from position 103 on. Month 4, value 1 starts at
    // 103 + 9 * 15 = 238; the last, month 13, value 3, starts at 673 and ends at 687, just before
    // the field at 688.
    for (int m = 1; m <= 13; ++m)
        for (int v = 1; v <= 3; ++v)
            r.push_back({103 + ((m - 1) * 3 + v - 1) * 15, 15, zeros(15)});
    for (const auto& [m, v, t] : valores)
        r[(m - 1) * 3 + v - 1].texto = s(t).rightJustified(15, u'0');
    return r;
}

// CPF and name are fixed here, so this line fits only the beneficiary 11144477735 under the name
// that beneficiario() gives. The caller chooses the sequence, the revenue code, the values and the
// sign at 689.
std::vector<CampoEsperado> registro2(const char* sequencia, const char* receita, const std::vector<CampoEsperado>& valores,
                                     const char* tipo)
{
    std::vector<CampoEsperado> r{{1, 8, s(sequencia)},     {9, 1, s("2")},
                                 {10, 14, s("12345678000195")}, {24, 4, s(receita)},
                                 {28, 1, s("1")},          {29, 14, s("00011144477735")},
                                 {43, 60, s("ANA MARIA DE SAO JOSE").leftJustified(60)}};  // one blank between words
    // The 39 value fields go between the name, which ends at 102, and the closing fields from 688,
    // so the list stays in the order of the positions.
    r.insert(r.end(), valores.begin(), valores.end());
    r.insert(r.end(), {{688, 1, s("0")}, {689, 1, s(tipo)}, {690, 40, brancos(40)}, {730, 1, s("9")}});
    return r;
}

// Stands in for the callbacks where a test has nothing to count or to stop.
const auto nada = [] {};

TEST(ArquivoDirfTest, recordTwoBeforeAndFrom2007)
{
    // The months are chosen so that each value can be told by its place. In 2006 June's pension
    // and the thirteenth's dependents show up nowhere, so the middle value of April is DEDUCAO
    // alone and not a sum of the separate deductions.
    const std::vector<QVariantMap> m = meses({{4, "RENDTRIB", 300000}, {4, "DEDUCAO", 33000}, {4, "IRRF", 11956},
                                              {4, "PREVOFICIAL", 33000}, {6, "PENSAO_ALIMENTICIA", 4550},
                                              {13, "DEPENDENTES", 15069}, {13, "FAPI_PREVPRIVADA", 10000}});
    // before 2007 the deductions go with the income, and 689 is blank
    EXPECT_TRUE(RegistroIgual(registroTipo02DIRF(opcoes(2006), 2, beneficiario("11144477735"), TTipoRegistro2::A, m, nada),
                              registro2("00000002", "0561", grupos({{4, 1, "300000"}, {4, 2, "33000"}, {4, 3, "11956"}}), " ")));
    // from 2007 the deductions have lines of their own
    const TOpcoesDIRF o = opcoes(2008);
    // April's DEDUCAO is still in the rows, yet its place in line A holds zeros from 2007 on.
    EXPECT_TRUE(RegistroIgual(registroTipo02DIRF(o, 2, beneficiario("11144477735"), TTipoRegistro2::A, m, nada),
                              registro2("00000002", "0561", grupos({{4, 1, "300000"}, {4, 3, "11956"}}), "0")));
    // Line B takes PREVOFICIAL as the first value, DEPENDENTES as the second and
    // PENSAO_ALIMENTICIA as the third, each in its own month.
    EXPECT_TRUE(RegistroIgual(registroTipo02DIRF(o, 3, beneficiario("11144477735"), TTipoRegistro2::B, m, nada),
                              registro2("00000003", "0561", grupos({{4, 1, "33000"}, {6, 3, "4550"}, {13, 2, "15069"}}), "1")));
    EXPECT_TRUE(RegistroIgual(registroTipo02DIRF(o, 4, beneficiario("11144477735"), TTipoRegistro2::C, m, nada),
                              registro2("00000004", "0561", grupos({{13, 1, "10000"}}), "2")));

    // the revenue code by the insured kind
    for (const auto& [tipo, receita] : {std::pair{"0", "0561"}, {"1", "0561"}, {"3", "0561"}, {"2", "0588"}, {"4", "0588"}})
        EXPECT_EQ(registroTipo02DIRF(o, 2, beneficiario("11144477735", tipo), TTipoRegistro2::A, m, nada).mid(23, 4),
                  s(receita))
            << tipo;
    // a month without its row is zeros, the others stay in their place
    std::vector<QVariantMap> semMaio = m;
    // Index 4 is May. June's row moves into its place, so a month found by index would put the
    // pension one group too early; it has to be found by MESES.
    semMaio.erase(semMaio.begin() + 4);
    EXPECT_TRUE(RegistroIgual(registroTipo02DIRF(o, 2, beneficiario("11144477735"), TTipoRegistro2::B, semMaio, nada),
                              registro2("00000002", "0561", grupos({{4, 1, "33000"}, {6, 3, "4550"}, {13, 2, "15069"}}), "1")));
    // a name as typed: the layout's upper case without accents, ordinal sign or two blanks
    QVariantMap digitado = beneficiario("11144477735");
    digitado.insert(QStringLiteral("NOME_FUNC"), s("João  da Conceição nº 5"));
    EXPECT_EQ(registroTipo02DIRF(o, 2, digitado, TTipoRegistro2::A, m, nada).mid(42, 60),
              s("JOAO DA CONCEICAO NO 5").leftJustified(60));
    // a negative value has no place in a zero-filled field
    EXPECT_THROW(registroTipo02DIRF(o, 2, beneficiario("11144477735"), TTipoRegistro2::A, meses({{2, "IRRF", -1}}), nada),
                 TErroRegistro);
}

QVariantMap parametro(const char* cpf, const char* importa)
{
    return {{QStringLiteral("DOC_FUNC"), s(cpf)}, {QStringLiteral("BIMPORTA"), s(importa)}};
}

TEST(ArquivoDirfTest, theBeneficiariesAreMatchedByCpfAndNumberedInOneSequence)
{
    // beneficiaries by CPF (named here by their first digit), one without a CPF first; the CPF 2
    // comes twice, 4 is missing from who is declared, 5 is only there
    std::vector<QVariantMap> beneficiarios;
    for (const char* cpf : {"", "11121314180", "21222324202", "21222324202", "31323334335", "41424344468", "61626364613"})
        beneficiarios.push_back(beneficiario(cpf));
    // Being listed is not enough: CPF 3 is there with N and must be left out like 4, which has no
    // row at all.
    const std::vector<QVariantMap> parametros{parametro("", "N"),
                                              parametro("11121314180", "S"),
                                              parametro("21222324202", "S"),
                                              parametro("31323334335", "N"),
                                              parametro("51525354590", "S"),
                                              parametro("61626364613", "S")};
    for (int ano : {2006, 2008}) {
        QStringList linhas;
        int avancos = 0;
        QStringList pedidos;
        MontaArquivoDIRF(
            opcoes(ano), empresa(), beneficiarios, parametros,
            [&](const QVariantMap& b) {
                // Noting who is asked for shows that the values are fetched once for each CPF that
                // is written, and not for a skipped row or the second row of CPF 2.
                pedidos << b.value(QStringLiteral("DOC_FUNC")).toString();
                // All the months are zero, and the lines are expected all the same: this layout
                // writes a beneficiary without values.
                return meses();
            },
            [&] { ++avancos; }, nada, linhas);
        EXPECT_EQ(pedidos, (QStringList{s("11121314180"), s("21222324202"), s("61626364613")})) << ano;
        // Skipped rows advance the progress too: 7 rows and one step more make 8.
        EXPECT_EQ(avancos, 1 + int(beneficiarios.size()));
        // first() needs a list that isn't empty, so the test ends here if nothing was written.
        ASSERT_FALSE(linhas.isEmpty());
        EXPECT_EQ(linhas.first().left(9), s("000000011"));
        QStringList cpfs;
        // Each line is cut down to its sequence, its CPF from position 29 and the sign at 689,
        // which tells the lines A, B and C apart.
        for (const QString& l : linhas.mid(1))
            cpfs << l.left(8) + u'|' + l.mid(28, 14) + u'|' + l.mid(688, 1);
        const QStringList esperado2006{s("00000002|00011121314180| "), s("00000003|00021222324202| "),
                                       s("00000004|00061626364613| ")};
        // The sequence runs on from one beneficiary to the next: the header is 1, and three lines
        // for each of three people end at 10.
        const QStringList esperado2008{s("00000002|00011121314180|0"), s("00000003|00011121314180|1"),
                                       s("00000004|00011121314180|2"), s("00000005|00021222324202|0"),
                                       s("00000006|00021222324202|1"), s("00000007|00021222324202|2"),
                                       s("00000008|00061626364613|0"), s("00000009|00061626364613|1"),
                                       s("00000010|00061626364613|2")};
        EXPECT_EQ(cpfs, ano == 2006 ? esperado2006 : esperado2008) << ano;
        for (const QString& l : linhas)
            EXPECT_EQ(l.size(), 730);
    }
}

TEST(ArquivoDirfTest, aStopAskedDuringTheWalkEndsItWhereItIs)
{
    // A type of its own shows that the exception thrown in the callback comes out of the walk
    // unchanged, neither swallowed nor turned into another.
    struct Parada {};
    int verificacoes = 0;
    QStringList linhas;
    EXPECT_THROW(MontaArquivoDIRF(
                     opcoes(2008), empresa(), {beneficiario("11121314180"), beneficiario("21222324202")},
                     {parametro("11121314180", "S"), parametro("21222324202", "S")}, [](const QVariantMap&) { return meses(); },
                     nada,
                     [&] {
                         // before the second record's fourth month
                         if (++verificacoes == 1 + 1 + 13 + 1 + 4)
                             throw Parada();
                     },
                     linhas),
                 Parada);
    // The check throws on its 20th call. The two lines are the header and the first line of record
    // 2; the one being built at that moment is not added.
    EXPECT_EQ(linhas.size(), 2);
}

}  // namespace
