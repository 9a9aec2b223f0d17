// The monthly CAGED file, through the form opened by its registered name: the clerk chooses the
// company or the list, the month and the file, presses OK, and the file holds record A, then each
// company's record B and records C, byte for byte; a run that cannot write every record leaves
// the previous file as it was.
#include "caged/UnitCaged.h"

#include "Mensagens.h"
#include "base/UnitResponsaveisIntegracao.h"
#include "controls/MaskEdit.h"
#include "helpers/UnitFuncoes.h"
#include "support/CadastroForaDaLei.h"
#include "support/Cadastros.h"
#include "support/RelatorioTest.h"
#include "support/RegistroEsperado.h"
#include "support/FormNaTela.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace testsupport;

namespace {

// The literals here hold accents and the source is UTF-8, so text compared with messages or names
// goes through this helper. The fixture's fromLatin1 calls take plain codes and numbers; an
// accented text given to them would arrive as two wrong characters for each accent.
QString s(const char* t) { return QString::fromUtf8(t); }
// Expected text at the full width of its field. The tables give the width twice, once as the
// field's width and once here, as in {70, 40, b("ANA ADMITIDA", 40)}; a changed width has to be
// changed in both places.
QString b(const char* t, int largura) { return PadR(s(t), largura); }
QString brancos(int largura) { return Space(largura); }

// The run's closing words, compared whole against the list of messages shown. A success is
// expected as this single text, so an extra warning fails the test as well.
const QString Sucesso = s("Integração Terminada com Sucesso.");
const QString Falha = s("Integração Terminada com Falha.");
// Compared character for character, so the blank before the line break and the one at the end
// belong to the expected text and must survive any tidying of this literal.
const QString Inscricao = s("O tipo identificador do autorizado é C.P.F. \r\nSão permitido apenas C.E.I. ou C.N.P.J ");

// March 2010. Company 0001 (a CNPJ) admits Ana on the 2nd and Carla on the 20th and dismisses
// Bruno on the 7th; Dario stays; a partner admitted in the month is no CAGED movement. Company
// 0002 (a CEI) admits Fábio; 0003 and 0004 have no movement. List 1 holds 0001 to 0003, list 2
// only 0003 and 0004.
class CagedTest : public RelatorioTest {
protected:
    // Builds the registry the expected records are derived from; the tables registroA, registroB1,
    // Ana, Carla and Bruno repeat these values in the layout's form. A value changed here has to
    // be changed there too, and in the `certo` statements with which the refusal tests put the
    // registry back.
    void SetUp() override
    {
        // Runs first because the statements below use the database the base class provides.
        RelatorioTest::SetUp();
        // The city is found by its code so that no generated ID is written into the test. The
        // responsible person and company 0001 both point to it; neither row names a state, yet
        // records A and B expect SP.
        const QVariant cidade = valor("SELECT ID FROM GE_CIDADES WHERE CODIGO = '3500105'");
        // Responsible person 7 feeds record A: street and number are joined as "RUA DAS FLORES,
        // 10", the area code 11 comes out as "0011" and the extension 123 as "00123".
        executa("INSERT INTO GE_RESPONSAVEIS (ID, CODIGO, NOME, TIPO_DOC, NUM_DOC, ENDERECO, NUMERO, CEP, ID_MUNICIPIO, DDD,"
                " TELEFONE, RAMAL) VALUES (7, '0007', 'JOSE DA SILVA CONTABILIDADE', '3', '11222333000181', 'RUA DAS FLORES',"
                " '10', '01001000', :C, '11', '33334444', '123')",
                {{"C", cidade}});
        // A responsible person whose document is a CPF (type 1), which the run answers with the
        // text of Inscricao followed by Falha.
        executa("INSERT INTO GE_RESPONSAVEIS (ID, CODIGO, NOME, TIPO_DOC, NUM_DOC) VALUES (9, '0009', 'MARIA CPF', '1',"
                " '12345678909')");
        // The document has 15 digits, one more than the 14 positions of its field in record A; the
        // run has to stop there and not cut the number.
        executa("INSERT INTO GE_RESPONSAVEIS (ID, CODIGO, NOME, TIPO_DOC, NUM_DOC) VALUES (10, '0010', 'LONGO', '3',"
                " '112223330001810')");

        e1 = insereEmpresa(db(), QStringLiteral("0001"), QStringLiteral("COMERCIO EXEMPLO LTDA"));
        // The company row holds SIMPLES '4' while the dated row inserted below holds '1' from
        // 2009-01-01, already in force in March 2010. Giving both the same value would leave the
        // test unable to tell which of them a run reads.
        executa("UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '12345678000195', CEP = '01310100', ID_CIDADE = :C,"
                " ID_CNAE = (SELECT ID FROM FP_CNAE WHERE CODIGO = '4711301'), DDD = '11', TELEFONE = '32323232',"
                " E_MAIL = 'rh@exemplo.com.br', SIMPLES = '4' WHERE ID = :E",
                {{"C", cidade}, {"E", e1}});
        // ID_RESP_INTEGRACOES ties the company to responsible person 7. Through it the form names
        // 0007 by itself when company 0001 is chosen alone, so the single-company tests never type
        // a responsible person.
        executa("UPDATE GE_EMPRESAS_FOLHA SET CAGED_ENDER = 'AV PAULISTA, 1000', CAGED_BAIRRO = 'BELA VISTA', CAGED_PRI = 'N',"
                " CAGED_ALTER = NULL, CAGED_ENCE = 'N', ID_RESP_INTEGRACOES = 7 WHERE ID_EMPRESA = :E",
                {{"E", e1}});
        executa("INSERT INTO GE_EMPRESAS_SIMPLES (ID_EMPRESA, DATA, SIMPLES) VALUES (:E, '2009-01-01', '1')", {{"E", e1}});
        e2 = insereEmpresa(db(), QStringLiteral("0002"), QStringLiteral("FILIAL DOIS LTDA"));
        // A CEI has 12 digits and the document field 14 positions, so 123456789005 is expected as
        // "00123456789005", after the kind 2 taken from TIPO_DOC.
        executa("UPDATE GE_EMPRESAS SET TIPO_DOC = '2', NUM_DOC = '123456789005', CEP = '01310200',"
                " ID_CNAE = (SELECT ID FROM FP_CNAE WHERE CODIGO = '4711301') WHERE ID = :E",
                {{"E", e2}});
        executa("UPDATE GE_EMPRESAS_FOLHA SET CAGED_ENDER = 'RUA AUGUSTA, 200', CAGED_BAIRRO = 'CONSOLACAO' WHERE ID_EMPRESA = :E",
                {{"E", e2}});
        // Companies 0003 and 0004 get no employees at all. 0003 serves as the single company
        // without movement and as the member of list 1 that must leave no record behind.
        e3 = insereEmpresa(db(), QStringLiteral("0003"), QStringLiteral("PARADA TRES"));
        e4 = insereEmpresa(db(), QStringLiteral("0004"), QStringLiteral("PARADA QUATRO"));
        executa("INSERT INTO GE_FILAS (ID, NOME) VALUES (1, 'TODAS')");
        executa("INSERT INTO GE_FILAS (ID, NOME) VALUES (2, 'PARADAS')");
        // Company 0003 belongs to both lists. The first element is spelled std::pair to give the
        // braced list its element type; the bare pairs after it are converted to that type.
        for (const auto& [fila, empresa] : {std::pair{1, e1}, {1, e2}, {1, e3}, {2, e3}, {2, e4}})
            executa("INSERT INTO GE_EMPRESAS_FILAS (ID_FILA, ID_EMPRESA) VALUES (:F, :E)", {{"F", fila}, {"E", empresa}});

        // The salary rows written by funcionario() all point to job 71, so a change to its CBO
        // reaches Ana, Carla, Bruno, Dario and Fábio at once. The refusal tests use this to get
        // one message naming several people.
        executa("INSERT INTO FP_CARGOS (ID, CODIGO, NOME, CBO) VALUES (71, '0071', 'AUXILIAR',"
                " (SELECT ID FROM FP_CBO WHERE CODIGO = '411005'))");
        // The ID is kept in the fixture because the refusal tests alter Ana's rows and then put
        // them back.
        ana = funcionario(e1, "00001", "ANA ADMITIDA", QDate(2010, 3, 2), "1500.00");
        // idHelp() turns a table number and a code into the ID that the column stores. Code 10 of
        // table 300 is the movement expected at position 66, and code 07 of table 200 is the
        // apprentice category on which the age tests depend.
        executa("UPDATE FP_FUNCIONARIO_SADE SET CAGED_MOV_ENT = :M, CATEGORIA_TRABALHADOR = :CAT WHERE ID = :F",
                {{"M", idHelp(db(), 300, "10")}, {"CAT", idHelp(db(), 200, "07")}, {"F", ana}});
        // Some of these values change on the way to record C: sex F becomes 2, schooling code 10
        // becomes "09", work card 1234567 becomes "01234567" and series 12345 keeps its last four
        // digits, "2345".
        pessoa(ana, "F", QDate(1990, 5, 6), idHelp(db(), 103, "10"), "12345678900", "1234567", "12345", "SP",
               idHelp(db(), 106, "1"), idHelp(db(), 109, "0"), "11122233396", "01001000");
        // Admitted in 2008, so Bruno enters the March file through his dismissal alone. The salary
        // with one significant decimal, 1500.50, has to come out as 00150050 cents.
        const qint64 bruno = funcionario(e1, "00002", "BRUNO DESLIGADO", QDate(2008, 1, 10), "1500.50");
        // Only the dismissal movement is set. With code 31 and the 7th as the day, the field at
        // position 66 becomes "3107"; in an admission its last two positions stay blank.
        executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2010-03-07', CAGED_MOV_SAI = :M,"
                " CATEGORIA_TRABALHADOR = :CAT WHERE ID = :F",
                {{"M", idHelp(db(), 300, "31")}, {"CAT", idHelp(db(), 200, "01")}, {"F", bruno}});
        // The empty QVariant binds NULL for the schooling, and the two positions at 42 are then
        // expected blank.
        pessoa(bruno, "M", QDate(1985, 12, 25), QVariant(), "10987654320", "7654321", "123", "RJ", idHelp(db(), 106, "2"),
               idHelp(db(), 109, "1"), "55566677720", "20000000");
        // The salary has cents in both decimals, so a lost or misread decimal separator shows up
        // in record C as something other than 00150055.
        const qint64 carla = funcionario(e1, "00003", "CARLA", QDate(2010, 3, 20), "1500.55");
        executa("UPDATE FP_FUNCIONARIO_SADE SET CAGED_MOV_ENT = :M WHERE ID = :F", {{"M", idHelp(db(), 300, "20")}, {"F", carla}});
        // the PIS, the CPF and the birth the layout requires, nothing else of her registry
        executa("UPDATE GE_PESSOAS SET PIS = '12098765438', DOCUMENTO = '33344455508', DATA_NASCIMENTO = '1992-04-08'"
                " WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)",
                {{"F", carla}});
        // Dario has no movement in March but was already employed when it began. He and Bruno make
        // the "00002" at position 139 of record B, where Ana and Carla, admitted later in the
        // month, are not counted.
        funcionario(e1, "00004", "DARIO", QDate(2005, 1, 3), "2000.00");
        // Built by hand and not through funcionario(), because tipoSade has to be "1" and no
        // salary is wanted. His admission on the 5th falls within the month, so if partners were
        // taken in, record A would count four movements for company 0001 and not three.
        NovoFuncionario socio;
        socio.idEmpresa = e1;
        socio.codigo = QStringLiteral("00005");
        socio.tipoSade = QStringLiteral("1");
        socio.nomeRed = QStringLiteral("EDUARDO SOCIO");
        socio.admissao = QDate(2010, 3, 5);
        insereFuncionario(db(), socio);
        // Fábio has the same employee code as Ana, 00001, since codes repeat from one company to
        // another. Statements that look for an employee by code therefore need ID_EMPRESA as well.
        const qint64 fabio = funcionario(e2, "00001", "FABIO", QDate(2010, 3, 10), "1200.00");
        executa("UPDATE FP_FUNCIONARIO_SADE SET CAGED_MOV_ENT = :M WHERE ID = :F", {{"M", idHelp(db(), 300, "10")}, {"F", fabio}});
        executa("UPDATE GE_PESSOAS SET PIS = '12034567899', DOCUMENTO = '77788899941', DATA_NASCIMENTO = '1988-11-30'"
                " WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)",
                {{"F", fabio}});
    }

