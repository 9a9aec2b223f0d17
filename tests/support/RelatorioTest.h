#pragma once
// Fixture of the report forms on the selection base: the sample month's persons and cost centres
// ticked in the form's dialogs as the user ticks them, and OK printing into a PDF of the test's
// folder, read back as text.

#include <QByteArray>
#include <QDate>
#include <QVariant>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <vector>
#include <utility>

#include "support/CadastroForaDaLei.h"
#include "support/FolhaCalculada.h"
#include "support/FormTest.h"

class TfrmPadraoSelecaoEmpFilaCCFunc;

namespace testsupport {

class RelatorioTest : public FormTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A report form opened by its registered name on company "0001" and the month given.
    template <class F>
    F* abreNaEmpresa(const char* nome, QDate mes)
    {
        auto* f = abre<F>(QString::fromLatin1(nome));
        EXPECT_NE(f, nullptr);
        if (f)
            escolheEmpresa(f, mes);
        return f;
    }
    // The form's own reference field takes the date: the month, or the day where the form asks for one.
    template <class F>
    static void escolheEmpresa(F* f, QDate mes)
    {
        f->dtRef->setDate(mes);
        escolheEmpresa0001(f);
    }
    static void escolheEmpresa0001(TfrmPadraoSelecaoEmpFilaCCFunc* f);
    // A listing by code range opened by its registered name, the employee and SADE ranges typed
    // and each code left with Tab, as the clerk does.
    template <class F>
    F* abreComFaixas(const char* nome, const char* funcIni, const char* funcFin, const char* sadeIni, const char* sadeFin)
    {
        auto* f = abre<F>(QString::fromLatin1(nome));
        EXPECT_NE(f, nullptr);
        if (!f)
            return nullptr;
        for (const auto& [edit, texto] : {std::pair{f->cbCodigoFuncIni, funcIni}, std::pair{f->cbCodigoFuncFin, funcFin},
                                          std::pair{f->cbCodigoSADEIni, sadeIni}, std::pair{f->cbCodigoSADEFin, sadeFin}}) {
            digita(edit, QString::fromLatin1(texto));
            tecla(f, Qt::Key_Tab);
        }
        return f;
    }
    // The text of the last message box shown ("" when none was).
    QString ultimaMensagem();
    // The list of that number typed in place of the company, as the clerk does.
    void escolheFila(TfrmPadraoSelecaoEmpFilaCCFunc* f, const QString& numero);
    // F2 on the persons and the rows listed ticked: all, or those of the codes given. The codes the
    // dialog listed.
    QStringList pessoas(TfrmPadraoSelecaoEmpFilaCCFunc* f, const QStringList& codigos = {});
    // The same for the cost centres, by code (an empty code: the persons without cost centre).
    QStringList centros(TfrmPadraoSelecaoEmpFilaCCFunc* f, const QStringList& codigos = {});
    // A check box ticked or unticked with the space bar.
    static void alterna(QWidget* caixa);
    // OK and the report printed ("" when none was).
    QString imprime(QWidget* f);
    // The last print's file.
    QString pdf() const;
    // The amount the last print shows in the box of each occurrence of a label ("" when empty).
    QStringList campo(const char* rotulo) const;
    // The first names of the registry's names in the order a printed text holds them, a page's
    // joined by blanks, the pages by " | ".
    static QString nomesPorPagina(const QString& texto, const QStringList& nomes);
    // The first line of a text that holds the name, blanks squeezed.
    static QString linhaDe(const QString& texto, const char* nome);
    // Separating by cost centre ticks and locks the order by it, not separating frees it unticked;
    // OK with no company chosen asks for one.
    void separacaoOrdenaEPedeEmpresa(TfrmPadraoSelecaoEmpFilaCCFunc* f);

    // The key on the choice's box (F2 by default); the rows whose first column is one of the codes
    // (all when none) ticked. The codes the dialog listed.
    QStringList marca(QWidget* caixa, const QStringList& codigos, Qt::Key tecla = Qt::Key_F2);

    // A registry fault for one run of a file: the column of the rows where onde holds set to ruim,
    // faz run, every row given its own value back.
    void comValor(const QString& tabela, const QString& coluna, const QString& onde, const QVariant& ruim,
                  const std::function<void()>& faz);
    // An insured person as the files' refusals and warnings name him: "Funcionário 00001 - ANA".
    QString nomeFuncionario(const QVariant& funcionario);
    // His birth as a refusal of a shared number tells two persons apart: "nascimento 10/05/1980",
    // "sem data de nascimento".
    QString nascimentoFuncionario(const QVariant& funcionario);
    // The previous file a refused run must leave as it was: "ANTIGO" and CR LF at the path.
    static void arquivoAnterior(const QString& caminho);
    // The file's bytes ("(nenhum)" without the file).
    static QByteArray bytesDe(const QString& caminho);
    // A fault of the registry and the one message OK gives over it.
    struct CadastroRuim {
        const char* tabela;
        const char* coluna;
        QString onde;
        QVariant ruim;
        QString mensagem;
    };
    // OK pressed on the form over each fault (comValor) with a previous file planted at caminho:
    // the case's message alone, the previous file as it was, OK enabled again.
    void recusasSobreAnterior(QWidget* form, QWidget* ok, const QString& caminho, const std::vector<CadastroRuim>& casos);

    // Each case of a table of CadastroForaDaLei.h planted, the file run (roda: OK pressed on the
    // form and its end awaited) over a previous file planted at caminho, the case taken away: the
    // messages are esperadas(falha) (the lawful cases' falha is empty), a refusal's one message
    // naming the fault among those the sample holds beside it (a field's refusal: the one message
    // ending with it); a refusal leaves the previous file as it was, a lawful row writes the file
    // (byte for byte as the clean registry's, for a row that changes nothing the file says).
    void casosDoCadastro(const QString& caminho, const std::vector<CasoCadastro>& casos, const std::function<void()>& roda,
                         const std::function<QStringList(const QString& falha)>& esperadas);
    // The same, OK pressed on the form: a lawful row says sucesso alone, a refused one the refusal
    // of its fault and then depoisDaRecusa.
    void casosDoCadastro(const QString& caminho, const std::vector<CasoCadastro>& casos, QWidget* form, const QString& sucesso,
                         const QString& depoisDaRecusa = {});

    QTemporaryDir pasta;
};

// CARLA's June 2026 split over two cost centres, calculated and stored on a new installation's
// database (junhoDivididoCalculado).
class RelatorioJunhoDividido : public RelatorioTest {
protected:
    TestDatabase::Modelo modeloDoBanco() const override { return TestDatabase::Modelo::NovaInstalacao; }
    void SetUp() override
    {
        RelatorioTest::SetUp();
        ASSERT_EQ(junhoDivididoCalculado(db()), QStringList());
    }
};

}  // namespace testsupport
