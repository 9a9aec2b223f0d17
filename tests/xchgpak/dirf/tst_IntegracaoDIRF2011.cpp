// The DIRF 2011 form opened by its registered name and driven as the clerk does: the declarant's
// options, the year, the company and the file, OK by Alt+O; the check of who cannot be declared
// with its report read back as text, the questions and the description kept between openings.
#include "CaminhosDaBuild.h"
#include "dirf/UnitIntegracaoDIRF2011.h"

#include "dirf/UnitArquivoDIRF2011.h"

#include "Mensagens.h"
#include "core/GlobalDataModule.h"
#include "controls/MaskEdit.h"
#include "impressao/UnitImpressao.h"
#include "support/CalculoTela.h"
#include "support/DirfExemplo.h"
#include "support/FolhaCalculada.h"
#include "support/TestDatabase.h"
#include "support/RelatorioTest.h"
#include "support/FormNaTela.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using namespace testsupport;
namespace ex = testsupport::exemplo;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

const QString Preencha = s("Preencha corretamente os campos abaixo:\n\n");
QString recusaDaDirf(int ano)
{
    return s("Não há DIRF do ano-calendário %1: os rendimentos pagos e o imposto retido a partir de 01/01/2025 são"
             " declarados pela EFD-Reinf e pelo eSocial. A última DIRF é a do ano-calendário 2024.")
        .arg(ano);
}
QString foraDoLeiaute(int ano)
{
    return s("Esta integração grava o leiaute da DIRF 2011, que serve até o ano-calendário 2011. O ano-calendário %1"
             " se declara na DIRF %2, cujo leiaute ela não grava.")
        .arg(ano)
        .arg(ano + 1);
}

const QString Inconsistencias = s(" Inconsistências na DIRF 2011. Deseja visualizar?");

class IntegracaoDirf2011Test : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        ids = insereDirfExemplo(db());
        SetReportOutputFile(relatorio());
    }

    // The form by its name on the year, the company's code typed and left with Tab.
    TfrmIntegracaoDIRF2011* abreDirf(int ano = 2010)
    {
        auto* f = abre<TfrmIntegracaoDIRF2011>(QStringLiteral("TfrmIntegracaoDIRF2011"));
        EXPECT_NE(f, nullptr);
        if (!f)
            return nullptr;
        f->dtRef->setDate(QDate(ano, 1, 1));
        digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
        tecla(f, Qt::Key_Tab);
        EXPECT_EQ(f->get_Empresa(), ids.movimento.empresa);
        return f;
    }

    // The options of an original declaration of a private company without branches, and the file.
    void preenche(TfrmIntegracaoDIRF2011* f)
    {
        escolhe(f->ComboBoxNatDecl, s("0 - Pessoa jurídica de direito privado."));
        escolhe(f->CBIdentificadorRetificadora, s("N -  Original"));
        escolhe(f->ComboBoxFilial, s("2 -  NÃO"));
        escolheArquivoDialogo(f, f->bbtnSelecaoDir, caminho());
        EXPECT_EQ(f->edtArquivo->text(), caminho());
    }

    QString caminho() const { return pasta.filePath(QStringLiteral("DIRF.txt")); }
    QString relatorio() const { return pasta.filePath(QStringLiteral("inconsistencias.txt")); }
    QString textoRelatorio() const
    {
        QFile f(relatorio());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    ex::IdsDirf ids;
};

