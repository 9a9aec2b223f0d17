#include "companies/UnitEmpresasCon.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

#include "Mensagens.h"
#include "companies/UnitEmpresaGrupoFixoCon.h"
#include "companies/UnitEmpresasCad.h"
#include "companies/UnitEmpresasGPSCon.h"
#include "companies/UnitEmpresasSindicatosCon.h"
#include "controls/MaskEdit.h"
#include "forms/UnitDocumento.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmEmpresasCon, "Cadastro de Empresas", Empresas);

bool bPat = false;
bool bContas = false;
bool bSimples = false;
bool bSalarios = false;

namespace {

// The digits laid on a mask of nines and literals (a number longer than the mask keeps its rest).
QString aplicaMascara(const QString& digitos, const QString& mascara)
{
    if (mascara.isEmpty())
        return {};
    const QString formato = mascara.section(u';', 0, 0);
    QString saida;
    int d = 0;
    for (int i = 0; i < formato.size(); ++i) {
        const QChar c = formato[i];
        if (c == u'\\' && i + 1 < formato.size()) {
            saida += formato[++i];
        } else if (c == u'9') {
            if (d < digitos.size())
                saida += digitos[d++];
        } else {
            saida += c;
        }
    }
    return saida + digitos.mid(d);
}

}  // namespace

TfrmEmpresasCon::TfrmEmpresasCon(QWidget* parent) : TfrmPadraoConFaixa(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de Empresas"));
    Datalink.SetSQL(QStringLiteral("select id, codigo, nome_red, tipo_doc, num_doc from ge_empresas"));
    Datalink.SetOrdem(QStringLiteral("codigo"));
    SetCadastro(TfrmEmpresasCad::SqlPadrao(), {TfrmEmpresasCad::KeyColumn()});
    DataSetProvider.setUpdateTable(QStringLiteral("GE_EMPRESAS"));
    DataSetProvider.setKeyFields(QStringLiteral("ID"));

    tab.addCalculatedField(QStringLiteral("TIPODOC"), vcl::FieldType::String, 8);
    tab.addCalculatedField(QStringLiteral("NUMERODOC"), vcl::FieldType::String, 20);
    tab.onCalcFields = [](vcl::RecordSet& rs) {
        const TTipoDocumento* t = TipoDocumento(rs.fieldByName(QStringLiteral("TIPO_DOC")).asString());
        rs.fieldByName(QStringLiteral("TIPODOC")).setValue(t ? t->rotulo : QString());
        rs.fieldByName(QStringLiteral("NUMERODOC"))
            .setValue(aplicaMascara(rs.fieldByName(QStringLiteral("NUM_DOC")).asString().trimmed(),
                                    t ? t->mascara : QString()));
    };
    DefineColunasGrade({{QStringLiteral("CODIGO"), QStringLiteral("Código"), Qt::AlignCenter},
                        {QStringLiteral("NOME_RED"), QStringLiteral("Nome Reduzido")},
                        {QStringLiteral("TIPODOC"), QStringLiteral("Tipo Doc.")},
                        {QStringLiteral("NUMERODOC"), QStringLiteral("Número Documento")}});

    ConfiguraPesquisa({.estilo = EstiloPesquisa::Zeros,
                       .digitos = 4,
                       .colunaCodigo = QStringLiteral("CODIGO"),
                       .colunaDescricao = QStringLiteral("NOME_RED"),
                       .tamanhoDescricao = 50});
    rbtnDesc->setText(QStringLiteral("&Nome"));
    rbtnDocumento = AdicionaPesquisaTexto(QStringLiteral("&Documento"), QStringLiteral("rbtnDocumento"),
                                          QStringLiteral("NUM_DOC"), 15, 150);

    tlbtnGPS = AdicionaComando(QStringLiteral("&GPS"), QStringLiteral("tlbtnGPS"), [this] { mnuGPSClick(); });
    tlbtnSindicato = AdicionaComando(QStringLiteral("Si&ndicato"), QStringLiteral("tlbtnSindicato"),
                                     [this] { mnuSindicatoClick(); });
    tlbtnFixos = AdicionaComando(QStringLiteral("&Fixos empresa"), QStringLiteral("tlbtnFixos"),
                                 [this] { mnuFixosClick(); });
    tlbtnPAT = AdicionaComando(QStringLiteral("PA&T"), QStringLiteral("tlbtnPAT"), [this] { AbrePagina(bPat); });
    tlbtnContas = AdicionaComando(QStringLiteral("&Contas"), QStringLiteral("tlbtnContas"), [this] { AbrePagina(bContas); });
    tlbtnSimples = AdicionaComando(QStringLiteral("Si&mples"), QStringLiteral("tlbtnSimples"),
                                   [this] { AbrePagina(bSimples); });
    montaRelatorio();
}

