#include "forms/UnitPadraoMultiselecaoFuncionarios.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include "controls/MaskEdit.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitGerenciadorRelatorios.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

TfrmPadraoMultiselecaoFuncionariosDlgAux::TfrmPadraoMultiselecaoFuncionariosDlgAux(QWidget* parent)
    : TfrmPadraoSelecaoDlgAux({{QStringLiteral("COD_FUNCIONARIO"), QStringLiteral("NOME_FUNCIONARIO"), QStringLiteral("COD_EMPRESA"),
                                QStringLiteral("DATADESLIGAMENTO")},
                               {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Empresa"), QStringLiteral("Desligamento")},
                               QStringLiteral("ID_FUNCIONARIO")},
                              parent)
{
    setWindowTitle(QStringLiteral("Seleção de Funcionários e Segurados"));
    SQL = SQLSelecaoFuncionarios(QStringLiteral("GET_FUNC_DO_CADASTRO"));
}

const QStringList TfrmPadraoMultiselecaoFuncionarios::ColunasSelecionados{
    QStringLiteral("ID_PESSOA"),   QStringLiteral("ID_FUNCIONARIO"), QStringLiteral("ID_EMPRESA"),
    QStringLiteral("COD_EMPRESA"), QStringLiteral("COD_FUNCIONARIO"), QStringLiteral("NOME_FUNCIONARIO"),
    QStringLiteral("NOME_EMPRESA"), QStringLiteral("TIPO"),          QStringLiteral("CENTROCUSTO"),
    QStringLiteral("DATAADMISSAO"), QStringLiteral("DATADESLIGAMENTO"), QStringLiteral("TIPO_SADE")};

TfrmPadraoMultiselecaoFuncionarios::TfrmPadraoMultiselecaoFuncionarios(QWidget* parent) : TfrmPadraoSelecaoEmpresaFila(parent)
{
    using vcl::FieldType;
    const struct {
        const char* nome;
        FieldType tipo;
        int tamanho;
    } campos[] = {{"ID_PESSOA", FieldType::BigInt, 0},      {"ID_FUNCIONARIO", FieldType::BigInt, 0},
                  {"ID_EMPRESA", FieldType::BigInt, 0},     {"COD_EMPRESA", FieldType::String, 4},
                  {"COD_FUNCIONARIO", FieldType::String, 5}, {"NOME_FUNCIONARIO", FieldType::String, 70},
                  {"NOME_EMPRESA", FieldType::String, 80},  {"TIPO", FieldType::String, 1},
                  {"CENTROCUSTO", FieldType::String, 10},   {"DATAADMISSAO", FieldType::Date, 0},
                  {"DATADESLIGAMENTO", FieldType::Date, 0}, {"TIPO_SADE", FieldType::String, 1}};
    for (const auto& c : campos)
        SelectedClientDataSet.addField(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
    auto indice = [this](const char* nome, const char* campos, bool unico) {
        vcl::IndexDef i;
        i.name = QString::fromLatin1(nome);
        i.fields = QString::fromLatin1(campos).split(u';');
        i.unique = unico;
        SelectedClientDataSet.addIndex(i);
    };
    indice("SelectedClientDataSetIndexID", "ID_FUNCIONARIO", true);
    indice("SelectedCDSIndexordem", "ID_EMPRESA;COD_FUNCIONARIO;ID_FUNCIONARIO", true);
    indice("SelectedCDSCentroCusto", "CENTROCUSTO", false);
    SelectedClientDataSet.createDataSet();
    SelectedClientDataSet.setIndexName(QStringLiteral("SelectedCDSIndexordem"));

    gbFuncionarios = comNome(new QGroupBox(QStringLiteral("Seleção de Funcionários e Segurados "), this), "gbFuncionarios");
    {
        TMontador m(gbFuncionarios, nullptr);
        ComboEditSelecaoIndividual = SomenteLeitura(m.codigo("ComboEditSelecaoIndividual", QString()));
        m.poe(ComboEditSelecaoIndividual, 4);
    }
    layoutCorpo()->addWidget(gbFuncionarios);
    novoCorpo();
    connect(ComboEditSelecaoIndividual, &vcl::ComboEdit::buttonClicked, this,
            Protegido(this, [this] { ComboEditSelecaoIndividualButtonClick(); }));
    mostraSelecao();
}

void TfrmPadraoMultiselecaoFuncionarios::odTreeComboBoxEmpresasFilasChange()
{
    TfrmPadraoSelecaoEmpresaFila::odTreeComboBoxEmpresasFilasChange();
    LimpaSelecao();
}

void TfrmPadraoMultiselecaoFuncionarios::mostraSelecao()
{
    const int n = SelectedClientDataSet.recordCount();
    ComboEditSelecaoIndividual->setText(n == 0   ? QString()
                                        : n == 1 ? QStringLiteral("1 Funcionário selecionado")
                                                 : QStringLiteral("%1 Funcionários selecionados").arg(n));
}

void TfrmPadraoMultiselecaoFuncionarios::DefineSelecao(const std::vector<QVariantMap>& linhas)
{
    SelectedClientDataSet.emptyDataSet();
    for (const QVariantMap& l : linhas) {
        QVariantList valores;
        for (const QString& c : ColunasSelecionados)
            valores << l.value(c);
        SelectedClientDataSet.appendLoadedRow(valores);
    }
    SelectedClientDataSet.endLoad();
    mostraSelecao();
    ComboEditSelecaoIndividualChange();
}

void TfrmPadraoMultiselecaoFuncionarios::LimpaSelecao() { DefineSelecao({}); }

bool TfrmPadraoMultiselecaoFuncionarios::SelecaoFuncionarioLoadParams(TfrmPadraoMultiselecaoFuncionariosDlgAux& d)
{
    d.Empresas = IdsEmpresas();
    for (int i = 0; i < SelectedClientDataSet.recordCount(); ++i)
        d.Marcados << SelectedClientDataSet.valueAt(i, SelectedClientDataSet.fieldIndex(QStringLiteral("ID_FUNCIONARIO"))).toString();
    return true;
}

void TfrmPadraoMultiselecaoFuncionarios::ComboEditSelecaoIndividualButtonClick()
{
    TfrmPadraoMultiselecaoFuncionariosDlgAux d(this);
    if (!SelecaoFuncionarioLoadParams(d) || d.exec() != QDialog::Accepted)
        return;
    DefineSelecao(d.Escolhidos());
}

// ---------------------------------------------------------------------------------------------

TfrmPadraoMultiselecaoFuncionariosMultiRel::TfrmPadraoMultiselecaoFuncionariosMultiRel(QWidget* parent)
    : TfrmPadraoMultiselecaoFuncionarios(parent), frxDBDatasetSelected(&SelectedClientDataSet)
{
    Modelos = new TEscolhaModelo(this);
    layoutCorpo()->addWidget(Modelos);
    novoCorpo();
}

void TfrmPadraoMultiselecaoFuncionariosMultiRel::FormShow()
{
    TfrmPadraoMultiselecaoFuncionarios::FormShow();
    Modelos->Carrega(ClasseDoFormulario(this));
}

void TfrmPadraoMultiselecaoFuncionariosMultiRel::bbtnOkRelClick()
{
    // the form's own rows serve one print
    const vcl::RecordSet* selecionados = std::exchange(frxDBDatasetSelected, &SelectedClientDataSet);
    Modelos->Imprime(this, [&](vcl::Report& report) {
        report.setDataSource(QStringLiteral("FuncionariosSelecionados"),
                             std::make_shared<vcl::ReportRecordSetSource>(*selecionados));
        ReportParametersLoad(report);
    });
}
