// The batch calculation as the clerk runs it: open "Calculo" by its registered name, choose the
// company, month, kind and employees, press "&Calcular"; the movement of each employee is stored,
// the counters count employees, and a run that logged something offers its log as a tree.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QDateEdit>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "../engine/FolhaDeTeste.h"
#include "calculo/UnitHoje.h"
#include "UnitTreeComboEmpresas.h"
#include "controls/DBControls.h"
#include "controls/FieldLink.h"
#include "controls/MonthEdit.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "impressao/UnitImpressao.h"
#include "screens/UnitCalculo.h"
#include "screens/UnitCalculoLogView.h"
#include "screens/UnitCalculoProcesso.h"
#include "screens/UnitCalculoSimples.h"
#include "support/CalculoTela.h"
#include "support/FormNaTela.h"

#include <memory>

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class CalculoSimplesTest : public testsupport::CalculoTelaTest {
protected:
    void SetUp() override
    {
        CalculoTelaTest::SetUp();
        empresa = testefolha::empresaDaFolha(db(), QStringLiteral("0001"));
        testefolha::eventosDoMensal(db());
        for (int i = 1; i <= 3; ++i) {
            const qint64 id = testsupport::insereFuncionario(db(), empresa, QStringLiteral("0000%1").arg(i),
                                                             QStringLiteral("PESSOA %1").arg(i));
            executa(QStringLiteral("update FP_FUNCIONARIO_SADE set DATA_ADMISSAO = '2001-02-01' where ID = :ID"),
                    {{"ID", id}});
            testefolha::salarioDoFuncionario(db(), id, "2001-02-01", QByteArray::number(1000 * i).append(".00").constData(),
                                             "1");
            ids.push_back(id);
        }
    }

    // The form on the month with the company chosen and the employees ticked.
    TfrmCalculoSimples* abreNoMes(const QDate& mes, const QStringList& codigos = {"00001", "00002", "00003"})
    {
        return abreCalculo(QStringLiteral("0001"), mes, codigos);
    }
    static void clica(QAbstractButton* b)
    {
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
    }
    // The stored net pay of each employee for the kind and month ("-": nothing stored).
    std::string liquidos(const QDate& mes, int tipo = 1090, const char* complemento = "N")
    {
        QStringList l;
        for (qint64 id : ids)
            l << valor(QStringLiteral("select coalesce(sum(e.VALOR), '-') from FP_MOVIMENTO m join FP_MOVIMENTO_EVENTOS e "
                                      "on e.ID_MOVIMENTO = m.ID join FP_EVENTOS_SISTEMA_CONFIG s on s.IDEVENTO = "
                                      "e.ID_EVENTO and s.IDEVENTOSISTEMA = 4750 where m.ID_FUNC_SADE = :F and m.DATA_REF "
                                      "= :R and m.ID_TP_PAGAMENTO = :T and m.COMPLEMENTO = :C"),
                         {{"F", id}, {"R", mes}, {"T", tipo}, {"C", complemento}})
                     .toString();
        return l.join(QLatin1Char(' ')).toStdString();
    }
    // The tree, one line per node, indented by two blanks a level.
    static std::string arvore(QTreeWidget* t)
    {
        QStringList linhas;
        std::function<void(QTreeWidgetItem*, int)> desce = [&](QTreeWidgetItem* i, int nivel) {
            linhas << QString(nivel * 2, QLatin1Char(' ')) + i->text(0).replace(QLatin1Char('\n'), QLatin1Char('|'));
            for (int c = 0; c < i->childCount(); ++c)
                desce(i->child(c), nivel + 1);
        };
        for (int i = 0; i < t->topLevelItemCount(); ++i)
            desce(t->topLevelItem(i), 0);
        return linhas.join(QLatin1Char('\n')).toStdString();
    }

    // The 13th's run of December for PESSOA 1 and 2, the log's question answered Yes.
    bool decimoDeDezembro()
    {
        TfrmCalculoSimples* f = abreNoMes(QDate(2024, 12, 1), {"00001", "00002"});
        if (!f)
            return false;
        clica(f->cb13Sal);
        mensagens().responder(mbYes);
        calcula(f);
        return true;
    }

    qint64 empresa = 0;
    std::vector<qint64> ids;
};

