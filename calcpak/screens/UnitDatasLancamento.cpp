#include "screens/UnitDatasLancamento.h"


#include "Mensagens.h"
#include "controls/ExitHook.h"
#include "controls/MaskEdit.h"
#include "controls/MonthEdit.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "engine/UnitMedias.h"

QDate PrimeiroDiaDoMes(const QDate& Data) { return QDate(Data.year(), Data.month(), 1); }

QDate UltimoDiaDoMes(const QDate& Data) { return PrimeiroDiaDoMes(Data).addMonths(1).addDays(-1); }

bool MesDeReferenciaAceito(vcl::MonthEdit* Mes)
{
    if (Mes->date() >= InicioDoSistema)
        return true;
    Mes->setDate(PrimeiroDiaDoMes(QDate::currentDate()));
    return false;
}

bool DataDesdeInicioDoSistema(vcl::DateEdit* Data, QWidget* Pai, bool Vazia)
{
    if ((Vazia && Data->isEmptyDate()) || (Data->date().isValid() && Data->date() >= InicioDoSistema))
        return true;
    // a day of no calendar left backwards stays as typed: the step forward refuses it
    if (!Data->date().isValid() && vcl::exitGoesBack())
        return true;
    MessageBox(QStringLiteral("Data inválida!"), QStringLiteral("Erro"), TMsgIcone::Erro, mbOK, mbOK, Pai);
    Data->setFocus();
    return false;
}

bool DataPagamentoDoMes(const QDate& Referencia, vcl::DateEdit* Pagamento, QWidget* Pai, bool Complemento)
{
    const QDate inicio = PrimeiroDiaDoMes(Referencia);
    const QDate pagamento = Pagamento->date();
    if (pagamento.isValid() && pagamento >= inicio && (Complemento || pagamento <= UltimoDiaDoMes(inicio.addMonths(1))))
        return true;
    MessageBox(QStringLiteral("Data de pagamento inválida!"), QString(), TMsgIcone::Erro, mbOK, mbOK, Pai);
    Pagamento->setFocus();
    return false;
}

bool MediasPorPadrao()
{
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    return PlanoComMediasDo13(tr);
}
