#pragma once

#include "forms/userforms.h"
#include "ui/forms/tfstddev.h"

class QLineEdit;

namespace kavro {

// "Kullanıcı Tanımları" and "Grup Tanımları": the grid form on USER with
// the record page of a user (or group), the new password typed twice, and
// for a group its rights rows below the list.
class TFUser : public TFStdDev
{
    Q_OBJECT

public:
    TFUser(TFSDM& system, UserForms::Kind kind, QWidget* parent = nullptr);

    UserForms& rules() { return m_rules; }
    // The level check of the user form, then the form's own opening.
    bool openChecked(int mode = 0, const SqlCondition& filter = {});

    void buildRecordPage(QWidget* page) override;
    QLineEdit* passwordBox() const { return m_password; }
    QLineEdit* repeatBox() const { return m_repeat; }
    // The two boxes' password for the current row; false when refused.
    bool takePassword();
    // The group's rights row chosen in the grid below the list: all nine
    // rights on or off.
    bool setSelectedRights(bool on);
    // "Grup": the user's group on its record, or a group to pick for a
    // user without one.
    void openGroup();

protected:
    void prepare() override;

private:
    UserForms m_rules;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_repeat = nullptr;
};

} // namespace kavro
