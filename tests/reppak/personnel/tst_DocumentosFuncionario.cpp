// The documents printed per insured person through the report manager, opened by their registered
// names over the registry of support/ExperienciaExemplo.h: the inputs' checks, the copies and the
// variables the templates print, read back from the PDF.
#include "support/Cadastros.h"
#include "support/ExperienciaExemplo.h"
#include "support/FolhaCalculada.h"
#include "support/RelatorioTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

#include "Mensagens.h"
#include "UnitTreeComboEmpresas.h"
#include "controls/LookupComboBox.h"
#include "controls/MaskEdit.h"
#include "controls/MonthEdit.h"
#include "forms/UnitGerenciadorRelatorios.h"
#include "helpers/UnitFuncoes.h"
#include "personnel/UnitDocumentoFuncionario.h"
#include "personnel/UnitRelatorioPrevisaoFerias.h"
#include "support/FormNaTela.h"

using namespace testsupport;

namespace {

// Narrow literals in the tables below carry accents, so they are decoded as UTF-8. With
// fromLatin1, which the file uses for plain ASCII names, a letter such as "ç" would become two
// characters and the comparisons with form and PDF text would fail.
QString u(const char* t) { return QString::fromUtf8(t); }

// A template of the office's own that prints each row it receives, and a variable.
QByteArray modeloLinhas(const char* variavel)
{
    // arg() fills the %1, while the square brackets stay in the text as report expressions. The
    // argument may be a single variable or a whole expression, as the vacation forecast test
    // passes. The angle brackets keep an empty value visible as "<>", and the words VARIAVEL and
    // LINHA are the marks the tests and linhas() look for in the printed text, so they must change
    // together.
    return QStringLiteral(R"({"name": "Linhas", "pages": [{"name": "Page1", "bands": [
        {"type": "reportTitle", "name": "Titulo", "height": 6, "objects": [
            {"name": "MemoVariavel", "rect": [0, 0, 190, 5], "text": "VARIAVEL <[%1]>"}]},
        {"type": "data", "name": "Linhas", "dataset": "FuncionariosSelecionados", "height": 5, "objects": [
            {"name": "MemoLinha", "rect": [0, 0, 190, 5],
             "text": "LINHA [FuncionariosSelecionados.COD_FUNCIONARIO] <[FuncionariosSelecionados.DATADESLIGAMENTO]>"}]}]}]})")
        .arg(QLatin1String(variavel))
        .toUtf8();
}

// Fixture over the example registry. The usual path of a test is abreDocumento() to open a form
// with company and persons chosen, the inputs typed by control name, then imprime(), whose text is
// compared. An empty text from imprime() stands for a refused print, and the boxes shown are read
// through mensagens().
class DocumentosFuncionario : public RelatorioTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the insertion on the following line already works on
        // db().
        RelatorioTest::SetUp();
        // The returned ids are kept for the test's own SQL, which changes persons and company by
        // key before a form is opened.
        ids = insereExperienciaExemplo(db());
    }

    // The document opened by its name on company "0001" with the persons of these codes ticked.
    TfrmDocumentoFuncionario* abreDocumento(const char* classe, const QStringList& codigos = {QStringLiteral("00001")})
    {
        // The cast gives nullptr when the opened widget is not a per-person document form. The
        // check is an EXPECT because an ASSERT cannot be used in a function that returns a value,
        // so each caller asserts the pointer itself before going on.
        auto* f = dynamic_cast<TfrmDocumentoFuncionario*>(abre<QWidget>(QString::fromLatin1(classe)));
        EXPECT_NE(f, nullptr) << classe;
        if (!f)
            return nullptr;
        // The company is typed and left with Tab before any person is ticked, the order in which a
        // user fills the form.
        digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
        tecla(f, Qt::Key_Tab);
        // An empty list leaves the selection of persons untouched, which the tests of an empty
        // choice and of the opening forms use.
        if (!codigos.isEmpty())
            marca(f->ComboEditSelecaoIndividual, codigos);
        // The caller gets the form still open, with its default inputs, and closes it itself where
        // it opens several in a loop.
        return f;
    }
    // The office's template that lists the rows, imported for the class and chosen in the tree.
    static void escolheLinhas(TfrmDocumentoFuncionario* f, const char* variavel)
    {
        // The class name comes from the form's meta-object, so the template is stored under the
        // same name the form was opened by and the helper serves every document.
        const QString classe = QString::fromLatin1(f->metaObject()->className());
        // Minus one means not found yet. The search by name keeps a loop that opens the same form
        // several times from importing "Linhas" again on each round.
        qint64 id = -1;
        for (const TModeloRelatorio& m : TModelosRelatorio::Lista(classe))
            if (m.nome == QLatin1String("Linhas"))
                id = m.id;
        // The import happens on the first call for a class. A later call in the same database
        // reuses the stored template and ignores its own variable, so one test must keep to one
        // variable per class.
        if (id < 0)
            id = TModelosRelatorio::Importa(classe, QStringLiteral("Linhas"), modeloLinhas(variavel));
        // The list is loaded again before the selection, because a template imported just above is
        // not among the entries the form read when it opened.
        f->Modelos->Carrega(classe);
        // A failing ASSERT leaves this helper but not the test that called it, which then
        // continues with whatever template was selected.
        ASSERT_TRUE(f->Modelos->odTreeComboBoxReports->SelecionaId(id));
    }
    // The rows printed, "code <dismissal>" each.
    static QStringList linhas(const QString& texto)
    {
        // Each matching line loses its six-character mark "LINHA " and has its runs of blanks
        // collapsed. For example "LINHA 00002 <20/12/2006>" becomes "00002 <20/12/2006>", and a
        // null dismissal gives "00001 <>". Other lines, such as the VARIAVEL title, are skipped
        // and the printed order is kept.
        QStringList l;
        for (const QString& linha : texto.split(u'\n'))
            if (linha.trimmed().startsWith(QStringLiteral("LINHA ")))
                l << linha.trimmed().mid(6).simplified();
        return l;
    }

    // A son of Ana's counting for income tax and family allowance from January 2006.
    void dependenteDeAna()
    {
        // The son's own row goes in first, because the dependant row refers to it by the fixed id
        // 900001. Calling the helper twice in one test would insert the same ids again.
        executa("INSERT INTO GE_PESSOAS (ID, NOME_RED, NOME, SEXO, DATA_NASCIMENTO, DOCUMENTO) "
                "VALUES (900001, 'JOAO', 'JOAO SOUZA', 'M', '2015-01-01', '12345678909')");
        // ids.pessoas holds ids of FP_FUNCIONARIO_SADE, not of GE_PESSOAS, so the responsible
        // person has to be looked up through ID_PESSOAS. The other statements of this file that
        // change GE_PESSOAS do the same.
        executa("INSERT INTO FP_DEPENDENTES (ID, CODIGO, ID_PESSOA_RESP, ID_PESSOA_DEP) "
                "VALUES (900001, '001', (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F), 900001)",
                {{"F", ids.pessoas.at(QStringLiteral("ANA SOUZA"))}});
        // One row per type, both starting on 01/01/2006, so that they are already in force on
        // 06/07/2006, the date the tests type into the documents.
        for (const char* tipo : {"I", "S"})
            executa("INSERT INTO FP_DEPENDENTES_EMPRESA (ID, ID_DEPENDENTES, ID_FUNCSADE, DATA_INICIAL, FLAG, TIPO) "
                    "VALUES (GEN_ID(GEN_FP_DEPENDENTES_EMPRESA_ID, 1), 900001, :F, '2006-01-01', 'S', :T)",
                    {{"F", ids.pessoas.at(QStringLiteral("ANA SOUZA"))}, {"T", QString::fromLatin1(tipo)}});
    }

    // Ids of the inserted example: pessoas maps a name to its employee id and empresa is the
    // company's id. SetUp() fills it anew for each test.
    experiencia::Ids ids;
};

