/*
 * Builds lists of register cases for tests: each case pairs a change to the database with the
 * change that takes it back, and with the message expected, left empty where the register is
 * lawful. The helpers return closures, so nothing is altered while a list is being built; the
 * values to restore and the ids for new rows are read at that moment. Because those ids are shared
 * by several cases, a case has to be undone before the next one is applied. The closures keep a
 * reference to the database, which must outlive them.
 */
#include "CadastroForaDaLei.h"

#include <QRegularExpression>

#include <iterator>

#include "Cadastros.h"
#include "TestDatabase.h"
#include "db/FbDatabase.h"
#include "helpers/UnitFuncoes.h"

namespace testsupport {

namespace {

QString dia(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// What the register says of one employee before a case touches it: the messages are built from it
// and the undo steps write it back. The members are filled by position in pessoa(), so a new one
// has to be added at the same place in both.
struct Pessoa {
    qint64 id, empresa;
    // nome and empresaNome are labels as the messages print them, code first, such as "Funcionário
    // 00001 - ANA SOUZA"; the person's full name is not held here.
    QString nome, empresaNome, cnpj;
    QDate admissao;
    // Kept as a QVariant so that NULL, no dismissal, survives and desliga() can write it back as
    // it was.
    QVariant desligamento;
    QString pis, cpf;
    QDate nascimento;
    QVariant cep, cidade, cnae;  // her address, her company's activity, as stored
};

// City used by both CEP cases: 80020310 lies outside the ranges of its state, 01310100 inside
// them.
QVariant saoPaulo(vcl::Database& db) { return valorSql(db, QStringLiteral("SELECT ID FROM GE_CIDADES WHERE CODIGO = '3550308'")); }

// Reads the employee by the bond's id, then the company through that bond. The two labels go
// through arg() with both values at once, so a "%2" inside a name would not be taken for a
// placeholder. A missing birth date comes out as an invalid QDate, which CasosCadastroForaDaLei()
// tests for.
Pessoa pessoa(vcl::Database& db, qint64 funcionario)
{
    const QVariantMap f{{QStringLiteral("F"), funcionario}};
    const auto v = [&](const char* sql) { return valorSql(db, QString::fromUtf8(sql), f); };
    const qint64 empresa = v("SELECT ID_EMPRESA FROM FP_FUNCIONARIO_SADE WHERE ID = :F").toLongLong();
    const QVariantMap e{{QStringLiteral("E"), empresa}};
    return {funcionario,
            empresa,
            QString::fromUtf8("Funcionário %1 - %2")
                .arg(v("SELECT CODIGO FROM FP_FUNCIONARIO_SADE WHERE ID = :F").toString().trimmed(),
                     v("SELECT P.NOME_RED FROM GE_PESSOAS P JOIN FP_FUNCIONARIO_SADE F ON F.ID_PESSOAS = P.ID WHERE F.ID = :F")
                         .toString()
                         .trimmed()),
            QStringLiteral("%1 - %2").arg(valorSql(db, QStringLiteral("SELECT CODIGO FROM GE_EMPRESAS WHERE ID = :E"), e).toString().trimmed(),
                                          valorSql(db, QStringLiteral("SELECT NOME FROM GE_EMPRESAS WHERE ID = :E"), e).toString().trimmed()),
            valorSql(db, QStringLiteral("SELECT TRIM(NUM_DOC) FROM GE_EMPRESAS WHERE ID = :E"), e).toString(),
            v("SELECT DATA_ADMISSAO FROM FP_FUNCIONARIO_SADE WHERE ID = :F").toDate(),
            v("SELECT DATA_DESLIGAMENTO FROM FP_FUNCIONARIO_SADE WHERE ID = :F"),
            v("SELECT TRIM(P.PIS) FROM GE_PESSOAS P JOIN FP_FUNCIONARIO_SADE F ON F.ID_PESSOAS = P.ID WHERE F.ID = :F").toString(),
            v("SELECT TRIM(P.DOCUMENTO) FROM GE_PESSOAS P JOIN FP_FUNCIONARIO_SADE F ON F.ID_PESSOAS = P.ID WHERE F.ID = :F").toString(),
            v("SELECT P.DATA_NASCIMENTO FROM GE_PESSOAS P JOIN FP_FUNCIONARIO_SADE F ON F.ID_PESSOAS = P.ID WHERE F.ID = :F").toDate(),
            v("SELECT P.CEP FROM GE_PESSOAS P JOIN FP_FUNCIONARIO_SADE F ON F.ID_PESSOAS = P.ID WHERE F.ID = :F"),
            v("SELECT P.ID_CIDADE FROM GE_PESSOAS P JOIN FP_FUNCIONARIO_SADE F ON F.ID_PESSOAS = P.ID WHERE F.ID = :F"),
            valorSql(db, QStringLiteral("SELECT ID_CNAE FROM GE_EMPRESAS WHERE ID = :E"), e)};
}

// Takes an id 1000 above the highest one in use, without reserving it: until a row is inserted, a
// second call gives the same number. With a highest id of 10, the result is 1010. The table name
// is pasted into the SQL, since a parameter cannot stand for one.
qint64 novoId(vcl::Database& db, const char* tabela)
{
    return valorSql(db, QStringLiteral("SELECT MAX(ID) + 1000 FROM %1").arg(QString::fromLatin1(tabela))).toLongLong();
}

// the same person's bond again in company empresa (null: her own), admitted on admissao, with her
// contract's terms and her salary line in force from then; under the row of persons pessoa (null:
// her own)
std::function<void()> copiaVinculo(vcl::Database& db, qint64 funcionario, qint64 id, const QVariant& empresa, const QDate& admissao,
                                   const QVariant& pessoa = {})
{
    return [&db, funcionario, id, empresa, admissao, pessoa] {
        const QVariantMap p{{QStringLiteral("N"), id}, {QStringLiteral("A"), admissao}, {QStringLiteral("F"), funcionario}};
        QVariantMap comEmpresa = p;
        comEmpresa.insert(QStringLiteral("P"), pessoa);
        comEmpresa.insert(QStringLiteral("E"), empresa.isNull() ? valorSql(db, QStringLiteral("SELECT ID_EMPRESA FROM"
                                                                                                 " FP_FUNCIONARIO_SADE WHERE ID = :F"),
                                                                           {{QStringLiteral("F"), funcionario}})
                                                                : empresa);
        // The new bond gets the fixed code 09999, which the expected messages name. COALESCE keeps
        // her own person when P is null. The dismissal date is not among the columns, so the copy
        // of a dismissed bond carries no dismissal from it.
        executaSql(db, QStringLiteral("INSERT INTO FP_FUNCIONARIO_SADE (ID, ID_PESSOAS, ID_EMPRESA, CODIGO, TIPO, TIPO_SADE,"
                                      " DATA_ADMISSAO, CATEGORIA_TRABALHADOR, VINCULO, JORNADA_SEMANAL, QUANTIDADE_SEMANAS,"
                                      " RAIS_TIPO_ADM, CAGED_MOV_ENT, SEFIP_TIPO_ADM, SEFIP_OCORRENCIA, ID_HORARIO_TRABALHO,"
                                      " FUNCIONARIO_FILIADA_SINDICATO, ID_SINDICATO) SELECT :N, COALESCE(CAST(:P AS BIGINT), ID_PESSOAS), :E, '09999', TIPO,"
                                      " TIPO_SADE, :A, CATEGORIA_TRABALHADOR, VINCULO, JORNADA_SEMANAL, QUANTIDADE_SEMANAS,"
                                      " RAIS_TIPO_ADM, CAGED_MOV_ENT, SEFIP_TIPO_ADM, SEFIP_OCORRENCIA, ID_HORARIO_TRABALHO,"
                                      " FUNCIONARIO_FILIADA_SINDICATO, ID_SINDICATO FROM FP_FUNCIONARIO_SADE WHERE ID = :F"),
                   comEmpresa);
        // Cost centres belong to one company, so hers is copied only when the new bond stays in
        // it.
        if (empresa.isNull())
            executaSql(db, QStringLiteral("UPDATE FP_FUNCIONARIO_SADE SET ID_CENTRO_CUSTO = (SELECT ID_CENTRO_CUSTO FROM"
                                          " FP_FUNCIONARIO_SADE WHERE ID = :F) WHERE ID = :N"),
                       {{QStringLiteral("F"), funcionario}, {QStringLiteral("N"), id}});
        // Takes the line with the latest date, whatever its age, and dates it on the new
        // admission; a bond without salary lines gives the copy none.
        executaSql(db, QStringLiteral("INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, ORIGEM_SALARIO, VALOR, PERCENTUAL,"
                                      " ID_TIPO_SALARIO, CATEGORIASEFIP, ID_CARGO) SELECT FIRST 1 :N, :A, ORIGEM_SALARIO, VALOR,"
                                      " PERCENTUAL, ID_TIPO_SALARIO, CATEGORIASEFIP, ID_CARGO FROM FP_FUNCIONARIO_SADE_SALARIO"
                                      " WHERE ID_FUNC_SADE = :F ORDER BY DATA DESC"),
                   p);
    };
}

// Salary lines go before the bond their ID_FUNC_SADE points at. Leaves and payments are not
// touched, so a case that gives the new bond one of these has to move it away first.
std::function<void()> apagaVinculo(vcl::Database& db, qint64 id)
{
    return [&db, id] {
        executaSql(db, QStringLiteral("DELETE FROM FP_FUNCIONARIO_SADE_SALARIO WHERE ID_FUNC_SADE = :N"), {{QStringLiteral("N"), id}});
        executaSql(db, QStringLiteral("DELETE FROM FP_FUNCIONARIO_SADE WHERE ID = :N"), {{QStringLiteral("N"), id}});
    };
}

// her row of persons again as a new row id: the name nome (null: hers), her CPF or none
std::function<void()> copiaPessoa(vcl::Database& db, qint64 funcionario, qint64 id, const QVariant& nome, bool comCpf)
{
    // The column names come from Firebird's own system table, so the copy takes in every column
    // the table has, without a list to keep up here.
    return [&db, funcionario, id, nome, comCpf] {
        QStringList colunas;
        vcl::Transaction tr(db);
        // RDB$FIELD_NAME is padded with blanks; without TRIM the comparisons with ID, NOME and
        // DOCUMENTO below would fail.
        vcl::Query q(tr, QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'GE_PESSOAS'"
                                        " ORDER BY RDB$FIELD_POSITION"));
        for (q.open(); q.next();)
            colunas << q.value(0).toString();
        q.close();
        tr.commit();
        QStringList valores;
        // Builds the SELECT list in step with the INSERT list: columns ID, NOME, DOCUMENTO, PIS
        // with a new name and no CPF become :N, the cast, NULL, PIS. What is not replaced is hers,
        // NOME_RED and PIS included, which the cases on one bond twice and on one PIS rely on.
        for (const QString& c : colunas)
            valores << (c == u"ID"                ? QStringLiteral(":N")
                        : c == u"NOME" && !nome.isNull() ? QStringLiteral("CAST(:NOME AS VARCHAR(70))")
                        : c == u"DOCUMENTO" && !comCpf    ? QStringLiteral("NULL")
                                                          : c);
        executaSql(db, QStringLiteral("INSERT INTO GE_PESSOAS (%1) SELECT %2 FROM GE_PESSOAS WHERE ID = (SELECT ID_PESSOAS FROM"
                                      " FP_FUNCIONARIO_SADE WHERE ID = :F)")
                           .arg(colunas.join(u','), valores.join(u',')),
                   nome.isNull() ? QVariantMap{{QStringLiteral("N"), id}, {QStringLiteral("F"), funcionario}}
                                 : QVariantMap{{QStringLiteral("N"), id}, {QStringLiteral("F"), funcionario}, {QStringLiteral("NOME"), nome}});
    };
}

// tabela is kept as a pointer, so it must outlive the closure; the callers pass string literals.
// The table name goes into the text and only the id is bound.
std::function<void()> apaga(vcl::Database& db, const char* tabela, qint64 id)
{
    return [&db, tabela, id] {
        executaSql(db, QStringLiteral("DELETE FROM %1 WHERE ID = :N").arg(QString::fromLatin1(tabela)), {{QStringLiteral("N"), id}});
    };
}

// Serves both ways: a case sets a date with it, and the undo passes p.desligamento, where null
// clears the date again.
std::function<void()> desliga(vcl::Database& db, qint64 funcionario, const QVariant& data)
{
    return [&db, funcionario, data] {
        executaSql(db, QStringLiteral("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = :D WHERE ID = :F"),
                   {{QStringLiteral("D"), data}, {QStringLiteral("F"), funcionario}});
    };
}

// Each call adds one leave of code P1 from category 204. A null retorno leaves the leave open, and
// a null codigoRetorno gives a return without its code.
std::function<void()> afasta(vcl::Database& db, qint64 funcionario, const QDate& afastamento, const QVariant& retorno,
                             const QVariant& codigoRetorno)
{
    return [&db, funcionario, afastamento, retorno, codigoRetorno] {
        executaSql(db, QStringLiteral("INSERT INTO FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, DATA_AFASTAMENTO,"
                                      " DATA_RETORNO, ID_COD_RETORNO) VALUES (:F, :C, :A, :R, :CR)"),
                   {{QStringLiteral("F"), funcionario}, {QStringLiteral("C"), idHelp(db, 204, QStringLiteral("P1"))},
                    {QStringLiteral("A"), afastamento}, {QStringLiteral("R"), retorno}, {QStringLiteral("CR"), codigoRetorno}});
    };
}

// her row of persons living at the CEP, in São Paulo, and back to her own address
std::function<void()> enderecoDela(vcl::Database& db, qint64 funcionario, const QVariant& cep, const QVariant& cidade)
{
    return [&db, funcionario, cep, cidade] {
        executaSql(db, QStringLiteral("UPDATE GE_PESSOAS SET CEP = :C, ID_CIDADE = :CI WHERE ID = (SELECT ID_PESSOAS FROM"
                                      " FP_FUNCIONARIO_SADE WHERE ID = :F)"),
                   {{QStringLiteral("C"), cep}, {QStringLiteral("CI"), cidade}, {QStringLiteral("F"), funcionario}});
    };
}

// her company's activity the CNAE code (a row of the CNAE register made for it when missing), and
// back to the row it had
std::function<void()> atividade(vcl::Database& db, qint64 empresa, qint64 novo, const QString& codigo)
{
    return [&db, empresa, novo, codigo] {
        // RDB$DATABASE holds exactly one row, so this inserts one row or, when the code is already
        // there, none. In that case novo stays unused, which is why the UPDATE finds the row by
        // its code.
        executaSql(db, QStringLiteral("INSERT INTO FP_CNAE (ID, CODIGO, DESCRICAO) SELECT :N, CAST(:C AS CHAR(7)), 'ATIVIDADE'"
                                      " FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM FP_CNAE WHERE CODIGO = :C)"),
                   {{QStringLiteral("N"), novo}, {QStringLiteral("C"), codigo}});
        executaSql(db, QStringLiteral("UPDATE GE_EMPRESAS SET ID_CNAE = (SELECT ID FROM FP_CNAE WHERE CODIGO = :C) WHERE ID = :E"),
                   {{QStringLiteral("C"), codigo}, {QStringLiteral("E"), empresa}});
    };
}

std::function<void()> atividadeDeVolta(vcl::Database& db, qint64 empresa, qint64 novo, const QVariant& anterior)
{
    return [&db, empresa, novo, anterior] {
        // The company lets go of the row before it is deleted. If the code was already in the
        // register, novo was never inserted and the DELETE matches nothing.
        executaSql(db, QStringLiteral("UPDATE GE_EMPRESAS SET ID_CNAE = :A WHERE ID = :E"),
                   {{QStringLiteral("A"), anterior}, {QStringLiteral("E"), empresa}});
        executaSql(db, QStringLiteral("DELETE FROM FP_CNAE WHERE ID = :N"), {{QStringLiteral("N"), novo}});
    };
}

}  // namespace

// Puts the fixed heading before the failure, whose own text follows the line break.
QString RecusaDoCadastro(const QString& falha)
{
    return QString::fromUtf8("Geração interrompida: o cadastro tem o que o programa do governo recusa; corrija-o e gere o "
                             "arquivo de novo.\n")
           + falha;
}

// Cases whose register must be refused, each with the exact text expected. The employee needs a
// payment other than zero within the period: without one pago is an invalid date, and so is
// antesDoPago. Some cases are added only if her contract, PIS or admission allows them, so the
// length of the list varies.
std::vector<CasoCadastro> CasosCadastroForaDaLei(vcl::Database& db, qint64 funcionario, const QDate& inicio, const QDate& fim)
{
    const Pessoa p = pessoa(db, funcionario);
    const auto s = [](const char* t) { return QString::fromUtf8(t); };
    // the last month of the period she was paid in, and a dismissal in the month before it
    const QDate pago = valorSql(db, QStringLiteral("SELECT MAX(M.DATA_REF) FROM FP_MOVIMENTO M WHERE M.ID_FUNC_SADE = :F"
                                                   " AND M.DATA_REF BETWEEN :I AND :FIM AND EXISTS (SELECT 1 FROM"
                                                   " FP_MOVIMENTO_EVENTOS V WHERE V.ID_MOVIMENTO = M.ID AND V.VALOR <> 0)"),
                                       {{QStringLiteral("F"), funcionario}, {QStringLiteral("I"), QDate(inicio.year(), inicio.month(), 1)},
                                        {QStringLiteral("FIM"), fim}})
                           .toDate();
    // Day 15 exists in all months, so moving back a month never shifts the day: pay of 07/2007
    // gives a dismissal on 15/06/2007.
    const QDate antesDoPago = QDate(pago.year(), pago.month(), 15).addMonths(-1);
    // The 10th of the last month, which leaves room for the later dates in it: the leave on the
    // 20th and the return on the 15th.
    const QDate fimMes(fim.year(), fim.month(), 10);
    const qint64 vinculo = novoId(db, "FP_FUNCIONARIO_SADE");
    const qint64 empresa = novoId(db, "GE_EMPRESAS");
    const QString afastamento = p.nome + s(": afastamento P1 de ");
    // Deletes all her P1 leaves at once, so one call also undoes the cases that add two.
    const auto semAfastamento = [&db, funcionario] {
        executaSql(db, QStringLiteral("DELETE FROM FP_FUNCIONARIO_SADE_AFAST WHERE ID_FUNC_SADE = :F AND ID_COD_AFASTAMENTO = :C"),
                   {{QStringLiteral("F"), funcionario}, {QStringLiteral("C"), idHelp(db, 204, QStringLiteral("P1"))}});
    };
    const QVariant retorno = idHelp(db, 205, QStringLiteral("Z1"));
    const qint64 pessoaNova = novoId(db, "GE_PESSOAS");
    // Always another date than hers: 20/03/1980 gives 23/03/1987, and an unknown birth gives
    // 02/01/1991.
    const QDate outroNascimento = p.nascimento.isValid() ? p.nascimento.addYears(7).addDays(3) : QDate(1991, 1, 2);
    const QString nascimentoDela = p.nascimento.isValid() ? s("nascimento ") + dia(p.nascimento) : s("sem data de nascimento");
    // Shared by two cases. Both copies keep her short name, so the second label is the first with
    // its code exchanged: "Funcionário 00001 - ANA SOUZA" becomes "Funcionário 09999 - ANA SOUZA".
    // The LEFT JOIN keeps the row when no category is set, and COALESCE then supplies the text.
    const QString umVinculoDuasVezes =
        s("%1 e %2: o mesmo vínculo cadastrado 2 vezes (admissão em %3, categoria %4); os arquivos o declarariam e pagariam em "
          "dobro: exclua o cadastro repetido.")
            .arg(p.nome, QString(p.nome).replace(QRegularExpression(QStringLiteral("Funcionário \\d+")), s("Funcionário 09999")),
                 dia(p.admissao),
                 valorSql(db, QStringLiteral("SELECT COALESCE(TRIM(H.CODIGO), 'não informada') FROM FP_FUNCIONARIO_SADE F LEFT JOIN"
                                             " GE_HELP H ON H.ID = F.CATEGORIA_TRABALHADOR WHERE F.ID = :F"),
                          {{QStringLiteral("F"), funcionario}})
                     .toString());
    // dismissed in the year before the period: every month of it she was paid in is named
    const QDate anoAnterior(inicio.year() - 1, 12, 15);
    // DATA_REF may fall on several days of one month; contains() keeps each month once. ORDER BY
    // runs on the date, so 12/2006 comes before 01/2007, which the text form would reverse.
    QStringList mesesPagos;
    {
        vcl::Transaction tr(db);
        vcl::Query q(tr, QStringLiteral("SELECT DISTINCT M.DATA_REF FROM FP_MOVIMENTO M WHERE M.ID_FUNC_SADE = :F AND M.DATA_REF"
                                        " BETWEEN :I AND :FIM AND EXISTS (SELECT 1 FROM FP_MOVIMENTO_EVENTOS V WHERE"
                                        " V.ID_MOVIMENTO = M.ID AND V.VALOR <> 0) ORDER BY 1"));
        q.setParam(QStringLiteral("F"), funcionario);
        // Starts on the first of the month, so that a period from the 15th still takes in a
        // DATA_REF of the 1st.
        q.setParam(QStringLiteral("I"), QDate(inicio.year(), inicio.month(), 1));
        q.setParam(QStringLiteral("FIM"), fim);
        for (q.open(); q.next();)
            if (const QString mes = q.value(0).toDate().toString(QStringLiteral("MM/yyyy")); !mesesPagos.contains(mes))
                mesesPagos << mes;
        q.close();
        tr.commit();
    }
    // In the dates below inicio counts as day one: addDays(4) is the 5th and addDays(9) the 10th
    // of a month begun on the 1st. A case of several steps wraps them in a lambda that builds each
    // closure and runs it at once, hence the second pair of parentheses.
    std::vector<CasoCadastro> casos{
        {"pay after the dismissal", desliga(db, funcionario, antesDoPago), desliga(db, funcionario, p.desligamento),
         s("%1: pagamento da competência %2 depois do desligamento em %3; o contrato terminou: corrija a data de desligamento ou "
           "exclua o cálculo.")
             .arg(p.nome, pago.toString(QStringLiteral("MM/yyyy")), dia(antesDoPago))},
        {"a leave before the admission", afasta(db, funcionario, p.admissao.addDays(-10), QVariant(), QVariant()), semAfastamento,
         afastamento + s("%1 antes da admissão em %2; corrija as datas do afastamento.").arg(dia(p.admissao.addDays(-10)), dia(p.admissao))},
        {"a leave after the dismissal",
         [=, &db] {
             desliga(db, funcionario, fimMes)();
             afasta(db, funcionario, fimMes.addDays(10), QVariant(), QVariant())();
         },
         [=, &db] {
             semAfastamento();
             desliga(db, funcionario, p.desligamento)();
         },
         afastamento + s("%1 depois do desligamento em %2; corrija as datas do afastamento.").arg(dia(fimMes.addDays(10)), dia(fimMes))},
        {"a return before its leave", afasta(db, funcionario, inicio.addDays(9), inicio.addDays(4), retorno), semAfastamento,
         afastamento + s("%1 com retorno em %2, antes dele; corrija as datas do afastamento.").arg(dia(inicio.addDays(9)), dia(inicio.addDays(4)))},
        {"a return without its code", afasta(db, funcionario, inicio.addDays(1), inicio.addDays(5), QVariant()), semAfastamento,
         afastamento + s("%1 com retorno em %2 sem o código do retorno; informe-o no afastamento.").arg(dia(inicio.addDays(1)), dia(inicio.addDays(5)))},
        {"one bond twice", copiaVinculo(db, funcionario, vinculo, QVariant(), p.admissao), apagaVinculo(db, vinculo), umVinculoDuasVezes},
        {"her bond again under a row without CPF",
         [=, &db] {
             // Person first, since the bond refers to the new row; the undo deletes in the
             // opposite order. The admission date is hers, so that it is the same bond although no
             // CPF joins the two rows.
             copiaPessoa(db, funcionario, pessoaNova, QVariant(), false)();
             copiaVinculo(db, funcionario, vinculo, QVariant(), p.admissao, pessoaNova)();
         },
         [=, &db] {
             apagaVinculo(db, vinculo)();
             apaga(db, "GE_PESSOAS", pessoaNova)();
         },
         umVinculoDuasVezes},
        // both within the first fortnight, before a dismissal of the month the file declares
        {"two leaves over the same days",
         [=, &db] {
             // With inicio on 01/07 the first leave runs from 02/07 to 09/07 and the second starts
             // on 05/07, before that return.
             afasta(db, funcionario, inicio.addDays(1), inicio.addDays(8), retorno)();
             afasta(db, funcionario, inicio.addDays(4), inicio.addDays(12), retorno)();
         },
         semAfastamento,
         afastamento + s("%1 antes do retorno em %2 do afastamento P1 de %3; um afastamento não se sobrepõe a outro: corrija as datas.")
                           .arg(dia(inicio.addDays(4)), dia(inicio.addDays(8)), dia(inicio.addDays(1)))},
        {"two open leaves",
         [=, &db] {
             afasta(db, funcionario, inicio.addDays(1), QVariant(), QVariant())();
             afasta(db, funcionario, inicio.addDays(10), QVariant(), QVariant())();
         },
         semAfastamento,
         afastamento + s("%1 enquanto o afastamento P1 de %2 não tem retorno; informe o retorno do anterior ou corrija as datas.")
                           .arg(dia(inicio.addDays(10)), dia(inicio.addDays(1)))},
        {"a return after the dismissal",
         [=, &db] {
             // The leave itself begins within the contract; only its return, on the 15th, falls
             // after the dismissal on the 10th.
             desliga(db, funcionario, fimMes)();
             afasta(db, funcionario, inicio.addDays(1), fimMes.addDays(5), retorno)();
         },
         [=, &db] {
             semAfastamento();
             desliga(db, funcionario, p.desligamento)();
         },
         afastamento + s("%1 com retorno em %2, depois do desligamento em %3; corrija as datas do afastamento.")
                           .arg(dia(inicio.addDays(1)), dia(fimMes.addDays(5)), dia(fimMes))},
        {"two companies of one CNPJ",
         [=, &db] {
             executaSql(db, QStringLiteral("INSERT INTO GE_EMPRESAS (ID, CODIGO, NOME, NOME_RED, TIPO_DOC, NUM_DOC) SELECT :N, '0999',"
                                           " 'EMPRESA REPETIDA LTDA', 'REPETIDA', TIPO_DOC, NUM_DOC FROM GE_EMPRESAS WHERE ID = :E"),
                        {{QStringLiteral("N"), empresa}, {QStringLiteral("E"), p.empresa}});
         },
         apaga(db, "GE_EMPRESAS", empresa),
         s("Empresa %1 e Empresa 0999 - EMPRESA REPETIDA LTDA: o mesmo CNPJ %2; um estabelecimento é declarado uma vez: corrija a "
           "inscrição no cadastro da empresa.")
             .arg(p.empresaNome, p.cnpj)},
    };
    // a contract going on after the period: a leave of after it is still hers
    if (p.desligamento.isNull() || p.desligamento.toDate() > fim)
        casos.push_back({"a return before a leave after the period", afasta(db, funcionario, fim.addDays(10), fim.addDays(5), retorno),
                         semAfastamento,
                         afastamento + s("%1 com retorno em %2, antes dele; corrija as datas do afastamento.")
                                           .arg(dia(fim.addDays(10)), dia(fim.addDays(5)))});
    // a CEP of Paraná beside São Paulo, and a CNAE no official list has
    const qint64 cnaeNovo = novoId(db, "FP_CNAE");
    // City and CEP are both replaced, so the message does not depend on where she lives; the undo
    // puts back the stored pair.
    casos.push_back({"a CEP of another state", enderecoDela(db, funcionario, QStringLiteral("80020310"), saoPaulo(db)),
                     enderecoDela(db, funcionario, p.cep, p.cidade),
                     s("%1: CEP 80020310 fora das faixas de CEP de SP (cidade SÃO PAULO / SP); corrija o CEP ou a cidade no "
                       "Cadastro de Funcionário/SADE, página Dados Pessoais.")
                         .arg(p.nome)});
    // The row for 1234567 is made in the register itself, so the code is known there and it is the
    // official list that lacks it.
    casos.push_back({"a CNAE outside the list", atividade(db, p.empresa, cnaeNovo, QStringLiteral("1234567")),
                     atividadeDeVolta(db, p.empresa, cnaeNovo, p.cnae),
                     s("Empresa %1: CNAE 1234567 fora da lista oficial de subclasses da CNAE 2.3; corrija o \"C.N.A.E.\" no "
                       "cadastro da empresa, página Complementos.")
                         .arg(p.empresaNome)});
    // a PIS she holds, held again by a person of another name and birth
    if (!p.pis.isEmpty())
        casos.push_back({"one PIS for two births",
                         [=, &db] {
                             // The CPF is dropped while the PIS is copied along with the other
                             // columns, so both rows hold the same PIS.
                             copiaPessoa(db, funcionario, pessoaNova, QStringLiteral("OUTRA PESSOA DO PIS"), false)();
                             // The copy still has her short name and birth; the message prints the
                             // short name, and the birth must differ.
                             executaSql(db,
                                        QStringLiteral("UPDATE GE_PESSOAS SET NOME_RED = 'OUTRA PESSOA', DATA_NASCIMENTO = :D"
                                                       " WHERE ID = :N"),
                                        {{QStringLiteral("D"), outroNascimento}, {QStringLiteral("N"), pessoaNova}});
                             // A month later than hers, so the new bond does not repeat her
                             // admission as in the case of one bond twice.
                             copiaVinculo(db, funcionario, vinculo, QVariant(), p.admissao.addMonths(1), pessoaNova)();
                         },
                         [=, &db] {
                             apagaVinculo(db, vinculo)();
                             apaga(db, "GE_PESSOAS", pessoaNova)();
                         },
                         s("PIS %1: %2 (%3, %4) e Funcionário 09999 - OUTRA PESSOA (sem CPF, nascimento %5): pessoas "
                           "diferentes com o mesmo PIS; o FGTS e o INSS de uma iriam para a conta da outra: corrija o PIS no "
                           "cadastro de quem não é o dono.")
                             .arg(p.pis, p.nome, p.cpf.isEmpty() ? s("sem CPF") : s("CPF ") + p.cpf, nascimentoDela,
                                  dia(outroNascimento))});
    // Otherwise the dismissal would fall on or before the admission. With a period in 2007 the
    // date is 15/12/2006, and the wording is singular for one paid month, plural for more.
    if (p.admissao < anoAnterior)
        casos.push_back({"pay after a dismissal in the year before", desliga(db, funcionario, anoAnterior),
                         desliga(db, funcionario, p.desligamento),
                         s("%1: %2 %3 depois do desligamento em %4; o contrato terminou: corrija a data de desligamento ou exclua o "
                           "cálculo.")
                             .arg(p.nome, mesesPagos.size() == 1 ? s("pagamento da competência") : s("pagamentos das competências"),
                                  mesesPagos.join(QStringLiteral(", ")), dia(anoAnterior))});
    return casos;
}

// Counterparts that must go through: the expected text is empty. inicio may be invalid, and the
// leaves are then placed from the admission on.
std::vector<CasoCadastro> CasosCadastroLicito(vcl::Database& db, qint64 funcionario, const QDate& inicio)
{
    const Pessoa p = pessoa(db, funcionario);
    const qint64 vinculo = novoId(db, "FP_FUNCIONARIO_SADE");
    const qint64 empresa = novoId(db, "GE_EMPRESAS");
    const qint64 pessoaNova = novoId(db, "GE_PESSOAS");
    const QVariantMap f{{QStringLiteral("F"), funcionario}};
    const QString cpf = valorSql(db, QStringLiteral("SELECT TRIM(P.DOCUMENTO) FROM GE_PESSOAS P JOIN FP_FUNCIONARIO_SADE F ON"
                                                    " F.ID_PESSOAS = P.ID WHERE F.ID = :F"),
                                 f)
                            .toString();
    const QString nome = valorSql(db, QStringLiteral("SELECT P.NOME FROM GE_PESSOAS P JOIN FP_FUNCIONARIO_SADE F ON F.ID_PESSOAS = P.ID"
                                                     " WHERE F.ID = :F"),
                                  f)
                             .toString();
    // Gives a closure for a CPF text, so the same function writes the masked number, 12345678901
    // as 123.456.789-01, and the plain one back.
    const auto cpfComo = [&db, funcionario](const QString& documento) {
        return [&db, funcionario, documento] {
            executaSql(db, QStringLiteral("UPDATE GE_PESSOAS SET DOCUMENTO = :D WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE"
                                          " WHERE ID = :F)"),
                       {{QStringLiteral("D"), documento}, {QStringLiteral("F"), funcionario}});
        };
    };
    // empresa here is the company she works for; the local of that name is the id for the transfer
    // case. The hyphen goes in after 12 digits: 12345678000195 becomes 123456780001-95, 15
    // characters.
    const auto cnpjComo = [&db, empresa = p.empresa](const QString& numero) {
        return [&db, empresa, numero] {
            executaSql(db, QStringLiteral("UPDATE GE_EMPRESAS SET NUM_DOC = :N WHERE ID = :E"),
                       {{QStringLiteral("N"), numero}, {QStringLiteral("E"), empresa}});
        };
    };
    const auto semPessoaNova = [=, &db] {
        apagaVinculo(db, vinculo)();
        apaga(db, "GE_PESSOAS", pessoaNova)();
    };
    const qint64 cnaeNovo = novoId(db, "FP_CNAE");
    // two leaves of a month each, the second from the day after the first one's return, months before the period
    // (one admitted since: two leaves of five days each from the day after her admission)
    const QDate antes = (inicio.isValid() ? inicio : p.admissao.addYears(1)).addMonths(-4);
    // Four months before a period from 01/07/2007 is 01/03/2007. If she was admitted on 10/01/2005
    // the leaves run 01/03 to 01/04 and 02/04 to 01/05. If admitted on 10/04/2007 they run 11/04
    // to 15/04 and 16/04 to 20/04. Equality counts as recent, so no leave begins on the admission
    // day.
    const bool recente = antes <= p.admissao;
    const QDate primeiro = recente ? p.admissao.addDays(1) : antes;
    const QDate primeiroRetorno = recente ? primeiro.addDays(4) : antes.addMonths(1);
    const QDate segundoRetorno = recente ? primeiroRetorno.addDays(5) : antes.addMonths(2);
    const QVariant retorno = idHelp(db, 205, QStringLiteral("Z1"));
    std::vector<CasoCadastro> casos{
        {"a second bond admitted later", copiaVinculo(db, funcionario, vinculo, QVariant(), p.admissao.addMonths(1)),
         apagaVinculo(db, vinculo), {}},
        // a transfer keeps the admission in the company of another CNPJ
        {"a transfer to another company",
         [=, &db] {
             // The company has to be there before the bond that names it, and is deleted after it.
             // As empresa is not null, the bond gets no cost centre.
             executaSql(db, QStringLiteral("INSERT INTO GE_EMPRESAS (ID, CODIGO, NOME, NOME_RED, TIPO_DOC, NUM_DOC) VALUES (:N, '0999',"
                                           " 'EMPRESA DO GRUPO LTDA', 'GRUPO', '3', '45321789000110')"),
                        {{QStringLiteral("N"), empresa}});
             copiaVinculo(db, funcionario, vinculo, empresa, p.admissao)();
         },
         [=, &db] {
             apagaVinculo(db, vinculo)();
             apaga(db, "GE_EMPRESAS", empresa)();
         },
         {}},
        // the office's or another program's mask, written by its digits
        {"her CPF stored with its mask",
         cpfComo(QStringLiteral("%1.%2.%3-%4").arg(cpf.mid(0, 3), cpf.mid(3, 3), cpf.mid(6, 3), cpf.mid(9, 2))), cpfComo(cpf), {}, false,
         true},
        {"a readmission typed without accents",
         [=, &db] {
             // The CPF goes along, so both rows hold the same number though the name is written
             // another way.
             copiaPessoa(db, funcionario, pessoaNova, TextoLimpo(nome), true)();
             copiaVinculo(db, funcionario, vinculo, QVariant(), p.admissao.addMonths(1), pessoaNova)();
         },
         semPessoaNova, {}},
        // one establishment, its CNPJ stored with the hyphen its 15 characters hold: written by its digits
        {"her company's CNPJ stored with a hyphen", cnpjComo(p.cnpj.left(12) + u'-' + p.cnpj.mid(12)), cnpjComo(p.cnpj), {}, false,
         true},
        {"a CEP of her state", enderecoDela(db, funcionario, QStringLiteral("01310100"), saoPaulo(db)),
         enderecoDela(db, funcionario, p.cep, p.cidade), {}},
        {"a CNAE of the list", atividade(db, p.empresa, cnaeNovo, QStringLiteral("4711302")),
         atividadeDeVolta(db, p.empresa, cnaeNovo, p.cnae), {}},
        {"leaves one after the other",
         [=, &db] {
             afasta(db, funcionario, primeiro, primeiroRetorno, retorno)();
             afasta(db, funcionario, primeiroRetorno.addDays(1), segundoRetorno, retorno)();
         },
         [=, &db] {
             executaSql(db, QStringLiteral("DELETE FROM FP_FUNCIONARIO_SADE_AFAST WHERE ID_FUNC_SADE = :F AND ID_COD_AFASTAMENTO = :C"),
                        {{QStringLiteral("F"), funcionario}, {QStringLiteral("C"), idHelp(db, 204, QStringLiteral("P1"))}});
         },
         {}, false, true},
    };
    return casos;
}

// Her pay of the period split over two rows of persons with one CPF, stored plain in one and
// masked in the other. The closures run in the order person, bond, payment, and the undo in
// reverse. The list is not part of CasosDoCadastro() and has to be asked for separately.
std::vector<CasoCadastro> CasosCpfEmDuasLinhas(vcl::Database& db, qint64 funcionario, const QDate& inicio, const QDate& fim)
{
    const Pessoa p = pessoa(db, funcionario);
    const qint64 vinculo = novoId(db, "FP_FUNCIONARIO_SADE");
    const qint64 pessoaNova = novoId(db, "GE_PESSOAS");
    // her last payment of the period, moved to the readmission and back
    const qint64 movimento = valorSql(db, QStringLiteral("SELECT FIRST 1 M.ID FROM FP_MOVIMENTO M WHERE M.ID_FUNC_SADE = :F AND"
                                                         " COALESCE(M.DATAPAGAMENTO, M.DATA_REF) BETWEEN :I AND :FIM ORDER BY"
                                                         " COALESCE(M.DATAPAGAMENTO, M.DATA_REF) DESC, M.ID DESC"),
                                      {{QStringLiteral("F"), funcionario}, {QStringLiteral("I"), inicio}, {QStringLiteral("FIM"), fim}})
                                 .toLongLong();
    const auto pagoA = [&db, movimento](qint64 quem) {
        return [&db, movimento, quem] {
            executaSql(db, QStringLiteral("UPDATE FP_MOVIMENTO SET ID_FUNC_SADE = :F WHERE ID = :M"),
                       {{QStringLiteral("F"), quem}, {QStringLiteral("M"), movimento}});
        };
    };
    const QString mascara = QStringLiteral("%1.%2.%3-%4").arg(p.cpf.mid(0, 3), p.cpf.mid(3, 3), p.cpf.mid(6, 3), p.cpf.mid(9, 2));
    return {{"her readmission on a row of her CPF with its mask, paid part of the period",
             [=, &db] {
                 copiaPessoa(db, funcionario, pessoaNova, QVariant(), true)();
                 executaSql(db, QStringLiteral("UPDATE GE_PESSOAS SET DOCUMENTO = :D WHERE ID = :N"),
                            {{QStringLiteral("D"), mascara}, {QStringLiteral("N"), pessoaNova}});
                 copiaVinculo(db, funcionario, vinculo, QVariant(), p.admissao.addMonths(1), pessoaNova)();
                 pagoA(vinculo)();
             },
             [=, &db] {
                 // The payment returns to her first; otherwise it would still point at the bond
                 // deleted next.
                 pagoA(funcionario)();
                 apagaVinculo(db, vinculo)();
                 apaga(db, "GE_PESSOAS", pessoaNova)();
             },
             {}, false, true}};
}

// Swaps the company's registration for a CEI, once with a wrong check digit and once with a right
// one; only the first expects a message.
std::vector<CasoCadastro> CasosInscricaoCei(vcl::Database& db, qint64 funcionario)
{
    const Pessoa p = pessoa(db, funcionario);
    const QVariantMap e{{QStringLiteral("E"), p.empresa}};
    const QString tipo = valorSql(db, QStringLiteral("SELECT TIPO_DOC FROM GE_EMPRESAS WHERE ID = :E"), e).toString();
    // Type and number are written in one statement, so they change together; the undo passes the
    // old type with p.cnpj, the number as read before.
    const auto inscreve = [&db, empresa = p.empresa](const QString& t, const QString& n) {
        return [&db, empresa, t, n] {
            executaSql(db, QStringLiteral("UPDATE GE_EMPRESAS SET TIPO_DOC = :T, NUM_DOC = :N WHERE ID = :E"),
                       {{QStringLiteral("T"), t}, {QStringLiteral("N"), n}, {QStringLiteral("E"), empresa}});
        };
    };
    return {
        {"a CEI with a wrong digit", inscreve(QStringLiteral("2"), CeiErrado), inscreve(tipo, p.cnpj),
         QString::fromUtf8("\"%1\" tem dígitos verificadores errados; corrija o cadastro.").arg(CeiErrado), true},
        {"a CEI with its right digit", inscreve(QStringLiteral("2"), CeiCerto), inscreve(tipo, p.cnpj), {}},
    };
}

// Joins the lists in order: refused cases, accepted ones, then the CEI ones. All are built before
// any case runs, so they start from the same state and hold the same new ids.
std::vector<CasoCadastro> CasosDoCadastro(vcl::Database& db, qint64 funcionario, const QDate& inicio, const QDate& fim)
{
    std::vector<CasoCadastro> casos = CasosCadastroForaDaLei(db, funcionario, inicio, fim);
    // parte is a copy because the elements of an initializer list are const; moving straight out
    // of them would copy the cases instead.
    for (std::vector<CasoCadastro> parte : {CasosCadastroLicito(db, funcionario, inicio), CasosInscricaoCei(db, funcionario)})
        std::move(parte.begin(), parte.end(), std::back_inserter(casos));
    return casos;
}

}  // namespace testsupport
