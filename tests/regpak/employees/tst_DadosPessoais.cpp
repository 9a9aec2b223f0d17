// The personal data of persons: the list of every person with its engagements, the edit form of
// one person with its checks, its read-only lists and its photo, driven as a user drives them.
#include "support/Cadastros.h"
#include "support/FormNaTela.h"
#include "support/FormTest.h"
#include "regpak/employees/ConfiguracaoSane.h"

#include <QBuffer>
#include <QClipboard>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "calculo/UnitDireitosDoTipo.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "core/GlobalDataModule.h"
#include "employees/UnitCapturaImagem.h"
#include "employees/UnitDadosPessoaisCad.h"
#include "employees/UnitDadosPessoaisCon.h"
#include "employees/UnitGrupoFoto.h"
#include "support/FormNaTela.h"

using namespace testsupport;

namespace {

class DadosPessoais : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        empresa = insereEmpresa(db(), QStringLiteral("0001"), QStringLiteral("PRIMEIRA LTDA"));
    }

    qint64 pessoa(const QString& nome, const QString& rg = {})
    {
        const qint64 id = valor(QStringLiteral("SELECT GEN_ID(GEN_GE_PESSOAS_ID, 1) FROM RDB$DATABASE")).toLongLong();
        executa(QStringLiteral("INSERT INTO GE_PESSOAS (ID, NOME_RED, NOME, RG, RG_NAOFORMATADO, SEXO, ALVARA, DATA_NASCIMENTO) "
                               "VALUES (:ID, :N, :N, :RG, :RGN, 'M', 'N', '1975-03-04')"),
                {{QStringLiteral("ID"), id}, {QStringLiteral("N"), nome}, {QStringLiteral("RG"), rg},
                 {QStringLiteral("RGN"), QString(rg).remove(QRegularExpression(QStringLiteral("\\D")))}});
        return id;
    }

    // The list on the person of that short name.
    TfrmDadosPessoaisCon* listaEm(const QString& nome)
    {
        auto* lista = abre<TfrmDadosPessoaisCon>(QStringLiteral("TfrmDadosPessoaisCon"));
        EXPECT_NE(lista, nullptr);
        for (lista->tab.first(); !lista->tab.eof(); lista->tab.next())
            if (lista->tab.fieldByName(QStringLiteral("NOME_RED")).asString().trimmed() == nome)
                return lista;
        ADD_FAILURE() << qPrintable(nome) << " not listed";
        return lista;
    }

    // "Alterar" on that person, then what the user does on the edit form.
    void altera(const QString& nome, const std::function<void(TfrmDadosPessoaisCad*)>& faz)
    {
        auto* lista = listaEm(nome);
        comModal([&] { lista->mnuAlterarClick(); },
                 [&](QWidget* w) {
                     auto* f = qobject_cast<TfrmDadosPessoaisCad*>(w);
                     ASSERT_NE(f, nullptr);
                     faz(f);
                     if (f->isVisible()) {
                         mensagens().responder(mbYes);
                         f->bbtnCancelaClick();
                     }
                 });
    }

    qint64 empresa = -1;
    ConfiguracaoSane semScanner{0};
};

