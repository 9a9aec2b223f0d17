// The official lists as a user meets them in the forms: a company's CNAE by its code, its fiscal
// CNAE by the words of its description, an occupation by its CBO code.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "companies/UnitEmpresasCad.h"
#include "controls/DBControls.h"
#include "lookups/UnitConsultas.h"
#include "lookups/UnitDlgConsulta.h"
#include "support/FormTest.h"

namespace {

class CodigosOficiais : public testsupport::FormTest {
protected:
    qint64 idDe(const QString& tabela, const QString& codigo)
    {
        return valor(QStringLiteral("SELECT ID FROM %1 WHERE CODIGO = :C").arg(tabela), {{QStringLiteral("C"), codigo}})
            .toLongLong();
    }
};

TEST_F(CodigosOficiais, CompanyFindsItsCnaeByCodeAndItsFiscalCnaeByDescription)
{
    auto* f = abre<TfrmEmpresasCad>(QStringLiteral("TfrmEmpresasCad"));
    ASSERT_NE(f, nullptr);
    digitaCodigo(f, QStringLiteral("1"), f->dbedtNomeRed);
    f->PageControl->setCurrentIndex(TfrmEmpresasCad::pgComplementos);

    // 2511-0/00 typed into the masked code and left
    digita(f->cbedtCNAE, QStringLiteral("2511000"));
    f->codigoExit(f->cbedtCNAE, f->dbedtNomeAtividade);
    EXPECT_EQ(f->cbedtCNAE->text(), QStringLiteral("2511-0/00"));
    EXPECT_EQ(f->edtCNAEDesc->text(), QStringLiteral("FABRICAÇÃO DE ESTRUTURAS METÁLICAS"));
    EXPECT_EQ(f->tab.fieldByName(QStringLiteral("ID_CNAE")).value().toLongLong(),
              idDe(QStringLiteral("FP_CNAE"), QStringLiteral("2511000")));

    // the fiscal code picked from the search dialog by words of its description
    int comAsPalavras = -1, comOInicio = -1;
    comModal([&] { emit f->cbedtCNAEF->buttonClicked(); },
             [&](QWidget* w) {
                 auto* dlg = qobject_cast<TfrmDlgConsulta*>(w);
                 ASSERT_NE(dlg, nullptr);
                 QTest::mouseClick(dlg->rbtnDescricao, Qt::LeftButton);
                 dlg->edtProcura->setFocus();
                 QTest::keyClicks(dlg->edtProcura, QStringLiteral("estruturas met"));
                 comAsPalavras = dlg->tab.recordCount();  // made and assembled
                 dlg->edtProcura->clear();
                 for (const QChar c : QStringLiteral("fabricação de estruturas met"))
                     QTest::sendKeyEvent(QTest::Click, dlg->edtProcura, Qt::Key_unknown, QString(c), Qt::NoModifier);
                 comOInicio = dlg->tab.recordCount();
                 if (comOInicio == 1)
                     QTest::keyClick(dlg->edtProcura, Qt::Key_Return);
                 else
                     dlg->bbtnCancela->click();
             });
    EXPECT_EQ(comAsPalavras, 2);
    EXPECT_EQ(comOInicio, 1);
    EXPECT_EQ(f->cbedtCNAEF->text(), QStringLiteral("2511-0/00"));
    EXPECT_EQ(f->edtCNAEFDesc->text(), QStringLiteral("FABRICAÇÃO DE ESTRUTURAS METÁLICAS"));
    EXPECT_EQ(f->tab.fieldByName(QStringLiteral("ID_CNAEF")).value().toLongLong(),
              idDe(QStringLiteral("FP_CNAEF"), QStringLiteral("2511000")));
    EXPECT_TRUE(semMensagens());
}

TEST_F(CodigosOficiais, AnOccupationIsFoundByItsCboCode)
{
    // The job title's occupation: code, description and the id the job title stores.
    QLineEdit codigo, descricao, id;
    const QStringList colunas{QStringLiteral("codigo"), QStringLiteral("descri_CBO"), QStringLiteral("id")};
    codigo.setText(QStringLiteral("252105"));
    EXPECT_TRUE(ConsultaCBO({&codigo, &descricao, &id}, colunas, false, 3, pvVerifica, nullptr, nullptr));
    EXPECT_EQ(descricao.text(), QStringLiteral("ADMINISTRADOR"));
    EXPECT_EQ(id.text().toLongLong(), idDe(QStringLiteral("FP_CBO"), QStringLiteral("252105")));

    // one of the newest occupations of the list
    codigo.setText(QStringLiteral("516160"));
    descricao.clear();
    EXPECT_TRUE(ConsultaCBO({&codigo, &descricao, &id}, colunas, false, 3, pvVerifica, nullptr, nullptr));
    EXPECT_EQ(descricao.text(), QStringLiteral("CONFECCIONADOR DE PERUCAS"));
}

}  // namespace
