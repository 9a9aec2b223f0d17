/*
 * Lets the user enter one dated income-tax or family-allowance period of a dependant and checks it
 * before it is stored. The caller passes the kind, the two limiting dates and the dependant's id
 * through DefineConfiguracao, then gives the line, then runs the dialog. FormShow fills the
 * kinship boxes, and bbtnOkClick goes from missing fields to date rules before GravaLinha. The
 * kinship handling sits in TParentescoLinha, which works on the record set it is handed, so
 * another dialog can use it with its own field names and sizes.
 */
#include "employees/UnitFuncionarioSADEDepEmpresaCadDlgAux.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "controls/LookupComboBox.h"
#include "dataset/RecordSet.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "lookups/UnitConsultas.h"

TfrmFuncionarioSADEDepEmpresaCadDlgAux::TfrmFuncionarioSADEDepEmpresaCadDlgAux(QWidget* parent)
    : TfrmPadraoCadDlgAux(parent)
{
    setWindowTitle(QStringLiteral("Config do Dependente"));
    auto* f = new QFormLayout;
    TMontador m(pnlCampos, f, nullptr);  // bound to the line the dialog is given
    dbdtInicial = m.data("dbdtInicial", "DATA_INICIAL");
    dbdtFinal = m.data("dbdtFinal", "DATA_FINAL");
    // m.codigo also sets edtParentescoDesc through the pointer, so this call must come before the
    // row below uses that box. No field name is passed, which is why FormShow copies the code in
    // by hand.
    cbedtParentesco = LarguraMaxima(m.codigo("cbedtParentesco", QStringLiteral("99;0;_"), &edtParentescoDesc), 60);
    cbedtParentesco->setToolTip(QStringLiteral("Parentesco"));
    cbedtParentesco->setStatusTip(QStringLiteral("Informe o parentesco. F2 - Consulta."));
    rgFlag = m.opcoes("rgFlag", "FLAG", QString(), {QStringLiteral("&Sim"), QStringLiteral("&Não")},
                      {QStringLiteral("S"), QStringLiteral("N")});
    m.poe(QStringLiteral("Data Inicial"), dbdtInicial);
    m.poe(QStringLiteral("Data Final"), dbdtFinal);
    auto* linha = new QHBoxLayout;
    linha->addWidget(cbedtParentesco);
    linha->addWidget(edtParentescoDesc, 1);
    m.poe(QStringLiteral("Parentesco"), linha);
    m.poe(rgFlag, 1);
    layoutCampos()->addLayout(f);
    resize(460, 260);

    // The struct copies the widget pointers, so it is filled after both exist. Here the code is
    // cut to 3 characters and the description to 20.
    m_parentesco = {cbedtParentesco, edtParentescoDesc, "CODIGO", "DESC_GRAU_PARENTESCO", 3, 20};
    connect(cbedtParentesco, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { cbedtParentescoExit(p); });
    // linhas() is read at click time, since the line is given only after construction. Outside
    // editing the lookup is skipped because it writes to that line.
    connect(cbedtParentesco, &vcl::ComboEdit::buttonClicked, this, [this] {
        if (editando())
            m_parentesco.consulta(*linhas(), pvConsulta);
    });
}

// Call it before the dialog runs, because bbtnOkClick relies on the stored dates and id. An
// invalid date switches off the limit that depends on it, and a kind other than 'I' gets the
// family-allowance texts.
void TfrmFuncionarioSADEDepEmpresaCadDlgAux::DefineConfiguracao(QChar tipo, const QDate& nascimento,
                                                                const QDate& fimDependencia, const QVariant& idDependente)
{
    m_tipo = tipo;
    m_nascimento = nascimento;
    m_fimDependencia = fimDependencia;
    m_idDependente = idDependente;
    const bool ir = tipo == QLatin1Char('I');
    setWindowTitle(ir ? QStringLiteral("Configuração Imposto de Renda") : QStringLiteral("Configuração Salário Família"));
    rgFlag->setTitle(ir ? QStringLiteral("Deduzir") : QStringLiteral("Pagar"));
    rgFlag->setToolTip(ir ? QStringLiteral("Informe se vai deduzir imposto de renda.")
                          : QStringLiteral("Informe se vai pagar salário família."));
}

void TfrmFuncionarioSADEDepEmpresaCadDlgAux::FormShow()
{
    if (novo())
        linhas()->fieldByName(QStringLiteral("FLAG")).setValue(QStringLiteral("N"));
    cbedtParentesco->setFieldText(linhas()->fieldByName(QStringLiteral("CODIGO")).asString().trimmed());
    edtParentescoDesc->setText(linhas()->fieldByName(QStringLiteral("DESC_GRAU_PARENTESCO")).asString().trimmed());
    dbdtInicial->setFocus();
}

// The lookup is handed both boxes and the line's id field. Only on success are the code and
// description copied to the line as well, each trimmed and cut to its size.
bool TParentescoLinha::consulta(vcl::RecordSet& linha, int processamento) const
{
    vcl::Field& id = linha.fieldByName(QStringLiteral("ID_HELP_GRAU_PARENTESCO"));
    const bool achou = ConsultaHelp({codigo, descricao, &id},
                                    {QStringLiteral("codigo"), QStringLiteral("descricao"), QStringLiteral("id")}, false,
                                    1, processamento, nullptr, nullptr, "chave=104 and ativo='S'");
    if (achou) {
        linha.fieldByName(QLatin1String(campoCodigo)).setValue(codigo->fieldText().trimmed().left(tamanhoCodigo));
        linha.fieldByName(QLatin1String(campoDescricao)).setValue(descricao->text().trimmed().left(tamanhoDescricao));
    }
    return achou;
}

