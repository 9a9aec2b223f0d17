// The time-card import as the clerk runs it: open "Cartão de Ponto" by its registered name, type
// the company and the file, press Alt+O; a clean file becomes the month's launches in the
// database, a file with one refused line writes nothing and names every refused line.
#include "ponto/UnitLancamentoCartaoPonto.h"

#include "Mensagens.h"
#include "controls/MaskEdit.h"
#include "impressao/UnitImpressao.h"
#include "support/Cadastros.h"
#include "support/FormTest.h"
#include "support/ReportText.h"
#include "support/processo/ProcessoDeTeste.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace testsupport;

namespace {

// Decodes UTF-8 literals for typing and comparing; the clock's file itself is written in Latin-1
// by Linha::texto.
QString s(const char* t) { return QString::fromUtf8(t); }

// One line of the time clock's layout; the defaults are a good line of Ana's monthly launch.
struct Linha {
    // Month and year in six digits: 032010 is stored as the launch date 2010-03-01.
    const char* mes = "032010";
    const char* codigo = "00012";
    // Code and type are looked up together: F goes with the employees of the fixture and S with
    // its partner, so 00001 with F is refused.
    const char* tipo = "F";
    const char* nome = "ANA";
    // The line carries a cost centre, yet the launches expected below have none on their event
    // rows.
    const char* centro = "0010010001";
    // The kind of payment; the expected launches show 2, 3, 4, 5 and 8 stored as 1090, 1091, 1092,
    // 1093 and 1096.
    const char* pagamento = "2";
    // The values allowed depend on the kind of payment: 1 for monthly, 1 to 5 for weekly, 1 or 2
    // for fortnightly.
    const char* sequencia = "1";
    const char* complemento = "N";
    const char* evento = "0050";
    // Right-aligned with two implied decimals: 00850 is 8,50 hours, stored as 8.30 by a company
    // that keeps hours and minutes.
    const char* referencia = "00850";
    // Two implied decimals here too: 00000012345 is 123.45.
    const char* valor = "00000012345";

