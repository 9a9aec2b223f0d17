// Partners, accountants and responsible persons: the list with its report and the edit form
// with its document checks, driven as a user drives them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "companies/UnitCadastroAuxiliar.h"
#include "companies/UnitSocContRespCad.h"
#include "companies/UnitSocContRespCon.h"
#include "controls/DBControls.h"
#include "controls/LookupComboBox.h"
#include "lookups/UnitConsultas.h"
#include "support/FormTest.h"

namespace {

class SocContResp : public testsupport::FormTest {
protected:
    // Chooses the document type as the user does: 0 C.P.F., 1 C.E.I., 2 C.N.P.J.
    static void escolheTipo(TfrmSocContRespCad* f, int indice)
    {
        f->dbcboTipoDoc->setCurrentIndex(indice);
        emit f->dbcboTipoDoc->activated(indice);
    }

    // A new person; with a code typed, as a user does before going on (an empty code keeps the
    // focus).
    TfrmSocContRespCad* novo(const QString& codigo = QStringLiteral("0099"))
    {
        auto* f = abre<TfrmSocContRespCad>(QStringLiteral("TfrmSocContRespCad"));
        EXPECT_NE(f, nullptr);
        EXPECT_TRUE(f->emInclusao());
        if (f && !codigo.isEmpty())
            digita(f->dbedtCodigo, codigo);
        return f;
    }

    void inserePessoa(const QString& codigo, const QString& nome, const char* socio, const char* contador,
                      const char* responsavel)
    {
        executa(QStringLiteral("insert into GE_RESPONSAVEIS (CODIGO, NOME, TIPO_DOC, NUM_DOC, SOCIO, CONTADOR, RESPONSAVEL) "
                               "values (:C, :N, '1', '52998224725', :S, :CT, :R)"),
                {{QStringLiteral("C"), codigo},
                 {QStringLiteral("N"), nome},
                 {QStringLiteral("S"), QString::fromLatin1(socio)},
                 {QStringLiteral("CT"), QString::fromLatin1(contador)},
                 {QStringLiteral("R"), QString::fromLatin1(responsavel)}});
    }
};

TEST_F(SocContResp, DocumentNumberIsCheckedWhenLeavingIt)
{
    struct Caso {
        const char* nome;
        int tipo;
        const char* numero;
        const char* mensagem;   // the first box shown, "" for none
        const char* guardado;   // NUM_DOC afterwards after answering No
    };
    const std::vector<Caso> casos = {
        {"cpf de 8 digitos", 0, "12345678", "A quantidade de dígitos do CPF deve ser superior a 9", ""},
        {"cpf de 9 digitos vai ao digito", 0, "529982247",
         "Número do documento inválido !\rProvável: 52998224725\rDeseja corrigir ?", "529982247"},
        {"cpf valido", 0, "52998224725", "", "52998224725"},
        {"cpf com digito errado", 0, "52998224700",
         "Número do documento inválido !\rProvável: 52998224725\rDeseja corrigir ?", "52998224700"},
        {"cnpj de 11 digitos", 2, "11222333000", "A quantidade de dígitos do CNPJ deve ser superior a 12", ""},
        {"cnpj valido", 2, "11222333000181", "", "11222333000181"},
        {"cei com digito errado", 1, "115830024980",
         "Número do C.E.I. inválido !\rProvável: 115830024985\rDeseja corrigir ?", "115830024980"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto* f = novo();
        escolheTipo(f, c.tipo);
        mensagens().limpar();
        mensagens().responder(mbNo);
        digita(f->dbedtNumDoc, QString::fromLatin1(c.numero));
        f->dbedtNumDocExit(f->dbedtRG);
        const QString esperada = QString::fromUtf8(c.mensagem);
        if (esperada.isEmpty()) {
            EXPECT_TRUE(semMensagens());
        } else {
            ASSERT_FALSE(mensagens().mostradas().empty());
            EXPECT_EQ(mensagens().mostradas()[0].text, esperada);
        }
        if (QString::fromLatin1(c.guardado).isEmpty())
            EXPECT_EQ(f->focusWidget(), f->dbedtNumDoc);
        else
            EXPECT_EQ(f->tab.fieldByName(QStringLiteral("NUM_DOC")).asString(), QString::fromLatin1(c.guardado));
        mensagens().responder(mbYes);
        f->bbtnCancelaClick();
    }
}

TEST_F(SocContResp, AnsweringYesToTheCorrectionQuestionKeepsTheFocusOnTheNumber)
{
    auto* f = novo();
    escolheTipo(f, 0);
    mensagens().responder(mbYes);
    digita(f->dbedtNumDoc, QStringLiteral("52998224700"));
    f->dbedtNumDocExit(f->dbedtRG);
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].icon, TMsgIcone::Pergunta);
    EXPECT_EQ(mensagens().mostradas()[0].buttons, mbYes | mbNo);
    EXPECT_EQ(f->focusWidget(), f->dbedtNumDoc);
}

