#include "payroll/UnitGuiaGPSFolha.h"
#include "payroll/UnitResumoFolha.h"

#include <QApplication>
#include <QEvent>
#include <QDateEdit>
#include <QPushButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>

#include <algorithm>

#include "Mensagens.h"
#include "calculo/UnitDireitosDoTipo.h"
#include "controls/DBControls.h"
#include "core/Currency.h"
#include "core/EditMask.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "forms/UnitPadraoRel.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitListaIds.h"
#include "impressao/UnitImpressao.h"
#include "registry/ClassRegistry.h"
#include "registry/NomesDoFormulario.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

FOLHA_REGISTRA_CLASSE(TfrmGuiaGPSFolha, "GPS Folha", Relatorios);

QVariantMap TiposDaGuiaGPS()
{
    return {{QStringLiteral("TIPOS_NA_GUIA"), TiposSADEQue([](const TDireitosDoTipo& d) { return d.NaGPSDaEmpresa(); })},
            {QStringLiteral("TIPOS_ADICIONAL"), TiposSADEQue([](const TDireitosDoTipo& d) { return d.AposentadoriaEspecial; })}};
}
FOLHA_NOMES_DO_FORMULARIO(TfrmGuiaGPSFolha, "Guia da Previdência Social", "Guia do INSS");

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The procedure of each way of separating the guides, in the order of cbSeparaCCusto.
const char* const Procedimentos[] = {"GPS_NAOSEPARAR", "GPS_POR_CCUSTO", "GPS_POR_OBRA", "GPS_UNIFICA_TOMADORES",
                                     "GPS_SEM_TOMADOR"};

const char* const ColunasGuia[] = {"ID_EMPRESA", "COD_EMPRESA", "NOME",     "ENDERECO",     "NUMERO",       "BAIRRO",
                                   "CEP",        "LOGRADOURO",  "DDD",      "TELEFONE",     "CIDADE",       "UF",
                                   "TIPO_DOC",   "DOCUMENTO",   "DOCUMENTO_EMPRESA", "VALOR_CAMPO6", "VALOR_CAMPO9",
                                   "C_CUSTO",    "NOME_CUSTO"};

// The amount's exact decimal text with a comma and without trailing zeros ("1234567,5", "123456").
QString textoDecimal(vcl::Currency valor)
{
    QString t = valor.toString().replace(u'.', u',');
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u','))
        t.chop(1);
    return t;
}

}  // namespace

QString FormataSalario(const QString& numero)
{
    QString inteiro, decimais;
    bool virgula = false;
    for (const QChar c : numero) {
        if (c == u',')
            virgula = true;
        else if (c.isDigit())
            (virgula ? decimais : inteiro) += c;
    }
    if (decimais.isEmpty())
        decimais = QStringLiteral("00");
    else if (decimais.size() == 1)
        decimais += u'0';
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, u'.');
    QString r = inteiro + u',' + decimais;
    if (r.startsWith(u'.'))
        r.remove(0, 1);
    // a negative amount (a reduction taken off a tax) keeps its sign
    const bool zero = std::all_of(r.cbegin(), r.cend(), [](QChar c) { return !c.isDigit() || c == u'0'; });
    if (numero.trimmed().startsWith(u'-') && !zero)
        r.prepend(u'-');
    return r;
}

void RegistraFormataSalario(vcl::Report& relatorio)
{
    relatorio.registerFunction(QStringLiteral("FormataSalario"), [](const QVariantList& a) -> QVariant {
        const QVariant v = a.value(0);
        if (v.metaType() == QMetaType::fromType<vcl::Currency>())
            return FormataSalario(textoDecimal(v.value<vcl::Currency>()));
        if (v.metaType().id() == QMetaType::LongLong || v.metaType().id() == QMetaType::Int)
            return FormataSalario(QString::number(v.toLongLong()));
        return FormataSalario(v.toString());
    });
}

