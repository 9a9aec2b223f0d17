#include "sefip/UnitRegistrosSEFIP.h"

#include <QSettings>

#include "Frxodexporttxt.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "helpers/UnitFuncoes.h"

namespace {

QString s(const char* texto) { return QString::fromUtf8(texto); }

// The code lists of the layout's rules; a code is in a list when it is one of its codes.
constexpr char CodigosIndicadorFgts[] = "115-130-135-145-150-155-307-317-327-337-345-608-640-650-660";
constexpr char CodigosRatEmBranco[] = "145-307-317-327-337-345-640-660";
constexpr char FpasRatZero[] = "604-647-825-833-868";
constexpr char CodigosSalarioFamilia[] = "115-211";
constexpr char CodigosSemMaternidade[] = "150-130-135-145-211-307-317-327-337-345-640-650-660";
constexpr char CodigosGps[] = "115-150-211-650";
constexpr char CodigosSemMaternidade13[] = "130-135-145-211-307-317-327-337-345-640-650-660";

// System events and payment kinds the amount queries read.
constexpr int SistemaSalarioFamilia = 2050;
constexpr int SistemaMaternidade = 6950;
constexpr int SistemaMaternidade13 = 7000;
constexpr int PagamentoMensal = 1090;
constexpr int PagamentoDecimoTerceiro = 1093;

// The registry's document kinds ('1' CPF, '2' CEI, '3' CNPJ) in the file's coding.
const char* const TipoDocSEFIP = "case %1 when '3' then '1' when '2' then '2' when '1' then '3' end";

QString tipoDoc(const char* coluna) { return QString::fromLatin1(TipoDocSEFIP).arg(QString::fromLatin1(coluna)); }

// Street type, street and number joined by blanks; a part not given leaves no gap.
QString endereco(const char* tabela)
{
    return QStringLiteral("trim(coalesce(trim(l.descricao), '') || ' ' || coalesce(trim(%1.endereco), '') || ' ' ||"
                          " coalesce(trim(%1.numero), ''))")
        .arg(QString::fromLatin1(tabela));
}

QString telefone(const char* tabela)
{
    return QStringLiteral("trim(coalesce(%1.ddd, '') || ' ' || coalesce(%1.telefone, ''))").arg(QString::fromLatin1(tabela));
}

// A list of ids bound as one text, beginning with its bar so that nothing is joined to it per row.
QString lista(const std::vector<qint64>& ids)
{
    std::vector<int64_t> v(ids.begin(), ids.end());
    return u'|' + MontaListaParaSQL(v);
}

QString mesAno(const QDate& data, bool decimoTerceiro)
{
    if (!data.isValid())
        return Space(6);
    return data.toString(QStringLiteral("yyyy")) + (decimoTerceiro ? QStringLiteral("13") : data.toString(QStringLiteral("MM")));
}

QString nomeLinha(const char* quem, const QString& codigo, const QString& nome)
{
    return QStringLiteral("%1 %2 - %3").arg(s(quem), codigo, nome);
}

QString nomeLinha(const TIdentificacaoEmpresaSEFIP& e) { return nomeLinha("Empresa", e.codigo, e.nome); }

// The columns that name a company in the rows of records 10 and 12.
void leIdentificacao(const vcl::Query& q, TIdentificacaoEmpresaSEFIP& e)
{
    e.id = q.asInt64(QStringLiteral("ID"));
    e.codigo = q.asString(QStringLiteral("COD_EMPRESA"));
    e.nome = q.asString(QStringLiteral("NOM_EMPRESA"));
    e.tipoDoc = q.asString(QStringLiteral("TIPO_DOC_EMPRESA"));
    e.numDoc = q.asString(QStringLiteral("NUM_DOC"));
}

enum class TTomador {
    Proprio,        // lines without cost centre or of a cost centre that is not a service taker
    ProprioOuCnpj,  // also a taker cost centre under the company's own document
};

TValoresSEFIP valores(vcl::Transaction& tr, int sistema, const QDate& inicio, const QDate& fim, int pagamento,
                      const TParametrosSEFIP& p, const TSelecaoSEFIP& sel, TTomador tomador)
{
    std::vector<qint64> centros;
    bool semCentro = false;
    for (const std::optional<qint64>& c : sel.centros) {
        if (c)
            centros.push_back(*c);
        else
            semCentro = true;
    }
    vcl::Query q(tr, QStringLiteral(
                         "select b.id_empresa, b.tipo_doc_empresa, b.num_doc_empresa, sum(b.valor) as valor"
                         " from busca_eventos_salfamilia_mater(:SISTEMA, :DATA_INI, :DATA_FIM, :TP_PAGAMENTO,"
                         " :COD_REC_FGTS) b"
                         " where position('|' || b.id_empresa || '|' in cast(:EMPRESAS as varchar(32000))) > 0"
                         " and position('|' || b.id_func_sade || '|' in cast(:FUNCIONARIOS as varchar(32000))) > 0"
                         " and (cast(:TODOS_CENTROS as char(1)) = 'S'"
                         " or position('|' || b.id_centro_custo || '|' in cast(:CENTROS as varchar(32000))) > 0"
                         " or (cast(:SEM_CENTRO as char(1)) = 'S' and b.id_centro_custo is null))"
                         " and (b.id_centro_custo is null or b.tomador = 'N'%1)"
                         " group by b.id_empresa, b.tipo_doc_empresa, b.num_doc_empresa"
                         " order by 2 nulls first, 3 nulls first")
                         .arg(tomador == TTomador::ProprioOuCnpj ? QStringLiteral(" or b.num_doc_empresa = b.num_doc_cc")
                                                                 : QString()));
    q.setParam(QStringLiteral("SISTEMA"), sistema);
    q.setParam(QStringLiteral("DATA_INI"), inicio);
    q.setParam(QStringLiteral("DATA_FIM"), fim);
    q.setParam(QStringLiteral("TP_PAGAMENTO"), pagamento);
    q.setParam(QStringLiteral("COD_REC_FGTS"), p.codigo);
    q.setParam(QStringLiteral("EMPRESAS"), lista(sel.empresas));
    q.setParam(QStringLiteral("FUNCIONARIOS"), lista(sel.funcionarios));
    q.setParam(QStringLiteral("TODOS_CENTROS"), sel.centros.empty() ? QStringLiteral("S") : QStringLiteral("N"));
    q.setParam(QStringLiteral("CENTROS"), lista(centros));
    q.setParam(QStringLiteral("SEM_CENTRO"), semCentro ? QStringLiteral("S") : QStringLiteral("N"));
    q.open();
    TValoresSEFIP r;
    while (q.next())
        r.push_back({q.asInt64(QStringLiteral("ID_EMPRESA")), q.asString(QStringLiteral("TIPO_DOC_EMPRESA")),
                     q.asString(QStringLiteral("NUM_DOC_EMPRESA")), q.asCurrency(QStringLiteral("VALOR"))});
    return r;
}

// The competence month's days, whatever the competence: what the month's amounts are read over.
QDate inicioMes(const TParametrosSEFIP& p) { return QDate(p.ano, p.competencia13() ? 12 : p.mes, 1); }
QDate fimMes(const TParametrosSEFIP& p) { return inicioMes(p).addMonths(1).addDays(-1); }

}  // namespace