    // Only the name and the cost centre are padded. The other texts must be given in their full
    // width, blanks included, or all columns after them move. The widths add up to 6 + 5 + 1 + 70
    // + 10 + 1 + 1 + 1 + 4 + 5 + 11 = 115.
    QByteArray texto() const
    {
        // Latin-1 keeps one byte for each character, so an accented name would not push the later
        // columns out of place as it would in UTF-8.
        return (s(mes) + s(codigo) + s(tipo) + s(nome).leftJustified(70) + s(centro).leftJustified(10) + s(pagamento)
                + s(sequencia) + s(complemento) + s(evento) + s(referencia) + s(valor))
            .toLatin1();
    }
};

// Puts the break after the last line as well; a test that wants a file without a final break
// appends Linha::texto() itself.
QByteArray arquivo(const std::vector<Linha>& linhas, const char* fim = "\r\n")
{
    QByteArray b;
    for (const Linha& l : linhas)
        b += l.texto() + fim;
    return b;
}

// Gives each test one company with an employee (Ana), an employee dismissed in the middle of March
// 2010 (Bruno) and a partner, plus two events. The helpers open the form on that company, import a
// file written in the temporary folder and read the stored launches back.
class CartaoPontoTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        empresa = insereEmpresaAtual(db());
        ana = insereFuncionario(db(), empresa, s("00012"), s("ANA"));
        bruno = insereFuncionario(db(), empresa, s("00013"), s("BRUNO"));
        // Dismissed within March: his launch for 032010 is still accepted, while one for 042010 is
        // refused.
        executa(s("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2010-03-15' WHERE ID = :F"), {{s("F"), bruno}});
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = s("00001");
        n.tipoSade = s("1");
        n.nomeRed = s("SÓCIO");
        socio = insereFuncionario(db(), n);
        evHoras = insereEvento(db(), s("0050"), s("HORAS EXTRAS"));
        // Under this event the default line's 00850 is stored as 8.30, together with the company's
        // parameter set below.
        executa(s("UPDATE FP_EVENTOS SET TIPO = 'H' WHERE ID = :E"), {{s("E"), evHoras}});
        evPremio = insereEvento(db(), s("0051"), s("PRÊMIO"));
        // the company keeps references in hours and minutes: 8,50 hours are stored as 8,30
        executa(s("INSERT INTO FP_PARAMETRO_VALORES (ID_PARAMETRO, ID_EMPRESA, VALOR) VALUES (30, :E, '1')"), {{s("E"), empresa}});
        // Sends the report of refused lines to a file, where the preview test can read its text.
        SetReportOutputFile(pasta.filePath(s("relatorio.pdf")));
    }
    void TearDown() override
    {
        // Undone after each test, since the setting would otherwise still name a file in a folder
        // that is removed with the fixture.
        SetReportOutputFile(QString());
        FormTest::TearDown();
    }

    // Opens the form with the company already chosen. The EXPECT does not stop the test, so
    // callers check the pointer again before using it.
    TfrmLancamentoCartaoPonto* abreNaEmpresa()
    {
        auto* f = abre<TfrmLancamentoCartaoPonto>(s("TfrmLancamentoCartaoPonto"));
        EXPECT_NE(f, nullptr);
        if (f) {
            digita(f->ComboEditSelecaoEmpresaFila, s("0001"));
            tecla(f, Qt::Key_Tab);
        }
        return f;
    }

    // Writes the file, types its path and presses Alt+O.
    void importa(TfrmLancamentoCartaoPonto* f, const QByteArray& conteudo)
    {
        // The same name serves every import of a test; opening it for writing empties it first, so
        // nothing of the previous content remains.
        const QString caminho = pasta.filePath(s("cartao.txt"));
        QFile a(caminho);
        // Opened without text mode, so the line breaks under test reach the disk byte for byte.
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.write(conteudo);
        // Closed before OK is pressed, so that the whole content is on disk when the form reads
        // it.
        a.close();
        digita(f->FilenameEditCartaoPonto, caminho);
        teclaOk(f);
    }

    // The launches as "kind|sequence|complement|person|month|event|reference|value|base|competence"
    // in key order, each with its cost-centre rows counted.
    QStringList lancamentos()
    {
        // One row for each event, so a launch with two events appears twice. In SQL a null joined
        // with || makes the whole text null, hence the COALESCE to "-" for the columns that may be
        // empty. The last two columns are the cost centre of the event row and the number of the
        // launch's cost-centre rows that have neither centre nor reference.
        return valoresSql(
            db(), s("SELECT L.TP_PAGAMENTO || '|' || L.SEQUENCIA || '|' || L.COMPLEMENTO || '|' || F.CODIGO || '|' || "
                    "L.DATA_REF || '|' || E.CODIGO || '|' || LE.REFERENCIA || '|' || LE.VALOR || '|' || "
                    "COALESCE(LE.VALOR_BASE, '-') || '|' || COALESCE(LE.DATACOMPETENCIA, '-') || '|' || "
                    "COALESCE(CAST(LE.ID_CENTRO_CUSTO AS VARCHAR(20)), '-') || '|' || (SELECT COUNT(*) FROM FP_LANCAMENTO_CENTROSCUSTO C WHERE C.ID_LANCAMENTO = L.ID "
                    "AND C.ID_CC IS NULL AND C.REFERENCIA IS NULL) "
                    "FROM FP_LANCAMENTO L JOIN FP_FUNCIONARIO_SADE F ON F.ID = L.ID_FUNC_SADE "
                    "JOIN FP_LANCAMENTO_EVENTOS LE ON LE.ID_LANCAMENTO = L.ID JOIN FP_EVENTOS E ON E.ID = LE.ID_EVENTO "
                    "ORDER BY L.TP_PAGAMENTO, F.CODIGO, E.CODIGO"));
    }

    QTemporaryDir pasta;
    qint64 empresa = -1, ana = -1, bruno = -1, socio = -1, evHoras = -1, evPremio = -1;
};

