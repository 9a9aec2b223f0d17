// The fixed-event groups of a company: one link per group, checked on add and on change.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "companies/UnitEmpresaGrupoFixoCon.h"
#include "companies/UnitEmpresasCon.h"
#include "companies/UnitEmpresasGrupoFixoCadDlgAux.h"
#include "controls/DBControls.h"
#include "support/FormTest.h"

namespace {

// Opens the list of a company's group links as a modal dialog and, from inside it, the modal
// dialog that adds or changes one link, to check that a company gets each group once. comLista
// runs the list for the company made in SetUp, comDialogo nests the second dialog in it, and
// codigo enters a group code there. The checks run inside the functions passed in, while the
// dialogs are open; the final counts are read after the list has closed.
QString s(const char* t) { return QString::fromUtf8(t); }

class EmpresaGrupoFixo : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, before any statement is executed. The company's ID is not
        // given in the insert but read back without a filter, which relies on this being the only
        // company.
        FormTest::SetUp();
        executa(s("insert into GE_EMPRESAS (CODIGO, NOME, NOME_RED) values ('0001', 'EMPRESA UM', 'UM')"));
        empresa = valor(s("select ID from GE_EMPRESAS")).toLongLong();
        // Each text is a pair of SQL values placed into the insert at %1; the ID comes from the
        // generator.
        for (const char* g : {"'0001', 'HORAS EXTRAS'", "'0002', 'ADICIONAIS'"})
            executa(s("insert into FP_GRUPOS_FIXOS (ID, CODIGO, DESCRICAO) values (gen_id(GEN_FP_GRUPOS_FIXOS, 1), %1)")
                        .arg(s(g)));
    }
    void comLista(const std::function<void(TfrmEmpresaGrupoFixoCon*)>& drive)
    {
        // The call blocks until the list closes, so done must follow drive for the test to go on.
        comModal([&] { AbreGruposFixosEmpresa(nullptr, empresa, s("0001"), s("UM")); },
                 [&](QWidget* w) {
                     auto* l = qobject_cast<TfrmEmpresaGrupoFixoCon*>(w);
                     ASSERT_NE(l, nullptr);
                     drive(l);
                     l->done(QDialog::Accepted);
                 });
    }
    void comDialogo(TfrmEmpresaGrupoFixoCon* l, bool novo,
                    const std::function<void(TfrmEmpresasGrupoFixoCadDlgAux*)>& drive)
    {
        // Alterar works on the list's current row, so callers move to the wanted link first.
        comModal([&] { novo ? l->mnuIncluirClick() : l->mnuAlterarClick(); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmEmpresasGrupoFixoCadDlgAux*>(w);
                     ASSERT_NE(d, nullptr);
                     drive(d);
                     // A dialog still open was refused or never confirmed. The Yes is queued
                     // before reject, which may ask about the unsaved data; it is not queued for a
                     // closed dialog, where it would be left over for a later question.
                     if (d->isVisible()) {
                         mensagens().responder(mbYes);
                         d->reject();
                     }
                 });
        mensagens().limpar();
    }
    static void codigo(TfrmEmpresasGrupoFixoCadDlgAux* d, const QString& texto)
    {
        // The exit handler is called by hand, with Ok as the control being entered. It fills the
        // code to four digits, so "1" becomes 0001.
        digita(d->cbCodigoGrupo, texto);
        d->cbCodigoGrupoExit(d->bbtnOk);
    }
    qint64 empresa = 0;
};

TEST_F(EmpresaGrupoFixo, AGroupIsLinkedOnceOnAddAndOnChange)
{
    comLista([&](TfrmEmpresaGrupoFixoCon* l) {
        EXPECT_EQ(l->lblEmpresa->text(), s("EMPRESA:  0001  -  UM"));
        for (const char* g : {"1", "2"})
            comDialogo(l, true, [&](TfrmEmpresasGrupoFixoCadDlgAux* d) {
                codigo(d, s(g));
                EXPECT_TRUE(semMensagens());
                EXPECT_EQ(d->cbCodigoGrupo->fieldText(), s("000") + s(g));
                d->bbtnOkClick();
                EXPECT_FALSE(d->isVisible()) << qPrintable(mensagens().textos().join('|'));
            });
        ASSERT_EQ(l->tab.recordCount(), 2);
        EXPECT_EQ(conta(s("select count(*) from FP_GRUPOS_FIXOS_EMPRESA where ID > 0")), 2);
        // Adding a group the company has.
        comDialogo(l, true, [&](TfrmEmpresasGrupoFixoCadDlgAux* d) {
            codigo(d, s("0001"));
            d->bbtnOkClick();
            EXPECT_EQ(mensagens().textos(), QStringList{s("Grupo já associado a esta empresa. Verifique !")});
            EXPECT_TRUE(d->isVisible());
        });
        // Changing a link to a group the company has: it would launch that group twice.
        l->tab.last();
        // The last row is the link to 0002, confirmed before it is changed to 0001, which the
        // other row already holds.
        comDialogo(l, false, [&](TfrmEmpresasGrupoFixoCadDlgAux* d) {
            EXPECT_EQ(d->cbCodigoGrupo->fieldText(), s("0002"));
            codigo(d, s("0001"));
            d->bbtnOkClick();
            EXPECT_EQ(mensagens().textos(), QStringList{s("Grupo já associado a esta empresa. Verifique !")});
            EXPECT_TRUE(d->isVisible());
        });
        // Reads the links again after the abandoned change, then returns to the same row.
        l->Reload();
        // Its own group again is no duplicate.
        l->tab.last();
        // The duplicate check has to leave out the link being edited, or confirming it unchanged
        // would be refused.
        comDialogo(l, false, [&](TfrmEmpresasGrupoFixoCadDlgAux* d) {
            codigo(d, s("2"));
            d->bbtnOkClick();
            EXPECT_FALSE(d->isVisible()) << qPrintable(mensagens().textos().join('|'));
        });
        // Code 0000 and an empty code.
        comDialogo(l, true, [&](TfrmEmpresasGrupoFixoCadDlgAux* d) {
            // Both are reported on leaving the field, without Ok. Clearing inside the loop lets
            // each code be checked for exactly one message.
            for (const char* c : {"0000", ""}) {
                mensagens().limpar();
                codigo(d, s(c));
                EXPECT_EQ(mensagens().textos(), QStringList{s("Informe um grupo válido !")}) << c;
            }
        });
        l->tab.first();
        // The answer must be waiting before Excluir asks its question.
        mensagens().responder(mbYes);
        l->mnuExcluirClick();
        EXPECT_EQ(l->tab.recordCount(), 1);
    });
    // The link left belongs to 0002, so 0001 was the one deleted and the refused change never
    // reached the table.
    EXPECT_EQ(conta(s("select count(*) from FP_GRUPOS_FIXOS_EMPRESA e join FP_GRUPOS_FIXOS g on g.ID = e.ID_GRUPOS_FIXOS "
                      "where g.CODIGO = '0002' and e.ID_EMPRESAS = :E"),
                    {{"E", empresa}}),
              1);
    EXPECT_EQ(conta(s("select count(*) from FP_GRUPOS_FIXOS_EMPRESA")), 1);
}

}  // namespace
