#include "rais/UnitArquivoRais.h"

#include "Frxodexporttxt.h"
#include "base/UnitArquivoExportacao.h"
#include "calculo/UnitDireitosDoTipo.h"
#include "db/FbDatabase.h"
#include "helpers/UnitFuncoes.h"

#include <algorithm>
#include <tuple>

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

constexpr int Largura = 550;
const QString Data = QStringLiteral("ddMMyyyy");

QString t(const QVariantMap& linha, const char* coluna) { return linha.value(QString::fromLatin1(coluna)).toString(); }
qint64 n(const QVariantMap& linha, const char* coluna) { return linha.value(QString::fromLatin1(coluna)).toLongLong(); }
vcl::Currency valor(const QVariantMap& linha, const char* coluna)
{
    return linha.value(QString::fromLatin1(coluna)).value<vcl::Currency>();
}

// The telephone area code as a whole number, 0 when it is not one.
qint64 ddd(const QVariantMap& linha)
{
    bool ok = false;
    const qint64 v = t(linha, "DDD").trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

// The kind of an inscription by the file's code: 1 CNPJ, 3 CEI, 4 CPF.
TDocumento documentoRais(const QString& tipo)
{
    const QString t = tipo.trimmed();
    return t == u"1" ? TDocumento::Cnpj : t == u"3" ? TDocumento::Cei : t == u"4" ? TDocumento::Cpf : TDocumento::Outro;
}

// The establishment's CNPJ or CEI in the employees' and closing records: by its digits, however
// stored, zero-filled to the layout's 14 as a CEI's 12 always were.
QString inscricaoRais(const QString& numero) { return ChaveDocumento(TDocumento::Cnpj, RaisCodigo(numero)); }

QString nenhumEstabelecimento() { return s("Nenhum estabelecimento a declarar no ano."); }

}  // namespace

QString RaisCodigo(const QString& texto)
{
    return Frxodexporttxt::Remove(SubstStr(texto, QStringLiteral(" "), QString()));
}

QStringList PrefixoArquivo()
{
    const QString digitos = QStringLiteral("0123456789");
    const QString todos = digitos + QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QStringList prefixos;
    for (const QChar a : digitos)
        for (const QChar b : digitos)
            prefixos << QString(a) + b;
    for (const QChar a : todos)
        for (const QChar b : todos)
            if (a.isLetter() || b.isLetter())
                prefixos << QString(a) + b;
    return prefixos;
}

QString ConfereResponsaveisRais(vcl::Transaction& tr, const QString& codResp, const QString& codRespRais)
{
    const QString existe = QStringLiteral("select count(*) from ge_responsaveis where codigo = :codigo");
    if (vcl::selectValue(tr, existe, {{QStringLiteral("codigo"), codResp}}).toLongLong() == 0)
        return s("Responsável pelas integrações %1 não cadastrado.").arg(codResp);
    if (vcl::selectValue(tr, existe, {{QStringLiteral("codigo"), codRespRais}}).toLongLong() == 0)
        return s("Responsável pelo contato DIRF/RAIS %1 não cadastrado.").arg(codRespRais);
    return {};
}

QVariantMap Seleciona00(vcl::Transaction& tr, const QString& codResp, const QString& codRespRais)
{
    if (const QString ausente = ConfereResponsaveisRais(tr, codResp, codRespRais); !ausente.isEmpty())
        throw TErroRegistro(ausente);
    // a person without street type or city still heads the file, with those fields blank
    vcl::Query q(tr, QStringLiteral(
                         "select resp_int.codigo as cod_resp,"
                         " case resp_int.tipo_doc when '1' then '4' when '2' then '3' when '3' then '1' end as TipoDocResp,"
                         " resp_int.num_doc as NumDocResp, resp_int.nome as Nom_resp, ge_logradouro.descricao as logradouro,"
                         " resp_int.endereco, resp_int.numero, resp_int.complemento, resp_int.bairro, resp_int.cep,"
                         " resp_int.id_municipio, ge_cidades.codigo as Cod_cidade, ge_cidades.nome as Nom_Cidade, ge_cidades.uf,"
                         " resp_int.ddd, resp_int.telefone as telefone, resp_int.e_mail, resp_rais.codigo,"
                         " resp_rais.num_doc as NumResp_rais, resp_rais.tipo_doc as TipoDocResp_rais,"
                         " resp_rais.nome as Nome_Rais, resp_rais.data_nascimento"
                         " from ge_responsaveis resp_int"
                         " join ge_responsaveis resp_rais on resp_rais.codigo = :cod_resp_rais"
                         " left join ge_logradouro on ge_logradouro.id = resp_int.id_logradouro"
                         " left join ge_cidades on ge_cidades.id = resp_int.id_municipio"
                         " where resp_int.codigo = :cod_resp"));
    q.setParam(QStringLiteral("cod_resp"), codResp);
    q.setParam(QStringLiteral("cod_resp_rais"), codRespRais);
    // both persons exist, so the join gives their row
    return LinhasLidas(q).at(0);
}

