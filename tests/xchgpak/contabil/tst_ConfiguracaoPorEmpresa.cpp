// Specific event-to-account mapping: a clerk maps the current company's events, for the whole
// company or per cost centre, checked against the company's own chart of accounts and histories
// of the accounting system, tables the test writes as that system does.
#include <gtest/gtest.h>

#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "contabil/UnitConfiguracaoPorEmpresaCad.h"
#include "contabil/UnitConfiguracaoPorEmpresaCon.h"
#include "controls/DBControls.h"
#include "core/GlobalDataModule.h"
#include "support/Cadastros.h"
#include "support/FormTest.h"
#include "support/ImprimeQt.h"
#include "support/TabelaDBFTeste.h"
#include "support/FormNaTela.h"

namespace {

using testsupport::EscreveTabelaDBF;

QString s(const char* t) { return QString::fromUtf8(t); }

// Expected text of edtDescricaoHistorico when the register gives no usable company, so that no
// history can be looked up.
const char* const Indisponivel = "Descrição do Histórico indisponível!!";

// Each test starts from a company with two events, two cost centres and three temporary folders:
// one for the machine settings, one holding the accounting system's tables and one holding its
// company register. The folders belong to the fixture object, so they disappear with the test and
// nothing written in one reaches the next.
class ConfiguracaoEspecifica : public testsupport::FormTest {
protected:
    // The base set-up runs first because every insert below goes through db(). A test that needs
    // another company type or register calls empresa() or gece() again before it opens a form.
    void SetUp() override
    {
        FormTest::SetUp();
        // QSettings::setPath affects objects created after the call, so it stands ahead of the use
        // of RegistroMaquina() further down.
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, m_maquina.path());
        m_empresa = testsupport::insereEmpresaAtual(db());
        for (const auto& [codigo, nome] : {std::pair{"0001", "SALARIO"}, {"0002", "FERIAS"}})
            testsupport::insereEvento(db(), s(codigo), s(nome));
        // The order matters: m_centros[0] is 0000000001 and m_centros[1] is 0000000002, and the
        // list tests pick centres by this index.
        m_centros = {testsupport::insereCentroCusto(db(), m_empresa, s("0000000001"), s("ADMINISTRACAO")),
                     testsupport::insereCentroCusto(db(), m_empresa, s("0000000002"), s("PRODUCAO"))};
        empresa("E", "R", "0012");
        // The parameter holds the same root that pasta() builds on, so the tables written below
        // lie where the form looks for them.
        executa(s("insert into FP_PARAMETRO_VALORES (ID_PARAMETRO, VALOR) values (430, :V)"),
                {{s("V"), m_contabil.path()}});
        RegistroMaquina()->setValue(TfrmConfiguracaoEspecificaCad::ChavePastaGECE(), m_gece.path());
        // Code and year together name the folder of the chart: 0012 and 2010 lead to
        // 0012/2010/Cgpc.dbf under the root.
        gece("0012", "1", "2010");
        // Histories sit in the company's folder, one level above the year. That is why a wrong
        // year can cost the form its chart and still leave it the histories.
        testsupport::EscreveHistoricos(pasta({"0012"}), {{s("00001"), s("FOLHA DE PAGAMENTO")}});
        QDir().mkpath(pasta({"0012", "2010"}));
        // Access codes 012 and 013 name one account each, while 020 stands on two rows with
        // different auxiliaries, 20001 and 20002, so it cannot decide which one is meant.
        EscreveTabelaDBF(QDir(pasta({"0012", "2010"})).filePath(s("Cgpc.dbf")),
                         {{"Codigo", 19}, {"Acesso", 3}, {"Auxiliar", 5}, {"Tipo", 1}},
                         {{s("1101"), s("012"), s("10001"), s("A")},
                          {s("1102"), s("013"), s("10002"), s("A")},
                          {s("2101"), s("020"), s("20001"), s("A")},
                          {s("2102"), s("020"), s("20002"), s("A")}});
    }

