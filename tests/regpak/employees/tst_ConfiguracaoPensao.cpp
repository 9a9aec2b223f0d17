// Alimony configurations: the edit form with its four events and their system-event links, the
// list with its report by code range, and the quick-add from a configuration lookup.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "controls/DBControls.h"
#include "employees/UnitConfiguracaoPensaoCad.h"
#include "employees/UnitConfiguracaoPensaoCon.h"
#include "lookups/UnitConsultas.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "support/FormTest.h"
#include "support/FormNaTela.h"

namespace {

QString s(const char* texto) { return QString::fromUtf8(texto); }

class ConfiguracaoPensao : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        for (int i = 1; i <= 4; ++i)
            executa(s("insert into FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE) values (:ID, :C, :D, '2')"),
                    {{s("ID"), 900 + i}, {s("C"), s("09%1").arg(i, 2, 10, QLatin1Char('0'))},
                     {s("D"), s("PENSAO %1").arg(i)}});
    }

    // Types the description and the four event codes ("" leaves one empty), leaving each edit.
    TfrmConfiguracaoPensaoCad* nova(const QString& codigo, const QString& descricao, const QStringList& eventos)
    {
        auto* f = abre<TfrmConfiguracaoPensaoCad>(s("TfrmConfiguracaoPensaoCad"));
        EXPECT_NE(f, nullptr);
        digitaCodigo(f, codigo, f->dbedtDescricao);
        digita(f->dbedtDescricao, descricao);
        digitaEventos(f, eventos);
        return f;
    }

    static void digitaEventos(TfrmConfiguracaoPensaoCad* f, const QStringList& eventos)
    {
        for (size_t i = 0; i < f->eventos.size(); ++i) {
            digita(f->eventos[i].codigo, eventos.value(int(i)));
            f->eventos[i].codigo->triggerExit(f->dbedtDescricao);
        }
    }

    int links(int sistema, int evento)
    {
        return conta(s("select count(*) from FP_EVENTOS_SISTEMA_CONFIG where IDEVENTOSISTEMA = :S and IDEVENTO = :E"),
                     {{s("S"), sistema}, {s("E"), evento}});
    }
};

TEST_F(ConfiguracaoPensao, TypedAndSavedWithItsKindEventsAndOneLinkPerEvent)
{
    // A link already there (set in the event register) is not added again.
    executa(s("insert into FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) values (1700, 904)"));
    auto* f = nova(s("1"), s("pensao mensal"), {s("901"), s("902"), s("903"), s("904")});
    EXPECT_EQ(f->dbedtCodigo->text(), s("001"));
    EXPECT_EQ(f->eventos[0].codigo->text(), s("0901"));
    EXPECT_EQ(f->eventos[2].descricao->text(), s("PENSAO 3"));
    EXPECT_TRUE(f->dbrgTipo->button(0)->isChecked());  // a new row is a fixed value
    f->dbrgTipo->button(1)->click();
    testsupport::GuardaImagem(f, s("emplist-confpensao-cad.png"));
    teclaOk(f);
    EXPECT_TRUE(semMensagens());

    const QString linha = s("select DESCRICAO || '|' || TIPO || '|' || EVENTO_MENSAL || '|' || EVENTO_FERIAS || '|' || "
                            "EVENTO_13 || '|' || EVENTO_FERIAS_RESCISAO || '|' || coalesce(TIPO_CALCULO_CC, '-') "
                            "from FP_CONFIG_PENSAO where CODIGO = '001'");
    EXPECT_EQ(valor(linha).toString(), s("PENSAO MENSAL|P|901|902|903|904|-"));
    for (auto [sistema, evento] : {std::pair{1700, 901}, {1700, 902}, {1750, 903}, {1700, 904}})
        EXPECT_EQ(links(sistema, evento), 1) << sistema << " " << evento;
    EXPECT_EQ(links(1700, 903), 0);
    EXPECT_EQ(conta(s("select count(*) from FP_EVENTOS_SISTEMA_CONFIG")), 4);

    // Continuous entry: a second configuration sharing the monthly and 13th events.
    EXPECT_TRUE(f->emInclusao());
    EXPECT_EQ(f->focusWidget(), f->dbedtCodigo);
    EXPECT_TRUE(f->eventos[0].codigo->text().isEmpty());
    digitaCodigo(f, s("2"), f->dbedtDescricao);
    digita(f->dbedtDescricao, s("OUTRA"));
    digitaEventos(f, {s("901"), QString(), s("903")});
    f->dbrgTipoCalculoCC->button(2)->click();
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(valor(s("select TIPO || EVENTO_MENSAL || TIPO_CALCULO_CC from FP_CONFIG_PENSAO where CODIGO = '002' "
                      "and EVENTO_FERIAS is null and EVENTO_FERIAS_RESCISAO is null"))
                  .toString(),
              s("F9012"));
    EXPECT_EQ(conta(s("select count(*) from FP_EVENTOS_SISTEMA_CONFIG")), 4);
}

