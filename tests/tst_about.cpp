// The About box: its window, texts and links, and how it opens and closes.
#include "BuildConfig.h"
#include "TestEnv.h"
#include "about/frmAbout.h"
#include "app/ClockMenu.h"
#include "app/Windows.h"
#include "app/frmMain.h"
#include "support/WebTargets.h"

#include <QPointer>
#include <QPushButton>
#include <QWindow>

namespace {
// Finds a descendant of w by object name, or returns null. Controls that share a name are told
// apart by their "Index" property; the default index of -1 takes the first match whatever its
// property. A control without the property reads as 0, so asking for index 0 accepts it too.
template <class W = QWidget> W *child(QWidget *w, const char *name, int index = -1)
{
    for (W *c : w->findChildren<W *>(QString::fromLatin1(name)))
        if (index < 0 || c->property("Index").toInt() == index) return c;
    return nullptr;
}

// Reads the colour from the palette's WindowText role, so a colour set by other means, such as
// rich text, would not show here.
QColor textColour(QWidget *w)
{
    return w->palette().color(QPalette::WindowText);
}

const QColor Blue(0, 0, 255), Red(255, 0, 0);
} // namespace

// Each test makes its own TestEnv, whose fake lists the addresses the box opens in urlsOpened.
// Those counts therefore start from nothing in every test and every data row.
class TestAbout : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every test and data row. A failed check returns from its test at once and can
    // leave the box open, which would then be handed to the next ShowAbout.
    void cleanup()
    {
        if (frmAbout *w = AboutIfLoaded()) delete w;
        // Retried because windows may go only once the event loop runs.
        QTRY_VERIFY(Windows::DefaultIfLoaded() == nullptr);
    }

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("place"); // an empty size: sized to its text
        auto row = [](const char *tag, const char *name, int index, const QString &text, QRect r) {
            QTest::newRow(tag) << name << index << text << r;
        };
        row("Picture1", "Picture1", -1, "", {12, 8, 32, 32});
        row("lblProductName", "lblProductName", -1, "Qirenta Horavell", {56, 8, 0, 0});
        row("lblVersion", "lblVersion", -1, "Version 2.95 (Build 204)", {56, 24, 0, 0});
        row("lblLabel(1)", "lblLabel", 1, "E-mail:", {24, 128, 48, 13});
        row("lblHyperlink(0)", "lblHyperlink", 0, BuildConfig::SupportMail, {76, 128, 0, 0});
        row("lblLabel(0)", "lblLabel", 0, "Website:", {24, 146, 48, 13});
        row("lblHyperlink(1)", "lblHyperlink", 1, BuildConfig::Website, {76, 146, 0, 0});
        row("cmdRegister", "cmdRegister", -1, "Donate!", {12, 172, 85, 25});
        row("cmdOK", "cmdOK", -1, "OK", {136, 172, 85, 25});
    }
    // Opens a new box for each row. The text is compared only when the control is a label or a
    // push button; for any other type the row's text is ignored.
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(QRect, place);
        TestEnv env;
        frmAbout &w = ShowAbout();
        QWidget *c = child(&w, qPrintable(name), index);
        QVERIFY(c);
        if (auto *l = qobject_cast<QLabel *>(c)) QCOMPARE(l->text(), text);
        if (auto *b = qobject_cast<QPushButton *>(c)) QCOMPARE(b->text(), text);
        QCOMPARE(c->pos(), place.topLeft());
        // A QRect is empty when its width or height is zero, so {56, 8, 0, 0} still fixes the
        // position at (56, 8) but expects the size hint, while {24, 128, 48, 13} expects exactly
        // 48 by 13.
        if (place.isEmpty())
            QCOMPARE(c->size(), c->sizeHint());
        else
            QCOMPARE(c->size(), place.size());
        if (name == "lblLabel") {
            // The mask drops the vertical flags, so only the horizontal alignment counts.
            QCOMPARE(qobject_cast<QLabel *>(c)->alignment() & Qt::AlignHorizontal_Mask,
                     Qt::AlignRight);
            QCOMPARE(textColour(c), QColor(Qt::black));
        }
        if (name == "lblHyperlink") {
            QCOMPARE(textColour(c), Blue);
            QCOMPARE(c->cursor().shape(), Qt::PointingHandCursor);
        }
    }

    void window()
    {
        TestEnv env;
        frmAbout &w = ShowAbout();
        QVERIFY(AboutIfLoaded() != nullptr);
        QCOMPARE(w.windowTitle(), QStringLiteral("About Horavell"));
        QCOMPARE(w.size(), QSize(233, 206));
        // Equal minimum and maximum sizes mean the user cannot resize the box.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QVERIFY(!(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // The framed window centred on the screen, as near as its frame is
        // known before it shows.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The expected centre is (512, 384), the middle of a 1024 by 768 screen. With the
        // tolerances, x may be 508 to 516 and y 378 to 390.
        QTRY_VERIFY(qAbs(w.frameGeometry().center().x() - 512) <= 4);
        QTRY_VERIFY(qAbs(w.frameGeometry().center().y() - 384) <= 6);
        // Modeless and nobody's: the clock may be hidden behind it or gone.
        QVERIFY(!w.parentWidget());
        QVERIFY(!w.windowHandle() || !w.windowHandle()->transientParent());
        QCOMPARE(w.windowModality(), Qt::NonModal);
        QCOMPARE(child<QPushButton>(&w, "cmdRegister")->toolTip(),
                 QStringLiteral("Learn more about supporting Horavell"));
        QCOMPARE(&ShowAbout(), &w); // open: brought forward, not made again
    }

    void versionFromTheBuild()
    {
        // The literal pins the finished text and the second check ties it to the build's
        // constants. A new version number means changing the literal here, in the lblVersion row
        // and in the mail subject.
        QCOMPARE(frmAbout::VersionText(), QStringLiteral("2.95 (Build 204)"));
        QCOMPARE(frmAbout::VersionText(), QStringLiteral("%1.%2 (Build %3)")
                                              .arg(BuildConfig::VersionMajor)
                                              .arg(BuildConfig::VersionMinor)
                                              .arg(BuildConfig::VersionRevision));
    }

    void linksTurnRedWhilePressedAndOpenTheirAddress()
    {
        TestEnv env;
        frmAbout &w = ShowAbout();
        QWidget *mail = child(&w, "lblHyperlink", 0);
        QWidget *site = child(&w, "lblHyperlink", 1);
        QTest::mousePress(mail, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(textColour(mail), Red);
        QCOMPARE(textColour(site), Blue);
        QTest::mouseRelease(mail, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(textColour(mail), Blue);
        // The subject's blanks are %20; the parentheses stay.
        QCOMPARE(env.fake->urlsOpened,
                 QStringList{QStringLiteral("mailto:") + BuildConfig::SupportMail +
                             "?subject=Horavell%20Version%202.95%20(Build%20204)"});
        // The same address must come from WebTargetUrl, so the link and that function cannot drift
        // apart.
        QCOMPARE(env.fake->urlsOpened[0], WebTargetUrl(WebTarget::Mail));

        QTest::mouseClick(site, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(env.fake->urlsOpened.last(), QString::fromUtf8(BuildConfig::Website));
        QCOMPARE(textColour(site), Blue);

        // Released away from the link: no click, and blue again.
        QTest::mousePress(site, Qt::LeftButton, {}, QPoint(3, 3));
        // The point is relative to the link, so (-20, -20) lies outside it, above and to the left.
        QTest::mouseRelease(site, Qt::LeftButton, {}, QPoint(-20, -20));
        QCOMPARE(textColour(site), Blue);
        // Still the mail and the website from the two clicks above; the abandoned press added
        // nothing.
        QCOMPARE(env.fake->urlsOpened.size(), 2);
        QVERIFY(AboutIfLoaded() != nullptr); // an address that would not open leaves the box open
    }

    void donateClosesTheBoxBeforeThePageOpens()
    {
        TestEnv env;
        QPointer<frmAbout> w = &ShowAbout();
        // Starts as true so that the test also fails if the page is never opened and the callback
        // never runs.
        bool loadedWhenOpened = true;
        env.fake->onOpenUrl = [&](const QString &) {
            loadedWhenOpened = AboutIfLoaded() != nullptr;
        };
        QTest::mouseClick(child<QPushButton>(w, "cmdRegister"), Qt::LeftButton);
        QCOMPARE(env.fake->urlsOpened, QStringList{WebTargetUrl(WebTarget::Donate)});
        QVERIFY(!loadedWhenOpened);
        // The box counts as unloaded at once, but the object itself may be deleted later from the
        // event loop, hence the retry on the QPointer.
        QVERIFY(!AboutIfLoaded());
        QTRY_VERIFY(!w);
    }

    // As every dialog: Return presses the button with the focus (OK unless
    // another has it), Escape closes.
    void keysClose_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("donates");
        QTest::newRow("Return") << int(Qt::Key_Return) << "" << false;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << "" << false;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << "" << false;
        QTest::newRow("Return on OK") << int(Qt::Key_Return) << "cmdOK" << false;
        QTest::newRow("Escape on Donate!") << int(Qt::Key_Escape) << "cmdRegister" << false;
        QTest::newRow("Return on Donate!") << int(Qt::Key_Return) << "cmdRegister" << true;
    }
    // With no focus named, the key goes to the box itself rather than to one of its buttons.
    void keysClose()
    {
        QFETCH(int, key);
        QFETCH(QString, focus);
        QFETCH(bool, donates);
        TestEnv env;
        QPointer<frmAbout> w = &ShowAbout();
        QWidget *target = w;
        if (!focus.isEmpty()) {
            target = child<QPushButton>(w, focus.toLatin1().constData());
            target->setFocus();
        }
        QTest::keyClick(target, Qt::Key(key));
        QVERIFY(AboutIfLoaded() == nullptr);
        QTRY_VERIFY(!w);
        // Both buttons close the box, so the number of opened addresses is what tells Donate! from
        // OK.
        QCOMPARE(env.fake->urlsOpened.size(), donates ? 1 : 0);
    }

    // Covers two ways of closing: the OK button, then the clock's Exit while a second box, opened
    // from the Help menu, is showing.
    void okAndTheClocksShutDownClose()
    {
        TestEnv env;
        env.copyBundledData();
        QPointer<frmAbout> w = &ShowAbout();
        QTest::mouseClick(child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
        QVERIFY(AboutIfLoaded() == nullptr);
        QTRY_VERIFY(!w);

        QPointer<frmMain> clock = new frmMain;
        QVERIFY(clock->Load());
        clock->Menu().mnuHelpAbout->trigger();
        w = AboutIfLoaded();
        QVERIFY(w && w->isVisible());
        // The box has no parent window, so it would not go with the clock by ownership; Exit has
        // to close it, and before it returns.
        clock->Exit();
        QVERIFY(AboutIfLoaded() == nullptr);
        QTRY_VERIFY(!w);
        // The clock was made without a parent, so the test deletes it. If it has already gone, the
        // QPointer is null and the delete does nothing.
        delete clock;
    }
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
