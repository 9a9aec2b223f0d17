#include "febraban/UnitArquivoFebraban.h"

#include "base/UnitCadastroDoArquivo.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <set>

#include "db/FbDatabase.h"
#include "helpers/UnitFuncoes.h"

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

QString nomeRegistro(int tipo, const QString& segmento)
{
    QString nome = QStringLiteral("registro %1").arg(tipo);
    if (!segmento.trimmed().isEmpty())
        nome += QStringLiteral(" (segmento %1)").arg(segmento);
    return nome;
}

[[noreturn]] void recusaLayout(const TLayoutFebraban& l, int tipo, const QString& segmento, const QString& motivo)
{
    throw TErroRegistro(QStringLiteral("Layout %1, %2: %3").arg(l.codigo, nomeRegistro(tipo, segmento), motivo));
}

// The amount with a point and two decimals, its whole part zero-filled so that the text takes the
// field's width once the point is dropped (semPonto) or kept; never the locale's separator, which
// would change the file from one machine to the next.
QString Dinheiro(vcl::Currency valor, int tamanho, bool semPonto)
{
    const qint64 centavos = Centavos(valor, TArredondamento::Arredonda);
    const qint64 inteiro = (centavos < 0 ? -centavos : centavos) / 100;
    const int digitos = std::max(1, tamanho - (semPonto ? 2 : 3));
    return (centavos < 0 ? QStringLiteral("-") : QString())
           + QString::number(inteiro).rightJustified(digitos, u'0') + u'.'
           + QString::number((centavos < 0 ? -centavos : centavos) % 100).rightJustified(2, u'0');
}

QString SemSeparadores(QString texto, const char* separadores)
{
    for (const char* c = separadores; *c; ++c)
        texto.remove(QChar::fromLatin1(*c));
    return texto;
}

QString Esquerda(const QString& t, int n) { return t.left(n); }
QString Direita(const QString& t, int n) { return t.right(n); }

bool numerico(int conteudo)
{
    using C = TConteudos;
    switch (TConteudos(conteudo)) {
    case C::PARAM_SEQ_ARQUIVO:
    case C::FAVORECIDO_VALOR_CREDITO:
    case C::CONTADOR_SEQ_REG_NO_LOTE:
    case C::CONTADOR_QUANT_REG_DO_LOTE:
    case C::CONTADOR_SOMA_VALORES_DEB_CRED:
    case C::CONTADOR_SOMA_QUANT_MOEDAS:
    case C::CONTADOR_QUANT_LOTES_DO_ARQUIVO:
    case C::CONTADOR_QUANT_REG_DO_ARQUIVO:
        return true;
    default:
        return false;
    }
}

}  // namespace

void ConfereLayoutFebraban(const TLayoutFebraban& l)
{
    // the end of each kind's last field, to compare the kinds with each other
    std::map<std::pair<int, QString>, int> fins;
    const TCampoFebraban* anterior = nullptr;
    for (const TCampoFebraban& c : l.campos) {
        if (anterior && (anterior->tipo != c.tipo || anterior->segmento != c.segmento))
            anterior = nullptr;
        if (c.posicao < 1 || c.tamanho < 1)
            recusaLayout(l, c.tipo, c.segmento,
                         s("o campo da posição %1 tem tamanho %2.").arg(c.posicao).arg(c.tamanho));
        if ((c.alinhamento == QLatin1String("E") || c.alinhamento == QLatin1String("D")) && !c.preenchimento)
            recusaLayout(l, c.tipo, c.segmento,
                         s("o campo da posição %1 não tem caractere de preenchimento.").arg(c.posicao));
        if (anterior && c.posicao <= anterior->posicao + anterior->tamanho - 1)
            recusaLayout(l, c.tipo, c.segmento,
                         s("o campo da posição %1 sobrepõe o anterior, que vai da posição %2 à %3.")
                             .arg(c.posicao)
                             .arg(anterior->posicao)
                             .arg(anterior->posicao + anterior->tamanho - 1));
        fins[{c.tipo, c.segmento}] = c.posicao + c.tamanho - 1;
        anterior = &c;
    }
    int largura = 0;
    for (const auto& [chave, fim] : fins)
        largura = std::max(largura, fim);
    for (const auto& [chave, fim] : fins)
        if (fim != largura)
            recusaLayout(l, chave.first, chave.second,
                         s("o registro termina na posição %1, e os demais na %2.").arg(fim).arg(largura));
}

