/*
 * Sees that a form working on one person has that person before it is used. Two functions find by
 * dynamic_cast whether a form takes a context, one handing it over and the other asking the user;
 * ExigeFuncionario is the check at show time. A cancelled choice travels between them as a
 * property on the form.
 */
#include "forms/UnitFormFuncionario.h"

#include <QDialog>
#include <QLabel>
#include <QMetaObject>

#include "Mensagens.h"
#include "core/GlobalDataModule.h"
#include "lookups/UnitConsultas.h"

namespace {
const char* const EscolhaCancelada = "folhaEscolhaDeFuncionarioCancelada";
}  // namespace

QString MsgFuncionarioNaoVinculado() { return QStringLiteral("Código do funcionário/SADE não vinculado corretamente !"); }

bool TComFuncionario::ExigeFuncionario(QDialog* form) const
{
    // Needs the context set before the form is shown.
    if (m_funcionario.Vinculado())
        return true;
    // the clerk cancelled the person list: the form closes as asked, no fault to tell
    if (!form->property(EscolhaCancelada).toBool())
        MsgAviso(MsgFuncionarioNaoVinculado(), form);
    // closing inside the show would leave a modal loop waiting for nothing
    QMetaObject::invokeMethod(form, [form] { form->done(QDialog::Rejected); }, Qt::QueuedConnection);
    return false;
}

bool EntregaContextoFuncionario(QWidget* form, const TContextoFuncionario& contexto)
{
    auto* alvo = dynamic_cast<IFormFuncionario*>(form);
    if (!alvo)
        return false;
    alvo->SetContextoFuncionario(contexto);
    return true;
}

bool PedeFuncionarioParaFormulario(QWidget* form)
{
    auto* alvo = dynamic_cast<IFormFuncionario*>(form);
    // A form that takes no person, or already has one, opens without the list.
    if (!alvo || alvo->ContextoFuncionario().Vinculado())
        return true;
    // These labels are never shown; they only receive the chosen row's two fields.
    QLabel codigo, id;
    const bool escolhido = ConsultaFuncionario_SADE({&codigo, &id}, {QStringLiteral("CODIGO"), QStringLiteral("ID_FUNC_SADE")},
                                                    false, 1, pvConsulta, nullptr, nullptr,
                                                    FiltroFuncionariosDaEmpresa(iIDEmp));
    if (!escolhido) {
        form->setProperty(EscolhaCancelada, true);
        return false;
    }
    // Only the id is used, to load the whole context from the database.
    alvo->SetContextoFuncionario(CarregaContextoFuncionario(GlobalDataModule.IBGeral, id.text().toLongLong()));
    return true;
}
