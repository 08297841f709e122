#include "ui/app/program_shell.h"

#include "ui/app/help_windows.h"
#include "ui/app/program_commands.h"
#include "ui/board/front_panel_window.h"
#include "ui/board/listing_box.h"
#include "ui/board/panel_look.h"
#include "ui/board/spoken_words.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace board::ui {

namespace {

// A command's text without "&" and "…": how tests and the key list name it.
QString Plain(std::string_view text) {
    QString s = Utf8(text);
    s.remove(u'&');
    s.remove(u'…');
    return s;
}

// Shows a window of the program's own, made on first use.
void Present(QPointer<QWidget>& window, QWidget* (*make)(QWidget*), QWidget* parent) {
    if (window == nullptr) window = make(parent);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

ProgramShell::ProgramShell(FrontPanelWindow* window)
    : QObject(window), window_(window), bar_(new QMenuBar(window)) {
    // The menu titles now; their commands when a menu first opens. The
    // actions exist from the start, so that their shortcuts work at once.
    QMenu* menu = nullptr;
    for (const Command& command : kCommands) {
        if (menu == nullptr || menu->title() != Utf8(command.menu)) {
            menu = bar_->addMenu(Utf8(command.menu));
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillMenu(menu); });
        }
        auto* action = new QAction(Utf8(command.text), window_); // the window owns it
        QList<QKeySequence> keys;
        if (!command.keys.empty())
            for (const QString& key : Utf8(command.keys).split(QStringLiteral("; ")))
                keys << QKeySequence(key);
        action->setShortcuts(keys);
        action->setStatusTip(Utf8(command.help));
        action->setToolTip(Utf8(command.help));
        const auto run = command.run;
        connect(action, &QAction::triggered, this, [this, run] { (this->*run)(); });
        window_->addAction(action);
        actions_.emplace_back(&command, action);
    }
    window_->SetMenuBar(bar_);
}

void ProgramShell::FillMenu(QMenu* menu) {
    if (!menu->actions().isEmpty()) return;
    for (const auto& [command, action] : actions_) {
        if (Utf8(command->menu) != menu->title()) continue;
        if (command->separatorBefore) menu->addSeparator();
        menu->addAction(action);
    }
}

QAction* ProgramShell::Action(const QString& name) const {
    for (const auto& [command, action] : actions_)
        if (Plain(command->text) == name) return action;
    return nullptr;
}

void ProgramShell::OpenAtStart(const QString& path) {
    static_cast<void>(path);
}

void ProgramShell::Open() {}
void ProgramShell::Save() {}
void ProgramShell::SaveAs() {}

void ProgramShell::Quit() {
    window_->close();
}

void ProgramShell::Undo() {}
void ProgramShell::Redo() {}

// The listing's selected rows, or all of them when none is selected, as the
// listing shows them: what a paste reads back.
void ProgramShell::Copy() {
    const QString text = window_->Listing()->CopyText();
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

void ProgramShell::Paste() {}
void ProgramShell::ShowMemory() {}
void ProgramShell::ReadAloud() {
    window_->Say(SpokenBoard(window_->Look()));
}

void ProgramShell::ShowGuide() {
    Present(guide_, &MakeGuideWindow, window_);
}

void ProgramShell::ShowKeys() {
    Present(keys_, &MakeKeysWindow, window_);
}

void ProgramShell::ShowAbout() {
    ShowAboutBox(window_);
}

} // namespace board::ui
