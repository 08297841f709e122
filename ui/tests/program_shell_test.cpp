// The program around the board: the menu bar above it, its commands and
// their shortcuts, menus built when first opened, the board scaling in the
// room below the bar, the guide and the key list under Справка, and copying
// the listing.
#include "panel_driver.h"
#include "screen_reader.h"
#include "ui/app/desktop_identity.h"

#include "ui/access/help_text.h"
#include "ui/app/help_windows.h"
#include "ui/app/program_commands.h"
#include "ui/app/program_shell.h"
#include "ui/app/qt_words.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextTable>
#include <QTranslator>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <memory>

using board::ui::FrontPanelWindow;
using board::ui::HelpText;
using namespace board::ui::testing;

namespace {

// A help window opened by its command, with its text.
HelpText* OpenHelp(const Program& p, const QString& command, const QString& name) {
    QAction* action = p.shell->Action(command);
    if (action == nullptr) return nullptr;
    action->trigger();
    auto* text = p.window->findChild<HelpText*>(name + QStringLiteral("Text"));
    if (text == nullptr || !QTest::qWaitForWindowExposed(text->window())) return nullptr;
    return text;
}

// The menu of the menu bar titled `title`, filled as when it first opens.
QMenu* MenuTitled(const Program& p, const QString& title) {
    for (QAction* item : p.shell->MenuBar()->actions()) {
        if (item->text().remove(u'&') != title) continue;
        emit item->menu()->aboutToShow();
        return item->menu();
    }
    return nullptr;
}

// The text between "<!-- keys:begin -->" and "<!-- keys:end -->" in a file
// of the source tree.
QString KeysBlock(const QString& file) {
    QFile in(QStringLiteral(BOARD_SOURCE_DIR "/") + file);
    if (!in.open(QIODevice::ReadOnly)) return QStringLiteral("<cannot read ") + file + u'>';
    const QString text = QString::fromUtf8(in.readAll());
    const QString begin = QStringLiteral("<!-- keys:begin -->\n");
    const qsizetype from = text.indexOf(begin);
    const qsizetype to = text.indexOf(QStringLiteral("<!-- keys:end -->"));
    if (from < 0 || to < from) return QStringLiteral("<no keys block in ") + file + u'>';
    return text.mid(from + begin.size(), to - from - begin.size()).trimmed();
}

} // namespace

class ProgramShellTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { board::ui::SetUpProgramLook(); }

    void commandsAndTheirShortcuts_data();
    void commandsAndTheirShortcuts();
    void menusAreBuiltWhenFirstOpened();
    void theBoardScalesBelowTheMenuBar();
    void guideShowsItsHeadingsAndTables();
    void keysListEveryKey();
    void guideAndReadmeListTheKeysOfTheTables_data();
    void guideAndReadmeListTheKeysOfTheTables();
    void copyGivesTheListingRows();
    void everyCommandKeySaysWhatItDid_data();
    void everyCommandKeySaysWhatItDid();
    void headingKeysMoveTheCaretAndSayTheHeading();
    void contentsListTheHeadingsAndLeadToThem();
    void helpOpensWithoutAFloodForScreenReaders();
    void contentsByTabStandOnTheCaretsSection();
    void helpWindowsClose_data();
    void helpWindowsClose();
    void helpTextReadsAsADocument_data();
    void helpTextReadsAsADocument();
    void menuItemsGiveTheirShortcutsToScreenReaders_data();
    void menuItemsGiveTheirShortcutsToScreenReaders();
    void f10OpensTheFirstMenu();
    void arrowsBetweenMenusSayTheMenu();
    void qtDialogsSpeakRussian();
    void aFileDialogsNameIsToldThenSelectedOnce();
};

void ProgramShellTest::commandsAndTheirShortcuts_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("keys");
    QTest::newRow("Открыть") << "Файл"
                             << "Открыть"
                             << "Ctrl+O";
    QTest::newRow("Открыть задание") << "Файл"
                                     << "Открыть задание"
                                     << "";
    QTest::newRow("Сохранить") << "Файл"
                               << "Сохранить"
                               << "Ctrl+S";
    QTest::newRow("Сохранить как") << "Файл"
                                   << "Сохранить как"
                                   << "Ctrl+Shift+S";
    QTest::newRow("Выход") << "Файл"
                           << "Выход"
                           << "Ctrl+Q";
    QTest::newRow("Отменить") << "Правка"
                              << "Отменить"
                              << "Ctrl+Z";
    QTest::newRow("Повторить") << "Правка"
                               << "Повторить"
                               << "Ctrl+Shift+Z, Ctrl+Y";
    QTest::newRow("Копировать") << "Правка"
                                << "Копировать"
                                << "Ctrl+C";
    QTest::newRow("Вставить") << "Правка"
                              << "Вставить"
                              << "Ctrl+V, Shift+Ins";
    QTest::newRow("Память") << "Вид"
                            << "Память"
                            << "Ctrl+M";
    QTest::newRow("Прочитать состояние") << "Вид"
                                         << "Прочитать состояние платы"
                                         << "F2";
    QTest::newRow("Проверить") << "Задание"
                               << "Проверить"
                               << "Ctrl+Return, Ctrl+Enter";
    QTest::newRow("Перейти к заданию") << "Задание"
                                       << "Перейти к заданию"
                                       << "F6";
    QTest::newRow("Руководство") << "Справка"
                                 << "Руководство"
                                 << "F1";
    QTest::newRow("Клавиши") << "Справка"
                             << "Клавиши"
                             << "";
    QTest::newRow("О программе") << "Справка"
                                 << "О программе"
                                 << "";
}

