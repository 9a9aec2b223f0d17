// Value tables: the brackets' contiguity, the bracket dialog running on through later brackets,
// the table list with its copy and report, against a real database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "EventosTeste.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "payconfig/UnitValoresCad.h"
#include "payconfig/UnitValoresCon.h"
#include "support/ImprimeQt.h"

namespace {

QString u(const char* texto) { return QString::fromUtf8(texto); }
vcl::Currency r(double v) { return vcl::Currency::fromDouble(v); }

class Valores : public testsupport::EventosTeste {
protected:
    // A table of the event at the date with brackets of the given final values, contiguous.
    qint64 tabela(qint64 evento, const char* data, const std::vector<double>& finais)
    {
        executa(u("insert into FP_VALORES (ID, DATA, ID_EVENTO) values (gen_id(GEN_FP_VALORES_ID, 1), :D, :E)"),
                {{u("D"), QDate::fromString(u(data), u("dd/MM/yyyy"))}, {u("E"), evento}});
        const qint64 id = valor(u("select ID from FP_VALORES where ID_EVENTO = :E and DATA = :D"),
                                {{u("E"), evento}, {u("D"), QDate::fromString(u(data), u("dd/MM/yyyy"))}})
                              .toLongLong();
        double inicio = 0;
        for (size_t i = 0; i < finais.size(); ++i) {
            executa(u("insert into FP_VALORES_FAIXA (ID, ID_VALORES, FAIXA, VALORINI, VALORFIM, PERCENTUAL, VR_ADISUB) "
                      "values (gen_id(GEN_FP_VALORES_FAIXA_ID, 1), :V, :F, :I, :T, 7.5, 0)"),
                    {{u("V"), id}, {u("F"), QString::number(i + 1).rightJustified(2, QLatin1Char('0'))},
                     {u("I"), inicio}, {u("T"), finais[i]}});
            inicio = finais[i] + 0.01;
        }
        return id;
    }
    QString faixas(qint64 tabela)
    {
        return valor(u("select list(FAIXA || ':' || coalesce(VALORINI, 0) || '-' || VALORFIM, ' ') from "
                       "(select * from FP_VALORES_FAIXA where ID_VALORES = :V order by FAIXA)"),
                     {{u("V"), tabela}})
            .toString();
    }
    TfrmValoresCad* abreTabela(const char* codigo, const char* data)
    {
        auto* f = abre<TfrmValoresCad>(u("TfrmValoresCad"));
        digita(f->cbeCodigo, u(codigo));
        f->cbeCodigoExit(f->dbeDataReferencia);
        digita(f->dbeDataReferencia, u(data));
        f->dbeDataReferenciaExit(f->dbgFaixas);
        return f;
    }
    // Runs action, which opens the bracket dialog, and drive on it.
    void faixa(const std::function<void()>& action, const std::function<void(TfrmValores_faixaCadDlgAux*)>& drive)
    {
        comModal(action, [&](QWidget* w) {
            auto* d = qobject_cast<TfrmValores_faixaCadDlgAux*>(w);
            ASSERT_NE(d, nullptr);
            drive(d);
            if (d->isVisible())
                d->done(0);
        });
    }
    static void ativa(QWidget* janela)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
    }
    static void valorFinal(TfrmValores_faixaCadDlgAux* d, const char* texto)
    {
        d->dbeValorFinal->setFocus();
        d->dbeValorFinal->selectAll();
        QTest::keyClicks(d->dbeValorFinal, u(texto));
        d->dbeValorFinal->triggerExit(d->dbePercentual);
    }
};

TEST(FaixasValores, ContiguityIsCheckedFromTheSecondBracketOn)
{
    struct Caso {
        const char* nome;
        std::vector<TFaixaValor> faixas;
        int invalida;
    };
    const std::vector<Caso> casos = {
        {"one bracket", {{1, r(500), r(100)}}, -1},
        {"contiguous", {{1, r(0), r(1000)}, {2, r(1000.01), r(2000)}, {3, r(2000.01), r(3000)}}, -1},
        {"gap", {{1, r(0), r(1000)}, {2, r(1000.02), r(2000)}}, 1},
        {"ending at zero switches it off", {{1, r(0), r(0)}, {2, r(55), r(2000)}, {3, r(2000.01), r(3000)}}, -1},
        {"overlap later", {{1, r(0), r(1000)}, {2, r(1000.01), r(2000)}, {3, r(1500), r(3000)}}, 2},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FaixaInvalida(c.faixas), c.invalida) << c.nome;
}

