#pragma once

namespace kavro {

class BackOfficeForms;
class TFSDM;

// The windows of the users, groups, rights, log, price lists and check
// list, each under its form's caption.
class UserFormWindows
{
public:
    static void addTo(BackOfficeForms& forms, TFSDM& system);
};

} // namespace kavro
