/*
 * Works out what each chosen employee pays towards transport vouchers and what the company pays,
 * and builds the report tables from it. For one person EditDiasExit keeps the amounts on the form
 * up to date, the user may correct the last two, and the report takes them from the fields. For
 * several persons montaRelatorio calculates them during Prepara. Both ways run valoresBase, then
 * custo, then Divide. Prepara calls montaRelatorio before its own checks, because one of them
 * reads the flag set there.
 */
#include "personnel/UnitRelatorioReciboValeTransporte.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSet>

#include "Mensagens.h"
#include "controls/CurrencyEdit.h"
#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitFuncoesEdit.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

FOLHA_REGISTRA_CLASSE(TfrmReciboValeTransporte, "Recibo de Vale Transporte", Documentos);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// num / den rounded half to even (den > 0).
int64_t divideMetadePar(__int128 num, __int128 den)
{
    // The sign is set aside so that negative amounts round like positive ones: -5 / 2 gives -2,
    // just as 5 / 2 gives 2.
    const bool negativo = num < 0;
    if (negativo)
        num = -num;
    __int128 q = num / den;
    const __int128 r = num % den;
    // An exact half goes up only when the quotient is odd: 5 / 2 stays at 2, while 7 / 2 becomes
    // 4.
    if (2 * r > den || (2 * r == den && q % 2 != 0))
        ++q;
    // The quotient has to fit in 64 bits; only the working values are wider.
    return int64_t(negativo ? -q : q);
}

// Turns whole cents into raw units. With the scale of 10000 that the divisors further down rely
// on, one cent is 100 raw units.
vcl::Currency centavos(int64_t c) { return vcl::Currency::fromRaw(c * (vcl::Currency::Scale / 100)); }

const QStringList ColunasFuncionarios{
    QStringLiteral("ID_PESSOA"),       QStringLiteral("ID_FUNCIONARIO"),   QStringLiteral("ID_EMPRESA"),
    QStringLiteral("COD_EMPRESA"),     QStringLiteral("COD_FUNCIONARIO"),  QStringLiteral("NOME_FUNCIONARIO"),
    QStringLiteral("NOME_EMPRESA"),    QStringLiteral("TIPO"),             QStringLiteral("CENTROCUSTO"),
    QStringLiteral("DATAADMISSAO"),    QStringLiteral("DATADESLIGAMENTO"), QStringLiteral("TIPO_SADE"),
    QStringLiteral("ID_CENTROCUSTO")};

// Months compared as calendar months.
int mes(const QDate& d) { return d.year() * 12 + d.month(); }

}  // namespace

