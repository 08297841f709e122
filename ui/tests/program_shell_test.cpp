// The program around the board: the menu bar above it, its commands and
// their shortcuts, menus built when first opened, the board scaling in the
// room below the bar, the guide and the key list under Справка, and copying
// the listing.
#include "panel_driver.h"

#include "ui/app/help_windows.h"
#include "ui/app/program_commands.h"
#include "ui/app/program_shell.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextTable>

#include <memory>

using board::ui::FrontPanelWindow;
using namespace board::ui::testing;

namespace {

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
    void initTestCase() { board::ui::UsePanelStyle(); }

    void commandsAndTheirShortcuts_data();
    void commandsAndTheirShortcuts();
    void menusAreBuiltWhenFirstOpened();
    void theBoardScalesBelowTheMenuBar();
    void guideShowsItsHeadingsAndTables();
    void keysListEveryKey();
    void guideAndReadmeListTheKeysOfTheTables_data();
    void guideAndReadmeListTheKeysOfTheTables();
    void copyGivesTheListingRows();
};

void ProgramShellTest::commandsAndTheirShortcuts_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("keys");
    QTest::newRow("Открыть") << "Файл"
                             << "Открыть"
                             << "Ctrl+O";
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
    QCOMPARE(titles, (QStringList{"Файл", "Правка", "Вид", "Справка"}));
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
    for (const char* line : {"«ЗП»", "Enter, Num Enter", "«A»", "A, Ф", "«СБРОС»", "Ctrl+R, Ctrl+К",
                             "Правка → Отменить", "Ctrl+Z"})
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

QTEST_MAIN(ProgramShellTest)
#include "program_shell_test.moc"
