/*
 * Turns text into booleans, integers and single-precision numbers, and formats values back into
 * text. Both integer widths share one parser, which tries the &H and &O forms first, then decimal
 * text, and checks the range last. Unreadable text ends in mismatch and a value out of range in an
 * Overflow failure, while tryBool returns nothing instead.
 */
#include "support/Conversions.h"
#include "support/Failure.h"

#include <QtMath>
#include <cmath>
#include <optional>

namespace {

[[noreturn]] void mismatch()
{
    raise(Err::TypeMismatch, QStringLiteral(QT_TRANSLATE_NOOP("Failure", "Type mismatch")));
}

// &H / &O prefixed integers, as the classic runtime wrote colours.
std::optional<qint64> prefixedInteger(const QString &t)
{
    if (t.size() < 3 || t[0] != u'&') return std::nullopt;
    const QChar kind = t[1].toUpper();
    int base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
    if (base == 0) return std::nullopt;
    bool ok = false;
    const qint64 v = t.mid(2).toLongLong(&ok, base);
    // A prefixed value above 0xFFFFFFFF counts as a type mismatch, not as an overflow.
    if (!ok || v < 0 || v > 0xFFFFFFFFLL) mismatch();
    return v;
}

qint64 integer(const QString &text, qint64 lo, qint64 hi, int bits)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) mismatch();
    if (auto v = prefixedInteger(t)) {
        qint64 n = *v;
        // Hex literals wrap into the signed range of their width, like &HFFFF = -1.
        if (bits == 16 && n <= 0xFFFF && n > hi)
            n -= 0x10000;
        else if (bits == 32 && n > hi)
            n -= 0x100000000LL;
        // At 32 bits &HFFFFFFFF has become -1 by now. At 16 bits &H10000 is too wide to wrap,
        // stays 65536 and overflows.
        if (n < lo || n > hi)
            raise(Err::Overflow, QStringLiteral(QT_TRANSLATE_NOOP("Failure", "Overflow")));
        return n;
    }
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d)) mismatch();
    const double r = std::nearbyint(d); // default rounding mode: halves to even
    // The range is tested after rounding: for 16 bits 32767.4 becomes 32767 and fits, while
    // 32767.5 becomes 32768 and overflows.
    if (r < double(lo) || r > double(hi))
        raise(Err::Overflow, QStringLiteral(QT_TRANSLATE_NOOP("Failure", "Overflow")));
    return qint64(r);
}

} // namespace

namespace Convert {

std::optional<bool> tryBool(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(u"True", Qt::CaseInsensitive) == 0) return true;
    if (t.compare(u"False", Qt::CaseInsensitive) == 0) return false;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return d != 0.0;
}

bool toBool(const QString &text)
{
    const std::optional<bool> b = tryBool(text);
    if (!b) mismatch();
    return *b;
}

qint16 toInt16(const QString &text)
{
    return qint16(integer(text, -32768, 32767, 16));
}

qint32 toInt32(const QString &text)
{
    return qint32(integer(text, -2147483648LL, 2147483647LL, 32));
}

float toSingle(const QString &text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d)) mismatch();
    if (std::fabs(d) > 3.402823e38)
        raise(Err::Overflow, QStringLiteral(QT_TRANSLATE_NOOP("Failure", "Overflow")));
    return float(d);
}

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString numberText(double value)
{
    // Single-precision values print with at most 7 significant digits.
    return QString::number(value, 'g', 7);
}

} // namespace Convert
