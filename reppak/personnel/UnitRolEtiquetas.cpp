/*
 * Reads the data for four kinds of label report and binds each to two layouts. The constructor
 * loads the templates; an Abre method then runs its query through le, sets the table on both
 * layouts and returns the row count, and three of the four first add columns built by the text
 * helpers further down. The reads share one read-only transaction, opened by the first and ended
 * by Fecha. The query members, and for some labels the month, year or reference date, have to be
 * filled before opening.
 */
#include "personnel/UnitRolEtiquetas.h"

#include <QDate>

#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "forms/UnitDocumento.h"
#include "helpers/UnitFuncoes.h"
#include "impressao/UnitImpressao.h"
#include "personnel/UnitFaixasFuncionarioSADE.h"
#include "report/ReportDataSource.h"

TdtmRolEtiquetas* dtmRolEtiquetas = nullptr;

namespace {

// The digits of a text as a number zero-filled to the width; no digit counts as 0.
QString digitos(const QString& texto, int largura)
{
    // Punctuation is dropped before padding: "1.234" at width 7 gives 0001234. A run of digits too
    // long for a 64-bit number also counts as 0, since toLongLong fails.
    return Strzero(QString::number(ApenasNumerosStr(texto).toLongLong()), largura);
}

QString texto(const QVariant& v) { return v.toString().trimmed(); }

vcl::Currency valor(const QVariant& v) { return v.isValid() ? v.value<vcl::Currency>() : vcl::Currency(); }

// The company's document laid on its kind's mask, in place of the stored digits.
void mascaraDocumento(vcl::ReportTable& t)
{
    const int tipo = t.columnIndex(QStringLiteral("TIPO_DOC"));
    const int numero = t.columnIndex(QStringLiteral("NUM_DOC"));
    // The masked text replaces NUM_DOC in the row itself, so the query has to return that column.
    for (QVariantList& linha : t.rows())
        linha[numero] = DocumentoFormatado(texto(linha.value(tipo)), texto(linha.value(numero)));
}

}  // namespace

TdtmRolEtiquetas::TdtmRolEtiquetas(QObject* owner) : QObject(owner)
{
    const std::pair<vcl::Report*, const char*> modelos[] = {
        {&frxReportRolCartaoPonto, "RolCartaoPonto"},
        {&frxReportRolCartaoPontoMatricial, "RolCartaoPontoMatricial"},
        {&frxReportRolContrTrab, "RolContrTrab"},
        {&frxReportRolContrTrabMatricial, "RolContrTrabMatricial"},
        {&frxReportRolOpcaoFGTS, "RolOpcaoFGTS"},
        {&frxReportRolOpcaoFGTSMatricial, "RolOpcaoFGTSMatricial"},
        {&frxReportRolContExp, "RolContExp"},
        {&frxReportRolContExpMatricial, "RolContExpMatricial"},
    };
    for (const auto& [relatorio, nome] : modelos)
        CarregaModelo(*relatorio, QStringLiteral(":/reports/%1.json").arg(QLatin1String(nome)), nullptr);
    dtmRolEtiquetas = this;
}

TdtmRolEtiquetas::~TdtmRolEtiquetas()
{
    Fecha();
    // A newer instance may have taken the global pointer, and the end of an older one must not
    // clear it.
    if (dtmRolEtiquetas == this)
        dtmRolEtiquetas = nullptr;
}

std::shared_ptr<vcl::ReportTable> TdtmRolEtiquetas::le(const TConsulta& consulta, const QVariantMap& extras)
{
    // Opened on the first read and kept, so detail rows read during the print use the same
    // transaction as their companies; after Fecha the next read opens a new one.
    if (!m_transacao) {
        m_transacao = std::make_unique<vcl::Transaction>(GlobalDataModule.IBGeral);
        m_transacao->setReadOnly(true);
    }
    vcl::Query q(*m_transacao, consulta.sql);
    consulta.condicoes.aplica(q);
    // Extras are values known only at the read, such as EMP, the company the report has reached.
    for (auto it = extras.cbegin(); it != extras.cend(); ++it)
        q.setParam(it.key(), it.value());
    return vcl::ReportTable::fromQuery(q);
}

