// General event-to-account mapping: a clerk maps payroll events to the accounts and histories of
// the accounting system; the rows are checked in the database and the histories come from a
// table the test writes as the accounting system does.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "contabil/UnitConfiguracaoGeralCad.h"
#include "contabil/UnitConfiguracaoGeralCon.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "lookups/UnitDlgConsulta.h"
#include "support/FormTest.h"
#include "support/ImprimeQt.h"
#include "support/TabelaDBFTeste.h"
#include "support/FormNaTela.h"

namespace {

// The literals below hold accented letters in UTF-8, so they are decoded here explicitly. Expected
// texts, SQL and typed input all pass through it.
QString s(const char* t) { return QString::fromUtf8(t); }

// The text the form shows in place of a history's name while the accounting system's table can't
// be read.
const char* const Indisponivel = "Descrição do Histórico indisponível!!";

// What the clerk types into a mapping, the event first.
struct Mapeamento {
    // Every member has a default, so a case names just the fields it needs with designated
    // initializers. An empty string means the field is not typed at all. The event is not typed by
    // preenche: it goes in through novo, before the other fields.
    const char* evento = "1";
    const char* debNormal = "";
    const char* debAcesso = "";
    const char* debAuxiliar = "";
    const char* debOutras = "";
    const char* credNormal = "";
    const char* credAcesso = "";
    const char* credAuxiliar = "";
    const char* credOutras = "";
    const char* historico = "";
    const char* complemento = "";
};

// Each test starts with three payroll events and adds its own mappings, either through the form or
// by direct inserts. A test usually opens the form with novo, types with preenche, presses OK and
// compares the stored row through gravado.
class ConfiguracaoGeral : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, because the inserts below already work on the
        // database.
        FormTest::SetUp();
        // The ID of an event is its code as a number: index 0 gives ID 1 and code 0001. This is
        // why a test can type "2" into the form and then read the row with ID_EVENTO 2.
        const char* const eventos[][2] = {{"0001", "SALARIO"}, {"0002", "FERIAS"}, {"0003", "INSS"}};
        for (int i = 0; i < 3; ++i)
            executa(s("insert into FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE) values (:ID, :C, :D, '1')"),
                    {{s("ID"), i + 1}, {s("C"), s(eventos[i][0])}, {s("D"), s(eventos[i][1])}});
    }

    // Joins all messages shown since the last limpar. Comparing the result with a single text
    // therefore also proves that no second message followed it, and comparing it with an empty
    // string proves that no text was shown.
    QString texto() { return mensagens().textos().join(QLatin1Char('|')); }

    // The accounting system's folder, as parameter 430 names it.
    void pastaContabil(const QString& pasta)
    {
        // A plain insert, so a test that sets the folder more than once has to delete the row of
        // parameter 430 before calling this again.
        executa(s("insert into FP_PARAMETRO_VALORES (ID_PARAMETRO, VALOR) values (430, :V)"), {{s("V"), pasta}});
    }

    // Opens the form for a new mapping and leaves the event field with Tab, which makes the form
    // look the event up. For an event that already has a mapping, the form returned is therefore
    // in edit mode and already filled.
    TfrmConfiguracaoGeralCad* novo(const char* evento)
    {
        auto* f = abre<TfrmConfiguracaoGeralCad>(s("TfrmConfiguracaoGeralCad"));
        // EXPECT rather than ASSERT, since the fatal assertions of GoogleTest can't be used in a
        // function that returns a value.
        EXPECT_NE(f, nullptr);
        digita(f->dbedtCodigo, s(evento));
        tecla(f, Qt::Key_Tab);
        return f;
    }

    static void preenche(TfrmConfiguracaoGeralCad* f, const Mapeamento& m)
    {
        // Pairs each input with its text in the order of the form's columns: the debit accounts,
        // the credit accounts, then the history code.
        const std::pair<QLineEdit*, const char*> campos[] = {
            {f->edtDebNormal, m.debNormal},   {f->edtDebAcesso, m.debAcesso},   {f->edtDebAuxiliar, m.debAuxiliar},
            {f->edtDebOutras, m.debOutras},   {f->edtCredNormal, m.credNormal}, {f->edtCredAcesso, m.credAcesso},
            {f->edtCredAuxiliar, m.credAuxiliar}, {f->edtCredOutras, m.credOutras}, {f->cbCodigoHistorico, m.historico}};
        // Empty values are skipped, so a field keeps what the form loaded or what the test put
        // there earlier. The Tab after each value makes the form run what it does on leaving a
        // field, such as filling the history code with zeros.
        for (const auto& [edit, valor] : campos)
            if (*valor) {
                digita(edit, s(valor));
                tecla(f, Qt::Key_Tab);
            }
        if (*m.complemento) {
            f->meComplemento->setFocus();
            // Key by key, accented letters too (they have no key code of their own).
            for (const QChar letra : s(m.complemento)) {
                // This local event hides the helper of the same name inside the loop, so a Tab
                // can't be sent with tecla(f, ...) from here.
                QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letra));
                QApplication::sendEvent(f->meComplemento, &tecla);
            }
        }
    }

    // The stored mapping of an event, its columns joined by '|' (blank or null alike show empty).
    QString gravado(int evento)
    {
        // Each column but COMPLEMENTO is trimmed, and coalesce is needed because one null would
        // turn the whole concatenation into null. There are ten parts: "1||||2||||00007|" reads as
        // DEB_NORMAL 1, three empty debit columns, CRED_NORMAL 2, three empty credit columns,
        // history 00007 and an empty complement.
        return valor(s("select coalesce(trim(DEB_NORMAL), '') || '|' || coalesce(trim(DEB_RED_ACESSO), '') || '|' || "
                       "coalesce(trim(DEB_RED_AUXILIAR), '') || '|' || coalesce(trim(DEB_OUTRAS), '') || '|' || "
                       "coalesce(trim(CRED_NORMAL), '') || '|' || coalesce(trim(CRED_RED_ACESSO), '') || '|' || "
                       "coalesce(trim(CRED_RED_AUXILIAR), '') || '|' || coalesce(trim(CRED_OUTRAS), '') || '|' || "
                       "coalesce(trim(COD_HISTORICO), '') || '|' || coalesce(COMPLEMENTO, '') "
                       "from FP_INTCTB_CONFIG_GERAL where ID_EVENTO = :E"),
                     {{s("E"), evento}})
            .toString();
    }
};