QDate InicioAnoRais(const QDate& movimento) { return QDate(movimento.year(), 1, 1); }
QDate FimAnoRais(const QDate& movimento) { return QDate(movimento.year(), 12, 31); }

std::vector<QVariantMap> Seleciona01(vcl::Transaction& tr, const std::vector<qint64>& empresas, const QDate& movimento)
{
    PreencheLista(tr, QStringLiteral("EMPRESAS"), empresas);
    vcl::Query q(tr, QStringLiteral("select * from RAIS_REGISTRO1_EMPRESA_NTOMADOR(:DATA_INI, :DATA_FIM)"));
    q.setParam(QStringLiteral("DATA_INI"), InicioAnoRais(movimento));
    q.setParam(QStringLiteral("DATA_FIM"), FimAnoRais(movimento));
    std::vector<QVariantMap> r = LinhasLidas(q);
    if (r.empty())
        throw TErroRegistro(nenhumEstabelecimento());
    // the list's order, the clerk's: the procedure gives them by code
    const auto posicao = [&](const QVariantMap& linha) {
        return std::find(empresas.begin(), empresas.end(), n(linha, "ID")) - empresas.begin();
    };
    std::stable_sort(r.begin(), r.end(), [&](const QVariantMap& a, const QVariantMap& b) { return posicao(a) < posicao(b); });
    return r;
}

std::vector<QVariantMap> SelecionaTomadores(vcl::Transaction& tr, const QVariantMap& estabelecimento)
{
    vcl::Query q(tr, QStringLiteral("select * from RAIS_REGISTRO1_EMPRESA_TOMADOR(:ID, :DATAINI, :DATAFIM)"));
    for (const char* coluna : {"ID", "DATAINI", "DATAFIM"})
        q.setParam(QString::fromLatin1(coluna), estabelecimento.value(QString::fromLatin1(coluna)));
    return LinhasLidas(q);
}

void ConfereAdmitidosDepoisDoAno(vcl::Transaction& tr, const QVariantMap& registro1)
{
    // the employees the selection leaves out for an admission after the year, though paid in it (a
    // movement with lines: an empty one pays nothing); a partner's pay names no employment
    // to declare; the company's bonds lead, each person found by her own key
    vcl::Query q(tr, QStringLiteral("SELECT F.CODIGO, P.NOME, F.DATA_ADMISSAO FROM FP_FUNCIONARIO_SADE F"
                                    " JOIN GE_PESSOAS P ON P.ID = F.ID_PESSOAS + 0"
                                    " WHERE F.ID_EMPRESA = :ID AND ")
                         + CondicaoTiposSADE(QStringLiteral("F.TIPO_SADE"))
                         + QStringLiteral(" AND F.DATA_ADMISSAO > :DATAFIM"
                                    " AND EXISTS (SELECT 1 FROM FP_MOVIMENTO M JOIN FP_MOVIMENTO_EVENTOS ME ON ME.ID_MOVIMENTO = M.ID"
                                    " WHERE M.ID_FUNC_SADE = F.ID AND M.DATA_REF BETWEEN :DATAINI AND :DATAFIM)"
                                    " ORDER BY F.CODIGO"));
    for (const char* p : {"ID", "DATAINI", "DATAFIM"})
        q.setParam(QString::fromLatin1(p), registro1.value(QString::fromLatin1(p)));
    q.setParam(QStringLiteral("TIPOS_SADE"), TiposSADEQue([](const TDireitosDoTipo& d) { return d.Rais == TRaisDoTipo::Vinculo; }));
    QStringList fora;
    for (q.open(); q.next();)
        fora << s("%1: admissão em %2, folha paga no ano-base.")
                    .arg(NomeFuncionario(q.value(0).toString().trimmed(), q.value(1).toString()),
                         q.value(2).toDate().toString(QStringLiteral("dd/MM/yyyy")));
    if (!fora.isEmpty())
        throw TErroRegistro(s("Geração interrompida: Registro 2 (Empresa %1): funcionários com folha paga no ano-base %2 e "
                              "admissão depois dele ficariam fora da RAIS; corrija a data de admissão no cadastro.\n%3")
                                .arg(t(registro1, "NOMEMP"))
                                .arg(registro1.value(QStringLiteral("DATAFIM")).toDate().year())
                                .arg(fora.join(u'\n')));
}

