#include "ui/app/program_shell.h"

#include "files/intel_hex.h"
#include "files/keypad_text.h"
#include "ui/app/help_windows.h"
#include "ui/app/program_commands.h"
#include "ui/app/program_files.h"
#include "ui/app/side_area.h"
#include "ui/board/front_panel_window.h"
#include "ui/board/listing_box.h"
#include "ui/board/panel_look.h"
#include "ui/board/spoken_words.h"
#include "ui/memory/memory_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace board::ui {

namespace {

// Shows a window of the program's own, made on first use.
void Present(QPointer<QWidget>& window, QWidget* (*make)(QWidget*), QWidget* parent) {
    if (window == nullptr) window = make(parent);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

ProgramShell::ProgramShell(FrontPanelWindow* window)
    : QObject(window), window_(window), bar_(new QMenuBar(window)), side_(new SideArea(window)) {
    // The menu titles now; their commands when a menu first opens. The
    // actions exist from the start, so that their shortcuts work at once.
    QMenu* menu = nullptr;
    for (const Command& command : kCommands) {
        if (menu == nullptr || menu->title() != Utf8(command.menu)) {
            menu = bar_->addMenu(Utf8(command.menu));
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillMenu(menu); });
        }
        auto* action = new QAction(Utf8(command.text), window_); // the window owns it
        action->setShortcuts(ShortcutsOf(command));
        action->setStatusTip(Utf8(command.help));
        action->setToolTip(Utf8(command.help));
        const auto run = command.run;
        connect(action, &QAction::triggered, this, [this, run] { (this->*run)(); });
        window_->addAction(action);
        actions_.emplace_back(&command, action);
        if (command.run == &ProgramShell::Undo) undo_ = action;
        if (command.run == &ProgramShell::Redo) redo_ = action;
    }
    window_->SetMenuBar(bar_);
    window_->setAcceptDrops(true);
    window_->installEventFilter(this);
    connect(window_, &FrontPanelWindow::boardChanged, this, &ProgramShell::ShowTitle);
    errors_ = [this](const QString& title, const QString& text) {
        QMessageBox::warning(window_, title, text);
    };
    askClose_ = [this] { return AskBeforeClosing(); };
    ShowTitle();
}

// "Прамитон-580" until a file is opened or saved, then "prog.hex — Прамитон-580";
// a "*" while "ЗП" has written since.
void ProgramShell::ShowTitle() {
    const QString name = file_.isEmpty() ? QString() : QFileInfo(file_).fileName();
    window_->setWindowTitle(name.isEmpty() ? QStringLiteral("Прамитон-580[*]")
                                           : name + QStringLiteral("[*] — Прамитон-580"));
    window_->setWindowModified(window_->Modified());
    undo_->setEnabled(window_->CanUndo());
    redo_->setEnabled(window_->CanRedo());
}

void ProgramShell::Refuse(const QString& text) {
    // A file named on the command line is refused on the error output too,
    // as command-line programs name a file they cannot take.
    if (!openingAtStart_.isEmpty()) {
        const QByteArray line =
            QStringLiteral("pramiton580: %1: %2\n").arg(openingAtStart_, text).toUtf8();
        std::fputs(line.constData(), stderr);
    }
    window_->Say(text);
    errors_(QStringLiteral("Прамитон-580"), text);
}

// "Сохранить" saves and closes, "Не сохранять" closes, "Отмена" stays.
bool ProgramShell::AskBeforeClosing() {
    QMessageBox question(QMessageBox::Question, QStringLiteral("Прамитон-580"),
                         QStringLiteral("После последнего сохранения на плату записаны байты. "
                                        "Сохранить их перед выходом?"),
                         QMessageBox::NoButton, window_);
    QPushButton* save = question.addButton(QStringLiteral("Сохранить"), QMessageBox::AcceptRole);
    QPushButton* discard =
        question.addButton(QStringLiteral("Не сохранять"), QMessageBox::DestructiveRole);
    question.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    question.setDefaultButton(save);
    question.exec();
    if (question.clickedButton() == save) {
        Save();
        return !window_->Modified();
    }
    return question.clickedButton() == discard;
}

bool ProgramShell::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    switch (event->type()) {
    case QEvent::Close:
        if (window_->Modified() && !askClose_()) {
            event->ignore();
            return true;
        }
        return false;
    case QEvent::DragEnter: {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        const QList<QUrl> urls = drag->mimeData()->urls();
        if (urls.size() == 1 && urls.front().isLocalFile()) drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QList<QUrl> urls = drop->mimeData()->urls();
        if (urls.size() == 1 && urls.front().isLocalFile()) {
            drop->acceptProposedAction();
            const QString path = urls.front().toLocalFile();
            // After the drop has finished: opening may ask questions.
            QTimer::singleShot(0, this, [this, path] { OpenFile(path); });
        }
        return true;
    }
    default: return false;
    }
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
        if (PlainText(command->text) == name) return action;
    return nullptr;
}

void ProgramShell::OpenAtStart(const QString& path) {
    QTimer::singleShot(0, this, [this, path] {
        openingAtStart_ = path;
        OpenFile(path);
        openingAtStart_.clear();
    });
}

void ProgramShell::Open() {
    const QString dir = file_.isEmpty() ? QString() : QFileInfo(file_).absolutePath();
    const QString path =
        QFileDialog::getOpenFileName(window_, QStringLiteral("Открыть"), dir, OpenFilters());
    if (!path.isEmpty()) OpenFile(path);
}

