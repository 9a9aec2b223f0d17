/*
 * Lists the fixed groups linked to one company and opens a small dialog to add or change a link.
 * The constructor sets the query, its order and the table to be updated. AbreCadastroEmpresa puts
 * a row of tab in insert or edit state, hands it to the dialog and, when accepted, writes it in a
 * transaction of its own. The list is reloaded afterwards whatever the outcome.
 */
#include "companies/UnitEmpresaGrupoFixoCon.h"

#include "companies/UnitEmpresasGrupoFixoCadDlgAux.h"
#include "core/UnitTrataErros.h"

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

QString TfrmEmpresaGrupoFixoCon::SqlPadrao()
{
    // The left join keeps a link in the list even when its group is not found; its code and
    // description then come out null.
    return s("select a.id, a.id_grupos_fixos, a.id_empresas, b.id as id_grupos, b.codigo, b.descricao "
             "from fp_grupos_fixos_empresa a left join fp_grupos_fixos b on (b.id = a.id_grupos_fixos)");
}

TfrmEmpresaGrupoFixoCon::TfrmEmpresaGrupoFixoCon(QWidget* parent) : TfrmPadraoConEmpresa(s("a.id_empresas"), parent)
{
    setWindowTitle(s("Fixos empresa"));
    Datalink.SetSQL(SqlPadrao());
    Datalink.SetOrdem(s("codigo"));
    DataSetProvider.setUpdateTable(s("FP_GRUPOS_FIXOS_EMPRESA"));
    DataSetProvider.setKeyFields(s("ID"));
    DefineColunasGrade({{s("CODIGO"), s("  Código  "), Qt::AlignCenter}, {s("DESCRICAO"), s("  Descrição  ")}});
    tlbtnProcurar->setVisible(false);
    mnuProcurar->setVisible(false);
    resize(520, 380);
}

void TfrmEmpresaGrupoFixoCon::AbreCadastroEmpresa(bool novo)
{
    TfrmEmpresasGrupoFixoCadDlgAux dialogo(this);
    dialogo.Identifica_Empresa(CodigoEmpresa, NomeEmpresa);
    dialogo.IdEmpresa = IdEmpresa;
    if (novo) {
        tab.append();
        tab.fieldByName(s("ID")).setValue(--m_idProvisorio);
        tab.fieldByName(s("ID_EMPRESAS")).setValue(IdEmpresa);
    } else {
        tab.edit();
    }
    dialogo.DefineLinha(&tab, novo);
    if (dialogo.exec() == QDialog::Accepted) {
        // Each change is written at once.
        vcl::Transaction gravacao(IBTransaction.database());
        bool gravado = false;
        try {
            gravado = DataSetProvider.applyUpdates(tab, gravacao, -1).ok();
        } catch (...) {
            TrataExcecao(this);
        }
        // Stays false both when applyUpdates reports a failure and when it throws, so either way
        // the pending change is dropped before the reload.
        if (!gravado)
            tab.cancelUpdates();
    }
    Reload();
}

bool AbreGruposFixosEmpresa(QWidget* parent, qint64 idEmpresa, const QString& codigo, const QString& nomeReduzido)
{
    return AbreListaEmpresa<TfrmEmpresaGrupoFixoCon>(parent, idEmpresa, codigo, nomeReduzido);
}
