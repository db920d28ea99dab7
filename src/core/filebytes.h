#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

// The bytes of a file read into memory: the buffer is set aside without being
// filled first (the read fills it), which a std::string of that size cannot
// do. Read-only once read, and seen as a std::string_view.
class FileBytes {
public:
    FileBytes() = default;
    // Room for size bytes, not filled; throws std::bad_alloc.
    explicit FileBytes(std::size_t size)
        : bytes_(std::make_unique_for_overwrite<char[]>(size))
        , size_(size)
    {
    }

    char* data() { return bytes_.get(); }
    const char* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Keeps the first size bytes (a file that was shorter than announced).
    void ShrinkTo(std::size_t size)
    {
        if (size < size_)
            size_ = size;
    }

    std::string_view view() const { return {bytes_.get(), size_}; }
    operator std::string_view() const { return view(); }
    friend bool operator==(const FileBytes& bytes, std::string_view text) { return bytes.view() == text; }
    friend std::ostream& operator<<(std::ostream& out, const FileBytes& bytes) { return out << bytes.view(); }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
};
