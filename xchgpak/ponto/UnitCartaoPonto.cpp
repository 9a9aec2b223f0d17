/*
 * Turns a time clock's fixed-width file into payroll launches: the bytes are split into numbered
 * lines, each line is cut by the layout table, checked against the registry and turned into a
 * launch. LeCartaoPonto gathers launches and refusals over the whole file, and ImportaCartaoPonto
 * starts writing only when no line was refused. Checking and writing share one transaction,
 * committed after the last launch, so a refusal at any point leaves nothing committed. The layout
 * and payment tables drive both the checks and the printed notes, so a change there reaches both.
 */
#include "ponto/UnitCartaoPonto.h"

#include "db/FbDatabase.h"
#include "controls/DateText.h"
#include "helpers/UnitFuncoes.h"

namespace {

// Separates the errors of one line when they are joined into a single text.
const QString CRLF = QStringLiteral("\r\n");

// The stored codes are CHAR columns: a key compares without the blanks that fill them.
QString chave(QString texto)
{
    // Only trailing blanks go; a leading one still counts, so "12   " matches "12" but "   12"
    // does not.
    while (texto.endsWith(u' '))
        texto.chop(1);
    return texto;
}

}  // namespace

std::vector<TLinhaArquivoCartaoPonto> LinhasCartaoPonto(const QByteArray& conteudo)
{
    std::vector<TLinhaArquivoCartaoPonto> linhas;
    int numero = 0;
    qsizetype inicio = 0;
    // A file that closes with a line end stops here with inicio equal to the size, so no empty
    // last line is counted.
    while (inicio < conteudo.size()) {
        qsizetype fim = inicio;
        while (fim < conteudo.size() && conteudo[fim] != '\n' && conteudo[fim] != '\r')
            ++fim;
        ++numero;
        // Latin-1 makes one character of each byte, so the character positions used by the cut are
        // the file's columns.
        const QString texto = QString::fromLatin1(conteudo.mid(inicio, fim - inicio));
        if (!texto.trimmed().isEmpty())
            linhas.push_back({numero, texto});
        // CR followed by LF is one line end; without this step the LF would count as a further
        // blank line and shift every later number.
        if (fim < conteudo.size() && conteudo[fim] == '\r' && fim + 1 < conteudo.size() && conteudo[fim + 1] == '\n')
            ++fim;
        // Steps over the line end; after a last line without one it lands past the size, which
        // ends the loop.
        inicio = fim + 1;
    }
    return linhas;
}

// Each entry ties a range of columns to the member that receives it, so the cut needs no positions
// of its own.
const std::vector<TCampoCartaoPonto>& LayoutCartaoPonto()
{
    using C = TCamposCartaoPonto;
    // The ranges follow on without gap or overlap, from column 1 to 115. Widening a field means
    // moving all those after it and changing LarguraCartaoPonto, which is kept apart from this
    // table.
    static const std::vector<TCampoCartaoPonto> campos{
        {" * Data de referência", 1, 6, 'C', {"Referência ( MMAAAA ) do mês e ano do lançamento"}, &C::mesAno},
        {" * Código do funcionário", 7, 11, 'C', {"Código do funcionário"}, &C::codigo},
        {" * Tipo de empregado", 12, 12, 'C',
         {"Tipo de empregado", "F = Funcionários", "S =( Sócio, Autonômo, Doméstica e Estágiario )"}, &C::tipo},
        {" Nome do funcionário", 13, 82, 'C', {"Nome do funcionário"}, &C::nome},
        {" Centro de custo", 83, 92, 'C', {"Centro de custo do funcionário"}, &C::centroCusto},
        {" * Tipo de pagamento", 93, 93, 'C',
         {"Tipo de pagamento", "2 = Mensal", "3 = Semanal", "4 = Quinzenal", "5 = 13º Salário", "8 = Avulso"},
         &C::tipoPagamento},
        {" * Sequência", 94, 94, 'C', {"Sequência do lançamento dentro do período"}, &C::sequencia},
        {" * Complemento", 95, 95, 'C', {"Complemento S/N"}, &C::complemento},
        {" * Código do evento", 96, 99, 'C', {"Código do evento da tabela de eventos do sistema"}, &C::evento},
        {" Referência", 100, 104, 'N',
         {"Referência em dias ou horas, conforme o cadastro do evento", "(horas com duas casas decimais, sem vírgula e ponto)"},
         &C::referencia},
        {" Valor", 105, 115, 'N', {"Campo valor com duas casas decimais", "(sem vírgula e ponto)"}, &C::valor},
    };
    return campos;
}

