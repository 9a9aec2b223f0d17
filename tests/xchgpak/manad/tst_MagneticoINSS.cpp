// The INSS magnetic file opened by its registered name and driven as the clerk does: a company or
// a company list, the first and last months, OK by Alt+O and the name chosen in its dialog; then
// the bytes of each company's file, written from registry and movement rows this test writes.
#include "manad/UnitArquivoMagneticoINSS.h"
#include "manad/UnitMagneticoINSS.h"

#include "UnitTreeComboEmpresas.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "sefip/UnitRegistrosSEFIP.h"
#include "support/CadastroForaDaLei.h"
#include "support/Cadastros.h"
#include "support/FormTest.h"
#include "support/FormNaTela.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace testsupport;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The file's bytes from its lines: ISO 8859-1, CR LF after every line, the last included.
QByteArray bytes(const QStringList& linhas)
{
    QByteArray b;
    for (const QString& l : linhas)
        b += l.toLatin1() + "\r\n";
    return b;
}

QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Equal bytes; else the lines of both, so that the first line that differs shows.
testing::AssertionResult mesmosBytes(const QByteArray& escrito, const QByteArray& esperado)
{
    if (escrito == esperado)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "written:\n" << escrito.toStdString() << "\nexpected:\n" << esperado.toStdString();
}

// The bakery of March and April 2010: Ana (employee, production) with her advance, two monthly
// payrolls and her job title; Bruno dismissed on 15 March without movement nor birth date; Diana
// dismissed in 2009; the partner Carlos paid without cost centre; the accountant's office.
const QStringList Padaria = {
    s("0000|PADARIA BOM PÃO LTDA|11222333000181||||SP|110042490114|3550308|12345||1|01032010|30042010|003|61|0"),
    s("0001|0"),
    s("0050|ESCRITÓRIO CONTÁBIL LTDA|33000167000101||1SP123456|01032010|30042010|RUA DAS FLORES|100||CENTRO|01001000|SP|||"
      "1133334444||contato@escritorio.com.br"),
    s("0100|FOLHA SISTEMAS LTDA|DIRETOR|01032010|30042010|04252011000110||1140041234|1140041234|suporte@folha.com.br"),
    s("0990|5"),
    s("K001|0"),
    s("K050|11222333000181|02022009|F00001|52998224725|12056428476|01|ANA MARIA SOUZA|10051980|02022009||1|||"),
    s("K050|11222333000181|01062005|F00002||12098765438|01|BRUNO LIMA|20081975|01062005|15032010|1|||"),
    s("K050|11222333000181|01012005|S00001|11144477735|17012345673|11|CARLOS ALBERTO SOCIO||01012005||1|||"),
    s("K100|01032010|0000000000|11222333000181|PADARIA BOM PÃO LTDA|"),
    s("K100|01032010|0000000001|11222333000181|PRODUCAO|"),
    s("K150|11222333000181|01032010|0001|SALÁRIO"),
    s("K150|11222333000181|01032010|0002|PRÓ-LABORE"),
    s("K150|11222333000181|01032010|0003|HORAS EXTRAS  50%"),
    s("K150|11222333000181|01032010|0101|INSS"),
    s("K150|11222333000181|01032010|0102|INSS SÓCIOS"),
    s("K150|11222333000181|01032010|0201|IRRF"),
    s("K150|11222333000181|01032010|0901|TOTAL DE PROVENTOS"),
    s("K250|11222333000181|1|0000000001|F00001|032010|05042010|521110||VENDEDORA|1|0|1735,50|1950,00"),
    s("K250|11222333000181|1|0000000001|F00001|042010|05052010|521110||VENDEDORA|1|0|0,00|1800,00"),
    s("K250|11222333000181|1|0000000000|S00001|032010|05042010||||0|0|0,00|3000,00"),
    s("K300|11222333000181|1|0000000001|F00001|032010|0001|1800,00|P|1|1"),
    s("K300|11222333000181|1|0000000001|F00001|032010|0003|150,00|P|1|1"),
    s("K300|11222333000181|1|0000000001|F00001|032010|0101|214,50|D|2|3"),
    s("K300|11222333000181|1|0000000001|F00001|032010|0201|20,00|D|2|3"),
    s("K300|11222333000181|1|0000000001|F00001|032010|0901|1950,00|O|2|3"),
    s("K300|11222333000181|1|0000000001|F00001|042010|0001|1800,00|P|1|1"),
    s("K300|11222333000181|1|0000000001|F00001|042010|0101|198,00|D|2|3"),
    s("K300|11222333000181|1|0000000000|S00001|032010|0002|3000,00|P|2|1"),
    s("K300|11222333000181|1|0000000000|S00001|032010|0102|330,00|D|2|3"),
    s("K990|26"),
    s("9001|0"),
    s("9900|0000|1"),
    s("9900|0001|1"),
    s("9900|0050|1"),
    s("9900|0100|1"),
    s("9900|0990|1"),
    s("9900|K001|1"),
    s("9900|K050|3"),
    s("9900|K100|2"),
    s("9900|K150|7"),
    s("9900|K250|3"),
    s("9900|K300|9"),
    s("9900|K990|1"),
    s("9900|9001|1"),
    s("9900|9900|16"),
    s("9900|9990|1"),
    s("9900|9999|1"),
    s("9990|19"),
    s("9999|50"),
};

// The neighbour from March to December 2010: one employee, no movement, no accountant.
const QStringList Vizinha = {
    s("0000|VIZINHA LTDA|11444777000161|||||||||1|01032010|31122010|003|61|0"),
    s("0001|0"),
    s("0100|FOLHA SISTEMAS LTDA|DIRETOR|01032010|31122010|04252011000110||1140041234|1140041234|suporte@folha.com.br"),
    s("0990|4"),
    s("K001|1"),
    s("K050|11444777000161|01022010|F00001||12034567899|01|ELISA COSTA|15011990|01022010||1|||"),
    s("K990|3"),
    s("9001|0"),
    s("9900|0000|1"),
    s("9900|0001|1"),
    s("9900|0100|1"),
    s("9900|0990|1"),
    s("9900|K001|1"),
    s("9900|K050|1"),
    s("9900|K990|1"),
    s("9900|9001|1"),
    s("9900|9900|11"),
    s("9900|9990|1"),
    s("9900|9999|1"),
    s("9990|14"),
    s("9999|21"),
};

class MagneticoInssTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        RegistroMaquina()->setValue(ChaveCnpjFornecedorSEFIP(), QStringLiteral("04.252.011/0001-10"));
        RegistroMaquina()->setValue(ChaveNomeFornecedorMagneticoINSS(), QStringLiteral("FOLHA SISTEMAS LTDA"));
        RegistroMaquina()->setValue(ChaveTelefoneFornecedorMagneticoINSS(), QStringLiteral("1140041234"));
        RegistroMaquina()->setValue(ChaveEmailFornecedorMagneticoINSS(), QStringLiteral("suporte@folha.com.br"));
        padaria = inserePadaria();
    }

    qint64 evento(const char* codigo, const char* descricao, const char* classe, int sistema = 0)
    {
        const qint64 id = insereEvento(db(), QString::fromLatin1(codigo), s(descricao));
        executa("UPDATE FP_EVENTOS SET CLASSE = :C WHERE ID = :E", {{"C", QString::fromLatin1(classe)}, {"E", id}});
        if (sistema)
            executa("INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO, UNICO)"
                    " SELECT CODIGO, :E, UNICO FROM FP_EVENTOS_SISTEMA WHERE CODIGO = :S",
                    {{"E", id}, {"S", sistema}});
        return id;
    }

    // An insured person of the company with the person's name, documents and birth.
    qint64 pessoa(qint64 empresa, const char* codigo, const char* tipoSade, QDate admissao, const char* nome,
                  const char* categoria, QVariant cpf = {}, QVariant pis = {}, QVariant nascimento = {})
    {
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = QString::fromLatin1(codigo);
        n.tipoSade = QString::fromLatin1(tipoSade);
        n.admissao = admissao;
        n.nomeRed = s(nome).left(30);
        const qint64 id = insereFuncionario(db(), n);
        executa("UPDATE GE_PESSOAS SET NOME = :N, DOCUMENTO = :C, PIS = :P, DATA_NASCIMENTO = :D"
                " WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)",
                {{"N", s(nome)}, {"C", cpf}, {"P", pis}, {"D", nascimento}, {"F", id}});
        executa("UPDATE FP_FUNCIONARIO_SADE SET CATEGORIA_TRABALHADOR = :K WHERE ID = :F",
                {{"K", idHelp(db(), 200, QString::fromLatin1(categoria))}, {"F", id}});
        return id;
    }

    qint64 movimento(qint64 pessoa, int tipo, QDate referencia, QDate pagamento, const char* complemento = "N")
    {
        const qint64 id = valor("SELECT GEN_ID(GEN_FP_MOVIMENTO_ID, 1) FROM RDB$DATABASE").toLongLong();
        executa("INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, DATAPAGAMENTO)"
                " VALUES (:ID, :F, :T, '1', :C, :R, :P)",
                {{"ID", id}, {"F", pessoa}, {"T", tipo}, {"C", QString::fromLatin1(complemento)}, {"R", referencia},
                 {"P", pagamento}});
        return id;
    }

    void linha(qint64 movimento, QVariant centro, qint64 evento, const char* valor, const char* base = nullptr)
    {
        executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, VALOR, VALOR_BASE)"
                " VALUES (:M, :C, :E, :V, :B)",
                {{"M", movimento}, {"C", centro}, {"E", evento}, {"V", QString::fromLatin1(valor)},
                 {"B", base ? QVariant(QString::fromLatin1(base)) : QVariant()}});
    }

    qint64 inserePadaria()
    {
        const qint64 empresa = insereEmpresa(db(), QStringLiteral("0001"), s("PADARIA BOM PÃO LTDA"));
        executa("UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '11222333000181', INSC_EST = '110042490114',"
                " INSC_MUN = '12345', ID_CIDADE = (SELECT ID FROM GE_CIDADES WHERE CODIGO = '3550308') WHERE ID = :E",
                {{"E", empresa}});
        executa("INSERT INTO GE_RESPONSAVEIS (ID, CODIGO, NOME, TIPO_DOC, NUM_DOC, CRC, ENDERECO, NUMERO, BAIRRO, CEP,"
                " ID_MUNICIPIO, DDD, TELEFONE, E_MAIL, CONTADOR) VALUES (1, '0001', :N, '3', '33000167000101', ' 1SP123456 ',"
                " 'RUA DAS FLORES', '100', 'CENTRO', '01001-000', (SELECT ID FROM GE_CIDADES WHERE CODIGO = '3550308'),"
                " '11', '3333-4444', 'contato@escritorio.com.br', 'S')",
                {{"N", s("ESCRITÓRIO CONTÁBIL LTDA")}});
        executa("UPDATE GE_EMPRESAS_FOLHA SET ID_RESP_EMPRESAS = 1 WHERE ID_EMPRESA = :E", {{"E", empresa}});
        const qint64 producao = insereCentroCusto(db(), empresa, QStringLiteral("0000000001"), QStringLiteral("PRODUCAO"));

        const qint64 salario = evento("0001", "SALÁRIO", "1", 50);
        const qint64 prolabore = evento("0002", "PRÓ-LABORE", "1", 200);
        const qint64 extras = evento("0003", "HORAS EXTRAS | 50%", "1");
        const qint64 adiantamento = evento("0010", "ADIANTAMENTO SALARIAL", "1", 600);
        const qint64 inss = evento("0101", "INSS", "2", 900);
        const qint64 inssSocios = evento("0102", "INSS SÓCIOS", "2", 5400);
        const qint64 irrf = evento("0201", "IRRF", "2", 800);
        const qint64 total = evento("0901", "TOTAL DE PROVENTOS", "3", 4500);
        for (const auto& [composto, parte] : {std::pair{inss, salario}, {inss, extras}, {irrf, salario}, {irrf, extras},
                                              {inssSocios, prolabore}})
            executa("INSERT INTO FP_EVENTOS_COMPOSICAO (ID_EVENTOS, ID_EVENTOS_COMPOSICAO, SINAL) VALUES (:A, :B, 1)",
                    {{"A", composto}, {"B", parte}});

        const qint64 ana = pessoa(empresa, "00001", "0", QDate(2009, 2, 2), "ANA MARIA SOUZA", "01", "52998224725",
                                  "12056428476", QDate(1980, 5, 10));
        executa("UPDATE FP_FUNCIONARIO_SADE SET DEPENDENTE_IR = 1, ID_CENTRO_CUSTO = :C WHERE ID = :F",
                {{"C", producao}, {"F", ana}});
        executa("INSERT INTO FP_CARGOS (ID, CODIGO, NOME, CBO) SELECT GEN_ID(GEN_FP_CARGOS_ID, 1), '0001', 'VENDEDORA', ID"
                " FROM FP_CBO WHERE CODIGO = '521110'");
        executa("INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, VALOR, ID_TIPO_SALARIO, ID_CARGO)"
                " SELECT :F, '2009-02-02', 1800, :T, ID FROM FP_CARGOS WHERE CODIGO = '0001'",
                {{"F", ana}, {"T", idHelp(db(), 5, QStringLiteral("1"))}});
        const qint64 bruno = pessoa(empresa, "00002", "0", QDate(2005, 6, 1), "BRUNO LIMA", "01", {}, s("12098765438"),
                                    QDate(1975, 8, 20));
        executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2010-03-15' WHERE ID = :F", {{"F", bruno}});
        const qint64 diana = pessoa(empresa, "00003", "0", QDate(2005, 6, 1), "DIANA ROCHA", "01");
        executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2009-12-31' WHERE ID = :F", {{"F", diana}});
        const qint64 carlos = pessoa(empresa, "00001", "1", QDate(2005, 1, 1), "CARLOS ALBERTO SOCIO", "11", "11144477735",
                                     s("17012345673"));

        // the advance is deducted by the monthly payroll: no payroll of its own
        linha(movimento(ana, 1089, QDate(2010, 3, 1), QDate(2010, 3, 20)), producao, adiantamento, "720.00");
        const qint64 marco = movimento(ana, 1090, QDate(2010, 3, 1), QDate(2010, 4, 5));
        linha(marco, producao, salario, "1800.00");
        linha(marco, producao, extras, "150.00");
        linha(marco, producao, inss, "214.50", "1950.00");
        linha(marco, producao, irrf, "20.00", "1735.50");
        linha(marco, producao, total, "1950.00");
        const qint64 abril = movimento(ana, 1090, QDate(2010, 4, 1), QDate(2010, 5, 5));
        linha(abril, producao, salario, "1800.00");
        linha(abril, producao, inss, "198.00", "1800.00");
        const qint64 socio = movimento(carlos, 1090, QDate(2010, 3, 1), QDate(2010, 4, 5));
        linha(socio, QVariant(), prolabore, "3000.00");
        linha(socio, QVariant(), inssSocios, "330.00", "3000.00");
        // May is outside the period
        linha(movimento(ana, 1090, QDate(2010, 5, 1), QDate(2010, 6, 5)), producao, salario, "1800.00");
        return empresa;
    }

    // A change of the registry (sql, undone by certo) that leaves the company's file unwritten:
    // the run's message names the company and says the refusal; no file.
    struct Recusa {
        const char* sql;
        const char* certo;
        const char* mensagem;
    };
    template <size_t N>
    void recusas(const Recusa (&casos)[N])
    {
        for (const Recusa& c : casos) {
            SCOPED_TRACE(c.sql);
            executa(QString::fromUtf8(c.sql));
            TfrmMagneticoINSS* f = abreMagnetico(false, QDate(2010, 3, 1), QDate(2010, 4, 1));
            ASSERT_NE(f, nullptr);
            escolheArquivoDialogo(f, f->bbtnSelecaoDir, pasta.filePath(QStringLiteral("M0001.txt")));
            mensagens().limpar();
            teclaOk(f);
            EXPECT_EQ(mensagens().textos(), QStringList{s("Integração terminada com falha. Arquivos não gerados:\n\n"
                                                          "Empresa 0001 - PADARIA BOM PÃO LTDA: Geração interrompida: ") +
                                                        s(c.mensagem)});
            EXPECT_TRUE(arquivos().isEmpty());
            f->close();
            executa(QString::fromUtf8(c.certo));
        }
    }

    qint64 insereVizinha()
    {
        const qint64 empresa = insereEmpresa(db(), QStringLiteral("0002"), QStringLiteral("VIZINHA LTDA"));
        executa("UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '11444777000161' WHERE ID = :E", {{"E", empresa}});
        pessoa(empresa, "00001", "0", QDate(2010, 2, 1), "ELISA COSTA", "01", {}, s("12034567899"), QDate(1990, 1, 15));
        return empresa;
    }

    // The companies as a list of that number, chosen by typing it.
    void fila(const std::vector<qint64>& empresas)
    {
        executa("INSERT INTO GE_FILAS (ID, NOME) VALUES (1, 'GRUPO')");
        for (qint64 e : empresas)
            executa("INSERT INTO GE_EMPRESAS_FILAS VALUES (1, :E)", {{"E", e}});
    }

    // The form by its name, the company (or the list) typed and left with Tab, the months set.
    TfrmMagneticoINSS* abreMagnetico(bool porFila, QDate inicio, QDate fim)
    {
        auto* f = abre<TfrmMagneticoINSS>(QStringLiteral("TfrmMagneticoINSS"));
        EXPECT_NE(f, nullptr);
        if (!f)
            return nullptr;
        if (porFila) {
            f->rbSelecaoFila->setFocus();
            QTest::keyClick(f->rbSelecaoFila, Qt::Key_Space);
        }
        // the company's code, or the list's number
        digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
        tecla(f, Qt::Key_Tab);
        f->DateTimePicker->setDate(inicio);
        f->fimPeriodo->setDate(fim);
        return f;
    }

    // OK by Alt+O with no name chosen yet: the dialog it opens gets the answer (a path, or "" to
    // cancel); the name it proposed is returned.
    QString okComDialogo(TfrmMagneticoINSS* f, const std::function<QString(const QString& proposto)>& resposta)
    {
        QString proposto;
        comModal([&] { teclaOk(f); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<QFileDialog*>(w);
                     ASSERT_NE(d, nullptr);
                     auto* nome = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                     ASSERT_NE(nome, nullptr);
                     proposto = nome->text();
                     preencheDialogoArquivo(w, resposta(proposto));
                 });
        QApplication::setActiveWindow(f);
        return proposto;
    }

    QStringList arquivos() const { return QDir(pasta.path()).entryList(QDir::Files); }

    QTemporaryDir pasta;
    qint64 padaria = -1;
};