QString TelefoneGuia(const QString& ddd, const QString& telefone)
{
    const QString numero = telefone.trimmed();
    if (numero.isEmpty())
        return QString();
    // the digits alone: the guides' edit holds 8 or 9 of them, the print puts the hyphen back
    return QStringLiteral("(00") + ddd.trimmed() + u')' + vcl::phoneDigits(numero);
}

QString TelefoneImpresso(const QString& digitado)
{
    const qsizetype fecha = digitado.indexOf(u')');
    QString area = fecha < 0 ? QString() : digitado.left(fecha);
    area.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    const QString numero = vcl::phoneText(digitado.mid(fecha + 1));
    if (numero.isEmpty())
        return QString();
    // an area code of zeros is none
    return (area.count(u'0') == area.size() ? QString() : u'(' + area + u')') + numero;
}

bool ConfirmaEmpresasSemEndereco(const QList<qint64>& empresas, QWidget* form)
{
    if (empresas.isEmpty())
        return true;
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    PreencheLista(tr, QStringLiteral("EMPRESAS"), std::vector<qint64>(empresas.begin(), empresas.end()));
    vcl::Query q(tr, QStringLiteral("select CODIGO, NOME from GE_EMPRESAS E"
                                    " where exists (select 1 from GE_LISTA_IDS L where L.LISTA = 'EMPRESAS' and L.ID = E.ID)"
                                    " and trim(coalesce(ENDERECO, '')) = '' order by CODIGO"));
    QStringList sem;
    for (q.open(); q.next();)
        sem << q.value(0).toString().trimmed() + QStringLiteral(" - ") + q.value(1).toString().trimmed();
    return ConfirmaSemEndereco(sem, form);
}

bool ConfirmaSemEndereco(const QStringList& contribuintes, QWidget* form)
{
    if (contribuintes.isEmpty())
        return true;
    return MsgPergunta(s("Contribuinte sem endereço cadastrado:\n") + contribuintes.join(u'\n') + s("\n\nImprimir assim mesmo?"),
                       form);
}

QStringList SemEndereco(const vcl::ReportDataSource& guias, const QString& endereco, const QString& codigo, const QString& nome)
{
    QStringList sem;
    for (int i = 0; i < guias.rowCount(); ++i) {
        if (!guias.value(i, endereco).toString().trimmed().isEmpty())
            continue;
        QString quem = guias.value(i, nome).toString().trimmed();
        if (const QString c = codigo.isEmpty() ? QString() : guias.value(i, codigo).toString().trimmed(); !c.isEmpty())
            quem = c + QStringLiteral(" - ") + quem;
        if (!sem.contains(quem))
            sem << quem;
    }
    return sem;
}

namespace {

// Writes the sum of the values into the total's column when a value is left or the total entered.
class TTotalGuia : public QObject {
public:
    TTotalGuia(vcl::RecordSet& tab, std::array<vcl::DBCurrencyEdit*, 4> edits)
        : QObject(edits[3]), m_tab(tab), m_edits(edits), m_coluna(edits[3]->link()->fieldName())
    {
        edits[3]->installEventFilter(this);
        for (int i = 0; i < 3; ++i)
            connect(edits[i], &vcl::CurrencyEdit::onExit, this, Protegido(edits[i], [this](QWidget*) { soma(); }));
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusIn)
            soma();
        return QObject::eventFilter(objeto, evento);
    }

private:
    void soma()
    {
        vcl::Currency total;
        for (int i = 0; i < 3; ++i)
            total += m_edits[i]->value();
        if (m_tab.state() == vcl::DataSetState::Browse)
            m_tab.edit();
        m_tab.fieldByName(m_coluna).setValue(QVariant::fromValue(total));
        m_tab.post();
    }

    vcl::RecordSet& m_tab;
    std::array<vcl::DBCurrencyEdit*, 4> m_edits;
    QString m_coluna;
};

}  // namespace

