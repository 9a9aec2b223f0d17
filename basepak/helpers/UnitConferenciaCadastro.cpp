/*
 * Turns registry numbers, however masked, into one digit string per kind and rests on it the
 * validity test, the same-person test and two searches for a number already held by another row.
 * Both sides of a comparison go through ChaveDocumento, so masks and lost left zeros make no
 * difference. The searches let the database narrow the rows by the last characters and settle each
 * row here, in code. No state is kept between calls, and the queries only read.
 */
#include "helpers/UnitConferenciaCadastro.h"

#include "db/FbDatabase.h"
#include "helpers/UnitFuncoes.h"

int LarguraDocumento(TDocumento tipo)
{
    switch (tipo) {
    case TDocumento::Pis:
    case TDocumento::Cpf: return 11;
    case TDocumento::Cei: return 12;
    case TDocumento::Cnpj: return 14;
    case TDocumento::Outro: break;
    }
    return 0;
}

std::optional<QString> DigitosDocumento(TDocumento tipo, const QString& numero)
{
    const QString n = numero.trimmed();
    if (tipo == TDocumento::Outro)
        return n;
    QString digitos;
    for (const QChar c : n) {
        if (c >= u'0' && c <= u'9')
            digitos += c;
        else if (c != u' ' && c != u'.' && c != u'-' && c != u'/')
            return std::nullopt;
    }
    // Text made of mask characters alone, such as "-", is unreadable, while blank text is a number
    // not given; DocumentoValido refuses the first and passes the second.
    if (digitos.isEmpty())
        return n.isEmpty() ? std::optional<QString>(QString()) : std::nullopt;
    const int largura = LarguraDocumento(tipo);
    if (digitos.size() > largura)
        return std::nullopt;
    return digitos.rightJustified(largura, u'0');
}

QString ChaveDocumento(TDocumento tipo, const QString& numero)
{
    // An unreadable number keys by its own text, so two of them match only when written alike.
    return DigitosDocumento(tipo, numero).value_or(numero.trimmed());
}

bool DocumentoValido(TDocumento tipo, const QString& numero)
{
    if (tipo == TDocumento::Outro || numero.trimmed().isEmpty())
        return true;
    // The full width matters below: CalculaCnpjCpf tells a C.P.F. from a C.N.P.J. by the count of
    // digits, and a C.N.P.J. without its left zeros could be taken for a C.P.F.
    const std::optional<QString> digitos = DigitosDocumento(tipo, numero);
    if (!digitos)
        return false;
    // the check digits alone pass a run of zeros; these refuse any run of one digit
    QString provavel;
    switch (tipo) {
    case TDocumento::Pis: return CalculaPIS(*digitos, provavel);
    case TDocumento::Cei: return CalculaCEI(*digitos, provavel);
    default: return CalculaCnpjCpf(*digitos, provavel);
    }
}

bool MesmaPessoa(const TPessoaCadastro& a, const TPessoaCadastro& b)
{
    // Two rows not stored yet both have id -1, which must not make them one person.
    if (a.id >= 0 && a.id == b.id)
        return true;
    // Only two known values can differ; an empty one on either side objects to nothing.
    const auto difere = [](const QString& x, const QString& y) { return !x.isEmpty() && !y.isEmpty() && x != y; };
    if (difere(TextoLimpo(a.nome), TextoLimpo(b.nome)))
        return false;
    if (difere(ChaveDocumento(TDocumento::Cpf, a.cpf), ChaveDocumento(TDocumento::Cpf, b.cpf)))
        return false;
    // the birth known on both rows decides; without it, the PIS
    if (a.nascimento.isValid() && b.nascimento.isValid())
        return a.nascimento == b.nascimento;
    return !difere(ChaveDocumento(TDocumento::Pis, a.pis), ChaveDocumento(TDocumento::Pis, b.pis));
}

QStringList OutrasPessoasDoCpf(vcl::Transaction& tr, const QString& cpf, qint64 idPessoa, const QString& nome,
                               const QDate& nascimento, const QString& pis)
{
    const QString chave = ChaveDocumento(TDocumento::Cpf, cpf);
    // With an empty key the pattern would be "%" alone and would no longer narrow the rows.
    if (chave.size() < 2)
        return {};
    // a stored number ends in its two check digits whatever its mask: the rows read are those alone
    vcl::Query q(tr, QStringLiteral("SELECT ID, NOME, DATA_NASCIMENTO, DOCUMENTO, PIS FROM GE_PESSOAS WHERE TRIM(DOCUMENTO) LIKE :FIM"
                                    " AND ID <> :ID ORDER BY NOME"));
    q.setParam(QStringLiteral("FIM"), QStringLiteral("%") + chave.right(2));
    q.setParam(QStringLiteral("ID"), idPessoa);
    const TPessoaCadastro propria{idPessoa, nome, nascimento, chave, pis};
    QStringList outras;
    for (q.open(); q.next();) {
        const TPessoaCadastro outra{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toDate(), q.value(3).toString(),
                                    q.value(4).toString()};
        // The pattern compares two characters only, so the whole key is tested first. Past that
        // test the C.P.F.s agree, and MesmaPessoa decides by name and then birth or P.I.S.
        if (ChaveDocumento(TDocumento::Cpf, outra.cpf) != chave || MesmaPessoa(propria, outra))
            continue;
        // Both places are filled in one call, so a "%2" inside a name is not taken for a place.
        outras << QStringLiteral("%1 (%2)").arg(outra.nome.trimmed(),
                                                outra.nascimento.isValid()
                                                    ? QStringLiteral("nascimento ") + outra.nascimento.toString(QStringLiteral("dd/MM/yyyy"))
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
    const QString t = tipo.trimmed();
    const TDocumento documento = t == u"1" ? TDocumento::Cpf : t == u"2" ? TDocumento::Cei : t == u"3" ? TDocumento::Cnpj : TDocumento::Outro;
    const QString chave = ChaveDocumento(documento, numero);
    if (chave.isEmpty())
        return {};
    // compared by the digits, however stored: the rows read are those ending as the number does
    vcl::Query q(tr, QStringLiteral("SELECT CODIGO, NOME, NUM_DOC FROM GE_EMPRESAS WHERE TIPO_DOC = :T AND TRIM(NUM_DOC) LIKE :FIM"
                                    " AND ID <> :E ORDER BY CODIGO"));
    q.setParam(QStringLiteral("T"), t);
    // Left zeros missing from the stored number leave its last digit unchanged, so such a row is
    // still read and the padded keys then match.
    q.setParam(QStringLiteral("FIM"), QStringLiteral("%") + chave.right(1));
    q.setParam(QStringLiteral("E"), empresa);
    QStringList r;
    for (q.open(); q.next();)
        if (ChaveDocumento(documento, q.value(2).toString()) == chave)
            r << QStringLiteral("%1 - %2").arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
    q.close();
    return r;
}

bool EnderecoInformado(const QString& texto)
{
    // One letter is enough, so "s/n" passes and ". -" does not.
    for (const QChar c : texto)
        if (c.isLetterOrNumber())
            return true;
    return false;
}
