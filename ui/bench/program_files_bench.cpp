// What keeping and sharing programs costs on the real window (run it on the
// offscreen platform, or on an X server), each timed until the window has
// handled everything it caused, layout and repaint included:
//
//   - opening a 32 000-byte program from an Intel HEX file, a full listing,
//     and saving it again;
//   - pasting 10 000 bytes as hex text;
//   - the history of 10 000 presses: its memory, and undo and redo.
//
// Prints one line each, in milliseconds (the aims: opening and saving at
// most 300 ms each, the paste at most 1 s, undo and redo at most 2 ms each,
// the history at most 2 MB).
//
//   QT_QPA_PLATFORM=offscreen program_files_bench
#include "files/intel_hex.h"
#include "ui/app/desktop_identity.h"
#include "ui/app/program_shell.h"
#include "ui/board/front_panel_window.h"
#include "ui/board/listing_box.h"
#include "ui/board/panel_look.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

using board::ui::FrontPanelWindow;
using board::ui::ProgramShell;

struct Program {
    std::unique_ptr<FrontPanelWindow> window;
    ProgramShell* shell;
};

Program Open() {
    Program p{std::make_unique<FrontPanelWindow>(), nullptr};
    p.shell = new ProgramShell(p.window.get()); // the window owns it
    p.shell->SetErrorSink([](const QString&, const QString& text) {
        std::fprintf(stderr, "refused: %s\n", qPrintable(text));
    });
    p.window->show();
    QCoreApplication::processEvents();
    return p;
}

// Milliseconds taken by `work` and the events it left.
template <class Work> double Timed(Work work) {
    QElapsedTimer clock;
    clock.start();
    work();
    QCoreApplication::processEvents();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// An Intel HEX text of `bytes` bytes from 0001h on, 16 to a record.
QByteArray HexProgram(int bytes) {
    board::files::Program program;
    for (int i = 0; i < bytes; ++i)
        program.bytes.push_back({1 + i, static_cast<std::uint8_t>(i * 7 & 0xFF)});
    return QByteArray::fromStdString(std::get<std::string>(board::files::WriteIntelHex(program)));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    board::ui::SetUpProgramLook();
    QTemporaryDir folder;

    {
        const QString path = folder.filePath(QStringLiteral("big.hex"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(HexProgram(32000)) < 0) return 1;
        file.close();
        Program p = Open();
        const double open = Timed([&] { p.shell->OpenFile(path); });
        const double save =
            Timed([&] { p.shell->SaveTo(folder.filePath(QStringLiteral("again.hex"))); });
        std::printf("a 32 000-byte program: open %7.1f ms, save %6.1f ms (%d listing rows)\n", open,
                    save, p.window->Listing()->count());
    }
    {
        QByteArray text;
        for (int line = 0; line < 10000 / 16; ++line) {
            text += QByteArray::number(0x100 + line * 16, 16).rightJustified(4, '0') + ':';
            for (int i = 0; i < 16; ++i)
                text += " " + QByteArray::number((line + i) & 0xFF, 16).rightJustified(2, '0');
            text += '\n';
        }
        QGuiApplication::clipboard()->setText(QString::fromLatin1(text));
        Program p = Open();
        const double paste = Timed([&] { p.shell->Paste(); });
        std::printf("a paste of 10 000 bytes: %7.1f ms (%d listing rows)\n", paste,
                    p.window->Listing()->count());
    }
    {
        Program p = Open();
        std::vector<board::Press> keys;
        for (const char* c : {"0", "8", "0", "0", "УСТ.АД"})
            keys.push_back(*board::PressOfCaption(c));
        p.window->Run(keys);
        // 10 000 presses, one by one: bytes keyed, steps, resets.
        for (int i = 0; i < 10000; ++i) {
            const char* key = i % 50 == 49 ? "СБРОС" : i % 3 == 2 ? "ЗП" : "7";
            const board::Press press = *board::PressOfCaption(key);
            p.window->Run(std::span(&press, 1));
        }
        QCoreApplication::processEvents(); // what the presses left, not the first undo's
        std::vector<double> undos;
        std::vector<double> redos;
        for (int i = 0; i < 200; ++i)
            undos.push_back(Timed([&] { p.window->Undo(); }));
        for (int i = 0; i < 200; ++i)
            redos.push_back(Timed([&] { p.window->Redo(); }));
        std::sort(undos.begin(), undos.end());
        std::sort(redos.begin(), redos.end());
        std::printf("10 000 presses: history %zu bytes; undo median %.3f ms, slowest %.3f ms; "
                    "redo median %.3f ms, slowest %.3f ms\n",
                    p.window->History().Bytes(), undos[undos.size() / 2], undos.back(),
                    redos[redos.size() / 2], redos.back());
    }
    return 0;
}
