// SEFIP for a company of 5,000 workers as the clerk waits for it: from OK to "SEFIP.RE" written,
// every row read and every record built. Each run checks that the file declares the 5,000
// workers it reports, so a run that wrote less cannot look fast.
// Goal: under 5 s on one core (taskset -c 0).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

#include "BenchMainFormularios.h"
#include "Mensagens.h"
#include "UnitTreeComboEmpresas.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "sefip/UnitIntegracaoSEFIP.h"
#include "support/SefipExemplo.h"
#include "support/TestDatabase.h"

namespace {

constexpr int Trabalhadores = 5000;

// The workers' records of the file, or -1 when there is no file.
int registros30(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int n = 0;
    for (const QByteArray& linha : f.readAll().split('\n'))
        n += linha.startsWith("30");
    return n;
}

void BM_SefipCincoMilTrabalhadores(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::optional<vcl::ConnectionParams> params = copiaBancoModelo(state, QStringLiteral(FOLHA_TEMPLATE_DB), dir);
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
        testsupport::insereTrabalhadoresSefip(db, ids, Trabalhadores - 3);
        testsupport::executaSql(db, QStringLiteral("UPDATE FP_CENTRO_CUSTO SET TOMADOR = 'N'"));
        testsupport::executaSql(db, QStringLiteral("INSERT INTO GE_RESPONSAVEIS (ID, CODIGO, NOME, TIPO_DOC, NUM_DOC, CEP)"
                                                   " VALUES (7, '0007', 'JOSE DA SILVA', '1', '12345678909', '01001000')"));
        testsupport::executaSql(db, QStringLiteral("UPDATE GE_EMPRESAS_FOLHA SET ID_RESP_INTEGRACOES = 7, SEFIP_TP_CENTRAL = '0',"
                                                   " ID_GPS = (SELECT ID FROM GE_HELP WHERE CHAVE = 4 AND CODIGO = '2100')"
                                                   " WHERE ID_EMPRESA = :E"),
                                {{QStringLiteral("E"), ids.empresa}});
    }
    ConectaBancoDeDados(*params);
    // the installation's settings of this run, not the machine's
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, dir.filePath(QStringLiteral("maquina")));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("usuario")));
    RegistroMaquina()->setValue(ChaveCnpjFornecedorSEFIP(), QStringLiteral("99888777000100"));
    SetEmpresaAtual(ids.empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA EXEMPLO LTDA"));
    const QString arquivo = dir.filePath(QStringLiteral("SEFIP.RE"));
    {
        TMensagensRoteiro mensagens;
        TfrmIntegracaoSEFIP f;
        f.show();
        f.odTreeComboBoxEmpresasFilas->SelecionaCodigo(QStringLiteral("0001"));
        f.odTreeComboBoxEmpresasFilasChange();
        f.medtMesAno->setFieldText(QStringLiteral("032010"));
        f.medtMesAnoExit();
        f.ComboBoxTipoFolha->setCurrentIndex(0);
        f.ComboBoxTipoInss->setCurrentIndex(0);
        f.ComboBoxCodigoFGTS->setFieldText(QStringLiteral("115"));
        f.ComboBoxCodigoFGTSExit(nullptr);
        f.ComboBoxTipoFGTS->setCurrentIndex(0);
        f.ComboBoxModalidade->setCurrentIndex(0);
        f.edtArquivo->setText(arquivo);
        {
            vcl::Transaction tr(GlobalDataModule.IBGeral);
            vcl::Query q(tr, QStringLiteral("SELECT ID FROM FP_FUNCIONARIO_SADE WHERE ID_EMPRESA = :E"
                                            " AND CODIGO NOT IN ('00001', '00004')"));
            q.setParam(QStringLiteral("E"), ids.empresa);
            for (q.open(); q.next();)
                f.FuncionariosClientDataSet.push_back({{QStringLiteral("ID_FUNCIONARIO"), q.value(0)}});
        }
        for (auto _ : state) {
            QFile::remove(arquivo);
            mensagens.limpar();
            f.bbtnOkRelClick();
            if (mensagens.textos() != QStringList{QStringLiteral("Integração terminada com sucesso")}) {
                state.SkipWithError(qPrintable(mensagens.textos().join(QStringLiteral(" / "))));
                break;
            }
            if (registros30(arquivo) != Trabalhadores) {
                state.SkipWithError("the file does not declare the 5,000 workers");
                break;
            }
        }
        state.counters["trabalhadores"] = Trabalhadores;
    }
    DesconectaBancoDeDados();
}
BENCHMARK(BM_SefipCincoMilTrabalhadores)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return runBenchmarksFormularios(argc, argv); }
