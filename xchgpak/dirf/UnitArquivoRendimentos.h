#pragma once
// "INFORME.TXT" without a widget: a company's year of an income-statement layout, one line of 421
// characters per declared beneficiary with the year's values of the layout's lines 01 to 07, the
// description of other income and the CPF.

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <functional>
#include <vector>

#include "core/Currency.h"

namespace vcl {
class Transaction;
}

// The year's value of each beneficiary on each line of the layout that has one (ID_FUNC_SADE,
// ID_RESP_EMPRESAS, TIPO, NOME_EMP, DOC_EMP, NOME_FUNC, DOC_FUNC, NOMRESPONSAVEL, COD_GRUPO,
// COD_LINHA, DESCLINHA, VALOREVENTO), by CPF; with its branches when filiais.
std::vector<QVariantMap> RendimentosDoAno(vcl::Transaction& tr, qint64 empresa, bool filiais, int ano,
                                          const QString& layout);

// The values of the lines 01 to 07, in that order.
using TValoresInforme = std::array<vcl::Currency, 7>;

// A beneficiary's line: the CPF, which must have 11 characters (else TErroRegistro naming the
// beneficiary: nome), the values in cents and the description right-aligned before line 07.
QString LinhaRendimentos(const QString& cpf, const QString& nome, const TValoresInforme& valores,
                         const QString& descricao);

// The lines of "INFORME.TXT": one per CPF of rendimentos that parametros (TotaisParametrosDIRF)
// declares, in the order of rendimentos, each line of the layout the sum of its rows (a line's
// code repeats across groups and establishments); lines past 07 have no place. avanca is called
// after each row of rendimentos. A value that does not fit its field throws TErroRegistro.
void MontaArquivoRendimentos(const std::vector<QVariantMap>& rendimentos, const std::vector<QVariantMap>& parametros,
                             const QString& descricao, const std::function<void()>& avanca, QStringList& linhas);
