/*
 * Sets the application-wide icon, desktop id, caption name and version, then applies the panel's
 * style and accessibility. The identity step runs once per process, while the other two are called
 * at each set-up.
 */
#include "ui/app/desktop_identity.h"

#include "ui/access/panel_accessibility.h"
#include "ui/board/panel_look.h"
#include "words/shell_words.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QString>

namespace board::ui {

namespace {

// Every size of the icon in the resources: "16x16.png" to "64x64.png".
QIcon BoardIcon() {
    QIcon icon;
    // Qt picks the fitting size from the files gathered in this one icon.
    for (const QFileInfo& file : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Files))
        icon.addFile(file.filePath());
    return icon;
}

} // namespace

void ApplyDesktopIdentity() {
    // The static's initialiser runs on the first call, so repeated set-ups skip the icons.
    static const bool applied = [] {
        QGuiApplication::setWindowIcon(BoardIcon());
        QGuiApplication::setDesktopFileName(QStringLiteral(BOARD_APP_ID));
        QGuiApplication::setApplicationDisplayName(
            QString::fromStdString(words::shell::ProgramName()));
        QGuiApplication::setApplicationVersion(QStringLiteral(BOARD_VERSION));
        return true;
    }();
    static_cast<void>(applied);
}

void SetUpProgramLook() {
    ApplyDesktopIdentity();
    UsePanelStyle();
    InstallPanelAccessibility();
}

} // namespace board::ui
