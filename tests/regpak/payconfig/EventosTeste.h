#pragma once
// The fixture of the payroll configuration form tests that need events stored beforehand.

#include "support/FormTest.h"

namespace testsupport {

class EventosTeste : public FormTest {
protected:
    // An event stored directly: code, class ('1', '2', '3'), description, kind; index 1, proportional
    // and with its reference printed.
    qint64 insereEvento(const char* codigo, const char* classe, const char* descricao = "EVENTO",
                        const char* tipo = "V")
    {
        executa(QStringLiteral("insert into FP_EVENTOS (CODIGO, DESCRICAO, CLASSE, TIPO, TIPOINDICE, INDICE, "
                               "PROPORCIONAL, EMITE_REFER) values (:C, :D, :K, :T, 'I', 1, 'S', 'S')"),
                {{QStringLiteral("C"), QString::fromUtf8(codigo)},
                 {QStringLiteral("D"), QString::fromUtf8(descricao)},
                 {QStringLiteral("K"), QString::fromUtf8(classe)},
                 {QStringLiteral("T"), QString::fromUtf8(tipo)}});
        return idEvento(codigo);
    }
    qint64 idEvento(const char* codigo)
    {
        return valor(QStringLiteral("select ID from FP_EVENTOS where CODIGO = :C"),
                     {{QStringLiteral("C"), QString::fromUtf8(codigo)}})
            .toLongLong();
    }
};

}  // namespace testsupport
