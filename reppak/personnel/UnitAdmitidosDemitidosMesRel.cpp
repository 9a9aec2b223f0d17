#include "personnel/UnitAdmitidosDemitidosMesRel.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <vector>

#include "controls/LookupComboBox.h"
#include "controls/MonthEdit.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitListaIds.h"
#include "impressao/UnitImpressao.h"
#include "personnel/UnitFaixasFuncionarioSADE.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"
#include "report/ReportFormat.h"

FOLHA_REGISTRA_CLASSE(TfrmAdmitidosDemitidosMesRel, "Relatório - Admitidos e Demitidos", Documentos);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// What the monthly report asks of each admission and dismissal, in its own words and codes.
const char* const SQLPessoas =
    "select COD_FUNC as CODIGO, PIS, NOME_RED as NOME,"
    " case SEXO when 'M' then 'MASCULINO' when 'F' then 'FEMININO' else '' end as SEXO,"
    " DATA_NASCIMENTO,"
    " case substring(COD_DEF from 1 for 1) when '0' then '0-NENHUMA' when '1' then '1-FISICA' when '2' then '2-AUDITIVA'"
    "  when '3' then '3-VISUAL' when '4' then '4-MENTAL' when '5' then '5-MULTIPLA' when '6' then '6-REABILITADO'"
    "  end as DEFICIENTE_FISICO,"
    " case trim(COD_CRA) when '0' then '0-INDÍGENA' when '2' then '2-BRANCA' when '4' then '4-PRETA'"
    "  when '6' then '6-AMARELA' when '8' then '8-PARDA' when '9' then '9-NÃO INFORMADO' else '' end as COR_RACA,"
    " substring(COD_GRI from 1 for 2) || '-' || substring(GRAU_INSTRUCAO from 1 for 50) as GRAU_INSTRUCAO,"
    " iif(trim(APRENDIZ) = '07', 'SIM', 'NÃO') as APRENDIZ,"
    " DATA_ADMISSAO, JORNADA_SEMANAL, NUMERO_CARTEIRA, SERIE_CARTEIRA, UF_CARTEIRA,"
    " DIA_DESLIGAMENTO as DATA_DESLIGAMENTO, SALARIO as REMUNERACAO,"
    " iif(SITUACAO = '1', substring(COD_MVE from 1 for 2) || '-' || substring(DESC_MVE from 1 for 50),"
    "  substring(COD_MVS from 1 for 2) || '-' || substring(DESC_MVS from 1 for 50)) as TIPO_MOVIMENTO,"
    " COD_CBO as CBO_CODIGO, substring(DESC_CBO from 1 for 50) as CBO"
    " from ADMITIDO_DEMITIDO_MES('N', :DATA_INI, :DATA_FIM)";

}  // namespace

TfrmAdmitidosDemitidosMesRel::TfrmAdmitidosDemitidosMesRel(QWidget* parent) : TfrmPadraoRel(parent)
{
    setWindowTitle(s("Relatório - Admitidos e Demitidos"));
    lblTituloRelatorio->setText(s("Admitidos e Demitidos no mês"));
    auto* linha = new QGridLayout;
    TMontador m(this, linha, nullptr);
    medtMesAno = Dica(comNome(new vcl::MonthEdit(this), "medtMesAno"), s("Digite aqui o Mês/Ano em referência."));
    m.poe(s("Mês/Ano Ref."), medtMesAno);
    linha->setColumnStretch(2, 1);
    layoutCorpo()->addLayout(linha);
    rgroupOrdenarPor = GrupoOpcoes(this, "rgroupOrdenarPor", s(" Ordem "), {s("Código"), s("Alfabética")}, 0);
    layoutCorpo()->addWidget(rgroupOrdenarPor);
}

void TfrmAdmitidosDemitidosMesRel::bbtnOkRelClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (!medtMesAno->refusal().isEmpty())
        SetaErroBotaoOk(erros, s("Mês/Ano Ref."), -1, medtMesAno);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    DataIni = medtMesAno->date();
    DataFim = DataIni.addMonths(1).addDays(-1);

    vcl::Report relatorio;
    if (!CarregaModelo(relatorio, QStringLiteral(":/reports/AdmitidosDemitidosMesRel.json"), this))
        return;
    const bool porCodigo = rgroupOrdenarPor->itemIndex() == 0;
    relatorio.setMemoText(QStringLiteral("MemoReferenciaOrdem"),
                          s("REFERÊNCIA: ") + vcl::formatDateTime(QStringLiteral("mmmm \"de\" yyyy"), DataIni.startOfDay()).toUpper()
                              + (porCodigo ? s("   -   ORDEM DE IMPRESSÃO: CÓDIGO") : s(" - ORDEM: ALFABÉTICA")));

    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    // the head counts of the month as the selection listing counts them
    const TSQLCondicoes empresas = SQL_Empresa(QStringLiteral("E.ID"));
    vcl::Query qEmpresas(tr, QStringLiteral(
                                 "select E.ID, E.CODIGO || '-' || E.NOME as EMPRESA,"
                                 " case E.TIPO_DOC when '1' then 'C.P.F.' when '2' then 'C.E.I.' when '3' then 'C.N.P.J.' end as TIPO_DOC,"
                                 " E.NUM_DOC, CNAE.CODIGO as CNAE_CODIGO, CNAE.DESCRICAO as CNAE, E.CEP, CID.UF,"
                                 " T.TPD, T.ADM, T.DMT, T.TUD"
                                 " from GE_EMPRESAS E"
                                 " left join FP_CNAE CNAE on CNAE.ID = E.ID_CNAE"
                                 " left join GE_CIDADES CID on CID.ID = E.ID_CIDADE"
                                 " left join ADMITIDOS_DEMITIDOS_TOTAL('N', E.ID || '|', '', :DATA_INI, :DATA_FIM) T on 1 = 1"
                                 " where ")
                                 + empresas.texto() + QStringLiteral(" order by E.CODIGO"));
    empresas.aplica(qEmpresas);
    qEmpresas.setParam(QStringLiteral("DATA_INI"), DataIni);
    qEmpresas.setParam(QStringLiteral("DATA_FIM"), DataFim);

    vcl::Query qPessoas(tr, QString::fromUtf8(SQLPessoas)
                                + (porCodigo ? QStringLiteral(" order by CODIGO, SITUACAO") : QStringLiteral(" order by NOME, CODIGO, SITUACAO")));
    ImprimePorEmpresa(relatorio, vcl::ReportTable::fromQuery(qEmpresas), QStringLiteral("Empresas"), QStringLiteral("Pessoas"),
                      [&](const vcl::ReportRow& empresa) {
                          qPessoas.close();
                          // the procedure reads its companies from the run's list: this one alone
                          PreencheLista(tr, QStringLiteral("EMPRESAS"),
                                        std::vector<qint64>{empresa.value(QStringLiteral("ID")).toLongLong()});
                          qPessoas.setParam(QStringLiteral("DATA_INI"), DataIni);
                          qPessoas.setParam(QStringLiteral("DATA_FIM"), DataFim);
                          return vcl::ReportTable::fromQuery(qPessoas);
                      });
}