TEST_F(DadosPessoais, aNewPersonTypedByItsShortNameIsStoredUnderADrawnId)
{
    auto* f = abre<TfrmDadosPessoaisCad>(QStringLiteral("TfrmDadosPessoaisCad"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Dados Pessoais - [Dados Pessoais]"));
    EXPECT_EQ(f->PageControl->count(), 4);
    EXPECT_EQ(f->dbrgSexo->value(), QStringLiteral("M"));
    EXPECT_EQ(f->dbrgAlvara->value(), QStringLiteral("N"));
    for (int p = 0; p < 4; ++p) {
        f->PageControl->setCurrentIndex(p);
        testsupport::GuardaImagem(f, QStringLiteral("dados-pessoais-%1.png").arg(p));
    }
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Dados Pessoais - [Vinculos com Empresas]"));
    f->PageControl->setCurrentIndex(0);

    digita(f->dbedtNomeRed, QStringLiteral("JOSE SILVA"));
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("JOSE SILVA"));
    digita(f->dbdtNascimento, QStringLiteral("10051980"));
    digita(f->dbedtRG, QStringLiteral("12.345.678-9"));
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_GT(valor(QStringLiteral("SELECT ID FROM GE_PESSOAS WHERE NOME = 'JOSE SILVA' AND NOME_RED = 'JOSE SILVA' "
                                   "AND SEXO = 'M' AND ALVARA = 'N'"))
                  .toLongLong(),
              0);
    EXPECT_EQ(valor(QStringLiteral("SELECT RG_NAOFORMATADO FROM GE_PESSOAS WHERE NOME = 'JOSE SILVA'")).toString(),
              QStringLiteral("123456789"));
    // The next person starts empty, on the first page.
    EXPECT_TRUE(f->emInclusao());
    EXPECT_TRUE(f->dbedtNomeRed->text().isEmpty());
    EXPECT_EQ(f->PageControl->currentIndex(), 0);
    EXPECT_EQ(f->focusWidget(), f->dbedtNomeRed);

    // A stored person keeps its full name while its short name changes.
    altera(QStringLiteral("JOSE SILVA"), [&](TfrmDadosPessoaisCad* g) {
        digita(g->dbedtNomeRed, QStringLiteral("ZE SILVA"));
        EXPECT_EQ(g->dbedtNome->text(), QStringLiteral("JOSE SILVA"));
        g->bbtnOkClick();
    });
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM GE_PESSOAS WHERE NOME_RED = 'ZE SILVA' AND NOME = 'JOSE SILVA'")), 1);
}

TEST_F(DadosPessoais, namesShorterThanFiveAndImpossibleDatesAreListedAtOk)
{
    struct Caso {
        const char* nomeRed;
        const char* nascimento;
        const char* emissaoRG;
        QStringList erros;
    };
    // every statutory file declares the birth: it is asked for as the name is
    const std::vector<Caso> casos = {
        {"JOSE", "10051980", "", {QStringLiteral("Nome abreviado."), QStringLiteral("Nome completo.")}},
        {"JOSES", "31021980", "", {QStringLiteral("Data Nascimento.")}},
        {"JOSES", "", "", {QStringLiteral("Data Nascimento.")}},
        {"JOSES", "10051980", "30022001", {QStringLiteral("Data Emissão RG.")}},
        {"JOSES", "10051980", "", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nomeRed) + " " + c.nascimento + " " + c.emissaoRG);
        auto* f = abre<TfrmDadosPessoaisCad>(QStringLiteral("TfrmDadosPessoaisCad"));
        mensagens().limpar();
        digita(f->dbedtNomeRed, QString::fromLatin1(c.nomeRed));
        // the date typed last keeps the focus: OK, not Tab, checks it
        for (const auto& [data, texto] : {std::pair{f->dbdtNascimento, c.nascimento}, std::pair{f->dbdtEmissaoRG, c.emissaoRG}})
            if (*texto)
                digita(data, QString::fromLatin1(texto));
        const bool gravou = f->bbtnOkClick();
        EXPECT_EQ(gravou, c.erros.isEmpty());
        if (!c.erros.isEmpty()) {
            ASSERT_EQ(mensagens().mostradas().size(), 1u);
            for (const QString& e : c.erros)
                EXPECT_TRUE(mensagens().textos().front().contains(e)) << qPrintable(mensagens().textos().front());
        }
        mensagens().responder(mbYes);
        f->close();
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM GE_PESSOAS WHERE NOME_RED = 'JOSES'")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM GE_PESSOAS WHERE NOME_RED = 'JOSE'")), 0);
}

