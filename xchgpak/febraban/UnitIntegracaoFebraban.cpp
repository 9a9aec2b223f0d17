#include "febraban/UnitIntegracaoFebraban.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "UnitTreeComboEmpresas.h"
#include "controls/CurrencyEdit.h"
#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "febraban/UnitArquivoFebraban.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitFuncoesEdit.h"
#include "impressao/UnitImpressao.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmIntegracaoFebraban, "FEBRABAN", Arquivos);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

const QStringList ColunasLayout{QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("ID")};
const QStringList SimNao{s("1 -  SIM"), s("2 -  NÃO")};

// The hourglass while the file is built, the arrow back on every path.
struct TCursorEspera {
    TCursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TCursorEspera() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

QString TfrmIntegracaoFebraban::ChavePasta() { return ChavePastaIntegracoes(); }

TfrmIntegracaoFebraban::TfrmIntegracaoFebraban(QWidget* parent) : TfrmPadraoSelecaoEmpFilaCCFunc(parent)
{
    setWindowTitle(QStringLiteral("FEBRABAN"));
    lblTituloRelatorio->setText(QStringLiteral("FEBRABAN"));
    // one company, its movement of the month; no cost centres, no order of printing
    rbSelecaoFila->hide();
    gbCentroCusto->hide();
    pnlOrdem->hide();

    tabFebraban.addField(QStringLiteral("CREDITO"), vcl::FieldType::Date, 0);
    for (const char* c : {"CONTA_CORRENTE", "CONTA_SALARIO", "CONTA_POUPANCA", "DEMITIDOS", "HOLERITE"})
        tabFebraban.addField(QString::fromLatin1(c), vcl::FieldType::String, 1);
    tabFebraban.addField(QStringLiteral("SEQ_ARQUIVO"), vcl::FieldType::Currency, 0);
    tabFebraban.createDataSet();
    tabFebraban.append();
    for (const char* c : {"CONTA_CORRENTE", "CONTA_SALARIO", "CONTA_POUPANCA", "DEMITIDOS", "HOLERITE"})
        tabFebraban.fieldByName(QString::fromLatin1(c)).setValue(QStringLiteral("N"));
    tabFebraban.fieldByName(QStringLiteral("SEQ_ARQUIVO")).setValue(QVariant::fromValue(vcl::Currency::fromInt(1)));
    tabFebraban.post();

    auto* corpo = new QWidget(this);
    auto* grade = new QGridLayout(corpo);
    grade->setContentsMargins(0, 0, 0, 0);
    auto grupo = [&](const QString& titulo, int linha, int coluna, int colunas, auto declara) {
        auto* g = new QGroupBox(titulo, corpo);
        TMontador m(g, &tabFebraban);
        declara(m);
        m.fim();
        grade->addWidget(g, linha, coluna, 1, colunas);
        return g;
    };
    grupo(s(" Layout "), 0, 0, 2, [&](TMontador& m) {
        ComboBoxCodigoLayout = Largura(m.codigo("ComboBoxCodigoLayout", QStringLiteral("9999;0;_"), &edtDescricaoLayout,
                                                "edtDescricaoLayout"),
                                       70);
        Dica(ComboBoxCodigoLayout, s("Código Layout.|Informe o layout."));
        ComboBoxCodigoLayout->setMaxLength(4);
        edtDescricaoLayout->setReadOnly(true);
        m.poeCodigo(QString(), ComboBoxCodigoLayout, edtDescricaoLayout);
        lbl_ID_LAYOUT = comNome(new QLabel(m.pagina()), "lbl_ID_LAYOUT");
        lbl_ID_LAYOUT->hide();
    });
    grupo(s(" Crédito "), 1, 0, 1, [&](TMontador& m) {
        dbeDataCredito = Largura(m.data("dbeDataCredito", QStringLiteral("CREDITO")), TMontador::LarguraData);
        Dica(dbeDataCredito, s("Data do Crédito|Informe a data do crédito na conta do empregado."));
        m.poe(dbeDataCredito, 1);  // the group's title is its label
    });
    grupo(s(" Sequência do arquivo "), 1, 1, 1, [&](TMontador& m) {
        CurrencyEditSeqArquivo = Largura(m.numero("CurrencyEditSeqArquivo", QStringLiteral("SEQ_ARQUIVO"), 0), 100);
        CurrencyEditSeqArquivo->setMaxLength(8);
        m.poe(CurrencyEditSeqArquivo, 1);
    });
    grupo(s(" Tipo(s) de conta "), 2, 0, 2, [&](TMontador& m) {
        cbContaCorrente = m.caixa("cbContaCorrente", QStringLiteral("CONTA_CORRENTE"), s("Conta Corrente"));
        m.poe(cbContaCorrente, 1);
        cbContaSalario = m.caixa("cbContaSalario", QStringLiteral("CONTA_SALARIO"), s("Conta Salário"));
        m.poe(cbContaSalario, 1);
        cbContaPoupanca = m.caixa("cbContaPoupanca", QStringLiteral("CONTA_POUPANCA"), s("Conta Poupança"));
        m.poe(cbContaPoupanca, 1);
    });
    grupo(s(" Demitidos "), 3, 0, 1, [&](TMontador& m) {
        cbDemitidos = Largura(m.combo("cbDemitidos", QStringLiteral("DEMITIDOS"), SimNao, {"S", "N"}), 110);
        Dica(cbDemitidos, s("Integrar demitidos|Indique se deseja integrar empregados demitidos."));
        m.poe(cbDemitidos, 1);
    });
    grupo(s(" Gerar Holerite "), 3, 1, 1, [&](TMontador& m) {
        cbHolerite = Largura(m.combo("cbHolerite", QStringLiteral("HOLERITE"), SimNao, {"S", "N"}), 110);
        cbHolerite->setEnabled(false);
        m.poe(cbHolerite, 1);
    });
    {
        auto* pasta = new QWidget(corpo);
        TMontador m(pasta, nullptr);
        m.grade()->setContentsMargins(0, 0, 0, 0);
        cbedtDiretorio = SomenteLeitura(m.codigo("cbedtDiretorio", QString()));
        m.poe(s("Diretório para geração do arquivo"), cbedtDiretorio, 3);
        m.fim();
        grade->addWidget(pasta, 4, 0, 1, 2);
    }
    layoutCorpo()->addWidget(corpo);
    cbedtDiretorio->setText(RegistroMaquina()->value(ChavePasta()).toString());

    connect(ComboBoxCodigoLayout, &vcl::ComboEdit::buttonClicked, this,
            Protegido(this, [this] { ComboBoxCodigoLayoutButtonClick(); }));
    connect(ComboBoxCodigoLayout, &vcl::MaskEdit::onExit, this,
            Protegido(this, [this](QWidget* proximo) { ComboBoxCodigoLayoutExit(proximo); }));
    connect(cbedtDiretorio, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this] {
                const QString pasta = EscolhePasta(this, s("Diretório para geração do arquivo"), cbedtDiretorio->text());
                if (!pasta.isEmpty())
                    cbedtDiretorio->setText(QDir::toNativeSeparators(pasta));
            }));
}

