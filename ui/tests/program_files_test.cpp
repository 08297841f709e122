// Programs kept and shared: opened from a file, the command line or a drop
// and pressed in by the board's own keys, a long one in parts; saved through
// an atomic replace that leaves the old file whole when any stage fails (and
// on a real full disk); pasted and copied; a bad file or text, or something
// that is no regular file, refused as a whole with nothing changed and a
// message that fits the screen; the title's mark after every action, and the
// question before closing or opening over unsaved work; and undo and redo
// over presses, pastes and opened files.
#include "panel_driver.h"
#include "ui/app/desktop_identity.h"

#include "files/board_file.h"
#include "files/intel_hex.h"
#include "ui/app/program_files.h"
#include "ui/board/status_line.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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

// The title as the window manager shows it: "prog.hex* — Прамитон-580".
QString Title(const FrontPanelWindow& window) {
    QString title = window.windowTitle();
    return title.replace(QStringLiteral("[*]"), window.isWindowModified() ? "*" : "");
}

// The names in a folder, sorted, hidden ones too.
QStringList Names(const QString& folder) {
    return QDir(folder).entryList(
        QDir::Files | QDir::Dirs | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// An Intel HEX program of `bytes` bytes from `first` on, 16 to a record.
QByteArray HexProgram(int first, int bytes) {
    board::files::Program program;
    for (int i = 0; i < bytes; ++i)
        program.bytes.push_back({first + i, static_cast<std::uint8_t>((i * 7 + i / 256) & 0xFF)});
    return QByteArray::fromStdString(std::get<std::string>(board::files::WriteIntelHex(program)));
}

// Whether a sentence holds a Latin letter: the system's English words.
bool HasLatin(const QString& text) {
    return text.contains(QRegularExpression(QStringLiteral("[A-Za-z]")));
}

// The message dialog shown over the window, once it shows.
QMessageBox* ShownMessage(const FrontPanelWindow& window) {
    for (QMessageBox* box : window.findChildren<QMessageBox*>())
        if (box->isVisible()) return box;
    return nullptr;
}

} // namespace

class ProgramFilesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        board::ui::SetUpProgramLook();
        QVERIFY(folder_.isValid());
    }

    void anOpenedProgramIsPressedIn();
    void aSourceOpensAsItsHexFileDoes_data();
    void aSourceOpensAsItsHexFileDoes();
    void aSourceWithFaultsIsRefusedWhole();
    void aFileWithoutItsExtensionIsKnownByItsStart_data();
    void aFileWithoutItsExtensionIsKnownByItsStart();
    void badFilesChangeNothing_data();
    void badFilesChangeNothing();
    void aFileOfExactlyTheLimitOpens();
    void whatIsNoRegularFileIsRefusedAtOnce_data();
    void whatIsNoRegularFileIsRefusedAtOnce();
    void theWorstFilesGiveMessagesThatFitTheScreen_data();
    void theWorstFilesGiveMessagesThatFitTheScreen();
    void aProgramLongerThanTheRoomLeftIsKeyedInParts();
    void aLongProgramSavedOpensAgainIntoAFreshBoard();
    void savedProgramsAndBoardsOpenAgain();
    void aFailedSaveLeavesTheOldFile_data();
    void aFailedSaveLeavesTheOldFile();
    void aSaveTheDiskDidNotConfirmSaysSo();
    void aSaveOnAFullDiskLeavesTheOldFile_data();
    void aSaveOnAFullDiskLeavesTheOldFile();
    void aSaveThatCannotBeMadeIsRefused();
    void systemReasonsAreRussianWords();
    void theTitleNamesTheFileAndMarksUnsavedBytes();
    void theMarkAfterEachAction_data();
    void theMarkAfterEachAction();
    void closingAsksOnlyWithUnsavedBytes();
    void openingOverUnsavedWorkAsks_data();
    void openingOverUnsavedWorkAsks();
    void aDroppedFileOpens();
    void pastedTextIsPressedIn_data();
    void pastedTextIsPressedIn();
    void aPasteIsRefusedWholeOrStopsWhereTheBoardRefuses_data();
    void aPasteIsRefusedWholeOrStopsWhereTheBoardRefuses();
    void copyResetPasteGivesTheExamplesBack_data();
    void copyResetPasteGivesTheExamplesBack();
    void undoAndRedoGoThroughPressesPastesAndFiles();
    void theMemoryWindowOpensFromTheMenu();
    void theKeyboardComesBackToTheBoard_data();
    void theKeyboardComesBackToTheBoard();

    void cleanupTestCase() {
        if (socket_ >= 0) ::close(socket_);
    }

private:
    QTemporaryDir folder_;
    int socket_ = -1; // a socket bound in the folder, for the refusal of a socket
};

// A guide example as a source, opened, pasted, or saved from the board as a
// source and opened again: the listing rows and the display are those of the
// same program opened as Intel HEX, keyed as one step for undo.
void ProgramFilesTest::aSourceOpensAsItsHexFileDoes_data() {
    QTest::addColumn<QString>("example");
    QTest::addColumn<QString>("way");
    for (const char* example : {"switches-on-leds", "call-and-return"})
        for (const char* way : {"open", "paste", "save as source"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(example, way)))
                << QString::fromLatin1(example) << QString::fromLatin1(way);
}

