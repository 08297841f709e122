// Cost of the memory window after a press: "ЗП", "ПУСК" and "УСТ.АД" on the
// real window, a laptop's 1366 pixels wide, with the memory window open beside
// the board as Вид → Память opens it, while the listing fills up to its 32 768
// rows. Run it on the offscreen platform, or on an X server:
//
//   QT_QPA_PLATFORM=offscreen memory_view_bench
//
// For each kind of press it prints, in milliseconds of the window thread's
// processor time (time the thread was not running does not count, so a busy
// machine shows the work, not the wait), the fastest, the median, the 90th
// percentile and the slowest of:
//   follow  the memory window's handling of the board's change: finding the
//           changed rows, moving the mark of the next instruction, scrolling
//   paint   the repaint of the memory window that the press caused: the
//           table's cells, its headers and its scroll bars
//   sum     the two together: what the memory window adds to a press
// and the median of the whole press, click to the last repaint, with the
// memory window open and with it closed.
#include "ui/app/desktop_identity.h"
#include "ui/app/program_shell.h"
#include "ui/board/board_view.h"
#include "ui/board/front_panel_window.h"
#include "ui/board/panel_look.h"
#include "ui/memory/memory_window.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

namespace {

using board::ui::FrontPanelWindow;
using board::ui::MemoryWindow;

// Processor time of the calling thread, in milliseconds.
double ThreadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

QPushButton* Key(const FrontPanelWindow& window, const char* caption) {
    for (auto* key : window.Board()->findChildren<QPushButton*>())
        if (key->text() == QString::fromUtf8(caption)) return key;
    std::fprintf(stderr, "no key %s\n", caption);
    std::exit(1);
}

// Times the paints of the widgets it watches: each paint event is handled
// inside the filter, between two readings of the clock.
class PaintClock final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || inside_) return false;
        inside_ = true;
        const double start = ThreadMs();
        QCoreApplication::sendEvent(watched, event);
        spent_ += ThreadMs() - start;
        inside_ = false;
        return true;
    }
    double Take() { return std::exchange(spent_, 0.0); }

private:
    bool inside_ = false;
    double spent_ = 0;
};

struct Times {
    std::vector<double> follow, paint, sum, press;
};

struct Figures {
    double fastest = 0;
    double median = 0;
    double p90 = 0;
    double slowest = 0;
};

Figures Of(std::vector<double> times) {
    if (times.empty()) return {};
    std::sort(times.begin(), times.end());
    const auto at = [&](double share) {
        return times[static_cast<std::size_t>(share * static_cast<double>(times.size() - 1))];
    };
    return {times.front(), at(0.5), at(0.9), times.back()};
}

constexpr int kFirstByte = 0x0600;
constexpr int kTimedWrites = 200; // with the window open, and as many closed

// The board with 3Ch (INR A: one byte, and A changes at every step) keyed in
// from 0600h, all but the timed writes of the 32 768 rows the listing holds,
// and its memory window open beside it. The first and the last slot connected
// to boardChanged bracket the memory window's own slot.
class Bench {
public:
    Bench() {
        panel_.resize(1366, 720);
        panel_.show();
        QCoreApplication::processEvents();
        OnBoardChanged([this] { followStart_ = ThreadMs(); });
        shell_->ShowMemory();
        memory_ = shell_->Memory();
        QCoreApplication::processEvents();
        // As tall as the memory window asks: the two dozen rows it showed as a
        // window of its own, so that the figures compare with earlier ones.
        panel_.resize(panel_.width(),
                      panel_.height() - memory_->height() + memory_->sizeHint().height());
        QCoreApplication::processEvents();
        OnBoardChanged([this] { followed_ = ThreadMs() - followStart_; });
        for (QWidget* part : memory_->findChildren<QWidget*>())
            part->installEventFilter(&paints_);

        SetAddress(kFirstByte);
        Click("3");
        Click("C");
        QPushButton* write = Key(panel_, "ЗП");
        for (int i = 0; i < board::kLastListingRow + 1 - 2 * kTimedWrites; ++i)
            write->click();
        QCoreApplication::processEvents();
        paints_.Take();
    }