TEST_F(DocumentosFuncionario, EachPersonsCopiesPrintTogetherAndAnEmptyDismissalStaysEmpty)
{
    // Bruno gets a dismissal date and Ana keeps none, so the same print shows both a filled and an
    // empty field. Multiplying the rows for the copies must carry the empty date over as empty.
    executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2006-12-20' WHERE ID = :ID",
            {{"ID", ids.pessoas.at(QStringLiteral("BRUNO COSTA"))}});
    // Three copies give six rows grouped by person, 1 1 1 2 2 2 and not 1 2 1 2 1 2. A blank edit
    // prints the same as one copy.
    const struct {
        const char* vias;  // typed; "" a blank edit
        QStringList esperado;
    } casos[] = {
        {"3", {"00001 <>", "00001 <>", "00001 <>", "00002 <20/12/2006>", "00002 <20/12/2006>", "00002 <20/12/2006>"}},
        {"", {"00001 <>", "00002 <20/12/2006>"}},
        {"1", {"00001 <>", "00002 <20/12/2006>"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.vias);
        // The persons are ticked as 00002, 00001, the reverse of the expected rows, so the test
        // also shows that the print goes by code and not by the order of ticking.
        auto* f = abreDocumento("TfrmRelatorioReciboEntregaCTPS", {QStringLiteral("00002"), QStringLiteral("00001")});
        ASSERT_NE(f, nullptr);
        escolheLinhas(f, "DataEntregaRecibo");
        // The edit starts at "1", so the typed 3 must replace that digit instead of being added to
        // it as 13.
        EXPECT_EQ(f->edtQtdVias->fieldText(), QStringLiteral("1"));
        // The blank is set from code, since the keyboard cannot produce it: Backspace and Delete
        // leave the digit in place, as the next test checks.
        if (*c.vias)
            QTest::keyClick(f->edtQtdVias, QLatin1Char(*c.vias).toLatin1());
        else
            f->edtQtdVias->setFieldText(QString());
        // The eight digits are day, month and year without separators, so 06072006 is 6 July 2006
        // and is expected below as 06/07/2006.
        digita(f->findChild<vcl::DateEdit*>(QStringLiteral("DateEditDataEntrega")), QStringLiteral("06072006"));
        const QString texto = imprime(f);
        EXPECT_TRUE(semMensagens());
        // The whole list is compared, so an extra row, a lost row or a wrong order fails, and the
        // printed text is shown to tell which.
        EXPECT_EQ(linhas(texto), c.esperado) << qPrintable(texto);
        EXPECT_TRUE(texto.contains(QStringLiteral("VARIAVEL <06/07/2006>"))) << qPrintable(texto);
        // the selection itself is unchanged
        EXPECT_EQ(f->SelectedClientDataSet.recordCount(), 2);
        f->close();
    }
}

TEST_F(DocumentosFuncionario, TheCopiesTakeOneDigitFromOneToNine)
{
    auto* f = abreDocumento("TfrmRelatorioReciboEntregaCTPS");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->edtQtdVias->statusTip(), QStringLiteral("|Quantidade de vias a serem impressas"));
    // The rows build on each other: each key acts on the digit the row before left. The 5 replaces
    // the initial 1; zero, a letter, Backspace and Delete leave the 5; the 9 replaces it; the
    // minus leaves the 9. Reordering the rows changes the expected digits.
    const struct {
        Qt::Key tecla;
        char letra;
        const char* fica;
    } casos[] = {
        {Qt::Key_5, '5', "5"}, {Qt::Key_0, '0', "5"}, {Qt::Key_A, 'a', "5"}, {Qt::Key_Backspace, 0, "5"},
        {Qt::Key_Delete, 0, "5"}, {Qt::Key_9, '9', "9"}, {Qt::Key_Minus, '-', "9"},
    };
    f->edtQtdVias->setFocus();
    for (const auto& c : casos) {
        // A letra of 0 marks a key that has no character, which must be sent by its key code
        // instead.
        if (c.letra)
            QTest::keyClick(f->edtQtdVias, c.letra);
        else
            QTest::keyClick(f->edtQtdVias, c.tecla);
        EXPECT_EQ(f->edtQtdVias->fieldText(), QString::fromLatin1(c.fica)) << int(c.tecla);
    }
}

TEST_F(DocumentosFuncionario, NoPersonChosenSaysSoWithOneCopyOrMany)
{
    // One copy and three copies are both tried, because an empty selection must give the same
    // single message whether or not rows would have to be multiplied.
    for (const char v : {'1', '3'}) {
        // Boxes from the previous round are dropped first, otherwise the count of exactly one
        // would fail on the second round.
        mensagens().limpar();
        auto* f = abreDocumento("TfrmRelatorioAceiteAltTurno", {});
        ASSERT_NE(f, nullptr);
        QTest::keyClick(f->edtQtdVias, v);
        // The document's date is filled in, so the missing person is the one thing left to
        // complain about.
        digita(f->findChild<vcl::DateEdit*>(QStringLiteral("DateEditInicial")), QStringLiteral("06072006"));
        EXPECT_TRUE(imprime(f).isEmpty());
        ASSERT_EQ(mensagens().mostradas().size(), 1u) << v;
        EXPECT_EQ(mensagens().mostradas()[0].text, u("Não há dados compatíveis com a opção informada !"));
        f->close();
    }
}

TEST_F(DocumentosFuncionario, TheDatedDocumentsCheckTheirDateAndPrintItInTheirDefaultTemplate)
{
    // Ana has a son who counts for income tax and family allowance: both documents apply to her
    dependenteDeAna();
    // For each form: the title, which is also the name of its default template, the object name of
    // its date edit, the label beside it, the message of a refused date and the printed line. The
    // labels are compared letter by letter, so uneven spacing such as the two blanks before a
    // colon belongs to the expectation.
    const struct {
        const char* classe;
        const char* titulo;
        const char* data;
        const char* rotulo;
        const char* mensagem;
        const char* impresso;  // what the default template prints of the date
    } casos[] = {
        {"TfrmRelatorioReciboEntregaCTPS", "Recibo de entrega C.T.P.S.", "DateEditDataEntrega", "Data da entrega:",
         "Data da entrega.", "Data da entrega: 06/07/2006"},
        {"TfrmRelatorioComprovanteDevolucaoCTPS", "Comprovante de devolução C.T.P.S", "DateEditDataDevolucao",
         "Data da Devolução :", "Data da Devolução.", "Data da devolução: 06/07/2006"},
        {"TfrmSolicitacao1Parcela13Salario", "Solicitação da 1ª parcela do 13º salário", "DateEditSolicitacao",
         "Data da solicitação", "Data da Solicitação.", "Data da solicitação: 06/07/2006"},
        {"TfrmRelatorioAceiteAltTurno", "Termo de Aceite de Alteração de Turno", "DateEditInicial", "Data de Referência  : ",
         "Data de Referência.", "Data: 06/07/2006"},
        {"TfrmDeclaracaoDependentes", "Declaração de dependentes I.R.R.F.", "DateEditRef", "Data de referência :",
         "Data de referência.", "Data: 06/07/2006"},
        {"TfrmRelatorioSalFamilia", "Termo de responsabilidade de Salário Família", "DateEditRef", "Data de referência:",
         "Data de Referência.", "Data: 06/07/2006"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.classe);
        auto* f = abreDocumento(c.classe);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->lblTituloRelatorio->text(), u(c.titulo));
        // The tree already shows the default template when the form opens, so the print further
        // down uses it without any choice being made.
        EXPECT_EQ(f->Modelos->odTreeComboBoxReports->currentText(), u(c.titulo));
        auto* data = f->findChild<vcl::DateEdit*>(QString::fromLatin1(c.data));
        ASSERT_NE(data, nullptr);
        // The label is searched by its text among all labels of the form, so the check depends
        // neither on its object name nor on its position.
        bool achou = false;
        for (QLabel* l : f->findChildren<QLabel*>())
            achou |= l->text() == u(c.rotulo);
        EXPECT_TRUE(achou) << c.rotulo;
        // blank, then a day that is not in the calendar
        for (const char* texto : {"", "31022006"}) {
            mensagens().limpar();
            // The edit is emptied before each attempt so that no text of the previous one remains.
            // The empty case then types nothing, while 31022006 types 31 February, and both must
            // end in the same message.
            data->setFieldText(QString());
            if (*texto)
                digita(data, QString::fromLatin1(texto));
            EXPECT_TRUE(imprime(f).isEmpty());
            // ASSERT and not EXPECT, because the next line reads element 0 and must not do so on
            // an empty list.
            ASSERT_EQ(mensagens().mostradas().size(), 1u);
            EXPECT_TRUE(mensagens().mostradas()[0].text.contains(u(c.mensagem))) << qPrintable(mensagens().mostradas()[0].text);
        }
        // The two refusals above left their boxes recorded, and semMensagens() further down would
        // fail on them.
        mensagens().limpar();
        digita(data, QStringLiteral("06072006"));
        const QString texto = imprime(f);
        EXPECT_TRUE(semMensagens());
        // simplified() joins line breaks and runs of blanks into single spaces, so that the
        // comparison does not depend on how the PDF lays out the line.
        EXPECT_TRUE(texto.simplified().contains(u(c.impresso))) << qPrintable(texto);
        EXPECT_TRUE(texto.simplified().contains(QStringLiteral("00001 - ANA SOUZA"))) << qPrintable(texto);
        // A picture of each form is kept under its class name, for looking at by eye. The two
        // checks after it hold the form's preferred size within 1024 by 768.
        f->grab().save(pasta.filePath(QString::fromLatin1(c.classe) + QStringLiteral(".png")));
        EXPECT_LE(f->sizeHint().width(), 1024);
        EXPECT_LE(f->sizeHint().height(), 768);
        f->close();
    }
}

}  // namespace

