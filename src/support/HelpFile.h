#pragma once
#include <QByteArray>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>

struct chmFile;

// A compiled help file (.chm), read through chmlib: its pages and pictures by
// their path inside the file, and the window types it defines.
class HelpFile
{
public:
    struct WindowType
    {
        QString caption;
        QRect place; // on the screen, empty when the type gives none
    };

    // Null when the file cannot be read as compiled help.
    static std::unique_ptr<HelpFile> Open(const QString &path);
    ~HelpFile();
    HelpFile(const HelpFile &) = delete;
    HelpFile &operator=(const HelpFile &) = delete;

    const QString &path() const { return m_path; }
    // An object by its path inside the file ("index.htm", "/img/a.png");
    // names match without regard to case. Nothing when it is not there.
    std::optional<QByteArray> read(const QString &inside) const;
    // The window type of that name, as the file's #WINDOWS table gives it.
    std::optional<WindowType> windowType(const QString &name) const;

private:
    HelpFile(chmFile *file, QString path) : m_file(file), m_path(std::move(path)) {}
    QString string(quint32 offset) const;

    chmFile *m_file;
    QString m_path;
    mutable std::optional<QByteArray> m_strings;
};