TEST_F(MagneticoInssTest, oneCompanyGetsOneFileUnderTheProposedNameByteForByte)
{
    TfrmMagneticoINSS* f = abreMagnetico(false, QDate(2010, 3, 10), QDate(2010, 4, 1));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), s("Magnético INSS"));
    EXPECT_EQ(f->Label1->text(), QStringLiteral("Período Inicial"));
    EXPECT_EQ(f->Label2->text(), QStringLiteral("Período Final"));
    EXPECT_EQ(f->lblNomeArquivoExportacao->text(), QStringLiteral("Nome do Arquivo"));
    EXPECT_FALSE(f->edtCaminho->isVisible());
    // the month by its name, "junho/2026"
    EXPECT_EQ(f->fimPeriodo->text(), vcl::MonthEdit::format(f->fimPeriodo->date()));
    testsupport::GuardaImagem(f, QStringLiteral("magnetico-inss-form.png"));
    EXPECT_LE(f->width(), 1024);
    EXPECT_LE(f->height(), 768);

    QString escolhido;
    const QString proposto = okComDialogo(f, [&](const QString& nome) {
        escolhido = QDir(pasta.path()).filePath(QFileInfo(nome).fileName());
        return escolhido;
    });
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^M0001\\d{6}\\.txt$")).match(QFileInfo(proposto).fileName()).hasMatch())
        << proposto.toStdString();
    EXPECT_EQ(mensagens().textos(), QStringList{s("Integração terminada com sucesso.")});
    EXPECT_EQ(arquivos(), QStringList{QFileInfo(escolhido).fileName()});
    EXPECT_TRUE(mesmosBytes(le(escolhido), bytes(Padaria)));
}

