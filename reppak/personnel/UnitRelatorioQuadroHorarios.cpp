#include "personnel/UnitRelatorioQuadroHorarios.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "forms/UnitMontador.h"
#include "personnel/UnitQuadroHorarioRel.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioQuadroHorarios, "Quadro de Horário de Trabalho", Documentos);

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

TfrmRelatorioQuadroHorarios::TfrmRelatorioQuadroHorarios(QWidget* parent)
    : TfrmRelatorioSelecao(s("Quadro de Horário de Trabalho"), parent)
{
    // a day, not a month: the chart is signed on the day typed; its month's end decides who is listed
    lblDtRef->setText(s("Data Referência"));
    dtRef = DataNoLugarDoMes();
    dtRef->setStatusTip(s("Data de referência|Informe a data de referência."));
    // every employee of the companies and cost centres
    gbFuncionarios->hide();
    lblOrdem->hide();
    cbOrdem->hide();
    SeparacaoOrdenaPorCentro();

    sabado = new THorarioSabado(this, layoutCorpo(), s("Observação:"));
    gbSituacao = comNome(new QGroupBox(s(" Situação "), this), "gbSituacao");
    auto* linha = new QHBoxLayout(gbSituacao);
    ComboBoxSituacao = comNome(new QComboBox(gbSituacao), "ComboBoxSituacao");
    ComboBoxSituacao->addItems({s("Ativo"), s("Desligado"), s("Ambos")});
    linha->addWidget(ComboBoxSituacao);
    linha->addStretch();
    layoutCorpo()->addWidget(gbSituacao);
}

void TfrmRelatorioQuadroHorarios::Variaveis(vcl::Report& relatorio) const
{
    relatorio.setVariable(QStringLiteral("Mensagem"), sabado->Mensagem());
    relatorio.setVariable(QStringLiteral("Observacao"), sabado->MemoObservacao->text());
    relatorio.setVariable(QStringLiteral("Data"), dtRef->date());
}

QString TfrmRelatorioQuadroHorarios::Statement(QVariantMap& valores) const
{
    TSQLCondicoes c = CondicaoEmpresas(QStringLiteral("fp_funcionario_sade.id_empresa"));
    // the employees already admitted by the month's end
    c.e(QStringLiteral("fp_funcionario_sade.tipo = 'F' and fp_funcionario_sade.data_admissao <= :DATA_REF_FIM"));
    c.e(CondicaoCentros(QStringLiteral("fp_funcionario_sade.id_centro_custo")));
    static const char* situacoes[] = {"A", "D", "T"};
    c.e(SQL_Situacao(QStringLiteral("fp_funcionario_sade.id"), QStringLiteral(":DATA_REF_FIM"),
                     QString::fromLatin1(situacoes[qBound(0, ComboBoxSituacao->currentIndex(), 2)])));
    valores = c.parametros();
    // the job title and the situation at the month's end
    valores.insert(QStringLiteral("DATA_REF_FIM"), get_Periodo().Fim);
    return QStringLiteral(
               "select ge_empresas.id as ID_EMP, ge_empresas.nome as NOME_EMP, ge_empresas.codigo as COD_EMP,"
               " ge_empresas.nome_red as NOME_RED_EMP, ge_empresas.endereco as ENDERECO_EMP,"
               " ge_empresas_folha.nome_atividade as NOME_ATV_EMP, ge_cidades.nome as CIDADE_EMP,"
               " fp_centro_custo.id as ID_CCUSTO, fp_centro_custo.c_custo as COD_CCUSTO,"
               " fp_funcionario_sade.codigo as COD_FUNC, fp_funcionario_sade.id as ID_FUNC, ge_pessoas.nome as NOME_FUNC,"
               " ge_pessoas.numero_carteira, ge_pessoas.serie_carteira,"
               " (select busca_salario.nome_cargo from busca_salario(:DATA_REF_FIM, fp_funcionario_sade.id)) as DESCRICAO, ")
           + SQLHorarioQuadro(QStringLiteral("fp_horariosFnc"), QStringLiteral("fp_horariosEmp"))
           + QStringLiteral(
                 " from fp_funcionario_sade"
                 " left join fp_centro_custo on fp_centro_custo.id = fp_funcionario_sade.id_centro_custo"
                 " left join ge_empresas on ge_empresas.id = fp_funcionario_sade.id_empresa"
                 " left join ge_empresas_folha on ge_empresas_folha.id_empresa = ge_empresas.id"
                 " left join ge_cidades on ge_cidades.id = ge_empresas.id_cidade"
                 " left join ge_pessoas on ge_pessoas.id = fp_funcionario_sade.id_pessoas"
                 " left join fp_horarios fp_horariosFnc on fp_horariosFnc.id = fp_funcionario_sade.id_horario_trabalho"
                 " left join fp_horarios fp_horariosEmp on fp_horariosEmp.id = ge_empresas_folha.id_hortrab"
                 " where ")
           + c.texto() + QStringLiteral(" order by ge_empresas.codigo, ")
           + (ordenaCC() || separaCC() ? QStringLiteral("fp_centro_custo.c_custo nulls first, ") : QString())
           + QStringLiteral("fp_funcionario_sade.data_admissao, fp_funcionario_sade.codigo");
}
