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

QString TfrmRelatorioINSS::ColunaBase() const
{
    // the ceiling of the line's own INSS table in its month (Lei 8.212/91 art. 28 §5)
    return QStringLiteral("minvalue(fp_movimento_eventos.valor_base, coalesce((select TETO from TETO_INSS("
                          "fp_movimento_eventos.id_evento, fp_movimento.data_ref)), fp_movimento_eventos.valor_base))");
}
