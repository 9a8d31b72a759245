#include "fullscreen/FullScreenDrawing.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// colour over back at coverage a, each channel rounded to the nearest 255th:
// exact at 0 and 255 as well.
inline quint32 Mix(quint32 back, quint32 colour, uint a)
{
    const uint na = 255 - a;
    // Red and blue side by side, then green; no lane overflows 16 bits.
    uint rb = (colour & 0xff00ff) * a + (back & 0xff00ff) * na + 0x800080;
    rb = ((rb + ((rb >> 8) & 0xff00ff)) >> 8) & 0xff00ff;
    uint g = (colour & 0xff00) * a + (back & 0xff00) * na + 0x8000;
    g = ((g + ((g >> 8) & 0xff00)) >> 8) & 0xff00;
    return 0xff000000 | rb | g;
}

// n pixels of Mix over back (null: the plain colour).
void MixSpan(quint32 *out, const uchar *cover, const quint32 *back, quint32 plain,
             quint32 colour, int n)
{
    int i = 0;
#if defined(__SSE2__)
    // Four at a time, by the same arithmetic in 16-bit lanes.
    const __m128i zero = _mm_setzero_si128();
    const __m128i c255 = _mm_set1_epi16(255), c128 = _mm_set1_epi16(128);
    const __m128i opaque = _mm_set1_epi32(int(0xff000000));
    const __m128i colours = _mm_unpacklo_epi8(_mm_set1_epi32(int(colour)), zero);
    const __m128i plains = _mm_set1_epi32(int(plain));
    auto mixHalf = [&](__m128i b, __m128i a) {
        __m128i sum = _mm_add_epi16(_mm_mullo_epi16(colours, a),
                                    _mm_mullo_epi16(b, _mm_sub_epi16(c255, a)));
        sum = _mm_add_epi16(sum, c128);
        return _mm_srli_epi16(_mm_add_epi16(sum, _mm_srli_epi16(sum, 8)), 8);
    };
    for (; i + 4 <= n; i += 4) {
        quint32 four;
        std::memcpy(&four, cover + i, 4);
        __m128i a = _mm_cvtsi32_si128(int(four));
        a = _mm_unpacklo_epi8(a, a);
        a = _mm_unpacklo_epi16(a, a); // each pixel's four bytes hold its coverage
        const __m128i b = back ? _mm_loadu_si128(reinterpret_cast<const __m128i *>(back + i))
                               : plains;
        const __m128i lo = mixHalf(_mm_unpacklo_epi8(b, zero), _mm_unpacklo_epi8(a, zero));
        const __m128i hi = mixHalf(_mm_unpackhi_epi8(b, zero), _mm_unpackhi_epi8(a, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i),
                         _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
    }
#endif
    for (; i < n; ++i)
        out[i] = Mix(back ? back[i] : plain, colour, cover[i]);
}

// Writes stretches of window rows into the target.
class Writer
{
public:
    Writer(QImage &target, QPoint origin, const QRect &area, const Backdrop &behind,
           const DigitsLook &now)
        // Written through constBits: bits() would detach, and the target may be
        // the backing store's image with a painter open on it.
        : m_out(const_cast<uchar *>(target.constBits())), m_outStride(target.bytesPerLine()),
          m_origin(origin), m_clip(area & QRect(origin, target.size())),
          m_picture(behind.picture.isNull() ? QRect() : QRect(behind.at, behind.picture.size())),
          m_pic(behind.picture.constBits()), m_picStride(behind.picture.bytesPerLine()),
          m_ink(now.ink), m_mask(now.mask.constBits()), m_maskStride(now.mask.bytesPerLine()),
          m_plain(0xff000000 | behind.colour), m_colour(0xff000000 | now.colour)
    {
        Q_ASSERT(target.depth() == 32);
        Q_ASSERT(behind.picture.isNull() || behind.picture.depth() == 32);
    }

    const QRect &clip() const { return m_clip; }
    qint64 written() const { return m_written; }

    // Asks for the lines a later run reads and writes: the picture's rows
    // under a moving edge have not been touched since the last pass, and
    // waiting for each in turn would be most of the cost.
    void prefetch(int y, int x0, int x1) const
    {
#if defined(__GNUC__)
        if (y < m_clip.top() || y > m_clip.bottom())
            return;
        x0 = std::max(x0, m_clip.left());
        x1 = std::min(x1, m_clip.right() + 1);
        if (x0 >= x1)
            return;
        const uchar *out = m_out + (y - m_origin.y()) * m_outStride;
        for (int x = x0; x < x1 + 15; x += 16)
            __builtin_prefetch(out + 4 * (std::min(x, x1 - 1) - m_origin.x()), 1);
        if (y < m_picture.top() || y > m_picture.bottom())
            return;
        const int p0 = std::max(x0, m_picture.left()), p1 = std::min(x1, m_picture.right() + 1);
        const uchar *pic = m_pic + (y - m_picture.top()) * m_picStride;
        for (int x = p0; x < p1 + 15; x += 16)
            __builtin_prefetch(pic + 4 * (std::min(x, p1 - 1) - m_picture.left()));
#else
        Q_UNUSED(y);
        Q_UNUSED(x0);
        Q_UNUSED(x1);
#endif
    }

    // A blend takes its coverage from `cover` (for x0 on) or else from the
    // mask; either way it must lie within the ink.
    void run(int y, int x0, int x1, ChangeRun::Kind kind, const uchar *cover = nullptr)
    {
        const int from = x0;
        if (y < m_clip.top() || y > m_clip.bottom())
            return;
        x0 = std::max(x0, m_clip.left());
        x1 = std::min(x1, m_clip.right() + 1);
        if (x0 >= x1)
            return;
        m_written += x1 - x0;
        quint32 *out = reinterpret_cast<quint32 *>(m_out + (y - m_origin.y()) * m_outStride)
                       + (x0 - m_origin.x());
        if (kind == ChangeRun::Covered) {
            std::fill_n(out, x1 - x0, m_colour);
            return;
        }
        if (kind != ChangeRun::Blended) {
            cover = nullptr;
        } else if (cover) {
            cover += x0 - from;
        } else {
            Q_ASSERT(m_ink.contains(QRect(x0, y, x1 - x0, 1)));
            cover = m_mask + (y - m_ink.top()) * m_maskStride + (x0 - m_ink.left());
        }
        // Where the picture starts and ends along the run.
        const bool picRow = y >= m_picture.top() && y <= m_picture.bottom();
        const int p0 = picRow ? std::clamp(m_picture.left(), x0, x1) : x1;
        const int p1 = picRow ? std::clamp(m_picture.right() + 1, x0, x1) : x1;
        const auto *pic = picRow ? reinterpret_cast<const quint32 *>(
                                       m_pic + (y - m_picture.top()) * m_picStride)
                                       - m_picture.left()
                                 : nullptr;
        const int cuts[4] = {x0, p0, p1, x1};
        for (int i = 0; i < 3; ++i) {
            const int a = cuts[i], b = cuts[i + 1];
            if (a >= b)
                continue;
            const quint32 *back = i == 1 ? pic + a : nullptr;
            quint32 *to = out + (a - x0);
            if (cover)
                MixSpan(to, cover + (a - x0), back, m_plain, m_colour, b - a);
            else if (back)
                std::memcpy(to, back, size_t(b - a) * 4);
            else
                std::fill_n(to, b - a, m_plain);
        }
    }

private:
    uchar *m_out;
    qsizetype m_outStride;
    QPoint m_origin;
    QRect m_clip;
    QRect m_picture;
    const uchar *m_pic;
    qsizetype m_picStride;
    QRect m_ink;
    const uchar *m_mask;
    qsizetype m_maskStride;
    quint32 m_plain, m_colour;
    qint64 m_written = 0;
};

// The coverage of look along row y over span's columns, zero outside its
// ink: the mask's own row where it covers exactly those columns (as it does
// while the digits only move), else a copy into buffer.
const uchar *CoverageRow(const DigitsLook &look, int y, const QRect &span,
                         std::vector<uchar> &buffer, const std::vector<uchar> &zeros)
{
    const QRect &ink = look.ink;
    if (look.mask.isNull() || y < ink.top() || y > ink.bottom())
        return zeros.data();
    const uchar *line = look.mask.constScanLine(y - ink.top());
    if (ink.left() == span.left() && ink.right() == span.right())
        return line;
    std::fill(buffer.begin(), buffer.end(), uchar(0));
    const int from = std::max(span.left(), ink.left());
    const int to = std::min(span.right(), ink.right()) + 1;
    if (from < to)
        std::memcpy(buffer.data() + (from - span.left()), line + (from - ink.left()),
                    size_t(to - from));
    return buffer.data();
}

// Along an antialiased edge the kinds alternate every pixel or two, and
// changes come a few pixels apart. Inside the ink a blend gives every pixel
// its exact value, the unchanged ones included, so neighbouring runs join
// into one blend wherever that is cheaper than a run each: a run costs about
// as much as forty blended pixels, or two hundred filled or copied ones.
void MergeRuns(std::vector<ChangeRun> &runs, size_t from, QSize ink)
{
    constexpr int RunCost = 40 * 5, BlendCost = 5, CopyCost = 1;
    auto cost = [](ChangeRun::Kind kind, int length) {
        return (kind == ChangeRun::Blended ? BlendCost : CopyCost) * length;
    };
    size_t kept = from;
    for (size_t i = from; i < runs.size(); ++i) {
        const ChangeRun r = runs[i];
        if (kept > from) {
            ChangeRun &last = runs[kept - 1];
            if (last.x1 == r.x0 && last.kind == r.kind) {
                last.x1 = r.x1;
                continue;
            }
            const bool inInk = r.y >= 0 && r.y < ink.height() && last.x0 >= 0 && r.x1 <= ink.width();
            const int lastLength = last.x1 - last.x0;
            const int apart = RunCost + cost(last.kind, lastLength) + cost(r.kind, r.x1 - r.x0);
            const int joined = BlendCost * (r.x1 - last.x0);
            if (inInk && joined <= apart) {
                last.kind = ChangeRun::Blended;
                last.x1 = r.x1;
                continue;
            }
        }
        runs[kept++] = r;
    }
    runs.resize(kept);
}

// The stretches that differ between two looks.
ChangeRuns FindChanges(const DigitsLook &was, const DigitsLook &now)
{
    ChangeRuns found;
    std::vector<ChangeRun> &runs = found.runs;
    const QRect span = was.ink | now.ink;
    if (span.isEmpty())
        return found;
    const bool sameColour = was.colour == now.colour;
    const int width = span.width();
    std::vector<uchar> nowBuffer(static_cast<size_t>(width)), wasBuffer(nowBuffer.size());
    const std::vector<uchar> zeros(nowBuffer.size());
    const QPoint base = now.ink.topLeft();
    for (int y = span.top(); y <= span.bottom(); ++y) {
        const uchar *n = CoverageRow(now, y, span, nowBuffer, zeros);
        const uchar *w = CoverageRow(was, y, span, wasBuffer, zeros);
        if (n == zeros.data() && w == zeros.data())
            continue;
        auto changed = [&](int x) { return n[x] != w[x] || (n[x] && !sameColour); };
        auto kindAt = [&](int x) {
            return n[x] == 0 ? ChangeRun::Bare
                   : n[x] == 255 ? ChangeRun::Covered
                                 : ChangeRun::Blended;
        };
        const size_t rowStart = runs.size();
        for (int x = 0; x < width;) {
            // Most of a row looks as it did: pass over it eight at a time.
            while (x + 8 <= width) {
                quint64 a, b;
                std::memcpy(&a, n + x, 8);
                std::memcpy(&b, w + x, 8);
                if (sameColour ? a != b : (a | b) != 0)
                    break;
                x += 8;
            }
            const int stop = std::min(width, x + 8);
            while (x < stop && !changed(x))
                ++x;
            if (x == stop)
                continue;
            const int start = x;
            const ChangeRun::Kind kind = kindAt(x);
            while (x < width && changed(x) && kindAt(x) == kind)
                ++x;
            runs.push_back({y - base.y(), span.left() + start - base.x(),
                            span.left() + x - base.x(), kind});
        }
        MergeRuns(runs, rowStart, now.ink.size());
        for (size_t i = rowStart; i < runs.size(); ++i) {
            ChangeRun &r = runs[i];
            if (r.kind != ChangeRun::Blended)
                continue;
            r.cover = int(found.cover.size());
            const uchar *from = n + (base.x() + r.x0 - span.left());
            found.cover.insert(found.cover.end(), from, from + (r.x1 - r.x0));
        }
    }
    return found;
}
} // namespace

