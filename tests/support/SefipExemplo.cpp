#include "support/SefipExemplo.h"

#include <algorithm>

#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

namespace testsupport {

using namespace exemplo;

namespace {

QString s(const char* texto) { return QString::fromUtf8(texto); }

}  // namespace

void insereCadastroSefipExemplo(vcl::Database& db, Ids& ids)
{
    const qint64 empresa = ids.empresa;
    executaSql(db, QStringLiteral("UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '12345678000195', CEP = '01310100',"
                                  " ENDERECO = 'DAS FLORES', NUMERO = '123', BAIRRO = 'CENTRO',"
                                  " ID_LOGRADOURO = (SELECT ID FROM GE_LOGRADOURO WHERE DESCRICAO = 'RUA'),"
                                  " ID_CNAE = (SELECT ID FROM FP_CNAE WHERE CODIGO = '4711302') WHERE ID = :E"),
               {{"E", empresa}});
    executaSql(db, QStringLiteral("UPDATE GE_EMPRESAS_FOLHA SET SEFIP_ID_COD_REC_FGTS = :C WHERE ID_EMPRESA = :E"),
               {{"C", idHelp(db, 201, QStringLiteral("115"))}, {"E", empresa}});

    // the administration works for a service taker
    const qint64 taker = ids.centros.at(Centro::Administracao);
    executaSql(db, s("UPDATE FP_CENTRO_CUSTO SET TOMADOR = 'S', TIPO_DOC = '3', NUM_DOC = '98765432000198',"
                     " NOME = 'CONSTRUTORA  ÁGUA  LTDA', ENDERECO = 'DAS  PALMEIRAS 10', BAIRRO = 'JARDIM  AMÉRICA',"
                     " CEP = '01420000', ID_COD_GPS = :G, ID_COD_FGTS = :F,"
                     " ID_LOGRADOURO = (SELECT ID FROM GE_LOGRADOURO WHERE DESCRICAO = 'RUA'),"
                     " ID_CIDADE = (SELECT ID FROM GE_CIDADES WHERE CODIGO = '3550308') WHERE ID = :C"),
               {{"G", idHelp(db, 4, QStringLiteral("2631"))}, {"F", idHelp(db, 201, QStringLiteral("150"))}, {"C", taker}});
    // March: two invoices at 11 % and a compensation from the 13th salary of 2009 to February; the
    // 13th salary of 2010: one invoice
    const QString gps = QStringLiteral(
        "INSERT INTO FP_CENTRO_CUSTO_GPS (ID_EMPRESA, ID_CUSTO, DATA, SEQUENCIA, VALOR, ALIQ_REC_NF, PER_INICIAL,"
        " PER_FINAL, OBSERVACAO, FLAG_DATA_13, FLAG_PER_INICIAL_13, FLAG_PER_FINAL_13)"
        " VALUES (:E, :C, :D, :S, :V, :A, :PI, :PF, :O, :F, :FI, '0')");
    const struct {
        QDate data;
        int sequencia;
        const char* valor;
        const char* aliquota;
        QDate inicio, fim;
        const char* flag;
        const char* flagInicio;
    } lancamentos[] = {
        {QDate(2010, 3, 1), 0, "250.75", "0", QDate(2009, 12, 1), QDate(2010, 2, 1), "0", "1"},
        {QDate(2010, 3, 1), 1, "600.00", "11", {}, {}, "0", "0"},
        {QDate(2010, 3, 1), 2, "400.00", "11", {}, {}, "0", "0"},
        {QDate(2010, 12, 13), 1, "2000.00", "11", {}, {}, "1", "0"},
    };
    for (const auto& l : lancamentos)
        executaSql(db, gps,
                   {{"E", empresa}, {"C", taker}, {"D", l.data}, {"S", l.sequencia}, {"V", s(l.valor)}, {"A", s(l.aliquota)},
                    {"PI", l.inicio.isValid() ? QVariant(l.inicio) : QVariant()},
                    {"PF", l.fim.isValid() ? QVariant(l.fim) : QVariant()}, {"O", s("COMPENSAÇÃO")}, {"F", s(l.flag)},
                    {"FI", s(l.flagInicio)}});

    // the job title's occupation
    executaSql(db, QStringLiteral("UPDATE FP_CARGOS SET CBO = (SELECT ID FROM FP_CBO WHERE CODIGO = '411010')"
                                  " WHERE CODIGO = '0001'"));

    const struct {
        Pessoa pessoa;
        const char* pis;
        const char* inss;
        const char* categoria;
        const char* nome;
        QDate nascimento;
        const char* carteira;
        const char* serie;
        const char* matricula;
        QDate opcao;
        const char* faixa;
    } pessoas[] = {
        {Pessoa::Ana, "12034567899", nullptr, "01", "ANA  MARIA DE SÃO JOSÉ", QDate(1980, 5, 15), "1234567", "00012", "000123",
         QDate(2008, 2, 1), nullptr},
        {Pessoa::Bruno, nullptr, "12012345672", "01", "BRUNO COSTA", QDate(1975, 10, 20), "7654321", "0034", "000124",
         QDate(2009, 5, 4), nullptr},
        {Pessoa::Carla, "17098765439", nullptr, "01", "CARLA DIAS", QDate(1985, 1, 31), "2345678", "00056", "000125",
         QDate(2007, 8, 1), nullptr},
        {Pessoa::Socio, "11223344554", nullptr, "11", "DANIEL SÓCIO", QDate(1960, 7, 7), nullptr, nullptr, nullptr, {}, nullptr},
        {Pessoa::Autonomo, "12345678900", nullptr, "13", "EDUARDO AUTÔNOMO", QDate(1970, 3, 3), "3456789", "00078", "000126",
         QDate(2010, 3, 1), "07"},
    };
    auto texto = [](const char* t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); };
    for (const auto& p : pessoas) {
        const qint64 id = ids.pessoas.at(p.pessoa);
        executaSql(db, QStringLiteral("UPDATE GE_PESSOAS SET PIS = :P, INSC_INSS = :I, NOME = :N, DATA_NASCIMENTO = :D,"
                                      " NUMERO_CARTEIRA = :C, SERIE_CARTEIRA = :S"
                                      " WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)"),
                   {{"P", texto(p.pis)}, {"I", texto(p.inss)}, {"N", texto(p.nome)}, {"D", p.nascimento},
                    {"C", texto(p.carteira)}, {"S", texto(p.serie)}, {"F", id}});
        executaSql(db, QStringLiteral("UPDATE FP_FUNCIONARIO_SADE SET CATEGORIA_TRABALHADOR = :K, MATRICULA = :M,"
                                      " DATA_OPC_FGTS = :O, FAIXA_GRCI = :G WHERE ID = :F"),
                   {{"K", idHelp(db, 200, s(p.categoria))}, {"M", texto(p.matricula)},
                    {"O", p.opcao.isValid() ? QVariant(p.opcao) : QVariant()}, {"G", texto(p.faixa)}, {"F", id}});
    }

