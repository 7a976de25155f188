#pragma once

#include <QString>

class QWidget;

namespace mw::gui {

// The file dialogs of the program, with a seam so a test can pick the file in advance.
class FileDialog final
{
public:
    // Empty when the user cancels.
    [[nodiscard]] static QString OpenDay(QWidget* parent);
    [[nodiscard]] static QString SaveDayAs(QWidget* parent, const QString& suggestedName);
    // Where a printout goes without a printer: a PDF file, ".pdf" added to a bare name.
    [[nodiscard]] static QString SavePdf(QWidget* parent, const QString& suggestedName);
    // A CSV file of foods to import.
    [[nodiscard]] static QString OpenCsv(QWidget* parent);
    // A folder, starting at `current`: the journal's.
    [[nodiscard]] static QString ChooseFolder(QWidget* parent, const QString& caption,
                                              const QString& current);

    // Test seam: the next dialog is not shown and returns `fileName` ("" for Cancel).
    static void SetNextFileName(const QString& fileName);
    // Test seam: with dialogs off, a dialog nobody answered in advance cancels.
    static void SetShowDialogs(bool show);
};

} // namespace mw::gui
