#include "OfficeCode.h"

#include "CodigoDoBanco.h"

#include "compare/Connection.h"

#include <QSet>

#include <functional>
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

// Every piece of code of the database, by the one query the program reads it with.
std::vector<PecaDeCodigo> pieces(cmp::Connection& database)
{
    connect(database);
    std::vector<PecaDeCodigo> out;
    std::unique_ptr<cmp::Query> q = database.createQuery();
    q->sql() = QStringList{ConsultaCodigoDoBanco()};
    for (q->open(); !q->eof(); q->next())
        out.push_back(PecaDaLinha([&q](const QString& name) { return q->field(name); }));
    q->close();
    return out;
}

// What of the database's code may not run, each piece with why, said by `words`; empty when every
// piece may.
QString refusal(cmp::Connection& database, const std::function<QString(const QString&)>& words)
{
    const QStringList found = CodigoQueNaoRoda(pieces(database), Juiz::Atualizador);
    return found.isEmpty() ? QString() : words(found.join(QStringLiteral("; ")));
}

}  // namespace

QString OfficeCodeRefusal(cmp::Connection& database, const QString& file)
{
    return refusal(database, [&file](const QString& found) {
        return QStringLiteral("A base de dados %1 (%2) guarda código que o Atualizador não executa: %3. Esse código poderia ler "
                              "ou alterar outros bancos de dados ao ser executado pela atualização, que não foi feita; a base "
                              "de dados não foi alterada. Remova esse código da base de dados (ou peça a quem o fez que o "
                              "reescreva sem EXECUTE STATEMENT nem recursos externos) e execute a atualização novamente.")
            .arg(file, DonoDoArquivoDoBanco(file), found);
    });
}

QString CompiledBodyRefusal(cmp::Connection& database, const QString& what)
{
    return refusal(database, [&what](const QString& found) {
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
