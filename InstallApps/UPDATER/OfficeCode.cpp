#include "OfficeCode.h"

#include "CodigoDoBanco.h"

#include "compare/Connection.h"

#include <QSet>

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

}  // namespace

QString OfficeCodeRefusal(cmp::Connection& database, const QString& file)
{
    connect(database);
    std::vector<PecaDeCodigo> pieces;
    std::unique_ptr<cmp::Query> q = database.createQuery();
    q->sql() = QStringList{ConsultaCodigoDoBanco()};
    for (q->open(); !q->eof(); q->next()) {
        PecaDeCodigo p;
        p.tipo = q->field(QStringLiteral("TIPO")).toInt();
        p.nome = q->fieldText(QStringLiteral("NOME"));
        p.alvo = q->fieldText(QStringLiteral("ALVO"));
        p.quando = q->field(QStringLiteral("QUANDO")).toLongLong();
        p.externo = q->field(QStringLiteral("EXTERNO")).toInt() != 0;
        p.blr = q->field(QStringLiteral("BLR")).toByteArray();
        pieces.push_back(std::move(p));
    }
    q->close();
    const QStringList found = CodigoQueNaoRoda(pieces, Juiz::Atualizador);
    if (found.isEmpty())
        return {};
    return QStringLiteral("A base de dados %1 (%2) guarda código que o Atualizador não executa: %3. Esse código poderia ler "
                          "ou alterar outros bancos de dados ao ser executado pela atualização, que não foi feita; a base "
                          "de dados não foi alterada. Remova esse código da base de dados (ou peça a quem o fez que o "
                          "reescreva sem EXECUTE STATEMENT nem recursos externos) e execute a atualização novamente.")
        .arg(file, DonoDoArquivoDoBanco(file), found.join(QStringLiteral("; ")));
}

QStringList OfficeTableTriggers(cmp::Connection& database, cmp::Connection& reference)
{
    const auto rows = [](cmp::Connection& c, bool activeOnly) {
        connect(c);
        std::vector<std::pair<QString, QString>> out;
        std::unique_ptr<cmp::Query> q = c.createQuery();
        q->sql() = QStringList{QStringLiteral("select trim(RDB$TRIGGER_NAME) as NOME, trim(RDB$RELATION_NAME) as TABELA from "
                                              "RDB$TRIGGERS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$RELATION_NAME is "
                                              "not null%1 order by 2, 1")
                                   .arg(activeOnly ? QStringLiteral(" and coalesce(RDB$TRIGGER_INACTIVE, 0) = 0") : QString())};
        for (q->open(); !q->eof(); q->next())
            out.emplace_back(q->fieldText(QStringLiteral("NOME")), q->fieldText(QStringLiteral("TABELA")));
        q->close();
        return out;
    };
    QSet<QString> releases;
    for (const auto& [name, table] : rows(reference, false))
        releases.insert(name);
    QStringList office;
    for (const auto& [name, table] : rows(database, true))
        if (!releases.contains(name))
            office << name + u'\t' + table;
    return office;
}
