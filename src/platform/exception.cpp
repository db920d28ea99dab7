#include "exception.h"

Exception::Exception(QString message)
    : message_(std::move(message)), utf8_(message_.toUtf8())
{
}

Exception Exception::CannotOpen(const QString& path, const QString& reason)
{
    return Exception(QStringLiteral("Cannot open file \"%1\": %2").arg(path, reason));
}