TEST_F(IntegracaoDirf2011Test, opensByNameWithTheDeclarantsOptionsAndTheCompanysDirfContact)
{
    TfrmIntegracaoDIRF2011* f = abreDirf();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), s("D.I.R.F. 2011"));
    EXPECT_EQ(f->lblTituloRelatorio->text(), s("DIRF 2011"));
    EXPECT_EQ(f->lblDtRef->text(), s("Retenção"));
    EXPECT_EQ(f->dtRef->displayFormat(), s("yyyy"));
    for (QWidget* w : std::initializer_list<QWidget*>{f->rbSelecaoFila, f->gbCentroCusto, f->gbFuncionarios,
                                                      f->ComboBoxTipoFolha, f->gpbResponsaveis, f->ProgressBar})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(f->ComboBoxNatDecl->count(), 6);
    EXPECT_EQ(f->ComboBoxNatDecl->itemText(5), s("8 - Entidade com alteração de natureza jurídica (uso restrito)"));
    EXPECT_EQ(f->ComboBoxSitDecl->itemText(2), QString());
    // the company's DIRF contact, which the user does not type
    EXPECT_TRUE(f->GroupBoxDirfRais->isVisible());
    EXPECT_EQ(f->cbResponsaveisContatoDirfRais->fieldText(), ex::ContatoDirf);
    EXPECT_EQ(f->edtResponsaveisDescricaoContatoDirfRais->text(), s("JOSÉ  CONTATO"));
    EXPECT_FALSE(f->cbResponsaveisContatoDirfRais->isEnabled());

    // the receipt number belongs to a rectification only
    EXPECT_FALSE(f->EditNumeroRecibo->isEnabled());
    escolhe(f->CBIdentificadorRetificadora, s("S -  Retificadora"));
    EXPECT_TRUE(f->EditNumeroRecibo->isEnabled());
    escolhe(f->CBIdentificadorRetificadora, s("N -  Original"));
    EXPECT_FALSE(f->EditNumeroRecibo->isEnabled());
    // the situation belongs to 2011 only, and another year forgets it
    EXPECT_FALSE(f->ComboBoxSitDecl->isEnabled());
    f->dtRef->setDate(QDate(2011, 1, 1));
    ASSERT_TRUE(f->ComboBoxSitDecl->isEnabled());
    escolhe(f->ComboBoxSitDecl, s("2 - Saída definitiva do Brasil."));
    f->dtRef->setDate(QDate(2010, 1, 1));
    EXPECT_FALSE(f->ComboBoxSitDecl->isEnabled());
    EXPECT_EQ(f->ComboBoxSitDecl->currentIndex(), -1);

    escolhe(f->CBIdentificadorRetificadora, s("S -  Retificadora"));
    escolhe(f->ComboBoxNatDecl, s("2 - Órgãos, autarquias e fundações da administração pública estadual, municipal ou do "
                                  "distrito federal."));
    testsupport::GuardaImagem(f, QStringLiteral("dirf2011-form.png"));
    EXPECT_LE(f->width(), 1024);
    EXPECT_LE(f->height(), 768);
}

TEST_F(IntegracaoDirf2011Test, okListsWhatIsMissingInItsOrderAndRunsNothing)
{
    struct Caso {
        int ano;
        bool empresa;
        const char* retificadora;
        const char* esperado;
    };
    const Caso casos[] = {
        {2009, false, nullptr, "Empresa.\nRetenção maior que 2009 .\nFilial.\nRetificadora .\nNatureza do declarante."},
        // 2010 asks for no situation; a rectification for its receipt
        {2010, true, "S -  Retificadora", "Filial.\nNúmero do Recibo.\nNatureza do declarante."},
        {2011, true, "N -  Original", "Filial.\nSituação da Declaração.\nNatureza do declarante."},
    };
    for (const Caso& c : casos) {
        auto* f = c.empresa ? abreDirf(c.ano) : abre<TfrmIntegracaoDIRF2011>(QStringLiteral("TfrmIntegracaoDIRF2011"));
        ASSERT_NE(f, nullptr);
        f->dtRef->setDate(QDate(c.ano, 1, 1));
        if (c.retificadora)
            escolhe(f->CBIdentificadorRetificadora, s(c.retificadora));
        mensagens().limpar();
        teclaOk(f);
        EXPECT_EQ(mensagens().textos(), QStringList{Preencha + s(c.esperado)}) << c.ano;
        EXPECT_TRUE(f->bbtnOkRel->isEnabled());
        QTest::keyClick(f, Qt::Key_Escape);
    }
    // 2010 with every option passes the list; the file is still to be chosen
    TfrmIntegracaoDIRF2011* f = abreDirf();
    ASSERT_NE(f, nullptr);
    escolhe(f->ComboBoxNatDecl, s("0 - Pessoa jurídica de direito privado."));
    escolhe(f->CBIdentificadorRetificadora, s("N -  Original"));
    escolhe(f->ComboBoxFilial, s("2 -  NÃO"));
    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Informe o caminho do arquivo.")});
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).filter(QStringLiteral("DIRF")).isEmpty());
}

