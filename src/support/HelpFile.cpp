#include "support/HelpFile.h"

#include <QFile>
#include <QtEndian>

#include <chm_lib.h>

namespace {
// No page or picture of a help file comes near this; a damaged length must
// not make us allocate whatever it says.
constexpr LONGUINT64 MaxObject = 64 * 1024 * 1024;

quint32 le32(const QByteArray &data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}
} // namespace

std::unique_ptr<HelpFile> HelpFile::Open(const QString &path)
{
    chmFile *file = chm_open(QFile::encodeName(path).constData());
    if (!file) return nullptr;
    return std::unique_ptr<HelpFile>(new HelpFile(file, path));
}

HelpFile::~HelpFile()
{
    chm_close(m_file);
}

std::optional<QByteArray> HelpFile::read(const QString &inside) const
{
    QByteArray name = inside.toUtf8();
    if (!name.startsWith('/')) name.prepend('/');
    chmUnitInfo info{};
    if (chm_resolve_object(m_file, name.constData(), &info) != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    if (info.length > MaxObject) return std::nullopt;
    QByteArray data(qsizetype(info.length), Qt::Uninitialized);
    if (info.length == 0) return data;
    const LONGINT64 got = chm_retrieve_object(
        m_file, &info, reinterpret_cast<unsigned char *>(data.data()), 0, LONGINT64(info.length));
    if (got != LONGINT64(info.length)) return std::nullopt;
    return data;
}

QString HelpFile::string(quint32 offset) const
{
    if (!m_strings) m_strings = read(QStringLiteral("/#STRINGS")).value_or(QByteArray());
    if (offset == 0 || offset >= quint32(m_strings->size())) return {};
    const char *start = m_strings->constData() + offset;
    const qsizetype room = m_strings->size() - offset;
    return QString::fromUtf8(start, qstrnlen(start, size_t(room)));
}

std::optional<HelpFile::WindowType> HelpFile::windowType(const QString &name) const
{
    // #WINDOWS: a count and an entry size, then the entries. In an entry the
    // type's name and caption are offsets into #STRINGS, and the window's
    // place is a rectangle (left, top, right, bottom) at 0x20.
    const QByteArray table = read(QStringLiteral("/#WINDOWS")).value_or(QByteArray());
    if (table.size() < 8) return std::nullopt;
    const quint32 count = le32(table, 0);
    const quint32 size = le32(table, 4);
    if (size < 0x30) return std::nullopt;
    for (quint32 i = 0; i < count; ++i) {
        const qsizetype at = 8 + qsizetype(i) * size;
        if (at + qsizetype(size) > table.size()) break;
        if (le32(table, at + 4) != 0) // names in UTF-16: not written by our compiler
            continue;
        if (string(le32(table, at + 8)).compare(name, Qt::CaseInsensitive) != 0) continue;
        WindowType type;
        type.caption = string(le32(table, at + 0x14));
        const auto left = qint32(le32(table, at + 0x20)), top = qint32(le32(table, at + 0x24));
        const auto right = qint32(le32(table, at + 0x28)), bottom = qint32(le32(table, at + 0x2C));
        if (right > left && bottom > top)
            type.place = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
        return type;
    }
    return std::nullopt;
}