TEST_F(SocContResp, ChangingTheDocumentTypeClearsTheNumberAndTheBirthDate)
{
    auto* f = novo();
    escolheTipo(f, 0);
    EXPECT_EQ(f->lblNumDoc->text(), QStringLiteral("C.P.F."));
    EXPECT_TRUE(f->dbdtNascimento->isEnabled());
    digita(f->dbedtNumDoc, QStringLiteral("52998224725"));
    f->dbedtNumDocExit(f->dbedtRG);
    digita(f->dbdtNascimento, QStringLiteral("15031980"));
    ASSERT_TRUE(f->dbdtNascimento->isValidDate());

    escolheTipo(f, 2);
    EXPECT_EQ(f->lblNumDoc->text(), QStringLiteral("C.N.P.J."));
    EXPECT_TRUE(f->dbedtNumDoc->fieldText().isEmpty());
    EXPECT_TRUE(f->tab.fieldByName(QStringLiteral("NUM_DOC")).isNull());
    EXPECT_TRUE(f->tab.fieldByName(QStringLiteral("DATA_NASCIMENTO")).isNull());
    EXPECT_TRUE(f->dbdtNascimento->isEmptyDate());
    EXPECT_FALSE(f->dbdtNascimento->isEnabled());

    // Back to C.P.F.: the number is cleared again and the date may be typed.
    digita(f->dbedtNumDoc, QStringLiteral("11222333000181"));
    escolheTipo(f, 0);
    EXPECT_TRUE(f->dbedtNumDoc->fieldText().isEmpty());
    EXPECT_TRUE(f->dbdtNascimento->isEnabled());
}

