// The GRRF file's records, built from the rows the file reads of a real database (the sample
// month with Bruno's termination) and compared field by field with the layout's table.
#include "grrf/UnitRegistrosGRRF.h"

#include "db/FbDatabase.h"
#include "helpers/UnitFuncoes.h"
#include "support/Cadastros.h"
#include "support/GrrfExemplo.h"
#include "support/MovimentoExemplo.h"
#include "support/RegistroEsperado.h"
#include "support/SefipExemplo.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace testsupport;
using namespace testsupport::campos;
namespace ex = testsupport::exemplo;

namespace {

// Runs the writers grrf::registroTipo40, registroTipo00 and registroTipo10 on rows selected from a
// test database, and compares the 360-character lines they return with tables of position, width
// and text. The fixture inserts the sample rows before a test body runs and keeps their ids, which
// the select calls then take as company and person filters. A test first proves the untouched row
// against its whole table, then copies the row, changes a few members in memory and compares
// again, so the variants need no further database writes. Input the layout cannot carry must end
// in TErroRegistro rather than in a line.
class RegistrosGrrfTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        // The base goes first, since the insert on the next line writes through the db() it
        // provides.
        DatabaseTest::SetUp();
        ids = insereRescisaoExemplo(db());
    }

    // Gives the reference month as its first day and a fixed payment date, 25/03/2010, which the
    // header test expects as "25032010" at position 292.
    TParametrosGRRF parametros(QDate referencia = QDate(2010, 3, 1)) const
    {
        return {referencia, QDate(2010, 3, 25)};
    }

    // Takes the id of each person in the sample and leaves out none, so finding the dismissed
    // worker is the work of SelecionaFuncRegTipo40 and not of the list handed to it.
    std::vector<qint64> todos() const
    {
        std::vector<qint64> r;
        for (const auto& [pessoa, id] : ids.pessoas)
            r.push_back(id);
        return r;
    }

    // Opens a transaction local to the call and returns the rows by value, so they are still
    // usable after it is gone. The test with ten thousand ids calls this while its own transaction
    // is open, so the two have to coexist on one database.
    std::vector<TFuncionarioGRRF> funcionarios(QDate referencia = QDate(2010, 3, 1))
    {
        vcl::Transaction tr(db());
        return SelecionaFuncRegTipo40(tr, parametros(referencia), {ids.empresa}, todos());
    }

    ex::Ids ids;
};

// Bruno's record as the layout's table lists it.
std::vector<CampoEsperado> esperado40()
{
    // Each entry is position, width and text, with positions counted from 1. The fields must abut
    // without gaps: 4 + 14 = 18, 18 + 1 = 19, and so on up to 321 + 39 = 360, where the closing
    // asterisk stands. A changed width therefore moves all positions after it.
    return {{1, 2, "40"},
            {3, 1, "1"},
            {4, 14, "12345678000195"},
            {18, 1, "1"},
            {19, 14, "98765432000198"},
            {33, 11, "12012345672"},  // no PIS: the INSS registration
            {44, 8, "04052009"},
            {52, 2, "01"},
            {54, 70, b("BRUNO COSTA", 70)},
            {124, 7, "7654321"},
            {131, 5, "00034"},  // the series numeric as well
            {136, 1, "1"},
            {137, 2, "07"},
            {139, 8, "20101975"},
            {147, 2, "44"},
            {149, 6, "004110"},
            {155, 8, "04052009"},
            {163, 2, "I1"},
            {165, 8, "15032010"},
            {173, 3, "01 "},
            {176, 1, "1"},
            {177, 8, "13022010"},
            {185, 1, "N"},
            {186, 8, b("", 8)},
            {194, 15, zeros(15)},
            {209, 15, "000000000150000"},
            {224, 15, "000000000200000"},
            {239, 15, "000000000150000"},
            {254, 1, "N"},
            {255, 5, "00000"},
            {260, 15, zeros(15)},
            {275, 11, "12345678909"},
            {286, 3, "000"},
            {289, 4, "0000"},
            {293, 13, zeros(13)},
            {306, 15, "000000000321055"},
            {321, 39, b("", 39)},
            {360, 1, "*"}};
}

