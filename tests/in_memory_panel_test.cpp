// The in-memory front panel the other tests read the board through (the
// listing's row-setting rule, the count of bad requests, comparison), and the
// guards of the record and the captions that stay on in every build.
#include "board_driver.h"

#include "machine/hex_text.h"
#include "machine/in_memory_panel.h"
#include "machine/machine_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace {

using board::InMemoryPanel;

TEST(InMemoryPanel, RowsAreReplacedOrAppendedButNeverSetFurtherOut) {
    InMemoryPanel panel;
    panel.SetRow(0, "first");
    panel.SetRow(1, "second");
    panel.SetRow(0, "again");
    EXPECT_EQ(panel.RowCount(), 2);
    EXPECT_EQ(panel.Row(0), "again");
    EXPECT_EQ(panel.Row(1), "second");
    EXPECT_EQ(panel.BadRequests(), 0);

    panel.SetRow(3, "too far");
    EXPECT_EQ(panel.RowCount(), 2);
    EXPECT_EQ(panel.BadRequests(), 1);
    panel.SetRow(-1, "before the first");
    EXPECT_EQ(panel.BadRequests(), 2);
    EXPECT_EQ(panel.Row(2), "");
    EXPECT_EQ(panel.BadRequests(), 3);
}

TEST(InMemoryPanel, OnlyPictures1To8Exist) {
    InMemoryPanel panel;
    for (int i = 1; i <= 8; ++i) {
        EXPECT_TRUE(panel.PictureVisible(i));
    }
    EXPECT_EQ(panel.BadRequests(), 0);
    panel.SetPictureVisible(0, false);
    panel.SetPictureVisible(9, false);
    EXPECT_EQ(panel.BadRequests(), 2);
}

// Refusal checks compare a panel with its copy taken before the press; the
// panel offers == for that, as the machine state does.
TEST(InMemoryPanel, ComparesWithEquals) {
    const auto compare = [](const auto& a, const auto& b) -> std::optional<bool> {
        if constexpr (requires { a == b; }) {
            return a == b;
        } else {
            return std::nullopt;
        }
    };
    InMemoryPanel a;
    InMemoryPanel b;
    ASSERT_TRUE(compare(a, b).has_value()) << "InMemoryPanel has no usable operator==";
    EXPECT_TRUE(*compare(a, b));
    b.SetSwitch(boardtest::SwitchOf(3), 1);
    EXPECT_FALSE(*compare(a, b));
}

// A cell index outside 1 to 64000 is a fault of the caller: it throws in
// every build instead of reading or writing a neighbouring cell.
TEST(Guards, MemoryHasCellsOneTo64000Only) {
    auto m = std::make_unique<board::MachineState>();
    for (int index : {0, -1, 64001, 65535, 100000}) {
        SCOPED_TRACE(index);
        EXPECT_THROW(m->Memory.Read(index), std::out_of_range);
        EXPECT_THROW(m->Memory.Write(index, 1), std::out_of_range);
    }
    m->Memory.Write(1, 7);
    m->Memory.Write(64000, 9);
    EXPECT_EQ(m->Memory.Read(1), 7);
    EXPECT_EQ(m->Memory.Read(64000), 9);
}

TEST(Guards, ADisplayDigitIsZeroToFifteen) {
    EXPECT_EQ(board::HexDigitText(0), "0");
    EXPECT_EQ(board::HexDigitText(15), "F");
    for (int digit : {16, 17, 31, -1}) {
        EXPECT_THROW(board::HexDigitText(digit), std::out_of_range) << digit;
    }
}

} // namespace
