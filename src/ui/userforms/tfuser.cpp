/*
 * Builds the user or group window over a grid form. The standard delete and both print actions are
 * replaced by calls into the UserForms rules, and buttons that depend on the kind are added above
 * the list. The record page lays out line edits named after the record's fields, plus two password
 * boxes whose text reaches the rules only through takePassword, which empties both after each
 * attempt. Opening goes through openChecked, which asks the rules before the base open, and
 * prepare runs the rules' step after the base preparation. setSelectedRights and openGroup read
 * the grid or the picked key and hand the work to the rules.
 */
#include "ui/userforms/tfuser.h"

#include "data/messenger.h"
#include "data/norvanedb.h"
#include "data/sqldialect.h"
#include "data/systemdatamodule.h"
#include "data/useraccounts.h"
#include "ui/forms/formopener.h"
#include "ui/userforms/formbuttons.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

namespace kavro {

TFUser::TFUser(TFSDM& system, UserForms::Kind kind, QWidget* parent)
    : TFStdDev(system, UserForms::definition(kind), {}, parent)
    , m_rules(system, kind, model())
{
    setObjectName(model().definition().formName);
    setWindowTitle(model().definition().caption);
    // Delete goes to the rules with all selected rows at once instead of the base delete, and the
    // view is refreshed after.
    FormButtons::replaceAction(*this, int(Action::Delete), [this] {
        m_rules.remove(FormButtons::selectedRows(*this));
        refreshView();
    });
    // Both print actions share one handler, so printing a record and printing the list do the same
    // thing here.
    for (Action a : {Action::Print, Action::PrintList})
        FormButtons::replaceAction(*this, int(a), [this] { m_rules.print(); });
    // Only the user kind gets the Grup button; the group kind gets the rights buttons instead.
    if (kind == UserForms::Kind::Users)
        FormButtons::addAboveList(*this, QStringLiteral("Grup"), [this] { openGroup(); });
    if (kind == UserForms::Kind::Groups) {
        FormButtons::addAboveList(*this, QStringLiteral("Yetkileri Doldur"), [this] {
            m_rules.fillGroupRights();
            refreshView();
        });
        // One loop makes two buttons; on is captured by value, so each button keeps its own true
        // or false and grants or removes every right of the selected rights row.
        for (const bool on : {true, false}) {
            FormButtons::addAboveList(*this,
                                      on ? QStringLiteral("Seçili Satıdaki Tüm  Yetkileri Ver")
                                         : QStringLiteral("Seçili Satıdaki Tüm Yetkileri Kaldır"),
                                      [this, on] {
                                          setSelectedRights(on);
                                          refreshView();
                                      });
        }
    }
}

// Short-circuit: when the rules refuse, open is never called and the caller gets false, just as
// for a failed open.
bool TFUser::openChecked(int mode, const SqlCondition& filter)
{
    return m_rules.mayOpen() && open(mode, filter);
}

// Base preparation runs first, and only then the rules' opened step.
void TFUser::prepare()
{
    TFStdDev::prepare();
    m_rules.opened();
}

void TFUser::buildRecordPage(QWidget* page)
{
    auto* form = new QFormLayout(page);
    // Each edit is named after its field so the name ties the box to a column, its caption is
    // translated through the model's messages, and it is returned so a caller can set limits such
    // as the code box's length.
    const auto line = [&](const char* field, const char* caption) {
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QString::fromLatin1(field));
        form->addRow(model().messages().translate(QString::fromUtf8(caption)), edit);
        return edit;
    };
    line("KODU", "Kodu")->setMaxLength(UserAccounts::maxCodeLength());
    line("ADI", "Adı");
    line("GOREVI", "Görevi");
    line("DEPT", "Departman");
    line("YETKISI", "Yetki Seviyesi");
    line("DIL", "Dil");
    // The group field is laid out only on the user kind's page.
    if (m_rules.kind() == UserForms::Kind::Users)
        line("GRUBU", "Yetki Grubu");
    line("SKODU", "Çalışabildiği Şubeler");
    line("SUBEID", "Varsayılan Şube");
    line("DEPOID", "Depo");
    auto* group = new QCheckBox(page);
    group->setObjectName(QStringLiteral("YGRUBU"));
    group->setEnabled(false); // the form decides which kind a row is
    form->addRow(model().messages().translate(QStringLiteral("Grup Kartı")), group);

