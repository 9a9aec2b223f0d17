// The documents printed per insured person through the report manager, opened by their registered
// names over the registry of support/ExperienciaExemplo.h: the inputs' checks, the copies and the
// variables the templates print, read back from the PDF.
#include "support/ExperienciaExemplo.h"
#include "support/RelatorioTest.h"

#include <QDate>
#include <QLabel>
#include <QTest>

#include "UnitTreeComboEmpresas.h"
#include "controls/MaskEdit.h"
#include "forms/UnitGerenciadorRelatorios.h"
#include "personnel/UnitDocumentoFuncionario.h"

using namespace testsupport;

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

// A template of the office's own that prints each row it receives, and a variable.
QByteArray modeloLinhas(const char* variavel)
{
    return QStringLiteral(R"({"name": "Linhas", "pages": [{"name": "Page1", "bands": [
        {"type": "reportTitle", "name": "Titulo", "height": 6, "objects": [
            {"name": "MemoVariavel", "rect": [0, 0, 190, 5], "text": "VARIAVEL <[%1]>"}]},
        {"type": "data", "name": "Linhas", "dataset": "FuncionariosSelecionados", "height": 5, "objects": [
            {"name": "MemoLinha", "rect": [0, 0, 190, 5],
             "text": "LINHA [FuncionariosSelecionados.COD_FUNCIONARIO] <[FuncionariosSelecionados.DATADESLIGAMENTO]>"}]}]}]})")
        .arg(QLatin1String(variavel))
        .toUtf8();
}

class DocumentosFuncionario : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        ids = insereExperienciaExemplo(db());
    }

    // The document opened by its name on company "0001" with the persons of these codes ticked.
    TfrmDocumentoFuncionario* abreDocumento(const char* classe, const QStringList& codigos = {QStringLiteral("00001")})
    {
        auto* f = dynamic_cast<TfrmDocumentoFuncionario*>(abre<QWidget>(QString::fromLatin1(classe)));
        EXPECT_NE(f, nullptr) << classe;
        if (!f)
            return nullptr;
        digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
        tecla(f, Qt::Key_Tab);
        if (!codigos.isEmpty())
            marca(f->ComboEditSelecaoIndividual, codigos);
        return f;
    }
    // The office's template that lists the rows, imported for the class and chosen in the tree.
    static void escolheLinhas(TfrmDocumentoFuncionario* f, const char* variavel)
    {
        const QString classe = QString::fromLatin1(f->metaObject()->className());
        qint64 id = -1;
        for (const TModeloRelatorio& m : TModelosRelatorio::Lista(classe))
            if (m.nome == QLatin1String("Linhas"))
                id = m.id;
        if (id < 0)
            id = TModelosRelatorio::Importa(classe, QStringLiteral("Linhas"), modeloLinhas(variavel));
        f->Modelos->Carrega(classe);
        ASSERT_TRUE(f->Modelos->odTreeComboBoxReports->SelecionaId(id));
    }
    // The rows printed, "code <dismissal>" each.
    static QStringList linhas(const QString& texto)
    {
        QStringList l;
        for (const QString& linha : texto.split(u'\n'))
            if (linha.trimmed().startsWith(QStringLiteral("LINHA ")))
                l << linha.trimmed().mid(6).simplified();
        return l;
    }

    experiencia::Ids ids;
};

TEST_F(DocumentosFuncionario, EachPersonsCopiesPrintTogetherAndAnEmptyDismissalStaysEmpty)
{
    executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2006-12-20' WHERE ID = :ID",
            {{"ID", ids.pessoas.at(QStringLiteral("BRUNO COSTA"))}});
    const struct {
        const char* vias;  // typed; "" a blank edit
        QStringList esperado;
    } casos[] = {
        {"3", {"00001 <>", "00001 <>", "00001 <>", "00002 <20/12/2006>", "00002 <20/12/2006>", "00002 <20/12/2006>"}},
        {"", {"00001 <>", "00002 <20/12/2006>"}},
        {"1", {"00001 <>", "00002 <20/12/2006>"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.vias);
        auto* f = abreDocumento("TfrmRelatorioReciboEntregaCTPS", {QStringLiteral("00002"), QStringLiteral("00001")});
        ASSERT_NE(f, nullptr);
        escolheLinhas(f, "DataEntregaRecibo");
        EXPECT_EQ(f->edtQtdVias->fieldText(), QStringLiteral("1"));
        if (*c.vias)
            QTest::keyClick(f->edtQtdVias, QLatin1Char(*c.vias).toLatin1());
        else
            f->edtQtdVias->setFieldText(QString());
        digita(f->findChild<vcl::DateEdit*>(QStringLiteral("DateEditDataEntrega")), QStringLiteral("06072006"));
        const QString texto = imprime(f);
        EXPECT_TRUE(semMensagens());
        EXPECT_EQ(linhas(texto), c.esperado) << qPrintable(texto);
        EXPECT_TRUE(texto.contains(QStringLiteral("VARIAVEL <06/07/2006>"))) << qPrintable(texto);
        // the selection itself is unchanged
        EXPECT_EQ(f->SelectedClientDataSet.recordCount(), 2);
        f->close();
    }
}

