#pragma once

#include "forms/stdformmodel.h"

#include <QString>

#include <memory>

namespace kavro {

class TFSDM;

// The two price lists of the outlet: happy-hour rules (HHOUR) and the
// departments' own prices (UFIYAT). Each row shows the product's code, name
// and card price and the department's name beside its own columns, and is
// stored only when the rules of the master data hold for it.
class PriceLists
{
public:
    enum class Kind { HappyHours, DepartmentPrices };

    PriceLists(TFSDM& system, Kind kind);

    // The same rules on a model a window owns.

    PriceLists(TFSDM& system, Kind kind, StdFormModel& model);

    static QString happyHourCaption() { return QStringLiteral("Happy Hour Fiyat Bilgileri"); }
    static QString departmentPriceCaption()
    {
        return QStringLiteral("Departman Ürün Fiyat Listesi");
    }
    static StdFormDefinition definition(Kind kind);
    static QString duplicatePrice()
    {
        return QStringLiteral("Bu Ürünün Bu Departmanda Fiyatı Zaten Tanımlı");
    }

    Kind kind() const { return m_kind; }
    StdFormModel& form() { return m_form; }
    bool open(int mode = 0, const SqlCondition& filter = {});

    // "Ürünleri Aktar" of the happy-hour list: while HHOUR is empty, a row
    // for every finished product in every selling department, in one
    // statement. Returns the rows added; -1 when cancelled or refused.
    int copyProducts();

private:
    void attach();
    void newRecord(TDDSet& row);
    void checkRow(TDDSet& row);

    TFSDM& m_system;
    Kind m_kind;
    std::unique_ptr<StdFormModel> m_own;
    StdFormModel& m_form;
};

} // namespace kavro
