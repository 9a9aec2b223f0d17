// The movement listings as the user waits for them, from OK to the PDF written: the income-tax
// listing of twelve months of 1,000 employees (their monthly movement with the lines the
// calculation stores), the payroll register of one month of 1,000 employees in two cost centres
// with 30 lines each, the payslips of that month on A4 sheets and on the "Pró" form, and the
// social-security guides of 200 companies.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include "CaminhosDaBuild.h"
#include "BenchMainFormularios.h"
#include "controls/DBControls.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "impressao/UnitImpressao.h"
#include "payroll/UnitGuiaGPSFolha.h"
#include "payroll/UnitRelatorioFolha.h"
#include "payroll/UnitRelatorioIRRF.h"
#include "payroll/UnitRecibo.h"
#include "report/ReportDataSource.h"

namespace {

// 1,000 employees (200 companies for the guides); a handful in the test command's run.
const int Funcionarios = int(tamanho(1000, 20));
const int Empresas = Funcionarios / 5;

// The company and its 1,000 employees, which every benchmark's movement is about. Each script
// is the body of one EXECUTE BLOCK.
const char* Empregados = R"sql(
DECLARE I INTEGER = 1;
BEGIN
  INSERT INTO GE_EMPRESAS (ID, CODIGO, NOME, NOME_RED) VALUES (1, '0001', 'EMPRESA', 'EMPRESA');
  WHILE (I <= @FUNCIONARIOS@) DO
  BEGIN
    INSERT INTO GE_PESSOAS (ID, NOME_RED, NOME) VALUES (:I, 'FUNCIONARIO ' || :I, 'FUNCIONARIO ' || :I);
    INSERT INTO FP_FUNCIONARIO_SADE (ID, ID_PESSOAS, ID_EMPRESA, CODIGO, TIPO, TIPO_SADE, DATA_ADMISSAO)
      VALUES (:I, :I, 1, LPAD(:I, 5, '0'), 'F', '0', '2009-01-01');
    I = I + 1;
  END
)sql";

// A year of monthly movement of each employee: salary, INSS, IRRF, FGTS and the three totals.
const char* AnoMensal = R"sql(
DECLARE I INTEGER = 1;
DECLARE M INTEGER;
DECLARE MOV BIGINT = 1;
DECLARE S INTEGER;
BEGIN
  S = 1;
  FOR SELECT CODIGO FROM FP_EVENTOS_SISTEMA WHERE CODIGO IN (50, 900, 800, 750, 4500, 4550, 4750) INTO :M DO
  BEGIN
    INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO) VALUES (:S, LPAD(:S, 4, '0'), 'EVENTO ' || :M, '1', 'V');
    INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) VALUES (:M, :S);
    S = S + 1;
  END
  WHILE (I <= @FUNCIONARIOS@) DO
  BEGIN
    M = 1;
    WHILE (M <= 12) DO
    BEGIN
      INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, DATAPAGAMENTO)
        VALUES (:MOV, :I, 1090, '1', 'N', DATEADD(:M - 1 MONTH TO DATE '2010-01-01'), DATE '2010-01-05');
      INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_EVENTO, VALOR, VALOR_BASE)
        SELECT :MOV, C.IDEVENTO, 100 + :I, 2000 + :M FROM FP_EVENTOS_SISTEMA_CONFIG C;
      MOV = MOV + 1;
      M = M + 1;
    END
    I = I + 1;
  END
)sql";

// March 2010, half of the employees in each of two cost centres: 30 events (the salary, INSS,
// IRRF, FGTS and the three totals among them), one monthly movement each with a line of every
// event.
const char* FolhaDoMes = R"sql(
DECLARE I INTEGER = 1;
DECLARE E INTEGER = 1;
DECLARE S INTEGER;
BEGIN
  INSERT INTO FP_CENTRO_CUSTO (ID, ID_EMPRESA, C_CUSTO, NOME) VALUES (1, 1, '0010000001', 'PRODUCAO');
  INSERT INTO FP_CENTRO_CUSTO (ID, ID_EMPRESA, C_CUSTO, NOME) VALUES (2, 1, '0020000001', 'ADMINISTRACAO');
  FOR SELECT CODIGO FROM FP_EVENTOS_SISTEMA WHERE CODIGO IN (50, 900, 800, 750, 4500, 4550, 4750) INTO :S DO
  BEGIN
    INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO) VALUES (:E, LPAD(:E, 4, '0'), 'EVENTO ' || :S,
      IIF(:S IN (900, 800), '2', IIF(:S IN (750, 4500, 4550, 4750), '3', '1')), 'V');
    INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) VALUES (:S, :E);
    E = E + 1;
  END
  WHILE (E <= 30) DO
  BEGIN
    INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO)
      VALUES (:E, LPAD(:E, 4, '0'), 'EVENTO ' || :E, IIF(MOD(:E, 2) = 0, '1', '2'), IIF(MOD(:E, 3) = 0, 'H', 'V'));
    E = E + 1;
  END
  WHILE (I <= @FUNCIONARIOS@) DO
  BEGIN
    INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, DATAPAGAMENTO)
      VALUES (:I, :I, 1090, '1', 'N', DATE '2010-03-01', DATE '2010-04-05');
    INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, REFERENCIA, VALOR, VALOR_BASE)
      SELECT :I, MOD(:I, 2) + 1, ID, 7.5, 100 + :I, 2000 FROM FP_EVENTOS;
    I = I + 1;
  END
)sql";