TEST_F(IntegracaoDirf2011Test, aCompanyWithoutContactMovementOrDeclarantStopsWithItsReason)
{
    struct Caso {
        const char* sql;
        int ano;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"UPDATE GE_EMPRESAS_FOLHA SET ID_RESP_CONTATO_DIRF = NULL WHERE ID_EMPRESA = :E", 2010,
         {s("Informe no cadastro da empresa o responsável pela Integração DIRF.")}},
        {nullptr, 2011, {s("Não foi possível integrar, empresa sem movimento.")}},
        // the layout of 2011 serves up to the calendar year 2011; a later DIRF has its own, not written here
        {nullptr, 2012, {foraDoLeiaute(2012)}},
        {nullptr, 2024, {foraDoLeiaute(2024)}},
        // the last DIRF is of 2024; the EFD-Reinf and the eSocial took its place from 2025
        {nullptr, 2025, {recusaDaDirf(2025)}},
        {nullptr, 2026, {recusaDaDirf(2026)}},
        {"UPDATE GE_EMPRESAS_FOLHA SET DATA_ENCERRAMENTO = '2009-12-31' WHERE ID_EMPRESA = :E", 2010,
         {Inconsistencias, s("Não foi possível integrar, empresa encerrada.")}},
    };
    for (const Caso& c : casos) {
        if (c.sql)
            executa(QString::fromLatin1(c.sql), {{"E", ids.movimento.empresa}});
        TfrmIntegracaoDIRF2011* f = abreDirf(c.ano);
        ASSERT_NE(f, nullptr);
        preenche(f);
        if (c.ano == 2011)
            escolhe(f->ComboBoxSitDecl, QString());
        mensagens().limpar();
        mensagens().responder(mbNo);
        teclaOk(f);
        EXPECT_EQ(mensagens().textos(), c.esperado);
        // the form is usable again
        EXPECT_TRUE(f->bbtnOkRel->isEnabled());
        EXPECT_TRUE(f->bbtnCancelRel->isEnabled());
        EXPECT_TRUE(f->bbtnSelecaoDir->isEnabled());
        EXPECT_TRUE(f->stbCadastro->currentMessage().isEmpty());
        EXPECT_FALSE(f->ProgressBar->isVisible());
        EXPECT_FALSE(QFile::exists(caminho()));
        QTest::keyClick(f, Qt::Key_Escape);
        executa("UPDATE GE_EMPRESAS_FOLHA SET ID_RESP_CONTATO_DIRF = 2, DATA_ENCERRAMENTO = NULL WHERE ID_EMPRESA = :E",
                {{"E", ids.movimento.empresa}});
    }
}

