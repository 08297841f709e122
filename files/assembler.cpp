/*
 * Turns 8080 assembly text into the bytes and start address of a program for the board, with a
 * listing and with faults given by line and column. The accepted instructions are derived from the
 * board's own opcode table, and the instruction lengths come from there too. Assembler::Run fixes
 * the order of work: read every line into a Statement, define the names, place statements at
 * addresses, evaluate the EQUs, emit bytes. Each stage relies on what the earlier ones stored in
 * the Statements and Symbols. Faults are collected rather than ending the run at the first one,
 * and a single fault leaves the program empty.
 */
#include "files/assembler.h"

#include "cpu/instruction_set.h"
#include "cpu/opcode_length.h"
#include "files/file_kinds.h"
#include "files/text_lines.h"
#include "machine/machine_state.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <unordered_map>

namespace board::source {

namespace {

using enum SourceProblem;

// Cells are numbered 1 to 64000, so ORG, jumps and END all refuse address 0. That leaves 0 free to
// mean "no start given" in the program.
constexpr int kFirstCell = MemoryCells::kFirst;
constexpr int kLastCell = MemoryCells::kLast;

// ---- the board's instructions, read backwards from its table ----------------

// One opcode as the assembler matches it: "MOV B,C" is the word MOV with the
// registers B and C; "MVI A" the word MVI, the register A and a byte.
struct Form {
    std::uint8_t opcode = 0;
    std::string word;                       // upper case
    std::array<std::string, 2> registers{}; // upper case
    // Tells how many entries of registers are in use; the others stay empty. RET has 0, INR B has
    // 1, MOV B,C has 2.
    int registerCount = 0;
    int length = 1; // 2: a byte follows, 3: a 16-bit value
    // Set for jumps, calls and returns. Among the three-byte forms it narrows the operand to the
    // address of a cell, where LXI takes any 16-bit value.
    bool control = false;
    bool executes = true;

    // Counts what stands between the commas: MVI A has one register and length 2, so 2 operands;
    // JMP has no register and length 3, so 1. A 16-bit value is one operand although it fills two
    // bytes.
    int OperandCount() const { return registerCount + (length > 1 ? 1 : 0); }
};

// byWord leads from a mnemonic to all its forms. It holds positions and not pointers, because
// forms grows while the table is built and may move its elements.
struct FormTable {
    std::vector<Form> forms;
    std::unordered_map<std::string, std::vector<std::size_t>> byWord;
};

// Built on the first call and never changed afterwards, so Statement::form can point into it for
// as long as the program runs.
const FormTable& Forms() {
    static const FormTable table = [] {
        FormTable t;
        for (int opcode = 0; opcode < 256; ++opcode) {
            const Instruction instruction = InstructionOf(static_cast<int16_t>(opcode));
            if (instruction.mnemonic.empty()) continue;
            Form form;
            form.opcode = static_cast<std::uint8_t>(opcode);
            const std::string_view name = instruction.mnemonic;
            // "MOV B,C" is cut at the blank and then at the comma into MOV, B and C. "JMP" has no
            // blank: space is npos, substr takes the whole name and the registers stay empty.
            const std::size_t space = name.find(' ');
            form.word = std::string(name.substr(0, space));
            if (space != std::string_view::npos) {
                std::string_view rest = name.substr(space + 1);
                while (!rest.empty() && form.registerCount < 2) {
                    const std::size_t comma = rest.find(',');
                    form.registers[static_cast<std::size_t>(form.registerCount++)] =
                        std::string(rest.substr(0, comma));
                    rest = comma == std::string_view::npos ? std::string_view{}
                                                           : rest.substr(comma + 1);
                }
            }
            form.length = Module9::OpcodeLength(static_cast<int16_t>(opcode));
            form.control = instruction.handler == Handler::Control;
            form.executes = instruction.handler != Handler::None;
            // size() is the position the form is about to get, so this line must come before the
            // push; it also reads form.word before the form is moved away.
            t.byWord[form.word].push_back(t.forms.size());
            t.forms.push_back(std::move(form));
        }
        return t;
    }();
    return table;
}

// The 8080's mnemonics that the board's table lacks: a source naming one is
// told the board has no such instruction, not that the word is unknown.
constexpr std::array<std::string_view, 56> kOther8080Words = {
    "NOP",  "HLT", "STA", "LDA", "SHLD", "LHLD", "LDAX", "STAX", "XCHG", "XTHL", "SPHL", "PCHL",
    "PUSH", "POP", "DAD", "CMP", "CPI",  "ADC",  "ACI",  "SBB",  "SBI",  "RLC",  "RRC",  "RAL",
    "RAR",  "DAA", "CMA", "STC", "CMC",  "EI",   "DI",   "RST",  "JC",   "JNC",  "JP",   "JM",
    "JPE",  "JPO", "CC",  "CNC", "CP",   "CM",   "CPE",  "CPO",  "CNZ",  "RC",   "RNC",  "RP",
    "RM",   "RPE", "RPO", "RNZ", "RIM",  "SIM",  "IN8",  "OUT8"};

// The 8080's register names: the board has A to L (and M only in ADD M,
// SUB M and ORA M); SP and PSW it lacks.
constexpr std::array<std::string_view, 10> kRegisterNames = {"A", "B", "C", "D",  "E",
                                                             "H", "L", "M", "SP", "PSW"};

enum class Directive : std::uint8_t { None, Org, Db, Dw, Ds, Equ, End };

struct DirectiveName {
    std::string_view word;
    Directive directive;
};
constexpr std::array<DirectiveName, 6> kDirectives = {{{"ORG", Directive::Org},
                                                       {"DB", Directive::Db},
                                                       {"DW", Directive::Dw},
                                                       {"DS", Directive::Ds},
                                                       {"EQU", Directive::Equ},
                                                       {"END", Directive::End}}};

// Changes only a to z, independent of any locale. Mnemonics, registers and names are all compared
// in this form, so Loop and LOOP are one name.
std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

Directive DirectiveOf(std::string_view upper) {
    for (const DirectiveName& d : kDirectives)
        if (d.word == upper) return d.directive;
    return Directive::None;
}

bool IsOther8080Word(std::string_view upper) {
    return std::find(kOther8080Words.begin(), kOther8080Words.end(), upper) !=
           kOther8080Words.end();
}

bool IsRegisterName(std::string_view upper) {
    return std::find(kRegisterNames.begin(), kRegisterNames.end(), upper) != kRegisterNames.end();
}

// Expects upper case, as the tables hold nothing else. The 8080 words the board lacks are reserved
// too, so a label called NOP is refused just like one called B or DB.
bool IsReserved(std::string_view upper) {
    return IsRegisterName(upper) || DirectiveOf(upper) != Directive::None ||
           Forms().byWord.contains(std::string(upper)) || IsOther8080Word(upper);
}

// ---- the words of a line ------------------------------------------------------

enum class TokenKind : std::uint8_t { Name, Number, Quote, Dollar, Comma, Plus, Minus, Colon };

// text is a view into the source, so a token lives no longer than the source does. The offset
// counts from the start of the whole line, leading blanks included, because the column of a fault
// is worked out from it.
struct Token {
    TokenKind kind;
    std::string_view text; // as written; a quote with its quotes
    std::size_t at = 0;    // byte offset in the line
};

// Digits are missing on purpose: the first character decides the kind of token. 0FFh becomes a
// Number but FFh a Name, which is why a hexadecimal value has to begin with a digit.
bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '?' || c == '@' ||
           c == '.';
}
bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Where a comment begins: the first ';' outside quotes.
std::size_t CommentStart(std::string_view line) {
    // Holds the mark that opened the quote, or 0 outside quotes. Only the same mark closes it: in
    // "it's; so" the semicolon stands between double quotes and starts no comment.
    char quote = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quote != 0) {
            if (c == quote) quote = 0; // a doubled quote reopens at once: the same
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            return i;
        }
    }
    return line.size();
}

