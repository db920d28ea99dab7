#pragma once

#include "menurun.h"
#include "pixels.h"
#include "tempfolder.h"
#include "xsession.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace e2e {

// A display of its own, a temporary folder for the collection, and at most
// one run of the menu in that folder. Members end in reverse order: the menu
// first, then the folder, then the display.
class MenuFixture : public ::testing::Test {
protected:
    // Fails the test when the menu program cannot run here; a fixture's own
    // SetUp calls it first and returns when HasFatalFailure().
    void SetUp() override;

    void StartMenu();

    // The menu window titled title, once its controls are revealed and the
    // list shows its titles; reports a failure and gives nothing otherwise.
    std::optional<WindowId> RevealedMenu(const char* title);

    // Screenshots of window until area shows the colour 0xRRGGBB all over;
    // the last screenshot either way.
    QImage WaitForColour(WindowId window, const QRect& area, unsigned rgb);

    // Activates the menu window, closes it through its frame (Alt+F4) and
    // gives the menu's exit code once it has ended.
    std::optional<int> CloseWithAltF4(WindowId window);

    // The folder's path, links resolved, as a program started in it sees it
    // (under Wine: Z:\ and the path).
    QString FolderPath() const;

    XSession session;
    TempFolder folder;
    std::unique_ptr<MenuRun> menu;
};

// The menu started on the tests' collection (collection.h).
class CollectionMenuFixture : public MenuFixture {
protected:
    void SetUp() override;
};

bool IsBlack(QRgb pixel);

} // namespace e2e
