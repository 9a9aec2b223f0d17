// The stand-alone PAT list of a company: a year once, counts typed as digits only.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "companies/UnitEmpresasPATCad.h"
#include "companies/UnitEmpresasPATCon.h"
#include "companies/UnitEmpresasSimplesCadDlgAux.h"
#include "companies/UnitEmpresasSimplesCon.h"
#include "controls/DBControls.h"
#include "support/FormTest.h"

namespace {

// Checks two lists of a company, PAT and SIMPLES, by opening each as a modal window and working
// the edit dialog it opens inside a second, nested modal call. SetUp inserts the company both
// tests use, and s turns UTF-8 literals into QString for the SQL, the field names and the expected
// texts. Each test compares what the list shows with what the table holds, since the two differ in
// form. The list is closed at the end of its callback so that the outer call can return and the
// rows can be counted.
QString s(const char* t) { return QString::fromUtf8(t); }

// The second unnamed namespace further down is the same one within this source file, so its test
// uses this fixture too.
class EmpresasPAT : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        executa(s("insert into GE_EMPRESAS (CODIGO, NOME, NOME_RED) values ('0001', 'EMPRESA UM', 'UM')"));
        // With no where clause, this relies on the inserted company being the only one.
        empresa = valor(s("select ID from GE_EMPRESAS")).toLongLong();
    }
    qint64 empresa = 0;
};

// Saves 2024 once, then tries it again in the same dialog, so the second attempt meets the row
// written by the first.
TEST_F(EmpresasPAT, AYearIsRefusedWhenLeftIfTheCompanyHasItAndCountsTakeDigitsOnly)
{
    comModal([&] { AbreEmpresaPAT(nullptr, empresa, s("0001"), s("UM")); },
             [&](QWidget* w) {
                 auto* l = qobject_cast<TfrmEmpresasPATCon*>(w);
                 ASSERT_NE(l, nullptr);
                 EXPECT_EQ(l->windowTitle(), s("Cadastro de PAT: 0001 - UM"));
                 // Alterar on an empty list opens a new year.
                 comModal([&] { l->mnuAlterarClick(); },
                          [&](QWidget* w2) {
                              auto* f = qobject_cast<TfrmEmpresasPATCad*>(w2);
                              ASSERT_NE(f, nullptr);
                              digita(f->dbedtAno, s("2024"));
                              f->dbedtAnoExit(f->numeros[0]);
                              EXPECT_TRUE(semMensagens());
                              // Signs and the asterisk are dropped while typing and the digits
                              // keep their order, so "-1*2+" leaves 12.
                              digita(f->numeros[0], s("-1*2+"));
                              EXPECT_EQ(f->numeros[0]->text(), s("12"));
                              f->numeros[1]->setFocus();
                              f->numeros[1]->clear();
                              // Leaving an emptied count stores 0 in the field instead of null,
                              // which is the value the final query looks for.
                              f->numeroExit(f->numeros[1]);
                              EXPECT_EQ(f->tab.fieldByName(s("MENOR5SM")).asInt(), 0);
                              // OK saves the year but keeps the dialog open on a fresh entry, so
                              // closing it is left to the cancel steps below.
                              EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
                              // The next new year starts at once.
                              EXPECT_TRUE(f->isVisible());
                              digita(f->dbedtAno, s("2024"));
                              f->dbedtAnoExit(f->numeros[0]);
                              EXPECT_EQ(mensagens().textos(),
                                        QStringList{s("Configuração de P.A.T. já existem para esta empresa, verificar !")});
                              // The refused year is also taken out of the field, so it cannot be
                              // saved by a later OK.
                              EXPECT_TRUE(f->tab.fieldByName(s("ANO")).isNull());
                              mensagens().limpar();
                              f->bbtnCancelaClick();
                              // The form may stay open after the first cancel. In that case Yes is
                              // queued before cancelling again, because the question comes up
                              // during the call.
                              if (f->isVisible()) {
                                  mensagens().responder(mbYes);
                                  f->bbtnCancelaClick();
                              }
                          });
                 l->Reload();
                 EXPECT_EQ(l->tab.recordCount(), 1);
                 // The list formats the counts: 12 is padded to six digits as 000012, while the 0
                 // in MENOR shows as blank although the table holds 0.
                 EXPECT_EQ(l->tab.fieldByName(s("MAIOR")).asString(), s("000012"));
                 EXPECT_EQ(l->tab.fieldByName(s("MENOR")).asString(), QString());
                 l->done(QDialog::Accepted);
             });
    // The test never sets RAIS_PAT, so the 'S' must have been supplied during the entry.
    EXPECT_EQ(conta(s("select count(*) from FP_EMPRESAS_PAT where ANO = '2024' and MAIOR5SM = 12 and MENOR5SM = 0 "
                      "and RAIS_PAT = 'S'")),
              1);
}

}  // namespace

namespace {

TEST_F(EmpresasPAT, SimplesListEditsAPeriodInTheCompanyDialogAndWritesItAtOnce)
{
    // RDB$DATABASE is Firebird's one-row system table, so the select yields a single row. The two
    // subqueries take the lowest existing IDs, which means GE_HELP must hold an entry with CHAVE 4
    // and FP_FPAS must not be empty for the references to be filled.
    executa(s("insert into GE_EMPRESAS_SIMPLES (ID, ID_EMPRESA, DATA, SIMPLES, ID_GPS, ID_FPAS) "
              "select gen_id(GEN_GE_EMPRESAS_SIMPLES_ID, 1), :E, '2024-01-01', '1', "
              "(select min(ID) from GE_HELP where CHAVE = 4), (select min(ID) from FP_FPAS) from RDB$DATABASE"),
            {{"E", empresa}});
    comModal([&] { AbreEmpresaSimples(nullptr, empresa, s("0001"), s("UM"), QDate(2024, 1, 1)); },
             [&](QWidget* w) {
                 auto* l = qobject_cast<TfrmEmpresasSimplesCon*>(w);
                 ASSERT_NE(l, nullptr);
                 ASSERT_EQ(l->tab.recordCount(), 1);
                 EXPECT_EQ(l->tab.fieldByName(s("OPCAO")).asString(), s("MICRO-EMPRESA"));
                 comModal([&] { l->mnuAlterarClick(); },
                          [&](QWidget* w2) {
                              auto* d = qobject_cast<TfrmEmpresasSimplesCadDlgAux*>(w2);
                              ASSERT_NE(d, nullptr);
                              // The date of an existing period is locked; only its other data can
                              // be changed.
                              EXPECT_FALSE(d->dbdtData->isEnabled());
                              EXPECT_FALSE(d->cbedtFPAS->fieldText().isEmpty());
                              d->dbcboSimples->setCurrentIndex(2);
                              // Qt emits activated only when a user picks an item, not on
                              // setCurrentIndex, so the signal is sent by hand for the form to see
                              // the choice.
                              emit d->dbcboSimples->activated(2);
                              d->bbtnOkClick();
                              EXPECT_FALSE(d->isVisible()) << qPrintable(mensagens().textos().join('|'));
                          });
                 // The test calls no Reload here: the list must already show the new option when
                 // the dialog closes.
                 EXPECT_EQ(l->tab.fieldByName(s("OPCAO")).asString(), s("EMPRESA PEQUENO PORTE"));
                 l->done(QDialog::Accepted);
             });
    // Index 2 in the combo is stored as '2', and the count of one shows that the period was
    // changed in place or replaced with a valid positive key.
    EXPECT_EQ(conta(s("select count(*) from GE_EMPRESAS_SIMPLES where SIMPLES = '2' and ID > 0")), 1);
}

}  // namespace