TEST_F(DadosPessoais, leavingTheDocumentsChecksCpfPisAndFillsTheWorkCard)
{
    auto* f = abre<TfrmDadosPessoaisCad>(QStringLiteral("TfrmDadosPessoaisCad"));
    f->PageControl->setCurrentIndex(TfrmDadosPessoaisCad::pgDocumentos);
    digita(f->dbedtNumCarteira, QStringLiteral("123"));
    f->carteiraExit(f->dbedtNumCarteira, 8, f->dbedtSerieCarteira);
    digita(f->dbedtSerieCarteira, QStringLiteral("7"));
    f->carteiraExit(f->dbedtSerieCarteira, 5, f->dbcboUFCarteira);
    EXPECT_EQ(f->tab.fieldByName(QStringLiteral("NUMERO_CARTEIRA")).asString(), QStringLiteral("00000123"));
    EXPECT_EQ(f->tab.fieldByName(QStringLiteral("SERIE_CARTEIRA")).asString(), QStringLiteral("00007"));
    digita(f->dbedtPIS, QStringLiteral("1234"));
    mensagens().responder(mbNo);
    f->dbedtPISExit(f->dbdtCadastroPIS);
    EXPECT_EQ(f->dbedtPIS->fieldText(), QStringLiteral("00000001234"));
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    const QString pergunta = mensagens().textos().front();
    EXPECT_TRUE(pergunta.startsWith(QStringLiteral("Número do P.I.S. inválido !\rProvável: ")));
    // The probable number passes.
    mensagens().limpar();
    digita(f->dbedtPIS, pergunta.section(QLatin1Char('\r'), 1, 1).section(QStringLiteral(": "), 1));
    f->dbedtPISExit(f->dbdtCadastroPIS);
    EXPECT_TRUE(semMensagens());

    mensagens().limpar();
    digita(f->dbedtCPF, QStringLiteral("12345678"));
    f->dbedtCPFExit(f->dbedtRG);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("A quantidade de dígitos do CPF deve ser superior a 9")});
    EXPECT_EQ(f->focusWidget(), f->dbedtCPF);

    mensagens().limpar();
    mensagens().responder(mbNo);
    digita(f->dbedtCPF, QStringLiteral("11144477736"));
    f->dbedtCPFExit(f->dbedtRG);
    ASSERT_EQ(mensagens().mostradas().size(), 1u) << qPrintable(mensagens().textos().join('|'));
    EXPECT_EQ(mensagens().textos().front(),
              QStringLiteral("Número do CPF inválido !\rProvável: 11144477735\rDeseja corrigir ?"));
}