void ProgramShellTest::commandsAndTheirShortcuts() {
    QFETCH(QString, menu);
    QFETCH(QString, command);
    QFETCH(QString, keys);
    const Program p = OpenProgram();
    QVERIFY(p.window);
    QAction* action = p.shell->Action(command);
    QVERIFY2(action, qPrintable(command));
    QStringList shortcuts;
    for (const QKeySequence& key : action->shortcuts())
        shortcuts << key.toString(QKeySequence::PortableText);
    QCOMPARE(shortcuts.join(QStringLiteral(", ")), keys);
    QVERIFY(p.window->actions().contains(action)); // its shortcut works before any menu opens
    QMenu* owner = nullptr;
    for (QAction* title : p.shell->MenuBar()->actions())
        if (title->text().remove(u'&') == menu) owner = title->menu();
    QVERIFY2(owner, qPrintable(menu));
    emit owner->aboutToShow();
    QVERIFY(owner->actions().contains(action));
}

void ProgramShellTest::menusAreBuiltWhenFirstOpened() {
    const Program p = OpenProgram();
    QVERIFY(p.window);
    QStringList titles;
    for (QAction* title : p.shell->MenuBar()->actions()) {
        titles << title->text().remove(u'&');
        QVERIFY(title->menu());
        QVERIFY(title->menu()->actions().isEmpty());
    }
    QCOMPARE(titles, (QStringList{"Файл", "Правка", "Вид", "Задание", "Справка"}));
    QVERIFY(p.window->findChildren<QTextBrowser*>().isEmpty()); // no window of Справка yet
}

// The menu bar stands above the board; the board and its status line scale
// in the room below it, centred there, and every control keeps its place on
// the board.
void ProgramShellTest::theBoardScalesBelowTheMenuBar() {
    const Program p = OpenProgram();
    QVERIFY(p.window);
    FrontPanelWindow& window = *p.window;
    const int bar = p.shell->MenuBar()->height();
    QVERIFY(bar > 0);
    QCOMPARE(p.shell->MenuBar()->geometry().top(), 0);
    for (const QSize client :
         {QSize(1041, 785 + bar), QSize(1366, 700), QSize(800, 600), QSize(1920, 1050)}) {
        window.resize(client);
        const double fits = std::min(client.width() / 1041.0, (client.height() - bar) / 785.0);
        QTRY_VERIFY2(std::abs(window.Board()->Scale() - std::max(0.5, fits)) < 0.003,
                     qPrintable(QString::number(window.Board()->Scale()) + QStringLiteral(" for ") +
                                QString::number(client.width()) + u'x' +
                                QString::number(client.height())));
        const double scale = window.Board()->Scale();
        const QPoint board = window.Board()->mapTo(&window, QPoint(0, 0));
        QVERIFY(board.y() >= bar);
        const QRect status = window.Status()->geometry();
        QVERIFY(window.Status()->mapTo(&window, QPoint(0, status.height())).y() <= client.height());
        // Every control where the table puts it on the board.
        for (const board::ui::PlacedControl& control : window.Board()->Controls())
            QCOMPARE(control.widget->geometry(),
                     board::ui::ToQRect(board::ui::ToPixels(control.row->rect, scale)));
    }
}

void ProgramShellTest::guideShowsItsHeadingsAndTables() {
    const Program p = OpenProgram();
    QVERIFY(p.window);
    QAction* guide = p.shell->Action(QStringLiteral("Руководство"));
    QVERIFY(guide);
    guide->trigger();
    const auto browsers = p.window->findChildren<QTextBrowser*>(QStringLiteral("GuideText"));
    QCOMPARE(browsers.size(), 1);
    QTextBrowser* browser = browsers.front();
    QVERIFY(browser->window()->isVisible());
    QVERIFY(browser->window() != p.window.get());
    const QString text = browser->document()->toPlainText();
    for (const char* heading :
         {"Руководство для студентов и преподавателей", "Передняя панель", "Клавиатура",
          "Пример 1. Переключатели на светодиодах", "Таблица команд"})
        QVERIFY2(text.contains(QString::fromUtf8(heading)), heading);
    QVERIFY(!text.contains(QStringLiteral("<!--")));
    int tables = 0;
    QTextCursor cursor(browser->document());
    while (!cursor.atEnd()) {
        if (cursor.currentTable() != nullptr) {
            ++tables;
            cursor.setPosition(cursor.currentTable()->lastPosition() + 1);
        } else if (!cursor.movePosition(QTextCursor::NextBlock)) {
            break;
        }
    }
    QVERIFY2(tables >= 10, qPrintable(QString::number(tables)));
    // Asked again, the same window comes to the front.
    guide->trigger();
    QCOMPARE(p.window->findChildren<QTextBrowser*>(QStringLiteral("GuideText")).size(), 1);
}