// Presses a program or key presses in, as one step for undo; says how it
// went, and where it stopped when the board refused a press.
void ProgramShell::PressIn(std::span<const board::Press> presses, const QString& what) {
    const RunResult result = window_->RunAsOne(presses);
    if (result.Refused()) {
        const QString text =
            QStringLiteral("%1 остановлена на нажатии %2 из %3 («%4»): %5")
                .arg(what)
                .arg(result.done + 1)
                .arg(result.total)
                .arg(Utf8(board::CaptionOf(presses[static_cast<std::size_t>(result.done)])))
                .arg(ReportOf(result.last).text);
        window_->ShowReport({Tone::Refusal, text});
    } else {
        window_->ShowReport({});
    }
    window_->Say(SpokenRun(what, result.done, result.total, result.last, window_->Look()));
}

bool ProgramShell::OpenFile(const QString& path) {
    auto read = ReadFile(path);
    if (auto* refusal = std::get_if<QString>(&read)) {
        Refuse(*refusal);
        return false;
    }
    OpenedFile& opened = std::get<OpenedFile>(read);
    const QString name = QFileInfo(path).fileName();
    if (const auto* program = std::get_if<files::Program>(&opened)) {
        // The listing must have room for every byte before any is pressed.
        const int room = board::kLastListingRow - window_->Machine().RowIndex;
        if (program->ByteCount() > room) {
            Refuse(QStringLiteral("Файл «%1» не открыт: в нём %2 байт, а в листинге осталось "
                                  "место для %3. Нажмите «СБРОС», чтобы начать листинг заново.")
                       .arg(name)
                       .arg(program->ByteCount())
                       .arg(room));
            return false;
        }
        const std::vector<board::Press> presses = files::PressesFor(*program);
        PressIn(presses, QStringLiteral("Открытие файла «%1»").arg(name));
        file_ = path;
        window_->MarkSaved();
        return true;
    }
    if (const auto* presses = std::get_if<std::vector<board::Press>>(&opened)) {
        PressIn(*presses, QStringLiteral("Открытие файла «%1»").arg(name));
        return true;
    }
    // The board it replaces comes back with Правка → Отменить.
    const files::SavedBoard& board = std::get<files::SavedBoard>(opened);
    window_->RestoreBoard(*board.snapshot, board.autoChecked);
    window_->Say(
        QStringLiteral("Открыта плата «%1». Теперь %2.").arg(name, SpokenFields(window_->Look())));
    file_ = path;
    window_->MarkSaved();
    return true;
}

bool ProgramShell::SaveTo(const QString& path) {
    std::string text;
    if (SavedKindOf(path) == FileKind::Board) {
        text = files::WriteBoardFile(*window_->Snapshot(), window_->AutoChecked());
    } else {
        auto written = files::WriteIntelHex(window_->Machine());
        if (auto* error = std::get_if<files::FileError>(&written)) {
            Refuse(QStringLiteral("Программа не сохранена: %1")
                       .arg(QString::fromStdString(error->message)));
            return false;
        }
        text = std::move(std::get<std::string>(written));
    }
    const QString refusal = WriteFile(path, text);
    if (!refusal.isEmpty()) {
        Refuse(refusal);
        return false;
    }
    file_ = path;
    window_->MarkSaved();
    window_->Say(QStringLiteral("Сохранено в «%1».").arg(QFileInfo(path).fileName()));
    return true;
}

void ProgramShell::Save() {
    if (file_.isEmpty() || QFileInfo(file_).suffix().toLower() == QStringLiteral("txt"))
        SaveAs();
    else
        SaveTo(file_);
}

void ProgramShell::SaveAs() {
    QString filter;
    QString path = QFileDialog::getSaveFileName(window_, QStringLiteral("Сохранить как"), file_,
                                                SaveFilters(), &filter);
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += u'.' + ExtensionOfFilter(filter);
    SaveTo(path);
}

void ProgramShell::Quit() {
    window_->close();
}

void ProgramShell::Undo() {
    window_->Undo();
}

void ProgramShell::Redo() {
    window_->Redo();
}

// The listing's selected rows, or all of them when none is selected, as the
// listing shows them: what a paste reads back.
void ProgramShell::Copy() {
    const QString text = window_->Listing()->CopyText();
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

// The clipboard's text as key presses, read whole before anything is
// pressed.
void ProgramShell::Paste() {
    const QString text = QGuiApplication::clipboard()->text();
    const QByteArray bytes = text.toUtf8();
    auto read = files::ReadKeypadText(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (auto* error = std::get_if<files::FileError>(&read)) {
        const QString refusal = QStringLiteral("Вставка не выполнена, ничего не нажато. %1")
                                    .arg(QString::fromStdString(error->message));
        window_->ShowReport({Tone::Refusal, refusal});
        window_->Say(refusal);
        return;
    }
    PressIn(std::get<std::vector<board::Press>>(read), QStringLiteral("Вставка"));
}
MemoryWindow* ProgramShell::Memory() const {
    return memory_;
}

// The memory window beside the board, with the keyboard.
void ProgramShell::ShowMemory() {
    if (memory_ == nullptr) {
        memory_ = new MemoryWindow(window_);
        side_->Add(memory_);
    }
    memory_->show();
    memory_->TakeFocus();
}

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
