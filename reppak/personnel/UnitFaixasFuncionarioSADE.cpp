/*
 * Gives the personnel listing forms their shared parts: the code-range groups, the month and year
 * pair, a cost-centre edit and a helper that adds computed columns to a report table. A form
 * places the ranges with PoeFaixas, which hands back the row so that it can add groups of its own.
 * At OK, Valida first completes the codes to five digits and then checks them. Condicao reads the
 * same edits and compares them with the text "00000", so it must run after that completion.
 */
#include "personnel/UnitFaixasFuncionarioSADE.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QTimer>

#include "Mensagens.h"
#include "controls/LookupComboBox.h"
#include "controls/MaskEdit.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitFuncoesEdit.h"
#include "report/ReportDataSource.h"
#include "lookups/UnitConsultas.h"

namespace {

const QString Mascara = QStringLiteral("99999;0;_");

class Seleciona : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The selection waits for a zero-delay timer because a mouse press places the cursor after
        // FocusIn is delivered, which would undo a selection made at once. With the edit as
        // context, nothing runs if it is destroyed in between.
        if (e->type() == QEvent::FocusIn)
            if (auto* edit = qobject_cast<QLineEdit*>(o))
                QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        return false;
    }
};

qint64 numero(const vcl::ComboEdit* edit) { return TiraMask(edit->fieldText()).toLongLong(); }

}  // namespace

void SelecionaAoEntrar(QLineEdit* edit) { edit->installEventFilter(new Seleciona(edit)); }

vcl::RadioGroup* GrupoOpcoes(QWidget* form, const char* nome, const QString& titulo, const QStringList& itens, int escolhido)
{
    auto* rg = comNome(new vcl::RadioGroup(form), nome);
    rg->setTitle(titulo);
    rg->setItems(itens);
    rg->setItemIndex(escolhido);
    return rg;
}

// campos must answer one value for each name in colunas, in that order, because its list is
// appended to the row as it stands.
void CalculaCampos(std::shared_ptr<vcl::ReportTable>& t, const QStringList& colunas,
                   const std::function<QVariantList(const vcl::ReportRow&)>& campos)
{
    auto novo = std::make_shared<vcl::ReportTable>(t->columns() + colunas);
    for (int i = 0; i < t->rowCount(); ++i)
        novo->append(t->rows()[size_t(i)] + campos(vcl::ReportRow(t.get(), i)));
    // The old table is let go only after the loop, since each ReportRow points to it. Other
    // holders of the old pointer keep a table without the new columns.
    t = novo;
}

QStringList MesesReferencia()
{
    QStringList meses;
    for (const char* m : {"01 - Janeiro", "02 - Fevereiro", "03 - Março", "04 - Abril", "05 - Maio", "06 - Junho", "07 - Julho",
                          "08 - Agosto", "09 - Setembro", "10 - Outubro", "11 - Novembro", "12 - Dezembro"})
        meses << QString::fromUtf8(m);
    return meses;
}

TMesAnoReferencia::TMesAnoReferencia(QWidget* form, TMontador& m, QWidget* cancelar)
    : QObject(form), m_form(form), m_cancelar(cancelar)
{
    cboxMes = comNome(new QComboBox(form), "cboxMes");
    cboxMes->addItems(MesesReferencia());
    lblMes = m.rotulo(QStringLiteral("Mês Referência"), "lblMes");
    m.poe(lblMes, cboxMes);
    rxcedtAno = Largura(m.mascara("rxcedtAno", QString()), 60);
    rxcedtAno->setMaxLength(4);
    rxcedtAno->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), rxcedtAno));
    rxcedtAno->setAlignment(Qt::AlignRight);
    SelecionaAoEntrar(rxcedtAno);
    lblAno = m.rotulo(QStringLiteral("Ano  Ref."), "lblAno");
    m.poe(lblAno, rxcedtAno);
    connect(rxcedtAno, &vcl::MaskEdit::onExit, this, Protegido(form, [this](QWidget* p) { rxcedtAnoExit(p); }));
}

void TMesAnoReferencia::AnoAtual()
{
    rxcedtAno->setText(QString::number(QDate::currentDate().year()));
    rxcedtAnoExit(nullptr);
}

QString TMesAnoReferencia::anoValido() const
{
    const QString texto = rxcedtAno->text().trimmed();
    return ValidaData(QStringLiteral("01/01/") + texto) ? texto : QString();
}