QDate TParametrosSEFIP::inicio() const { return competencia13() ? QDate(ano, 1, 1) : QDate(ano, mes, 1); }

QDate TParametrosSEFIP::fim() const
{
    return competencia13() ? QDate(ano, 12, 31) : QDate(ano, mes, 1).addMonths(1).addDays(-1);
}

QString ChaveCnpjFornecedorSEFIP() { return QStringLiteral("SEFIP/CNPJFornecedor"); }

QString CnpjFornecedorSEFIP() { return RegistroMaquina()->value(ChaveCnpjFornecedorSEFIP()).toString().trimmed(); }

QString ChaveEmpresaSEFIP(const QString& tipoDoc, const QString& numDoc)
{
    return PadL(tipoDoc.trimmed(), 1) + PadL(numDoc.trimmed(), 14);
}

std::optional<TResponsavelSEFIP> SelecionaResponsavelReg00(vcl::Transaction& tr, const QString& codResp)
{
    vcl::Query q(tr, QStringLiteral("select r.codigo, r.nome, %1 as tipo_doc, r.num_doc, r.contato, %2 as endereco,"
                                    " r.bairro, r.cep, %3 as telefone, r.e_mail, c.nome as nom_cidade, c.uf"
                                    " from ge_responsaveis r"
                                    " left join ge_logradouro l on l.id = r.id_logradouro"
                                    " left join ge_cidades c on c.id = r.id_municipio"
                                    " where r.codigo = :COD_RESP")
                         .arg(tipoDoc("r.tipo_doc"), endereco("r"), telefone("r")));
    q.setParam(QStringLiteral("COD_RESP"), codResp);
    q.open();
    if (!q.next())
        return std::nullopt;
    auto v = [&](const char* coluna) { return q.asString(QString::fromLatin1(coluna)); };
    return TResponsavelSEFIP{v("CODIGO"),   v("NOME"), v("TIPO_DOC"),  v("NUM_DOC"), v("CONTATO"),  v("ENDERECO"),
                             v("BAIRRO"),   v("CEP"),  v("NOM_CIDADE"), v("UF"),     v("TELEFONE"), v("E_MAIL")};
}

