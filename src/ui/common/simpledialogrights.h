#pragma once

#include <QString>

namespace kavro {

class TFSDM;

// What a simple dialog decides when it is shown, without its widgets: whether
// the logged-in group may save in it, and the capture of its caption into the
// list of forms rights can be given for.
class SimpleDialogRights
{
public:
    struct Decision
    {
        bool applied = false; // false: nothing is limited
        bool save = true;     // the save button, and every data field with it
    };

    explicit SimpleDialogRights(TFSDM& system);

    // Reads the switches afresh at every show, as an administrator may have
    // turned them on meanwhile.
    Decision OnShow(const QString& caption);

    static QString sectionName() { return QStringLiteral("Sipmle Formlar"); }
    static QString switchKey() { return QStringLiteral("Yetkilendirme"); }

private:
    Decision decide(const QString& caption);
    void captureName(const QString& caption);

    TFSDM& m_system;
};

} // namespace kavro
