/*
 * Turns Intel HEX text into a list of addressed bytes and back, and turns such a list into key
 * presses. The reader goes line by line: DecodeRecord checks that a line is well formed and leaves
 * its bytes in a reused buffer, then ReadIntelHex judges the record type, gathers the data and
 * puts it in address order. WriteIntelHex and PressesFor depend on ascending addresses to find
 * runs, so a list built elsewhere must keep that order too. Errors come back as values, and the
 * first one ends the work with no partial result.
 */
#include "files/intel_hex.h"

#include "files/text_lines.h"
#include "machine/registers.h"
#include "words/file_words.h"

#include <algorithm>
#include <bitset>
#include <optional>

namespace board::files {

namespace {

namespace says = words::file;

constexpr int kRecordData = 16; // data bytes in a full record the writer makes

enum RecordType : int {
    kData = 0x00,
    kEndOfFile = 0x01,
    kSegmentAddress = 0x02,
    kSegmentStart = 0x03,
    kLinearAddress = 0x04,
    kLinearStart = 0x05,
};

// Where the fields of a record stand in its line: ':' at column 1, then two
// digits a byte. Byte 0 is the length, 1 and 2 the address, 3 the type, the
// data from 4 on.
constexpr int kLengthColumn = 2;
constexpr int kTypeColumn = 8;
// Byte 0 stands at column 2, and byte 4, the first data byte, at column 10.
int ByteColumn(std::size_t byte) {
    return 2 + 2 * static_cast<int>(byte);
}

// One data record read: its line, its address and where its bytes lie in the
// reader's buffer.
struct DataRecord {
    int line = 0;
    int address = 0;
    // An index rather than a pointer, because the buffer may move as later records are added to
    // it.
    std::size_t first = 0;
    std::size_t count = 0;
};

// The bytes of one record line (without trailing spaces, not empty), or why
// it is not a well-formed record: syntax, length and checksum.
std::optional<FileError> DecodeRecord(int number, std::string_view line,
                                      std::vector<std::uint8_t>& bytes) {
    // front() needs a line with at least one character; ReadIntelHex skips blank lines before it
    // calls this.
    if (line.front() != ':') {
        return ErrorAt(number, 1, says::NoRecordMark(CharacterAt(line, 0)));
    }
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (HexValue(line[i]) < 0) {
            return ErrorAt(number, ColumnOf(line, i), says::NotHexDigit(CharacterAt(line, i)));
        }
    }
    const std::size_t digits = line.size() - 1;
    // The loop that pairs the digits reads line[i + 1], so an odd count has to be refused first.
    if (digits % 2 != 0) {
        return ErrorInLine(number, says::OddDigits(static_cast<int>(digits)));
    }
    bytes.clear();
    for (std::size_t i = 1; i < line.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(HexValue(line[i]) * 16 + HexValue(line[i + 1])));
    // Length, two address bytes, type and checksum make five bytes, the shortest record. Past this
    // check bytes[0] to bytes[3] exist, for this function and for the caller; a lone ':' stops
    // here with no bytes at all.
    if (bytes.size() < 5) {
        return ErrorInLine(number, says::RecordTooShort(static_cast<int>(bytes.size())));
    }
    const int length = bytes[0];
    const int data = static_cast<int>(bytes.size()) - 5;
    // Once these agree, the caller can use the length field as the count of bytes from index 4 on
    // without running into the checksum.
    if (data != length) {
        return ErrorAt(number, kLengthColumn, says::LengthDiffers(length, data));
    }
    int sum = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
        sum += bytes[i];
    // The checksum is what brings the low byte of the sum to 0. For :00000001FF the sum is 1, and
    // 256 - 1 gives 255, or FFh. The outer modulo matters when the sum is a multiple of 256: it
    // turns 256 into 0.
    const int expected = (256 - sum % 256) % 256;
    if (bytes.back() != expected) {
        return ErrorAt(number, ByteColumn(bytes.size() - 1),
                       says::ChecksumWrong(bytes.back(), expected));
    }
    return std::nullopt;
}

// The letter of the register whose mirror cell this is; 0 for none.
char MirrorOf(int cell) {
    for (const RegisterFacts& r : kRegisters)
        if (r.mirrorCell == cell) return r.name;
    return 0;
}

void AppendHexByte(std::string& text, int value) {
    AppendHex(text, static_cast<unsigned>(value), 2);
}

// The sum is taken over the same bytes that are printed, so the count must fit in one byte and the
// address in two. `data` may be null when `count` is 0, as for the end-of-file record, because the
// loop then never reads it.
void AppendRecord(std::string& text, int address, int type, const std::uint8_t* data, int count) {
    int sum = count + (address >> 8) + (address & 0xFF) + type;
    text += ':';
    AppendHexByte(text, count);
    AppendHexByte(text, address >> 8);
    AppendHexByte(text, address & 0xFF);
    AppendHexByte(text, type);
    for (int i = 0; i < count; ++i) {
        AppendHexByte(text, data[i]);
        sum += data[i];
    }
    AppendHexByte(text, (256 - sum % 256) % 256);
    text += '\n';
}

} // namespace