TEST_F(ConfiguracaoGeral, OkTriesTheRulesInOrderAndSavesAMappingThatKeepsThemAll)
{
    struct Caso {
        const char* nome;
        Mapeamento m;
        const char* aviso;     // empty: saved
        const char* controle;  // where the focus goes
    };
    // The cases follow the order in which the form tries its rules. Those about accounts carry a
    // complement, so the last rule, history or complement, can't be what stops them. The pair 1234
    // and 12345 shows that accounts are compared whole, not by prefix. Access 001 against 002 with
    // equal auxiliaries is saved, because the reduced accounts clash when both access and
    // auxiliary are equal.
    const Caso casos[] = {
        {"no account", {.complemento = "X"}, "Informe pelo menos um conjunto de contas !", "edtDebNormal"},
        {"debit normal alone", {.debNormal = "1234", .complemento = "X"}, "Informe a conta Crédito Normal !",
         "edtCredNormal"},
        {"credit normal alone", {.credNormal = "1234", .complemento = "X"}, "Informe a conta Débito Normal !",
         "edtDebNormal"},
        {"normal 1234 against 1234", {.debNormal = "1234", .credNormal = "1234", .complemento = "X"},
         "Valores iguais entre a conta Crédito e Débito Normal! ", "edtCredNormal"},
        {"normal 1234 against 12345", {.debNormal = "1234", .credNormal = "12345", .complemento = "X"}, "", ""},
        {"debit access alone", {.debAcesso = "001", .complemento = "X"}, "Informe a conta Crédito Reduzido Acesso !",
         "edtCredAcesso"},
        {"credit access alone", {.credAcesso = "001", .complemento = "X"}, "Informe a conta Débito Reduzido Acesso!",
         "edtDebAcesso"},
        {"auxiliaries without access", {.debAuxiliar = "10000", .credAuxiliar = "10000", .complemento = "X"},
         "Informe a conta Débito e Crédito Reduzido Acesso !", "edtDebAcesso"},
        {"debit auxiliary alone",
         {.debAcesso = "001", .debAuxiliar = "10000", .credAcesso = "002", .complemento = "X"},
         "Informe a conta Crédito Reduzido Auxiliar!", "edtCredAuxiliar"},
        {"credit auxiliary alone",
         {.debAcesso = "001", .credAcesso = "002", .credAuxiliar = "10000", .complemento = "X"},
         "Informe a conta Débito Reduzido Auxiliar!", "edtDebAuxiliar"},
        {"access 001 and 002, equal auxiliaries",
         {.debAcesso = "001", .debAuxiliar = "10000", .credAcesso = "002", .credAuxiliar = "10000", .complemento = "X"},
         "", ""},
        {"access and auxiliaries equal",
         {.debAcesso = "001", .debAuxiliar = "10000", .credAcesso = "001", .credAuxiliar = "10000", .complemento = "X"},
         "Valores iguais entre a conta Crédito e Débito Reduzido Acesso e Auxiliar! ", "edtCredAcesso"},
        {"debit other alone", {.debOutras = "555", .complemento = "X"}, "Informe a conta Crédito Outras !",
         "edtCredOutras"},
        {"credit other alone", {.credOutras = "555", .complemento = "X"}, "Informe a conta Débito Outras !",
         "edtDebOutras"},
        {"others equal", {.debOutras = "555", .credOutras = "555", .complemento = "X"},
         "Valores iguais entre a conta Crédito e Débito Outras! ", "edtCredOutras"},
        {"only the other pair and a complement", {.debOutras = "555", .credOutras = "666", .complemento = "folha de [nome]"},
         "", ""},
        {"neither history nor complement", {.debNormal = "1", .credNormal = "2"},
         "Informe a código Histórico Padrão ou Complemento!", "meComplemento"},
        {"a history code without complement", {.debNormal = "1", .credNormal = "2", .historico = "7"}, "", ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case needs event 1 unmapped. With a row left by an earlier case, novo would turn
        // the form into an edit of that row and fill it with the old accounts.
        executa(s("delete from FP_INTCTB_CONFIG_GERAL"));
        auto* f = novo(caso.m.evento);
        preenche(f, caso.m);
        // Drops whatever came up while typing, so that the text compared below comes from OK
        // alone.
        mensagens().limpar();
        teclaOk(f);
        EXPECT_EQ(texto(), s(caso.aviso));
        // Tests the first character: an empty notice means that the mapping is expected to be
        // saved.
        if (*caso.aviso) {
            // The focus widget may be null, so the name is read through a check. A wrong focus
            // then fails the comparison instead of stopping the whole run.
            EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                      s(caso.controle));
            EXPECT_EQ(conta(s("select count(*) from FP_INTCTB_CONFIG_GERAL")), 0);
            mensagens().limpar();
            // A refused mapping leaves the form open. It is closed here so that it doesn't stay
            // behind the form of the next case, and the check after the branches covers both ways
            // of closing.
            tecla(f, Qt::Key_Escape);
        } else {
            EXPECT_FALSE(f->isVisible());
            EXPECT_EQ(conta(s("select count(*) from FP_INTCTB_CONFIG_GERAL where ID_EVENTO = 1")), 1);
        }
        EXPECT_FALSE(f->isVisible());
    }
    // What the last saved case stored: the accounts as typed, the history code zero-filled.
    EXPECT_EQ(gravado(1), s("1||||2||||00007|"));
}

