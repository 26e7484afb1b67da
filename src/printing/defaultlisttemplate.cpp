/*
 * Builds a plain-text list template from grid columns. It starts with header lines of bracketed
 * placeholders and the title, then adds a caption row, a dash ruler and one brace-enclosed row
 * holding a bracketed field slot for each column. write saves these lines as UTF-8 with CRLF
 * endings under Tsr, but only when no file of that name exists.
 */
#include "printing/defaultlisttemplate.h"

#include "data/programfolder.h"
#include "data/textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kavro {

namespace {

// `text` padded with blanks (or cut) to exactly `width` characters.
QString padded(const QString& text, int width)
{
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

// A header line of 105 characters: the left part up to column 86, then the
// caption from column 88 and the field in columns 96 to 105.
QString headerLine(const QString& left, const QString& caption, const QString& field)
{
    // Each field passed here is 10 characters, so every header line is 87 + 8 + 10 = 105
    // characters long.
    return padded(left, 87) + padded(caption, 8) + field;
}

} // namespace

QStringList DefaultListTemplate::build(const QList<ListColumn>& columns, const QString& title,
                                       bool turkish)
{
    QStringList lines;
    lines << QString();
    lines << headerLine(QStringLiteral(" Norvane Bilisim"),
                        turkish ? QStringLiteral("Tarih : ") : QStringLiteral("Date  : "),
                        QStringLiteral("[BUGUN   ]"));
    // "[UNVAN1", 77 blanks and "]" make an 85-character slot. With a blank on each side it fills
    // the 87-character left part exactly.
    const QString unvan1 =
        QStringLiteral("[UNVAN1") + QString(85 - 7 - 1, QLatin1Char(' ')) + QLatin1Char(']');
    const QString unvan2 =
        QStringLiteral("[UNVAN2") + QString(85 - 7 - 1, QLatin1Char(' ')) + QLatin1Char(']');
    lines << headerLine(QLatin1Char(' ') + unvan1 + QLatin1Char(' '),
                        turkish ? QStringLiteral("Saat  : ") : QStringLiteral("Time  : "),
                        QStringLiteral("[>BUSAAT ]"));
    lines << headerLine(QLatin1Char(' ') + unvan2 + QLatin1Char(' '),
                        turkish ? QStringLiteral("Yetki.: ") : QStringLiteral("User  : "),
                        QStringLiteral("[PYETKILI]"));
    lines << QLatin1Char(' ') + title;
    lines << QString();

    QString titles;
    QString ruler;
    QString block;
    for (const ListColumn& column : columns) {
        QString field = column.fieldName;
        if (column.numeric)
            field.prepend(turkish ? QLatin1Char('>') : QLatin1Char('|'));
        // Example: 64 pixels give a width of 8. A numeric field TUTAR becomes ">TUTAR", which is 6
        // characters plus 2 brackets, so the width stays 8 and the slot is " [>TUTAR]".
        int width = qMax(column.widthPixels / 8, int(field.size()) + 2);
        const QString upper = column.fieldName.toUpper();
        if (upper == u"TARİH" || upper == u"TARIH")
            width = qMax(width, 10);
        titles += QLatin1Char(' ') + padded(column.caption, width);
        ruler += QLatin1Char(' ') + QString(width, QLatin1Char('-'));
        // The title, the ruler and the slot each take width + 1 characters, which keeps the three
        // rows aligned column by column.
        block += QStringLiteral(" [") + padded(field, width - 2) + QLatin1Char(']');
    }
    lines << titles;
    lines << ruler;
    // The first column's leading blank is replaced by the opening brace, so the first slot stays
    // under the first title.
    lines << QLatin1Char('{') + block.mid(1) + QLatin1Char('}');
    return lines;
}

bool DefaultListTemplate::write(const ProgramFolder& folder, const QList<ListColumn>& columns,
                                const QString& templateName, const QString& title, bool turkish)
{
    folder.ensureFolder(QStringLiteral("Tsr"));
    const QString path = folder.path(QStringLiteral("Tsr/") + templateName);
    // An existing template is left as it is, even when the columns have changed.
    if (QFileInfo::exists(path))
        return false;
    const QStringList lines = build(columns, title, turkish);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves no partial template behind.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(TextCodec::encode(lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n"),
                                 TextEncoding::Utf8));
    return file.commit();
}

} // namespace kavro
