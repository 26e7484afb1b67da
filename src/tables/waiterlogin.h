#pragma once

#include "tables/waitercodes.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace kavro {

class TFDM;
class TFSDM;
struct TerminalState;

// The waiter login of the terminal ("Norvane POS"), without its window: the
// form shows the fields and the message line of this object and calls its
// operations; session scripts and tests call the same ones. Who is logged in
// and where is left in the TerminalState (and the session values) by a
// confirmed login, and nowhere else.
class WaiterLogin
{
public:
    struct Department
    {
        QString code; // DEPART.KODU
        QString name; // DEPART.ADI
    };
    enum class Field { Secret, Department, DepartmentList };

    WaiterLogin(TFSDM& system, TFDM& bill, TerminalState& state);

    // Sets the screen up for the confirmed department (the terminal's
    // EnterDepartment); runs after the login values are set and before the
    // waiter's own check is opened.
    void setEnterDepartment(std::function<void()> enter) { m_enterDepartment = std::move(enter); }

    // --- the form ---------------------------------------------------------
    // On showing: nobody is logged in any more, the secret is empty and has
    // the focus. `fromMenu`: opened from "Departman Seç", where a preselected
    // department is not confirmed on its own.
    void Show(bool fromMenu = false);
    // The keypad: "0" to "9" and "00" append to the focused field, "Sil"
    // empties it.
    void pressKey(const QString& caption);
    // Enter: runs the login step on the secret field, else moves on.
    void pressEnter();
    void setSecret(const QString& text) { m_secret = text; }
    void setDepartmentField(const QString& code) { m_departmentField = code; }
    void setFocus(Field field) { m_focus = field; }
    // Choosing in the drop-down copies the code into the department field.
    // False when the code is not offered.
    bool chooseDepartment(const QString& code);

    bool secretEntered() const { return !m_secret.isEmpty(); } // never the secret itself
    QString departmentField() const { return m_departmentField; }
    const QList<Department>& departments() const { return m_departments; }
    int currentDepartment() const { return m_current; } // in departments(), -1 for none
    bool departmentListOpen() const { return m_listOpen; }
    QString message() const { return m_message; }
    Field focus() const { return m_focus; }
    bool openedFromMenu() const { return m_fromMenu; }

    // --- the operations -----------------------------------------------------
    // Enter in the secret field or "Login": finds the waiter, offers the
    // departments both the waiter and this terminal may work in, preselects
    // the terminal's automatic one and confirms it at once (unless opened
    // from the menu). True when the waiter was found.
    bool LoginStep();
    // "Depart Seç": the login step, then the department picker.
    bool ChooseDepartment();
    // "&Tamam": checks the waiter and the department again and logs in.
    bool Confirm();
    bool loggedIn() const;
    // Closing the window while nobody is logged in ends the programme.
    bool closeEndsProgramme() const { return !loggedIn(); }

    // The level of a waiter for the back-office forms: the user row's level
    // of the waiter's code, or, without one (or at 0), the level the rights
    // word's menus stand for. Throws DbError.
    int levelOf(const QString& waiterCode, const QString& rightsWord);
    static int levelOfRightsWord(const QString& rightsWord);
    static bool showsMainMenu(const QString& rightsWord);
    static bool showsSystemMenu(const QString& rightsWord);
    // A department code the list of codes offers: a substring of it,
    // compared without regard to case; an empty list offers every code.
    static bool listOffers(const QString& codeList, const QString& code);

    static QString initialText() { return QStringLiteral("Şifrenizi Giriniz..."); }
    static QString noKeypadCodeText()
    {
        return QStringLiteral("Şifresi olan garson yok. Deneme için: kavro-cli init --demo; "
                              "bir garsona şifre için: kavro-cli waiter code GKODU; ya da arka "
                              "ofisten garson ve şifre tanımlayın.");
    }
    static QString unknownCardText() { return QStringLiteral("Kart Onaylanmadı..."); }
    static QString chooseDepartmentText()
    {
        return QStringLiteral("Kartınız Onaylandı. Departman Seçiniz....");
    }
    static QString unknownSecretText() { return QStringLiteral("Şifre Onaylanmadı..."); }
    static QString invalidDepartmentText()
    {
        return QStringLiteral("Bu terminalde geçersiz departman...");
    }
    static QString pickerCaption() { return QStringLiteral("Departman Seç"); }

private:
    struct TerminalDepartments
    {
        QString allowed;   // codes this terminal may work in
        QString automatic; // the department opened on its own
    };
    TerminalDepartments terminalDepartments();
    // The waiter of the secret field. `wrongKey`: the terminal's key does
    // not fit the stored codes (already told).
    std::optional<WaiterRecord> findWaiter(bool* wrongKey);
    QList<Department> offeredTo(const WaiterRecord& waiter, const QString& allowed);
    bool runLoginStep(bool mayConfirm);
    void refuse(const QString& text, Field focus);
    void setMessage(const QString& text);
    bool anyKeypadCode();
    void publish(const WaiterRecord& waiter, const Department& department, int level);
    void clearLogin();
    int indexOf(const QString& code) const;

    TFSDM& m_system;
    TFDM& m_bill;
    TerminalState& m_state;
    WaiterCodes m_codes;
    std::function<void()> m_enterDepartment;

    QString m_secret;
    QString m_departmentField;
    QList<Department> m_departments;
    int m_current = -1;
    bool m_listOpen = false;
    bool m_fromMenu = false;
    QString m_message = initialText();
    Field m_focus = Field::Secret;
};

} // namespace kavro