std::vector<TEmpresaSEFIP> SelecionaFuncionarioReg10(vcl::Transaction& tr, const TParametrosSEFIP& p,
                                                     const std::vector<qint64>& empresas)
{
    vcl::Query q(tr, QStringLiteral("select e.id, e.codigo as cod_empresa, e.nome_red as nom_empresa, %1 as tipo_doc_empresa,"
                                    " e.num_doc, %2 as endereco, e.bairro, e.cep, %3 as telefone, e.e_mail,"
                                    " cn.codigo as cod_cnae, f.sefip_tp_central, h.codigo as cod_rec_fgts, f.sefip_conta,"
                                    " ag.codigo as cod_agencia, b.codigo as cod_banco, c.codigo as cod_cidade,"
                                    " c.nome as nom_cidade, c.uf, s.simples, s.datasimples, s.cod_gps, s.cod_fpas,"
                                    " s.aliq_rat, s.cod_terc, s.isenfilan"
                                    " from ge_empresas e"
                                    " left join ge_logradouro l on l.id = e.id_logradouro"
                                    " left join ge_cidades c on c.id = e.id_cidade"
                                    " left join fp_cnae cn on cn.id = e.id_cnae"
                                    " left join ge_empresas_folha f on f.id_empresa = e.id"
                                    " left join ge_help h on h.id = f.sefip_id_cod_rec_fgts"
                                    " left join ge_agencias ag on ag.id = f.sefip_id_agencia"
                                    " left join ge_bancos b on b.id = ag.id_banco"
                                    " left join getsimples_sefip(e.id, :DATA_INI) s on 1 = 1"
                                    " where position('|' || e.id || '|' in cast(:EMPRESAS as varchar(32000))) > 0"
                                    " order by 4 nulls first, e.num_doc nulls first, e.codigo")
                         .arg(tipoDoc("e.tipo_doc"), endereco("e"), telefone("e")));
    q.setParam(QStringLiteral("DATA_INI"), p.fim());
    q.setParam(QStringLiteral("EMPRESAS"), lista(empresas));
    q.open();
    std::vector<TEmpresaSEFIP> r;
    while (q.next()) {
        auto v = [&](const char* coluna) { return q.asString(QString::fromLatin1(coluna)); };
        TEmpresaSEFIP e;
        leIdentificacao(q, e);
        e.endereco = v("ENDERECO");
        e.bairro = v("BAIRRO");
        e.cep = v("CEP");
        e.telefone = v("TELEFONE");
        e.email = v("E_MAIL");
        e.codCnae = v("COD_CNAE");
        e.tpCentral = v("SEFIP_TP_CENTRAL");
        e.codRecFgts = v("COD_REC_FGTS");
        e.conta = v("SEFIP_CONTA");
        e.codAgencia = v("COD_AGENCIA");
        e.codBanco = v("COD_BANCO");
        e.codCidade = v("COD_CIDADE");
        e.cidade = v("NOM_CIDADE");
        e.uf = v("UF");
        e.simples = v("SIMPLES");
        e.dataSimples = q.asDate(QStringLiteral("DATASIMPLES"));
        e.codGps = v("COD_GPS");
        e.codFpas = v("COD_FPAS");
        e.aliqRat = q.asCurrency(QStringLiteral("ALIQ_RAT"));
        e.codTerc = v("COD_TERC");
        e.isenFilan = q.asCurrency(QStringLiteral("ISENFILAN"));
        r.push_back(std::move(e));
    }
    return r;
}

