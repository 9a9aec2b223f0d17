// Bank branches: the list and edit form, the branch lookup and its quick-add, driven as a user
// drives them.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "companies/UnitAgenciasCad.h"
#include "companies/UnitAgenciasCon.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/DBControls.h"
#include "controls/LookupComboBox.h"
#include "lookups/UnitConsultas.h"
#include "support/FormTest.h"

namespace {

// Two tests compare the shown text with this by equality, so accents and wording have to match the
// form's message exactly.
const QString JaCadastrada = QStringLiteral("Agência e Banco já cadastrados");

// insereAgencia and agencias go straight to the database, while preenche and alteraPelaLista go
// through the forms, so rows can be prepared and checked without relying on the form under test.
// Banks are named by their code and must already be in GE_BANCOS; nothing here inserts them.
class Agencias : public testsupport::FormTest {
protected:
    // The code is compared as stored, so callers pass "001" and not "1". A result that cannot be
    // read as a number becomes 0 here and raises no failure at this point.
    qint64 idBanco(const char* codigo)
    {
        return valor(QStringLiteral("select ID from GE_BANCOS where CODIGO = :C"), {{QStringLiteral("C"), QString::fromLatin1(codigo)}})
            .toLongLong();
    }

    // The code is the stored form, number and check character in one string such as 1234X, and it
    // goes in without the form's zero filling or duplicate check. The address is fixed, and the
    // revert test reads it back. Without a city the subselect finds no matching code and gives
    // null, so the branch has no city.
    void insereAgencia(const char* banco, const char* codigo, const char* descricao, const char* cidade = nullptr)
    {
        executa(QStringLiteral("insert into GE_AGENCIAS (CODIGO, DESCRICAO, ENDERECO, ID_BANCO, ID_CIDADE) "
                               "values (:C, :D, 'RUA DAS FLORES 10', :B, "
                               "(select ID from GE_CIDADES where CODIGO = :CID))"),
                {{QStringLiteral("C"), QString::fromLatin1(codigo)},
                 {QStringLiteral("D"), QString::fromLatin1(descricao)},
                 {QStringLiteral("B"), idBanco(banco)},
                 {QStringLiteral("CID"), QString::fromLatin1(cidade ? cidade : "")}});
    }

    // Counting, instead of looking for a row, lets a result of 1 show both that the branch was
    // stored and that it was not stored twice.
    int agencias(const char* banco, const char* codigo)
    {
        return conta(QStringLiteral("select count(*) from GE_AGENCIAS where ID_BANCO = :B and CODIGO = :C"),
                     {{QStringLiteral("B"), idBanco(banco)}, {QStringLiteral("C"), QString::fromLatin1(codigo)}});
    }

    // A new branch typed into the edit form: bank, number, check character, description.
    void preenche(TfrmAgenciasCad* f, const char* banco, const char* numero, const char* dv, const char* descricao)
    {
        // The fields are filled in the order a user tabs through them. The exit handlers are
        // called by hand with the control that comes next, so the bank is settled before the
        // number and the number before its check character.
        digita(f->cbEdtBnc, QString::fromLatin1(banco));
        f->cbEdtBncExit(f->dbedtCodAg);
        digita(f->dbedtCodAg, QString::fromLatin1(numero));
        f->codigoAgenciaExit(f->edtDV);
        digita(f->edtDV, QString::fromLatin1(dv));
        f->codigoAgenciaExit(f->dbedtDescricao);
        digita(f->dbedtDescricao, QString::fromLatin1(descricao));
    }

