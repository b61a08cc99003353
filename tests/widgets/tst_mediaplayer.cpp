/*
 * Clicks the buttons of a MediaPlayer widget wired to a FakeSoundPlayer and checks which of them
 * are enabled, what state the player reaches, which errors come out and what accessibility tools
 * see. init() builds a new pair for each test row and cleanup() deletes the widget, so no state
 * carries over. The tests act on the fake directly for what a click does not cause: opening a
 * file, closing it, reaching the end, or failing.
 */
#include "fakesoundplayer.h"
#include "mediafixture.h"
#include "widgets/mediaplayer.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

using namespace Qt::StringLiterals;

} // namespace

// The sound control as the user presses its buttons, over a player without sound.
class TestMediaPlayer : public QObject
{
    Q_OBJECT

private:
    FakeSoundPlayer *m_sound = nullptr;
    MediaPlayer *m_widget = nullptr;

    // Looks a button up by its object name. findChild() gives null for an unknown name, so
    // renaming a button in the widget breaks these tests.
    QToolButton *button(const char *name) const
    {
        return m_widget->findChild<QToolButton *>(QString::fromLatin1(name));
    }

    // "PSs": Play, Pause and Stop enabled; a lower-case letter marks a disabled one.
    QString enabledButtons() const
    {
        // After Play the result is "pAS": Play disabled, Pause and Stop enabled. The order of the
        // letters is fixed, so the strings compare directly.
        return QString(button("Play")->isEnabled() ? u'P' : u'p') +
               (button("Pause")->isEnabled() ? u'A' : u'a') +
               (button("Stop")->isEnabled() ? u'S' : u's');
    }

private Q_SLOTS:
    void init()
    {
        m_widget = new MediaPlayer;
        m_sound = new FakeSoundPlayer(m_widget);
        m_widget->setPlayer(m_sound);
        m_widget->resize(253, 30);
        m_widget->show();
    }

    void cleanup()
    {
        delete m_widget;
        m_widget = nullptr;
    }

    // Each letter in clicks presses one button. "PAP" goes from Playing to Paused and back to
    // Playing, so the enabled set ends at "pAS", as after a single "P".
    void buttons_followWhatThePlayerCanDo_data()
    {
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("enabled");
        QTest::newRow("opened") << u""_s << int(SoundPlayer::State::Stopped) << u"Pas"_s;
        QTest::newRow("play") << u"P"_s << int(SoundPlayer::State::Playing) << u"pAS"_s;
        QTest::newRow("play, pause") << u"PA"_s << int(SoundPlayer::State::Paused) << u"PaS"_s;
        QTest::newRow("play, pause, play on")
            << u"PAP"_s << int(SoundPlayer::State::Playing) << u"pAS"_s;
        QTest::newRow("play, stop") << u"PS"_s << int(SoundPlayer::State::Stopped) << u"Pas"_s;
        QTest::newRow("play, pause, stop")
            << u"PAS"_s << int(SoundPlayer::State::Stopped) << u"Pas"_s;
    }

    void buttons_followWhatThePlayerCanDo()
    {
        QFETCH(QString, clicks);
        QFETCH(int, state);
        QFETCH(QString, enabled);
        m_sound->setFileName(mediaFixture(u"tone.wav"_s));
        QVERIFY(m_sound->open());
        for (const QChar click : clicks) {
            const char *name = click == u'P' ? "Play" : click == u'A' ? "Pause" : "Stop";
            QTest::mouseClick(button(name), Qt::LeftButton);
        }
        QCOMPARE(int(m_sound->state()), state);
        QCOMPARE(enabledButtons(), enabled);
    }

    void closedPlayer_offersNoButton()
    {
        QCOMPARE(enabledButtons(), u"pas"_s);
        m_sound->setFileName(mediaFixture(u"tone.wav"_s));
        QVERIFY(m_sound->open());
        QTest::mouseClick(button("Play"), Qt::LeftButton);
        // Closing during playback must withdraw Pause and Stop too, with no stop in between.
        m_sound->close();
        QCOMPARE(enabledButtons(), u"pas"_s);
    }

    void soundReachingItsEnd_offersPlayAgain()
    {
        m_sound->setFileName(mediaFixture(u"tone.wav"_s));
        QVERIFY(m_sound->open());
        QTest::mouseClick(button("Play"), Qt::LeftButton);
        m_sound->finish();
        // Play is on offer again without another open().
        QCOMPARE(enabledButtons(), u"Pas"_s);
    }

    void soundThatCannotPlay_isReportedWithItsReason_data()
    {
        QTest::addColumn<bool>("atStart");
        QTest::newRow("no audio device") << true;
        QTest::newRow("the device goes away while playing") << false;
    }

    void soundThatCannotPlay_isReportedWithItsReason()
    {
        QFETCH(bool, atStart);
        QSignalSpy errors(m_widget, &MediaPlayer::errorOccurred);
        m_sound->setFileName(mediaFixture(u"tone.wav"_s));
        QVERIFY(m_sound->open());
        // Here the fake is told to fail before the click, so starting the sound fails; in the
        // other row the click succeeds and breakOff() ends a sound already running.
        if (atStart)
            m_sound->failPlayWith(u"Нет устройства воспроизведения звука"_s);
        QTest::mouseClick(button("Play"), Qt::LeftButton);
        if (!atStart)
            m_sound->breakOff(u"Нет устройства воспроизведения звука"_s);
        // Both ways must report the error once and leave Play enabled, so that the user can try
        // again.
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), u"Нет устройства воспроизведения звука"_s);
        QCOMPARE(m_sound->state(), SoundPlayer::State::Stopped);
        QCOMPARE(enabledButtons(), u"Pas"_s);
    }

    void accessibility_exposesRoleNameAndTheCommandsThatApply()
    {
        QAccessibleInterface *player = QAccessible::queryAccessibleInterface(m_widget);
        QVERIFY(player);
        QCOMPARE(player->role(), QAccessible::Grouping);
        QCOMPARE(player->text(QAccessible::Name), u"Проигрыватель звука"_s);
        QAccessibleActionInterface *actions = player->actionInterface();
        QVERIFY(actions);
        // With no file open there is nothing to do, so the list of actions is empty though the
        // interface exists.
        QCOMPARE(actions->actionNames(), QStringList());

        m_sound->setFileName(mediaFixture(u"tone.wav"_s));
        QVERIFY(m_sound->open());
        QCOMPARE(actions->actionNames(), QStringList{u"Воспроизвести"_s});
        actions->doAction(u"Воспроизвести"_s);
        QCOMPARE(m_sound->state(), SoundPlayer::State::Playing);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(actions->actionNames(), (QStringList{u"Пауза"_s, u"Стоп"_s}));
        actions->doAction(u"Стоп"_s);
        QCOMPARE(m_sound->state(), SoundPlayer::State::Stopped);

        QStringList buttonNames;
        // The children are all three buttons, disabled ones included, unlike actionNames(), which
        // follows the state.
        for (int i = 0; i < player->childCount(); ++i)
            buttonNames << player->child(i)->text(QAccessible::Name);
        QCOMPARE(buttonNames, (QStringList{u"Воспроизвести"_s, u"Пауза"_s, u"Стоп"_s}));
    }
};

QTEST_MAIN(TestMediaPlayer)
#include "tst_mediaplayer.moc"