TEST_F(ConfiguracaoGeral, TheComplementIsStoredInCapitals)
{
    auto* f = novo("2");
    preenche(f, {.debOutras = "555", .credOutras = "666", .complemento = "férias de [nome]"});
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    // The fourth part is DEB_OUTRAS and the eighth CRED_OUTRAS. The ninth, the history code, is
    // empty, which the complement makes acceptable. The accented letter is capitalized along with
    // the others.
    EXPECT_EQ(gravado(2), s("|||555||||666||FÉRIAS DE [NOME]"));
}

// The fixture has events 1 to 3, so 9 matches none of them: on Tab the form blanks the code and
// keeps the focus there.
TEST_F(ConfiguracaoGeral, AnEventWithoutMappingIsRequiredAndAnUnknownCodeKeepsTheFocus)
{
    auto* f = abre<TfrmConfiguracaoGeralCad>(s("TfrmConfiguracaoGeralCad"));
    digita(f->dbedtCodigo, s("9"));
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(f->dbedtCodigo->text().trimmed(), QString());
    EXPECT_EQ(QApplication::focusWidget(), f->dbedtCodigo);
    // The rest of the mapping keeps every rule, so the missing event is the one thing that can
    // stop OK.
    preenche(f, {.debNormal = "1", .credNormal = "2", .complemento = "X"});
    mensagens().limpar();
    teclaOk(f);
    // Looks for the field's name within the message, so the test doesn't depend on the wording
    // around it.
    EXPECT_TRUE(texto().contains(s("Evento"))) << texto().toStdString();
    EXPECT_EQ(conta(s("select count(*) from FP_INTCTB_CONFIG_GERAL")), 0);
}

