// The insured-person form: opened by its name, a code finds a stored insured person of the same
// kind or starts a new one, every field error is listed at once, and the person and the insured
// person are written together under real ids or not at all.
#include "support/Cadastros.h"
#include "controls/MonthEdit.h"
#include "support/FormTest.h"

#include <QComboBox>
#include <QDir>
#include <QKeySequence>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QClipboard>
#include <QTest>

#include "controls/DBControls.h"
#include "controls/LookupComboBox.h"
#include "core/GlobalDataModule.h"
#include "companies/UnitParBanco.h"
#include "employees/UnitAfastamentoCadDlgAux.h"
#include "employees/UnitFuncionarioCad.h"
#include "employees/UnitFuncionarioSADESalarioCadDlgAux.h"
#include "employees/UnitFuncionarioConducaoCadDlgAux.h"
#include "employees/UnitFuncionarioCon.h"
#include "employees/UnitGrupoFoto.h"
#include "employees/UnitFuncionarioSADEExameCadDlgAux.h"
#include "employees/UnitFuncionarioSADEOcorrenciaCadDlgAux.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitGradeDetalhe.h"
#include "helpers/UnitFuncoes.h"
#include "registry/ClassRegistry.h"
#include "support/FormNaTela.h"

using namespace testsupport;

namespace {

// Types over what an edit holds, as the user does; an empty text erases it.
void escreve(QLineEdit* e, const QString& t)
{
    e->setFocus();
    // With the whole text selected the first key replaces it; otherwise the new text would be
    // mixed with the old. Typing an empty string sends no key at all, which is why erasing needs a
    // Backspace of its own.
    e->selectAll();
    if (t.isEmpty())
        QTest::keyClick(e, Qt::Key_Backspace);
    else
        QTest::keyClicks(e, t);
}

// Fixture of the form's tests: one company, made the current one, and helpers that fill the form
// as a clerk would. Several helpers type into a control and then call its exit handler themselves,
// passing the control that comes next, so what leaving the field does (lookup, padding, drawing an
// id) has happened when they return.
class FuncionarioCad : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        empresa = insereEmpresa(db(), QStringLiteral("0001"));
        SetEmpresaAtual(empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA TESTE LTDA"));
    }

    // The form as the employee list opens it: on a stored key, or new with an empty code.
    TfrmFuncionarioCad* abreEm(const QString& codigo = {}, const QString& tipo = {}, int pagina = 0)
    {
        // The form is made by its registered name and handed at once to m_proprios, so the pointer
        // returned is borrowed: a test may close the form but must not delete it. A test can hold
        // several of these forms at a time.
        auto* f = qobject_cast<TfrmFuncionarioCad*>(CreateRegisteredForm(QStringLiteral("TfrmFuncionarioCad")));
        m_proprios.emplace_back(f);
        // With an empty code the form starts a new record; with a code and the letter of its kind
        // it opens the stored one. pagina is the index of the page shown first.
        f->AbreFuncionario(empresa, codigo, tipo, pagina);
        f->show();
        // Lets the pending show and focus events be handled, since tests look at the focus right
        // after opening.
        QApplication::processEvents();
        return f;
    }

    static void escolheTipo(TfrmFuncionarioCad* f, int indice)
    {
        // Home goes to the first entry whatever was chosen before, and one Down for each step then
        // reaches the wanted one. Index 0 is the employee; 1 to 4 are the other kinds. The exit
        // handler is what makes the form adapt to the choice, so it is called after the keys.
        f->cbTipoSADE->setFocus();
        QTest::keyClick(f->cbTipoSADE, Qt::Key_Home);
        for (int i = 0; i < indice; ++i)
            QTest::keyClick(f->cbTipoSADE, Qt::Key_Down);
        f->cbTipoSADEExit(f->dbedtCodigo);
    }

    static void codigo(TfrmFuncionarioCad* f, const QString& texto)
    {
        // Typing alone looks nothing up. The exit pads the code (12 becomes 00012), then opens the
        // stored record of the chosen kind or keeps a new one, and refuses a code of zeros.
        digita(f->dbedtCodigo, texto);
        f->dbedtCodigoExit(f->edtNomeRed);
    }

    // A valid new employee: kind, code, short name, admission, weekly hours and weeks.
    void preencheNovo(TfrmFuncionarioCad* f, const QString& cod = QStringLiteral("12"),
                      const QString& nome = QStringLiteral("JOAO DA SILVA"), const QString& nascimento = QStringLiteral("10051980"))
    {
        // The kind comes before the code because the code is looked up within its kind. Leaving
        // the short name also gives the full name, which is not typed here. The dates are day,
        // month and year without separators: 02032020 is 2 March 2020. An empty nascimento leaves
        // the birth blank for tests about it.
        escolheTipo(f, 0);
        codigo(f, cod);
        digita(f->edtNomeRed, nome);
        f->edtNomeRedExit(f->dbedtNome);
        digita(f->dbdtAdmissao, QStringLiteral("02032020"));
        digita(f->dbedtJornada, QStringLiteral("44"));
        digita(f->dbedtSemanas, QStringLiteral("5"));
        if (!nascimento.isEmpty())
            digita(f->dbdtNascimento, nascimento);
    }

    qint64 empresa = -1;
    // Owns the forms that abreEm makes and destroys them with the fixture, after the test's body
    // is over.
    std::vector<std::unique_ptr<QWidget>> m_proprios;
};

// One letter stands for each kind of line, and the labels come out in the order of the letters: SC
// gives salary, then transport. The X ending AEFOX adds no label, so five letters give four, and
// an empty string gives an empty list. The labels end in a full stop because they are listed as
// they are in the message about lines before the admission.
TEST(RotulosControleAdmissao, nameTheKindsOfLinesInTheOrderGiven)
{
    EXPECT_EQ(RotulosControleAdmissao(QStringLiteral("SC")), (QStringList{QStringLiteral("Salário."), QStringLiteral("Condução.")}));
    EXPECT_EQ(RotulosControleAdmissao(QStringLiteral("C")), QStringList{QStringLiteral("Condução.")});
    EXPECT_EQ(RotulosControleAdmissao(QStringLiteral("AEFOX")),
              (QStringList{QStringLiteral("Afastamento."), QStringLiteral("Exame."), QStringLiteral("Férias."),
                           QStringLiteral("Ocorrência.")}));
    EXPECT_TRUE(RotulosControleAdmissao(QString()).isEmpty());
}