// ---- the assembler -------------------------------------------------------------

struct Operand {
    std::size_t first = 0; // token range [first, last)
    std::size_t last = 0;
};

// One is made for every line, blank ones included. Reading fills the tokens, form and operands,
// placing fills address and size, and emitting uses them all.
struct Statement {
    int line = 0;
    std::string_view lineText; // the whole line: tokens count their offsets in it
    std::string_view text;     // the statement quoted: no comment, no blanks around
    std::vector<Token> tokens;
    std::optional<std::size_t> label;   // the label's token
    std::optional<std::size_t> keyword; // the mnemonic's or directive's token
    Directive directive = Directive::None;
    // Stays null for directives, for lines without a keyword and for refused instructions.
    const Form* form = nullptr;
    std::vector<Operand> operands;
    bool bad = false; // refused while reading its form: no bytes, no values
    long long address = -1;
    // Counts the bytes to be emitted. DS leaves it at 0 although it moves the address of the next
    // statement.
    long long size = 0;
};

// Serves both kinds of name. A label gets its value when its statement is placed and uses placed;
// an EQU name gets it on demand through EvaluateEqu and uses state and equ.
struct Symbol {
    std::string written;
    int line = 0;
    bool label = false;
    bool placed = false; // a label whose address is known
    long long value = 0;
    // Points into Assembler::statements_, so it may be set only once the last line is read and
    // that vector has stopped growing. Null for labels.
    Statement* equ = nullptr;
    enum class State : std::uint8_t { Waiting, Evaluating, Done, Failed } state = State::Waiting;
};

// Good for one run, since Run moves the result out and leaves the statements and names filled. It
// keeps a view of the text, not a copy.
class Assembler {
public:
    explicit Assembler(std::string_view text) : text_(text) {}

    Assembled Run();

private:
    void Fault(const Statement& s, std::size_t at, SourceProblem problem,
               std::vector<std::string> names = {}, std::vector<long long> numbers = {});
    void Warn(const Statement& s, std::size_t at, SourceProblem problem,
              std::vector<std::string> names);

    bool Tokenize(Statement& s, std::string_view line);
    void ReadForm(Statement& s);
    void ChooseForm(Statement& s, std::string_view word);
    void Define(Statement& s, std::size_t token, bool label);
    void Place(Statement& s);
    void PlaceLabel(Statement& s);
    void PlaceStatement(Statement& s);
    void Emit(Statement& s);

    // A value of tokens [first, last) at the statement's address; nothing
    // when it cannot be had (the fault is recorded, unless `pending` takes
    // the name of a label not placed yet).
    std::optional<long long> Evaluate(const Statement& s, std::size_t first, std::size_t last,
                                      std::string* pending = nullptr);
    std::optional<long long> Term(const Statement& s, const Token& token, std::string* pending);
    std::optional<long long> ValueOfName(const Statement& s, const Token& token,
                                         std::string* pending);
    std::optional<long long> EvaluateEqu(Symbol& symbol, std::string* pending);
    std::optional<long long> Number(const Statement& s, const Token& token);

    void Cell(Statement& s, long long address, std::uint8_t value, std::vector<std::uint8_t>& out,
              bool& reported);

