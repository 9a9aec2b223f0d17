// Termination configurations kept by the user: the article rule, the official codes, the real id of
// a new configuration, the quick-add of the termination screen and the list.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "EventosTeste.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/DBControls.h"
#include "lookups/UnitConsultas.h"
#include "payconfig/UnitRescisaoConfigCad.h"
#include "payconfig/UnitRescisaoConfigCon.h"
#include "support/FormNaTela.h"

namespace {

QString u(const char* texto) { return QString::fromUtf8(texto); }

class RescisaoConfigForms : public testsupport::EventosTeste {
protected:
    static void escolhe(vcl::DBComboBox* c, int indice)
    {
        c->setCurrentIndex(indice);
        emit c->activated(indice);
    }
    static void codigo(TfrmRescisaoConfigCad* f, vcl::ComboEdit* edit, const char* texto, QWidget* proximo)
    {
        digita(edit, u(texto));
        for (const auto& c : f->codigos())
            if (c.edit == edit)
                f->CodigoExit(c, proximo);
    }
    // Fills a new configuration's required fields.
    void preenche(TfrmRescisaoConfigCad* f, const char* caged)
    {
        digita(f->dbedtDescricao, u("SEM JUSTA CAUSA"));
        codigo(f, f->cbeRais, "11", f->cbeSefip);
        codigo(f, f->cbeSefip, "i1", f->cbeCaged);
        codigo(f, f->cbeCaged, caged, f->cbeMulta);
        digita(f->dbedtSaque, u("01"));
    }
};

TEST_F(RescisaoConfigForms, NewConfigurationKeepsTheArticleRuleAndGetsARealId)
{
    executa(u("insert into GE_HELP (CHAVE, CODIGO, DESCRICAO, ATIVO) values (300, ' 5', 'MOVIMENTO DE UM CARACTERE', 'S')"));
    const qint64 multa = insereEvento("0750", "1", "MULTA FGTS");
    auto* f = abre<TfrmRescisaoConfigCad>(u("TfrmRescisaoConfigCad"));
    ASSERT_NE(f, nullptr);
    digitaCodigo(f, u("7"), f->dbedtDescricao);
    EXPECT_EQ(f->dbedtCodigo->text(), u("007"));
    EXPECT_EQ(f->dbedtCodigo->objectName(), u("dbcbCodigo"));
    // A new configuration pays article 479, so article 480 is "NÃO" and locked.
    EXPECT_EQ(f->dbcbArtigo479->currentText(), u("SIM"));
    EXPECT_EQ(f->dbcbArtigo480->currentText(), u("NÃO"));
    EXPECT_FALSE(f->dbcbArtigo480->isEnabled());
    escolhe(f->dbcbArtigo479, 1);
    EXPECT_TRUE(f->dbcbArtigo480->isEnabled());
    escolhe(f->dbcbArtigo480, 0);
    EXPECT_EQ(f->dbcbArtigo479->currentText(), u("NÃO"));
    EXPECT_FALSE(f->dbcbArtigo479->isEnabled());

    preenche(f, "5");
    EXPECT_EQ(f->cbeCaged->fieldText(), u(" 5"));
    EXPECT_EQ(f->edtCaged->text(), u("MOVIMENTO DE UM CARACTERE"));
    codigo(f, f->cbeMulta, "750", f->cbeCSoc);
    EXPECT_EQ(f->edtMulta->text(), u("MULTA FGTS"));
    // An event code no event has is cleared without a word.
    mensagens().responder(mbNo);  // not registered through the quick-add
    codigo(f, f->cbeCSoc, "9999", f->dbcbFerias);
    EXPECT_TRUE(f->cbeCSoc->fieldText().isEmpty());

    mensagens().limpar();
    EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    EXPECT_FALSE(f->isVisible());
    EXPECT_GT(valor(u("select ID from FP_RESCISAO_CONFIG where CODIGO = '007'")).toLongLong(), 0);
    EXPECT_EQ(valor(u("select ARTIGO479 || ARTIGO480 || FERIAS_PROP || DEST_FGTS || '|' || trim(trailing from h.CODIGO) || '|' || "
                      "r.ID_EVENTO_MULTA from FP_RESCISAO_CONFIG r join GE_HELP h on h.ID = r.ID_HELP_CAGED"))
                  .toString(),
              u("NSS1| 5|") + QString::number(multa));
}

// A new configuration pays the whole notice typed; the agreement of CLT art. 484-A is marked to pay
// and project half of it (I a), by the keyboard.
TEST_F(RescisaoConfigForms, TheAgreementOfArticle484AIsMarkedToPayHalfTheNotice)
{
    auto* f = abre<TfrmRescisaoConfigCad>(u("TfrmRescisaoConfigCad"));
    ASSERT_NE(f, nullptr);
    digitaCodigo(f, u("8"), f->dbedtDescricao);
    EXPECT_EQ(f->dbcbAvisoMetade->currentText(), u("NÃO"));
    preenche(f, "90");
    digita(f->dbedtDescricao, u("ACORDO ART. 484-A"));
    f->dbcbAvisoMetade->setFocus();
    QTest::keyClick(f->dbcbAvisoMetade, Qt::Key_Up);
    EXPECT_EQ(f->dbcbAvisoMetade->currentText(), u("SIM"));
    testsupport::GuardaImagem(f, QStringLiteral("folha-rescisao-config-484a.png"));
    mensagens().limpar();
    EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    EXPECT_EQ(valor(u("select AVISO_METADE from FP_RESCISAO_CONFIG where CODIGO = '008'")).toString(), u("S"));
    EXPECT_EQ(valor(u("select AVISO_METADE from RESCISAO_CONFIG_VIEW where COD_CONFIG = '008'")).toString(), u("S"));
}

TEST_F(RescisaoConfigForms, OkListsWhatIsMissingInOrderAndSavesNothing)
{
    auto* f = abre<TfrmRescisaoConfigCad>(u("TfrmRescisaoConfigCad"));
    mensagens().limpar();
    EXPECT_FALSE(f->bbtnOkClick());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    const QString lista = mensagens().mostradas()[0].text;
    QStringList ordem;
    for (const char* rotulo : {"Código.", "Descrição.", "Código RAIS.", "Código SEFIP.", "Código CAGED.", "Saque FGTS."})
        ordem << u(rotulo);
    int antes = -1;
    for (const QString& r : ordem) {
        const int i = lista.indexOf(r);
        EXPECT_GT(i, antes) << qPrintable(r) << " in " << qPrintable(lista);
        antes = i;
    }
    EXPECT_EQ(conta(u("select count(*) from FP_RESCISAO_CONFIG")), 0);
}

TEST_F(RescisaoConfigForms, QuickAddRegistersTheTypedCodeAndGivesItBack)
{
    // The termination screen's lookup of a configuration, with its quick-add.
    QLineEdit codigoDigitado(u("12")), descricao, id;
    comModal(
        [&] {
            mensagens().responder(mbYes);
            EXPECT_TRUE(ConsultaConfigRecisao({&codigoDigitado, &descricao, &id}, {u("CODIGO"), u("DESCRICAO"), u("ID")},
                                              false, 1, pvVerifica, nullptr, &CadastroAuxiliarRescisao));
        },
        [&](QWidget* w) {
            auto* f = qobject_cast<TfrmRescisaoConfigCad*>(w);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->dbedtCodigo->text(), u("12"));
            f->dbedtCodigoExit(f->dbedtDescricao);
            preenche(f, "31");
            mensagens().limpar();
            f->bbtnOkClick();
        });
    EXPECT_EQ(codigoDigitado.text(), u("012"));
    EXPECT_EQ(descricao.text(), u("SEM JUSTA CAUSA"));
    EXPECT_EQ(id.text().toLongLong(), valor(u("select ID from FP_RESCISAO_CONFIG")).toLongLong());
    EXPECT_EQ(conta(u("select count(*) from FP_RESCISAO_CONFIG where CODIGO = '012' and ID > 0")), 1);
}

