/*
 * Edits one yearly P.A.T. line held in a record set that the caller supplies. Leaving a field
 * normalises its value in the line; the Ok button checks the year and the sum of the percentages,
 * then stores the values again and posts through GravaLinha. The two lists percentuais and numeros
 * decide which fields are summed, corrected and enabled together, so a new numeric field has to be
 * added to one of them.
 */
#include "companies/UnitEmpresaPatCadDlgAux.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "dataset/RecordSet.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmEmpresaPatCadDlgAux, "Cadastro de P.A.T.", Empresas);

TfrmEmpresaPatCadDlgAux::TfrmEmpresaPatCadDlgAux(QWidget* parent) : TfrmPadraoCadDlgAux(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de P.A.T."));
    auto* g = new QGridLayout;
    layoutCampos()->addLayout(g);
    TMontador m(pnlCampos, g, nullptr);  // bound to the line the dialog is given
    // The validator lets a leading minus through, so a negative can be typed; the exit handler
    // connected below then turns it into 0, for example "-5" into 0.
    auto numero = [&m](const char* nome, const char* campo, int tamanho) {
        auto* e = Largura(m.edit(nome, campo, tamanho, QString(), false), 70);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d*")), e));
        return e;
    };
    dbedtAno = Largura(m.digitos("dbedtAno", "ANO", 4), 70);
    dbrgParticipa = m.opcoes("dbrgParticipa", "RAIS_PAT", QStringLiteral("Participa PAT"),
                             {QStringLiteral("&Sim"), QStringLiteral("&Não")}, {QStringLiteral("S"), QStringLiteral("N")});
    dbedtMenor5SM = numero("dbedtMenor5SM", "MENOR5SM", 9);
    dbedtMaior5SM = numero("dbedtMaior5SM", "MAIOR5SM", 9);
    dbedtServicoProprio = numero("dbedtServicoProprio", "SERVICO_PROPRIO", 3);
    dbedtAdmCozinha = numero("dbedtAdmCozinha", "ADM_COZINHA", 3);
    dbedtRefeicoesTransp = numero("dbedtRefeicoesTransp", "REFEICOES_TRANSP", 3);
    dbedtRefeicoesConvenio = numero("dbedtRefeicoesConvenio", "REFEICOES_CONVENIO", 3);
    dbedtCestaAlimentos = numero("dbedtCestaAlimentos", "CESTA_ALIMENTOS", 3);
    dbedtAlimConvenio = numero("dbedtAlimConvenio", "ALIM_CONVENIO", 3);

    m.poe(QStringLiteral("Ano"), dbedtAno); m.poe(dbrgParticipa, 2); m.quebra();
    m.poe(QStringLiteral("Até 5 S.M."), dbedtMenor5SM); m.poe(QStringLiteral("Acima 5 S.M."), dbedtMaior5SM); m.quebra();
    m.poe(QStringLiteral("Serviço Próprio"), dbedtServicoProprio);
    m.poe(QStringLiteral("Administração Cozinha"), dbedtAdmCozinha); m.quebra();
    m.poe(QStringLiteral("Refeições Transportadas"), dbedtRefeicoesTransp);
    m.poe(QStringLiteral("Refeições Convênio"), dbedtRefeicoesConvenio); m.quebra();
    m.poe(QStringLiteral("Cesta de Alimentos"), dbedtCestaAlimentos);
    m.poe(QStringLiteral("Alimentação Convênio"), dbedtAlimConvenio);

    connect(dbedtAno, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbedtAnoExit(p); });
    connect(dbrgParticipa, &vcl::RadioGroup::itemClicked, this, [this] { dbrgParticipaClick(); });
    // numeros reads the member pointers, so this loop has to come after all the edits are created.
    for (vcl::DBEdit* e : numeros())
        connect(e, &vcl::MaskEdit::onExit, this, [this, e](QWidget*) {
            // Counts and percentages are never empty or negative.
            if (!editando() || !e->link()->field())
                return;
            vcl::Field& f = *e->link()->field();
            if (f.isNull() || f.asInt() < 0)
                f.setValue(0);
        });
    resize(520, 240);
}

// The six fields whose sum bbtnOkClick limits to 100. The two wage band fields are left out
// because they are not part of that sum.
std::vector<vcl::DBEdit*> TfrmEmpresaPatCadDlgAux::percentuais() const
{
    return {dbedtServicoProprio, dbedtAdmCozinha, dbedtRefeicoesTransp, dbedtRefeicoesConvenio, dbedtCestaAlimentos,
            dbedtAlimConvenio};
}

