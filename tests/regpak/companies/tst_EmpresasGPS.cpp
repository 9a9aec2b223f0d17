// Company GPS settings: competences with the 13th salary, the compensation period and the list.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "companies/UnitEmpresasGPSCad.h"
#include "companies/UnitEmpresasGPSCon.h"
#include "controls/DBControls.h"
#include "controls/MonthEdit.h"
#include "support/FormTest.h"

namespace {

// Drives the GPS list of one company and its entry dialog against the test database, checking
// messages, fields and stored rows. The windows are modal, so the code that works them is passed
// as a callback: comLista opens the list and hands it to the test, and comCadastro opens the entry
// dialog from inside that callback. The company ID read in SetUp ties them together, since the
// list is opened for it and the search test binds it in its own rows. Stored rows are counted by
// SQL once the list has closed.
class EmpresasGPS : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        executa(QStringLiteral("insert into GE_EMPRESAS (CODIGO, NOME, NOME_RED) values ('0001', 'EMPRESA UM', 'UM')"));
        // The query names no company, so it depends on the row just inserted being the only one in
        // GE_EMPRESAS.
        empresa = valor(QStringLiteral("select ID from GE_EMPRESAS")).toLongLong();
    }
    // Runs drive on the list of the company, opened as the company list opens it.
    void comLista(const std::function<void(TfrmEmpresasGPSCon*)>& drive)
    {
        comModal([&] { AbreConfiguracaoGPS(nullptr, empresa, QStringLiteral("0001"), QStringLiteral("UM")); },
                 [&](QWidget* w) {
                     auto* l = qobject_cast<TfrmEmpresasGPSCon*>(w);
                     // A failed ASSERT leaves only this lambda: drive is skipped, and the test
                     // goes on after comModal.
                     ASSERT_NE(l, nullptr);
                     drive(l);
                     // Closing the list lets the modal call return. An ASSERT that fails inside
                     // drive returns from drive alone, so this line still runs.
                     l->done(QDialog::Accepted);
                 });
    }
    // Opens the entry dialog from the list, for a new row when novo is true and for the current
    // row otherwise, and runs drive on it.
    void comCadastro(TfrmEmpresasGPSCon* l, bool novo, const std::function<void(TfrmEmpresasGPSCad*)>& drive)
    {
        comModal([&] { novo ? l->mnuIncluirClick() : l->mnuAlterarClick(); },
                 [&](QWidget* w) {
                     auto* f = qobject_cast<TfrmEmpresasGPSCad*>(w);
                     ASSERT_NE(f, nullptr);
                     drive(f);
                     // bbtnOkClick may already have closed the dialog inside drive. Only one still
                     // open is rejected here, which drops an entry that was refused or never
                     // confirmed.
                     if (f->isVisible())
                         f->done(QDialog::Rejected);
                 });
    }
    // Types a competence and then calls the exit handler itself, because the check for a repeated
    // competence answers on leaving the field and not on OK.
    static void competencia(TfrmEmpresasGPSCad* f, const QString& texto)
    {
        digita(f->medtCompetencia, texto);
        f->medtCompetenciaExit(f->dbedtVlCoop);
    }
    qint64 empresa = 0;
};

// The thirteenth and December of one year share a month, so they must be told apart by both the
// stored day and the flag.
TEST_F(EmpresasGPS, ThirteenthAndDecemberAreTwoCompetencesAndARepeatIsRefused)
{
    comLista([&](TfrmEmpresasGPSCon* l) {
        EXPECT_EQ(l->lblEmpresa->text(), QStringLiteral("EMPRESA:  0001  -  UM"));
        // 13/2024 is entered first, so finding 12/2024 first in the list further down cannot come
        // from the order of insertion.
        for (const char* c : {"13/2024", "12/2024"})
            comCadastro(l, true, [&](TfrmEmpresasGPSCad* f) {
                competencia(f, QString::fromLatin1(c));
                EXPECT_TRUE(semMensagens());
                EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
            });
        comCadastro(l, true, [&](TfrmEmpresasGPSCad* f) {
            competencia(f, QStringLiteral("13/2024"));
            EXPECT_EQ(mensagens().textos(),
                      QStringList{QStringLiteral("Configuração de G.P.S. já existem para esta empresa, verificar !")});
            // The refusal also empties DATA. The dialog is then closed without OK, so the list
            // stays at two rows.
            EXPECT_TRUE(f->tab.fieldByName(QStringLiteral("DATA")).isNull());
        });
        mensagens().limpar();
        l->Reload();
        ASSERT_EQ(l->tab.recordCount(), 2);
        l->tab.first();
        EXPECT_EQ(l->tab.fieldByName(QStringLiteral("COMPETENCIA")).asString(), QStringLiteral("12/2024"));
        l->tab.next();
        EXPECT_EQ(l->tab.fieldByName(QStringLiteral("COMPETENCIA")).asString(), QStringLiteral("13/2024"));
    });
    // 13/2024 is stored as day 13 of December with flag '1', and 12/2024 as day 1 with flag '0'.
    // Sorting by DATA therefore puts the thirteenth after December.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_EMPRESAS_GPS where DATA = '2024-12-13' and FLAG_DATA_13 = '1'")), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_EMPRESAS_GPS where DATA = '2024-12-01' and FLAG_DATA_13 = '0'")), 1);
}