std::optional<TLayoutFebraban> LeLayoutFebraban(vcl::Transaction& tr, qint64 idLayout)
{
    vcl::Query q(tr, QStringLiteral("select lay.codigo as layout_codigo, lay.nome as layout_nome,"
                                    " lay.gerar_holerite as layout_gerarholerite, bco.codigo as banco_codigo"
                                    " from fp_febraban_layouts lay join ge_bancos bco on lay.id_banco = bco.id"
                                    " where lay.id = :id_layout"));
    q.setParam(QStringLiteral("id_layout"), idLayout);
    q.open();
    if (!q.next())
        return std::nullopt;
    TLayoutFebraban l;
    l.id = idLayout;
    l.codigo = q.asString(QStringLiteral("LAYOUT_CODIGO"));
    l.nome = q.asString(QStringLiteral("LAYOUT_NOME"));
    l.comHolerite = q.asString(QStringLiteral("LAYOUT_GERARHOLERITE")) == QLatin1String("S");
    l.codBanco = q.asString(QStringLiteral("BANCO_CODIGO"));

    vcl::Query r(tr, QStringLiteral("select reg.*, cpo.conteudo, cpo.sequencia from fp_febraban_registros reg"
                                    " join fp_febraban_campos cpo on reg.id_campo = cpo.id"
                                    " where reg.id_layout = :id_layout"
                                    " order by reg.tipo_de_registro, reg.segmento_de_registro, reg.posicao_inicial"));
    r.setParam(QStringLiteral("id_layout"), idLayout);
    r.open();
    while (r.next()) {
        TCampoFebraban c;
        c.tipo = int(r.asInt64(QStringLiteral("TIPO_DE_REGISTRO")));
        c.segmento = r.asString(QStringLiteral("SEGMENTO_DE_REGISTRO")).trimmed();
        c.posicao = int(r.asInt64(QStringLiteral("POSICAO_INICIAL")));
        c.tamanho = int(r.asInt64(QStringLiteral("TAMANHO_DO_CAMPO")));
        c.conteudo = int(r.asInt64(QStringLiteral("SEQUENCIA")));
        c.descricao = r.asString(QStringLiteral("CONTEUDO"));
        c.valor = r.asString(QStringLiteral("VALOR_DO_CAMPO"));
        c.comentario = r.asString(QStringLiteral("COMENTARIO"));
        c.alinhamento = r.asString(QStringLiteral("ALINHAMENTO"));
        // a blank fill reads as an empty CHAR; only a null is none
        if (!r.isNull(QStringLiteral("CARACTER_PREENCHIMENTO"))) {
            const QString p = r.asString(QStringLiteral("CARACTER_PREENCHIMENTO"));
            c.preenchimento = p.isEmpty() ? QChar(u' ') : p.front();
        }
        c.semPonto = r.asString(QStringLiteral("SEM_PONTO")) == QLatin1String("S");
        l.campos.push_back(std::move(c));
    }
    ConfereLayoutFebraban(l);
    return l;
}

