#include "ui/app/program_shell.h"

#include "files/assembler.h"
#include "files/intel_hex.h"
#include "files/keypad_text.h"
#include "files/text_lines.h"
#include "machine/machine_state.h"
#include "monitor/hex_keypad.h"
#include "monitor/memory_write.h"
#include "tasks/task_file.h"
#include "tasks/task_fill.h"
#include "ui/access/field_focus.h"
#include "ui/access/menu_accessibility.h"
#include "ui/app/help_windows.h"
#include "ui/app/program_commands.h"
#include "ui/app/program_files.h"
#include "ui/app/run_to_dialog.h"
#include "ui/app/side_area.h"
#include "ui/board/board_view.h"
#include "ui/board/front_panel_window.h"
#include "ui/board/listing_box.h"
#include "ui/board/panel_look.h"
#include "ui/memory/memory_model.h"
#include "ui/memory/memory_window.h"
#include "ui/tasks/task_panel.h"
#include "words/file_words.h"
#include "words/key_words.h"
#include "words/phrase.h"
#include "words/press_words.h"
#include "words/run_words.h"
#include "words/shell_words.h"
#include "words/spoken_words.h"
#include "words/task_panel_words.h"
#include "words/task_words.h"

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
#include <QTableView>
#include <QTimer>

#include <cstdio>