// Works from one row, f[0], in four rounds: changes that alter known fields, values that cannot
// fit the layout, numbers with wrong check digits, and values refused with an exact message. The
// later rounds rely on the row being valid to begin with, which the first comparison establishes;
// otherwise an exception could come from something other than the change under test.
TEST_F(RegistrosGrrfTest, aWorkerRecordCarriesItsTerminationAsTheLayoutLists)
{
    const std::vector<TFuncionarioGRRF> f = funcionarios();
    // This has to be an ASSERT: f[0] is read from here on, and indexing an empty vector is
    // undefined behaviour.
    ASSERT_EQ(f.size(), 1u);
    EXPECT_TRUE(RegistroIgual(grrf::registroTipo40(f[0]), esperado40()));

    // what the registry may hold otherwise, one change at a time
    const struct {
        const char* caso;
        // Edits a copy of the valid row, so a case states just the members it is about.
        std::function<void(TFuncionarioGRRF&)> muda;
        // Lists only the fields that differ from esperado40(); an empty list means the record must
        // come out unchanged. Category 05, for instance, replaces 52 and blanks 124 and 131, so
        // the dates at 44, 139 and 155 are still compared with the sample's, while category 13 has
        // to blank those as well.
        std::vector<CampoEsperado> trocas;
    } casos[] = {
        {"a category outside every list: no dates nor work card",
         [](TFuncionarioGRRF& x) { x.categoria = QStringLiteral("13"); },
         {{44, 8, b("", 8)}, {52, 2, "13"}, {124, 7, b("", 7)}, {131, 5, b("", 5)}, {139, 8, b("", 8)}, {155, 8, b("", 8)}}},
        {"a director (05): dates but no work card", [](TFuncionarioGRRF& x) { x.categoria = QStringLiteral("05"); },
         {{52, 2, "05"}, {124, 7, b("", 7)}, {131, 5, b("", 5)}}},
        {"a PIS", [](TFuncionarioGRRF& x) { x.pis = QStringLiteral("12034567899"); }, {{33, 11, "12034567899"}}},
        {"a short work card number and series: numeric, zero-filled",
         [](TFuncionarioGRRF& x) {
             // Six digits in a field of seven gain one zero, "0100001", and two digits in a field
             // of five gain three, "00012".
             x.numeroCarteira = QStringLiteral("100001");
             x.serieCarteira = QStringLiteral("12");
         },
         {{124, 7, "0100001"}, {131, 5, "00012"}}},
        {"alimony of 30 %",
         [](TFuncionarioGRRF& x) {
             // With P the percentage goes to 255 with two implied decimals, so 30 becomes "03000",
             // and the amount at 260 must remain zeros.
             x.indicativoPensao = QStringLiteral("P");
             x.percentualPensao = vcl::Currency::fromInt(30);
         },
         {{254, 1, "P"}, {255, 5, "03000"}}},
        {"alimony of 450,00",
         [](TFuncionarioGRRF& x) {
             // With V the amount goes to 260 in hundredths, so 450 becomes 45000 zero-filled to 15
             // digits, and the percentage at 255 stays "00000".
             x.indicativoPensao = QStringLiteral("V");
             x.valorPensao = vcl::Currency::fromInt(450);
         },
         {{254, 1, "V"}, {260, 15, "000000000045000"}}},
        {"no alimony whatever the amounts",
         [](TFuncionarioGRRF& x) {
             // The indicator decides, not the amounts: it is still the sample's, written as "N",
             // so both values set here must leave 255 and 260 at zero.
             x.percentualPensao = vcl::Currency::fromInt(30);
             x.valorPensao = vcl::Currency::fromInt(450);
         },
         {}},
        {"an indemnified notice: its date not declared", [](TFuncionarioGRRF& x) { x.tipoAviso = QStringLiteral("1"); },
         {{176, 1, "2"}, {177, 8, b("", 8)}}},
        {"worked and indemnified", [](TFuncionarioGRRF& x) { x.tipoAviso = QStringLiteral("2"); }, {}},
        {"absence or waiver", [](TFuncionarioGRRF& x) { x.tipoAviso = QStringLiteral("3"); }, {{176, 1, "3"}}},
        {"no notice", [](TFuncionarioGRRF& x) { x.tipoAviso.clear(); }, {{176, 1, "3"}}},
        {"a name typed in lower case, with accents, two blanks and the ordinal sign: upper case without them",
         [](TFuncionarioGRRF& x) { x.nome = s("João  da Conceição nº 5"); }, {{54, 70, b("JOAO DA CONCEICAO NO", 70)}}},
        {"a name with special characters: the layout's letters alone",
         [](TFuncionarioGRRF& x) { x.nome = s("João D'Ávila (filho) & cia., s/n - 2"); },
         {{54, 70, b("JOAO D AVILA FILHO CIA S N", 70)}}},
        {"another kind's weekly hours",
         [](TFuncionarioGRRF& x) { x.tipo = QStringLiteral("S"); },
         {{147, 2, "05"}}},
        {"a woman without taker",
         [](TFuncionarioGRRF& x) {
             // Two independent changes share this case: the sex alters 136 alone, while the taker
             // flag turns 18 to "0" and zeroes the inscription at 19 even though the row still
             // holds the taker's number.
             x.sexo = QStringLiteral("F");
             x.tomador = QStringLiteral("N");
         },
         {{18, 1, "0"}, {19, 14, zeros(14)}, {136, 1, "2"}}},
        // the CPF by its digits, whatever mask it was stored with
        {"a CPF stored with its mask", [](TFuncionarioGRRF& x) { x.cpf = QStringLiteral("123.456.789-09"); }, {}},
    };
    for (const auto& c : casos) {
        // A fresh copy for each case keeps one change from leaking into the next.
        TFuncionarioGRRF x = f[0];
        c.muda(x);
        // EXPECT lets the loop go on after a mismatch, and the case's text tells which entry
        // failed.
        EXPECT_TRUE(RegistroIgual(grrf::registroTipo40(x), com(esperado40(), c.trocas))) << c.caso;
    }

    // a CPF of more digits or a vacancy flag of another width would shift every field after it; no
    // CPF, which the layout requires, would be refused by the program
    for (auto muda : {std::function<void(TFuncionarioGRRF&)>([](TFuncionarioGRRF& x) { x.cpf = QStringLiteral("123456789091"); }),
                      std::function<void(TFuncionarioGRRF&)>([](TFuncionarioGRRF& x) { x.repVaga.clear(); }),
                      std::function<void(TFuncionarioGRRF&)>([](TFuncionarioGRRF& x) { x.cpf.clear(); })}) {
        TFuncionarioGRRF x = f[0];
        muda(x);
        EXPECT_THROW(grrf::registroTipo40(x), TErroRegistro);
    }

    // a PIS, CPF or CNPJ with wrong check digits: the FGTS program refuses the file
    const struct {
        // The field name as the error message prints it. PIS stands here twice because field 33
        // has two sources: pis itself, and inscInss when pis is empty, as in the sample row. An
        // error in either is reported under the same name.
        const char* campo;
        std::function<void(TFuncionarioGRRF&)> muda;
    } errados[] = {
        {"CPF", [](TFuncionarioGRRF& x) { x.cpf = QStringLiteral("12345678900"); }},
        {"PIS", [](TFuncionarioGRRF& x) { x.pis = QStringLiteral("12034567898"); }},
        {"PIS", [](TFuncionarioGRRF& x) { x.inscInss = QStringLiteral("12012345673"); }},
        {"Inscrição da empresa", [](TFuncionarioGRRF& x) { x.numDocEmpresa = QStringLiteral("12345678000196"); }},
        {"Inscrição do tomador", [](TFuncionarioGRRF& x) { x.numDocTomador = QStringLiteral("98765432000110"); }},
    };
    for (const auto& c : errados) {
        TFuncionarioGRRF x = f[0];
        c.muda(x);
        try {
            // Reaching the line after this call means that nothing was thrown, which is recorded
            // as a failure without ending the loop.
            grrf::registroTipo40(x);
            ADD_FAILURE() << c.campo;
        } catch (const TErroRegistro& e) {
            // The message is compared in three pieces, its start, the worker's name and its end,
            // so whatever stands between them is left open here; the next round compares whole
            // messages.
            EXPECT_TRUE(e.mensagem().startsWith(s("Geração interrompida: Registro 40, campo %1 (Funcionário ").arg(s(c.campo))))
                << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().contains(s("BRUNO COSTA"))) << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().endsWith(s("tem dígitos verificadores errados; corrija o cadastro.")))
                << e.mensagem().toStdString();
        }
    }

    // the writer holds what the form pre-checks, whoever calls it: a number of one repeated
    // digit, none where one is required, no CBO, an admission after the dismissal
    const struct {
        const char* campo;
        std::function<void(TFuncionarioGRRF&)> muda;
        // The whole rest of the message after the worker's name, compared exactly, so rewording it
        // in the writer means changing it here too. The repeated-digit cases need a rule of their
        // own because check-digit arithmetic accepts such numbers: for the CPF 11111111111 both
        // computed digits are 1.
        const char* motivo;
    } recusados[] = {
        {"CPF", [](TFuncionarioGRRF& x) { x.cpf = QStringLiteral("11111111111"); },
         "\"11111111111\" é um número de um só dígito repetido, que não é de ninguém; corrija o cadastro."},
        {"PIS",
         [](TFuncionarioGRRF& x) {
             // A pis that is filled in wins over inscInss even when it is all zeros: the row still
             // has a valid INSS registration, yet the record must be refused rather than fall back
             // to it.
             x.pis = QStringLiteral("00000000000");
         },
         "\"00000000000\" é um número de um só dígito repetido, que não é de ninguém; corrija o cadastro."},
        {"PIS",
         [](TFuncionarioGRRF& x) {
             // Both sources have to be emptied, since clearing pis alone would let the INSS
             // registration fill the field.
             x.pis.clear();
             x.inscInss.clear();
         },
         "não informado no cadastro; o programa do governo o exige."},
        {"Inscrição da empresa", [](TFuncionarioGRRF& x) { x.numDocEmpresa = QStringLiteral("00000000000000"); },
         "\"00000000000000\" é um número de um só dígito repetido, que não é de ninguém; corrija o cadastro."},
        {"CBO", [](TFuncionarioGRRF& x) { x.cbo.clear(); },
         "não informado no cargo do funcionário; o programa do governo o exige; informe o CBO do cargo."},
        {"Admissão",
         [](TFuncionarioGRRF& x) {
             // Both dates are set so that the pair is explicit in the case: the 20th falls after
             // the 15th, and the message must quote the two as dd/mm/yyyy.
             x.admissao = QDate(2010, 3, 20);
             x.desligamento = QDate(2010, 3, 15);
         },
         "admissão em 20/03/2010 depois do desligamento em 15/03/2010; corrija as datas no cadastro."},
    };
    for (const auto& c : recusados) {
        TFuncionarioGRRF x = f[0];
        c.muda(x);
        try {
            grrf::registroTipo40(x);
            ADD_FAILURE() << c.motivo;
        } catch (const TErroRegistro& e) {
            // The code is trimmed because the message shows it without surrounding blanks. The
            // three-argument arg() replaces the markers in one pass, so text inserted for one of
            // them is not searched for another.
            EXPECT_EQ(e.mensagem(), s("Geração interrompida: Registro 40, campo %1 (Funcionário %2 - BRUNO COSTA): %3")
                                        .arg(s(c.campo), f[0].codigo.trimmed(), s(c.motivo)));
        }
    }
}

