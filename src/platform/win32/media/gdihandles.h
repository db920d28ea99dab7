#pragma once

// Owners of the system's handles that must be given back: each frees its
// handle when it goes, so that no path out of a function leaks one.

#include <windows.h>

#include <utility>

// Owns one handle and frees it with Free, which calls the system's function
// for it (the system's functions come from DLLs: their addresses are known
// only when the program runs).
template <class Handle, class Free>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : handle_(handle) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other.handle_, nullptr));
        return *this;
    }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    // Frees the handle held, if any, and holds handle instead.
    void reset(Handle handle = nullptr)
    {
        if (handle_)
            Free{}(handle_);
        handle_ = handle;
    }

private:
    Handle handle_ = nullptr;
};

struct DeleteGdiObject {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct DestroyIconHandle {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
struct DeleteMemoryDC {
    void operator()(HDC dc) const { DeleteDC(dc); }
};

// A brush, pen or bitmap, deleted with DeleteObject.
template <class Handle>
using UniqueGdiObject = UniqueHandle<Handle, DeleteGdiObject>;
using UniqueIcon = UniqueHandle<HICON, DestroyIconHandle>;
// A memory device context (CreateCompatibleDC), deleted with DeleteDC.
using UniqueMemoryDC = UniqueHandle<HDC, DeleteMemoryDC>;

// The screen's device context (GetDC of no window), released when it goes.
class ScreenDC {
public:
    ScreenDC() : dc_(GetDC(nullptr)) {}
    ~ScreenDC() { ReleaseDC(nullptr, dc_); }
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

// Selects an object into a device context and, when it goes, selects back
// what the context held before: an object is deleted only once it is no
// longer selected.
class ScopedSelect {
public:
    ScopedSelect(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~ScopedSelect() { SelectObject(dc_, previous_); }
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};