// Opens the form by its registered name without asking for a record, and expects a new employee in
// the current company. The title must follow the page: its part in brackets changes with the
// current index.
TEST_F(FuncionarioCad, opensByItsNameOnANewEmployeeWithElevenPages)
{
    auto* f = abre<TfrmFuncionarioCad>(QStringLiteral("TfrmFuncionarioCad"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Funcionário/SADE - [Dados Principais]"));
    EXPECT_EQ(f->PageControl->count(), 11);
    EXPECT_EQ(f->cbTipoSADE->currentText(), QStringLiteral("Funcionário"));
    EXPECT_TRUE(f->dbedtCodigo->isEnabled());
    EXPECT_EQ(f->IDEmpresa, empresa);
    f->PageControl->setCurrentIndex(TfrmFuncionarioCad::pgDocumentos);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Funcionário/SADE - [Documentos]"));
    f->PageControl->setCurrentIndex(TfrmFuncionarioCad::pgOcorrencias);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Funcionário/SADE - [Ocorrência]"));
    for (int p = 0; p < 4; ++p) {
        f->PageControl->setCurrentIndex(p);
        testsupport::GuardaImagem(f, QStringLiteral("funcionario-cad-%1.png").arg(p));
    }
}

// Saves a new employee and reads the outcome back from the tables, not from the form, following
// the link from employee to person that the save has to set.
TEST_F(FuncionarioCad, savesANewEmployeeWithItsPersonAndStartsTheNextOne)
{
    auto* f = abreEm();
    preencheNovo(f);
    // Typed with its dots and dash, yet the column checked below holds the digits alone:
    // 12.345.678-9 is stored as 123456789.
    digita(f->dbedtRG, QStringLiteral("12.345.678-9"));
    digita(f->cbedtCidade, QStringLiteral("3550308"));
    // Leaving the field turns the city's code into its description and id. The query after the
    // save goes through that id back to the code, so a description shown without its id stored
    // would fail there.
    f->cbedtCidade->triggerExit(f->cbedtNaturalidade);
    EXPECT_EQ(f->edtCidadeDesc->text(), QStringLiteral("SÃO PAULO - SP"));
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(valor("SELECT C.CODIGO FROM GE_PESSOAS P JOIN GE_CIDADES C ON C.ID = P.ID_CIDADE "
                    "JOIN FP_FUNCIONARIO_SADE F ON F.ID_PESSOAS = P.ID WHERE F.CODIGO = '00012'")
                  .toString()
                  .trimmed(),
              QStringLiteral("3550308"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE WHERE ID_EMPRESA = :E AND CODIGO = '00012' AND TIPO = 'F'",
                    {{"E", empresa}}),
              1);
    EXPECT_EQ(valor("SELECT P.NOME FROM GE_PESSOAS P JOIN FP_FUNCIONARIO_SADE F ON F.ID_PESSOAS = P.ID "
                    "WHERE F.CODIGO = '00012'")
                  .toString()
                  .trimmed(),
              QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(valor("SELECT P.RG_NAOFORMATADO FROM GE_PESSOAS P JOIN FP_FUNCIONARIO_SADE F ON F.ID_PESSOAS = P.ID "
                    "WHERE F.CODIGO = '00012'")
                  .toString(),
              QStringLiteral("123456789"));
    // An employee's FGTS option follows the admission date.
    EXPECT_EQ(valor("SELECT DATA_OPC_FGTS FROM FP_FUNCIONARIO_SADE WHERE CODIGO = '00012'").toDate(), QDate(2020, 3, 2));
    // Continuous entry: an empty form on "Funcionário".
    EXPECT_TRUE(f->isVisible());
    // After a new record the form stays open on another new one, with the kind free again. Saving
    // an edit closes it instead, as the test of the partner shows.
    EXPECT_TRUE(f->registroNovo());
    EXPECT_TRUE(f->edtNomeRed->text().isEmpty());
    EXPECT_TRUE(TiraMask(f->dbedtCodigo->text()).trimmed().isEmpty());
    EXPECT_EQ(f->cbTipoSADE->currentText(), QStringLiteral("Funcionário"));
    EXPECT_TRUE(f->cbTipoSADE->isEnabled());
}

// The id of a new person is drawn at the first exit from the short name and put in both datasets:
// ID_PESSOAS of the employee and ID of the person. A second exit may change the name but must keep
// the id, or the two records would no longer point at each other.
TEST_F(FuncionarioCad, leavingTheShortNameOfANewPersonDrawsItsIdOnce)
{
    auto* f = abreEm();
    escolheTipo(f, 0);
    codigo(f, QStringLiteral("7"));
    digita(f->edtNomeRed, QStringLiteral("MARIA"));
    f->edtNomeRedExit(f->dbedtNome);
    const qint64 id = f->tab.fieldByName(QStringLiteral("ID_PESSOAS")).asInt64();
    EXPECT_GT(id, 0);
    EXPECT_EQ(f->tabPessoas.fieldByName(QStringLiteral("ID")).asInt64(), id);
    digita(f->edtNomeRed, QStringLiteral("MARIA JOSE"));
    f->edtNomeRedExit(f->dbedtNome);
    EXPECT_EQ(f->tab.fieldByName(QStringLiteral("ID_PESSOAS")).asInt64(), id);
    EXPECT_EQ(f->tabPessoas.fieldByName(QStringLiteral("NOME_RED")).asString(), QStringLiteral("MARIA JOSE"));
}

// A code is unique within its kind, not in the whole company. With 00012 stored for an employee,
// 12 typed as an employee opens that record, and 12 typed as kind 1 begins another person who may
// carry the same code.
TEST_F(FuncionarioCad, aCodeOfTheSameKindOpensTheStoredOneAnotherKindStartsANewRecord)
{
    NovoFuncionario n;
    n.idEmpresa = empresa;
    n.codigo = QStringLiteral("00012");
    n.nomeRed = QStringLiteral("ANA LIMA");
    const qint64 ana = insereFuncionario(db(), n);

    auto* f = abreEm();
    escolheTipo(f, 0);
    codigo(f, QStringLiteral("12"));
    EXPECT_FALSE(f->registroNovo());
    EXPECT_EQ(f->tab.fieldByName(QStringLiteral("ID_FUNC_SADE")).asInt64(), ana);
    // Kind and code are locked once a stored record is open, because together they say which
    // record it is.
    EXPECT_FALSE(f->cbTipoSADE->isEnabled());
    EXPECT_FALSE(f->dbedtCodigo->isEnabled());
    EXPECT_EQ(f->edtNomeRed->text(), QStringLiteral("ANA LIMA"));

    auto* g = abreEm();
    escolheTipo(g, 1);
    codigo(g, QStringLiteral("12"));
    EXPECT_TRUE(g->registroNovo());
    EXPECT_TRUE(g->dbedtCodigo->isEnabled());
    EXPECT_EQ(g->Variavel_lblTipo->text(), QStringLiteral("S"));
    ASSERT_TRUE(g->tabPessoas.isActive());
    // The person is new as well: ANA LIMA's row is not taken over because the codes match, hence
    // the two rows in GE_PESSOAS at the end.
    EXPECT_EQ(g->tabPessoas.state(), vcl::DataSetState::Insert);
    digita(g->edtNomeRed, QStringLiteral("ANA SOCIA"));
    g->edtNomeRedExit(g->dbedtNome);
    digita(g->dbdtAdmissao, QStringLiteral("02032020"));
    digita(g->dbedtJornada, QStringLiteral("20"));
    digita(g->dbedtSemanas, QStringLiteral("4"));
    digita(g->dbdtNascimento, QStringLiteral("10051980"));
    teclaOk(g);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE WHERE CODIGO = '00012'"), 2);
    // The kind is stored twice: TIPO 'S' for those who are not employees, and TIPO_SADE with the
    // index chosen, here '1'.
    EXPECT_EQ(valor("SELECT TIPO FROM FP_FUNCIONARIO_SADE WHERE CODIGO = '00012' AND TIPO_SADE = '1'").toString(),
              QStringLiteral("S"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM GE_PESSOAS"), 2);
}

TEST_F(FuncionarioCad, aCodeOfZerosIsRefused)
{
    auto* f = abreEm();
    escolheTipo(f, 0);
    codigo(f, QStringLiteral("000"));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Código inválido!")});
    // The focus must stay on the refused code, so that the clerk cannot go on without a valid one.
    EXPECT_TRUE(f->dbedtCodigo->hasFocus());
}

// One field broken at a time on a valid new employee: the label and the page it sends to.
struct CasoValidacao {
    // Becomes the ending of the test's name, so it must be unique within the table and made of
    // letters and digits without blanks.
    const char* nome;
    // Changes one thing on a form that is otherwise valid, so a refusal can come from that change
    // alone.
    std::function<void(TfrmFuncionarioCad*)> estraga;
    const char* rotulo;  // nullptr: saved
    // Expected page after a refusal. It is not read when the case is saved, so the 0 in those
    // cases means nothing.
    int pagina;
};

// Joins the form's helpers with the table's parameter; it adds nothing of its own.
class ValidacaoFuncionario : public FuncionarioCad, public ::testing::WithParamInterface<CasoValidacao> {};

// Runs once for each case: fill a valid form, break it, press OK. A refused case must show one box
// with exactly its labels, go to the right page and store nothing; a valid case must store one
// employee without a word.
TEST_P(ValidacaoFuncionario, listsTheFieldAndShowsItsPage)
{
    auto* f = abreEm();
    preencheNovo(f);
    // Starts on a page that none of the faulty fields is on. A move to the field's page is thus
    // visible, and a fault in the header, which belongs to no page, can be seen to leave the page
    // as it was.
    f->PageControl->setCurrentIndex(TfrmFuncionarioCad::pgIntegracoes);
    mensagens().limpar();
    GetParam().estraga(f);
    teclaOk(f);
    if (!GetParam().rotulo) {
        EXPECT_TRUE(semMensagens());
        EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE"), 1);
        return;
    }
    ASSERT_EQ(mensagens().mostradas().size(), 1u) << qPrintable(mensagens().textos().join('|'));
    EXPECT_EQ(mensagens().textos().front().toStdString(),
              (QStringLiteral("Preencha corretamente os campos abaixo:\n\n") + QString::fromUtf8(GetParam().rotulo)).toStdString());
    EXPECT_EQ(f->PageControl->currentIndex(), GetParam().pagina);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE"), 0);
}

// Builds the action for a numeric field from a pointer to member, so the table can name a field
// before any form exists. The pointer t is captured and not the text, which holds because the
// table passes string literals. texto and data do the same and differ just in the type of edit
// they point to.
auto numero(vcl::DBCurrencyEdit* TfrmFuncionarioCad::*campo, const char* t)
{
    return [campo, t](TfrmFuncionarioCad* f) { escreve(f->*campo, QString::fromLatin1(t)); };
}
auto texto(vcl::DBEdit* TfrmFuncionarioCad::*campo, const char* t)
{
    return [campo, t](TfrmFuncionarioCad* f) { escreve(f->*campo, QString::fromLatin1(t)); };
}
auto data(vcl::DBDateEdit* TfrmFuncionarioCad::*campo, const char* t)
{
    return [campo, t](TfrmFuncionarioCad* f) { escreve(f->*campo, QString::fromLatin1(t)); };
}

// Most limits come as a pair, the last value accepted and the first one refused: 48 and 48,01
// weekly hours, 100 and 100,01 percent, short names of five and four letters. Zero depends on the
// field: an advance of 0 is accepted, while 0 hours or 0 weeks are refused. A new limit belongs
// here with both of its sides.
INSTANTIATE_TEST_SUITE_P(
    Limites, ValidacaoFuncionario,
    ::testing::Values(
        CasoValidacao{"NomeAbreviadoDeQuatro", [](TfrmFuncionarioCad* f) { escreve(f->edtNomeRed, "JOAO"); },
                      // typed while the code is open, the short name is also the full name; the header's
                      // error comes first and keeps the page
                      "Nome abreviado.\nNome completo.", TfrmFuncionarioCad::pgIntegracoes},
        CasoValidacao{"NomeCompletoDeQuatro", texto(&TfrmFuncionarioCad::dbedtNome, "JOAO"), "Nome completo.", 0},
        CasoValidacao{"NomeAbreviadoDeCinco", [](TfrmFuncionarioCad* f) { escreve(f->edtNomeRed, "JOAOS"); },
                      nullptr, 0},
        CasoValidacao{"Jornada48", numero(&TfrmFuncionarioCad::dbedtJornada, "48"), nullptr, 0},
        CasoValidacao{"Jornada48e01", numero(&TfrmFuncionarioCad::dbedtJornada, "48,01"), "Jornada semanal.", 0},
        CasoValidacao{"JornadaZero", numero(&TfrmFuncionarioCad::dbedtJornada, "0"), "Jornada semanal.", 0},
        CasoValidacao{"Semanas6", numero(&TfrmFuncionarioCad::dbedtSemanas, "6"), nullptr, 0},
        CasoValidacao{"SemanasZero", numero(&TfrmFuncionarioCad::dbedtSemanas, "0"), "Quantidade de semanas.", 0},
        CasoValidacao{"Vale100", numero(&TfrmFuncionarioCad::dbedtValeTransporte, "100"), nullptr, 0},
        CasoValidacao{"Vale100e01", numero(&TfrmFuncionarioCad::dbedtValeTransporte, "100,01"), "Vale transporte.", 0},
        CasoValidacao{"AdiantamentoZero", numero(&TfrmFuncionarioCad::dbedtAdiantamento, "0"), nullptr, 0},
        CasoValidacao{"Adiantamento100e01", numero(&TfrmFuncionarioCad::dbedtAdiantamento, "100,01"),
                      "Percentual de adiantamento.", 0},
        CasoValidacao{"ExperienciaZeroComProrrogacao", texto(&TfrmFuncionarioCad::dbedtDiasExp2, "30"),
                      "Dias contrato de experiência / prorrogação.", 0},
        CasoValidacao{"Experiencia45e45",
                      [](TfrmFuncionarioCad* f) {
                          // 45 + 45 = 90 days is exactly the longest trial contract, accepted
                          // without a question. The case above, 30 days of extension with no first
                          // period, is refused.
                          escreve(f->dbedtDiasExp1, "45");
                          escreve(f->dbedtDiasExp2, "45");
                      },
                      nullptr, 0},
        CasoValidacao{"AdmissaoVazia", data(&TfrmFuncionarioCad::dbdtAdmissao, ""), "Data admissão.", 0},
        CasoValidacao{"NascimentoInvalido", data(&TfrmFuncionarioCad::dbdtNascimento, "31022000"), "Data nascimento.", 1},
        // every statutory file declares the birth, as the personal-data form asks
        CasoValidacao{"NascimentoVazio", data(&TfrmFuncionarioCad::dbdtNascimento, ""), "Data nascimento.", 1},
        CasoValidacao{"CnhInvalida", data(&TfrmFuncionarioCad::dbdtValidadeCNH, "32012020"), "CNH - Data validade.", 2},
        CasoValidacao{"RaisInvalida", data(&TfrmFuncionarioCad::dbdtRaisAdm, "30022020"), "Data adm.RAIS.", 3},
        // an admission in a month CAGED declared (up to December 2019) needs its movement type;
        // from January 2020 eSocial took CAGED's place
        CasoValidacao{"AdmissaoNoCagedSemMovimento", data(&TfrmFuncionarioCad::dbdtAdmissao, "31122019"), "Movimento CAGED.", 3},
        CasoValidacao{"AdmissaoNoCagedComMovimento",
                      [](TfrmFuncionarioCad* f) {
                          // 20 June 2010 lies in the CAGED months, so this is the accepted twin of
                          // the case above: the same kind of admission with the movement code
                          // given.
                          escreve(f->dbdtAdmissao, "20062010");
                          escreve(f->cbedtCagedMov, "10");
                          // Tab leaves the lookup field, so that the typed code is resolved to its
                          // record before OK checks it.
                          QTest::keyClick(f->cbedtCagedMov, Qt::Key_Tab);
                      },
                      nullptr, 0},
        CasoValidacao{"AdmissaoNoESocial", data(&TfrmFuncionarioCad::dbdtAdmissao, "01012020"), nullptr, 0}),
    [](const auto& info) { return std::string(info.param.nome); });

// A name pasted from elsewhere may carry its accents as separate characters (A + U+0303): it is
// stored as the letters it shows, which the database's character set holds.
TEST_F(FuncionarioCad, aNameWithSeparateAccentsIsStoredComposed)
{
    // Pastes the name instead of typing it, because the separate accents arrive that way. A +
    // U+0303 must end as Ã and C + U+0327 as Ç; stored as they came, the name would have more
    // characters than the letters it shows.
    auto* f = abreEm();
    preencheNovo(f);
    QApplication::clipboard()->setText(QString::fromUtf8("JOA\u0303O DA CONCEIC\u0327A\u0303O"));
    f->edtNomeRed->setFocus();
    f->edtNomeRed->selectAll();
    QTest::keyClick(f->edtNomeRed, Qt::Key_V, Qt::ControlModifier);
    f->edtNomeRedExit(f->dbedtNome);
    // The query below has no condition because this is the one employee saved in the test's
    // database.
    teclaOk(f);
    EXPECT_TRUE(semMensagens()) << qPrintable(mensagens().textos().join('|'));
    EXPECT_EQ(valor("SELECT P.NOME_RED FROM GE_PESSOAS P JOIN FP_FUNCIONARIO_SADE F ON F.ID_PESSOAS = P.ID").toString(),
              QString::fromUtf8("JOÃO DA CONCEIÇÃO"));
}

// The three faults lie on the first, second and fourth pages. They must come in one box in the
// order of the pages, so the clerk sees the complete list at the first OK and not one fault for
// each attempt.
TEST_F(FuncionarioCad, errorsOnSeveralPagesAreListedInOneBox)
{
    auto* f = abreEm();
    preencheNovo(f);
    digita(f->dbedtSemanas, QStringLiteral("0"));
    digita(f->dbdtNascimento, QStringLiteral("31022000"));
    digita(f->dbdtRaisAdm, QStringLiteral("30022020"));
    // Anything said while the impossible dates were typed is dropped, so the count that follows is
    // that of OK alone.
    mensagens().limpar();
    teclaOk(f);
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().textos().front(),
              QStringLiteral("Preencha corretamente os campos abaixo:\n\nQuantidade de semanas.\nData nascimento.\nData adm.RAIS."));
}

// Moves the admission from 1 January to 1 February 2024 while an exam and an occurrence are stored
// on 10 January. The save is refused, since both would fall before the admission, and the message
// names the kinds of lines concerned.
TEST_F(FuncionarioCad, storedLinesBeforeTheAdmissionBlockTheSave)
{
    NovoFuncionario n;
    n.idEmpresa = empresa;
    n.codigo = QStringLiteral("00003");
    n.admissao = QDate(2024, 1, 1);
    const qint64 id = insereFuncionario(db(), n);
    executa("UPDATE FP_FUNCIONARIO_SADE SET JORNADA_SEMANAL = 44, QUANTIDADE_SEMANAS = 5 WHERE ID = :F", {{"F", id}});
    executa("INSERT INTO FP_FUNCIONARIO_SADE_EXAMES (ID_FUNC_SADE, DATA_EXAME) VALUES (:F, '2024-01-10')", {{"F", id}});
    executa("INSERT INTO FP_FUNC_SADE_OCORRENCIA (ID_FUNC_SADE, ID_HELP, DATA)"
            " VALUES (:F, (SELECT MIN(ID) FROM GE_HELP WHERE CHAVE = 203), '2024-01-10')",
            {{"F", id}});
    auto* f = abreEm(QStringLiteral("00003"), QStringLiteral("F"));
    ASSERT_FALSE(f->registroNovo());
    digita(f->dbdtAdmissao, QStringLiteral("01022024"));
    mensagens().limpar();
    teclaOk(f);
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().textos().front(),
              QStringLiteral("Existem lançamentos anteriores à data de admissão.\n\nExame.\nOcorrência."));
    EXPECT_EQ(f->PageControl->currentIndex(), 0);
    // The clerk is brought back to the date to correct, and the query after it shows the stored
    // admission untouched.
    EXPECT_TRUE(f->dbdtAdmissao->hasFocus());
    EXPECT_EQ(valor("SELECT DATA_ADMISSAO FROM FP_FUNCIONARIO_SADE WHERE ID = :F", {{"F", id}}).toDate(),
              QDate(2024, 1, 1));
}

// A partner's record is given values in fields that belong to employees. Saving an unrelated
// change has to clear them, while the person's new name is written.
TEST_F(FuncionarioCad, anEditSavesAndClosesAndAPartnerLosesTheEmployeeFields)
{
    NovoFuncionario n;
    n.idEmpresa = empresa;
    n.codigo = QStringLiteral("00004");
    // Kind 1 is opened below with the letter S, which stands for the kinds other than employee.
    n.tipoSade = QStringLiteral("1");
    const qint64 id = insereFuncionario(db(), n);
    executa("UPDATE FP_FUNCIONARIO_SADE SET JORNADA_SEMANAL = 44, QUANTIDADE_SEMANAS = 5, DIAS_CONTR_EXP1 = '30', "
            "LIVRO_FOLHA = '001002', NUM_FICHA = '12' WHERE ID = :F",
            {{"F", id}});
    auto* f = abreEm(QStringLiteral("00004"), QStringLiteral("S"));
    ASSERT_FALSE(f->registroNovo());
    // isVisibleTo asks whether the panel would show with its form, so the answer does not depend
    // on the form's own state on the screen.
    EXPECT_TRUE(f->pnlSADE->isVisibleTo(f));
    EXPECT_FALSE(f->pnlFuncionario->isVisibleTo(f));
    digita(f->dbedtNome, QStringLiteral("FULANO DE TAL SOCIO"));
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    // Saving an edit closes the form, unlike a new record, which leads on to the next one.
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(valor("SELECT DIAS_CONTR_EXP1 FROM FP_FUNCIONARIO_SADE WHERE ID = :F", {{"F", id}}).isNull());
    EXPECT_TRUE(valor("SELECT LIVRO_FOLHA FROM FP_FUNCIONARIO_SADE WHERE ID = :F", {{"F", id}}).isNull());
    EXPECT_EQ(valor("SELECT P.NOME FROM GE_PESSOAS P JOIN FP_FUNCIONARIO_SADE F ON F.ID_PESSOAS = P.ID WHERE F.ID = :F",
                    {{"F", id}})
                  .toString(),
              QStringLiteral("FULANO DE TAL SOCIO"));
}

// A person stored long ago without a CAGED movement code (older or imported data) is saved as she
// was when the clerk edits something else; an admission typed again in a month CAGED declared asks
// for the code, as on a new person.
TEST_F(FuncionarioCad, theCagedMovementIsAskedWhereTheClerkTypesTheAdmission)
{
    // The first form changes just the name and must save without asking for the code. The second
    // types the admission, from 20 to 21 June 2010, and must ask, although both dates lie in
    // months that CAGED declared: typing the date is what matters, not the date.
    NovoFuncionario n;
    n.idEmpresa = empresa;
    n.codigo = QStringLiteral("00006");
    n.admissao = QDate(2010, 6, 20);
    const qint64 id = insereFuncionario(db(), n);
    auto* f = abreEm(QStringLiteral("00006"), QStringLiteral("F"));
    ASSERT_FALSE(f->registroNovo());
    digita(f->dbedtNome, QStringLiteral("FULANA ANTIGA DA SILVA"));
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(valor("SELECT P.NOME FROM GE_PESSOAS P JOIN FP_FUNCIONARIO_SADE F ON F.ID_PESSOAS = P.ID WHERE F.ID = :F",
                    {{"F", id}})
                  .toString(),
              QStringLiteral("FULANA ANTIGA DA SILVA"));

    auto* g = abreEm(QStringLiteral("00006"), QStringLiteral("F"));
    mensagens().limpar();
    escreve(g->dbdtAdmissao, QStringLiteral("21062010"));
    // Cleared after the typing, so that what remains to be read is what OK says.
    mensagens().limpar();
    teclaOk(g);
    // ASSERT and not EXPECT: back() on an empty list is undefined, so the test must stop here when
    // nothing was said.
    ASSERT_FALSE(mensagens().textos().isEmpty());
    EXPECT_TRUE(mensagens().textos().back().contains(QStringLiteral("Movimento CAGED."))) << qPrintable(mensagens().textos().join('|'));
    EXPECT_EQ(valor("SELECT DATA_ADMISSAO FROM FP_FUNCIONARIO_SADE WHERE ID = :F", {{"F", id}}).toDate(), QDate(2010, 6, 20));
}

// The company is changed in the open dataset and not by typing, to stand for a form whose record
// no longer belongs to the company it was opened for. The save is dropped, the form closes so the
// changes are made again on a fresh one, and the stored row keeps its company.
TEST_F(FuncionarioCad, aChangedCompanyIsNotSaved)
{
    NovoFuncionario n;
    n.idEmpresa = empresa;
    n.codigo = QStringLiteral("00005");
    const qint64 id = insereFuncionario(db(), n);
    executa("UPDATE FP_FUNCIONARIO_SADE SET JORNADA_SEMANAL = 44, QUANTIDADE_SEMANAS = 5 WHERE ID = :F", {{"F", id}});
    const qint64 outra = insereEmpresa(db(), QStringLiteral("0002"));
    auto* f = abreEm(QStringLiteral("00005"), QStringLiteral("F"));
    f->tab.fieldByName(QStringLiteral("ID_EMPRESA")).setValue(outra);
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("Atenção, o ID da empresa foi trocado. Refaça as alterações no cadastro !!!")});
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(valor("SELECT ID_EMPRESA FROM FP_FUNCIONARIO_SADE WHERE ID = :F", {{"F", id}}).toLongLong(), empresa);
}

// The other employee is inserted after the code was left and found free, so the clash shows up at
// the save and not at the field. The person and the employee are one unit: when the employee is
// refused, the person written with it must be gone too.
TEST_F(FuncionarioCad, aRefusedSaveWritesNeitherPersonNorEmployeeAndTheRetrySavesBoth)
{
    auto* f = abreEm();
    preencheNovo(f, QStringLiteral("21"), QStringLiteral("PEDRO ALVES"));
    // Another user stores the same code meanwhile.
    NovoFuncionario n;
    n.idEmpresa = empresa;
    n.codigo = QStringLiteral("00021");
    n.nomeRed = QStringLiteral("OUTRO");
    insereFuncionario(db(), n);
    teclaOk(f);
    ASSERT_FALSE(mensagens().mostradas().empty());
    // said in words: the code typed, in this company; no exception's class, no column's name
    EXPECT_EQ(mensagens().mostradas().back().text, QStringLiteral("Já existe um registro com o mesmo valor em Código nesta empresa."))
        << qPrintable(mensagens().textos().join('|'));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM GE_PESSOAS WHERE NOME_RED = 'PEDRO ALVES'"), 0);
    EXPECT_TRUE(f->isVisible());
    // The user takes another code and saves again.
    executa("DELETE FROM FP_FUNCIONARIO_SADE WHERE CODIGO = '00021'");
    mensagens().limpar();
    // The form still holds code 00021, free again now that the other row is deleted. Finding one
    // PEDRO ALVES shows that the refused attempt left no person behind and that the retry inserted
    // the person again instead of taking it as already stored.
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM GE_PESSOAS WHERE NOME_RED = 'PEDRO ALVES'"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE F JOIN GE_PESSOAS P ON P.ID = F.ID_PESSOAS "
                    "WHERE F.CODIGO = '00021' AND P.NOME_RED = 'PEDRO ALVES'"),
              1);
}