// Whatever ends the clock's lines (CR LF, LF, or CR alone), every line becomes its launch and the
// message counts the rows stored.
TEST_F(CartaoPontoTest, aCleanFileBecomesTheMonthsLaunchesWhateverEndsItsLinesAndCountsTheRowsStored)
{
    auto* f = abreNaEmpresa();
    ASSERT_NE(f, nullptr);
    Linha premio;
    premio.evento = "0051";
    // Five blanks, the full width of the column: a blank reference is accepted and stored as 0.00.
    premio.referencia = "     ";
    premio.valor = "00000020050";
    Linha socioAvulso;
    // The partner needs type S to be found; with payment 8 and complement S his launch is stored
    // under 1096.
    socioAvulso.codigo = "00001";
    socioAvulso.tipo = "S";
    socioAvulso.pagamento = "8";
    socioAvulso.complemento = "S";
    Linha brunoAntesDoDesligamento;
    brunoAntesDoDesligamento.codigo = "00013";
    brunoAntesDoDesligamento.pagamento = "4";
    brunoAntesDoDesligamento.sequencia = "2";
    // Ten whole hours: with no fraction to turn into minutes, it is stored as 10.00.
    brunoAntesDoDesligamento.referencia = "01000";
    Linha anaSemanal;
    anaSemanal.pagamento = "3";
    // The highest sequence the weekly kind allows.
    anaSemanal.sequencia = "5";
    Linha ana13;
    ana13.pagamento = "5";
    ana13.sequencia = "2";
    for (const char* fim : {"\r\n", "\n", "\r"}) {
        // Each kind of line break starts with no launches, so the rows found were stored by this
        // round and not left by the one before.
        executa(s("DELETE FROM FP_LANCAMENTO"));
        mensagens().limpar();
        // blanks past the last column carry nothing; a blank line in the middle is skipped, not
        // the end of the file; the last line has no break
        const QByteArray conteudo = arquivo({Linha()}, fim) + premio.texto() + "    " + fim + "   " + fim + fim
                                  + arquivo({socioAvulso, anaSemanal, ana13}, fim) + brunoAntesDoDesligamento.texto();
        importa(f, conteudo);
        // Percent-encoding makes the breaks readable in a failure: CR LF shows as %0D%0A.
        const QString nome = QStringLiteral("lines ended by %1").arg(QString::fromLatin1(QByteArray(fim).toPercentEncoding()));

        // Six rows but five launches: Ana's monthly launch holds two events, and the message
        // counts both.
        EXPECT_EQ(mensagens().textos(), QStringList{s("Integração terminada com sucesso.\n\n6 lançamento(s) importado(s).")}) << qPrintable(nome);
        // Ordered by kind, person and event, not as in the file: Bruno's line comes last there and
        // fourth here.
        EXPECT_EQ(lancamentos(), (QStringList{
                                     s("1090|1|N|00012|2010-03-01|0050|8.30|123.45|-|-|-|1"),
                                     s("1090|1|N|00012|2010-03-01|0051|0.00|200.50|-|-|-|1"),
                                     s("1091|5|N|00012|2010-03-01|0050|8.30|123.45|-|-|-|1"),
                                     s("1092|2|N|00013|2010-03-01|0050|10.00|123.45|-|-|-|1"),
                                     s("1093|2|N|00012|2010-03-01|0050|8.30|123.45|-|-|-|1"),
                                     s("1096|1|S|00001|2010-03-01|0050|8.30|123.45|-|-|-|1"),
                                 }))
            << qPrintable(nome);
        EXPECT_TRUE(f->cdsCritica.empty()) << qPrintable(nome);
    }
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
    EXPECT_TRUE(f->bbtnCancelRel->isEnabled());
}

