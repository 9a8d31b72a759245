// The yardstick: the least a Qt 6 desktop clock of this kind needs. A
// frameless, always-on-top 167 x 42 tool window painting a gradient pixmap,
// with a label in OCR-A 22 pt bold whose text a 500 ms timer sets.
#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QTime>
#include <QTimer>

namespace {
class Face : public QWidget
{
public:
    Face() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    {
        QPixmap sky(167, 42);
        QPainter p(&sky);
        QLinearGradient g(0, 0, 0, 42);
        g.setColorAt(0, QColor(90, 140, 220));
        g.setColorAt(1, QColor(240, 200, 170));
        p.fillRect(sky.rect(), g);
        p.end();
        m_sky = sky;
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawPixmap(0, 0, m_sky); }

private:
    QPixmap m_sky;
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Face face;
    face.setGeometry(7, 7, 167, 42);
    QLabel label(&face);
    QFont font(QStringLiteral("OCR A Extended"));
    font.setFamilies({QStringLiteral("OCR A Extended"), QStringLiteral("OCRA")});
    font.setPointSize(22);
    font.setBold(true);
    label.setFont(font);
    label.move(7, 2);
    const auto now = [] { return QTime::currentTime().toString(QStringLiteral("hh:mm:ss")); };
    label.setText(now());
    label.adjustSize();
    face.show();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &label, [&] { label.setText(now()); });
    timer.start(500);
    return app.exec();
}
