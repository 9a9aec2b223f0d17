// Leave-code configurations: the company days and their "Altera Início" question, the leave events
// of system event 6800, the period rules against every stored period of the code, and the list.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "EventosTeste.h"
#include "controls/DBControls.h"
#include "payconfig/UnitCodigoAfastamentoCad.h"
#include "payconfig/UnitCodigoAfastamentoCon.h"

namespace {

// Drives the leave-code form and its list, then compares the result with the rows of
// FP_CODIGO_AFASTAMENTO_CONF. The typing helpers put a value into a field and call that field's
// exit handler by hand, in the order code, start, end, company days, because later fields depend
// on what earlier handlers did. Rows that must exist beforehand go straight into the table, and a
// count per code shows what a save left there. Answers to questions are given before the call that
// raises them, and messages are cleared first where a check should see only the latest ones.
QString u(const char* texto) { return QString::fromUtf8(texto); }

// Compared as a whole with the text shown, so the \r breaks and the inner quotes count too. The
// codes begin with the letter O, not with a zero.
const QString PerguntaAlteraInicio = u(
    "Atenção:\r\rSomente os códigos \"O1,O3,P1,P2,P3\" podem ter os dias pagos pela empresa\rsomados ao início do "
    "afastamento.\r\rDeseja continuar?");

class CodigoAfastamento : public testsupport::EventosTeste {
protected:
    TfrmCodigoAfastamentoCad* novo(const char* codigo, const char* inicio, const char* fim = "")
    {
        auto* f = abre<TfrmCodigoAfastamentoCad>(u("TfrmCodigoAfastamentoCad"));
        EXPECT_NE(f, nullptr);
        preenche(f, codigo, inicio, fim);
        return f;
    }
    // Works on a form that is already open, so one form can take several configurations in a row.
    // Dates are typed as bare digits, day first: "01012025" is 01/01/2025. An empty fim skips both
    // the typing and the exit of the end date, which leaves the period open.
    static void preenche(TfrmCodigoAfastamentoCad* f, const char* codigo, const char* inicio, const char* fim)
    {
        digita(f->cbeCodigo, u(codigo));
        // The code has to be left before the date is typed: code and start date together decide
        // whether a stored configuration is opened for editing.
        f->cbeCodigoExit(f->dbdtInicial);
        digita(f->dbdtInicial, u(inicio));
        f->dbdtInicialExit(f->dbdtFinal);
        if (*fim) {
            digita(f->dbdtFinal, u(fim));
            f->dbdtFinalExit(f->dbedtDiasEmpresa);
        }
    }
    static void diasEmpresa(TfrmCodigoAfastamentoCad* f, const char* dias)
    {
        digita(f->dbedtDiasEmpresa, u(dias));
        // Leaving the field is what unlocks or locks the "Altera Início" choice, so alteraInicio
        // belongs after this call.
        f->dbedtDiasEmpresaExit(f->dbcbAlteraInicio);
    }
    static void alteraInicio(TfrmCodigoAfastamentoCad* f, bool sim)
    {
        f->dbcbAlteraInicio->setCurrentIndex(sim ? 0 : 1);
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the
        // signal is sent by hand to reach the form's handlers.
        emit f->dbcbAlteraInicio->activated(sim ? 0 : 1);
    }
    // Stores a period without passing through the form's rules. A null QVariant for fim gives an
    // open period. Here the start is written with slashes, "01/01/2024", unlike the digits that
    // preenche types.
    void periodo(const char* codigo, const char* inicio, const QVariant& fim)
    {
        executa(u("insert into FP_CODIGO_AFASTAMENTO_CONF (ID_HELP_AFAST, DATA_INICIAL, DATA_FINAL, DIAS_PAGOS_EMPRESA, "
                  "DIAS_PAGOS_INSS, INCIDE_FGTS, EXIGE_EXAME_RET, DIAS_ESTABILIDADE, ALTERA_INICIO_AFASTAMENTO, "
                  "MEDIAAFASTAMENTO, MEDIAAFASTAMENTOMATERNIDADE) values ((select ID from GE_HELP where CHAVE = 204 "
                  "and CODIGO = :C), :I, :F, 15, 0, 'S', 'S', 0, 'N', 'N', 'N')"),
                {{u("C"), u(codigo)}, {u("I"), QDate::fromString(u(inicio), u("dd/MM/yyyy"))}, {u("F"), fim}});
    }
    int configuracoes(const char* codigo)
    {
        // Counts every stored period of the code, open or closed, with the same CHAVE = 204 filter
        // that periodo uses to find the code's ID.
        return conta(u("select count(*) from FP_CODIGO_AFASTAMENTO_CONF c join GE_HELP h on h.ID = c.ID_HELP_AFAST "
                       "where h.CODIGO = :C and h.CHAVE = 204"),
                     {{u("C"), u(codigo)}});
    }
};

TEST_F(CodigoAfastamento, CompanyDaysAddedToTheStartAskFirstOutsideTheAllowedCodes)
{
    // P1 may add the company days to the start of the leave without a question.
    auto* f = novo("p1", "01012025");
    // Typed as "p1": leaving the field turns the code into capitals.
    EXPECT_EQ(f->cbeCodigo->fieldText(), u("P1"));
    EXPECT_FALSE(f->dbcbAlteraInicio->isEnabled());
    diasEmpresa(f, "15");
    EXPECT_TRUE(f->dbcbAlteraInicio->isEnabled());
    alteraInicio(f, true);
    // Cleared here so that the later semMensagens covers just the exit of the choice and the save.
    mensagens().limpar();
    f->dbcbAlteraInicioExit(f->dbedtDiasINSS);
    EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(configuracoes("P1"), 1);

    // The form goes on with a new configuration; Q1 asks, No keeps it unsaved, Yes saves.
    EXPECT_TRUE(f->cbeCodigo->fieldText().isEmpty());
    preenche(f, "Q1", "01012025", "");
    diasEmpresa(f, "15");
    alteraInicio(f, true);
    // The answer must be in place before OK, since the question is raised and answered inside
    // bbtnOkClick.
    mensagens().responder(mbNo);
    EXPECT_FALSE(f->bbtnOkClick());
    EXPECT_EQ(mensagens().textos(), QStringList{PerguntaAlteraInicio});
    EXPECT_EQ(mensagens().mostradas()[0].defaultButton, mbYes);
    EXPECT_EQ(configuracoes("Q1"), 0);
    mensagens().limpar();
    // The refused entry is still in the form, so OK can be pressed again without retyping; the
    // question comes back and this time gets Yes.
    mensagens().responder(mbYes);
    EXPECT_TRUE(f->bbtnOkClick());
    EXPECT_EQ(configuracoes("Q1"), 1);

    // Company days of 0 take the choice back to "NÃO" and lock it.
    preenche(f, "O2", "01012025", "");
    // 5 days first, so that the choice is unlocked and set to yes; otherwise the reset by 0 would
    // have nothing to undo.
    diasEmpresa(f, "5");
    alteraInicio(f, true);
    diasEmpresa(f, "0");
    EXPECT_EQ(f->dbcbAlteraInicio->currentText(), u("2 - NÃO"));
    EXPECT_FALSE(f->dbcbAlteraInicio->isEnabled());
}

TEST_F(CodigoAfastamento, SavingPutsEachEventIntoTheLeaveEventsOnce)
{
    const qint64 empresa = insereEvento("0300", "1", "AUXILIO DOENCA EMPRESA");
    const qint64 decimo = insereEvento("0301", "1", "13 MATERNIDADE");
    // Only the company event is associated with 6800 beforehand; the 13th-salary one is not. The
    // save therefore has one association to keep and one to add.
    executa(u("insert into FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) values (6800, :E)"), {{u("E"), empresa}});
    auto* f = novo("Q1", "01012025");
    // The short code "300" must find the event stored as "0300".
    digita(f->cbeEventoEmpresa, u("300"));
    f->EventoExit(f->cbeEventoEmpresa, f->cbeEvento13);
    EXPECT_EQ(f->edtEventoEmpresa->text(), u("AUXILIO DOENCA EMPRESA"));
    digita(f->cbeEvento13, u("301"));
    mensagens().limpar();
    f->EventoExit(f->cbeEvento13, f->chkMediaAfastamento);
    EXPECT_TRUE(semMensagens());  // a maternity code takes a 13th-salary event without a question
    EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    // One association was there and one is new, so 1 + 1 = 2. A second row for the company event
    // would make it 3.
    EXPECT_EQ(conta(u("select count(*) from FP_EVENTOS_SISTEMA_CONFIG where IDEVENTOSISTEMA = 6800 and IDEVENTO in "
                      "(:A, :B)"),
                    {{u("A"), empresa}, {u("B"), decimo}}),
              2);

    // A 13th-salary event outside the maternity family asks, No by default.
    preenche(f, "P1", "01012025", "");
    digita(f->cbeEvento13, u("301"));
    mensagens().limpar();
    mensagens().responder(mbNo);
    f->EventoExit(f->cbeEvento13, f->chkMediaAfastamento);
    // Fatal on purpose: the next lines read element 0 of the messages.
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_TRUE(mensagens().mostradas()[0].text.startsWith(u("Atenção:\r\rEvento só deve ser informado")));
    EXPECT_EQ(mensagens().mostradas()[0].defaultButton, mbNo);
}

TEST_F(CodigoAfastamento, PeriodRulesSeeEveryStoredPeriodEvenWhenTheListHidesThem)
{
    periodo("P1", "01/01/2024", QVariant());
    auto* lista = abre<TfrmCodigoAfastamentoCon>(u("TfrmCodigoAfastamentoCon"));
    ASSERT_NE(lista, nullptr);
    // A search that lists Q codes only.
    lista->mnuProcurarClick();
    // The stored P1 period drops out of the list, so the rules below cannot be satisfied by
    // looking at the list's own records.
    digita(lista->medtProc, u("Q"));
    EXPECT_EQ(lista->tab.recordCount(), 0);

    struct Caso {
        const char* nome;
        const char* inicio;
        const char* fim;
        const char* mensagem;
        int configuracoes;
    };
    // Run in this order on one form against P1 open since 01/01/2024. An open period from
    // 01/01/2025 needs the old one closed, and one from 01/06/2023 would run over it; both are
    // refused and the count stays 1. The year 2023, closed on 31/12/2023, ends the day before the
    // stored start, so it is saved and the count becomes 2. A nullptr message means that none may
    // appear.
    const std::vector<Caso> casos = {
        {"an open period after an open one", "01012025", "", "É necessário que se feche o período anterior para iniciar um novo !", 1},
        {"an open period before an existing one", "01062023", "", "O período que esta sendo criado é menor do que um período já existente, verificar !", 1},
        {"a closed period before", "01012023", "31122023", nullptr, 2},
    };
    comModal([&] { lista->mnuIncluirClick(); },
             [&](QWidget* w) {
                 auto* f = qobject_cast<TfrmCodigoAfastamentoCad*>(w);
                 ASSERT_NE(f, nullptr);
                 for (const Caso& c : casos) {
                     preenche(f, "P1", c.inicio, c.fim);
                     mensagens().limpar();
                     f->bbtnOkClick();
                     EXPECT_EQ(mensagens().textos(), c.mensagem ? QStringList{u(c.mensagem)} : QStringList{}) << c.nome;
                     EXPECT_EQ(configuracoes("P1"), c.configuracoes) << c.nome;
                 }
                 // A successful save leaves the form open for the next configuration, so the
                 // dialog has to be dismissed explicitly for mnuIncluirClick to return.
                 f->reject();
             });

    // Once the first period is closed, the later open one is accepted.
    executa(u("update FP_CODIGO_AFASTAMENTO_CONF set DATA_FINAL = '2024-12-31' where DATA_INICIAL = '2024-01-01'"));
    // The same entry as the first refused case. With 2023 and 2024 both closed it is the third
    // stored period.
    auto* f = novo("P1", "01012025");
    mensagens().limpar();
    EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    EXPECT_EQ(configuracoes("P1"), 3);
}

TEST_F(CodigoAfastamento, TypingAStoredCodeAndDateEditsItAndTheListDeletesAndPrints)
{
    periodo("P1", "01/01/2024", QDate(2024, 12, 31));
    periodo("Q1", "01/01/2024", QVariant());
    auto* f = novo("P1", "01012024");
    // Nothing but code and start date was typed; the end date checked next comes from the stored
    // row. The code is locked while that row is edited.
    EXPECT_EQ(f->tab.state(), vcl::DataSetState::Edit);
    EXPECT_EQ(f->dbdtFinal->text(), u("31/12/2024"));
    EXPECT_FALSE(f->cbeCodigo->isEnabled());
    f->reject();

    auto* lista = abre<TfrmCodigoAfastamentoCon>(u("TfrmCodigoAfastamentoCon"));
    lista->PageControl->setCurrentWidget(lista->shtRelatorio);
    lista->cbeCodigoRel->setFieldText(u("Q1"));
    const QString texto = imprime(lista, u("afastamentos"));
    EXPECT_TRUE(texto.contains(u("CADASTRO DE CODIGO DE AFASTAMENTO - CONFIGURAÇÃO"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(u("Q1 - AFASTAMENTO"))) << qPrintable(texto);
    EXPECT_FALSE(texto.contains(u("P1 - AFASTAMENTO"))) << qPrintable(texto);

    lista->PageControl->setCurrentWidget(lista->shtConsulta);
    // The deletion acts on the list's current record, so the test stops here if P1 cannot be found
    // rather than delete the other row.
    ASSERT_TRUE(lista->tab.locate(u("CODIGO_AFASTAMENTO"), u("P1")));
    mensagens().responder(mbYes);
    lista->mnuExcluirClick();
    EXPECT_EQ(configuracoes("P1"), 0);
    EXPECT_EQ(configuracoes("Q1"), 1);
}

}  // namespace
