// Employees' and employers' unions and the automatic union event codes, driven as a user drives
// them, against a real database.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "payconfig/UnitCodigoAutomaticoSindicatoCad.h"
#include "payconfig/UnitCodigoAutomaticoSindicatoCon.h"
#include "support/FormNaTela.h"
#include "payconfig/UnitSindicatoFuncionarioCad.h"
#include "payconfig/UnitSindicatoFuncionarioCon.h"
#include "payconfig/UnitSindicatoFuncionarioDlg.h"
#include "payconfig/UnitSindicatoPatronalCad.h"
#include "payconfig/UnitSindicatoPatronalCon.h"
#include "support/Cadastros.h"
#include "support/FormTest.h"

namespace {

QString u(const char* texto) { return QString::fromUtf8(texto); }

class Sindicatos : public testsupport::FormTest {
protected:
    static void escolhe(vcl::DBComboBox* combo, int indice)
    {
        combo->setCurrentIndex(indice);
        emit combo->activated(indice);
    }

    // The registry data and the three required choices of a new employees' union.
    void preencheFuncionario(TfrmSindicatoFuncionarioCad* f, const char* codigo, const char* nome)
    {
        digitaCodigo(f, u(codigo), f->dbedtNome);
        digita(f->dbedtNome, u(nome));
        escolhe(f->dbcboMesDissidio, 4);
        escolhe(f->dbcboMediasFerias, 0);
        escolhe(f->dbcboMediasComissao, 1);
    }

    qint64 sindicato(const char* codigo, const char* tipo)
    {
        return valor(u("select ID from FP_SINDICATOS where CODIGO = :C and TIPO = :T"),
                     {{u("C"), u(codigo)}, {u("T"), u(tipo)}})
            .toLongLong();
    }

    qint64 insereSindicato(const char* codigo, const char* tipo, const char* nome)
    {
        executa(u("insert into FP_SINDICATOS (CODIGO, NOME, TIPO) values (:C, :N, :T)"),
                {{u("C"), u(codigo)}, {u("N"), u(nome)}, {u("T"), u(tipo)}});
        return sindicato(codigo, tipo);
    }

    // An employees' union stored with its settings row.
    qint64 insereSindicatoFuncionario(const char* codigo, const char* nome)
    {
        const qint64 id = insereSindicato(codigo, "F", nome);
        executa(u("insert into FP_SIND_FUNCIONARIOS (ID_SINDICATOS, MES_DISSIDIO, PERMEDFER, PERMEDCOM) "
                  "values (:S, '05', '1', '2')"),
                {{u("S"), id}});
        return id;
    }

    qint64 idAfastamento(const char* codigo)
    {
        return valor(u("select ID from GE_HELP where CHAVE = 204 and CODIGO = :C"), {{u("C"), u(codigo)}}).toLongLong();
    }

