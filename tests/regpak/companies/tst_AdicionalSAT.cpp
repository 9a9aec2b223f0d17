// Additional SAT rates: the edit form's month and duplicate checks, the list that only searches
// and prints them, and the report by a range of months.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "companies/UnitAdicionalSATCad.h"
#include "companies/UnitAdicionalSATCon.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "controls/MonthEdit.h"
#include "support/FormTest.h"

namespace {

// Decodes the literals as UTF-8, so accented text such as "Mês" compares equal to what the forms
// show.
QString s(const char* t) { return QString::fromUtf8(t); }

class AdicionalSAT : public testsupport::FormTest {
protected:
    // Writes a row straight to the table, past the form's checks, so tests can store rates the
    // form refuses, such as 1 or 4. The insert takes its ID from a select: a code not found in
    // GE_HELP stores no row and raises no error, and shows up only in later counts.
    void grava(const char* ocorrencia, const char* data, double percentual)
    {
        executa(s("insert into FP_ADIC_SAT (ID_OCORRENCIA, DATA, PERCENTUAL) select ID, :D, :P from GE_HELP "
                  "where CHAVE = 203 and CODIGO = :C"),
                {{"C", s(ocorrencia)}, {"D", QDate::fromString(s(data), s("yyyy-MM-dd"))}, {"P", percentual}});
    }
};

TEST_F(AdicionalSAT, MonthIsCheckedAndARepeatedOccurrenceAndMonthIsRefused)
{
    auto* f = abre<TfrmAdicionalSATCad>(s("TfrmAdicionalSATCad"));
    ASSERT_NE(f, nullptr);
    // Opened alone it starts a new row.
    EXPECT_TRUE(f->emInclusao());
    EXPECT_TRUE(f->cbeOcorrencia->isEnabled());
    digita(f->cbeOcorrencia, s("2"));
    // The exit handler is called directly, with the month edit passed as the control that comes
    // next. It pads the typed "2" to "02" and fills the memo with the occurrence's description.
    f->cbeOcorrenciaExit(f->medtMesAno);
    EXPECT_EQ(f->cbeOcorrencia->fieldText(), s("02"));
    EXPECT_TRUE(f->memoOcorrencia->toPlainText().startsWith(s("EXPOSIÇÃO A AGENTE NOCIVO")));
    digita(f->medtMesAno, s("13"));
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Mês inválido: \"13\".\rDigite o mês como 06 ou jun.")});
    // A refused month must leave the field null, not a leftover or guessed date.
    EXPECT_TRUE(f->tab.fieldByName(s("DATA")).isNull());
    mensagens().limpar();
    digita(f->medtMesAno, s("02/2024"));
    tecla(f, Qt::Key_Tab);
    EXPECT_TRUE(semMensagens());
    // A month is stored as its first day: "02/2024" becomes 2024-02-01.
    EXPECT_EQ(f->tab.fieldByName(s("DATA")).asDate(), QDate(2024, 2, 1));
    f->tab.fieldByName(s("PERCENTUAL")).setValue(6);
    teclaOk(f);
    // Continuous entry: the next row starts empty.
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->emInclusao());
    EXPECT_TRUE(f->cbeOcorrencia->fieldText().isEmpty());
    EXPECT_TRUE(f->memoOcorrencia->toPlainText().isEmpty());
    EXPECT_EQ(conta(s("select count(*) from ADICIONAL_SAT_VIEW where CODIGO = '02' and DATA = '2024-02-01' "
                      "and PERCENTUAL = 6")),
              1);

    // Same occurrence and month as the row just stored. The repeat is caught on leaving the month,
    // before OK, and both the field and the edit are emptied.
    digita(f->cbeOcorrencia, s("02"));
    f->cbeOcorrenciaExit(f->medtMesAno);
    digita(f->medtMesAno, s("02/2024"));
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Configuração de adicional sat já existente, verificar !")});
    EXPECT_TRUE(f->tab.fieldByName(s("DATA")).isNull());
    EXPECT_TRUE(f->medtMesAno->text().isEmpty());
    mensagens().limpar();
    // The answer is set before the click because a question would be asked, and need its reply,
    // inside that call.
    mensagens().responder(mbYes);
    f->bbtnCancelaClick();
    EXPECT_EQ(conta(s("select count(*) from FP_ADIC_SAT")), 1);
}

