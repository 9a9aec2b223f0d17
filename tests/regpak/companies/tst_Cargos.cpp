// The job titles, driven as a user drives them: the edit form with its occupation (CBO), the list
// and its report.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "companies/UnitCargosCad.h"
#include "companies/UnitCargosCon.h"
#include "controls/DBControls.h"
#include "support/FormTest.h"

namespace {

class Cargos : public testsupport::FormTest {
protected:
    // EXPECT is used because ASSERT cannot appear in a function that returns a value. The code is
    // typed and left towards the name, so the form has already dealt with it when the test gets
    // it.
    TfrmCargosCad* novo(const QString& codigo)
    {
        auto* f = abre<TfrmCargosCad>(QStringLiteral("TfrmCargosCad"));
        EXPECT_NE(f, nullptr);
        digitaCodigo(f, codigo, f->dbedtNome);
        return f;
    }

    // The characters go one by one as key events carrying their text under Key_unknown, so letters
    // such as ã and Á need no key code of their own.
    static void digitaTexto(QWidget* w, const QString& texto)
    {
        w->setFocus();
        for (const QChar c : texto)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    // Leaving the field is what looks the occupation up, so the exit handler is called after
    // typing.
    void cbo(TfrmCargosCad* f, const QString& codigo)
    {
        digita(f->cbEdtCBO, codigo);
        f->cbEdtCBOExit(f->bbtnOk);
    }

    qint64 idCBO(const QString& codigo)
    {
        return valor(QStringLiteral("select ID from FP_CBO where CODIGO = :C"), {{QStringLiteral("C"), codigo}})
            .toLongLong();
    }
};

TEST_F(Cargos, JobTitleIsSavedUpperCaseWithItsOccupationId)
{
    auto* f = novo(QStringLiteral("12"));
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("0012"));
    digita(f->dbedtNome, QStringLiteral("gerente"));
    digitaTexto(f->DBMemoDescricao, QStringLiteral("gestão da área comercial"));
    // Checked before saving: the upper case, accents included, is applied as the text is typed.
    EXPECT_EQ(f->DBMemoDescricao->toPlainText(), QStringLiteral("GESTÃO DA ÁREA COMERCIAL"));
    cbo(f, QStringLiteral("252105"));
    EXPECT_EQ(f->mmDescCBO->toPlainText(), QStringLiteral("ADMINISTRADOR"));
    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));

    EXPECT_EQ(valor(QStringLiteral("select NOME || '|' || DESCRICAO from FP_CARGOS where CODIGO = '0012'")).toString(),
              QStringLiteral("GERENTE|GESTÃO DA ÁREA COMERCIAL"));
    // The job title refers to the occupation by id, so the column must hold the id of the row with
    // code 252105 and not the code itself.
    EXPECT_EQ(valor(QStringLiteral("select CBO from FP_CARGOS where CODIGO = '0012'")).toLongLong(),
              idCBO(QStringLiteral("252105")));
    // continuous entry: a fresh job title, the occupation emptied
    EXPECT_TRUE(f->emInclusao());
    EXPECT_TRUE(f->cbEdtCBO->fieldText().isEmpty());
    EXPECT_TRUE(f->mmDescCBO->toPlainText().isEmpty());
    EXPECT_EQ(f->focusWidget(), f->dbedtCodigo);

    // opened again by its code, the occupation shows from the stored id
    digitaCodigo(f, QStringLiteral("12"), f->dbedtNome);
    EXPECT_EQ(f->tab.state(), vcl::DataSetState::Edit);
    EXPECT_EQ(f->cbEdtCBO->fieldText(), QStringLiteral("252105"));
    EXPECT_EQ(f->mmDescCBO->toPlainText(), QStringLiteral("ADMINISTRADOR"));
}