std::array<vcl::DBCurrencyEdit*, 4> ValoresGuia(TMontador& m, vcl::RecordSet& tab, const std::array<const char*, 4>& nomes,
                                                const std::array<const char*, 4>& colunas,
                                                const std::array<const char*, 4>& rotulos)
{
    std::array<vcl::DBCurrencyEdit*, 4> edits{};
    for (int i = 0; i < 4; ++i) {
        edits[i] = Tamanho(m.numero(nomes[i], QString::fromLatin1(colunas[i])), 10);
        m.poe(QString::fromUtf8(rotulos[i]), edits[i]);
        if (i % 2)
            m.quebra();
    }
    new TTotalGuia(tab, edits);
    return edits;
}

TfrmGuiaGPSFolha::TfrmGuiaGPSFolha(QWidget* parent) : TfrmPadraoSelecaoEmpFilaCCFunc(parent)
{
    setWindowTitle(s("GPS Folha"));
    lblTituloRelatorio->setText(s("GPS Folha"));

    tabGPS.addField(QStringLiteral("IMPRIME_NOME_CC"), vcl::FieldType::String, 1);
    tabGPS.addField(QStringLiteral("VENC_GUIA"), vcl::FieldType::String, 1);
    tabGPS.addField(QStringLiteral("OBSERVACAO"), vcl::FieldType::String, 60);
    tabGPS.createDataSet();
    tabGPS.append();
    tabGPS.fieldByName(QStringLiteral("IMPRIME_NOME_CC")).setValue(QStringLiteral("N"));
    tabGPS.fieldByName(QStringLiteral("VENC_GUIA")).setValue(QStringLiteral("S"));  // paid on its due date, its total printed
    tabGPS.post();

    // one payment kind a guide: the advance holds no INSS; the guides are not per person
    cbAdiantamento->setVisible(false);
    gbFuncionarios->setVisible(false);
    cbOrdenarCCusto->setVisible(false);
    lblOrdem->setVisible(false);
    cbOrdem->setVisible(false);
    cbSeparaCCusto->setValues({"0", "1", "2", "3", "4"});
    cbSeparaCCusto->setItems({s("1 -  Não separar"), s("2 -  Por centro de custo"), s("3 -  Por Obra"),
                              s("4 -  Unifica Tomadores"), s("5 -  Empresa (Sem Tomadores)")});
    DefineOpcao(tabOpcoes, "SEPARA_CCUSTO", QStringLiteral("0"));  // the usual guide: one per company

    auto* gbGuia = comNome(new QGroupBox(s("Guia"), this), "gbGuia");
    {
        auto* g = new QGridLayout(gbGuia);
        {
            TMontador m(gbGuia, nullptr, &tabGPS);
            cbImprimeNomeCC = m.caixa("cbImprimeNomeCC", QStringLiteral("IMPRIME_NOME_CC"), s("Imprimir Nome do C.Custo"));
            ComboBoxVencGuia = m.combo("ComboBoxVencGuia", QStringLiteral("VENC_GUIA"), {s("1 -  SIM"), s("2 -  NÃO")}, {"S", "N"});
            EditObserv = m.edit("EditObserv", QStringLiteral("OBSERVACAO"), 60);
        }
        g->addWidget(cbImprimeNomeCC, 0, 0, 1, 2);
        gbVencGuia = comNome(new QGroupBox(s("  Pago no vencimento  "), gbGuia), "gbVencGuia");
        auto* v = new QGridLayout(gbVencGuia);
        v->addWidget(ComboBoxVencGuia, 0, 0);
        g->addWidget(gbVencGuia, 0, 2);
        auto* lblObserv = comNome(new QLabel(s("Observação"), gbGuia), "lblObserv");
        lblObserv->setBuddy(EditObserv);
        g->addWidget(lblObserv, 1, 0);
        g->addWidget(EditObserv, 1, 1, 1, 2);
        g->setColumnStretch(1, 1);
    }
    layoutCorpo()->addWidget(gbGuia);
    ProgressBar = comNome(new QProgressBar(this), "ProgressBar");
    ProgressBar->setVisible(false);
    layoutCorpo()->addWidget(ProgressBar);
    QWidget::setTabOrder(cbSeparaCCusto, cbImprimeNomeCC);
    QWidget::setTabOrder(cbImprimeNomeCC, ComboBoxVencGuia);
    QWidget::setTabOrder(ComboBoxVencGuia, EditObserv);

    connect(cb13Sal, &QCheckBox::clicked, this, Protegido(this, [this] { cb13SalClick(); }));
    connect(cbSeparaCCusto, &QComboBox::activated, this, Protegido(this, [this] { cbSeparaCCustoChange(); }));
    connect(cbSeparaCCusto, &vcl::DBComboBox::onExit, this, Protegido(this, [this] { cbSeparaCCustoChange(); }));
}