namespace {

TEST_F(DocumentosFuncionario, EachFormListsAllItsFailingChecksInOneBoxAndPrintsNothing)
{
    // The expected messages are separated by "|" and listed in the order the box must show them.
    // Each ends in exactly one full stop, which the count at the end of the loop relies on.
    const struct {
        const char* classe;
        const char* esperado;  // the messages of the box, in order
    } casos[] = {
        {"TfrmRelatorioAvisoAdvertenciaAoEmpregado", "Data de referência."},
        {"TfrmValeTransporteDeclTemoCompromisso", "Data da Declaração."},
        {"TfrmCompensacaoHoras", "Data de referência."},
        {"TfrmDiscriminacaoContribuicao", "Emissão."},
        {"TfrmRelatorioFolhaPontoIndividual", "Data inicial.|Data final."},
        // the date, the extra hours and the extension filled: the normal hours, the term and the new
        // schedule its third clause states
        {"TfrmRelatorioAcordoProrrogacaoHoras", "Normal.|Prazo.|Novo horário."},
        {"TfrmRelatorioPrevisaoFerias", "Data Referência.|Ordem."},
        {"TfrmFichaControleEntregaEPI", "Data de Emissão."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.classe);
        mensagens().limpar();
        auto* f = abreDocumento(c.classe);
        ASSERT_NE(f, nullptr);
        // This form has more required inputs than the others. Three of them are filled here so
        // that the box is expected to name just the remaining three.
        if (QLatin1String(c.classe) == QLatin1String("TfrmRelatorioAcordoProrrogacaoHoras")) {
            digita(f->findChild<vcl::DateEdit*>(QStringLiteral("DateEditReferencia")), QStringLiteral("06072006"));
            digita(f->findChild<QLineEdit*>(QStringLiteral("CurrencyEditExtra")), QStringLiteral("2"));
            digita(f->findChild<QLineEdit*>(QStringLiteral("MaskEditProrroga")), QStringLiteral("2 HORAS"));
        }
        EXPECT_TRUE(imprime(f).isEmpty());
        ASSERT_EQ(mensagens().mostradas().size(), 1u);
        const QString texto = mensagens().mostradas()[0].text;
        // Position in the box from which the next message is searched. It moves past each message
        // found, so a message that is present but too early counts as out of order.
        qsizetype desde = 0;
        for (const QString& m : u(c.esperado).split(u'|')) {
            const qsizetype i = texto.indexOf(m, desde);
            // indexOf() gives -1 when nothing is found, which is below any value of desde and so
            // fails here as well.
            EXPECT_GE(i, desde) << qPrintable(m) << " in " << qPrintable(texto);
            // After a miss the position stays where it was, so the remaining messages are still
            // searched and reported one by one.
            desde = i < 0 ? desde : i + m.size();
        }
        // Equal numbers of full stops show that the box holds no message beyond the expected ones.
        // For "Normal.|Prazo.|Novo horário." the box must contain three.
        EXPECT_EQ(texto.count(u'.'), u(c.esperado).count(u'.')) << qPrintable(texto);
        f->close();
    }
}

TEST_F(DocumentosFuncionario, TheVariablesReachTheDefaultTemplatesAsTyped)
{
    // neither, "Sim", "Não": 0, 1, 2
    const struct {
        // Names of the check box to toggle, empty for neither, followed by the marks expected in
        // front of the SIM and NÃO lines. With neither box ticked both stay "( )", so an
        // unanswered form is not printed as a refusal.
        const char* marcar;
        const char* sim;
        const char* nao;
    } vales[] = {{"", "( )", "( )"}, {"chkSim", "( X )", "( )"}, {"chkNao", "( )", "( X )"}};
    for (const auto& v : vales) {
        SCOPED_TRACE(v.marcar);
        auto* f = abreDocumento("TfrmValeTransporteDeclTemoCompromisso");
        ASSERT_NE(f, nullptr);
        digita(f->findChild<vcl::DateEdit*>(QStringLiteral("DateEditInicial")), QStringLiteral("06072006"));
        if (*v.marcar)
            alterna(f->findChild<QWidget*>(QString::fromLatin1(v.marcar)));
        const QString t = imprime(f).simplified();
        EXPECT_TRUE(t.contains(QString::fromLatin1(v.sim) + QStringLiteral(" SIM, desejo"))) << qPrintable(t);
        EXPECT_TRUE(t.contains(QString::fromLatin1(v.nao) + u(" NÃO desejo"))) << qPrintable(t);
        f->close();
    }

    // a quote typed in a memo arrives intact
    auto* aviso = abreDocumento("TfrmRelatorioAvisoAdvertenciaAoEmpregado");
    ASSERT_NE(aviso, nullptr);
    digita(aviso->findChild<vcl::DateEdit*>(QStringLiteral("DateEditAvisoAdvertencia")), QStringLiteral("06072006"));
    auto* memo = aviso->findChild<QWidget*>(QStringLiteral("MemoAdvertencia"));
    memo->setFocus();
    // The apostrophe in D'Avila is the point of this text: it would end a quoted string early if
    // the memo were placed unescaped into an expression.
    QTest::keyClicks(memo, QStringLiteral("Faltou a reuniao do dia 05 na sala D'Avila"));
    const QString a = imprime(aviso).simplified();
    EXPECT_TRUE(a.contains(QStringLiteral("Faltou a reuniao do dia 05 na sala D'Avila"))) << qPrintable(a);
    EXPECT_TRUE(a.contains(QStringLiteral("Data: 06/07/2006"))) << qPrintable(a);
    aviso->close();

    // the hours in figures and in words, feminine as "horas" is
    auto* acordo = abreDocumento("TfrmRelatorioAcordoProrrogacaoHoras");
    ASSERT_NE(acordo, nullptr);
    digita(acordo->findChild<vcl::DateEdit*>(QStringLiteral("DateEditReferencia")), QStringLiteral("06072006"));
    // Each number is left with Tab before the next field is typed. The comma is the decimal
    // separator, so 1,5 is expected as "1,50 (uma vírgula cinquenta)" and 2 as "2,00 (duas)".
    digita(acordo->findChild<QLineEdit*>(QStringLiteral("CurrencyEditNormal")), QStringLiteral("2"));
    tecla(acordo, Qt::Key_Tab);
    digita(acordo->findChild<QLineEdit*>(QStringLiteral("CurrencyEditExtra")), QStringLiteral("1,5"));
    tecla(acordo, Qt::Key_Tab);
    digita(acordo->findChild<QLineEdit*>(QStringLiteral("MaskEditProrroga")), QStringLiteral("2 HORAS"));
    digita(acordo->findChild<QLineEdit*>(QStringLiteral("MaskEditPrazo")), QStringLiteral("90 DIAS"));
    auto* novoHorario = acordo->findChild<QWidget*>(QStringLiteral("MemoNovoHorario"));
    ASSERT_NE(novoHorario, nullptr);
    novoHorario->setFocus();
    QTest::keyClicks(novoHorario, u("DAS 08:00 ÀS 12:00 E DAS 13:00 ÀS 19:00"));
    EXPECT_TRUE(imprime(acordo).simplified().contains(u("de 2,00 (duas) horas poderá ser prorrogada em até 1,50 (uma vírgula "
                                                          "cinquenta) horas")));
    // The same form is printed a second time with new values. The typed 44 replaces the earlier 2,
    // while the new schedule is not typed again and must still reach the second print, as the
    // check of the third clause shows.
    digita(acordo->findChild<QLineEdit*>(QStringLiteral("CurrencyEditNormal")), QStringLiteral("44"));
    tecla(acordo, Qt::Key_Tab);
    digita(acordo->findChild<QLineEdit*>(QStringLiteral("CurrencyEditExtra")), QStringLiteral("1,5"));
    tecla(acordo, Qt::Key_Tab);
    digita(acordo->findChild<QLineEdit*>(QStringLiteral("MaskEditProrroga")), QStringLiteral("2 HORAS"));
    digita(acordo->findChild<QLineEdit*>(QStringLiteral("MaskEditPrazo")), QStringLiteral("90 DIAS"));
    const QString h = imprime(acordo).simplified();
    // Covers both prints of this form, since the messages are not cleared between them.
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(h.contains(u("jornada normal de 44,00 (quarenta e quatro) horas poderá ser prorrogada em até 1,50 (uma vírgula "
                             "cinquenta) horas diárias, no máximo 2 (duas), remuneradas com o adicional de, no mínimo, 50% "
                             "(cinquenta por cento) sobre a hora normal (art. 59 da Consolidação das Leis do Trabalho).")))
        << qPrintable(h);
    EXPECT_TRUE(h.contains(QStringLiteral("Prorrogação: 2 HORAS. Prazo: 90 DIAS."))) << qPrintable(h);
    EXPECT_TRUE(h.contains(u("3ª - Novo horário: DAS 08:00 ÀS 12:00 E DAS 13:00 ÀS 19:00"))) << qPrintable(h);
    // a fourth clause not typed is not printed empty
    EXPECT_FALSE(h.contains(u("4ª -"))) << qPrintable(h);
    testsupport::GuardaCopia(pdf(), QStringLiteral("folha-acordo-horas.pdf"));
    // more than two extra hours a day, or no new schedule, are refused
    digita(acordo->findChild<QLineEdit*>(QStringLiteral("CurrencyEditExtra")), QStringLiteral("3"));
    tecla(acordo, Qt::Key_Tab);
    novoHorario->setFocus();
    // Select all and Delete empty the memo through the keyboard, as a user would.
    QTest::keyClick(novoHorario, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(novoHorario, Qt::Key_Delete);
    // OK is pressed directly, since here the messages are of interest and not a printed text.
    teclaOk(acordo);
    const QString recusa = mensagens().textos().join(u'|');
    // All recorded texts are joined, so the check holds whether the two refusals come in one box
    // or in several.
    EXPECT_TRUE(recusa.contains(u("Extra: no máximo 2 (duas) horas diárias.")) && recusa.contains(u("Novo horário.")))
        << qPrintable(recusa);
    // The refusal has been read, so its record is cleared before the next document is opened.
    mensagens().limpar();
    acordo->close();

    // the period's months; Ana's first month has its contribution base
    const qint64 inss = insereEvento(db(), QStringLiteral("0101"), QStringLiteral("INSS"));
    executa("INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) VALUES (900, :E)", {{"E", inss}});
    executa("INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, CALCULA_COMPLEMENTOS)"
            " VALUES (1, :F, 1090, '1', 'N', '2006-03-01', 'N')",
            {{"F", ids.pessoas.at(QStringLiteral("ANA SOUZA"))}});
    executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_EVENTO, REFERENCIA, VALOR, VALOR_BASE) VALUES (1, :E, 8, 80, 1000)",
            {{"E", inss}});
    auto* contribuicao = abreDocumento("TfrmDiscriminacaoContribuicao");
    ASSERT_NE(contribuicao, nullptr);
    digita(contribuicao->findChild<vcl::DateEdit*>(QStringLiteral("DateEditEmissao")), QStringLiteral("06072006"));
    // the months typed as on the calculation screens, by name and by number, each left with Tab
    for (const auto& [nome, mes] : {std::pair{"DateTimePickerInicial", "março/2006"}, std::pair{"DateTimePickerFinal", "05/2006"}}) {
        auto* e = contribuicao->findChild<vcl::MonthEdit*>(QString::fromLatin1(nome));
        entraComTab(e);
        teclaTexto(e, QString::fromUtf8(mes));
        tecla(contribuicao, Qt::Key_Tab);
        // The focus must have moved on, which shows that the edit accepted the typed month and did
        // not hold the user back.
        EXPECT_NE(QApplication::focusWidget(), e);
    }
    const QString d = imprime(contribuicao).simplified();
    EXPECT_TRUE(d.contains(QStringLiteral("no período de 03/2006 a 05/2006"))) << qPrintable(d);
}