TEST_F(Valores, NewTableTakesBracketsOneAfterAnotherAndSavesThemUnderDrawnIds)
{
    const qint64 inss = insereEvento("0900", "2", "INSS");
    auto* f = abreTabela("900", "01012025");
    faixa([&] { f->bbtnAdicionar->click(); },
          [&](TfrmValores_faixaCadDlgAux* d) {
              EXPECT_EQ(d->stbCadastro->currentMessage(), u("Modo : Inclusão"));
              EXPECT_EQ(d->dbeFaixa->text(), u("01"));
              valorFinal(d, "1518");
              d->bbtnOkClick();
              EXPECT_EQ(d->dbeFaixa->text(), u("02"));
              EXPECT_EQ(f->cdsFaixas->fieldByName(u("VALORINI")).asCurrency(), r(1518.01));
              valorFinal(d, "2793,88");
              d->bbtnOkClick();
              mensagens().responder(mbYes);
              d->bbtnCancelaClick();
          });
    EXPECT_EQ(f->cdsFaixas->recordCount(), 2);
    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    const qint64 id = valor(u("select ID from FP_VALORES where ID_EVENTO = :E"), {{u("E"), inss}}).toLongLong();
    EXPECT_GT(id, 0);
    EXPECT_EQ(faixas(id), u("01:0.00-1518.00 02:1518.01-2793.88"));
    EXPECT_EQ(conta(u("select count(*) from FP_VALORES_FAIXA where ID < 1")), 0);
}

// Typed as a clerk does: the final value, Tab, the rate, Tab, the value to add or subtract, Alt+O.
// A value too long for its digits can still be pasted.
TEST_F(Valores, TheBracketDialogRefusesANegativeRateAndAnAmountBeyondItsDigitsAndKeepsFourDecimals)
{
    const qint64 inss = insereEvento("0900", "2", "INSS");
    auto* f = abreTabela("900", "01012024");
    struct Caso {
        const char* final_;
        const char* percentual;
        const char* valor;
        const char* recusa;  // nullptr: the bracket is taken and the next one starts
    };
    auto preenche = [&](TfrmValores_faixaCadDlgAux* d, const Caso& c) {
        mensagens().limpar();
        const QString numero = d->dbeFaixa->text();
        for (auto [edit, texto] : {std::pair{d->dbeValorFinal, c.final_}, {d->dbePercentual, c.percentual},
                                   {d->dbeValor, c.valor}}) {
            edit->setFocus();
            edit->selectAll();
            if (QApplication::clipboard()->text() == u(texto)) {
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            } else {
                QTest::keyClicks(edit, u(texto));
            }
            QTest::keyClick(edit, Qt::Key_Tab);
        }
        ativa(d);
        teclaOk(d);
        if (c.recusa) {
            EXPECT_TRUE(mensagens().textos().contains(u(c.recusa))) << c.final_;
            EXPECT_EQ(d->dbeFaixa->text(), numero) << c.final_;
        } else {
            EXPECT_TRUE(mensagens().textos().isEmpty()) << qPrintable(mensagens().textos().join('|'));
            EXPECT_NE(d->dbeFaixa->text(), numero) << c.final_;
        }
    };
    auto dialogo = [&](const std::vector<Caso>& casos) {
        faixa([&] { f->bbtnAdicionar->click(); },
              [&](TfrmValores_faixaCadDlgAux* d) {
                  ativa(d);
                  for (const Caso& c : casos)
                      preenche(d, c);
                  mensagens().responder(mbYes);
                  d->bbtnCancelaClick();
              });
    };
    dialogo({{"1412", "-5", "0", "Percentual Inválido!"}});
    QApplication::clipboard()->setText(u("999999999999999"));
    dialogo({{"999999999999999", "7,5", "0", "Valor final inválido!"}});
    dialogo({{"1412", "7,5", "0", nullptr}, {"2666,68", "12", "-101,1804", nullptr}});
    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    const qint64 id = valor(u("select ID from FP_VALORES where ID_EVENTO = :E"), {{u("E"), inss}}).toLongLong();
    EXPECT_EQ(valor(u("select list(FAIXA || ':' || VALORINI || '-' || VALORFIM || ' ' || PERCENTUAL || ' ' || VR_ADISUB, ' ') "
                      "from (select * from FP_VALORES_FAIXA where ID_VALORES = :V order by FAIXA)"),
                    {{u("V"), id}})
                  .toString(),
              u("01:0.00-1412.00 7.5000 0.0000 02:1412.01-2666.68 12.0000 -101.1804"));
}