    // Selects the list's row of this code.
    static bool posiciona(TfrmPadraoCon* lista, const char* codigo)
    {
        for (lista->tab.first(); !lista->tab.eof(); lista->tab.next())
            if (lista->tab.fieldByName(u("CODIGO")).asString() == u(codigo))
                return true;
        return false;
    }
};

TEST_F(Sindicatos, NewEmployeesUnionWritesFourKindsOfRowsUnderOneDrawnId)
{
    const qint64 evento = testsupport::insereEvento(db(), u("0100"), u("COMISSAO"));
    const qint64 afast = idAfastamento("P1");
    auto* f = abre<TfrmSindicatoFuncionarioCad>(u("TfrmSindicatoFuncionarioCad"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->stbCadastro->currentMessage(), u("Modo : Inclusão"));
    preencheFuncionario(f, "7", "SINDICATO DOS COMERCIARIOS");
    EXPECT_EQ(f->dbedtCodigo->fieldText(), u("007"));

    comModal([&] { f->bbtnAdicionarMRClick(); }, [&](QWidget* w) {
        auto* d = qobject_cast<TfrmMaiorRemuneracao*>(w);
        ASSERT_NE(d, nullptr);
        digita(d->dbedtCodigoEvento, u("100"));
        d->dbedtCodigoEventoExit(d->bbtnOk);
        EXPECT_EQ(d->edtDescricaoEvento->text(), u("COMISSAO"));
        d->bbtnOkClick();
        // The next row starts at once; the same event again is refused.
        digita(d->dbedtCodigoEvento, u("100"));
        d->dbedtCodigoEventoExit(d->bbtnOk);
        d->bbtnOkClick();
        EXPECT_TRUE(mensagens().textos().contains(u("Evento já cadastrado.")));
        d->bbtnCancelaClick();
    });
    EXPECT_EQ(f->cdsMaiorRemuneracao->recordCount(), 1);

    comModal([&] { f->bbtnAdicionarEstClick(); }, [&](QWidget* w) {
        auto* d = qobject_cast<TfrmSindicatoEstabilidadeCadDlgAux*>(w);
        ASSERT_NE(d, nullptr);
        digita(d->dbedtCodigoAfast, u("P1"));
        d->dbedtCodigoAfastExit(d->dbdtData);
        digita(d->dbdtData, u("01032024"));
        digita(d->dbedtDias, u("30"));
        d->dbedtDiasExit(d->bbtnOk);
        EXPECT_EQ(d->lblDias->text(), u("Dias"));
        d->bbtnOkClick();
        // The same leave on the same date is refused; on another date it is taken.
        digita(d->dbedtCodigoAfast, u("P1"));
        d->dbedtCodigoAfastExit(d->dbdtData);
        digita(d->dbdtData, u("01032024"));
        d->bbtnOkClick();
        EXPECT_TRUE(mensagens().textos().contains(
            u("Já existe esta configuração de estabilidade para este sindicato, verificar !")));
        digita(d->dbdtData, u("01042024"));
        d->bbtnOkClick();
        mensagens().responder(mbYes);
        d->bbtnCancelaClick();
    });
    EXPECT_EQ(f->cdsEstabilidade->recordCount(), 2);

    const qint64 antes = valor(u("select gen_id(GEN_FP_SINDICATOS_ID, 0) from rdb$database")).toLongLong();
    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    const qint64 id = sindicato("007", "F");
    EXPECT_EQ(id, antes + 1);
    EXPECT_EQ(f->masterID, id);
    EXPECT_EQ(conta(u("select count(*) from FP_SIND_FUNCIONARIOS where ID_SINDICATOS = :S and MES_DISSIDIO = '05' "
                      "and PERMEDFER = '1' and PERMEDCOM = '2' and MES_MED_FER_1 = 0"),
                    {{u("S"), id}}),
              1);
    EXPECT_EQ(conta(u("select count(*) from FP_SIND_MAIOR_REMUN where ID_SINDICATOS = :S and ID_EVENTO = :E"),
                    {{u("S"), id}, {u("E"), evento}}),
              1);
    EXPECT_EQ(conta(u("select count(*) from FP_SIND_ESTABILIDADE where ID_SINDICATOS = :S and ID_HELP_AFAST = :A "
                      "and DIAS_ESTABILIDADE = 30"),
                  {{u("S"), id}, {u("A"), afast}}),
              1);
    EXPECT_EQ(conta(u("select count(*) from FP_SIND_ESTABILIDADE where ID_SINDICATOS = :S"), {{u("S"), id}}), 2);
}

TEST_F(Sindicatos, MonthCountsOutsideZeroToTwelveAreRefusedAndEmptyOnesSavedAsZero)
{
    auto* f = abre<TfrmSindicatoFuncionarioCad>(u("TfrmSindicatoFuncionarioCad"));
    preencheFuncionario(f, "8", "SINDICATO DOS METALURGICOS");
    const QString msg = u("Número do mês deve estar entre \"0\" e \"12\", corrigir !");
    for (const char* ruim : {"13", "-1"}) {
        mensagens().limpar();
        digita(f->dbedtMeses[0][0], u(ruim));
        f->mesExit(f->dbedtMeses[0][0], f->dbedtMeses[0][1]);
        EXPECT_EQ(mensagens().textos(), QStringList{msg}) << ruim;
    }
    mensagens().limpar();
    digita(f->dbedtMeses[0][0], u("12"));
    f->mesExit(f->dbedtMeses[0][0], f->dbedtMeses[0][1]);
    digita(f->dbedtMeses[2][3], QString());
    f->mesExit(f->dbedtMeses[2][3], f->dbedtMeses[3][0]);
    EXPECT_TRUE(semMensagens());
    teclaOk(f);
    const qint64 id = sindicato("008", "F");
    EXPECT_EQ(valor(u("select MES_MED_FER_1 from FP_SIND_FUNCIONARIOS where ID_SINDICATOS = :S"), {{u("S"), id}}).toInt(), 12);
    EXPECT_EQ(valor(u("select MES_MED_13_4 from FP_SIND_FUNCIONARIOS where ID_SINDICATOS = :S"), {{u("S"), id}}).toInt(), 0);
}

TEST_F(Sindicatos, ContributionMonthEmptyItemSavesZerosAndNeverChosenSavesNothing)
{
    auto* f = abre<TfrmSindicatoFuncionarioCad>(u("TfrmSindicatoFuncionarioCad"));
    preencheFuncionario(f, "1", "NUNCA ESCOLHIDO");
    teclaOk(f);
    ASSERT_TRUE(semMensagens());
    EXPECT_TRUE(valor(u("select MES_CONTRIB_SINDICAL from FP_SIND_FUNCIONARIOS where ID_SINDICATOS = :S"),
                      {{u("S"), sindicato("001", "F")}})
                    .isNull());

    f = abre<TfrmSindicatoFuncionarioCad>(u("TfrmSindicatoFuncionarioCad"));
    preencheFuncionario(f, "2", "ITEM VAZIO");
    escolhe(f->dbcboMesContribuicao, 0);
    teclaOk(f);
    EXPECT_EQ(valor(u("select MES_CONTRIB_SINDICAL from FP_SIND_FUNCIONARIOS where ID_SINDICATOS = :S"),
                    {{u("S"), sindicato("002", "F")}})
                  .toString(),
              u("00"));

    // No dissídio month: nothing is saved.
    f = abre<TfrmSindicatoFuncionarioCad>(u("TfrmSindicatoFuncionarioCad"));
    digitaCodigo(f, u("3"), f->dbedtNome);
    digita(f->dbedtNome, u("SEM DISSIDIO"));
    escolhe(f->dbcboMediasFerias, 0);
    escolhe(f->dbcboMediasComissao, 0);
    mensagens().limpar();
    EXPECT_FALSE(f->bbtnOkClick());
    ASSERT_EQ(mensagens().textos().size(), 1);
    EXPECT_TRUE(mensagens().textos().front().contains(u("Mês do Dissídio.")));
    EXPECT_EQ(sindicato("003", "F"), 0);
    mensagens().responder(mbYes);
    f->bbtnCancelaClick();
}

TEST_F(Sindicatos, SameCodeLivesInBothKindsAndEachFormFindsOnlyItsOwn)
{
    const qint64 patronal = insereSindicato("005", "E", "PATRONAL CINCO");
    // A new employees' union with the employers' code stays new.
    auto* f = abre<TfrmSindicatoFuncionarioCad>(u("TfrmSindicatoFuncionarioCad"));
    preencheFuncionario(f, "5", "FUNCIONARIOS CINCO");
    EXPECT_TRUE(f->emInclusao());
    EXPECT_TRUE(f->dbedtCodigo->isEnabled());
    teclaOk(f);
    ASSERT_TRUE(semMensagens());
    const qint64 funcionarios = sindicato("005", "F");
    EXPECT_GT(funcionarios, 0);
    EXPECT_NE(funcionarios, patronal);

    // Typing the code in a new employers' union opens the employers' one.
    auto* p = abre<TfrmSindicatoPatronalCad>(u("TfrmSindicatoPatronalCad"));
    digitaCodigo(p, u("5"), p->dbedtNome);
    EXPECT_EQ(p->tab.state(), vcl::DataSetState::Edit);
    EXPECT_EQ(p->dbedtNome->text(), u("PATRONAL CINCO"));
    EXPECT_FALSE(p->dbedtCodigo->isEnabled());
    p->close();

    auto* listaF = abre<TfrmSindicatoFuncionarioCon>(u("TfrmSindicatoFuncionarioCon"));
    ASSERT_EQ(listaF->tab.recordCount(), 1);
    EXPECT_EQ(listaF->tab.fieldByName(u("NOME")).asString(), u("FUNCIONARIOS CINCO"));
    auto* listaE = abre<TfrmSindicatoPatronalCon>(u("TfrmSindicatoPatronalCon"));
    ASSERT_EQ(listaE->tab.recordCount(), 1);
    EXPECT_EQ(listaE->tab.fieldByName(u("NOME")).asString(), u("PATRONAL CINCO"));
}

TEST_F(Sindicatos, EmployersUnionIsInsertedWithoutIdAndGetsOneThatNeverCollides)
{
    insereSindicatoFuncionario("001", "FUNCIONARIOS UM");
    auto* p = abre<TfrmSindicatoPatronalCad>(u("TfrmSindicatoPatronalCad"));
    digitaCodigo(p, u("1"), p->dbedtNome);
    EXPECT_TRUE(p->emInclusao());
    EXPECT_TRUE(p->tab.fieldByName(u("ID_SINDICATOS")).isNull());
    digita(p->dbedtNome, u("PATRONAL UM"));
    digita(p->cbeCodigoCidade, u("3550308"));
    p->cbeCodigoCidadeExit(p->dbedtNumDoc);
    EXPECT_FALSE(p->edtCidade->text().isEmpty());
    teclaOk(p);
    ASSERT_TRUE(semMensagens());
    const qint64 id = sindicato("001", "E");
    EXPECT_GT(id, sindicato("001", "F"));
    EXPECT_EQ(valor(u("select gen_id(GEN_FP_SINDICATOS_ID, 0) from rdb$database")).toLongLong(), id);
    EXPECT_FALSE(valor(u("select ID_MUNIC from FP_SINDICATOS where ID = :S"), {{u("S"), id}}).isNull());
    // Continuous entry: a fresh union, its city cleared.
    EXPECT_TRUE(p->emInclusao());
    EXPECT_TRUE(p->cbeCodigoCidade->fieldText().isEmpty());

    // A missing name is refused with the code's own rule in one list.
    mensagens().limpar();
    EXPECT_FALSE(p->bbtnOkClick());
    ASSERT_EQ(mensagens().textos().size(), 1);
    EXPECT_TRUE(mensagens().textos().front().contains(u("Código.")));
    EXPECT_TRUE(mensagens().textos().front().contains(u("Nome.")));
}

TEST_F(Sindicatos, DeletingAUnionTakesItsRowsAlongOrLeavesThemAllWhenTheUnionIsStillUsed)
{
    const qint64 evento = testsupport::insereEvento(db(), u("0100"), u("COMISSAO"));
    const qint64 livre = insereSindicatoFuncionario("001", "SEM USO");
    const qint64 usado = insereSindicatoFuncionario("002", "COM CAS");
    for (qint64 id : {livre, usado}) {
        executa(u("insert into FP_SIND_MAIOR_REMUN values (:S, :E)"), {{u("S"), id}, {u("E"), evento}});
        executa(u("insert into FP_SIND_ESTABILIDADE values (:S, '2024-01-01', :A, 10)"),
                {{u("S"), id}, {u("A"), idAfastamento("P1")}});
    }
    executa(u("insert into FP_SIND_CAS (ID_SINDICATOS, ID_EVENTO, DATAINI) values (:S, :E, '2024-01-01')"),
            {{u("S"), usado}, {u("E"), evento}});
    auto* lista = abre<TfrmSindicatoFuncionarioCon>(u("TfrmSindicatoFuncionarioCon"));
    auto dependentes = [&](qint64 id) {
        return conta(u("select count(*) from FP_SIND_FUNCIONARIOS where ID_SINDICATOS = :S"), {{u("S"), id}})
               + conta(u("select count(*) from FP_SIND_MAIOR_REMUN where ID_SINDICATOS = :S"), {{u("S"), id}})
               + conta(u("select count(*) from FP_SIND_ESTABILIDADE where ID_SINDICATOS = :S"), {{u("S"), id}});
    };

    ASSERT_TRUE(posiciona(lista, "002"));
    mensagens().responder(mbYes);
    lista->mnuExcluirClick();
    EXPECT_EQ(sindicato("002", "F"), usado);
    EXPECT_EQ(dependentes(usado), 3);
    ASSERT_EQ(mensagens().mostradas().size(), 2u);
    EXPECT_TRUE(mensagens().textos().back().contains(u("FP_SIND_CAS"))) << qPrintable(mensagens().textos().back());

    mensagens().limpar();
    ASSERT_TRUE(posiciona(lista, "001"));
    mensagens().responder(mbYes);
    lista->mnuExcluirClick();
    EXPECT_EQ(sindicato("001", "F"), 0);
    EXPECT_EQ(dependentes(livre), 0);
    EXPECT_EQ(lista->tab.recordCount(), 1);
}

TEST_F(Sindicatos, UnionUsedByAnEmployeeCannotBeDeleted)
{
    const qint64 id = insereSindicatoFuncionario("003", "DOS EMPREGADOS");
    const qint64 empresa = testsupport::insereEmpresa(db(), u("0001"));
    const qint64 funcionario = testsupport::insereFuncionario(db(), {.idEmpresa = empresa, .codigo = u("00001")});
    executa(u("update FP_FUNCIONARIO_SADE set ID_SINDICATO = :S where ID = :F"), {{u("S"), id}, {u("F"), funcionario}});
    auto* lista = abre<TfrmSindicatoFuncionarioCon>(u("TfrmSindicatoFuncionarioCon"));
    ASSERT_TRUE(posiciona(lista, "003"));
    mensagens().responder(mbYes);
    lista->mnuExcluirClick();
    EXPECT_EQ(sindicato("003", "F"), id);
    EXPECT_EQ(conta(u("select count(*) from FP_SIND_FUNCIONARIOS where ID_SINDICATOS = :S"), {{u("S"), id}}), 1);
    EXPECT_TRUE(mensagens().textos().back().contains(u("FP_FUNCIONARIO_SADE")));
}

TEST_F(Sindicatos, StabilityCommandOpensTheEditFormOnItsPageAndAlterarOnTheFirst)
{
    insereSindicatoFuncionario("004", "ESTAVEL");
    auto* lista = abre<TfrmSindicatoFuncionarioCon>(u("TfrmSindicatoFuncionarioCon"));
    ASSERT_TRUE(posiciona(lista, "004"));
    comModal([&] { lista->mnuEstabilidadeClick(); }, [&](QWidget* w) {
        auto* f = qobject_cast<TfrmSindicatoFuncionarioCad*>(w);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->PageControl->currentWidget(), f->tbsEstabilidade);
        EXPECT_EQ(f->stbCadastro->currentMessage(), u("Modo : Alteração"));
        f->close();
    });
    comModal([&] { lista->mnuAlterarClick(); }, [&](QWidget* w) {
        auto* f = qobject_cast<TfrmSindicatoFuncionarioCad*>(w);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->PageControl->currentWidget(), f->tbsDadosCadastrais);
        f->close();
    });
}