// Which contribution fields each kind fills.
TEST_F(FuncionarioCad, eachKindEnablesItsContributionFields)
{
    auto* f = abreEm();
    struct Linha {
        vcl::DBCurrencyEdit* campo;
        // Indexed by kind. Entry 0 is not read, because the loop starts at 1 and an employee has
        // the panel hidden altogether.
        bool porTipo[5];
    };
    const Linha matriz[] = {
        {f->dbedtOutrasEntidades, {true, false, true, true, false}},
        {f->dbedtIRRFAutonomo, {true, false, true, true, false}},
        {f->dbedtPercBase, {true, true, true, false, false}},
        {f->dbedtSalarioBase, {true, true, true, true, false}},
        {f->dbedtPercINSS, {true, true, true, true, false}},
    };
    // Goes through the kinds on one form, so a field left enabled or disabled by the kind before
    // would be caught. By the table and the conditions below, kind 4 has none of these fields,
    // while kind 2 has them all.
    for (int tipo = 1; tipo < 5; ++tipo) {
        escolheTipo(f, tipo);
        EXPECT_TRUE(f->pnlSADE->isVisibleTo(f));
        EXPECT_FALSE(f->pnlFuncionario->isVisibleTo(f));
        for (const Linha& l : matriz)
            EXPECT_EQ(l.campo->isEnabled(), l.porTipo[tipo]) << tipo << ' ' << l.campo->objectName().toStdString();
        EXPECT_EQ(f->dbcboGPSTrim->isEnabled(), tipo < 3) << tipo;
        EXPECT_EQ(f->dbedtFaixaGPSIndiv->isEnabled(), tipo == 2 || tipo == 3) << tipo;
        EXPECT_EQ(f->dbcboDeduzirINSS->isEnabled(), tipo < 4) << tipo;
    }
    escolheTipo(f, 0);
    // Going back to the employee must swap the two panels again, even after the other kinds were
    // shown.
    EXPECT_FALSE(f->pnlSADE->isVisibleTo(f));
    EXPECT_TRUE(f->pnlFuncionario->isVisibleTo(f));
}

// The document numbers are corrected on leaving the field, each in its own way: a CPF by length
// and then by check digits, the P.I.S. with a suggested number, the work card by filling with
// zeros.
TEST_F(FuncionarioCad, documentNumbersAreCheckedWhenLeft)
{
    auto* f = abreEm();
    preencheNovo(f);
    mensagens().limpar();
    // Eight digits are too few to work out any check digit, so the message speaks of the length
    // and offers no correction.
    escreve(f->dbedtCPF, QStringLiteral("12345678"));
    f->dbedtCPFExit(f->dbedtNumCarteira);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("A quantidade de dígitos do CPF deve ser superior a 9")});
    mensagens().limpar();
    mensagens().responder(mbNo);
    // For 123456789 the weighted sum is 210, whose remainder by 11 is 1, giving the first check
    // digit 0; the second sum is 255, remainder 2, giving 11 - 2 = 9. The number ends in 09, not
    // 00, which is the correction offered. The answer No leaves the typed number as it is.
    escreve(f->dbedtCPF, QStringLiteral("12345678900"));
    f->dbedtCPFExit(f->dbedtNumCarteira);
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("Número do CPF inválido !\rProvável: 12345678909\rDeseja corrigir ?")});
    mensagens().limpar();
    escreve(f->dbedtCPF, QStringLiteral("12345678909"));
    f->dbedtCPFExit(f->dbedtNumCarteira);
    EXPECT_TRUE(semMensagens());
    mensagens().responder(mbNo);
    escreve(f->dbedtPIS, QStringLiteral("12345678901"));
    f->dbedtPISExit(f->dbdtCadastroPIS);
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_TRUE(mensagens().textos().front().startsWith(QStringLiteral("Número do P.I.S. inválido !\rProvável: ")));
    mensagens().limpar();
    escreve(f->dbedtNumCarteira, QStringLiteral("123"));
    // The 8 is the width the number is filled to with zeros on the left: 123 becomes 00000123 in
    // the dataset.
    f->carteiraExit(f->dbedtNumCarteira, 8, f->dbedtSerieCarteira);
    EXPECT_EQ(f->tabPessoas.fieldByName(QStringLiteral("NUMERO_CARTEIRA")).asString(), QStringLiteral("00000123"));
}

// A CPF another person holds (another name or birth) would have one's income declared as the
// other's: the employee form asks what the personal-data form asks, when the CPF is left and again
// at OK, since the birth may come after it; No keeps it, asked once.
TEST_F(FuncionarioCad, aCpfAnotherPersonHoldsIsAskedAtTheFieldAndAgainAtOk)
{
    executa("INSERT INTO GE_PESSOAS (ID, NOME_RED, NOME, SEXO, ALVARA, DOCUMENTO, DATA_NASCIMENTO) VALUES"
            " (GEN_ID(GEN_GE_PESSOAS_ID, 1), 'MARIA OUTRA', 'MARIA OUTRA', 'F', 'N', '11144477735', '1970-01-01')");
    const QStringList pergunta{QString::fromUtf8("O CPF 111.444.777-35 já é de outra pessoa: MARIA OUTRA (nascimento 01/01/1970)."
                                                 "\rOs arquivos declarariam os rendimentos e as contribuições de uma como da "
                                                 "outra.\rDeseja corrigir ?")};
    // Goes to the documents page first and leaves the field with a real Tab, so the question comes
    // from the field's own exit and the focus afterwards can be checked.
    const auto cpf = [&](TfrmFuncionarioCad* f) {
        f->PageControl->setCurrentIndex(TfrmFuncionarioCad::pgDocumentos);
        escreve(f->dbedtCPF, QStringLiteral("11144477735"));
        tecla(f, Qt::Key_Tab);
    };
    // preencheNovo types code 12 by default, which is stored as 00012, so this counts the saves of
    // the test's own employee.
    const auto guardados = [&] { return conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE WHERE CODIGO = '00012'"); };

    // another name: said when the CPF is left, Yes keeping the focus there
    auto* f = abreEm();
    preencheNovo(f);
    mensagens().limpar();
    mensagens().responder(mbYes);
    cpf(f);
    EXPECT_EQ(mensagens().textos(), pergunta);
    EXPECT_EQ(f->focusWidget(), f->dbedtCPF);

    // her name, the birth not typed yet: she may be registered again, no word; the birth typed
    // after it is asked at OK, Yes storing nothing
    f->close();
    // A second form, because the first is closed with its CPF refused. The name now equals the
    // stored person's and the birth is left empty: with nothing yet to tell the two apart, leaving
    // the CPF must stay silent.
    f = abreEm();
    preencheNovo(f, QStringLiteral("12"), QStringLiteral("MARIA OUTRA"), QString());
    mensagens().limpar();
    cpf(f);
    EXPECT_TRUE(semMensagens()) << qPrintable(mensagens().textos().join(u'|'));
    f->PageControl->setCurrentIndex(TfrmFuncionarioCad::pgDadosPessoais);
    // 10/05/1980 against the stored 01/01/1970: the same name with another birth is another
    // person. The CPF was left before this was typed, so OK is where the difference can first be
    // seen.
    digita(f->dbdtNascimento, QStringLiteral("10051980"));
    mensagens().responder(mbYes);
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), pergunta);
    // The clerk was on the personal page; answering Yes brings the focus back to the CPF on the
    // documents page, and nothing is stored.
    EXPECT_EQ(f->focusWidget(), f->dbedtCPF);
    EXPECT_EQ(guardados(), 0);
    testsupport::GuardaImagem(f, QStringLiteral("funcionario-cad-cpf.png"));
    // No keeps it: stored, asked once
    mensagens().limpar();
    mensagens().responder(mbNo);
    // OK once more on the same form. The list is compared whole, so a second question, from the
    // field or from the save, would fail here.
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), pergunta);
    EXPECT_EQ(guardados(), 1);
}

// Types four values one after the other into the same control and looks at the message, the focus
// and the dataset after each. The month is kept as six digits, month before year: 02/2011 becomes
// 022011.
TEST_F(FuncionarioCad, nextUnionContributionIsAMonthAndYear)
{
    auto* f = abreEm();
    preencheNovo(f);
    mensagens().limpar();
    // typed into the month control and left by Tab; erased, the month stays unknown (NULL)
    const struct {
        const char* digitado;
        const char* recusa;  // or none
        const char* guardado;  // nullptr: NULL
    } casos[] = {{"13", "Mês inválido: \"13\".\rDigite o mês como 06 ou jun.", nullptr},
                 {"02/2011", nullptr, "022011"},
                 {"", nullptr, nullptr},
                 {"mar/2012", nullptr, "032012"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        // Types over what the round before left. After the refused 13 the focus is still in the
        // control, and the next value has to go in as usual.
        escreve(f->medtProxContrib, QString::fromUtf8(c.digitado));
        tecla(f, Qt::Key_Tab);
        EXPECT_EQ(mensagens().textos(), c.recusa ? QStringList{QString::fromUtf8(c.recusa)} : QStringList());
        // A refused month keeps the focus in the control; an accepted or an empty one lets Tab go
        // on.
        EXPECT_EQ(QApplication::focusWidget() == f->medtProxContrib, c.recusa != nullptr);
        const vcl::Field& campo = f->tab.fieldByName(QStringLiteral("PROX_CONTRIB_SINDICAL"));
        if (c.guardado)
            EXPECT_EQ(campo.asString(), QString::fromLatin1(c.guardado));
        else
            EXPECT_TRUE(campo.isNull());
        mensagens().limpar();
    }
    // The last case was typed as mar/2012: once accepted, the control shows the month by its full
    // name.
    EXPECT_EQ(f->medtProxContrib->text(), QString::fromUtf8("março/2012"));
}

// Two rules of field exits. The trial contract counts both periods, and 60 + 31 = 91 is one day
// over the limit of 90. The year of arrival may be typed with two digits.
TEST_F(FuncionarioCad, experienceDaysOverNinetyAskAndArrivalYearsWiden)
{
    auto* f = abreEm();
    preencheNovo(f);
    mensagens().limpar();
    escreve(f->dbedtDiasExp1, QStringLiteral("60"));
    escreve(f->dbedtDiasExp2, QStringLiteral("31"));
    mensagens().responder(mbNo);
    f->diasContratoExit(f->dbedtDiasExp2, f->dbdtFimContrato);
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("O prazo máximo para contrato de trabalho não pode exceder 90 dias !\rDeseja corrigir ?")});
    escreve(f->dbedtAnoChegada, QStringLiteral("95"));
    f->dbedtAnoChegadaExit(f->cbedtGrauInstrucao);
    // 95 is widened to 1995. A typed 0 counts as no year at all and leaves the column NULL, not a
    // year 0 or 2000.
    EXPECT_EQ(f->tabPessoas.fieldByName(QStringLiteral("ANO_CHEGADA_BRASIL")).asString(), QStringLiteral("1995"));
    escreve(f->dbedtAnoChegada, QStringLiteral("0"));
    f->dbedtAnoChegadaExit(f->cbedtGrauInstrucao);
    EXPECT_TRUE(f->tabPessoas.fieldByName(QStringLiteral("ANO_CHEGADA_BRASIL")).isNull());
}

