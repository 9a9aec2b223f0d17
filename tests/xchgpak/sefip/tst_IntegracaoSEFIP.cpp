// The SEFIP form opened by its registered name and driven as the clerk does: company and
// competence typed, the persons and cost centres ticked in their dialogs, the collection inputs
// chosen, OK by Alt+O; then the bytes of the "SEFIP.RE" written from the sample month.
#include "CaminhosDaBuild.h"
#include "sefip/UnitIntegracaoSEFIP.h"
#include "companies/UnitEmpresasCad.h"
#include "controls/DBControls.h"
#include "registry/ClassRegistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include "EncerraComSinais.h"
#include "Mensagens.h"
#include "base/UnitArquivoExportacao.h"
#include "base/UnitConfiguracoesInstalacao.h"
#include "manad/UnitArquivoMagneticoINSS.h"
#include "UnitTreeComboEmpresas.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "employees/UnitFuncionarioCad.h"
#include "employees/UnitFuncionarioSADESalarioCadDlgAux.h"
#include "forms/UnitGradeDetalhe.h"
#include "registry/ClassRegistry.h"
#include "helpers/UnitFuncoes.h"
#include "support/Cadastros.h"
#include "support/RelatorioTest.h"
#include "support/ImprimeQt.h"
#include "support/RegistroEsperado.h"
#include "support/SefipExemplo.h"
#include "support/processo/ProcessoDeTeste.h"
#include "support/FormNaTela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QTabWidget>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>

#include <csignal>
#include <sys/stat.h>

using namespace testsupport;
using namespace testsupport::campos;
namespace ex = testsupport::exemplo;

namespace {

const QString NoPrazo = s("1 -  NO PRAZO");

class IntegracaoSefipTest : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        ids = insereMovimentoExemplo(db());
        insereCadastroSefipExemplo(db(), ids);
        // the header's mandatory contact and address
        executa(s("INSERT INTO GE_RESPONSAVEIS (ID, CODIGO, NOME, TIPO_DOC, NUM_DOC, CONTATO, ENDERECO, NUMERO, BAIRRO, CEP,"
                  " ID_MUNICIPIO) VALUES (7, '0007', 'JOSÉ DA SILVA', '1', '12345678909', 'JOSÉ', 'DAS FLORES', '12', 'CENTRO',"
                  " '01001000', (SELECT ID FROM GE_CIDADES WHERE CODIGO = '3550308'))"));
        // record 10's mandatory codes: no centralisation, GPS 2100
        executa("UPDATE GE_EMPRESAS_FOLHA SET ID_RESP_INTEGRACOES = 7, SEFIP_TP_CENTRAL = '0', ID_GPS = :G WHERE ID_EMPRESA = :E",
                {{"G", idHelp(db(), 4, QStringLiteral("2100"))}, {"E", ids.empresa}});
        RegistroMaquina()->setValue(ChaveCnpjFornecedorSEFIP(), QStringLiteral("99888777000100"));
        SetEmpresaAtual(ids.empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA EXEMPLO LTDA"));
    }

    // The form by its name, the company's code and the competence typed, each left with Tab.
    TfrmIntegracaoSEFIP* abreSefip(const char* mes = "mar/2010")
    {
        auto* f = abre<TfrmIntegracaoSEFIP>(QStringLiteral("TfrmIntegracaoSEFIP"));
        EXPECT_NE(f, nullptr);
        if (!f)
            return nullptr;
        digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
        tecla(f, Qt::Key_Tab);
        EXPECT_EQ(f->get_Empresa(), ids.empresa);
        competencia(f, mes);
        return f;
    }
    // The company made one of 5,000 workers (novos added to the sample's): the form open with
    // Bruno, Carla, the self-employed person and the new workers ticked.
    TfrmIntegracaoSEFIP* abreComCincoMil(int novos)
    {
        insereTrabalhadoresSefip(db(), ids, novos);
        TfrmIntegracaoSEFIP* f = abreSefip();
        if (!f)
            return nullptr;
        QStringList codigos{QStringLiteral("00002"), QStringLiteral("00003"), QStringLiteral("00005")};
        for (int i = 1; i <= novos; ++i)
            codigos << QString::number(10000 + i);
        pessoas(f, codigos);
        return f;
    }
    // Typed as the clerk does, "03/2010" or "mar/2010": the "/" goes on to the year.
    void competencia(TfrmIntegracaoSEFIP* f, const char* mesAno)
    {
        digita(f->medtMesAno, QString::fromLatin1(mesAno));
        tecla(f, Qt::Key_Tab);
    }

    // What every file asks for: the normal payroll, payments on time, the code and the first
    // modality; the file chosen in the save dialog.
    void preenche(TfrmIntegracaoSEFIP* f, const char* codigo, const char* arquivo = "SEFIP.RE")
    {
        // March 2010 holds Ana's first instalment of the 13th salary: its file declares it
        if (f->medtMesAno->month() == 3 && f->CheckBox1Parcela->isEnabled() && !f->CheckBox1Parcela->isChecked()) {
            f->CheckBox1Parcela->setFocus();
            QTest::keyClick(f->CheckBox1Parcela, Qt::Key_Space);
        }
        escolhe(f->ComboBoxTipoFolha, s("1 -  NORMAL"));
        escolhe(f->ComboBoxTipoInss, NoPrazo);
        digita(f->ComboBoxCodigoFGTS, QString::fromLatin1(codigo));
        tecla(f, Qt::Key_Tab);
        EXPECT_EQ(f->ComboBoxCodigoFGTS->fieldText(), QString::fromLatin1(codigo));
        escolhe(f->ComboBoxTipoFGTS, NoPrazo);
        f->ComboBoxModalidade->setFocus();
        QTest::keyClick(f->ComboBoxModalidade, Qt::Key_Home);
        escolheArquivo(f, caminho(arquivo));
    }
    void escolheArquivo(TfrmIntegracaoSEFIP* f, const QString& arquivo)
    {
        escolheArquivoDialogo(f, f->bbtnSelecaoDir, arquivo);
        EXPECT_EQ(f->edtArquivo->text(), arquivo);
    }

    QString caminho(const char* nome) const { return pasta.filePath(QString::fromLatin1(nome)); }

    // The month's file written under the code with every person ticked: its lines.
    QStringList arquivoDoMes(const char* codigo)
    {
        TfrmIntegracaoSEFIP* f = abreSefip();
        if (!f)
            return {};
        pessoas(f);
        preenche(f, codigo);
        teclaOk(f);
        EXPECT_EQ(mensagens().textos(), QStringList{s("Integração terminada com sucesso")});
        return linhas();
    }
    // The production works for the administration's taker as well: the file of two cost centres
    // of one taker, in this order.
    QStringList producaoDoTomador()
    {
        executa("UPDATE FP_CENTRO_CUSTO SET TOMADOR = 'S', TIPO_DOC = '3', NUM_DOC = '98765432000198' WHERE ID = :C",
                {{"C", ids.centros.at(ex::Centro::Producao)}});
        return {"00", "10 12345678000195", "20 12345678000195", "30 12345678900", "20 98765432000198",
                "21 98765432000198", "30 12012345672", "32 12012345672 I1", "30 12034567899", "32 12034567899 P1",
                "32 12034567899 O1", "30 17098765439", "32 17098765439 P1", "90"};
    }

    // The file's lines, each checked to be a record of the layout; fails on a line break after
    // the last line or a line ending other than CR LF.
    QStringList linhas(const char* nome = "SEFIP.RE")
    {
        QFile arquivo(caminho(nome));
        if (!arquivo.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no file";
            return {};
        }
        const QByteArray bytes = arquivo.readAll();
        EXPECT_FALSE(bytes.endsWith("\r\n"));
        const QList<QByteArray> partes = bytes.split('\n');
        QStringList r;
        for (qsizetype i = 0; i < partes.size(); ++i) {
            QByteArray l = partes[i];
            if (i + 1 < partes.size()) {
                EXPECT_TRUE(l.endsWith('\r')) << i;
                l.chop(1);
            }
            EXPECT_EQ(l.size(), 360) << i;
            EXPECT_TRUE(l.endsWith('*')) << i;
            r << QString::fromLatin1(l);
        }
        return r;
    }
    // Each record's kind, with what names it: the company (10, 12), the taker (20, 21), the
    // worker's PIS (30) and the movement code (32).
    static QStringList tipos(const QStringList& linhas)
    {
        QStringList r;
        for (const QString& l : linhas) {
            const QString tipo = l.left(2);
            if (tipo == u"10" || tipo == u"12")
                r << tipo + u' ' + l.mid(3, 14).trimmed();
            else if (tipo == u"20" || tipo == u"21")
                r << tipo + u' ' + l.mid(18, 14).trimmed();
            else if (tipo == u"30")
                r << tipo + u' ' + l.mid(32, 11).trimmed();
            else if (tipo == u"32")
                r << tipo + u' ' + l.mid(32, 11).trimmed() + u' ' + l.mid(123, 2).trimmed();
            else
                r << tipo;
        }
        return r;
    }

    ex::Ids ids;
};