void TfrmEmpresasCon::montaRelatorio()
{
    MontaFaixa({.mascara = QString(), .rotuloInicial = QStringLiteral("Codigo &inicial"),
                .rotuloFinal = QStringLiteral("Código &final"),
                .msgFinalMenor = QStringLiteral("Valor final não pode ser menor do que o inicial!"),
                .consulta = [](vcl::ComboEdit* e) {
                    ConsultaEmpresas({e}, {QStringLiteral("CODIGO")}, false, 1, 0, nullptr, nullptr);
                }},
               {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Documento")});

    auto marcas = [this](const QString& titulo, std::initializer_list<const char*> nomes, int colunas) {
        auto* grupo = new QGroupBox(titulo, grpOpcoes);
        auto* grade = new QGridLayout(grupo);
        std::vector<QCheckBox*> caixas;
        for (const char* nome : nomes) {
            auto* c = new QCheckBox(QString::fromUtf8(nome), grupo);
            const int i = int(caixas.size());
            grade->addWidget(c, i / colunas, i % colunas);
            caixas.push_back(c);
        }
        layoutOpcoes()->addWidget(grupo);
        return caixas;
    };
    const std::vector<QCheckBox*> tipos = marcas(QStringLiteral(" Imprimir empresas com : "), {"C.N.P.J", "C.E.I", "C.P.F"}, 3);
    chkCNPJ = tipos[0];
    chkCEI = tipos[1];
    chkCPF = tipos[2];
    std::vector<QCheckBox*> secoes =
        marcas(QStringLiteral(" Imprimir "), {"Dados Cadastrais", "Complemento", "Governo", "Folha", "Geral", "GPS", "PAT",
                                              "Contas", "Simples", "Sindicatos", "Fixos empresa", "TODOS"}, 4);
    chkTodos = secoes.back();
    secoes.pop_back();
    chkSecoes = secoes;
    chkDados = secoes[0];
    chkComplemento = secoes[1];
    chkGoverno = secoes[2];
    chkFolha = secoes[3];
    chkGeral = secoes[4];
    chkGPS = secoes[5];
    chkPAT = secoes[6];
    chkContas = secoes[7];
    chkSimples = secoes[8];
    chkSindicatos = secoes[9];
    chkFixos = secoes[10];
    connect(chkTodos, &QCheckBox::toggled, this, [this](bool marcado) {
        for (QCheckBox* c : chkSecoes)
            c->setChecked(marcado);
    });
}

void TfrmEmpresasCon::shtRelatorioShow()
{
    TfrmPadraoConFaixa::shtRelatorioShow();
    for (QCheckBox* c : {chkCNPJ, chkCEI, chkCPF})
        c->setChecked(true);
    chkTodos->setChecked(false);
    chkTodos->setChecked(true);
}

TfrmPadraoCad* TfrmEmpresasCon::CriaCadastro()
{
    return new TfrmEmpresasCad(this);
}

void TfrmEmpresasCon::mnuAlterarClick()
{
    if (!tab.isActive() || tab.isEmpty())
        return;
    // The edit form's key is qualified by its table (its select joins the city).
    AbreCadastro({tab.fieldByName(QStringLiteral("CODIGO")).asString()});
}

bool TfrmEmpresasCon::SemEmpresa()
{
    if (tab.isActive() && !tab.isEmpty())
        return false;
    MsgInformacao(QStringLiteral("Nenhuma empresa cadastrada!"), this);
    return true;
}

void TfrmEmpresasCon::abreListaEmpresa(bool (*abre)(QWidget*, qint64, const QString&, const QString&))
{
    if (SemEmpresa())
        return;
    abre(this, tab.fieldByName(QStringLiteral("ID")).asInt64(),
         tab.fieldByName(QStringLiteral("CODIGO")).asString().trimmed(),
         tab.fieldByName(QStringLiteral("NOME_RED")).asString().trimmed());
    PostReload();
}

void TfrmEmpresasCon::mnuGPSClick() { abreListaEmpresa(&AbreConfiguracaoGPS); }

void TfrmEmpresasCon::mnuSindicatoClick() { abreListaEmpresa(&AbreSindicatosEmpresa); }

void TfrmEmpresasCon::mnuFixosClick() { abreListaEmpresa(&AbreGruposFixosEmpresa); }

void TfrmEmpresasCon::AbrePagina(bool& pagina)
{
    if (SemEmpresa())
        return;
    pagina = true;
    mnuAlterarClick();
    pagina = false;
}