    // Ana was away from the 2nd to the 10th; Bruno left on the 15th with occurrence 05, his FGTS
    // going with the termination, which paid 187,50 of 13th salary
    executaSql(db, QStringLiteral("INSERT INTO FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, DATA_AFASTAMENTO,"
                                  " ID_COD_RETORNO, DATA_RETORNO) VALUES (:F, :A, '2010-03-02', :R, '2010-03-10')"),
               {{"F", ids.pessoas.at(Pessoa::Ana)}, {"A", idHelp(db, 204, QStringLiteral("P1"))},
                {"R", idHelp(db, 204, QStringLiteral("O1"))}});
    const qint64 bruno = ids.pessoas.at(Pessoa::Bruno);
    executaSql(db, QStringLiteral("UPDATE FP_FUNCIONARIO_SADE SET SEFIP_OCORRENCIA = :O, SEFIP_TIPO_DESLIGAMENTO = :D"
                                  " WHERE ID = :F"),
               {{"O", idHelp(db, 203, QStringLiteral("05"))}, {"D", idHelp(db, 202, QStringLiteral("I1"))}, {"F", bruno}});
    executaSql(db, QStringLiteral("INSERT INTO FP_RESCISAO_CONFIG (CODIGO, DESCRICAO, ID_HELP_RAIS, ID_HELP_SEFIP,"
                                  " ID_HELP_CAGED, FERIAS_PROP, DEC_TERC, ARTIGO479, ARTIGO480, DEST_FGTS)"
                                  " VALUES ('001', 'SEM JUSTA CAUSA', :R, :S, :C, 'S', 'S', 'N', 'N', '1')"),
               {{"R", idHelp(db, 101)}, {"S", idHelp(db, 202, QStringLiteral("I1"))}, {"C", idHelp(db, 300)}});
    executaSql(db, QStringLiteral("INSERT INTO FP_LANCAMENTO_RESCISAO (ID, ID_FUNC_SADE, ID_RESC_CONFIG)"
                                  " SELECT GEN_ID(GEN_FP_LANCAMENTO_RESCISAO_ID, 1), :F, ID FROM FP_RESCISAO_CONFIG"
                                  " WHERE CODIGO = '001'"),
               {{"F", bruno}});
    insereLinhaExemplo(db, ids, {Pessoa::Bruno, 1095, Centro::Administracao, 3500, reais(800), reais(1500), reais(18750)});
    // family allowance paid under the taker
    insereLinhaExemplo(db, ids, {Pessoa::Bruno, Mensal, Centro::Administracao, 2050, SemValor, reais(5000), SemValor});

    // the partner's payroll of the month is a one-off one
    executaSql(db, QStringLiteral("UPDATE FP_MOVIMENTO SET ID_TP_PAGAMENTO = 1096 WHERE ID = :M"),
               {{"M", ids.movimentos.at({Pessoa::Socio, Mensal})}});
}