TEST_F(Valores, TypingAnEventAndDateThatHaveATableLoadsIt)
{
    const qint64 inss = insereEvento("0900", "2", "INSS");
    tabela(inss, "01/01/2025", {1000, 2000});
    auto* f = abreTabela("900", "01012025");
    EXPECT_EQ(f->tab.state(), vcl::DataSetState::Edit);
    EXPECT_EQ(f->cdsFaixas->recordCount(), 2);
}

TEST_F(Valores, DeletingABracketTakesTheLaterOnesAndChangingOneRunsOnThroughThem)
{
    const qint64 irrf = insereEvento("0800", "2", "IRRF");
    const qint64 id = tabela(irrf, "01/01/2025", {1000, 2000, 3000, 4000, 5000});
    auto* f = abreTabela("800", "01012025");
    ASSERT_EQ(f->cdsFaixas->recordCount(), 5);

    f->cdsFaixas->locate(u("FAIXA"), u("03"));
    mensagens().responder(mbYes);
    f->bbtnExcluirClick();
    EXPECT_EQ(mensagens().textos(), QStringList{u("Esta faixa e as posteriores serão excluidas. Confirma?")});
    EXPECT_EQ(f->cdsFaixas->recordCount(), 2);

    // Back to four brackets, then bracket 2 changes: 3 and 4 are presented in turn.
    faixa([&] { f->bbtnAdicionar->click(); },
          [&](TfrmValores_faixaCadDlgAux* d) {
              valorFinal(d, "3000");
              d->bbtnOkClick();
              valorFinal(d, "4000");
              d->bbtnOkClick();
              mensagens().responder(mbYes);
              d->bbtnCancelaClick();
          });
    ASSERT_EQ(f->cdsFaixas->recordCount(), 4);
    f->cdsFaixas->locate(u("FAIXA"), u("02"));
    mensagens().limpar();
    faixa([&] { f->bbtnAlterarClick(); },
          [&](TfrmValores_faixaCadDlgAux* d) {
              EXPECT_EQ(d->stbCadastro->currentMessage(), u("Modo : Alteração"));
              valorFinal(d, "2500");
              d->bbtnOkClick();
              EXPECT_EQ(mensagens().textos(),
                        QStringList{u("Houve alteração no(s) valor(es).\rA(s) próxima(s) faixa(s)\r deve(m) ser ajustada(s).")});
              EXPECT_EQ(d->dbeFaixa->text(), u("03"));
              EXPECT_EQ(f->cdsFaixas->fieldByName(u("VALORINI")).asCurrency(), r(2500.01));
              d->bbtnOkClick();
              EXPECT_EQ(d->dbeFaixa->text(), u("04"));
              EXPECT_EQ(f->cdsFaixas->fieldByName(u("VALORINI")).asCurrency(), r(3000.01));
              d->bbtnOkClick();
              EXPECT_FALSE(d->isVisible());
          });
    mensagens().limpar();
    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    EXPECT_EQ(faixas(id), u("01:0.00-1000.00 02:1000.01-2500.00 03:2500.01-3000.00 04:3000.01-4000.00"));
}