void ProgramShellTest::keysListEveryKey() {
    const Program p = OpenProgram();
    QVERIFY(p.window);
    p.shell->Action(QStringLiteral("Клавиши"))->trigger();
    const auto browsers = p.window->findChildren<QTextBrowser*>(QStringLiteral("KeysText"));
    QCOMPARE(browsers.size(), 1);
    const QString text = browsers.front()->document()->toPlainText();
    for (const char* line :
         {"«ЗП»", "Num Enter", "«A»", "A, Ф", "«СБРОС»", "Ctrl+R, Ctrl+К", "Цифровой блок",
          "«Настольный компьютер»", "Правка → Отменить", "Ctrl+Z"})
        QVERIFY2(text.contains(QString::fromUtf8(line)), line);
}

void ProgramShellTest::guideAndReadmeListTheKeysOfTheTables_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("guide") << "docs/guide.ru.md";
    QTest::newRow("README") << "README.md";
}

// The key tables in the guide and the README are the ones the program makes
// from its tables; when they differ, the test writes the text to put in.
void ProgramShellTest::guideAndReadmeListTheKeysOfTheTables() {
    QFETCH(QString, file);
    const QString expected = board::ui::KeyTablesMarkdown().trimmed();
    if (KeysBlock(file) == expected) return;
    QFile out(QStringLiteral("key-tables.md"));
    if (out.open(QIODevice::WriteOnly)) out.write(expected.toUtf8() + '\n');
    QFAIL(qPrintable(file + QStringLiteral(": the text between its key markers differs from ") +
                     QFileInfo(out).absoluteFilePath()));
}

// Копировать takes the selected rows, or all rows when none is selected,
// leaving out the rows "СБРОС" emptied.
void ProgramShellTest::copyGivesTheListingRows() {
    const Program p = OpenProgram();
    QVERIFY(p.window);
    Press(*p.window, QStringLiteral("0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП D 3 ЗП"));
    QAction* copy = p.shell->Action(QStringLiteral("Копировать"));
    QVERIFY(copy);
    copy->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("0800    3E\n0801    89\n0802    D3\n"));
    board::ui::ListingBox* listing = p.window->Listing();
    listing->selectionModel()->select(listing->Row(0), QItemSelectionModel::Select);
    listing->selectionModel()->select(listing->Row(2), QItemSelectionModel::Select);
    copy->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0800    3E\n0802    D3\n"));
    listing->clearSelection();
    Press(*p.window, QStringLiteral("СБРОС 0 9 0 0 УСТ.АД C 9 ЗП"));
    copy->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0900    C9\n"));
}

void ProgramShellTest::everyCommandKeySaysWhatItDid_data() {
    QTest::addColumn<QString>("before"); // keys of the board pressed first
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("focus"); // the control typed at; "memory" the memory window
    QTest::addColumn<QString>("said");
    const QString nothingToUndo = QStringLiteral("Отменять нечего.");
    const QString nothingToRedo = QStringLiteral("Повторять нечего.");
    const QString nothingToCopy = QStringLiteral("Копировать нечего: в листинге нет строк.");
    auto row = [](const char* name, const char* before, const char* key, const char* focus,
                  const QString& said) {
        QTest::newRow(name) << QString::fromUtf8(before) << QKeySequence(QString::fromLatin1(key))
                            << QString::fromUtf8(focus) << said;
    };
    row("Ctrl+Z at start-up", "", "Ctrl+Z", "Command1", nothingToUndo);
    row("Ctrl+Y at start-up", "", "Ctrl+Y", "Command1", nothingToRedo);
    row("Ctrl+Shift+Z on a switch", "", "Ctrl+Shift+Z", "Check3", nothingToRedo);
    QTest::newRow("Ctrl+Я, the same keys in the Russian layout")
        << QString() << QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(u'Я')))
        << QStringLiteral("Command1") << nothingToUndo;
    row("Ctrl+Z in the memory window", "", "Ctrl+Z", "memory", nothingToUndo);
    row("Ctrl+Y after a new press", "5", "Ctrl+Y", "Command19", nothingToRedo);
    row("Ctrl+C with an empty listing", "", "Ctrl+C", "Command1", nothingToCopy);
    row("Ctrl+C after СБРОС, empty rows only", "0 8 0 0 УСТ.АД 3 E ЗП СБРОС", "Ctrl+C", "Программа",
        nothingToCopy);
    row("Ctrl+C with two rows", "0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП", "Ctrl+C", "Command1",
        QStringLiteral("Скопировано строк листинга: 2."));
    row("Ctrl+Z after a press", "5", "Ctrl+Z", "Command1",
        QStringLiteral("Отменено нажатие «5». Теперь адрес 0000, данные 0 0 0 0."));
}

