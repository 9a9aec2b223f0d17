// The lookups as the forms call them: checks, fills, picks through the search dialog and the
// own-code check of an edit form, over the official code lists and the cities.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <stdexcept>

#include "controls/DBControls.h"
#include "forms/UnitPadraoCad.h"
#include "lookups/UnitConsultas.h"
#include "lookups/UnitDlgConsulta.h"
#include "support/FormTest.h"

namespace {

// Puts rows of its own into the code list and the cities, runs the lookups on them and compares
// the answer returned with the text left in the controls. Controls and column names travel as two
// lists in step: the value of column n goes into control n. Checks and fills are called directly,
// while a pick blocks in a modal dialog, so comModal takes two functions: the first opens the
// lookup and the second drives the dialog it waits on. The tests with an edit form also look at
// the state of its record, and the filter tests work on text alone.
class ConsultasTest : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the inserts below already go through executa.
        FormTest::SetUp();
        // Two categories of our own, so that the reference lists do not matter.
        help(9901, QStringLiteral("01"), QStringLiteral("PRIMEIRO ATIVO"), QStringLiteral("S"));
        // Code 02 exists only as a retired code and only in category 9901, so finding it shows
        // which of the two conditions a lookup applied.
        help(9901, QStringLiteral("02"), QStringLiteral("CODIGO RETIRADO"), QStringLiteral("N"));
        // The same code 01 as in category 9901, with another description: a lookup that lost its
        // category would show the wrong text.
        help(9902, QStringLiteral("01"), QStringLiteral("OUTRA CATEGORIA"), QStringLiteral("S"));
        // The two cities share the end of their names but not their state, which lets the tests
        // tell a search by name from a restriction by state.
        cidade(QStringLiteral("9900123"), QStringLiteral("VILA DO TESTE"), QStringLiteral("SP"));
        cidade(QStringLiteral("9900456"), QStringLiteral("SERRA DO TESTE"), QStringLiteral("MG"));
    }

    // ID is left out of the insert although the tests expect a positive one, so the table has to
    // supply it.
    void help(int chave, const QString& codigo, const QString& descricao, const QString& ativo)
    {
        executa(QStringLiteral("INSERT INTO GE_HELP (CHAVE, CODIGO, DESCRICAO, ATIVO) VALUES (:C, :COD, :D, :A)"),
                {{QStringLiteral("C"), chave}, {QStringLiteral("COD"), codigo}, {QStringLiteral("D"), descricao},
                 {QStringLiteral("A"), ativo}});
    }

    void cidade(const QString& codigo, const QString& nome, const QString& uf)
    {
        // State and ID_UF are taken from GE_UF, so the two agree. A state missing there makes the
        // SELECT give no row, and then no city is inserted.
        executa(QStringLiteral("INSERT INTO GE_CIDADES (CODIGO, NOME, UF, ID_UF) "
                               "SELECT :COD, :NOME, SIGLA, ID FROM GE_UF WHERE SIGLA = :UF"),
                {{QStringLiteral("COD"), codigo}, {QStringLiteral("NOME"), nome}, {QStringLiteral("UF"), uf}});
    }

    // Reads the id back by code, as its value is not known before the insert.
    qint64 idCidade(const QString& codigo)
    {
        return valor(QStringLiteral("SELECT ID FROM GE_CIDADES WHERE CODIGO = :C"), {{QStringLiteral("C"), codigo}})
            .toLongLong();
    }

    // The pick dialog over filtro: procura typed into its search, the codes it offers then, and
    // Enter on the first of them; whether a row was picked.
    bool escolheHelp(TTextoSQL filtro, const QString& procura, QStringList& oferecidos)
    {
        bool achado = false;
        comModal([&] { achado = ConsultaHelp(controles(), colunasHelp, false, 3, pvConsulta, nullptr, nullptr, filtro); },
                 [&](QWidget* w) {
                     auto* dlg = qobject_cast<TfrmDlgConsulta*>(w);
                     ASSERT_NE(dlg, nullptr);
                     // With an empty procura nothing is typed, and the dialog keeps the list it
                     // opened with.
                     QTest::keyClicks(dlg->edtProcura, procura);
                     for (dlg->tab.first(); !dlg->tab.eof(); dlg->tab.next())
                         oferecidos << dlg->tab.fieldByName(QStringLiteral("CODIGO")).asString();
                     // The loop leaves the cursor past the last row; it has to go back for Enter
                     // to take the first code offered.
                     dlg->tab.first();
                     QTest::keyClick(dlg->edtProcura, Qt::Key_Return);
                 });
        return achado;
    }

    // The three edits a code field of a form fills: code, description, stored id.
    QLineEdit codigo, descricao, id;
    // The order code, description, id is the one of colunasHelp; changing one without the other
    // would write values into the wrong edits.
    TControles controles() { return {&codigo, &descricao, &id}; }
    const QStringList colunasHelp{QStringLiteral("codigo"), QStringLiteral("descricao"), QStringLiteral("id")};
};