// The kind boxes: the clicked one alone is checked, the sequences and the 13th-salary options
// follow it, and the complement box turns each kind into its complement.
TEST_F(CalculoSimplesTest, theKindBoxesAreExclusiveAndSetSequencesAndComplements)
{
    auto* f = abre<TfrmCalculoSimples>(QStringLiteral("TfrmCalculoSimples"));
    ASSERT_NE(f, nullptr);
    testsupport::GuardaImagem(f, QStringLiteral("i71/calculo-simples.png"));
    EXPECT_TRUE(f->cbMensal->isChecked());
    EXPECT_FALSE(f->dtRef->isVisible());
    EXPECT_EQ(f->dteMesRef->date(), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
    EXPECT_EQ(f->dtePagamento->date(), f->dteMesRef->date().addMonths(1).addDays(-1));
    EXPECT_TRUE(f->CheckBoxRecalcular->isChecked());
    struct Caso {
        vcl::DBCheckBox* caixa;
        int sequencias;
        bool sequenciaLivre;
        bool decimo;
        TTipoPagamento tipo, complemento;
    };
    const Caso casos[] = {
        {f->cbSemanal, 6, true, false, tpSemanal, tpComplementoSemanal},
        {f->cbQuinzenal, 2, true, false, tpQuinzenal, tpComplementoQuinzenal},
        {f->cbAdiantamento, 9, false, false, tpAdiantamento, tpComplementoAdiantamento},
        {f->cb13Sal, 9, false, true, tp13Salario, tpComplemento13Salario},
        {f->cbAvulsa, 9, false, false, tpAvulso, tpComplementoAvulso},
        {f->cbMensal, 9, false, false, tpMensal, tpComplementoMensal},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.caixa->objectName().toStdString());
        clica(k.caixa);
        clica(k.caixa);  // a second click leaves it checked
        for (vcl::DBCheckBox* c : {f->cbAdiantamento, f->cbMensal, f->cbSemanal, f->cbQuinzenal, f->cbAvulsa, f->cb13Sal})
            EXPECT_EQ(c->isChecked(), c == k.caixa) << c->objectName().toStdString();
        EXPECT_EQ(f->cbSequencia->count(), k.sequencias);
        EXPECT_EQ(f->cbSequencia->currentText(), "1");
        EXPECT_EQ(f->cbSequencia->isEnabled(), k.sequenciaLivre);
        EXPECT_EQ(f->GBox13Sal->isEnabled(), k.decimo);
        EXPECT_EQ(f->TipoDoCalculo(), k.tipo);
        clica(f->cbComplemento);
        EXPECT_EQ(f->TipoDoCalculo(), k.complemento);
        clica(f->cbComplemento);
    }
    clica(f->cb13Sal);
    clica(f->RG13SalarioParcelas->button(1));
    EXPECT_EQ(f->Sequencia(), 2);
    EXPECT_EQ(f->cbSequencia->currentText(), "2");
    clica(f->RGCalcularMedia->button(0));
    EXPECT_TRUE(f->RGDiscriminarMedia->isEnabled());
    clica(f->RGCalcularMedia->button(1));
    EXPECT_FALSE(f->RGDiscriminarMedia->isEnabled());
    EXPECT_EQ(f->RGDiscriminarMedia->itemIndex(), 1);
    testsupport::GuardaImagem(f, QStringLiteral("i71/calculo-simples-13.png"));
}

// The payment date lies between the first day of the month and the last of the next one.
TEST_F(CalculoSimplesTest, thePaymentDateWithinTheMonthAndTheNext)
{
    struct Caso {
        QDate pagamento;
        bool aceita;
    };
    const Caso casos[] = {{QDate(2009, 12, 31), false}, {QDate(2010, 1, 1), true},
                          {QDate(2010, 2, 28), true},   {QDate(2010, 3, 1), false}};
    TfrmCalculoSimples* f = abreNoMes(QDate(2010, 1, 1));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->dtePagamento->date(), QDate(2010, 1, 31));
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.pagamento.toString(Qt::ISODate).toStdString());
        executa(QStringLiteral("delete from FP_MOVIMENTO"));
        mensagens().limpar();
        f->dtePagamento->setDate(k.pagamento);
        calcula(f);
        const bool recusada = mensagens().textos().contains(s("Data de pagamento inválida!"));
        EXPECT_EQ(recusada, !k.aceita);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_MOVIMENTO")), k.aceita ? 3 : 0);
        if (recusada) {
            EXPECT_EQ(QApplication::focusWidget(), f->dtePagamento);
        }
    }
}

