#pragma once
// A city code box (GE_CIDADES, mask "99-99999"): the typed code, "NAME - UF" beside it and the
// city's id kept in a column of the record. F2 picks a city; leaving the box looks the typed code
// up and offers to register a missing one; a stored id fills the box and the name back.

#include <QString>

#include "controls/ControlsFwd.h"

class QLabel;

class TCodigoCidade {
public:
    TCodigoCidade(vcl::ComboEdit* edit, QLabel* descricao, vcl::RecordSet* registro, const QString& coluna);

    vcl::ComboEdit* edit() const { return m_edit; }

    bool Escolhe();
    // Leaving the box: an empty code, or one not found nor registered, clears box, name and id.
    bool Verifica();
    // The box and the name of the id stored in the column.
    void Preenche();
    void Limpa();

private:
    void mostra(const QString& nome, const QString& uf);
    vcl::ComboEdit* m_edit;
    QLabel* m_descricao;
    vcl::RecordSet* m_registro;
    QString m_coluna;
};