// Follows one new entry through the whole life of its compensation period: enabled by a value,
// refused twice, then emptied by a zero.
TEST_F(EmpresasGPS, CompensationPeriodOrdersTheThirteenthAfterDecember)
{
    comLista([&](TfrmEmpresasGPSCon* l) {
        comCadastro(l, true, [&](TfrmEmpresasGPSCad* f) {
            // The value goes straight into the field, so valorExit has to be called for the form
            // to react to it.
            f->tab.fieldByName(QStringLiteral("COMPENSACAO")).setValue(100);
            f->valorExit(f->dbedtCompensacao, f->medtPerInicial);
            EXPECT_EQ(mensagens().textos(),
                      QStringList{QStringLiteral("A partir de ABRIL/2004 o valor informado será deduzido integralmente.")});
            EXPECT_TRUE(f->medtPerInicial->isEnabled());
            // The checks compare the whole list of messages, so each expected one is cleared
            // before the next step.
            mensagens().limpar();
            // A start before any competence.
            digita(f->medtPerInicial, QStringLiteral("01/2024"));
            // The competence is still blank here, and even 01/2024 then counts as later than it.
            f->medtPerInicialExit(f->medtPerFinal);
            EXPECT_EQ(mensagens().textos(),
                      QStringList{QStringLiteral("O inicio do período não pode ser superior à competência informada !")});
            mensagens().limpar();
            competencia(f, QStringLiteral("13/2024"));
            EXPECT_TRUE(semMensagens());
            // 13/2024 to 12/2024: the end comes before the start.
            digita(f->medtPerInicial, QStringLiteral("13/2024"));
            f->medtPerInicialExit(f->medtPerFinal);
            EXPECT_TRUE(semMensagens());
            // Unlike DATA, the period keeps day 1 for a thirteenth: 13/2024 becomes 2024-12-01,
            // and only FLAG_PER_INICIAL_13 sets it apart from December.
            EXPECT_EQ(f->tab.fieldByName(QStringLiteral("PER_INICIAL")).asDate(), QDate(2024, 12, 1));
            EXPECT_EQ(f->tab.fieldByName(QStringLiteral("FLAG_PER_INICIAL_13")).asString(), QStringLiteral("1"));
            digita(f->medtPerFinal, QStringLiteral("12/2024"));
            f->medtPerFinalExit(f->dbedtProdFis);
            // Both ends would be 2024-12-01, so comparing dates alone would accept this period.
            // The flags decide: the start has '1' and the end '0', which puts the end first.
            EXPECT_EQ(mensagens().textos(),
                      QStringList{QStringLiteral("O fim do período não pode ser inferior ao início do período.")});
            EXPECT_TRUE(f->tab.fieldByName(QStringLiteral("PER_FINAL")).isNull());
            mensagens().limpar();
            // Compensation back to 0 empties the period.
            f->tab.fieldByName(QStringLiteral("COMPENSACAO")).setValue(0);
            f->valorExit(f->dbedtCompensacao, f->dbedtProdFis);
            EXPECT_TRUE(f->tab.fieldByName(QStringLiteral("PER_INICIAL")).isNull());
            EXPECT_FALSE(f->medtPerInicial->isEnabled());
            // The competence 13/2024 accepted earlier is still in the form, so the entry can be
            // saved with no period.
            EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
        });
    });
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_EMPRESAS_GPS where PER_INICIAL is null and PER_FINAL is null")), 1);
}

// Of the four rows, the range 13/2023 to 03/2024 keeps 2023-12-13 and 2024-03-01. It leaves out
// 2023-12-01 before it and 2024-04-01 after it.
TEST_F(EmpresasGPS, SearchFromThe13thOf2023IncludesItButNotDecember)
{
    // Each string is the DATA and flag pair of one row, following the day 1 and day 13 convention
    // that the dialog writes.
    for (const char* linha : {"'2023-12-01', '0'", "'2023-12-13', '1'", "'2024-03-01', '0'", "'2024-04-01', '0'"})
        executa(QStringLiteral("insert into FP_EMPRESAS_GPS (ID_EMPRESA, DATA, FLAG_DATA_13) values (:E, %1)")
                    .arg(QString::fromLatin1(linha)),
                {{"E", empresa}});
    comLista([&](TfrmEmpresasGPSCon* l) {
        EXPECT_EQ(l->tab.recordCount(), 4);
        l->mnuProcurarClick();
        // typed as the clerk types them, the 13th salary's competence by its number
        digita(l->medtMesDe, QStringLiteral("13/2023"));
        // A real Tab key moves the focus, so the field is left as it would be at the keyboard.
        // Nothing else is pressed: after the second Tab the list is already filtered.
        tecla(l, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), l->medtMesAte);
        digita(l->medtMesAte, QStringLiteral("mar/2024"));
        tecla(l, Qt::Key_Tab);
        ASSERT_EQ(l->tab.recordCount(), 2);
        l->tab.first();
        EXPECT_EQ(l->tab.fieldByName(QStringLiteral("COMPETENCIA")).asString(), QStringLiteral("13/2023"));
        // Deleting a row removes only it.
        mensagens().responder(mbYes);
        // The answer is queued beforehand because the question is asked during this call. The
        // current row is the first one, 13/2023.
        l->mnuExcluirClick();
    });
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_EMPRESAS_GPS")), 3);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_EMPRESAS_GPS where DATA = '2023-12-13'")), 0);
}

}  // namespace
