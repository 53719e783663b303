#include "Fonts.h"

#include <QCoreApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>
#include <QStringList>

namespace Fonts {

void installSubstitutes()
{
#ifndef Q_OS_WIN
    // fontconfig already maps "Arial", "Courier New" (Liberation) and
    // "Comic Sans MS" (Comic Neue). "System" and "MS Sans Serif" are bitmap
    // fonts on Windows with no metric twin; DejaVu Sans at 13 px measures
    // "XXX" at about 26.8 px like "System" does, which keeps the program's
    // font scale at 1.0.
    QFont::insertSubstitutions(QStringLiteral("System"), QStringList{QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"), QStringList{QStringLiteral("Comic Neue")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), QStringList{QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"), QStringList{QStringLiteral("Liberation Mono")});
#endif
}

} // namespace Fonts

namespace Language {

void installGermanPlatformTexts()
{
    static QTranslator translator;
    const QString name = QStringLiteral("qtbase_de");
    if (translator.load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        translator.load(name, QCoreApplication::applicationDirPath() + QStringLiteral("/translations")))
        QCoreApplication::installTranslator(&translator);
}

} // namespace Language
