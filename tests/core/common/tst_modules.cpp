/*
 * Exercises the Utility, Utility::Path and Utility::Image helpers through Qt Test slots, where
 * each `_data` slot fills a table whose rows the matching slot reads with QFETCH or QTEST. Every
 * file the cases touch lives under TolvexTest::testRoot() via scratch(), and pictures are
 * generated on the spot with writePng or in-memory buffers, so no image fixtures are needed. Log
 * output is checked two ways: a MessageCapture that must stay empty, or QTest::ignoreMessage
 * announced before the call that logs, where a message announced but never received fails the
 * case. Several slots write fixed scratch names such as "centred.png" again for each data row.
 */
#include "core/common/modules/image.h"
#include "core/common/modules/path.h"
#include "core/common/modules/utility.h"
#include "tests/support/messagecapture.h"
#include "tests/support/testmain.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QSysInfo>

namespace {

// Fills an image of the given size with one colour and saves it as PNG at path, returning path on
// success or an empty QString on failure, so callers test isEmpty() before using the result.
QString writePng(const QString& path, const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    // The format is passed explicitly, so the file is PNG even when path has no suffix or a
    // misleading one.
    if (!image.save(path, "PNG"))
        return QString();
    return path;
}

// Only joins name onto the test root without creating anything; a name with slashes such as
// "a/b/c" yields a nested path.
QString scratch(const QString& name)
{
    return QDir(TolvexTest::testRoot()).filePath(name);
}

} // namespace