// A CPF or a PIS of one digit repeated has right check digits but is no one's: leaving it by Tab
// asks as a wrong digit does, saying why, and Yes keeps the focus on it to be corrected; the
// right number then leaves without a word.
TEST_F(DadosPessoais, aCpfOrPisOfOneRepeatedDigitIsAskedAtTabAsAWrongDigit)
{
    auto* f = abre<TfrmDadosPessoaisCad>(QStringLiteral("TfrmDadosPessoaisCad"));
    ASSERT_NE(f, nullptr);
    f->PageControl->setCurrentIndex(TfrmDadosPessoaisCad::pgDocumentos);
    const struct {
        QLineEdit* edit;
        const char* digitado;
        const char* primeira;
        const char* certo;
    } casos[] = {
        {f->dbedtPIS, "00000000000", "Número do P.I.S. inválido !", "12056512205"},
        {f->dbedtPIS, "0", "Número do P.I.S. inválido !", "12056512205"},
        {f->dbedtPIS, "11111111111", "Número do P.I.S. inválido !", "12056512205"},
        {f->dbedtCPF, "00000000000", "Número do CPF inválido !", "11144477735"},
        {f->dbedtCPF, "11111111111", "Número do CPF inválido !", "11144477735"},
        {f->dbedtCPF, "999999999", "Número do CPF inválido !", "11144477735"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        mensagens().limpar();
        mensagens().responder(mbYes);
        digita(c.edit, QString::fromLatin1(c.digitado));
        tecla(f, Qt::Key_Tab);
        EXPECT_EQ(mensagens().textos(),
                  QStringList{QString::fromUtf8(c.primeira)
                              + QStringLiteral("\rUm número de um só dígito repetido não é válido.\rDeseja corrigir ?")});
        EXPECT_EQ(f->focusWidget(), c.edit);
        mensagens().limpar();
        digita(c.edit, QString::fromLatin1(c.certo));
        tecla(f, Qt::Key_Tab);
        EXPECT_TRUE(semMensagens());
        EXPECT_NE(f->focusWidget(), c.edit);
    }
}

// A CPF another person holds (another name or birth) would have one's income and contributions
// declared as the other's: leaving it asks to correct it, naming that person, and Yes keeps the
// focus on it. The same person registered again (one name and birth) leaves without a word.
TEST_F(DadosPessoais, aCpfAnotherPersonHoldsIsSaidAtTheField)
{
    executa(QStringLiteral("UPDATE GE_PESSOAS SET DOCUMENTO = '11144477735', DATA_NASCIMENTO = '1970-01-01' WHERE ID = :P"),
            {{QStringLiteral("P"), pessoa(QStringLiteral("MARIA OUTRA"))}});
    auto* f = abre<TfrmDadosPessoaisCad>(QStringLiteral("TfrmDadosPessoaisCad"));
    ASSERT_NE(f, nullptr);
    const struct {
        const char *nome, *nascimento;
        bool dita;
    } casos[] = {{"JOSE SILVA", "10051980", true}, {"MARIA OUTRA", "02011970", true}, {"MARIA OUTRA", "01011970", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.nome) + " " + c.nascimento);
        f->PageControl->setCurrentIndex(TfrmDadosPessoaisCad::pgDadosPessoais);
        digita(f->dbedtNomeRed, QString::fromLatin1(c.nome));
        digita(f->dbdtNascimento, QString::fromLatin1(c.nascimento));
        f->PageControl->setCurrentIndex(TfrmDadosPessoaisCad::pgDocumentos);
        mensagens().limpar();
        mensagens().responder(mbYes);
        digita(f->dbedtCPF, QStringLiteral("11144477735"));
        tecla(f, Qt::Key_Tab);
        if (c.dita) {
            EXPECT_EQ(mensagens().textos(),
                      QStringList{QString::fromUtf8("O CPF 111.444.777-35 já é de outra pessoa: MARIA OUTRA (nascimento "
                                                    "01/01/1970).\rOs arquivos declarariam os rendimentos e as contribuições "
                                                    "de uma como da outra.\rDeseja corrigir ?")});
            EXPECT_EQ(f->focusWidget(), f->dbedtCPF);
        } else {
            EXPECT_TRUE(semMensagens()) << qPrintable(mensagens().textos().join(u'|'));
            EXPECT_NE(f->focusWidget(), f->dbedtCPF);
        }
    }
}

// The CPF typed before the name and birth: nobody to compare at the field, so OK asks, Yes storing
// nothing and keeping the focus on the CPF, No storing the person without asking again.
TEST_F(DadosPessoais, aCpfTypedBeforeTheNameAndBirthIsAskedAtOk)
{
    executa(QStringLiteral("UPDATE GE_PESSOAS SET DOCUMENTO = '11144477735', DATA_NASCIMENTO = '1970-01-01' WHERE ID = :P"),
            {{QStringLiteral("P"), pessoa(QStringLiteral("MARIA OUTRA"))}});
    const QStringList pergunta{QString::fromUtf8("O CPF 111.444.777-35 já é de outra pessoa: MARIA OUTRA (nascimento 01/01/1970)."
                                                 "\rOs arquivos declarariam os rendimentos e as contribuições de uma como da "
                                                 "outra.\rDeseja corrigir ?")};
    auto* f = abre<TfrmDadosPessoaisCad>(QStringLiteral("TfrmDadosPessoaisCad"));
    ASSERT_NE(f, nullptr);
    f->PageControl->setCurrentIndex(TfrmDadosPessoaisCad::pgDocumentos);
    mensagens().limpar();
    digita(f->dbedtCPF, QStringLiteral("11144477735"));
    tecla(f, Qt::Key_Tab);
    EXPECT_TRUE(semMensagens()) << qPrintable(mensagens().textos().join(u'|'));
    f->PageControl->setCurrentIndex(TfrmDadosPessoaisCad::pgDadosPessoais);
    digita(f->dbedtNomeRed, QStringLiteral("JOSE SILVA"));
    digita(f->dbdtNascimento, QStringLiteral("10051980"));
    const auto guardadas = [&] { return valor(QStringLiteral("SELECT COUNT(*) FROM GE_PESSOAS WHERE NOME = 'JOSE SILVA'")).toInt(); };
    mensagens().responder(mbYes);
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), pergunta);
    EXPECT_EQ(f->focusWidget(), f->dbedtCPF);
    EXPECT_EQ(guardadas(), 0);
    testsupport::GuardaImagem(f, QStringLiteral("dados-pessoais-cpf.png"));
    mensagens().limpar();
    mensagens().responder(mbNo);
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), pergunta);
    EXPECT_EQ(guardadas(), 1);
}