    std::string_view text_;
    std::vector<Statement> statements_;
    std::unordered_map<std::string, Symbol> symbols_;
    // The map has no order of its own, so the order of definition is kept here; EQUs are evaluated
    // and names are listed by it.
    std::vector<std::string> symbolOrder_;
    std::vector<int> writer_; // the line that wrote each cell, 0 for none
    Assembled out_;
    std::optional<long long> firstOrigin_;
    long long address_ = -1; // the next statement's address; -1 before any ORG
    // Keeps a source without ORG from reporting the missing address again at every instruction and
    // data line.
    bool originReported_ = false;
    bool ended_ = false;
};

void Assembler::Fault(const Statement& s, std::size_t at, SourceProblem problem,
                      std::vector<std::string> names, std::vector<long long> numbers) {
    // Counted before the limit is tested, so the total stays right when the list is full.
    ++out_.errorCount;
    if (out_.errors.size() >= kMostErrorsKept) return;
    out_.errors.push_back({s.line, files::ColumnOf(s.lineText, at), problem, std::string(s.text),
                           std::move(names), std::move(numbers)});
}

void Assembler::Warn(const Statement& s, std::size_t at, SourceProblem problem,
                     std::vector<std::string> names) {
    if (out_.warnings.size() >= kMostErrorsKept) return;
    out_.warnings.push_back({s.line,
                             files::ColumnOf(s.lineText, at),
                             problem,
                             std::string(s.text),
                             std::move(names),
                             {}});
}

// The tokens of the statement part of a line; false, with the fault
// recorded, at a character no statement holds or a quote left open.
bool Assembler::Tokenize(Statement& s, std::string_view line) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (files::IsBlank(c)) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        if (IsNameStart(c) || IsDigit(c)) {
            while (i < line.size() && IsNameChar(line[i]))
                ++i;
            s.tokens.push_back({IsDigit(c) ? TokenKind::Number : TokenKind::Name,
                                line.substr(start, i - start), start});
            continue;
        }
        if (c == '\'' || c == '"') {
            // A doubled quote inside stands for the quote itself.
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == c) {
                    // In 'it''s' the mark after "it" is followed by its twin, so both are passed
                    // over and the quote stays open; the mark after "s" has no twin and closes it.
                    if (i + 1 < line.size() && line[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                ++i;
            }
            if (!closed) {
                Fault(s, start, UnclosedQuote);
                return false;
            }
            s.tokens.push_back({TokenKind::Quote, line.substr(start, i + 1 - start), start});
            ++i;
            continue;
        }
        TokenKind kind;
        switch (c) {
        case '$': kind = TokenKind::Dollar; break;
        case ',': kind = TokenKind::Comma; break;
        case '+': kind = TokenKind::Plus; break;
        case '-': kind = TokenKind::Minus; break;
        case ':': kind = TokenKind::Colon; break;
        default: {
            // Quotes the whole character in the message, even where it takes several bytes; the
            // minimum of 1 keeps the quoted piece from being empty.
            const std::size_t length = std::max<std::size_t>(files::CharacterLengthAt(line, i), 1);
            Fault(s, start, UnreadableCharacter, {std::string(line.substr(i, length))});
            return false;
        }
        }
        s.tokens.push_back({kind, line.substr(start, 1), start});
        ++i;
    }
    return true;
}

// The characters a quote stands for, its doubled quotes made single.
std::string Unquoted(std::string_view quote) {
    // The loop starts after the opening mark and stops before the closing one. For '''' it adds
    // the mark at position 1, skips its twin at 2 and ends, giving one quote character. It relies
    // on Tokenize having let marks inside through only in pairs.
    std::string text;
    const char mark = quote.front();
    for (std::size_t i = 1; i + 1 < quote.size(); ++i) {
        text += quote[i];
        if (quote[i] == mark) ++i;
    }
    return text;
}

// Bytes above 7Eh fail whether char is signed or not. An empty text passes, so callers test for
// that themselves.
bool PrintableAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// Reads which statement a line holds: its label, its mnemonic or directive,
// its operands split at the commas, and the opcode the registers choose.
void Assembler::ReadForm(Statement& s) {
    const std::vector<Token>& t = s.tokens;
    std::size_t at = 0;
    // The label is noted before the rest of the line is judged, so a line refused later in this
    // method still defines its name, and uses of it elsewhere draw no UnknownName.
    if (t.size() >= 2 && t[0].kind == TokenKind::Name && t[1].kind == TokenKind::Colon) {
        s.label = 0;
        at = 2;
    }
    // A label alone on its line is a complete statement and names the address of what follows.
    if (at >= t.size()) return;
    // "NAME EQU value": a name without its colon before EQU.
    if (!s.label && t.size() >= 2 && t[0].kind == TokenKind::Name && t[1].kind == TokenKind::Name &&
        Upper(t[1].text) == "EQU") {
        s.label = 0;
        at = 1;
    }
    if (t[at].kind != TokenKind::Name) {
        Fault(s, t[at].at, UnknownMnemonic, {std::string(t[at].text)});
        s.bad = true;
        return;
    }
    s.keyword = at;
    const std::string word = Upper(t[at].text);
    s.directive = DirectiveOf(word);

    std::size_t first = at + 1;
    // Runs one step past the last token, so the end of the line closes the last operand as a comma
    // would. MVI A,5 gives the token ranges [1, 2) and [3, 4).
    for (std::size_t i = at + 1; i <= t.size(); ++i) {
        if (i < t.size() && t[i].kind != TokenKind::Comma) continue;
        // An operand with no tokens is a fault, as in "MVI ,5" or "MVI A,". The exception is a
        // keyword with nothing behind it, such as RET, where the end comes before any operand was
        // collected.
        if (i == first && !(i == t.size() && s.operands.empty())) {
            const std::size_t where = i < t.size() ? t[i].at : t.back().at + t.back().text.size();
            Fault(s, where, BadExpression, {i < t.size() ? "," : ""});
            s.bad = true;
            return;
        }
        if (i > first) s.operands.push_back({first, i});
        first = i + 1;
    }
    if (s.directive == Directive::None) ChooseForm(s, word);
}

