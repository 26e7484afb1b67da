#include "tables/waitercodes.h"

#include "bill/checkrow.h"
#include "data/configstore.h"
#include "data/norvanedb.h"
#include "data/secretvalue.h"
#include "data/systemdatamodule.h"
#include "data/transaction.h"
#include "data/userrefusal.h"
#include "tables/tabledefinitions.h"

#include <QFile>

#include <stdexcept>

namespace kavro {

namespace {

const QString kSection = QStringLiteral("Garson");
const QString kFingerprintKey = QStringLiteral("Tuş Takımı Anahtar İzi");
// Stored codes start with the hasher's mark; a plain legacy value does not.
const QString kHashedPattern = QStringLiteral("hmac256$%");

const QString kWaiterColumns = QStringLiteral("ID,GKODU,GADI,DEPKODU,GYETKI,GGRUPID");

WaiterRecord recordOf(const SqlResult& rows, int row)
{
    WaiterRecord w;
    w.id = rows.value(row, QStringLiteral("ID")).toLongLong();
    w.code = rows.text(row, QStringLiteral("GKODU"));
    w.name = rows.text(row, QStringLiteral("GADI"));
    w.departments = rows.text(row, QStringLiteral("DEPKODU"));
    w.rightsWord = rows.text(row, QStringLiteral("GYETKI"));
    const QVariant group = rows.value(row, QStringLiteral("GGRUPID"));
    w.group = group.isNull() ? QStringLiteral("0") : QString::number(group.toLongLong());
    return w;
}

} // namespace

WaiterCodes::WaiterCodes(TFSDM& system)
    : m_system(system)
{
}

WaiterCodes::~WaiterCodes() = default;

KeypadCodeHasher& WaiterCodes::hasher()
{
    if (!m_hasher)
        m_hasher = std::make_unique<KeypadCodeHasher>(m_system.folder());
    return *m_hasher;
}

bool WaiterCodes::anyCodeStored()
{
    return m_system.DB()
               .scalar(QStringLiteral("SELECT COUNT(*) FROM GARSON WHERE GSIFRE LIKE ?"),
                       {kHashedPattern})
               .toInt() > 0;
}

bool WaiterCodes::keyReady()
{
    if (m_keyChecked)
        return true;
    // A key file copied in since the last try counts: read it afresh.
    m_hasher.reset();
    ConfigStore& config = m_system.config();
    // Another terminal may have stored its fingerprint a moment ago.
    config.cache().remove(kSection, kFingerprintKey);
    const QString stored = config.ReadConfig(kSection, kFingerprintKey, QString()).trimmed();
    const bool codes = anyCodeStored();
    // A new key would only make the stored codes unreachable for good.
    if (codes && !QFile::exists(hasher().keyPath()))
        return false;
    QString ours;
    try {
        ours = hasher().fingerprint();
    } catch (const std::runtime_error&) {
        return false; // the key file is unreadable or damaged
    }
    if (stored.compare(ours, Qt::CaseInsensitive) != 0) {
        if (!stored.isEmpty() && codes)
            return false;
        // Nothing was hashed with the other key (or none is known yet).
        config.WriteConfig(kSection, kFingerprintKey, ours);
    }
    m_keyChecked = true;
    return true;
}

QString WaiterCodes::keyMismatchText() const
{
    return QStringLiteral("Garson şifreleri başka bir tuş takımı anahtarıyla saklanmış; bu "
                          "terminalde hiçbir şifre eşleşemez. İlk terminalin program klasöründeki "
                          "Keys/keypad.key dosyasını bu terminale kopyalayın: %1")
        .arg(KeypadCodeHasher(m_system.folder()).keyPath());
}

QString WaiterCodes::storedForm(const QString& keypadCode)
{
    return hasher().hash(keypadCode);
}

std::optional<WaiterRecord> WaiterCodes::findByCode(const QString& keypadCode)
{
    if (keypadCode.isEmpty() || !keyReady())
        return std::nullopt;
    const SqlResult rows = m_system.DB().query(
        QStringLiteral("SELECT %1 FROM GARSON WHERE GSIFRE=? ORDER BY ID").arg(kWaiterColumns),
        {secret(storedForm(keypadCode))});
    if (rows.isEmpty())
        return std::nullopt;
    return recordOf(rows, 0);
}

std::optional<WaiterRecord> WaiterCodes::findByWaiterCode(const QString& waiterCode)
{
    const SqlResult rows = m_system.DB().query(
        QStringLiteral("SELECT %1 FROM GARSON WHERE GKODU=? ORDER BY ID").arg(kWaiterColumns),
        {waiterCode});
    if (rows.isEmpty())
        return std::nullopt;
    return recordOf(rows, 0);
}

void WaiterCodes::checkNewCode(const QString& keypadCode)
{
    if (keypadCode.isEmpty())
        throw UserRefusal(QStringLiteral("Garson şifresi boş olamaz."));
    // The login keypad has digits only: a code with anything else could
    // never be typed there.
    bool digits = keypadCode.size() >= shortestCode() && keypadCode.size() <= longestCode();
    for (const QChar c : keypadCode)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digits)
        throw UserRefusal(codeFormatText());
}