void TfrmIntegracaoFebraban::FormShow()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::FormShow();
}

bool TfrmIntegracaoFebraban::SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo)
{
    if (!odTreeComboBoxEmpresasFilas->temEscolha()) {
        MsgInformacao(s("Selecione uma empresa !"), this);
        ComboEditSelecaoEmpresaFila->setFocus();
        return false;
    }
    return TfrmPadraoSelecaoEmpFilaCCFunc::SelecaoFuncionarioLoadParams(dialogo);
}

void TfrmIntegracaoFebraban::limpaLayout()
{
    ComboBoxCodigoLayout->setFieldText(QString());
    edtDescricaoLayout->clear();
    lbl_ID_LAYOUT->clear();
}

void TfrmIntegracaoFebraban::ComboBoxCodigoLayoutButtonClick()
{
    if (get_Empresa() < 0) {
        MessageBox(s("Informe a empresa."), ApplicationTitle(), TMsgIcone::Erro, mbOK, mbOK, this);
        ComboEditSelecaoEmpresaFila->setFocus();
        return;
    }
    if (ConsultaFebrabanLayout({ComboBoxCodigoLayout, edtDescricaoLayout, lbl_ID_LAYOUT}, ColunasLayout, true, 1,
                               pvConsulta, get_Empresa()))
        ComboBoxCodigoLayoutExit(nullptr);
}