TEST_F(DadosPessoais, thePersonListCountsEngagementsAndDeletesOnlyAPersonWithout)
{
    const qint64 comVinculo = pessoa(QStringLiteral("COM VINCULO"));
    insereFuncionario(db(), {.idEmpresa = empresa, .codigo = QStringLiteral("00001"), .idPessoa = comVinculo});
    pessoa(QStringLiteral("SEM VINCULO"));

    auto* lista = listaEm(QStringLiteral("COM VINCULO"));
    EXPECT_EQ(lista->tab.fieldByName(QStringLiteral("VINCULOS")).asInt(), 1);
    lista->mnuExcluirClick();
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("Este cadastro não pode ser excluído, pois o mesmo, possui vínculo com uma ou mais "
                                         "empresas !")});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM GE_PESSOAS WHERE ID = :ID"), {{QStringLiteral("ID"), comVinculo}}), 1);

    auto* outra = listaEm(QStringLiteral("SEM VINCULO"));
    EXPECT_EQ(outra->tab.fieldByName(QStringLiteral("VINCULOS")).asInt(), 0);
    mensagens().limpar();
    mensagens().responder(mbNo);
    outra->mnuExcluirClick();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Deseja realmente exluir este registro ?")});
    EXPECT_EQ(mensagens().mostradas()[0].defaultButton, mbNo);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM GE_PESSOAS WHERE NOME_RED = 'SEM VINCULO'")), 1);
    for (outra->tab.first(); outra->tab.fieldByName(QStringLiteral("NOME_RED")).asString().trimmed() != QLatin1String("SEM VINCULO");)
        outra->tab.next();
    mensagens().responder(mbYes);
    outra->mnuExcluirClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM GE_PESSOAS WHERE NOME_RED = 'SEM VINCULO'")), 0);
}

TEST_F(DadosPessoais, aPersonTheDatabaseStillNeedsIsKeptWithTheFailureMessage)
{
    const qint64 resp = pessoa(QStringLiteral("RESPONSAVEL"));
    const qint64 dep = pessoa(QStringLiteral("FILHO"));
    executa(QStringLiteral("INSERT INTO FP_DEPENDENTES (ID, CODIGO, ID_PESSOA_RESP, ID_PESSOA_DEP) "
                           "VALUES (GEN_ID(GEN_FP_DEPENDENTES_ID, 1), '001', :R, :D)"),
            {{QStringLiteral("R"), resp}, {QStringLiteral("D"), dep}});
    auto* lista = listaEm(QStringLiteral("RESPONSAVEL"));
    mensagens().responder(mbYes);
    lista->mnuExcluirClick();
    ASSERT_EQ(mensagens().mostradas().size(), 2u);
    EXPECT_EQ(mensagens().textos().at(1), QStringLiteral("Falha na exclusão do registro da tabela: GE_PESSOAS"));
    EXPECT_EQ(mensagens().mostradas()[1].icon, TMsgIcone::Erro);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM GE_PESSOAS WHERE ID = :ID"), {{QStringLiteral("ID"), resp}}), 1);
}

