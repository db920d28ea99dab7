// Composing a game's paths: what fits is composed whole, what does not is
// refused with a message a user can read, however long the catalogue's line.
#include "composepath.h"
#include "exception.h"
#include "state.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The message ComposePath refused the path with; nothing when it composed it.
std::optional<std::string> Refusal(const std::string& directory, const std::string& file)
{
    try {
        ComposePath(directory, file);
        return std::nullopt;
    } catch (const Exception& error) {
        return error.Message();
    }
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// "é" is two bytes of UTF-8: the limit counts bytes, on every system.
std::string Accents(std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += "\xC3\xA9";
    return text;
}

TEST(ComposePath, A255BytePathIsComposedWhole)
{
    const std::string directory = "./games/" + std::string(100, 'd');
    const std::string file(255 - 109, 'n');
    ASSERT_EQ(Refusal(directory, file), std::nullopt);
    EXPECT_EQ(PathBufferText(), directory + '/' + file);

    // 14 bytes of folder and slash, 240 of accents and a letter.
    const std::string accented = Accents(120) + "x";
    ASSERT_EQ(Refusal("./games/amber", accented), std::nullopt);
    EXPECT_EQ(PathBufferText(), "./games/amber/" + accented);
}

TEST(ComposePath, A256BytePathIsRefusedAndShownWhole)
{
    const std::string directory = "./games/" + std::string(100, 'd');
    const std::string file(256 - 109, 'n');
    const auto message = Refusal(directory, file);
    ASSERT_TRUE(message);
    EXPECT_TRUE(Contains(*message, '"' + directory + '/' + file + '"')) << *message;
    EXPECT_TRUE(Contains(*message, "longer than 255 characters (256)")) << *message;

    // 135 characters, 256 bytes.
    const std::string accented = Accents(121);
    const auto accentedMessage = Refusal("./games/amber", accented);
    ASSERT_TRUE(accentedMessage);
    EXPECT_TRUE(Contains(*accentedMessage, "\"./games/amber/" + accented + '"')) << *accentedMessage;
    EXPECT_TRUE(Contains(*accentedMessage, "longer than 255 characters (256)")) << *accentedMessage;
}

// A message box holding a line of a megabyte takes seconds to lay out and
// covers more than the screen: such a path shows only its beginning.
TEST(ComposePath, AMegabytePathIsRefusedWithAShortMessage)
{
    const std::string file(1024 * 1024, 'x');
    const auto message = Refusal("./games/amber", file);
    ASSERT_TRUE(message);
    EXPECT_LT(message->size(), 400u);
    EXPECT_TRUE(Contains(*message, "\"./games/amber/xxxx")) << *message;
    EXPECT_TRUE(Contains(*message, "longer than 255 characters (1048590)")) << *message;
}

// The shortened path ends between two characters, never inside one.
TEST(ComposePath, AShortenedPathKeepsWholeCharacters)
{
    for (const std::string& directory : {std::string("./games/amber"), std::string("./games/amber2")}) {
        SCOPED_TRACE(directory);
        const auto message = Refusal(directory, Accents(512 * 1024));
        ASSERT_TRUE(message);
        EXPECT_LT(message->size(), 400u);
        const std::size_t end = message->find("…\"");
        ASSERT_NE(end, std::string::npos) << *message;
        const std::string shown = message->substr(0, end);
        const std::size_t accents = shown.find("\xC3\xA9");
        ASSERT_NE(accents, std::string::npos) << *message;
        EXPECT_EQ((end - accents) % 2, 0u) << *message;
        EXPECT_EQ(shown.substr(accents), Accents((end - accents) / 2));
    }
}

TEST(ComposePath, AMegabytePathWithANulIsRefusedWithAShortMessage)
{
    const std::string file = std::string("a") + '\0' + std::string(1024 * 1024, 'x');
    const auto message = Refusal("./games/amber", file);
    ASSERT_TRUE(message);
    EXPECT_LT(message->size(), 400u);
    EXPECT_TRUE(Contains(*message, "\"./games/amber/a\\0xxx")) << *message;
    EXPECT_TRUE(Contains(*message, "NUL character")) << *message;
    EXPECT_FALSE(Contains(*message, std::string(1, '\0')));
}

TEST(ComposePath, ARefusedPathLeavesTheBufferAsItWas)
{
    ASSERT_EQ(Refusal("./games/amber", "about.txt"), std::nullopt);
    ASSERT_TRUE(Refusal("./games/amber", std::string(300, 'x')));
    ASSERT_TRUE(Refusal("./games/amber", std::string("ab") + '\0' + "out.txt"));
    EXPECT_EQ(PathBufferText(), "./games/amber/about.txt");
}

} // namespace
