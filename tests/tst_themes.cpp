// Theme packs: the path helpers, reading packs and Theme.dat, filling the
// clock's theme, broken pictures, the start-up load and the bundled themes.
#include "TestEnv.h"
#include "TestFiles.h"
#include "app/Windows.h"
#include "app/frmDefault.h"
#include "settings/SettingsTable.h"
#include "support/CINIFile.h"
#include "support/Colours.h"
#include "themes/CurrentTheme.h"
#include "themes/ThemeLoading.h"
#include "themes/ThemePack.h"
#include "themes/ThemePictures.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <cmath>

namespace {
// A folder fixed at compile time through a macro. bundledThemesLoadAndTheirDigitsRead reads the
// packs and the icon straight from it, without a copy in the test's own folder.
const QString AppDir = QStringLiteral(HORAVELL_APP_DIR);
// Put in a colour slot before filling, so a slot that was left alone differs from one that was
// set, even to black (0).
constexpr quint32 Unset = 0x123456;

// Returns the image as the bytes of a file in the named format, so a test can cut or patch them
// before writing them to disk.
QByteArray encoded(const QImage &img, const char *format)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, format);
    return bytes;
}

// Smooth ramps in red and green with a product in blue. Neighbouring pixels differ, which gives
// the encoders real data to store, and a file cut short has lost part of the picture.
QImage sample(QSize size = {200, 60})
{
    QImage img(size, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb(x % 256, y * 4 % 256, (x * y) % 256));
    return img;
}

// Blocks of 8 x 8 pixels, each its own colour, so a part cut from the wrong
// place or turned the wrong way shows.
QImage blocks(QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // Integer division puts eight pixels in a row into one block. Pixel (20, 9) lies in
            // block (2, 1), so its colour is red 2 * 37 = 74, green 1 * 71 = 71 and blue 3 * 53 =
            // 159.
            const int bx = x / 8, by = y / 8;
            img.setPixel(x, y, qRgb(bx * 37 % 256, by * 71 % 256, (bx + by) * 53 % 256));
        }
    return img;
}

// A JPEG with an EXIF orientation tag (1 to 8), as cameras write them.
QByteArray withOrientation(const QByteArray &jpg, int orientation)
{
    // The byte count is given because the literal holds zero bytes, at which a plain
    // QByteArray(const char *) would stop. The literal is split before "Exif" because the E is a
    // hex digit and would be read as part of the \x22 escape. The segment length 0x22 is 34:
    // itself 2, then 6 + 8 + 2, one entry of 12 and the closing 4.
    const QByteArray exif = QByteArray("\xFF\xE1\x00\x22"
                                       "Exif\x00\x00"
                                       "MM\x00\x2A\x00\x00\x00\x08"
                                       "\x00\x01"
                                       "\x01\x12\x00\x03\x00\x00\x00\x01",
                                       4 + 6 + 8 + 2 + 8) +
                            char(0) + char(orientation) + QByteArray(2, '\0') + QByteArray(4, '\0');
    // After the JFIF header, where cameras put it.
    const int app0 = 4 + (uchar(jpg[4]) << 8 | uchar(jpg[5]));
    // The two length bytes at offset 4 count themselves but not the four bytes before them. With a
    // length of 16, app0 is 20, and the new segment goes in between the first 20 bytes and the
    // rest.
    return jpg.left(app0) + exif + jpg.mid(app0);
}

// Mean difference per channel between two pictures of one size.
double meanDifference(const QImage &a, const QImage &b)
{
    // Adds up the absolute differences of red, green and blue, then divides by three times the
    // pixel count, so the result runs from 0 to 255. If every channel is off by 1 the result is
    // 1.0. The loops follow the size of a, so b must be at least as large.
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum +=
                qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    return double(sum) / (3.0 * a.width() * a.height());
}

// The smallest GIF there is: one white pixel.
const QByteArray TinyGif =
    QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");

