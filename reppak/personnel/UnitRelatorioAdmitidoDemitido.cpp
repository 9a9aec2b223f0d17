#include "personnel/UnitRelatorioAdmitidoDemitido.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>

#include <map>
#include <utility>

#include "controls/DBControls.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"
#include "report/ReportFormat.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioAdmitidoDemitido, "Admitidos e Demitidos no mês", Documentos);

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

TfrmRelatorioAdmitidoDemitido::TfrmRelatorioAdmitidoDemitido(QWidget* parent)
    : TfrmRelatorioSelecao(s("Admitidos e Demitidos no mês"), parent)
{
    dtRef->setStatusTip(s("Data de referência|Informe a dara de referência."));
    // every employee of the companies and cost centres, in alphabetical order
    gbFuncionarios->hide();
    lblOrdem->hide();
    cbOrdem->hide();
    SeparacaoOrdenaPorCentro();
}

QString TfrmRelatorioAdmitidoDemitido::Statement(QVariantMap& valores) const
{
    // the companies and cost centres go through the run's lists
    const TPeriodoIniFin mes = get_Periodo();
    valores = {{QStringLiteral("DATA_REF_INI"), mes.Inicio},
               {QStringLiteral("DATA_REF_FIM"), mes.Fim}};
    return QStringLiteral(
               "SELECT ID, COD_EMP, NOME_EMP, TIPO_DOC, NUM_DOC, COD_CNAE, DESC_CNAE, CEP, UF, ID_FUNC, COD_FUNC, ID_CC,"
               " COD_CC, NOME_CC, NOME_FUNC, PIS, SEXO, COD_DEF, DEFICIENTE_FISICO, COD_CRA, COR_RACA, DATA_NASCIMENTO,"
               " COD_GRI, GRAU_INSTRUCAO, DATA_ADMISSAO, DATA_DESLIGAMENTO, SALARIO, COD_CBO, DESC_CBO, APRENDIZ,"
               " JORNADA_SEMANAL, NUMERO_CARTEIRA, SERIE_CARTEIRA, UF_CARTEIRA, COD_MVE, DESC_MVE, COD_MVS, DESC_MVS,"
               " DIA_DESLIGAMENTO, SITUACAO"
               " FROM ADMITIDO_DEMITIDO_MES(:SO_CENTROS, :DATA_REF_INI, :DATA_REF_FIM)"
               " ORDER BY COD_EMP, ")
           + (ordenaCC() || separaCC() ? QStringLiteral("COD_CC NULLS FIRST, ") : QString())
           + QStringLiteral("NOME_FUNC, COD_FUNC, SITUACAO");
}

void TfrmRelatorioAdmitidoDemitido::Variaveis(vcl::Report& relatorio) const
{
    relatorio.setVariable(QStringLiteral("Referencia"),
                          vcl::formatDateTime(s("\"REFERÊNCIA:\" mmmm \"de\" yyyy \" - ORDEM ALFABÉTICA\""),
                                              dtRef->date().startOfDay()));
}

void TfrmRelatorioAdmitidoDemitido::CompletaLinhas(vcl::ReportTable& linhas)
{
    const bool separa = separaCC();
    const TPeriodoIniFin mes = get_Periodo();
    vcl::Query q(GlobalTransaction(), QStringLiteral("SELECT TPD, ADM, DMT, TUD FROM ADMITIDOS_DEMITIDOS_TOTAL(:SEPARA, :EMPRESA,"
                                                     " :CENTRO, :DATA_REF_INI, :DATA_REF_FIM)"));
    std::map<std::pair<qint64, qint64>, QVariantList> contagens;  // by company and cost centre (-1 none)
    const int empresa = linhas.columnIndex(QStringLiteral("ID"));
    const int centro = linhas.columnIndex(QStringLiteral("ID_CC"));
    QStringList colunas = linhas.columns();
    colunas << QStringLiteral("TPD") << QStringLiteral("ADM") << QStringLiteral("DMT") << QStringLiteral("TUD");
    linhas.setColumns(colunas);
    for (QVariantList& l : linhas.rows()) {
        const QVariant cc = separa ? l[centro] : QVariant();
        const std::pair<qint64, qint64> chave{l[empresa].toLongLong(), cc.isNull() || !cc.isValid() ? -1 : cc.toLongLong()};
        auto it = contagens.find(chave);
        if (it == contagens.end()) {
            q.close();
            q.setParam(QStringLiteral("SEPARA"), separa ? QStringLiteral("S") : QStringLiteral("N"));
            q.setParam(QStringLiteral("EMPRESA"), QString::number(chave.first) + u'|');
            q.setParam(QStringLiteral("CENTRO"), (chave.second < 0 ? QString() : QString::number(chave.second)) + u'|');
            q.setParam(QStringLiteral("DATA_REF_INI"), mes.Inicio);
            q.setParam(QStringLiteral("DATA_REF_FIM"), mes.Fim);
            q.open();
            QVariantList c;
            if (q.next())
                for (int i = 0; i < 4; ++i)
                    c << q.value(i);
            it = contagens.emplace(chave, c).first;
        }
        l << it->second;
    }
}
