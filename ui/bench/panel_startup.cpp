// Start-up cost of the front panel: builds the window with its menu bar, as
// the program does, shows it, and quits as soon as its first frame is
// painted. Run it under a timer, a memory meter or callgrind; it prints the
// time from entering main to the first paint.
//
//   panel_startup          the front panel
//   panel_startup --bare   a QMainWindow with one QLabel, for comparison
#include "ui/app/desktop_identity.h"
#include "ui/app/program_shell.h"
#include "ui/board/board_view.h"
#include "ui/board/front_panel_window.h"
#include "ui/board/panel_look.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Quits the event loop once the watched widget has painted.
class QuitOnFirstPaint final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer clock;
    clock.start();
    const bool bare = argc > 1 && std::strcmp(argv[1], "--bare") == 0;

    QApplication app(argc, argv);
    QuitOnFirstPaint quit;
    std::unique_ptr<QWidget> window;
    if (bare) {
        auto frame = std::make_unique<QMainWindow>();
        auto* label = new QLabel(QStringLiteral("Прамитон-580"), frame.get());
        frame->setCentralWidget(label);
        label->installEventFilter(&quit);
        window = std::move(frame);
    } else {
        board::ui::SetUpProgramLook(); // as main does
        auto panel = std::make_unique<board::ui::FrontPanelWindow>();
        new board::ui::ProgramShell(panel.get()); // as the program makes it; the window owns it
        panel->Board()->installEventFilter(&quit);
        window = std::move(panel);
    }
    window->show();
    const int status = QApplication::exec();
    std::printf("%s: first frame after %.1f ms\n", bare ? "bare" : "panel",
                static_cast<double>(clock.nsecsElapsed()) / 1e6);
    return status;
}