TEST_F(ConfiguracaoPensao, EmptyFieldsAreListedInOneBoxAndUnknownEventsCleared)
{
    auto* f = abre<TfrmConfiguracaoPensaoCad>(s("TfrmConfiguracaoPensaoCad"));
    digitaCodigo(f, s("4"), f->eventos[0].codigo);
    mensagens().responder(mbNo);  // an unknown event is not registered now
    digita(f->eventos[0].codigo, s("77"));
    f->eventos[0].codigo->triggerExit(f->dbedtDescricao);
    EXPECT_TRUE(f->eventos[0].codigo->text().isEmpty());
    EXPECT_TRUE(f->tab.fieldByName(s("EVENTO_MENSAL")).isNull());

    mensagens().limpar();
    teclaOk(f);
    ASSERT_EQ(mensagens().mostradas().size(), 1u) << qPrintable(mensagens().textos().join('|'));
    const QString texto = mensagens().mostradas().front().text;
    const qsizetype evento = texto.indexOf(s("Evento Mensal."));
    EXPECT_TRUE(evento >= 0 && evento < texto.indexOf(s("descrição"))) << qPrintable(texto);
    EXPECT_FALSE(texto.contains(s("código"))) << qPrintable(texto);
    EXPECT_EQ(f->focusWidget(), f->eventos[0].codigo);

    // Without the code too, it comes between the two.
    mensagens().limpar();
    f->dbedtCodigo->clear();
    EXPECT_FALSE(f->bbtnOkClick());
    const QString todos = mensagens().textos().value(0);
    EXPECT_TRUE(todos.indexOf(s("Evento Mensal.")) < todos.indexOf(s("código"))
                && todos.indexOf(s("código")) < todos.indexOf(s("descrição")))
        << qPrintable(todos);
    EXPECT_EQ(conta(s("select count(*) from FP_CONFIG_PENSAO")), 0);
}

TEST_F(ConfiguracaoPensao, EqualEventsAreRefusedOnlyWhenAllFourAreGiven)
{
    struct Caso {
        QStringList eventos;
        int foco;  // the event that takes the focus; -1: saved
    };
    const std::vector<Caso> casos = {
        {{s("901"), s("901"), s("903")}, -1},  // the 13th event empty
        {{s("901"), s("902"), s("903"), s("901")}, 0},
        {{s("901"), s("902"), s("902"), s("904")}, 1},
        {{s("901"), s("902"), s("903"), s("903")}, 2},
        {{s("901"), s("902"), s("903"), s("904")}, -1},
    };
    int codigo = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.eventos.join(',').toStdString());
        mensagens().limpar();
        const QString cod = QString::number(++codigo);
        auto* f = nova(cod, s("CASO"), c.eventos);
        teclaOk(f);
        const int gravadas = conta(s("select count(*) from FP_CONFIG_PENSAO where CODIGO = :C"),
                                   {{s("C"), s("0") + cod}});
        if (c.foco < 0) {
            EXPECT_TRUE(semMensagens());
            EXPECT_EQ(gravadas, 1);
        } else {
            EXPECT_EQ(mensagens().textos(), QStringList{s("Evento já existe nesta configuração.")});
            EXPECT_EQ(gravadas, 0);
            EXPECT_EQ(f->focusWidget(), f->eventos[size_t(c.foco)].codigo);
        }
        f->close();
    }
    // A refused configuration wrote no link.
    EXPECT_EQ(links(1750, 902), 0);
}

TEST_F(ConfiguracaoPensao, AStoredCodeTypedIntoANewFormIsEditedWithItsEvents)
{
    executa(s("insert into FP_CONFIG_PENSAO (CODIGO, DESCRICAO, TIPO, EVENTO_MENSAL, EVENTO_13) "
              "values ('005', 'ANTIGA', 'L', 901, 903)"));
    auto* f = abre<TfrmConfiguracaoPensaoCad>(s("TfrmConfiguracaoPensaoCad"));
    digitaCodigo(f, s("5"), f->dbedtDescricao);
    EXPECT_EQ(f->tab.state(), vcl::DataSetState::Edit);
    EXPECT_FALSE(f->dbedtCodigo->isEnabled());
    EXPECT_EQ(f->eventos[0].codigo->text(), s("0901"));
    EXPECT_EQ(f->eventos[2].codigo->text(), s("0903"));
    EXPECT_TRUE(f->dbrgTipo->button(2)->isChecked());
    digita(f->dbedtDescricao, s("NOVA"));
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(valor(s("select DESCRICAO from FP_CONFIG_PENSAO where CODIGO = '005'")).toString(), s("NOVA"));
    EXPECT_EQ(links(1700, 901) + links(1750, 903), 2);
}