    // Opens the edit form from the list on the branch of that bank and code.
    void alteraPelaLista(const char* banco, const char* codigo, const std::function<void(TfrmAgenciasCad*)>& drive)
    {
        // A failed ASSERT leaves just this helper, not the test that called it, so the checks
        // after the call still run.
        auto* lista = abre<TfrmAgenciasCon>(QStringLiteral("TfrmAgenciasCon"));
        ASSERT_NE(lista, nullptr);
        bool achou = false;
        // The loop leaves the list's dataset on the wanted record, which is how mnuAlterarClick,
        // called without arguments, knows what to open. The bank is compared too because the same
        // code may exist in several banks.
        for (lista->tab.first(); !lista->tab.eof(); lista->tab.next())
            if (lista->tab.fieldByName(QStringLiteral("CODIGO")).asString().trimmed() == QString::fromLatin1(codigo)
                && lista->tab.fieldByName(QStringLiteral("ID_BANCO")).value().toLongLong() == idBanco(banco)) {
                achou = true;
                break;
            }
        ASSERT_TRUE(achou) << codigo;
        comModal([&] { lista->mnuAlterarClick(); },
                 [&](QWidget* w) {
                     auto* f = qobject_cast<TfrmAgenciasCad*>(w);
                     ASSERT_NE(f, nullptr);
                     drive(f);
                     // A refused OK, or a drive that never pressed OK, leaves the form open, and
                     // it has to be closed for the modal call to end. The Yes is queued first
                     // because a question about discarding changes would appear during the cancel
                     // itself.
                     if (f->isVisible()) {
                         mensagens().responder(mbYes);
                         f->bbtnCancelaClick();
                     }
                 });
    }
};

// Follows one branch both ways: 1234 and x are typed apart, the row holds the single code 1234X,
// and reopening it from the list gives back 1234 and X. The lower-case x has to be X in the
// control before OK is pressed.
TEST_F(Agencias, BranchWithItsCheckCharacterIsStoredTogetherAndSplitWhenReopened)
{
    auto* f = abre<TfrmAgenciasCad>(QStringLiteral("TfrmAgenciasCad"));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->emInclusao());
    preenche(f, "1", "1234", "x", "CENTRO");
    EXPECT_EQ(f->cbEdtBnc->fieldText(), QStringLiteral("001"));
    EXPECT_FALSE(f->edtBancoDesc->text().isEmpty());
    EXPECT_EQ(f->edtDV->text(), QStringLiteral("X"));

    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    EXPECT_EQ(agencias("001", "1234X"), 1);
    EXPECT_GT(valor(QStringLiteral("select ID from GE_AGENCIAS where CODIGO = '1234X'")).toLongLong(), 0);
    // Continuous entry: the next branch starts empty, from its bank.
    EXPECT_TRUE(f->emInclusao());
    EXPECT_TRUE(f->dbedtCodAg->fieldText().isEmpty());
    EXPECT_TRUE(f->edtDV->text().isEmpty());
    EXPECT_TRUE(f->cbEdtBnc->fieldText().isEmpty());

    alteraPelaLista("001", "1234X", [&](TfrmAgenciasCad* g) {
        EXPECT_EQ(g->dbedtCodAg->fieldText(), QStringLiteral("1234"));
        EXPECT_EQ(g->edtDV->text(), QStringLiteral("X"));
        EXPECT_EQ(g->cbEdtBnc->fieldText(), QStringLiteral("001"));
        EXPECT_FALSE(g->cbEdtBnc->isEnabled());  // a branch never moves to another bank
        EXPECT_EQ(g->dbedtDescricao->text(), QStringLiteral("CENTRO"));
    });
}

// The number is filled to four digits on its own, before the check character is added: 12 becomes
// 0012, and with 7 the row holds 00127. Joining first would give 127, and the number could no
// longer be told from its check character by position.
TEST_F(Agencias, ANumberTypedShortIsZeroFilled)
{
    auto* f = abre<TfrmAgenciasCad>(QStringLiteral("TfrmAgenciasCad"));
    preenche(f, "237", "12", "7", "VILA");
    EXPECT_EQ(f->dbedtCodAg->fieldText(), QStringLiteral("0012"));
    ASSERT_TRUE(f->bbtnOkClick());
    EXPECT_EQ(agencias("237", "00127"), 1);
}

// What must be unique is the pair of bank and code. With 001/1234X stored, 237/1234X goes in and a
// second 001/1234X does not.
TEST_F(Agencias, SameCodeIsAcceptedInAnotherBankAndRefusedInTheSameBank)
{
    insereAgencia("001", "1234X", "CENTRO");
    auto* f = abre<TfrmAgenciasCad>(QStringLiteral("TfrmAgenciasCad"));

    preenche(f, "237", "1234", "X", "OUTRO BANCO");
    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    EXPECT_EQ(agencias("237", "1234X"), 1);
    // Nothing has been shown up to here, so the single message counted after the second OK can
    // come from that refusal alone.
    EXPECT_TRUE(mensagens().mostradas().empty());

    // The same form serves again, since a successful OK leaves it empty and ready for another
    // branch.
    preenche(f, "001", "1234", "X", "REPETIDA");
    EXPECT_FALSE(f->bbtnOkClick());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, JaCadastrada);
    EXPECT_EQ(mensagens().mostradas()[0].icon, TMsgIcone::Aviso);
    // For a new branch the focus goes back to the bank. A stored branch has its bank locked, and
    // there the focus goes to the check character instead.
    EXPECT_EQ(f->focusWidget(), f->cbEdtBnc);
    // The count by code catches a second row, and the count by description below catches the
    // existing row being overwritten.
    EXPECT_EQ(agencias("001", "1234X"), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_AGENCIAS where DESCRICAO = 'REPETIDA'")), 0);
}

