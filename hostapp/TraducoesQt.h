#pragma once
// Qt's own dialogs (files, colours, printing, the buttons of a message box) in Portuguese: the
// translations Qt ships for pt_BR, installed on the application before any window opens.

class QCoreApplication;

// True when Qt's Brazilian Portuguese translations were found and installed; without them the
// dialogs stay in Qt's English, as before.
// Also the few words the shipped file lacks (the file dialog's "Folder" of its type column).
bool CarregaTraducoesQt(QCoreApplication& app);

// Before the application object: the dates Qt writes from the system's locale (the file dialog's
// "Date Modified", "16 Dec 2026" under the C locale) in Brazilian form, unless LC_ALL names one
// for everything.
void UsaDatasBrasileiras();