std::vector<vcl::DBEdit*> TfrmEmpresaPatCadDlgAux::numeros() const
{
    std::vector<vcl::DBEdit*> n{dbedtMenor5SM, dbedtMaior5SM};
    for (vcl::DBEdit* e : percentuais())
        n.push_back(e);
    return n;
}

void TfrmEmpresaPatCadDlgAux::FormShow()
{
    // Without lines there is nothing to bind or fill, and the code below dereferences linhas().
    if (!linhas()) {
        AbertoSemCadastro();
        return;
    }
    // The participation is chosen when the year is added and never changed here.
    dbrgParticipa->setEnabled(false);
    // A new line starts as participating and lets the year be typed. For a stored line the year is
    // locked and the focus goes to the first number instead.
    if (novo()) {
        linhas()->fieldByName(QStringLiteral("RAIS_PAT")).setValue(QStringLiteral("S"));
        dbedtAno->setEnabled(true);
        dbedtAno->setFocus();
        return;
    }
    dbedtAno->setEnabled(false);
    dbedtMenor5SM->setFocus();
}

bool TfrmEmpresaPatCadDlgAux::alterado() const
{
    // FormShow already writes 'S' into a new line, so without this test a dialog opened and left
    // untouched could count as changed. Until a year is typed, a new line is reported as
    // unaltered.
    if (novo() && dbedtAno->text().trimmed().isEmpty())
        return false;
    return TfrmPadraoCadDlgAux::alterado();
}

void TfrmEmpresaPatCadDlgAux::dbedtAnoExit(QWidget* proximo)
{
    // Going to the cancel button skips the check, so a bad year cannot hold the user in the
    // dialog.
    if (proximo == bbtnCancela || !editando())
        return;
    const QString ano = dbedtAno->text().trimmed();
    if (ano.isEmpty())
        return;
    // The year is stored padded to four digits, so "0" becomes "0000" and is refused just below.
    linhas()->fieldByName(QStringLiteral("ANO")).setValue(Strzero(ano, 4));
    if (Strzero(ano, 4) == QLatin1String("0000")) {
        MsgAviso(QStringLiteral("Informe um ano válido."), this);
        dbedtAno->setFocus();
    }
}

void TfrmEmpresaPatCadDlgAux::dbrgParticipaClick()
{
    // Only "N" switches the numbers off; another value, even an empty one, counts as
    // participating.
    const bool participa = dbrgParticipa->value() != QLatin1String("N");
    for (vcl::DBEdit* e : numeros())
        e->setEnabled(participa);
    if (!participa)
        bbtnOk->setFocus();
}

void TfrmEmpresaPatCadDlgAux::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    const QString ano = Strzero(dbedtAno->text().trimmed(), 4);
    // The year is tested by building the date of its 1 January, so text that does not form a
    // four-digit year fails too.
    if (!QDate::fromString(QStringLiteral("01/01/") + ano, QStringLiteral("dd/MM/yyyy")).isValid()
        || ano == QLatin1String("0000"))
        SetaErroBotaoOk(erros, QStringLiteral("Ano."), -1, dbedtAno);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    int soma = 0;
    // Reads the text of the controls, where an empty or non-numeric text counts as 0. The sum may
    // stay below 100: 60 + 30 + 10 passes, 60 + 30 + 11 is refused.
    for (vcl::DBEdit* e : percentuais())
        soma += e->text().trimmed().toInt();
    if (soma > 100) {
        MsgAviso(QStringLiteral("Soma dos percentuais ultrapassa 100%."), this);
        return;
    }
    if (!editando()) {
        accept();
        return;
    }
    if (linhas()->fieldByName(QStringLiteral("RAIS_PAT")).asString() == QLatin1String("N")) {
        if (MessageBox(QStringLiteral("Não particpa do PAT. Deseja excluir?"), QStringLiteral("Confirmação !"),
                       TMsgIcone::Pergunta, mbYes | mbNo, mbYes, this)
            == mbYes) {
            linhas()->cancel();
            linhas()->remove();
        }
        return;
    }
    vcl::RecordSet& l = *linhas();
    // Year and numbers are taken from the controls once more, so the line holds the padded year
    // and no negative number even if an exit handler did not run. This must precede GravaLinha,
    // which receives the message for a repeated year and the field it concerns.
    l.fieldByName(QStringLiteral("ANO")).setValue(ano);
    for (vcl::DBEdit* e : numeros()) {
        vcl::Field* f = e->link()->field();
        const int v = e->text().trimmed().toInt();
        f->setValue(v < 0 ? 0 : v);
    }
    GravaLinha(QStringLiteral("Já existe este ano no cadastro de PAT, verificar !"), dbedtAno);
}
