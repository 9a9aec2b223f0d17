#include "screens/UnitLancamentoFeriasEventoCon.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "calculo/UnitCritica.h"
#include "calculo/Unitclasseerros.h"
#include "controls/CurrencyEdit.h"
#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"
#include "core/UnitTrataErros.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "engine/UnitCalculos.h"
#include "engine/UnitCentroCusto.h"
#include "engine/UnitEvento.h"
#include "engine/UnitFolha.h"
#include "engine/UnitFontesCalculo.h"
#include "engine/UnitFuncionario.h"
#include "forms/UnitCursorEspera.h"

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

QString textoData(const TDateTime& d) { return d.isDateTime() ? d.date().toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

QString dinheiro(const QVariant& v)
{
    if (v.isNull())
        return QString();
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.value<vcl::Currency>().toDouble(), 'f', 2);
}

void camposDoResultado(vcl::RecordSet& r)
{
    r.addField(QStringLiteral("ID_CENTRO_CUSTO"), vcl::FieldType::BigInt);
    r.addField(QStringLiteral("CODCentroCusto"), vcl::FieldType::String, 10);
    r.addField(QStringLiteral("CentroCusto"), vcl::FieldType::String, 50);
    r.addField(QStringLiteral("ID_EVENTO"), vcl::FieldType::BigInt);
    r.addField(QStringLiteral("CODEvento"), vcl::FieldType::String, 4);
    r.addField(QStringLiteral("Evento"), vcl::FieldType::String, 50);
    for (const char* c : {"REFERENCIA", "VENCIMENTO", "DESCONTO", "OUTROS", "VALOR_BASE", "RefCC"})
        r.addField(QString::fromLatin1(c), vcl::FieldType::Currency);
    r.createDataSet();
    r.setIndexFieldNames(QStringLiteral("ID_CENTRO_CUSTO;codevento"));
}

}  // namespace

