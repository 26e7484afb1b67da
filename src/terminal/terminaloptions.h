#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace kavro {

class ConfigStore;

// The options the terminal reads when it first starts: thirty keys in a fixed
// order (the first read of each writes its default, so a new database lists
// them all), then the layout of the product pages and a few switches. Several
// are kept in the store only: the terminal creates them and other programmes
// of the suite read them.
struct TerminalOptions
{
    enum class Kind {
        Text,   // used as it stands
        Switch, // on exactly when "1"
        Number, // must be a number, else the start-up stops
        Stored, // created with its default, not used by the terminal
    };
    struct Key
    {
        const char* section;
        const char* key;
        const char* defaultValue;
        Kind kind;
    };
    // The thirty start-up keys, in the order they are read.
    static const QList<Key>& startupKeys();

    // 1-4
    QString branchCode = QStringLiteral("01");
    QString cardDepartment = QStringLiteral("91");
    QString cashDepartment = QStringLiteral("090");
    bool printAndLeave = true; // the interim check leaves the lines on the table
    // 5: 0 hotel, 1 restaurant, 2 member club
    QString integrationMode = QStringLiteral("0");
    // 11-13
    bool mergeEqualLines = true;
    bool reportOrderPrints = true;
    bool orderDispatch = false;
    // 15, 16
    QString defaultRoom = QStringLiteral("T9999");
    bool departmentPrices = false;
    // 20, 21: per cent by which staff and guests may exceed their limits
    double staffLimitPercent = 10;
    double guestLimitPercent = 20;
    // 23: the room lookup finds rooms by card when the key is "0"
    bool roomLookupByCard = true;
    // 24, 26
    QString stockTransferBranch = QStringLiteral("01");
    bool documentNoRequired = false;
    // 29, 30
    QString usdCode = QStringLiteral("USD");
    QString euroCode = QStringLiteral("EURO");

    // Layout of the product pages (whole numbers).
    int groupGridHeight = 300;
    int groupBoxHeight = 300;
    int groupColumns = 3;
    int groupRows = 6;
    int productColumns = 3;
    int productRows = 6;
    int productFontSize = 9;

    bool printersPerComputer = false;
    bool displayRateKur3 = false; // the display currencies use KUR3 instead of KUR4
    QString staffFolioRoom = QStringLiteral("TPERSONEL");

    // Read for the department at hand when it is entered.
    bool manualPriceEntry = false; // prices typed into the line grid
    bool barcodeSystem = false;    // kept in the store only
    bool interimButtonShown = true;
    bool checkButtonShown = true;

    // Reads the thirty keys. Nothing, or the conversion message of the first
    // number that is not one (the start-up then stops).
    std::optional<QString> loadStartupKeys(ConfigStore& config);
    // The layout keys and the switches read after the login.
    std::optional<QString> loadLayout(ConfigStore& config);
    void loadDepartment(ConfigStore& config, const QString& departmentCode);

    // The message shown when a setting that must be a whole number (or a
    // number) is not one.
    static QString notWholeNumber(const QString& text, const QString& section, const QString& key);
    static QString notNumber(const QString& text, const QString& section, const QString& key);
};

} // namespace kavro