    // Inserts an employee and, when a salary is given, a salary row dated on the admission day
    // with job 71. A null salary skips that row and with it the link to the job and its CBO.
    // Returns the ID of the FP_FUNCIONARIO_SADE row, which is not the ID of the person.
    qint64 funcionario(qint64 empresa, const char* codigo, const char* nome, QDate admissao, const char* salario)
    {
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = QString::fromLatin1(codigo);
        n.nomeRed = s(nome);
        n.admissao = admissao;
        const qint64 id = insereFuncionario(db(), n);
        if (salario)
            executa("INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, VALOR, ID_TIPO_SALARIO, ID_CARGO)"
                    " VALUES (:F, :D, :V, :T, 71)",
                    {{"F", id}, {"D", admissao}, {"V", QString::fromLatin1(salario)}, {"T", idHelp(db(), 5, "1")}});
        return id;
    }

    // Fills in the personal data of an employee already inserted. The argument is the employee's
    // ID, and the person's row is reached through ID_PESSOAS. Many neighbouring arguments share
    // the type const char*, so the compiler will not notice a PIS and a work card exchanged.
    void pessoa(qint64 funcionario, const char* sexo, QDate nascimento, QVariant grau, const char* pis, const char* carteira,
                const char* serie, const char* uf, QVariant cor, QVariant deficiencia, const char* cpf, const char* cep)
    {
        executa("UPDATE GE_PESSOAS SET SEXO = :S, DATA_NASCIMENTO = :N, ID_GRAU_INSTRUCAO = :G, PIS = :P, NUMERO_CARTEIRA = :C,"
                " SERIE_CARTEIRA = :SE, UF_CARTEIRA = :U, COR_RACA = :R, DEFICIENTE_FISICO = :D, DOCUMENTO = :CPF, CEP = :CEP"
                " WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)",
                {{"S", sexo}, {"N", nascimento}, {"G", grau}, {"P", pis}, {"C", carteira}, {"SE", serie}, {"U", uf}, {"R", cor},
                 {"D", deficiencia}, {"CPF", cpf}, {"CEP", cep}, {"F", funcionario}});
    }