// The check digit is part of the branch's stored code: 0000 with digit X is the code 0000X.
// Neither the bank alone nor the number alone identifies the branch, so the lookup asks for the
// bank first and the check waits for the digit.
TEST_F(FuncionarioCad, theBranchNeedsItsBankAndAValidCode)
{
    executa("INSERT INTO GE_AGENCIAS (ID, CODIGO, DESCRICAO, ID_BANCO) "
            "VALUES (900001, '0000X', 'AGENCIA ZERO', (SELECT ID FROM GE_BANCOS WHERE CODIGO = '001'))");
    auto* f = abreEm();
    preencheNovo(f);
    mensagens().limpar();
    f->cbedtAgencia->clickButton();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Informe o banco.")});
    mensagens().limpar();
    // The bank is typed as 1 and found as 001; it has to be settled before the branch, which is
    // searched within its bank.
    escreve(f->cbedtBanco, QStringLiteral("1"));
    f->ParBanco->bancoExit(f->cbedtAgencia);
    escreve(f->cbedtAgencia, QStringLiteral("0000"));
    f->ParBanco->agenciaExit(f->edtDigitoAgencia);
    // Leaving the check digit checks the branch.
    escreve(f->edtDigitoAgencia, QStringLiteral("0"));
    // Here the focus really moves, unlike the two handlers called above: what is tested is that
    // leaving the digit by itself starts the check. 0000 with digit 0 does not exist.
    f->dbcboTipoConta->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Código agência inválido!")});
    mensagens().limpar();
    escreve(f->edtDigitoAgencia, QStringLiteral("X"));
    f->dbcboTipoConta->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(semMensagens());
    // With the right digit the branch's id reaches the dataset, and the description comes along
    // with it.
    EXPECT_EQ(f->tab.fieldByName(QStringLiteral("ID_AGENCIA")).asInt64(), 900001);
    EXPECT_EQ(f->edtAgenciaDesc->text(), QStringLiteral("AGENCIA ZERO"));
}

// Enter goes forward like Tab, and from the last control of a page it opens the next page. Which
// control is last depends on the kind, because the panels differ: the record card's number for an
// employee, the base percentage for kind 1.
TEST_F(FuncionarioCad, enterOnTheLastControlOfTheFirstPageOpensTheNext)
{
    auto* f = abreEm();
    preencheNovo(f);
    f->PageControl->setCurrentIndex(0);
    f->dbedtNumFicha->setFocus();
    QTest::keyClick(f->dbedtNumFicha, Qt::Key_Return);
    EXPECT_EQ(f->PageControl->currentIndex(), 1);

    auto* g = abreEm();
    escolheTipo(g, 1);
    codigo(g, QStringLiteral("30"));
    g->PageControl->setCurrentIndex(0);
    g->dbedtPercBase->setFocus();
    QTest::keyClick(g->dbedtPercBase, Qt::Key_Return);
    EXPECT_EQ(g->PageControl->currentIndex(), 1);
}

// Back on the first page from a page of fields or of a grid, the focus is on the page's first
// field, never on OK: Enter there does not save.
TEST_F(FuncionarioCad, backOnTheFirstPageTheFocusIsOnItsFirstField)
{
    auto* f = abreEm();
    preencheNovo(f);
    QTabBar* abas = f->PageControl->tabBar();
    // One page of fields and one with a grid, reached and left by clicking the tabs as a user
    // would.
    for (int pagina : {int(TfrmFuncionarioCad::pgDocumentos), int(TfrmFuncionarioCad::pgSalario)}) {
        QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(pagina).center());
        ASSERT_EQ(f->PageControl->currentIndex(), pagina);
        QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(0).center());
        EXPECT_EQ(f->PageControl->currentIndex(), 0);
        QWidget* foco = f->focusWidget();
        EXPECT_NE(foco, f->bbtnOk);
        EXPECT_TRUE(foco && f->PageControl->widget(0)->isAncestorOf(foco))
            << (foco ? foco->objectName().toStdString() : "none");
        // The form's own function for finding the first element is asked where the focus should
        // be, so the test goes on holding when the order of the fields changes.
        EXPECT_EQ(foco, SetaPrimeiroElementoNaAba(f->PageControl, false));
    }
    mensagens().limpar();
    // Enter on the first field must just move on. Were the focus on OK, this key would save the
    // valid form, and the count below would be 1.
    QTest::keyClick(f->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE"), 0);
    EXPECT_TRUE(f->isVisible());
}

TEST_F(FuncionarioCad, aStoredRetiredCodeShowsItsDescriptionAndTheRetiredHint)
{
    NovoFuncionario n;
    n.idEmpresa = empresa;
    n.codigo = QStringLiteral("00008");
    const qint64 id = insereFuncionario(db(), n);
    // Any marital status of the table will do: it is given to the person first and retired
    // afterwards, as happens to a code in use. The form must go on showing its description and
    // hint that a new one is needed.
    const qint64 estado = idHelp(db(), 102);
    executa("UPDATE GE_PESSOAS SET ID_ESTADO_CIVIL = :H WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)",
            {{"H", estado}, {"F", id}});
    executa("UPDATE GE_HELP SET ATIVO = 'N' WHERE ID = :H", {{"H", estado}});
    auto* f = abreEm(QStringLiteral("00008"), QStringLiteral("F"));
    EXPECT_FALSE(f->edtEstadoCivilDesc->text().isEmpty());
    EXPECT_EQ(f->cbedtEstadoCivil->statusTip(),
              QStringLiteral("Estado Civil|Informe um novo Estado Civil pois este não esta mais ativo ! F2 - Consulta."));
}

// Two unions that differ in TIPO: 007 for employees ('F') and 008 for employers ('E'). The form
// must show the one stored and find, by code, those of employees alone.
TEST_F(FuncionarioCad, theEmployeesUnionIsShownAndLookedUpAmongTheEmployeesUnions)
{
    executa("INSERT INTO FP_SINDICATOS (ID, CODIGO, NOME, TIPO) VALUES (71, '007', 'SINDICATO DOS EMPREGADOS', 'F')");
    executa("INSERT INTO FP_SINDICATOS (ID, CODIGO, NOME, TIPO) VALUES (72, '008', 'SINDICATO PATRONAL', 'E')");
    NovoFuncionario n;
    n.idEmpresa = empresa;
    n.codigo = QStringLiteral("00006");
    const qint64 id = insereFuncionario(db(), n);
    executa("UPDATE FP_FUNCIONARIO_SADE SET ID_SINDICATO = 71 WHERE ID = :F", {{"F", id}});
    auto* f = abreEm(QStringLiteral("00006"), QStringLiteral("F"));
    EXPECT_EQ(f->cbedtSindicato->text(), QStringLiteral("007"));
    EXPECT_EQ(f->edtSindicatoDesc->text(), QStringLiteral("SINDICATO DOS EMPREGADOS"));
    EXPECT_EQ(f->tab.fieldByName(QStringLiteral("SINDICATO")).asString(), QStringLiteral("SINDICATO DOS EMPREGADOS"));

    // An employers' union is not an employee's: the quick-add is offered, No leaves the code empty.
    mensagens().limpar();
    mensagens().responder(mbNo);
    // 8 would be union 008, which exists but is an employers' one. The lookup must treat it as not
    // registered, which is why the question offers to add it.
    f->cbedtSindicato->setFieldText(QStringLiteral("8"));
    f->codigoExit(f->cbedtSindicato, f->dbedtNome);
    EXPECT_EQ(mensagens().textos().value(0), QStringLiteral("Sindicato Funcionário não cadastrado, deseja cadastrar ?"));
    // A refused code also empties the id. Otherwise the employee would keep union 71 stored behind
    // an empty description.
    EXPECT_TRUE(f->tab.fieldByName(QStringLiteral("ID_SINDICATO")).isNull());
    EXPECT_TRUE(f->edtSindicatoDesc->text().isEmpty());
    f->cbedtSindicato->setFieldText(QStringLiteral("7"));
    f->codigoExit(f->cbedtSindicato, f->dbedtNome);
    // The typed 7 finds 007 again, and the shown text is filled out to the stored code.
    EXPECT_EQ(f->tab.fieldByName(QStringLiteral("ID_SINDICATO")).asInt64(), 71);
    EXPECT_EQ(f->cbedtSindicato->text(), QStringLiteral("007"));
}

// The employee list asks for a detail page; the form opens on it with its caption.
TEST_F(FuncionarioCad, theEmployeeListOpensTheFormOnTheAskedPage)
{
    NovoFuncionario n;
    n.idEmpresa = empresa;
    n.codigo = QStringLiteral("00005");
    insereFuncionario(db(), n);
    auto* lista = abre<TfrmFuncionarioCon>(QStringLiteral("TfrmFuncionarioCon"));
    ASSERT_NE(lista, nullptr);
    // What the list asks for, the page that must open for it and the ending its title must have.
    // The first page comes last in the table, so it is also asked for after others have been
    // opened.
    struct Caso {
        TPaginaFuncionario pagina;
        int indice;
        QString sufixo;
    };
    const Caso casos[] = {{TPaginaFuncionario::Dependente, TfrmFuncionarioCad::pgDependentes, QStringLiteral("[Dependentes]")},
                          {TPaginaFuncionario::Salario, TfrmFuncionarioCad::pgSalario, QStringLiteral("[Salário]")},
                          {TPaginaFuncionario::Afastamento, TfrmFuncionarioCad::pgAfastamentos, QStringLiteral("[Afastamentos]")},
                          {TPaginaFuncionario::Principal, TfrmFuncionarioCad::pgDadosPrincipais,
                           QStringLiteral("[Dados Principais]")}};
    for (const auto& [pagina, indice, sufixo] : casos) {
        // The page and the title are copied out while the form is open, because after comModal
        // returns the form may be gone. The -1 is no page's index, so a form that never opened
        // fails the check.
        int aberta = -1;
        QString titulo;
        comModal([&] { lista->AlteraNaPagina(pagina); },
                 [&](QWidget* w) {
                     auto* f = qobject_cast<TfrmFuncionarioCad*>(w);
                     ASSERT_NE(f, nullptr);
                     aberta = f->PageControl->currentIndex();
                     titulo = f->windowTitle();
                     // Closes the form without saving; the modal call that opened it returns only
                     // then.
                     f->reject();
                 });
        EXPECT_TRUE(titulo.endsWith(sufixo)) << titulo.toStdString();
        EXPECT_EQ(aberta, indice);
    }
}

// A stored employee (admitted 02/03/2020) opened on one of its detail pages.
class DetalheFuncionario : public FuncionarioCad {
protected:
    void SetUp() override
    {
        // The company must exist before the employee is inserted, so the base fixture goes first
        // and its id is used here.
        FuncionarioCad::SetUp();
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = QStringLiteral("00009");
        n.nomeRed = QStringLiteral("MARIA DAS DORES");
        id = insereFuncionario(db(), n);
        executa("UPDATE FP_FUNCIONARIO_SADE SET JORNADA_SEMANAL = 44, QUANTIDADE_SEMANAS = 5 WHERE ID = :F", {{"F", id}});
    }
    TfrmFuncionarioCad* abreFuncionario(int pagina) { return abreEm(QStringLiteral("00009"), QStringLiteral("F"), pagina); }
    // Finds an entry of the help table by its group and code and gives its id, which is what the
    // detail tables store. The ids are looked up and not written into the tests, so these depend
    // on the codes alone.
    qint64 help(int chave, const char* codigo)
    {
        return valor("SELECT ID FROM GE_HELP WHERE CHAVE = :C AND CODIGO = :K", {{"C", chave}, {"K", QString::fromLatin1(codigo)}})
            .toLongLong();
    }
    qint64 id = -1;
};

// A leave as it is typed, dates included. The members with defaults come last, so a plain case
// needs just start, return and code; an empty text means that the field is left alone or, for the
// return, that the leave is open.
struct Afastamento {
    const char* inicio;
    const char* retorno;  // "" for an open leave
    const char* codigo;
    const char* meses = "";
    const char* baixa = "";
    bool semCodigoRetorno = false;  // the return's date typed, its code not
};

