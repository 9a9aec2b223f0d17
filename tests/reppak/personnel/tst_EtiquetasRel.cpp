// The labels for time cards and work booklets, opened by name with their kind as the host opens
// them, filled in by the keyboard and printed into files: the dot-matrix labels read back as
// text and compared byte by byte with the checked-in sheets, the graphic ones as PDF text.
#include "CaminhosDaBuild.h"
#include "support/Cadastros.h"
#include "support/FormTest.h"
#include "support/ReportText.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "controls/LookupComboBox.h"
#include "controls/MaskEdit.h"
#include "db/FbDatabase.h"
#include "impressao/UnitImpressao.h"
#include "personnel/UnitEtiquetasRel.h"
#include "registry/ClassRegistry.h"

using namespace testsupport;

namespace {

// Decodes a literal as UTF-8, so that "Março" or "Não" compare equal to what the form shows.
QString u(const char* t) { return QString::fromUtf8(t); }

// One insured person of the sample.
struct Pessoa {
    const char* codigo;
    // "0" is an employee, "1" a partner, "2" a self-employed person, "3" a domestic worker and "4"
    // an intern. The form asks for employees by one code range and for the others by the S.A.D.E.
    // range.
    const char* tipoSade;
    const char* nome;
    QDate admissao;
    // A null date means that the person is still employed.
    QDate desligamento;
};

// The code ranges a clerk types.
struct Faixas {
    // The defaults take in every code of the sample. "0" to "0" is how a test leaves a range out.
    const char* funcIni = "1";
    const char* funcFin = "99999";
    const char* sadeIni = "1";
    const char* sadeFin = "99999";
};

// A test opens the form with a kind from 1 to 4 (time card, work contract, FGTS option, experience
// contract), fills it in with preenche and prints with imprime, which returns the bytes sent to
// the printer. The persons of the sample are chosen around two days, 01/03/2009 for the time cards
// and 01/08/2006 for the experience contracts. The checked-in sheets depend on these rows, so
// changing one means checking the sheets too.
class EtiquetasRel : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        pasta = QDir(testDatabase().folder());
        // Dot-matrix is the mode of this fixture; the test of the graphic sheets turns it off for
        // itself.
        SetImpressoraMatricial(true);
        empresa = insereEmpresaAtual(db());
        // Street types and the city are looked up by code, so the rows below do not rely on the
        // ids they have in the database.
        const QVariant rua = valor("SELECT ID FROM GE_LOGRADOURO WHERE CODIGO = '033'");
        const QVariant avenida = valor("SELECT ID FROM GE_LOGRADOURO WHERE CODIGO = '004'");
        const QVariant saoPaulo = valor("SELECT ID FROM GE_CIDADES WHERE CODIGO = '3550308'");
        executa("UPDATE GE_EMPRESAS SET NOME = 'COMERCIAL EXEMPLO LTDA', ID_LOGRADOURO = :R, ENDERECO = 'DAS FLORES',"
                " NUMERO = '123', COMPLEMENTO = 'SALA 4', BAIRRO = 'CENTRO', ID_CIDADE = :C, TIPO_DOC = '3',"
                " NUM_DOC = '12345678000195', ID_CNAE = 11 WHERE ID = :E",
                {{"R", rua}, {"C", saoPaulo}, {"E", empresa}});
        // The second company is the sole member of the list FILIAIS, so a run over that list must
        // not print anything of the first one.
        outra = insereEmpresa(db(), QStringLiteral("0002"), QStringLiteral("FILIAL NORTE LTDA"));
        executa("UPDATE GE_EMPRESAS SET ID_CIDADE = :C, TIPO_DOC = '1', NUM_DOC = '12345678909' WHERE ID = :E",
                {{"C", saoPaulo}, {"E", outra}});
        executa("INSERT INTO GE_FILAS (ID, NOME) VALUES (70001, 'FILIAIS')");
        executa("INSERT INTO GE_EMPRESAS_FILAS (ID_FILA, ID_EMPRESA) VALUES (70001, :E)", {{"E", outra}});
        // a service taker's site and the office
        executa("INSERT INTO FP_CENTRO_CUSTO (ID, ID_EMPRESA, C_CUSTO, NOME, ENDERECO, BAIRRO, TOMADOR, ID_LOGRADOURO)"
                " VALUES (70001, :E, '0010000001', 'OBRA PAULISTA', 'PAULISTA', 'BELA VISTA', 'S', :A)",
                {{"E", empresa}, {"A", avenida}});
        // With TOMADOR 'N' the centre's address stays off the label: Ana, who works here, gets the
        // company's "R DAS FLORES 00123 SALA 4". Bruno's centre is marked 'S', and he gets "AV
        // PAULISTA BELA VISTA".
        executa("INSERT INTO FP_CENTRO_CUSTO (ID, ID_EMPRESA, C_CUSTO, NOME, ENDERECO, BAIRRO, TOMADOR, ID_LOGRADOURO)"
                " VALUES (70002, :E, '0020000001', 'ESCRITORIO', 'OUTRA', 'OUTRO', 'N', :A)",
                {{"E", empresa}, {"A", avenida}});
        // Printed as "08:00-12:00 / 13:00-17:48  1-Domingo", the day of rest coming from DIA_DESC
        // '1'.
        executa("INSERT INTO FP_HORARIOS (ID, CODIGO, DESCRICAO, ENTRADA, INI_INTERVALO, FIM_INTERVALO, SAIDA, DIA_DESC)"
                " VALUES (70001, '0001', 'COMERCIAL', '08:00', '12:00', '13:00', '17:48', '1')");
        executa("INSERT INTO FP_CARGOS (ID, CODIGO, NOME, CBO) VALUES (70001, '0001', 'AUX. ESCRITORIO',"
                " (SELECT ID FROM FP_CBO WHERE CODIGO = '411005'))");
        executa("INSERT INTO FP_SALARIOS (ID_CARGO, DATA, VALOR) VALUES (70001, '2008-01-01', 900)");
        executa("INSERT INTO FP_SALARIOS (ID_CARGO, DATA, VALOR) VALUES (70001, '2009-01-01', 1000)");
        executa("INSERT INTO GE_BANCOS (ID, CODIGO, NOME) VALUES (70001, '999', 'BANCO COOPERATIVO DAS AMERICAS SA')");
        executa("INSERT INTO GE_AGENCIAS (ID, CODIGO, DESCRICAO, ID_BANCO, ID_CIDADE)"
                " VALUES (70001, '01234', 'PRACA DA REPUBLICA', 70001, :C)",
                {{"C", saoPaulo}});