int TdtmRolEtiquetas::AbreCartaoPonto()
{
    CDSRolCartaoPonto = le(IBQueryRolCartaoPonto);
    mascaraDocumento(*CDSRolCartaoPonto);
    const QString mesAno = Mes_Ano_Aux(MesItem, Ano);
    CalculaCampos(CDSRolCartaoPonto, {QStringLiteral("Mes_Ano_Aux")}, [&](const vcl::ReportRow&) { return QVariantList{mesAno}; });
    // the persons of each company, read as the report reaches it
    const vcl::ReportDetailQuery detalhe = [this](const vcl::ReportRow& empresa) -> vcl::ReportDataSourcePtr {
        // This runs when the report reaches a company, after AbreCartaoPonto has returned, so the
        // detail query's conditions must stay unchanged and Fecha must wait until the print ends.
        auto pessoas = le(IBQueryRolCartaoPontoDetalhe, {{QStringLiteral("EMP"), empresa.value(QStringLiteral("ID"))}});
        CalculaCampos(pessoas, {QStringLiteral("CP_Aux"), QStringLiteral("Endereco_Aux")}, [&](const vcl::ReportRow& p) {
            TEnderecos e;
            e.tomador = texto(p[QStringLiteral("TOMADOR")]);
            e.abreviaturaCC = texto(p[QStringLiteral("ABREVIATURA")]);
            e.enderecoCC = texto(p[QStringLiteral("ENDERECO")]);
            e.bairroCC = texto(p[QStringLiteral("BAIRRO")]);
            e.abreviaturaEmpresa = texto(empresa[QStringLiteral("ABREVIATURA")]);
            e.enderecoEmpresa = texto(empresa[QStringLiteral("ENDERECO")]);
            e.numeroEmpresa = texto(empresa[QStringLiteral("NUMERO")]);
            e.complementoEmpresa = texto(empresa[QStringLiteral("COMPLEMENTO")]);
            return QVariantList{CP_Aux(texto(p[QStringLiteral("CODIGO")]), texto(p[QStringLiteral("NUMERO_CARTEIRA")]),
                                       texto(p[QStringLiteral("SERIE_CARTEIRA")]), texto(p[QStringLiteral("UF_CARTEIRA")])),
                                Endereco_AuxCartaoPonto(e)};
        });
        return pessoas;
    };
    for (vcl::Report* r : {&frxReportRolCartaoPonto, &frxReportRolCartaoPontoMatricial}) {
        r->setDataSource(QStringLiteral("RolCartaoPonto"), CDSRolCartaoPonto);
        r->setDetailQuery(QStringLiteral("RolCartaoPontoDetalhe"), detalhe);
    }
    // Counts companies, not persons: a company without persons still counts.
    return CDSRolCartaoPonto->rowCount();
}

int TdtmRolEtiquetas::AbreContrTrab()
{
    CDSRolContrTrab = le(IBQueryRolContrTrab);
    mascaraDocumento(*CDSRolContrTrab);
    CalculaCampos(CDSRolContrTrab,
            {QStringLiteral("Endereco_Aux"), QStringLiteral("Livro_Folha_Aux"), QStringLiteral("Linha_Aux_1"),
             QStringLiteral("Linha_Aux_2"), QStringLiteral("Linha_Aux_3"), QStringLiteral("SALARIO")},
            [](const vcl::ReportRow& r) {
                // Worked out once, so the figure in SALARIO and the words in the three lines
                // agree.
                const vcl::Currency salario =
                    Salario(texto(r[QStringLiteral("TIPO_SALARIO")]), valor(r[QStringLiteral("VALOR_SALARIO")]),
                            valor(r[QStringLiteral("JORNADA_SEMANAL")]), valor(r[QStringLiteral("QUANTIDADE_SEMANAS")]));
                const QStringList linhas = LinhasExtenso(salario);
                return QVariantList{Endereco_AuxContrTrab(texto(r[QStringLiteral("ABREVIATURA")]),
                                                          texto(r[QStringLiteral("ENDERECO")]),
                                                          texto(r[QStringLiteral("NUMERO")])),
                                    Livro_Folha_Aux(texto(r[QStringLiteral("LIVRO_FOLHA")]), texto(r[QStringLiteral("NUM_FICHA")])),
                                    linhas[0], linhas[1], linhas[2], QVariant::fromValue(salario)};
            });
    for (vcl::Report* r : {&frxReportRolContrTrab, &frxReportRolContrTrabMatricial})
        r->setDataSource(QStringLiteral("RolContrTrab"), CDSRolContrTrab);
    return CDSRolContrTrab->rowCount();
}

int TdtmRolEtiquetas::AbreOpcaoFGTS()
{
    CDSRolOpcaoFGTS = le(IBQueryRolOpcaoFGTS);
    for (vcl::Report* r : {&frxReportRolOpcaoFGTS, &frxReportRolOpcaoFGTSMatricial})
        r->setDataSource(QStringLiteral("RolOpcaoFGTS"), CDSRolOpcaoFGTS);
    return CDSRolOpcaoFGTS->rowCount();
}

int TdtmRolEtiquetas::AbreContExp()
{
    CDSRolContExp = le(IBQueryRolContExp);
    // The replacement works on a copy, so DataReferencia keeps its dots.
    const QString data = QString(DataReferencia).replace(QLatin1Char('.'), QLatin1Char('/'));
    CalculaCampos(CDSRolContExp, {QStringLiteral("Linha_Aux_1"), QStringLiteral("Linha_Aux_2")}, [&](const vcl::ReportRow& r) {
        return QVariantList{LinhaExperiencia(texto(r[QStringLiteral("DIAS_CONTR_EXP1")]), r[QStringLiteral("FINAL_EXP1")].toDate()),
                            texto(r[QStringLiteral("CIDADE")]) + QStringLiteral(", ") + data};
    });
    for (vcl::Report* r : {&frxReportRolContExp, &frxReportRolContExpMatricial})
        r->setDataSource(QStringLiteral("RolContExp"), CDSRolContExp);
    return CDSRolContExp->rowCount();
}