// Fixture for the grid of leaves. A leave accepted by the dialog goes into the form's dataset; the
// table gets it when the form itself is saved, which is why tests count the dataset's rows first
// and the table's rows after OK.
class Afastamentos : public DetalheFuncionario {
protected:
    // Adds a leave through its dialog as the user types it; returns whether the dialog took it.
    bool afasta(TfrmFuncionarioCad* f, const Afastamento& a)
    {
        bool aceito = false;
        comModal([&] { f->grdAfastamentos->Adicionar(); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmAfastamentoCadDlgAux*>(w);
                     ASSERT_NE(d, nullptr);
                     escreve(d->dbdtAfastamento, QString::fromLatin1(a.inicio));
                     // The leave's code is resolved before the return is typed, and the exit of
                     // the return comes before its code: the code field may be disabled, depending
                     // on the return, so it is filled just when there is a return and the field is
                     // enabled.
                     escreve(d->cbedtCodAfastamento, QString::fromLatin1(a.codigo));
                     d->codigoExit(d->cbedtCodAfastamento, d->dbdtRetorno);
                     escreve(d->dbdtRetorno, QString::fromLatin1(a.retorno));
                     d->dbdtRetornoExit(d->cbedtCodRetorno);
                     if (*a.retorno && d->cbedtCodRetorno->isEnabled() && !a.semCodigoRetorno) {
                         escreve(d->cbedtCodRetorno, QStringLiteral("Z5"));
                         d->codigoExit(d->cbedtCodRetorno, d->cbedtCodRais);
                     }
                     if (*a.baixa)
                         escreve(d->dbdtBaixa, QString::fromLatin1(a.baixa));
                     if (*a.meses) {
                         escreve(d->dbedtMesesMedia, QString::fromLatin1(a.meses));
                         d->dbedtMesesMediaExit(d->cbedtCodRais);
                     }
                     testsupport::GuardaImagem(d, QStringLiteral("afastamento.png"));
                     d->bbtnOkClick();
                     // A dialog that took the line has closed itself, one that refused it is still
                     // there. It must then be closed by hand, or the modal loop would not end and
                     // the test would hang.
                     aceito = !d->isVisible();
                     if (!aceito)
                         d->reject();
                 });
        return aceito;
    }
};

// A closed leave from 1 to 10 March 2021 is stored. The refused cases overlap it in different ways
// or break the order of dates, the accepted ones come after it, and the form's OK then writes them
// together.
TEST_F(Afastamentos, aNewLeaveMayTouchAStoredOneButNotOverlapIt)
{
    executa("INSERT INTO FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, DATA_AFASTAMENTO, ID_COD_RETORNO, "
            "DATA_RETORNO, MESES_MEDIA) SELECT ID, :A, '2021-03-01', :R, '2021-03-10', 0 FROM FP_FUNCIONARIO_SADE",
            {{"A", help(204, "P1")}, {"R", help(205, "Z5")}});
    auto* f = abreFuncionario(TfrmFuncionarioCad::pgAfastamentos);
    ASSERT_EQ(f->tabAfastamento->recordCount(), 1);
    // With 1 to 10 March stored: 5 March starts inside it, a return on 5 March ends inside it, and
    // 1 February to 20 March encloses it. The fourth case starts one day before the admission of 2
    // March 2020, and the last returns before it begins.
    const std::pair<Afastamento, const char*> casos[] = {
        {{"05032021", "15032021", "P1"}, "Afastamento iniciando dentro de um outro já cadastrado."},
        {{"20022021", "05032021", "P1"}, "Afastamento finalizando dentro de um outro já cadastrado."},
        {{"01022021", "20032021", "P1"}, "Existe outro afastamento utilizando o mesmo período."},
        {{"01032020", "05032020", "P1"}, "A data deve ser maior que data de admissão."},
        {{"10032021", "05032021", "P1"}, "Data de retorno deve ser maior que a data de afastamento !"},
    };
    for (const auto& [a, mensagem] : casos) {
        mensagens().limpar();
        EXPECT_FALSE(afasta(f, a)) << a.inicio;
        // value(0) gives an empty text when nothing was said, so a missing message fails the
        // comparison instead of reading past the end of the list.
        EXPECT_EQ(mensagens().textos().value(0).toStdString(), mensagem) << a.inicio;
        EXPECT_EQ(f->tabAfastamento->recordCount(), 1);
    }
    mensagens().limpar();
    // Starts on 10 March, the very day of the stored return: the return day counts as worked, so
    // the two leaves touch without overlapping.
    EXPECT_TRUE(afasta(f, {"10032021", "15032021", "P1"}));
    EXPECT_TRUE(semMensagens());
    // A return on the leave day itself is accepted; an open one after the others too (one
    // starting before them would go on over them).
    EXPECT_TRUE(afasta(f, {"20032021", "20032021", "P3"}));
    // 13 months for the average are more than a year: the message is shown, yet the dialog takes
    // the leave. The query at the end finds it with MESES_MEDIA 0, so the 13 was not kept.
    EXPECT_TRUE(afasta(f, {"01042021", "", "P1", "13"}));
    EXPECT_EQ(mensagens().textos().value(0), QStringLiteral("Meses p/ média não pode ser maior que 12 !"));
    mensagens().limpar();
    f->bbtnOkClick();
    EXPECT_TRUE(semMensagens());
    // The stored leave and the three accepted ones; none of the five refused cases left a row.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE_AFAST WHERE ID_FUNC_SADE = :F", {{"F", id}}), 4);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE_AFAST WHERE ID_FUNC_SADE = :F AND DATA_RETORNO IS NULL "
                    "AND ID_COD_RETORNO IS NULL AND MESES_MEDIA = 0",
                    {{"F", id}}),
              1);
}

// A leave without return has no end, so one that starts later falls inside it, whatever its dates.
// The second half needs an empty table: the open leave is deleted and the employee opened again in
// another form, which reads the table anew.
TEST_F(Afastamentos, anOpenLeaveRefusesAnyNewOneAndAnRCodeNeedsItsWriteOffDate)
{
    executa("INSERT INTO FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, DATA_AFASTAMENTO, MESES_MEDIA) "
            "SELECT ID, :A, '2021-03-01', 0 FROM FP_FUNCIONARIO_SADE",
            {{"A", help(204, "P1")}});
    auto* f = abreFuncionario(TfrmFuncionarioCad::pgAfastamentos);
    mensagens().limpar();
    EXPECT_FALSE(afasta(f, {"01052021", "10052021", "P1"}));
    EXPECT_EQ(mensagens().textos().value(0), QStringLiteral("Existe um afastamento em Aberto."));
    executa("DELETE FROM FP_FUNCIONARIO_SADE_AFAST");

    auto* g = abreEm(QStringLiteral("00009"), QStringLiteral("F"), TfrmFuncionarioCad::pgAfastamentos);
    ASSERT_TRUE(g->tabAfastamento->isEmpty());
    mensagens().limpar();
    // Code R asks for the write-off date at the dialog's OK. The same leave with 15/05/2021 given
    // is taken and its date reaches the table.
    EXPECT_FALSE(afasta(g, {"01052021", "", "R"}));
    EXPECT_EQ(mensagens().textos().value(0).toStdString(),
              "Preencha corretamente os campos abaixo:\n\nData da Baixa.");
    mensagens().limpar();
    EXPECT_TRUE(afasta(g, {"01052021", "", "R", "", "15052021"}));
    EXPECT_TRUE(semMensagens());
    g->bbtnOkClick();
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(valor("SELECT DATA_BAIXA FROM FP_FUNCIONARIO_SADE_AFAST WHERE ID_FUNC_SADE = :F", {{"F", id}}).toDate(),
              QDate(2021, 5, 15));
}

// The files declare a return by its code: a return date without it is asked at OK, whatever the
// leave (an "R" leave's write-off date besides).
TEST_F(Afastamentos, aReturnDateAsksForItsCode)
{
    auto* f = abreFuncionario(TfrmFuncionarioCad::pgAfastamentos);
    // Both cases carry semCodigoRetorno, so the helper types the return and skips its code. The R
    // case gives its write-off date as well, so the return's code is the one thing left to ask
    // for.
    const Afastamento casos[] = {{"10032021", "15032021", "P1", "", "", true}, {"01052021", "20052021", "R", "", "15052021", true}};
    for (const Afastamento& a : casos) {
        SCOPED_TRACE(a.codigo);
        mensagens().limpar();
        EXPECT_FALSE(afasta(f, a));
        EXPECT_EQ(mensagens().textos().value(0).toStdString(), "Preencha corretamente os campos abaixo:\n\nCódigo do retorno.");
        EXPECT_TRUE(f->tabAfastamento->isEmpty());
    }
    mensagens().limpar();
    // The same R leave without the flag: the helper fills in the return's code Z5 and the dialog
    // accepts it.
    EXPECT_TRUE(afasta(f, {"01052021", "20052021", "R", "", "15052021"}));
    EXPECT_TRUE(semMensagens());
}

// A transport line as it is typed. An empty fim leaves the line without an end.
struct Conducao {
    const char* perimetro;
    const char* inicio;
    const char* fim;
    const char* quantidade;
};

class Conducoes : public DetalheFuncionario {
protected:
    void SetUp() override
    {
        DetalheFuncionario::SetUp();
        // The one perimeter the tests use, found by its code typed short as 7. Its PERIMETRO of 2
        // is what the grid later shows as INTERMUNICIPAL.
        executa("INSERT INTO FP_VT_PERIMETRO (ID, CODIGO, PERIMETRO, DESCRICAO) VALUES (31, '0007', '2', 'CENTRO - BAIRRO')");
    }
    // Adds a ride through its dialog as the user types it; returns whether the dialog took it.
    bool conduz(TfrmFuncionarioCad* f, const Conducao& c)
    {
        bool aceito = false;
        comModal([&] { f->grdConducoes->Adicionar(); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmFuncionarioConducaoCadDlgAux*>(w);
                     ASSERT_NE(d, nullptr);
                     escreve(d->cbedtPerimetro, QString::fromLatin1(c.perimetro));
                     // Leaving the perimeter turns the typed code into its record; this comes
                     // before the other fields, as the clerk meets them.
                     d->cbedtPerimetroExit(d->dbdtInicio);
                     escreve(d->dbdtInicio, QString::fromLatin1(c.inicio));
                     escreve(d->dbdtFim, QString::fromLatin1(c.fim));
                     escreve(d->dbedtQuantidade, QString::fromLatin1(c.quantidade));
                     testsupport::GuardaImagem(d, QStringLiteral("conducao.png"));
                     d->bbtnOkClick();
                     aceito = !d->isVisible();
                     // As with the leaves, a refused dialog has to be closed here, or its modal
                     // loop would go on.
                     if (!aceito)
                         d->reject();
                 });
        return aceito;
    }
};

TEST_F(Conducoes, aRideIsKeptFromTheAdmissionDayWithOneToNineHundredNinetyNineRidesADay)
{
    auto* f = abreFuncionario(TfrmFuncionarioCad::pgConducoes);
    // One fault for each case, the rest valid: a start one day before the admission, an end before
    // the start, a quantity of 0, and a perimeter code of 0, which is no code.
    const std::pair<Conducao, const char*> recusadas[] = {
        {{"7", "01032020", "", "2"}, "A data deve ser maior que data de admissão."},
        {{"7", "02032020", "01032020", "2"}, "A data final não pode ser menor do que a data inicial, verificar !"},
        {{"7", "02032020", "", "0"}, "A quantidade diária não pode ser inferior ou igual a 0 (zero)"},
        {{"0", "02032020", "", "2"}, "Código inválido!"},
    };
    for (const auto& [c, mensagem] : recusadas) {
        mensagens().limpar();
        EXPECT_FALSE(conduz(f, c)) << c.inicio;
        EXPECT_EQ(mensagens().textos().value(0).toStdString(), mensagem) << c.inicio;
    }
    EXPECT_TRUE(f->tabConducoes->isEmpty());
    mensagens().limpar();
    // Three limits in one line: it starts on the admission day itself, ends on the day it starts,
    // and has the largest quantity tried here, 999.
    EXPECT_TRUE(conduz(f, {"7", "02032020", "02032020", "999"}));
    EXPECT_TRUE(conduz(f, {"7", "03032020", "", "10"}));
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(f->tabConducoes->fieldByName(QStringLiteral("CODESCPERIMETRO")).asString(),
              QStringLiteral("0007 - CENTRO - BAIRRO"));
    EXPECT_EQ(f->tabConducoes->fieldByName(QStringLiteral("DESC_TIPO_ROTA")).asString(), QStringLiteral("INTERMUNICIPAL"));
    // The same perimeter and start again is the key of a stored ride.
    mensagens().limpar();
    // Another quantity and an open end do not make it another line: perimeter and start are enough
    // to repeat the first one.
    EXPECT_FALSE(conduz(f, {"7", "02032020", "", "5"}));
    EXPECT_EQ(mensagens().textos().value(0),
              QStringLiteral("Já existe esta configuração de condução para este funcionário. Verifique !"));
    f->bbtnOkClick();
    // 999 + 10 = 1009: both accepted lines were written, and the refused 5 was not added.
    EXPECT_EQ(valor("SELECT SUM(QUANTIDADE_DIARIA) FROM FP_FUNCIONARIO_CONDUCOES WHERE ID_FUNC_SADE = :F", {{"F", id}}).toInt(),
              1009);
}

// Two dependants, the first with a period in the company and the second without. The periods hang
// on the current dependant, so the test moves the cursor of one dataset and looks at the other.
TEST_F(DetalheFuncionario, aDependantWithPeriodsIsNotDeletedOneWithoutIs)
{
    // The dependant is a person too: idDep serves as the id of both rows, and the responsible
    // person is the one behind the fixture's employee.
    auto dependente = [&](qint64 idDep, const char* codigo) {
        executa("INSERT INTO GE_PESSOAS (ID, NOME_RED, NOME, SEXO) VALUES (:P, 'FILHO', :N, 'M')",
                {{"P", idDep}, {"N", QStringLiteral("FILHO %1").arg(QLatin1String(codigo))}});
        executa("INSERT INTO FP_DEPENDENTES (ID, CODIGO, ID_PESSOA_RESP, ID_PESSOA_DEP) "
                "SELECT :P, :C, ID_PESSOAS, :P FROM FP_FUNCIONARIO_SADE WHERE ID = :F",
                {{"P", idDep}, {"C", QString::fromLatin1(codigo)}, {"F", id}});
    };
    dependente(800001, "001");
    dependente(800002, "002");
    executa("INSERT INTO FP_DEPENDENTES_EMPRESA (ID, ID_DEPENDENTES, ID_FUNCSADE, DATA_INICIAL, FLAG, TIPO) "
            "VALUES (800010, 800001, :F, '2020-03-02', 'S', 'I')",
            {{"F", id}});
    auto* f = abreFuncionario(TfrmFuncionarioCad::pgDependentes);
    ASSERT_EQ(f->tabDependentes->recordCount(), 2);
    f->tabDependentes->first();
    EXPECT_EQ(f->tabDepEmpresa->recordCount(), 1);
    mensagens().limpar();
    mensagens().responder(mbYes);
    // Deletion asks for confirmation, and Yes is ready; the dependant must stay all the same,
    // because its period would be left without an owner.
    f->grdDependentes->Excluir();
    EXPECT_EQ(mensagens().textos().value(0),
              QStringLiteral("Este dependente possui configurações.\n\rPrimeiro exclua as configurações e em seguida o "
                             "dependente."));
    EXPECT_EQ(f->tabDependentes->recordCount(), 2);
    f->tabDependentes->last();
    EXPECT_TRUE(f->tabDepEmpresa->isEmpty());
    mensagens().limpar();
    mensagens().responder(mbYes);
    f->grdDependentes->Excluir();
    EXPECT_EQ(f->tabDependentes->recordCount(), 1);
    // A new period of the stored dependant is written under a drawn id.
    f->tabDependentes->first();
    f->tabDepEmpresa->append();
    // -1 is a passing id for a row not yet stored. The save must replace it, as the check for ID >
    // 0 at the end shows.
    f->tabDepEmpresa->fieldByName(QStringLiteral("ID")).setValue(-1);
    f->tabDepEmpresa->fieldByName(QStringLiteral("ID_FUNCSADE")).setValue(id);
    f->tabDepEmpresa->fieldByName(QStringLiteral("DATA_INICIAL")).setValue(QDate(2020, 3, 2));
    f->tabDepEmpresa->fieldByName(QStringLiteral("FLAG")).setValue(QStringLiteral("S"));
    f->tabDepEmpresa->fieldByName(QStringLiteral("TIPO")).setValue(QStringLiteral("S"));
    f->tabDepEmpresa->post();
    mensagens().limpar();
    f->bbtnOkClick();
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_DEPENDENTES WHERE ID_PESSOA_RESP = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE "
                    "WHERE ID = :F)",
                    {{"F", id}}),
              1);
    // The stored period 800010 and the new one, both tied to dependant 800001.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_DEPENDENTES_EMPRESA WHERE ID_DEPENDENTES = 800001 AND ID > 0"), 2);
}

