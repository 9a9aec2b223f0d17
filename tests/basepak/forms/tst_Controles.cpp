// How the controls of the edit forms take what the user types: the control's own length, the
// e-mail in lower case, a long description stopped at the column's size, Enter in a description.
#include <gtest/gtest.h>

#include <QTest>

#include "companies/UnitCBOCad.h"
#include "companies/UnitCNAEFCad.h"
#include "companies/UnitEmpresasCad.h"
#include "controls/DBControls.h"
#include "support/FormTest.h"

namespace {

class Controles : public testsupport::FormTest {
protected:
    // A new company whose code was accepted, on its first page.
    TfrmEmpresasCad* empresaNova()
    {
        auto* f = abre<TfrmEmpresasCad>(QStringLiteral("TfrmEmpresasCad"));
        digita(f->dbedtCodigo, QStringLiteral("1"));
        digita(f->dbedtNomeRed, QStringLiteral("ACME"));  // the code accepted, the pages open
        f->PageControl->setCurrentIndex(TfrmEmpresasCad::pgDados);
        return f;
    }
};

TEST_F(Controles, TheControlsOwnLengthWinsOverTheColumnsSize)
{
    auto* f = empresaNova();
    digita(f->dbedtNumero, QStringLiteral("1234567"));
    EXPECT_EQ(f->dbedtNumero->text(), QStringLiteral("12345"));  // NUMERO holds 15, the edit 5
    EXPECT_EQ(f->tab.fieldByName(QStringLiteral("NUMERO")).asString(), QStringLiteral("12345"));
}

TEST_F(Controles, TheCompanyEmailIsTypedInLowerCase)
{
    auto* f = empresaNova();
    digita(f->dbedtEmail, QStringLiteral("Contato@ACME.com.BR"));
    EXPECT_EQ(f->tab.fieldByName(QStringLiteral("E_MAIL")).asString(), QStringLiteral("contato@acme.com.br"));
}

TEST_F(Controles, ACboDescriptionStopsAtTheColumnsSize)
{
    auto* f = abre<TfrmCBOCad>(QStringLiteral("TfrmCBOCad"));
    f->dbMemoDescricao->setFocus();
    QTest::keyClicks(f->dbMemoDescricao, QString(300, QLatin1Char('a')));
    EXPECT_EQ(f->dbMemoDescricao->toPlainText(), QString(255, QLatin1Char('A')));
    EXPECT_EQ(f->tab.fieldByName(f->dbMemoDescricao->link()->fieldName()).asString(), QString(255, QLatin1Char('A')));
}

TEST_F(Controles, EnterInAMultiLineDescriptionMovesToTheNextControl)
{
    for (const char* forma : {"TfrmCBOCad", "TfrmCNAEFCad"}) {
        SCOPED_TRACE(forma);
        auto* f = abre<TfrmCodigosOficiaisCad>(QString::fromLatin1(forma));
        ASSERT_NE(f, nullptr);
        f->dbMemoDescricao->setFocus();
        QTest::keyClicks(f->dbMemoDescricao, QStringLiteral("linha"));
        QTest::keyClick(f->dbMemoDescricao, Qt::Key_Return);
        EXPECT_EQ(f->dbMemoDescricao->toPlainText(), QStringLiteral("LINHA"));
        EXPECT_NE(f->focusWidget(), f->dbMemoDescricao);
    }
}

}  // namespace