// The checksum PNG uses for its chunks, worked out bit by bit without a table, which is fast
// enough for the 17 bytes it is given here.
quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char c : data) {
        crc ^= uchar(c);
        // 0 - (crc & 1) is all ones when the lowest bit is set and 0 otherwise, so the polynomial
        // is mixed in just when a one bit is shifted out.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// A small, well-formed PNG whose header claims width x height pixels.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    // The picture starts as a real 4 x 4 one, so apart from the claimed size and its checksum the
    // file stays as the encoder wrote it.
    QByteArray png = encoded(sample({4, 4}), "png");
    for (int i = 0; i < 4; ++i) {
        // Width stands at offset 16, after the 8-byte signature and the length and type of the
        // first chunk, and height follows at 20. Both have the high byte first: 30000 is 0x7530
        // and is written as 00 00 75 30.
        png[16 + i] = char(width >> (24 - 8 * i));
        png[20 + i] = char(height >> (24 - 8 * i));
    }
    // The checksum covers the chunk's type and its 13 data bytes, 17 bytes from offset 12, and is
    // stored behind them at 29. Without a new one the file could be refused for a bad checksum,
    // and the claimed size would go untested.
    const quint32 crc = crc32(png.mid(12, 17));
    for (int i = 0; i < 4; ++i)
        png[29 + i] = char(crc >> (24 - 8 * i));
    return png;
}

// A small progressive JPEG whose frame claims width x height pixels.
QByteArray progressiveClaiming(quint16 width, quint16 height)
{
    QByteArray jpg;
    QBuffer buffer(&jpg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // This has to be set before write(), since the search below looks for the marker that begins a
    // progressive frame; a baseline JPEG has another one.
    writer.setProgressiveScanWrite(true);
    writer.write(sample({16, 16}));
    const qsizetype frame = jpg.indexOf("\xFF\xC2");
    // Behind the marker come two length bytes and one for the precision, so height is at 5 and
    // width at 7, high byte first. 65000 is 0xFDE8 and becomes FD E8. JPEG has no checksum to
    // bring up to date.
    jpg[frame + 5] = char(height >> 8);
    jpg[frame + 6] = char(height & 0xFF);
    jpg[frame + 7] = char(width >> 8);
    jpg[frame + 8] = char(width & 0xFF);
    return jpg;
}

// Titles are compared because they hold both the error number and the place it is reported from,
// as in "horavell Error 481 in Unknown".
QStringList reportTitles(const FakePlatform &fake)
{
    return fake.messageTitles();
}

// Relative luminance as the web accessibility guidelines define it: each channel is made linear,
// then weighted by how bright it looks. The weights add up to 1, so black gives 0 and white gives
// 1.
double luminance(QRgb c)
{
    auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
}
// Takes two luminances in either order, since the brighter one always goes on top. Equal values
// give 1, and black against white gives 1.05 / 0.05 = 21.
double contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
} // namespace

