// The per-person documents that print only for the chosen persons they apply to, opened by their
// registered names over the registry of support/ExperienciaExemplo.h: who is printed, the
// selection the user sees afterwards (on every path), the experience contract's schedule, the
// vacation forecast and the protective-equipment grid.
#include "support/Cadastros.h"
#include "support/ExperienciaExemplo.h"
#include "support/RelatorioTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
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
#include "personnel/UnitFichaControleEntregaEPI.h"
#include "personnel/UnitRelatorioContratoExperiencia.h"
#include "personnel/UnitRelatorioPrevisaoFerias.h"

using namespace testsupport;

namespace {

// Prints per-person documents for persons ticked by code and checks which of them come out and
// what is left of the selection afterwards. Most tests alter the registry by SQL, open a document
// with abreDocumento, swap its template through escolheLinhas for one that prints a line per
// person, and read those lines back with linhas. selecao gives the selection as one string, to be
// compared before and after a print. The equipment grid is tested by keystrokes instead, on its
// normal template. Messages pile up between prints, so they are cleared before a check that counts
// them.
QString u(const char* t) { return QString::fromUtf8(t); }

// A template of the office's own that prints a variable and each row it receives.
QByteArray modeloLinhas(const char* variavel)
{
    // The argument replaces %1 inside square brackets, so it may be a variable or a whole
    // expression, and its value prints between angle brackets: "DataRef" becomes <[DataRef]>. The
    // data band repeats for each row of FuncionariosSelecionados, which makes the printed lines a
    // direct picture of the rows the document received.
    return QStringLiteral(R"({"name": "Linhas", "pages": [{"name": "Page1", "bands": [
        {"type": "reportTitle", "name": "Titulo", "height": 6, "objects": [
            {"name": "MemoVariavel", "rect": [0, 0, 190, 5], "text": "VARIAVEL <[%1]>"}]},
        {"type": "data", "name": "Linhas", "dataset": "FuncionariosSelecionados", "height": 5, "objects": [
            {"name": "MemoLinha", "rect": [0, 0, 190, 5],
             "text": "LINHA [FuncionariosSelecionados.COD_FUNCIONARIO] [FuncionariosSelecionados.CENTROCUSTO]"}]}]}]})")
        .arg(QLatin1String(variavel))
        .toUtf8();
}

