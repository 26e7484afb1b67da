/*
 * Finds and edits the ini files that describe plain-grid forms and their per-user column layouts.
 * The two path functions build file names from form and user names through safeComponent. load
 * reads a file and remembers whether it existed. The typed accessors then read keys through value,
 * which writes a missing key back with its default, and they set m_changed. Whenever m_changed is
 * true the caller is expected to call save. The column functions turn "caption,width" values into
 * Column records and back.
 */
#include "forms/tnmfile.h"

#include "data/programfolder.h"

#include <QFileInfo>

namespace kavro {

const QString TnmFile::kColumns = QStringLiteral("Alanlar");
const QString TnmFile::kDetailColumns = QStringLiteral("Detay Alanlar");
const QString TnmFile::kRecordColumns = QStringLiteral("Record Form Detay Alanlar");
const QString TnmFile::kRequired = QStringLiteral("Zorunlu Alanlar");
const QString TnmFile::kTitles = QStringLiteral("Başlık");
const QString TnmFile::kGeneral = QStringLiteral("Genel");
const QString TnmFile::kTabs = QStringLiteral("Ilk Formdaki Tab Ayarlari");

namespace {

const QString kRecordParameters = QStringLiteral("Record Form Detay Parametreleri");

// A name that becomes one component of a path: separators, dots and
// anything a file system may treat specially become "_".
QString safeComponent(const QString& name)
{
    QString out;
    for (const QChar c : name.trimmed()) {
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') ||
            c == QLatin1Char(' '))
            out += c;
        else
            out += QLatin1Char('_');
    }
    // Worked example: "../x" becomes "___x", because the dots and the slash are replaced. An empty
    // or all-blank name becomes "_", so the path always has a component.
    return out.isEmpty() ? QStringLiteral("_") : out;
}

} // namespace

QString TnmFile::pathFor(const ProgramFolder& folder, const QString& formName,
                         const QString& caption)
{
    // The comparison ignores case, so "fgeneric" with a caption also takes the caption. An empty
    // caption falls back to the form name.
    const QString base =
        formName.compare(QLatin1String("FGeneric"), Qt::CaseInsensitive) == 0 && !caption.isEmpty()
            ? caption
            : formName;
    const QString dir = folder.ensureFolder(QStringLiteral("Tnm"));
    // The name is cut to 8 characters before it is made safe, so "FUrunGiris" gives
    // "FUrunGir.tnm".
    return dir + QLatin1Char('/') + safeComponent(base.left(8)) + QStringLiteral(".tnm");
}

QString TnmFile::layoutPathFor(const ProgramFolder& folder, const QString& userCode,
                               const QString& formName, bool perUser)
{
    // The file name is the safe form name plus "2.tnm", with no 8-character cut, so it does not
    // clash with the form's definition file.
    const QString file = safeComponent(formName) + QStringLiteral("2.tnm");
    if (!perUser || userCode.trimmed().isEmpty())
        return folder.ensureFolder(QStringLiteral("Tnm")) + QLatin1Char('/') + file;
    // The user's subfolder is created on demand. A blank user code, or perUser off, puts every
    // user on the one shared file.
    const QString dir = folder.ensureFolder(QStringLiteral("Tnm/") + safeComponent(userCode));
    return dir + QLatin1Char('/') + file;
}

TnmFile TnmFile::load(const QString& path)
{
    TnmFile f;
    f.m_path = path;
    // Existence is checked before the load, because a missing file still loads as an empty ini and
    // exists() is the only way to tell the two apart.
    f.m_exists = QFileInfo::exists(path);
    f.m_ini = IniFile::load(path);
    return f;
}

bool TnmFile::save()
{
    if (!m_ini.save(m_path))
        return false;
    // After a successful write the file counts as existing, so a later writeDesignIfMissing on
    // this object does nothing.
    m_exists = true;
    m_changed = false;
    return true;
}

QString TnmFile::value(const QString& section, const QString& key, const QString& fallback)
{
    if (const std::optional<QString> v = m_ini.value(section, key))
        return *v;
    // The missing key is added with its default and marks the file changed, so the next save makes
    // the setting visible in the file.
    m_ini.setValue(section, key, fallback);
    m_changed = true;
    return fallback;
}

void TnmFile::setValue(const QString& section, const QString& key, const QString& value)
{
    // Writing the value it already has leaves m_changed false, so calling save only when changed()
    // avoids needless rewrites.
    if (m_ini.value(section, key) == value)
        return;
    m_ini.setValue(section, key, value);
    m_changed = true;
}

TnmFile::Column TnmFile::parseColumn(const QString& field, const QString& value)
{
    Column c;
    c.field = field.trimmed();
    // Only the first comma splits the value. "Adı,120" gives caption Adı and width 120. "a,b,120"
    // gives caption "a" and width 30, because "b,120" is not a number. A value with no comma keeps
    // width 30.
    const int comma = value.indexOf(QLatin1Char(','));
    if (comma < 0) {
        c.caption = value;
        return c;
    }
    c.caption = value.left(comma);
    bool ok = false;
    const int width = value.mid(comma + 1).trimmed().toInt(&ok);
    c.width = ok ? width : kDefaultWidth;
    return c;
}

