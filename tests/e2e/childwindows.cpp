#include "childwindows.h"

#include "program.h"

#include <QFileInfo>
#include <QProcess>

#include <stdexcept>

namespace e2e {

namespace {

// The lister writes tabs, line breaks and backslashes in texts as \t, \r,
// \n and \\.
std::string Unescaped(const QString& field)
{
    QString text;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != QLatin1Char('\\') || i + 1 == field.size()) {
            text += field[i];
            continue;
        }
        const QChar next = field[++i];
        text += next == QLatin1Char('t') ? QChar('\t') : next == QLatin1Char('r') ? QChar('\r')
                                                     : next == QLatin1Char('n') ? QChar('\n')
                                                                                : next;
    }
    return text.toStdString();
}

std::vector<TopLevelWindow> Parsed(const QString& output)
{
    std::vector<TopLevelWindow> windows;
    for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        const QString kind = fields.value(0);
        if (kind == QLatin1String("window") && fields.size() == 3) {
            windows.push_back({Unescaped(fields[1]), Unescaped(fields[2]), {}});
        } else if (kind == QLatin1String("child") && fields.size() == 4 && !windows.empty()) {
            ChildWindow child;
            child.className = Unescaped(fields[1]);
            child.visible = fields[2].contains(QLatin1Char('V'));
            child.tabStop = fields[2].contains(QLatin1Char('T'));
            child.focused = fields[2].contains(QLatin1Char('F'));
            child.text = Unescaped(fields[3]);
            windows.back().children.push_back(child);
        } else if (kind == QLatin1String("item") && fields.size() == 3 && !windows.empty()
                   && !windows.back().children.empty()) {
            ChildWindow& list = windows.back().children.back();
            if (fields[1] == QLatin1String("1"))
                list.selected = static_cast<int>(list.items.size());
            list.items.push_back(Unescaped(fields[2]));
        } else {
            throw std::runtime_error("the window lister wrote a line it should not: " + line.toStdString());
        }
    }
    return windows;
}

} // namespace

std::vector<TopLevelWindow> ListWindowsUnderWine(const XSession& session)
{
    const MenuProgram& program = MenuProgram::Get();
    const QString lister = qEnvironmentVariable("GAMEMENU_E2E_CHILD_WINDOWS");
    if (!program.UnderWine())
        throw std::runtime_error("the window lister lists the Windows program's windows, under Wine");
    if (lister.isEmpty() || !QFileInfo(lister).isFile())
        throw std::runtime_error("the window lister is not built (GAMEMENU_E2E_CHILD_WINDOWS=\"" + lister.toStdString()
                                 + "\"; scripts/build-windows builds it)");
    QProcessEnvironment environment = session.Environment();
    program.AddEnvironment(environment, QString());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program.Program(), {lister});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished(5000);
        throw std::runtime_error("the window lister did not run: " + process.errorString().toStdString());
    }
    return Parsed(QString::fromUtf8(process.readAllStandardOutput()));
}

std::string Listing(const TopLevelWindow& window)
{
    std::string text = "window \"" + window.title + "\" (" + window.className + ")\n";
    for (const ChildWindow& child : window.children) {
        text += "  " + child.className + (child.visible ? " visible" : " hidden") + (child.tabStop ? " tab-stop" : "")
              + (child.focused ? " focused" : "") + " \"" + child.text + "\"\n";
        for (const std::string& item : child.items)
            text += "    item \"" + item + "\"\n";
    }
    return text;
}

} // namespace e2e