TfrmLancamentoFeriasEventoCon::TfrmLancamentoFeriasEventoCon(QWidget* parent) : TfrmPadraoLancamentoEventoCon(parent)
{
    setObjectName(QStringLiteral("frmLancamentoFeriasEventoCon"));
    gbParams = new QGroupBox(this);
    gbParams->setObjectName(QStringLiteral("gbParams"));
    auto* g = new QGridLayout(gbParams);
    const auto data = [&](vcl::DateEdit*& e, const char* nome) {
        e = new vcl::DateEdit(gbParams);
        e->setObjectName(QLatin1String(nome));
        e->setMaximumWidth(110);
    };
    data(dedtInicioGozo, "dedtInicioGozo");
    data(dedtFimGozo, "dedtFimGozo");
    data(dedtDataPagamento, "dedtDataPagamento");
    g->addWidget(new QLabel(s("Período de gozo"), gbParams), 0, 0);
    g->addWidget(dedtInicioGozo, 0, 1);
    g->addWidget(new QLabel(s("a"), gbParams), 0, 2);
    g->addWidget(dedtFimGozo, 0, 3);
    g->addWidget(new QLabel(s("Data de Pagamento:"), gbParams), 1, 0);
    g->addWidget(dedtDataPagamento, 1, 1);
    const auto caixa = [&](QCheckBox*& c, const char* nome, const char* texto, int linha, int coluna) {
        c = new QCheckBox(s(texto), gbParams);
        c->setObjectName(QLatin1String(nome));
        g->addWidget(c, linha, coluna);
    };
    caixa(cbCalcularMedia, "cbCalcularMedia", "Calcular média", 0, 4);
    caixa(cbDiscriminarMedia, "cbDiscriminarMedia", "Discriminar média", 1, 4);
    caixa(cbAbonoPecuniario, "cbAbonoPecuniario", "Abono pecuniário", 0, 5);
    caixa(cbParcela13, "cbParcela13", "Parcela do 13º", 1, 5);
    caixa(cbFeriasColetivas, "cbFeriasColetivas", "Férias coletivas", 0, 6);
    cbOpcaoLicenca = new QComboBox(gbParams);
    cbOpcaoLicenca->setObjectName(QStringLiteral("cbOpcaoLicenca"));
    cbOpcaoLicenca->addItems({s("Licença no recibo de férias"), s("Licença no pagamento das férias")});
    g->addWidget(cbOpcaoLicenca, 1, 6);
    g->setColumnStretch(7, 1);
    static_cast<QBoxLayout*>(layout())->insertWidget(2, gbParams);

    // a new enjoyment: averages calculated and itemised, nothing else
    cbCalcularMedia->setChecked(true);
    cbDiscriminarMedia->setChecked(true);
    cbOpcaoLicenca->setCurrentIndex(-1);
    cbOpcaoLicenca->setEnabled(false);

    for (int i = 0; i < 3; ++i) {
        camposDoResultado(cdsCalculoMes[i]);
        CDSCentrosCustoMes[i].addField(QStringLiteral("ID"), vcl::FieldType::BigInt);
        CDSCentrosCustoMes[i].addField(QStringLiteral("NOME"), vcl::FieldType::String, 60);
        CDSCentrosCustoMes[i].addField(QStringLiteral("Ref"), vcl::FieldType::String, 20);
        CDSCentrosCustoMes[i].createDataSet();
        CDSCentrosCustoMes[i].setIndexFieldNames(QStringLiteral("NOME"));
        TabSheetCalculoMes[i] = new QWidget(PageControl);
        TabSheetCalculoMes[i]->setObjectName(QStringLiteral("TabSheetCalculoMes%1").arg(i + 1));
        auto* v = new QVBoxLayout(TabSheetCalculoMes[i]);
        v->setContentsMargins(2, 2, 2, 2);
        GridCalculoMes[i] = new QTreeWidget(TabSheetCalculoMes[i]);
        GridCalculoMes[i]->setObjectName(QStringLiteral("GridCalculoMes%1").arg(i + 1));
        GridCalculoMes[i]->setHeaderLabels({s("Código"), s("Descrição"), s("Referência"), s("Vencimento"), s("Desconto"),
                                            s("Outros"), s("Valor da base")});
        GridCalculoMes[i]->setColumnHidden(5, true);
        GridCalculoMes[i]->setColumnWidth(1, 220);
        v->addWidget(GridCalculoMes[i]);
        PageControl->insertTab(1 + i, TabSheetCalculoMes[i], QString());
        PageControl->setTabVisible(1 + i, false);
    }
    sbtAddCentroCusto->hide();

    // OK checks the dates and the dependent calculations around the base's own OK
    bbtnOk->disconnect(SIGNAL(clicked()));
    bbtnOk->disconnect(SIGNAL(clicked(bool)));
    bbtnOk->disconnect(SIGNAL(pressed()));
    ConectaBotao(bbtnOk, [this] { bbtnOkFeriasClick(); });
    connect(dedtInicioGozo, &vcl::MaskEdit::onExit, this, Protegido(this, [this] { dedtInicioGozoExit(); }));
    connect(dedtFimGozo, &vcl::MaskEdit::onExit, this, Protegido(this, [this] { dedtFimGozoExit(); }));
    connect(dedtDataPagamento, &vcl::MaskEdit::onExit, this, Protegido(this, [this] { dedtDataPagamentoExit(); }));
    resize(1000, 700);
}

TfrmLancamentoFeriasEventoCon::~TfrmLancamentoFeriasEventoCon() = default;

TCalculoFerias* TfrmLancamentoFeriasEventoCon::CalculoFerias() const
{
    return dynamic_cast<TCalculoFerias*>(Calculo());
}