        // The dates stand on both sides of 01/03/2009: Bruno is admitted on that day and gets a
        // time card, Carla a day later and does not. Daniel is dismissed on that day and gets
        // none, while Eduardo, dismissed on the 20th, still does.
        const Pessoa pessoas[] = {
            {"00012", "0", "ANA PAULA SOUZA", QDate(2009, 2, 10), QDate()},
            {"00013", "0", "BRUNO COSTA", QDate(2009, 3, 1), QDate()},
            {"00014", "0", "CARLA DIAS", QDate(2009, 3, 2), QDate()},
            {"00015", "0", "DANIEL ALVES", QDate(2008, 5, 5), QDate(2009, 3, 1)},
            {"00016", "0", "EDUARDO LIMA", QDate(2008, 5, 5), QDate(2009, 3, 20)},
            {"00001", "1", "FABIO SOCIO", QDate(2005, 1, 1), QDate()},
            {"00002", "3", "GLORIA DOMESTICA", QDate(2005, 1, 1), QDate()},
            {"00003", "2", "HUGO AUTONOMO", QDate(2005, 1, 1), QDate()},
        };
        for (const Pessoa& p : pessoas) {
            NovoFuncionario n;
            n.idEmpresa = empresa;
            n.codigo = QString::fromLatin1(p.codigo);
            n.tipoSade = QString::fromLatin1(p.tipoSade);
            n.admissao = p.admissao;
            n.nomeRed = QString::fromLatin1(p.nome);
            // The key is the code followed by the kind, so "000120" means code 00012 of kind 0.
            // The kind is needed because codes may repeat between kinds of person.
            ids[n.codigo + n.tipoSade] = insereFuncionario(db(), n);
            // Those without a dismissal date keep the column as the insert left it.
            if (p.desligamento.isValid())
                executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = :D WHERE ID = :ID",
                        {{"D", p.desligamento}, {"ID", ids[n.codigo + n.tipoSade]}});
        }
        // Ana: the office's schedule, monthly salary from the job title's table, booklet and FGTS bank
        executa("UPDATE GE_PESSOAS SET NUMERO_CARTEIRA = '1234567', SERIE_CARTEIRA = '123', UF_CARTEIRA = 'SP'"
                " WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :ID)",
                {{"ID", id("000120")}});
        executa("UPDATE FP_FUNCIONARIO_SADE SET ID_HORARIO_TRABALHO = 70001, ID_CENTRO_CUSTO = 70002, CARTAO_PONTO = '000777',"
                " LIVRO_FOLHA = '1', NUM_FICHA = '23', DATA_OPC_FGTS = '2009-02-10', ID_AGENCIA = 70001 WHERE ID = :ID",
                {{"ID", id("000120")}});
        // No value is given, so NULL is stored and the amount has to come from the job title.
        salario("000120", "2009-02-10", "2", nullptr, "1");
        salario("000120", "2008-01-01", "1", "500", "1");
        // Bruno: on the service taker's site, a booklet without digits, paid by the hour
        executa("UPDATE GE_PESSOAS SET NUMERO_CARTEIRA = 'ABC', SERIE_CARTEIRA = NULL, UF_CARTEIRA = 'RJ'"
                " WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :ID)",
                {{"ID", id("000130")}});
        // The hourly pay is turned into a monthly amount with these two figures: 10 an hour times
        // 44 hours times 5 weeks gives the 2.200,00 that the graphic contract label prints.
        executa("UPDATE FP_FUNCIONARIO_SADE SET ID_CENTRO_CUSTO = 70001, JORNADA_SEMANAL = 44, QUANTIDADE_SEMANAS = 5"
                " WHERE ID = :ID",
                {{"ID", id("000130")}});
        salario("000130", "2009-03-01", "1", "10", "5");
        // experience terms of those admitted on 01/08/2006: 45 days, none typed, "0 "
        for (const auto& [codigo, nome, dias] : {std::tuple{"00021", "IVO EXPERIENCIA", "45"},
                                                 std::tuple{"00022", "JOAO SEM PRAZO", "  "},
                                                 std::tuple{"00023", "KATIA PRAZO ZERO", "0 "}}) {
            // Admitted on 01/08/2006, the reference date preenche types for the experience
            // contracts. The term of 45 days runs to 15/09/2006, the day the label prints: 30 days
            // lead to 31/08 and 15 more to 15/09.
            NovoFuncionario n;
            n.idEmpresa = empresa;
            n.codigo = QString::fromLatin1(codigo);
            n.admissao = QDate(2006, 8, 1);
            n.nomeRed = QString::fromLatin1(nome);
            // The insert stands inside the parameters, so it has run and returned the id before
            // the UPDATE is executed.
            executa("UPDATE FP_FUNCIONARIO_SADE SET DIAS_CONTR_EXP1 = :D WHERE ID = :ID",
                    {{"D", QString::fromLatin1(dias)}, {"ID", insereFuncionario(db(), n)}});
        }
        // the list's company: one employee
        insereFuncionario(db(), outra, QStringLiteral("00031"), QStringLiteral("LUCAS FILIAL"));
        // The branch has one employee, so the company alone identifies the row. The FGTS date and
        // the 30 days give this person a label of the third and fourth kinds as well.
        executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_ADMISSAO = '2006-08-01', DIAS_CONTR_EXP1 = '30', DATA_OPC_FGTS = '2006-08-01'"
                " WHERE ID_EMPRESA = :E",
                {{"E", outra}});
    }
    void TearDown() override
    {
        // The output file and the printer mode are set through free functions and would otherwise
        // still be in force for the next test.
        SetReportOutputFile(QString());
        SetImpressoraMatricial(false);
        FormTest::TearDown();
    }

    // An unknown key gives 0 and no error, so a mistyped one makes the UPDATE match no person
    // instead of stopping the test.
    qint64 id(const QString& chave) const { return ids.value(chave); }

    // Adds one dated salary for a person, given by the key of ids. A null valor is stored as NULL,
    // the type's code is turned into its id by idHelp, and the job title is the one created in
    // SetUp.
    void salario(const char* pessoa, const char* data, const char* origem, const char* valor, const char* tipo)
    {
        executa("INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, ORIGEM_SALARIO, VALOR, ID_TIPO_SALARIO, ID_CARGO)"
                " VALUES (:F, :D, :O, :V, :T, 70001)",
                {{"F", id(QString::fromLatin1(pessoa))},
                 {"D", QDate::fromString(QString::fromLatin1(data), Qt::ISODate)},
                 {"O", QString::fromLatin1(origem)},
                 {"V", valor ? QVariant(QString::fromLatin1(valor)) : QVariant()},
                 {"T", idHelp(db(), 5, QString::fromLatin1(tipo))}});
    }

    // The number passed on opening decides the title, the fields enabled and the labels printed.
    TfrmEtiquetasRel* abreEtiquetas(int tipo)
    {
        auto* f = abre<TfrmEtiquetasRel>(QStringLiteral("TfrmEtiquetasRel"), tipo);
        EXPECT_NE(f, nullptr);
        return f;
    }

    // The code typed and left with Tab, as the clerk does.
    void codigo(TfrmEtiquetasRel* f, vcl::ComboEdit* edit, const QString& texto)
    {
        // Leaving the field is what completes the code: "42" becomes "00042" on Tab, so typing
        // alone would not be enough.
        digita(edit, texto);
        tecla(f, Qt::Key_Tab);
    }
    void faixas(TfrmEtiquetasRel* f, const char* funcIni, const char* funcFin, const char* sadeIni, const char* sadeFin)
    {
        codigo(f, f->cbCodigoFuncIni, QString::fromLatin1(funcIni));
        codigo(f, f->cbCodigoFuncFin, QString::fromLatin1(funcFin));
        // The experience contract opens with the S.A.D.E. codes disabled; they are skipped there,
        // and the last two arguments have no effect.
        if (f->cbCodigoSADEIni->isEnabled()) {
            codigo(f, f->cbCodigoSADEIni, QString::fromLatin1(sadeIni));
            codigo(f, f->cbCodigoSADEFin, QString::fromLatin1(sadeFin));
        }
    }

    // What a clerk fills in for the kind: March 2009 for the time cards, 01/08/2006 for the
    // experience contracts, and the code ranges.
    void preenche(TfrmEtiquetasRel* f, int tipo, Faixas r = {})
    {
        // Month and year exist for the time card alone and the reference date for the experience
        // contract alone; the other two kinds go straight to the ranges.
        if (tipo == 1) {
            escolhe(f->cboxMes, u("03 - Março"));
            digita(f->rxcedtAno, QStringLiteral("2009"));
            tecla(f, Qt::Key_Tab);
        }
        if (tipo == 4) {
            // Eight digits without slashes, day first; Tab then completes the date.
            digita(f->dedtReferencia, QStringLiteral("01082006"));
            tecla(f, Qt::Key_Tab);
        }
        faixas(f, r.funcIni, r.funcFin, r.sadeIni, r.sadeFin);
    }

    // OK, and the printer's bytes of the labels ("" when nothing was printed).
    QByteArray imprime(TfrmEtiquetasRel* f, const QString& arquivo = QStringLiteral("etiquetas.txt"))
    {
        const QString caminho = pasta.filePath(arquivo);
        // Tests may print several times into the same name. Without the removal, a run that was
        // refused would return the labels of the one before.
        QFile::remove(caminho);
        SetReportOutputFile(caminho);
        teclaOk(f);
        QFile a(caminho);
        // No file means that nothing was printed, which is why failing to open it gives empty
        // bytes and not an error.
        return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
    }
    // The labels' lines as text, blanks at the ends dropped and blank lines left out.
    static QStringList linhas(const QByteArray& bytes)
    {
        QStringList r;
        for (QString l : QString::fromLatin1(bytes).split(QStringLiteral("\r\n"))) {
            // Takes out the printer commands made of an escape character and one of the letters @,
            // M or g. The brackets belong to the pattern and are not part of the command.
            l.remove(QRegularExpression(QStringLiteral("\x1b[@Mg]")));
            l = l.trimmed();
            if (!l.isEmpty())
                r << l;
        }
        return r;
    }

    QDir pasta;
    qint64 empresa = -1;
    qint64 outra = -1;
    QHash<QString, qint64> ids;  // by code and TIPO_SADE
};

