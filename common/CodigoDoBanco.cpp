#include "CodigoDoBanco.h"

#include "PastaPrivada.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <ibase.h>
#include <sys/stat.h>
#include <unistd.h>

// The text of db/codigo-entregue.txt, generated into the build from it.
extern const char* const TextoDoCodigoEntregue;

namespace {

// The one query of the database's code; `doObjeto`: each branch keeps only the pieces named :OBJETO
// or whose table, package, procedure or function (ALVO) is :OBJETO, filtered inside each branch so
// that the engine reads no other trigger's rule, key or view.
QString consultaCodigo(bool doObjeto)
{
    const auto so = [doObjeto](const char* condicao) {
        return doObjeto ? QStringLiteral(" and (%1)").arg(QLatin1String(condicao)) : QString();
    };
    // No filter the file could set: every trigger whatever its flag, every routine, view, column,
    // domain, index and default. A trigger is the engine's when its flag says what the engine makes
    // and where: its tables' own (1), a CHECK rule's (3), a foreign key's action (4) or a view's
    // WITH CHECK OPTION (5); a CHECK rule is named by its constraint, a routine by its package.
    return QStringLiteral(
               "select cast(iif(x.REGRA is null, 1, 2) as integer) as TIPO, trim(coalesce(x.REGRA, x.RDB$TRIGGER_NAME)) as NOME, "
               "trim(x.RDB$RELATION_NAME) as ALVO, cast(x.RDB$TRIGGER_TYPE as bigint) as QUANDO, "
               "cast(iif(x.RDB$ENGINE_NAME is null, 0, 1) as integer) as EXTERNO, x.RDB$TRIGGER_BLR as BLR, "
               "cast(coalesce(x.RDB$SYSTEM_FLAG, 0) as integer) as SISTEMA, "
               "cast(case coalesce(x.RDB$SYSTEM_FLAG, 0) when 0 then 1 "
               "when 1 then iif(x.RDB$RELATION_NAME starting with 'RDB$', 1, 0) "
               "when 3 then iif(x.REGRA is null, 0, 1) "
               "when 4 then iif(x.CHAVE is null, 0, 1) "
               "when 5 then iif(x.VISAO is null, 0, 1) else 0 end as integer) as DO_MOTOR, "
               "cast(iif(coalesce(x.RDB$TRIGGER_INACTIVE, 0) = 0, 1, 0) as integer) as ATIVO "
               "from (select t.RDB$TRIGGER_NAME, t.RDB$RELATION_NAME, t.RDB$TRIGGER_TYPE, t.RDB$ENGINE_NAME, t.RDB$TRIGGER_BLR, "
               "t.RDB$SYSTEM_FLAG, t.RDB$TRIGGER_INACTIVE, "
               "(select first 1 c.RDB$CONSTRAINT_NAME from RDB$CHECK_CONSTRAINTS c join RDB$RELATION_CONSTRAINTS k on "
               "k.RDB$CONSTRAINT_NAME = c.RDB$CONSTRAINT_NAME where c.RDB$TRIGGER_NAME = t.RDB$TRIGGER_NAME and "
               "k.RDB$CONSTRAINT_TYPE = 'CHECK' and k.RDB$RELATION_NAME = t.RDB$RELATION_NAME and t.RDB$SYSTEM_FLAG = 3) as REGRA, "
               "(select first 1 c.RDB$CONSTRAINT_NAME from RDB$CHECK_CONSTRAINTS c join RDB$RELATION_CONSTRAINTS k on "
               "k.RDB$CONSTRAINT_NAME = c.RDB$CONSTRAINT_NAME where c.RDB$TRIGGER_NAME = t.RDB$TRIGGER_NAME and "
               "k.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY') as CHAVE, "
               "(select first 1 r.RDB$RELATION_NAME from RDB$RELATIONS r where r.RDB$RELATION_NAME = t.RDB$RELATION_NAME and "
               "r.RDB$VIEW_BLR is not null) as VISAO "
               "from RDB$TRIGGERS t where 1 = 1%1) x "
               "union all "
               "select 3, trim(RDB$PROCEDURE_NAME), trim(RDB$PACKAGE_NAME), 0, iif(RDB$ENGINE_NAME is null, 0, 1), "
               "RDB$PROCEDURE_BLR, 0, 1, 1 from RDB$PROCEDURES where 1 = 1%2 "
               "union all "
               "select 4, trim(RDB$FUNCTION_NAME), trim(RDB$PACKAGE_NAME), 0, iif(RDB$ENGINE_NAME is null and RDB$MODULE_NAME is "
               "null, 0, 1), RDB$FUNCTION_BLR, 0, 1, 1 from RDB$FUNCTIONS where 1 = 1%3 "
               "union all "
               "select 5, trim(RDB$RELATION_NAME), null, 0, iif(RDB$EXTERNAL_FILE is null, 0, 1), RDB$VIEW_BLR, 0, 1, 1 from "
               "RDB$RELATIONS where (RDB$VIEW_BLR is not null or RDB$EXTERNAL_FILE is not null)%4 "
               "union all "
               "select 6, trim(rf.RDB$FIELD_NAME), trim(rf.RDB$RELATION_NAME), 0, 0, f.RDB$COMPUTED_BLR, 0, 1, 1 from "
               "RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE where f.RDB$COMPUTED_BLR is not "
               "null%5 "
               "union all "
               "select 7, trim(RDB$FIELD_NAME), null, 0, 0, RDB$VALIDATION_BLR, 0, 1, 1 from RDB$FIELDS where RDB$VALIDATION_BLR is "
               "not null%6 "
               "union all "
               "select 8, trim(RDB$INDEX_NAME), trim(RDB$RELATION_NAME), 0, 0, RDB$EXPRESSION_BLR, 0, 1, 1 from RDB$INDICES where "
               "RDB$EXPRESSION_BLR is not null%7 "
               "union all "
               "select 9, trim(RDB$FIELD_NAME), null, 0, 0, RDB$DEFAULT_VALUE, 0, 1, 1 from RDB$FIELDS where RDB$DEFAULT_VALUE is not "
               "null%6 "
               "union all "
               "select 9, trim(RDB$FIELD_NAME), trim(RDB$RELATION_NAME), 0, 0, RDB$DEFAULT_VALUE, 0, 1, 1 from RDB$RELATION_FIELDS "
               "where RDB$DEFAULT_VALUE is not null%8 "
               "union all "
               "select 9, trim(RDB$PARAMETER_NAME), trim(RDB$PROCEDURE_NAME), 0, 0, RDB$DEFAULT_VALUE, 0, 1, 1 from "
               "RDB$PROCEDURE_PARAMETERS where RDB$DEFAULT_VALUE is not null%9 "
               "union all "
               "select 9, trim(RDB$ARGUMENT_NAME), trim(RDB$FUNCTION_NAME), 0, 0, RDB$DEFAULT_VALUE, 0, 1, 1 from "
               "RDB$FUNCTION_ARGUMENTS where RDB$DEFAULT_VALUE is not null%10 "
               "order by 1, 3, 2")
        .arg(so("t.RDB$TRIGGER_NAME = :OBJETO or t.RDB$RELATION_NAME = :OBJETO or t.RDB$TRIGGER_NAME in (select "
                "c.RDB$TRIGGER_NAME from RDB$CHECK_CONSTRAINTS c join RDB$RELATION_CONSTRAINTS k on k.RDB$CONSTRAINT_NAME = "
                "c.RDB$CONSTRAINT_NAME where c.RDB$CONSTRAINT_NAME = :OBJETO and k.RDB$CONSTRAINT_TYPE = 'CHECK')"),
             so("RDB$PROCEDURE_NAME = :OBJETO or RDB$PACKAGE_NAME = :OBJETO"),
             so("RDB$FUNCTION_NAME = :OBJETO or RDB$PACKAGE_NAME = :OBJETO"), so("RDB$RELATION_NAME = :OBJETO"),
             so("rf.RDB$FIELD_NAME = :OBJETO or rf.RDB$RELATION_NAME = :OBJETO"), so("RDB$FIELD_NAME = :OBJETO"),
             so("RDB$INDEX_NAME = :OBJETO or RDB$RELATION_NAME = :OBJETO"),
             so("RDB$FIELD_NAME = :OBJETO or RDB$RELATION_NAME = :OBJETO"))
        .arg(so("RDB$PARAMETER_NAME = :OBJETO or RDB$PROCEDURE_NAME = :OBJETO"),
             so("RDB$ARGUMENT_NAME = :OBJETO or RDB$FUNCTION_NAME = :OBJETO"));
}

}  // namespace