class DocumentosFiltrados : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        ids = insereExperienciaExemplo(db());
    }
    // Takes the full name, such as "ANA SOUZA". An unknown name makes at() throw, so a misspelling
    // cannot turn into an UPDATE that touches no row.
    qint64 pessoa(const char* nome) const { return ids.pessoas.at(QString::fromLatin1(nome)); }

    // The document opened by its name on company "0001" with the persons of these codes ticked.
    template <class F = TfrmDocumentoFuncionario>
    F* abreDocumento(const char* classe, const QStringList& codigos)
    {
        // The cast yields null both when no form opened and when the form is not an F, so either
        // case is reported with the class name and handed back as null.
        auto* f = dynamic_cast<F*>(abre<QWidget>(QString::fromLatin1(classe)));
        EXPECT_NE(f, nullptr) << classe;
        if (!f)
            return nullptr;
        digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
        // Tab leaves the company field, so that the company is settled before its persons are
        // ticked.
        tecla(f, Qt::Key_Tab);
        if (!codigos.isEmpty())
            marca(f->ComboEditSelecaoIndividual, codigos);
        return f;
    }
    static void escolheLinhas(TfrmDocumentoFuncionario* f, const char* variavel)
    {
        const QString classe = QString::fromLatin1(f->metaObject()->className());
        qint64 id = -1;
        // A "Linhas" template already stored for the class is used again as it is. The variable of
        // the first call therefore stays in force for later calls with the same class in the same
        // test.
        for (const TModeloRelatorio& m : TModelosRelatorio::Lista(classe))
            if (m.nome == QLatin1String("Linhas"))
                id = m.id;
        if (id < 0)
            id = TModelosRelatorio::Importa(classe, QStringLiteral("Linhas"), modeloLinhas(variavel));
        // The list of templates is loaded again so that one just imported can be selected by its
        // id.
        f->Modelos->Carrega(classe);
        // A fatal failure returns from this helper alone; the calling test goes on.
        ASSERT_TRUE(f->Modelos->odTreeComboBoxReports->SelecionaId(id));
    }
    // The rows printed, "code cost-centre" each.
    static QStringList linhas(const QString& texto)
    {
        QStringList l;
        for (const QString& linha : texto.split(u'\n'))
            if (linha.trimmed().startsWith(QStringLiteral("LINHA ")))
                l << linha.trimmed().mid(6).simplified();
        return l;
    }
    // The selection as the user sees it: its codes in its order, and the count in its box.
    static QString selecao(TfrmDocumentoFuncionario* f)
    {
        // The codes come from the dataset in its present order and the count from the text of the
        // box, so a lost row, a changed order or a box out of step with the rows each alters the
        // string.
        QStringList codigos;
        const int c = f->SelectedClientDataSet.fieldIndex(QStringLiteral("COD_FUNCIONARIO"));
        for (int r = 0; r < f->SelectedClientDataSet.recordCount(); ++r)
            codigos << f->SelectedClientDataSet.valueAt(r, c).toString();
        return codigos.join(u' ') + QStringLiteral(" (") + f->ComboEditSelecaoIndividual->text() + u')';
    }
    // Gives the holder a dependant, with one dependency row for each letter of tipos: "IS" makes
    // two rows, an empty string none. The dependencies begin on 1 January 2006.
    void dependente(const char* titular, const char* nome, const char* tipos)
    {
        const qint64 p = ++proximo;
        executa("INSERT INTO GE_PESSOAS (ID, NOME_RED, NOME, SEXO, DATA_NASCIMENTO, DOCUMENTO) "
                "VALUES (:P, 'DEP', :N, 'M', '2015-01-01', '12345678909')",
                {{"P", p}, {"N", QString::fromLatin1(nome)}});
        // The dependant hangs on the holder's person record, which the subquery finds from the
        // employee id; the dependency rows below refer to the employee id itself. The one key in
        // :P serves both the dependant's person and this row.
        executa("INSERT INTO FP_DEPENDENTES (ID, CODIGO, ID_PESSOA_RESP, ID_PESSOA_DEP) "
                "VALUES (:P, '001', (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F), :P)",
                {{"P", p}, {"F", pessoa(titular)}});
        for (const char* t = tipos; *t; ++t)
            executa("INSERT INTO FP_DEPENDENTES_EMPRESA (ID, ID_DEPENDENTES, ID_FUNCSADE, DATA_INICIAL, FLAG, TIPO) "
                    "VALUES (:I, :D, :F, '2006-01-01', 'S', :T)",
                    {{"I", ++proximo}, {"D", p}, {"F", pessoa(titular)}, {"T", QString(QLatin1Char(*t))}});
    }

    experiencia::Ids ids;
    // One counter for the persons, dependants and dependency rows that dependente adds. It is
    // raised before use, so the first key is 900001.
    qint64 proximo = 900000;
};

TEST_F(DocumentosFiltrados, TheExtensionPrintsOnlyASecondPeriodAndGivesTheSelectionBack)
{
    // 45, "0 " and blank
    executa("UPDATE FP_FUNCIONARIO_SADE SET DIAS_CONTR_EXP2 = '0 ' WHERE ID = :ID", {{"ID", pessoa("EDUARDO PIRES")}});
    auto* f = abreDocumento("TfrmRelatorioProrrogacaoContratoExperiencia",
                            {QStringLiteral("00001"), QStringLiteral("00005"), QStringLiteral("00003"), QStringLiteral("00004")});
    ASSERT_NE(f, nullptr);
    escolheLinhas(f, "'X'");
    // Daniel removed from the registry after being chosen
    executa("DELETE FROM FP_FUNCIONARIO_SADE_SALARIO WHERE ID_FUNC_SADE = :ID", {{"ID", pessoa("DANIEL MOURA")}});
    // The person goes after the salary rows that refer to him.
    executa("DELETE FROM FP_FUNCIONARIO_SADE WHERE ID = :ID", {{"ID", pessoa("DANIEL MOURA")}});
    const QString antes = selecao(f);
    // Ticked as 1, 5, 3, 4 but kept in order of code.
    EXPECT_EQ(antes, u("00001 00003 00004 00005 (4 Funcionários selecionados)"));
    QTest::keyClick(f->edtQtdVias, '2');
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    // Ana's second period of 45 days is the one that qualifies. She appears twice because two
    // copies were asked for; the "0 ", the blank and the deleted person give no line.
    EXPECT_EQ(linhas(texto), (QStringList{QStringLiteral("00001 0010000001"), QStringLiteral("00001 0010000001")})) << qPrintable(texto);
    // Daniel is back in the selection although his row is gone from the registry, so what returns
    // is the user's choice and not a fresh reading of the persons.
    EXPECT_EQ(selecao(f), antes);

    // nobody left: the message, and the selection back all the same
    f->close();
    f = abreDocumento("TfrmRelatorioProrrogacaoContratoExperiencia", {QStringLiteral("00003"), QStringLiteral("00005")});
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(imprime(f).isEmpty());
    EXPECT_EQ(mensagens().textos(), QStringList{u("Não há dados compatíveis com a opção informada !")});
    EXPECT_EQ(selecao(f), u("00003 00005 (2 Funcionários selecionados)"));
}