// The refusal of the code has to undo the other edits as well. Description, address and city are
// changed along with it, so a revert limited to the code would fail here.
TEST_F(Agencias, StoredBranchChangedToTheCodeOfAnotherBranchOfItsBankIsRevertedWhole)
{
    insereAgencia("001", "1234X", "CENTRO");
    insereAgencia("001", "56781", "BAIRRO", "3550308");

    alteraPelaLista("001", "56781", [&](TfrmAgenciasCad* f) {
        EXPECT_TRUE(f->lblCidade->text().startsWith(QStringLiteral("SÃO PAULO - SP")));
        digita(f->dbedtCodAg, QStringLiteral("1234"));
        digita(f->edtDV, QStringLiteral("X"));
        digita(f->dbedtDescricao, QStringLiteral("TROCADA"));
        digita(f->dbedtEndereco, QStringLiteral("OUTRA RUA"));
        // The replacement city differs from the stored 3550308, and its exit handler runs before
        // OK, so the city too has really been changed when the revert happens.
        f->cbEdtCidade->setFieldText(QStringLiteral("3304557"));
        f->cbEdtCidadeExit(f->bbtnOk);

        EXPECT_FALSE(f->bbtnOkClick());
        ASSERT_EQ(mensagens().mostradas().size(), 1u);
        EXPECT_EQ(mensagens().mostradas()[0].text, JaCadastrada);
        EXPECT_EQ(f->dbedtCodAg->fieldText(), QStringLiteral("5678"));
        EXPECT_EQ(f->edtDV->text(), QStringLiteral("1"));
        EXPECT_EQ(f->dbedtDescricao->text(), QStringLiteral("BAIRRO"));
        EXPECT_EQ(f->dbedtEndereco->text(), QStringLiteral("RUA DAS FLORES 10"));
        EXPECT_EQ(f->cbEdtCidade->fieldText(), QStringLiteral("3550308"));
        // The controls show the two halves while the dataset field holds the joined code, so both
        // are checked; restoring one does not prove the other.
        EXPECT_EQ(f->tab.fieldByName(QStringLiteral("CODIGO")).asString().trimmed(), QStringLiteral("56781"));
        EXPECT_EQ(f->focusWidget(), f->edtDV);
    });
    // Read after the form has closed. Code, description and city are conditions of one query, so a
    // change to one of them that reached the database makes the count 0.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_AGENCIAS a join GE_CIDADES c on c.ID = a.ID_CIDADE "
                                   "where a.CODIGO = '56781' and a.DESCRICAO = 'BAIRRO' and c.CODIGO = '3550308'")),
              1);
    EXPECT_EQ(agencias("001", "1234X"), 1);
}

TEST_F(Agencias, StoredBranchMayChangeItsOwnCode)
{
    insereAgencia("001", "56781", "BAIRRO");
    // The id is read beforehand because the code is what changes. Finding 56782 under the same id
    // shows that the stored row was updated in place.
    const qint64 id = valor(QStringLiteral("select ID from GE_AGENCIAS where CODIGO = '56781'")).toLongLong();
    alteraPelaLista("001", "56781", [&](TfrmAgenciasCad* f) {
        digita(f->edtDV, QStringLiteral("2"));
        EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    });
    EXPECT_EQ(valor(QStringLiteral("select CODIGO from GE_AGENCIAS where ID = :ID"), {{QStringLiteral("ID"), id}}).toString(),
              QStringLiteral("56782"));
}

