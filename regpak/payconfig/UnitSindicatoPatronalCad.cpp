#include "payconfig/UnitSindicatoPatronalCad.h"

#include "controls/DBControls.h"
#include "registry/ClassRegistry.h"

// Registered so that the quick-add hub can create it by name.
FOLHA_REGISTRA_CLASSE(TfrmSindicatoPatronalCad, "Cadastro de Sindicato Patronal", Folha);

TfrmSindicatoPatronalCad::TfrmSindicatoPatronalCad(QWidget* parent) : TfrmSindicatoCad(QStringLiteral("E"), parent)
{
    setWindowTitle(QStringLiteral("Cadastro de Sindicato Patronal"));
    // The id is the database's: never written, only the key of updates and deletes.
    DataSetProvider.setFieldFlags(QStringLiteral("ID_SINDICATOS"), {false, true, true});
    resize(600, 420);
}

bool TfrmSindicatoPatronalCad::bbtnOkClick()
{
    const bool salvo = Grava();
    LimpaCidade();
    return salvo;
}