// Two persons under one PIS (NIT), of different CPFs and births, leave the company without its
// file, both named; the same person under two contracts (one CPF, one name and birth) is written.
TEST_F(MagneticoInssTest, twoPersonsOfOnePisLeaveNoFileAndOnePersonReadmittedIsWritten)
{
    executa("UPDATE GE_PESSOAS SET PIS = '12056428476', DOCUMENTO = '33344455508' WHERE NOME = 'BRUNO LIMA'");
    const QVariant bruno = valor("SELECT ID FROM GE_PESSOAS WHERE NOME = 'BRUNO LIMA'");
    const QVariant nascimento = valor("SELECT DATA_NASCIMENTO FROM GE_PESSOAS WHERE ID = :P", {{"P", bruno}});
    const QDate nascimentoAna = valor("SELECT DATA_NASCIMENTO FROM GE_PESSOAS WHERE NOME = 'ANA MARIA SOUZA'").toDate();
    const QString recusa = s("Integração terminada com falha. Arquivos não gerados:\n\nEmpresa 0001 - PADARIA BOM PÃO LTDA: ")
                           + RecusaDoCadastro(s("PIS 12056428476: Funcionário 00001 - ANA MARIA SOUZA (CPF 52998224725, nascimento %1) e "
                                                "Funcionário 00002 - BRUNO LIMA (CPF 33344455508, nascimento %2): pessoas diferentes com "
                                                "o mesmo PIS; o FGTS e o INSS de uma iriam para a conta da outra: corrija o PIS no "
                                                "cadastro de quem não é o dono.")
                                                  .arg(nascimentoAna.toString(QStringLiteral("dd/MM/yyyy")),
                                                       nascimento.toDate().toString(QStringLiteral("dd/MM/yyyy"))));
    // the same person: one CPF, one name and birth
    const struct {
        const char *cpf, *nome;
        QVariant nascimento;
        QStringList mensagens;
    } casos[] = {{"33344455508", "BRUNO LIMA", nascimento, {recusa}},
                 {"52998224725", "ANA MARIA SOUZA", nascimentoAna, {s("Integração terminada com sucesso.")}}};
    for (const auto& [cpf, nome, nasc, mensagens_] : casos) {
        SCOPED_TRACE(cpf);
        executa("UPDATE GE_PESSOAS SET DOCUMENTO = :C, NOME = :N, DATA_NASCIMENTO = :D WHERE ID = :P",
                {{"C", s(cpf)}, {"N", s(nome)}, {"D", nasc}, {"P", bruno}});
        TfrmMagneticoINSS* f = abreMagnetico(false, QDate(2010, 3, 1), QDate(2010, 4, 1));
        ASSERT_NE(f, nullptr);
        escolheArquivoDialogo(f, f->bbtnSelecaoDir, pasta.filePath(QStringLiteral("M0001.txt")));
        mensagens().limpar();
        teclaOk(f);
        EXPECT_EQ(mensagens().textos(), mensagens_);
        EXPECT_EQ(QFile::exists(pasta.filePath(QStringLiteral("M0001.txt"))), mensagens_ != QStringList{recusa});
        f->close();
        QFile::remove(pasta.filePath(QStringLiteral("M0001.txt")));
    }
}

// Round six: pay after the dismissal, a leave outside the contract, one bond registered twice, a
// CNPJ two companies hold leave the company without its file, named with the person or companies
// and the dates; a second bond admitted later and a transfer to a company of its own CNPJ are
// written. An apprentice declared past 24 or past two years of contract is refused unless disabled.
TEST_F(MagneticoInssTest, payAfterTheDismissalLeavesOutsideTheContractOneBondTwiceOrOneCnpjTwiceLeaveNoFile)
{
    const qint64 ana = valor("SELECT F.ID FROM FP_FUNCIONARIO_SADE F JOIN GE_PESSOAS P ON P.ID = F.ID_PESSOAS"
                             " WHERE P.NOME = 'ANA MARIA SOUZA'")
                           .toLongLong();
    const QString falhou = s("Integração terminada com falha. Arquivos não gerados:\n\nEmpresa 0001 - PADARIA BOM PÃO LTDA: ");
    // the file of the months, its bytes (none when not written)
    const auto gera = [&] {
        TfrmMagneticoINSS* f = abreMagnetico(false, QDate(2010, 3, 1), QDate(2010, 4, 1));
        EXPECT_NE(f, nullptr);
        if (!f)
            return QByteArray();
        escolheArquivoDialogo(f, f->bbtnSelecaoDir, pasta.filePath(QStringLiteral("M0001.txt")));
        mensagens().limpar();
        teclaOk(f);
        f->close();
        QFile arquivo(pasta.filePath(QStringLiteral("M0001.txt")));
        const QByteArray bytes = arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
        arquivo.close();
        QFile::remove(pasta.filePath(QStringLiteral("M0001.txt")));
        return bytes;
    };
    const QByteArray limpo = gera();
    const auto roda = [&](const CasoCadastro& c) {
        SCOPED_TRACE(c.nome);
        c.planta();
        const QByteArray bytes = gera();
        c.desfaz();
        if (c.doCampo) {
            ASSERT_EQ(mensagens().textos().size(), 1);
            EXPECT_TRUE(mensagens().textos().front().contains(c.falha)) << mensagens().textos().front().toStdString();
        } else {
            EXPECT_EQ(mensagens().textos(), QStringList{c.falha.isEmpty() ? s("Integração terminada com sucesso.")
                                                                          : falhou + RecusaDoCadastro(c.falha)});
        }
        EXPECT_EQ(bytes.isEmpty(), !c.falha.isEmpty());
        if (c.comoLimpo) {
            EXPECT_EQ(bytes, limpo);
        }
    };
    for (const CasoCadastro& c : CasosCadastroForaDaLei(db(), ana, QDate(2010, 3, 1), QDate(2010, 4, 30)))
        roda(c);
    for (const CasoCadastro& c : CasosCadastroLicito(db(), ana, QDate(2010, 3, 1)))
        roda(c);
    for (const CasoCadastro& c : CasosInscricaoCei(db(), ana))
        roda(c);

    // an apprentice admitted at 23 on 02/02/2009, past 24 in the file's months; one admitted at
    // 18 on 02/02/2007, past two years
    const QString k050 = s("Registro K050, campo %1 (Funcionário 00001 - ANA MARIA SOUZA): contrato de aprendizagem de %2 "
                           "declarado até 30/04/2010, ");
    const QString corrija = s("registre o desligamento, o campo Categoria (07; o do aprendiz é 07) se o contrato não é mais de "
                              "aprendizagem, ou a deficiência no cadastro da pessoa.");
    const QString categoria = s("UPDATE FP_FUNCIONARIO_SADE SET CATEGORIA_TRABALHADOR = (SELECT ID FROM GE_HELP WHERE CHAVE = 200"
                                " AND CODIGO = '%1') WHERE ID_PESSOAS = (SELECT ID FROM GE_PESSOAS WHERE NOME = 'ANA MARIA SOUZA')");
    executa(categoria.arg(s("07")));
    const Recusa casos[] = {
        {"UPDATE GE_PESSOAS SET DATA_NASCIMENTO = '1985-05-10' WHERE NOME = 'ANA MARIA SOUZA'",
         "UPDATE GE_PESSOAS SET DATA_NASCIMENTO = '1980-05-10' WHERE NOME = 'ANA MARIA SOUZA'",
         ""},
        {"UPDATE FP_FUNCIONARIO_SADE SET DATA_ADMISSAO = '2007-02-02' WHERE ID_PESSOAS = (SELECT ID FROM GE_PESSOAS WHERE NOME = "
         "'ANA MARIA SOUZA')",
         "UPDATE FP_FUNCIONARIO_SADE SET DATA_ADMISSAO = '2009-02-02' WHERE ID_PESSOAS = (SELECT ID FROM GE_PESSOAS WHERE NOME = "
         "'ANA MARIA SOUZA')",
         ""},
    };
    const QString esperadas[] = {
        k050.arg(s("Data de nascimento"), s("02/02/2009"))
            + s("depois de o aprendiz completar 24 anos em 10/05/2009 (nascimento em 10/05/1985): o contrato de aprendizagem se "
                "extingue nessa data, salvo a pessoa com deficiência (CLT art. 433); ")
            + corrija,
        k050.arg(s("Data de admissão"), s("02/02/2007"))
            + s("mais de dois anos: o contrato de aprendizagem não passa de dois anos, salvo a pessoa com deficiência (CLT art. 428, "
                "§ 3º); ")
            + corrija,
    };
    for (size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].sql);
        executa(s("UPDATE GE_PESSOAS SET DATA_NASCIMENTO = '1989-01-10' WHERE NOME = 'ANA MARIA SOUZA'"));
        executa(QString::fromUtf8(casos[i].sql));
        TfrmMagneticoINSS* f = abreMagnetico(false, QDate(2010, 3, 1), QDate(2010, 4, 1));
        ASSERT_NE(f, nullptr);
        escolheArquivoDialogo(f, f->bbtnSelecaoDir, pasta.filePath(QStringLiteral("M0001.txt")));
        mensagens().limpar();
        teclaOk(f);
        EXPECT_EQ(mensagens().textos(), QStringList{falhou + s("Geração interrompida: ") + esperadas[i]});
        EXPECT_TRUE(arquivos().isEmpty());
        f->close();
        executa(QString::fromUtf8(casos[i].certo));
    }
    executa(categoria.arg(s("01")));
    executa(s("UPDATE GE_PESSOAS SET DATA_NASCIMENTO = '1980-05-10' WHERE NOME = 'ANA MARIA SOUZA'"));
}

