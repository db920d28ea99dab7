#pragma once

// What screen readers are told of a window beyond what its own control tells
// them: a hint as its description, a name where it has no text of its own, a
// role where its class gives the wrong one. The program gives them to the
// system's dynamic annotation (IAccPropServices, in oleacc, reached through
// COM); tests put a recorder in its place.

#include <windows.h>

#include <memory>
#include <string>

class WindowAnnotations {
public:
    virtual ~WindowAnnotations() = default;
    virtual void SetName(HWND window, const std::wstring& name) = 0;
    virtual void SetDescription(HWND window, const std::wstring& description) = 0;
    // role: one of the system's ROLE_SYSTEM_* values.
    virtual void SetRole(HWND window, long role) = 0;
    // Every annotation of the window goes; called before the window is destroyed.
    virtual void Clear(HWND window) = 0;
};

// The annotations in use: the system's, made on the window thread when first
// needed. Where the system cannot make its annotation service, the program
// says so once in the log and runs on without annotations.
WindowAnnotations& Annotations();

// The system's annotations, apart from the program's, for tests.
std::unique_ptr<WindowAnnotations> NewSystemAnnotations();

// Tests put a recorder in place; nullptr brings back the system's.
void ReplaceAnnotations(WindowAnnotations* annotations);

// Lets go of the system's annotation service, while COM is still ready on the
// window thread (the application's end).
void ReleaseSystemAnnotations();
