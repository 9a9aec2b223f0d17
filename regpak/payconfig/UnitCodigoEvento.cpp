/*
 * Shares the event-code steps of edit forms that keep rows of one event: checking the code,
 * choosing how the reference is typed, refusing a second open period and dropping an untouched new
 * row. The functions keep no state and work on the controls, row and database they are given,
 * except that the event type is read through the global connection.
 */
#include "payconfig/UnitCodigoEvento.h"

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/CurrencyEdit.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "dataset/RecordSet.h"
#include "db/FbDatabase.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"

bool SaidaCodigoEvento(vcl::ComboEdit* codigo, vcl::MaskEdit* descricao, vcl::RecordSet& linha, bool inserindo,
                       QWidget* form)
{
    QString digitado = TiraMask(codigo->fieldText()).trimmed();
    // Only a new row is zero-filled, "7" becoming "0007".
    if (inserindo && !digitado.isEmpty()) {
        digitado = Strzero(digitado, 4);
        codigo->setFieldText(digitado);
    }
    if (digitado.isEmpty()) {
        codigo->setFocus();
        return false;
    }
    // toInt also gives 0 for text that is not a number, so that is refused here too.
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
    // Code, description and id are cleared together, so no id stays in the row behind a blank
    // code.
    codigo->setFieldText(QString());
    descricao->clear();
    idEvento.clear();
    codigo->setFocus();
    return false;
}

void ReferenciaDoEvento(vcl::CurrencyEdit* referencia, qint64 idEvento)
{
    bool horas = false;
    // Without an event no query is made and the reference is a plain number.
    if (idEvento > 0) {
        vcl::Transaction leitura(GlobalDataModule.IBGeral);
        leitura.setReadOnly(true);
        horas = vcl::selectValue(leitura, QStringLiteral("select TIPO from FP_EVENTOS where ID = :ID"),
                                 {{QStringLiteral("ID"), idEvento}})
                    .toString()
                == QStringLiteral("H");
    }
    referencia->setHourMode(horas ? vcl::CurrencyEdit::HourMode::Decimal : vcl::CurrencyEdit::HourMode::None);
}

bool OutroPeriodoAberto(vcl::Database& banco, const QString& sqlAbertos, const QVariantMap& parametros,
                        QWidget* form)
{
    // Being a separate transaction, it does not see what the caller has not committed.
    vcl::Transaction leitura(banco);
    leitura.setReadOnly(true);
    if (vcl::selectValue(leitura, sqlAbertos, parametros).toInt() == 0)
        return false;
    MsgAviso(QStringLiteral("Não pode haver mais de uma configuração com \rperíodo em aberto para este evento. Verifique !"),
             form);
    return true;
}

bool DescartaSemCodigoEvento(vcl::ComboEdit* codigo, vcl::RecordSet& linha, bool inserindo)
{
    if (!inserindo || !TiraMask(codigo->fieldText()).trimmed().isEmpty())
        return false;
    // The row leaves its insert state first, then the pending changes are dropped.
    linha.cancel();
    linha.cancelUpdates();
    return true;
}