TEST_F(ConfiguracaoGeral, TypingAnAlreadyMappedEventWhileIncludingTurnsIntoItsEdit)
{
    executa(s("insert into FP_INTCTB_CONFIG_GERAL (ID_EVENTO, DEB_NORMAL, CRED_NORMAL, COMPLEMENTO) "
              "values (2, '111', '222', 'FERIAS')"));
    auto* f = novo("2");
    // Once the stored row is loaded, the event is locked, since changing it would move the mapping
    // to another event.
    EXPECT_FALSE(f->dbedtCodigo->isEnabled());
    EXPECT_EQ(f->edtDescricao->text(), s("FERIAS"));
    EXPECT_EQ(f->edtDebNormal->text(), s("111"));
    EXPECT_EQ(f->meComplemento->toPlainText(), s("FERIAS"));
    EXPECT_EQ(f->stbCadastro->currentMessage(), s("Modo : Alteração"));
    EXPECT_EQ(QApplication::focusWidget(), f->edtDebNormal);
    digita(f->edtCredNormal, s("333"));
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    // The new credit account replaces 222 while the debit account and the complement, which were
    // not touched, keep their stored values.
    EXPECT_EQ(gravado(2), s("111||||333|||||FERIAS"));
    EXPECT_EQ(conta(s("select count(*) from FP_INTCTB_CONFIG_GERAL")), 1);
}

TEST_F(ConfiguracaoGeral, ASecondMappingOfOneEventIsRefused)
{
    // Two clerks type the same new event; the second saves after the first.
    auto* primeiro = novo("3");
    // Both forms have to be opened before either is saved. If the second were opened after the
    // first save, novo would load the stored mapping for editing and the duplicate would not
    // arise.
    auto* segundo = novo("3");
    preenche(primeiro, {.debNormal = "1", .credNormal = "2", .complemento = "A"});
    preenche(segundo, {.debNormal = "3", .credNormal = "4", .complemento = "B"});
    teclaOk(primeiro);
    EXPECT_TRUE(semMensagens());
    teclaOk(segundo);
    EXPECT_EQ(texto(), s("Já existe uma Configuração Geral igual a esta , verificar !"));
    EXPECT_EQ(QApplication::focusWidget(), segundo->dbedtCodigo);
    // The refused save must leave the first clerk's row as it was, with accounts 1 and 2 rather
    // than 3 and 4.
    EXPECT_EQ(gravado(3), s("1||||2|||||A"));
}