OrError<Program> ReadIntelHex(std::string_view text) {
    if (auto refusal = RefusalOfLength(text)) return *refusal;
    text = WithoutByteOrderMark(text);

    std::vector<std::uint8_t> bytes;  // of the record being read
    std::vector<std::uint8_t> values; // every data byte, in the order of the file
    std::vector<DataRecord> records;
    // One bit for each 16-bit address, so an overlap is noticed without searching the records for
    // every byte.
    std::bitset<0x10000> written;
    int endOfFileLine = 0;
    bool anyRecord = false;
    LineCursor lines(text);
    while (lines.Next()) {
        const int number = lines.Number();
        const std::string_view line = TrimEnd(lines.Line());
        if (line.empty()) continue;
        if (endOfFileLine != 0) {
            return ErrorAt(number, 1, says::TextAfterEnd(endOfFileLine));
        }
        anyRecord = true;
        if (auto refusal = DecodeRecord(number, line, bytes)) return *refusal;

        const int length = bytes[0];
        const int address = bytes[1] * 256 + bytes[2];
        const int type = bytes[3];
        const std::uint8_t* data = bytes.data() + 4;
        switch (type) {
        case kData: {
            for (int i = 0; i < length; ++i) {
                const int at = address + i;
                const int column = ByteColumn(4 + static_cast<std::size_t>(i));
                // This must come before the bitset is used: two bytes at FFFFh bring `at` to
                // 10000h, one past the last bit, where test() would throw.
                if (!MemoryCells::HasCell(at)) {
                    return ErrorAt(number, column, says::NoCellForByte(at));
                }
                if (written.test(static_cast<std::size_t>(at))) {
                    // Addresses within one record only rise, so a set bit comes from an earlier
                    // record, which is already in the list. The search therefore finds one, and
                    // its result is used without a comparison with end().
                    const auto earlier =
                        std::find_if(records.begin(), records.end(), [&](const DataRecord& r) {
                            return at >= r.address && at < r.address + static_cast<int>(r.count);
                        });
                    return ErrorAt(number, column, says::AddressTwice(at, earlier->line));
                }
                written.set(static_cast<std::size_t>(at));
            }
            // Pushed before the bytes are appended, while values.size() is still the index of this
            // record's first byte. A data record of length 0 is accepted and adds no bytes.
            records.push_back({number, address, values.size(), static_cast<std::size_t>(length)});
            values.insert(values.end(), data, data + length);
            break;
        }
        case kEndOfFile:
            if (length != 0) {
                return ErrorAt(number, kLengthColumn, says::EndWithData(length));
            }
            endOfFileLine = number;
            break;
        case kSegmentAddress:
        case kLinearAddress: {
            if (length != 2) {
                return ErrorAt(number, kLengthColumn, says::AddressRecordLength(type, length));
            }
            const int value = data[0] * 256 + data[1];
            // A base of zero leaves the 16-bit addresses as they are, so the record needs no state
            // kept for later ones.
            if (value != 0) {
                return ErrorAt(number, ByteColumn(4), says::AddressBeyondBoard(type, value));
            }
            break;
        }
        case kSegmentStart:
        case kLinearStart:
            // The start address means nothing to the board: it starts where
            // "УСТ.АД" sets it. The record is checked and left unused.
            if (length != 4) {
                return ErrorAt(number, kLengthColumn, says::StartRecordLength(type, length));
            }
            break;
        default: return ErrorAt(number, kTypeColumn, says::UnknownRecordType(type));
        }
    }
    // The order of these checks picks the message: a text of blank lines lacks an end record too,
    // but is reported as having no records.
    if (!anyRecord) return ErrorOfText(says::NoRecords());
    if (endOfFileLine == 0) return ErrorInLine(lines.Number(), says::NoEndRecord());
    if (values.empty()) return ErrorOfText(says::NoProgramBytes());

    Program program;
    program.bytes.reserve(values.size());
    for (const DataRecord& r : records) {
        for (std::size_t i = 0; i < r.count; ++i)
            program.bytes.push_back({r.address + static_cast<int>(i), values[r.first + i]});
    }
    const auto byAddress = [](const ProgramByte& a, const ProgramByte& b) {
        return a.address < b.address;
    };
    // Records may stand in any order in the file. No two bytes share an address by now, so the
    // sorted order is fully determined and an unstable sort will do.
    if (!std::is_sorted(program.bytes.begin(), program.bytes.end(), byAddress))
        std::sort(program.bytes.begin(), program.bytes.end(), byAddress);
    return program;
}

