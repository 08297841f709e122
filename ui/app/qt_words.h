// Qt's own words in Russian: the buttons and labels of the file dialogs and
// message boxes ("Отмена", "&Имя файла:", "Типы файлов:"), which Qt writes in
// English unless its Russian translation is installed in the application.
// Debian ships that translation in the package qt6-translations-l10n
// (qtbase_ru.qm in Qt's translations folder, /usr/share/qt6/translations);
// the program's package depends on it. The program's own words are Russian
// already; these are the rest.
#pragma once

class QTranslator;

namespace board::ui {

// Installs Qt's Russian translation in the application, whatever the
// system's language: every other word of the program is Russian too. Call
// after creating the QApplication and before the first dialog. Returns the
// translator, owned by the application, or nullptr when the translation is
// not installed on this machine (Qt's words then stay English).
QTranslator* UseRussianQtWords();

} // namespace board::ui