TEST_F(RescisaoConfigForms, ListShowsCodesInWordsAndDeletesByTheId)
{
    for (const char* c : {"001", "002"})
        executa(u("insert into FP_RESCISAO_CONFIG (CODIGO, DESCRICAO, ID_HELP_RAIS, ID_HELP_SEFIP, ID_HELP_CAGED, "
                  "FERIAS_PROP, DEC_TERC, ARTIGO479, ARTIGO480, DEST_FGTS, SAQUE_FGTS) values (:C, 'PEDIDO', "
                  "(select ID from GE_HELP where CHAVE = 101 and CODIGO = '11'), "
                  "(select ID from GE_HELP where CHAVE = 202 and CODIGO = 'I1'), "
                  "(select ID from GE_HELP where CHAVE = 300 and CODIGO = '31'), 'S', 'N', 'N', 'S', '2', '01')"),
                {{u("C"), u(c)}});
    auto* f = abre<TfrmRescisaoConfigCon>(u("TfrmRescisaoConfigCon"));
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->tab.recordCount(), 2);
    EXPECT_EQ(f->tab.fieldByName(u("CAGED")).asString(), u("31 - DISPENSA SEM JUSTA CAUSA"));
    EXPECT_EQ(f->tab.fieldByName(u("DESC_DEST")).asString(), u("S.E.F.I.P."));
    EXPECT_EQ(f->tab.fieldByName(u("DESC_ARTIGO480")).asString(), u("SIM"));
    EXPECT_EQ(f->tab.fieldByName(u("DESC_DEC_TERC")).asString(), u("NÃO"));
    ASSERT_TRUE(f->tab.locate(u("COD_CONFIG"), u("002")));
    mensagens().responder(mbYes);
    f->mnuExcluirClick();
    EXPECT_EQ(valor(u("select list(CODIGO) from FP_RESCISAO_CONFIG")).toString(), u("001"));
}

}  // namespace
