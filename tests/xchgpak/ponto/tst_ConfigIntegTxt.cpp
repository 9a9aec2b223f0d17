// Text-file layouts as a clerk keeps them (the list, the edit form, the field dialog), checked in
// the database, and the time-card layout sheet read back from its print.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "forms/UnitGradeDetalhe.h"
#include "impressao/UnitImpressao.h"
#include "ponto/UnitCartaoPonto.h"
#include "ponto/UnitConfigIntegTxtCad.h"
#include "ponto/UnitConfigIntegTxtCon.h"
#include "ponto/UnitConfigIntegTxtDlgAux.h"
#include "ponto/UnitLayoutCartaoPonto.h"
#include "support/FormTest.h"
#include "support/ReportText.h"
#include "support/FormNaTela.h"

namespace {

// Decodes literals as UTF-8, so that texts with accents, such as "NÃO" or "Código", compare equal
// to what the forms show.
QString s(const char* t) { return QString::fromUtf8(t); }

// A field as the clerk types it; an empty end or width is left alone for the other to compute.
struct Campo {
    // Texts and not numbers, because they are typed into the edits key by key.
    const char* descricao;
    const char* ordem;
    const char* inicio;
    // Left out as "" and not as a null pointer: preenche reads the first character to decide
    // whether there is anything to type.
    const char* fim;
    const char* tamanho;
};

class ConfigIntegTxt : public testsupport::FormTest {
protected:
    // Joins the messages with a bar, so one comparison checks both wording and number: a second
    // message would add "|", and no message gives an empty string.
    QString texto() { return mensagens().textos().join(QLatin1Char('|')); }

    // Leaves the layout filled in but not saved: the caller adds fields with inclui or dialogo and
    // presses OK itself.
    TfrmConfigIntegTxtCad* novoLayout(const char* codigo, const char* titulo)
    {
        auto* f = abre<TfrmConfigIntegTxtCad>(s("TfrmConfigIntegTxtCad"));
        EXPECT_NE(f, nullptr);
        digita(f->dbEdtCodigo, s(codigo));
        // Tab leaves the code edit before the title is typed; a code typed as 7 is later found in
        // the database as 00007.
        tecla(f, Qt::Key_Tab);
        digita(f->dbEdtDescricao, s(titulo));
        escolhe(f->dbCbVariavel, s("NÃO"));
        return f;
    }

    // Opens the field dialog with a key of the grid: Insert adds a field, Enter changes the current
    // one. drive fills it, presses OK and returns
    // the messages shown; a dialog left open is closed with Esc, Yes answering its question.
    QStringList dialogo(TfrmConfigIntegTxtCad* f, Qt::Key chave, const std::function<void(TfrmConfigIntegTxtDlgAux*)>& drive)
    {
        QStringList avisos;
        // Earlier messages go first, so that the list returned holds what this dialog alone
        // raised.
        mensagens().limpar();
        // The key opens a modal dialog, so the steps that work inside it are handed over as a
        // second function instead of following the key click.
        comModal(
            [&] {
                f->dbgConfig->grade->setFocus();
                QTest::keyClick(f->dbgConfig->grade, chave);
            },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmConfigIntegTxtDlgAux*>(w);
                     // A failed ASSERT leaves just this lambda: dialogo then returns an empty
                     // list, which looks like an accepted field, but the test is already marked as
                     // failed.
                     ASSERT_NE(d, nullptr);
                     drive(d);
                     teclaOk(d);
                     // Copied before the Esc below, so that the question about cancelling is not
                     // taken for an answer to OK.
                     avisos = mensagens().textos();
                     if (d->isVisible()) {
                         // The answer has to be waiting before Esc is pressed, since the question
                         // comes up while the key is being handled.
                         mensagens().responder(mbYes);
                         tecla(d, Qt::Key_Escape);
                     }
                 });
        // Drops the cancel question too, so that a later semMensagens() or texto() on the edit
        // form starts from nothing.
        mensagens().limpar();
        return avisos;
    }

    // Types the field, leaving each edit with Tab so that start, end and width follow each other.
    static void preenche(TfrmConfigIntegTxtDlgAux* d, const Campo& c)
    {
        digita(d->dbedtDescricao, s(c.descricao));
        digita(d->dbedtOrdem, s(c.ordem));
        // The order matters: start comes first, because end and width are each computed from it.
        for (const auto& [edit, valor] : {std::pair{d->dbedtPosIni, c.inicio}, std::pair{d->dbedtPosFim, c.fim},
                                          std::pair{d->dbedtTamanho, c.tamanho}}) {
            // Enabled is asked at each turn, not beforehand: with start 1 and end 6 typed, the
            // width has been computed and closed by the time the loop reaches it.
            if (*valor == 0 || !edit->isEnabled())
                continue;
            digita(edit, s(valor));
            // The computing happens when an edit is left, so the last value typed needs its Tab as
            // much as the others.
            tecla(d, Qt::Key_Tab);
        }
    }