vcl::Currency ValorDaEmpresa(const TValoresSEFIP& valores, const QString& tipoDoc, const QString& numDoc)
{
    const QString chave = ChaveEmpresaSEFIP(tipoDoc, numDoc);
    for (const TValorEmpresaSEFIP& v : valores)
        if (ChaveEmpresaSEFIP(v.tipoDoc, v.numDoc) == chave)
            return v.valor;
    return {};
}

TValoresSEFIP SelecionaFuncDadosReg10(vcl::Transaction& tr, const TParametrosSEFIP& p, const TSelecaoSEFIP& s)
{
    return valores(tr, SistemaSalarioFamilia, inicioMes(p), fimMes(p), PagamentoMensal, p, s, TTomador::Proprio);
}

TValoresSEFIP SelecionaFuncDadosMater10(vcl::Transaction& tr, const TParametrosSEFIP& p, const TSelecaoSEFIP& s)
{
    return valores(tr, SistemaMaternidade, inicioMes(p), fimMes(p), PagamentoMensal, p, s, TTomador::ProprioOuCnpj);
}

TValoresSEFIP SelecionaFuncDados13Mater10(vcl::Transaction& tr, const TParametrosSEFIP& p, const TSelecaoSEFIP& s)
{
    return valores(tr, SistemaMaternidade13, p.inicio(), p.fim(),
                   p.competencia13() ? PagamentoDecimoTerceiro : PagamentoMensal, p, s, TTomador::ProprioOuCnpj);
}

std::vector<TDadosEmpresaSEFIP> SelecionaFuncionarioReg12(vcl::Transaction& tr, const TParametrosSEFIP& p,
                                                          const std::vector<qint64>& empresas)
{
    vcl::Query q(tr, QStringLiteral("select * from dados_regsitro12_sefip(:EMPRESAS, :DATA_INI, :DATA_FIM, :SEFIP_13SALARIO)"
                                    " order by 4 nulls first, num_doc nulls first, data"));
    // the 13th salary's data is dated 13 December
    const QDate inicio = p.competencia13() ? QDate(p.ano, 12, 13) : p.inicio();
    const QDate fim = p.competencia13() ? QDate(p.ano, 12, 13) : p.fim();
    q.setParam(QStringLiteral("EMPRESAS"), MontaListaParaSQL(std::vector<int64_t>(empresas.begin(), empresas.end())));
    q.setParam(QStringLiteral("DATA_INI"), inicio);
    q.setParam(QStringLiteral("DATA_FIM"), fim);
    q.setParam(QStringLiteral("SEFIP_13SALARIO"), p.competencia13() ? QStringLiteral("S") : QStringLiteral("N"));
    q.open();
    std::vector<TDadosEmpresaSEFIP> r;
    while (q.next()) {
        auto v = [&](const char* coluna) { return q.asString(QString::fromLatin1(coluna)); };
        auto c = [&](const char* coluna) { return q.asCurrency(QString::fromLatin1(coluna)); };
        TDadosEmpresaSEFIP d;
        leIdentificacao(q, d);
        d.data = q.asDate(QStringLiteral("DATA"));
        d.vlCoop = c("VLCOOP");
        d.aliqCoop = c("ALIQCOOP");
        d.compensacao = c("COMPENSACAO");
        d.perInicial = q.asDate(QStringLiteral("PER_INICIAL"));
        d.perInicial13 = v("FLAG_PER_INICIAL_13") == u"1";
        d.perFinal = q.asDate(QStringLiteral("PER_FINAL"));
        d.perFinal13 = v("FLAG_PER_FINAL_13") == u"1";
        d.prodFis = c("PROD_FIS");
        d.prodJur = c("PROD_JUR");
        if (!q.isNull(QStringLiteral("VL_EV_DESP")))
            d.vlEvDesp = c("VL_EV_DESP");
        d.tpEvDesp = v("TP_EV_DESP");
        r.push_back(std::move(d));
    }
    return r;
}

