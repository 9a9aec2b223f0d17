// The accounting system's dBASE tables, read only: texts by column name in the file's code page,
// a missing or broken file refused, paths joined whatever separator the user typed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "CaminhosDaBuild.h"
#include "dbf/UnitTabelaDBF.h"
#include "support/TabelaDBFTeste.h"
#include "support/processo/ProcessoDeTeste.h"

#include <sys/stat.h>

namespace {

using testsupport::EscreveTabelaDBF;

QString s(const char* t) { return QString::fromUtf8(t); }

// The bytes of a text of the code page (written as they are).
QString bytes(const char* b) { return QString::fromLatin1(b); }

class TabelaDBF : public ::testing::Test {
protected:
    QString arquivo(const char* nome) { return QDir(m_dir.path()).filePath(QString::fromLatin1(nome)); }
    QTemporaryDir m_dir;
};

TEST_F(TabelaDBF, TextIsDecodedByTheCodePageTheHeaderMarks)
{
    struct Caso {
        const char* nome;
        int marca;
        const char* nomeGravado;  // the bytes of "AÇÃO" in that page
    };
    const Caso casos[] = {
        {"no mark: Latin-1", 0, "A\xC7\xC3O"},
        {"DOS 437 has no capital A with tilde: the C cedilla reads", 0x01, "A\x80\x41O"},
        {"DOS 850", 0x02, "A\x80\xC7O"},
        {"DOS 860 (Portuguese)", 0x24, "A\x80\x8EO"},
        {"Windows 1252", 0x03, "A\xC7\xC3O"},
        {"Windows 1252 as ESRI marks it", 0x57, "A\xC7\xC3O"},
        {"an unknown mark reads as Latin-1", 0x7E, "A\xC7\xC3O"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString f = arquivo("Cghp.dbf");
        EscreveTabelaDBF(f, {{"CODIGO", 5}, {"NOME", 50}}, {{s("00001"), bytes(caso.nomeGravado)}}, caso.marca);
        TTabelaDBF t;
        ASSERT_TRUE(t.Abre(f));
        const QString esperado = caso.marca == 0x01 ? s("AÇAO") : s("AÇÃO");
        EXPECT_EQ(t.Texto(0, t.Coluna("NOME")), esperado);
    }
}

TEST_F(TabelaDBF, ColumnsAreFoundByNameIgnoringCaseAndDeletedRowsAreMarked)
{
    const QString f = arquivo("Cgpc.dbf");
    EscreveTabelaDBF(f, {{"Codigo", 19}, {"Acesso", 3}, {"Auxiliar", 5}, {"Tipo", 1}},
                     {{s("1.1.01"), s("012"), s("10001"), s("A")}, {s("1.1.02"), s("013"), s("10002"), s("S")}}, 0, {1});
    TTabelaDBF t;
    ASSERT_TRUE(t.Abre(f));
    EXPECT_EQ(t.Registros(), 2);
    EXPECT_EQ(t.Coluna("ACESSO"), 1);
    EXPECT_EQ(t.Coluna("auxiliar"), 2);
    EXPECT_EQ(t.Coluna("NOME"), -1);
    EXPECT_EQ(t.Texto(0, t.Coluna("AUXILIAR")), s("10001"));
    EXPECT_FALSE(t.Apagado(0));
    EXPECT_TRUE(t.Apagado(1));
    // Outside the table nothing reads.
    EXPECT_EQ(t.Texto(2, 0), QString());
    EXPECT_EQ(t.Texto(0, 4), QString());
    EXPECT_EQ(t.Texto(0, -1), QString());
}

TEST_F(TabelaDBF, AMissingOrBrokenFileIsRefused)
{
    struct Caso {
        const char* nome;
        QByteArray conteudo;  // null: no file
    };
    const Caso casos[] = {
        {"missing", QByteArray()},
        {"empty", QByteArray("")},
        {"text", QByteArray("CODIGO;NOME\n00001;ADMISSAO\n")},
        {"a header cut short", QByteArray("\x03\x5F\x07\x1A\x01\x00\x00\x00\x41", 9)},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString f = arquivo("Cghp.dbf");
        QFile::remove(f);
        if (!caso.conteudo.isNull()) {
            QFile w(f);
            ASSERT_TRUE(w.open(QIODevice::WriteOnly));
            w.write(caso.conteudo);
        }
        TTabelaDBF t;
        EXPECT_FALSE(t.Abre(f));
        EXPECT_FALSE(t.Aberta());
        EXPECT_EQ(t.Registros(), 0);
        EXPECT_EQ(t.Texto(0, 0), QString());
    }
}

// The accounting system's folder may be shared with other users: a pipe at a table's name is
// refused at once instead of holding the screen for good, a link to a device instead of being read
// without end, each said in words naming the file; a missing table is no refusal.
TEST_F(TabelaDBF, WhatIsNotAPlainFileIsRefusedAtOnceInWords)
{
    const QString pipe = arquivo("Cghp.dbf"), dispositivo = arquivo("Cgpc.dbf"), pasta = arquivo("Gece.dbf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dispositivo));
    ASSERT_TRUE(QDir().mkdir(pasta));
    const struct {
        QString arquivo;
        QString recusa;
    } casos[] = {
        {pipe, pipe + s(" é um pipe, não um arquivo comum; o Folha não o lê.")},
        {dispositivo, dispositivo + s(" não é um arquivo comum (é um dispositivo ou um soquete); o Folha não o lê.")},
        {pasta, pasta + s(" é uma pasta, não um arquivo; o Folha não a lê.")},
        {arquivo("Nenhuma.dbf"), QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        testsupport::SoltaPipe solta(pipe);
        TTabelaDBF t;
        EXPECT_FALSE(t.Abre(c.arquivo));
        EXPECT_FALSE(solta.soltou()) << "the reader waited on the pipe";
        EXPECT_EQ(t.Recusa(), c.recusa);
    }
}

// A table beyond what the accounting system writes (a file grown to a gigabyte) is refused in words
// before it is read.
TEST_F(TabelaDBF, ATableBeyondWhatTheAccountingSystemWritesIsRefusedUnread)
{
    const QString grande = arquivo("Cghp.dbf");
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(TTabelaDBF::LimiteDBF + 1));  // sparse: nothing is written
    }
    EXPECT_EQ(TTabelaDBF::LimiteDBF, qint64(64) << 20);
    TTabelaDBF t;
    EXPECT_FALSE(t.Abre(grande));
    EXPECT_TRUE(t.Recusa().startsWith(s("O arquivo ") + grande + s(" tem "))) << t.Recusa().toStdString();
    EXPECT_TRUE(t.Recusa().contains(s("64,0 MB"))) << t.Recusa().toStdString();
}

TEST_F(TabelaDBF, AHeaderCountingMoreRecordsThanTheFileHoldsCountsOnlyThoseItHolds)
{
    const QString f = arquivo("Cghp.dbf");
    EscreveTabelaDBF(f, {{"CODIGO", 5}, {"NOME", 50}}, {{s("00001"), s("FOLHA")}, {s("00002"), s("FERIAS")}});
    QFile w(f);
    ASSERT_TRUE(w.open(QIODevice::ReadWrite));
    w.seek(4);  // the record count, little-endian
    w.write(QByteArray("\xFF\xFF\xFF\x7F", 4));
    w.close();
    TTabelaDBF t;
    ASSERT_TRUE(t.Abre(f));
    EXPECT_EQ(t.Registros(), 2);
    EXPECT_EQ(t.Texto(1, t.Coluna("NOME")), s("FERIAS"));
}

TEST(CaminhoContabil, TheFolderIsJoinedWhateverSeparatorItWasTypedWith)
{
    struct Caso {
        const char* pasta;
        const char* esperado;
    };
    const Caso casos[] = {
        {"/dados/contabil", "/dados/contabil/0012/Cghp.dbf"},
        {"/dados/contabil/", "/dados/contabil/0012/Cghp.dbf"},
        {"\\dados\\contabil\\", "/dados/contabil/0012/Cghp.dbf"},
        {"/dados\\\\contabil//", "/dados/contabil/0012/Cghp.dbf"},
        {"  /dados/contabil  ", "/dados/contabil/0012/Cghp.dbf"},
        {"", "0012/Cghp.dbf"},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(CaminhoContabil(QString::fromLatin1(caso.pasta), {s("0012"), s("Cghp.dbf")}), s(caso.esperado))
            << caso.pasta;
}

// The seed corpus of the reader's fuzz target is the tables these tests write; with
// FOLHA_ESCREVE_CORPUS set the test writes them there instead of comparing.
TEST_F(TabelaDBF, TheFuzzCorpusHoldsTheTablesTheTestsWrite)
{
    struct Semente {
        const char* nome;
        std::vector<testsupport::TColunaDBF> colunas;
        std::vector<QStringList> linhas;
        int marca;
        std::vector<int> apagados;
    };
    const Semente sementes[] = {
        {"historicos-latin1.dbf",
         {{"CODIGO", 5}, {"NOME", 50}, {"TPCOMPL", 1}, {"HISTDLPA", 3}},
         {{s("00001"), bytes("ADMISS\xC3O"), s("N"), QString()}, {s("00002"), s("FOLHA"), s("S"), s("001")}},
         0,
         {}},
        {"historicos-850.dbf", {{"CODIGO", 5}, {"NOME", 50}}, {{s("00001"), bytes("A\x80\xC7O")}}, 0x02, {}},
        {"plano-apagado.dbf",
         {{"Codigo", 19}, {"Acesso", 3}, {"Auxiliar", 5}, {"Tipo", 1}},
         {{s("1.1.01"), s("012"), s("10001"), s("A")}, {s("1.1.02"), s("013"), s("10002"), s("S")}},
         0x57,
         {1}},
        {"vazia.dbf", {{"CODIGO", 5}}, {}, 0, {}},
    };
    const QDir corpus(buildpaths::sourceDir(u"/basepak/dbf/fuzz/corpus"));
    const bool escreve = qEnvironmentVariableIsSet("FOLHA_ESCREVE_CORPUS");
    for (const Semente& semente : sementes) {
        SCOPED_TRACE(semente.nome);
        const QString nome = QString::fromLatin1(semente.nome);
        const QString f = arquivo(semente.nome);
        EscreveTabelaDBF(f, semente.colunas, semente.linhas, semente.marca, semente.apagados);
        QFile escrito(f);
        ASSERT_TRUE(escrito.open(QIODevice::ReadOnly));
        const QByteArray conteudo = escrito.readAll();
        TTabelaDBF t;
        EXPECT_TRUE(t.AbreConteudo(conteudo));
        QFile semeado(corpus.filePath(nome));
        if (escreve) {
            ASSERT_TRUE(semeado.open(QIODevice::WriteOnly));
            semeado.write(conteudo);
            continue;
        }
        ASSERT_TRUE(semeado.open(QIODevice::ReadOnly)) << "missing seed: run with FOLHA_ESCREVE_CORPUS=1";
        EXPECT_EQ(semeado.readAll(), conteudo);
    }
}

}  // namespace