TEST_F(Sindicatos, RegisteredDialogsOpenedAloneSayWhereTheyBelong)
{
    for (const char* nome :
         {"TfrmSindicatoEstabilidadeCadDlgAux", "TfrmCodigoAutomaticoSindicatoCon", "TfrmCodigoAutomaticoSindicatoCad"}) {
        mensagens().limpar();
        QWidget* w = abre<QWidget>(u(nome));
        QTest::qWait(20);
        EXPECT_EQ(mensagens().mostradas().size(), 1u) << nome;
        EXPECT_TRUE(!w || !w->isVisible()) << nome;
    }
}

class CodigosAutomaticos : public Sindicatos {
protected:
    void SetUp() override
    {
        Sindicatos::SetUp();
        m_sindicato = insereSindicatoFuncionario("010", "SINDICATO DEZ");
        m_evento = testsupport::insereEvento(db(), u("0200"), u("CESTA BASICA"));
    }

    // Runs drive on the edit form opened from the union's C.A.S. list by Incluir (or Alterar).
    void noCadastro(bool incluir, const std::function<void(TfrmCodigoAutomaticoSindicatoCad*)>& drive)
    {
        auto lista = std::make_unique<TfrmCodigoAutomaticoSindicatoCon>();
        lista->DefineSindicato(m_sindicato, u("010"), u("SINDICATO DEZ"));
        lista->show();
        QTest::qWait(10);
        comModal([&] { incluir ? lista->mnuIncluirClick() : lista->mnuAlterarClick(); }, [&](QWidget* w) {
            auto* f = qobject_cast<TfrmCodigoAutomaticoSindicatoCad*>(w);
            ASSERT_NE(f, nullptr);
            drive(f);
            if (f->isVisible()) {
                mensagens().responder(mbYes);
                f->bbtnCancelaClick();
            }
        });
    }