std::vector<QVariantMap> SelecionaFuncionarios(vcl::Transaction& tr, const QVariantMap& registro1)
{
    const bool tomador = registro1.contains(QStringLiteral("CC_NUM_DOC"));
    vcl::Query q(tr, tomador ? QStringLiteral("select * from RAIS_REGISTRO2_FUNC_TOMADOR(:ID, :CC_NUM_DOC, :DATAINI, :DATAFIM)")
                             : QStringLiteral("select * from RAIS_REGISTRO2_FUNC_NTOMADOR(:ID, :DATAINI, :DATAFIM)"));
    QStringList parametros{QStringLiteral("ID"), QStringLiteral("DATAINI"), QStringLiteral("DATAFIM")};
    if (tomador)
        parametros << QStringLiteral("CC_NUM_DOC");
    for (const QString& p : parametros)
        q.setParam(p, registro1.value(p));
    const QDate fim = registro1.value(QStringLiteral("DATAFIM")).toDate();
    std::vector<QVariantMap> funcionarios;
    for (QVariantMap& f : LinhasLidas(q)) {
        // the kinds' table decides whom the RAIS declares and with which bond
        const QDate opcao = f.value(QStringLiteral("DATA_OPC_FGTS")).toDate();
        const std::optional<QString> vinculo = DireitosDoTipo(t(f, "TIPO_SADE"))
                                                   .VinculoRais(t(f, "VINCULO"), opcao.isValid() && opcao <= fim,
                                                                t(f, "CATEGORIA").trimmed());
        if (!vinculo)
            continue;
        f.insert(QStringLiteral("VINCULO"), *vinculo);
        funcionarios.push_back(std::move(f));
    }
    if (!tomador)
        ConfereAdmitidosDepoisDoAno(tr, registro1);
    const QHash<qint64, QString> codigos = CodigosFuncionarios(tr, registro1.value(QStringLiteral("ID")).toLongLong());
    for (QVariantMap& f : funcionarios)
        f.insert(QStringLiteral("CODIGO"), codigos.value(f.value(QStringLiteral("ID_FUNC_SADE")).toLongLong()));
    return funcionarios;
}

TDetalhesRais DetalhesFuncionario(vcl::Transaction& tr, const QVariantMap& funcionario)
{
    const bool tomador = funcionario.contains(QStringLiteral("CCNUMDOC"));
    const auto detalhe = [&](const char* procedimento, bool doTomador) {
        const QString nome = QString::fromLatin1(procedimento);
        vcl::Query q(tr, doTomador ? QStringLiteral("select * from %1(:INICIO, :FIM, :ID_FUNC_SADE, :ID_EMPRESA, :CCNUMDOC)").arg(nome)
                                   : QStringLiteral("select * from %1(:INICIO, :FIM, :ID_FUNC_SADE)").arg(nome));
        QStringList parametros{QStringLiteral("INICIO"), QStringLiteral("FIM"), QStringLiteral("ID_FUNC_SADE")};
        if (doTomador)
            parametros << QStringLiteral("ID_EMPRESA") << QStringLiteral("CCNUMDOC");
        for (const QString& p : parametros)
            q.setParam(p, funcionario.value(p));
        const std::vector<QVariantMap> r = LinhasLidas(q);
        return r.empty() ? QVariantMap() : r.front();
    };
    TDetalhesRais d = tomador ? TDetalhesRais{detalhe("RAIS_REGISTRO2_FUNC_TOMADOR_P1", true),
                                              detalhe("RAIS_REGISTRO2_FUNC_TOMADOR_P2", false),
                                              detalhe("RAIS_REGISTRO2_FUNC_TOMADOR_P3", true), QString()}
                              : TDetalhesRais{detalhe("RAIS_REGISTRO2_FUNC_NTOMADOR_P1", false),
                                              detalhe("RAIS_REGISTRO2_FUNC_NTOMADOR_P2", false),
                                              detalhe("RAIS_REGISTRO2_FUNC_NTOMADOR_P3", false), QString()};
    // the job title is read only for the refusal of an occupation code, at the contract's date
    if (!CboOficial(RaisCodigo(d.contrato.value(QStringLiteral("CBO")).toString()))) {
        const QDate fim = funcionario.value(QStringLiteral("FIM")).toDate();
        const QDate desligamento = funcionario.value(QStringLiteral("DATA_DESLIGAMENTO")).toDate();
        d.cargo = CargoFuncionario(tr, funcionario.value(QStringLiteral("ID_FUNC_SADE")).toLongLong(),
                                   desligamento.isValid() && desligamento < fim ? desligamento : fim);
    }
    return d;
}

