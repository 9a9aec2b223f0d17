// The RAIS records of the persons responsible, the establishments and their service takers, and
// the closing counts, built from the sample registry of the year 2010: every field at its position
// and width, the prefixes of the takers, the sequence shared with the employees' records, and the
// runs refused before anything is written.
#include "RaisTeste.h"

#include "support/RegistroEsperado.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace testsupport;
using namespace testsupport::exemplo;
using namespace raisteste;

namespace {

// The helper works on a row already read, a plain QVariantMap, so a test can alter a column in
// memory between reading and writing, or alter the database and read again.
class RaisTest : public RaisExemploTest {
protected:
    // The record 1 of one row, numbered 000001.
    static QString registro1(const QVariantMap& linha, bool semFuncionarios = false)
    {
        // A new writer for each call keeps the tests apart: the count starts at 000001 and the
        // prefix at "00", whatever was written by the calls before. Tests about the sequence or
        // the prefixes of several records keep one writer of their own instead.
        TArquivoRais arquivo(Movimento);
        arquivo.registroTipo01NTOMADOR(linha, semFuncionarios);
        return arquivo.Linhas().at(0);
    }
};

// There are 36 x 36 = 1296 pairs of digits and capital letters. The 100 digit pairs fill 0 to 99,
// then each digit takes 26 places with its letters (100 + 10 x 26 = 360), and each letter takes 36
// places (360 + 26 x 36 = 1296), so the last index is 1295.
TEST(PrefixoArquivo, theDigitPairsThenEveryPairWithALetter)
{
    const QStringList p = PrefixoArquivo();
    EXPECT_EQ(p.size(), 1296);
    // A set as large as the list means no pair is repeated. A repeated one would give two takers
    // of the same establishment the same prefix.
    EXPECT_EQ(QSet<QString>(p.begin(), p.end()).size(), 1296);
    // The cases sit where the order changes: the last digit pair and the first with a letter, the
    // step from one leading digit to the next ("0Z" to "1A"), and the step from a leading digit to
    // a leading letter ("9Z" to "A0").
    const struct {
        int posicao;
        const char* prefixo;
    } casos[] = {{0, "00"},   {1, "01"},   {99, "99"},  {100, "0A"}, {125, "0Z"},
                 {126, "1A"}, {359, "9Z"}, {360, "A0"}, {396, "B0"}, {1295, "ZZ"}};
    for (const auto& c : casos)
        EXPECT_EQ(p.at(c.posicao), QString::fromLatin1(c.prefixo)) << c.posicao;
}

// The sample is complete here, so this is the reference for the next test, which takes data away.
// A number is filled with zeros on the left: the eleven digits of the CPF become 14 at position
// 25. Text is filled with blanks on the right.
TEST_F(RaisTest, recordZeroNamesTheResponsiblePersonTheContactAndTheFirstEstablishment)
{
    TArquivoRais arquivo(Movimento);
    TOpcoesRais opcoes;
    // The date of generation is an option, so it can be fixed here and the record does not depend
    // on the day the test runs. It comes out as day, month and year at position 232.
    opcoes.dataGeracao = QDate(2011, 2, 15);
    arquivo.registroTipo00(responsaveis(), empresa(), opcoes);
    // The assertion ends the test when the count is wrong, so that at(0) below is not reached on
    // an empty list.
    ASSERT_EQ(arquivo.Linhas().size(), 1);
    // Each entry gives position, width and text, with positions counted from 1. The entries follow
    // one another without a gap up to 392 + 159 - 1 = 550, the length of a record.
    EXPECT_TRUE(RegistroIgual(arquivo.Linhas().at(0), {
                                                           {1, 6, "000001"},
                                                           {7, 14, CnpjEmpresa},
                                                           {21, 2, "00"},
                                                           {23, 1, "0"},
                                                           {24, 1, "1"},
                                                           {25, 14, "00012345678909"},
                                                           {39, 1, "4"},  // a CPF
                                                           {40, 40, "MARIA RESPONSAVEL" + b(23)},
                                                           {80, 40, "RUA AUGUSTA" + b(29)},
                                                           {120, 6, "001500"},  // "1 500" without its blank
                                                           {126, 21, "CONJ 12" + b(14)},
                                                           {147, 19, "CONSOLACAO" + b(9)},
                                                           {166, 8, "01304001"},
                                                           {174, 7, "3550308"},
                                                           {181, 30, "SAO PAULO" + b(21)},
                                                           {211, 2, "SP"},
                                                           {213, 2, "11"},
                                                           {215, 8, "32145678"},
                                                           {223, 1, "2"},
                                                           {224, 8, "00000000"},
                                                           {232, 8, "15022011"},
                                                           {240, 45, "maria@contab.com.br" + b(26)},
                                                           {285, 52, "JOSE CONTATO" + b(40)},
                                                           {337, 20, b(20)},
                                                           {357, 4, "0550"},
                                                           {361, 11, "98765432100"},  // the contact's CPF
                                                           {372, 12, "000000000000"},
                                                           {384, 8, "20051970"},
                                                           {392, 159, b(159)},
                                                       }));
}

// The registry itself is changed before responsaveis() reads it, so the query is tested too: a
// person whose street type or city is missing must still be found, not dropped from the result.
TEST_F(RaisTest, recordZeroOfARetificationAndOfPersonsWithLessData)
{
    // a contact with a short CPF is zero-filled on the left, a numeric field; a responsible person
    // without street type, city or DDD still heads the file, those fields blank
    executaSql(db(), s("UPDATE GE_RESPONSAVEIS SET NUM_DOC = '1234552', DATA_NASCIMENTO = NULL WHERE CODIGO = :C"),
               {{QStringLiteral("C"), Contato}});
    // The missing data take two forms in the record. The kind of document and the city's fields
    // are text and come out blank; the DDD is a number, and "XX" comes out as "00".
    executaSql(db(), s("UPDATE GE_RESPONSAVEIS SET ID_LOGRADOURO = NULL, ID_MUNICIPIO = NULL, DDD = 'XX', TIPO_DOC = NULL"
                       " WHERE CODIGO = :C"),
               {{QStringLiteral("C"), Responsavel}});
    TArquivoRais arquivo(Movimento);
    TOpcoesRais opcoes;
    // A rectification changes position 223 from "2" to "1" and puts its own date in the eight
    // places after it, which are zeros in a first declaration.
    opcoes.retificacao = true;
    opcoes.dataRetificacao = QDate(2011, 3, 1);
    opcoes.dataGeracao = QDate(2011, 3, 2);
    // The CREA has exactly twelve characters and goes in as it stands, letters included. Left
    // empty, as in the test above, it gives twelve zeros.
    opcoes.crea = QStringLiteral("SP1234567890");
    arquivo.registroTipo00(responsaveis(), empresa(), opcoes);
    const QString r = arquivo.Linhas().at(0);
    EXPECT_EQ(r.size(), 550);
    // QString::mid counts from 0 and the layout from 1, so mid(38, 1) is position 39. The other
    // tests that cut pieces out of a record follow the same rule.
    EXPECT_EQ(r.mid(38, 1), " ");                  // no kind of document
    EXPECT_EQ(r.mid(79, 40), "AUGUSTA" + b(33));   // the street alone
    // Four fields in one cut: the city's code (7), its name (30) and the state (2) give the 39
    // blanks, and the DDD the two zeros.
    EXPECT_EQ(r.mid(173, 41), b(39) + "00");       // no city, a DDD that is no number
    // Position 223 onwards: "1" for the rectification, then its date 01032011, then the date of
    // generation 02032011.
    EXPECT_EQ(r.mid(222, 17), "10103201102032011");
    // Contact's CPF (11), CREA (12) and date of birth (8), the last all zeros because it is empty.
    // Filled with zeros, 1234552 becomes 00001234552, whose check digits 5 and 2 are right;
    // another short number could be refused by the check on this CPF.
    EXPECT_EQ(r.mid(360, 31), "00001234552SP123456789000000000");
}

// The reference for a record 1 with every field given. The tests below check only the positions
// their own case changes, so a change of layout has to be made here first and then in their mid()
// offsets.
TEST_F(RaisTest, recordOneOfAnEstablishment)
{
    // Called without the second argument, the helper writes a record with employees, hence "0" at
    // 280 and "1" at 433. The year at 295 is that of the Movimento given to the writer.
    EXPECT_TRUE(RegistroIgual(registro1(empresa()), {
                                                        {1, 6, "000001"},
                                                        {7, 14, CnpjEmpresa},
                                                        {21, 2, "00"},
                                                        {23, 1, "1"},
                                                        {24, 52, "EMPRESA EXEMPLO LTDA" + b(32)},
                                                        {76, 40, "RUA DAS FLORES" + b(26)},
                                                        {116, 6, "000123"},  // "1 23" without its blank
                                                        {122, 21, "SALA 3" + b(15)},
                                                        {143, 19, "CENTRO" + b(13)},
                                                        {162, 8, "01310100"},
                                                        {170, 7, "3550308"},
                                                        {177, 30, "SAO PAULO" + b(21)},
                                                        {207, 2, "SP"},
                                                        {209, 2, "11"},  // "011" read as a number
                                                        {211, 8, "33334444"},
                                                        {219, 45, "rh@exemplo.com.br" + b(28)},
                                                        {264, 7, "4711302"},
                                                        {271, 4, "2062"},
                                                        {275, 2, "02"},
                                                        {277, 2, "05"},
                                                        {279, 1, "1"},  // a CNPJ
                                                        {280, 1, "0"},
                                                        {281, 2, "00"},
                                                        {283, 12, z(12)},
                                                        {295, 4, "2010"},
                                                        {299, 2, "11"},  // Simples "1" in force at the year's end
                                                        {301, 1, "1"},
                                                        {302, 6, "000012"},
                                                        {308, 6, "000003"},
                                                        {314, 18, "040000030000030000"},
                                                        {332, 1, "2"},
                                                        {333, 8, z(8)},
                                                        {341, 14, CnpjSindicato},
                                                        {355, 9, "000012345"},
                                                        {364, 14, CnpjSindicato},
                                                        {378, 9, "000025000"},
                                                        {387, 14, CnpjSindicato},
                                                        {401, 9, "000008010"},
                                                        {410, 14, CnpjSindicato},
                                                        {424, 9, "000004099"},
                                                        {433, 1, "1"},
                                                        {434, 1, "2"},  // not centralised elsewhere
                                                        {435, 14, z(14)},
                                                        {449, 1, "1"},
                                                        {450, 101, b(101)},
                                                    }));
}

// Text typed in lower case, with accents, the ordinal signs and two blanks comes out in the
// layout's upper case without them; an e-mail address keeps its own case.
TEST_F(RaisTest, textAsTypedComesOutInTheLayoutsUpperCase)
{
    // The row is taken by value, so the copy is altered and the registry keeps its own text.
    // insert() replaces the value of a column that is already there, and s() reads the accented
    // literals as UTF-8.
    const auto digitado = [](QVariantMap linha, std::initializer_list<std::pair<const char*, const char*>> textos) {
        for (const auto& [coluna, texto] : textos)
            linha.insert(QString::fromLatin1(coluna), s(texto));
        return linha;
    };
    const QVariantMap r = digitado(responsaveis(), {{"NOM_RESP", "Maria  da Conceição"}, {"LOGRADOURO", "rua"},
                                                    {"ENDERECO", "São  Bento nº 5"}, {"COMPLEMENTO", "2º andar"},
                                                    {"BAIRRO", "consolação"}, {"NOM_CIDADE", "são paulo"}, {"UF", "sp"},
                                                    {"E_MAIL", " Maria@Contábil.com.br"}, {"NOME_RAIS", "joão  contato"}});
    TOpcoesRais opcoes;
    opcoes.dataGeracao = QDate(2011, 2, 15);
    TArquivoRais zero(Movimento);
    zero.registroTipo00(r, empresa(), opcoes);
    const QString l0 = zero.Linhas().at(0);
    // Name (40) and street (40) in one cut. The street type, a column of its own in this row, goes
    // before the address, and two blanks in a row become one: "rua" and "São  Bento nº 5" give
    // "RUA SAO BENTO NO 5".
    EXPECT_EQ(l0.mid(39, 80), "MARIA DA CONCEICAO" + b(22) + "RUA SAO BENTO NO 5" + b(22));
    EXPECT_EQ(l0.mid(125, 40), "2O ANDAR" + b(13) + "CONSOLACAO" + b(9));
    EXPECT_EQ(l0.mid(180, 32), "SAO PAULO" + b(21) + "SP");
    // The e-mail address (45) and the contact's name (52). The address loses its leading blank and
    // its accent but not its capitals; the name goes to upper case like the other texts.
    EXPECT_EQ(l0.mid(239, 97), "Maria@Contabil.com.br" + b(24) + "JOAO CONTATO" + b(40));

    // In a row of record 1 the street type is already part of ENDERECO, so the whole street is
    // typed in that one column here.
    const QString l1 = registro1(digitado(empresa(), {{"NOMEMP", "Padaria  São João nº 5 ltda"}, {"ENDERECO", "rua  das flores"},
                                                       {"COMPLEMENTO", "sala 3ª"}, {"BAIRRO", "centro"},
                                                       {"NOM_CIDADE", "são paulo"}, {"UF", "sp"},
                                                       {"E_MAIL", "RH@Exemplo.com.br "}}));
    EXPECT_EQ(l1.mid(23, 92), "PADARIA SAO JOAO NO 5 LTDA" + b(26) + "RUA DAS FLORES" + b(26));
    EXPECT_EQ(l1.mid(121, 40), "SALA 3A" + b(14) + "CENTRO" + b(13));
    EXPECT_EQ(l1.mid(176, 32), "SAO PAULO" + b(21) + "SP");
    EXPECT_EQ(l1.mid(218, 45), "RH@Exemplo.com.br" + b(28));
}

// A work registered by CEI is declared under the CNPJ it is linked to, with the next prefix, and its
// CEI in the field of the linked CEI (283-294); the establishment's own record leaves that field
// zero.
TEST_F(RaisTest, recordOneOfAServiceTakerAndOfAnEstablishmentWithoutEmployees)
{
    const std::vector<QVariantMap> obras = tomadores(empresa());
    // The test ends here if the sample gives another number of takers, since the work below is
    // taken with at(0).
    ASSERT_EQ(obras.size(), 1u);
    // One writer for the three records, because the number and the prefix come from what it wrote
    // before: the numbers run from 1 to 3, and the prefix goes from "00" to "01" and back to "00"
    // with the next establishment.
    TArquivoRais arquivo(Movimento);
    arquivo.registroTipo01NTOMADOR(empresa(), false);
    // The taker's record has to come after that of its establishment, which starts the prefixes;
    // it takes the next one, "01".
    arquivo.registroTipo01TOMADOR(obras.at(0), false);
    arquivo.registroTipo01NTOMADOR(segunda(), true);
    const QStringList r = arquivo.Linhas();
    ASSERT_EQ(r.size(), 3);
    // the work: the establishment's CNPJ and the work's prefix, its site's address, the company's
    // other data, the CEI linked
    EXPECT_EQ(r[1].left(23), "000002" + CnpjEmpresa + "011");
    // Street (40) and number (6) of the work's own site. The site has no number to give, and the
    // field is numeric, so it is filled with zeros, not blanks.
    EXPECT_EQ(r[1].mid(75, 46), "AVENIDA RIO BRANCO" + b(22) + "000000");
    EXPECT_EQ(r[1].mid(161, 47), "200400023304557RIO DE JANEIRO" + b(16) + "RJ");
    // The adjacent literals join into one string and are split only to show the fields. From the
    // activity to the year they equal those of the establishment, except the linked CEI at 283,
    // which takes the place of twelve zeros.
    EXPECT_EQ(r[1].mid(263, 35), "4711302" "2062" "02" "05" "1" "0" "00" + CeiObra + "2010");
    // "0002": a CEI without employees, DDD, legal nature, union or food programme, closed within
    // the year; its activity, which the program requires, given
    EXPECT_EQ(r[2].left(23), "000003" "00" + CeiSegunda + "001");
    // The DDD is numeric, so an empty one is "00"; the legal nature in the next cut is written as
    // a code and stays blank when empty.
    EXPECT_EQ(r[2].mid(208, 2), "00");
    // "3" is the kind of document of a CEI, where a CNPJ gives "1", and the "1" after it says that
    // there are no employees.
    EXPECT_EQ(r[2].mid(263, 37), "4711302" + b(4) + "0000" "3" "1" "00" + z(12) + "2010" "22");
    EXPECT_EQ(r[2].mid(300, 40), "2" + z(30) + "1" "31102010");
    // The 92 zeros are the four union contributions, each a CNPJ of 14 digits and an amount of 9:
    // 4 x 23 = 92. The fourteen zeros further on are the CNPJ of the centralising establishment.
    EXPECT_EQ(r[2].mid(340, 109), z(92) + "2" "2" + z(14) + "2");
}

// Each code of the column gives a pair of indicators, at positions 299 and 300. An empty column is
// a case of its own: it gives "22", while the code "0" gives "32".
TEST_F(RaisTest, theSimplesIndicators)
{
    const struct {
        const char* simples;
        const char* indicadores;
    } casos[] = {{"1", "11"}, {"2", "21"}, {"0", "32"}, {"4", "32"}, {"6", "21"},
                 {"3", "21"}, {"5", "32"}, {nullptr, "22"}};
    for (const auto& c : casos) {
        // The choice keeps a null pointer out of the trace message, which takes a C string.
        SCOPED_TRACE(c.simples ? c.simples : "empty");
        // A QVariant without a value is bound as NULL, which tests the empty column and not an
        // empty text. Each pass overwrites the value of the last, so the cases do not depend on
        // their order.
        executaSql(db(), s("UPDATE GE_EMPRESAS SET SIMPLES = :S WHERE ID = :E"),
                   {{QStringLiteral("S"), c.simples ? QVariant(QString::fromLatin1(c.simples)) : QVariant()},
                    {QStringLiteral("E"), ids.segundaEmpresa}});
        EXPECT_EQ(registro1(segunda()).mid(298, 2), QString::fromLatin1(c.indicadores));
    }
}

// A closing date in the year or before it is declared as it is, with "1" in front. One after the
// year counts as no closing at all, "2" and eight zeros, because the company was still open during
// the year declared.
TEST_F(RaisTest, theClosingDateWithinBeforeAndAfterTheYear)
{
    const struct {
        QDate encerramento;
        const char* campos;
    } casos[] = {{QDate(2010, 3, 15), "115032010"},
                 {QDate(2008, 12, 31), "131122008"},
                 {QDate(2011, 1, 1), "200000000"},
                 {QDate(), "200000000"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.encerramento.toString(Qt::ISODate).toStdString());
        // The query must still return the company for each of the four dates, the one closed in
        // 2008 included: segunda() takes the second row with at(1), which throws when there is
        // none.
        executaSql(db(), s("UPDATE GE_EMPRESAS_FOLHA SET DATA_ENCERRAMENTO = :D WHERE ID_EMPRESA = :E"),
                   {{QStringLiteral("D"), c.encerramento.isValid() ? QVariant(c.encerramento) : QVariant()},
                    {QStringLiteral("E"), ids.segundaEmpresa}});
        EXPECT_EQ(registro1(segunda()).mid(331, 9), QString::fromLatin1(c.campos));
    }
}

// Without affiliation the union's CNPJ stays in the first of the four groups only, but the four
// amounts are all declared. Without a union, or with one that has no CNPJ, the amounts go to zero
// too, as no amount may stand without the union it was paid to.
TEST_F(RaisTest, theEmployersUnionContributionsWithAndWithoutItsCnpjAndAffiliation)
{
    const QString cnpj = CnpjSindicato;
    // A case changes the sample in one of two ways: sql alters the registry before the row is
    // read, muda alters the row after it. A nullptr in either leaves that step out; in muda it
    // makes an empty std::function, which tests as false.
    const struct {
        const char* caso;
        const char* sql;  // run on the sample before reading it
        std::function<void(QVariantMap&)> muda;
        QString grupos;   // positions 341 to 432, then 449
    } casos[] = {
        {"affiliated", nullptr, nullptr,
         cnpj + "000012345" + cnpj + "000025000" + cnpj + "000008010" + cnpj + "000004099" "1"},
        {"not affiliated: the union's CNPJ beside the associative contribution only",
         "UPDATE GE_EMPRESAS_FOLHA SET EMPRESA_FILIADA_SINDICATO = 'N'", nullptr,
         cnpj + "000012345" + z(14) + "000025000" + z(14) + "000008010" + z(14) + "000004099" "2"},
        {"a union without CNPJ", "UPDATE FP_SINDICATOS SET NUM_DOC = NULL", nullptr, z(92) + "1"},
        {"no employers' union", "DELETE FROM FP_EMPRESAS_SINDICATOS", nullptr, z(92) + "1"},
        {"cents truncated, not rounded", nullptr,
         [](QVariantMap& l) { l[QStringLiteral("ASSOCIATIVA")] = QVariant::fromValue(vcl::Currency::fromRaw(1234560)); },
         cnpj + "000012345" + cnpj + "000025000" + cnpj + "000008010" + cnpj + "000004099" "1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The sample is built again for each case, and ids with it, because the statements have no
        // WHERE and change every row of their table. Without this the DELETE of the fourth case
        // would leave the fifth, which expects the union's data, without a union.
        SetUp();
        if (c.sql)
            executaSql(db(), QString::fromLatin1(c.sql));
        QVariantMap linha = empresa();
        // The amount of the last case is set here, with four decimals: the raw value 1234560 is
        // 123.4560. Cut to cents it is 12345, as expected; rounded it would be 12346.
        if (c.muda)
            c.muda(linha);
        const QString r = registro1(linha);
        // Positions 341 to 432 and then 449, joined into one text. What lies between them, the
        // indicator of employees and the centralising CNPJ, does not depend on the union.
        EXPECT_EQ(r.mid(340, 92) + r.mid(448, 1), c.grupos);
    }
}

// The two indicators run in opposite senses: at 280 "1" means no employees, at 433 "1" means that
// there are some. Both must come from the same argument, or the record would contradict itself.
TEST_F(RaisTest, theEmployeesIndicatorsOfARecordWithAndWithoutEmployees)
{
    for (const bool semFuncionarios : {false, true}) {
        const QString r = registro1(empresa(), semFuncionarios);
        EXPECT_EQ(r.mid(279, 1), semFuncionarios ? "1" : "0");
        EXPECT_EQ(r.mid(432, 1), semFuncionarios ? "2" : "1");
    }
}

TEST_F(RaisTest, recordNineAfterTwoEstablishmentsAndATakerClosesTheSharedSequence)
{
    TArquivoRais arquivo(Movimento);
    TOpcoesRais opcoes;
    opcoes.dataGeracao = QDate(2011, 2, 15);
    // The list is read once and kept, so that records 0 and 1 are made from the same row.
    const std::vector<QVariantMap> lista = estabelecimentos();
    arquivo.registroTipo00(responsaveis(), lista.front(), opcoes);
    // the employees' records stand in as their number and prefix
    const auto registro2 = [&] {
        arquivo.registroTipo02([](int sequencia, const QString& prefixo) {
            return QStringLiteral("%1").arg(sequencia, 6, 10, QChar(u'0')) + b(14) + prefixo + u'2' + b(527);
        });
    };
    arquivo.registroTipo01NTOMADOR(lista[0], false);
    // The employees take the prefix of the record 1 written last, so those of the establishment
    // must be written before its first taker; after it they would be counted as the taker's.
    registro2();
    registro2();
    // The index points to the next prefix to give out: "00" is the establishment's own, so the
    // first taker gets entry 1, "01".
    EXPECT_EQ(arquivo.IndiceTomador(), 1);
    for (const QVariantMap& tomador : tomadores(lista[0])) {
        arquivo.registroTipo01TOMADOR(tomador, false);
        registro2();
    }
    arquivo.registroTipo01NTOMADOR(lista[1], true);
    // The closing record repeats the inscription of the establishment written last, here the CEI
    // of the second one, with the prefix "00".
    arquivo.registroTipo09();

    const QStringList r = arquivo.Linhas();
    // One record 0, two establishments, one taker, three employees' records and the closing one
    // make 8.
    ASSERT_EQ(r.size(), 8);
    QStringList inicios;
    for (const QString& linha : r)
        inicios << linha.left(23);
    // The first 23 characters are the number (6), the inscription (14), the prefix (2) and the
    // type of record (1), so "011" is a record 1 with prefix "01" and "012" a record 2 under the
    // same taker.
    EXPECT_EQ(inicios, (QStringList{"000001" + CnpjEmpresa + "000", "000002" + CnpjEmpresa + "001",
                                    "000003" + b(14) + "002", "000004" + b(14) + "002", "000005" + CnpjEmpresa + "011",
                                    "000006" + b(14) + "012", "000007" "00" + CeiSegunda + "001",
                                    "000008" "00" + CeiSegunda + "009"}));
    // The two counts are those of the records of type 1 (two establishments and the taker) and of
    // type 2 (two employees and one of the taker's). Records 0 and 9 are in neither, though they
    // take a number in the sequence.
    EXPECT_TRUE(RegistroIgual(r[7], {{1, 6, "000008"},
                                     {7, 14, "00" + CeiSegunda},
                                     {21, 2, "00"},
                                     {23, 1, "9"},
                                     {24, 6, "000003"},
                                     {30, 6, "000003"},
                                     {36, 515, b(515)}}));

    // every line 550 characters and CR LF after each, the last too
    const QByteArray bytes = BytesArquivo(r, TFimLinha::AposCadaLinha, QStringLiteral("RAIS.txt"));
    // 550 characters and the two of the line end make 552 bytes a record, as Latin-1 gives one
    // byte to each character. Record i therefore starts at byte i x 552.
    ASSERT_EQ(bytes.size(), 8 * 552);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(bytes.mid(i * 552, 550), r[i].toLatin1()) << i;
        EXPECT_EQ(bytes.mid(i * 552 + 550, 2), "\r\n") << i;
    }
}

// The same fault is met in two ways: the check returns the message, so it can be shown before a
// run, and the reading throws it. The texts must be the same. The last case, with both persons
// known, gives an empty message from both.
TEST_F(RaisTest, anUnknownResponsiblePersonIsRefusedBeforeTheRun)
{
    const struct {
        const char* responsavel;
        const char* contato;
        const char* mensagem;
    } casos[] = {{"0009", "0002", "Responsável pelas integrações 0009 não cadastrado."},
                 {"0001", "0009", "Responsável pelo contato DIRF/RAIS 0009 não cadastrado."},
                 {"0001", "0002", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        vcl::Transaction tr(db());
        const QString responsavel = QString::fromLatin1(c.responsavel), contato = QString::fromLatin1(c.contato);
        EXPECT_EQ(ConfereResponsaveisRais(tr, responsavel, contato), s(c.mensagem));
        // When nothing is thrown recusa returns a null QString, which compares equal to the empty
        // text of the last case.
        EXPECT_EQ(recusa([&] { Seleciona00(tr, responsavel, contato); }), s(c.mensagem));
    }
}

TEST_F(RaisTest, noEstablishmentInTheYearWritesNothing)
{
    const QString mensagem = s("Nenhum estabelecimento a declarar no ano.");
    vcl::Transaction tr(db());
    // An empty choice and a choice whose only id belongs to no company end in the same message,
    // not in an empty list that the caller would have to test.
    EXPECT_EQ(recusa([&] { Seleciona01(tr, {}, Movimento); }), mensagem);
    EXPECT_EQ(recusa([&] { Seleciona01(tr, {999999}, Movimento); }), mensagem);
    // nor is a closing record written without one
    TArquivoRais arquivo(Movimento);
    // Record 0 does not count as an establishment, although it is given the row of one: the
    // closing record still finds no record 1 before it and is refused.
    arquivo.registroTipo00(responsaveis(), empresa(), TOpcoesRais{});
    EXPECT_EQ(recusa([&] { arquivo.registroTipo09(); }), mensagem);
}

// A choice of companies has no limit of size: ten thousand more ids of seven digits (a joined text
// of some 80,000 characters) give the same establishments, in the clerk's order.
TEST_F(RaisTest, aChoiceOfAnySizeGivesItsEstablishmentsInItsOrder)
{
    // The second company goes first, the reverse of the sample's own list, so an answer sorted by
    // id or by the sample's order would be noticed.
    std::vector<qint64> lista{ids.segundaEmpresa, ids.movimento.empresa};
    for (qint64 id = 1000000; id < 1010000; ++id)
        lista.push_back(id);
    vcl::Transaction tr(db());
    // The transaction is made read-only before the query runs, so a query that needed to store the
    // ids in an ordinary table first would fail here.
    tr.setReadOnly(true);  // as the worker reads
    const std::vector<QVariantMap> r = Seleciona01(tr, lista, Movimento);
    // The ten thousand ids without a company are passed over in silence; an error comes only when
    // none of the choice gives an establishment.
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].value(QStringLiteral("NOMEMP")).toString(), s("OUTRA EMPRESA S.A."));
    EXPECT_EQ(r[1].value(QStringLiteral("NOMEMP")).toString(), s("EMPRESA EXEMPLO LTDA"));
}