    void preenche(TfrmCodigoAutomaticoSindicatoCad* f, const char* inicio, const char* fim)
    {
        digita(f->edtCodigoEvento, u("200"));
        f->edtCodigoEventoExit(f->dbdtDataIni);
        digita(f->dbdtDataIni, u(inicio));
        f->dbdtDataIniExit(f->dbdtDataFim);
        digita(f->dbdtDataFim, u(fim));
    }

    int linhas() { return conta(u("select count(*) from FP_SIND_CAS where ID_SINDICATOS = :S"), {{u("S"), m_sindicato}}); }

    qint64 m_sindicato = 0;
    qint64 m_evento = 0;
};

TEST_F(CodigosAutomaticos, NewRowStartsWithItsDefaultsAndEqualDatesAreRefused)
{
    noCadastro(true, [&](TfrmCodigoAutomaticoSindicatoCad* f) {
        EXPECT_EQ(f->windowTitle(), u("Cód.Automáticos Sindicato: 010 - SINDICATO DEZ"));
        for (const char* sim : {"COM_FALTAS", "SEM_FALTAS", "COM_ATRASO", "SEM_ATRASO", "INCID_JAN", "INCID_DEZ"})
            EXPECT_EQ(f->tab.fieldByName(u(sim)).asString(), u("S")) << sim;
        EXPECT_EQ(f->tab.fieldByName(u("CALC_ADIANTAMENTO")).asString(), u("N"));
        for (const char* zero : {"CALC_MENSAL_ADMISSAO", "CALC_13", "TIPO_CALC_AVISO_INDENIZADO"})
            EXPECT_EQ(f->tab.fieldByName(u(zero)).asString(), u("0")) << zero;
        preenche(f, "01032024", "01032024");
        EXPECT_FALSE(f->bbtnOkClick());
        EXPECT_EQ(mensagens().textos().back(), u("Intervalo de datas inválido !"));
        digita(f->dbdtDataFim, u("31122024"));
        f->MarcaMeses(false);
        f->tab.fieldByName(u("INCID_MAR")).setValue(u("S"));
        EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    });
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(conta(u("select count(*) from FP_SIND_CAS where INCID_MAR = 'S' and INCID_JAN = 'N' "
                      "and DATAFIM = '2024-12-31'")),
              1);
}