TEST_F(EtiquetasRel, EachKindOpensWithItsTitleAndTheChoicesItReads)
{
    // The flags say which fields must be enabled for the kind, except modelo, which is about the
    // choice of label model being visible.
    const struct {
        int tipo;
        const char* titulo;
        int carreiras;
        bool mes, ano, referencia, sade, modelo;
    } casos[] = {
        {1, "Cartão de ponto", 4, true, true, false, true, true},
        {2, "Contrato de Trabalho", 3, false, false, false, true, false},
        {3, "Opção de FGTS", 3, false, false, false, true, false},
        {4, "Contrato de Experiência", 3, false, false, true, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        TfrmEtiquetasRel* f = abreEtiquetas(c.tipo);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), u("Relatório de Etiquetas"));
        EXPECT_EQ(f->lblTituloRelatorio->text(), u(c.titulo));
        EXPECT_EQ(f->cboxQuantidade->count(), c.carreiras);
        EXPECT_EQ(f->cboxQuantidade->currentText(), QStringLiteral("1"));
        EXPECT_EQ(f->cboxMes->isEnabled(), c.mes);
        EXPECT_EQ(f->cboxMes->currentText(), QStringLiteral("01 - Janeiro"));
        EXPECT_EQ(f->rxcedtAno->isEnabled(), c.ano);
        EXPECT_EQ(f->dedtReferencia->isEnabled(), c.referencia);
        EXPECT_EQ(f->cbCodigoSADEIni->isEnabled(), c.sade);
        EXPECT_EQ(f->rgModeloEtiquetaCartaoPonto->isVisible(), c.modelo);
        // The year is compared with the current one just for the kind that uses it; the reference
        // date below is treated the same way.
        if (c.tipo == 1) {
            EXPECT_EQ(f->rxcedtAno->text(), QString::number(QDate::currentDate().year()));
        }
        if (c.tipo == 4) {
            EXPECT_EQ(f->dedtReferencia->date(), QDate::currentDate());
        }
        f->grab().save(pasta.filePath(QStringLiteral("etiquetas%1.png").arg(c.tipo)));
        EXPECT_LE(f->sizeHint().width(), 1024);
        EXPECT_LE(f->sizeHint().height(), 768);
        f->close();
    }
    // another tag shows the form as it is and prints nothing
    TfrmEtiquetasRel* f = abreEtiquetas(0);
    // The ranges are valid, so with kind 0 it is the missing kind and not a refused code that
    // leaves the output empty.
    faixas(f, "1", "99999", "1", "99999");
    EXPECT_TRUE(imprime(f).isEmpty());
    EXPECT_TRUE(semMensagens());
}