TEST_F(RaisTest, aServiceTakerPastTheLastPrefixIsRefusedNamingTheEstablishment)
{
    const QVariantMap obra = tomadores(empresa()).at(0);
    TArquivoRais arquivo(Movimento);
    arquivo.registroTipo01NTOMADOR(empresa(), false);
    // The list has 1296 prefixes and the establishment itself uses entry 0, which leaves 1 to 1295
    // for its takers. The same work can be written again and again, as the limit depends on the
    // count alone.
    for (int i = 1; i <= 1295; ++i)
        arquivo.registroTipo01TOMADOR(obra, false);
    EXPECT_EQ(arquivo.Linhas().last().mid(20, 2), "ZZ");
    EXPECT_EQ(recusa([&] { arquivo.registroTipo01TOMADOR(obra, false); }),
              s("Geração interrompida: o estabelecimento EMPRESA EXEMPLO LTDA tem mais de 1295 tomadores de serviço com "
                "empregados no ano, e o arquivo comporta 1295 por estabelecimento."));
    // the next establishment's takers start again at "01"
    arquivo.registroTipo01NTOMADOR(segunda(), true);
    arquivo.registroTipo01TOMADOR(obra, false);
    EXPECT_EQ(arquivo.Linhas().last().mid(20, 2), "01");
}

