/*
 * Stores change records in blocks of fixed size and names each by a serial that stays the same
 * while older records go. Live serials run from base_ up to, but not including, end_, and base_ is
 * the serial of the first slot of the first block. Push adds at the end, TruncateTo cuts there,
 * and DropBefore frees blocks at the front; one freed block is kept for the next Push.
 */
#include "history/change_arena.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace board {

namespace {
constexpr std::size_t Slot(uint64_t offset) {
    return static_cast<std::size_t>(offset % ChangeArena::kBlockRecords);
}
constexpr std::size_t BlockOf(uint64_t offset) {
    return static_cast<std::size_t>(offset / ChangeArena::kBlockRecords);
}
} // namespace

void ChangeArena::Push(const Change& change) {
    Push(&change, 1);
}

void ChangeArena::Push(const Change* first, std::size_t count) {
    while (count > 0) {
        const uint64_t offset = end_ - base_;
        // True when the held blocks are full, or when there are none.
        if (BlockOf(offset) == blocks_.size()) {
            blocks_.push_back(spare_ ? std::move(spare_)
                                     : std::make_unique_for_overwrite<Change[]>(kBlockRecords));
        }
        // A run longer than the room left in the block is split, and the loop goes on in the next
        // one.
        const std::size_t n = std::min(count, kBlockRecords - Slot(offset));
        std::copy_n(first, n, &blocks_[BlockOf(offset)][Slot(offset)]);
        first += n;
        count -= n;
        end_ += n;
    }
}

const Change& ChangeArena::At(uint64_t serial) const {
    if (serial < base_ || serial >= end_) throw std::out_of_range("no such change record");
    const uint64_t offset = serial - base_;
    return blocks_[BlockOf(offset)][Slot(offset)];
}

void ChangeArena::DropBefore(uint64_t serial) {
    if (serial > end_) serial = end_;
    std::size_t whole = 0;
    // Only blocks wholly before the serial go, so some older records may stay readable; this keeps
    // base_ on a block's first slot.
    while (whole < blocks_.size() && base_ + (whole + 1) * kBlockRecords <= serial)
        ++whole;
    if (whole == 0) return;
    Recycle(std::move(blocks_.front()));
    blocks_.erase(blocks_.begin(), blocks_.begin() + static_cast<std::ptrdiff_t>(whole));
    base_ += whole * kBlockRecords;
}

void ChangeArena::TruncateTo(uint64_t serial) {
    if (serial < base_ || serial > end_) throw std::out_of_range("no such change record");
    end_ = serial;
    // Rounds up: no records need 0 blocks, 1 to kBlockRecords need 1, and one more needs 2.
    const std::size_t needed = BlockOf(end_ - base_ + kBlockRecords - 1);
    if (blocks_.size() > needed) {
        Recycle(std::move(blocks_.back()));
        blocks_.resize(needed);
    }
}

void ChangeArena::Clear() {
    if (!blocks_.empty()) Recycle(std::move(blocks_.front()));
    blocks_.clear();
    // Serials start again from 0, so those handed out before no longer name their records.
    base_ = end_ = 0;
}

std::size_t ChangeArena::Bytes() const {
    const std::size_t held = blocks_.size() + (spare_ ? 1 : 0);
    return held * kBlockRecords * sizeof(Change) + blocks_.capacity() * sizeof(Block);
}

void ChangeArena::Recycle(Block block) {
    if (!spare_) spare_ = std::move(block);
}

} // namespace board