OrError<Program> KeyedProgram(const MachineState& m) {
    Program program;
    // Walking the cells upward gives the ascending order that Program requires, with no sort.
    for (int cell = MemoryCells::kFirst; cell <= MemoryCells::kLast; ++cell) {
        if (!m.Memory.Keyed(cell)) continue;
        const int value = m.Memory.Read(cell);
        // Checked before the cast below, which would keep just the low byte and turn 256 into 0.
        if (value < 0 || value > 0xFF) {
            return ErrorOfText(says::CellNotByte(cell, value, MirrorOf(cell)));
        }
        program.bytes.push_back({cell, static_cast<std::uint8_t>(value)});
    }
    return program;
}

OrError<std::string> WriteIntelHex(const Program& program) {
    if (program.bytes.empty()) return ErrorOfText(says::NothingToSave());
    std::string text;
    // ":10AAAA00" + 32 digits + checksum + LF is 44 characters a full record.
    text.reserve(static_cast<std::size_t>(program.ByteCount()) / kRecordData * 44 + 64);
    std::uint8_t data[kRecordData];
    int count = 0;
    int start = 0;
    int previous = 0;
    for (const ProgramByte& b : program.bytes) {
        // Each pass leaves `count` at 1 or more, so `count > 0` means that `previous` holds a real
        // address. A repeated or falling address is refused, and the text built so far is dropped.
        if (!MemoryCells::HasCell(b.address) || (count > 0 && b.address <= previous)) {
            return ErrorOfText(says::AddressOutOfOrder(b.address));
        }
        // A full buffer or a gap in the addresses closes the record. Seventeen bytes from 0800h
        // give a record of 16 at 0800h and one of 1 at 0810h.
        if (count == kRecordData || (count > 0 && b.address != previous + 1)) {
            AppendRecord(text, start, kData, data, count);
            count = 0;
        }
        if (count == 0) start = b.address;
        data[count++] = b.value;
        previous = b.address;
    }
    // The loop writes a record only when another byte is waiting, so the last one is still in the
    // buffer. The program is not empty, so it holds at least one byte.
    AppendRecord(text, start, kData, data, count);
    AppendRecord(text, 0, kEndOfFile, nullptr, 0);
    return text;
}

OrError<std::string> WriteIntelHex(const MachineState& m) {
    OrError<Program> program = KeyedProgram(m);
    if (const FileError* error = std::get_if<FileError>(&program)) return *error;
    return WriteIntelHex(std::get<Program>(program));
}

std::vector<Press> PressesFor(const Program& program, int rowsLeft) {
    std::vector<Press> presses;
    if (program.bytes.empty()) return presses;
    // Five presses a run, three a byte, five to finish.
    presses.reserve(program.bytes.size() * 3 + 16);
    // No cell has the address -1, so the first byte always gets its address keyed.
    int next = -1;
    for (const ProgramByte& b : program.bytes) {
        // Tested before a byte, not after it, so a program that ends just as the listing fills
        // gets no needless reset.
        if (rowsLeft <= 0) {
            // The listing is full: "СБРОС" starts it again, and the address
            // must be set again after it.
            presses.push_back(Press::Of(Key::Reset));
            rowsLeft = kListingRows;
            next = -1;
        }
        if (b.address != next) AppendAddressPresses(presses, b.address);
        AppendBytePresses(presses, b.value);
        --rowsLeft;
        next = b.address + 1;
    }
    AppendAddressPresses(presses, program.StartAddress());
    return presses;
}

int ResetsFor(int byteCount, int rowsLeft) {
    // A negative `rowsLeft` counts as 0, as it does in PressesFor, and the division rounds up.
    // With no rows left, one byte takes 1 reset and kListingRows + 1 bytes take 2; with one row
    // left, one byte takes none.
    const int rest = byteCount - std::max(rowsLeft, 0);
    return rest <= 0 ? 0 : (rest + kListingRows - 1) / kListingRows;
}

} // namespace board::files
