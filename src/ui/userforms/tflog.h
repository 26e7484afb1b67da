#pragma once

#include "forms/logform.h"
#include "ui/forms/tfstddev.h"

namespace kavro {

// "Log Listesi": the log, read-only, with "Silinen Kayıdı Geri Al".
class TFLog : public TFStdDev
{
    Q_OBJECT

public:
    explicit TFLog(TFSDM& system, QWidget* parent = nullptr);

    LogForm& rules() { return m_rules; }

protected:
    void opened() override;

private:
    LogForm m_rules;
};

} // namespace kavro
