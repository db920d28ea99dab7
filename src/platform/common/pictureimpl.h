#pragma once

#include "picture.h"
#include "picturedecoder.h"

#include <future>
#include <memory>

// What a picture holds, the same with either backend: the decoded picture,
// shared between pictures assigned from one another, or the decoding still
// to come of a picture from memory whose backend decodes it later (its size
// is known from its header).
struct TPicture::Impl {
    std::shared_ptr<const DecodedPicture> decoded;
    std::shared_future<std::shared_ptr<const DecodedPicture>> decoding;
    int decodingWidth = 0;
    int decodingHeight = 0;

    bool Decoding() const { return decoding.valid(); }
    // The decoded picture, decoding it first if that is still to come;
    // nullptr when there is none.
    const DecodedPicture* Decoded();
};
