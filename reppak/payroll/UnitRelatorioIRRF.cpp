#include "payroll/UnitRelatorioIRRF.h"

#include "controls/DBControls.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioIRRF, "IRRF", Relatorios);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The income-tax events of each group, by system event.
struct GrupoIRRF {
    const char* coluna;
    QList<int> sistemas;
};
const GrupoIRRF Grupos[] = {
    {"IRRF_SALARIO", {800, 3550, 5750, 5350, 5100, 5200, 5150, 850, 5300}},
    {"IRRF_FERIAS", {3200, 5650, 5600}},
    {"IRRF_COMP_FERIAS", {3000}},
    {"IRRF_RESCISAO", {5900, 5950, 6000, 5850, 5800, 4400}},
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

TSQLCondicoes TfrmRelatorioIRRF::Condicoes() const
{
    QList<int> sistemas;
    for (const GrupoIRRF& g : Grupos)
        if (opcao(g.coluna))
            sistemas += g.sistemas;
    return CondicoesImposto(CondicaoEventos(sistemas));
}
