// The vacation calculation screen as the clerk uses it: from "Calculo de Férias" open ANA's
// periods, press "Novo Gozo", type the enjoyment's dates, tick the options and confirm with OK;
// the enjoyment and its movement are checked in the database.
#include "LancamentoDeTeste.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTreeWidget>

#include "calculo/UnitCritica.h"
#include "engine/UnitCalculos.h"
#include "screens/UnitLancamentoFerias.h"
#include "screens/UnitLancamentoFeriasEventoCon.h"
#include "screens/UnitLancamentoFeriasPeriodoAquisitivo.h"
#include "screens/UnitLancamentoFeriasPeriodoAquisitivoCAD.h"
#include "support/FormNaTela.h"

namespace {

using testelancamento::u;

class LancamentoFeriasEventoConTest : public testelancamento::LancamentoDeTeste {
protected:
    void SetUp() override
    {
        LancamentoDeTeste::SetUp();
        fgts13 = testefolha::eventosDeFerias(db());
        executa(u("insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                  "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:F, '2023-02-01', '2024-01-31', 0, 'N')"),
                {{"F", ana}});
        periodo = valor(u("select max(ID) from FP_FUNCIONARIO_SADE_FERIAS")).toLongLong();
    }

    // "Novo Gozo" and the screen that opens for it.
    void novoGozo(TfrmLancamentoFeriasPeriodoAquisitivo* p, const std::function<void(TfrmLancamentoFeriasEventoCon*)>& drive)
    {
        comModal([&] { clica(p->btnPagarFerias); },
                 [&](QWidget* w) {
                     auto* t = qobject_cast<TfrmLancamentoFeriasEventoCon*>(w);
                     ASSERT_NE(t, nullptr);
                     drive(t);
                     if (t->isVisible()) {
                         ADD_FAILURE() << "the screen stayed open: " << mensagens().textos().join(u("##")).toStdString();
                         mensagens().responder(mbYes);
                         QTest::keyClick(t, Qt::Key_Escape);
                     }
                 });
    }
    // "Editar Gozo" on the period's only enjoyment and the screen that opens for it.
    void editaGozo(TfrmLancamentoFeriasPeriodoAquisitivo* p, const std::function<void(TfrmLancamentoFeriasEventoCon*)>& drive)
    {
        ASSERT_EQ(p->cxGrid->topLevelItem(0)->childCount(), 1);
        p->cxGrid->setCurrentItem(p->cxGrid->topLevelItem(0)->child(0));
        comModal([&] { clica(p->btnEditarGozo); },
                 [&](QWidget* w) {
                     auto* t = qobject_cast<TfrmLancamentoFeriasEventoCon*>(w);
                     ASSERT_NE(t, nullptr);
                     drive(t);
                 });
    }
    QStringList paginas(TfrmLancamentoFeriasEventoCon* t)
    {
        QStringList nomes;
        for (int i = 0; i < 3; ++i) {
            const int k = t->PageControl->indexOf(t->TabSheetCalculoMes[i]);
            if (t->PageControl->isTabVisible(k))
                nomes << t->PageControl->tabText(k);
        }
        return nomes;
    }
    QStringList movimentos()
    {
        vcl::Transaction tr(db());
        tr.setReadOnly(true);
        vcl::Query q(tr, u("select SEQUENCIA || '|' || DATA_REF from FP_MOVIMENTO where ID_TP_PAGAMENTO = 1094 "
                           "order by SEQUENCIA"));
        q.open();
        QStringList l;
        while (q.next())
            l << q.value(0).toString();
        return l;
    }