void TMesAnoReferencia::rxcedtAnoExit(QWidget* proximo)
{
    // Someone leaving by the cancel button must not be held back by a message and a returned
    // focus.
    if (proximo && proximo == m_cancelar)
        return;
    if (rxcedtAno->text().trimmed().isEmpty())
        rxcedtAno->setText(QStringLiteral("0"));
    if (anoValido().isEmpty()) {
        MsgInformacao(QStringLiteral("Formato de ano inválido !"), m_form);
        rxcedtAno->setFocus();
    }
}

bool TMesAnoReferencia::ValidaAno()
{
    // Ano answers 0 for an empty text, for "0" and for a text that is no number, so one test
    // covers all three.
    if (Ano() != 0)
        return true;
    MsgAviso(QStringLiteral("Favor informar um ano válido !"), m_form);
    if (rxcedtAno->isEnabled())
        rxcedtAno->setFocus();
    return false;
}

// The list counts from 0: "02 - Fevereiro" is item 1 and gives 2. With no item chosen the index is
// -1 and the result 0.
int TMesAnoReferencia::Mes() const { return cboxMes->currentIndex() + 1; }
int TMesAnoReferencia::Ano() const { return rxcedtAno->text().trimmed().toInt(); }
// From "02 - Fevereiro", mid(4, 10) takes the space and the nine letters, and trimming leaves the
// name. Fevereiro is the longest month, so ten characters cut none short.
QString TMesAnoReferencia::NomeMes() const { return cboxMes->currentText().mid(4, 10).trimmed().toUpper(); }

vcl::ComboEdit* CodigoCentroCusto(QWidget* pai, const char* nome, std::function<qint64()> empresa)
{
    auto* e = comNome(new vcl::ComboEdit(pai), nome);
    e->setEditMask(QStringLiteral("999\\.999\\.9999;0;_"));
    e->setFixedWidth(120);
    // empresa is called at each click, so the search uses the company of that moment; whatever it
    // refers to must live as long as the edit.
    QObject::connect(e, &vcl::ComboEdit::buttonClicked, pai, Protegido(pai, [e, empresa] {
                         ConsultaCentroCusto({e}, {QStringLiteral("C_CUSTO")}, false, 1, pvConsulta, nullptr, nullptr, empresa());
                     }));
    return e;
}

TFaixasFuncionarioSADE::TFaixasFuncionarioSADE(QWidget* form, QBoxLayout* layout) : QObject(form), m_form(form)
{
    auto grupo = [&](const QString& titulo, const char* nome, const char* ini, const char* fin, const QString& dicaIni,
                     const QString& dicaFin, vcl::ComboEdit*& edtIni, vcl::ComboEdit*& edtFin) {
        auto* g = comNome(new QGroupBox(titulo, form), nome);
        auto* linhas = new QFormLayout(g);
        TMontador m(g, linhas, nullptr);
        edtIni = Dica(LarguraMaxima(m.codigo(ini, Mascara), 80), dicaIni);
        m.poe(QStringLiteral("Inicial :"), edtIni);
        edtFin = Dica(LarguraMaxima(m.codigo(fin, Mascara), 80), dicaFin);
        m.poe(QStringLiteral("Final :"), edtFin);
        layout->addWidget(g);
        return g;
    };
    grpFuncionario = grupo(QStringLiteral(" Funcionário "), "grpFuncionario", "cbCodigoFuncIni", "cbCodigoFuncFin",
                           QStringLiteral("Código Inicial do Funcionário."), QStringLiteral("Código Final do Funcionário."),
                           cbCodigoFuncIni, cbCodigoFuncFin);
    grpSADE = grupo(QStringLiteral(" SADE "), "grpSADE", "cbCodigoSADEIni", "cbCodigoSADEFin",
                    QStringLiteral("Código Inicial do SADE."), QStringLiteral("Código Final do SADE."), cbCodigoSADEIni,
                    cbCodigoSADEFin);
    for (vcl::ComboEdit* e : {cbCodigoFuncIni, cbCodigoFuncFin, cbCodigoSADEIni, cbCodigoSADEFin}) {
        // no lookup of its own: the button would do nothing
        e->setButtonVisible(false);
        SelecionaAoEntrar(e);
        connect(e, &vcl::MaskEdit::onExit, this, [e](QWidget*) { cbCodigoExit(e); });
    }
}

void TFaixasFuncionarioSADE::cbCodigoExit(vcl::ComboEdit* edit)
{
    // An emptied edit becomes "0" and then "00000", the code that stands for a range not asked
    // for.
    if (TiraMask(edit->fieldText()).trimmed().isEmpty())
        edit->setFieldText(QStringLiteral("0"));
    edit->setFieldText(Str0Mask(edit));
}

