// The interface showing a toolkit type.
#include <string>
#include <QImage>
