// A minimal Qt 6 window with a label showing the time once a second.
#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel label;
    label.setText(QTime::currentTime().toString(u"HH:mm:ss"));
    label.resize(167, 42);
    label.show();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &label,
                     [&] { label.setText(QTime::currentTime().toString(u"HH:mm:ss")); });
    timer.start(1000);
    return app.exec();
}