// A monthly run stores every employee's movement and, with nothing logged, asks nothing; run
// again without reprocessing, each employee is skipped with an alert, the counters say so and
// the log shows company, employee and alert.
TEST_F(CalculoSimplesTest, aMonthlyRunAndTheLogOfTheSkipped)
{
    TfrmCalculoSimples* f = abreNoMes(QDate(2024, 6, 1));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->dtePagamento->date(), QDate(2024, 6, 30));
    calcula(f);
    EXPECT_EQ(liquidos(QDate(2024, 6, 1)), "1000.00 2000.00 3000.00");
    // nothing logged: no log to offer, the count of who was calculated instead
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, s("Cálculo concluído: 3 de 3 funcionários calculados."));
    EXPECT_EQ(mensagens().mostradas()[0].icon, TMsgIcone::Informacao);
    EXPECT_EQ(critica(), nullptr);

    // the counters as the end of the run's question finds them
    auto contadores = std::make_shared<QString>();
    SetMensagemHandler([contadores](const TMensagem& m) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TfrmCalculoProcesso*>(w)) {
                *contadores = QStringLiteral("%1 %2 %3 %4 %5")
                                  .arg(d->lblCalculados->text(), d->lblTotal->text(), d->lblErrorCount->text(),
                                       d->lblAlertCount->text())
                                  .arg(d->ProgressBar->value());
                testsupport::GuardaImagem(d, QStringLiteral("i71/calculando.png"));
            }
        *contadores += QStringLiteral(" | ") + m.caption + QStringLiteral(": ") + m.text;
        return int(mbYes);
    });
    clica(f->CheckBoxRecalcular);
    executa(QStringLiteral("update FP_FUNCIONARIO_SADE_SALARIO set VALOR = VALOR + 500"));
    calcula(f);
    ClearMensagemHandler();
    EXPECT_EQ(liquidos(QDate(2024, 6, 1)), "1000.00 2000.00 3000.00");
    EXPECT_EQ(contadores->toStdString(),
              "0 3 0 3 3 | Atenção: Ocorreram alertas no calculo, deseja visualizar a crítica?");

    TfrmCalculoLogView* v = critica();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), s("Crítica do calculo: Mensal - Ref: junho/2024"));
    const std::string alerta = "      Já existe calculo do funcionário e não foi substituido!";
    EXPECT_EQ(arvore(v->dxMasterView), "0001 - EMPRESA TESTE LTDA\n"
                                       "  00001 - PESSOA 1\n    Alertas\n" + alerta + "\n"
                                       "  00002 - PESSOA 2\n    Alertas\n" + alerta + "\n"
                                       "  00003 - PESSOA 3\n    Alertas\n" + alerta);
    testsupport::GuardaImagem(v, QStringLiteral("i71/critica-alertas.png"));
    v->dxMasterView->setCurrentItem(v->dxMasterView->topLevelItem(0)->child(1));
    v->Copiarparareadetransferncia1Click();
    EXPECT_EQ(QApplication::clipboard()->text(), "00002 - PESSOA 2\r");
}

// June's payroll, paid on 30/06/2024, then a raise of 500,00 typed from before June and June
// calculated again with "Reprocessar os que estão calculados": once the payment date passed
// (today 10/07/2024) each person's June is refused in the log naming the payment and stays as it
// was paid; before it (today 20/06/2024) the unpaid payroll is calculated again on the raise.
TEST_F(CalculoSimplesTest, aPaidMonthCalculatedAgainIsRefusedNamingThePayment)
{
    const auto recusa = [](const char* nome) {
        return s("Calculo: O cálculo Mensal de 06/2024 de %1 foi pago em 30/06/2024 e não é calculado de novo: um "
                 "pagamento feito fica como foi pago.")
            .arg(s(nome))
            .toStdString();
    };
    const struct {
        const char* nome;
        QDate hoje;
        const char* liquidos;
        std::string critica;
    } casos[] = {
        {"paid", QDate(2024, 7, 10), "1000.00 2000.00 3000.00",
         recusa("PESSOA 1") + "|" + recusa("PESSOA 2") + "|" + recusa("PESSOA 3")},
        {"not yet paid", QDate(2024, 6, 20), "1500.00 2500.00 3500.00", ""},
    };
    struct TDevolveHoje {
        ~TDevolveHoje() { FixaHoje(QDate()); }
    } devolve;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        FixaHoje(k.hoje);
        TfrmCalculoSimples* f = abreNoMes(QDate(2024, 6, 1));
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->CheckBoxRecalcular->text(), s("Reprocessar os que estão calculados"));
        ASSERT_TRUE(f->CheckBoxRecalcular->isChecked());
        calcula(f);
        const QString movimentos = valor(QStringLiteral("select list(ID, ' ') from FP_MOVIMENTO")).toString();
        EXPECT_EQ(liquidos(QDate(2024, 6, 1)), "1000.00 2000.00 3000.00");
        executa(QStringLiteral("update FP_FUNCIONARIO_SADE_SALARIO set VALOR = VALOR + 500"));
        mensagens().limpar();
        mensagens().responder(mbYes);
        calcula(f);
        EXPECT_EQ(liquidos(QDate(2024, 6, 1)), k.liquidos);
        EXPECT_EQ(mensagensDaCritica(), k.critica);
        if (!k.critica.empty()) {
            EXPECT_EQ(valor(QStringLiteral("select list(ID, ' ') from FP_MOVIMENTO")).toString(), movimentos);
        }
        f->close();
        executa(QStringLiteral("delete from FP_MOVIMENTO"));
        executa(QStringLiteral("update FP_FUNCIONARIO_SADE_SALARIO set VALOR = VALOR - 500"));
        mensagens().limpar();
    }
}

