/*
 * Edits one bank account line of a company, with bank, agency, account number and agreement codes.
 * The bank and agency controls belong to parBanco, which works on the same lines as the dialog,
 * while the other boxes are bound to the line directly. DefineBanco and Prepara give parBanco its
 * transaction and its lines, and FormShow then fills it. On OK the fields are checked, a second
 * account in the same bank is refused for a new line, and the bank and agency texts are copied
 * into the line before GravaLinha is called.
 */
#include "companies/UnitEmpresaContasCadDlgAux.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "Mensagens.h"
#include "companies/UnitParBanco.h"
#include "controls/DBControls.h"
#include "dataset/RecordSet.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"

TfrmEmpresaContasCadDlgAux::TfrmEmpresaContasCadDlgAux(QWidget* parent) : TfrmPadraoCadDlgAux(parent)
{
    setWindowTitle(QStringLiteral("Empresa Contas"));
    auto* g = new QGridLayout;
    layoutCampos()->addLayout(g);
    parBanco = new TParBanco(pnlCampos, QString(), this);
    parBanco->campoAgencia = QStringLiteral("ID_AGENCIA");
    parBanco->cancela = bbtnCancela;
    parBanco->focaBancoAoLimpar = true;
    TMontador m(pnlCampos, g, nullptr);  // bound to the line the dialog is given
    // Account number and digit take only figures and capital letters. The pattern also accepts an
    // empty text, so a missing account number is caught on OK instead.
    auto contaBancaria = [&m](const char* nome, const char* campo, int tamanho) {
        auto* e = m.edit(nome, campo, tamanho);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Z]*")), e));
        return e;
    };
    dbedtNumeroConta = contaBancaria("dbedtNumeroConta", "NUMERO_CONTA", 16);
    dbedtDigitoConta = contaBancaria("dbedtDigitoConta", "DIGITO_CONTA", 2);
    dbedtCodConvenio = m.digitos("dbedtCodConvenio", "COD_CONVENIO", 20);
    dbedtCodOperacao = m.digitos("dbedtCodOperacao", "COD_OPERACAO", 3);
    dbedtParTransmissao = m.digitos("dbedtParTransmissao", "PAR_TRANSMISSAO", 2);
    dbedtTipoCompromisso = m.digitos("dbedtTipoCompromisso", "TIPO_COMPROMISSO", 2);
    dbedtCodCompromisso = m.digitos("dbedtCodCompromisso", "COD_COMPROMISSO", 4);
    parBanco->DefineSeguinte(dbedtNumeroConta);

    int l = 0;
    // The row counter is captured by reference, so each ++l below also moves the labels to the
    // next row.
    auto rotulo = [&](const QString& texto, int col) { g->addWidget(new QLabel(texto, pnlCampos), l, col); };
    rotulo(QStringLiteral("Banco"), 0);
    g->addWidget(parBanco->banco, l, 1);
    // The bank name spans columns 2 to 4; the agency name further down starts at 3 because the
    // agency digit takes column 2.
    g->addWidget(parBanco->bancoDesc, l, 2, 1, 3);
    ++l;
    rotulo(QStringLiteral("Agência"), 0);
    g->addWidget(parBanco->agencia, l, 1);
    g->addWidget(parBanco->digito, l, 2);
    g->addWidget(parBanco->agenciaDesc, l, 3, 1, 2);
    ++l;
    rotulo(QStringLiteral("Conta Corrente"), 0);
    g->addWidget(dbedtNumeroConta, l, 1);
    g->addWidget(dbedtDigitoConta, l, 2);
    rotulo(QStringLiteral("Cód.Convênio"), 3);
    g->addWidget(dbedtCodConvenio, l, 4);
    ++l;
    rotulo(QStringLiteral("Cód.Operação"), 0);
    g->addWidget(dbedtCodOperacao, l, 1);
    rotulo(QStringLiteral("Par.Transmissão"), 3);
    g->addWidget(dbedtParTransmissao, l, 4);
    ++l;
    rotulo(QStringLiteral("Tipo Compromisso"), 0);
    g->addWidget(dbedtTipoCompromisso, l, 1);
    rotulo(QStringLiteral("Cód.Compromisso"), 3);
    g->addWidget(dbedtCodCompromisso, l, 4);
    dbedtDigitoConta->setFixedWidth(40);
    parBanco->digito->setFixedWidth(30);
    resize(600, 240);
}