TEST_F(Agencias, ZeroBranchWithZeroCheckCharacterIsRefusedOnLeaving)
{
    struct Caso {
        const char* numero;
        const char* dv;
        bool recusado;
    };
    // Refusal needs both parts to be zero, whether the number is typed in full or as a single 0. A
    // zero number with check character 1, or 0001 with check character 0, passes.
    const std::vector<Caso> casos = {{"0000", "0", true}, {"0", "0", true}, {"0000", "1", false}, {"0001", "0", false}};
    auto* f = abre<TfrmAgenciasCad>(QStringLiteral("TfrmAgenciasCad"));
    digita(f->cbEdtBnc, QStringLiteral("001"));
    f->cbEdtBncExit(f->dbedtCodAg);
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.numero) + "-" + c.dv);
        mensagens().limpar();
        // The previous case's check character is removed before the new number is typed. A
        // leftover 0 beside a zero number could raise the message too early and spoil the count of
        // one.
        f->edtDV->clear();
        digita(f->dbedtCodAg, QString::fromLatin1(c.numero));
        digita(f->edtDV, QString::fromLatin1(c.dv));
        f->dbedtDescricao->setFocus();  // leaving the check character checks the code
        if (c.recusado) {
            ASSERT_EQ(mensagens().mostradas().size(), 1u);
            EXPECT_EQ(mensagens().mostradas()[0].text, QStringLiteral("Código agência inválido!"));
            EXPECT_EQ(f->focusWidget(), f->dbedtCodAg);
        } else {
            EXPECT_TRUE(mensagens().mostradas().empty());
        }
    }
    // Nor can OK store it when the field was never left.
    mensagens().limpar();
    // OK is called directly, with no click to take the focus off the check character first, so the
    // handler has to check the code itself.
    digita(f->dbedtCodAg, QStringLiteral("0000"));
    digita(f->edtDV, QStringLiteral("0"));
    EXPECT_FALSE(f->bbtnOkClick());
    // The accepted cases above were left without pressing OK, so the table must still be empty.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_AGENCIAS")), 0);
}

TEST_F(Agencias, OkWithoutBankAndBranchListsBoth)
{
    auto* f = abre<TfrmAgenciasCad>(QStringLiteral("TfrmAgenciasCad"));
    EXPECT_FALSE(f->bbtnOkClick());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    // Both names are looked for in one message because the form gathers the missing fields instead
    // of stopping at the first.
    EXPECT_TRUE(mensagens().mostradas()[0].text.contains(QStringLiteral("Banco.")));
    EXPECT_TRUE(mensagens().mostradas()[0].text.contains(QStringLiteral("Agência.")));

    // F2 on the branch without a bank asks for the bank and opens no list.
    mensagens().limpar();
    f->dbedtCodAgButtonClick();
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, QStringLiteral("Informe o banco."));
    EXPECT_EQ(f->focusWidget(), f->cbEdtBnc);
}