// A clock file of a large company is stored in one transaction, however many persons it names:
// each person's payroll version is raised once, and every launch is stored.
TEST_F(CartaoPontoTest, aFileOfOverAThousandPersonsIsStoredWhole)
{
    // Creates 1000 employees inside the database, in one statement, with the codes 20000 to 20999.
    executa(s("EXECUTE BLOCK (E BIGINT = :E) AS DECLARE I INTEGER = 0; DECLARE P BIGINT; BEGIN"
              " WHILE (I < 1000) DO BEGIN"
              "  P = GEN_ID(GEN_GE_PESSOAS_ID, 1);"
              "  INSERT INTO GE_PESSOAS (ID, NOME_RED, NOME) VALUES (:P, 'PESSOA ' || :I, 'PESSOA ' || :I);"
              "  INSERT INTO FP_FUNCIONARIO_SADE (ID, ID_PESSOAS, ID_EMPRESA, CODIGO, TIPO, TIPO_SADE, DATA_ADMISSAO,"
              "   QUANTIDADE_SEMANAS, JORNADA_SEMANAL) VALUES (GEN_ID(GEN_FUNCIONARIO_SADE_ID, 1), :P, :E,"
              "   LPAD(20000 + :I, 5, '0'), 'F', '0', '2020-03-02', 5, 44);"
              "  I = I + 1;"
              " END END"),
            {{s("E"), empresa}});
    // One more than the persons created: the last line keeps the defaults and is Ana's.
    std::vector<Linha> linhas(1001);
    // Linha holds plain pointers, so this vector owns the code texts and must live until arquivo
    // has built the file.
    std::vector<QByteArray> codigos;
    for (int i = 0; i < 1000; ++i)
        codigos.push_back(QByteArray::number(20000 + i));
    for (int i = 0; i < 1000; ++i) {
        linhas[size_t(i)].codigo = codigos[size_t(i)].constData();
        // The registered names are "PESSOA 0", "PESSOA 1" and so on; the lines are accepted all
        // the same, so the name does not have to match.
        linhas[size_t(i)].nome = "PESSOA";
    }
    // the versions before, the persons' records written by the fixture included
    const qint64 antes = valorSql(db(), s("SELECT COALESCE(SUM(VERSAO), 0) FROM FP_VERSAO_CALCULO")).toLongLong();
    auto* f = abreNaEmpresa();
    ASSERT_NE(f, nullptr);
    importa(f, arquivo(linhas));
    EXPECT_EQ(mensagens().textos(), QStringList{s("Integração terminada com sucesso.\n\n1001 lançamento(s) importado(s).")});
    EXPECT_EQ(contaLinhas(db(), s("FP_LANCAMENTO")), 1001);
    // One launch for each person, 1000 plus Ana, so no two lines were merged.
    EXPECT_EQ(valorSql(db(), s("SELECT COUNT(DISTINCT ID_FUNC_SADE) FROM FP_LANCAMENTO")).toInt(), 1001);
    // The sum of versions grows by exactly one for each of the 1001 persons; raising someone twice
    // or leaving someone out would change it.
    EXPECT_EQ(valorSql(db(), s("SELECT COALESCE(SUM(VERSAO), 0) FROM FP_VERSAO_CALCULO")).toLongLong() - antes, 1001);
}