TEST_F(DocumentosFiltrados, TheLabelsOfAMonthTakeThoseAdmittedInItWithAFirstPeriod)
{
    // Bruno admitted on the 1st of March, Carla on the 28th of February, Fabio in March with his
    // first period typed blank (which once failed the whole statement)
    for (const auto& [nome, data] : {std::pair{"BRUNO COSTA", QDate(2007, 3, 1)}, std::pair{"CARLA DIAS", QDate(2007, 2, 28)},
                                     std::pair{"FABIO LIMA", QDate(2007, 3, 10)}, std::pair{"EDUARDO PIRES", QDate(2007, 3, 31)}})
        executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_ADMISSAO = :D WHERE ID = :ID", {{"D", data}, {"ID", pessoa(nome)}});
    auto* f = abreDocumento("TfrmRelatorioEtiquetasContratoExperiencia",
                            {QStringLiteral("00002"), QStringLiteral("00003"), QStringLiteral("00005"), QStringLiteral("00006")});
    ASSERT_NE(f, nullptr);
    escolheLinhas(f, "NUMEROEXTENSO(45.9)");
    // The field stands on the 15th, yet Bruno, admitted on the 1st, is printed: the whole month
    // counts and not the day.
    f->findChild<vcl::MonthEdit*>(QStringLiteral("dtRef"))->setDate(QDate(2007, 3, 15));
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    // Eduardo's 31 March lies inside the month, so it is his first period of "0 " that leaves him
    // out, as the blank one does Fabio. Carla misses the month by a day.
    EXPECT_EQ(linhas(texto), QStringList{QStringLiteral("00002 0020000001")}) << qPrintable(texto);
    // The fraction is dropped and not rounded: 45.9 is written out as forty-five.
    EXPECT_TRUE(texto.contains(u("VARIAVEL <quarenta e cinco>"))) << qPrintable(texto);
    // One label was printed, but the four chosen persons remain selected.
    EXPECT_EQ(f->SelectedClientDataSet.recordCount(), 4);

    // the default template, a month nobody was admitted in
    mensagens().limpar();
    auto* g = abreDocumento("TfrmRelatorioEtiquetasContratoExperiencia", {QStringLiteral("00002")});
    ASSERT_NE(g, nullptr);
    g->findChild<vcl::MonthEdit*>(QStringLiteral("dtRef"))->setDate(QDate(2007, 4, 1));
    EXPECT_TRUE(imprime(g).isEmpty());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, u("Não há dados compatíveis com a opção informada !"));
    EXPECT_EQ(mensagens().mostradas()[0].icon, TMsgIcone::Informacao);
}

