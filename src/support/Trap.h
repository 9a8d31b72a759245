#pragma once
#include "support/Failure.h"

#include <QPointer>
#include <QString>
#include <exception>

// Runs a handler's steps under the failure convention:
//   Report  - a failing step is reported with the context, the next step runs;
//   Network - a failing step is reported and every later step is skipped;
//   Silent  - a failing step is skipped without a report.
// A report's box lets other events run, the end of the program among them:
// a trap given the window whose handler it serves runs nothing more once
// that window is gone.
//
//   Trap trap(u"Main.Load"_s);
//   trap([&] { ... });
//   trap([&] { ... });
class Trap
{
public:
    enum class Kind { Report, Network, Silent };

    explicit Trap(QString context, Kind kind = Kind::Report, const QObject *window = nullptr)
        : m_context(std::move(context)), m_kind(kind), m_window(window), m_guarded(window)
    {
    }

    // Returns true when the step ran to its end.
    template <class Step> bool operator()(Step &&step)
    {
        if (m_skipping || !alive()) return false;
        try {
            step();
            return true;
        } catch (const Failure &f) {
            fail(f);
        } catch (const std::exception &e) {
            fail(Failure(Err::InvalidCall, QString::fromLocal8Bit(e.what())));
        }
        return false;
    }

    int failures() const { return m_failures; }
    // False once the window the trap was given has gone.
    bool alive() const { return !m_guarded || m_window; }
    const QString &context() const { return m_context; }

private:
    void fail(const Failure &f);

    QString m_context;
    Kind m_kind;
    QPointer<const QObject> m_window;
    bool m_guarded;
    bool m_skipping = false;
    int m_failures = 0;
};