QString ConsultaCodigoDoBanco()
{
    return consultaCodigo(false);
}

QString ConsultaCodigoDoObjeto()
{
    return consultaCodigo(true);
}

PecaDeCodigo PecaDaLinha(const std::function<QVariant(const QString&)>& campo)
{
    PecaDeCodigo p;
    p.tipo = campo(QStringLiteral("TIPO")).toInt();
    p.nome = campo(QStringLiteral("NOME")).toString().trimmed();
    p.alvo = campo(QStringLiteral("ALVO")).toString().trimmed();
    p.quando = campo(QStringLiteral("QUANDO")).toLongLong();
    p.externo = campo(QStringLiteral("EXTERNO")).toInt() != 0;
    p.blr = campo(QStringLiteral("BLR")).toByteArray();
    p.sistema = campo(QStringLiteral("SISTEMA")).toInt();
    p.doMotor = campo(QStringLiteral("DO_MOTOR")).toInt() != 0;
    p.ativo = campo(QStringLiteral("ATIVO")).toInt() != 0;
    return p;
}

bool GatilhoDoBanco(const PecaDeCodigo& peca)
{
    return peca.tipo == PecaDeCodigo::Gatilho && peca.alvo.isEmpty();
}

QString QuandoRoda(qint64 quando)
{
    switch (quando) {
    case 8192: return QStringLiteral("ao conectar");
    case 8193: return QStringLiteral("ao desconectar");
    case 8194: return QStringLiteral("ao iniciar uma transação");
    case 8195: return QStringLiteral("ao confirmar uma transação");
    case 8196: return QStringLiteral("ao desfazer uma transação");
    default: return QStringLiteral("a cada mudança da estrutura");
    }
}

