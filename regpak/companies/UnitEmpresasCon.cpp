#include "companies/UnitEmpresasCon.h"

#include <QRadioButton>

#include "Mensagens.h"
#include "companies/UnitEmpresaGrupoFixoCon.h"
#include "companies/UnitEmpresasCad.h"
#include "companies/UnitEmpresasGPSCon.h"
#include "companies/UnitEmpresasSindicatosCon.h"
#include "forms/UnitDocumento.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmEmpresasCon);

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

TfrmEmpresasCon::TfrmEmpresasCon(QWidget* parent) : TfrmPadraoCon(parent)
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
    // The full company report comes with the company report tab; until then the list prints nothing.
    SemRelatorio();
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