TEST_F(IntegracaoSefipTest, theCompetenceDecidesThePayrollsAndTheCodeItsModalities)
{
    TfrmIntegracaoSEFIP* f = abreSefip();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), s("S.E.F.I.P."));
    EXPECT_FALSE(f->dtRef->isVisible());
    EXPECT_FALSE(f->ProgressBar->isVisible());
    EXPECT_EQ(f->dtRef->date(), QDate(2010, 3, 1));
    // the company's own code, in force
    EXPECT_EQ(f->ComboBoxCodigoFGTS->fieldText(), "115");
    EXPECT_FALSE(f->edtDescricaoFGTS->text().isEmpty());
    EXPECT_NE(f->ComboBoxCodigoFGTS->palette().color(QPalette::Text), QColor(Qt::red));
    // the choices with a usual answer start on it: the normal payroll, both paid on time, the
    // month's collection and declaration
    EXPECT_EQ(f->ComboBoxTipoFolha->currentText(), s("1 -  NORMAL"));
    EXPECT_EQ(f->ComboBoxTipoInss->currentText(), NoPrazo);
    EXPECT_EQ(f->ComboBoxTipoFGTS->currentText(), NoPrazo);
    EXPECT_EQ(f->ComboBoxModalidade->currentIndex(), 0);
    ASSERT_EQ(f->ComboBoxModalidade->count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f->ComboBoxModalidade->itemText(i).size(), 57) << i;
    EXPECT_EQ(f->ComboBoxModalidade->itemText(0).left(1), " ");
    EXPECT_EQ(f->ComboBoxModalidade->itemText(4).left(1), "9");

    // the competence typed by its number or name, the 13th salary's by 13
    const struct {
        const char* competencia;
        bool mensal, primeira, segunda;            // ticked
        bool mensalAtivo, primeiraAtiva;           // enabled
        const char* recusa;
        const char* modalidade;                    // the usual one of the competence
    } casos[] = {
        {"13/2010", false, false, true, false, false, "", "1"},
        // not a month: refused in words, the focus kept, nothing changes
        {"14/2010", false, false, true, false, false, "Mês inválido: \"14\".\rDigite o mês como 06 ou jun, ou 13 para o 13º salário.", "1"},
        {"abr/2010", true, false, false, true, true, "", " "},
    };
    for (const auto& c : casos) {
        mensagens().limpar();
        competencia(f, c.competencia);
        // (the year's digits, typed on into the month refused, are refused again)
        EXPECT_EQ(mensagens().textos().value(0), s(c.recusa)) << c.competencia;
        EXPECT_EQ(QApplication::focusWidget() == f->medtMesAno, *c.recusa != 0) << c.competencia;
        EXPECT_EQ(f->CheckBoxMensal->isChecked(), c.mensal) << c.competencia;
        EXPECT_EQ(f->CheckBox1Parcela->isChecked(), c.primeira) << c.competencia;
        EXPECT_EQ(f->CheckBox2Parcela->isChecked(), c.segunda) << c.competencia;
        EXPECT_EQ(f->CheckBoxMensal->isEnabled(), c.mensalAtivo) << c.competencia;
        EXPECT_EQ(f->CheckBox1Parcela->isEnabled(), c.primeiraAtiva) << c.competencia;
        EXPECT_TRUE(f->CheckBox2Parcela->isEnabled()) << c.competencia;
        EXPECT_EQ(f->ComboBoxModalidade->currentText().left(1), s(c.modalidade)) << c.competencia;
    }
    EXPECT_EQ(f->dtRef->date(), QDate(2010, 4, 1));

    // a late payment asks for its date; one on time empties and closes it
    EXPECT_FALSE(f->dbeDataINSS->isEnabled());
    escolhe(f->ComboBoxTipoInss, s("2 -  FORA PRAZO"));
    EXPECT_TRUE(f->dbeDataINSS->isEnabled());
    digita(f->dbeDataINSS, QStringLiteral("20042010"));
    escolhe(f->ComboBoxTipoInss, s("3 -  SEM GPS"));
    EXPECT_FALSE(f->dbeDataINSS->isEnabled());
    EXPECT_TRUE(f->dbeDataINSS->isEmptyDate());
    // a typed code must be a collection code in force; another empties code and description
    executa("UPDATE GE_HELP SET ATIVO = 'N' WHERE CHAVE = 201 AND CODIGO = '211'");
    for (const char* codigo : {"999", "211"}) {
        digita(f->ComboBoxCodigoFGTS, QString::fromLatin1(codigo));
        tecla(f, Qt::Key_Tab);
        EXPECT_EQ(f->ComboBoxCodigoFGTS->fieldText(), "") << codigo;
        EXPECT_EQ(f->edtDescricaoFGTS->text(), "") << codigo;
    }
    // Tab from the empty code goes on, opening no lookup
    {
        QStringList abertas;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (QWidget* m = QApplication::activeModalWidget(); m && m != f) {
                abertas << QString::fromLatin1(m->metaObject()->className());
                m->close();
            }
        });
        vigia.start(50);
        f->ComboBoxCodigoFGTS->setFocus();
        tecla(f, Qt::Key_Tab);
        QTest::qWait(150);
        EXPECT_EQ(abertas, QStringList());
        EXPECT_NE(f->focusWidget(), f->ComboBoxCodigoFGTS);
    }
    digita(f->ComboBoxCodigoFGTS, QStringLiteral("150"));
    tecla(f, Qt::Key_Tab);
    EXPECT_FALSE(f->edtDescricaoFGTS->text().isEmpty());
    testsupport::GuardaImagem(f, QStringLiteral("sefip-form.png"));
    EXPECT_LE(f->width(), 1024);
    EXPECT_LE(f->height(), 768);
    QTest::keyClick(f, Qt::Key_Escape);

    // code 211 collects or confirms only; a code no longer in force shows in red
    executa("UPDATE GE_EMPRESAS_FOLHA SET SEFIP_ID_COD_REC_FGTS = :C WHERE ID_EMPRESA = :E",
            {{"C", idHelp(db(), 201, QStringLiteral("211"))}, {"E", ids.empresa}});
    auto* g = abre<TfrmIntegracaoSEFIP>(QStringLiteral("TfrmIntegracaoSEFIP"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->ComboBoxCodigoFGTS->fieldText(), "211");
    EXPECT_EQ(g->ComboBoxCodigoFGTS->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(g->edtDescricaoFGTS->palette().color(QPalette::Text), QColor(Qt::red));
    ASSERT_EQ(g->ComboBoxModalidade->count(), 2);
    EXPECT_EQ(g->ComboBoxModalidade->itemText(0), PadR(s("  -  Recolhimento FGTS e declaracao a Previdência"), 56));
    EXPECT_EQ(g->ComboBoxModalidade->itemText(1), PadR(s("9 -  Confirmação Inf.anteriores: Rec/Dec FGTS, Dec INSS"), 56));
}

TEST_F(IntegracaoSefipTest, okNamesWhatIsMissingInItsOrderAndWritesNothing)
{
    TfrmIntegracaoSEFIP* f = abreSefip();
    ASSERT_NE(f, nullptr);
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Informe o funcionário!")});
    pessoas(f);
    // a month that is none is said by the field, which keeps the focus; OK says it again and
    // writes nothing
    mensagens().limpar();
    digita(f->medtMesAno, QStringLiteral("00"));
    tecla(f, Qt::Key_Tab);
    const QStringList recusa{s("Mês inválido: \"00\".\rDigite o mês como 06 ou jun, ou 13 para o 13º salário.")};
    EXPECT_EQ(mensagens().textos(), recusa);
    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), recusa);
    EXPECT_EQ(QApplication::focusWidget(), f->medtMesAno);
    EXPECT_FALSE(QFile::exists(caminho("SEFIP.RE")));

    competencia(f, "03/2010");
    f->ComboBoxCodigoFGTS->setFieldText(QString());
    escolhe(f->ComboBoxTipoInss, s("2 -  FORA PRAZO"));
    escolhe(f->ComboBoxTipoFGTS, s("2 -  FORA PRAZO"));
    f->CheckBoxMensal->setFocus();
    QTest::keyClick(f->CheckBoxMensal, Qt::Key_Space);
    RegistroMaquina()->remove(ChaveCnpjFornecedorSEFIP());
    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(),
              QStringList{s("Preencha corretamente os campos abaixo:\n\nData INSS.\nCódigo FGTS.\nData FGTS.\n"
                            " Tipo de Folha. \nCaminho do arquivo.\nCNPJ do fornecedor da folha de "
                            "pagamento (informe em \"Configurações da Instalação\", Arquivos).")});
    EXPECT_EQ(QApplication::focusWidget(), f->dbeDataINSS);
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
    EXPECT_TRUE(f->bbtnSelecaoDir->isEnabled());

    // a supplier's CNPJ with wrong check digits is named the same, before the file
    RegistroMaquina()->setValue(ChaveCnpjFornecedorSEFIP(), QStringLiteral("99888777000166"));
    mensagens().limpar();
    teclaOk(f);
    ASSERT_EQ(mensagens().textos().size(), 1);
    EXPECT_TRUE(mensagens().textos().at(0).endsWith(
        s("\nCNPJ do fornecedor da folha de pagamento (informe em \"Configurações da Instalação\", Arquivos).")));
    EXPECT_FALSE(QFile::exists(caminho("SEFIP.RE")));

    // record 10 would go with its mandatory codes blank
    RegistroMaquina()->setValue(ChaveCnpjFornecedorSEFIP(), QStringLiteral("99888777000100"));
    f->CheckBoxMensal->setFocus();
    QTest::keyClick(f->CheckBoxMensal, Qt::Key_Space);
    preenche(f, "115");
    executa("UPDATE GE_EMPRESAS_FOLHA SET SEFIP_TP_CENTRAL = NULL, ID_GPS = NULL WHERE ID_EMPRESA = :E", {{"E", ids.empresa}});
    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(),
              QStringList{s("Preencha corretamente os campos abaixo:\n\nCódigo de centralização da empresa 0001 - EMPRESA "
                            "EXEMPLO LTDA (Cadastro de Empresas, página Governo, \"Tipo de centralização\").\n"
                            "Código de pagamento GPS da empresa 0001 - EMPRESA EXEMPLO LTDA (Cadastro de Empresas, "
                            "página Simples, linha em vigor, \"Código G.P.S.\").")});
    EXPECT_FALSE(QFile::exists(caminho("SEFIP.RE")));

    // a header that would go with the responsible person's mandatory fields blank, and the 13th
    // salary's competence with the modality of a collection
    executa("UPDATE GE_EMPRESAS_FOLHA SET SEFIP_TP_CENTRAL = '0', ID_GPS = :G WHERE ID_EMPRESA = :E",
            {{"G", idHelp(db(), 4, QStringLiteral("2100"))}, {"E", ids.empresa}});
    executa("UPDATE GE_RESPONSAVEIS SET CONTATO = ' - ', ENDERECO = NULL, NUMERO = NULL, BAIRRO = NULL, CEP = NULL,"
            " ID_MUNICIPIO = NULL WHERE ID = 7");
    competencia(f, "13/2010");
    // the collection's modality chosen over the 13th salary's usual one
    f->ComboBoxModalidade->setFocus();
    QTest::keyClick(f->ComboBoxModalidade, Qt::Key_Home);
    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(),
              QStringList{s("Preencha corretamente os campos abaixo:\n\nCódigo Modalidade (na competência 13, 1 ou 9).\n"
                            "Contato do responsável 0007 - JOSÉ DA SILVA.\nEndereço do responsável 0007 - JOSÉ DA SILVA.\n"
                            "Bairro do responsável 0007 - JOSÉ DA SILVA.\nCEP do responsável 0007 - JOSÉ DA SILVA.\n"
                            "Cidade do responsável 0007 - JOSÉ DA SILVA.\nUF do responsável 0007 - JOSÉ DA SILVA.")});
    EXPECT_EQ(QApplication::focusWidget(), f->ComboBoxModalidade);
    EXPECT_FALSE(QFile::exists(caminho("SEFIP.RE")));
    // modalities 1 and 9 declare the 13th salary
    for (const int item : {1, 4}) {
        f->ComboBoxModalidade->setFocus();
        QTest::keyClick(f->ComboBoxModalidade, Qt::Key_Home);
        for (int i = 0; i < item; ++i)
            QTest::keyClick(f->ComboBoxModalidade, Qt::Key_Down);
        mensagens().limpar();
        teclaOk(f);
        ASSERT_EQ(mensagens().textos().size(), 1);
        EXPECT_FALSE(mensagens().textos().at(0).contains(s("Modalidade"))) << item;
    }
    competencia(f, "03/2010");

    // a month without movement
    mensagens().limpar();
    competencia(f, "05/2010");
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Empresa sem movimentação no período selecionado.")});
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
    EXPECT_TRUE(QDir(pasta.path()).entryList({QStringLiteral("*.RE")}, QDir::Files).isEmpty());
}

