// The statutory files as the clerk waits for them, on companies of thousands: SEFIP of 5,000
// workers from OK to "SEFIP.RE" written, and of 1,000, 4,000 and 10,000 with one in ten away; the
// bank file of as many; the registry check every file asks, of 1,000 and 10,000 persons; the
// yearly RAIS of 1,000, 4,000 and 10,000 employees, the DIRF (both layouts) and the income
// statement of 1,000 and 10,000 beneficiaries, each with twelve months of movement, every row read
// and every record built; the GRRF and the CAGED of 1,000 and 10,000 dismissed workers and the INSS
// magnetic file of as many persons, the registry check included. Each run checks that its file declares the persons it reports, so a run
// that wrote less cannot look fast; the RAIS of 4,000 takes about four times the RAIS of 1,000.
// Goal: SEFIP under 5 s on one core (taskset -c 0).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include "CaminhosDaBuild.h"
#include "BenchMainFormularios.h"
#include "Mensagens.h"
#include "UnitTreeComboEmpresas.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "base/UnitArquivoExportacao.h"
#include "base/UnitCadastroDoArquivo.h"
#include "dirf/UnitArquivoDIRF.h"
#include "dirf/UnitArquivoDIRF2011.h"
#include "dirf/UnitArquivoRendimentos.h"
#include "caged/UnitCaged.h"
#include "controls/MonthEdit.h"
#include "febraban/UnitArquivoFebraban.h"
#include "grrf/UnitIntegracaoGRRF.h"
#include "manad/UnitArquivoMagneticoINSS.h"
#include "rais/UnitIntegracaoRAIS.h"
#include "sefip/UnitIntegracaoSEFIP.h"
#include "support/DirfExemplo.h"
#include "support/GrrfExemplo.h"
#include "support/RaisExemplo.h"
#include "support/SefipExemplo.h"
#include "support/TestDatabase.h"

namespace {

// 5,000 workers; a handful in the test command's run.
const int Trabalhadores = int(tamanho(5000, 10));

// The lines of the file that hold the text at the position (from 0), a record's kind; -1 without
// the file.
int linhas(const QString& caminho, int posicao, const QByteArray& texto)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int n = 0;
    for (const QByteArray& linha : f.readAll().split('\n'))
        n += linha.mid(posicao, texto.size()) == texto;
    return n;
}

// The forms' database, the installation's settings of this run (not the machine's) and the
// sample's company in use, which a form opens on with its person responsible.
void empresaEmUso(const QTemporaryDir& dir, const vcl::ConnectionParams& params, qint64 empresa)
{
    ConectaBancoDeDados(params);
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, dir.filePath(QStringLiteral("maquina")));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("usuario")));
    SetEmpresaAtual(empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA EXEMPLO LTDA"));
}

// The persons the clerk ticks on the form: the ids the statement returns of the company (:E).
void escolhe(std::vector<QVariantMap>& escolhidos, const QString& sql, qint64 empresa)
{
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    vcl::Query q(tr, sql);
    q.setParam(QStringLiteral("E"), empresa);
    for (q.open(); q.next();)
        escolhidos.push_back({{QStringLiteral("ID_FUNCIONARIO"), q.value(0)}});
}

// OK pressed (ok) with no file at arquivo: whether the form said sucesso alone; else the run's
// error is what it said.
bool okComSucesso(benchmark::State& state, TMensagensRoteiro& mensagens, const QString& arquivo, const std::function<void()>& ok,
                  const QString& sucesso)
{
    QFile::remove(arquivo);
    mensagens.limpar();
    ok();
    if (mensagens.textos() == QStringList{sucesso})
        return true;
    state.SkipWithError(qPrintable(mensagens.textos().join(QStringLiteral(" / "))));
    return false;
}

