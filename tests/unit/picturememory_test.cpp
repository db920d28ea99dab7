// Memory that runs out while a picture is read (made to through the test
// seam) is the picture's error, naming it; the picture keeps what it showed.
// Each backend's picture tests run it.
#include "bmpfile.h"
#include "errorof.h"
#include "memorylimit.h"
#include "picture.h"
#include "tempdir.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureMemory, NotEnoughMemoryIsThePicturesError)
{
    TempDir folder;
    folder.Write("menudata/small.bmp", BmpFile(4, 4, 0x1E50DC));
    folder.Write("menudata/large.bmp", BmpFile(300, 300, 0x1E50DC));
    TPicture picture;
    picture.LoadFromFile("./menudata/small.bmp");
    {
        const MemoryLimit limit(100'000);
        EXPECT_EQ(ErrorOf([&] { picture.LoadFromFile("./menudata/large.bmp"); }),
                  "Cannot read file \"./menudata/large.bmp\": not enough memory");
    }
    EXPECT_EQ(picture.Width(), 4);
    picture.LoadFromFile("./menudata/large.bmp");
    EXPECT_EQ(picture.Width(), 300);
}

} // namespace