    // Empties an edit as the user does: select all, Backspace.
    static void apaga(QLineEdit* edit)
    {
        // The focus stays in the emptied edit; a caller that expects the other edit to be cleared
        // and opened must send Tab next.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
    }

    // An empty list means the dialog took the field and raised nothing, which is why the tests
    // compare the result with QStringList().
    QStringList inclui(TfrmConfigIntegTxtCad* f, const Campo& c)
    {
        return dialogo(f, Qt::Key_Insert, [&](auto* d) { preenche(d, c); });
    }

    // Writes a layout and its fields straight into the tables, past the forms, and returns the
    // layout's id. The code must be new in the test, since the id is read back by it.
    qint64 gravaLayout(const char* codigo, std::initializer_list<int> ordens)
    {
        executa(s("insert into FP_LAYOUT_TXT (ID, CODIGO, DESCRICAO, VARIAVEL) values (gen_id(GEN_FP_LAYOUT_TXT_ID, 1), "
                  ":C, 'PONTO', 'N')"),
                {{s("C"), s(codigo)}});
        const qint64 id = valor(s("select ID from FP_LAYOUT_TXT where CODIGO = :C"), {{s("C"), s(codigo)}}).toLongLong();
        // The rows differ in their order alone; all of them hold positions 1 to 5, which is enough
        // for tests that count fields.
        for (int ordem : ordens)
            executa(s("insert into FP_LAYOUT_TXT_DETALHE (ID, ID_LAYOUT_TXT, ORDEM, POS_INI, POS_FIM, TAMANHO, TIPO) "
                      "values (gen_id(GEN_FP_LAYOUT_TXT_DETALHE_ID, 1), :L, :O, 1, 5, 5, '1')"),
                    {{s("L"), id}, {s("O"), ordem}});
        return id;
    }
};

TEST_F(ConfigIntegTxt, StartEndAndWidthFollowEachOther)
{
    auto* f = novoLayout("7", "PONTO");
    ASSERT_NE(f, nullptr);
    // The checks run inside, while the dialog is open. It is left with end and width both empty,
    // so the messages returned are of no interest here and dialogo closes what OK did not.
    dialogo(f, Qt::Key_Insert, [&](TfrmConfigIntegTxtDlgAux* d) {
        EXPECT_EQ(d->stbCadastro->currentMessage(), s("Modo : Inclusão"));
        EXPECT_EQ(d->LblCabecalho->text(), s("PONTO"));
        // start 10 and width 5: the end is 14, and its edit is closed
        preenche(d, {"DATA", "1", "10", "", "5"});
        // Both ends count: 10 + 5 - 1 = 14.
        EXPECT_EQ(d->dbedtPosFim->fieldText(), s("14"));
        EXPECT_FALSE(d->dbedtPosFim->isEnabled());
        // emptying the width clears the end and opens it again
        apaga(d->dbedtTamanho);
        tecla(d, Qt::Key_Tab);
        EXPECT_TRUE(d->dbedtPosFim->isEnabled());
        EXPECT_EQ(d->dbedtPosFim->fieldText().trimmed(), QString());
        // start 10 and end 14: the width is 5; the start moved recomputes it
        digita(d->dbedtPosFim, s("14"));
        tecla(d, Qt::Key_Tab);
        EXPECT_EQ(d->dbedtTamanho->fieldText(), s("5"));
        EXPECT_FALSE(d->dbedtTamanho->isEnabled());
        digita(d->dbedtPosIni, s("12"));
        tecla(d, Qt::Key_Tab);
        // The end stays at 14 and the width follows the start: 14 - 12 + 1 = 3.
        EXPECT_EQ(d->dbedtTamanho->fieldText(), s("3"));
        // emptying the end clears the width and opens it again
        apaga(d->dbedtPosFim);
        tecla(d, Qt::Key_Tab);
        EXPECT_TRUE(d->dbedtTamanho->isEnabled());
        EXPECT_EQ(d->dbedtTamanho->fieldText().trimmed(), QString());
        testsupport::GuardaImagem(d, QStringLiteral("folha-txt-campo.png"));
    });
}