TEST_F(SocContResp, NewPersonIsSavedWithAnIdFromTheDatabaseAndTheFormCloses)
{
    auto* f = novo(QString());
    digitaCodigo(f, QStringLiteral("7"), f->dbedtNome);
    EXPECT_EQ(f->dbedtCodigo->fieldText(), QStringLiteral("0007"));
    digita(f->dbedtNome, QStringLiteral("maria da silva"));
    f->dbchkContador->click();
    escolheTipo(f, 0);
    digita(f->dbedtNumDoc, QStringLiteral("52998224725"));
    f->dbedtNumDocExit(f->dbedtRG);
    digita(f->dbedtEmail, QStringLiteral("Maria@Exemplo.com"));
    digita(f->dbedtNumero, QStringLiteral("12"));
    f->dbedtNumeroExit(f->dbedtComplemento);

    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_GT(valor(QStringLiteral("select ID from GE_RESPONSAVEIS where CODIGO = '0007'")).toLongLong(), 0);
    EXPECT_EQ(valor(QStringLiteral("select NOME from GE_RESPONSAVEIS where CODIGO = '0007'")).toString(),
              QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(valor(QStringLiteral("select E_MAIL from GE_RESPONSAVEIS where CODIGO = '0007'")).toString(),
              QStringLiteral("maria@exemplo.com"));
    EXPECT_EQ(valor(QStringLiteral("select NUMERO from GE_RESPONSAVEIS where CODIGO = '0007'")).toString().trimmed(),
              QStringLiteral("00012"));
    EXPECT_EQ(valor(QStringLiteral("select SOCIO || CONTADOR || RESPONSAVEL from GE_RESPONSAVEIS where CODIGO = '0007'"))
                  .toString(),
              QStringLiteral("NSN"));
}

// The statutory files take a CEP of 8 digits: one typed short is refused at OK, nothing stored.
TEST_F(SocContResp, ACepShortOfItsEightDigitsIsRefusedAtOk)
{
    auto* f = novo(QString());
    digitaCodigo(f, QStringLiteral("7"), f->dbedtNome);
    digita(f->dbedtNome, QStringLiteral("maria da silva"));
    escolheTipo(f, 0);
    digita(f->dbedtNumDoc, QStringLiteral("52998224725"));
    f->dbedtNumDocExit(f->dbedtRG);
    digita(f->dbedtCEP, QStringLiteral("8002031"));
    teclaOk(f);
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_TRUE(mensagens().mostradas()[0].text.endsWith(QString::fromUtf8("\n\nCEP (8 dígitos).")))
        << qPrintable(mensagens().mostradas()[0].text);
    EXPECT_EQ(f->focusWidget(), f->dbedtCEP);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_RESPONSAVEIS")), 0);

    mensagens().limpar();
    digita(f->dbedtCEP, QStringLiteral("80020310"));
    teclaOk(f);
    EXPECT_TRUE(mensagens().mostradas().empty()) << qPrintable(mensagens().textos().join('|'));
    EXPECT_EQ(valor(QStringLiteral("select CEP from GE_RESPONSAVEIS where CODIGO = '0007'")).toString().trimmed(),
              QStringLiteral("80020310"));
}

TEST_F(SocContResp, ZeroCodeIsRefusedAndAnExistingCodeOpensThatPerson)
{
    inserePessoa(QStringLiteral("0003"), QStringLiteral("JOSE"), "S", "N", "N");
    auto* f = novo(QString());
    digitaCodigo(f, QStringLiteral("0000"), f->dbedtNome);
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, QStringLiteral("Código inválido!"));
    EXPECT_EQ(mensagens().mostradas()[0].icon, TMsgIcone::Aviso);
    EXPECT_EQ(f->focusWidget(), f->dbedtCodigo);

    mensagens().limpar();
    digitaCodigo(f, QStringLiteral("3"), f->dbedtNome);
    EXPECT_EQ(f->tab.state(), vcl::DataSetState::Edit);
    EXPECT_FALSE(f->dbedtCodigo->isEnabled());
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("JOSE"));
    EXPECT_EQ(f->lblNumDoc->text(), QStringLiteral("C.P.F."));
    EXPECT_TRUE(mensagens().mostradas().empty());
}

TEST_F(SocContResp, OkListsWhatIsMissing)
{
    auto* f = novo(QString());
    EXPECT_FALSE(f->bbtnOkClick());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    const QString texto = mensagens().mostradas()[0].text;
    for (const char* item : {"Código.", "Nome.", "Tipo de documento."})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(item))) << item;

    mensagens().limpar();
    escolheTipo(f, 2);
    EXPECT_FALSE(f->bbtnOkClick());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_TRUE(mensagens().mostradas()[0].text.contains(QStringLiteral("C.N.P.J.")));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_RESPONSAVEIS")), 0);
}