TEST_F(CartaoPontoTest, anExistingLaunchKeepsItsRowsAndANewOneGetsItsGeneratedIdOnEveryRow)
{
    // Has the same kind, sequence, complement, person and month as the default line, so the import
    // must find this launch instead of creating another.
    executa(s("INSERT INTO FP_LANCAMENTO (ID, TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, ID_FUNC_SADE, DATA_REF) "
              "VALUES (500, 1090, '1', 'N', :F, '2010-03-01')"),
            {{s("F"), ana}});
    // A reference of 30 tells this cost-centre row from the one the import creates, whose
    // reference is null.
    executa(s("INSERT INTO FP_LANCAMENTO_CENTROSCUSTO (ID_LANCAMENTO, ID_CC, REFERENCIA) VALUES (500, NULL, 30)"));
    // An event the file does not mention; it must still be there, unchanged, after the import.
    executa(s("INSERT INTO FP_LANCAMENTO_EVENTOS (ID_LANCAMENTO, ID_CENTRO_CUSTO, ID_EVENTO, REFERENCIA, VALOR) "
              "VALUES (500, NULL, :E, 1, 10)"),
            {{s("E"), evPremio}});
    // A step of 0 reads the generator without moving it, so the next id drawn is one more. It has
    // to be read before the import draws it.
    const qint64 proximo = valor(s("SELECT GEN_ID(GEN_FP_LANCAMENTO_ID, 0) FROM RDB$DATABASE")).toLongLong() + 1;
    auto* f = abreNaEmpresa();
    ASSERT_NE(f, nullptr);
    // The partner has no launch for the month yet, so this line makes a new one.
    Linha socioMensal;
    socioMensal.codigo = "00001";
    socioMensal.tipo = "S";
    importa(f, arquivo({Linha(), socioMensal}));

    ASSERT_EQ(mensagens().textos(), QStringList{s("Integração terminada com sucesso.\n\n2 lançamento(s) importado(s).")});
    // Launch 500 keeps its cost-centre reference and event 0051 and gains 0050. The new launch has
    // one cost-centre row without a reference, shown as nothing between two bars.
    const QStringList esperado = {
        s("500|1|1090|30.00|0050|8.30|123.45"),
        s("500|1|1090|30.00|0051|1.00|10.00"),
        QString::number(proximo) + s("|1|1090||0050|8.30|123.45"),
    };
    // The highest id comes first; launch 500 leads because the generator is still below 500.
    EXPECT_EQ(valoresSql(db(), s("SELECT L.ID || '|' || (SELECT COUNT(*) FROM FP_LANCAMENTO_CENTROSCUSTO C WHERE "
                                 "C.ID_LANCAMENTO = L.ID) || '|' || L.TP_PAGAMENTO || '|' || COALESCE((SELECT C.REFERENCIA "
                                 "FROM FP_LANCAMENTO_CENTROSCUSTO C WHERE C.ID_LANCAMENTO = L.ID), '') || '|' || E.CODIGO "
                                 "|| '|' || LE.REFERENCIA || '|' || LE.VALOR FROM FP_LANCAMENTO L JOIN "
                                 "FP_LANCAMENTO_EVENTOS LE ON LE.ID_LANCAMENTO = L.ID JOIN FP_EVENTOS E ON E.ID = "
                                 "LE.ID_EVENTO ORDER BY L.ID DESC, E.CODIGO")),
              esperado);
}