TfrmReciboValeTransporte::TfrmReciboValeTransporte(QWidget* parent)
    : TfrmRelatorioSelecaoMultiRel(QStringLiteral("Recibo de Vale Transporte"), QStringLiteral("ReciboValeTransporte"), parent)
{
    auto* grade = new QGridLayout;
    TMontador m(this, grade, nullptr);
    EditDias = Dica(Largura(comNome(new QLineEdit(this), "EditDias"), 50), s("Nº de dias.|Informe o nº de dias de trabalho."));
    // Digits only, so the number of days cannot be negative. The empty text is accepted too, which
    // lets editingFinished fire after the field has been cleared.
    EditDias->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EditDias));
    m.poe(s("Nº de Dias"), EditDias);
    edtQtdVias = Largura(EditVias(m.mascara("edtQtdVias", QString())), 30);
    edtQtdVias->setFieldText(QStringLiteral("1"));
    m.poe(QStringLiteral("Qtd. Vias"), edtQtdVias);
    checkImprimeDemitido = comNome(new QCheckBox(s("Imprimir Demitidos no Mês"), this), "checkImprimeDemitido");
    m.poe(checkImprimeDemitido, 3);
    m.quebra();
    // Creates, names, sizes and places one amount field. The first three calls make read-only
    // fields for figures from the database; the last two stay open for the user's corrections.
    auto valor = [&](const char* nome, const QString& rotulo, bool leitura) {
        auto* e = Largura(comNome(new vcl::CurrencyEdit(this), nome), 100);
        e->setReadOnly(leitura);
        m.poe(rotulo, e);
        return e;
    };
    CurrencyEditSalBase = valor("CurrencyEditSalBase", QStringLiteral("Sal.Base"), true);
    CurrencyEditVTransp = valor("CurrencyEditVTransp", QStringLiteral("%V.Transporte"), true);
    CurrencyEditPorcentSalBase = valor("CurrencyEditPorcentSalBase", QStringLiteral("% Sal. Base"), true);
    m.quebra();
    CurrencyEditVrDesc = valor("CurrencyEditVrDesc", QStringLiteral("Vr. Desconto"), false);
    CurrencyEditEmpresa = Dica(valor("CurrencyEditEmpresa", QStringLiteral("Empresa"), false),
                               QStringLiteral("Empresa|Informe o custeio da empresa."));
    grade->setColumnStretch(9, 1);
    layoutCorpo()->addLayout(grade);
    auto* obs = new QGroupBox(s("Observação"), this);
    MemoObs = comNome(new QLineEdit(obs), "MemoObs");
    (new QHBoxLayout(obs))->addWidget(MemoObs);
    layoutCorpo()->addWidget(obs);

    connect(EditDias, &QLineEdit::editingFinished, this, Protegido(this, [this] { EditDiasExit(); }));
    // Another month can mean another salary and other fares, so the amounts are worked out again.
    connect(dtRef, &vcl::MonthEdit::dateChanged, this, Protegido(this, [this] { dtRefChange(); }));
    // the persons chosen change the caption of their box
    connect(ComboEditSelecaoFuncionario, &QLineEdit::textChanged, this, Protegido(this, [this] { EditDiasExit(); }));
    // activated fires only for a choice made by the user, so FormShow has to call the handler
    // itself to set the starting state.
    connect(cbSeparaCCusto, &QComboBox::activated, this, Protegido(this, [this] { cbSeparaCCustoChange(); }));
}

void TfrmReciboValeTransporte::FormShow()
{
    TfrmRelatorioSelecaoMultiRel::FormShow();
    edtQtdVias->setFieldText(QStringLiteral("1"));
    // Brings the amount fields and the ordering box in line with the current selection before the
    // user touches anything.
    habilitaValores();
    cbSeparaCCustoChange();
}

void TfrmReciboValeTransporte::cbSeparaCCustoChange()
{
    const bool separa = separaCC();
    // Separating by cost centre implies ordering by it, so the option is stored as S and the
    // ordering box is locked. Turning the separation off stores N and frees the box.
    DefineOpcao(tabOpcoes, "ORDENA_CCUSTO", separa ? QStringLiteral("S") : QStringLiteral("N"));
    cbOrdenarCCusto->setEnabled(!separa);
}

void TfrmReciboValeTransporte::habilitaValores()
{
    // The five amounts describe a single person, so they are enabled only when exactly one is
    // chosen.
    const bool um = FuncionariosClientDataSet.size() == 1;
    for (QWidget* e : std::initializer_list<QWidget*>{CurrencyEditSalBase, CurrencyEditVTransp, CurrencyEditPorcentSalBase,
                                                      CurrencyEditVrDesc, CurrencyEditEmpresa})
        e->setEnabled(um);
}

void TfrmReciboValeTransporte::dtRefChange()
{
    // With several persons the fields hold no amounts, and montaRelatorio reads the month itself.
    if (FuncionariosClientDataSet.size() == 1)
        EditDiasExit();
    habilitaValores();
}

// Gives the employee's share of the base salary, rounded to cents. A salary of 1500.00 at 6 per
// cent is 15000000 x 60000 / 10^8 = 9000 cents, or 90.00.
vcl::Currency TfrmReciboValeTransporte::Parte(vcl::Currency salarioBase, vcl::Currency percentual)
{
    // reais x percent / 100, in cents: raw x raw / 10^8
    return centavos(divideMetadePar(__int128(salarioBase.raw()) * percentual.raw(), __int128(100000000)));
}

