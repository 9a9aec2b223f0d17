// The labels as the clerk waits for them: the time cards of one month for a company of 5,000
// employees, each with its schedule, cost centre and job title, from OK to the PDF written.
// Goal: under 3 s on one core (taskset -c 0).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

#include "CaminhosDaBuild.h"
#include "BenchMainFormularios.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "impressao/UnitImpressao.h"
#include "personnel/UnitEtiquetasRel.h"
#include "registry/ClassRegistry.h"

namespace {

void BM_EtiquetasCartaoPonto(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::optional<vcl::ConnectionParams> params = copiaBancoModelo(state, buildpaths::templateDb(), dir);
    if (!params)
        return;
    {
        vcl::Database db;
        db.open(*params);
        vcl::Transaction tr(db);
        vcl::runScript(tr, QStringLiteral(R"sql(
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE I INTEGER = 1;
BEGIN
  INSERT INTO GE_EMPRESAS (ID, CODIGO, NOME, NOME_RED, ENDERECO, NUMERO, TIPO_DOC, NUM_DOC)
    VALUES (1, '0001', 'EMPRESA DE ETIQUETAS LTDA', 'EMPRESA', 'DAS FLORES', '123', '3', '12345678000195');
  INSERT INTO FP_CENTRO_CUSTO (ID, ID_EMPRESA, C_CUSTO, NOME, ENDERECO, BAIRRO, TOMADOR)
    VALUES (1, 1, '0010000001', 'OBRA', 'PAULISTA', 'BELA VISTA', 'S');
  INSERT INTO FP_HORARIOS (ID, CODIGO, ENTRADA, INI_INTERVALO, FIM_INTERVALO, SAIDA, DIA_DESC)
    VALUES (1, '0001', '08:00', '12:00', '13:00', '17:48', '1');
  INSERT INTO FP_CARGOS (ID, CODIGO, NOME) VALUES (1, '0001', 'AUXILIAR');
  WHILE (I <= %1) DO
  BEGIN
    INSERT INTO GE_PESSOAS (ID, NOME_RED, NOME, NUMERO_CARTEIRA, SERIE_CARTEIRA, UF_CARTEIRA)
      VALUES (:I, 'FUNCIONARIO ' || :I, 'FUNCIONARIO ' || :I, :I, '123', 'SP');
    INSERT INTO FP_FUNCIONARIO_SADE (ID, ID_PESSOAS, ID_EMPRESA, CODIGO, TIPO, TIPO_SADE, DATA_ADMISSAO,
        ID_HORARIO_TRABALHO, ID_CENTRO_CUSTO)
      VALUES (:I, :I, 1, LPAD(:I, 5, '0'), 'F', '0', '2009-01-01', 1, IIF(MOD(:I, 2) = 0, 1, NULL));
    INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, VALOR, ID_TIPO_SALARIO, ID_CARGO)
      VALUES (:I, '2009-01-01', 1000, (SELECT FIRST 1 ID FROM GE_HELP WHERE CHAVE = 5), 1);
    I = I + 1;
  END
END^
SET TERM ; ^
COMMIT;
)sql").arg(tamanho(5000, 10)));
        tr.commit();
    }
    ConectaBancoDeDados(*params);
    SetEmpresaAtual(1, QStringLiteral("0001"), QStringLiteral("EMPRESA"));
    SetImpressoraMatricial(false);
    SetReportOutputFile(dir.filePath(QStringLiteral("etiquetas.pdf")));
    {
        TfrmEtiquetasRel f;
        DefineTagDoFormulario(&f, 1);
        f.show();
        f.cboxMes->setCurrentIndex(2);
        f.rxcedtAno->setText(QStringLiteral("2009"));
        for (vcl::ComboEdit* e : {f.cbCodigoFuncIni, f.cbCodigoSADEIni})
            e->setFieldText(QStringLiteral("00001"));
        for (vcl::ComboEdit* e : {f.cbCodigoFuncFin, f.cbCodigoSADEFin})
            e->setFieldText(QStringLiteral("99999"));
        for (auto _ : state) {
            QFile::remove(ReportOutputFile());
            f.bbtnOkRelClick();
            if (!QFile::exists(ReportOutputFile()))
                state.SkipWithError("the labels were not written");
        }
    }
    SetReportOutputFile(QString());
    DesconectaBancoDeDados();
}
BENCHMARK(BM_EtiquetasCartaoPonto)->Unit(benchmark::kMillisecond)->Iterations(tamanho(3, 1));

}  // namespace

int main(int argc, char** argv) { return runBenchmarksFormularios(argc, argv); }
