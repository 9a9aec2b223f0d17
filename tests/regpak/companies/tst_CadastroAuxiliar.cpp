// The quick-add hub: a code typed in a lookup that does not exist may be registered at once in
// the form that owns it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <stdexcept>

#include "companies/UnitCadastroAuxiliar.h"
#include "companies/UnitCidadesCad.h"
#include "controls/DBControls.h"
#include "core/GlobalDataModule.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"
#include "support/FormTest.h"

namespace {

const QString PerguntaCidade = QStringLiteral("Cidade não cadastrada, deseja cadastrar?");

// The four edits stand in for the fields of a calling form. Tests type into codigo, run the lookup
// and then read what came back in the others.
class CadastroAuxiliar : public testsupport::FormTest {
protected:
    // A union form's city field: code, name, state and the city's id.
    QLineEdit codigo, nome, uf, id;
    // Paired by position with the controls handed over in consultaCidade: codigo with CODIGO, nome
    // with NOME, uf with UF, id with ID. Reordering one list without the other would put values in
    // the wrong fields.
    const QStringList colunas{QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("UF"), QStringLiteral("ID")};

    // The callback passed here is what lets an unknown code lead to registration. The result is
    // true when the city is there in the end, including when it was registered on the way.
    bool consultaCidade()
    {
        return ConsultaCidade({&codigo, &nome, &uf, &id}, colunas, false, 1, pvVerifica, nullptr, &CadastroAuxiliarCidade);
    }

    int cidades(const QString& c)
    {
        return conta(QStringLiteral("SELECT COUNT(*) FROM GE_CIDADES WHERE CODIGO = :C"), {{QStringLiteral("C"), c}});
    }

    static void escolheUF(TfrmCidadesCad* f, const QString& sigla)
    {
        const int i = f->dbcboUF->findText(sigla);
        ASSERT_GE(i, 0);
        f->dbcboUF->setCurrentIndex(i);
        // Qt emits activated for a choice made by the user and not for setCurrentIndex, so it is
        // emitted by hand for handlers that listen to it.
        emit f->dbcboUF->activated(i);
    }

    // topLevelWidgets also returns hidden windows, so a form that was closed but not deleted is
    // still found. That makes a false result evidence that the form was freed.
    static bool algumaJanela(const char* classe)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits(classe))
                return true;
        return false;
    }
};

// No reply is queued, unlike the mbNo further down, so the test relies on the question being taken
// as Yes by default. After the save, name, state and id have to come back from the new row into
// the caller's fields.
TEST_F(CadastroAuxiliar, UnknownCityAnsweredYesAndSavedIsFoundWithItsNameStateAndId)
{
    codigo.setText(QStringLiteral("9900777"));
    bool achado = false;
    comModal([&] { achado = consultaCidade(); },
             [&](QWidget* w) {
                 auto* f = qobject_cast<TfrmCidadesCad*>(w);
                 ASSERT_NE(f, nullptr);
                 EXPECT_TRUE(f->emInclusao());
                 EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("9900777"));
                 f->dbedtNome->setFocus();
                 QTest::keyClicks(f->dbedtNome, QStringLiteral("CIDADE NOVA"));
                 escolheUF(f, QStringLiteral("SP"));
                 f->bbtnOk->click();
             });

    EXPECT_TRUE(achado);
    // Comparing the whole list shows that the question was asked once and that saving raised no
    // further message.
    EXPECT_EQ(mensagens().textos(), QStringList{PerguntaCidade});
    EXPECT_EQ(cidades(QStringLiteral("9900777")), 1);
    EXPECT_EQ(codigo.text(), QStringLiteral("9900777"));
    EXPECT_EQ(nome.text(), QStringLiteral("CIDADE NOVA"));
    EXPECT_EQ(uf.text(), QStringLiteral("SP"));
    EXPECT_EQ(id.text().toLongLong(),
              valor(QStringLiteral("SELECT ID FROM GE_CIDADES WHERE CODIGO = '9900777'")).toLongLong());
    EXPECT_FALSE(algumaJanela("TfrmCidadesCad"));  // freed
}