TEST_F(EtiquetasRel, CodesAreZeroFilledAndOkRefusesAnInvertedRangeOrNoneAskedFor)
{
    TfrmEtiquetasRel* f = abreEtiquetas(2);
    codigo(f, f->cbCodigoFuncIni, QStringLiteral("42"));
    EXPECT_EQ(f->cbCodigoFuncIni->fieldText(), QStringLiteral("00042"));
    // An empty code is completed too and becomes "00000", so leaving a field blank amounts to
    // typing zero.
    codigo(f, f->cbCodigoFuncFin, QString());
    EXPECT_EQ(f->cbCodigoFuncFin->fieldText(), QStringLiteral("00000"));

    // A start of zero means that the range is not asked for, whatever its end: 0 to 50 in both
    // pairs is refused as no range at all. An inverted pair such as 10 to 9 is refused with the
    // other message.
    const struct {
        const char* caso;
        const char* funcIni;
        const char* funcFin;
        const char* sadeIni;
        const char* sadeFin;
        const char* mensagem;
    } casos[] = {
        {"employee range inverted", "10", "9", "0", "0", "Código final deve ser maior ou igual ao inicial !"},
        {"SADE range inverted", "0", "0", "5", "4", "Código final deve ser maior ou igual ao inicial !"},
        {"neither range asked for", "0", "50", "0", "50", "Código de Funcionário e/ou S.A.D.E."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        mensagens().limpar();
        // All cases run on the same open form, so each also shows that the refusal before it left
        // the fields and OK usable.
        faixas(f, c.funcIni, c.funcFin, c.sadeIni, c.sadeFin);
        EXPECT_TRUE(imprime(f).isEmpty());
        ASSERT_EQ(mensagens().mostradas().size(), 1u);
        EXPECT_TRUE(mensagens().mostradas()[0].text.contains(u(c.mensagem))) << qPrintable(mensagens().mostradas()[0].text);
        EXPECT_TRUE(f->bbtnOkRel->isEnabled());
    }
    // The last case asked for neither range, and its refusal leads the clerk back to the first
    // code.
    EXPECT_EQ(QApplication::focusWidget(), f->cbCodigoFuncIni);
}

TEST_F(EtiquetasRel, TimeCardsOfAMonthGoToThoseEmployedOnItsFirstDayButNeverToPartnersOrTheSelfEmployed)
{
    TfrmEtiquetasRel* f = abreEtiquetas(1);
    preenche(f, 1);
    const QStringList l = linhas(imprime(f));
    ASSERT_FALSE(l.isEmpty());
    // every label opens with the company, its address and document
    EXPECT_EQ(l.count(QStringLiteral("COMERCIAL EXEMPLO LTDA")), 7) << qPrintable(l.join('\n'));
    // employees first, by name; then the domestic worker; not Carla, admitted on the 2nd, nor
    // Daniel, dismissed on the 1st
    QStringList pessoas;
    // The line with the work booklet begins with the person's five-digit code, so its first five
    // characters identify the label.
    for (const QString& linha : l)
        if (linha.contains(QStringLiteral(" CP ")))
            pessoas << linha.left(5);
    // The partner 00001 and the self-employed 00003 are employed on the day and inside the typed
    // range, yet they are missing; the domestic worker comes last although her code is lower than
    // the employees'.
    EXPECT_EQ(pessoas, (QStringList{"00012", "00013", "00016", "00021", "00022", "00023", "00002"}));
    // Number and series are filled with zeros to seven digits: series 123 becomes 0000123. Bruno's
    // booklet "ABC" has no digits and its series is null, so both print as zeros, and the state is
    // still shown.
    EXPECT_TRUE(l.contains(QStringLiteral("00012 CP 1234567/0000123-SP  AUX. ESCRITORIO"))) << qPrintable(l.join('\n'));
    EXPECT_TRUE(l.contains(QStringLiteral("00013 CP 0000000/0000000-RJ  AUX. ESCRITORIO")));
    // the office's address for Ana, the service taker's site for Bruno
    EXPECT_TRUE(l.contains(QStringLiteral("R DAS FLORES 00123 SALA 4")));
    EXPECT_TRUE(l.contains(QStringLiteral("AV PAULISTA BELA VISTA")));
    // The company's document is followed by its activity code on the same line.
    EXPECT_TRUE(l.contains(QStringLiteral("12.345.678/0001-95  4711301")));
    EXPECT_TRUE(l.contains(QStringLiteral("03/2009")));
    EXPECT_TRUE(l.contains(QStringLiteral("08:00-12:00 / 13:00-17:48  1-Domingo")));
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
}

TEST_F(EtiquetasRel, TheSadeRangeAlonePrintsOnlySadePersons)
{
    for (int tipo : {1, 2, 3}) {
        SCOPED_TRACE(tipo);
        TfrmEtiquetasRel* f = abreEtiquetas(tipo);
        // The employees' range is left out with 0 to 0. The other takes in codes 00001 to 00003, a
        // partner, a domestic worker and a self-employed person, of whom one gets a label.
        preenche(f, tipo, {"0", "0", "1", "10"});
        const QString texto = linhas(imprime(f)).join('\n');
        // the domestic worker is the one SADE person these labels are for
        EXPECT_EQ(texto.count(QStringLiteral("COMERCIAL EXEMPLO LTDA")), 1) << qPrintable(texto);
        EXPECT_FALSE(texto.contains(QStringLiteral("ANA PAULA"))) << qPrintable(texto);
        EXPECT_TRUE(semMensagens());
        f->close();
    }
}

TEST_F(EtiquetasRel, ACompanyListPrintsTheLabelsOfItsCompaniesOnly)
{
    for (int tipo : {1, 2, 3, 4}) {
        SCOPED_TRACE(tipo);
        TfrmEtiquetasRel* f = abreEtiquetas(tipo);
        f->rbtnFilaEmpresa->click();
        // The click alone must bring up FILIAIS, the list created in SetUp; the test does not pick
        // it.
        EXPECT_EQ(f->cboxSelecao->currentText(), QStringLiteral("FILIAIS"));
        preenche(f, tipo);
        const QString texto = linhas(imprime(f)).join('\n');
        EXPECT_FALSE(texto.isEmpty());
        EXPECT_FALSE(texto.contains(QStringLiteral("COMERCIAL EXEMPLO"))) << qPrintable(texto);
        // The experience label does not carry the company's name here, so the branch is recognised
        // by its term: 30 days, where the employees of the first company have 45 or none.
        if (tipo == 4)
            EXPECT_TRUE(texto.contains(QStringLiteral("experiencia de 30 (trinta) dias"))) << qPrintable(texto);
        else
            EXPECT_TRUE(texto.contains(QStringLiteral("FILIAL NORTE LTDA"))) << qPrintable(texto);
        EXPECT_TRUE(semMensagens());
        f->close();
    }
}

TEST_F(EtiquetasRel, WithNothingToPrintTheClerkIsToldSo)
{
    TfrmEtiquetasRel* f = abreEtiquetas(4);
    // One day after the admissions of 01/08/2006, so no experience contract starts on it.
    digita(f->dedtReferencia, QStringLiteral("02082006"));
    tecla(f, Qt::Key_Tab);
    faixas(f, "1", "99999", "", "");
    EXPECT_TRUE(imprime(f).isEmpty());
    // Told once: a second message for the same empty run would fail here.
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, u("Não há dados compatíveis com a opção informada !"));
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
}

