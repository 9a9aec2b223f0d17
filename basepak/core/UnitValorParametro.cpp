#include "core/UnitValorParametro.h"

#include "db/FbDatabase.h"

namespace {

QString semBrancos(const QString& valor)
{
    QString t = valor;
    t.remove(QLatin1Char(' '));
    return t;
}

[[noreturn]] void invalido(const QString& valor, const TTipoParametro& tipo)
{
    throw EValorParametroInvalido(QStringLiteral("Valor \"%1\" inválido para um parâmetro do tipo %2.")
                                      .arg(valor, QString(tipo.tipoValor)));
}

qint64 inteiro(const QString& texto, const QString& valor, const TTipoParametro& tipo)
{
    bool ok = false;
    const qint64 n = texto.toLongLong(&ok);
    if (!ok)
        invalido(valor, tipo);
    return n;
}

}  // namespace

TValorParametro LeValorParametro(const QString& valor, const TTipoParametro& tipo)
{
    if (tipo.tipoValor == QLatin1Char('C') && !tipo.opcoes) {
        const QString texto = valor.trimmed();
        return texto.isEmpty() ? TValorParametro{} : TValorParametro{texto};
    }
    // The masks leave blanks where nothing was typed, inside the value as well as around it.
    const QString texto = semBrancos(valor);
    if (texto.isEmpty() || texto == QLatin1String("//") || texto == QLatin1String(","))
        return {};
    if (tipo.opcoes || tipo.tipoValor == QLatin1Char('P')
        || (tipo.tipoValor == QLatin1Char('N') && tipo.decimais < 0))
        return inteiro(texto, valor, tipo);
    if (tipo.tipoValor == QLatin1Char('D')) {
        const QDate data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        if (!data.isValid())
            invalido(valor, tipo);
        return data;
    }
    if (tipo.tipoValor == QLatin1Char('$') || tipo.tipoValor == QLatin1Char('%') || tipo.tipoValor == QLatin1Char('N')) {
        // Stored with a decimal comma and no grouping: a dot is no separator of ours.
        if (texto.contains(QLatin1Char('.')))
            invalido(valor, tipo);
        const auto numero = vcl::Currency::parse(texto.endsWith(QLatin1Char(',')) ? texto.chopped(1) : texto);
        if (!numero)
            invalido(valor, tipo);
        return *numero;
    }
    invalido(valor, tipo);
}

TTipoParametro TipoParametro(vcl::Transaction& tr, qint64 idParametro)
{
    vcl::Query q(tr, QStringLiteral("select P.TIPOVALOR, P.DECIMAIS, "
                                    "(select count(*) from FP_PARAMETRO_OPCOES O where O.ID_PARAMETRO = P.ID) as OPCOES "
                                    "from FP_PARAMETRO P where P.ID = :ID"));
    q.setParam(QStringLiteral("ID"), idParametro);
    q.open();
    if (!q.next())
        throw EValorParametroInvalido(QStringLiteral("Parâmetro %1 não cadastrado.").arg(idParametro));
    TTipoParametro tipo;
    const QString tipoValor = q.asString(QStringLiteral("TIPOVALOR")).trimmed();
    tipo.tipoValor = tipoValor.isEmpty() ? QChar() : tipoValor.front();
    tipo.decimais = q.isNull(QStringLiteral("DECIMAIS")) ? -1 : int(q.asInt64(QStringLiteral("DECIMAIS")));
    tipo.opcoes = q.asInt64(QStringLiteral("OPCOES")) > 0;
    q.close();
    return tipo;
}