    // One press timed, with the memory window open or closed.
    void Press(const char* caption, Times& times, bool open) {
        followed_ = 0;
        const double start = ThreadMs();
        Click(caption);
        times.press.push_back(ThreadMs() - start);
        if (!open) return;
        const double paint = paints_.Take();
        times.follow.push_back(followed_);
        times.paint.push_back(paint);
        times.sum.push_back(followed_ + paint);
    }

    // The four digits of an address, untimed.
    void Digits(int address) {
        static const char* const kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7",
                                              "8", "9", "A", "B", "C", "D", "E", "F"};
        for (int shift : {12, 8, 4, 0})
            Click(kDigits[(address >> shift) & 0xF]);
        paints_.Take();
    }

    void SetAddress(int address) {
        Digits(address);
        Click("УСТ.АД");
        paints_.Take();
    }

    void Close() {
        memory_->close();
        QCoreApplication::processEvents();
    }

private:
    // Clicks a key and lets the window finish what the press caused.
    void Click(const char* caption) {
        Key(panel_, caption)->click();
        QCoreApplication::processEvents();
    }

    template <typename F> void OnBoardChanged(F slot) {
        QObject::connect(&panel_, &FrontPanelWindow::boardChanged, &panel_, slot);
    }

    FrontPanelWindow panel_;
    board::ui::ProgramShell* shell_ = new board::ui::ProgramShell(&panel_); // the window owns it
    MemoryWindow* memory_ = nullptr;                                        // owned by the window
    PaintClock paints_;
    double followStart_ = 0;
    double followed_ = 0;
};

struct Scenario {
    const char* what;
    Times open, closed;
};

// "ЗП" after the bytes keyed in: each writes a cell in view and moves the
// mark of the next instruction by one; the last one fills the listing.
// "ПУСК" 200 times from 1000h over INR A: the mark moves by one cell, every
// few rows the view scrolls, the register cells change out of view; and 30
// times from 83C0h, where they change in view. "УСТ.АД" 40 times, to 1000h
// and 7000h in turn: the view moves by a whole page each time.
void Run(Bench& bench, bool open, Scenario& write, Scenario& step, Scenario& mirrors,
         Scenario& jump) {
    auto times = [open](Scenario& s) -> Times& { return open ? s.open : s.closed; };
    const int written = board::kLastListingRow + 1 - 2 * kTimedWrites;
    bench.SetAddress(kFirstByte + written + (open ? 0 : kTimedWrites));
    for (int i = 0; i < kTimedWrites; ++i)
        bench.Press("ЗП", times(write), open);
    bench.SetAddress(0x1000);
    for (int i = 0; i < 200; ++i)
        bench.Press("ПУСК", times(step), open);
    bench.SetAddress(0x83C0);
    for (int i = 0; i < 30; ++i)
        bench.Press("ПУСК", times(mirrors), open);
    for (int i = 0; i < 40; ++i) {
        bench.Digits(i % 2 == 0 ? 0x1000 : 0x7000);
        bench.Press("УСТ.АД", times(jump), open);
    }
}

void Print(const Scenario& s) {
    const Figures follow = Of(s.open.follow);
    const Figures paint = Of(s.open.paint);
    const Figures sum = Of(s.open.sum);
    std::printf("%s\n", s.what);
    for (const auto& [name, f] : {std::pair{"follow", follow}, {"paint", paint}, {"sum", sum}})
        std::printf("  %-6s %6.3f %6.3f %6.3f %6.3f\n", name, f.fastest, f.median, f.p90,
                    f.slowest);
    std::printf("  press  %6.3f open, %6.3f closed\n", Of(s.open.press).median,
                Of(s.closed.press).median);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    board::ui::SetUpProgramLook();
    Bench bench;
    Scenario write{"ЗП from 8470h on", {}, {}};
    Scenario step{"ПУСК from 1000h, view scrolls", {}, {}};
    Scenario mirrors{"ПУСК from 83C0h, register cells", {}, {}};
    Scenario jump{"УСТ.АД 1000h / 7000h, a new page", {}, {}};
    Run(bench, true, write, step, mirrors, jump);
    bench.Close();
    Run(bench, false, write, step, mirrors, jump);

    std::printf("thread processor time, ms: fastest, median, 90th percentile, slowest; "
                "listing of 32368 to 32768 rows\n");
    for (const Scenario* s : {&write, &step, &mirrors, &jump})
        Print(*s);
    return 0;
}