// Every refused line is named with all its reasons, in the order the clerk reads the line, and
// one refused line is enough for nothing of the file to be written.
TEST_F(CartaoPontoTest, aFileWithARefusedLineWritesNothingAndNamesEveryRefusedLine)
{
    // Starts from the good default line and lets the case change what it is about, so that each
    // refusal comes from the columns named there.
    auto linha = [](auto muda) {
        Linha l;
        muda(l);
        return l;
    };
    struct Caso {
        const char* nome;
        QByteArray conteudo;
        // The line number in the file and the whole text for that line; several reasons are joined
        // by CR LF in column order.
        std::vector<std::pair<int, const char*>> criticas;
    };
    // The texts quote the columns as read, blanks included. In the last case 0320100001 fills the
    // month and four columns of the code, so the code is quoted as "0001 " and the type as a
    // blank. The blank sequence, reference and value bring no reason of their own there.
    const std::vector<Caso> casos = {
        {"month 13: no situation is asked for a date that is none",
         arquivo({linha([](Linha& l) { l.mes = "132010"; })}),
         {{1, "01/13/2010 = Data de referência invalida!"}}},
        {"the advance and kinds the layout does not know, after a good line",
         arquivo({Linha(), linha([](Linha& l) { l.pagamento = "1"; }), linha([](Linha& l) { l.pagamento = "6"; }),
                  linha([](Linha& l) { l.pagamento = "7"; })}),
         {{2, "1 = Tipo pagamento inválido!"}, {3, "6 = Tipo pagamento inválido!"}, {4, "7 = Tipo pagamento inválido!"}}},
        {"only the event wrong, in a file whose last line has no break",
         linha([](Linha& l) { l.evento = "9999"; }).texto(),
         {{1, "9999 = Código do evento inválido!"}}},
        {"a person dismissed before the month",
         arquivo({linha([](Linha& l) {
             l.codigo = "00013";
             // April, the month after Bruno's dismissal; his March line is accepted in the test of
             // the clean file.
             l.mes = "042010";
         })}),
         {{1, "00013 - F = Funcionário/SADE desligado !"}}},
        {"a partner given as an employee, and a complement that is neither",
         arquivo({linha([](Linha& l) {
             // The code exists but belongs to the partner, and the type stays F: the pair is what
             // fails.
             l.codigo = "00001";
             l.complemento = "X";
         })}),
         {{1, "00001 - F = Código ou tipo do empregado inválido!\r\nX = Complemento inválido!"}}},
        {"reference and value that are no numbers, counted past a blank line",
         "\r\n" + arquivo({linha([](Linha& l) {
             l.referencia = "8,50 ";
             l.valor = "-0000012345";
         })}, "\n"),
         {{2, "8,50  = Referência inválida!\r\n-0000012345 = Valor inválido!"}}},
        {"numbers typed left-aligned: '1    ' is no 0,01 of the right-aligned layout",
         arquivo({linha([](Linha& l) {
             l.referencia = "1    ";
             // Padded to eleven columns; taken as right-aligned digits it would be a different
             // amount, so it is refused instead of being guessed.
             l.valor = "100        ";
         })}),
         {{1, "1     = Referência inválida!\r\n100         = Valor inválido!"}}},
        {"two records glued into one line: the line is longer than the layout",
         Linha().texto() + linha([](Linha& l) { l.evento = "0051"; }).texto() + "\r\n",
         {{1, "230 colunas = Linha maior que as 115 colunas do leiaute!"}}},
        {"a sequence the kind does not have: never read by the calculation",
         arquivo({linha([](Linha& l) { l.sequencia = "9"; }), linha([](Linha& l) { l.sequencia = "0"; }),
                  linha([](Linha& l) { l.sequencia = " "; }), linha([](Linha& l) {
                      // Weekly goes up to 5; the next two cases step outside fortnightly (1 or 2)
                      // and the single payment (1) in the same way.
                      l.pagamento = "3";
                      l.sequencia = "7";
                  }),
                  linha([](Linha& l) {
                      l.pagamento = "4";
                      l.sequencia = "3";
                  }),
                  linha([](Linha& l) {
                      l.pagamento = "8";
                      l.sequencia = "2";
                  })}),
         {{1, "9 = Sequência inválida para Mensal (1)!"},
          {2, "0 = Sequência inválida para Mensal (1)!"},
          {3, "  = Sequência inválida para Mensal (1)!"},
          {4, "7 = Sequência inválida para Semanal (1, 2, 3, 4 ou 5)!"},
          {5, "3 = Sequência inválida para Quinzenal (1 ou 2)!"},
          {6, "2 = Sequência inválida para Avulso (1)!"}}},
        {"an empty file", QByteArray(), {{1, "Arquivo vazio: nenhum lançamento a importar!"}}},
        {"a file of blank lines", QByteArray("\r\n   \r\n"), {{1, "Arquivo vazio: nenhum lançamento a importar!"}}},
        {"the same person, event and payment again, with other figures: it would replace the first",
         arquivo({Linha(), linha([](Linha& l) { l.evento = "0051"; }), linha([](Linha& l) { l.valor = "00000099999"; })}),
         {{3, "00012 - F / 0050 = Funcionário, evento e pagamento já lançados na linha 1!"}}},
        {"the same month typed with a blank for its zero is the same month",
         arquivo({Linha(), linha([](Linha& l) { l.mes = " 32010"; })}),
         {{2, "00012 - F / 0050 = Funcionário, evento e pagamento já lançados na linha 1!"}}},
        {"a short line reads as filled with blanks",
         QByteArray("0320100001"),
         {{1, "0001  -   = Código ou tipo do empregado inválido!\r\n  = Tipo pagamento inválido!\r\n  = Complemento "
              "inválido!\r\n     = Código do evento inválido!"}}},
    };
    // One form serves all the cases, so the list of refused lines must also be renewed from one
    // import to the next.
    auto* f = abreNaEmpresa();
    ASSERT_NE(f, nullptr);
    for (const Caso& c : casos) {
        mensagens().limpar();
        // Answers the offer to view the report, which each case brings up; set anew for every
        // import.
        mensagens().responder(mbNo);
        importa(f, c.conteudo);
        std::vector<std::pair<int, QString>> obtidas;
        // Copied into plain pairs so that line, text, order and number of refusals are compared at
        // once.
        for (const TCriticaCartaoPonto& k : f->cdsCritica)
            obtidas.push_back({k.linha, k.critica});
        std::vector<std::pair<int, QString>> esperadas;
        for (const auto& [n, t] : c.criticas)
            esperadas.push_back({n, s(t)});
        EXPECT_EQ(obtidas, esperadas) << c.nome;
        // one line is one inconsistency
        EXPECT_EQ(mensagens().textos(), QStringList{QString::number(esperadas.size()) +
                                                    s(esperadas.size() == 1 ? " Inconsistência. Deseja visualizar?"
                                                                            : " Inconsistências. Deseja visualizar?")})
            << c.nome;
        // Stops here if nothing was shown, because front() on an empty list is undefined.
        ASSERT_FALSE(mensagens().mostradas().empty());
        EXPECT_EQ(mensagens().mostradas().front().caption, s("Confirmação !")) << c.nome;
        // No case may store anything, so the tables stay empty through the whole loop and a launch
        // left by one case would fail that case.
        EXPECT_EQ(conta(s("SELECT COUNT(*) FROM FP_LANCAMENTO")), 0) << c.nome;
        EXPECT_EQ(conta(s("SELECT COUNT(*) FROM FP_LANCAMENTO_EVENTOS")), 0) << c.nome;
    }
}

