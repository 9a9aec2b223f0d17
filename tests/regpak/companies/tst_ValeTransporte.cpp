// Transport vouchers: the operators and the perimeters with their fares, as a user drives them.
#include <gtest/gtest.h>

#include <QCheckBox>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "companies/UnitEmpresaValeTransporteCad.h"
#include "companies/UnitEmpresaValeTransporteCon.h"
#include "companies/UnitPerimetroCon.h"
#include "companies/UnitPerimetroPassagemCadDlgAux.h"
#include "companies/UnitPerimetrosCad.h"
#include "controls/DBControls.h"
#include "forms/UnitGradeDetalhe.h"
#include "support/FormTest.h"

namespace {

// Drives the transport voucher forms the way a user does and checks what they say, print and
// store. The helpers fill in a valid operator, insert one straight into the table, or take the
// fare dialog through OK. Each test then compares three things: the messages collected by the
// fixture, the state of the form, and the rows found by SQL. Messages pile up until they are
// cleared, so a test clears them before a step whose messages it wants to judge alone. The list
// tests insert their rows before opening the list.
class ValeTransporte : public testsupport::FormTest {
protected:
    // One string holds all messages, so a test can search it or split it at '|' to get the first
    // one.
    QString texto() { return mensagens().textos().join(QLatin1Char('|')); }

    // In Qt, setCurrentIndex does not emit activated, which otherwise comes only from a user's
    // pick. The helper emits it by hand so that slots bound to that signal run too.
    static void escolhe(QComboBox* combo, int indice)
    {
        combo->setCurrentIndex(indice);
        emit combo->activated(indice);
    }

    // An operator with what OK asks for; the code is typed as given.
    TfrmEmpresaValeTransporteCad* operadora(const QString& codigo, const QString& nome)
    {
        auto* f = abre<TfrmEmpresaValeTransporteCad>(QStringLiteral("TfrmEmpresaValeTransporteCad"));
        // EXPECT rather than ASSERT, because ASSERT_NE returns without a value and does not
        // compile in a function that returns a pointer.
        EXPECT_NE(f, nullptr);
        digitaCodigo(f, codigo, f->dbedtNome);
        digita(f->dbedtNome, nome);
        digita(f->cbeCidade, QStringLiteral("3550308"));
        // The exit handler is called directly, with the control that would take the focus as its
        // argument.
        f->cbeCidadeExit(f->dbedtCEP);
        escolhe(f->dbcboMeioTransp, 0);
        return f;
    }

    // Bypasses the form, so nothing pads the code: pass it in its stored four-digit form. The
    // insert leaves ID out, and the select reads it back by CODIGO.
    qint64 gravaOperadora(const QString& codigo)
    {
        executa(QStringLiteral("insert into FP_VT_EMPRESAS (CODIGO, NOME, MEIO_TRANSP) values (:C, 'VIACAO', '1')"),
                {{QStringLiteral("C"), codigo}});
        return valor(QStringLiteral("select ID from FP_VT_EMPRESAS where CODIGO = :C"), {{QStringLiteral("C"), codigo}})
            .toLongLong();
    }