void Assembler::ChooseForm(Statement& s, std::string_view word) {
    const Token& keyword = s.tokens[*s.keyword];
    const auto found = Forms().byWord.find(std::string(word));
    if (found == Forms().byWord.end()) {
        Fault(s, keyword.at, IsOther8080Word(word) ? NotOnBoard : UnknownMnemonic,
              {IsOther8080Word(word) ? std::string(word) : std::string(keyword.text)});
        s.bad = true;
        return;
    }
    // Relies on all forms of one mnemonic having the same number of registers and the same length,
    // so that the first can speak for the rest. For MVI wanted is 2 whichever register is written.
    const Form& any = Forms().forms[found->second.front()];
    const int wanted = any.OperandCount();
    if (static_cast<int>(s.operands.size()) != wanted) {
        Fault(s, keyword.at, OperandCount, {std::string(word)},
              {wanted, static_cast<long long>(s.operands.size())});
        s.bad = true;
        return;
    }
    // The registers written, each a single name token.
    std::array<std::string, 2> written{};
    for (int r = 0; r < any.registerCount; ++r) {
        const Operand& o = s.operands[static_cast<std::size_t>(r)];
        const Token& token = s.tokens[o.first];
        const std::string upper = Upper(token.text);
        if (o.last - o.first != 1 || token.kind != TokenKind::Name || !IsRegisterName(upper)) {
            Fault(s, token.at, RegisterExpected,
                  {std::string(word),
                   std::string(s.lineText.substr(token.at, s.tokens[o.last - 1].at +
                                                               s.tokens[o.last - 1].text.size() -
                                                               token.at))});
            s.bad = true;
            return;
        }
        // M passes this test and is refused further down, unless the mnemonic has a form with M.
        if (upper == "SP" || upper == "PSW") {
            Fault(s, token.at, RegisterNotOnBoard, {upper});
            s.bad = true;
            return;
        }
        written[static_cast<std::size_t>(r)] = upper;
    }
    for (std::size_t index : found->second) {
        const Form& form = Forms().forms[index];
        // Entries not in use are empty on both sides, so whole arrays can be compared: for JMP
        // both are empty and its only form matches.
        if (form.registers == written) {
            s.form = &form;
            if (!form.executes)
                Warn(s, keyword.at, MemoryNoEffect,
                     {std::string(InstructionOf(form.opcode).mnemonic)});
            return;
        }
    }
    // Reached when mnemonic and registers exist but not together, as in MOV A,M. The message is
    // put together from the upper-case parts, however the line was typed.
    std::string named(word);
    for (int r = 0; r < any.registerCount; ++r)
        named += (r == 0 ? " " : ",") + written[static_cast<std::size_t>(r)];
    Fault(s, keyword.at, NotOnBoard, {named});
    s.bad = true;
}

void Assembler::Define(Statement& s, std::size_t token, bool label) {
    const Token& name = s.tokens[token];
    const std::string upper = Upper(name.text);
    if (IsReserved(upper)) {
        Fault(s, name.at, ReservedName, {std::string(name.text)});
        return;
    }
    // An existing entry is left untouched, so the first definition stays in force and the fault
    // can name its line.
    auto [it, inserted] = symbols_.try_emplace(upper);
    if (!inserted) {
        Fault(s, name.at, NameTwice, {std::string(name.text)}, {it->second.line});
        return;
    }
    it->second.written = std::string(name.text);
    it->second.line = s.line;
    it->second.label = label;
    it->second.equ = label ? nullptr : &s;
    symbolOrder_.push_back(upper);
}

std::optional<long long> Assembler::Number(const Statement& s, const Token& token) {
    std::string_view digits = token.text;
    int base = 10;
    // The suffix chooses the base: 0Bh is 11, 101B is 5, 12D and 12 are both 12. H is tested
    // first, so that a B or D in front of it counts as a digit.
    const char last = static_cast<char>(Upper(digits.substr(digits.size() - 1))[0]);
    if (last == 'H') {
        base = 16;
        digits.remove_suffix(1);
    } else if (last == 'B' && digits.find_first_not_of("01") == digits.size() - 1) {
        // Binary needs nothing but 0 and 1 before the B. 12B therefore stays decimal and is
        // refused because B is no decimal digit.
        base = 2;
        digits.remove_suffix(1);
    } else if (last == 'D') {
        digits.remove_suffix(1);
    }
    long long value = 0;
    for (char c : digits) {
        const int digit = files::HexValue(c);
        if (digits.empty() || digit < 0 || digit >= base) {
            Fault(s, token.at, BadNumber, {std::string(token.text)});
            return std::nullopt;
        }
        value = value * base + digit;
        // Tested after every digit, so value cannot overflow however long the number is.
        if (value > 0xFFFF) {
            Fault(s, token.at, NumberTooLarge, {std::string(token.text)});
            return std::nullopt;
        }
    }
    if (digits.empty()) {
        Fault(s, token.at, BadNumber, {std::string(token.text)});
        return std::nullopt;
    }
    return value;
}