TEST_F(CadastroAuxiliar, CancelledInTheCityFormGivesFalseAndKeepsTheTypedCode)
{
    codigo.setText(QStringLiteral("9900778"));
    // Starts as true so that the false expected below has to come from the lookup.
    bool achado = true;
    comModal([&] { achado = consultaCidade(); },
             [&](QWidget* w) { qobject_cast<TfrmCidadesCad*>(w)->bbtnCancela->click(); });

    EXPECT_FALSE(achado);
    // Just the first message is compared, since cancelling may ask something of its own. value(0)
    // gives an empty string on an empty list, so a missing question fails the check without a
    // crash.
    EXPECT_EQ(mensagens().textos().value(0), PerguntaCidade);
    EXPECT_EQ(codigo.text(), QStringLiteral("9900778"));
    EXPECT_TRUE(nome.text().isEmpty());
    EXPECT_EQ(cidades(QStringLiteral("9900778")), 0);
}

TEST_F(CadastroAuxiliar, AnsweredNoAsksNothingMoreAndOpensNothing)
{
    codigo.setText(QStringLiteral("9900779"));
    mensagens().responder(mbNo);
    EXPECT_FALSE(consultaCidade());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, PerguntaCidade);
    EXPECT_EQ(mensagens().mostradas()[0].icon, TMsgIcone::Pergunta);
    EXPECT_EQ(mensagens().mostradas()[0].buttons, mbYes | mbNo);
    EXPECT_FALSE(algumaJanela("TfrmCidadesCad"));
    EXPECT_EQ(codigo.text(), QStringLiteral("9900779"));
}

TEST_F(CadastroAuxiliar, EveryCallbackIsExportedUnderItsName)
{
    const QStringList nomes{
        "CadastroAuxiliarCidade", "CadastroAuxiliarCargos", "CadastroEmpresaValeTransp",
        "CadastroAuxiliarEventos", "CadastroAuxiliarEstados", "CadastroAuxiliarAgencias",
        "CadastroAuxiliarFPAS", "CadastroAuxiliarHorarios", "CadastroAuxiliarSocContResp",
        "CadastroAuxiliarConfiguracaoPensao", "CadastroAuxiliarDependentes", "CadastroAuxiliarCentroCusto",
        "CadastroAuxiliarPerimetro", "CadastroAuxiliarSindicatoFuncionario", "CadastroAuxiliarSindicatoPatronal",
        "CadastroAuxiliarGruposFixos", "CadastroAuxiliarMotivoReajuste", "CadastroAuxiliarRescisao",
    };
    // The sizes must agree, so a callback added to the table without its name in this list fails
    // here, and so does a name listed without a row.
    ASSERT_EQ(LinhasCadastroAuxiliar().size(), size_t(nomes.size()));
    for (const QString& n : nomes) {
        SCOPED_TRACE(n.toStdString());
        EXPECT_NE(BuscaCadastroAuxiliar(n), nullptr);
        EXPECT_NE(LinhaCadastroAuxiliar(n), nullptr);
    }
    // The loop shows that the names lead to something; this shows that one of them leads to the
    // right function.
    EXPECT_EQ(BuscaCadastroAuxiliar(QStringLiteral("CadastroAuxiliarCidade")), &CadastroAuxiliarCidade);
}

TEST_F(CadastroAuxiliar, ACallbackWhoseFormIsNotBuiltYetOffersNothing)
{
    codigo.setText(QStringLiteral("0001"));
    for (const auto& linha : LinhasCadastroAuxiliar()) {
        // Rows whose form is registered would really open it, so they are skipped. The others must
        // answer false without asking, which the empty message list after the loop confirms.
        if (IsClassRegistered(linha.classe))
            continue;
        SCOPED_TRACE(linha.nome.toStdString());
        TFuncCadastroAuxiliar cb = BuscaCadastroAuxiliar(linha.nome);
        ASSERT_NE(cb, nullptr);
        EXPECT_FALSE(cb(GlobalDataModule.IBGeral, {QStringLiteral("CODIGO")}, {QStringLiteral("CODIGO")}, {&codigo}));
    }
    EXPECT_TRUE(mensagens().mostradas().empty());
}

