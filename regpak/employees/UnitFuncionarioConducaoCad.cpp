#include "employees/UnitFuncionarioConducaoCad.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "core/UnitTrataErros.h"
#include "employees/UnitFuncionarioConducaoCadDlgAux.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmFuncionarioConducaoCad, "Cad. Condução", Funcionarios);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

TfrmFuncionarioConducaoCad::TfrmFuncionarioConducaoCad(QWidget* parent)
    : TfrmFuncionarioLinhasCad(s("select id_func_sade, id_perimetro, data_inicial, data_final, quantidade_diaria "
                                 "from fp_funcionario_conducoes where id_func_sade = :ID_FUNC_SADE order by data_inicial"),
                               s("FP_FUNCIONARIO_CONDUCOES"), s("ID_FUNC_SADE;ID_PERIMETRO;DATA_INICIAL"),
                               s("Já existe esta configuração de condução para este funcionário, verificar !"), parent)
{
    setWindowTitle(s("Cad. Condução"));
    tab.afterOpen = [this, anterior = tab.afterOpen](vcl::RecordSet& rs) {
        anterior(rs);
        Colunas({{"DATA_INICIAL", "Data Inicial"}, {"DATA_FINAL", "Data Final"}, {"QUANTIDADE_DIARIA", "Quantidade Diária"}});
    };

    auto* grupo = new QGroupBox(s("Perímetro"), pnlCampos);
    auto* g = new QHBoxLayout(grupo);
    cbedtPerimetro = new vcl::ComboEdit(grupo);
    cbedtPerimetro->setObjectName(s("cbedtPerimetro"));
    TfrmFuncionarioConducaoCadDlgAux::ConfiguraPerimetro(cbedtPerimetro);
    edtPerimetroDesc = CampoDescricao(s("edtPerimetroDesc"));
    g->addWidget(new QLabel(s("Código"), grupo));
    g->addWidget(cbedtPerimetro);
    g->addWidget(edtPerimetroDesc, 1);
    layoutCampos()->addWidget(grupo);

    TMontador m(pnlCampos, nullptr, &tab);
    dbdtInicial = Largura(m.data("dbdtInicial", "DATA_INICIAL"), TMontador::LarguraData);
    dbdtFinal = Largura(m.data("dbdtFinal", "DATA_FINAL"), TMontador::LarguraData);
    dbedtQuantidade = Largura(m.edit("dbedtQuantidade", "QUANTIDADE_DIARIA", 2, QString(), false), 60);
    dbedtQuantidade->setValidator(new QRegularExpressionValidator(QRegularExpression(s("-?[0-9]{0,2}")), dbedtQuantidade));
    auto* f = new QFormLayout;
    f->addRow(s("Data Inicial"), dbdtInicial);
    f->addRow(s("Data Final"), dbdtFinal);
    f->addRow(s("Quantidade Diária"), dbedtQuantidade);
    layoutCampos()->addLayout(f);
    resize(640, 520);

    connect(cbedtPerimetro, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { cbedtPerimetroExit(p); }));
    connect(cbedtPerimetro, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this] {
                if (digitando())
                    TfrmFuncionarioConducaoCadDlgAux::EscolhePerimetro(cbedtPerimetro, edtPerimetroDesc,
                                                                       tab.fieldByName(s("ID_PERIMETRO")));
            }));
    connect(dbdtInicial, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { dbdtInicialExit(p); }));
    connect(dbdtFinal, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { dbdtFinalExit(p); }));
    connect(dbedtQuantidade, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { dbedtQuantidadeExit(p); }));
}

QString TfrmFuncionarioConducaoCad::Titulo() const { return s("Cad.Condução - ") + Pessoa(30); }

void TfrmFuncionarioConducaoCad::tabAfterInsert()
{
    TfrmFuncionarioLinhasCad::tabAfterInsert();
    tab.fieldByName(s("QUANTIDADE_DIARIA")).setValue(0);
}

void TfrmFuncionarioConducaoCad::LinhaAtual()
{
    const bool vazio = !temLinha();
    const bool inserindo = !vazio && tab.state() == vcl::DataSetState::Insert;
    // The code box follows the line's perimeter unless it is being typed.
    const qint64 perimetro = vazio ? -1 : tab.fieldByName(s("ID_PERIMETRO")).value().toLongLong();
    if (!inserindo && perimetro != m_perimetroMostrado) {
        cbedtPerimetro->clear();
        edtPerimetroDesc->clear();
        if (perimetro > 0) {
            QLabel id(QString::number(perimetro));
            ConsultaPerimetros({&id, cbedtPerimetro, edtPerimetroDesc},
                               {s("ID"), s("CODIGO"), s("descricao")}, false, 1, pvPreenche, nullptr, nullptr);
        }
        m_perimetroMostrado = perimetro;
    }
    // The perimeter and the start are the key of a stored ride.
    cbedtPerimetro->setEnabled(inserindo);
    dbdtInicial->setEnabled(inserindo);
    dbdtFinal->setEnabled(!vazio);
    dbedtQuantidade->setEnabled(!vazio);
}

