/*
 * Opens compiled help files in one shared viewer window and serves their pages to a text browser
 * through "chm:" addresses. ShowTopic opens the file when needed, hands it to the browser and sets
 * the page address. The browser then tests in doSetSource that the page exists and fetches its
 * bytes in loadResource. The window owns the open file and the browser only borrows a pointer, so
 * the pointer must be cleared before the file is replaced or destroyed.
 */
#include "support/HelpWindow.h"

#include "support/HelpFile.h"
#include "support/Platform.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString Scheme = QStringLiteral("chm");
// Turns null by itself when the window is destroyed, by closing or with its owner, so the next
// ShowTopic builds a new one.
QPointer<HelpWindow> g_viewer;

QToolButton *toolButton(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setAutoRaise(true);
    return b;
}

// Both names go in with one arg call, so a "%2" inside the file name is not taken for the topic's
// place.
QString notFoundPage(const QString &topic, const QString &file)
{
    return HelpWindow::tr("<h3>This page cannot be shown</h3><p>The help file %1 holds no "
                          "page %2.</p>")
        .arg(file.toHtmlEscaped(), topic.toHtmlEscaped());
}
} // namespace

HelpBrowser::HelpBrowser(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("brwTopic"));
    // With external links off, QTextBrowser passes a clicked web address to setSource, and
    // doSetSource hands it to the platform.
    setOpenExternalLinks(false);
    setOpenLinks(true);
}

// The leading slash lets relative links resolve against the page's folder. "index.htm#alarm"
// becomes "chm:/index.htm#alarm", whose path() is "/index.htm", so the fragment never reaches
// HelpFile::read.
QUrl HelpBrowser::PageUrl(const QString &inside)
{
    // A topic may name a place on its page: "index.htm#alarm".
    return QUrl(Scheme + u':' + (inside.startsWith(u'/') ? inside : u'/' + inside));
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    // The base class is not asked for other schemes, so a page gets no pictures or style sheets
    // from outside its help file.
    if (url.scheme() != Scheme || !m_file) return {};
    const std::optional<QByteArray> data = m_file->read(url.path());
    if (!data) return {};
    Q_UNUSED(type); // pages, style sheets and pictures alike: QTextDocument decodes them
    return *data;
}

void HelpBrowser::doSetSource(const QUrl &name, QTextDocument::ResourceType type)
{
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (url.scheme() != Scheme) {
        // The maker's pages and mail links open where the desktop opens them.
        platform().openUrl(url.toString(QUrl::FullyEncoded));
        return;
    }
    // For a missing page the base class is not called, so source and history stay at the page
    // before. A link to a place on the same page keeps its path and passes this test.
    if (m_file && !m_file->read(url.path())) {
        setHtml(notFoundPage(url.path().mid(1), m_file->path()));
        return;
    }
    QTextBrowser::doSetSource(url, type);
}

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("frmHelp"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_browser = new HelpBrowser(this);
    m_back = toolButton(this, "cmdBack", tr("Back"));
    m_forward = toolButton(this, "cmdForward", tr("Forward"));
    m_home = toolButton(this, "cmdHome", tr("Home"));
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    // The address is read at the click, so Home leads to the topic of the latest ShowTopic.
    connect(m_home, &QToolButton::clicked, this, [this] { m_browser->setSource(m_homeUrl); });
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 2, 4, 2);
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addWidget(m_home);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
    resize(640, 480);
}

// Members are destroyed before QWidget deletes its children, so without the explicit delete the
// file would go first.
HelpWindow::~HelpWindow()
{
    // The browser's document asks for resources while it goes; the file goes after it.
    delete m_browser;
}

HelpWindow *HelpWindow::Current()
{
    return g_viewer;
}

QString HelpWindow::helpFile() const
{
    return m_file ? m_file->path() : QString();
}

HelpWindow *HelpWindow::ShowTopic(QObject *owner, const QString &spec, const QString &topic)
{
    // "file>window": the window type follows the last '>' after the last folder.
    QString path = spec, type;
    const qsizetype mark = spec.lastIndexOf(u'>');
    // In "a/b.chm>main" the mark at 7 lies after the slash at 1, so the type is "main". In
    // "x>y/b.chm" it lies before the slash and belongs to the folder. With neither present both
    // are -1 and spec is all path.
    if (mark > spec.lastIndexOf(u'/')) {
        path = spec.left(mark);
        type = spec.mid(mark + 1).trimmed();
    }
    std::unique_ptr<HelpFile> file;
    // The new file is opened before the viewer is touched, so a failure leaves the page on show as
    // it was. When the viewer already holds this path, file stays null and the exchange below is
    // skipped.
    if (!g_viewer || g_viewer->helpFile() != path) {
        file = HelpFile::Open(path);
        if (!file) {
            platform().messageBox(owner, HelpWindow::tr("Cannot open the file: ") + path + u'.',
                                  HelpWindow::tr("HTML Help"), MsgIcon::Warning, MsgButtons::Ok);
            return nullptr;
        }
    }
    const bool fresh = !g_viewer;
    if (fresh) g_viewer = new HelpWindow;
    HelpWindow *w = g_viewer;
    if (file) {
        // The assignment to m_file destroys the old file, so the browser lets go of it first. The
        // history goes too, because its "chm:" addresses do not name their file and would lead
        // into the new one.
        w->m_browser->setFile(nullptr);
        w->m_browser->clear();
        w->m_browser->clearHistory();
        w->m_file = std::move(file);
        w->m_browser->setFile(w->m_file.get());
    }
    // With an owner the viewer stands above it; without one it is a window of its own.
    QWidget *ownerWidget = qobject_cast<QWidget *>(owner);
    if (w->parentWidget() != ownerWidget) {
        // setParent hides a widget, so one that was visible has to be shown again.
        const bool shown = w->isVisible();
        w->setParent(ownerWidget, Qt::Window);
        if (shown) w->show();
    }
    if (fresh || file) w->applyWindowType(type);
    w->m_homeUrl = HelpBrowser::PageUrl(topic);
    w->showPage(topic);
    if (w->isMinimized()) w->showNormal();
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

// Needs m_file to be set. Without a known type the title is the file's name less its last
// extension, "manual.v2" for "manual.v2.chm", and size and place are left alone.
void HelpWindow::applyWindowType(const QString &name)
{
    const std::optional<HelpFile::WindowType> type =
        name.isEmpty() ? std::nullopt : m_file->windowType(name);
    const QString caption = type ? type->caption : QString();
    setWindowTitle(caption.isEmpty() ? QFileInfo(m_file->path()).completeBaseName() : caption);
    if (type && !type->place.isEmpty()) {
        // Where the file wants it, but on a screen that is there and whole on it.
        QRect place = type->place;
        const QScreen *screen = QGuiApplication::screenAt(place.center());
        if (!screen) screen = QGuiApplication::primaryScreen();
        if (screen) {
            const QRect room = screen->availableGeometry();
            place.setSize(place.size().boundedTo(room.size()));
            // The size is cut to the room first, so the upper bound cannot fall below the lower.
            // As right() is the last pixel inside, a room 0 to 1919 and a width of 640 allow a
            // left edge up to 1280; 1500 becomes 1280.
            place.moveLeft(qBound(room.left(), place.left(), room.right() - place.width() + 1));
            place.moveTop(qBound(room.top(), place.top(), room.bottom() - place.height() + 1));
        }
        resize(place.size());
        move(place.topLeft());
    }
}

void HelpWindow::showPage(const QString &topic)
{
    m_browser->setSource(HelpBrowser::PageUrl(topic));
}