TEST_F(CadastroAuxiliar, DependantsAreOfferedOnlyWhileTheEmployeeFormIsOpen)
{
    // The row is copied, so the shared table stays as it was. Its class is replaced by one
    // registered below, which means the refusal cannot be put down to an unregistered form and has
    // to come from the closed employee form.
    TLinhaCadastroAuxiliar linha = *LinhaCadastroAuxiliar(QStringLiteral("CadastroAuxiliarDependentes"));
    linha.classe = QStringLiteral("TfrmTesteDependentesDlg");
    RegisterClass(linha.classe, QStringLiteral("tests"), QStringLiteral("Teste"), TGrupoFormulario::Empresas,
                  [](QWidget* parent) -> QWidget* { return new QDialog(parent); });
    codigo.setText(QStringLiteral("01"));
    EXPECT_EQ(FormularioFuncionarioAberto(), nullptr);
    EXPECT_FALSE(ExecutaCadastroAuxiliar(linha, db(), {QStringLiteral("CODIGO")}, {QStringLiteral("CODIGO")}, {&codigo}));
    EXPECT_TRUE(mensagens().mostradas().empty());
    // The registry outlives the test, so the temporary class is taken out again.
    UnRegisterClass(linha.classe);
}

// A branch form as the hub sees it: the bank, its name, the branch code, its digit and the bank id.
class FormAgencias : public TfrmPadraoCad {
public:
    FormAgencias()
    {
        // The hub does not know this class, so the object names are what ties its values to these
        // edits. They have to match the names used by the branch row of the table.
        for (const char* nome : {"cbEdtBnc", "edtBancoDesc", "dbedtCodAg", "edtDV", "EditID_banco"}) {
            auto* e = new QLineEdit(pnlCampos);
            e->setObjectName(QString::fromLatin1(nome));
        }
    }
    // Gives null when no child has that name, so callers must use one of the names set in the
    // constructor.
    QLineEdit* edit(const char* nome) { return findChild<QLineEdit*>(QString::fromLatin1(nome)); }
};

