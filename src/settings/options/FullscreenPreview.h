#pragma once
#include <QWidget>

// The Fullscreen page's preview rectangle (shpFSBackColor): filled with the
// full-screen clock's background colour, beneath its picture and digits.
class FilledShape : public QWidget
{
    Q_OBJECT
public:
    explicit FilledShape(QWidget *parent = nullptr);

    quint32 colour() const { return m_colour; } // 0x00BBGGRR
    void setColour(quint32 colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    quint32 m_colour = 0x000000;
};