// With a share of 90.00 and vouchers costing 200.00 the employee pays 90.00 and the company
// 110.00; if they cost 60.00, the employee pays 60.00 and the company nothing.
void TfrmReciboValeTransporte::Divide(Valores& v, vcl::Currency custo)
{
    // the employee pays his share, never more than the vouchers cost; the company the rest
    v.desconto = qMin(v.parte, custo);
    // Taken as the difference, so the two parts add up to the cost exactly.
    v.empresa = custo - v.desconto;
}

// Reads the percentage and the salary for the given date and derives the share. The deduction and
// the company's part are left to Divide, which needs the cost from custo first.
TfrmReciboValeTransporte::Valores TfrmReciboValeTransporte::valoresBase(qint64 funcionario, const QDate& data) const
{
    Valores v;
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    vcl::Query IBQueryVTrasp(tr, QStringLiteral("SELECT VALE_TRANSPORTE, JORNADA_SEMANAL, QUANTIDADE_SEMANAS"
                                                " FROM FP_FUNCIONARIO_SADE WHERE ID = :id"));
    IBQueryVTrasp.setParam(QStringLiteral("id"), funcionario);
    IBQueryVTrasp.open();
    vcl::Currency jornada, semanas;
    // Without an employee row the hours and weeks stay at zero, which makes an hourly worker's
    // base salary zero as well.
    if (IBQueryVTrasp.next()) {
        v.percentual = IBQueryVTrasp.asCurrency(QStringLiteral("VALE_TRANSPORTE"));
        jornada = IBQueryVTrasp.asCurrency(QStringLiteral("JORNADA_SEMANAL"));
        semanas = IBQueryVTrasp.asCurrency(QStringLiteral("QUANTIDADE_SEMANAS"));
    }
    vcl::Query IBQuerySalarioFunc(tr, QStringLiteral("SELECT SALARIO, COD_TP_SAL FROM BUSCA_SALARIO(:periodo, :idFunc)"));
    IBQuerySalarioFunc.setParam(QStringLiteral("periodo"), data);
    IBQuerySalarioFunc.setParam(QStringLiteral("idFunc"), funcionario);
    IBQuerySalarioFunc.open();
    if (IBQuerySalarioFunc.next()) {
        const vcl::Currency salario = IBQuerySalarioFunc.asCurrency(QStringLiteral("SALARIO"));
        // the salary type's code "5": paid by the hour
        if (IBQuerySalarioFunc.asString(QStringLiteral("COD_TP_SAL")).trimmed() == QLatin1String("5"))
            // the hour's pay times the weekly hours and the weeks, in cents: raw^3 / 10^10
            v.salarioBase = centavos(divideMetadePar(__int128(salario.raw()) * jornada.raw() * semanas.raw(),
                                                     __int128(10000000000LL)));
        else
            v.salarioBase = salario.roundedTo(2, vcl::Currency::Rounding::HalfEven);
    }
    // Derived from the base salary already rounded to cents, so the share follows from the figures
    // shown on the form.
    v.parte = Parte(v.salarioBase, v.percentual);
    return v;
}

// Sums the person's fares over the days typed on the form.
vcl::Currency TfrmReciboValeTransporte::custo(qint64 funcionario) const
{
    // A blank field counts as 0 days and gives a cost of zero; the callers are guarded by the
    // blank tests in EditDiasExit and Valida.
    const int dias = EditDias->text().trimmed().toInt();
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    vcl::Query IBQueryConducoes(tr, QStringLiteral("select relatorio_vale_transporte.quantidade, tipo, valorunitario, id_perimetro"
                                                   " from relatorio_vale_transporte(:id_funcionario, :datareferencia)"));
    IBQueryConducoes.setParam(QStringLiteral("id_funcionario"), funcionario);
    IBQueryConducoes.setParam(QStringLiteral("datareferencia"), dtRef->date());
    IBQueryConducoes.open();
    vcl::Currency total;
    // A fare of 4.50 used twice a day for 22 days adds 4.50 x 44 = 198.00.
    while (IBQueryConducoes.next())
        total += IBQueryConducoes.asCurrency(QStringLiteral("VALORUNITARIO"))
                 * (IBQueryConducoes.asInt64(QStringLiteral("QUANTIDADE")) * dias);
    return total;
}

