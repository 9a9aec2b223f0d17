// The employee record report of the list's report tab: its checks, the persons the kinds, code
// ranges, situation and cost centres choose (all bound), the short list when no section is
// ticked, and what the sections print for a person.
#include "support/Cadastros.h"
#include "support/FormTest.h"
#include "support/ReportText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>

#include "calculo/UnitDireitosDoTipo.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "employees/UnitFuncionarioCon.h"
#include "forms/UnitPadraoCodigos.h"
#include "impressao/UnitImpressao.h"
#include "support/FormNaTela.h"

using namespace testsupport;

namespace {

class FichaFuncionario : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        empresa = insereEmpresa(db(), QStringLiteral("0001"), QStringLiteral("EMPRESA TESTE LTDA"));
        SetEmpresaAtual(empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA TESTE LTDA"));
        executa("INSERT INTO FP_CARGOS (ID, CODIGO, NOME) VALUES (1, '0001', 'AUXILIAR')");
    }

    qint64 pessoa(const char* codigo, const char* nome, const char* tipoSade = "0", QDate admissao = QDate(2019, 3, 2))
    {
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = QString::fromLatin1(codigo);
        n.nomeRed = QString::fromLatin1(nome);
        n.tipoSade = QString::fromLatin1(tipoSade);
        n.admissao = admissao;
        return insereFuncionario(db(), n);
    }

    void salario(qint64 id, const char* valor)
    {
        executa("INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, VALOR, ID_TIPO_SALARIO, ID_CARGO)"
                " VALUES (:F, '2019-03-02', :V, (SELECT MIN(ID) FROM GE_HELP WHERE CHAVE = 5), 1)",
                {{"F", id}, {"V", QString::fromLatin1(valor)}});
    }

    TfrmFuncionarioCon* lista()
    {
        auto* l = abre<TfrmFuncionarioCon>(QStringLiteral("TfrmFuncionarioCon"));
        l->PageControl->setCurrentWidget(l->shtRelatorio);
        return l;
    }

    static void secoes(TfrmFuncionarioCon* l, std::initializer_list<int> marcadas)
    {
        for (QCheckBox* c : l->chkSecoes)
            c->setChecked(false);
        for (int i : marcadas)
            l->chkSecoes[size_t(i)]->setChecked(true);
    }

    static void situacao(TfrmFuncionarioCon* l, const char* texto, QDate ini = {}, QDate fim = {})
    {
        l->cmbSituacao->setCurrentText(QString::fromUtf8(texto));
        l->dtInicial->setDate(ini);
        l->dtFinal->setDate(fim);
    }

    qint64 empresa = -1;
};

TEST_F(FichaFuncionario, checksStopWithTheirMessage)
{
    auto* l = lista();
    struct Caso {
        std::function<void()> prepara;
        const char* mensagem;
    };
    const Caso casos[] = {
        {[&] {
             l->chkTodos->setChecked(false);
             l->AtualizaTipos();
             for (QCheckBox* c : {l->chkFuncionario, l->chkSocio, l->chkAutonomo, l->chkDomestico, l->chkEstagiario})
                 c->setChecked(false);
         },
         "Selecione um tipo de empregado."},
        {[&] { situacao(l, "Admitidos", QDate(2020, 1, 1)); }, "Periodo inválido !"},
        {[&] { situacao(l, "Admitidos", QDate(2020, 2, 1), QDate(2020, 1, 1)); },
         "Data final menor que inicial. Periodo inválido !"},
        {[&] { l->faixaFuncionario->cbCodFin->setFieldText(QStringLiteral("00005")); },
         "Informar um valor inicial de código !"},
        {[&] { l->faixaFuncionario->cbCodIni->setFieldText(QStringLiteral("00005")); },
         "Informar um valor final de código !"},
        {[&] {
             l->faixaFuncionario->cbCodIni->setFieldText(QStringLiteral("00005"));
             l->faixaFuncionario->cbCodFin->setFieldText(QStringLiteral("00002"));
         },
         "Valor final não pode ser menor do que o inicial !"},
        {[&] { l->faixaCentroCusto->cbCodFin->setFieldText(QStringLiteral("0000000009")); },
         "Informar um valor inicial para o centro de custo !"},
    };
    pessoa("00001", "ANA");
    for (const Caso& c : casos) {
        l->chkTodos->setChecked(true);
        l->AtualizaTipos();
        l->faixaFuncionario->Limpa();
        l->faixaCentroCusto->Limpa();
        situacao(l, "Todos");
        c.prepara();
        mensagens().limpar();
        EXPECT_TRUE(imprime(l, QStringLiteral("ficha")).isEmpty()) << c.mensagem;
        EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8(c.mensagem)});
    }
}

