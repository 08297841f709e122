/*
 * Checks the index of a panel request before it reaches state_, whose arrays are indexed
 * unchecked. A request that fails adds one to bad_requests_ and leaves the panel value as it was;
 * a read then returns an empty view, false or 0.
 */
#include "machine/in_memory_panel.h"

namespace board {

namespace {
bool IsLedPicture(int index) {
    return index >= kFirstLedPicture && index <= kLastLedPicture;
}
// Label values run from 0 to 16 without gaps, whatever their names say: Label26 is 16.
bool IsLabel(Label label) {
    return static_cast<int>(label) < kLabelCount;
}
bool IsSwitch(Switch sw) {
    return static_cast<int>(sw) < kSwitchCount;
}
} // namespace

std::string_view InMemoryPanel::Caption(Label label) const {
    if (!IsLabel(label)) {
        ++bad_requests_;
        return {};
    }
    return state_.Caption(label);
}

void InMemoryPanel::SetCaption(Label label, std::string_view text) {
    if (!IsLabel(label)) {
        ++bad_requests_;
        return;
    }
    const auto index = static_cast<std::size_t>(label);
    std::string& caption = state_.captions[index];
    const uint32_t bit = uint32_t{1} << index;
    // Only the first write since MarkCaptions saves the old text, before the assign below replaces
    // it: after "0", "5", "7" the saved text is still "0".
    if ((captionsWritten_ & bit) == 0) {
        captionsWritten_ |= bit;
        captionsBefore_[index] = caption;
    }
    caption.assign(text);
}

bool InMemoryPanel::PictureVisible(int index) const {
    if (!IsLedPicture(index)) {
        ++bad_requests_;
        return false;
    }
    return state_.PictureVisible(index);
}

void InMemoryPanel::SetPictureVisible(int index, bool visible) {
    if (!IsLedPicture(index)) {
        ++bad_requests_;
        return;
    }
    state_.pictures[static_cast<std::size_t>(index - kFirstLedPicture)] = visible;
}

int InMemoryPanel::SwitchValue(Switch sw) const {
    if (!IsSwitch(sw)) {
        ++bad_requests_;
        return 0;
    }
    return state_.SwitchValue(sw);
}

void InMemoryPanel::SetSwitch(Switch sw, int value) {
    if (!IsSwitch(sw)) {
        ++bad_requests_;
        return;
    }
    state_.switches[static_cast<std::size_t>(sw)] = value != 0 ? 1 : 0;
}

std::string_view InMemoryPanel::Row(int row) const {
    if (row < 0 || row >= RowCount()) {
        ++bad_requests_;
        return {};
    }
    return state_.rows[static_cast<std::size_t>(row)];
}

void InMemoryPanel::SetRow(int row, std::string_view text) {
    if (row >= 0 && row < RowCount()) {
        state_.rows[static_cast<std::size_t>(row)].assign(text);
    } else if (row == RowCount()) {
        // With 3 rows listed, row 3 is appended here and row 4 is refused. Growth may move the
        // strings, so a view from Row must not be kept across it.
        state_.rows.emplace_back(text);
    } else {
        ++bad_requests_;
    }
}

} // namespace board
