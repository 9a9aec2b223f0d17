// The collective salary adjustment: the admission limit follows the month, the four checks of OK
// come in one box, the preview writes nothing, a month where everyone is left out writes nothing,
// and the confirmed run writes dated salary lines with the reason, committed before it says so.
#include "support/Cadastros.h"
#include "support/FormTest.h"
#include "support/ReportText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "UnitTreeComboEmpresas.h"
#include "controls/CurrencyEdit.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "employees/UnitFuncionarioSADEReajusteSalarial.h"
#include "helpers/UnitFuncoes.h"
#include "impressao/UnitImpressao.h"
#include "lookups/UnitDlgConsulta.h"
#include "support/FormNaTela.h"

using namespace testsupport;

namespace {

class Reajuste : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        empresa = insereEmpresa(db(), QStringLiteral("0001"), QStringLiteral("EMPRESA UM"));
        SetEmpresaAtual(empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA UM"));
        executa("INSERT INTO FP_CARGOS (ID, CODIGO, NOME) VALUES (1, '0001', 'AUXILIAR')");
        executa("INSERT INTO FP_MOTIVO_REAJUSTE (ID, CODIGO, DESCRICAO) VALUES (7, '01', 'DISSIDIO')");
        ana = pessoa("00001", "ANA", QDate(2020, 3, 2));
        bia = pessoa("00002", "BIA", QDate(2020, 3, 2));
        SetReportOutputFile(pasta.filePath(QStringLiteral("reajuste.pdf")));
    }
    void TearDown() override
    {
        SetReportOutputFile(QString());
        FormTest::TearDown();
    }

    qint64 pessoa(const char* codigo, const char* nome, QDate admissao)
    {
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = QString::fromLatin1(codigo);
        n.nomeRed = QString::fromLatin1(nome);
        n.admissao = admissao;
        const qint64 id = insereFuncionario(db(), n);
        executa("INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, VALOR, ID_TIPO_SALARIO, ID_CARGO)"
                " VALUES (:F, '2020-03-02', 1000, (SELECT MIN(ID) FROM GE_HELP WHERE CHAVE = 5), 1)",
                {{"F", id}});
        return id;
    }

    std::unique_ptr<TfrmFuncionarioSADEReajusteSalarial> abreForm()
    {
        auto f = std::make_unique<TfrmFuncionarioSADEReajusteSalarial>();
        f->sCodEmpresa = QStringLiteral("0001");
        f->show();
        QApplication::processEvents();
        return f;
    }

    // March 2024, 10 %, reason 01, the persons chosen in the dialog.
    void preenche(TfrmFuncionarioSADEReajusteSalarial* f, const QStringList& codigos)
    {
        f->dtRef->setDate(QDate(2024, 3, 15));
        f->edtPercentual->setValue(vcl::Currency::fromInt(10));
        digita(f->cedtMotivoReajuste, QStringLiteral("1"));
        f->cedtMotivoReajuste->triggerExit(f->bbtnOkRel);
        f->cbArredondamento->setCurrentIndex(1);
        comModal([&] { f->SelecionaFuncionarios(); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmPadraoSelecaoEmpFilaCCFuncDlgAux*>(w);
                     ASSERT_NE(d, nullptr);
                     d->Marca(codigos);
                     d->accept();
                 });
    }

    QString relatorio() { return pdfText(pasta.filePath(QStringLiteral("reajuste.pdf"))); }

    // A stored movement of the person: payment kind (GE_HELP's code of category 10), month and
    // payment date (yyyy-MM-dd).
    void grava(qint64 f, const char* tipo, const char* mes, const char* pagamento)
    {
        executa("INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, "
                "DATAPAGAMENTO) VALUES (GEN_ID(GEN_FP_MOVIMENTO_ID, 1), :F, (SELECT ID FROM GE_HELP WHERE CHAVE = 10 "
                "AND CODIGO = :T), '1', 'N', :R, :P)",
                {{"F", f}, {"T", QString::fromLatin1(tipo)}, {"R", QDate::fromString(QString::fromLatin1(mes), Qt::ISODate)},
                 {"P", QDate::fromString(QString::fromLatin1(pagamento), Qt::ISODate)}});
    }

