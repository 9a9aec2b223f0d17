#include "screens/UnitGradeLancamentos.h"

#include <QDialog>
#include <QStandardItemModel>
#include <QTreeView>

#include "core/Currency.h"
#include "dataset/RecordSet.h"
#include "engine/UnitEvento.h"
#include "Mensagens.h"
#include "calculo/Unitclasseerros.h"
#include "controls/DBControls.h"
#include "helpers/UnitHoras.h"
#include "screens/UnitPadraoLancamentoEventoCAD.h"
#include "screens/UnitPadraoLancamentoEventoCCCAD.h"

using namespace CamposLancamento;

namespace {
const Qt::Alignment Direita = Qt::AlignRight | Qt::AlignVCenter;
}  // namespace

bool Nulo(const QVariant& v) { return v.isNull() || !v.isValid(); }

bool MesmoCentro(const QVariant& a, const QVariant& b)
{
    return Nulo(a) ? Nulo(b) : (!Nulo(b) && a.toLongLong() == b.toLongLong());
}

QString TextoCodigoCentro(const QVariant& codigo)
{
    const QString c = codigo.toString().trimmed();
    if (c.isEmpty())
        return QString();
    const QString t = c.leftJustified(10, u' ');
    return t.left(3) + u'.' + t.mid(3, 3) + u'.' + t.mid(6, 4);
}

QString TextoDinheiro(const QVariant& valor)
{
    if (Nulo(valor))
        return QString();
    return valor.value<vcl::Currency>().toBrazilian(2, true);
}

QString TextoDias(const vcl::Currency& valor)
{
    QString t = valor.toBrazilian(2, false);
    while (t.contains(u',') && (t.endsWith(u'0') || t.endsWith(u',')))
        t.chop(1);
    return t;
}

QString TextoReferenciaLancamento(TEventosCache* Eventos, bool FracaoDeHoras, qint64 IDEvento, const QVariant& Referencia)
{
    if (Nulo(Referencia))
        return QString();
    TEvento* evento = Eventos ? Eventos->GetEvento(IDEvento) : nullptr;
    if (!evento)
        return QString();
    const vcl::Currency valor = Referencia.value<vcl::Currency>();
    if (evento->Tipo() == teHoras && !FracaoDeHoras)
        return Dec2Min(valor).toBrazilian(2, false).replace(u',', u':');
    return valor.toBrazilian(2, false);
}

QStandardItem* CelulaLancamento(const QString& texto, Qt::Alignment alinhamento)
{
    auto* i = new QStandardItem(texto);
    i->setEditable(false);
    i->setTextAlignment(alinhamento);
    return i;
}

TGradeLancamentos::TGradeLancamentos(QTreeView* Grade, vcl::RecordSet& Eventos, vcl::RecordSet& CentrosCusto,
                                     TTextoReferencia TextoReferencia)
    : m_grade(Grade), m_eventos(Eventos), m_centros(CentrosCusto), m_textoReferencia(std::move(TextoReferencia)),
      m_modelo(new QStandardItemModel(Grade))
{
    m_modelo->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"),
                                         QStringLiteral("Referência"), QStringLiteral("Valor")});
    m_grade->setModel(m_modelo);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setAllColumnsShowFocus(true);
    m_grade->setExpandsOnDoubleClick(false);
}