QString registroTipo00(const TParametrosSEFIP& p, const TResponsavelSEFIP& r)
{
    // the collection indicator is declared for a month, by the codes that collect FGTS
    const QString indicador = !p.competencia13() && ProcuraTexto(QString::fromLatin1(CodigosIndicadorFgts), p.codigo)
                                  ? PadR(p.tipoFgts, 1)
                                  : Space(1);
    const QString competencia = p.competencia13() ? QStringLiteral("%1%2").arg(p.ano, 4, 10, QChar(u'0')).arg(13)
                                                  : mesAno(QDate(p.ano, p.mes, 1), false);
    if (p.cnpjFornecedor.size() != 14 || ApenasNumerosStr(p.cnpjFornecedor) != p.cnpjFornecedor)
        throw TErroRegistro(s("Geração interrompida: Registro 00, campo CNPJ do fornecedor: informe nas configurações da "
                              "instalação o CNPJ de 14 dígitos do fornecedor da folha de pagamento."));
    return TRegistro(QStringLiteral("Registro 00"), nomeLinha("Responsável", r.codigo, r.nome), LarguraRegistroSEFIP)
        .Fixo(QStringLiteral("00"))
        .Space(51)
        .Fixo(QStringLiteral("1"))
        .PadL("Tipo de inscrição", r.tipoDoc.trimmed(), 1)
        .PadL("Inscrição", r.numDoc.trimmed(), 14)
        .Limpo("Nome", r.nome, 30)
        .Limpo("Contato", r.contato, 20)
        .Limpo("Endereço", r.endereco, 50)
        .Limpo("Bairro", r.bairro, 20)
        .PadL("CEP", r.cep.trimmed(), 8)
        .PadR("Cidade", CaracteresEspeciais(SubstStr(r.cidade, QStringLiteral("  "), QStringLiteral(" "))), 20)
        .PadR("UF", r.uf, 2)
        .PadL("Telefone", SubstStr(r.telefone, QStringLiteral(" "), QString()), 12)
        .PadR("E-mail", Frxodexporttxt::Remove(SubstStr(r.email, QStringLiteral("  "), QStringLiteral(" "))), 60)
        .Fixo(competencia)
        .PadR("Código de recolhimento", p.codigo, 3)
        .Fixo(indicador)
        .PadR("Modalidade", p.modalidade, 1)
        .Data("Data de recolhimento do FGTS", p.dataFgts, QStringLiteral("ddMMyyyy"))
        .PadR("Indicador de recolhimento da Previdência", p.tipoInss, 1)
        .Data("Data de recolhimento da Previdência", p.dataInss, QStringLiteral("ddMMyyyy"))
        .Space(7)
        .Fixo(QStringLiteral("1"))
        .Fixo(p.cnpjFornecedor)
        .Space(18)
        .Fixo(QStringLiteral("*"))
        .texto();
}

QString registroTipo10(const TParametrosSEFIP& p, const TEmpresaSEFIP& e, const TValoresSEFIP& salarioFamilia,
                       const TValoresSEFIP& salarioMaternidade)
{
    auto em = [&](const char* lista) { return ProcuraTexto(QString::fromLatin1(lista), p.codigo); };
    const QString fpas = e.codFpas.trimmed();
    const QString simples = e.simples.trimmed();
    const bool optante = simples == u"1" || simples == u"2" || simples == u"3" || simples == u"6";
    const bool ratEmBranco = em(CodigosRatEmBranco);

    TRegistro r(QStringLiteral("Registro 10"), nomeLinha(e), LarguraRegistroSEFIP);
    r.Fixo(QStringLiteral("10"))
        .PadL("Tipo de inscrição", e.tipoDoc.trimmed(), 1)
        .PadL("Inscrição", e.numDoc.trimmed(), 14)
        .Replicate(u'0', 36)
        .PadR("Nome", CaracteresEspeciais(Frxodexporttxt::Remove(e.nome)), 40)
        .Limpo("Endereço", e.endereco, 50)
        .Limpo("Bairro", e.bairro, 20)
        .PadL("CEP", e.cep.trimmed(), 8)
        .Limpo("Cidade", e.cidade, 20)
        .PadR("UF", e.uf, 2)
        .PadL("Telefone", SubstStr(e.telefone, QStringLiteral(" "), QString()), 12)
        .Fixo(QStringLiteral("N"))
        .PadL("CNAE", e.codCnae.trimmed(), 7)
        .Fixo(QStringLiteral("N"));
    if (ratEmBranco)
        r.Space(2);
    else if (optante && ProcuraTexto(QString::fromLatin1(FpasRatZero), fpas))
        r.Fixo(QStringLiteral("00"));
    else
        r.Inteiro("Alíquota RAT", e.aliqRat, 10, 2);
    r.PadR("Código de centralização", e.tpCentral, 1);
    if (p.codigo == u"640")
        r.Space(1);
    else
        r.PadR("SIMPLES", simples == u"0" ? QStringLiteral("1") : simples == u"1" || simples == u"2" ? QStringLiteral("2") : simples, 1);
    r.PadR("FPAS", fpas, 3);
    if (ratEmBranco || optante)
        r.Space(4);
    else if (fpas == u"868")
        r.Fixo(QStringLiteral("0000"));
    else
        r.PadL("Código de outras entidades", e.codTerc.trimmed(), 4);
    if (em(CodigosGps))
        r.PadR("Código de pagamento GPS", e.codGps.trimmed(), 4);
    else
        r.Space(4);
    if (fpas == u"639")
        r.Inteiro("Percentual de isenção de filantropia", e.isenFilan, 100, 5);
    else
        r.Space(5);
    const vcl::Currency familia = !p.competencia13() && em(CodigosSalarioFamilia)
                                      ? ValorDaEmpresa(salarioFamilia, e.tipoDoc, e.numDoc)
                                      : vcl::Currency();
    const vcl::Currency maternidade = !p.competencia13() && !em(CodigosSemMaternidade)
                                          ? ValorDaEmpresa(salarioMaternidade, e.tipoDoc, e.numDoc)
                                          : vcl::Currency();
    // the bank branch is written by its four-digit number, without the check character
    return r.Valor("Salário-família", familia, 15, TArredondamento::Trunca)
        .Valor("Salário-maternidade", maternidade, 15, TArredondamento::Trunca)
        .Replicate(u'0', 15)
        .Fixo(QStringLiteral("0"))
        .Replicate(u'0', 14)
        .PadL("Banco", e.codBanco.trimmed(), 3)
        .PadL("Agência", e.codAgencia.trimmed().left(4), 4)
        .PadR("Conta corrente", e.conta, 9)
        .Replicate(u'0', 45)
        .Space(4)
        .Fixo(QStringLiteral("*"))
        .texto();
}