    // Rewrites the accounting settings of the test's company. An empty conf is stored as NULL,
    // which is how a company without a configuration type looks; conta and codigo are stored as
    // given.
    void empresa(const char* conf, const char* conta, const char* codigo)
    {
        executa(s("update GE_EMPRESAS_FOLHA set INT_TIPO_CONF = :F, INT_TIPO_CONTA = :T, INT_COD_EMP_CTB = :C "
                  "where ID_EMPRESA = :E"),
                {{s("F"), *conf ? QVariant(s(conf)) : QVariant()},
                 {s("T"), s(conta)},
                 {s("C"), s(codigo)},
                 {s("E"), m_empresa}});
    }
    // Writes the register with a single row. Tests that call it again rely on the earlier company
    // being gone, as when 0099 takes the place of 0012.
    void gece(const char* codigo, const char* tipo, const char* ano)
    {
        EscreveTabelaDBF(QDir(m_gece.path()).filePath(s("Gece.dbf")), {{"CODIGO", 4}, {"TIPO_HIST", 1}, {"ANOCTB", 4}},
                         {{s(codigo), s(tipo), s(ano)}});
    }
    // Builds a path below the accounting root without creating anything: {"0012", "2010"} gives
    // root/0012/2010.
    QString pasta(std::initializer_list<const char*> partes)
    {
        QString p = m_contabil.path();
        for (const char* parte : partes)
            p += QLatin1Char('/') + s(parte);
        return p;
    }

    // Joins the messages shown since the last clearing. Comparing the whole string also catches an
    // unexpected second message, and an empty result means none was shown.
    QString texto() { return mensagens().textos().join(QLatin1Char('|')); }

    // Opens the form and enters the key of a mapping the way a clerk does, leaving each field with
    // Tab because the lookups follow from leaving it. An empty centro maps the event for the whole
    // company. If the pair is already stored, the form that comes back is in edit mode.
    TfrmConfiguracaoEspecificaCad* novo(const char* evento, const char* centro = "")
    {
        auto* f = abre<TfrmConfiguracaoEspecificaCad>(s("TfrmConfiguracaoEspecificaCad"));
        EXPECT_NE(f, nullptr);
        digita(f->dbedtCodigo, s(evento));
        tecla(f, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), f->cbedtCCusto);
        digita(f->cbedtCCusto, s(centro));
        tecla(f, Qt::Key_Tab);
        return f;
    }
    // Types a value and leaves the field, which is what makes the form pad a code and fetch its
    // auxiliary.
    static void tab(QWidget* f, QLineEdit* e, const char* valor)
    {
        digita(e, s(valor));
        tecla(f, Qt::Key_Tab);
    }
    // The memo is not a QLineEdit, so tab() cannot fill it. Keys are typed at the cursor, adding
    // to any text a stored mapping brought along.
    static void complemento(TfrmConfiguracaoEspecificaCad* f, const char* texto)
    {
        f->meComplemento->setFocus();
        QTest::keyClicks(f->meComplemento, s(texto));
    }
    // Returns one mapping as eight parts split by bars: debit normal, access and auxiliary, the
    // same three for credit, then history and complement. The coalesce calls matter because one
    // NULL would turn the whole concatenation into NULL. A single value is read, so condicao has
    // to pick one row when several are stored.
    QString gravado(const char* condicao = "1 = 1")
    {
        return valor(s("select coalesce(trim(DEB_NORMAL), '') || '|' || coalesce(trim(DEB_RED_ACESSO), '') || '|' || "
                       "coalesce(trim(DEB_RED_AUXILIAR), '') || '|' || coalesce(trim(CRED_NORMAL), '') || '|' || "
                       "coalesce(trim(CRED_RED_ACESSO), '') || '|' || coalesce(trim(CRED_RED_AUXILIAR), '') || '|' || "
                       "coalesce(trim(COD_HISTORICO), '') || '|' || coalesce(COMPLEMENTO, '') "
                       "from FP_INTCTB_CONFIG_ESPECIFICA where ")
                     + s(condicao))
            .toString();
    }

    QTemporaryDir m_maquina, m_contabil, m_gece;
    qint64 m_empresa = 0;
    std::vector<qint64> m_centros;
};

