// The time-card reader over any bytes: every line cut, checked and either a launch or a refusal
// with its reasons, against a registry that knows one person and one event.
#include "FuzzInput.h"

#include "ponto/UnitCartaoPonto.h"

namespace {

class TCadastroFixo : public TCadastroCartaoPonto {
public:
    std::optional<qint64> Funcionario(const QString& codigo, const QString& tipo) override
    {
        return codigo == QLatin1String("00012") && tipo == QLatin1String("F") ? std::optional<qint64>(12) : std::nullopt;
    }
    bool Desligado(qint64, const QDate& dataRef) override { return dataRef > QDate(2010, 3, 1); }
    std::optional<qint64> Evento(const QString& codigo) override
    {
        return codigo == QLatin1String("0050") ? std::optional<qint64>(50) : std::nullopt;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TCadastroFixo cadastro;
    const TLeituraCartaoPonto leitura = LeCartaoPonto(fuzz::bytes(data, size), cadastro);
    for (const TCriticaCartaoPonto& c : leitura.criticas)
        if (c.critica.isEmpty() || c.linha < 1)
            __builtin_trap();
    for (const TLancamentoCartaoPonto& l : leitura.lancamentos)
        if (!l.dataRef.isValid() || l.dataRef.day() != 1 || l.valor < vcl::Currency() || l.referencia < vcl::Currency())
            __builtin_trap();
    return 0;
}
