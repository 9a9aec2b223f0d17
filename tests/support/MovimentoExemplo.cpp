/*
 * Builds the sample payroll month: a company, two cost centres, five people with salaries, the
 * system events, and the movements with their lines. insereMovimentoExemplo writes parents before
 * children and notes each new id in Ids under an enum value or event number, which lets the loops
 * over Eventos and Linhas turn constants into foreign keys. insereLinhaExemplo adds single lines
 * afterwards through the same helpers, creating the event or the movement when it is missing.
 */
#include "support/MovimentoExemplo.h"

#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

namespace testsupport {

using namespace exemplo;

namespace {

// SemValor marks an amount that is absent and becomes SQL NULL; any other amount is stored as it
// is.
QVariant valor(vcl::Currency c) { return c == SemValor ? QVariant() : QVariant::fromValue(c); }

qint64 inserePessoa(vcl::Database& db, qint64 empresa, const char* codigo, const char* tipoSade, const char* nome,
                    QDate admissao, qint64 centro)
{
    NovoFuncionario n;
    n.idEmpresa = empresa;
    n.codigo = QString::fromLatin1(codigo);
    n.tipoSade = QString::fromLatin1(tipoSade);
    n.nomeRed = QString::fromUtf8(nome);
    n.admissao = admissao;
    const qint64 id = insereFuncionario(db, n);
    // The centre is set by a second statement on the id just returned. Zero or a negative centro,
    // such as the -1 given for the partner and the self-employed, is stored as NULL.
    executaSql(db, QStringLiteral("UPDATE FP_FUNCIONARIO_SADE SET ID_CENTRO_CUSTO = :C WHERE ID = :F"),
               {{QStringLiteral("C"), centro > 0 ? QVariant(centro) : QVariant()}, {QStringLiteral("F"), id}});
    return id;
}

// Writes two rows, the event and the link from its system number to it, and returns the FP_EVENTOS
// id, not the system number. Lines refer to the event by that id.
qint64 insereEventoSistema(vcl::Transaction& tr, const Evento& e)
{
    const qint64 id = vcl::generatorValue(tr, QStringLiteral("GEN_FP_EVENTOS_ID"));
    vcl::Query q(tr, QStringLiteral("INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO) VALUES (:ID, :C, :D, :K, 'V')"));
    q.setParam(QStringLiteral("ID"), id);
    q.setParam(QStringLiteral("C"), QString::fromLatin1(e.codigo));
    q.setParam(QStringLiteral("D"), QString::fromUtf8(e.descricao));
    // Made into a one-letter string, since a bare char would be taken as a number.
    q.setParam(QStringLiteral("K"), QString(QLatin1Char(e.classe)));
    q.execute();
    vcl::Query c(tr, QStringLiteral("INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) VALUES (:S, :E)"));
    c.setParam(QStringLiteral("S"), e.sistema);
    c.setParam(QStringLiteral("E"), id);
    c.execute();
    return id;
}

// The movement of a person, kind and month, added when missing.
qint64 movimento(vcl::Transaction& tr, qint64 pessoa, int tipo, QDate referencia, QDate pagamento)
{
    // SEQUENCIA '1' and COMPLEMENTO 'N' are repeated in the INSERT below: if one changes without
    // the other, the search misses the row and each call adds another movement. The payment date
    // is not part of the search, so a movement that is found keeps the date it has.
    const QVariant existente = vcl::selectValue(tr,
        QStringLiteral("SELECT ID FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :F AND ID_TP_PAGAMENTO = :T AND SEQUENCIA = '1'"
                       " AND COMPLEMENTO = 'N' AND DATA_REF = :R"),
        {{QStringLiteral("F"), pessoa}, {QStringLiteral("T"), tipo}, {QStringLiteral("R"), referencia}});
    if (!existente.isNull())
        return existente.toLongLong();
    const qint64 id = vcl::generatorValue(tr, QStringLiteral("GEN_FP_MOVIMENTO_ID"));
    vcl::Query m(tr, QStringLiteral("INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO,"
                                    " DATA_REF, DATAPAGAMENTO, CALCULA_COMPLEMENTOS)"
                                    " VALUES (:ID, :F, :T, '1', 'N', :R, :P, 'N')"));
    m.setParam(QStringLiteral("ID"), id);
    m.setParam(QStringLiteral("F"), pessoa);
    m.setParam(QStringLiteral("T"), tipo);
    m.setParam(QStringLiteral("R"), referencia);
    // An invalid date, as insereLinhaExemplo passes, is stored as NULL.
    m.setParam(QStringLiteral("P"), pagamento.isValid() ? QVariant(pagamento) : QVariant());
    m.execute();
    return id;
}

void insereLinha(vcl::Transaction& tr, const Ids& ids, const Linha& l, qint64 movimento)
{
    vcl::Query q(tr, QStringLiteral("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, REFERENCIA,"
                                    " VALOR, VALOR_BASE) VALUES (:M, :C, :E, :R, :V, :B)"));
    q.setParam(QStringLiteral("M"), movimento);
    q.setParam(QStringLiteral("C"), l.centro == Centro::Nenhum ? QVariant() : QVariant(ids.centros.at(l.centro)));
    // at() throws for a system number not yet in ids, so the event has to be inserted before its
    // lines.
    q.setParam(QStringLiteral("E"), ids.eventos.at(l.sistema));
    q.setParam(QStringLiteral("R"), valor(l.referencia));
    q.setParam(QStringLiteral("V"), valor(l.valor));
    q.setParam(QStringLiteral("B"), valor(l.base));
    q.execute();
}

}  // namespace

Ids insereMovimentoExemplo(vcl::Database& db)
{
    Ids ids;
    ids.empresa = insereEmpresa(db, QStringLiteral("0001"), QStringLiteral("EMPRESA EXEMPLO LTDA"));
    ids.centros[Centro::Producao] = insereCentroCusto(db, ids.empresa, QStringLiteral("0010000001"), QStringLiteral("PRODUÇÃO"));
    ids.centros[Centro::Administracao] =
        insereCentroCusto(db, ids.empresa, QStringLiteral("0020000001"), QStringLiteral("ADMINISTRAÇÃO"));
    // The -1 for no centre is turned into NULL by inserePessoa.
    const auto centro = [&](Centro c) { return c == Centro::Nenhum ? qint64(-1) : ids.centros.at(c); };

    ids.pessoas[Pessoa::Ana] = inserePessoa(db, ids.empresa, "00001", "0", "ANA", QDate(2008, 2, 1), centro(Centro::Producao));
    ids.pessoas[Pessoa::Bruno] =
        inserePessoa(db, ids.empresa, "00002", "0", "BRUNO", QDate(2009, 5, 4), centro(Centro::Administracao));
    ids.pessoas[Pessoa::Carla] = inserePessoa(db, ids.empresa, "00003", "0", "CARLA", QDate(2007, 8, 1), centro(Centro::Producao));
    ids.pessoas[Pessoa::Socio] = inserePessoa(db, ids.empresa, "00004", "1", "DANIEL SÓCIO", QDate(2005, 1, 3), -1);
    ids.pessoas[Pessoa::Autonomo] = inserePessoa(db, ids.empresa, "00005", "2", "EDUARDO AUTÔNOMO", QDate(2010, 3, 1), -1);
    executaSql(db, QStringLiteral("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2010-03-15' WHERE ID = :F"),
               {{QStringLiteral("F"), ids.pessoas[Pessoa::Bruno]}});
    // Carla's leave starts on 16 March, the day after Bruno's termination, so both have a month
    // that is cut short. The leave is stored by the id that idHelp finds for the code P1.
    executaSql(db, QStringLiteral("INSERT INTO FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, DATA_AFASTAMENTO)"
                                  " VALUES (:F, :A, '2010-03-16')"),
               {{QStringLiteral("F"), ids.pessoas[Pessoa::Carla]}, {QStringLiteral("A"), idHelp(db, 204, QStringLiteral("P1"))}});

    // monthly salaries (type '1') of one job title, in force since before the month
    executaSql(db, QStringLiteral("INSERT INTO FP_CARGOS (ID, CODIGO, NOME) VALUES (GEN_ID(GEN_FP_CARGOS_ID, 1), '0001', 'ASSISTENTE')"));
    const struct {
        Pessoa pessoa;
        const char* valor;
    } salarios[] = {{Pessoa::Ana, "3000.00"}, {Pessoa::Bruno, "1500.00"}, {Pessoa::Carla, "1800.00"},
                    {Pessoa::Socio, "3000.00"}, {Pessoa::Autonomo, "1000.00"}};
    // The job title's id comes from the SELECT, so FP_CARGOS must have its row by now: without it
    // the statement inserts no salary and reports nothing. The amounts are passed as text with a
    // decimal point, which the database converts.
    for (const auto& s : salarios)
        executaSql(db, QStringLiteral("INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, VALOR, ID_TIPO_SALARIO, ID_CARGO)"
                                      " SELECT :F, '2010-01-01', :V, :T, ID FROM FP_CARGOS WHERE CODIGO = '0001'"),
                   {{QStringLiteral("F"), ids.pessoas[s.pessoa]},
                    {QStringLiteral("V"), QString::fromLatin1(s.valor)},
                    {QStringLiteral("T"), idHelp(db, 5, QStringLiteral("1"))}});

    // Opened after the people and cost centres were written, because the rows of this transaction
    // refer to them.
    vcl::Transaction tr(db);
    // All events go in before the first line, which looks its event up in ids.
    for (const Evento& e : Eventos)
        ids.eventos[e.sistema] = insereEventoSistema(tr, e);

    // Payment date by movement type. A line of a new type in Linhas needs an entry here, or at()
    // throws.
    const std::map<int, QDate> pagamento{{Adiantamento, QDate(2010, 3, 20)},
                                         {Mensal, QDate(2010, 4, 5)},
                                         {DecimoTerceiro, QDate(2010, 3, 31)}};
    for (const Linha& l : Linhas) {
        // Lines of one person and type share a movement: the first creates it and the following
        // ones find it in ids.movimentos. The map is also returned, so that later steps can add
        // lines to a person's monthly movement without searching for it.
        const auto chave = std::make_pair(l.pessoa, l.tipo);
        if (!ids.movimentos.count(chave))
            ids.movimentos[chave] = movimento(tr, ids.pessoas.at(l.pessoa), l.tipo, referencia(), pagamento.at(l.tipo));
        insereLinha(tr, ids, l, ids.movimentos.at(chave));
    }
    // Committed before returning, so that the callers' own queries see the rows.
    tr.commit();
    return ids;
}

// Looks for the movement in the database by the given month, not in ids.movimentos, and does not
// note a new one there. A new event is noted in ids.eventos, so a second line with the same number
// reuses it.
void insereLinhaExemplo(vcl::Database& db, Ids& ids, const Linha& linha, QDate referencia)
{
    vcl::Transaction tr(db);
    if (!ids.eventos.count(linha.sistema)) {
        // Pads the number to four digits: 750 gives "0750", and 3750 stays as it is. The same text
        // serves as code and description.
        const QByteArray codigo = QByteArray::number(linha.sistema).rightJustified(4, '0');
        // The Evento holds plain pointers into codigo, which must therefore live until the call
        // returns.
        ids.eventos[linha.sistema] = insereEventoSistema(tr, {linha.sistema, codigo.constData(), codigo.constData(), '3'});
    }
    insereLinha(tr, ids, linha, movimento(tr, ids.pessoas.at(linha.pessoa), linha.tipo, referencia, {}));
    tr.commit();
}

}  // namespace testsupport
