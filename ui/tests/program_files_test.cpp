// Programs kept and shared: opened from a file, the command line or a drop
// and pressed in by the board's own keys; saved through an atomic replace;
// pasted and copied; a bad file or text refused as a whole with nothing
// changed; the title's mark and the question before closing; and undo and
// redo over presses, pastes and opened files.
#include "panel_driver.h"

#include "files/board_file.h"
#include "files/intel_hex.h"
#include "ui/app/program_files.h"
#include "ui/board/announcer.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

using board::ui::FrontPanelWindow;
using namespace board::ui::testing;

namespace {

QString Example(const char* name) {
    return QStringLiteral(BOARD_SOURCE_DIR "/docs/examples/") + QString::fromLatin1(name) +
           QStringLiteral(".hex");
}

// The messages the shell would have shown in dialogs.
struct Caught {
    QStringList messages;
};

void CatchErrors(Program& p, Caught& caught) {
    p.shell->SetErrorSink(
        [&caught](const QString& /*title*/, const QString& text) { caught.messages << text; });
}

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Everything that must stay as it was when a file or a text is refused.
struct Whole {
    QStringList surface;
    std::unique_ptr<board::MachineState> machine;
};
Whole Everything(const FrontPanelWindow& window) {
    return {Surface(window), std::make_unique<board::MachineState>(window.Machine())};
}
bool Same(const Whole& a, const FrontPanelWindow& window) {
    return a.surface == Surface(window) && *a.machine == window.Machine();
}

} // namespace

class ProgramFilesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        board::ui::UsePanelStyle();
        QVERIFY(folder_.isValid());
    }

    void anOpenedProgramIsPressedIn();
    void aFileWithoutItsExtensionIsKnownByItsStart_data();
    void aFileWithoutItsExtensionIsKnownByItsStart();
    void badFilesChangeNothing_data();
    void badFilesChangeNothing();
    void aProgramNeedsRoomInTheListing();
    void savedProgramsAndBoardsOpenAgain();
    void aFailedSaveLeavesTheOldFile();
    void theTitleNamesTheFileAndMarksUnsavedBytes();
    void closingAsksOnlyWithUnsavedBytes();
    void aDroppedFileOpens();
    void pastedTextIsPressedIn_data();
    void pastedTextIsPressedIn();
    void aPasteIsRefusedWholeOrStopsWhereTheBoardRefuses_data();
    void aPasteIsRefusedWholeOrStopsWhereTheBoardRefuses();
    void copyResetPasteGivesTheExamplesBack_data();
    void copyResetPasteGivesTheExamplesBack();
    void undoAndRedoGoThroughPressesPastesAndFiles();
    void theMemoryWindowOpensFromTheMenu();

private:
    QTemporaryDir folder_;
};

// Example 1 opened: its bytes keyed in by the board's keys, the listing as
// by hand, the address set to its start; stepped, it lights the LEDs.
void ProgramFilesTest::anOpenedProgramIsPressedIn() {
    Program p = OpenProgram();
    QVERIFY(p.window);
    Caught caught;
    CatchErrors(p, caught);
    const int said = p.window->Speaker().Count();
    QVERIFY(p.shell->OpenFile(Example("switches-on-leds")));
    QVERIFY(caught.messages.isEmpty());
    QCOMPARE(Listing(*p.window),
             (QStringList{"0800    3E", "0801    89", "0802    D3", "0803    FB", "0804    DB",
                          "0805    FA", "0806    D3", "0807    F9", "0808    C3", "0809    04",
                          "080A    08"}));
    QCOMPARE(DisplayDigits(*p.window), QStringLiteral("0800 0800"));
    QCOMPARE(p.window->Machine().Memory.Read(0x808), 0xC3);
    QVERIFY(p.window->Machine().Memory.Keyed(0x80A));
    QCOMPARE(p.window->Speaker().Count(), said + 1); // one sentence for the whole file
    QVERIFY(p.window->Speaker().Said().contains(QStringLiteral("switches-on-leds.hex")));
    // "ПУСК" names the instruction the opened program starts with.
    const QWidget* step = Control(*p.window, QStringLiteral("Command19"));
    QVERIFY(step);
    QVERIFY2(step->toolTip().contains(QStringLiteral("По адресу 0800h: MVI A,89h")),
             qPrintable(step->toolTip()));
    Press(*p.window, QStringLiteral("X7 X0 ПУСК ПУСК ПУСК ПУСК"));
    QCOMPARE(Leds(*p.window), QStringLiteral("10000001"));
}

