// Accounting-export layouts: a clerk keeps fixed and delimited layouts and their columns; the
// rows are checked in the database.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include "contabil/UnitConfiguracaoLayoutCad.h"
#include "contabil/UnitConfiguracaoLayoutCadDlgAux.h"
#include "contabil/UnitConfiguracaoLayoutCon.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "forms/UnitGradeDetalhe.h"
#include "support/FormTest.h"
#include "support/ImprimeQt.h"
#include "support/FormNaTela.h"

namespace {

// Decodes the UTF-8 literals, whose messages and labels contain accented letters.
QString s(const char* t) { return QString::fromUtf8(t); }

// A column as the clerk types it into the dialog; what the layout's kind disables is not typed.
struct Coluna {
    // The tests fill this by position, so the order of the members matters: {"CONTA", "Conta
    // Credito", 1, 10} sets position 1 and width 10 and leaves the sequence at 0 and the delimiter
    // a double quote.
    const char* nome;
    const char* campo;
    int posicao = 0;
    int tamanho = 0;
    int sequencia = 0;
    const char* delimitador = "\"";
};

// A test builds a layout either through the form, with novoLayout and adiciona, or directly in the
// tables with gravaLayout, and then opens it with altera. Everything done to a column in the form
// passes through dialogo.
class ConfiguracaoLayout : public testsupport::FormTest {
protected:
    // Joins the messages shown since the last limpar, so equality with one text also means that
    // nothing else was shown.
    QString texto() { return mensagens().textos().join(QLatin1Char('|')); }

    // Returns the form with its header filled and no columns yet. The layout is not saved here: OK
    // is refused until a column has been added.
    TfrmConfiguracaoLayoutCad* novoLayout(const char* nome, const char* tipo = "Fixo")
    {
        auto* f = abre<TfrmConfiguracaoLayoutCad>(s("TfrmConfiguracaoLayoutCad"));
        EXPECT_NE(f, nullptr);
        digita(f->edtNome, s(nome));
        escolhe(f->cmbTipo, s(tipo));
        // The kind is chosen before this, as it decides whether the separator is enabled. A
        // delimited layout gets ";", and a fixed one is left without.
        if (f->edtSeparador->isEnabled())
            digita(f->edtSeparador, s(";"));
        return f;
    }

    // Opens the column dialog with a key of the grid (Insert adds, Enter changes the current
    // column), lets drive fill it, presses OK and returns the messages shown; a dialog that stays
    // open is closed with Esc (and Yes to the question).
    QStringList dialogo(TfrmConfiguracaoLayoutCad* f, Qt::Key chave,
                        const std::function<void(TfrmConfiguracaoLayoutCadDlgAux*)>& drive)
    {
        // Filled from inside the callback below, because the messages have to be taken while the
        // dialog is still open.
        QStringList avisos;
        mensagens().limpar();
        // The first callable sends the key that opens the dialog. The second runs while the dialog
        // is open, so control comes back here after it has closed.
        comModal([&] { QTest::keyClick(f->dbgConfig->grade, chave); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmConfiguracaoLayoutCadDlgAux*>(w);
                     // If the open window is of another kind, this leaves the lambda alone; the
                     // column is then neither filled nor confirmed.
                     ASSERT_NE(d, nullptr);
                     drive(d);
                     teclaOk(d);
                     // Taken right after OK and before Esc, so the question asked on closing
                     // doesn't get among the notices returned to the test.
                     avisos = mensagens().textos();
                     // Still visible means that OK refused the column. Yes is set first, because
                     // the question comes up while Esc is being handled.
                     if (d->isVisible()) {
                         mensagens().responder(mbYes);
                         tecla(d, Qt::Key_Escape);
                     }
                 });
        // Leaves no messages behind, so a later texto() or semMensagens() speaks for what the test
        // does next.
        mensagens().limpar();
        return avisos;
    }

