// The daytime reply: whatever a server sends, the reply is valid exactly when
// its characters 17 to 25, without blanks at either end, are HH:MM:SS with
// hours 00-23 and minutes and seconds 00-59, and the time is the one they
// give; an invalid one shows the one message, a valid one none.
//
// Input: the bytes a server sent, taken as the client takes them (Latin-1,
// at most the client's limit), and as UTF-16 units for the parser itself.
#include "FuzzSupport.h"
#include "timesync/DaytimeClient.h"
#include "timesync/DaytimeReply.h"

namespace {

// The field read by hand, without the parser's pattern.
std::optional<QTime> expected(const QString &reply)
{
    const QString field = reply.mid(16, 9).trimmed();
    if (field.size() != 8 || field[2] != u':' || field[5] != u':') return std::nullopt;
    int numbers[3];
    for (int n = 0; n < 3; ++n) {
        const QChar hi = field[3 * n], lo = field[3 * n + 1];
        if (hi < u'0' || hi > u'9' || lo < u'0' || lo > u'9') return std::nullopt;
        numbers[n] = (hi.unicode() - u'0') * 10 + (lo.unicode() - u'0');
    }
    if (numbers[0] > 23 || numbers[1] > 59 || numbers[2] > 59) return std::nullopt;
    return QTime(numbers[0], numbers[1], numbers[2]);
}

void check(const QString &reply)
{
    const auto want = expected(reply);
    const auto got = ParseDaytimeTime(reply);
    FUZZ_CHECK(got == want, QStringLiteral("reply \"%1\": parsed %2, expected %3")
                                .arg(reply, got ? got->toString() : QStringLiteral("nothing"),
                                     want ? want->toString() : QStringLiteral("nothing")));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString reply = QString::fromLatin1(bytes.left(DaytimeClient::MaxReply));
    check(reply);

    FakePlatform &fake = Fuzz::Fake();
    fake.messages.clear();
    QTime time(1, 2, 3);
    const bool valid = FormatDateTime(reply, &time);
    const auto want = expected(reply);
    FUZZ_CHECK(valid == want.has_value() && (!valid || time == *want), reply);
    FUZZ_CHECK(fake.messages.size() == (valid ? 0 : 1), reply);
    if (!valid) {
        FUZZ_CHECK(time == QTime(1, 2, 3), QStringLiteral("time changed by an invalid reply"));
        FUZZ_CHECK(fake.messages.first().text == InvalidTimeText &&
                       fake.messages.first().title == QStringLiteral("Horavell Error"),
                   fake.messages.first().text);
    }
    fake.messages.clear();

    QString units(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < units.size(); ++i)
        units[i] = QChar(char16_t(uchar(bytes[2 * i]) | uchar(bytes[2 * i + 1]) << 8));
    check(units);
    return 0;
}
