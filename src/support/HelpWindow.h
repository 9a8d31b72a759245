#pragma once
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>
#include <memory>

class HelpFile;
class QToolButton;

// Shows the pages of a compiled help file; links and pictures are read from
// the same file, other addresses go to the desktop.
class HelpBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget *parent);
    void setFile(const HelpFile *file) { m_file = file; }
    // The address of a page inside the file: "chm:/index.htm".
    static QUrl PageUrl(const QString &inside);

    QVariant loadResource(int type, const QUrl &name) override;

protected:
    void doSetSource(const QUrl &name, QTextDocument::ResourceType type) override;

private:
    const HelpFile *m_file = nullptr;
};

// The help viewer: one window for the whole program, showing a topic of a
// help file in the window type the file defines.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    // Shows topic of the file named by spec ("path" or "path>window type") in
    // the one viewer, brought forward. With an owner the viewer stands above
    // it. Null when the file cannot be read as compiled help; the viewer has
    // said so in a box.
    static HelpWindow *ShowTopic(QObject *owner, const QString &spec, const QString &topic);
    static HelpWindow *Current();

    ~HelpWindow() override;
    HelpBrowser *browser() const { return m_browser; }
    QString helpFile() const;

private:
    HelpWindow();
    void showPage(const QString &topic);
    void applyWindowType(const QString &name);

    std::unique_ptr<HelpFile> m_file;
    HelpBrowser *m_browser = nullptr;
    QToolButton *m_back = nullptr, *m_forward = nullptr, *m_home = nullptr;
    QUrl m_homeUrl;
};