QString NomeDaPeca(const PecaDeCodigo& peca)
{
    switch (peca.tipo) {
    case PecaDeCodigo::Gatilho:
        return peca.alvo.isEmpty() ? QStringLiteral("gatilho %1").arg(peca.nome)
                                   : QStringLiteral("gatilho %1 da tabela %2").arg(peca.nome, peca.alvo);
    case PecaDeCodigo::Regra: return QStringLiteral("regra %1 da tabela %2").arg(peca.nome, peca.alvo);
    case PecaDeCodigo::Procedimento:
        return peca.alvo.isEmpty() ? QStringLiteral("procedimento %1").arg(peca.nome) : QStringLiteral("pacote %1").arg(peca.alvo);
    case PecaDeCodigo::Funcao:
        return peca.alvo.isEmpty() ? QStringLiteral("função %1").arg(peca.nome) : QStringLiteral("pacote %1").arg(peca.alvo);
    case PecaDeCodigo::Visao:
        return peca.externo ? QStringLiteral("tabela externa %1").arg(peca.nome) : QStringLiteral("visão %1").arg(peca.nome);
    case PecaDeCodigo::RegraDeDominio: return QStringLiteral("regra do domínio %1").arg(peca.nome);
    case PecaDeCodigo::ExpressaoDeIndice: return QStringLiteral("índice %1 da tabela %2").arg(peca.nome, peca.alvo);
    case PecaDeCodigo::ValorPadrao:
        return peca.alvo.isEmpty() ? QStringLiteral("valor padrão do domínio %1").arg(peca.nome)
                                   : QStringLiteral("valor padrão de %1.%2").arg(peca.alvo, peca.nome);
    default: return QStringLiteral("coluna calculada %1.%2").arg(peca.alvo, peca.nome);
    }
}

