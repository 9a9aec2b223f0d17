#pragma once
// What the DIRF of 2011 reads for a company's year, without a widget: its beneficiaries by
// revenue code, those declared and those left out with the reason, and its declarants.

#include <QString>
#include <QVariantMap>

#include <cstdint>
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