// One entry per accepted character. A new kind added here is at once accepted by the check and
// listed in the layout's closing note.
const std::vector<TPagamentoCartaoPonto>& PagamentosCartaoPonto()
{
    // the sequences the entry and calculation screens offer each kind
    static const std::vector<TPagamentoCartaoPonto> pagamentos{
        {'2', 1090, "Mensal", "1", "1"},
        {'3', 1091, "Semanal", "12345", "1, 2, 3, 4 ou 5"},
        {'4', 1092, "Quinzenal", "12", "1 ou 2"},
        {'5', 1093, "13º Salário", "12", "1 ou 2"},
        {'8', 1096, "Avulso", "1", "1"},
    };
    return pagamentos;
}

// The text must be exactly one character long; that is tested before it is indexed, so an empty
// field yields nullptr too.
const TPagamentoCartaoPonto* TipoPagamentoCartaoPonto(const QString& caractere)
{
    for (const TPagamentoCartaoPonto& p : PagamentosCartaoPonto())
        if (caractere.size() == 1 && caractere[0] == QLatin1Char(p.caractere))
            return &p;
    return nullptr;
}

QStringList ObservacaoLayoutCartaoPonto()
{
    // Built from the payment table, giving "Mensal 1; Semanal 1, 2, 3, 4 ou 5" and so on, so the
    // printed rule follows the one the check applies.
    QStringList sequencias;
    for (const TPagamentoCartaoPonto& p : PagamentosCartaoPonto())
        sequencias << QString::fromUtf8(p.nome) + u' ' + QString::fromUtf8(p.textoSequencias);
    return {
        QStringLiteral("Campos C: alinhados à esquerda e preenchidos com brancos à direita."),
        QStringLiteral("Campos N: alinhados à direita e preenchidos com zeros à esquerda."),
        QStringLiteral("( * ) Campo obrigatório."),
        QStringLiteral("Sequências: ") + sequencias.join(QStringLiteral("; ")) + u'.',
        QStringLiteral("Uma linha por lançamento, de até %1 colunas; cada funcionário, evento e pagamento uma só vez "
                       "no arquivo.")
            .arg(LarguraCartaoPonto),
    };
}

TCamposCartaoPonto CortaCartaoPonto(const QString& linha)
{
    // Filling the line up to the full width lets each field come out at its full size, blanks
    // included, even when the line ends early.
    const QString l = PadR(linha, LarguraCartaoPonto);
    TCamposCartaoPonto c;
    // Columns count from 1 and mid() from 0, hence the minus one: the code in columns 7 to 11 is
    // read as mid(6, 5).
    for (const TCampoCartaoPonto& campo : LayoutCartaoPonto())
        c.*campo.membro = l.mid(campo.inicio - 1, campo.tamanho());
    return c;
}

// Skips the blanks on the left, then takes digits only. "  850" builds 8, 85, 850 and comes back
// as 8,50; a field of blanks leaves no digits and gives zero, while "85 0" or "-850" gives
// nullopt.
std::optional<vcl::Currency> NumeroCartaoPonto(const QString& campo)
{
    // right-aligned as the layout has it: blanks on the left only, since a number typed
    // left-aligned ("1    ") would be read as another amount
    qsizetype inicio = 0;
    while (inicio < campo.size() && campo[inicio] == u' ')
        ++inicio;
    const QString digitos = campo.mid(inicio);
    qint64 centavos = 0;
    for (const QChar c : digitos) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        centavos = centavos * 10 + (c.unicode() - u'0');
    }
    // a field holds at most eleven digits: no overflow
    if (digitos.size() > 11)
        return std::nullopt;
    // The digits are already hundredths, so the scale of 2 places the decimals without any
    // division or rounding.
    return vcl::Currency::fromScaled(centavos, 2);
}