TArquivoRais::TArquivoRais(const QDate& movimento) : m_movimento(movimento), m_prefixos(PrefixoArquivo()) {}

void TArquivoRais::registroTipo00(const QVariantMap& r, const QVariantMap& primeiro, const TOpcoesRais& o)
{
    m_sequencia = 1;
    // the layout's field is the contact person's CPF: a contact registered by a CNPJ or a CEI has
    // none, and a CNPJ cut to 11 digits would declare somebody else's
    const QString contato = RaisCodigo(t(r, "NUMRESP_RAIS"));
    const QString tipoContato = t(r, "TIPODOCRESP_RAIS").trimmed();
    if (tipoContato.isEmpty() ? contato.size() > 11 : DocumentoCadastro(tipoContato) != TDocumento::Cpf)
        throw TErroRegistro(s("Geração interrompida: Registro 0, campo CPF do contato (Contato %1): \"%2\" não é um CPF; "
                              "informe no cadastro o CPF da pessoa de contato da DIRF/RAIS.")
                                .arg(t(r, "NOME_RAIS"), contato));
    TRegistro(QStringLiteral("Registro 0"), s("Contato ") + t(r, "NOME_RAIS")).Documento("CPF do contato", TDocumento::Cpf, contato, 11);
    QStringList endereco;
    for (const char* parte : {"LOGRADOURO", "ENDERECO"})
        if (!t(r, parte).trimmed().isEmpty())
            endereco << t(r, parte);
    // the establishment's inscription is the company's field: a refusal names the company, not the responsible
    TRegistro(QStringLiteral("Registro 0"), s("Empresa ") + t(primeiro, "NOMEMP"))
        .DocumentoExigido("Inscrição do estabelecimento", documentoRais(t(primeiro, "TIPODOCEMP")), RaisCodigo(t(primeiro, "INSCEMPRESA")), 14);
    m_linhas << TRegistro(QStringLiteral("Registro 0"), s("Responsável ") + t(r, "NOM_RESP"), Largura)
                    .Strzero("Sequência", m_sequencia, 6)
                    .DocumentoExigido("Inscrição do estabelecimento", documentoRais(t(primeiro, "TIPODOCEMP")),
                               RaisCodigo(t(primeiro, "INSCEMPRESA")), 14)
                    .Fixo(QStringLiteral("00"))
                    .Fixo(QStringLiteral("0"))
                    .Fixo(QStringLiteral("1"))
                    .Documento("Inscrição do responsável", documentoRais(t(r, "TIPODOCRESP")), RaisCodigo(t(r, "NUMDOCRESP")), 14)
                    .PadR("Tipo de inscrição", t(r, "TIPODOCRESP"), 1)
                    .Limpo("Nome", t(r, "NOM_RESP"), 40)
                    .Limpo("Endereço", endereco.join(u' '), 40)
                    .PadL("Número", RaisCodigo(t(r, "NUMERO")), 6, u'0')
                    .Limpo("Complemento", t(r, "COMPLEMENTO"), 21)
                    .Limpo("Bairro", t(r, "BAIRRO"), 19)
                    .Cep("CEP", RaisCodigo(t(r, "CEP")))
                    .PadR("Município", RaisCodigo(t(r, "COD_CIDADE")), 7)
                    .Limpo("Nome do município", t(r, "NOM_CIDADE"), 30)
                    .Limpo("UF", t(r, "UF"), 2)
                    .Strzero("DDD", ddd(r), 2)
                    .Telefone("Telefone", RaisCodigo(t(r, "TELEFONE")), 8, u' ')
                    .Fixo(o.retificacao ? QStringLiteral("1") : QStringLiteral("2"))
                    .Data("Data da retificação", o.dataRetificacao, Data, u'0')
                    .Data("Data de geração do arquivo", o.dataGeracao, Data, u'0')
                    .PadR("E-mail", EmailLimpo(t(r, "E_MAIL")), 45)
                    .Limpo("Nome do contato", t(r, "NOME_RAIS"), 52)
                    .Space(20)
                    .Fixo(QStringLiteral("0550"))
                    .PadL("CPF do contato", contato, 11, u'0')
                    .Exato("CREA", o.crea, 12)
                    .Data("Nascimento do contato", r.value(QStringLiteral("DATA_NASCIMENTO")).toDate(), Data, u'0')
                    .Space(159)
                    .texto();
}