void TParentescoLinha::sai(vcl::RecordSet& linha) const
{
    const QString texto = codigo->fieldText().trimmed();
    if (!texto.isEmpty()) {
        // A single digit is padded on the left, so 7 becomes 07 and 12 stays as it is.
        codigo->setFieldText(texto.rightJustified(2, QLatin1Char('0')));
        if (consulta(linha, pvVerifica) && !codigo->fieldText().trimmed().isEmpty())
            return;
    }
    // Reached with an empty box or a failed lookup. Id, code and description go together, so that
    // no old id stays behind a blank code.
    for (const char* c : {"ID_HELP_GRAU_PARENTESCO", campoCodigo, campoDescricao})
        linha.fieldByName(QLatin1String(c)).clear();
    codigo->clear();
    descricao->clear();
}

// Moving to Cancel skips the lookup, so leaving the dialog does not depend on a valid code.
void TfrmFuncionarioSADEDepEmpresaCadDlgAux::cbedtParentescoExit(QWidget* proximo)
{
    if (proximo != bbtnCancela && editando())
        m_parentesco.sai(*linhas());
}

// The first other period of the kind this one overlaps, or that is open beside it; empty when none.
QString TfrmFuncionarioSADEDepEmpresaCadDlgAux::conflito() const
{
    // The opener passes a cursor filtered by TIPO, so these rows are of one kind. They are read by
    // index, without moving the current line.
    const vcl::RecordSet& p = *linhas();
    const int iId = p.fieldIndex(QStringLiteral("ID"));
    const int iIni = p.fieldIndex(QStringLiteral("DATA_INICIAL"));
    const int iFim = p.fieldIndex(QStringLiteral("DATA_FINAL"));
    const QVariant proprio = linhas()->fieldByName(QStringLiteral("ID")).value();
    const QDate inicio = dbdtInicial->date();
    const QDate fim = dbdtFinal->date();
    bool outroAberto = false;
    for (int i = 0; i < p.recordCount(); ++i) {
        if (p.valueAt(i, iId) == proprio)
            continue;
        const QVariant fimOutro = p.valueAt(i, iFim);
        // An open period has no end to compare with, so it is only remembered for the test after
        // the loop.
        if (fimOutro.isNull()) {
            outroAberto = true;
            continue;
        }
        const QDate ini = p.valueAt(i, iIni).toDate();
        const QDate fin = fimOutro.toDate();
        // Both ends count as inside. Against another period from day 10 to day 20, a start on day
        // 20 is refused here and a start on day 21 is not.
        if (ini <= inicio && inicio <= fin)
            return QStringLiteral("O periodo desta configuração está inciando dentro do periodo de outra configuração.");
        if (fim.isValid() && ini <= fim && fim <= fin)
            return QStringLiteral("O periodo desta configuração está encerrando dentro do periodo de outra configuração.");
    }
    if (!fim.isValid() && outroAberto)
        return QStringLiteral("Existe outro periodo em aberto.");
    return {};
}

void TfrmFuncionarioSADEDepEmpresaCadDlgAux::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (!dbdtInicial->isValidDate())
        SetaErroBotaoOk(erros, QStringLiteral("Data Inicial."), -1, dbdtInicial);
    if (cbedtParentesco->fieldText().trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Parentesco."), -1, cbedtParentesco);
    if (rgFlag->itemIndex() < 0)
        SetaErroBotaoOk(erros,
                        m_tipo == QLatin1Char('S') ? QStringLiteral("Pagar Salário família.")
                                                   : QStringLiteral("Deduzir imposto de renda."),
                        -1, rgFlag);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;

    const QDate inicio = dbdtInicial->date();
    const QDate fim = dbdtFinal->date();
    auto recusa = [this](const QString& texto) {
        MsgAviso(texto, this);
        dbdtInicial->setFocus();
    };
    if (m_nascimento.isValid() && inicio < m_nascimento)
        return recusa(
            QStringLiteral("Data inicial não pode ser inferior a data de nascimento do dependente, verificar !"));
    if (fim.isValid() && inicio > fim)
        return recusa(QStringLiteral("Data final não pode ser inferior a data inicial, verificar !"));
    if (const QString c = conflito(); !c.isEmpty()) {
        MsgAviso(c, this);
        return;
    }
    vcl::Field& tipo = linhas()->fieldByName(QStringLiteral("TIPO"));
    if (novo())
        tipo.setValue(QString(m_tipo));
    // Both limits are inclusive: with a dependency ending on day 20, a period that starts and ends
    // on day 20 passes. An open period is held only to the start limit.
    if (m_fimDependencia.isValid()) {
        if (inicio > m_fimDependencia) {
            MsgAviso(QStringLiteral("O periodo desta configuração está iniciando após\n\ra data de término da dependência."), this);
            return;
        }
        if (fim.isValid() && fim > m_fimDependencia) {
            MsgAviso(QStringLiteral("O periodo desta configuração está terminando após\n\ra data de término da dependência."),
                     this);
            return;
        }
    }
    // A period of another insured person of the same person keeps its own (the new ones got
    // the insured person on the form when they were created).
    linhas()->fieldByName(QStringLiteral("ID_DEPENDENTES")).setValue(m_idDependente);
    GravaLinha(QString(), dbdtInicial);
}
