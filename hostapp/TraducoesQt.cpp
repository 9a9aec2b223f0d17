#include "TraducoesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool CarregaTraducoesQt(QCoreApplication& app)
{
    // the clerk's language whatever the machine's locale: the forms are Portuguese too
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    auto* traducao = new QTranslator(&app);
    if (!traducao->load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducao;
        return false;
    }
    return QCoreApplication::installTranslator(traducao);
}