// 200 companies of 50 employees each (the 1,000 of every benchmark among the first 20), each
// company with its FPAS and GPS code, and March 2010's monthly movement: salary, INSS, FGTS and
// the three totals, without cost centre.
const char* GuiasDoMes = R"sql(
DECLARE I INTEGER = 2;
DECLARE S INTEGER;
DECLARE E INTEGER = 1;
BEGIN
  WHILE (I <= @EMPRESAS@) DO
  BEGIN
    INSERT INTO GE_EMPRESAS (ID, CODIGO, NOME, NOME_RED) VALUES (:I, LPAD(:I, 4, '0'), 'EMPRESA ' || :I, 'EMPRESA ' || :I);
    I = I + 1;
  END
  -- nine copies of the first 1,000
  I = 1;
  WHILE (I < 10) DO
  BEGIN
    INSERT INTO GE_PESSOAS (ID, NOME_RED, NOME)
      SELECT ID + :I * @FUNCIONARIOS@, 'FUNCIONARIO ' || (ID + :I * @FUNCIONARIOS@), 'FUNCIONARIO ' || (ID + :I * @FUNCIONARIOS@)
        FROM GE_PESSOAS WHERE ID <= @FUNCIONARIOS@;
    INSERT INTO FP_FUNCIONARIO_SADE (ID, ID_PESSOAS, ID_EMPRESA, CODIGO, TIPO, TIPO_SADE, DATA_ADMISSAO)
      SELECT ID + :I * @FUNCIONARIOS@, ID_PESSOAS + :I * @FUNCIONARIOS@, 1, LPAD(ID + :I * @FUNCIONARIOS@, 5, '0'), TIPO,
             TIPO_SADE, DATA_ADMISSAO
        FROM FP_FUNCIONARIO_SADE WHERE ID <= @FUNCIONARIOS@;
    I = I + 1;
  END
  UPDATE FP_FUNCIONARIO_SADE SET ID_EMPRESA = (ID - 1) / 50 + 1;
  INSERT INTO GE_EMPRESAS_SIMPLES (ID, ID_EMPRESA, DATA, SIMPLES, ID_FPAS, ID_GPS)
    SELECT E.ID, E.ID, DATE '2010-01-01', '0', 1, (SELECT ID FROM GE_HELP WHERE CHAVE = 4 AND CODIGO = '2100')
      FROM GE_EMPRESAS E;
  FOR SELECT CODIGO FROM FP_EVENTOS_SISTEMA WHERE CODIGO IN (50, 900, 750, 4500, 4550, 4750) INTO :S DO
  BEGIN
    INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO) VALUES (:E, LPAD(:E, 4, '0'), 'EVENTO ' || :S, '1', 'V');
    INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) VALUES (:S, :E);
    E = E + 1;
  END
  I = 1;
  WHILE (I <= 10 * @FUNCIONARIOS@) DO
  BEGIN
    INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, DATAPAGAMENTO)
      VALUES (:I, :I, 1090, '1', 'N', DATE '2010-03-01', DATE '2010-04-05');
    INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_EVENTO, VALOR, VALOR_BASE)
      SELECT :I, C.IDEVENTO, 100 + MOD(:I, 7), 1000 + :I FROM FP_EVENTOS_SISTEMA_CONFIG C;
    I = I + 1;
  END
)sql";

// A copy of the template with the company, its employees and the movement of the script, the
// program's connection and where the reports go.
struct BenchDatabase {
    QTemporaryDir dir;
    vcl::ConnectionParams params;

    explicit BenchDatabase(const char* movimento)
    {
        const QString file = dir.filePath(QStringLiteral("bench.fdb"));
        if (!QFile::copy(buildpaths::templateDb(), file))
            throw std::runtime_error("cannot copy the template database");
        params.database = file;
        vcl::Database db;
        db.open(params);
        vcl::Transaction tr(db);
        // each script is the body of one block
        for (const char* corpo : {Empregados, movimento})
            vcl::runScript(tr, QStringLiteral("SET TERM ^ ;\nEXECUTE BLOCK AS\n")
                                   + QString::fromUtf8(corpo)
                                         .replace(QStringLiteral("@FUNCIONARIOS@"), QString::number(Funcionarios))
                                         .replace(QStringLiteral("@EMPRESAS@"), QString::number(Empresas))
                                   + QStringLiteral("END^\nSET TERM ; ^\nCOMMIT;\n"));
        tr.commit();
        ConectaBancoDeDados(params);
        SetReportOutputFile(dir.filePath(QStringLiteral("relatorio.pdf")));
    }
    ~BenchDatabase() { SetReportOutputFile(QString()); }
};