// Fixture for the salary grid: two job titles and two reasons whose ids differ, so a test can tell
// from which stored line a new one took its codes. It adds its own codigo and data for the dialog,
// which hide the base's codigo and the file's data inside these tests.
class Salarios : public DetalheFuncionario {
protected:
    void SetUp() override
    {
        DetalheFuncionario::SetUp();
        executa("INSERT INTO FP_CARGOS (ID, CODIGO, NOME) VALUES (41, '0001', 'AUXILIAR')");
        executa("INSERT INTO FP_CARGOS (ID, CODIGO, NOME) VALUES (42, '0002', 'GERENTE')");
        executa("INSERT INTO FP_MOTIVO_REAJUSTE (ID, CODIGO, DESCRICAO) VALUES (51, '01', 'ADMISSAO')");
        executa("INSERT INTO FP_MOTIVO_REAJUSTE (ID, CODIGO, DESCRICAO) VALUES (52, '02', 'PROMOCAO')");
    }
    // Writes a salary line straight into the table, as if saved earlier or by someone else. The
    // parameter valor hides the query helper of that name in this body; help is a function of its
    // own and is not affected.
    void linhaGravada(const char* data, qint64 cargo, qint64 motivo, double valor)
    {
        executa("INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, ORIGEM_SALARIO, VALOR, PERCENTUAL, "
                "ID_TIPO_SALARIO, CATEGORIASEFIP, ID_CARGO, ID_MOTIVO_REAJUSTE) VALUES (:F, :D, '1', :V, 0, :T, :C, :G, :M)",
                {{"F", id}, {"D", QDate::fromString(QLatin1String(data), Qt::ISODate)}, {"V", valor},
                 {"T", help(5, "1")}, {"C", help(200, "01")}, {"G", cargo}, {"M", motivo}});
    }
    // Opens the salary dialog on a new line and lets drive type into it; returns whether it took it.
    bool adiciona(TfrmFuncionarioCad* f, const std::function<void(TfrmFuncionarioSADESalarioCadDlgAux*)>& drive)
    {
        bool aceito = false;
        comModal([&] { f->grdSalario->Adicionar(); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmFuncionarioSADESalarioCadDlgAux*>(w);
                     ASSERT_NE(d, nullptr);
                     // The test types just what matters to it; opening, pressing OK and closing a
                     // refused dialog are done here.
                     drive(d);
                     testsupport::GuardaImagem(d, QStringLiteral("salario.png"));
                     d->bbtnOkClick();
                     aceito = !d->isVisible();
                     if (!aceito)
                         d->reject();
                 });
        return aceito;
    }
    static void codigo(TfrmFuncionarioSADESalarioCadDlgAux* d, vcl::ComboEdit* e, const QString& texto)
    {
        escreve(e, texto);
        // Leaving the field resolves the code; without it the dialog would hold a text with no
        // record behind it.
        d->codigoExit(e, d->dbdtData);
    }
    static void data(TfrmFuncionarioSADESalarioCadDlgAux* d, const char* texto)
    {
        escreve(d->dbdtData, QString::fromLatin1(texto));
        // Leaving the date is what copies the codes of the line in force on that day, so the date
        // must come before any code that is meant to differ.
        d->dbdtDataExit(d->dbedtValor);
    }
};

// The job title is 41 from 02/03/2020 and 42 from 01/01/2021, so the title copied into a new line
// tells which of the stored lines was found for its date.
TEST_F(Salarios, aNewLineStartsFromTheLineInForceAtItsDateAndIsRefusedBeforeAdmissionOrOnAStoredDate)
{
    linhaGravada("2020-03-02", 41, 51, 1500);
    linhaGravada("2021-01-01", 42, 52, 3000);
    auto* f = abreFuncionario(TfrmFuncionarioCad::pgSalario);
    ASSERT_EQ(f->tabSalario->recordCount(), 2);

    mensagens().limpar();
    EXPECT_FALSE(adiciona(f, [](auto* d) {
        // The day before the admission has no line in force to copy from. The codes are typed
        // here, so the date is the one thing to refuse.
        data(d, "01032020");
        codigo(d, d->cbedtTipoSalario, QStringLiteral("1"));
        codigo(d, d->cbedtCargo, QStringLiteral("1"));
        codigo(d, d->cbedtMotivo, QStringLiteral("1"));
        codigo(d, d->cbedtCategoria, QStringLiteral("01"));
    }));
    EXPECT_EQ(mensagens().textos().value(0), QStringLiteral("A data de referência deve ser maior que data de admissão."));
    mensagens().limpar();
    // The exact date of the second stored line. The message is the same one that the save gives
    // when another user was quicker.
    EXPECT_FALSE(adiciona(f, [](auto* d) { data(d, "01012021"); }));
    EXPECT_EQ(mensagens().textos().value(0),
              QStringLiteral("Já existe esta configuração de salário para este funcionário. Verifique !"));

    // Between the two stored lines: the earlier one's job title, type, reason and category.
    QString cargo, motivo;
    mensagens().limpar();
    EXPECT_TRUE(adiciona(f, [&](auto* d) {
        // On 1 June 2020 the line of 02/03/2020 is in force and the later one is not yet: title
        // 0001 and reason 01. A copy of the newest line would give 0002 and 02.
        data(d, "01062020");
        cargo = d->cbedtCargo->text();
        motivo = d->cbedtMotivo->text();
        escreve(d->dbedtValor, QStringLiteral("1800"));
    }));
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(cargo, QStringLiteral("0001"));
    EXPECT_EQ(motivo, QStringLiteral("01"));
    // Origin "2 - Tabela" keeps no value nor percentage.
    EXPECT_TRUE(adiciona(f, [&](auto* d) {
        data(d, "01022021");
        escreve(d->dbedtValor, QStringLiteral("5000"));
        // Choosing the second origin after the amount was typed: the 5000 must go, and the line is
        // stored with 0. Its title 42 comes from the line of 01/01/2021, in force on 1 February
        // 2021.
        d->dbrgOrigem->button(1)->click();
    }));
    mensagens().limpar();
    f->bbtnOkClick();
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(valor("SELECT ID_CARGO FROM FP_FUNCIONARIO_SADE_SALARIO WHERE ID_FUNC_SADE = :F AND DATA = '2020-06-01'",
                    {{"F", id}}).toLongLong(),
              41);
    EXPECT_EQ(valor("SELECT CAST(VALOR AS DOUBLE PRECISION) FROM FP_FUNCIONARIO_SADE_SALARIO WHERE ID_FUNC_SADE = :F "
                    "AND DATA = '2020-06-01'",
                    {{"F", id}}).toDouble(),
              1800.0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE_SALARIO WHERE ID_FUNC_SADE = :F AND DATA = '2021-02-01' "
                    "AND ORIGEM_SALARIO = '2' AND VALOR = 0 AND PERCENTUAL = 0 AND ID_CARGO = 42",
                    {{"F", id}}),
              1);
    // Adding and changing salary lines of a stored person draws no new id for it.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE WHERE ID = :F", {{"F", id}}), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE"), 1);
}

// With no stored line there is nothing to copy, so the codes have to be typed. The category is
// absent from the list of missing fields, since for kind 4 it cannot be filled.
TEST_F(Salarios, theFirstLineNeedsEveryCodeAndAnInternHasNoSefipCategory)
{
    executa("UPDATE FP_FUNCIONARIO_SADE SET TIPO_SADE = '4', TIPO = 'S' WHERE ID = :F", {{"F", id}});
    auto* f = abreEm(QStringLiteral("00009"), QStringLiteral("S"), TfrmFuncionarioCad::pgSalario);
    mensagens().limpar();
    EXPECT_FALSE(adiciona(f, [](auto* d) { data(d, "02032020"); }));
    EXPECT_EQ(mensagens().textos().value(0).toStdString(),
              "Preencha corretamente os campos abaixo:\n\nTipo de salário.\nCódigo do cargo.\nMotivo de reajuste.");
    mensagens().limpar();
    // Starts as true, so the check for false holds only if the dialog was reached and had the
    // group disabled.
    bool categoriaAtiva = true;
    EXPECT_TRUE(adiciona(f, [&](auto* d) {
        data(d, "02032020");
        categoriaAtiva = d->grpCategoria->isEnabled();
        // The other kinds are offered salary types 1 and 5 only.
        mensagens().responder(mbNo);
        // Type 2 is among the salary types but not offered to this kind, so its description stays
        // empty; type 5 is then accepted in its place.
        codigo(d, d->cbedtTipoSalario, QStringLiteral("2"));
        EXPECT_TRUE(d->edtTipoSalarioDesc->text().isEmpty());
        codigo(d, d->cbedtTipoSalario, QStringLiteral("5"));
        codigo(d, d->cbedtCargo, QStringLiteral("1"));
        codigo(d, d->cbedtMotivo, QStringLiteral("1"));
        escreve(d->dbedtValor, QStringLiteral("900"));
    }));
    EXPECT_FALSE(categoriaAtiva);
    f->bbtnOkClick();
    // The category must be NULL, not a default, while the three typed codes arrive as the ids 41
    // and 51 and that of type 5.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE_SALARIO WHERE ID_FUNC_SADE = :F AND CATEGORIASEFIP IS NULL "
                    "AND ID_CARGO = 41 AND ID_MOTIVO_REAJUSTE = 51 AND ID_TIPO_SALARIO = :T",
                    {{"F", id}, {"T", help(5, "5")}}),
              1);
}

TEST(DiasDireitoFerias, followTheAbsencesWhenTheyAreDiscounted)
{
    // Both ends of each step are tried: up to 5 absences 30 days, 6 to 14 give 24, 15 to 23 give
    // 18, 24 to 32 give 12, and from 33 on there are none left.
    const std::pair<double, int> casos[] = {{5, 30}, {6, 24}, {14, 24}, {15, 18}, {23, 18}, {24, 12}, {32, 12}, {33, 0}};
    for (const auto& [faltas, dias] : casos)
        EXPECT_EQ(DiasDireitoFerias(QStringLiteral("S"), faltas), dias) << faltas;
    // When absences are not discounted even 40 of them leave the 30 days. With neither S nor N
    // given the answer is -1, which a caller must tell apart from 0 days.
    EXPECT_EQ(DiasDireitoFerias(QStringLiteral("N"), 40), 30);
    EXPECT_EQ(DiasDireitoFerias(QString(), 3), -1);
}

// Adding a line checks the header first, in a fixed order, and stops at the first fault: code,
// short name, admission present, admission possible. No dialog may open in any of these steps:
// Adicionar is called without a handler, so an open dialog would halt the test.
TEST_F(FuncionarioCad, addingALineNeedsCodeShortNameAndAdmission)
{
    auto* f = abreEm();
    escolheTipo(f, 0);
    mensagens().limpar();
    f->grdExames->Adicionar();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Código inválido")});
    codigo(f, QStringLiteral("40"));
    // Three letters are too short, as at the form's OK; ANA MARIA below is long enough, and the
    // check moves on to the admission.
    escreve(f->edtNomeRed, QStringLiteral("ANA"));
    mensagens().limpar();
    f->grdExames->Adicionar();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Nome abreviado inválido")});
    escreve(f->edtNomeRed, QStringLiteral("ANA MARIA"));
    f->edtNomeRedExit(f->dbedtNome);
    mensagens().limpar();
    f->grdExames->Adicionar();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Informe a data de admissão")});
    escreve(f->dbdtAdmissao, QStringLiteral("31022020"));
    mensagens().limpar();
    f->grdExames->Adicionar();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Data admissão inválida!")});
    EXPECT_EQ(f->PageControl->currentIndex(), 0);
    EXPECT_TRUE(f->tabExames->isEmpty());
}

TEST_F(FuncionarioCad, examsAreKeptFromTheAdmissionDayOnOnePerDay)
{
    auto* f = abreEm();
    preencheNovo(f);
    // Adds one exam through its dialog. aceita says what the caller expects: with false a dialog
    // still open after OK is closed here, so that the modal call can return.
    auto exame = [&](const QString& data, bool aceita) {
        comModal([&] { f->grdExames->Adicionar(); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmFuncionarioSADEExameCadDlgAux*>(w);
                     ASSERT_NE(d, nullptr);
                     escreve(d->dbdtDataExame, data);
                     d->dbcboTipoExame->setFocus();
                     // Picks a kind of exam with the keyboard; the final query asks that the kind
                     // was stored.
                     QTest::keyClick(d->dbcboTipoExame, Qt::Key_Down);
                     d->bbtnOkClick();
                     if (!aceita && d->isVisible())
                         d->reject();
                 });
    };
    mensagens().limpar();
    // The admission is 02/03/2020. The day before is refused, the day itself accepted although the
    // message speaks of a greater date, and the same day again refused as a repetition.
    exame(QStringLiteral("01032020"), false);
    EXPECT_EQ(mensagens().textos().value(0), QStringLiteral("A data deve ser maior que data de admissão."));
    mensagens().limpar();
    exame(QStringLiteral("02032020"), true);
    EXPECT_TRUE(semMensagens());
    exame(QStringLiteral("02032020"), false);
    EXPECT_EQ(mensagens().textos().value(0),
              QStringLiteral("Já existe esta configuração de exame para este funcionário. Verifique !"));
    EXPECT_EQ(f->tabExames->recordCount(), 1);
    mensagens().limpar();
    f->bbtnOkClick();
    EXPECT_TRUE(semMensagens());
    // One exam in the table, linked through the employee that the same OK created: a line added
    // before the employee was stored must end under the real id.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE_EXAMES E JOIN FP_FUNCIONARIO_SADE F ON F.ID = E.ID_FUNC_SADE "
                    "WHERE F.CODIGO = '00012' AND E.DATA_EXAME = '2020-03-02' AND E.TIPO_EXAME IS NOT NULL"),
              1);
}

