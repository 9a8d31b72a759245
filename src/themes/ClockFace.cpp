#include "themes/ClockFace.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <utility>

PictureBox::PictureBox(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PictureBox::setPicture(ThemeImage picture)
{
    if (picture == m_picture) return;
    m_picture = std::move(picture);
    m_scaled = QPixmap();
    update();
}

void PictureBox::resizeEvent(QResizeEvent *)
{
    m_scaled = QPixmap();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    if (!m_picture || m_picture->size().isEmpty() || width() <= 0 || height() <= 0) return;
    const qreal ratio = devicePixelRatioF();
    const QSize target = (QSizeF(size()) * ratio).toSize();
    if (m_scaled.isNull() || m_scaled.size() != target) {
        QImage image = m_picture->decoded(target);
        if (image.size() != target)
            image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaled = QPixmap::fromImage(std::move(image));
        m_scaled.setDevicePixelRatio(ratio);
        ++m_scales;
    }
    QPainter(this).drawPixmap(0, 0, m_scaled);
}

ClockLabel::ClockLabel(const QString &text, QWidget *parent) : QWidget(parent), m_text(text)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // In the digits' face from the start: measured in the default face, the
    // text would load a font the clock never shows.
    setFont(ClockFont(0));
    layOut();
    resize(sizeHint());
}

void ClockLabel::layOut()
{
    const QFontMetrics fm(font());
    m_ascent = fm.ascent();
    // Glyphs may reach a little past their advance; the margin covers that.
    m_margin = 2 + fm.height() / 8;
    m_layout.setText(m_text);
    m_layout.setFont(font());
    m_layout.beginLayout();
    QTextLine line = m_layout.createLine();
    line.setLeadingIncluded(false);
    m_layout.endLayout();
}

QSize ClockLabel::sizeHint() const
{
    const QTextLine line = m_layout.lineAt(0);
    return {qRound(line.horizontalAdvance()), QFontMetrics(font()).height()};
}

void ClockLabel::setText(const QString &text)
{
    if (text == m_text) return;
    const QString old = std::exchange(m_text, text);
    layOut();
    const QSize hint = sizeHint();
    if (size() != hint) resize(hint);
    if (old.size() != text.size()) {
        update();
        return;
    }
    // Cells from each character's own advance: the margin covers the pixel
    // kerning might move one, and asking the layout costs as much as the paint.
    const QFontMetricsF fm(font());
    QRegion dirty;
    qreal x = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qreal advance = fm.horizontalAdvance(text[i]);
        if (old[i] != text[i])
            dirty += QRect(qFloor(x) - m_margin, 0, qCeil(advance) + 1 + 2 * m_margin, height());
        x += advance;
    }
    update(dirty);
}

void ClockLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    // On the whole-pixel baseline the text has always been drawn on.
    const QTextLine line = m_layout.lineAt(0);
    line.draw(&p, QPointF(0, m_ascent - line.ascent()));
}

void ClockLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        layOut();
        resize(sizeHint());
        update();
    }
}

DigitsBox::DigitsBox(const QString &text, double points, QWidget *parent)
    : QWidget(parent), m_text(text), m_points(points)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    place();
}

void DigitsBox::setPoints(double points)
{
    if (points == m_points) return;
    m_points = points;
    place();
    update();
}

void DigitsBox::setColour(const QColor &colour)
{
    if (colour == m_colour) return;
    m_colour = colour;
    update();
}

void DigitsBox::setTopLeft(const QPointF &at)
{
    m_at = at;
    place();
}

void DigitsBox::place()
{
    setFont(ClockFont(m_points)); // the face it draws in, for whoever measures it
    const QSizeF box = DigitsBoxSize(m_points);
    setGeometry(QRectF(m_at, box).toAlignedRect());
}

void DigitsBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(m_colour);
    p.drawText(rect(), Qt::AlignCenter, m_text);
}

QSizeF DigitsBoxSize(double points)
{
    return {points * 152 / 22, points * 30 / 22};
}

BorderShape::BorderShape(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BorderShape::setBorderWidth(int px)
{
    if (px == m_width) return;
    m_width = px;
    update();
}

void BorderShape::paintEvent(QPaintEvent *)
{
    if (m_width <= 0) return;
    QPainter p(this);
    // Drawn inside the box, so a thick border does not leave the window.
    const QRect r = rect();
    const int w = m_width;
    p.fillRect(QRect(0, 0, r.width(), w), Qt::black);
    p.fillRect(QRect(0, r.height() - w, r.width(), w), Qt::black);
    p.fillRect(QRect(0, 0, w, r.height()), Qt::black);
    p.fillRect(QRect(r.width() - w, 0, w, r.height()), Qt::black);
}

// The three sizes are laid out for digits no wider than 0.6 em: at Half and
// Double the time then ends just before the alarm icon. A wider face (the
// desktop's OCR-A is 0.71 em) is condensed to that.
QFont ClockFont(double points)
{
    QFont f = DigitsFace();
    static const int stretch = [] {
        QFont probe = DigitsFace();
        probe.setPixelSize(1000);
        const double em = QFontMetricsF(probe).horizontalAdvance(u'0') / 1000;
        return em > 0.6 ? int(100 * 0.6 / em) : 100;
    }();
    f.setStretch(stretch);
    if (points > 0) f.setPointSizeF(points);
    return f;
}

QFont DigitsFace()
{
    QFont f;
    f.setFamilies({QStringLiteral("OCR A Extended"), QStringLiteral("OCRA"),
                   QStringLiteral("OCR A"), QStringLiteral("Monospace")});
    f.setStyleHint(QFont::Monospace);
    f.setBold(true);
    return f;
}

ThemeImage AlarmIconPicture()
{
    static const ThemeImage icon = [] {
        QImage img(96, 96, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath bell;
        bell.moveTo(48, 10);
        bell.cubicTo(22, 10, 24, 44, 20, 62);
        bell.lineTo(12, 74);
        bell.lineTo(84, 74);
        bell.lineTo(76, 62);
        bell.cubicTo(72, 44, 74, 10, 48, 10);
        p.setPen(QPen(Qt::black, 6));
        p.setBrush(QColor(255, 200, 40));
        p.drawPath(bell);
        p.drawEllipse(QPointF(48, 82), 9, 9);
        p.end();
        return ThemePicture::FromImage(img);
    }();
    return icon;
}