// The month's SEFIP of the sample company grown to that many workers, from OK to the file written;
// with afastados, one in ten of the added workers is away in the month, a record 32 of his own.
void sefipDaEmpresa(benchmark::State& state, int trabalhadores, bool afastados)
{
    QTemporaryDir dir;
    const std::optional<vcl::ConnectionParams> params = copiaBancoModelo(state, buildpaths::templateDb(), dir);
    if (!params)
        return;
    testsupport::exemplo::Ids ids;
    {
        vcl::Database db;
        db.open(*params);
        ids = testsupport::insereMovimentoExemplo(db);
        testsupport::insereCadastroSefipExemplo(db, ids);
        // Bruno, Carla and the self-employed person with the added workers make the 5,000; every
        // one the company's own, no service taker
        testsupport::insereTrabalhadoresSefip(db, ids, trabalhadores - 3);
        if (afastados)
            testsupport::executaSql(
                db, QStringLiteral("INSERT INTO FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, DATA_AFASTAMENTO,"
                                   " ID_COD_RETORNO, DATA_RETORNO) SELECT ID,"
                                   " (SELECT ID FROM GE_HELP WHERE CHAVE = 204 AND CODIGO = 'P1'), '2010-03-02',"
                                   " (SELECT ID FROM GE_HELP WHERE CHAVE = 204 AND CODIGO = 'O1'), '2010-03-10'"
                                   " FROM FP_FUNCIONARIO_SADE WHERE ID_EMPRESA = :E AND CAST(CODIGO AS INTEGER) > 10000"
                                   " AND MOD(CAST(CODIGO AS INTEGER), 10) = 0"),
                {{QStringLiteral("E"), ids.empresa}});
        testsupport::executaSql(db, QStringLiteral("UPDATE FP_CENTRO_CUSTO SET TOMADOR = 'N'"));
        testsupport::executaSql(db, QStringLiteral("INSERT INTO GE_RESPONSAVEIS (ID, CODIGO, NOME, TIPO_DOC, NUM_DOC, CONTATO,"
                                                   " ENDERECO, NUMERO, BAIRRO, CEP, ID_MUNICIPIO) VALUES (7, '0007', 'JOSE DA SILVA',"
                                                   " '1', '12345678909', 'JOSE', 'DAS FLORES', '12', 'CENTRO', '01001000',"
                                                   " (SELECT ID FROM GE_CIDADES WHERE CODIGO = '3550308'))"));
        testsupport::executaSql(db, QStringLiteral("UPDATE GE_EMPRESAS_FOLHA SET ID_RESP_INTEGRACOES = 7, SEFIP_TP_CENTRAL = '0',"
                                                   " ID_GPS = (SELECT ID FROM GE_HELP WHERE CHAVE = 4 AND CODIGO = '2100')"
                                                   " WHERE ID_EMPRESA = :E"),
                                {{QStringLiteral("E"), ids.empresa}});
    }
    empresaEmUso(dir, *params, ids.empresa);
    RegistroMaquina()->setValue(ChaveCnpjFornecedorSEFIP(), QStringLiteral("99888777000100"));
    const QString arquivo = dir.filePath(QStringLiteral("SEFIP.RE"));
    {
        TMensagensRoteiro mensagens;
        TfrmIntegracaoSEFIP f;
        f.show();
        f.odTreeComboBoxEmpresasFilas->SelecionaCodigo(QStringLiteral("0001"));
        f.odTreeComboBoxEmpresasFilasChange();
        f.medtMesAno->setDate(QDate(2010, 3, 1));
        f.medtMesAnoExit();
        f.ComboBoxTipoFolha->setCurrentIndex(0);
        f.ComboBoxTipoInss->setCurrentIndex(0);
        f.ComboBoxCodigoFGTS->setFieldText(QStringLiteral("115"));
        f.ComboBoxCodigoFGTSExit(nullptr);
        f.ComboBoxTipoFGTS->setCurrentIndex(0);
        f.ComboBoxModalidade->setCurrentIndex(0);
        f.edtArquivo->setText(arquivo);
        escolhe(f.FuncionariosClientDataSet,
                QStringLiteral("SELECT ID FROM FP_FUNCIONARIO_SADE WHERE ID_EMPRESA = :E AND CODIGO NOT IN ('00001', '00004')"),
                ids.empresa);
        for (auto _ : state) {
            if (!okComSucesso(state, mensagens, arquivo, [&] { f.bbtnOkRelClick(); }, QStringLiteral("Integração terminada com sucesso")))
                break;
            if (linhas(arquivo, 0, "30") != trabalhadores) {
                state.SkipWithError("the file does not declare every worker");
                break;
            }
            // each away worker's leave and return, beside the sample's
            if (afastados && linhas(arquivo, 0, "32") < 2 * (trabalhadores - 3) / 10) {
                state.SkipWithError("the file does not declare every movement");
                break;
            }
        }
        state.counters["trabalhadores"] = trabalhadores;
    }
    DesconectaBancoDeDados();
}
void BM_SefipCincoMilTrabalhadores(benchmark::State& state) { sefipDaEmpresa(state, Trabalhadores, false); }
BENCHMARK(BM_SefipCincoMilTrabalhadores)->Unit(benchmark::kMillisecond)->Iterations(tamanho(3, 1));

// SEFIP for companies of 1,000, 4,000 and 10,000 workers, one in ten away in the month: the time
// after reading grows with the company (the movements are found by the worker, not walked).
void BM_SefipPorTamanho(benchmark::State& state) { sefipDaEmpresa(state, int(state.range(0)), true); }
BENCHMARK(BM_SefipPorTamanho)->Apply(argumentos<20, 1000, 4000, 10000>)->Unit(benchmark::kMillisecond)->Iterations(1);

// The sample month's company grown to that many persons, opened on db in a copy of the template
// in dir; the added persons are copies of Carla, her net pay included. Nothing without the template.
std::optional<testsupport::exemplo::Ids> empresaDe(benchmark::State& state, QTemporaryDir& dir, vcl::Database& db, int pessoas)
{
    const std::optional<vcl::ConnectionParams> params = copiaBancoModelo(state, buildpaths::templateDb(), dir);
    if (!params)
        return std::nullopt;
    db.open(*params);
    const testsupport::exemplo::Ids ids = testsupport::insereMovimentoExemplo(db);
    const int doExemplo = testsupport::valorSql(db, QStringLiteral("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE WHERE ID_EMPRESA = :E"),
                                                {{QStringLiteral("E"), ids.empresa}})
                              .toInt();
    testsupport::insereTrabalhadoresSefip(db, ids, pessoas - doExemplo);
    return ids;
}

