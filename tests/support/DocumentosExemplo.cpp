#include "support/DocumentosExemplo.h"

#include "support/Cadastros.h"
#include "support/PessoalExemplo.h"
#include "support/TestDatabase.h"

namespace testsupport {

using namespace documentos;

namespace {
QVariant valor(vcl::Database& db, const char* sql) { return valorSql(db, QString::fromUtf8(sql)); }
}  // namespace

Ids insereDocumentosExemplo(vcl::Database& db)
{
    Ids ids;
    insereEmpresasListagens(db, ids.empresa, ids.filial);
    const QVariant rua = valor(db, "SELECT ID FROM GE_LOGRADOURO WHERE CODIGO = '033'");
    const QVariant saoPaulo = valor(db, "SELECT ID FROM GE_CIDADES WHERE CODIGO = '3550308'");
    const QVariant campinas = valor(db, "SELECT ID FROM GE_CIDADES WHERE CODIGO = '3509502'");
    const QVariant brasileira = valor(db, "SELECT ID FROM GE_HELP WHERE CHAVE = 105 AND CODIGO = '10'");
    executaSql(db, QStringLiteral("UPDATE GE_EMPRESAS SET ID_LOGRADOURO = :R, ENDERECO = 'DAS FLORES', NUMERO = '123',"
                                  " COMPLEMENTO = 'SALA 4', BAIRRO = 'CENTRO', CEP = '01310100', ID_CIDADE = :C, DDD = '011',"
                                  " TELEFONE = '32145678', FAX = '32145679' WHERE ID = :E"),
               {{QStringLiteral("R"), rua}, {QStringLiteral("C"), saoPaulo}, {QStringLiteral("E"), ids.empresa}});
    executaSql(db, QStringLiteral("UPDATE GE_EMPRESAS SET ENDERECO = 'DO CAMPO', NUMERO = '9', ID_CIDADE = :C WHERE ID = :E"),
               {{QStringLiteral("C"), campinas}, {QStringLiteral("E"), ids.filial}});
    ids.centros[Centro::Producao] = insereCentroCusto(db, ids.empresa, QStringLiteral("0010000001"), QStringLiteral("PRODUCAO"));
    ids.centros[Centro::Administracao] =
        insereCentroCusto(db, ids.empresa, QStringLiteral("0020000001"), QStringLiteral("ADMINISTRACAO"));
    const qint64 mensal = idHelp(db, 5, QStringLiteral("1"));
    executaSql(db, QStringLiteral("INSERT INTO FP_CARGOS (ID, CODIGO, NOME) VALUES (71001, '0001', 'VENDEDOR')"));

    for (const Pessoa& p : Pessoas) {
        const QString nomeRed = QString::fromLatin1(p.nome).left(30);
        const qint64 empresa = QLatin1String(p.empresa) == QLatin1String("0001") ? ids.empresa : ids.filial;
        const qint64 id = insereFuncionario(db, empresa, p.codigo, p.tipoSade, p.admissao, nomeRed);
        ids.pessoas[QString::fromLatin1(p.nome)] = id;
        auto texto = [](const char* t) { return *t ? QVariant(QString::fromLatin1(t)) : QVariant(); };
        executaSql(db, QStringLiteral("UPDATE GE_PESSOAS SET NOME = :NOME, DOCUMENTO = :CPF, TITULO_ELEITOR = :T, SEXO = 'M'"
                                      " WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :ID)"),
                   {{QStringLiteral("NOME"), QString::fromLatin1(p.nome)}, {QStringLiteral("CPF"), texto(p.cpf)},
                    {QStringLiteral("T"), texto(p.titulo)}, {QStringLiteral("ID"), id}});
        executaSql(db, QStringLiteral("UPDATE FP_FUNCIONARIO_SADE SET ID_CENTRO_CUSTO = :C, DATA_DESLIGAMENTO = :D WHERE ID = :ID"),
                   {{QStringLiteral("C"), p.centro == Centro::Nenhum ? QVariant() : QVariant(ids.centros.at(p.centro))},
                    {QStringLiteral("D"), p.desligamento.isValid() ? QVariant(p.desligamento) : QVariant()},
                    {QStringLiteral("ID"), id}});
        executaSql(db, QStringLiteral("INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, ORIGEM_SALARIO, VALOR, ID_CARGO,"
                                      " ID_TIPO_SALARIO) VALUES (:F, :D, '1', 1000, 71001, :T)"),
                   {{QStringLiteral("F"), id}, {QStringLiteral("D"), p.admissao}, {QStringLiteral("T"), mensal}});
    }
    executaSql(db, QStringLiteral("UPDATE GE_PESSOAS SET SEXO = 'F', DATA_NASCIMENTO = '1980-03-20', ID_NATURALIDADE = :N,"
                                  " ID_NACIONALIDADE = :B, NOME_MAE = 'MARIA APARECIDA SOUZA', NUMERO_CARTEIRA = '1234567',"
                                  " SERIE_CARTEIRA = '00012', UF_CARTEIRA = 'SP', RG = '12.345.678-9', RG_LOCAL_EMISSAO = 'SSP/SP',"
                                  " ID_LOGRADOURO = :R, ENDERECO = 'DAS PALMEIRAS', BAIRRO = 'JARDIM', ID_CIDADE = :C, CEP = '04567000'"
                                  " WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :ID)"),
               {{QStringLiteral("N"), campinas}, {QStringLiteral("B"), brasileira}, {QStringLiteral("R"), rua},
                {QStringLiteral("C"), saoPaulo}, {QStringLiteral("ID"), ids.pessoas.at(QStringLiteral("ANA MARIA SOUZA"))}});
    return ids;
}

}  // namespace testsupport
