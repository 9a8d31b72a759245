// Draws the data files that come with the clock: the four built-in pictures
// of the default theme, the plain theme's colours, both pack files and the
// pack icon. Everything is painted here from numbers, so the pictures can be
// rebuilt and changed like code.
//
//   horavell-art <application folder>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Twice the Double clock (330 x 80), so the face stays sharp on a 2x screen.
constexpr int W = 1320;
// Places and large sizes below are mostly fractions of W and H, but noise scales, trees, stars,
// houses and windows are in plain pixels, so a change of W or H does not scale those with the
// picture.
constexpr int H = 320;

// Channels run from 0 to 255 but stay unrounded and may leave that range while colours are
// combined; paintPixels rounds and clamps once at the end.
struct Rgb
{
    double r = 0, g = 0, b = 0;
};

// Takes 0xRRGGBB, so 0x6E8CC8 gives 110, 140, 200. Bits above the lowest 24 are ignored.
Rgb hex(quint32 rgb)
{
    return {double(rgb >> 16 & 0xFF), double(rgb >> 8 & 0xFF), double(rgb & 0xFF)};
}
// A t of 0 gives a and 1 gives b. t is not clamped, so callers keep it within 0..1.
Rgb mix(Rgb a, Rgb b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// Adds light instead of covering, so a channel may pass 255 until paintPixels cuts it off.
Rgb add(Rgb a, Rgb b, double k)
{
    return {a.r + b.r * k, a.g + b.g * k, a.b + b.b * k};
}
double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}
// Eases from 0 at e0 to 1 at e1 with no slope at either end. The edges must differ, as their
// distance is the divisor. For example smooth(0.10, 0.30, 0.15) has t = 0.25 and returns about
// 0.156.
double smooth(double e0, double e1, double x)
{
    const double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Vertical gradient through stops (position 0 top .. 1 bottom).
struct Stop
{
    double at;
    quint32 rgb;
};
// Needs at least one stop, in rising order of position. Outside the stops the end colours hold. In
// the morning sky y = 0.485 lies halfway between 0.35 and 0.62, so it gets an even mix of those
// two colours.
Rgb gradient(const std::vector<Stop> &stops, double y)
{
    if (y <= stops.front().at) return hex(stops.front().rgb);
    // The first stop at or past y closes the segment. Two stops at one position give a hard edge
    // and no division by zero, because y is already known to be greater than the earlier one.
    for (size_t i = 1; i < stops.size(); ++i)
        if (y <= stops[i].at)
            return mix(hex(stops[i - 1].rgb), hex(stops[i].rgb),
                       smooth(0, 1, (y - stops[i - 1].at) / (stops[i].at - stops[i - 1].at)));
    return hex(stops.back().rgb);
}

// Value noise and its fractal sum, deterministic for a seed.
double lattice(int x, int y, quint32 seed)
{
    // Unsigned arithmetic wraps by definition, so negative coordinates and large products still
    // give the same value on every run.
    quint32 h = quint32(x) * 374761393u + quint32(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps the low 24 bits, which gives a value from 0 to 1 with both ends possible.
    return double(h & 0xFFFFFF) / double(0xFFFFFF);
}
double noise(double x, double y, quint32 seed)
{
    // floor, not a plain cast, keeps fx and fy within 0..1 for negative coordinates too.
    const int xi = int(std::floor(x)), yi = int(std::floor(y));
    const double fx = x - xi, fy = y - yi;
    // The eased weights are flat at the lattice points, so no creases show along the cell borders.
    const double u = fx * fx * (3 - 2 * fx), v = fy * fy * (3 - 2 * fy);
    const double a = lattice(xi, yi, seed), b = lattice(xi + 1, yi, seed);
    const double c = lattice(xi, yi + 1, seed), d = lattice(xi + 1, yi + 1, seed);
    // Bilinear blend multiplied out: u = v = 0 leaves a, and u = v = 1 leaves d.
    return a + (b - a) * u + (c - a) * v + (a - b - c + d) * u * v;
}
// Each octave has about twice the detail and half the weight of the one before. Dividing by the
// summed weights (0.96875 for five octaves) keeps the result within 0..1 whatever the count, which
// must be at least 1.
double fbm(double x, double y, quint32 seed, int octaves = 5)
{
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // A different seed for each octave keeps one pattern from repeating at smaller sizes.
        sum += amp * noise(x, y, seed + quint32(i) * 101u);
        norm += amp;
        // Slightly more than 2, so the lattice points of successive octaves do not line up.
        x *= 2.03;
        y *= 2.03;
        amp *= 0.5;
    }
    return sum / norm;
}

// A per-pixel painter: f(x, y) in pixels gives the colour.
QImage paintPixels(const std::function<Rgb(double, double)> &f, quint32 ditherSeed)
{
    // RGB32 stores one QRgb per pixel, which the cast of the scan line below relies on.
    QImage img(W, H, QImage::Format_RGB32);
    for (int y = 0; y < H; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        // The colour is sampled at the pixel centre, hence the added halves, while the dither uses
        // the whole pixel numbers.
        for (int x = 0; x < W; ++x) {
            const Rgb c = f(x + 0.5, y + 0.5);
            // A little dither keeps the long gradients free of bands after JPEG.
            const double d = lattice(x, y, ditherSeed) - 0.5;
            // The offset lies between -0.5 and 0.5, so a value of 100.3 becomes 101 in about three
            // pixels out of ten and 100 in the rest. The average survives the rounding.
            auto ch = [d](double v) { return std::clamp(int(std::lround(v + d)), 0, 255); };
            line[x] = qRgb(ch(c.r), ch(c.g), ch(c.b));
        }
    }
    return img;
}

// A ridge line across the picture: its height in pixels at each x.
QPainterPath ridge(double base, double amplitude, double scale, quint32 seed, double sharp = 0)
{
    // The result is a closed shape filled down to the bottom edge. Its upper line stays between
    // base - amplitude and base, since n stays within 0..1.
    QPainterPath path;
    path.moveTo(0, H);
    // W is a multiple of 3, so the last point falls exactly on the right edge.
    for (int x = 0; x <= W; x += 3) {
        // A fixed second coordinate takes one row of the noise. The trees and houses repeat this
        // call to find the ground, so its 0.5 and four octaves must match theirs.
        double n = fbm(x / scale, 0.5, seed, 4);
        // The fold turns n = 0.5 into a peak of 1 and both extremes into 0, which makes pointed
        // crests; sharp says how much of it is blended in.
        if (sharp > 0) n = (1 - sharp) * n + sharp * (1 - std::fabs(2 * n - 1));
        path.lineTo(x, base - amplitude * n);
    }
    path.lineTo(W, H);
    path.closeSubpath();
    return path;
}

QColor qc(quint32 rgb, int alpha = 255)
{
    QColor c = QColor::fromRgb(rgb);
    c.setAlpha(alpha);
    return c;
}

// Leaves the painter without a pen and with the gradient as its brush, so callers set their own
// brush again before the next shape. The alpha falls to a third at 35% of the radius and to
// nothing at the rim.
void glow(QPainter &p, QPointF at, double radius, quint32 rgb, int alpha)
{
    QRadialGradient g(at, radius);
    g.setColorAt(0, qc(rgb, alpha));
    g.setColorAt(0.35, qc(rgb, alpha / 3));
    g.setColorAt(1, qc(rgb, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(at, radius, radius);
}

// Morning: a pale dawn over hazy hills, the sun just up on the right.
QImage morning()
{
    const std::vector<Stop> sky{
        {0.0, 0x6E8CC8}, {0.35, 0x9DB0DC}, {0.62, 0xE6C6C8}, {0.80, 0xFADCC0}, {1.0, 0xFFEBC8}};
    const QPointF sun(W * 0.80, H * 0.80);
    QImage img = paintPixels(
        [&](double x, double y) {
            Rgb c = gradient(sky, y / H);
            // Thin streaks of cloud, pink where the sun lights them.
            const double band = smooth(0.10, 0.30, y / H) * (1 - smooth(0.55, 0.75, y / H));
            // The noise is stretched about nine times wider than high, which turns blobs into
            // streaks.
            const double d = fbm(x / 260.0, y / 28.0, 11) * band;
            const double cloud = smooth(0.30, 0.52, d);
            // Vertical distance counts threefold, so the sun's light spreads along the horizon. It
            // fades to nothing W * 0.9 pixels to the side.
            const double lit = clamp01(1 - std::hypot(x - sun.x(), (y - sun.y()) * 3) / (W * 0.9));
            c = mix(c, mix(hex(0xF4E4EE), hex(0xFFD2C2), lit), cloud * 0.55);
            return c;
        },
        1);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on painting goes from far to near: wide glow, tight glow, sun disc, then the
    // hills, which may cover part of the sun.
    glow(p, sun, H * 1.6, 0xFFEED0, 170);
    glow(p, sun, H * 0.30, 0xFFFFF0, 255);
    p.setPen(Qt::NoPen);
    p.setBrush(qc(0xFFFFF4));
    p.drawEllipse(sun, H * 0.06, H * 0.06);
    p.setPen(Qt::NoPen);
    p.setBrush(qc(0xB7A9C8));
    p.drawPath(ridge(H * 0.90, H * 0.16, 260, 21, 0.4));
    p.setBrush(qc(0x8F84AE));
    p.drawPath(ridge(H * 0.97, H * 0.12, 180, 22, 0.3));
    // The mist is laid after the two far ridges and before the nearest one, so it veils them and
    // leaves the front hill clear.
    QLinearGradient mist(0, H * 0.78, 0, H);
    mist.setColorAt(0, qc(0xFFF0E0, 0));
    mist.setColorAt(1, qc(0xFFF0E0, 110));
    p.setBrush(mist);
    p.drawRect(QRectF(0, H * 0.78, W, H * 0.22));
    p.setBrush(qc(0x5E5884));
    // The base lies below the picture, so low parts of this ridge may drop out of sight at the
    // bottom edge.
    p.drawPath(ridge(H * 1.02, H * 0.10, 120, 23, 0.2));
    return img;
}

// Daytime: a deep blue sky with white summer clouds over green hills.
QImage daytime()
{
    const std::vector<Stop> sky{
        {0.0, 0x3D86DA}, {0.45, 0x73AEEA}, {0.80, 0xBFDDF6}, {1.0, 0xDCEEFB}};
    QImage img = paintPixels(
        [&](double x, double y) {
            Rgb c = gradient(sky, y / H);
            const double band = smooth(0.02, 0.20, y / H) * (1 - smooth(0.55, 0.78, y / H));
            // Outside the band the factor is 0.5, so d cannot exceed 0.5 and stays under the 0.52
            // where cloud begins. Only the band can hold clouds.
            const double d = fbm(x / 130.0, y / 55.0, 5) * (0.5 + 0.5 * band);
            // The same noise seven pixels lower. Where it is denser than here, this point is near
            // a cloud's top and is lit; where it is thinner, this is the underside.
            const double below = fbm(x / 130.0, (y + 7) / 55.0, 5) * (0.5 + 0.5 * band);
            // The narrow range gives firm outlines, unlike the soft streaks of the morning.
            const double cloud = smooth(0.52, 0.58, d);
            // Lit from above: bright tops, grey-blue undersides.
            const double light = clamp01(0.78 + (below - d) * 9);
            c = mix(c, mix(hex(0xA9B9CF), hex(0xFFFFFF), light), cloud);
            return c;
        },
        2);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The centre is above the picture, so only the lower part of the glow shows.
    glow(p, QPointF(W * 0.06, -H * 0.1), H * 1.1, 0xFFFFF4, 120);
    p.setPen(Qt::NoPen);
    p.setBrush(qc(0x9CC48A));
    p.drawPath(ridge(H * 0.88, H * 0.13, 300, 31));
    QLinearGradient near(0, H * 0.80, 0, H);
    near.setColorAt(0, qc(0x6FAE4A));
    near.setColorAt(1, qc(0x3C7A2C));
    p.setBrush(near);
    p.drawPath(ridge(H * 0.99, H * 0.14, 210, 32));
    // A row of round trees along the near hill.
    QRandomGenerator rng(33);
    // The fixed seed plants the same trees on every run. Another draw added inside the loop would
    // move all later ones.
    for (int i = 0; i < 26; ++i) {
        // The factor 1.0 makes the bound a double and so picks the fractional overload of bounded.
        const double x = rng.bounded(W * 1.0);
        // Recomputes the near ridge's line at x with the same base, amplitude, scale and seed.
        // Change both together, or the trees will float or sink.
        const double top = H * 0.99 - H * 0.14 * fbm(x / 210.0, 0.5, 32, 4);
        const double r = 6 + rng.bounded(6.0);
        p.setBrush(qc(0x2F6324));
        // The crown reaches half a radius below the hill line, so no gap shows under it.
        p.drawEllipse(QPointF(x, top - r * 0.6), r, r * 1.1);
        p.setBrush(qc(0x4A8A36, 180));
        p.drawEllipse(QPointF(x - r * 0.3, top - r * 0.9), r * 0.5, r * 0.5);
    }
    return img;
}

// Evening: the sun going down into the sea under a glowing orange sky.
QImage evening()
{
    // The last stop is at the horizon, since the gradient is used for the sky part only.
    const std::vector<Stop> sky{{0.0, 0x4A2870},  {0.18, 0x9A3C78}, {0.36, 0xDA5A68},
                                {0.55, 0xF88C52}, {0.72, 0xFFC272}, {0.80, 0xFFE4A6}};
    const double horizon = H * 0.80;
    // The centre is 4.8 pixels below the horizon and the radius 27.2, so a little less than half
    // of the sun shows once the clip is set.
    const QPointF sun(W * 0.62, horizon + H * 0.015);
    QImage img = paintPixels(
        [&](double x, double y) {
            if (y < horizon) {
                Rgb c = gradient(sky, y / H);
                // Long thin bands of cloud, pink with gold edges near the sun.
                const double d = fbm(x / 320.0, y / 12.0, 7) * smooth(0.12, 0.35, y / H) *
                                 (1 - smooth(0.66, 0.78, y / H));
                const double cloud = smooth(0.36, 0.52, d);
                const double near = clamp01(1 - std::fabs(x - sun.x()) / (W * 0.5));
                c = mix(c, mix(hex(0xE87890), hex(0xFFD890), near * near), cloud * 0.6);
                return c;
            }
            // The sea: warm water, the sun's path broken into ripples.
            const double depth = (y - horizon) / (H - horizon);
            Rgb c = mix(hex(0xE0806A), hex(0x9A4262), smooth(0, 1, depth));
            // The sun's path widens towards the viewer, from about 40 pixels at the horizon to
            // about 172 at the bottom edge.
            const double spread = W * (0.03 + 0.10 * depth);
            const double path = std::exp(-std::pow((x - sun.x()) / spread, 2));
            // Cells 18 pixels wide and 2.2 high give flat, wave-like dashes.
            const double ripple = smooth(0.45, 0.75, noise(x / 18.0, y / 2.2, 9));
            c = add(c, hex(0xFFD8A0), path * ripple * (0.8 - 0.4 * depth));
            // Away from the sun's path the same ripples darken the water. The depth factor makes
            // this fade out at the horizon.
            return mix(c, hex(0x5A2A50), ripple * (1 - path) * 0.25 * depth);
        },
        3);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Keeps the glows and the sun off the finished sea. The clip stays on for the island as well.
    p.setClipRect(QRectF(0, 0, W, horizon));
    glow(p, sun, H * 1.3, 0xFFE0A0, 150);
    glow(p, sun, H * 0.30, 0xFFF4D0, 230);
    p.setPen(Qt::NoPen);
    p.setBrush(qc(0xFFF6D8));
    p.drawEllipse(sun, H * 0.085, H * 0.085);
    // A far, hazy island low on the horizon.
    p.setBrush(qc(0xC0607A));
    QPainterPath island;
    island.moveTo(W * 0.08, horizon);
    for (int x = int(W * 0.08); x <= int(W * 0.40); x += 3) {
        // t runs from about 0 to 1 along the island, so the sine brings its height down to the
        // horizon at both ends; at most it rises 16 pixels.
        const double t = (x - W * 0.08) / (W * 0.32);
        island.lineTo(x, horizon - H * 0.05 * std::sin(t * M_PI) *
                                       (0.7 + 0.3 * fbm(x / 40.0, 0.5, 41, 4)));
    }
    island.closeSubpath();
    p.drawPath(island);
    return img;
}

// Night: stars and a crescent moon over a sleeping village.
QImage night()
{
    const std::vector<Stop> sky{
        {0.0, 0x040818}, {0.55, 0x0B1636}, {0.85, 0x1A2A58}, {1.0, 0x24366A}};
    QImage img = paintPixels(
        [&](double x, double y) {
            Rgb c = gradient(sky, y / H);
            // A faint band of the Milky Way across the sky.
            const double across = (y / H) - (0.95 - 0.8 * x / W);
            // The band follows a line from the lower left to the upper right. A quarter of the
            // picture's height away from it, the strength is down to about 0.32.
            const double band = std::exp(-across * across * 18);
            const double haze = smooth(0.40, 0.80, fbm(x / 90.0, y / 90.0, 13)) * band;
            return add(c, hex(0x3A4670), haze * 0.55);
        },
        4);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The stars and the houses draw from this one generator, so changing the number of stars or
    // their draws also rearranges the village.
    QRandomGenerator rng(44);
    const quint32 tints[] = {0xFFFFFF, 0xDCE6FF, 0xFFF2D6, 0xCFDCFF};
    for (int i = 0; i < 900; ++i) {
        const QPointF at(rng.bounded(double(W)), rng.bounded(H * 0.88));
        // The power makes most stars faint: a draw of 0.5 becomes about 0.16, which gives a radius
        // of about 0.73.
        const double bright = std::pow(rng.generateDouble(), 2.6);
        const double r = 0.5 + 1.4 * bright;
        const quint32 tint = tints[rng.bounded(4)];
        // Only about one star in five is bright enough for a halo. It has to come before the brush
        // is set, as glow replaces the brush.
        if (bright > 0.55) glow(p, at, r * 5, tint, int(90 * bright));
        p.setBrush(qc(tint, int(90 + 165 * bright)));
        p.drawEllipse(at, r, r);
    }
    const QPointF moon(W * 0.86, H * 0.26);
    const double mr = H * 0.10;
    glow(p, moon, mr * 5, 0xB8C8F0, 70);
    // The crescent is the disc minus a slightly smaller circle moved right and up, so the lit edge
    // is on the left.
    QPainterPath disc, bite;
    disc.addEllipse(moon, mr, mr);
    bite.addEllipse(moon + QPointF(mr * 0.45, -mr * 0.15), mr * 0.92, mr * 0.92);
    p.setBrush(qc(0xF6F0DA));
    p.drawPath(disc.subtracted(bite));
    // Hills and the village.
    p.setBrush(qc(0x0A1128));
    p.drawPath(ridge(H * 0.93, H * 0.14, 260, 51));
    p.setBrush(qc(0x03050E));
    // Ridge and houses are merged into one outline. Simply added as overlapping subpaths, they
    // would show holes under the default odd-even fill.
    QPainterPath houses = ridge(H * 1.0, H * 0.07, 150, 52);
    for (int i = 0; i < 14; ++i) {
        // The houses start about 87 pixels apart. The shift is below 30 and the width below 50, so
        // neighbours never touch.
        const double x = W * 0.04 + i * (W * 0.92 / 14) + rng.bounded(30.0);
        const double w = 24 + rng.bounded(26.0), h = 18 + rng.bounded(22.0);
        // Repeats the ridge's height formula at the left wall and goes four pixels deeper, so the
        // foot sinks into the hill.
        const double ground = H - H * 0.07 * fbm(x / 150.0, 0.5, 52, 4) + 4;
        QPainterPath house;
        house.moveTo(x, ground);
        house.lineTo(x, ground - h);
        house.lineTo(x + w / 2, ground - h - w * 0.45);
        house.lineTo(x + w, ground - h);
        house.lineTo(x + w, ground);
        house.closeSubpath();
        houses = houses.united(house);
    }
    p.drawPath(houses);
    // A generator of its own, so changes to the stars or houses leave the choice of windows alone.
    QRandomGenerator lights(45);
    for (int i = 0; i < 14; ++i) {
        // About one slot in three stays dark.
        if (lights.bounded(3) == 0) continue;
        const double x = W * 0.04 + i * (W * 0.92 / 14) + 10 + lights.bounded(20.0);
        const double y = H - 22 - lights.bounded(10.0);
        // Centred on the 6 x 6 window, and drawn first so that the pane stays crisp on top.
        glow(p, QPointF(x + 3, y + 3), 14, 0xFFC860, 60);
        p.setBrush(qc(0xFFD27A));
        p.drawRect(QRectF(x, y, 6, 6));
    }
    return img;
}

// The picture is a tenth of W and H, which keeps the same proportions.
QImage flat(quint32 rgb)
{
    // A plain colour stretches without loss, so a small picture will do.
    QImage img(132, 32, QImage::Format_RGB888);
    img.fill(QColor::fromRgb(rgb));
    return img;
}

// The pack file icon: a small clock over the evening sky.
QImage icon()
{
    const int s = 48;
    QImage img(s, s, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the corners outside the rounded square must stay
    // clear.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, s);
    g.setColorAt(0, qc(0x3D2A78));
    g.setColorAt(0.6, qc(0xC0486A));
    g.setColorAt(1, qc(0xFFB050));
    p.setPen(QPen(qc(0x1C1030), 1.5));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1.5, 1.5, s - 3, s - 3), 9, 9);
    const QPointF c(s / 2.0, s / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(qc(0xFFF6E4));
    p.drawEllipse(c, 15.5, 15.5);
    p.setPen(QPen(qc(0x3D2A78), 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; ++i) {
        // Angles run clockwise from twelve: sine goes to x and minus cosine to y, because y grows
        // downwards. i = 3 gives a quarter turn, straight to the right.
        const double a = i * M_PI / 6;
        // Marks at 12, 3, 6 and 9 start further in and so look longer; all end at 14, inside the
        // face of radius 15.5.
        const double r0 = i % 3 == 0 ? 11.0 : 12.5;
        p.drawLine(c + QPointF(std::sin(a) * r0, -std::cos(a) * r0),
                   c + QPointF(std::sin(a) * 14, -std::cos(a) * 14));
    }
    p.setPen(QPen(qc(0x1C1030), 2.6, Qt::SolidLine, Qt::RoundCap));
    // The hands stand at ten past ten: the short one at 300 degrees, the long one at 60.
    p.drawLine(c, c + QPointF(std::sin(M_PI * 10 / 6) * 7.5, -std::cos(M_PI * 10 / 6) * 7.5));
    p.setPen(QPen(qc(0x1C1030), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(std::sin(M_PI * 2 / 6) * 11, -std::cos(M_PI * 2 / 6) * 11));
    p.setPen(Qt::NoPen);
    p.setBrush(qc(0xD8593E));
    p.drawEllipse(c, 1.8, 1.8);
    return img;
}

// A negative quality leaves the format's default. Failure is reported on stderr and returned, so
// the caller can go on with other files.
bool save(const QImage &img, const QString &path, const char *format, int quality = -1)
{
    QImageWriter w(path, format);
    if (quality >= 0) w.setQuality(quality);
    if (w.write(img)) return true;
    std::fprintf(stderr, "horavell-art: %s: %s\n", qPrintable(path), qPrintable(w.errorString()));
    return false;
}

// Pack files are INI text with CR LF, as the clock writes its own.
bool writeText(const QString &path, const QStringList &lines)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "horavell-art: cannot write %s\n", qPrintable(path));
        return false;
    }
    // The file is not opened in text mode, so these line ends reach the disk unchanged on every
    // platform. The last line gets one too.
    f.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    return f.error() == QFileDevice::NoError;
}

// Digit colours, 0x00BBGGRR as packs store them.
QString bgr(quint32 rgb)
{
    // Swaps red and blue and writes the number in decimal: 0x1A2350 becomes 0x50231A, written as
    // 5251866.
    return QString::number((rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF));
}
QString bgrHex(quint32 rgb)
{
    // The same swap written in hexadecimal: 0x203040 becomes &H403020. Leading zeros are not
    // written.
    const quint32 v = (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
    return QStringLiteral("&H") + QString::number(v, 16).toUpper();
}

} // namespace

// Returns 0 when everything was written, 1 when a folder or file failed, and 2 for a wrong number
// of arguments.
int main(int argc, char **argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: horavell-art <application folder> [<picture folder>]\n");
        return 2;
    }
    // Drawing needs no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen while this object is built, so the variable above has to be set
    // before it.
    QGuiApplication app(argc, argv);
    const QString appDir = QString::fromLocal8Bit(argv[1]);
    const QString themes = appDir + QStringLiteral("/Themes");
    // mkpath also creates the parents, so this one call provides Themes as well.
    if (!QDir().mkpath(themes + QStringLiteral("/Plain"))) return 1;

    // Results are gathered with &=, which does not short-circuit: after one failure the remaining
    // files are still tried and each reports its own error.
    bool ok = true;
    ok &= save(morning(), themes + QStringLiteral("/default1.jpg"), "jpg", 92);
    ok &= save(daytime(), themes + QStringLiteral("/default2.jpg"), "jpg", 92);
    ok &= save(evening(), themes + QStringLiteral("/default3.jpg"), "jpg", 92);
    ok &= save(night(), themes + QStringLiteral("/default4.jpg"), "jpg", 92);
    // Digits: deep blue on the dawn, navy on the day sky, dark plum on the
    // glowing evening, pale blue under the stars.
    const quint32 digits[4] = {0x1A2350, 0x0A1A33, 0x2B0A2A, 0xCFE0FF};
    // The digit colours are picked by index, so their order must match the four pictures: morning,
    // daytime, evening, night.
    ok &= writeText(
        themes + QStringLiteral("/Default.dcp"),
        {QStringLiteral("[PackInfo]"), QStringLiteral("Name=Default"),
         QStringLiteral("Author=Horavell"),
         QStringLiteral("Comments=Morning sky, bright day, sunset and night sky"), QString(),
         QStringLiteral("[Backgrounds]"), QStringLiteral("Morning=default1.jpg"),
         QStringLiteral("Daytime=default2.jpg"), QStringLiteral("Evening=default3.jpg"),
         QStringLiteral("Night=default4.jpg"), QString(), QStringLiteral("[Colours]"),
         QStringLiteral("Morning=") + bgr(digits[0]), QStringLiteral("Daytime=") + bgr(digits[1]),
         QStringLiteral("Evening=") + bgr(digits[2]), QStringLiteral("Night=") + bgr(digits[3])});

    // One row per time of day: the picture's file and colour, and the digit colour that goes into
    // the pack.
    struct Plain
    {
        const char *file;
        quint32 back, text;
    };
    const Plain plain[4] = {{"morning.bmp", 0xDCE6F0, 0x203040},
                            {"daytime.bmp", 0xF7F7F2, 0x101010},
                            {"evening.bmp", 0x40384A, 0xF0E6D2},
                            {"night.bmp", 0x101418, 0xC8D2DC}};
    for (const Plain &p : plain)
        ok &= save(flat(p.back), themes + QStringLiteral("/Plain/") + QLatin1String(p.file), "bmp");
    // The digit colours are taken by position from the table above, so its row order matters.
    // Paths inside the pack use a backslash, and colours here are hexadecimal, unlike the decimal
    // ones of the default pack.
    ok &= writeText(
        themes + QStringLiteral("/Plain.dcp"),
        {QStringLiteral("[PackInfo]"), QStringLiteral("Name=Plain"),
         QStringLiteral("Author=Horavell"),
         QStringLiteral("Comments=Plain colours, light by day and dark by night"), QString(),
         QStringLiteral("[Backgrounds]"), QStringLiteral("Morning=Plain\\morning.bmp"),
         QStringLiteral("Daytime=Plain\\daytime.bmp"), QStringLiteral("Evening=Plain\\evening.bmp"),
         QStringLiteral("Night=Plain\\night.bmp"), QString(), QStringLiteral("[Colours]"),
         QStringLiteral("Morning=") + bgrHex(plain[0].text),
         QStringLiteral("Daytime=") + bgrHex(plain[1].text),
         QStringLiteral("Evening=") + bgrHex(plain[2].text),
         QStringLiteral("Night=") + bgrHex(plain[3].text)});

    ok &= save(icon(), appDir + QStringLiteral("/dcicon.ico"), "ico");
    // The same icon for the help pages and the launcher.
    if (argc == 3) {
        const QString pictures = QString::fromLocal8Bit(argv[2]);
        // The folder is made first; if that fails, the picture is not attempted and the run counts
        // as failed.
        ok &= QDir().mkpath(pictures) &&
              save(icon(), pictures + QStringLiteral("/dcicon.png"), "png");
    }
    return ok ? 0 : 1;
}