void ProgramFilesTest::aSourceOpensAsItsHexFileDoes() {
    QFETCH(QString, example);
    QFETCH(QString, way);
    Program hex = OpenProgram();
    QVERIFY(hex.window);
    QVERIFY(hex.shell->OpenFile(Example(qPrintable(example))));
    const QString sourcePath = Example(qPrintable(example)).chopped(4) + QStringLiteral(".asm");

    Program p = OpenProgram();
    QVERIFY(p.window);
    Caught caught;
    CatchErrors(p, caught);
    if (way == QStringLiteral("open")) {
        QVERIFY(p.shell->OpenFile(sourcePath));
    } else if (way == QStringLiteral("paste")) {
        QFile file(sourcePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QGuiApplication::clipboard()->setText(QString::fromUtf8(file.readAll()));
        p.shell->Paste();
    } else {
        const QString saved = folder_.filePath(example + QStringLiteral(".asm"));
        QVERIFY(hex.shell->SaveTo(saved));
        QVERIFY(!Title(*hex.window).contains(u'*'));
        QVERIFY(p.shell->OpenFile(saved));
    }
    QVERIFY2(caught.messages.isEmpty(), qPrintable(caught.messages.join(u'\n')));
    QCOMPARE(Listing(*p.window), Listing(*hex.window));
    QCOMPARE(DisplayDigits(*p.window), DisplayDigits(*hex.window));
    QCOMPARE(p.window->Machine().Memory, hex.window->Machine().Memory);
    QVERIFY(p.window->Undo());
    QVERIFY(Listing(*p.window).isEmpty());
}

// A source with faults keys nothing: opened or pasted, the board stays as it
// was and the refusal names the first fault's line and column.
void ProgramFilesTest::aSourceWithFaultsIsRefusedWhole() {
    const QString path = folder_.filePath(QStringLiteral("faults.asm"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray text = " ORG 800h\n MVI A,1\n STA 900h\n MVI B,300\n";
    file.write(text);
    file.close();
    Program p = OpenProgram();
    QVERIFY(p.window);
    Caught caught;
    CatchErrors(p, caught);
    QVERIFY(!p.shell->OpenFile(path));
    QCOMPARE(caught.messages.size(), 1);
    QVERIFY2(caught.messages[0].contains(QStringLiteral("Строка 3, позиция 2")) &&
                 caught.messages[0].contains(QStringLiteral("STA")) &&
                 caught.messages[0].contains(QStringLiteral("Строка 4")),
             qPrintable(caught.messages[0]));
    QVERIFY(Listing(*p.window).isEmpty());
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
    p.shell->Paste();
    QCOMPARE(p.window->Status()->Shown().tone, board::ui::Tone::Refusal);
    QVERIFY2(p.window->Status()->Shown().text.contains(QStringLiteral("Строка 3, позиция 2")),
             qPrintable(p.window->Status()->Shown().text));
    QVERIFY(Listing(*p.window).isEmpty());
    QVERIFY(!p.window->Machine().Memory.Keyed(0x800));
}

// Example 1 opened: its bytes keyed in by the board's keys, the listing as
// by hand, the address set to its start; stepped, it lights the LEDs.
void ProgramFilesTest::anOpenedProgramIsPressedIn() {
    Program p = OpenProgram();
    QVERIFY(p.window);
    Caught caught;
    CatchErrors(p, caught);
    const int said = p.window->Speaker().SaidCount();
    QVERIFY(p.shell->OpenFile(Example("switches-on-leds")));
    QVERIFY(caught.messages.isEmpty());
    QCOMPARE(Listing(*p.window),
             (QStringList{"0800    3E", "0801    89", "0802    D3", "0803    FB", "0804    DB",
                          "0805    FA", "0806    D3", "0807    F9", "0808    C3", "0809    04",
                          "080A    08"}));
    QCOMPARE(DisplayDigits(*p.window), QStringLiteral("0800 0800"));
    QCOMPARE(p.window->Machine().Memory.Read(0x808), 0xC3);
    QVERIFY(p.window->Machine().Memory.Keyed(0x80A));
    QCOMPARE(p.window->Speaker().SaidCount(), said + 1); // one sentence for the whole file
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
    const QByteArray board =
        QByteArray::fromStdString(board::files::WriteBoardFile(window->Value()));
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
    const auto read = board::ui::ReadFile(board::ui::PathOf(path));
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
    QTest::newRow("a file one byte over the limit")
        << "huge.hex" << QByteArray(2 * 1024 * 1024 + 1, ':') << "слишком велик (2097153 байт)";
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

// A file of exactly the size limit opens; one byte more is refused (see
// badFilesChangeNothing) by a message that agrees with itself.
void ProgramFilesTest::aFileOfExactlyTheLimitOpens() {
    Program p = OpenProgram();
    QVERIFY(p.window);
    Caught caught;
    CatchErrors(p, caught);
    QByteArray bytes(":0108000000F7\n:00000001FF\n");
    bytes.resize(static_cast<qsizetype>(board::files::kMaxFileBytes), '\n');
    const QString path = folder_.filePath(QStringLiteral("limit.hex"));
    QVERIFY(Write(path, bytes));
    QVERIFY2(p.shell->OpenFile(path), qPrintable(caught.messages.join(u'\n')));
    QCOMPARE(Listing(*p.window), QStringList{QStringLiteral("0800    00")});
}

void ProgramFilesTest::whatIsNoRegularFileIsRefusedAtOnce_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("said");
    const QString pipe = folder_.filePath(QStringLiteral("pipe.hex"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    const QString link = folder_.filePath(QStringLiteral("to-pipe.hex"));
    QVERIFY(QFile::link(pipe, link));
    const QString folder = folder_.filePath(QStringLiteral("folder.p580"));
    QVERIFY(QDir().mkpath(folder));
    const QString socketPath = folder_.filePath(QStringLiteral("socket.txt"));
    socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(socket_ >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(socketPath);
    QVERIFY(static_cast<std::size_t>(name.size()) < sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()) + 1);
    QCOMPARE(::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    QTest::newRow("a named pipe") << pipe << "это именованный канал (FIFO)";
    QTest::newRow("a link to a named pipe") << link << "это именованный канал (FIFO)";
    QTest::newRow("a device") << "/dev/zero"
                              << "это символьное устройство";
    QTest::newRow("a folder") << folder << "это папка";
    QTest::newRow("a socket") << socketPath << "это сокет";
}

// A pipe would hold the window until someone wrote into it, a device such as
// /dev/zero would never end: each is refused at once, for what it is, and
// the board does not change.
void ProgramFilesTest::whatIsNoRegularFileIsRefusedAtOnce() {
    QFETCH(QString, path);
    QFETCH(QString, said);
    Program p = OpenProgram();
    QVERIFY(p.window);
    Caught caught;
    CatchErrors(p, caught);
    const Whole before = Everything(*p.window);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!p.shell->OpenFile(path));
    QVERIFY(clock.elapsed() < 1000);
    QCOMPARE(caught.messages.size(), 1);
    QVERIFY2(caught.messages.front().contains(said), qPrintable(caught.messages.front()));
    QVERIFY2(caught.messages.front().contains(QStringLiteral("открываются только обычные файлы")),
             qPrintable(caught.messages.front()));
    QVERIFY(Same(before, *p.window));
}

void ProgramFilesTest::theWorstFilesGiveMessagesThatFitTheScreen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray word(2'000'000, 'x');
    QByteArray cyrillic;
    for (int i = 0; i < 1'000'000; ++i)
        cyrillic += "Ж";
    const auto window = OpenWindow();
    QVERIFY(window);
    const QByteArray fresh =
        QByteArray::fromStdString(board::files::WriteBoardFile(window->Value()));
    const qsizetype rows = fresh.indexOf("\nRows ");
    QVERIFY(rows > 0);
    QByteArray full = fresh.left(rows) + "\nRows 32768\n";
    for (int i = 0; i < 32768; ++i)
        full += "Row 0001    00\n";
    full += fresh.mid(fresh.indexOf("# Память"));
    QByteArray crOnly = full;
    crOnly.replace('\n', '\r');
    const qsizetype regA = fresh.indexOf("RegA ");
    QTest::newRow("a 2 MB word in a .txt") << "word.txt" << QByteArray("0800: 3E\n" + word);
    QTest::newRow("a 2 MB Cyrillic word in a .txt") << "cyrillic.txt" << cyrillic;
    QTest::newRow("a board of 32768 rows with CR-only line ends") << "mac.p580" << crOnly;
    QTest::newRow("a board with a 2 MB field name")
        << "field.p580" << QByteArray(fresh.left(regA) + word + " 0\n" + fresh.mid(regA));
    QTest::newRow("a long name") << QString(120, u'ж') + QStringLiteral(".hex")
                                 << QByteArray(":0B0800003E89D3FBDBFAD3F9C30408E9\n:00000001FF\n");
}

// The message of the worst files a student can meet shows within moments, as
// a dialog that fits the screen with its button on it; the readers quote the
// file's text only in short pieces, and a long name is shortened.
void ProgramFilesTest::theWorstFilesGiveMessagesThatFitTheScreen() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    Program p = OpenProgram();
    QVERIFY(p.window);
    p.shell->SetErrorSink(nullptr); // the real dialog
    const QString path = folder_.filePath(name);
    QVERIFY(Write(path, bytes));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!p.shell->OpenFile(path));
    QMessageBox* box = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((box = ShownMessage(*p.window)) != nullptr, 10000);
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(box->text().size() <= 400, qPrintable(box->text().left(500)));
    const QRect room = box->screen()->availableGeometry();
    QVERIFY2(box->frameGeometry().width() <= room.width() &&
                 box->frameGeometry().height() <= room.height(),
             qPrintable(QStringLiteral("%1×%2 on %3×%4")
                            .arg(box->frameGeometry().width())
                            .arg(box->frameGeometry().height())
                            .arg(room.width())
                            .arg(room.height())));
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    QVERIFY(ok && ok->isVisible());
    QVERIFY(box->rect().contains(ok->geometry()));
    ok->click();
    QTRY_VERIFY(ShownMessage(*p.window) == nullptr);
}

// A program longer than the rows left in the listing is keyed in parts, as
// a student keys it: "СБРОС" when the listing is full, then on. One undo
// takes it all back; the status line and the sentence say what was done.
void ProgramFilesTest::aProgramLongerThanTheRoomLeftIsKeyedInParts() {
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
    QVERIFY(p.shell->OpenFile(Example("switches-on-leds")));
    QVERIFY(caught.messages.isEmpty());
    const std::array<int, 11> program{0x3E, 0x89, 0xD3, 0xFB, 0xDB, 0xFA,
                                      0xD3, 0xF9, 0xC3, 0x04, 0x08};
    for (int i = 0; i < 11; ++i)
        QCOMPARE(p.window->Machine().Memory.Read(0x800 + i), program[static_cast<std::size_t>(i)]);
    QCOMPARE(p.window->Machine().RowIndex, 2); // eight bytes, "СБРОС", three more
    QCOMPARE(DisplayDigits(*p.window), QStringLiteral("0800 0800"));
    const board::ui::Report shown = p.window->Status()->Shown();
    QCOMPARE(shown.tone, board::ui::Tone::Hint);
    QVERIFY2(shown.text.contains(QStringLiteral("по частям")) &&
                 shown.text.contains(QStringLiteral("«СБРОС» (1 раз)")),
             qPrintable(shown.text));
    QVERIFY2(p.window->Speaker().Said().contains(QStringLiteral("по частям")),
             qPrintable(p.window->Speaker().Said()));
    QVERIFY(p.window->Undo());
    QVERIFY(Same(before, *p.window));
}

// Thirty thousand bytes opened, "СБРОС", thirty thousand more, saved: the
// 60 000-byte file opens again into a fresh board, every cell as it was.
void ProgramFilesTest::aLongProgramSavedOpensAgainIntoAFreshBoard() {
    Program p = OpenProgram();
    QVERIFY(p.window);
    Caught caught;
    CatchErrors(p, caught);
    const QString first = folder_.filePath(QStringLiteral("first.hex"));
    const QString second = folder_.filePath(QStringLiteral("second.hex"));
    QVERIFY(Write(first, HexProgram(0x0001, 30000)));
    QVERIFY(Write(second, HexProgram(0x0001 + 30000, 30000)));
    QVERIFY(p.shell->OpenFile(first));
    Press(*p.window, QStringLiteral("СБРОС"));
    QVERIFY(p.shell->OpenFile(second));
    const QString whole = folder_.filePath(QStringLiteral("whole.hex"));
    QVERIFY(p.shell->SaveTo(whole));
    QVERIFY2(caught.messages.isEmpty(), qPrintable(caught.messages.join(u'\n')));

    Program q = OpenProgram();
    QVERIFY(q.window);
    CatchErrors(q, caught);
    QVERIFY(q.shell->OpenFile(whole));
    QVERIFY2(caught.messages.isEmpty(), qPrintable(caught.messages.join(u'\n')));
    QVERIFY(q.window->Machine().Memory == p.window->Machine().Memory);
    for (int cell = 0x0001; cell <= 60000; ++cell)
        QVERIFY(q.window->Machine().Memory.Keyed(cell));
    QCOMPARE(Title(*q.window), QStringLiteral("whole.hex — Прамитон-580"));
    QVERIFY(q.window->Status()->Shown().text.contains(QStringLiteral("60000 байт")));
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

using board::files::DiskStage;

void ProgramFilesTest::aFailedSaveLeavesTheOldFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("old");
    QTest::addColumn<int>("stage");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("said");
    const struct {
        const char* what;
        DiskStage stage;
        int error;
        const char* said;
    } stages[] = {
        {"examined", DiskStage::Examine, EACCES, "нет прав доступа"},
        {"the new file created", DiskStage::CreateTemp, EROFS,
         "в папке не создать новый файл: диск доступен только для чтения"},
        {"written", DiskStage::Write, ENOSPC, "запись прервалась: на диске нет места"},
        {"synced", DiskStage::Sync, EIO, "ошибка ввода-вывода"},
        {"closed", DiskStage::Close, EDQUOT, "исчерпана дисковая квота"},
        {"renamed", DiskStage::Rename, EXDEV, "не удалось поставить на место"},
    };
    for (const char* name : {"prog.hex", "board.p580"}) {
        for (const auto& stage : stages) {
            QTest::addRow("%s, %s", name, stage.what)
                << QString::fromLatin1(name) << true << static_cast<int>(stage.stage) << stage.error
                << QString::fromUtf8(stage.said);
        }
        QTest::addRow("%s, no file before", name)
            << QString::fromLatin1(name) << false << static_cast<int>(DiskStage::Write) << ENOSPC
            << QStringLiteral("на диске нет места");
    }
}

// Each stage of the save failed on purpose: the old file stays byte for
// byte, no temporary file is left, the student is told why in Russian (and
// that the old file is unchanged only where there was one), no success is
// said, and the "*" and the work stay.
void ProgramFilesTest::aFailedSaveLeavesTheOldFile() {
    QFETCH(QString, name);
    QFETCH(bool, old);
    QFETCH(int, stage);
    QFETCH(int, error);
    QFETCH(QString, said);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    Program p = OpenProgram();
    QVERIFY(p.window);
    Caught caught;
    CatchErrors(p, caught);
    Press(*p.window, QStringLiteral("0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП"));
    QByteArray before;
    if (old) {
        QVERIFY(p.shell->SaveTo(path));
        before = Read(path);
        QVERIFY(p.shell->OpenFile(path));
        QCOMPARE(Title(*p.window), name + QStringLiteral(" — Прамитон-580"));
    }
    Press(*p.window, QStringLiteral("0 9 0 0 УСТ.АД 5 5 ЗП"));
    const Whole work = Everything(*p.window);
    p.shell->SetDiskFault(board::files::InjectedFault{static_cast<DiskStage>(stage), error});
    if (old)
        p.shell->Action(QStringLiteral("Сохранить"))->trigger();
    else
        QVERIFY(!p.shell->SaveTo(path));
    QCOMPARE(caught.messages.size(), 1);
    const QString message = caught.messages.front();
    QVERIFY2(message.startsWith(QStringLiteral("Файл «%1» не сохранён: ").arg(name)) &&
                 message.contains(said),
             qPrintable(message));
    // Said where there was a file, and it could be told (a stat() that
    // fails cannot tell).
    QCOMPARE(message.contains(QStringLiteral("Прежний файл не изменён.")),
             old && stage != static_cast<int>(DiskStage::Examine));
    QVERIFY2(!HasLatin(message.mid(message.indexOf(u'»'))), qPrintable(message));
    QVERIFY(!p.window->Speaker().Said().contains(QStringLiteral("Сохранено")));
    QCOMPARE(Names(dir.path()), old ? QStringList{name} : QStringList{});
    if (old) QCOMPARE(Read(path), before);
    QVERIFY(p.shell->Unsaved());
    QVERIFY(Title(*p.window).contains(u'*'));
    QVERIFY(Same(work, *p.window));

    // Once the disk is well again, the same save goes through.
    p.shell->SetDiskFault(std::nullopt);
    QVERIFY(p.shell->SaveTo(path));
    QVERIFY(!Title(*p.window).contains(u'*'));
}

// The new file is in place, but the folder's sync failed: saved, and said
// with its caution, so the student knows the save may not last a power cut.
void ProgramFilesTest::aSaveTheDiskDidNotConfirmSaysSo() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("prog.hex"));
    QVERIFY(Write(path, ":01080000AA4D\n:00000001FF\n"));
    Program p = OpenProgram();
    QVERIFY(p.window);
    Caught caught;
    CatchErrors(p, caught);
    Press(*p.window, QStringLiteral("0 8 0 0 УСТ.АД 3 E ЗП"));
    p.shell->SetDiskFault(board::files::InjectedFault{DiskStage::SyncFolder, EIO});
    QVERIFY(p.shell->SaveTo(path));
    QCOMPARE(Read(path), QByteArray(":010800003EB9\n:00000001FF\n"));
    QCOMPARE(caught.messages.size(), 1);
    QVERIFY2(caught.messages.front().startsWith(
                 QStringLiteral("Файл «prog.hex» сохранён, но система не подтвердила")),
             qPrintable(caught.messages.front()));
    QCOMPARE(Title(*p.window), QStringLiteral("prog.hex — Прамитон-580"));
}