// The layout takes text in ISO 8859-1 as it is, case, accents and the ordinal sign included; only a
// "|" or a control character would break its field or its line.
TEST_F(MagneticoInssTest, aNameGoesAsTypedAndALineBreakInItBecomesABlank)
{
    executa("UPDATE GE_PESSOAS SET NOME = :N WHERE NOME = 'ANA MARIA SOUZA'", {{"N", s("João  da Conceição nº 5\r\nfilho")}});
    TfrmMagneticoINSS* f = abreMagnetico(false, QDate(2010, 3, 10), QDate(2010, 4, 1));
    ASSERT_NE(f, nullptr);
    QString escolhido;
    okComDialogo(f, [&](const QString& nome) {
        escolhido = QDir(pasta.path()).filePath(QFileInfo(nome).fileName());
        return escolhido;
    });
    EXPECT_EQ(mensagens().textos(), QStringList{s("Integração terminada com sucesso.")});
    QStringList esperado = Padaria;
    esperado.replaceInStrings(s("|ANA MARIA SOUZA|"), s("|João  da Conceição nº 5  filho|"));
    EXPECT_TRUE(mesmosBytes(le(escolhido), bytes(esperado)));
}

TEST_F(MagneticoInssTest, twoCompaniesGetTwoFilesInTheFolderEachWithItsOwnCounts)
{
    const qint64 vizinha = insereVizinha();
    fila({padaria, vizinha});
    TfrmMagneticoINSS* f = abreMagnetico(true, QDate(2010, 3, 1), QDate(2010, 12, 1));
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->EmpresasClientDataSet.size(), 2u);
    escolheArquivoDialogo(f, f->bbtnSelecaoDir, pasta.path());
    EXPECT_EQ(f->edtArquivo->text(), s("Vários Arquivos"));
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Integração terminada com sucesso.")});

    const QStringList nomes = arquivos();
    ASSERT_EQ(nomes.size(), 2);
    const QRegularExpression nome(QStringLiteral("^M(0001|0002)\\d{6}\\.txt$"));
    for (const QString& n : nomes)
        EXPECT_TRUE(nome.match(n).hasMatch()) << n.toStdString();
    // December as the last month ends the period on the 31st
    const QByteArray primeiro = le(pasta.filePath(nomes[0]));
    const QList<QByteArray> linhas = primeiro.trimmed().split('\n');
    EXPECT_TRUE(linhas.front().contains("|01032010|31122010|"));
    EXPECT_EQ(linhas.back(), "9999|" + QByteArray::number(linhas.size()));
    EXPECT_TRUE(mesmosBytes(le(pasta.filePath(nomes[1])), bytes(Vizinha)));
}

TEST_F(MagneticoInssTest, okWithoutACompanyOrWithTheNameCancelledWritesNothing)
{
    auto* f = abre<TfrmMagneticoINSS>(QStringLiteral("TfrmMagneticoINSS"));
    ASSERT_NE(f, nullptr);
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Preencha corretamente os campos abaixo:\n\nEmpresa.")});
    EXPECT_EQ(QApplication::focusWidget(), f->ComboEditSelecaoEmpresaFila);
    mensagens().limpar();
    f->rbSelecaoFila->setFocus();
    QTest::keyClick(f->rbSelecaoFila, Qt::Key_Space);
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Preencha corretamente os campos abaixo:\n\nFila.")});
    mensagens().limpar();

    // the company chosen, the name's dialog cancelled: the run stops there
    f->rbSelecaoEmpresa->setFocus();
    QTest::keyClick(f->rbSelecaoEmpresa, Qt::Key_Space);
    digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
    tecla(f, Qt::Key_Tab);
    okComDialogo(f, [](const QString&) { return QString(); });
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(f->edtArquivo->text().isEmpty());
    EXPECT_TRUE(arquivos().isEmpty());
}