void TfrmLancamentoFeriasEventoCon::PreparaGozo(const TLancamentoDigitado* Digitado, const TGozoDigitado* Gozo)
{
    TCalculoFerias* c = CalculoFerias();
    c->interfaceCentrosCustoCDS = &CDSCentrosCusto;
    c->SetinterfaceResultadoCDS(&cdsCalculo);
    if (Gozo) {
        // the options first: the dates are checked with them
        c->CalcularMedias = Gozo->CalcularMedias;
        c->DescriminarCalculoMedias = Gozo->DiscriminarMedias;
        c->AbonoPecuniario = Gozo->AbonoPecuniario;
        c->Parcela13 = Gozo->Parcela13;
        c->FeriasColetivas = Gozo->FeriasColetivas;
        c->FeriasColetivasTipoLicencaRemunerada = Gozo->TipoLicenca;
        c->DataPagamentoInformada = Gozo->Pagamento;
        c->SetDataInicioReferencia(Gozo->Inicio);
        c->SetDataFimReferencia(Gozo->Fim);
    }
    m_comDigitado = Digitado || Gozo;
    // a new enjoyment has no dates yet: nothing stored to read, nothing to calculate; dates the
    // clerk typed that no longer hold (another enjoyment stored over them) are said by the log
    if (!IsNaoDefinido(c->IDGozo) || (Gozo && c->DataReferencia.isDateTime())) {
        c->EventosLancados->LoadEventosLancamentoFromDB();
        LancamentoLido = c->EventosLancados->Linhas();
        if (Digitado)
            ReaplicaDigitado(*c, *Digitado);
        c->LoadEventosMovimentoFromDB(nullptr);
        if (c->Count() > 0 && !Digitado)
            c->CarregaResultadoParaCDS(&cdsCalculo);
        else
            c->Calcula();
    } else if (Gozo) {
        if (Digitado)
            ReaplicaDigitado(*c, *Digitado);
        c->Calcula();
    }
    // dates no longer accepted propose no date: the one proposed for them stays shown, still a
    // proposal, until the clerk types other dates
    if (Gozo && !c->DataPagamento.isDateTime() && Gozo->Proposta.isDateTime())
        c->SetDataPagamento(Gozo->Proposta);
    LigaLancamentos(*c);
    lblNome->setText(Funcionario->CODIGO + QStringLiteral("-") + Funcionario->NOME);
    UpdateGozoDisplay();
}

TGozoDigitado TfrmLancamentoFeriasEventoCon::GozoDigitado() const
{
    const TCalculoFerias* c = CalculoFerias();
    return {c->DataInicioReferencia, c->DataFimReferencia, c->CalcularMedias, c->DescriminarCalculoMedias,
            c->AbonoPecuniario, c->Parcela13, c->FeriasColetivas, c->FeriasColetivasTipoLicencaRemunerada,
            c->DataPagamentoInformada, c->DataPagamento};
}

void TfrmLancamentoFeriasEventoCon::FormShow()
{
    TCalculoFerias* c = CalculoFerias();
    if (TEventosCache* cache = EventosDosLancamentos()) {
        // in this order; the first that is not configured ends the lookups
        try {
            m_id750 = cache->GetEventobySISTEMA(750)->ID();
            m_id3600 = cache->GetEventobySISTEMA(3600)->ID();
            m_id4500 = cache->GetEventobySISTEMA(4500)->ID();
            m_id4550 = cache->GetEventobySISTEMA(4550)->ID();
            m_id4750 = cache->GetEventobySISTEMA(4750)->ID();
        } catch (const EFolhaException&) {
        }
    }
    if (!IsNaoDefinido(c->IDGozo) || m_comDigitado) {
        dedtInicioGozo->setDate(c->DataInicioReferencia.date());
        dedtFimGozo->setDate(c->DataFimReferencia.date());
        // the date the clerk typed stands even while the enjoyment's dates are refused
        const TDateTime pagamento = c->DataPagamentoInformada.isDateTime() ? c->DataPagamentoInformada : c->DataPagamento;
        if (pagamento.isDateTime())
            dedtDataPagamento->setDate(pagamento.date());
        cbCalcularMedia->setChecked(c->CalcularMedias);
        cbDiscriminarMedia->setChecked(c->DescriminarCalculoMedias);
        cbAbonoPecuniario->setChecked(c->AbonoPecuniario);
        cbParcela13->setChecked(c->Parcela13);
        cbFeriasColetivas->setChecked(c->FeriasColetivas);
        cbOpcaoLicenca->setEnabled(c->FeriasColetivas);
        cbOpcaoLicenca->setCurrentIndex(int(c->FeriasColetivasTipoLicencaRemunerada) - 1);
    } else {
        // the calculation takes the options the boxes show before it is first calculated
        AplicaOpcoes();
    }
    TfrmPadraoLancamentoEventoCon::FormShow();
    connect(cbCalcularMedia, &QCheckBox::clicked, this, Protegido(this, [this] { cbCalcularMediaClick(); }));
    connect(cbDiscriminarMedia, &QCheckBox::clicked, this, Protegido(this, [this] { cbDiscriminarMediaClick(); }));
    connect(cbAbonoPecuniario, &QCheckBox::clicked, this, Protegido(this, [this] { cbAbonoPecuniarioClick(); }));
    connect(cbParcela13, &QCheckBox::clicked, this, Protegido(this, [this] { cbParcela13Click(); }));
    connect(cbFeriasColetivas, &QCheckBox::clicked, this, Protegido(this, [this] { cbFeriasColetivasClick(); }));
    connect(cbOpcaoLicenca, &QComboBox::currentIndexChanged, this, Protegido(this, [this] { cbOpcaoLicencaChange(); }));
    m_ligado = true;
    dedtInicioGozo->setFocus();
}