void TfrmIntegracaoFebraban::ComboBoxCodigoLayoutExit(QWidget* proximo)
{
    if (proximo == bbtnCancelRel)
        return;
    if (!TiraMask(ComboBoxCodigoLayout->fieldText()).trimmed().isEmpty())
        ComboBoxCodigoLayout->setFieldText(Str0Mask(ComboBoxCodigoLayout));
    if (get_Empresa() < 0)
        return;
    if (!ConsultaFebrabanLayout({ComboBoxCodigoLayout, edtDescricaoLayout, lbl_ID_LAYOUT}, ColunasLayout, false, 1,
                                pvVerifica, get_Empresa())) {
        limpaLayout();
        return;
    }
    // payslip records are offered only by the layouts that have them
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    const bool holerite = vcl::selectValue(tr, QStringLiteral("select gerar_holerite from fp_febraban_layouts where id = :id"),
                                           {{QStringLiteral("id"), lbl_ID_LAYOUT->text().toLongLong()}})
                              .toString() == QLatin1String("S");
    if (!holerite)
        cbHolerite->setCurrentIndex(1);
    cbHolerite->setEnabled(holerite);
}

void TfrmIntegracaoFebraban::bbtnOkRelClick()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::bbtnOkRelClick();
    tabFebraban.checkBrowseMode();
    auto opcao = [this](const char* coluna) {
        return tabFebraban.fieldByName(QString::fromLatin1(coluna)).asString() == QLatin1String("S");
    };
    QStringList tiposConta;
    if (opcao("CONTA_CORRENTE"))
        tiposConta << QStringLiteral("C");
    if (opcao("CONTA_SALARIO"))
        tiposConta << QStringLiteral("S");
    if (opcao("CONTA_POUPANCA"))
        tiposConta << QStringLiteral("P");
    const QString pasta = cbedtDiretorio->text().trimmed();

    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (!dbeDataCredito->isValidDate())
        SetaErroBotaoOk(erros, s("Data do crédito."), -1, dbeDataCredito);
    if (lbl_ID_LAYOUT->text().isEmpty())
        SetaErroBotaoOk(erros, s("Layout."), -1, ComboBoxCodigoLayout);
    // one file carries one payment kind
    if (TiposPgto().size() != 1)
        SetaErroBotaoOk(erros, s("Tipo de pagamento."), -1, cbMensal);
    if (tiposConta.isEmpty())
        SetaErroBotaoOk(erros, s("Tipo de conta ."), -1, cbContaCorrente);
    if (cbDemitidos->currentIndex() < 0)
        SetaErroBotaoOk(erros, s("Demitidos."), -1, cbDemitidos);
    if (FuncionariosClientDataSet.empty())
        SetaErroBotaoOk(erros, s("Seleção de funcionário(s)."), -1, ComboEditSelecaoFuncionario);
    if (pasta.isEmpty())
        SetaErroBotaoOk(erros, s("Diretório do arquivo."), -1, cbedtDiretorio);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;

    const QDate ref = dtRef->date();
    const QString sNomTxt = QDir(QDir::fromNativeSeparators(pasta))
                                .filePath(QStringLiteral("Febraban-%1-%2-%3.txt")
                                              .arg(EmpresasClientDataSet.front().value(QStringLiteral("COD_EMPRESA")).toString())
                                              .arg(ref.year(), 4, 10, QChar(u'0'))
                                              .arg(ref.month(), 2, 10, QChar(u'0')));
    if (!ConfirmaSubstituicao(sNomTxt, this))
        return;

    TParametrosFebraban p;
    p.idEmpresa = get_Empresa();
    p.referencia = ref;
    p.idTipoPgto = TiposPgto().front();
    p.complemento = Complemento();
    p.sequencia = QString::number(Sequencia());
    p.tiposConta = tiposConta;
    p.demitidos = opcao("DEMITIDOS");
    for (const QVariantMap& f : FuncionariosClientDataSet)
        p.funcionarios.push_back(f.value(QStringLiteral("ID_FUNCIONARIO")).toLongLong());
    p.seqArquivo = CurrencyEditSeqArquivo->value().toScaled(0);
    p.credito = dbeDataCredito->date();
    p.agora = QDateTime::currentDateTime();

    TCursorEspera espera;
    int detalhes = 0;
    QStringList linhas;
    std::vector<TOmitidoFebraban> omitidos;
    QStringList acima;
    try {
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        tr.setReadOnly(true);
        const std::optional<TLayoutFebraban> layout = LeLayoutFebraban(tr, lbl_ID_LAYOUT->text().toLongLong());
        if (!layout)
            throw TErroRegistro(s("O layout %1 não existe mais.").arg(ComboBoxCodigoLayout->fieldText()));
        const std::optional<QVariantMap> empresa = LeEmpresaFebraban(tr, p.idEmpresa, layout->id);
        if (!empresa) {
            // without the paying account the bank cannot take the file
            MsgErro(s("Empresa sem conta no banco do layout."), this);
            return;
        }
        linhas = GeraArquivoFebraban(tr, *layout, *empresa, p, detalhes, omitidos, acima);
    } catch (const TErroRegistro& e) {
        MsgErro(s("Erro na geração do arquivo.\n") + e.mensagem(), this);
        return;
    } catch (const vcl::ConnectionLostError&) {
        throw;
    } catch (const vcl::DatabaseError& e) {
        MessageBoxDetalhes(s("Erro na geração do arquivo."), QString::fromUtf8(e.what()), ApplicationTitle(),
                           TMsgIcone::Erro, this);
        return;
    }
    // an amount above its person's salary is the clerk's to confirm; No writes nothing
    if (!acima.isEmpty()
        && MessageBox(PerguntaPagamentosAcimaDoSalario(acima), ApplicationTitle(), TMsgIcone::Pergunta, mbYes | mbNo, mbNo, this)
               != mbYes)
        return;
    try {
        // the installation's folder may not exist yet
        QDir().mkpath(QDir::fromNativeSeparators(pasta));
        GravaArquivo(sNomTxt, linhas, TFimLinha::AposCadaLinha);
    } catch (const TErroGravacaoArquivo& e) {
        MessageBox(s("Erro ao criar o arquivo: ") + sNomTxt + u'\n' + e.mensagem().section(u'\n', 1), s("Erro"),
                   TMsgIcone::Erro, mbOK, mbOK, this);
        return;
    }
    const QString termino = s("Término da integração.\n\n%1 empregado(s) exportado(s).").arg(detalhes);
    if (omitidos.empty()) {
        MsgInformacao(termino, this);
        return;
    }
    // whoever was chosen and not paid is listed with the reason, as the accounting export lists
    // the companies it left without a file
    if (MessageBox(termino + s("\n%1 empregado(s) não exportado(s).\nDeseja visualizar o motivo?").arg(omitidos.size()),
                   ApplicationTitle(), TMsgIcone::Pergunta, mbYes | mbNo, mbYes, this) == mbYes)
        RelatorioOmitidos(sNomTxt, omitidos);
}

void TfrmIntegracaoFebraban::RelatorioOmitidos(const QString& arquivo, const std::vector<TOmitidoFebraban>& omitidos)
{
    vcl::Report relatorio;
    if (!CarregaModelo(relatorio, QStringLiteral(":/reports/IntegracaoFebraban.json"), this))
        return;
    std::vector<QVariantMap> linhas;
    for (const TOmitidoFebraban& o : omitidos)
        linhas.push_back({{QStringLiteral("Funcionario"), o.funcionario}, {QStringLiteral("Motivo"), o.motivo}});
    relatorio.setVariable(QStringLiteral("Arquivo"), QDir::toNativeSeparators(arquivo));
    relatorio.setDataSource(QStringLiteral("Omitidos"),
                            TabelaRelatorio(linhas, {QStringLiteral("Funcionario"), QStringLiteral("Motivo")}));
    ProcessPreview(relatorio, nullptr, true);
}
