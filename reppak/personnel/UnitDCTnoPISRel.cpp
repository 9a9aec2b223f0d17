#include "personnel/UnitDCTnoPISRel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/LookupComboBox.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "forms/UnitDocumento.h"
#include "forms/UnitErrosBotaoOk.h"
#include "impressao/UnitImpressao.h"
#include "personnel/UnitFaixasFuncionarioSADE.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

FOLHA_REGISTRA_CLASSE(TfrmDCTnoPISRel, "Relatório de DCT - PIS", Documentos);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// A company is printed only with its street type: the stamp box names the street by it.
const char* const SQLEmpresas =
    "select EMP.ID,"
    " case EMP.TIPO_DOC when '1' then 'C.P.F.' when '2' then 'C.E.I.' when '3' then 'C.N.P.J.' end as TIPO_DOC,"
    " EMP.TIPO_DOC as TIPO, EMP.NUM_DOC, EMP.NOME, LOG.ABREVIATURA, EMP.ENDERECO, EMP.NUMERO,"
    " coalesce(EMP.BAIRRO, '') || ' - ' || substring(coalesce(EMP.CEP, '') from 1 for 5) || '-'"
    "  || substring(coalesce(EMP.CEP, '') from 6 for 3) as BAIRRO_CEP,"
    " coalesce(EMP.NOME_CIDADE, '') || ' - ' || coalesce(EMP.UF, '') as CIDADE_UF,"
    // the area code's last two digits: "011" is area 11
    // the hyphen before the last four digits: "3141-5926", a mobile's "91234-5678"
    " '(' || right(trim(coalesce(EMP.DDD, '')), 2) || ') '"
    "  || case when char_length(trim(coalesce(EMP.TELEFONE, ''))) > 4"
    "      then left(trim(EMP.TELEFONE), char_length(trim(EMP.TELEFONE)) - 4) || '-' || right(trim(EMP.TELEFONE), 4)"
    "      else trim(coalesce(EMP.TELEFONE, '')) end as TELEFONE"
    " from EMPRESAS_VIEW EMP"
    " join GE_LOGRADOURO LOG on (EMP.ID_LOGRADOURO = LOG.ID)"
    " where %1 order by EMP.CODIGO";

// The company's employed persons of the ranges; dismissed ones never get the form.
const char* const SQLPessoas =
    "select FUN.TIPO_SADE, FUN.CODIGO, PES.NOME, PES.DATA_NASCIMENTO, PES.SEXO, PES.NOME_MAE, PES.NUMERO_CARTEIRA,"
    " PES.SERIE_CARTEIRA, PES.UF_CARTEIRA, PES.DOCUMENTO as CPF, PES.RG, PES.TITULO_ELEITOR, PES.ENDERECO, PES.BAIRRO,"
    " PES.CEP, NAT.NOME || ' / ' || NAT.UF as LOCAL_NASCIMENTO, NAC.CODIGO as COD_NACIONALIDADE, CID.NOME as CIDADE,"
    " CID.UF, LOG.ABREVIATURA"
    " from FP_FUNCIONARIO_SADE FUN"
    " left outer join GE_PESSOAS PES on (FUN.ID_PESSOAS = PES.ID)"
    " left outer join GE_CIDADES NAT on (PES.ID_NATURALIDADE = NAT.ID)"
    " left outer join GE_HELP NAC on (PES.ID_NACIONALIDADE = NAC.ID)"
    " left outer join GE_CIDADES CID on (PES.ID_CIDADE = CID.ID)"
    " left outer join GE_LOGRADOURO LOG on (LOG.ID = PES.ID_LOGRADOURO)"
    " where FUN.ID_EMPRESA = :EMP and FUN.DATA_DESLIGAMENTO is null and (%1)"
    " order by PES.NOME, FUN.TIPO, FUN.CODIGO";

}  // namespace

TfrmDCTnoPISRel::TfrmDCTnoPISRel(QWidget* parent) : TfrmFaixasRel(parent)
{
    setWindowTitle(s("Relatório de DCT - PIS"));
    lblTituloRelatorio->setText(s("DCT - PIS"));
    QHBoxLayout* linha = PoeFaixas();
    rgNumVias = GrupoOpcoes(this, "rgNumVias", s(" Número de Vias "), {s("&1 - Uma"), s("&2 - Duas")}, 0);
    linha->addWidget(rgNumVias);
}

QString TfrmDCTnoPISRel::Endereco_Aux(const QString& abreviatura, const QString& endereco, const QString& numero)
{
    return abreviatura.trimmed() + u' ' + endereco.trimmed() + QStringLiteral(", ") + numero.trimmed();
}

void TfrmDCTnoPISRel::bbtnOkRelClick()
{
    if (!faixas->Valida(s("Código de funcionário e/ou S.A.D.E.")))
        return;
    TBotaoDesabilitado ocupado(bbtnOkRel);
    vcl::Report relatorio;
    vcl::Report matricial;
    if (!CarregaModelo(relatorio, QStringLiteral(":/reports/DCTnoPISRel.json"), this)
        || !CarregaModelo(matricial, QStringLiteral(":/reports/DCTnoPISRelMatricial.json"), this))
        return;
    // the dot-matrix twin keeps its own number of copies
    relatorio.setCopies(rgNumVias->itemIndex() + 1);

    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    const TSQLCondicoes empresas = SQL_Empresa(QStringLiteral("EMP.ID"));
    vcl::Query qEmpresas(tr, QString::fromLatin1(SQLEmpresas).arg(empresas.texto()));
    empresas.aplica(qEmpresas);
    std::shared_ptr<vcl::ReportTable> lista = vcl::ReportTable::fromQuery(qEmpresas);
    // the document on its kind's mask, for the stamp box and the employer's line
    const int tipo = lista->columnIndex(QStringLiteral("TIPO"));
    const int numDoc = lista->columnIndex(QStringLiteral("NUM_DOC"));
    const int abreviatura = lista->columnIndex(QStringLiteral("ABREVIATURA"));
    const int endereco = lista->columnIndex(QStringLiteral("ENDERECO"));
    const int numero = lista->columnIndex(QStringLiteral("NUMERO"));
    QStringList colunas = lista->columns();
    lista->setColumns(colunas << QStringLiteral("DOCUMENTO") << QStringLiteral("Endereco_Aux"));
    for (QVariantList& l : lista->rows())
        l << DocumentoFormatado(l[tipo].toString(), l[numDoc].toString())
          << Endereco_Aux(l[abreviatura].toString(), l[endereco].toString(), l[numero].toString());

    const TSQLCondicoes pessoas = faixas->Condicao(QStringLiteral("FUN"));
    vcl::Query qPessoas(tr, QString::fromLatin1(SQLPessoas).arg(pessoas.texto()));
    ImprimePorEmpresa(
        relatorio, lista, QStringLiteral("Empresas"), QStringLiteral("Pessoas"),
        [&](const vcl::ReportRow& empresa) {
            qPessoas.close();
            pessoas.aplica(qPessoas);
            qPessoas.setParam(QStringLiteral("EMP"), empresa.value(QStringLiteral("ID")));
            return vcl::ReportTable::fromQuery(qPessoas);
        },
        &matricial);
}