// A new office's first file: the form opens on the company in use and the month last calculated; the
// supplier's CNPJ nobody typed yet is named with the screen that takes it, typed there by keys, and
// the month's file then declares it in its header.
TEST_F(IntegracaoSefipTest, theSuppliersCnpjIsTypedOnTheScreenItsRefusalNamesAndTheFormOpensOnTheCompanyInUse)
{
    RegistroMaquina()->remove(ChaveCnpjFornecedorSEFIP());
    const auto esquece = qScopeGuard([] {
        for (const QString& chave : {ChaveCnpjFornecedorSEFIP(), ChaveNomeFornecedorMagneticoINSS(),
                                     ChaveTelefoneFornecedorMagneticoINSS(), ChaveEmailFornecedorMagneticoINSS()})
            RegistroUsuario()->remove(chave);
    });
    auto* f = abre<TfrmIntegracaoSEFIP>(QStringLiteral("TfrmIntegracaoSEFIP"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->get_Empresa(), ids.empresa);
    EXPECT_EQ(f->ComboEditSelecaoEmpresaFila->fieldText(), QStringLiteral("0001"));
    // the month the office calculated last, the one it declares next, whatever today's date
    EXPECT_EQ(f->medtMesAno->month(), ex::referencia().month());
    EXPECT_EQ(f->medtMesAno->date().year(), ex::referencia().year());

    competencia(f, "mar/2010");
    pessoas(f);
    preenche(f, "115");
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Preencha corretamente os campos abaixo:\n\nCNPJ do fornecedor da folha "
                                                  "de pagamento (informe em \"Configurações da Instalação\", Arquivos).")});
    EXPECT_FALSE(QFile::exists(caminho("SEFIP.RE")));

    auto* c = abre<TfrmConfiguracoesInstalacao>(QStringLiteral("TfrmConfiguracoesInstalacao"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->windowTitle(), s("Configurações da Instalação"));
    mensagens().limpar();
    digita(c->edtCnpjFornecedor, QStringLiteral("99888777000166"));
    teclaOk(c);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Preencha corretamente os campos abaixo:\n\nC.N.P.J. do fornecedor (14 "
                                                  "dígitos, com os verificadores certos).")});
    EXPECT_TRUE(c->isVisible());
    EXPECT_TRUE(CnpjFornecedorSEFIP().isEmpty());
    digita(c->edtCnpjFornecedor, QStringLiteral("99888777000100"));
    digita(c->edtNomeFornecedor, QStringLiteral("Sistemas do Escritorio"));
    teclaOk(c);
    EXPECT_FALSE(c->isVisible());
    EXPECT_EQ(CnpjFornecedorSEFIP(), QStringLiteral("99888777000100"));
    EXPECT_EQ(FornecedorMagneticoINSS().nome, QStringLiteral("SISTEMAS DO ESCRITORIO"));

    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Integração terminada com sucesso")});
    const QStringList l = linhas();
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(l.at(0).mid(326, 15), QStringLiteral("199888777000100"));
}

// The person responsible for a single company's file is said with where it is typed, the company
// form's page "Geral", field "Integrações"; typed there by keys, the form left open writes the file
// at its next OK.
TEST_F(IntegracaoSefipTest, theMissingResponsibleIsTypedWhereTheRefusalSaysAndTheOpenFormWritesTheFile)
{
    // the company's register whole but for the person
    executa("UPDATE GE_EMPRESAS_FOLHA SET ID_RESP_INTEGRACOES = NULL, RAIS_MES_DATABASE = 5, SAL_MENSAL_TIPO = 'D',"
            " TIPO_REGIME = '1', ARRED_TIPO = '0', ARRED_ADTO = '0' WHERE ID_EMPRESA = :E",
            {{"E", ids.empresa}});
    executa("UPDATE GE_EMPRESAS SET ID_CIDADE = (SELECT ID FROM GE_CIDADES WHERE CODIGO = '3550308') WHERE ID = :E",
            {{"E", ids.empresa}});
    TfrmIntegracaoSEFIP* f = abreSefip();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->cbResponsaveisIntegracoes->fieldText().trimmed().isEmpty());
    pessoas(f);
    preenche(f, "115");
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Preencha corretamente os campos abaixo:\n\nResponsável pela Integrações da "
                                                  "empresa 0001 - EMPRESA EXEMPLO LTDA (Cadastro de Empresas, página Geral, "
                                                  "\"Integrações\").")});
    EXPECT_FALSE(QFile::exists(caminho("SEFIP.RE")));

    // where the refusal says: the company form, its page "Geral" by its Alt letter, "Integrações"
    EXPECT_EQ(CaptionOfClass(QStringLiteral("TfrmEmpresasCad")), s("Cadastro de Empresas"));
    auto* c = abre<TfrmEmpresasCad>(QStringLiteral("TfrmEmpresasCad"));
    ASSERT_NE(c, nullptr);
    digita(c->dbedtCodigo, QStringLiteral("1"));
    tecla(c, Qt::Key_Tab);
    tecla(c, Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(c->PageControl->tabText(c->PageControl->currentIndex()), s("G&eral"));
    QStringList rotulos;
    for (const QLabel* l : c->PageControl->currentWidget()->findChildren<QLabel*>())
        rotulos << l->text().remove(u'&');
    EXPECT_TRUE(rotulos.contains(s("Integrações"))) << rotulos.join(u'|').toStdString();
    EXPECT_TRUE(c->PageControl->currentWidget()->isAncestorOf(c->cbedtRespIntegracoes));
    mensagens().limpar();
    digita(c->cbedtRespIntegracoes, QStringLiteral("7"));
    tecla(c, Qt::Key_Tab);
    teclaOk(c);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM GE_EMPRESAS_FOLHA WHERE ID_EMPRESA = :E AND ID_RESP_INTEGRACOES = 7",
                    {{"E", ids.empresa}}),
              1);
    c->close();

    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Integração terminada com sucesso")});
    EXPECT_EQ(f->cbResponsaveisIntegracoes->fieldText(), QStringLiteral("0007"));
    const QStringList l = linhas();
    ASSERT_FALSE(l.isEmpty());
    EXPECT_TRUE(l.at(0).contains(s("JOSE"))) << l.at(0).toStdString();
}

TEST_F(IntegracaoSefipTest, aServiceTakersWorkersFollowItsRecordAndTheirMovementsFollowThem)
{
    TfrmIntegracaoSEFIP* f = abreSefip();
    ASSERT_NE(f, nullptr);
    pessoas(f);
    preenche(f, "150");
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Integração terminada com sucesso")});
    const QStringList l = linhas();
    // the competence typed by its name, "mar/2010"
    EXPECT_EQ(l.value(0).mid(291, 6), "201003");
    // by taker: the company itself for the workers of its own cost centres, then the
    // administration's taker; under each the workers in the order of their PIS (Bruno has none:
    // his INSS registration), each followed by its leave and return or its dismissal
    EXPECT_EQ(tipos(l), (QStringList{"00", "10 12345678000195", "20 12345678000195", "30 12034567899", "32 12034567899 P1",
                                     "32 12034567899 O1", "30 12345678900", "30 17098765439", "32 17098765439 P1",
                                     "20 98765432000198", "21 98765432000198", "30 12012345672", "32 12012345672 I1",
                                     "30 12034567899", "32 12034567899 P1", "32 12034567899 O1", "90"}))
        << mensagens().textos().join(u'|').toStdString();
    // the company as its own taker: its document twice, its name; the family allowance of its
    // own cost centres goes with it under code 150
    ASSERT_GE(l.size(), 3);
    EXPECT_TRUE(RegistroIgual(l[2], {{1, 2, "20"},
                                     {3, 1, "1"},
                                     {4, 14, "12345678000195"},
                                     {18, 1, "1"},
                                     {19, 14, "12345678000195"},
                                     {33, 21, zeros(21)},
                                     {54, 40, b("EMPRESA EXEMPLO LTDA", 40)},
                                     {94, 50, b("RUA DAS FLORES 123", 50)},
                                     {144, 20, b("CENTRO", 20)},
                                     {164, 8, "01310100"},
                                     {172, 20, Space(20)},
                                     {192, 2, Space(2)},
                                     {194, 4, Space(4)},    // no GPS code under 150
                                     {198, 15, zeros(15)},  // no family allowance outside the taker
                                     {213, 15, zeros(15)},
                                     {228, 1, "0"},
                                     {229, 14, zeros(14)},
                                     {243, 15, zeros(15)},  // no retention
                                     {258, 15, zeros(15)},
                                     {273, 45, zeros(45)},
                                     {318, 42, Space(42)},
                                     {360, 1, "*"}}));
    // a worker under the company's record 20 carries the company as taker
    EXPECT_EQ(l.value(3).mid(17, 15), "112345678000195");
    EXPECT_FALSE(f->ProgressBar->isVisible());
    // every row read counts
    EXPECT_EQ(f->ProgressBar->maximum(), 12);
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
    EXPECT_TRUE(f->edtArquivo->text().endsWith(QStringLiteral("SEFIP.RE")));
}

