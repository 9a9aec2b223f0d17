#pragma once
// A condition a form adds to a statement, with its values: the text names only parameters
// (":TIPOS_PGTO"), the values travel beside it and are bound, so nothing the user chose ever
// becomes part of the statement. Conditions join with AND; each piece names its parameters apart.

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace vcl {
class Query;
}

class TSQLCondicoes {
public:
    TSQLCondicoes() = default;
    TSQLCondicoes(const QString& condicao, const QVariantMap& parametros = {}) { e(condicao, parametros); }

    TSQLCondicoes& e(const QString& condicao, const QVariantMap& parametros = {});
    TSQLCondicoes& e(const TSQLCondicoes& outra);

    bool vazia() const { return m_partes.isEmpty(); }
    // "(a) AND (b)"; empty when there is no condition.
    QString texto() const;
    const QVariantMap& parametros() const { return m_parametros; }
    // Binds each of its parameters that the statement names.
    void aplica(vcl::Query& q) const;

private:
    QStringList m_partes;
    QVariantMap m_parametros;
};