    // The form on a company (its code) or a list (its number), in March 2010, writing to CAGED.txt
    // of the test's folder, chosen with the file button.
    TfrmCaged* abre(bool fila, const char* codigo)
    {
        // Named in full because this member function has the same name and would hide the one of
        // FormTest.
        auto* f = FormTest::abre<TfrmCaged>(QStringLiteral("TfrmCaged"));
        // An ASSERT macro returns without a value and cannot be used in a function that returns a
        // pointer. The failure is recorded here, null is handed back, and each caller stops with
        // its own ASSERT_NE.
        EXPECT_NE(f, nullptr);
        if (!f)
            return nullptr;
        // A single company is the choice the form opens with, so only a list needs the radio
        // button, which is pressed by keyboard as a clerk would.
        if (fila) {
            f->rbSelecaoFila->setFocus();
            QTest::keyClick(f->rbSelecaoFila, Qt::Key_Space);
        }
        // Tab leaves the field after the typing, and that is when the code is taken: "1" is enough
        // for company 0001, whose responsible person the first test then finds filled in.
        digita(f->ComboEditSelecaoEmpresaFila, QString::fromLatin1(codigo));
        tecla(f, Qt::Key_Tab);
        f->DateTimePicker->setDate(QDate(2010, 3, 1));
        // The click does not return while the file dialog is open, so the second function is
        // handed over beforehand to fill in the dialog from within its own event loop.
        comModal([&] { QTest::mouseClick(f->bbtnSelecaoDir, Qt::LeftButton); },
                 [&](QWidget* w) { preencheDialogoArquivo(w, arquivo()); });
        // The closed dialog may leave no active window, and the keys and focus checks that follow
        // need the form to be the active one.
        QApplication::setActiveWindow(f);
        // The form shows the bare name of the file, without its folder.
        EXPECT_EQ(f->edtArquivo->text(), "CAGED.txt");
        return f;
    }

    // The path given to the dialog and the one read back must be the same, so both come from here.
    QString arquivo() const { return pasta.filePath(QStringLiteral("CAGED.txt")); }
    // A change of the registry (errado, undone by certo) the run refuses over a previous file:
    // the refusal alone is said, and the previous file stays.
    struct Recusa {
        // Both are complete SQL statements. `certo` has to restore exactly what `errado` changed,
        // because the cases of a table run one after another on the same registry.
        QString errado, certo;
        QString mensagem;
    };
    // Taking the array by reference lets each test pass a local table with its length deduced. The
    // function returns void because ASSERT_NE can be used only in such functions.
    template <size_t N>
    void recusas(const Recusa (&casos)[N])
    {
        for (const Recusa& c : casos) {
            SCOPED_TRACE(c.errado.toStdString());
            executa(c.errado);
            // Without a file at that path, the dialog opened by abre() has nothing to ask about
            // replacing.
            QFile::remove(arquivo());
            TfrmCaged* f = abre(false, "1");
            ASSERT_NE(f, nullptr);
            // Written only after the file has been chosen, for the reason above, and before OK, so
            // that the run finds a previous file to keep.
            anterior();
            // Drops whatever was shown while the form was being opened and filled in; the
            // comparison below is with the whole list of messages.
            mensagens().limpar();
            teclaOk(f);
            EXPECT_EQ(mensagens().textos(), QStringList{c.mensagem}) << mensagens().textos().join(u'|').toStdString();
            // The old content must be there unchanged. A run that opened the target for writing
            // before checking its records would leave it empty or half written, and this would
            // catch it.
            EXPECT_EQ(conteudo(), "anterior");
            f->close();
            // Puts the registry back before the next case, so that each refusal has one cause and
            // not the sum of the earlier ones.
            executa(c.certo);
        }
    }