bool TFaixasFuncionarioSADE::Valida(const QString& entradaSemCodigo)
{
    // Condicao compares text, so each code needs its five digits before going on, even if its edit
    // was never left.
    for (vcl::ComboEdit* e : {cbCodigoFuncIni, cbCodigoFuncFin, cbCodigoSADEIni, cbCodigoSADEFin})
        cbCodigoExit(e);
    // Checked for both kinds, even one not asked for. Equal codes pass, giving a range of one
    // code; 00010 to 00000, a final code left empty, is refused.
    if (numero(cbCodigoFuncFin) < numero(cbCodigoFuncIni) || numero(cbCodigoSADEFin) < numero(cbCodigoSADEIni)) {
        MsgAviso(QStringLiteral("Código final deve ser maior ou igual ao inicial !"), m_form);
        return false;
    }
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (FuncionarioInicial() == QLatin1String("00000") && SADEInicial() == QLatin1String("00000"))
        SetaErroBotaoOk(erros, entradaSemCodigo, -1, cbCodigoFuncIni);
    return !ExibeErrosBotaoOk(erros, nullptr, m_form);
}

QString TFaixasFuncionarioSADE::FuncionarioInicial() const { return cbCodigoFuncIni->fieldText(); }
QString TFaixasFuncionarioSADE::FuncionarioFinal() const { return cbCodigoFuncFin->fieldText(); }
QString TFaixasFuncionarioSADE::SADEInicial() const { return cbCodigoSADEIni->fieldText(); }
QString TFaixasFuncionarioSADE::SADEFinal() const { return cbCodigoSADEFin->fieldText(); }

TSQLCondicoes TFaixasFuncionarioSADE::Condicao(const QString& a) const
{
    // a kind whose initial code is "00000" is not asked for, whatever its final code
    QStringList faixas;
    QVariantMap valores;
    if (FuncionarioInicial() != QLatin1String("00000")) {
        // Each part keeps its own parentheses because the two may be joined by "or". Employees
        // 00010 to 00020 with an initial SADE code of 00000 give the F part alone, with FUNC_INI
        // and FUNC_FIN bound.
        faixas << QStringLiteral("(%1.TIPO = 'F' and %1.CODIGO between :FUNC_INI and :FUNC_FIN)").arg(a);
        valores.insert(QStringLiteral("FUNC_INI"), FuncionarioInicial());
        valores.insert(QStringLiteral("FUNC_FIN"), FuncionarioFinal());
    }
    if (SADEInicial() != QLatin1String("00000")) {
        faixas << QStringLiteral("(%1.TIPO = 'S' and %1.CODIGO between :SADE_INI and :SADE_FIN)").arg(a);
        valores.insert(QStringLiteral("SADE_INI"), SADEInicial());
        valores.insert(QStringLiteral("SADE_FIN"), SADEFinal());
    }
    // With neither range asked for, a condition that is false for each row selects nobody.
    return TSQLCondicoes(faixas.isEmpty() ? QStringLiteral("1 = 0") : faixas.join(QStringLiteral(" or ")), valores);
}

TSQLCondicoes TFaixasFuncionarioSADE::CondicaoFuncionarios(const QString& a) const
{
    // No test for "00000" here, unlike Condicao: 00000 to 00050 is a real range and takes the
    // employees up to 00050.
    return TSQLCondicoes(QStringLiteral("%1.TIPO = 'F' and %1.CODIGO between :FUNC_INI and :FUNC_FIN").arg(a),
                         {{QStringLiteral("FUNC_INI"), FuncionarioInicial()},
                          {QStringLiteral("FUNC_FIN"), FuncionarioFinal()}});
}

QHBoxLayout* TfrmFaixasRel::PoeFaixas()
{
    auto* linha = new QHBoxLayout;
    faixas = new TFaixasFuncionarioSADE(this, linha);
    // These pointers are null until this runs, so a form must call it before using them. They are
    // the same edits that faixas validates.
    cbCodigoFuncIni = faixas->cbCodigoFuncIni;
    cbCodigoFuncFin = faixas->cbCodigoFuncFin;
    cbCodigoSADEIni = faixas->cbCodigoSADEIni;
    cbCodigoSADEFin = faixas->cbCodigoSADEFin;
    layoutCorpo()->addLayout(linha);
    return linha;
}