TEST_F(DadosPessoais, theSearchFindsAPersonByTheDigitsOfItsRg)
{
    pessoa(QStringLiteral("ANA"), QStringLiteral("12.345.678-9"));
    pessoa(QStringLiteral("BIA"), QStringLiteral("98.765.432-1"));
    auto* lista = abre<TfrmDadosPessoaisCon>(QStringLiteral("TfrmDadosPessoaisCon"));
    lista->mnuProcurarClick();
    EXPECT_TRUE(lista->rbtnCodigo->isChecked());
    EXPECT_EQ(lista->rbtnCodigo->text(), QStringLiteral("&Nome"));
    lista->rbtnRG->click();
    QTest::keyClicks(lista->medtProc, QStringLiteral("9876"));
    ASSERT_EQ(lista->tab.recordCount(), 1);
    EXPECT_EQ(lista->tab.fieldByName(QStringLiteral("NOME_RED")).asString().trimmed(), QStringLiteral("BIA"));
    lista->rbtnCodigo->click();
    QTest::keyClicks(lista->medtProc, QStringLiteral("an"));
    ASSERT_EQ(lista->tab.recordCount(), 1);
    EXPECT_EQ(lista->tab.fieldByName(QStringLiteral("NOME_RED")).asString().trimmed(), QStringLiteral("ANA"));
}