    QTemporaryDir pasta;
    qint64 empresa = -1;
    qint64 ana = -1;
    qint64 bia = -1;
};

TEST_F(Reajuste, admittedUntilIsTheLastDayOfThePreviousMonth)
{
    auto f = abreForm();
    f->dtRef->setDate(QDate(2024, 3, 10));
    EXPECT_EQ(f->dtAdm->date(), QDate(2024, 2, 29));
    f->dtRef->setDate(QDate(2023, 3, 10));
    EXPECT_EQ(f->dtAdm->date(), QDate(2023, 2, 28));
    f->dtRef->setDate(QDate(2024, 1, 10));
    EXPECT_EQ(f->dtAdm->date(), QDate(2023, 12, 31));
    EXPECT_FALSE(f->odTreeComboBoxEmpresasFilas->isEnabled());
    testsupport::GuardaImagem(f, QStringLiteral("fpas/reajuste.png"));
}

TEST_F(Reajuste, theFourChecksComeInOneBox)
{
    auto f = abreForm();
    // the company is the list's; with it chosen the first check passes, so take it away
    f->EmpresasClientDataSet.clear();
    f->bbtnOkRelClick();
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    const QString t = mensagens().textos().first();
    for (const char* r : {"Empresa.", "Funcionario.", "% Reajuste: informe um percentual maior que zero.", "Motivo."})
        EXPECT_TRUE(t.contains(QString::fromUtf8(r))) << r;
}