TEST_F(DocumentosFuncionario, TheRegistrationSheetPrintsTheDismissedOnlyWhenAsked)
{
    // Bruno is the dismissed one and Ana stays employed, so Ana must print under both options and
    // Bruno under one.
    executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2006-12-20' WHERE ID = :ID",
            {{"ID", ids.pessoas.at(QStringLiteral("BRUNO COSTA"))}});
    for (const char* botao : {"RBSim", "RBNao"}) {
        SCOPED_TRACE(botao);
        auto* f = abreDocumento("TfrmRelatorioFichaEmpregado", {QStringLiteral("00001"), QStringLiteral("00002")});
        ASSERT_NE(f, nullptr);
        // This form has no edit for copies, so the pointer is null. Code that handles documents in
        // general must test it before use.
        EXPECT_EQ(f->edtQtdVias, nullptr);
        alterna(f->findChild<QWidget*>(QString::fromLatin1(botao)));
        const QString t = imprime(f);
        EXPECT_TRUE(t.contains(QStringLiteral("ANA SOUZA"))) << qPrintable(t);
        // Two truth values are compared: Bruno is printed exactly when "RBSim" was chosen. One
        // line thus covers both his presence and his absence.
        EXPECT_EQ(t.contains(QStringLiteral("BRUNO COSTA")), QLatin1String(botao) == QLatin1String("RBSim")) << qPrintable(t);
        f->close();
    }
}

TEST_F(DocumentosFuncionario, TheTimeSheetProposesItsFinalDateAndRefusesAPeriodOutOfBounds)
{
    auto* f = abreDocumento("TfrmRelatorioFolhaPontoIndividual");
    ASSERT_NE(f, nullptr);
    // Unlike the dated documents above, this form keeps its title label hidden.
    EXPECT_TRUE(f->lblTituloRelatorio->isHidden());
    auto* inicial = f->findChild<vcl::DateEdit*>(QStringLiteral("DateEditInicial"));
    auto* final_ = f->findChild<vcl::DateEdit*>(QStringLiteral("DateEditFinal"));
    // The proposal is the initial date plus 30 days, a period of 31 days counting both ends, and
    // not the end of the month. 16/03 gives 15/04, 01/03 gives 31/03, and 31/01/2006 passes over
    // the 28 days of February to 02/03. A blank date or 30 February changes nothing, so the last
    // two rows depend on the third and must stay after it.
    const struct {
        const char* inicial;
        const char* proposta;  // the final date after leaving the initial one
    } propostas[] = {{"16032006", "15/04/2006"}, {"01032006", "31/03/2006"}, {"31012006", "02/03/2006"}, {"", "02/03/2006"},
                     {"30022006", "02/03/2006"}};
    for (const auto& p : propostas) {
        inicial->setFieldText(QString());
        digita(inicial, QString::fromLatin1(p.inicial));
        // The proposal is made when the initial date is left, so the Tab is part of what is being
        // tested.
        tecla(f, Qt::Key_Tab);
        EXPECT_EQ(final_->editText(), QString::fromLatin1(p.proposta)) << p.inicial;
    }
    // 01/03 to 10/04 is 41 days counting both ends and is refused. 01/03 to 31/03 is exactly 31
    // and prints, so the limit itself is allowed. A final date one day before the initial one gets
    // a message of its own.
    const struct {
        const char* inicial;
        const char* final_;
        const char* mensagem;  // "" printed
    } periodos[] = {
        {"01032006", "10042006", "Intervalo de datas inválido (Maior de 31 dias)."},
        {"16032006", "15032006", "Data final deve ser maior que à data inicial."},
        {"01032006", "31032006", ""},
    };
    for (const auto& p : periodos) {
        SCOPED_TRACE(p.final_);
        mensagens().limpar();
        // The initial date goes in before the final one. Leaving it proposes a final date over
        // whatever was there, so the reverse order would overwrite the value under test.
        inicial->setFieldText(QString());
        digita(inicial, QString::fromLatin1(p.inicial));
        final_->setFieldText(QString());
        digita(final_, QString::fromLatin1(p.final_));
        const QString texto = imprime(f);
        if (*p.mensagem) {
            EXPECT_TRUE(texto.isEmpty());
            ASSERT_EQ(mensagens().mostradas().size(), 1u);
            EXPECT_EQ(mensagens().mostradas()[0].text, u(p.mensagem));
            // After a refusal the focus stands on the final date in both cases, ready to be
            // corrected.
            EXPECT_EQ(QApplication::focusWidget(), final_);
        } else {
            EXPECT_TRUE(semMensagens());
            EXPECT_TRUE(texto.simplified().contains(QStringLiteral("Período: 01/03/2006 a 31/03/2006"))) << qPrintable(texto);
        }
    }
}

}  // namespace

namespace {

TEST_F(DocumentosFuncionario, EveryDocumentOpensByNameWithItsDefaultTemplateAndFits)
{
    // vias tells whether the form offers a number of copies. A new document needs a row here with
    // the right value, because the flag is compared in both directions.
    const struct {
        const char* classe;
        bool vias;
    } casos[] = {
        {"TfrmRelatorioReciboEntregaCTPS", true},      {"TfrmRelatorioComprovanteDevolucaoCTPS", true},
        {"TfrmSolicitacao1Parcela13Salario", true},    {"TfrmRelatorioAvisoAdvertenciaAoEmpregado", true},
        {"TfrmValeTransporteDeclTemoCompromisso", true}, {"TfrmRelatorioAcordoProrrogacaoHoras", true},
        {"TfrmDeclaracaoDependentes", true},           {"TfrmCompensacaoHoras", true},
        {"TfrmRelatorioSalFamilia", true},             {"TfrmRelatorioFichaEmpregado", false},
        {"TfrmDiscriminacaoContribuicao", true},       {"TfrmRelatorioAceiteAltTurno", true},
        {"TfrmRelatorioFolhaPontoIndividual", true},   {"TfrmRelatorioProrrogacaoContratoExperiencia", true},
        {"TfrmRelatorioContratoExperiencia", true},     {"TfrmRelatorioEtiquetasContratoExperiencia", false},
        {"TfrmEtiquetaContratoTrabalho", false},       {"TfrmRelatorioEtiquetaOpcaoFGTS", false},
        {"TfrmFichaRegsitroFuncionario", false},       {"TfrmRelatorioPrevisaoFerias", false},
        {"TfrmFichaControleEntregaEPI", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.classe);
        // The forms are opened with no person ticked, since nothing is printed here.
        auto* f = abreDocumento(c.classe, {});
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->edtQtdVias != nullptr, c.vias);
        // the shipped default is listed and chosen
        ASSERT_GE(f->Modelos->odTreeComboBoxReports->count(), 1);
        EXPECT_EQ(f->Modelos->odTreeComboBoxReports->currentIndex(), 0);
        f->grab().save(pasta.filePath(QString::fromLatin1(c.classe) + QStringLiteral(".png")));
        EXPECT_LE(f->sizeHint().width(), 1024);
        EXPECT_LE(f->sizeHint().height(), 768);
        f->close();
    }
}

}  // namespace

