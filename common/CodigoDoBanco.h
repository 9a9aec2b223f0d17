#pragma once
// The code a database file holds (triggers, procedures, functions, package routines, views,
// computed columns, CHECK rules, domain CHECKs, index expressions, defaults) judged by what the
// engine runs: its compiled body (BLR), never its source text nor its system flag, which the file's
// author may write anything into. The program and the Updater judge by the same rules before any
// statement of theirs can run a piece of it.

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <vector>

// One piece of code as the system tables keep it (a row of ConsultaCodigoDoBanco()).
struct PecaDeCodigo {
    enum Tipo {
        Gatilho = 1,
        Regra = 2,
        Procedimento = 3,
        Funcao = 4,
        Visao = 5,
        ColunaCalculada = 6,
        RegraDeDominio = 7,
        ExpressaoDeIndice = 8,
        ValorPadrao = 9
    };
    int tipo = Gatilho;
    QString nome;          // a rule's constraint, a column's, domain's, index's or parameter's name
    QString alvo;          // the table of a trigger, rule, column or index; the package of a routine;
                           // the procedure or function of a parameter's default
    qint64 quando = 0;     // a trigger's type (RDB$TRIGGER_TYPE)
    bool externo = false;  // an external engine, module or file
    QByteArray blr;        // empty: no compiled body, nothing for the engine to run
    int sistema = 0;       // a trigger's system flag, as the file says it
    bool doMotor = true;   // false: a trigger flagged as the engine's that the engine does not make
    bool ativo = true;     // a trigger's RDB$TRIGGER_INACTIVE is 0
};

// Lists every piece of code of the database, whatever its system flag: columns TIPO, NOME, ALVO,
// QUANDO, EXTERNO (0 or 1), BLR, SISTEMA, DO_MOTOR (0 or 1) and ATIVO (0 or 1), from the system
// tables only (which run no code of the file's). The engine's own triggers (on its tables, behind
// foreign keys, CHECK rules and views WITH CHECK OPTION) are listed too: judged by their bodies,
// which reach nothing.
QString ConsultaCodigoDoBanco();
// The same query kept to one object's pieces, bound to :OBJETO: the rows whose NOME or ALVO is it
// (a trigger, rule, routine, view, column, domain, index or parameter of that name; a table's
// triggers, rules, columns and indexes, a package's routines, a routine's parameters). What a
// statement that writes that object compiles is judged by it without reading the rest of the
// database's code again.
QString ConsultaCodigoDoObjeto();

// A row of that query as the piece it describes; `campo` gives a column's value by its name.
PecaDeCodigo PecaDaLinha(const std::function<QVariant(const QString&)>& campo);

// A trigger on connecting, disconnecting, a transaction or DDL (the release ships none).
bool GatilhoDoBanco(const PecaDeCodigo& peca);
// "ao conectar", "ao iniciar uma transação"...
QString QuandoRoda(qint64 quando);

// "gatilho T da tabela X", "procedimento P", "pacote K", "coluna calculada X.C", "tabela externa E".
QString NomeDaPeca(const PecaDeCodigo& peca);

// Why the piece may not run, in the user's words; empty when it may: its compiled body is one a
// release of the system shipped where it put it (CodigoEntregue), or it uses nothing that reaches
// outside the database. Reaching outside: an external engine, module or file, and any EXECUTE
// STATEMENT (its command is text made while it runs, which may itself reach another database). A
// body the engine's printer of BLR cannot read is not run either, nor a trigger flagged as the
// engine's that the engine never makes (the flag is the file's to write, and the engine fires it).
QString MotivoParaNaoRodar(const PecaDeCodigo& peca);

// Why a compiled body may not run, judged by itself: any EXECUTE STATEMENT (an external data
// source named apart), or a body holding such a verb's byte that the engine's printer cannot read.
QString MotivoPeloCorpo(const QByteArray& blr);

// True when a release shipped this compiled body where the piece is: its kind, name, table (or
// package) and a trigger's type, with the body's SHA-256 (db/codigo-entregue.txt, built in, every
// release's; `daVersao`: more such places, as LinhaDoCodigoEntregue writes them, the Updater's
// release reference's).
bool CodigoEntregue(const PecaDeCodigo& peca, const QSet<QString>& daVersao = {});

// The text of db/codigo-entregue.txt this build holds.
QByteArray TextoDoCodigoEntregueDasVersoes();

// The line of db/codigo-entregue.txt that vouches for the piece, without the release that shipped
// it: "KIND NAME TABLE WHEN SHA-256 of the BLR" ("-" for no table or no trigger type); empty for a
// piece without a compiled body, a default (an expression, judged by its body alone) and the
// engine's own triggers, whose names each database numbers.
QString LinhaDoCodigoEntregue(const PecaDeCodigo& peca);

// Every column of the database's own tables (views aside), one row each: TABELA, COLUNA, TIPO,
// SUBTIPO, TAMANHO (in characters for text), PRECISAO, ESCALA, DOMINIO (empty for the engine's own
// implicit ones) and CALCULADA (0 or 1).
QString ConsultaDasTabelas();

// A table's definition as db/codigo-entregue.txt keeps it, "TABLE NAME - - SHA-256" of its columns
// (each one's name, type, size, precision, scale, domain and whether it is computed, in the order of
// their names: the order the columns were added in is no part of what the table is), from the rows
// of ConsultaDasTabelas().
class DefinicoesDasTabelas {
public:
    void acrescenta(const std::function<QVariant(const QString&)>& campo);
    // The line of each table, by its name.
    std::map<QString, QString> linhas() const;

private:
    std::map<QString, QStringList> m_colunas;
};

// Every exception of the database's own: NOME and MENSAGEM.
QString ConsultaDasExcecoes();
// An exception's definition as db/codigo-entregue.txt keeps it, "EXCEPTION NAME - - SHA-256" of its
// message; empty for a name the list's fields cannot hold.
QString LinhaDaExcecao(const QString& nome, const QString& mensagem);

// The table triggers a run that writes the database keeps from firing: every one made by the
// file (system flag 0) and active whose body is not a release's where the release put it.
std::vector<PecaDeCodigo> GatilhosQueNaoDisparam(const std::vector<PecaDeCodigo>& pecas, const QSet<QString>& daVersao);

// The BLR as the engine's own printer writes it (fb_print_blr); false when it cannot read it.
bool ImprimeBlr(const QByteArray& blr, QString* texto);

// Who judges: the program refuses a file that holds any database-level trigger or external
// function; the Updater never runs those itself and keeps them, and refuses the code that calls
// such a function (its name in the body) wherever the run would evaluate it: a trigger, routine,
// view, computed column, CHECK, domain CHECK, index expression or default.
enum class Juiz { Folha, Atualizador };

// "gatilho X da tabela Y (motivo)" for each piece that may not run, in order.
QStringList CodigoQueNaoRoda(const std::vector<PecaDeCodigo>& pecas, Juiz juiz);

// Said when the engine refuses an attachment that asks it not to run the database's triggers
// (isc_dpb_no_db_triggers: only SYSDBA and the database's owner may ask): the Updater never
// attaches to a database letting them run, and stops before its first attachment.
QString RecusaDoLoginComGatilhos(const QString& usuario, const QString& banco);

// "arquivo seu, do usuário U" / "arquivo do usuário U" for a local file, "no servidor" otherwise.
QString DonoDoArquivoDoBanco(const QString& banco);
