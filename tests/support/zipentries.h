/*
 * Maps each entry name of a zip archive to its bytes. It finds the last end-of-central-directory
 * signature, takes the entry count at offset 10 and the directory start at offset 16, and then
 * walks the directory headers in order. Each header points at a local header, and that header's
 * own name and extra lengths fix where the entry's data begins.
 */
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <zlib.h>

namespace kavro::test {

// The entries of a zip file (an .xlsx workbook), read through its central
// directory: stored and deflated entries.
inline QMap<QString, QByteArray> zipEntries(const QByteArray& zip)
{
    const auto le16 = [&zip](qsizetype at) {
        return quint16(uchar(zip[at]) | uchar(zip[at + 1]) << 8);
    };
    const auto le32 = [&zip](qsizetype at) {
        return quint32(uchar(zip[at])) | quint32(uchar(zip[at + 1])) << 8 |
               quint32(uchar(zip[at + 2])) << 16 | quint32(uchar(zip[at + 3])) << 24;
    };
    QMap<QString, QByteArray> files;
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0)
        return files;
    const int count = le16(end + 10);
    qsizetype at = le32(end + 16);
    for (int i = 0; i < count && zip.mid(at, 4) == QByteArray("PK\x01\x02", 4); ++i) {
        const int method = le16(at + 10);
        const quint32 packed = le32(at + 20);
        const quint32 size = le32(at + 24);
        const int nameLength = le16(at + 28);
        const int extra = le16(at + 30);
        const int comment = le16(at + 32);
        const quint32 local = le32(at + 42);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        // The local header is 30 bytes plus its name and extra field, whose lengths sit at 26 and
        // 28. For example, a 20-byte name and no extra field at offset 0 put the data at 50.
        const qsizetype data = local + 30 + le16(local + 26) + le16(local + 28);
        QByteArray content;
        if (method == 0) {
            content = zip.mid(data, packed);
        } else if (method == 8) {
            content.resize(size);
            z_stream z{};
            // A negative window size reads raw deflate data without a zlib header. The output
            // buffer is sized to the uncompressed length given in the directory.
            inflateInit2(&z, -MAX_WBITS);
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.constData() + data));
            z.avail_in = packed;
            z.next_out = reinterpret_cast<Bytef*>(content.data());
            z.avail_out = size;
            inflate(&z, Z_FINISH);
            inflateEnd(&z);
        }
        files.insert(name, content);
        at += 46 + nameLength + extra + comment;
    }
    return files;
}

} // namespace kavro::test