namespace {

TEST_F(DocumentosFuncionario, TheWorkContractLabelsWriteAnAmountInWords)
{
    auto* f = abreDocumento("TfrmEtiquetaContratoTrabalho");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), u("Relatório de Etiquetas"));
    // A template of its own is imported because the amount has to be known. The expression uses a
    // point for decimals, as it is written in the template and not typed by a user, and the data
    // band prints it once per selected person.
    const qint64 id = TModelosRelatorio::Importa(QStringLiteral("TfrmEtiquetaContratoTrabalho"), QStringLiteral("Salario"),
                                                 QByteArrayLiteral(R"({"name": "Salario", "pages": [{"name": "Page1", "bands": [
        {"type": "data", "name": "Linhas", "dataset": "FuncionariosSelecionados", "height": 5, "objects": [
            {"name": "MemoSalario", "rect": [0, 0, 190, 5], "text": "SALARIO [Extenso(1234.56)]"}]}]}]})"));
    // The tree is reloaded so that the template just imported can be selected by its id.
    f->Modelos->Carrega(QStringLiteral("TfrmEtiquetaContratoTrabalho"));
    ASSERT_TRUE(f->Modelos->odTreeComboBoxReports->SelecionaId(id));
    const QString t = imprime(f).simplified();
    // The words include the currency, unlike the hours of the overtime agreement: 1234.56 gives
    // reais for the whole part and centavos for the 56.
    EXPECT_TRUE(t.contains(u("SALARIO mil, duzentos e trinta e quatro reais e cinquenta e seis centavos"))) << qPrintable(t);
}

TEST_F(DocumentosFuncionario, TheExperienceContractAsksForThePeriodAndHandsItsHours)
{
    auto* f = abreDocumento("TfrmRelatorioContratoExperiencia");
    ASSERT_NE(f, nullptr);
    // With this template the Periodo variable is printed on its own, so what the combo hands over
    // can be read directly.
    escolheLinhas(f, "Periodo");
    mensagens().limpar();
    // Nothing has been chosen in the combo yet, so the print must be refused with the message
    // about the period.
    EXPECT_TRUE(imprime(f).isEmpty());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_TRUE(mensagens().mostradas()[0].text.contains(u("Período."))) << qPrintable(mensagens().mostradas()[0].text);
    escolhe(f->findChild<QComboBox*>(QStringLiteral("ComboBoxPeriodo")), QStringLiteral("Diurno"));
    const QString t = imprime(f);
    EXPECT_TRUE(t.contains(QStringLiteral("VARIAVEL <Diurno>"))) << qPrintable(t);
    f->close();

    // the default template with the hours typed
    mensagens().limpar();
    // A second form is opened so that its shipped template is in use again instead of the "Linhas"
    // chosen in the first.
    auto* g = abreDocumento("TfrmRelatorioContratoExperiencia");
    ASSERT_NE(g, nullptr);
    escolhe(g->findChild<QComboBox*>(QStringLiteral("ComboBoxPeriodo")), QStringLiteral("Diurno"));
    // The hours are typed as four digits and must print with a colon, 0800 as 08:00. The two pairs
    // form the morning and the afternoon of one sentence.
    for (const auto& [nome, hora] : {std::pair{"MaskEditHoraEnt", "0800"}, std::pair{"MaskEditHoraSai", "1200"},
                                     std::pair{"MaskEditHoraEnt2", "1300"}, std::pair{"MaskEditHoraSaida2", "1700"}})
        digita(g->findChild<QLineEdit*>(QString::fromLatin1(nome)), QString::fromLatin1(hora));
    const QString d = imprime(g).simplified();
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(d.contains(u("no período Diurno, das 08:00 às 12:00 e das 13:00 às 17:00."))) << qPrintable(d);
}

TEST_F(DocumentosFuncionario, TheSampleFormsOpenByNameAndPrintTheChosenTemplate)
{
    // The first sample form is checked for opening and for its title, whose final "1" belongs to
    // the expected text.
    auto* a = abre<QWidget>(QStringLiteral("TTESTEfrmPadraoMultiselecaoFuncionariosMultiRel"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->windowTitle(), QStringLiteral("TESTEfrmPadraoMultiselecaoFuncionariosMultiRel1"));
    a->close();
    // This form is cast to the company selection base and not to the person document class, so
    // abreDocumento() cannot be used for it and the company is typed directly below.
    auto* b = dynamic_cast<TfrmPadraoSelecaoEmpresaFilaMultiRel*>(abre<QWidget>(QStringLiteral("TTESTEfrmPadraoSelecaoEmpresaFilaMultiRel")));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->windowTitle(), QStringLiteral("TESTEfrmPadraoSelecaoEmpresaFilaMultiRel"));
    // The template reads the Empresas dataset instead of the selected persons, and prints one line
    // per company.
    const qint64 id = TModelosRelatorio::Importa(QStringLiteral("TTESTEfrmPadraoSelecaoEmpresaFilaMultiRel"), QStringLiteral("Amostra"),
                                                 QByteArrayLiteral(R"({"name": "Amostra", "pages": [{"name": "Page1", "bands": [
        {"type": "reportTitle", "name": "Titulo", "height": 6, "objects": [
            {"name": "MemoAmostra", "rect": [0, 0, 190, 5],
             "text": "AMOSTRA"}]},
        {"type": "data", "name": "Empresas", "dataset": "Empresas", "height": 5, "objects": [
            {"name": "MemoEmpresa", "rect": [0, 0, 190, 5], "text": "EMPRESA [Empresas.COD_EMPRESA]"}]}]}]})"));
    b->Modelos->Carrega(QStringLiteral("TTESTEfrmPadraoSelecaoEmpresaFilaMultiRel"));
    ASSERT_TRUE(b->Modelos->odTreeComboBoxReports->SelecionaId(id));
    digita(b->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
    tecla(b, Qt::Key_Tab);
    digita(b->findChild<QLineEdit*>(QStringLiteral("LabeledEdit1")), QStringLiteral("TEXTO"));
    digita(b->findChild<vcl::DateEdit*>(QStringLiteral("DateEdit1")), QStringLiteral("06072006"));
    const QString t = imprime(b).simplified();
    EXPECT_TRUE(semMensagens());
    // The title band and the first company row are separate lines of the PDF. simplified() joins
    // them, so the text also shows that the row follows the title directly.
    EXPECT_TRUE(t.contains(QStringLiteral("AMOSTRA EMPRESA 0001"))) << qPrintable(t);
}

}  // namespace

namespace {

TEST_F(DocumentosFuncionario, TheDocumentsWithoutInputsPrintTheirDefaultTemplate)
{
    // Each text is a phrase of the shipped template, so finding it shows that the document's own
    // template was printed.
    const struct {
        const char* classe;
        const char* texto;
    } casos[] = {
        {"TfrmRelatorioProrrogacaoContratoExperiencia", "PRORROGAÇÃO DE CONTRATO DE EXPERIÊNCIA"},
        {"TfrmEtiquetaContratoTrabalho", "CONTRATO DE TRABALHO"},
        {"TfrmRelatorioEtiquetaOpcaoFGTS", "OPÇÃO PELO F.G.T.S."},
        {"TfrmRelatorioEtiquetasContratoExperiencia", "mediante contrato de experiência."},
        {"TfrmFichaRegsitroFuncionario", "FICHA DE REGISTRO DE EMPREGADO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.classe);
        mensagens().limpar();
        // Bruno is moved to an admission in August 2006 so that both persons fall in the month the
        // labels are printed for. The change stays in the database for the row after this one.
        if (QLatin1String(c.classe) == QLatin1String("TfrmRelatorioEtiquetasContratoExperiencia"))
            executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_ADMISSAO = '2006-08-20' WHERE ID = :ID",
                    {{"ID", ids.pessoas.at(QStringLiteral("BRUNO COSTA"))}});
        auto* f = abreDocumento(c.classe, {QStringLiteral("00001"), QStringLiteral("00002")});
        ASSERT_NE(f, nullptr);
        // the labels print the contracts of a month: August 2006
        if (auto* mes = f->findChild<vcl::MonthEdit*>(QStringLiteral("dtRef")))
            mes->setDate(QDate(2006, 8, 1));
        const QString t = imprime(f).simplified();
        EXPECT_TRUE(semMensagens());
        EXPECT_TRUE(t.contains(u(c.texto))) << qPrintable(t);
        // Ana must print before Bruno, in order of code. A name not found has index -1, so this
        // comparison alone would also pass with Ana absent, which is why the next line asks for an
        // index of at least 0.
        EXPECT_LT(t.indexOf(QStringLiteral("ANA SOUZA")), t.indexOf(QStringLiteral("BRUNO COSTA"))) << qPrintable(t);
        EXPECT_GE(t.indexOf(QStringLiteral("ANA SOUZA")), 0);
        f->close();
    }
}

}  // namespace