    // The field is chosen before the numbers, because that choice enables or disables the inputs
    // and clears a width typed earlier. Filling the width first would lose it.
    static void preenche(TfrmConfiguracaoLayoutCadDlgAux* d, const Coluna& c)
    {
        digita(d->edtNomeColuna, s(c.nome));
        escolhe(d->cmbCampo, s(c.campo));
        if (d->edtPosicaoInicial->isEnabled())
            digita(d->edtPosicaoInicial, QString::number(c.posicao));
        if (d->edtTamanho->isEnabled())
            digita(d->edtTamanho, QString::number(c.tamanho));
        // The checks on isEnabled let one helper serve both kinds of layout: position and width go
        // into a fixed layout, the sequence into a delimited one.
        if (d->edtSequencia->isEnabled())
            digita(d->edtSequencia, QString::number(c.sequencia));
        if (d->edtDelimitador->isEnabled())
            digita(d->edtDelimitador, s(c.delimitador));
    }

    // Returns the notices that OK raised. An empty list means that the column was accepted.
    QStringList adiciona(TfrmConfiguracaoLayoutCad* f, const Coluna& c)
    {
        return dialogo(f, Qt::Key_Insert, [&](auto* d) { preenche(d, c); });
    }

    // A stored layout with its columns (position, width), written as another program would.
    qint64 gravaLayout(const char* nome, const char* protegido, std::initializer_list<std::pair<int, int>> colunas)
    {
        executa(s("insert into FP_INTCTB_LAYOUT (NOME, TIPO, FLAG_PROTEGIDO) values (:N, 'F', :P)"),
                {{s("N"), s(nome)}, {s("P"), s(protegido)}});
        // The insert doesn't give an ID, so it is read back by name. The name must therefore be
        // unique among the layouts of the test.
        const qint64 id = valor(s("select ID from FP_INTCTB_LAYOUT where NOME = :N"), {{s("N"), s(nome)}}).toLongLong();
        // The columns go straight into the table, past the dialog's overlap checks, so a caller
        // has to pass positions that fit together. They all share the same name, field, alignment
        // and decimal setting; position and width are what tells them apart.
        for (const auto& [posicao, tamanho] : colunas)
            executa(s("insert into FP_INTCTB_LAYOUT_CONFIG (ID_INTCTB, NOME_COLUNA, POSICAO, TAMANHO, ID_LISTACAMPOS, "
                      "ALINHAMENTO, PONTODECIMAL) values (:L, 'CONTA', :P, :T, 1, 'E', 'N')"),
                    {{s("L"), id}, {s("P"), posicao}, {s("T"), tamanho}});
        return id;
    }