void TdtmRolEtiquetas::Fecha()
{
    // The reports let go of the tables before these are released, and the transaction ends last,
    // because the detail query reads through it.
    for (vcl::Report* r : {&frxReportRolCartaoPonto, &frxReportRolCartaoPontoMatricial, &frxReportRolContrTrab,
                           &frxReportRolContrTrabMatricial, &frxReportRolOpcaoFGTS, &frxReportRolOpcaoFGTSMatricial,
                           &frxReportRolContExp, &frxReportRolContExpMatricial})
        r->clearDataSources();
    CDSRolCartaoPonto.reset();
    CDSRolContrTrab.reset();
    CDSRolOpcaoFGTS.reset();
    CDSRolContExp.reset();
    // it only read: ending it keeps nothing back
    m_transacao.reset();
}

QString TdtmRolEtiquetas::Mes_Ano_Aux(const QString& mesItem, const QString& ano)
{
    // Only the first two characters of the month item count: an item starting with 03 and the year
    // 2024 give 03/2024.
    return mesItem.left(2) + QLatin1Char('/') + TiraMask(ano).trimmed();
}

QString TdtmRolEtiquetas::CP_Aux(const QString& codigo, const QString& numero, const QString& serie, const QString& uf)
{
    // Code 123, number 45678, series 12 and SP give "00123 CP 0045678/0000012-SP".
    return digitos(codigo, 5) + QStringLiteral(" CP ") + digitos(numero, 7) + QLatin1Char('/') + digitos(serie, 7)
           + QLatin1Char('-') + uf.trimmed();
}

QString TdtmRolEtiquetas::Endereco_AuxCartaoPonto(const TEnderecos& e)
{
    // S takes the cost centre's address, anything else the company's. The cut comes after joining,
    // so a long street loses its end while the district keeps up to 13 characters: at most 33 + 1
    // + 13 = 47.
    if (e.tomador.trimmed() == QLatin1String("S"))
        return (e.abreviaturaCC.trimmed() + QLatin1Char(' ') + e.enderecoCC.trimmed()).left(33) + QLatin1Char(' ')
               + e.bairroCC.trimmed().left(13);
    // The street part is cut at 29, so a long one can't push out the number, which is padded to
    // five digits and prints 00000 when there is none.
    return (e.abreviaturaEmpresa.trimmed() + QLatin1Char(' ') + e.enderecoEmpresa.trimmed()).left(29) + QLatin1Char(' ')
           + digitos(e.numeroEmpresa, 5) + QLatin1Char(' ') + e.complementoEmpresa.trimmed().left(13);
}

QString TdtmRolEtiquetas::Endereco_AuxContrTrab(const QString& abreviatura, const QString& endereco, const QString& numero)
{
    return (abreviatura.trimmed() + QLatin1Char(' ') + endereco.trimmed()).left(24) + QStringLiteral(", ")
           + digitos(numero, 5);
}

QString TdtmRolEtiquetas::Livro_Folha_Aux(const QString& livro, const QString& folha)
{
    return digitos(livro, 3) + QLatin1Char('/') + digitos(folha, 3);
}

vcl::Currency TdtmRolEtiquetas::Salario(const QString& tipoSalario, vcl::Currency valor, vcl::Currency jornadaSemanal,
                                        vcl::Currency semanas)
{
    // Type 5 multiplies: 44 weekly hours, 5 weeks and a value of 10.00 give 2200.00, rounded to
    // cents. Other types, an empty one included, return the value as stored.
    if (tipoSalario.trimmed() == QLatin1String("5"))
        return (jornadaSemanal * semanas * valor).roundedToCents();
    return valor;
}

QStringList TdtmRolEtiquetas::LinhasExtenso(vcl::Currency salario)
{
    // With its brackets, a text of 50 characters fills the first line and ten places of the
    // second, and X fills the rest. The list has three entries whatever the length, which
    // AbreContrTrab relies on when it indexes them; anything past 120 characters is dropped.
    const QString cheio = PadR(QLatin1Char('(') + Extenso(salario).trimmed() + QLatin1Char(')'), 120, QLatin1Char('X'));
    return {cheio.mid(0, 40), cheio.mid(40, 40), cheio.mid(80, 40)};
}

QString TdtmRolEtiquetas::LinhaExperiencia(const QString& dias, const QDate& fim)
{
    // A text that isn't a number is printed as it stands but its words are those of 0, and an
    // invalid date leaves nothing before the full stop.
    return QStringLiteral("experiência de ") + dias.trimmed() + QStringLiteral(" (")
           + NumeroExtenso(dias.trimmed().toLongLong()) + QStringLiteral(") dias a vencer em ")
           + fim.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('.');
}
