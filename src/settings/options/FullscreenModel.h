#pragma once
#include "themes/ThemeSlots.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class PeriodicTimer;
class Trap;

// The Fullscreen page without its widgets: the preview's colours, picture
// and digits, the two effects with their speeds and preview timers, and
// loading and saving. The picture and the effects exclude each other: a
// picture switches both effects off, either effect removes the picture.
// The page shows it and forwards the user's actions; changed() tells it to
// show it again.
class FullscreenModel : public QObject
{
    Q_OBJECT
public:
    // Where the digits stand when they do not scroll, and the rectangle's height.
    static constexpr int DigitsTop = 67;
    static constexpr int PreviewHeight = 150;

    // Colour choosers and refusals are owned by owner (the dialog); the
    // picture chooser by the clock window.
    explicit FullscreenModel(QObject *owner, QObject *parent = nullptr);

    // The dialog's two preview timers: the randomiser's and the scrolling's.
    void AttachTimers(PeriodicTimer *randomiser, PeriodicTimer *scrolling);
    // Three draws in [0, 1) per new colour.
    std::function<double()> random;

    quint32 textColour() const { return m_text; }
    quint32 backColour() const { return m_back; }
    int randomise() const { return m_randomise; }           // a check box state: 0, 1 or 2
    int randomiseSpeed() const { return m_randomiseSpeed; } // -1 (none), 0, 1, 2
    int scroll() const { return m_scroll; }
    int scrollSpeed() const { return m_scrollSpeed; }
    // FullScreenImage: what OK stores as the background picture.
    const QString &image() const { return m_image; }
    const ThemeImage &picture() const { return m_picture; }
    int digitsTop() const { return m_top; }

    void Load(Trap &trap);
    void Save(Trap &trap) const;

    // A change of a check box's state runs its handling.
    void SetRandomise(int state);
    void SetScroll(int state);
    // A list position sets its timer's interval; -1 leaves it.
    void SetRandomiseSpeed(int position);
    void SetScrollSpeed(int position);
    void ChooseBackColour();
    void ChooseTextColour();
    void ChooseImage();

    // The preview timers' ticks.
    void RandomiseTick();
    void ScrollTick();

signals:
    void changed();

private:
    void removePicture();

    QObject *m_owner;
    QPointer<PeriodicTimer> m_randomiser, m_scrolling;
    quint32 m_text = 0xFFFFFF;
    quint32 m_back = 0x000000;
    int m_randomise = 0, m_randomiseSpeed = -1;
    int m_scroll = 0, m_scrollSpeed = -1;
    QString m_image;
    ThemeImage m_picture;
    int m_top = DigitsTop;
};
