#include "OfficeCode.h"

#include "CodigoDoBanco.h"

#include "compare/Connection.h"

#include <QSet>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

void connect(cmp::Connection& database)
{
    database.setConnected(true);
    if (!database.isConnected())
        throw std::runtime_error("base de dados inacessivel");
}

// The pieces a query of the database's code lists.
std::vector<PecaDeCodigo> piecesOf(cmp::Query& q)
{
    std::vector<PecaDeCodigo> out;
    for (q.open(); !q.eof(); q.next())
        out.push_back(PecaDaLinha([&q](const QString& name) { return q.field(name); }));
    q.close();
    return out;
}

// Every piece of code of the database, by the one query the program reads it with.
std::vector<PecaDeCodigo> pieces(cmp::Connection& database)
{
    connect(database);
    std::unique_ptr<cmp::Query> q = database.createQuery();
    q->sql() = QStringList{ConsultaCodigoDoBanco()};
    return piecesOf(*q);
}

// What of the database's code may not run, each piece with why, said by `words`; empty when every
// piece may.
QString refusal(const std::vector<PecaDeCodigo>& code, const std::function<QString(const QString&)>& words)
{
    const QStringList found = CodigoQueNaoRoda(code, Juiz::Atualizador);
    return found.isEmpty() ? QString() : words(found.join(QStringLiteral("; ")));
}

}  // namespace

QString OfficeCodeRefusal(cmp::Connection& database, const QString& file)
{
    return refusal(pieces(database), [&file](const QString& found) {
        return QStringLiteral("A base de dados %1 (%2) guarda código que o Atualizador não executa: %3. Esse código poderia ler "
                              "ou alterar outros bancos de dados ao ser executado pela atualização, que não foi feita; a base "
                              "de dados não foi alterada. Remova esse código da base de dados (ou peça a quem o fez que o "
                              "reescreva sem EXECUTE STATEMENT nem recursos externos) e execute a atualização novamente.")
            .arg(file, DonoDoArquivoDoBanco(file), found);
    });
}

TCompiledBodyJudge::TCompiledBodyJudge(cmp::Connection& database) : m_database(database) {}

TCompiledBodyJudge::~TCompiledBodyJudge() = default;

QString TCompiledBodyJudge::Refusal(const QString& what, const QString& object)
{
    connect(m_database);
    if (!m_objectCode) {
        m_objectCode = m_database.createQuery();
        m_objectCode->sql() = QStringList{ConsultaCodigoDoObjeto()};
    }
    m_objectCode->setParam(QStringLiteral("OBJETO"), object);
    // The statement compiled only the object's pieces, the rest judged before the first statement;
    // a name that finds none of them (written otherwise than the database keeps it) judges it all.
    std::vector<PecaDeCodigo> code = piecesOf(*m_objectCode);
    if (code.empty())
        code = pieces(m_database);
    return refusal(code, [&what](const QString& found) {
        return QStringLiteral("A atualização escreve de novo %1 a partir do texto que a base de dados guarda dele, e esse "
                              "texto, compilado, é código que o Atualizador não executa: %2. Esse código poderia ler ou "
                              "alterar outros bancos de dados ao ser executado pela atualização, que não foi feita; a base de "
                              "dados não foi alterada. Corrija o texto de %1 (ou apague-o) e execute a atualização novamente.")
            .arg(what, found);
    });
}

QStringList OfficeTableTriggers(cmp::Connection& database, cmp::Connection& reference)
{
    // The release's bodies where it puts them: its reference's, beside every release's the
    // program knows.
    QSet<QString> release;
    for (const PecaDeCodigo& piece : pieces(reference))
        if (const QString line = LinhaDoCodigoEntregue(piece); !line.isEmpty())
            release.insert(line);
    QStringList office;
    for (const PecaDeCodigo& trigger : GatilhosQueNaoDisparam(pieces(database), release))
        office << trigger.nome + u'\t' + trigger.alvo;
    return office;
}

TDatabaseObjects ObjectsAndTheirBodies(cmp::Connection& database)
{
    TDatabaseObjects objects(SchemaObjects(database));
    // Each piece of code stands for the object it belongs to, as SchemaObjects names it.
    for (const PecaDeCodigo& piece : pieces(database)) {
        QString object;
        switch (piece.tipo) {
        case PecaDeCodigo::Gatilho: object = QStringLiteral("TRIGGER "); break;
        case PecaDeCodigo::Regra: object = QStringLiteral("CONSTRAINT "); break;
        case PecaDeCodigo::Procedimento: object = piece.alvo.isEmpty() ? QStringLiteral("PROCEDURE ") : QString(); break;
        case PecaDeCodigo::Funcao: object = piece.alvo.isEmpty() ? QStringLiteral("FUNCTION ") : QString(); break;
        case PecaDeCodigo::Visao: object = QStringLiteral("VIEW "); break;
        case PecaDeCodigo::RegraDeDominio: object = QStringLiteral("DOMAIN "); break;
        case PecaDeCodigo::ExpressaoDeIndice: object = QStringLiteral("INDEX "); break;
        case PecaDeCodigo::ColunaCalculada: object = QStringLiteral("TABLE ") + piece.alvo; break;
        default: break;
        }
        if (object.isEmpty())
            continue;
        if (piece.tipo != PecaDeCodigo::ColunaCalculada)
            object += piece.nome;
        if (const QString line = LinhaDoCodigoEntregue(piece); !line.isEmpty())
            objects.Bodies[object] << line;
    }
    DefinicoesDasTabelas tables;
    std::unique_ptr<cmp::Query> q = database.createQuery();
    q->sql() = QStringList{ConsultaDasTabelas()};
    for (q->open(); !q->eof(); q->next())
        tables.acrescenta([&q](const QString& name) { return q->field(name); });
    q->close();
    const std::map<QString, QString> definitions = tables.linhas();
    for (const auto& [table, line] : definitions)
        objects.Bodies[QStringLiteral("TABLE ") + table] << line;
    q = database.createQuery();
    q->sql() = QStringList{ConsultaDasExcecoes()};
    for (q->open(); !q->eof(); q->next()) {
        const QString name = q->field(QStringLiteral("NOME")).toString().trimmed();
        if (const QString line = LinhaDaExcecao(name, q->field(QStringLiteral("MENSAGEM")).toString()); !line.isEmpty())
            objects.Bodies[QStringLiteral("EXCEPTION ") + name] << line;
    }
    q->close();
    // A key or an index is what it is on its table: the table's definition is part of its own.
    q = database.createQuery();
    q->sql() = QStringList{QStringLiteral(
        "select 'CONSTRAINT ' || trim(RDB$CONSTRAINT_NAME) as OBJETO, trim(RDB$RELATION_NAME) as TABELA from "
        "RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_TYPE in ('PRIMARY KEY', 'UNIQUE', 'FOREIGN KEY') "
        "union all select 'INDEX ' || trim(RDB$INDEX_NAME), trim(RDB$RELATION_NAME) from RDB$INDICES")};
    for (q->open(); !q->eof(); q->next())
        if (const auto table = definitions.find(q->field(QStringLiteral("TABELA")).toString().trimmed()); table != definitions.end())
            objects.Bodies[q->field(QStringLiteral("OBJETO")).toString().trimmed()] << table->second;
    q->close();
    return objects;
}

const TShippedCode& ShippedCode()
{
    static const TShippedCode code = ParseShippedCode(TextoDoCodigoEntregueDasVersoes());
    return code;
}