    // The password is never read back into a box: a new one is typed twice.
    m_password = new QLineEdit(page);
    m_password->setObjectName(QStringLiteral("ESifre"));
    m_password->setEchoMode(QLineEdit::Password);
    m_repeat = new QLineEdit(page);
    m_repeat->setObjectName(QStringLiteral("ESifreTekrar"));
    m_repeat->setEchoMode(QLineEdit::Password);
    form->addRow(model().messages().translate(QStringLiteral("Yeni Şifre")), m_password);
    form->addRow(model().messages().translate(QStringLiteral("Yeni Şifre (Tekrar)")), m_repeat);
    auto* set = new QPushButton(model().messages().translate(QStringLiteral("Şifreyi Ata")), page);
    set->setObjectName(QStringLiteral("BSifreAta"));
    connect(set, &QPushButton::clicked, this, [this] { takePassword(); });
    // Leaving the second box hands the password to the row, so "Kaydet"
    // right after it stores it too.
    connect(m_repeat, &QLineEdit::editingFinished, this, [this] {
        // Nothing happens while either box is empty, so leaving the second box early does not
        // clear what was typed in the first.
        if (!m_password->text().isEmpty() && !m_repeat->text().isEmpty())
            takePassword();
    });
    form->addRow(QString(), set);
}

// Returns false without calling the rules when there is no detail set, no current cell, or the
// current row lies past the set's record count.
bool TFUser::setSelectedRights(bool on)
{
    TDDSet* rights = model().detail();
    // Without a detail grid the index stays invalid, which the check below turns into false.
    const QModelIndex current = detailGrid() ? detailGrid()->currentIndex() : QModelIndex();
    if (!rights || !current.isValid() || current.row() >= rights->RecordCount())
        return false;
    // The rights row is identified by the USERDID column of the grid's current row, read as an
    // int.
    const int id =
        rights->rowValue(current.row(), rights->fieldIndex(QStringLiteral("USERDID"))).toInt();
    return m_rules.setAllRights(id, on);
}

void TFUser::openGroup()
{
    // Factory for the group window, handed to the opener so it can create the window itself.
    const auto groups = [this](QWidget* parent) -> TFStdForm* {
        return new TFUser(system(), UserForms::Kind::Groups, parent);
    };
    FormOpener opener(system());
    const SqlCondition group = m_rules.groupOfCurrentUser();
    // A non-empty condition means the user already has a group: the group form is opened filtered
    // to it and nothing is picked.
    if (!group.isEmpty()) {
        opener.OpenForm(UserForms::definition(UserForms::Kind::Groups).formName, groups, 1, true,
                        group);
        return;
    }
    // Without a group the user is given one picked from the list.
    if (model().list().IsEmpty() || opener.PickFromForm(groups) != StdFormModel::ResultPicked)
        return;
    // The picked key is a USERID and its KODU is what GRUBU stores; the table name goes through
    // the dialect's id() and the key is bound as a parameter.
    const QString code = system()
                             .DB()
                             .scalar(QStringLiteral("SELECT KODU FROM %1 WHERE USERID = ?")
                                         .arg(system().DB().dialect().id(QStringLiteral("USER"))),
                                     {opener.lastPickedKey()})
                             .toString();
    // Saved only when a code was found and the model accepted it as GRUBU; the view is refreshed
    // either way.
    if (!code.isEmpty() && model().setValue(QStringLiteral("GRUBU"), code))
        model().save();
    refreshView();
}

bool TFUser::takePassword()
{
    // Before buildRecordPage has run there are no boxes, so nothing is taken.
    if (!m_password)
        return false;
    const bool taken = m_rules.setNewPassword(m_password->text(), m_repeat->text());
    // Both boxes are emptied whether or not the rules took the password, so a refused pair must be
    // typed again.
    m_password->clear();
    m_repeat->clear();
    refreshView();
    return taken;
}

} // namespace kavro
