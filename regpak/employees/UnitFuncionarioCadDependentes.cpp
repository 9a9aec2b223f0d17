// The dependants of the insured-person form: their lines and periods (nested in the insured
// person), the persons of the dependants, the dialog's hand-off and the persons' part of the save.
#include "employees/UnitFuncionarioCad.h"

#include <QComboBox>
#include <QLineEdit>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "dataset/DataSetProvider.h"
#include "forms/UnitPadraoCadDlgAux.h"
#include "helpers/UnitFuncoes.h"

namespace {

// True while a row is still open for typing and not yet posted.
bool emEdicao(const vcl::RecordSet& rs)
{
    return rs.state() == vcl::DataSetState::Insert || rs.state() == vcl::DataSetState::Edit;
}

}  // namespace

// Runs from montaDetalhes once tabDependentes and tabDepEmpresa exist, since it hangs handlers on
// both. It also sets up the separate provider that writes the dependants' persons.
void TfrmFuncionarioCad::montaDependentes()
{
    dspPessoasDep.setSelectSql(QStringLiteral(
        "SELECT ID, NOME_RED, NOME, DATA_NASCIMENTO, SEXO, DOCUMENTO, ID_NATURALIDADE FROM GE_PESSOAS "
        "WHERE ID IN (SELECT ID_PESSOA_DEP FROM FP_DEPENDENTES WHERE ID_PESSOA_RESP = :ID)"));
    dspPessoasDep.setUpdateTable(QStringLiteral("GE_PESSOAS"));
    dspPessoasDep.setKeyFields(QStringLiteral("ID"));
    // The save hands in its own transaction, so a commit here would keep the persons even if a
    // later step of that save failed.
    dspPessoasDep.setCommitOnApply(false);
    dspPessoasDep.setMergeOnApply(false);
    dspPessoasDep.beforeUpdateRecord = [this](vcl::UpdateRecord& r) {
        if (r.kind() != vcl::UpdateKind::Insert)
            return;
        const qint64 provisorio = r.value(QStringLiteral("ID")).toLongLong();
        // An id of 1 or more is already a real one; only the negative ids given by
        // PreparaDependente are replaced.
        if (provisorio >= 1)
            return;
        const qint64 id = vcl::generatorValue(r.transaction(), QStringLiteral("GEN_GE_PESSOAS_ID"));
        r.setValue(QStringLiteral("ID"), id);
        // idsDosDetalhes looks the drawn id up here: if person -1 gets 5012, the dependant line
        // holding ID_PESSOA_DEP -1 is written with 5012. A repeated save overwrites the entry for
        // the same provisional id.
        m_pessoasDep[provisorio] = id;
    };

    tabDependentes->onNewRecord = [this](vcl::RecordSet& l) {
        // Counts -1, -2 and so on; idsDosDetalhes takes anything below 1 as provisional.
        l.fieldByName(QStringLiteral("ID")).setValue(--m_idDependente);
        l.fieldByName(QStringLiteral("ID_PESSOA_RESP")).setValue(tab.fieldByName(QStringLiteral("ID_PESSOAS")).value());
    };
    tabDependentes->addCalculatedField(QStringLiteral("SEXO_TEXTO"), vcl::FieldType::String, 5);
    // Codes other than F and M, an empty one included, show as blank.
    tabDependentes->onCalcFields = [](vcl::RecordSet& rs) {
        const QString sexo = rs.fieldByName(QStringLiteral("SEXO")).asString().trimmed();
        rs.fieldByName(QStringLiteral("SEXO_TEXTO"))
            .setValue(sexo == QLatin1String("F")   ? QStringLiteral("Fem.")
                      : sexo == QLatin1String("M") ? QStringLiteral("Masc.")
                                                   : QString());
    };
    tabDepEmpresa->addCalculatedField(QStringLiteral("PARENTESCO_TEXTO"), vcl::FieldType::String, 30);
    tabDepEmpresa->addCalculatedField(QStringLiteral("FLAG_TEXTO"), vcl::FieldType::String, 3);
    // Code "01" with description "Filho" shows as "01 - Filho", while an empty code leaves the
    // cell blank instead of a lone dash. SqlDepEmpresa cuts the parts to 3 and 20 characters, so
    // with the dash the text needs at most 26 of the 30. A FLAG other than S, even an empty one,
    // reads NÃO.
    tabDepEmpresa->onCalcFields = [](vcl::RecordSet& rs) {
        const QString codigo = rs.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
        rs.fieldByName(QStringLiteral("PARENTESCO_TEXTO"))
            .setValue(codigo.isEmpty() ? QString()
                                       : codigo + QStringLiteral(" - ")
                                             + rs.fieldByName(QStringLiteral("DESC_GRAU_PARENTESCO")).asString().trimmed());
        rs.fieldByName(QStringLiteral("FLAG_TEXTO"))
            .setValue(rs.fieldByName(QStringLiteral("FLAG")).asString().trimmed() == QLatin1String("S")
                          ? QStringLiteral("SIM")
                          : QStringLiteral("NÃO"));
    };
}