// The bank file of the sample company grown to that many persons, every one paid at the layout's
// bank: the persons are read in one query, so the time grows with the company.
void BM_FebrabanPorTamanho(benchmark::State& state)
{
    const int pessoas = int(state.range(0));
    QTemporaryDir dir;
    vcl::Database db;
    const std::optional<testsupport::exemplo::Ids> comPessoas = empresaDe(state, dir, db, pessoas);
    if (!comPessoas)
        return;
    const testsupport::exemplo::Ids& ids = *comPessoas;
    const QVariantMap empresa{{QStringLiteral("E"), ids.empresa}};
    testsupport::executaSql(db, QStringLiteral("UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '12345678000195',"
                                               " CEP = '01310100' WHERE ID = :E"),
                            empresa);
    testsupport::executaSql(db, QStringLiteral("INSERT INTO GE_AGENCIAS (ID, CODIGO, DESCRICAO, ID_BANCO)"
                                               " SELECT 9001, '12345', 'CENTRO', ID FROM GE_BANCOS WHERE CODIGO = '001'"));
    testsupport::executaSql(db, QStringLiteral("INSERT INTO FP_EMPRESAS_CONTAS (ID_EMPRESA, ID_AGENCIA, NUMERO_CONTA,"
                                               " DIGITO_CONTA, COD_CONVENIO) VALUES (:E, 9001, '98765', '4', '000123')"),
                            empresa);
    testsupport::executaSql(db, QStringLiteral("UPDATE FP_FUNCIONARIO_SADE SET ID_AGENCIA = 9001, TIPO_CONTA_PAGAMENTO = 'C',"
                                               " CONTA_PAGAMENTO = '2222', DIGITO_CONTA = '0' WHERE ID_EMPRESA = :E"),
                            empresa);
    vcl::Transaction tr(db);
    tr.setReadOnly(true);
    const std::optional<TLayoutFebraban> layout = LeLayoutFebraban(tr, 1);
    const std::optional<QVariantMap> linhaEmpresa = layout ? LeEmpresaFebraban(tr, ids.empresa, layout->id) : std::nullopt;
    if (!linhaEmpresa) {
        state.SkipWithError("no shipped layout or company account");
        return;
    }
    TParametrosFebraban p;
    p.idEmpresa = ids.empresa;
    p.referencia = testsupport::exemplo::referencia();
    p.idTipoPgto = testsupport::exemplo::Mensal;
    p.tiposConta = {QStringLiteral("C")};
    p.demitidos = true;
    p.credito = QDate(2010, 4, 5);
    p.agora = QDateTime(QDate(2010, 4, 1), QTime(9, 0));
    {
        vcl::Query q(tr, QStringLiteral("SELECT ID FROM FP_FUNCIONARIO_SADE WHERE ID_EMPRESA = :E ORDER BY CODIGO"));
        q.setParam(QStringLiteral("E"), ids.empresa);
        for (q.open(); q.next();)
            p.funcionarios.push_back(q.value(0).toLongLong());
    }
    for (auto _ : state) {
        int detalhes = 0;
        std::vector<TOmitidoFebraban> omitidos;
        QStringList acima;
        const QStringList linhas = GeraArquivoFebraban(tr, *layout, *linhaEmpresa, p, detalhes, omitidos, acima);
        // every copy of Carla is paid, beside the sample's own
        if (detalhes < pessoas - 5) {
            state.SkipWithError("the file does not pay every person");
            break;
        }
        benchmark::DoNotOptimize(linhas);
    }
    state.counters["pessoas"] = pessoas;
}
BENCHMARK(BM_FebrabanPorTamanho)->Apply(argumentos<20, 1000, 4000, 10000>)->Unit(benchmark::kMillisecond)->Iterations(1);

// The registry check every file asks before writing, over a company of that many persons of one
// admission and category, one of them registered twice under a row of persons without PIS: each
// bond is looked up once by its keys, so the time grows with the company. The run checks that
// the check finds that bond, and nothing else; every person's CEP is of her city's state, and
// checked.
void BM_ConferenciaCadastroPorTamanho(benchmark::State& state)
{
    const int pessoas = int(state.range(0));
    QTemporaryDir dir;
    vcl::Database db;
    const std::optional<testsupport::exemplo::Ids> ids = empresaDe(state, dir, db, pessoas);
    if (!ids)
        return;
    const QVariantMap empresa{{QStringLiteral("E"), ids->empresa}};
    // the first added person again, as another program would have imported her: no PIS, a bond of her admission
    testsupport::executaSql(db, QStringLiteral(R"sql(
EXECUTE BLOCK (E BIGINT = :E) AS
DECLARE P BIGINT;
DECLARE F BIGINT;
BEGIN
  P = GEN_ID(GEN_GE_PESSOAS_ID, 1);
  INSERT INTO GE_PESSOAS (ID, NOME_RED, NOME, DATA_NASCIMENTO)
    SELECT :P, P.NOME_RED, P.NOME, P.DATA_NASCIMENTO FROM FP_FUNCIONARIO_SADE F JOIN GE_PESSOAS P ON P.ID = F.ID_PESSOAS
     WHERE F.ID_EMPRESA = :E AND F.CODIGO = '10001';
  F = GEN_ID(GEN_FUNCIONARIO_SADE_ID, 1);
  INSERT INTO FP_FUNCIONARIO_SADE (ID, ID_PESSOAS, ID_EMPRESA, CODIGO, TIPO, TIPO_SADE, DATA_ADMISSAO, QUANTIDADE_SEMANAS,
      JORNADA_SEMANAL, ID_CENTRO_CUSTO, CATEGORIA_TRABALHADOR)
    SELECT :F, :P, ID_EMPRESA, '99999', TIPO, TIPO_SADE, DATA_ADMISSAO, QUANTIDADE_SEMANAS, JORNADA_SEMANAL, ID_CENTRO_CUSTO,
           CATEGORIA_TRABALHADOR FROM FP_FUNCIONARIO_SADE WHERE ID_EMPRESA = :E AND CODIGO = '10001';
END
)sql"),
                            empresa);
    // every person living in São Paulo at a CEP of its state, so that each one's CEP is checked
    testsupport::executaSql(db, QStringLiteral("UPDATE GE_PESSOAS SET CEP = '01310100', ID_CIDADE = (SELECT ID FROM GE_CIDADES"
                                               " WHERE CODIGO = '3550308') WHERE ID IN (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE"
                                               " WHERE ID_EMPRESA = :E)"),
                            empresa);
    vcl::Transaction tr(db);
    tr.setReadOnly(true);
    const TAbrangenciaArquivo abrangencia{{ids->empresa}, QDate(2010, 1, 1), QDate(2010, 12, 31), std::nullopt};
    for (auto _ : state) {
        const QStringList falhas = FalhasCadastroArquivo(tr, abrangencia);
        if (falhas.size() != 1 || !falhas.front().startsWith(QStringLiteral("Funcionário 10001 - TRABALHADOR 1 e Funcionário 99999 - "
                                                                             "TRABALHADOR 1: o mesmo vínculo cadastrado 2 vezes"))) {
            state.SkipWithError(qPrintable(QStringLiteral("the check did not find the one bond registered twice: ") + falhas.join(u'/')));
            break;
        }
    }
    state.counters["pessoas"] = pessoas;
}
BENCHMARK(BM_ConferenciaCadastroPorTamanho)->Apply(argumentos<20, 1000, 10000>)->Unit(benchmark::kMillisecond)->Iterations(1);

