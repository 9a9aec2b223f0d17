#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "core/GlobalDataModule.h"

#include "db/FbDatabase.h"
#include "employees/UnitTransferencia.h"

#include <QDate>
#include <QMap>

namespace testsupport {

qint64 insereEmpresa(vcl::Database& db, const QString& codigo, const QString& nome)
{
    vcl::Transaction tr(db);
    const qint64 id = vcl::generatorValue(tr, QStringLiteral("GEN_GE_EMPRESAS_ID"));
    vcl::Query q(tr, QStringLiteral("INSERT INTO GE_EMPRESAS (ID, CODIGO, NOME, NOME_RED) VALUES (:ID, :CODIGO, :NOME, :NOME)"));
    q.setParam(QStringLiteral("ID"), id);
    q.setParam(QStringLiteral("CODIGO"), codigo);
    q.setParam(QStringLiteral("NOME"), nome);
    q.execute();
    vcl::Query f(tr, QStringLiteral("INSERT INTO GE_EMPRESAS_FOLHA (ID_EMPRESA) VALUES (:ID)"));
    f.setParam(QStringLiteral("ID"), id);
    f.execute();
    tr.commit();
    return id;
}

qint64 insereFuncionario(vcl::Database& db, const NovoFuncionario& n)
{
    vcl::Transaction tr(db);
    qint64 idPessoa = n.idPessoa;
    if (idPessoa < 1) {
        idPessoa = vcl::generatorValue(tr, QStringLiteral("GEN_GE_PESSOAS_ID"));
        vcl::Query p(tr, QStringLiteral("INSERT INTO GE_PESSOAS (ID, NOME_RED, NOME) VALUES (:ID, :NOME, :NOME)"));
        p.setParam(QStringLiteral("ID"), idPessoa);
        p.setParam(QStringLiteral("NOME"), n.nomeRed);
        p.execute();
    }
    const qint64 id = vcl::generatorValue(tr, QStringLiteral("GEN_FUNCIONARIO_SADE_ID"));
    vcl::Query q(tr, QStringLiteral("INSERT INTO FP_FUNCIONARIO_SADE (ID, ID_PESSOAS, ID_EMPRESA, CODIGO, TIPO, TIPO_SADE,"
                                    " DATA_ADMISSAO, QUANTIDADE_SEMANAS, JORNADA_SEMANAL)"
                                    " VALUES (:ID, :ID_PESSOAS, :ID_EMPRESA, :CODIGO, :TIPO, :TIPO_SADE, :DATA, 5, 44)"));
    q.setParam(QStringLiteral("ID"), id);
    q.setParam(QStringLiteral("ID_PESSOAS"), idPessoa);
    q.setParam(QStringLiteral("ID_EMPRESA"), n.idEmpresa);
    q.setParam(QStringLiteral("CODIGO"), n.codigo);
    q.setParam(QStringLiteral("TIPO"), n.tipoSade == QLatin1String("0") ? QStringLiteral("F") : QStringLiteral("S"));
    q.setParam(QStringLiteral("TIPO_SADE"), n.tipoSade);
    q.setParam(QStringLiteral("DATA"), n.admissao);
    q.execute();
    tr.commit();
    return id;
}

namespace {
qint64 insere(vcl::Database& db, const QString& gerador, const QString& sql, QVariantMap params)
{
    vcl::Transaction tr(db);
    const qint64 id = vcl::generatorValue(tr, gerador);
    params.insert(QStringLiteral("ID"), id);
    vcl::Query q(tr, sql);
    testsupport::ligaParametros(q, params);
    q.execute();
    tr.commit();
    return id;
}
}  // namespace

qint64 insereGozo(vcl::Database& db, qint64 idFuncSade, QDate inicio, int dias)
{
    vcl::Transaction tr(db);
    const auto valor = [&](const QString& sql, const QVariantMap& params) {
        vcl::Query q(tr, sql);
        testsupport::ligaParametros(q, params);
        q.open();
        const QVariant v = q.next() ? q.value(0) : QVariant();
        q.close();
        return v;
    };
    const QVariantMap gozo{{QStringLiteral("F"), idFuncSade}, {QStringLiteral("I"), inicio}};
    QVariant id = valor(QStringLiteral("SELECT G.ID FROM FP_FUNC_SADE_FERIAS_GOZO G JOIN FP_FUNCIONARIO_SADE_FERIAS P ON P.ID = "
                                       "G.ID_FERIAS WHERE P.ID_FUNC_SADE = :F AND G.GOZO_INI = :I"),
                        gozo);
    if (id.isNull()) {
        const QVariantMap periodo{{QStringLiteral("F"), idFuncSade}, {QStringLiteral("I"), inicio.addYears(-1)},
                                  {QStringLiteral("T"), inicio.addDays(-1)}};
        QVariant ferias = valor(QStringLiteral("SELECT ID FROM FP_FUNCIONARIO_SADE_FERIAS WHERE ID_FUNC_SADE = :F AND "
                                               "PERIODO_AQUIS_INI = :I"),
                                {{QStringLiteral("F"), idFuncSade}, {QStringLiteral("I"), inicio.addYears(-1)}});
        if (ferias.isNull())
            ferias = valor(QStringLiteral("INSERT INTO FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, "
                                          "PERIODO_AQUIS_FIM, FALTA_NO_PERIODO, DESCONTA_FALTAS) VALUES (:F, :I, :T, 0, 'N') "
                                          "RETURNING ID"),
                           periodo);
        id = valor(QStringLiteral("INSERT INTO FP_FUNC_SADE_FERIAS_GOZO (ID_FERIAS, GOZO_INI, GOZO_FIM, DIAS_PAGOS, "
                                  "MEDIA_CALCULAR, MEDIA_DISCRIMINAR, ABONO_PECUNIARIO, PARCELA_13, COLETIVA, SEQUENCIA_GOZO, "
                                  "ATIVO) VALUES (:P, :I, :T, :D, 'N', 'S', 'N', 'N', 'N', 1, 'S') RETURNING ID"),
                   {{QStringLiteral("P"), ferias}, {QStringLiteral("I"), inicio},
                    {QStringLiteral("T"), inicio.addDays(dias - 1)}, {QStringLiteral("D"), dias}});
    }
    tr.commit();
    return id.toLongLong();
}

qint64 insereEvento(vcl::Database& db, const QString& codigo, const QString& descricao)
{
    return insere(db, QStringLiteral("GEN_FP_EVENTOS_ID"),
                  QStringLiteral("INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO) VALUES (:ID, :C, :D, '1', 'V')"),
                  {{QStringLiteral("C"), codigo}, {QStringLiteral("D"), descricao}});
}

qint64 insereLayoutInforme(vcl::Database& db, const QString& codigo, const QString& descricao,
                           const std::vector<LinhaInforme>& linhas)
{
    const qint64 layout = insere(db, QStringLiteral("GEN_INFORME_REND_ID"),
                                 QStringLiteral("INSERT INTO FP_INFR_LAYOUT (ID, CODIGO, DESCRICAO) VALUES (:ID, :C, :D)"),
                                 {{QStringLiteral("C"), codigo}, {QStringLiteral("D"), descricao}});
    QMap<QString, qint64> grupos;
    for (const LinhaInforme& l : linhas) {
        const QString codigoGrupo = QString::fromLatin1(l.grupo);
        if (!grupos.contains(codigoGrupo))
            grupos[codigoGrupo] = insere(
                db, QStringLiteral("GEN_FP_INFR_GRUPOS_ID"),
                QStringLiteral("INSERT INTO FP_INFR_GRUPOS (ID, ID_LAYOUT, CODIGO, DESCRICAO, INF_COMPLEMENTAR)"
                               " VALUES (:ID, :L, :C, :D, :I)"),
                {{QStringLiteral("L"), layout}, {QStringLiteral("C"), codigoGrupo},
                 {QStringLiteral("D"), QString::fromUtf8(l.descricaoGrupo)},
                 {QStringLiteral("I"), codigoGrupo == QLatin1String("06") ? QStringLiteral("S") : QStringLiteral("N")}});
        const qint64 linha = insere(
            db, QStringLiteral("GEN_FP_INFR_LINHA_ID"),
            QStringLiteral("INSERT INTO FP_INFR_LINHA (ID, ID_GRUPO, CODIGO, DESCRICAO) VALUES (:ID, :G, :C, :D)"),
            {{QStringLiteral("G"), grupos[codigoGrupo]}, {QStringLiteral("C"), QString::fromLatin1(l.linha)},
             {QStringLiteral("D"), QString::fromUtf8(l.descricaoLinha)}});
        for (qint64 e : l.eventos) {
            vcl::Transaction tr(db);
            vcl::Query q(tr, QStringLiteral("INSERT INTO FP_INFR_EVENTOS (ID_EVENTO, ID_LINHA) VALUES (:E, :L)"));
            q.setParam(QStringLiteral("E"), e);
            q.setParam(QStringLiteral("L"), linha);
            q.execute();
            tr.commit();
        }
    }
    return layout;
}

QString informeDoAno(vcl::Database& db, qint64 idFuncionario, int ano, const QString& layout)
{
    // the run's chosen companies live in its own transaction
    vcl::Transaction tr(db);
    vcl::Query lista(tr, QStringLiteral("INSERT INTO GE_LISTA_IDS (LISTA, ID) SELECT 'EMPRESAS', ID_EMPRESA FROM "
                                        "FP_FUNCIONARIO_SADE WHERE ID = :F"));
    lista.setParam(QStringLiteral("F"), idFuncionario);
    lista.execute();
    vcl::Query q(tr, QStringLiteral("SELECT CAST(VALOREVENTO AS VARCHAR(20)) FROM INFORME_RENDIMENTO(:I, :T, 'EMPRESAS', :L) "
                                    "WHERE ID_FUNC_SADE = :F"));
    q.setParam(QStringLiteral("I"), QDate(ano, 1, 1));
    q.setParam(QStringLiteral("T"), QDate(ano, 12, 31));
    q.setParam(QStringLiteral("L"), layout);
    q.setParam(QStringLiteral("F"), idFuncionario);
    q.open();
    return q.next() ? q.value(0).toString() : QString();
}

qint64 insereCentroCusto(vcl::Database& db, qint64 idEmpresa, const QString& codigo, const QString& nome)
{
    return insere(db, QStringLiteral("GEN_FP_CENTRO_CUSTO_ID"),
                  QStringLiteral("INSERT INTO FP_CENTRO_CUSTO (ID, ID_EMPRESA, C_CUSTO, NOME) VALUES (:ID, :E, :C, :N)"),
                  {{QStringLiteral("E"), idEmpresa}, {QStringLiteral("C"), codigo}, {QStringLiteral("N"), nome}});
}

qint64 idHelp(vcl::Database& db, int chave)
{
    vcl::Transaction tr(db);
    return vcl::selectValue(tr, QStringLiteral("SELECT MIN(ID) FROM GE_HELP WHERE CHAVE = :CHAVE AND ATIVO = 'S'"),
                            {{QStringLiteral("CHAVE"), chave}})
        .toLongLong();
}

qint64 transfere(vcl::Database& db, qint64 funcionario, qint64 destino, const QString& codigo, const QDate& saida)
{
    TArgumentosTransferencia a;
    a.IdEmpresaSaida =
        valorSql(db, QStringLiteral("SELECT ID_EMPRESA FROM FP_FUNCIONARIO_SADE WHERE ID = :F"), {{QStringLiteral("F"), funcionario}})
            .toLongLong();
    a.IdEmpresaEnt = destino;
    a.DataSaida = saida;
    a.DataAdmRais = saida.addDays(1);
    a.IdRaisSaida = idHelp(db, 101, QStringLiteral("31"));
    a.IdFgtsSaida = idHelp(db, 202);
    a.IdCagedSaida = idHelp(db, 300, QStringLiteral("80"));
    a.IdCagedEnt = idHelp(db, 300, QStringLiteral("70"));
    a.IdRaisEnt = idHelp(db, 100, QStringLiteral("4"));
    a.IdFuncionario = funcionario;
    a.CodigoFuncionario = codigo;
    vcl::Transaction tr(db);
    ExecutaTransferencia(tr, a);
    tr.commit();
    return valorSql(db, QStringLiteral("SELECT ID FROM FP_FUNCIONARIO_SADE WHERE ID_EMPRESA = :E AND CODIGO = :C"),
                    {{QStringLiteral("E"), destino}, {QStringLiteral("C"), codigo}})
        .toLongLong();
}

qint64 insereEmpresaAtual(vcl::Database& db)
{
    const qint64 id = insereEmpresa(db, QStringLiteral("0001"));
    SetEmpresaAtual(id, QStringLiteral("0001"), QStringLiteral("EMPRESA TESTE LTDA"));
    return id;
}

qint64 insereFuncionario(vcl::Database& db, qint64 idEmpresa, const QString& codigo, const QString& nomeRed)
{
    NovoFuncionario n;
    n.idEmpresa = idEmpresa;
    n.codigo = codigo;
    n.nomeRed = nomeRed;
    return insereFuncionario(db, n);
}

qint64 insereFuncionario(vcl::Database& db, qint64 idEmpresa, const char* codigo, char tipoSade, QDate admissao,
                         const QString& nomeRed)
{
    NovoFuncionario n;
    n.idEmpresa = idEmpresa;
    n.codigo = QString::fromLatin1(codigo);
    n.tipoSade = QString(QLatin1Char(tipoSade));
    n.admissao = admissao;
    n.nomeRed = nomeRed;
    return insereFuncionario(db, n);
}

qint64 insereLancamento(vcl::Database& db, qint64 idFuncSade, int tipo, const QString& sequencia, const QString& complemento,
                        QDate referencia, const std::vector<LinhaLancamento>& linhas)
{
    vcl::Transaction tr(db);
    const qint64 id = vcl::generatorValue(tr, QStringLiteral("GEN_FP_LANCAMENTO_ID"));
    vcl::Query q(tr, QStringLiteral("INSERT INTO FP_LANCAMENTO (ID, TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, ID_FUNC_SADE, DATA_REF)"
                                    " VALUES (:ID, :T, :S, :C, :F, :R)"));
    q.setParam(QStringLiteral("ID"), id);
    q.setParam(QStringLiteral("T"), tipo);
    q.setParam(QStringLiteral("S"), sequencia);
    q.setParam(QStringLiteral("C"), complemento);
    q.setParam(QStringLiteral("F"), idFuncSade);
    q.setParam(QStringLiteral("R"), referencia);
    q.execute();
    // a row per cost centre of the lines, its days not given, as the entry screens keep them
    vcl::Query c(tr, QStringLiteral("INSERT INTO FP_LANCAMENTO_CENTROSCUSTO (ID_LANCAMENTO, ID_CC, REFERENCIA) VALUES (:L, :C, NULL)"));
    QVariantList centros;
    for (const LinhaLancamento& l : linhas) {
        if (centros.contains(l.centro))
            continue;
        centros << l.centro;
        c.setParam(QStringLiteral("L"), id);
        c.setParam(QStringLiteral("C"), l.centro);
        c.execute();
    }
    vcl::Query e(tr, QStringLiteral("INSERT INTO FP_LANCAMENTO_EVENTOS (ID_LANCAMENTO, ID_CENTRO_CUSTO, ID_EVENTO, REFERENCIA, VALOR)"
                                    " VALUES (:L, :C, :E, :R, :V)"));
    for (const LinhaLancamento& l : linhas) {
        e.setParam(QStringLiteral("L"), id);
        e.setParam(QStringLiteral("C"), l.centro);
        e.setParam(QStringLiteral("E"), l.evento);
        e.setParam(QStringLiteral("R"), l.referencia);
        e.setParam(QStringLiteral("V"), l.valor);
        e.execute();
    }
    tr.commit();
    return id;
}

qint64 idHelp(vcl::Database& db, int chave, const QString& codigo)
{
    vcl::Transaction tr(db);
    return vcl::selectValue(tr, QStringLiteral("SELECT ID FROM GE_HELP WHERE CHAVE = :CHAVE AND CODIGO = :CODIGO"),
                            {{QStringLiteral("CHAVE"), chave}, {QStringLiteral("CODIGO"), codigo}})
        .toLongLong();
}

}  // namespace testsupport
