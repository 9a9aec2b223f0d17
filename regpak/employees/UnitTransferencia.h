#pragma once
// The database side of moving insured persons between companies: one call of TRANSFERENCIA per
// person, and the dismissal form's look-up in the transfer history. No widgets here.

#include <QDate>
#include <QString>

namespace vcl {
class Transaction;
}

// Which kinds of records go along with the person ('S' when ticked).
struct TMovimentacoesTransferencia {
    bool Afastamento = true;
    bool Fixos = true;
    bool Conducoes = true;
    bool FichaFinanceira = true;
    bool Ferias = true;
    bool Dependentes = true;
    bool Salario = true;
    bool Exames = true;
    bool Ocorrencias = true;
    bool Pensao = true;
};

struct TArgumentosTransferencia {
    qint64 IdEmpresaSaida = -1;
    qint64 IdEmpresaEnt = -1;
    QDate DataSaida;
    qint64 IdRaisSaida = -1;
    qint64 IdFgtsSaida = -1;
    qint64 IdCagedSaida = -1;
    qint64 IdCagedEnt = -1;
    qint64 IdRaisEnt = -1;
    qint64 IdFuncionario = -1;
    QString CodigoFuncionario;   // five digits, in the destination
    QDate DataAdmRais;
    TMovimentacoesTransferencia Mov;
    bool Sobreescreve = false;   // take over the engagement holding the code in the destination
};

// Calls TRANSFERENCIA with every value bound; its refusals raise vcl::UserExceptionError.
void ExecutaTransferencia(vcl::Transaction& tr, const TArgumentosTransferencia& a);

// What CHECK_HIST_TRANSF_DESLIGAMENTO says of a person.
struct THistoricoTransferencia {
    bool Existe = false;
    QString Nome;
    QString Empresa;
    QString Codigo;
};
THistoricoTransferencia ChecaHistoricoTransferencia(vcl::Transaction& tr, qint64 idFuncionario);

// The history row with this person as origin, when one exists.
struct TOrigemTransferencia {
    bool Existe = false;
    qint64 IdEmpresaDestino = -1;
    QString CodDestino;
};
TOrigemTransferencia OrigemTransferencia(vcl::Transaction& tr, qint64 idFuncionario);

// The code that follows the highest of the company (codes of both kinds); "00001" when it has none.
QString ProximoCodigoFuncionario(vcl::Transaction& tr, qint64 idEmpresa);
// Zero-fills n to five digits.
QString CodigoFuncionario(int n);
