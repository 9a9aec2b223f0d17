/*
 * Shows one internal rubric and leaves its description read-only, on top of the form inherited
 * from TfrmHomolognetRubricasCad. This class supplies the table and link column names, the select
 * keyed by codigo and the two lookups.
 */
#include "homolognet/UnitHomolognetRubricasInternasCad.h"

#include "controls/DBControls.h"
#include "forms/UnitMontador.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmHomolognetRubricasInternasCad, "Rubricas Internas Homolognet", Arquivos);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

QString TfrmHomolognetRubricasInternasCad::SqlPadrao()
{
    return s("select fp_hn_rub_int.id, fp_hn_rub_int.codigo, fp_hn_rub_int.descricao from fp_hn_rub_int");
}

TfrmHomolognetRubricasInternasCad::TfrmHomolognetRubricasInternasCad(QWidget* parent)
    : TfrmHomolognetRubricasCad(parent, s("FP_HN_RUB_INT"), s("ID_HOMNET_RI"))
{
    setWindowTitle(s("Rubricas Internas Homolognet"));
    SomenteLeitura(dbedtDescricao);
    Datalink.SetSQL(SqlPadrao());
    Datalink.GetKeyParams() = QStringList{s("codigo")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};
}

bool TfrmHomolognetRubricasInternasCad::ConsultaPropria()
{
    return ConsultaRubricasInternas({dbedtCodigo, dbedtDescricao}, {s("CODIGO"), s("DESCRICAO")}, false, 3, 2,
                                    &Datalink, nullptr);
}

bool TfrmHomolognetRubricasInternasCad::ConsultaEscolha()
{
    // The lookup fills the code field without touching this form's Datalink, and true is returned
    // whatever it answers.
    ConsultaRubricasInternas({dbedtCodigo}, {s("CODIGO")}, true, 1, 0, nullptr, nullptr);
    return true;
}