TEST_F(CartaoPontoTest, yesPreviewsTheRefusedLinesOfTheCompany)
{
    auto* f = abreNaEmpresa();
    ASSERT_NE(f, nullptr);
    Linha ruim;
    ruim.evento = "9999";
    // Yes must be waiting before the import, which asks its question while OK is being handled.
    mensagens().responder(mbYes);
    importa(f, arquivo({Linha(), ruim}));
    const QString texto = pdfText(pasta.filePath(s("relatorio.pdf")));
    for (const char* trecho : {"Relatório de Inconsistências no Arquivo do Cartão de Ponto", "0001-EMPRESA TESTE LTDA",
                               "Linha :", "Crítica :", "9999 = Código do evento inválido!", "1 de 1"})
        EXPECT_TRUE(texto.contains(s(trecho))) << trecho << "\n" << texto.toStdString();
}

// The database refuses the last launch: the file's transaction is undone whole and the line said.
TEST_F(CartaoPontoTest, aRefusedSaveLeavesNoLaunchOfTheFileAndSaysWhichLine)
{
    // The trigger refuses event 0051 when it is inserted, so the failure comes from the database
    // after the file has passed the form's checks. SET TERM changes the terminator so that the
    // semicolons inside the body do not end the statement.
    applyScript(db(), s("CREATE EXCEPTION E_TESTE 'recusado no teste';\n"
                        "SET TERM ^ ;\n"
                        "CREATE TRIGGER T_TESTE FOR FP_LANCAMENTO_EVENTOS BEFORE INSERT AS BEGIN "
                        "IF (NEW.ID_EVENTO = ") + QString::number(evPremio) + s(") THEN EXCEPTION E_TESTE; END^\n"
                        "SET TERM ; ^\n"));
    auto* f = abreNaEmpresa();
    ASSERT_NE(f, nullptr);
    Linha socioMensal;
    socioMensal.codigo = "00001";
    socioMensal.tipo = "S";
    Linha premio;
    premio.evento = "0051";
    // The refused event is on the third line: the two before it are good, so empty tables
    // afterwards show that their work was undone too.
    importa(f, arquivo({Linha(), socioMensal, premio}));

    ASSERT_EQ(mensagens().mostradas().size(), 1u) << mensagens().textos().join(u'\n').toStdString();
    // Looks for the beginning of the message alone, since the reason given for the refusal comes
    // after it.
    EXPECT_TRUE(mensagens().textos().front().contains(s("Nenhum lançamento importado. Linha 3 : "))) << mensagens().textos().front().toStdString();
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM FP_LANCAMENTO")), 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM FP_LANCAMENTO_CENTROSCUSTO")), 0);
    // The clerk can press OK again after the failure without reopening the form.
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
}