std::optional<QVariantMap> LeEmpresaFebraban(vcl::Transaction& tr, qint64 idEmpresa, qint64 idLayout)
{
    vcl::Query q(tr, QStringLiteral(
                         "select emp.codigo, emp.nome_red, emp.tipo_doc, emp.num_doc, lgr.abreviatura, emp.endereco, emp.numero,"
                         " emp.complemento, emp.bairro, cid.nome as cidade, uf.sigla as uf, emp.cep,"
                         " bco.codigo as banco_codigo, bco.nome as banco_nome, age.codigo as agencia_codigo,"
                         " age.descricao as agencia_nome, cta.numero_conta, cta.digito_conta, cta.cod_operacao,"
                         " cta.cod_convenio"
                         " from ge_empresas emp"
                         " left join ge_logradouro lgr on lgr.id = emp.id_logradouro"
                         " left join ge_cidades cid on cid.id = emp.id_cidade"
                         " left join ge_uf uf on uf.id = cid.id_uf"
                         " join fp_empresas_contas cta on cta.id_empresa = emp.id"
                         " join ge_agencias age on age.id = cta.id_agencia"
                         " join ge_bancos bco on bco.id = age.id_banco"
                         " join fp_febraban_layouts lay on bco.id = lay.id_banco"
                         " where emp.id = :id_empresa and lay.id = :id_layout"
                         " order by cta.id"));
    q.setParam(QStringLiteral("id_empresa"), idEmpresa);
    q.setParam(QStringLiteral("id_layout"), idLayout);
    q.open();
    if (!q.next())
        return std::nullopt;
    return LinhaAtual(q);
}

TArquivoFebraban::TArquivoFebraban(const TLayoutFebraban& layout, QVariantMap empresa, qint64 seqArquivo,
                                   QDate credito, QDateTime agora)
    : m_layout(layout), m_empresa(std::move(empresa)), m_seqArquivo(seqArquivo), m_credito(credito),
      m_agora(std::move(agora))
{
    for (const TCampoFebraban& c : layout.campos)
        m_largura = std::max(m_largura, c.posicao + c.tamanho - 1);
}

QString TArquivoFebraban::tipoInscricao(const TCampoFebraban& c) const
{
    const TDocumento tipo = DocumentoCadastro(m_empresa.value(QStringLiteral("TIPO_DOC")).toString());
    if (tipo == TDocumento::Cnpj)
        return QStringLiteral("2");
    if (tipo != TDocumento::Cei)
        return QStringLiteral("1");
    // Febraban's CNAB 240 codes any other inscription 9 ("outros"); a layout of its own width
    // codes CPF and CNPJ alone, and a CEI coded 1 would be read as a CPF
    if (m_largura == 240)
        return QStringLiteral("9");
    throw TErroRegistro(QStringLiteral("%1, campo Tipo de inscrição (Empresa %2 - %3): o layout %4 codifica só o CPF (1) e o CNPJ (2); "
                                       "informe no cadastro da empresa o CNPJ ou o CPF que o banco conhece.")
                            .arg(nomeRegistro(c.tipo, c.segmento), m_empresa.value(QStringLiteral("CODIGO")).toString().trimmed(),
                                 m_empresa.value(QStringLiteral("NOME_RED")).toString().trimmed(), m_layout.codigo));
}