// The file holds every worker's pay: it is the clerk's alone whatever the umask of the session
// (a clerk who shares it widens it, and a file written again keeps what they gave it).
TEST_F(IntegracaoSefipTest, theFileIsTheClerksAloneWhateverTheUmask)
{
    const mode_t mascara = ::umask(022);
    const auto volta = qScopeGuard([mascara] { ::umask(mascara); });
    TfrmIntegracaoSEFIP* f = abreSefip();
    ASSERT_NE(f, nullptr);
    pessoas(f);
    preenche(f, "150");
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Integração terminada com sucesso")});
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(caminho("SEFIP.RE")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0600));
    EXPECT_FALSE(linhas().isEmpty());
}

TEST_F(IntegracaoSefipTest, twoCostCentresOfOneTakerAreOneRecordWithEachWorkerOnce)
{
    const QStringList ordem = producaoDoTomador();
    // one record 20 per taker document; Ana, paid under both of its cost centres, once
    const QStringList l = arquivoDoMes("150");
    EXPECT_EQ(tipos(l), ordem);
    // her bases of both cost centres summed: 1.800,00 and 1.200,00
    ASSERT_GE(l.size(), 9);
    const QString ana = l.value(8);
    EXPECT_EQ(ana.mid(0, 2), "30");
    EXPECT_EQ(ana.mid(17, 15), "198765432000198");        // taker
    EXPECT_EQ(ana.mid(32, 11), "12034567899");            // PIS
    EXPECT_EQ(ana.mid(167, 15), "000000000300000");       // remuneration without 13th salary
    EXPECT_EQ(ana.mid(182, 15), "000000000075000");       // 13th salary: her first instalment, paid in the month
    EXPECT_EQ(ana.mid(216, 15), "000000000300000");       // base during the leave
    // her movements follow her once, under the same taker
    EXPECT_EQ(l.value(9).mid(17, 15), "198765432000198");
}

// A taker has one record 21 at most, however many compensations of the competence its cost
// centres hold: their amounts summed, over the period from the earliest start to the latest end of
// those that compensate an amount (the 13th salary of a year after its December).
TEST_F(IntegracaoSefipTest, aTakerOfSeveralCompensationsHasOneRecord21WithTheirSum)
{
    const QStringList ordem = producaoDoTomador();
    // besides the administration's 250,75 from the 13th salary of 2009 to February: 49,00 of
    // January and February later in the month, 100,25 of the production from December to January,
    // and an entry of no amount whose period counts for nothing
    const QString gps = QStringLiteral("INSERT INTO FP_CENTRO_CUSTO_GPS (ID_EMPRESA, ID_CUSTO, DATA, SEQUENCIA, VALOR,"
                                       " PER_INICIAL, PER_FINAL) VALUES (:E, :C, :D, 0, :V, :I, :F)");
    const struct {
        ex::Centro centro;
        QDate data;
        const char* valor;
        QDate inicio, fim;
    } compensacoes[] = {
        {ex::Centro::Administracao, QDate(2010, 3, 15), "49.00", QDate(2010, 1, 1), QDate(2010, 2, 1)},
        {ex::Centro::Producao, QDate(2010, 3, 1), "100.25", QDate(2009, 12, 1), QDate(2010, 1, 1)},
        {ex::Centro::Producao, QDate(2010, 3, 20), "0", QDate(2008, 1, 1), QDate(2010, 3, 1)},
    };
    for (const auto& c : compensacoes)
        executa(gps, {{"E", ids.empresa}, {"C", ids.centros.at(c.centro)}, {"D", c.data}, {"V", s(c.valor)},
                      {"I", c.inicio}, {"F", c.fim}});
    const QStringList l = arquivoDoMes("150");
    EXPECT_EQ(tipos(l), ordem);
    ASSERT_GE(l.size(), 6);
    EXPECT_TRUE(RegistroIgual(l[5], {{1, 2, "21"},
                                     {3, 1, "1"},
                                     {4, 14, "12345678000195"},
                                     {18, 1, "1"},
                                     {19, 14, "98765432000198"},
                                     {33, 21, zeros(21)},
                                     {54, 15, "000000000040000"},   // 250,75 + 49,00 + 100,25
                                     {69, 6, "200912"},             // December 2009, before its 13th salary
                                     {75, 6, "201002"},
                                     {81, 75, zeros(75)},
                                     {156, 204, Space(204)},
                                     {360, 1, "*"}}));
}

// Under a code without service takers (115) no record 20 is written, however the cost centres
// are set up: every worker of the company, the taker's and its own, is declared once under the
// company, with blanks for the taker in its record and in its movements, the bases of all of its
// cost centres summed.
TEST_F(IntegracaoSefipTest, aCodeWithoutTakersDeclaresEveryWorkerOnceUnderTheCompany)
{
    const QStringList l = arquivoDoMes("115");
    // Bruno (administration), Ana (administration and her own cost centre), Eduardo and Carla
    EXPECT_EQ(tipos(l), (QStringList{"00", "10 12345678000195", "30 12012345672",
                                     "32 12012345672 I1", "30 12034567899", "32 12034567899 P1", "32 12034567899 O1",
                                     "30 12345678900", "30 17098765439", "32 17098765439 P1", "90"}));
    // the workers and their movements alike
    for (const QString& r : l)
        if (r.startsWith(u"30") || r.startsWith(u"32")) {
            EXPECT_EQ(r.mid(17, 15), Space(15)) << r.left(2).toStdString() << ' ' << r.mid(32, 11).toStdString();
        }
    ASSERT_GE(l.size(), 5);
    EXPECT_EQ(l[4].mid(32, 11), "12034567899");
    EXPECT_EQ(l[4].mid(167, 15), "000000000300000");
    EXPECT_EQ(l[4].mid(216, 15), "000000000300000");
}

// The program reads a CEP of 7 digits and a registration or a work book's series with a letter as
// other numbers: OK names whose they are and writes nothing; the header's contact is a name.
TEST_F(IntegracaoSefipTest, aShortCepOrALetterInANumericFieldIsNamedBeforeTheFileAndTheContactIsAName)
{
    executa("UPDATE GE_RESPONSAVEIS SET CEP = '0100100', CONTATO = 'MARIA D''ÁVILA 2ª' WHERE ID = 7");
    executa("UPDATE GE_EMPRESAS SET CEP = '8002031' WHERE ID = :E", {{"E", ids.empresa}});
    executa("UPDATE FP_FUNCIONARIO_SADE SET MATRICULA = 'MAT-8' WHERE ID = :F", {{"F", ids.pessoas.at(ex::Pessoa::Bruno)}});
    // an admission after the dismissal, as imported data may hold
    const QVariantMap bruno{{QStringLiteral("F"), ids.pessoas.at(ex::Pessoa::Bruno)}};
    const QDate admissao = valor(QStringLiteral("SELECT DATA_ADMISSAO FROM FP_FUNCIONARIO_SADE WHERE ID = :F"), bruno).toDate();
    const QDate desligamento = valor(QStringLiteral("SELECT DATA_DESLIGAMENTO FROM FP_FUNCIONARIO_SADE WHERE ID = :F"), bruno).toDate();
    ASSERT_TRUE(desligamento.isValid());
    executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_ADMISSAO = :D WHERE ID = :F",
            {{"D", desligamento.addDays(5)}, {"F", ids.pessoas.at(ex::Pessoa::Bruno)}});
    executa("UPDATE GE_PESSOAS SET SERIE_CARTEIRA = 'A12', NUMERO_CARTEIRA = '12 45' WHERE ID = (SELECT ID_PESSOAS FROM"
            " FP_FUNCIONARIO_SADE WHERE ID = :F)",
            {{"F", ids.pessoas.at(ex::Pessoa::Carla)}});
    auto codigo = [&](ex::Pessoa p) {
        return valor(QStringLiteral("SELECT CODIGO FROM FP_FUNCIONARIO_SADE WHERE ID = :F"), {{"F", ids.pessoas.at(p)}})
            .toString()
            .trimmed();
    };
    TfrmIntegracaoSEFIP* f = abreSefip();
    ASSERT_NE(f, nullptr);
    pessoas(f);
    preenche(f, "115");
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(),
              QStringList{s("Preencha corretamente os campos abaixo:\n\nCEP do responsável 0007 - JOSÉ DA SILVA.\n"
                            "CEP da empresa 0001 - EMPRESA EXEMPLO LTDA (Cadastro de Empresas, página Dados "
                            "Cadastrais, \"CEP\").\n"
                            "Número da CTPS (só dígitos) do funcionário %2 - CARLA DIAS.\n"
                            "Série da CTPS (só dígitos) do funcionário %2 - CARLA DIAS.\n"
                            "Matrícula (só dígitos) do funcionário %1 - BRUNO COSTA.\n"
                            "Admissão em %3 depois do desligamento em %4 do funcionário %1 - BRUNO COSTA.")
                              .arg(codigo(ex::Pessoa::Bruno), codigo(ex::Pessoa::Carla),
                                   desligamento.addDays(5).toString(QStringLiteral("dd/MM/yyyy")),
                                   desligamento.toString(QStringLiteral("dd/MM/yyyy")))})
        << mensagens().textos().join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(caminho("SEFIP.RE")));

    // put right, the file goes: the CEPs whole, the numbers zero-filled, the contact without its digit
    executa("UPDATE GE_RESPONSAVEIS SET CEP = '01001000' WHERE ID = 7");
    executa("UPDATE GE_EMPRESAS SET CEP = '80020310' WHERE ID = :E", {{"E", ids.empresa}});
    executa("UPDATE FP_FUNCIONARIO_SADE SET MATRICULA = '8', DATA_ADMISSAO = :D WHERE ID = :F",
            {{"D", admissao}, {"F", ids.pessoas.at(ex::Pessoa::Bruno)}});
    executa("UPDATE GE_PESSOAS SET SERIE_CARTEIRA = '12', NUMERO_CARTEIRA = '1245' WHERE ID = (SELECT ID_PESSOAS FROM"
            " FP_FUNCIONARIO_SADE WHERE ID = :F)",
            {{"F", ids.pessoas.at(ex::Pessoa::Carla)}});
    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Integração terminada com sucesso")});
    const QStringList l = linhas();
    ASSERT_EQ(tipos(l).value(8), "30 17098765439");
    // the ordinal goes with its number: no stray letter
    EXPECT_EQ(l[0].mid(99, 20), "MARIA D AVILA       ");
    EXPECT_EQ(l[0].mid(189, 8), "01001000");
    EXPECT_EQ(l[1].mid(163, 8), "80020310");
    EXPECT_EQ(l[2].mid(123, 11), "00000000008");
    EXPECT_EQ(l[8].mid(134, 12), "000124500012");
}

