// Composing a game's paths: what fits is composed whole, what does not is
// refused with a message a user can read, however long the catalogue's line.
#include "composepath.h"
#include "exception.h"
#include "state.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The message ComposePath refused the path with; nothing when it composed it.
std::optional<QString> Refusal(const QString& directory, const QString& file)
{
    try {
        ComposePath(directory, file);
        return std::nullopt;
    } catch (const Exception& error) {
        return error.Message();
    }
}

TEST(ComposePath, A255BytePathIsComposedWhole)
{
    const QString directory = QStringLiteral("./games/") + QString(100, QLatin1Char('d'));
    const QString file = QString(255 - 109, QLatin1Char('n'));
    ASSERT_EQ(Refusal(directory, file), std::nullopt);
    EXPECT_EQ(PathBufferText(), directory + QLatin1Char('/') + file);
}

TEST(ComposePath, A256BytePathIsRefusedAndShownWhole)
{
    const QString directory = QStringLiteral("./games/") + QString(100, QLatin1Char('d'));
    const QString file = QString(256 - 109, QLatin1Char('n'));
    const auto message = Refusal(directory, file);
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->contains(QLatin1Char('"') + directory + QLatin1Char('/') + file + QLatin1Char('"')))
        << message->toStdString();
    EXPECT_TRUE(message->contains(QStringLiteral("longer than 255 characters (256)"))) << message->toStdString();
}

// A message box holding a line of a megabyte takes seconds to lay out and
// covers more than the screen: such a path shows only its beginning.
TEST(ComposePath, AMegabytePathIsRefusedWithAShortMessage)
{
    const QString file = QString(1024 * 1024, QLatin1Char('x'));
    const auto message = Refusal(QStringLiteral("./games/amber"), file);
    ASSERT_TRUE(message);
    EXPECT_LT(message->size(), 400);
    EXPECT_TRUE(message->contains(QStringLiteral("\"./games/amber/xxxx"))) << message->toStdString();
    EXPECT_TRUE(message->contains(QStringLiteral("longer than 255 characters (1048590)"))) << message->toStdString();
}

TEST(ComposePath, AMegabytePathWithANulIsRefusedWithAShortMessage)
{
    const QString file = QStringLiteral("a") + QChar(0) + QString(1024 * 1024, QLatin1Char('x'));
    const auto message = Refusal(QStringLiteral("./games/amber"), file);
    ASSERT_TRUE(message);
    EXPECT_LT(message->size(), 400);
    EXPECT_TRUE(message->contains(QStringLiteral("\"./games/amber/a\\0xxx"))) << message->toStdString();
    EXPECT_TRUE(message->contains(QStringLiteral("NUL character"))) << message->toStdString();
}

TEST(ComposePath, ARefusedPathLeavesTheBufferAsItWas)
{
    ASSERT_EQ(Refusal(QStringLiteral("./games/amber"), QStringLiteral("about.txt")), std::nullopt);
    ASSERT_TRUE(Refusal(QStringLiteral("./games/amber"), QString(300, QLatin1Char('x'))));
    EXPECT_EQ(PathBufferText(), QStringLiteral("./games/amber/about.txt"));
}

} // namespace