void ProgramFilesTest::aSaveOnAFullDiskLeavesTheOldFile_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("a program") << "prog.hex";
    QTest::newRow("a board") << "board.p580";
}

// A real full disk, as a student meets it: a small tmpfs holding the program,
// filled up, a byte keyed, Ctrl+S. Needs the right to mount (root in a
// container that allows it); skipped elsewhere.
void ProgramFilesTest::aSaveOnAFullDiskLeavesTheOldFile() {
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray disk = QFile::encodeName(dir.path());
    if (::mount("tmpfs", disk.constData(), "tmpfs", 0, "size=8k") != 0)
        QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs here: %1")
                             .arg(QString::fromLocal8Bit(std::strerror(errno)))));
    struct Unmount {
        QByteArray path;
        ~Unmount() { ::umount(path.constData()); }
    } unmount{disk};
    const QString path = dir.filePath(name);
    Program p = OpenProgram();
    QVERIFY(p.window);
    Caught caught;
    CatchErrors(p, caught);
    Press(*p.window, QStringLiteral("0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП"));
    QVERIFY(p.shell->SaveTo(path));
    const QByteArray before = Read(path);
    {
        QFile fill(dir.filePath(QStringLiteral("fill")));
        QVERIFY(fill.open(QIODevice::WriteOnly));
        const QByteArray block(4096, '\0');
        while (fill.write(block) == block.size() && fill.flush()) {
        }
    }
    // Enough bytes that the new file needs more than the disk has left.
    Press(*p.window, QStringLiteral("0 9 0 0 УСТ.АД"));
    std::vector<board::Press> bytes;
    for (int i = 0; i < 300; ++i)
        board::AppendBytePresses(bytes, i & 0xFF);
    p.window->RunAsOne(bytes);
    p.shell->Action(QStringLiteral("Сохранить"))->trigger();
    QCOMPARE(caught.messages.size(), 1);
    QVERIFY2(caught.messages.front().contains(QStringLiteral("на диске нет места")) &&
                 caught.messages.front().contains(QStringLiteral("Прежний файл не изменён.")),
             qPrintable(caught.messages.front()));
    QCOMPARE(Read(path), before);
    QStringList names{QStringLiteral("fill"), name};
    names.sort();
    QCOMPARE(Names(dir.path()), names);
    QVERIFY(Title(*p.window).contains(u'*'));
    QVERIFY(!p.window->Speaker().Said().contains(QStringLiteral("Сохранено")));
}