// Each command's key says what it did, or that there was nothing to do,
// when typed on the board: the undo and redo commands are unavailable then,
// and their keys are not silent for that.
void ProgramShellTest::everyCommandKeySaysWhatItDid() {
    QFETCH(QString, before);
    QFETCH(QKeySequence, key);
    QFETCH(QString, focus);
    QFETCH(QString, said);
    const Program p = OpenProgram();
    QVERIFY(p.window);
    Press(*p.window, before);
    p.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p.window.get()));
    if (focus == QStringLiteral("memory")) p.shell->ShowMemory();
    QWidget* target =
        focus == QStringLiteral("memory") ? QApplication::focusWidget() : Control(*p.window, focus);
    QVERIFY(target);
    target->setFocus();
    const int count = p.window->Speaker().SaidCount();
    const QKeyCombination typed = key[0];
    if (typed.key() <= 0xFF) {
        QTest::keySequence(target, key);
    } else { // a Cyrillic letter, which Qt Test cannot type: as the keyboard sends it
        QKeyEvent press(QEvent::KeyPress, typed.key(), typed.keyboardModifiers());
        QApplication::sendEvent(target, &press);
    }
    QCOMPARE(p.window->Speaker().SaidCount(), count + 1);
    QCOMPARE(p.window->Speaker().Said(), said);
    QCOMPARE(QApplication::focusWidget(), target);
}

// H and Shift+H (Р and Shift+Р on the Russian layout) take the caret from
// heading to heading and say which; past the last or before the first they
// say so and the caret stays.
void ProgramShellTest::headingKeysMoveTheCaretAndSayTheHeading() {
    const Program p = OpenProgram();
    QVERIFY(p.window);
    HelpText* text = OpenHelp(p, QStringLiteral("Руководство"), QStringLiteral("Guide"));
    QVERIFY(text);
    const QString first =
        QStringLiteral("Прамитон-580. Руководство для студентов и преподавателей");
    const int er = QChar(u'Р').unicode();
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString typed;
        QString at;    // the heading the caret is on after the key
        QString heard; // what the window says
    };
    const Step steps[] = {
        {Qt::Key_H, Qt::NoModifier, "h", "Передняя панель", "Передняя панель, заголовок 2"},
        {Qt::Key_H, Qt::NoModifier, "h", "Клавиши", "Клавиши, заголовок 3"},
        {er, Qt::NoModifier, "р", "Клавиатура компьютера", "Клавиатура компьютера, заголовок 3"},
        {Qt::Key_H, Qt::ShiftModifier, "H", "Клавиши", "Клавиши, заголовок 3"},
        {er, Qt::ShiftModifier, "Р", "Передняя панель", "Передняя панель, заголовок 2"},
        {Qt::Key_H, Qt::ShiftModifier, "H", first, first + QStringLiteral(", заголовок 1")},
        {Qt::Key_H, Qt::ShiftModifier, "H", first, "Выше заголовков нет"},
    };
    for (const Step& step : steps) {
        // As the keyboard sends it: the key and the letter it types.
        QKeyEvent press(QEvent::KeyPress, step.key, step.modifiers, step.typed);
        QApplication::sendEvent(text, &press);
        QCOMPARE(text->textCursor().block().text(), step.at);
        QCOMPARE(text->textCursor().positionInBlock(), 0);
        QCOMPARE(board::ui::HeardInHelp(text->window()), step.heard);
    }
    // The caret reads on from a heading: the next line is the next block.
    QTest::keyClick(text, Qt::Key_H);
    QTest::keyClick(text, Qt::Key_Down);
    QCOMPARE(text->textCursor().block().text(), QStringLiteral("Клавиши"));
    // After the last heading there is none further; the caret stays.
    QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
    const int end = text->textCursor().position();
    QTest::keyClick(text, Qt::Key_H);
    QCOMPARE(text->textCursor().position(), end);
    QCOMPARE(board::ui::HeardInHelp(text->window()), QStringLiteral("Дальше заголовков нет"));
    // Other letters move nothing.
    QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_J);
    QCOMPARE(text->textCursor().position(), 0);
}