// The columns a copy of a row of the table takes as they are: all but those named, and those
// the database computes.
QString colunasCopiadas(vcl::Database& db, const char* tabela, const QStringList& exceto)
{
    vcl::Transaction tr(db);
    vcl::Query q(tr, QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF"
                                    " JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
                                    " WHERE RF.RDB$RELATION_NAME = :T AND F.RDB$COMPUTED_SOURCE IS NULL"
                                    " ORDER BY RF.RDB$FIELD_POSITION"));
    q.setParam(QStringLiteral("T"), QString::fromLatin1(tabela));
    QStringList colunas;
    for (q.open(); q.next();)
        if (!exceto.contains(q.value(0).toString()))
            colunas << q.value(0).toString();
    return colunas.join(QStringLiteral(", "));
}

// The model's monthly payroll of March, as the engine calculated and stored it, repeated in every
// other month of 2010 that has none, paid on the same day of its month.
void movimentoDoAno(vcl::Database& db, qint64 modelo)
{
    testsupport::executaSql(db, QStringLiteral(R"sql(
EXECUTE BLOCK (MODELO BIGINT = :MODELO) AS
DECLARE MES INTEGER;
DECLARE ORIGEM BIGINT;
DECLARE M BIGINT;
BEGIN
  SELECT ID FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :MODELO AND ID_TP_PAGAMENTO = 1090 AND SEQUENCIA = '1'
     AND COMPLEMENTO = 'N' AND DATA_REF = '2010-03-01' INTO :ORIGEM;
  MES = 1;
  WHILE (MES <= 12) DO
  BEGIN
    IF (NOT EXISTS (SELECT 1 FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :MODELO AND ID_TP_PAGAMENTO = 1090
                     AND SEQUENCIA = '1' AND COMPLEMENTO = 'N' AND DATA_REF = DATEADD(:MES - 3 MONTH TO DATE '2010-03-01'))) THEN
    BEGIN
      M = GEN_ID(GEN_FP_MOVIMENTO_ID, 1);
      INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, DATAPAGAMENTO,
          CALCULA_COMPLEMENTOS)
        SELECT :M, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATEADD(:MES - 3 MONTH TO DATA_REF),
               DATEADD(:MES - 3 MONTH TO DATAPAGAMENTO), CALCULA_COMPLEMENTOS
          FROM FP_MOVIMENTO WHERE ID = :ORIGEM;
      INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, REFERENCIA, VALOR, VALOR_BASE)
        SELECT :M, ID_CENTRO_CUSTO, ID_EVENTO, REFERENCIA, VALOR, VALOR_BASE FROM FP_MOVIMENTO_EVENTOS WHERE ID_MOVIMENTO = :ORIGEM;
    END
    MES = MES + 1;
  END
END
)sql"),
                            {{QStringLiteral("MODELO"), modelo}});
}

