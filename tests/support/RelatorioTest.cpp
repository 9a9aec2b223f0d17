#include "support/RelatorioTest.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QRadioButton>
#include <QTest>

#include "UnitTreeComboEmpresas.h"

#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "db/FbDatabase.h"
#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"
#include "impressao/UnitImpressao.h"
#include "support/ReportText.h"

namespace testsupport {

QStringList RelatorioTest::marca(QWidget* caixa, const QStringList& codigos, Qt::Key tecla)
{
    QStringList listados;
    bool aberto = false;
    comModal(
        [&] {
            caixa->setFocus();
            QTest::keyClick(caixa, tecla);
        },
        [&](QWidget* w) {
            auto* d = qobject_cast<TfrmPadraoSelecaoDlgAux*>(w);
            if (!d)
                return;
            aberto = true;
            for (int i = 0; i < d->grdSelecao->rowCount(); ++i) {
                listados << d->grdSelecao->item(i, 0)->text().trimmed();
                if (codigos.isEmpty() || codigos.contains(listados.back()))
                    d->grdSelecao->item(i, 0)->setCheckState(Qt::Checked);
            }
            QTest::keyClick(d->bbtnOk, Qt::Key_Space);
        });
    EXPECT_TRUE(aberto) << "no selection dialog";
    return listados;
}

void RelatorioTest::SetUp()
{
    FormTest::SetUp();
    SetReportOutputFile(pdf());
}

void RelatorioTest::TearDown()
{
    SetReportOutputFile(QString());
    FormTest::TearDown();
}

void RelatorioTest::escolheEmpresa0001(TfrmPadraoSelecaoEmpFilaCCFunc* f)
{
    EXPECT_TRUE(f->odTreeComboBoxEmpresasFilas->SelecionaCodigo(QStringLiteral("0001")));
    f->odTreeComboBoxEmpresasFilasChange();
}

void RelatorioTest::escolheFila(TfrmPadraoSelecaoEmpFilaCCFunc* f, const QString& numero)
{
    f->rbSelecaoFila->setFocus();
    QTest::keyClick(f->rbSelecaoFila, Qt::Key_Space);
    digita(f->ComboEditSelecaoEmpresaFila, numero);
    tecla(f, Qt::Key_Tab);
}

QString RelatorioTest::nomesPorPagina(const QString& texto, const QStringList& nomes)
{
    QStringList paginas;
    for (const QString& pagina : texto.split(u'\f', Qt::SkipEmptyParts)) {
        QStringList n;
        for (const QString& linha : pagina.split(u'\n'))
            for (const QString& nome : nomes)
                if (linha.contains(nome))
                    n << nome.section(u' ', 0, 0);
        if (!n.isEmpty())
            paginas << n.join(u' ');
    }
    return paginas.join(QStringLiteral(" | "));
}

QString RelatorioTest::linhaDe(const QString& texto, const char* nome)
{
    for (const QString& l : texto.split(u'\n'))
        if (l.contains(QString::fromLatin1(nome)))
            return l.simplified();
    return {};
}

void RelatorioTest::separacaoOrdenaEPedeEmpresa(TfrmPadraoSelecaoEmpFilaCCFunc* f)
{
    escolhe(f->cbSeparaCCusto, QString::fromUtf8("1 - SIM"));
    EXPECT_TRUE(f->cbOrdenarCCusto->isChecked());
    EXPECT_FALSE(f->cbOrdenarCCusto->isEnabled());
    escolhe(f->cbSeparaCCusto, QString::fromUtf8("2 -  NÃO"));
    EXPECT_FALSE(f->cbOrdenarCCusto->isChecked());
    EXPECT_TRUE(f->cbOrdenarCCusto->isEnabled());

    // the form opens on the company in use: with its code emptied, OK asks for one
    f->ComboEditSelecaoEmpresaFila->setFieldText(QString());
    f->ComboEditSelecaoEmpresaFilaExit();
    mensagens().limpar();
    EXPECT_TRUE(imprime(f).isEmpty());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_TRUE(mensagens().mostradas()[0].text.contains(QStringLiteral("Empresa."))) << qPrintable(mensagens().mostradas()[0].text);
}

void RelatorioTest::comValor(const QString& tabela, const QString& coluna, const QString& onde, const QVariant& ruim,
                             const std::function<void()>& faz)
{
    std::vector<std::pair<QVariant, QVariant>> antes;
    {
        vcl::Transaction tr(db());
        vcl::Query q(tr, QStringLiteral("SELECT ID, %1 FROM %2 WHERE %3").arg(coluna, tabela, onde));
        for (q.open(); q.next();)
            antes.emplace_back(q.value(0), q.value(1));
    }
    EXPECT_FALSE(antes.empty()) << qPrintable(tabela) << " " << qPrintable(onde);
    const QString muda = QStringLiteral("UPDATE %1 SET %2 = :V WHERE ID = :ID").arg(tabela, coluna);
    for (const auto& [id, valor] : antes)
        executa(muda, {{QStringLiteral("V"), ruim}, {QStringLiteral("ID"), id}});
    faz();
    for (const auto& [id, valor] : antes)
        executa(muda, {{QStringLiteral("V"), valor}, {QStringLiteral("ID"), id}});
}

QString RelatorioTest::nascimentoFuncionario(const QVariant& funcionario)
{
    const QDate d = valor(QStringLiteral("SELECT P.DATA_NASCIMENTO FROM GE_PESSOAS P JOIN FP_FUNCIONARIO_SADE F ON F.ID_PESSOAS = P.ID"
                                         " WHERE F.ID = :F"),
                          {{QStringLiteral("F"), funcionario}})
                        .toDate();
    return d.isValid() ? QStringLiteral("nascimento ") + d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("sem data de nascimento");
}

QString RelatorioTest::nomeFuncionario(const QVariant& funcionario)
{
    const QVariantMap f{{QStringLiteral("F"), funcionario}};
    return QString::fromUtf8("Funcionário %1 - %2")
        .arg(valor(QStringLiteral("SELECT CODIGO FROM FP_FUNCIONARIO_SADE WHERE ID = :F"), f).toString().trimmed(),
             valor(QStringLiteral("SELECT P.NOME_RED FROM GE_PESSOAS P JOIN FP_FUNCIONARIO_SADE F ON F.ID_PESSOAS = P.ID"
                                  " WHERE F.ID = :F"),
                   f)
                 .toString()
                 .trimmed());
}

void RelatorioTest::arquivoAnterior(const QString& caminho)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("ANTIGO\r\n");
}