// The contents list every heading, nested by level; walking them shows each
// section in the text and Enter goes into the text there. When the contents
// get the focus back, they show the section the caret is in.
void ProgramShellTest::contentsListTheHeadingsAndLeadToThem() {
    const Program p = OpenProgram();
    QVERIFY(p.window);
    HelpText* text = OpenHelp(p, QStringLiteral("Руководство"), QStringLiteral("Guide"));
    QVERIFY(text);
    auto* contents = p.window->findChild<QTreeWidget*>(QStringLiteral("GuideContents"));
    QVERIFY(contents);
    QCOMPARE(contents->accessibleName(), QStringLiteral("Содержание"));
    QStringList listed;
    for (QTreeWidgetItemIterator it(contents); *it != nullptr; ++it)
        listed << (*it)->text(0);
    QStringList headings;
    for (const QTextBlock& heading : text->Headings())
        headings << heading.text();
    QCOMPARE(listed, headings);
    QVERIFY2(headings.size() >= 30, qPrintable(QString::number(headings.size())));
    // One top item, the guide's title; "Клавиши" under "Передняя панель".
    QCOMPARE(contents->topLevelItemCount(), 1);
    const QList<QTreeWidgetItem*> keys =
        contents->findItems(QStringLiteral("Клавиши"), Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(keys.size(), 1);
    QCOMPARE(keys.front()->parent()->text(0), QStringLiteral("Передняя панель"));

    contents->setFocus();
    QTRY_VERIFY(contents->hasFocus());
    const QList<QTreeWidgetItem*> table = contents->findItems(
        QStringLiteral("Таблица команд"), Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(table.size(), 1);
    contents->setCurrentItem(table.front());
    QCOMPARE(text->textCursor().block().text(), QStringLiteral("Таблица команд"));
    QVERIFY(contents->hasFocus());
    QTest::keyClick(contents, Qt::Key_Return);
    QTRY_VERIFY(text->hasFocus());
    QCOMPARE(text->textCursor().block().text(), QStringLiteral("Таблица команд"));

    // Back to the top by heading keys, then into the contents.
    QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_H);
    QTest::keyClick(text, Qt::Key_H);
    QTest::keyClick(text, Qt::Key_Down); // into the next paragraph of "Клавиши"
    contents->setFocus();
    QTRY_VERIFY(contents->hasFocus());
    QCOMPARE(contents->currentItem()->text(0), QStringLiteral("Клавиши"));
    QVERIFY(text->textCursor().block().text() != QStringLiteral("Клавиши")); // the caret stayed
}

// What the first F1 tells a screen reader of the guide's text: the text as
// a whole, not block by block as it is filled (thousands of events, which
// keep a screen reader busy for seconds before it says anything).
namespace {
int textEvents = 0;
QAccessible::UpdateHandler heardBefore = nullptr;
void CountTextEvents(QAccessibleEvent* event) {
    const QAccessible::Event type = event->type();
    if (type == QAccessible::TextInserted || type == QAccessible::TextRemoved ||
        type == QAccessible::TextUpdated)
        ++textEvents;
    if (heardBefore != nullptr) heardBefore(event);
}
} // namespace

void ProgramShellTest::helpOpensWithoutAFloodForScreenReaders() {
    const Program p = OpenProgram();
    QVERIFY(p.window);
    ScreenReader reader;
    textEvents = 0;
    heardBefore = QAccessible::installUpdateHandler(&CountTextEvents);
    HelpText* text = OpenHelp(p, QStringLiteral("Руководство"), QStringLiteral("Guide"));
    QCoreApplication::processEvents();
    QAccessible::installUpdateHandler(heardBefore);
    QVERIFY(text);
    QVERIFY(text->document()->blockCount() > 100);
    QVERIFY2(textEvents <= 5, qPrintable(QString::number(textEvents)));
}

// Tab from the text into the contents stands on the section of the caret
// and tells a screen reader that item, after the tree; no item without
// sub-items is told as expanded.
void ProgramShellTest::contentsByTabStandOnTheCaretsSection() {
    const Program p = OpenProgram();
    QVERIFY(p.window);
    HelpText* text = OpenHelp(p, QStringLiteral("Руководство"), QStringLiteral("Guide"));
    QVERIFY(text);
    auto* contents = p.window->findChild<QTreeWidget*>(QStringLiteral("GuideContents"));
    QVERIFY(contents);
    ScreenReader reader;
    QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(text, Qt::Key_H);
    QTest::keyClick(text, Qt::Key_Down);
    QTextBlock heading = text->textCursor().block();
    while (heading.isValid() && heading.blockFormat().headingLevel() == 0)
        heading = heading.previous();
    QVERIFY(heading.isValid());
    reader.Take();
    QTest::keyClick(text, Qt::Key_Tab);
    QVERIFY(contents->hasFocus());
    QCoreApplication::processEvents();
    const auto heard = reader.Take();
    QVERIFY(!heard.empty());
    QCOMPARE(heard.back().type, QAccessible::Focus);
    QCOMPARE(heard.back().role, QAccessible::TreeItem);
    QCOMPARE(heard.back().name, heading.text().trimmed());
    QCOMPARE(contents->currentItem()->text(0), heading.text().trimmed());
    // The caret stayed where it was: Tab walks no links of the text.
    QTextBlock after = text->textCursor().block();
    while (after.isValid() && after.blockFormat().headingLevel() == 0)
        after = after.previous();
    QCOMPARE(after.text(), heading.text());

    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(contents);
    QVERIFY(tree);
    int leaves = 0;
    for (int i = 0; i < tree->childCount(); ++i) {
        QAccessibleInterface* item = tree->child(i);
        if (item == nullptr || item->role() != QAccessible::TreeItem) continue;
        if (item->state().expandable) continue;
        ++leaves;
        QVERIFY2(!item->state().expanded, qPrintable(item->text(QAccessible::Name)));
    }
    QVERIFY(leaves > 10);
}

void ProgramShellTest::helpWindowsClose_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QKeySequence>("key");
    QTest::newRow("guide, Escape") << "Руководство"
                                   << "Guide" << QKeySequence(Qt::Key_Escape);
    QTest::newRow("guide, Ctrl+W") << "Руководство"
                                   << "Guide" << QKeySequence("Ctrl+W");
    QTest::newRow("keys, Escape") << "Клавиши"
                                  << "Keys" << QKeySequence(Qt::Key_Escape);
    QTest::newRow("keys, Ctrl+W") << "Клавиши"
                                  << "Keys" << QKeySequence("Ctrl+W");
}

