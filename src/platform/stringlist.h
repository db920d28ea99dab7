#pragma once

#include <QString>
#include <QStringList>

// Ordered lines of text, as the window framework's string lists: a memo's
// lines, a list box's items, or a free-standing list of name=value lines.
class TStrings {
public:
    virtual ~TStrings() = default;

    virtual int Count() const = 0;
    virtual QString Get(int index) const = 0;
    virtual void Clear() = 0;
    virtual void Add(const QString& line) = 0;
    // Replaces every line at once.
    virtual void Assign(const QStringList& lines) = 0;

    QStringList ToStringList() const;

    // The text after the first "=" of the first line whose part before that
    // "=" equals name, ignoring letter case; the empty text when none does.
    QString Values(const QString& name) const;

    // Replaces all lines with the file's lines; on failure throws Exception
    // and leaves the lines as they were.
    void LoadFromFile(const QString& path);
};

class TStringList : public TStrings {
public:
    TStringList() = default;
    explicit TStringList(QStringList lines) : lines_(std::move(lines)) {}

    int Count() const override { return static_cast<int>(lines_.size()); }
    QString Get(int index) const override { return lines_.value(index); }
    void Clear() override { lines_.clear(); }
    void Add(const QString& line) override { lines_.append(line); }
    void Assign(const QStringList& lines) override { lines_ = lines; }

    const QStringList& Lines() const { return lines_; }

private:
    QStringList lines_;
};
