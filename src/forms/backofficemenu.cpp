/*
 * Holds the back-office menu as a fixed table and decides, for the logged-in user, which entries
 * can be chosen and whether a picked one may open. items pairs each entry with the caller's window
 * check and with allowed(), which repeats the level and list-right rules. MayOpen is the gate once
 * an entry is picked: its password first, then UserRights::CheckShowFormModal, showing any refusal
 * itself. The table is a function-local static, so Entry pointers from items and find stay valid
 * for the program's life.
 */
#include "forms/backofficemenu.h"

#include "data/messenger.h"
#include "data/operationpasswords.h"
#include "data/sessionvalues.h"
#include "data/startupoptions.h"
#include "data/systemdatamodule.h"
#include "data/userrefusal.h"
#include "data/userrights.h"

namespace kavro {

namespace {

using Guard = BackOfficeMenu::Guard;

// Literals are converted from UTF-8. The password stays empty unless the entry is guarded by a
// named password.
BackOfficeMenu::Entry entry(const char* group, const char* caption, const char* form,
                            Guard guard = Guard::None, const char* password = "")
{
    return {QString::fromUtf8(group), QString::fromUtf8(caption), QString::fromUtf8(form), guard,
            QString::fromUtf8(password)};
}

// The level the user maintenance form asks for, whatever the rights rows say.
constexpr int kUserMaintenanceLevel = 5;

} // namespace

BackOfficeMenu::BackOfficeMenu(TFSDM& system)
    : m_system(system)
{
}

const QList<BackOfficeMenu::Entry>& BackOfficeMenu::entries()
{
    // The terminal's menu opens the same forms behind the same passwords:
    // the captions of its items are kept where it has one.
    static const QList<Entry> list = [] {
        // This entry is built apart because userMaintenance is not a parameter of entry().
        Entry users = entry("Kullanıcılar", "Kullanıcı Tanımları", "Kullanıcı Tanımları");
        users.userMaintenance = true;
        return QList<Entry>{
            entry("Ürünler", "Ürün Kart ve Grupları", "Ürün Giriş", Guard::NamedPassword,
                  "Urun Kartlari Listesi"),
            entry("Ürünler", "Departmansal Fiyat Listesi", "Departman Ürün Fiyat Listesi"),
            entry("Ürünler", "Happy Hour Fiyat Tanımlama", "Happy Hour Fiyat Bilgileri",
                  Guard::NamedPassword, "Happy Hour Fiyat Listesi"),
            entry("Salon ve Masalar", "Salon Masa ve Garson", "Salon Masa ve Garson Tanımları"),
            entry("Salon ve Masalar", "Genel Tablolar", "Table Edit", Guard::NamedPassword,
                  "Genel Tablolar"),
            entry("Adisyonlar", "Adisyon Arşivi", "Adisyon Listesi", Guard::NamedPassword,
                  "Adisyon Arsivi Giris"),
            users,
            entry("Kullanıcılar", "Grup Tanımları", "Grup Tanımları"),
            entry("Kullanıcılar", "Yetki Tanımlama", "Yetki Tanımlama", Guard::SystemPassword),
            entry("Kullanıcılar", "Log Listesi", "Log Listesi"),
            entry("Sistem", "Çalışma Paremetreleri", "Konfigürasyon Tablosu",
                  Guard::SystemPassword),
        };
    }();
    return list;
}

QStringList BackOfficeMenu::groups()
{
    QStringList out;
    for (const Entry& e : entries()) {
        // Groups keep the order of their first appearance, and duplicates are skipped.
        if (!out.contains(e.group))
            out << e.group;
    }
    return out;
}

const BackOfficeMenu::Entry* BackOfficeMenu::find(const QString& captionOrForm)
{
    for (const Entry& e : entries()) {
        // The caption and the form are compared exactly, with case. The first entry in table order
        // that matches either one wins.
        if (e.caption == captionOrForm || e.form == captionOrForm)
            return &e;
    }
    return nullptr;
}

bool BackOfficeMenu::allowed(const Entry& entry)
{
    const SessionValues& session = m_system.session();
    // This is the same level rule as CheckShowFormModal. It is checked before security, so it
    // holds with the rights system off.
    if (entry.userMaintenance && session.userLevel < kUserMaintenanceLevel)
        return false;
    if (!m_system.options().securityActive)
        return true;
    // Only the list right is asked here. CanList also registers the form name and updates the
    // status line.
    return m_system.rights().CanList(session.userGroup, entry.form);
}

QList<BackOfficeMenu::Item> BackOfficeMenu::items(const WindowCheck& hasWindow)
{
    QList<Item> out;
    for (const Entry& e : entries()) {
        Item item;
        item.entry = &e;
        // An empty hasWindow makes every entry unavailable.
        item.available = hasWindow && hasWindow(e.form);
        item.allowed = allowed(e);
        out << item;
    }
    return out;
}

bool BackOfficeMenu::MayOpen(const Entry& entry)
{
    OperationPasswords& passwords = m_system.passwords();
    switch (entry.guard) {
    case Guard::NamedPassword:
        // When no password is given, the method stops before any rights check.
        if (!passwords.AskNamedPassword(entry.password))
            return false;
        break;
    case Guard::SystemPassword:
        if (!passwords.AskSystemPassword())
            return false;
        break;
    case Guard::None:
        break;
    }
    FormOpenRequest request;
    // The request keeps mode 0 and rightsChecked true, so the list right is the one checked.
    request.caption = entry.form;
    request.userMaintenance = entry.userMaintenance;
    try {
        const FormOpenDecision decision = m_system.rights().CheckShowFormModal(request);
        if (!decision.allowed) {
            m_system.messages().ShowInfo(decision.refusal);
            return false;
        }
    } catch (const UserRefusal& e) {
        m_system.messages().ShowInfo(e.message());
        return false;
    }
    return true;
}

} // namespace kavro