// Goes through all the fields instead of stopping at the first error, so the clerk sees everything
// wrong with the line at once. *lancamento is filled only when no error was found, and may be null
// when only the check is wanted.
QString CriticaCartaoPonto(const TCamposCartaoPonto& c, TCadastroCartaoPonto& cadastro, TLancamentoCartaoPonto* lancamento)
{
    QStringList erros;
    // The card gives month and year only; the first day is put in front, so "062010" becomes
    // "01/06/2010".
    const QString dataTexto = QStringLiteral("01/") + c.mesAno.left(2) + u'/' + c.mesAno.mid(2, 4);
    const bool dataValida = ValidaData(dataTexto);
    if (!dataValida)
        erros << dataTexto + QStringLiteral(" = Data de referência invalida!");
    const std::optional<qint64> funcionario = cadastro.Funcionario(c.codigo, c.tipo);
    const QString pessoa = c.codigo + QStringLiteral(" - ") + c.tipo;
    if (!funcionario)
        erros << pessoa + QStringLiteral(" = Código ou tipo do empregado inválido!");
    // Stays a null date when the text was refused; the dismissal question below is asked only with
    // a real date and a person found.
    const QDate dataRef = dataValida ? vcl::parseDateText(dataTexto) : QDate();
    if (dataValida && funcionario && cadastro.Desligado(*funcionario, dataRef))
        erros << pessoa + QStringLiteral(" = Funcionário/SADE desligado !");
    const TPagamentoCartaoPonto* tipoPagamento = TipoPagamentoCartaoPonto(c.tipoPagamento);
    // The allowed sequences depend on the payment kind, so an unknown kind reports its own error
    // and the sequence is left unjudged. Sequence 3 passes for '3' but is refused for '4', which
    // takes 1 or 2.
    if (!tipoPagamento)
        erros << c.tipoPagamento + QStringLiteral(" = Tipo pagamento inválido!");
    else if (c.sequencia.size() != 1 || !QString::fromLatin1(tipoPagamento->sequencias).contains(c.sequencia[0]))
        erros << c.sequencia + QStringLiteral(" = Sequência inválida para ") + QString::fromUtf8(tipoPagamento->nome)
                     + QStringLiteral(" (") + QString::fromUtf8(tipoPagamento->textoSequencias) + QStringLiteral(")!");
    if (c.complemento != QLatin1String("N") && c.complemento != QLatin1String("S"))
        erros << c.complemento + QStringLiteral(" = Complemento inválido!");
    const std::optional<qint64> evento = cadastro.Evento(c.evento);
    if (!evento)
        erros << c.evento + QStringLiteral(" = Código do evento inválido!");
    const std::optional<vcl::Currency> referencia = NumeroCartaoPonto(c.referencia);
    if (!referencia)
        erros << c.referencia + QStringLiteral(" = Referência inválida!");
    const std::optional<vcl::Currency> valor = NumeroCartaoPonto(c.valor);
    if (!valor)
        erros << c.valor + QStringLiteral(" = Valor inválido!");
    // Past this point each optional holds a value and tipoPagamento is not null, because each
    // missing one has added an error. The assignments below dereference them on that ground; a new
    // check must add its error above.
    if (!erros.isEmpty())
        return erros.join(CRLF);
    if (lancamento) {
        lancamento->dataRef = dataRef;
        lancamento->idFuncionario = *funcionario;
        lancamento->tpPagamento = tipoPagamento->id;
        // Kept as the card's character, since the sequence is later matched as text against the
        // stored launch.
        lancamento->sequencia = c.sequencia;
        lancamento->complemento = c.complemento;
        lancamento->idEvento = *evento;
        lancamento->referencia = *referencia;
        lancamento->valor = *valor;
    }
    return QString();
}