    // A null data leaves the date of the dialog untouched. The fare is typed with a decimal comma,
    // as in "4,40".
    void preco(TfrmPerimetrosCad* f, bool novo, const QString& data, const QString& valor)
    {
        // The first lambda opens the dialog and the second works on it while it is open.
        comModal([&] { novo ? f->dbgridPreco->Adicionar() : f->dbgridPreco->Alterar(); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmPerimetroPassagemCadDlgAux*>(w);
                     ASSERT_NE(d, nullptr);
                     // The dialog repeats the heading of the perimeter form, which ties the fare
                     // to the perimeter being edited.
                     EXPECT_EQ(d->CodDesc->text(), f->CodDesc->text());
                     if (!data.isNull())
                         digita(d->dbDateData, data);
                     digita(d->dbeValor, valor);
                     d->bbtnOkClick();
                     // After a refused OK the dialog is still open and has to be closed, or the
                     // call that opened it would not come back. The answer is prepared first,
                     // since a question raised by the cancel needs it during that call.
                     if (d->isVisible()) {
                         mensagens().responder(mbYes);
                         d->bbtnCancelaClick();
                     }
                 });
    }
};

TEST_F(ValeTransporte, OperatorCodeAndDocumentRules)
{
    auto* f = abre<TfrmEmpresaValeTransporteCad>(QStringLiteral("TfrmEmpresaValeTransporteCad"));
    ASSERT_NE(f, nullptr);
    digitaCodigo(f, QStringLiteral("0000"), f->dbedtNome);
    EXPECT_EQ(texto(), QStringLiteral("Código inválido!"));
    mensagens().limpar();
    // A short code is padded with zeros on the left, here from "7" to "0007".
    digitaCodigo(f, QStringLiteral("7"), f->dbedtNome);
    EXPECT_EQ(f->dbedtCodigo->fieldText(), QStringLiteral("0007"));
    EXPECT_TRUE(semMensagens());

    struct Caso {
        int tipo;
        const char* numero;
        const char* mensagem;
    };
    // Each number is one digit short of the minimum in its message: 8 digits against 9, and 11
    // against 12.
    for (const Caso& c : {Caso{0, "12345678", "Informe, no mínimo, 9 dígitos para o C.P.F.."},
                          Caso{1, "12345678901", "Informe, no mínimo, 12 dígitos para o C.N.P.J.."}}) {
        mensagens().limpar();
        escolhe(f->rxcmbTipoInscricao, c.tipo);
        // On the first pass no number has been typed yet, so it is the second pass that can show
        // an old number being emptied.
        f->rxcmbTipoInscricao->triggerExit(f->medtNumeroInscricao);
        EXPECT_TRUE(f->medtNumeroInscricao->fieldText().isEmpty());  // a new kind empties the number
        digita(f->medtNumeroInscricao, QString::fromLatin1(c.numero));
        f->medtNumeroInscricaoExit(f->dbedtInscEstadual);
        // Only the first message is compared, so others may follow it without failing the test.
        EXPECT_EQ(texto().split(QLatin1Char('|')).first(), QString::fromUtf8(c.mensagem)) << qPrintable(texto());
        EXPECT_EQ(f->focusWidget(), f->medtNumeroInscricao);
    }
}

TEST_F(ValeTransporte, OperatorIsSavedWithADatabaseIdAndOtherMeansComeAndGo)
{
    auto* f = operadora(QStringLiteral("1"), QStringLiteral("VIACAO NORTE"));
    escolhe(f->dbcboMeioTransp, 6);
    EXPECT_TRUE(f->dbedtOutroMeio->isVisibleTo(f));
    digita(f->dbedtOutroMeio, QStringLiteral("BARCA"));
    escolhe(f->dbcboMeioTransp, 1);
    EXPECT_FALSE(f->dbedtOutroMeio->isVisibleTo(f));
    // Hiding the field is not enough: "BARCA" must also leave the record, or it would be saved
    // with a means of transport it does not belong to.
    EXPECT_TRUE(f->tab.fieldByName(QStringLiteral("OUT_MEIOTRANSP")).isNull());
    // the e-mail is stored as it is shown: in lower case
    digita(f->dbedtEmail, QStringLiteral("Contato@Viacao.COM.BR"));
    EXPECT_EQ(f->dbedtEmail->text(), QStringLiteral("contato@viacao.com.br"));
    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(texto());
    // The typed "1" is stored as '0001' and the means at index 1 as '2'. The test never picks a
    // kind of document, so '3' is what an untouched choice stores.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_VT_EMPRESAS where CODIGO = '0001' and ID >= 1 and "
                                   "MEIO_TRANSP = '2' and TIPO_DOC = '3' and OUT_MEIOTRANSP is null and ID_CIDADE is not null "
                                   "and EMAIL = 'contato@viacao.com.br'")),
              1);
    // Continuous entry: the next operator starts empty, code focused.
    EXPECT_TRUE(f->emInclusao());
    EXPECT_TRUE(f->cbeCidade->fieldText().isEmpty());

    mensagens().limpar();
    digitaCodigo(f, QStringLiteral("2"), f->dbedtNome);
    digita(f->dbedtNome, QStringLiteral("SEM MEIO"));
    // City and means of transport are still missing here, so OK is refused and the message names
    // both, the means last.
    EXPECT_FALSE(f->bbtnOkClick());
    const QString t = texto();
    EXPECT_TRUE(t.contains(QStringLiteral("Cód.Cidade.")));
    EXPECT_TRUE(t.endsWith(QStringLiteral("Meio Transporte"))) << qPrintable(t);
}

