#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace kavro {

class Messenger;
class ProgramFolder;
class TNorvaneDB;
struct SessionValues;
struct StartupOptions;

// What a form may do, decided once when it opens; the form enables its
// actions and menu items from it.
struct FormRights
{
    bool applied = false; // false: the rights system is off and nothing is limited
    bool add = true;
    bool edit = true;
    bool remove = true;
    bool select = true;
    bool duplicate = true;
    bool print = true;
    bool report = true;
    bool detail = true;
    bool readOnly = false; // the form's data may not be changed
    QList<bool> menuItems; // one per item of the form's popup menu, in order
};

// A dialog or list form about to be shown modally.
struct FormOpenRequest
{
    QString caption;
    int mode = 0;                 // 0: list, anything else: edit (also the page to select)
    bool rightsChecked = true;    // a dialog or standard list form: its rights are checked
    bool userMaintenance = false; // the user maintenance form needs level 5
};

struct FormOpenDecision
{
    bool allowed = true;
    QString refusal; // the text to show when refused
};

// Rights per form: a group (or a user without a group) has a USERD row per
// form caption; without one the session's level decides. Codes and captions
// are compared without regard to case, as the shared database always did.
class UserRights
{
public:
    UserRights(TNorvaneDB& db, Messenger& messages, const SessionValues& session,
               const StartupOptions& options, const ProgramFolder& folder);

    bool CanList(const QString& group, const QString& form);
    bool CanEdit(const QString& group, const QString& form);
    bool CanSelect(const QString& group, const QString& form);

    // The actions, read-only state and popup menu item states of a form for
    // a user or group code. `popupItems` is the number of items of the
    // form's popup menu (0: it has none).
    FormRights ApplyFormRights(const QString& code, const QString& form, int popupItems = 0);

    // The rights part of showing a form modally, for the session's group.
    // The user maintenance form below level 5 throws UserRefusal; any other
    // refusal comes back with its text.
    FormOpenDecision CheckShowFormModal(const FormOpenRequest& request);
    // Shows the form through `show` when allowed (returning its modal
    // result); otherwise shows the refusal and returns nothing (-1).
    int ShowFormModal(const FormOpenRequest& request, const std::function<int()>& show);

    // With form-name capture on, adds the caption to "Users.Cfg" (the list
    // of forms that rights can be given for).
    void RegisterFormName(const QString& caption);

    static QString formListFile() { return QStringLiteral("Users.Cfg"); }
    // The rights columns of USERD in the order of a form's popup menu items.
    static const QStringList& rightColumns();

private:
    bool canDo(const QString& group, const QString& form, const QString& column, int levelAbove,
               const QString& statusText);
    // The USERD rows of (code, form) with the given columns; empty when none.
    QList<QVariantList> rightsRows(const QString& code, const QString& form,
                                   const QStringList& columns);

    TNorvaneDB& m_db;
    Messenger& m_messages;
    const SessionValues& m_session;
    const StartupOptions& m_options;
    const ProgramFolder& m_folder;
};

} // namespace kavro