void TfrmGuiaGPSFolha::FormShow()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::FormShow();
    // the month's guide is the company's in use, as its register is
    escolheEmpresaAtual();
    cbSeparaCCustoChange();
}

QString TfrmGuiaGPSFolha::opcao(const char* coluna) const
{
    return tabGPS.fieldByName(QString::fromLatin1(coluna)).asString().trimmed();
}

void TfrmGuiaGPSFolha::cb13SalClick()
{
    // the 13th salary's INSS is withheld in its second instalment
    DefineOpcao(tabOpcoes, "SEQUENCIA", QStringLiteral("2"));
}

void TfrmGuiaGPSFolha::cbSeparaCCustoChange()
{
    // a cost centre's name prints only on a guide of its own
    const int item = cbSeparaCCusto->currentIndex();
    const bool proprio = item == PorCentroCusto || item == PorObra;
    if (!proprio && opcao("IMPRIME_NOME_CC") != QLatin1String("N"))
        DefineOpcao(tabGPS, "IMPRIME_NOME_CC", QStringLiteral("N"));
    cbImprimeNomeCC->setEnabled(proprio);
}

qint64 TfrmGuiaGPSFolha::tipoPagamento() const
{
    for (const auto& [coluna, id] : {std::pair{"MENSAL", 1090}, std::pair{"SEMANAL", 1091}, std::pair{"QUINZENAL", 1092},
                                     std::pair{"DECIMO_TERCEIRO", 1093}, std::pair{"AVULSA", 1096}})
        if (tabOpcoes.fieldByName(QString::fromLatin1(coluna)).asString() == QLatin1String("S"))
            return id;
    return -1;
}

QList<qint64> TfrmGuiaGPSFolha::TiposDasGuias() const
{
    const qint64 tipo = tipoPagamento();
    return tipo < 0 ? QList<qint64>{} : TiposDaCompetencia({tipo});
}

bool TfrmGuiaGPSFolha::SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& dialogo)
{
    if (!TfrmPadraoSelecaoEmpFilaCCFunc::SelecaoCentroCustoLoadParams(dialogo))
        return false;
    const QList<qint64> tipos = TiposDasGuias();
    dialogo.Pagamentos = MontaListaParaSQL(std::vector<int64_t>(tipos.cbegin(), tipos.cend()));
    return true;
}

