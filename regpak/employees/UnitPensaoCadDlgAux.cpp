#include "employees/UnitPensaoCadDlgAux.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "core/UnitTrataErros.h"
#include "dataset/RecordSet.h"
#include "employees/UnitPensaoRegras.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultasDependentes.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmPensaoCadDlgAux, "Pensão", Funcionarios);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

TfrmPensaoCadDlgAux::TfrmPensaoCadDlgAux(QWidget* parent) : TfrmPadraoCadDlgAux(parent)
{
    setWindowTitle(s("Pensão"));
    auto* f = new QFormLayout;
    layoutCampos()->addLayout(f);
    TMontador m(pnlCampos, f, nullptr);  // bound to the line the dialog is given
    cbeCodigo = Largura(m.codigo("cbeCodigo", s("999;0;_"), &edtNome, "edtNome"), 70);
    // Shares are kept in thousandths (33,333 + 33,333 + 33,334).
    dbedtRateio = Largura(m.numero("dbedtRateio", "RATEIO", 3), 120);
    dbedtRateio->setSuffix(s(" %"));
    auto* dependente = new QHBoxLayout;
    dependente->addWidget(cbeCodigo);
    dependente->addWidget(edtNome, 1);
    m.poe(s("Código Dependente"), dependente);
    m.poe(s("Rateio (%)"), dbedtRateio);

    connect(cbeCodigo, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { cbeCodigoExit(p); }));
    connect(cbeCodigo, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this] {
                if (!linhas() || !cbeCodigo->isEnabled())
                    return;
                const TContextoFuncionario& c = ContextoFuncionario();
                if (ConsultaDependentes({cbeCodigo, edtNome, &linhas()->fieldByName(s("ID_DEPENDENTES"))},
                                        {s("codigo"), s("nome"), s("id")}, false, 1, pvConsulta, nullptr,
                                        FiltroDependentes(c.IDPessoas)))
                    cbeCodigoExit(dbedtRateio);
            }));
    resize(460, 170);
}

void TfrmPensaoCadDlgAux::DefinePeriodo(vcl::Database& banco, qint64 idPensao, const QDate& inicio, const QDate& fim)
{
    m_banco = &banco;
    m_idPensao = idPensao;
    m_inicio = inicio;
    m_fim = fim;
}

void TfrmPensaoCadDlgAux::FormShow()
{
    const TContextoFuncionario& c = ContextoFuncionario();
    LblCabecalho->setText(c.Codigo + s(" - ") + c.NomeRed);
    LblCabecalho->show();
    if (!linhas()) {
        // Opened alone there is no alimony to add a beneficiary to.
        AbertoSemCadastro();
        return;
    }
    if (novo()) {
        cbeCodigo->setEnabled(true);
        cbeCodigo->setFocus();
        return;
    }
    cbeCodigo->setFieldText(linhas()->fieldByName(s("CODIGO")).asString());
    edtNome->setText(linhas()->fieldByName(s("NOME")).asString());
    QLineEdit id(linhas()->fieldByName(s("ID_DEPENDENTES")).asString());
    ConsultaDependentes({&id, cbeCodigo, edtNome}, {s("id"), s("codigo"), s("nome")}, false, 1, pvPreenche, nullptr,
                        FiltroDependentes(c.IDPessoas));
    cbeCodigo->setEnabled(false);
    dbedtRateio->setFocus();
}

void TfrmPensaoCadDlgAux::limpaDependente()
{
    cbeCodigo->setFieldText(QString());
    edtNome->clear();
    linhas()->fieldByName(s("ID_DEPENDENTES")).clear();
    linhas()->fieldByName(s("CODIGO")).clear();
    linhas()->fieldByName(s("NOME")).clear();
}

void TfrmPensaoCadDlgAux::cbeCodigoExit(QWidget* proximo)
{
    if (!editando() || proximo == bbtnCancela || !cbeCodigo->isEnabled())
        return;
    const QString digitado = TiraMask(cbeCodigo->fieldText()).trimmed();
    if (digitado.isEmpty()) {
        limpaDependente();
        return;
    }
    cbeCodigo->setFieldText(Strzero(digitado, 3));
    vcl::Field& id = linhas()->fieldByName(s("ID_DEPENDENTES"));
    if (!ConsultaDependentes({cbeCodigo, edtNome, &id}, {s("codigo"), s("nome"), s("id")}, false, 1, pvPreenche,
                             nullptr, FiltroDependentes(ContextoFuncionario().IDPessoas))) {
        limpaDependente();
        return;
    }
    // The grid shows the dependant's code and name; they are never written.
    linhas()->fieldByName(s("CODIGO")).setValue(cbeCodigo->fieldText());
    linhas()->fieldByName(s("NOME")).setValue(edtNome->text());
}

void TfrmPensaoCadDlgAux::bbtnOkClick()
{
    if (!linhas() || !m_banco || !editando()) {
        accept();
        return;
    }
    vcl::Field& id = linhas()->fieldByName(s("ID_DEPENDENTES"));
    if (TiraMask(cbeCodigo->fieldText()).trimmed().isEmpty() || id.isNull()) {
        MsgAviso(s("Favor informar um código de dependente válido !"), this);
        if (cbeCodigo->isEnabled())
            cbeCodigo->setFocus();
        return;
    }
    const TSobreposicao caso = CasoSobreposicao(m_fim, novo());
    if (PensaoSobreposta(*m_banco, caso, id.asInt64(), m_idPensao, ContextoFuncionario().IDFuncSADE,
                         m_inicio, m_fim)) {
        MsgAviso(MensagemSobreposicao(caso, true), this);
        if (novo())
            cbeCodigo->setFocus();
        return;
    }
    if (dbedtRateio->value() <= vcl::Currency()) {
        MsgAviso(s("O valor do rateio não pode ser menor ou igual a zero !"), this);
        dbedtRateio->setFocus();
        return;
    }
    GravaLinha(s("Beneficiário lançado em duplicidade. Verifique !"), cbeCodigo);
}
