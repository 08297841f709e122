// Where a press history keeps what its steps changed: one run of fixed
// 12-byte records numbered by a running serial, held in blocks of 2048 records
// (24 KB). A step is a range of serials. Dropping the oldest steps frees whole
// blocks, and adding records allocates only when a block fills; one freed
// block is kept for that, so a history that has reached its limit allocates
// nothing. press_history.cpp says what the three words of a record mean.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace board {

struct Change {
    uint32_t what = 0; // kind, flags and index
    uint32_t before = 0;
    uint32_t after = 0;
};

class ChangeArena {
public:
    static constexpr std::size_t kBlockRecords = 2048;

    // The serial the next record gets.
    uint64_t End() const { return end_; }

    void Push(const Change& change);
    void Push(const Change* first, std::size_t count);
    // serial lies from the first kept block to End() - 1.
    const Change& At(uint64_t serial) const;

    // Frees the blocks that hold only records before serial.
    void DropBefore(uint64_t serial);
    // Forgets the records from serial on; serial lies from the first kept
    // block to End().
    void TruncateTo(uint64_t serial);
    void Clear();

    // Memory held by the blocks and their index.
    std::size_t Bytes() const;

private:
    using Block = std::unique_ptr<Change[]>;

    void Recycle(Block block);

    std::vector<Block> blocks_; // blocks_[0][0] holds serial base_
    Block spare_;
    uint64_t base_ = 0; // a multiple of kBlockRecords
    uint64_t end_ = 0;
};

} // namespace board