// Four Sim/Não groups side by side took the same two Alt letters.
TEST_F(CodigosAutomaticos, EachAltLetterHasOneTarget)
{
    noCadastro(true, [&](TfrmCodigoAutomaticoSindicatoCad* f) { EXPECT_EQ(testsupport::MnemonicosRepetidos(f), QStringList()); });
}

TEST_F(CodigosAutomaticos, OnlyOneOpenPeriodPerEventButTheOpenRowItselfSavesAgain)
{
    executa(u("insert into FP_SIND_CAS (ID_SINDICATOS, ID_EVENTO, DATAINI) values (:S, :E, '2024-01-01')"),
            {{u("S"), m_sindicato}, {u("E"), m_evento}});
    const QString aberto = u("Não pode haver mais de uma configuração com \rperíodo em aberto para este evento. Verifique !");
    noCadastro(true, [&](TfrmCodigoAutomaticoSindicatoCad* f) {
        preenche(f, "01062024", "");
        EXPECT_FALSE(f->bbtnOkClick());
        EXPECT_EQ(mensagens().textos().back(), aberto);
    });
    EXPECT_EQ(linhas(), 1);

    mensagens().limpar();
    noCadastro(false, [&](TfrmCodigoAutomaticoSindicatoCad* f) {
        EXPECT_FALSE(f->edtCodigoEvento->isEnabled());
        EXPECT_EQ(f->edtCodigoEvento->fieldText(), u("0200"));
        digita(f->dbedtMinMeses, u("3"));
        EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    });
    EXPECT_EQ(valor(u("select MINMESTRAB from FP_SIND_CAS where ID_SINDICATOS = :S"), {{u("S"), m_sindicato}}).toInt(), 3);

    // Typing the key of the existing row in a new one turns the form into its edit; closing the
    // first period lets a second open one be saved.
    executa(u("update FP_SIND_CAS set DATAFIM = '2024-05-31'"));
    mensagens().limpar();
    noCadastro(true, [&](TfrmCodigoAutomaticoSindicatoCad* f) {
        preenche(f, "01012024", "");
        EXPECT_EQ(f->tab.state(), vcl::DataSetState::Edit);
        mensagens().responder(mbYes);
        f->bbtnCancelaClick();
    });
    noCadastro(true, [&](TfrmCodigoAutomaticoSindicatoCad* f) {
        preenche(f, "01062024", "");
        EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    });
    EXPECT_EQ(linhas(), 2);
}

