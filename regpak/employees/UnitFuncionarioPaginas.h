#pragma once
// The employee list opens the master form of an insured person on one of its detail pages; the
// master form takes the page as an argument before it is shown and opens on its first page
// otherwise.

enum class TPaginaFuncionario { Principal, Salario, Exame, Afastamento, Conducoes, Ocorrencia, Ferias, Dependente };

class IPaginaInicialFuncionario {
public:
    virtual ~IPaginaInicialFuncionario() = default;
    virtual void SetPaginaInicial(TPaginaFuncionario pagina) = 0;
};
