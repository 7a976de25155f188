#pragma once

#include <string>
#include <utility>
#include <variant>

namespace mw {

// What went wrong, as the user is told it: a kind for callers that branch on it and the
// finished message text for callers that show it.
enum class ErrorKind
{
    CannotOpen,
    InvalidFilename,
    FailedToSave,
    UnexpectedFormat,
    FileNotFound,
    AccessDeniedReading,
    AccessDeniedWriting,
    DiskFull,
    ReadError,
    WriteError,
    // A day file that another program holds locked; a path whose links form a loop; a link to be
    // written through that another user owns.
    FileLocked,
    LinkLoop,
    UntrustedLink,
    InvalidArgument,
    // Refused edits of a day: no room left, nothing there to edit, or an edit taken back after
    // the day changed again.
    DayFull,
    NothingToEdit,
    EditOutOfTurn,
};

struct Error final
{
    ErrorKind kind;
    std::string message;
};

// A value or an error. C++20 has no std::expected; this is the small subset the core needs.
template <typename T> class [[nodiscard]] Result final
{
public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : m_state(std::in_place_index<1>, std::move(error)) {}

    [[nodiscard]] bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    [[nodiscard]] T& value() & { return std::get<0>(m_state); }
    [[nodiscard]] const T& value() const& { return std::get<0>(m_state); }
    [[nodiscard]] T&& value() && { return std::get<0>(std::move(m_state)); }
    [[nodiscard]] const Error& error() const { return std::get<1>(m_state); }

    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

private:
    std::variant<T, Error> m_state;
};

// Result of an operation that yields nothing but success or an error.
class [[nodiscard]] Status final
{
public:
    Status() = default;
    Status(Error error) : m_error(std::move(error)), m_failed(true) {}

    [[nodiscard]] bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    [[nodiscard]] const Error& error() const { return m_error; }

private:
    Error m_error{ErrorKind::WriteError, {}};
    bool m_failed = false;
};

} // namespace mw