TEST_F(IntegracaoDirf2011Test, everyoneLeftOutIsReportedWithTheReasonAndNoToTheFileWritesNothing)
{
    // nobody had tax withheld: everyone is below the minimum, without income or without a CPF
    executa("UPDATE FP_MOVIMENTO_EVENTOS SET VALOR = 0 WHERE ID_EVENTO IN"
            " (SELECT IDEVENTO FROM FP_EVENTOS_SISTEMA_CONFIG WHERE IDEVENTOSISTEMA IN (800, 5300))");
    TfrmIntegracaoDIRF2011* f = abreDirf();
    ASSERT_NE(f, nullptr);
    preenche(f);
    QSignalSpy status(f->stbCadastro, &QStatusBar::messageChanged);
    mensagens().responder(mbYes);
    mensagens().responder(mbNo);
    teclaOk(f);
    ASSERT_EQ(mensagens().textos(), (QStringList{Inconsistencias, s("Deseja Integrar?")}));
    // what the check said while it read, then nothing
    QStringList ditos;
    for (const QList<QVariant>& sinal : status)
        ditos << sinal.front().toString();
    EXPECT_EQ(ditos, (QStringList{s("Verificando Funcionários e Sócios. Aguarde..."),
                                  s("Verificando Autônomos e estágiarios. Aguarde..."), QString()}));
    EXPECT_EQ(mensagens().mostradas().front().caption, s("Confirmação !"));
    EXPECT_FALSE(QFile::exists(caminho()));
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
    EXPECT_TRUE(f->CDSCritica.empty());

    const QString texto = textoRelatorio();
    const QString semCpf = s("Não foi possível integrar funcionário com CPF zerado.");
    const QString semRenda = s("Não foi possível integrar funcionário sem IRRF e sem Rendimentos tributáveis.");
    const QString minimo = s("Não foi possível integrar funcionário com o valor de rendimentos menor que o valor mínimo de "
                             "rendimentos do parâmetro.");
    for (const QString& trecho : {s("Relatório de Inconsistências da DIRF 2011"), s("0001-EMPRESA EXEMPLO LTDA"),
                                  s("Pág :"), semCpf, semRenda, minimo})
        EXPECT_TRUE(texto.contains(trecho)) << trecho.toStdString() << "\n" << texto.toStdString();
    // each person under the reason of its own
    const struct {
        const char* nome;
        const QString& motivo;
    } pessoas[] = {{"BRUNO COSTA", semCpf},     {"ANA  MARIA DE SÃO JOSÉ", minimo}, {"CARLA DIAS", minimo},
                   {"DANIEL SÓCIO", minimo},    {"EDUARDO AUTÔNOMO", minimo},      {"FÁBIO ESTAGIÁRIO", semRenda}};
    const QStringList linhas = texto.split(u'\n');
    for (const auto& p : pessoas) {
        const int i = linhas.indexOf(QRegularExpression(QStringLiteral("^\\s*Nome:\\s*") + QRegularExpression::escape(s(p.nome))
                                                        + QStringLiteral("\\s*$")));
        ASSERT_GE(i, 0) << p.nome << "\n" << texto.toStdString();
        ASSERT_LT(i + 1, linhas.size());
        EXPECT_EQ(linhas[i + 1].trimmed(), p.motivo) << p.nome;
    }
    EXPECT_EQ(texto.count(s("Nome:")), 6);
}

TEST_F(IntegracaoDirf2011Test, declinedReportStillAsksToWriteAndTheBranchesComeInWithTheirRoot)
{
    TfrmIntegracaoDIRF2011* f = abreDirf();
    ASSERT_NE(f, nullptr);
    preenche(f);
    escolhe(f->ComboBoxFilial, s("1 -  SIM"));
    mensagens().responder(mbNo);
    mensagens().responder(mbNo);
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), (QStringList{Inconsistencias, s("Deseja Integrar?")}));
    EXPECT_FALSE(QFile::exists(relatorio()));
    EXPECT_FALSE(QFile::exists(caminho()));
    const auto cpfs = [](const std::vector<QVariantMap>& linhas) {
        QStringList r;
        for (const QVariantMap& l : linhas)
            r << l.value(QStringLiteral("DOC_FUNC")).toString();
        return r;
    };
    EXPECT_EQ(cpfs(f->IBQBeneficiario0561), (QStringList{ex::CpfAna, ex::CpfSocio, ex::CpfGabriel}));
    EXPECT_TRUE(f->IBQBeneficiario0588.empty());
    ASSERT_EQ(f->IBQDeclarante_Empresa.size(), 1u);
    EXPECT_EQ(f->IBQDeclarante_Empresa.front().value(QStringLiteral("IDENTIFICADOR_REGISTRO")).toString(), s("DECPJ"));
}

