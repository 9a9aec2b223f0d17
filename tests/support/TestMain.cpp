// One main() for every test program: the widgets need a QApplication, and nobody sees a window.
#include <gtest/gtest.h>

#include <QApplication>

#include "core/UnitTrataErros.h"
#include "support/TestEnvironment.h"
#include "support/processo/ProcessoDeTeste.h"

int main(int argc, char** argv)
{
    testsupport::BloqueiaSinaisSePedido();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::prepareProcessEnvironment();
    TAplicacao app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::IniciaVigia();
    return RUN_ALL_TESTS();
}
