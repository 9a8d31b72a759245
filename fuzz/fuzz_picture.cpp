// Picture loading: whatever the bytes, loading never crashes; a picture
// accepted decodes to a non-null image within the decoding limit, the same
// through each of the three loaders, its part the centred piece of the whole;
// and the file cut short is refused, unless what was cut changed no pixel.
//
// Input: the picture file.
#include "FuzzSupport.h"
#include "support/Failure.h"
#include "themes/ThemePictures.h"

#include <QImage>
#include <QRect>

#include <cstdio>
#include <optional>

namespace {

QString g_file, g_cut;

std::optional<QImage> load(const QString &path)
{
    try {
        const Picture p = LoadPicture(path);
        FUZZ_CHECK(p && !p->isNull(), QStringLiteral("accepted without pixels"));
        FUZZ_CHECK(p->sizeInBytes() <= qsizetype(PictureLimits::MaxDecodedMegabytes) * 1024 * 1024,
                   QStringLiteral("%1 bytes decoded").arg(p->sizeInBytes()));
        return *p;
    } catch (const Failure &) {
        return std::nullopt;
    }
}

// The same pixels, whatever the storage format.
bool samePixels(const QImage &a, const QImage &b)
{
    return a.size() == b.size() &&
           a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Start(argc, argv);
    g_file = Fuzz::Scratch() + QStringLiteral("/picture/p.jpg");
    g_cut = Fuzz::Scratch() + QStringLiteral("/picture/cut.jpg");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    Fuzz::WriteFile(g_file, bytes);
    const std::optional<QImage> whole = load(g_file);
    if (qEnvironmentVariableIsSet("HORAVELL_FUZZ_VERBOSE"))
        std::fprintf(
            stderr, "  %s\n",
            whole ? qPrintable(
                        QStringLiteral("accepted %1x%2").arg(whole->width()).arg(whole->height()))
                  : "refused");

    bool themeAccepted = true;
    try {
        const ThemeImage theme = LoadThemeImage(g_file);
        FUZZ_CHECK(theme, QStringLiteral("a theme picture accepted as nothing"));
        FUZZ_CHECK(whole && theme->size() == whole->size(), QStringLiteral("theme picture size"));
        FUZZ_CHECK(samePixels(theme->decoded(), *whole), QStringLiteral("theme picture pixels"));
    } catch (const Failure &) {
        themeAccepted = false;
    }
    FUZZ_CHECK(themeAccepted == whole.has_value(), QStringLiteral("the loaders disagree"));

    // An area from the input's own bytes, so the fuzzer moves it too.
    const uint seed = size ? data[size / 2] * 31u + data[size - 1] : 0;
    const QSize area(1 + int(seed % 97), 1 + int(seed / 97 % 61));
    try {
        const PicturePart part = LoadPicturePart(g_file, area);
        // A JPEG decodes only its part: one too large to decode whole, or
        // broken only outside the part, shows its part all the same.
        FUZZ_CHECK(whole || bytes.startsWith("\xFF\xD8"), QStringLiteral("only the part accepted"));
        FUZZ_CHECK(part.image && !part.image->isNull(), QStringLiteral("part without pixels"));
        FUZZ_CHECK(!whole || part.whole == whole->size(), QStringLiteral("part's whole size"));
        const QSize full = part.whole;
        const QSize shown(qMin(full.width(), area.width() + 2),
                          qMin(full.height(), area.height() + 2));
        const QPoint at((full.width() - shown.width()) / 2, (full.height() - shown.height()) / 2);
        FUZZ_CHECK(part.image->size() == shown && part.at == at,
                   QStringLiteral("part %1x%2 at %3,%4 of %5x%6 for %7x%8")
                       .arg(part.image->width())
                       .arg(part.image->height())
                       .arg(part.at.x())
                       .arg(part.at.y())
                       .arg(full.width())
                       .arg(full.height())
                       .arg(area.width())
                       .arg(area.height()));
        // JPEG decodes its part itself, and may smooth the edges otherwise.
        if (whole && !bytes.startsWith("\xFF\xD8"))
            FUZZ_CHECK(samePixels(*part.image, whole->copy(QRect(at, shown))),
                       QStringLiteral("part pixels"));
    } catch (const Failure &) {
        FUZZ_CHECK(!whole, QStringLiteral("the part refused"));
    }

    if (!whole || bytes.isEmpty()) return 0;
    // Cut short: refused, or what was cut held no pixel. libjpeg decodes a
    // broken stream one way with plenty of bytes at hand and another near the
    // end of the file: a JPEG whose one end-of-image marker ends the file is
    // refused without its last byte.
    if (bytes.startsWith("\xFF\xD8")) {
        if (bytes.indexOf("\xFF\xD9") == bytes.size() - 2) {
            Fuzz::WriteFile(g_cut, bytes.chopped(1));
            FUZZ_CHECK(!load(g_cut), QStringLiteral("a JPEG without its end shown"));
        }
        return 0;
    }
    for (const qsizetype length :
         {bytes.size() - 1, bytes.size() / 2, qsizetype(seed) % bytes.size()}) {
        Fuzz::WriteFile(g_cut, bytes.left(length));
        if (const auto cut = load(g_cut))
            FUZZ_CHECK(samePixels(*cut, *whole),
                       QStringLiteral("cut to %1 of %2 bytes, still shown").arg(length).arg(size));
    }
    return 0;
}
