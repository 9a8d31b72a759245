#pragma once
#include <QString>

// The maker's pages and mail link; addresses come from the build configuration,
// the query parts are fixed.
enum class WebTarget { UpdateCheck, Donate, DownloadThemes, Website, Forum, Mail };
QString WebTargetUrl(WebTarget target);

// The program's version: "2.95", and as About shows it, "2.95 (Build 204)".
QString VersionNumber();
QString VersionText();