// quantidade copies of the model (an engagement) with its person, salary, termination and whole movement, each
// with a name, a PIS and a CPF of its own (their check digits right), codes from 10001.
void copiaEmpregado(vcl::Database& db, qint64 modelo, int quantidade)
{
    const QString pessoa = colunasCopiadas(db, "GE_PESSOAS", {QStringLiteral("ID"), QStringLiteral("NOME"),
                                                             QStringLiteral("NOME_RED"), QStringLiteral("PIS"),
                                                             QStringLiteral("DOCUMENTO")});
    const QString engajamento = colunasCopiadas(db, "FP_FUNCIONARIO_SADE", {QStringLiteral("ID"), QStringLiteral("ID_PESSOAS"),
                                                                           QStringLiteral("CODIGO"), QStringLiteral("MATRICULA")});
    const QString salario = colunasCopiadas(db, "FP_FUNCIONARIO_SADE_SALARIO", {QStringLiteral("ID_FUNC_SADE")});
    const QString rescisao = colunasCopiadas(db, "FP_LANCAMENTO_RESCISAO", {QStringLiteral("ID"), QStringLiteral("ID_FUNC_SADE")});
    constexpr int PorBloco = 250;
    for (int inicio = 1; inicio <= quantidade; inicio += PorBloco)
        testsupport::executaSql(db, QStringLiteral(R"sql(
EXECUTE BLOCK (MODELO BIGINT = :MODELO, INICIO INTEGER = :INICIO, N INTEGER = :N) AS
DECLARE I INTEGER;
DECLARE J INTEGER;
DECLARE SOMA INTEGER;
DECLARE DV INTEGER;
DECLARE PIS VARCHAR(11);
DECLARE CPF VARCHAR(11);
DECLARE P BIGINT;
DECLARE F BIGINT;
DECLARE M BIGINT;
DECLARE ORIGEM BIGINT;
BEGIN
  I = INICIO;
  WHILE (I <= N) DO
  BEGIN
    PIS = '19' || LPAD(I, 8, '0');
    SOMA = 0;
    J = 1;
    WHILE (J <= 10) DO
    BEGIN
      SOMA = SOMA + CAST(SUBSTRING(PIS FROM J FOR 1) AS INTEGER) * CAST(SUBSTRING('3298765432' FROM J FOR 1) AS INTEGER);
      J = J + 1;
    END
    DV = 11 - MOD(SOMA, 11);
    IF (DV >= 10) THEN DV = 0;
    PIS = PIS || DV;
    CPF = '2' || LPAD(I, 8, '0');
    SOMA = 0;
    J = 1;
    WHILE (J <= 9) DO
    BEGIN
      SOMA = SOMA + CAST(SUBSTRING(CPF FROM J FOR 1) AS INTEGER) * (11 - J);
      J = J + 1;
    END
    DV = IIF(MOD(SOMA, 11) < 2, 0, 11 - MOD(SOMA, 11));
    CPF = CPF || DV;
    SOMA = 0;
    J = 1;
    WHILE (J <= 10) DO
    BEGIN
      SOMA = SOMA + CAST(SUBSTRING(CPF FROM J FOR 1) AS INTEGER) * (12 - J);
      J = J + 1;
    END
    DV = IIF(MOD(SOMA, 11) < 2, 0, 11 - MOD(SOMA, 11));
    CPF = CPF || DV;
    P = GEN_ID(GEN_GE_PESSOAS_ID, 1);
    INSERT INTO GE_PESSOAS (ID, NOME, NOME_RED, PIS, DOCUMENTO, %1)
      SELECT :P, 'EMPREGADO ' || :I, 'EMPREGADO ' || :I, :PIS, :CPF, %1
        FROM GE_PESSOAS WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :MODELO);
    F = GEN_ID(GEN_FUNCIONARIO_SADE_ID, 1);
    INSERT INTO FP_FUNCIONARIO_SADE (ID, ID_PESSOAS, CODIGO, MATRICULA, %2)
      SELECT :F, :P, 10000 + :I, LPAD(:I, 11, '0'), %2 FROM FP_FUNCIONARIO_SADE WHERE ID = :MODELO;
    INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, %3)
      SELECT :F, %3 FROM FP_FUNCIONARIO_SADE_SALARIO WHERE ID_FUNC_SADE = :MODELO;
    INSERT INTO FP_LANCAMENTO_RESCISAO (ID_FUNC_SADE, %4)
      SELECT :F, %4 FROM FP_LANCAMENTO_RESCISAO WHERE ID_FUNC_SADE = :MODELO;
    FOR SELECT ID FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :MODELO INTO :ORIGEM DO
    BEGIN
      M = GEN_ID(GEN_FP_MOVIMENTO_ID, 1);
      INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, DATAPAGAMENTO,
          CALCULA_COMPLEMENTOS)
        SELECT :M, :F, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, DATAPAGAMENTO, CALCULA_COMPLEMENTOS
          FROM FP_MOVIMENTO WHERE ID = :ORIGEM;
      INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, REFERENCIA, VALOR, VALOR_BASE)
        SELECT :M, ID_CENTRO_CUSTO, ID_EVENTO, REFERENCIA, VALOR, VALOR_BASE FROM FP_MOVIMENTO_EVENTOS WHERE ID_MOVIMENTO = :ORIGEM;
    END
    I = I + 1;
  END
END
)sql").arg(pessoa, engajamento, salario, rescisao),
                                {{QStringLiteral("MODELO"), modelo},
                                 {QStringLiteral("INICIO"), inicio},
                                 {QStringLiteral("N"), std::min(quantidade, inicio + PorBloco - 1)}});
}

// The yearly RAIS of the company's employees, the sample's three and copies of Ana with her year,
// from the run's start to "RAIS.txt" written, on the form's own worker.
void BM_RaisDoAno(benchmark::State& state)
{
    const int empregados = int(state.range(0));
    QTemporaryDir dir;
    const std::optional<vcl::ConnectionParams> params = copiaBancoModelo(state, buildpaths::templateDb(), dir);
    if (!params)
        return;
    testsupport::exemplo::IdsRais ids;
    {
        vcl::Database db;
        db.open(*params);
        ids = testsupport::insereRaisExemplo(db);
        testsupport::insereEmpregadosRaisExemplo(db, ids);
        const qint64 ana = ids.movimento.pessoas.at(testsupport::exemplo::Pessoa::Ana);
        movimentoDoAno(db, ana);
        copiaEmpregado(db, ana, empregados - 3);
    }
    TParametrosRais p;
    p.conexao = *params;
    p.empresas = {ids.movimento.empresa};
    p.codResp = testsupport::exemplo::Responsavel;
    p.codRespRais = testsupport::exemplo::Contato;
    p.opcoes.dataGeracao = QDate(2011, 2, 15);
    p.movimento = QDate(2010, 1, 1);
    p.caminho = dir.filePath(QStringLiteral("RAIS.txt"));
    for (auto _ : state) {
        QFile::remove(p.caminho);
        TProcessThread execucao(p);
        execucao.start();
        execucao.wait();
        if (!execucao.Concluido()) {
            state.SkipWithError(qPrintable(execucao.Erro()));
            break;
        }
        // record 2: after the sequence, the inscription and the prefix
        if (linhas(p.caminho, 22, "2") != empregados) {
            state.SkipWithError("the file does not declare every employee");
            break;
        }
    }
    state.counters["empregados"] = empregados;
}
// the run is the form's worker thread: its CPU is the process's
BENCHMARK(BM_RaisDoAno)->Apply(argumentos<10, 1000, 4000, 10000>)->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime();