// Each kind's dot-matrix labels, byte for byte as the printer gets them.
TEST_F(EtiquetasRel, DotMatrixLabelsAreTheCheckedInSheets)
{
    // Pairs each kind with its sheet. The file name serves for the printed copy as well, so the
    // two are easy to compare side by side.
    const struct {
        int tipo;
        const char* folha;
    } casos[] = {{1, "cartao-ponto.txt"}, {2, "contrato-trabalho.txt"}, {3, "opcao-fgts.txt"}, {4, "contrato-experiencia.txt"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.folha);
        TfrmEtiquetasRel* f = abreEtiquetas(c.tipo);
        preenche(f, c.tipo);
        const QByteArray impresso = imprime(f, QString::fromLatin1(c.folha));
        QFile esperado(buildpaths::sourceDir(u"/tests/reppak/personnel/etiquetas/") + QString::fromLatin1(c.folha));
        // Opened without text mode, since the comparison includes the line ends and the printer
        // commands that linhas would drop.
        ASSERT_TRUE(esperado.open(QIODevice::ReadOnly)) << qPrintable(pasta.filePath(QString::fromLatin1(c.folha)));
        EXPECT_EQ(impresso, esperado.readAll()) << "printed into " << qPrintable(pasta.filePath(QString::fromLatin1(c.folha)));
        EXPECT_TRUE(semMensagens());
        f->close();
    }
}