QString TfrmGuiaGPSFolha::SqlGuias(TSepara separa)
{
    QStringList colunas;
    for (const char* c : ColunasGuia)
        colunas << QString::fromLatin1(c);
    QString sql = QStringLiteral("select ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" from ")
                  + QString::fromLatin1(Procedimentos[separa])
                  + QStringLiteral("(:SO_CENTROS, :DATA_INI, :DATA_FIM, :ID_PAGAMENTO, :COMPLE, :SEQ, :TIPOS_NA_GUIA,"
                                   " :TIPOS_ADICIONAL)"
                                   " where (VALOR_CAMPO6 <> 0 or VALOR_CAMPO9 <> 0)");
    if (separa == PorCentroCusto || separa == PorObra)
        sql += QStringLiteral(" order by cod_empresa, C_CUSTO");
    return sql;
}

void TfrmGuiaGPSFolha::bbtnOkRelClick()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::bbtnOkRelClick();
    tabGPS.checkBrowseMode();
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    ValidaSelecao(erros);
    const qint64 tipo = tipoPagamento();
    if (tipo < 0)
        SetaErroBotaoOk(erros, s("Folha."), -1, cbMensal);
    if (ComboBoxVencGuia->currentIndex() < 0)
        SetaErroBotaoOk(erros, s("Pago no vencimento."), -1, ComboBoxVencGuia);
    const int separa = cbSeparaCCusto->currentIndex();
    if (separa < 0)
        SetaErroBotaoOk(erros, s("Separar."), -1, cbSeparaCCusto);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;

    // both buttons come back whatever happens while the guides are gathered or shown
    TBotaoDesabilitado ok(bbtnOkRel), cancela(bbtnCancelRel);
    const TPeriodoIniFin periodo = get_Periodo();
    vcl::Transaction transacao(GlobalDataModule.IBGeral);
    transacao.setReadOnly(true);
    vcl::Query guias(transacao, SqlGuias(TSepara(separa)));
    guias.setParam(QStringLiteral("DATA_INI"), periodo.Inicio);
    guias.setParam(QStringLiteral("DATA_FIM"), periodo.Fim);
    guias.setParam(QStringLiteral("ID_PAGAMENTO"), tipo);
    guias.setParam(QStringLiteral("COMPLE"), Complemento());
    guias.setParam(QStringLiteral("SEQ"), tabOpcoes.fieldByName(QStringLiteral("SEQUENCIA")).asString());
    const QVariantMap tipos = TiposDaGuiaGPS();
    for (auto i = tipos.cbegin(); i != tipos.cend(); ++i)
        guias.setParam(i.key(), i.value());

    vcl::Report relatorio;
    if (!CarregaModelo(relatorio, QStringLiteral(":/reports/GuiaGPSFolha.json"), this))
        return;
    RegistraFormataSalario(relatorio);
    relatorio.setVariable(QStringLiteral("Competencia"), tipo == 1093 ? QStringLiteral("13/") + dtRef->date().toString(QStringLiteral("yyyy"))
                                                                       : dtRef->date().toString(QStringLiteral("MM/yyyy")));
    relatorio.setVariable(QStringLiteral("VENC_GUIA"), ComboBoxVencGuia->currentIndex() == 0 ? QStringLiteral("S") : QStringLiteral("N"));
    relatorio.setVariable(QStringLiteral("ImprimeNomeCC"), opcao("IMPRIME_NOME_CC") == QLatin1String("S") ? QStringLiteral("S")
                                                                                                          : QStringLiteral("N"));
    relatorio.setVariable(QStringLiteral("Observacao"), EditObserv->text());
    relatorio.setVariable(QStringLiteral("tipo"), QString::number(separa));

    // the cost centres chosen, else every one with movement of the kind (the monthly's with its terminations)
    const std::vector<QVariantMap>* centros = &tabCCusto;
    if (ComboEditSelecaoCentroCusto->text().trimmed().isEmpty()) {
        PreencheEmpresas(GlobalTransaction());
        vcl::Query q(GlobalTransaction(), SQLSelecaoCentrosCusto(QStringLiteral("GET_CENTROSCUSTO_MOVIMENTO")));
        q.setParam(QStringLiteral("DATA_INI"), periodo.Inicio);
        q.setParam(QStringLiteral("DATA_FIM"), periodo.Fim);
        const QList<qint64> tipos = TiposDasGuias();
        q.setParam(QStringLiteral("PAGAMENTOS"), MontaListaParaSQL(std::vector<int64_t>(tipos.cbegin(), tipos.cend())));
        q.setParam(QStringLiteral("COMPLEMENTO"), Complemento());
        q.setParam(QStringLiteral("SEQ"), tabOpcoes.fieldByName(QStringLiteral("SEQUENCIA")).asString());
        q.setParam(QStringLiteral("FILTRO_CCC"), QVariant());
        q.setParam(QStringLiteral("FILTRO_NOME"), QVariant());
        cdsTodosCCusto.clear();
        for (q.open(); q.next();) {
            QVariantMap linha;
            for (const char* c : {"ID", "C_CUSTO", "NOME", "ID_EMPRESA", "NOME_EMPRESA", "COD_EMPRESA"})
                linha.insert(QString::fromLatin1(c), q.value(QString::fromLatin1(c)));
            cdsTodosCCusto.push_back(std::move(linha));
        }
        centros = &cdsTodosCCusto;
    }

    QStringList colunas;
    for (const char* c : ColunasGuia)
        colunas << QString::fromLatin1(c);
    CdsGpsFolha = std::make_shared<vcl::ReportTable>(colunas);
    processando_GPS_Folha(transacao, guias, *centros);

    // each guide and its copy, one after the other, by company and cost centre
    GuiasImpressas = std::make_shared<vcl::ReportTable>(colunas);
    for (const QVariantList& linha : CdsGpsFolha->rows())
        for (int via = 0; via < 2; ++via)
            GuiasImpressas->append(linha);
    const int iEmpresa = colunas.indexOf(QStringLiteral("ID_EMPRESA")), iCentro = colunas.indexOf(QStringLiteral("C_CUSTO"));
    std::stable_sort(GuiasImpressas->rows().begin(), GuiasImpressas->rows().end(), [&](const QVariantList& a, const QVariantList& b) {
        const qint64 ea = a.value(iEmpresa).toLongLong(), eb = b.value(iEmpresa).toLongLong();
        return ea != eb ? ea < eb : a.value(iCentro).toString() < b.value(iCentro).toString();
    });
    CdsGpsFolha->clear();
    AvisaDomesticos(periodo);
    if (GuiasImpressas->rowCount() == 0) {
        MessageBox(s("Não há dados compatíveis com a opção informada !"), QApplication::applicationName(), TMsgIcone::Informacao,
                   mbOK, mbOK, this);
        return;
    }
    QList<qint64> empresas;
    for (const QVariantList& linha : GuiasImpressas->rows())
        if (!empresas.contains(linha.value(iEmpresa).toLongLong()))
            empresas << linha.value(iEmpresa).toLongLong();
    if (!ConfirmaEmpresasSemEndereco(empresas, this) || !ConfirmaRatFap(empresas, periodo.Fim))
        return;
    relatorio.setDataSource(QStringLiteral("frxDBDatasetGPSFolha"), GuiasImpressas);
    ProcessPreview(relatorio, nullptr, true);
}