TEST_F(FuncionarioCad, aSecondOccurrenceOnADayIsRefused)
{
    auto* f = abreEm();
    preencheNovo(f);
    // Takes any active occurrence code, because the rule under test looks at the date and not at
    // the code.
    const QString codigoHelp =
        valor("SELECT FIRST 1 CODIGO FROM GE_HELP WHERE CHAVE = 203 AND ATIVO = 'S' ORDER BY CODIGO").toString().trimmed();
    auto ocorrencia = [&](const QString& data) {
        comModal([&] { f->grdOcorrencias->Adicionar(); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmFuncionarioSADEOcorrenciaCadDlgAux*>(w);
                     ASSERT_NE(d, nullptr);
                     escreve(d->dbdtData, data);
                     escreve(d->cbedtCodigo, codigoHelp);
                     d->cbedtCodigoExit(d->dbdtData);
                     d->bbtnOkClick();
                     if (d->isVisible())
                         d->reject();
                 });
    };
    ocorrencia(QStringLiteral("10032020"));
    EXPECT_EQ(f->tabOcorrencia->recordCount(), 1);
    mensagens().limpar();
    // The same day and the same code again. The dataset must still hold one row, so the refusal
    // came before the line was added.
    ocorrencia(QStringLiteral("10032020"));
    EXPECT_EQ(mensagens().textos().value(0), QStringLiteral("Existe outra ocorrência utilizando a mesma data."));
    EXPECT_EQ(f->tabOcorrencia->recordCount(), 1);
}

// The days shown are worked out from the stored dates. Three absences take nothing, since they are
// not discounted, so the right is 30 days. From 1 April to 10 May, both days counted, 30 + 10 = 40
// were enjoyed. What remains is shown as 0, not as 30 - 40 = -10.
TEST_F(FuncionarioCad, vacationPeriodsShowTheirDaysAndGoOnlyWithoutEnjoyments)
{
    NovoFuncionario n;
    n.idEmpresa = empresa;
    n.codigo = QStringLiteral("00009");
    const qint64 id = insereFuncionario(db(), n);
    executa("UPDATE FP_FUNCIONARIO_SADE SET JORNADA_SEMANAL = 44, QUANTIDADE_SEMANAS = 5 WHERE ID = :F", {{"F", id}});
    executa("INSERT INTO FP_FUNCIONARIO_SADE_FERIAS (ID, ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
            "FALTA_NO_PERIODO, DESCONTA_FALTAS) VALUES (700, :F, '2020-03-02', '2021-03-01', 3, 'N')",
            {{"F", id}});
    executa("INSERT INTO FP_FUNC_SADE_FERIAS_GOZO (ID, ID_FERIAS, GOZO_INI, GOZO_FIM) VALUES (701, 700, '2021-04-01', '2021-05-10')");
    auto* f = abreEm(QStringLiteral("00009"), QStringLiteral("F"), TfrmFuncionarioCad::pgFerias);
    EXPECT_EQ(f->PageControl->currentIndex(), TfrmFuncionarioCad::pgFerias);
    ASSERT_EQ(f->tabFerias->recordCount(), 1);
    EXPECT_EQ(f->tabFerias->fieldByName(QStringLiteral("DIAS_DIREITO")).asString(), QStringLiteral("30"));
    EXPECT_EQ(f->tabFerias->fieldByName(QStringLiteral("DIAS_GOZADOS_AUX")).asString(), QStringLiteral("40"));
    EXPECT_EQ(f->tabFerias->fieldByName(QStringLiteral("DIAS_A_GOZAR")).asString(), QStringLiteral("0"));
    mensagens().limpar();
    mensagens().responder(mbYes);
    // Yes is ready for the confirmation, yet the period stays: its enjoyment refers to it and
    // would be left alone.
    f->grdFerias->Excluir();
    EXPECT_EQ(mensagens().textos().value(0),
              QStringLiteral("Este periodo aquisitivo possui periodos de gozo cadastrado.\n\rPrimeiro exclua os periodos "
                             "de gozo e em seguida o periodo aquisitivo."));
    EXPECT_EQ(f->tabFerias->recordCount(), 1);
}

// Three levels are new at once: employee, vacation periods and an enjoyment. None has a real id
// until OK, so the save must draw the ids from the top down and carry each one into the rows
// below.
TEST_F(FuncionarioCad, newVacationPeriodsAndEnjoymentsGetTheIdsOfTheirParents)
{
    auto* f = abreEm();
    preencheNovo(f);
    auto periodo = [&](const QDate& ini) {
        f->tabFerias->append();
        f->tabFerias->fieldByName(QStringLiteral("PERIODO_AQUIS_INI")).setValue(ini);
        // One year less a day: the period from 02/03/2020 ends on 01/03/2021, and the next begins
        // the day after.
        f->tabFerias->fieldByName(QStringLiteral("PERIODO_AQUIS_FIM")).setValue(ini.addYears(1).addDays(-1));
        f->tabFerias->fieldByName(QStringLiteral("DESCONTA_FALTAS")).setValue(QStringLiteral("N"));
        f->tabFerias->post();
    };
    periodo(QDate(2020, 3, 2));
    periodo(QDate(2021, 3, 2));
    // The second period is the current one after its post, so the enjoyment belongs to it. With
    // two periods the final query can tell whether the link went to the right one, the period from
    // 02/03/2021.
    f->tabFeriasGozo->append();
    f->tabFeriasGozo->fieldByName(QStringLiteral("GOZO_INI")).setValue(QDate(2022, 4, 1));
    f->tabFeriasGozo->fieldByName(QStringLiteral("GOZO_FIM")).setValue(QDate(2022, 4, 30));
    f->tabFeriasGozo->post();
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    const qint64 id = valor("SELECT ID FROM FP_FUNCIONARIO_SADE WHERE CODIGO = '00012'").toLongLong();
    EXPECT_GT(id, 0);
    // ID > 0 asks that both periods got drawn ids in place of passing ones.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE_FERIAS WHERE ID_FUNC_SADE = :F AND ID > 0", {{"F", id}}), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNC_SADE_FERIAS_GOZO G JOIN FP_FUNCIONARIO_SADE_FERIAS P ON P.ID = G.ID_FERIAS "
                    "WHERE P.ID_FUNC_SADE = :F AND P.PERIODO_AQUIS_INI = '2021-03-02' AND G.ID > 0",
                    {{"F", id}}),
              1);
}

// A new employee typed by the keyboard: Tab from the short name goes on to the full name, past
// "Reaproveitar dados pessoais" (Alt+V reaches it), so the spaces of the full name press nothing
// and both names are stored whole.
TEST_F(FuncionarioCad, theShortNameTabsOnToTheFullNameAndBothAreStored)
{
    // Here the focus moves by real Tab keys and no exit handler is called by hand, so the order of
    // the controls is tested along with the exits.
    auto* f = abreEm();
    tecla(f, Qt::Key_Tab);  // the kind stays "Funcionário"
    ASSERT_EQ(QApplication::focusWidget(), f->dbedtCodigo);
    QTest::keyClicks(f->dbedtCodigo, QStringLiteral("12"));
    tecla(f, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f->edtNomeRed);
    QTest::keyClicks(f->edtNomeRed, QStringLiteral("JOAO DA SILVA"));
    tecla(f, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f->dbedtNome);
    QTest::keyClicks(f->dbedtNome, QStringLiteral("JOAO DA SILVA SAURO"));
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f->dbdtAdmissao);
    // No dialog may be open: the blanks typed in the full name would have pressed a button that
    // had the focus.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    digita(f->dbdtAdmissao, QStringLiteral("02032020"));
    digita(f->dbedtJornada, QStringLiteral("44"));
    digita(f->dbedtSemanas, QStringLiteral("5"));
    digita(f->dbdtNascimento, QStringLiteral("10051980"));
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(valor("SELECT P.NOME_RED || '|' || P.NOME FROM GE_PESSOAS P JOIN FP_FUNCIONARIO_SADE F ON "
                    "F.ID_PESSOAS = P.ID WHERE F.CODIGO = '00012'")
                  .toString()
                  .trimmed(),
              QStringLiteral("JOAO DA SILVA|JOAO DA SILVA SAURO"));
}

// Shift+Tab from a typed code goes back to the kind: the code's exit takes the focus on to the
// name only when the clerk goes forward. The code was still read and kept.
TEST_F(FuncionarioCad, shiftTabFromATypedCodeGoesBackToTheKind)
{
    auto* f = abreEm();
    tecla(f, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f->dbedtCodigo);
    QTest::keyClicks(f->dbedtCodigo, QStringLiteral("12"));
    tecla(f, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f->cbTipoSADE);
    // Going backwards must not lose the code: it is already in the dataset, filled out with zeros.
    EXPECT_EQ(f->tab.fieldByName(QStringLiteral("CODIGO")).asString(), QStringLiteral("00012"));
    // Forward again without typing: from the kind to the code and on to the name, now that the
    // clerk leaves the code in that direction.
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f->dbedtCodigo);
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f->edtNomeRed);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(DetalheFuncionario, anImpossibleAdmissionTypedOverTheStoredOneIsNamedAtOk)
{
    // 2021 is not a leap year, so 29 February does not exist. The field must keep the impossible
    // date as typed, where falling back to the stored admission would hide the mistake and let OK
    // pass.
    auto* f = abreFuncionario(TfrmFuncionarioCad::pgDadosPrincipais);
    digita(f->dbdtAdmissao, QStringLiteral("29022021"));
    tecla(f, Qt::Key_Tab);  // leaving it copies the admission into the FGTS option
    EXPECT_EQ(f->dbdtAdmissao->editText(), QStringLiteral("29/02/2021"));
    mensagens().limpar();
    teclaOk(f);
    EXPECT_TRUE(mensagens().textos().value(0).contains(QStringLiteral("Data admissão.")))
        << mensagens().textos().join('|').toStdString();
    EXPECT_TRUE(f->isVisible());
    // The stored admission is still 2 March 2020: neither the exit nor the refused OK wrote
    // anything.
    EXPECT_EQ(valor("SELECT DATA_ADMISSAO FROM FP_FUNCIONARIO_SADE WHERE ID = :F", {{"F", id}}).toDate(), QDate(2020, 3, 2));
}

// Tries the day after the dismissal, which is refused with the dismissal's date in the message,
// and then the day itself on the same form, which is saved.
TEST_F(DetalheFuncionario, anAdmissionAfterTheDismissalIsRefused)
{
    executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2021-01-31' WHERE ID = :F", {{"F", id}});
    auto* f = abreFuncionario(TfrmFuncionarioCad::pgDadosPrincipais);
    digita(f->dbdtAdmissao, QStringLiteral("01022021"));
    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Data de admissão posterior ao desligamento em 31/01/2021. Verifique !")});
    EXPECT_EQ(QApplication::focusWidget(), f->dbdtAdmissao);
    EXPECT_EQ(valor("SELECT DATA_ADMISSAO FROM FP_FUNCIONARIO_SADE WHERE ID = :F", {{"F", id}}).toDate(), QDate(2020, 3, 2));
    // The dismissal day itself is a day of work.
    digita(f->dbdtAdmissao, QStringLiteral("31012021"));
    mensagens().limpar();
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(valor("SELECT DATA_ADMISSAO FROM FP_FUNCIONARIO_SADE WHERE ID = :F", {{"F", id}}).toDate(), QDate(2021, 1, 31));
}

// A new leave without return goes on without end, so it covers any leave stored from its first day
// on. Against the closed leave of 1 to 10 March 2021 it is refused both from 1 February and from 1
// March, the same day.
TEST_F(Afastamentos, aNewOpenLeaveMayNotGoOnOverAClosedOne)
{
    executa("INSERT INTO FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, DATA_AFASTAMENTO, ID_COD_RETORNO, "
            "DATA_RETORNO, MESES_MEDIA) SELECT ID, :A, '2021-03-01', :R, '2021-03-10', 0 FROM FP_FUNCIONARIO_SADE",
            {{"A", help(204, "P1")}, {"R", help(205, "Z5")}});
    auto* f = abreFuncionario(TfrmFuncionarioCad::pgAfastamentos);
    for (const char* inicio : {"01022021", "01032021"}) {
        mensagens().limpar();
        comModal([&] { f->grdAfastamentos->Adicionar(); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmAfastamentoCadDlgAux*>(w);
                     ASSERT_NE(d, nullptr);
                     digita(d->dbdtAfastamento, QString::fromLatin1(inicio));
                     // The dialog is filled with Tab and its own OK key here, and no handler is
                     // called by hand, so the refusal must also hold for someone at the keyboard.
                     tecla(d, Qt::Key_Tab);
                     digita(d->cbedtCodAfastamento, QStringLiteral("P1"));
                     tecla(d, Qt::Key_Tab);
                     teclaOk(d);
                     EXPECT_TRUE(d->isVisible()) << inicio;
                     d->done(QDialog::Rejected);
                 });
        EXPECT_EQ(mensagens().textos().value(0).toStdString(), "Existe outro afastamento utilizando o mesmo período.")
            << inicio;
    }
    EXPECT_EQ(f->tabAfastamento->recordCount(), 1);
}