TEST_F(CadastroAuxiliar, ABranchTypedWithItsDigitIsSplitForTheFormAndJoinedOnTheWayBack)
{
    TLinhaCadastroAuxiliar linha = *LinhaCadastroAuxiliar(QStringLiteral("CadastroAuxiliarAgencias"));
    linha.classe = QStringLiteral("TfrmTesteAgenciasCad");
    linha.sql = QStringLiteral("SELECT CODIGO, NOME FROM GE_CIDADES");  // the form's record is not the point here
    RegisterClass(linha.classe, QStringLiteral("tests"), QStringLiteral("Teste"), TGrupoFormulario::Empresas,
                  [](QWidget*) -> QWidget* { return new FormAgencias; });

    const QStringList colunasAgencia{QStringLiteral("CODIGO_BANCO"), QStringLiteral("BANCO"), QStringLiteral("CODIGO"),
                                     QStringLiteral("DESCRICAO"),   QStringLiteral("ID_BANCO"), QStringLiteral("ID")};
    // The columns handed to the form are fewer than the caller's: description and branch id are
    // left out, as they do not exist before the branch is registered.
    const QStringList colunasCadastro{QStringLiteral("CODIGO_BANCO"), QStringLiteral("BANCO"), QStringLiteral("CODIGO"),
                                      QStringLiteral("ID_BANCO")};
    QLineEdit banco, nomeBanco, agencia, descricao, idBanco, idAgencia;
    banco.setText(QStringLiteral("237"));
    nomeBanco.setText(QStringLiteral("BRADESCO"));
    agencia.setText(QStringLiteral("12345"));
    idBanco.setText(QStringLiteral("99"));

    QStringList recebidos;
    bool salvo = false;
    comModal(
        [&] {
            salvo = ExecutaCadastroAuxiliar(linha, db(), colunasAgencia, colunasCadastro,
                                            {&banco, &nomeBanco, &agencia, &descricao, &idBanco, &idAgencia});
        },
        [&](QWidget* w) {
            // dynamic_cast is used because FormAgencias does not declare Q_OBJECT, which
            // qobject_cast requires.
            auto* f = dynamic_cast<FormAgencias*>(w);
            ASSERT_NE(f, nullptr);
            for (const char* n : {"cbEdtBnc", "edtBancoDesc", "dbedtCodAg", "edtDV", "EditID_banco"})
                recebidos << f->edit(n)->text();
            f->edit("edtDV")->setText(QStringLiteral("6"));          // the user corrects the digit
            f->edit("EditID_banco")->setText(QStringLiteral("100"));  // never written back
            // Accepting stands for a successful save; no branch row is written in this test.
            f->accept();
        });

    EXPECT_TRUE(salvo);
    // The last character of 12345 went to the digit field and the rest to the code. With the digit
    // changed to 6, 1234 and 6 join into 12346 on the way back, while the caller's bank id stays
    // 99.
    EXPECT_EQ(recebidos, (QStringList{"237", "BRADESCO", "1234", "5", "99"}));
    EXPECT_EQ(agencia.text(), QStringLiteral("12346"));
    EXPECT_EQ(banco.text(), QStringLiteral("237"));
    EXPECT_EQ(idBanco.text(), QStringLiteral("99"));
    UnRegisterClass(linha.classe);
}

// A form whose defaults for a new record fail.
QPointer<QWidget> formFalha;
class FormFalha : public TfrmPadraoCad {
public:
    FormFalha()
    {
        auto* e = new vcl::DBComboEdit(pnlCampos);
        e->setObjectName(QStringLiteral("dbedtCodigo"));
        // Recorded in the constructor because the hub creates the form and does not hand it out
        // before the failure.
        formFalha = this;
    }

protected:
    // Fails while the new record is being prepared, after the form exists but before a user could
    // work in it.
    void tabAfterInsert() override { throw std::runtime_error("falha ao preparar o registro"); }
};

TEST_F(CadastroAuxiliar, AFormThatThrowsIsFreedTheErrorShownAndTheAnswerIsFalse)
{
    TLinhaCadastroAuxiliar linha = *LinhaCadastroAuxiliar(QStringLiteral("CadastroAuxiliarCidade"));
    linha.classe = QStringLiteral("TfrmTesteFalhaCad");
    RegisterClass(linha.classe, QStringLiteral("tests"), QStringLiteral("Teste"), TGrupoFormulario::Empresas,
                  [](QWidget*) -> QWidget* { return new FormFalha; });
    codigo.setText(QStringLiteral("9900780"));

    // Called without comModal, as the form fails before it can be driven. The exception must be
    // caught inside the call, or it would end the test here.
    EXPECT_FALSE(ExecutaCadastroAuxiliar(linha, db(), colunas, {QStringLiteral("CODIGO")}, {&codigo, &nome, &uf, &id}));
    EXPECT_TRUE(formFalha.isNull());
    ASSERT_EQ(mensagens().mostradas().size(), 2u);
    EXPECT_EQ(mensagens().mostradas()[0].text, PerguntaCidade);
    EXPECT_EQ(mensagens().mostradas()[1].caption, QStringLiteral("Erro"));
    // The text comes from FormFalha itself, so it also proves that the form was created; otherwise
    // the null pointer above could mean that it never existed.
    EXPECT_TRUE(mensagens().mostradas()[1].text.contains(QStringLiteral("falha ao preparar o registro")));
    UnRegisterClass(linha.classe);
}

}  // namespace
