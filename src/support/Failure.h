#pragma once
#include <QString>
#include <exception>

// A failing step raises a Failure; a Trap around the step reports it and the
// handler goes on. Numbers follow the classic runtime's error numbers so the
// log reads like the users' old logs.
struct Failure : std::exception
{
    qint32 number = 0;
    QString description;

    Failure(qint32 n, QString d) : number(n), description(std::move(d)) {}
    const char *what() const noexcept override { return "Failure"; }
};

namespace Err {
inline constexpr qint32 None = 0;
inline constexpr qint32 InvalidCall = 5;
inline constexpr qint32 Overflow = 6;
inline constexpr qint32 TypeMismatch = 13;
inline constexpr qint32 ResumeWithoutError = 20;
inline constexpr qint32 FileNotFound = 53;
inline constexpr qint32 PermissionDenied = 70;
inline constexpr qint32 PathFileAccess = 75;
inline constexpr qint32 PathNotFound = 76;
inline constexpr qint32 InvalidProperty = 380;
inline constexpr qint32 InvalidPicture = 481;
inline constexpr qint32 PlatformRefused = 1314; // the platform would not do what was asked
} // namespace Err

[[noreturn]] inline void raise(qint32 number, const QString &description)
{
    throw Failure(number, description);
}
