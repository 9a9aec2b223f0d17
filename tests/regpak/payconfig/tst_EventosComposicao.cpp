// The composition and incidence lines of the event form: the line dialog, the grids' commands and
// the copy of another event's lines, driven as a user drives them, saved into a real database.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "payconfig/UnitEventosCad.h"
#include "payconfig/UnitEventosCadDlgAux.h"
#include "EventosTeste.h"
#include "support/ImprimeQt.h"


namespace {

// Drives the composition and incidence lists of the event form through its widgets, then checks
// both the lists in memory and the rows left in FP_EVENTOS_COMPOSICAO. Both lists end in that one
// table: a composition line is a row whose ID_EVENTOS is the edited event, while an incidence line
// is a row of the receiving event with the edited one as its component. A test inserts events,
// opens the form on a code, works the modal line dialog from a callback, compares the list through
// linhas, and saves before it queries. Messages pile up in mensagens() between steps, so a test
// clears them before it expects an exact text.
QString u(const char* texto) { return QString::fromUtf8(texto); }

class EventosComposicao : public testsupport::EventosTeste {
protected:
    // Writes a composition row straight into the table, so it must run before the form loads the
    // event. The same row reads two ways: opened on evento it is a composition line, opened on
    // componente it is an incidence line.
    void compoe(qint64 evento, qint64 componente, int sinal)
    {
        executa(u("insert into FP_EVENTOS_COMPOSICAO (ID_EVENTOS, ID_EVENTOS_COMPOSICAO, SINAL) values (:E, :C, :S)"),
                {{u("E"), evento}, {u("C"), componente}, {u("S"), sinal}});
    }
    TfrmEventosCad* abreEvento(const char* codigo)
    {
        auto* f = abre<TfrmEventosCad>(u("TfrmEventosCad"));
        digitaCodigo(f, u(codigo), f->dbedtDescricao);
        // EXPECT and not ASSERT, since gtest's fatal checks need a function that returns void.
        // Edit state shows that the typed code found an existing event.
        EXPECT_EQ(f->tab.state(), vcl::DataSetState::Edit);
        return f;
    }
    // The lines of a list as "code sign" texts, in the grid's order.
    static QStringList linhas(vcl::RecordSet* lista)
    {
        QStringList r;
        vcl::RecordSet c;
        // The walk and the index belong to the clone, so reading the lines does not move the list
        // the form and its grid are working on.
        c.cloneCursor(*lista);
        // Sorting by code makes the expected texts independent of the order in which lines were
        // added or copied.
        c.setIndexFieldNames(u("CODIGO"));
        for (c.first(); !c.eof(); c.next())
            r << c.fieldByName(u("CODIGO")).asString() + u(" ") + c.fieldByName(u("SINAL_AUX")).asString();
        return r;
    }
    // Mnemonics reach the active window only.
    static void ativa(QWidget* dialogo)
    {
        // Activation comes only after the window is exposed, and the second wait lets the event
        // loop run until the window system has really made it active.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialogo));
        dialogo->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
    }
    // In the open line dialog: types a code and leaves it as Tab does towards "Co&nfirma".
    static void digitaLinha(TfrmEventosCadDlgAux* d, const char* codigo)
    {
        digita(d->dbEdtEvComposicao, u(codigo));
        // The exit handler is called directly, with the button as the control that takes the
        // focus, so the checks of the code have run before the next statement looks at their
        // result.
        d->dbEdtEvComposicaoExit(d->bbtnConfirma);
    }
    // Opens the line dialog with a list's "Incluir" button and drives it.
    void inclui(TfrmEventosCad* f, bool composicao, const std::function<void(TfrmEventosCadDlgAux*)>& drive)
    {
        QToolButton* incluir = composicao ? f->sbtnComposicao[0] : f->sbtnIncide[0];
        // The click does not return while the modal dialog is open, so all work on the dialog
        // happens in the second lambda.
        comModal([&] { incluir->click(); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmEventosCadDlgAux*>(w);
                     // A fatal failure here leaves only this lambda, before the null pointer is
                     // used; the test body itself goes on.
                     ASSERT_NE(d, nullptr);
                     ativa(d);
                     drive(d);
                     // A drive that ends on a refusal, or never presses OK, leaves the dialog
                     // open. Cancelling it lets the blocked click return.
                     if (d->isVisible())
                         d->bbtnCancelaClick();
                 });
    }
};

// The sign of a component comes from its class: class '1' gives "+", class '2' gives "-", and
// class '3' takes what the user picks in the operation combo. The three are stored as SINAL 1, -1
// and, for the choice made here, -1.
TEST_F(EventosComposicao, ComponentSignFollowsItsClassAndOthersMustChoose)
{
    insereEvento("0001", "1", "SALARIO");
    insereEvento("0002", "2", "FALTAS");
    insereEvento("0003", "3", "BASE");
    const qint64 horas = insereEvento("0100", "1", "HORAS EXTRAS");
    auto* f = abreEvento("0100");

    inclui(f, true, [&](TfrmEventosCadDlgAux* d) {
        EXPECT_EQ(d->windowTitle(), u("Composição"));
        EXPECT_EQ(d->stbCadastro->currentMessage(), u("Modo : Inclusão"));
        // Short codes are filled to four digits, so "1" finds event 0001. The combo is then
        // locked, because the class has already decided the sign.
        digitaLinha(d, "1");
        EXPECT_FALSE(d->dbcbOpComposicao->isEnabled());
        // Confirma stores the line and keeps the dialog open for the next code; OK, used for the
        // last line, stores and closes.
        d->bbtnConfirmaClick();
        digitaLinha(d, "2");
        EXPECT_FALSE(d->dbcbOpComposicao->isEnabled());
        d->bbtnConfirmaClick();
        // Class '3': the operation is the user's, and without it nothing is stored.
        digitaLinha(d, "3");
        EXPECT_TRUE(d->dbcbOpComposicao->isEnabled());
        d->bbtnOkClick();
        EXPECT_EQ(mensagens().textos(), QStringList{u("Um tipo de Operação deve ser informado")});
        EXPECT_TRUE(d->isVisible());
        d->dbcbOpComposicao->setCurrentIndex(1);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // test has to send it itself.
        emit d->dbcbOpComposicao->activated(1);
        d->bbtnOkClick();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(linhas(f->cdsComposicao), (QStringList{u("0001 +"), u("0002 -"), u("0003 -")}));

    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    // The inner select sorts the rows before list() joins them, which gives the text a fixed
    // order. The expected order holds because ids grow in the order of the inserts above.
    EXPECT_EQ(valor(u("select list(c.CODIGO || ':' || fc.SINAL, ' ') from (select * from FP_EVENTOS_COMPOSICAO "
                      "where ID_EVENTOS = :E order by ID_EVENTOS_COMPOSICAO) fc join FP_EVENTOS c on c.ID = "
                      "fc.ID_EVENTOS_COMPOSICAO"),
                    {{u("E"), horas}})
                  .toString(),
              u("0001:1 0002:-1 0003:-1"));
}

// Some codes are refused as soon as the field is left, others only when the line is stored. The
// cases run in one dialog session, so each refusal must also leave the dialog usable for the next
// code.
TEST_F(EventosComposicao, LineRefusalsByTheirOrder)
{
    insereEvento("0001", "1", "SALARIO");
    const qint64 inss = insereEvento("0900", "2", "INSS");
    insereEvento("0011", "1", "MEDIA");
    const qint64 horas = insereEvento("0100", "1", "HORAS EXTRAS");
    compoe(inss, horas, 1);  // the event already falls on the INSS base
    auto* f = abreEvento("0100");
    digita(f->medias[0].codigo, u("11"));
    // mediaExit numbers the slots from 1 while the medias array starts at 0, so slot 1 is
    // medias[0]. Event 0011 now counts as an average of 0100, which the second case below needs.
    f->mediaExit(1, f->medias[0].descricao);
    mensagens().limpar();

    struct Caso {
        const char* codigo;
        QString mensagem;
        // Tells whether the CODIGO field of the line must be null after the refusal. The event's
        // own code stays in the field; the other two are emptied.
        bool limpa;
    };
    const std::vector<Caso> casos = {
        {"100", u("Evento principal!"), false},
        {"11", u("Código já foi informado como média."), true},
        {"9999", QString(), true},  // no such event: the code is emptied silently
    };
    inclui(f, true, [&](TfrmEventosCadDlgAux* d) {
        for (const Caso& c : casos) {
            mensagens().limpar();
            digitaLinha(d, c.codigo);
            // An empty mensagem stands for no message at all, not for a message with an empty
            // text.
            EXPECT_EQ(mensagens().textos(), c.mensagem.isEmpty() ? QStringList{} : QStringList{c.mensagem}) << c.codigo;
            // The focus has to return to the code field even though the exit was headed for the
            // Confirma button.
            EXPECT_EQ(d->focusWidget(), d->dbEdtEvComposicao) << c.codigo;
            EXPECT_EQ(f->cdsComposicao->fieldByName(u("CODIGO")).isNull(), c.limpa) << c.codigo;
        }
        // A component that is already an incidence: refused when stored, the line dropped.
        mensagens().limpar();
        digitaLinha(d, "900");
        // 0900 is in the incidence list through the row inserted before the form opened. The clash
        // is with the other list, not with the one being filled.
        d->bbtnConfirmaClick();
        EXPECT_EQ(mensagens().textos(), QStringList{u("Evento já cadastrado na Incidência.")});
        // The same list twice.
        digitaLinha(d, "1");
        d->bbtnConfirmaClick();
        mensagens().limpar();
        digitaLinha(d, "1");
        // A code already in this list is refused on leaving the field, so no Confirma is needed to
        // get the message.
        EXPECT_EQ(mensagens().textos(), QStringList{u("Evento já existe na Composição!")});
    });
    // Of all the codes tried only 0001 was stored. The repeated one, still in the dialog when
    // inclui cancels it, leaves no second line.
    EXPECT_EQ(linhas(f->cdsComposicao), QStringList{u("0001 +")});
    EXPECT_EQ(linhas(f->cdsIncide), QStringList{u("0900 +")});
}

// The sign of an incidence follows the class of the edited event, not of the receiver: 0200 is
// class '2', so its line on 0500, a class '1' event, reads "-" and is stored as -1.
TEST_F(EventosComposicao, IncidenceOfADeductionIsSubtractedWhateverTheReceiver)
{
    const qint64 base = insereEvento("0500", "1", "BASE IR");
    const qint64 faltas = insereEvento("0200", "2", "FALTAS");
    auto* f = abreEvento("0200");
    inclui(f, false, [&](TfrmEventosCadDlgAux* d) {
        EXPECT_EQ(d->windowTitle(), u("Incidência "));
        EXPECT_EQ(d->grpConfiguracao->title(), u("Configuração da Incidência"));
        digitaLinha(d, "500");
        EXPECT_FALSE(d->dbcbOpComposicao->isEnabled());
        // OK is reached here through its mnemonic, which works because inclui has made the dialog
        // the active window.
        teclaOk(d);  // "C&oncluir"
    });
    EXPECT_EQ(linhas(f->cdsIncide), QStringList{u("0500 -")});
    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    // Written back, the incidence is a composition row of the receiving event.
    EXPECT_EQ(conta(u("select count(*) from FP_EVENTOS_COMPOSICAO where ID_EVENTOS = :B and ID_EVENTOS_COMPOSICAO = :F "
                      "and SINAL = -1"),
                  {{u("B"), base}, {u("F"), faltas}}),
              1);
}

// Return on a grid line alters it and Delete removes it, both acting on the line the list's cursor
// is on. That is why each step starts with a locate.
TEST_F(EventosComposicao, GridCommandsAlterOnlyOthersAndDeleteAfterAsking)
{
    const qint64 salario = insereEvento("0001", "1", "SALARIO");
    const qint64 outros = insereEvento("0003", "3", "BASE");
    const qint64 horas = insereEvento("0100", "1", "HORAS EXTRAS");
    compoe(horas, salario, 1);
    compoe(horas, outros, 1);
    auto* f = abreEvento("0100");
    ASSERT_EQ(f->cdsComposicao->recordCount(), 2);

    f->cdsComposicao->locate(u("CODIGO"), u("0001"));
    f->dbGrdComposicao->setFocus();
    // 0001 is class '1', so its sign is fixed and there is nothing to alter: a message appears and
    // no dialog opens.
    QTest::keyClick(f->dbGrdComposicao, Qt::Key_Return);
    EXPECT_EQ(mensagens().textos(), QStringList{u("Este evento não pode ser alterado.")});

    // A class-'3' line: its event stays, its operation may change.
    f->cdsComposicao->locate(u("CODIGO"), u("0003"));
    comModal([&] { QTest::keyClick(f->dbGrdComposicao, Qt::Key_Return); },
             [&](QWidget* w) {
                 auto* d = qobject_cast<TfrmEventosCadDlgAux*>(w);
                 ASSERT_NE(d, nullptr);
                 EXPECT_EQ(d->stbCadastro->currentMessage(), u("Modo : Alteração"));
                 EXPECT_FALSE(d->dbEdtEvComposicao->isEnabled());
                 d->dbcbOpComposicao->setCurrentIndex(1);
                 emit d->dbcbOpComposicao->activated(1);
                 d->bbtnOkClick();
             });
    EXPECT_EQ(linhas(f->cdsComposicao), (QStringList{u("0001 +"), u("0003 -")}));

    mensagens().limpar();
    f->cdsComposicao->locate(u("CODIGO"), u("0001"));
    // The answer is set before the key press, because the question is asked and answered inside
    // that call.
    mensagens().responder(mbNo);
    QTest::keyClick(f->dbGrdComposicao, Qt::Key_Delete);
    EXPECT_EQ(mensagens().textos(), QStringList{u("Deseja excluir o evento da composição ?")});
    EXPECT_EQ(f->cdsComposicao->recordCount(), 2);
    mensagens().responder(mbYes);
    // Button 2 of the list does the same as the Delete key. The cursor is still on 0001, since the
    // declined deletion moved nothing.
    f->sbtnComposicao[2]->click();
    EXPECT_EQ(linhas(f->cdsComposicao), QStringList{u("0003 -")});

    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    // One row is left, which proves both edits reached the table: 0001 is gone and the sign of
    // 0003 went from 1 to -1.
    EXPECT_EQ(valor(u("select list(ID_EVENTOS_COMPOSICAO || ':' || SINAL) from FP_EVENTOS_COMPOSICAO where ID_EVENTOS = :E"),
                    {{u("E"), horas}})
                  .toString(),
              QString::number(outros) + u(":-1"));
}

TEST_F(EventosComposicao, IncluirAsksForTheEventCodeFirst)
{
    insereEvento("0001", "1", "SALARIO");
    auto* f = abre<TfrmEventosCad>(u("TfrmEventosCad"));
    f->sbtnComposicao[0]->click();
    // Fatal, because the next line reads the first message. No code was typed, so the form names
    // the missing field and opens no line dialog.
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_TRUE(mensagens().mostradas()[0].text.contains(u("Código."))) << qPrintable(mensagens().textos().join('|'));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The origin 0150 is made of 0001, 0002 and the edited 0100, and falls on 0900. Copied into 0100
// it must give the composition 0001 + and 0002 -, and add only 0900 to the incidences.
TEST_F(EventosComposicao, CopySkipsTheEditedEventAndLinesAlreadyThere)
{
    const qint64 salario = insereEvento("0001", "1", "SALARIO");
    const qint64 faltas = insereEvento("0002", "2", "FALTAS");
    const qint64 inss = insereEvento("0900", "2", "INSS");
    const qint64 origem = insereEvento("0150", "1", "ADICIONAL NOTURNO");
    const qint64 destino = insereEvento("0100", "1", "HORAS EXTRAS");
    compoe(origem, salario, 1);
    compoe(origem, faltas, -1);
    compoe(origem, destino, 1);  // the edited event itself is never copied into its own base
    compoe(inss, origem, 1);
    auto* f = abreEvento("0100");

    // Runs one whole copy through the dialog. The boxes are set after the code field is left, so
    // the state seen by OK is exactly the one the case asks for.
    auto copia = [&](const char* codigo, bool composicao, bool incidencia) {
        comModal([&] { f->bbtnImportar->click(); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmEventosSelecaoCopiaConfigCadDlgAux*>(w);
                     ASSERT_NE(d, nullptr);
                     ativa(d);
                     digita(d->cbEdtCodigo, u(codigo));
                     d->cbEdtCodigoExit(d->chkComposicao);
                     d->chkComposicao->setChecked(composicao);
                     d->chkIncidencia->setChecked(incidencia);
                     teclaOk(d);
                     // A refused copy leaves the dialog open, and cancelling lets the click on
                     // bbtnImportar return.
                     if (d->isVisible())
                         d->bbtnCancelaClick();
                 });
    };
    struct Recusa {
        const char* codigo;
        bool composicao, incidencia;
        QString mensagem;
    };
    // One case for each refusal: origin equal to the edited event, a valid origin with neither box
    // ticked, and a code that belongs to no event.
    const std::vector<Recusa> recusas = {
        {"100", true, false, u("O Evento de Origem não pode ser o mesmo do Destino.")},
        {"150", false, false, u("Selecione ao menos das opções")},
        {"7777", true, true, u("Selecione o Evento de Origem")},
    };
    for (const Recusa& r : recusas) {
        mensagens().limpar();
        copia(r.codigo, r.composicao, r.incidencia);
        EXPECT_EQ(mensagens().textos(), QStringList{r.mensagem}) << r.codigo;
    }
    EXPECT_EQ(f->cdsComposicao->recordCount(), 0);

    mensagens().limpar();
    copia("150", true, true);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(linhas(f->cdsComposicao), (QStringList{u("0001 +"), u("0002 -")}));
    // The edited event already fell on the origin (its composition holds it); the INSS base is new.
    EXPECT_EQ(linhas(f->cdsIncide), (QStringList{u("0150 +"), u("0900 +")}));
    // Copying a second time finds every line in place already, so both counts stay at 2.
    copia("150", true, true);
    EXPECT_EQ(f->cdsComposicao->recordCount(), 2);
    EXPECT_EQ(f->cdsIncide->recordCount(), 2);

    // An origin without lines of a kind says so.
    mensagens().limpar();
    // 0001 is a component of other events but has no components of its own.
    copia("1", true, false);
    EXPECT_EQ(mensagens().textos(), QStringList{u("O Evento de origem não possui Composição")});

    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    EXPECT_EQ(conta(u("select count(*) from FP_EVENTOS_COMPOSICAO where ID_EVENTOS = :D"), {{u("D"), destino}}), 2);
    // The copied incidence is stored on the receiver's side, as a new row of 0900 with 0100 as its
    // component.
    EXPECT_EQ(conta(u("select count(*) from FP_EVENTOS_COMPOSICAO where ID_EVENTOS = :I and ID_EVENTOS_COMPOSICAO = :D"),
                    {{u("I"), inss}, {u("D"), destino}}),
              1);
}

}  // namespace