// Works out an EQU name when it is first asked for and keeps the outcome: once Done or Failed, its
// expression is not read again. A null pending means that the labels already have their addresses.
std::optional<long long> Assembler::EvaluateEqu(Symbol& symbol, std::string* pending) {
    using State = Symbol::State;
    switch (symbol.state) {
    case State::Done: return symbol.value;
    case State::Failed: return std::nullopt;
    case State::Evaluating: return std::nullopt; // the loop is told where it closes
    case State::Waiting: break;
    }
    Statement& s = *symbol.equ;
    // The fault for a malformed EQU comes from ReadForm or PlaceStatement; here the name just
    // fails, without a second message.
    if (s.bad || s.operands.size() != 1) {
        symbol.state = State::Failed;
        return std::nullopt;
    }
    symbol.state = State::Evaluating;
    // Separates waiting from failing: a name in it means the value needs a label not placed yet,
    // while an empty string means the expression cannot be had at all.
    std::string waitsFor;
    const std::optional<long long> value =
        Evaluate(s, s.operands[0].first, s.operands[0].last, pending ? &waitsFor : nullptr);
    if (!value && !waitsFor.empty()) {
        // A label further down: known in the second pass.
        symbol.state = State::Waiting;
        *pending = waitsFor;
        return std::nullopt;
    }
    symbol.state = value ? State::Done : State::Failed;
    symbol.value = value.value_or(0);
    return value;
}

std::optional<long long> Assembler::ValueOfName(const Statement& s, const Token& token,
                                                std::string* pending) {
    const std::string upper = Upper(token.text);
    const auto found = symbols_.find(upper);
    // Defined names are looked up before the spelling is judged, so a label EACH works although it
    // reads like a hexadecimal number. Undefined, EACH gives HexNeedsDigit and LOOP gives
    // UnknownName.
    if (found == symbols_.end()) {
        if (IsRegisterName(upper)) {
            Fault(s, token.at, ValueExpected, {std::string(token.text)});
        } else if (upper.size() > 1 && upper.back() == 'H' &&
                   upper.find_first_not_of("0123456789ABCDEF") == upper.size() - 1) {
            Fault(s, token.at, HexNeedsDigit, {std::string(token.text)});
        } else {
            Fault(s, token.at, UnknownName, {std::string(token.text)});
        }
        return std::nullopt;
    }
    Symbol& symbol = found->second;
    if (symbol.label) {
        if (symbol.placed) return symbol.value;
        // Without pending nothing is recorded here, because a label still unplaced after the first
        // pass has had its NoOrigin fault already.
        if (pending != nullptr) *pending = symbol.written;
        return std::nullopt; // a label not placed: only before the second pass
    }
    if (symbol.state == Symbol::State::Evaluating) {
        // With LEFT EQU RIGHT+1 and RIGHT EQU LEFT, evaluating LEFT asks for RIGHT, which asks for
        // LEFT while that is still Evaluating. The fault lands on the LEFT in the second line, and
        // both names end as Failed when the calls return.
        Fault(s, token.at, NameLoop, {std::string(token.text)});
        symbol.state = Symbol::State::Failed;
        return std::nullopt;
    }
    return EvaluateEqu(symbol, pending);
}

std::optional<long long> Assembler::Term(const Statement& s, const Token& token,
                                         std::string* pending) {
    switch (token.kind) {
    case TokenKind::Number: return Number(s, token);
    case TokenKind::Dollar:
        // The dollar sign is the address of the statement's first byte, not of the operand: DW 1,$
        // at 0800h stores 0800h as its second word, not 0802h.
        if (s.address < 0) {
            Fault(s, token.at, NoOrigin);
            return std::nullopt;
        }
        return s.address;
    case TokenKind::Quote: {
        const std::string character = Unquoted(token.text);
        // In an expression a quote must stand for one character, 'A' giving 41h. Longer text is
        // accepted only as a whole operand of DB, which Emit handles itself.
        if (character.size() != 1 || !PrintableAscii(character)) {
            Fault(s, token.at, BadCharacterValue, {std::string(token.text)});
            return std::nullopt;
        }
        return static_cast<unsigned char>(character[0]);
    }
    case TokenKind::Name: return ValueOfName(s, token, pending);
    default: Fault(s, token.at, BadExpression, {std::string(token.text)}); return std::nullopt;
    }
}

std::optional<long long> Assembler::Evaluate(const Statement& s, std::size_t first,
                                             std::size_t last, std::string* pending) {
    // Terms are added strictly from left to right, with wantTerm switching between a term and a
    // sign. For -5+3 the leading minus sets sign, the total becomes -5, the plus sets sign again
    // and the total ends at -2.
    long long total = 0;
    bool known = true;
    bool wantTerm = true;
    int sign = 1;
    for (std::size_t i = first; i < last; ++i) {
        const Token& token = s.tokens[i];
        const bool isSign = token.kind == TokenKind::Plus || token.kind == TokenKind::Minus;
        if (wantTerm) {
            // Only the first token may be a sign without a term before it, so 5--3 is refused at
            // its second minus.
            if (isSign && i == first) { // a leading sign
                sign = token.kind == TokenKind::Minus ? -1 : 1;
                continue;
            }
            if (isSign || token.kind == TokenKind::Colon || token.kind == TokenKind::Comma) {
                Fault(s, token.at, BadExpression, {std::string(token.text)});
                return std::nullopt;
            }
            const std::optional<long long> value = Term(s, token, pending);
            if (!value) {
                if (pending == nullptr || pending->empty()) return std::nullopt;
                known = false; // read on: the rest may still hold a fault
            } else {
                total += sign * *value;
            }
            wantTerm = false;
        } else {
            if (!isSign) {
                Fault(s, token.at, BadExpression, {std::string(token.text)});
                return std::nullopt;
            }
            sign = token.kind == TokenKind::Minus ? -1 : 1;
            wantTerm = true;
        }
    }
    // The expression stopped on a sign, as in "5+", and the fault points just behind it.
    if (wantTerm) {
        const std::size_t where = last > first ? s.tokens[last - 1].at + 1 : s.tokens[first - 1].at;
        Fault(s, where, BadExpression, {""});
        return std::nullopt;
    }
    if (!known) return std::nullopt;
    return total;
}