TEST_F(MagneticoInssTest, aFailingRecordLeavesThatCompanysPreviousFileAsItWasAndSaysSo)
{
    const QString caminho = pasta.filePath(QStringLiteral("M0001.txt"));
    {
        QFile antigo(caminho);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("anterior");
    }
    executa("DROP PROCEDURE MAGNETICO_INSS_K250");
    TfrmMagneticoINSS* f = abreMagnetico(false, QDate(2010, 3, 1), QDate(2010, 4, 1));
    ASSERT_NE(f, nullptr);
    mensagens().responder(mbYes);  // replacing the previous file
    escolheArquivoDialogo(f, f->bbtnSelecaoDir, caminho);
    mensagens().limpar();
    teclaOk(f);
    const QStringList textos = mensagens().textos();
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos.front().startsWith(s("Integração terminada com falha. Arquivos não gerados:\n\n"
                                            "Empresa 0001 - PADARIA BOM PÃO LTDA: ")))
        << textos.front().toStdString();
    EXPECT_TRUE(textos.front().contains(QStringLiteral("MAGNETICO_INSS_K250"))) << textos.front().toStdString();
    EXPECT_EQ(le(caminho), "anterior");
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("M0001.txt")});
}

// A NIT, CPF or CNPJ whose check digits are wrong would have the whole file refused: that company's
// file is not written, and the message names the record, the field and the person.
TEST_F(MagneticoInssTest, aWrongCheckDigitLeavesThatCompanysFileUnwrittenNamingPersonAndField)
{
    const Recusa casos[] = {
        {"UPDATE GE_PESSOAS SET PIS = '12056428477' WHERE NOME = 'ANA MARIA SOUZA'",
         "UPDATE GE_PESSOAS SET PIS = '12056428476' WHERE NOME = 'ANA MARIA SOUZA'",
         "Registro K050, campo NIT (Funcionário 00001 - ANA MARIA SOUZA): \"12056428477\" tem dígitos verificadores errados; corrija o cadastro."},
        {"UPDATE GE_PESSOAS SET DOCUMENTO = '52998224724' WHERE NOME = 'ANA MARIA SOUZA'",
         "UPDATE GE_PESSOAS SET DOCUMENTO = '52998224725' WHERE NOME = 'ANA MARIA SOUZA'",
         "Registro K050, campo CPF (Funcionário 00001 - ANA MARIA SOUZA): \"52998224724\" tem dígitos verificadores errados; corrija o cadastro."},
        {"UPDATE GE_EMPRESAS SET NUM_DOC = '11222333000182' WHERE CODIGO = '0001'",
         "UPDATE GE_EMPRESAS SET NUM_DOC = '11222333000181' WHERE CODIGO = '0001'",
         "Registro 0000, campo CNPJ (PADARIA BOM PÃO LTDA): \"11222333000182\" tem dígitos verificadores errados; corrija o "
         "cadastro."},
        // numbers of one digit repeated, or no NIT for a worker
        {"UPDATE GE_PESSOAS SET PIS = '00000000000' WHERE NOME = 'ANA MARIA SOUZA'",
         "UPDATE GE_PESSOAS SET PIS = '12056428476' WHERE NOME = 'ANA MARIA SOUZA'",
         "Registro K050, campo NIT (Funcionário 00001 - ANA MARIA SOUZA): \"00000000000\" é um número de um só dígito repetido, "
         "que não é de ninguém; corrija o cadastro."},
        {"UPDATE GE_PESSOAS SET PIS = NULL WHERE NOME = 'ANA MARIA SOUZA'",
         "UPDATE GE_PESSOAS SET PIS = '12056428476' WHERE NOME = 'ANA MARIA SOUZA'",
         "Registro K050, campo NIT (Funcionário 00001 - ANA MARIA SOUZA): não informado no cadastro; o programa do governo o "
         "exige."},
        {"UPDATE GE_PESSOAS SET DOCUMENTO = '11111111111' WHERE NOME = 'ANA MARIA SOUZA'",
         "UPDATE GE_PESSOAS SET DOCUMENTO = '52998224725' WHERE NOME = 'ANA MARIA SOUZA'",
         "Registro K050, campo CPF (Funcionário 00001 - ANA MARIA SOUZA): \"11111111111\" é um número de um só dígito repetido, "
         "que não é de ninguém; corrija o cadastro."},
        {"UPDATE GE_EMPRESAS SET NUM_DOC = '00000000000000' WHERE CODIGO = '0001'",
         "UPDATE GE_EMPRESAS SET NUM_DOC = '11222333000181' WHERE CODIGO = '0001'",
         "Registro 0000, campo CNPJ (PADARIA BOM PÃO LTDA): \"00000000000000\" é um número de um só dígito repetido, que não é "
         "de ninguém; corrija o cadastro."},
        // the company's own inscription, whatever line carries it, names the company
        {"UPDATE GE_EMPRESAS SET TIPO_DOC = '2', NUM_DOC = '987654321016' WHERE CODIGO = '0001'",
         "UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '11222333000181' WHERE CODIGO = '0001'",
         "Registro K050, campo NUM_DOC (Empresa 0001 - PADARIA BOM PÃO LTDA): \"987654321016\" tem dígitos verificadores errados; "
         "corrija o cadastro."},
    };
    recusas(casos);
}

// The CNPJ stored with the hyphen its column holds is written by its digits in every line, the
// file byte for byte as the plain number's.
TEST_F(MagneticoInssTest, aCnpjStoredWithItsHyphenIsWrittenByItsDigits)
{
    const auto gera = [&] {
        TfrmMagneticoINSS* f = abreMagnetico(false, QDate(2010, 3, 1), QDate(2010, 4, 1));
        escolheArquivoDialogo(f, f->bbtnSelecaoDir, pasta.filePath(QStringLiteral("M0001.txt")));
        mensagens().limpar();
        teclaOk(f);
        f->close();
        const QByteArray bytes = le(pasta.filePath(QStringLiteral("M0001.txt")));
        QFile::remove(pasta.filePath(QStringLiteral("M0001.txt")));
        return bytes;
    };
    const QByteArray limpo = gera();
    ASSERT_TRUE(limpo.contains("|11222333000181|"));
    executa("UPDATE GE_EMPRESAS SET NUM_DOC = '112223330001-81' WHERE CODIGO = '0001'");
    const QByteArray hifen = gera();
    EXPECT_EQ(mensagens().textos(), QStringList{s("Integração terminada com sucesso.")});
    EXPECT_FALSE(hifen.contains("0001-81"));
    EXPECT_EQ(hifen, limpo);
}

// A character the file cannot hold stops it showing the character and its code, or its code
// alone when it prints as nothing; the company has no file.
TEST_F(MagneticoInssTest, aCharacterTheFileCannotHoldIsShownByItsCode)
{
    const struct {
        QString email, mostrado;
    } casos[] = {
        {s("suporte\u200B@folha.com.br"), s("invisível U+200B")},
        {s("suporte€@folha.com.br"), s("\"€\" (U+20AC)")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mostrado.toStdString());
        RegistroMaquina()->setValue(ChaveEmailFornecedorMagneticoINSS(), c.email);
        TfrmMagneticoINSS* f = abreMagnetico(false, QDate(2010, 3, 1), QDate(2010, 4, 1));
        ASSERT_NE(f, nullptr);
        escolheArquivoDialogo(f, f->bbtnSelecaoDir, pasta.filePath(QStringLiteral("M0001.txt")));
        mensagens().limpar();
        teclaOk(f);
        ASSERT_EQ(mensagens().textos().size(), 1);
        EXPECT_TRUE(mensagens().textos().front().contains(s("A linha 4 tem o caractere %1, que o arquivo não comporta.").arg(c.mostrado)))
            << mensagens().textos().front().toStdString();
        EXPECT_TRUE(arquivos().isEmpty());
        f->close();
    }
}

