#include "base/UnitCadastroDoArquivo.h"

#include <QSet>

#include <algorithm>
#include <map>

#include "base/UnitArquivoExportacao.h"
#include "db/FbDatabase.h"
#include "helpers/UnitConferenciaCadastro.h"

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
// MANAD would declare pay of a contract that had ended, and the bank would pay it.
void pagamentosAposDesligamento(vcl::Transaction& tr, const TAbrangenciaArquivo& a, qint64 empresa, QStringList& falhas)
{
    vcl::Query q(tr, QStringLiteral(
                         "SELECT F.ID, F.CODIGO, P.NOME_RED, F.DATA_DESLIGAMENTO, M.DATA_REF FROM FP_FUNCIONARIO_SADE F"
                         " JOIN GE_PESSOAS P ON P.ID = F.ID_PESSOAS JOIN FP_MOVIMENTO M ON M.ID_FUNC_SADE = F.ID"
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
        const QDate desligamento = q.value(3).toDate();
        const QDate referencia = q.value(4).toDate();
        if (!declarado(a, q.value(0).toLongLong()) || mesAbsoluto(referencia) <= mesAbsoluto(desligamento))
            continue;
        auto& [data, meses] = porPessoa[NomeFuncionario(q.value(1).toString().trimmed(), q.value(2).toString())];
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

// A leave outside the contract it suspends, or whose return the files cannot declare.
void afastamentosForaDoContrato(vcl::Transaction& tr, const TAbrangenciaArquivo& a, qint64 empresa, QStringList& falhas)
{
    vcl::Query q(tr, QStringLiteral(
                         "SELECT F.ID, F.CODIGO, P.NOME_RED, F.DATA_ADMISSAO, F.DATA_DESLIGAMENTO, A.DATA_AFASTAMENTO,"
                         " A.DATA_RETORNO, A.ID_COD_RETORNO, H.CODIGO FROM FP_FUNCIONARIO_SADE_AFAST A"
                         " JOIN FP_FUNCIONARIO_SADE F ON F.ID = A.ID_FUNC_SADE JOIN GE_PESSOAS P ON P.ID = F.ID_PESSOAS"
                         " LEFT JOIN GE_HELP H ON H.ID = A.ID_COD_AFASTAMENTO"
                         " WHERE F.ID_EMPRESA = :E AND A.DATA_AFASTAMENTO <= :F"
                         " AND (A.DATA_RETORNO IS NULL OR A.DATA_RETORNO >= :I OR A.DATA_AFASTAMENTO >= :I)"
                         " ORDER BY F.CODIGO, A.DATA_AFASTAMENTO"));
    q.setParam(QStringLiteral("E"), empresa);
    q.setParam(QStringLiteral("I"), a.inicio);
    q.setParam(QStringLiteral("F"), a.fim);
    for (q.open(); q.next();) {
        if (!declarado(a, q.value(0).toLongLong()))
            continue;
        const QDate admissao = q.value(3).toDate(), desligamento = q.value(4).toDate();
        // a contract admitted after the period is refused on its own, by its admission
        if (admissao.isValid() && admissao > a.fim)
            continue;
        const QDate afastamento = q.value(5).toDate(), retorno = q.value(6).toDate();
        const QString afast = QStringLiteral("%1: afastamento %2 de %3")
                                  .arg(NomeFuncionario(q.value(1).toString().trimmed(), q.value(2).toString()),
                                       q.value(8).toString().trimmed(), dia(afastamento));
        if (admissao.isValid() && afastamento < admissao)
            falhas << QStringLiteral("%1 antes da admissão em %2; corrija as datas do afastamento.").arg(afast, dia(admissao));
        else if (desligamento.isValid() && afastamento > desligamento)
            falhas << QStringLiteral("%1 depois do desligamento em %2; corrija as datas do afastamento.").arg(afast, dia(desligamento));
        else if (retorno.isValid() && retorno < afastamento)
            falhas << QStringLiteral("%1 com retorno em %2, antes dele; corrija as datas do afastamento.").arg(afast, dia(retorno));
        else if (retorno.isValid() && q.value(7).isNull())
            falhas << QStringLiteral("%1 com retorno em %2 sem o código do retorno; informe-o no afastamento.").arg(afast, dia(retorno));
    }
    q.close();
}

// One contract registered twice: the same person (one row of persons, or one CPF), admission and
// category in one company. A second admission is another bond, which the law allows.
void vinculosDuplicados(vcl::Transaction& tr, const TAbrangenciaArquivo& a, qint64 empresa, QStringList& falhas)
{
    vcl::Query q(tr, QStringLiteral(
                         "SELECT F.ID, F.CODIGO, P.NOME_RED, F.ID_PESSOAS, P.DOCUMENTO, F.DATA_ADMISSAO, F.DATA_DESLIGAMENTO,"
                         " F.CATEGORIA_TRABALHADOR, H.CODIGO FROM FP_FUNCIONARIO_SADE F JOIN GE_PESSOAS P ON P.ID = F.ID_PESSOAS"
                         " LEFT JOIN GE_HELP H ON H.ID = F.CATEGORIA_TRABALHADOR"
                         " WHERE F.ID_EMPRESA = :E AND F.DATA_ADMISSAO IS NOT NULL ORDER BY F.CODIGO"));
    q.setParam(QStringLiteral("E"), empresa);
    struct Vinculo {
        QString nome, categoria;
        QDate admissao;
        bool declarado = false;
    };
    std::map<QString, std::vector<Vinculo>> porChave;
    std::vector<QString> ordem;
    for (q.open(); q.next();) {
        const QString cpf = q.value(4).toString().trimmed();
        const QDate admissao = q.value(5).toDate();
        const QString chave = QStringLiteral("%1|%2|%3")
                                  .arg(cpf.isEmpty() ? QStringLiteral("P") + q.value(3).toString() : QStringLiteral("C") + cpf,
                                       admissao.toString(Qt::ISODate), q.value(7).toString());
        auto& vinculos = porChave[chave];
        if (vinculos.empty())
            ordem.push_back(chave);
        vinculos.push_back({NomeFuncionario(q.value(1).toString().trimmed(), q.value(2).toString()), q.value(8).toString().trimmed(),
                            admissao,
                            declarado(a, q.value(0).toLongLong()) && contratoNoPeriodo(admissao, q.value(6).toDate(), a)});
    }
    q.close();
    for (const QString& chave : ordem) {
        const auto& vinculos = porChave[chave];
        if (vinculos.size() < 2 || std::none_of(vinculos.begin(), vinculos.end(), [](const Vinculo& v) { return v.declarado; }))
            continue;
        QStringList nomes;
        for (const Vinculo& v : vinculos)
            nomes << v.nome;
        falhas << QStringLiteral("%1: o mesmo vínculo cadastrado %2 vezes (admissão em %3, categoria %4); os arquivos o "
                                 "declarariam e pagariam em dobro: exclua o cadastro repetido.")
                      .arg(nomes.join(QStringLiteral(" e ")))
                      .arg(vinculos.size())
                      .arg(dia(vinculos.front().admissao),
                           vinculos.front().categoria.isEmpty() ? QStringLiteral("não informada") : vinculos.front().categoria);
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
    const QString tipo = q.value(2).toString().trimmed(), numero = q.value(3).toString().trimmed();
    q.close();
    if (tipo.isEmpty() || numero.isEmpty() || ditos.contains(tipo + u'|' + numero))
        return;
    const QStringList outras = EmpresasComDocumento(tr, tipo, numero, empresa);
    if (outras.isEmpty())
        return;
    ditos.insert(tipo + u'|' + numero);
    const QString rotulo = tipo == u"3" ? QStringLiteral("CNPJ") : tipo == u"2" ? QStringLiteral("CEI") : QStringLiteral("CPF");
    falhas << QStringLiteral("Empresa %1 e Empresa %2: o mesmo %3 %4; um estabelecimento é declarado uma vez: corrija a "
                             "inscrição no cadastro da empresa.")
                  .arg(propria, outras.join(QStringLiteral(" e Empresa ")), rotulo, numero);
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
        afastamentosForaDoContrato(tr, abrangencia, empresa, falhas);
    }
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