TEST_F(IntegracaoSefipTest, theThirteenthSalaryCoversTheYearWithoutMovementsAndKeepsTheTakersDeduction)
{
    // the 13th salary's maternity deduction of the year, and the company's data of 13 December
    insereLinhaExemplo(db(), ids, {ex::Pessoa::Carla, ex::DecimoTerceiro, ex::Centro::Producao, 7000, ex::SemValor,
                                   ex::reais(30000), ex::SemValor});
    executa("INSERT INTO FP_EMPRESAS_GPS (ID_EMPRESA, DATA, FLAG_DATA_13, VLCOOP, COMPENSACAO, PROD_FIS, PROD_JUR)"
            " VALUES (:E, '2010-12-13', '1', 0, 0, 0, 0)",
            {{"E", ids.empresa}});
    TfrmIntegracaoSEFIP* f = abreSefip();
    ASSERT_NE(f, nullptr);
    // the sample pays its 13th salary as a first instalment, ticked before the competence
    f->CheckBox1Parcela->setFocus();
    QTest::keyClick(f->CheckBox1Parcela, Qt::Key_Space);
    competencia(f, "13/2010");
    EXPECT_FALSE(f->CheckBoxMensal->isEnabled());
    EXPECT_FALSE(f->CheckBoxMensal->isChecked());
    EXPECT_FALSE(f->CheckBox1Parcela->isEnabled());
    EXPECT_TRUE(f->CheckBox2Parcela->isChecked());
    EXPECT_EQ(f->get_Periodo().Inicio, QDate(2010, 1, 1));
    EXPECT_EQ(f->get_Periodo().Fim, QDate(2010, 12, 31));
    pessoas(f);
    preenche(f, "150");
    // the 13th salary is declared (modality 1), never collected
    QTest::keyClick(f->ComboBoxModalidade, Qt::Key_Down);
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Integração terminada com sucesso")});
    const QStringList l = linhas();
    EXPECT_EQ(l.value(0).mid(291, 6), "201013");
    EXPECT_EQ(l.value(0).mid(301, 1), "1");
    // record 12 under a taker code for its deduction; Ana's 13th salary under the company itself
    // and under the taker, Carla's (her maternity deduction) under the company, with no movement
    // record
    EXPECT_EQ(tipos(l), (QStringList{"00", "10 12345678000195", "12 12345678000195", "20 12345678000195",
                                     "30 12034567899", "30 17098765439", "20 98765432000198", "30 12034567899", "90"}));
}

TEST_F(IntegracaoSefipTest, aCompanyListComparesEachCompanysCodeAndDeclaresOnlyCompaniesWithWorkers)
{
    insereFgts13RescisaoExemplo(db(), ids);
    // a company of the list without movement nor workers
    const qint64 vizinha = insereEmpresa(db(), QStringLiteral("0002"), QStringLiteral("VIZINHA LTDA"));
    executa("UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '11222333000181' WHERE ID = :E", {{"E", vizinha}});
    executa("UPDATE GE_EMPRESAS_FOLHA SET SEFIP_ID_COD_REC_FGTS = :C WHERE ID_EMPRESA = :E",
            {{"C", idHelp(db(), 201, QStringLiteral("211"))}, {"E", vizinha}});
    executa("INSERT INTO GE_FILAS (ID, NOME) VALUES (1, 'GRUPO')");
    executa("INSERT INTO GE_EMPRESAS_FILAS VALUES (1, :A)", {{"A", ids.empresa}});
    executa("INSERT INTO GE_EMPRESAS_FILAS VALUES (1, :A)", {{"A", vizinha}});

    auto* f = abre<TfrmIntegracaoSEFIP>(QStringLiteral("TfrmIntegracaoSEFIP"));
    ASSERT_NE(f, nullptr);
    f->rbSelecaoFila->setFocus();
    QTest::keyClick(f->rbSelecaoFila, Qt::Key_Space);
    f->odTreeComboBoxEmpresasFilas->setFocus();
    QTest::keyClick(f->odTreeComboBoxEmpresasFilas, Qt::Key_Down);
    ASSERT_EQ(f->EmpresasClientDataSet.size(), 2u);
    competencia(f, "03/2010");
    pessoas(f);
    // the company's own workers only: no service taker
    centros(f, {QStringLiteral("0010000001"), QString()});
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(),
              QStringList{s("Preencha corretamente os campos abaixo:\n\n"
                            "13º Sal - 1º Parcela (folha calculada na competência 03/2010).\n"
                            " Responsável pela Integrações .\nCaminho do arquivo.")});
    mensagens().limpar();
    digita(f->cbResponsaveisIntegracoes, QStringLiteral("7"));
    tecla(f, Qt::Key_Tab);
    preenche(f, "115");
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Código FGTS da Empresa/Centro de Custo\nincompatível com código FGTS "
                                                  "informado.\nEmpresa 0002 - VIZINHA LTDA")});
    EXPECT_EQ(QApplication::focusWidget(), f->ComboBoxCodigoFGTS);
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
    EXPECT_FALSE(QFile::exists(caminho("SEFIP.RE")));

    // the second company, of the same code, has no worker: no record of its own
    executa("UPDATE GE_EMPRESAS_FOLHA SET SEFIP_ID_COD_REC_FGTS = :C WHERE ID_EMPRESA = :E",
            {{"C", idHelp(db(), 201, QStringLiteral("115"))}, {"E", vizinha}});
    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Integração terminada com sucesso")});
    // the company's workers in the order of their PIS, each once, followed by its movements
    EXPECT_EQ(tipos(linhas()), (QStringList{"00", "10 12345678000195", "30 12012345672", "32 12012345672 I1",
                                            "30 12034567899", "32 12034567899 P1", "32 12034567899 O1", "30 12345678900",
                                            "30 17098765439", "32 17098765439 P1", "90"}));
    // and the whole file, byte for byte
    QFile esperado(buildpaths::sourceDir(u"/tests/xchgpak/sefip/SEFIP-lista.RE"));
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    QFile escrito(caminho("SEFIP.RE"));
    ASSERT_TRUE(escrito.open(QIODevice::ReadOnly));
    EXPECT_EQ(escrito.readAll(), esperado.readAll());
}

// What the SEFIP program refuses in the registry stops the run naming whose field it is, and the
// previous file stays: a PIS of zeros or none, a company CNPJ of zeros, a job title without CBO, a
// company without CNAE (listed with the other codes before the run).
TEST_F(IntegracaoSefipTest, aNumberOfZerosNoPisNoCboOrNoCnaeStopsTheRunAndKeepsThePreviousFile)
{
    const QString ana = QStringLiteral("ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = %1)")
                            .arg(ids.pessoas.at(ex::Pessoa::Ana));
    const QString codigoAna =
        valor(QStringLiteral("SELECT CODIGO FROM FP_FUNCIONARIO_SADE WHERE ID = :F"), {{"F", ids.pessoas.at(ex::Pessoa::Ana)}})
            .toString()
            .trimmed();
    const QString registro30 = s("Geração interrompida: Registro 30, campo %1 (Funcionário ") + codigoAna
                               + s(" - ANA  MARIA DE SÃO JOSÉ): ");
    // the job title is everyone's: it is named with every worker of the file
    const QString codigoBruno = valor(QStringLiteral("SELECT CODIGO FROM FP_FUNCIONARIO_SADE WHERE ID = :F"),
                                      {{"F", ids.pessoas.at(ex::Pessoa::Bruno)}})
                                    .toString()
                                    .trimmed();
    const std::vector<CadastroRuim> casos = {
        {"GE_PESSOAS", "PIS", ana, s("00000000000"),
         registro30.arg(s("PIS")) + s("\"00000000000\" é um número de um só dígito repetido, que não é de ninguém; corrija o cadastro.")},
        {"GE_PESSOAS", "PIS", ana, QVariant(QMetaType::fromType<QString>()),
         registro30.arg(s("PIS")) + s("não informado no cadastro; o programa do governo o exige.")},
        {"GE_EMPRESAS", "NUM_DOC", QStringLiteral("CODIGO = '0001'"), s("00000000000000"),
         s("Geração interrompida: Registro 10, campo Inscrição (Empresa 0001 - EMPRESA EXEMPLO LTDA): \"00000000000000\" é um "
           "número de um só dígito repetido, que não é de ninguém; corrija o cadastro.")},
        {"FP_CARGOS", "CBO", QStringLiteral("CODIGO = '0001'"), QVariant(QMetaType::fromType<qint64>()),
         s("Geração interrompida: Registro 30, campo CBO: não informado no cargo; o programa do governo o exige; informe o CBO "
           "de cada cargo abaixo.\nCargo 0001 - ASSISTENTE: Funcionário %1 - BRUNO COSTA, Funcionário %2 - ANA  MARIA DE SÃO "
           "JOSÉ, Funcionário 00005 - EDUARDO AUTÔNOMO, Funcionário 00003 - CARLA DIAS.")
             .arg(codigoBruno, codigoAna)},
        {"GE_EMPRESAS", "ID_CNAE", QStringLiteral("CODIGO = '0001'"), QVariant(QMetaType::fromType<qint64>()),
         s("Preencha corretamente os campos abaixo:\n\nCNAE da empresa 0001 - EMPRESA EXEMPLO LTDA (Cadastro de "
           "Empresas, página Complementos, \"C.N.A.E.\").")},
    };
    TfrmIntegracaoSEFIP* f = abreSefip();
    ASSERT_NE(f, nullptr);
    pessoas(f);
    preenche(f, "115");
    recusasSobreAnterior(f, f->bbtnOkRel, caminho("SEFIP.RE"), casos);
    // put right, the file goes
    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Integração terminada com sucesso")});
    EXPECT_EQ(linhas().size(), 11);
}