// Recalculates the form's amounts after a change of days, month or persons.
void TfrmReciboValeTransporte::EditDiasExit()
{
    habilitaValores();
    const std::initializer_list<vcl::CurrencyEdit*> edits{CurrencyEditSalBase, CurrencyEditVTransp, CurrencyEditPorcentSalBase,
                                                          CurrencyEditVrDesc, CurrencyEditEmpresa};
    // With nobody or several persons chosen the fields are emptied, so one person's figures do not
    // linger under another selection.
    if (FuncionariosClientDataSet.size() != 1) {
        for (vcl::CurrencyEdit* e : edits)
            e->setEmpty();
        return;
    }
    const qint64 funcionario = FuncionariosClientDataSet.front().value(QStringLiteral("ID_FUNCIONARIO")).toLongLong();
    Valores v = valoresBase(funcionario, dtRef->date());
    CurrencyEditSalBase->setValue(v.salarioBase);
    CurrencyEditVTransp->setValue(v.percentual);
    CurrencyEditPorcentSalBase->setValue(v.parte);
    // The salary, the percentage and the share do not depend on the days and are already shown;
    // the split between employee and company does.
    if (EditDias->text().trimmed().isEmpty())
        return;
    // the share as shown
    v.parte = CurrencyEditPorcentSalBase->value();
    // Both amounts are written anew on each run, so corrections typed by hand last only until the
    // days, the month or the selection changes.
    Divide(v, custo(funcionario));
    CurrencyEditVrDesc->setValue(v.desconto);
    CurrencyEditEmpresa->setValue(v.empresa);
}

// Fills m_dados with the amounts and cuts the list it is given down to the persons who stay. The
// list is Prepara's copy, changed in place.
void TfrmReciboValeTransporte::montaRelatorio(std::vector<QVariantMap>& funcionarios)
{
    // A new table for each run, so no rows remain from an earlier print.
    m_dados = std::make_shared<vcl::ReportTable>(QStringList{
        QStringLiteral("ID_Funcionario"), QStringLiteral("ValorSalarioBase"), QStringLiteral("ValeTransporte"),
        QStringLiteral("ResultadoSalarioBase"), QStringLiteral("ValorRealDesconto"), QStringLiteral("CusteioEmpresa")});
    // The values follow the order of the columns above.
    const auto linha = [&](const QVariant& id, const Valores& v) {
        m_dados->append({id, QVariant::fromValue(v.salarioBase), QVariant::fromValue(v.percentual), QVariant::fromValue(v.parte),
                         QVariant::fromValue(v.desconto), QVariant::fromValue(v.empresa)});
    };
    // A single person is not filtered by dates, and the method returns before touching the flag,
    // which Prepara consults only for more than one person.
    if (FuncionariosClientDataSet.size() == 1) {
        if (CurrencyEditVTransp->value() > vcl::Currency())
            // the deduction and the company's cost as the user left them
            linha(funcionarios.front().value(QStringLiteral("ID_FUNCIONARIO")),
                  {CurrencyEditSalBase->value(), CurrencyEditVTransp->value(), CurrencyEditPorcentSalBase->value(),
                   CurrencyEditVrDesc->value(), CurrencyEditEmpresa->value()});
        return;
    }
    // Reset on each run and set once anybody has a percentage above zero. Prepara refuses the
    // print if it is still false.
    m_flagValeTransporte = false;
    const QDate referencia = dtRef->date();
    const QDate fimDoMes(referencia.year(), referencia.month(), referencia.daysInMonth());
    std::vector<QVariantMap> ficam;
    QSet<qint64> incluidos;
    for (const QVariantMap& f : funcionarios) {
        const QDate desligamento = f.value(QStringLiteral("DATADESLIGAMENTO")).toDate();
        const QDate admissao = f.value(QStringLiteral("DATAADMISSAO")).toDate();
        // For a reference in June, a dismissal in June stays only if the box is checked, one in
        // May is dropped either way, and one in July stays either way.
        if (desligamento.isValid()
            && (checkImprimeDemitido->isChecked() ? mes(referencia) > mes(desligamento) : mes(referencia) >= mes(desligamento)))
            continue;
        // Somebody admitted during the reference month stays.
        if (admissao.isValid() && mes(admissao) > mes(referencia))
            continue;
        // The person stays in the list even without a percentage; only the row of amounts depends
        // on it.
        ficam.push_back(f);
        const qint64 id = f.value(QStringLiteral("ID_FUNCIONARIO")).toLongLong();
        // The salary is asked for as of the last day of the month.
        Valores v = valoresBase(id, fimDoMes);
        if (v.percentual > vcl::Currency()) {
            m_flagValeTransporte = true;
            Divide(v, custo(id));
            // An employee who occurs twice in the selection keeps both entries but gets one row of
            // amounts, so the values are not doubled.
            if (!incluidos.contains(id)) {
                incluidos.insert(id);
                linha(id, v);
            }
        }
    }
    funcionarios = ficam;
}

