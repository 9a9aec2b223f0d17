// A new installation's first payroll through the calculation screen: one company, one cost centre
// and one employee of 3000.00 with one dependant, and no event or table typed in. June 2024 and the
// 13th salary are calculated by "&Calcular" and their movement stored with the law's figures.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <functional>

#include "../engine/FolhaDeTeste.h"
#include "UnitTreeComboEmpresas.h"
#include "controls/DBControls.h"
#include "screens/UnitCalculoLogView.h"
#include "screens/UnitCalculoSimples.h"
#include "support/FormTest.h"

namespace {

class PrimeiraFolha : public testsupport::FormTest {
protected:
    testsupport::TestDatabase::Modelo modeloDoBanco() const override { return testsupport::TestDatabase::Modelo::NovaInstalacao; }
    void SetUp() override
    {
        FormTest::SetUp();
        empresa = testefolha::empresaDaFolha(db(), QStringLiteral("0001"));
        const qint64 centro = testsupport::insereCentroCusto(db(), empresa, QStringLiteral("0000000001"),
                                                             QStringLiteral("ADMINISTRAÇÃO"));
        ana = testsupport::insereFuncionario(db(), empresa, QStringLiteral("00001"), QStringLiteral("ANA"));
        executa(QStringLiteral("update FP_FUNCIONARIO_SADE set DATA_ADMISSAO = '2020-01-02', DATA_OPC_FGTS = "
                               "'2020-01-02', ID_CENTRO_CUSTO = :C where ID = :F"),
                {{"C", centro}, {"F", ana}});
        testefolha::salarioDoFuncionario(db(), ana, "2020-01-02", "3000.00", "1");
        executa(QStringLiteral("insert into GE_PESSOAS (ID, NOME_RED, NOME) values (9001, 'FILHO', 'FILHO DE ANA')"));
        executa(QStringLiteral("insert into FP_DEPENDENTES (ID, CODIGO, ID_PESSOA_RESP, ID_PESSOA_DEP) select 9001, "
                               "'001', ID_PESSOAS, 9001 from FP_FUNCIONARIO_SADE where ID = :F"),
                {{"F", ana}});
        executa(QStringLiteral("insert into FP_DEPENDENTES_EMPRESA (ID, ID_DEPENDENTES, ID_FUNCSADE, DATA_INICIAL, FLAG, "
                               "TIPO) values (9001, 9001, :F, '2020-01-02', 'S', 'I')"),
                {{"F", ana}});
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmCalculoLogView*>(w))
                delete w;
        FormTest::TearDown();
    }
    // The screen on the month with the company chosen and the employee ticked.
    TfrmCalculoSimples* abreNoMes(const QDate& mes)
    {
        auto* f = abre<TfrmCalculoSimples>(QStringLiteral("TfrmCalculoSimples"));
        EXPECT_NE(f, nullptr);
        if (!f)
            return nullptr;
        EXPECT_TRUE(f->odTreeComboBoxEmpresasFilas->SelecionaCodigo(QStringLiteral("0001")));
        f->odTreeComboBoxEmpresasFilasChange();
        f->dteMesRef->setDate(mes);
        escolheAna(f);
        return f;
    }
    // The employee ticked in the selection that F2 opens.
    void escolheAna(TfrmCalculoSimples* f)
    {
        comModal([&] { QTest::keyClick(f->ComboEditSelecaoFuncionario, Qt::Key_F2); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmPadraoSelecaoDlgAux*>(w);
                     ASSERT_NE(d, nullptr);
                     d->Marca({QStringLiteral("00001")});
                     QTest::keyClick(d->bbtnOk, Qt::Key_Space);
                 });
    }
    // "&Calcular" by its mnemonic; returns once the run ended.
    void calcula(TfrmCalculoSimples* f)
    {
        QSignalSpy clicado(f->bbtnOkRel, &QPushButton::clicked);
        tecla(f, Qt::Key_C, Qt::AltModifier);
        if (clicado.isEmpty())
            clicado.wait(5000);
        ASSERT_EQ(clicado.count(), 1) << "Alt+C did not press Calcular";
    }
    // The messages of the run's log the screen offered ("" when it offered none), closing it.
    std::string critica()
    {
        QStringList linhas;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<TfrmCalculoLogView*>(w); v && v->isVisible()) {
                std::function<void(QTreeWidgetItem*)> desce = [&](QTreeWidgetItem* i) {
                    if (i->childCount() == 0)
                        linhas << i->text(0).section(u'\n', -1).trimmed();
                    for (int c = 0; c < i->childCount(); ++c)
                        desce(i->child(c));
                };
                for (int i = 0; i < v->dxMasterView->topLevelItemCount(); ++i)
                    desce(v->dxMasterView->topLevelItem(i));
                v->close();
            }
        return linhas.join(u'|').toStdString();
    }
    // "system number value" of each stored line of the movement of the kind and month.
    QStringList movimento(int tipo, const QDate& mes)
    {
        return testsupport::valoresSql(
            db(), QStringLiteral("select s.IDEVENTOSISTEMA || ' ' || e.VALOR from FP_MOVIMENTO m join "
                                 "FP_MOVIMENTO_EVENTOS e on e.ID_MOVIMENTO = m.ID join FP_EVENTOS_SISTEMA_CONFIG s on "
                                 "s.IDEVENTO = e.ID_EVENTO and s.UNICO = 'S' where m.ID_FUNC_SADE = :F and "
                                 "m.ID_TP_PAGAMENTO = :T and m.DATA_REF = :R order by s.IDEVENTOSISTEMA"),
            {{"F", ana}, {"T", tipo}, {"R", mes}});
    }

    qint64 empresa = 0, ana = 0;
};

TEST_F(PrimeiraFolha, juneAndTheThirteenthWithTheShippedEventsAndTables)
{
    TfrmCalculoSimples* f = abreNoMes(QDate(2024, 6, 1));
    ASSERT_NE(f, nullptr);
    // Nothing is missing: no error and no alert.
    mensagens().responder(mbYes);
    calcula(f);
    EXPECT_EQ(critica(), "");
    mensagens().limpar();
    const QStringList junho = movimento(1090, QDate(2024, 6, 1));
    for (const char* linha : {"50 3000.00", "750 240.00", "900 258.82", "2150 189.59", "800 13.20"})
        EXPECT_TRUE(junho.contains(QString::fromLatin1(linha))) << linha << "\n" << qPrintable(junho.join(u'\n'));

    f->cb13Sal->setFocus();
    QTest::keyClick(f->cb13Sal, Qt::Key_Space);
    f->RG13SalarioParcelas->button(1)->setFocus();
    QTest::keyClick(f->RG13SalarioParcelas->button(1), Qt::Key_Space);
    f->dteMesRef->setDate(QDate(2024, 12, 1));
    escolheAna(f);
    mensagens().responder(mbYes);
    calcula(f);
    EXPECT_EQ(critica(), "");
    const QStringList decimo = movimento(1093, QDate(2024, 12, 1));
    for (const char* linha : {"3350 3000.00", "3500 258.82", "3600 240.00"})
        EXPECT_TRUE(decimo.contains(QString::fromLatin1(linha))) << linha << "\n" << qPrintable(decimo.join(u'\n'));
}

}  // namespace
