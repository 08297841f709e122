/*
 * Splits instruction names into upper-case words and compares them with the mnemonics of all 256
 * opcodes, giving a set of the opcodes a name covers. Every lookup goes through one prefix match,
 * and NameWords splits the mnemonics for it.
 */
#include "tasks/instruction_rules.h"

#include "cpu/instruction_set.h"

namespace board::tasks {

namespace {

bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == ',';
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Words are compared whole, so MOV A covers MOV A,B but MV does not cover MVI. An empty prefix
// matches nothing; otherwise a name made only of separators would select every opcode.
bool BeginsWith(const std::vector<std::string>& words, const std::vector<std::string>& prefix) {
    if (prefix.empty() || prefix.size() > words.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (words[i] != prefix[i]) return false;
    return true;
}

} // namespace

std::vector<std::string> NameWords(std::string_view name) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : name) {
        if (!IsSeparator(c)) {
            word += Upper(c);
            continue;
        }
        // Runs of separators add no empty word, so "MOV A, B" gives three words.
        if (!word.empty()) words.push_back(std::move(word));
        word.clear();
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

std::string SpelledName(const std::vector<std::string>& words) {
    std::string name;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i == 1) name += ' ';
        if (i > 1) name += ',';
        name += words[i];
    }
    return name;
}

bool IsMnemonic(std::string_view word) {
    // The word is compared as given, so lower-case "mvi" is not found.
    return OpcodesNamed({std::string(word)}).any();
}

OpcodeSet OpcodesNamed(const std::vector<std::string>& words) {
    OpcodeSet opcodes;
    for (int opcode = 0; opcode < 256; ++opcode) {
        const Instruction instruction = InstructionOf(static_cast<int16_t>(opcode));
        if (instruction.handler == Handler::None) continue;
        if (BeginsWith(NameWords(instruction.mnemonic), words))
            opcodes.set(static_cast<std::size_t>(opcode));
    }
    return opcodes;
}

std::string NamesOf(const OpcodeSet& opcodes) {
    std::string names;
    for (int opcode = 0; opcode < 256; ++opcode) {
        if (!opcodes.test(static_cast<std::size_t>(opcode))) continue;
        if (!names.empty()) names += ", ";
        names += InstructionOf(static_cast<int16_t>(opcode)).mnemonic;
    }
    return names;
}

} // namespace board::tasks
