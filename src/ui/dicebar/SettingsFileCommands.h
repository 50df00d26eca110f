#pragma once

class PageBook;
class Prompts;

// The File menu's Export Settings and Import Settings: every page written to or read from a
// settings file the user picks, with the questions and reports on the way.
class SettingsFileCommands {
public:
    SettingsFileCommands(PageBook& pages, Prompts& prompts);

    void ExportSettings();
    // Replaces every page with the file's pages, or on any failure leaves them as they were.
    void ImportSettings();

private:
    PageBook& pages_;
    Prompts& prompts_;
};