TEST_F(ConfiguracaoGeral, TheHistoryNameIsReadFromTheAccountingSystemsTable)
{
    QTemporaryDir contabil;
    testsupport::EscreveHistoricos(contabil.path(), {{s("00001"), s("FOLHA DE PAGAMENTO")},
                                                     {s("00002"), QString::fromLatin1("F\xC9RIAS")}});
    // Typed as on the accounting system's machine, with the other separator and a final one.
    pastaContabil(QString(contabil.path()).replace(QLatin1Char('/'), QLatin1Char('\\')) + s("\\"));
    // Opened after the table and parameter 430 are in place. The visible button checked next shows
    // that the form found the table through the folder typed with backslashes.
    auto* f = novo("1");
    EXPECT_TRUE(f->cbCodigoHistorico->buttonVisible());
    digita(f->cbCodigoHistorico, s("2"));
    tecla(f, Qt::Key_Tab);
    // Leaving the field fills the code with zeros to five digits, 2 becoming 00002, which is the
    // form of the codes in the table.
    EXPECT_EQ(f->cbCodigoHistorico->text(), s("00002"));
    EXPECT_EQ(f->edtDescricaoHistorico->text(), s("FÉRIAS"));
    // F2 lists the table; the clerk searches a name and picks it.
    comModal([&] { f->cbCodigoHistorico->clickButton(); },
             [&](QWidget* w) {
                 auto* d = qobject_cast<TfrmDlgConsulta*>(w);
                 // A failed ASSERT returns from this lambda alone, not from the test.
                 ASSERT_NE(d, nullptr);
                 EXPECT_EQ(d->tab.recordCount(), 2);
                 // Switches the search to the description, since the text typed next is part of a
                 // name and not a code.
                 d->rbtnDescricao->click();
                 QTest::keyClicks(d->edtProcura, s("folha"));
                 // The lower-case text finds FOLHA DE PAGAMENTO, so the search ignores case, and
                 // the other of the two rows drops out.
                 EXPECT_EQ(d->tab.recordCount(), 1);
                 QTest::keyClick(d->edtProcura, Qt::Key_Return);
             });
    EXPECT_EQ(f->cbCodigoHistorico->text(), s("00001"));
    EXPECT_EQ(f->edtDescricaoHistorico->text(), s("FOLHA DE PAGAMENTO"));
    // No history is given here, so the code picked from the list stays in its field. That code
    // also lets the mapping be saved without a complement.
    preenche(f, {.debNormal = "1", .credNormal = "2"});
    testsupport::GuardaImagem(f, QStringLiteral("folha-configuracao-geral.png"));
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(gravado(1), s("1||||2||||00001|"));

    // The list opens the stored mapping with its history's name.
    alteraPelaLista<TfrmConfiguracaoGeralCad>(abre<TfrmConfiguracaoGeralCon>(s("TfrmConfiguracaoGeralCon")),
                                              [&](TfrmConfiguracaoGeralCad* g) {
                                                  // The edit form has to look up both names again when
                                                  // it loads the row, because the mapping stores the
                                                  // event's ID and the history's code.
                                                  EXPECT_EQ(g->edtDescricao->text(), s("SALARIO"));
                                                  EXPECT_EQ(g->edtDescricaoHistorico->text(), s("FOLHA DE PAGAMENTO"));
                                              });
}

