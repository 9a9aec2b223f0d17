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

QString ConsultaCodigoDoBanco()
{
    // A CHECK rule is named by its constraint; a package's routines by their package. The triggers
    // behind foreign keys (system flag 4) are the engine's own, made from the key's definition.
    return QStringLiteral(
        "select cast(iif(t.RDB$SYSTEM_FLAG = 3, 2, 1) as integer) as TIPO, trim(coalesce((select first 1 "
        "c.RDB$CONSTRAINT_NAME from RDB$CHECK_CONSTRAINTS c where c.RDB$TRIGGER_NAME = t.RDB$TRIGGER_NAME and "
        "t.RDB$SYSTEM_FLAG = 3), t.RDB$TRIGGER_NAME)) as NOME, trim(t.RDB$RELATION_NAME) as ALVO, "
        "cast(t.RDB$TRIGGER_TYPE as bigint) as QUANDO, cast(iif(t.RDB$ENGINE_NAME is null, 0, 1) as integer) as EXTERNO, "
        "t.RDB$TRIGGER_BLR as BLR from RDB$TRIGGERS t where coalesce(t.RDB$SYSTEM_FLAG, 0) in (0, 3) "
        "union all "
        "select 3, trim(RDB$PROCEDURE_NAME), trim(RDB$PACKAGE_NAME), 0, iif(RDB$ENGINE_NAME is null, 0, 1), "
        "RDB$PROCEDURE_BLR from RDB$PROCEDURES where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
        "union all "
        "select 4, trim(RDB$FUNCTION_NAME), trim(RDB$PACKAGE_NAME), 0, iif(RDB$ENGINE_NAME is null and RDB$MODULE_NAME is "
        "null, 0, 1), RDB$FUNCTION_BLR from RDB$FUNCTIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
        "union all "
        "select 5, trim(RDB$RELATION_NAME), null, 0, iif(RDB$EXTERNAL_FILE is null, 0, 1), RDB$VIEW_BLR from RDB$RELATIONS "
        "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and (RDB$VIEW_BLR is not null or RDB$EXTERNAL_FILE is not null) "
        "union all "
        "select 6, trim(rf.RDB$FIELD_NAME), trim(rf.RDB$RELATION_NAME), 0, 0, f.RDB$COMPUTED_BLR from RDB$RELATION_FIELDS rf "
        "join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE join RDB$RELATIONS r on r.RDB$RELATION_NAME = "
        "rf.RDB$RELATION_NAME where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 and f.RDB$COMPUTED_BLR is not null "
        "order by 1, 3, 2");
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
    default: return QStringLiteral("COMPUTED");
    }
}

QString resumo(const QByteArray& blr)
{
    return QString::fromLatin1(QCryptographicHash::hash(blr, QCryptographicHash::Sha256).toHex());
}

// "KIND SHA-256" of every body the releases shipped: a body is known by what it is, whatever name
// the file gives it (a CHECK rule's trigger is numbered by each database).
const QSet<QString>& corposEntregues()
{
    static const QSet<QString> corpos = [] {
        QSet<QString> s;
        for (const QString& l : QString::fromUtf8(TextoDoCodigoEntregue).split(u'\n')) {
            const QStringList campos = l.trimmed().split(u' ', Qt::SkipEmptyParts);
            if (campos.size() == 3 && !campos[0].startsWith(u'#'))
                s.insert(campos[0] + u' ' + campos[2]);
        }
        return s;
    }();
    return corpos;
}

}  // namespace

bool CodigoEntregue(const PecaDeCodigo& peca)
{
    return !peca.blr.isEmpty() && corposEntregues().contains(tipoNaLista(peca) + u' ' + resumo(peca.blr));
}

QString LinhaDoCodigoEntregue(const PecaDeCodigo& peca)
{
    if (peca.blr.isEmpty())
        return {};
    // a column by its table, a routine of a package by the package
    const bool deOutro = peca.tipo == PecaDeCodigo::ColunaCalculada || peca.tipo == PecaDeCodigo::Procedimento ||
                         peca.tipo == PecaDeCodigo::Funcao;
    const QString nome = deOutro && !peca.alvo.isEmpty() ? peca.alvo + u'.' + peca.nome : peca.nome;
    return QStringLiteral("%1 %2 %3").arg(tipoNaLista(peca), nome, resumo(peca.blr));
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
    if (peca.externo)
        return QStringLiteral("código de fora do banco de dados");
    if (peca.blr.isEmpty() || CodigoEntregue(peca))
        return {};
    return MotivoPeloCorpo(peca.blr);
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
        if (juiz == Juiz::Atualizador && (doBanco || declarada))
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

QString DonoDoArquivoDoBanco(const QString& banco)
{
    struct stat st {};
    if (banco.contains(u':') || ::stat(QFile::encodeName(banco).constData(), &st) != 0)
        return QStringLiteral("no servidor");
    return st.st_uid == ::geteuid() ? QStringLiteral("arquivo seu, do usuário %1").arg(DonoDaPasta(st.st_uid))
                                    : QStringLiteral("arquivo do usuário %1").arg(DonoDaPasta(st.st_uid));
}