// PESSOA 1, dismissed on 20 June, had her overtime's base changed to the balance of salary, which
// only her termination pays: the launched hours give nothing in June's payroll, and the run's log
// says which launch and why, under her; PESSOA 2's overtime on the contractual salary is paid. Both
// count as calculated.
TEST_F(CalculoSimplesTest, aLaunchThatGivesNothingIsSaidUnderItsEmployee)
{
    const qint64 saldo = testefolha::eventoDaClasse(db(), "3650", '1');
    testefolha::eventoDoSistema(db(), 3650, saldo);
    const qint64 horas = testsupport::insereEvento(db(), QStringLiteral("0010"), QStringLiteral("HORAS EXTRAS 50%"));
    const qint64 horasDeBia = testsupport::insereEvento(db(), QStringLiteral("0011"), QStringLiteral("HORAS EXTRAS 100%"));
    executa(QStringLiteral("update FP_EVENTOS set CLASSE = '1', TIPO = 'H', INDICE = 1.5 where ID in (:A, :B)"),
            {{"A", horas}, {"B", horasDeBia}});
    executa(QStringLiteral("insert into FP_EVENTOS_COMPOSICAO (ID_EVENTOS, ID_EVENTOS_COMPOSICAO, SINAL) values (:E, :S, 1)"),
            {{"E", horas}, {"S", saldo}});
    executa(QStringLiteral("insert into FP_EVENTOS_COMPOSICAO (ID_EVENTOS, ID_EVENTOS_COMPOSICAO, SINAL) values (:E, "
                           "(select IDEVENTO from FP_EVENTOS_SISTEMA_CONFIG where IDEVENTOSISTEMA = 1950), 1)"),
            {{"E", horasDeBia}});
    executa(QStringLiteral("update FP_FUNCIONARIO_SADE set DATA_DESLIGAMENTO = '2024-06-20' where ID = :ID"), {{"ID", ids[0]}});
    for (auto [funcionario, evento] : {std::pair{ids[0], horas}, std::pair{ids[1], horasDeBia}})
        testsupport::insereLancamento(db(), funcionario, 1090, "1", "N",
                                      QDate(2024, 6, 1), {{QVariant(), evento, QVariant::fromValue(vcl::Currency::fromInt(10)),
                                                           QVariant()}});

    TfrmCalculoSimples* f = abreNoMes(QDate(2024, 6, 1), {"00001", "00002"});
    ASSERT_NE(f, nullptr);
    auto contadores = std::make_shared<QString>();
    SetMensagemHandler([contadores](const TMensagem& m) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TfrmCalculoProcesso*>(w))
                *contadores = d->lblCalculados->text() + u'/' + d->lblTotal->text() + u' ' + d->lblAlertCount->text();
        *contadores += QStringLiteral(" | ") + m.text;
        return int(mbYes);
    });
    calcula(f);
    ClearMensagemHandler();
    EXPECT_EQ(contadores->toStdString(), "2/2 1 | Ocorreram alertas no calculo, deseja visualizar a crítica?");
    TfrmCalculoLogView* v = critica();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(arvore(v->dxMasterView),
              "0001 - EMPRESA TESTE LTDA\n"
              "  00001 - PESSOA 1\n    Alertas\n"
              "      Mensal (Ref:06/2024 Seq:1)|O lançamento do evento 0010 - HORAS EXTRAS 50% não gerou valor: nenhum "
              "evento da sua base (3650 - EVENTO 3650) faz parte deste cálculo.");
    testsupport::GuardaImagem(v, QStringLiteral("h160c/critica-lancamento.png"));
    v->close();
    // the stored movements: BIA's hours paid, ANA's not
    const auto pago = [&](qint64 funcionario, qint64 evento) {
        return conta(QStringLiteral("select count(*) from FP_MOVIMENTO m join FP_MOVIMENTO_EVENTOS e on e.ID_MOVIMENTO = "
                                    "m.ID where m.ID_FUNC_SADE = :F and e.ID_EVENTO = :E and e.VALOR > 0"),
                     {{"F", funcionario}, {"E", evento}});
    };
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_MOVIMENTO")), 2);
    EXPECT_EQ(pago(ids[0], horas), 0);
    EXPECT_EQ(pago(ids[1], horasDeBia), 1);
}

