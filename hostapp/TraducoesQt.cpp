/*
 * Puts Qt's own texts and dates into Brazilian Portuguese with two translators and an environment
 * variable. Qt asks the translator installed last first, so the qtbase file answers before the
 * small table, which covers only what that file leaves untranslated. The table stays installed
 * even when the file fails to load.
 */
#include "TraducoesQt.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The type column of Qt's file dialog, whose context the shipped Portuguese file does not have.
class TraducoesQtFaltantes : public QTranslator {
public:
    using QTranslator::QTranslator;
    // A QTranslator with no file loaded counts as empty by default; this one keeps its words in
    // code.
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* texto, const char* desambiguacao, int n) const override
    {
        (void)desambiguacao;
        (void)n;
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0)
            return {};
        static const QHash<QByteArray, QString> termos{{"Folder", QStringLiteral("Pasta")},
                                                       {"File Folder", QStringLiteral("Pasta")},
                                                       {"Drive", QStringLiteral("Unidade")},
                                                       {"File", QStringLiteral("Arquivo")},
                                                       {"%1 File", QStringLiteral("Arquivo %1")}};
        // A text outside the table gives a null string, so Qt goes on to the next translator and
        // at last to the source text.
        return termos.value(QByteArray(texto));
    }
};

}  // namespace

void UsaDatasBrasileiras()
{
    // LC_ALL overrides LC_TIME, so the setting would have no effect beside it; an LC_TIME already
    // present is replaced.
    if (qEnvironmentVariableIsEmpty("LC_ALL"))
        qputenv("LC_TIME", "pt_BR.UTF-8");
}

bool CarregaTraducoesQt(QCoreApplication& app)
{
    QCoreApplication::installTranslator(new TraducoesQtFaltantes(&app));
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