// The additional rate is 6, 9 or 12 points (Lei 8.213/91 art. 57 § 6): any other is refused at its
// field by Tab, in words, the focus kept; OK reached with one stores nothing.
TEST_F(AdicionalSAT, TheRateIsSixNineOrTwelvePoints)
{
    auto* f = abre<TfrmAdicionalSATCad>(s("TfrmAdicionalSATCad"));
    ASSERT_NE(f, nullptr);
    digita(f->cbeOcorrencia, s("2"));
    tecla(f, Qt::Key_Tab);
    teclaTexto(f->medtMesAno, s("02/2024"));
    tecla(f, Qt::Key_Tab);
    // The loop below types into whatever this Tab order reached, so a wrong focus stops the test
    // here.
    ASSERT_EQ(f->focusWidget(), f->dbedtPercentual);
    // Refusals quote the figure with two decimals, so "1,5" is told as "1,50"; "6,01" shows that a
    // near value is not rounded to 6. The accepted rates come last and end in 6, the value the
    // field holds when OK is pressed and the one counted afterwards.
    const struct {
        const char* digitado;
        const char* recusa;  // the figure said, or none
    } casos[] = {{"250", "250,00"}, {"-6", "-6,00"}, {"0", "0,00"}, {"1,5", "1,50"}, {"6,01", "6,01"},
                 {"12", nullptr},   {"9", nullptr},  {"6", nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        // A refused text stays in the edit; selecting it makes the next figure replace it instead
        // of being added to it.
        f->dbedtPercentual->selectAll();
        teclaTexto(f->dbedtPercentual, s(c.digitado));
        tecla(f, Qt::Key_Tab);
        if (c.recusa) {
            EXPECT_EQ(mensagens().textos(),
                      QStringList{s("O adicional do SAT é de 6, 9 ou 12 pontos percentuais (Lei 8.213/91, art. 57, § 6º): "
                                    "\"%1\" não é aceito.").arg(s(c.recusa))});
            EXPECT_EQ(f->focusWidget(), f->dbedtPercentual);
        } else {
            EXPECT_TRUE(semMensagens());
            // An accepted rate lets Tab move on, so the focus is brought back for the next case.
            f->dbedtPercentual->setFocus();
        }
        mensagens().limpar();
    }
    // the keys above came without the event loop between them, as a clerk's never do: what the
    // last refusal left for its own gesture ends before OK is pressed
    QApplication::processEvents();
    teclaOk(f);
    EXPECT_EQ(conta(s("select count(*) from ADICIONAL_SAT_VIEW where CODIGO = '02' and PERCENTUAL = 6")), 1);
    // a rate set otherwise than by typing it is named by OK
    digita(f->cbeOcorrencia, s("3"));
    tecla(f, Qt::Key_Tab);
    teclaTexto(f->medtMesAno, s("02/2024"));
    tecla(f, Qt::Key_Tab);
    teclaOk(f);
    // Only the first 40 characters are compared, which end inside "pontos". With no message at
    // all, value(0) gives an empty string and the check fails without an out-of-range access.
    EXPECT_EQ(mensagens().textos().value(0).left(40), s("O adicional do SAT é de 6, 9 ou 12 ponto"));
    EXPECT_EQ(conta(s("select count(*) from FP_ADIC_SAT")), 1);
    mensagens().responder(mbYes);
}

TEST_F(AdicionalSAT, StoredRowChangesOnlyItsRate)
{
    grava("02", "2024-02-01", 1);
    auto* f = new TfrmAdicionalSATCad;
    f->setAttribute(Qt::WA_DeleteOnClose);
    // The key, occurrence ID and then date as dd/MM/yyyy, has to be in place before show() for the
    // form to open on the stored row instead of a new one.
    f->Datalink.GetKeyParamsValues() =
        QStringList{valor(s("select ID_OCORRENCIA from FP_ADIC_SAT")).toString(), s("01/02/2024")};
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    EXPECT_FALSE(f->cbeOcorrencia->isEnabled());
    EXPECT_FALSE(f->medtMesAno->isEnabled());
    EXPECT_EQ(f->cbeOcorrencia->fieldText(), s("02"));
    EXPECT_EQ(f->medtMesAno->text(), s("fevereiro/2024"));
    f->tab.fieldByName(s("PERCENTUAL")).setValue(9);
    // The form deletes itself when closed, so f is not touched after OK.
    EXPECT_TRUE(f->bbtnOkClick());
    EXPECT_EQ(conta(s("select count(*) from FP_ADIC_SAT where PERCENTUAL = 9")), 1);
}

TEST_F(AdicionalSAT, ListOnlySearchesAndPrintsByMonthRange)
{
    // Codes and months run in different orders, so the printed order below can be told from the
    // order of insertion.
    grava("04", "2024-01-01", 2);
    grava("02", "2024-02-01", 1);
    grava("01", "2024-03-01", 3);
    grava("03", "2024-04-01", 4);
    auto* lista = abre<TfrmAdicionalSATCon>(s("TfrmAdicionalSATCon"));
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->tab.recordCount(), 4);
    // Each action must be both hidden and disabled: either one alone fails the check.
    for (QAction* a : {lista->tlbtnIncluir, lista->tlbtnAlterar, lista->tlbtnExcluir, lista->mnuIncluir,
                       lista->mnuAlterar, lista->mnuExcluir})
        EXPECT_FALSE(a->isVisible() || a->isEnabled()) << qPrintable(a->text());

    // Showing the search picks the month period.
    lista->mnuProcurarClick();
    EXPECT_TRUE(lista->rbtnCodigo->isChecked());
    EXPECT_EQ(lista->rbtnCodigo->text(), s("&Mês/Ano"));
    ASSERT_EQ(QApplication::focusWidget(), lista->medtMesDe);
    digita(lista->medtMesDe, s("02/2024"));
    tecla(lista, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), lista->medtMesAte);
    digita(lista->medtMesAte, s("mar/2024"));
    tecla(lista, Qt::Key_Tab);
    // Leaving the second month runs the search. Both ends count, so February to March keeps 2 of
    // the 4 rows.
    EXPECT_EQ(lista->tab.recordCount(), 2);
    lista->mnuProcurarClick();

    lista->cboxFiltro->setCurrentIndex(1);
    EXPECT_FALSE(lista->cbCodIni->isVisibleTo(lista));
    digita(lista->medtMesIni, s("01/2024"));
    digita(lista->medtMesFin, s("mar/2024"));
    const QString impresso = imprime(lista, s("adicional-sat"));
    EXPECT_TRUE(impresso.contains(s("CADASTRO DE ADICIONAL SAT")));
    // The positions are named after the occurrence codes 01, 02 and 04, whose months are March,
    // February and January. The report must list them in that order, while April, code 03, falls
    // outside the range.
    const int um = impresso.indexOf(s("03/2024"));
    const int dois = impresso.indexOf(s("02/2024"));
    const int quatro = impresso.indexOf(s("01/2024"));
    EXPECT_TRUE(um >= 0 && dois > um && quatro > dois) << qPrintable(impresso);
    EXPECT_FALSE(impresso.contains(s("04/2024")));
    EXPECT_TRUE(impresso.contains(s("3,00 %")));

    // a month not read, OK pressed with it still in its edit
    digita(lista->medtMesFin, s("03/2024"));
    digita(lista->medtMesIni, s("13"));
    EXPECT_TRUE(imprime(lista, s("mes-invalido")).isEmpty());
    EXPECT_EQ(mensagens().textos(), QStringList{s("Mês/Ano inválido, verificar !")});
    mensagens().limpar();
    // Switching the filter away and back empties the month edits, so the unread "13" does not
    // linger.
    lista->cboxFiltro->setCurrentIndex(0);
    lista->cboxFiltro->setCurrentIndex(1);
    EXPECT_TRUE(lista->medtMesIni->text().isEmpty());
    // Both months are valid here, but March to January runs backwards, so nothing is printed.
    digita(lista->medtMesIni, s("03/2024"));
    digita(lista->medtMesFin, s("01/2024"));
    EXPECT_TRUE(imprime(lista, s("faixa-invertida")).isEmpty());
    EXPECT_EQ(mensagens().textos(), QStringList{s("Valor final não pode ser menor do que o inicial !")});
}

}  // namespace
