#include "screens/UnitPadraoLancamentoEventoCAD.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "controls/FieldLink.h"
#include "core/UnitTrataErros.h"
#include "dataset/RecordSet.h"
#include "engine/UnitEvento.h"
#include "forms/UnitFuncoesForm.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitFuncoesEdit.h"
#include "lookups/UnitConsultas.h"
#include "screens/UnitCadastroAuxiliarRegpak.h"
#include "screens/UnitGradeLancamentos.h"

using namespace CamposLancamento;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

const QString MascaraCentroCusto = QStringLiteral("999\\.999\\.9999;0; ");

// What Enter does in the launch dialogs: the key a field leaves unused reaches the dialog here.
class TEnterConfirma : public QObject {
public:
    TEnterConfirma(QPushButton* Ok, QObject* parent) : QObject(parent), m_ok(Ok) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
            return false;
        if (qobject_cast<QAbstractButton*>(QApplication::focusWidget()) || !m_ok->isEnabled())
            return false;
        m_ok->click();
        return true;
    }

private:
    QPushButton* m_ok;
};

}  // namespace

TMolduraLancamento MolduraLancamento(QDialog* Dialogo)
{
    TMolduraLancamento m;
    auto* fora = new QVBoxLayout(Dialogo);
    fora->setContentsMargins(0, 0, 0, 0);
    m.Moldura = new QFrame(Dialogo);
    m.Moldura->setObjectName(QStringLiteral("Bevel"));
    m.Moldura->setFrameShape(QFrame::Box);
    m.Moldura->setFrameShadow(QFrame::Raised);
    fora->addWidget(m.Moldura);
    m.Coluna = new QVBoxLayout(m.Moldura);
    m.Campos = new QGridLayout;
    m.Coluna->addLayout(m.Campos);
    return m;
}