QString TArquivoFebraban::valor(const TCampoFebraban& c, const QVariantMap& f) const
{
    auto emp = [this](const char* coluna) { return m_empresa.value(QString::fromLatin1(coluna)).toString(); };
    auto fav = [&f](const char* coluna) { return f.value(QString::fromLatin1(coluna)).toString(); };
    auto zeros = [&c](qint64 n) { return QString::number(n).rightJustified(c.tamanho, u'0'); };
    // free text goes as the layout asks: upper case, without accents or special characters
    auto texto = [](const QString& t) { return TextoLimpo(t); };
    const QString enderecoSemNumero = emp("ABREVIATURA").trimmed() + u' ' + emp("ENDERECO").trimmed();
    const QString numero = emp("NUMERO").trimmed();
    // the bank takes the CEP's 8 digits: a shorter one would be cut or padded into another CEP
    const auto cep = [&] {
        return TRegistro(nomeRegistro(c.tipo, c.segmento), QStringLiteral("Empresa %1 - %2").arg(emp("CODIGO").trimmed(), emp("NOME_RED").trimmed()))
            .Cep("CEP", emp("CEP"))
            .texto();
    };
    // branch codes: four digits of the branch, then its check digit
    const QString agenciaEmpresa = PadR(emp("AGENCIA_CODIGO"), 5);
    const QString agenciaFavorecido = PadR(fav("AGENCIA_CODIGO"), 5);

    using C = TConteudos;
    switch (C(c.conteudo)) {
    case C::CONSTANTE: return c.valor;
    case C::EMPRESA_NOME: return texto(emp("NOME_RED"));
    case C::EMPRESA_TPDOC_1_CPF: return tipoInscricao(c);
    case C::EMPRESA_NUMDOC:
        // the bank checks the payer's inscription as the government programs do, and reads its digits
        TRegistro(nomeRegistro(c.tipo, c.segmento), QStringLiteral("Empresa %1 - %2").arg(emp("CODIGO").trimmed(), emp("NOME_RED").trimmed()))
            .DocumentoExigido("Inscrição da empresa", DocumentoCadastro(emp("TIPO_DOC")), emp("NUM_DOC").trimmed(), 14);
        return ChaveDocumento(DocumentoCadastro(emp("TIPO_DOC")), emp("NUM_DOC"));
    case C::EMPRESA_LOGRADOURO: return texto(emp("ABREVIATURA").trimmed());
    case C::EMPRESA_ENDERECO_SEM_NUM: return texto(enderecoSemNumero);
    case C::EMPRESA_ENDERECO_NUM: return texto(numero);
    case C::EMPRESA_ENDERECO_COM_NUM: return texto(enderecoSemNumero + u' ' + numero);
    case C::EMPRESA_ENDERECO_COMPLEMENTO: return texto(emp("COMPLEMENTO"));
    case C::EMPRESA_BAIRRO: return texto(emp("BAIRRO"));
    case C::EMPRESA_CIDADE: return texto(emp("CIDADE"));
    case C::EMPRESA_UF: return texto(emp("UF"));
    case C::EMPRESA_ENDERECO_CEP1: return Esquerda(cep(), 5);
    case C::EMPRESA_ENDERECO_CEP2: return Direita(cep(), 3);
    case C::EMPRESA_ENDERECO_CEP_COMPLETO: return cep();
    case C::EMP_CONTAS_CODINSFIN: return emp("BANCO_CODIGO");
    case C::EMP_CONTAS_NOME_BANCO: return texto(emp("BANCO_NOME"));
    case C::EMP_CONTAS_AGENCIA_NUM: return Esquerda(agenciaEmpresa, 4);
    case C::EMP_CONTAS_AGENCIA_DV: return Direita(agenciaEmpresa, 1);
    case C::EMP_CONTAS_AGENCIA_NOME: return texto(emp("AGENCIA_NOME"));
    case C::EMP_CONTAS_CONTA_NUM: return emp("NUMERO_CONTA").trimmed();
    case C::EMP_CONTAS_CONTA_DV1: return Esquerda(emp("DIGITO_CONTA"), 1);
    case C::EMP_CONTAS_CONTA_DV2: return Direita(emp("DIGITO_CONTA"), 1);
    case C::EMP_CONTAS_COD_OPER: return emp("COD_OPERACAO");
    case C::EMP_CONTAS_COD_CONVENIO: return emp("COD_CONVENIO");
    case C::PARAM_SEQ_ARQUIVO: return QString::number(m_seqArquivo).rightJustified(8, u'0');
    case C::PARAM_DATA_CREDITO: return m_credito.toString(QStringLiteral("ddMMyyyy"));
    case C::DATA_HOJE: return m_agora.date().toString(QStringLiteral("ddMMyyyy"));
    case C::HORA_ATUAL: return m_agora.time().toString(QStringLiteral("HHmmss"));
    case C::FAVORECIDO_CODIGO_EMPREGADO: return fav("CODIGO");
    case C::FAVORECIDO_BANCO_CODIGO: return fav("BANCO_CODIGO");
    case C::FAVORECIDO_AGENCIA_NUM: return Esquerda(agenciaFavorecido, 4);
    case C::FAVORECIDO_AGENCIA_DV: return Direita(agenciaFavorecido, 1);
    case C::FAVORECIDO_CONTA_NUM: return SemSeparadores(fav("CONTA_PAGAMENTO"), "/-.,");
    case C::FAVORECIDO_CONTA_DV1: return Esquerda(fav("DIGITO_CONTA"), 1);
    case C::FAVORECIDO_CONTA_DV2: return Direita(fav("DIGITO_CONTA"), 1);
    case C::FAVORECIDO_NOME: return texto(fav("NOME_RED"));
    case C::FAVORECIDO_VALOR_CREDITO:
        return Dinheiro(f.value(QStringLiteral("VALOR")).value<vcl::Currency>(), c.tamanho, c.semPonto);
    case C::ESPECIFICO_BRADESCO_RAZAO_CONTA: {
        const QString tipo = fav("TIPO_CONTA_PAGAMENTO");
        return tipo == QLatin1String("C")   ? QStringLiteral("07050")
               : tipo == QLatin1String("S") ? QStringLiteral("07380")
               : tipo == QLatin1String("P") ? QStringLiteral("10510")
                                            : QStringLiteral("00000");
    }
    case C::CONTADOR_SEQ_REG_NO_LOTE: return zeros(iSeqRegNoLote);
    case C::CONTADOR_QUANT_REG_DO_LOTE: return zeros(iQuantRegDoLote);
    case C::CONTADOR_SOMA_VALORES_DEB_CRED: return Dinheiro(SomaValoresDebCre, c.tamanho, c.semPonto);
    case C::CONTADOR_SOMA_QUANT_MOEDAS: return zeros(iSomaQuantMoedas);
    case C::CONTADOR_QUANT_LOTES_DO_ARQUIVO: return zeros(iQuantLotesDoArq);
    case C::CONTADOR_QUANT_REG_DO_ARQUIVO: return zeros(iQuantRegDoArq);
    }
    return u'\'' + c.descricao + u'\'';
}

