#include "grrf/UnitIntegracaoGRRF.h"

#include "base/UnitCadastroDoArquivo.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "grrf/UnitRegistrosGRRF.h"
#include "helpers/UnitFuncoes.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmIntegracaoGRRF, "G.R.R.F.", Arquivos);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

std::vector<qint64> ids(const std::vector<QVariantMap>& linhas, const char* coluna)
{
    std::vector<qint64> r;
    for (const QVariantMap& l : linhas)
        r.push_back(l.value(QString::fromLatin1(coluna)).toLongLong());
    return r;
}

}  // namespace

TfrmIntegracaoGRRF::TfrmIntegracaoGRRF(QWidget* parent) : TfrmPadraoSelecaoEmpFilaCCFuncIntegracao(QStringLiteral("GRRF.RE"), parent)
{
    setWindowTitle(QStringLiteral("G.R.R.F."));
    lblTituloRelatorio->setText(QStringLiteral("GRRF"));
    lblDtRef->setText(QStringLiteral("Mês/Ano  "));
    // the file declares the month's terminations: no cost centres nor payroll kind
    gbCentroCusto->hide();
    ComboBoxTipoFolha->hide();
    Label1->hide();
    SaveDialog->setNameFilter(QStringLiteral("Arquivos GRRF (*.RE)"));

    // the payment date under the month it pays
    const int linha = layoutEmpresa()->rowCount();
    dbeDataFGTS = Largura(comNome(new vcl::DateEdit(grpEmpresa), "dbeDataFGTS"), TMontador::LarguraData);
    Dica(dbeDataFGTS, s("Data do Recolhimento FGTS.|Informe a data do recolhimento  FGTS."));
    Label3 = comNome(new QLabel(QStringLiteral("Data Recolhimento"), grpEmpresa), "Label3");
    layoutEmpresa()->addWidget(Label3, linha, 0);
    layoutEmpresa()->addWidget(dbeDataFGTS, linha, 1, 1, 2, Qt::AlignLeft);
    QWidget::setTabOrder(dtRef, dbeDataFGTS);
    CriaResponsaveis(s(" Responsável pela Integrações "));
    ProgressBar = comNome(new QProgressBar(this), "ProgressBar");
    layoutCorpo()->addWidget(ProgressBar);
    ProgressBar->hide();
}

void TfrmIntegracaoGRRF::FormShow()
{
    TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::FormShow();
    ProgressBar->hide();
}

bool TfrmIntegracaoGRRF::SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo)
{
    if (!TemEmpresa() || !TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::SelecaoFuncionarioLoadParams(dialogo))
        return false;
    SelecaoMovimentoRescisao(dialogo, true);
    return true;
}

bool TfrmIntegracaoGRRF::SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& dialogo)
{
    if (!TemEmpresa() || !TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::SelecaoCentroCustoLoadParams(dialogo))
        return false;
    SelecaoMovimentoRescisao(dialogo, false);
    return true;
}

