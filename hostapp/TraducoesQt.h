#pragma once
// Qt's own dialogs (files, colours, printing, the buttons of a message box) in Portuguese: the
// translations Qt ships for pt_BR, installed on the application before any window opens.

class QCoreApplication;

// True when Qt's Brazilian Portuguese translations were found and installed; without them the
// dialogs stay in Qt's English, as before.
bool CarregaTraducoesQt(QCoreApplication& app);
