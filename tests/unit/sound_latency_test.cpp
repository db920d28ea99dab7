// When cues are heard: played through PlaySoundA in a child process, as the
// menu plays them, and found in the recording of a private sound server.
#include "childtest.h"
#include "cuelatency.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace {

// The child plays through the private server (see sound_output_test.cpp).
constexpr char kServerVariable[] = "MENU_SOUND_TEST_SERVER";
constexpr char kFolderVariable[] = "MENU_CUE_LATENCY_FOLDER";

// The first cue too: the output is connected and started when it is asked
// for, whatever the GUI thread does meanwhile. A new cue cuts the old one off,
// and a cue silenced at once is never heard. The cues play in a child
// process, the backend connecting once per process.
// The bound only tells a late cue (a second and more) from one on time;
// bench/cue_latency_bench measures.
TEST(CueLatency, EveryCueIsHeardWithinABoundOfItsCall)
{
    if (IsTestChild()) {
        ASSERT_TRUE(PlayCuesAsTheMenuDoes(qEnvironmentVariable(kFolderVariable)));
        return;
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcessEnvironment extra;
    extra.insert(QString::fromLatin1(kServerVariable), QStringLiteral("1"));
    extra.insert(QString::fromLatin1(kFolderVariable), folder.path());
    MarkAsTestChild(extra);
    const CueLatencies latencies = MeasureCueLatencies(QCoreApplication::applicationFilePath(), ThisTestAlone(), extra);
    // pulseaudio and parec come with scripts/setup: without them this fails.
    ASSERT_TRUE(latencies.unavailable.empty()) << latencies.unavailable;
    ASSERT_TRUE(latencies.trouble.empty()) << latencies.trouble;

    constexpr double kBound = 0.5; // seconds
    const std::pair<const char*, std::optional<double>> measured[] = {
        {"the first cue sounds", latencies.first},
        {"a new cue cuts off the one playing", latencies.cutOff},
        {"the cue that cuts off sounds", latencies.second},
        {"a cue after a quiet while sounds", latencies.later},
    };
    for (const auto& [what, seconds] : measured) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(seconds.has_value()) << "not heard when it should be\n" << latencies.timeline;
        EXPECT_LE(*seconds, kBound) << latencies.timeline;
        std::printf("%s after %.3f s\n", what, *seconds);
    }
    EXPECT_FALSE(latencies.silencedHeard) << "a cue silenced at once was heard\n" << latencies.timeline;
    std::printf("%s\n", latencies.timeline.c_str());
}

} // namespace
