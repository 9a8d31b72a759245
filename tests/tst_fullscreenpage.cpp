// The Options dialog's Fullscreen tab: its controls and preview, the
// effects on the dialog's preview timers, the picture, and what OK stores.
#include "OptionsDialog.h"
#include "fullscreen/FullScreenRules.h"
#include "settings/Settings.h"
#include "settings/SettingsTable.h"
#include "settings/options/FullscreenModel.h"
#include "settings/options/FullscreenPage.h"
#include "settings/options/FullscreenPreview.h"
#include "support/Colours.h"
#include "support/PeriodicTimer.h"
#include "themes/ClockFace.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>

namespace {
FullscreenPage *fullscreenPage(frmOptions *w)
{
    return OptionsDialog::page<FullscreenPage>(w, frmOptions::FullscreenTab);
}
// findChild matches on both the object name and the type W, so a control that exists under another
// class is also reported as missing. qFatal ends the run there, which is why callers use the
// pointer without a check.
template <class W = QWidget> W *control(frmOptions *w, const char *name)
{
    W *c = fullscreenPage(w)->findChild<W *>(name);
    if (!c) qFatal("no control %s", name);
    return c;
}
// Reads the colour from the label's palette, so a test sees what the preview really shows and not
// what the model holds.
QColor digitsColour(frmOptions *w)
{
    return control(w, "lblPreview")->palette().color(QPalette::WindowText);
}
// The top is relative to the label's parent. At rest it is 67, the second number in the label's
// row in controlsOfAnEmptyStore.
int digitsTop(frmOptions *w)
{
    return control(w, "lblPreview")->y();
}
bool hasPicture(frmOptions *w)
{
    return bool(control<PictureBox>(w, "imgFSImage")->picture());
}
// Gives the stored texts in a set order: text colour, back colour, randomiser, its speed,
// scrolling, its speed, picture. The expected lists in the tests and the keys array in
// okUntouchedStoresTheSameSeven follow the same order, so a change here has to be made there too.
QStringList storedSeven()
{
    QStringList s;
    // The list type is spelled out because the elements are a mix of keys and readers. A plain
    // braced list of different types would not compile in a range for.
    for (const Reader &r :
         std::initializer_list<Reader>{Keys::FsTextCol, Keys::FsBackCol, Read::OptionsFsRandomise,
                                       Read::OptionsFsRandomiseSpeed, Read::OptionsFsScroll,
                                       Read::OptionsFsScrollSpeed, Keys::FsBackImage})
        s << r.text();
    return s;
}
QString picturePath(const OptionsDialog &d)
{
    return d.env.fake->appFolder + QStringLiteral("/Themes/default1.jpg");
}
} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. The tests build their own OptionsDialog or TestEnv as a local, so
// settings and fake answers are set up anew inside each test body.
class TestFullscreenPage : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test and each data row, when the test's locals are already
    // destroyed. A dialog still loaded at that point would carry over into the next test, so it
    // counts as a failure.
    void cleanup() { QVERIFY(!OptionsIfLoaded()); }

    void controlsOfAnEmptyStore()
    {
        OptionsDialog d;
        frmOptions *w = d.open(frmOptions::FullscreenTab);
        FullscreenPage *page = fullscreenPage(w);
        // A row holds the object name, the text, the geometry as left, top, width and height, and,
        // where there is one, the tooltip.
        CompareControls(
            page,
            {{"shpFSBackColor", "", "56,11,250,150"},
             {"imgFSImage", "", "59,14,244,145"},
             {"lblPreview", "00:00:00", "88,67,187,38"},
             {"cmdFSBackColor", "Back Color", "56,164,73,21", "Set the background color"},
             {"cmdFSImage", "Set Image...", "144,164,73,21", "Set the background image"},
             {"cmdFSColor", "Text Color", "233,164,73,21", "Set the clock text color"},
             {"chkFSRandom", "Colour Randomizer", "56,197,120,16",
              "Repeatedly randomizes the clock text color"},
             {"lblSpeed1", "Speed:", "185,197,41,16"},
             {"lstColRand", "Slow,Medium,Fast", "231,195,75,21", "Set the color randomizing speed"},
             {"chkFSScroll", "Scrolling Time", "56,230,90,16",
              "Scrolls the clock text from top to bottom repeatedly"},
             {"lblFSspd", "Speed:", "185,230,41,16"},
             {"lstScrollTime", "Slow,Medium,Fast", "231,226,75,21",
              "Set the clock text scrolling speed"}});
        QCOMPARE(control(w, "lblPreview")->property("index").toInt(), 4);
        QCOMPARE(control(w, "lblPreview")->font().pointSizeF(), 26.25);
        QVERIFY(control(w, "lblPreview")->font().bold());
        QVERIFY(control<QLabel>(w, "lblSpeed1")->alignment() & Qt::AlignRight);
        QVERIFY(control<QComboBox>(w, "lstColRand")->isEditable() == false);
        // Back to front: rectangle, picture, digits.
        const QObjectList order = page->children();
        // QObject::children() keeps sibling widgets in stacking order, so a smaller index lies
        // further back. With another order the picture could cover the digits or the rectangle
        // could cover the picture.
        QVERIFY(order.indexOf(control(w, "shpFSBackColor")) <
                order.indexOf(control(w, "imgFSImage")));
        QVERIFY(order.indexOf(control(w, "imgFSImage")) < order.indexOf(control(w, "lblPreview")));

        // 2.1's empty store: white digits on black, no picture, both effects
        // off at Medium.
        QCOMPARE(control<FilledShape>(w, "shpFSBackColor")->colour(), 0u);
        QCOMPARE(digitsColour(w), QColor(Qt::white));
        QVERIFY(!hasPicture(w));
        QVERIFY(!control<QCheckBox>(w, "chkFSRandom")->isChecked());
        QVERIFY(!control<QCheckBox>(w, "chkFSScroll")->isChecked());
        QCOMPARE(control<QComboBox>(w, "lstColRand")->currentText(), QStringLiteral("Medium"));
        QCOMPARE(control<QComboBox>(w, "lstScrollTime")->currentText(), QStringLiteral("Medium"));
        QCOMPARE(w->tmrOptions1->interval(), 200);
        QCOMPARE(w->tmrOptions2->interval(), 50);
        // The intervals above are set although both timers are off: a speed is applied on loading,
        // whether or not its effect runs.
        QVERIFY(!w->tmrOptions1->enabled() && !w->tmrOptions2->enabled());
        QVERIFY(d.env.fake->messages.isEmpty());

        // Its repaints let the Clock tab follow the clock.
        QSignalSpy painted(page, &FullscreenPage::painted);
        // repaint() does nothing on a widget that is not visible, so the window has to be exposed
        // first. Exposing it may already paint the page, which is why the test asks for at least
        // one signal and not for an exact count.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        page->repaint();
        QVERIFY(!painted.isEmpty());
    }

    void previewSpeeds_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("randomiseMs");
        QTest::addColumn<int>("scrollMs");
        QTest::newRow("Slow") << 0 << 500 << 100;
        QTest::newRow("Medium") << 1 << 200 << 50;
        QTest::newRow("Fast") << 2 << 100 << 25;
    }
    // Checks both ways a speed reaches its timer: loaded from the store when the dialog opens, and
    // chosen in the list while it is open.
    void previewSpeeds()
    {
        QFETCH(int, position);
        QFETCH(int, randomiseMs);
        QFETCH(int, scrollMs);
        OptionsDialog d;
        // The positions must be in the store before open(), because the page takes its values from
        // there while loading.
        WriteSetting(Keys::FsRandomiseSpeed, QString::number(position));
        WriteSetting(Keys::FsScrollSpeed, QString::number(position));
        frmOptions *w = d.open(frmOptions::FullscreenTab);
        QCOMPARE(control<QComboBox>(w, "lstColRand")->currentIndex(), position);
        QCOMPARE(w->tmrOptions1->interval(), randomiseMs);
        QCOMPARE(w->tmrOptions2->interval(), scrollMs);
        // Chosen in the lists: from another position to this one.
        w->close();
        // From here w dangles until the next open() assigns it again.
        delete w;
        // Both lists start away from the wanted position, because QComboBox signals a change only
        // when the index really changes. For Fast, position 2, the lists open at (2+1)%3 = 0 and
        // (2+2)%3 = 1, and both are then moved to 2.
        WriteSetting(Keys::FsRandomiseSpeed, QString::number((position + 1) % 3));
        WriteSetting(Keys::FsScrollSpeed, QString::number((position + 2) % 3));
        w = d.open(frmOptions::FullscreenTab);
        control<QComboBox>(w, "lstColRand")->setCurrentIndex(position);
        control<QComboBox>(w, "lstScrollTime")->setCurrentIndex(position);
        QCOMPARE(w->tmrOptions1->interval(), randomiseMs);
        QCOMPARE(w->tmrOptions2->interval(), scrollMs);
        w->cmdOK_Click();
        QCOMPARE(Read::OptionsFsRandomiseSpeed.text(), QString::number(position));
        QCOMPARE(Read::OptionsFsScrollSpeed.text(), QString::number(position));
    }

    // A list position outside the list is reported, and the list and its
    // timer stay as they were.
    void aStoredSpeedOutsideTheListIsReported()
    {
        OptionsDialog d;
        // The list has the positions 0 to 2, so 5 is a well-formed number that no entry matches.
        WriteSetting(Keys::FsRandomiseSpeed, QStringLiteral("5"));
        frmOptions *w = d.open(frmOptions::FullscreenTab);
        QCOMPARE(d.env.fake->messages.size(), 1);
        QVERIFY(d.env.fake->messages[0].title.endsWith(QStringLiteral(" in Options.Load")));
        // The dialog's own report opens over the dialog, not over the clock.
        QCOMPARE(d.env.fake->messages[0].owner, w);
        QCOMPARE(control<QComboBox>(w, "lstColRand")->currentIndex(), -1);
        // Fast also gives 100 ms, so this value alone does not show that the speed was refused;
        // the list's -1 above does. Falling back to Medium would have given 200.
        QCOMPARE(w->tmrOptions1->interval(), 100);
        QCOMPARE(w->tmrOptions2->interval(), 50); // the next step still ran
    }

    // With the randomiser running, OK stores the colour on show at that moment as the text colour.
    // The picture that was stored before is emptied, since switching the effect on removed it.
    void theRandomisersColourAtOk()
    {
        OptionsDialog d;
        WriteSetting(Keys::FsBackImage, picturePath(d));
        frmOptions *w = d.open(frmOptions::FullscreenTab);
        QVERIFY(hasPicture(w));
        // A tick takes three draws, so six cover exactly the two ticks below. Switching the effect
        // on must draw nothing, or the first tick would not get 0.5, 0.25 and 0.75.
        QList<double> draws{0.5, 0.25, 0.75, 0.1, 0.2, 0.3};
        fullscreenPage(w)->Model().random = [&draws] { return draws.takeFirst(); };
        control<QCheckBox>(w, "chkFSRandom")->click();
        QVERIFY(w->tmrOptions1->enabled());
        QVERIFY(!hasPicture(w)); // an effect removes the picture
        // Emitting the signal by hand delivers the tick at once. The test never enters the event
        // loop here, so no real tick can come between and use up draws.
        emit w->tmrOptions1->Timer(200);
        QCOMPARE(digitsColour(w), ToQColor(FullScreen::RandomColour(0.5, 0.25, 0.75)));
        emit w->tmrOptions1->Timer(200);
        const quint32 shown = FullScreen::RandomColour(0.1, 0.2, 0.3);
        QCOMPARE(digitsColour(w), ToQColor(shown));
        w->cmdOK_Click();
        // After the colour come black as the background, the randomiser on at Medium, scrolling
        // off at Medium, and no picture.
        QCOMPARE(storedSeven(), QStringList({QString::number(shown), "0", "1", "1", "0", "1", ""}));
    }

    // Switched off, the randomiser shows the stored colour, not one chosen since.
    void theRandomiserOffShowsTheStoredColour_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QColor>("shown");
        // An empty text here means that the key is not written at all, so the default white
        // applies. Red is 255 because the stored number has red in its lowest byte.
        QTest::newRow("none stored") << "" << QColor(Qt::white);
        QTest::newRow("red stored") << "255" << QColor(Qt::red);
    }
    void theRandomiserOffShowsTheStoredColour()
    {
        QFETCH(QString, stored);
        QFETCH(QColor, shown);
        OptionsDialog d;
        if (!stored.isEmpty()) WriteSetting(Keys::FsTextCol, stored);
        frmOptions *w = d.open(frmOptions::FullscreenTab);
        // The answers are used up in the order of the clicks: green for the text, a cancelled
        // dialog for the text, then 0x332211 for the background.
        d.env.fake->colourAnswers = {0x00FF00, std::nullopt, 0x332211};
        control<QPushButton>(w, "cmdFSColor")->click();
        QCOMPARE(digitsColour(w), QColor(Qt::green));
        control<QPushButton>(w, "cmdFSColor")->click(); // cancelled: no change
        QCOMPARE(digitsColour(w), QColor(Qt::green));
        control<QPushButton>(w, "cmdFSBackColor")->click();
        QCOMPARE(control<FilledShape>(w, "shpFSBackColor")->colour(), 0x332211u);
        auto *random = control<QCheckBox>(w, "chkFSRandom");
        // On and straight off again, with no tick between. The change from green to the stored
        // colour therefore comes from switching off and not from a random colour.
        random->click();
        random->click();
        QVERIFY(!w->tmrOptions1->enabled());
        QCOMPARE(digitsColour(w), shown);
        w->cmdOK_Click();
        // OK stores what the preview shows, so the green chosen earlier is lost: the red row ends
        // with 255 again.
        QCOMPARE(settings().get(Keys::FsTextCol), FromQColor(shown));
        // The store keeps a colour as decimal text: 0x332211 is 3351057. Unlike the text colour,
        // the chosen background survives the randomiser.
        QCOMPARE(ReadSetting(Keys::FsBackCol), QStringLiteral("3351057"));
    }

    void choosingAPictureWhileScrolling()
    {
        OptionsDialog d;
        WriteSetting(Keys::FsTextCol, QStringLiteral("255"));
        frmOptions *w = d.open(frmOptions::FullscreenTab);
        control<QCheckBox>(w, "chkFSScroll")->click();
        control<QCheckBox>(w, "chkFSRandom")->click();
        QVERIFY(w->tmrOptions2->enabled());
        // A tick moves the digits down by one, so three ticks take them from 67 to 70. This gives
        // the later check for 67 something to undo.
        for (int i = 0; i < 3; ++i)
            emit w->tmrOptions2->Timer(50);
        QCOMPARE(digitsTop(w), 70);
        emit w->tmrOptions1->Timer(200);

        FakePlatform &fake = *d.env.fake;
        fake.fileAnswers = {picturePath(d)};
        control<QPushButton>(w, "cmdFSImage")->click();
        const auto &request = fake.openRequests.constLast();
        QCOMPARE(request.owner, d.clock.data()); // the clock's, not the dialog's
        // No earlier choice is stored yet, so the chooser starts in the home folder.
        QCOMPARE(request.start, fake.homePath);
        QCOMPARE(request.title, QStringLiteral("Select Background Image (Cancel for none)..."));
        QCOMPARE(request.filterDescription,
                 QStringLiteral("All Images (*.bmp;*.jpg;*.gif;*.wmf;*.emf)"));
        QCOMPARE(request.filterPattern, QStringLiteral("*.bmp;*.jpg;*.gif;*.wmf;*.emf"));
        // The picture switches both effects off.
        QVERIFY(hasPicture(w));
        QVERIFY(!control<QCheckBox>(w, "chkFSScroll")->isChecked());
        QVERIFY(!control<QCheckBox>(w, "chkFSRandom")->isChecked());
        QVERIFY(!w->tmrOptions1->enabled() && !w->tmrOptions2->enabled());
        // Switching the effects off also undoes what they did: the digits return to their resting
        // place and to the stored colour 255, which is red.
        QCOMPARE(digitsTop(w), 67);
        QCOMPARE(digitsColour(w), QColor(Qt::red));
        QCOMPARE(ReadSetting(Keys::PreviousPathFS), picturePath(d));

        // The next choice starts from it; a file that is no picture changes nothing.
        control<QCheckBox>(w, "chkFSScroll")->click();
        QVERIFY(!hasPicture(w));
        // The name passes the chooser's *.jpg filter, so the file can only be refused by trying to
        // read it as a picture.
        QFile text(fake.appFolder + QStringLiteral("/notes.jpg"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
        text.close();
        fake.fileAnswers = {text.fileName()};
        control<QPushButton>(w, "cmdFSImage")->click();
        QCOMPARE(fake.openRequests.constLast().start, picturePath(d));
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(fake.messages[0].icon, MsgIcon::Warning);
        QVERIFY(fake.messages[0].text.contains(text.fileName()));
        // The effects may be switched off only once the new picture has been read. Doing it
        // earlier would leave the page with neither scrolling nor a picture after a failed choice.
        QVERIFY(control<QCheckBox>(w, "chkFSScroll")->isChecked());
        QVERIFY(w->tmrOptions2->enabled());
        QVERIFY(!hasPicture(w));
        QCOMPARE(ReadSetting(Keys::PreviousPathFS), picturePath(d));
        w->cmdOK_Click();
        QCOMPARE(storedSeven(), QStringList({"255", "0", "0", "1", "1", "1", ""}));
    }

    void cancellingThePictureChooserRemovesThePicture()
    {
        OptionsDialog d;
        WriteSetting(Keys::FsBackImage, picturePath(d));
        frmOptions *w = d.open(frmOptions::FullscreenTab);
        QVERIFY(hasPicture(w));
        // No file answer was set, so the fake chooser returns as if cancelled. Cancelling here
        // means "none", as the chooser's title says, unlike in the colour dialog, where it keeps
        // the current colour.
        control<QPushButton>(w, "cmdFSImage")->click();
        QVERIFY(!hasPicture(w));
        w->cmdOK_Click();
        QCOMPARE(ReadSetting(Keys::FsBackImage), QString());
    }

    void okUntouchedStoresTheSameSeven_data()
    {
        QTest::addColumn<QStringList>("stored");
        // The columns follow storedSeven. The word "picture" is replaced in the test, because the
        // real path depends on the app folder of an OptionsDialog that does not exist yet here.
        QTest::newRow("picture") << QStringList({"255", "65280", "0", "2", "0", "0", "picture"});
        QTest::newRow("effects") << QStringList({"16711680", "0", "1", "0", "1", "2", ""});
        QTest::newRow("unreadable picture")
            << QStringList({"0", "0", "0", "1", "0", "1", "/gone.jpg"});
    }
    void okUntouchedStoresTheSameSeven()
    {
        QFETCH(QStringList, stored);
        OptionsDialog d;
        if (stored[6] == QLatin1String("picture")) stored[6] = picturePath(d);
        const SettingKey keys[] = {Keys::FsTextCol,        Keys::FsBackCol, Keys::FsRandomise,
                                   Keys::FsRandomiseSpeed, Keys::FsScroll,  Keys::FsScrollSpeed,
                                   Keys::FsBackImage};
        for (int i = 0; i < 7; ++i)
            WriteSetting(keys[i], stored[i]);
        frmOptions *w = d.open(frmOptions::FullscreenTab);
        // A picture that cannot be read is reported; the preview has none.
        QCOMPARE(d.env.fake->messages.size(),
                 stored[6].startsWith(u'/') && !QFile::exists(stored[6]) ? 1 : 0);
        w->cmdOK_Click();
        // For /gone.jpg this means that the path has to be kept apart from the loaded picture: the
        // preview shows none, yet OK must write the path back and not empty it.
        QCOMPARE(storedSeven(), stored);
    }

    // The model alone: the digits run from top 3 to 128 and start again.
    void scrollingWithoutAWindow()
    {
        TestEnv env;
        PeriodicTimer randomiser(100, false), scrolling(50, false);
        FullscreenModel model(nullptr);
        // The timers have to be attached before SetScroll, which starts the scrolling one. They
        // are declared before the model and so are destroyed after it.
        model.AttachTimers(&randomiser, &scrolling);
        model.SetScroll(1);
        QVERIFY(scrolling.enabled());
        // From the resting top 67, 61 ticks reach 67 + 61 = 128, the last position. The next tick
        // goes to 3 and not to 129.
        for (int i = 0; i < 61; ++i)
            emit scrolling.Timer(50);
        QCOMPARE(model.digitsTop(), 128);
        emit scrolling.Timer(50);
        QCOMPARE(model.digitsTop(), 3);
        emit scrolling.Timer(50);
        QCOMPARE(model.digitsTop(), 4);
        model.SetScroll(0);
        QCOMPARE(model.digitsTop(), 67);
        QVERIFY(!scrolling.enabled());
    }
};

// QTEST_MAIN supplies main(). The .moc include after it is needed because the Q_OBJECT class is
// defined in a .cpp file and not in a header.
QTEST_MAIN(TestFullscreenPage)
#include "tst_fullscreenpage.moc"