// One check or fill and its outcome. When achado is false, descricao is empty because the test
// clears the edit first and the lookup must leave it so.
struct CasoHelp {
    const char* nome;
    TTextoSQL filtro;
    const char* codigo;
    int processamento;
    bool achado;
    const char* descricao;  // shown when found
};

// Code 02 tells the two modes apart. pvVerifica refuses it even when the filter names the category
// alone, while pvPreenche shows it unless the filter itself asks for ativo='S'.
TEST_F(ConsultasTest, RetiredCodesAreNeitherOfferedNorAcceptedButStillShowTheirDescription)
{
    // The text with quotes must be compared as a code that no row has: as part of the SQL its
    // '1'='1' would be true and rows would be found. The euro sign must likewise end in "not
    // found" and not in an error.
    const std::vector<CasoHelp> casos{
        {"check of an active code", "chave=9901 and ativo='S'", "01", pvVerifica, true, "PRIMEIRO ATIVO"},
        {"check of a retired code", "chave=9901 and ativo='S'", "02", pvVerifica, false, ""},
        {"check by category alone still refuses it", "chave=9901", "02", pvVerifica, false, ""},
        {"fill by category alone shows a retired code", "chave=9901", "02", pvPreenche, true, "CODIGO RETIRADO"},
        {"fill with the active filter does not", "chave=9901 and ativo='S'", "02", pvPreenche, false, ""},
        {"same code text, other category", "chave=9902 and ativo='S'", "01", pvVerifica, true, "OUTRA CATEGORIA"},
        {"a code of no category", "chave=9902 and ativo='S'", "02", pvVerifica, false, ""},
        {"typed text that looks like SQL is only a value", "chave=9901", "' or '1'='1", pvVerifica, false, ""},
        {"a character no row can hold", "chave=9901", "\u20ac1", pvVerifica, false, ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        codigo.setText(QString::fromUtf8(caso.codigo));
        // The edits belong to the fixture and last through all the cases, so a description left by
        // the case before could hide a missing write or look like a wrong one.
        descricao.clear();
        id.clear();
        const bool achado =
            ConsultaHelp(controles(), colunasHelp, false, 3, caso.processamento, nullptr, nullptr, caso.filtro, 2);
        EXPECT_EQ(achado, caso.achado);
        EXPECT_EQ(descricao.text(), QString::fromUtf8(caso.descricao));
        if (caso.achado) {
            // The database gives the id, so the test can only ask for a positive number, which
            // also rules out an edit left empty (0).
            EXPECT_GT(id.text().toLongLong(), 0);
        }
    }
}

TEST_F(ConsultasTest, PickOffersActiveCodesOnlyAndFillsTheChosenRow)
{
    QStringList oferecidos;
    // The filter says nothing of ativo, yet 02 must not be offered: the pick leaves retired codes
    // out by itself.
    const bool achado = escolheHelp("chave=9901", QString(), oferecidos);
    EXPECT_EQ(oferecidos, QStringList{QStringLiteral("01")});
    EXPECT_TRUE(achado);
    EXPECT_EQ(codigo.text(), QStringLiteral("01"));
    EXPECT_EQ(descricao.text(), QStringLiteral("PRIMEIRO ATIVO"));
}

// A number typed short in the search finds the code stored filled ("1" is "01" in a list of
// category widths), first, and Enter picks it; the codes that begin with it still show.
TEST_F(ConsultasTest, PickFindsACodeTypedShortAndEnterTakesIt)
{
    // Typing 1 has to offer 01, which is 1 filled to two digits, and 10, which begins with 1, but
    // not 20. The list comparison also checks the order: with 10 ahead of 01, Enter would take
    // DEZ.
    help(9903, QStringLiteral("01"), QStringLiteral("UM"), QStringLiteral("S"));
    help(9903, QStringLiteral("10"), QStringLiteral("DEZ"), QStringLiteral("S"));
    help(9903, QStringLiteral("20"), QStringLiteral("VINTE"), QStringLiteral("S"));
    QStringList oferecidos;
    const bool achado = escolheHelp("chave=9903", QStringLiteral("1"), oferecidos);
    EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("01"), QStringLiteral("10")}));
    EXPECT_TRUE(achado);
    EXPECT_EQ(codigo.text(), QStringLiteral("01"));
    EXPECT_EQ(descricao.text(), QStringLiteral("UM"));
}

