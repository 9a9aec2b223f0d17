// The events list: search, delete with the explanation of what uses an event, and the report.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRegularExpression>

#include "controls/MaskEdit.h"
#include "payconfig/UnitEventosCon.h"
#include "support/FormTest.h"

namespace {

// Checks the events list against a real database: the order of its rows, the deletion of an event,
// and the printed report. The deletion test builds one reference per table that can use an event,
// then expects the refusal to name the right one. The report tests set check boxes and a code
// range on the report tab and search the text that imprime returns. Events are added by insere,
// which gives back the ID needed to link them in other tables.
QString u(const char* texto) { return QString::fromUtf8(texto); }

// A separator line of the report (the column header's rule is longer).
bool temSeparador(const QString& texto)
{
    // Multiline mode lets ^ and $ match at each line. Exactly 95 dashes must stand alone between
    // optional blanks, so a rule of 96 or more does not match.
    return texto.contains(QRegularExpression(QStringLiteral("^\\s*-{95}\\s*$"), QRegularExpression::MultilineOption));
}

class EventosCon : public testsupport::FormTest {
protected:
    qint64 insere(const char* codigo, const char* classe, const char* descricao)
    {
        // The columns not passed in get the same values for every event. The index of 1.5 is the
        // one the report test looks for as "1,5000".
        executa(u("insert into FP_EVENTOS (CODIGO, DESCRICAO, CLASSE, TIPO, TIPOINDICE, INDICE, PROPORCIONAL, "
                  "EMITE_REFER, TIPO_CALCULO_CC) values (:C, :D, :K, 'V', 'I', 1.5, 'S', 'N', '1')"),
                {{u("C"), u(codigo)}, {u("D"), u(descricao)}, {u("K"), u(classe)}});
        // The new ID is read back by code, so each code may be inserted only once in a test.
        return valor(u("select ID from FP_EVENTOS where CODIGO = :C"), {{u("C"), u(codigo)}}).toLongLong();
    }
    TfrmEventosCon* lista() { return abre<TfrmEventosCon>(u("TfrmEventosCon")); }
    // Puts the list on the event and asks to delete it, answering Yes.
    void exclui(TfrmEventosCon* f, const char* codigo)
    {
        ASSERT_TRUE(f->tab.locate(u("CODIGO"), u(codigo)));
        // The answer must be waiting before the click, since the confirmation is asked inside
        // mnuExcluirClick.
        mensagens().responder(mbYes);
        f->mnuExcluirClick();
    }
    // Counts the table itself, so a row that vanished only from the grid does not pass for a
    // deletion.
    int eventos() { return conta(u("select count(*) from FP_EVENTOS")); }
};

// The events are inserted out of order, so the expected sequence comes from the list's own
// sorting. DESC_CLASSE turns the classes '1', '2' and '3' into their names.
TEST_F(EventosCon, ListsEventsClassByClass)
{
    insere("0002", "2", "INSS");
    insere("0001", "1", "SALARIO");
    insere("0003", "3", "BASE");
    auto* f = lista();
    ASSERT_NE(f, nullptr);
    QStringList codigos;
    for (f->tab.first(); !f->tab.eof(); f->tab.next())
        codigos << f->tab.fieldByName(u("CODIGO")).asString() + u(" ") + f->tab.fieldByName(u("DESC_CLASSE")).asString();
    EXPECT_EQ(codigos, (QStringList{u("0001 VENCIMENTO"), u("0002 DESCONTO"), u("0003 OUTROS")}));
}

// Nine of the events are each used through a different table, 0001 is the one that uses 0002 and
// 0003, and 0004 is free. Each of the nine must stay and be explained by its own text; only 0004
// can go.
TEST_F(EventosCon, DeleteRefusedByAReferenceExplainsWhichTableUsesTheEvent)
{
    const qint64 a = insere("0001", "1", "SALARIO");
    const qint64 b = insere("0002", "1", "HORAS");
    const qint64 c = insere("0003", "1", "MEDIA");
    insere("0004", "1", "LIVRE");
    executa(u("insert into FP_EVENTOS_COMPOSICAO (ID_EVENTOS, ID_EVENTOS_COMPOSICAO, SINAL) values (:A, :B, 1)"),
            {{u("A"), a}, {u("B"), b}});
    executa(u("insert into FP_EVENTOS_MEDIAS (ID_EVENTO, ID_EVENTOS_MEDIA, TP_MEDIA) values (:A, :C, '1')"),
            {{u("A"), a}, {u("C"), c}});
    // An employee's fixed event, with the employee table stubbed away.
    executa(u("alter table FP_FUNCIONARIO_SADE_FIXOS drop constraint FK_FP_FUNC_SADE_FIXOS_FUNC"));
    const qint64 d = insere("0005", "1", "FIXO");
    executa(u("insert into FP_FUNCIONARIO_SADE_FIXOS (ID_FUNC_SADE, ID_EVENTO, DATA_INICIAL) values (1, :D, "
              "'2024-01-01')"),
            {{u("D"), d}});
    // A value table of an event, and a termination configuration naming an event as its fine.
    const qint64 tabela = insere("0006", "2", "INSS");
    executa(u("insert into FP_VALORES (ID, DATA, ID_EVENTO) values (1, '2025-01-01', :E)"), {{u("E"), tabela}});
    const qint64 multa = insere("0007", "1", "MULTA FGTS");
    // A subquery used as a value may return one row only, so first 1 picks a single entry from
    // each help key.
    executa(u("insert into FP_RESCISAO_CONFIG (CODIGO, DESCRICAO, ID_HELP_RAIS, ID_HELP_SEFIP, ID_HELP_CAGED, "
              "FERIAS_PROP, DEC_TERC, ARTIGO479, ARTIGO480, DEST_FGTS, ID_EVENTO_MULTA) values ('001', 'SEM JUSTA CAUSA', "
              "(select first 1 ID from GE_HELP where CHAVE = 101), (select first 1 ID from GE_HELP where CHAVE = 202), "
              "(select first 1 ID from GE_HELP where CHAVE = 300), 'S', 'S', 'N', 'N', '1', :E)"),
            {{u("E"), multa}});
    // An item of a fixed-event group.
    const qint64 fixo = insere("0008", "1", "GRUPO FIXO");
    executa(u("insert into FP_GRUPOS_FIXOS (ID, CODIGO, DESCRICAO) values (1, '0001', 'GRUPO')"));
    executa(u("insert into FP_GRUPOS_FIXOS_ITENS (ID, ID_GRUPO_FIXOS, ID_EVENTO, DATA_INICIAL) values (1, 1, :E, "
              "'2025-01-01')"),
            {{u("E"), fixo}});
    // An event of an event group, of a leave code and of a line of the income statement.
    const qint64 grupo = insere("0009", "1", "GRUPO");
    executa(u("insert into FP_EVENTOS_GRUPOS (ID, CODIGO, DESCRICAO) values (1, '00001', 'GRUPO')"));
    executa(u("insert into FP_EVENTOS_GRUPOS_ITENS (ID, IDEVENTOS) values (1, :E)"), {{u("E"), grupo}});
    const qint64 afastamento = insere("0010", "1", "AFASTAMENTO");
    // No first 1 here: the key and the code together must find a single help entry.
    executa(u("insert into FP_CODIGO_AFASTAMENTO_CONF (ID_HELP_AFAST, DATA_INICIAL, ID_EVENTO_PGTO_EMPRESA) values "
              "((select ID from GE_HELP where CHAVE = 204 and CODIGO = 'P1'), '2025-01-01', :E)"),
            {{u("E"), afastamento}});
    const qint64 informe = insere("0011", "1", "INFORME");
    // The income statement is a chain of layout, group and line, so the parents are inserted in
    // that order before the event can be tied to the line.
    executa(u("insert into FP_INFR_LAYOUT (ID, CODIGO, DESCRICAO) values (1, '01', 'INFORME')"));
    executa(u("insert into FP_INFR_GRUPOS (ID, ID_LAYOUT, CODIGO, DESCRICAO, INF_COMPLEMENTAR) values (1, 1, '01', 'G', 'N')"));
    executa(u("insert into FP_INFR_LINHA (ID, ID_GRUPO, CODIGO, DESCRICAO) values (1, 1, '01', 'L')"));
    executa(u("insert into FP_INFR_EVENTOS (ID_EVENTO, ID_LINHA) values (:E, 1)"), {{u("E"), informe}});
    // Every explanation starts with this common text; only the sentence after it tells the tables
    // apart.
    const QString cabecalho = u("Este registro está associado a outra tabela e não pode ser excluído !\n\r");
    const std::pair<const char*, const char*> casos[] = {
        {"0002", "Este registro está sendo utilizado na Composição ou Incidência de outro evento."},
        {"0003", "Existem Médias associadas a este evento, ou ele está sendo utilizado como Média em outro."},
        {"0005", "Este código está sendo utilizado nos Fixos dos Funcionários ."},
        {"0006", "Este código está sendo utilizado na Tabela de Valores."},
        {"0007", "Este código está sendo utilizado na Configuração de Rescisão."},
        {"0008", "Este código está sendo utilizado na configuração dos Grupos Fixos."},
        {"0009", "Este código está sendo utilizado em grupos de eventos."},
        {"0010", "Este código está sendo utilizado nos Afastamentos."},
        {"0011", "Este código está sendo utilizado na Configuração de Informe de Rendimentos."}};
    auto* f = lista();
    for (const auto& [codigo, texto] : casos) {
        mensagens().limpar();
        exclui(f, codigo);
        // Two messages are expected, the confirmation question and then the explanation. The check
        // is fatal because the next lines read index 1.
        ASSERT_EQ(mensagens().mostradas().size(), 2u) << codigo;
        EXPECT_EQ(mensagens().mostradas()[1].text, cabecalho + u(texto)) << codigo;
        EXPECT_EQ(mensagens().mostradas()[1].icon, TMsgIcone::Aviso);
    }
    // 0001 to 0011 are all still there after nine refused deletions, in the table as well as in
    // the open list.
    EXPECT_EQ(eventos(), 11);
    EXPECT_EQ(f->tab.recordCount(), 11);

    mensagens().limpar();
    // Nothing refers to 0004, so this time the row leaves both the database and the list.
    exclui(f, "0004");
    EXPECT_EQ(eventos(), 10);
    EXPECT_FALSE(f->tab.locate(u("CODIGO"), u("0004")));
}

// The same data is printed four times with different options. Event lines are written "0001 -
// SALARIO" with blanks round the dash, and section entries "0002-HORAS EXTRAS" without them, so a
// search can tell which of the two was printed.
TEST_F(EventosCon, ReportPrintsEachEventWithItsSections)
{
    const qint64 a = insere("0001", "1", "SALARIO");
    const qint64 b = insere("0002", "1", "HORAS EXTRAS");
    const qint64 m = insere("0003", "1", "MEDIA HORAS");
    const qint64 inss = insere("0900", "2", "INSS");
    // There is no column list, so the values follow the column order of the table: owning event,
    // component, sign.
    executa(u("insert into FP_EVENTOS_COMPOSICAO values (:A, :B, 1)"), {{u("A"), a}, {u("B"), b}});
    // This row makes 0001 a component of 0900, which is why 0900-INSS appears among the incidences
    // of 0001.
    executa(u("insert into FP_EVENTOS_COMPOSICAO values (:I, :A, 1)"), {{u("I"), inss}, {u("A"), a}});
    // Average type '1' is the one the report labels Med.Ferias.
    executa(u("insert into FP_EVENTOS_MEDIAS values (:B, :M, '1')"), {{u("B"), b}, {u("M"), m}});
    auto* f = lista();
    f->PageControl->setCurrentWidget(f->shtRelatorio);

    const QString tudo = imprime(f, u("tudo"));
    EXPECT_TRUE(tudo.contains(u("CADASTRO DE EVENTOS"))) << qPrintable(tudo);
    EXPECT_TRUE(tudo.contains(u("0001 - SALARIO"))) << qPrintable(tudo);
    // The index 1.5 is printed with four decimals and a decimal comma.
    EXPECT_TRUE(tudo.contains(u("1,5000"))) << qPrintable(tudo);
    EXPECT_TRUE(tudo.contains(u("INTEGRAL"))) << qPrintable(tudo);
    EXPECT_TRUE(tudo.contains(u("COMPOSICAO"))) << qPrintable(tudo);
    EXPECT_TRUE(tudo.contains(u("0002-HORAS EXTRAS"))) << qPrintable(tudo);
    EXPECT_TRUE(tudo.contains(u("0003-MEDIA HORAS"))) << qPrintable(tudo);
    EXPECT_TRUE(tudo.contains(u("Med.Ferias"))) << qPrintable(tudo);
    EXPECT_TRUE(tudo.contains(u("0900-INSS"))) << qPrintable(tudo);
    EXPECT_TRUE(temSeparador(tudo)) << qPrintable(tudo);

    // Only the event lines: no sections, no separators.
    f->chkMedias->setChecked(false);
    f->chkComposicao->setChecked(false);
    f->chkIncidencias->setChecked(false);
    const QString linhas = imprime(f, u("linhas"));
    // The events themselves must still be printed, otherwise the absences checked next would prove
    // nothing.
    EXPECT_TRUE(linhas.contains(u("0900 - INSS"))) << qPrintable(linhas);
    EXPECT_FALSE(linhas.contains(u("COMPOSICAO"))) << qPrintable(linhas);
    EXPECT_FALSE(linhas.contains(u("Med.Ferias"))) << qPrintable(linhas);
    EXPECT_FALSE(temSeparador(linhas)) << qPrintable(linhas);

    // No class ticked prints every class; a final code alone runs from the empty code.
    f->chkVencimento->setChecked(false);
    f->chkDesconto->setChecked(false);
    f->chkOutros->setChecked(false);
    // The final code "2" stands for 0002, so 0001 and 0002 are inside the range and 0900 is
    // outside.
    faixa(f, QString(), u("2"));
    const QString ate2 = imprime(f, u("ate2"));
    EXPECT_TRUE(ate2.contains(u("0002 - HORAS EXTRAS"))) << qPrintable(ate2);
    // The sections are still off from the step above, so 0900 could appear here only as an event
    // line of its own.
    EXPECT_FALSE(ate2.contains(u("0900"))) << qPrintable(ate2);

    // Deductions only.
    f->chkDesconto->setChecked(true);
    faixa(f, QString(), QString());
    const QString descontos = imprime(f, u("descontos"));
    EXPECT_TRUE(descontos.contains(u("0900 - INSS"))) << qPrintable(descontos);
    // The name is absent altogether because the composition section is off; with it on, 0001 would
    // be listed under 0900 as its component.
    EXPECT_FALSE(descontos.contains(u("SALARIO"))) << qPrintable(descontos);
}

// Two ways to get no report: a range that runs backwards, 5 to 2, and a valid range, 5 to 9, that
// holds no event because only 0001 exists. In both cases the printed text is empty.
TEST_F(EventosCon, ReportRangeChecksAndNoData)
{
    insere("0001", "1", "SALARIO");
    auto* f = lista();
    f->PageControl->setCurrentWidget(f->shtRelatorio);
    faixa(f, u("5"), u("2"));
    EXPECT_TRUE(imprime(f, u("r1")).isEmpty());
    faixa(f, u("5"), u("9"));
    EXPECT_TRUE(imprime(f, u("r3")).isEmpty());
    // The messages are not cleared between the two attempts, so this one comparison covers both
    // texts and their order.
    EXPECT_EQ(mensagens().textos(),
              (QStringList{u("Valor final não pode ser menor do que o inicial !"),
                           u("Não há dados disponíveis com a opção informada !")}));
}

}  // namespace
