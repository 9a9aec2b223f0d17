#pragma once
// A run over a real database for the tests of payments, employees and launches: one company with
// valid payroll settings, its employees, and the run context with a payment over the test's
// transaction.

#include "engine/UnitFolha.h"
#include "engine/UnitFuncionario.h"
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include <memory>

namespace testefolha {

class FolhaDeTeste : public testsupport::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        empresa = novaEmpresa(QStringLiteral("0001"));
    }
    void TearDown() override
    {
        pagamento.reset();
        folha.reset();
        tr.reset();
        DatabaseTest::TearDown();
    }

    // A company whose settings the run accepts.
    qint64 novaEmpresa(const QString& codigo)
    {
        const qint64 id = testsupport::insereEmpresa(db(), codigo);
        testsupport::executaSql(db(),
                                QStringLiteral("update GE_EMPRESAS_FOLHA set SAL_MENSAL_TIPO = 'D', ARRED_TIPO = '1', "
                                               "TIPO_REGIME = '1', ARRED_ADTO = '0', PIS_FOLHA = 'N' where ID_EMPRESA = :ID"),
                                {{QStringLiteral("ID"), id}});
        testsupport::executaSql(db(),
                                QStringLiteral("update GE_EMPRESAS set ID_CIDADE = (select ID from GE_CIDADES where "
                                               "CODIGO = '3550308') where ID = :ID"),
                                {{QStringLiteral("ID"), id}});
        return id;
    }
    qint64 funcionario(const QString& codigo, const QString& nome, qint64 idEmpresa = 0)
    {
        return testsupport::insereFuncionario(db(), idEmpresa ? idEmpresa : empresa, codigo, nome);
    }
    void altera(qint64 id, const QString& atribuicoes)
    {
        testsupport::executaSql(db(), QStringLiteral("update FP_FUNCIONARIO_SADE set %1 where ID = :ID").arg(atribuicoes),
                                {{QStringLiteral("ID"), id}});
    }

    TFolha& run()
    {
        if (!folha) {
            tr = std::make_unique<vcl::Transaction>(db());
            folha = std::make_unique<TFolha>(*tr);
        }
        return *folha;
    }
    TPagamento& paga(TTipoPagamento tipo = tpMensal, TPagamentoLeituraFuncionariosDoDB leitura = tplNenhum,
                     qint64 idEmpresa = -1, const TDateTime& referencia = TDateTime(2024, 6, 1), int sequencia = 1)
    {
        pagamento.reset();
        pagamento = std::make_unique<TPagamento>(&run(), tipo, referencia, TDateTime(2024, 7, 5), sequencia, leitura,
                                                 idEmpresa, MinDateTime, MinDateTime);
        return *pagamento;
    }

    qint64 empresa = 0;
    std::unique_ptr<vcl::Transaction> tr;
    std::unique_ptr<TFolha> folha;
    std::unique_ptr<TPagamento> pagamento;
};

}  // namespace testefolha
