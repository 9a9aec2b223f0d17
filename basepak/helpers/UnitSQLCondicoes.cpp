#include "helpers/UnitSQLCondicoes.h"

#include "db/FbDatabase.h"

TSQLCondicoes& TSQLCondicoes::e(const QString& condicao, const QVariantMap& parametros)
{
    if (!condicao.trimmed().isEmpty())
        m_partes << condicao;
    m_parametros.insert(parametros);
    return *this;
}

TSQLCondicoes& TSQLCondicoes::e(const TSQLCondicoes& outra)
{
    m_partes << outra.m_partes;
    m_parametros.insert(outra.m_parametros);
    return *this;
}

QString TSQLCondicoes::texto() const
{
    if (m_partes.size() == 1)
        return m_partes.front();
    QStringList t;
    for (const QString& p : m_partes)
        t << u'(' + p + u')';
    return t.join(QStringLiteral(" AND "));
}

void TSQLCondicoes::aplica(vcl::Query& q) const
{
    const QStringList nomes = q.paramNames();
    for (auto it = m_parametros.cbegin(); it != m_parametros.cend(); ++it)
        if (nomes.contains(it.key(), Qt::CaseInsensitive))
            q.setParam(it.key(), it.value());
}
