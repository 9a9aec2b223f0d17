#pragma once
// The code a database file holds (triggers, procedures, functions, views, computed columns, CHECK
// rules) judged by what the engine runs: its compiled body (BLR), never its source text, which the
// file's author may write anything into. The program and the Updater judge by the same rules before
// any statement of theirs can run a piece of it.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// One piece of code as the system tables keep it (a row of ConsultaCodigoDoBanco()).
struct PecaDeCodigo {
    enum Tipo { Gatilho = 1, Regra = 2, Procedimento = 3, Funcao = 4, Visao = 5, ColunaCalculada = 6 };
    int tipo = Gatilho;
    QString nome;          // a rule's constraint, a column's name
    QString alvo;          // the table of a trigger, rule or column; the package of a routine
    qint64 quando = 0;     // a trigger's type (RDB$TRIGGER_TYPE)
    bool externo = false;  // an external engine, module or file
    QByteArray blr;        // empty: no compiled body, nothing for the engine to run
};

// Lists every piece of code of the database: columns TIPO, NOME, ALVO, QUANDO, EXTERNO (0 or 1)
// and BLR, from the system tables only (which run no code of the file's). The engine's own objects
// (system flag 1, and the triggers behind foreign keys) are not listed.
QString ConsultaCodigoDoBanco();

// A trigger on connecting, disconnecting, a transaction or DDL (the release ships none).
bool GatilhoDoBanco(const PecaDeCodigo& peca);
// "ao conectar", "ao iniciar uma transação"...
QString QuandoRoda(qint64 quando);

// "gatilho T da tabela X", "procedimento P", "pacote K", "coluna calculada X.C", "tabela externa E".
QString NomeDaPeca(const PecaDeCodigo& peca);

// Why the piece may not run, in the user's words; empty when it may: its compiled body is one a
// release of the system shipped (CodigoEntregue), or it uses nothing that reaches outside the
// database. Reaching outside: an external engine, module or file, and any EXECUTE STATEMENT (its
// command is text made while it runs, which may itself reach another database). A body the engine's
// printer of BLR cannot read is not run either.
QString MotivoParaNaoRodar(const PecaDeCodigo& peca);

// Why a compiled body may not run, judged by itself: any EXECUTE STATEMENT (an external data
// source named apart), or a body holding such a verb's byte that the engine's printer cannot read.
QString MotivoPeloCorpo(const QByteArray& blr);

// True when the compiled body is among those the releases shipped (db/codigo-entregue.txt, built in).
bool CodigoEntregue(const PecaDeCodigo& peca);

// The line of db/codigo-entregue.txt that vouches for the piece: "KIND NAME SHA-256 of the BLR";
// empty for a piece without a compiled body.
QString LinhaDoCodigoEntregue(const PecaDeCodigo& peca);

// The BLR as the engine's own printer writes it (fb_print_blr); false when it cannot read it.
bool ImprimeBlr(const QByteArray& blr, QString* texto);

// Who judges: the program refuses a file that holds any database-level trigger or external
// function; the Updater never runs those itself and keeps them, and refuses the code that calls
// such a function (its name in the body).
enum class Juiz { Folha, Atualizador };

// "gatilho X da tabela Y (motivo)" for each piece that may not run, in order.
QStringList CodigoQueNaoRoda(const std::vector<PecaDeCodigo>& pecas, Juiz juiz);

// "arquivo seu, do usuário U" / "arquivo do usuário U" for a local file, "no servidor" otherwise.
QString DonoDoArquivoDoBanco(const QString& banco);