TEST_F(ValeTransporte, OperatorListShowsTheMeansAndPrintsUpToTheFinalCode)
{
    gravaOperadora(QStringLiteral("0001"));
    gravaOperadora(QStringLiteral("0005"));
    // This row has no MEIO_TRANSP, which gives the list a null to put into words.
    executa(QStringLiteral("insert into FP_VT_EMPRESAS (CODIGO, NOME) values ('0009', 'SEM MEIO')"));
    auto* lista = abre<TfrmEmpresaValeTransporteCon>(QStringLiteral("TfrmEmpresaValeTransporteCon"));
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->tab.recordCount(), 3);
    // The checks rely on the order of the codes: the last row is 0009, without a means, and the
    // first is 0001.
    lista->tab.last();
    EXPECT_EQ(lista->tab.fieldByName(QStringLiteral("MEIO_TEXTO")).asString(), QStringLiteral("Conteúdo Vazio ou Inválido"));
    lista->tab.first();
    EXPECT_EQ(lista->tab.fieldByName(QStringLiteral("MEIO_TEXTO")).asString(), QStringLiteral("1 - Ônibus"));

    // An empty start leaves the range open below, so 0001 and 0005 are printed and 0009 falls
    // outside.
    faixa(lista, QString(), QStringLiteral("0005"));
    const QString impresso = imprime(lista, QStringLiteral("operadoras"));
    EXPECT_TRUE(impresso.contains(QStringLiteral("CADASTRO DE EMPRESA VALE TRANSPORTE")));
    EXPECT_TRUE(impresso.contains(QStringLiteral("0001")));
    EXPECT_TRUE(impresso.contains(QStringLiteral("0005")));
    EXPECT_FALSE(impresso.contains(QStringLiteral("0009")));
    // The printed text has "Onibus" without the accent that the list shows.
    EXPECT_TRUE(impresso.contains(QStringLiteral("1 - Onibus")));
}

TEST_F(ValeTransporte, PerimetersAreTakenOneAfterAnotherWithTheirFares)
{
    gravaOperadora(QStringLiteral("0001"));
    auto* f = abre<TfrmPerimetrosCad>(QStringLiteral("TfrmPerimetrosCad"));
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->gboxPreco->isEnabled());
    // The price page needs the perimeter first.
    f->PageControl->setCurrentIndex(1);
    // The change of page is taken back, and the message names the operator that is still missing.
    EXPECT_EQ(f->PageControl->currentIndex(), 0);
    EXPECT_TRUE(texto().contains(QStringLiteral("Empresa de Vale Transporte.")));

    // All three perimeters go through the same open form, so anything left over from one would
    // show in the next.
    for (int i = 1; i <= 3; ++i) {
        mensagens().limpar();
        digitaCodigo(f, QString::number(i), f->dbedtDescricao);
        digita(f->dbedtDescricao, QStringLiteral("LINHA %1").arg(i));
        digita(f->cbeEmpresaValeTransp, QStringLiteral("1"));
        f->cbeEmpresaValeTranspExit(f->ComboBoxPerimetros);
        // Index 0 is stored as PERIMETRO '1', which the count after the loop relies on.
        f->ComboBoxPerimetros->setCurrentIndex(0);
        // The same change of page that was refused above now goes through, because the required
        // fields are filled.
        f->PageControl->setCurrentIndex(1);
        ASSERT_TRUE(semMensagens()) << i;
        EXPECT_EQ(f->CodDesc->text(), QStringLiteral("Perímetro: 000%1 - LINHA %1").arg(i));
        if (i == 1) {
            // A fare of zero is refused. The helper then cancels the dialog, so no row stays
            // behind.
            preco(f, true, QStringLiteral("01012024"), QStringLiteral("0"));
            EXPECT_TRUE(texto().contains(QStringLiteral("Valor."))) << qPrintable(texto());
            mensagens().limpar();
            preco(f, true, QStringLiteral("01012024"), QStringLiteral("4,40"));
            // The value differs but the date is the same, and that is enough for a refusal: a
            // perimeter has one fare per date.
            preco(f, true, QStringLiteral("01012024"), QStringLiteral("5,00"));
            EXPECT_EQ(texto().split(QLatin1Char('|')).first(),
                      QStringLiteral("Já existe esta configuração de preço para este perímetro, verificar !"));
            mensagens().limpar();
            preco(f, true, QStringLiteral("01022024"), QStringLiteral("5,00"));
            // Four fares were tried and two refused, which leaves 4,40 and the 5,00 of the later
            // date.
            EXPECT_EQ(f->tabPrecos->recordCount(), 2);
        } else if (i == 2) {
            preco(f, true, QStringLiteral("01012024"), QStringLiteral("3,00"));  // the same date, another perimeter
        }
        ASSERT_TRUE(semMensagens()) << i;
        // The third perimeter reaches this OK without any fare, so fares are not required to save.
        ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(texto());
        EXPECT_TRUE(f->emInclusao());
    }
    // Counting distinct values shows that each of the three rows received an ID of its own.
    EXPECT_EQ(conta(QStringLiteral("select count(distinct ID) from FP_VT_PERIMETRO where ID >= 1 and PERIMETRO = '1'")), 3);
    // The fares were typed before the perimeter's OK. The join finds them only if they carry the
    // ID of the saved perimeter.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_VT_PRECOS P join FP_VT_PERIMETRO T on T.ID = P.ID_PERIMETRO "
                                   "where T.CODIGO = '0001'")),
              2);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_VT_PRECOS P join FP_VT_PERIMETRO T on T.ID = P.ID_PERIMETRO "
                                   "where T.CODIGO = '0002' and P.DATA = '2024-01-01'")),
              1);
}