// The first pass: the statement's address and size, labels placed, ORG and
// DS taken as they stand.
void Assembler::Place(Statement& s) {
    // ORG places its label last, because the label has to take the address ORG sets. Until then
    // s.address is the old one, so ORG $+10 counts on from the code above it.
    if (s.directive != Directive::Org) PlaceLabel(s);
    s.address = address_;
    PlaceStatement(s);
    if (s.directive == Directive::Org) PlaceLabel(s);
}

// A label takes the address of its statement; on an ORG line, the new one.
void Assembler::PlaceLabel(Statement& s) {
    if (s.label && s.directive != Directive::Equ) {
        Symbol* symbol = nullptr;
        const auto found = symbols_.find(Upper(s.tokens[*s.label].text));
        // When a name is defined on two lines, only the line that owns the entry may place it; the
        // other would move the label.
        if (found != symbols_.end() && found->second.line == s.line) symbol = &found->second;
        if (symbol != nullptr) {
            if (address_ < 0) {
                Fault(s, s.tokens[*s.label].at, NoOrigin);
            } else {
                symbol->placed = true;
                symbol->value = address_;
            }
        }
    }
}

void Assembler::PlaceStatement(Statement& s) {
    if (s.bad || !s.keyword) return;
    const std::size_t at = s.tokens[*s.keyword].at;
    const std::string directive = Upper(s.tokens[*s.keyword].text);
    auto single = [&]() -> std::optional<long long> {
        if (s.operands.size() != 1) {
            Fault(s, at, OperandCount, {directive}, {1, static_cast<long long>(s.operands.size())});
            return std::nullopt;
        }
        std::string waitsFor;
        const auto value = Evaluate(s, s.operands[0].first, s.operands[0].last, &waitsFor);
        // ORG and DS need their value at once, since every later address depends on it, so a label
        // further down cannot be used.
        if (!value && !waitsFor.empty()) Fault(s, at, NotKnownYet, {directive, waitsFor});
        return value;
    };
    switch (s.directive) {
    case Directive::Org:
        if (const auto value = single()) {
            if (*value < kFirstCell || *value > kLastCell) {
                Fault(s, s.tokens[s.operands[0].first].at, AddressOutOfRange, {}, {*value});
            } else {
                address_ = *value;
                s.address = address_;
                if (!firstOrigin_) firstOrigin_ = *value;
            }
        }
        s.size = 0;
        break;
    case Directive::Ds:
        if (const auto value = single()) {
            // DS 0 is allowed and needs no ORG before it. The cells passed over get neither bytes
            // nor a writer, so a later ORG may still fill them.
            if (*value < 0 || *value > kLastCell) {
                Fault(s, s.tokens[s.operands[0].first].at, CountOutOfRange, {}, {*value});
            } else if (address_ < 0 && *value > 0) {
                Fault(s, at, NoOrigin);
            } else if (address_ >= 0) {
                address_ += *value;
            }
        }
        break;
    case Directive::Db:
        if (s.operands.empty()) Fault(s, at, OperandCount, {directive}, {1, 0});
        for (const Operand& o : s.operands) {
            const Token& token = s.tokens[o.first];
            // Only a quote standing alone counts by its characters: DB 'AB',0 has size 3, while
            // 'A'+1 is an expression of one byte. An empty quote counts as 1 here and is refused
            // in Emit.
            const bool string = o.last - o.first == 1 && token.kind == TokenKind::Quote;
            s.size +=
                string ? std::max<long long>(static_cast<long long>(Unquoted(token.text).size()), 1)
                       : 1;
        }
        break;
    case Directive::Dw:
        if (s.operands.empty()) Fault(s, at, OperandCount, {directive}, {1, 0});
        s.size = 2 * static_cast<long long>(s.operands.size());
        break;
    case Directive::Equ:
        if (!s.label) Fault(s, at, EquWithoutName);
        if (s.operands.size() != 1)
            Fault(s, at, OperandCount, {directive}, {1, static_cast<long long>(s.operands.size())});
        break;
    case Directive::End:
        if (s.operands.size() > 1)
            Fault(s, at, OperandCount, {directive}, {1, static_cast<long long>(s.operands.size())});
        ended_ = true;
        break;
    case Directive::None: s.size = s.form != nullptr ? s.form->length : 0; break;
    }
    // The address may run past the last cell here; Cell reports that when the bytes are written.
    // The size must match what Emit puts, or later statements would overlap or leave gaps.
    if (s.size > 0 && s.directive != Directive::Ds) {
        if (address_ < 0) {
            if (!originReported_) Fault(s, at, NoOrigin);
            originReported_ = true;
        } else {
            address_ += s.size;
        }
    }
}

// One byte of a statement at its cell: refused where there is no cell or
// another statement wrote it, each told once a statement.
void Assembler::Cell(Statement& s, long long address, std::uint8_t value,
                     std::vector<std::uint8_t>& out, bool& reported) {
    // Added before any check, so the listing shows the bytes of a refused statement too.
    out.push_back(value);
    if (reported || s.address < 0) return;
    const std::size_t at = s.tokens[*s.keyword].at;
    if (address < kFirstCell || address > kLastCell) {
        Fault(s, at, AddressOutOfRange, {}, {address});
        reported = true;
        return;
    }
    // The cell number is the index. If two statements both follow an ORG 0800h, the second finds
    // the first one's line here, and CellTwice carries the address and that line.
    int& writer = writer_[static_cast<std::size_t>(address)];
    if (writer != 0) {
        Fault(s, at, CellTwice, {}, {address, writer});
        reported = true;
        return;
    }
    writer = s.line;
    out_.program.bytes.push_back({static_cast<int>(address), value});
}

