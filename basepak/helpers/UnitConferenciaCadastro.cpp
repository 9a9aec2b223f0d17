#include "helpers/UnitConferenciaCadastro.h"

#include "db/FbDatabase.h"

QStringList OutrasPessoasDoCpf(vcl::Transaction& tr, const QString& cpf, qint64 idPessoa, const QString& nome,
                               const QDate& nascimento)
{
    const QString proprio = nome.simplified().toUpper();
    vcl::Query q(tr, QStringLiteral("SELECT NOME, DATA_NASCIMENTO FROM GE_PESSOAS WHERE TRIM(DOCUMENTO) = :CPF AND ID <> :ID"
                                    " ORDER BY NOME"));
    q.setParam(QStringLiteral("CPF"), cpf.trimmed());
    q.setParam(QStringLiteral("ID"), idPessoa);
    QStringList outras;
    for (q.open(); q.next();) {
        const QString outroNome = q.value(0).toString().simplified().toUpper();
        const QDate outroNascimento = q.value(1).toDate();
        if ((proprio.isEmpty() || outroNome == proprio)
            && (!nascimento.isValid() || !outroNascimento.isValid() || outroNascimento == nascimento))
            continue;
        outras << QStringLiteral("%1 (%2)").arg(q.value(0).toString().trimmed(),
                                                outroNascimento.isValid()
                                                    ? QStringLiteral("nascimento ") + outroNascimento.toString(QStringLiteral("dd/MM/yyyy"))
                                                    : QStringLiteral("sem data de nascimento"));
    }
    q.close();
    return outras;
}

QString PerguntaCpfDeOutraPessoa(const QString& cpfFormatado, const QStringList& outras)
{
    return QStringLiteral("O CPF %1 já é de outra pessoa: %2.\rOs arquivos declarariam os rendimentos e as contribuições de "
                          "uma como da outra.\rDeseja corrigir ?")
        .arg(cpfFormatado, outras.join(QStringLiteral(", ")));
}

QStringList EmpresasComDocumento(vcl::Transaction& tr, const QString& tipo, const QString& numero, qint64 empresa)
{
    vcl::Query q(tr, QStringLiteral("SELECT CODIGO, NOME FROM GE_EMPRESAS WHERE TIPO_DOC = :T AND TRIM(NUM_DOC) = :N AND ID <> :E"
                                    " ORDER BY CODIGO"));
    q.setParam(QStringLiteral("T"), tipo.trimmed());
    q.setParam(QStringLiteral("N"), numero.trimmed());
    q.setParam(QStringLiteral("E"), empresa);
    QStringList r;
    for (q.open(); q.next();)
        r << QStringLiteral("%1 - %2").arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
    q.close();
    return r;
}

bool EnderecoInformado(const QString& texto)
{
    for (const QChar c : texto)
        if (c.isLetterOrNumber())
            return true;
    return false;
}