void TArquivoFebraban::Registro(int tipo, const QVariantMap& favorecido)
{
    const QString segmento = tipo == Detalhe ? QStringLiteral("A") : QString();
    std::vector<const TCampoFebraban*> campos;
    for (const TCampoFebraban& c : m_layout.campos)
        if (c.tipo == tipo && c.segmento == segmento)
            campos.push_back(&c);
    if (campos.empty())
        return;

    if (tipo == HeaderLote)
        ++iQuantLotesDoArq;
    // the batch's own header and trailer are records of the batch too
    if (tipo == HeaderLote || tipo == Detalhe || tipo == TrailerLote)
        ++iQuantRegDoLote;
    if (tipo == Detalhe) {
        ++iSeqRegNoLote;
        ++m_detalhes;
        SomaValoresDebCre += favorecido.value(QStringLiteral("VALOR")).value<vcl::Currency>();
    }
    ++iQuantRegDoArq;

    const QString linha = tipo == Detalhe
                              ? s("Funcionário %1 - %2").arg(favorecido.value(QStringLiteral("CODIGO")).toString(),
                                                              favorecido.value(QStringLiteral("NOME_RED")).toString())
                              : s("Layout %1").arg(m_layout.codigo);
    TRegistro r(s("Registro %1").arg(tipo) + (segmento.isEmpty() ? QString() : s(" segmento ") + segmento), linha,
                m_largura);
    int coluna = 0;
    for (const TCampoFebraban* c : campos) {
        QString v = valor(*c, favorecido);
        if (c->semPonto)
            v = SemSeparadores(v, ".,");
        const QByteArray nome =
            (QString::number(c->posicao) + (c->comentario.isEmpty() ? QString() : s(" ") + c->comentario)).toUtf8();
        if (coluna < c->posicao - 1) {
            r.Space(c->posicao - 1 - coluna);
            coluna = c->posicao - 1;
        }
        const QChar preenche = c->preenchimento.value_or(u' ');
        if (numerico(c->conteudo) || c->alinhamento == QLatin1String("D")) {
            // aligned right: the fill on its left may give way, a digit or letter never does
            while (v.size() > c->tamanho && v.front() == preenche)
                v.remove(0, 1);
            if (c->alinhamento == QLatin1String("D"))
                r.PadL(nome.constData(), v, c->tamanho, preenche);
            else if (v.size() > c->tamanho)
                r.PadL(nome.constData(), v, c->tamanho, preenche);  // refuses: a number is never cut
            else
                r.PadR(nome.constData(), v, c->tamanho, c->alinhamento == QLatin1String("E") ? preenche : QChar(u' '));
        } else {
            r.PadR(nome.constData(), v, c->tamanho, c->alinhamento == QLatin1String("E") ? preenche : QChar(u' '));
        }
        coluna += c->tamanho;
    }
    m_linhas << r.texto();
}