// Escape and Ctrl+W close a help window, from its text or its contents,
// and the board's window has the keyboard again; the window opens again.
void ProgramShellTest::helpWindowsClose() {
    QFETCH(QString, command);
    QFETCH(QString, name);
    QFETCH(QKeySequence, key);
    const Program p = OpenProgram();
    QVERIFY(p.window);
    for (const QString& part : {QStringLiteral("Text"), QStringLiteral("Contents")}) {
        HelpText* text = OpenHelp(p, command, name);
        QVERIFY(text);
        QWidget* window = text->window();
        QVERIFY(window->isVisible());
        auto* focus = p.window->findChild<QWidget*>(name + part);
        QVERIFY(focus);
        window->activateWindow();
        focus->setFocus();
        QTRY_VERIFY(focus->hasFocus());
        QTest::keySequence(window->windowHandle(), key);
        QTRY_VERIFY2(!window->isVisible(), qPrintable(part));
        QTRY_VERIFY(p.window->isActiveWindow());
    }
}

void ProgramShellTest::helpTextReadsAsADocument_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cell"); // a cell of a table
    QTest::addColumn<QString>("row");  // its row as one line
    QTest::newRow("guide") << "Руководство"
                           << "Guide"
                           << "Num ., Num ,"
                           << "«УСТ.АД»\t., Ю\tNum ., Num ,\n";
    QTest::newRow("keys") << "Клавиши"
                          << "Keys"
                          << "Ctrl+O"
                          << "Файл → Открыть\tCtrl+O\n";
}

// Over the accessibility interface the help text is a read-only text with a
// caret; its lines are the lines on the screen, and a table row is one line
// with its cells apart by tabs. The lines, one after another, are the whole
// text.
void ProgramShellTest::helpTextReadsAsADocument() {
    QFETCH(QString, command);
    QFETCH(QString, name);
    QFETCH(QString, cell);
    QFETCH(QString, row);
    const Program p = OpenProgram();
    QVERIFY(p.window);
    HelpText* text = OpenHelp(p, command, name);
    QVERIFY(text);
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(text);
    QVERIFY(object);
    QCOMPARE(object->role(), QAccessible::EditableText);
    QVERIFY(object->state().readOnly);
    QVERIFY(object->state().focusable);
    QVERIFY(!object->state().editable);
    QCOMPARE(object->text(QAccessible::Name), text->window()->windowTitle().section(u' ', 0, 0));
    QAccessibleTextInterface* reading = object->textInterface();
    QVERIFY(reading);
    const int count = reading->characterCount();
    QCOMPARE(count, text->document()->characterCount() - 1);
    const QString all = reading->text(0, count);
    QCOMPARE(all.size(), count);

    // The caret is the text's own.
    QTextCursor found = text->document()->find(cell);
    QVERIFY(!found.isNull());
    reading->setCursorPosition(found.selectionStart());
    QCOMPARE(text->textCursor().position(), found.selectionStart());
    QCOMPARE(reading->cursorPosition(), found.selectionStart());
    int start = -1;
    int end = -1;
    QCOMPARE(reading->textAtOffset(found.selectionStart(), QAccessible::LineBoundary, &start, &end),
             row);
    QCOMPARE(all.mid(start, end - start), row);
    // Down in a table reads the row below, whole.
    QTest::keyClick(text, Qt::Key_Down);
    const QString below =
        reading->textAtOffset(reading->cursorPosition(), QAccessible::LineBoundary, &start, &end);
    QVERIFY2(below.count(u'\t') == row.count(u'\t') && below != row, qPrintable(below));

    // Line after line, the whole text; some paragraph takes more than one.
    QString lines;
    int wrapped = 0;
    for (int offset = 0; offset < count; offset = end) {
        const QString line = reading->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
        QCOMPARE(start, offset);
        QVERIFY(end > start);
        lines += line;
        if (!line.endsWith(u'\n') && end < count) ++wrapped;
        int nextStart = -1;
        int nextEnd = -1;
        const QString next =
            reading->textAfterOffset(offset, QAccessible::LineBoundary, &nextStart, &nextEnd);
        if (end < count) QCOMPARE(nextStart, end);
        if (end < count) QCOMPARE(next, all.mid(nextStart, nextEnd - nextStart));
    }
    QCOMPARE(lines, all);
    if (name == QStringLiteral("Guide")) QVERIFY(wrapped > 0);
}

