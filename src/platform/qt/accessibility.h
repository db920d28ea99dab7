#pragma once

class QAccessibleInterface;
class QObject;

// What screen readers are told of the backend's windows and controls, through
// Qt's accessibility (AT-SPI on Linux). Qt's own interfaces serve the rest.

// Puts the interfaces below before Qt's own; once, with the QApplication made.
void InstallAccessibility();

// The interface of a widget of the file's own kind, nullptr for any other.
QAccessibleInterface* LabelAccessible(QObject* object); // graphiccontrols.cpp
QAccessibleInterface* ImageAccessible(QObject* object); // graphiccontrols.cpp
QAccessibleInterface* FormAccessible(QObject* object);  // forms.cpp

// Whether screen readers pass over the widget: a decorative picture.
bool IsDecoration(const QObject* object); // graphiccontrols.cpp

// The main window's title, which names the application, has changed.
void AnnounceApplicationName();
