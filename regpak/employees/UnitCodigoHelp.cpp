/*
 * Ties a code field to a lookup by category: the user picks or types a code, and the description
 * and id follow. Escolhe opens the choice, Verifica checks typed text, and Preenche goes the other
 * way, from a stored id to code and description. ConsultaHelp does the searching for them, and
 * defineId passes the id on to an optional dataset field. The two free functions serve code edits
 * that are used without a TCodigoHelp object.
 */
#include "employees/UnitCodigoHelp.h"

#include <QLabel>
#include <QRegularExpressionValidator>

#include "controls/MaskEdit.h"
#include "dataset/RecordSet.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"

namespace {
// The filters are written out per category: a filter is SQL of the program, never built.
TTextoSQL ativos(int chave)
{
    // A key without a case of its own falls through to the filter of category 300.
    switch (chave) {
    case 100:
        return "chave=100 and ativo='S'";
    case 101:
        return "chave=101 and ativo='S'";
    case 202:
        return "chave=202 and ativo='S'";
    case 102:
        return "chave=102 and ativo='S'";
    case 103:
        return "chave=103 and ativo='S'";
    case 105:
        return "chave=105 and ativo='S'";
    case 106:
        return "chave=106 and ativo='S'";
    case 109:
        return "chave=109 and ativo='S'";
    case 108:
        return "chave=108 and ativo='S'";
    case 203:
        return "chave=203 and ativo='S'";
    case 204:
        return "chave=204 and ativo='S'";
    case 205:
        return "chave=205 and ativo='S'";
    default:
        return "(chave=300) and ativo='S'";
    }
}

// Leaves out the ativo condition, so Preenche can still show a stored code that has since been
// deactivated.
TTextoSQL todos(int chave)
{
    switch (chave) {
    case 100:
        return "chave=100";
    case 101:
        return "chave=101";
    case 202:
        return "chave=202";
    case 102:
        return "chave=102";
    case 103:
        return "chave=103";
    case 105:
        return "chave=105";
    case 106:
        return "chave=106";
    case 109:
        return "chave=109";
    default:
        return "chave=300";
    }
}

// The order matches the controls passed by Escolhe and Verifica: code, description, id.
const QStringList colunas{QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("ID")};
}  // namespace

// campo may be null, and then the id is kept in m_id alone. The edit and the label are used
// without a check, so both must exist and outlive the use of this object.
TCodigoHelp::TCodigoHelp(int chave, vcl::ComboEdit* edit, QLabel* descricao, vcl::Field* campo)
    : m_chave(chave), m_edit(edit), m_descricao(descricao), m_campo(campo)
{
}

bool TCodigoHelp::vazio() const { return TiraMask(m_edit->fieldText()).trimmed().isEmpty(); }

void TCodigoHelp::defineId(qint64 id)
{
    m_id = id;
    if (!m_campo)
        return;
    // Ids start at 1; zero or a negative value clears the field instead of being stored.
    if (id > 0)
        m_campo->setValue(id);
    else
        m_campo->clear();
}

bool TCodigoHelp::Escolhe()
{
    // An unshown label serves as the control that receives the ID column.
    QLabel id;
    if (!ConsultaHelp({m_edit, m_descricao, &id}, colunas, false, 3, pvConsulta, nullptr, nullptr, ativos(m_chave)))
        return false;
    defineId(id.text().toLongLong());
    return true;
}

// Accepts the typed code or wipes it: empty text, a code not found among the active ones and a
// blank result all end in Limpa, which also clears the id.
bool TCodigoHelp::Verifica()
{
    QString codigo = m_edit->fieldText();
    if (Ajusta && !codigo.trimmed().isEmpty())
        codigo = Ajusta(codigo);
    // the adjusted code is looked up as it is: a mask would drop the blank of " 5"
    QLabel digitado(codigo);
    QLabel id;
    if (!codigo.trimmed().isEmpty()
        && ConsultaHelp({&digitado, m_descricao, &id}, colunas, false, 3, pvVerifica, nullptr, nullptr, ativos(m_chave))
        && !digitado.text().trimmed().isEmpty()) {
        // The edit gets the trimmed code, so one looked up as " 5" is shown as "5".
        m_edit->setFieldText(digitado.text().trimmed());
        defineId(id.text().toLongLong());
        return true;
    }
    Limpa();
    return false;
}

void TCodigoHelp::Preenche(qint64 id)
{
    if (id < 1) {
        Limpa();
        return;
    }
    QLabel valor(QString::number(id));
    if (ConsultaHelp({&valor, m_edit, m_descricao},
                     {QStringLiteral("ID"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")}, false, 3, pvPreenche,
                     nullptr, nullptr, todos(m_chave)))
        m_id = id;
    else
        Limpa();
}

void TCodigoHelp::Limpa()
{
    m_edit->setFieldText(QString());
    m_descricao->clear();
    defineId(-1);
}

// The caller must pass the controls in the order code, description, id. Inactive codes are left
// out in whichever mode processamento selects.
bool ConsultaCodigoLinha(int chave, const TControles& controles, int processamento)
{
    return ConsultaHelp(controles, {QStringLiteral("codigo"), QStringLiteral("descricao"), QStringLiteral("id")}, false, 1,
                        processamento, nullptr, nullptr, ativos(chave));
}

void ConfiguraCodigoLinha(vcl::ComboEdit* edit, bool maiusculas)
{
    edit->setMaxLength(2);
    // Allows up to two unaccented letters or digits, and the empty text too, so the field can be
    // cleared.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]{0,2}")), edit));
    if (maiusculas)
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
            // textEdited fires for user input but not for setText, so the correction from "a1" to
            // "A1" does not call this again. Text already in capitals is left alone, which keeps
            // the cursor in place.
            if (t != t.toUpper())
                edit->setText(t.toUpper());
        });
}
