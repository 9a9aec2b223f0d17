/*
 * Lists the unions of one company and opens the edit form on a new or a stored link. The base
 * class carries the company and the search; this class supplies the query, the columns and a
 * search by code or by kind. The search mode also affects the text of the kind column, which is
 * calculated for each row. The edit form works on its own record set, so the list is read again
 * after it closes.
 */
#include "companies/UnitEmpresasSindicatosCon.h"

#include <QLabel>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <memory>

#include "companies/UnitEmpresasSindicatosCad.h"
#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

QString TfrmEmpresasSindicatosCon::SqlPadrao()
{
    return s("select id_empresa, id_sindicatos, codigo_sindicato, nome_sindicato, tipo_sindicato "
             "from empresas_sindicatos_view");
}

TfrmEmpresasSindicatosCon::TfrmEmpresasSindicatosCon(QWidget* parent)
    : TfrmPadraoConEmpresa(s("id_empresa"), parent)
{
    setWindowTitle(s("Cadastro de Sindicatos"));
    Datalink.SetSQL(SqlPadrao());
    Datalink.SetOrdem(s("codigo_sindicato"));
    // The rows come from a view, so the table behind them and its two-part key have to be named.
    DataSetProvider.setUpdateTable(s("FP_EMPRESAS_SINDICATOS"));
    DataSetProvider.setKeyFields(s("ID_EMPRESA;ID_SINDICATOS"));
    // The kind in words; with its letter while the list is searched by kind.
    tab.addCalculatedField(s("TIPO"), vcl::FieldType::String, 16);
    tab.onCalcFields = [this](vcl::RecordSet& rs) {
        const QString t = rs.fieldByName(s("TIPO_SINDICATO")).asString().trimmed();
        // A letter other than E or F gives a blank text. E reads "Empresa", or "E - Empresa" while
        // rbtnDesc is checked.
        const QString nome = t == QLatin1String("E") ? s("Empresa") : t == QLatin1String("F") ? s("Funcionário") : QString();
        rs.fieldByName(s("TIPO")).setValue(rbtnDesc->isChecked() && !nome.isEmpty() ? t + s(" - ") + nome : nome);
    };
    // Groups the open rows by kind and then by code, whereas the query orders by code alone.
    tab.afterOpen = [](vcl::RecordSet& rs) { rs.setIndexFieldNames(s("TIPO_SINDICATO;CODIGO_SINDICATO")); };
    DefineColunasGrade({{s("TIPO"), s("Tipo")},
                        {s("CODIGO_SINDICATO"), s("Código"), Qt::AlignCenter},
                        {s("NOME_SINDICATO"), s("Nome")}});
    // Codes have three digits here, as in the edit form. The description search runs on the kind's
    // letter, hence the length of 1.
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Zeros,
                       .digitos = 3,
                       .colunaCodigo = s("CODIGO_SINDICATO"),
                       .colunaDescricao = s("TIPO_SINDICATO"),
                       .tamanhoDescricao = 1});
    rbtnCodigo->setText(s("&Código Sindicato"));
    rbtnDesc->setText(s("&Tipo"));
    resize(560, 400);
}

void TfrmEmpresasSindicatosCon::rbtnCodigoClick()
{
    // Undoes what rbtnDescClick set; with its validator still in place no digit could be typed.
    medtProc->setValidator(nullptr);
    medtProc->setUpperCase(false);
    TfrmPadraoConEmpresa::rbtnCodigoClick();
}

void TfrmEmpresasSindicatosCon::rbtnDescClick()
{
    // The base set-up runs first, so that the settings below are the last to be applied to the
    // edit.
    TfrmPadraoConEmpresa::rbtnDescClick();
    // Only the two kinds' letters.
    medtProc->setUpperCase(true);
    // At most one letter in either case, with empty allowed so that the edit can be cleared. The
    // validator has medtProc as its parent and is freed with it.
    medtProc->setValidator(new QRegularExpressionValidator(QRegularExpression(s("[EFef]?")), medtProc));
    medtProc->setFixedWidth(25);
}

void TfrmEmpresasSindicatosCon::ProcuraExibida(bool visivel)
{
    TfrmPadraoConEmpresa::ProcuraExibida(visivel);
    if (visivel)
        return;
    // Every union of the company again.
    Datalink.GetKeyParams() = QStringList{s("codigo_sindicato")};
    // The blank value replaces whatever code or kind the search had left, and the order goes back
    // to the code before the reload.
    Datalink.GetKeyParamsValues() = QStringList{QString()};
    Datalink.SetOrdem(s("codigo_sindicato"));
    Reload();
}

void TfrmEmpresasSindicatosCon::AbreCadastroEmpresa(bool novo)
{
    auto cadastro = std::make_unique<TfrmEmpresasSindicatosCad>(this);
    cadastro->DefineEmpresa(IdEmpresa, CodigoEmpresa, NomeEmpresa);
    cadastro->lblEmpresa->setText(lblEmpresa->text());
    cadastro->IBTransaction.setDatabase(IBTransaction.database());
    const bool vazia = !tab.isActive() || tab.isEmpty();
    // Read for a new link too, so the form suggests the kind of the current row; an empty list
    // suggests none.
    cadastro->TipoInicial = vazia ? QString() : tab.fieldByName(s("TIPO_SINDICATO")).asString().trimmed();
    if (novo) {
        cadastro->Datalink.GetKeyParamsValues() = QStringList{QString(), QString()};
    } else {
        cadastro->Datalink.GetKeyParamsValues() =
            QStringList{tab.fieldByName(s("ID_EMPRESA")).asString(), tab.fieldByName(s("ID_SINDICATOS")).asString()};
        cadastro->DefineSindicato(tab.fieldByName(s("CODIGO_SINDICATO")).asString().trimmed(),
                                  tab.fieldByName(s("NOME_SINDICATO")).asString().trimmed());
    }
    cadastro->exec();
    // The form is destroyed before the reload, which takes place whether the user saved or
    // cancelled.
    cadastro.reset();
    PostReload();
}

bool AbreSindicatosEmpresa(QWidget* parent, qint64 idEmpresa, const QString& codigo, const QString& nomeReduzido)
{
    return AbreListaEmpresa<TfrmEmpresasSindicatosCon>(parent, idEmpresa, codigo, nomeReduzido);
}