// A word typed where a code is looked for, which no code begins with, is looked for among the
// descriptions (the search turns to "Descrição"); a code of letters that exists stays a code.
TEST_F(ConsultasTest, AWordNoCodeBeginsWithIsLookedForInTheDescriptions)
{
    help(9904, QStringLiteral("I1"), QStringLiteral("RESCISAO SEM JUSTA CAUSA"), QStringLiteral("S"));
    help(9904, QStringLiteral("J"), QStringLiteral("INICIATIVA DO EMPREGADO"), QStringLiteral("S"));
    const struct {
        const char* digitado;
        QStringList oferecidos;
        bool porDescricao;
    } casos[] = {
        {"justa", {QStringLiteral("I1")}, true},
        {"empregado", {QStringLiteral("J")}, true},
        {"I", {QStringLiteral("I1")}, false},
        {"J", {QStringLiteral("J")}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        QStringList oferecidos;
        bool porDescricao = false;
        comModal([&] { ConsultaHelp(controles(), colunasHelp, false, 3, pvConsulta, nullptr, nullptr, "chave=9904"); },
                 [&](QWidget* w) {
                     auto* dlg = qobject_cast<TfrmDlgConsulta*>(w);
                     ASSERT_NE(dlg, nullptr);
                     // Each case opens a new dialog, which must start on the code search again
                     // even when the case before ended on the descriptions.
                     ASSERT_TRUE(dlg->rbtnCodigo->isChecked());
                     QTest::keyClicks(dlg->edtProcura, QString::fromUtf8(c.digitado));
                     // Read while the dialog is open, since it is not to be used once the lookup
                     // has returned.
                     porDescricao = dlg->rbtnDescricao->isChecked();
                     for (dlg->tab.first(); !dlg->tab.eof(); dlg->tab.next())
                         oferecidos << dlg->tab.fieldByName(QStringLiteral("CODIGO")).asString();
                     // The lookup waits on the dialog, so it must be closed here for comModal to
                     // come back; rejecting it picks no row.
                     dlg->reject();
                 });
        EXPECT_EQ(oferecidos, c.oferecidos);
        EXPECT_EQ(porDescricao, c.porDescricao);
    }
}

// The pick dialog opens over the window the clerk asked from, centred on it, not where the screen
// begins.
TEST_F(ConsultasTest, ThePickOpensCentredOnTheWindowItIsAskedFrom)
{
    QWidget janela;
    // Placed away from the corner of the screen, so that a dialog opened at the origin is not
    // centred on it by chance.
    janela.setGeometry(60, 40, 600, 420);
    janela.show();
    janela.activateWindow();
    // The lookup is handed no window, only edits without a parent, so janela has to be the active
    // window before the pick opens.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    // Starts far outside the limit: if the dialog function never ran, the checks below fail, where
    // a start at zero would let them pass.
    QPoint desvio(1000, 1000);
    comModal([&] { ConsultaHelp(controles(), colunasHelp, false, 3, pvConsulta, nullptr, nullptr, "chave=9901"); },
             [&](QWidget* w) {
                 desvio = w->frameGeometry().center() - janela.frameGeometry().center();
                 qobject_cast<TfrmDlgConsulta*>(w)->bbtnCancela->click();
             });
    // One pixel is allowed because centres are whole numbers, and halving an odd size rounds.
    EXPECT_LE(std::abs(desvio.x()), 1) << desvio.x();
    EXPECT_LE(std::abs(desvio.y()), 1) << desvio.y();
}

TEST_F(ConsultasTest, CancellingThePickChangesNothing)
{
    codigo.setText(QStringLiteral("01"));
    // Starts as true, so that the false checked below can only come from the lookup.
    bool achado = true;
    comModal([&] { achado = ConsultaHelp(controles(), colunasHelp, true, 3, pvConsulta, nullptr, nullptr, "chave=9901"); },
             [&](QWidget* w) { qobject_cast<TfrmDlgConsulta*>(w)->bbtnCancela->click(); });
    EXPECT_FALSE(achado);
    EXPECT_EQ(codigo.text(), QStringLiteral("01"));
    // The code typed before stays and no description is filled in for it, although 01 is a valid
    // code.
    EXPECT_TRUE(descricao.text().isEmpty());
}

TEST_F(ConsultasTest, CityPickedByTypingPartOfItsName)
{
    QLineEdit nome, uf;
    bool achado = false;
    comModal(
        [&] {
            achado = ConsultaCidade({&codigo, &nome, &uf}, {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("UF")},
                                    false, 0, pvConsulta, nullptr, nullptr);
        },
        [&](QWidget* w) {
            auto* dlg = qobject_cast<TfrmDlgConsulta*>(w);
            // The city pick opens on the search by name, while the pick over the code lists opens
            // on the code.
            ASSERT_TRUE(dlg->rbtnDescricao->isChecked());
            // Set in one go, not typed: a text too long for a name, with a character none holds,
            // must empty the list and not raise an error.
            dlg->edtProcura->setText(QStringLiteral("uma procura longa demais para qualquer nome \u20ac"));
            EXPECT_EQ(dlg->tab.recordCount(), 0);
            // keyClicks adds to the text already there, so each search starts from a cleared edit.
            dlg->edtProcura->clear();
            // Accents ignored as in the list searches.
            QTest::keyClicks(dlg->edtProcura, QStringLiteral("sao paulo"));
            // At least one and not exactly one, since other names in the cities list may contain
            // the same words.
            EXPECT_GE(dlg->tab.recordCount(), 1);
            dlg->edtProcura->clear();
            // Both cities of the set-up contain "DO TESTE"; the word before it leaves only
            // 9900456, so Enter has a single row to take.
            QTest::keyClicks(dlg->edtProcura, QStringLiteral("serra do t"));
            EXPECT_EQ(dlg->tab.recordCount(), 1);
            QTest::keyClick(dlg->edtProcura, Qt::Key_Return);
        });
    EXPECT_TRUE(achado);
    EXPECT_EQ(codigo.text(), QStringLiteral("9900456"));
    EXPECT_EQ(nome.text(), QStringLiteral("SERRA DO TESTE"));
    EXPECT_EQ(uf.text(), QStringLiteral("MG"));
}

TEST_F(ConsultasTest, CityCodeCheckedZeroFilledFillsNameStateAndIdIntoEditsAndFields)
{
    // A record of the calling form: the city's id goes into its field, the name into a label.
    vcl::RecordSet registro;
    registro.addField(QStringLiteral("ID_MUNICIPIO"), vcl::FieldType::BigInt);
    registro.createDataSet();
    // The record is open for insertion from here on, so the lookup can write the id into its
    // field.
    registro.append();
    QLabel nome;
    QLineEdit uf;

    codigo.setText(QStringLiteral("9900123"));
    // Four kinds of target in one call: the edit that holds the code, a label, another edit and a
    // field. Each takes the column at its own position.
    ASSERT_TRUE(ConsultaCidade({&codigo, &nome, &uf, registro.fieldByName(QStringLiteral("ID_MUNICIPIO"))},
                               {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("UF"), QStringLiteral("ID")},
                               false, 1, pvVerifica, nullptr, nullptr));
    EXPECT_EQ(nome.text(), QStringLiteral("VILA DO TESTE"));
    EXPECT_EQ(uf.text(), QStringLiteral("SP"));
    // Compared as a number: the field is a BigInt, so the id must arrive as one and not as text.
    EXPECT_EQ(registro.fieldByName(QStringLiteral("ID_MUNICIPIO")).asInt64(), idCidade(QStringLiteral("9900123")));

    executa(QStringLiteral("INSERT INTO GE_CIDADES (CODIGO, NOME, UF) VALUES ('0000042', 'CURTA', 'SP')"));
    // The stored code has seven digits, so 42 is found only after five zeros are put before it.
    // The edit then shows the stored code and not what was typed.
    codigo.setText(QStringLiteral("42"));
    ASSERT_TRUE(ConsultaCidade({&codigo, &nome}, {QStringLiteral("CODIGO"), QStringLiteral("NOME")}, false, 1, pvVerifica,
                               nullptr, nullptr));
    EXPECT_EQ(codigo.text(), QStringLiteral("0000042"));
    EXPECT_EQ(nome.text(), QStringLiteral("CURTA"));
}

TEST_F(ConsultasTest, CitiesOfAnotherStateAreNotFoundWhenTheLookupIsRestrictedToOne)
{
    QLineEdit nome;
    const QStringList colunas{QStringLiteral("CODIGO"), QStringLiteral("NOME")};
    codigo.setText(QStringLiteral("9900456"));  // MG
    // The city exists but belongs to MG, so SP must not find it. The next call gives the state in
    // small letters and does, so its case does not count.
    EXPECT_FALSE(ConsultaCidade_UF({&codigo, &nome}, colunas, QStringLiteral("SP"), false, 3, pvVerifica, nullptr, nullptr));
    EXPECT_TRUE(ConsultaCidade_UF({&codigo, &nome}, colunas, QStringLiteral("mg"), false, 3, pvVerifica, nullptr, nullptr));
    EXPECT_EQ(nome.text(), QStringLiteral("SERRA DO TESTE"));
}

TEST_F(ConsultasTest, FillNeitherAsksNorOpensAnythingForAnEmptyOrUnknownCode)
{
    const QStringList colunas{QStringLiteral("CODIGO"), QStringLiteral("NOME")};
    // A text from before the call, to show that a fill that finds nothing leaves the other
    // controls as they were and does not clear them.
    descricao.setText(QStringLiteral("anterior"));
    for (const QString& c : {QString(), QStringLiteral("9999999")}) {
        codigo.setText(c);
        EXPECT_FALSE(ConsultaCidade({&codigo, &descricao}, colunas, false, 3, pvPreenche, nullptr, nullptr));
    }
    EXPECT_EQ(descricao.text(), QStringLiteral("anterior"));
    // A question or a warning shown by either call would be listed here.
    EXPECT_TRUE(mensagens().mostradas().empty());
}

TEST_F(ConsultasTest, ProcessingOneChecksATypedCodeWithoutQuickAddAndPicksWhenNothingWasTyped)
{
    int chamadas = 0;
    // The callback captures nothing, so it reaches the counter through a static pointer. The
    // pointer is set again on the next line because chamadas is local to this run of the test.
    static int* contador = nullptr;
    contador = &chamadas;
    TFuncCadastroAuxiliar conta = [](vcl::Database&, const QStringList&, const QStringList&, const TControles&) {
        ++*contador;
        return true;
    };
    codigo.setText(QStringLiteral("9999999"));
    // The callback is handed over and the code is unknown, yet in this mode the lookup just
    // answers false and never calls it.
    EXPECT_FALSE(ConsultaCidade({&codigo}, {QStringLiteral("CODIGO")}, false, 3, pvVerificaOuConsulta, nullptr, conta));
    EXPECT_EQ(chamadas, 0);

    // The same mode with an empty code has nothing to check, so it opens the pick dialog.
    codigo.clear();
    bool abriu = false;
    comModal([&] { ConsultaCidade({&codigo}, {QStringLiteral("CODIGO")}, false, 3, pvVerificaOuConsulta, nullptr, conta); },
             [&](QWidget* w) {
                 abriu = qobject_cast<TfrmDlgConsulta*>(w) != nullptr;
                 qobject_cast<QDialog*>(w)->reject();
             });
    EXPECT_TRUE(abriu);
}

// An edit form of cities reduced to what the own-code check uses.
class CadastroCidadeMinimo : public TfrmPadraoCad {
public:
    // Binds the code edit to the form's record, then loads the query. SQL, key names and key
    // values must be in place before LoadQuery, and names and values go in step, one value for
    // each key.
    CadastroCidadeMinimo()
    {
        // pnlCampos becomes the Qt parent and deletes the edit, so the class needs no destructor
        // for it.
        dbedtCodigo = new vcl::DBEdit(pnlCampos);
        dbedtCodigo->setDataSet(&tab);
        dbedtCodigo->setFieldName(QStringLiteral("CODIGO"));
        Datalink.SetSQL(QStringLiteral("SELECT CODIGO, NOME FROM GE_CIDADES"));
        Datalink.GetKeyParams() = QStringList{QStringLiteral("CODIGO")};
        // No city has the empty key, so the form starts on a new record; the tests below rely on
        // that.
        Datalink.GetKeyParamsValues() = QStringList{QString()};
        Datalink.LoadQuery();
    }
    vcl::DBEdit* dbedtCodigo;
};

TEST_F(ConsultasTest, OwnCodeOfAnExistingCityTurnsTheNewRecordIntoItsEdit)
{
    CadastroCidadeMinimo form;
    SetTexto(form.dbedtCodigo, QStringLiteral("9900123"));
    // Passing the form's Datalink is what makes this a check of the form's own code. Finding the
    // city loads its row into the form, which is why NOME is filled although only CODIGO was given
    // as a column.
    EXPECT_TRUE(ConsultaCidade({form.dbedtCodigo}, {QStringLiteral("CODIGO")}, false, 3, pvVerifica, &form.Datalink, nullptr));
    EXPECT_EQ(form.tab.state(), vcl::DataSetState::Edit);
    EXPECT_EQ(form.tab.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("VILA DO TESTE"));
}

TEST_F(ConsultasTest, OwnCodeOfANewCityLeavesTheFormOnItsNewRecord)
{
    CadastroCidadeMinimo form;
    SetTexto(form.dbedtCodigo, QStringLiteral("9900999"));
    // Here false means the code is free: the record stays in Insert and keeps the code typed.
    EXPECT_FALSE(ConsultaCidade({form.dbedtCodigo}, {QStringLiteral("CODIGO")}, false, 3, pvVerifica, &form.Datalink, nullptr));
    EXPECT_EQ(form.tab.state(), vcl::DataSetState::Insert);
    EXPECT_EQ(form.tab.fieldByName(QStringLiteral("CODIGO")).asString(), QStringLiteral("9900999"));
}

TEST_F(ConsultasTest, AColumnOutsideTheTableOrAFormLinkForAListNoFormOwnsIsAProgramError)
{
    codigo.setText(QStringLiteral("01"));
    // The second name is an expression and not a column, so it must be refused with an exception
    // and never reach the SQL.
    EXPECT_THROW(ConsultaHelp({&codigo, &descricao}, {QStringLiteral("codigo"), QStringLiteral("descricao || rdb$db_key")},
                              false, 3, pvVerifica, nullptr, nullptr, "chave=9901"),
                 std::invalid_argument);
    CadastroCidadeMinimo form;
    // Column and filter are both valid here, which leaves the form link as the only reason to
    // throw.
    EXPECT_THROW(ConsultaHelp({&codigo}, {QStringLiteral("codigo")}, false, 3, pvVerifica, &form.Datalink, nullptr, "chave=9901"),
                 std::invalid_argument);
}

struct CasoFiltro {
    const char* filtro;
    bool aceito;
};

// Quotes decide how the text is read: the doubled quote in 'D''AGUA' stays inside the value, while
// a quote left open is refused. Outside quotes, comments, semicolons, subqueries and unions are
// refused, and parentheses must balance.
TEST(ValidaFiltro, AcceptsTheConditionsTheFormsWriteAndRefusesAnythingElse)
{
    const std::vector<CasoFiltro> casos{
        {"chave=4 and ativo='S'", true},
        {"(chave=300) and ativo='S'", true},
        {"(chave=5 and codigo=1) or (chave=5 and codigo=5) and ativo='S'", true},
        {"tipo='E'", true},
        {"descricao = 'D''AGUA'", true},
        {"UF = :UF", true},
        {"chave=4; delete from ge_help", false},
        {"chave=4 -- and ativo='S'", false},
        {"chave=4 /* */", false},
        {"ativo='S", false},
        {"(chave=4", false},
        {"chave=4)", false},
        {"id in (select id from ge_help)", false},
        {"chave=4 union all", false},
        {"id_empresa = :EMPRESA", false},
        {"chave = ?", false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.filtro);
        // Only UF has a value, so ":UF" passes while ":EMPRESA", written the same way, is refused.
        // A bare "?" has no name to look up.
        const QVariantMap parametros{{QStringLiteral("UF"), QStringLiteral("SP")}};
        if (caso.aceito)
            EXPECT_NO_THROW(ValidaFiltro(QString::fromUtf8(caso.filtro), parametros));
        else
            EXPECT_THROW(ValidaFiltro(QString::fromUtf8(caso.filtro), parametros), std::invalid_argument);
    }
}

}  // namespace