void TfrmGuiaGPSFolha::AvisaDomesticos(const TPeriodoIniFin& periodo)
{
    // the guide leaves them out (GPS_GUIAS): the clerk is told where their INSS goes
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    vcl::Query q(tr, QStringLiteral("select F.CODIGO, P.NOME from FP_FUNCIONARIO_SADE F join GE_PESSOAS P on P.ID = "
                                    "F.ID_PESSOAS where F.ID_EMPRESA = :E and ")
                         + CondicaoTiposSADE(QStringLiteral("F.TIPO_SADE"))
                         + QStringLiteral(" and exists (select 1 from FP_MOVIMENTO M where M.ID_FUNC_SADE = F.ID and "
                                          "M.DATA_REF between :I and :F) order by F.CODIGO"));
    QStringList domesticos;
    for (const QVariantMap& empresa : EmpresasClientDataSet) {
        q.close();
        q.setParam(QStringLiteral("TIPOS_SADE"), TiposSADEQue([](const TDireitosDoTipo& d) { return d.GuiaPropria; }));
        q.setParam(QStringLiteral("E"), empresa.value(QStringLiteral("ID_EMPRESA")).toLongLong());
        q.setParam(QStringLiteral("I"), periodo.Inicio);
        q.setParam(QStringLiteral("F"), periodo.Fim);
        for (q.open(); q.next();)
            domesticos << q.value(0).toString().trimmed() + u'-' + q.value(1).toString().trimmed();
    }
    if (!domesticos.isEmpty())
        MessageBox(s("A GPS da empresa não leva o empregado doméstico: o empregador doméstico recolhe pelo DAE do eSocial"
                     " desde a competência 10/2015 e, antes dela, pela GPS individual de código 1600 (LC 150/2015 arts."
                     " 34 e 35).\n")
                       + domesticos.join(u'\n'),
                   QApplication::applicationName(), TMsgIcone::Informacao, mbOK, mbOK, this);
}