void TfrmLancamentoFeriasEventoCon::AplicaOpcoes()
{
    TCalculoFerias* c = CalculoFerias();
    c->CalcularMedias = cbCalcularMedia->isChecked();
    c->DescriminarCalculoMedias = cbDiscriminarMedia->isChecked();
    if (c->AbonoPecuniario != cbAbonoPecuniario->isChecked())
        c->SetFeriasAbonoPecuniario(cbAbonoPecuniario->isChecked());
    c->Parcela13 = cbParcela13->isChecked();
    c->FeriasColetivas = cbFeriasColetivas->isChecked();
    c->FeriasColetivasTipoLicencaRemunerada = uint8_t(cbOpcaoLicenca->currentIndex() + 1);
}

void TfrmLancamentoFeriasEventoCon::Recalcula()
{
    MarcaAlterado();
    StartUpdate();
    DBGridAlerta->setDataSet(nullptr);
    DBGridErro->setDataSet(nullptr);
    const auto fim = [this] {
        DBGridAlerta->setDataSet(&Critica->Alertas());
        DBGridErro->setDataSet(&Critica->Erros());
        DBGridAlerta->setColumns({TCritica::CampoLinha});
        DBGridErro->setColumns({TCritica::CampoLinha});
        FinishUpdate();
    };
    try {
        Critica->Limpa();
        TCalculoFerias* c = CalculoFerias();
        if (c->Calcula())
            c->CarregaResultadoParaCDS(&cdsCalculo);
        else
            cdsCalculo.emptyDataSet();
        UpdateDisplay(false);
        UpdateGozoDisplay();
    } catch (...) {
        fim();
        throw;
    }
    fim();
}

void TfrmLancamentoFeriasEventoCon::cbCalcularMediaClick()
{
    CalculoFerias()->CalcularMedias = cbCalcularMedia->isChecked();
    Recalcula();
}

void TfrmLancamentoFeriasEventoCon::cbDiscriminarMediaClick()
{
    CalculoFerias()->DescriminarCalculoMedias = cbDiscriminarMedia->isChecked();
    Recalcula();
}

void TfrmLancamentoFeriasEventoCon::cbAbonoPecuniarioClick()
{
    CalculoFerias()->SetFeriasAbonoPecuniario(cbAbonoPecuniario->isChecked());
    Recalcula();
}

void TfrmLancamentoFeriasEventoCon::cbParcela13Click()
{
    const TCursorEspera espera;
    CalculoFerias()->Parcela13 = cbParcela13->isChecked();
    Recalcula();
}

void TfrmLancamentoFeriasEventoCon::cbFeriasColetivasClick()
{
    CalculoFerias()->FeriasColetivas = cbFeriasColetivas->isChecked();
    cbOpcaoLicenca->setEnabled(cbFeriasColetivas->isChecked());
    Recalcula();
}

void TfrmLancamentoFeriasEventoCon::cbOpcaoLicencaChange()
{
    if (!m_ligado)
        return;
    CalculoFerias()->FeriasColetivasTipoLicencaRemunerada = uint8_t(cbOpcaoLicenca->currentIndex() + 1);
    Recalcula();
}