TEST_F(SocContResp, ReportOfAccountantsOnlyWithinACodeRange)
{
    inserePessoa(QStringLiteral("0004"), QStringLiteral("CONTADOR FORA ANTES"), "N", "S", "N");
    inserePessoa(QStringLiteral("0005"), QStringLiteral("CONTADOR CINCO"), "N", "S", "N");
    inserePessoa(QStringLiteral("0006"), QStringLiteral("SOCIO SEIS"), "S", "N", "N");
    inserePessoa(QStringLiteral("0008"), QStringLiteral("SOCIO E CONTADOR OITO"), "S", "S", "N");
    inserePessoa(QStringLiteral("0009"), QStringLiteral("RESPONSAVEL NOVE"), "N", "N", "S");
    inserePessoa(QStringLiteral("0010"), QStringLiteral("CONTADOR DEZ"), "N", "S", "N");
    inserePessoa(QStringLiteral("0011"), QStringLiteral("CONTADOR FORA DEPOIS"), "N", "S", "N");

    auto* lista = abre<TfrmSocContRespCon>(QStringLiteral("TfrmSocContRespCon"));
    ASSERT_NE(lista, nullptr);
    lista->PageControl->setCurrentWidget(lista->shtRelatorio);
    lista->chkSocio->setChecked(false);
    lista->chkResponsavel->setChecked(false);
    faixa(lista, QStringLiteral("5"), QStringLiteral("10"));
    const QString texto = imprime(lista, QStringLiteral("responsaveis"));
    EXPECT_TRUE(semMensagens());
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains(QStringLiteral("CADASTRO DE RESPONSAVEIS")));
    for (const char* sim : {"CONTADOR CINCO", "SOCIO E CONTADOR OITO", "CONTADOR DEZ"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(sim))) << sim;
    for (const char* nao : {"CONTADOR FORA ANTES", "SOCIO SEIS", "RESPONSAVEL NOVE", "CONTADOR FORA DEPOIS"})
        EXPECT_FALSE(texto.contains(QString::fromLatin1(nao))) << nao;
    EXPECT_TRUE(texto.contains(QStringLiteral("529.982.247-25")));
    EXPECT_TRUE(texto.contains(QStringLiteral("C.P.F.")));
}

TEST_F(SocContResp, ReportMessages)
{
    auto* lista = abre<TfrmSocContRespCon>(QStringLiteral("TfrmSocContRespCon"));
    lista->PageControl->setCurrentWidget(lista->shtRelatorio);
    struct Caso {
        const char* inicial;
        const char* final_;
        bool papeis;
        const char* mensagem;
    };
    const std::vector<Caso> casos = {
        {"0005", "", true, "Favor informar o parâmetro final para consulta !"},
        {"0010", "0005", true, "Código final deve ser maior ou igual ao inicial !"},
        {"", "", false, "Informar pelo menos uma das opcções de Sócio, Contador ou Responsável."},
        {"", "", true, "Não há dados compatíveis com a opção informada !"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        mensagens().limpar();
        faixa(lista, QString::fromLatin1(c.inicial), QString::fromLatin1(c.final_));
        for (QCheckBox* k : {lista->chkSocio, lista->chkContador, lista->chkResponsavel})
            k->setChecked(c.papeis);
        lista->bbtnOkRelClick();
        ASSERT_EQ(mensagens().mostradas().size(), 1u);
        EXPECT_EQ(mensagens().mostradas()[0].text, QString::fromUtf8(c.mensagem));
    }
}

TEST_F(SocContResp, QuickAddFromACompanyFieldRegistersThePerson)
{
    QLineEdit codigo(QStringLiteral("0042")), nome, id;
    mensagens().responder(mbYes);  // "Sócio, contador ou responsável não cadastrado, deseja cadastrar ?"
    bool achou = false;
    comModal(
        [&] {
            achou = ConsultaSocContResp({&codigo, &nome, &id}, {QStringLiteral("CODIGO"), QStringLiteral("NOME"),
                                                                QStringLiteral("ID")},
                                        false, 3, pvVerifica, nullptr, &CadastroAuxiliarSocContResp);
        },
        [&](QWidget* w) {
            auto* f = qobject_cast<TfrmSocContRespCad*>(w);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->dbedtCodigo->fieldText(), QStringLiteral("0042"));
            EXPECT_GT(f->dbcboLogradouro->count(), 0);
            digita(f->dbedtNome, QStringLiteral("NOVO RESPONSAVEL"));
            escolheTipo(f, 1);
            digita(f->dbedtNumDoc, QStringLiteral("115830024985"));
            f->dbedtNumDocExit(f->dbedtRG);
            EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
        });
    EXPECT_TRUE(achou);
    EXPECT_EQ(nome.text(), QStringLiteral("NOVO RESPONSAVEL"));
    EXPECT_GT(id.text().toLongLong(), 0);
}

}  // namespace
