#include "personnel/UnitDiscriminacaoContribuicao.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>

#include "controls/MaskEdit.h"
#include "db/FbDatabase.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmDiscriminacaoContribuicao, "Discriminação de contribuição", Documentos);

TfrmDiscriminacaoContribuicao::TfrmDiscriminacaoContribuicao(QWidget* parent)
    : TfrmDocumentoFuncionario(QString::fromUtf8("Discriminação de contribuição"), QStringLiteral("DiscriminacaoContribuicao"), Vias::Sim,
                               parent)
{
    DateEditEmissao = CampoData("DateEditEmissao", QString::fromUtf8("Emissão"));
    QGroupBox* g = Grupo(QString::fromUtf8(" Período "));
    auto* grade = new QGridLayout(g);
    auto mes = [&](const char* nome, int coluna) {
        auto* d = comNome(new vcl::MonthEdit(QDate::currentDate(), g), nome);
        grade->addWidget(d, 0, coluna);
        return d;
    };
    DateTimePickerInicial = mes("DateTimePickerInicial", 0);
    DateTimePickerFinal = mes("DateTimePickerFinal", 1);
    grade->setColumnStretch(2, 1);
}

void TfrmDiscriminacaoContribuicao::Valida(TErrosBotaoOk& erros)
{
    ExigeData(erros, DateEditEmissao, QString::fromUtf8("Emissão."));
}

QString TfrmDiscriminacaoContribuicao::SQLFiltro() const
{
    return QStringLiteral("SELECT DATA_REF, ID_FUNC_SADE, VALOR_BASE"
                          " FROM GET_SALARIO_CONTRIBUICAO(:ID_funcionario, :data_ini, :data_fim)"
                          " WHERE ID_FUNC_SADE = :ID_funcionario");
}

bool TfrmDiscriminacaoContribuicao::Aplica(vcl::Query& consulta)
{
    const QDate ini = DateTimePickerInicial->date();
    const QDate fim = DateTimePickerFinal->date();
    consulta.close();
    consulta.setParam(QStringLiteral("ID_funcionario"), Atual("ID_FUNCIONARIO"));
    consulta.setParam(QStringLiteral("data_ini"), QDate(ini.year(), ini.month(), 1));
    consulta.setParam(QStringLiteral("data_fim"), QDate(fim.year(), fim.month(), fim.daysInMonth()));
    consulta.open();
    return consulta.next() && consulta.asInt64(QStringLiteral("ID_FUNC_SADE")) == Atual("ID_FUNCIONARIO").toLongLong()
           && !consulta.isNull(QStringLiteral("VALOR_BASE")) && consulta.asCurrency(QStringLiteral("VALOR_BASE")) != vcl::Currency();
}

void TfrmDiscriminacaoContribuicao::ReportParametersLoad(vcl::Report& report)
{
    // from the first moment of the initial month to the last of the final one
    const QDate ini = DateTimePickerInicial->date();
    const QDate fim = DateTimePickerFinal->date();
    report.setVariable(QStringLiteral("DataEmissao"), DateEditEmissao->editText());
    report.setVariable(QStringLiteral("Data_ini"), QDate(ini.year(), ini.month(), 1).startOfDay());
    report.setVariable(QStringLiteral("Data_fim"), QDate(fim.year(), fim.month(), fim.daysInMonth()).endOfDay());
}