// A CNPJ of order 0000 and the contracts the law forbids (a birth after the admission, an
// employee of 13) leave the company's file unwritten, naming the company or the worker.
TEST_F(MagneticoInssTest, aCnpjThatDoesNotExistOrAContractTheLawForbidsLeavesTheFileUnwritten)
{
    const Recusa casos[] = {
        {"UPDATE GE_EMPRESAS SET NUM_DOC = '11222333000009' WHERE CODIGO = '0001'",
         "UPDATE GE_EMPRESAS SET NUM_DOC = '11222333000181' WHERE CODIGO = '0001'",
         "Registro 0000, campo CNPJ (PADARIA BOM PÃO LTDA): \"11222333000009\" é um CNPJ de ordem 0000, que não existe: os "
         "estabelecimentos são numerados a partir de 0001 (a matriz); corrija o cadastro."},
        {"UPDATE GE_PESSOAS SET DATA_NASCIMENTO = '2010-01-01' WHERE NOME = 'ANA MARIA SOUZA'",
         "UPDATE GE_PESSOAS SET DATA_NASCIMENTO = '1980-05-10' WHERE NOME = 'ANA MARIA SOUZA'",
         "Registro K050, campo Data de nascimento (Funcionário 00001 - ANA MARIA SOUZA): nascimento em 01/01/2010 depois da "
         "admissão em 02/02/2009; corrija as datas no cadastro."},
        {"UPDATE GE_PESSOAS SET DATA_NASCIMENTO = '1996-01-01' WHERE NOME = 'ANA MARIA SOUZA'",
         "UPDATE GE_PESSOAS SET DATA_NASCIMENTO = '1980-05-10' WHERE NOME = 'ANA MARIA SOUZA'",
         "Registro K050, campo Data de nascimento (Funcionário 00001 - ANA MARIA SOUZA): admissão em 02/02/2009 aos 13 anos "
         "(nascimento em 01/01/1996): o trabalho é proibido a menores de 16 anos, salvo na condição de aprendiz, a partir dos 14 "
         "(CF art. 7º, XXXIII); corrija as datas no cadastro, ou o campo Categoria (01; o do aprendiz é 07) se o contrato é de "
         "aprendizagem."},
        // no birth date, an admission after the file's last month, an apprentice of 28 without
        // disability, a negative amount, which every other file refuses
        {"UPDATE GE_PESSOAS SET DATA_NASCIMENTO = NULL WHERE NOME = 'ANA MARIA SOUZA'",
         "UPDATE GE_PESSOAS SET DATA_NASCIMENTO = '1980-05-10' WHERE NOME = 'ANA MARIA SOUZA'",
         "Registro K050, campo Data de nascimento (Funcionário 00001 - ANA MARIA SOUZA): não informada no cadastro; o programa "
         "do governo a exige."},
        {"UPDATE FP_FUNCIONARIO_SADE SET DATA_ADMISSAO = '2027-03-01' WHERE ID_PESSOAS = (SELECT ID FROM GE_PESSOAS WHERE NOME = "
         "'ANA MARIA SOUZA')",
         "UPDATE FP_FUNCIONARIO_SADE SET DATA_ADMISSAO = '2009-02-02' WHERE ID_PESSOAS = (SELECT ID FROM GE_PESSOAS WHERE NOME = "
         "'ANA MARIA SOUZA')",
         "Registro K050, campo Data de admissão (Funcionário 00001 - ANA MARIA SOUZA): admissão em 01/03/2027, depois da "
         "competência 04/2010 do arquivo, que termina em 30/04/2010; corrija a data de admissão no cadastro."},
        {"UPDATE FP_FUNCIONARIO_SADE SET CATEGORIA_TRABALHADOR = (SELECT ID FROM GE_HELP WHERE CHAVE = 200 AND CODIGO = '07')"
         " WHERE ID_PESSOAS = (SELECT ID FROM GE_PESSOAS WHERE NOME = 'ANA MARIA SOUZA')",
         "UPDATE FP_FUNCIONARIO_SADE SET CATEGORIA_TRABALHADOR = (SELECT ID FROM GE_HELP WHERE CHAVE = 200 AND CODIGO = '01')"
         " WHERE ID_PESSOAS = (SELECT ID FROM GE_PESSOAS WHERE NOME = 'ANA MARIA SOUZA')",
         "Registro K050, campo Data de nascimento (Funcionário 00001 - ANA MARIA SOUZA): admissão em 02/02/2009 aos 28 anos "
         "(nascimento em 10/05/1980): o contrato de aprendizagem é do menor de 24 anos, salvo a pessoa com deficiência (CLT "
         "art. 428); corrija as datas no cadastro, o campo Categoria (07; o do aprendiz é 07) se o contrato não é de "
         "aprendizagem, ou a deficiência no cadastro da pessoa."},
        {"UPDATE FP_MOVIMENTO_EVENTOS SET VALOR = -20 WHERE VALOR = 20", "UPDATE FP_MOVIMENTO_EVENTOS SET VALOR = 20 WHERE VALOR = -20",
         "Registro K300, campo VLR_RUBR (Funcionário 00001): valor negativo (-20,00): a declaração só aceita valores positivos."},
    };
    recusas(casos);
}

TEST_F(MagneticoInssTest, aCompanyGoneFromTheRegistryIsNamedAndTheOthersAreWritten)
{
    const qint64 vizinha = insereEmpresa(db(), QStringLiteral("0003"), QStringLiteral("FECHADA LTDA"));
    fila({padaria, vizinha});
    TfrmMagneticoINSS* f = abreMagnetico(true, QDate(2010, 3, 1), QDate(2010, 4, 1));
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->EmpresasClientDataSet.size(), 2u);
    escolheArquivoDialogo(f, f->bbtnSelecaoDir, pasta.path());
    // another user removes the company once it was chosen
    executa("DELETE FROM GE_EMPRESAS_FILAS WHERE ID_EMPRESA = :E", {{"E", vizinha}});
    executa("DELETE FROM GE_EMPRESAS_FOLHA WHERE ID_EMPRESA = :E", {{"E", vizinha}});
    executa("DELETE FROM GE_EMPRESAS WHERE ID = :E", {{"E", vizinha}});
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Integração terminada com falha. Arquivos não gerados:\n\n"
                                                  "Empresa 0003 - FECHADA LTDA: empresa não encontrada no cadastro.")});
    const QStringList nomes = arquivos();
    ASSERT_EQ(nomes.size(), 1);
    EXPECT_TRUE(nomes.front().startsWith(QStringLiteral("M0001")));
    EXPECT_TRUE(mesmosBytes(le(pasta.filePath(nomes.front())), bytes(Padaria)));
}