// Compares the header and then the company record, each first with its full table and then with
// single slices of lines built from edited copies. The slices use QString::mid, which counts from
// 0, so a field at position 70 is read with mid(69, ...).
TEST_F(RegistrosGrrfTest, theHeaderAndCompanyAreTheLayoutsLines)
{
    vcl::Transaction tr(db());
    const std::optional<TResponsavelSEFIP> r = SelecionaResponsavelReg00(tr, QStringLiteral("0007"));
    // Stops the test before *r is read, as dereferencing an empty optional is undefined behaviour.
    ASSERT_TRUE(r);
    EXPECT_TRUE(RegistroIgual(grrf::registroTipo00(parametros(), *r),
                              {{1, 2, "00"},
                               {3, 51, b("", 51)},
                               {54, 1, "2"},
                               {55, 1, "1"},
                               {56, 14, "11222333000181"},
                               {70, 30, b("ESCRITORIO CONTABIL LTDA", 30)},
                               {100, 20, b("JOSE DA SILVA", 20)},
                               {120, 50, b("RUA DAS FLORES 12", 50)},
                               {170, 20, b("CENTRO", 20)},
                               {190, 8, "01001000"},
                               {198, 20, b("SAO PAULO", 20)},
                               {218, 2, "SP"},
                               {220, 12, "001133334444"},  // zero-filled
                               {232, 60, b("contato@escritorio.com.br", 60)},
                               {292, 8, "25032010"},
                               {300, 60, b("", 60)},
                               {360, 1, "*"}}));
    // the responsible person as typed: the layout's upper case, and the e-mail address as it is
    TResponsavelSEFIP digitado = *r;
    digitado.nome = s("Escritório  Contábil nº 1");
    digitado.cidade = s("São  Paulo");
    digitado.uf = s("sp");
    // The blanks around the address and its accent must go, while its capitals, the @ and the dots
    // stay, unlike in the other text fields.
    digitado.email = s(" Contato@Escritório.com.br ");
    digitado.contato = s("José D'Ávila");
    digitado.endereco = s("R. 7 de Setembro, 12 - sala 3/4 (fundos)");
    const QString linha00 = grrf::registroTipo00(parametros(), digitado);
    EXPECT_EQ(linha00.mid(69, 30), b("ESCRITORIO CONTABIL NO 1", 30));
    // letters and digits alone, the special characters blanks collapsed
    EXPECT_EQ(linha00.mid(99, 20), b("JOSE D AVILA", 20));
    // Special characters turn into blanks instead of vanishing, which is why "3/4" gives "3 4" and
    // not "34"; the run left by " - " then shrinks to one blank.
    EXPECT_EQ(linha00.mid(119, 50), b("R 7 DE SETEMBRO 12 SALA 3 4 FUNDOS", 50));
    // City and state are neighbours, 20 characters at 198 and 2 at 218, so one slice of 22 covers
    // both.
    EXPECT_EQ(linha00.mid(197, 22), b("SAO PAULO", 20) + s("SP"));
    EXPECT_EQ(linha00.mid(231, 60), b("Contato@Escritorio.com.br", 60));
    // the inscription kind at 55 is 1 CNPJ, 2 CEI, 3 CPF; no payment date leaves its field blank
    for (const auto& [tipo, numero, esperado] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"3", "12345678909", "300012345678909"}, {"2", "123456789010", "200123456789010"}}) {
        TResponsavelSEFIP outro = *r;
        outro.tipoDoc = s(tipo);
        outro.numDoc = s(numero);
        const QString linha = grrf::registroTipo00({QDate(2010, 3, 1), QDate()}, outro);
        // The slice joins the kind at 55 with the 14 characters of the inscription from 56.
        // Shorter numbers are zero-filled on the left: the 11 digits of a CPF gain three zeros and
        // the 12 of a CEI two.
        EXPECT_EQ(linha.mid(54, 15), s(esperado)) << tipo;
        EXPECT_EQ(linha.mid(291, 8), b("", 8));
    }
    // a CPF with wrong check digits
    TResponsavelSEFIP cpfErrado = *r;
    cpfErrado.tipoDoc = QStringLiteral("3");
    cpfErrado.numDoc = QStringLiteral("12345678900");
    // The valid number used above ends in 09 and this one in 00, so the exception comes from the
    // check digits and not from the kind or the length.
    EXPECT_THROW(grrf::registroTipo00(parametros(), cpfErrado), TErroRegistro);
    // a responsible without a kind would be declared as another's
    TResponsavelSEFIP semTipo = *r;
    semTipo.tipoDoc.clear();
    EXPECT_THROW(grrf::registroTipo00(parametros(), semTipo), TErroRegistro);

    const std::vector<TEmpresaSEFIP> empresas = SelecionaEmpRegTipo10(tr, parametros(), {ids.empresa});
    // Guards empresas[0], which is read by the rest of the test.
    ASSERT_EQ(empresas.size(), 1u);
    const std::vector<CampoEsperado> esperado10{{1, 2, "10"},
                                                {3, 1, "1"},
                                                {4, 14, "12345678000195"},
                                                {18, 36, zeros(36)},
                                                {54, 40, b("COMERCIO EXEMPLO LTDA", 40)},  // its name, not the short one; one blank between words
                                                {94, 50, b("AVENIDA PAULISTA 1000", 50)},
                                                {144, 20, b("BELA VISTA", 20)},
                                                {164, 8, "01310100"},
                                                {172, 20, b("SAO PAULO", 20)},
                                                {192, 2, "SP"},
                                                {194, 12, "001132323232"},
                                                {206, 7, "4711301"},
                                                {213, 1, "1"},
                                                {214, 3, "515"},
                                                {217, 143, b("", 143)},
                                                {360, 1, "*"}};
    EXPECT_TRUE(RegistroIgual(grrf::registroTipo10(empresas[0]), esperado10));
    // the company's name, address and state as typed come out in the layout's upper case
    TEmpresaSEFIP digitada = empresas[0];
    digitada.nome = s("Padaria  São João nº 5 Ltda");
    digitada.endereco = s("av. paulista,  1000");
    digitada.bairro = s("bela vista");
    digitada.cidade = s("são paulo");
    digitada.uf = s("sp");
    const QString linha10 = grrf::registroTipo10(digitada);
    EXPECT_EQ(linha10.mid(53, 40), b("PADARIA SAO JOAO NO 5 LTDA", 40));
    EXPECT_EQ(linha10.mid(93, 50), b("AV PAULISTA 1000", 50));  // no special character: blanks, collapsed
    EXPECT_EQ(linha10.mid(143, 20), b("BELA VISTA", 20));
    EXPECT_EQ(linha10.mid(171, 22), b("SAO PAULO", 20) + s("SP"));
    // the Simples option as the file codes it
    for (const auto& [opcao, codigo] : std::vector<std::pair<const char*, const char*>>{
             {"1", "2"}, {"2", "2"}, {"3", "3"}, {"6", "6"}, {"", " "}}) {
        TEmpresaSEFIP e = empresas[0];
        e.simples = s(opcao);
        // Stored options and file codes are not the same: 1 and 2 both come out as "2", 3 and 6
        // pass through, and an empty option becomes a blank, so the field keeps its width of one.
        EXPECT_EQ(grrf::registroTipo10(e).mid(212, 1), s(codigo)) << opcao;
    }

}

// A choice has no limit of size: ten thousand more persons, with ids of seven digits, give the
// same dismissed worker.
TEST_F(RegistrosGrrfTest, aChoiceOfTenThousandPersonsReadsTheSameWorkers)
{
    std::vector<qint64> pessoas = todos();
    // Adds the 10,000 ids from 1000000 to 1009999 to the real ones. A query that listed ids one by
    // one in its text would grow with them and could meet the database's limits.
    for (qint64 id = 1000000; id < 1010000; ++id)
        pessoas.push_back(id);
    vcl::Transaction tr(db());
    const std::vector<TFuncionarioGRRF> r = SelecionaFuncRegTipo40(tr, parametros(), {ids.empresa}, pessoas);
    // Comparing the two sizes alone would also pass if both selections were empty; the next line
    // rules that out and makes the front() calls below valid.
    ASSERT_EQ(r.size(), funcionarios().size());
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r.front().codigo, funcionarios().front().codigo);
}

}  // namespace
