#pragma once

#include <filesystem>
#include <memory>
#include <vector>

class QWidget;

namespace mw::gui {

class CKelDoc;

// Start-up's look at the recovery folder: files of programs that still run are left to them;
// a file whose day its original holds already is removed; the others are taken over by this
// program (so that no other start offers them too) and offered in one question. Recover gives
// their days, each under its original path and title, modified, its autosave going on with the
// taken file; Discard removes the files; Later keeps them for the next start. folder: the
// recovery folder, RecoveryFolder() when empty.
[[nodiscard]] std::vector<std::unique_ptr<CKelDoc>> OfferRecoveredDays(QWidget* parent,
                                                                       std::filesystem::path folder = {});

} // namespace mw::gui
