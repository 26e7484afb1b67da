#pragma once

#include <QString>

namespace kavro {

class ConfigStore;
class IniStore;

// The configuration keys read once when the session starts.
struct StartupOptions
{
    bool excelBackgroundColours = true;
    int listOutputMode = 0; // 0 screen I, 1 screen II, 2 spreadsheet, 3 file, 5 XML, 9 printer
    bool userMenuByNetworkUser = false;
    bool gridBold = true;
    bool gridFontSizeChanges = true;
    int gridFontSize = 9;
    QString localCurrency = QStringLiteral("TL");
    QString mainCurrency = QStringLiteral("TL");
    QString reportTitle2;
    bool reportsShowSql = false;
    QString noRightsMessage;
    bool securityActive = false;
    bool configCacheOn = true;
    int listRowLimit = 1000;
    bool changeLogActive = true;
    bool formNameCapture = false;
    bool trialBalanceByDifference = false;
    bool screenOutputReadOnly = true;
    int localDecimals = 2;
    bool mdiDefault = true;
    bool slowLogOn = false;
    int slowLogThresholdSeconds = 3;
    bool listsBold = false;
    bool foreignKeyFixScreen = false;

    // Reads every key in the order the session has always read them, writing
    // the defaults of keys that are new to this database.
    void load(ConfigStore& config, IniStore& ini);
};

} // namespace kavro