bool ImprimeBlr(const QByteArray& blr, QString* texto)
{
    QByteArray linhas;
    const auto linha = [](void* destino, ISC_SHORT, const char* l) {
        static_cast<QByteArray*>(destino)->append(l).append('\n');
    };
    const int r = fb_print_blr(reinterpret_cast<const ISC_UCHAR*>(blr.constData()), ISC_ULONG(blr.size()), linha, &linhas, 0);
    *texto = QString::fromLatin1(linhas);
    return r == 0;
}

namespace {

// The list's kind of each piece, as db/objetos-entregues.txt names objects.
QString tipoNaLista(const PecaDeCodigo& peca)
{
    switch (peca.tipo) {
    case PecaDeCodigo::Gatilho: return QStringLiteral("TRIGGER");
    case PecaDeCodigo::Regra: return QStringLiteral("CHECK");
    case PecaDeCodigo::Procedimento: return QStringLiteral("PROCEDURE");
    case PecaDeCodigo::Funcao: return QStringLiteral("FUNCTION");
    case PecaDeCodigo::Visao: return QStringLiteral("VIEW");
    case PecaDeCodigo::RegraDeDominio: return QStringLiteral("DOMAIN");
    case PecaDeCodigo::ExpressaoDeIndice: return QStringLiteral("INDEX");
    case PecaDeCodigo::ValorPadrao: return QStringLiteral("DEFAULT");
    default: return QStringLiteral("COMPUTED");
    }
}

QString resumo(const QByteArray& blr)
{
    return QString::fromLatin1(QCryptographicHash::hash(blr, QCryptographicHash::Sha256).toHex());
}

// The places and bodies every release shipped: the first five fields of each line of the list
// (the sixth names the release that first shipped it).
const QSet<QString>& corposEntregues()
{
    static const QSet<QString> corpos = [] {
        QSet<QString> s;
        for (const QString& l : QString::fromUtf8(TextoDoCodigoEntregue).split(u'\n')) {
            const QStringList campos = l.trimmed().split(u' ', Qt::SkipEmptyParts);
            if (campos.size() == 6 && !campos[0].startsWith(u'#'))
                s.insert(campos.mid(0, 5).join(u' '));
        }
        return s;
    }();
    return corpos;
}

}  // namespace

bool CodigoEntregue(const PecaDeCodigo& peca, const QSet<QString>& daVersao)
{
    const QString linha = LinhaDoCodigoEntregue(peca);
    return !linha.isEmpty() && (corposEntregues().contains(linha) || daVersao.contains(linha));
}

QByteArray TextoDoCodigoEntregueDasVersoes()
{
    return QByteArray(TextoDoCodigoEntregue);
}

QString LinhaDoCodigoEntregue(const PecaDeCodigo& peca)
{
    if (peca.blr.isEmpty() || peca.tipo == PecaDeCodigo::ValorPadrao || (peca.tipo == PecaDeCodigo::Gatilho && peca.sistema != 0))
        return {};
    // a name the list's fields cannot hold is no release's
    static const QRegularExpression espaco(QStringLiteral("\\s"));
    if (peca.nome.isEmpty() || peca.nome.contains(espaco) || peca.alvo.contains(espaco))
        return {};
    const bool gatilho = peca.tipo == PecaDeCodigo::Gatilho || peca.tipo == PecaDeCodigo::Regra;
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(tipoNaLista(peca), peca.nome, peca.alvo.isEmpty() ? QStringLiteral("-") : peca.alvo,
             gatilho ? QString::number(peca.quando) : QStringLiteral("-"), resumo(peca.blr));
}