void WaiterCodes::requireKey()
{
    // A code hashed with a key the other terminals do not have would work
    // here only.
    if (!keyReady())
        throw UserRefusal(keyMismatchText());
}

void WaiterCodes::setCode(const QString& waiterCode, const QString& keypadCode)
{
    checkNewCode(keypadCode);
    requireKey();
    const QString stored = storedForm(keypadCode);
    TNorvaneDB& db = m_system.DB();
    Transaction tx(db);
    const SqlResult rows =
        db.query(QStringLiteral("SELECT ID FROM GARSON WHERE GKODU=?"), {waiterCode});
    if (rows.isEmpty())
        throw UserRefusal(QStringLiteral("Garson bulunamadı: %1").arg(waiterCode));
    if (rows.size() > 1)
        throw UserRefusal(
            QStringLiteral("Bu garson kodu birden fazla garsonda var: %1").arg(waiterCode));
    const qint64 id = rows.scalar().toLongLong();
    const int others =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM GARSON WHERE GSIFRE=? AND ID<>?"),
                  {secret(stored), id})
            .toInt();
    if (others > 0)
        throw UserRefusal(duplicateCodeText());
    db.execute(QStringLiteral("UPDATE GARSON SET GSIFRE=? WHERE ID=?"), {secret(stored), id});
    tx.commit();
}

void WaiterCodes::addWaiter(const NewWaiter& waiter, const QString& keypadCode)
{
    const QString code = waiter.code.trimmed();
    if (code.isEmpty() || code.size() > 5)
        throw UserRefusal(QStringLiteral("Garson kodu 1 ile 5 karakter arasında olmalı."));
    // His own check is numbered with his code, and a number with the mark of a
    // closed check would be closed from the start.
    if (const auto refusal = CheckRow::tableNoRefusal(code, code.size()))
        throw UserRefusal(QStringLiteral("Garson kodu Z harfi ile başlayamaz."));
    if (waiter.name.trimmed().isEmpty() || waiter.name.size() > 25)
        throw UserRefusal(QStringLiteral("Garson adı 1 ile 25 karakter arasında olmalı."));
    if (waiter.departments.size() > 200)
        throw UserRefusal(QStringLiteral("Departman listesi en fazla 200 karakter olabilir."));
    if (waiter.rightsWord.size() > 50)
        throw UserRefusal(QStringLiteral("Yetki en fazla 50 karakter olabilir."));
    checkNewCode(keypadCode);
    requireKey();
    const QString stored = storedForm(keypadCode);

    TNorvaneDB& db = m_system.DB();
    Transaction tx(db);
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM GARSONGRUP WHERE GGRUPID=?"), {waiter.group})
            .toInt() == 0)
        throw UserRefusal(QStringLiteral("Garson grubu bulunamadı: %1").arg(waiter.group));
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM GARSON WHERE GKODU=?"), {code}).toInt() > 0)
        throw UserRefusal(QStringLiteral("Bu garson kodu zaten var: %1").arg(code));
    // The waiter's own check lies on the table numbered with the waiter
    // code; a hall table of that number in one of his departments would be
    // the same check.
    const SqlResult tables =
        db.query(QStringLiteral("SELECT DEPART FROM MASALAR WHERE MASANO=?"), {code});
    for (int i = 0; i < tables.size(); ++i) {
        if (TableDefinitions::worksIn(waiter.departments, tables.value(i, 0).toString()))
            throw UserRefusal(
                QStringLiteral("Garson kodu departmanındaki bir masa numarasıyla aynı olamaz: %1")
                    .arg(code));
    }
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM GARSON WHERE GSIFRE=?"), {secret(stored)})
            .toInt() > 0)
        throw UserRefusal(duplicateCodeText());
    db.execute(QStringLiteral("INSERT INTO GARSON (GKODU,GADI,GSIFRE,DEPKODU,GYETKI,GGRUPID) "
                              "VALUES (?,?,?,?,?,?)"),
               {code, waiter.name.trimmed(), secret(stored), waiter.departments, waiter.rightsWord,
                waiter.group});
    tx.commit();
}

} // namespace kavro