void TGradeLancamentos::Monta()
{
    m_modelo->removeRows(0, m_modelo->rowCount());
    const int iID = m_centros.fieldIndex(cIDCentroCusto), iCOD = m_centros.fieldIndex(cCODCentroCusto),
              iNome = m_centros.fieldIndex(cCentroCusto), iRef = m_centros.fieldIndex(cReferencia);
    const auto noCentro = [this](const QVariant& id, const QVariant& codigo, const QVariant& nome, const QVariant& ref) {
        QList<QStandardItem*> linha{CelulaLancamento(TextoCodigoCentro(codigo)), CelulaLancamento(nome.toString()),
                                    CelulaLancamento(Nulo(ref) ? QString() : TextoDias(ref.value<vcl::Currency>()), Direita),
                                    CelulaLancamento(QString())};
        linha[0]->setData(id, PapelCentro);
        if (Nulo(id))
            linha[1]->setText(QStringLiteral("Sem Centro de Custo"));
        m_modelo->appendRow(linha);
        return linha[0];
    };
    QList<QStandardItem*> centros;
    for (int r = 0; r < m_centros.recordCount(); ++r)
        centros << noCentro(m_centros.valueAt(r, iID), m_centros.valueAt(r, iCOD), m_centros.valueAt(r, iNome),
                            m_centros.valueAt(r, iRef));
    const int eID = m_eventos.fieldIndex(cIDEvento), eCOD = m_eventos.fieldIndex(cCODEvento),
              eNome = m_eventos.fieldIndex(cEvento), eCC = m_eventos.fieldIndex(cIDCentroCusto),
              eCODCC = m_eventos.fieldIndex(cCODCentroCusto), eNomeCC = m_eventos.fieldIndex(cCentroCusto),
              eRef = m_eventos.fieldIndex(cReferencia), eValor = m_eventos.fieldIndex(cValor);
    for (int r = 0; r < m_eventos.recordCount(); ++r) {
        const QVariant cc = m_eventos.valueAt(r, eCC);
        QStandardItem* pai = nullptr;
        for (QStandardItem* c : centros)
            if (MesmoCentro(c->data(PapelCentro), cc))
                pai = c;
        if (!pai) {
            pai = noCentro(cc, m_eventos.valueAt(r, eCODCC), m_eventos.valueAt(r, eNomeCC), {});
            centros << pai;
        }
        const qint64 evento = m_eventos.valueAt(r, eID).toLongLong();
        QList<QStandardItem*> linha{CelulaLancamento(m_eventos.valueAt(r, eCOD).toString()),
                                    CelulaLancamento(m_eventos.valueAt(r, eNome).toString()),
                                    CelulaLancamento(m_textoReferencia(evento, m_eventos.valueAt(r, eRef)), Direita),
                                    CelulaLancamento(TextoDinheiro(m_eventos.valueAt(r, eValor)), Direita)};
        linha[0]->setData(cc, PapelCentro);
        linha[0]->setData(evento, PapelEvento);
        pai->appendRow(linha);
    }
    m_grade->expandAll();
}

void TGradeLancamentos::Posiciona(const QVariant& IDCentroCusto, const QVariant& IDEvento)
{
    for (int i = 0; i < m_modelo->rowCount(); ++i) {
        QStandardItem* cc = m_modelo->item(i, 0);
        if (!MesmoCentro(cc->data(PapelCentro), IDCentroCusto))
            continue;
        QModelIndex alvo = cc->index();
        if (!Nulo(IDEvento))
            for (int j = 0; j < cc->rowCount(); ++j)
                if (cc->child(j, 0)->data(PapelEvento).toLongLong() == IDEvento.toLongLong())
                    alvo = cc->child(j, 0)->index();
        m_grade->setCurrentIndex(alvo);
        m_grade->scrollTo(alvo);
        return;
    }
}

int TGradeLancamentos::Sincroniza()
{
    const QModelIndex atual = m_grade->currentIndex();
    if (!atual.isValid())
        return -1;
    const QModelIndex primeira = atual.siblingAtColumn(0);
    QStandardItem* item = m_modelo->itemFromIndex(primeira);
    const QVariant cc = item->data(PapelCentro);
    for (int r = 0; r < m_centros.recordCount(); ++r)
        if (MesmoCentro(m_centros.valueAt(r, m_centros.fieldIndex(cIDCentroCusto)), cc)) {
            m_centros.moveTo(r);
            break;
        }
    if (!primeira.parent().isValid())
        return 0;
    const qint64 evento = item->data(PapelEvento).toLongLong();
    for (int r = 0; r < m_eventos.recordCount(); ++r)
        if (MesmoCentro(m_eventos.valueAt(r, m_eventos.fieldIndex(cIDCentroCusto)), cc)
            && m_eventos.valueAt(r, m_eventos.fieldIndex(cIDEvento)).toLongLong() == evento) {
            m_eventos.moveTo(r);
            break;
        }
    return 1;
}

bool TGradeLancamentos::CentroCustoAtualSemCentro()
{
    Sincroniza();
    return !m_centros.isEmpty() && m_centros.fieldByName(cIDCentroCusto).isNull();
}

