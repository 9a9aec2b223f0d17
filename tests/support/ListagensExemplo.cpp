/*
 * Adds two independent sets of rows to the sample month: unions with their contributions, and the
 * data and layout of a yearly income statement. The local helpers draw an id from a generator
 * before inserting, so that it can be handed on to the rows that refer to it. Both public
 * functions need the Ids filled by insereMovimentoExemplo, because they look up people, centres,
 * movements and events with at(), which throws on a missing key.
 */
#include "support/ListagensExemplo.h"

#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

namespace testsupport {

using namespace exemplo;

namespace {

// GEN_ID advances the generator by 1 and returns the new value; RDB$DATABASE has a single row, so
// it advances once per call. A generator's name cannot be a query parameter, so it is put into the
// SQL text: pass fixed names only.
qint64 novoId(vcl::Database& db, const char* gerador)
{
    return valorSql(db, QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(QLatin1String(gerador))).toLongLong();
}

// The code and the type are read as Latin-1 and the name as UTF-8, so only the name may have
// accents in the source.
qint64 sindicato(vcl::Database& db, const char* codigo, const char* nome, const char* tipo)
{
    const qint64 id = novoId(db, "GEN_FP_SINDICATOS_ID");
    executaSql(db, QStringLiteral("INSERT INTO FP_SINDICATOS (ID, CODIGO, NOME, TIPO) VALUES (:ID, :C, :N, :T)"),
               {{QStringLiteral("ID"), id},
                {QStringLiteral("C"), QString::fromLatin1(codigo)},
                {QStringLiteral("N"), QString::fromUtf8(nome)},
                {QStringLiteral("T"), QString::fromLatin1(tipo)}});
    return id;
}

qint64 grupo(vcl::Database& db, const char* codigo, const char* descricao, qint64 evento)
{
    const qint64 id = novoId(db, "GEN_FP_EVENTOS_GRUPOS_ID");
    executaSql(db, QStringLiteral("INSERT INTO FP_EVENTOS_GRUPOS (ID, CODIGO, DESCRICAO) VALUES (:ID, :C, :D)"),
               {{QStringLiteral("ID"), id}, {QStringLiteral("C"), QString::fromLatin1(codigo)},
                {QStringLiteral("D"), QString::fromUtf8(descricao)}});
    // The item's ID is the group's own id, not a new key: it is what ties the event to the group.
    // Each group made here has one event.
    executaSql(db, QStringLiteral("INSERT INTO FP_EVENTOS_GRUPOS_ITENS (ID, IDEVENTOS) VALUES (:ID, :E)"),
               {{QStringLiteral("ID"), id}, {QStringLiteral("E"), evento}});
    return id;
}

// A null QVariant as centro stores NULL, a line without a cost centre. The reference and base
// columns are not filled.
void linha(vcl::Database& db, qint64 movimento, const QVariant& centro, qint64 evento, vcl::Currency valor)
{
    executaSql(db, QStringLiteral("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, VALOR)"
                                  " VALUES (:M, :C, :E, :V)"),
               {{QStringLiteral("M"), movimento}, {QStringLiteral("C"), centro}, {QStringLiteral("E"), evento},
                {QStringLiteral("V"), QVariant::fromValue(valor)}});
}

}  // namespace

IdsSindicais insereSindicaisExemplo(vcl::Database& db, const Ids& ids)
{
    IdsSindicais s;
    s.sindicatoComercio = sindicato(db, "001", "SIND. EMPREGADOS NO COMERCIO", "F");
    s.sindicatoIndustria = sindicato(db, "002", "SIND. TRABALHADORES NA INDUSTRIA", "F");
    // The code "001" is used a second time on purpose: only the type, "E" against "F", tells this
    // union from the first, so a query by code alone would find two.
    s.sindicatoPatronal = sindicato(db, "001", "SIND. PATRONAL DO COMERCIO", "E");
    const auto pessoa = [&](Pessoa p) { return ids.pessoas.at(p); };
    // Ana's and Carla's unions on their salary records; Bruno's only in the registry
    executaSql(db, QStringLiteral("UPDATE FP_FUNCIONARIO_SADE_SALARIO SET ID_SINDICATOFUNC = :S WHERE ID_FUNC_SADE = :F"),
               {{QStringLiteral("S"), s.sindicatoComercio}, {QStringLiteral("F"), pessoa(Pessoa::Ana)}});
    executaSql(db, QStringLiteral("UPDATE FP_FUNCIONARIO_SADE_SALARIO SET ID_SINDICATOFUNC = :S WHERE ID_FUNC_SADE = :F"),
               {{QStringLiteral("S"), s.sindicatoIndustria}, {QStringLiteral("F"), pessoa(Pessoa::Carla)}});
    executaSql(db, QStringLiteral("UPDATE FP_FUNCIONARIO_SADE SET ID_SINDICATO = :S WHERE ID = :F"),
               {{QStringLiteral("S"), s.sindicatoComercio}, {QStringLiteral("F"), pessoa(Pessoa::Bruno)}});

    const qint64 contribuicao = insereEvento(db, QStringLiteral("0401"), QStringLiteral("CONTRIBUIÇÃO SINDICAL"));
    const qint64 mensalidade = insereEvento(db, QStringLiteral("0402"), QStringLiteral("MENSALIDADE SINDICAL"));
    s.grupoContribuicao = grupo(db, "00001", "CONTRIBUIÇÃO SINDICAL", contribuicao);
    s.grupoMensalidade = grupo(db, "00002", "MENSALIDADE SINDICAL", mensalidade);
    // Each contribution becomes one more line of the monthly movement the person already has, so
    // no movement is created. Group 1 gives event 0401 and any other number 0402. Ana's first two
    // entries, 18,00 in production and 12,00 in administration, add up to 30,00, 1% of her
    // 3.000,00 salary; with Bruno's 7,50 and Carla's 9,00 group 1 comes to 46,50.
    for (const Sindical& c : Contribuicoes)
        linha(db, ids.movimentos.at({c.pessoa, Mensal}),
              c.centro == Centro::Nenhum ? QVariant() : QVariant(ids.centros.at(c.centro)),
              c.grupo == 1 ? contribuicao : mensalidade, c.valor);
    return s;
}

void insereInformeExemplo(vcl::Database& db, const Ids& ids)
{
    const qint64 responsavel = novoId(db, "GEN_GE_RESPONSAVEIS_ID");
    executaSql(db, QStringLiteral("INSERT INTO GE_RESPONSAVEIS (ID, CODIGO, NOME, RESPONSAVEL) VALUES (:ID, '0001', :N, 'S')"),
               {{QStringLiteral("ID"), responsavel}, {QStringLiteral("N"), QStringLiteral("MARIA RESPONSÁVEL")}});
    executaSql(db, QStringLiteral("UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '11222333000181' WHERE ID = :E"),
               {{QStringLiteral("E"), ids.empresa}});
    // Works whether or not the company already has its payroll row: an existing one only gets the
    // responsible person replaced, and a missing one is created with these two columns.
    executaSql(db, QStringLiteral("UPDATE OR INSERT INTO GE_EMPRESAS_FOLHA (ID_EMPRESA, ID_RESP_EMPRESAS) VALUES (:E, :R)"
                                  " MATCHING (ID_EMPRESA)"),
               {{QStringLiteral("R"), responsavel}, {QStringLiteral("E"), ids.empresa}});
    executaSql(db, QStringLiteral("UPDATE GE_PESSOAS SET NOME = 'ANA MARIA DA SILVA', DOCUMENTO = '12345678909'"
                                  " WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)"),
               {{QStringLiteral("F"), ids.pessoas.at(Pessoa::Ana)}});

    // Ana's vacation, paid in July, and her December, paid in January
    const qint64 ferias = insereEvento(db, QStringLiteral("0030"), QStringLiteral("FÉRIAS"));
    // The reference month and the payment date are kept apart for the sake of the year's limits.
    // December has reference 2010 but is paid on 5 January 2011, so it changes year with the date
    // a query goes by; the vacation falls in 2010 by either date.
    const struct {
        int tipo;
        QDate referencia, pagamento;
        qint64 evento;
        vcl::Currency valor;
    } movimentos[] = {{1094, QDate(2010, 7, 1), QDate(2010, 7, 2), ferias, FeriasAna},
                      {Mensal, QDate(2010, 12, 1), QDate(2011, 1, 5), ids.eventos.at(50), DezembroAna}};
    // The same date as the vacation movement's DATA_REF in the table above; change the two
    // together.
    insereGozo(db, ids.pessoas.at(Pessoa::Ana), QDate(2010, 7, 1));
    // Movements are inserted without a look for an existing one, unlike the movement helper of the
    // sample month, so call this function once per database.
    for (const auto& m : movimentos) {
        const qint64 id = novoId(db, "GEN_FP_MOVIMENTO_ID");
        executaSql(db, QStringLiteral("INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF,"
                                      " DATAPAGAMENTO, CALCULA_COMPLEMENTOS) VALUES (:ID, :F, :T, '1', 'N', :R, :P, 'N')"),
                   {{QStringLiteral("ID"), id}, {QStringLiteral("F"), ids.pessoas.at(Pessoa::Ana)},
                    {QStringLiteral("T"), m.tipo}, {QStringLiteral("R"), m.referencia}, {QStringLiteral("P"), m.pagamento}});
        // The whole amount goes to production, with no split between Ana's two cost centres.
        linha(db, id, ids.centros.at(Centro::Producao), m.evento, m.valor);
    }

    // Each entry gives a group, its title, a line number, a description and the events to add up.
    // The numbers passed to ids.eventos.at() are system event numbers that it turns into
    // FP_EVENTOS ids, whereas ferias is such an id already. Entries with an empty event list carry
    // text only.
    insereLayoutInforme(
        db, QStringLiteral("01"), QStringLiteral("INFORME PADRAO"),
        {
            {"03", "RENDIMENTOS TRIBUTÁVEIS, DEDUÇÕES E IMPOSTO RETIDO NA FONTE", "01",
             "Total dos rendimentos (inclusive férias)",
             {ids.eventos.at(50), ids.eventos.at(200), ids.eventos.at(250), ferias}},
            {"03", "", "02", "Contribuição previdenciária oficial",
             {ids.eventos.at(900), ids.eventos.at(5400), ids.eventos.at(5450)}},
            {"03", "", "05", "Imposto retido na fonte", {ids.eventos.at(800), ids.eventos.at(5300), ids.eventos.at(5350)}},
            // field 07 of the form completes the description of this line
            {"04", "RENDIMENTOS ISENTOS E NÃO TRIBUTÁVEIS", "07", "Outros", {}},
            {"05", "RENDIMENTOS SUJEITOS À TRIBUTAÇÃO EXCLUSIVA (RENDIMENTO LÍQUIDO)", "01", "Décimo terceiro salário",
             {ids.eventos.at(3350)}},
            {"06", "INFORMAÇÕES COMPLEMENTARES", "01", "Rendimentos pagos conforme a folha de pagamento da empresa.", {}},
        });
}

}  // namespace testsupport
