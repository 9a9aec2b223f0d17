// The event and cost-centre dialogs of the launch entry as the clerk uses them: a code typed is
// zero-filled and looked up (a missing event registered on the spot), hours are typed with their
// minutes, the cost centre follows the launched ones, and what is missing is refused.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QDir>

#include "LancamentoDeTeste.h"
#include "controls/DBControls.h"
#include "payconfig/UnitEventosCad.h"
#include "screens/UnitPadraoLancamentoEventoCAD.h"
#include "screens/UnitPadraoLancamentoEventoCCCAD.h"
#include "support/FormNaTela.h"

namespace {

using namespace testelancamento;

class PadraoLancamentoEventoCad : public LancamentoDeTeste {
protected:
    // Insert in the entry's launch grid; drive works in the event dialog that opens.
    void dialogoEvento(TfrmPadraoLancamentoEventoCon* e, const std::function<void(TfrmPadraoLancamentoEventoCad*)>& drive)
    {
        e->GridLancamento->setFocus();
        comModal([&] { QTest::keyClick(e->GridLancamento, Qt::Key_Insert); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmPadraoLancamentoEventoCad*>(w);
                     ASSERT_NE(d, nullptr);
                     drive(d);
                 });
    }
    // "C.Custo" in the entry; drive works in the cost-centre dialog.
    void dialogoCentro(TfrmPadraoLancamentoEventoCon* e, const std::function<void(TfrmPadraoLancamentoEventoCCCad*)>& drive)
    {
        comModal([&] { e->sbtAddCentroCusto->click(); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmPadraoLancamentoEventoCCCad*>(w);
                     ASSERT_NE(d, nullptr);
                     drive(d);
                 });
    }
    // An event typed in the dialog: code, cost centre, reference and value as typed ("" leaves
    // the edit empty), then OK by its mnemonic.
    void lancaEvento(TfrmPadraoLancamentoEventoCon* e, const char* codigo, const char* centro, const char* referencia,
                     const char* valor)
    {
        dialogoEvento(e, [&](TfrmPadraoLancamentoEventoCad* d) { digitaEvento(d, codigo, centro, referencia, valor); });
    }
    // A cost centre launched through its dialog with the days worked.
    void lancaCentro(TfrmPadraoLancamentoEventoCon* e, const char* codigo, const char* dias)
    {
        dialogoCentro(e, [&](TfrmPadraoLancamentoEventoCCCad* d) {
            digita(d->EdtCentroCusto, u(codigo));
            tecla(d, Qt::Key_Tab);
            digita(d->edtReferencia, u(dias));
            teclaOk(d);
        });
    }
    static QStringList linhas(TfrmPadraoLancamentoEventoCon* e) { return linhasDoLancamento(e, true); }
    QStringList textos() const { return const_cast<PadraoLancamentoEventoCad*>(this)->mensagens().textos(); }
};

// "12" is looked up as 0012; the event without cost centres is the employee's own; OK stores
// the launch and the movement that holds it.
TEST_F(PadraoLancamentoEventoCad, aTypedCodeIsZeroFilledAndTheLaunchIsStored)
{
    TfrmLancamentoDeTeste* f = abreNaLista();
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        dialogoEvento(e, [&](TfrmPadraoLancamentoEventoCad* d) {
            EXPECT_LE(d->width(), 1024);
            digita(d->edtEvento, u("12"));
            tecla(d, Qt::Key_Tab);
            EXPECT_EQ(e->cdsLancamentosEventos.fieldByName(u("CODEvento")).asString(), u("0012"));
            EXPECT_EQ(d->dbtEvento->text(), u("PREMIO"));
            EXPECT_EQ(e->cdsLancamentosEventos.fieldByName(u("IDEvento")).asInt64(), premio);
            digita(d->edtValor, u("150,00"));
            testsupport::GuardaImagem(d, u("h80/dialogo-evento.png"));
            teclaOk(d);
        });
        EXPECT_EQ(linhas(e), QStringList{u("0012@ -/150,00")});
        EXPECT_EQ(e->edtVencimentos->value(), c("3150.00"));
        teclaOk(e);
    });
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(lancamento(), "0012:- -/150,00");
    EXPECT_NE(movimento().find("0012:-=150,00"), std::string::npos) << movimento();
}