void TfrmReciboValeTransporte::Valida(TErrosBotaoOk& erros)
{
    // A blank has to be refused here, because custo would read it as zero days and the vouchers
    // would cost nothing.
    if (EditDias->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, s("Nº de Dias."), -1, EditDias);
}

bool TfrmReciboValeTransporte::Prepara()
{
    // A copy, so that filtering and multiplying leave the user's selection as it was.
    std::vector<QVariantMap> copia = FuncionariosClientDataSet;
    montaRelatorio(copia);
    // A blank field turns into 0, which, like 1, leaves the list unmultiplied.
    const int vias = TiraMask(edtQtdVias->fieldText()).trimmed().toInt();
    if (vias > 1) {
        Ordena(copia, {QStringLiteral("ID_EMPRESA"), QStringLiteral("COD_FUNCIONARIO"), QStringLiteral("ID_FUNCIONARIO")});
        std::vector<QVariantMap> copias;
        for (const QVariantMap& f : copia)
            for (int i = 0; i < vias; ++i)
                copias.push_back(f);
        copia = copias;
    }
    // For one person the percentage comes from the field filled by EditDiasExit.
    if (FuncionariosClientDataSet.size() <= 1 && CurrencyEditVTransp->value().isZero()) {
        MsgInformacao(s("Funcionário/SADE selecionado não tem percentual de desconto no cadastro !"), this);
        ComboEditSelecaoFuncionario->setFocus();
        return false;
    }
    // For several persons one with a percentage is enough to go on; the print is refused only when
    // nobody kept has one.
    if (FuncionariosClientDataSet.size() > 1 && !m_flagValeTransporte) {
        MsgInformacao(s("Funcionário/SADE selecionados não têm percentual de desconto no cadastro !"), this);
        ComboEditSelecaoFuncionario->setFocus();
        return false;
    }
    if (copia.empty()) {
        MessageBox(s("Não há dados compatíveis com a opção informada !"), ApplicationTitle(), TMsgIcone::Nenhum, mbOK, 0, this);
        return false;
    }
    // Sorted last, after the copies are made, so the chosen order applies to the list that is
    // printed.
    OrdenaPessoas(copia, ordenaCC());
    frxDBDatasetFuncionarios = TabelaRelatorio(copia, ColunasFuncionarios);
    return true;
}

void TfrmReciboValeTransporte::ReportParametersLoad(vcl::Report& report)
{
    // The table does not exist until Prepara has run once.
    if (m_dados)
        report.setDataSource(QStringLiteral("Dados"), m_dados);
    report.setVariable(QStringLiteral("DataEntregaRecibo"), dtRef->date().toString(QStringLiteral("dd/MM/yyyy")));
    report.setVariable(QStringLiteral("Dias"), EditDias->text());
    report.setVariable(QStringLiteral("Observ"), MemoObs->text());
    report.setVariable(QStringLiteral("Separa"), separaCC() ? QStringLiteral("S") : QStringLiteral("N"));
    // Separating counts as ordering here too, in line with cbSeparaCCustoChange, so the template
    // gets S for both.
    report.setVariable(QStringLiteral("Ordena"), separaCC() || ordenaCC() ? QStringLiteral("S") : QStringLiteral("N"));
}
