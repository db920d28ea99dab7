#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

// The chunks of a RIFF file (a wave file is one of form "WAVE"), walked in
// order without trusting the lengths they claim: every read is checked
// against what the source holds, and a chunk claiming more than that ends
// the walk.

struct RiffChunk {
    std::string_view id;   // four letters, e.g. "fmt " or "data"; valid while visited
    std::uint64_t body;    // where its body starts in the file
    std::uint32_t length;  // the length its header claims
};

// Reads exactly size bytes at offset into target; false when the source
// holds fewer.
using RiffReader = std::function<bool(std::uint64_t offset, void* target, std::size_t size)>;
// What is done with each chunk; false ends the walk.
using RiffVisitor = std::function<bool(const RiffChunk& chunk)>;

// Whether the source is a RIFF file of the given form (four letters); if so,
// hands visit each whole chunk header after the form, in order.
bool WalkRiffChunks(const RiffReader& read, std::string_view form, const RiffVisitor& visit);

// A reader of bytes held in memory.
RiffReader RiffBytesReader(std::string_view bytes);
