/*
 * Edits one person's occurrence lines by giving the base form its query, table, key and warning,
 * then filling in the hooks the base declares. The active codes are read into m_codigos before the
 * base's FormShow runs, because both the calculated grid columns and LinhaAtual look ids up there.
 * The code box is not bound to the data set: leaving it or pressing its button resolves the typed
 * code into ID_HELP, while the date edit is bound to DATA. ChecaLinha has the last word on a line,
 * since the exit handlers let an empty code or date pass.
 */
#include "employees/UnitFuncionarioOcorrenciaCad.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "employees/UnitCodigoHelp.h"
#include "helpers/UnitFuncoes.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmFuncionarioOcorrenciaCad, "Cadastro de Ocorrência", Funcionarios);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

TfrmFuncionarioOcorrenciaCad::TfrmFuncionarioOcorrenciaCad(QWidget* parent)
    : TfrmFuncionarioLinhasCad(s("select id_help, id_func_sade, data from fp_func_sade_ocorrencia "
                                 "where id_func_sade = :ID_FUNC_SADE order by data desc"),
                               s("FP_FUNC_SADE_OCORRENCIA"), s("ID_HELP;ID_FUNC_SADE;DATA"),
                               s("Já existe esta configuração de ocorrência sefip, verificar !"), parent)
{
    setWindowTitle(s("Cadastro de Ocorrência"));
    // The text of a code lives in GE_HELP and not in the line's own table, so the grid gets it
    // through two calculated columns filled from m_codigos.
    tab.addCalculatedField(s("Codigo_Aux"), vcl::FieldType::String, 3);
    tab.addCalculatedField(s("Descricao_Aux"), vcl::FieldType::String, 80);
    // A code no longer active shows nothing.
    tab.onCalcFields = [this](vcl::RecordSet& rs) {
        // value() gives a pair of empty strings for an id that is not in the hash, so such a line
        // stays in the grid with blank code and description.
        const auto c = m_codigos.value(rs.fieldByName(s("ID_HELP")).value().toLongLong());
        rs.fieldByName(s("Codigo_Aux")).setValue(c.first);
        rs.fieldByName(s("Descricao_Aux")).setValue(c.second);
    };
    // The handler already set is captured by copy and called first, so this one extends it instead
    // of replacing it. The columns are set again after each opening.
    tab.afterOpen = [this, anterior = tab.afterOpen](vcl::RecordSet& rs) {
        anterior(rs);
        Colunas({{"Codigo_Aux", "Código"}, {"Descricao_Aux", "Descrição"}, {"DATA", "Data"}});
    };

    cbedtOcorrencia = new vcl::ComboEdit(pnlCampos);
    cbedtOcorrencia->setObjectName(s("cbedtOcorrencia"));
    // The mask takes at most two digits, which matches the two characters leCodigos cuts from the
    // code.
    cbedtOcorrencia->setEditMask(s("99;0;_"));
    cbedtOcorrencia->setMaximumWidth(70);
    cbedtOcorrencia->setToolTip(s("Tipo de Ocorrência SEFIP"));
    cbedtOcorrencia->setStatusTip(s("Informe o tipo de ocorrência SEFIP."));
    edtDescricao = CampoDescricao(s("edtDescricao"));
    dbdtData = Largura(TMontador(pnlCampos, nullptr, &tab).data("dbdtData", "DATA"), TMontador::LarguraData);
    auto* f = new QFormLayout;
    auto* codigo = new QHBoxLayout;
    codigo->addWidget(cbedtOcorrencia);
    codigo->addWidget(edtDescricao, 1);
    f->addRow(s("Ocorrência SEFIP"), codigo);
    f->addRow(s("Data"), dbdtData);
    layoutCampos()->addLayout(f);
    resize(640, 480);

    connect(cbedtOcorrencia, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { cbedtOcorrenciaExit(p); }));
    // The lookup button only acts on a new line. On a stored one it would put another ID_HELP into
    // the key.
    connect(cbedtOcorrencia, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this] {
                if (tab.state() == vcl::DataSetState::Insert)
                    ConsultaCodigoLinha(203, {cbedtOcorrencia, edtDescricao, &tab.fieldByName(s("ID_HELP"))}, pvConsulta);
            }));
    connect(dbdtData, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { dbdtDataExit(p); }));
}

QString TfrmFuncionarioOcorrenciaCad::Titulo() const { return s("Cadastro de Ocorrência Sefip: ") + Pessoa(30); }