// A line lands either among the launches or among the refusals, never both. Reading goes on after
// a refusal, so one pass reports every bad line of the file.
TLeituraCartaoPonto LeCartaoPonto(const QByteArray& conteudo, TCadastroCartaoPonto& cadastro)
{
    TLeituraCartaoPonto leitura;
    const std::vector<TLinhaArquivoCartaoPonto> linhas = LinhasCartaoPonto(conteudo);
    // Also true of a file holding only blank lines, as these are not returned.
    if (linhas.empty()) {
        leitura.criticas.push_back({1, QStringLiteral("Arquivo vazio: nenhum lançamento a importar!")});
        return leitura;
    }
    // the line that first launched each person, month, payment and event
    QHash<QString, int> primeiras;
    for (const TLinhaArquivoCartaoPonto& l : linhas) {
        const TCamposCartaoPonto campos = CortaCartaoPonto(l.texto);
        QStringList erros;
        // Measured without trailing blanks, so a line of 115 columns followed by five blanks
        // passes, while a character in column 116 refuses it.
        const int largura = int(chave(l.texto).size());
        if (largura > LarguraCartaoPonto)
            erros << QStringLiteral("%1 colunas = Linha maior que as %2 colunas do leiaute!").arg(largura).arg(LarguraCartaoPonto);
        // Fresh for each line: when the fields are refused its date stays invalid, and the
        // repetition key below then uses the month's raw text.
        TLancamentoCartaoPonto lancamento;
        lancamento.linha = l.numero;
        const QString criticaCampos = CriticaCartaoPonto(campos, cadastro, &lancamento);
        if (!criticaCampos.isEmpty())
            erros << criticaCampos;
        // the month as read, so that " 62010" and "062010" are the same June
        const QString mes = lancamento.dataRef.isValid() ? lancamento.dataRef.toString(QStringLiteral("yyyyMM")) : campos.mesAno;
        // The key joins what identifies an event's row, such as "201006|00012|F|2|1|N|0101".
        // Reference and value are left out, since two lines differing only in these would write
        // the same row.
        const QString repeticao = QStringList{mes, chave(campos.codigo), chave(campos.tipo), campos.tipoPagamento,
                                              campos.sequencia, campos.complemento, chave(campos.evento)}
                                      .join(u'|');
        // The number kept is that of the first occurrence, so a third repetition also points to
        // the first line. Refused lines are entered too, and can be named by a later one.
        const auto primeira = primeiras.constFind(repeticao);
        if (primeira != primeiras.constEnd())
            erros << campos.codigo + QStringLiteral(" - ") + campos.tipo + QStringLiteral(" / ") + campos.evento
                         + QStringLiteral(" = Funcionário, evento e pagamento já lançados na linha %1!").arg(*primeira);
        else
            primeiras.insert(repeticao, l.numero);
        if (erros.isEmpty())
            leitura.lancamentos.push_back(lancamento);
        else
            leitura.criticas.push_back({l.numero, erros.join(CRLF)});
    }
    return leitura;
}

// ---------------------------------------------------------------------------------------------

TCadastroCartaoPontoBanco::TCadastroCartaoPontoBanco(vcl::Transaction& tr, qint64 idEmpresa)
{
    // Read in one go, so that checking a line's person needs no query. The codes lose their
    // filling blanks here just as in the lookups; both sides must build the key alike or nobody is
    // found.
    vcl::Query f(tr, QStringLiteral("select ID, CODIGO, TIPO from FP_FUNCIONARIO_SADE where ID_EMPRESA = :ID_EMPRESA"));
    f.setParam(QStringLiteral("ID_EMPRESA"), idEmpresa);
    f.open();
    while (f.next())
        m_funcionarios.insert(chave(f.asString(QStringLiteral("CODIGO"))) + u'|' + chave(f.asString(QStringLiteral("TIPO"))),
                              f.asInt64(QStringLiteral("ID")));
    // The events are not restricted to the company, unlike the persons above.
    vcl::Query e(tr, QStringLiteral("select ID, CODIGO from FP_EVENTOS"));
    e.open();
    while (e.next())
        m_eventos.insert(chave(e.asString(QStringLiteral("CODIGO"))), e.asInt64(QStringLiteral("ID")));
    // Prepared for reuse: the situation depends on person and date, so Desligado runs it again
    // with new parameters.
    m_situacao = std::make_unique<vcl::Query>(
        tr, QStringLiteral("select SITUACAO_ABRV from VERIFICA_SITUACAO(:ID_FUNCIONARIO, :DATA_REF)"));
}