// The DIRF sample's year on db in a copy of the template in dir, grown to that many beneficiaries:
// the sample's two declared and copies of Ana with her year (and with what antes adds to the sample
// first). Nothing without the template.
std::optional<testsupport::exemplo::IdsDirf> beneficiariosDe(benchmark::State& state, QTemporaryDir& dir, vcl::Database& db,
                                                             int beneficiarios,
                                                             const std::function<void(const testsupport::exemplo::IdsDirf&)>& antes = {})
{
    const std::optional<vcl::ConnectionParams> params = copiaBancoModelo(state, buildpaths::templateDb(), dir);
    if (!params)
        return std::nullopt;
    db.open(*params);
    const testsupport::exemplo::IdsDirf ids = testsupport::insereDirfExemplo(db);
    if (antes)
        antes(ids);
    const qint64 ana = ids.movimento.pessoas.at(testsupport::exemplo::Pessoa::Ana);
    movimentoDoAno(db, ana);
    copiaEmpregado(db, ana, beneficiarios - 2);
    return ids;
}

// The DIRF of 2010 of the company's beneficiaries, the sample's two declared and copies of Ana
// with her year, each layout as its form builds it from the reading of the beneficiaries to the
// lines of the file.
void BM_DirfDoAno(benchmark::State& state)
{
    const int Beneficiarios = int(state.range(1));
    const bool larguraFixa = state.range(0) == 1;
    QTemporaryDir dir;
    vcl::Database db;
    const std::optional<testsupport::exemplo::IdsDirf> ids = beneficiariosDe(state, dir, db, Beneficiarios);
    if (!ids)
        return;
    const qint64 empresa = ids->movimento.empresa;
    for (auto _ : state) {
        vcl::Transaction tr(db);
        tr.setReadOnly(true);
        QStringList arquivo;
        int declarados = 0;
        if (larguraFixa) {
            TOpcoesDIRF opcoes;
            opcoes.ano = 2010;
            MontaArquivoDIRF(
                opcoes, EmpresaDIRF(tr, empresa), BeneficiariosFiliaisDIRF(tr, empresa, false, 2010),
                TotaisParametrosDIRF(tr, empresa, false, 2010),
                [&](const QVariantMap& b) {
                    return DadosMensaisDIRF(tr, 2010, b.value(QStringLiteral("DOC_FUNC")).toString(), false, empresa);
                },
                [] {}, [] {}, arquivo);
            // each declared beneficiary's 2A, 2B and 2C: the record's kind after its sequence
            for (const QString& linha : arquivo)
                declarados += linha.mid(8, 1) == u"2";
            declarados /= 3;
        } else {
            TOpcoesDIRF2011 opcoes;
            opcoes.ano = 2010;
            opcoes.natureza = 0;
            MontaArquivoDIRF2011(
                opcoes, ResponsavelDIRF(tr, empresa, true), DeclarantesDIRF(tr, {empresa}, 2010),
                BeneficiariosDIRF(tr, empresa, false, 2010, Receita0561, true),
                BeneficiariosDIRF(tr, empresa, false, 2010, Receita0588, true),
                [&](const QVariantMap& declarante, const QVariantMap& b) {
                    return ValoresMensaisDIRF(tr, 2010, b.value(QStringLiteral("DOC_FUNC")).toString(), false,
                                              declarante.value(QStringLiteral("ID_EMPRESA")).toLongLong());
                },
                [&](const QVariantMap&) { ++declarados; }, arquivo);
            declarados = int(arquivo.filter(QRegularExpression(QStringLiteral("^BPFDEC\\|"))).size());
        }
        if (declarados != Beneficiarios) {
            state.SkipWithError("the file does not declare every beneficiary");
            break;
        }
    }
    state.counters["beneficiarios"] = Beneficiarios;
}
// Each layout of 1,000 and 10,000 beneficiaries; 10 in the test command's run.
void dirfPorTamanho(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"larguraFixa", "beneficiarios"});
    for (int64_t larguraFixa : {0, 1})
        for (int64_t beneficiarios : tamanhoPequeno() ? std::vector<int64_t>{10} : std::vector<int64_t>{1000, 10000})
            b->Args({larguraFixa, beneficiarios});
}
BENCHMARK(BM_DirfDoAno)->Apply(dirfPorTamanho)->Unit(benchmark::kMillisecond)->Iterations(1);

