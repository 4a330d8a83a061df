#pragma once
// Seeded random damage to byte strings, for robustness tests of everything
// that reads outside data (markup, settings, archives, images). The same seed
// gives the same mutations on every platform: only std::mt19937's output is
// used, never the library's distributions.
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class Mutator
{
public:
    // tokens: byte strings worth splicing in, such as a format's delimiters
    // and magic numbers.
    explicit Mutator(uint32_t seed, std::vector<std::string> tokens = {})
        : m_random(seed),
          m_tokens(std::move(tokens))
    {}

    // A copy of input after 1 to maxEdits random edits.
    std::string Mutate(const std::string& input, int maxEdits = 4)
    {
        std::string bytes = input;
        int edits = 1 + static_cast<int>(Below(static_cast<uint32_t>(maxEdits)));
        for (int i = 0; i < edits; ++i) Edit(bytes);
        return bytes;
    }

    // One random edit of any kind.
    void Edit(std::string& bytes)
    {
        switch (Below(m_tokens.empty() ? 6 : 8)) {
        case 0:
            FlipBit(bytes);
            break;
        case 1:
            SetByte(bytes);
            break;
        case 2:
            InsertBytes(bytes);
            break;
        case 3:
            EraseRange(bytes);
            break;
        case 4:
            DuplicateRange(bytes);
            break;
        case 5:
            Truncate(bytes);
            break;
        case 6:
            InsertToken(bytes);
            break;
        default:
            ReplaceWithToken(bytes);
            break;
        }
    }

    void FlipBit(std::string& bytes)
    {
        if (bytes.empty()) return;
        bytes[Position(bytes)] ^= static_cast<char>(1u << Below(8));
    }

    // Boundary values turn up more often than any other byte.
    void SetByte(std::string& bytes)
    {
        if (!bytes.empty()) bytes[Position(bytes)] = InterestingByte();
    }

    void InsertBytes(std::string& bytes)
    {
        std::string inserted;
        for (uint32_t n = 1 + Below(8); n > 0; --n) inserted += InterestingByte();
        bytes.insert(Below(static_cast<uint32_t>(bytes.size()) + 1), inserted);
    }

    void EraseRange(std::string& bytes)
    {
        if (bytes.empty()) return;
        size_t at = Position(bytes);
        bytes.erase(at, 1 + Below(16));
    }

    // Repeats a piece in place, which deepens nesting and multiplies
    // attributes when the piece is markup.
    void DuplicateRange(std::string& bytes)
    {
        if (bytes.empty()) return;
        size_t at = Position(bytes);
        std::string piece = bytes.substr(at, 1 + Below(64));
        for (uint32_t n = 1 + Below(4); n > 0; --n) bytes.insert(at, piece);
    }

    void Truncate(std::string& bytes) { bytes.resize(Below(static_cast<uint32_t>(bytes.size()) + 1)); }

    void InsertToken(std::string& bytes)
    {
        if (!m_tokens.empty()) bytes.insert(Below(static_cast<uint32_t>(bytes.size()) + 1), Token());
    }

    void ReplaceWithToken(std::string& bytes)
    {
        if (m_tokens.empty() || bytes.empty()) return;
        size_t at = Position(bytes);
        bytes.replace(at, 1 + Below(4), Token());
    }

    // Uniform enough in [0, bound); 0 when bound is 0.
    uint32_t Below(uint32_t bound) { return bound ? static_cast<uint32_t>(m_random() % bound) : 0; }

private:
    size_t Position(const std::string& bytes) { return Below(static_cast<uint32_t>(bytes.size())); }

    const std::string& Token() { return m_tokens[Below(static_cast<uint32_t>(m_tokens.size()))]; }

    char InterestingByte()
    {
        static const unsigned char kInteresting[] = {0x00, 0x01, 0x20, 0x7F, 0x80, 0xBF,
                                                     0xC0, 0xE0, 0xEF, 0xF0, 0xFE, 0xFF};
        if (Below(2)) return static_cast<char>(kInteresting[Below(sizeof(kInteresting))]);
        return static_cast<char>(Below(256));
    }

    std::mt19937 m_random;
    std::vector<std::string> m_tokens;
};

// Calls body(seed) for seed = firstSeed, firstSeed + 1, ... until maxRuns runs
// are done, the time budget is spent (at least one run always happens) or
// body returns false (say, after the first failure, to keep the report
// short). Returns the number of runs, so that a test can check it did real
// work.
template <class Body> int RunWithin(std::chrono::milliseconds budget, int maxRuns, uint32_t firstSeed, Body body)
{
    const auto deadline = std::chrono::steady_clock::now() + budget;
    int runs = 0;
    bool more = true;
    do {
        more = body(firstSeed + static_cast<uint32_t>(runs));
        ++runs;
    } while (more && runs < maxRuns && std::chrono::steady_clock::now() < deadline);
    return runs;
}

} // namespace testsupport