TEST_F(ConfiguracaoPensao, ListShowsTheKindAndPrintsByBoundCodeRange)
{
    executa(s("insert into FP_CONFIG_PENSAO (CODIGO, DESCRICAO, TIPO, EVENTO_MENSAL, EVENTO_FERIAS_RESCISAO) "
              "values ('001', 'PRIMEIRA', 'L', 901, 904)"));
    executa(s("insert into FP_CONFIG_PENSAO (CODIGO, DESCRICAO, TIPO, EVENTO_MENSAL) values ('002', 'SEGUNDA', 'P', 902)"));
    executa(s("insert into FP_CONFIG_PENSAO (CODIGO, DESCRICAO, TIPO, EVENTO_MENSAL) values ('003', 'TERCEIRA', 'F', 903)"));
    auto* lista = abre<TfrmConfiguracaoPensaoCon>(s("TfrmConfiguracaoPensaoCon"));
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->tab.recordCount(), 3);
    testsupport::GuardaImagem(lista, s("emplist-confpensao-lista.png"));
    lista->tab.first();
    EXPECT_EQ(lista->tab.fieldByName(s("TIPO")).asString(), s("SOBRE O LÍQUIDO"));

    // Without codes: every configuration, with the events' codes.
    QString texto = imprime(lista, s("todas"));
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(texto.contains(s("CADASTRO DE CONFIGURAÇÃO DE PENSÃO")));
    for (const char* t : {"PRIMEIRA", "SEGUNDA", "TERCEIRA", "SOBRE O LÍQUIDO", "0904"})
        EXPECT_TRUE(texto.contains(s(t))) << t;

    // Only a final code: from the empty code to it.
    faixa(lista, QString(), s("2"));
    texto = imprime(lista, s("ate2"));
    EXPECT_TRUE(texto.contains(s("SEGUNDA")));
    EXPECT_FALSE(texto.contains(s("TERCEIRA")));

    struct Caso {
        const char* inicial;
        const char* final_;
        const char* mensagem;
    };
    for (const Caso& c : {Caso{"3", "2", "Valor final não pode ser menor do que o inicial !"},
                          Caso{"2", "", "Valor final não pode ser menor do que o inicial !"},
                          Caso{"000", "", "Informar o parâmetro final para consulta !"},
                          Caso{"7", "9", "Não há dados compatíveis com a opção informada !"}}) {
        mensagens().limpar();
        faixa(lista, s(c.inicial), s(c.final_));
        lista->bbtnOkRelClick();
        EXPECT_EQ(mensagens().textos(), QStringList{s(c.mensagem)}) << c.inicial << "-" << c.final_;
    }
}

TEST_F(ConfiguracaoPensao, AnUnknownCodeInALookupIsRegisteredThroughTheHub)
{
    QLineEdit codigo, descricao;
    codigo.setText(s("007"));
    bool achado = false;
    comModal([&] {
                 achado = ConsultaConfiguracaoPensao({&codigo, &descricao}, {s("codigo"), s("descricao")}, false, 1,
                                                     pvVerifica, nullptr, &CadastroAuxiliarConfiguracaoPensao);
             },
             [&](QWidget* w) {
                 auto* f = qobject_cast<TfrmConfiguracaoPensaoCad*>(w);
                 ASSERT_NE(f, nullptr);
                 EXPECT_TRUE(f->bCadastroAuxiliar);
                 EXPECT_EQ(f->dbedtCodigo->text(), s("007"));
                 digita(f->dbedtDescricao, s("RAPIDA"));
                 digitaEventos(f, {s("901")});
                 f->bbtnOk->click();
             });
    EXPECT_TRUE(achado);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Configuração de pensão não cadastrada, deseja cadastrar ?")});
    EXPECT_EQ(codigo.text(), s("007"));
    EXPECT_EQ(descricao.text(), s("RAPIDA"));
    EXPECT_EQ(conta(s("select count(*) from FP_CONFIG_PENSAO where CODIGO = '007' and EVENTO_MENSAL = 901")), 1);
    EXPECT_EQ(links(1700, 901), 1);
}

}  // namespace