const ChangeRuns &DigitsChanges::between(const DigitsLook &was, const DigitsLook &now)
{
    const qint64 wasKey = was.mask.cacheKey(), nowKey = now.mask.cacheKey();
    const QPoint offset = was.ink.topLeft() - now.ink.topLeft();
    const bool sameColour = was.colour == now.colour;
    for (const Entry &e : m_entries)
        if (e.wasKey == wasKey && e.nowKey == nowKey && e.offset == offset
            && e.sameColour == sameColour)
            return e.runs;
    // Two step lengths while scrolling, a new text, new colours with and
    // without a step: a few suffice.
    if (m_entries.size() >= 6)
        m_entries.erase(m_entries.begin());
    ++m_computed;
    m_entries.push_back({wasKey, nowKey, offset, sameColour, FindChanges(was, now)});
    return m_entries.back().runs;
}

qint64 ComposeDigits(QImage &target, QPoint origin, const QRect &area, const Backdrop &behind,
                     const DigitsLook &now)
{
    Writer writer(target, origin, area, behind, now);
    const QRect rows = now.ink & writer.clip();
    for (int y = rows.top(); y <= rows.bottom(); ++y)
        writer.run(y, rows.left(), rows.right() + 1, ChangeRun::Blended);
    return writer.written();
}

qint64 UpdateDigits(QImage &target, QPoint origin, const QRect &area, const Backdrop &behind,
                    const DigitsLook &was, const DigitsLook &now, DigitsChanges &changes)
{
    Writer writer(target, origin, area, behind, now);
    const QPoint base = now.ink.topLeft();
    const ChangeRuns &found = changes.between(was, now);
    const std::vector<ChangeRun> &runs = found.runs;
    constexpr size_t Ahead = 8;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (i + Ahead < runs.size()) {
            const ChangeRun &next = runs[i + Ahead];
            writer.prefetch(base.y() + next.y, base.x() + next.x0, base.x() + next.x1);
        }
        const ChangeRun &r = runs[i];
        writer.run(base.y() + r.y, base.x() + r.x0, base.x() + r.x1, r.kind,
                   found.cover.data() + r.cover);
    }
    return writer.written();
}