// With account type R the reduced fields are open and the normal ones closed. Each access code
// typed is padded to the three digits of the chart and brings its auxiliary: 12 becomes 012 and
// fetches 10001.
TEST_F(ConfiguracaoEspecifica, AReducedAccessCodeTakesItsAuxiliaryFromTheCompanysChart)
{
    auto* f = novo("1");
    EXPECT_FALSE(f->edtDebNormal->isEnabled());
    EXPECT_TRUE(f->edtDebAcesso->isEnabled());
    EXPECT_TRUE(f->edtDebAcesso->buttonVisible());
    tab(f, f->edtDebAcesso, "12");
    EXPECT_EQ(f->edtDebAcesso->text(), s("012"));
    EXPECT_EQ(f->edtDebAuxiliar->text(), s("10001"));
    tab(f, f->edtCredAcesso, "13");
    EXPECT_EQ(f->edtCredAuxiliar->text(), s("10002"));
    complemento(f, "SALARIOS");
    testsupport::GuardaImagem(f, QStringLiteral("folha-configuracao-especifica.png"));
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    // The first and fourth parts are empty because a reduced company stores no normal accounts,
    // and the seventh because the complement stands in for a history.
    EXPECT_EQ(gravado(), s("|012|10001||013|10002||SALARIOS"));
    EXPECT_EQ(valor(s("select ID_EMP from FP_INTCTB_CONFIG_ESPECIFICA")).toLongLong(), m_empresa);
}

// An access code must lead to exactly one account. 99 finds none and 20 finds two, and both end
// the same way: the auxiliary is emptied and OK is refused.
TEST_F(ConfiguracaoEspecifica, AnAccessCodeTheChartDoesNotNameClearsItsAuxiliaryAndIsRefused)
{
    struct Caso {
        const char* nome;
        const char* acesso;
    };
    for (const Caso& caso : {Caso{"no such account", "99"}, Caso{"two accounts with one access code", "20"}}) {
        SCOPED_TRACE(caso.nome);
        auto* f = novo("1");
        // A value is put there beforehand, so that an empty field afterwards proves it was cleared
        // and not merely left untouched.
        digita(f->edtDebAuxiliar, s("55555"));
        tab(f, f->edtDebAcesso, caso.acesso);
        EXPECT_EQ(f->edtDebAuxiliar->text(), QString());
        // The auxiliary is filled in again by hand so that the refusal concerns a pair missing
        // from the chart and not an empty field. No row of the chart carries 10009.
        tab(f, f->edtDebAuxiliar, "10009");
        tab(f, f->edtCredAcesso, "13");
        complemento(f, "X");
        mensagens().limpar();
        teclaOk(f);
        EXPECT_EQ(texto(), s("Conta Débito Reduzida Acesso e Auxiliar inexistente ou inválida! "));
        EXPECT_EQ(QApplication::focusWidget(), f->edtDebAcesso);
        EXPECT_EQ(conta(s("select count(*) from FP_INTCTB_CONFIG_ESPECIFICA")), 0);
        // Leaves the refused form without saving, so the next case starts with a new one.
        tecla(f, Qt::Key_Escape);
    }
}

