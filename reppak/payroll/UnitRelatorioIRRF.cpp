#include "payroll/UnitRelatorioIRRF.h"

#include "controls/DBControls.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioIRRF, "IRRF", Relatorios);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The income-tax events of each group, by system event, and the payment that withholds them (0:
// the kinds ticked). A termination withholds on its salary and 13th salary through the monthly
// income taxes as well as its own: all of them are its tax, as the register counts them.
struct GrupoIRRF {
    const char* coluna;
    QList<int> sistemas;
    qint64 pagamento;
};
const QList<int> SistemasSalario{800, 3550, 5750, 5350, 5100, 5200, 5150, 850, 5300};
const QList<int> SistemasComplementoFerias{3000};
const GrupoIRRF Grupos[] = {
    {"IRRF_SALARIO", SistemasSalario, 0},
    {"IRRF_FERIAS", {3200, 5650, 5600}, 1094},
    {"IRRF_COMP_FERIAS", SistemasComplementoFerias, 0},
    {"IRRF_RESCISAO", QList<int>{5900, 5950, 6000, 5850, 5800, 4400} + SistemasSalario + SistemasComplementoFerias, 1095},
};

QStringList colunas()
{
    QStringList c;
    for (const GrupoIRRF& g : Grupos)
        c << QString::fromLatin1(g.coluna);
    return c;
}

}  // namespace

TfrmRelatorioIRRF::TfrmRelatorioIRRF(QWidget* parent)
    : TfrmRelatorioImposto(s("IRRF"), s("RELAÇÂO  DE  I.R.R.F"), s("Data final deve ser maior ou igual à data inicial."),
                           colunas(), parent)
{
    for (const GrupoIRRF& g : Grupos)
        DefineOpcao(tabRelatorio, g.coluna, QStringLiteral("S"));
    grupo(s(" IRRF "), [this](TMontador& m) {
        CheckBoxSalario = m.caixa("CheckBoxSalario", "IRRF_SALARIO", s("Salário"));
        m.poe(CheckBoxSalario, 1);
        CheckBoxFerias = m.caixa("CheckBoxFerias", "IRRF_FERIAS", s("Férias"));
        m.poe(CheckBoxFerias, 1);
        CheckBoxCompFerias = m.caixa("CheckBoxCompFerias", "IRRF_COMP_FERIAS", s("Complemento de Ferias"));
        m.poe(CheckBoxCompFerias, 1);
        CheckBoxRescisao = m.caixa("CheckBoxRescisao", "IRRF_RESCISAO", s("Rescisão"));
        m.poe(CheckBoxRescisao, 1);
    });
}

void TfrmRelatorioIRRF::Valida(TErrosBotaoOk& erros)
{
    TfrmRelatorioImposto::Valida(erros);
    bool algum = false;
    for (const GrupoIRRF& g : Grupos)
        algum = algum || opcao(g.coluna);
    if (!algum)
        SetaErroBotaoOk(erros, s("IRRF."), -1, CheckBoxSalario);
}

QList<qint64> TfrmRelatorioIRRF::TiposDoMovimento() const
{
    QList<qint64> tipos = TiposPgto();
    for (const GrupoIRRF& g : Grupos)
        if (g.pagamento != 0 && opcao(g.coluna) && !tipos.contains(g.pagamento))
            tipos << g.pagamento;
    return tipos;
}

TSQLCondicoes TfrmRelatorioIRRF::Condicoes() const
{
    // the groups of the kinds ticked, and each group of its own payment apart
    QList<int> sistemas;
    QStringList partes;
    QVariantMap valores;
    const auto parte = [&](const QList<int>& eventos, const QString& pagamento) {
        const TSQLCondicoes c = CondicaoEventos(eventos, QStringLiteral("EVENTO_%1_").arg(partes.size() + 1));
        partes << QStringLiteral("(%1 and %2)").arg(c.texto(), pagamento);
        valores.insert(c.parametros());
    };
    // the kinds are the form's own fixed ids
    QStringList ticados;
    for (const qint64 t : TiposPgto())
        ticados << QString::number(t);
    for (const GrupoIRRF& g : Grupos) {
        if (!opcao(g.coluna))
            continue;
        if (g.pagamento == 0)
            sistemas += g.sistemas;
        else
            parte(g.sistemas, QStringLiteral("fp_movimento.id_tp_pagamento = %1").arg(g.pagamento));
    }
    if (!sistemas.isEmpty())
        parte(sistemas, ticados.isEmpty() ? QStringLiteral("1 = 1")
                                          : QStringLiteral("fp_movimento.id_tp_pagamento in (%1)").arg(ticados.join(u',')));
    return CondicoesImposto(TSQLCondicoes(QStringLiteral("(") + partes.join(QStringLiteral(" or ")) + u')', valores));
}