// Two rules show in the messages. A code copied as it stands must have exactly its width ("não
// tem"), since filling it would make another code. A number filled with zeros may be shorter and
// is refused only when longer ("não cabe"). The CEP and the telephone have messages of their own.
TEST_F(RaisTest, aCodeWrittenAsReturnedMustComeAtItsWidth)
{
    const struct {
        const char* coluna;
        const char* valor;
        bool tomador;
        const char* mensagem;
    } casos[] = {
        {"CEP", "0131010", false, "campo CEP (Empresa EMPRESA EXEMPLO LTDA): \"0131010\" não é um CEP de 8 dígitos."},
        {"COD_CIDADE", "", false, "campo COD_CIDADE (Empresa EMPRESA EXEMPLO LTDA): \"\" não tem 7 posições."},
        {"UF", "S", false, "campo UF (Empresa EMPRESA EXEMPLO LTDA): \"S\" não tem 2 posições."},
        {"COD_CNAE", "47113", false, "campo COD_CNAE (Empresa EMPRESA EXEMPLO LTDA): \"47113\" não tem 7 posições."},
        {"COD_NAT_JUR", "20621", false, "campo COD_NAT_JUR (Empresa EMPRESA EXEMPLO LTDA): \"20621\" não tem 4 posições."},
        {"TIPODOCEMP", "", false, "campo TIPODOCEMP (Empresa EMPRESA EXEMPLO LTDA): \"\" não tem 1 posições."},
        {"NUMDOCEMP", "123456780001950", false,
         "campo Inscrição (Empresa EMPRESA EXEMPLO LTDA): \"123456780001950\" não cabe em 14 posições."},
        {"RAIS_MES_DATABASE", "123", false,
         "campo RAIS_MES_DATABASE (Empresa EMPRESA EXEMPLO LTDA): \"123\" não cabe em 2 posições."},
        // a mobile's nine digits do not fit the layout's eight: said, not cut to another number
        {"TELEFONE", "98765 4321", false,
         "campo Telefone (Empresa EMPRESA EXEMPLO LTDA): o telefone \"987654321\" tem 9 dígitos e o leiaute do arquivo "
         "só aceita 8; corrija-o no cadastro."},
        {"CC_NUM_DOC", "51234567000190", true,
         "campo CC_NUM_DOC (Empresa EMPRESA EXEMPLO LTDA, tomador 51234567000190): \"51234567000190\" não cabe em 12 "
         "posições."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        // A taker's row carries the data of its establishment as well, which is why its message
        // names both: the company and the taker's own inscription.
        QVariantMap linha = c.tomador ? tomadores(empresa()).at(0) : empresa();
        linha[QString::fromLatin1(c.coluna)] = QString::fromLatin1(c.valor);
        TArquivoRais arquivo(Movimento);
        // The expected text begins with the record's type and then names the field and the row, so
        // the clerk can find the entry to correct in the registry.
        EXPECT_EQ(recusa([&] {
                      if (c.tomador)
                          arquivo.registroTipo01TOMADOR(linha, false);
                      else
                          arquivo.registroTipo01NTOMADOR(linha, false);
                  }),
                  s("Geração interrompida: Registro 1, ") + s(c.mensagem));
    }
    // the CREA the clerk types goes as typed, so it must have its twelve characters
    TArquivoRais arquivo(Movimento);
    TOpcoesRais opcoes;
    opcoes.crea = QStringLiteral("12345");
    // The message gives the person's name as registered, with its accent and two blanks, not in
    // the form written to the file.
    EXPECT_EQ(recusa([&] { arquivo.registroTipo00(responsaveis(), empresa(), opcoes); }),
              s("Geração interrompida: Registro 0, campo CREA (Responsável MARIA  RESPONSÁVEL): \"12345\" não tem 12 posições."));
}

// An inscription whose check digits are wrong would have the whole declaration refused: a CNPJ or
// CPF by its kind's code (1 CNPJ, 4 CPF), the unions' CNPJs always; a CEI has no digits to check.
TEST_F(RaisTest, aWrongCheckDigitStopsTheRunNamingTheRowAndTheField)
{
    // Each value has the right number of digits and only its check digits are wrong:
    // 12345678000195 would pass, 12345678000196 does not. The width is thus not what stops the
    // run.
    const struct {
        const char* coluna;
        const char* valor;
        const char* mensagem;
    } casos[] = {
        {"NUMDOCEMP", "12345678000196",
         "campo Inscrição (Empresa EMPRESA EXEMPLO LTDA): \"12345678000196\" tem dígitos verificadores errados; corrija o "
         "cadastro."},
        {"NUM_DOC_SIND", "11222333000180",
         "campo CNPJ do sindicato (Empresa EMPRESA EXEMPLO LTDA): \"11222333000180\" tem dígitos verificadores errados; "
         "corrija o cadastro."},
        {"CNPJ_CENTRA", "12345678000100",
         "campo CNPJ_CENTRA (Empresa EMPRESA EXEMPLO LTDA): \"12345678000100\" tem dígitos verificadores errados; corrija o "
         "cadastro."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        QVariantMap linha = empresa();
        linha[QString::fromLatin1(c.coluna)] = QString::fromLatin1(c.valor);
        TArquivoRais arquivo(Movimento);
        EXPECT_EQ(recusa([&] { arquivo.registroTipo01NTOMADOR(linha, false); }), s("Geração interrompida: Registro 1, ") + s(c.mensagem));
    }
    // a CEI goes by its own check digit
    QVariantMap cei = segunda();
    // The kind of document in the row is still that of a CEI, and it chooses the rule. Taken as a
    // CNPJ, 00123456789010 would be refused, as its first check digit would have to be 0 and not
    // 1.
    cei[QStringLiteral("NUMDOCEMP")] = QStringLiteral("123456789010");
    TArquivoRais arquivo(Movimento);
    EXPECT_EQ(recusa([&] { arquivo.registroTipo01NTOMADOR(cei, true); }), QString());

    // record 0: the first establishment's inscription, named as the company's, the responsible
    // person's and the contact's CPF
    QVariantMap primeiro = empresa();
    // Record 0 takes the inscription from INSCEMPRESA, a column apart from the NUMDOCEMP of record
    // 1, so each record has to check its own.
    primeiro[QStringLiteral("INSCEMPRESA")] = QStringLiteral("12345678000196");
    EXPECT_EQ(recusa([&] { TArquivoRais(Movimento).registroTipo00(responsaveis(), primeiro, TOpcoesRais{}); }),
              s("Geração interrompida: Registro 0, campo Inscrição do estabelecimento (Empresa %1): "
                "\"12345678000196\" tem dígitos verificadores errados; corrija o cadastro.")
                  .arg(primeiro.value(QStringLiteral("NOMEMP")).toString()));
    QVariantMap r = responsaveis();
    r[QStringLiteral("NUMDOCRESP")] = QStringLiteral("12345678900");
    EXPECT_EQ(recusa([&] { TArquivoRais(Movimento).registroTipo00(r, empresa(), TOpcoesRais{}); }),
              s("Geração interrompida: Registro 0, campo Inscrição do responsável (Responsável MARIA  RESPONSÁVEL): "
                "\"12345678900\" tem dígitos verificadores errados; corrija o cadastro."));
    // The row is read again so that the responsible person's CPF is right once more and only the
    // contact's is wrong.
    r = responsaveis();
    r[QStringLiteral("NUMRESP_RAIS")] = QStringLiteral("98765432101");
    EXPECT_EQ(recusa([&] { TArquivoRais(Movimento).registroTipo00(r, empresa(), TOpcoesRais{}); }),
              s("Geração interrompida: Registro 0, campo CPF do contato (Contato JOSÉ CONTATO): \"98765432101\" tem "
                "dígitos verificadores errados; corrija o cadastro."));
    // the contact's field is a CPF: a contact registered by a CNPJ has none to give, and the CNPJ
    // cut to eleven digits would be somebody else's
    executaSql(db(), s("UPDATE GE_RESPONSAVEIS SET TIPO_DOC = '3', NUM_DOC = '98765432000198' WHERE CODIGO = :C"),
               {{QStringLiteral("C"), Contato}});
    // The responsible persons are read inside the call, after the UPDATE, so the row holds the new
    // document. The check digits of 98765432000198 are right for a CNPJ, so it is the kind of
    // document that is refused here.
    EXPECT_EQ(recusa([&] { TArquivoRais(Movimento).registroTipo00(responsaveis(), empresa(), TOpcoesRais{}); }),
              s("Geração interrompida: Registro 0, campo CPF do contato (Contato JOSÉ CONTATO): \"98765432000198\" não é um "
                "CPF; informe no cadastro o CPF da pessoa de contato da DIRF/RAIS."));
}

}  // namespace
