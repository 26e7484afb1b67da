#pragma once

namespace kavro {

class BackOfficeForms;
class TFSDM;

// The forms that keep an outlet's master data, by their captions: products,
// halls with tables and waiters, and the general table editor.
class MasterDataForms
{
public:
    static void addTo(BackOfficeForms& forms, TFSDM& system);
};

} // namespace kavro