// Without fractions of hours 8,45 is eight hours and 45 minutes, stored 8.75; 8,60 has no such
// minutes. With fractions the number is the hours.
TEST_F(PadraoLancamentoEventoCad, hoursAreTypedWithTheirMinutesWhenTheCompanySaysSo)
{
    horasDaEmpresa("1");
    TfrmLancamentoDeTeste* f = abreNaLista();
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        dialogoEvento(e, [&](TfrmPadraoLancamentoEventoCad* d) {
            digita(d->edtEvento, u("20"));
            tecla(d, Qt::Key_Tab);
            digita(d->edtReferencia, u("8,60"));
            EXPECT_FALSE(d->edtReferencia->typedValue());
            teclaOk(d);
            EXPECT_EQ(textos(), QStringList{u("Valor inválido!\r O evento é tipo hora com opção de fração de minutos.")});
            EXPECT_TRUE(d->isVisible());
            EXPECT_TRUE(d->edtReferencia->hasFocus());
            mensagens().limpar();
            digita(d->edtReferencia, u("8,45"));
            teclaOk(d);
        });
        EXPECT_EQ(linhas(e), QStringList{u("0020@ 8,75/-")});
        // the grid shows the hours with their minutes
        const QModelIndex no = e->GridLancamento->model()->index(0, 0);
        EXPECT_EQ(e->GridLancamento->model()->index(0, 2, no).data().toString(), u("8:45"));
        // reopened, the dialog shows the minutes again
        e->GridLancamento->setCurrentIndex(e->GridLancamento->model()->index(0, 0, no));
        comModal([&] { QTest::keyClick(e->GridLancamento, Qt::Key_Return); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmPadraoLancamentoEventoCad*>(w);
                     ASSERT_NE(d, nullptr);
                     EXPECT_EQ(d->edtReferencia->text(), u("8:45"));
                     EXPECT_EQ(d->edtReferencia->value(), c("8.75"));
                     EXPECT_FALSE(d->EdtCentroCusto->isEnabled());
                     QTest::keyClick(d, Qt::Key_Escape);
                 });
        teclaOk(e);
    });
    EXPECT_EQ(lancamento(), "0020:- 8,75/-");
}

TEST_F(PadraoLancamentoEventoCad, withFractionsOfHoursTheNumberIsTheHours)
{
    TfrmLancamentoDeTeste* f = abreNaLista();
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        lancaEvento(e, "20", "", "8,60", "");
        EXPECT_EQ(linhas(e), QStringList{u("0020@ 8,60/-")});
        const QModelIndex no = e->GridLancamento->model()->index(0, 0);
        EXPECT_EQ(e->GridLancamento->model()->index(0, 2, no).data().toString(), u("8,60"));
        mensagens().responder(mbYes);
        QTest::keyClick(e->GridLancamento, Qt::Key_Escape);
    });
    EXPECT_EQ(textos(), QStringList{u("O calculo foi alterado!\rDeseja mesmo cancelar?")});
    EXPECT_EQ(lancamento(), "");
}

// Amounts typed the Brazilian way are launched as typed: "1.000,00" is a thousand, hours typed as
// 10:30 are ten hours and a half, with fractions of hours or with minutes.
TEST_F(PadraoLancamentoEventoCad, amountsAndHoursTypedTheBrazilianWayAreLaunchedAsTyped)
{
    for (const char* opcao : {"2", "1"}) {
        SCOPED_TRACE(opcao);
        executa(u("delete from FP_PARAMETRO_VALORES where ID_PARAMETRO = 30 and ID_EMPRESA = :E"), {{"E", empresa}});
        horasDaEmpresa(opcao);
        TfrmLancamentoDeTeste* f = abreNaLista();
        entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
            lancaEvento(e, "12", "", "", "1.000,00");
            lancaEvento(e, "20", "", "10:30", "");
            EXPECT_TRUE(semMensagens());
            EXPECT_EQ(linhas(e), (QStringList{u("0012@ -/1000,00"), u("0020@ 10,50/-")}));
            teclaOk(e);
        });
        EXPECT_EQ(lancamento(), "0012:- -/1000,00 0020:- 10,50/-");
        delete f;
        executa(u("delete from FP_LANCAMENTO"));
        executa(u("delete from FP_MOVIMENTO"));
    }
}

