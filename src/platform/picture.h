#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// A picture held by an image control. Loading reads the format from the
// file's content (BMP, PNG, JPEG, GIF) after the checks of picturechecks.h.
class TPicture {
public:
    TPicture();
    ~TPicture();
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    // Throws Exception naming the file and the reason; the picture is then
    // left as it was.
    void LoadFromFile(const std::string& path);

    bool Empty() const;
    int Width() const;
    int Height() const;

    // Called after every change; the owning control repaints and resizes.
    std::function<void()> OnChange;

    // The decoded picture: common code (pictureimpl.h), which the backend reads.
    struct Impl;
    Impl& Native() const { return *impl_; }

private:
    void Changed();
    std::unique_ptr<Impl> impl_;

    // --- Supplied by the backend -------------------------------------------
public:
    // A picture file held in memory, such as the program's own pictures;
    // name stands for the file in errors.
    void LoadFromData(std::string_view bytes, const std::string& name);
};

// Starts reading and decoding a picture file on a thread of its own, before
// it is loaded; the next LoadFromFile, if it is of this file, waits for it
// and takes it. A file that cannot be read is left for that load to report.
void ReadPictureAhead(const std::string& path);
