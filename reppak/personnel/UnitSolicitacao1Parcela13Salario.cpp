/*
 * Registers a dated document form whose title, name and date field are all handed to the base
 * class.
 */
#include "personnel/UnitSolicitacao1Parcela13Salario.h"

#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmSolicitacao1Parcela13Salario, "Solicitação da 1ª parcela do 13º salário", Documentos);

// The base is built first, so its data pointer is ready to be copied here.
TfrmSolicitacao1Parcela13Salario::TfrmSolicitacao1Parcela13Salario(QWidget* parent)
    : TfrmDocumentoData(QString::fromUtf8("Solicitação da 1ª parcela do 13º salário"), QStringLiteral("Solicitacao1Parcela13Salario"),
                        {"DateEditSolicitacao", QString::fromUtf8("Data da solicitação"), QString::fromUtf8("Data da Solicitação."), QStringLiteral("DataSolicitacao")}, parent),
      DateEditSolicitacao(data)
{
}