// Type N opens the normal accounts and closes the reduced ones. Each refused case breaks one rule
// and meets those before it, which fixes both the message and the field that gets the focus.
TEST_F(ConfiguracaoEspecifica, ANormalAccountCompanyKeepsTheRulesInOrder)
{
    empresa("E", "N", "0012");
    struct Caso {
        const char* nome;
        const char* debNormal;
        const char* credNormal;
        const char* debOutras;
        const char* credOutras;
        const char* historico;
        const char* complemento;
        const char* aviso;
        const char* controle;
    };
    // An empty aviso means the mapping is saved. The first case already has a complement, so the
    // accounts are all it lacks; the pair 5 and 6 is enough without any normal account; history 7
    // fails because the table holds just 00001.
    const Caso casos[] = {
        {"no account", "", "", "", "", "", "X", "Informe pelo menos um conjunto de contas !", "edtDebNormal"},
        {"debit alone", "1", "", "", "", "", "X", "Informe a conta Crédito Normal !", "edtCredNormal"},
        {"credit alone", "", "1", "", "", "", "X", "Informe a conta Débito Normal !", "edtDebNormal"},
        {"both equal", "1", "1", "", "", "", "X", "Valores iguais entre a conta Crédito e Débito Normal! ",
         "edtCredNormal"},
        {"others equal", "1", "2", "5", "5", "", "X", "Valores iguais entre a conta Crédito e Débito Outras! ",
         "edtDebOutras"},
        {"neither history nor complement", "1", "2", "", "", "", "",
         "Informe a código Histórico Padrão ou Complemento!", "meComplemento"},
        {"a history the table does not hold", "1", "2", "", "", "7", "",
         "código Histórico Padrão inexistente ou inválida! ", "cbCodigoHistorico"},
        {"only the other pair", "", "", "5", "6", "1", "", "", ""},
        {"a history the table holds", "1", "2", "", "", "1", "", "", ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A mapping left by an earlier case would make novo("1") open it for editing instead of
        // starting a new one.
        executa(s("delete from FP_INTCTB_CONFIG_ESPECIFICA"));
        auto* f = novo("1");
        EXPECT_TRUE(f->edtDebNormal->isEnabled());
        EXPECT_FALSE(f->edtDebAcesso->isEnabled());
        const std::pair<QLineEdit*, const char*> campos[] = {{f->edtDebNormal, caso.debNormal},
                                                             {f->edtDebOutras, caso.debOutras},
                                                             {f->edtCredNormal, caso.credNormal},
                                                             {f->edtCredOutras, caso.credOutras},
                                                             {f->cbCodigoHistorico, caso.historico}};
        // Fields the case leaves empty are not visited at all, so they stay as the form opened
        // them.
        for (const auto& [edit, v] : campos)
            if (*v)
                tab(f, edit, v);
        if (*caso.complemento)
            complemento(f, caso.complemento);
        mensagens().limpar();
        teclaOk(f);
        EXPECT_EQ(texto(), s(caso.aviso));
        if (*caso.aviso) {
            EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                      s(caso.controle));
            tecla(f, Qt::Key_Escape);
        }
        // The form is gone either way: closed by OK after saving, or by Escape after a refusal.
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(conta(s("select count(*) from FP_INTCTB_CONFIG_ESPECIFICA")), *caso.aviso ? 0 : 1);
    }
    // Reads what the last case stored: debit 1, credit 2, and history 1 padded to 00001, with no
    // complement.
    EXPECT_EQ(gravado(), s("1|||2|||00001|"));
}

// The key is event plus cost centre, where no centre counts as a value of its own. Three centres
// give three rows for one event, and entering a stored pair again opens that row for editing.
TEST_F(ConfiguracaoEspecifica, AnEventIsMappedOnceWithoutCostCentreAndOnceForEachAndAStoredPairTurnsIntoItsEdit)
{
    for (const char* centro : {"", "1", "2"}) {
        auto* f = novo("2", centro);
        tab(f, f->edtDebAcesso, "12");
        tab(f, f->edtCredAcesso, "13");
        complemento(f, "C");
        teclaOk(f);
        EXPECT_TRUE(semMensagens()) << centro;
    }
    EXPECT_EQ(conta(s("select count(*) from FP_INTCTB_CONFIG_ESPECIFICA where ID_CCUSTO is null")), 1);
    EXPECT_EQ(conta(s("select count(*) from FP_INTCTB_CONFIG_ESPECIFICA where ID_CCUSTO is not null")), 2);
    // The auxiliaries as stored, whatever the chart now says.
    executa(s("update FP_INTCTB_CONFIG_ESPECIFICA set DEB_RED_AUXILIAR = '77777', CRED_RED_AUXILIAR = '88888' "
              "where ID_CCUSTO is null"));

    // The key fields close, so an edit cannot move the mapping to another event or centre. The
    // altered auxiliaries 77777 and 88888 appear as stored, which shows that opening does not
    // consult the chart.
    auto* f = novo("2");
    EXPECT_FALSE(f->dbedtCodigo->isEnabled());
    EXPECT_FALSE(f->cbedtCCusto->isEnabled());
    EXPECT_EQ(f->stbCadastro->currentMessage(), s("Modo : Alteração"));
    EXPECT_EQ(f->edtDescricao->text(), s("FERIAS"));
    EXPECT_EQ(f->edtDebAuxiliar->text(), s("77777"));
    EXPECT_EQ(f->edtCredAuxiliar->text(), s("88888"));
    EXPECT_EQ(QApplication::focusWidget(), f->edtDebAcesso);
    // The focus was in edtDebAcesso, so moving on to another field leaves that code and replaces
    // 77777 with the chart's 10001.
    tab(f, f->edtCredOutras, "6");
    tab(f, f->edtDebOutras, "5");
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    // Leaving an access code reads its auxiliary from the chart again.
    EXPECT_EQ(gravado("ID_CCUSTO is null"), s("|012|10001||013|10002||C"));
    EXPECT_EQ(conta(s("select count(*) from FP_INTCTB_CONFIG_ESPECIFICA where DEB_OUTRAS = '5' and CRED_OUTRAS = '6'")), 1);
    // Still three rows: the edit updated its row and added none.
    EXPECT_EQ(conta(s("select count(*) from FP_INTCTB_CONFIG_ESPECIFICA")), 3);
}