TEST_F(DadosPessoais, theEditFormListsTheEngagementsAndDependantsOfThePerson)
{
    const qint64 outraEmpresa = insereEmpresa(db(), QStringLiteral("0002"), QStringLiteral("SEGUNDA SA"));
    const qint64 id = pessoa(QStringLiteral("DUAS EMPRESAS"));
    insereFuncionario(db(), {.idEmpresa = empresa, .codigo = QStringLiteral("00003"), .idPessoa = id});
    const qint64 desligado =
        insereFuncionario(db(), {.idEmpresa = outraEmpresa, .codigo = QStringLiteral("00009"), .tipoSade = QStringLiteral("1"),
                                 .idPessoa = id});
    executa(QStringLiteral("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2021-05-31' WHERE ID = :ID"),
            {{QStringLiteral("ID"), desligado}});
    const qint64 filho = pessoa(QStringLiteral("FILHO DELA"));
    executa(QStringLiteral("INSERT INTO FP_DEPENDENTES (ID, CODIGO, ID_PESSOA_RESP, ID_PESSOA_DEP, ID_HELP_GRAU_PARENTESCO) "
                           "VALUES (GEN_ID(GEN_FP_DEPENDENTES_ID, 1), '001', :R, :D, :H)"),
            {{QStringLiteral("R"), id}, {QStringLiteral("D"), filho}, {QStringLiteral("H"), idHelp(db(), 104)}});

    EXPECT_EQ(listaEm(QStringLiteral("DUAS EMPRESAS"))->tab.fieldByName(QStringLiteral("VINCULOS")).asInt(), 2);
    altera(QStringLiteral("DUAS EMPRESAS"), [&](TfrmDadosPessoaisCad* f) {
        QStringList linhas;
        for (f->qryVinculos.first(); !f->qryVinculos.eof(); f->qryVinculos.next())
            linhas << QStringList{f->qryVinculos.fieldByName(QStringLiteral("CODIGO")).asString().trimmed(),
                                  f->qryVinculos.fieldByName(QStringLiteral("TIPO_SADE_DESC")).asString().trimmed(),
                                  f->qryVinculos.fieldByName(QStringLiteral("SITUACAO")).asString().trimmed(),
                                  f->qryVinculos.fieldByName(QStringLiteral("EMPRESA")).asString().trimmed()}
                          .join(QLatin1Char('|'));
        EXPECT_EQ(linhas, (QStringList{QStringLiteral("00003|Funcionário|ATIVO|0001 - PRIMEIRA LTDA"),
                                       QStringLiteral("00009|Sócio|DESLIGADO|0002 - SEGUNDA SA")}));
        ASSERT_EQ(f->qryDependentes.recordCount(), 1);
        EXPECT_EQ(f->qryDependentes.fieldByName(QStringLiteral("NOME")).asString().trimmed(), QStringLiteral("FILHO DELA"));
        EXPECT_TRUE(f->qryDependentes.fieldByName(QStringLiteral("PARENTESCO")).asString().contains(QStringLiteral(" - ")));
        EXPECT_EQ(f->grdVinculos->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Código - Nome da Empresa"));
        f->PageControl->setCurrentIndex(TfrmDadosPessoaisCad::pgVinculos);
        testsupport::GuardaImagem(f, QStringLiteral("dados-pessoais-vinculos.png"));
    });
}

// One person engaged as every kind: the edit form's engagements caption each by the kinds' table,
// as the persons' lookup and lists do through FUNCIONARIOS_VIEW.
TEST_F(DadosPessoais, theEngagementsAreCaptionedByTheKindsTable)
{
    const qint64 id = pessoa(QStringLiteral("TODOS OS TIPOS"));
    QStringList esperadas;
    for (const QString& tipo : TiposSADE()) {
        const QString codigo = QStringLiteral("0001%1").arg(tipo);
        insereFuncionario(db(), {.idEmpresa = empresa, .codigo = codigo, .tipoSade = tipo, .idPessoa = id});
        esperadas << codigo + u'|' + LegendaDoTipo(tipo);
        EXPECT_EQ(valor(QStringLiteral("SELECT TIPO_SADE_DESC FROM FUNCIONARIOS_VIEW WHERE CODIGO = :C AND ID_PESSOAS = :P"),
                        {{QStringLiteral("C"), codigo}, {QStringLiteral("P"), id}})
                      .toString()
                      .trimmed(),
                  LegendaDoTipo(tipo));
    }
    EXPECT_EQ(esperadas, (QStringList{QStringLiteral("00010|Funcionário"), QStringLiteral("00011|Sócio"), QStringLiteral("00012|Autônomo"),
                                      QStringLiteral("00013|Doméstica"), QStringLiteral("00014|Estagiário")}));
    altera(QStringLiteral("TODOS OS TIPOS"), [&](TfrmDadosPessoaisCad* f) {
        QStringList linhas;
        for (f->qryVinculos.first(); !f->qryVinculos.eof(); f->qryVinculos.next())
            linhas << f->qryVinculos.fieldByName(QStringLiteral("CODIGO")).asString().trimmed() + u'|'
                          + f->qryVinculos.fieldByName(QStringLiteral("TIPO_SADE_DESC")).asString().trimmed();
        EXPECT_EQ(linhas, esperadas);
    });
}

TEST_F(DadosPessoais, thePhotoLoadedFromTheClipboardIsStoredWithThePerson)
{
    pessoa(QStringLiteral("COM FOTO"));
    QImage img(1000, 800, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QApplication::clipboard()->setImage(img);
    altera(QStringLiteral("COM FOTO"), [&](TfrmDadosPessoaisCad* f) {
        comModal([&] { f->grpFoto->btnCarregarImagem->click(); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmCapturaImagem*>(w);
                     ASSERT_NE(d, nullptr);
                     d->btnColar->click();
                     d->bbtnOk->click();
                 });
        EXPECT_TRUE(f->bbtnOkClick());
    });
    const QByteArray foto = valor(QStringLiteral("SELECT FOTO FROM GE_PESSOAS WHERE NOME_RED = 'COM FOTO'")).toByteArray();
    QBuffer b;
    b.setData(foto);
    QImageReader leitor(&b);
    EXPECT_EQ(leitor.format(), QByteArray("jpeg"));
    EXPECT_EQ(leitor.size(), QSize(800, 600));
}

}  // namespace