// The head office's and the branch's CNPJ are read by their digits: stored with the hyphen their
// column holds, the branch still comes in with its root and the file is the same.
TEST_F(IntegracaoDirf2011Test, yesWritesTheWholeFileOfTheCompanyAndItsBranchByteForByte)
{
    insereIsentosDirfExemplo(db(), ids);
    const struct {
        const char *matriz, *filial;
    } casos[] = {{"12345678000195", "12345678000276"}, {"123456780001-95", "123456780002-76"}, {"12345678000195", "123456780002-76"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.matriz) + " " + c.filial);
        executa("UPDATE GE_EMPRESAS SET NUM_DOC = :N WHERE ID = :E", {{"N", s(c.matriz)}, {"E", ids.movimento.empresa}});
        executa("UPDATE GE_EMPRESAS SET NUM_DOC = :N WHERE ID = :E", {{"N", s(c.filial)}, {"E", ids.filial}});
        QFile::remove(caminho());
        TfrmIntegracaoDIRF2011* f = abreDirf();
        ASSERT_NE(f, nullptr);
        preenche(f);
        escolhe(f->ComboBoxFilial, s("1 -  SIM"));
        // a bar typed would split the field of the other income
        digita(f->EditDescricaoOutRendimentos, s("bolsa|estudo"));
        mensagens().limpar();
        mensagens().responder(mbNo);
        mensagens().responder(mbYes);
        teclaOk(f);
        EXPECT_EQ(mensagens().textos(), (QStringList{Inconsistencias, s("Deseja Integrar?"), s("Integração terminada com sucesso.")}));
        EXPECT_EQ(f->ProgressBar->maximum(), 3);
        EXPECT_FALSE(f->ProgressBar->isVisible());
        EXPECT_TRUE(f->stbCadastro->currentMessage().isEmpty());
        EXPECT_TRUE(f->bbtnOkRel->isEnabled());

        QFile escrito(caminho());
        ASSERT_TRUE(escrito.open(QIODevice::ReadOnly));
        const QByteArray bytes = escrito.readAll();
        // CR LF between the lines, none after the last
        EXPECT_TRUE(bytes.endsWith("\r\nFIMDirf|"));
        QFile esperado(buildpaths::sourceDir(u"/tests/xchgpak/dirf/DIRF-exemplo.txt"));
        ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
        EXPECT_EQ(bytes.toStdString(), esperado.readAll().toStdString());
        f->close();
    }
}

// Two persons under one CPF would be declared as one beneficiary with both incomes: the file is
// refused naming both before the clerk is asked to write it.
TEST_F(IntegracaoDirf2011Test, twoPersonsOfOneCpfAreRefusedNamingBoth)
{
    insereIsentosDirfExemplo(db(), ids);
    insereCpfCompartilhadoDirfExemplo(db(), ids);
    TfrmIntegracaoDIRF2011* f = abreDirf();
    ASSERT_NE(f, nullptr);
    preenche(f);
    mensagens().responder(mbNo);
    teclaOk(f);
    EXPECT_TRUE(RecusouCpfCompartilhadoDirf(mensagens().textos()));
    EXPECT_FALSE(QFile::exists(caminho()));
}

// Her CPF stored with its mask is declared by its digits, a readmission typed without accents is
// her, one beneficiary; a company inscribed by a CEI has no declarant record and is refused.
TEST_F(IntegracaoDirf2011Test, aMaskedCpfOrAReadmissionWithoutAccentsIsDeclaredAsHerAndACeiIsRefused)
{
    TfrmIntegracaoDIRF2011* f = abreDirf();
    ASSERT_NE(f, nullptr);
    preenche(f);
    const auto roda = [&] {
        mensagens().responder(mbNo);
        mensagens().responder(mbYes);
        teclaOk(f);
    };
    arquivoAnterior(caminho());
    mensagens().limpar();
    roda();
    const QStringList limpas = mensagens().textos();
    ASSERT_FALSE(limpas.isEmpty());
    ASSERT_EQ(limpas.back(), s("Integração terminada com sucesso."));
    casosDoCadastro(caminho(), CasosCadastroDirf(db(), ids), roda, [&](const QString&) { return limpas; });
}

TEST_F(IntegracaoDirf2011Test, aClosedCompanyOrAnotherFileNameLeavesThePreviousFileAsItWas)
{
    {
        QFile anterior(caminho());
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
        anterior.write("DECLARACAO ANTERIOR");
    }
    executa("UPDATE GE_EMPRESAS_FOLHA SET DATA_ENCERRAMENTO = '2009-12-31' WHERE ID_EMPRESA = :E", {{"E", ids.movimento.empresa}});
    TfrmIntegracaoDIRF2011* f = abreDirf();
    ASSERT_NE(f, nullptr);
    // replacing it is only decided here
    mensagens().responder(mbYes);
    preenche(f);
    mensagens().limpar();
    mensagens().responder(mbNo);
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), (QStringList{Inconsistencias, s("Não foi possível integrar, empresa encerrada.")}));
    const auto anterior = [&] {
        QFile a(caminho());
        return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
    };
    EXPECT_EQ(anterior(), "DECLARACAO ANTERIOR");

    // the layout's name, letter case included
    executa("UPDATE GE_EMPRESAS_FOLHA SET DATA_ENCERRAMENTO = NULL WHERE ID_EMPRESA = :E", {{"E", ids.movimento.empresa}});
    const QString outro = pasta.filePath(QStringLiteral("dirf.txt"));
    escolheArquivoDialogo(f, f->bbtnSelecaoDir, outro);
    mensagens().limpar();
    mensagens().responder(mbNo);
    mensagens().responder(mbYes);
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), (QStringList{Inconsistencias, s("Deseja Integrar?"), s("Nome de arquivo inválido.")}));
    EXPECT_FALSE(QFile::exists(outro));
    EXPECT_EQ(anterior(), "DECLARACAO ANTERIOR");
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
    EXPECT_FALSE(f->ProgressBar->isVisible());
}