TEST_F(FichaFuncionario, theFiltersChooseThePersons)
{
    pessoa("00001", "ANA");
    pessoa("00003", "SOCIO UM", "1");
    const qint64 fev = pessoa("00004", "SAIU FEV");
    const qint64 jan = pessoa("00006", "SAIU JAN");
    executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2020-02-15' WHERE ID = :F", {{"F", fev}});
    executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2020-01-31' WHERE ID = :F", {{"F", jan}});
    const qint64 cc = insereCentroCusto(db(), empresa, QStringLiteral("0010000001"), QStringLiteral("FABRICA"));
    const qint64 comCC = pessoa("00007", "COM CC");
    executa("UPDATE FP_FUNCIONARIO_SADE SET ID_CENTRO_CUSTO = :C WHERE ID = :F", {{"C", cc}, {"F", comCC}});
    auto* l = lista();
    secoes(l, {});
    struct Caso {
        std::function<void()> prepara;
        QStringList listados, fora;
    };
    const Caso casos[] = {
        // an employee range with partners ticked and no partner range leaves every partner out
        {[&] {
             l->faixaFuncionario->cbCodIni->setFieldText(QStringLiteral("00001"));
             l->faixaFuncionario->cbCodFin->setFieldText(QStringLiteral("00005"));
         },
         {"ANA"}, {"SOCIO UM", "COM CC"}},
        {[&] { situacao(l, "Ativos", QDate(2020, 1, 1), QDate(2020, 1, 31)); }, {"SAIU FEV", "ANA"}, {"SAIU JAN"}},
        {[&] { situacao(l, "Demitidos", QDate(2020, 2, 1), QDate(2020, 2, 29)); }, {"SAIU FEV"}, {"SAIU JAN", "ANA"}},
        // a cost-centre range from ten zeros also lists the persons without one
        {[&] {
             l->faixaCentroCusto->cbCodIni->setFieldText(QStringLiteral("0000000000"));
             l->faixaCentroCusto->cbCodFin->setFieldText(QStringLiteral("0010000001"));
         },
         {"COM CC", "ANA"}, {}},
        {[&] {
             l->faixaCentroCusto->cbCodIni->setFieldText(QStringLiteral("0010000000"));
             l->faixaCentroCusto->cbCodFin->setFieldText(QStringLiteral("0010000009"));
         },
         {"COM CC"}, {"ANA"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(&c - casos);
        l->faixaFuncionario->Limpa();
        l->faixaCentroCusto->Limpa();
        situacao(l, "Todos");
        c.prepara();
        mensagens().limpar();
        const QString texto = imprime(l, QStringLiteral("ficha"));
        EXPECT_TRUE(semMensagens());
        for (const QString& n : c.listados)
            EXPECT_TRUE(texto.contains(n)) << n.toStdString() << "\n" << texto.toStdString();
        for (const QString& n : c.fora)
            EXPECT_FALSE(texto.contains(n)) << n.toStdString() << "\n" << texto.toStdString();
    }
    // nobody: the report's own message
    l->faixaFuncionario->cbCodIni->setFieldText(QStringLiteral("00090"));
    l->faixaFuncionario->cbCodFin->setFieldText(QStringLiteral("00099"));
    mensagens().limpar();
    EXPECT_TRUE(imprime(l, QStringLiteral("ficha")).isEmpty());
    EXPECT_EQ(mensagens().textos(), QStringList{"Não há dados disponíveis com a opção informada !"});
}

TEST_F(FichaFuncionario, noSectionTickedPrintsTheShortList)
{
    salario(pessoa("00001", "ANA"), "123456.5");
    auto* l = lista();
    secoes(l, {});
    situacao(l, "Todos");
    const QString texto = imprime(l, QStringLiteral("ficha"));
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(texto.contains("CADASTRO DE FUNCIONARIOS/S.A.D.E - CLASSIFICAÇÃO: Código SITUAÇÃO: Todos")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("F/00001-ANA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("AUXILIAR"));
    EXPECT_TRUE(texto.contains("123.456,50"));
    EXPECT_FALSE(texto.contains("NOME ABREVIADO"));
}

TEST_F(FichaFuncionario, theSectionsPrintTheirRowsAndAPersonWithNothingIsLeftOut)
{
    const qint64 ana = pessoa("00001", "ANA");
    pessoa("00002", "BIA");
    salario(ana, "1500");
    executa("INSERT INTO FP_FUNCIONARIO_SADE_EXAMES (ID_FUNC_SADE, DATA_EXAME, TIPO_EXAME) VALUES (:F, '2020-04-01', 'P')",
            {{"F", ana}});
    executa("INSERT INTO FP_FUNCIONARIO_SADE_FERIAS (ID, ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM,"
            " FALTA_NO_PERIODO, DESCONTA_FALTAS) VALUES (1, :F, '2019-03-02', '2020-03-01', 10, 'S')", {{"F", ana}});
    executa("INSERT INTO FP_FUNC_SADE_FERIAS_GOZO (ID, ID_FERIAS, GOZO_INI, GOZO_FIM, COLETIVA_TIPO_LIC_REMUN)"
            " VALUES (1, (SELECT MIN(ID) FROM FP_FUNCIONARIO_SADE_FERIAS WHERE ID_FUNC_SADE = :F), '2020-05-04',"
            " '2020-05-13', '1')", {{"F", ana}});
    auto* l = lista();
    situacao(l, "Todos");
    secoes(l, {4, 5, 9});  // salary, exams, vacation
    const QString pdf = testDatabase().folder() + QStringLiteral("/ficha.pdf");
    SetReportOutputFile(pdf);
    l->bbtnOkRelClick();
    SetReportOutputFile(QString());
    EXPECT_TRUE(semMensagens());
    const QString texto = pdfText(pdf);
    EXPECT_TRUE(texto.contains("CADASTRO DE FUNCIONARIOS/S.A.D.E")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("NOME ABREVIADO: ANA"));
    EXPECT_FALSE(texto.contains("BIA")) << "nothing to show for her";
    EXPECT_TRUE(texto.contains("SALARIO"));
    EXPECT_TRUE(texto.contains("1.500,00"));
    EXPECT_TRUE(texto.contains("PERIÓDICO"));
    // 10 absences discounted: 24 days, twelve twelfths of them less the 10 taken
    EXPECT_TRUE(texto.contains("DIAS TOTAL: 24"));
    EXPECT_TRUE(texto.contains("DIAS GOZADOS: 10"));
    EXPECT_TRUE(texto.contains("DIAS A GOZAR: 14,00"));
    EXPECT_TRUE(texto.contains("LICENÇA NO RECIBO DE FÉRIAS"));
    EXPECT_FALSE(texto.contains("DADOS PESSOAIS"));
    testsupport::GuardaCopia(pdf, QStringLiteral("fpas/ficha.pdf"));

    // every section: the fixed ones print for everyone
    secoes(l, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    const QString todos = imprime(l, QStringLiteral("ficha"));
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(todos.contains("NOME ABREVIADO: BIA"));
    EXPECT_TRUE(todos.contains("DADOS PESSOAIS"));
    EXPECT_TRUE(todos.contains("FUNCIONÁRIO"));
}

TEST_F(FichaFuncionario, theAlimonySectionPrintsEachAlimonyWithItsBeneficiaries)
{
    const qint64 ana = pessoa("00001", "ANA");
    executa("INSERT INTO FP_CONFIG_PENSAO (ID, CODIGO, DESCRICAO, TIPO) VALUES (501, '001', 'PENSAO JUDICIAL', 'P')");
    executa("INSERT INTO GE_PESSOAS (ID, NOME_RED, NOME) VALUES (90001, 'JOAO', 'JOAO DA SILVA')");
    executa("INSERT INTO FP_DEPENDENTES (ID, CODIGO, ID_PESSOA_RESP, ID_PESSOA_DEP) VALUES (801, '001', "
            "(SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F), 90001)", {{"F", ana}});
    executa("INSERT INTO FP_PENSAO_FUNCIONARIO (ID, CODIGO, ID_FUNC_SADE, ID_CONFIG_PENSAO, PERC_VALOR_TOTAL, "
            "DATA_INICIAL) VALUES (70, '001', :F, 501, 30, '2020-04-01')", {{"F", ana}});
    executa("INSERT INTO FP_DEPENDENTES_PENSAO (ID_DEPENDENTES, ID_PENSAO_FUNCIONARIO, RATEIO) VALUES (801, 70, 100)");
    auto* l = lista();
    situacao(l, "Todos");
    secoes(l, {12});  // alimony
    const QString texto = imprime(l, QStringLiteral("ficha"));
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(texto.contains("001 - PENSAO JUDICIAL")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("001 - JOAO DA SILVA")) << texto.toStdString();
}

}  // namespace

// A person of each kind: the record captions each kind in capitals by the kinds' table.
TEST_F(FichaFuncionario, eachKindIsCaptionedByTheKindsTable)
{
    for (const QString& tipo : TiposSADE())
        pessoa(qPrintable(QStringLiteral("0000%1").arg(tipo.toInt() + 1)), qPrintable(QStringLiteral("PESSOA %1").arg(tipo)),
               qPrintable(tipo));
    auto* l = lista();
    situacao(l, "Todos");
    l->chkTodos->setChecked(true);
    secoes(l, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    const QString texto = imprime(l, QStringLiteral("ficha"));
    EXPECT_TRUE(semMensagens());
    for (const char* legenda : {"FUNCIONÁRIO", "SÓCIO", "AUTÔNOMO", "DOMÉSTICA", "ESTAGIÁRIO"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(legenda))) << legenda << "\n" << texto.toStdString();
    for (const QString& tipo : TiposSADE())
        EXPECT_TRUE(texto.contains(LegendaDoTipo(tipo).toUpper())) << tipo.toStdString();
}
