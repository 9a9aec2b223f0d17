#pragma once
// The rows a "SEFIP.RE" file is made of, read once per file, and the order its records follow:
// the header, then per company its record, its additional data and either its service takers,
// each followed by its workers, or its own workers, each worker followed by its movements; the
// trailer last. No widget: the form reads the rows, checks its inputs and hands them here.

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "sefip/UnitRegistrosSEFIP.h"

struct TDadosArquivoSEFIP {
    std::optional<TResponsavelSEFIP> responsavel;          // record 00
    std::vector<TEmpresaSEFIP> empresas;                    // records 10
    TValoresSEFIP salarioFamilia;
    TValoresSEFIP salarioMaternidade;
    TValoresSEFIP maternidade13;
    std::vector<TDadosEmpresaSEFIP> dadosEmpresas;          // records 12
    std::vector<TCompensacaoTomadorSEFIP> compensacoes;     // rows of records 21 (taker codes only)
    std::vector<TTomadorSEFIP> tomadores;                   // records 20
    std::vector<TTrabalhadorSEFIP> trabalhadores;           // records 30
    std::vector<TMovimentacaoSEFIP> movimentacoes;          // records 32

    // Every row read, those that make no record included: how far the progress bar may run.
    int linhasLidas() const;
};

// The companies' records, in the file's order, between the header and the trailer. A company
// without a worker gets no record. Under a service-taker code (CodigosTomadorSEFIP) every worker
// is declared under the record 20 of its taker (followed by its one record 21, when it has
// compensations), the company itself being the taker of its own cost centres; under the other
// codes no record 20 is written and every worker goes under the company. A worker's movements,
// read per worker (leaves, returns, dismissal), follow it except at the 13th-salary competence.
// registro is told after every record, for the progress bar.
void MontaEmpresasSEFIP(vcl::Transaction& tr, const TParametrosSEFIP& p, const TDadosArquivoSEFIP& d, QStringList& linhas,
                        const std::function<void()>& registro);

// The workers the file's records 30 declare with no remuneration, without and of the 13th salary
// alike, under every taker they work for, "PIS 12034567899 - ANA MARIA", in the file's order: the
// closing message names them.
QStringList TrabalhadoresSemRemuneracaoSEFIP(const QStringList& linhas);

// A company's records 30: one per worker and taker (under a code other than a taker's, one per
// worker), the bases of the worker's cost centres of that taker summed, in the order of the taker
// and of the worker's PIS (the INSS registration for a worker without one). The taker document of
// a worker of the company's own cost centres is the company's.
std::vector<TTrabalhadorSEFIP> TrabalhadoresDeclaradosSEFIP(const TParametrosSEFIP& p,
                                                            const std::vector<TTrabalhadorSEFIP>& linhas,
                                                            const TEmpresaSEFIP& empresa);
// The one record 21 of a taker's record 20 (the layout allows no second): the compensations of its
// rows (its cost centres, its entries of the competence) summed, over the period from the earliest
// start to the latest end of the rows that compensate an amount; nullopt when it has no row.
std::optional<TCompensacaoTomadorSEFIP> CompensacaoDoTomadorSEFIP(const std::vector<TCompensacaoTomadorSEFIP>& compensacoes,
                                                                  const QString& chaveTomador);
// The record 20 a declared worker goes under: its taker's (the cost centres of one taker document
// summed), or the company's own when the worker is of the company's cost centres.
TTomadorSEFIP TomadorDoTrabalhadorSEFIP(const std::vector<TTomadorSEFIP>& tomadores, const TEmpresaSEFIP& empresa,
                                        const TTrabalhadorSEFIP& t, const TValoresSEFIP& salarioFamilia);
