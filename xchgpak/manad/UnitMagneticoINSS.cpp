/*
 * Collects a company or a queue of companies, a period and a destination, then writes one INSS
 * text file per company. bbtnOkRelClick validates the choice, gets the file name or folder, widens
 * the period to whole months and starts Registro_0000. That method calls gravaEmpresa for each
 * company and gathers the failure texts, so that one message closes the run. The lines themselves
 * come from MontaArquivoMagneticoINSS, which reports back through the progress callbacks.
 * edtArquivo and edtCaminho carry the destination between these steps and are cleared when the
 * selection changes.
 */
#include "manad/UnitMagneticoINSS.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTime>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "base/UnitArquivoExportacao.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "manad/UnitArquivoMagneticoINSS.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmMagneticoINSS, "Magnético INSS", Arquivos);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The time goes into the file names to the second: 14:05:09 gives "140509".
QString horaArquivo() { return QTime::currentTime().toString(QStringLiteral("hhmmss")); }

QString nomeEmpresa(const QVariantMap& empresa)
{
    return s("Empresa %1 - %2")
        .arg(empresa.value(QStringLiteral("COD_EMPRESA")).toString(), empresa.value(QStringLiteral("NOME_EMPRESA")).toString());
}

}  // namespace

TfrmMagneticoINSS::TfrmMagneticoINSS(QWidget* parent) : TfrmPadraoSelecaoEmpresaFilaIntegracao(parent)
{
    setObjectName(QStringLiteral("frmMagneticoINSS"));
    setWindowTitle(s("Magnético INSS"));
    lblTituloRelatorio->setText(s("Magnético INSS"));
    lblCaminhoExportacao->setText(s("Caminho de Exportação  do Arquivo Magnético do INSS"));
    // The path is hidden from the user but still in use: Registro_0000 reads the destination from
    // edtCaminho.
    lblCaminhoExportacao->hide();
    edtCaminho->hide();

    // the period: its first month where the base asks for the month, its last month below
    Label1 = lblDateTimePicker;
    Label1->setText(QStringLiteral("Período Inicial"));
    Label2 = comNome(new QLabel(QStringLiteral("Período Final"), grpEmpresa), "Label2");
    fimPeriodo = comNome(new vcl::MonthEdit(grpEmpresa), "fimPeriodo");
    Dica(fimPeriodo, s("Seleção de periodo | Selecione uma data dentro do periodo desejado."));
    // The row count is taken before anything is added, so the label and the field land on the same
    // new row below the base's own.
    const int linha = layoutEmpresa()->rowCount();
    layoutEmpresa()->addWidget(Label2, linha, 0);
    layoutEmpresa()->addWidget(fimPeriodo, linha, 1, 1, 2);
    QWidget::setTabOrder(DateTimePicker, fimPeriodo);

    lblProgresso = comNome(new QLabel(this), "lblProgresso");
    ProgressBar1 = comNome(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setValue(0);
    layoutCorpo()->addWidget(lblProgresso);
    layoutCorpo()->addWidget(ProgressBar1);
}

// The stored name and folder belong to the former selection. Clearing edtArquivo makes the OK
// button ask for the destination again.
void TfrmMagneticoINSS::odTreeComboBoxEmpresasFilasChange()
{
    TfrmPadraoSelecaoEmpresaFilaIntegracao::odTreeComboBoxEmpresasFilasChange();
    edtArquivo->clear();
    edtCaminho->clear();
}

void TfrmMagneticoINSS::bbtnSelecaoDirClick() { NomeArquivo(); }

// With one company the whole name is proposed: "12" in the selection field at 14:05:09 gives
// "M12140509.txt". Otherwise no name is passed to SalvaArquivo. False means that no destination
// was obtained, and the OK button then stops.
bool TfrmMagneticoINSS::NomeArquivo()
{
    if (EmpresasClientDataSet.size() == 1)
        return SalvaArquivo(true, QStringLiteral("M") + ComboEditSelecaoEmpresaFila->fieldText().trimmed() + horaArquivo() +
                                      QStringLiteral(".txt"));
    // each company's file takes its own name in the folder when it is written
    if (!SalvaArquivo(false, QString()))
        return false;
    // This text is a caption, not a file name, but it also keeps edtArquivo from being empty, so
    // the OK button does not ask for the folder a second time.
    edtArquivo->setText(s("Vários Arquivos"));
    return true;
}

// Starts a new stage of the bar. The direct repaints are needed because the file is built inside
// the click handler, without returning to the event loop that would normally paint the widgets. A
// maximum of 0 turns the bar into Qt's busy indicator, used while the number of rows is still
// unknown.
void TfrmMagneticoINSS::setMaxProgresso(const QString& texto, int maximo)
{
    lblProgresso->setText(texto);
    ProgressBar1->setValue(0);
    ProgressBar1->setMaximum(maximo);
    lblProgresso->repaint();
    ProgressBar1->repaint();
}

void TfrmMagneticoINSS::Progresso(const QString& texto, int posicao)
{
    lblProgresso->setText(texto);
    ProgressBar1->setValue(posicao);
    lblProgresso->repaint();
    ProgressBar1->repaint();
}

void TfrmMagneticoINSS::bbtnOkRelClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    // Text in the field is not enough: the selection must also have brought at least one company,
    // since the later steps work on EmpresasClientDataSet.
    const bool semEscolha = ComboEditSelecaoEmpresaFila->fieldText().trimmed().isEmpty() || EmpresasClientDataSet.empty();
    if (rbSelecaoEmpresa->isChecked() && semEscolha)
        SetaErroBotaoOk(erros, QStringLiteral("Empresa."), -1, ComboEditSelecaoEmpresaFila);
    else if (rbSelecaoFila->isChecked() && semEscolha)
        SetaErroBotaoOk(erros, QStringLiteral("Fila."), -1, ComboEditSelecaoEmpresaFila);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;

    // a cancelled name or folder ends the run before anything is read
    if (edtArquivo->text().isEmpty() && !NomeArquivo())
        return;
    if (!VerificaNomeArquivo(EmpresasClientDataSet.size() == 1, QString()))
        return;
    // The day picked in either field is ignored. Any date in January 2024 and any in February 2024
    // give 01/01/2024 to 29/02/2024.
    const QDate inicio = QDate(DateTimePicker->date().year(), DateTimePicker->date().month(), 1);
    const QDate fim = UltimoDiaMes(fimPeriodo->date());
    Registro_0000(inicio, fim);
}