TEST_F(Valores, BracketsWithAGapAreRefusedAndAFailedSaveIsShownKeepingTheForm)
{
    const qint64 irrf = insereEvento("0800", "2", "IRRF");
    const qint64 id = tabela(irrf, "01/01/2025", {1000, 2000});
    auto* f = abreTabela("800", "01012025");
    f->cdsFaixas->locate(u("FAIXA"), u("02"));
    f->cdsFaixas->edit();
    f->cdsFaixas->fieldByName(u("VALORINI")).setValue(QVariant::fromValue(r(1500)));
    f->cdsFaixas->post();
    EXPECT_FALSE(f->bbtnOkClick());
    EXPECT_EQ(mensagens().textos(), QStringList{u("Existe(m) Faixa(s) Invalida(s)!")});

    f->cdsFaixas->edit();
    f->cdsFaixas->fieldByName(u("VALORINI")).setValue(QVariant::fromValue(r(1000.01)));
    f->cdsFaixas->fieldByName(u("PERCENTUAL")).setValue(QVariant::fromValue(r(15)));
    f->cdsFaixas->post();
    vcl::Transaction outro(db());
    vcl::Query trava(outro, u("update FP_VALORES_FAIXA set VR_ADISUB = 1 where ID_VALORES = :V and FAIXA = '02'"));
    trava.setParam(u("V"), id);
    trava.execute();
    mensagens().limpar();
    EXPECT_FALSE(f->bbtnOkClick());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, u("O registro está sendo alterado por outro usuário. Tente novamente."))
        << qPrintable(mensagens().textos().join('|'));
    EXPECT_TRUE(f->isVisible());
    outro.rollback();
    mensagens().limpar();
    EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    EXPECT_EQ(valor(u("select PERCENTUAL from FP_VALORES_FAIXA where ID_VALORES = :V and FAIXA = '02'"), {{u("V"), id}})
                  .value<vcl::Currency>(),
              r(15));
}

TEST_F(Valores, CopyRefusesTheSameDateAndAnExistingTargetAndCopiesTheBrackets)
{
    const qint64 inss = insereEvento("0900", "2", "INSS");
    tabela(inss, "01/01/2024", {1000, 2000, 3000});
    tabela(inss, "01/01/2025", {1100});
    auto* lista = abre<TfrmValoresCon>(u("TfrmValoresCon"));
    ASSERT_EQ(lista->tab.recordCount(), 2);
    lista->tab.locate(u("DATA"), QDate(2024, 1, 1));
    struct Caso {
        const char* para;
        QString mensagem;
    };
    const std::vector<Caso> casos = {
        {"01012024", u("As Datas Origem/Destino do período, não podem ser iguais, verificar !")},
        {"01012025", u("A data/evento já existente na tabela!!!")},
        {"31022025", u("Data de destino inválida!")},
        {"01072025", u("Processo efetuado com sucesso !!!")},
    };
    for (const Caso& c : casos) {
        mensagens().limpar();
        comModal([&] { lista->mnuCopiarClick(); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmFaixaValoresCop*>(w);
                     ASSERT_NE(d, nullptr);
                     digita(d->dtedtPara, u(c.para));
                     d->bbtnOkClick();
                     if (d->isVisible())
                         d->reject();
                 });
        EXPECT_EQ(mensagens().textos(), QStringList{c.mensagem}) << c.para;
    }
    const qint64 copia = valor(u("select ID from FP_VALORES where ID_EVENTO = :E and DATA = '2025-07-01'"), {{u("E"), inss}})
                             .toLongLong();
    EXPECT_EQ(faixas(copia), u("01:0.00-1000.00 02:1000.01-2000.00 03:2000.01-3000.00"));
}

TEST_F(Valores, ListDeletesATableWithItsBracketsAndPrintsThem)
{
    const qint64 inss = insereEvento("0900", "2", "INSS");
    tabela(inss, "01/01/2024", {1000, 2000});
    tabela(inss, "01/01/2025", {1100});
    auto* lista = abre<TfrmValoresCon>(u("TfrmValoresCon"));
    const QString texto = imprime(lista, u("valores"));
    for (const char* esperado : {"CADASTRO DE VALORES", "0900 - INSS", "01/01/2024", "1.000,00", "1.000,01", "2.000,00"})
        EXPECT_TRUE(texto.contains(u(esperado))) << esperado << "\n" << texto.toStdString();

    lista->tab.locate(u("DATA"), QDate(2024, 1, 1));
    mensagens().responder(mbYes);
    lista->mnuExcluirClick();
    EXPECT_EQ(conta(u("select count(*) from FP_VALORES")), 1);
    EXPECT_EQ(conta(u("select count(*) from FP_VALORES_FAIXA")), 1);
}

}  // namespace