TEST_F(Reajuste, aPercentageThatLowersOrOverflowsIsRefusedBeforeTheProcedureRuns)
{
    auto f = abreForm();
    preenche(f.get(), {"00001", "00002"});
    // each refusal says why: the line of the list names the way the rate is out
    struct Caso {
        const char* digitado;
        const char* motivo;
    };
    const char* const baixo = "% Reajuste: informe um percentual maior que zero.";
    const char* const alto = "% Reajuste: o percentual vai até 99,99 %.";
    for (const Caso& k : {Caso{"-10", baixo}, Caso{"0", baixo}, Caso{"1000", alto}, Caso{"100", alto}}) {
        mensagens().limpar();
        digita(f->edtPercentual, QString::fromLatin1(k.digitado));
        teclaOk(f.get());
        EXPECT_EQ(mensagens().textos().size(), 1) << k.digitado;
        EXPECT_EQ(mensagens().textos().value(0).split(u'\n').last(), QString::fromUtf8(k.motivo))
            << mensagens().textos().join('|').toStdString();
        EXPECT_FALSE(mensagens().textos().value(0).contains("SQL")) << k.digitado;
        EXPECT_EQ(f->focusWidget(), f->edtPercentual) << k.digitado;
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE_SALARIO WHERE VALOR <> 1000"), 0);
    // The highest rate the procedure returns passes on to the preview.
    mensagens().limpar();
    mensagens().responder(mbNo);
    digita(f->edtPercentual, QStringLiteral("99,99"));
    teclaOk(f.get());
    EXPECT_TRUE(relatorio().contains("R$ 1999,90"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE_SALARIO"), 2);
}

TEST_F(Reajuste, aFailedReasonLookupLeavesNoReasonId)
{
    auto f = abreForm();
    digita(f->cedtMotivoReajuste, QStringLiteral("1"));
    f->cedtMotivoReajuste->triggerExit(f->bbtnOkRel);
    EXPECT_EQ(f->hiddenID->text(), "7");
    mensagens().responder(mbNo);  // no quick-add of code 09
    digita(f->cedtMotivoReajuste, QStringLiteral("9"));
    f->cedtMotivoReajuste->triggerExit(f->bbtnOkRel);
    EXPECT_TRUE(f->hiddenID->text().isEmpty());
    EXPECT_TRUE(f->edtMotivo->text().isEmpty());
}

TEST_F(Reajuste, theUnionBoxShowsTheEmployeesUnionNameAndClearsAnUnknownCode)
{
    // code 005 exists for both kinds: only the employees' union is offered
    executa("INSERT INTO FP_SINDICATOS (ID, CODIGO, NOME, TIPO) VALUES (90, '005', 'SIND EMPREGADOS', 'F')");
    executa("INSERT INTO FP_SINDICATOS (ID, CODIGO, NOME, TIPO) VALUES (91, '005', 'SIND PATRONAL', 'E')");
    executa("INSERT INTO FP_SINDICATOS (ID, CODIGO, NOME, TIPO) VALUES (92, '007', 'SO PATRONAL', 'E')");
    auto f = abreForm();
    struct Caso {
        const char* digitado;
        const char* codigo;
        const char* nome;
    };
    for (const Caso& c : {Caso{"5", "005", "SIND EMPREGADOS"}, Caso{"7", "", ""}, Caso{"", "", ""}}) {
        f->edtDescSindicato->setText(QStringLiteral("ANTIGO"));
        f->cbSindicato->setFieldText(QString());
        digita(f->cbSindicato, QString::fromLatin1(c.digitado));
        f->cbSindicato->triggerExit(f->bbtnOkRel);
        EXPECT_EQ(TiraMask(f->cbSindicato->fieldText()).trimmed(), QString::fromLatin1(c.codigo)) << c.digitado;
        EXPECT_EQ(f->edtDescSindicato->text(), QString::fromUtf8(c.nome)) << c.digitado;
    }
    // F2 offers the employees' unions only and writes the chosen code and name
    QStringList oferecidos;
    comModal([&] { QTest::keyClick(f->cbSindicato, Qt::Key_F2); },
             [&](QWidget* w) {
                 auto* dlg = qobject_cast<TfrmDlgConsulta*>(w);
                 ASSERT_NE(dlg, nullptr);
                 for (dlg->tab.first(); !dlg->tab.eof(); dlg->tab.next())
                     oferecidos << dlg->tab.fieldByName(QStringLiteral("NOME")).asString();
                 dlg->tab.first();
                 QTest::keyClick(dlg->edtProcura, Qt::Key_Return);
             });
    EXPECT_EQ(oferecidos, QStringList{QStringLiteral("SIND EMPREGADOS")});
    EXPECT_EQ(f->cbSindicato->fieldText(), QStringLiteral("005"));
    EXPECT_EQ(f->edtDescSindicato->text(), QStringLiteral("SIND EMPREGADOS"));
}

TEST_F(Reajuste, previewThenConfirmWritesTheLinesAndASecondRunLeavesEveryoneOut)
{
    auto f = abreForm();
    preenche(f.get(), {"00001", "00002"});
    mensagens().responder(mbNo);
    f->bbtnOkRelClick();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE_SALARIO"), 2);  // the preview wrote nothing
    EXPECT_TRUE(relatorio().contains("REAJUSTE OK"));
    EXPECT_TRUE(relatorio().contains("R$ 1100,00"));

    mensagens().limpar();
    mensagens().responder(mbYes);
    f->bbtnOkRelClick();
    EXPECT_EQ(mensagens().textos().last(), "Alterações realizadas com sucesso.");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE_SALARIO WHERE DATA = '2024-03-01' AND VALOR = 1100"
                    " AND ID_MOTIVO_REAJUSTE = 7"),
              2);

    mensagens().limpar();
    f->bbtnOkRelClick();
    EXPECT_EQ(mensagens().textos(), QStringList{"Não há funcionário para reajuste salarial."});
    const QString texto = relatorio();
    EXPECT_TRUE(texto.contains("SEM REAJUSTE"));
    EXPECT_TRUE(texto.contains("Registro de salário ja existe nesta data."));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE_SALARIO"), 4);
}

TEST_F(Reajuste, aPersonAdmittedAndDismissedInTheMonthShowsBothReasons)
{
    const qint64 novo = pessoa("00003", "CAIO", QDate(2024, 3, 5));
    executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2024-03-20' WHERE ID = :F", {{"F", novo}});
    auto f = abreForm();
    preenche(f.get(), {"00003"});
    f->bbtnOkRelClick();
    EXPECT_EQ(mensagens().textos(), QStringList{"Não há funcionário para reajuste salarial."})
        << mensagens().textos().join(" | ").toStdString();
    const QString texto = relatorio();
    const auto a = texto.indexOf("Fora do período de admitidos indicado.");
    const auto d = texto.indexOf("Esta demitido neste mês.");
    EXPECT_GE(a, 0);
    EXPECT_GT(d, a);
    EXPECT_EQ(TfrmFuncionarioSADEReajusteSalarial::TextoMotivos("AD"),
              "Fora do período de admitidos indicado. \nEsta demitido neste mês. ");
}

// March's raise typed in May: CAIO, dismissed on 15/04 with his termination stored on the old
// salary, is left out and named with what to do; DANI, dismissed on 15/04 with none stored yet, is
// raised (her termination, calculated later, reads the new salary); BIA is raised.
TEST_F(Reajuste, aPersonWhoseTerminationIsStoredIsNamedNotRaisedBehindIt)
{
    const qint64 caio = pessoa("00003", "CAIO", QDate(2020, 3, 2));
    const qint64 dani = pessoa("00004", "DANI", QDate(2020, 3, 2));
    for (qint64 id : {caio, dani})
        executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2024-04-15' WHERE ID = :F", {{"F", id}});
    grava(caio, "7", "2024-04-01", "2024-04-25");
    auto f = abreForm();
    preenche(f.get(), {"00002", "00003", "00004"});
    mensagens().responder(mbYes);
    f->bbtnOkRelClick();
    const QString texto = relatorio();
    EXPECT_TRUE(texto.contains("Rescisão já gravada com o salário anterior")) << qPrintable(texto);
    EXPECT_EQ(TfrmFuncionarioSADEReajusteSalarial::TextoMotivos("T"),
              "Rescisão já gravada com o salário anterior: lance o reajuste no histórico de salários do funcionário e "
              "calcule o complemento da rescisão. ");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE_SALARIO WHERE DATA = '2024-03-01' AND ID_FUNC_SADE = :F",
                    {{"F", caio}}),
              0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE_SALARIO WHERE DATA = '2024-03-01' AND VALOR = 1100"
                    " AND ID_FUNC_SADE IN (:B, :D)",
                    {{"B", bia}, {"D", dani}}),
              2);
}

}  // namespace

