#include "personnel/UnitRelatorioAniversario.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/DBControls.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioAniversariante, "Aniversariantes", Documentos);

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

TfrmRelatorioAniversariante::TfrmRelatorioAniversariante(QWidget* parent) : TfrmRelatorioSelecao(s("Aniversariantes "), parent)
{
    setWindowTitle(s("Aniversariantes"));
    lblDtRef->setText(s("Mês Referência"));
    gbCentroCusto->setTitle(s(" Centro de Custo "));
    gbFuncionarios->setTitle(s(" Funcionários "));
    lblOrdem->setText(s("Ordem   :"));
    cbOrdem->setItems({s("Alfabética"), s("Código de Funcionário"), s("Data")});
    cbOrdem->setValues({QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D")});

    auto* linha = new QGridLayout;
    TMontador m(this, linha, nullptr);
    ComboBoxSituacao = Dica(comNome(new QComboBox(this), "ComboBoxSituacao"), s("Situação|Informe a situação do funcionário."));
    ComboBoxSituacao->addItems({s("Ativo"), s("Desligado"), s("Ambos")});
    m.poe(s("Situação :"), ComboBoxSituacao);
    linha->setColumnStretch(2, 1);
    layoutCorpo()->addLayout(linha);
}

QString TfrmRelatorioAniversariante::Statement(QVariantMap& valores) const
{
    const QDate mes = dtRef->date();
    TSQLCondicoes c = CondicaoEmpresas(QStringLiteral("fp_funcionario_sade.id_empresa"));
    c.e(QStringLiteral("extract(month from ge_pessoas.data_nascimento) = :MES"), {{QStringLiteral("MES"), mes.month()}});
    c.e(CondicaoSelecao(QStringLiteral("fp_funcionario_sade.id"), QStringLiteral("fp_funcionario_sade.id_centro_custo")));
    static const char* situacoes[] = {"A", "D", "T"};
    c.e(SQL_Situacao(QStringLiteral("fp_funcionario_sade.id"), QStringLiteral(":DATA_EMISSAO"),
                     QString::fromLatin1(situacoes[qBound(0, ComboBoxSituacao->currentIndex(), 2)])));
    valores = c.parametros();
    // the situation at the month's end
    valores.insert(QStringLiteral("DATA_EMISSAO"), get_Periodo().Fim);

    QString ordem;
    const QString escolhida = cbOrdem->value();
    if (escolhida == QLatin1String("A"))
        ordem = QStringLiteral("ge_pessoas.nome_red, ");
    else if (escolhida == QLatin1String("D"))
        ordem = QStringLiteral("dia, ");
    return QStringLiteral(
               "select fp_funcionario_sade.codigo, ge_pessoas.nome_red,"
               " cast(extract(day from ge_pessoas.data_nascimento) as smallint) as dia, fp_funcionario_sade.tipo,"
               " fp_centro_custo.c_custo, fp_centro_custo.nome,"
               " ge_empresas.codigo as cod_empresa, ge_empresas.nome as nome_empresa"
               " from fp_funcionario_sade"
               " left join ge_pessoas on fp_funcionario_sade.id_pessoas = ge_pessoas.id"
               " left join fp_centro_custo on fp_centro_custo.id = fp_funcionario_sade.id_centro_custo"
               " join ge_empresas on ge_empresas.id = fp_funcionario_sade.id_empresa"
               " where ")
           + c.texto() + QStringLiteral(" order by ")
           + OrdemSelecao(QStringLiteral("ge_empresas.codigo"), QStringLiteral("fp_centro_custo.c_custo"),
                          QStringLiteral("fp_funcionario_sade.tipo"))
           // the code last: one order for equal days and names, a person's two kinds apart
           + ordem + QStringLiteral("fp_funcionario_sade.codigo, fp_funcionario_sade.tipo");
}

void TfrmRelatorioAniversariante::Variaveis(vcl::Report& relatorio) const
{
    relatorio.setVariable(QStringLiteral("MesReferencia"), dtRef->date());
}
