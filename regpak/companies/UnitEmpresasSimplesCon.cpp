#include "companies/UnitEmpresasSimplesCon.h"

#include <QAction>

#include "companies/UnitEmpresasSimplesCadDlgAux.h"
#include "core/UnitTrataErros.h"

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

TfrmEmpresasSimplesCon::TfrmEmpresasSimplesCon(QWidget* parent) : TfrmPadraoConEmpresa(s("s.id_empresa"), parent)
{
    setWindowTitle(s("Cadastro de Simples"));
    Datalink.SetSQL(s("select s.id, s.id_empresa, s.data, s.simples, s.id_gps, s.id_fpas, s.rat, s.fap, h.codigo as cod_gps, "
                      "cast(substring(h.descricao from 1 for 200) as varchar(200)) as desc_gps, f.codigo as cod_fpas, "
                      "f.descricao as desc_fpas from ge_empresas_simples s left join ge_help h on h.id = s.id_gps "
                      "left join fp_fpas f on f.id = s.id_fpas"));
    Datalink.SetOrdem(s("s.data"));
    DataSetProvider.setUpdateTable(s("GE_EMPRESAS_SIMPLES"));
    DataSetProvider.setKeyFields(s("ID"));
    DataSetProvider.beforeUpdateRecord = [](vcl::UpdateRecord& r) {
        if (r.kind() == vcl::UpdateKind::Insert)
            r.setValue(s("ID"), vcl::generatorValue(r.transaction(), s("GEN_GE_EMPRESAS_SIMPLES_ID")));
    };
    tab.addCalculatedField(s("OPCAO"), vcl::FieldType::String, 50);
    tab.onCalcFields = [](vcl::RecordSet& rs) {
        const QString t = rs.fieldByName(s("SIMPLES")).asString().trimmed();
        const int i = t.toInt();
        rs.fieldByName(s("OPCAO")).setValue(t.isEmpty() || i < 0 || i >= OpcoesSimples().size() ? QString()
                                                                                               : OpcoesSimples()[i]);
    };
    tab.afterOpen = [](vcl::RecordSet& rs) { rs.setIndexFieldNames(s("DATA")); };
    DefineColunasGrade({{s("DATA"), s("  Data  "), Qt::AlignCenter},
                        {s("OPCAO"), s("Simples")},
                        {s("COD_FPAS"), s("  Código FPAS  "), Qt::AlignCenter},
                        {s("COD_GPS"), s("  Código GPS  "), Qt::AlignCenter}});
    tlbtnProcurar->setVisible(false);
    mnuProcurar->setVisible(false);
    resize(560, 380);
}

void TfrmEmpresasSimplesCon::AbreCadastroEmpresa(bool novo)
{
    TfrmEmpresasSimplesCadDlgAux dialogo(this);
    dialogo.Identifica_Empresa(CodigoEmpresa, NomeEmpresa);
    if (novo) {
        tab.append();
        tab.fieldByName(s("ID")).setValue(--m_idProvisorio);
        tab.fieldByName(s("ID_EMPRESA")).setValue(IdEmpresa);
        if (DataSimples.isValid())
            tab.fieldByName(s("DATA")).setValue(DataSimples);
    } else {
        tab.edit();
    }
    dialogo.DefineLinha(&tab, novo);
    dialogo.Prepara(novo);
    if (dialogo.exec() == QDialog::Accepted) {
        vcl::Transaction gravacao(IBTransaction.database());
        bool gravado = false;
        try {
            gravado = DataSetProvider.applyUpdates(tab, gravacao, 0).ok();
        } catch (...) {
            TrataExcecao(this);
        }
        if (!gravado)
            tab.cancelUpdates();
    }
    Reload();
}

bool AbreEmpresaSimples(QWidget* parent, qint64 idEmpresa, const QString& codigo, const QString& nome,
                        const QDate& data)
{
    if (SemEmpresaEscolhida(idEmpresa, parent))
        return false;
    TfrmEmpresasSimplesCon lista(parent);
    lista.DefineEmpresa(idEmpresa, codigo, nome);
    lista.DataSimples = data;
    lista.exec();
    return true;
}
