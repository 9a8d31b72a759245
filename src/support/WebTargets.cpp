/*
 * Turns the version numbers and base addresses of the build configuration into the version texts
 * and the link for each web target, putting VersionNumber or VersionText into the query where it
 * is wanted.
 */
#include "support/WebTargets.h"

#include "BuildConfig.h"

QString VersionNumber()
{
    using namespace BuildConfig;
    return QString::number(VersionMajor) + u'.' + QString::number(VersionMinor);
}

QString VersionText()
{
    return VersionNumber() + QStringLiteral(" (Build ") +
           QString::number(BuildConfig::VersionRevision) + u')';
}

QString WebTargetUrl(WebTarget target)
{
    using namespace BuildConfig;
    switch (target) {
    case WebTarget::UpdateCheck:
        return QString::fromUtf8(UpdateUrl) + QStringLiteral("?p=vercheck&app=Horavell&ver=") +
               VersionNumber();
    case WebTarget::Donate:
        return QString::fromUtf8(DonateUrl) + QStringLiteral("?p=donate&app=Horavell");
    case WebTarget::DownloadThemes:
        return QString::fromUtf8(ThemesUrl) + QStringLiteral("?p=horavell/themes");
    case WebTarget::Website:
        return QString::fromUtf8(Website);
    case WebTarget::Forum:
        return QString::fromUtf8(ForumUrl);
    case WebTarget::Mail:
        // The spaces of the version text are encoded by hand: "2.95 (Build 204)" goes into the
        // subject as "2.95%20(Build%20204)".
        return QStringLiteral("mailto:") + QString::fromUtf8(SupportMail) +
               QStringLiteral("?subject=Horavell%20Version%20") +
               VersionText().replace(u' ', QStringLiteral("%20"));
    }
    return {};
}
