/*
 * Keeps three things in step for a city: the code in the box, the name beside it and the id in a
 * column of the record. Escolhe and Verifica go from a code to the id, and Preenche goes from the
 * stored id back to the code and name. All three pass ConsultaCidade a list of targets that must
 * match its list of columns, item by item.
 */
#include "companies/UnitCodigoCidade.h"

#include <QLabel>
#include <QLineEdit>

#include "companies/UnitCadastroAuxiliar.h"
#include "controls/MaskEdit.h"
#include "dataset/RecordSet.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"

namespace {
const QStringList colunas{QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("UF"), QStringLiteral("ID")};
}

TCodigoCidade::TCodigoCidade(vcl::ComboEdit* edit, QLabel* descricao, vcl::RecordSet* registro, const QString& coluna)
    : m_edit(edit), m_descricao(descricao), m_registro(registro), m_coluna(coluna)
{
}

void TCodigoCidade::mostra(const QString& nome, const QString& uf)
{
    // SANTOS and SP give "SANTOS - SP"; without a name the label is left empty rather than showing
    // a lone dash.
    m_descricao->setText(nome.trimmed().isEmpty() ? QString() : nome.trimmed() + QStringLiteral(" - ") + uf.trimmed());
}

bool TCodigoCidade::Escolhe()
{
    QLineEdit nome, uf;
    if (!ConsultaCidade({m_edit, &nome, &uf, &m_registro->fieldByName(m_coluna)}, colunas, false, 1, pvConsulta, nullptr,
                        nullptr))
        return false;
    mostra(nome.text(), uf.text());
    return true;
}

bool TCodigoCidade::Verifica()
{
    const QString digitado = TiraMask(m_edit->fieldText()).trimmed();
    if (!digitado.isEmpty()) {
        // The code is brought to seven characters, the full width of a city code, before it is
        // looked up.
        m_edit->setFieldText(Strzero(digitado, 7));
        QLineEdit nome, uf;
        if (ConsultaCidade({m_edit, &nome, &uf, &m_registro->fieldByName(m_coluna)}, colunas, false, 3, pvVerifica,
                           nullptr, &CadastroAuxiliarCidade)) {
            mostra(nome.text(), uf.text());
            return true;
        }
    }
    // Reached both by an empty code and by a failed lookup.
    Limpa();
    return false;
}

void TCodigoCidade::Preenche()
{
    const vcl::Field* id = m_registro->isActive() ? m_registro->findField(m_coluna) : nullptr;
    // Cleared before the id is tested, so a record with no city does not keep showing the previous
    // one.
    m_edit->setFieldText(QString());
    m_descricao->clear();
    if (!id || id->isNull())
        return;
    // This label is never shown; it only carries the id into the lookup as the target paired with
    // ID.
    QLabel valor(id->asString());
    QLineEdit nome, uf;
    if (ConsultaCidade({&valor, m_edit, &nome, &uf},
                       {QStringLiteral("ID"), QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("UF")}, false,
                       3, pvPreenche, nullptr, nullptr))
        mostra(nome.text(), uf.text());
}

void TCodigoCidade::Limpa()
{
    m_edit->setFieldText(QString());
    m_descricao->clear();
    // The box and name are cleared in any state, but the column only while the record is being
    // inserted or edited, since a browsed record takes no changes.
    if (m_registro->isActive() && m_registro->state() != vcl::DataSetState::Browse)
        m_registro->fieldByName(m_coluna).clear();
}
