// The accounting system's dBASE tables over any bytes: a table whose every text reads, or a refusal.
#include "FuzzInput.h"

#include "dbf/UnitTabelaDBF.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TTabelaDBF tabela;
    if (!tabela.AbreConteudo(fuzz::bytes(data, size)))
        return 0;
    const int colunas[] = {tabela.Coluna("CODIGO"), tabela.Coluna("NOME"), tabela.Coluna("ACESSO"), 0, 1, 2};
    for (int registro = 0; registro < tabela.Registros(); ++registro) {
        tabela.Apagado(registro);
        for (int coluna : colunas)
            tabela.Texto(registro, coluna);
    }
    return 0;
}
