// The sound module: Qt Multimedia behind the small SoundPlayer interface.
#include "support/linux/SoundPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>

namespace {
class MultimediaPlayer : public SoundPlayer
{
public:
    void play(const QString &file, bool repeat) override
    {
        stop();
        if (file.endsWith(QStringLiteral(".wav"), Qt::CaseInsensitive)) {
            m_effect.setSource(QUrl::fromLocalFile(file));
            m_effect.setLoopCount(repeat ? QSoundEffect::Infinite : 1);
            m_effect.play(); // starts once loaded
            return;
        }
        // Compressed sounds (the sound theme's .oga) need the media player.
        if (!m_player.audioOutput()) m_player.setAudioOutput(&m_output);
        m_player.setSource(QUrl::fromLocalFile(file));
        m_player.setLoops(repeat ? QMediaPlayer::Infinite : 1);
        m_player.play();
    }
    void stop() override
    {
        m_effect.stop();
        m_player.stop();
    }

private:
    QSoundEffect m_effect;
    QAudioOutput m_output;
    QMediaPlayer m_player;
};
} // namespace

extern "C" Q_DECL_EXPORT SoundPlayer *horavell_make_sound_player()
{
    return new MultimediaPlayer;
}