namespace {

TEST_F(DocumentosFuncionario, TheVacationForecastHandsItsOptionsAndOffersTheCostCentresOfOneCompanyOnly)
{
    // at 30/06/2010 Ana's vacation is due and Bruno's coming due: every kind prints someone
    executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_ADMISSAO = '2010-01-01' WHERE ID = :ID",
            {{"ID", ids.pessoas.at(QStringLiteral("BRUNO COSTA"))}});
    // The cast passes a null result through, so the single assertion below covers both a form that
    // did not open and one of another class.
    auto* f = dynamic_cast<TfrmRelatorioPrevisaoFerias*>(
        abreDocumento("TfrmRelatorioPrevisaoFerias", {QStringLiteral("00001"), QStringLiteral("00002")}));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->RGTipoFerias->itemIndex(), 0);
    // No order is chosen at first, which is why the forecast lists "Ordem." among its failing
    // checks in the test above. The kind of vacation, in contrast, starts at its first option.
    EXPECT_EQ(f->cbOrdem->currentIndex(), -1);
    // the totals only while separated by cost centre
    EXPECT_FALSE(f->RGTotalCC->isEnabled());
    // Separation by cost centre is switched on first, because the totals cannot be toggled while
    // they are disabled.
    alterna(f->rgSepararCC);
    EXPECT_TRUE(f->RGTotalCC->isEnabled());
    alterna(f->RGTotalCC);
    // Seven variables are joined with "|" into one expression, so a single printed line shows all
    // of them and their order.
    escolheLinhas(f, "SeparaCC + '|' + TotalCC + '|' + Ordem + '|' + TipoFerias + '|' + DataRef + '|' + CentroCustoIni + '|' + "
                     "CentroCustoFim");
    digita(f->dtpDataRelatorio, QStringLiteral("30062010"));
    escolhe(f->cbOrdem, u("Código de Funcionário"));

    // one company chosen: the range of its cost centres, which must not be inverted
    ASSERT_TRUE(f->cbCodigoCCIni->isEnabled());
    // The range is typed inverted on purpose, 002.000.0001 to 001.000.0001, with the date and the
    // order already filled so that nothing else is refused.
    digita(f->cbCodigoCCIni, QStringLiteral("0020000001"));
    digita(f->cbCodigoCCFin, QStringLiteral("0010000001"));
    mensagens().limpar();
    EXPECT_TRUE(imprime(f).isEmpty());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, u("O código final deve ser maior que o inícial. Verificar !"));
    // The inverted range is reported as a warning, and the focus goes to the final code.
    EXPECT_EQ(mensagens().mostradas()[0].icon, TMsgIcone::Aviso);
    EXPECT_EQ(QApplication::focusWidget(), f->cbCodigoCCFin);

    // The kinds reach the template as fixed words in capitals. "VENCIDAS " arrives with a trailing
    // blank, which the expected text has to keep because the print is compared without
    // simplified(). The chosen order "Código de Funcionário" arrives as CODIGO and the codes
    // arrive with their mask.
    const struct {
        const char* tipo;
        const char* esperado;
    } tipos[] = {
        {"Vencidas", "VARIAVEL <SIM|SIM|CODIGO|VENCIDAS |30/06/2010|001.000.0001|002.000.0001>"},
        {"A vencer", "VARIAVEL <SIM|SIM|CODIGO|A VENCER|30/06/2010|001.000.0001|002.000.0001>"},
        {"Ambas", "VARIAVEL <SIM|SIM|CODIGO|AMBAS|30/06/2010|001.000.0001|002.000.0001>"},
    };
    // Both codes are cleared and typed again the right way round. They then serve all three kinds,
    // as the form stays open through the loop.
    f->cbCodigoCCIni->setFieldText(QString());
    digita(f->cbCodigoCCIni, QStringLiteral("0010000001"));
    f->cbCodigoCCFin->setFieldText(QString());
    digita(f->cbCodigoCCFin, QStringLiteral("0020000001"));
    for (const auto& t : tipos) {
        mensagens().limpar();
        // The button is found by the position of its caption in the items, so the test does not
        // depend on the order of the options.
        f->RGTipoFerias->button(f->RGTipoFerias->items().indexOf(QString::fromUtf8(t.tipo)))->click();
        const QString texto = imprime(f);
        EXPECT_TRUE(semMensagens());
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t.esperado))) << qPrintable(texto);
    }

    // a list of companies: no range, and the codes typed go with it
    f->rbSelecaoFila->setFocus();
    // The option is switched with the space bar on the focused button, as from the keyboard.
    QTest::keyClick(f->rbSelecaoFila, Qt::Key_Space);
    digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0007"));
    tecla(f, Qt::Key_Tab);
    EXPECT_FALSE(f->cbCodigoCCIni->isEnabled());
    EXPECT_FALSE(f->cbCodigoCCFin->isEnabled());
    // A masked edit may still show its separators when it holds no digits, so the mask is taken
    // off before asking whether the code is empty.
    EXPECT_TRUE(TiraMask(f->cbCodigoCCIni->fieldText()).trimmed().isEmpty());
    EXPECT_TRUE(TiraMask(f->cbCodigoCCFin->fieldText()).trimmed().isEmpty());
}

// Every per-person document the worker signs names both parties from what the registry holds: the
// employer by its name and CNPJ, the worker by name, CPF and work card (number and series), at the
// head of the page, whatever else the document asks for (the statement of contributions, which
// reads the calculated movement, is below).
TEST_F(DocumentosFuncionario, EveryDocumentTheWorkerSignsNamesTheEmployerByCnpjAndTheWorkerByCpfAndCtps)
{
    // The documents are stored as bare digits and must come out with their mask: 52998224725 as
    // 529.982.247-25. The zeros in front of the series 00034 have to survive the print.
    executa("UPDATE GE_PESSOAS SET DOCUMENTO = '52998224725', PIS = '12345678901', NUMERO_CARTEIRA = '7654321',"
            " SERIE_CARTEIRA = '00034', UF_CARTEIRA = 'SP' WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)",
            {{"F", ids.pessoas.at(QStringLiteral("ANA SOUZA"))}});
    executa("UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '12345678000195'"
            " WHERE ID = (SELECT ID_EMPRESA FROM FP_FUNCIONARIO_SADE WHERE ID = :F)",
            {{"F", ids.pessoas.at(QStringLiteral("ANA SOUZA"))}});
    // The employer's name is read from the database instead of being repeated here, and trimmed so
    // that blanks around it do not enter the comparison.
    const QString empresa = valorSql(db(), QStringLiteral("SELECT E.NOME FROM GE_EMPRESAS E JOIN FP_FUNCIONARIO_SADE F"
                                                          " ON F.ID_EMPRESA = E.ID WHERE F.ID = :F"),
                                     {{"F", ids.pessoas.at(QStringLiteral("ANA SOUZA"))}})
                                .toString()
                                .trimmed();
    // the family allowance and the dependants' declaration apply to a person with a dependant
    dependenteDeAna();
    // The worker's line is the same for every document of the table, so one expected text serves
    // all of them.
    const QString trabalhador = u("EMPREGADO : 00001 - ANA SOUZA - CPF 529.982.247-25 - CTPS 7654321 Série 00034");
    // The sheet for protective equipment words its employer line differently, with the company's
    // code before the name. The other documents share one caption.
    const struct {
        const char* classe;
        const char* empregador;  // the caption the employer's line starts with
    } casos[] = {
        {"TfrmRelatorioReciboEntregaCTPS", "EMPREGADOR: "},
        {"TfrmRelatorioComprovanteDevolucaoCTPS", "EMPREGADOR: "},
        {"TfrmSolicitacao1Parcela13Salario", "EMPREGADOR: "},
        {"TfrmRelatorioAvisoAdvertenciaAoEmpregado", "EMPREGADOR: "},
        {"TfrmValeTransporteDeclTemoCompromisso", "EMPREGADOR: "},
        {"TfrmRelatorioAcordoProrrogacaoHoras", "EMPREGADOR: "},
        {"TfrmDeclaracaoDependentes", "EMPREGADOR: "},
        {"TfrmCompensacaoHoras", "EMPREGADOR: "},
        {"TfrmRelatorioSalFamilia", "EMPREGADOR: "},
        {"TfrmRelatorioFichaEmpregado", "EMPREGADOR: "},
        {"TfrmRelatorioAceiteAltTurno", "EMPREGADOR: "},
        {"TfrmRelatorioFolhaPontoIndividual", "EMPREGADOR: "},
        {"TfrmRelatorioProrrogacaoContratoExperiencia", "EMPREGADOR: "},
        {"TfrmRelatorioContratoExperiencia", "EMPREGADOR: "},
        {"TfrmFichaRegsitroFuncionario", "EMPREGADOR: "},
        {"TfrmFichaControleEntregaEPI", "EMPRESA : 0001 - "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.classe);
        mensagens().limpar();
        auto* f = abreDocumento(c.classe);
        ASSERT_NE(f, nullptr);
        // what each document asks for: its dates, the contract's period, the overtime agreement's terms
        for (vcl::DateEdit* d : f->findChildren<vcl::DateEdit*>())
            if (d->isVisibleTo(f) && d->isEnabled())
                digita(d, QStringLiteral("06072006"));
        // One loop body serves all the forms: each control is looked up by name and filled where
        // the form has it.
        if (auto* periodo = f->findChild<QComboBox*>(QStringLiteral("ComboBoxPeriodo")))
            escolhe(periodo, QStringLiteral("Diurno"));
        // The extra hours are set to 2, the highest value the agreement accepts, so that the print
        // is not refused.
        if (QLatin1String(c.classe) == QLatin1String("TfrmRelatorioAcordoProrrogacaoHoras")) {
            for (const auto& [nome, texto] : {std::pair{"CurrencyEditNormal", "8"}, std::pair{"CurrencyEditExtra", "2"},
                                              std::pair{"MaskEditProrroga", "2 HORAS"}, std::pair{"MaskEditPrazo", "90 DIAS"}}) {
                digita(f->findChild<QLineEdit*>(QString::fromLatin1(nome)), QString::fromLatin1(texto));
                tecla(f, Qt::Key_Tab);
            }
            auto* horario = f->findChild<QWidget*>(QStringLiteral("MemoNovoHorario"));
            horario->setFocus();
            QTest::keyClicks(horario, QStringLiteral("DAS 08:00 AS 12:00 E DAS 13:00 AS 17:00"));
        }
        // The equipment is typed into the first cell of a table. F2 opens the cell's editor, which
        // does not exist as a child before that, and Tab commits the text to the cell.
        if (auto* epi = f->findChild<QTableWidget*>(QStringLiteral("stgEquipamentos"))) {
            epi->setFocus();
            epi->setCurrentCell(0, 0);
            QTest::keyClick(epi, Qt::Key_F2);
            auto* editor = epi->findChild<QLineEdit*>();
            ASSERT_NE(editor, nullptr);
            QTest::keyClicks(editor, QStringLiteral("LUVA DE RASPA"));
            QTest::keyClick(editor, Qt::Key_Tab);
        }
        const QString texto = imprime(f).simplified();
        EXPECT_TRUE(semMensagens()) << mensagens().textos().join(u'|').toStdString();
        // The caption, the name and the CNPJ are compared as one run of text, so a name printed
        // apart from its number fails.
        EXPECT_TRUE(texto.contains(u(c.empregador) + empresa + QStringLiteral(" - CNPJ 12.345.678/0001-95"))) << qPrintable(texto);
        EXPECT_TRUE(texto.contains(trabalhador)) << qPrintable(texto);
        // the extension states the term it adds to the contract's first one
        if (QLatin1String(c.classe) == QLatin1String("TfrmRelatorioProrrogacaoContratoExperiencia")) {
            // The added term and the limit agree: a first period of 45 days and 45 more make 90.
            EXPECT_TRUE(texto.contains(u("prorrogado por mais 45 (quarenta e cinco) dias nas mesmas condições, respeitado o prazo"
                                         " máximo de 90 (noventa) dias")))
                << qPrintable(texto);
        }
        // A copy of each PDF is kept under the class name, for looking at the page itself.
        testsupport::GuardaCopia(pdf(), QStringLiteral("folha-doc-") + QString::fromLatin1(c.classe) + QStringLiteral(".pdf"));
        f->close();
    }
}

