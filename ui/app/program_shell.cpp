#include "ui/app/program_shell.h"

#include "ui/board/front_panel_window.h"

#include <QMenuBar>

namespace board::ui {

ProgramShell::ProgramShell(FrontPanelWindow* window)
    : QObject(window), window_(window), bar_(new QMenuBar(window)) {
    bar_->addMenu(QStringLiteral("&Файл"));
    bar_->addMenu(QStringLiteral("&Правка"));
    bar_->addMenu(QStringLiteral("&Вид"));
    bar_->addMenu(QStringLiteral("&Справка"));
    window_->SetMenuBar(bar_);
}

void ProgramShell::OpenAtStart(const QString& path) {
    static_cast<void>(path);
}

} // namespace board::ui
