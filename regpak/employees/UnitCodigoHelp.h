#pragma once
// A code box of an official list (GE_HELP) on the dismissal, transfer and personal data forms: the code typed,
// its description beside it and the row's id kept for the save. F2 picks an active code; leaving
// the box checks the typed one; a stored id fills the box and the description back.

#include <QString>

#include <functional>

#include "controls/ControlsFwd.h"
#include "lookups/UnitConsulta.h"

class QLabel;
class QWidget;

namespace vcl {
class Field;
}

class TCodigoHelp {
public:
    // chave: the category (100 RAIS admission, 101 RAIS termination, 102 marital status,
    // 103 education, 105 nationality, 106 race or colour, 109 disability, 202 SEFIP termination,
    // 300 CAGED movement); campo: the record's id column, or none when the form keeps the id.
    TCodigoHelp(int chave, vcl::ComboEdit* edit, QLabel* descricao, vcl::Field* campo = nullptr);

    // What the typed code becomes before it is looked up (CAGED codes take a blank on the left).
    std::function<QString(const QString&)> Ajusta;

    vcl::ComboEdit* edit() const { return m_edit; }
    qint64 id() const { return m_id; }
    bool vazio() const;

    // F2 / the button: the dialog over the active codes; a choice fills the box.
    bool Escolhe();
    // Leaving the box: the typed code looked up; not found, or empty, clears the box, the
    // description and the id. Returns whether a code is now set.
    bool Verifica();
    // The box and the description of a stored id (inactive codes too); an id < 1 clears them.
    void Preenche(qint64 id);
    void Limpa();

private:
    void defineId(qint64 id);
    int m_chave;
    vcl::ComboEdit* m_edit;
    QLabel* m_descricao;
    vcl::Field* m_campo;
    qint64 m_id = -1;
};

// The code of a dated line of the insured person in an official list (203 SEFIP occurrence,
// 204 leave, 205 return, 108 RAIS leave), looked up over codigo, descricao and id into the
// controls: the master form's dialogs and the stand-alone forms of one person alike.
bool ConsultaCodigoLinha(int chave, const TControles& controles, int processamento);

// The box of such a code: two characters, letters and digits only, upper case when maiusculas.
void ConfiguraCodigoLinha(vcl::ComboEdit* edit, bool maiusculas);