    QByteArray conteudo() const
    {
        QFile f(arquivo());
        // A missing file gives "(none)" and an existing empty file gives no bytes, so a failed
        // comparison tells a deleted file from a truncated one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
    void anterior() const
    {
        // The local QFile is closed when the function ends, so the text is on disk before the run
        // starts.
        QFile f(arquivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    // The records of the file: each line ends in CR LF and the file in an empty line.
    QStringList registros() const
    {
        // Splitting "A\r\nB\r\n\r\n" gives "A", "B" and two empty texts; those two are checked and
        // taken off, and the two records remain.
        const QByteArray bytes = conteudo();
        EXPECT_TRUE(bytes.endsWith("\r\n\r\n"));
        // Latin-1 makes one character of each byte, so positions in these strings are byte
        // positions in the file. Decoding as UTF-8 would shift the fields after any accented
        // letter that had slipped through.
        QStringList linhas = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
        EXPECT_EQ(linhas.takeLast(), "");
        EXPECT_EQ(linhas.takeLast(), "");
        return linhas;
    }

    // IDs of the current test's rows, filled in by SetUp(); -1 stands for a row not inserted yet.
    qint64 e1 = -1, e2 = -1, e3 = -1, e4 = -1, ana = -1;
};

// Record A of responsible 0007 in March 2010 with these counts.
std::vector<CampoEsperado> registroA(const char* estabelecimentos, const char* movimentos)
{
    // Each entry is a position counted from 1, a width and the exact text. The fields cover
    // positions 1 to 150 without a gap, since 149 + 2 ends there, so a width cannot change without
    // moving the fields after it. The 00001 at position 17 opens the numbering that records B and
    // C carry on.
    return {{1, 1, "A"},         {2, 5, "L2009"},  {7, 2, "  "},       {9, 1, "2"},
            {10, 6, "032010"},   {16, 1, "2"},     {17, 5, "00001"},   {22, 1, "1"},
            {23, 14, "11222333000181"},            {37, 35, b("JOSE DA SILVA CONTABILIDADE", 35)},
            {72, 40, b("RUA DAS FLORES, 10", 40)}, {112, 8, "01001000"}, {120, 2, "SP"},
            {122, 4, "0011"},    {126, 8, "33334444"}, {134, 5, "00123"},
            {139, 5, s(estabelecimentos)},          {144, 5, s(movimentos)}, {149, 2, "  "}};
}

std::vector<CampoEsperado> registroB1(const char* sequencia)
{
    // The fields cover positions 1 to 240 without a gap. The sequence is a parameter because the
    // number continues from the record before; for company 0001, the first after record A, it is
    // 00002 in the tests here.
    return {{1, 1, "B"},        {2, 1, "1"},        {3, 14, "12345678000195"}, {17, 5, s(sequencia)},
            {22, 1, "2"},       {23, 1, "1"},       {24, 8, "01310100"},       {32, 5, brancos(5)},
            {37, 40, b("COMERCIO EXEMPLO LTDA", 40)}, {77, 40, b("AV PAULISTA, 1000", 40)},
            {117, 20, b("BELA VISTA", 20)},           {137, 2, "SP"},  {139, 5, "00002"},
            {144, 1, "1"},      {145, 7, "4711301"}, {152, 4, "0011"}, {156, 8, "32323232"},
            {164, 50, b("rh@exemplo.com.br", 50)},   {214, 27, brancos(27)}};
}

// A record C of company 0001: the fields of the person after the sequence.
std::vector<CampoEsperado> registroC1(const char* sequencia, std::vector<CampoEsperado> pessoa)
{
    // Record C repeats the kind and number of the company's document from its record B, followed
    // by its own sequence number. The person's fields start at position 22, right after these.
    std::vector<CampoEsperado> r{{1, 1, "C"}, {2, 1, "1"}, {3, 14, "12345678000195"}, {17, 5, s(sequencia)}};
    r.insert(r.end(), pessoa.begin(), pessoa.end());
    return r;
}

// The salary at 48 is in cents without a separator: 1500.00 gives 00150000. Ana is the one person
// in category 07 and the one with a 1 at position 137; Bruno and Carla have 2 there.
const std::vector<CampoEsperado> Ana{
    {22, 11, "12345678900"}, {33, 1, "2"},  {34, 8, "06051990"}, {42, 2, "09"},  {44, 4, "    "},
    {48, 8, "00150000"},     {56, 2, "44"}, {58, 8, "02032010"}, {66, 4, "10  "}, {70, 40, b("ANA ADMITIDA", 40)},
    {110, 8, "01234567"},    {118, 4, "2345"}, {122, 7, brancos(7)}, {129, 1, " "}, {130, 1, "2"},
    {131, 6, "411005"},      {137, 1, "1"}, {138, 2, "SP"}, {140, 1, "0"}, {141, 11, "11122233396"},
    {152, 8, "01001000"},    {160, 40, brancos(40)}};
// Shows what an almost empty registry gives: work card, series and CEP come out as zeros,
// schooling and the card's state as blanks, and positions 130 and 137 hold 2 although neither a
// disability nor a category was recorded.
const std::vector<CampoEsperado> Carla{
    {22, 11, "12098765438"}, {33, 1, "1"},  {34, 8, "08041992"}, {42, 2, "  "},  {44, 4, "    "},
    {48, 8, "00150055"},     {56, 2, "44"}, {58, 8, "20032010"}, {66, 4, "20  "}, {70, 40, b("CARLA", 40)},
    {110, 8, "00000000"},    {118, 4, "0000"}, {122, 7, brancos(7)}, {129, 1, " "}, {130, 1, "2"},
    {131, 6, "411005"},      {137, 1, "2"}, {138, 2, "  "}, {140, 1, " "}, {141, 11, "33344455508"},
    {152, 8, "00000000"},    {160, 40, brancos(40)}};
// Position 58 holds the admission of 2008 even though the movement is a dismissal; the dismissal
// itself appears only as the day 07 at the end of "3107".
const std::vector<CampoEsperado> Bruno{
    {22, 11, "10987654320"}, {33, 1, "1"},  {34, 8, "25121985"}, {42, 2, "  "},  {44, 4, "    "},
    {48, 8, "00150050"},     {56, 2, "44"}, {58, 8, "10012008"}, {66, 4, "3107"}, {70, 40, b("BRUNO DESLIGADO", 40)},
    {110, 8, "07654321"},    {118, 4, "0123"}, {122, 7, brancos(7)}, {129, 1, "2"}, {130, 1, "1"},
    {131, 6, "411005"},      {137, 1, "2"}, {138, 2, "RJ"}, {140, 1, "1"}, {141, 11, "55566677720"},
    {152, 8, "20000000"},    {160, 40, brancos(40)}};

TEST_F(CagedTest, writesTheMonthOfOneCompanyByteForByteWhateverTheLocale)
{
    // Set before the form opens, so that everything it reads and formats runs under a locale with
    // a decimal point, unlike the Brazilian comma. The salaries 1500.50 and 1500.55 are where a
    // mix-up would show.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TfrmCaged* f = abre(false, "1");
    ASSERT_NE(f, nullptr);
    // a single company names its configured person, not typed into
    EXPECT_EQ(f->cbResponsaveisIntegracoes->fieldText(), "0007");
    EXPECT_EQ(f->edtResponsaveisDescricaoIntegracoes->text(), "JOSE DA SILVA CONTABILIDADE");
    EXPECT_FALSE(f->cbResponsaveisIntegracoes->isEnabled());
    EXPECT_FALSE(f->edtCaminho->isVisible());
    testsupport::GuardaImagem(f, QStringLiteral("caged-form.png"));

    teclaOk(f);
    // The default locale belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    QLocale::setDefault(QLocale::system());
    EXPECT_EQ(mensagens().textos(), QStringList{Sucesso});
    const QStringList r = registros();
    // Five records: A, one B and three C. The size is asserted before the records are read by
    // index.
    ASSERT_EQ(r.size(), 5);
    // One establishment and three movements: Ana, Carla and Bruno. Dario and the partner are not
    // counted.
    EXPECT_TRUE(RegistroIgual(r[0], registroA("00001", "00003")));
    EXPECT_TRUE(RegistroIgual(r[1], registroB1("00002")));
    // admissions first, then dismissals
    EXPECT_TRUE(RegistroIgual(r[2], registroC1("00003", Ana)));
    EXPECT_TRUE(RegistroIgual(r[3], registroC1("00004", Carla)));
    EXPECT_TRUE(RegistroIgual(r[4], registroC1("00005", Bruno)));
    // The bar goes back to zero once the run ends, as it also must after a refused run.
    EXPECT_EQ(f->ProgressBar->value(), 0);
}

// The month typed as on the calculation screens, by its number or its name, then Tab to the year:
// record A declares March 2010 as when it was set outright.
TEST_F(CagedTest, theMonthIsTypedByNumberOrName)
{
    // The three spellings must lead to the same month. "março" has an accent, so the texts are
    // typed through fromUtf8.
    for (const char* mes : {"03", "mar", "março"}) {
        SCOPED_TRACE(mes);
        QFile::remove(arquivo());
        TfrmCaged* f = abre(false, "1");
        ASSERT_NE(f, nullptr);
        // Starts from a date with another month and another year; with March 2010 left over from
        // abre(), the test would pass even if the typing did nothing.
        f->DateTimePicker->setDate(QDate(2011, 7, 1));
        entraComTab(f->DateTimePicker);
        teclaTexto(f->DateTimePicker, QString::fromUtf8(mes));
        // The first Tab goes from the month to the year within the same field, and the second one
        // leaves it. Only then is the text compared.
        tecla(f, Qt::Key_Tab);
        teclaTexto(f->DateTimePicker, QStringLiteral("2010"));
        tecla(f, Qt::Key_Tab);
        EXPECT_EQ(f->DateTimePicker->text(), QStringLiteral("março/2010"));
        teclaOk(f);
        EXPECT_EQ(mensagens().textos(), QStringList{Sucesso});
        // The messages pile up from one round to the next, and the comparison above expects a
        // single one.
        mensagens().limpar();
        const QStringList r = registros();
        ASSERT_EQ(r.size(), 5);
        EXPECT_TRUE(RegistroIgual(r[0], registroA("00001", "00003")));
        f->close();
    }
}

// Names and addresses typed in lower case, with accents, the ordinal sign and two blanks: the
// layout's upper case without them in records A, B and C; the e-mail address as it is.
TEST_F(CagedTest, textAsTypedComesOutInTheLayoutsUpperCase)
{
    // Two blanks become one, accents are dropped and "nº" becomes "NO". The number 10 keeps its
    // own column, so the address is still expected as "RUA DAS FLORES, 10".
    executa("UPDATE GE_RESPONSAVEIS SET NOME = 'José  da Silva Contábil nº 1', ENDERECO = 'rua das  flores' WHERE ID = 7");
    // The blank before the e-mail address is expected to go while its capitals and small letters
    // stay, so this field must not pass through the conversion the names receive.
    executa("UPDATE GE_EMPRESAS SET NOME = 'Comércio  Exemplo ltda', E_MAIL = ' RH@Exemplo.com.br' WHERE ID = :E", {{"E", e1}});
    executa("UPDATE GE_EMPRESAS_FOLHA SET CAGED_ENDER = 'av. paulista,  nº 1000', CAGED_BAIRRO = 'bela  vista'"
            " WHERE ID_EMPRESA = :E",
            {{"E", e1}});
    // Carla is found by company and code, and her name combines a tilde, a cedilla, two blanks and
    // the ordinal sign in a record C.
    executa("UPDATE GE_PESSOAS SET NOME_RED = 'João  da Conceição nº 5' WHERE ID ="
            " (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID_EMPRESA = :E AND CODIGO = '00003')",
            {{"E", e1}});
    // No changed field is listed for Ana below: her record has to match the usual table, with "SP"
    // at position 138, though the registry now holds "sp".
    executa("UPDATE GE_PESSOAS SET UF_CARTEIRA = 'sp' WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)",
            {{"F", ana}});
    TfrmCaged* f = abre(false, "1");
    ASSERT_NE(f, nullptr);
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{Sucesso});
    const QStringList r = registros();
    ASSERT_EQ(r.size(), 5);
    // com() takes the usual table with the listed fields changed, so the fields not listed are
    // still compared with their usual values.
    EXPECT_TRUE(RegistroIgual(r[0], com(registroA("00001", "00003"), {{37, 35, b("JOSE DA SILVA CONTABIL NO 1", 35)},
                                                                      {72, 40, b("RUA DAS FLORES, 10", 40)}})));
    // The full stop and the comma of the street are kept; the conversion concerns case, accents,
    // the ordinal sign and repeated blanks.
    EXPECT_TRUE(RegistroIgual(r[1], com(registroB1("00002"), {{77, 40, b("AV. PAULISTA, NO 1000", 40)},
                                                              {117, 20, b("BELA VISTA", 20)},
                                                              {164, 50, b("RH@Exemplo.com.br", 50)}})));
    EXPECT_TRUE(RegistroIgual(r[2], registroC1("00003", Ana)));
    EXPECT_TRUE(RegistroIgual(r[3], registroC1("00004", com(Carla, {{70, 40, b("JOAO DA CONCEICAO NO 5", 40)}}))));
}

TEST_F(CagedTest, aListNumbersItsLinesOnAndSkipsTheCompaniesWithoutMovement)
{
    TfrmCaged* f = abre(true, "1");
    ASSERT_NE(f, nullptr);
    // a list leaves the responsible person to the clerk
    ASSERT_TRUE(f->cbResponsaveisIntegracoes->isEnabled());
    EXPECT_EQ(f->cbResponsaveisIntegracoes->fieldText(), "");
    // Typing "7" and leaving the field is enough to find the person with code 0007, whose name
    // then appears beside it.
    digita(f->cbResponsaveisIntegracoes, QStringLiteral("7"));
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(f->edtResponsaveisDescricaoIntegracoes->text(), "JOSE DA SILVA CONTABILIDADE");

    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{Sucesso});
    const QStringList r = registros();
    // Seven records: A, then B and three C for company 0001, then B and one C for company 0002.
    // Company 0003 is in the list but adds nothing.
    ASSERT_EQ(r.size(), 7);
    // Two establishments and four movements; company 0003 is left out of the first count too.
    EXPECT_TRUE(RegistroIgual(r[0], registroA("00002", "00004")));
    EXPECT_TRUE(RegistroIgual(r[1], registroB1("00002")));
    EXPECT_TRUE(RegistroIgual(r[4], registroC1("00005", Bruno)));
    // the next company's record B goes on with the numbering; a CEI is kind 2
    EXPECT_EQ(r[5].left(21), "B200123456789005" "00006");
    EXPECT_EQ(r[6].left(21), "C200123456789005" "00007");
    // mid() counts from 0 and the layout from 1, so 65 is the field at position 66.
    EXPECT_EQ(r[6].mid(65, 4), "10  ");
    EXPECT_EQ(r[6].mid(47, 8), "00120000");  // the salary of the admission
}

TEST_F(CagedTest, aListWithoutMovementDeclaresRecordAOnly)
{
    TfrmCaged* f = abre(true, "2");
    ASSERT_NE(f, nullptr);
    digita(f->cbResponsaveisIntegracoes, QStringLiteral("7"));
    tecla(f, Qt::Key_Tab);
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{Sucesso});
    // Unlike a single company without movement, which is refused and writes nothing, a list still
    // produces its file, with both counts at zero.
    const QStringList r = registros();
    ASSERT_EQ(r.size(), 1);
    EXPECT_TRUE(RegistroIgual(r[0], registroA("00000", "00000")));
}