// The income statement of 2010 of the company's beneficiaries, the sample's two declared and copies
// of Ana with her year and her income of the layout's lines, from the reading of the year's values
// to the lines of the file.
void BM_RendimentosDoAno(benchmark::State& state)
{
    const int beneficiarios = int(state.range(0));
    QTemporaryDir dir;
    vcl::Database db;
    const std::optional<testsupport::exemplo::IdsDirf> ids =
        beneficiariosDe(state, dir, db, beneficiarios, [&](const testsupport::exemplo::IdsDirf& d) {
            testsupport::insereRendimentosDirfExemplo(db, d);
        });
    if (!ids)
        return;
    const qint64 empresa = ids->movimento.empresa;
    for (auto _ : state) {
        vcl::Transaction tr(db);
        tr.setReadOnly(true);
        QStringList arquivo;
        MontaArquivoRendimentos(RendimentosDoAno(tr, empresa, false, 2010, QStringLiteral("02")),
                                TotaisParametrosDIRF(tr, empresa, false, 2010), QStringLiteral("BOLSA"), [] {}, arquivo);
        // one line per declared beneficiary
        if (arquivo.size() != beneficiarios) {
            state.SkipWithError(qPrintable(QStringLiteral("the file declares %1 beneficiaries").arg(arquivo.size())));
            break;
        }
    }
    state.counters["beneficiarios"] = beneficiarios;
}
BENCHMARK(BM_RendimentosDoAno)->Apply(argumentos<10, 1000, 10000>)->Unit(benchmark::kMillisecond)->Iterations(1);

// The sample month's company with Bruno's termination through the GRRF and that many persons
// dismissed with it (copies of Bruno with his person, termination and movement) on the database of
// params; its CAGED registry too (the copy of the address, each dismissal's CAGED code, the
// person's data record C asks).
testsupport::exemplo::Ids desligadosDe(const vcl::ConnectionParams& params, int desligados)
{
    vcl::Database db;
    db.open(params);
    const testsupport::exemplo::Ids ids = testsupport::insereRescisaoExemplo(db);
    const qint64 bruno = ids.pessoas.at(testsupport::exemplo::Pessoa::Bruno);
    const QVariantMap e{{QStringLiteral("E"), ids.empresa}}, f{{QStringLiteral("F"), bruno}};
    testsupport::executaSql(db, QStringLiteral("UPDATE GE_EMPRESAS_FOLHA SET CAGED_ENDER = 'AV PAULISTA, 1000', CAGED_BAIRRO ="
                                               " 'BELA VISTA', CAGED_PRI = 'N', CAGED_ENCE = 'N' WHERE ID_EMPRESA = :E"),
                            e);
    testsupport::executaSql(db, QStringLiteral("UPDATE GE_EMPRESAS SET TELEFONE = '32323232' WHERE ID = :E"), e);
    testsupport::executaSql(db, QStringLiteral("UPDATE GE_RESPONSAVEIS SET TELEFONE = '33334444' WHERE ID = 7"));
    testsupport::executaSql(db, QStringLiteral("UPDATE FP_FUNCIONARIO_SADE SET CAGED_MOV_SAI = (SELECT ID FROM GE_HELP WHERE CHAVE"
                                               " = 300 AND CODIGO = '31') WHERE ID = :F"),
                            f);
    testsupport::executaSql(db, QStringLiteral("UPDATE GE_PESSOAS SET CEP = '01310100', ID_CIDADE = (SELECT ID FROM GE_CIDADES"
                                               " WHERE CODIGO = '3550308'), UF_CARTEIRA = 'SP', COR_RACA = (SELECT ID FROM GE_HELP"
                                               " WHERE CHAVE = 106 AND CODIGO = '2'), DEFICIENTE_FISICO = (SELECT ID FROM GE_HELP"
                                               " WHERE CHAVE = 109 AND CODIGO = '0') WHERE ID = (SELECT ID_PESSOAS FROM"
                                               " FP_FUNCIONARIO_SADE WHERE ID = :F)"),
                            f);
    // his PIS, which the GRRF reads as his INSS number
    testsupport::executaSql(db, QStringLiteral("UPDATE GE_PESSOAS SET PIS = INSC_INSS WHERE ID = (SELECT ID_PESSOAS FROM"
                                               " FP_FUNCIONARIO_SADE WHERE ID = :F)"),
                            f);
    copiaEmpregado(db, bruno, desligados - 1);
    return ids;
}

// A file of March 2010 of the company of that many dismissed workers through its form, from OK to
// the file written, the registry check included: prepara fills the form (the file's path, the
// company), which says sucesso; the run checks a record of the kind registro per worker.
template <class Form>
void formularioDosDesligados(benchmark::State& state, const char* nome, const std::function<void(Form&, const QString&, qint64)>& prepara,
                             const QString& sucesso, const QByteArray& registro)
{
    const int desligados = int(state.range(0));
    QTemporaryDir dir;
    const std::optional<vcl::ConnectionParams> params = copiaBancoModelo(state, buildpaths::templateDb(), dir);
    if (!params)
        return;
    const testsupport::exemplo::Ids ids = desligadosDe(*params, desligados);
    empresaEmUso(dir, *params, ids.empresa);
    const QString arquivo = dir.filePath(QString::fromLatin1(nome));
    {
        TMensagensRoteiro mensagens;
        Form f;
        f.show();
        prepara(f, arquivo, ids.empresa);
        for (auto _ : state) {
            if (!okComSucesso(state, mensagens, arquivo, [&] { f.bbtnOkRelClick(); }, sucesso))
                break;
            if (const int n = linhas(arquivo, 0, registro); n != desligados) {
                state.SkipWithError(qPrintable(QStringLiteral("the file declares %1 workers").arg(n)));
                break;
            }
        }
    }
    DesconectaBancoDeDados();
    state.counters["desligados"] = desligados;
}