void ProgramShellTest::menuItemsGiveTheirShortcutsToScreenReaders_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("binding"); // letter; way from the menu bar; shortcuts
    QTest::newRow("Открыть") << "Файл"
                             << "Открыть…"
                             << "О;Alt+Ф, О;Ctrl+O";
    QTest::newRow("Сохранить как") << "Файл"
                                   << "Сохранить как…"
                                   << "К;Alt+Ф, К;Ctrl+Shift+S";
    QTest::newRow("Повторить") << "Правка"
                               << "Повторить"
                               << "П;Alt+П, П;Ctrl+Shift+Z, Ctrl+Y";
    QTest::newRow("Вставить") << "Правка"
                              << "Вставить"
                              << "В;Alt+П, В;Ctrl+V, Shift+Ins";
    QTest::newRow("Прочитать состояние") << "Вид"
                                         << "Прочитать состояние платы"
                                         << "С;Alt+В, С;F2";
    QTest::newRow("Руководство") << "Справка"
                                 << "Руководство"
                                 << "Р;Alt+С, Р;F1";
}

// A menu item's key binding ends with its shortcuts, the part a screen
// reader says after the item's name; the item is still named, placed and run
// as a menu item.
void ProgramShellTest::menuItemsGiveTheirShortcutsToScreenReaders() {
    QFETCH(QString, menu);
    QFETCH(QString, command);
    QFETCH(QString, binding);
    const Program p = OpenProgram();
    QVERIFY(p.window);
    QMenu* owner = MenuTitled(p, menu);
    QVERIFY(owner);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(owner);
    QVERIFY(list);
    QAccessibleInterface* item = nullptr;
    for (int i = 0; i < list->childCount(); ++i)
        if (list->child(i)->text(QAccessible::Name) == command) item = list->child(i);
    QVERIFY2(item, qPrintable(command));
    QCOMPARE(item->role(), QAccessible::MenuItem);
    QCOMPARE(item->parent(), list);
    QCOMPARE(list->indexOfChild(item), owner->actions().indexOf(item->object()));
    QAccessibleActionInterface* actions = item->actionInterface();
    QVERIFY(actions);
    const bool enabled = qobject_cast<QAction*>(item->object())->isEnabled();
    QCOMPARE(actions->actionNames(),
             enabled ? QStringList{QAccessibleActionInterface::pressAction()} : QStringList{});
    QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()).join(u';'),
             binding);
    if (command == QStringLiteral("Руководство")) {
        actions->doAction(QAccessibleActionInterface::pressAction());
        auto* text = p.window->findChild<HelpText*>(QStringLiteral("GuideText"));
        QVERIFY(text);
        QVERIFY(text->window()->isVisible());
    }
}

// F10 opens Файл at its first command; Escape closes it again.
void ProgramShellTest::f10OpensTheFirstMenu() {
    const Program p = OpenProgram();
    QVERIFY(p.window);
    p.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p.window.get()));
    QMenu* file = MenuTitled(p, QStringLiteral("Файл"));
    QVERIFY(file);
    QVERIFY(!file->isVisible());
    QTest::keyClick(p.window.get(), Qt::Key_F10);
    QTRY_VERIFY(file->isVisible());
    QCOMPARE(file->activeAction(), p.shell->Action(QStringLiteral("Открыть")));
    QTest::keyClick(file, Qt::Key_Escape);
    QTRY_VERIFY(!file->isVisible());
}