void TArquivoRais::registroTipo01NTOMADOR(const QVariantMap& estabelecimento, bool semFuncionarios)
{
    m_indiceTomador = 1;
    registroTipo01(estabelecimento, m_prefixos.front(), false, semFuncionarios);
}

void TArquivoRais::registroTipo01TOMADOR(const QVariantMap& tomador, bool semFuncionarios)
{
    if (m_indiceTomador >= m_prefixos.size())
        throw TErroRegistro(s("Geração interrompida: o estabelecimento %1 tem mais de %2 tomadores de serviço com empregados no "
                              "ano, e o arquivo comporta %2 por estabelecimento.")
                                .arg(t(tomador, "NOMEMP"))
                                .arg(m_prefixos.size() - 1));
    registroTipo01(tomador, m_prefixos.at(m_indiceTomador), true, semFuncionarios);
    ++m_indiceTomador;
}

void TArquivoRais::registroTipo01(const QVariantMap& l, const QString& prefixo, bool tomador, bool semFuncionarios)
{
    QString linha = s("Empresa ") + t(l, "NOMEMP");
    if (tomador)
        linha += s(", tomador ") + t(l, "CC_NUM_DOC");
    const QString simples = t(l, "SIMPLES").trimmed();
    const QDate encerramento = l.value(QStringLiteral("DATA_ENCERRAMENTO")).toDate();
    const bool encerrada = encerramento.isValid() && encerramento.year() <= m_movimento.year();
    const QString sindicato = t(l, "NUM_DOC_SIND").trimmed();
    const bool filiada = t(l, "EMPRESA_FILIADA_SINDICATO") == u"S";
    const QString zeros14(14, u'0');
    // the contributions are declared only to a union with a CNPJ; the CNPJ beside the union, the
    // assistential and the confederative ones only when the company is affiliated to it
    const auto contribuicao = [&](TRegistro& r, const char* campo, const char* coluna) -> TRegistro& {
        return sindicato.isEmpty() ? r.Fixo(QStringLiteral("000000000"))
                                   : r.Valor(campo, valor(l, coluna), 9, TArredondamento::Trunca);
    };
    const auto cnpjFiliada = [&](TRegistro& r) -> TRegistro& {
        return filiada ? r.Documento("CNPJ do sindicato", TDocumento::Cnpj, sindicato, 14) : r.Fixo(zeros14);
    };
    const auto codigoOpcional = [&](TRegistro& r, const char* campo, const char* coluna, int largura) -> TRegistro& {
        return t(l, coluna).isEmpty() ? r.Space(largura) : r.Exato(campo, t(l, coluna), largura);
    };

    ++m_sequencia;
    TRegistro r(QStringLiteral("Registro 1"), linha, Largura);
    r.Strzero("Sequência", m_sequencia, 6)
        .DocumentoExigido("Inscrição", documentoRais(t(l, "TIPODOCEMP")), t(l, "NUMDOCEMP").trimmed(), 14)
        .Fixo(prefixo)
        .Fixo(QStringLiteral("1"))
        .Limpo("Razão social", t(l, "NOMEMP"), 52)
        // the program requires the establishment's street and district
        .EnderecoExigido("Endereço", t(l, "ENDERECO"))
        .EnderecoExigido("Bairro", t(l, "BAIRRO"))
        .Limpo("Endereço", t(l, "ENDERECO"), 40)
        // cut to its field first, so "1 234567" gives "001234"
        .PadL("Número", SubstStr(PadR(Frxodexporttxt::Remove(t(l, "NUMERO")), 6), QStringLiteral(" "), QString()), 6, u'0')
        .Limpo("Complemento", t(l, "COMPLEMENTO"), 21)
        .Limpo("Bairro", t(l, "BAIRRO"), 19)
        .Cep("CEP", RaisCodigo(t(l, "CEP")))
        .Exato("COD_CIDADE", RaisCodigo(t(l, "COD_CIDADE")), 7)
        .Limpo("Nome do município", t(l, "NOM_CIDADE"), 30)
        .Exato("UF", TextoLimpo(t(l, "UF")), 2)
        .Strzero("DDD", ddd(l), 2)
        .Telefone("Telefone", RaisCodigo(t(l, "TELEFONE")), 8, u' ')
        .PadR("E-mail", EmailLimpo(t(l, "E_MAIL")), 45);
    // the establishment's activity is required by the program, as by the SEFIP, the GRRF and the CAGED
    r.Exigido("CNAE", t(l, "COD_CNAE")).Exato("COD_CNAE", t(l, "COD_CNAE"), 7);
    codigoOpcional(r, "COD_NAT_JUR", "COD_NAT_JUR", 4)
        .PadL("RAIS_QT_SOCIOS", SubstStr(t(l, "RAIS_QT_SOCIOS"), QStringLiteral(" "), QString()), 2, u'0')
        .Strzero("RAIS_MES_DATABASE", n(l, "RAIS_MES_DATABASE"), 2)
        .Exato("TIPODOCEMP", t(l, "TIPODOCEMP"), 1)
        .Fixo(semFuncionarios ? QStringLiteral("1") : QStringLiteral("0"))
        .Fixo(QStringLiteral("00"));
    if (tomador)
        r.PadL("CC_NUM_DOC", t(l, "CC_NUM_DOC").trimmed(), 12, u'0');
    else
        r.Fixo(QStringLiteral("000000000000"));
    r.Fixo(QString::number(AnoBaseRais))
        .Fixo(ProcuraTexto(QStringLiteral("0-4-5"), simples) ? QStringLiteral("3")
              : simples == u"1"                              ? QStringLiteral("1")
                                                             : QStringLiteral("2"))
        .Fixo(ProcuraTexto(QStringLiteral("1-2-3-6"), simples) ? QStringLiteral("1") : QStringLiteral("2"))
        .Fixo(t(l, "RAIS_PAT") == u"S" ? QStringLiteral("1") : QStringLiteral("2"))
        .Strzero("MENOR5SM", n(l, "MENOR5SM"), 6)
        .Strzero("MAIOR5SM", n(l, "MAIOR5SM"), 6)
        .Strzero("SERVICO_PROPRIO", n(l, "SERVICO_PROPRIO"), 3)
        .Strzero("ADM_COZINHA", n(l, "ADM_COZINHA"), 3)
        .Strzero("REFEICOES_CONVENIO", n(l, "REFEICOES_CONVENIO"), 3)
        .Strzero("REFEICOES_TRANSP", n(l, "REFEICOES_TRANSP"), 3)
        .Strzero("CESTA_ALIMENTOS", n(l, "CESTA_ALIMENTOS"), 3)
        .Strzero("ALIM_CONVENIO", n(l, "ALIM_CONVENIO"), 3)
        .Fixo(encerrada ? QStringLiteral("1") : QStringLiteral("2"))
        .Data("Data de encerramento", encerrada ? encerramento : QDate(), Data, u'0')
        .Documento("CNPJ do sindicato", TDocumento::Cnpj, sindicato, 14);
    contribuicao(r, "ASSOCIATIVA", "ASSOCIATIVA");
    cnpjFiliada(r);
    contribuicao(r, "VALOR_CONTRIB", "VALOR_CONTRIB");
    cnpjFiliada(r);
    contribuicao(r, "ASSISTENCIAL", "ASSISTENCIAL");
    cnpjFiliada(r);
    contribuicao(r, "CONFEDERATIVA", "CONFEDERATIVA")
        .Fixo(semFuncionarios ? QStringLiteral("2") : QStringLiteral("1"))
        .Fixo(RaisCodigo(t(l, "OUT_ESTABELEC")) == u"0" ? QStringLiteral("2") : QStringLiteral("1"))
        .Documento("CNPJ_CENTRA", TDocumento::Cnpj, Frxodexporttxt::Remove(t(l, "CNPJ_CENTRA")), 14)
        .Fixo(filiada ? QStringLiteral("1") : QStringLiteral("2"))
        .Space(89)
        .Space(12);
    m_linhas << r.texto();
    ++m_registros1;
    m_ultimaInscricao = inscricaoRais(t(l, "NUMDOCEMP"));
    m_ultimoPrefixo = prefixo;
}