// The GRRF, the dismissed workers ticked; a record 40 each.
void BM_GrrfPorTamanho(benchmark::State& state)
{
    formularioDosDesligados<TfrmIntegracaoGRRF>(
        state, "GRRF.RE",
        [](TfrmIntegracaoGRRF& f, const QString& arquivo, qint64 empresa) {
            f.dtRef->setDate(QDate(2010, 3, 1));
            f.dbeDataFGTS->setDate(QDate(2010, 3, 25));
            f.edtArquivo->setText(arquivo);
            escolhe(f.FuncionariosClientDataSet,
                    QStringLiteral("SELECT ID FROM FP_FUNCIONARIO_SADE WHERE ID_EMPRESA = :E AND DATA_DESLIGAMENTO IS NOT NULL"),
                    empresa);
        },
        QStringLiteral("Integração terminada com sucesso."), "40");
}
BENCHMARK(BM_GrrfPorTamanho)->Apply(argumentos<10, 1000, 10000>)->Unit(benchmark::kMillisecond)->Iterations(1);

// The CAGED of the company; a record C per dismissal.
void BM_CagedPorTamanho(benchmark::State& state)
{
    formularioDosDesligados<TfrmCaged>(
        state, "CAGED.txt",
        [](TfrmCaged& f, const QString& arquivo, qint64) {
            f.odTreeComboBoxEmpresasFilas->SelecionaCodigo(QStringLiteral("0001"));
            f.odTreeComboBoxEmpresasFilasChange();
            f.DateTimePicker->setDate(QDate(2010, 3, 1));
            f.edtCaminho->setText(arquivo);
            f.edtArquivo->setText(QStringLiteral("CAGED.txt"));
        },
        QStringLiteral("Integração Terminada com Sucesso."), "C");
}
BENCHMARK(BM_CagedPorTamanho)->Apply(argumentos<10, 1000, 10000>)->Unit(benchmark::kMillisecond)->Iterations(1);

// The MANAD of March 2010 of the sample company grown to that many persons, every line built, the
// registry check included; the run checks a record K050 per person.
void BM_ManadPorTamanho(benchmark::State& state)
{
    const int pessoas = int(state.range(0));
    QTemporaryDir dir;
    vcl::Database db;
    const std::optional<testsupport::exemplo::Ids> ids = empresaDe(state, dir, db, pessoas);
    if (!ids)
        return;
    // the birth and the NIT record K050 asks, of the sample's persons without them (the INSS
    // number, else one of their own)
    testsupport::executaSql(db, QStringLiteral("UPDATE GE_PESSOAS SET DATA_NASCIMENTO = '1980-05-10' WHERE DATA_NASCIMENTO IS NULL"));
    testsupport::executaSql(db, QStringLiteral("UPDATE GE_PESSOAS SET PIS = INSC_INSS WHERE COALESCE(TRIM(PIS), '') = ''"));
    {
        QStringList semPis;
        {
            vcl::Transaction leitura(db);
            vcl::Query q(leitura, QStringLiteral("SELECT P.ID FROM GE_PESSOAS P WHERE COALESCE(TRIM(P.PIS), '') = '' AND EXISTS"
                                                 " (SELECT 1 FROM FP_FUNCIONARIO_SADE F WHERE F.ID_PESSOAS = P.ID AND F.ID_EMPRESA = :E)"));
            q.setParam(QStringLiteral("E"), ids->empresa);
            for (q.open(); q.next();)
                semPis << q.value(0).toString();
        }
        // "18" and the row's number, with its check digit
        for (const QString& id : semPis) {
            const QString base = QStringLiteral("18") + id.rightJustified(8, u'0').right(8);
            int soma = 0;
            for (int i = 0; i < 10; ++i)
                soma += base[i].digitValue() * QStringLiteral("3298765432")[i].digitValue();
            const int dv = 11 - soma % 11;
            testsupport::executaSql(db, QStringLiteral("UPDATE GE_PESSOAS SET PIS = :P WHERE ID = :I"),
                                    {{QStringLiteral("P"), base + QString::number(dv >= 10 ? 0 : dv)}, {QStringLiteral("I"), id}});
        }
    }
    testsupport::executaSql(db, QStringLiteral("UPDATE GE_PESSOAS SET INSC_INSS = PIS WHERE COALESCE(TRIM(INSC_INSS), '') = ''"));
    vcl::Transaction tr(db);
    tr.setReadOnly(true);
    for (auto _ : state) {
        std::optional<QStringList> arquivo;
        try {
            arquivo = MontaArquivoMagneticoINSS(tr, ids->empresa, QDate(2010, 3, 1), QDate(2010, 3, 31), TFornecedorMagneticoINSS{});
        } catch (const TErroRegistro& e) {
            state.SkipWithError(qPrintable(e.mensagem()));
            break;
        }
        const qsizetype k050 = arquivo ? arquivo->filter(QRegularExpression(QStringLiteral("^K050\\|"))).size() : -1;
        if (k050 < pessoas) {
            state.SkipWithError(qPrintable(QStringLiteral("the file declares %1 persons").arg(k050)));
            break;
        }
    }
    state.counters["pessoas"] = pessoas;
}
BENCHMARK(BM_ManadPorTamanho)->Apply(argumentos<10, 1000, 10000>)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return runBenchmarksFormularios(argc, argv); }