TEST_F(CagedTest, aRunThatCannotWriteEveryRecordKeepsThePreviousFile)
{
    // Two of the refusals are followed by Falha and two are not, so each case lists its messages
    // in full and in the order shown.
    const struct {
        const char* caso;
        const char* empresa;  // a company's code, or "" for list 1 with this responsible person
        const char* responsavel;
        QStringList mensagens;
    } casos[] = {
        {"a single company without movement", "3", nullptr, {s("Empresa sem movimentação no periodo selecionado.")}},
        {"a responsible person with a CPF", "", "9", {Inscricao, Falha}},
        {"no responsible person", "", nullptr, {s("Empresa sem Responsável associado."), Falha}},
        {"a document longer than its field", "", "10",
         {s("Geração interrompida: Registro A, campo Número do documento (Responsável LONGO): \"112223330001810\" não cabe em "
            "14 posições.")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QFile::remove(arquivo());  // chosen anew, without the question about replacing it
        TfrmCaged* f = abre(*c.empresa == 0, *c.empresa ? c.empresa : "1");
        ASSERT_NE(f, nullptr);
        // A null pointer leaves the field as the form opened it. For a list that means empty,
        // which is what the case without a responsible person needs.
        if (c.responsavel) {
            digita(f->cbResponsaveisIntegracoes, QString::fromLatin1(c.responsavel));
            tecla(f, Qt::Key_Tab);
        }
        // The previous file is written after the form has chosen its path, and the messages are
        // cleared last, just before the run under test.
        anterior();
        mensagens().limpar();
        teclaOk(f);
        EXPECT_EQ(mensagens().textos(), c.mensagens);
        EXPECT_EQ(conteudo(), "anterior");
        EXPECT_EQ(f->ProgressBar->value(), 0);
        f->close();
    }
}

// A PIS, CPF or CNPJ whose check digits are wrong would have the whole file refused: the run stops
// naming the record, the field and the row, and the previous file stays.
TEST_F(CagedTest, aWrongCheckDigitStopsTheRunNamingTheRowAndTheField)
{
    // Limits an UPDATE to Ana's personal row. The ID is filled in here, so no placeholder is left
    // in the text when it is appended to the statements below.
    const QString pessoa = QStringLiteral("WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = %1)").arg(ana);
    // Each row breaks one value that the rest of the fixture has right. The PIS 12345678900 is
    // valid: its first ten digits, weighted 3, 2, 9, 8, 7, 6, 5, 4, 3, 2, add up to 231, a
    // multiple of 11, so the check digit is 0 and 12345678901 is wrong. The job without a CBO
    // names Ana, Carla and Bruno in the order of their records; Dario has the same job but no
    // record in the month, so he is absent.
    const Recusa casos[] = {
        {s("UPDATE GE_PESSOAS SET PIS = '12345678901' ") + pessoa, s("UPDATE GE_PESSOAS SET PIS = '12345678900' ") + pessoa,
         s("Geração interrompida: Registro C, campo PIS (Funcionário 00001 - ANA ADMITIDA): \"12345678901\" tem dígitos verificadores "
           "errados; corrija o cadastro.")},
        {s("UPDATE GE_PESSOAS SET DOCUMENTO = '11122233344' ") + pessoa,
         s("UPDATE GE_PESSOAS SET DOCUMENTO = '11122233396' ") + pessoa,
         s("Geração interrompida: Registro C, campo CPF (Funcionário 00001 - ANA ADMITIDA): \"11122233344\" tem dígitos verificadores "
           "errados; corrija o cadastro.")},
        {s("UPDATE GE_EMPRESAS SET NUM_DOC = '12345678000196' WHERE CODIGO = '0001'"),
         s("UPDATE GE_EMPRESAS SET NUM_DOC = '12345678000195' WHERE CODIGO = '0001'"),
         s("Geração interrompida: Registro B, campo Número do documento (Empresa 0001): \"12345678000196\" tem dígitos "
           "verificadores errados; corrija o cadastro.")},
        {s("UPDATE GE_RESPONSAVEIS SET NUM_DOC = '11222333000180' WHERE ID = 7"),
         s("UPDATE GE_RESPONSAVEIS SET NUM_DOC = '11222333000181' WHERE ID = 7"),
         s("Geração interrompida: Registro A, campo Número do documento (Responsável JOSE DA SILVA CONTABILIDADE): "
           "\"11222333000180\" tem dígitos verificadores errados; corrija o cadastro.")},
        // a CEP short of its 8 digits and a letter in a numeric field would be read as other numbers
        {s("UPDATE GE_RESPONSAVEIS SET CEP = '8002031' WHERE ID = 7"), s("UPDATE GE_RESPONSAVEIS SET CEP = '01001000' WHERE ID = 7"),
         s("Geração interrompida: Registro A, campo CEP (Responsável JOSE DA SILVA CONTABILIDADE): \"8002031\" não é um CEP de 8 "
           "dígitos.")},
        {s("UPDATE GE_EMPRESAS SET CEP = '1310100' WHERE CODIGO = '0001'"),
         s("UPDATE GE_EMPRESAS SET CEP = '01310100' WHERE CODIGO = '0001'"),
         s("Geração interrompida: Registro B, campo CEP (Empresa 0001): \"1310100\" não é um CEP de 8 dígitos.")},
        {s("UPDATE GE_PESSOAS SET CEP = '0100-100' ") + pessoa, s("UPDATE GE_PESSOAS SET CEP = '01001000' ") + pessoa,
         s("Geração interrompida: Registro C, campo CEP (Funcionário 00001 - ANA ADMITIDA): \"0100-100\" não é um CEP de 8 "
           "dígitos.")},
        {s("UPDATE GE_PESSOAS SET NUMERO_CARTEIRA = 'A12' ") + pessoa, s("UPDATE GE_PESSOAS SET NUMERO_CARTEIRA = '1234567' ") + pessoa,
         s("Geração interrompida: Registro C, campo Carteira de trabalho (Funcionário 00001 - ANA ADMITIDA): \"A12\" não é um "
           "número: o campo só aceita dígitos.")},
        // a letter in a series of 5 is refused, though the layout keeps only its last 4
        {s("UPDATE GE_PESSOAS SET SERIE_CARTEIRA = 'B2345' ") + pessoa, s("UPDATE GE_PESSOAS SET SERIE_CARTEIRA = '12345' ") + pessoa,
         s("Geração interrompida: Registro C, campo Série da carteira (Funcionário 00001 - ANA ADMITIDA): \"B2345\" não é um "
           "número: o campo só aceita dígitos.")},
        // the movement type is mandatory: the program refuses the file with it blank
        {s("UPDATE FP_FUNCIONARIO_SADE SET CAGED_MOV_ENT = NULL WHERE CODIGO = '00001' AND ID_EMPRESA = %1").arg(e1),
         s("UPDATE FP_FUNCIONARIO_SADE SET CAGED_MOV_ENT = %1 WHERE CODIGO = '00001' AND ID_EMPRESA = %2")
             .arg(idHelp(db(), 300, "10"))
             .arg(e1),
         s("Geração interrompida: Registro C, campo Movimento CAGED (Funcionário 00001 - ANA ADMITIDA): não informado no cadastro; "
           "o programa do governo o exige.")},
        {s("UPDATE FP_FUNCIONARIO_SADE SET CAGED_MOV_SAI = NULL WHERE CODIGO = '00002' AND ID_EMPRESA = %1").arg(e1),
         s("UPDATE FP_FUNCIONARIO_SADE SET CAGED_MOV_SAI = %1 WHERE CODIGO = '00002' AND ID_EMPRESA = %2")
             .arg(idHelp(db(), 300, "31"))
             .arg(e1),
         s("Geração interrompida: Registro C, campo Movimento CAGED (Funcionário 00002 - BRUNO DESLIGADO): não informado no "
           "cadastro; o programa do governo o exige.")},
        // an admission after the dismissal: the admission's row already names both dates
        {s("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2010-03-01', CAGED_MOV_SAI = %1 WHERE ID = %2")
             .arg(idHelp(db(), 300, "31"))
             .arg(ana),
         s("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = NULL, CAGED_MOV_SAI = NULL WHERE ID = %1").arg(ana),
         s("Geração interrompida: Registro C, campo Admissão (Funcionário 00001 - ANA ADMITIDA): admissão em 02/03/2010 depois do "
           "desligamento em 01/03/2010; corrija as datas no cadastro.")},
        // a CBO of 5 digits, typed into the register, would be written as another occupation
        {s("UPDATE FP_CARGOS SET CBO = (SELECT ID FROM FP_CBO WHERE CODIGO = '84830') WHERE ID = 71"),
         s("UPDATE FP_CARGOS SET CBO = (SELECT ID FROM FP_CBO WHERE CODIGO = '411005') WHERE ID = 71"),
         s("Geração interrompida: Registro C, campo CBO (Funcionário 00001 - ANA ADMITIDA): \"84830\" do cargo 0071 - AUXILIAR "
           "não é um código de 6 dígitos da lista oficial da CBO; corrija o cargo.")},
        // numbers of one digit repeated, or none where the layout requires one; no CBO, no CNAE,
        // a salary of zero
        {s("UPDATE GE_PESSOAS SET PIS = '00000000000' ") + pessoa, s("UPDATE GE_PESSOAS SET PIS = '12345678900' ") + pessoa,
         s("Geração interrompida: Registro C, campo PIS (Funcionário 00001 - ANA ADMITIDA): \"00000000000\" é um número de um só "
           "dígito repetido, que não é de ninguém; corrija o cadastro.")},
        {s("UPDATE GE_PESSOAS SET PIS = NULL ") + pessoa, s("UPDATE GE_PESSOAS SET PIS = '12345678900' ") + pessoa,
         s("Geração interrompida: Registro C, campo PIS (Funcionário 00001 - ANA ADMITIDA): não informado no cadastro; o programa "
           "do governo o exige.")},
        {s("UPDATE GE_PESSOAS SET DOCUMENTO = '11111111111' ") + pessoa,
         s("UPDATE GE_PESSOAS SET DOCUMENTO = '11122233396' ") + pessoa,
         s("Geração interrompida: Registro C, campo CPF (Funcionário 00001 - ANA ADMITIDA): \"11111111111\" é um número de um só "
           "dígito repetido, que não é de ninguém; corrija o cadastro.")},
        {s("UPDATE GE_EMPRESAS SET NUM_DOC = '00000000000000' WHERE CODIGO = '0001'"),
         s("UPDATE GE_EMPRESAS SET NUM_DOC = '12345678000195' WHERE CODIGO = '0001'"),
         s("Geração interrompida: Registro B, campo Número do documento (Empresa 0001): \"00000000000000\" é um número de um só "
           "dígito repetido, que não é de ninguém; corrija o cadastro.")},
        {s("UPDATE GE_RESPONSAVEIS SET NUM_DOC = NULL WHERE ID = 7"),
         s("UPDATE GE_RESPONSAVEIS SET NUM_DOC = '11222333000181' WHERE ID = 7"),
         s("Geração interrompida: Registro A, campo Número do documento (Responsável JOSE DA SILVA CONTABILIDADE): não informado "
           "no cadastro; o programa do governo o exige.")},
        {s("UPDATE GE_EMPRESAS SET ID_CNAE = NULL WHERE CODIGO = '0001'"),
         s("UPDATE GE_EMPRESAS SET ID_CNAE = (SELECT ID FROM FP_CNAE WHERE CODIGO = '4711301') WHERE CODIGO = '0001'"),
         s("Geração interrompida: Registro B, campo CNAE (Empresa 0001): não informado no cadastro; o programa do governo o "
           "exige.")},
        // a job title without CBO is named once, with every person of the file it affects
        {s("UPDATE FP_CARGOS SET CBO = NULL WHERE ID = 71"),
         s("UPDATE FP_CARGOS SET CBO = (SELECT ID FROM FP_CBO WHERE CODIGO = '411005') WHERE ID = 71"),
         s("Geração interrompida: Registro C, campo CBO: não informado no cargo; o programa do governo o exige; informe o CBO "
           "de cada cargo abaixo.\nCargo 0071 - AUXILIAR: Funcionário 00001 - ANA ADMITIDA, Funcionário 00003 - CARLA, "
           "Funcionário 00002 - BRUNO DESLIGADO.")},
        {s("UPDATE FP_FUNCIONARIO_SADE_SALARIO SET VALOR = 0 WHERE ID_FUNC_SADE = %1").arg(ana),
         s("UPDATE FP_FUNCIONARIO_SADE_SALARIO SET VALOR = 1500 WHERE ID_FUNC_SADE = %1").arg(ana),
         s("Geração interrompida: Registro C, campo Salário (Funcionário 00001 - ANA ADMITIDA): salário contratual de 0,00; "
           "informe o salário no cadastro do funcionário.")},
    };
    // Has to come before the cases run. Without this row, the subselect for '84830' would find
    // nothing and set the CBO to NULL, and the run would complain of an absent code instead of a
    // short one.
    executa("INSERT INTO FP_CBO (CODIGO, DESCRI_CBO, CHAVE_DESCRICAO) VALUES ('84830', 'SOLDADOR', 'SOLDADOR')");
    recusas(casos);
}

// A CNPJ of order 0000 and the contracts the law forbids (a birth after the admission, an
// employee of 13) stop the run naming the company or the person; the previous file stays.
TEST_F(CagedTest, aCnpjThatDoesNotExistOrAContractTheLawForbidsStopsTheRun)
{
    const QString pessoa = QStringLiteral("WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = %1)").arg(ana);
    // One placeholder is left, the date, so the same text serves for the wrong birth and for the
    // right one that undoes it.
    const QString nascimento = s("UPDATE GE_PESSOAS SET DATA_NASCIMENTO = '%1' ") + pessoa;
    // Two placeholders: the date goes in first, then the company. The company is needed because
    // employee codes are unique only within one.
    const QString nascimentoBruno =
        s("UPDATE GE_PESSOAS SET DATA_NASCIMENTO = '%1' WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE"
          " WHERE CODIGO = '00002' AND ID_EMPRESA = %2)");
    // The end of the message about an employee under 16, appended to the part that gives Bruno's
    // dates and age.
    const QString idade = s("o trabalho é proibido a menores de 16 anos, salvo na condição de aprendiz, a partir dos 14 (CF art. "
                            "7º, XXXIII); corrija as datas no cadastro, ou o campo Categoria (01; o do aprendiz é 07) se o contrato é "
                            "de aprendizagem.");
    // Ages are counted at the admission. Ana, born 10/01/1997 and admitted 02/03/2010, is 13;
    // Bruno, born 01/06/1993 and admitted 10/01/2008, is still 14. Bruno's contract is checked
    // although he was admitted two years before the month, because his dismissal puts him in the
    // file. Ana's usual birth in 1990 makes her 19, within the apprentice's limits of 14 and 24.
    const Recusa casos[] = {
        {s("UPDATE GE_EMPRESAS SET NUM_DOC = '11222333000009' WHERE CODIGO = '0001'"),
         s("UPDATE GE_EMPRESAS SET NUM_DOC = '12345678000195' WHERE CODIGO = '0001'"),
         s("Geração interrompida: Registro B, campo Número do documento (Empresa 0001): \"11222333000009\" é um CNPJ de ordem "
           "0000, que não existe: os estabelecimentos são numerados a partir de 0001 (a matriz); corrija o cadastro.")},
        {nascimento.arg(QStringLiteral("2011-01-01")), nascimento.arg(QStringLiteral("1990-05-06")),
         s("Geração interrompida: Registro C, campo Data de nascimento (Funcionário 00001 - ANA ADMITIDA): nascimento em "
           "01/01/2011 depois da admissão em 02/03/2010; corrija as datas no cadastro.")},
        // Ana is an apprentice (category 07), Bruno an employee (01)
        {nascimento.arg(QStringLiteral("1997-01-10")), nascimento.arg(QStringLiteral("1990-05-06")),
         s("Geração interrompida: Registro C, campo Data de nascimento (Funcionário 00001 - ANA ADMITIDA): admissão em "
           "02/03/2010 aos 13 anos (nascimento em 10/01/1997): o aprendiz só pode ser admitido a partir dos 14 anos (CF art. "
           "7º, XXXIII); corrija as datas no cadastro.")},
        {nascimentoBruno.arg(QStringLiteral("1993-06-01")).arg(e1), nascimentoBruno.arg(QStringLiteral("1985-12-25")).arg(e1),
         s("Geração interrompida: Registro C, campo Data de nascimento (Funcionário 00002 - BRUNO DESLIGADO): admissão em "
           "10/01/2008 aos 14 anos (nascimento em 01/06/1993): ") + idade},
        // no birth date; an apprentice of 30 without disability; no street or district
        {s("UPDATE GE_PESSOAS SET DATA_NASCIMENTO = NULL ") + pessoa, nascimento.arg(QStringLiteral("1990-05-06")),
         s("Geração interrompida: Registro C, campo Data de nascimento (Funcionário 00001 - ANA ADMITIDA): não informada no "
           "cadastro; o programa do governo a exige.")},
        {nascimento.arg(QStringLiteral("1980-01-01")), nascimento.arg(QStringLiteral("1990-05-06")),
         s("Geração interrompida: Registro C, campo Data de nascimento (Funcionário 00001 - ANA ADMITIDA): admissão em "
           "02/03/2010 aos 30 anos (nascimento em 01/01/1980): o contrato de aprendizagem é do menor de 24 anos, salvo a pessoa "
           "com deficiência (CLT art. 428); corrija as datas no cadastro, o campo Categoria (07; o do aprendiz é 07) se o "
           "contrato não é de aprendizagem, ou a deficiência no cadastro da pessoa.")},
        {s("UPDATE GE_EMPRESAS_FOLHA SET CAGED_ENDER = NULL WHERE ID_EMPRESA = %1").arg(e1),
         s("UPDATE GE_EMPRESAS_FOLHA SET CAGED_ENDER = 'AV PAULISTA, 1000' WHERE ID_EMPRESA = %1").arg(e1),
         s("Geração interrompida: Registro B, campo Endereço (Empresa 0001): não informado na cópia do endereço do CAGED "
           "(cadastro da empresa, página Governo); o programa do governo o exige.")},
        // a street "." or a district "-" is no address, by the rule of every file and the company form
        {s("UPDATE GE_EMPRESAS_FOLHA SET CAGED_ENDER = '.' WHERE ID_EMPRESA = %1").arg(e1),
         s("UPDATE GE_EMPRESAS_FOLHA SET CAGED_ENDER = 'AV PAULISTA, 1000' WHERE ID_EMPRESA = %1").arg(e1),
         s("Geração interrompida: Registro B, campo Endereço (Empresa 0001): \".\" na cópia do endereço do CAGED (cadastro da "
           "empresa, página Governo) não é um endereço: o programa do governo o exige com letras ou números; corrija-o.")},
        {s("UPDATE GE_EMPRESAS_FOLHA SET CAGED_BAIRRO = '-' WHERE ID_EMPRESA = %1").arg(e1),
         s("UPDATE GE_EMPRESAS_FOLHA SET CAGED_BAIRRO = 'BELA VISTA' WHERE ID_EMPRESA = %1").arg(e1),
         s("Geração interrompida: Registro B, campo Bairro (Empresa 0001): \"-\" na cópia do endereço do CAGED (cadastro da "
           "empresa, página Governo) não é um endereço: o programa do governo o exige com letras ou números; corrija-o.")},
        {s("UPDATE GE_EMPRESAS_FOLHA SET CAGED_BAIRRO = ' ' WHERE ID_EMPRESA = %1").arg(e1),
         s("UPDATE GE_EMPRESAS_FOLHA SET CAGED_BAIRRO = 'BELA VISTA' WHERE ID_EMPRESA = %1").arg(e1),
         s("Geração interrompida: Registro B, campo Bairro (Empresa 0001): não informado na cópia do endereço do CAGED "
           "(cadastro da empresa, página Governo); o programa do governo o exige.")},
    };
    recusas(casos);
    // the apprentice of 14 and the employee of 16 are written, their births in record C
    executa(nascimento.arg(QStringLiteral("1996-03-02")));
    // These births test the lower limits from the allowed side. Ana turns 14 on the very day of
    // her admission, 02/03/2010, and Bruno, born 01/12/1991, was 16 for little more than a month
    // when admitted on 10/01/2008.
    executa(nascimentoBruno.arg(QStringLiteral("1991-12-01")).arg(e1));
    QFile::remove(arquivo());
    // A new form is needed because recusas() closes the one it opens for each case.
    TfrmCaged* f = abre(false, "1");
    ASSERT_NE(f, nullptr);
    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Integração Terminada com Sucesso.")});
    // Births are written as day, month and year without separators, so finding 02031996 shows that
    // Ana's record is in the file.
    EXPECT_TRUE(conteudo().contains("02031996")) << conteudo().toStdString();
    EXPECT_TRUE(conteudo().contains("01121991")) << conteudo().toStdString();
    // the apprentice of 30 registered with a disability is written
    executa(nascimento.arg(QStringLiteral("1980-01-01")));
    // The only change from the refused case of the same birth is the disability code 1, so the
    // success below is due to it.
    executa(s("UPDATE GE_PESSOAS SET DEFICIENTE_FISICO = :D ") + pessoa, {{"D", idHelp(db(), 109, QStringLiteral("1"))}});
    // The same form runs again with its choices kept. The old file is removed first, so the birth
    // found afterwards can come only from this second run.
    QFile::remove(arquivo());
    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Integração Terminada com Sucesso.")});
    EXPECT_TRUE(conteudo().contains("01011980")) << conteudo().toStdString();
}

// What every file refuses in the registry of Ana (paid her March) or her company (pay after her
// dismissal, a leave outside her contract, her bond twice, her PIS held by another birth, her
// company's CNPJ held by another, a CEI of a wrong digit, a CEP of another state, a CNAE off the
// list) stops the run naming her or the company and the field, the previous file kept; the lawful
// twins of those rows are written.
TEST_F(CagedTest, whatEveryFileRefusesInTheRegistryStopsTheRunAndItsLawfulTwinsAreWritten)
{
    // Gives Ana a payment for March 2010, dated 5 April, on which the cases about pay and contract
    // dates depend.
    executa("INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, DATAPAGAMENTO,"
            " CALCULA_COMPLEMENTOS) VALUES (GEN_ID(GEN_FP_MOVIMENTO_ID, 1), :F, 1090, '1', 'N', '2010-03-01', '2010-04-05', 'N')",
            {{"F", ana}});
    executa("INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO) VALUES (GEN_ID(GEN_FP_EVENTOS_ID, 1), '0050',"
            " 'SALARIO', '1', 'V')");
    // The event was inserted just above with the next number of its generator, so it is taken as
    // the one with the highest ID. The row is attached to Ana's payment, found by her employee ID.
    executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_EVENTO, REFERENCIA, VALOR) SELECT M.ID, (SELECT MAX(ID) FROM"
            " FP_EVENTOS), 30, 1500 FROM FP_MOVIMENTO M WHERE M.ID_FUNC_SADE = :F",
            {{"F", ana}});
    TfrmCaged* f = abre(false, "1");
    ASSERT_NE(f, nullptr);
    // The cases come from the shared support code, bound to Ana and to the first and last day of
    // March. They are run on this one open form, and Sucesso is the text expected when a row is
    // lawful.
    casosDoCadastro(arquivo(), CasosDoCadastro(db(), ana, QDate(2010, 3, 1), QDate(2010, 3, 31)), f, Sucesso);
}

// The eSocial took the CAGED's place from January 2020: a month from then is refused in words
// that name it and the last month the CAGED serves, the focus on the month, and no file is
// written; December 2019 is still a CAGED month.
TEST_F(CagedTest, aMonthFromTheEsocialIsRefusedNamingItAndTheLastCagedMonth)
{
    // The third case is the control: December 2019 gets past the eSocial check and stops on the
    // ordinary message instead, because company 0001 has no admission or dismissal in that month.
    const struct {
        const char* mes;
        const char* ano;
        QString mensagem;
    } casos[] = {
        {"01", "2020", s("Não há CAGED da competência 01/2020: desde a competência 01/2020 as admissões e os desligamentos"
                         " são declarados pelo eSocial. O último CAGED é o da competência 12/2019.")},
        {"jun", "2026", s("Não há CAGED da competência 06/2026: desde a competência 01/2020 as admissões e os desligamentos"
                          " são declarados pelo eSocial. O último CAGED é o da competência 12/2019.")},
        {"12", "2019", s("Empresa sem movimentação no periodo selecionado.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mes);
        TfrmCaged* f = abre(false, "1");
        ASSERT_NE(f, nullptr);
        // The month is typed, by number or by name, and Tab leads to the year, as in the test of
        // the typed month; the date set by abre() is replaced in both parts.
        entraComTab(f->DateTimePicker);
        teclaTexto(f->DateTimePicker, QString::fromUtf8(c.mes));
        tecla(f, Qt::Key_Tab);
        teclaTexto(f->DateTimePicker, QString::fromLatin1(c.ano));
        tecla(f, Qt::Key_Tab);
        mensagens().limpar();
        teclaOk(f);
        EXPECT_EQ(mensagens().textos(), QStringList{c.mensagem});
        // Choosing the name in the dialog creates no file. None of the three cases writes one
        // either, so nothing has to be removed between rounds.
        EXPECT_FALSE(QFile::exists(arquivo()));
        f->close();
    }
    // the refusal leaves the clerk on the month
    TfrmCaged* f = abre(false, "1");
    ASSERT_NE(f, nullptr);
    // Set directly this time, since what matters here is where the focus goes and not how the
    // month was entered.
    f->DateTimePicker->setDate(QDate(2026, 6, 1));
    teclaOk(f);
    QWidget* foco = QApplication::focusWidget();
    // The focus may be on the date field itself or on an editor inside it, and both count as being
    // on the month.
    EXPECT_TRUE(foco == f->DateTimePicker || f->DateTimePicker->isAncestorOf(foco));
}

TEST_F(CagedTest, okNamesTheMissingChoice)
{
    // Opened without the fixture's abre(), which would make the choices that must be absent here.
    TfrmCaged* f = FormTest::abre<TfrmCaged>(QStringLiteral("TfrmCaged"));
    ASSERT_NE(f, nullptr);
    teclaOk(f);
    // Month and file were not chosen by the test either, yet only one message appears: the run
    // stops at the first choice it lacks, the company, and puts the focus there.
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_TRUE(mensagens().textos().front().contains(QStringLiteral("Empresa.")));
    EXPECT_EQ(QApplication::focusWidget(), f->ComboEditSelecaoEmpresaFila);
}

// The function is static and works on text alone, so this test needs neither the fixture nor its
// database.
TEST(FormataSalario, givesTheCentsOfTheAmountsText)
{
    // The decimal separator is the comma. A single decimal is filled up, so "1500,5" gives 150050
    // and not 15005, and a whole amount gets two zeros: "0" becomes "000". The result is not yet
    // filled to the eight positions of the salary field.
    const struct {
        const char* texto;
        const char* centavos;
    } casos[] = {{"1500", "150000"}, {"1500,5", "150050"}, {"1500,55", "150055"}, {"0", "000"}};
    for (const auto& c : casos)
        EXPECT_EQ(TfrmCaged::FormataSalario(QString::fromLatin1(c.texto)), c.centavos) << c.texto;
}

}  // namespace