namespace {

QString nomeTipoConta(const QString& tipo)
{
    if (tipo == QLatin1String("C"))
        return s("corrente");
    if (tipo == QLatin1String("S"))
        return s("salário");
    if (tipo == QLatin1String("P"))
        return s("poupança");
    return tipo;
}

}  // namespace

QStringList ConfereLimitePagamentos(const std::vector<TPagamentoFebraban>& pagamentos, const TSalariosEmpresaFebraban& salarios)
{
    const vcl::Currency folha = salarios.soma * LimitePagamentoFolha;
    QStringList alem, acima;
    for (const TPagamentoFebraban& p : pagamentos) {
        if (salarios.soma > vcl::Currency() && p.valor > folha) {
            alem << s("Funcionário %1: %2").arg(p.pessoa, p.valor.toBrazilian());
            continue;
        }
        const vcl::Currency outros = p.salario == salarios.maior ? salarios.segundo : salarios.maior;
        const bool proprio = p.salario > vcl::Currency() && SalarioDeclaravel(p.salario, outros);
        const vcl::Currency base = proprio ? p.salario : p.salario > vcl::Currency() ? outros : salarios.maior;
        const vcl::Currency limite = base * LimitePagamentoSalario;
        if (p.valor > limite)
            acima << s("Funcionário %1: %2 (%3 %4; limite %5)")
                         .arg(p.pessoa, p.valor.toBrazilian(),
                              proprio                         ? s("salário")
                              : p.salario > vcl::Currency() ? s("salário %1, que nenhum arquivo declara ou muito acima dos "
                                                                  "outros da empresa; o maior dos outros")
                                                                    .arg(p.salario.toBrazilian())
                                                            : s("sem salário; o maior da empresa"),
                              base.toBrazilian(), limite.toBrazilian());
    }
    if (!alem.isEmpty())
        throw TErroRegistro(s("Geração interrompida: pagamento acima de %1 vezes a soma dos salários contratuais da empresa "
                              "(%2), o limite de R$ %3 que nenhuma folha dela alcança; confira o cálculo e os valores "
                              "lançados.\n%4")
                                .arg(LimitePagamentoFolha)
                                .arg(salarios.soma.toBrazilian(), folha.toBrazilian(), alem.join(u'\n')));
    return acima;
}

void TSalariosEmpresaFebraban::Soma(vcl::Currency salario)
{
    soma += salario;
    if (salario > maior) {
        segundo = maior;
        maior = salario;
    } else if (salario > segundo) {
        segundo = salario;
    }
}

