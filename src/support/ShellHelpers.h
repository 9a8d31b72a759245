#pragma once
#include "support/Platform.h"

#include <QString>
#include <optional>

class QObject;

// The small helpers the windows use for files, folders, colours, stacking and
// the open-file chooser. None reports a failure: empty text or false says it.

// A file or a folder; '*' and '?' in the last component are honoured.
bool FileExists(const QString &path);
// The folder by id (2: the user's programs folder); empty on failure.
QString SpecialFolderPath(QObject *window, int folderId);
// Shows the colour chooser: 0x00BBGGRR after OK, nothing after Cancel.
std::optional<quint32> ChooseColor(QObject *owner);
// Places window in the stacking order without moving or resizing it.
void SetWindowZOrder(QObject *window, ZOrder position);
// The chosen full path, or empty after Cancel. filterDescription already
// names its patterns, as in "Wave Files (*.wav)".
QString ShowOpenDialog(const QString &initialFolder, QObject *owner, const QString &title,
                       const QString &filterDescription, const QString &filterPattern);
// The login entry stands for the Startup shortcut: made when wanted and
// missing, removed when not wanted and there, never made twice. False when
// it could not be changed; the caller decides whether that is told.
bool KeepStartAtLogin(bool wanted);