// Employees whose salary is their job title's, which has none, in the 13th's run: one error per
// employee, nothing stored, and the errors' question; the tree holds each employee's error under
// "Erros".
TEST_F(CalculoSimplesTest, errorsAskFirstAndShowUnderEachEmployee)
{
    for (int i : {0, 1})
        executa(QStringLiteral("update FP_FUNCIONARIO_SADE_SALARIO set ORIGEM_SALARIO = '2', VALOR = null where "
                               "ID_FUNC_SADE = :ID"),
                {{"ID", ids[i]}});
    executa(QStringLiteral("delete from FP_SALARIOS"));
    const QString cargo = valor(QStringLiteral("select c.CODIGO from FP_CARGOS c join FP_FUNCIONARIO_SADE_SALARIO s on "
                                               "s.ID_CARGO = c.ID where s.ID_FUNC_SADE = :F"),
                                {{"F", ids[0]}})
                              .toString()
                              .trimmed();
    ASSERT_TRUE(decimoDeDezembro());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_MOVIMENTO")), 0);
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, s("Ocorreram erros no calculo, deseja visualizar a crítica?"));
    EXPECT_EQ(mensagens().mostradas()[0].icon, TMsgIcone::Erro);
    TfrmCalculoLogView* v = critica();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), s("Crítica do calculo: 13° - Ref: dezembro/2024"));
    QTreeWidgetItem* ana = v->dxMasterView->topLevelItem(0)->child(0);
    ASSERT_EQ(ana->childCount(), 1);
    EXPECT_EQ(ana->child(0)->text(0), "Erros");
    ASSERT_EQ(ana->child(0)->childCount(), 1);
    EXPECT_EQ(ana->child(0)->child(0)->text(0),
              s("13° (Ref:12/2024 Seq:1)\nO cargo %1 não tem salário cadastrado em 31/12/2024: o salário do funcionário "
                "00001 não foi encontrado.")
                  .arg(cargo));
    testsupport::GuardaImagem(v, QStringLiteral("i71/critica-erros.png"));

    // printed: the title, the company, each employee and its error; the tree stays whole
    const QString saida = testDatabase().folder() + QStringLiteral("/critica.txt");
    SetReportOutputFile(saida);
    v->BtnImprimirClick();
    SetReportOutputFile(QString());
    QFile arquivo(saida);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(arquivo.readAll());
    for (const char* linha : {"Crítica do calculo: 13° - Ref: dezembro/2024", "0001 - EMPRESA TESTE LTDA",
                              "00001 - PESSOA 1", "00002 - PESSOA 2", "não tem salário cadastrado"})
        EXPECT_TRUE(texto.contains(s(linha))) << linha << "\n" << texto.toStdString();
    EXPECT_EQ(texto.count(s("não tem salário cadastrado")), 2);
    EXPECT_EQ(v->dxMasterView->topLevelItem(0)->childCount(), 2);
}

// Employees dismissed in December, whose 13th salary is their termination's, in the 13th's run: no
// 13th is due of that run, which is said as an alert under each of them, not as an error; nothing
// is stored.
TEST_F(CalculoSimplesTest, theThirteenthOfATerminationsMonthIsAnAlert)
{
    for (int i : {0, 1})
        executa(QStringLiteral("update FP_FUNCIONARIO_SADE set DATA_DESLIGAMENTO = '2024-12-10' where ID = :ID"),
                {{"ID", ids[i]}});
    ASSERT_TRUE(decimoDeDezembro());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_MOVIMENTO")), 0);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Ocorreram alertas no calculo, deseja visualizar a crítica?")});
    TfrmCalculoLogView* v = critica();
    ASSERT_NE(v, nullptr);
    const std::string alerta = "      Calculo: Func/SADE sem direito a 13 Salario - Mes da rescisão.";
    EXPECT_EQ(arvore(v->dxMasterView), "0001 - EMPRESA TESTE LTDA\n"
                                       "  00001 - PESSOA 1\n    Alertas\n" + alerta + "\n"
                                       "  00002 - PESSOA 2\n    Alertas\n" + alerta);
}

// The cost centres of the stored movement of the choice, every value bound.
TEST_F(CalculoSimplesTest, theCostCentresOfTheStoredMovement)
{
    TfrmCalculoSimples* calculo = abreNoMes(QDate(2024, 6, 1));
    ASSERT_NE(calculo, nullptr);
    calcula(calculo);
    auto* f = abre<TfrmCalculo>(QStringLiteral("TfrmCalculo"));
    ASSERT_NE(f, nullptr);
    // its own caption beside the screen that calculates
    EXPECT_EQ(f->windowTitle(), s("Cálculo - Centros de custo do movimento"));
    EXPECT_NE(f->windowTitle(), calculo->windowTitle());
    testsupport::GuardaImagem(f, QStringLiteral("i71/calculo.png"));
    EXPECT_TRUE(f->odTreeComboBoxEmpresasFilas->SelecionaCodigo(QStringLiteral("0001")));
    f->odTreeComboBoxEmpresasFilasChange();
    struct Caso {
        QDate mes;
        int linhas;
    };
    const auto conta = [&] {
        const QString sql = f->SQL_CCusto();
        EXPECT_FALSE(sql.contains(QStringLiteral("2024"))) << sql.toStdString();
        vcl::Transaction tr(db());
        f->PreencheEmpresas(tr);
        vcl::Query q(tr, sql);
        f->set_SQL_CCusto_Condicao().aplica(q);
        q.open();
        int n = 0;
        while (q.next())
            ++n;
        return n;
    };
    for (const Caso& k : {Caso{QDate(2024, 6, 1), 1}, Caso{QDate(2024, 7, 1), 0}}) {
        f->dtRef->setDate(k.mes);
        EXPECT_EQ(conta(), k.linhas);
    }
    // the companies go through the transaction's list: ten thousand more than exist (far more
    // than 32000 characters joined) find the same cost centre
    f->dtRef->setDate(QDate(2024, 6, 1));
    EXPECT_TRUE(f->SQL_CCusto().contains(QStringLiteral("'EMPRESAS'")));
    for (qint64 id = 1000000; id < 1010000; ++id)
        f->EmpresasClientDataSet.push_back({{QStringLiteral("ID_EMPRESA"), id}});
    ASSERT_GT(f->IdsEmpresas().size(), 10000u);
    EXPECT_EQ(conta(), 1);
}