// One mouse click on OK while a field is still being edited: its refusal shows once, nothing is stored.
TEST_F(Agencias, OneMouseClickOnOkShowsEachRefusingMessageOnce)
{
    // This row is what makes the "same bank and branch" case a duplicate; the other cases do not
    // depend on it.
    insereAgencia("001", "1234X", "CENTRO");
    struct Caso {
        const char* nome;
        const char* banco;
        const char* numero;
        const char* dv;
        const char* mensagem;  // the whole text, or a part of the list of missing fields
    };
    const std::vector<Caso> casos = {
        {"zero branch", "001", "0000", "0", "Código agência inválido!"},
        {"same bank and branch", "001", "1234", "X", "Agência e Banco já cadastrados"},
        {"no branch", "001", "", "", "Agência."},
        {"nothing typed", "", "", "", "Banco."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new form for each case keeps one case's fields and focus out of the next. It is hidden
        // again at the end of the pass.
        auto* f = abre<TfrmAgenciasCad>(QStringLiteral("TfrmAgenciasCad"));
        if (*c.banco) {
            digita(f->cbEdtBnc, QString::fromLatin1(c.banco));
            f->cbEdtBncExit(f->dbedtCodAg);
        }
        // The description comes before the number so that the check character, when there is one,
        // is the field still being edited at the click. NOVA also marks the row that the count
        // below would find if something were stored.
        digita(f->dbedtDescricao, QStringLiteral("NOVA"));
        if (*c.numero) {
            digita(f->dbedtCodAg, QString::fromLatin1(c.numero));
            digita(f->edtDV, QString::fromLatin1(c.dv));  // left being edited
        }
        mensagens().limpar();
        // A real click can first take the focus from the edited field, which runs its leaving
        // check, and then fire OK, which checks again. The same value could be refused twice, yet
        // one message must appear. Calling bbtnOkClick directly would skip the first half.
        QTest::mouseClick(f->bbtnOk, Qt::LeftButton);
        ASSERT_EQ(mensagens().mostradas().size(), 1u) << qPrintable(mensagens().textos().join('|'));
        EXPECT_TRUE(mensagens().mostradas()[0].text.contains(QString::fromUtf8(c.mensagem)))
            << qPrintable(mensagens().mostradas()[0].text);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_AGENCIAS where DESCRICAO = 'NOVA'")), 0);
        f->hide();
    }
}

// An unknown 12345 typed in the lookup leads to the question, then to the edit form with 1234 and
// 5 apart. After the save the lookup fills its own controls with the whole code, the description
// and the new id.
TEST_F(Agencias, QuickAddSplitsTheTypedBranchAndGivesItBackWhole)
{
    QLineEdit banco(QStringLiteral("001")), nomeBanco, agencia(QStringLiteral("12345")), descricao, idBancoEdit, id;
    idBancoEdit.setText(QString::number(idBanco("001")));
    const QStringList colunas{QStringLiteral("CODIGO_BANCO"), QStringLiteral("BANCO"), QStringLiteral("CODIGO"),
                              QStringLiteral("DESCRICAO"),    QStringLiteral("ID_BANCO"), QStringLiteral("ID")};
    // The answer has to be queued before the lookup starts, because the question comes up inside
    // that call and before the form opens.
    mensagens().responder(mbYes);  // "Agência não cadastrada, deseja cadastrar ?"
    bool achou = false;
    comModal(
        [&] {
            // The lookup takes the typed branch (first column) from the control of CODIGO.
            achou = ConsultaAgencias({&agencia, &banco, &nomeBanco, &descricao, &idBancoEdit, &id},
                                     {QStringLiteral("CODIGO"), QStringLiteral("CODIGO_BANCO"), QStringLiteral("BANCO"),
                                      QStringLiteral("DESCRICAO"), QStringLiteral("ID_BANCO"), QStringLiteral("ID")},
                                     false, 3, pvVerifica, nullptr, &CadastroAuxiliarAgencias,
                                     FiltroAgenciasDoBanco(idBanco("001")));
        },
        [&](QWidget* w) {
            auto* f = qobject_cast<TfrmAgenciasCad*>(w);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->cbEdtBnc->fieldText(), QStringLiteral("001"));
            EXPECT_EQ(f->dbedtCodAg->fieldText(), QStringLiteral("1234"));
            EXPECT_EQ(f->edtDV->text(), QStringLiteral("5"));
            // Bank, number and check character came from the lookup and are locked, so the branch
            // saved is the one the lookup asked for.
            EXPECT_FALSE(f->cbEdtBnc->isEnabled());
            EXPECT_FALSE(f->dbedtCodAg->isEnabled());
            EXPECT_FALSE(f->edtDV->isEnabled());
            digita(f->dbedtDescricao, QStringLiteral("NOVA"));
            EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
        });
    Q_UNUSED(colunas);
    EXPECT_TRUE(achou);
    EXPECT_EQ(agencia.text(), QStringLiteral("12345"));
    EXPECT_EQ(descricao.text(), QStringLiteral("NOVA"));
    EXPECT_EQ(agencias("001", "12345"), 1);
    EXPECT_EQ(id.text().toLongLong(),
              valor(QStringLiteral("select ID from GE_AGENCIAS where CODIGO = '12345'")).toLongLong());
    // Two failed reads would both give 0 and pass the comparison above, so the id is also required
    // to be positive.
    EXPECT_GT(id.text().toLongLong(), 0);
}

TEST_F(Agencias, ReportFiltersByBankWithTheCodeBound)
{
    // Both banks get the same code, so the bank filter alone can separate them in the report; the
    // descriptions tell which one was printed.
    insereAgencia("001", "1234X", "CENTRO BB");
    insereAgencia("237", "1234X", "CENTRO BRADESCO");
    auto* lista = abre<TfrmAgenciasCon>(QStringLiteral("TfrmAgenciasCon"));
    lista->PageControl->setCurrentWidget(lista->shtRelatorio);
    lista->cbCodIni->setFieldText(QStringLiteral("237"));
    const QString texto = imprime(lista, QStringLiteral("agencias"));
    EXPECT_TRUE(semMensagens());
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains(QStringLiteral("CADASTRO DE AGENCIAS")));
    EXPECT_TRUE(texto.contains(QStringLiteral("CENTRO BRADESCO")));
    EXPECT_FALSE(texto.contains(QStringLiteral("CENTRO BB")));

    // Branch range: a final code below the initial one.
    mensagens().limpar();
    // Setting the index is followed by the click handler so that the form switches to the branch
    // range before the range is filled in.
    lista->rgFiltro->setItemIndex(1);
    lista->rgFiltroClick();
    faixa(lista, QStringLiteral("50000"), QStringLiteral("10000"));
    lista->bbtnOkRelClick();
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, QStringLiteral("Agência final deve ser maior ou igual à inicial !"));

    // An initial branch without a final one asks for the final one (not that it is smaller).
    mensagens().limpar();
    // An empty final code would also compare as smaller than 50000, so the missing value has to be
    // checked before the order of the two.
    faixa(lista, QStringLiteral("50000"), QString());
    lista->bbtnOkRelClick();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Informe o código final !")});
}

}  // namespace