TEST_F(DocumentosFiltrados, TheDependantsDocumentsPrintForThoseWithDependantsAndOnlyTheAllowanceKeepsThem)
{
    dependente("ANA SOUZA", "JOAO DE ANA", "IS");
    dependente("CARLA DIAS", "MARIA DE CARLA", "IS");
    // Pedro has no dependency row at all, so having a dependant on record is not enough for Bruno
    // to be printed.
    dependente("BRUNO COSTA", "PEDRO SEM FLAG", "");
    const QStringList cinco{QStringLiteral("00001"), QStringLiteral("00002"), QStringLiteral("00003"), QStringLiteral("00004"),
                            QStringLiteral("00005")};
    // Both documents print the same two persons and differ in what they leave selected: the
    // declaration gives all five back, the allowance keeps those it printed.
    const struct {
        const char* classe;
        const char* depois;  // the selection after the print
    } casos[] = {
        {"TfrmDeclaracaoDependentes", "00001 00002 00003 00004 00005 (5 Funcionários selecionados)"},
        {"TfrmRelatorioSalFamilia", "00001 00003 (2 Funcionários selecionados)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.classe);
        mensagens().limpar();
        auto* f = abreDocumento(c.classe, cinco);
        ASSERT_NE(f, nullptr);
        escolheLinhas(f, "DataRef");
        // Digits alone, day first: 6 July 2006, after the dependencies began.
        digita(f->findChild<vcl::DateEdit*>(QStringLiteral("DateEditRef")), QStringLiteral("06072006"));
        const QString texto = imprime(f);
        EXPECT_TRUE(semMensagens());
        EXPECT_EQ(linhas(texto), (QStringList{QStringLiteral("00001 0010000001"), QStringLiteral("00003")})) << qPrintable(texto);
        EXPECT_EQ(selecao(f), u(c.depois));
        // before the dependency began: nobody
        f->findChild<vcl::DateEdit*>(QStringLiteral("DateEditRef"))->setFieldText(QString());
        // The day before the dependencies begin. The field was emptied first, so that the digits
        // do not mix with the earlier date.
        digita(f->findChild<vcl::DateEdit*>(QStringLiteral("DateEditRef")), QStringLiteral("31122005"));
        EXPECT_TRUE(imprime(f).isEmpty());
        EXPECT_EQ(mensagens().textos(), QStringList{u("Não há dados compatíveis com a opção informada !")});
        f->close();
    }
}

TEST_F(DocumentosFiltrados, TheContributionBreakdownPrintsThoseWhoseFirstMonthHasABase)
{
    const qint64 inss = insereEvento(db(), QStringLiteral("0101"), QStringLiteral("INSS"));
    executa("INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) VALUES (900, :E)", {{"E", inss}});
    qint64 movimento = 0;
    // Writes one month's movement for a person and the contribution event on it with the given
    // base. The first insert raises the counter and the second reuses its value, so the two must
    // stay in this order.
    const auto base = [&](const char* nome, QDate mes, const char* valor) {
        executa("INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, CALCULA_COMPLEMENTOS)"
                " VALUES (:M, :F, 1090, '1', 'N', :D, 'N')",
                {{"M", ++movimento}, {"F", pessoa(nome)}, {"D", mes}});
        executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_EVENTO, REFERENCIA, VALOR, VALOR_BASE)"
                " VALUES (:M, :E, 8, 80, :B)",
                {{"M", movimento}, {"E", inss}, {"B", QString::fromLatin1(valor)}});
    };
    base("ANA SOUZA", QDate(2006, 9, 1), "1000.00");
    base("BRUNO COSTA", QDate(2006, 9, 1), "0");
    base("BRUNO COSTA", QDate(2006, 10, 1), "1000.00");
    auto* f = abreDocumento("TfrmDiscriminacaoContribuicao", {QStringLiteral("00001"), QStringLiteral("00002"), QStringLiteral("00003")});
    ASSERT_NE(f, nullptr);
    escolheLinhas(f, "DataEmissao");
    digita(f->findChild<vcl::DateEdit*>(QStringLiteral("DateEditEmissao")), QStringLiteral("06112006"));
    // The days do not narrow the range: starting on 20 September still takes in Ana's movement of
    // the 1st.
    f->findChild<vcl::MonthEdit*>(QStringLiteral("DateTimePickerInicial"))->setDate(QDate(2006, 9, 20));
    f->findChild<vcl::MonthEdit*>(QStringLiteral("DateTimePickerFinal"))->setDate(QDate(2006, 10, 2));
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    // Bruno has a base in October, inside the range, but his first month, September, has a base of
    // 0 and that decides. Carla has no movement.
    EXPECT_EQ(linhas(texto), QStringList{QStringLiteral("00001 0010000001")}) << qPrintable(texto);
    EXPECT_EQ(selecao(f), u("00001 00002 00003 (3 Funcionários selecionados)"));
    // from October Bruno's first month has its base
    f->findChild<vcl::MonthEdit*>(QStringLiteral("DateTimePickerInicial"))->setDate(QDate(2006, 10, 1));
    // The same persons are still ticked. With the range starting in October, Ana has no movement
    // left in it and Bruno's first month is now the one with 1000.00.
    EXPECT_EQ(linhas(imprime(f)), QStringList{QStringLiteral("00002 0020000001")});
}

