#pragma once
// The older fixed-width DIRF without a widget: what it reads of a company's year (the company with
// its DIRF contact, the beneficiaries, who is declared, a beneficiary's months) and its lines of
// 730 characters, the last one "9".

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <vector>

namespace vcl {
class Transaction;
}

// The company and its DIRF contact (NUM_DOC_EMP, TIPO_DOC_EMP, DATA_ENCERRAMENTO, NOME_EMPRESA,
// NOME_RESP, NUM_DOC_RESP, TIPO_DOC_RESP, DDD, TELEFONE, RAMAL, FAX, E_MAIL); empty when the
// company is not there.
QVariantMap EmpresaDIRF(vcl::Transaction& tr, qint64 empresa);
// The beneficiaries of the year with the establishment that paid them (NOME_EMP, TIPO_DOC_EMP,
// DOC_EMP, ID_FUNC_SADE, NOME_FUNC, DOC_FUNC, TIPO_SADE), by CPF, those without one first.
std::vector<QVariantMap> BeneficiariosFiliaisDIRF(vcl::Transaction& tr, qint64 empresa, bool filiais, int ano);
// Each beneficiary once with its code and whether it is declared (DOC_FUNC, CODIGO, NOME_FUNC,
// BIMPORTA), by CPF; DOC_FUNC is empty for a person without a CPF.
std::vector<QVariantMap> TotaisParametrosDIRF(vcl::Transaction& tr, qint64 empresa, bool filiais, int ano);
// The refusal of CpfCompartilhadosNoPeriodo among the persons of the company (and of its branches
// when asked) with a contract in the year: two persons are never one beneficiary, whose incomes the
// file would declare together under one CPF. Empty when there is none (one person of two bonds is
// one beneficiary). The three files of a company's year refuse with it before writing.
QString RecusaCpfCompartilhadosDIRF(vcl::Transaction& tr, qint64 empresa, bool filiais, int ano);
// A beneficiary's months 1 to 12 and 13 for the 13th salary.
std::vector<QVariantMap> DadosMensaisDIRF(vcl::Transaction& tr, int ano, const QString& documento, bool filiais,
                                          qint64 empresa);

// What the form's options give the file.
struct TOpcoesDIRF {
    int ano = 0;
    bool retificadora = false;
    QString ultimaDeclaracao;  // the number of the declaration rectified
    int situacao = 0;          // the position of the declaration's situation in its list
    int natureza = 0;          // the position of the declarant's nature in its list
};

// Record 1: the declarant and its contact.
QString registroTipo01DIRF(const TOpcoesDIRF& opcoes, const QVariantMap& empresa);

// The three lines a beneficiary may have: income, deductions and tax (2A); official social
// security, dependants and alimony (2B); private pension (2C).
enum class TTipoRegistro2 { A, B, C };

// A record 2 numbered sequencia of the beneficiary (a row of BeneficiariosFiliaisDIRF) with its
// months (rows of DadosMensaisDIRF; a month without a row is zeros). verifica is called before
// each month and may stop the run by throwing.
QString registroTipo02DIRF(const TOpcoesDIRF& opcoes, int sequencia, const QVariantMap& beneficiario, TTipoRegistro2 tipo,
                           const std::vector<QVariantMap>& meses, const std::function<void()>& verifica);

// The lines of "DIRF.txt": record 1, then for each CPF of beneficiarios (once, however many rows
// it has) that parametros declares, its 2A and, from 2007 on, 2B and 2C, numbered in one sequence.
// valores gives a beneficiary's months; avanca is called after each row of beneficiarios;
// verifica before each beneficiary, each record 2 and each month. A value that does not fit its
// field throws TErroRegistro.
void MontaArquivoDIRF(const TOpcoesDIRF& opcoes, const QVariantMap& empresa, const std::vector<QVariantMap>& beneficiarios,
                      const std::vector<QVariantMap>& parametros,
                      const std::function<std::vector<QVariantMap>(const QVariantMap& beneficiario)>& valores,
                      const std::function<void()>& avanca, const std::function<void()>& verifica, QStringList& linhas);