void BotoesLancamento(QDialog* Dialogo, const TMolduraLancamento& Moldura, QPushButton*& Ok, QPushButton*& Cancela)
{
    Moldura.Coluna->addStretch();
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    Ok = new QPushButton(s("&OK"), Moldura.Moldura);
    Ok->setObjectName(QStringLiteral("bbtnOk"));
    Ok->setStatusTip(s("OK|Confirma operação."));
    Cancela = new QPushButton(s("&Cancela"), Moldura.Moldura);
    Cancela->setObjectName(QStringLiteral("bbtnCancela"));
    Cancela->setStatusTip(s("Cancela|Cancela a operação."));
    for (QPushButton* b : {Ok, Cancela}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    Moldura.Coluna->addLayout(botoes);
    QObject::connect(Cancela, &QPushButton::clicked, Dialogo, &QDialog::reject);
    // Enter on a field confirms the dialog as Alt+O does (the field's exit check first), rather
    // than moving on; on a button it presses that button
    Dialogo->installEventFilter(new TEnterConfirma(Ok, Dialogo));
}

vcl::DBComboEdit* EditCentroCustoLancamento(QWidget* pai, vcl::RecordSet& Linha)
{
    auto* e = new vcl::DBComboEdit(pai);
    e->setObjectName(QStringLiteral("EdtCentroCusto"));
    e->setStatusTip(s("Centro de custo|Informe o código do centro de custo."));
    e->setDataSet(&Linha);
    e->setFieldName(cCODCentroCusto);
    e->setMinimumWidth(125);
    e->setMaximumWidth(125);
    return e;
}

void DefineLancamentos(vcl::RecordSet& Eventos, vcl::RecordSet& CentrosCusto)
{
    Eventos.setObjectName(QStringLiteral("cdsLancamentosEventos"));
    Eventos.addField(cIDEvento, vcl::FieldType::BigInt).setVisible(false);
    Eventos.addField(cCODEvento, vcl::FieldType::String, 4).setEditMask(QStringLiteral("9999;1; "));
    Eventos.addField(cEvento, vcl::FieldType::String, 50).setDisplayLabel(s("Descrição"));
    Eventos.addField(cIDCentroCusto, vcl::FieldType::BigInt).setVisible(false);
    {
        vcl::Field& f = Eventos.addField(cCODCentroCusto, vcl::FieldType::String, 10);
        f.setEditMask(MascaraCentroCusto);
        f.setDisplayLabel(s("Centro de custo"));
    }
    Eventos.addField(cCentroCusto, vcl::FieldType::String, 50).setVisible(false);
    {
        vcl::Field& f = Eventos.addField(cReferencia, vcl::FieldType::Currency);
        f.setDisplayLabel(s("Referência"));
        f.setDisplayFormat(QStringLiteral("###,###,##0.00"));
    }
    Eventos.addField(cValor, vcl::FieldType::Currency).setDisplayFormat(QStringLiteral("###,###,##0.00"));
    Eventos.createDataSet();
    Eventos.setIndexFieldNames(QStringLiteral("IDCentroCusto;CODEvento"));

    CentrosCusto.setObjectName(QStringLiteral("cdsLancamentosCCs"));
    CentrosCusto.addField(cIDCentroCusto, vcl::FieldType::BigInt);
    CentrosCusto.addField(cCODCentroCusto, vcl::FieldType::String, 10).setEditMask(MascaraCentroCusto);
    CentrosCusto.addField(cCentroCusto, vcl::FieldType::String, 35);
    CentrosCusto.addField(cReferencia, vcl::FieldType::Currency).setDisplayFormat(QStringLiteral("0.##"));
    CentrosCusto.createDataSet();
    CentrosCusto.addIndex({QStringLiteral("IdxCODCentroCusto"), {cCODCentroCusto}, true, false, {}});
}

QLabel* TextoDoCampoLancamento(QWidget* pai, const char* nome, vcl::RecordSet& dados, const QString& campo, int largura)
{
    QLabel* l = RotuloDescricao(pai, largura);
    l->setObjectName(QString::fromLatin1(nome));
    auto* link = new vcl::FieldLink(l);
    link->onShow = [l, largura](vcl::Field* f) {
        l->setText(f ? f->displayText() : QString());
        // a long description widens the label (and the dialog) rather than be cut
        const int texto = l->fontMetrics().horizontalAdvance(l->text()) + 2 * l->frameWidth() + 2 * l->margin() + 4;
        const int antes = l->width();
        l->setMinimumWidth(qMax(largura, texto));
        // the dialog grows by what the label lacked (the label's column takes what the dialog gains)
        if (QWidget* janela = l->window(); janela->isVisible() && antes < texto)
            janela->resize(janela->width() + texto - antes, janela->height());
    };
    link->setDataSet(&dados);
    link->setFieldName(campo);
    return l;
}

QString CodigoDigitado(const vcl::MaskEdit* Edit)
{
    return TiraMask(Edit->text()).trimmed();
}

// --- the dialog ---------------------------------------------------------------------------------

TfrmPadraoLancamentoEventoCad::TfrmPadraoLancamentoEventoCad(TDonoLancamento& Dono, QWidget* parent)
    : TFormPadrao(parent), m_dono(Dono)
{
    setObjectName(QStringLiteral("frmPadraoLancamentoEventoCad"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    vcl::RecordSet& linha = m_dono.LancamentosEventos();

    const TMolduraLancamento quadro = MolduraLancamento(this);
    QFrame* moldura = quadro.Moldura;
    QGridLayout* g = quadro.Campos;

    lblEvento = new QLabel(s("Evento:"), moldura);
    lblEvento->setObjectName(QStringLiteral("lblEvento"));
    edtEvento = new vcl::DBComboEdit(moldura);
    edtEvento->setObjectName(QStringLiteral("edtEvento"));
    edtEvento->setStatusTip(s("Evento|Informe o código do evento."));
    edtEvento->setDataSet(&linha);
    edtEvento->setFieldName(cCODEvento);
    edtEvento->setMinimumWidth(80);
    edtEvento->setMaximumWidth(80);
    dbtEvento = TextoDoCampoLancamento(moldura, "dbtEvento", linha, cEvento, 110);
    lblCentroCusto = new QLabel(s("Centro de custo:"), moldura);
    lblCentroCusto->setObjectName(QStringLiteral("lblCentroCusto"));
    EdtCentroCusto = EditCentroCustoLancamento(moldura, linha);
    dbtCentroCusto = TextoDoCampoLancamento(moldura, "dbtCentroCusto", linha, cCentroCusto, 110);
    lblReferencia = new QLabel(s("Referência:"), moldura);
    lblReferencia->setObjectName(QStringLiteral("lblReferencia"));
    edtReferencia = new vcl::CurrencyEdit(moldura);
    edtReferencia->setObjectName(QStringLiteral("edtReferencia"));
    edtReferencia->setMaxLength(6);
    edtReferencia->setMaximumWidth(90);
    lblValor = new QLabel(s("Valor:"), moldura);
    lblValor->setObjectName(QStringLiteral("lblValor"));
    edtValor = new vcl::DBCurrencyEdit(moldura);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtValor->setMaxLength(12);
    edtValor->setMaximumWidth(120);
    edtValor->setDataSet(&linha);
    edtValor->setFieldName(cValor);

    g->addWidget(lblEvento, 0, 0);
    g->addWidget(edtEvento, 0, 1);
    g->addWidget(dbtEvento, 0, 2);
    g->addWidget(lblCentroCusto, 1, 0);
    g->addWidget(EdtCentroCusto, 1, 1);
    g->addWidget(dbtCentroCusto, 1, 2);
    g->addWidget(lblReferencia, 2, 0);
    g->addWidget(edtReferencia, 2, 1);
    g->addWidget(lblValor, 3, 0);
    g->addWidget(edtValor, 3, 1);
    g->setColumnStretch(2, 1);
    BotoesLancamento(this, quadro, bbtnOk, bbtnCancela);

    // a launch takes no negative reference or amount
    edtReferencia->setAllowNegative(false);
    edtValor->setAllowNegative(false);
    ConectaBotao(bbtnOk, [this] { bbtnOkClick(); });
    connect(edtEvento, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this] { edtEventoButtonClick(); }));
    connect(EdtCentroCusto, &vcl::ComboEdit::buttonClicked, this,
            Protegido(this, [this] { EdtCentroCustoButtonClick(); }));
    connect(edtEvento, &vcl::MaskEdit::onExit, this,
            Protegido(this, [this](QWidget* proximo) { edtEventoExit(proximo); }));
    connect(EdtCentroCusto, &vcl::MaskEdit::onExit, this,
            Protegido(this, [this](QWidget* proximo) { EdtCentroCustoExit(proximo); }));
    resize(327, 201);
}

void TfrmPadraoLancamentoEventoCad::FormShow()
{
    if (m_dono.OcultaCentroCustoDosLancamentos()) {
        // the reference and the value move up to the cost centre's row
        for (QWidget* w : {static_cast<QWidget*>(lblCentroCusto), static_cast<QWidget*>(EdtCentroCusto),
                           static_cast<QWidget*>(dbtCentroCusto)})
            w->hide();
        resize(width(), height() - edtReferencia->height() - 2 * lblCentroCusto->height());
    }
    vcl::RecordSet& linha = m_dono.LancamentosEventos();
    const vcl::Field& referencia = linha.fieldByName(cReferencia);
    edtReferencia->setEmpty();
    AjustaReferencia();
    if (linha.state() != vcl::DataSetState::Insert && !referencia.isNull())
        edtReferencia->setValue(referencia.asCurrency());
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    edtEvento->setFocus();
}

TEvento* TfrmPadraoLancamentoEventoCad::EventoDaLinha() const
{
    const vcl::Field& id = m_dono.LancamentosEventos().fieldByName(cIDEvento);
    if (id.isNull() || !m_dono.EventosDosLancamentos())
        return nullptr;
    return m_dono.EventosDosLancamentos()->GetEvento(id.asInt64());
}

void TfrmPadraoLancamentoEventoCad::AjustaReferencia()
{
    const TEvento* evento = EventoDaLinha();
    if (!evento || evento->Tipo() != teHoras) {
        edtReferencia->setHourMode(vcl::CurrencyEdit::HourMode::None);
        return;
    }
    const bool minutos = !m_dono.FracaoDeHorasDosLancamentos();
    edtReferencia->setHoursMessage(minutos ? s("Valor inválido!\r O evento é tipo hora com opção de fração de minutos.")
                                           : QString());
    edtReferencia->setHourMode(minutos ? vcl::CurrencyEdit::HourMode::Minutes : vcl::CurrencyEdit::HourMode::Decimal);
}

void TfrmPadraoLancamentoEventoCad::erro(const QString& Mensagem, QWidget* Foco)
{
    MessageBox(Mensagem, QString(), TMsgIcone::Erro, mbOK, mbOK, this);
    Foco->setFocus();
}

void TfrmPadraoLancamentoEventoCad::edtEventoButtonClick()
{
    vcl::RecordSet& linha = m_dono.LancamentosEventos();
    ConsultaEventos({&linha.fieldByName(cCODEvento), &linha.fieldByName(cEvento), &linha.fieldByName(cIDEvento)},
                    {QStringLiteral("codigo"), QStringLiteral("descricao"), QStringLiteral("id")}, false, 1, pvConsulta,
                    nullptr, nullptr);
    AjustaReferencia();
}

bool TfrmPadraoLancamentoEventoCad::edtEventoExit(QWidget* Proximo)
{
    vcl::RecordSet& linha = m_dono.LancamentosEventos();
    if (CodigoDigitado(edtEvento).isEmpty()) {
        edtEvento->clear();
        for (const QString& c : {cCODEvento, cEvento, cIDEvento})
            linha.fieldByName(c).clear();
        return true;
    }
    if (Proximo == bbtnCancela)
        return true;
    linha.fieldByName(cCODEvento).setValue(Str0Mask(edtEvento));
    if (ConsultaEventos({&linha.fieldByName(cCODEvento), &linha.fieldByName(cEvento), &linha.fieldByName(cIDEvento)},
                        {QStringLiteral("codigo"), QStringLiteral("descricao"), QStringLiteral("id")}, false, 1,
                        pvVerifica, nullptr, CadastroAuxiliarRegpak().Eventos)) {
        AjustaReferencia();
        return true;
    }
    edtEvento->setFocus();
    return false;
}

void EscolheCentroCustoLancamento(vcl::RecordSet& Linha, qint64 IDEmpresa)
{
    ConsultaCentroCusto({&Linha.fieldByName(cCODCentroCusto), &Linha.fieldByName(cCentroCusto),
                         &Linha.fieldByName(cIDCentroCusto)},
                        {QStringLiteral("c_custo"), QStringLiteral("nome"), QStringLiteral("id")}, false, 1, pvConsulta,
                        nullptr, nullptr, IDEmpresa);
}

bool SaidaCentroCustoLancamento(vcl::RecordSet& Linha, vcl::DBComboEdit* Edit, QWidget* Cancela, QWidget* Proximo,
                                qint64 IDEmpresa, bool LimpaIdQuandoFalha)
{
    const bool editando = Linha.state() == vcl::DataSetState::Edit || Linha.state() == vcl::DataSetState::Insert;
    if (CodigoDigitado(Edit).isEmpty()) {
        Edit->clear();
        if (editando)
            Linha.fieldByName(cIDCentroCusto).clear();
        return true;
    }
    Linha.fieldByName(cCODCentroCusto).setValue(Str0Mask(Edit));
    if (ConsultaCentroCusto({&Linha.fieldByName(cCODCentroCusto), &Linha.fieldByName(cCentroCusto),
                             &Linha.fieldByName(cIDCentroCusto)},
                            {QStringLiteral("c_custo"), QStringLiteral("nome"), QStringLiteral("id")}, false, 1,
                            pvVerifica, nullptr, nullptr, IDEmpresa))
        return true;
    if (LimpaIdQuandoFalha)
        Linha.fieldByName(cIDCentroCusto).clear();
    if (Proximo == Cancela)
        return true;
    Edit->setFocus();
    return false;
}

void TfrmPadraoLancamentoEventoCad::EdtCentroCustoButtonClick()
{
    EscolheCentroCustoLancamento(m_dono.LancamentosEventos(), m_dono.EmpresaDosLancamentos());
}

bool TfrmPadraoLancamentoEventoCad::EdtCentroCustoExit(QWidget* Proximo)
{
    return SaidaCentroCustoLancamento(m_dono.LancamentosEventos(), EdtCentroCusto, bbtnCancela, Proximo,
                                      m_dono.EmpresaDosLancamentos(), false);
}

void TfrmPadraoLancamentoEventoCad::bbtnOkClick()
{
    vcl::RecordSet& linha = m_dono.LancamentosEventos();
    if (linha.fieldByName(cIDEvento).isNull()) {
        erro(s("É necessário informar o evento!"), edtEvento);
        return;
    }
    const bool digitouCentro = !CodigoDigitado(EdtCentroCusto).isEmpty();
    if (SemCentroCusto && digitouCentro) {
        erro(s("Existem lançamentos anteriores sem centro de custo!"), EdtCentroCusto);
        return;
    }
    vcl::RecordSet& centros = m_dono.LancamentosCentrosCusto();
    if (!digitouCentro && !centros.isEmpty()) {
        if (centros.recordCount() > 1) {
            erro(s("É necessário informar o centro de custo!"), EdtCentroCusto);
            return;
        }
        centros.first();
        for (const QString& c : {cCODCentroCusto, cCentroCusto, cIDCentroCusto})
            linha.fieldByName(c).setValue(centros.fieldByName(c).value());
    }
    const TEvento* evento = EventoDaLinha();
    if (!evento) {
        erro(s("Evento não encontrado!"), edtEvento);
        return;
    }
    // read by the event's kind: what an edit cannot read is refused, never taken for another number
    AjustaReferencia();
    for (vcl::CurrencyEdit* e : {static_cast<vcl::CurrencyEdit*>(edtReferencia), static_cast<vcl::CurrencyEdit*>(edtValor)})
        if (const QString motivo = e->refusal(); !motivo.isEmpty()) {
            erro(motivo, e);
            return;
        }
    vcl::Field& referencia = linha.fieldByName(cReferencia);
    if (edtReferencia->isEmpty())
        referencia.clear();
    else
        referencia.setValue(QVariant::fromValue(edtReferencia->value()));
    if (linha.fieldByName(cValor).isNull()) {
        if (evento->Tipo() == teValor) {
            erro(s("Valor não informado!"), edtValor);
            return;
        }
        if (referencia.isNull()) {
            erro(s("Referência não informada!"), edtReferencia);
            return;
        }
    }
    accept();
}