TEST_F(IntegracaoDirf2011Test, theDescriptionOfOtherIncomeIsKeptBetweenOpenings)
{
    TfrmIntegracaoDIRF2011* f = abreDirf();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->EditDescricaoOutRendimentos->text().isEmpty());
    digita(f->EditDescricaoOutRendimentos, s("bolsa de estudo"));
    tecla(f, Qt::Key_Tab);
    // committed on leaving the edit
    EXPECT_EQ(valor(s("select descricao from fp_descricao where id_modulo = 1")).toString(), s("BOLSA DE ESTUDO"));
    QTest::keyClick(f, Qt::Key_Escape);

    f = abreDirf();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->EditDescricaoOutRendimentos->text(), s("BOLSA DE ESTUDO"));
    digita(f->EditDescricaoOutRendimentos, s("auxilio creche"));
    // OK keeps it first, whatever its checks then say
    teclaOk(f);
    EXPECT_EQ(conta(s("select count(*) from fp_descricao")), 1);
    EXPECT_EQ(valor(s("select descricao from fp_descricao where id_modulo = 1")).toString(), s("AUXILIO CRECHE"));
    QTest::keyClick(f, Qt::Key_Escape);

    f = abreDirf();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->EditDescricaoOutRendimentos->text(), s("AUXILIO CRECHE"));
}

// A choice of companies has no limit of size: ten thousand more ids of seven digits (a joined text
// of some 80,000 characters) give the same declarant.
TEST_F(IntegracaoDirf2011Test, theDeclarantsOfAChoiceOfAnySize)
{
    std::vector<int64_t> empresas{ids.movimento.empresa};
    for (int64_t id = 1000000; id < 1010000; ++id)
        empresas.push_back(id);
    vcl::Transaction tr(db());
    tr.setReadOnly(true);
    const std::vector<QVariantMap> r = DeclarantesDIRF(tr, empresas, 2010);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r.front().value(QStringLiteral("ID_EMPRESA")).toLongLong(), ids.movimento.empresa);
    EXPECT_EQ(r.front().value(QStringLiteral("IDENTIFICADOR_REGISTRO")).toString(), QStringLiteral("DECPJ"));
}

}  // namespace

namespace {

// A year the engine calculated and stored through the screens, over the shipped plan: the office's
// 2011 with a vacation across two months and a dismissal without cause, declared in the DIRF 2011.
class DirfCalculada : public CalculoTelaTest {
protected:
    TestDatabase::Modelo modeloDoBanco() const override { return TestDatabase::Modelo::NovaInstalacao; }

    void SetUp() override
    {
        CalculoTelaTest::SetUp();
        empresa = empresaCalculada(db(), s("0001"), s("ESCRITORIO DIRF LTDA"));
        executa(s("UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '12345678000195' WHERE ID = :E"), {{"E", empresa}});
        executa(s("INSERT INTO GE_RESPONSAVEIS (ID, CODIGO, NOME, TIPO_DOC, NUM_DOC, DDD, TELEFONE) VALUES (902, '0902',"
                  " 'JOSE CONTATO', '1', '12345678909', '11', '32145678')"));
        executa(s("INSERT INTO GE_RESPONSAVEIS (ID, CODIGO, NOME, TIPO_DOC, NUM_DOC) VALUES (903, '0903', 'MARIA DIRETORA',"
                  " '1', '77788899941')"));
        executa(s("UPDATE GE_EMPRESAS_FOLHA SET ID_RESP_CONTATO_DIRF = 902, ID_RESP_EMPRESAS = 903 WHERE ID_EMPRESA = :E"),
                {{"E", empresa}});
        // ANA's first acquisition period ended on 01/01/2011; BRUNO completes none
        ana = mensalista(db(), empresa, s("00001"), s("ANA"), "3000.00", QDate(2010, 1, 2));
        bruno = mensalista(db(), empresa, s("00002"), s("BRUNO"), "2500.00", QDate(2011, 1, 3));
        for (const auto& [f, cpf] : {std::pair{ana, ex::CpfAna}, std::pair{bruno, CpfBruno}})
            executa(s("UPDATE GE_PESSOAS SET DOCUMENTO = :D WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE"
                      " WHERE ID = :F)"),
                    {{"D", cpf}, {"F", f}});
        SetEmpresaAtual(empresa, s("0001"), s("ESCRITORIO DIRF LTDA"));
    }