TEST_F(ConfigIntegTxt, ANewLayoutAndItsFieldsAreSavedUnderTheDrawnIds)
{
    auto* f = novoLayout("7", "ponto eletronico");
    ASSERT_NE(f, nullptr);
    // the dialog's four required edits
    EXPECT_EQ(dialogo(f, Qt::Key_Insert, [](TfrmConfigIntegTxtDlgAux*) {}),
              (QStringList{s("Preencha corretamente os campos abaixo:\n\nOrdem.\nPosição Inicial.\nPosição Final.\nTamanho.")}));
    // Start and end given, so the width is computed: 6 - 1 + 1 = 6.
    ASSERT_EQ(inclui(f, {"MES", "1", "1", "6", ""}), QStringList());
    // Start and width given, so the end is computed: 7 + 5 - 1 = 11, the value the query below
    // looks for.
    ASSERT_EQ(inclui(f, {"CODIGO", "2", "7", "", "5"}), QStringList());
    EXPECT_LT(f->tabConfig->fieldByName(s("ID")).asInt64(), 0);  // provisional until saved
    testsupport::GuardaImagem(f, QStringLiteral("folha-txt-cad.png"));
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    // The query also checks what happened to the typing: 7 became 00007, the small letters became
    // capitals and "NÃO" is stored as N.
    const qint64 id = valor(s("select ID from FP_LAYOUT_TXT where CODIGO = '00007' and DESCRICAO = 'PONTO ELETRONICO' "
                              "and VARIAVEL = 'N'"))
                          .toLongLong();
    // A query that finds no row yields 0 and a provisional id is negative, so this catches both.
    EXPECT_GE(id, 1);
    // A field still holding its provisional id, or tied to the layout's provisional one, would not
    // be counted, and the total would fall short of 2.
    EXPECT_EQ(conta(s("select count(*) from FP_LAYOUT_TXT_DETALHE where ID_LAYOUT_TXT = :L and ID >= 1 and "
                      "((ORDEM = 1 and POS_INI = 1 and POS_FIM = 6 and TAMANHO = 6) or "
                      "(ORDEM = 2 and POS_INI = 7 and POS_FIM = 11 and TAMANHO = 5))"),
                    {{s("L"), id}}),
              2);
}

TEST_F(ConfigIntegTxt, TheEditFormAsksForItsThreeFields)
{
    auto* f = abre<TfrmConfigIntegTxtCad>(s("TfrmConfigIntegTxtCad"));
    ASSERT_NE(f, nullptr);
    teclaOk(f);
    EXPECT_EQ(texto(), s("Preencha corretamente os campos abaixo:\n\nCódigo.\nTítulo da Integração.\nCampos Variáveis."));
    EXPECT_EQ(conta(s("select count(*) from FP_LAYOUT_TXT")), 0);
}

TEST_F(ConfigIntegTxt, AFieldDeletedFromAnUnchangedLayoutIsSavedAtOk)
{
    const qint64 id = gravaLayout("00001", {1, 2});
    auto* lista = abre<TfrmConfigIntegTxtCon>(s("TfrmConfigIntegTxtCon"));
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->tab.recordCount(), 1);
    EXPECT_EQ(lista->tab.fieldByName(s("VARIAVEL_TEXTO")).asString(), s("NÃO"));
    testsupport::GuardaImagem(lista, QStringLiteral("folha-txt-lista.png"));
    alteraPelaLista<TfrmConfigIntegTxtCad>(lista, [&](TfrmConfigIntegTxtCad* f) {
        EXPECT_FALSE(f->dbEdtCodigo->isEnabled());
        ASSERT_EQ(f->tabConfig->recordCount(), 2);
        // the dialog says it edits; Cancel with a change asks first
        dialogo(f, Qt::Key_Return, [&](TfrmConfigIntegTxtDlgAux* d) {
            EXPECT_EQ(d->stbCadastro->currentMessage(), s("Modo : Edição"));
            digita(d->dbedtDescricao, s("OUTRO"));
            // No keeps the dialog open with "OUTRO" still typed in it.
            mensagens().responder(mbNo);
            tecla(d, Qt::Key_Escape);
            EXPECT_EQ(texto(), s("Deseja cancelar operação ?"));
            EXPECT_TRUE(d->isVisible());
            // Without its required order the field is refused at OK, so dialogo leaves by Esc and
            // Yes. "OUTRO" is dropped and the layout stays unchanged, as this test needs.
            apaga(d->dbedtOrdem);
        });
        f->dbgConfig->grade->setFocus();
        mensagens().responder(mbYes);
        QTest::keyClick(f->dbgConfig->grade, Qt::Key_Delete);
        EXPECT_EQ(texto(), s("Deseja realmente excluir este registro ?"));
        mensagens().limpar();
        // Nothing in the layout's own row has changed; the deleted field alone must be enough for
        // OK to save.
        teclaOk(f);
        EXPECT_TRUE(semMensagens());
    });
    EXPECT_EQ(conta(s("select count(*) from FP_LAYOUT_TXT_DETALHE where ID_LAYOUT_TXT = :L"), {{s("L"), id}}), 1);
    // a layout deleted from the list takes its fields along
    mensagens().responder(mbYes);
    lista->tlbtnExcluir->trigger();
    EXPECT_EQ(conta(s("select count(*) from FP_LAYOUT_TXT_DETALHE")), 0);
    EXPECT_EQ(conta(s("select count(*) from FP_LAYOUT_TXT")), 0);
}