QList<TnmFile::Column> TnmFile::columns(const QString& section) const
{
    QList<Column> out;
    for (const QString& key : m_ini.keys(section))
        out << parseColumn(key, m_ini.value(section, key, QString()));
    return out;
}

void TnmFile::setColumns(const QString& section, const QList<Column>& columns, int minWidth)
{
    // The whole section is cleared first, so fields not in the new list disappear. Only columns
    // wider than minWidth are written back, so with the default 0 a zero or negative width removes
    // the column.
    for (const QString& key : m_ini.keys(section))
        m_ini.removeKey(section, key);
    for (const Column& c : columns) {
        if (c.width > minWidth)
            m_ini.setValue(section, c.field,
                           c.caption + QLatin1Char(',') + QString::number(c.width));
    }
    m_changed = true;
}

bool TnmFile::writeDesignIfMissing(const QList<Column>& columns,
                                   const QList<QPair<QString, QString>>& required)
{
    // This depends on the state when the file was loaded. Once the file exists nothing is written
    // and the designed list never overwrites hand edits.
    if (m_exists)
        return false;
    setColumns(kColumns, columns);
    setRequiredFields(required);
    return true;
}

void TnmFile::setChosenColumns(const QStringList& fields, int gridWidth,
                               const std::function<QString(const QString&)>& captionOf, int margin)
{
    QList<Column> chosen;
    // Worked example: a grid 700 wide with margin 40 and 3 fields gives (700−40)/3 = 220 each.
    // With no fields the section is simply emptied.
    const int width = fields.isEmpty() ? kDefaultWidth : (gridWidth - margin) / int(fields.size());
    for (const QString& f : fields)
        chosen << Column{f, captionOf ? captionOf(f) : f, width};
    setColumns(kColumns, chosen);
}

QStringList TnmFile::requiredFields() const
{
    return m_ini.keys(kRequired);
}

void TnmFile::setRequiredFields(const QList<QPair<QString, QString>>& fieldCaptions)
{
    for (const QString& key : m_ini.keys(kRequired))
        m_ini.removeKey(kRequired, key);
    for (const auto& [field, caption] : fieldCaptions)
        m_ini.setValue(kRequired, field, caption);
    m_changed = true;
}

int TnmFile::rowLimit(int sessionLimit)
{
    bool ok = false;
    const int n = value(QStringLiteral("Max"), QStringLiteral("Açılırken Max Kayıt"),
                        QString::number(sessionLimit))
                      .trimmed()
                      .toInt(&ok);
    // A value of 0, a negative value or text that is not a number falls back to the session limit.
    // A missing key is first written back as that limit.
    return ok && n > 0 ? n : sessionLimit;
}

TnmFile::Tabs TnmFile::tabs()
{
    Tabs t;
    t.column = value(kTabs, QStringLiteral("Tab de kullanilacak Alan"), QString()).trimmed();
    // With no tab column nothing else is read, so the width and SQL keys are neither returned nor
    // written back.
    if (t.column.isEmpty())
        return t;
    t.width = value(kTabs, QStringLiteral("Tab Genisligi"), QStringLiteral("0")).toInt();
    // SQL and the numbered captions are read straight from the ini, not through value, so missing
    // keys are not added to the file.
    t.sql = m_ini.value(kTabs, QStringLiteral("SQL"), QString()).trimmed();
    if (t.sql.isEmpty()) {
        // Keys "1" to "100" are checked in number order and blanks are skipped. For example, key
        // "3" with "BAR" gives the caption "&3 BAR".
        for (int n = 1; n <= 100; ++n) {
            const QString v = m_ini.value(kTabs, QString::number(n), QString());
            if (!v.isEmpty())
                t.captions << QLatin1Char('&') + QString::number(n) + QLatin1Char(' ') + v;
        }
    }
    return t;
}

QList<QPair<QString, QString>> TnmFile::functions() const
{
    QList<QPair<QString, QString>> out;
    const QString section = QStringLiteral("Fonksiyonlar");
    for (const QString& key : m_ini.keys(section))
        out << qMakePair(key, m_ini.value(section, key, QString()));
    return out;
}

QString TnmFile::editButtonColumn()
{
    const QList<Column> c = columns(kRecordColumns);
    // The default is the first record-detail field, or empty when there is none. The result is
    // upper-cased and written back, so a lower-case hand edit is saved in upper case.
    const QString v = value(kRecordParameters, QStringLiteral("Edit Buton Kolonu"),
                            c.isEmpty() ? QString() : c[0].field)
                          .toUpper();
    setValue(kRecordParameters, QStringLiteral("Edit Buton Kolonu"), v);
    return v;
}

QString TnmFile::autoOpenColumn()
{
    const QList<Column> c = columns(kRecordColumns);
    const QString v = value(kRecordParameters, QStringLiteral("Otomatik Acilacak Kolon"),
                            c.size() < 2 ? QString() : c[1].field)
                          .toUpper();
    setValue(kRecordParameters, QStringLiteral("Otomatik Acilacak Kolon"), v);
    return v;
}

} // namespace kavro
