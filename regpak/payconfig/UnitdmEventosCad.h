#pragma once

#include <QString>

#include <array>
#include <memory>

#include "dataset/RecordSet.h"
#include "db/FbDatabase.h"

class QWidget;

// One average kind of an event: its slot's values and the steps that save it.
class tEventoMedia {
public:
    explicit tEventoMedia(vcl::Database& banco);

    qint64 IdEvento = 0;
    qint64 IdMedia = 0;
    QString TipoMedia;      // '1' to '5'
    QString CodMedia;
    QString DescMedia;
    QString Tipo;           // the event's TIPO
    QString Indice;         // the event's index as shown ("1,0000")
    QString Proporcional;   // 'S' / 'N'
    QString EmiteRefer;
    QString ClasseMedia = QStringLiteral("1");
    QString TpIndice = QStringLiteral("I");

    // The average event is already the average of another event or of another kind.
    bool CheckMedia();
    // The id of the event whose code is CodMedia, -1 when none.
    qint64 buscaIdEvento();
    // Creates the average event when no event has its code and, when it was created and the slot
    // was left with its code (marcador), puts it into the base of the configured event of every
    // unique system event that collects this kind. Then IdMedia is the event of that code.
    void incluiMedia(bool marcador);
    // Inserts, changes or removes the link (IdEvento, TipoMedia).
    void associaMedia();

private:
    vcl::Database& m_banco;
};

// The averages of the event form: the five codes currently in its slots (kept different) and
// the reads the slots need.
class TdmEventosCad {
public:
    explicit TdmEventosCad(vcl::Database& banco);

    // cdsMediasTmp: one record with the five codes (CodFerias, Cod13sal, CodAvInd, CodFerResc, Cod13Ind).
    vcl::RecordSet cdsMediasTmp;

    struct TMediaLida {
        int tipo;            // 1 to 5
        qint64 idMedia;
        QString codigo, descricao;
    };
    // The event's averages (filling cdsMediasTmp).
    std::vector<TMediaLida> PegaMedias(qint64 idEvento);
    // The code of a kind (1 to 5) into cdsMediasTmp.
    void ControlaMedias(const QString& codigo, int tipo);
    // The non-empty code stands in another kind: says so with the title and returns true.
    bool CheckMedias(int tipo, const QString& codigo, const QString& titulo, QWidget* parent);
    // The event has averages of its own.
    bool temMedia(qint64 idEvento);

    std::array<std::unique_ptr<tEventoMedia>, 5> medias;  // by kind - 1

private:
    vcl::Database& m_banco;
};
