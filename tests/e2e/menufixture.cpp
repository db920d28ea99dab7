#include "menufixture.h"

#include "collection.h"
#include "program.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace e2e {

void CollectionMenuFixture::SetUp()
{
    MenuFixture::SetUp();
    if (HasFatalFailure())
        return;
    collection::Write(folder);
    StartMenu();
}

bool IsBlack(QRgb pixel)
{
    return IsColour(pixel, 0x000000);
}

void MenuFixture::SetUp()
{
    const QString unavailable = MenuProgram::Get().Unavailable();
    if (!unavailable.isEmpty())
        FAIL() << "the menu cannot run: " << unavailable.toStdString();
}

void MenuFixture::StartMenu()
{
    menu = std::make_unique<MenuRun>(session, folder.Path());
}

std::optional<WindowId> MenuFixture::RevealedMenu(const char* title)
{
    const std::optional<WindowId> window = menu->WaitForWindow(QRegularExpression::escape(QString::fromUtf8(title)));
    if (!window) {
        ADD_FAILURE() << "no window titled \"" << title << "\"; the menu logged:\n" << menu->Log().toStdString();
        return std::nullopt;
    }
    if (!menu->WaitForLog(QStringLiteral("menu revealed"))) {
        ADD_FAILURE() << "the menu was not revealed; it logged:\n" << menu->Log().toStdString();
        return std::nullopt;
    }
    // The log comes before the paint: wait until the second title shows.
    const QImage shot = session.WaitForScreenshot(
        *window, [](const QImage& image) { return Share(image, layout::ListRow(1), IsLimeText) > 0.02; });
    if (Share(shot, layout::ListRow(1), IsLimeText) <= 0.02) {
        ADD_FAILURE() << "the revealed list shows no second title";
        return std::nullopt;
    }
    return window;
}

QImage MenuFixture::WaitForColour(WindowId window, const QRect& area, unsigned rgb)
{
    return session.WaitForScreenshot(window, [&](const QImage& image) { return ShareOfColour(image, area, rgb) == 1.0; });
}

std::optional<int> MenuFixture::CloseWithAltF4(WindowId window)
{
    if (!session.Activate(window) || !session.Key(QStringLiteral("alt+F4"))) {
        ADD_FAILURE() << "cannot type Alt+F4 to window " << window;
        return std::nullopt;
    }
    const std::optional<int> code = menu->WaitForExit();
    if (!code)
        ADD_FAILURE() << "the menu still runs after Alt+F4; it logged:\n" << menu->Log().toStdString();
    return code;
}

QString MenuFixture::FolderPath() const
{
    return MenuProgram::Get().PathAsSeen(QFileInfo(folder.Path()).canonicalFilePath());
}

} // namespace e2e