TEST_F(DocumentosFuncionario, TheCopiesTakeOneDigitFromOneToNine)
{
    auto* f = abreDocumento("TfrmRelatorioReciboEntregaCTPS");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->edtQtdVias->statusTip(), QStringLiteral("|Quantidade de vias a serem impressas"));
    const struct {
        Qt::Key tecla;
        char letra;
        const char* fica;
    } casos[] = {
        {Qt::Key_5, '5', "5"}, {Qt::Key_0, '0', "5"}, {Qt::Key_A, 'a', "5"}, {Qt::Key_Backspace, 0, "5"},
        {Qt::Key_Delete, 0, "5"}, {Qt::Key_9, '9', "9"}, {Qt::Key_Minus, '-', "9"},
    };
    f->edtQtdVias->setFocus();
    for (const auto& c : casos) {
        if (c.letra)
            QTest::keyClick(f->edtQtdVias, c.letra);
        else
            QTest::keyClick(f->edtQtdVias, c.tecla);
        EXPECT_EQ(f->edtQtdVias->fieldText(), QString::fromLatin1(c.fica)) << int(c.tecla);
    }
}

TEST_F(DocumentosFuncionario, NoPersonChosenSaysSoWithOneCopyOrMany)
{
    for (const char v : {'1', '3'}) {
        mensagens().limpar();
        auto* f = abreDocumento("TfrmRelatorioAceiteAltTurno", {});
        ASSERT_NE(f, nullptr);
        QTest::keyClick(f->edtQtdVias, v);
        digita(f->findChild<vcl::DateEdit*>(QStringLiteral("DateEditInicial")), QStringLiteral("06072006"));
        EXPECT_TRUE(imprime(f).isEmpty());
        ASSERT_EQ(mensagens().mostradas().size(), 1u) << v;
        EXPECT_EQ(mensagens().mostradas()[0].text, u("Não há dados compatíveis com a opção informada !"));
        f->close();
    }
}

TEST_F(DocumentosFuncionario, TheDatedDocumentsCheckTheirDateAndPrintItInTheirDefaultTemplate)
{
    const struct {
        const char* classe;
        const char* titulo;
        const char* data;
        const char* rotulo;
        const char* mensagem;
        const char* impresso;  // what the default template prints of the date
    } casos[] = {
        {"TfrmRelatorioReciboEntregaCTPS", "Recibo de entrega C.T.P.S.", "DateEditDataEntrega", "Data de referência:",
         "Data da entrega.", "Data da entrega: 06/07/2006"},
        {"TfrmRelatorioComprovanteDevolucaoCTPS", "Comprovante de devolução C.T.P.S", "DateEditDataDevolucao",
         "Data da Devolução :", "Data da Devolução.", "Data da devolução: 06/07/2006"},
        {"TfrmSolicitacao1Parcela13Salario", "Solicitação da 1ª parcela do 13º salário", "DateEditSolicitacao",
         "Data da solicitação", "Data da Solicitação.", "Data da solicitação: 06/07/2006"},
        {"TfrmRelatorioAceiteAltTurno", "Termo de Aceite de Alteração de Turno", "DateEditInicial", "Data de Referência  : ",
         "Data de Referência.", "Data: 06/07/2006"},
        {"TfrmDeclaracaoDependentes", "Declaração de dependentes I.R.R.F.", "DateEditRef", "Data de referência :",
         "Data de referência.", "Data: 06/07/2006"},
        {"TfrmRelatorioSalFamilia", "Termo de responsabilidade de Salário Família", "DateEditRef", "Data de referência:",
         "Data de Referência.", "Data: 06/07/2006"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.classe);
        auto* f = abreDocumento(c.classe);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->lblTituloRelatorio->text(), u(c.titulo));
        EXPECT_EQ(f->Modelos->odTreeComboBoxReports->currentText(), u(c.titulo));
        auto* data = f->findChild<vcl::DateEdit*>(QString::fromLatin1(c.data));
        ASSERT_NE(data, nullptr);
        bool achou = false;
        for (QLabel* l : f->findChildren<QLabel*>())
            achou |= l->text() == u(c.rotulo);
        EXPECT_TRUE(achou) << c.rotulo;
        // blank, then a day that is not in the calendar
        for (const char* texto : {"", "31022006"}) {
            mensagens().limpar();
            data->setFieldText(QString());
            if (*texto)
                digita(data, QString::fromLatin1(texto));
            EXPECT_TRUE(imprime(f).isEmpty());
            ASSERT_EQ(mensagens().mostradas().size(), 1u);
            EXPECT_TRUE(mensagens().mostradas()[0].text.contains(u(c.mensagem))) << qPrintable(mensagens().mostradas()[0].text);
        }
        mensagens().limpar();
        digita(data, QStringLiteral("06072006"));
        const QString texto = imprime(f);
        EXPECT_TRUE(semMensagens());
        EXPECT_TRUE(texto.simplified().contains(u(c.impresso))) << qPrintable(texto);
        EXPECT_TRUE(texto.simplified().contains(QStringLiteral("00001 - ANA SOUZA"))) << qPrintable(texto);
        f->grab().save(pasta.filePath(QString::fromLatin1(c.classe) + QStringLiteral(".png")));
        EXPECT_LE(f->sizeHint().width(), 1024);
        EXPECT_LE(f->sizeHint().height(), 768);
        f->close();
    }
}

}  // namespace
