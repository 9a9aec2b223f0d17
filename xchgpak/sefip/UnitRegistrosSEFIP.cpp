#include "sefip/UnitRegistrosSEFIP.h"

#include <QRegularExpression>
#include <QSettings>

#include <algorithm>
#include <string_view>

#include "base/UnitConfiguracoesInstalacao.h"
#include "calculo/UnitDireitosDoTipo.h"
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
// Without the street itself the address is none: the street's type and number alone place nobody.
QString endereco(const char* tabela)
{
    return QStringLiteral("iif(trim(coalesce(%1.endereco, '')) = '', '',"
                          " trim(coalesce(trim(l.descricao), '') || ' ' || coalesce(trim(%1.endereco), '') || ' ' ||"
                          " coalesce(trim(%1.numero), '')))")
        .arg(QString::fromLatin1(tabela));
}

QString telefone(const char* tabela)
{
    return QStringLiteral("trim(coalesce(%1.ddd, '') || ' ' || coalesce(%1.telefone, ''))").arg(QString::fromLatin1(tabela));
}

// A list of ids bound as one text, beginning with its bar so that nothing is joined to it per row.
// The condition that the column's id is in the run's list of GE_LISTA_IDS.
QString naLista(const char* lista, const char* coluna)
{
    return QStringLiteral("exists (select 1 from ge_lista_ids l where l.lista = '%1' and l.id = %2)")
        .arg(QString::fromLatin1(lista), QString::fromLatin1(coluna));
}

// The run's companies, persons and cost centres, for the statements the transaction runs next.
void preencheListas(vcl::Transaction& tr, const TSelecaoSEFIP& sel)
{
    PreencheLista(tr, QStringLiteral("EMPRESAS"), sel.empresas);
    PreencheLista(tr, QStringLiteral("FUNCIONARIOS"), sel.funcionarios);
    std::vector<qint64> centros;
    for (const std::optional<qint64>& c : sel.centros)
        if (c)
            centros.push_back(*c);
    PreencheLista(tr, QStringLiteral("CENTROS"), centros);
}

// A competence as "yyyymm" ("yyyy13" for a 13th salary); no date gives six of vazio.
QString mesAno(const QDate& data, bool decimoTerceiro, QChar vazio = u' ')
{
    if (!data.isValid())
        return QString(6, vazio);
    return data.toString(QStringLiteral("yyyy")) + (decimoTerceiro ? QStringLiteral("13") : data.toString(QStringLiteral("MM")));
}

// The compensated period's bounds as two "yyyymm"; a bound not given is six of vazio.
QString periodoCompensado(const TPeriodoCompensadoSEFIP& p, QChar vazio)
{
    return mesAno(p.inicial, p.inicial13, vazio) + mesAno(p.final, p.final13, vazio);
}