void TfrmLancamentoFeriasEventoCon::dedtInicioGozoExit() { SaiData(dedtInicioGozo, true); }
void TfrmLancamentoFeriasEventoCon::dedtFimGozoExit() { SaiData(dedtFimGozo, false); }

void TfrmLancamentoFeriasEventoCon::SaiData(vcl::DateEdit* Editor, bool Inicio)
{
    const TCursorEspera espera;
    const QDate data = Editor->date();
    if (!data.isValid()) {
        Editor->setDate(QDate());
        return;
    }
    TCalculoFerias* c = CalculoFerias();
    const TDateTime atual = Inicio ? c->DataInicioReferencia : c->DataFimReferencia;
    if (atual.isDateTime() && atual.date() == data)
        return;
    MarcaAlterado();
    if (Inicio)
        c->SetDataInicioReferencia(TDateTime(data));
    else
        c->SetDataFimReferencia(TDateTime(data));
    vcl::DateEdit* outro = Inicio ? dedtFimGozo : dedtInicioGozo;
    if (outro->date().isValid()) {
        if (c->DataPagamento.isDateTime())
            dedtDataPagamento->setDate(c->DataPagamento.date());
        Recalcula();
    }
}

void TfrmLancamentoFeriasEventoCon::dedtDataPagamentoExit()
{
    const TCursorEspera espera;
    TCalculoFerias* c = CalculoFerias();
    const QDate data = dedtDataPagamento->date();
    const TDateTime informada = data.isValid() ? TDateTime(data) : TDateTime();
    const bool mudou = data.isValid() ? !(c->DataPagamento.isDateTime() && c->DataPagamento.date() == data)
                                      : c->DataPagamentoInformada.isDateTime();
    if (mudou) {
        MarcaAlterado();
        c->DataPagamentoInformada = informada;
        c->SetDataPagamento(informada);
        // with both dates the checks set the date paid (the typed or the proposed one) and the
        // vacation is calculated on it
        if (c->DataInicioReferencia.isDateTime() && c->DataFimReferencia.isDateTime()) {
            c->AfterReferenciaDateRangeSet();
            Recalcula();
        }
    }
    dedtDataPagamento->setDate(c->DataPagamento.isDateTime() ? c->DataPagamento.date() : QDate());
}

void TfrmLancamentoFeriasEventoCon::UpdateGozoDisplay()
{
    TCalculoFerias* c = CalculoFerias();
    lblTitulo->setText(s("Lançamento: Gozo do Período Aquisitivo - ") + textoData(c->InicioPeriodoAquisitivo) + s(" a ") +
                       textoData(c->FimPeriodoAquisitivo) + QStringLiteral(" (") +
                       QString::number(c->DiasSaldo.toDouble()) + s(" dias a gozar)"));
}

void TfrmLancamentoFeriasEventoCon::UpdateDisplay(bool first)
{
    TfrmPadraoLancamentoEventoCon::UpdateDisplay(first);
    TCalculoFerias* c = CalculoFerias();
    if (!c)
        return;
    // the FGTS of a cost centre: its 750, or its 3600 when it has no 750
    const auto valor = [](TEvento* e) {
        try {
            return e->GetValor();
        } catch (const EFolhaException&) {
            return vcl::Currency();
        }
    };
    vcl::Currency fgts, vencimentos, descontos, liquido;
    for (int i = 0; i < c->Count(); ++i) {
        TCentroCusto* cc = c->GetItems(i);
        TEvento* e750 = nullptr;
        TEvento* e3600 = nullptr;
        for (int j = 0; j < cc->Count(); ++j) {
            TEvento* e = cc->GetItems(j);
            const int64_t id = e->ID();
            if (id == NaoDefinido)
                continue;
            if (id == m_id750)
                e750 = e;
            else if (id == m_id3600)
                e3600 = e;
            if (id == m_id4500)
                vencimentos += valor(e);
            else if (id == m_id4550)
                descontos += valor(e);
            else if (id == m_id4750)
                liquido += valor(e);
        }
        if (e750)
            fgts += valor(e750);
        else if (e3600)
            fgts += valor(e3600);
    }
    edtVencimentos->setValue(vencimentos);
    edtDescontos->setValue(descontos);
    edtLiquido->setValue(liquido);
    edtFGTS->setValue(fgts);

    for (int i = 0; i < 3; ++i)
        PageControl->setTabVisible(PageControl->indexOf(TabSheetCalculoMes[i]), false);
    TCalculosIntermediarios* meses = c->Intermediarios;
    if (meses && meses->count() > 1) {
        MostraMes(0, meses->GetItems(0));
        MostraMes(1, meses->GetItems(1));
        if (meses->count() == 3)
            MostraMes(2, meses->GetItems(2));
    }
}