// What the edits cannot read, and a negative amount or reference, is refused with a message: the
// dialog stays on the edit, and nothing is launched until the clerk types it again.
TEST_F(PadraoLancamentoEventoCad, whatTheEditsCannotReadIsRefusedNeverReinterpreted)
{
    TfrmLancamentoDeTeste* f = abreNaLista();
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        dialogoEvento(e, [&](TfrmPadraoLancamentoEventoCad* d) {
            digita(d->edtEvento, u("12"));
            tecla(d, Qt::Key_Tab);
            struct Caso {
                QLineEdit* edit;
                const char* digitado;
                const char* mensagem;
            };
            const std::vector<Caso> casos{
                {d->edtValor, "1.00", "Valor inválido: \"1.00\".\rDigite o valor como 1.000,00."},
                {d->edtValor, "1,000.00", "Valor inválido: \"1,000.00\".\rDigite o valor como 1.000,00."},
                {d->edtValor, "-500,00", "Valor negativo não é aceito: \"-500,00\"."},
                {d->edtReferencia, "10:30", "Valor inválido: \"10:30\".\rDigite o valor como 1.000,00."},
                {d->edtReferencia, "-2", "Valor negativo não é aceito: \"-2\"."},  // kept as typed
            };
            for (const Caso& c : casos) {
                SCOPED_TRACE(c.digitado);
                digita(c.edit, u(c.digitado));
                teclaOk(d);
                EXPECT_EQ(textos(), QStringList{u(c.mensagem)});
                EXPECT_TRUE(d->isVisible());
                EXPECT_TRUE(c.edit->hasFocus());
                mensagens().limpar();
                c.edit->clear();
            }
            digita(d->edtValor, u("500,00"));
            teclaOk(d);
        });
        EXPECT_EQ(linhas(e), QStringList{u("0012@ -/500,00")});
        teclaOk(e);
    });
    EXPECT_EQ(lancamento(), "0012:- -/500,00");
}

// Every key the clerk types stays in the edit. What the edit cannot read whole, or cannot hold
// whole (past its limit, decimals it does not keep), is refused with a message and the text kept
// for correction, never cut, rounded or read in part; what it takes is launched and stored whole.
TEST_F(PadraoLancamentoEventoCad, whatIsTypedIsStoredWholeOrRefusedWithTheTextKept)
{
    struct Caso {
        const char* codigo;      // the event: 0012 an amount, 0020 hours, 0030 a reference
        bool referencia;         // typed into the reference, else into the value
        const char* digitado;
        const char* mensagem;    // nullptr: taken
    };
    const std::vector<Caso> recusados{
        {"12", false, "1 000,00", "Valor inválido: \"1 000,00\".\rDigite o valor como 1.000,00."},
        {"12", false, "1e9", "Valor inválido: \"1e9\".\rDigite o valor como 1.000,00."},
        {"12", false, "1234567890123", "Valor maior do que o campo aceita: \"1234567890123\".\rDigite no máximo 12 caracteres."},
        {"12", false, "0,005", "Valor com mais de 2 casas decimais: \"0,005\"."},
        {"12", false, "1.234,991", "Valor com mais de 2 casas decimais: \"1.234,991\"."},
        {"30", true, "1.000,25", "Valor maior do que o campo aceita: \"1.000,25\".\rDigite no máximo 6 caracteres."},
        {"20", true, "99999999999,99", "Valor maior do que o campo aceita: \"99999999999,99\".\rDigite no máximo 744 horas; nenhum mês tem mais."},
        {"20", true, "10:75", "Hora inválida: \"10:75\".\rDigite as horas e os minutos como 10:30."},
    };
    TfrmLancamentoDeTeste* f = abreNaLista();
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        for (const Caso& c : recusados) {
            SCOPED_TRACE(c.digitado);
            dialogoEvento(e, [&](TfrmPadraoLancamentoEventoCad* d) {
                digita(d->edtEvento, u(c.codigo));
                tecla(d, Qt::Key_Tab);
                QLineEdit* edit = c.referencia ? static_cast<QLineEdit*>(d->edtReferencia) : d->edtValor;
                digita(edit, u(c.digitado));
                EXPECT_EQ(edit->text(), u(c.digitado));  // no key dropped
                teclaOk(d);
                EXPECT_EQ(textos(), QStringList{u(c.mensagem)});
                EXPECT_TRUE(d->isVisible());
                EXPECT_TRUE(edit->hasFocus());
                EXPECT_EQ(edit->text(), u(c.digitado));  // kept for correction
                if (std::string(c.digitado) == "1 000,00") {
                    testsupport::GuardaImagem(d, u("h170/valor-recusado.png"));
                }
                mensagens().limpar();
                edit->clear();
                QTest::keyClick(d, Qt::Key_Escape);
            });
        }
        EXPECT_TRUE(linhas(e).isEmpty());
        lancaEvento(e, "12", "", "", "999.999.999,99");
        lancaEvento(e, "20", "", "10:30", "");
        lancaEvento(e, "30", "", "999,99", "");
        EXPECT_TRUE(semMensagens());
        teclaOk(e);
    });
    EXPECT_EQ(lancamento(), "0012:- -/999999999,99 0020:- 10,50/- 0030:- 999,99/-");
}

