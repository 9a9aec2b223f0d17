#pragma once
// The yearly RAIS declaration, "RAIS.txt", without a widget: the establishments and persons it
// reads, the prefixes of the service takers and the records 0 (the persons responsible), 1 (an
// establishment, or one of its works registered by CEI under its CNPJ with the CEI linked) and 9
// (the closing counts), numbered in one
// sequence with the employees' records 2. Every record is 550 characters; the file ends every
// line, the last too, with CR LF (GravaArquivo with TFimLinha::AposCadaLinha).

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <vector>

namespace vcl {
class Transaction;
}

// The year of the layout: the form's title, the movement year it offers and the base year every
// record 1 carries. A later layout is another writer.
constexpr int AnoBaseRais = 2010;

// Codes and numbers as the RAIS fields take them: accents dropped and every blank removed. Free
// text goes through TextoLimpo.
QString RaisCodigo(const QString& texto);

// The prefixes of the establishment's records: "00" for its own, then "01", "02"... for its
// service takers in the order written, restarting for each establishment: the hundred pairs of
// digits, then every pair of digits and letters holding a letter (0A..0Z, 1A..9Z, A0..ZZ).
QStringList PrefixoArquivo();

// What the clerk chooses on the form for record 0.
struct TOpcoesRais {
    bool retificacao = false;          // "Retifica Declaração?" 1 - SIM
    QDate dataRetificacao;             // none: zeros
    QDate dataGeracao;
    QString crea = QStringLiteral("000000000000");
};

// Empty when both codes name registered persons; else the message that refuses the run.
QString ConfereResponsaveisRais(vcl::Transaction& tr, const QString& codResp, const QString& codRespRais);
// The row of record 0: the person responsible for the integrations and the DIRF/RAIS contact.
// A code that names no person throws TErroRegistro with ConfereResponsaveisRais's message.
QVariantMap Seleciona00(vcl::Transaction& tr, const QString& codResp, const QString& codRespRais);

// The period of the movement year: 1 January to 31 December of the year of movimento.
QDate InicioAnoRais(const QDate& movimento);
QDate FimAnoRais(const QDate& movimento);

// The establishments of the companies in empresas, in that order (a list of any size, through
// GE_LISTA_IDS in the transaction). None throws TErroRegistro ("Nenhum estabelecimento a declarar
// no ano."): there is nothing to declare and nothing is written.
std::vector<QVariantMap> Seleciona01(vcl::Transaction& tr, const std::vector<qint64>& empresas, const QDate& movimento);
// The works registered by CEI with employees in the year of one establishment row of Seleciona01:
// a taker identified by a CNPJ or a CPF is none, its workers are the establishment's own.
std::vector<QVariantMap> SelecionaTomadores(vcl::Transaction& tr, const QVariantMap& estabelecimento);

// The persons the RAIS declares of a record 1's row, in file order: of an establishment (a row of
// Seleciona01) or of one of its service takers (a row of SelecionaTomadores). Whom it declares, and
// VINCULO, the bond it declares him with, are the kinds' table's (TDireitosDoTipo::VinculoRais).
std::vector<QVariantMap> SelecionaFuncionarios(vcl::Transaction& tr, const QVariantMap& registro1);
// Throws TErroRegistro naming the employees of the establishment paid in the base year whose
// admission is after it: the selection leaves them out, and their pay would be declared nowhere.
// SelecionaFuncionarios calls it for the establishment's own record 1.
void ConfereAdmitidosDepoisDoAno(vcl::Transaction& tr, const QVariantMap& registro1);

// What record 2 reads of one employee besides his row: the year's movement by system event, the
// first three leaves and the contract. A procedure that returns no row leaves its map empty,
// which the record writes as zeros and blanks.
struct TDetalhesRais {
    QVariantMap movimento;
    QVariantMap afastamentos;
    QVariantMap contrato;
    QString cargo;  // the job title, read only when the contract's CBO is not an official code
};
// funcionario: a row of SelecionaFuncionarios (a service taker's rows carry CCNUMDOC).
TDetalhesRais DetalhesFuncionario(vcl::Transaction& tr, const QVariantMap& funcionario);

// The records of one file, in the order the worker writes them: record 0, then per establishment
// its record 1 and the records 2 of its employees, then per service taker with employees its
// record 1 and theirs, and record 9. A value that does not fit its field throws TErroRegistro
// naming the record, the field and the company.
class TArquivoRais {
public:
    explicit TArquivoRais(const QDate& movimento);

    // primeiro: the first row of Seleciona01, whose inscription heads the file.
    void registroTipo00(const QVariantMap& responsaveis, const QVariantMap& primeiro, const TOpcoesRais& opcoes);
    // semFuncionarios: no employee of the record's own to declare in the year.
    void registroTipo01NTOMADOR(const QVariantMap& estabelecimento, bool semFuncionarios);
    // Takes the next prefix of the establishment; past the last one throws TErroRegistro naming
    // the establishment.
    void registroTipo01TOMADOR(const QVariantMap& tomador, bool semFuncionarios);
    // A record 2 under the last record 1: monta builds it from its sequence number and prefix.
    void registroTipo02(const std::function<QString(int sequencia, const QString& prefixo)>& monta);
    // The record 2 of one employee row of SelecionaFuncionarios under the last record 1. A value
    // its field cannot hold throws TErroRegistro naming the employee and the field.
    void registroTipo02(const QVariantMap& funcionario, const TDetalhesRais& detalhes);
    void registroTipo09();

    const QStringList& Linhas() const { return m_linhas; }
    // The position in the prefix list of the next service taker's prefix (1 after each
    // establishment), for the progress messages.
    int IndiceTomador() const { return m_indiceTomador; }

private:
    void registroTipo01(const QVariantMap& linha, const QString& prefixo, bool tomador, bool semFuncionarios);

    QDate m_movimento;
    QStringList m_prefixos;
    QStringList m_linhas;
    int m_sequencia = 0;
    int m_registros1 = 0;
    int m_registros2 = 0;
    int m_indiceTomador = 1;
    QString m_ultimaInscricao;
    QString m_ultimoPrefixo;
};
