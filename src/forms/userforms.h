#pragma once

#include "forms/stdformmodel.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace kavro {

class TFSDM;

// "Kullanıcı Tanımları" and "Grup Tanımları": users and groups share the
// USER table, told apart by YGRUBU. Passwords are never shown nor read back:
// a new one is typed twice and stored as the hash the login checks. Nobody
// gives a level above their own, and a user goes with the rights rows kept
// under the user's code.
class UserForms
{
public:
    enum class Kind { Users, Groups };

    UserForms(TFSDM& system, Kind kind);

    // The same rules on a model a window owns.

    UserForms(TFSDM& system, Kind kind, StdFormModel& model);

    static QString userCaption() { return QStringLiteral("Kullanıcı Tanımları"); }
    static QString groupCaption() { return QStringLiteral("Grup Tanımları"); }
    static StdFormDefinition definition(Kind kind);
    // The user form asks for this level whatever the rights rows say.
    static int requiredLevel() { return 5; }
    static QString levelRefusal()
    {
        return QStringLiteral("Yetki Seviyeniz 4 ten büyük olmalıdır");
    }
    static QString printRefusal()
    {
        return QStringLiteral("Güvenlik Açısından Bu Bilgiler Yazdırılamaz");
    }
    static QString passwordMismatch() { return QStringLiteral("Girilen Şifreler Aynı Değil"); }
    static QString levelTooHigh()
    {
        return QStringLiteral("Kendi Yetki Seviyenizden Yüksek Bir Seviye Veremezsiniz");
    }
    static QString aboveOwnLevel()
    {
        return QStringLiteral("Kendi Yetki Seviyenizden Yüksek Bir Kaydı Değiştiremez ve "
                              "Silemezsiniz");
    }
    static QString deleteQuestion()
    {
        return QStringLiteral("Kullanıcı Yetkileriyle Birlikte Silinecektir; Emin misiniz ?");
    }
    static QString cancelled() { return QStringLiteral("İşlem iptal Edildi"); }
    static QString noFormList()
    {
        return QStringLiteral("Modül Tanımlama Dosyası Users.Cfg Bulunamıyor, Çalışma "
                              "Parametrelerinden Form Adı Kaydet Modunu Aktif hale getiriniz.");
    }

    Kind kind() const { return m_kind; }
    StdFormModel& form() { return m_form; }

    // The form's opening: the user form below level 5 is refused first.
    bool open(int mode = 0, const SqlCondition& filter = {});
    // The parts of open() around the model's own opening, for a window
    // that opens the model itself.
    bool mayOpen();
    void opened();
    // A new password for the current row, typed twice (masked by the
    // widget). It is kept as a hash in the row and written by save().
    bool setNewPassword(const QString& typed, const QString& repeated);
    // Delete with the question about the rights rows; the rows under the
    // deleted codes go in the same transaction.
    bool remove(QList<int> rows = {});
    // Printing a user's data is refused.
    bool print();
    // The "Grup" button: the group form's filter for the current user's
    // group; empty when the user has none.
    SqlCondition groupOfCurrentUser() const;

    // The group form: a USERD row for every form of "Users.Cfg" the current
    // group has none for, in one statement. Returns the rows added, -1 when
    // refused (shown).
    int fillGroupRights();
    // The selected rights row of the group: all nine rights on or off.
    bool setAllRights(int userdId, bool on);

private:
    void attach();
    void newRecord(TDDSet& row);
    void checkRow(TDDSet& row);
    void dropRights(TDDSet& row);
    int loginLevel(const QString& group, int ownLevel);
    QStringList formList(bool* found);

    TFSDM& m_system;
    Kind m_kind;
    std::unique_ptr<StdFormModel> m_own;
    StdFormModel& m_form;
};

} // namespace kavro