void TfrmFuncionarioConducaoCad::cbedtPerimetroExit(QWidget* proximo)
{
    if (!digitando() || semChecagem(proximo))
        return;
    vcl::Field& id = tab.fieldByName(s("ID_PERIMETRO"));
    if (!TfrmFuncionarioConducaoCadDlgAux::VerificaPerimetro(cbedtPerimetro, edtPerimetroDesc, id, nullptr)) {
        id.clear();
        cbedtPerimetro->clear();
        edtPerimetroDesc->clear();
    }
}

void TfrmFuncionarioConducaoCad::dbdtInicialExit(QWidget* proximo)
{
    if (!digitando() || semChecagem(proximo))
        return;
    if (!dbdtInicial->isEmptyDate() && !dbdtInicial->isValidDate()) {
        MsgAviso(s("Data inválida, verificar !"), this);
        dbdtInicial->clear();
        tab.fieldByName(s("DATA_INICIAL")).clear();
    }
}

void TfrmFuncionarioConducaoCad::dbdtFinalExit(QWidget* proximo)
{
    if (!digitando() || semChecagem(proximo))
        return;
    vcl::Field& final_ = tab.fieldByName(s("DATA_FINAL"));
    if (dbdtFinal->isEmptyDate()) {
        final_.clear();
        return;
    }
    if (!dbdtFinal->isValidDate()) {
        MsgAviso(s("Data inválida, verificar !"), this);
        dbdtFinal->setFocus();
        return;
    }
    const vcl::Field& inicial = tab.fieldByName(s("DATA_INICIAL"));
    if (!inicial.isNull() && dbdtFinal->date() < inicial.value().toDate()) {
        MsgAviso(s(" data final não pode ser menor do que a data inicial, verificar !"), this);
        dbdtFinal->setFocus();
    }
}

void TfrmFuncionarioConducaoCad::dbedtQuantidadeExit(QWidget* proximo)
{
    if (!digitando() || semChecagem(proximo))
        return;
    vcl::Field& quantidade = tab.fieldByName(s("QUANTIDADE_DIARIA"));
    if (quantidade.asInt() < 0)
        quantidade.setValue(0);
    if (quantidade.asInt() == 0) {
        MsgAviso(s("Infomar uma quantidade maior que zero !"), this);
        dbedtQuantidade->setFocus();
    }
}

bool TfrmFuncionarioConducaoCad::ChecaLinha()
{
    if (tab.fieldByName(s("ID_PERIMETRO")).isNull()) {
        MsgAviso(s("Informar um código válido de perímetro !"), this);
        if (cbedtPerimetro->isEnabled())
            cbedtPerimetro->setFocus();
        return false;
    }
    if (tab.fieldByName(s("DATA_INICIAL")).isNull() || (!dbdtInicial->isEmptyDate() && !dbdtInicial->isValidDate())) {
        MsgAviso(s("Data inválida, verificar !"), this);
        dbdtInicial->clear();
        tab.fieldByName(s("DATA_INICIAL")).clear();
        if (dbdtInicial->isEnabled())
            dbdtInicial->setFocus();
        return false;
    }
    if (tab.fieldByName(s("QUANTIDADE_DIARIA")).asInt() <= 0) {
        MsgAviso(s("Informar uma quantidade diária válida !"), this);
        dbedtQuantidade->setFocus();
        return false;
    }
    return true;
}

void TfrmFuncionarioConducaoCad::bbtnAdicionarClick()
{
    // No new period while any ride of the person, the one being typed too, is still open.
    bool aberta = tab.state() == vcl::DataSetState::Insert && tab.fieldByName(s("DATA_FINAL")).isNull();
    const int final_ = tab.fieldIndex(s("DATA_FINAL"));
    for (int i = 0; i < tab.recordCount() && !aberta; ++i)
        aberta = tab.valueAt(i, final_).isNull();
    if (aberta) {
        MsgAviso(s("Existe período em aberto, verificar a data final !"), this);
        return;
    }
    TfrmFuncionarioLinhasCad::bbtnAdicionarClick();
}

void TfrmFuncionarioConducaoCad::NovaLinha()
{
    cbedtPerimetro->clear();
    edtPerimetroDesc->clear();
    m_perimetroMostrado = -1;
    cbedtPerimetro->setFocus();
}