void ProgramFilesTest::aFileWithoutItsExtensionIsKnownByItsStart_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("kind"); // 0 a program, 1 key presses, 2 a board

    const auto window = OpenWindow();
    QVERIFY(window);
    const QByteArray board = QByteArray::fromStdString(
        board::files::WriteBoardFile(*window->Snapshot(), window->AutoChecked()));
    QTest::newRow("Intel HEX") << QByteArray(":0108000000F7\n:00000001FF\n") << 0;
    QTest::newRow("Intel HEX after blank lines")
        << QByteArray(" \r\n\t\n:0108000000F7\n:00000001FF\n") << 0;
    QTest::newRow("Intel HEX after a byte-order mark")
        << QByteArray("\xEF\xBB\xBF:0108000000F7\n:00000001FF\n") << 0;
    QTest::newRow("a board") << board << 2;
    QTest::newRow("a board after a byte-order mark") << QByteArray("\xEF\xBB\xBF") + board << 2;
    QTest::newRow("key presses") << QByteArray("0 8 0 0 УСТ.АД 3 E ЗП\n") << 1;
    QTest::newRow("hex bytes with their address") << QByteArray("0800: 3E 89\n") << 1;
}

// A file whose name has no extension the program knows is read as what its
// first characters say it is.
void ProgramFilesTest::aFileWithoutItsExtensionIsKnownByItsStart() {
    QFETCH(QByteArray, text);
    QFETCH(int, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("program"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(text), text.size());
    file.close();
    const auto read = board::ui::ReadFile(path);
    const auto* refusal = std::get_if<QString>(&read);
    QVERIFY2(!refusal, refusal ? qPrintable(*refusal) : "");
    QCOMPARE(static_cast<int>(std::get<board::ui::OpenedFile>(read).index()), kind);
}

void ProgramFilesTest::badFilesChangeNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("said"); // a fragment of the message
    QTest::newRow("a bad checksum")
        << "bad.hex" << QByteArray(":0B0800003E89D3FBDBFAD3F9C30408E9\n:00000001FF\n")
        << "Строка 1";
    QTest::newRow("an address beyond FA00")
        << "far.hex" << QByteArray(":01FA0100AA5A\n:00000001FF\n") << "Строка 1";
    QTest::newRow("no end of file")
        << "cut.hex" << QByteArray(":0B0800003E89D3FBDBFAD3F9C30408E8\n") << "";
    QTest::newRow("binary junk") << "junk.hex"
                                 << QByteArray("\x7f"
                                               "ELF\x02\x01\x01",
                                               7)
                                 << "Строка 1";
    QTest::newRow("a key the board has not")
        << "keys.txt" << QByteArray("0 8 0 0 УСТ.АД\n3 E ЗП G\n") << "Строка 2";
    QTest::newRow("a board of another version")
        << "board.p580" << QByteArray("pramiton580-board 9\n") << "Строка 1";
    QTest::newRow("a file that is not there") << "" << QByteArray() << "не открывается";
    QTest::newRow("a file too large")
        << "huge.hex" << QByteArray(2 * 1024 * 1024 + 1, ':') << "слишком велик";
}

void ProgramFilesTest::badFilesChangeNothing() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, said);
    Program p = OpenProgram();
    QVERIFY(p.window);
    Caught caught;
    CatchErrors(p, caught);
    Press(*p.window, QStringLiteral("0 8 0 0 УСТ.АД 3 E ЗП"));
    const QString path = folder_.filePath(name.isEmpty() ? QStringLiteral("missing.hex") : name);
    if (!name.isEmpty()) QVERIFY(Write(path, bytes));
    const Whole before = Everything(*p.window);
    QVERIFY(!p.shell->OpenFile(path));
    QCOMPARE(caught.messages.size(), 1);
    const QString message = caught.messages.front();
    QVERIFY2(message.contains(QFileInfo(path).fileName()) && message.contains(said),
             qPrintable(message));
    QVERIFY(Same(before, *p.window));
    QCOMPARE(p.window->Speaker().Said(), message); // a screen reader hears it too
    QVERIFY(p.shell->CurrentFile().isEmpty());
}

// A program whose bytes would not fit in the listing is refused before any
// byte is pressed.
void ProgramFilesTest::aProgramNeedsRoomInTheListing() {
    Program p = OpenProgram();
    QVERIFY(p.window);
    Caught caught;
    CatchErrors(p, caught);
    std::vector<board::Press> keys;
    for (const char* caption : {"0", "0", "0", "1", "УСТ.АД"})
        keys.push_back(*board::PressOfCaption(caption));
    for (int i = 0; i < 32760; ++i)
        keys.push_back(board::Press::Of(board::Key::WriteByte));
    p.window->Run(keys);
    QCOMPARE(p.window->Machine().RowIndex, 32759);
    const Whole before = Everything(*p.window);
    QVERIFY(!p.shell->OpenFile(Example("switches-on-leds")));
    QCOMPARE(caught.messages.size(), 1);
    QVERIFY2(caught.messages.front().contains(QStringLiteral("в листинге осталось место для 8")),
             qPrintable(caught.messages.front()));
    QVERIFY(Same(before, *p.window));
}