// The overtime reference takes no more hours than a month has: a thousand hours typed with its
// thousands point, a number pasted, a well-formed "1.000,00" are each refused with the 744 of a
// month, the text kept and nothing launched; 744 itself is launched.
TEST_F(PadraoLancamentoEventoCad, anHoursReferenceTakesNoMoreThanAMonthsHours)
{
    struct Caso {
        const char* texto;
        bool colado;  // pasted with Ctrl+V, else typed
    };
    TfrmLancamentoDeTeste* f = abreNaLista();
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        for (const Caso& c : {Caso{"1.000", false}, Caso{"1234,5", true}, Caso{"1.000,00", false}}) {
            SCOPED_TRACE(c.texto);
            dialogoEvento(e, [&](TfrmPadraoLancamentoEventoCad* d) {
                digita(d->edtEvento, u("20"));
                tecla(d, Qt::Key_Tab);
                tecla(d, Qt::Key_Tab);  // no cost centre
                EXPECT_TRUE(d->edtReferencia->hasFocus());
                d->edtReferencia->setFocus();
                if (c.colado) {
                    QApplication::clipboard()->setText(u(c.texto));
                    tecla(d, Qt::Key_V, Qt::ControlModifier);
                } else {
                    QTest::keyClicks(d->edtReferencia, u(c.texto));
                }
                teclaOk(d);
                EXPECT_EQ(textos(), QStringList{u("Valor maior do que o campo aceita: \"%1\".\r"
                                                  "Digite no máximo 744 horas; nenhum mês tem mais.").arg(u(c.texto))});
                EXPECT_TRUE(d->isVisible());
                EXPECT_TRUE(d->edtReferencia->hasFocus());
                EXPECT_EQ(d->edtReferencia->text(), u(c.texto));
                if (c.colado) {
                    testsupport::GuardaImagem(d, u("h185b/horas-recusadas.png"));
                }
                mensagens().limpar();
                d->edtReferencia->clear();
                QTest::keyClick(d, Qt::Key_Escape);
            });
        }
        EXPECT_TRUE(linhas(e).isEmpty());
        lancaEvento(e, "20", "", "744", "");
        EXPECT_TRUE(semMensagens());
        teclaOk(e);
    });
    EXPECT_EQ(lancamento(), "0020:- 744,00/-");
}