TEST_F(DocumentosFiltrados, TheExperienceContractProposesOnePersonsScheduleAndFiltersTheFirstPeriod)
{
    executa("INSERT INTO FP_HORARIOS (ID, CODIGO, DESCRICAO, ENTRADA, INI_INTERVALO, FIM_INTERVALO, SAIDA, DIA_DESC)"
            " VALUES (801, '0801', 'COMERCIAL', '08:00', '12:00', '13:12', '17:00', '1')");
    // Ana is proposed the company's schedule, so it has to be in place before the form is opened
    // and she is ticked.
    executa("UPDATE GE_EMPRESAS_FOLHA SET ID_HORTRAB = 801 WHERE ID_EMPRESA = :E", {{"E", ids.empresa}});
    auto* f = abreDocumento<TfrmRelatorioContratoExperiencia>("TfrmRelatorioContratoExperiencia", {QStringLiteral("00001")});
    ASSERT_NE(f, nullptr);
    // f is captured by reference, so after the form is closed and opened again below, the same
    // lambda reads the fields of the new one.
    const auto horas = [&] {
        return QStringList{f->MaskEditHoraEnt->fieldText(), f->MaskEditHoraSai->fieldText(), f->MaskEditHoraEnt2->fieldText(),
                           f->MaskEditHoraSaida2->fieldText()}
            .join(u' ');
    };
    EXPECT_EQ(horas(), QStringLiteral("08:00 12:00 13:12 17:00"));
    EXPECT_TRUE(f->MaskEditHoraEnt->isEnabled());
    escolhe(f->ComboBoxPeriodo, QStringLiteral("Diurno"));
    escolheLinhas(f, "HoraEntrada + '|' + HoraSaida2 + '|' + Horario");
    QString t = imprime(f);
    EXPECT_TRUE(t.contains(QStringLiteral("VARIAVEL <08:00|17:00|0>"))) << qPrintable(t);

    // a person without a first period is left out: "0 ", blank, never typed
    marca(f->ComboEditSelecaoIndividual, {QStringLiteral("00001"), QStringLiteral("00005"), QStringLiteral("00006"), QStringLiteral("00008")});
    EXPECT_TRUE(f->VariosFuncionarios);
    // A single person's times make no sense for several, so ticking more empties the four fields
    // and locks them.
    for (vcl::MaskEdit* e : {f->MaskEditHoraEnt, f->MaskEditHoraSai, f->MaskEditHoraEnt2, f->MaskEditHoraSaida2}) {
        EXPECT_FALSE(e->isEnabled());
        EXPECT_TRUE(ChecaVazio(e->fieldText())) << qPrintable(e->fieldText());
    }
    t = imprime(f);
    EXPECT_TRUE(semMensagens());
    // Horario was 0 with "Diurno" chosen for one person; with several ticked it comes out as -1.
    EXPECT_TRUE(t.contains(QStringLiteral("|-1>"))) << qPrintable(t);
    EXPECT_EQ(linhas(t), QStringList{QStringLiteral("00001 0010000001")}) << qPrintable(t);
    // The filter acts on what is printed and not on the selection, which still holds all four.
    EXPECT_EQ(f->SelectedClientDataSet.recordCount(), 4);

    // back to one person, his own schedule first
    executa("INSERT INTO FP_HORARIOS (ID, CODIGO, DESCRICAO, ENTRADA, INI_INTERVALO, FIM_INTERVALO, SAIDA, DIA_DESC)"
            " VALUES (802, '0802', 'NOTURNO', '22:00', '02:00', '03:00', '05:00', '1')");
    // Set before the form is opened again, because the times are proposed when the person is
    // ticked.
    executa("UPDATE FP_FUNCIONARIO_SADE SET ID_HORARIO_TRABALHO = 802 WHERE ID = :ID", {{"ID", pessoa("GLORIA NUNES")}});
    f->close();
    f = abreDocumento<TfrmRelatorioContratoExperiencia>("TfrmRelatorioContratoExperiencia", {QStringLiteral("00007")});
    ASSERT_NE(f, nullptr);
    // The company still has schedule 801, so these times show that a person's own schedule goes
    // before it.
    EXPECT_EQ(horas(), QStringLiteral("22:00 02:00 03:00 05:00"));
    EXPECT_TRUE(f->MaskEditHoraSaida2->isEnabled());
    EXPECT_FALSE(f->VariosFuncionarios);
}