// Runs the companies one by one. A failure that gravaEmpresa returns as text does not stop the
// others, and files already written stay in place.
void TfrmMagneticoINSS::Registro_0000(const QDate& DataInicial, const QDate& DataFinal)
{
    QStringList falhas;
    const bool umaEmpresa = EmpresasClientDataSet.size() == 1;
    for (const QVariantMap& empresa : EmpresasClientDataSet) {
        // For a single company edtCaminho holds the complete path. For several it is the folder,
        // joined here without a separator, so it must already end with one; each name then takes
        // the company's code and the time.
        const QString caminho = umaEmpresa ? edtCaminho->text()
                                           : edtCaminho->text() + QStringLiteral("M") +
                                                 empresa.value(QStringLiteral("COD_EMPRESA")).toString() + horaArquivo() +
                                                 QStringLiteral(".txt");
        const QString falha = gravaEmpresa(empresa, caminho, DataInicial, DataFinal);
        if (!falha.isEmpty())
            falhas << falha;
    }
    setMaxProgresso(QString(), 0);
    if (falhas.isEmpty())
        MsgInformacao(s("Integração terminada com sucesso."), this);
    else
        MsgErro(s("Integração terminada com falha. Arquivos não gerados:\n\n") + falhas.join(u'\n'), this);
}

// Returns an empty string when the file was written and otherwise a line naming the company and
// the reason, which Registro_0000 lists in its closing message.
QString TfrmMagneticoINSS::gravaEmpresa(const QVariantMap& empresa, const QString& caminho, const QDate& DataInicial,
                                        const QDate& DataFinal)
{
    TProgressoMagneticoINSS progresso;
    progresso.inicia = [this](const QString& texto, int maximo) { setMaxProgresso(texto, maximo); };
    progresso.avanca = [this](const QString& texto, int posicao) { Progresso(texto, posicao); };
    try {
        // Each company gets its own transaction, read-only because building the file just queries
        // the database; it ends with this block, whatever the outcome.
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        tr.setReadOnly(true);
        const std::optional<QStringList> linhas =
            MontaArquivoMagneticoINSS(tr, empresa.value(QStringLiteral("ID_EMPRESA")).toLongLong(), DataInicial, DataFinal,
                                      FornecedorMagneticoINSS(), progresso);
        // No value means that the company has no record 0000, which is different from a failing
        // statement: that one arrives as an exception.
        if (!linhas)
            return nomeEmpresa(empresa) + s(": empresa não encontrada no cadastro.");
        // The file is written after all its lines have been built, so a record refused halfway
        // does not leave a partial file.
        GravaArquivo(caminho, *linhas, TFimLinha::AposCadaLinha);
        return {};
    } catch (const vcl::ConnectionLostError&) {
        // Registro_0000 does not catch this either, so the remaining companies are not tried and
        // its closing message is not shown. The other errors caught here become text, and the run
        // goes on.
        throw;  // the offer to reconnect, once for the run
    } catch (const vcl::DatabaseError& e) {
        return nomeEmpresa(empresa) + QStringLiteral(": ") + e.message();
    } catch (const TErroGravacaoArquivo& e) {
        return nomeEmpresa(empresa) + QStringLiteral(": ") + e.mensagem();
    } catch (const TErroRegistro& e) {
        return nomeEmpresa(empresa) + QStringLiteral(": ") + e.mensagem();
    }
}