// A program saved as Intel HEX reads back as the cells "ЗП" wrote; a board
// saved whole opens on a fresh board as it was, "Авто" too.
void ProgramFilesTest::savedProgramsAndBoardsOpenAgain() {
    Program p = OpenProgram();
    QVERIFY(p.window);
    Caught caught;
    CatchErrors(p, caught);
    Press(*p.window, QStringLiteral("0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП 0 9 0 0 УСТ.АД C 9 ЗП "
                                    "0 8 0 0 УСТ.АД ПУСК X7 Авто"));
    const QString hex = folder_.filePath(QStringLiteral("saved.hex"));
    QVERIFY(p.shell->SaveTo(hex));
    QCOMPARE(Read(hex), QByteArray(":020800003E892F\n:01090000C92D\n:00000001FF\n"));
    const QString whole = folder_.filePath(QStringLiteral("saved.p580"));
    QVERIFY(p.shell->SaveTo(whole));
    QCOMPARE(p.shell->CurrentFile(), whole);

    Program q = OpenProgram();
    QVERIFY(q.window);
    CatchErrors(q, caught);
    Press(*q.window, QStringLiteral("5 5 0 1 УСТ.АД 1 1 ЗП"));
    QVERIFY(q.shell->OpenFile(whole));
    QCOMPARE(Surface(*q.window), Surface(*p.window));
    QVERIFY(q.window->Machine() == p.window->Machine());
    QVERIFY(caught.messages.isEmpty());
}

// A save that cannot be made is refused, and what stood there stays.
void ProgramFilesTest::aFailedSaveLeavesTheOldFile() {
    Program p = OpenProgram();
    QVERIFY(p.window);
    Caught caught;
    CatchErrors(p, caught);
    // Nothing keyed: there is no program to save; the old file stays.
    const QString old = folder_.filePath(QStringLiteral("old.hex"));
    const QByteArray oldBytes(":01080000AA4D\n:00000001FF\n");
    QVERIFY(Write(old, oldBytes));
    QVERIFY(!p.shell->SaveTo(old));
    QCOMPARE(caught.messages.size(), 1);
    QCOMPARE(Read(old), oldBytes);
    // A place that cannot hold a file: a folder.
    Press(*p.window, QStringLiteral("0 8 0 0 УСТ.АД 3 E ЗП"));
    const QString folder = folder_.filePath(QStringLiteral("a-folder.hex"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(!p.shell->SaveTo(folder));
    QCOMPARE(caught.messages.size(), 2);
    QVERIFY2(caught.messages.last().contains(QStringLiteral("не сохранён")),
             qPrintable(caught.messages.last()));
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(p.window->Modified()); // the bytes are still unsaved
}

void ProgramFilesTest::theTitleNamesTheFileAndMarksUnsavedBytes() {
    Program p = OpenProgram();
    QVERIFY(p.window);
    const auto title = [&] {
        QString t = p.window->windowTitle();
        return t.replace(QStringLiteral("[*]"), p.window->isWindowModified() ? "*" : "");
    };
    QCOMPARE(title(), QStringLiteral("Прамитон-580"));
    Press(*p.window, QStringLiteral("0 8 0 0 УСТ.АД"));
    QCOMPARE(title(), QStringLiteral("Прамитон-580")); // nothing written yet
    Press(*p.window, QStringLiteral("3 E ЗП"));
    QCOMPARE(title(), QStringLiteral("Прамитон-580*"));
    QVERIFY(p.shell->SaveTo(folder_.filePath(QStringLiteral("title.hex"))));
    QCOMPARE(title(), QStringLiteral("title.hex — Прамитон-580"));
    Press(*p.window, QStringLiteral("8 9 ЗП"));
    QCOMPARE(title(), QStringLiteral("title.hex* — Прамитон-580"));
    QVERIFY(p.shell->OpenFile(Example("count-down")));
    QCOMPARE(title(), QStringLiteral("count-down.hex — Прамитон-580"));
}

// With bytes written since the last save, closing asks; "Отмена" keeps the
// window open. Without, it closes without asking.
void ProgramFilesTest::closingAsksOnlyWithUnsavedBytes() {
    Program p = OpenProgram();
    QVERIFY(p.window);
    int asked = 0;
    bool answer = false;
    p.shell->SetCloseQuestion([&] {
        ++asked;
        return answer;
    });
    QVERIFY(p.window->close());
    QCOMPARE(asked, 0);
    p.window->show();
    Press(*p.window, QStringLiteral("0 8 0 0 УСТ.АД 3 E ЗП"));
    QVERIFY(!p.window->close());
    QCOMPARE(asked, 1);
    QVERIFY(p.window->isVisible());
    answer = true;
    QVERIFY(p.window->close());
    QCOMPARE(asked, 2);
}

void ProgramFilesTest::aDroppedFileOpens() {
    Program p = OpenProgram();
    QVERIFY(p.window);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Example("call-and-return"))});
    const QPoint at = p.window->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(p.window.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(p.window.get(), &drop);
    QTRY_COMPARE(Listing(*p.window).size(), 20);
    QCOMPARE(p.window->Machine().Memory.Read(0x902), 0xC9);
}