    // The DIRF of 2011 of company 0001 written by OK into a new file; its text.
    QString dirf()
    {
        auto* f = abre<TfrmIntegracaoDIRF2011>(QStringLiteral("TfrmIntegracaoDIRF2011"));
        EXPECT_NE(f, nullptr);
        if (!f)
            return {};
        f->dtRef->setDate(QDate(2011, 1, 1));
        digita(f->ComboEditSelecaoEmpresaFila, s("0001"));
        tecla(f, Qt::Key_Tab);
        escolhe(f->ComboBoxNatDecl, s("0 - Pessoa jurídica de direito privado."));
        escolhe(f->CBIdentificadorRetificadora, s("N -  Original"));
        escolhe(f->ComboBoxFilial, s("2 -  NÃO"));
        // neither an estate's closure nor a departure from Brazil: the blank choice
        escolhe(f->ComboBoxSitDecl, QString());
        // the form takes its own file name, so each run writes in a folder of its own
        const QString run = QString::number(++arquivos);
        QDir(pasta.path()).mkpath(run);
        const QString caminho = pasta.filePath(run + QStringLiteral("/DIRF.txt"));
        escolheArquivoDialogo(f, f->bbtnSelecaoDir, caminho);
        mensagens().limpar();
        mensagens().responder(mbYes);
        teclaOk(f);
        EXPECT_EQ(mensagens().textos().join(u'|').toStdString(), "Deseja Integrar?|Integração terminada com sucesso.");
        f->close();
        QFile escrito(caminho);
        return escrito.open(QIODevice::ReadOnly) ? QString::fromLatin1(escrito.readAll()) : QString();
    }

    // The value records of the beneficiary of the CPF, each "RTRT|...|" line as written.
    static QStringList registrosDe(const QString& texto, const QString& cpf)
    {
        QStringList registros;
        bool dele = false;
        for (const QString& linha : texto.split(QStringLiteral("\r\n"))) {
            if (linha.startsWith(QStringLiteral("BPFDEC|")) || linha.startsWith(QStringLiteral("FIMDirf")))
                dele = linha.startsWith(QStringLiteral("BPFDEC|") + cpf + u'|');
            else if (dele)
                registros << linha;
        }
        return registros;
    }

    inline static const QString CpfBruno = QStringLiteral("22233344405");
    QTemporaryDir pasta;
    qint64 empresa = 0, ana = 0, bruno = 0;
    int arquivos = 0;
};

}  // namespace