void TfrmIntegracaoGRRF::bbtnOkRelClick()
{
    TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::bbtnOkRelClick();
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (EmpresasClientDataSet.empty())
        SetaErroBotaoOk(erros, rbSelecaoFila->isChecked() ? s("Fila.") : s("Empresa."), -1, ComboEditSelecaoEmpresaFila);
    if (dbeDataFGTS->isEmptyDate() || !dbeDataFGTS->date().isValid())
        SetaErroBotaoOk(erros, s("Data Recolhimento."), -1, dbeDataFGTS);
    const QString responsavel = TiraMask(cbResponsaveisIntegracoes->fieldText()).trimmed();
    if (responsavel.isEmpty())
        SetaErroBotaoOk(erros, ResponsavelAusente(), -1, rbSelecaoFila->isChecked() ? cbResponsaveisIntegracoes : nullptr);
    if (FuncionariosClientDataSet.empty())
        SetaErroBotaoOk(erros, s("Funcionário."), -1, ComboEditSelecaoFuncionario);
    if (edtArquivo->text().isEmpty())
        SetaErroBotaoOk(erros, s("Nome do Arquivo."), -1, bbtnSelecaoDir);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;

    const TParametrosGRRF p{dtRef->date(), dbeDataFGTS->date()};
    const std::vector<qint64> empresas = ids(EmpresasClientDataSet, "ID_EMPRESA");
    ProgressBar->hide();
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    std::optional<TResponsavelSEFIP> r;
    std::vector<TEmpresaSEFIP> registros10;
    std::vector<TFuncionarioGRRF> registros40;
    {
        TTravaGeracao leitura(*this);
        MostraStatus(s("Abertura do registro 00. Aguarde..."));
        r = SelecionaResponsavelReg00(tr, responsavel);
        MostraStatus(s("Abertura do registro 10. Aguarde..."));
        registros10 = SelecionaEmpRegTipo10(tr, p, empresas);
        MostraStatus(s("Abertura do registro 40. Aguarde..."));
        registros40 = SelecionaFuncRegTipo40(tr, p, empresas, ids(FuncionariosClientDataSet, "ID_FUNCIONARIO"));
        stbCadastro->clearMessage();
    }

    // a header of blanks, or a file declaring nobody, would be taken as a declaration
    if (!r) {
        MsgErro(s("Cadastro de responsável obrigatório."), this);
        cbResponsaveisIntegracoes->setFocus();
        return;
    }
    // the program refuses a header with a mandatory field blank
    TErrosBotaoOk ausentes = InicializaErroBotaoOk();
    for (const QString& campo : CamposAusentesRegistro00(*r))
        SetaErroBotaoOk(ausentes, AusenteResponsavelSEFIP(campo, *r), -1, nullptr);
    // nor a company's CEP of other than 8 digits, nor a letter in a numeric field
    for (const TEmpresaSEFIP& e : registros10)
        if (!CepValido(e.cep) && std::any_of(registros40.begin(), registros40.end(),
                                             [&](const TFuncionarioGRRF& f) { return f.idEmpresa == e.id; }))
            SetaErroBotaoOk(ausentes, s("CEP da empresa %1 - %2.").arg(e.codigo.trimmed(), e.nome.trimmed()), -1, nullptr);
    for (const TFuncionarioGRRF& f : registros40)
        for (const QString& campo : grrf::CamposNaoNumericosRegistro40(f))
            SetaErroBotaoOk(ausentes, NaoNumericoFuncionario(campo, f.codigo, f.nome), -1, nullptr);
    for (const TFuncionarioGRRF& f : registros40)
        if (!AdmissaoAposDesligamento(f.admissao, f.desligamento).isEmpty())
            SetaErroBotaoOk(ausentes, AdmissaoAposDesligamentoFuncionario(f.codigo, f.nome, f.admissao, f.desligamento), -1, nullptr);
    if (ExibeErrosBotaoOk(ausentes, nullptr, this))
        return;
    TTravaGeracao trava(*this);
    TAbrangenciaArquivo abrangencia{empresas, QDate(p.referencia.year(), p.referencia.month(), 1), {}, QSet<qint64>()};
    abrangencia.fim = abrangencia.inicio.addMonths(1).addDays(-1);
    for (const TFuncionarioGRRF& f : registros40)
        abrangencia.funcionarios->insert(f.idFuncSade);
    if (registros40.empty()) {
        // a chosen worker the reader left out, his dismissal typed before the month he is paid
        // in, is named by the check rather than passed over
        try {
            ConfereCadastroArquivo(tr, abrangencia);
        } catch (const TErroRegistro& e) {
            MsgErro(e.mensagem(), this);
            return;
        }
        MsgAviso(s("Não há trabalhadores a declarar no período."), this);
        return;
    }
    // from 03/2024 the termination's FGTS is the FGTS Digital's: the file, if the clerk wants it,
    // is only the checking copy
    const QString competencia = p.referencia.toString(QStringLiteral("MM/yyyy"));
    const bool conferencia = CompetenciaDoFgtsDigital(p.referencia.year(), p.referencia.month());
    if (conferencia && !MsgPergunta(PerguntaConferenciaFgtsDigital(QStringLiteral("GRRF"), competencia), this, false))
        return;
    if (!VerificacaoNomeArquivo(NomeArquivo()))
        return;

    int posicao = 0;
    ProgressBar->setRange(0, int(1 + registros10.size() + registros40.size()));
    ProgressBar->setValue(0);
    ProgressBar->show();
    const bool gravado = GeraArquivo(
        [&](QStringList& linhas) {
            ConfereCadastroArquivo(tr, abrangencia);
            grrf::MontaArquivoGRRF(p, *r, registros10, registros40, linhas, [&] { GeraProgressBar(ProgressBar, ++posicao); });
        },
        TFimLinha::EntreLinhas);
    if (gravado)
        MsgInformacao(conferencia ? ConferenciaFgtsDigitalGravada(QStringLiteral("GRRF"), competencia)
                                  : s("Integração terminada com sucesso."),
                      this);
    ProgressBar->hide();
}
