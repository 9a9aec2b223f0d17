#pragma once
// The DIRF of 2011 without a widget: what it reads of a company's year (its beneficiaries by
// revenue code, those declared and those left out with the reason, its declarants, the contact
// and the monthly values) and the lines of its delimited file.

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <vector>

namespace vcl {
class Transaction;
}

// The revenue codes: employees, partners and domestic workers; self-employed persons and interns.
inline const QString Receita0561 = QStringLiteral("0561");
inline const QString Receita0588 = QStringLiteral("0588");

// The beneficiaries of the company's year under the revenue code, with its branches (the
// companies of its CNPJ root) when filiais: declarados the declared ones (CODIGO_RECEITA,
// DOC_FUNC, NOME_FUNC, BIMPORTA) by CPF, else those left out (COD_EMP, NOME_EMP, DOC_FUNC,
// NOME_FUNC, BIMPORTA, TIPO_MSG: 'D' no CPF, 'S' neither tax nor taxable income, another value
// income below the minimum), those without a CPF first.
std::vector<QVariantMap> BeneficiariosDIRF(vcl::Transaction& tr, qint64 empresa, bool filiais, int ano,
                                           const QString& codigoReceita, bool declarados);

// The declarants of the companies for the year; none for a company closed before it.
std::vector<QVariantMap> DeclarantesDIRF(vcl::Transaction& tr, const std::vector<int64_t>& empresas, int ano);

// The person the declaration names as its contact: the company's DIRF contact (contato), else its
// person responsible for the integrations; empty when the company names none.
QVariantMap ResponsavelDIRF(vcl::Transaction& tr, qint64 empresa, bool contato);

// A beneficiary's values of the year, months 1 to 12 and 13 for the 13th salary.
std::vector<QVariantMap> ValoresMensaisDIRF(vcl::Transaction& tr, int ano, const QString& documento, bool filiais,
                                            qint64 empresa);

// What the form's options give the file.
struct TOpcoesDIRF2011 {
    int ano = 0;
    bool retificadora = false;
    QString recibo;          // the receipt of the declaration rectified
    bool encerramentoEspolio = false;  // the situation "1 - Encerramento de espólio."
    int natureza = -1;       // the position of the declarant's nature in its list
    QString descricao;       // of other exempt income; empty: no such record
};

// Builds the lines of "DIRF.txt": the header, the contact, then per declarant its record and, per
// revenue code, its beneficiaries with their value records, and the closing record. valores gives
// a beneficiary's monthly rows under a declarant; avanca is called after each beneficiary. A value
// that does not fit its field throws TErroRegistro.
void MontaArquivoDIRF2011(const TOpcoesDIRF2011& opcoes, const QVariantMap& responsavel,
                          const std::vector<QVariantMap>& declarantes, const std::vector<QVariantMap>& beneficiarios0561,
                          const std::vector<QVariantMap>& beneficiarios0588,
                          const std::function<std::vector<QVariantMap>(const QVariantMap& declarante,
                                                                       const QVariantMap& beneficiario)>& valores,
                          const std::function<void(const QVariantMap& beneficiario)>& avanca, QStringList& linhas);