TEST_F(DocumentosFiltrados, TheVacationForecastListsTheVacationsOfTheKindAskedAndPutsTheSelectionBack)
{
    // at 30/06/2010: Ana's first period ended on 31/05/2010, Bruno's ends on 31/12/2010, Carla is
    // admitted the day after, Daniel dismissed, Helena without cost centre as Ana
    for (const auto& [nome, data] : {std::pair{"ANA SOUZA", QDate(2009, 6, 1)}, std::pair{"BRUNO COSTA", QDate(2010, 1, 1)},
                                     std::pair{"CARLA DIAS", QDate(2010, 7, 1)}, std::pair{"DANIEL MOURA", QDate(2009, 6, 1)},
                                     std::pair{"HELENA VIEIRA", QDate(2009, 6, 1)}})
        executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_ADMISSAO = :D WHERE ID = :ID", {{"D", data}, {"ID", pessoa(nome)}});
    // The dismissal comes before the report's date, so Daniel appears in none of the three lists
    // even though his admission equals Ana's.
    executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2010-05-10' WHERE ID = :ID", {{"ID", pessoa("DANIEL MOURA")}});
    auto* f = abreDocumento<TfrmRelatorioPrevisaoFerias>(
        "TfrmRelatorioPrevisaoFerias",
        {QStringLiteral("00001"), QStringLiteral("00002"), QStringLiteral("00003"), QStringLiteral("00004"), QStringLiteral("00008")});
    ASSERT_NE(f, nullptr);
    escolheLinhas(f, "TipoFerias");
    digita(f->dtpDataRelatorio, QStringLiteral("30062010"));
    escolhe(f->cbOrdem, u("Alfabética"));
    const QString antes = selecao(f);
    EXPECT_EQ(antes, u("00001 00002 00003 00004 00008 (5 Funcionários selecionados)"));
    const struct {
        const char* tipo;
        QStringList esperado;
    } tipos[] = {
        {"Vencidas", {"00001 0010000001", "00008 0000000000"}},
        {"A vencer", {"00002 0020000001"}},
        {"Ambas", {"00001 0010000001", "00002 0020000001", "00008 0000000000"}},
    };
    for (const auto& t : tipos) {
        SCOPED_TRACE(t.tipo);
        // The button is found by the position of its caption among the group's items, so a caption
        // that is not there gives no valid button.
        f->RGTipoFerias->button(f->RGTipoFerias->items().indexOf(u(t.tipo)))->click();
        const QString texto = imprime(f);
        EXPECT_TRUE(semMensagens());
        EXPECT_EQ(linhas(texto), t.esperado) << qPrintable(texto);
        // Compared after each kind, as every print filters the same dataset and the next one needs
        // the five persons again.
        EXPECT_EQ(selecao(f), antes);
        // Row 4 is Helena, the last of the five by code. Her centre must be empty again after the
        // print: the zeros belong to the printed rows and may not stay in the selection.
        EXPECT_TRUE(f->SelectedClientDataSet.valueAt(4, f->SelectedClientDataSet.fieldIndex(QStringLiteral("CENTROCUSTO"))).toString().isEmpty());
    }

    // separated by cost centre, by name: the centres first; the range of one company, which with
    // one end typed limits nothing
    alterna(f->rgSepararCC);
    digita(f->cbCodigoCCFin, QStringLiteral("0010000001"));
    // The end alone is typed, and Bruno's 0020000001, which lies beyond it, is still printed.
    EXPECT_EQ(linhas(imprime(f)), (QStringList{QStringLiteral("00008 0000000000"), QStringLiteral("00001 0010000001"),
                                               QStringLiteral("00002 0020000001")}));
    digita(f->cbCodigoCCIni, QStringLiteral("0010000001"));
    // With both ends at 0010000001 Bruno drops out, while Helena, who has no centre, stays.
    EXPECT_EQ(linhas(imprime(f)), (QStringList{QStringLiteral("00008 0000000000"), QStringLiteral("00001 0010000001")}));
    // The print put the rows in order of centre; since selecao reads them in dataset order, this
    // also shows that the order by code is back.
    EXPECT_EQ(selecao(f), antes);

    // nobody: the form's own box
    mensagens().limpar();
    // Two years earlier, before any of the five was admitted.
    digita(f->dtpDataRelatorio, QStringLiteral("30062008"));
    EXPECT_TRUE(imprime(f).isEmpty());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    // Differs from the message of the other documents: no space before the exclamation mark, a
    // caption of its own and the warning icon in place of the information one.
    EXPECT_EQ(mensagens().mostradas()[0].text, u("Não há dados compatíveis com a opção informada!"));
    EXPECT_EQ(mensagens().mostradas()[0].caption, u("Atenção"));
    EXPECT_EQ(mensagens().mostradas()[0].icon, TMsgIcone::Aviso);
    EXPECT_EQ(selecao(f), antes);

    // a failure inside the walk leaves the selection as the user chose it
    mensagens().limpar();
    // Back to the date on which Bruno has a period running, so that the walk reaches his
    // vacations.
    digita(f->dtpDataRelatorio, QStringLiteral("30062010"));
    // enjoyments of Bruno's that no count of days holds
    executa("INSERT INTO FP_FUNCIONARIO_SADE_FERIAS (ID, ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM)"
            " VALUES (990001, :F, '2010-01-01', '2010-12-31')",
            {{"F", pessoa("BRUNO COSTA")}});
    // Three enjoyments of 99999999 days on the one acquisition period, 299999997 together.
    for (int i = 1; i <= 3; ++i)
        executa("INSERT INTO FP_FUNC_SADE_FERIAS_GOZO (ID, ID_FERIAS, GOZO_INI, GOZO_FIM, DIAS_PAGOS)"
                " VALUES (:I, 990001, '2011-01-01', '2011-01-30', 99999999)",
                {{"I", 990000 + i}});
    EXPECT_TRUE(imprime(f).isEmpty());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].icon, TMsgIcone::Erro);
    EXPECT_EQ(selecao(f), antes);
    // The order of the dataset has to come back along with the rows, even when the print breaks
    // off halfway.
    EXPECT_EQ(f->SelectedClientDataSet.indexFieldNames(), QStringLiteral("ID_EMPRESA;COD_FUNCIONARIO;ID_FUNCIONARIO"));
}