namespace board::ui {

namespace {

namespace says = words::shell;

// The presses a pasted text stands for. A text with mnemonics is a source:
// its program is keyed as an opened one is, the board left at its start, in
// parts when longer than the `rowsLeft` of the listing. Any other text is
// keys.
files::OrError<std::vector<board::Press>> PressesOfPaste(std::string_view pasted, int rowsLeft) {
    if (!source::LooksLikeSource(pasted)) return files::ReadKeypadText(pasted);
    const files::OrError<files::Program> program = files::ReadSourceText(pasted);
    if (const auto* error = std::get_if<files::FileError>(&program)) return *error;
    return files::PressesFor(std::get<files::Program>(program), rowsLeft);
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
    : QObject(window), window_(window), bar_(new QMenuBar(window)), side_(new SideArea(window)) {
    InstallMenuAccessibility();
    InstallFieldFocusAccessibility();
    // The menu titles now; their commands when a menu first opens. The
    // actions exist from the start, so that their shortcuts work at once.
    QMenu* menu = nullptr;
    for (const Command& command : kCommands) {
        if (menu == nullptr || menu->title() != Utf8(command.menu)) {
            menu = bar_->addMenu(Utf8(command.menu));
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillMenu(menu); });
            // The task's menu shows once a task is open; its keys work before
            // (and say how to open one).
            if (command.run == &ProgramShell::Check) {
                taskMenu_ = menu;
                menu->menuAction()->setVisible(false);
            }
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
    // F10 opens the first menu at its first command, as in other desktop
    // programs, with the menu bar holding the keyboard.
    auto* menus = new QAction(window_);
    menus->setShortcut(QKeySequence(Qt::Key_F10));
    connect(menus, &QAction::triggered, this, [this] { OpenMenusByKeyboard(*bar_); });
    window_->addAction(menus);
    // The key of undo or redo with nothing to take back or make again runs
    // the command all the same, which says so.
    connect(window_, &FrontPanelWindow::unavailableCommandTyped, this, [this](QAction* typed) {
        for (const auto& [command, action] : actions_)
            if (action == typed) (this->*command->run)();
    });
    window_->setAcceptDrops(true);
    window_->installEventFilter(this);
    connect(window_, &FrontPanelWindow::boardChanged, this, &ProgramShell::ShowTitle);
    ShowTitle();
}

QString ProgramShell::CurrentFile() const {
    return NameOf(path_);
}

bool ProgramShell::Unsaved() const {
    return saved_.Lacks(window_->Machine().Memory);
}

const files::InjectedFault* ProgramShell::DiskFault() const {
    return diskFault_ ? &*diskFault_ : nullptr;
}

// "Без имени — Прамитон-580" until a file is opened or saved, then
// "prog.hex — Прамитон-580"; a "*" after the name while the board holds work
// the file does not.
void ProgramShell::ShowTitle() {
    const QString name = path_.empty() ? Utf8(says::Untitled()) : ShownName(path_);
    // "[*]" is where the window puts its "*" of unsaved work.
    window_->setWindowTitle(Utf8(says::TitleWith((name + QStringLiteral("[*]")).toStdString())));
    window_->setWindowModified(Unsaved());
    undo_->setEnabled(window_->CanUndo());
    redo_->setEnabled(window_->CanRedo());
}

void ProgramShell::Refuse(const QString& text) {
    // A file named on the command line is refused on the error output too,
    // as command-line programs name a file they cannot take.
    if (!openingAtStart_.empty()) {
        const std::string line =
            says::CommandLineRefusal(openingAtStart_, text.toStdString()) + "\n";
        std::fputs(line.c_str(), stderr);
    }
    window_->Say(text);
    if (errors_)
        errors_(Utf8(says::ProgramName()), text);
    else
        ShowMessage(Utf8(says::ProgramName()), text);
}

// A warning over the window that does not wait for its answer: the program
// goes on, and nothing waits on a dialog that may never close. Every
// message is a few lines long: the readers quote the file's text only in
// short pieces (files/text_lines.h), and long names are shortened.
void ProgramShell::ShowMessage(const QString& title, const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, window_);
    box->button(QMessageBox::Ok)->setText(Utf8(says::CloseAnswer()));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// The board's file as the questions name it, «prog.hex»; empty for none.
std::string ProgramShell::NamedFile() const {
    return path_.empty() ? std::string() : Named(path_).toStdString();
}

// "Сохранить" saves and answers Save, "Не сохранять" Discard, "Отмена" and
// closing the dialog Cancel.
ProgramShell::UnsavedAnswer ProgramShell::AskInDialog(const QString& text) {
    QMessageBox question(QMessageBox::Question, Utf8(says::ProgramName()), text,
                         QMessageBox::NoButton, window_);
    QPushButton* save = question.addButton(Utf8(says::SaveAnswer()), QMessageBox::AcceptRole);
    QPushButton* discard =
        question.addButton(Utf8(says::DiscardAnswer()), QMessageBox::DestructiveRole);
    question.addButton(Utf8(says::CancelAnswer()), QMessageBox::RejectRole);
    question.setDefaultButton(save);
    question.exec();
    if (question.clickedButton() == save) return UnsavedAnswer::Save;
    if (question.clickedButton() == discard) return UnsavedAnswer::Discard;
    return UnsavedAnswer::Cancel;
}

// Whether the board may go on to something that leaves its unsaved work
// behind: there is none, or the student saved it, or chose to leave it.
bool ProgramShell::MayLeaveWork(const QString& question) {
    if (!Unsaved()) return true;
    switch (ask_ ? ask_(question) : AskInDialog(question)) {
    case UnsavedAnswer::Save: Save(); return !Unsaved();
    case UnsavedAnswer::Discard: return true;
    case UnsavedAnswer::Cancel: return false;
    }
    return false;
}

bool ProgramShell::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    switch (event->type()) {
    case QEvent::Close:
        // A run going on stops first, as the student closing the window
        // means, so that the question asks about the board as it stands.
        window_->StopRun();
        if (!MayLeaveWork(Utf8(says::QuitQuestion(NamedFile())))) {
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
            const std::string path = PathOf(urls.front().toLocalFile());
            // After the drop has finished: opening may ask questions. The
            // keyboard comes to the board, whose sentence says how it went.
            QTimer::singleShot(0, this, [this, path] {
                OpenFile(path);
                window_->TakeKeyboardBack(true);
            });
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

void ProgramShell::OpenAtStart(const std::string& path) {
    QTimer::singleShot(0, this, [this, path] {
        openingAtStart_ = path;
        OpenFile(path);
        openingAtStart_.clear();
    });
}

void ProgramShell::Open() {
    const QString dir = path_.empty() ? QString() : NameOf(files::FolderOf(path_));
    const QString path =
        QFileDialog::getOpenFileName(window_, Utf8(says::OpenTitle()), dir, OpenFilters());
    window_->TakeKeyboardBack(); // also after a dialog of the desktop's own, no window of ours
    if (!path.isEmpty()) OpenFile(path);
}

// Presses a program or key presses in, as one step for undo; says how it
// went, and where it stopped when the board refused a press. A note, when
// given, shows as a hint and is said after the run.
void ProgramShell::PressIn(std::span<const board::Press> presses, const words::RunOf& what,
                           const QString& note) {
    const RunResult result = window_->RunAsOne(presses);
    if (result.Refused()) {
        const std::string text =
            words::RunStopped(what, result.done + 1, result.total,
                              board::CaptionOf(presses[static_cast<std::size_t>(result.done)]),
                              words::RefusalSentence(result.last));
        window_->ShowReport({Tone::Refusal, Utf8(text)});
    } else {
        window_->ShowReport({note.isEmpty() ? Tone::Quiet : Tone::Hint, note});
    }
    QString spoken =
        Utf8(words::SpokenRun(what, result.done, result.total, result.last, window_->Look()));
    if (!note.isEmpty() && !result.Refused()) spoken += u' ' + note;
    window_->Say(spoken);
}

bool ProgramShell::OpenFile(const QString& path) {
    return OpenFile(PathOf(path));
}

bool ProgramShell::OpenFile(const std::string& path) {
    auto read = ReadFile(path, DiskFault());
    if (auto* refusal = std::get_if<QString>(&read)) {
        Refuse(*refusal);
        return false;
    }
    // A task goes beside the board and leaves the board as it is.
    if (auto* task = std::get_if<tasks::Task>(&std::get<OpenedFile>(read))) {
        ShowTask(std::move(*task), path);
        return true;
    }
    // A program or a board names another file, so that the mark would no
    // longer tell of the work on the board: ask first, as closing does.
    if (!std::holds_alternative<std::vector<board::Press>>(std::get<OpenedFile>(read))) {
        if (!MayLeaveWork(Utf8(says::OpenQuestion(NamedFile(), Named(path).toStdString()))))
            return false;
        if (path_ == path) { // saved just now into the file being opened
            read = ReadFile(path, DiskFault());
            if (auto* refusal = std::get_if<QString>(&read)) {
                Refuse(*refusal);
                return false;
            }
        }
    }
    OpenedFile& opened = std::get<OpenedFile>(read);
    const words::RunOf what = words::RunOf::File(Named(path).toStdString());
    if (const auto* program = std::get_if<files::Program>(&opened)) {
        // A program longer than the listing's room is keyed in parts, with
        // "СБРОС" before a part when the listing is full, as by hand.
        const int rowsLeft = board::kLastListingRow - window_->Machine().RowIndex;
        const int resets = files::ResetsFor(program->ByteCount(), rowsLeft);
        QString note;
        if (resets > 0) {
            note = Utf8(says::KeyedInParts(program->ByteCount(), std::max(rowsLeft, 0), resets));
        }
        PressIn(files::PressesFor(*program, rowsLeft), what, note);
        path_ = path;
        saved_ = files::SavedCells::OfProgram(*program);
        ShowTitle();
        return true;
    }
    if (const auto* presses = std::get_if<std::vector<board::Press>>(&opened)) {
        PressIn(*presses, what);
        return true;
    }
    // The board it replaces comes back with Правка → Отменить.
    const board::Board& board = *std::get<std::unique_ptr<board::Board>>(opened);
    window_->RestoreBoard(board);
    window_->Say(Utf8(words::SpokenBoardOpened(Named(path).toStdString(), window_->Look())));
    path_ = path;
    saved_ = files::SavedCells::OfMemory(board.machine.Memory);
    ShowTitle();
    return true;
}

bool ProgramShell::SaveTo(const QString& path) {
    return SaveTo(PathOf(path));
}

bool ProgramShell::SaveTo(const std::string& path) {
    // The kind's writer makes the text, and its reader must take it back:
    // nothing is written that opening would refuse.
    const files::FileKindFacts& kind = files::FactsOf(SavedKindOf(path));
    auto written = kind.write(window_->Value());
    if (auto* error = std::get_if<files::FileError>(&written)) {
        Refuse(Utf8(says::NotSavedBecause(Named(path).toStdString(), words::file::Say(*error))));
        return false;
    }
    const std::string text = std::move(std::get<std::string>(written));
    const auto back = kind.read(text);
    if (const auto* error = std::get_if<files::FileError>(&back)) {
        Refuse(Utf8(says::NotSavedUnreadable(Named(path).toStdString(), words::file::Say(*error))));
        return false;
    }
    const auto& read = std::get<files::Opened>(back);
    files::SavedCells saved = std::holds_alternative<files::Program>(read)
                                  ? files::SavedCells::OfProgram(std::get<files::Program>(read))
                                  : files::SavedCells::OfMemory(window_->Machine().Memory);
    const SaveResult result = WriteFile(path, text, DiskFault());
    if (!result.saved) {
        Refuse(result.words);
        return false;
    }
    path_ = path;
    saved_ = std::move(saved);
    ShowTitle();
    if (!result.words.isEmpty())
        Refuse(result.words); // saved, with a caution
    else
        window_->Say(Utf8(says::SavedTo(Named(path).toStdString())));
    return true;
}

void ProgramShell::Save() {
    if (path_.empty() || IsKeysFile(path_))
        SaveAs();
    else
        SaveTo(path_);
}

void ProgramShell::SaveAs() {
    QString filter;
    QString path = QFileDialog::getSaveFileName(window_, Utf8(says::SaveAsTitle()), CurrentFile(),
                                                SaveFilters(), &filter);
    window_->TakeKeyboardBack();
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
    if (text.isEmpty()) {
        window_->Say(Utf8(words::NothingToCopy()));
        return;
    }
    QGuiApplication::clipboard()->setText(text);
    window_->Say(Utf8(words::Copied(static_cast<int>(text.count(u'\n')))));
}

// The clipboard's text as key presses, read whole before anything is
// pressed.
void ProgramShell::Paste() {
    const QString text = QGuiApplication::clipboard()->text();
    const QByteArray bytes = text.toUtf8();
    const std::string_view pasted(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const int rowsLeft = board::kLastListingRow - window_->Machine().RowIndex;
    const auto read = PressesOfPaste(pasted, rowsLeft);
    if (auto* error = std::get_if<files::FileError>(&read)) {
        const QString refusal = Utf8(says::PasteRefused(words::file::Say(*error)));
        window_->ShowReport({Tone::Refusal, refusal});
        window_->Say(refusal);
        return;
    }
    PressIn(std::get<std::vector<board::Press>>(read), words::RunOf::Paste());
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

TaskPanel* ProgramShell::TaskView() const {
    return task_;
}

// A command's first shortcut as the key list writes it: "Ctrl+Return".
QString ProgramShell::KeysOf(void (ProgramShell::*run)()) const {
    for (const Command& command : kCommands) {
        if (command.run != run) continue;
        const QList<QKeySequence> keys = ShortcutsOf(command);
        return keys.isEmpty() ? QString() : keys.front().toString(QKeySequence::NativeText);
    }
    return {};
}

void ProgramShell::OpenTask() {
    const QString dir = path_.empty() ? QString() : NameOf(files::FolderOf(path_));
    const QString path =
        QFileDialog::getOpenFileName(window_, Utf8(says::OpenTaskTitle()), dir, TaskFilters());
    window_->TakeKeyboardBack(); // the task panel takes it when a task opens
    if (!path.isEmpty()) OpenFile(path);
}

// The task in the panel beside the board, the keyboard on its text, its
// pictures from the task file's folder. The board, its history and the file
// in the title stay as they were.
void ProgramShell::ShowTask(tasks::Task task, const std::string& path) {
    taskPath_ = path;
    if (taskMenu_ != nullptr) taskMenu_->menuAction()->setVisible(true);
    if (task_ == nullptr) {
        task_ = new TaskPanel(window_, KeysOf(&ProgramShell::Check));
        side_->Add(task_);
    }
    const std::string title = task.title;
    // A task whose expectations are still to fill checks nobody: the line
    // of its first blank is named.
    QString refusal;
    if (task.HasBlanks()) {
        const auto text = TaskText();
        refusal = std::holds_alternative<QString>(text) ? std::get<QString>(text) : QString();
        if (const auto* plain = std::get_if<std::string>(&text)) {
            const auto read = tasks::ReadFilledTask(*plain);
            if (const auto* error = std::get_if<files::FileError>(&read))
                refusal =
                    Utf8(words::Fill(words::task_panel::kBlanksLeft, {words::file::Say(*error)}));
        }
    }
    task_->SetTask(std::move(task), NameOf(files::FolderOf(path)), refusal);
    task_->show();
    task_->TakeFocus();
    window_->Say(Utf8(
        words::Fill(words::task_panel::kOpened, {title, KeysOf(&ProgramShell::Check).toStdString(),
                                                 KeysOf(&ProgramShell::GoToTask).toStdString()})));
}

void ProgramShell::Check() {
    if (task_ == nullptr || !task_->HasTask()) {
        window_->Say(Utf8(words::task_panel::kNoTask));
        return;
    }
    task_->show();
    task_->Check();
}

std::variant<std::string, QString> ProgramShell::TaskText() const {
    auto read = files::ReadWholeFile(taskPath_, files::kMaxFileBytes, DiskFault());
    if (const auto* failure = std::get_if<files::DiskFailure>(&read))
        return ReadFailureText(taskPath_, *failure);
    return std::move(std::get<std::string>(read));
}

// The open task's blanks filled by a run of every case on the board as it
// stands, the teacher's solution on it, and saved where the teacher says.
// Refused as a whole, nothing saved, when the program fails the task.
void ProgramShell::FillTask() {
    if (task_ == nullptr || !task_->HasTask()) {
        window_->Say(Utf8(words::task_panel::kNoTask));
        return;
    }
    const auto text = TaskText();
    if (const auto* failure = std::get_if<QString>(&text)) {
        Refuse(*failure);
        return;
    }
    const std::string& plain = std::get<std::string>(text);
    std::vector<tasks::BlankPlace> blanks;
    const auto read = tasks::ReadTaskFile(plain, blanks);
    if (const auto* error = std::get_if<files::FileError>(&read)) {
        Refuse(Utf8(words::Fill(words::task_panel::kFillNotRead, {words::file::Say(*error)})));
        return;
    }
    const auto filled =
        tasks::FillTask(plain, std::get<tasks::Task>(read), blanks, window_->Value());
    if (const auto* refused = std::get_if<tasks::FillRefusal>(&filled)) {
        Refuse(Utf8(words::Fill(words::task_panel::kFillFails,
                                {words::task::FillReason(*refused, std::get<tasks::Task>(read))})));
        return;
    }
    const QString suggested = NameOf(taskPath_);
    QString path = askName_
                       ? askName_(suggested)
                       : QFileDialog::getSaveFileName(window_, Utf8(words::task_panel::kFillTitle),
                                                      suggested, TaskFilters());
    window_->TakeKeyboardBack();
    if (path.isEmpty()) return;
    const std::string target = PathOf(path);
    const SaveResult saved = WriteFile(target, std::get<std::string>(filled), DiskFault());
    if (!saved.words.isEmpty()) {
        Refuse(saved.words);
        if (!saved.saved) return;
    }
    // The filled task in the panel, when it went to the task's own file.
    if (files::FolderOf(target) == files::FolderOf(taskPath_) &&
        files::FileNameOf(target) == files::FileNameOf(taskPath_))
        OpenFile(target);
    window_->Say(Utf8(words::Fill(words::task_panel::kFilled, {Named(target).toStdString()})));
}

// F6: from the board to the task's text, and from the task back to the
// board.
void ProgramShell::GoToTask() {
    if (task_ == nullptr || !task_->HasTask()) {
        window_->Say(Utf8(words::task_panel::kNoTask));
        return;
    }
    if (task_->isVisible() && task_->isAncestorOf(QApplication::focusWidget())) {
        task_->GiveBack();
        return;
    }
    task_->show();
    task_->TakeFocus();
}

void ProgramShell::ReadAloud() {
    window_->Say(Utf8(words::SpokenBoard(window_->Look())));
}

// F5 runs, and stops a run that goes on.
void ProgramShell::RunToStop() {
    if (window_->Running()) {
        window_->StopRun();
        return;
    }
    board::RunRule rule;
    rule.limit = runLimit_;
    window_->StartRun(rule);
}

void ProgramShell::RunToAddress() {
    if (window_->Running()) window_->StopRun();
    RunToDialog dialog(window_, runLimit_);
    if (dialog.exec() != QDialog::Accepted || !dialog.Address()) return;
    runLimit_ = dialog.Limit();
    board::RunRule rule;
    rule.limit = runLimit_;
    rule.target = *dialog.Address();
    window_->StartRun(rule);
}

// The address of the listing row or the memory cell the student chose: the
// one whose view has the keyboard; with the keyboard on a key or a switch of
// the board, the address the address field shows; else the listing's current
// row, else the memory window's current cell.
std::optional<int> ProgramShell::ChosenAddress() const {
    const auto listingAddress = [this]() -> std::optional<int> {
        const QModelIndex row = window_->Listing()->currentIndex();
        if (!row.isValid()) return std::nullopt;
        const std::optional<ListingEntry> entry =
            ReadListingLine(window_->Listing()->RowText(row.row()).toStdString());
        if (!entry) return std::nullopt;
        return entry->address;
    };
    const auto memoryAddress = [this]() -> std::optional<int> {
        if (memory_ == nullptr || !memory_->isVisible()) return std::nullopt;
        return MemoryModel::AddressAt(memory_->Table()->currentIndex());
    };
    const QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && memory_ != nullptr && memory_->isAncestorOf(focus))
        if (auto address = memoryAddress()) return address;
    // On a key or a switch of the board: the address the address field shows.
    const QWidget* listing = window_->Listing();
    if (focus != nullptr && window_->Board()->isAncestorOf(focus) && focus != listing &&
        !listing->isAncestorOf(focus)) {
        const std::optional<int> shown = ShownAddress(window_->Value().panel);
        if (shown && MemoryCells::HasCell(*shown)) return shown;
    }
    if (auto address = listingAddress()) return address;
    return memoryAddress();
}

void ProgramShell::ToggleBreakpoint() {
    const std::optional<int> address = ChosenAddress();
    if (!address) {
        window_->Say(Utf8(words::run::kNoPlaceForBreakpoint));
        return;
    }
    const bool set =
        !window_->Value().panel.State().breakpoints.test(static_cast<std::size_t>(*address));
    window_->SetBreakpoint(*address, set);
    window_->Say(Utf8(words::run::BreakpointSet(*address, set)));
}

void ProgramShell::ClearBreakpoints() {
    const auto count = static_cast<int>(window_->Value().panel.State().breakpoints.count());
    window_->ClearBreakpoints();
    window_->Say(Utf8(words::run::BreakpointsCleared(count)));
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