// Defined here because the header only forward-declares vcl::Query, and unique_ptr needs the
// complete type to delete it.
TCadastroCartaoPontoBanco::~TCadastroCartaoPontoBanco() = default;

std::optional<qint64> TCadastroCartaoPontoBanco::Funcionario(const QString& codigo, const QString& tipo)
{
    // Code and type are joined with the same bar as in the constructor; the same code may exist
    // once under 'F' and once under 'S'.
    const auto it = m_funcionarios.constFind(chave(codigo) + u'|' + chave(tipo));
    return it == m_funcionarios.constEnd() ? std::nullopt : std::optional<qint64>(*it);
}

bool TCadastroCartaoPontoBanco::Desligado(qint64 idFuncionario, const QDate& dataRef)
{
    // Closed before the new parameters are set, in case an earlier call ended in an exception with
    // the query still open.
    m_situacao->close();
    m_situacao->setParam(QStringLiteral("ID_FUNCIONARIO"), idFuncionario);
    m_situacao->setParam(QStringLiteral("DATA_REF"), dataRef);
    m_situacao->open();
    // No row counts as not dismissed; only the exact text "D" refuses the person.
    const bool desligado = m_situacao->next() && m_situacao->asString(QStringLiteral("SITUACAO_ABRV")) == QLatin1String("D");
    m_situacao->close();
    return desligado;
}

std::optional<qint64> TCadastroCartaoPontoBanco::Evento(const QString& codigo)
{
    const auto it = m_eventos.constFind(chave(codigo));
    return it == m_eventos.constEnd() ? std::nullopt : std::optional<qint64>(*it);
}

// The base class is initialised first, so what() has its own copy of the message before erro is
// moved into the member.
TErroGravacaoCartaoPonto::TErroGravacaoCartaoPonto(int linha, TErroGravacao erro, QString classe)
    : std::runtime_error(erro.mensagem.toStdString()), linha(linha), erro(std::move(erro)), classe(std::move(classe))
{
}

