#pragma once

#include <QString>
#include <exception>

// The one family of errors the menu shows to its user. The message names the
// file and the cause, e.g.: Cannot open file "./games/x/about.txt": No such file or directory
class Exception : public std::exception {
public:
    explicit Exception(QString message);

    const QString& Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

    static Exception CannotOpen(const QString& path, const QString& reason);

private:
    QString message_;
    QByteArray utf8_;
};