void insereFgts13RescisaoExemplo(vcl::Database& db, Ids& ids)
{
    insereLinhaExemplo(db, ids, {Pessoa::Bruno, 1095, Centro::Administracao, 3600, reais(800), reais(1500), reais(18750)});
}

QString PisSefipExemplo(int i)
{
    const QString base = QStringLiteral("19") + QString::number(i).rightJustified(8, u'0');
    static const int pesos[] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int soma = 0;
    for (int j = 0; j < 10; ++j)
        soma += base[j].digitValue() * pesos[j];
    const int dv = 11 - soma % 11;
    return base + QString::number(dv >= 10 ? 0 : dv);
}

void insereTrabalhadoresSefip(vcl::Database& db, const Ids& ids, int quantidade)
{
    // blocks on the server: thousands of persons in a few seconds; a few hundred per transaction,
    // which marks each payroll it touches in a context variable of its own (a thousand at most)
    constexpr int PorBloco = 300;
    for (int inicio = 1; inicio <= quantidade; inicio += PorBloco)
        executaSql(db, QStringLiteral(R"sql(
EXECUTE BLOCK (MODELO BIGINT = :MODELO, INICIO INTEGER = :INICIO, N INTEGER = :N) AS
DECLARE I INTEGER;
DECLARE J INTEGER;
DECLARE SOMA INTEGER;
DECLARE DV INTEGER;
DECLARE BASE VARCHAR(10);
DECLARE P BIGINT;
DECLARE F BIGINT;
DECLARE M BIGINT;
DECLARE ORIGEM BIGINT;
BEGIN
  I = INICIO;
  WHILE (I <= N) DO
  BEGIN
    BASE = '19' || LPAD(I, 8, '0');
    SOMA = 0;
    J = 1;
    WHILE (J <= 10) DO
    BEGIN
      SOMA = SOMA + CAST(SUBSTRING(BASE FROM J FOR 1) AS INTEGER) * CAST(SUBSTRING('3298765432' FROM J FOR 1) AS INTEGER);
      J = J + 1;
    END
    DV = 11 - MOD(SOMA, 11);
    IF (DV >= 10) THEN DV = 0;
    P = GEN_ID(GEN_GE_PESSOAS_ID, 1);
    INSERT INTO GE_PESSOAS (ID, NOME_RED, NOME, PIS, DATA_NASCIMENTO, NUMERO_CARTEIRA, SERIE_CARTEIRA)
      SELECT :P, 'TRABALHADOR ' || :I, 'TRABALHADOR ' || :I, :BASE || :DV, P.DATA_NASCIMENTO, P.NUMERO_CARTEIRA,
             P.SERIE_CARTEIRA
        FROM FP_FUNCIONARIO_SADE F JOIN GE_PESSOAS P ON P.ID = F.ID_PESSOAS WHERE F.ID = :MODELO;
    F = GEN_ID(GEN_FUNCIONARIO_SADE_ID, 1);
    INSERT INTO FP_FUNCIONARIO_SADE (ID, ID_PESSOAS, ID_EMPRESA, CODIGO, TIPO, TIPO_SADE, DATA_ADMISSAO,
        QUANTIDADE_SEMANAS, JORNADA_SEMANAL, ID_CENTRO_CUSTO, CATEGORIA_TRABALHADOR, MATRICULA, DATA_OPC_FGTS)
      SELECT :F, :P, ID_EMPRESA, 10000 + :I, TIPO, TIPO_SADE, DATA_ADMISSAO, QUANTIDADE_SEMANAS, JORNADA_SEMANAL,
             ID_CENTRO_CUSTO, CATEGORIA_TRABALHADOR, LPAD(:I, 11, '0'), DATA_OPC_FGTS
        FROM FP_FUNCIONARIO_SADE WHERE ID = :MODELO;
    INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, VALOR, ID_TIPO_SALARIO, ID_CARGO)
      SELECT :F, DATA, VALOR, ID_TIPO_SALARIO, ID_CARGO FROM FP_FUNCIONARIO_SADE_SALARIO WHERE ID_FUNC_SADE = :MODELO;
    FOR SELECT ID FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :MODELO INTO :ORIGEM DO
    BEGIN
      M = GEN_ID(GEN_FP_MOVIMENTO_ID, 1);
      INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, DATAPAGAMENTO,
          CALCULA_COMPLEMENTOS)
        SELECT :M, :F, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, DATAPAGAMENTO, CALCULA_COMPLEMENTOS
          FROM FP_MOVIMENTO WHERE ID = :ORIGEM;
      INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, REFERENCIA, VALOR, VALOR_BASE)
        SELECT :M, ID_CENTRO_CUSTO, ID_EVENTO, REFERENCIA, VALOR, VALOR_BASE
          FROM FP_MOVIMENTO_EVENTOS WHERE ID_MOVIMENTO = :ORIGEM;
    END
    I = I + 1;
  END
END
)sql"),
                   {{"MODELO", ids.pessoas.at(Pessoa::Carla)}, {"INICIO", inicio}, {"N", std::min(quantidade, inicio + PorBloco - 1)}});
}

}  // namespace testsupport