void TfrmFuncionarioOcorrenciaCad::leCodigos()
{
    // Emptied first, so that a code deactivated since the last reading does not linger when the
    // form is shown again.
    m_codigos.clear();
    vcl::Transaction t(GlobalDataModule.IBGeral);
    t.setReadOnly(true);
    vcl::Query q(t, s("select id, substring(codigo from 1 for 2) as codigo, substring(descricao from 1 for 80) as descricao "
                      "from ge_help where (chave = 203) and (ativo='S')"));
    q.open();
    while (q.next())
        m_codigos.insert(q.value(0).toLongLong(), {q.value(1).toString().trimmed(), q.value(2).toString().trimmed()});
    t.commit();
}

void TfrmFuncionarioOcorrenciaCad::FormShow()
{
    // Without a bound person no codes are read, and the base still does its own part.
    if (ContextoFuncionario().Vinculado())
        leCodigos();
    TfrmFuncionarioLinhasCad::FormShow();
}

void TfrmFuncionarioOcorrenciaCad::LinhaAtual()
{
    // State Insert alone opens the two edits; isActive is asked first, so the state of a closed
    // data set is not consulted.
    const bool inserindo = tab.isActive() && tab.state() == vcl::DataSetState::Insert;
    const auto c = temLinha() ? m_codigos.value(tab.fieldByName(s("ID_HELP")).value().toLongLong())
                       : QPair<QString, QString>();
    // While the user types a code in a new line the box is left alone, as ID_HELP is not resolved
    // yet and a refresh would wipe the typed digits. In every other case, such as moving to
    // another line or focus in the date, both boxes are rewritten from the line.
    if (!cbedtOcorrencia->hasFocus() || !inserindo) {
        cbedtOcorrencia->setFieldText(c.first);
        edtDescricao->setText(c.second);
    }
    // A stored occurrence is only deleted.
    cbedtOcorrencia->setEnabled(inserindo);
    dbdtData->setEnabled(inserindo);
}

void TfrmFuncionarioOcorrenciaCad::cbedtOcorrenciaExit(QWidget* proximo)
{
    // Nothing is checked when no line is being typed or when the focus goes to a button that must
    // work in spite of a bad code.
    if (!digitando() || semChecagem(proximo))
        return;
    vcl::Field& id = tab.fieldByName(s("ID_HELP"));
    // The mask's own characters are stripped before the test, so an untouched box counts as blank
    // and the lookup is skipped. A blank or refused code clears the id together with both boxes; a
    // leftover id would otherwise be saved under an empty box.
    if (TiraMask(cbedtOcorrencia->text()).trimmed().isEmpty()
        || !ConsultaCodigoLinha(203, {cbedtOcorrencia, edtDescricao, &id}, pvVerifica)) {
        id.clear();
        cbedtOcorrencia->clear();
        edtDescricao->clear();
    }
}

void TfrmFuncionarioOcorrenciaCad::dbdtDataExit(QWidget* proximo)
{
    if (!digitando() || semChecagem(proximo))
        return;
    // An empty date may be left behind here, so the user can move around the form; ChecaLinha
    // refuses it later. A half-typed or impossible date is cleared in both the edit and the field.
    if (!dbdtData->isEmptyDate() && !dbdtData->isValidDate()) {
        MsgAviso(s("Data inválida, verificar !"), this);
        dbdtData->clear();
        tab.fieldByName(s("DATA")).clear();
    }
}

// The date is checked before the code, and the first failure warns and stops.
bool TfrmFuncionarioOcorrenciaCad::ChecaLinha()
{
    // An empty date is no date either: the occurrence holds from a day.
    if (tab.fieldByName(s("DATA")).isNull() || (!dbdtData->isEmptyDate() && !dbdtData->isValidDate())) {
        MsgAviso(s("Data inválida, verificar !"), this);
        dbdtData->clear();
        tab.fieldByName(s("DATA")).clear();
        // LinhaAtual disables this edit on a stored line, so the focus is moved only when it can
        // be taken.
        if (dbdtData->isEnabled())
            dbdtData->setFocus();
        return false;
    }
    if (tab.fieldByName(s("ID_HELP")).isNull()) {
        MsgAviso(s("Infomar um código de ocorrência válido !"), this);
        if (cbedtOcorrencia->isEnabled())
            cbedtOcorrencia->setFocus();
        return false;
    }
    return true;
}

void TfrmFuncionarioOcorrenciaCad::NovaLinha()
{
    // Both boxes are unbound and would keep the previous line's text after an insert. The date
    // needs no clearing here because it follows its field.
    cbedtOcorrencia->clear();
    edtDescricao->clear();
    cbedtOcorrencia->setFocus();
}