// A long description shows whole beside its code: the label, and the dialog with it, widen to it.
TEST_F(PadraoLancamentoEventoCad, aLongDescriptionShowsWhole)
{
    evento("0040", "ADICIONAL NOTURNO HORAS EXTRAS", '1', 'V');
    TfrmLancamentoDeTeste* f = abreNaLista();
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        dialogoEvento(e, [&](TfrmPadraoLancamentoEventoCad* d) {
            digita(d->edtEvento, u("40"));
            tecla(d, Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_EQ(d->dbtEvento->text(), u("ADICIONAL NOTURNO HORAS EXTRAS"));
            EXPECT_GE(d->dbtEvento->width(), d->dbtEvento->fontMetrics().horizontalAdvance(d->dbtEvento->text()));
            EXPECT_LE(d->dbtEvento->mapTo(d, QPoint(d->dbtEvento->width(), 0)).x(), d->width());
            testsupport::GuardaImagem(d, u("h170/evento-descricao-longa.png"));
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QTest::keyClick(e, Qt::Key_Escape);
    });
}

// One launched cost centre takes the event typed without a code; with two a code is demanded.
TEST_F(PadraoLancamentoEventoCad, theCostCentreFollowsTheOneLaunched)
{
    TfrmLancamentoDeTeste* f = abreNaLista();
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        lancaCentro(e, "1", "30");
        EXPECT_EQ(e->cdsLancamentosCCs.recordCount(), 1);
        EXPECT_EQ(e->cdsLancamentosCCs.fieldByName(u("CODCentroCusto")).asString(), u("0000000001"));
        lancaEvento(e, "12", "", "", "100,00");
        EXPECT_EQ(linhas(e), QStringList{u("0012@1 -/100,00")});
        EXPECT_TRUE(semMensagens());

        lancaCentro(e, "2", "0");
        dialogoEvento(e, [&](TfrmPadraoLancamentoEventoCad* d) {
            digita(d->edtEvento, u("30"));
            tecla(d, Qt::Key_Tab);
            tecla(d, Qt::Key_Tab);
            digita(d->edtReferencia, u("2"));
            teclaOk(d);
            EXPECT_EQ(textos(), QStringList{u("É necessário informar o centro de custo!")});
            EXPECT_TRUE(d->EdtCentroCusto->hasFocus());
            mensagens().limpar();
            digita(d->EdtCentroCusto, u("2"));
            tecla(d, Qt::Key_Tab);
            EXPECT_EQ(d->dbtCentroCusto->text(), u("CC 2"));
            teclaOk(d);
        });
        EXPECT_EQ(linhas(e), (QStringList{u("0012@1 -/100,00"), u("0030@2 2,00/-")}));
        testsupport::GuardaImagem(e, u("h80/entrada-centros.png"));
        // a cost centre launched again is refused, and the one launched keeps its days
        lancaCentro(e, "1", "10");
        EXPECT_EQ(textos(), QStringList{u("Centro de custo já existe!")});
        mensagens().limpar();
        EXPECT_EQ(e->cdsLancamentosCCs.recordCount(), 2);
        TCentroCusto* cc = f->pagamento->FindFuncionario(ana)->GetCalculo()->EventosLancados->FindCentroCusto(centros[0]);
        ASSERT_NE(cc, nullptr);
        EXPECT_EQ(cc->Referencia, c("30"));
        // the cost-centre dialog needs a code
        dialogoCentro(e, [&](TfrmPadraoLancamentoEventoCCCad* d) {
            testsupport::GuardaImagem(d, u("h80/dialogo-centro.png"));
            teclaOk(d);
            EXPECT_EQ(textos(), QStringList{u("É necessário informar o centro de custo!")});
            EXPECT_TRUE(d->isVisible());
            QTest::keyClick(d, Qt::Key_Escape);
        });
        EXPECT_EQ(e->cdsLancamentosCCs.recordCount(), 2);
        mensagens().limpar();
        teclaOk(e);
    });
    EXPECT_EQ(lancamento(), "0012:1 -/100,00 0030:2 2,00/-");
}

// A reference event needs a value or a reference, a value event its value; an event is needed.
TEST_F(PadraoLancamentoEventoCad, whatIsMissingIsRefused)
{
    TfrmLancamentoDeTeste* f = abreNaLista();
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        dialogoEvento(e, [&](TfrmPadraoLancamentoEventoCad* d) {
            teclaOk(d);
            EXPECT_EQ(textos(), QStringList{u("É necessário informar o evento!")});
            EXPECT_TRUE(d->edtEvento->hasFocus());
            mensagens().limpar();

            digita(d->edtEvento, u("30"));
            tecla(d, Qt::Key_Tab);
            teclaOk(d);
            EXPECT_EQ(textos(), QStringList{u("Referência não informada!")});
            EXPECT_TRUE(d->edtReferencia->hasFocus());
            mensagens().limpar();

            digita(d->edtEvento, u("12"));
            tecla(d, Qt::Key_Tab);
            digita(d->edtReferencia, u("1"));
            teclaOk(d);
            EXPECT_EQ(textos(), QStringList{u("Valor não informado!")});
            EXPECT_TRUE(d->edtValor->hasFocus());
            mensagens().limpar();

            digita(d->edtEvento, u("30"));
            tecla(d, Qt::Key_Tab);
            teclaOk(d);  // a reference alone will do
        });
        EXPECT_EQ(linhas(e), QStringList{u("0030@ 1,00/-")});
        teclaOk(e);
    });
    EXPECT_EQ(lancamento(), "0030:- 1,00/-");
}

// Cancel while the code is wrong closes the dialog without looking it up; a wrong code left for
// another control is looked up and keeps the focus.
TEST_F(PadraoLancamentoEventoCad, cancelWithAWrongCodeClosesWithoutLookingItUp)
{
    TfrmLancamentoDeTeste* f = abreNaLista();
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        dialogoEvento(e, [&](TfrmPadraoLancamentoEventoCad* d) {
            mensagens().responder(mbNo);
            digita(d->edtEvento, u("99"));
            tecla(d, Qt::Key_Tab);
            EXPECT_EQ(textos(), QStringList{u("Evento não cadastrado, deseja cadastrar ?")});
            EXPECT_TRUE(d->edtEvento->hasFocus());
            mensagens().limpar();
            QTest::mouseClick(d->bbtnCancela, Qt::LeftButton);
        });
        EXPECT_TRUE(semMensagens());
        EXPECT_TRUE(linhas(e).isEmpty());
        QTest::keyClick(e->GridLancamento, Qt::Key_Escape);
    });
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(lancamento(), "");
}