void TfrmLancamentoFeriasEventoCon::MostraMes(int Pagina, TCalculo* Mes)
{
    vcl::RecordSet& linhas = cdsCalculoMes[Pagina];
    vcl::RecordSet& centros = CDSCentrosCustoMes[Pagina];
    Mes->SetinterfaceResultadoCDS(&linhas);
    Mes->interfaceCentrosCustoCDS = &centros;
    Mes->CarregaResultadoParaCDS(&linhas);
    centros.emptyDataSet();
    QTreeWidget* grade = GridCalculoMes[Pagina];
    grade->clear();
    QHash<qint64, QTreeWidgetItem*> porCentro;
    for (int r = 0; r < linhas.recordCount(); ++r) {
        linhas.moveTo(r);
        const QVariant idCC = linhas.fieldByName(QStringLiteral("ID_CENTRO_CUSTO")).value();
        const qint64 chave = idCC.isNull() ? -1 : idCC.toLongLong();
        QTreeWidgetItem* pai = porCentro.value(chave);
        if (!pai) {
            const QString nomeCC = linhas.fieldByName(QStringLiteral("CentroCusto")).asString();
            const vcl::Currency refCC = linhas.fieldByName(QStringLiteral("RefCC")).isNull()
                                            ? vcl::Currency()
                                            : linhas.fieldByName(QStringLiteral("RefCC")).asCurrency();
            const QString nome = nomeCC.isEmpty() ? QStringLiteral(" ")
                                                  : linhas.fieldByName(QStringLiteral("CODCentroCusto")).displayText() +
                                                        QStringLiteral("-") + nomeCC;
            const QString ref = nomeCC.isEmpty() ? QStringLiteral(" ")
                                : vcl::Currency() < refCC ? QStringLiteral("Dias: ") + refCC.toString()
                                                          : QStringLiteral(" ");
            centros.append();
            centros.fieldByName(QStringLiteral("ID")).setValue(idCC);
            centros.fieldByName(QStringLiteral("NOME")).setValue(nome);
            centros.fieldByName(QStringLiteral("Ref")).setValue(ref);
            centros.post();
            pai = new QTreeWidgetItem(grade);
            pai->setText(0, nome + QStringLiteral("   ") + ref);
            pai->setFirstColumnSpanned(true);
            porCentro.insert(chave, pai);
        }
        auto* item = new QTreeWidgetItem(pai);
        item->setText(0, linhas.fieldByName(QStringLiteral("CODEvento")).asString());
        item->setText(1, linhas.fieldByName(QStringLiteral("Evento")).asString());
        item->setText(2, TextoReferencia(linhas.fieldByName(QStringLiteral("ID_EVENTO")).asInt64(),
                                         linhas.fieldByName(QStringLiteral("REFERENCIA")).value()));
        item->setText(3, dinheiro(linhas.fieldByName(QStringLiteral("VENCIMENTO")).value()));
        item->setText(4, dinheiro(linhas.fieldByName(QStringLiteral("DESCONTO")).value()));
        item->setText(5, dinheiro(linhas.fieldByName(QStringLiteral("OUTROS")).value()));
        item->setText(6, dinheiro(linhas.fieldByName(QStringLiteral("VALOR_BASE")).value()));
        for (int k = 2; k < 7; ++k)
            item->setTextAlignment(k, Qt::AlignRight | Qt::AlignVCenter);
    }
    grade->expandAll();
    QString nomeMes = QLocale(QLocale::Portuguese, QLocale::Brazil).standaloneMonthName(Mes->DataInicioReferencia.date().month());
    if (!nomeMes.isEmpty())
        nomeMes[0] = nomeMes[0].toUpper();
    const int indice = PageControl->indexOf(TabSheetCalculoMes[Pagina]);
    PageControl->setTabText(indice, nomeMes);
    PageControl->setTabVisible(indice, true);
}

