// The RIFF chunk walk that both systems' wave checks rely on: it must find
// the chunks in order and never read beyond the bytes it is given, whatever
// lengths the headers claim.
#include "bytes.h"
#include "riffwalk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::string Little32(std::uint32_t value)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    return bytes;
}

std::string Chunk(const std::string& id, std::uint32_t claimed, const std::string& body)
{
    return id + Little32(claimed) + body;
}

std::string Riff(const std::string& form, const std::string& chunks)
{
    return "RIFF" + Little32(static_cast<std::uint32_t>(4 + chunks.size())) + form + chunks;
}

struct Visited {
    std::string id;
    std::uint64_t body;
    std::uint32_t length;
    bool operator==(const Visited&) const = default;
};

void PrintTo(const Visited& v, std::ostream* os) { *os << v.id << "@" << v.body << "+" << v.length; }

struct WalkCase {
    const char* what;
    std::string bytes;
    bool isWave;
    std::vector<Visited> visited;
};

TEST(RiffWalk, FindsEachChunkAndStopsWhereTheBytesEnd)
{
    const std::string fmt = Chunk("fmt ", 16, std::string(16, 'f'));
    const std::vector<WalkCase> cases = {
        {"chunks in order, an odd one padded", Riff("WAVE", fmt + Chunk("LIST", 3, "abc") + std::string(1, '\0')
                                                                + Chunk("data", 4, "1234")),
         true, {{"fmt ", 20, 16}, {"LIST", 44, 3}, {"data", 56, 4}}},
        {"a length beyond the end ends the walk", Riff("WAVE", Chunk("data", 0xFFFFFFFF, "12") + fmt), true,
         {{"data", 20, 0xFFFFFFFF}}},
        {"a header cut short is no chunk", Riff("WAVE", fmt + "dat"), true, {{"fmt ", 20, 16}}},
        {"no chunks", Riff("WAVE", ""), true, {}},
        {"another form", Riff("AVI ", fmt), false, {}},
        {"not RIFF", "RIFX" + Little32(28) + "WAVE" + fmt, false, {}},
        {"shorter than a RIFF header", "RIFF\x04\0\0\0WAV", false, {}},
        {"empty", "", false, {}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Visited> visited;
        const bool isWave = WalkRiffChunks(RiffBytesReader(c.bytes), "WAVE", [&](const RiffChunk& chunk) {
            visited.push_back({std::string(chunk.id), chunk.body, chunk.length});
            return true;
        });
        EXPECT_EQ(isWave, c.isWave);
        EXPECT_EQ(visited, c.visited);
    }
}

TEST(RiffWalk, EndsWhenTheVisitorHasFound)
{
    const std::string wave = Riff("WAVE", Chunk("data", 2, "12") + Chunk("data", 2, "34"));
    int visits = 0;
    EXPECT_TRUE(WalkRiffChunks(RiffBytesReader(wave), "WAVE", [&](const RiffChunk&) {
        ++visits;
        return false;
    }));
    EXPECT_EQ(visits, 1);
}

TEST(RiffWalk, ReadsLittleEndianValues)
{
    const std::string_view bytes("\x01\x02\x03\xFF", 4);
    EXPECT_EQ(LittleEndian16(bytes, 0), 0x0201u);
    EXPECT_EQ(LittleEndian32(bytes, 0), 0xFF030201u);
}

} // namespace