TEST_F(EtiquetasRel, GraphicSheetsPrintTheSameLabels)
{
    // Replaces the mode chosen in SetUp, so OK now writes a PDF where the other tests get printer
    // bytes.
    SetImpressoraMatricial(false);
    // The texts show the stored values as laid out on paper: book 1 and sheet 23 become 001/023,
    // the job's CBO 411005 becomes 4110-05, and the amount in words is filled up with X to the end
    // of its space.
    const struct {
        int tipo;
        QStringList textos;
    } casos[] = {
        {1, {"00012 CP 1234567/0000123-SP", "AV PAULISTA BELA VISTA", "03/2009"}},
        {2, {"Livro/Folha: 001/023", "2.200,00", "(dois mil e duzentos reais)XXXXXXXXXXXX", "CBO nº : 4110-05"}},
        {3, {"999-BANCO COOPERATIVO DAS AMERICAS SA", "01234-PRACA DA REPUBLICA", "10/02/2009"}},
        {4, {"a vencer em 15/09/2006."}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        TfrmEtiquetasRel* f = abreEtiquetas(c.tipo);
        preenche(f, c.tipo);
        const QString pdf = QStringLiteral("etiquetas%1.pdf").arg(c.tipo);
        // The returned bytes are of no use here, as a PDF does not hold its text in plain form;
        // pdfText reads the file afterwards.
        imprime(f, pdf);
        const QString texto = pdfText(pasta.filePath(pdf));
        for (const QString& t : c.textos)
            EXPECT_TRUE(texto.contains(t)) << qPrintable(t) << "\n" << qPrintable(texto);
        EXPECT_TRUE(semMensagens());
        f->close();
    }
}

// Each kind of person gets the labels of what the law gives it: the time card to whoever keeps
// working hours (the employee, the domestic worker, the intern: CLT art. 74, Lei 11.788/2008 art.
// 10), the work contract and the FGTS option to those employed (CLT; LC 150/2015), none of them to
// the partner or the self-employed; the experience contract is chosen by the employees' range.
TEST_F(EtiquetasRel, EachKindOfPersonGetsTheLabelsOfWhatTheLawGivesIt)
{
    // The three flags are the expected answers for kinds 1 to 3. The codes from 00040 on do not
    // collide with those of SetUp.
    const struct {
        const char* codigo;
        const char* tipoSade;
        const char* nome;
        bool cartao, contrato, fgts;
    } pessoas[] = {
        {"00040", "0", "MARIA EMPREGADA", true, true, true},     {"00041", "1", "NUNO SOCIO", false, false, false},
        {"00042", "2", "OTAVIO AUTONOMO", false, false, false}, {"00043", "3", "PAULA DOMESTICA", true, true, true},
        {"00044", "4", "RITA ESTAGIARIA", true, false, false},
    };
    for (const auto& p : pessoas) {
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = QString::fromLatin1(p.codigo);
        n.tipoSade = QString::fromLatin1(p.tipoSade);
        n.admissao = QDate(2006, 8, 1);
        n.nomeRed = QString::fromLatin1(p.nome);
        // Everyone gets a term and an FGTS date, whatever their kind, so a label that stays away
        // does so because of the kind of person and not for lack of data.
        executa("UPDATE FP_FUNCIONARIO_SADE SET DIAS_CONTR_EXP1 = '45', DATA_OPC_FGTS = '2006-08-01' WHERE ID = :ID",
                {{"ID", insereFuncionario(db(), n)}});
    }
    for (const auto& p : pessoas) {
        const bool empregado = QByteArray(p.tipoSade) == "0";
        for (int tipo : {1, 2, 3, 4}) {
            SCOPED_TRACE(std::string(p.nome) + " " + std::to_string(tipo));
            if (tipo == 4 && !empregado)
                continue;  // the experience contract's labels offer the employees' range only
            // Kind 4 is always expected to print at this point, since the persons it does not
            // serve were skipped above.
            const bool tem = tipo == 1 ? p.cartao : tipo == 2 ? p.contrato : tipo == 3 ? p.fgts : true;
            TfrmEtiquetasRel* f = abreEtiquetas(tipo);
            // The person's code is both ends of the range that suits the kind, and the other range
            // is closed with zeros, so whatever is printed belongs to this one person.
            if (empregado)
                preenche(f, tipo, {p.codigo, p.codigo, "0", "0"});
            else
                preenche(f, tipo, {"0", "0", p.codigo, p.codigo});
            const QString texto = linhas(imprime(f)).join('\n');
            if (tem) {
                EXPECT_FALSE(texto.isEmpty());
                EXPECT_TRUE(semMensagens());
            } else {
                // nothing printed (the time cards' companies without a person print no sheet)
                EXPECT_TRUE(texto.isEmpty()) << qPrintable(texto);
                // The test does not say which message a person without labels brings; it is
                // cleared so that the next kind starts with none and can be checked with
                // semMensagens.
                mensagens().limpar();
            }
            f->close();
        }
    }
}

}  // namespace