// June 2024 calculated by the engine and stored for CARLA (9.000,00): the statement of her contributions
// names the employer by CNPJ and her by CPF and work card, over the month the movement holds.
class DocumentosCalculados : public RelatorioTest {
protected:
    // The database model is chosen per fixture through this override, which is why these tests
    // need a class of their own. The example registry is not inserted here, so there is no ids
    // member and rows are found by their codes.
    TestDatabase::Modelo modeloDoBanco() const override { return TestDatabase::Modelo::NovaInstalacao; }
};

TEST_F(DocumentosCalculados, TheStatementOfContributionsNamesBothPartiesOverTheCalculatedMonth)
{
    // The calculation returns a list that must be empty. It is asserted because every later step
    // reads the stored movement.
    ASSERT_EQ(junhoDoTetoCalculado(db()), QStringList());
    executa("UPDATE GE_PESSOAS SET DOCUMENTO = '52998224725', NUMERO_CARTEIRA = '7654321', SERIE_CARTEIRA = '00034'"
            " WHERE ID = (SELECT F.ID_PESSOAS FROM FP_FUNCIONARIO_SADE F WHERE F.CODIGO = '00003')");
    executa("UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '12345678000195' WHERE CODIGO = '0001'");
    // The form is opened step by step, as abreDocumento() belongs to the other fixture.
    auto* f = dynamic_cast<TfrmDocumentoFuncionario*>(abre<QWidget>(QStringLiteral("TfrmDiscriminacaoContribuicao")));
    ASSERT_NE(f, nullptr);
    digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
    tecla(f, Qt::Key_Tab);
    marca(f->ComboEditSelecaoIndividual, {QStringLiteral("00003")});
    digita(f->findChild<vcl::DateEdit*>(QStringLiteral("DateEditEmissao")), QStringLiteral("05072024"));
    // The months are set from code, since typing them is covered elsewhere. The first and the last
    // day of June must both print as 06/2024, the day being dropped.
    f->findChild<vcl::MonthEdit*>(QStringLiteral("DateTimePickerInicial"))->setDate(QDate(2024, 6, 1));
    f->findChild<vcl::MonthEdit*>(QStringLiteral("DateTimePickerFinal"))->setDate(QDate(2024, 6, 30));
    const QString texto = imprime(f).simplified();
    EXPECT_TRUE(semMensagens()) << mensagens().textos().join(u'|').toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("EMPREGADOR: EMPRESA CALCULADA LTDA - CNPJ 12.345.678/0001-95"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(u("EMPREGADO : 00003 - CARLA - CPF 529.982.247-25 - CTPS 7654321 Série 00034"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("no período de 06/2024 a 06/2024"))) << qPrintable(texto);
}

// The clause the office types into the experience contract is captioned with the number it prints.
TEST_F(DocumentosFuncionario, TheContractsTypedClauseIsCaptionedWithTheNumberItPrints)
{
    auto* f = abreDocumento("TfrmRelatorioContratoExperiencia");
    ASSERT_NE(f, nullptr);
    auto* clausula = f->findChild<QPlainTextEdit*>(QStringLiteral("MemoClausula"));
    ASSERT_NE(clausula, nullptr);
    // The caption is read from the group box that directly contains the memo, so moving the memo
    // into another container breaks this test.
    auto* grupo = qobject_cast<QGroupBox*>(clausula->parentWidget());
    ASSERT_NE(grupo, nullptr);
    EXPECT_EQ(grupo->title(), u("Cláusula 3ª"));
    escolhe(f->findChild<QComboBox*>(QStringLiteral("ComboBoxPeriodo")), QStringLiteral("Diurno"));
    clausula->setFocus();
    QTest::keyClicks(clausula, QStringLiteral("Uniforme fornecido pela empresa."));
    const QString texto = imprime(f).simplified();
    EXPECT_TRUE(semMensagens());
    // mid(9) skips "Cláusula ", eight letters and a blank, and leaves "3ª". The printed clause
    // must begin with that number, which ties the form's caption to the template.
    EXPECT_TRUE(texto.contains(grupo->title().mid(9) + QStringLiteral(" - Uniforme fornecido pela empresa."))) << qPrintable(texto);
    testsupport::GuardaImagem(f, QStringLiteral("folha-contrato-experiencia.png"));
}

// The experience contract is signed in the employer's city on the admission day; its extension on
// the last day of the first period, the admission day being its first (Ana: 01/08/2006 and 45 days,
// Gloria: 05/08/2006 and 40), while the first contract is still in force. Fabio's first period was
// never typed: the extension leaves the date to be written by hand; no city, only the date.
TEST_F(DocumentosFuncionario, TheContractAndItsExtensionSayWhereAndWhenTheyAreSigned)
{
    // This form stays open to the end of the test, where it is printed again after the city has
    // been removed.
    auto* contrato = abreDocumento("TfrmRelatorioContratoExperiencia");
    ASSERT_NE(contrato, nullptr);
    escolhe(contrato->findChild<QComboBox*>(QStringLiteral("ComboBoxPeriodo")), QStringLiteral("Diurno"));
    QString texto = imprime(contrato).simplified();
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(texto.contains(u("SÃO PAULO, 01 de agosto de 2006"))) << qPrintable(texto);
    testsupport::GuardaCopia(pdf(), QStringLiteral("folha-contrato-assinatura.pdf"));

    // Three persons with different first periods are printed in one run, so each date must be
    // worked out per person.
    auto* prorrogacao = abreDocumento("TfrmRelatorioProrrogacaoContratoExperiencia",
                                      {QStringLiteral("00001"), QStringLiteral("00006"), QStringLiteral("00007")});
    ASSERT_NE(prorrogacao, nullptr);
    // A form feed separates the pages, and the empty piece after a final one is skipped. Three
    // persons must give exactly three pages, and the loop below indexes them on that basis.
    const QStringList paginas = imprime(prorrogacao).split(u'\f', Qt::SkipEmptyParts);
    EXPECT_TRUE(semMensagens());
    ASSERT_EQ(paginas.size(), 3);
    // In page order. The admission day counts as day one: from 1 August, 45 days take the 31 of
    // August and 14 of September. From 5 August, 40 days take 27 of August and 13 of September.
    const struct {
        const char *nome, *data;
    } casos[] = {{"ANA SOUZA", "SÃO PAULO, 14 de setembro de 2006"},
                 {"FABIO LIMA", "SÃO PAULO, ____ de ______________ de ______"},
                 {"GLORIA NUNES", "SÃO PAULO, 13 de setembro de 2006"}};
    for (int i = 0; i < 3; ++i) {
        const QString pagina = paginas[i].simplified();
        EXPECT_TRUE(pagina.contains(QString::fromLatin1(casos[i].nome)) && pagina.contains(u(casos[i].data)))
            << casos[i].data << "\n" << qPrintable(pagina);
    }
    testsupport::GuardaCopia(pdf(), QStringLiteral("folha-prorrogacao-assinatura.pdf"));

    // The city is cleared while the contract form is still open, so the print below shows that it
    // is read at printing time.
    executa("UPDATE GE_EMPRESAS SET ID_CIDADE = NULL WHERE ID = :E", {{"E", ids.empresa}});
    texto = imprime(contrato).simplified();
    EXPECT_TRUE(texto.contains(u("01 de agosto de 2006"))) << qPrintable(texto);
    // Without a city its separator must go too, and this checks that no comma is left in front of
    // the date.
    EXPECT_FALSE(texto.contains(u(", 01 de agosto de 2006"))) << qPrintable(texto);
}

// What the registry holds of the person reaches the documents: the work card of the receipt, the
// registration sheets' CPF, PIS, work card, job title and salary (those of the admission), the
// contract's term, job title and salary; no separator of an empty field, no blank hours, no empty
// clause; a name of 70 letters whole wherever it prints.
TEST_F(DocumentosFuncionario, TheDocumentsPrintWhatTheRegistryHoldsOfThePersonAndItsWholeName)
{
    // The accented letter counts as one character only because the literal is decoded as UTF-8.
    // The length is asserted next so that an edit of the name cannot quietly weaken the test.
    const QString nome = u("ANA LIA DE SOUZA CAVALCANTE BITTENCOURT MONTEIRO GUIMARÃES ALBUQUERQUE");
    ASSERT_EQ(nome.size(), 70);
    // From here on the person is no longer stored as ANA SOUZA. The key in ids.pessoas stays
    // valid, since it is an employee id found by the example's name.
    executa("UPDATE GE_PESSOAS SET NOME = :N, DOCUMENTO = '52998224725', PIS = '12345678901', NUMERO_CARTEIRA = '7654321',"
            " SERIE_CARTEIRA = '00034', UF_CARTEIRA = 'SP', DATA_NASCIMENTO = '1980-05-17'"
            " WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)",
            {{"N", nome}, {"F", ids.pessoas.at(QStringLiteral("ANA SOUZA"))}});
    executa("UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '12345678000195'"
            " WHERE ID = (SELECT ID_EMPRESA FROM FP_FUNCIONARIO_SADE WHERE ID = :F)",
            {{"F", ids.pessoas.at(QStringLiteral("ANA SOUZA"))}});
    // what the worker signs names both parties: the employer by its CNPJ, the worker by CPF and CTPS
    const QString partes = u("- CNPJ 12.345.678/0001-95");
    const QString trabalhador = u("- CPF 529.982.247-25 - CTPS 7654321 Série 00034");
    // All texts of a row must appear in the print. They show the masks as well: the PIS
    // 12345678901 prints as 123.45678.90-1, and the state follows the card's series with a hyphen.
    const struct {
        const char* classe;
        const char* data;  // the date edit typed, if any
        QStringList textos;
    } casos[] = {
        // the card goes back within the 5 working days of CLT art. 29 (Lei 13.874/2019)
        {"TfrmRelatorioReciboEntregaCTPS", "DateEditDataEntrega",
         {u("C.T.P.S. : Nº 7654321 Série 00034-SP"), partes, trabalhador,
          u("a qual será devolvida dentro do prazo de 5 (cinco) dias úteis, de acordo com o art. 29 da Consolidação das Leis do"
            " Trabalho.")}},
        {"TfrmFichaRegsitroFuncionario", nullptr,
         {u("CPF: 529.982.247-25 PIS: 123.45678.90-1"), u("C.T.P.S.: Nº 7654321 Série 00034-SP"), u("Nascimento: 17/05/1980"),
          u("Cargo: VENDEDOR Salário: R$ 1.000,00")}},
        {"TfrmRelatorioFichaEmpregado", nullptr,
         {u("CPF: 529.982.247-25 PIS: 123.45678.90-1"), u("Nascimento: 17/05/1980"), u("Cargo: VENDEDOR Salário: R$ 1.000,00")}},
        {"TfrmRelatorioContratoExperiencia", nullptr,
         {u("pelo prazo de 45 (quarenta e cinco) dias, prorrogável por mais 45 (quarenta e cinco) dias, para exercer a função"
            " de VENDEDOR, com o salário de R$ 1.000,00"),
          u("1ª - O contrato vigora pelo prazo acima; prorrogado, o que se faz uma única vez, a soma dos dois períodos não"
            " excede 90 (noventa) dias (arts. 445, parágrafo único, e 451 da Consolidação das Leis do Trabalho)."),
          u("2ª - O empregado trabalhará no período Diurno, no horário de trabalho do seu registro."), partes, trabalhador}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.classe);
        mensagens().limpar();
        auto* f = abreDocumento(c.classe);
        ASSERT_NE(f, nullptr);
        // A null name means that the form has no date to type.
        if (c.data)
            digita(f->findChild<vcl::DateEdit*>(QString::fromLatin1(c.data)), QStringLiteral("06072006"));
        if (auto* periodo = f->findChild<QComboBox*>(QStringLiteral("ComboBoxPeriodo")))
            escolhe(periodo, QStringLiteral("Diurno"));
        const QString texto = imprime(f).simplified();
        EXPECT_TRUE(semMensagens());
        for (const QString& t : c.textos)
            EXPECT_TRUE(texto.contains(t)) << qPrintable(t) << "\n" << qPrintable(texto);
        EXPECT_TRUE(texto.contains(QStringLiteral("EMPREGADO : 00001 - ") + nome)) << qPrintable(texto);
        // The full name must appear at least twice, in the worker's line and once more in the
        // page, so a second place that cuts it short is noticed.
        EXPECT_GE(texto.count(nome), 2) << qPrintable(texto);
        // Traces of empty fields: an underline left for handwriting, the number of a clause that
        // was not typed, and separators with nothing after the state or the series.
        for (const char* vazio : {"_", "3ª -", "-SP-", "Série -"})
            EXPECT_FALSE(texto.contains(u(vazio))) << vazio;
        // a cost centre prints with its mask, never as its bare ten digits
        EXPECT_FALSE(texto.contains(QRegularExpression(QStringLiteral(R"(Centro de custo: \d{10})")))) << qPrintable(texto);
        QFile::copy(pdf(), pasta.filePath(QString::fromLatin1(c.classe) + QStringLiteral(".pdf")));
        f->close();
    }
    // without series and state the work card is its number alone; a clause typed prints
    executa("UPDATE GE_PESSOAS SET SERIE_CARTEIRA = NULL, UF_CARTEIRA = '' WHERE NOME = :N", {{"N", nome}});
    auto* recibo = abreDocumento("TfrmRelatorioReciboEntregaCTPS");
    ASSERT_NE(recibo, nullptr);
    digita(recibo->findChild<vcl::DateEdit*>(QStringLiteral("DateEditDataEntrega")), QStringLiteral("06072006"));
    // The next sentence of the receipt follows the card number at once, which shows that neither
    // "Série" nor a hyphen was printed in between.
    EXPECT_TRUE(imprime(recibo).simplified().contains(u("C.T.P.S. : Nº 7654321 Recebemos de")));
    auto* contrato = abreDocumento("TfrmRelatorioContratoExperiencia");
    ASSERT_NE(contrato, nullptr);
    escolhe(contrato->findChild<QComboBox*>(QStringLiteral("ComboBoxPeriodo")), QStringLiteral("Noturno"));
    // A shift from 22:00 to 05:00 passes midnight, so the end is earlier than the start and must
    // still print as typed. The second pair of hours stays blank and leaves no trace in the
    // sentence.
    digita(contrato->findChild<QLineEdit*>(QStringLiteral("MaskEditHoraEnt")), QStringLiteral("2200"));
    digita(contrato->findChild<QLineEdit*>(QStringLiteral("MaskEditHoraSai")), QStringLiteral("0500"));
    auto* clausula = contrato->findChild<QPlainTextEdit*>(QStringLiteral("MemoClausula"));
    ASSERT_NE(clausula, nullptr);
    clausula->setFocus();
    QTest::keyClicks(clausula, QStringLiteral("Uniforme fornecido pela empresa."));
    const QString texto = imprime(contrato).simplified();
    EXPECT_TRUE(texto.contains(u("no período Noturno, das 22:00 às 05:00."))) << qPrintable(texto);
    // The clause not typed in the loop above left no number behind, and here the same number
    // appears with the typed text.
    EXPECT_TRUE(texto.contains(u("3ª - Uniforme fornecido pela empresa."))) << qPrintable(texto);
}

}  // namespace