namespace {

// The launches of a file, written line by line in one transaction.
class TGravacaoCartaoPonto {
public:
    // The statements are built once per file and run again for each line with new parameters.
    TGravacaoCartaoPonto(vcl::Transaction& tr, qint64 idEmpresa)
        : m_tr(tr),
          m_idEmpresa(idEmpresa),
          m_converte(tr, QStringLiteral("select VALOR_REFERENCIA from CONVERTEREFCARTAOPONTO(:ID_EMPRESA, :ID_EVENTO, "
                                        ":VALOR_REF, :DATAFIM)")),
          m_procura(tr, QStringLiteral("select ID from FP_LANCAMENTO where TP_PAGAMENTO = :TP_PAGAMENTO and SEQUENCIA = "
                                       ":SEQUENCIA and COMPLEMENTO = :COMPLEMENTO and ID_FUNC_SADE = :ID_FUNC_SADE and "
                                       "DATA_REF = :DATA_REF")),
          // an existing launch is written again as it is, so that another user's open edit of it
          // stops this file instead of being overwritten
          m_regrava(tr, QStringLiteral("update FP_LANCAMENTO set TP_PAGAMENTO = :TP_PAGAMENTO, SEQUENCIA = :SEQUENCIA, "
                                       "COMPLEMENTO = :COMPLEMENTO, ID_FUNC_SADE = :ID_FUNC_SADE, DATA_REF = :DATA_REF "
                                       "where ID = :ID")),
          m_insere(tr, QStringLiteral("insert into FP_LANCAMENTO (ID, TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, ID_FUNC_SADE, "
                                      "DATA_REF) values (:ID, :TP_PAGAMENTO, :SEQUENCIA, :COMPLEMENTO, :ID_FUNC_SADE, "
                                      ":DATA_REF)")),
          m_temCentro(tr, QStringLiteral("select count(*) from FP_LANCAMENTO_CENTROSCUSTO where ID_LANCAMENTO = :ID and "
                                         "ID_CC is null")),
          m_insereCentro(tr, QStringLiteral("insert into FP_LANCAMENTO_CENTROSCUSTO (ID_LANCAMENTO, ID_CC, REFERENCIA) "
                                            "values (:ID, null, null)")),
          m_alteraEvento(tr, QStringLiteral("update FP_LANCAMENTO_EVENTOS set REFERENCIA = :REFERENCIA, VALOR = :VALOR "
                                            "where ID_LANCAMENTO = :ID and ID_CENTRO_CUSTO is null and ID_EVENTO = "
                                            ":ID_EVENTO")),
          m_insereEvento(tr, QStringLiteral("insert into FP_LANCAMENTO_EVENTOS (ID_LANCAMENTO, ID_CENTRO_CUSTO, ID_EVENTO, "
                                            "REFERENCIA, VALOR) values (:ID, null, :ID_EVENTO, :REFERENCIA, :VALOR)"))
    {
    }

    // The event rows written: one per line.
    int grava(const TLancamentoCartaoPonto& l)
    {
        // The card's reference is converted by the database for this company and event before
        // anything is written.
        m_converte.setParam(QStringLiteral("ID_EMPRESA"), m_idEmpresa);
        m_converte.setParam(QStringLiteral("ID_EVENTO"), l.idEvento);
        m_converte.setParam(QStringLiteral("VALOR_REF"), QVariant::fromValue(l.referencia));
        // Last day of the reference month: 01/06/2010 plus a month is 01/07, less a day is
        // 30/06/2010.
        m_converte.setParam(QStringLiteral("DATAFIM"), l.dataRef.addMonths(1).addDays(-1));
        m_converte.open();
        // Without a row from the procedure the card's own figure is used unchanged.
        const vcl::Currency referencia = m_converte.next() ? m_converte.asCurrency(QStringLiteral("VALOR_REFERENCIA")) : l.referencia;
        m_converte.close();

        // The five values that identify a launch, set alike for the search, the update and the
        // insert, so that the row written is the one a later line will find.
        const auto chaveLancamento = [&l](vcl::Query& q) {
            q.setParam(QStringLiteral("TP_PAGAMENTO"), l.tpPagamento);
            q.setParam(QStringLiteral("SEQUENCIA"), l.sequencia);
            q.setParam(QStringLiteral("COMPLEMENTO"), l.complemento);
            q.setParam(QStringLiteral("ID_FUNC_SADE"), l.idFuncionario);
            q.setParam(QStringLiteral("DATA_REF"), l.dataRef);
        };
        chaveLancamento(m_procura);
        m_procura.open();
        const bool existe = m_procura.next();
        // An existing launch keeps its ID, under which its other rows hang; a number is drawn from
        // the generator only for a new one.
        qint64 id = existe ? m_procura.asInt64(QStringLiteral("ID")) : vcl::generatorValue(m_tr, QStringLiteral("GEN_FP_LANCAMENTO_ID"));
        m_procura.close();
        vcl::Query& cabecalho = existe ? m_regrava : m_insere;
        chaveLancamento(cabecalho);
        // In the update this ID selects the row, in the insert it is the new row's key; both
        // statements name the parameter alike.
        cabecalho.setParam(QStringLiteral("ID"), id);
        cabecalho.execute();

        m_temCentro.setParam(QStringLiteral("ID"), id);
        m_temCentro.open();
        // Lines with other events of the same launch find the row the first one added, so it is
        // inserted once.
        const bool temCentro = m_temCentro.next() && m_temCentro.asInt64(QStringLiteral("COUNT")) > 0;
        m_temCentro.close();
        if (!temCentro) {
            m_insereCentro.setParam(QStringLiteral("ID"), id);
            m_insereCentro.execute();
        }

        // a second line of the same launch and event replaces the first one's figures
        for (vcl::Query* q : {&m_alteraEvento, &m_insereEvento}) {
            q->setParam(QStringLiteral("ID"), id);
            q->setParam(QStringLiteral("ID_EVENTO"), l.idEvento);
            q->setParam(QStringLiteral("REFERENCIA"), QVariant::fromValue(referencia));
            q->setParam(QStringLiteral("VALOR"), QVariant::fromValue(l.valor));
            q->execute();
            // The update comes first and ends the loop if it met a row. For a new event it affects
            // 0 rows, the insert follows and affects 1, and 1 is returned. In the reverse order
            // the insert would be tried on existing rows as well.
            if (q->rowsAffected() > 0)
                return int(q->rowsAffected());
        }
        // Reached only when neither statement reported a row.
        return 0;
    }

private:
    // Held by reference for drawing new IDs; the transaction belongs to the caller and must
    // outlive this object.
    vcl::Transaction& m_tr;
    qint64 m_idEmpresa;
    vcl::Query m_converte, m_procura, m_regrava, m_insere, m_temCentro, m_insereCentro, m_alteraEvento, m_insereEvento;
};

// Turns a database refusal into the importer's own exception, carrying the line, the translated
// message and the error's class. It never returns, so the callers need no code after it.
[[noreturn]] void recusa(int linha, const vcl::DatabaseError& e, vcl::Transaction& tr)
{
    throw TErroGravacaoCartaoPonto(linha, TraduzErroGravacao(e, &tr.database(), {}), e.className());
}

}  // namespace