TEST_F(Cargos, OccupationIsRequiredAndAnUnknownOneIsCleared)
{
    auto* f = novo(QStringLiteral("3"));
    // Name and occupation are both missing, and one message has to list the two.
    EXPECT_FALSE(f->bbtnOkClick());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    const QString texto = mensagens().mostradas().front().text;
    EXPECT_TRUE(texto.contains(QStringLiteral("Nome."))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("Código C.B.O."))) << qPrintable(texto);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_CARGOS")), 0);

    mensagens().limpar();
    digita(f->dbedtNome, QStringLiteral("AUXILIAR"));
    // An unknown code is emptied from the control and from the record, so the OK below still
    // reports the occupation as missing instead of storing a bad reference.
    cbo(f, QStringLiteral("999999"));
    EXPECT_TRUE(f->cbEdtCBO->fieldText().isEmpty());
    EXPECT_TRUE(f->tab.fieldByName(QStringLiteral("CBO")).isNull());
    EXPECT_FALSE(f->bbtnOkClick());
    EXPECT_TRUE(mensagens().mostradas().front().text.contains(QStringLiteral("Código C.B.O.")));
}

TEST_F(Cargos, CodeZeroIsRefused)
{
    auto* f = abre<TfrmCargosCad>(QStringLiteral("TfrmCargosCad"));
    // Zero is refused on leaving the field, before OK, and the focus returns to the code.
    digitaCodigo(f, QStringLiteral("0"), f->dbedtNome);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Código inválido!")});
    EXPECT_EQ(f->focusWidget(), f->dbedtCodigo);
}

TEST_F(Cargos, ListShowsTheOccupationAndPrintsUpToAFinalCode)
{
    // The rows are inserted directly, with the codes already filled to four digits. The gap
    // between 0002 and 0007 leaves one job title outside the range printed below.
    executa(QStringLiteral("insert into FP_CARGOS (CODIGO, NOME, DESCRICAO, CBO) select '0001', 'CONTADOR', "
                           "'CONTABILIDADE GERAL', ID from FP_CBO where CODIGO = '252210'"));
    executa(QStringLiteral("insert into FP_CARGOS (CODIGO, NOME, CBO) select '0002', 'ADMINISTRADOR', ID "
                           "from FP_CBO where CODIGO = '252105'"));
    executa(QStringLiteral("insert into FP_CARGOS (CODIGO, NOME, CBO) select '0007', 'ENFERMEIRO', ID "
                           "from FP_CBO where CODIGO = '223505'"));
    auto* lista = abre<TfrmCargosCon>(QStringLiteral("TfrmCargosCon"));
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->tab.recordCount(), 3);
    // The list shows the occupation formatted, with 252210 split as 2522-10 and followed by its
    // name.
    EXPECT_EQ(lista->tab.fieldByName(QStringLiteral("DESC_COD_CBO")).asString(),
              QStringLiteral("2522-10 - CONTADOR"));

    lista->PageControl->setCurrentWidget(lista->shtRelatorio);
    // No order is chosen, and the report must print all the same.
    EXPECT_EQ(lista->cmbboxOrdem->currentIndex(), -1);
    // An empty initial code leaves the range open at the start, so 0001 and 0002 are printed. The
    // final 2 has to count as 0002: compared as plain text, 0007 would come before "2" and be
    // printed too.
    faixa(lista, QString(), QStringLiteral("2"));
    const QString texto = imprime(lista, QStringLiteral("cargos"));
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(texto.contains(QStringLiteral("CADASTRO DE CARGOS")));
    EXPECT_TRUE(texto.contains(QStringLiteral("2522-10 - CONTADOR")));
    EXPECT_TRUE(texto.contains(QStringLiteral("CONTABILIDADE GERAL")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ADMINISTRADOR")));
    EXPECT_FALSE(texto.contains(QStringLiteral("ENFERMEIRO")));

    faixa(lista, QStringLiteral("7"), QStringLiteral("2"));
    lista->bbtnOkRelClick();
    // The list comparison relies on the report above having shown no message, so the refusal of 7
    // to 2 is the first and only one.
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Valor final não pode ser menor do que o inicial !")});
}

}  // namespace
