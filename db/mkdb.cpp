// folha-mkdb [--sem-configuracao-padrao] [--codigo] OUT.fdb: builds a new Folha database from the
// scripts embedded in basepak; the first option leaves out the standard payroll configuration (the
// tests' template); --codigo then prints the lines of db/codigo-entregue.txt that vouch for its code
// and give its tables' and exceptions' definitions.
// folha-mkdb [--sem-configuracao-padrao] [--codigo] --scripts <db folder> [--versao <release>] OUT.fdb: builds it
// from another db/ folder instead (an earlier release's scripts, as its commit kept them), writing
// that release into VERSAO (none without --versao: scripts/codigo-entregue.sh reads only its code).
#include "CodigoDoBanco.h"
#include "DatabaseSetup.h"
#include "FirebirdEnvironment.h"

#include "db/FbDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool semPadrao = args.removeAll(QStringLiteral("--sem-configuracao-padrao")) > 0;
    const bool codigo = args.removeAll(QStringLiteral("--codigo")) > 0;
    QString pasta, versao;
    for (QString* option : {&pasta, &versao}) {
        const qsizetype i = args.indexOf(option == &pasta ? QStringLiteral("--scripts") : QStringLiteral("--versao"));
        if (i > 0 && i + 1 < args.size()) {
            *option = args.at(i + 1);
            args.remove(i, 2);
        }
    }
    if (args.size() != 2 || (pasta.isEmpty() && !versao.isEmpty())) {
        std::fprintf(stderr, "usage: folha-mkdb [--sem-configuracao-padrao] [--codigo] [--scripts <pasta db> [--versao <versao>]] "
                             "OUT.fdb\n");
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
        const ConteudoBanco conteudo = semPadrao ? ConteudoBanco::SemConfiguracaoPadrao : ConteudoBanco::Completo;
        if (pasta.isEmpty())
            createFolhaDatabaseFile(out, conteudo);
        else
            createFolhaDatabaseFromScripts(out, QFileInfo(pasta).absoluteFilePath(), conteudo, versao);
        if (codigo) {
            vcl::Database db;
            vcl::ConnectionParams p;
            p.database = out;
            db.open(p);
            QStringList linhas;
            for (const PecaDeCodigo& peca : PecasDeCodigo(db))
                if (const QString linha = LinhaDoCodigoEntregue(peca); !linha.isEmpty() && !linhas.contains(linha))
                    linhas << linha;
            linhas << LinhasDasDefinicoes(db);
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
