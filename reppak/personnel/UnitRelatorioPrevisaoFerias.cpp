#include "personnel/UnitRelatorioPrevisaoFerias.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "Mensagens.h"
#include "controls/LookupComboBox.h"
#include "controls/MaskEdit.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "personnel/UnitFaixasFuncionarioSADE.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

// listed apart from the forecast over companies and cost centres, as the other documents printed
// for the persons chosen are ("Etiqueta por funcionário")
FOLHA_REGISTRA_CLASSE_TIPOS(TfrmRelatorioPrevisaoFerias, "Previsão de Férias", Documentos,
                            {0, "Previsão de Férias por funcionário"});

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

}  // namespace

TfrmRelatorioPrevisaoFerias::TfrmRelatorioPrevisaoFerias(QWidget* parent)
    : TfrmDocumentoFuncionario(s("Previsão de Férias"), QStringLiteral("PrevisaoFerias"), Vias::Nao, parent)
{
    dtpDataRelatorio = Dica(CampoData("dtpDataRelatorio", s("Data Referência:")), s("Data base para geração de relatório."));
    cbOrdem = comNome(new QComboBox(this), "cbOrdem");
    cbOrdem->addItems({s("Alfabética"), s("Código de Funcionário")});
    cbOrdem->setCurrentIndex(-1);
    entradas().poe(s("Ordem :"), cbOrdem, 2);
    entradas().quebra();
    rgSepararCC = comNome(new QCheckBox(s(" Separar Centro Custo "), this), "rgSepararCC");
    RGTotalCC = comNome(new QCheckBox(s("Total de Centro de Custo"), this), "RGTotalCC");
    entradas().poe(rgSepararCC, 2);
    entradas().poe(RGTotalCC, 2);

    auto* opcoes = new QHBoxLayout;
    RGTipoFerias = GrupoOpcoes(this, "RGTipoFerias", s(" Tipo de Férias "), {s("Vencidas"), s("A vencer"), s("Ambas")}, 0);
    opcoes->addWidget(RGTipoFerias);
    gbCentroCusto = comNome(new QGroupBox(s(" Centro de Custo "), this), "gbCentroCusto");
    auto* faixa = new QFormLayout(gbCentroCusto);
    auto codigo = [&](const char* nome, QLabel*& rotulo, const QString& texto) {
        auto* e = CodigoCentroCusto(gbCentroCusto, nome, [this] { return get_Empresa(); });
        rotulo = new QLabel(texto, gbCentroCusto);
        rotulo->setBuddy(e);
        faixa->addRow(rotulo, e);
        return e;
    };
    cbCodigoCCIni = codigo("cbCodigoCCIni", lblCodigoCCIni, s("I&nicial:"));
    cbCodigoCCFin = codigo("cbCodigoCCFin", lblCodigoCCFin, s("&Final:"));
    opcoes->addWidget(gbCentroCusto);
    opcoes->addStretch();
    layoutCorpo()->addLayout(opcoes);

    connect(rgSepararCC, &QCheckBox::toggled, this, Protegido(this, [this] { rgSepararCCClick(); }));
    habilitaCentroCusto();
}

void TfrmRelatorioPrevisaoFerias::FormShow()
{
    TfrmDocumentoFuncionario::FormShow();
    rgSepararCCClick();
}

void TfrmRelatorioPrevisaoFerias::rgSepararCCClick() { RGTotalCC->setEnabled(rgSepararCC->isChecked()); }

void TfrmRelatorioPrevisaoFerias::odTreeComboBoxEmpresasFilasChange()
{
    TfrmDocumentoFuncionario::odTreeComboBoxEmpresasFilasChange();
    habilitaCentroCusto();
}

void TfrmRelatorioPrevisaoFerias::habilitaCentroCusto()
{
    // codes of one company's cost centres mean nothing once several are chosen: they go with the
    // enabling, so that a range the user no longer sees never limits the list
    const bool uma = EmpresasClientDataSet.size() == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{lblCodigoCCIni, lblCodigoCCFin, cbCodigoCCIni, cbCodigoCCFin})
        w->setEnabled(uma);
    if (!uma) {
        cbCodigoCCIni->clear();
        cbCodigoCCFin->clear();
    }
}

void TfrmRelatorioPrevisaoFerias::Valida(TErrosBotaoOk& erros)
{
    ExigeData(erros, dtpDataRelatorio, s("Data Referência."));
    if (cbOrdem->currentIndex() < 0)
        SetaErroBotaoOk(erros, s("Ordem."), -1, cbOrdem);
}