// When the register does not identify the company, there is no chart to check against and
// hand-typed auxiliaries are accepted. A known company with an unusable year still has its
// histories, and there a reduced account is refused.
TEST_F(ConfiguracaoEspecifica, ACompanyTheRegisterDoesNotKnowHasNoHistoryNorChart)
{
    struct Caso {
        const char* nome;
        const char* gece;    // the company's code in the register
        const char* codigo;  // INT_COD_EMP_CTB
        const char* ano;
    };
    // In the second case register and company agree on 12, so the length of the code is what rules
    // it out. In the third the code is good and just the year is unusable.
    const Caso casos[] = {
        {"not in the register", "0099", "0012", "2010"},
        {"a code that is not four digits", "12", "12", "2010"},
        {"a year that would leave the company's folder", "0012", "0012", "../1"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        executa(s("delete from FP_INTCTB_CONFIG_ESPECIFICA"));
        gece(caso.gece, "1", caso.ano);
        empresa("E", "R", caso.codigo);
        auto* f = novo("1");
        // Only the year is wrong in the last case: the company's histories still read.
        const bool historicos = std::string(caso.ano) == "../1";
        EXPECT_EQ(f->cbCodigoHistorico->buttonVisible(), historicos);
        EXPECT_EQ(f->edtDebAcesso->buttonVisible(), historicos);
        if (!historicos) {
            EXPECT_EQ(f->edtDescricaoHistorico->text(), s(Indisponivel));
        }
        // The access code goes first: leaving it empties the auxiliary, which would wipe a value
        // typed earlier.
        tab(f, f->edtDebAcesso, "12");
        EXPECT_EQ(f->edtDebAuxiliar->text(), QString());
        tab(f, f->edtDebAuxiliar, "1");
        tab(f, f->edtCredAcesso, "13");
        tab(f, f->edtCredAuxiliar, "2");
        // A mapping needs a history or a complement, so the complement is used where no history
        // can be looked up.
        if (f->cbCodigoHistorico->buttonVisible())
            tab(f, f->cbCodigoHistorico, "1");
        else
            complemento(f, "X");
        mensagens().limpar();
        teclaOk(f);
        if (historicos) {
            // The histories still read; only the chart is unnamed, so a reduced account is refused.
            EXPECT_EQ(texto(), s("Conta Débito Reduzida Acesso e Auxiliar inexistente ou inválida! "));
            tecla(f, Qt::Key_Escape);
            continue;
        }
        EXPECT_TRUE(semMensagens());
        // The auxiliaries typed as 1 and 2 are stored padded to five digits, although no chart
        // confirmed them.
        EXPECT_EQ(gravado(), s("|012|00001||013|00002||X"));
    }
}

// The list stays open for type E alone. Type G and a company without a type each get their own
// message, and the list closes.
TEST_F(ConfiguracaoEspecifica, TheListTurnsAwayACompanyThatDoesNotUseTheSpecificMapping)
{
    struct Caso {
        const char* conf;
        const char* mensagem;  // empty: the list stays
    };
    // Type E comes last because its pass deletes the one mapping inserted before the loop.
    const Caso casos[] = {{"G", "A empresa não utiliza Configuração Específica!!"},
                          {"", "Esta empresa não possui Tipo de Configuração definido!! "},
                          {"E", ""}};
    executa(s("insert into FP_INTCTB_CONFIG_ESPECIFICA (ID_EMP, ID_EVENTO, ID_CCUSTO, COMPLEMENTO) "
              "values (:E, (select ID from FP_EVENTOS where CODIGO = '0002'), :C, 'X')"),
            {{s("E"), m_empresa}, {s("C"), m_centros[1]}});
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.conf);
        empresa(caso.conf, "R", "0012");
        mensagens().limpar();
        auto* lista = abre<TfrmConfiguracaoEspecificaCon>(s("TfrmConfiguracaoEspecificaCon"));
        ASSERT_NE(lista, nullptr);
        // Lets events still queued from the opening run before the message and the visibility are
        // checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(texto(), s(caso.mensagem));
        EXPECT_EQ(lista->isVisible(), !*caso.mensagem);
        if (!*caso.mensagem) {
            EXPECT_EQ(lista->tab.recordCount(), 1);
            EXPECT_EQ(lista->tab.fieldByName(s("EVENTO")).asString(), s("0002 - FERIAS"));
            EXPECT_EQ(lista->tab.fieldByName(s("CENTRO_CUSTO")).asString(), s("0000000002 - PRODUCAO"));
            // The answer is set beforehand, as the deletion asks its question during the click.
            mensagens().responder(mbYes);
            lista->mnuExcluirClick();
            EXPECT_EQ(texto(), s("Confirma a exclusão desta Configuração Específica?"));
            EXPECT_EQ(conta(s("select count(*) from FP_INTCTB_CONFIG_ESPECIFICA")), 0);
        }
    }
}

