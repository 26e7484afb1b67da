#pragma once

namespace kavro {

class TFSDM;

// "Adisyon Dosyası Düzelt": brings the tables of checks and check lines back
// to the shape the programme expects — a missing table, column or index is
// added; nothing present is changed or dropped.
class CheckTableRepair
{
public:
    // The number of changes made; the result is shown to the person. A
    // failure is reported and counts nothing.
    static int Repair(TFSDM& sys);
};

} // namespace kavro