// The second pass: the statement's bytes, every name known.
void Assembler::Emit(Statement& s) {
    // Every path through this method adds exactly one entry to the listing, which keeps it in step
    // with the lines.
    ListedStatement listed{s.line, -1, {}};
    if (!s.bad && s.keyword && s.directive != Directive::Equ && s.directive != Directive::End &&
        s.address >= 0)
        listed.address = static_cast<int>(s.address);
    if (s.bad || !s.keyword || s.address < 0) {
        out_.statements.push_back(std::move(listed));
        return;
    }
    std::vector<std::uint8_t>& bytes = listed.bytes;
    bool reported = false;
    long long address = s.address;
    // Keeps the low 8 bits, so -1 is stored as 0FFh, and moves on one cell even when Cell refuses
    // the byte.
    auto put = [&](long long value) {
        Cell(s, address++, static_cast<std::uint8_t>(value & 0xFF), bytes, reported);
    };
    auto value = [&](const Operand& o) { return Evaluate(s, o.first, o.last); };
    auto inRange = [&](const Operand& o, long long v, long long low, long long high,
                       SourceProblem problem) {
        if (v >= low && v <= high) return true;
        Fault(s, s.tokens[o.first].at, problem, {}, {v});
        return false;
    };

    if (s.form != nullptr) {
        const Form& form = *s.form;
        std::optional<long long> operand;
        if (form.length > 1) {
            const Operand& o = s.operands.back();
            operand = value(o);
            if (operand) {
                // A byte may be written signed or unsigned: -1 and 255 both give 0FFh. Jumps and
                // calls must name a cell, 1 to 64000, and LXI takes -32768 to 65535.
                const bool fits =
                    form.length == 2 ? inRange(o, *operand, -128, 255, ByteOutOfRange)
                    : form.control ? inRange(o, *operand, kFirstCell, kLastCell, AddressOutOfRange)
                                   : inRange(o, *operand, -32768, 65535, WordOutOfRange);
                if (!fits) operand.reset();
            }
            if (!operand) {
                listed.address = -1;
                out_.statements.push_back(std::move(listed));
                return;
            }
        }
        // The 8080 keeps the low byte first, so JMP 0804h becomes C3 04 08.
        put(form.opcode);
        if (form.length >= 2) put(*operand);
        if (form.length == 3) put(*operand >> 8);
    } else {
        switch (s.directive) {
        case Directive::Db:
            for (const Operand& o : s.operands) {
                const Token& token = s.tokens[o.first];
                // A single character is left to value(), which yields the same byte; other quotes
                // write one cell for each character.
                if (o.last - o.first == 1 && token.kind == TokenKind::Quote &&
                    Unquoted(token.text).size() != 1) {
                    const std::string text = Unquoted(token.text);
                    if (text.empty() || !PrintableAscii(text)) {
                        Fault(s, token.at, BadCharacterValue, {std::string(token.text)});
                        // Leaves the loop over the operands, so the rest of this line is not
                        // evaluated. The next statement is not moved by it, having its own address
                        // from the first pass.
                        break;
                    }
                    for (char c : text)
                        put(static_cast<unsigned char>(c));
                    continue;
                }
                const auto v = value(o);
                if (!v || !inRange(o, *v, -128, 255, ByteOutOfRange)) {
                    // Passes over the refused operand's cell, so that the operands behind it keep
                    // the cells counted in the first pass.
                    ++address;
                    continue;
                }
                put(*v);
            }
            break;
        case Directive::Dw:
            for (const Operand& o : s.operands) {
                const auto v = value(o);
                if (!v || !inRange(o, *v, -32768, 65535, WordOutOfRange)) {
                    address += 2;
                    continue;
                }
                put(*v);
                put(*v >> 8);
            }
            break;
        case Directive::End:
            if (s.operands.size() == 1) {
                const Operand& o = s.operands[0];
                if (const auto v = value(o))
                    if (inRange(o, *v, kFirstCell, kLastCell, AddressOutOfRange))
                        out_.program.start = static_cast<int>(*v);
            }
            break;
        default: break;
        }
    }
    out_.statements.push_back(std::move(listed));
}