TEST_F(ConfigIntegTxt, TheSheetPrintsEveryFieldOfTheTimeCardLineAndTheNote)
{
    QTemporaryDir pasta;
    SetReportOutputFile(pasta.filePath(s("layout.pdf")));
    auto* f = abre<TfrmLayoutCartaoPonto>(s("TfrmLayoutCartaoPonto"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->focusWidget(), f->bbtnOkRel);
    testsupport::GuardaImagem(f, QStringLiteral("folha-layout-ponto.png"));
    // the focus waits on "Imprimir": the space bar presses it
    tecla(f, Qt::Key_Space);
    const QString pdf = testsupport::pdfText(pasta.filePath(s("layout.pdf")));
    // The output file is a setting outside the form, so it is put back before the temporary folder
    // goes away.
    SetReportOutputFile(QString());
    testsupport::GuardaCopia(pasta.filePath(s("layout.pdf")), QStringLiteral("folha-layout-ponto.pdf"));
    // Runs of blanks and line breaks become one space, so the comparison does not depend on how
    // the print spaces its columns.
    const QString texto = pdf.simplified();
    int ultimo = 0;
    for (const TCampoCartaoPonto& campo : LayoutCartaoPonto()) {
        const QString linha = s(campo.campo).simplified() + u' ' + QString::number(campo.inicio) + u' '
                              + QString::number(campo.fim) + u' ' + QString::number(campo.tamanho()) + u' ' + QLatin1Char(campo.tipo);
        // Searching from the previous row's place also checks that the rows come in the table's
        // order.
        const int onde = texto.indexOf(linha, ultimo);
        EXPECT_GT(onde, 0) << qPrintable(linha) << "\n" << qPrintable(texto);
        // A row not found gives -1; the maximum keeps the last good place, so the rows after it
        // are still searched from there.
        ultimo = std::max(ultimo, onde);
        for (const char* d : campo.descricao)
            EXPECT_TRUE(texto.contains(s(d).simplified())) << d;
    }
    for (const QString& nota : ObservacaoLayoutCartaoPonto())
        EXPECT_TRUE(texto.contains(nota.simplified())) << qPrintable(nota);
    EXPECT_TRUE(texto.contains(s("Sequências: Mensal 1; Semanal 1, 2, 3, 4 ou 5; Quinzenal 1 ou 2; 13º Salário 1 ou 2; "
                                 "Avulso 1.")));
    for (const char* titulo : {"CAMPO", "POSIÇÃO", "INICIAL", "FINAL", "TAMANHO", "TIPO", "DESCRIÇÃO"})
        EXPECT_TRUE(texto.contains(s(titulo))) << titulo;
}

TEST(CartaoPontoLayout, TheTableCoversTheLineWithoutGapsAndTheCutFollowsIt)
{
    // Positions count from 1 and both ends belong to the field, so the next one must start at fim
    // + 1.
    int proxima = 1;
    for (const TCampoCartaoPonto& campo : LayoutCartaoPonto()) {
        EXPECT_EQ(campo.inicio, proxima) << campo.campo;
        proxima = campo.fim + 1;
    }
    // One past the last column: the line is 115 columns long.
    EXPECT_EQ(proxima, 116);
    QString linha;
    // Neighbouring columns get different letters, so a cut shifted by one column shows.
    for (int i = 0; i < 115; ++i)
        linha += QChar(u'A' + i % 26);
    const TCamposCartaoPonto c = CortaCartaoPonto(linha);
    EXPECT_EQ(c.mesAno, linha.mid(0, 6));
    // mid counts from 0: index 92 is column 93, and the value's 11 characters from index 104 end
    // at column 115.
    EXPECT_EQ(c.tipoPagamento, linha.mid(92, 1));
    EXPECT_EQ(c.valor, linha.mid(104, 11));
}

}  // namespace
