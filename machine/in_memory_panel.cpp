#include "machine/in_memory_panel.h"

namespace board {

namespace {
std::size_t At(Label label) {
    return static_cast<std::size_t>(label);
}
std::size_t At(Switch sw) {
    return static_cast<std::size_t>(sw);
}
bool IsLedPicture(int index) {
    return index >= kFirstLedPicture && index <= kLastLedPicture;
}
} // namespace

InMemoryPanel::InMemoryPanel() {
    captions_.fill("0");
    pictures_.fill(true);
}

std::string_view InMemoryPanel::Caption(Label label) const {
    return captions_[At(label)];
}

void InMemoryPanel::SetCaption(Label label, std::string_view text) {
    captions_[At(label)].assign(text);
}

bool InMemoryPanel::PictureVisible(int index) const {
    if (!IsLedPicture(index)) {
        ++bad_requests_;
        return false;
    }
    return pictures_[static_cast<std::size_t>(index - kFirstLedPicture)];
}

void InMemoryPanel::SetPictureVisible(int index, bool visible) {
    if (!IsLedPicture(index)) {
        ++bad_requests_;
        return;
    }
    pictures_[static_cast<std::size_t>(index - kFirstLedPicture)] = visible;
}

int InMemoryPanel::SwitchValue(Switch sw) const {
    return switches_[At(sw)];
}

void InMemoryPanel::SetSwitch(Switch sw, int value) {
    switches_[At(sw)] = value != 0 ? 1 : 0;
}

int InMemoryPanel::RowCount() const {
    return static_cast<int>(rows_.size());
}

std::string_view InMemoryPanel::Row(int row) const {
    if (row < 0 || row >= RowCount()) {
        ++bad_requests_;
        return {};
    }
    return rows_[static_cast<std::size_t>(row)];
}

std::string InMemoryPanel::RowText(int row) const {
    return std::string(Row(row));
}

void InMemoryPanel::TruncateRows(int count) {
    if (count < 0 || count > RowCount()) {
        ++bad_requests_;
        return;
    }
    rows_.resize(static_cast<std::size_t>(count));
}

void InMemoryPanel::SetRow(int row, std::string_view text) {
    if (row >= 0 && row < RowCount()) {
        rows_[static_cast<std::size_t>(row)].assign(text);
    } else if (row == RowCount()) {
        rows_.emplace_back(text);
    } else {
        ++bad_requests_;
    }
}

bool InMemoryPanel::operator==(const InMemoryPanel& other) const {
    return captions_ == other.captions_ && pictures_ == other.pictures_ &&
           switches_ == other.switches_ && rows_ == other.rows_ &&
           bad_requests_ == other.bad_requests_;
}

} // namespace board