QString ConsultaDasTabelas()
{
    return QStringLiteral(
        "select trim(c.RDB$RELATION_NAME) as TABELA, trim(c.RDB$FIELD_NAME) as COLUNA, cast(f.RDB$FIELD_TYPE as integer) as TIPO, "
        "cast(coalesce(f.RDB$FIELD_SUB_TYPE, 0) as integer) as SUBTIPO, "
        "cast(coalesce(f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_LENGTH, 0) as integer) as TAMANHO, "
        "cast(coalesce(f.RDB$FIELD_PRECISION, 0) as integer) as PRECISAO, cast(coalesce(f.RDB$FIELD_SCALE, 0) as integer) as ESCALA, "
        "trim(iif(c.RDB$FIELD_SOURCE starting with 'RDB$', '', c.RDB$FIELD_SOURCE)) as DOMINIO, "
        "cast(iif(f.RDB$COMPUTED_BLR is null, 0, 1) as integer) as CALCULADA "
        "from RDB$RELATION_FIELDS c join RDB$RELATIONS r on r.RDB$RELATION_NAME = c.RDB$RELATION_NAME "
        "join RDB$FIELDS f on f.RDB$FIELD_NAME = c.RDB$FIELD_SOURCE "
        "where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 and r.RDB$VIEW_BLR is null");
}

void DefinicoesDasTabelas::acrescenta(const std::function<QVariant(const QString&)>& campo)
{
    QStringList coluna;
    for (const char* nome : {"COLUNA", "TIPO", "SUBTIPO", "TAMANHO", "PRECISAO", "ESCALA", "DOMINIO", "CALCULADA"})
        coluna << campo(QLatin1String(nome)).toString().trimmed();
    m_colunas[campo(QStringLiteral("TABELA")).toString().trimmed()] << coluna.join(u' ');
}

std::map<QString, QString> DefinicoesDasTabelas::linhas() const
{
    static const QRegularExpression espaco(QStringLiteral("\\s"));
    std::map<QString, QString> out;
    for (auto [tabela, colunas] : m_colunas) {
        if (tabela.isEmpty() || tabela.contains(espaco))
            continue;  // a name the list's fields cannot hold is no release's
        colunas.sort();
        out[tabela] = QStringLiteral("TABLE %1 - - %2").arg(tabela, resumo(colunas.join(u'\n').toUtf8()));
    }
    return out;
}

QString ConsultaDasExcecoes()
{
    return QStringLiteral("select trim(RDB$EXCEPTION_NAME) as NOME, RDB$MESSAGE as MENSAGEM from RDB$EXCEPTIONS "
                          "where coalesce(RDB$SYSTEM_FLAG, 0) = 0");
}

QString LinhaDaExcecao(const QString& nome, const QString& mensagem)
{
    static const QRegularExpression espaco(QStringLiteral("\\s"));
    if (nome.isEmpty() || nome.contains(espaco))
        return {};
    return QStringLiteral("EXCEPTION %1 - - %2").arg(nome, resumo(mensagem.toUtf8()));
}

std::vector<PecaDeCodigo> GatilhosQueNaoDisparam(const std::vector<PecaDeCodigo>& pecas, const QSet<QString>& daVersao)
{
    std::vector<PecaDeCodigo> gatilhos;
    for (const PecaDeCodigo& peca : pecas)
        if (peca.tipo == PecaDeCodigo::Gatilho && !peca.alvo.isEmpty() && peca.sistema == 0 && peca.ativo &&
            !CodigoEntregue(peca, daVersao))
            gatilhos.push_back(peca);
    return gatilhos;
}

