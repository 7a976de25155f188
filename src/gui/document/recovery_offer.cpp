/*
 * Turns the files of the recovery folder into open documents, in three passes. The scan sorts the
 * candidates by verdict and claims those worth offering, the dialog asks once about all that were
 * claimed, and the answer is then carried out on each. A file must be claimed before the question
 * is put, because from then on it is handled under the path the claim returned.
 */
#include "gui/document/recovery_offer.h"

#include <QDateTime>
#include <QList>

#include "core/document/day_archive.h"
#include "core/document/recovery_file.h"
#include "gui/document/autosave.h"
#include "gui/document/kel_doc.h"
#include "gui/document/recovery_dialog.h"
#include "gui/platform/path_text.h"

namespace mw::gui {

std::vector<std::unique_ptr<CKelDoc>> OfferRecoveredDays(QWidget* parent, std::filesystem::path folder)
{
    std::vector<std::unique_ptr<CKelDoc>> recovered;
    if (folder.empty())
        folder = RecoveryFolder();
    const std::optional<ProcessIdentity>& self = CurrentProcess();
    // A claim is made in the name of this process, so without its identity nothing is scanned or
    // offered.
    if (folder.empty() || !self)
        return recovered;

    std::vector<RecoveryCandidate> offered;
    for (RecoveryCandidate& candidate : ScanRecoveryFolder(folder)) {
        switch (candidate.judgement.verdict) {
        case RecoveryVerdict::OwnerRunning:
            break;
        case RecoveryVerdict::SameAsOriginal:
            // The result is dropped on purpose: a file that could not be removed does no more than
            // stay in the folder.
            static_cast<void>(SystemFileCalls().Remove(candidate.file.string()));
            break;
        case RecoveryVerdict::Offer:
            // Another start may be looking at the same files; what it took first is its own.
            if (Result<std::filesystem::path> claimed =
                    ClaimRecoveryFile(candidate.file, *self, CAutosave::NextFileNumber())) {
                // The claim returns the path to use from here on; Adopt and Remove below must work
                // on that one, not on the scanned path.
                candidate.file = std::move(claimed).value();
                offered.push_back(std::move(candidate));
            }
            break;
        }
    }
    // With nothing claimed the user sees no question at all.
    if (offered.empty())
        return recovered;

    QList<CRecoveryDlg::Day> days;
    for (const RecoveryCandidate& candidate : offered) {
        const QString path = BytesToQString(candidate.record.originalPath);
        days.append({QString::fromStdString(candidate.record.title),
                     path.isEmpty() ? QString() : ShownPath(path),
                     QDateTime::fromMSecsSinceEpoch(candidate.record.lastChange),
                     candidate.judgement.originalChanged, candidate.judgement.originalMissing});
    }
    CRecoveryDlg question(days, parent);
    switch (question.Ask()) {
    case CRecoveryDlg::Choice::Recover:
        for (RecoveryCandidate& candidate : offered) {
            // Reading the file checked that the day decodes.
            Result<CDay> day = DecodeDay(candidate.record.dayBytes);
            // A day that does not decode is passed over without a message, and its claimed file is
            // not removed.
            if (!day)
                continue;
            auto doc = std::make_unique<CKelDoc>();
            doc->OnRecoverDocument(std::move(day).value(), BytesToQString(candidate.record.originalPath),
                                   QString::fromStdString(candidate.record.title), candidate.record.base);
            // The document's autosave takes over the claimed file together with the recorded time
            // of the last change, before the document is handed to the caller.
            CAutosave::Of(*doc).Adopt(candidate.file, candidate.record.lastChange);
            recovered.push_back(std::move(doc));
        }
        break;
    case CRecoveryDlg::Choice::Discard:
        for (const RecoveryCandidate& candidate : offered)
            static_cast<void>(SystemFileCalls().Remove(candidate.file.string()));
        break;
    // The claimed files stay where they are and the caller gets no documents.
    case CRecoveryDlg::Choice::Later:
        break;
    }
    return recovered;
}

} // namespace mw::gui