QString TfrmLancamentoFeriasEventoCon::DesligamentoGravado(vcl::Transaction& Transacao) const
{
    const QVariant desligamento = vcl::selectValue(Transacao, QStringLiteral("select DATA_DESLIGAMENTO from "
                                                                             "FP_FUNCIONARIO_SADE where ID = :F"),
                                                   {{QStringLiteral("F"), qint64(Funcionario->ID)}});
    if (desligamento.isNull())
        return {};
    return vcl::selectValue(Transacao, QStringLiteral("select TEXTO from TEXTO_DESLIGAMENTO(:F, :D)"),
                            {{QStringLiteral("F"), qint64(Funcionario->ID)}, {QStringLiteral("D"), desligamento}})
        .toString();
}

void TfrmLancamentoFeriasEventoCon::bbtnOkFeriasClick()
{
    if (!dedtInicioGozo->date().isValid()) {
        MessageBox(s("Data inicial inválida!"), QString(), TMsgIcone::Erro, mbOK, mbOK, this);
        dedtInicioGozo->setFocus();
        return;
    }
    if (!dedtFimGozo->date().isValid()) {
        MessageBox(s("Data final inválida!"), QString(), TMsgIcone::Erro, mbOK, mbOK, this);
        dedtFimGozo->setFocus();
        return;
    }
    if (Critica && Critica->QuantidadeErros() > 0) {
        bbtnOkClick();  // refuses with its own message
        return;
    }
    TCalculoFerias* c = CalculoFerias();
    Transacao = std::make_unique<vcl::Transaction>(GlobalDataModule.IBGeral);
    Transacao->start();
    QString lista;
    try {
        // dismissed by another clerk since the list showed the person: no vacation is stored, and the
        // termination that pays the month is never removed by it (a termination stored after this
        // check raises the version this store checks)
        if (const QString desligado = DesligamentoGravado(*Transacao); !desligado.isEmpty()) {
            Transacao->rollback();
            MessageBox(desligado, s("Erro"), TMsgIcone::Erro, mbOK, mbOK, this);
            return;
        }
        vcl::Query q(*Transacao, QStringLiteral("select distinct IDMOV, PAGAMENTO, SEQUENCIA, DATAREF, COMPLEMENTO from "
                                                "GET_DEPENDENCIA_FERIAS(:IDFUNC, :INICIO, :FIM,:IDGOZO)"));
        const QDate inicio = dedtInicioGozo->date(), fim = dedtFimGozo->date();
        q.setParam(QStringLiteral("IDFUNC"), qint64(Funcionario->ID));
        q.setParam(QStringLiteral("INICIO"), QDate(inicio.year(), inicio.month(), 1));
        q.setParam(QStringLiteral("FIM"), QDate(fim.year(), fim.month(), 1).addMonths(1).addDays(-1));
        q.setParam(QStringLiteral("IDGOZO"), qint64(c->IDGozo));
        q.open();
        while (q.next()) {
            lista += QStringLiteral("  - ") + q.asString(QStringLiteral("PAGAMENTO"));
            if (q.asString(QStringLiteral("COMPLEMENTO")) == QLatin1String("S"))
                lista += s(" (complemento)");
            lista += s(" Ref: ") + q.asDate(QStringLiteral("DATAREF")).toString(QStringLiteral("MM/yyyy")) +
                     QLatin1Char('\r');
        }
    } catch (...) {
        Transacao->rollback();
        throw;
    }
    if (!lista.isEmpty()) {
        // a stored payroll paid days of these: it stays as it was paid, and nothing is written
        Transacao->rollback();
        MessageBox(s("Os seguintes calculos estão gravados e pagam dias destas férias:\r\r") + lista + QStringLiteral("\r") +
                       s("Exclua-os antes de gravar as férias e calcule-os de novo depois delas."),
                   s("Atenção"), TMsgIcone::Erro, mbOK, mbOK, this);
        return;
    }
    bbtnOkClick();
}
