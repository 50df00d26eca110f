#pragma once

#include "persistence/IniDocument.h"
#include "persistence/SettingsStore.h"

// The program's store: one INI file, read whole at start and written whole by save(), always
// through a safe replace so that a failed write leaves the old file as it was. The file is the
// one QSettings keeps under the organization and application name "Tavix Dice" (on Linux
// $XDG_CONFIG_HOME/Tavix Dice/Tavix Dice.conf), in the same format, so either reads the other's.
// Section names are page names, which may hold anything; "/" and "\" would split them in that
// format, so those characters and the escape mark itself are written as %2F, %5C and %25.
class IniFileStore final : public SettingsStore {
public:
    explicit IniFileStore(QString filePath);

    static QString defaultFilePath();
    static QString encodeSection(const QString& section);
    static QString decodeSection(const QString& encoded);

    QString read(const QString& section, const QString& key,
                 const QString& defaultValue) const override;
    void write(const QString& section, const QString& key, const QString& value) override;
    QStringList sections() const override;
    QStringList keys(const QString& section) const override;
    void removeKey(const QString& section, const QString& key) override;
    void removeKeys(const QString& section, const QStringList& keys) override;
    void retainSections(const QSet<QString>& sections) override;

    SaveJob saveJob() const override;
    QString location() const override { return path_; }

    bool readWhole() const override { return readWhole_; }
    Copy keepCopyAsFound() override;
    QString readError() const override { return readError_; }

private:
    QString path_;
    IniDocument document_;
    bool readWhole_ = true;
    QString readError_;
};
