#include "childtest.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kChildVariable[] = "GAMEMENU_TEST_CHILD";

} // namespace

bool IsTestChild()
{
    return qEnvironmentVariableIsSet(kChildVariable);
}

QStringList ThisTestAlone()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return {QStringLiteral("--gtest_filter=%1.%2")
                .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()))};
}

void MarkAsTestChild(QProcessEnvironment& environment)
{
    environment.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
}

void RunThisTestInAChild(QProcessEnvironment environment)
{
    MarkAsTestChild(environment);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), ThisTestAlone());
    const bool finished = child.waitForFinished(60000);
    if (!finished) {
        child.kill();
        child.waitForFinished(5000);
    }
    const std::string output = child.readAll().toStdString();
    ASSERT_TRUE(finished) << "the child did not end\n" << output;
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
    // The filter named exactly this test, and the child ran it to its end.
    EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
}