// Both filters apply together: of three mappings, event 0002 leaves two, and adding centre
// 0000000001 leaves one.
TEST_F(ConfiguracaoEspecifica, TheListSearchesByEventAndCostCentreAtOnce)
{
    // The number is a position in m_centros counted from 1, and 0 stores NULL for a mapping of the
    // whole company.
    for (const auto& [evento, centro] : {std::pair{"0001", 0}, {"0002", 0}, {"0002", 1}})
        executa(s("insert into FP_INTCTB_CONFIG_ESPECIFICA (ID_EMP, ID_EVENTO, ID_CCUSTO, COMPLEMENTO) "
                  "values (:E, (select ID from FP_EVENTOS where CODIGO = :V), :C, 'X')"),
                {{s("E"), m_empresa}, {s("V"), s(evento)}, {s("C"), centro ? QVariant(m_centros[centro - 1]) : QVariant()}});
    auto* lista = abre<TfrmConfiguracaoEspecificaCon>(s("TfrmConfiguracaoEspecificaCon"));
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->tab.recordCount(), 3);
    lista->tlbtnProcurarClick();
    EXPECT_TRUE(lista->medtCCusto->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), lista->medtProc);
    // No Enter follows, so the list narrows from the typing itself.
    QTest::keyClicks(lista->medtProc, s("0002"));
    EXPECT_EQ(lista->tab.recordCount(), 2);
    lista->medtCCusto->setFocus();
    QTest::keyClicks(lista->medtCCusto, s("0000000001"));
    EXPECT_EQ(lista->tab.recordCount(), 1);
    EXPECT_EQ(lista->tab.fieldByName(s("CENTRO_CUSTO")).asString(), s("0000000001 - ADMINISTRACAO"));
    // Without an event the cost centre searches nothing.
    lista->medtProc->setFocus();
    lista->medtProc->selectAll();
    QTest::keyClick(lista->medtProc, Qt::Key_Delete);
    // All three rows return although the cost centre is still filled in.
    EXPECT_EQ(lista->tab.recordCount(), 3);
}

}  // namespace
