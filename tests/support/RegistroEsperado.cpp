#include "support/RegistroEsperado.h"

namespace testsupport {

testing::AssertionResult RegistroIgual(const QString& registro, const std::vector<CampoEsperado>& campos)
{
    int proxima = 1;
    for (const CampoEsperado& c : campos) {
        const QString campo = QStringLiteral("campo na posição %1 (largura %2)").arg(c.posicao).arg(c.largura);
        if (c.posicao != proxima)
            return testing::AssertionFailure()
                   << "tabela: " << campo.toStdString() << " devia começar na posição " << proxima;
        if (c.texto.size() != c.largura)
            return testing::AssertionFailure() << "tabela: " << campo.toStdString() << " espera \""
                                               << c.texto.toStdString() << "\" de " << c.texto.size() << " posições";
        const QString gravado = registro.mid(c.posicao - 1, c.largura);
        if (gravado != c.texto)
            return testing::AssertionFailure() << campo.toStdString() << ": esperado \"" << c.texto.toStdString()
                                               << "\", gravado \"" << gravado.toStdString() << "\"";
        proxima += c.largura;
    }
    if (registro.size() != proxima - 1)
        return testing::AssertionFailure() << "o registro tem " << registro.size() << " posições, a tabela "
                                           << proxima - 1;
    return testing::AssertionSuccess();
}

std::vector<CampoEsperado> com(std::vector<CampoEsperado> campos, const std::vector<CampoEsperado>& trocas)
{
    for (const CampoEsperado& t : trocas)
        for (CampoEsperado& c : campos)
            if (c.posicao == t.posicao)
                c = t;
    return campos;
}

}  // namespace testsupport