// The office's 2011, closed on 31/07/2011 (a special situation the DIRF 2011 declares). ANA
// (3.000,00, admitted 02/01/2010) enjoys 30 days from 16/06 to 15/07, paid on 14/06 with its third
// (CLT art. 145, CF art. 7 XVII): 3.000,00 + 1.000,00, each month's portion with its INSS (Lei
// 8.212/91 art. 28 par. 5): June's 2.000,00 x 11 % = 220,00 and July's 220,00, 440,00, and IRRF
// 272,63 withheld on the payment, by the table of April 2011 (Lei 12.469/2011: 22,5 % less 528,37)
// on 4.000,00 - 440,00 = 3.560,00. Each payroll carries its days of the vacation for the
// competence's INSS (11 % of 1.500,00 worked + 2.000,00 of vacation = 385,00, Portaria MPS/MF
// 568/2010), less what the vacation withheld for it (220,00): 165,00. Declared by payment (Lei
// 7.713/88 art. 7 par. 1), June holds the vacation once: 4.000,00 + 1.500,00 worked = 5.500,00,
// INSS 440,00 + 165,00 = 605,00, IRRF 272,63 (the payroll's own base, 1.500,00 - 165,00, is below
// 1.566,61); July 1.500,00 and 165,00. January to May: 3.000,00, INSS 330,00, IRRF 15 % of
// 2.670,00 less 280,94 (119,56) to March and less 293,58 (106,92) from April.
// BRUNO (2.500,00, admitted 03/01/2011) is dismissed without cause on 20/06/2011, the notice of 30
// days indemnified: his taxable salary of 20 days, 1.666,67 (INSS 9 %, 150,00), and the 13th of 6/12
// with the notice's twelfth (Lei 4.090/62, CLT art. 487 par. 1), 1.250,00 + 208,33 = 1.458,33 (INSS
// 131,25), no tax on either; exempt (Lei 7.713/88 art. 6 V; STJ Súmulas 125 and 386): the notice
// 2.500,00, the proportional vacation of 6/12 1.250,00 with its third 416,67 and the notice's twelfth
// of vacation with its third, 2.500,00 / 12 x 4/3 rounded once, 277,78, together 4.444,45 in June's
// RIIRP.
TEST_F(DirfCalculada, aVacationAcrossTwoMonthsIsDeclaredOnceAndTheTerminationsIndemnitiesApart)
{
    ASSERT_EQ(ferias("16/06/2011", "15/07/2011"), "");
    ASSERT_EQ(demite("00002", "20/06/2011"), "");
    for (int mes = 1; mes <= 7; ++mes)
        calculaNaTela(s("0001"), QDate(2011, mes, 1), {s("00001")});
    executa(s("UPDATE GE_EMPRESAS_FOLHA SET DATA_ENCERRAMENTO = '2011-07-31' WHERE ID_EMPRESA = :E"), {{"E", empresa}});

    const QString texto = dirf();
    EXPECT_TRUE(texto.contains(s("\r\nDECPJ|12345678000195|ESCRITORIO DIRF LTDA|0|77788899941|N|N|N|N|N|S|31072011|")))
        << texto.toStdString();
    EXPECT_EQ(registrosDe(texto, ex::CpfAna).join(u'\n').toStdString(),
              "RTRT|300000|300000|300000|300000|300000|550000|150000|0|0|0|0|0|0|\n"
              "RTPO|33000|33000|33000|33000|33000|60500|16500|0|0|0|0|0|0|\n"
              "RTIRF|11956|11956|11956|10692|10692|27263|0|0|0|0|0|0|0|");

    // BRUNO's indemnities as the office marks its events: the proportional vacation ticked "DIRF"
    // (taxable) leaves RIIRP for June's taxable income.
    struct Caso {
        const char* marca;  // the system event and the event's code added to its configuration
        int sistema;
        const char* codigo;
        const char* registros;
    };
    const Caso casos[] = {
        {"as shipped", 0, "",
         "RTRT|0|0|0|0|0|166667|0|0|0|0|0|0|145833|\n"
         "RTPO|0|0|0|0|0|15000|0|0|0|0|0|0|13125|\n"
         "RIIRP|0|0|0|0|0|444445|0|0|0|0|0|0||"},
        // 1.666,67 + 1.250,00 and 4.444,45 - 1.250,00
        {"proportional vacation taxable", 4650, "0064",
         "RTRT|0|0|0|0|0|291667|0|0|0|0|0|0|145833|\n"
         "RTPO|0|0|0|0|0|15000|0|0|0|0|0|0|13125|\n"
         "RIIRP|0|0|0|0|0|319445|0|0|0|0|0|0||"},
    };
    for (const Caso& c : casos) {
        if (c.sistema)
            executa(s("INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) SELECT :S, ID FROM FP_EVENTOS"
                      " WHERE CODIGO = :C"),
                    {{"S", c.sistema}, {"C", s(c.codigo)}});
        const QString declarado = c.sistema ? dirf() : texto;
        EXPECT_EQ(registrosDe(declarado, CpfBruno).join(u'\n').toStdString(), c.registros) << c.marca;
    }
}
