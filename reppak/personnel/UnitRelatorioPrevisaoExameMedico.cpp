#include "personnel/UnitRelatorioPrevisaoExameMedico.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "forms/UnitErrosBotaoOk.h"
#include "calculo/UnitDireitosDoTipo.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioPrevisaoExameMedico, "Previsão de Exame Médico", Documentos);

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

TfrmRelatorioPrevisaoExameMedico::TfrmRelatorioPrevisaoExameMedico(QWidget* parent)
    : TfrmRelatorioSelecao(s("Previsão de Exame Médico"), parent)
{
    gbTipoExame = comNome(new QGroupBox(s(" Tipo de Exame  "), this), "gbTipoExame");
    auto* caixas = new QHBoxLayout(gbTipoExame);
    CboxVencidos = comNome(new QCheckBox(s("Vencidos"), gbTipoExame), "CboxVencidos");
    CboxDomes = comNome(new QCheckBox(s("Do Mês"), gbTipoExame), "CboxDomes");
    caixas->addWidget(CboxVencidos);
    caixas->addWidget(CboxDomes);
    caixas->addStretch();
    layoutCorpo()->addWidget(gbTipoExame);
}

void TfrmRelatorioPrevisaoExameMedico::Valida(TErrosBotaoOk& erros)
{
    if (!CboxDomes->isChecked() && !CboxVencidos->isChecked())
        SetaErroBotaoOk(erros, s("Tipo de Exame - Vencidos/Do Mês ."), -1, CboxVencidos);
}

QString TfrmRelatorioPrevisaoExameMedico::Statement(QVariantMap& valores) const
{
    valores = {{QStringLiteral("DATA_REFERENCIA"), dtRef->date()}};
    // both boxes: every row
    QString tipo;
    if (!CboxVencidos->isChecked())
        tipo = QStringLiteral(" where previsao_exames_medico.num_meses_atrasados = 0");
    else if (!CboxDomes->isChecked())
        tipo = QStringLiteral(" where previsao_exames_medico.num_meses_atrasados > 0");
    return QStringLiteral(
               "select previsao_exames_medico.codigo_func, previsao_exames_medico.id_funcionario,"
               " previsao_exames_medico.id_centro_custo, previsao_exames_medico.nome_func,"
               " previsao_exames_medico.documento_func, previsao_exames_medico.num_meses_atrasados,"
               " previsao_exames_medico.c_custo, previsao_exames_medico.nome_custo,"
               " %1 as tipo_func,"
               " ge_empresas.codigo as cod_empresa, ge_empresas.nome as nome_empresa"
               " from previsao_exames_medico(:DATA_REFERENCIA)"
               " join fp_funcionario_sade on fp_funcionario_sade.id = previsao_exames_medico.id_funcionario"
               " join ge_empresas on ge_empresas.id = fp_funcionario_sade.id_empresa")
               .arg(LegendaDoTipoSQL(QStringLiteral("previsao_exames_medico.tipo_func"), true))
           + tipo + QStringLiteral(" order by ")
           + OrdemSelecao(QStringLiteral("ge_empresas.codigo"), QStringLiteral("previsao_exames_medico.c_custo"),
                          QStringLiteral("previsao_exames_medico.tipo_func"))
           + (ordemAlfabetica() ? QStringLiteral("previsao_exames_medico.nome_func, previsao_exames_medico.codigo_func")
                                : QStringLiteral("previsao_exames_medico.codigo_func, previsao_exames_medico.nome_func"));
}