namespace {

// March's raise typed after months were paid: ANA's March and April payrolls are stored, so her line
// enters May with March as its retroactive date (May pays the differences); BIA has no payroll from
// March on and gets the line of March itself; CAIO, paid in March, had a line from 01/04 typed since,
// which a line of May behind would override: he is left out, named as holding a line.
TEST_F(Reajuste, aRaiseOverPaidMonthsEntersTheNextMonthDueSinceTheMonthTyped)
{
    const qint64 caio = pessoa("00003", "CAIO", QDate(2020, 3, 2));
    grava(ana, "2", "2024-03-01", "2024-03-29");
    grava(ana, "2", "2024-04-01", "2024-04-30");
    grava(caio, "2", "2024-03-01", "2024-03-29");
    executa("INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, VALOR, ID_TIPO_SALARIO, ID_CARGO)"
            " VALUES (:F, '2024-04-01', 1050, (SELECT MIN(ID) FROM GE_HELP WHERE CHAVE = 5), 1)",
            {{"F", caio}});
    auto f = abreForm();
    preenche(f.get(), {"00001", "00002", "00003"});
    mensagens().responder(mbYes);
    f->bbtnOkRelClick();
    EXPECT_EQ(mensagens().textos().last(), "Alterações realizadas com sucesso.");
    const auto linhas = [&](qint64 id) {
        return valoresSql(db(), QStringLiteral("SELECT DATA || ' ' || COALESCE(DATARETROATIVA, '-') || ' ' || VALOR FROM "
                                               "FP_FUNCIONARIO_SADE_SALARIO WHERE ID_FUNC_SADE = :F AND "
                                               "ID_MOTIVO_REAJUSTE = 7"),
                          {{"F", id}})
            .join(u"|");
    };
    EXPECT_EQ(linhas(ana), "2024-05-01 2024-03-01 1100.00");
    EXPECT_EQ(linhas(bia), "2024-03-01 - 1100.00");
    EXPECT_EQ(linhas(caio), "");
    EXPECT_TRUE(relatorio().contains("Registro de salário ja existe nesta data."));
}

}  // namespace