// A CNPJ of order 0000, a birth after the admission, an employee of 13, an admission after the
// competence: the run stops naming the company or the worker, the field and the dates, and the
// previous file stays. The apprentice of 14 (category 07) and the employee of 16 are written.
TEST_F(IntegracaoSefipTest, aCnpjThatDoesNotExistOrAContractTheLawForbidsStopsTheRun)
{
    const qint64 idAna = ids.pessoas.at(ex::Pessoa::Ana);
    const QString ana = QStringLiteral("ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = %1)").arg(idAna);
    const QString codigoAna =
        valor(QStringLiteral("SELECT CODIGO FROM FP_FUNCIONARIO_SADE WHERE ID = :F"), {{"F", idAna}}).toString().trimmed();
    const QString registro30 = s("Geração interrompida: Registro 30, campo %1 (Funcionário ") + codigoAna
                               + s(" - ANA  MARIA DE SÃO JOSÉ): ");
    const std::vector<CadastroRuim> casos = {
        {"GE_EMPRESAS", "NUM_DOC", QStringLiteral("CODIGO = '0001'"), s("11222333000009"),
         s("Geração interrompida: Registro 10, campo Inscrição (Empresa 0001 - EMPRESA EXEMPLO LTDA): \"11222333000009\" é um "
           "CNPJ de ordem 0000, que não existe: os estabelecimentos são numerados a partir de 0001 (a matriz); corrija o "
           "cadastro.")},
        {"GE_PESSOAS", "DATA_NASCIMENTO", ana, QDate(2009, 5, 1),
         registro30.arg(s("Data de nascimento"))
             + s("nascimento em 01/05/2009 depois da admissão em 01/02/2008; corrija as datas no cadastro.")},
        {"GE_PESSOAS", "DATA_NASCIMENTO", ana, QDate(1994, 6, 1),
         registro30.arg(s("Data de nascimento"))
             + s("admissão em 01/02/2008 aos 13 anos (nascimento em 01/06/1994): o trabalho é proibido a menores de 16 anos, "
                 "salvo na condição de aprendiz, a partir dos 14 (CF art. 7º, XXXIII); corrija as datas no cadastro, ou o "
                 "campo Categoria (01; o do aprendiz é 07) se o contrato é de aprendizagem.")},
        {"FP_FUNCIONARIO_SADE", "DATA_ADMISSAO", QStringLiteral("ID = %1").arg(idAna), QDate(2027, 3, 1),
         registro30.arg(s("Data de admissão"))
             + s("admissão em 01/03/2027, depois da competência 03/2010, que termina em 31/03/2010; corrija a data de admissão "
                 "no cadastro.")},
    };
    TfrmIntegracaoSEFIP* f = abreSefip();
    ASSERT_NE(f, nullptr);
    pessoas(f);
    preenche(f, "115");
    recusasSobreAnterior(f, f->bbtnOkRel, caminho("SEFIP.RE"), casos);

    // the apprentice of 14 within the two years an apprenticeship lasts at most (CLT art. 428 § 3)
    const struct {
        const char* categoria;
        QDate nascimento;
        QDate admissao;
    } permitidos[] = {{"07", QDate(1994, 1, 10), QDate(2008, 6, 2)}, {"01", QDate(1992, 2, 1), QDate(2008, 2, 1)}};
    for (const auto& p : permitidos) {
        SCOPED_TRACE(p.categoria);
        executa("UPDATE FP_FUNCIONARIO_SADE SET CATEGORIA_TRABALHADOR = :K, DATA_ADMISSAO = :A WHERE ID = :F",
                {{"K", idHelp(db(), 200, QString::fromLatin1(p.categoria))}, {"A", p.admissao}, {"F", idAna}});
        executa(s("UPDATE GE_PESSOAS SET DATA_NASCIMENTO = :N WHERE ") + ana, {{"N", p.nascimento}});
        mensagens().limpar();
        teclaOk(f);
        EXPECT_EQ(mensagens().textos(), QStringList{s("Integração terminada com sucesso")});
        const QStringList registros = linhas();
        const auto registroAna = std::find_if(registros.begin(), registros.end(),
                                              [](const QString& l) { return l.startsWith(u"30") && l.mid(32, 11) == u"12034567899"; });
        ASSERT_NE(registroAna, registros.end());
        EXPECT_EQ(registroAna->mid(51, 2), QString::fromLatin1(p.categoria));
        EXPECT_TRUE(registroAna->contains(p.nascimento.toString(QStringLiteral("ddMMyyyy")))) << registroAna->toStdString();
    }
}

// The category the clerk types in the salary dialog of the employee form ("Categoria SEFIP") is
// the one record 30 declares, the line in force at the competence's end: one typed for a later
// month leaves the month's as it was.
TEST_F(IntegracaoSefipTest, recordThirtyDeclaresTheCategoryTypedInTheSalaryLineInForceInTheCompetence)
{
    executa("UPDATE OR INSERT INTO FP_MOTIVO_REAJUSTE (CODIGO, DESCRICAO) VALUES ('01', 'PROMOCAO') MATCHING (CODIGO)");
    const QVariantMap carla{{QStringLiteral("F"), ids.pessoas.at(ex::Pessoa::Carla)}};
    const QString codigo = valor(s("SELECT CODIGO FROM FP_FUNCIONARIO_SADE WHERE ID = :F"), carla).toString();
    // Carla, registered as an employee (01), typed under contract of fixed term (04) from March and
    // as a director (05) from April
    const struct {
        const char* data;
        const char* categoria;
    } linhas[] = {{"01032010", "04"}, {"01042010", "05"}};
    for (const auto& c : linhas) {
        SCOPED_TRACE(c.data);
        // the employee form as the employee list opens it, on the salary page
        std::unique_ptr<QWidget> janela(CreateRegisteredForm(QStringLiteral("TfrmFuncionarioCad")));
        auto* f = qobject_cast<TfrmFuncionarioCad*>(janela.get());
        ASSERT_NE(f, nullptr);
        f->AbreFuncionario(ids.empresa, codigo, QStringLiteral("F"), TfrmFuncionarioCad::pgSalario);
        f->show();
        QApplication::processEvents();
        f->grdSalario->grade->setFocus();
        comModal([&] { QTest::keyClick(f->grdSalario->grade, Qt::Key_Insert); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmFuncionarioSADESalarioCadDlgAux*>(w);
                     ASSERT_NE(d, nullptr);
                     for (const auto& [campo, texto] : {std::pair<QLineEdit*, const char*>{d->dbdtData, c.data},
                                                        {d->cbedtMotivo, "1"},
                                                        {d->dbedtValor, "3000,00"},
                                                        {d->cbedtCategoria, c.categoria}}) {
                         digita(campo, QString::fromLatin1(texto));
                         tecla(d, Qt::Key_Tab);
                     }
                     teclaOk(d);
                     EXPECT_FALSE(d->isVisible()) << mensagens().textos().join(u'|').toStdString();
                     if (d->isVisible())
                         d->reject();
                 });
        mensagens().limpar();
        teclaOk(f);
        EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(u'|').toStdString();
    }
    // March's file declares the line of March
    const QStringList l = arquivoDoMes("115");
    const auto r = std::find_if(l.begin(), l.end(),
                                [](const QString& x) { return x.startsWith(u"30") && x.mid(32, 11) == u"17098765439"; });
    ASSERT_NE(r, l.end());
    EXPECT_EQ(r->mid(51, 2), QStringLiteral("04"));
}

// A person transferred to another company of the office after the month keeps the month's file
// of the company that paid it: March written again after ANA left for company 0002 on 30/04 is
// the file written before, her record 30 with the occupation of her salary line.
TEST_F(IntegracaoSefipTest, aTransferAfterTheMonthLeavesTheOriginsFileOfTheMonthAsItWas)
{
    const QStringList antes = arquivoDoMes("115");
    ASSERT_FALSE(antes.isEmpty());
    ASSERT_TRUE(QFile::rename(caminho("SEFIP.RE"), caminho("SEFIP-ANTES.RE")));
    const qint64 destino = insereEmpresa(db(), QStringLiteral("0002"), s("EMPRESA DO GRUPO LTDA"));
    transfere(db(), ids.pessoas.at(ex::Pessoa::Ana), destino, QStringLiteral("00001"), QDate(2010, 4, 30));
    mensagens().limpar();
    EXPECT_EQ(arquivoDoMes("115").join(u'\n').toStdString(), antes.join(u'\n').toStdString());
}