bool TfrmRelatorioPrevisaoFerias::Confirma()
{
    const QString ini = TiraMask(cbCodigoCCIni->fieldText()).trimmed();
    const QString fin = TiraMask(cbCodigoCCFin->fieldText()).trimmed();
    if (cbCodigoCCIni->isEnabled() && cbCodigoCCFin->isEnabled() && ini > fin) {
        MsgAviso(s("O código final deve ser maior que o inícial. Verificar !"), this);
        cbCodigoCCFin->setFocus();
        return false;
    }
    if (RGTipoFerias->itemIndex() < 0) {
        MsgAviso(s("Campo tipo de férias obrigatório. Verificar !"), this);
        RGTipoFerias->setFocus();
        return false;
    }
    return true;
}

QString TfrmRelatorioPrevisaoFerias::SQLFiltro() const
{
    return QStringLiteral("SELECT PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM FROM CALCPERAQ(:ID_FUNCIONARIO)");
}

bool TfrmRelatorioPrevisaoFerias::Aplica(vcl::Query& consulta)
{
    const QDate referencia = dtpDataRelatorio->date();
    const QDate admissao = Atual("DATAADMISSAO").toDate();
    if ((admissao.isValid() && admissao > referencia) || !Atual("DATADESLIGAMENTO").isNull())
        return false;
    consulta.close();
    consulta.setParam(QStringLiteral("ID_FUNCIONARIO"), Atual("ID_FUNCIONARIO"));
    consulta.open();
    if (!consulta.next() || consulta.isNull(QStringLiteral("PERIODO_AQUIS_FIM")))
        return false;
    const QString centro = Atual("CENTROCUSTO").toString().trimmed();
    // the range is the one the user sees: disabled edits (several companies) limit nothing
    const QString ini = TiraMask(cbCodigoCCIni->fieldText()).trimmed();
    const QString fin = TiraMask(cbCodigoCCFin->fieldText()).trimmed();
    if (!centro.isEmpty() && cbCodigoCCIni->isEnabled() && cbCodigoCCFin->isEnabled() && !ini.isEmpty() && !fin.isEmpty()
        && (centro < ini || centro > fin))
        return false;
    const QDate fim = consulta.asDate(QStringLiteral("PERIODO_AQUIS_FIM"));
    const int tipo = RGTipoFerias->itemIndex();
    if ((tipo == 0 && fim > referencia) || (tipo == 1 && fim <= referencia))
        return false;
    if (centro.isEmpty()) {
        SelectedClientDataSet.edit();
        SelectedClientDataSet.fieldByName(QStringLiteral("CENTROCUSTO")).setValue(QStringLiteral("0000000000"));
        SelectedClientDataSet.post();
    }
    return true;
}

void TfrmRelatorioPrevisaoFerias::OrdenaSelecao()
{
    const QString pessoa = cbOrdem->currentIndex() == 0 ? QStringLiteral("NOME_FUNCIONARIO") : QStringLiteral("COD_FUNCIONARIO");
    SelectedClientDataSet.setIndexFieldNames(rgSepararCC->isChecked() ? QStringLiteral("COD_EMPRESA;TIPO;CENTROCUSTO;") + pessoa
                                                                      : QStringLiteral("COD_EMPRESA;TIPO;") + pessoa);
}

void TfrmRelatorioPrevisaoFerias::SemDados()
{
    MessageBox(s("Não há dados compatíveis com a opção informada!"), s("Atenção"), TMsgIcone::Aviso, mbOK, 0, this);
}

void TfrmRelatorioPrevisaoFerias::ReportParametersLoad(vcl::Report& report)
{
    const auto simNao = [](bool sim) { return sim ? QStringLiteral("SIM") : QStringLiteral("NAO"); };
    report.setVariable(QStringLiteral("SeparaCC"), simNao(rgSepararCC->isChecked()));
    report.setVariable(QStringLiteral("TotalCC"), simNao(RGTotalCC->isChecked()));
    report.setVariable(QStringLiteral("Ordem"), cbOrdem->currentIndex() == 0 ? QStringLiteral("ALFABETICA") : QStringLiteral("CODIGO"));
    const int tipo = RGTipoFerias->itemIndex();
    report.setVariable(QStringLiteral("TipoFerias"), tipo == 0 ? QStringLiteral("VENCIDAS ")
                                                     : tipo == 1 ? QStringLiteral("A VENCER")
                                                                 : QStringLiteral("AMBAS"));
    report.setVariable(QStringLiteral("DataRef"), dtpDataRelatorio->editText());
    report.setVariable(QStringLiteral("CentroCustoIni"), cbCodigoCCIni->text());
    report.setVariable(QStringLiteral("CentroCustoFim"), cbCodigoCCFin->text());
}