// Opened with a current company, that company is chosen (its employees can be picked at once);
// Tab reads the form as it is laid: the company, the month and payment date, the kinds, the cost
// centres and employees, the options, and "&Calcular" and "&Fechar" last.
TEST_F(CalculoSimplesTest, opensOnTheCurrentCompanyAndTabsInReadingOrder)
{
    SetEmpresaAtual(empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA TESTE LTDA"));
    auto* f = abre<TfrmCalculoSimples>(QStringLiteral("TfrmCalculoSimples"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->odTreeComboBoxEmpresasFilas->codigoEscolhido(), QStringLiteral("0001"));
    EXPECT_EQ(f->ComboEditSelecaoEmpresaFila->fieldText().trimmed(), QStringLiteral("0001"));
    EXPECT_EQ(f->get_Empresa(), empresa);
    escolheFuncionarios(f, {QStringLiteral("00002")});
    EXPECT_EQ(f->FuncionariosClientDataSet.size(), 1u);
    testsupport::GuardaImagem(f, QStringLiteral("h160b/calculo-empresa-atual.png"));

    f->rbSelecaoEmpresa->setFocus();
    QList<QWidget*> ordem{f->focusWidget()};
    ASSERT_EQ(ordem.first(), f->rbSelecaoEmpresa);
    for (int i = 0; i < 40; ++i) {
        tecla(f, Qt::Key_Tab);
        if (f->focusWidget() == ordem.last())
            continue;  // the month's edit takes Tab from its month to its year first
        if (!f->focusWidget() || ordem.contains(f->focusWidget()))
            break;  // round the form
        ordem << f->focusWidget();
    }
    QStringList nomes;
    for (QWidget* w : ordem)
        nomes << w->objectName();
    SCOPED_TRACE(nomes.join(QLatin1Char(' ')).toStdString());
    const auto antes = [&](QWidget* a, QWidget* b) {
        return ordem.contains(a) && ordem.contains(b) && ordem.indexOf(a) < ordem.indexOf(b);
    };
    EXPECT_TRUE(antes(f->rbSelecaoEmpresa, f->ComboEditSelecaoEmpresaFila));
    EXPECT_TRUE(antes(f->ComboEditSelecaoEmpresaFila, f->odTreeComboBoxEmpresasFilas));
    EXPECT_TRUE(antes(f->odTreeComboBoxEmpresasFilas, f->dteMesRef));
    EXPECT_TRUE(antes(f->dteMesRef, f->dtePagamento));
    EXPECT_TRUE(antes(f->dtePagamento, f->cbMensal));
    EXPECT_TRUE(antes(f->cbMensal, f->cbComplemento));
    EXPECT_TRUE(antes(f->cbComplemento, f->ComboEditSelecaoCentroCusto));
    EXPECT_TRUE(antes(f->ComboEditSelecaoCentroCusto, f->ComboEditSelecaoFuncionario));
    EXPECT_TRUE(antes(f->ComboEditSelecaoFuncionario, f->CheckBoxRecalcular));
    EXPECT_TRUE(antes(f->CheckBoxRecalcular, f->CheckBoxGerarComplementoRetroativo));
    EXPECT_TRUE(antes(f->CheckBoxGerarComplementoRetroativo, f->bbtnOkRel));
    EXPECT_EQ(ordem.indexOf(f->bbtnOkRel) + 1, ordem.indexOf(f->bbtnCancelRel));
    EXPECT_EQ(ordem.last(), f->bbtnCancelRel);
    EXPECT_TRUE(semMensagens());
}

// Each option box turns with each Space, from the state it opens in, reached by Tab as the clerk
// reaches it: Space ticks or unticks it, and what the run reads is what it shows.
TEST_F(CalculoSimplesTest, eachOptionBoxTurnsWithEverySpace)
{
    SetEmpresaAtual(empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA TESTE LTDA"));
    auto* f = abre<TfrmCalculoSimples>(QStringLiteral("TfrmCalculoSimples"));
    ASSERT_NE(f, nullptr);
    escolheFuncionarios(f, {QStringLiteral("00001")});
    const QList<vcl::DBCheckBox*> caixas{f->cbComplemento, f->CheckBoxRecalcular, f->CheckBoxGerarComplementoRetroativo};
    QList<vcl::DBCheckBox*> vistas;
    f->rbSelecaoEmpresa->setFocus();
    for (int i = 0; i < 40 && vistas.size() < caixas.size(); ++i) {
        tecla(f, Qt::Key_Tab);
        auto* caixa = qobject_cast<vcl::DBCheckBox*>(f->focusWidget());
        if (!caixas.contains(caixa) || vistas.contains(caixa))
            continue;
        vistas << caixa;
        SCOPED_TRACE(caixa->objectName().toStdString());
        EXPECT_TRUE(caixa->isEnabled());
        const bool aberta = caixa->isChecked();
        for (int vez = 1; vez <= 4; ++vez) {
            tecla(f, Qt::Key_Space);
            EXPECT_EQ(caixa->isChecked(), vez % 2 == 1 ? !aberta : aberta) << "Space " << vez;
            EXPECT_EQ(caixa->link()->field()->asString(), caixa->isChecked() ? "S" : "N") << "Space " << vez;
        }
    }
    EXPECT_EQ(vistas.size(), caixas.size()) << "a box Tab never reached";
    EXPECT_TRUE(semMensagens());
}

// Tab into the company's code selects it whole: a short code typed over "0001" replaces it and
// chooses that company. A code of no company is refused with a message, stays typed with the
// focus on it for its correction, and the company chosen stays, with its employees; an empty code
// leaves no company.
TEST_F(CalculoSimplesTest, aShortCodeReplacesTheChosenOneAndAnUnknownOneIsRefused)
{
    const qint64 outra = testefolha::empresaDaFolha(db(), QStringLiteral("0002"));
    SetEmpresaAtual(empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA TESTE LTDA"));
    auto* f = abre<TfrmCalculoSimples>(QStringLiteral("TfrmCalculoSimples"));
    ASSERT_NE(f, nullptr);
    escolheFuncionarios(f, {QStringLiteral("00002")});
    struct Caso {
        const char* digitado;
        const char* codigo;      // what the edit shows afterwards
        qint64 escolhida;        // its id (-1: none)
        size_t funcionarios;     // the employees still chosen
        const char* mensagem;    // empty: none
    };
    const std::vector<Caso> casos{
        {"7", "7", empresa, 1, "Empresa não cadastrada!"},
        {"2", "0002", outra, 0, ""},
        {"1", "0001", empresa, 0, ""},
        {"9999", "9999", empresa, 0, "Empresa não cadastrada!"},
        {"", "", -1, 0, ""},  // the selected code deleted
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        mensagens().limpar();
        if (f->focusWidget() == f->ComboEditSelecaoEmpresaFila) {
            f->ComboEditSelecaoEmpresaFila->selectAll();  // a refused code, corrected where it stays
        } else {
            f->rbSelecaoEmpresa->setFocus();
            tecla(f, Qt::Key_Tab);
        }
        ASSERT_EQ(f->focusWidget(), f->ComboEditSelecaoEmpresaFila);
        // the whole code selected (a mask pads the text it shows with blanks)
        EXPECT_EQ(f->ComboEditSelecaoEmpresaFila->selectedText().trimmed(), f->ComboEditSelecaoEmpresaFila->text().trimmed());
        if (*c.digitado)
            QTest::keyClicks(f->ComboEditSelecaoEmpresaFila, QString::fromLatin1(c.digitado));
        else
            QTest::keyClick(f->ComboEditSelecaoEmpresaFila, Qt::Key_Delete);
        tecla(f, Qt::Key_Tab);
        EXPECT_EQ(f->ComboEditSelecaoEmpresaFila->fieldText().trimmed(), QString::fromLatin1(c.codigo));
        EXPECT_EQ(f->get_Empresa(), c.escolhida);
        EXPECT_EQ(f->FuncionariosClientDataSet.size(), c.funcionarios);
        EXPECT_EQ(mensagens().textos(), *c.mensagem ? QStringList{s(c.mensagem)} : QStringList());
        EXPECT_EQ(f->focusWidget() == f->ComboEditSelecaoEmpresaFila, *c.mensagem != 0);
    }
}

// "&Calcular" with nobody chosen says so and leads to the employees; in their selection Ctrl+A
// ticks every one (again: none), and the calculation then stores each.
TEST_F(CalculoSimplesTest, calcularWithNobodyChosenSaysSoAndCtrlATicksEveryone)
{
    SetEmpresaAtual(empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA TESTE LTDA"));
    auto* f = abre<TfrmCalculoSimples>(QStringLiteral("TfrmCalculoSimples"));
    ASSERT_NE(f, nullptr);
    f->dteMesRef->setDate(QDate(2024, 6, 1));
    calcula(f);
    EXPECT_EQ(mensagens().textos(),
              QStringList{s("Não há funcionário selecionado!\rEscolha os funcionários com F2 (Ctrl+A marca todos).")});
    EXPECT_EQ(f->focusWidget(), f->ComboEditSelecaoFuncionario);
    EXPECT_EQ(liquidos(QDate(2024, 6, 1)), "- - -");
    mensagens().limpar();
    comModal([&] { QTest::keyClick(f->ComboEditSelecaoFuncionario, Qt::Key_F2); },
             [&](QWidget* w) {
                 auto* d = qobject_cast<TfrmPadraoSelecaoDlgAux*>(w);
                 ASSERT_NE(d, nullptr);
                 d->grdSelecao->setFocus();
                 QTest::keyClick(d->grdSelecao, Qt::Key_A, Qt::ControlModifier);
                 EXPECT_EQ(d->Escolhidos().size(), 3u);
                 QTest::keyClick(d->grdSelecao, Qt::Key_A, Qt::ControlModifier);
                 EXPECT_EQ(d->Escolhidos().size(), 0u);
                 QTest::keyClick(d->grdSelecao, Qt::Key_A, Qt::ControlModifier);
                 teclaOk(d);
             });
    EXPECT_EQ(f->FuncionariosClientDataSet.size(), 3u);
    calcula(f);
    EXPECT_EQ(mensagensDaCritica(), "");
    EXPECT_EQ(liquidos(QDate(2024, 6, 1)), "1000.00 2000.00 3000.00");
}

// The month typed by its number, Tab to its year, Tab to the payment date, which follows it; a
// month it cannot read is refused with a message and kept for correction. The run is June's.
TEST_F(CalculoSimplesTest, theMonthTypedByItsNumberGoesOnToTheYearAndCalculatesThatMonth)
{
    SetEmpresaAtual(empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA TESTE LTDA"));
    auto* f = abre<TfrmCalculoSimples>(QStringLiteral("TfrmCalculoSimples"));
    ASSERT_NE(f, nullptr);
    const QDate antes = f->dteMesRef->date();
    f->odTreeComboBoxEmpresasFilas->setFocus();
    tecla(f, Qt::Key_Tab);
    ASSERT_EQ(f->focusWidget(), f->dteMesRef);
    QTest::keyClicks(f->dteMesRef, QStringLiteral("jum"));
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Mês inválido: \"jum\".\rDigite o mês como 06 ou jun.")});
    EXPECT_EQ(f->focusWidget(), f->dteMesRef);
    EXPECT_EQ(f->dteMesRef->text(), QStringLiteral("jum/") + QString::number(antes.year()));
    EXPECT_EQ(f->dteMesRef->date(), antes);
    mensagens().limpar();
    QTest::keyClicks(f->dteMesRef, QStringLiteral("06"));
    tecla(f, Qt::Key_Tab);
    ASSERT_EQ(f->focusWidget(), f->dteMesRef);
    QTest::keyClicks(f->dteMesRef, QStringLiteral("2024"));
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(f->focusWidget(), f->dtePagamento);
    EXPECT_EQ(f->dteMesRef->text(), QStringLiteral("junho/2024"));
    EXPECT_EQ(f->dtePagamento->date(), QDate(2024, 6, 30));
    EXPECT_TRUE(semMensagens());
    escolheFuncionarios(f, {QStringLiteral("00001"), QStringLiteral("00002"), QStringLiteral("00003")});
    calcula(f);
    EXPECT_EQ(mensagensDaCritica(), "");
    EXPECT_EQ(liquidos(QDate(2024, 6, 1)), "1000.00 2000.00 3000.00");
    testsupport::GuardaImagem(f, QStringLiteral("h170c/calculo-mes.png"));
}

}  // namespace

namespace {

// "Reprocessar os que estão calculados" and the box under it reached by Tab from the month, as the
// clerk does, on a new screen and after a calculation: each Space turns the box over, the first one
// too, and what is run reads it.
TEST_F(CalculoSimplesTest, EachSpaceOnTheOptionsTurnsThemOverFromTheFirst)
{
    TfrmCalculoSimples* f = abreNoMes(QDate(2024, 6, 1));
    ASSERT_NE(f, nullptr);
    for (const bool calculado : {false, true}) {
        if (calculado) {
            mensagens().responder(mbYes);
            calcula(f);
        }
        for (vcl::DBCheckBox* caixa : {f->CheckBoxRecalcular, f->CheckBoxGerarComplementoRetroativo}) {
            SCOPED_TRACE(caixa->text().toStdString() + (calculado ? " after a calculation" : ""));
            entraComTab(f->dteMesRef);
            for (int i = 0; i < 40 && QApplication::focusWidget() != caixa; ++i)
                tecla(f, Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), caixa) << "Tab never reached it";
            const auto guardado = [caixa] { return caixa->link()->field()->asString(); };
            const bool antes = caixa->isChecked();
            EXPECT_EQ(guardado(), antes ? QStringLiteral("S") : QStringLiteral("N"));
            for (const bool esperado : {!antes, antes, !antes}) {
                tecla(f, Qt::Key_Space);
                EXPECT_EQ(caixa->isChecked(), esperado);
                EXPECT_EQ(guardado(), esperado ? QStringLiteral("S") : QStringLiteral("N"));
            }
        }
    }
}

}  // namespace
