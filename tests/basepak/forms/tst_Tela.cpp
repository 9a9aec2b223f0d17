// What the user sees of the base forms: hints in the status bar, the toolbar of lists without a
// report, and forms taller than the screen.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "companies/UnitCidadesCad.h"
#include "companies/UnitEmpresasCad.h"
#include "companies/UnitEmpresasCon.h"
#include "companies/UnitCNAECon.h"
#include "companies/UnitNatJuridicaCon.h"
#include "controls/MaskEdit.h"
#include "companies/UnitSocContRespCad.h"
#include "controls/DBControls.h"
#include "support/FormTest.h"
#include "support/FormNaTela.h"

namespace {

class Tela : public testsupport::FormTest {
protected:
    static QString hint(QStatusBar* barra)
    {
        auto* painel = barra->findChild<QLabel*>(QStringLiteral("painelHint"));
        return painel ? painel->text() : QStringLiteral("<sem painel>");
    }
};

TEST_F(Tela, TheFocusedControlsHintShowsInPanelOneBesideTheMode)
{
    auto* f = abre<TfrmCidadesCad>(QStringLiteral("TfrmCidadesCad"));
    digita(f->dbedtCodigo, QStringLiteral("9999999"));
    f->dbedtNome->setFocus();
    EXPECT_EQ(hint(f->stbCadastro), QStringLiteral("Informe o nome da cidade."));
    EXPECT_EQ(f->stbCadastro->currentMessage(), QStringLiteral("Modo : Inclusão"));

    // The mouse over a control shows its hint too.
    QStatusTipEvent dica(f->dbedtCodigo->statusTip());
    QApplication::sendEvent(f, &dica);
    EXPECT_EQ(hint(f->stbCadastro), QStringLiteral("Informe o código da cidade. F2 - Consulta."));
}

TEST_F(Tela, ARetiredFgtsCodeAsksForANewOneInTheStatusBar)
{
    executa(QStringLiteral("update GE_HELP set ATIVO = 'N' where CHAVE = 201 and ID = (select min(ID) from GE_HELP where CHAVE = 201)"));
    executa(QStringLiteral("insert into GE_EMPRESAS (CODIGO, NOME, NOME_RED, TIPO_DOC, NUM_DOC, ID_CIDADE) "
                           "select '0001', 'X', 'X', '3', '11222333000181', ID from GE_CIDADES where CODIGO = '3550308'"));
    executa(QStringLiteral("insert into GE_EMPRESAS_FOLHA (ID_EMPRESA, RAIS_MES_DATABASE, SAL_MENSAL_TIPO, TIPO_REGIME, "
                           "ARRED_TIPO, ARRED_ADTO, SEFIP_ID_COD_REC_FGTS) select e.ID, 5, 'D', '1', '1', '0', "
                           "(select min(ID) from GE_HELP where CHAVE = 201) from GE_EMPRESAS e"));
    auto* lista = abre<TfrmEmpresasCon>(QStringLiteral("TfrmEmpresasCon"));
    comModal([&] { lista->mnuAlterarClick(); },
             [&](QWidget* w) {
                 auto* f = qobject_cast<TfrmEmpresasCad*>(w);
                 ASSERT_NE(f, nullptr);
                 f->PageControl->setCurrentIndex(TfrmEmpresasCad::pgGoverno);
                 // The mouse over the code, as the user points at the red code.
                 QStatusTipEvent dica(f->cbedtCodRecFGTS->statusTip());
                 QApplication::sendEvent(f, &dica);
                 EXPECT_EQ(hint(f->stbCadastro), QStringLiteral("Informe um novo código de recolhimento do F.G.T.S. "
                                                                "pois este não esta mais ativo !"));
                 mensagens().responder(mbYes);
                 f->reject();
             });
}

// The company list carries the most commands of any list: every one stays on its toolbar.
TEST_F(Tela, TheCompanyListKeepsEveryToolbarCommandInSight)
{
    auto* lista = abre<TfrmEmpresasCon>(QStringLiteral("TfrmEmpresasCon"));
    const QList<QAction*> comandos = lista->TlBar->actions();
    ASSERT_GE(comandos.size(), 10);
    for (QAction* a : comandos) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        QWidget* botao = lista->TlBar->widgetForAction(a);
        ASSERT_NE(botao, nullptr) << qPrintable(a->text());
        EXPECT_TRUE(botao->isVisible()) << qPrintable(a->text());
        EXPECT_LE(botao->geometry().right(), lista->TlBar->width()) << qPrintable(a->text());
    }
}

TEST_F(Tela, AFormTallerThanTheScreenScrollsAndKeepsOkInSight)
{
    auto* f = abre<TfrmSocContRespCad>(QStringLiteral("TfrmSocContRespCad"));
    const QRect livre = f->screen()->availableGeometry();
    EXPECT_LE(f->frameGeometry().height(), livre.height());
    const QPoint ok = f->bbtnOk->mapTo(f, QPoint(0, f->bbtnOk->height()));
    EXPECT_LE(ok.y(), f->height());
    EXPECT_TRUE(f->bbtnOk->isVisible());
    testsupport::GuardaImagem(f, QStringLiteral("folha-soccontresp.png"));
}

TEST_F(Tela, TheLegalNatureAndCnaeReportTabsStartWithAnEmptyRange)
{
    for (const char* forma : {"TfrmNatJuridicaCon", "TfrmCNAECon"}) {
        SCOPED_TRACE(forma);
        auto* lista = abre<TfrmCodigosOficiaisCon>(QString::fromLatin1(forma));
        ASSERT_NE(lista, nullptr);
        lista->PageControl->setCurrentWidget(lista->shtRelatorio);
        lista->cbCodIni->setFieldText(QStringLiteral("1"));
        lista->cbCodFin->setFieldText(QStringLiteral("2"));
        lista->PageControl->setCurrentWidget(lista->shtConsulta);
        lista->PageControl->setCurrentWidget(lista->shtRelatorio);
        EXPECT_TRUE(lista->cbCodIni->fieldText().trimmed().isEmpty());
        EXPECT_TRUE(lista->cbCodFin->fieldText().trimmed().isEmpty());
    }
}

}  // namespace