// A missing event answered Yes opens the event form on the typed code; saved there, the dialog
// takes the new event.
TEST_F(PadraoLancamentoEventoCad, aMissingEventIsRegisteredOnTheSpot)
{
    TfrmLancamentoDeTeste* f = abreNaLista();
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        dialogoEvento(e, [&](TfrmPadraoLancamentoEventoCad* d) {
            mensagens().responder(mbYes);
            digita(d->edtEvento, u("77"));
            bool aberto = false;
            agendaModal<TfrmEventosCad>(aberto, [&](TfrmEventosCad* cad) {
                EXPECT_EQ(cad->dbedtCodigo->fieldText(), u("0077"));
                digita(cad->dbedtDescricao, u("AJUDA DE CUSTO"));
                for (auto [combo, indice] : {std::pair{cad->cboxClasse, 0}, std::pair{cad->cboxTipo, 3},
                                             std::pair{cad->cboxTpIndice, 0}}) {
                    combo->setCurrentIndex(indice);
                    emit combo->activated(indice);
                }
                cad->cboxClasseChange();
                cad->cboxTpIndiceChange();
                digita(cad->dbEdtIndice, u("1"));
                cad->dbEdtIndiceExit(cad->cboxCalculoCC);
                teclaOk(cad);
            });
            tecla(d, Qt::Key_Tab);
            EXPECT_TRUE(aberto);
            EXPECT_EQ(textos(), QStringList{u("Evento não cadastrado, deseja cadastrar ?")});
            const qint64 novo = valor(u("select ID from FP_EVENTOS where CODIGO = '0077'")).toLongLong();
            EXPECT_GT(novo, 0);
            EXPECT_EQ(e->cdsLancamentosEventos.fieldByName(u("CODEvento")).asString(), u("0077"));
            EXPECT_EQ(e->cdsLancamentosEventos.fieldByName(u("IDEvento")).asInt64(), novo);
            EXPECT_EQ(d->dbtEvento->text(), u("AJUDA DE CUSTO"));
            digita(d->edtValor, u("80,00"));
            teclaOk(d);
        });
        EXPECT_EQ(linhas(e), QStringList{u("0077@ -/80,00")});
        mensagens().limpar();
        teclaOk(e);
    });
    EXPECT_EQ(lancamento(), "0077:- -/80,00");
}

// Enter confirms both dialogs as Alt+O does: on a code just typed the code is looked up first and
// what is missing keeps the dialog open with its message; on the value the launch is taken. In
// the cost-centre dialog Enter on the days takes the cost centre.
TEST_F(PadraoLancamentoEventoCad, enterConfirmsAsTheMnemonicDoes)
{
    TfrmLancamentoDeTeste* f = abreNaLista();
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        dialogoCentro(e, [&](TfrmPadraoLancamentoEventoCCCad* d) {
            digita(d->EdtCentroCusto, u("1"));
            tecla(d, Qt::Key_Tab);
            digita(d->edtReferencia, u("30"));
            tecla(d, Qt::Key_Return);
            EXPECT_FALSE(d->isVisible());
            if (d->isVisible())
                QTest::keyClick(d, Qt::Key_Escape);
        });
        EXPECT_TRUE(semMensagens());
        ASSERT_EQ(e->cdsLancamentosCCs.recordCount(), 1);
        dialogoEvento(e, [&](TfrmPadraoLancamentoEventoCad* d) {
            digita(d->edtEvento, u("12"));
            tecla(d, Qt::Key_Return);
            EXPECT_EQ(textos(), QStringList{u("Valor não informado!")});
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->dbtEvento->text(), u("PREMIO"));
            EXPECT_TRUE(d->edtValor->hasFocus());
            mensagens().limpar();
            digita(d->edtValor, u("150,00"));
            tecla(d, Qt::Key_Enter);
            EXPECT_FALSE(d->isVisible());
            if (d->isVisible())
                QTest::keyClick(d, Qt::Key_Escape);
        });
        EXPECT_EQ(linhas(e), QStringList{u("0012@1 -/150,00")});
        teclaOk(e);
    });
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(lancamento(), "0012:1 -/150,00");
}

}  // namespace
