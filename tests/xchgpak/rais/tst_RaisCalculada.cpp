// The RAIS of a year the engine calculated and stored through the payroll's screens, written by the
// form's OK and read back by its fields: each payment declared once, in its own field.
#include "rais/UnitIntegracaoRAIS.h"

#include "Mensagens.h"
#include "core/GlobalDataModule.h"
#include "controls/MaskEdit.h"
#include "support/Cadastros.h"
#include "support/CalculoTela.h"
#include "support/FolhaCalculada.h"
#include "support/FormNaTela.h"
#include "support/RaisExemplo.h"
#include "support/RaisNaTela.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace testsupport;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class RaisCalculada : public RaisNaTela<CalculoTelaTest> {
protected:
    TestDatabase::Modelo modeloDoBanco() const override { return TestDatabase::Modelo::NovaInstalacao; }

    void SetUp() override
    {
        RaisNaTela::SetUp();
        empresa = empresaCalculada(db(), s("0001"), s("COMERCIO RAIS LTDA"));
        executa(s("UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = :DOC, ENDERECO = 'DAS FLORES', NUMERO = '10',"
                  " BAIRRO = 'CENTRO', CEP = '01310100', DDD = '011', TELEFONE = '33334444', E_MAIL = 'rh@exemplo.com.br',"
                  " ID_LOGRADOURO = (SELECT ID FROM GE_LOGRADOURO WHERE DESCRICAO = 'RUA'),"
                  " ID_CIDADE = (SELECT ID FROM GE_CIDADES WHERE CODIGO = '3550308'),"
                  " ID_CNAE = (SELECT ID FROM FP_CNAE WHERE CODIGO = '4711302') WHERE ID = :E"),
                {{"E", empresa}, {"DOC", exemplo::CnpjEmpresa}});
        executa(s("UPDATE GE_EMPRESAS_FOLHA SET RAIS_MES_DATABASE = 5, EMPRESA_FILIADA_SINDICATO = 'N',"
                  " RAIS_ID_NAT_JUR = (SELECT ID FROM GE_NATJUR WHERE CODIGO = '2062') WHERE ID_EMPRESA = :E"),
                {{"E", empresa}});
        executa(s("INSERT INTO GE_RESPONSAVEIS (ID, CODIGO, NOME, TIPO_DOC, NUM_DOC, ID_LOGRADOURO, ENDERECO, NUMERO, BAIRRO, CEP,"
                  " ID_MUNICIPIO, DDD, TELEFONE, E_MAIL, DATA_NASCIMENTO, RESPONSAVEL) VALUES (902, '0902', 'JOSE CONTATO', '1',"
                  " '12345678909', (SELECT ID FROM GE_LOGRADOURO WHERE DESCRICAO = 'RUA'), 'AUGUSTA', '15', 'CONSOLACAO',"
                  " '01304001', (SELECT ID FROM GE_CIDADES WHERE CODIGO = '3550308'), '11', '32145678', 'jose@contab.com.br',"
                  " '1970-05-20', 'S')"));
        executa(s("UPDATE GE_EMPRESAS_FOLHA SET ID_RESP_INTEGRACOES = 902, ID_RESP_CONTATO_DIRF = 902 WHERE ID_EMPRESA = :E"),
                {{"E", empresa}});
        // the shipped value tables begin in 2011: the office types each one's first for 2010 too
        // (what the RAIS declares of these payments does not depend on them)
        executa(s("EXECUTE BLOCK AS DECLARE V BIGINT; DECLARE N BIGINT; DECLARE E BIGINT; BEGIN"
                  " FOR SELECT ID, ID_EVENTO FROM FP_VALORES X WHERE DATA = (SELECT MIN(DATA) FROM FP_VALORES Y"
                  " WHERE Y.ID_EVENTO = X.ID_EVENTO) AND DATA > '2010-01-01' INTO :V, :E DO BEGIN"
                  " N = GEN_ID(GEN_FP_VALORES_ID, 1);"
                  " INSERT INTO FP_VALORES (ID, DATA, ID_EVENTO) VALUES (:N, '2010-01-01', :E);"
                  " INSERT INTO FP_VALORES_FAIXA (ID, ID_VALORES, FAIXA, VALORINI, VALORFIM, PERCENTUAL, VR_ADISUB)"
                  " SELECT GEN_ID(GEN_FP_VALORES_FAIXA_ID, 1), :N, FAIXA, VALORINI, VALORFIM, PERCENTUAL, VR_ADISUB"
                  " FROM FP_VALORES_FAIXA WHERE ID_VALORES = :V; END END"));
        // ANA's first acquisition period ended on 01/01/2010
        ana = mensalista(db(), empresa, s("00001"), s("ANA"), "4200.00", QDate(2009, 1, 2));
        bruno = mensalista(db(), empresa, s("00002"), s("BRUNO"), "4200.00", QDate(2009, 1, 2));
        for (const auto& [f, pis, cpf] : {std::tuple{ana, exemplo::PisBruno, "12345678909"}, std::tuple{bruno, exemplo::PisCarla, "98765432100"}})
            executa(s("UPDATE GE_PESSOAS SET PIS = :PIS, DOCUMENTO = :CPF, DATA_NASCIMENTO = '1985-07-09', SEXO = 'F',"
                      " NUMERO_CARTEIRA = '1234567', SERIE_CARTEIRA = '123'"
                      " WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)"),
                    {{"F", f}, {"PIS", pis}, {"CPF", s(cpf)}});
        executa(s("UPDATE FP_CARGOS SET CBO = (SELECT FIRST 1 ID FROM FP_CBO WHERE CODIGO = '521110') WHERE ID = 71"));
        SetEmpresaAtual(empresa, s("0001"), s("COMERCIO RAIS LTDA"));
    }

    // The RAIS of 2010 of company 0001 written by OK into the test's folder; its records 2 by name.
    QMap<QString, QString> rais()
    {
        QMap<QString, QString> registros;
        const QString caminho = pasta.filePath(s("RAIS.txt"));
        const QStringList linhas = gravaRais(caminho);
        EXPECT_TRUE(QFile::exists(caminho)) << mensagens().textos().join(u'|').toStdString();
        for (const QString& linha : linhas)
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
// 4.200,00 + 1.400,00 on the vacation's own payment, declared once, in its month; November's
// payroll pays her 15 days worked and December's 15, each beside its copy of the vacation's days,
// which no month declares again: November 2.100,00 + 5.600,00 = 7.700,00, December 2.100,00 (the
// copies counted again made them 10.500,00 and 4.900,00). BRUNO, admitted on 02/01/2009, dismissed
// without cause on 10/11/2010, the notice of 30 days indemnified: his November is the 10 days'
// balance, 1.400,00; the notice, 4.200,00, has its own field only; the vacation the termination
// indemnifies has its own: the period due 4.200,00, the proportional 10/12 3.500,00, their third
// 2.566,67 and the notice's twelfth with its third, "0074 FÉRIAS S/ AVISO INDENIZADO" 466,67 (CLT
// arts. 146, 487 par. 1): 10.733,34.
TEST_F(RaisCalculada, eachPaymentOnceAndTheNoticeAndTheIndemnifiedVacationInTheirOwnFields)
{
    ASSERT_EQ(ferias("16/11/2010", "15/12/2010"), "");
    // the period 2009/10 nobody recorded is paid on the clerk's word
    mensagens().responder(mbYes);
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
        {"ANA November", a, 162 + 10 * 9, 9, "000770000"},
        {"ANA December", a, 162 + 11 * 9, 9, "000210000"},
        {"BRUNO November", b, 162 + 10 * 9, 9, "000140000"},
        {"BRUNO notice", b, 296, 9, "000420000"},
        {"BRUNO indemnified vacation", b, 339, 8, "01073334"},
    };
    for (const auto& c : campos)
        EXPECT_EQ(campo(c.registro, c.inicio, c.tamanho).toStdString(), c.esperado) << c.quem << "\n" << c.registro.toStdString();
}