int GravaLancamentosCartaoPonto(vcl::Transaction& tr, qint64 idEmpresa, const std::vector<TLancamentoCartaoPonto>& lancamentos)
{
    // One writer serves all the launches, in file order.
    TGravacaoCartaoPonto gravacao(tr, idEmpresa);
    int gravados = 0;
    for (const TLancamentoCartaoPonto& l : lancamentos) {
        try {
            gravados += gravacao.grava(l);
        } catch (const vcl::ConnectionLostError&) {
            // Handled ahead of the general case, so that a lost connection is not reported as the
            // fault of a line.
            throw;
        } catch (const vcl::DatabaseError& e) {
            // The first refusal ends the run by exception; launches already written in tr stay
            // uncommitted.
            recusa(l.linha, e, tr);
        }
    }
    return gravados;
}

// Refusals found by the checks come back in the result, with gravados at 0; those of the database
// arrive as exceptions.
TLeituraCartaoPonto ImportaCartaoPonto(vcl::Database& banco, qint64 idEmpresa, const QByteArray& conteudo)
{
    vcl::Transaction tr(banco);
    TLeituraCartaoPonto leitura;
    {
        // The block ends the registry, with its open query object, before the writing starts; only
        // the reading is carried out of it.
        TCadastroCartaoPontoBanco cadastro(tr, idEmpresa);
        leitura = LeCartaoPonto(conteudo, cadastro);
    }
    // Leaves without a commit; up to here the transaction has only been read from.
    if (!leitura.criticas.empty() || leitura.lancamentos.empty())
        return leitura;
    const int gravados = GravaLancamentosCartaoPonto(tr, idEmpresa, leitura.lancamentos);
    try {
        tr.commit();
        // Set after the commit, so a count above zero means the rows are really stored.
        leitura.gravados = gravados;
    } catch (const vcl::ConnectionLostError&) {
        throw;
    } catch (const vcl::DatabaseError& e) {
        recusa(0, e, tr);
    }
    return leitura;
}