QString MotivoPeloCorpo(const QByteArray& blr)
{
    // EXECUTE STATEMENT is compiled into one of three verbs: a body holding none of their bytes
    // anywhere has none of them. Only then is it read through the printer, which tells a verb from
    // a byte of a name, a number or a text.
    if (!blr.contains(char(blr_exec_sql)) && !blr.contains(char(blr_exec_into)) && !blr.contains(char(blr_exec_stmt)))
        return {};
    QString texto;
    if (!ImprimeBlr(blr, &texto))
        return QStringLiteral("código compilado que o Folha não sabe ler");
    // The printer writes each verb by its name and every name and literal as quoted characters
    // or numbers: only a verb is a bare word.
    bool dinamico = false, fora = false;
    static const QRegularExpression palavra(QStringLiteral("\\bblr_exec_(sql|into|stmt|stmt_data_src)\\b"));
    for (auto m = palavra.globalMatch(texto); m.hasNext();) {
        const QRegularExpressionMatch achada = m.next();
        if (achada.captured(1) == QLatin1String("stmt_data_src"))
            fora = true;
        else
            dinamico = true;
    }
    if (fora)
        return QStringLiteral("alcança outro banco de dados");
    if (dinamico)
        return QStringLiteral("executa comandos escritos num texto (EXECUTE STATEMENT), que podem alcançar outros bancos de "
                              "dados");
    return {};
}

QString MotivoParaNaoRodar(const PecaDeCodigo& peca)
{
    QStringList porque;
    if (!peca.doMotor)
        porque << QStringLiteral("marcado como do próprio Firebird, que não o fez");
    if (peca.externo)
        porque << QStringLiteral("código de fora do banco de dados");
    else if (!peca.blr.isEmpty() && !CodigoEntregue(peca))
        porque << MotivoPeloCorpo(peca.blr);
    porque.removeAll(QString());
    return porque.join(QStringLiteral("; "));
}

QStringList CodigoQueNaoRoda(const std::vector<PecaDeCodigo>& pecas, Juiz juiz)
{
    // An external function is called by its name, which a body calling it holds as it is.
    QStringList externas;
    for (const PecaDeCodigo& peca : pecas)
        if (peca.tipo == PecaDeCodigo::Funcao && peca.externo && peca.alvo.isEmpty())
            externas << peca.nome;
    QStringList achados;
    for (const PecaDeCodigo& peca : pecas) {
        const bool doBanco = GatilhoDoBanco(peca);
        const bool declarada = peca.tipo == PecaDeCodigo::Funcao && peca.externo && peca.alvo.isEmpty();
        if (juiz == Juiz::Atualizador && (doBanco || declarada) && peca.doMotor)
            continue;  // never run by the Updater itself, kept as it is
        QStringList porque;
        if (doBanco)
            porque << QStringLiteral("roda %1").arg(QuandoRoda(peca.quando));
        if (const QString motivo = MotivoParaNaoRodar(peca); !motivo.isEmpty())
            porque << motivo;
        if (juiz == Juiz::Atualizador && !peca.externo && !CodigoEntregue(peca))
            for (const QString& externa : std::as_const(externas))
                if (peca.blr.contains(externa.toLatin1()))
                    porque << QStringLiteral("usa a função externa %1").arg(externa);
        if (porque.isEmpty())
            continue;
        const QString achado = QStringLiteral("%1 (%2)").arg(NomeDaPeca(peca), porque.join(QStringLiteral("; ")));
        if (!achados.contains(achado))  // a package's routines
            achados << achado;
    }
    return achados;
}

QString RecusaDoLoginComGatilhos(const QString& usuario, const QString& banco)
{
    return QStringLiteral("O usuário %1 do Firebird não pode impedir que os gatilhos do banco de dados %2 rodem quando ele se "
                          "conecta (só o SYSDBA e o dono do banco de dados podem), e o Atualizador não se conecta a um banco "
                          "de dados deixando rodar o código que ele guarda: nada foi feito. Execute a atualização como SYSDBA "
                          "ou como o dono do banco de dados.")
        .arg(usuario.toUpper(), banco);
}

QString DonoDoArquivoDoBanco(const QString& banco)
{
    struct stat st {};
    if (banco.contains(u':') || ::stat(QFile::encodeName(banco).constData(), &st) != 0)
        return QStringLiteral("no servidor");
    return st.st_uid == ::geteuid() ? QStringLiteral("arquivo seu, do usuário %1").arg(DonoDaPasta(st.st_uid))
                                    : QStringLiteral("arquivo do usuário %1").arg(DonoDaPasta(st.st_uid));
}
