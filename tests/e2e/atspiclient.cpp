/*
 * Reads a program's accessible objects through the AT-SPI client library. Connect points the
 * library at a bus and starts it. Applications lists the desktop's children with caching switched
 * off, and each Object method asks the program again on every call. Object holds one library
 * reference in handle_: Adopt takes over a reference without adding one, a copy adds one, and
 * destruction drops it. On a null handle each query answers empty, false or 0, and ErrorSink
 * discards any library error.
 */
#include "atspiclient.h"

#include <atspi/atspi.h>

#include <cstdlib>
#include <memory>

namespace e2e::atspi {

namespace {

// A client library's string, freed after copying.
std::string Take(gchar* text)
{
    // A null string from the library becomes empty, and the library's copy is freed either way.
    std::string copy = text ? text : "";
    g_free(text);
    return copy;
}

// Holds one call's GError and frees it at scope end; callers never read it, so a failed read
// simply yields the empty answer.
struct ErrorSink {
    GError* error = nullptr;
    ~ErrorSink() { g_clear_error(&error); }
    GError** Out() { return &error; }
};

AtspiAccessible* Handle(void* handle)
{
    return static_cast<AtspiAccessible*>(handle);
}

} // namespace

bool Connect(const std::string& address)
{
    // The library reads the bus's address from the environment.
    setenv("AT_SPI_BUS_ADDRESS", address.c_str(), 1);
    if (atspi_init() != 0)
        return false;
    // Every call waits at most 3 s for the program's answer.
    atspi_set_timeout(3000, 3000);
    return true;
}

void Disconnect()
{
    atspi_exit();
}

Object::~Object()
{
    if (handle_)
        g_object_unref(handle_);
}

Object::Object(const Object& other) : handle_(other.handle_)
{
    if (handle_)
        g_object_ref(handle_);
}

// The argument is taken by value, so one body serves both copy and move assignment; after the
// swap, other holds the old handle and drops its reference on return.
Object& Object::operator=(Object other)
{
    std::swap(handle_, other.handle_);
    return *this;
}

// Adds no reference: the caller must pass a reference it owns, as the library's getters hand out,
// or the destructor would drop one too many.
Object Object::Adopt(void* handle)
{
    Object object;
    object.handle_ = handle;
    return object;
}

std::string Object::Name() const
{
    ErrorSink error;
    return handle_ ? Take(atspi_accessible_get_name(Handle(handle_), error.Out())) : std::string();
}

std::string Object::Description() const
{
    ErrorSink error;
    return handle_ ? Take(atspi_accessible_get_description(Handle(handle_), error.Out())) : std::string();
}

std::string Object::Role() const
{
    ErrorSink error;
    return handle_ ? Take(atspi_accessible_get_role_name(Handle(handle_), error.Out())) : std::string();
}

std::string Object::Text() const
{
    if (!handle_)
        return {};
    AtspiText* text = atspi_accessible_get_text_iface(Handle(handle_));
    if (!text)
        return {};
    ErrorSink error;
    // A count of 0 or less skips the text request and leaves the content empty.
    const gint count = atspi_text_get_character_count(text, error.Out());
    std::string content = count > 0 ? Take(atspi_text_get_text(text, 0, count, error.Out())) : std::string();
    g_object_unref(text);
    return content;
}

bool Object::Has(const std::string& state) const
{
    if (!handle_)
        return false;
    AtspiStateSet* states = atspi_accessible_get_state_set(Handle(handle_));
    if (!states)
        return false;
    bool found = false;
    GArray* list = atspi_state_set_get_states(states);
    for (guint i = 0; list && i < list->len; ++i) {
        const auto type = g_array_index(list, AtspiStateType, i);
        // The enum class maps the state's number to its nick, such as "focused", which is compared
        // with state; the match is by exact text.
        GEnumClass* names = static_cast<GEnumClass*>(g_type_class_ref(ATSPI_TYPE_STATE_TYPE));
        const GEnumValue* value = g_enum_get_value(names, type);
        found = found || (value && state == value->value_nick);
        g_type_class_unref(names);
    }
    if (list)
        g_array_free(list, TRUE);
    g_object_unref(states);
    return found;
}

std::vector<Object> Object::Related(const std::string& relation) const
{
    std::vector<Object> targets;
    if (!handle_)
        return targets;
    ErrorSink error;
    GArray* relations = atspi_accessible_get_relation_set(Handle(handle_), error.Out());
    for (guint i = 0; relations && i < relations->len; ++i) {
        AtspiRelation* each = g_array_index(relations, AtspiRelation*, i);
        GEnumClass* names = static_cast<GEnumClass*>(g_type_class_ref(ATSPI_TYPE_RELATION_TYPE));
        const GEnumValue* value = g_enum_get_value(names, atspi_relation_get_relation_type(each));
        // The nicks are written with dashes: "label-for".
        std::string nick = value ? value->value_nick : "";
        for (char& c : nick)
            if (c == '-')
                c = ' ';
        if (nick == relation)
            for (gint t = 0; t < atspi_relation_get_n_targets(each); ++t)
                targets.push_back(Adopt(atspi_relation_get_target(each, t)));
        g_type_class_unref(names);
        // Each relation in the array is unreferenced here; the array itself is freed after the
        // loop.
        g_object_unref(each);
    }
    if (relations)
        g_array_free(relations, TRUE);
    return targets;
}

std::vector<Object> Object::Children() const
{
    std::vector<Object> children;
    if (!handle_)
        return children;
    ErrorSink error;
    const gint count = atspi_accessible_get_child_count(Handle(handle_), error.Out());
    for (gint i = 0; i < count; ++i) {
        // A fresh sink per child, since each call needs an empty error slot.
        ErrorSink childError;
        // Null children are skipped through operator bool.
        if (Object child = Adopt(atspi_accessible_get_child_at_index(Handle(handle_), i, childError.Out())))
            children.push_back(child);
    }
    return children;
}

int Object::ProcessId() const
{
    ErrorSink error;
    return handle_ ? static_cast<int>(atspi_accessible_get_process_id(Handle(handle_), error.Out())) : 0;
}

std::vector<Object> Applications()
{
    // The desktop's children are the applications the registry lists.
    const Object desktop = Object::Adopt(atspi_get_desktop(0));
    std::vector<Object> applications = desktop.Children();
    // Each object of an application is read anew at every call: the tests
    // read what changes under them, and run no loop for the events that
    // would keep a cache current.
    for (const Object& application : applications)
        atspi_accessible_set_cache_mask(Handle(application.handle_), ATSPI_CACHE_NONE);
    return applications;
}

std::vector<Object> Descendants(const Object& root)
{
    std::vector<Object> found;
    for (const Object& child : root.Children()) {
        found.push_back(child);
        // Each child goes in before its own subtree, giving depth-first pre-order, e.g. A, A's
        // children, then B.
        for (Object& below : Descendants(child))
            found.push_back(std::move(below));
    }
    return found;
}

} // namespace e2e::atspi