bool SalarioDeclaravel(vcl::Currency salario, vcl::Currency maiorDosOutros)
{
    const vcl::Currency maximo = vcl::Currency::fromRaw(Q_INT64_C(999999999) * (vcl::Currency::Scale / 100));
    return salario <= maximo && (maiorDosOutros <= vcl::Currency() || salario <= maiorDosOutros * LimitePagamentoFolha);
}

QString PerguntaPagamentosAcimaDoSalario(const QStringList& acima)
{
    return s("Pagamentos acima de %1 vezes o salário contratual mensal de quem os recebe: confira o cálculo e os valores "
             "lançados.\n%2\n\nGravar o arquivo com estes valores?")
        .arg(LimitePagamentoSalario)
        .arg(acima.join(u'\n'));
}

QStringList GeraArquivoFebraban(vcl::Transaction& tr, const TLayoutFebraban& layout, const QVariantMap& empresa,
                                const TParametrosFebraban& p, int& detalhes, std::vector<TOmitidoFebraban>& omitidos,
                                QStringList& acima)
{
    TArquivoFebraban arquivo(layout, empresa, p.seqArquivo, p.credito, p.agora);
    arquivo.Registro(HeaderArquivo);
    arquivo.Registro(HeaderLote);
    omitidos.clear();

    const QVariant idEveLiq = vcl::selectValue(tr, QStringLiteral("select idevento from busca_evento_sistema(4750)"));
    const QDate inicio(p.referencia.year(), p.referencia.month(), 1);
    const QDate fim = inicio.addMonths(1).addDays(-1);
    ConfereCadastroArquivo(tr, {{p.idEmpresa}, inicio, fim, QSet<qint64>(p.funcionarios.begin(), p.funcionarios.end())});
    // the persons of the company whatever the movement, branch and bank, read in one query:
    // whoever is not paid is told why. "+ 0" keeps the optimizer off the indexes of the payment
    // kind and of the event, which every movement of the month shares, and the person's row behind
    // her bond: each person, movement and net pay is found by its own keys, and the query grows with
    // the company
    vcl::Query q(tr, QStringLiteral(
                         "select fun.id as id_funcionario, mov.id as id_movimento, fun.codigo, pes.nome_red, bco.codigo as banco_codigo,"
                         " age.codigo as agencia_codigo, fun.tipo_conta_pagamento, fun.conta_pagamento, fun.digito_conta,"
                         " (select sum(mev.valor) from fp_movimento_eventos mev"
                         "   where mev.id_movimento = mov.id and mev.id_evento + 0 = :id_eve_liq) as valor,"
                         " (select sit.situacao_abrv from verifica_situacao(fun.id, :dt_fim) sit) as fun_situacao,"
                         // the contract salary in force as a month's: hourly by 220 hours, daily by 30 days,
                         // weekly by 5 weeks, fortnightly by 2 (the RAIS codes of the salary's kind)
                         " (select bs.salario * case trim(bs.cod_tp_sal) when '2' then 2 when '3' then 5 when '4' then 30"
                         "   when '5' then 220 else 1 end from busca_salario(:dt_fim, fun.id) bs) as salario_mensal,"
                         " fun.data_desligamento"
                         " from fp_funcionario_sade fun"
                         " join ge_pessoas pes on pes.id = fun.id_pessoas + 0"
                         " left join fp_movimento mov on mov.id_func_sade = fun.id"
                         "  and mov.data_ref between :dt_ini and :dt_fim"
                         "  and mov.id_tp_pagamento + 0 = :tp_pgto and mov.complemento = :complem and mov.sequencia = :seq"
                         " left join ge_agencias age on age.id = fun.id_agencia"
                         " left join ge_bancos bco on bco.id = age.id_banco"
                         " where fun.id_empresa = :id_empresa"
                         " order by fun.id, mov.id"));
    q.setParam(QStringLiteral("id_eve_liq"), idEveLiq);
    q.setParam(QStringLiteral("dt_ini"), inicio);
    q.setParam(QStringLiteral("dt_fim"), fim);
    q.setParam(QStringLiteral("tp_pgto"), p.idTipoPgto);
    q.setParam(QStringLiteral("complem"), p.complemento);
    q.setParam(QStringLiteral("seq"), p.sequencia);
    q.setParam(QStringLiteral("id_empresa"), p.idEmpresa);
    // each person's first movement row, as the clerk chose them
    QHash<qint64, QVariantMap> linhas;
    // the company's payroll: the salaries of whoever was not dismissed before the month
    TSalariosEmpresaFebraban salarios;
    for (q.open(); q.next();)
        if (const qint64 id = q.asInt64(QStringLiteral("ID_FUNCIONARIO")); !linhas.contains(id)) {
            linhas.insert(id, LinhaAtual(q));
            const QDate desligamento = q.asDate(QStringLiteral("DATA_DESLIGAMENTO"));
            const vcl::Currency salario = q.asCurrency(QStringLiteral("SALARIO_MENSAL"));
            if (!desligamento.isValid() || desligamento >= inicio)
                salarios.Soma(salario);
        }
    q.close();
    // a person chosen on more than one row (one per cost centre) is paid once, the whole net pay
    std::set<qint64> pagos;
    std::vector<TPagamentoFebraban> pagamentos;
    for (const qint64 id : p.funcionarios) {
        if (!pagos.insert(id).second)
            continue;
        const auto linha = linhas.constFind(id);
        if (linha == linhas.constEnd())
            continue;  // removed from the registry since it was chosen
        const QVariantMap& favorecido = *linha;
        auto texto = [&](const char* coluna) { return favorecido.value(QString::fromLatin1(coluna)).toString().trimmed(); };
        auto nulo = [&](const char* coluna) { return favorecido.value(QString::fromLatin1(coluna)).isNull(); };
        const QString pessoa = texto("CODIGO") + QStringLiteral(" - ") + texto("NOME_RED");
        const QString banco = texto("BANCO_CODIGO");
        const QString tipoConta = texto("TIPO_CONTA_PAGAMENTO");
        QString motivo;
        if (nulo("ID_MOVIMENTO"))
            motivo = s("Sem movimento do tipo de pagamento no mês.");
        else if (nulo("VALOR") || favorecido.value(QStringLiteral("VALOR")).value<vcl::Currency>() <= vcl::Currency())
            motivo = s("Sem líquido a receber.");
        else if (texto("FUN_SITUACAO") != QLatin1String("A") && !p.demitidos)
            motivo = s("Demitido; a geração não inclui demitidos.");
        else if (nulo("AGENCIA_CODIGO"))
            motivo = s("Sem agência bancária no cadastro.");
        else if (banco != layout.codBanco.trimmed())
            motivo = s("Conta no banco %1; o layout é do banco %2.").arg(banco, layout.codBanco.trimmed());
        else if (tipoConta.isEmpty())
            motivo = s("Sem tipo de conta no cadastro.");
        else if (!p.tiposConta.contains(tipoConta))
            motivo = s("Conta %1, tipo não escolhido para o arquivo.").arg(nomeTipoConta(tipoConta));
        if (!motivo.isEmpty()) {
            omitidos.push_back({pessoa, motivo});
            continue;
        }
        arquivo.Registro(Detalhe, favorecido);
        pagamentos.push_back({pessoa, favorecido.value(QStringLiteral("VALOR")).value<vcl::Currency>(),
                              favorecido.value(QStringLiteral("SALARIO_MENSAL")).value<vcl::Currency>()});
    }
    acima = ConfereLimitePagamentos(pagamentos, salarios);

    arquivo.Registro(TrailerLote);
    arquivo.Registro(TrailerArquivo);
    detalhes = arquivo.Detalhes();
    return arquivo.Linhas();
}
