#pragma once
#include <QLabel>
#include <QString>
#include <QWidget>

class QPushButton;

// A label that reads as a link: blue, red while pressed, a click on release;
// reached with the Tab key and followed with Return or Space.
class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    LinkLabel(int index, const QString &text, QWidget *parent);
    int Index() const { return m_index; }

signals:
    void Click(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setColour(const QColor &colour);
    int m_index;
};

// "About Horavell": the product, its version, the mail and website links
// and "Donate!". Modeless, one at a time, loaded on creation.
class frmAbout : public QWidget
{
    Q_OBJECT
public:
    frmAbout();
    ~frmAbout() override;

    // "2.95 (Build 204)", from the build's version numbers.
    static QString VersionText();
    // The address each link opens: 0 the mail to the maker, 1 the website.
    static QString LinkTarget(int index);

    void cmdOK_Click() { close(); }
    void cmdRegister_Click();
    void lblHyperlink_Click(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void load();
    void unload();
    bool m_loaded = false;
};

// Shows the About box, loading it when it is not open.
frmAbout &ShowAbout();
frmAbout *AboutIfLoaded();
