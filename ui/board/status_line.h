// The line under the board that says why a press was refused, or why a step
// did nothing. It has one fixed place and height in the scaled layout: a
// message never moves or resizes anything. A message too long for its two
// lines is shortened with "…"; the whole text stays in its tooltip, its
// accessible description and its accessible name.
//
// It also carries the sentence each press says to screen readers: Announce
// tells it, and a screen reader's view of the line (ui/access/) speaks it
// without moving the focus.
#pragma once

#include "ui/board/control_table.h"
#include "ui/board/refusal_text.h"

#include <QLabel>

namespace board::ui {

class StatusLine final : public QLabel {
    Q_OBJECT

public:
    explicit StatusLine(QWidget* parent);

    // Shows a report, in the colours of its tone; a quiet one clears the line.
    void Show(const Report& report);
    const Report& Shown() const { return report_; }
    // True when the line shows less than the whole text.
    bool Shortened() const { return text() != report_.text; }

    // Font and margins for the board's scale; the place is set by the owner.
    void SetScale(double scale);

    // The count of steps since "УСТ.АД", at the line's right end: beside
    // the board, never on it; none before the first step.
    void ShowSteps(int steps);

    // Says a sentence to screen readers, even the same as the last one; an
    // empty one says nothing. What it said last, and how many it has said.
    void Announce(const QString& sentence);
    const QString& Said() const { return said_; }
    int SaidCount() const { return saidCount_; }

signals:
    void announced(const QString& sentence);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Place();
    void Fit();

    Report report_;
    QLabel* steps_;
    double scale_ = 1;
    QString said_;
    int saidCount_ = 0;
};

// The face and size of the status line's text at scale 1.
inline constexpr FontSize kStatusFont{10.5, false};

} // namespace board::ui