// Each Alt key has one target: Alt+L opens "Salário", where Alt+A adds a line (it no longer
// opens "Afastamentos", Alt+S does); Alt+D goes back to the first page every time, Alt+N to the
// dependants.
TEST_F(Salarios, altKeysOpenTheirPageAndAltAAddsALine)
{
    linhaGravada("2020-03-02", 41, 51, 1500);
    auto* f = abreFuncionario(TfrmFuncionarioCad::pgDadosPrincipais);
    struct Caso {
        Qt::Key letra;
        int pagina;
    };
    // Alt+D comes twice, each time after another page, to show that it works from more than one
    // place. Alt+L is the last, because the next step needs the salary page open.
    for (const Caso& c : {Caso{Qt::Key_S, TfrmFuncionarioCad::pgAfastamentos}, Caso{Qt::Key_D, TfrmFuncionarioCad::pgDadosPrincipais},
                          Caso{Qt::Key_N, TfrmFuncionarioCad::pgDependentes}, Caso{Qt::Key_D, TfrmFuncionarioCad::pgDadosPrincipais},
                          Caso{Qt::Key_U, TfrmFuncionarioCad::pgConducoes}, Caso{Qt::Key_L, TfrmFuncionarioCad::pgSalario}}) {
        // The key goes to the form and not to the tabs, so it must work wherever the focus is on
        // the page before.
        tecla(f, c.letra, Qt::AltModifier);
        EXPECT_EQ(f->PageControl->currentIndex(), c.pagina) << QKeySequence(c.letra).toString().toStdString();
    }
    bool adicionou = false;
    comModal(
        [&] {
            tecla(f, Qt::Key_A, Qt::AltModifier);
            QTest::qWait(300);  // a mnemonic clicks after the button's short press animation
        },
             [&](QWidget* w) {
                 // The type of the dialog is what tells which grid Alt+A added to. It is then left
                 // with Escape, with Yes ready for a question, and the count of 1 at the end shows
                 // that no line was added.
                 adicionou = qobject_cast<TfrmFuncionarioSADESalarioCadDlgAux*>(w) != nullptr;
                 mensagens().responder(mbYes);
                 tecla(w, Qt::Key_Escape);
             });
    EXPECT_TRUE(adicionou);
    EXPECT_EQ(f->PageControl->currentIndex(), TfrmFuncionarioCad::pgSalario);
    EXPECT_EQ(f->tabSalario->recordCount(), 1);
    testsupport::GuardaImagem(f, QStringLiteral("h170c/funcionario-salario.png"));
}

TEST_F(Salarios, anInformedSalaryIsAPositiveAmountAndARetroactiveDateADate)
{
    linhaGravada("2020-03-02", 41, 51, 1500);
    auto* f = abreFuncionario(TfrmFuncionarioCad::pgSalario);
    struct Caso {
        const char* valor;
        const char* retroativa;
        const char* rotulo;
    };
    // -500 and 0 are refused by the amount. The third case has a valid amount and an impossible
    // retroactive date, so the fault is looked for in the other field.
    for (const Caso& c : {Caso{"-500", "", "O valor do salário informado deve ser maior que zero."},
                          Caso{"0", "", "O valor do salário informado deve ser maior que zero."},
                          Caso{"1800", "31022021", "Data retroativa."}}) {
        mensagens().limpar();
        comModal([&] { f->grdSalario->Adicionar(); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmFuncionarioSADESalarioCadDlgAux*>(w);
                     ASSERT_NE(d, nullptr);
                     digita(d->dbdtData, QStringLiteral("01062021"));
                     tecla(d, Qt::Key_Tab);  // the line in force gives its codes
                     digita(d->dbedtValor, QString::fromLatin1(c.valor));
                     tecla(d, Qt::Key_Tab);
                     if (*c.retroativa) {
                         // Tab says the day at the field; left backwards as typed, OK names it
                         digita(d->dbdtRetroativa, QString::fromLatin1(c.retroativa));
                         tecla(d, Qt::Key_Tab);
                         EXPECT_EQ(mensagens().textos(),
                                   QStringList{QString::fromUtf8("\"31/02/2021\" não é uma data: fevereiro de 2021 tem 28 dias.")});
                         EXPECT_EQ(d->focusWidget(), d->dbdtRetroativa);
                         mensagens().limpar();
                         // Shift+Tab leaves the field without correcting it, so the impossible
                         // date is still there when OK is pressed. The messages were cleared just
                         // before, so the single one counted afterwards is from OK.
                         tecla(d, Qt::Key_Backtab, Qt::ShiftModifier);
                     }
                     teclaOk(d);
                     EXPECT_TRUE(d->isVisible()) << c.valor;
                     d->done(QDialog::Rejected);
                 });
        EXPECT_EQ(mensagens().textos().size(), 1) << c.valor;
        EXPECT_TRUE(mensagens().textos().value(0).contains(QString::fromUtf8(c.rotulo)))
            << mensagens().textos().join('|').toStdString();
    }
    EXPECT_EQ(f->tabSalario->recordCount(), 1);
}

// OK straight after opening, with the focus still on the kind. What is missing must come in one
// box, the code included, and nothing may be written.
TEST_F(FuncionarioCad, okOnAnEmptyNewFormNamesWhatIsMissing)
{
    auto* f = abreEm();
    ASSERT_EQ(QApplication::focusWidget(), f->cbTipoSADE);
    mensagens().limpar();
    teclaOk(f);
    ASSERT_EQ(mensagens().textos().size(), 1);
    for (const char* r : {"Código.", "Nome abreviado.", "Nome completo.", "Data admissão."})
        EXPECT_TRUE(mensagens().textos().value(0).contains(QString::fromUtf8(r))) << r;
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE"), 0);
}

// Follows the bank fields with Tab, typing on the way: a wrong order would put the account's
// number in another control. The query then reads number and digit joined, so either one in the
// wrong column is caught as well.
TEST_F(DetalheFuncionario, tabGoesFromTheBranchCheckDigitToTheAccountAndItsDigit)
{
    auto* f = abreFuncionario(TfrmFuncionarioCad::pgDadosPrincipais);
    f->edtDigitoAgencia->setFocus();
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f->dbedtConta);
    QTest::keyClicks(f->dbedtConta, QStringLiteral("12345"));
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f->dbedtDigitoConta);
    QTest::keyClicks(f->dbedtDigitoConta, QStringLiteral("6"));
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f->dbcboTipoConta);
    mensagens().limpar();
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(valor("SELECT TRIM(CONTA_PAGAMENTO) || '-' || TRIM(DIGITO_CONTA) FROM FP_FUNCIONARIO_SADE WHERE ID = :F",
                    {{"F", id}})
                  .toString(),
              QStringLiteral("12345-6"));
}

// The dialog accepts the line because nothing is stored on 01/06/2021 yet. The other user's line
// comes after that and before the form's OK, so the clash is found by the table's unique key and
// not by the dialog, and must still be told in the dialog's words.
TEST_F(Salarios, aLineAnotherUserStoredMeanwhileIsSaidAsTheDialogSaysIt)
{
    linhaGravada("2020-03-02", 41, 51, 1500);
    auto* f = abreFuncionario(TfrmFuncionarioCad::pgSalario);
    comModal([&] { f->grdSalario->Adicionar(); },
             [&](QWidget* w) {
                 auto* d = qobject_cast<TfrmFuncionarioSADESalarioCadDlgAux*>(w);
                 ASSERT_NE(d, nullptr);
                 digita(d->dbdtData, QStringLiteral("01062021"));
                 tecla(d, Qt::Key_Tab);
                 digita(d->dbedtValor, QStringLiteral("1800"));
                 teclaOk(d);
                 // Should the dialog refuse the line, it is closed so the modal call returns, and
                 // the count that follows stops the test.
                 if (d->isVisible())
                     d->done(QDialog::Rejected);
             });
    ASSERT_EQ(f->tabSalario->recordCount(), 2);
    linhaGravada("2021-06-01", 42, 52, 3000);
    mensagens().limpar();
    teclaOk(f);
    ASSERT_EQ(mensagens().textos().size(), 1);
    const QString texto = mensagens().textos().first();
    // in words alone: the exception's class only behind "Detalhes"
    EXPECT_EQ(texto, QStringLiteral("Já existe esta configuração de salário para este funcionário. Verifique !"));
    EXPECT_TRUE(mensagens().mostradas().front().detalhes.startsWith(QStringLiteral("Exceção : EUniqueKeyViolation")));
    EXPECT_FALSE(texto.contains(QStringLiteral("ID_FUNC_SADE")));
    // 42 is the title of the other user's line. This form's line, copied from the one in force,
    // would carry 41, so the first one stored was not overwritten.
    EXPECT_EQ(valor("SELECT ID_CARGO FROM FP_FUNCIONARIO_SADE_SALARIO WHERE ID_FUNC_SADE = :F AND DATA = '2021-06-01'",
                    {{"F", id}})
                  .toLongLong(),
              42);
}

TEST_F(DetalheFuncionario, opensOnAFieldWithTheWholeCodeAndEveryTabInSight)
{
    auto* f = abreFuncionario(TfrmFuncionarioCad::pgDadosPrincipais);
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    // The focus on a scroll area would be on a mere container, where typed keys reach no field.
    EXPECT_EQ(qobject_cast<QScrollArea*>(foco), nullptr) << foco->objectName().toStdString();
    EXPECT_TRUE(f->isAncestorOf(foco));
    // The frame is measured with its title and borders: the window as a whole has to fit a screen
    // of 1024 by 768.
    EXPECT_LE(f->frameGeometry().width(), 1024);
    EXPECT_LE(f->frameGeometry().height(), 768);
    QTabBar* abas = f->PageControl->tabBar();
    EXPECT_LE(abas->width(), f->PageControl->width());
    // The bar may not be wider than its pages, and the right edge of each tab must lie inside the
    // bar. Together they mean that none is cut off or has to be scrolled to.
    for (int i = 0; i < abas->count(); ++i)
        EXPECT_LE(abas->tabRect(i).right(), abas->width()) << abas->tabText(i).toStdString();
    // The five digits and the lookup button side by side.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("00009"));
    EXPECT_GE(f->dbedtCodigo->width() - 40, f->dbedtCodigo->fontMetrics().horizontalAdvance(QStringLiteral("00009")));
    testsupport::GuardaImagem(f, QStringLiteral("funcionario-cad-abertura.png"));
}

// Every grid of every page, at the opening size, shows its column titles whole, as the clerk
// reads them.
TEST_F(DetalheFuncionario, everyGridShowsItsColumnTitlesWhole)
{
    auto* f = abreFuncionario(TfrmFuncionarioCad::pgDadosPrincipais);
    int grades = 0;
    for (int pagina = 0; pagina < f->PageControl->count(); ++pagina) {
        f->PageControl->setCurrentIndex(pagina);
        QApplication::processEvents();
        const QString aba = f->PageControl->tabText(pagina);
        for (QTableView* grade : f->PageControl->widget(pagina)->findChildren<QTableView*>()) {
            // A grid that is not on show was not laid out, so its column widths would say nothing.
            if (!grade->isVisible())
                continue;
            ++grades;
            QHeaderView* cabecalho = grade->horizontalHeader();
            // The header keeps this margin on both sides of a title, hence twice.
            const int margem = 2 * cabecalho->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecalho);
            for (int c = 0; c < cabecalho->count(); ++c) {
                if (cabecalho->isSectionHidden(c))
                    continue;
                const QString titulo = grade->model()->headerData(c, Qt::Horizontal).toString();
                // Width of the text plus margins against the width of the column. A title of 60
                // pixels with a margin of 4 needs a column of at least 68.
                EXPECT_LE(cabecalho->fontMetrics().horizontalAdvance(titulo) + margem, cabecalho->sectionSize(c))
                    << aba.toStdString() << ": " << titulo.toStdString();
            }
        }
        testsupport::GuardaImagem(f, QStringLiteral("funcionario-cad-pagina-%1.png").arg(pagina));
    }
    // Guards the loops themselves: if no grid were found, they would pass without having checked a
    // single title.
    EXPECT_GE(grades, 5);
}

// Walks two pages with Tab from their first field and compares heights: the focus may go right or
// down but not back up. Other pages are left out.
TEST_F(DetalheFuncionario, tabWalksThePersonalPagesFromTopToBottom)
{
    auto* f = abreFuncionario(TfrmFuncionarioCad::pgDadosPrincipais);
    for (int pagina : {int(TfrmFuncionarioCad::pgDadosPrincipais), int(TfrmFuncionarioCad::pgDadosPessoais)}) {
        QWidget* p = f->PageControl->widget(pagina);
        f->PageControl->setCurrentIndex(pagina);
        QApplication::processEvents();
        SetaPrimeiroElementoNaAba(f->PageControl, true);
        int anterior = -1;
        int passos = 0;
        // The walk ends when the focus leaves the page; the limit of 80 ends it if the focus goes
        // round and round inside.
        for (; passos < 80; ++passos) {
            QWidget* w = QApplication::focusWidget();
            if (!w || !p->isAncestorOf(w))
                break;
            // The photo beside the code lookups takes its turn after them.
            if (!f->grpFoto->isAncestorOf(w)) {
                // The middle of the control in the page's own coordinates, so controls inside
                // panels and groups can be compared with one another.
                const int y = w->mapTo(p, QPoint(0, w->height() / 2)).y();
                // Six pixels are allowed for controls of one row that differ in height: after a
                // control at 100, one at 94 still passes and one at 93 does not.
                EXPECT_GE(y + 6, anterior) << pagina << " " << w->objectName().toStdString();
                anterior = y;
            }
            tecla(f, Qt::Key_Tab);
        }
        // A page that the focus leaves at once would pass the loop without a comparison, so a
        // minimum of steps is asked for.
        EXPECT_GT(passos, 10) << pagina;
    }
    EXPECT_TRUE(semMensagens());
}

}  // namespace

namespace {

// A stored employee opened as the list's Alterar opens it, on the first page or another one and
// back: the focus is on the first page's first field, and Enter there saves nothing.
TEST_F(DetalheFuncionario, theFirstPageOfAStoredEmployeeTakesTheKeysOnItsFirstField)
{
    for (int inicial : {int(TfrmFuncionarioCad::pgDadosPrincipais), int(TfrmFuncionarioCad::pgSalario)}) {
        auto* f = abreFuncionario(inicial);
        // Opened on the first page, the form must have set the focus itself. Opened on the salary
        // page, it gets there by a click on the first tab, which would otherwise leave the focus
        // on the bar or on OK.
        if (inicial != TfrmFuncionarioCad::pgDadosPrincipais) {
            QTabBar* abas = f->PageControl->tabBar();
            QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(0).center());
        }
        ASSERT_EQ(f->PageControl->currentIndex(), 0);
        QWidget* foco = f->focusWidget();
        EXPECT_NE(foco, f->bbtnOk) << inicial;
        EXPECT_EQ(foco, SetaPrimeiroElementoNaAba(f->PageControl, false)) << (foco ? foco->objectName().toStdString() : "-");
        mensagens().limpar();
        // The record is valid and already stored, so a save would close the form without a word.
        // That the form is still visible is what shows that Enter did not press OK.
        QTest::keyClick(f->focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(f->isVisible()) << inicial;
        EXPECT_TRUE(semMensagens()) << qPrintable(mensagens().textos().join('|'));
        f->reject();
    }
}

}  // namespace