// Tests that touch files or settings build a TestEnv of their own and work in its appFolder.
// Theme() is shared within the process, so a test that reads it calls LoadCurrentTheme first. A
// method ending in _data supplies the rows for the method named before the ending.
class TestThemes : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row, also when it failed, so a
    // default window made by one does not stay for the next. Deleting a null pointer does nothing.
    void cleanup() { delete Windows::DefaultIfLoaded(); }

    // The path is cut at the last separator, be it a slash or a backslash, and the separator
    // itself belongs to neither part. A path without one gives two empty parts, so a bare
    // "Blue.dcp" is not taken as a file name.
    void pathParts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("folder");
        QTest::newRow("windows path") << "C:\\Prog\\Themes\\Blue.dcp"
                                      << "Blue.dcp"
                                      << "C:\\Prog\\Themes";
        QTest::newRow("drive root") << "C:\\Blue.dcp"
                                    << "Blue.dcp"
                                    << "C:";
        QTest::newRow("local path") << "/opt/horavell/Themes/Blue.dcp"
                                    << "Blue.dcp"
                                    << "/opt/horavell/Themes";
        QTest::newRow("mixed separators") << "/opt/Themes\\Packs/x\\Blue.dcp"
                                          << "Blue.dcp"
                                          << "/opt/Themes\\Packs/x";
        QTest::newRow("trailing separator") << "C:\\Prog\\"
                                            << ""
                                            << "C:\\Prog";
        QTest::newRow("no separator") << "Blue.dcp"
                                      << ""
                                      << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        // These two rows pin how far back the search for a separator goes. Both paths are 2000
        // characters long: 500 + 1 + 1499 has its separator as character 501 and counts as having
        // none, while 501 + 1 + 1498 has it as character 502 and is split there.
        const QString before(500, u'a'), after(1499, u'b');
        QTest::newRow("2000, separator at 501") << before + u'\\' + after << ""
                                                << "";
        QTest::newRow("2000, separator at 502")
            << before + u'a' + u'\\' + after.left(1498) << after.left(1498) << QString(501, u'a');
    }
    void pathParts()
    {
        QFETCH(QString, path);
        QTEST(FileNamePart(path), "file");
        QTEST(FolderPart(path), "folder");
    }

    void packBackgroundsLieInThePacksFolder()
    {
        TestEnv env;
        const QString folder = env.fake->appFolder + "/Packs/Blue";
        const QString pack = folder + "/Blue.dcp";
        // Evening has no picture line and Night has an empty one, while among the colours it is
        // Night that has no line. The two ways of saying nothing are covered by one pack.
        WriteFile(pack, "[PackInfo]\r\nName=Blue\r\nAuthor=Ann\r\nComments=Calm\r\n"
                        "[Backgrounds]\r\nMorning=sky.jpg\r\nDaytime=img\\sky.jpg\r\nNight=\r\n"
                        "[Colours]\r\nMorning=&hff0000\r\nDaytime=255\r\nEvening=white\r\n");
        ThemePack record;
        LoadThemePack(record, pack, false);
        QCOMPARE(record.FileName, QString("Blue.dcp"));
        QCOMPARE(record.Folder, folder);
        QCOMPARE(record.Name, QString("Blue"));
        QCOMPARE(record.Author, QString("Ann"));
        QCOMPARE(record.Comments, QString("Calm"));
        // The order is Morning, Daytime, Evening, Night. The folder is put in front of whatever
        // was read, so a missing or empty entry leaves the folder with a slash and not an empty
        // path. Filling a theme from such a path is a reported failure, unlike an empty path,
        // which just empties the slot.
        const std::array<QString, 4> backgrounds{folder + "/sky.jpg", folder + "/img/sky.jpg",
                                                 folder + "/", folder + "/"};
        QCOMPARE(record.Backgrounds, backgrounds);
        // Colours are kept as text until they are applied.
        const std::array<QString, 4> colours{"&hff0000", "255", "white", ""};
        QCOMPARE(record.Colours, colours);

        // Loading into a record that is already filled must give the same record, with nothing
        // added to the old values.
        ThemePack again = record;
        LoadThemePack(again, pack, false);
        QVERIFY(again == record);
        QVERIFY(env.fake->messages.isEmpty());

        // Written on Windows: backslashes and another spelling of the name still find it.
        ThemePack windows;
        LoadThemePack(windows, env.fake->appFolder + "\\packs\\blue\\BLUE.DCP", false);
        QCOMPARE(windows.Name, QString("Blue"));
        // FileName keeps the spelling of the path that was asked for, while Name comes from inside
        // the file.
        QCOMPARE(windows.FileName, QString("BLUE.DCP"));
    }

    void packWithoutInformationOrFile()
    {
        TestEnv env;
        const QString pack = env.fake->appFolder + "/Bare.dcp";
        WriteFile(pack, "[Colours]\r\nMorning=0\r\n");
        ThemePack record;
        // An old value shows that loading clears a field the pack says nothing about.
        record.Name = "old";
        LoadThemePack(record, pack, false);
        QCOMPARE(record.Name, QString());
        QCOMPARE(record.Author, QString());
        QCOMPARE(record.Comments, QString());

        // No file at all: every field is still assigned.
        LoadThemePack(record, env.fake->appFolder + "/Gone.dcp", false);
        QCOMPARE(record.FileName, QString("Gone.dcp"));
        QCOMPARE(record.Colours[0], QString());
        QCOMPARE(record.Backgrounds[3], env.fake->appFolder + "/");
    }

    void customThemeTakesFullPathsAndBuiltInFallbacks()
    {
        TestEnv env;
        const QString dat = env.fake->appFolder + "/Theme.dat";
        // One period of each kind: a full path, an empty entry, a bare name and, for Night, no
        // entry.
        WriteFile(dat, "[Backgrounds]\r\nMorning=/pictures/dawn.jpg\r\nDaytime=\r\n"
                       "Evening=dusk.jpg\r\n");
        ThemePack record;
        LoadThemePack(record, dat, true);
        const QString app = env.fake->appFolder;
        // With the last argument true, entries are taken as they stand, so "dusk.jpg" gets no
        // folder in front. An empty or missing one falls back to the numbered picture of its
        // period: 2 for Daytime, 4 for Night.
        const std::array<QString, 4> backgrounds{"/pictures/dawn.jpg", app + "/Themes/default2.jpg",
                                                 "dusk.jpg", app + "/Themes/default4.jpg"};
        QCOMPARE(record.Backgrounds, backgrounds);
    }

    // Red is in the lowest byte and blue in the highest of the three, so 255 is red and &Hff0000,
    // or 16711680, is blue. Text that is no number gives error 13, and a number outside 0 to
    // 0xFFFFFF gives error 380.
    void colours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("error"); // 0: converts
        QTest::addColumn<quint32>("colour");
        QTest::newRow("decimal red") << "255" << 0 << 0x0000FFu;
        QTest::newRow("hex red") << "&HFF" << 0 << 0x0000FFu;
        QTest::newRow("lower-case hex blue") << "&hff0000" << 0 << 0xFF0000u;
        QTest::newRow("decimal blue") << "16711680" << 0 << 0xFF0000u;
        QTest::newRow("black") << "0" << 0 << 0u;
        QTest::newRow("word") << "white" << 13 << Unset;
        QTest::newRow("empty") << "" << 13 << Unset;
        // Not colours at all: refused like a bad property value.
        QTest::newRow("negative") << "-1" << 380 << Unset;
        // 0x1000000 is one more than 0xFFFFFF, the largest colour.
        QTest::newRow("beyond 24 bits") << "&H1000000" << 380 << Unset;
    }
    void colours()
    {
        TestEnv env;
        QFETCH(QString, text);
        QFETCH(int, error);
        ThemeSlots theme;
        theme.colours = {Unset, Unset, Unset, Unset};
        ThemePack record;
        // The other three texts convert, so any report must come from the first.
        record.Colours = {text, "1", "2", "3"};
        FillThemeSlots(theme, record, "Options.cmdOK");
        QTEST(theme.colours[0], "colour");
        // A bad first colour does not stop the slots after it from being filled.
        QCOMPARE(theme.colours[3], 3u);
        // Empty paths are no failure: the only report can be the colour's.
        QCOMPARE(reportTitles(*env.fake),
                 error ? QStringList{QString("horavell Error %1 in Options.cmdOK").arg(error)}
                       : QStringList());
        QVERIFY(std::all_of(theme.pictures.begin(), theme.pictures.end(),
                            [](const ThemeImage &p) { return !p; }));
    }

    void picturesLoad_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QSize>("size");
        const QByteArray jpg = encoded(sample(), "jpg");
        QTest::newRow("jpg") << "sky.jpg" << jpg << "sky.jpg" << QSize(200, 60);
        // QImage::save has no setting for progressive files, so this one goes through
        // QImageWriter.
        QByteArray progressive;
        {
            QBuffer b(&progressive);
            b.open(QIODevice::WriteOnly);
            QImageWriter w(&b, "jpg");
            w.setProgressiveScanWrite(true);
            QVERIFY(w.write(sample()));
        }
        QTest::newRow("progressive jpg") << "p.jpg" << progressive << "p.jpg" << QSize(200, 60);
        // Extra bytes behind a complete picture do no harm. The row "jpg without its end" below
        // shows the opposite case, which is refused.
        QTest::newRow("bytes after the jpg")
            << "t.jpg" << jpg + QByteArray(300, '\0') << "t.jpg" << QSize(200, 60);
        QTest::newRow("bmp") << "sky.bmp" << encoded(sample(), "bmp") << "sky.bmp"
                             << QSize(200, 60);
        QTest::newRow("gif") << "dot.gif" << TinyGif << "dot.gif" << QSize(1, 1);
        // Both the folder and the file differ in case from what is asked, so each part of the path
        // has to be matched without regard to case.
        QTest::newRow("other case") << "Img/SKY.JPG" << jpg << "img/sky.jpg" << QSize(200, 60);
        QTest::newRow("backslashes") << "img/sky.jpg" << jpg << "img\\sky.jpg" << QSize(200, 60);
    }
    void picturesLoad()
    {
        TestEnv env;
        QFETCH(QString, name);
        QFETCH(QString, asked);
        QFETCH(QByteArray, bytes);
        WriteFile(env.fake->appFolder + u'/' + name, bytes);
        const QString path = env.fake->appFolder + u'/' + asked;
        const Picture first = LoadPicture(path);
        QVERIFY(first);
        QTEST(first->size(), "size");
        // Each load is a new object, so the clock sees every change of theme.
        QVERIFY(LoadPicture(path) != first);
        // An empty path gives a null picture.
        QVERIFY(!LoadPicture(QString()));
    }

    // The part shown centred on an area is the same pixels as the middle of
    // the whole picture, whichever way the camera held it.
    void picturePartIsTheMiddleOfTheWhole_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QSize>("whole");
        QTest::addColumn<QRect>("part");
        // Odd sizes: a part turned or mirrored the wrong way lies a pixel off.
        const QByteArray jpg = encoded(blocks({97, 65}), "jpg");
        // The area would begin at (97 - 40) / 2 = 28.5 and end at 68.5, between pixels. The part
        // runs from 27 to 69, which covers that with a pixel or less to spare on each side after
        // rounding. Down the picture, 22.5 to 42.5 lies within 21 to 43.
        QTest::newRow("jpg") << jpg << QSize(40, 20) << QSize(97, 65) << QRect(27, 21, 42, 22);
        for (int o = 2; o <= 8; ++o) {
            // Orientations 5 to 8 turn the picture a quarter, so width and height change places
            // and the same area starts at (65 - 40) / 2 = 12.5 and (97 - 20) / 2 = 38.5.
            const bool turned = o >= 5;
            QTest::addRow("jpg, orientation %d", o)
                << withOrientation(jpg, o) << QSize(40, 20)
                << (turned ? QSize(65, 97) : QSize(97, 65))
                << (turned ? QRect(11, 37, 42, 22) : QRect(27, 21, 42, 22));
        }
        QTest::newRow("png, read whole and cut")
            << encoded(blocks({97, 65}), "png") << QSize(40, 20) << QSize(97, 65)
            << QRect(27, 21, 42, 22);
        // The area is wider than the picture but one pixel less high. Centred it would run from
        // 0.5 to 64.5, which touches all 65 rows, so the part is the whole picture.
        QTest::newRow("area larger than the picture")
            << jpg << QSize(200, 64) << QSize(97, 65) << QRect(0, 0, 97, 65);
    }
    void picturePartIsTheMiddleOfTheWhole()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, area);
        QFETCH(QSize, whole);
        QFETCH(QRect, part);
        TestEnv env;
        // The name has no extension, so the format has to be told from the contents.
        const QString path = env.fake->appFolder + "/photo";
        WriteFile(path, bytes);
        const Picture full = LoadPicture(path);
        QCOMPARE(full->size(), whole);
        const PicturePart got = LoadPicturePart(path, area);
        QCOMPARE(got.whole, whole);
        QCOMPARE(QRect(got.at, got.image->size()), part);
        // The limit is tight enough to notice a shift of one pixel. Sideways that changes about
        // one column in eight, red by 37 or more and blue by 53 or more, for a mean of about (37 +
        // 53) / 3 / 8 = 3.75.
        const double diff = meanDifference(*got.image, full->copy(part));
        QVERIFY2(diff < 1, qPrintable(QString::number(diff)));
    }

    // A theme picture drawn smaller is decoded at that size (a JPEG straight
    // to it), and looks like the whole picture scaled down.
    void themePictureDecodesAtTheSizeItIsDrawn_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("drawn");
        QTest::addColumn<QSize>("decoded");
        const QByteArray jpg = encoded(blocks({400, 96}), "jpg");
        // 50 x 12 is exactly an eighth of 400 x 96, which leaves one pixel for each block of the
        // pattern.
        QTest::newRow("jpg") << jpg << QSize(50, 12) << QSize(50, 12);
        // The sizes are those of the picture as shown. Turned a quarter it is 96 x 400, so an
        // eighth of it is 12 x 50.
        QTest::newRow("jpg, turned a quarter")
            << withOrientation(jpg, 6) << QSize(12, 50) << QSize(12, 50);
        QTest::newRow("png: the whole, for the caller to scale")
            << encoded(blocks({400, 96}), "png") << QSize(167, 40) << QSize(400, 96);
        QTest::newRow("drawn larger: the whole, for the caller to scale")
            << jpg << QSize(800, 192) << QSize(400, 96);
    }
    void themePictureDecodesAtTheSizeItIsDrawn()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, drawn);
        QFETCH(QSize, decoded);
        TestEnv env;
        const QString path = env.fake->appFolder + "/photo";
        WriteFile(path, bytes);
        const ThemeImage picture = LoadThemeImage(path);
        const QImage whole = picture->decoded();
        QCOMPARE(picture->size(), whole.size());
        const QImage got = picture->decoded(drawn);
        QCOMPARE(got.size(), decoded);
        // Where the whole picture is expected back, scaled() keeps the size and whole is compared
        // with whole. The limit is wider than for picture parts because two different ways of
        // scaling are compared.
        const double diff = meanDifference(
            got, whole.scaled(decoded, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        QVERIFY2(diff < 6, qPrintable(QString::number(diff)));
    }

    void brokenPicturesAreReported_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("error");
        const QByteArray jpg = encoded(sample({800, 200}), "jpg");
        const QByteArray bmp = encoded(sample({800, 200}), "bmp");
        QTest::newRow("truncated jpg") << "cut.jpg" << jpg.left(jpg.size() / 2) << 481;
        // The last two bytes are the marker that ends a JPEG. The pixels may be complete, but the
        // file still counts as broken.
        QTest::newRow("jpg without its end") << "cut.jpg" << jpg.chopped(2) << 481;
        QTest::newRow("truncated bmp") << "cut.bmp" << bmp.left(bmp.size() - 100) << 481;
        QTest::newRow("truncated gif") << "cut.gif" << TinyGif.left(40) << 481;
        QTest::newRow("garbage") << "junk.jpg" << QByteArray(5000, '\x5A') << 481;
        QTest::newRow("empty file") << "empty.jpg" << QByteArray() << 481;
        QTest::newRow("metafile without a reader")
            << "pic.wmf" << QByteArray("\xD7\xCD\xC6\x9A\0\0", 6) << 481;
        QTest::newRow("huge png") << "huge.png" << pngClaiming(30000, 30000) << 481;
        QByteArray hugeBmp = bmp.left(2000);
        // Width and height stand at offset 18, four bytes each with the low byte first: 40000 is
        // 0x9C40 and is written as 40 9C 00 00.
        hugeBmp.replace(18, 8, QByteArray("\x40\x9C\0\0\x40\x9C\0\0", 8)); // 40000 x 40000
        QTest::newRow("huge bmp") << "huge.bmp" << hugeBmp << 481;
        // A few bytes that would have the decoder set up gigabytes.
        QTest::newRow("progressive jpg claiming 65000 x 65000")
            << "huge.jpg" << progressiveClaiming(65000, 65000) << 481;
        QByteArray chunk = encoded(sample({4, 4}), "png");
        // A chunk starts with its four length bytes, so the new one goes in four bytes before the
        // text "IEND". Its own length field claims far more data than the four bytes that follow
        // its type.
        chunk.insert(chunk.indexOf("IEND") - 4, QByteArray("\x5D\xB3\xC3\x25tEXtdate", 12));
        QTest::newRow("png chunk claiming 1.5 GB") << "chunk.png" << chunk << 481;
        // The slash at the end tells the test to make a folder of that name instead of a file. In
        // the next row an empty name means that nothing is made at all.
        QTest::newRow("folder named like a picture") << "dir.jpg/" << QByteArray() << 75;
        QTest::newRow("missing") << "" << QByteArray() << 53;
    }
    void brokenPicturesAreReported()
    {
        TestEnv env;
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, error);
        const QString dir = env.fake->appFolder;
        QString path = dir + "/missing.jpg";
        if (name.endsWith(u'/')) {
            QVERIFY(QDir(dir).mkdir(name.chopped(1)));
            path = dir + u'/' + name.chopped(1);
        } else if (!name.isEmpty()) {
            path = dir + u'/' + name;
            WriteFile(path, bytes);
        }
        ThemeSlots theme;
        // A real picture in all four slots beforehand, so that one kept after a failure and one
        // emptied can be told apart.
        const ThemeImage before = ThemePicture::FromImage(sample({4, 4}));
        theme.pictures = {before, before, before, before};
        ThemePack record;
        record.Backgrounds = {path, "", "", ""};
        // Valid colours and three empty paths cause no reports, so the one title checked below
        // belongs to the broken picture.
        record.Colours = {"0", "0", "0", "0"};
        QElapsedTimer timer;
        timer.start();
        // An empty place name is what makes the title end in "Unknown".
        FillThemeSlots(theme, record, QString());
        QVERIFY2(timer.elapsed() < 3000, "a broken picture must not stall the clock");
        QCOMPARE(theme.pictures[0], before); // kept
        QVERIFY(!theme.pictures[1]);         // the empty path empties the slot
        QCOMPARE(reportTitles(*env.fake),
                 QStringList{QStringLiteral("horavell Error %1 in Unknown").arg(error)});
    }

    void missingPackGivesEightReportsAndTheInitialTheme()
    {
        TestEnv env;
        WriteSetting(Keys::CurrentTheme, env.fake->appFolder + "/Themes/Gone.dcp");
        LoadCurrentTheme();
        const QStringList titles = reportTitles(*env.fake);
        // Four pictures and four colours fail one by one; a failure does not end the load.
        QCOMPARE(titles.size(), 8);
        for (const QString &t : titles)
            QVERIFY2(t.endsWith(" in Main.Load"), qPrintable(t));
        const ThemeSlots &theme = Theme().Slots;
        for (const ThemeImage &p : theme.pictures)
            QVERIFY(!p);
        // Black for Morning and Daytime, white for Evening and Night. These stay in place when the
        // pack gives no usable colour.
        const std::array<quint32, 4> initial{0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF};
        QCOMPARE(theme.colours, initial);
        QVERIFY(!Theme().FromCustom);
    }

    void defaultPackIsFoundWhateverItsSpelling()
    {
        TestEnv env;
        env.copyBundledData();
        LoadCurrentTheme(); // nothing stored: "\Themes\default.dcp" names Default.dcp
        QCOMPARE(reportTitles(*env.fake), QStringList());
        const ThemeSlots &theme = Theme().Slots;
        // 660 x 160 is twice the 330 x 80 face that the bundled themes are measured on below.
        for (const ThemeImage &p : theme.pictures)
            QVERIFY(p && p->size().width() >= 660 && p->size().height() >= 160);
    }

    void missingThemeDatShowsTheBuiltInPictures()
    {
        TestEnv env;
        env.copyBundledData();
        WriteSetting(Keys::CustomTheme, "True");
        LoadCurrentTheme();
        QVERIFY(Theme().FromCustom);
        const QStringList titles = reportTitles(*env.fake);
        // A missing picture entry has a built-in file to fall back on but a missing colour has
        // none. The empty text fails to convert, and the initial colour stays.
        QCOMPARE(titles, QStringList(4, "horavell Error 13 in Main.Load")); // the four colours
        const ThemeSlots &theme = Theme().Slots;
        for (int i = 0; i < 4; ++i) {
            QVERIFY(theme.pictures[i]);
            QCOMPARE(theme.pictures[i]->decoded(),
                     QImage(env.fake->appFolder + QString("/Themes/default%1.jpg").arg(i + 1)));
        }
        const std::array<quint32, 4> initial{0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF};
        QCOMPARE(theme.colours, initial);
    }

    void customFlagThatIsNoBooleanFallsBackToThePack()
    {
        TestEnv env;
        env.copyBundledData();
        // Theme() lasts longer than one test, so the flag is given a known value before the load.
        Theme().FromCustom = false;
        WriteSetting(Keys::CustomTheme, "Maybe");
        WriteSetting(Keys::CurrentTheme, env.fake->appFolder + "/Themes/Plain.dcp");
        LoadCurrentTheme();
        QCOMPARE(reportTitles(*env.fake), QStringList{"horavell Error 13 in Main.Load"});
        QVERIFY(!Theme().FromCustom);
        // Differs from the initial Daytime colour, black, so it shows that the pack was really
        // read after the failed flag.
        QCOMPARE(Theme().Slots.colours[1], 0x101010u);
        QVERIFY(Theme().Slots.pictures[1]);
    }

    void bundledThemesLoadAndTheirDigitsRead()
    {
        TestEnv env;
        for (const QString pack : {"Default.dcp", "Plain.dcp"}) {
            ThemePack record;
            LoadThemePack(record, AppDir + "/Themes/" + pack, false);
            QVERIFY(!record.Name.isEmpty());
            ThemeSlots theme;
            FillThemeSlots(theme, record, QString());
            QCOMPARE(reportTitles(*env.fake), QStringList());
            for (int i = 0; i < 4; ++i) {
                const QImage picture = theme.pictures[i]->decoded();
                // The minimum size is asked of the default pack's pictures and not of the plain
                // ones.
                if (pack == QLatin1String("Default.dcp"))
                    QVERIFY(picture.width() >= 660 && picture.height() >= 160);
                // Where the digits stand on the Double clock: nearly every pixel
                // behind them contrasts well with their colour.
                const QImage face =
                    picture.scaled(330, 80, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                // Theme colours have red in the lowest byte, the reverse of QRgb, so they go
                // through ToQColor before being measured.
                const double digits = luminance(ToQColor(theme.colours[i]).rgb());
                int poor = 0, total = 0;
                // The area is 286 x 44 pixels, 12584 in all, and fewer than 12584 / 20 = 629 of
                // them may have a contrast below 3. The share allows for small details in a
                // photograph.
                for (int y = 28; y < 72; ++y)
                    for (int x = 14; x < 300; ++x, ++total)
                        poor += contrast(luminance(face.pixel(x, y)), digits) < 3.0;
                QVERIFY2(poor < total / 20, qPrintable(QString("%1 period %2: %3 of %4 pixels")
                                                           .arg(pack)
                                                           .arg(i)
                                                           .arg(poor)
                                                           .arg(total)));
            }
        }
        QImageReader icon(AppDir + "/dcicon.ico");
        QVERIFY(icon.canRead());
        QVERIFY(icon.read().width() >= 32);
    }
};

// The test class is defined in this source file, so the code moc makes for it has to be included
// here, after the class.
QTEST_MAIN(TestThemes)
#include "tst_themes.moc"
