#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // GUI tests run offscreen unless a display is asked for explicitly.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Windows installers in the tests' collections must not reach a real
    // Wine: a test that wants one names it.
    if (qEnvironmentVariableIsEmpty("GAMEMENU_WINDOWS_RUNNER"))
        qputenv("GAMEMENU_WINDOWS_RUNNER", "/bin/true");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