void TGradeLancamentos::RemoveLinha(vcl::RecordSet& Linhas)
{
    if (Linhas.state() == vcl::DataSetState::Insert || Linhas.state() == vcl::DataSetState::Edit)
        Linhas.cancel();
    else if (!Linhas.isEmpty())
        Linhas.remove();
}

int TGradeLancamentos::AbreNovoEvento(TDonoLancamento& Dono, QWidget* Pai, QVariant& IDCentroCusto, QVariant& IDEvento)
{
    TfrmPadraoLancamentoEventoCad dialogo(Dono, Pai);
    dialogo.SemCentroCusto = CentroCustoAtualSemCentro();
    m_eventos.append();
    const int resposta = dialogo.exec();
    IDCentroCusto = m_eventos.fieldByName(cIDCentroCusto).value();
    IDEvento = m_eventos.fieldByName(cIDEvento).value();
    return resposta;
}

int TGradeLancamentos::AbreNovoCentro(TDonoLancamento& Dono, QWidget* Pai, QVariant& IDCentroCusto)
{
    if (CentroCustoAtualSemCentro()) {
        MessageBox(QStringLiteral("Existem lançamentos sem centro de custo!"), QString(), TMsgIcone::Erro, mbOK, mbOK, Pai);
        return -1;
    }
    TfrmPadraoLancamentoEventoCCCad dialogo(Dono, Pai);
    m_centros.append();
    const int resposta = dialogo.exec();
    IDCentroCusto = m_centros.fieldByName(cIDCentroCusto).value();
    return resposta;
}

bool TGradeLancamentos::GravaNovo(vcl::RecordSet& Linhas, QWidget* Pai, const std::function<void()>& Depois)
{
    try {
        if (&Linhas == &m_centros) {
            // a cost centre already launched is refused before the launches take its days
            const QVariant cc = m_centros.fieldByName(cIDCentroCusto).value();
            for (int r = 0; r < m_centros.recordCount() && !Nulo(cc); ++r)
                if (MesmoCentro(m_centros.valueAt(r, m_centros.fieldIndex(cIDCentroCusto)), cc))
                    throw vcl::KeyViolation(QStringLiteral("IdxCODCentroCusto"));
        }
        Linhas.post();
        if (Depois)
            Depois();
        return true;
    } catch (const EFolhaException& e) {
        RemoveLinha(Linhas);
        MessageBox(e.Message(), QStringLiteral("Erro"), TMsgIcone::Erro, mbOK, mbOK, Pai);
    } catch (const vcl::KeyViolation&) {
        RemoveLinha(Linhas);
        MessageBox(QStringLiteral("Centro de custo já existe!"), QStringLiteral("Erro"), TMsgIcone::Erro, mbOK, mbOK, Pai);
    } catch (...) {
        RemoveLinha(Linhas);
        throw;
    }
    return false;
}

int TGradeLancamentos::AbreEdicao(TDonoLancamento& Dono, QWidget* Pai, int& Resposta, QVariant& IDCentroCusto,
                                  QVariant& IDEvento)
{
    const int nivel = Sincroniza();
    if (nivel == 0) {
        if (m_centros.isEmpty() || m_centros.fieldByName(cIDCentroCusto).isNull())
            return -1;
        IDCentroCusto = m_centros.fieldByName(cIDCentroCusto).value();
        TfrmPadraoLancamentoEventoCCCad dialogo(Dono, Pai);
        dialogo.EdtCentroCusto->setEnabled(false);
        m_centros.edit();
        Resposta = dialogo.exec();
    } else if (nivel == 1) {
        TfrmPadraoLancamentoEventoCad dialogo(Dono, Pai);
        dialogo.SemCentroCusto = !m_centros.isEmpty() && m_centros.fieldByName(cIDCentroCusto).isNull();
        dialogo.EdtCentroCusto->setEnabled(false);
        IDCentroCusto = m_eventos.fieldByName(cIDCentroCusto).value();
        IDEvento = m_eventos.fieldByName(cIDEvento).value();
        m_eventos.edit();
        Resposta = dialogo.exec();
    }
    return nivel;
}