// What the writers cannot save and what no file can stand in is refused, and
// what stood there stays.
void ProgramFilesTest::aSaveThatCannotBeMadeIsRefused() {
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
    QCOMPARE(caught.messages.last(),
             QStringLiteral("Файл «old.hex» не сохранён. Сохранять нечего: клавишей «ЗП» не "
                            "записано ни одного байта."));
    QCOMPARE(Read(old), oldBytes);
    // A place that cannot hold a file: a folder.
    Press(*p.window, QStringLiteral("0 8 0 0 УСТ.АД 3 E ЗП"));
    const QString folder = folder_.filePath(QStringLiteral("a-folder.hex"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(!p.shell->SaveTo(folder));
    QCOMPARE(caught.messages.size(), 2);
    QVERIFY2(caught.messages.last().startsWith(
                 QStringLiteral("Файл «a-folder.hex» не сохранён: на этом месте папка, а "
                                "сохраняется только в обычный файл.")),
             qPrintable(caught.messages.last()));
    QVERIFY(!caught.messages.last().contains(QStringLiteral("Прежний файл")));
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(p.shell->Unsaved()); // the bytes are still unsaved
    // A keyed mirror cell that a step filled with a register value out of a
    // byte's range: said once, not twice over.
    // MVI A,0FFh; INR A: A becomes 100h, and the step writes it into 83EBh.
    Press(*p.window, QStringLiteral("8 3 E B УСТ.АД 0 0 ЗП 0 8 0 0 УСТ.АД 3 E ЗП F F ЗП 3 C ЗП "
                                    "0 8 0 0 УСТ.АД ПУСК ПУСК"));
    QVERIFY(!p.shell->SaveTo(folder_.filePath(QStringLiteral("mirror.hex"))));
    QVERIFY2(caught.messages.last().startsWith(
                 QStringLiteral("Файл «mirror.hex» не сохранён. Ячейка 83EBh хранит")),
             qPrintable(caught.messages.last()));
}

// Every errno a save or an opening may meet is said in Russian; one without
// words of its own, by its number.
void ProgramFilesTest::systemReasonsAreRussianWords() {
    for (const int error :
         {ENOSPC,  EACCES,       EROFS,  ENOENT, EISDIR, EDQUOT, EIO,   EFBIG, EPERM,
          ENOTDIR, ENAMETOOLONG, ELOOP,  EMFILE, ENFILE, ENOMEM, EBUSY, EXDEV, ETXTBSY,
          ESTALE,  ETIMEDOUT,    EAGAIN, EINTR,  ENXIO,  EINVAL, EEXIST}) {
        const QString reason = board::ui::SystemReason(error);
        QVERIFY2(!reason.isEmpty() && !HasLatin(reason) && !reason.contains(u'1'),
                 qPrintable(QString::number(error) + u' ' + reason));
    }
    QCOMPARE(board::ui::SystemReason(9999), QStringLiteral("системная ошибка номер 9999"));
}

void ProgramFilesTest::theTitleNamesTheFileAndMarksUnsavedBytes() {
    Program p = OpenProgram();
    QVERIFY(p.window);
    QCOMPARE(Title(*p.window), QStringLiteral("Без имени — Прамитон-580"));
    Press(*p.window, QStringLiteral("0 8 0 0 УСТ.АД"));
    QCOMPARE(Title(*p.window), QStringLiteral("Без имени — Прамитон-580")); // nothing written yet
    Press(*p.window, QStringLiteral("3 E ЗП"));
    QCOMPARE(Title(*p.window), QStringLiteral("Без имени* — Прамитон-580"));
    QVERIFY(p.shell->SaveTo(folder_.filePath(QStringLiteral("title.hex"))));
    QCOMPARE(Title(*p.window), QStringLiteral("title.hex — Прамитон-580"));
    Press(*p.window, QStringLiteral("8 9 ЗП"));
    QCOMPARE(Title(*p.window), QStringLiteral("title.hex* — Прамитон-580"));
    // count-down.hex holds 0800h and 0801h with the same bytes, and more.
    QVERIFY(p.shell->OpenFile(Example("count-down")));
    QCOMPARE(Title(*p.window), QStringLiteral("count-down.hex — Прамитон-580"));
}

void ProgramFilesTest::theMarkAfterEachAction_data() {
    // Steps separated by "; ": keys, "paste:TEXT", "open:FILE", "undo", "redo".
    QTest::addColumn<QString>("before");  // before the save
    QTest::addColumn<QString>("savedAs"); // the file saved
    QTest::addColumn<QString>("action");  // after it
    QTest::addColumn<bool>("marked");
    const QString keyed = QStringLiteral("0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП");
    for (const char* saved : {"mark.hex", "mark.p580"}) {
        const QString as = QString::fromLatin1(saved);
        QTest::addRow("%s, nothing after", saved) << keyed << as << "" << false;
        QTest::addRow("%s, ЗП of a new byte", saved) << keyed << as << "D 3 ЗП" << true;
        QTest::addRow("%s, ЗП of the same byte", saved)
            << keyed << as << "0 8 0 0 УСТ.АД 3 E ЗП" << false;
        QTest::addRow("%s, a step", saved) << keyed << as << "0 8 0 0 УСТ.АД ПУСК" << false;
        QTest::addRow("%s, a paste", saved) << keyed << as << "paste:0900: C9" << true;
        QTest::addRow("%s, opening a program it lacks", saved)
            << QStringLiteral("0 9 0 0 УСТ.АД 5 5 ЗП") << as << "open:switches-on-leds.hex" << true;
        QTest::addRow("%s, opening a program holding all", saved)
            << keyed << as << "open:count-down.hex" << false;
        QTest::addRow("%s, opening a board", saved) << keyed << as << "open:other.p580" << false;
        QTest::addRow("%s, undo of a byte written over", saved)
            << keyed + QStringLiteral(" 0 8 0 0 УСТ.АД 4 4 ЗП") << as << "undo" << true;
        QTest::addRow("%s, undo of a new byte", saved) << keyed << as << "undo" << false;
        QTest::addRow("%s, redo", saved)
            << keyed + QStringLiteral("; undo") << as << "redo" << true;
    }
}

// After a save, each action against the title's mark and whether closing
// asks: the mark stands exactly while the board holds a written cell the
// named file lacks or holds with another value.
void ProgramFilesTest::theMarkAfterEachAction() {
    QFETCH(QString, before);
    QFETCH(QString, savedAs);
    QFETCH(QString, action);
    QFETCH(bool, marked);
    // Another board, saved whole, to open.
    {
        Program other = OpenProgram();
        QVERIFY(other.window);
        Press(*other.window, QStringLiteral("0 A 0 0 УСТ.АД 7 7 ЗП"));
        QVERIFY(other.shell->SaveTo(folder_.filePath(QStringLiteral("other.p580"))));
    }
    Program p = OpenProgram();
    QVERIFY(p.window);
    Caught caught;
    CatchErrors(p, caught);
    int asked = 0;
    p.shell->SetUnsavedQuestion([&](const QString&) {
        ++asked;
        return board::ui::ProgramShell::UnsavedAnswer::Discard;
    });
    // Runs the steps of a row.
    const auto run = [&](const QString& steps) {
        for (const QString& part : steps.split(QStringLiteral("; "))) {
            if (part.startsWith(QStringLiteral("paste:"))) {
                QGuiApplication::clipboard()->setText(part.mid(6));
                p.shell->Paste();
            } else if (part.startsWith(QStringLiteral("open:"))) {
                const QString name = part.mid(5);
                QVERIFY(p.shell->OpenFile(name.endsWith(QStringLiteral(".p580"))
                                              ? folder_.filePath(name)
                                              : Example(qPrintable(name.chopped(4)))));
            } else if (part == QStringLiteral("undo")) {
                QVERIFY(p.window->Undo());
            } else if (part == QStringLiteral("redo")) {
                QVERIFY(p.window->Redo());
            } else {
                Press(*p.window, part);
            }
        }
    };
    run(before);
    QVERIFY(p.shell->SaveTo(folder_.filePath(savedAs)));
    QVERIFY(!Title(*p.window).contains(u'*'));
    run(action);
    QVERIFY2(caught.messages.isEmpty(), qPrintable(caught.messages.join(u'\n')));
    QCOMPARE(Title(*p.window).contains(u'*'), marked);
    QCOMPARE(p.shell->Unsaved(), marked);
    asked = 0;
    p.shell->SetUnsavedQuestion([&](const QString&) {
        ++asked;
        return board::ui::ProgramShell::UnsavedAnswer::Cancel;
    });
    QCOMPARE(p.window->close(), !marked);
    QCOMPARE(asked, marked ? 1 : 0);
}

// With bytes written since the last save, closing asks; "Отмена" keeps the
// window open. Without, it closes without asking.
void ProgramFilesTest::closingAsksOnlyWithUnsavedBytes() {
    Program p = OpenProgram();
    QVERIFY(p.window);
    int asked = 0;
    auto answer = board::ui::ProgramShell::UnsavedAnswer::Cancel;
    QString question;
    p.shell->SetUnsavedQuestion([&](const QString& text) {
        ++asked;
        question = text;
        return answer;
    });
    QVERIFY(p.window->close());
    QCOMPARE(asked, 0);
    p.window->show();
    Press(*p.window, QStringLiteral("0 8 0 0 УСТ.АД 3 E ЗП"));
    QVERIFY(!p.window->close());
    QCOMPARE(asked, 1);
    QCOMPARE(question, QStringLiteral("На плате есть несохранённые байты. Сохранить их перед "
                                      "выходом?"));
    QVERIFY(p.window->isVisible());
    answer = board::ui::ProgramShell::UnsavedAnswer::Discard;
    QVERIFY(p.window->close());
    QCOMPARE(asked, 2);
}

void ProgramFilesTest::openingOverUnsavedWorkAsks_data() {
    QTest::addColumn<int>("answer"); // ProgramShell::UnsavedAnswer
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("markedAfter");
    using Answer = board::ui::ProgramShell::UnsavedAnswer;
    QTest::newRow("Отмена: nothing opens") << static_cast<int>(Answer::Cancel) << false << true;
    QTest::newRow("Не сохранять: opens, the mark stays")
        << static_cast<int>(Answer::Discard) << true << true;
    QTest::newRow("Сохранить: saved, then opens") << static_cast<int>(Answer::Save) << true << true;
}

// 0900h keyed after the board was saved, then a program opened that does not
// hold 0900h: the student is asked first. Opened, the program is keyed in
// next to 0900h, so the mark stays and closing still asks.
void ProgramFilesTest::openingOverUnsavedWorkAsks() {
    QFETCH(int, answer);
    QFETCH(bool, opened);
    QFETCH(bool, markedAfter);
    Program p = OpenProgram();
    QVERIFY(p.window);
    Caught caught;
    CatchErrors(p, caught);
    const QString mine = folder_.filePath(QStringLiteral("mine.hex"));
    Press(*p.window, QStringLiteral("0 8 0 0 УСТ.АД 3 E ЗП"));
    QVERIFY(p.shell->SaveTo(mine));
    Press(*p.window, QStringLiteral("0 9 0 0 УСТ.АД 5 5 ЗП"));
    const Whole before = Everything(*p.window);
    QStringList questions;
    p.shell->SetUnsavedQuestion([&](const QString& text) {
        questions << text;
        return static_cast<board::ui::ProgramShell::UnsavedAnswer>(answer);
    });
    QCOMPARE(p.shell->OpenFile(Example("switches-on-leds")), opened);
    QCOMPARE(questions, QStringList{QStringLiteral(
                            "На плате есть байты, которых нет в файле «mine.hex». "
                            "Сохранить их, прежде чем открыть «switches-on-leds.hex»?")});
    QVERIFY(caught.messages.isEmpty());
    if (!opened) {
        QVERIFY(Same(before, *p.window));
        QCOMPARE(p.shell->CurrentFile(), mine);
    } else {
        QCOMPARE(p.window->Machine().Memory.Read(0x808), 0xC3);
        QCOMPARE(p.window->Machine().Memory.Read(0x900), 0x55); // the work stays on the board
        QCOMPARE(p.shell->CurrentFile(), Example("switches-on-leds"));
    }
    if (answer == static_cast<int>(board::ui::ProgramShell::UnsavedAnswer::Save)) {
        const auto read = board::files::ReadIntelHex(Read(mine).toStdString());
        QVERIFY(std::holds_alternative<board::files::Program>(read));
        QCOMPARE(std::get<board::files::Program>(read).ByteCount(), 2); // 0800h and 0900h
    }
    QCOMPARE(Title(*p.window).contains(u'*'), markedAfter);
    // Key presses from a .txt are pressed in as a paste is: no question.
    questions.clear();
    const QString keys = folder_.filePath(QStringLiteral("keys.txt"));
    QVERIFY(Write(keys, "0A00: 11\n"));
    QVERIFY(p.shell->OpenFile(keys));
    QVERIFY(questions.isEmpty());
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
    const int said = pasted.window->Speaker().SaidCount();
    QAction* paste = pasted.shell->Action(QStringLiteral("Вставить"));
    QVERIFY(paste);
    paste->trigger();
    QCOMPARE(Surface(*pasted.window), Surface(*clicked));
    QVERIFY(pasted.window->Machine() == clicked->Machine());
    const QWidget* pastedStep = Control(*pasted.window, QStringLiteral("Command19"));
    const QWidget* clickedStep = Control(*clicked, QStringLiteral("Command19"));
    QVERIFY(pastedStep && clickedStep);
    QCOMPARE(pastedStep->toolTip(), clickedStep->toolTip());
    QCOMPARE(pasted.window->Speaker().SaidCount(), said + 1);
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
    // With several steps to redo, a new press drops every one of them.
    for (int i = 0; i < 3; ++i)
        undo->trigger();
    QVERIFY(window.CanRedo());
    Press(window, QStringLiteral("2"));
    const QStringList pressed = Surface(window);
    QVERIFY(!redo->isEnabled());
    QVERIFY(!window.CanRedo());
    redo->trigger();
    QCOMPARE(Surface(window), pressed);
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

// What takes the keyboard from the board for a while, and gives it back.
enum class Away : uint8_t {
    OpenChosen,    // Открыть, a file chosen in the dialog
    OpenCancelled, // Открыть, the dialog closed with Отмена
    SaveAsChosen,  // Сохранить как, a name given
    RefusedFile,   // a bad file chosen: its message box, closed with OK
    UnsavedCancel, // a program over unsaved work: the question, answered Отмена
    About,         // Справка → О программе, closed
    Dropped,       // a file dropped while another window had the keyboard
    Pasted,        // Ctrl+V
    Menu,          // F10, then Escape twice
};

void ProgramFilesTest::theKeyboardComesBackToTheBoard_data() {
    QTest::addColumn<int>("away");
    QTest::addColumn<QString>("focus"); // the control that has the keyboard before; "" none
    QTest::addColumn<QString>("after"); // the control that has it after
    auto row = [](const char* name, Away away, const char* focus, const char* after) {
        QTest::newRow(name) << static_cast<int>(away) << QString::fromLatin1(focus)
                            << QString::fromLatin1(after);
    };
    row("Открыть, a file chosen", Away::OpenChosen, "Check4", "Check4");
    row("Открыть, cancelled", Away::OpenCancelled, "Command19", "Command19");
    row("Сохранить как", Away::SaveAsChosen, "Command7", "Command7");
    row("a refused file's message", Away::RefusedFile, "Check4", "Check4");
    row("the question over unsaved work, Отмена", Away::UnsavedCancel, "Command18", "Command18");
    row("О программе", Away::About, "Check8", "Check8");
    row("a dropped file", Away::Dropped, "Command12", "Command12");
    row("a paste", Away::Pasted, "Check4", "Check4");
    row("the menu, left with Escape", Away::Menu, "Command5", "Command5");
    row("no control had it: key 0", Away::OpenCancelled, "", "Command1");
}

// After a dialog, a message, a menu, an opened, dropped or pasted program the
// board's window has the keyboard again, on the control that had it, or on
// "0" when none had it; Tab goes on from there.
void ProgramFilesTest::theKeyboardComesBackToTheBoard() {
    QFETCH(int, away);
    QFETCH(QString, focus);
    QFETCH(QString, after);
    Program p = OpenProgram();
    QVERIFY(p.window);
    FrontPanelWindow& window = *p.window;
    const QString keys = folder_.filePath(QStringLiteral("back.txt"));
    const QString bad = folder_.filePath(QStringLiteral("back-bad.hex"));
    QVERIFY(Write(keys, "0A00: 11\n"));
    QVERIFY(Write(bad, ":00000001FE\n:bad\n"));
    Press(window, QStringLiteral("0 8 0 0 УСТ.АД 3 E ЗП")); // work the files do not hold
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    if (focus.isEmpty()) {
        QApplication::focusWidget()->clearFocus();
    } else {
        Control(window, focus)->setFocus();
    }
    QTRY_COMPARE(QApplication::focusWidget(), focus.isEmpty() ? nullptr : Control(window, focus));

    // Answers the dialog that opens next, once it has the keyboard.
    auto answer = [](const std::function<void(QWidget*)>& with) {
        QTimer::singleShot(0, [with] {
            QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
            with(QApplication::activeModalWidget());
        });
    };
    auto closeBox = [](QWidget* box) { static_cast<QDialog*>(box)->done(QDialog::Rejected); };
    const auto chosen = [](const QString& path) {
        return [path](QWidget* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            QVERIFY(files != nullptr);
            files->selectFile(path);
            QMetaObject::invokeMethod(files, "accept");
        };
    };
    switch (static_cast<Away>(away)) {
    case Away::OpenChosen:
        answer(chosen(keys));
        p.shell->Action(QStringLiteral("Открыть"))->trigger();
        QCOMPARE(window.Machine().Memory.Read(0xA00), 0x11);
        break;
    case Away::OpenCancelled:
        answer(closeBox);
        p.shell->Action(QStringLiteral("Открыть"))->trigger();
        break;
    case Away::SaveAsChosen:
        answer(chosen(folder_.filePath(QStringLiteral("back.hex"))));
        p.shell->Action(QStringLiteral("Сохранить как"))->trigger();
        QCOMPARE(p.shell->CurrentFile(), folder_.filePath(QStringLiteral("back.hex")));
        break;
    case Away::RefusedFile:
        answer(chosen(bad));
        p.shell->Action(QStringLiteral("Открыть"))->trigger();
        QTRY_VERIFY(ShownMessage(window) != nullptr);
        QTRY_VERIFY(QApplication::activeWindow() == ShownMessage(window));
        ShownMessage(window)->button(QMessageBox::Ok)->click();
        break;
    case Away::UnsavedCancel:
        p.shell->SetUnsavedQuestion(nullptr); // the real question, a dialog
        answer(closeBox);
        QVERIFY(!p.shell->OpenFile(Example("switches-on-leds")));
        break;
    case Away::About:
        answer(closeBox);
        p.shell->Action(QStringLiteral("О программе"))->trigger();
        break;
    case Away::Dropped: {
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(keys)});
        const QPoint at = window.rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &drop);
        QTRY_COMPARE(window.Machine().Memory.Read(0xA00), 0x11);
        break;
    }
    case Away::Pasted:
        QGuiApplication::clipboard()->setText(QStringLiteral("0A00: 11\n"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(window.Machine().Memory.Read(0xA00), 0x11);
        break;
    case Away::Menu:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        break;
    }
    QTRY_VERIFY(QApplication::activeWindow() == &window);
    QWidget* back = Control(window, after);
    QTRY_COMPARE(QApplication::focusWidget(), back);
    // Tab goes on from the control, as the focus order has it.
    const int order = window.Board()->RowOf(back)->focusOrder;
    QTest::keyClick(back, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != nullptr);
    const board::ui::ControlRow* next = window.Board()->RowOf(QApplication::focusWidget());
    QVERIFY(next != nullptr);
    QCOMPARE(next->focusOrder, order + 1);
}

QTEST_MAIN(ProgramFilesTest)
#include "program_files_test.moc"
