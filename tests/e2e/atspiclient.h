#pragma once

#include <string>
#include <vector>

// What a screen reader reads of a program: its accessible objects on the
// accessibility bus, through the AT-SPI client library (libatspi). Nothing is
// cached here: each call asks the program anew, with a bounded wait.
namespace e2e::atspi {

// Connects to the accessibility bus at address; once per process. False
// when the client library cannot start.
bool Connect(const std::string& address);
void Disconnect();

class Object;
std::vector<Object> Applications();

class Object {
public:
    Object() = default;
    ~Object();
    Object(const Object& other);
    Object& operator=(Object other);

    explicit operator bool() const { return handle_ != nullptr; }
    bool operator==(const Object& other) const { return handle_ == other.handle_; }

    std::string Name() const;
    std::string Description() const;
    // AT-SPI's role name: "push button", "list", "label", "image", "dialog"...
    std::string Role() const;
    // The text an object holds (a text field's), empty when it holds none.
    std::string Text() const;
    // States by AT-SPI's names: "focused", "selected", "showing"...
    bool Has(const std::string& state) const;
    // The objects related so: "label for", "labelled by".
    std::vector<Object> Related(const std::string& relation) const;
    std::vector<Object> Children() const;
    int ProcessId() const;

    // Adopts a reference of the client library's.
    static Object Adopt(void* handle);

private:
    friend std::vector<Object> Applications();
    void* handle_ = nullptr;
};

// The applications on the bus, as the registry lists them.
std::vector<Object> Applications();

// Every object below root (root excluded), depth first.
std::vector<Object> Descendants(const Object& root);

} // namespace e2e::atspi
