// A front panel held in plain memory: the surface the tests drive and read,
// and the one any headless use of the board runs against. It starts as the
// window is laid out: every caption "0", every LED picture visible (all LEDs
// dark), every switch off, an empty listing.
#pragma once

#include "machine/restorable_panel.h"

#include <array>
#include <string>
#include <vector>

namespace board {

class InMemoryPanel final : public RestorablePanel {
public:
    InMemoryPanel();

    std::string_view Caption(Label label) const override;
    void SetCaption(Label label, std::string_view text) override;

    void SetPictureVisible(int index, bool visible) override;
    // What the board showed: the picture's visibility, the listing's rows.
    bool PictureVisible(int index) const override;

    int SwitchValue(Switch sw) const override;
    void SetSwitch(Switch sw, int value) override;

    void SetRow(int row, std::string_view text) override;
    int RowCount() const override;
    std::string_view Row(int row) const;
    std::string RowText(int row) const override;
    void TruncateRows(int count) override;

    // Requests the surface refused: a picture index outside 1 to 8, a row
    // beyond one past the end, a row read that does not exist. The board never
    // makes one; tests check that it stays 0.
    int BadRequests() const { return bad_requests_; }

    // Two panels are equal when they show the same: captions, pictures,
    // switches, listing rows and the count of refused requests.
    bool operator==(const InMemoryPanel& other) const;

private:
    std::array<std::string, kLabelCount> captions_;
    std::array<bool, kLastLedPicture> pictures_{};
    std::array<int, kSwitchCount> switches_{};
    std::vector<std::string> rows_;
    mutable int bad_requests_ = 0;
};

} // namespace board
