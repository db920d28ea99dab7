// Qt by its module path, written with blanks; one commented out.
#include "windowedcontrols.h"
#  include <QtWidgets/QWidget>
// #include <QLabel>