// Only fills fields, so the caller must already have periodo on a row it can write. The insured
// person's and the dependant's ids are copied as they stand and may still be provisional.
void TfrmFuncionarioCad::NovoPeriodoDependente(vcl::RecordSet& periodo, QChar tipo)
{
    // Provisional ids never repeat while the form lives, so two new periods are never taken for one.
    periodo.fieldByName(QStringLiteral("ID")).setValue(--m_idDepEmpresa);
    periodo.fieldByName(QStringLiteral("ID_FUNCSADE")).setValue(tab.fieldByName(QStringLiteral("ID_FUNC_SADE")).value());
    periodo.fieldByName(QStringLiteral("ID_DEPENDENTES")).setValue(tabDependentes->fieldByName(QStringLiteral("ID")).value());
    periodo.fieldByName(QStringLiteral("TIPO")).setValue(QString(tipo));
    periodo.fieldByName(QStringLiteral("FLAG")).setValue(QStringLiteral("N"));
}

void TfrmFuncionarioCad::PreparaDependente(TfrmPadraoCadDlgAux& d, bool novo)
{
    // Opened once and then kept, so persons typed for other dependants before this save are not
    // read over. A null person becomes -1, below the real ids, which start at 1.
    if (!tabPessoasDep.isActive()) {
        const QVariant pessoa = tab.fieldByName(QStringLiteral("ID_PESSOAS")).value();
        dspPessoasDep.open(tabPessoasDep, {{QStringLiteral("ID"), pessoa.isNull() ? QVariant(qint64(-1)) : pessoa}});
    }
    if (novo) {
        tabPessoasDep.append();
        const qint64 id = --m_idPessoaDep;
        tabPessoasDep.fieldByName(QStringLiteral("ID")).setValue(id);
        tabPessoasDep.fieldByName(QStringLiteral("SEXO")).setValue(QStringLiteral("M"));
        // The line and its person share this provisional id until the save; it is the key through
        // which idsDosDetalhes finds the drawn one.
        tabDependentes->fieldByName(QStringLiteral("ID_PESSOA_DEP")).setValue(id);
    } else if (tabPessoasDep.locate(QStringLiteral("ID"), tabDependentes->fieldByName(QStringLiteral("ID_PESSOA_DEP")).value())) {
        tabPessoasDep.edit();
    }
    DatAdmim = dbdtAdmissao->date();
    d.DefineLinha(tabDependentes, novo);
    d.Identifica_funcSade(cbTipoSADE->currentText(), TiraMask(dbedtCodigo->text()).trimmed(), edtNomeRed->text().trimmed());
}

void TfrmFuncionarioCad::NovoDependente(TfrmPadraoCadDlgAux& d)
{
    // The line must be current before PreparaDependente runs, because that writes ID_PESSOA_DEP
    // into it.
    tabDependentes->append();
    PreparaDependente(d, true);
}

// The persons of new or changed dependants go first; any failure leaves nothing written and
// everything as typed.
bool TfrmFuncionarioCad::GravaPessoasDependentes(vcl::Transaction& gravacao)
{
    // The set is opened only by PreparaDependente, so an inactive one means no dependant was
    // opened and there is nothing to write.
    if (!tabPessoasDep.isActive())
        return true;
    // Dropped before the check below, so that a person row never posted does not go out with the
    // save.
    if (emEdicao(tabPessoasDep))
        tabPessoasDep.cancel();
    if (!tabPessoasDep.hasPendingChanges())
        return true;
    // A result that is not ok and a thrown database error both end at the message below and return
    // false.
    try {
        if (dspPessoasDep.applyUpdates(tabPessoasDep, gravacao, 0).ok())
            return true;
    } catch (const vcl::DatabaseError&) {
        // Reported below as the dependants' failure.
    }
    MsgAviso(QStringLiteral("Falha ao incluir um dependente na tabela ge_pessoas !"), this);
    return false;
}
