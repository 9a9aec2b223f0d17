// folha-mkdb [--sem-configuracao-padrao] [--codigo] [--scripts DIR] OUT.fdb: builds a new Folha
// database from the scripts embedded in basepak; the first option leaves out the standard payroll
// configuration (the tests' template); --codigo then prints the lines of db/codigo-entregue.txt that
// vouch for its code (without their release); --scripts builds it instead from a db/ folder of
// another commit, its scripts.txt and the scripts it lists (scripts/codigo-entregue.sh reads every
// release's code so).
#include "CodigoDoBanco.h"
#include "DatabaseSetup.h"
#include "FirebirdEnvironment.h"

#include "db/FbDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

QString leTexto(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw vcl::DatabaseError(QStringLiteral("Script não encontrado: %1").arg(arquivo));
    return QString::fromUtf8(f.readAll());
}

// The database an earlier commit's db/ folder builds: its own list, in its order, each script in
// a transaction of its own.
void criaDaPasta(const QString& out, const QString& pasta)
{
    vcl::ConnectionParams p;
    p.database = out;
    vcl::Database db;
    db.create(p, false);
    for (const QString& bruta : leTexto(pasta + QStringLiteral("/scripts.txt")).split(u'\n')) {
        const QString linha = bruta.trimmed();
        if (linha.isEmpty() || linha.startsWith(u'#'))
            continue;
        vcl::Transaction tr(db);
        try {
            vcl::runScript(tr, leTexto(QDir(pasta).filePath(linha)));
        } catch (const vcl::DatabaseError& e) {
            throw vcl::DatabaseError(QStringLiteral("%1: %2").arg(linha, e.message()));
        }
        if (tr.isActive())
            tr.commit();
    }
    db.close();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool semPadrao = args.removeAll(QStringLiteral("--sem-configuracao-padrao")) > 0;
    const bool codigo = args.removeAll(QStringLiteral("--codigo")) > 0;
    QString pasta;
    if (const qsizetype i = args.indexOf(QStringLiteral("--scripts")); i > 0 && i + 1 < args.size()) {
        pasta = QFileInfo(args.at(i + 1)).absoluteFilePath();
        args.remove(i, 2);
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: folha-mkdb [--sem-configuracao-padrao] [--codigo] [--scripts DIR] OUT.fdb\n");
        return 2;
    }
    QString erro;
    if (!prepareFirebirdEnvironment(&erro)) {
        std::fprintf(stderr, "folha-mkdb: %s\n", erro.toLocal8Bit().constData());
        return 1;
    }
    const QString out = QFileInfo(args[1]).absoluteFilePath();
    if (QFileInfo::exists(out) && !QFile::remove(out)) {
        std::fprintf(stderr, "folha-mkdb: cannot replace %s\n", qPrintable(out));
        return 1;
    }
    try {
        if (pasta.isEmpty())
            createFolhaDatabaseFile(out, semPadrao ? ConteudoBanco::SemConfiguracaoPadrao : ConteudoBanco::Completo);
        else
            criaDaPasta(out, pasta);
        if (codigo) {
            vcl::Database db;
            vcl::ConnectionParams p;
            p.database = out;
            db.open(p);
            QStringList linhas;
            for (const PecaDeCodigo& peca : PecasDeCodigo(db))
                if (const QString linha = LinhaDoCodigoEntregue(peca); !linha.isEmpty() && !linhas.contains(linha))
                    linhas << linha;
            db.close();
            linhas.sort();
            for (const QString& linha : std::as_const(linhas))
                std::printf("%s\n", qPrintable(linha));
        }
    } catch (const vcl::DatabaseError& e) {
        std::fprintf(stderr, "folha-mkdb: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
