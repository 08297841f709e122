/*
 * Finds Qt's Russian catalogue in Qt's own translations folder and installs it in the running
 * application.
 */
#include "ui/app/qt_words.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace board::ui {

QTranslator* UseRussianQtWords() {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    translator->setParent(QCoreApplication::instance()); // the application owns it from here
    QCoreApplication::installTranslator(translator.get());
    // Without release() the unique_ptr would delete the translator on return, which also takes it
    // out of the application.
    return translator.release();
}

} // namespace board::ui
