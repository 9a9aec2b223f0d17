#pragma once
// The launch grid the event entry and the batch launch share: the cost centres of the launch with
// their days, each with its launched events (reference, value) under it, a tree over the two
// launch record sets that follows their current rows. The field names of those record sets and
// the texts the grids show go with it.

#include <QString>
#include <QVariant>

#include <functional>

class QStandardItem;
class QStandardItemModel;
class QTreeView;
class QWidget;
class TDonoLancamento;
class TEventosCache;

namespace vcl {
class Currency;
class RecordSet;
}

namespace CamposLancamento {
inline const QString cIDEvento = QStringLiteral("IDEvento");
inline const QString cCODEvento = QStringLiteral("CODEvento");
inline const QString cEvento = QStringLiteral("Evento");
inline const QString cIDCentroCusto = QStringLiteral("IDCentroCusto");
inline const QString cCODCentroCusto = QStringLiteral("CODCentroCusto");
inline const QString cCentroCusto = QStringLiteral("CentroCusto");
inline const QString cReferencia = QStringLiteral("Referencia");
inline const QString cValor = QStringLiteral("Valor");
}  // namespace CamposLancamento

// No value: a null or invalid variant.
bool Nulo(const QVariant& v);
// The same cost centre: both none, or the same id.
bool MesmoCentro(const QVariant& a, const QVariant& b);
// A cost-centre code as the grids show it: 999.999.9999 (nothing for none).
QString TextoCodigoCentro(const QVariant& codigo);
// An amount of money, "###,###,##0.00"; nothing for null.
QString TextoDinheiro(const QVariant& valor);
// Days, "0.##" (30, 15,5).
QString TextoDias(const vcl::Currency& valor);
// An event's reference as the grids show it: an hours event in hours and minutes ("8:45") unless
// the company uses fractions of hours; nothing for an event the definitions do not know.
QString TextoReferenciaLancamento(TEventosCache* Eventos, bool FracaoDeHoras, qint64 IDEvento, const QVariant& Referencia);
// A read-only cell of the grids.
QStandardItem* CelulaLancamento(const QString& texto, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter);

class TGradeLancamentos {
public:
    // What a node carries: its cost centre (null: the launches without one) and, on an event, the event.
    static constexpr int PapelCentro = Qt::UserRole + 1;
    static constexpr int PapelEvento = Qt::UserRole + 2;

    // The text of an event's reference (an hours event may read as hours and minutes).
    using TTextoReferencia = std::function<QString(qint64 IDEvento, const QVariant& Referencia)>;

    TGradeLancamentos(QTreeView* Grade, vcl::RecordSet& Eventos, vcl::RecordSet& CentrosCusto,
                      TTextoReferencia TextoReferencia);

    QStandardItemModel* Modelo() const { return m_modelo; }
    // The rows built again from the record sets (the columns keep the widths the user gave them).
    void Monta();
    // Both record sets on the grid's current node; its level (0 cost centre, 1 event, -1 none).
    int Sincroniza();
    // The grid on that cost centre's node, or on its event's when given.
    void Posiciona(const QVariant& IDCentroCusto, const QVariant& IDEvento);
    // The current cost-centre row exists and holds the launches without cost centre.
    bool CentroCustoAtualSemCentro();
    // Removes a row that could not be posted: cancelled while inserting, deleted once stored.
    static void RemoveLinha(vcl::RecordSet& Linhas);

    // The event dialog on a new row of the events (told whether the current cost centre holds the
    // launches without one): its answer, and the row's cost centre and event as it left them. The
    // row waits in insert state for GravaNovo or RemoveLinha.
    int AbreNovoEvento(TDonoLancamento& Dono, QWidget* Pai, QVariant& IDCentroCusto, QVariant& IDEvento);
    // The cost-centre dialog on a new row of the cost centres, likewise; -1 and no dialog, after
    // "Existem lançamentos sem centro de custo!", when the current cost centre holds the launches
    // without one.
    int AbreNovoCentro(TDonoLancamento& Dono, QWidget* Pai, QVariant& IDCentroCusto);
    // Posts the new row a dialog accepted (a cost centre already launched is refused), then runs
    // Depois: a payroll error or the refusal removes the row and says so in a box titled "Erro";
    // another failure removes it and goes on. True when posted.
    bool GravaNovo(vcl::RecordSet& Linhas, QWidget* Pai, const std::function<void()>& Depois = {});
    // Enter or a double click on a node: the dialog of its cost centre (not of the launches without
    // one) or of its event, the code fixed, on its row in edit state. The level opened (0 cost
    // centre, 1 event, -1 none), with the dialog's answer and the row's cost centre and event; the
    // row waits in edit state for the caller to post or cancel.
    int AbreEdicao(TDonoLancamento& Dono, QWidget* Pai, int& Resposta, QVariant& IDCentroCusto, QVariant& IDEvento);

private:
    QTreeView* m_grade;
    vcl::RecordSet& m_eventos;
    vcl::RecordSet& m_centros;
    TTextoReferencia m_textoReferencia;
    QStandardItemModel* m_modelo;
};