void ProgramFilesTest::pastedTextIsPressedIn_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keys"); // the same presses, clicked
    QTest::newRow("a keypad script") << "0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП\n"
                                     << "0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП";
    QTest::newRow("hex bytes with their address")
        << "0800: 3E 89 D3 FB\n0900: c9\n"
        << "0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП D 3 ЗП F B ЗП 0 9 0 0 УСТ.АД C 9 ЗП";
    QTest::newRow("the listing's own rows, as copied")
        << "0800    3E\r\n0801    89\r\n0900    C9\r\n"
        << "0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП 0 9 0 0 УСТ.АД C 9 ЗП";
    QTest::newRow("forms mixed, with a step") << "0800: 3E 89\n0 8 0 0 уст.ад пуск\n"
                                              << "0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП 0 8 0 0 УСТ.АД ПУСК";
}

// A paste is the board's own presses: the board ends as the clicks leave it,
// the status line is quiet, and one sentence sums the paste up.
void ProgramFilesTest::pastedTextIsPressedIn() {
    QFETCH(QString, text);
    QFETCH(QString, keys);
    Program pasted = OpenProgram();
    const auto clicked = OpenWindow();
    QVERIFY(pasted.window && clicked);
    Press(*clicked, keys);
    QGuiApplication::clipboard()->setText(text);
    const int said = pasted.window->Speaker().Count();
    QAction* paste = pasted.shell->Action(QStringLiteral("Вставить"));
    QVERIFY(paste);
    paste->trigger();
    QCOMPARE(Surface(*pasted.window), Surface(*clicked));
    QVERIFY(pasted.window->Machine() == clicked->Machine());
    const QWidget* pastedStep = Control(*pasted.window, QStringLiteral("Command19"));
    const QWidget* clickedStep = Control(*clicked, QStringLiteral("Command19"));
    QVERIFY(pastedStep && clickedStep);
    QCOMPARE(pastedStep->toolTip(), clickedStep->toolTip());
    QCOMPARE(pasted.window->Speaker().Count(), said + 1);
    QVERIFY2(pasted.window->Speaker().Said().startsWith(QStringLiteral("Вставка: ")),
             qPrintable(pasted.window->Speaker().Said()));
}

void ProgramFilesTest::aPasteIsRefusedWholeOrStopsWhereTheBoardRefuses_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");     // the status line's
    QTest::addColumn<QString>("pressedKeys"); // what stayed pressed, clicked
    QTest::newRow("a word that is no key, at its line and column")
        << "0 8 0 0 УСТ.АД\n3 E ЗП ПУСКК\n"
        << "Вставка не выполнена, ничего не нажато. Строка 2, позиция 8"
        << "";
    QTest::newRow("a byte of three digits")
        << "0800: 3E 891\n"
        << "Вставка не выполнена, ничего не нажато. Строка 1, позиция 10"
        << "";
    QTest::newRow("refused by the board midway: the presses before stay")
        << "0 8 0 0 УСТ.АД 3 E ЗП\nСБРОС 5 5 ЗП 6 6 ЗП\n"
        << "Вставка остановлена на нажатии 12 из 15 («ЗП»): «ЗП» не выполнено: по адресу 0000h"
        << "0 8 0 0 УСТ.АД 3 E ЗП СБРОС 5 5";
}

