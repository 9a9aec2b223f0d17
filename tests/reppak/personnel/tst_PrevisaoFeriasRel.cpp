// The vacation forecast over the selection, opened by its registered name over the registry of
// support/ExperienciaExemplo.h: the persons' dialog without the dismissed, the options handed to
// the template, the acquisition periods its default template lists by kind.
#include "support/ExperienciaExemplo.h"
#include "support/RelatorioTest.h"

#include <QDateEdit>
#include <QRadioButton>

#include "UnitTreeComboEmpresas.h"
#include "controls/DBControls.h"
#include "controls/LookupComboBox.h"
#include "forms/UnitGerenciadorRelatorios.h"
#include "personnel/UnitPrevisaoFeriasRel.h"

using namespace testsupport;

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

class PrevisaoFeriasRel : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        ids = insereExperienciaExemplo(db());
        // at 30/06/2010 Ana's first period has ended, Bruno's ends in December; Daniel left
        for (const auto& [nome, data] : {std::pair{"ANA SOUZA", QDate(2009, 6, 1)}, std::pair{"BRUNO COSTA", QDate(2010, 1, 1)},
                                         std::pair{"DANIEL MOURA", QDate(2009, 6, 1)}})
            executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_ADMISSAO = :D WHERE ID = :ID",
                    {{"D", data}, {"ID", ids.pessoas.at(QString::fromLatin1(nome))}});
        // Daniel has the same admission date as Ana, so it is the dismissal, earlier than the
        // reference date 30/06/2010, that sets him apart.
        executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2010-05-10' WHERE ID = :ID",
                {{"ID", ids.pessoas.at(QStringLiteral("DANIEL MOURA"))}});
    }
    // Filled by SetUp from the sample insert; the updates there find their rows through it.
    experiencia::Ids ids;
};

TEST_F(PrevisaoFeriasRel, TheDueOrComingVacationsOfThoseNotDismissedPrintWithTheirPeriods)
{
    // The date given here is the reference date that splits due from coming periods, and the
    // template at the end reads it back as DataRef.
    auto* f = abreNaEmpresa<TfrmPrevisaoFeriasRel>("TfrmPrevisaoFeriasRel", QDate(2010, 6, 30));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), u("Previsão de Férias"));
    EXPECT_EQ(f->cbOrdenarCCusto->text(), QStringLiteral("Totalizar"));
    const QStringList listados = pessoas(f, {QStringLiteral("00001"), QStringLiteral("00002")});
    EXPECT_FALSE(listados.contains(QStringLiteral("00004"))) << qPrintable(listados.join(u' '));
    // Keeps the check above meaningful: an empty list would lack 00004 as well.
    EXPECT_TRUE(listados.contains(QStringLiteral("00001")));
    const struct {
        const char* tipo;
        bool ana;
        bool bruno;
    } casos[] = {{"Vencidas", true, false}, {"A vencer", false, true}, {"Ambas", true, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        // The button is found by its caption's position among the items, so the cases do not
        // depend on the order of the options.
        f->RGTipoFerias->button(f->RGTipoFerias->items().indexOf(u(c.tipo)))->click();
        const QString texto = imprime(f);
        EXPECT_TRUE(semMensagens());
        EXPECT_EQ(texto.contains(QStringLiteral("ANA SOUZA")), c.ana) << qPrintable(texto);
        EXPECT_EQ(texto.contains(QStringLiteral("BRUNO COSTA")), c.bruno) << qPrintable(texto);
        // An acquisition period runs one year less a day from admission: 01/06/2009 gives
        // 31/05/2010, already past on 30/06/2010, while Bruno's 01/01/2010 runs to 31/12/2010.
        if (c.ana) {
            EXPECT_TRUE(texto.contains(QStringLiteral("01/06/2009 a 31/05/2010"))) << qPrintable(texto);
        }
        if (c.bruno) {
            EXPECT_TRUE(texto.contains(QStringLiteral("01/01/2010 a 31/12/2010"))) << qPrintable(texto);
        }
    }
    // Keeps the PDF of the last case, "Ambas", which lists both people; the later prints use
    // another template or print nothing.
    QFile::copy(pdf(), pasta.filePath(QStringLiteral("previsao.pdf")));
    f->grab().save(pasta.filePath(QStringLiteral("TfrmPrevisaoFeriasRel.png")));

    // the options as the template reads them: "VENCIDAS " keeps its blank
    const qint64 id = TModelosRelatorio::Importa(QStringLiteral("TfrmPrevisaoFeriasRel"), QStringLiteral("Opcoes"),
                                                 QByteArrayLiteral(R"({"name": "Opcoes", "pages": [{"name": "Page1", "bands": [
        {"type": "reportTitle", "name": "Titulo", "height": 6, "objects": [
            {"name": "MemoOpcoes", "rect": [0, 0, 190, 5],
             "text": "OPCOES <[SeparaCC]|[TotalCC]|[Ordem]|[TipoFerias]|[DataRef]>"}]}]}]})"));
    // The form was opened before the import, so its templates are loaded again for the new id to
    // be found.
    f->Modelos->Carrega(QStringLiteral("TfrmPrevisaoFeriasRel"));
    // Stops the test here on failure, as printing with another template would say nothing about
    // the options.
    ASSERT_TRUE(f->Modelos->odTreeComboBoxReports->SelecionaId(id));
    f->RGTipoFerias->button(0)->click();
    const QString opcoes = imprime(f);
    // The angle brackets and bars make the blank after VENCIDAS visible; trimmed, the text would
    // no longer match.
    EXPECT_TRUE(opcoes.contains(QStringLiteral("OPCOES <NAO|NAO|CODIGO|VENCIDAS |30/06/2010>"))) << qPrintable(opcoes);
    // no kind chosen
    f->RGTipoFerias->setItemIndex(-1);
    // Index -1 clears the choice, and the print must then be refused with a message naming the
    // field.
    EXPECT_TRUE(imprime(f).isEmpty());
    EXPECT_TRUE(ultimaMensagem().contains(u("Tipo Férias"))) << qPrintable(ultimaMensagem());
}

}  // namespace