std::optional<QString> registroTipo12(const TParametrosSEFIP& p, const TDadosEmpresaSEFIP& d,
                                      const TValoresSEFIP& maternidade13)
{
    auto em = [&](const char* lista) { return ProcuraTexto(QString::fromLatin1(lista), p.codigo); };
    const vcl::Currency deducao = ValorDaEmpresa(maternidade13, d.tipoDoc, d.numDoc);
    if (em(CodigosTomadorSEFIP) && !(p.competencia13() && deducao > vcl::Currency()))
        return std::nullopt;
    TRegistro r(QStringLiteral("Registro 12"), nomeLinha(d), LarguraRegistroSEFIP);
    r.Fixo(QStringLiteral("12"))
        .PadL("Tipo de inscrição", d.tipoDoc.trimmed(), 1)
        .PadL("Inscrição", d.numDoc.trimmed(), 14)
        .Replicate(u'0', 36)
        .Valor("Dedução 13º salário licença-maternidade", em(CodigosSemMaternidade13) ? vcl::Currency() : deducao, 15,
               TArredondamento::Trunca)
        .Valor("Receita de evento desportivo/patrocínio", d.vlEvDesp.value_or(vcl::Currency()), 15, TArredondamento::Trunca);
    if (d.vlEvDesp)
        r.PadL("Indicador de origem da receita", d.tpEvDesp.trimmed(), 1);
    else
        r.Space(1);
    return r.Valor("Comercialização da produção - pessoa física", d.prodFis, 15, TArredondamento::Trunca)
        .Valor("Comercialização da produção - pessoa jurídica", d.prodJur, 15, TArredondamento::Trunca)
        .Space(32)
        .Valor("Compensação", d.compensacao, 15, TArredondamento::Trunca)
        .Fixo(mesAno(d.perInicial, d.perInicial13))
        .Fixo(mesAno(d.perFinal, d.perFinal13))
        .Replicate(u'0', 120)
        .Valor("Valor pago a cooperativas de trabalho", d.vlCoop, 15, TArredondamento::Trunca)
        .Replicate(u'0', 45)
        .Space(6)
        .Fixo(QStringLiteral("*"))
        .texto();
}

QString registroTipo90()
{
    return TRegistro(QStringLiteral("Registro 90"), QString(), LarguraRegistroSEFIP)
        .Fixo(QStringLiteral("90"))
        .Replicate(u'9', 51)
        .Space(306)
        .Fixo(QStringLiteral("*"))
        .texto();
}