// F10, then Left and Right from menu to menu: what a screen reader is told
// has the keyboard is, last, the command standing lit in the menu just
// opened, and never the board's key the keyboard was on before (Qt gave the
// keyboard back to that key between two menus, and announced it). Escape
// twice gives the keyboard back to the key, and says so.
void ProgramShellTest::arrowsBetweenMenusSayTheMenu() {
    const Program p = OpenProgram();
    QVERIFY(p.window);
    p.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p.window.get()));
    QWidget* key = QApplication::focusWidget();
    QVERIFY(key != nullptr && p.window->Board()->isAncestorOf(key));
    const auto menuOf = [&p](const QString& title) -> QMenu* {
        for (QAction* item : p.shell->MenuBar()->actions())
            if (item->text().remove(u'&') == title) return item->menu();
        return nullptr;
    };
    struct Move {
        Qt::Key press;
        const char* menu;
        const char* command; // the first command that can run
    };
    const Move moves[] = {
        {Qt::Key_F10, "Файл", "Открыть…"},        {Qt::Key_Right, "Правка", "Копировать"},
        {Qt::Key_Right, "Вид", "Память"},         {Qt::Key_Left, "Правка", "Копировать"},
        {Qt::Key_Left, "Файл", "Открыть…"}, // the task's menu, hidden, is passed over
        {Qt::Key_Left, "Справка", "Руководство"}, {Qt::Key_Right, "Файл", "Открыть…"},
    };
    ScreenReader reader;
    for (const Move& move : moves) {
        const QString said =
            QStringLiteral("%1 to %2")
                .arg(QKeySequence(move.press).toString(), QString::fromUtf8(move.menu));
        ScreenReader::Take();
        QWidget* typedInto = QApplication::activePopupWidget();
        QTest::keyClick(typedInto != nullptr ? typedInto : key, move.press);
        QMenu* menu = menuOf(QString::fromUtf8(move.menu));
        QVERIFY2(menu != nullptr && menu->isVisible(), qPrintable(said));
        std::vector<ScreenReader::Heard> focused;
        for (const ScreenReader::Heard& heard : ScreenReader::Take())
            if (heard.type == QAccessible::Focus) focused.push_back(heard);
        QVERIFY2(!focused.empty(), qPrintable(said));
        for (const ScreenReader::Heard& heard : focused)
            QVERIFY2(qobject_cast<QMenu*>(heard.object) != nullptr ||
                         qobject_cast<QMenuBar*>(heard.object) != nullptr,
                     qPrintable(said + QStringLiteral(": told of ") + heard.name));
        QCOMPARE(focused.back().object, menu);
        QCOMPARE(focused.back().role, QAccessible::MenuItem);
        QCOMPARE(focused.back().name, QString::fromUtf8(move.command));
    }
    ScreenReader::Take();
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), key);
    bool toldOfKey = false;
    for (const ScreenReader::Heard& heard : ScreenReader::Take())
        toldOfKey = toldOfKey || (heard.type == QAccessible::Focus && heard.object == key);
    QVERIFY(toldOfKey);
}

// With Qt's Russian translation, Qt's own buttons and the file dialog's
// labels are Russian, as the rest of the program.
void ProgramShellTest::qtDialogsSpeakRussian() {
    QTranslator* russian = board::ui::UseRussianQtWords();
    QVERIFY2(russian, "Qt's Russian translation (qt6-translations-l10n) is not installed");
    QMessageBox box(QMessageBox::Question, QStringLiteral("Прамитон-580"), QStringLiteral("?"),
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No |
                        QMessageBox::Save | QMessageBox::Close);
    const std::pair<QMessageBox::StandardButton, const char*> buttons[] = {
        {QMessageBox::Ok, "OK"},          {QMessageBox::Cancel, "Отмена"},
        {QMessageBox::Yes, "&Да"},        {QMessageBox::No, "&Нет"},
        {QMessageBox::Save, "Сохранить"}, {QMessageBox::Close, "Закрыть"},
    };
    for (const auto& [button, words] : buttons)
        QCOMPARE(box.button(button)->text(), QString::fromUtf8(words));

    QFileDialog dialog(nullptr, QStringLiteral("Открыть"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    for (const char* words : {"&Имя файла:", "Типы файлов:"})
        QVERIFY2(labels.contains(QString::fromUtf8(words)), qPrintable(labels.join(u'|')));
    QStringList pushButtons;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        pushButtons << button->text();
    for (const char* words : {"&Открыть", "Отмена"})
        QVERIFY2(pushButtons.contains(QString::fromUtf8(words)),
                 qPrintable(pushButtons.join(u'|')));
    QCoreApplication::removeTranslator(russian);
}

// Qt's own file dialog opens with the keyboard in its file name, the name
// the board's file has: a screen reader is told of the field first, and then
// of the whole name selected, once (Qt's field selected it before the focus
// was announced, and the reader heard "count-down.he выделен" twice).
void ProgramShellTest::aFileDialogsNameIsToldThenSelectedOnce() {
    const Program p = OpenProgram();
    QVERIFY(p.window);
    QFileDialog dialog(p.window.get(), QStringLiteral("Сохранить как"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(QStringLiteral("count-down.hex"));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    ScreenReader reader;
    ScreenReader::Take();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTRY_VERIFY(name->hasFocus());
    QTRY_COMPARE(name->selectedText(), QStringLiteral("count-down.hex"));
    std::vector<ScreenReader::Heard> heard;
    for (const ScreenReader::Heard& said : ScreenReader::Take())
        if (said.object == name &&
            (said.type == QAccessible::Focus || said.type == QAccessible::TextSelectionChanged))
            heard.push_back(said);
    QVERIFY(!heard.empty());
    QCOMPARE(heard.front().type, QAccessible::Focus);
    QStringList selections;
    for (const ScreenReader::Heard& said : heard)
        if (said.type == QAccessible::TextSelectionChanged) selections << said.selected;
    QCOMPARE(selections, QStringList{QStringLiteral("count-down.hex")});
}

QTEST_MAIN(ProgramShellTest)
#include "program_shell_test.moc"