    qint64 periodo = 0, fgts13 = 0;
};

// A new enjoyment opens with the averages ticked and the calculation taking them; its dates
// calculate it; OK stores it with sequence 1, and a second enjoyment of the period with 2, each
// with its own movement.
TEST_F(LancamentoFeriasEventoConTest, twoEnjoymentsOfAPeriodEachWithItsMovement)
{
    periodosDeFerias([&](TfrmLancamentoFeriasPeriodoAquisitivo* p) {
        novoGozo(p, [&](TfrmLancamentoFeriasEventoCon* t) {
            EXPECT_TRUE(t->cbCalcularMedia->isChecked());
            EXPECT_TRUE(t->cbDiscriminarMedia->isChecked());
            EXPECT_FALSE(t->cbOpcaoLicenca->isEnabled());
            EXPECT_TRUE(t->CalculoFerias()->CalcularMedias);
            EXPECT_TRUE(t->CalculoFerias()->DescriminarCalculoMedias);
            datas(t, u("01/07/2024"), u("10/07/2024"));
            EXPECT_TRUE(paginas(t).isEmpty());
            EXPECT_EQ(t->Critica->QuantidadeErros(), 0) << qPrintable(t->Critica->Erros().fieldByName(u("OCORRENCIA")).asString());
            EXPECT_TRUE(t->lblTitulo->text().startsWith(u("Lançamento: Gozo do Período Aquisitivo - 01/02/2023 a 31/01/2024 (")))
                << qPrintable(t->lblTitulo->text());
            t->resize(1024, 768);
            testsupport::GuardaImagem(t, u("h82/ferias_evento.png"));
            teclaOk(t);
        });
        novoGozo(p, [&](TfrmLancamentoFeriasEventoCon* t) {
            datas(t, u("15/07/2024"), u("24/07/2024"));
            teclaOk(t);
        });
    });
    EXPECT_EQ(valor(u("select list(SEQUENCIA_GOZO, ',') from (select SEQUENCIA_GOZO from FP_FUNC_SADE_FERIAS_GOZO "
                      "order by SEQUENCIA_GOZO)")).toString(),
              u("1,2"));
    EXPECT_EQ(movimentos(), QStringList({u("1|2024-07-01"), u("2|2024-07-15")}));
}

// Months of the enjoyment: one page per month when it spans two or three; collective vacations
// enable the licence; a date that is not a date empties its editor.
TEST_F(LancamentoFeriasEventoConTest, monthlyPagesOptionsAndDates)
{
    periodosDeFerias([&](TfrmLancamentoFeriasPeriodoAquisitivo* p) {
        novoGozo(p, [&](TfrmLancamentoFeriasEventoCon* t) {
            datas(t, u("20/07/2024"), u("18/08/2024"));
            EXPECT_EQ(paginas(t), QStringList({u("Julho"), u("Agosto")}));
            t->resize(1024, 768);
            t->PageControl->setCurrentWidget(t->TabSheetCalculoMes[1]);
            testsupport::GuardaImagem(t, u("h82/ferias_mes.png"));

            clica(t->cbFeriasColetivas);
            EXPECT_TRUE(t->cbOpcaoLicenca->isEnabled());
            EXPECT_TRUE(t->CalculoFerias()->FeriasColetivas);
            clica(t->cbFeriasColetivas);
            EXPECT_FALSE(t->cbOpcaoLicenca->isEnabled());

            digita(t->dedtFimGozo, u("31/02/2024"));
            tecla(t, Qt::Key_Tab);
            EXPECT_FALSE(t->dedtFimGozo->date().isValid());
            EXPECT_EQ(t->CalculoFerias()->DataFimReferencia.date(), QDate(2024, 8, 18));
            // typed dates are not left without a question: No stays, Yes leaves
            mensagens().limpar();
            QTest::keyClick(t, Qt::Key_Escape);
            EXPECT_TRUE(t->isVisible());
            mensagens().responder(mbYes);
            QTest::keyClick(t, Qt::Key_Escape);
            EXPECT_EQ(mensagens().textos(), QStringList(2, u("O calculo foi alterado!\rDeseja mesmo cancelar?")));
        });
    });
    // the cancelled enjoyment left nothing
    EXPECT_EQ(conta(u("select count(*) from FP_FUNC_SADE_FERIAS_GOZO")), 0);
    EXPECT_EQ(conta(u("select count(*) from FP_FUNCIONARIO_SADE_FERIAS")), 1);
}

// A payroll stored in the enjoyment's month by another clerk after the screen calculated: OK names
// it and keeps it, stores nothing, keeps the screen open and ends the transaction OK began. With
// the payroll gone, OK meets the person's payroll stored twice since the screen calculated (the
// payroll and its removal) and asks, as after any other clerk's store, to read it again; Yes opens
// the screen again with the dates typed, on what is stored now, and its OK stores the vacation.
TEST_F(LancamentoFeriasEventoConTest, aPayrollOfTheEnjoymentsMonthIsNamedAndKept)
{
    std::shared_ptr<bool> reaberta;
    QStringList reabertas;
    int errosReaberta = -1;
    periodosDeFerias([&](TfrmLancamentoFeriasPeriodoAquisitivo* p) {
        novoGozo(p, [&](TfrmLancamentoFeriasEventoCon* t) {
            datas(t, u("01/07/2024"), u("10/07/2024"));
            executa(u("insert into FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF) "
                      "values (901, :F, 1090, '1', 'N', '2024-07-01')"),
                    {{"F", ana}});
            mensagens().limpar();
            teclaOk(t);
            EXPECT_TRUE(t->isVisible());
            ASSERT_TRUE(t->Transacao);
            EXPECT_FALSE(t->Transacao->isActive());
            EXPECT_EQ(mensagens().textos(), QStringList({u("Os seguintes calculos estão gravados e pagam dias destas férias:"
                                                           "\r\r  - MENSAL Ref: 07/2024\r\rExclua-os antes de gravar as "
                                                           "férias e calcule-os de novo depois delas.")}));
            EXPECT_EQ(conta(u("select count(*) from FP_MOVIMENTO where ID = 901")), 1);
            EXPECT_EQ(conta(u("select count(*) from FP_FUNC_SADE_FERIAS_GOZO")), 0);
            t->resize(1024, 768);
            testsupport::GuardaImagem(t, u("ferias-recusada-pela-folha.png"));
            executa(u("delete from FP_MOVIMENTO where ID = 901"));
            mensagens().limpar();
            reaberta = okRecusado(t, [&](TfrmPadraoLancamentoEventoCon* denovo) {
                auto* t2 = qobject_cast<TfrmLancamentoFeriasEventoCon*>(denovo);
                ASSERT_NE(t2, nullptr);
                reabertas = QStringList{t2->dedtInicioGozo->text(), t2->dedtFimGozo->text()};
                errosReaberta = t2->Critica->QuantidadeErros();
                t2->resize(1024, 768);
                testsupport::GuardaImagem(t2, u("ferias-reaberta-sem-a-folha.png"));
                teclaOk(t2);
                EXPECT_FALSE(t2->isVisible()) << mensagens().textos().join(u("##")).toStdString();
            });
        });
    });
    ASSERT_TRUE(reaberta && *reaberta) << "the screen did not open again: "
                                       << mensagens().textos().join(u("##")).toStdString();
    EXPECT_EQ(mensagens().textos(), QStringList({u("Registro não encontrado ou alterado por outro usuário.\nDeseja "
                                                   "recarregar o registro ? Os lançamentos digitados serão mantidos.")}));
    EXPECT_EQ(reabertas, (QStringList{u("01/07/2024"), u("10/07/2024")}));
    EXPECT_EQ(errosReaberta, 0);
    EXPECT_EQ(movimentos(), QStringList({u("1|2024-07-01")}));
    EXPECT_EQ(conta(u("select count(*) from FP_FUNC_SADE_FERIAS_GOZO")), 1);
}

// A stored enjoyment opens with its dates, payment date and the options it was calculated and
// stored with, over its stored movement; OK stores it again under its own sequence.
TEST_F(LancamentoFeriasEventoConTest, aStoredEnjoymentOpensWithWhatWasStored)
{
    periodosDeFerias([&](TfrmLancamentoFeriasPeriodoAquisitivo* p) {
        novoGozo(p, [&](TfrmLancamentoFeriasEventoCon* t) {
            datas(t, u("01/07/2024"), u("10/07/2024"));
            clica(t->cbDiscriminarMedia);
            EXPECT_FALSE(t->CalculoFerias()->DescriminarCalculoMedias);
            clica(t->cbFeriasColetivas);
            escolhe(t->cbOpcaoLicenca, u("Licença no pagamento das férias"));
            EXPECT_EQ(t->CalculoFerias()->FeriasColetivasTipoLicencaRemunerada, 2);
            teclaOk(t);
        });
        editaGozo(p, [&](TfrmLancamentoFeriasEventoCon* t) {
                     EXPECT_EQ(t->dedtInicioGozo->date(), QDate(2024, 7, 1));
                     EXPECT_EQ(t->dedtFimGozo->date(), QDate(2024, 7, 10));
                     EXPECT_TRUE(t->cbCalcularMedia->isChecked());
                     EXPECT_FALSE(t->cbDiscriminarMedia->isChecked());
                     EXPECT_TRUE(t->cbFeriasColetivas->isChecked());
                     EXPECT_TRUE(t->cbOpcaoLicenca->isEnabled());
                     EXPECT_EQ(t->cbOpcaoLicenca->currentIndex(), 1);
                     EXPECT_GT(t->cdsCalculo.recordCount(), 0);
                     teclaOk(t);
                     EXPECT_FALSE(t->isVisible());
                 });
    });
    EXPECT_EQ(valor(u("select MEDIA_CALCULAR || MEDIA_DISCRIMINAR || COLETIVA || COLETIVA_TIPO_LIC_REMUN || "
                      "SEQUENCIA_GOZO from FP_FUNC_SADE_FERIAS_GOZO")).toString(),
              u("SNS21"));
    EXPECT_EQ(movimentos(), QStringList({u("1|2024-07-01")}));
}

// The payment date the clerk types is the date paid: stored in the movement as typed, shown again
// when the enjoyment opens, and said by an alert when it is later than the law's two days before
// the start (CLT art. 145). Monday 01/07/2024: the proposal is Friday 28/06.
TEST_F(LancamentoFeriasEventoConTest, theTypedPaymentDateIsStoredAndALateOneIsSaid)
{
    const auto pagamento = [&] {
        return valor(u("select DATAPAGAMENTO from FP_MOVIMENTO where ID_TP_PAGAMENTO = 1094")).toDate();
    };
    const auto alertaDoPrazo = [](TfrmLancamentoFeriasEventoCon* t) {
        vcl::RecordSet& a = t->Critica->Alertas();
        for (int i = 0; i < a.recordCount(); ++i) {
            a.moveTo(i);
            if (a.fieldByName(u("OCORRENCIA")).asString().contains(u("CLT art. 145")))
                return a.fieldByName(u("OCORRENCIA")).asString();
        }
        return QString();
    };
    const auto digitaPagamento = [&](TfrmLancamentoFeriasEventoCon* t, const QString& data) {
        digita(t->dedtDataPagamento, data);
        tecla(t, Qt::Key_Tab);
        EXPECT_EQ(t->dedtDataPagamento->date(), QDate::fromString(data, u("dd/MM/yyyy")));
    };
    periodosDeFerias([&](TfrmLancamentoFeriasPeriodoAquisitivo* p) {
        novoGozo(p, [&](TfrmLancamentoFeriasEventoCon* t) {
            datas(t, u("01/07/2024"), u("10/07/2024"));
            EXPECT_EQ(t->dedtDataPagamento->date(), QDate(2024, 6, 28));
            digitaPagamento(t, u("26/06/2024"));
            EXPECT_EQ(t->CalculoFerias()->DataPagamento.date(), QDate(2024, 6, 26));
            EXPECT_TRUE(alertaDoPrazo(t).isEmpty());
            teclaOk(t);
        });
        EXPECT_EQ(pagamento(), QDate(2024, 6, 26));

        editaGozo(p, [&](TfrmLancamentoFeriasEventoCon* t) {
                     EXPECT_EQ(t->dedtDataPagamento->date(), QDate(2024, 6, 26));
                     // an option changed checks the enjoyment again: the date typed stays
                     clica(t->cbAbonoPecuniario);
                     clica(t->cbAbonoPecuniario);
                     EXPECT_EQ(t->CalculoFerias()->DataPagamento.date(), QDate(2024, 6, 26));
                     digitaPagamento(t, u("01/07/2024"));
                     const QString alerta = alertaDoPrazo(t);
                     EXPECT_TRUE(alerta.endsWith(u("\rPagamento das férias em 01/07/2024, depois do prazo da CLT art. 145 "
                                                   "(até 29/06/2024, dois dias antes do início do gozo).")))
                         << qPrintable(alerta);
                     t->resize(1024, 768);
                     testsupport::GuardaImagem(t, u("h185a-ferias-pagamento.png"));
                     teclaOk(t);
                     EXPECT_FALSE(t->isVisible());
                 });
        editaGozo(p, [&](TfrmLancamentoFeriasEventoCon* t) {
                     EXPECT_EQ(t->dedtDataPagamento->date(), QDate(2024, 7, 1));
                     // emptied, the proposal comes back
                     digita(t->dedtDataPagamento, QString());
                     QTest::keyClick(t->dedtDataPagamento, Qt::Key_Delete);
                     tecla(t, Qt::Key_Tab);
                     EXPECT_EQ(t->dedtDataPagamento->date(), QDate(2024, 6, 28));
                     mensagens().responder(mbYes);
                     QTest::keyClick(t, Qt::Key_Escape);
                 });
    });
    EXPECT_EQ(pagamento(), QDate(2024, 7, 1));
}

// The screen of a new enjoyment opens whole on the screen: its dates and options uncut.
TEST_F(LancamentoFeriasEventoConTest, opensWholeOnTheScreen)
{
    periodosDeFerias([&](TfrmLancamentoFeriasPeriodoAquisitivo* p) {
        novoGozo(p, [&](TfrmLancamentoFeriasEventoCon* t) {
            EXPECT_TRUE(testsupport::InteiraNaTela(t, u("TfrmLancamentoFeriasEventoCon")));
            mensagens().responder(mbYes);
            QTest::keyClick(t, Qt::Key_Escape);
        });
    });
}

// A period whose days were all enjoyed leads straight to the proposal of the next one.
TEST_F(LancamentoFeriasEventoConTest, noDaysLeftProposesTheNextPeriod)
{
    executa(u("insert into FP_FUNC_SADE_FERIAS_GOZO (ID_FERIAS, GOZO_INI, GOZO_FIM, DIAS_PAGOS, ABONO_PECUNIARIO, "
              "SEQUENCIA_GOZO, ATIVO) values (:P, '2024-03-01', '2024-03-30', 30, 'N', 1, 'S')"),
            {{"P", periodo}});
    bool proposto = false;
    periodosDeFerias([&](TfrmLancamentoFeriasPeriodoAquisitivo* p) {
        comModal([&] { clica(p->btnPagarFerias); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmLancamentoFeriasPeriodoAquisitivoCAD*>(w);
                     ASSERT_NE(d, nullptr);
                     proposto = true;
                     EXPECT_EQ(d->PERIODO_AQUIS_INI->date(), QDate(2024, 2, 1));
                     EXPECT_EQ(d->PERIODO_AQUIS_FIM->date(), QDate(2025, 1, 31));
                     QTest::keyClick(d, Qt::Key_Escape);
                 });
    });
    EXPECT_TRUE(proposto);
    EXPECT_EQ(conta(u("select count(*) from FP_FUNCIONARIO_SADE_FERIAS")), 1);
}

// "&Outro Funcionário" opens the periods of the employee picked in the lookup.
TEST_F(LancamentoFeriasEventoConTest, anotherEmployeeFromTheLookup)
{
    auto* f = abre<TfrmLancamentoFerias>(u("TfrmLancamentoFerias"));
    ASSERT_NE(f, nullptr);
    bool visto = false;
    QString titulo;
    int periodos = -1;
    agendaModal<TfrmLancamentoFeriasPeriodoAquisitivo>(visto, [&](TfrmLancamentoFeriasPeriodoAquisitivo* p) {
        titulo = p->lblFuncionario->text();
        periodos = p->cxGrid->topLevelItemCount();
        QTest::keyClick(p, Qt::Key_Escape);
    });
    consulta([&] { clica(f->bbtnOutro); }, u("00001"));
    EXPECT_TRUE(visto);
    EXPECT_EQ(titulo, u("00001 - ANA"));
    EXPECT_EQ(periodos, 1);
    f->close();
}

// Another user storing the same vacation: Yes tries again, No gives up and the screen stays open;
// the transaction OK began is rolled back, so nothing of the enjoyment stays and the other user's
// row can be written.
TEST_F(LancamentoFeriasEventoConTest, aLockedMovementAsksToTryAgainAndRollsBack)
{
    vcl::Transaction outro(db());
    // the other user's enjoyment and its payment, not committed yet
    vcl::Query gozo(outro, u("insert into FP_FUNC_SADE_FERIAS_GOZO (ID, ID_FERIAS, GOZO_INI, GOZO_FIM, SEQUENCIA_GOZO, "
                             "ATIVO) values (9201, (select min(ID) from FP_FUNCIONARIO_SADE_FERIAS where ID_FUNC_SADE = :F), "
                             "'2024-07-01', '2024-07-10', 1, 'S')"));
    gozo.setParam(u("F"), ana);
    gozo.execute();
    vcl::Query q(outro, u("insert into FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF) "
                          "values (9200, :F, 1094, '1', 'N', '2024-07-01')"));
    q.setParam(u("F"), ana);
    q.execute();
    periodosDeFerias([&](TfrmLancamentoFeriasPeriodoAquisitivo* p) {
        novoGozo(p, [&](TfrmLancamentoFeriasEventoCon* t) {
            datas(t, u("01/07/2024"), u("10/07/2024"));
            mensagens().limpar();
            mensagens().responder(mbYes);
            mensagens().responder(mbNo);
            teclaOk(t);
            EXPECT_TRUE(t->isVisible());
            ASSERT_EQ(mensagens().mostradas().size(), 2u) << qPrintable(mensagens().textos().join(u("|")));
            for (const TMensagem& m : mensagens().mostradas())
                EXPECT_EQ(m.text, u("Outro usuário está modificando o calculo!\rDeseja tentar novamente?"));
            QTest::keyClick(t, Qt::Key_Escape);
            if (t->isVisible()) {
                mensagens().responder(mbYes);
                QTest::keyClick(t, Qt::Key_Escape);
            }
        });
    });
    outro.commit();
    // the other user's alone
    EXPECT_EQ(conta(u("select count(*) from FP_FUNC_SADE_FERIAS_GOZO where ID <> 9201")), 0);
    EXPECT_EQ(movimentos(), QStringList({u("1|2024-07-01")}));
    EXPECT_EQ(conta(u("select count(*) from FP_MOVIMENTO where ID = 9200")), 1);
}

}  // namespace
