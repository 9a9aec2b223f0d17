#pragma once
// The records of "GRRF.RE", the FGTS paid on the month's terminations: the person responsible for
// the file (00), a company (10), a dismissed worker (40) and the trailer (90), each one line of
// 360 characters ending in "*". No widget: the form reads the rows through the functions below
// and hands them to the builders, which return the lines or throw TErroRegistro naming the record,
// the field and the row.

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "base/UnitArquivoExportacao.h"
#include "core/Currency.h"
#include "sefip/UnitRegistrosSEFIP.h"

namespace vcl {
class Transaction;
}

// What the form's inputs say about the file.
struct TParametrosGRRF {
    QDate referencia;  // any day of the month whose terminations are declared
    QDate dataFgts;    // the day the FGTS is paid; invalid when not given
};

// A dismissed worker as the file declares it (record 40).
struct TFuncionarioGRRF {
    qint64 idEmpresa = 0;
    qint64 idFuncSade = 0;
    bool deficiente = false;  // registered with a disability: no apprentice's upper age
    QString tipoDocEmpresa;   // in the file's coding ('1' CNPJ, '2' CEI)
    QString numDocEmpresa;
    QString codigo;
    QString pis;
    QString inscInss;         // names a worker without PIS
    QDate admissao;
    QString tipo;             // 'F' employee, 'S' the others
    QString nome;
    QString numeroCarteira;
    QString serieCarteira;
    QString sexo;
    QString grauInstrucao;
    QDate nascimento;
    vcl::Currency jornadaSemanal;
    vcl::Currency quantidadeSemanas;
    QDate opcaoFgts;
    QString codigoDesligamento;  // the movement code ("I1")
    QDate desligamento;
    QString saqueFgts;
    QString tipoAviso;        // '0' worked, '1' indemnified, '2' both, '3' absence or waiver; empty
    QDate dataAviso;
    QString repVaga;
    vcl::Currency fgtsMesAnterior;
    vcl::Currency saldoFgts;
    QString cpf;              // 11 digits, or empty
    QString tomador;          // 'S' a service taker; 'N' or empty none
    QString tipoDocTomador;
    QString numDocTomador;
    QString categoria;        // the SEFIP category ("01")
    QString cbo;              // six digits
    QString cargo;            // "0003 - SOLDADOR", read only for a person without CBO
    QString indicativoPensao; // 'P' percentage, 'V' value, 'N' none
    vcl::Currency percentualPensao;
    vcl::Currency valorPensao;
    vcl::Currency avisoIndenizado;
    vcl::Currency remuneracaoMesRescisao;

    QString chave() const { return ChaveEmpresaSEFIP(tipoDocEmpresa, numDocEmpresa); }
};

// The workers of the companies and persons chosen dismissed in the reference month, whose
// termination sends the FGTS through the GRRF, by company document and PIS.
std::vector<TFuncionarioGRRF> SelecionaFuncRegTipo40(vcl::Transaction& tr, const TParametrosGRRF& p,
                                                     const std::vector<qint64>& empresas,
                                                     const std::vector<qint64>& funcionarios);
// The chosen companies as record 10 names them, with the Simples and FPAS settings of the
// reference month's first day.
std::vector<TEmpresaSEFIP> SelecionaEmpRegTipo10(vcl::Transaction& tr, const TParametrosGRRF& p,
                                                 const std::vector<qint64>& empresas);

namespace grrf {

// The numeric fields of the worker's record 40 the registry holds with a letter or a sign, by
// their labels ("Carteira de trabalho", "Série da carteira"); only those the category writes.
QStringList CamposNaoNumericosRegistro40(const TFuncionarioGRRF& f);

QString registroTipo00(const TParametrosGRRF& p, const TResponsavelSEFIP& r);
QString registroTipo10(const TEmpresaSEFIP& e);
QString registroTipo40(const TFuncionarioGRRF& f);

// The whole file: the header, then every company with workers followed by its workers, then the
// trailer, which is the SEFIP file's (registroTipo90). registro is told after every record, for the progress bar.
void MontaArquivoGRRF(const TParametrosGRRF& p, const TResponsavelSEFIP& r, const std::vector<TEmpresaSEFIP>& empresas,
                      const std::vector<TFuncionarioGRRF>& funcionarios, QStringList& linhas,
                      const std::function<void()>& registro);

}  // namespace grrf