TEST_F(Sindicatos, ReportsPrintTheirRows)
{
    const qint64 evento = testsupport::insereEvento(db(), u("0100"), u("COMISSAO"));
    const qint64 f1 = insereSindicatoFuncionario("001", "COMERCIARIOS");
    insereSindicatoFuncionario("002", "BANCARIOS");
    insereSindicato("001", "E", "PATRONAL DO COMERCIO");
    executa(u("insert into FP_SIND_MAIOR_REMUN values (:S, :E)"), {{u("S"), f1}, {u("E"), evento}});
    executa(u("insert into FP_SIND_CAS (ID_SINDICATOS, ID_EVENTO, DATAINI) values (:S, :E, '2024-01-01')"),
            {{u("S"), f1}, {u("E"), evento}});

    auto* listaF = abre<TfrmSindicatoFuncionarioCon>(u("TfrmSindicatoFuncionarioCon"));
    listaF->PageControl->setCurrentWidget(listaF->shtRelatorio);
    QString texto = imprime(listaF, u("funcionarios"));
    EXPECT_TRUE(texto.contains(u("CADASTRO DE SINDICATO FUNCIONARIOS")));
    EXPECT_TRUE(texto.contains(u("COMERCIARIOS")));
    EXPECT_TRUE(texto.contains(u("BANCARIOS")));
    EXPECT_TRUE(texto.contains(u("05 - Maio")));
    EXPECT_TRUE(texto.contains(u("COMISSAO")));
    faixa(listaF, u("2"), u("2"));
    texto = imprime(listaF, u("funcionarios2"));
    EXPECT_FALSE(texto.contains(u("COMERCIARIOS")));
    EXPECT_TRUE(texto.contains(u("BANCARIOS")));
    faixa(listaF, u("2"), u(""));
    mensagens().limpar();
    EXPECT_TRUE(imprime(listaF, u("semfinal")).isEmpty());
    // A final code of zero is below any initial one.
    EXPECT_EQ(mensagens().textos(), QStringList{u("Valor final não pode ser menor do que o inicial !")});

    auto* listaE = abre<TfrmSindicatoPatronalCon>(u("TfrmSindicatoPatronalCon"));
    listaE->PageControl->setCurrentWidget(listaE->shtRelatorio);
    texto = imprime(listaE, u("patronal"));
    EXPECT_TRUE(texto.contains(u("CADASTRO DE SINDICATO PATRONAL")));
    EXPECT_TRUE(texto.contains(u("PATRONAL DO COMERCIO")));
    EXPECT_FALSE(texto.contains(u("BANCARIOS")));

    auto cas = std::make_unique<TfrmCodigoAutomaticoSindicatoCon>();
    cas->DefineSindicato(f1, u("001"), u("COMERCIARIOS"));
    cas->dtIni->setFieldText(u("01012024"));
    texto = imprime(cas.get(), u("cas"));
    EXPECT_TRUE(texto.contains(u("CODIGOS AUTOMATICOS DE SINDICATOS")));
    EXPECT_TRUE(texto.contains(u("Sindicato : 001 - COMERCIARIOS")));
    EXPECT_TRUE(texto.contains(u("0100-COMISSAO")));
}

}  // namespace
