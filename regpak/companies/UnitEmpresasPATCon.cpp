#include "companies/UnitEmpresasPATCon.h"

#include <QRadioButton>

#include <memory>

#include "companies/UnitEmpresasPATCad.h"

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

TfrmEmpresasPATCon::TfrmEmpresasPATCon(QWidget* parent) : TfrmPadraoConEmpresa(s("id_empresa"), parent)
{
    setWindowTitle(s("Cadastro de PAT"));
    Datalink.SetSQL(s("select id_empresa, ano, maior5sm, menor5sm from fp_empresas_pat"));
    Datalink.SetOrdem(s("ano desc"));
    DataSetProvider.setUpdateTable(s("FP_EMPRESAS_PAT"));
    DataSetProvider.setKeyFields(s("ID_EMPRESA;ANO"));
    // Counts above 0 with six digits, none blank.
    tab.addCalculatedField(s("MAIOR"), vcl::FieldType::String, 6);
    tab.addCalculatedField(s("MENOR"), vcl::FieldType::String, 6);
    tab.onCalcFields = [](vcl::RecordSet& rs) {
        for (auto [campo, texto] : {std::pair{"MAIOR5SM", "MAIOR"}, std::pair{"MENOR5SM", "MENOR"}}) {
            const int n = rs.fieldByName(QString::fromLatin1(campo)).asInt();
            rs.fieldByName(QString::fromLatin1(texto)).setValue(n > 0 ? QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'))
                                                                      : QString());
        }
    };
    DefineColunasGrade({{s("ANO"), s("Ano"), Qt::AlignCenter},
                        {s("MAIOR"), s("Vínculos Maior 5 SM"), Qt::AlignRight},
                        {s("MENOR"), s("Vínculos Menor 5 SM"), Qt::AlignRight}});
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Zeros, .digitos = 4, .colunaCodigo = s("ANO"), .ordemCodigo = s("ano")});
    rbtnCodigo->setText(s("&Ano"));
    rbtnDesc->hide();
}

void TfrmEmpresasPATCon::AbreCadastroEmpresa(bool novo)
{
    auto cadastro = std::make_unique<TfrmEmpresasPATCad>(this);
    cadastro->IdEmpresa = IdEmpresa;
    cadastro->IBTransaction.setDatabase(IBTransaction.database());
    cadastro->Datalink.GetKeyParamsValues() =
        novo ? QStringList{QString(), QString()}
             : QStringList{QString::number(IdEmpresa), tab.fieldByName(s("ANO")).asString().trimmed()};
    cadastro->exec();
    cadastro.reset();
    PostReload();
}

bool AbreEmpresaPAT(QWidget* parent, qint64 idEmpresa, const QString& codigo, const QString& nome)
{
    if (SemEmpresaEscolhida(idEmpresa, parent))
        return false;
    TfrmEmpresasPATCon lista(parent);
    lista.DefineEmpresa(idEmpresa, codigo, nome);
    lista.setWindowTitle(s("Cadastro de PAT: ") + codigo + s(" - ") + nome);
    lista.exec();
    return true;
}