Assembled Assembler::Run() {
    if (const auto tooLong = files::RefusalOfLength(text_)) {
        ++out_.errorCount;
        out_.errors.push_back({0, 0, TooLong, {}, {}, {static_cast<long long>(text_.size())}});
        return std::move(out_);
    }
    // The statements, read and their names defined, before any value is
    // taken: a name may be used above its definition.
    files::LineCursor lines(files::WithoutByteOrderMark(text_));
    while (lines.Next()) {
        // The reference holds only until the next emplace_back, which may move the vector. The
        // views inside survive a move, as they point into the source.
        Statement& s = statements_.emplace_back();
        s.line = lines.Number();
        s.lineText = lines.Line();
        // Lines after END get a statement for the listing, but their text is not read and may hold
        // anything.
        if (ended_) continue;
        const std::string_view code =
            files::TrimEnd(s.lineText.substr(0, CommentStart(s.lineText)));
        // For a blank line the search gives npos, which substr would reject with an exception; the
        // minimum turns it into the line's length and the text is empty.
        const std::size_t begin = std::min(code.find_first_not_of(" \t"), code.size());
        s.text = code.substr(begin);
        if (!Tokenize(s, code)) {
            s.bad = true;
            continue;
        }
        if (s.tokens.empty()) continue;
        ReadForm(s);
        if (s.directive == Directive::End) ended_ = true;
    }
    // The same flag stops the placing loop: PlaceStatement sets it again when it comes to END.
    ended_ = false;
    for (Statement& s : statements_)
        if (s.label) Define(s, *s.label, s.directive != Directive::Equ);
    // Placing needs the statements where they are: no statement is added
    // from here on, so the EQU pointers into the vector hold.
    for (Statement& s : statements_) {
        if (ended_) break;
        Place(s);
    }
    writer_.assign(static_cast<std::size_t>(kLastCell) + 1, 0);
    // Evaluates every EQU, used or not, so that its faults are reported. It must follow the
    // placing loop, because a null pending expects all labels to have their addresses.
    for (const std::string& name : symbolOrder_) {
        Symbol& symbol = symbols_.at(name);
        if (!symbol.label) EvaluateEqu(symbol, nullptr);
    }
    bool ended = false;
    for (Statement& s : statements_) {
        if (ended) {
            out_.statements.push_back({s.line, -1, {}});
            continue;
        }
        Emit(s);
        ended = s.directive == Directive::End && !s.bad;
    }
    for (const std::string& name : symbolOrder_) {
        const Symbol& symbol = symbols_.at(name);
        if (symbol.label ? symbol.placed : symbol.state == Symbol::State::Done)
            out_.names.push_back({symbol.written, symbol.value, symbol.line, symbol.label});
    }
    std::sort(out_.program.bytes.begin(), out_.program.bytes.end(),
              [](const files::ProgramByte& a, const files::ProgramByte& b) {
                  return a.address < b.address;
              });
    // END cannot have given 0, as there is no such cell, so 0 here means no start was named and
    // the first accepted ORG is taken.
    if (out_.program.start == 0 && firstOrigin_)
        out_.program.start = static_cast<int>(*firstOrigin_);
    // Said only when nothing else is wrong, since missing bytes may be the result of another
    // fault.
    if (out_.errorCount == 0 && out_.program.bytes.empty()) {
        ++out_.errorCount;
        out_.errors.push_back({0, 0, NoBytes, {}, {}, {}});
    }
    // Faults are recorded stage by stage, so a name refused in Define comes before a value refused
    // in Emit even if it stands further down. Sorting by line and column restores the order of the
    // text.
    std::stable_sort(out_.errors.begin(), out_.errors.end(),
                     [](const SourceError& a, const SourceError& b) {
                         return a.line != b.line ? a.line < b.line : a.column < b.column;
                     });
    // A half-built program is never handed out; the listing, names and warnings stay.
    if (out_.errorCount > 0) out_.program = {};
    return std::move(out_);
}

} // namespace

Assembled Assemble(std::string_view text) {
    return Assembler(text).Run();
}

// One line whose statement word belongs to assembly decides, and nothing is checked for
// correctness. Words the board lacks count as well, so a text holding only NOP is taken for
// source.
bool LooksLikeSource(std::string_view text) {
    files::LineCursor lines(files::WithoutByteOrderMark(text));
    while (lines.Next()) {
        std::string_view code = lines.Line().substr(0, CommentStart(lines.Line()));
        const std::vector<files::LineWord> words = files::WordsOf(code);
        if (words.empty()) continue;
        std::string_view word = words[0].text;
        // After a label, the statement's own word; "NAME EQU" by its second.
        if (const std::size_t colon = word.find(':'); colon != std::string_view::npos) {
            if (!IsNameStart(word[0])) continue; // "0800: 3E 89" is keys
            // "LOOP:MVI" leaves MVI behind the colon; "LOOP: MVI" leaves nothing, so the second
            // word is taken. A label alone gives an empty word, which is too short to decide, and
            // the search goes on.
            word = word.substr(colon + 1);
            if (word.empty()) word = words.size() > 1 ? words[1].text : std::string_view{};
        } else if (words.size() > 1 && Upper(words[1].text) == "EQU") {
            return true;
        }
        const std::size_t cut = word.find_first_of(",;");
        const std::string upper = Upper(word.substr(0, cut));
        if (upper.size() < 2) continue;
        if (Forms().byWord.contains(upper) || DirectiveOf(upper) != Directive::None ||
            IsOther8080Word(upper))
            return true;
    }
    return false;
}

// Relies on the errors being sorted: the first in the text becomes the refusal itself, and the
// next ones go into more, up to kFaultsInRefusal altogether. faults carries the full count, which
// may exceed what is listed.
files::FileError RefusalOf(const Assembled& assembled) {
    const auto refusalOf = [](const SourceError& e) {
        return files::FileError{e.line,
                                e.column,
                                files::Reader::Source,
                                static_cast<int>(e.problem),
                                e.piece,
                                e.names,
                                e.numbers,
                                {},
                                0};
    };
    if (assembled.errors.empty()) return {};
    files::FileError refusal = refusalOf(assembled.errors.front());
    const std::size_t kept = std::min(assembled.errors.size(), kFaultsInRefusal);
    for (std::size_t i = 1; i < kept; ++i)
        refusal.more.push_back(refusalOf(assembled.errors[i]));
    refusal.faults = assembled.errorCount;
    return refusal;
}

} // namespace board::source

namespace board::files {

// Hands back either the program or the faults; warnings do not pass through here.
OrError<Program> ReadSourceText(std::string_view text) {
    source::Assembled assembled = source::Assemble(text);
    if (assembled.Refused()) return source::RefusalOf(assembled);
    return std::move(assembled.program);
}

// An error from KeyedProgram is passed on unchanged, and a machine without keyed bytes is refused
// instead of giving an empty source.
OrError<std::string> WriteSourceText(const MachineState& m) {
    OrError<Program> program = KeyedProgram(m);
    if (auto* error = std::get_if<FileError>(&program)) return *error;
    const Program& keyed = std::get<Program>(program);
    if (keyed.bytes.empty()) return Refusal(HexProblem::NothingToSave, 0, 0);
    return source::DisassembleProgram(keyed);
}

} // namespace board::files
