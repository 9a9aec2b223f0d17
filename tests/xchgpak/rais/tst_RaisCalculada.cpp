// The RAIS of a year the engine calculated and stored through the payroll's screens, written by the
// form's OK and read back by its fields: each payment declared once, in its own field.
#include "rais/UnitIntegracaoRAIS.h"

#include "Mensagens.h"
#include "support/Cadastros.h"
#include "support/CalculoTela.h"
#include "support/FolhaCalculada.h"
#include "support/FormNaTela.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace testsupport;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class RaisCalculada : public CalculoTelaTest {
protected:
    TestDatabase::Modelo modeloDoBanco() const override { return TestDatabase::Modelo::NovaInstalacao; }

    void SetUp() override
    {
        CalculoTelaTest::SetUp();
        empresa = empresaCalculada(db(), s("0001"), s("COMERCIO RAIS LTDA"));
        executa(s("UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '12345678000195' WHERE ID = :E"), {{"E", empresa}});
        executa(s("INSERT INTO GE_RESPONSAVEIS (ID, CODIGO, NOME, TIPO_DOC, NUM_DOC, DDD, TELEFONE) VALUES (902, '0902',"
                  " 'JOSE CONTATO', '1', '12345678909', '11', '32145678')"));
        executa(s("UPDATE GE_EMPRESAS_FOLHA SET ID_RESP_INTEGRACOES = 902, ID_RESP_CONTATO_DIRF = 902 WHERE ID_EMPRESA = :E"),
                {{"E", empresa}});
        // ANA's first acquisition period ended on 01/01/2010
        ana = mensalista(db(), empresa, s("00001"), s("ANA"), "4200.00", QDate(2009, 1, 2));
        bruno = mensalista(db(), empresa, s("00002"), s("BRUNO"), "4200.00", QDate(2009, 1, 2));
        SetEmpresaAtual(empresa, s("0001"), s("COMERCIO RAIS LTDA"));
    }

    // The RAIS of 2010 of company 0001 written by OK into the test's folder; its records 2 by name.
    QMap<QString, QString> rais()
    {
        QMap<QString, QString> registros;
        auto* f = abre<TfrmIntegracaoRAIS>(s("TfrmIntegracaoRAIS"));
        EXPECT_NE(f, nullptr);
        if (!f)
            return registros;
        digita(f->ComboEditSelecaoEmpresaFila, s("0001"));
        tecla(f, Qt::Key_Tab);
        digita(f->DateGeracaoArquivo, s("15022011"));
        tecla(f, Qt::Key_Tab);
        const QString caminho = pasta.filePath(s("RAIS.txt"));
        escolheArquivoDialogo(f, f->bbtnSelecaoDir, caminho);
        mensagens().responder(mbYes);
        teclaOk(f);
        QTRY_VERIFY_WITH_TIMEOUT(!f->EmExecucao(), 60000);
        f->close();
        QFile arquivo(caminho);
        EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
        for (const QString& linha : QString::fromLatin1(arquivo.readAll()).split(s("\r\n")))
            if (linha.size() == 550 && linha.at(22) == u'2')
                registros.insert(linha.mid(34, 52).trimmed(), linha);
        return registros;
    }
    // A field of a record by its positions in the layout (from 1), as written.
    static QString campo(const QString& registro, int inicio, int tamanho) { return registro.mid(inicio - 1, tamanho); }
    // The remuneration of a month (January 1) of a record 2, in cents.
    static QString mes(const QString& registro, int m) { return campo(registro, 162 + (m - 1) * 9, 9); }

    QTemporaryDir pasta;
    qint64 empresa = 0, ana = 0, bruno = 0;
};

}  // namespace

// 2010 at 4.200,00 a month. ANA enjoys 30 days from 16/11 to 15/12, paid on 14/11 with its third:
// 4.200,00 + 1.400,00 on the vacation's own payment, declared in its month once; November's
// payroll pays her 15 days worked and December's 15, each beside its copy of the vacation's days,
// which no month declares again. BRUNO, dismissed without cause on 10/11/2010, the notice of 30 days
// indemnified: his November is the 10 days' balance, 1.400,00; the notice, 4.200,00, has its own
// field; the vacation the termination indemnifies (due, proportional, on the notice, with its
// third) its own, "0074 FÉRIAS S/ AVISO INDENIZADO" in it.
TEST_F(RaisCalculada, eachPaymentOnceAndTheNoticeAndTheIndemnifiedVacationInTheirOwnFields)
{
    ASSERT_EQ(ferias("16/11/2010", "15/12/2010"), "");
    ASSERT_EQ(demite("00002", "10/11/2010"), "");
    for (int m = 10; m <= 12; ++m)
        calculaNaTela(s("0001"), QDate(2010, m, 1), m == 10 ? QStringList{s("00001"), s("00002")} : QStringList{s("00001")});
    ASSERT_FALSE(HasFailure());

    const QMap<QString, QString> registros = rais();
    ASSERT_TRUE(registros.contains(s("ANA")) && registros.contains(s("BRUNO"))) << registros.keys().join(u',').toStdString();
    const QString a = registros.value(s("ANA")), b = registros.value(s("BRUNO"));
    const struct {
        const char* quem;
        const QString& registro;
        int inicio, tamanho;
        const char* esperado;
    } campos[] = {
        {"ANA October", a, 162 + 9 * 9, 9, "000420000"},
        {"ANA November", a, 162 + 10 * 9, 9, ""},
        {"ANA December", a, 162 + 11 * 9, 9, ""},
        {"BRUNO November", b, 162 + 10 * 9, 9, "000140000"},
        {"BRUNO notice", b, 296, 9, "000420000"},
        {"BRUNO indemnified vacation", b, 339, 8, ""},
    };
    for (const auto& c : campos)
        EXPECT_EQ(campo(c.registro, c.inicio, c.tamanho).toStdString(), c.esperado) << c.quem << "\n" << c.registro.toStdString();
}
