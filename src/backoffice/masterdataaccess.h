#pragma once

#include <QString>

namespace kavro {

class TFSDM;
struct MasterTable;

// Who may read or change a master-data table from a file: the rights of the
// form that keeps the table, for the logged-in user's group. A file can
// change a whole menu at once, so the rights are asked whether or not the
// rights system guards the forms; without a rights row the user's level
// decides, as it does for the forms.
class MasterDataAccess
{
public:
    explicit MasterDataAccess(TFSDM& system);

    // Each throws UserRefusal with the reason.
    void requireLogin();
    void requireList(const MasterTable& table);
    void requireEdit(const MasterTable& table, bool addsRows);

    static QString refusalText(const MasterTable& table, const QString& what);

private:
    TFSDM& m_system;
};

} // namespace kavro