void TArquivoRais::registroTipo02(const std::function<QString(int sequencia, const QString& prefixo)>& monta)
{
    ++m_sequencia;
    m_linhas << monta(m_sequencia, m_ultimoPrefixo);
    ++m_registros2;
}

void TArquivoRais::registroTipo02(const QVariantMap& f, const TDetalhesRais& d)
{
    const QVariantMap& p1 = d.movimento;
    const QVariantMap& p2 = d.afastamentos;
    const QVariantMap& p3 = d.contrato;
    const QString ddmm = QStringLiteral("ddMM");
    const QDate desligamento = f.value(QStringLiteral("DATA_DESLIGAMENTO")).toDate();
    const bool desligadoNoAno = desligamento.isValid() && desligamento.year() == m_movimento.year();
    const QString causa = t(f, "RAISTIPODESLIGAMENTO").trimmed();
    // only a registered "yes" is declared: an empty disability code or union affiliation says no,
    // as the affiliation already does for the associative contribution
    const QString deficiencia = RaisCodigo(t(f, "DEFICIENCIA"));
    const bool deficiente = !deficiencia.isEmpty() && deficiencia != u"0";
    const bool filiado = t(f, "FUNCIONARIO_FILIADA_SINDICATO") == u"S";
    const QString sindicato = RaisCodigo(t(p3, "NUM_DOC_SINDICATO"));
    // readings of hours and the weekly journey go by their whole part (44,00 gives 44)
    const auto inteiro = [](const QVariantMap& l, const QString& coluna) {
        return l.value(coluna).value<vcl::Currency>().raw() / vcl::Currency::Scale;
    };

    registroTipo02([&](int sequencia, const QString& prefixo) {
        TRegistro r(QStringLiteral("Registro 2"), NomeFuncionario(t(f, "CODIGO"), t(f, "NOMEEMPREGADO")), Largura);
        r.Strzero("Sequência", sequencia, 6)
            .PadL("Inscrição", inscricaoRais(t(f, "INSCEMPRESA")), 14, u'0')
            .Fixo(prefixo)
            .Fixo(QStringLiteral("2"))
            .DocumentoExigido("PIS", TDocumento::Pis, RaisCodigo(t(f, "PIS")), 11)
            .Limpo("Nome", t(f, "NOMEEMPREGADO"), 52)
            .Data("Data de nascimento", f.value(QStringLiteral("DATA_NASCIMENTO")).toDate(), Data)
            .PadL("NACIONALIDADE", RaisCodigo(t(f, "NACIONALIDADE")), 2)
            .PadL("ANO_CHEGADA_BRASIL", RaisCodigo(t(f, "ANO_CHEGADA_BRASIL")), 4, u'0')
            .PadL("GRAU_INSTRUCAO", RaisCodigo(t(f, "GRAU_INSTRUCAO")), 2);
        r.DocumentoExigido("CPF", TDocumento::Cpf, RaisCodigo(t(f, "DOCUMENTO")), 11, u' ');
        r.Numero("Carteira de trabalho", RaisCodigo(t(f, "NUMERO_CARTEIRA")), 8)
            .Numero("Série da carteira", RaisCodigo(t(f, "SERIE_CARTEIRA")), 5)
            .Data("Data de admissão", f.value(QStringLiteral("DATA_ADMISSAO")).toDate(), Data)
            .Contrato(f.value(QStringLiteral("DATA_ADMISSAO")).toDate(), desligamento)
            // the file reads the apprentice by his bond, 55
            .Idade(f.value(QStringLiteral("DATA_NASCIMENTO")).toDate(), f.value(QStringLiteral("DATA_ADMISSAO")).toDate(),
                   TContratoAprendiz{s("Vínculo"), RaisCodigo(t(f, "VINCULO")), QStringLiteral("55"), CodigoDeficiencia(deficiencia),
                                     DeclaradoAte(FimAnoRais(m_movimento), desligamento)})
            .PadL("RAIS_TIPO_ADM", RaisCodigo(t(f, "RAIS_TIPO_ADM")), 1)
            .Salario("SALARIOCONTRATUAL", valor(p3, "SALARIOCONTRATUAL"))
            .Valor("SALARIOCONTRATUAL", valor(p3, "SALARIOCONTRATUAL"), 9, TArredondamento::Trunca)
            .PadL("TIPOSALARIOCONTRATUAL", RaisCodigo(t(p3, "TIPOSALARIOCONTRATUAL")), 1)
            .PadL("JORNADA_SEMANAL",
                  f.value(QStringLiteral("JORNADA_SEMANAL")).isNull()
                      ? QString()
                      : QString::number(inteiro(f, QStringLiteral("JORNADA_SEMANAL"))),
                  2)
            .Cbo("CBO", RaisCodigo(t(p3, "CBO")), [&] { return d.cargo; })
            .PadL("VINCULO", RaisCodigo(t(f, "VINCULO")), 2);
        if (desligadoNoAno && !causa.isEmpty())
            r.Exato("RAISTIPODESLIGAMENTO", causa, 2);
        else
            r.Fixo(QStringLiteral("00"));
        r.Data("Data de desligamento", desligadoNoAno ? desligamento : QDate(), ddmm, u'0');
        // a refusal names the month, not the procedure's column
        for (int mes = 1; mes <= 12; ++mes) {
            const QByteArray coluna = QStringLiteral("MES%1_4600").arg(mes, 2, 10, QChar(u'0')).toLatin1();
            const QByteArray campo = (s("Remuneração de ") + MesPorExtenso(mes)).toUtf8();
            r.Valor(campo.constData(), valor(p1, coluna.constData()), 9, TArredondamento::Trunca);
        }
        for (const auto& [parcela, mes, nomeParcela] :
             {std::tuple{"PRIMEIRA_PARCELA13SALARIO", "MES_PRIMEIRA_PARCELA13SALARIO", "Primeira parcela do 13º salário"},
              std::tuple{"SEGUNDA_PARCELA13SALARIO", "MES_SEGUNDA_PARCELA13SALARIO", "Segunda parcela do 13º salário"}}) {
            r.Valor(nomeParcela, valor(p1, parcela), 9, TArredondamento::Trunca);
            const QDate data = p1.value(QString::fromLatin1(mes)).toDate();
            r.Strzero(mes, inteiro(p1, QString::fromLatin1(parcela)) == 0 || !data.isValid() ? 0 : data.month(), 2);
        }
        r.PadL("RACA_COR", RaisCodigo(t(f, "RACA_COR")), 1)
            .Fixo(deficiente ? QStringLiteral("1") : QStringLiteral("2"))
            .PadL("DEFICIENCIA", deficiencia, 1)
            .Fixo(t(f, "ALVARA") == u"N" ? QStringLiteral("2") : QStringLiteral("1"))
            .Valor("MES_3750", valor(p1, "MES_3750"), 9, TArredondamento::Trunca)
            .Fixo(t(f, "SEXO") == u"F" ? QStringLiteral("2") : QStringLiteral("1"));
        for (const auto& [codigo, saida, retorno] :
             {std::tuple{"PRIMEIRO_COD_AFAST_RAIS", "PRIMEIRA_DATA_AFASTAMENTO", "PRIMEIRA_DATA_RETORNO"},
              std::tuple{"SEGUNDO_COD_AFAST_RAIS", "SEGUNDA_DATA_AFASTAMENTO", "SEGUNDA_DATA_RETORNO"},
              std::tuple{"TERCEIRO_COD_AFAST_RAIS", "TERCEIRA_DATA_AFASTAMENTO", "TERCEIRA_DATA_RETORNO"}})
            r.PadL(codigo, RaisCodigo(t(p2, codigo)), 2, u'0')
                .Data(saida, p2.value(QString::fromLatin1(saida)).toDate(), ddmm, u'0')
                .Data(retorno, p2.value(QString::fromLatin1(retorno)).toDate(), ddmm, u'0');
        r.Strzero("TOTAL_DIAS_AFASTADO", n(p2, "TOTAL_DIAS_AFASTADO"), 3)
            .Valor("MES_1600", valor(p1, "MES_1600"), 8, TArredondamento::Trunca)
            .Fixo(QStringLiteral("00000000" "00" "00000000" "00" "00000000" "00" "00000000"));
        if (filiado)
            r.Documento("NUM_DOC_SINDICATO", TDocumento::Cnpj, sindicato, 14).Valor("MES_1350", valor(p1, "MES_1350"), 8, TArredondamento::Trunca);
        else
            r.Fixo(QString(22, u'0'));
        r.Fixo(QString(22, u'0'));
        for (const char* contribuicao : {"MES_1200", "MES_1250", "MES_1300"})
            r.Documento("NUM_DOC_SINDICATO", TDocumento::Cnpj, sindicato, 14).Valor(contribuicao, valor(p1, contribuicao), 8, TArredondamento::Trunca);
        r.Fixo(QStringLiteral("0000000"));
        for (int mes = 1; mes <= 12; ++mes) {
            const QString coluna = QStringLiteral("REFERENCIA%1_1400").arg(mes, 2, 10, QChar(u'0'));
            r.Strzero(coluna.toLatin1().constData(), inteiro(p1, coluna), 3);
        }
        return r.Fixo(filiado ? QStringLiteral("1") : QStringLiteral("2")).Space(12).texto();
    });
}

void TArquivoRais::registroTipo09()
{
    // without an establishment the closing record would name none: nothing is declared
    if (m_registros1 == 0)
        throw TErroRegistro(nenhumEstabelecimento());
    ++m_sequencia;
    m_linhas << TRegistro(QStringLiteral("Registro 9"), s("Encerramento"), Largura)
                    .Strzero("Sequência", m_sequencia, 6)
                    .PadL("Inscrição", m_ultimaInscricao.trimmed(), 14, u'0')
                    .Fixo(m_ultimoPrefixo)
                    .Fixo(QStringLiteral("9"))
                    .Strzero("Registros 1", m_registros1, 6)
                    .Strzero("Registros 2", m_registros2, 6)
                    .Space(515)
                    .texto();
}
