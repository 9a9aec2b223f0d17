#include "payconfig/UnitCodigoEvento.h"

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/MaskEdit.h"
#include "dataset/RecordSet.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"

bool SaidaCodigoEvento(vcl::ComboEdit* codigo, vcl::MaskEdit* descricao, vcl::RecordSet& linha, bool inserindo,
                       QWidget* form)
{
    QString digitado = TiraMask(codigo->fieldText()).trimmed();
    if (inserindo && !digitado.isEmpty()) {
        digitado = Strzero(digitado, 4);
        codigo->setFieldText(digitado);
    }
    if (digitado.isEmpty()) {
        codigo->setFocus();
        return false;
    }
    if (digitado.toInt() == 0) {
        MsgAviso(QStringLiteral("Código de evento inválido!"), form);
        codigo->setFocus();
        return false;
    }
    vcl::Field& idEvento = linha.fieldByName(QStringLiteral("ID_EVENTO"));
    if (ConsultaEventos({codigo, descricao, &idEvento},
                        {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("ID")}, false, 1,
                        pvVerifica, nullptr, &CadastroAuxiliarEventos))
        return true;
    codigo->setFieldText(QString());
    descricao->clear();
    idEvento.clear();
    codigo->setFocus();
    return false;
}
