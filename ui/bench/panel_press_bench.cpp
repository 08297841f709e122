// Cost of a press with a long listing: "ЗП" and "СБРОС" on the real window
// (run it on the offscreen platform, or on an X server), with 10, 1 000 and
// 32 767 rows in the program listing. Each press is timed from the click
// until the window has handled everything the press caused, layout and
// repaint included. Prints one line per listing size: the mean and the
// slowest press, in milliseconds.
//
//   QT_QPA_PLATFORM=offscreen panel_press_bench
#include "ui/app/desktop_identity.h"
#include "ui/board/board_view.h"
#include "ui/board/front_panel_window.h"
#include "ui/board/listing_box.h"
#include "ui/board/panel_look.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using board::ui::FrontPanelWindow;

QPushButton* Key(const FrontPanelWindow& window, const char* caption) {
    for (auto* key : window.Board()->findChildren<QPushButton*>())
        if (key->text() == QString::fromUtf8(caption)) return key;
    std::fprintf(stderr, "no key %s\n", caption);
    std::exit(1);
}

// Clicks a key and lets the window finish what the press caused.
void Click(const FrontPanelWindow& window, const char* caption) {
    Key(window, caption)->click();
    QCoreApplication::processEvents();
}

double Timed(const FrontPanelWindow& window, const char* caption) {
    QElapsedTimer clock;
    clock.start();
    Click(window, caption);
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

struct Figures {
    double mean = 0;
    double slowest = 0;
};

Figures Of(const std::vector<double>& times) {
    Figures f;
    for (double t : times) {
        f.mean += t;
        f.slowest = std::max(f.slowest, t);
    }
    f.mean /= static_cast<double>(times.size());
    return f;
}

void SetAddress0001(const FrontPanelWindow& window) {
    for (const char* key : {"0", "0", "0", "1", "УСТ.АД", "5", "5"})
        Click(window, key);
}

void Measure(int rows) {
    auto window = std::make_unique<FrontPanelWindow>();
    window->show();
    QCoreApplication::processEvents();
    SetAddress0001(*window);

    // "ЗП" that appends the last rows up to `rows`.
    const int timedWrites = std::min(rows, 100);
    for (int i = 0; i < rows - timedWrites; ++i)
        Key(*window, "ЗП")->click();
    QCoreApplication::processEvents();
    std::vector<double> writes;
    for (int i = 0; i < timedWrites; ++i)
        writes.push_back(Timed(*window, "ЗП"));

    // "СБРОС" with rows 0 to 20 holding lines and the list scrolled to its
    // end, as after keying a long program.
    std::vector<double> resets;
    for (int i = 0; i < 20; ++i) {
        resets.push_back(Timed(*window, "СБРОС"));
        SetAddress0001(*window);
        for (int row = 0; row < 21; ++row)
            Key(*window, "ЗП")->click();
        window->Listing()->scrollToBottom();
        QCoreApplication::processEvents();
    }

    const Figures w = Of(writes);
    const Figures r = Of(resets);
    std::printf("%6d rows   ЗП mean %6.3f ms, slowest %6.3f ms   СБРОС mean %6.3f ms, slowest "
                "%6.3f ms\n",
                rows, w.mean, w.slowest, r.mean, r.slowest);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    board::ui::SetUpProgramLook();
    for (int rows : {10, 1000, 32767})
        Measure(rows);
    return 0;
}