TEST_F(MagneticoInssTest, theProgressNamesEachRecordWithItsRowsAndAChangedChoiceAsksForANewName)
{
    const qint64 vizinha = insereVizinha();
    QStringList passos;
    TProgressoMagneticoINSS progresso;
    progresso.inicia = [&](const QString& texto, int maximo) { passos << QStringLiteral("%1 /%2").arg(texto).arg(maximo); };
    progresso.avanca = [&](const QString& texto, int posicao) { passos << QStringLiteral("%1 %2").arg(texto).arg(posicao); };
    vcl::Transaction tr(db());
    tr.setReadOnly(true);
    ASSERT_TRUE(MontaArquivoMagneticoINSS(tr, vizinha, QDate(2010, 3, 1), QDate(2010, 12, 31), FornecedorMagneticoINSS(),
                                          progresso));
    // no master nor item: their counts are 0, and so their bar's maximum
    EXPECT_EQ(passos, (QStringList{"Verificando Regitro 0050 /1", "Verificando Regitro K001 /1", "Verificando Regitro K050 /1",
                                   "Regitro K050 1", "Verificando Regitro K100 /0", "Verificando Regitro K150 /0",
                                   "Preparando Regitro K250 /0", "Verificando Regitro K250 /0",
                                   "Verificando Regitro K300 /0"}));

    TfrmMagneticoINSS* f = abreMagnetico(false, QDate(2010, 3, 1), QDate(2010, 4, 1));
    ASSERT_NE(f, nullptr);
    escolheArquivoDialogo(f, f->bbtnSelecaoDir, pasta.filePath(QStringLiteral("M0001.txt")));
    EXPECT_EQ(f->edtArquivo->text(), QStringLiteral("M0001.txt"));
    digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0002"));
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(f->get_Empresa(), vizinha);
    EXPECT_TRUE(f->edtArquivo->text().isEmpty());
    EXPECT_TRUE(f->edtCaminho->text().isEmpty());
}

TEST(UltimoDiaMes, TheMonthsLastDay)
{
    const struct {
        QDate data;
        QDate fim;
    } casos[] = {
        {QDate(2010, 12, 15), QDate(2010, 12, 31)}, {QDate(2012, 2, 1), QDate(2012, 2, 29)},
        {QDate(2011, 2, 28), QDate(2011, 2, 28)},   {QDate(2010, 4, 30), QDate(2010, 4, 30)},
    };
    for (const auto& c : casos)
        EXPECT_EQ(UltimoDiaMes(c.data), c.fim) << c.data.toString(Qt::ISODate).toStdString();
}

// The payroll each payment kind declares, and the advance none.
TEST_F(MagneticoInssTest, eachPaymentKindFallsUnderItsPayroll)
{
    const struct {
        int tipo;
        const char* complemento;
        const char* folha;
    } casos[] = {
        {1090, "N", "1"}, {1091, "N", "1"}, {1092, "N", "1"}, {1090, "S", "4"}, {1093, "N", "2"},
        {1093, "S", "5"}, {1094, "N", "3"}, {1095, "N", "6"}, {1096, "N", "6"}, {1089, "N", nullptr},
    };
    const qint64 empresa = insereVizinha();
    const qint64 elisa = valor("SELECT ID FROM FP_FUNCIONARIO_SADE WHERE ID_EMPRESA = :E", {{"E", empresa}}).toLongLong();
    const qint64 ev = valor("SELECT ID FROM FP_EVENTOS WHERE CODIGO = '0001'").toLongLong();
    insereGozo(db(), elisa, QDate(2010, 6, 1));  // the vacation's payment is that of an enjoyment
    for (const auto& c : casos) {
        executa("DELETE FROM FP_MOVIMENTO_EVENTOS");
        executa("DELETE FROM FP_MOVIMENTO");
        linha(movimento(elisa, c.tipo, QDate(2010, 6, 1), QDate(2010, 6, 30), c.complemento), QVariant(), ev, "100.00");
        EXPECT_EQ(valor("SELECT COUNT(*) FROM MAGNETICO_INSS_K250(:E, '2010-06-01', '2010-06-30')", {{"E", empresa}}).toInt(),
                  c.folha ? 1 : 0)
            << c.tipo;
        const QVariant folha =
            valor("SELECT MIN(IND_FL) FROM MAGNETICO_INSS_K250(:E, '2010-06-01', '2010-06-30')", {{"E", empresa}});
        EXPECT_EQ(folha.toString(), c.folha ? QString::fromLatin1(c.folha) : QString()) << c.tipo << c.complemento;
        EXPECT_EQ(valor("SELECT COUNT(*) FROM MAGNETICO_INSS_K300(:E, '2010-06-01', '2010-06-30')", {{"E", empresa}}).toInt(),
                  c.folha ? 1 : 0)
            << c.tipo;
    }
}

// The masters and items read each bond's lines through its movements: the payroll lines read in
// the order stored would be read again for every bond, and the file would grow with the square of
// the company.
TEST_F(MagneticoInssTest, theMastersAndItemsFindEachBondsLinesByItsMovements)
{
    const qint64 empresa = insereVizinha();
    const qint64 elisa = valor("SELECT ID FROM FP_FUNCIONARIO_SADE WHERE ID_EMPRESA = :E", {{"E", empresa}}).toLongLong();
    const qint64 ev = valor("SELECT ID FROM FP_EVENTOS WHERE CODIGO = '0001'").toLongLong();
    linha(movimento(elisa, 1090, QDate(2010, 6, 1), QDate(2010, 6, 30)), QVariant(), ev, "100.00");
    // the lines of this attachment's statements read in the order stored, since it opened (the
    // monitoring tables in a transaction of their own)
    const auto lidos = [this] {
        return valor("SELECT COALESCE(SUM(R.MON$RECORD_SEQ_READS), 0) FROM MON$ATTACHMENTS A"
                     " JOIN MON$TABLE_STATS T ON T.MON$STAT_ID = A.MON$STAT_ID"
                     " JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID"
                     " WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND T.MON$TABLE_NAME = 'FP_MOVIMENTO_EVENTOS'")
            .toLongLong();
    };
    for (const char* registro : {"K250", "K300"}) {
        const qint64 antes = lidos();
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MAGNETICO_INSS_%1(:E, '2010-06-01', '2010-06-30')")
                            .arg(QLatin1String(registro)),
                        {{"E", empresa}})
                      .toInt(),
                  1)
            << registro;
        EXPECT_EQ(lidos() - antes, 0) << registro;
    }
}

}  // namespace