// Two persons under one PIS (another CPF, another birth) would put one's FGTS and INSS into the
// other's account; two under one CPF (another birth) would have one's pay declared as the other's:
// the run stops naming both, the previous file kept. The same person registered again (one CPF,
// one name and birth) is written.
TEST_F(IntegracaoSefipTest, twoPersonsOfOnePisOrOneCpfStopTheRunAndOnePersonRegisteredAgainIsWritten)
{
    const QString pessoaDe = QStringLiteral("WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)");
    const QVariant ana = ids.pessoas.at(ex::Pessoa::Ana), carla = ids.pessoas.at(ex::Pessoa::Carla);
    // hers, which Ana's does not share
    const QString pisCarla = valor(s("SELECT TRIM(PIS) FROM GE_PESSOAS ") + pessoaDe, {{"F", carla}}).toString();
    const QString pis = s(": pessoas diferentes com o mesmo PIS; o FGTS e o INSS de uma iriam para a conta da outra: corrija o PIS "
                          "no cadastro de quem não é o dono.");
    const QString cpf = s(": pessoas diferentes com o mesmo CPF; os rendimentos e as contribuições de uma seriam declarados como "
                          "da outra: corrija o CPF no cadastro de quem não é o dono.");
    const struct {
        const char *cpfAna, *cpfCarla;
        QString pisCarla;
        const char *nascimentoAna, *nascimentoCarla;
        QString falha;  // with the two persons' %1 name, %2 birth
    } casos[] = {
        {"11144477735", "33344455508", s("12034567899"), "1980-05-10", "1985-02-02",
         s("PIS 12034567899: %1 (CPF 11144477735, %2) e %3 (CPF 33344455508, %4)") + pis},
        {"11144477735", "11144477735", pisCarla, "1980-05-10", "1985-02-02",
         s("CPF 11144477735: %1 (%2) e %3 (%4)") + cpf},
    };
    TfrmIntegracaoSEFIP* f = abreSefip();
    ASSERT_NE(f, nullptr);
    pessoas(f);
    preenche(f, "115");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.falha.toStdString());
        executa(s("UPDATE GE_PESSOAS SET DOCUMENTO = :C, DATA_NASCIMENTO = :D ") + pessoaDe,
                {{"C", s(c.cpfAna)}, {"D", s(c.nascimentoAna)}, {"F", ana}});
        executa(s("UPDATE GE_PESSOAS SET DOCUMENTO = :C, DATA_NASCIMENTO = :D, PIS = :P ") + pessoaDe,
                {{"C", s(c.cpfCarla)}, {"D", s(c.nascimentoCarla)}, {"P", c.pisCarla}, {"F", carla}});
        arquivoAnterior(caminho("SEFIP.RE"));
        mensagens().limpar();
        teclaOk(f);
        EXPECT_EQ(mensagens().textos(),
                  QStringList{RecusaDoCadastro(c.falha.arg(nomeFuncionario(ana), nascimentoFuncionario(ana), nomeFuncionario(carla),
                                                           nascimentoFuncionario(carla)))})
            << mensagens().textos().join(u'|').toStdString();
        EXPECT_EQ(bytesDe(caminho("SEFIP.RE")), "ANTIGO\r\n");

        // the same person registered again: one CPF, one name and birth
        executa(s("UPDATE GE_PESSOAS SET DOCUMENTO = :C, NOME = (SELECT NOME FROM GE_PESSOAS ") + pessoaDe
                    + s("), DATA_NASCIMENTO = :D ") + QString(pessoaDe).replace(s(":F"), s(":K")),
                {{"C", s(c.cpfAna)}, {"D", s(c.nascimentoAna)}, {"F", ana}, {"K", carla}});
        mensagens().limpar();
        teclaOk(f);
        EXPECT_EQ(mensagens().textos(), QStringList{s("Integração terminada com sucesso")});
    }
}

// What the SEFIP program refuses, round five: no birth date, a company without street or
// district, a worker's name its cleaning leaves empty or with three equal letters in a row; the
// run stops naming whose field it is and the previous file stays. An apprentice admitted at 24 or
// more is refused unless registered with a disability (CLT art. 428), who is written.
TEST_F(IntegracaoSefipTest, noBirthNoAddressARefusedNameOrAnApprenticeOfTwentyFiveStopTheRun)
{
    const qint64 idAna = ids.pessoas.at(ex::Pessoa::Ana);
    const QString ana = QStringLiteral("ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = %1)").arg(idAna);
    const QString codigoAna =
        valor(QStringLiteral("SELECT CODIGO FROM FP_FUNCIONARIO_SADE WHERE ID = :F"), {{"F", idAna}}).toString().trimmed();
    const QString registro30 = s("Geração interrompida: Registro 30, campo %1 (Funcionário ") + codigoAna + s(" - %2): ");
    const QString nomeAna = s("ANA  MARIA DE SÃO JOSÉ");
    const QString empresa = QStringLiteral("CODIGO = '0001'");
    const std::vector<CadastroRuim> casos = {
        {"GE_PESSOAS", "DATA_NASCIMENTO", ana, QVariant(QMetaType::fromType<QDate>()),
         registro30.arg(s("Data de nascimento"), nomeAna) + s("não informada no cadastro; o programa do governo a exige.")},
        {"GE_EMPRESAS", "ENDERECO", empresa, QVariant(QMetaType::fromType<QString>()),
         s("Geração interrompida: Registro 10, campo Endereço (Empresa 0001 - EMPRESA EXEMPLO LTDA): não informado no "
           "cadastro; o programa do governo o exige.")},
        {"GE_EMPRESAS", "BAIRRO", empresa, s("  "),
         s("Geração interrompida: Registro 10, campo Bairro (Empresa 0001 - EMPRESA EXEMPLO LTDA): não informado no "
           "cadastro; o programa do governo o exige.")},
        {"GE_PESSOAS", "NOME", ana, s("3º 2ª"),
         registro30.arg(s("Nome"), s("3º 2ª")) + s("\"3º 2ª\" não tem letra que o programa aceite; corrija o nome no cadastro.")},
        {"GE_PESSOAS", "NOME", ana, s("ANA SOUZA III"),
         registro30.arg(s("Nome"), s("ANA SOUZA III"))
             + s("\"ANA SOUZA III\" tem três letras iguais seguidas (\"III\"), que o programa recusa; corrija o nome no cadastro.")},
    };
    TfrmIntegracaoSEFIP* f = abreSefip();
    ASSERT_NE(f, nullptr);
    pessoas(f);
    preenche(f, "115");
    recusasSobreAnterior(f, f->bbtnOkRel, caminho("SEFIP.RE"), casos);

    // an apprentice of 25: refused, unless disabled
    executa("UPDATE FP_FUNCIONARIO_SADE SET CATEGORIA_TRABALHADOR = :K WHERE ID = :F",
            {{"K", idHelp(db(), 200, QStringLiteral("07"))}, {"F", idAna}});
    executa(s("UPDATE GE_PESSOAS SET DATA_NASCIMENTO = '1983-01-10' WHERE ") + ana);
    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(),
              QStringList{registro30.arg(s("Data de nascimento"), nomeAna)
                          + s("admissão em 01/02/2008 aos 25 anos (nascimento em 10/01/1983): o contrato de aprendizagem é do "
                              "menor de 24 anos, salvo a pessoa com deficiência (CLT art. 428); corrija as datas no cadastro, o "
                              "campo Categoria (07; o do aprendiz é 07) se o contrato não é de aprendizagem, ou a deficiência no "
                              "cadastro da pessoa.")});
    executa(s("UPDATE GE_PESSOAS SET DEFICIENTE_FISICO = :D WHERE ") + ana, {{"D", idHelp(db(), 109, QStringLiteral("1"))}});
    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Integração terminada com sucesso")});
}

// The PIS is one person's wherever the office registered him: a worker of another company under
// Ana's PIS stops this company's own file, as does a person without CPF under it.
TEST_F(IntegracaoSefipTest, aPisSharedWithAPersonOfAnotherCompanyOrWithoutCpfStopsTheRun)
{
    const QString pessoaDe = QStringLiteral("WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)");
    const qint64 ana = ids.pessoas.at(ex::Pessoa::Ana);
    executa(s("UPDATE GE_PESSOAS SET DOCUMENTO = '11144477735' ") + pessoaDe, {{"F", ana}});
    const qint64 outra = insereFuncionario(db(), insereEmpresa(db(), QStringLiteral("0002"), QStringLiteral("OUTRA LTDA")),
                                           QStringLiteral("00001"), QStringLiteral("OUTRA PESSOA"));
    executa(s("UPDATE GE_PESSOAS SET DATA_NASCIMENTO = '1991-01-02' ") + pessoaDe, {{"F", outra}});
    const QString inicio = s("PIS 12034567899: %1 (CPF 11144477735, %2) da empresa 0001 e Funcionário 00001 - OUTRA PESSOA (")
                               .arg(nomeFuncionario(ana), nascimentoFuncionario(ana));
    const QString fim = s(", nascimento 02/01/1991) da empresa 0002: pessoas diferentes com o mesmo PIS; o FGTS e o INSS de uma "
                          "iriam para a conta da outra: corrija o PIS no cadastro de quem não é o dono.");
    const struct {
        const char* cpf;
        QString quem;
    } casos[] = {{"39053344705", s("CPF 39053344705")}, {nullptr, s("sem CPF")}};
    TfrmIntegracaoSEFIP* f = abreSefip();
    ASSERT_NE(f, nullptr);
    pessoas(f);
    preenche(f, "115");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.quem.toStdString());
        executa(s("UPDATE GE_PESSOAS SET PIS = '12034567899', DOCUMENTO = :C ") + pessoaDe,
                {{"C", c.cpf ? QVariant(s(c.cpf)) : QVariant()}, {"F", outra}});
        mensagens().limpar();
        teclaOk(f);
        EXPECT_EQ(mensagens().textos(), QStringList{RecusaDoCadastro(inicio + c.quem + fim)})
            << mensagens().textos().join(u'|').toStdString();
    }
}

TEST_F(IntegracaoSefipTest, aFileNamedOtherwiseOrThatCannotBeWrittenLeavesNothing)
{
    TfrmIntegracaoSEFIP* f = abreSefip();
    ASSERT_NE(f, nullptr);
    pessoas(f);
    preenche(f, "150", "sefip.re");
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Nome de arquivo inválido.")});
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());

    // the folder chosen is gone when the file is written
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("saida")));
    escolheArquivo(f, caminho("saida/SEFIP.RE"));
    ASSERT_TRUE(QDir(caminho("saida")).removeRecursively());
    mensagens().limpar();
    teclaOk(f);
    ASSERT_EQ(mensagens().textos().size(), 1);
    EXPECT_TRUE(mensagens().textos()[0].startsWith(s("Erro ao gravar o arquivo: ") + caminho("saida/SEFIP.RE")))
        << mensagens().textos()[0].toStdString();
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
    EXPECT_TRUE(f->bbtnCancelRel->isEnabled());
    EXPECT_TRUE(f->bbtnSelecaoDir->isEnabled());
    EXPECT_FALSE(f->ProgressBar->isVisible());
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

