#include "support/WebTargets.h"

#include "BuildConfig.h"

QString WebTargetUrl(WebTarget target)
{
    using namespace BuildConfig;
    const QString version = QString::number(VersionMajor) + u'.' + QString::number(VersionMinor);
    switch (target) {
    case WebTarget::UpdateCheck:
        return QString::fromUtf8(UpdateUrl) + QStringLiteral("?p=vercheck&app=Horavell&ver=")
               + version;
    case WebTarget::Donate:
        return QString::fromUtf8(DonateUrl) + QStringLiteral("?p=donate&app=Horavell");
    case WebTarget::DownloadThemes:
        return QString::fromUtf8(ThemesUrl) + QStringLiteral("?p=horavell/themes");
    case WebTarget::Website: return QString::fromUtf8(Website);
    case WebTarget::Forum: return QString::fromUtf8(ForumUrl);
    case WebTarget::Mail:
        return QStringLiteral("mailto:") + QString::fromUtf8(SupportMail)
               + QStringLiteral("?subject=Horavell%20Version%20") + version
               + QStringLiteral("%20(Build%20") + QString::number(VersionRevision) + u')';
    }
    return {};
}