TEST_F(ConfiguracaoGeral, WithoutTheHistoryTableTheNameIsUnavailableAndTheMappingStillSaves)
{
    QTemporaryDir contabil;
    struct Caso {
        const char* nome;
        QString pasta;  // null: parameter 430 not set
        QByteArray conteudo;  // "Cghp.dbf" there; null: none
    };
    // The rows go from no folder set to a file that can't be read as a table. Null and empty
    // differ here: a null folder leaves the parameter out, and null contents mean that no file is
    // written.
    const Caso casos[] = {
        {"no parameter", QString(), QByteArray()},
        {"a folder that is not there", contabil.path() + s("/nada"), QByteArray()},
        {"no table in the folder", contabil.path(), QByteArray()},
        {"a table that does not read", contabil.path(), QByteArray("isto não é uma tabela")},
    };
    int evento = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The folder and the file are both reset for each case, because all cases share one
        // temporary directory and pastaContabil only inserts.
        executa(s("delete from FP_PARAMETRO_VALORES where ID_PARAMETRO = 430"));
        if (!caso.pasta.isNull())
            pastaContabil(caso.pasta);
        QFile::remove(QDir(contabil.path()).filePath(s("Cghp.dbf")));
        if (!caso.conteudo.isNull()) {
            // The file object ends with this block, which closes the file and writes it out before
            // the form below tries to read it.
            QFile w(QDir(contabil.path()).filePath(s("Cghp.dbf")));
            ASSERT_TRUE(w.open(QIODevice::WriteOnly));
            w.write(caso.conteudo);
        }
        // The events used are 1, 2, 3 and then 1 again, so each case works on an event without a
        // mapping.
        auto* f = novo(QByteArray::number(++evento).constData());
        EXPECT_FALSE(f->cbCodigoHistorico->buttonVisible());
        EXPECT_EQ(f->edtDescricaoHistorico->text(), s(Indisponivel));
        preenche(f, {.debNormal = "1", .credNormal = "2", .historico = "15"});
        EXPECT_EQ(f->edtDescricaoHistorico->text(), s(Indisponivel));
        teclaOk(f);
        EXPECT_TRUE(semMensagens());
        // Without the table the code can't be checked against it, yet 15 is still filled to 00015
        // and stored.
        EXPECT_EQ(gravado(evento), s("1||||2||||00015|"));
        // The fixture has three events for four cases. After the third, the mappings are deleted
        // and the count restarts, so the last case finds event 1 free again.
        if (evento == 3) {
            executa(s("delete from FP_INTCTB_CONFIG_GERAL"));
            evento = 0;
        }
    }
}

TEST_F(ConfiguracaoGeral, TheListSearchesByEventAndDeletesAfterItsQuestion)
{
    executa(s("insert into FP_INTCTB_CONFIG_GERAL (ID_EVENTO, DEB_NORMAL, CRED_NORMAL, COMPLEMENTO) "
              "values (1, '1', '2', 'A')"));
    executa(s("insert into FP_INTCTB_CONFIG_GERAL (ID_EVENTO, DEB_NORMAL, CRED_NORMAL, COMPLEMENTO) "
              "values (3, '1', '2', 'B')"));
    auto* lista = abre<TfrmConfiguracaoGeralCon>(s("TfrmConfiguracaoGeralCon"));
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->tab.recordCount(), 2);
    // The list shows code and description joined in one column, although the mapping itself stores
    // just the event's ID.
    EXPECT_EQ(lista->tab.fieldByName(s("EVENTO")).asString(), s("0001 - SALARIO"));
    lista->tlbtnProcurarClick();
    digita(lista->medtProc, s("3"));
    EXPECT_EQ(lista->tab.recordCount(), 1);
    EXPECT_EQ(lista->tab.fieldByName(s("EVENTO")).asString(), s("0003 - INSS"));
    // The answer is set before the delete, because the question comes up and is answered inside
    // that call.
    mensagens().responder(mbYes);
    lista->mnuExcluirClick();
    EXPECT_EQ(texto(), s("Confirma a exclusão desta Configuração Geral?"));
    EXPECT_EQ(mensagens().mostradas().front().caption, s("Confirmação !"));
    // One row left, and none for event 3, together prove that the delete took the row found by the
    // search and not the other.
    EXPECT_EQ(conta(s("select count(*) from FP_INTCTB_CONFIG_GERAL")), 1);
    EXPECT_EQ(conta(s("select count(*) from FP_INTCTB_CONFIG_GERAL where ID_EVENTO = 3")), 0);
}

TEST_F(ConfiguracaoGeral, EscDropsANewMappingWithoutAQuestion)
{
    auto* f = novo("1");
    preenche(f, {.debNormal = "1", .credNormal = "2", .complemento = "A"});
    // Clears the messages before Esc, so the check below speaks for the closing alone. The form
    // holds a complete, unsaved mapping at this point, and still no question may come up.
    mensagens().limpar();
    tecla(f, Qt::Key_Escape);
    EXPECT_TRUE(semMensagens());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(conta(s("select count(*) from FP_INTCTB_CONFIG_GERAL")), 0);
}

}  // namespace