TEST_F(CartaoPontoTest, okAsksForTheCompanyAndAFileThatCanBeRead)
{
    auto* f = abre<TfrmLancamentoCartaoPonto>(s("TfrmLancamentoCartaoPonto"));
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->rbSelecaoFila->isVisible());
    teclaOk(f);
    // One message names both missing edits.
    ASSERT_EQ(mensagens().textos().size(), 1);
    EXPECT_TRUE(mensagens().textos().front().contains(s("Empresa.")));
    EXPECT_TRUE(mensagens().textos().front().contains(s("Nome do arquivo.")));

    mensagens().limpar();
    digita(f->ComboEditSelecaoEmpresaFila, s("0001"));
    tecla(f, Qt::Key_Tab);
    digita(f->FilenameEditCartaoPonto, pasta.filePath(s("nao-existe.txt")));
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Arquivo não encontrado.")});
    // The wrong path is cleared and the focus put back, so the clerk can type another at once.
    EXPECT_TRUE(f->FilenameEditCartaoPonto->text().isEmpty());
    EXPECT_TRUE(f->FilenameEditCartaoPonto->hasFocus());

}

// The clock's file may lie in a shared folder: a pipe or a device there is refused at once, in
// words naming it, instead of holding the screen for good or reading without end; nothing is stored.
TEST_F(CartaoPontoTest, whatIsNotAPlainFileIsRefusedAtOnceInWords)
{
    // Both lie in the temporary folder and have ordinary .txt names, so the name gives no hint of
    // what they are.
    const QString pipe = pasta.filePath(s("cartao-pipe.txt")), zero = pasta.filePath(s("cartao-zero.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);
    // A link to a device that yields zeros without end: reading it to the end would not finish.
    ASSERT_TRUE(QFile::link(s("/dev/zero"), zero));
    const struct {
        QString arquivo;
        QString recusa;
    } casos[] = {
        {pipe, pipe + s(" é um pipe, não um arquivo comum; o Folha não o lê.")},
        {zero, zero + s(" não é um arquivo comum (é um dispositivo ou um soquete); o Folha não o lê.")},
    };
    TfrmLancamentoCartaoPonto* f = abreNaEmpresa();
    ASSERT_NE(f, nullptr);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        mensagens().limpar();
        // Opening a pipe for reading normally waits for a writer. This object is set up before OK
        // is pressed, and soltou() tells afterwards whether the import had to be let go.
        testsupport::SoltaPipe solta(pipe);
        digita(f->FilenameEditCartaoPonto, c.arquivo);
        teclaOk(f);
        EXPECT_FALSE(solta.soltou()) << "the import waited on the pipe";
        EXPECT_EQ(mensagens().textos(), QStringList{c.recusa});
        EXPECT_TRUE(f->FilenameEditCartaoPonto->text().isEmpty());
    }
    // Checked once after both cases, as neither may store a launch.
    EXPECT_EQ(lancamentos(), QStringList());
}

}  // namespace