void ProgramFilesTest::aPasteIsRefusedWholeOrStopsWhereTheBoardRefuses() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, pressedKeys);
    Program pasted = OpenProgram();
    const auto clicked = OpenWindow();
    QVERIFY(pasted.window && clicked);
    Press(*clicked, pressedKeys);
    QGuiApplication::clipboard()->setText(text);
    pasted.shell->Paste();
    const QString shown = pasted.window->Status()->Shown().text;
    QVERIFY2(shown.startsWith(message), qPrintable(shown));
    QCOMPARE(pasted.window->Status()->Shown().tone, board::ui::Tone::Refusal);
    QStringList expected = Surface(*clicked);
    expected.last() = QStringLiteral("status ") + shown;
    QCOMPARE(Surface(*pasted.window), expected);
    QVERIFY(pasted.window->Machine() == clicked->Machine());
}

void ProgramFilesTest::copyResetPasteGivesTheExamplesBack_data() {
    QTest::addColumn<QString>("example");
    for (const char* name : {"switches-on-leds", "count-down", "call-and-return"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The guide's examples: opened, their listing copied, the board reset, the
// copy pasted: the listing and memory are the same again.
void ProgramFilesTest::copyResetPasteGivesTheExamplesBack() {
    QFETCH(QString, example);
    Program p = OpenProgram();
    QVERIFY(p.window);
    QVERIFY(p.shell->OpenFile(Example(qPrintable(example))));
    const QStringList listing = Listing(*p.window);
    const auto memory = std::make_unique<board::MachineState>(p.window->Machine());
    p.shell->Action(QStringLiteral("Копировать"))->trigger();
    Press(*p.window, QStringLiteral("СБРОС"));
    p.shell->Action(QStringLiteral("Вставить"))->trigger();
    QCOMPARE(Listing(*p.window).mid(0, listing.size()), listing);
    QVERIFY(p.window->Machine().Memory == memory->Memory);
}

// Undo takes back a key, a paste or an opened file as one step each, the
// status line with it, and redo makes them again; the switches stay.
void ProgramFilesTest::undoAndRedoGoThroughPressesPastesAndFiles() {
    Program p = OpenProgram();
    QVERIFY(p.window);
    FrontPanelWindow& window = *p.window;
    std::vector<QStringList> boards{Surface(window)};
    Press(window, QStringLiteral("ЗП")); // refused: no step
    const QStringList refused = Surface(window);
    Press(window, QStringLiteral("7"));
    boards.push_back(Surface(window));
    QVERIFY(p.shell->OpenFile(Example("switches-on-leds")));
    boards.push_back(Surface(window));
    QGuiApplication::clipboard()->setText(QStringLiteral("0900: C9 C9\n"));
    p.shell->Paste();
    boards.push_back(Surface(window));
    Press(window, QStringLiteral("X7 0 8 0 0 УСТ.АД"));
    QAction* undo = p.shell->Action(QStringLiteral("Отменить"));
    QAction* redo = p.shell->Action(QStringLiteral("Повторить"));
    QVERIFY(undo && redo);
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    for (int i = 0; i < 5; ++i) // the five keys of "0 8 0 0 УСТ.АД"
        undo->trigger();
    QStringList expected = boards[3];
    expected.replace(3, QStringLiteral("switches 10000000")); // X7 stays as it is
    QCOMPARE(Surface(window), expected);
    undo->trigger(); // the paste
    expected = boards[2];
    expected.replace(3, QStringLiteral("switches 10000000"));
    QCOMPARE(Surface(window), expected);
    QVERIFY2(window.Speaker().Said().startsWith(QStringLiteral("Отменено 11 нажатий")),
             qPrintable(window.Speaker().Said()));
    undo->trigger(); // the opened file
    undo->trigger(); // "7"
    expected = refused;
    expected.replace(3, QStringLiteral("switches 10000000"));
    QCOMPARE(Surface(window), expected); // the refusal before "7" shows again
    QVERIFY(!undo->isEnabled());
    redo->trigger();
    redo->trigger();
    redo->trigger();
    expected = boards[3];
    expected.replace(3, QStringLiteral("switches 10000000"));
    QCOMPARE(Surface(window), expected);
    Press(window, QStringLiteral("1")); // a new press drops what could be redone
    QVERIFY(!redo->isEnabled());
}

void ProgramFilesTest::theMemoryWindowOpensFromTheMenu() {
    Program p = OpenProgram();
    QVERIFY(p.window);
    QAction* memory = p.shell->Action(QStringLiteral("Память"));
    QVERIFY(memory);
    memory->trigger();
    // Beside the board, in its window.
    const auto shown = p.window->findChildren<QWidget*>(QStringLiteral("memoryWindow"));
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.front()->isVisible());
    memory->trigger(); // the same window again
    QCOMPARE(p.window->findChildren<QWidget*>(QStringLiteral("memoryWindow")).size(), 1);
}

QTEST_MAIN(ProgramFilesTest)
#include "program_files_test.moc"