    // Runs the list's Alterar on its only layout, handing the edit form to drive.
    void altera(const std::function<void(TfrmConfiguracaoLayoutCad*)>& drive)
    {
        // Opens a fresh list each time, so it sees the layouts written to the tables just before.
        alteraPelaLista<TfrmConfiguracaoLayoutCad>(abre<TfrmConfiguracaoLayoutCon>(s("TfrmConfiguracaoLayoutCon")), drive);
    }
};

TEST_F(ConfiguracaoLayout, AFixedColumnMayNotOverlapAnother)
{
    struct Caso {
        const char* nome;
        std::vector<std::pair<int, int>> antes;
        std::pair<int, int> nova;
        const char* aviso;  // empty: accepted
    };
    // A column covers position to position + width - 1, so {1, 5} takes 1 to 5. {6, 3} begins
    // right after it and fits, while {5, 3} shares place 5. {1, 20} starts before {5, 3} but
    // covers it whole, so comparing the start alone would miss it. An identical position and width
    // gets a message of its own.
    const Caso casos[] = {
        {"side by side", {{1, 5}}, {6, 3}, ""},
        {"starts inside", {{1, 5}}, {5, 3}, "Posição Inicial intercala em um registro."},
        {"same place", {{1, 5}}, {1, 5}, "Posição e Tamanho sobrepõem em um registro."},
        {"around another", {{5, 3}}, {1, 20}, "Posição Inicial intercala em um registro."},
        {"before the first", {{6, 3}, {10, 2}}, {1, 5}, ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto* f = novoLayout("CONTABIL");
        // The columns already there must go in without a notice; otherwise the case would not test
        // what its name says.
        for (const auto& [p, t] : caso.antes)
            ASSERT_EQ(adiciona(f, {"CONTA", "Conta Credito", p, t}), QStringList());
        const QStringList avisos = adiciona(f, {"OUTRA", "Conta Debito", caso.nova.first, caso.nova.second});
        EXPECT_EQ(avisos.join('|'), s(caso.aviso));
        // A refused column must leave nothing in the dataset, so the count grows by one just for
        // the accepted cases.
        EXPECT_EQ(f->cdsConfig->recordCount(), int(caso.antes.size()) + (*caso.aviso ? 0 : 1));
        // The layout is closed unsaved, with Yes ready for the question, so each case can start
        // over with the same name and an empty form.
        mensagens().responder(mbYes);
        f->close();
    }
}

TEST_F(ConfiguracaoLayout, TheFirstColumnIsComparedWithEveryOtherWhenChanged)
{
    // These cover places 1 to 2, 3 to 4 and 10 to 11. The first one is changed below, so its
    // neighbour and the distant third must both be checked.
    gravaLayout("TRES COLUNAS", "N", {{1, 2}, {3, 2}, {10, 2}});
    struct Caso {
        std::pair<int, int> nova;
        const char* aviso;
    };
    // {11, 2} takes 11 to 12 and meets the third column at 11, well past the second. A check that
    // stopped at the next column would accept it. {20, 5} takes 20 to 24 and is free.
    const Caso casos[] = {
        {{11, 2}, "Posição Inicial intercala em um registro."},  // over the third only
        {{10, 2}, "Posição e Tamanho sobrepõem em um registro."},
        {{20, 5}, ""},                                           // past every other column
    };
    // All cases run in one open form, so a refused change must leave the first column at its old
    // place for the next case.
    altera([&](TfrmConfiguracaoLayoutCad* f) {
        for (const Caso& caso : casos) {
            SCOPED_TRACE(caso.nova.first);
            f->dbgConfig->grade->setFocus();
            // Enter changes the current column, and the cursor may have moved since the last case,
            // so it is put back on the first one.
            f->cdsConfig->first();
            const QStringList avisos = dialogo(f, Qt::Key_Return, [&](auto* d) {
                EXPECT_EQ(d->stbCadastro->currentMessage(), s("Modo : Alteração"));
                digita(d->edtPosicaoInicial, QString::number(caso.nova.first));
                digita(d->edtTamanho, QString::number(caso.nova.second));
            });
            // The notices are those of this case alone, because dialogo clears the messages before
            // opening and after closing.
            EXPECT_EQ(avisos.join('|'), s(caso.aviso));
        }
        teclaOk(f);
    });
    EXPECT_EQ(conta(s("select count(*) from FP_INTCTB_LAYOUT_CONFIG where POSICAO = 20 and TAMANHO = 5")), 1);
    // Still three rows: the accepted change was saved over the first column and not added as a
    // fourth one.
    EXPECT_EQ(conta(s("select count(*) from FP_INTCTB_LAYOUT_CONFIG")), 3);
}

TEST_F(ConfiguracaoLayout, ADelimitedColumnTakesASequenceOfItsOwn)
{
    // Choosing this kind enables the separator, which novoLayout then types.
    auto* f = novoLayout("DELIMITADO", "Delimitado");
    EXPECT_EQ(f->edtSeparador->text(), s(";"));
    QStringList avisos = dialogo(f, Qt::Key_Insert, [&](TfrmConfiguracaoLayoutCadDlgAux* d) {
        // Positions and widths are not a delimited layout's.
        EXPECT_FALSE(d->edtPosicaoInicial->isEnabled());
        EXPECT_FALSE(d->edtTamanho->isEnabled());
        EXPECT_EQ(d->edtPosicaoInicial->text(), s("0"));
        // The zeros for position and width are not typed, because both inputs are disabled. The
        // column is identified by its sequence, 1, and uses an apostrophe as its delimiter.
        preenche(d, {"CONTA", "Conta Credito", 0, 0, 1, "'"});
    });
    EXPECT_EQ(avisos, QStringList());
    // Differs from the first column in name, field and delimiter, so the repeated sequence 1 is
    // what gets it refused.
    avisos = adiciona(f, {"VALOR", "Valor", 0, 0, 1, "\""});
    EXPECT_EQ(avisos, QStringList{s("Esta Sequência já existe nesta configuração. Tente outra.")});
    // Here the field is left unchosen on purpose and the delimiter ends up empty, so OK has to
    // name both of them. The sequence 2 is free and can't be the reason.
    avisos = dialogo(f, Qt::Key_Insert, [&](TfrmConfiguracaoLayoutCadDlgAux* d) {
        digita(d->edtNomeColuna, s("VALOR"));
        // The delimiter takes a quote only; the fill a blank or a zero.
        digita(d->edtDelimitador, s("x"));
        EXPECT_EQ(d->edtDelimitador->text(), QString());
        digita(d->edtSequencia, s("2"));
    });
    EXPECT_EQ(avisos.join('|').contains(s("Campo")), true) << qPrintable(avisos.join('|'));
    EXPECT_TRUE(avisos.join('|').contains(s("Delimitador")));
    // The same sequence 2 is accepted now, which shows that the refused dialog left no column
    // behind.
    EXPECT_EQ(adiciona(f, {"VALOR", "Valor", 0, 0, 2, "\""}), QStringList());
    teclaOk(f);
    EXPECT_EQ(conta(s("select count(*) from FP_INTCTB_LAYOUT where NOME = 'DELIMITADO' and TIPO = 'D' and "
                      "SEPARADOR_CAMPO = ';' and FLAG_PROTEGIDO = 'N'")),
              1);
    // Four quotes are SQL for a string with one apostrophe, and the backslash belongs to C++. Both
    // columns are stored with position and width 0, as the disabled inputs showed.
    EXPECT_EQ(conta(s("select count(*) from FP_INTCTB_LAYOUT_CONFIG where POSICAO = 0 and TAMANHO = 0 and "
                      "SEQUENCIA in (1, 2) and DELIMITADOR in ('''', '\"')")),
              2);
}

TEST_F(ConfiguracaoLayout, ADateOrYearColumnIsAsWideAsItsMask)
{
    struct Caso {
        const char* campo;
        const char* mascara;
        int largura;
    };
    // The width is the number of characters in the mask, separators included: DD/MM/AAAA gives 10,
    // AAAAMMDD gives 8 and AA gives 2.
    for (const Caso& caso : {Caso{"Data", "DD/MM/AAAA", 10}, Caso{"Data", "DDMM", 4}, Caso{"Data", "AAAAMMDD", 8},
                             Caso{"Ano", "AA", 2}, Caso{"Ano", "AAAA", 4}}) {
        SCOPED_TRACE(caso.mascara);
        auto* f = novoLayout("DATAS");
        const QStringList avisos = dialogo(f, Qt::Key_Insert, [&](TfrmConfiguracaoLayoutCadDlgAux* d) {
            digita(d->edtNomeColuna, s("DATA"));
            escolhe(d->cmbCampo, s(caso.campo));
            EXPECT_FALSE(d->cmbAlinhamento->isEnabled());
            EXPECT_FALSE(d->cmbPonto->isEnabled());
            EXPECT_TRUE(d->cmbMascara->isEnabled());
            // Choosing the mask sets the width, and the width stays disabled so that the two can't
            // disagree. The test therefore types just the name and the position.
            escolhe(d->cmbMascara, s(caso.mascara));
            EXPECT_EQ(d->edtTamanho->text(), QString::number(caso.largura));
            EXPECT_FALSE(d->edtTamanho->isEnabled());
            digita(d->edtPosicaoInicial, s("1"));
        });
        EXPECT_EQ(avisos, QStringList());
        // Each case is saved as a layout of its own under the same name. The counts below run over
        // all of them and find each mask they ask for once.
        teclaOk(f);
    }
    EXPECT_EQ(conta(s("select count(*) from FP_INTCTB_LAYOUT_CONFIG where MASCARADATA = 'DD/MM/AAAA' and TAMANHO = 10 "
                      "and ID_LISTACAMPOS = 4")),
              1);
    EXPECT_EQ(conta(s("select count(*) from FP_INTCTB_LAYOUT_CONFIG where MASCARADATA = 'AA' and TAMANHO = 2")), 1);
}

TEST_F(ConfiguracaoLayout, AFieldOffersOnlyWhatItUses)
{
    auto* f = novoLayout("CAMPOS");
    // The returned notices are ignored: the column is left incomplete, so this test is about the
    // state of the inputs and not about what OK says.
    dialogo(f, Qt::Key_Insert, [&](TfrmConfiguracaoLayoutCadDlgAux* d) {
        struct Caso {
            const char* campo;
            bool alinhamento, mascara, ponto, preenchimento;
        };
        // One dialog serves all six fields, so each choice also has to undo the one before. Going
        // from Conta Credito to Valor, for example, must disable the alignment as well as enable
        // the decimal point.
        for (const Caso& c : {Caso{"Conta Credito", true, false, false, false}, Caso{"Valor", false, false, true, false},
                              Caso{"Codigo Historico Padrao", true, false, false, true},
                              Caso{"Preenchimento", false, false, false, true}, Caso{"Evento", false, false, false, false},
                              Caso{"Data", false, true, false, false}}) {
            SCOPED_TRACE(c.campo);
            escolhe(d->cmbCampo, s(c.campo));
            EXPECT_EQ(d->cmbAlinhamento->isEnabled(), c.alinhamento);
            EXPECT_EQ(d->cmbMascara->isEnabled(), c.mascara);
            EXPECT_EQ(d->cmbPonto->isEnabled(), c.ponto);
            EXPECT_EQ(d->edtPreenchimento->isEnabled(), c.preenchimento);
            // The two lists show their defaults for every field, even where they are disabled.
            EXPECT_EQ(d->cmbAlinhamento->currentText(), s("Esquerda"));
            EXPECT_EQ(d->cmbPonto->currentText(), s("NÃO"));
        }
        // A width typed for another field is cleared by the next choice.
        escolhe(d->cmbCampo, s("Valor"));
        // Typed for Valor and expected to be gone after choosing Evento, although Evento has a
        // width too and its input stays enabled.
        digita(d->edtTamanho, s("12"));
        escolhe(d->cmbCampo, s("Evento"));
        EXPECT_EQ(d->edtTamanho->text(), QString());
        EXPECT_TRUE(d->edtTamanho->isEnabled());
        testsupport::GuardaImagem(d, QStringLiteral("folha-layout-coluna.png"));
    });
}

TEST_F(ConfiguracaoLayout, ALayoutAndItsNewColumnsAreSavedInOneApplyWithDrawnIds)
{
    auto* f = novoLayout("NOVO");
    // Nothing to save without a column.
    teclaOk(f);

    EXPECT_EQ(texto(), s("Favor adicionar uma configuração do layout."));
    // The focus goes to the button that adds a column, which is what the message asks for.
    EXPECT_EQ(f->focusWidget(), f->dbgConfig->bbtnAdicionar);
    EXPECT_EQ(conta(s("select count(*) from FP_INTCTB_LAYOUT")), 0);
    mensagens().limpar();

    // The refused save must not lock the kind, as there is still no column that depends on it.
    EXPECT_TRUE(f->cmbTipo->isEnabled());
    ASSERT_EQ(adiciona(f, {"CREDITO", "Conta Credito", 1, 10}), QStringList());
    // The kind is locked once a column exists.
    EXPECT_FALSE(f->cmbTipo->isEnabled());
    // The first column takes places 1 to 10, so 11 is the first one free.
    ASSERT_EQ(adiciona(f, {"VALOR", "Valor", 11, 15}), QStringList());
    // The second new column is at -2. A negative number can't clash with an ID drawn by the
    // database, so unsaved columns can be told apart in the dataset.
    EXPECT_EQ(f->cdsConfig->fieldByName(s("ID")).asInt64(), -2);  // provisional until saved
    EXPECT_EQ(f->cdsConfig->fieldByName(s("CAMPO")).asString(), s("Valor"));
    testsupport::GuardaImagem(f, QStringLiteral("folha-layout-cad.png"));
    // gen_id with a step of 0 reads the generator without advancing it. The value is the mark that
    // the new IDs are compared with after saving.
    const qint64 antes = valor(s("select gen_id(GEN_FP_INTCTB_CONFIG, 0) from RDB$DATABASE")).toLongLong();
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    const qint64 id = valor(s("select ID from FP_INTCTB_LAYOUT where NOME = 'NOVO' and TIPO = 'F' and FLAG_PROTEGIDO = 'N'"))
                          .toLongLong();
    EXPECT_GE(id, 1);
    // An ID above the mark proves that the provisional negative numbers were replaced by drawn
    // ones, and ID_INTCTB that both columns point to the new layout. Alignment and decimal point
    // were not typed, so their defaults are stored as E and N.
    EXPECT_EQ(conta(s("select count(*) from FP_INTCTB_LAYOUT_CONFIG where ID_INTCTB = :L and ID > :A and "
                      "ALINHAMENTO = 'E' and PONTODECIMAL = 'N' and MASCARADATA is null"),
                    {{s("L"), id}, {s("A"), antes}}),
              2);
    // Continuous entry: the next layout starts empty, its kind free again.
    EXPECT_TRUE(f->emInclusao());
    // The saved columns must be gone from the form, or they would be added to the next layout too.
    EXPECT_TRUE(f->cdsConfig->isEmpty());
    EXPECT_TRUE(f->cmbTipo->isEnabled());
}

TEST_F(ConfiguracaoLayout, AProtectedLayoutIsOnlyShownAndNotDeleted)
{
    // The flag S is what protects a layout; layouts made in the form are stored with N.
    gravaLayout("PADRAO", "S", {{1, 5}});
    altera([&](TfrmConfiguracaoLayoutCad* f) {
        EXPECT_FALSE(f->edtNome->isEnabled());
        EXPECT_FALSE(f->cmbTipo->isEnabled());
        EXPECT_FALSE(f->edtSeparador->isEnabled());
        EXPECT_FALSE(f->dbgConfig->bbtnAdicionar->isEnabled());
        EXPECT_FALSE(f->dbgConfig->bbtnExcluir->isEnabled());
        f->dbgConfig->grade->setFocus();
        // Sent directly and not through dialogo, because no dialog is expected to open. Disabled
        // buttons alone would not stop these keys, so the grid has to ignore them as well.
        QTest::keyClick(f->dbgConfig->grade, Qt::Key_Insert);
        QTest::keyClick(f->dbgConfig->grade, Qt::Key_Delete);
        EXPECT_TRUE(semMensagens());
        EXPECT_EQ(f->cdsConfig->recordCount(), 1);
        // Enter still shows the column, every input disabled.
        dialogo(f, Qt::Key_Return, [&](TfrmConfiguracaoLayoutCadDlgAux* d) {
            // The inputs are of different classes, so each pointer is cast to QWidget* to give the
            // braced list a single type.
            for (QWidget* w : {static_cast<QWidget*>(d->edtNomeColuna), static_cast<QWidget*>(d->cmbCampo),
                               static_cast<QWidget*>(d->edtPosicaoInicial), static_cast<QWidget*>(d->edtTamanho),
                               static_cast<QWidget*>(d->edtSequencia), static_cast<QWidget*>(d->edtDelimitador)})
                EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
            EXPECT_EQ(d->edtPosicaoInicial->text(), s("1"));
        });
    });
    auto* lista = abre<TfrmConfiguracaoLayoutCon>(s("TfrmConfiguracaoLayoutCon"));
    ASSERT_NE(lista, nullptr);
    mensagens().limpar();
    // No answer is prepared, because the refusal has to come without the question being asked
    // first.
    lista->tlbtnExcluir->trigger();
    EXPECT_EQ(texto(), s("Layout protegido não pode ser excluído."));
    EXPECT_EQ(conta(s("select count(*) from FP_INTCTB_LAYOUT")), 1);
}

TEST_F(ConfiguracaoLayout, TheListDeletesALayoutWithItsColumnsUnlessACompanyNamesIt)
{
    const qint64 id = gravaLayout("EMPRESA", "N", {{1, 5}, {6, 3}});
    // The company and its payroll record are created just to hold a reference to the layout, which
    // is what blocks the delete.
    executa(s("insert into GE_EMPRESAS (CODIGO, NOME, NOME_RED) values ('0001', 'EMPRESA UM', 'UM')"));
    executa(s("insert into GE_EMPRESAS_FOLHA (ID_EMPRESA, ID_LAYOUTEC) select ID, :L from GE_EMPRESAS"), {{s("L"), id}});
    auto* lista = abre<TfrmConfiguracaoLayoutCon>(s("TfrmConfiguracaoLayoutCon"));
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->tab.recordCount(), 1);
    EXPECT_EQ(lista->tab.fieldByName(s("TIPO_TEXTO")).asString(), s("Fixo"));
    testsupport::GuardaImagem(lista, QStringLiteral("folha-layout-lista.png"));
    mensagens().limpar();
    // The clerk confirms, so the delete really is tried and what stops it is the reference.
    mensagens().responder(mbYes);
    lista->tlbtnExcluir->trigger();
    // Fatal, because the next lines read the second message by index.
    ASSERT_GE(mensagens().mostradas().size(), 2u) << qPrintable(texto());
    EXPECT_EQ(mensagens().mostradas()[0].text, s("Confirma a exclusão desta Configuração ?"));
    // The second message names the table that still refers to the layout, so the clerk can tell
    // why it was not deleted.
    EXPECT_TRUE(mensagens().mostradas()[1].text.contains(s("GE_EMPRESAS_FOLHA"))) << qPrintable(texto());
    // Both columns must still be there: a failed delete may not leave the layout without them.
    EXPECT_EQ(conta(s("select count(*) from FP_INTCTB_LAYOUT_CONFIG")), 2);

    // Removes the reference but keeps the company, so the same delete can now go through.
    executa(s("update GE_EMPRESAS_FOLHA set ID_LAYOUTEC = null"));
    mensagens().limpar();
    mensagens().responder(mbYes);
    lista->tlbtnExcluir->trigger();
    // The question is the single message this time, as nothing refers to the layout any more.
    EXPECT_EQ(texto(), s("Confirma a exclusão desta Configuração ?"));
    EXPECT_EQ(conta(s("select count(*) from FP_INTCTB_LAYOUT")), 0);
    // The columns have to go along with the layout, or rows would remain that belong to none.
    EXPECT_EQ(conta(s("select count(*) from FP_INTCTB_LAYOUT_CONFIG")), 0);
}

}  // namespace
