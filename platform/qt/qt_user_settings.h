// The per-user settings store on QSettings, under the program's title
// "QD4KZB Terminal". Its file can be named instead, so tests keep their
// values in a temporary folder and never touch the operator's own.
#pragma once

#include <QSettings>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "platform/user_settings.h"

class QtUserSettings final : public UserSettings {
  public:
    // The operator's store, where the platform keeps per-user settings.
    QtUserSettings();
    // A store kept in the given file.
    explicit QtUserSettings(const QString& fileName,
                            QSettings::Format format = QSettings::IniFormat);

    std::string Get(std::string_view section, std::string_view key,
                    std::string_view defaultValue) override;
    void Save(std::string_view section, std::string_view key, std::string_view value) override;

    // Called with the store's file name the first time a save does not reach
    // it; the store's error stays set, so a failing store is told of once.
    void OnSaveFailure(std::function<void(const std::string& file)> report);

  private:
    std::unique_ptr<QSettings> m_settings;
    std::function<void(const std::string&)> m_reportFailure;
    bool m_failureReported = false;
};