bool TfrmGuiaGPSFolha::ConfirmaRatFap(const QList<qint64>& empresas, const QDate& fim)
{
    // a company paying the employer share whose RAT or FAP cannot be right is named, never paid
    // at a rate nobody typed unsaid
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    vcl::Query q(tr, QStringLiteral("select E.CODIGO, E.NOME, (select SIMPLES from RETORNA_SIMPLES_EMPRESA(E.ID, :D)) "
                                    "from GE_EMPRESAS E where E.ID = :E"));
    QStringList erradas, semFpas;
    for (qint64 empresa : empresas) {
        q.close();
        q.setParam(QStringLiteral("E"), empresa);
        q.setParam(QStringLiteral("D"), fim);
        q.open();
        if (!q.next())
            continue;
        // the Simples options that pay no employer share pay no RAT either
        if (const QString opcao = q.value(2).toString().trimmed().left(1); !opcao.isEmpty() && QStringLiteral("1236").contains(opcao))
            continue;
        const QString empresaNome = q.value(0).toString().trimmed() + QStringLiteral(" - ") + q.value(1).toString().trimmed();
        if (const QString alerta = AlertaRatFap(tr, empresa, fim); alerta == QString::fromUtf8(AlertaSemFpas))
            semFpas << empresaNome;
        else if (!alerta.isEmpty())
            erradas << empresaNome + QStringLiteral(": ") + alerta;
    }
    const QStringList adicionais = AlertasAdicionalSAT(tr, fim);
    if (erradas.isEmpty() && adicionais.isEmpty() && semFpas.isEmpty())
        return true;
    QStringList partes;
    // a não optante without FPAS pays an employer's share nobody can work out: the guide carries
    // what was withheld, and the clerk is told where the settings go
    if (!semFpas.isEmpty())
        partes << s("Empresa sem FPAS no cadastro: a guia sai sem a parte da empresa e sem outras entidades. Informe a"
                    " opção pelo Simples, o FPAS e o RAT na página Simples do cadastro da empresa:\n")
                      + semFpas.join(u'\n');
    if (!erradas.isEmpty())
        partes << s("Empresa com RAT ou FAP inválido no cadastro:\n") + erradas.join(u'\n');
    if (!adicionais.isEmpty())
        partes << s("Adicional SAT inválido no cadastro:\n") + adicionais.join(u'\n');
    return MsgPergunta(partes.join(QStringLiteral("\n\n")) + s("\n\nImprimir assim mesmo?"), this);
}

void TfrmGuiaGPSFolha::processando_GPS_Folha(vcl::Transaction& tr, vcl::Query& guias, const std::vector<QVariantMap>& centros)
{
    ProgressBar->setRange(0, int(EmpresasClientDataSet.size()));
    ProgressBar->setValue(0);
    ProgressBar->setVisible(true);
    // hidden again however the gathering ends
    struct Esconde {
        QWidget* w;
        ~Esconde() { w->setVisible(false); }
    } esconde{ProgressBar};
    for (const QVariantMap& empresa : EmpresasClientDataSet) {
        const qint64 id = empresa.value(QStringLiteral("ID_EMPRESA")).toLongLong();
        std::vector<QVariantMap> daEmpresa;
        std::copy_if(centros.cbegin(), centros.cend(), std::back_inserter(daEmpresa),
                     [id](const QVariantMap& c) { return c.value(QStringLiteral("ID_EMPRESA")).toLongLong() == id; });
        guias.close();
        // company by company, for the progress bar; the company and its cost centres go through
        // the run's lists, whatever their number
        PreencheLista(tr, QStringLiteral("EMPRESAS"), std::vector<qint64>{id});
        guias.setParam(QStringLiteral("SO_CENTROS"), PreencheCentros(tr, daEmpresa));
        for (guias.open(); guias.next();) {
            QVariantList linha;
            for (int c = 0; c < guias.columnCount(); ++c)
                linha << guias.value(c);
            CdsGpsFolha->append(linha);
        }
        ProgressBar->setValue(ProgressBar->value() + 1);
        QApplication::processEvents();
    }
}