TEST_F(DocumentosFiltrados, TheEquipmentGridChecksItsLinesWrapsWithEnterAndPrintsTheSameLinesOnEverySheet)
{
    auto* f = abreDocumento<TfrmFichaControleEntregaEPI>("TfrmFichaControleEntregaEPI", {QStringLiteral("00001"), QStringLiteral("00002")});
    ASSERT_NE(f, nullptr);
    digita(f->dedtEmissao, QStringLiteral("01072010"));
    auto* g = f->stgEquipamentos;
    // an empty grid
    mensagens().limpar();
    EXPECT_TRUE(imprime(f).isEmpty());
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Adicione um equipamento.")});

    // typed as the clerk types: a cell, Ctrl+Tab to the next, Enter to the next line's first cell
    const auto linha = [&](int r, const QStringList& celulas) {
        g->setFocus();
        g->setCurrentCell(r, 0);
        for (int c = 0; c < celulas.size(); ++c) {
            // An empty text skips the cell with Ctrl+Tab sent to the grid itself, without opening
            // an editor.
            if (!celulas[c].isEmpty()) {
                QTest::keyClick(g, Qt::Key_F2);
                // After F2 the focus is in the cell's editor, so the keys go there and not to the
                // grid; it is fetched anew for each cell.
                QWidget* editor = QApplication::focusWidget();
                QTest::keyClicks(editor, celulas[c]);
                QTest::keyClick(editor, Qt::Key_Tab, Qt::ControlModifier);
            } else {
                QTest::keyClick(g, Qt::Key_Tab, Qt::ControlModifier);
            }
        }
    };
    linha(0, {QStringLiteral("LUVA DE RASPA"), QStringLiteral("01062010"), QStringLiteral("12345"), QStringLiteral("RASPA")});
    // 31 February can be typed into the cell; it is the print that refuses it.
    linha(1, {QStringLiteral("BOTINA"), QStringLiteral("31022010"), QStringLiteral("778"), QStringLiteral("COURO")});
    EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("01/06/2010"));
    mensagens().limpar();
    EXPECT_TRUE(imprime(f).isEmpty());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, u("A linha 2 na coluna Data inválida!"));
    EXPECT_EQ(mensagens().mostradas()[0].icon, TMsgIcone::Informacao);
    // The refused cell becomes the current one, so the user can correct it at once.
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_EQ(g->currentColumn(), 1);
    // the date mended in the editor open on it; then a lot that is not a number
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // The refused print must have left an editor open on the cell. Without one the cast gives
    // null, or the focus lies outside the grid, and the lines below would have nothing to type
    // into.
    ASSERT_TRUE(editor && g->isAncestorOf(editor));
    // The old date is selected so that the new digits replace it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("28022010"));
    QTest::keyClick(editor, Qt::Key_Tab);
    // Written straight into the cell, so no editor has a say and the print's own check has to find
    // the letter.
    g->item(1, 2)->setText(QStringLiteral("77A"));
    mensagens().limpar();
    EXPECT_TRUE(imprime(f).isEmpty());
    EXPECT_EQ(mensagens().textos(), QStringList{u("A linha 2 na coluna Número do CA - Lote inválida!")});
    EXPECT_EQ(g->currentColumn(), 2);
    g->item(1, 2)->setText(QStringLiteral("778"));

    // the first column takes 25 characters, the third and fourth 10
    linha(2, {QStringLiteral("CAPACETE DE SEGURANCA CLASSE B"), QString(), QStringLiteral("123456789012"), QStringLiteral("ABA FRONTAL")});
    // The text typed has 30 characters, of which the first 25 are kept; the twelve digits and the
    // eleven letters after it are cut to 10.
    EXPECT_EQ(g->item(2, 0)->text(), QStringLiteral("CAPACETE DE SEGURANCA CLA"));
    EXPECT_EQ(g->item(2, 2)->text(), QStringLiteral("1234567890"));
    EXPECT_EQ(g->item(2, 3)->text(), QStringLiteral("ABA FRONTA"));

    // Enter: the next line's first column, from the sixth back to the first, in an editor too
    g->setFocus();
    g->setCurrentCell(3, 2);
    QTest::keyClick(g, Qt::Key_Return);
    // Enter goes to the first column of the next line, whatever column it is pressed in.
    EXPECT_EQ(std::pair(g->currentRow(), g->currentColumn()), std::pair(4, 0));
    g->setCurrentCell(5, 3);
    QTest::keyClick(g, Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("PVC"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Row 5 is the sixth and last line, so Enter wraps round to the top; the text being typed is
    // kept, as the next check shows.
    EXPECT_EQ(std::pair(g->currentRow(), g->currentColumn()), std::pair(0, 0));
    EXPECT_EQ(g->item(5, 3)->text(), QStringLiteral("PVC"));

    // Tab leaves the grid for the next control, from a cell or from the cell being typed (what
    // was typed kept), and Shift+Tab comes back to it; Ctrl+Shift+Tab goes back a cell
    const auto foraDaGrade = [&] {
        // An open cell editor is a child of the grid, so the focus counts as outside only when it
        // is neither on the grid nor on something within it.
        QWidget* foco = QApplication::focusWidget();
        return foco && foco != g && !g->isAncestorOf(foco);
    };
    g->setFocus();
    g->setCurrentCell(3, 0);
    QTest::keyClick(g, Qt::Key_Tab);
    EXPECT_TRUE(foraDaGrade());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), g);
    QTest::keyClick(g, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    // Going back from the first cell of a line lands on the fourth cell of the line above.
    EXPECT_EQ(std::pair(g->currentRow(), g->currentColumn()), std::pair(2, 3));
    g->setCurrentCell(3, 0);
    QTest::keyClick(g, Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("MASCARA"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(foraDaGrade());
    EXPECT_EQ(g->item(3, 0)->text(), QStringLiteral("MASCARA"));
    // Emptied again, so that this line adds nothing to the final print.
    g->item(3, 0)->setText(QString());

    // two persons in two copies: four sheets with the same lines
    mensagens().limpar();
    QTest::keyClick(f->edtQtdVias, '2');
    const QString texto = imprime(f);
    // Blank cells do not stop the print: the third line has no date and the sixth has nothing but
    // its fourth cell.
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(texto.count(QStringLiteral("LUVA DE RASPA")), 4) << qPrintable(texto);
    // The corrected date, once per sheet: two persons times two copies make four.
    EXPECT_EQ(texto.count(QStringLiteral("28/02/2010")), 4) << qPrintable(texto);
    EXPECT_EQ(texto.count(QStringLiteral("PVC")), 4) << qPrintable(texto);
    // The column caption stands once on each sheet, so this counts the sheets themselves.
    EXPECT_EQ(texto.count(u("N° do CA - Lote")), 4) << qPrintable(texto);
    f->grab().save(pasta.filePath(QStringLiteral("TfrmFichaControleEntregaEPI.png")));
    QFile::copy(pdf(), pasta.filePath(QStringLiteral("epi.pdf")));
}

}  // namespace
