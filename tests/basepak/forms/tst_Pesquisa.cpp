// The list search with text the database cannot hold, and typed letters whose capitals lie outside
// its character set: nothing jams, nothing splits, nothing turns into what cannot be stored. Text
// pasted into a one-line edit keeps to one line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QTest>

#include "companies/UnitBancosCad.h"
#include "companies/UnitBancosCon.h"
#include "companies/UnitHorariosCon.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "support/FormTest.h"

namespace {

class Pesquisa : public testsupport::FormTest {
protected:
    // Types each character as the keyboard sends it (also those QTest::keyClicks cannot).
    static void tecla(QWidget* w, const QString& texto)
    {
        for (const QChar ch : texto)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    // Opens the list, shows the search panel on the description radio and types the text.
    template <class Lista>
    Lista* procura(const char* nome, const QString& texto)
    {
        auto* lista = abre<Lista>(QString::fromLatin1(nome));
        lista->mnuProcurarClick();
        lista->rbtnDesc->click();
        lista->medtProc->setFocus();
        tecla(lista->medtProc, texto);
        return lista;
    }
};

TEST_F(Pesquisa, TextTheDatabaseCannotHoldMatchesNothingAndTheListGoesOn)
{
    executa(QStringLiteral("insert into FP_HORARIOS (CODIGO, DESCRICAO) values ('0001', 'COMERCIAL')"));
    auto* lista = procura<TfrmHorariosCon>("TfrmHorariosCon", QStringLiteral("☕"));
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(lista->tab.recordCount(), 0);

    // Back to a text it holds: the list answers again, with no box on any reload.
    QTest::keyClick(lista->medtProc, Qt::Key_Backspace);
    tecla(lista->medtProc, QStringLiteral("com"));
    lista->Reload();
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(lista->tab.recordCount(), 1);
}

TEST_F(Pesquisa, ATypedLatinSmallYIsJustALetterNeverARange)
{
    auto* lista = procura<TfrmBancosCon>("TfrmBancosCon", QStringLiteral("ÿ"));
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(lista->tab.recordCount(), 0);
}

TEST_F(Pesquisa, UpperCaseEditsKeepLettersWhoseCapitalsTheDatabaseCannotHold)
{
    auto* f = abre<TfrmBancosCad>(QStringLiteral("TfrmBancosCad"));
    digita(f->dbedtCodigo, QStringLiteral("987"));
    f->dbedtNome->setFocus();
    tecla(f->dbedtNome, QStringLiteral("µÿaé"));
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("µÿAÉ"));
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(valor(QStringLiteral("select NOME from GE_BANCOS where CODIGO = '987'")).toString(), QStringLiteral("µÿAÉ"));
}

// A name pasted from a letter or a spreadsheet with its line breaks is stored on one line: every
// screen and report would show the name broken in two.
TEST_F(Pesquisa, ANamePastedWithLineBreaksIsStoredOnOneLine)
{
    const struct {
        const char* colado;
        const char* gravado;
    } casos[] = {
        {"LINHA1\r\nLINHA2", "LINHA1 LINHA2"},
        {"LINHA1\nLINHA2\rLINHA3", "LINHA1 LINHA2 LINHA3"},
        {"BANCO\tDO\x01POVO", "BANCO DO POVO"},
        {"BANCO DO POVO", "BANCO DO POVO"},
    };
    int codigo = 980;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.colado);
        const QString cod = QString::number(++codigo);
        auto* f = abre<TfrmBancosCad>(QStringLiteral("TfrmBancosCad"));
        digita(f->dbedtCodigo, cod);
        f->dbedtNome->setFocus();
        QApplication::clipboard()->setText(QString::fromLatin1(c.colado));
        QTest::keyClick(f->dbedtNome, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(f->dbedtNome->text(), QString::fromLatin1(c.gravado));
        teclaOk(f);
        EXPECT_TRUE(semMensagens());
        EXPECT_EQ(valor(QStringLiteral("select NOME from GE_BANCOS where CODIGO = :C"), {{QStringLiteral("C"), cod}}).toString(),
                  QString::fromLatin1(c.gravado));
    }
}

// A control character pasted into the search is a blank there too: the list finds what the rest
// of the text names, with no box.
TEST_F(Pesquisa, AControlCharacterPastedIntoTheSearchIsABlank)
{
    executa(QStringLiteral("insert into FP_HORARIOS (CODIGO, DESCRICAO) values ('0001', 'COMERCIAL')"));
    auto* lista = procura<TfrmHorariosCon>("TfrmHorariosCon", QString());
    QApplication::clipboard()->setText(QStringLiteral("COM\u0001\r\n"));
    QTest::keyClick(lista->medtProc, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(lista->medtProc->text(), QStringLiteral("COM "));
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(lista->tab.recordCount(), 1);
}

}  // namespace
