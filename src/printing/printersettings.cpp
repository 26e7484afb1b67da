/*
 * Reads and writes printer settings through the configuration store of TFSDM. Per-printer keys in
 * section "Yazıcılar" are formed from the printer name and a suffix, and department assignments
 * live in the department section, along with the timing and retry limits. printerNames queries the
 * CONFIG table directly to find every key that ends in the address suffix. resolve and printer
 * then work on names from that list.
 */
#include "printing/printersettings.h"

#include "data/codepage.h"
#include "data/programidentity.h"
#include "data/systemdatamodule.h"

namespace kavro {

namespace {

const QString kAddressSuffix = QStringLiteral(" Adres");
const QString kCodePageSuffix = QStringLiteral(" Kod Sayfası");
const QString kStatusSuffix = QStringLiteral(" Durum Sorgusu");

} // namespace

PrinterSettings::PrinterSettings(TFSDM& sys)
    : m_sys(sys)
{
}

QStringList PrinterSettings::printerNames()
{
    QStringList names;
    // Only rows of this programme and section are read. A key counts only when it ends in " Adres"
    // and its value is not blank, so a printer whose address was cleared drops out of the list.
    const SqlResult rows = m_sys.DB().query(
        QStringLiteral("SELECT KEYNAME, VALUESTR FROM CONFIG WHERE PROGNAME = ? AND "
                       "SECTIONSTR = ?"),
        {ProgramIdentity::name(), section()});
    for (int i = 0; i < rows.size(); ++i) {
        const QString key = rows.value(i, 0).toString();
        if (!key.endsWith(kAddressSuffix) || rows.value(i, 1).toString().trimmed().isEmpty())
            continue;
        // "Bar Adres" gives "Bar"; the name keeps its case, and duplicates are skipped.
        const QString name = key.chopped(kAddressSuffix.size());
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    // The list is sorted without regard to case, while resolveIn matches case-sensitively.
    names.sort(Qt::CaseInsensitive);
    return names;
}

QString PrinterSettings::resolveIn(const QStringList& printers, const QString& name)
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return {};
    if (printers.contains(wanted))
        return wanted;
    // The last containing entry wins: with "Bar 1" and "Bar 2" in the list, "Bar" resolves to "Bar
    // 2".
    for (qsizetype i = printers.size() - 1; i >= 0; --i) {
        if (printers[i].contains(wanted))
            return printers[i];
    }
    return {};
}

std::optional<QString> PrinterSettings::resolve(const QString& name)
{
    if (name.trimmed().isEmpty())
        return std::nullopt;
    const QString found = resolveIn(printerNames(), name);
    if (found.isEmpty())
        return std::nullopt;
    return found;
}

std::optional<PrinterInfo> PrinterSettings::printer(const QString& name)
{
    if (name.trimmed().isEmpty())
        return std::nullopt;
    ConfigStore& c = m_sys.config();
    // A missing or blank address key means there is no printer at all.
    const QString url = c.ReadConfig(section(), name + kAddressSuffix, QString()).trimmed();
    if (url.isEmpty())
        return std::nullopt;
    PrinterInfo info;
    info.name = name;
    info.url = url;
    info.address = PrinterAddress::parse(url, m_sys.folder());
    // A missing code page key reads as CP857.
    const QString page = c.ReadConfig(section(), name + kCodePageSuffix, defaultCodePage());
    info.codePage = CodePage::byName(page);
    if (!info.codePage) {
        // Printed in another page, Turkish letters would come out wrong on
        // every slip; the printer is refused until the setting is put right.
        info.codePage = &CodePage::cp857();
        // The parsed address is replaced by an Invalid one that carries the refusal, while
        // codePage still points at CP857, so it is never null.
        const QString why = ConfigStore::valueRefusal(name + kCodePageSuffix, page);
        info.address = PrinterAddress();
        info.address.error = why;
    }
    // Only an explicit "0" turns the status request off; any other value, or none, keeps it on.
    info.answersStatus =
        c.ReadConfig(section(), name + kStatusSuffix, QStringLiteral("1")).trimmed() !=
        QLatin1String("0");
    return info;
}

bool PrinterSettings::setAnswersStatus(const QString& name, bool answers)
{
    return m_sys.config().WriteConfig(section(), name + kStatusSuffix,
                                      answers ? QStringLiteral("1") : QStringLiteral("0"));
}

bool PrinterSettings::writePrinter(const QString& name, const QString& url, const QString& codePage)
{
    ConfigStore& c = m_sys.config();
    // The code page is checked before anything is written, so a bad name leaves both keys
    // unchanged. A failed address write skips the code page write.
    if (!CodePage::byName(codePage)) {
        m_sys.messages().ShowError(ConfigStore::valueRefusal(name + kCodePageSuffix, codePage));
        return false;
    }
    return c.WriteConfig(section(), name + kAddressSuffix, url) &&
           c.WriteConfig(section(), name + kCodePageSuffix, codePage);
}

QString PrinterSettings::departmentKey(const QString& department, const QString& key)
{
    QString k = key;
    // " Nolu ..." and "Nolu ..." both give "<department> Nolu ...", with the department trimmed.
    if (!k.startsWith(QLatin1Char(' ')))
        k.prepend(QLatin1Char(' '));
    return department.trimmed() + k;
}

QString PrinterSettings::departmentSectionHere()
{
    // The switch itself is read from the shared section. When it is on, the section becomes
    // "<computer> Yazici Ayarlari", so each computer keeps its own assignments.
    const bool perComputer = m_sys.config().readSwitch(
        departmentSection(), QStringLiteral("Yazicilar Bilgisayar Ismine Gore Tanimlansin"),
        QStringLiteral("0"));
    if (!perComputer)
        return departmentSection();
    // The computer name, one blank, the section name.
    return m_sys.config().computerName() + QLatin1Char(' ') + departmentSection();
}

QString PrinterSettings::departmentPrinter(const QString& department, const QString& key)
{
    return m_sys.config()
        .ReadConfig(departmentSectionHere(), departmentKey(department, key), QString())
        .trimmed();
}

bool PrinterSettings::setDepartmentPrinter(const QString& department, const QString& key,
                                           const QString& printer)
{
    return m_sys.config().WriteConfig(departmentSectionHere(), departmentKey(department, key),
                                      printer);
}

PrinterTimeouts PrinterSettings::timeouts()
{
    ConfigStore& c = m_sys.config();
    PrinterTimeouts t;
    auto positive = [](int v, int fallback) { return v > 0 ? v : fallback; };
    // Values of zero or below fall back to the defaults: 3000 ms to connect, 10 s for the whole
    // job and 500 ms to close.
    t.connectMs = positive(
        c.readInt(section(), QStringLiteral("Bağlantı Süresi (ms)"), t.connectMs), t.connectMs);
    // The wait is stored in seconds and used in milliseconds: a setting of 15 gives 15000.
    t.waitMs = 1000 * positive(c.readInt(section(), QStringLiteral("Yazıcı Bekleme Süresi (sn)"),
                                         t.waitMs / 1000),
                               t.waitMs / 1000);
    // Connecting may not take longer than the whole job: a connect setting of 20000 ms with a 10 s
    // wait becomes 10000.
    t.connectMs = qMin(t.connectMs, t.waitMs);
    t.closeMs = positive(c.readInt(section(), QStringLiteral("Kapanış Bekleme (ms)"), t.closeMs),
                         t.closeMs);
    return t;
}

int PrinterSettings::unconfirmedAttemptLimit()
{
    const int v = m_sys.config().readInt(section(), QStringLiteral("Belirsiz İş Deneme Sayısı"), 3);
    return v > 0 ? v : 3;
}

int PrinterSettings::printedJobDays()
{
    const int v = m_sys.config().readInt(section(), QStringLiteral("Basılmış İş Saklama Günü"), 30);
    return v > 0 ? v : 30;
}

} // namespace kavro
