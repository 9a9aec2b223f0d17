#include "payroll/UnitRelatorioINSS.h"

#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioINSS, "INSS", Relatorios);

TfrmRelatorioINSS::TfrmRelatorioINSS(QWidget* parent)
    : TfrmRelatorioImposto(QStringLiteral("INSS"), QStringLiteral("RELAÇÃO  DE  I.N.S.S"),
                           QStringLiteral("Data final deve ser maior que à data inicial."), {}, parent)
{
}

TSQLCondicoes TfrmRelatorioINSS::Condicoes() const
{
    return CondicoesImposto(CondicaoEventos({900, 5400, 5450, 3100, 5500, 5550, 450, 3500, 5700}));
}