TPeriodoCompensadoSEFIP lePeriodoCompensado(const vcl::Query& q)
{
    return {q.asDate(QStringLiteral("PER_INICIAL")), q.asString(QStringLiteral("FLAG_PER_INICIAL_13")) == u"1",
            q.asDate(QStringLiteral("PER_FINAL")), q.asString(QStringLiteral("FLAG_PER_FINAL_13")) == u"1"};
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
    bool semCentro = false;
    for (const std::optional<qint64>& c : sel.centros)
        semCentro |= !c;
    preencheListas(tr, sel);
    vcl::Query q(tr, QStringLiteral(
                         "select b.id_empresa, b.tipo_doc_empresa, b.num_doc_empresa, sum(b.valor) as valor"
                         " from busca_eventos_salfamilia_mater(:SISTEMA, :DATA_INI, :DATA_FIM, :TP_PAGAMENTO,"
                         " :COD_REC_FGTS) b"
                         " where %2 and %3"
                         " and (cast(:TODOS_CENTROS as char(1)) = 'S' or %4"
                         " or (cast(:SEM_CENTRO as char(1)) = 'S' and b.id_centro_custo is null))"
                         " and (b.id_centro_custo is null or b.tomador = 'N'%1)"
                         " group by b.id_empresa, b.tipo_doc_empresa, b.num_doc_empresa"
                         " order by 2 nulls first, 3 nulls first")
                         .arg(tomador == TTomador::ProprioOuCnpj ? QStringLiteral(" or b.num_doc_empresa = b.num_doc_cc")
                                                                 : QString(),
                              naLista("EMPRESAS", "b.id_empresa"), naLista("FUNCIONARIOS", "b.id_func_sade"),
                              naLista("CENTROS", "b.id_centro_custo")));
    q.setParam(QStringLiteral("SISTEMA"), sistema);
    q.setParam(QStringLiteral("DATA_INI"), inicio);
    q.setParam(QStringLiteral("DATA_FIM"), fim);
    q.setParam(QStringLiteral("TP_PAGAMENTO"), pagamento);
    q.setParam(QStringLiteral("COD_REC_FGTS"), p.codigo);
    q.setParam(QStringLiteral("TODOS_CENTROS"), sel.centros.empty() ? QStringLiteral("S") : QStringLiteral("N"));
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

QString CnpjFornecedorSEFIP() { return ValorDaInstalacao(ChaveCnpjFornecedorSEFIP()); }

TDocumento DocumentoSEFIP(const QString& tipoDoc)
{
    const QString t = tipoDoc.trimmed();
    return t == u"1" ? TDocumento::Cnpj : t == u"2" ? TDocumento::Cei : t == u"3" ? TDocumento::Cpf : TDocumento::Outro;
}

QString ChaveEmpresaSEFIP(const QString& tipoDoc, const QString& numDoc)
{
    // by its digits at its kind's width, however stored, so that one establishment is one key
    return PadL(tipoDoc.trimmed(), 1) + PadL(ChaveDocumento(DocumentoSEFIP(tipoDoc), numDoc), 14);
}

QString ChaveTomadorSEFIP(const QString& tipoDocEmpresa, const QString& numDocEmpresa, const QString& tipoDocTomador,
                          const QString& numDocTomador)
{
    return ChaveEmpresaSEFIP(tipoDocEmpresa, numDocEmpresa) + ChaveEmpresaSEFIP(tipoDocTomador, numDocTomador);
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
    return SelecionaEmpresasSEFIP(tr, p.fim(), empresas);
}

std::vector<TEmpresaSEFIP> SelecionaEmpresasSEFIP(vcl::Transaction& tr, const QDate& data, const std::vector<qint64>& empresas)
{
    vcl::Query q(tr, QStringLiteral("select e.id, e.codigo as cod_empresa, e.nome as nom_empresa, %1 as tipo_doc_empresa,"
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
                                    " where %4"
                                    " order by 4 nulls first, e.num_doc nulls first, e.codigo")
                         .arg(tipoDoc("e.tipo_doc"), endereco("e"), telefone("e"), naLista("EMPRESAS", "e.id")));
    PreencheLista(tr, QStringLiteral("EMPRESAS"), empresas);
    q.setParam(QStringLiteral("DATA_INI"), data);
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

TFolhasCompetenciaSEFIP FolhasCalculadasSEFIP(vcl::Transaction& tr, const TParametrosSEFIP& p, const TSelecaoSEFIP& sel)
{
    preencheListas(tr, sel);
    vcl::Query q(tr, QStringLiteral("select max(iif(m.id_tp_pagamento = 1090, 1, 0)) as mensal,"
                                    " max(iif(m.id_tp_pagamento = 1093 and m.sequencia = '1', 1, 0)) as primeira,"
                                    " max(iif(m.id_tp_pagamento = 1093 and m.sequencia <> '1', 1, 0)) as segunda"
                                    " from fp_movimento m"
                                    " join fp_funcionario_sade f on f.id = m.id_func_sade"
                                    " where m.data_ref between :DATA_INI and :DATA_FIM and m.id_tp_pagamento in (1090, 1093)"
                                    " and %1 and %2"
                                    " and exists (select 1 from fp_movimento_eventos e where e.id_movimento = m.id)")
                         .arg(naLista("EMPRESAS", "f.id_empresa"), naLista("FUNCIONARIOS", "m.id_func_sade")));
    q.setParam(QStringLiteral("DATA_INI"), p.inicio());
    q.setParam(QStringLiteral("DATA_FIM"), p.fim());
    q.open();
    TFolhasCompetenciaSEFIP r;
    if (q.next()) {
        r.mensal = q.asInt64(QStringLiteral("MENSAL")) == 1;
        r.primeiraParcela = q.asInt64(QStringLiteral("PRIMEIRA")) == 1;
        r.segundaParcela = q.asInt64(QStringLiteral("SEGUNDA")) == 1;
    }
    return r;
}

QStringList CentrosComFpasProprioSEFIP(vcl::Transaction& tr, const std::vector<TEmpresaSEFIP>& empresas,
                                       const std::vector<TTrabalhadorSEFIP>& trabalhadores)
{
    const auto semZeros = [](const QString& codigo) {
        QString c = codigo.trimmed();
        while (c.size() > 1 && c.startsWith(u'0'))
            c.remove(0, 1);
        return c;
    };
    vcl::Query q(tr, QStringLiteral("select c.c_custo, c.nome, f.codigo from fp_centro_custo c"
                                    " join fp_fpas f on f.id = c.id_fpas where c.id = :C"));
    QStringList r;
    for (const TEmpresaSEFIP& e : empresas) {
        std::vector<qint64> centros;
        for (const TTrabalhadorSEFIP& t : trabalhadores)
            if (t.idEmpresa == e.id && t.idCentroCusto != 0
                && std::find(centros.begin(), centros.end(), t.idCentroCusto) == centros.end())
                centros.push_back(t.idCentroCusto);
        QStringList daEmpresa;
        for (qint64 c : centros) {
            q.close();
            q.setParam(QStringLiteral("C"), c);
            q.open();
            if (!q.next() || semZeros(q.asString(QStringLiteral("CODIGO"))) == semZeros(e.codFpas))
                continue;
            const QString daEmpresaFpas = e.codFpas.trimmed().isEmpty() ? QStringLiteral("sem FPAS")
                                                                        : QStringLiteral("FPAS ") + semZeros(e.codFpas);
            daEmpresa << QStringLiteral("%1, %2: centro de custo %3 - %4, FPAS %5")
                             .arg(nomeLinha(e).trimmed(), daEmpresaFpas, q.asString(QStringLiteral("C_CUSTO")).trimmed(),
                                  q.asString(QStringLiteral("NOME")).trimmed(), semZeros(q.asString(QStringLiteral("CODIGO"))));
        }
        daEmpresa.sort();
        r << daEmpresa;
    }
    return r;
}

std::vector<TDadosEmpresaSEFIP> SelecionaFuncionarioReg12(vcl::Transaction& tr, const TParametrosSEFIP& p,
                                                          const std::vector<qint64>& empresas)
{
    PreencheLista(tr, QStringLiteral("EMPRESAS"), empresas);
    vcl::Query q(tr, QStringLiteral("select * from dados_regsitro12_sefip(:DATA_INI, :DATA_FIM, :SEFIP_13SALARIO)"
                                    " order by 4 nulls first, num_doc nulls first, data"));
    // the 13th salary's data is dated 13 December
    const QDate inicio = p.competencia13() ? QDate(p.ano, 12, 13) : p.inicio();
    const QDate fim = p.competencia13() ? QDate(p.ano, 12, 13) : p.fim();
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
        d.periodo = lePeriodoCompensado(q);
        d.prodFis = c("PROD_FIS");
        d.prodJur = c("PROD_JUR");
        if (!q.isNull(QStringLiteral("VL_EV_DESP")))
            d.vlEvDesp = c("VL_EV_DESP");
        d.tpEvDesp = v("TP_EV_DESP");
        r.push_back(std::move(d));
    }
    return r;
}

TRegistro& ResponsavelRegistro00(TRegistro& registro, const TResponsavelSEFIP& r)
{
    registro.DocumentoExigido("Inscrição", DocumentoSEFIP(r.tipoDoc), r.numDoc.trimmed(), 14)
        .PadR("Nome", TextoSEFIP(r.nome), 30)
        .PadR("Contato", NomeSEFIP(r.contato), 20);
    return EnderecoSEFIP(registro, r).PadR("E-mail", EmailLimpo(r.email), 60);
}

QString SemBrancos(const QString& texto) { return SubstStr(texto, QStringLiteral(" "), QString()); }

namespace {

QString SoLetrasEDigitos(const QString& texto, bool digitos)
{
    QString r = texto;
    // without its digits an ordinal's sign ("2ª") would be left as a stray letter
    if (!digitos)
        r.remove(QRegularExpression(QStringLiteral("[0-9]+\\s*[ºª°]")));
    r = TextoLimpo(r);
    for (QChar& c : r)
        if (!(c >= u'A' && c <= u'Z') && !(digitos && c >= u'0' && c <= u'9'))
            c = u' ';
    return r.simplified();
}

}  // namespace

QChar ZeroSeInformado(const QString& numero) { return numero.trimmed().isEmpty() ? u' ' : u'0'; }

QString TextoSEFIP(const QString& texto) { return SoLetrasEDigitos(texto, true); }
QString NomeSEFIP(const QString& texto) { return SoLetrasEDigitos(texto, false); }

TRegistro& NomeTrabalhadorSEFIP(TRegistro& r, const QString& nome)
{
    const QString limpo = NomeSEFIP(nome);
    static const QRegularExpression tresIguais(QStringLiteral("([A-Z])\\1\\1"));
    const QRegularExpressionMatch m = tresIguais.match(limpo);
    return r.Confere("Nome", !limpo.isEmpty(),
                     QStringLiteral("\"%1\" não tem letra que o programa aceite; corrija o nome no cadastro.").arg(nome.trimmed()))
        .Confere("Nome", !m.hasMatch(),
                 QStringLiteral("\"%1\" tem três letras iguais seguidas (\"%2\"), que o programa recusa; corrija o nome no cadastro.")
                     .arg(nome.trimmed(), m.captured(0)))
        .PadR("Nome", limpo, 70);
}

QStringList CamposAusentesRegistro00(const TResponsavelSEFIP& r)
{
    QStringList ausentes;
    const std::pair<const char*, QString> campos[] = {
        {"Contato", NomeSEFIP(r.contato)}, {"Endereço", TextoSEFIP(r.endereco)}, {"Bairro", TextoSEFIP(r.bairro)},
        {"CEP", QString()},                {"Cidade", TextoSEFIP(r.cidade)},     {"UF", TextoSEFIP(r.uf)}};
    for (const auto& [campo, valor] : campos)
        // the program takes a CEP of 8 digits, nothing shorter
        if (campo == std::string_view("CEP") ? !CepValido(r.cep) : valor.isEmpty())
            ausentes << QString::fromUtf8(campo);
    return ausentes;
}

QString AusenteResponsavelSEFIP(const QString& campo, const TResponsavelSEFIP& r)
{
    return QStringLiteral("%1 do responsável %2 - %3.").arg(campo, r.codigo.trimmed(), r.nome.trimmed());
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
        throw TErroRegistro(s("Geração interrompida: Registro 00, campo CNPJ do fornecedor: informe em \"%1\" (Arquivos) o CNPJ "
                              "de 14 dígitos do fornecedor da folha de pagamento.")
                                .arg(TelaConfiguracoesInstalacao()));
    // checked as every CNPJ of the file: the program refuses the whole file for one wrong digit
    if (!DocumentoValido(TDocumento::Cnpj, p.cnpjFornecedor))
        throw TErroRegistro(s("Geração interrompida: Registro 00, campo CNPJ do fornecedor: \"%1\" tem dígitos verificadores "
                              "errados; corrija-o em \"%2\" (Arquivos).")
                                .arg(p.cnpjFornecedor, TelaConfiguracoesInstalacao()));
    TRegistro registro(QStringLiteral("Registro 00"), nomeLinha("Responsável", r.codigo, r.nome), LarguraRegistroSEFIP);
    registro.Fixo(QStringLiteral("00")).Space(51).Fixo(QStringLiteral("1")).PadL("Tipo de inscrição", r.tipoDoc.trimmed(), 1);
    return ResponsavelRegistro00(registro, r)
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

QStringList CodigosAusentesRegistro10(const TParametrosSEFIP& p, const TEmpresaSEFIP& e)
{
    QStringList r;
    if (e.tpCentral.trimmed().isEmpty())
        r << QStringLiteral("Código de centralização");
    if (ProcuraTexto(QString::fromLatin1(CodigosGps), p.codigo) && e.codGps.trimmed().isEmpty())
        r << QStringLiteral("Código de pagamento GPS");
    if (!CepValido(e.cep))
        r << QStringLiteral("CEP");
    if (e.codCnae.trimmed().isEmpty())
        r << QStringLiteral("CNAE");
    return r;
}

QString OndeInformarRegistro10(const QString& campo)
{
    static const std::pair<const char*, const char*> lugares[] = {
        {"Código de centralização", "página Governo, \"Tipo de centralização\""},
        {"Código de pagamento GPS", "página Simples, linha em vigor, \"Código G.P.S.\""},
        {"CEP", "página Dados Cadastrais, \"CEP\""},
        {"CNAE", "página Complementos, \"C.N.A.E.\""}};
    for (const auto& [nome, lugar] : lugares)
        if (campo == QString::fromUtf8(nome))
            return QStringLiteral(" (Cadastro de Empresas, %1)").arg(QString::fromUtf8(lugar));
    return {};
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
        .DocumentoExigido("Inscrição", DocumentoSEFIP(e.tipoDoc), e.numDoc.trimmed(), 14)
        .Replicate(u'0', 36)
        .PadR("Nome", TextoSEFIP(e.nome), 40);
    EnderecoSEFIP(r, e)
        .Fixo(QStringLiteral("N"))
        .Obrigatorio("CNAE", e.codCnae, 7)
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
        .DocumentoExigido("Inscrição", DocumentoSEFIP(d.tipoDoc), d.numDoc.trimmed(), 14)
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
        .Fixo(periodoCompensado(d.periodo, u' '))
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

namespace {

// The lists of the worker records; a category or code is in a list when it is one of its codes.
constexpr char CodigosGpsTomador[] = "130-135-155-608";
constexpr char CodigosSalarioFamiliaTomador[] = "150-155-608";
constexpr char CategoriasAdmissao[] = "01-03-04-05-06-07-11-12-19-20-21-26";
constexpr char CategoriasSemMatricula[] = "06-13-14-15-16-17-18-22-23-24-25";
constexpr char CategoriasCarteira[] = "01-02-03-04-06-07-26";
constexpr char CategoriasOpcaoFgts[] = "01-03-04-05-06-07";
constexpr char CategoriasNascimento[] = "01-02-03-04-05-06-07-12-19-20-21-26";
constexpr char Categorias13Salario[] = "01-02-03-04-06-07-12-19-20-21-26";
constexpr char CategoriasClasse[] = "14-16";
constexpr char CodigosBaseAfastamento[] = "O1-O2-R-Z2-Z3-Z4";
// the terminations whose record 32 says where the month's FGTS goes, the agreement of CLT
// art. 484-A (I5) among them
constexpr char CodigosDesligamento[] = "L-I1-I2-I3-I4-I5";

const QString FormatoData = QStringLiteral("ddMMyyyy");

QString sn(bool sim) { return sim ? QStringLiteral("S") : QStringLiteral("N"); }

bool em(const char* lista, const QString& codigo) { return ProcuraTexto(QString::fromLatin1(lista), codigo); }

// The cost centres chosen as a bound list; none chosen: every one (null).
// Whether the run names its cost centres ('S') or takes every one.
QString soCentros(const TSelecaoSEFIP& sel) { return sel.centros.empty() ? QStringLiteral("N") : QStringLiteral("S"); }

// What the movement queries share: the chosen lists, the period and the payrolls ticked.
void parametrosMovimento(vcl::Transaction& tr, vcl::Query& q, const TParametrosSEFIP& p, const TSelecaoSEFIP& sel)
{
    preencheListas(tr, sel);
    q.setParam(QStringLiteral("DATA_INI"), p.inicio());
    q.setParam(QStringLiteral("DATA_FIM"), p.fim());
    q.setParam(QStringLiteral("COD_REC_FGTS"), p.codigo);
    q.setParam(QStringLiteral("SEFIP_13SALARIO"), sn(p.competencia13()));
    q.setParam(QStringLiteral("TP_PAG_MENSAL"), sn(p.mensal));
    q.setParam(QStringLiteral("TP_PAG_1PARC"), sn(p.primeiraParcela));
    q.setParam(QStringLiteral("TP_PAG_2PARC"), sn(p.segundaParcela));
}

QString nomeLinha(const TTrabalhadorSEFIP& t) { return nomeLinha("Funcionário", t.codigo, t.nome); }

// The taker's kind and number of records 30 and 32 (positions 18 to 32): filled only under the
// codes that declare service takers or works, blanks under the others, whatever the cost centre.
void tomadorTrabalhador(TRegistro& r, const TParametrosSEFIP& p, bool tomador, const QString& tipoDoc, const QString& numDoc)
{
    if (tomador && em(CodigosTomadorSEFIP, p.codigo))
        r.PadL("Tipo de inscrição do tomador", tipoDoc.trimmed(), 1)
            .DocumentoExigido("Inscrição do tomador", DocumentoSEFIP(tipoDoc), numDoc.trimmed(), 14);
    else
        r.Space(15);
}

}  // namespace

std::vector<TTomadorSEFIP> SelecionaCentroCustoReg20(vcl::Transaction& tr, const TParametrosSEFIP& p, const TSelecaoSEFIP& s)
{
    vcl::Query q(tr, QStringLiteral("select * from dados_regsitro20_sefip(:SO_CENTROS, :DATA_INI, :DATA_FIM,"
                                    " :COD_REC_FGTS, :SEFIP_13SALARIO, :TP_PAG_MENSAL, :TP_PAG_1PARC, :TP_PAG_2PARC)"
                                    " order by 2 nulls first, 3 nulls first, 7 nulls first, 8 nulls first, 6"));
    parametrosMovimento(tr, q, p, s);
    q.setParam(QStringLiteral("SO_CENTROS"), soCentros(s));
    q.open();
    std::vector<TTomadorSEFIP> r;
    while (q.next()) {
        auto v = [&](const char* coluna) { return q.asString(QString::fromLatin1(coluna)); };
        TTomadorSEFIP t;
        t.dataRef = q.asDate(QStringLiteral("DATA_REF"));
        t.tipoDocEmpresa = v("TIPO_DOC_EMPRESA");
        t.numDocEmpresa = v("NUM_DOC_EMPRESA");
        t.codRecFgtsEmpresa = v("EMP_REC_FGTS");
        t.idCentroCusto = q.asInt64(QStringLiteral("ID_CENTRO_CUSTO"));
        t.tipoDocTomador = v("TIPO_DOC_TOMADOR");
        t.numDocTomador = v("NUM_DOC_TOMADOR");
        t.tomador = v("TOMADOR");
        t.nome = v("NOME");
        t.nomeSefip = v("NOME_SEFIP");
        t.tipoLogradouro = v("DESCEND");
        t.logradouro = v("CONTEND");
        t.bairro = v("BAIRRO");
        t.cep = v("CEP");
        t.codRecFgtsCentro = v("CC_REC_FGTS");
        t.codCidade = v("COD_CIDADE");
        t.cidade = v("NOM_CIDADE");
        t.uf = v("UF");
        t.codGps = v("COD_GPS");
        t.aliqRecNf = q.asCurrency(QStringLiteral("ALIQ_REC_NF"));
        t.valorRetencao = q.asCurrency(QStringLiteral("VALORRETENCAO"));
        t.salarioFamilia = q.asCurrency(QStringLiteral("SALARIO_FAMILIA"));
        r.push_back(std::move(t));
    }
    return r;
}

std::vector<TCompensacaoTomadorSEFIP> SelecionaCentroCustoReg21(vcl::Transaction& tr, const TParametrosSEFIP& p,
                                                                const TSelecaoSEFIP& s)
{
    vcl::Query q(tr, QStringLiteral("select * from dados_regsitro21_sefip(:SO_CENTROS, :DATA_INI, :DATA_FIM,"
                                    " :SEFIP_13SALARIO)"
                                    " order by 4 nulls first, 5 nulls first, 6 nulls first, 7 nulls first, data"));
    // the 13th salary's data is dated 13 December
    preencheListas(tr, s);
    q.setParam(QStringLiteral("SO_CENTROS"), soCentros(s));
    q.setParam(QStringLiteral("DATA_INI"), p.competencia13() ? QDate(p.ano, 12, 13) : p.inicio());
    q.setParam(QStringLiteral("DATA_FIM"), p.competencia13() ? QDate(p.ano, 12, 13) : p.fim());
    q.setParam(QStringLiteral("SEFIP_13SALARIO"), sn(p.competencia13()));
    q.open();
    std::vector<TCompensacaoTomadorSEFIP> r;
    while (q.next()) {
        auto v = [&](const char* coluna) { return q.asString(QString::fromLatin1(coluna)); };
        TCompensacaoTomadorSEFIP c;
        leIdentificacao(q, c);
        c.tipoDocTomador = v("TIPO_DOC_TOMADOR");
        c.numDocTomador = v("NUM_DOC_TOMADOR");
        c.idCentroCusto = q.asInt64(QStringLiteral("ID_CUSTO"));
        c.data = q.asDate(QStringLiteral("DATA"));
        c.sequencia = int(q.asInt64(QStringLiteral("SEQUENCIA")));
        c.valor = q.asCurrency(QStringLiteral("VALOR"));
        c.aliqRecNf = q.asCurrency(QStringLiteral("ALIQ_REC_NF"));
        c.periodo = lePeriodoCompensado(q);
        c.observacao = v("OBSERVACAO");
        r.push_back(std::move(c));
    }
    return r;
}

namespace {
// The kinds the file declares: the insured persons; the intern is neither insured nor of the FGTS.
bool Declarado(const TDireitosDoTipo& d) { return d.Segurado; }

}  // namespace

QVariantMap EventosDoRegistro30()
{
    const auto emprego = [](const TDireitosDoTipo& d) { return Declarado(d) && d.VinculoDeEmprego; };
    const auto socio = [](const TDireitosDoTipo& d) { return Declarado(d) && d.ContribuinteIndividual && !d.PagoPorServico; };
    const auto servico = [](const TDireitosDoTipo& d) { return Declarado(d) && d.PagoPorServico; };
    return {{QStringLiteral("EVENTOS_EMPREGO"), EventosINSSQue(emprego, false)},
            {QStringLiteral("EVENTOS_SOCIO"), EventosINSSQue(socio, false)},
            {QStringLiteral("EVENTOS_SERVICO"), EventosINSSQue(servico, false)},
            {QStringLiteral("EVENTOS_13_EMPREGO"), EventosINSSQue(emprego, true)},
            {QStringLiteral("EVENTOS_13_SOCIO"), EventosINSSQue(socio, true)}};
}

namespace {
// The file's kinds and, for record 30, the INSS events of its columns.
void parametrosDosTipos(vcl::Query& q, bool Registro30)
{
    q.setParam(QStringLiteral("TIPOS_SADE"), TiposSADEQue(Declarado));
    if (Registro30) {
        const QVariantMap eventos = EventosDoRegistro30();
        for (auto i = eventos.cbegin(); i != eventos.cend(); ++i)
            q.setParam(i.key(), i.value());
    }
}
}  // namespace

std::vector<TTrabalhadorSEFIP> SelecionaCentroCustoReg30(vcl::Transaction& tr, const TParametrosSEFIP& p,
                                                         const TSelecaoSEFIP& s)
{
    vcl::Query q(tr, QStringLiteral("select * from dados_regsitro30_sefip(:DATA_INI, :DATA_FIM,"
                                    " :COD_REC_FGTS, :COMPLEMENTO, :SEFIP_13SALARIO, :TP_PAG_MENSAL, :TP_PAG_1PARC,"
                                    " :TP_PAG_2PARC, :EVENTOS_EMPREGO, :EVENTOS_SOCIO, :EVENTOS_SERVICO,"
                                    " :EVENTOS_13_EMPREGO, :EVENTOS_13_SOCIO) where ")
                         + CondicaoTiposSADE(QStringLiteral("tipo_sade"))
                         + QStringLiteral(" order by 12 nulls first, 13 nulls first, 8 nulls first, 9 nulls first,"
                                          " 16 nulls first, cod_func, c_custo nulls first"));
    parametrosMovimento(tr, q, p, s);
    parametrosDosTipos(q, true);
    q.setParam(QStringLiteral("COMPLEMENTO"), p.complemento);
    q.open();
    std::vector<TTrabalhadorSEFIP> r;
    while (q.next()) {
        auto v = [&](const char* coluna) { return q.asString(QString::fromLatin1(coluna)); };
        auto c = [&](const char* coluna) { return q.asCurrency(QString::fromLatin1(coluna)); };
        auto d = [&](const char* coluna) { return q.asDate(QString::fromLatin1(coluna)); };
        TTrabalhadorSEFIP t;
        t.idFuncSade = q.asInt64(QStringLiteral("ID_FUNC_SADE"));
        t.idCentroCusto = q.isNull(QStringLiteral("ID_CENTRO_CUSTO")) ? 0 : q.asInt64(QStringLiteral("ID_CENTRO_CUSTO"));
        t.idEmpresa = q.asInt64(QStringLiteral("ID"));
        t.tomador = v("TOMADOR");
        t.ccTipoDoc = v("CC_TIPO_DOC");
        t.cCusto = v("C_CUSTO");
        t.ccNumDoc = v("CC_NUM_DOC");
        t.tipoDocTomador = v("TIPO_DOC_TOMADOR");
        t.numDocTomador = v("NUM_DOC_TOMADOR");
        t.codFgtsCentro = v("COD_FGTS_CC");
        t.tipoDocEmpresa = v("TIPO_DOC_EMPRESA");
        t.numDocEmpresa = v("NUM_DOC_EMPRESA");
        t.codFgtsEmpresa = v("COD_FGTS_EMP");
        t.pis = v("PIS");
        t.inscInss = v("INSC_INSS");
        t.admissao = d("DATA_ADMISSAO");
        t.codigo = v("COD_FUNC");
        t.tipo = v("TIPO_FUNC");
        t.nome = v("NOM_FUNC");
        t.matricula = v("MATRICULA");
        t.numeroCarteira = v("NUMERO_CARTEIRA");
        t.serieCarteira = v("SERIE_CARTEIRA");
        t.opcaoFgts = d("DATA_OPC_FGTS");
        t.faixaGrci = v("FAIXA_GRCI");
        t.nascimento = d("DATA_NASCIMENTO");
        t.categoria = v("COD_CATSEFIP");
        t.cbo = v("COD_CBO");
        t.remSemMensal = c("REMSEMMENSAL");
        t.remSemFunc = c("REMSEMFUNC");
        t.remSemAut = c("REMSEMAUT");
        t.remSemSoc = c("REMSEMSOC");
        t.remSem13 = c("REMSEM13");
        t.remSem13Func = c("REMSEM13FUNC");
        t.remSem13Socio = c("REMSEM13SOCIO");
        t.remSem13Fgts = c("REMSEM13FGTS");
        t.desligamento = d("DATA_DESLIGAMENTO");
        t.codOcorrencia = v("CODOCOR");
        t.descontado = c("DESCONTADO");
        r.push_back(std::move(t));
    }
    q.close();
    const QSet<qint64> deficientes = FuncionariosComDeficiencia(tr);
    for (TTrabalhadorSEFIP& t : r)
        t.deficiente = deficientes.contains(t.idFuncSade);
    return r;
}

namespace {

TAfastamentoSEFIP leAfastamento(const vcl::Query& q)
{
    auto v = [&](const char* coluna) { return q.asString(QString::fromLatin1(coluna)); };
    auto d = [&](const char* coluna) { return q.asDate(QString::fromLatin1(coluna)); };
    TAfastamentoSEFIP a;
    a.idFuncSade = q.asInt64(QStringLiteral("ID_FUNC_SADE"));
    a.afastamento = d("DATA_AFASTAMENTO");
    a.codigoAfastamento = v("CODIGO_AFAST");
    a.retorno = d("DATA_RETORNO");
    a.codigoRetorno = v("CODIGO_RETORNO");
    a.afastou = v("BAFAST") == u"S";
    a.emAfastamento = v("BEMAFAST") == u"S";
    a.retornou = v("BRETORNO") == u"S";
    a.desligado = v("BDESLIGADO") == u"S";
    a.codigoDesligamento = v("CODIGO_DESLIGAMENTO");
    a.desligamento = d("DATA_DESLIGAMENTO");
    return a;
}

}  // namespace

std::vector<TAfastamentoSEFIP> SelecionaAfastamentoReg32(vcl::Transaction& tr, const TParametrosSEFIP& p, qint64 idFuncSade)
{
    vcl::Query q(tr, QStringLiteral("select * from get_afastamento_sefip(:ID_FUNCIONARIO, :DATA_INI, :DATA_FIM)"));
    q.setParam(QStringLiteral("ID_FUNCIONARIO"), idFuncSade);
    q.setParam(QStringLiteral("DATA_INI"), inicioMes(p));
    q.setParam(QStringLiteral("DATA_FIM"), fimMes(p));
    std::vector<TAfastamentoSEFIP> r;
    for (q.open(); q.next();)
        r.push_back(leAfastamento(q));
    return r;
}

QHash<qint64, std::vector<TAfastamentoSEFIP>> SelecionaAfastamentosReg32(vcl::Transaction& tr, const TParametrosSEFIP& p,
                                                                        const std::vector<qint64>& empresas)
{
    // one statement per company, the procedure run for each of its workers inside the engine
    vcl::Query q(tr, QStringLiteral("select a.* from fp_funcionario_sade f"
                                    " left join get_afastamento_sefip(f.id, :DATA_INI, :DATA_FIM) a on 1 = 1"
                                    " where f.id_empresa = :ID_EMPRESA and a.id_func_sade is not null"));
    QHash<qint64, std::vector<TAfastamentoSEFIP>> r;
    for (qint64 empresa : empresas) {
        q.setParam(QStringLiteral("DATA_INI"), inicioMes(p));
        q.setParam(QStringLiteral("DATA_FIM"), fimMes(p));
        q.setParam(QStringLiteral("ID_EMPRESA"), empresa);
        for (q.open(); q.next();) {
            TAfastamentoSEFIP a = leAfastamento(q);
            r[a.idFuncSade].push_back(std::move(a));
        }
        q.close();
    }
    return r;
}

std::vector<TMovimentacaoSEFIP> SelecionaFuncionarioReg32(vcl::Transaction& tr, const TParametrosSEFIP& p,
                                                          const TSelecaoSEFIP& s)
{
    vcl::Query q(tr, QStringLiteral("select r.* from dados_regsitro32_sefip(:PERIODO, :DATA_INI,"
                                    " :DATA_FIM, :COD_REC_FGTS, :SEFIP_13SALARIO, :TP_PAG_MENSAL, :TP_PAG_1PARC,"
                                    " :TP_PAG_2PARC) r"
                                    " where exists (select 1 from fp_funcionario_sade f where f.id = r.id_func_sade"
                                    " and ")
                         + CondicaoTiposSADE(QStringLiteral("f.tipo_sade"))
                         + QStringLiteral(") order by 2 nulls first, 3 nulls first, 5 nulls first, 6 nulls first,"
                                          " 7 nulls first, cod_func"));
    parametrosMovimento(tr, q, p, s);
    parametrosDosTipos(q, false);
    q.setParam(QStringLiteral("PERIODO"), p.fim());
    q.open();
    std::vector<TMovimentacaoSEFIP> r;
    while (q.next()) {
        auto v = [&](const char* coluna) { return q.asString(QString::fromLatin1(coluna)); };
        auto d = [&](const char* coluna) { return q.asDate(QString::fromLatin1(coluna)); };
        TMovimentacaoSEFIP m;
        m.idEmpresa = q.asInt64(QStringLiteral("ID_EMPRESA"));
        m.tipoDocEmpresa = v("TIPO_DOC_EMPRESA");
        m.numDocEmpresa = v("NUM_DOC_EMPRESA");
        m.tomador = v("TOMADOR");
        m.tipoDocTomador = v("TIPO_DOC_TOMADOR");
        m.numDocTomador = v("NUM_DOC_TOMADOR");
        m.pis = v("PIS");
        m.inscInss = v("INSC_INSS");
        m.admissao = d("DATA_ADMISSAO");
        m.desligamento = d("DATA_DESLIGAMENTO");
        m.idFuncSade = q.asInt64(QStringLiteral("ID_FUNC_SADE"));
        m.codigo = v("COD_FUNC");
        m.nome = v("NOM_FUNC");
        m.categoria = v("COD_CATSEFIP");
        m.dataRef = d("DATA_REF");
        m.fgtsMesAnterior = q.asCurrency(QStringLiteral("FGTSMESANTERIOR"));
        m.destFgts = v("DEST_FGTS");
        m.idCentroCusto = q.isNull(QStringLiteral("ID_CENTRO_CUSTO")) ? 0 : q.asInt64(QStringLiteral("ID_CENTRO_CUSTO"));
        r.push_back(std::move(m));
    }
    return r;
}

QString registroTipo20(const TParametrosSEFIP& p, const TTomadorSEFIP& t)
{
    const QString nome = t.nomeSefip.trimmed().isEmpty() ? t.nome : t.nomeSefip;
    // street type and street joined by one blank; a part not given leaves no gap
    QStringList endereco;
    for (const QString& parte : {TextoSEFIP(t.tipoLogradouro), TextoSEFIP(t.logradouro)})
        if (!parte.isEmpty())
            endereco << parte;
    const vcl::Currency familia = !p.competencia13() && em(CodigosSalarioFamiliaTomador, p.codigo) ? t.salarioFamilia
                                                                                                     : vcl::Currency();
    TRegistro r(QStringLiteral("Registro 20"), nomeLinha("Tomador", t.numDocTomador.trimmed(), nome), LarguraRegistroSEFIP);
    r.Fixo(QStringLiteral("20"))
        .PadL("Tipo de inscrição da empresa", t.tipoDocEmpresa.trimmed(), 1)
        .DocumentoExigido("Inscrição da empresa", DocumentoSEFIP(t.tipoDocEmpresa), SemBrancos(t.numDocEmpresa), 14)
        .PadL("Tipo de inscrição do tomador", t.tipoDocTomador.trimmed(), 1)
        .DocumentoExigido("Inscrição do tomador", DocumentoSEFIP(t.tipoDocTomador), SemBrancos(t.numDocTomador), 14)
        .Replicate(u'0', 21)
        .PadR("Nome do tomador", TextoSEFIP(nome), 40)
        .PadR("Endereço do tomador", endereco.join(u' '), 50)
        .PadR("Bairro", TextoSEFIP(t.bairro), 20);
    // a taker's CEP is written whole or, not typed, left blank
    if (t.cep.trimmed().isEmpty())
        r.Space(8);
    else
        r.Cep("CEP", t.cep);
    r.PadR("Cidade", TextoSEFIP(t.cidade), 20)
        .PadR("UF", TextoSEFIP(t.uf), 2);
    if (em(CodigosGpsTomador, p.codigo))
        r.PadR("Código de pagamento GPS", t.codGps.trimmed(), 4);
    else
        r.Space(4);
    return r.Valor("Salário-família", familia, 15, TArredondamento::Trunca)
        .Replicate(u'0', 15)
        .Fixo(QStringLiteral("0"))
        .Replicate(u'0', 14)
        .Strzero("Valor da retenção", CentavosPercentual(t.valorRetencao, t.aliqRecNf, TArredondamento::Trunca), 15)
        .Replicate(u'0', 15)
        .Replicate(u'0', 45)
        .Space(42)
        .Fixo(QStringLiteral("*"))
        .texto();
}

QString registroTipo21(const TParametrosSEFIP&, const TCompensacaoTomadorSEFIP& c)
{
    return TRegistro(QStringLiteral("Registro 21"),
                     QStringLiteral("%1, tomador %2").arg(nomeLinha(c), c.numDocTomador.trimmed()), LarguraRegistroSEFIP)
        .Fixo(QStringLiteral("21"))
        .PadL("Tipo de inscrição da empresa", c.tipoDoc.trimmed(), 1)
        .DocumentoExigido("Inscrição da empresa", DocumentoSEFIP(c.tipoDoc), c.numDoc.trimmed(), 14)
        .PadL("Tipo de inscrição do tomador", c.tipoDocTomador.trimmed(), 1)
        .DocumentoExigido("Inscrição do tomador", DocumentoSEFIP(c.tipoDocTomador), c.numDocTomador.trimmed(), 14)
        .Replicate(u'0', 21)
        .Valor("Compensação", c.valor, 15, TArredondamento::Trunca)
        // the period goes with a compensation; a bound not given is blanks
        .Fixo(c.valor != vcl::Currency() ? periodoCompensado(c.periodo, u' ') : Space(12))
        .Replicate(u'0', 75)
        .Space(204)
        .Fixo(QStringLiteral("*"))
        .texto();
}

QStringList CamposNaoNumericosRegistro30(const TTrabalhadorSEFIP& t)
{
    const QString categoria = SemBrancos(t.categoria);
    QStringList r;
    if (!em(CategoriasSemMatricula, categoria) && !SoDigitos(t.matricula.trimmed()))
        r << QStringLiteral("Matrícula");
    if (em(CategoriasCarteira, categoria)) {
        if (!SoDigitos(t.numeroCarteira.trimmed()))
            r << QStringLiteral("Número da CTPS");
        if (!SoDigitos(t.serieCarteira.trimmed()))
            r << QStringLiteral("Série da CTPS");
    }
    return r;
}

QString NaoNumericoFuncionario(const QString& campo, const QString& codigo, const QString& nome)
{
    return QStringLiteral("%1 (só dígitos) do funcionário %2 - %3.").arg(campo, codigo.trimmed(), nome.trimmed());
}

QString registroTipo30(const TParametrosSEFIP& p, const TTrabalhadorSEFIP& t, const std::vector<TAfastamentoSEFIP>& afastamentos)
{
    const QString categoria = SemBrancos(t.categoria);
    auto listada = [&](const char* lista) { return em(lista, categoria); };
    auto data = [&](const char* lista, const QDate& d) { return listada(lista) ? d : QDate(); };
    vcl::Currency semDecimo;
    if (!p.competencia13() && p.mensal) {
        semDecimo = t.remSemMensal;
        // the person's INSS base, in the column its kind's INSS events fill (DireitosDoTipo): the
        // others hold nothing of it
        if (semDecimo == vcl::Currency())
            semDecimo = t.remSemFunc + t.remSemSoc + t.remSemAut;
    }
    // the FGTS is due on the 13th salary in the month it is paid: the first instalment in its month,
    // the rest in December, a termination's in the termination's; its FGTS lines hold that base
    vcl::Currency decimo;
    if (!p.competencia13() && listada(Categorias13Salario))
        decimo = t.remSem13Fgts;
    // the base under leave: a leave with its return, either of them of the listed codes
    vcl::Currency baseAfastamento;
    if (!p.competencia13() && !afastamentos.empty()) {
        const QString afastamento = SemBrancos(afastamentos.front().codigoAfastamento);
        const QString retorno = SemBrancos(afastamentos.front().codigoRetorno);
        if (!afastamento.isEmpty() && !retorno.isEmpty()
            && (em(CodigosBaseAfastamento, afastamento) || em(CodigosBaseAfastamento, retorno)))
            baseAfastamento = t.remSemFunc;
    }
    const vcl::Currency baseDecimo = t.desligamento.isValid() || p.competencia13() ? t.remSem13Func : vcl::Currency();

    TRegistro r(QStringLiteral("Registro 30"), nomeLinha(t), LarguraRegistroSEFIP);
    r.Fixo(QStringLiteral("30"))
        .PadL("Tipo de inscrição da empresa", t.tipoDocEmpresa.trimmed(), 1)
        .DocumentoExigido("Inscrição da empresa", DocumentoSEFIP(t.tipoDocEmpresa), t.numDocEmpresa.trimmed(), 14);
    tomadorTrabalhador(r, p, t.tomador.trimmed() != u"N", t.tipoDocTomador, t.numDocTomador);
    const QString pis = t.pis.trimmed().isEmpty() ? t.inscInss.trimmed() : t.pis.trimmed();
    r.DocumentoExigido("PIS", TDocumento::Pis, pis, 11)
        .Contrato(t.admissao, t.desligamento)
        .AdmitidoAte(t.admissao, p.fim(), QStringLiteral("competência %1/%2").arg(p.mes, 2, 10, QChar(u'0')).arg(p.ano));
    // the categories whose birth the layout requires, and the employees' ages: category 07 is
    // the apprentice's
    if (listada(CategoriasNascimento))
        r.DataExigida("Data de nascimento", t.nascimento);
    if (listada(CategoriasCarteira))
        r.Idade(t.nascimento, t.admissao, CategoriaAprendiz(categoria, t.deficiente, DeclaradoAte(p.fim(), t.desligamento)));
    r.Data("Data de admissão", data(CategoriasAdmissao, t.admissao), FormatoData)
        .PadR("Categoria", t.categoria.trimmed(), 2);
    NomeTrabalhadorSEFIP(r, t.nome);
    if (listada(CategoriasSemMatricula))
        r.Space(11);
    else
        r.Numero("Matrícula", t.matricula.trimmed(), 11, ZeroSeInformado(t.matricula));
    if (listada(CategoriasCarteira))
        r.Numero("Número da CTPS", t.numeroCarteira.trimmed(), 7).Numero("Série da CTPS", t.serieCarteira.trimmed(), 5,
                                                                         ZeroSeInformado(t.serieCarteira));
    else
        r.Space(12);
    r.Data("Data de opção pelo FGTS", data(CategoriasOpcaoFgts, t.opcaoFgts), FormatoData)
        .Data("Data de nascimento", data(CategoriasNascimento, t.nascimento), FormatoData)
        .Fixo(QStringLiteral("0"))
        .CboInformado("CBO", t.cbo, [] { return QString(); })
        .PadR("CBO", t.cbo.trimmed().left(4), 4)
        .Valor("Remuneração sem 13º salário", semDecimo, 15, TArredondamento::Trunca)
        .Valor("Remuneração 13º salário", decimo, 15, TArredondamento::Trunca);
    if (listada(CategoriasClasse))
        r.PadR("Classe de contribuição", t.faixaGrci, 2);
    else
        r.Space(2);
    // a worker of more than one bond (occurrences 05 to 08) says what this one withheld, so that
    // the ceiling is reached once over them (Lei 8.212/91 art. 28 par. 5)
    const QString ocorrencia = t.codOcorrencia.trimmed();
    const bool variosVinculos = ocorrencia == u"05" || ocorrencia == u"06" || ocorrencia == u"07" || ocorrencia == u"08";
    return r.PadL("Ocorrência", ocorrencia, 2)
        .Valor("Valor descontado do segurado", variosVinculos ? t.descontado : vcl::Currency(), 15, TArredondamento::Trunca)
        .Valor("Base de cálculo durante o afastamento", baseAfastamento, 15, TArredondamento::Trunca)
        .Valor("Base de cálculo do 13º salário", baseDecimo, 15, TArredondamento::Trunca)
        .Replicate(u'0', 15)
        .Space(98)
        .Fixo(QStringLiteral("*"))
        .texto();
}

QString registroTipo32(const TParametrosSEFIP& p, const TMovimentacaoSEFIP& m, const QDate& data, const QString& codigo)
{
    const QString movimento = codigo.trimmed();
    const bool desligamento = em(CodigosDesligamento, movimento);
    const QString destino = m.destFgts.trimmed();
    // the FGTS of the dismissal's month, and of the month before when it was still unpaid, goes
    // with the termination
    QString indicador = QStringLiteral(" ");
    if (desligamento) {
        const QDate mesDesligamento = m.desligamento.isValid() ? QDate(m.desligamento.year(), m.desligamento.month(), 1) : QDate();
        const QDate referencia = m.dataRef.isValid() ? QDate(m.dataRef.year(), m.dataRef.month(), 1) : QDate();
        const bool noMes = mesDesligamento.isValid() && mesDesligamento == referencia;
        const bool mesAnterior = mesDesligamento.isValid() && mesDesligamento.addMonths(-1) == referencia;
        if (destino == u"1" && noMes)
            indicador = QStringLiteral("S");
        else if (destino == u"1" && mesAnterior)
            indicador = m.fgtsMesAnterior > vcl::Currency() ? QStringLiteral("S") : QStringLiteral("N");
        else if (destino == u"2" || destino == u"3")
            indicador = QStringLiteral("N");
    }
    // a worker without PIS is named by the INSS registration, as in the worker's record
    const QString pis = m.pis.trimmed().isEmpty() ? m.inscInss.trimmed() : m.pis.trimmed();
    TRegistro r(QStringLiteral("Registro 32"), nomeLinha("Funcionário", m.codigo, m.nome), LarguraRegistroSEFIP);
    r.Fixo(QStringLiteral("32"))
        .PadL("Tipo de inscrição da empresa", m.tipoDocEmpresa.trimmed(), 1)
        .DocumentoExigido("Inscrição da empresa", DocumentoSEFIP(m.tipoDocEmpresa), m.numDocEmpresa.trimmed(), 14);
    // the movement names the worker's taker as record 30 does
    tomadorTrabalhador(r, p, true, m.tipoDocTomador, m.numDocTomador);
    r.DocumentoExigido("PIS", TDocumento::Pis, pis, 11)
        .Contrato(m.admissao, m.desligamento)
        .Data("Data de admissão", m.admissao, FormatoData)
        .PadR("Categoria", m.categoria.trimmed(), 2);
    return NomeTrabalhadorSEFIP(r, m.nome)
        .PadR("Código de movimentação", movimento, 2)
        .Data("Data de movimentação", data, FormatoData)
        .Fixo(indicador)
        .Space(225)
        .Fixo(QStringLiteral("*"))
        .texto();
}