QByteArray RelatorioTest::bytesDe(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nenhum)");
}

void RelatorioTest::recusasSobreAnterior(QWidget* form, QWidget* ok, const QString& caminho,
                                         const std::vector<CadastroRuim>& casos)
{
    for (const CadastroRuim& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        arquivoAnterior(caminho);
        comValor(QString::fromLatin1(c.tabela), QString::fromLatin1(c.coluna), c.onde, c.ruim, [&] {
            mensagens().limpar();
            teclaOk(form);
        });
        EXPECT_EQ(mensagens().textos(), QStringList{c.mensagem}) << mensagens().textos().join(u'|').toStdString();
        EXPECT_EQ(bytesDe(caminho), "ANTIGO\r\n");
        EXPECT_TRUE(ok->isEnabled());
    }
}

void RelatorioTest::casosDoCadastro(const QString& caminho, const std::vector<CasoCadastro>& casos, const std::function<void()>& roda,
                                    const std::function<QStringList(const QString&)>& esperadas)
{
    for (const CasoCadastro& c : casos) {
        SCOPED_TRACE(c.nome);
        QByteArray limpo;
        if (c.comoLimpo) {
            arquivoAnterior(caminho);
            mensagens().limpar();
            roda();
            limpo = bytesDe(caminho);
        }
        arquivoAnterior(caminho);
        c.planta();
        mensagens().limpar();
        roda();
        c.desfaz();
        // the refusal names this fault among whatever else the sample holds beside it
        const QStringList textos = mensagens().textos();
        if (c.doCampo) {
            // the refusal of the field is the last word, after whatever the file asked before it
            ASSERT_FALSE(textos.isEmpty());
            EXPECT_TRUE(textos.back().contains(c.falha)) << textos.join(u'|').toStdString();
        } else {
            const QStringList esperado = esperadas(c.falha);
            const QString e = esperado.value(0);
            const qsizetype onde = c.falha.isEmpty() ? -1 : e.indexOf(c.falha);
            const bool naLista = onde >= 0 && textos.size() == 1 && esperado.size() == 1
                                 && textos.front().split(u'\n').contains(c.falha) && textos.front().startsWith(e.left(onde))
                                 && textos.front().endsWith(e.mid(onde + c.falha.size()));
            if (!naLista) {
                EXPECT_EQ(textos, esperado) << textos.join(u'|').toStdString();
            }
        }
        if (c.falha.isEmpty())
            EXPECT_NE(bytesDe(caminho), "ANTIGO\r\n");
        else
            EXPECT_EQ(bytesDe(caminho), "ANTIGO\r\n");
        if (c.comoLimpo) {
            EXPECT_EQ(bytesDe(caminho), limpo);
        }
    }
}

void RelatorioTest::casosDoCadastro(const QString& caminho, const std::vector<CasoCadastro>& casos, QWidget* form,
                                    const QString& sucesso, const QString& depoisDaRecusa)
{
    casosDoCadastro(caminho, casos, [form] { teclaOk(form); }, [&](const QString& falha) {
        return QStringList{falha.isEmpty() ? sucesso : RecusaDoCadastro(falha) + depoisDaRecusa};
    });
}

QString RelatorioTest::ultimaMensagem()
{
    return mensagens().mostradas().empty() ? QString() : mensagens().mostradas().back().text;
}

QString RelatorioTest::pdf() const { return pasta.filePath(QStringLiteral("relatorio.pdf")); }

QStringList RelatorioTest::campo(const char* rotulo) const { return valoresDoCampo(PaginasPdf(pdf()), rotulo); }

QStringList RelatorioTest::pessoas(TfrmPadraoSelecaoEmpFilaCCFunc* f, const QStringList& codigos)
{
    return marca(f->ComboEditSelecaoFuncionario, codigos);
}

QStringList RelatorioTest::centros(TfrmPadraoSelecaoEmpFilaCCFunc* f, const QStringList& codigos)
{
    return marca(f->ComboEditSelecaoCentroCusto, codigos);
}

void RelatorioTest::alterna(QWidget* caixa)
{
    caixa->setFocus();
    QTest::keyClick(caixa, Qt::Key_Space);
}

QString RelatorioTest::imprime(QWidget* f)
{
    QFile::remove(pdf());
    teclaOk(f);
    return pdfText(pdf());
}

}  // namespace testsupport
