#pragma once
// The main of every benchmark program, after its own set-up: the benchmarks the command line selects.
//
// The test command runs every program once at a small size (FOLHA_BENCH_PEQUENO=1), so that a
// benchmark that can no longer do its work is found there: each benchmark takes its small size
// from tamanho() or argumentos<>, checks the work it reports (SkipWithError otherwise), and the
// program fails when one of them did. The figures are those of the full size, run by hand.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <unistd.h>

// The test command's run at a small size.
inline bool tamanhoPequeno()
{
    static const bool pequeno = [] {
        const char* valor = std::getenv("FOLHA_BENCH_PEQUENO");
        return valor && *valor && std::strcmp(valor, "0") != 0;
    }();
    return pequeno;
}

// The size of a run: the full one, or the small one of the test command's run.
inline int64_t tamanho(int64_t completo, int64_t pequeno) { return tamanhoPequeno() ? pequeno : completo; }

// A benchmark's arguments: each of the full run's, or only the small one (the first).
template <int64_t pequeno, int64_t... completos>
void argumentos(benchmark::internal::Benchmark* b)
{
    if (tamanhoPequeno())
        b->Arg(pequeno);
    else
        (b->Arg(completos), ...);
}

// The console's report, counting the runs that ended in an error.
class RelatorioDosErros : public benchmark::ConsoleReporter {
public:
    RelatorioDosErros() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            ++executados;
            erros += run.error_occurred;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    int executados = 0;
    int erros = 0;
};

// 0 when every benchmark selected ran without an error; 1 otherwise, or when none ran.
inline int runBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RelatorioDosErros relatorio;
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    benchmark::Shutdown();
    if (relatorio.executados == 0)
        std::fprintf(stderr, "no benchmark ran\n");
    else if (relatorio.erros > 0)
        std::fprintf(stderr, "%d of %d benchmarks ended in an error\n", relatorio.erros, relatorio.executados);
    return relatorio.executados > 0 && relatorio.erros == 0 ? 0 : 1;
}
