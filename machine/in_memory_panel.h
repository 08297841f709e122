// The front-panel surface over a panel value (panel_state.h): the one the
// program runs on, and the one the tests drive and read. It starts as the
// window is laid out: every caption "0", every LED picture visible (all LEDs
// dark), every switch off, an empty listing.
//
// It holds the surface's rules: a label, switch or picture that does not
// exist, a row set beyond one past the end and a row read that does not
// exist are refused and counted as bad requests. The board never makes one; tests check that the
// count stays 0.
#pragma once

#include "machine/front_panel.h"
#include "machine/panel_state.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace board {

class InMemoryPanel final : public FrontPanel {
public:
    InMemoryPanel() = default;
    explicit InMemoryPanel(PanelState state) : state_(std::move(state)) {}

    // The panel as a value.
    const PanelState& State() const { return state_; }
    PanelState& State() { return state_; }

    std::string_view Caption(Label label) const override;
    void SetCaption(Label label, std::string_view text) override;

    void SetPictureVisible(int index, bool visible) override;
    bool PictureVisible(int index) const;

    int SwitchValue(Switch sw) const override;
    // The student's side of a switch: check (1) or clear (0) its box.
    void SetSwitch(Switch sw, int value);

    void SetRow(int row, std::string_view text) override;
    int RowCount() const { return state_.RowCount(); }
    std::string_view Row(int row) const;

    int BadRequests() const { return bad_requests_; }

    // The captions written since MarkCaptions, a bit for each label, and what
    // each held before its first write since then. The press history learns
    // from them which captions a press changed, without copying all seventeen
    // before every press. Not part of the panel's value.
    void MarkCaptions() { captionsWritten_ = 0; }
    uint32_t CaptionsWritten() const { return captionsWritten_; }
    const std::string& CaptionBefore(Label label) const {
        return captionsBefore_[static_cast<std::size_t>(label)];
    }

    // Two panels are equal when they show the same and refused as many
    // requests.
    bool operator==(const InMemoryPanel& other) const {
        return state_ == other.state_ && bad_requests_ == other.bad_requests_;
    }

private:
    PanelState state_;
    mutable int bad_requests_ = 0;
    uint32_t captionsWritten_ = 0;
    std::array<std::string, kLabelCount> captionsBefore_;
};

} // namespace board
