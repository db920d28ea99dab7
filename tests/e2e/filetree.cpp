#include "filetree.h"

#include <QFile>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace e2e {

namespace {

std::string Describe(const fs::path& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return "unreadable";
    const char* kind = S_ISDIR(st.st_mode)   ? "folder"
                       : S_ISREG(st.st_mode) ? "file"
                       : S_ISLNK(st.st_mode) ? "link"
                                             : "other";
    return std::string(kind) + " size " + std::to_string(st.st_size) + " mode " + std::to_string(st.st_mode & 07777)
        + " mtime " + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

// The bytes of a name, with those that would garble a report written out.
QString Printable(const std::string& name)
{
    QString text;
    for (const unsigned char c : name) {
        if (c < 0x20 || c >= 0x7f)
            text += QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'));
        else
            text += QLatin1Char(static_cast<char>(c));
    }
    return text;
}

} // namespace

TreeListing ListTree(const QString& root)
{
    const fs::path base(QFile::encodeName(root).toStdString());
    TreeListing listing;
    listing["."] = Describe(base);
    std::error_code error;
    for (fs::recursive_directory_iterator it(base, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error))
        listing[it->path().lexically_relative(base).native()] = Describe(it->path());
    if (error)
        listing["(listing failed)"] = error.message();
    return listing;
}

QStringList TreeChanges(const TreeListing& before, const TreeListing& after)
{
    QStringList changes;
    for (const auto& [name, was] : before) {
        const auto now = after.find(name);
        if (now == after.end())
            changes << QStringLiteral("gone: %1").arg(Printable(name));
        else if (now->second != was)
            changes << QStringLiteral("changed: %1 (%2 -> %3)")
                           .arg(Printable(name), QString::fromStdString(was), QString::fromStdString(now->second));
    }
    for (const auto& [name, now] : after) {
        if (!before.count(name))
            changes << QStringLiteral("new: %1 (%2)").arg(Printable(name), QString::fromStdString(now));
    }
    return changes;
}

void SetBelowWritable(const QString& root, bool writable)
{
    const fs::path base(QFile::encodeName(root).toStdString());
    std::error_code error;
    for (fs::recursive_directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
        if (it->is_symlink())
            continue;
        std::error_code ignored;
        if (writable)
            fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, ignored);
        else
            fs::permissions(it->path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove, ignored);
    }
}

} // namespace e2e