// The form shown, its options set and the company chosen; OK pressed once per iteration, the PDF
// written each time.
void imprime(benchmark::State& state, TfrmPadraoSelecaoEmpresaFila& f, const std::function<void()>& opcoes)
{
    f.show();
    opcoes();
    f.EmpresasClientDataSet = {{{QStringLiteral("ID_EMPRESA"), 1}, {QStringLiteral("COD_EMPRESA"), QStringLiteral("0001")}}};
    for (auto _ : state) {
        QFile::remove(ReportOutputFile());
        f.bbtnOkRelClick();
        if (!QFile::exists(ReportOutputFile()))
            state.SkipWithError("the report was not written");
    }
}

void BM_ListagemIRRFDozeMeses(benchmark::State& state)
{
    BenchDatabase base(AnoMensal);
    TfrmRelatorioIRRF f;
    imprime(state, f, [&f] {
        f.dtRef->setDate(QDate(2010, 1, 1));
        f.dtRefim->setDate(QDate(2010, 12, 1));
        for (int i = 1; i <= Funcionarios; ++i)
            f.FuncionariosClientDataSet.push_back({{QStringLiteral("ID_FUNCIONARIO"), i}});
    });
}
BENCHMARK(BM_ListagemIRRFDozeMeses)->Unit(benchmark::kMillisecond)->Iterations(tamanho(3, 1));

void BM_FolhaDoMesDoisCentros(benchmark::State& state)
{
    BenchDatabase base(FolhaDoMes);
    TfrmRelatorioFolha f;
    imprime(state, f, [&f] { f.dtMesRef->setDate(QDate(2010, 3, 15)); });
}
BENCHMARK(BM_FolhaDoMesDoisCentros)->Unit(benchmark::kMillisecond)->Iterations(tamanho(3, 1));

// 1,000 payslips of 26 printed lines each (two sheets): the plain sheets into the PDF, the
// continuous form into the printer's bytes.
void recibos(benchmark::State& state, TfrmRecibo::TTipoRecibo tipo, const char* arquivo)
{
    BenchDatabase base(FolhaDoMes);
    SetReportOutputFile(base.dir.filePath(QString::fromLatin1(arquivo)));
    TfrmRecibo f;
    imprime(state, f, [&f, tipo] {
        f.dtRef->setDate(QDate(2010, 3, 1));
        f.cbTipo->setCurrentIndex(tipo);
        emit f.cbTipo->activated(tipo);
        for (int i = 1; i <= Funcionarios; ++i)
            f.FuncionariosClientDataSet.push_back({{QStringLiteral("ID_FUNCIONARIO"), i}});
    });
}

void BM_RecibosFolhaEmBranco(benchmark::State& state) { recibos(state, TfrmRecibo::Branco, "recibos.pdf"); }
BENCHMARK(BM_RecibosFolhaEmBranco)->Unit(benchmark::kMillisecond)->Iterations(tamanho(3, 1));

void BM_RecibosPro(benchmark::State& state) { recibos(state, TfrmRecibo::Pro, "recibos.txt"); }
BENCHMARK(BM_RecibosPro)->Unit(benchmark::kMillisecond)->Iterations(tamanho(3, 1));

// The guides of 200 companies of 50 employees, one per company, gathered company by company.
void BM_GuiasGPSDuzentasEmpresas(benchmark::State& state)
{
    BenchDatabase base(GuiasDoMes);
    TfrmGuiaGPSFolha f;
    f.show();
    f.dtRef->setDate(QDate(2010, 3, 1));
    for (vcl::DBComboBox* combo : {f.cbSeparaCCusto, f.ComboBoxVencGuia}) {
        combo->setCurrentIndex(0);
        emit combo->activated(0);
    }
    f.EmpresasClientDataSet.clear();
    for (int e = 1; e <= Empresas; ++e)
        f.EmpresasClientDataSet.push_back({{QStringLiteral("ID_EMPRESA"), e}, {QStringLiteral("COD_EMPRESA"), QString::number(e)}});
    for (auto _ : state) {
        QFile::remove(ReportOutputFile());
        f.bbtnOkRelClick();
        if (!QFile::exists(ReportOutputFile()) || f.GuiasImpressas->rowCount() != 2 * Empresas)
            state.SkipWithError("the guides were not written");
    }
}
BENCHMARK(BM_GuiasGPSDuzentasEmpresas)->Unit(benchmark::kMillisecond)->Iterations(tamanho(3, 1));

}  // namespace

int main(int argc, char** argv) { return runBenchmarksFormularios(argc, argv); }
