/*
 * Turns one company's payroll month into the text lines of its accounting file, and writes no file
 * itself. LeEmpresasContabil supplies the company settings the other functions take;
 * MontaArquivoContabil then reads the layout's columns and the month's entries and has
 * LinhaContabil build a line for each entry. In that line FormataDadosContabil makes each column's
 * text, which is then cut or padded to the width in a fixed layout, or passed through
 * CampoDelimitado in a delimited one. Nothing is kept between calls except what the transaction
 * holds. A TErroRegistro from any column leaves MontaArquivoContabil without a result, so a
 * company gives all its lines or none.
 */
#include "contabil/UnitArquivoContabil.h"

#include "base/UnitArquivoExportacao.h"
#include "db/FbDatabase.h"

namespace {

// The messages carry accents ("não"), so the literals must be decoded as UTF-8.
QString s(const char* t) { return QString::fromUtf8(t); }

// CHAR columns come padded with blanks, which are no part of the value.
QString texto(const vcl::Query& q, const char* coluna)
{
    QString t = q.asString(QString::fromLatin1(coluna));
    // Only trailing blanks go; leading ones stay. A column holding nothing but blanks becomes
    // empty, which is what the isEmpty tests on delimiter and separator take as "none".
    while (t.endsWith(u' '))
        t.chop(1);
    return t;
}

// Accepts ASCII 0 to 9 alone, where QChar::isDigit would let digits of other scripts through. An
// empty text is refused, so a code or year that was never filled in does not pass.
bool soDigitos(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The date by the column's mask; any other mask gives nothing.
QString dataPorMascara(QDate data, const QString& mascara)
{
    // The layout writes the year with A, Qt with y, hence the table. The match is exact, case
    // included. March 2024 under "DDMMAA" gives "010324", since the date handed in is the first of
    // the month.
    static const std::pair<const char*, const char*> mascaras[] = {
        {"DDMMAAAA", "ddMMyyyy"}, {"DD/MM/AAAA", "dd/MM/yyyy"}, {"DD/MM", "dd/MM"},       {"DDMM", "ddMM"},
        {"DD/MM/AA", "dd/MM/yy"}, {"DDMMAA", "ddMMyy"},         {"AAAAMMDD", "yyyyMMdd"},
    };
    for (const auto& [nome, formato] : mascaras)
        if (mascara == QLatin1String(nome))
            return data.toString(QString::fromLatin1(formato));
    return {};
}

// The analytic complement: its letters a to z raised, its first "[NOME]" (any case) the person's
// short name as stored.
QString complementoAnalitico(QString complemento, const QString& nome)
{
    // Accented letters lie outside a to z and stay as they are: "férias" becomes "FéRIAS". This
    // runs before the name goes in, so the name keeps its own case.
    for (QChar& c : complemento)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A');
    const qsizetype i = complemento.indexOf(QStringLiteral("[NOME]"), 0, Qt::CaseInsensitive);
    // 6 is the length of "[NOME]". A complement without the marker is returned with just its
    // letters raised.
    if (i >= 0)
        complemento.replace(i, 6, nome);
    return complemento;
}

}  // namespace

std::vector<TEmpresaContabil> LeEmpresasContabil(vcl::Transaction& tr, const std::vector<int64_t>& ids)
{
    // The ids reach the query through the list its "exists" reads, so the list must be filled
    // before the query opens, and in the same transaction.
    PreencheLista(tr, QStringLiteral("EMPRESAS"), ids);
    // With "exists" instead of a join, an id listed twice still gives its company once. The inner
    // join on the layout drops companies that name none, without any message.
    vcl::Query q(tr, QStringLiteral(
                         "select ge_empresas.codigo || ' - ' || ge_empresas.nome_red as Empresa, ge_empresas_folha.id_empresa,"
                         " ge_empresas_folha.id_layoutec, fp_intctb_layout.ctb_tavoris, fp_intctb_layout.tipo as tipo_layout,"
                         " fp_intctb_layout.separador_campo, ge_empresas_folha.int_tipo_conta, ge_empresas_folha.int_tipo_conf,"
                         " ge_empresas_folha.int_tipo, ge_empresas_folha.int_por_ccusto, ge_empresas_folha.int_cod_emp_ctb,"
                         " ge_empresas_folha.int_ano_emp_ctb"
                         " from ge_empresas_folha"
                         " inner join ge_empresas on ge_empresas.id = ge_empresas_folha.id_empresa"
                         " inner join fp_intctb_layout on fp_intctb_layout.id = ge_empresas_folha.id_layoutec"
                         " where exists (select 1 from ge_lista_ids l where l.lista = 'EMPRESAS'"
                         "  and l.id = ge_empresas_folha.id_empresa)"
                         " order by ge_empresas.codigo"));
    q.open();
    std::vector<TEmpresaContabil> r;
    while (q.next()) {
        TEmpresaContabil e;
        e.Empresa = texto(q, "EMPRESA");
        e.IdEmpresa = q.value(QStringLiteral("ID_EMPRESA")).toLongLong();
        e.IdLayout = q.value(QStringLiteral("ID_LAYOUTEC")).toLongLong();
        e.CtbTavoris = texto(q, "CTB_TAVORIS");
        e.TipoLayout = texto(q, "TIPO_LAYOUT");
        e.Separador = texto(q, "SEPARADOR_CAMPO");
        e.TipoConta = texto(q, "INT_TIPO_CONTA");
        e.TipoConf = texto(q, "INT_TIPO_CONF");
        e.Tipo = texto(q, "INT_TIPO");
        e.PorCCusto = texto(q, "INT_POR_CCUSTO");
        e.CodEmpCtb = texto(q, "INT_COD_EMP_CTB");
        e.AnoEmpCtb = texto(q, "INT_ANO_EMP_CTB");
        r.push_back(e);
    }
    return r;
}

std::vector<TColunaContabil> LeLayoutContabil(vcl::Transaction& tr, const TEmpresaContabil& empresa)
{
    // A column name cannot be a bound parameter, so the sort column is put into the text, chosen
    // from two fixed names. The id settles equal positions or sequences, which keeps the column
    // order the same from run to run.
    vcl::Query q(tr, QStringLiteral("select fp_intctb_layout_config.id_listacampos as Coluna, fp_intctb_layout_config.tamanho,"
                                    " fp_intctb_layout_config.delimitador, fp_intctb_layout_config.alinhamento,"
                                    " fp_intctb_layout_config.mascaradata, fp_intctb_layout_config.pontodecimal,"
                                    " fp_intctb_layout_config.preenchimento"
                                    " from fp_intctb_layout_config where fp_intctb_layout_config.id_intctb = :id_intctb"
                                    " order by fp_intctb_layout_config.%1, fp_intctb_layout_config.id")
                         .arg(empresa.fixo() ? QStringLiteral("posicao") : QStringLiteral("sequencia")));
    q.setParam(QStringLiteral("id_intctb"), empresa.IdLayout);
    q.open();
    std::vector<TColunaContabil> r;
    while (q.next()) {
        TColunaContabil c;
        c.Coluna = q.value(QStringLiteral("COLUNA")).toInt();
        c.Tamanho = q.value(QStringLiteral("TAMANHO")).toInt();
        c.Delimitador = texto(q, "DELIMITADOR");
        c.Alinhamento = texto(q, "ALINHAMENTO");
        c.MascaraData = texto(q, "MASCARADATA");
        c.PontoDecimal = texto(q, "PONTODECIMAL");
        c.Preenchimento = texto(q, "PREENCHIMENTO");
        r.push_back(c);
    }
    return r;
}

std::vector<TLancamentoContabil> LeLancamentosContabil(vcl::Transaction& tr, const TEmpresaContabil& empresa,
                                                        QDate referencia)
{
    // The procedure is read without an "order by": the lines of the file follow the order in which
    // it returns its rows.
    vcl::Query q(tr, QStringLiteral("select exportacao_contabilidade.nome_red, exportacao_contabilidade.codigo,"
                                    " exportacao_contabilidade.valor, exportacao_contabilidade.debito,"
                                    " exportacao_contabilidade.credito, exportacao_contabilidade.cod_historico,"
                                    " exportacao_contabilidade.complemento"
                                    " from exportacao_contabilidade(:ID_EMPRESA, :DATA_REFERENCIA, :TIPO_CONF, :TIPO_INT,"
                                    " :INTEGRAR_CC, :LAYOUT, :TIPO_CONTA)"));
    q.setParam(QStringLiteral("ID_EMPRESA"), empresa.IdEmpresa);
    // The day is dropped: any date in March 2024 asks for 2024-03-01, the same date
    // FormataDadosContabil prints.
    q.setParam(QStringLiteral("DATA_REFERENCIA"), QDate(referencia.year(), referencia.month(), 1));
    q.setParam(QStringLiteral("TIPO_CONF"), empresa.TipoConf);
    q.setParam(QStringLiteral("TIPO_INT"), empresa.Tipo);
    q.setParam(QStringLiteral("INTEGRAR_CC"), empresa.PorCCusto);
    // LAYOUT takes the 'S'/'N' flag of the layout, not its id.
    q.setParam(QStringLiteral("LAYOUT"), empresa.CtbTavoris);
    q.setParam(QStringLiteral("TIPO_CONTA"), empresa.TipoConta);
    q.open();
    std::vector<TLancamentoContabil> r;
    while (q.next()) {
        TLancamentoContabil l;
        // Name, accounts and complement are kept as stored here; FormataDadosContabil trims the
        // accounts and the finished complement.
        l.NomeRed = q.asString(QStringLiteral("NOME_RED"));
        l.Codigo = texto(q, "CODIGO");
        l.Valor = q.asCurrency(QStringLiteral("VALOR"));
        l.Debito = q.asString(QStringLiteral("DEBITO"));
        l.Credito = q.asString(QStringLiteral("CREDITO"));
        l.CodHistorico = texto(q, "COD_HISTORICO");
        l.Complemento = q.asString(QStringLiteral("COMPLEMENTO"));
        r.push_back(l);
    }
    return r;
}

QString FormataDadosContabil(const TColunaContabil& c, bool fixo, const TLancamentoContabil& l, QDate referencia,
                             const QString& tipoIntegracao)
{
    const QDate data(referencia.year(), referencia.month(), 1);
    // a fixed column's width; a delimited column takes its text as it is
    auto largura = [&](const QString& t) { return fixo ? c.Tamanho : int(t.size()); };
    const QChar preenche = c.Preenchimento == QLatin1String("0") ? u'0' : u' ';
    // In a fixed column of width 6 filled with "0", "123" becomes "000123" under 'E' and "123000"
    // under 'D'. A delimited column's width is the text's own size, so nothing is added, yet the
    // alignment must still be 'E' or 'D': any other gives an empty text. Longer texts are not cut
    // here but in LinhaContabil.
    auto alinhado = [&](const QString& t) {
        if (c.Alinhamento == QLatin1String("E"))
            return t.rightJustified(largura(t), preenche);
        if (c.Alinhamento == QLatin1String("D"))
            return t.leftJustified(largura(t), preenche);
        return QString();
    };
    switch (c.Coluna) {
    // Accounts ignore the column's alignment and fill: in a fixed layout LinhaContabil pads them
    // with blanks on the right.
    case ccContaCredito:
        return l.Credito.trimmed();
    case ccContaDebito:
        return l.Debito.trimmed();
    case ccValor: {
        // Refused before the split into whole part and cents, where a sign would end up inside the
        // number: -5 cents would read "0.-5". Zero passes.
        if (l.Valor.raw() < 0)
            throw TErroRegistro(s("Valor negativo (%1) no evento %2.").arg(l.Valor.toBrazilian(), l.Codigo));
        // Fractions of a cent are dropped, not rounded: 12.3456 counts as 1234 cents.
        const qint64 centavos = Centavos(l.Valor, TArredondamento::Trunca);
        QString t;
        // 1205 cents give "12.05" with 'S' and "1205" with 'N'. The cents are filled to two
        // digits, or 12.05 would read "12.5".
        if (c.PontoDecimal == QLatin1String("S"))
            t = QStringLiteral("%1.%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QChar(u'0'));
        else if (c.PontoDecimal == QLatin1String("N"))
            t = QString::number(centavos);
        // Must come before LinhaContabil, which cuts on the right without a word: 123456 in five
        // positions would go out as 12345, a tenth of the amount.
        if (fixo && t.size() > c.Tamanho)
            throw TErroRegistro(s("Valor %1 do evento %2 não cabe nas %3 posições da coluna.")
                                    .arg(l.Valor.toBrazilian(), l.Codigo)
                                    .arg(c.Tamanho));
        // Amounts are filled with zeros on the left whatever alignment and fill the column has:
        // 1205 in width 8 gives "00001205".
        return t.rightJustified(largura(t), u'0');
    }
    case ccData:
        return dataPorMascara(data, c.MascaraData).trimmed();
    case ccDia:
    // The day is that of the month's first date, so it is always 1: "01" in a fixed column of
    // width 2, "1" in a delimited one.
    case ccMes: {
        const QString t = QString::number(c.Coluna == ccDia ? data.day() : data.month());
        return t.rightJustified(largura(t), u'0');
    }
    case ccAno:
        return QStringLiteral("%1").arg(data.year(), 4, 10, QChar(u'0'));
    case ccComplementoHistorico:
        // Only analytic entries have "[NOME]" replaced; in the others the marker, if present,
        // stays in the text. Trimming comes last, so blanks after a name at the end go too.
        return (tipoIntegracao == QLatin1String("A") ? complementoAnalitico(l.Complemento, l.NomeRed) : l.Complemento)
            .trimmed();
    case ccCodigoHistoricoPadrao:
        return alinhado(l.CodHistorico);
    case ccPreenchimento:
        // One fill character, widened by the alignment to the whole fixed column: width 5 with "0"
        // gives "00000". A delimited column gets the single character.
        return alinhado(QString(preenche));
    case ccEvento:
        return l.Codigo.trimmed();
    // An unknown field still takes its place in the line, as blanks or as an empty delimited
    // column, so the columns after it do not shift.
    default:
        return {};
    }
}

// Gives only the inner text; LinhaContabil puts the delimiters and the separator around it.
// Without a delimiter, the separator ";" turns the complement "FOLHA;ABRIL" into "FOLHAABRIL",
// while the separator "." makes an amount "12.05" throw.
QString CampoDelimitado(const TColunaContabil& coluna, const QString& texto, const QString& separador,
                        const TLancamentoContabil& lancamento)
{
    // within its delimiters a value keeps the separator, and the delimiter itself goes doubled
    if (!coluna.Delimitador.isEmpty())
        return QString(texto).replace(coluna.Delimitador, coluna.Delimitador + coluna.Delimitador);
    if (separador.isEmpty() || !texto.contains(separador))
        return texto;
    // a free text loses the separator, which would split it in two columns
    if (coluna.Coluna == ccComplementoHistorico)
        return QString(texto).remove(separador);
    // an account, an amount or a date without it would be another one
    throw TErroRegistro(s("O valor \"%1\" do evento %2 traz o separador \"%3\" do leiaute, que não tem delimitador: "
                          "ele dividiria a coluna em duas. Escolha no leiaute um separador que os valores não tenham, "
                          "ou um delimitador.")
                            .arg(texto, lancamento.Codigo.trimmed(), separador));
}

QString LinhaContabil(const TEmpresaContabil& empresa, const std::vector<TColunaContabil>& colunas,
                      const TLancamentoContabil& lancamento, QDate referencia)
{
    QString linha;
    // Control characters go before the width is applied, so a fixed column counts just the
    // characters that remain.
    for (const TColunaContabil& c : colunas) {
        // a line break stored in a name would split the entry's line
        const QString t = SemCaracteresDeControle(FormataDadosContabil(c, empresa.fixo(), lancamento, referencia, empresa.Tipo));
        // The width is held at 0 or more because QString::left returns the whole text for a
        // negative count; a column of width 0 adds nothing. In a delimited layout the last column
        // is followed by the separator too: "A" and "B" with ";" give "A;B;".
        if (empresa.fixo())
            // the positions only order the columns: each is exactly its width
            linha += t.left(qMax(0, c.Tamanho)).leftJustified(qMax(0, c.Tamanho), u' ');
        else
            linha += c.Delimitador + CampoDelimitado(c, t, empresa.Separador, lancamento) + c.Delimitador + empresa.Separador;
    }
    return linha;
}

QStringList MontaArquivoContabil(vcl::Transaction& tr, const TEmpresaContabil& empresa, QDate referencia)
{
    const std::vector<TColunaContabil> colunas = LeLayoutContabil(tr, empresa);
    // Without columns each entry would give an empty line, so the procedure is not even run.
    if (colunas.empty())
        return {};
    QStringList linhas;
    for (const TLancamentoContabil& l : LeLancamentosContabil(tr, empresa, referencia))
        linhas << LinhaContabil(empresa, colunas, l, referencia);
    return linhas;
}

QString NomeArquivoContabil(const TEmpresaContabil& empresa)
{
    // The caller must test for an empty name before using it. Code and year stay text, so leading
    // zeros survive: "0012" and "2024" give "CTB-FPG-0012-2024.txt".
    if (!soDigitos(empresa.CodEmpCtb) || !soDigitos(empresa.AnoEmpCtb))
        return {};
    return QStringLiteral("CTB-FPG-%1-%2.txt").arg(empresa.CodEmpCtb, empresa.AnoEmpCtb);
}