class TestModules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each module reports its tag, which is also the prefix seen in its log lines, for example
    // "Utility >> " and "Utility::Path >> " in the warnings below.
    void tags()
    {
        QCOMPARE(Utility::tag(), QStringLiteral("Utility"));
        QCOMPARE(Utility::Path::tag(), QStringLiteral("Utility::Path"));
        QCOMPARE(Utility::Image::tag(), QStringLiteral("Utility::Image"));
    }

    void systemInfo()
    {
        const QString info = Utility::systemInfo();
        // A trailing newline would make split() return a tenth, empty element, so it is ruled out
        // before the lines are counted.
        QVERIFY(!info.endsWith(QLatin1Char('\n')));
        const QStringList lines = info.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 9);
        // The application name and version are literal here, so this comparison has to follow
        // whatever version the application reports.
        QCOMPARE(lines.at(0), QStringLiteral("app full name: TolvexVL ver. 2.11.10"));
        QCOMPARE(lines.at(1), QStringLiteral("app install path: ") + QCoreApplication::applicationDirPath());
        QCOMPARE(lines.at(2), QStringLiteral("app data path: ") + TolvexTest::appDataDir());
        QCOMPARE(lines.at(3), QStringLiteral("Qt build ABI (arch, endian, word size): ") + QSysInfo::buildAbi());
        QCOMPARE(lines.at(4), QStringLiteral("Qt version: %1.%2.%3")
                                  .arg(QT_VERSION_MAJOR).arg(QT_VERSION_MINOR).arg(QT_VERSION_PATCH));
        // The Qt version line must match both the numeric macros joined with dots and
        // QT_VERSION_STR, so both forms have to agree.
        QCOMPARE(lines.at(4), QStringLiteral("Qt version: ") + QStringLiteral(QT_VERSION_STR));
        // Only the prefix is checked for the CPU architecture and OS lines, because their text
        // depends on the host.
        QVERIFY(lines.at(5).startsWith(QStringLiteral("current cpu arch: ")));
        QCOMPARE(lines.at(6), QStringLiteral("kernel: %1 ver. %2").arg(QSysInfo::kernelType(), QSysInfo::kernelVersion()));
        QVERIFY(lines.at(7).startsWith(QStringLiteral("OS info: ")));
        QCOMPARE(lines.at(8), QStringLiteral("host name: ") + QSysInfo::machineHostName());
    }

    void mimeTypeName()
    {
        const QString png = writePng(scratch(QStringLiteral("picture.png")), QSize(4, 4), Qt::red);
        QVERIFY(!png.isEmpty());
        // With a .png suffix and PNG contents, the type is image/png.
        QCOMPARE(Utility::mimeTypeName(png), QStringLiteral("image/png"));

        // Without a telling name the contents decide.
        const QString unnamed = scratch(QStringLiteral("picture_without_suffix"));
        // QFile::copy does not overwrite an existing target, so this needs the unsuffixed name to
        // be absent from the scratch root.
        QVERIFY(QFile::copy(png, unnamed));
        QCOMPARE(Utility::mimeTypeName(unnamed), QStringLiteral("image/png"));

        QFile text(scratch(QStringLiteral("notes.txt")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("plain words\n");
        text.close();
        // A .txt name over ASCII words gives text/plain.
        QCOMPARE(Utility::mimeTypeName(text.fileName()), QStringLiteral("text/plain"));
    }

    void streamSettings()
    {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            // With single precision set, the double 1.5 and the float 1.5f are both written as 4
            // bytes, which gives 2 + 4 + 4 bytes in all.
            Utility::setStreamByteOrder(out, QDataStream::LittleEndian);
            Utility::setStreamSinglePrecision(out);
            out << quint16(0x1234) << 1.5 << 1.5f;
        }
        // 2 bytes, then both floating-point values as 32-bit IEEE (1.5f = 0x3FC00000).
        QCOMPARE(bytes.toHex(), QByteArray("3412" "0000c03f" "0000c03f"));

        // The same array is reused; the inner braces end each stream before its bytes are
        // compared.
        bytes.clear();
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            Utility::setStreamByteOrder(out, QDataStream::BigEndian);
            Utility::setStreamSinglePrecision(out);
            // Setting double precision after single precision overrides it, so 1.5 is written as 8
            // bytes: the big-endian IEEE double 3FF8000000000000 after the byte-swapped-back 1234.
            Utility::setStreamDoublePrecision(out);
            out << quint16(0x1234) << 1.5;
        }
        QCOMPARE(bytes.toHex(), QByteArray("1234" "3ff8000000000000"));

        QDataStream in(QByteArray::fromHex("0000c03f"));
        Utility::setStreamByteOrder(in, QDataStream::LittleEndian);
        // Under single precision, reading into a double consumes only 4 bytes and widens the
        // float. Ok status shows it did not try to read 8 bytes from this 4-byte input. The value
        // 1.5 is exact in float, so it compares equal.
        Utility::setStreamSinglePrecision(in);
        double value = 0.0;
        in >> value;
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(value, 1.5);
    }

    void crc32Table()
    {
        const QVector<quint64> table = Utility::makeCrc32Table();
        // One entry for each possible byte value.
        QCOMPARE(table.size(), 256);
        QCOMPARE(table.at(0), quint64(0));
        QCOMPARE(table.at(1), quint64(0x77073096));
        QCOMPARE(table.at(128), quint64(0xEDB88320));
        QCOMPARE(table.at(255), quint64(0x2D02EF8D));
        // Entries are held as quint64, but each one must fit in the low 32 bits.
        for (quint64 entry : table)
            QCOMPARE(entry >> 32, quint64(0));
    }

    void rawDataHash()
    {
        const QByteArray empty_sha256 = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
        // The capture lives for the whole slot. The first, matching call must log nothing.
        TolvexTest::MessageCapture capture;
        QVERIFY(Utility::checkRawDataHash(QByteArray(), empty_sha256, QCryptographicHash::Sha256));
        QVERIFY(capture.isEmpty());

        // A mismatch logs one warning with the computed hash and the expected hash on separate,
        // aligned lines, prefixed with the module tag.
        QTest::ignoreMessage(QtWarningMsg, QByteArray("Utility >> raw data hash mismatch.\nData hash:     ")
                                               + empty_sha256 + "\nExpected hash: " + empty_sha256.toUpper());
        // The same digest in uppercase hex is rejected, so the comparison is case-sensitive
        // against the lowercase hex of the computed hash.
        QVERIFY(!Utility::checkRawDataHash(QByteArray(), empty_sha256.toUpper(), QCryptographicHash::Sha256));

        const QByteArray abc_md5 = "900150983cd24fb0d6963f7d28e17f72";
        QVERIFY(Utility::checkRawDataHash("abc", abc_md5, QCryptographicHash::Md5));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Utility >> raw data hash mismatch\\."));
        // A 31-character prefix of the right digest does not match, so no prefix matching is done.
        // The regular expression checks only the start of the warning, since its hash lines are
        // not restated.
        QVERIFY(!Utility::checkRawDataHash("abc", abc_md5.left(31), QCryptographicHash::Md5));
    }

    void ioDeviceHash()
    {
        const QByteArray payload_sha256 = QCryptographicHash::hash("payload", QCryptographicHash::Sha256).toHex();
        QBuffer buffer;
        buffer.setData("header" "payload");
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        // Skipping the 6 bytes of "header" leaves "payload" as the hashed data, which matches
        // payload_sha256.
        QVERIFY(buffer.seek(6)); // from the current position to the end
        QVERIFY(Utility::checkIODeviceHash(&buffer, payload_sha256, QCryptographicHash::Sha256));
        buffer.close();

        // A device that is not open for reading contributes nothing.
        const QByteArray empty_sha256 = QCryptographicHash::hash(QByteArray(), QCryptographicHash::Sha256).toHex();
        // The buffer was closed just above, so it hashes like empty input; a null device behaves
        // the same way.
        QVERIFY(Utility::checkIODeviceHash(&buffer, empty_sha256, QCryptographicHash::Sha256));
        QVERIFY(Utility::checkIODeviceHash(nullptr, empty_sha256, QCryptographicHash::Sha256));

        // A device mismatch uses the same two-line layout as raw data, with "IO device" in the
        // first line.
        QTest::ignoreMessage(QtWarningMsg, QByteArray("Utility >> IO device hash mismatch.\nData hash:     ")
                                               + empty_sha256 + "\nExpected hash: " + payload_sha256);
        QVERIFY(!Utility::checkIODeviceHash(&buffer, payload_sha256, QCryptographicHash::Sha256));
    }

    void cycleCounter()
    {
        // A default-constructed counter starts with value 0 and count 0.
        const Utility::TCycleCounter fresh;
        QCOMPARE(fresh.getValue(), 0u);
        QCOMPARE(fresh.getCount(), 0u);

        // Starting at value 0 with count 3, advance() gives 1 and 2, then wraps to 0 and returns
        // true only on that step, then gives 1.
        Utility::TCycleCounter counter(0, 3);
        const quint32 values[] = {1, 2, 0, 1};
        const bool wrapped[] = {false, false, true, false};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(counter.advance(), wrapped[i]);
            QCOMPARE(counter.getValue(), values[i]);
        }

        // Changing the count leaves the current value, 1, as it is.
        counter.setCount(5);
        QCOMPARE(counter.getValue(), 1u);
        QCOMPARE(counter.getCount(), 5u);
        // reset() clears only the value; the count stays 5.
        counter.reset();
        QCOMPARE(counter.getValue(), 0u);
        QCOMPARE(counter.getCount(), 5u);

        // A value at or past the count wraps on the next step.
        counter.setValue(7);
        // Value 7 is past count 5, so the next step wraps to 0 and reports a wrap instead of
        // counting on to 8.
        QVERIFY(counter.advance());
        QCOMPARE(counter.getValue(), 0u);
        // The largest quint32 also wraps to 0 with a true result.
        counter.setValue(0xFFFFFFFFu);
        QVERIFY(counter.advance());
        QCOMPARE(counter.getValue(), 0u);

        // With count 0 or 1, every step wraps and the value never leaves 0.
        for (quint32 count : {0u, 1u}) {
            Utility::TCycleCounter degenerate(0, count);
            for (int i = 0; i < 3; ++i) {
                QVERIFY(degenerate.advance());
                QCOMPARE(degenerate.getValue(), 0u);
            }
        }
    }

    void createDir()
    {
        TolvexTest::MessageCapture capture;
        // An existing directory counts as success and logs nothing.
        QVERIFY(Utility::Path::createDir(TolvexTest::testRoot(), QStringLiteral("ROOT")));
        QVERIFY(capture.isEmpty());

        const QString nested = scratch(QStringLiteral("a/b/c"));
        // Successful creation logs an info line with the label in brackets and the path exactly as
        // passed.
        QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("Utility::Path >> created dir [ NESTED_DIR ] at: ") + nested));
        // Missing parents "a" and "b" are created along with "c".
        QVERIFY(Utility::Path::createDir(nested, QStringLiteral("NESTED_DIR")));
        QVERIFY(QFileInfo(nested).isDir());

        // A parent that is a file cannot hold a directory (works for any user, root included).
        QFile blocker(scratch(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString impossible = scratch(QStringLiteral("blocker/sub"));
        // Failure logs a warning with the same label-and-path layout.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Utility::Path >> failed to create dir [ LOG_DIR ] at: ") + impossible));
        QVERIFY(!Utility::Path::createDir(impossible, QStringLiteral("LOG_DIR")));
        QVERIFY(!QFileInfo::exists(impossible));

        // A relative path is taken from the working directory.
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(TolvexTest::testRoot()));
        // The log shows the relative path as given, not resolved against the working directory.
        QTest::ignoreMessage(QtInfoMsg, "Utility::Path >> created dir [ REL ] at: rel/dir");
        const bool created = Utility::Path::createDir(QStringLiteral("rel/dir"), QStringLiteral("REL"));
        QDir::setCurrent(previous);
        QVERIFY(created);
        QVERIFY(QFileInfo(scratch(QStringLiteral("rel/dir"))).isDir());
    }

    void pathTests_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("isDir");
        QTest::addColumn<bool>("isFile");
        QTest::newRow("directory") << TolvexTest::testRoot() << true << false;
        QTest::newRow("file") << scratch(QStringLiteral("existing.txt")) << false << true;
        QTest::newRow("missing") << scratch(QStringLiteral("missing")) << false << false;
        // An empty path is neither an existing directory nor an existing file.
        QTest::newRow("empty") << QString() << false << false;
    }

    void pathTests()
    {
        // The file is created in every row because the data slot only names it; it makes the
        // "file" row's path real.
        QFile file(scratch(QStringLiteral("existing.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QFETCH(QString, path);
        QTEST(Utility::Path::isExistingDir(path), "isDir");
        QTEST(Utility::Path::isExistingFile(path), "isFile");
    }

    void pathNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("baseName");
        QTest::addColumn<QString>("suffix");
        // The base name stops at the first dot and the suffix starts after the last dot, so
        // "archive.tar.gz" gives "archive" and "gz".
        QTest::newRow("double suffix") << "/tmp/archive.tar.gz" << "archive" << "gz";
        QTest::newRow("no suffix") << "/tmp/README" << "README" << "";
        QTest::newRow("relative") << "traces/run.s1p" << "run" << "s1p";
        // A leading-dot name has an empty base name and everything after the dot as its suffix,
        // while a trailing dot gives an empty suffix.
        QTest::newRow("hidden file") << "/home/u/.config" << "" << "config";
        QTest::newRow("trailing dot") << "name." << "name" << "";
    }

    void pathNames()
    {
        QFETCH(QString, path);
        QTEST(Utility::Path::baseName(path), "baseName");
        QTEST(Utility::Path::suffix(path), "suffix");
    }

    void composeCentered_data()
    {
        QTest::addColumn<QSize>("imageSize");
        QTest::addColumn<QSize>("resultSize");
        // Each coordinate is (result − image) / 2 with C++ division, which truncates toward zero.
        QTest::addColumn<QPoint>("topLeft"); // where the image lands
        // For 10 into 15, (15 − 10) / 2 = 2. For 10×6 into 20×20, x = 5 and y = 7. For 20 into 10,
        // the offset is −5. For 13 into 10, −3 / 2 gives −1, not −2.
        QTest::newRow("odd room") << QSize(10, 10) << QSize(15, 15) << QPoint(2, 2);
        QTest::newRow("even room") << QSize(10, 6) << QSize(20, 20) << QPoint(5, 7);
        QTest::newRow("larger image is cut evenly") << QSize(20, 20) << QSize(10, 10) << QPoint(-5, -5);
        QTest::newRow("odd overflow truncates toward zero") << QSize(13, 13) << QSize(10, 10) << QPoint(-1, -1);
    }

    void composeCentered()
    {
        QFETCH(QSize, imageSize);
        QFETCH(QSize, resultSize);
        QFETCH(QPoint, topLeft);
        const QString path = writePng(scratch(QStringLiteral("centred.png")), imageSize, Qt::red);
        // The blue fill shows wherever the red image does not reach, and an image larger than the
        // result is clipped at the edges.
        const QImage result = Utility::Image::composeCentered(Utility::Image::loadImage(path), resultSize, Qt::blue).toImage();
        QCOMPARE(result.size(), resultSize);
        const QRect drawn(topLeft, imageSize);
        for (int y = 0; y < resultSize.height(); ++y) {
            for (int x = 0; x < resultSize.width(); ++x) {
                const QColor expected = drawn.contains(x, y) ? QColor(Qt::red) : QColor(Qt::blue);
                // QFAIL with the coordinates names the first wrong pixel instead of reporting just
                // two unequal colours.
                if (result.pixelColor(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
        }
    }

    void composeCenteredMissingImage()
    {
        // loadImage of a missing file gives nothing to draw, so the result is only the requested
        // size filled with the background colour.
        const QImage result = Utility::Image::composeCentered(Utility::Image::loadImage(scratch(QStringLiteral("none.png"))), QSize(6, 4), Qt::green).toImage();
        QCOMPARE(result.size(), QSize(6, 4));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                QCOMPARE(result.pixelColor(x, y), QColor(Qt::green));
    }

    void drawBorder_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1") << 1;
        QTest::newRow("3") << 3;
    }

    void drawBorder()
    {
        QFETCH(int, width);
        QPixmap pixmap(20, 20);
        pixmap.fill(Qt::white);
        Utility::Image::drawBorder(pixmap, width, Qt::black, Qt::MiterJoin);
        const QImage image = pixmap.toImage();
        // The rectangle from (width - 1, width - 1) to (W - 2, H - 2) strokes out to the last pixel
        // column and row, so a 1-pixel border frames the whole pixmap.
        for (int i : {width - 1, 19}) {
            QCOMPARE(image.pixelColor(i, 10), QColor(Qt::black));
            QCOMPARE(image.pixelColor(10, i), QColor(Qt::black));
        }
        QCOMPARE(image.pixelColor(10, 10), QColor(Qt::white));
        // The pixel just inside the stroke stays white, so the border does not spill inward beyond
        // its width.
        QCOMPARE(image.pixelColor(width + 2, width + 2), QColor(Qt::white));
        QPixmap null_pixmap;
        // Drawing on a null pixmap leaves it null.
        Utility::Image::drawBorder(null_pixmap, width, Qt::black, Qt::MiterJoin);
        QVERIFY(null_pixmap.isNull());
    }

    void loading()
    {
        QVERIFY(Utility::Image::loadPixmap(scratch(QStringLiteral("none.png"))).isNull());
        const QString path = writePng(scratch(QStringLiteral("icon.png")), QSize(32, 32), Qt::red);
        const QPixmap pixmap = Utility::Image::loadPixmap(path);
        QCOMPARE(pixmap.size(), QSize(32, 32));

        const QIcon icon = Utility::Image::loadIcon(path);
        QVERIFY(!icon.isNull());
        // The 32×32 source is rendered at the requested 16×16, and its centre keeps the source
        // colour.
        const QPixmap small = Utility::Image::iconPixmap(icon, QSize(16, 16));
        QCOMPARE(small.size(), QSize(16, 16));
        QCOMPARE(small.toImage().pixelColor(8, 8), QColor(Qt::red));
        // iconFilePixmap loads and renders in one call, honouring the requested size.
        QCOMPARE(Utility::Image::iconFilePixmap(path, QSize(8, 8)).size(), QSize(8, 8));
        QVERIFY(Utility::Image::loadIcon(scratch(QStringLiteral("none.png"))).isNull());
        // A missing file gives a null icon and a null rendered pixmap.
        QVERIFY(Utility::Image::iconFilePixmap(scratch(QStringLiteral("none.png")), QSize(8, 8)).isNull());
    }

    // Pictures named without a suffix (as the compiled-in ones are) or under a suffix that does not
    // match their data load by their contents, as pixmaps and as icons; data that is no picture
    // gives null results.
    void loadingByContents_data()
    {
        QTest::addColumn<QString>("name");
        // "cut" is not an image format but a marker that the slot turns into a PNG truncated after
        // 20 bytes.
        QTest::addColumn<QByteArray>("format"); // empty: not a picture
        QTest::newRow("png without suffix") << QStringLiteral("png_picture") << QByteArray("PNG");
        QTest::newRow("bmp without suffix") << QStringLiteral("bmp_picture") << QByteArray("BMP");
        QTest::newRow("bmp named .png") << QStringLiteral("bmp_as.png") << QByteArray("BMP");
        QTest::newRow("text without suffix") << QStringLiteral("text_only") << QByteArray();
        QTest::newRow("truncated png") << QStringLiteral("truncated_png") << QByteArray("cut");
    }

    void loadingByContents()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        const QString path = scratch(name);
        QImage image(QSize(6, 3), QImage::Format_RGB32);
        image.fill(Qt::blue);
        QByteArray data;
        QBuffer buffer(&data);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        // The three branches produce a truncated PNG, plain text, or a complete image in the row's
        // format, all written to an in-memory buffer first.
        if (format == "cut") {
            QVERIFY(image.save(&buffer, "PNG"));
            data.truncate(20); // the signature and part of the header
        } else if (format.isEmpty()) {
            data = "just some words\n";
        } else {
            QVERIFY(image.save(&buffer, format.constData()));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The full byte count must reach the file, so short writes fail the row instead of
        // producing an accidental truncation.
        QCOMPARE(file.write(data), qint64(data.size()));
        file.close();

        const QPixmap pixmap = Utility::Image::loadPixmap(path);
        const QIcon icon = Utility::Image::loadIcon(path);
        if (format.isEmpty() || format == "cut") {
            QVERIFY(pixmap.isNull());
            // For non-pictures only the rendered pixmap is required to be null; the icon object
            // itself is not checked for null here.
            QVERIFY(Utility::Image::iconPixmap(icon, QSize(6, 3)).isNull());
            return;
        }
        QCOMPARE(pixmap.size(), QSize(6, 3));
        // Pixel (5, 2) is the bottom-right corner, which shows the whole 6×3 image was decoded.
        QCOMPARE(pixmap.toImage().pixelColor(5, 2), QColor(Qt::blue));
        QVERIFY(!icon.isNull());
        const QPixmap drawn = Utility::Image::iconPixmap(icon, QSize(6, 3));
        QCOMPARE(drawn.size(), QSize(6, 3));
        QCOMPARE(drawn.toImage().pixelColor(1, 1), QColor(Qt::blue));
    }

    void rotatePixmap_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<QSize>("size");
        // Rotating 90° clockwise moves the top-left corner of the 10×20 source to the top-right of
        // the 20×10 result at (19, 0). A 180° turn moves it to (9, 19), and −90° moves it to the
        // bottom-left at (0, 9).
        QTest::addColumn<QPoint>("redPixel"); // where the red top-left corner ends up
        QTest::newRow("0") << 0.0 << QSize(10, 20) << QPoint(0, 0);
        QTest::newRow("90 clockwise") << 90.0 << QSize(20, 10) << QPoint(19, 0);
        QTest::newRow("180") << 180.0 << QSize(10, 20) << QPoint(9, 19);
        QTest::newRow("-90") << -90.0 << QSize(20, 10) << QPoint(0, 9);
    }

    void rotatePixmap()
    {
        QFETCH(double, angle);
        QImage source(10, 20, QImage::Format_ARGB32);
        source.fill(Qt::white);
        source.setPixelColor(0, 0, Qt::red);
        // A positive angle turns clockwise, as the "90 clockwise" row shows, and a quarter turn
        // swaps width and height.
        const QImage rotated = Utility::Image::rotatePixmap(QPixmap::fromImage(source), angle).toImage();
        QTEST(rotated.size(), "size");
        QFETCH(QPoint, redPixel);
        QCOMPARE(rotated.pixelColor(redPixel), QColor(Qt::red));
    }
};

// The moc output included after this is required because TestModules declares Q_OBJECT inside a
// .cpp file.
TOLVEX_TEST_MAIN(TestModules)
#include "tst_modules.moc"