TEST_F(ValeTransporte, PerimeterListPrintsByKindAndARideKeepsItsPerimeter)
{
    const qint64 operadoraId = gravaOperadora(QStringLiteral("0001"));
    // The two rows differ in kind, so a filter by kind has one to print and one to leave out.
    for (const auto& [codigo, tipo] : {std::pair{"0001", "1"}, std::pair{"0002", "2"}})
        executa(QStringLiteral("insert into FP_VT_PERIMETRO (CODIGO, DESCRICAO, PERIMETRO, ID_EMP_VT) values (:C, :D, :T, :E)"),
                {{QStringLiteral("C"), QString::fromLatin1(codigo)},
                 {QStringLiteral("D"), QStringLiteral("LINHA ") + QString::fromLatin1(codigo)},
                 {QStringLiteral("T"), QString::fromLatin1(tipo)},
                 {QStringLiteral("E"), operadoraId}});
    auto* lista = abre<TfrmPerimetroCon>(QStringLiteral("TfrmPerimetroCon"));
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->tab.recordCount(), 2);
    lista->cboxFiltro->setCurrentIndex(1);
    lista->cBoxPerimetro->setCurrentIndex(1);  // "2 - Municipal": the kind '1'
    const QString impresso = imprime(lista, QStringLiteral("perimetros"));
    EXPECT_TRUE(impresso.contains(QStringLiteral("LINHA 0001")));
    EXPECT_FALSE(impresso.contains(QStringLiteral("LINHA 0002")));

    // The rides of insured persons point to perimeters that exist.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from RDB$RELATION_CONSTRAINTS where "
                                   "RDB$CONSTRAINT_NAME = 'FK_FP_FUNC_CONDUCOES_PERIMETRO'")),
              1);
}

TEST_F(ValeTransporte, PerimeterReportPrintsTheFaresOnlyWhenAsked)
{
    const qint64 operadoraId = gravaOperadora(QStringLiteral("0001"));
    executa(QStringLiteral("insert into FP_VT_PERIMETRO (CODIGO, DESCRICAO, PERIMETRO, ID_EMP_VT) "
                           "values ('0001', 'LINHA UM', '1', :E)"),
            {{QStringLiteral("E"), operadoraId}});
    // Each string is spliced into the select as date and value. The select yields one row per
    // perimeter, and there is a single one, so it ends up with two fares.
    for (const char* p : {"'2024-01-01', 4.4", "'2024-06-01', 5.15"})
        executa(QStringLiteral("insert into FP_VT_PRECOS (ID_PERIMETRO, DATA, VALOR) select ID, %1 from FP_VT_PERIMETRO")
                    .arg(QString::fromLatin1(p)));
    auto* lista = abre<TfrmPerimetroCon>(QStringLiteral("TfrmPerimetroCon"));
    ASSERT_NE(lista, nullptr);
    // The box for the fares is left as the form opens it, and the perimeter is printed without
    // them.
    const QString sem = imprime(lista, QStringLiteral("sem-precos"));
    EXPECT_TRUE(sem.contains(QStringLiteral("LINHA UM")));
    EXPECT_FALSE(sem.contains(QStringLiteral("5,15")));
    // The same list is printed again with only this box changed, so the fares in the second text
    // come from it.
    lista->chkPrecos->setChecked(true);
    const QString com = imprime(lista, QStringLiteral("com-precos"));
    EXPECT_TRUE(com.contains(QStringLiteral("VALOR")));
    EXPECT_TRUE(com.contains(QStringLiteral("01/01/2024")));
    // The stored 4.4 is printed with a decimal comma and two places.
    EXPECT_TRUE(com.contains(QStringLiteral("4,40")));
    EXPECT_TRUE(com.contains(QStringLiteral("5,15"))) << qPrintable(com);
}

}  // namespace
