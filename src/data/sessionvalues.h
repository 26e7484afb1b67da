#pragma once

#include <QString>

namespace kavro {

// The values of the running session: who is logged in, where, and in which
// language. Filled by the user login, or by the waiter login at the terminal.
struct SessionValues
{
    QString userCode;
    QString userGroup; // the user code when the user has no group
    QString userName;
    int userLevel = 0; // 0..7; 0 until someone logs in
    QString languageCode = QStringLiteral("tr");
    QString branchId;
    QString branchCode;
    QString branchList; // ",A,B,"

    QString windowsUserName;
    QString computerName;
    QString hostName;
    QString ipAddress;

    QString localCurrency = QStringLiteral("TL");
    QString mainCurrency = QStringLiteral("TL");
    double mainCurrencyRate = 1.0;

    // At the terminal
    QString departmentCode;
    QString departmentName;
    QString waiterCode;
    QString waiterGroup;
    QString cashierCode;
    QString rightsWord;

    // Messages are translated when the language is not Turkish.
    bool translationOn() const
    {
        const QString l = languageCode.trimmed().toUpper();
        return !l.isEmpty() && l != QLatin1String("TR");
    }
};

} // namespace kavro