// Only the address is kept, so the transaction must outlive its use by parBanco.
void TfrmEmpresaContasCadDlgAux::DefineBanco(vcl::Transaction& tr) { parBanco->transacao = &tr; }

void TfrmEmpresaContasCadDlgAux::Prepara(bool)
{
    // Must be set before FormShow, which fills the bank and agency from these lines.
    parBanco->dataSet = linhas();
}

void TfrmEmpresaContasCadDlgAux::FormShow()
{
    const bool nova = novo();
    parBanco->Preenche();
    // Bank, agency and digit can be chosen only on a new line. On a stored line they stay fixed,
    // and the focus starts at the account number.
    for (QWidget* w : {static_cast<QWidget*>(parBanco->banco), static_cast<QWidget*>(parBanco->agencia),
                       static_cast<QWidget*>(parBanco->digito)})
        w->setEnabled(nova);
    if (nova)
        parBanco->banco->setFocus();
    else
        dbedtNumeroConta->setFocus();
}

bool TfrmEmpresaContasCadDlgAux::bancoJaTemConta() const
{
    // Compares bank ids, not the typed codes, and stops at the first match. Rows are read by
    // index, so the current line does not move.
    const vcl::RecordSet& l = *linhas();
    const int campo = l.fieldIndex(QStringLiteral("ID_BANCO"));
    const qint64 banco = parBanco->idBanco->text().toLongLong();
    for (int i = 0; i < l.recordCount(); ++i)
        if (l.valueAt(i, campo).toLongLong() == banco)
            return true;
    return false;
}

void TfrmEmpresaContasCadDlgAux::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (TiraMask(parBanco->banco->text()).trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Código do banco."), -1, parBanco->banco);
    // A typed agency code is not enough: ID_AGENCIA must also be filled in the line, so a code
    // that led to no agency is reported like an empty one.
    if (TiraMask(parBanco->agencia->text()).trimmed().isEmpty()
        || linhas()->fieldByName(QStringLiteral("ID_AGENCIA")).isNull())
        SetaErroBotaoOk(erros, QStringLiteral("Código da agência."), -1, parBanco->agencia);
    if (dbedtNumeroConta->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Conta Corrente."), -1, dbedtNumeroConta);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    // With no edit in progress there is nothing to write, so the dialog just closes as accepted,
    // though only after the checks above.
    if (!editando()) {
        accept();
        return;
    }
    vcl::RecordSet& l = *linhas();
    // Only new lines are tested: a stored line would find its own bank among the rows, and its
    // bank cannot be changed here anyway.
    if (novo() && bancoJaTemConta()) {
        MsgAviso(QStringLiteral("Não é permitida a inclusão de mais de uma conta no mesmo banco!"), this);
        parBanco->banco->setFocus();
        return;
    }
    const QString codBanco = TiraMask(parBanco->banco->text()).trimmed();
    // These columns repeat the bank and agency texts in the line beside the ids. Code 001 with the
    // name BANCO A gives "001-BANCO A" in CODES_BANCO, while CODBANCO and NOMBANCO hold the two
    // parts separately.
    l.fieldByName(QStringLiteral("CODES_BANCO")).setValue(codBanco + QLatin1Char('-') + parBanco->bancoDesc->text().trimmed());
    l.fieldByName(QStringLiteral("CODBANCO")).setValue(codBanco);
    l.fieldByName(QStringLiteral("NOMBANCO")).setValue(parBanco->bancoDesc->text().trimmed());
    l.fieldByName(QStringLiteral("ID_BANCO")).setValue(parBanco->idBanco->text().toLongLong());
    // Agency and digit are joined with no separator: 1234 and 5 give 12345, and with a blank digit
    // the code stays 1234.
    l.fieldByName(QStringLiteral("CODIGO"))
        .setValue(TiraMask(parBanco->agencia->text()).trimmed() + parBanco->digito->text().trimmed());
    l.fieldByName(QStringLiteral("DESCRICAO")).setValue(parBanco->agenciaDesc->text().trimmed());
    // Comes last because the copied columns must be in the line before it is saved. It is handed
    // the message for a code that already exists and the agency box that goes with it.
    GravaLinha(QStringLiteral("Já existe este código para esta empresa, verificar !"), parBanco->agencia);
}
