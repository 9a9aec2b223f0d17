#include "base/UnitCadastroDoArquivo.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>
#include <tuple>

#include "base/UnitArquivoExportacao.h"
#include "db/FbDatabase.h"
#include "helpers/UnitConferenciaCadastro.h"
#include "helpers/UnitFuncoes.h"

namespace {

const QString FormatoData = QStringLiteral("dd/MM/yyyy");

QString dia(const QDate& d) { return d.toString(FormatoData); }

// months counted from year 0, so that two dates compare by their months alone
int mesAbsoluto(const QDate& d) { return d.year() * 12 + d.month(); }

bool declarado(const TAbrangenciaArquivo& a, qint64 funcionario)
{
    return !a.funcionarios || a.funcionarios->contains(funcionario);
}

bool contratoNoPeriodo(const QDate& admissao, const QDate& desligamento, const TAbrangenciaArquivo& a)
{
    return (!admissao.isValid() || admissao <= a.fim) && (!desligamento.isValid() || desligamento >= a.inicio);
}

// A movement with an amount of a month after the dismissal's: the month's SEFIP, the RAIS and the
// MANAD would declare pay of a contract that had ended, and the bank would pay it. Every bond paid
// in the period is asked, whether or not the file's reader kept it: one dismissed in an earlier
// year is refused in words, not left out. The company's bonds lead, each person and movement found
// by its own key ("+ 0" and the outer join keep that order): as every query of the check, a person
// is never the outer row of a search through the company's whole index.
void pagamentosAposDesligamento(vcl::Transaction& tr, const TAbrangenciaArquivo& a, qint64 empresa, QStringList& falhas)
{
    vcl::Query q(tr, QStringLiteral(
                         "SELECT F.CODIGO, P.NOME_RED, F.DATA_DESLIGAMENTO, M.DATA_REF FROM FP_FUNCIONARIO_SADE F"
                         " JOIN GE_PESSOAS P ON P.ID = F.ID_PESSOAS + 0 LEFT JOIN FP_MOVIMENTO M ON M.ID_FUNC_SADE = F.ID"
                         " WHERE F.ID_EMPRESA = :E AND F.DATA_DESLIGAMENTO IS NOT NULL AND M.DATA_REF BETWEEN :I AND :F"
                         " AND M.DATA_REF > F.DATA_DESLIGAMENTO"
                         " AND EXISTS (SELECT 1 FROM FP_MOVIMENTO_EVENTOS V WHERE V.ID_MOVIMENTO = M.ID AND V.VALOR <> 0)"
                         " ORDER BY F.CODIGO, M.DATA_REF"));
    q.setParam(QStringLiteral("E"), empresa);
    q.setParam(QStringLiteral("I"), QDate(a.inicio.year(), a.inicio.month(), 1));
    q.setParam(QStringLiteral("F"), a.fim);
    // one line per person, every month named
    std::map<QString, std::pair<QDate, QStringList>> porPessoa;
    for (q.open(); q.next();) {
        const QDate desligamento = q.value(2).toDate();
        const QDate referencia = q.value(3).toDate();
        if (mesAbsoluto(referencia) <= mesAbsoluto(desligamento))
            continue;
        auto& [data, meses] = porPessoa[NomeFuncionario(q.value(0).toString().trimmed(), q.value(1).toString())];
        data = desligamento;
        const QString mes = referencia.toString(QStringLiteral("MM/yyyy"));
        if (!meses.contains(mes))
            meses << mes;
    }
    q.close();
    for (const auto& [pessoa, v] : porPessoa)
        falhas << QStringLiteral("%1: %2 %3 depois do desligamento em %4; o contrato terminou: corrija a data de desligamento "
                                 "ou exclua o cálculo.")
                      .arg(pessoa, v.second.size() == 1 ? QStringLiteral("pagamento da competência") : QStringLiteral("pagamentos das competências"),
                           v.second.join(QStringLiteral(", ")), dia(v.first));
}

// A contract's dated events out of order: a leave outside the contract it suspends, a return
// before its leave, after the dismissal or without its code, a leave begun before the one before
// it ended. The whole contract is read, whatever the period: the files declare a leave by its
// dates and the days of leave by the union of them, so one wrong date anywhere shifts them.
void eventosDoContrato(vcl::Transaction& tr, const TAbrangenciaArquivo& a, qint64 empresa, QStringList& falhas)
{
    vcl::Query q(tr, QStringLiteral(
                         "SELECT F.ID, F.CODIGO, P.NOME_RED, F.DATA_ADMISSAO, F.DATA_DESLIGAMENTO, A.DATA_AFASTAMENTO,"
                         " A.DATA_RETORNO, A.ID_COD_RETORNO, H.CODIGO FROM FP_FUNCIONARIO_SADE F"
                         " JOIN GE_PESSOAS P ON P.ID = F.ID_PESSOAS + 0 LEFT JOIN FP_FUNCIONARIO_SADE_AFAST A ON A.ID_FUNC_SADE = F.ID"
                         " LEFT JOIN GE_HELP H ON H.ID = A.ID_COD_AFASTAMENTO"
                         " WHERE F.ID_EMPRESA = :E AND A.ID IS NOT NULL ORDER BY F.CODIGO, F.ID, A.DATA_AFASTAMENTO, A.DATA_RETORNO"));
    q.setParam(QStringLiteral("E"), empresa);
    struct Afastamento {
        QDate inicio, retorno;
        bool comCodigo;
        QString codigo;
    };
    struct Contrato {
        QString nome;
        QDate admissao, desligamento;
        bool declarado = false;
        std::vector<Afastamento> afastamentos;
    };
    std::vector<Contrato> contratos;
    qint64 atual = -1;
    for (q.open(); q.next();) {
        const qint64 id = q.value(0).toLongLong();
        if (id != atual) {
            atual = id;
            const QDate admissao = q.value(3).toDate(), desligamento = q.value(4).toDate();
            contratos.push_back({NomeFuncionario(q.value(1).toString().trimmed(), q.value(2).toString()), admissao, desligamento,
                                 declarado(a, id), {}});
        }
        const QDate inicio = q.value(5).toDate(), retorno = q.value(6).toDate();
        contratos.back().afastamentos.push_back({inicio, retorno, !q.value(7).isNull(), q.value(8).toString().trimmed()});
    }
    q.close();
    for (const Contrato& c : contratos) {
        // a contract admitted after the period is refused on its own, by its admission; one ended
        // before it is still the file's when one of its leaves reaches into it
        const bool doArquivo = contratoNoPeriodo(c.admissao, c.desligamento, a)
                               || std::any_of(c.afastamentos.begin(), c.afastamentos.end(), [&](const Afastamento& x) {
                                      return x.inicio <= a.fim && (!x.retorno.isValid() || x.retorno >= a.inicio);
                                  });
        if (!c.declarado || !doArquivo || (c.admissao.isValid() && c.admissao > a.fim))
            continue;
        const Afastamento* anterior = nullptr;
        for (const Afastamento& x : c.afastamentos) {
            const QString afast = QStringLiteral("%1: afastamento %2 de %3").arg(c.nome, x.codigo, dia(x.inicio));
            if (c.admissao.isValid() && x.inicio < c.admissao)
                falhas << QStringLiteral("%1 antes da admissão em %2; corrija as datas do afastamento.").arg(afast, dia(c.admissao));
            else if (c.desligamento.isValid() && x.inicio > c.desligamento)
                falhas << QStringLiteral("%1 depois do desligamento em %2; corrija as datas do afastamento.").arg(afast, dia(c.desligamento));
            else if (x.retorno.isValid() && x.retorno < x.inicio)
                falhas << QStringLiteral("%1 com retorno em %2, antes dele; corrija as datas do afastamento.").arg(afast, dia(x.retorno));
            else if (x.retorno.isValid() && c.desligamento.isValid() && x.retorno > c.desligamento)
                falhas << QStringLiteral("%1 com retorno em %2, depois do desligamento em %3; corrija as datas do afastamento.")
                              .arg(afast, dia(x.retorno), dia(c.desligamento));
            else if (x.retorno.isValid() && !x.comCodigo)
                falhas << QStringLiteral("%1 com retorno em %2 sem o código do retorno; informe-o no afastamento.").arg(afast, dia(x.retorno));
            else if (anterior && !anterior->retorno.isValid())
                falhas << QStringLiteral("%1 enquanto o afastamento %2 de %3 não tem retorno; informe o retorno do anterior ou corrija "
                                         "as datas.")
                              .arg(afast, anterior->codigo, dia(anterior->inicio));
            else if (anterior && x.inicio < anterior->retorno)
                falhas << QStringLiteral("%1 antes do retorno em %2 do afastamento %3 de %4; um afastamento não se sobrepõe a outro: "
                                         "corrija as datas.")
                              .arg(afast, dia(anterior->retorno), anterior->codigo, dia(anterior->inicio));
            // the next leave is measured against the one that ends last
            if (!anterior || (anterior->retorno.isValid() && (!x.retorno.isValid() || x.retorno > anterior->retorno)))
                anterior = &x;
        }
    }
}

// One contract registered twice: one bond as the files key it (the PIS, else the CPF, else the
// row of persons), the same admission and category in one company, whatever rows of persons
// hold it. A second admission is another bond, which the law allows.
void vinculosDuplicados(vcl::Transaction& tr, const TAbrangenciaArquivo& a, qint64 empresa, QStringList& falhas)
{
    vcl::Query q(tr, QStringLiteral(
                         "SELECT F.ID, F.CODIGO, P.NOME_RED, F.ID_PESSOAS, P.DOCUMENTO, F.DATA_ADMISSAO, F.DATA_DESLIGAMENTO,"
                         " H.ID, H.CODIGO, P.PIS, P.NOME, P.DATA_NASCIMENTO FROM FP_FUNCIONARIO_SADE F"
                         " JOIN GE_PESSOAS P ON P.ID = F.ID_PESSOAS + 0"
                         " LEFT JOIN CATEGORIA_FUNCIONARIO(F.ID, F.DATA_ADMISSAO) H ON 1 = 1"
                         " WHERE F.ID_EMPRESA = :E AND F.DATA_ADMISSAO IS NOT NULL ORDER BY F.CODIGO"));
    q.setParam(QStringLiteral("E"), empresa);
    struct Vinculo {
        QString nome, categoria;
        QDate admissao;
        bool declarado = false;
        TPessoaCadastro pessoa;
        QString contrato;
    };
    std::vector<Vinculo> vinculos;
    // the bonds joined by any key they share: a bond of one row of persons is the same as one of
    // another row under its PIS or its CPF
    std::vector<size_t> grupo;
    const auto raiz = [&grupo](size_t i) {
        while (grupo[i] != i)
            i = grupo[i] = grupo[grupo[i]];
        return i;
    };
    // each bond looked up once by its keys: the row of persons, the PIS and the CPF by their digits
    QHash<QString, size_t> porChave;
    // and by its cleaned name, the rows of one name compared by MesmaPessoa (a birth, a CPF or a PIS
    // told apart); a row without a name matches any name, so it is compared with its whole contract
    QHash<QString, std::vector<size_t>> porNome, doContrato, semNome;
    for (q.open(); q.next();) {
        const QDate admissao = q.value(5).toDate();
        const QString contrato = QStringLiteral("|%1|%2").arg(admissao.toString(Qt::ISODate), q.value(7).toString());
        const size_t i = vinculos.size();
        vinculos.push_back({NomeFuncionario(q.value(1).toString().trimmed(), q.value(2).toString()), q.value(8).toString().trimmed(),
                            admissao, declarado(a, q.value(0).toLongLong()) && contratoNoPeriodo(admissao, q.value(6).toDate(), a),
                            {q.value(3).toLongLong(), q.value(10).toString(), q.value(11).toDate(), q.value(4).toString(), q.value(9).toString()},
                            contrato});
        grupo.push_back(i);
        const auto une = [&](const std::vector<size_t>& outros) {
            for (const size_t j : outros)
                if (MesmaPessoa(vinculos[j].pessoa, vinculos[i].pessoa))
                    grupo[raiz(i)] = raiz(j);
        };
        const QString nome = TextoLimpo(vinculos[i].pessoa.nome);
        if (nome.isEmpty()) {
            une(doContrato[contrato]);
            semNome[contrato].push_back(i);
        } else {
            auto& mesmoNome = porNome[contrato + u'|' + nome];
            une(mesmoNome);
            if (const auto it = semNome.constFind(contrato); it != semNome.cend())
                une(*it);
            mesmoNome.push_back(i);
        }
        doContrato[contrato].push_back(i);
        QStringList chaves{QStringLiteral("L") + q.value(3).toString()};
        for (const auto& [tipo, coluna, letra] : {std::tuple{TDocumento::Pis, 9, u'N'}, std::tuple{TDocumento::Cpf, 4, u'C'}})
            if (const QString n = ChaveDocumento(tipo, q.value(coluna).toString()); !n.isEmpty() && DocumentoValido(tipo, n))
                chaves << QString(QChar(letra)) + n;
        for (const QString& chave : chaves) {
            const auto it = porChave.constFind(chave + contrato);
            if (it == porChave.cend())
                porChave.insert(chave + contrato, i);
            else
                grupo[raiz(i)] = raiz(*it);
        }
    }
    q.close();
    std::map<size_t, std::vector<size_t>> grupos;
    std::vector<size_t> ordem;
    for (size_t i = 0; i < vinculos.size(); ++i) {
        auto& membros = grupos[raiz(i)];
        if (membros.empty())
            ordem.push_back(raiz(i));
        membros.push_back(i);
    }
    for (const size_t g : ordem) {
        const auto& membros = grupos[g];
        if (membros.size() < 2 || std::none_of(membros.begin(), membros.end(), [&](size_t i) { return vinculos[i].declarado; }))
            continue;
        QStringList nomes;
        for (const size_t i : membros)
            nomes << vinculos[i].nome;
        const Vinculo& v = vinculos[membros.front()];
        falhas << QStringLiteral("%1: o mesmo vínculo cadastrado %2 vezes (admissão em %3, categoria %4); os arquivos o "
                                 "declarariam e pagariam em dobro: exclua o cadastro repetido.")
                      .arg(nomes.join(QStringLiteral(" e ")))
                      .arg(membros.size())
                      .arg(dia(v.admissao), v.categoria.isEmpty() ? QStringLiteral("não informada") : v.categoria);
    }
}

// A company whose inscription another company holds: each file would declare the establishment twice.
void empresasDeUmDocumento(vcl::Transaction& tr, qint64 empresa, QSet<QString>& ditos, QStringList& falhas)
{
    vcl::Query q(tr, QStringLiteral("SELECT CODIGO, NOME, TIPO_DOC, NUM_DOC FROM GE_EMPRESAS WHERE ID = :E"));
    q.setParam(QStringLiteral("E"), empresa);
    q.open();
    if (!q.next())
        return;
    const QString propria = QStringLiteral("%1 - %2").arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
    const QString tipo = q.value(2).toString().trimmed();
    const QString numero = ChaveDocumento(DocumentoCadastro(tipo), q.value(3).toString());
    q.close();
    if (tipo.isEmpty() || numero.isEmpty() || ditos.contains(tipo + u'|' + numero))
        return;
    const QStringList outras = EmpresasComDocumento(tr, tipo, numero, empresa);
    if (outras.isEmpty())
        return;
    ditos.insert(tipo + u'|' + numero);
    const QString rotulo = RotuloDocumento(DocumentoCadastro(tipo));
    falhas << QStringLiteral("Empresa %1 e Empresa %2: o mesmo %3 %4; um estabelecimento é declarado uma vez: corrija a "
                             "inscrição no cadastro da empresa.")
                  .arg(propria, outras.join(QStringLiteral(" e Empresa ")), rotulo, numero);
}

// Where a CEP lies and which activity a company declares, against the official lists: a CEP
// outside its city's state places the establishment or the person in another state, a CNAE off
// the list is another activity or none. The company's, and the person's of each bond of the file
// with a contract in the period.
void cepECnae(vcl::Transaction& tr, const TAbrangenciaArquivo& a, qint64 empresa, QStringList& falhas)
{
    const auto foraDaUf = [](const QString& quem, const QString& cep, const QString& cidade, const QString& uf,
                             const QString& onde) {
        return QStringLiteral("%1: CEP %2 fora das faixas de CEP de %3 (cidade %4 / %3); corrija o CEP ou a cidade no %5.")
            .arg(quem, cep.trimmed(), uf.trimmed().toUpper(), cidade.trimmed(), onde);
    };
    vcl::Query e(tr, QStringLiteral("SELECT E.CODIGO, E.NOME, E.CEP, C.NOME, C.UF, CN.CODIGO FROM GE_EMPRESAS E"
                                    " LEFT JOIN GE_CIDADES C ON C.ID = E.ID_CIDADE LEFT JOIN FP_CNAE CN ON CN.ID = E.ID_CNAE"
                                    " WHERE E.ID = :E"));
    e.setParam(QStringLiteral("E"), empresa);
    e.open();
    if (e.next()) {
        const QString propria = QStringLiteral("Empresa %1 - %2").arg(e.value(0).toString().trimmed(), e.value(1).toString().trimmed());
        if (!CepDaUf(e.value(2).toString(), e.value(4).toString()))
            falhas << foraDaUf(propria, e.value(2).toString(), e.value(3).toString(), e.value(4).toString(),
                               QStringLiteral("cadastro da empresa, página Dados Cadastrais"));
        if (const QString cnae = e.value(5).toString().trimmed(); !cnae.isEmpty() && !CnaeOficial(cnae))
            falhas << QStringLiteral("%1: CNAE %2 fora da lista oficial de subclasses da CNAE 2.3; corrija o \"C.N.A.E.\" no "
                                     "cadastro da empresa, página Complementos.")
                          .arg(propria, cnae);
    }
    e.close();
    vcl::Query q(tr, QStringLiteral("SELECT F.ID, F.CODIGO, P.NOME_RED, F.DATA_ADMISSAO, F.DATA_DESLIGAMENTO, P.CEP, C.NOME, C.UF"
                                    " FROM FP_FUNCIONARIO_SADE F JOIN GE_PESSOAS P ON P.ID = F.ID_PESSOAS + 0"
                                    " JOIN GE_CIDADES C ON C.ID = P.ID_CIDADE WHERE F.ID_EMPRESA = :E ORDER BY F.CODIGO"));
    q.setParam(QStringLiteral("E"), empresa);
    for (q.open(); q.next();) {
        if (!declarado(a, q.value(0).toLongLong()) || !contratoNoPeriodo(q.value(3).toDate(), q.value(4).toDate(), a)
            || CepDaUf(q.value(5).toString(), q.value(7).toString()))
            continue;
        falhas << foraDaUf(NomeFuncionario(q.value(1).toString().trimmed(), q.value(2).toString()), q.value(5).toString(),
                           q.value(6).toString(), q.value(7).toString(),
                           QStringLiteral("Cadastro de Funcionário/SADE, página Dados Pessoais"));
    }
    q.close();
}

// One PIS or one CPF held by two persons (another name or birth, or another CPF): one's FGTS and
// INSS would go to the other's account, one's income be declared as the other's. The persons of
// the file with a contract in the period, against every other person of the database.
void documentosCompartilhados(vcl::Transaction& tr, const TAbrangenciaArquivo& a, QStringList& falhas)
{
    const TContaVinculo conta = [&a](qint64 funcionario, const QDate& admissao, const QDate& desligamento) {
        return declarado(a, funcionario) && admissao.isValid() && contratoNoPeriodo(admissao, desligamento, a);
    };
    for (const QString& par : PisCompartilhados(tr, a.empresas, conta))
        falhas << par + QStringLiteral(": pessoas diferentes com o mesmo PIS; o FGTS e o INSS de uma iriam para a conta da outra: "
                                       "corrija o PIS no cadastro de quem não é o dono.");
    for (const QString& par : CpfCompartilhados(tr, a.empresas, conta))
        falhas << par + QStringLiteral(": pessoas diferentes com o mesmo CPF; os rendimentos e as contribuições de uma seriam "
                                       "declarados como da outra: corrija o CPF no cadastro de quem não é o dono.");
}

}  // namespace

QStringList FalhasCadastroArquivo(vcl::Transaction& tr, const TAbrangenciaArquivo& abrangencia)
{
    QStringList falhas;
    // two companies of one file under one number are one fault, said once
    QSet<QString> documentos;
    for (const qint64 empresa : abrangencia.empresas) {
        empresasDeUmDocumento(tr, empresa, documentos, falhas);
        vinculosDuplicados(tr, abrangencia, empresa, falhas);
        pagamentosAposDesligamento(tr, abrangencia, empresa, falhas);
        eventosDoContrato(tr, abrangencia, empresa, falhas);
        cepECnae(tr, abrangencia, empresa, falhas);
    }
    documentosCompartilhados(tr, abrangencia, falhas);
    return falhas;
}

void ConfereCadastroArquivo(vcl::Transaction& tr, const TAbrangenciaArquivo& abrangencia)
{
    const QStringList falhas = FalhasCadastroArquivo(tr, abrangencia);
    if (!falhas.isEmpty())
        throw TErroRegistro(QStringLiteral("Geração interrompida: o cadastro tem o que o programa do governo recusa; corrija-o e "
                                           "gere o arquivo de novo.\n")
                            + falhas.join(u'\n'));
}