// A company of 5,000 workers: every one is declared once, the added ones after the sample's in the
// order of their PIS, the last of them as the layout's record 30 reads, and the trailer closes
// the file.
TEST_F(IntegracaoSefipTest, fiveThousandWorkersAreAllDeclaredInTheOrderOfTheirPis)
{
    constexpr int Novos = 4997;
    // the administration stays a service taker: under code 115 its workers go with the others
    TfrmIntegracaoSEFIP* f = abreComCincoMil(Novos);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->FuncionariosClientDataSet.size(), 5000u);
    preenche(f, "115");
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Integração terminada com sucesso")});
    const QStringList l = linhas();
    ASSERT_GE(l.size(), 5003);

    QStringList amostra, novos;
    int registros32 = 0;
    for (const QString& r : l) {
        if (r.startsWith(u"30")) {
            const QString pis = r.mid(32, 11);
            (pis.startsWith(u"19") ? novos : amostra) << pis;
        }
        registros32 += r.startsWith(u"32");
    }
    // the sample's workers first, in the order of their PIS (Bruno's INSS registration in its place)
    EXPECT_EQ(amostra, (QStringList{"12012345672", "12345678900", "17098765439"}));
    QStringList esperados;
    for (int i = 1; i <= Novos; ++i)
        esperados << PisSefipExemplo(i);
    EXPECT_EQ(novos, esperados);
    // header, company, the 5,000 workers with Bruno's dismissal and Carla's leave, trailer
    EXPECT_EQ(l.first().left(2), "00");
    EXPECT_EQ(l[1].left(2), "10");
    EXPECT_EQ(registros32, 2);
    EXPECT_EQ(l.size(), 2 + 5000 + 2 + 1);

    // the last worker, field by field: no taker, Carla's dates, work book and base of 900,00
    EXPECT_TRUE(RegistroIgual(l[l.size() - 2], {{1, 2, "30"},
                                                {3, 1, "1"},
                                                {4, 14, "12345678000195"},
                                                {18, 15, Space(15)},
                                                {33, 11, PisSefipExemplo(Novos)},
                                                {44, 8, "01082007"},
                                                {52, 2, "01"},
                                                {54, 70, b("TRABALHADOR", 70)},  // a name has no digit
                                                {124, 11, "00000004997"},
                                                {135, 12, "234567800056"},
                                                {147, 8, "01082007"},
                                                {155, 8, "31011985"},
                                                {163, 5, "04110"},
                                                {168, 15, "000000000090000"},
                                                {183, 15, zeros(15)},
                                                {198, 2, "  "},
                                                {200, 2, "  "},
                                                {202, 15, zeros(15)},
                                                {217, 15, zeros(15)},
                                                {232, 15, zeros(15)},
                                                {247, 15, zeros(15)},
                                                {262, 98, Space(98)},
                                                {360, 1, "*"}}));
    // the trailer: "90", 51 nines, blanks, "*"
    EXPECT_TRUE(RegistroIgual(l.last(), {{1, 2, "90"}, {3, 51, QString(51, u'9')}, {54, 306, Space(306)}, {360, 1, "*"}}));
}


// What the signal test's file holds before its export: last month's file.
const QByteArray ArquivoAnterior = "arquivo do mes anterior\r\n";

// The copy of this program the test below starts: the 5,000 workers' file of the month asked with
// OK on the screen over last month's, the signals read as the host reads them, and the event loop
// left to run until a signal ends it. "EXPORTANDO" on its output marks the moment OK is pressed.
TEST_F(IntegracaoSefipTest, aLargeExportOfTheSignalTestsOwnCopy)
{
    const QString arquivo = qEnvironmentVariable("FOLHA_TESTE_SEFIP_SINAL");
    if (arquivo.isEmpty() || testsupport::SinaisDoTeste() < 0)
        GTEST_SKIP() << "run by largeExportsEndOnSigtermWithinTheBoundKeepingThePreviousFile";
    TfrmIntegracaoSEFIP* f = abreComCincoMil(4997);
    ASSERT_NE(f, nullptr);
    preenche(f, "115");
    escolheArquivo(f, arquivo);
    {
        QFile anterior(arquivo);
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
        anterior.write(ArquivoAnterior);
    }
    EncerraComSinais(testsupport::SinaisDoTeste());
    // Alt+O without waiting for the click: the mnemonic clicks after the button's short animation,
    // in the event loop below, and a signal that comes before it ends the program with no export
    QTimer::singleShot(0, f, [f] {
        std::printf("EXPORTANDO\n");
        std::fflush(stdout);
        tecla(f, Qt::Key_O, Qt::AltModifier);
    });
    QApplication::exec();
}

// SIGTERM or SIGINT (a logout, Ctrl+C) at any moment of a long export: the export stops at its
// next safe point and the program ends within the signal's bound, the previous file as it was. A
// file that is there new was written before the signal, whole.
TEST(ExportacaoSinal, largeExportsEndOnSigtermWithinTheBoundKeepingThePreviousFile)
{
    constexpr int Rodadas = 4;
    // the bound: back to the event loop, else the engine shut down and the program ended there;
    // beside it the time a loaded machine takes to end a process
    constexpr int Limite = PrazoSinalMs + PrazoDesligaMotorMs + 4000;
    for (int rodada = 0; rodada < Rodadas; ++rodada) {
        const int sinal = rodada % 2 ? SIGINT : SIGTERM;
        const int espera = int(QRandomGenerator::global()->bounded(3000));
        SCOPED_TRACE(testing::Message() << "signal " << sinal << " " << espera << " ms after OK");
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("SEFIP.RE"));
        QProcess p;
        p.setProgram(QCoreApplication::applicationFilePath());
        p.setArguments({QStringLiteral("--gtest_filter=IntegracaoSefipTest.aLargeExportOfTheSignalTestsOwnCopy")});
        QProcessEnvironment env = testsupport::AmbienteDaCopia();
        env.insert(QStringLiteral("FOLHA_TESTE_SINAIS"), QStringLiteral("1"));
        env.insert(QStringLiteral("FOLHA_TESTE_SEFIP_SINAL"), arquivo);
        p.setProcessEnvironment(env);
        p.start();
        ASSERT_TRUE(p.waitForStarted());
        QByteArray saida;
        for (int i = 0; i < 6000 && !saida.contains("EXPORTANDO\n") && p.state() == QProcess::Running; ++i)
            if (p.waitForReadyRead(100))
                saida += p.readAllStandardOutput();
        if (!saida.contains("EXPORTANDO\n")) {
            p.kill();
            p.waitForFinished();
            FAIL() << "the copy did not reach OK: " << saida.constData() << p.readAllStandardError().constData();
        }
        QThread::msleep(espera);
        const QDateTime enviado = QDateTime::currentDateTime();
        ::kill(pid_t(p.processId()), sinal);
        QElapsedTimer tempo;
        tempo.start();
        const bool terminou = p.waitForFinished(Limite);
        const qint64 levou = tempo.elapsed();
        if (!terminou) {
            p.kill();
            p.waitForFinished();
        }
        saida += p.readAllStandardOutput();
        EXPECT_TRUE(terminou) << "still running " << Limite << " ms after the signal";
        EXPECT_LE(levou, Limite);
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_TRUE(p.exitCode() == 0 || p.exitCode() == 128 + sinal) << p.exitCode() << saida.constData();
        EXPECT_FALSE(saida.contains("[  FAILED  ]")) << saida.constData();
        // the old file, or the new one whole and written before the signal; nothing half made beside
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        if (bytes != ArquivoAnterior) {
            EXPECT_TRUE(bytes.startsWith("00") && bytes.mid(bytes.lastIndexOf('\n') + 1).startsWith("90"))
                << bytes.left(200).constData();
            EXPECT_LE(QFileInfo(arquivo).lastModified(), enviado);
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("SEFIP.RE")});
    }
}

// Round six: pay after the dismissal, a leave outside the contract, one bond registered twice, a
// CNPJ two companies hold stop the run naming the person or companies and the dates, the previous
// file kept; a second bond admitted later and a transfer to a company of its own CNPJ are written.
// An apprentice declared past 24 or past two years of contract (CLT arts. 428 § 3, 433) is
// refused unless disabled.
TEST_F(IntegracaoSefipTest, payAfterTheDismissalLeavesOutsideTheContractOneBondTwiceOrOneCnpjTwiceStopTheRun)
{
    const qint64 idAna = ids.pessoas.at(ex::Pessoa::Ana);
    TfrmIntegracaoSEFIP* f = abreSefip();
    ASSERT_NE(f, nullptr);
    pessoas(f);
    preenche(f, "115");
    const auto esperadas = [](const QString& falha) {
        return falha.isEmpty() ? QStringList{s("Integração terminada com sucesso")} : QStringList{RecusaDoCadastro(falha)};
    };
    const auto roda = [&] { teclaOk(f); };
    casosDoCadastro(caminho("SEFIP.RE"), CasosCadastroForaDaLei(db(), idAna, QDate(2010, 3, 1), QDate(2010, 3, 31)), roda, esperadas);
    casosDoCadastro(caminho("SEFIP.RE"), CasosCadastroLicito(db(), idAna, QDate(2010, 3, 1)), roda, esperadas);
    casosDoCadastro(caminho("SEFIP.RE"), CasosInscricaoCei(db(), idAna), roda, esperadas);
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());

    const QString ana = QStringLiteral("ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = %1)").arg(idAna);
    // record 30 names the worker by his full name
    const QString registro30 = s("Geração interrompida: Registro 30, campo %1 (")
                               + QString(nomeFuncionario(idAna)).replace(s(" - ANA"), s(" - ANA  MARIA DE SÃO JOSÉ")) + s("): ");
    executa("UPDATE FP_FUNCIONARIO_SADE SET CATEGORIA_TRABALHADOR = :K WHERE ID = :F",
            {{"K", idHelp(db(), 200, QStringLiteral("07"))}, {"F", idAna}});
    const std::vector<CadastroRuim> aprendiz = {
        {"GE_PESSOAS", "DATA_NASCIMENTO", ana, QDate(1985, 1, 10),
         registro30.arg(s("Data de nascimento"))
             + s("contrato de aprendizagem de 01/02/2008 declarado até 31/03/2010, depois de o aprendiz completar 24 anos em "
                 "10/01/2009 (nascimento em 10/01/1985): o contrato de aprendizagem se extingue nessa data, salvo a pessoa com "
                 "deficiência (CLT art. 433); registre o desligamento, o campo Categoria (07; o do aprendiz é 07) se o contrato "
                 "não é mais de aprendizagem, ou a deficiência no cadastro da pessoa.")},
        {"GE_PESSOAS", "DATA_NASCIMENTO", ana, QDate(1990, 1, 10),
         registro30.arg(s("Data de admissão"))
             + s("contrato de aprendizagem de 01/02/2008 declarado até 31/03/2010, mais de dois anos: o contrato de aprendizagem "
                 "não passa de dois anos, salvo a pessoa com deficiência (CLT art. 428, § 3º); registre o desligamento, o campo "
                 "Categoria (07; o do aprendiz é 07) se o contrato não é mais de aprendizagem, ou a deficiência no cadastro da "
                 "pessoa.")},
    };
    recusasSobreAnterior(f, f->bbtnOkRel, caminho("SEFIP.RE"), aprendiz);
}

}  // namespace
